// The handlers of the main window's menus and popups that have rules of their own, without a
// display: they read and change the menu items through MenueZustand (the window's actions, or a
// fake in tests) and reach other subsystems through the menu targets (menu_targets.h). Clicks
// are dispatched by the item's name; the window and the start add handlers of their own.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct MenuPunkt;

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
extern int16_t LinienDreiIntervalle;  // drawing objects in all three intervals (kept by the drawing objects)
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

// ---- dispatch
using MenueHandler = std::function<void(int16_t index)>;
// Handlers the window and the start add (a later one for the same name replaces it).
void SetzeMenueHandler(const std::string& name, MenueHandler handler);
// Runs the handler of the item; false when the item has none.
bool MenueKlick(const std::string& name, int16_t index);
// An item can be used: its target (if it names one) is registered.
bool MenueBenutzbar(const MenuPunkt& punkt);

// ---- handlers with rules of their own
void m4_7_Click(int16_t index);
void m50_1_Click();
void m50_2_Click();
void m2_13_Click();
void m2_102_Click(int16_t index);
void m2_181_Click();
void m2_29_Click();
void m2_201_Click(int16_t index);
int32_t m2_301_Click();
void m4_3_Click();
void m4_9_Click();
void m4_11_Click();
void m4_14_Click();
void m2_88_Click();
int32_t m2_89_Click();
void m2_002_Click();
void m2_0031_Click(int16_t n);
void m81_Click(int16_t n);
void m2_0111_Click(int16_t n);
void m2_5111_Click();
void m2_27_Click();
void m2_4_Click();
void m2_24_Click();
void m2_26_Click(int16_t index);
void m2_72_Click();
void m2_72a_Click();
void m2_74_Click();
void mca_Click(int16_t s);
void m_89_Click();
void m3_66_Click();
void m2_104_Click(int16_t index);
void m2_106_Click(int16_t index);
void m3_92_Click();
void m72_Click(int16_t n);
void m999_Click();
void mx_2_Click();
void m_102_click();
void mlp2_Click(int16_t index);
void popup1_Click(int16_t index);
void popup2_Click(int16_t index);
void m_cp01_Click();
void m_cp1_Click(int16_t index);
void SystemBereichHeute(int16_t w);
void mwv1_Click(int16_t n, bool ausChartWahl);
void mrm1_Click(int16_t n, bool ausChartWahl);
void m_cp21_Click(int16_t index);
void m_test_Click(int16_t index);
// The indicator type an item of the indicator menu adds; -1 for a submenu's parent.
int16_t IndikatorTyp(const std::string& name, int16_t index);
// Adds the indicator of the type to the active chart (the type as a number text).
void indikator_hinzu(const std::string& typ);
// The chart-show popup's choice as the windows it opens: (interval index 0..2, ticks per bar).
std::vector<std::pair<int16_t, int16_t>> ChartAnzeigeFenster(int16_t wahl);
// Drag-and-drop of a text onto the main window.
void TextFallenLassen(const std::string& text);
// The caption of the test item "&Stop nach Datumsachse" at a step.
std::string DatumsachsenText(int16_t schritt);
// The benchmark of the tick writer on scratch copies: the two messages it shows.
std::vector<std::string> TickBenchmark(int32_t anzahl);
// Sets the benchmark's access code (stored hashed).
void SetzeBenchmarkCode(const std::string& code);
bool BenchmarkCodeStimmt(const std::string& code);

// Back to the start values, hooks and handlers emptied (tests).
void ResetMenuHandlers();

}  // namespace tix
