// The chart mouse's hot paths:
// - one accepted mouse move in Zoom with the permanent crosshair: the hit test over a full pick
//   list of 300 objects, the crosshair and the read-out, which opens the bar file on every move;
//   against the same read-out from a bar file kept open (the record read alone, both ways);
// - the purge of the drawing objects of 10 000 objects against 2 000 securities.
#include "alarms/grafik_tabelle.h"
#include "bench/bench_folder.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/mouse_state.h"
#include "charts/mouse/object_commands.h"
#include "charts/windows/tool_state.h"
#include "charts/rendering/chart_paint.h"
#include "core/boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/recording_surface.h"

#include <benchmark/benchmark.h>

namespace {

// Each benchmark writes its scene into the tix globals or a bench folder, runs its timed loop, and
// undoes part of the global set-up afterwards. The mouse benchmark drives cmm through BcmForm,
// which hands out one surface two ways, directly and inside the chart target, so both routes draw
// on the same recording. It also replaces the process clock, which has to go back to the system
// clock after the loop. The two read benchmarks differ only in where the record file is
// constructed.
class BcmForm : public tix::MausForm {
public:
    explicit BcmForm(platform::surface::Surface& s) : s_(s) { z_.bild = &s; }
    platform::surface::Surface& bild() override { return s_; }
    tix::ChartZiel& ziel() override { return z_; }

private:
    platform::surface::Surface& s_;
    tix::ChartZiel z_;
};

void BcmPickliste()
{
    tix::AuswahlZahl = 300;
    tix::AuswahlChart = 1;
    tix::AuswahlPixelX = 0.2f, tix::AuswahlPixelY = 0.05f;
    // Slots 1 and 2 hold the ends of a segment, slot 0 its middle. For i = 100 the ends are (10,
    // 90) and (20, 91), the middle (15, 90.5). The segments repeat after 90 objects.
    for (int i = 1; i <= 300; ++i) {
        auto& e = tix::AuswahlElemente[static_cast<size_t>(i)];
        e[1] = {static_cast<float>(i % 90), 80.0f + i % 30, 0};
        e[2] = {static_cast<float>(i % 90 + 10), 81.0f + i % 30, 0};
        e[0] = {(e[1].x + e[2].x) / 2, (e[1].y + e[2].y) / 2, 0};
        tix::AuswahlIndex[static_cast<size_t>(i)] = 0;
    }
}

void BM_ChartMausBewegung(benchmark::State& state)
{
    bench_folder::Ordner o;
    const int16_t wp = bench_folder::BarRing(o);
    auto& c = tix::ChartFenster[1];
    c.WP = wp, c.Intervall = 1, c.ErsterSlot = 1000, c.Vorlauf = 5;
    tix::ZModus = 1;
    tix::DauerFadenkreuz = -1;
    tix::LinienNichtFangen = 0;
    tix::Zeichenchart = 1;
    tix::AktChart[0] = 1;
    BcmPickliste();
    platform::surface::RecordingSurface s(800, 500);
    s.Scale(0, 120, 100, 80);
    BcmForm f(s);
    double jetzt = 45356.5;
    uint32_t tick = 1000;
    for (auto _ : state) {
        tick += 25;  // past the 20 ms throttle
        core::clock::SetFixed(jetzt, tick);
        // The point lies on none of the 300 segments: those that reach height 99 cover x from 18
        // to 29, 48 to 59 or 78 to 89. It is set anew on each pass, so that every move starts from
        // the same place.
        float x = 40.5f, y = 99.0f;
        tix::cmm(1, 0, 0, x, y, f);
        // The surface keeps what is drawn on it, so the record is emptied now and then to bound
        // its memory during a long run.
        if (s.Primitives().size() > 4096) s.ClearRecord();
    }
    core::clock::UseSystem();
    tix::DauerFadenkreuz = 0;
    tix::ResetHitTest();
    tix::ResetChartFenster();
}
BENCHMARK(BM_ChartMausBewegung);

void BM_ChartMausBalkenOeffnen(benchmark::State& state)
{
    bench_folder::Ordner o;
    const int16_t wp = bench_folder::BarRing(o);
    for (auto _ : state) {
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
        benchmark::DoNotOptimize(f.read(1000));
        benchmark::DoNotOptimize(f.read(999));
    }
}
BENCHMARK(BM_ChartMausBalkenOeffnen);

void BM_ChartMausBalkenOffen(benchmark::State& state)
{
    bench_folder::Ordner o;
    const int16_t wp = bench_folder::BarRing(o);
    // Built once, outside the timing, so the loop holds the two reads without construction and
    // destruction.
    core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.read(1000));
        benchmark::DoNotOptimize(f.read(999));
    }
}
BENCHMARK(BM_ChartMausBalkenOffen);

void BM_LinienPurge(benchmark::State& state)
{
    tix::SetHinweisHook([](const std::string&) {});
    const int16_t wpZahl = 2000;
    tix::WPTicker.assign(wpZahl + 1, "");
    tix::WPOrdner.assign(wpZahl + 1, "");
    for (int16_t s = 1; s <= wpZahl; ++s) {
        tix::WPTicker[static_cast<size_t>(s)] = "WERT" + std::to_string(s);
        tix::WPOrdner[static_cast<size_t>(s)] = "daten\\wert" + std::to_string(s);
    }
    tix::WPAnzahl[0] = wpZahl;
    for (auto _ : state) {
        // The table is refilled with the timer stopped, so each purge starts from the same 10000
        // rows.
        state.PauseTiming();
        tix::ResetGrafikTabelle();
        tix::GrafikTabelle.resize(10001);
        for (int i = 1; i <= 10000; ++i) {
            auto& g = tix::GrafikTabelle[static_cast<size_t>(i)];
            // i = 3 gives WERT4, which exists; i = 2000 gives WERT2001, one past the last
            // security.
            g.Schluessel = "WERT" + std::to_string(i % 2100 + 1);  // 1 in 21 belongs to no security
            g.Typ = 2;
            // Every third object also carries a folder, written unlike the security's own:
            // DATEN/WERT4 here against daten\wert4 there.
            g.Ordner = i % 3 == 0 ? "DATEN/WERT" + std::to_string(i % 2100 + 1) : "";
        }
        tix::GeAnzahl = 10000;
        state.ResumeTiming();
        tix::linien_purge();
    }
    tix::ResetGrafikTabelle();
    tix::SetHinweisHook({});
}
BENCHMARK(BM_LinienPurge)->Unit(benchmark::kMillisecond);

}  // namespace
