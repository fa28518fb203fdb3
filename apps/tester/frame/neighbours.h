// What the frame reaches of the tester's other windows and engines: the optimiser window, the
// backtest chart, the result windows, the system store, the formula engine and the forms that menu
// items open. Each has a plain interface whose default does nothing (the window is not open), so
// the frame runs before they exist; their owners register the real ones at start.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trev {

class Systemablage;
class Kursmatrix;
class Listenziel;
struct KursModell;
struct SystemSatz;

// The optimiser window `Optimierung`.
class OptimiererFenster {
public:
    virtual ~OptimiererFenster() = default;
    virtual bool offen() const { return false; }
    // Loads and shows it; while MakroZeiger[1] is not 0 its load runs the macro's OPTIMIERUNG
    // block (through the interpreter's line reader) and returns when the block has ended. A
    // window already loaded is only shown: its load, and so the block, runs once per load.
    virtual void zeigen() {}
    virtual void schliessen() {}
    virtual void setzeStopflag(int16_t /*wert*/) {}
    // Its settings line `Label1` (addressing it loads the window).
    virtual void einstellZeile(const std::string& /*text*/) {}
    virtual void listenschrift(int16_t /*groesse*/) {}
    // Its result list emptied (SchliesseErgebnisse; the caller rewrites the settings line).
    virtual void ergebnisseLeeren() {}
    // The 2D diagram of the results unloaded when it is open.
    virtual void diagrammSchliessen() {}
    // Places it (twips); a minimised or maximised window is only set back to normal.
    virtual void anordnen(int32_t /*links*/, int32_t /*oben*/, int32_t /*breite*/, int32_t /*hoehe*/) {}
};

// The backtest chart `P_Chart` and the trade list `PListe` as the frame moves and redraws them.
class ChartFenster {
public:
    virtual ~ChartFenster() = default;
    virtual bool offen() const { return false; }
    virtual void zeigen() {}
    virtual void fadenkreuzLoeschen() {}
    // ZeichneAlles for bars von .. von + anzahl - 1; the chart is then told it was redrawn.
    virtual void zeichne(int32_t /*von*/, int32_t /*anzahl*/, int16_t /*mitErgebnis*/) {}
    virtual void neu() {}  // P_Chart.neu
    virtual void anordnen(int32_t /*links*/, int32_t /*oben*/, int32_t /*breite*/, int32_t /*hoehe*/) {}
    virtual void listeAnordnen(int32_t /*links*/, int32_t /*oben*/, int32_t /*breite*/, int32_t /*hoehe*/) {}
};

// The formula engine as the tester calls it: one formula over bars erster .. erster + anzahl - 1
// into column spalte of ziel (relative bars 1..anzahl). The price matrices are read from element
// erster on through the column maps, the result matrices (I1..I6, I7..IC, K1..K4) from element
// 1; ziel is one of them, or a matrix of its own. One work matrix may stand for every argument.
struct FormelAuftrag {
    std::string text;
    const Kursmatrix* kurse = nullptr;
    const Kursmatrix* kurse2 = nullptr;
    const Kursmatrix* formeln1 = nullptr;
    const Kursmatrix* formeln2 = nullptr;
    const Kursmatrix* bedingungen = nullptr;
    Kursmatrix* ziel = nullptr;
    int spalte = 0;
    int32_t erster = 1;
    int32_t anzahl = 0;
    // Two characters per series: 12 price fields, I1..IC, then K1..K4 or blanks.
    std::string reihennamen = " C H L V M B AG1G2G3G4G5I1I2I3I4I5I6I7I8I9IAIBIC------------";
    std::array<int16_t, 13> kursSpalten{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};    // field f -> column
    std::array<int16_t, 13> formelSpalten{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};  // Ik -> column
    int16_t kursfelder = 50;  // work rows the run may take
    std::array<float, 13> parameter{};  // O1..OC (also read by OPT1..OPT12)
    SystemSatz* stopziel = nullptr;     // record SET_ and SETSTOP_ write into; none: no effect
    std::string* feldnutzung = nullptr; // "1" at each price field the text names
    bool* abgewiesen = nullptr;         // set when the engine refused the text and computed nothing of it
    const KursModell* zeiten = nullptr; // bar times of DATUM, UHRZEIT, PIVOT ... (none: no times)
    bool zielGeleert = true;            // false: the target column is not cleared, the run writes it whole
    // True within a batch of formulas none of which reads a series another one writes: the
    // engine may leave a formula's work to run beside the next ones' until
    // NebeneinanderAbschliessen.
    bool nebeneinander = false;
};
class FormelRechner {
public:
    virtual ~FormelRechner() = default;
    // False when the engine reported the formula (unknown part, too few operands, too long).
    virtual bool FormelRechnen(const FormelAuftrag& auftrag) = 0;
    // The highest work row the runs since the last reset took.
    virtual int16_t HoechstesKursfeld() const = 0;
    virtual void HoechstesKursfeldZuruecksetzen() = 0;
    // Computes what the runs of a batch (nebeneinander) left waiting; the targets are whole then.
    virtual void NebeneinanderAbschliessen() {}
};

struct Nachbarn {
    Nachbarn();
    ~Nachbarn();

    OptimiererFenster* optimierer = nullptr;
    ChartFenster* chart = nullptr;
    Systemablage* ablage = nullptr;
    FormelRechner* formeln = nullptr;  // the engine with the tester's host (set at start)
    Listenziel* liste = nullptr;       // the trade-list window PListe (none until it exists)

    // SchliesseErgebnisse(modus): closes the result windows.
    std::function<void(int16_t)> SchliesseErgebnisse;
    // Opens a text file in the text editor (the desktop's), and a folder in the
    // file manager; both say so when the desktop has no program for it.
    std::function<void(const std::string&)> zeigeText;
    std::function<void(const std::string&)> zeigeOrdner;
    // The desktop's opener behind both; false when no program took the path.
    std::function<bool(const std::string&)> desktopOeffnen;

    // Forms of other subsystems that menu items and buttons open, by their form name
    // ("Systemedit", "stopauswahl", "OptiEdit", "listview", "Globalcom", "SelektivEdit", ...).
    void registriere(const std::string& form, std::function<void()> oeffnen);
    // Runs the registered opener; false when the form is not there.
    bool oeffne(const std::string& form) const;
    // The names of the registered forms.
    std::vector<std::string> formNamen() const;

private:
    std::map<std::string, std::function<void()>> formen_;
    std::unique_ptr<OptimiererFenster> keinOptimierer_;
    std::unique_ptr<ChartFenster> keinChart_;
    std::unique_ptr<Systemablage> eigeneAblage_;
};

}  // namespace trev
