// The combination history builder over rings of 100 320 one-minute slots (two legs, three
// intervals), against a plain pass that reads both legs' interval-1 files whole, combines the
// bars slot by slot and writes the result once: the price of the builder's time-grid look-ups.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "datawindows/combinations/kombi_historie.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"

namespace {

// The constructor does all the set-up, so none of it is timed. Both legs hold the same interval-1
// bytes, so their slots line up and the plain pass gives back its input: 2 * 50 - 50 = 50.
struct KombiRinge {
    bench_folder::Ordner o;
    int16_t a = 0, b = 0, k = 0;
    KombiRinge()
    {
        a = bench_folder::BarRing(o);
        const std::string bytes = *core::fs::ReadBytes(tix::KursDateiName(a, 1));
        vxtest::Geometrie g;
        // LEG2 needs the shape of the first leg, whose bytes replace its file next: 100 320 slots
        // over 209 days is 480 one-minute slots a day.
        g.minuten[1] = 1;
        g.tage[1] = 209;
        b = o.neu("LEG2", g);
        core::fs::ReplaceFile(tix::KursDateiName(b, 1), bytes);
        k = o.neu("KOMBI1", g);
        // Sized after the third security exists, because k indexes this table on the next lines.
        tix::DimensioniereSpreads(tix::WPAnzahl[1]);
        // The plain pass has the factors 2 and 1 written into its formula; change both places
        // together.
        tix::SpreadTabelle[k].Faktor1 = 2;
        tix::SpreadTabelle[k].Faktor2 = 1;
        tix::AbrufInit = 0;
    }
};

void BM_machspreadkurs(benchmark::State& state)
{
    KombiRinge r;
    for (auto _ : state) benchmark::DoNotOptimize(tix::machspreadkurs(r.a, r.b, 0, r.k));
    // Counts the interval-1 slots alone, as the plain pass does, so that the two item rates can be
    // compared.
    state.SetItemsProcessed(state.iterations() * tix::IntervallTabelle[1][r.k].Kapazitaet);
}
BENCHMARK(BM_machspreadkurs)->Unit(benchmark::kMillisecond);

void BM_machspreadkurs_plainPass(benchmark::State& state)
{
    KombiRinge r;
    const int32_t cap = tix::IntervallTabelle[1][r.k].Kapazitaet;
    for (auto _ : state) {
        const std::string x = *core::fs::ReadBytes(tix::KursDateiName(r.a, 1));
        const std::string y = *core::fs::ReadBytes(tix::KursDateiName(r.b, 1));
        std::string aus(x.size(), '\0');
        auto* p = reinterpret_cast<uint8_t*>(aus.data());
        for (int32_t i = 0; i < cap; ++i) {
            // One offset serves both legs and the output, so each must hold at least cap records.
            // The cast comes first so that the product is formed in size_t.
            const auto off = static_cast<size_t>(i) * tix::kKursSatzBytes;
            const auto ka = tix::UnpackKursSatz({reinterpret_cast<const uint8_t*>(x.data()) + off, tix::kKursSatzBytes});
            const auto kb = tix::UnpackKursSatz({reinterpret_cast<const uint8_t*>(y.data()) + off, tix::kKursSatzBytes});
            tix::KursSatz c;
            c.Last = 2 * ka.Last - kb.Last;
            tix::PackKursSatz(c, {p + off, tix::kKursSatzBytes});
        }
        core::fs::ReplaceFile(tix::KursDateiName(r.k, 1), aus);
    }
    state.SetItemsProcessed(state.iterations() * cap);
}
BENCHMARK(BM_machspreadkurs_plainPass)->Unit(benchmark::kMillisecond);

}  // namespace

// The price conversion and the error correction over a ring of 1 000 000 ticks and the bar
// ring of 100 320 bars: each pass reads the file whole, works in memory and replaces it once.
#include <cstring>

#include "datawindows/quotetools/error_correction.h"
#include "datawindows/quotetools/price_conversion.h"

namespace {

struct MillionTicks {
    bench_folder::Ordner o;
    int16_t wp = 0, bars = 0;
    MillionTicks()
    {
        bars = bench_folder::BarRing(o);
        vxtest::Geometrie g;
        g.tickKapazitaet = 1000000;
        const int16_t t = o.neu("TICKS", g);
        // The loop lays out 16 bytes a tick, with a float price at 0, a float volume at 4 and a
        // double time at 8, so kTickSatzBytes has to be 16.
        std::string bytes(size_t(g.tickKapazitaet) * tix::kTickSatzBytes, '\0');
        for (int32_t i = 0; i < g.tickKapazitaet; ++i) {
            // Ticks 5, 9978, 19951 and so on up to 997305, 101 in all, carry the outlier 99999.
            // The others cycle from 100.00 to 106.99: tick 750 has remainder 50 and gets 100.50.
            const float kurs = (i % 9973 == 5) ? 99999.0f : 100.0f + float(i % 700) * 0.01f, vol = 10;
            // One tick a second, so tick 86400 falls on 45349.0 and the ring spans about 11.6
            // days.
            const double zeit = 45348.0 + i / 86400.0;
            std::memcpy(bytes.data() + size_t(i) * 16, &kurs, 4);
            std::memcpy(bytes.data() + size_t(i) * 16 + 4, &vol, 4);
            std::memcpy(bytes.data() + size_t(i) * 16 + 8, &zeit, 8);
        }
        core::fs::ReplaceFile(tix::TickDateiName(t), bytes);
        tix::WPTabelle[size_t(t)].TickZeiger = g.tickKapazitaet;
        wp = t;
    }
};

void BM_Umrechnung_MillionTicksUndBars(benchmark::State& state)
{
    // Built once for all three iterations: each pass replaces the files, so a later one converts
    // what the one before wrote.
    MillionTicks m;
    for (auto _ : state) {
        const tix::Umrechnungsart u{10, false, 0, 999999};
        benchmark::DoNotOptimize(tix::umrechnungtrades(0, 1e6, m.wp, u));
        benchmark::DoNotOptimize(tix::umrechnung(0, 1e6, m.bars, 1, u));
    }
}
BENCHMARK(BM_Umrechnung_MillionTicksUndBars)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Fehlerkorrektur_MillionTicksUndBars(benchmark::State& state)
{
    MillionTicks m;
    for (auto _ : state) {
        tix::FehlerkorrekturLogik l;
        l.a = {1, m.bars, 50000, 50, 0, 0};
        l.Fehlertest();
        l.fehler_ersetzen();
        // The bar steps ran on m.bars; changing WP alone keeps the other settings for the tick
        // security.
        l.a.WP = m.wp;
        l.KorrekturTrades(1e6);
        benchmark::DoNotOptimize(l.tickEntfernt);
    }
}
BENCHMARK(BM_Fehlerkorrektur_MillionTicksUndBars)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
