#include "core/menu_targets.h"

#include <map>

namespace tix::menue_ziele {

namespace {

struct mzEintrag {
    Ziel ziel;
    std::function<bool()> bedingung;
};

std::map<std::string, mzEintrag>& mzTabelle()
{
    static std::map<std::string, mzEintrag> t;
    return t;
}

}  // namespace

void Setze(const std::string& name, Ziel ziel)
{
    SetzeBedingt(name, std::move(ziel), nullptr);
}

void SetzeBedingt(const std::string& name, Ziel ziel, std::function<bool()> bedingung)
{
    if (ziel)
        mzTabelle()[name] = {std::move(ziel), std::move(bedingung)};
    else
        mzTabelle().erase(name);
}

bool Da(const std::string& name)
{
    const auto it = mzTabelle().find(name);
    return it != mzTabelle().end() && (!it->second.bedingung || it->second.bedingung());
}

bool Rufe(const std::string& name, int16_t a, int16_t b, int16_t c)
{
    if (!Da(name)) return false;
    // A copy: the target may register or remove targets while it runs.
    const Ziel ziel = mzTabelle().find(name)->second.ziel;
    ziel(a, b, c);
    return true;
}

void Reset() { mzTabelle().clear(); }

}  // namespace tix::menue_ziele
