// Small helpers several windows share: fonts (SchriftSatz, SetzeFont, FontWahl), fitting a
// list window's grid, the printer choice, removing list
// entries, copying option bits to sister securities and the stop-for-restart of the retrieval.
#pragma once
#include "core/settings_globals.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace tix {

extern SchriftSatz SchriftWahl;  // result of the font dialog

extern int16_t AbrufStopArt;         // 1 stopped by the user, 2 by A_B_S (restarts by itself)
extern int16_t A_B_S_Laeuft;         // 1 while A_B_S runs
extern std::string DruckerName;      // the program's printer (device name), "" = default
// Stops the quote retrieval; the main window sets it.
extern std::function<void()> X_AbrufBeenden;

// Layout record of a list window (16-bit rows, row height in twips): the first and the last
// list row shown, the list's rows, the rows the grid shows, the row last clicked or found, and
// the row ListZeichne last marked.
struct ListenLayoutSatz {
    int16_t ErsteZeile = 0;
    int16_t ZeilenGezeigt = 0;
    int16_t ZeilenGesamt = 0;
    int16_t ZeilenSichtbar = 0;
    int16_t AktZeile = 0;
    float Zeilenhoehe = 0;
    int16_t CursorZeile = 0;
};

// The layout for a grid of the height (twips) with its header and row heights, and the
// scroll bar maximum that goes with it.
ListenLayoutSatz GitterLayout(int32_t gitterHoehe, int32_t kopfHoehe, int32_t zeilenHoehe, int16_t zeilen);
int16_t GitterScrollMax(const ListenLayoutSatz& layout);
// Refits the grid MF and its scroll bar VScroll1 to the font and row count.
void GitterAnpassen(QTableWidget* MF, QScrollBar* VScroll1, ListenLayoutSatz& layout, int16_t zeilen,
                    const SchriftSatz& schrift);

// hh:mm:ss -> hhmmss (characters 1-2, 4-5 and the last two).
std::string OhneTrenner(const std::string& text);

// With a size above 0 sets name, bold and size of the control (of its window with eltern).
void SetzeFont(QWidget* control, const SchriftSatz& schrift, int16_t eltern);
// The font dialog, preset from the first object; the choice goes to both objects and out.
void FontWahl(QWidget* objekt, QWidget* objekt2, SchriftSatz& ergebnis, int16_t festeBreite);

// Makes the installed printer of that name (any case) the program's printer.
void SetzeDrucker(const std::string& name);
// The installed printers' device names (the printer dialog's list).
std::vector<std::string> InstallierteDrucker();

// Removes, from the last entry to the first, every entry containing the text (case-sensitive).
void ListeEntferne(QListWidget& liste, const std::string& text);
void ListeEntferne(QComboBox& liste, const std::string& text);
// Horizontal scroll extent of a list in pixels.
void ListBreite(QListWidget& liste, int32_t breite);

// What EigenschaftAlle reads and changes of a security.
struct SchwesterWP {
    int16_t BisAlias = 0;
    int32_t Optionen = 0;
    std::string Bezeichnung;
};
// Copies the mask's bits of security s to its sisters (same |BisAlias|, never 0) in the table
// (index = security number); each sister is written with schreib; returns how many changed.
int32_t EigenschaftAlle(std::vector<SchwesterWP>& wps, int32_t maske, int16_t s,
                        const std::function<void(int16_t)>& schreib);

// Stops the quote retrieval so that it restarts by itself.
void A_B_S();

void ResetWindowHelpers();

}  // namespace tix
