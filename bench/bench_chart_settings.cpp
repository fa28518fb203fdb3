// The chart settings dialog's first opening with 5,000 securities: the load event's lists with
// the security rows of "Wertpapier:" and, on the first visit of "Vergleichswerte", the same rows
// again, beside building the same rows into a plain list; and the form that shows both lists.
#include "bench/bench_app.h"
#include "bench/bench_folder.h"
#include "charts/settings/einstell_form.h"
#include "charts/settings/einstell_logik.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void bcWertpapiere(int n)
{
    tix::WPTabelle.assign(static_cast<size_t>(n) + 1, tix::WPSatz{});
    for (int s = 1; s <= n; ++s) {
        tix::WPTabelle[static_cast<size_t>(s)].Ticker = "T" + std::to_string(s);
        tix::WPTabelle[static_cast<size_t>(s)].Bezeichnung = "Wertpapier " + std::to_string(s);
    }
    tix::WPAnzahl[0] = tix::WPAnzahl[1] = static_cast<int16_t>(n);
}

void BM_EinstellErstesOeffnen(benchmark::State& state)
{
    bench_folder::Ordner ordner;
    bcWertpapiere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tix::EinstellDialog d;
        d.Laden();
        d.TabWechsel(4);
        benchmark::DoNotOptimize(d.zeilen["Combo16"].size());
    }
}
BENCHMARK(BM_EinstellErstesOeffnen)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EinstellZeilenInListe(benchmark::State& state)
{
    bench_folder::Ordner ordner;
    const int n = static_cast<int>(state.range(0));
    bcWertpapiere(n);
    for (auto _ : state) {
        std::vector<std::string> a, b;
        for (int s = 1; s <= n; ++s) a.push_back(tix::zonen_zeile(static_cast<int16_t>(s), 0, 0));
        b = a;
        benchmark::DoNotOptimize(b.size());
    }
}
BENCHMARK(BM_EinstellZeilenInListe)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EinstellFormErstesOeffnen(benchmark::State& state)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner ordner;
    bcWertpapiere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto* f = new tix::c_einstell;
        f->Ereignis([&] { f->logik.Laden(); });
        f->Ereignis([&] { f->logik.TabWechsel(4); });
        benchmark::DoNotOptimize(f->combo("Combo16")->count());
        delete f;
    }
}
BENCHMARK(BM_EinstellFormErstesOeffnen)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
