// How a backtest counts: the exit-reason texts, the statistics of one pass, the commission of a
// round trip, the lines of the trade list, the pass tail and the summary, and the drawdown
// figures over the total equity. The bar loop (backtest_engine) calls these.
#pragma once
#include "apps/tester/backtest/backtest_state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trev {

// Mode 1: the short codes ("PT/MM"); other modes the long names ("Profit Take/Money Management").
std::string StopText(int16_t gruende, int16_t modus);

// Where the trade list of a run goes: the list window, or a plain list for tests and callers
// without a window.
class Listenziel {
public:
    virtual ~Listenziel() = default;
    // Caption "Liste wird erzeugt...", the list cleared and hidden.
    virtual void beginnen() {}
    virtual void zeile(const std::string& text) = 0;
    // The merge button enabled, caption "Liste", the list shown.
    virtual void fertig() {}
    // What the optimiser does with the list after a run: a row replaced or read, the buttons
    // that print, save, open and merge switched off and on again.
    virtual void setzeZeile(int /*zeile*/, const std::string& /*text*/) {}
    virtual std::string zeileText(int /*zeile*/) const { return {}; }
    virtual void bedienbar(bool /*an*/) {}
};
class Zeilenliste : public Listenziel {
public:
    void beginnen() override { zeilen.clear(); }
    void zeile(const std::string& text) override { zeilen.push_back(text); }
    void setzeZeile(int i, const std::string& text) override
    {
        if (i >= 0 && i < static_cast<int>(zeilen.size())) zeilen[static_cast<size_t>(i)] = text;
    }
    std::string zeileText(int i) const override
    {
        return i >= 0 && i < static_cast<int>(zeilen.size()) ? zeilen[static_cast<size_t>(i)] : std::string();
    }
    std::vector<std::string> zeilen;
};

inline constexpr int32_t kListenGrenze = 20000;

// The statistics of one pass.
struct Passstatistik {
    double Kommission = 0, Ergebnis = 0;
    int32_t Trades = 0, Gewinner = 0, Verlierer = 0;
    double Gewinnsumme = 0, Verlustsumme = 0, GroessterGewinn = 0, GroessterVerlust = 0;
    int16_t LaufGewinn = 0, LaengsterGewinnlauf = 0, LaufVerlust = 0, LaengsterVerlustlauf = 0;

    // r = Runde4(direction x (exit - entry)) into the sums and runs.
    void exit(double r);
};

// The commission of one round trip: |units| x Kommission, or x exit price / 100 in percent.
double Rundenkommission(double einheiten, double ausstieg, float kommission, int16_t prozent);

// Trade-list lines: entry and exit as the list window shows them.
std::string Einstiegszeile(int seite, int32_t bar, const std::string& zeit, double kurs);
std::string Ausstiegszeile(int seite, int32_t bar, const std::string& zeit, double kurs, double einstieg,
                           int16_t gruende);
// The tail of a pass: into the list (when given) and into the result record.
void Passabschluss(const Passstatistik& p, int seite, double schluss, const std::string& zustand, int16_t gruende,
                   bool listeVoll, Listenziel* liste, ErgebnisSatz& e);
// The summary after both passes.
void Gesamtzeilen(const ErgebnisSatz& e, Listenziel& liste);
// A run of at least this many bars (1 MB a column, twice a core's second-level cache) writes the
// columns nothing in it reads again past the caches, so they do not push out those it reads.
constexpr int32_t kStromAb = 1 << 18;
// n floats set to +0: a column no text computes mostly holds 0 from the run before already, and
// reading it costs less than writing it again; only blocks that hold other bits are written.
void SpalteNullen(float* r, int32_t n);
// KapitalGesamt = KapitalLong + KapitalShort over bars 1..n and the drawdown figures; with
// nullen, also SpalteNullen(nullen + 1, n), read in the same pass, where its loads wait beside
// the drawdown's steps. A model that only gives results (NurErgebnisse) gets the total over
// KapitalLong instead, without a column of its own.
void Drawdowns(Backtestdaten& bt, int32_t n, ErgebnisSatz& e, float* nullen = nullptr);

}  // namespace trev
