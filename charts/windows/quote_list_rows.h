// The rows of the quote list (Kursfenster) and of the user quote window (Userfenster): per
// security the numbers of the chart windows that show it on intervals 1..3, then one cell per
// configured column, cells separated by tabs. Refreshed per quote for the one row, rebuilt whole
// on request; the column order is edited in the dialog "Kursfenster einstellen".
#pragma once
#include "charts/quote_list_columns.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QListWidget;
class QWidget;

namespace tix {

extern std::array<int16_t, 3> ListeAufgebaut;  // (1) main list, (2) user window built
extern std::array<int16_t, 2> ListenZustand;   // (1) main list initialised, (0) resize pending
extern const std::string KursfensterLayout;    // "mainedit.dat"
// The demo quote server's "&sperr Listenupdate": texts are built, the grids not repainted.
extern int16_t ListenUpdateSperre;

void liste_zeichnen(int16_t zeile, int16_t wp, std::vector<std::string>& zeilen, const std::string& spalten);
void liste_auffrischen(int16_t wp, int16_t welche);
// Rebuilds the user window (user not 0) or the main list; neu 1 rebuilds every row text. The
// other subsystems reach it through userfenster_neu of the sort order.
void liste_neu_aufbauen(int16_t user, int16_t neu);
void kursfenster_einstellen(int16_t k);
void kursfenster_zeigen(int16_t k);
std::string listen_preis(float wert, int16_t us, int16_t wp);
// The header of column code c (1..44), "" outside.
std::string SpaltenKopf(int16_t c);

// The list windows' painters, grids and layouts (the quote list sets them; empty = none):
// fill the visible rows of list (0 main, 1 user), repaint one row, fit the column widths,
// re-initialise the list window, its visible rows and its caption.
namespace listen_hooks {
extern std::function<void(int16_t liste)> ListFuellen;
extern std::function<void(int16_t liste, int16_t zeile)> ListZeichne;
extern std::function<void(int16_t liste)> spalten_einpassen;
extern std::function<void(int16_t liste)> init;
extern std::function<bool(int16_t liste, int16_t zeile)> ZeileSichtbar;
extern std::function<void(const std::string& titel)> UserfensterTitel;
}  // namespace listen_hooks

// The dialog that edits the column order of mainedit.dat; shown modally, its caption begins
// with "Kursfenster einstellen". True when the user confirmed.
bool ZeigeSpaltenDialog(QWidget* eltern = nullptr);
namespace spalten_dialog_hooks {
// When set, drives the dialog instead of showing it modally (tests).
extern std::function<void(QDialog& dialog, QListWidget& liste)> Bedienen;
}
// The column codes of an order text, in order (codes that are no column skipped).
std::vector<int16_t> SpaltenCodes(const std::string& spalten);

void ResetQuoteListRows();

}  // namespace tix
