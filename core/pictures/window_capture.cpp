#include "core/pictures/window_capture.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

namespace tix {

namespace {

struct Eintrag {
    std::string name;
    Fangschritt schritt;
};

std::vector<Eintrag>& schritte(Fangziel ziel)
{
    static std::array<std::vector<Eintrag>, 2> s;
    return s[ziel == Fangziel::Programm ? 0 : 1];
}

}  // namespace

QImage aktivfenster_fangen(QWidget* fenster)
{
    if (fenster == nullptr || !fenster->isVisible()) return {};
    return fenster->grab().toImage();
}

void RegistriereFangfenster(Fangziel ziel, const std::string& name, Fangschritt schritt)
{
    for (Eintrag& e : schritte(ziel))
        if (e.name == name) {
            e.schritt = std::move(schritt);
            return;
        }
    schritte(ziel).push_back({name, std::move(schritt)});
}

QWidget* Fangfenster(Fangziel ziel)
{
    for (const Eintrag& e : schritte(ziel))
        if (e.schritt)
            if (QWidget* w = e.schritt()) return w;
    return nullptr;
}

std::size_t Fangschritte(Fangziel ziel) { return schritte(ziel).size(); }

}  // namespace tix
