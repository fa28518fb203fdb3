// The logic of one wave stop window ("Dododeru", up to five at once): its parameter set, the
// stop-and-reverse run, the run control every computation passes through, grid runs with their
// result list, the day backtest with its wave analysis and the system file. No widgets: the
// window's controls are the model fields of `Steuerung`, which the form mirrors (captions and
// texts as strings, check boxes and list indexes as numbers). Everything runs on the window's
// thread; long work lets events run through `Ereignisse`, and stop requests arrive through
// `Abbruch` and `BacktestStop`.
//
// Using it (the window's side):
//   1. fill `Bereich`, load the series with `Dimensioniere` and `Kurse`/`Glattkurs`/`Zeiten`
//      (the quote loader is the window's), set `Anzahl`;
//   2. `LadeSystem` the window's system file, `holparameter`;
//   3. `berechnung` with a run mode (`Lauf` below; `BerechneMitFenster` takes the window's
//      parameter variables), then read the result series, `List1`, `Grafik`.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "charts/system_bereich.h"
#include "platform/graph/graph_description.h"

namespace tix {

class DododeruProtokoll;

// One signal of the window marked "Ist Kombi": the price, the side taken (1 long, 2 short), time.
struct KombiSignalSatz {
    float Kurs = 0;
    int16_t Art = 0;
    double Zeit = 0;
};
// Signals of the window marked "Ist Kombi" (window number in KombiFenster, 0 = none); shared
// by all wave stop windows, written only by the marked one.
extern std::vector<KombiSignalSatz> KombiSignale;
extern int32_t KombiSignalzahl;
extern int32_t KombiKapazitaet;
extern int16_t KombiFenster;
// "Pausen": a run waits 5 ms every 100 values.
extern int16_t DododeruPausen;
// Wave analysis of the last backtest, read by the 3D view: WellenTabelle[t][w][v] with day t
// (0 = the sums over all days, 1..WellenTage), wave w 1..5 and value v 0..2 (normal, maximal,
// profit taking); WellenSummen[v][w][s] with v 0..2 the values and 3 the count, side s 0 long,
// 1 short.
extern std::vector<std::array<std::array<float, 3>, 6>> WellenTabelle;
extern std::array<std::array<std::array<float, 2>, 6>, 4> WellenSummen;
extern int16_t WellenTage;

// The 41 values of one run, in the run's order; the five outputs are written by the run.
struct LaufParameter {
    int16_t K_Long = 1, K_Short = 1, LastWave = 0, breaks = 0;
    int32_t merkp = 0;  // out
    int16_t pz = 0;
    float a00 = 0, axx = 0, bx = 0, cx = 0, ay = 0, by = 0, cy = 0, z1 = 0, z2 = 0, mt = 0;
    float kaufkurs = 0;
    int16_t status = 1;
    int32_t gf_z = 0;
    float summe = 0;      // out
    int32_t trades = 0;   // out
    int16_t typ = 0;
    float roundturn = 0;
    int32_t lasttrade = 0;  // out
    int16_t mav = 0, zfix = 0, zabs = 0, gv1 = 0, l2 = 0;
    float l2mt = 0, Fehlschwelle = 0;
    int16_t Schwellfirstnot = 0, ZLinear = 0;
    float PAufschlag = 0, gmit = 0, vbeg = 0;
    float asumme = 0;  // out
    float autots = 0, tagesgewinn = 0, tagesverlust = 0, swauto = 0;
};

// One line of the result list: the text shown and the run's sum it is ordered by.
struct ErgebnisZeile {
    float Summe = 0;
    std::string Text;
    bool operator<(const ErgebnisZeile& o) const { return Summe != o.Summe ? Summe < o.Summe : Text < o.Text; }
};

// The window's controls as far as the logic reads or writes them.
struct DododeruSteuerung {
    static constexpr int kZeilen = 17;
    std::array<std::string, kZeilen> lab, tvon, tbis, tstep, tstep2;  // start grid captions
    int16_t Combo1 = 6;   // system variant 0..6
    int16_t Combo3 = 0;   // smoothing kind 0..3
    std::string Text1, Text2 = "0", Text3 = "0", Text5 = "1", Text7 = "0", Text8 = "0", Text9 = "0";
    std::string Text10 = "0", Text13 = "1", Text21 = "0";
    std::string WLText1_0 = "1", WLText1_1 = "1";  // contracts long, short
    bool Option1 = true;  // "LONG" (else "SHORT")
    int16_t Check7 = 0;   // "Protokoll"
    int16_t Check8 = 0, Check9 = 0, Check10 = 0, Check11 = 0, Check12 = 0, Check13 = 0, Check15 = 0;
    int16_t Check16 = 0, Check17 = 0, Check20 = 0, Check21 = 0, Check22 = 0, Check23 = 0;
    int16_t FehlerMelden = 0;  // "Fehler melden"
    std::string Label1;        // run counter
    std::string L_grob;        // hits of the coarse pass and messages
    std::vector<std::string> Combo4;  // parameter sets
    std::string Combo4Text;           // current parameter set
    // Display options of the result graph.
    std::string Combo2Text = "100 Ticks zeigen";  // shown values ("Alle Ticks zeigen" or a count)
    int16_t Check1 = 1;   // "&Handelssignale"
    int16_t Check3 = 0;   // "High Low Close statt Linechart"
    int16_t Check4 = 0;   // "&ausführlich"
    int16_t Check5 = 0;   // "&Zoommodus an"
    int16_t Check14 = 0;  // "&Zeit"
    int16_t Check28 = 0;  // "Pr.oben"
    int32_t BildschirmBreite = 1600, GrafikBreite = 1000;  // pixels, for the mark size
    // Frame "&Backtest".
    std::string Text11, Text12;              // first and last day DDMMYY
    std::string Text14 = "0", Text15 = "24"; // trading window, hours
    int16_t Check18 = 0;  // "&Wellen-Analyse"
    int16_t Check19 = 0;  // "&Liste": show the analysis files
    int16_t Combo10 = 0;  // 0 "Keine Zusammenfassung", n = 1..5 the wave of waveanal3.dat
    int16_t Check30 = 0;  // "3D Grafik"
    // Buttons and areas whose state the logic switches.
    std::string Command2_1 = "Grobdurchlauf";  // its caption reads "STOP" while the coarse pass runs
    std::string Command6 = "-> Realtime";
    std::string Text16;                         // coarse results less one
    int16_t Check2 = 0;                         // "Kompression verwenden"
    int16_t Check29 = 0;                        // "Pausen"
    bool Command30Aktiv = true, Check2Aktiv = true, Command1Sichtbar = true, Command2_0Sichtbar = true;
    bool Command3Sichtbar = false, Combo4Sichtbar = true, Command5Sichtbar = false, SeiteWaehlbar = true;
    bool Check26Sichtbar = false, Command12Sichtbar = true, Frame4Sichtbar = false;
    bool Frame1Sichtbar = true, Frame5Sichtbar = false;
    std::array<bool, kZeilen> ZeileSichtbar{};
};

// The sketch of the trailing-stop profile of the grid: the "to" values (pass 0, red) and the
// "from" values (pass 1, blue) as polylines in a system 0..X wide and 0..Y high.
struct DododeruProfil {
    float X = 0, Y = 0;
    std::array<std::vector<std::pair<float, float>>, 2> Linien;
};

class Dododeru {
public:
    static constexpr int kZeilen = 17;
    // Run modes of berechnung.
    enum Lauf : int16_t { Berechnung = 0, Detail = 1, Zeichnen = 2, EinLauf = 3, Grob = 4, Fein = 6, Optimierer = 7 };

    explicit Dododeru(int16_t fensterNr = 1);
    ~Dododeru();
    Dododeru(const Dododeru&) = delete;
    Dododeru& operator=(const Dododeru&) = delete;

    // ---- the controls and the default grid of a new window
    DododeruSteuerung Steuerung;
    void SetzeVorgaben();

    // ---- option variables (holparameter fills the first block from the controls)
    int16_t StartMitKurs = 0, AbAutosignal = 0, AutosignalWerte = 0;
    float Exponent = 1;
    int16_t ZLinear = 0, Schwellwert = 0, GlTyp = 0, ZAbs = 0, ZFix = 0;
    float Fehlschwelle = 0, Mindestgewinn = 0, Kaufkurs = 0, Roundturn = 0;
    int16_t Startstatus = 1, KLong = 1, KShort = 1;
    int16_t Prozent = 0, ZweiFenster = 0, Anlaufphase = 0, Auto = 0, Protokoll = 0, SignaleDrucken = 0;
    float L2Ticks = 0, L2Faktor = 0;
    float Prozentbasis = 10000;
    int16_t Typ = 6;
    int16_t Verschiebung = 0;

    void holparameter();
    // Number of runs a pass over the start grid makes (variante 0: steps of tstep, else tstep2).
    void laufzahlerrechnen(int16_t variante);
    int32_t Laufzahl = 0;
    // Stores the graph's settings in "dododeru.prm" through GrafikSpeichern.
    void psichern();
    // Writes the window graph's settings block to the file (platform::graph::SpeichereGrafik);
    // empty = left out.
    std::function<void(const std::string& datei)> GrafikSpeichern;
    // Click on line i of the backtest list: after a multi-run the result of the line (two lines
    // per result) is run; a line that starts with a date DDMMYY and a blank runs "&Detail" for
    // that day, the time range kept.
    void List2Klick(int32_t i);
    // The profile sketch of the grid for the window's variant.
    DododeruProfil Profil() const;
    // The run counts of the grid as Label1 shows them: "ENDE LZ:", steps, "/", coarse steps.
    std::string LaufzahlText();
    // Combinations of the grid arrays RasterVon/RasterBis/RasterSchritt (at most 999999999).
    int32_t laufzahlerrechnen2() const;
    // Midpoint of a and b on the grid of the fine pass (whole numbers from a = 1 on).
    static float machneustep(float a, float b);

    // ---- window state
    int16_t GF_nr = 1;
    SystemBereichSatz Bereich, BereichMerk, RTBereich;
    int16_t DatenWP = 0, DatenTicksProBar = 0, DatenIntervall = 0, Kompression = 0;
    int32_t Anzahl = 0;
    int32_t Kapazitaet = 0;
    // First record, last record and count of the last load (LetzterVon 0: the next load is full).
    int32_t LetzterVon = 0, LetzterBis = 0, LetzteAnzahl = 0;
    // Remembered values of the window.
    struct FensterDatenSatz {
        int32_t AngezeigtVon = 0;  // LetzterVon of the load the graph shows
        std::string OrdnerSpeichern, OrdnerLaden, OrdnerListe, OrdnerErgebnis;
        int32_t NeuesterTick = 0;
    } FensterDaten;
    std::string Wertpapiername;  // shown in the graph's title; empty = from the securities table
    std::string Systemname;
    int16_t Abbruch = 0, BacktestStop = 0, ResetLauf = 0, OhneZeigen = 0, Laedt = 0, Umrechnen = 0;
    // Lets pending window events run (a run calls it every 100 values, a grid run per combination).
    std::function<void()> Ereignisse;
    // Opens a protocol or analysis file for the user; empty = the text editor (ZeigeText).
    std::function<void(const std::string& pfad)> ZeigeDatei;

    // ---- loaded series (index 0 .. Kapazitaet; values 1 .. Anzahl are used)
    struct KursReihen {
        std::vector<float> Kurs, Hoch, Tief;  // raw price, high, low of each value
    } Kurse;
    std::vector<float> Glattkurs;  // working series: smoothed and shifted, 0 where none results
    std::vector<double> Zeiten;    // date-time of each value
    // Sizes every series (loaded and result) to 0 .. anzahl + 100, zero-filled; Anzahl := anzahl.
    void Dimensioniere(int32_t anzahl);

    // ---- results of a run
    std::vector<float> Stopkurs, Stopabstand, Tradeergebnis, Summenkurve, ZeitzuschlagRoh;
    std::vector<int16_t> Seite;
    std::vector<double> Zeitzuschlag;
    std::array<float, 6> WelleNormal{}, WelleMaximal{}, WelleGewinnmitnahme{};
    std::array<int16_t, 6> WelleRichtung{};
    std::array<double, 6> WelleZeit{};
    std::array<std::string, 6> WelleText;
    float Tagesgewinn = 0, Tagesverlust = 0, TagesstoppSumme = 0;
    int16_t TagesgewinnErreicht = 0, TagesverlustErreicht = 0, Tagesstopp = 0;
    int32_t TradesBisTagesstopp = 0;
    float LetzterKurs = 0;
    // False after a run that ended before its first value (a segment length of 0).
    bool Berechnet = false;
    std::string Protokolldatei;
    std::string Fenstertitel;  // caption written at the head of a signal print

    // The run over values 1 .. p.gf_z; outputs go to p and the series above.
    void rechnen(LaufParameter& p);

    // ---- run control
    float SignalKurs = 0;
    int32_t SignalIndex = 0;
    int16_t SignalGefunden = 0;
    std::string SignalMeldung, AutoText, LetzteMarke;
    std::vector<float> LongStop, ShortStop, AutoStop;
    std::array<float, kZeilen> RasterVon{}, RasterBis{}, RasterSchritt{}, OptiWerte{};
    int16_t OptiLastWave = 0;
    float LaufSumme = 0, LaufASumme = 0;
    int32_t LaufTrades = 0, LetzterTrade = 0;
    // The log line "Berech" with its four stage times (ms), last written.
    std::string BerechZeile;

    struct Aufruf {
        std::string datums;
        int16_t paraindatei = 0;
        float mindestgewinn = 0, kaufkurs = 0;
        int16_t startstatus = 1;
        float roundturn = 0;
        int16_t FLAG = 2;
        std::string ll;
        int16_t imagereset = 0, mav = 0, pz = 0, zfix = 0, zabs = 0, gv1 = 0, l2 = 0;
        float l2mt = 0, fs = 0;
        int16_t sn = 0, zl = 0, kl = 1, ks = 1;
    };
    // ---- result graph (modes 1, 2, 6 and others): the description as plain data
    platform::graph::Beschreibung Grafik;
    float Skalenfaktor = 0;  // factor of the last scale check, 0 = none
    std::string Zustand, ZustandKurz;
    int16_t KombiVerwenden = 0;  // "Kombi verwenden": the marked window's signals are drawn here
    // Hands the description to the window's graph; empty = not shown.
    std::function<void(const platform::graph::Beschreibung&)> GrafikZeigen;
    // Loads the graph's stored settings (dododeru.prm) on a reset; empty = left out.
    std::function<void()> GrafikEinstellungenLaden;
    // Lower and upper bound of the graph's first y axis as it scaled itself; empty = the
    // bounds of the first axis's values.
    std::function<std::pair<float, float>()> YGrenzen;
    // Builds Grafik for the call (view window, series, axes, marks, titles, labels).
    void zeichnen(const Aufruf& a, float summe);
    // The one entry of every computation of the window.
    void berechnung(const Aufruf& a);
    // The call with the window's own parameter variables (as its handlers make it).
    Aufruf FensterAufruf(int16_t flag, const std::string& ll, int16_t imagereset) const;
    // Grid arrays of a grid run (FLAG 0, 4, 6) from the grid captions or around the line ll.
    void machvonbis(int16_t flag, const std::string& ll);
    // The 17 values of a result line (after its first "=", each ended by "/"); missing ones 0.
    static std::array<float, kZeilen> ParseZeile(const std::string& ll);
    // The result line of a run: key, "=", the 17 values with "/", trades and second sum.
    static std::string ErgebnisText(float summe, const std::array<float, kZeilen>& werte, int32_t trades, float asumme);
    // Progress interval of a grid run.
    static int32_t Fortschritt(int32_t laufzahl);

    // Result list List1, ordered by the sum kept with each line.
    std::multiset<ErgebnisZeile> List1;
    int32_t Listenzahl = 0;
    bool List1Sichtbar = true;
    // Replaces the run step in a grid run (tests, bench); empty = the real run step.
    std::function<void(const std::array<float, kZeilen>& p, float& summe, int32_t& trades, float& asumme)> LaufErsatz;

    // ---- day-by-day backtest (button index 0 "&1 Lauf", 1 "&Multi-Lauf", 2 "&Detail")
    void Backtest(int16_t index);
    // "Drucken": every List2 entry after four blanks, one printer line each, through Drucker.
    std::vector<std::string> List2Druckzeilen() const;
    void DruckenKlick();
    std::function<void(const std::vector<std::string>&)> Drucker;  // empty = not printed
    std::vector<std::string> List2;
    bool List2Sichtbar = false;
    int16_t BacktestArt = 0;
    bool BacktestLaeuft = false;  // "&STOP" shown
    int16_t Grafik3D = 0;
    // Loads Bereich into the series (the window's loader); empty = LadeTicks.
    std::function<void()> KurseLaden;
    // The window's loader: the stretch of bars or ticks of the range into the series, smoothed
    // (kind 0..3 of "Kursglättung", length) and shifted; re-reads only the newest part when the
    // start of the stretch did not move. Sets the run's series to 0 .. Kapazitaet.
    void LadeKurse(SystemBereichSatz& b, int16_t laenge, int16_t art, int16_t schieben);
    // KurseLaden := LadeKurse(Bereich, Text5, Combo3, Verschiebung).
    void LaderEinrichten();
    // Date-time halves (low, high) of each loaded tick element as the quote reader gave them.
    std::vector<float> KurseZusatz5, KurseZusatz6;
    // Loads the tick records TickVon..TickBis of Bereich unsmoothed, shifted by Verschiebung.
    void LadeTicks();
    // The first non-zero price of the loaded data into the start price Text1.
    void startkurseintragen();
    // Shows the 3D view of the wave analysis; empty = left out.
    std::function<void()> Zeige3D;
    // Shows a message box with OK; empty = only kept in LetzteMeldung.
    std::function<void(const std::string&)> Meldung;
    std::string LetzteMeldung;
    // The security of the chart window the range came from.
    int16_t BacktestWP() const;

    // ---- result and list files ("&-> Datei", "&SaveList", "&SaveSYS", "&LoadSYS", "&Signale drucken")
    void DateiKlick();
    void SaveListKlick();
    void SaveSysKlick();
    void LoadSysKlick();
    // Prints the real-time signals one a line; without any, the run writes and shows its signals.
    void SignaleDruckenKlick(const std::vector<std::string>& signale);

    // ---- system file "<NAME>.WOP"
    // False when the file could not be written (logged).
    bool SpeichereSystem(const std::string& pfad);
    void LadeSystem(const std::string& pfad);
    // Asked when a loaded file changes "&%%" (answer true = convert rows 0..8); empty = no.
    std::function<bool()> FrageUmrechnen;
    // Converts the from/to/steps of rows 0..8 between points and basis points of the start price.
    void UmrechnenProzent(bool zuProzent);

    // ---- computation passes (button index 0 "&Berechnung", 1 "Grobdurchlauf", 2 "Feindurchlauf")
    void Rechenlauf(int16_t index);
    struct List3Zeile {
        std::string Text;
        bool Ausgewaehlt = false;
    };
    std::vector<List3Zeile> List3;
    bool List3Sichtbar = false;
    int32_t List3Index = -1;
    bool Echtzeit = false;  // the real-time timer runs

    // ---- option reactions (a change of the control, also when the system file sets it)
    void Neuzeichnen();                     // redraw: Combo4's run, else the graph of the last run
    void combo4Klick();                     // one drawn run of Combo4's parameter set
    void SetzeKompression(int16_t wert);    // "Kompression verwenden": reloads on a change
    void SetzeZoom(int16_t wert);           // "&Zoommodus an"
    void SetzeAuto(int16_t wert);           // "&Auto": LONG/SHORT locked while on
    void SetzeProzent(int16_t wert);        // "&%%": asks, then converts rows 0..8
    void SetzeTyp(int16_t index);           // system variant: which grid rows are shown
    void SetzeOptiSatz(int16_t n);          // coarse-optimisation file WAOpti0_<n>.dat
    void Combo4Entfernen();                 // Delete on Combo4
    int16_t OptiSatzNr = 0;
    std::string OptiDatei;
    std::pair<int, int> Bearbeitung{0, 1};  // grid label being edited: row, column 1..4
    std::function<bool()> GrafikGezoomt;    // the graph is zoomed in; empty = no
    std::function<bool()> FrageOptiDatei;   // "Soll die bestehende Groboptimierungsdatei ... ?"
    std::function<void()> OptiGrenzenLesen; // the "&?" button: grid bounds from the file

    // ---- commands
    void AbbruchKlick();         // saves the system file and closes
    void LaufAbgebrochen();      // a run ended by an error: buttons and run state back to idle
    void AktuellKlick();         // range up to the newest tick, recomputed
    void LoadListKlick();        // a result list file into Combo4
    void StopAlarmKlick();
    void GoKlick();              // the whole range reloaded and recomputed
    void ResetKlick();           // stored graph settings dropped, redrawn
    void AutosignalStopKlick();
    void BacktestKlick();        // to the backtest view
    void BeendenKlick();         // back to the optimisation view
    std::string Systemdatei() const;  // "<NAME>.WOP" of the window's security
    void Laden();                // KurseLaden, else LadeTicks
    void zurueckZurOptimierung();
    int16_t GF_WPNr = 0;
    double SignalGesehen = 0;    // time of the last alarm or of "&Stop ALARM"
    bool Geschlossen = false;
    std::function<void()> Schliessen;  // closes the window; empty = only Geschlossen
    // Runs a step now, or, while a computation yields, requests its stop and runs the step
    // once it has returned; the window's state stays valid meanwhile.
    void Nachher(std::function<void()> schritt);
    void Hinweise(const std::string& text);

    // Step of a grid caption change (the to-label raised to the from-value when smaller).
    void SetzeVon(int zeile, const std::string& text);
    void SetzeText5(const std::string& text);
    void SetzeText21(const std::string& text);

private:
    void laufschritt(const Aufruf& a, const std::array<float, kZeilen>& werte, int16_t lastwave, float& summe,
                     int32_t& trades, float& asumme);
    void motor(const Aufruf& a, const std::array<float, kZeilen>& werte, int16_t lastwave, int16_t breaks,
               int16_t status, int32_t& merkp, float& summe, int32_t& trades, float& asumme);
    void rasterlauf(const Aufruf& a);
    std::unique_ptr<DododeruProtokoll> prot_;
    void RechnungBeendet();
    int rechentiefe_ = 0;
    std::vector<std::function<void()>> ausstehend_;
    bool ohneSignal_ = false, autoKopie_ = false;
    float summeAufruf = 0;
};

}  // namespace tix
