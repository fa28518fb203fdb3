// The optimiser `Optimierung` without its window: the run over up to ten parameter ranges with
// its filters, list trim, stop and resume; the result list's sort, save and load; the double
// click, the trading-system file writer, fixing the ranges on one line; and the OPTIMIERUNG
// block of a macro. The window shows Liste, Label1 and Caption and forwards its buttons here.
#pragma once
#include "apps/tester/backtest/backtest_state.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/result_lines.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;
struct Nachbarn;
class Makrointerpreter;
class ParalleleBacktests;

class Optimierer {
public:
    Optimierer(TesterModel& m, Nachbarn& n);

    // One backtest of the current system with O1..OC and Min.Tage set; empty: the tester's
    // RechneSystem into Ergebnisse(1), which a run spreads over the cores (tests put a scripted
    // one here, which runs on this thread).
    std::function<ErgebnisSatz(const std::array<float, 13>& werte, int32_t minTage, int16_t flags, int16_t behalteMarkierte)>
        backtest;
    // Worker threads of a run: 0 one per core, 1 none (every backtest on this thread).
    int Kerne = 0;
    // The workers the last run had; 0 when it ran on this thread alone.
    int KerneImLauf = 0;
    // The tester's path check for files a macro names (empty: every path).
    std::function<bool(const std::string&)> dateiErlaubt;
    // What the window does around the run; empty = nothing to show.
    std::function<void()> neuZeichnen;         // the list, the captions
    std::function<void(bool)> bedienbar;       // the buttons that could start another operation
    std::function<std::string(const std::string& titel, const std::string& name)> dateiWahl;  // "" = cancelled
    // The main window's menus and tool bar on or off (its macro menu stays on while a macro runs).
    std::function<void(bool)> hauptmenues;
    Makrointerpreter* makro = nullptr;         // the line reader of the OPTIMIERUNG block

    // ---- what the window shows
    std::vector<std::string> Liste;
    // Goes up whenever the list is rewritten rather than only grown (the window then refills).
    int32_t Listenstand = 0;
    int Auswahl = -1;
    std::string Label1, Caption = "Optimierung", SortCaption = "S: Gewinnv.";
    int16_t stopflag = 0, Laeuft = 0, Sortierschluessel = -1, Fensterzustand = 0;
    std::array<float, 11> Fortsetzwert{};

    // ---- the points of the 2D diagram (index 0 unused); an upper index of -1 = no table yet
    std::vector<OptiPunktSatz> OptiPunkte;
    int32_t OptiPunktZahl = 0, OptiPunktMax = -1;
    std::array<std::array<float, 5>, 3> OptiBereich{};
    std::array<float, 5> OptiRaster{};
    static constexpr int32_t kPunktGrenze = 500000;
    static constexpr int32_t kListenGrenze = 32000;

    // The run: 0 "&Start" (new list; asks to resume a stopped run), 1 "&Plus", 2 resume.
    void Lauf(int16_t index);
    // "&Stop" and closing the window.
    void Stop();
    // The sort by the key after Sortierschluessel.
    void Sortiere();
    // TREVALON\SYS<n>\<quote file with S after the dot>; saving and loading use the same name.
    std::string ListenDatei() const;
    void Sichere();
    void Lade();
    // Re-runs the selected line with chart and trade list.
    void Doppelklick();
    // "&>HSystem": the selected line as a trading-system file (file dialog, comment box).
    void HSystemKlick();
    // path "AUTO": the proposed name; "": the file dialog; afterwards path holds the name used.
    void SchreibHSystem(std::string& pfad, const std::string& kommentar);
    // The proposal <code><4 characters of the quote file>.H<n> for n = 1..99.
    std::string HSystemVorschlag(int n) const;
    // "&FX": the ranges fixed on the selected line and saved as FIX.OPR.
    void FixKlick();
    // The OPTIMIERUNG block of the running macro, read through the interpreter.
    void MakroBlock();
    void BesteInListe(const std::string& datei, int32_t anzahl, bool neu);
    // Del on the list: the selected lines removed.
    void Entferne(const std::vector<int>& zeilen);
    // Right click at a column of the list: sorts by the marker letter at or left of it.
    void SortiereSpalte(int spalte);

    // The printout of the list up to line bis - 1: headings, the ranges with a text, the lines.
    std::vector<std::string> DruckZeilen(int32_t bis) const;
    // "&Drucken" and DRUCKEN: asks up to which line when the list has more than 20.
    void Drucken();

    // The main window's menus off (0) or on.
    void programmbedienung(int16_t ein);
    int16_t checkfelder() const;

private:
    ErgebnisSatz rechne(const std::array<float, 13>& werte, int32_t minTage, int16_t flags, int16_t behalteMarkierte);
    // The workers of a run of the tester's own backtest, from the system prepared once; the
    // preparation's notices, which every serial backtest would show, in vorbereitung. None when
    // the run must stay on this thread.
    std::unique_ptr<ParalleleBacktests> werkstatt(Meldungsfang::Liste& vorbereitung);
    void ListeVoll();
    void EndeDesLaufs(const std::array<float, 11>& von, const std::array<float, 11>& bis,
                      const std::array<float, 11>& schritt, float startzeit);
    void Ereignisse();
    void zeichne();
    std::string handelsFeldName() const;

    TesterModel& m_;
    Nachbarn& n_;
};

}  // namespace trev
