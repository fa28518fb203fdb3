// The drawing objects on their hot paths, each beside a plain reference in the same run:
// - GEZeigen of a chart with 1k, 10k and 50k objects in the table, 1 % of them on the chart's
//   security, against a plain scan of the keys that only finds those objects;
// - Ge_loeschen of the 1k objects of one security out of 50k, against erasing them from a
//   vector with remove_if;
// - grafik.dat of 50k objects written and read, against the same lines through WriteLines and
//   ReadLines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "alarms/grafik_datei.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/object_painter.h"
#include "alarms/testing/hour_chart.h"
#include "charts/chart_record.h"
#include "core/program_globals.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/testing/quote_folder_test.h"
#include "platform/surface/recording_surface.h"

namespace {

class GrafikOrdner : public vxtest::QuoteFolderTest {
public:
    GrafikOrdner()
    {
        SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetChartFenster();
        wp = NeuesWertpapier("DAX");
        vxtest::StundenchartEinrichten(wp, "DAX");
    }
    ~GrafikOrdner() override
    {
        tix::ResetGrafikTabelle();
        tix::ResetChartFenster();
        TearDown();
    }
    // n objects, every hundredth on DAX, the others spread over 50 other keys.
    void fuellen(int n)
    {
        tix::ResetGrafikTabelle();
        for (int i = 0; i < n; ++i) {
            const std::string key = i % 100 == 0 ? "DAX" : "K" + std::to_string(i % 50);
            tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, kMontag + 0.48 + (i % 7) * 0.01, 100.0f + static_cast<float>(i % 10),
                        kMontag + 1.45, 110.0f, i % 3 == 0 ? "Trend" : "", key, 1, 60, 1, 0);
        }
    }
    int16_t wp = 0;

private:
    void TestBody() override {}
};

void BM_GEZeigen(benchmark::State& state)
{
    GrafikOrdner o;
    o.fuellen(static_cast<int>(state.range(0)));
    platform::surface::RecordingSurface form(800, 400);
    form.Scale(0, 120, 44, 80);
    tix::ChartGeometrie geo;
    geo.FormBreite = 800 * 15;
    geo.FormHoehe = 400 * 15;
    tix::GrafikAuswahl auswahl;
    for (auto _ : state) {
        form.ClearRecord();
        tix::GEZeigen(1, form, geo, 0, 0, 0, 0, 0, &auswahl);
        benchmark::DoNotOptimize(auswahl.Zahl);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GEZeigen)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The least any painter must do: find the chart's objects by their key.
void BM_GEZeigen_Schluesselsuche(benchmark::State& state)
{
    GrafikOrdner o;
    o.fuellen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int treffer = 0;
        for (int32_t i = 1; i <= tix::GeAnzahl; ++i)
            if (tix::GrafikTabelle[static_cast<std::size_t>(i)].Schluessel == "DAX") ++treffer;
        benchmark::DoNotOptimize(treffer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GEZeigen_Schluesselsuche)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_Ge_loeschen(benchmark::State& state)
{
    GrafikOrdner o;
    for (auto _ : state) {
        state.PauseTiming();
        o.fuellen(50000);
        state.ResumeTiming();
        tix::Ge_loeschen("DAX", 0, "", 0, 0);
        benchmark::DoNotOptimize(tix::GeAnzahl);
    }
}
BENCHMARK(BM_Ge_loeschen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Ge_loeschen_RemoveIf(benchmark::State& state)
{
    GrafikOrdner o;
    for (auto _ : state) {
        state.PauseTiming();
        o.fuellen(50000);
        std::vector<tix::GrafikSatz> v(tix::GrafikTabelle.begin() + 1, tix::GrafikTabelle.begin() + 1 + tix::GeAnzahl);
        state.ResumeTiming();
        v.erase(std::remove_if(v.begin(), v.end(), [](const tix::GrafikSatz& g) { return g.Schluessel == "DAX"; }),
                v.end());
        benchmark::DoNotOptimize(v.size());
    }
}
BENCHMARK(BM_Ge_loeschen_RemoveIf)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GrafikDat_Schreiben_Lesen(benchmark::State& state)
{
    GrafikOrdner o;
    o.fuellen(50000);
    const auto tabelle = tix::GrafikTabelle;
    const int32_t anzahl = tix::GeAnzahl;
    for (auto _ : state) {
        tix::GeSchreiben();
        tix::Ge_lesen();
        benchmark::DoNotOptimize(tix::GeAnzahl);
        state.PauseTiming();
        tix::GrafikTabelle = tabelle;
        tix::GeAnzahl = anzahl;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrafikDat_Schreiben_Lesen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same number of lines, written and read back as plain lines.
void BM_GrafikDat_ZeilenReferenz(benchmark::State& state)
{
    GrafikOrdner o;
    o.fuellen(50000);
    tix::GeSchreiben();
    const std::vector<std::string> zeilen = core::ReadLines(tix::Basispfad + "grafik.dat");
    for (auto _ : state) {
        core::WriteLines(tix::Basispfad + "referenz.dat", zeilen);
        benchmark::DoNotOptimize(core::ReadLines(tix::Basispfad + "referenz.dat").size());
    }
}
BENCHMARK(BM_GrafikDat_ZeilenReferenz)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
