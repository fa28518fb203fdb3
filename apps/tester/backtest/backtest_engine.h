// `RechneSystem`: one backtest of the current system on the loaded quotes. It reads the system
// afresh, takes the chosen stop set into its working copy, evaluates the twelve formulas and
// four conditions through the formula engine, walks the range in a LONG and a SHORT pass with
// the stop and exit rules, books trades, commissions and equity, and fills a result record,
// optionally the trade list and the chart. It yields only through Verschnaufen.
#pragma once
#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/backtest/backtest_state.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace trev {

struct TesterModel;
struct Nachbarn;
struct KursModell;
class ChartFenster;
class FormelRechner;

// Raised by a run whose system holds a formula or condition the engine refused (too long, too
// few operands, no free work row) once its notices are shown: the run has no result, and any
// combination of the same system would be refused the same way.
class SystemAbgewiesen : public std::runtime_error {
public:
    SystemAbgewiesen() : std::runtime_error("Handelssystem abgewiesen") {}
};

// flags bit 1: draw the chart; bit 4: fill the list. behalteMarkierte 0: formulas holding "'#"
// are switched off. nurLaden 1: only AktSystem and Arbeitssystem are refreshed.
void RechneSystem(TesterModel& m, Nachbarn& n, int16_t flags, ChartFenster* chart, Listenziel* liste,
                  ErgebnisSatz& ergebnis, int16_t behalteMarkierte, int16_t nurLaden);

// RechneSystem in its steps, for runs that share one preparation (the optimiser's workers).
// The system read into AktSystem and its working copy Arbeitssystem with the stop set, the side
// switches and the work rows its formulas take (zeilen); false when there is nothing to compute
// (load only, no system, no quotes, no bars).
bool SystemVorbereiten(TesterModel& m, int16_t nurLaden, int16_t& zeilen);
// The one notice per program run that the indicator library is missing.
void PruefeBibliothek(const TesterModel& m, const Nachbarn& n);
// The run of the prepared Arbeitssystem over the given quotes into m's result state (m.kurse
// is not read): formulas, conditions, both passes, drawdowns, then the list and the chart.
void BacktestRechnen(TesterModel& m, const KursModell& kurse, FormelRechner& rechner, int16_t zeilen,
                     ChartFenster* chart, Listenziel* liste, ErgebnisSatz& ergebnis, int16_t behalteMarkierte);

// The optimiser's call per parameter set: O1..OC and the Min.Tage value of the current system
// set, one run into Ergebnisse(1), its record returned.
ErgebnisSatz RechneParametersatz(TesterModel& m, Nachbarn& n, const std::array<float, 13>& werte, int32_t minTage,
                                 int16_t flags = 0, ChartFenster* chart = nullptr, Listenziel* liste = nullptr,
                                 int16_t behalteMarkierte = 0);

}  // namespace trev
