// The column-mapped ASCII import of one million source records into a tick file and a minute
// file, and the tick statistics over 1000 securities.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/runtime/date_serial.h"
#include "core/runtime/text_file.h"
#include "exchange/windows/ascii_layout.h"
#include "exchange/windows/import_ascii_logic.h"
#include "exchange/windows/tick_statistics.h"

namespace {

void BM_AsciiImportEineMillion(benchmark::State& state)
{
    const auto ordner = std::filesystem::temp_directory_path() / "vx_bench_asciiimport";
    std::filesystem::create_directories(ordner);
    tix::AsciiImportAuftrag a;
    a.layout = (ordner / "AST.ASI").string();
    core::WriteLines(a.layout, tix::StandardLayoutZeilen());
    a.quelle = (ordner / "q.txt").string();
    a.tickdatei = (ordner / "q.qvt").string();
    a.minutendatei = (ordner / "q.asc").string();
    std::string text;
    const int64_t n = state.range(0);
    for (int64_t i = 0; i < n; ++i) {
        const int sek = static_cast<int>(i % 36000);
        char zeile[64];
        std::snprintf(zeile, sizeof zeile, "\"%s;%02d0126;%02d%02d%02d;%d,5;%d\"\r\n", i < n / 2 ? "DAX" : "BUND",
                      1 + static_cast<int>(i / 36000) % 28, 8 + sek / 3600, (sek / 60) % 60, sek % 60,
                      4000 + static_cast<int>(i % 97), 1 + static_cast<int>(i % 5));
        text += zeile;
    }
    {
        core::TextWriter w(a.quelle);
        w.put(text);
        w.commit();
    }
    for (auto _ : state) {
        const auto lauf = tix::FuehreAsciiImportAus(a);
        benchmark::DoNotOptimize(lauf.saetze);
    }
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove_all(ordner);
}
BENCHMARK(BM_AsciiImportEineMillion)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TickStatistik1000(benchmark::State& state)
{
    // Each ring one million ticks spread evenly over the day; the search is computed, so this
    // measures the counting over all securities, not the ring search of the store.
    const int32_t kap = 1000000;
    const double tag = core::DateSerial(2026, 12, 15);
    tix::TickRingZugriff z;
    z.anzahl = [] { return int16_t(1000); };
    z.suche = [&](int16_t, double t, int16_t modus) {
        const double schritt = 1.0 / kap;
        const double pos = (t - tag) / schritt;
        int32_t s = modus == 2 ? static_cast<int32_t>(std::ceil(pos)) + 1 : static_cast<int32_t>(std::floor(pos)) + 1;
        return std::clamp(s, 0, kap);
    };
    z.kapazitaet = [&](int16_t) { return kap; };
    z.name = [](int16_t) { return std::string("WP"); };
    for (auto _ : state) {
        const auto v = tix::ZaehleUeberDenTag(tag, z);
        benchmark::DoNotOptimize(v.maximum);
    }
}
BENCHMARK(BM_TickStatistik1000)->Unit(benchmark::kMillisecond);

}  // namespace

// One automatic tick export run over 100 securities of 50 000 ticks each, and one mini export
// run (ticks, three day files and the lists) over 200 securities, into a fresh target folder.
#include <cstring>

#include "bench/bench_folder.h"
#include "data/securities/wp_satz.h"
#include "exchange/windows/auto_tick_export.h"
#include "exchange/windows/mini_export.h"

namespace {

struct TickOrdner {
    bench_folder::Ordner o;
    static constexpr double kTag = 45348.0;  // a Monday
    explicit TickOrdner(int n, int32_t ticks, int32_t bit)
    {
        vxtest::Geometrie g;
        g.tickKapazitaet = ticks;
        std::string bytes(size_t(ticks) * 16, '\0');
        for (int32_t i = 0; i < ticks; ++i) {
            const float kurs = 100.0f + float(i % 300) * 0.01f, vol = 5;
            const double zeit = kTag + 0.375 + i * (0.3 / ticks);
            std::memcpy(bytes.data() + size_t(i) * 16, &kurs, 4);
            std::memcpy(bytes.data() + size_t(i) * 16 + 4, &vol, 4);
            std::memcpy(bytes.data() + size_t(i) * 16 + 8, &zeit, 8);
        }
        for (int k = 0; k < n; ++k) {
            const int16_t wp = o.neu("W" + std::to_string(k), g);
            core::fs::ReplaceFile(tix::TickDateiName(wp), bytes);
            tix::WPTabelle[size_t(wp)].TickZeiger = ticks;
            tix::WPTabelle[size_t(wp)].LorbaneTicker = "W" + std::to_string(k);
            tix::WPTabelle[size_t(wp)].Optionen = bit;
        }
    }
};

void BM_AutoTickExport100x50k(benchmark::State& state)
{
    TickOrdner t(100, 50000, tix::kAtexGewaehlt);
    int lauf = 0;
    for (auto _ : state) {
        tix::AutoTickExportLauf l(tix::EchteAtexDienste());
        l.zielpfad = t.o.pfad("atex" + std::to_string(lauf++));
        l.Export(3, TickOrdner::kTag + 0.9);
        state.counters["qvt_bytes"] = double(core::fs::FileSize(l.zielpfad + "/W99/20240226.qvt"));
    }
}
BENCHMARK(BM_AutoTickExport100x50k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MiniExport200(benchmark::State& state)
{
    TickOrdner t(200, 5000, tix::kMiniAbo[0]);
    bool laeuft = false;
    for (auto _ : state) {
        tix::MiniExportLauf::historieDatum = 0;
        tix::MiniExportLauf m(tix::EchteMiniDienste(), laeuft);
        m.ziel = t.o.pfad("mini");
        m.was = {true, true, true, true, true};
        m.Lauf(TickOrdner::kTag + 0.9);
        state.counters["qvu_bytes"] = double(core::fs::FileSize(m.ziel + "/W199/TICKS.qvu"));
    }
}
BENCHMARK(BM_MiniExport200)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
