// The second half of the chart painter: the line painter's plain line (one segment per bar)
// against the indicator library's single polyline at 30000 points; the date axis over 60 days
// of one-minute bars (time and bar searches per call); pivot points at 30000 bars with
// look-backs 10, 100 and all against a monotonic-stack reference; the .lod export of 30000
// bars.
#include "core/testing/build_path.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/rendering/data_exports.h"
#include "charts/rendering/date_axis.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "formulas/formula_host.h"
#include "libs/indicators/drawing.h"
#include "platform/surface/image_surface.h"

#include "bench/bench_app.h"
#include "bench/bench_folder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// LinienBank and PivotBank supply ready series for the line and pivot benchmarks; the date axis
// and the export build their own scenes. All of them go through chart 1 in the tix globals, which
// each set-up resets before filling it. Two benchmarks report more than time: the date axis counts
// its bar searches per call, and the pivot run counts the bars on which it disagrees with the
// stack reference. Series are indexed from 1, and the bar count must stay within the 16-bit
// argument that the polyline routine takes.
constexpr int32_t kBars = 30000;

// The target holds a pointer to the picture in the same object, so an instance must be neither
// copied nor moved.
struct LinienBank {
    LinienBank() : bild(1200, 600)
    {
        bench_app::Sicherstellen();
        tix::MainInit();
        tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
        tix::ResetChartFenster();
        tix::ResetIndikatoren();
        tix::ResetPaintState();
        tix::WPTabelle.assign(3, tix::WPSatz{});
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.WP = 1;
        c.AnzeigeVon = 1;
        c.AnzeigeBis = c.LetzterBalken = kBars;
        reihen.Dimensioniere(8, kBars + 2);
        for (int32_t i = 1; i <= kBars; ++i) reihen[1][i] = 100 + 10 * std::sin(i / 50.0f) + 0.001f * i;
        tix::Indikatoren[1][1].Darstellung = 1;
        // The picture's scale, the chart's lower edge of 85 below and the edges passed to the
        // library routine describe one mapping; change them together.
        bild.Scale(0, 115, kBars + 1, 85);
        ziel.bild = &bild;
        tix::SkalaUnten[1] = 85;
    }
    platform::surface::ImageSurface bild;
    formulas::ReihenSpeicher reihen;
    tix::ChartZiel ziel;
};

void BM_LinieJeSegment(benchmark::State& st)
{
    LinienBank b;
    // Set outright, because the switch is global and a nonzero value would select the fast path
    // instead of one segment per bar.
    tix::TurboCharts = 0;
    for (auto _ : st) {
        tix::preis_zeichnen(0, 1, 1, b.ziel, b.reihen.Sicht(), b.reihen.Sicht(), b.reihen.Sicht(), 1, 0, 0xFF, 1, 0, 0, 0, 1);
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    st.SetItemsProcessed(st.iterations() * kBars);
}
BENCHMARK(BM_LinieJeSegment)->Unit(benchmark::kMillisecond);

void BM_LinieEinPolygonzug(benchmark::State& st)
{
    LinienBank b;
    using Routine = void(platform::surface::Surface*, float, float, float, float, float, float, int32_t, int16_t, const float*,
                         int16_t, int16_t, int16_t, tpoint*);
    // The routine is found by its name at run time, so the compiler cannot check the signature
    // given here against it. The two must be kept in step by hand.
    auto* linie = tix::IndikatorRoutine<Routine>("tlinechart2");
    // Allocated once, outside the timing; the routine gets it as its point buffer, with six
    // elements more than there are bars.
    std::vector<tpoint> punkte(kBars + 6);
    for (auto _ : st) {
        // The cast holds because 30000 is below 32767; a larger bar count would no longer fit.
        linie(&b.bild, 0, kBars + 1, 115, 85, 1200, 600, 0xFF, 1, b.reihen[1], 1, static_cast<int16_t>(kBars), 0, punkte.data());
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    st.SetItemsProcessed(st.iterations() * kBars);
}
BENCHMARK(BM_LinieEinPolygonzug)->Unit(benchmark::kMillisecond);

// 60 trading days of one-minute bars on a picture wide enough for the hour walk (and on a
// narrower one, where the axis takes the day labels).
void BM_Datumsachse60Tage(benchmark::State& st)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner o;
    tix::MainInit();
    const int16_t wp = bench_folder::BarRing(o);
    tix::ResetChartFenster();
    tix::ChartSatz& c = tix::ChartFenster[1];
    c.WP = wp;
    c.Intervall = 1;
    c.ErsterSlot = 1;
    c.AnzeigeVon = 1;
    // 480 one-minute bars make a day of eight hours, so 60 days are 28800 bars. At 3000 pixels a
    // day is 50 pixels wide, at 1200 only 20.
    c.AnzeigeBis = 60 * 480;
    platform::surface::ImageSurface bild(static_cast<int>(st.range(0)), 500);
    tix::ChartZiel ziel;
    ziel.bild = &bild;
    formulas::ReihenSpeicher leer;
    leer.Dimensioniere(6, 2);
    // The search counter runs on through the whole process, so only its growth since this point is
    // reported.
    const int32_t vorher = tix::SucheBarZaehler[0];
    for (auto _ : st) {
        // Without this each pass would start with the marks counted by the one before.
        tix::AchsenMarkenZahl[1] = 0;
        tix::Datumsachse(1, ziel, 100, 1, static_cast<float>(c.AnzeigeBis), false, leer.Sicht());
    }
    st.counters["SucheBar/Aufruf"] = static_cast<double>(tix::SucheBarZaehler[0] - vorher) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_Datumsachse60Tage)->Arg(3000)->Arg(1200)->Unit(benchmark::kMillisecond);

// The strengths by previous-greater and next-greater-or-equal indexes from one stack pass
// each, for highs that are all set.
std::vector<int32_t> stapel_hochs(const float* h, int32_t von, int32_t bis, int32_t N)
{
    // The start values cover bars without a greater neighbour: one before the first bar on the
    // left, one past the last on the right. The distances below then reach just to the edge of the
    // range.
    std::vector<int32_t> vorGroesser(static_cast<std::size_t>(bis) + 2, von - 1), nachGroesserGleich(static_cast<std::size_t>(bis) + 2, bis + 1);
    std::vector<int32_t> stapel;
    // Lower and equal highs are dropped, so what remains on top is the nearest strictly greater
    // one to the left. Each index is pushed once and popped at most once, which keeps the pass
    // linear.
    for (int32_t i = von; i <= bis; ++i) {
        while (!stapel.empty() && h[stapel.back()] <= h[i]) stapel.pop_back();
        if (!stapel.empty()) vorGroesser[static_cast<std::size_t>(i)] = stapel.back();
        stapel.push_back(i);
    }
    stapel.clear();
    // From the right only strictly lower highs are dropped, so an equal high stays and stops the
    // count. Of two equal highs the later one can thus look back past the earlier, but the earlier
    // cannot look forward past the later.
    for (int32_t i = bis; i >= von; --i) {
        while (!stapel.empty() && h[stapel.back()] < h[i]) stapel.pop_back();
        if (!stapel.empty()) nachGroesserGleich[static_cast<std::size_t>(i)] = stapel.back();
        stapel.push_back(i);
    }
    std::vector<int32_t> s(static_cast<std::size_t>(bis) + 2, 0);
    // The first bar has nothing to its left and keeps strength 0. For highs 1, 2, 5, 3, 5 and N =
    // 10, bar 3 has kb = min(10, 2, 2) = 2 and kf = min(2, 2, 1) = 1, so its strength is 1.
    for (int32_t i = von + 1; i <= bis; ++i) {
        const int32_t kb = std::min({N, i - von, i - vorGroesser[static_cast<std::size_t>(i)] - 1});
        const int32_t kf = std::min({kb, bis - i, nachGroesserGleich[static_cast<std::size_t>(i)] - i - 1});
        s[static_cast<std::size_t>(i)] = kb > 0 ? kf : 0;
    }
    return s;
}

// The seed is fixed, so every instance holds the same prices and the pivot code and its reference
// work on equal input. Each benchmark run builds a new one, which also brings back the lows that
// the check in the pivot benchmark sets to zero.
struct PivotBank {
    PivotBank()
    {
        tix::ResetChartFenster();
        tix::ResetIndikatoren();
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.AnzeigeVon = 1;
        c.AnzeigeBis = kBars;
        preis.Dimensioniere(6, kBars + 2);
        zusatz.Dimensioniere(6, kBars + 2);
        ergebnis.Dimensioniere(8, kBars + 2);
        hilfs.Dimensioniere(8, kBars + 2);
        uint32_t z = 12345;
        float k = 100;
        for (int32_t i = 1; i <= kBars; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same
            // everywhere. The next line uses the bits from 16 up, since the low bits of such a
            // generator repeat after short periods.
            z = z * 1103515245u + 12345u;
            // The remainder 0 to 999 becomes a step between -0.999 and 0.999.
            k += (static_cast<float>((z >> 16) % 1000) - 499.5f) * 0.002f;
            preis[1][i] = k;
            preis[2][i] = k + 0.5f;
            preis[3][i] = k - 0.5f;
        }
    }
    formulas::ReihenSpeicher preis, zusatz, ergebnis, hilfs;
};

void BM_PivotPunkte(benchmark::State& st)
{
    PivotBank b;
    tix::IndikatorSatz& s = tix::Indikatoren[1][13];
    s.IndTyp = 47;
    s.Param2 = 1;
    s.Param3 = static_cast<float>(st.range(0));
    for (auto _ : st)
        tix::bidask_pivot_reihen(1, 13, tix::Indikatoren, b.ergebnis.Sicht(), b.hilfs.Sicht(), 1, b.preis.Sicht(), b.zusatz.Sicht());
    // The same high strengths from the stack reference, checked on a run without lows: above
    // 16384 bars a single cannot hold a high strength and a low mark side by side exactly.
    for (int32_t i = 1; i <= kBars; ++i) b.preis[3][i] = 0;
    // Runs once more after the timing, so that the strengths compared below come from the series
    // without lows.
    tix::bidask_pivot_reihen(1, 13, tix::Indikatoren, b.ergebnis.Sicht(), b.hilfs.Sicht(), 1, b.preis.Sicht(), b.zusatz.Sicht());
    const auto ref = stapel_hochs(b.preis[2], 1, kBars, std::min<int32_t>(kBars, static_cast<int32_t>(st.range(0))));
    int32_t abweichend = 0;
    // Starts at 2 because the first bar has no left neighbour and the reference leaves it at 0.
    for (int32_t i = 2; i <= kBars; ++i) {
        const int32_t r = ref[static_cast<std::size_t>(i)] < 1 ? 0 : ref[static_cast<std::size_t>(i)];
        // The whole part is the high strength. A single has 24 significant bits, and whole numbers
        // from 16384 to 32767 take 15 of them, which leaves 9 for the fraction.
        if (static_cast<int32_t>(std::floor(b.hilfs[1][i])) != r) ++abweichend;
    }
    // Zero means that the strengths agree on every bar compared.
    st.counters["abweichend"] = abweichend;
    st.SetItemsProcessed(st.iterations() * kBars);
}
BENCHMARK(BM_PivotPunkte)->Arg(10)->Arg(100)->Arg(kBars)->Unit(benchmark::kMillisecond);

void BM_PivotStapelReferenz(benchmark::State& st)
{
    PivotBank b;
    // The argument is 64 bits wide, so the minimum is taken in that type before narrowing. The
    // result and index vectors are allocated in each call and count towards the time.
    for (auto _ : st) benchmark::DoNotOptimize(stapel_hochs(b.preis[2], 1, kBars, static_cast<int32_t>(std::min<int64_t>(kBars, st.range(0)))));
    st.SetItemsProcessed(st.iterations() * kBars);
}
BENCHMARK(BM_PivotStapelReferenz)->Arg(10)->Arg(100)->Arg(kBars)->Unit(benchmark::kMillisecond);

void BM_LodExport(benchmark::State& st)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner o;
    tix::MainInit();
    tix::ResetChartFenster();
    tix::WPTabelle.assign(3, tix::WPSatz{});
    tix::WPTabelle[1].Ticker = "BENCH";
    tix::ChartSatz& c = tix::ChartFenster[1];
    c.WP = 1;
    c.AnzeigeVon = 1;
    c.AnzeigeBis = kBars;
    tix::ChartReihenSatz r;
    r.PreisReihe.dimensioniere(kBars + 1);
    r.ZusatzReihe.dimensioniere(kBars + 1);
    for (int z = 1; z <= 8; ++z) {
        // 1.5 and 2.25 are exact in binary, so every bar carries the same short values in these
        // rows.
        r.Arbeitsreihe1[static_cast<std::size_t>(z)].assign(kBars + 2, 1.5f);
        r.Arbeitsreihe2[static_cast<std::size_t>(z)].assign(kBars + 2, 2.25f);
    }
    for (int32_t i = 1; i <= kBars; ++i) r.PreisReihe.Reihe[1][static_cast<std::size_t>(i)] = 100 + i * 0.01f;
    tix::ChartFelder f(r);
    // The export takes its file name from this global, so it is set before the loop and emptied
    // afterwards to keep it from later benchmarks.
    tix::DatenExportDatei = "bench.lod";
    for (auto _ : st) tix::cd(1, f, tix::Indikatoren, 2);
    tix::DatenExportDatei.clear();
    st.SetItemsProcessed(st.iterations() * kBars);
}
BENCHMARK(BM_LodExport)->Unit(benchmark::kMillisecond);

}  // namespace
