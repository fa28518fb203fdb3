// The wave stop run per value by variant beside a plain pass over the series, grid combinations
// per second, result-list insertion, and one backtest day's load and runs timed apart.
#include <benchmark/benchmark.h>

#include <cmath>

#include "systems/dododeru/dododeru.h"

namespace {

void fuelle(tix::Dododeru& w, int32_t n)
{
    w.Dimensioniere(n);
    w.DatenTicksProBar = 1;
    float k = 5000;
    uint32_t z = 12345;
    for (int32_t i = 1; i <= n; ++i) {
        z = z * 1103515245u + 12345u;
        k += (static_cast<float>((z >> 16) % 21) - 10.0f) * 0.5f;
        w.Kurse.Kurs[i] = w.Kurse.Hoch[i] = w.Kurse.Tief[i] = w.Glattkurs[i] = k;
        w.Zeiten[i] = 45356.0 + i / 86400.0;
    }
}

tix::LaufParameter parameter(int16_t typ, int32_t n)
{
    tix::LaufParameter p;
    p.typ = typ, p.a00 = 5, p.axx = 10, p.bx = 5, p.cx = 10, p.ay = 20, p.by = 30, p.cy = 40, p.z1 = 10, p.z2 = 10;
    p.mt = 100, p.kaufkurs = 5000, p.status = 1, p.gf_z = n, p.mav = 1, p.PAufschlag = 5;
    return p;
}

// Args: variant, values, 2xZ, percent.
void BM_DododeruLauf(benchmark::State& state)
{
    tix::Dododeru w;
    const int32_t n = static_cast<int32_t>(state.range(1));
    fuelle(w, n);
    for (auto _ : state) {
        tix::LaufParameter p = parameter(static_cast<int16_t>(state.range(0)), n);
        p.l2 = static_cast<int16_t>(state.range(2)), p.l2mt = 300;
        p.pz = static_cast<int16_t>(state.range(3));
        if (p.pz != 0) p.axx = 20, p.a00 = 10, p.bx = 10, p.cx = 20, p.ay = 40, p.by = 60, p.cy = 80;
        w.rechnen(p);
        benchmark::DoNotOptimize(p.summe);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DododeruLauf)
    ->Args({0, 10000, 0, 0})->Args({3, 10000, 0, 0})->Args({6, 10000, 0, 0})->Args({6, 10000, 1, 0})->Args({6, 10000, 0, 1})
    ->Args({0, 100000, 0, 0})->Args({3, 100000, 0, 0})->Args({6, 100000, 0, 0})->Args({6, 100000, 1, 0})->Args({6, 100000, 0, 1});

// The floor: one pass reading the series and writing one result series.
void BM_DododeruLeerlauf(benchmark::State& state)
{
    tix::Dododeru w;
    const int32_t n = static_cast<int32_t>(state.range(0));
    fuelle(w, n);
    for (auto _ : state) {
        float h = 0;
        for (int32_t i = 1; i <= n; ++i) {
            h = std::max(h, w.Glattkurs[i]);
            w.Stopkurs[i] = h - 10;
        }
        benchmark::DoNotOptimize(w.Stopkurs.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DododeruLeerlauf)->Arg(10000)->Arg(100000);

// Grid combinations per second: "Komplex" on 2000 values, 5 x 4 x 5 combinations per pass.
void BM_DododeruRaster(benchmark::State& state)
{
    tix::Dododeru w;
    fuelle(w, 2000);
    w.Typ = 3;
    auto& s = w.Steuerung;
    s.tvon[0] = "1", s.tbis[0] = "5", s.tvon[1] = "5", s.tbis[1] = "20", s.tstep[1] = "5";
    s.tvon[2] = "1", s.tbis[2] = "5";
    w.Steuerung.Text2 = "-1000000";
    w.holparameter();
    w.laufzahlerrechnen(0);
    tix::Dododeru::Aufruf a = w.FensterAufruf(tix::Dododeru::Berechnung, "", 0);
    a.kaufkurs = 5000, a.mav = 1;
    for (auto _ : state) w.berechnung(a);
    state.SetItemsProcessed(state.iterations() * w.Laufzahl);
}
BENCHMARK(BM_DododeruRaster)->Unit(benchmark::kMillisecond);

// The result list at 10^5 hits (sorted insert with its key text).
void BM_DododeruListe(benchmark::State& state)
{
    std::array<float, 17> v{};
    for (auto _ : state) {
        std::multiset<tix::ErgebnisZeile> liste;
        uint32_t z = 1;
        for (int i = 0; i < 100000; ++i) {
            z = z * 1103515245u + 12345u;
            const float s = static_cast<float>(z % 200000) / 10.0f - 10000.0f;
            v[0] = static_cast<float>(i);
            liste.insert({s, tix::Dododeru::ErgebnisText(s, v, 12, s)});
        }
        benchmark::DoNotOptimize(liste.size());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_DododeruListe)->Unit(benchmark::kMillisecond);

// One backtest day of 50,000 ticks with 20 parameter sets (the run part of the day loop;
// 250 such days make a backtest).
void BM_DododeruBacktestTag(benchmark::State& state)
{
    tix::Dododeru w;
    fuelle(w, 50000);
    w.Typ = 6;
    std::vector<std::string> saetze;
    for (int k = 0; k < 20; ++k) {
        std::array<float, 17> p{};
        p[0] = 5, p[1] = 8.0f + static_cast<float>(k), p[2] = 5, p[3] = 10, p[4] = 20, p[5] = 30, p[6] = 40;
        p[7] = 10, p[8] = 10, p[9] = 100;
        saetze.push_back(tix::Dododeru::ErgebnisText(0, p, 0, 0));
    }
    for (auto _ : state) {
        for (const auto& z : saetze) {
            tix::Dododeru::Aufruf a = w.FensterAufruf(tix::Dododeru::EinLauf, z, -1);
            a.kaufkurs = 5000, a.mav = 1;
            w.berechnung(a);
        }
        benchmark::DoNotOptimize(w.LaufSumme);
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_DododeruBacktestTag)->Unit(benchmark::kMillisecond);

}  // namespace
