// The chart settings dialog c_einstell as logic on the view of its controls (EinstellAnsicht):
// the lists of its load event and the code behind each row, the opening timer and init, loading
// a chart window into the controls, the element list, the field handlers and the buttons that
// apply, close and store. The Qt form (einstell_form) only mirrors the view and calls these.
#pragma once
#include "charts/setups/slot_editing.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tix {

struct NeuroSatz;

// Place of a chart window in twips and its window state (0 normal, 1 minimised, 2 maximised).
struct ChartPlatzSatz {
    float Links = 0, Oben = 0, Breite = 0, Hoehe = 0;
    int16_t Zustand = 0;
};

// What the dialog needs of the screen; empty = that step is left out. The form sets the first
// four, the chart windows the others.
namespace einstell_dialog_hooks {
extern std::function<void()> Zeigen;     // show and bring to the front
extern std::function<void()> Verbergen;  // hide, stay loaded
extern std::function<float()> DialogAussenHoehe, DialogInnenHoehe;  // twips
// The dialog's lower edge in the chart area's coordinates (twips), where it stands now.
extern std::function<float()> DialogUnterkante;
extern std::function<bool(int16_t fenster, ChartPlatzSatz& platz)> HoleChartPlatz;
extern std::function<void(int16_t fenster, const ChartPlatzSatz& platz)> SetzeChartPlatz;
extern std::function<void(float& breite, float& hoehe)> Hauptflaeche;  // inner client area, twips
extern std::function<void(int16_t fenster)> Zeichnen;   // redraw of the active chart on closing
extern std::function<void()> LinienalarmEntladen;
extern std::function<void()> ModulStatus;               // Trader.RequestModulStats
extern std::function<void(int16_t fenster)> ChartWechsel;  // Trader.ChartWechsel
// The trading-system picker "Auswahl Handelssysteme": sets HSystemWahl (empty = none chosen).
extern std::function<void()> loadhsys;
// Shows "OK" on the button of the name for a moment.
extern std::function<void(const std::string& knopf)> OkAnzeige;
// The neural-net editor "Neuronale Netze bearbeiten", modal, on the working copy; false when
// the user cancelled (the copy is then not taken).
extern std::function<bool(NeuroSatz& arbeitskopie)> NeuroEdit;
// The phrase editor "Sprachbefehle Bearbeiten", modal.
extern std::function<void()> Sprachbefedit;
}  // namespace einstell_dialog_hooks

// The trading system chosen last in a list of the dialog or in the picker; empty = none.
extern std::string HSystemWahl;

// Slot 1..20 to preselect in List1 at the next init (0 = first row).
extern int16_t EinstellSlot;

class EinstellDialog : public EinstellAnsicht {
public:
    EinstellDialog();
    ~EinstellDialog();
    EinstellDialog(const EinstellDialog&) = delete;
    EinstellDialog& operator=(const EinstellDialog&) = delete;

    // Rows of every selection list but List1/List2 by control name ("Combo4", "List3", ...).
    std::map<std::string, std::vector<std::string>> zeilen;
    std::map<std::string, std::string> beschriftung;  // run-time captions: "Label4(0)", "Label28", ...

    int16_t LadeSperre = 0, PerEreignisGeladen = 0, ZustandBeimOeffnen = 0, ZustandAlt = 0;
    float TopAlt = 0, LeftAlt = 0, BreiteAlt = 0, HoeheAlt = 0;
    int16_t EinheitenImChart = 0, HSystemAlt = 0, VergleichGefuellt = 0;
    int16_t LetzterKnopf = 0, List3Sperre = 0, ChartsetZeile = 0;
    int16_t NichtAufziehen = 0;
    std::array<std::string, 28> QuickDateien{};
    std::string LadeOrdner, SichernOrdner;
    bool Geladen = false;      // load event ran, not unloaded since
    bool Sichtbar = false;
    bool AlarmGehoben = false;  // AlarmNichtVorne raised by this opening

    // ---- frame
    void Laden();            // load event: the lists, the quick systems when missing
    void Timer();            // the one-shot opening timer's run
    void init();
    void Combo1Wahl();       // loads chart window row + 1
    void kursarten_fuellen();
    void TabWechsel(int16_t tab);
    void Entladen();         // unload event
    void Schliessbox(bool programmEnde);

    // ---- field handlers
    void Combo2Wahl();
    void Combo11Text();
    void Text2Verlassen();
    void Text5Verlassen();
    void Text10Verlassen();
    void Combo6Wahl();
    void DarstellungWechsel();  // Combo4
    void PositionWechsel();     // Combo5
    void DickeWechsel();        // Combo15
    void Text1Text();
    void Text6Verlassen();
    void Check2Klick();
    void Check4Klick();
    void Text11Text();
    void text12Text();
    void Text33Text();
    void Combo14Wahl();
    void Combo23Wahl();
    void Check3Klick();
    void system_markieren();
    void system_uebernehmen();
    void chartsets_zeigen();
    void List3Klick();

    // ---- comparison values
    void list4init();
    void list4intext25();
    void c7();  // names the comparison-value rows of Combo7
    void Combo16Wahl();
    void Text28Text();
    void Command24_Click();  // ">>"
    void Command25_Click();  // "<<"
    void Command26_Click();  // "&alle löschen"
    void Command27_Click();  // "Sofort einem Indikator zuordnen"
    int16_t ZielTab = -1;    // tab the dialog switches to, -1 = none

    // ---- buttons
    void Command1_Click(int16_t k);
    void Abbruch();               // Command2 and the close step
    void Command11_Click();       // "&Vorgabe"
    void Command12_Click();       // "&Alle M. löschen"
    void Command8_Click();        // "&X"
    void Command33_Click();       // "Reset Fix"
    void Command4_Click();        // "Skala Reset"
    void Command34_Click();       // "Vorschlag"
    void Command9_Click();        // "&?" of the trading-system tab
    void Command14_Click();       // "&X" of the trading-system tab
    void machquicksystems();      // "&Quicksysteme erzeugen"
    void Command6_Click();        // "Laden"
    void Command7_Click(int16_t i);  // 0 "Sichern", 1 "Löschen"
    void Command18_Click();       // "Als Chartset sichern:"
    void Command13_Click();       // "&Parameter ausdrucken" into para.txt
    void Command19_Click();       // "&ändern": the slot's colour
    void Command20_Click();       // "&V": the formula into the user formulas
    void Command21_Click();       // "&Auswahl": the palette
    void Command3_Click();        // "Farben..."
    void Command5_Click();        // "GD´s ..."
    void Command16_Click();       // "&Info Edit"
    void Command10_Click();       // "&Hilfe"
    void Command15_Click();       // "Aktienwahl"
    void Command17_Click();       // "&Ordnerwahl"

    // ---- neural-net and speech tabs
    void neuroinit();
    void sprache_init();
    void Command28_Click();       // "&Einstellen"
    void Command29_Click();       // "&Daten erzeugen"
    void Command30_Click();       // "Netzwerk aktivieren"
    void Command31_Click();       // "&Allg.Einstellungen"
    void Command32_Click();       // "&Sprachbefehle bearbeiten"

    // The lines of the parameter print for the chart windows in use (drives the dialog through
    // each window and slot as the print does).
    std::vector<std::string> ParameterZeilen();

    // The settings file of a chart window: <BASE>.SE<interval>.
    static std::string SetDateiName(int16_t fenster);

private:
    void edSlot5Zeile();
    void edAlarmSenken();
};

// The quick-system rows of List3 with their files (row r has file element r + 1).
std::vector<std::pair<std::string, std::string>> QuickSystemZeilen();
// The description of comparison value k of window w ("DAX;1;5;H"); empty when there is none.
std::string quellen_liste(int16_t w, int16_t k);

// Adding an indicator from a chart menu (tag = the item's type as text) and editing one that sits
// in slot 13..20, through the small parameter window and then this dialog.
// The chosen indicator as position in the indicator list, read by the small parameter window (its
// own name: the chart mouse keeps the indicator picker's candidates as IndikatorWahl).
extern int16_t GewaehltesIndikatorFeld;
namespace einstell_dialog_hooks {
// The small window ChartParameter, modal; it may set EinstellVomPopup to 0 ("&Details").
extern std::function<void()> ChartParameter;
}  // namespace einstell_dialog_hooks
void indikator_hinzu(EinstellDialog& d, const std::string& tag);
void indikator_einstellen(EinstellDialog& d, int16_t fenster, int16_t slot);
// Slot and pane indikator_hinzu chooses in window w for type typ.
std::pair<int16_t, int16_t> IndikatorPlatz(int16_t w, int16_t typ);

// The 23 lines of quick system k (QuickDateien element 2..26) for its file name.
std::vector<std::string> QuickSystemInhalt(int k, const std::string& datei);
// "&Vorgabe" values of an indicator type: Text7, Text8, Text9.
std::array<float, 3> VorgabeParameter(int16_t typ);

}  // namespace tix
