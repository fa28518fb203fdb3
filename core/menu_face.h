// What the rooms below the main window see of its menus: the items' state as the window keeps
// it (MenueZustand, filled by the window at start), the menus' shared switches and the steps of
// other subsystems the menu handlers call. The handlers themselves are mainwindow/menu_handlers.h.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The menu items as the handlers see them.
class MenueZustand {
public:
    virtual ~MenueZustand() = default;
    virtual bool Haken(const std::string& name, int16_t index) const = 0;
    virtual void SetzeHaken(const std::string& name, int16_t index, bool an) = 0;
    virtual std::string Text(const std::string& name, int16_t index) const = 0;
    virtual void SetzeText(const std::string& name, int16_t index, const std::string& text) = 0;
    virtual void SetzeSichtbar(const std::string& name, int16_t index, bool an) = 0;
    virtual bool Aktiv(const std::string& name, int16_t index) const = 0;
    virtual void SetzeAktiv(const std::string& name, int16_t index, bool an) = 0;
};
void SetzeMenueZustand(MenueZustand* zustand);
MenueZustand* Menues();

// ---- state of the menus. Some belong to subsystems that come later (alarms, order form,
// trade modules, line systems); they live here until those take them over.
extern int16_t AlarmVorneSperre;      // alarm windows come forward only while 0
extern int16_t SignallisteAn;         // the signal list collects signals
extern int16_t ProtokollSichtbar;     // the protocol window may be visible
extern int16_t AbrufwegModus;         // what the form Abrufweg does (index of m4_7)
extern int16_t AtomzeitMelden;        // show the next time synchronisation's result
extern std::array<int16_t, 1> Info2Modus;
extern int16_t PopupAufUserfenster;   // the list popup was opened on the user window
extern int16_t PopupEinstellArt;      // the popup editor edits 0 the drawing, 1 the indicator popup
extern std::vector<int16_t> PopupZeichenBefehle;  // per drawing popup item: its drawing mode
extern std::vector<int16_t> PopupIndikatoren;     // per indicator popup item: type + 1
extern int16_t ChartAnzeigeWahl;      // entry chosen in the chart-show popup
extern int16_t DododeruFenster, DadezerudiFenster;
// The trade modules' TradeModulIndex and TradeModulGeoeffnet live with the signal channel.
extern int16_t NeuesVudiFenster;
extern int16_t LinienSystemOffen[51];
extern int16_t MTFensterZahl;         // market-depth windows opened so far (0..5)
extern int16_t DatumsachsenStopp;     // 0..5: the chart painting's pause after the date axis
extern int16_t FensterProzLog;        // -1: the window procedure logs every message
extern int16_t ChartProtokollAn;      // -1: the next chart painting captures its protocol
extern int16_t AktIndikator;          // the indicator slot that was right-clicked
extern int16_t EinstellVomPopup;      // -1 while the chart settings dialog runs from a popup
extern int16_t ChartEinstellGeladen;  // -1 while the chart settings dialog is initialised
// The chart range the optimisation and forecast tools read.
extern int16_t PrognoseChart, PrognoseWP, PrognoseIntervall, PrognoseModus, PrognoseArt;
extern int32_t PrognoseVonTick, PrognoseBisTick;
extern float PrognoseStartkurs;
// The benchmark's access code: a PBKDF2 hash of the code (default "zj").
extern std::string BenchmarkCodeHash;

// Operations of later subsystems the handlers use besides the menu targets (empty = not there).
namespace menue_hooks {
// Runs the handler of a menu item as its click does; false when the item has none.
extern std::function<bool(const std::string& name, int16_t index)> Klick;
// The drawing objects: count, key of entry i (1..count), compaction.
extern std::function<int32_t()> GeAnzahl;
extern std::function<std::string(int32_t i)> GeSchluessel;
extern std::function<void()> Ge_packen;
// Dododeru windows 1..5 loaded.
extern std::function<bool(int16_t i)> DododeruGeladen;
// Chart window n's form is loaded; the chart popups' active chart.
extern std::function<bool(int16_t n)> ChartGeladen;
// The popup menu "&Chart Anzeigen Popup" at the mouse; false when it closed without a choice.
extern std::function<bool()> ChartAnzeigenPopup;
// Ends the program at once, nothing saved (Demo Reset).
extern std::function<void()> SofortBeenden;
// Plays one wave file and waits until it ended.
extern std::function<void(const std::string& datei)> KlangUndWarten;
// The printer set-up dialog (modal); false when cancelled.
extern std::function<bool()> Druckereinrichtung;
// The print dialog before charts are printed: the system's printers or a PDF file; false when
// cancelled.
extern std::function<bool()> Druckdialog;
}  // namespace menue_hooks

}  // namespace tix
