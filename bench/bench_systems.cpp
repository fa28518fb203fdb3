// The analysis systems: a VUZI day and a multi-run of days, the signal-file recomputation, the
// tester export of a bar ring, Dadezerudi parameter sets and a forecast over 1000 days.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/bench_folder.h"
#include "core/date_texts.h"
#include "core/runtime/text_file.h"
#include "systems/grid/grid_optimiser.h"
#include "systems/research/forecast.h"
#include "systems/research/tester_export.h"
#include "systems/vuzi/vuzi_engine.h"
#include "systems/vuzi/vuzi_files.h"

namespace {

// Fills one synthetic day and switches on the stop, trailing stop and change line. Bars count from
// 1, and the range in TagBars must match the size given to neu.
void vuziTag(vuzi::VuziSitzung& s, int bars) {
  s.tag.neu(bars);
  for (int b = 1; b <= bars; ++b) {
    const float w = 100.0f + 3.0f * std::sin(b * 0.01f) + 0.5f * std::sin(b * 0.13f);
    s.tag.setzeReihe(1, b, w);
    // Rows 7 to 22 fan out around row 1: row 14 equals it, row 7 differs by up to 0.35 and row 22
    // by up to 0.40. The sine changes sign about every 157 bars, so the rows keep crossing row 1.
    for (int n = 7; n <= 22; ++n) s.tag.setzeReihe(n, b, w + 0.05f * (n - 14) * std::sin(b * 0.02f));
    // One bar a second, counted as a fraction of a day.
    s.tag.setzeZeit(b, 45356.0 + b / 86400.0);
  }
  s.k.TagBars = {1, bars};
  s.k.StoplinieAn = 1;
  s.k.Stopabstand = 1.5f;
  s.k.TrailingstopAn = 1;
  s.k.WechsellinieAn = 1;
  s.k.Wechselabstand = 0.5f;
  s.k.StartTick = 1;
}

void BM_VuziTag10000(benchmark::State& state) {
  vuzi::VuziSitzung s;
  vuziTag(s, 10000);
  vuzi::VuziMotor m;
  vuzi::VuziAusgabe aus;
  for (auto _ : state) {
    vuzi::VuziStart(s, m, aus);
    benchmark::DoNotOptimize(s.k.Stopkurs);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_VuziTag10000)->Unit(benchmark::kMillisecond);

void BM_VuziMultiLauf250(benchmark::State& state) {
  vuzi::VuziSitzung s;
  vuziTag(s, 480);
  vuzi::VuziMotor m;
  vuzi::VuziAusgabe aus;
  for (auto _ : state)
    for (int tag = 0; tag < 250; ++tag) vuzi::VuziStart(s, m, aus);
  // An item here is a whole run over the same 480-bar day, not a bar as in the benchmark above, so
  // the two rates differ in unit.
  state.SetItemsProcessed(state.iterations() * 250);
}
BENCHMARK(BM_VuziMultiLauf250)->Unit(benchmark::kMillisecond);

void BM_ProcessLsg100000(benchmark::State& state) {
  const std::string pfad = (std::filesystem::temp_directory_path() / "bench_process.lsg").string();
  for (auto _ : state) {
    // The file is written afresh for each iteration with the clock stopped, so that only
    // process_lsg is timed and it always starts from the same input.
    state.PauseTiming();
    {
      // The inner block ends the writer's life before process_lsg opens the path.
      core::TextWriter w(pfad);
      static const char* worte[] = {"L", "CL", "S", "CS"};
      for (int i = 0; i < 100000; ++i)
        w.line(std::to_string(i / 4) + ";" + worte[i % 4] + ";13.12.05 10:15:33;" + std::to_string(100 + i % 7) + ";0");
      w.commit();
    }
    state.ResumeTiming();
    vuzi::process_lsg(pfad);
  }
  std::filesystem::remove(pfad);
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ProcessLsg100000)->Unit(benchmark::kMillisecond);

void BM_TesterExportBars(benchmark::State& state) {
  bench_folder::Ordner o;
  const int16_t wp = bench_folder::BarRing(o);
  const int32_t cap = tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
  research::TesterExportAuftrag a;
  a.von = 0;
  a.bis = 99999;
  a.vonText = a.bisText = "010100000000";
  a.wp = wp;
  a.intervall = 1;
  a.id = "BARS";
  for (auto _ : state) benchmark::DoNotOptimize(research::SchreibeTesterDatei(a));
  state.SetItemsProcessed(state.iterations() * cap);
}
BENCHMARK(BM_TesterExportBars)->Unit(benchmark::kMillisecond);

void BM_DadezerudiSaetze50000(benchmark::State& state) {
  grid::RasterSatz r;
  grid::RasterTabellen t;
  r.Punkte = 50000;
  // Must come before the fill, which writes elements 1 to Punkte.
  t.dimensioniere(r.Punkte);
  for (int i = 1; i <= r.Punkte; ++i) {
    t.Kurse[i] = 100.0f + 2.0f * std::sin(i * 0.003f) + 0.3f * std::sin(i * 0.07f);
    // Not a computed average but the slow wave of the price delayed by 20 points, without the fast
    // ripple; the long one lags by 60. These delays match the lengths set in r below.
    t.KurzGD[i] = 100.0f + 2.0f * std::sin((i - 20) * 0.003f);
    t.LangGD[i] = 100.0f + 2.0f * std::sin((i - 60) * 0.003f);
  }
  r.KurzerGD = r.KurzerGDStand = 20;
  r.LangerGD = r.LangerGDStand = 60;
  r.Vorlauf = 60;
  r.Startraster = 0.2f;
  r.Profittake = 0.5f;
  r.Stoptake = 0.3f;
  grid::RasterLaufUmgebung u;
  for (auto _ : state) {
    grid::rasterlauf(r, t, u);
    benchmark::DoNotOptimize(r.Summe);
  }
  // One iteration is one parameter set, so the rate is sets per second, not points.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DadezerudiSaetze50000)->Unit(benchmark::kMillisecond);

// 1000 trading days of 5-minute bars (96 a day), each kind of forecast summed by minute.
void BM_Prognose1000Tage(benchmark::State& state) {
  research::PrognoseBars b;
  const int n = 1000 * 96;
  // One element more than the bars, because they are numbered from 1 and element 0 stays empty.
  b.close.assign(n + 1, 0);
  b.high.assign(n + 1, 0);
  b.low.assign(n + 1, 0);
  b.volumen.assign(n + 1, 0);
  b.zeit.assign(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    const float w = 100.0f + 5.0f * std::sin(i * 0.002f) + 0.8f * std::sin(i * 0.11f);
    b.close[i] = w;
    b.high[i] = w + 0.3f;
    b.low[i] = w - 0.3f;
    b.volumen[i] = static_cast<float>(100 + i % 37);
    // The integer division gives the day and the remainder the five-minute step from 9:00. Bar 96
    // is 16:55 on day 45000, and bar 97 is 9:00 on day 45001, or 45001.375. Days follow each other
    // without weekends.
    b.zeit[i] = 45000 + (i - 1) / 96 + (9 * 60 + 5 * ((i - 1) % 96)) / 1440.0;
  }
  const int art = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(research::Prognosezeilen(art, b, 3, 10));
  state.SetItemsProcessed(state.iterations() * n);
  // The argument also indexes the label table, so the range 0 to 4 registered below must stay
  // within kPrognoseArten.
  state.SetLabel(research::kPrognoseArten[static_cast<size_t>(art)]);
}
BENCHMARK(BM_Prognose1000Tage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
