// What the frame reaches of the tester's other windows and engines: the optimiser window, the
// backtest chart, the result windows, the system store, the formula engine and the forms that menu
// items open. Each has a plain interface whose default does nothing (the window is not open), so
// the frame runs before they exist; their owners register the real ones at start.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace trev {

class Systemablage;
class Kursmatrix;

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

// The formula engine as the tester calls it: one formula over bars erster .. erster + n - 1 into
// column spalte of ziel (relative bars 1..n).
struct FormelAuftrag {
    std::string text;
    const Kursmatrix* kurse = nullptr;
    const Kursmatrix* kurse2 = nullptr;
    Kursmatrix* ziel = nullptr;
    int spalte = 0;
    int32_t erster = 1;
    int32_t anzahl = 0;
};
class FormelRechner {
public:
    virtual ~FormelRechner() = default;
    // False when the formula could not be compiled.
    virtual bool FormelRechnen(const FormelAuftrag& auftrag) = 0;
};

struct Nachbarn {
    Nachbarn();
    ~Nachbarn();

    OptimiererFenster* optimierer = nullptr;
    ChartFenster* chart = nullptr;
    Systemablage* ablage = nullptr;
    FormelRechner* formeln = nullptr;  // none until the formula engine is linked

    // SchliesseErgebnisse(modus): closes the result windows.
    std::function<void(int16_t)> SchliesseErgebnisse;
    // Opens a text file in the text editor (notepad/write of the old system).
    std::function<void(const std::string&)> zeigeText;

    // Forms of other subsystems that menu items and buttons open, by their form name
    // ("Systemedit", "stopauswahl", "OptiEdit", "listview", "Globalcom", "SelektivEdit", ...).
    void registriere(const std::string& form, std::function<void()> oeffnen);
    // Runs the registered opener; false when the form is not there.
    bool oeffne(const std::string& form) const;

private:
    std::map<std::string, std::function<void()>> formen_;
    std::unique_ptr<OptimiererFenster> keinOptimierer_;
    std::unique_ptr<ChartFenster> keinChart_;
    std::unique_ptr<Systemablage> eigeneAblage_;
};

}  // namespace trev
