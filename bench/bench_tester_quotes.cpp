// The tester's quote loading and its sort: bar files read in blocks of 100 records against one
// mapped read of the same file converted by a plain loop, a tick file of 10^6 records, and the
// protected sort of 32,000 keys of 100 characters against std::sort with the same order.
#include "apps/tester/frame/sort_routines.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/quotes/quote_readers.h"
#include "core/runtime/number_text.h"
#include "formats/bar_satz60.h"
#include "formats/tick_satz.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Returns the process's own scratch folder, with a trailing slash so that callers just append a
// file name. The process id in the path keeps parallel runs apart, and the files stay there for
// later benchmarks of the same process.
std::string bt_ordner()
{
    static const std::string o = [] {
        const std::string p = "/tmp/vx_bench_tester_" + std::to_string(::getpid());
        std::filesystem::create_directories(p);
        return p + "/";
    }();
    return o;
}

// A bar file of n records with distinct times (one minute apart) and no bad record.
std::string bt_barDatei(int64_t n)
{
    const std::string pfad = bt_ordner() + "B" + std::to_string(n) + ".X1";
    // The name carries the record count, so each size has its own file and a repeated call returns
    // the one already written instead of building it again.
    if (std::filesystem::exists(pfad)) return pfad;
    std::ofstream out(pfad, std::ios::binary);
    // Pads the header to exactly 60 bytes, one record length, so that record i starts at byte 60 *
    // i; the mapped reader below relies on this.
    out << ("BENCH        010100000000010100000000  1" + std::string(60, ' ')).substr(0, 60);
    std::vector<uint8_t> roh(60);
    formats::BarSatz60 s;
    for (int64_t i = 0; i < n; ++i) {
        // Day numbers run from 1 to 28, which every month has, so 336 days make a year. For i =
        // 500000, tag is 347 and minute is 320, which gives the text 120101052000: day 12, month
        // 1, year 1, 05:20.
        const int64_t tag = i / 1440, minute = i % 1440;
        char zeit[16];
        std::snprintf(zeit, sizeof zeit, "%02d%02d%02d%02d%02d00", int(tag % 28 + 1), int(tag / 28 % 12 + 1),
                      int(tag / 336 % 100), int(minute / 60), int(minute % 60));
        s.Zeit = zeit;
        for (int f = 0; f < 12; ++f) s.Feld[static_cast<size_t>(f)] = 100.0f + static_cast<float>(i % 97) + f;
        formats::PackBarSatz60(s, roh);
        out.write(reinterpret_cast<const char*>(roh.data()), 60);
    }
    // The stream's destructor flushes and closes the file on return, before a caller measures or
    // reads it.
    return pfad;
}

void BM_TesterBarDateiLaden(benchmark::State& state)
{
    const std::string pfad = bt_barDatei(state.range(0));
    for (auto _ : state) {
        trev::TesterModel m;
        trev::LiesBarDatei(m, pfad);
        benchmark::DoNotOptimize(m.kurse.AnzahlBars);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TesterBarDateiLaden)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// The reference: the whole file mapped at once, every record converted by a plain loop into the
// same columns and time axis.
void BM_TesterBarDateiGemappt(benchmark::State& state)
{
    const std::string pfad = bt_barDatei(state.range(0));
    for (auto _ : state) {
        const int fd = ::open(pfad.c_str(), O_RDONLY);
        const auto groesse = static_cast<size_t>(std::filesystem::file_size(pfad));
        void* p = ::mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE, fd, 0);
        const auto* b = static_cast<const uint8_t*>(p);
        // The header takes one record's place: 6000060 bytes / 60 - 1 = 100000 records.
        const int64_t n = static_cast<int64_t>(groesse / 60) - 1;
        // Twelve columns in one block, each n + 1 long with slot 0 unused; for n = 100000, column
        // 2 at bar 1 is element 200003.
        std::vector<float> spalten(static_cast<size_t>(12 * (n + 1)));
        std::vector<std::string> zeiten(static_cast<size_t>(n + 1));
        std::vector<double> werte(static_cast<size_t>(n + 1));
        for (int64_t i = 1; i <= n; ++i) {
            const uint8_t* r = b + 60 * i;
            zeiten[static_cast<size_t>(i)].assign(reinterpret_cast<const char*>(r), 12);
            werte[static_cast<size_t>(i)] = trev::ZeitWertSchnell(zeiten[static_cast<size_t>(i)]);
            // The twelve floats follow the 12 time characters, so the last one ends at 12 + 48 =
            // 60, the record's end.
            for (int f = 0; f < 12; ++f) std::memcpy(&spalten[static_cast<size_t>(f * (n + 1) + i)], r + 12 + 4 * f, 4);
        }
        benchmark::DoNotOptimize(spalten.data());
        ::munmap(p, groesse);
        ::close(fd);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TesterBarDateiGemappt)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_TesterTickDateiLaden(benchmark::State& state)
{
    const std::string pfad = bt_ordner() + "T.TIC";
    if (!std::filesystem::exists(pfad)) {
        std::ofstream out(pfad, std::ios::binary);
        std::vector<uint8_t> roh(16);
        out << std::string(64, '\0');
        for (int i = 0; i < 1000000; ++i) {
            // Prices cycle through 100 to 112; the third value grows by 1/86400 a record, one
            // second when counted in days, so the file covers about eleven and a half days.
            formats::PackTickSatz({100.0f + i % 13, 1.0f, 40000.0 + i / 86400.0}, roh);
            out.write(reinterpret_cast<const char*>(roh.data()), 16);
        }
    }
    for (auto _ : state) {
        trev::TesterModel m;
        m.MakroZeilen[0] = 1;  // as from a macro: no question
        m.AktSystem.Feldbuchstaben = "CHLV";
        trev::LiesTickDatei(m, pfad, 16);
        benchmark::DoNotOptimize(m.kurse.AnzahlBars);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_TesterTickDateiLaden)->Unit(benchmark::kMillisecond);

std::vector<std::string> bt_schluessel()
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> wert(-1000.0, 1000.0);
    // Slot 0 is a placeholder, since both sorts work on 1 to 32000. The running number at the end
    // makes the keys distinct, and the fixed seed gives both benchmarks the same keys.
    std::vector<std::string> keys{""};
    for (int i = 0; i < 32000; ++i) keys.push_back(core::Str(wert(gen)) + " P" + std::to_string(i));
    return keys;
}

void BM_TesterSortiereGeschuetzt(benchmark::State& state)
{
    const auto vorlage = bt_schluessel();
    for (auto _ : state) {
        state.PauseTiming();
        auto keys = vorlage;
        std::vector<int32_t> index(keys.size());
        state.ResumeTiming();
        trev::SortiereGeschuetzt(1, 32000, keys, 4, 1, index);
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * 32000);
}
BENCHMARK(BM_TesterSortiereGeschuetzt)->Unit(benchmark::kMillisecond);

// The reference: std::sort of the padded keys by the same order (number descending, then text).
void BM_TesterSortiereStd(benchmark::State& state)
{
    auto vorlage = bt_schluessel();
    for (auto& k : vorlage) k = (k + std::string(100, ' ')).substr(0, 100);
    for (auto _ : state) {
        // The sort works in place, so each pass needs an unsorted copy, made while the clock
        // stands still.
        state.PauseTiming();
        auto keys = vorlage;
        state.ResumeTiming();
        std::sort(keys.begin() + 1, keys.end(), [](const std::string& a, const std::string& b) {
            const double x = core::Val(a), y = core::Val(b);
            // Equal numbers fall back to the text, also descending: "5 P9" comes before "5 P10"
            // because 9 is greater than 1 as a character.
            return x != y ? x > y : a > b;
        });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * 32000);
}
BENCHMARK(BM_TesterSortiereStd)->Unit(benchmark::kMillisecond);

}  // namespace
