// The line indicator system: the day simulation over a tick day, a START of many days and
// combinations with the result file, and the ranking of a million result records.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/bench_folder.h"
#include "core/runtime/record_file.h"
#include "systems/vudi/vudi_engine.h"
#include "systems/vudi/vudi_lauf.h"
#include "systems/vudi/vudi_listen.h"
#include "systems/vudi/vudi_linien.h"

namespace {

using namespace vudi;

// Fills slots 1 to n with one day from just after 9:00 to 17:00 and a sine price. The sine's
// argument ends at 40 whatever n is, so 480 bars and 30000 ticks show the same six or so waves
// between 88 and 112. Tick 15000 of 30000 falls at 13:00.
void Welle(VudiDaten& w, int32_t n, double tag)
{
    w.Dimensioniere(n);
    for (int32_t i = 1; i <= n; ++i) {
        w.ZeitReihe[i] = tag + (9.0 + 8.0 * i / n) / 24.0;
        const float p = 100.0f + 12.0f * static_cast<float>(std::sin(i / (n / 40.0)));
        w.KursReihe[1][i] = w.KursReihe[2][i] = w.KursReihe[3][i] = p;
        w.GlattReihe[i] = p;
    }
    w.ReihenAnzahl = n;
}

PLLaufSatz Satz()
{
    PLLaufSatz l;
    l.System = 1;
    l.MittelProzent = 50;
    l.Toleranz = 1;
    l.Wechselpotential = 30;
    l.HandelVon = 9;
    l.HandelBis = 17;
    l.ErstesSignal = 1;
    l.LetztesSignal = 10;
    l.TrailingStop = 2;
    l.Schwellwert = 1;
    l.HandelLinie = {0, 3, 3, 3, 3, 3, 3};
    return l;
}

PLLinienSatz Linien()
{
    PLLinienSatz s;
    // Slot 0 is filler. The wave reaches 100, 90 and 110 but stays clear of 80 and 120.
    s.Werte = {0, 100, 90, 80, 110, 120};
    return s;
}

// One optimisation call over a 30 000-tick day; items = elements.
void BM_VudiTagTicks(benchmark::State& state)
{
    VudiDaten w;
    Welle(w, 30000, 45348);
    const PLLaufSatz l = Satz();
    const PLLinienSatz lin = Linien();
    PLTagesErgebnis e;
    for (auto _ : state) {
        RechneTag(w, l, lin, e, 0);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * 30000);
}
BENCHMARK(BM_VudiTagTicks);

// The real-time re-run of a full tick day (marks and stop line recorded).
void BM_VudiEchtzeitTag(benchmark::State& state)
{
    VudiDaten w;
    w.SignaleZeigen = true;
    Welle(w, 30000, 45348);
    const PLLaufSatz l = Satz();
    const PLLinienSatz lin = Linien();
    PLTagesErgebnis e;
    for (auto _ : state) {
        // Starts each pass with an empty buffer, so that entries of earlier passes don't pile up
        // in it.
        w.Protokollpuffer.clear();
        RechneTag(w, l, lin, e, 3);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_VudiEchtzeitTag);

// START over 20 weekdays x 10 000 combinations (p5 100 values x p27 100 values), 480 bars a
// day, with the result file's reads and writes.
void BM_VudiStart(benchmark::State& state)
{
    bench_folder::Ordner o;
    std::filesystem::create_directories(o.pfad("Userdata/Vudi"));
    for (auto _ : state) {
        VudiDaten w;
        VudiLaufKontext k{w};
        k.VudiNr = 1;
        k.VonText = "260224";
        k.BisText = "220324";
        // Supplies the same line levels for 41 days, newest first: slot 0 stays empty, day letzter
        // is slot 1 and day letzter - 40 is slot 41, so the count leaves slot 0 out.
        PivotQuelle = [](int16_t, int16_t, int16_t, int16_t, int32_t letzter, int16_t, float, float) {
            tix::PivotLinien.assign(1, {});
            for (int32_t t = letzter; t >= letzter - 40; --t) {
                PLLinienSatz s = Linien();
                s.Tag = t;
                tix::PivotLinien.push_back(s);
            }
            tix::PivotLinienAnzahl = 41;
        };
        const float werte[28] = {0, 0, 0, 1, 1, 1, 1, 1, 10, 9, 17, 50, 0, 3, 3, 3, 3, 3, 3, 1, 30, 0, 0, 0, 0, 0, 0, 0};
        // Equal bounds pin a parameter to one value. Only 5 (1 to 100 by 1) and 27 (0 to 0.99 by
        // 0.01) are widened below, which gives 100 x 100 combinations.
        for (int q = 1; q <= 27; ++q) {
            k.Von[q] = k.Bis[q] = werte[q];
            k.Schritt[q] = 1;
        }
        k.Bis[5] = 100;
        k.Schritt[5] = 1;
        k.Von[27] = 0;
        k.Bis[27] = 0.99f;
        k.Schritt[27] = 0.01f;
        // The prices are built in memory for the day asked for, so the time holds the wave's
        // calculation but no reading of quotes.
        k.LadeKursreihe = [](const PLLaufSatz& l, VudiDaten& d) {
            Welle(d, 480, l.Tag);
            return true;
        };
        Rechenlauf(k, 0);
        benchmark::DoNotOptimize(k.Zaehler);
        state.counters["Kombinationen"] = static_cast<double>(k.Zaehler);
    }
    // PivotQuelle outlives this function; without the reset, later code in the process would still
    // get these lines.
    PivotQuelle = nullptr;
}
BENCHMARK(BM_VudiStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Zeigen" over 10^6 result records.
void BM_VudiZeigen(benchmark::State& state)
{
    bench_folder::Ordner o;
    {
        // The file object ends with this block, before Zeigen is given the file's name.
        core::RecordFile f("PL_Result1.dat", kPLSatzLaenge);
        std::vector<uint8_t> b(kPLSatzLaenge * 1000);
        for (int64_t a = 1; a <= 1000000; a += 1000) {
            for (int i = 0; i < 1000; ++i) {
                PLSatz s;
                // 7919 shares no factor with 100000, so the profits run through all tenths from 0
                // to 9999.9 in scattered order, each ten times in a million records. Record 13
                // gives 102947, remainder 2947, profit 294.7.
                s.E.Gewinn = static_cast<float>(((a + i) * 7919) % 100000) / 10.0f;
                s.E.Trades = static_cast<int32_t>((a + i) % 97);
                Schreibe(s, std::span<uint8_t>(b).subspan(static_cast<std::size_t>(i) * kPLSatzLaenge, kPLSatzLaenge));
            }
            f.writeRun(a, b);
        }
    }
    for (auto _ : state) {
        auto z = Zeigen("PL_Result1.dat", 0, -999999);
        benchmark::DoNotOptimize(z);
    }
}
BENCHMARK(BM_VudiZeigen)->Unit(benchmark::kMillisecond);

}  // namespace
