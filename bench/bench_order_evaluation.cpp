// The order-log evaluation: one day of a 100k-line daily protocol (what Auto-Update reruns
// every 500 ms), and a day-range run over 1000 days of a 50 MB all-days protocol with the
// indexed source against reading the file again for every day.
#include "orders/evaluation/order_log_evaluation.h"

#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Generates order-log protocols, writes them into a scratch working directory and times loading
// them and evaluating one day at a time. oeBlock supplies the order traffic behind a header line
// with the month-first date, while EinTag gets the same date day first. Both benchmarks create
// OeOrdner before writing, because the protocol is named by a relative path. In both, argument 0
// keeps one ProtokollQuelle across the calls to laden, and argument 1 puts a fresh one in its
// place before each call.
std::string oeTag(double d)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d-%02d-%04d", core::Day(d), core::Month(d), core::Year(d));
    return b;
}
// Swaps day and month by position, so it needs two-digit fields: "01-12-2025" becomes
// "12-01-2025".
std::string oeUs(const std::string& t) { return t.substr(3, 3) + t.substr(0, 3) + t.substr(6); }

// One block of protocol lines: modules, new orders, placements, status lines and heartbeats.
void oeBlock(std::string& s, int zeilen, int& order)
{
    int n = 0;
    // Each pass adds ten lines and one order, so zeilen is in effect rounded up to a multiple of
    // ten; 680 lines give 68 orders. order is the caller's counter, so a following block goes on
    // with unused ids.
    while (n < zeilen) {
        const int modul = 1 + order % 7;
        s += "10:00:00:1 Mo " + std::to_string(modul) + "\r\n";
        s += "10:00:00:2 Neue Order: O=L;L=100;Q=VUDI" + std::to_string(modul) + ";T=10:00:00;\r\n";
        s += "10:00:01:3  >OUT:PLACEORDER; " + std::to_string(order) +
             ";BUY; 1;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 100; 0;;;;;;\r\n";
        s += "10:00:01:4 < IN:ORDERSTATUS; " + std::to_string(order) + ";Submitted; 0; 1; 0; 5; 0\r\n";
        s += "10:00:02:5 < IN:ORDERSTATUS; " + std::to_string(order) + ";Filled; 1; 0; 100.25; 5; 0\r\n";
        for (int k = 0; k < 5; ++k) s += "10:00:03:6 < IN:HB\r\n";
        n += 10;
        ++order;
    }
}

struct OeOrdner {
    std::filesystem::path alt, neu;
    OeOrdner()
    {
        alt = std::filesystem::current_path();
        neu = std::filesystem::temp_directory_path() / ("vx_bench_oe_" + std::to_string(::getpid()));
        std::filesystem::create_directories(neu);
        std::filesystem::current_path(neu);
    }
    ~OeOrdner()
    {
        // The old directory must be current again before the removal, or the process would be left
        // standing in a deleted folder.
        std::filesystem::current_path(alt);
        std::filesystem::remove_all(neu);
    }
};

void BM_EinTagTagesprotokoll(benchmark::State& state)
{
    OeOrdner ordner;
    std::string s = "12-01-2025 Protokollstart\r\n";
    int order = 1000;
    oeBlock(s, 100000, order);
    core::fs::ReplaceFile("KV011225.prt", s);
    tix::ProtokollQuelle q;
    tix::OrderLogAuswertung a;
    const bool neuLesen = state.range(0) != 0;
    for (auto _ : state) {
        if (neuLesen) q = tix::ProtokollQuelle{};
        q.laden("KV011225.prt");
        a.EinTag(q, "01-12-2025", 0, 2);
        benchmark::DoNotOptimize(a.Gitter.size());
    }
    state.counters["Zeilen"] = double(q.zeilen().size());
    state.counters["Orders"] = double(a.Orders.size());
}
BENCHMARK(BM_EinTagTagesprotokoll)->Arg(0)->Arg(1)->ArgName("neu_lesen")->Unit(benchmark::kMillisecond);

// 1000 days, each in two blocks, about 50 MB.
const std::string& oeAlleTage()
{
    static const std::string s = [] {
        std::string t;
        t.reserve(52u << 20);
        int order = 1;
        const double start = core::DateSerial(2023, 1, 1);
        // The second round repeats the same 1000 dates with later order ids, so the lines of one
        // day lie in two distant places: the first day holds orders 1 to 68 and 68001 to 68068.
        for (int rund = 0; rund < 2; ++rund)
            for (int d = 0; d < 1000; ++d) {
                t += oeUs(oeTag(start + d)) + " Protokoll gesichert\r\n";
                oeBlock(t, 680, order);
            }
        return t;
    }();
    return s;
}

void BM_TagesbereichAlleTage(benchmark::State& state)
{
    OeOrdner ordner;
    core::fs::ReplaceFile("kelvaron.prt", oeAlleTage());
    const bool neuLesen = state.range(0) != 0;
    const int tage = neuLesen ? 20 : 1000;  // the re-read is timed over 20 days
    const double start = core::DateSerial(2023, 1, 1);
    tix::OrderLogAuswertung a;
    double ms = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The source is new in each iteration, so the first load of the file counts in the
        // measured time even where the later days reuse q.
        tix::ProtokollQuelle q;
        for (int d = 0; d < tage; ++d) {
            if (neuLesen) q = tix::ProtokollQuelle{};
            q.laden("kelvaron.prt");
            a.EinTag(q, oeTag(start + d), 0, 2);
            benchmark::DoNotOptimize(a.Gitter.size());
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["Tage"] = tage;
    state.counters["MB"] = double(oeAlleTage().size()) / (1 << 20);
    // The two arguments cover 1000 and 20 days, so their total times do not compare, but this
    // figure does: 400 ms over 20 days gives 20.
    state.counters["ms_je_Tag"] = ms / double(state.iterations()) / tage;
}
BENCHMARK(BM_TagesbereichAlleTage)->Arg(0)->Arg(1)->ArgName("neu_lesen")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
