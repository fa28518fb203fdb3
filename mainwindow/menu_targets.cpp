#include "mainwindow/menu_targets.h"

#include "mainwindow/menu_tree.h"

#include <algorithm>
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

// Targets of the status panel and of handlers that are not a menu item's own.
const char* const mzWeitere[] = {"Terminliste", "CPULastVerlauf", "Keyhandler", "liste_zeichnen", "prio_arbeit",
                                 "GEZeigen", "TransTimer", "userfenster_neu", "Klicksetup", "schreib_qvboot",
                                 "lies_arrangement", "schreib_arrangement", "sizepos_anwenden", "oeffne_chart",
                                 "NeuDateiDrop", "suchen", "kursfenster_einstellen", "init", "Form_Resize",
                                 "kursfenster_zeigen", "useredit", "setze_aktchart", "chart_auffrischen",
                                 "WPInfo", "LorbaneImport", "BTransImport", "Dododeru", "Dadezerudi", "Sizer",
                                 "indikator_einstellen", "c_einstell_loeschen", "Infoedit", "BTransProtokoll",
                                 "TriggerPads", "SimulationChartsVerschieben", "tagesende_korrektur",
                                 "Linienalarm_topmost", "MachZeichnenAn", "F_Trading", "alle_charts_neu"};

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

std::vector<std::string> AlleNamen()
{
    std::vector<std::string> namen;
    const auto dazu = [&](const std::string& n) {
        if (!n.empty() && std::find(namen.begin(), namen.end(), n) == namen.end()) namen.push_back(n);
    };
    for (const MenuPunkt& p : Menuebaum()) dazu(p.ziel);
    for (const char* n : mzWeitere) dazu(n);
    return namen;
}

std::vector<std::string> Offene()
{
    std::vector<std::string> offen;
    for (const std::string& n : AlleNamen())
        if (!Da(n)) offen.push_back(n);
    return offen;
}

void Reset() { mzTabelle().clear(); }

}  // namespace tix::menue_ziele
