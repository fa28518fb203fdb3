/*
 * Gathers target names from the menu tree and from a fixed extra list, and reports which of them
 * still have no registration. AlleNamen builds its list anew on each call, and Offene asks Da
 * about every name in it, so the answer shrinks as the subsystems register their targets.
 */
#include "mainwindow/menu_targets.h"

#include "mainwindow/menu_tree.h"

#include <algorithm>

namespace tix::menue_ziele {

namespace {

// Targets of the status panel and of handlers that are not a menu item's own.
const char* const mzWeitere[] = {"Terminliste", "CPULastVerlauf", "Keyhandler", "liste_zeichnen", "prio_arbeit",
                                 "GEZeigen", "TransTimer", "userfenster_neu", "Klicksetup", "schreib_qvboot",
                                 "lies_arrangement", "schreib_arrangement", "sizepos_anwenden", "oeffne_chart",
                                 "NeuDateiDrop", "suchen", "kursfenster_einstellen", "init", "Form_Resize",
                                 "kursfenster_zeigen", "useredit", "setze_aktchart", "chart_auffrischen",
                                 "WPInfo", "LorbaneImport", "BTransImport", "Dododeru", "Dadezerudi", "Sizer",
                                 "indikator_einstellen", "c_einstell_loeschen", "Infoedit", "BTransProtokoll",
                                 "TriggerPads", "SimulationChartsVerschieben", "tagesende_korrektur",
                                 "Linienalarm_topmost", "MachZeichnenAn", "F_Trading", "alle_charts_neu",
                                 "DatenExport"};

}  // namespace

std::vector<std::string> AlleNamen()
{
    std::vector<std::string> namen;
    const auto dazu = [&](const std::string& n) {
        // Separators, submenus and items without a target carry an empty string and are skipped.
        // The first occurrence wins: Keyhandler stands in both sources and keeps its place from
        // the tree, which is read first.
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

}  // namespace tix::menue_ziele
