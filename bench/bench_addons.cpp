// The chart add-ons on their hot paths, each beside a plain reference where one exists:
// - palettenfarbe against reading the same colour from a plain array;
// - 1000 small linear gradient fills onto a recording surface;
// - a forecast slot of 2880 points entered into a chart of 20 days of one-minute bars;
// - the chart's volume profile rebuilt from 100,000 ticks held in memory;
// - PivotMulti in store mode for 300 securities of 20 days each (day values from memory).
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "addons/forecast/forecast_series.h"
#include "charts/gradients/gradient_fill.h"
#include "charts/palettes/palette_table.h"
#include "addons/pivots/pivot_lines.h"
#include "addons/volume/volume_analysis.h"
#include "charts/chart_record.h"
#include "charts/rendering/chart_paint.h"
#include "data/securities/wp_satz.h"
#include "bench_folder.h"
#include "formulas/formula_host.h"
#include "platform/surface/recording_surface.h"

namespace {

// One iteration is 99 lookups, so the reported time covers them all. The sum is handed to
// DoNotOptimize so that the compiler cannot drop the loop.
void BM_Palettenfarbe(benchmark::State& state)
{
    int32_t summe = 0;
    for (auto _ : state)
        for (int16_t e = 1; e <= 99; ++e) summe += tix::palettenfarbe(3, e);
    benchmark::DoNotOptimize(summe);
}
BENCHMARK(BM_Palettenfarbe);

// Walks the same indices 1 to 99 as the palette benchmark, so the two times compare directly.
void BM_PalettenfarbeArray(benchmark::State& state)
{
    std::array<int32_t, 131> farben{};
    for (int i = 0; i < 131; ++i) farben[static_cast<size_t>(i)] = i * 7919;
    int32_t summe = 0;
    for (auto _ : state)
        for (int e = 1; e <= 99; ++e) summe += farben[static_cast<size_t>(e)];
    benchmark::DoNotOptimize(summe);
}
BENCHMARK(BM_PalettenfarbeArray);

void BM_Verlauf1000(benchmark::State& state)
{
    platform::surface::RecordingSurface s(800, 600);
    s.Scale(0, 100, 100, 0);
    const tix::Verlaufspunkte p{{{0, 0}, {0, 0}, {1, 1}}};
    for (auto _ : state) {
        // The surface lives across iterations; clearing it keeps each pass at 1000 fills instead
        // of letting the record grow.
        s.ClearRecord();
        for (int i = 0; i < 1000; ++i)
            tix::verlauf_flaeche(s, static_cast<float>(i % 90), 10, static_cast<float>(i % 90 + 5), 20, 0xFF, 0xFF0000, 0, p);
    }
}
BENCHMARK(BM_Verlauf1000);

void BM_PrognoseEintragen(benchmark::State& state)
{
    bench_folder::Ordner o;
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 20;
    const int16_t wp = o.neu("PF", g);
    tix::ChartFenster[4] = tix::ChartSatz{};
    tix::ChartFenster[4].WP = wp;
    tix::ChartFenster[4].Intervall = 1;
    tix::ChartFenster[4].ErsterSlot = 1;
    // Takes the ring's whole capacity for this security, so the chart spans all 20 days. It can be
    // read only after the security has been created.
    tix::ChartFenster[4].Anzahl = tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
    // Slots count from 1, hence one element more than the 2880 points.
    tix::PFSlots[1].assign(2881, tix::PFSatz{});
    // Times are fractions of a day in minute steps: point 720 gives 0.5, and point 1440 starts
    // again at 0. The points thus run through the day twice.
    for (int i = 1; i <= 2880; ++i) tix::PFSlots[1][static_cast<size_t>(i)] = {static_cast<float>((i % 1440) / 1440.0), 1, "m", ""};
    tix::PFAnzahl[1] = 2880;
    formulas::ReihenSpeicher r(1, tix::ChartFenster[4].Anzahl + 2);
    for (auto _ : state) tix::pf_eintragen(4, 1, r, 1);
    // The slots and chart records are global and would otherwise reach the benchmarks that run
    // later in this process.
    tix::ResetPrognoseSlots();
    tix::ChartFenster[4] = tix::ChartSatz{};
}
BENCHMARK(BM_PrognoseEintragen)->Unit(benchmark::kMillisecond);

void BM_ProfilNeuaufbau(benchmark::State& state)
{
    tix::WPTabelle.assign(3, tix::WPSatz{});
    tix::WPTabelle[1].TickKapazitaet = 100000;
    // Pointer and capacity are equal, so the whole ring counts as filled.
    tix::WPTabelle[1].TickZeiger = 100000;
    std::vector<tix::VaTickSatz> ring(100001);
    // Prices cycle through 800 levels one cent apart, from 100.00 to 107.99.
    for (int i = 1; i <= 100000; ++i) ring[static_cast<size_t>(i)] = {100.0f + static_cast<float>(i % 800) * 0.01f, 1};
    tix::va_quellen::Lesen = [&](int16_t, int32_t S, int32_t n, int32_t C, std::vector<tix::VaTickSatz>& t, int32_t ab) {
        // Positions count from 1 and wrap at C. Reading 3 ticks from S = 99999 with C = 100000
        // takes 99999, 100000 and 1.
        for (int32_t i = 0; i < n; ++i) t[static_cast<size_t>(ab + i)] = ring[static_cast<size_t>(((S - 1 + i) % C) + 1)];
    };
    tix::ChartFenster[2] = tix::ChartSatz{};
    tix::ChartFenster[2].WP = 1;
    tix::ChartFenster[2].Volumenanalyse = {0.01f, 100000, 0, 0, 3, 0, 0, 0, 0};
    tix::ChartZiel ohneBild;
    for (auto _ : state) {
        // Frees the slot first, so that each pass builds the profile anew instead of starting from
        // the previous one.
        tix::va_slot_frei(2);
        tix::va_berechnen(2, ohneBild, 0, 1, 0);
    }
    // The reader refers to the local ring, so it has to be replaced before this function returns.
    tix::va_quellen::Standard();
    tix::ResetVolumenanalyse();
    tix::ChartFenster[2] = tix::ChartSatz{};
    tix::WPTabelle.clear();
}
BENCHMARK(BM_ProfilNeuaufbau)->Unit(benchmark::kMillisecond);

void BM_PivotMulti300x20(benchmark::State& state)
{
    bench_folder::Ordner o;
    tix::WPTabelle.assign(301, tix::WPSatz{});
    tix::WPTicker.assign(301, "");
    tix::pivot_quellen::Balken = [](int16_t wp, int16_t, double von, double, tix::PivotTag& t) {
        // Spreads the values by day and security without touching a file. For von = 45356 the
        // remainder is 0, so security 100 gets b = 101 and the record 103, 99, 101, 1000.
        const float b = 100.0f + static_cast<float>(static_cast<int32_t>(von) % 17) + wp * 0.01f;
        t = {b + 2, b - 2, b, 1000};
        return true;
    };
    for (auto _ : state)
        for (int16_t wp = 1; wp <= 300; ++wp)
            tix::PivotMulti(wp, 0, 0, 5, 20, 1, 0, 0, 1, 45356, 3, 0, 0, {}, 0);
    // Puts the standard source back, since the replacement is global.
    tix::pivot_quellen::Standard();
}
BENCHMARK(BM_PivotMulti300x20)->Unit(benchmark::kMillisecond);

}  // namespace
