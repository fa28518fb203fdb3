// The log call on its hot path: Padd2 with the protocol window's list on, with and without the
// log file, and Padd for the tick protocol; each beside a plain reference that formats the
// same line and appends it to a vector. Input: 1000 distinct texts, cycled.
#include "core/protocol_log.h"
#include "core/runtime/clock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& benchLogTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < 1000; ++i) t.push_back("Kurs empfangen WP " + std::to_string(i) + " Feed 0");
        return t;
    }();
    return texts;
}

void benchLogReset()
{
    tix::ResetProtokoll();
    tix::ProtokollAn = 1;
}

// Runs one log call per iteration over the cycled texts.
template <typename LogCall>
void benchLogRun(benchmark::State& state, LogCall call)
{
    const auto& texts = benchLogTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        call(texts[i++ % texts.size()]);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Padd2_List(benchmark::State& state)
{
    benchLogReset();
    benchLogRun(state, [](const std::string& t) { tix::Padd2(t); });
    tix::ResetProtokoll();
}
BENCHMARK(BM_Padd2_List);

void BM_Padd2_ListAndFile(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "vx-bench-log";
    std::filesystem::create_directories(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    benchLogReset();
    tix::LogAufDisk = -1;
    tix::LogStarten();
    benchLogRun(state, [](const std::string& t) { tix::Padd2(t); });
    tix::ResetProtokoll();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Padd2_ListAndFile);

void BM_Padd_Tick(benchmark::State& state)
{
    benchLogReset();
    benchLogRun(state, [](const std::string& t) { tix::Padd(t); });
    tix::ResetProtokoll();
}
BENCHMARK(BM_Padd_Tick);

// Reference: the time text and the line built with snprintf, appended to a capped vector.
void BM_Reference_FormatAndAppend(benchmark::State& state)
{
    std::vector<std::string> list;
    list.reserve(32001);
    benchLogRun(state, [&](const std::string& text) {
        const int s = static_cast<int>(core::clock::Time() * 86400.0);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        list.push_back(std::string(buf) + " " + text);
        if (list.size() > 32000) list.clear();
    });
}
BENCHMARK(BM_Reference_FormatAndAppend);

}  // namespace
