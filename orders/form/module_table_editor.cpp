// The module buttons under the module grid (view, delete, copy, paste, edit, delete all) and the
// frame "Tabellen Editor", which chooses the columns of the three grids and their order.
#include "orders/engine/grid_models.h"
#include "orders/engine/order_records.h"
#include "orders/engine/trader.h"
#include "orders/form/module_editor.h"
#include "orders/form/module_file.h"
#include "orders/form/module_marks.h"
#include "orders/form/trader_logic.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

namespace tix {

namespace {

// The position in a list, counted from 1, is the column's code in the grid's column list: code 3
// is "AutoC" for modules and "OTyp" for orders. New names belong at the end, because inserting one
// would shift the meaning of later codes.
const std::vector<std::string>& spaltenNamen(int tabelle)
{
    static const std::vector<std::string> module = {
        "WP-ID",     "IDRef",      "AutoC",        "Aktiv",         "=Kon",        "LastOrderTime", "L.Zeit",
        "Trade-ID",  "!Kon",       "Status",       "Tvon",          "Tbis",        "TMax",          "TNr",
        "Action",    "IstOrder",   "NextOrder",    "OrdNr",         "AutoStop",    "SL",            "Sec",
        "GM",        "AClose",     "Bemerkung",    "ChildCt",       "Anmerkung",   "Ist-Variante",  "Soll-Variante",
        "1.Fill-Zeit", "AutoGewKontr", "AutoStpKontr", "FA Profil"};
    static const std::vector<std::string> orders = {
        "BuySell", "Quantity", "OTyp",   "LmtPrice", "AuxPrice", "TIF",    "Typ",  "OrderID", "PermID",
        "HMNr",    "MainNr",   "ChildCt", "SisNr",   "WPRefNr",  "Filled", "Rem",  "Price",   "Status",
        "Time",    "ToDo",     "Txt1",   "Txt2",     "Erledigt", "Instr",  "ToCclTime"};
    static const std::vector<std::string> executions = {"OrderNr", "OrderID", "PermID", "Filled",
                                                        "Price",   "WPRef",   "Time",   "OPermID"};
    return tabelle == 0 ? module : tabelle == 1 ? orders : executions;
}

// Paste: the copy's settings; the run-time fields stay the target's, so two modules never claim
// one position or one running order.
void einstellungenUebernehmen(HandelsmodulSatz& ziel, const HandelsmodulSatz& kopie)
{
    // The whole record is overwritten first and the run-time fields are put back from alt. A
    // run-time field added to HandelsmodulSatz must be added here too, or a paste would carry it
    // over. Aktiv is not put back and comes from the copy.
    const HandelsmodulSatz alt = ziel;
    ziel = kopie;
    ziel.Status = alt.Status;
    ziel.TNr = alt.TNr;
    ziel.IstKon = alt.IstKon;
    ziel.SollKon = alt.SollKon;
    ziel.LastOrderTime = alt.LastOrderTime;
    ziel.LZeit = alt.LZeit;
    ziel.Action = alt.Action;
    ziel.IstOrder = alt.IstOrder;
    ziel.NextOrder = alt.NextOrder;
    ziel.OrdNr = alt.OrdNr;
    ziel.ActionCancelFlag = alt.ActionCancelFlag;
    ziel.IstVariante = alt.IstVariante;
    ziel.SollVariante = alt.SollVariante;
    ziel.ErsteFillZeit = alt.ErsteFillZeit;
    ziel.AutocloseErfolgt = alt.AutocloseErfolgt;
    ziel.OrderKon = alt.OrderKon;
}

}  // namespace

// The common end of delete, paste and edit. The steps are guarded separately, so a failure in the
// display does not keep the table from being saved. Within the first guard, an error in ShowInfo
// also skips update_module.
void TraderLogik::modulSchluss(int32_t m)
{
    core::IgnoreErrors([&] {
        trader_->ShowInfo(static_cast<int16_t>(m));
        trader_->update_module(m);
    });
    core::IgnoreErrors([&] { marken_->ChartModulMarkenLoesen(); });
    core::IgnoreErrors([&] { trader_->RequestModulStats(); });
    core::IgnoreErrors([&] { SchreibModule(); });
    melde();
}

void TraderLogik::Command1_Click(int index)
{
    // Without a callback the row is 0, which the range check turns away like any row without a
    // module.
    const int32_t m = ModulZeile ? ModulZeile() : 0;
    if (m < 1 || m > HandelsmodulAnzahl || m >= static_cast<int32_t>(Handelsmodule.size())) return;
    HandelsmodulSatz& modul = Handelsmodule[static_cast<size_t>(m)];
    const std::string nr = core::Str(m);
    switch (index) {
    case 0:
        // Viewing works on a copy that is not written back, so the table keeps its values whatever
        // the editor leaves in EditModul.
        EditModul = modul;
        if (HMEditZeigen) HMEditZeigen(true);
        core::IgnoreErrors([&] { SchreibModule(); });
        return;
    case 2:
        // The copy is a snapshot: later changes to the source module do not reach it.
        KopieModul = modul;
        KopieVorhanden = 1;
        core::IgnoreErrors([&] { SchreibModule(); });
        return;
    case 1:
        EditModul = modul;
        warning("HM" + nr + " lösch");
        // Deleting empties the slot but keeps it in the table, so the modules behind it keep their
        // numbers.
        LeereModul(EditModul);
        Handelsmodule[static_cast<size_t>(m)] = EditModul;
        break;
    case 3:
        warning("HM" + nr + " copy");
        if (KopieVorhanden == 0) {
            Hinweis("Zuerst 'kopieren'!", 0);
            return;
        }
        // After any answer but yes the module stays as it is, yet the switch is left by break, so
        // modulSchluss still refreshes and saves.
        if (Frage("Achtung - soll das Modul Nummer " + nr + " wirklich mit der Kopie überschrieben werden ?") ==
            kAntwortJa)
            einstellungenUebernehmen(Handelsmodule[static_cast<size_t>(m)], KopieModul);
        break;
    case 4:
        EditModul = modul;
        warning("HM" + nr + " edit");
        // HMEditZeigen must return only once the editor is closed, because EditModul is copied
        // back right after it. After a cancel EditModul still holds the old values, so the copy
        // changes nothing.
        if (HMEditZeigen) HMEditZeigen(false);
        // The slot is indexed again here; the reference modul would dangle if the table had been
        // reallocated while the editor was open.
        Handelsmodule[static_cast<size_t>(m)] = EditModul;
        break;
    default: return;
    }
    modulSchluss(m);
}

// Chooses between editing and viewing. Editing is open while the order module is off or the module
// inactive, and otherwise only in status 0, 3 or 5. Command1_Click takes its module from
// ModulZeile, not from m, so the double-clicked row must also be the current one.
void TraderLogik::fx_DblClick(int32_t m)
{
    if (m <= 0 || m > HandelsmodulAnzahl) {
        Hinweis("Editieren nicht möglich da Systeme Aktiv!", 0);
        return;
    }
    const HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
    if (OrderModulAktiv == 0 || h.Aktiv == 0) {
        Command1_Click(4);
        return;
    }
    const int16_t status = h.Status;
    if (status == 0 || status == 3 || status == 5) {
        Command1_Click(4);
        // The edit writes the whole record back, so the status from before it is set again for a
        // module that is in use.
        Handelsmodule[static_cast<size_t>(m)].Status = status;
        return;
    }
    Hinweis("Editieren nicht möglich da System Aktiv!", 0);
    Command1_Click(0);
}

void TraderLogik::Command25_Click()
{
    // Both module files have to go: if only hmodule3.dat were deleted, the next LiesModule would
    // import an existing hmodule2.dat.
    goKill("hmodule2.dat");
    goKill("hmodule3.dat");
    goKill("mtrader.def");
    OrderModulGeoeffnet = 0;
    if (FormSchliessen) FormSchliessen();
}

// ---- the table editor

void TraderLogik::Combo3_Click(int index)
{
    if (index < 0 || index > 2) return;
    Combo3Index = index;
    List5.clear();
    List6.clear();
    List6Index = -1;
    for (const std::string& name : spaltenNamen(index)) List5.add(name);
    const GridModell* g = index == 0 ? static_cast<GridModell*>(&trader_->modulGrid())
                          : index == 1 ? static_cast<GridModell*>(&trader_->orderGrid())
                                       : static_cast<GridModell*>(&trader_->execGrid());
    // Starts at 1 because column 0 is not up for choice; Command21_Click adds it back to the
    // count. Code 3 of the module table becomes the entry "3=AutoC". The guard is per code, so one
    // that raises an error is dropped alone.
    for (int s = 1; s < g->Spaltenzahl && s < static_cast<int>(g->Spaltencodes.size()); ++s) {
        core::IgnoreErrors([&] {
            const int32_t c = core::CLng(core::Val(g->Spaltencodes[static_cast<size_t>(s)]));
            if (c != 0) List6.add(LStr(c) + "=" + List5.item(c - 1));
        });
    }
    melde();
}

void TraderLogik::List5_Click(int zeile)
{
    core::IgnoreErrors([&] {
        const std::string text = LStr(zeile + 1) + "=" + List5.item(zeile);
        // The new entry goes in front of the selected one, and the index moves along to keep that
        // entry selected, so columns clicked in turn line up in that order. Without a selection
        // each goes to the top: clicking 1, 2, 3 gives 3, 2, 1.
        if (List6Index >= 0 && List6Index < List6.count()) {
            List6.einfuegen(List6Index, text);
            ++List6Index;
        } else {
            List6.einfuegen(0, text);
        }
    });
    melde();
}

void TraderLogik::List6_DblClick(int zeile)
{
    core::IgnoreErrors([&] { List6.entferne(zeile); });
    // Removing the last entry moves the selection up: index 2 of 3 becomes 1. When the list runs
    // empty it becomes -1, which means no selection.
    if (List6Index >= List6.count()) List6Index = List6.count() - 1;
    melde();
}

void TraderLogik::Command19_Click()
{
    // The first entry has nothing above it. After the swap the index follows the entry, so
    // repeated clicks carry it on upwards.
    if (List6.count() < 2 || List6Index <= 0 || List6Index >= List6.count()) return;
    List6.tausche(List6Index, List6Index - 1);
    --List6Index;
    melde();
}

void TraderLogik::Command20_Click()
{
    if (List6.count() < 2 || List6Index < 0 || List6Index >= List6.count() - 1) return;
    List6.tausche(List6Index, List6Index + 1);
    ++List6Index;
    melde();
}

void TraderLogik::Command22_Click()
{
    // Offers all columns in code order. As with the other list buttons, the grid itself changes
    // only in Command21_Click.
    List6.clear();
    for (int k = 0; k < List5.count(); ++k) List6.add(LStr(k + 1) + "=" + List5.item(k));
    List6Index = -1;
    melde();
}

void TraderLogik::Command23_Click()
{
    List6.clear();
    List6Index = -1;
    melde();
}

void TraderLogik::Command21_Click()
{
    // Wraps each step below in its own handler, which logs an error as a warning.
    const auto schritt = [this](const std::function<void()>& f) {
        core::StepWith(
            [this](const core::RuntimeError& e) {
                warning("command21 F:" + e.text());
                return std::string();
            },
            f);
    };
    std::string text;
    // Only the codes before "=" are kept: "3=AutoC" and "1=WP-ID" give "3,1". The trailing comma
    // is removed only if there is one, as an empty list leaves no text.
    for (const std::string& z : List6.zeilen()) text += z.substr(0, z.find('=')) + ",";
    if (!text.empty()) text.pop_back();
    const int tabelle = Combo3Index;
    schritt([&] {
        GridModell* g = tabelle == 0 ? static_cast<GridModell*>(&trader_->modulGrid())
                        : tabelle == 1 ? static_cast<GridModell*>(&trader_->orderGrid())
                                       : static_cast<GridModell*>(&trader_->execGrid());
        // One more than the list for the fixed column 0: three entries give 4.
        g->SpaltenAnzahl = static_cast<int16_t>(List6.count() + 1);
        // A column of width 0 would stay invisible although it was chosen, so such columns get a
        // width of 1000; other widths are left alone.
        for (int c = 1; c <= 30; ++c)
            if (c < static_cast<int>(g->Spaltenbreiten.size()) && g->Spaltenbreiten[static_cast<size_t>(c)] == 0)
                g->setzeBreite(c, 1000);
        g->Spaltenliste = text;
    });
    // The order counts: the grid has its new list and widths before savecols runs, and the table
    // is filled only after loadcols.
    schritt([&] { trader_->savecols(); });
    schritt([&] { trader_->loadcols(0); });
    schritt([&] {
        if (tabelle == 0) trader_->fill_module();
        else if (tabelle == 1) trader_->fill_orders();
        else trader_->fill_executions();
        // Table and tab numbers differ: tables 0, 1 and 2 are shown on tabs 0, 2 and 3.
        if (ZeigeTab) ZeigeTab(tabelle == 0 ? 0 : tabelle == 1 ? 2 : 3);
    });
    melde();
}

}  // namespace tix
