// The tester's state for the whole run, without any window: the price model, the range, the
// current system, the settings, the lists of the selection bar, the commission table and the
// macro state. Windows observe it (beobachte) and drive it through the main window's logic.
#pragma once
#include "apps/tester/backtest/backtest_state.h"
#include "apps/tester/quotes/price_model.h"
#include "apps/tester/systems/system_satz.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trev {

// A list of the selection bar: its entries, the chosen one (-1 = none) and the handler of a
// choice, which runs whether the user or the program chooses.
struct Auswahlliste {
    std::vector<std::string> eintraege;
    int index = -1;
    std::string text;  // the list's text (the chosen entry, or a text set by the program)
    std::function<void(int)> gewaehlt;

    int anzahl() const { return static_cast<int>(eintraege.size()); }
    // Chooses entry i (out of range: nothing) and runs the handler.
    void waehle(int i);
    void fuelle(std::vector<std::string> neu);
};

// The settings of trevalon.ini and of the settings dialog.
struct Einstellwerte {
    std::string ChartArtenA = "C";
    std::string ChartArtenB = "34";
    int16_t PfeileAnzeigen = 1;
    int16_t TageslinienAnzeigen = 1;
    int16_t TurboCharts = 0;
    int16_t Multitasking = 0;
    float MindestgewinnGlobal = 0;
    int16_t StopsAlsText = 0;
    int16_t KompressionVerwenden = 0;
    int16_t DatumEinblenden = 0;
    int16_t OffenePositionEinrechnen = 0;
    int16_t KeineCandlesticks = 0;
    int16_t MindesttradesGlobal = 0;
    std::array<int32_t, 13> Fensterfarben{};
    int16_t SkinNummer = 1;
    int16_t CaptureHochformat = 0;
    int16_t Listenschrift = 8;
    int16_t Druckfix = 0;
    int16_t Seitenwahl = 0;  // bit 1: no LONG pass, bit 2: no SHORT pass; not stored
};

// The printer's font as the printer holds it (lines 7 to 9 of trevalon.ini) and the stored
// printer font of printer.ini.
struct Druckerschrift {
    std::string Name;
    float Groesse = 0;
    int16_t Kursiv = 0;
    int16_t Fett = 0;
};

// Window geometry in twips and the window state (0 normal, 1 minimised, 2 maximised).
struct Fensterlage {
    int32_t Zustand = 0;
    int32_t Oben = 0, Links = 0, Hoehe = 0, Breite = 0;
};

// A thin picture used as a progress bar: shown and cleared with a horizontal scale, a filled
// box from the left edge to a position, an error text, hidden at the end.
class Fortschrittsbild {
public:
    virtual ~Fortschrittsbild() = default;
    virtual void zeigen(double /*breite*/) {}
    virtual void balken(double /*bis*/, int32_t /*farbe*/) {}
    virtual void text(const std::string& /*text*/) {}
    virtual void verbergen() {}
};

// What changed, for the observers.
enum class Aenderung { Listen, Bereich, Kurse, System, Status, Caption, Einstellungen, Protokoll, Makro, Dde };

struct TesterModel {
    TesterModel();

    // ---- price model and range
    KursModell kurse;
    int32_t VonBar = 0, BisBar = 0;
    std::string RangeVonText, RangeBisText;  // the texts of "von:" and "bis:"
    std::string Bereichstext;                // the date range label of the loaded file
    int16_t MakroKompression = 0;
    int32_t MakroBarAnzahl = 0;
    int16_t Neuladen = 0;
    int32_t TickSatzAnzahl = 0;
    std::string Wertpapiername;
    Fortschrittsbild* fortschritt = nullptr;  // the main window's progress bar (none: nothing drawn)
    Fortschrittsbild& fortschrittsbild();

    // ---- systems and stops
    int16_t SystemNr = 0;
    SystemSatz AktSystem;
    SystemSatz Arbeitssystem;
    SystemSatz GeladenesStopset;
    std::array<std::string, 121> Systemnamen;
    std::array<int16_t, 121> Systemauswahl{};
    int16_t StopsetAktiv = 0;
    std::string StopsetName;
    std::string OprName;
    int16_t SystemNeuWaehlen = 0;
    int16_t LaufzeittestAbbruch = 0;  // "&Stop" of the run-time comparison
    SystemSatz StopBearbeitung;       // the stop editor's record
    int16_t StopSystem = 0;           // system whose own stops are edited; 0 = a named set
    int16_t StopModus = 0;            // 1: closing the stop editor writes system StopSystem
    int16_t StopsDeaktivieren = 0;    // request to the range editor: reset O9 and OA
    int16_t StopoptUebernommen = 0;   // what the stop optimisation hands the system editor
    int16_t StopoptProzent = 0;
    int16_t StopoptArt = 0, StopoptRichtung = 0;  // kind index 0..6, side 0 LONG 1 SHORT 2 both
    std::array<std::string, 7> StopoptEingabe;   // P1 from, to, step, P2 from, to, step in 1..6

    // ---- run settings and commissions
    Einstellwerte einst;
    float Kommission = 0;
    int16_t KommissionInProzent = 0;
    float MindestgewinnFix = 0;
    std::string FixCommPraefix;
    std::vector<std::string> FixCommTabelle = std::vector<std::string>(101);  // entries 1..FixCommAnzahl
    int16_t FixCommAnzahl = 0;

    // ---- results and flags of the frame
    int16_t ErgebnisGueltig = 0;
    int16_t ErgebnisImChart = 0;
    int32_t TradeAnzahl = 0;
    int16_t BacktestLaeuft = 0;
    int16_t LadeLaeuft = 0;
    int16_t StartFertig = 0;
    int16_t Programmende = 0;
    int16_t HauptprogrammAktiv = 0;
    int16_t Diagnose = 0;
    int16_t NeueShell = 0;
    std::string WindowsOrdner;
    float LogBasis = 0;
    std::string Hilfedatei = "TREVALON.HLP";
    int16_t Timer1Auftrag = 0;
    int16_t Anordnung = 0;
    std::array<int16_t, 2> StopAnfrage{};
    std::array<std::string, 8> Positionsnamen;
    std::array<std::string, 8> Ausstiegsnamen;
    int32_t TradefensterBreite = 50;  // BildBreite: bars the single-trade view shows
    // ---- the result windows
    std::array<float, 2> Fadenkreuz{};   // the chart window's cross-hair, (0, 0) = none
    int32_t FadenkreuzAussetzen = 0;     // 1: the next mouse move draws no cross-hair
    int32_t ZoomVon = 0, ZoomBis = 0;
    int16_t ZoomOffen = 0, ChartOffen = 0, DiagrammOffen = 0;
    std::array<int16_t, 2> FensterOffen{};  // 0 the single-trade view, 1 the trade list
    Druckerschrift drucker;       // the printer's current font
    Druckerschrift druckerFont;   // the stored font of printer.ini
    Fensterlage fenster;
    int32_t BildschirmBreite = 1600 * 15, BildschirmHoehe = 1000 * 15;  // twips

    // ---- the selection bar
    Auswahlliste Filterliste;   // Combo4
    Auswahlliste Kursliste;     // Combo1
    Auswahlliste Systemliste;   // Combo2
    Auswahlliste Stopliste;     // Combo3
    Auswahlliste Systemwahl;    // Combo5 (selective mode)
    int16_t Selektiv = 0;       // Check1

    // ---- DDE items, caption and log
    std::string Statuslabel;  // STATUSLABEL
    std::string Ddelabel;     // DDELABEL
    std::string Caption = "loading";
    std::vector<std::string> Protokollzeilen;

    // ---- macros
    std::vector<std::string> MakroText = std::vector<std::string>(101);
    std::array<int16_t, 2> MakroZeilen{0, 100};
    int16_t MakroGeladen = 0;  // lines of the last macro read (its window keeps showing them)
    std::array<int16_t, 2> MakroZeiger{};
    std::array<std::string, 11> MakroArgumente;
    int16_t MakrolisteOffen = 0;
    int16_t KommentarOffen = 0;
    std::vector<std::string> MakroLog;  // List2 of the macro window
    std::string MakroStatus;            // Label1 of the macro window
    int MakroMarke = -1;                // the selected line of List1 (line number - 1)
    Fortschrittsbild* makroFortschritt = nullptr;  // Picture1 of the macro window
    Fortschrittsbild& makroFortschrittsbild();
    void makroLog(const std::string& zeile);
    void makroStatus(const std::string& text);
    bool MakroLaeuft() const { return MakroZeilen[0] > 0; }

    // ---- the backtest's formula series (read by the indicator listing) and its other results
    Kursmatrix FormelMatrix1, FormelMatrix2;
    Backtestdaten bt;

    // ---- observers
    using Beobachter = std::function<void(Aenderung)>;
    void beobachte(Beobachter b) { beobachter_.push_back(std::move(b)); }
    void melde(Aenderung a);

    void setzeStatus(const std::string& text);
    void setzeCaption(const std::string& text);
    // A line of the protocol window (which opens for it).
    void protokoll(const std::string& zeile);

private:
    std::vector<Beobachter> beobachter_;
};

// The version text "V.<major>.<minor>.<revision>".
std::string VersionsText();
// "Trevalon-32 " and the version: the caption the main program finds the tester by.
std::string TesterCaption();

}  // namespace trev
