// One step of the work scheduler with 30 chart windows and 50 line-system windows open and one
// quote marked before each step, against a plain reference: the same due marks kept in an array
// of 80 flags scanned in turn, calling the same kind of work.
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "services/prio_steuerung.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

int64_t bpsArbeit = 0;

void bpsAufbauen()
{
    tix::ResetPrioSteuerung();
    tix::WPAnzahl[0] = tix::WPAnzahl[1] = 80;
    for (int16_t n = 1; n <= 30; ++n) tix::ChartWP[std::size_t(n)] = n;
    namespace h = tix::prio_hooks;
    h::LinienSystemOffen = [](int16_t) { return true; };
    h::VudiCombo2 = [](int16_t n) { return std::to_string(30 + n) + " SYSTEM"; };
    h::VoruzezeroWork = [](int16_t n) { bpsArbeit += n; };
    h::DododeruOffen = [](int16_t) { return false; };
    tix::intake_hooks::chart_auffrischen = [](int16_t s, int16_t f) { bpsArbeit += s + f; };
    tix::intake_hooks::liste_auffrischen = [](int16_t s, int16_t) { bpsArbeit += s; };
    tix::prio_muster();
    tix::prio_aufgaben();
}

void BM_PrioArbeit(benchmark::State& state)
{
    bpsAufbauen();
    int16_t s = 1;
    for (auto _ : state) {
        tix::prio_merken(s, 1);
        tix::prio_arbeit();
        s = int16_t(s % 80 + 1);
    }
    benchmark::DoNotOptimize(bpsArbeit);
    state.counters["Aufgaben"] = tix::PrioAnzahl;
    state.SetItemsProcessed(state.iterations());
    tix::ResetPrioSteuerung();
    tix::ResetIntakeGlobals();
    tix::ChartWP.fill(0);
}
BENCHMARK(BM_PrioArbeit);

void BM_PrioArbeitReferenz(benchmark::State& state)
{
    // Tasks 0..29 charts of securities 1..30, 30..79 line systems of securities 31..80.
    std::array<bool, 80> faellig{};
    std::array<bool, 81> liste{};
    int letzte = -1;
    int16_t s = 1;
    for (auto _ : state) {
        faellig[std::size_t(s - 1)] = true;
        liste[std::size_t(s)] = true;
        for (int k = 1; k <= 81; ++k) {
            const int i = (letzte + k) % 81;
            if (i == 80) {
                bool eine = false;
                for (int w = 1; w <= 80; ++w)
                    if (liste[std::size_t(w)]) {
                        liste[std::size_t(w)] = false;
                        bpsArbeit += w;
                        eine = true;
                    }
                if (!eine) continue;
            } else {
                if (!faellig[std::size_t(i)]) continue;
                faellig[std::size_t(i)] = false;
                bpsArbeit += i < 30 ? (i + 1) * 2 : i - 29;
            }
            letzte = i;
            break;
        }
        s = int16_t(s % 80 + 1);
    }
    benchmark::DoNotOptimize(bpsArbeit);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrioArbeitReferenz);

}  // namespace
