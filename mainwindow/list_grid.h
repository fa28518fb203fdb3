// Moving list rows into the grid of a list window (quote list, user window): the refill of the
// visible rows, the update of one row after a quote, the rows that scroll into view and the
// scroll step. The grid sits behind ListenGitter (the Qt table in list_grid_qt.h, a recording
// one for tests); row 0 of a grid is its header, grid row g shows list row top + g - 1.
#pragma once
#include "core/window_helpers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The grid operations the painters use. Rows and columns count from 0; row 0 is the header.
class ListenGitter {
public:
    virtual ~ListenGitter() = default;
    // The window's tag: 0 the quote list, anything else the user window.
    virtual int16_t Fenster() const = 0;
    virtual int Zeilen() const = 0;
    virtual int Spalten() const = 0;
    virtual void Neuzeichnen(bool an) = 0;
    virtual void ZeileEntfernen(int g) = 0;
    // A new row at g, its cells the tab-separated pieces of the text.
    virtual void ZeileEinfuegen(int g, const std::string& text) = 0;
    // Row g from column 0 to the last as one selection, filled with the text colour.
    virtual void ZeileFaerben(int g, int32_t farbe) = 0;
    virtual std::string Zelle(int g, int c) const = 0;
    virtual void SetzeZelle(int g, int c, const std::string& text) = 0;
    virtual int32_t Zeilenwert(int g) const = 0;
    virtual void SetzeZeilenwert(int g, int32_t wert) = 0;
    // Back to single-cell filling with the current cell at (g, c).
    virtual void AktuelleZelle(int g, int c) = 0;
};

// Layout records of the quote list and the user window.
extern ListenLayoutSatz KursLayout;
extern ListenLayoutSatz UserLayout;

// The row painter that builds list row i's text for security wp (the chart windows' row
// builder); empty = rows are not rebuilt.
namespace listen_gitter_hooks {
extern std::function<void(int16_t zeile, int16_t wp, std::vector<std::string>& zeilen, const std::string& spalten)>
    liste_zeichnen;
}

void ListFuellen(ListenLayoutSatz& layout, ListenGitter& gitter, const std::vector<std::string>& zeilen);
void ListZeichne(ListenLayoutSatz& layout, ListenGitter& gitter, const std::vector<std::string>& zeilen,
                 int16_t zeile);
void ListZeilen(ListenLayoutSatz& layout, int16_t alteErste, int16_t alteLetzte, ListenGitter& gitter);
// Moves the shown run to the scroll bar's value and refills.
void ListScroll(ListenLayoutSatz& layout, ListenGitter& gitter, std::vector<std::string>& zeilen,
                int32_t scrollWert);

void ResetListGrid();

}  // namespace tix
