/*
 * Keeps the grid rows of a list window in step with its layout record, whose ErsteZeile and
 * ZeilenGezeigt bound the shown run. ListScroll moves that run, has ListZeilen rebuild the texts
 * of rows that came into view, and then lets ListFuellen replace the grid rows; ListZeichne
 * updates one row in place. Texts and row maps are indexed by list row, and the map leads from a
 * row to its security and so to its colour and trend. The grid's Fenster() decides between the
 * maps of the two windows.
 */
#include "mainwindow/list_grid.h"

#include "core/form_placement.h"
#include "core/runtime/error_step.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/main_form_logic.h"

#include <algorithm>

namespace tix {

ListenLayoutSatz KursLayout;
ListenLayoutSatz UserLayout;

namespace listen_gitter_hooks {
std::function<void(int16_t, int16_t, std::vector<std::string>&, const std::string&)> liste_zeichnen;
}

namespace {

// A row outside the map gives 0, so callers need no range check of their own; they still check the
// result against the table they index with it.
int16_t lgWP(bool user, int16_t zeile)
{
    const auto& karte = user ? UserZeilenWP : SortReihenfolge;
    return zeile >= 0 && static_cast<size_t>(zeile) < karte.size() ? karte[static_cast<size_t>(zeile)] : int16_t(0);
}

// Returns a reference, hence the static empty string for a row outside; otherwise the result
// points into zeilen and holds only until that vector changes.
const std::string& lgText(const std::vector<std::string>& zeilen, int16_t i)
{
    static const std::string leer;
    return i >= 0 && static_cast<size_t>(i) < zeilen.size() ? zeilen[static_cast<size_t>(i)] : leer;
}

// n tabs give n + 1 cells: "a\tb\t" becomes "a", "b" and "", and an empty text one empty cell.
std::vector<std::string> lgZellen(const std::string& text)
{
    std::vector<std::string> zellen;
    size_t a = 0;
    for (;;) {
        const size_t t = text.find('\t', a);
        zellen.push_back(text.substr(a, t == std::string::npos ? std::string::npos : t - a));
        if (t == std::string::npos) return zellen;
        a = t + 1;
    }
}

// Each grid step on its own: a failing one is passed over and the next runs.
void lgSchritt(const std::function<void()>& fn) { core::Quiet(fn); }

}  // namespace

void ListFuellen(ListenLayoutSatz& layout, ListenGitter& gitter, const std::vector<std::string>& zeilen)
{
    if (ListenSperre != 0) return;
    const bool user = gitter.Fenster() != 0;
    lgSchritt([&] { gitter.Neuzeichnen(false); });
    for (int i = layout.ErsteZeile; i <= layout.ZeilenGezeigt; ++i) {
        const int g = i - layout.ErsteZeile + 1;
        // Zeilen() counts the header, so a grid reporting 21 rows takes g up to 20.
        if (g > gitter.Zeilen() - 1) break;
        lgSchritt([&] {
            if (gitter.Zeilen() > 2) gitter.ZeileEntfernen(g);
        });
        lgSchritt([&] { gitter.ZeileEinfuegen(g, " " + lgText(zeilen, static_cast<int16_t>(i))); });
        lgSchritt([&] {
            const int16_t wp = lgWP(user, static_cast<int16_t>(i));
            const int32_t farbe = wp >= 0 && static_cast<size_t>(wp) < WPTabelle.size() ? WPTabelle[static_cast<size_t>(wp)].Farbe : 0;
            gitter.ZeileFaerben(g, farbe);
        });
    }
    // A step of its own, so drawing is switched on again even after a row has failed.
    lgSchritt([&] { gitter.Neuzeichnen(true); });
    lgSchritt([&] { gitter.AktuelleZelle(0, 0); });
}

void ListZeichne(ListenLayoutSatz& layout, ListenGitter& gitter, const std::vector<std::string>& zeilen,
                 int16_t zeile)
{
    const bool user = gitter.Fenster() != 0;
    if (zeile < layout.ErsteZeile || zeile > layout.ZeilenGezeigt) return;
    const int16_t wp = lgWP(user, zeile);
    const int16_t richtung =
        wp >= 0 && static_cast<size_t>(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<size_t>(wp)].Trend : int16_t(0);
    const int g = zeile - layout.ErsteZeile + 1;
    const std::vector<std::string> zellen = lgZellen(lgText(zeilen, zeile));
    for (size_t c = 0; c < zellen.size(); ++c)
        lgSchritt([&] {
            // Writing just the cells that differ keeps unchanged ones out of the grid's queue of
            // changes.
            if (gitter.Zelle(g, static_cast<int>(c)) != zellen[c]) gitter.SetzeZelle(g, static_cast<int>(c), zellen[c]);
        });
    lgSchritt([&] { gitter.SetzeZeilenwert(g, static_cast<int32_t>(LetzterTickMs)); });
    lgSchritt([&] {
        // Trend -1, 0 or 1 picks "-", blank or "+"; the clamp keeps larger values inside the three
        // characters. This comes after the cell loop, which also covers column 0 and would
        // otherwise overwrite the sign.
        const int p = std::clamp<int>(richtung + 1, 0, 2);
        gitter.SetzeZelle(g, 0, std::string(1, "- +"[p]));
    });
    layout.CursorZeile = zeile;
}

// Rebuilds the texts of rows outside the old run. From 1..20 to 4..23 these are 21..23; from
// 10..29 to 5..24 they are 5..9.
void ListZeilen(ListenLayoutSatz& layout, int16_t alteErste, int16_t alteLetzte, ListenGitter& gitter)
{
    const bool user = gitter.Fenster() != 0;
    const auto& zeichnen = listen_gitter_hooks::liste_zeichnen;
    if (!zeichnen) return;
    auto& zeilen = user ? UserZeilentexte : Zeilentexte;
    const std::string& spalten = ListenSpalten[user ? 1 : 0];
    const auto neu = [&](int16_t i) {
        const int16_t wp = lgWP(user, i);
        // User window rows without a security are skipped; the quote list passes them on with wp
        // 0.
        if (user && wp == 0) return;
        lgSchritt([&] { zeichnen(i, wp, zeilen, spalten); });
    };
    if (layout.ErsteZeile < alteErste)
        for (int16_t i = layout.ErsteZeile; i <= alteErste - 1; ++i) neu(i);
    if (layout.ZeilenGezeigt > alteLetzte)
        for (int16_t i = static_cast<int16_t>(alteLetzte + 1); i <= layout.ZeilenGezeigt; ++i) neu(i);
}

void ListScroll(ListenLayoutSatz& layout, ListenGitter& gitter, std::vector<std::string>& zeilen, int32_t scrollWert)
{
    // The old bounds must be read before the layout changes, as ListZeilen finds the new rows by
    // comparing both.
    const int16_t alteErste = layout.ErsteZeile;
    const int16_t alteLetzte = layout.ZeilenGezeigt;
    const int gesamt = layout.ZeilenGesamt;
    // With 100 rows and 20 visible the top row ends at 81, so a scroll value of 90 shows 81..100.
    // An empty list gives top 1 and last row 0, and the loops over the run do nothing.
    const int oben = std::min(std::max(1, scrollWert), std::max(1, gesamt - layout.ZeilenSichtbar + 1));
    layout.ErsteZeile = static_cast<int16_t>(oben);
    layout.ZeilenGezeigt = static_cast<int16_t>(std::max(0, std::min(gesamt, layout.ZeilenSichtbar + oben - 1)));
    // ListZeilen writes to the window's global text vector, so zeilen must be that same vector for
    // the refill to show the new texts.
    ListZeilen(layout, alteErste, alteLetzte, gitter);
    ListFuellen(layout, gitter, zeilen);
}

void ResetListGrid()
{
    KursLayout = {};
    UserLayout = {};
    listen_gitter_hooks::liste_zeichnen = nullptr;
}

}  // namespace tix
