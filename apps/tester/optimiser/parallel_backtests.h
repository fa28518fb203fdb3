// The optimiser's backtests side by side, one worker thread per core. Each worker owns a model of
// its own (working system, formula and condition series, trade list, equity), the formula
// engine's work rows and its notices; the workers share only the loaded quotes, which nothing
// changes while a run goes on. Combinations go in in their order and their results come back in
// the same order, each as the serial run would have computed it, notices included.
#pragma once
#include "apps/tester/backtest/backtest_state.h"
#include "apps/tester/frame/utilities.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace trev {

struct TesterModel;

// The cores this process may run on (at least 1).
int Rechenkerne();

class ParalleleBacktests {
public:
    struct Ergebnis {
        ErgebnisSatz satz;
        Meldungsfang::Liste meldungen;  // the run's notices and log lines, to be shown in order
        std::exception_ptr fehler;      // what the run raised, if anything
    };

    // m as SystemVorbereiten left it (its Arbeitssystem and the work rows `zeilen`); m.kurse must
    // stay unchanged until the object is gone.
    ParalleleBacktests(const TesterModel& m, int16_t zeilen, int werker);
    // Workers finish the backtest they are on; queued combinations are dropped.
    ~ParalleleBacktests();
    ParalleleBacktests(const ParalleleBacktests&) = delete;
    ParalleleBacktests& operator=(const ParalleleBacktests&) = delete;

    // Queues the next combination: O1..OC and the Min.Tage value of its run. The workers see
    // it after los(), which wakes them once for all queued since.
    void auftrag(const std::array<float, 13>& werte, int32_t minTage);
    void los();
    // No combination follows those queued (auftrag refuses one): a worker that finds none left
    // gives back its model and ends on its own thread at once, beside those still computing,
    // instead of waiting for the end of the run.
    void keineWeiteren();
    // The result of the oldest combination not taken yet; while it is not ready, warten runs
    // every few milliseconds (the window's events).
    Ergebnis naechstes(const std::function<void()>& warten);
    // Queued and not taken.
    size_t offen() const;
    int werker() const;
    // Once every result is taken: the workers give back their models and end on their own
    // threads, while the caller goes on; the destructor then only waits for them.
    void entlassen();

private:
    void beenden();
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

}  // namespace trev
