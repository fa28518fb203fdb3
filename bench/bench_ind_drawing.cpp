// The chart drawing routines per bar on a screen surface (a 1000 x 400 dot picture) at 1000,
// 10000 and 32767 bars, beside the same figure drawn with a plain QPainter on a QImage.
// Input: prices with about 5 % gaps (0), all inside the box.
#include "libs/indicators/drawing.h"
#include "platform/surface/image_surface.h"

#include "bench/bench_app.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The bar count is passed on as int16_t, and the price row has this many bars, so no Arg may be
// larger.
constexpr int kBenchDrMaxBars = 32767;
constexpr int kBenchDrW = 1000, kBenchDrH = 400;

const std::vector<float>& benchDrPrices()
{
    static const std::vector<float> rows = [] {
        std::vector<float> r(kBenchDrMaxBars + 2, 0.0f);
        std::mt19937 gen(29);
        std::uniform_real_distribution<float> step(-0.5f, 0.5f);
        std::bernoulli_distribution gap(0.05);
        float p = 100.0f;
        for (int i = 1; i <= kBenchDrMaxBars; ++i) {
            // The clamp keeps every price between 60 and 140, well inside the 50 to 150 box used
            // by all four benchmarks. The only bars outside the box are therefore the gaps.
            p = std::fmin(140.0f, std::fmax(60.0f, p + step(gen)));
            r[i] = gap(gen) ? 0.0f : p;
        }
        r[0] = 80.0f;  // the bar chart's base value
        return r;
    }();
    return rows;
}

void benchDrPerBar(benchmark::State& state, int bars)
{
    // Seconds per iteration divided by bars, shown in nanoseconds: 10000 bars drawn in 1 ms read
    // as 100.
    state.counters["ns_per_bar"] = benchmark::Counter(
        bars * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_tlinechart2(benchmark::State& state)
{
    bench_app::Sicherstellen();
    const int n = static_cast<int>(state.range(0));
    const float* q = benchDrPrices().data();
    platform::surface::ImageSurface s(kBenchDrW, kBenchDrH);
    // The point buffer is allocated once outside the loop, so the timing does not include it.
    std::vector<tpoint> a(n + 2);
    for (auto _ : state) {
        tlinechart2(&s, 0, float(n), 150, 50, kBenchDrW, kBenchDrH, 0xFF, 1, q, 1, int16_t(n), 0,
                    a.data());
        benchmark::DoNotOptimize(a.data());
    }
    benchDrPerBar(state, n);
}

void BM_plain_polyline(benchmark::State& state)
{
    bench_app::Sicherstellen();
    const int n = static_cast<int>(state.range(0));
    const float* q = benchDrPrices().data();
    QImage img(kBenchDrW, kBenchDrH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Width 0 is Qt's cosmetic pen, one dot wide whatever the transformation.
    p.setPen(QPen(Qt::red, 0));
    // Dots per bar and dots per price unit. At 10000 bars xs is 0.1, so about ten bars share one
    // column; ys is 400 / 100 = 4, which puts price 100 at y = 400 - 4 * 50 = 200.
    const double xs = double(kBenchDrW) / n, ys = kBenchDrH / 100.0;
    QPolygon poly;
    for (auto _ : state) {
        // The polygon is rebuilt in every iteration, so converting prices to dots is part of the
        // measured time, not just the painting. The picture is not cleared in between; each pass
        // paints over the last one.
        poly.clear();
        for (int i = 1; i <= n; ++i)
            if (q[i] > 50 && q[i] < 150) poly << QPoint(int(xs * i), int(kBenchDrH - ys * (q[i] - 50)));
        p.drawPolyline(poly);
    }
    benchDrPerBar(state, n);
}

void BM_tbarchart2(benchmark::State& state)
{
    bench_app::Sicherstellen();
    const int n = static_cast<int>(state.range(0));
    const float* q = benchDrPrices().data();
    platform::surface::ImageSurface s(kBenchDrW, kBenchDrH);
    for (auto _ : state) tbarchart2(&s, 0, float(n), 150, 50, kBenchDrW, kBenchDrH, 0xFF, 1, q, 1, int16_t(n));
    benchDrPerBar(state, n);
}

void BM_plain_bars(benchmark::State& state)
{
    bench_app::Sicherstellen();
    const int n = static_cast<int>(state.range(0));
    const float* q = benchDrPrices().data();
    QImage img(kBenchDrW, kBenchDrH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 0));
    const double xs = double(kBenchDrW) / n, ys = kBenchDrH / 100.0;
    // Slot 0 holds 80, so the foot of the bars lies at y = 400 - 4 * 30 = 280. Prices above 80
    // grow upwards from there, lower ones downwards.
    const int base = int(kBenchDrH - ys * (q[0] - 50));
    for (auto _ : state) {
        for (int i = 1; i <= n; ++i) {
            if (!(q[i] > 50 && q[i] < 150)) continue;
            const int x = int(xs * i);
            // One drawLine call per bar, even where many bars fall on the same column, so the
            // number of calls grows with n and not with the width of the picture.
            p.drawLine(x, base, x, int(kBenchDrH - ys * (q[i] - 50)));
        }
    }
    benchDrPerBar(state, n);
}

BENCHMARK(BM_tlinechart2)->Arg(1000)->Arg(10000)->Arg(kBenchDrMaxBars);
BENCHMARK(BM_plain_polyline)->Arg(1000)->Arg(10000)->Arg(kBenchDrMaxBars);
BENCHMARK(BM_tbarchart2)->Arg(1000)->Arg(10000)->Arg(kBenchDrMaxBars);
BENCHMARK(BM_plain_bars)->Arg(1000)->Arg(10000)->Arg(kBenchDrMaxBars);

}  // namespace
