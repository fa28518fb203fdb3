// Block decoding of the feed buffer library per record against a table of 1000 sorted share
// keys: blocks of 100 share records (last price and volume) for securities spread over the table.
#include "libs/feedbuffer/qvx3_32.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBenchFbRecords = 100;
// The feed of a thousand shares the benchmark decodes (the library holds many more).
constexpr int kBenchFbWertpapiere = 1000;

struct BenchFbFeed {
    std::vector<uint8_t> bytes;
    std::string hex;
};

const BenchFbFeed& benchFbFeed()
{
    static const BenchFbFeed feed = [] {
        // 1000 share numbers with distinct keys, loaded sorted as the adapter does.
        std::vector<std::pair<std::string, int32_t>> keys;
        for (int32_t v = 12345; int(keys.size()) < kBenchFbWertpapiere; v += 977) {
            uint8_t s[4];
            symbol(s, &v);
            std::string k = "GAC:" + std::string(reinterpret_cast<char*>(s), 3);
            if (s[3] != ' ') k += char(s[3]);
            if (std::none_of(keys.begin(), keys.end(), [&](const auto& e) { return e.first == k; }))
                keys.emplace_back(k, v);
        }
        std::sort(keys.begin(), keys.end());
        dllreset(0);
        setzewpzmitpuffer(int16_t(keys.size()));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            uint8_t b[18] = {};
            std::memcpy(b, keys[i].first.data(), keys[i].first.size());
            wpktos(b, int16_t(i + 1));
        }
        std::mt19937 gen(7);
        std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
        std::vector<uint8_t> area;
        for (int r = 0; r < kBenchFbRecords; ++r) {
            const int32_t v = keys[pick(gen)].second;
            const int32_t preis = 10000 + int32_t(gen() % 5000), volumen = int32_t(gen() % 100000);
            const uint8_t rec[] = {uint8_t(v), uint8_t(v >> 8), uint8_t(((v >> 16) & 15) | 0x60), 2, 0x22,
                                   uint8_t(preis), uint8_t(preis >> 8), uint8_t(0x80 | ((preis >> 16) & 15)),
                                   uint8_t(volumen), uint8_t(volumen >> 8), uint8_t(0x10 | ((volumen >> 16) & 15))};
            area.insert(area.end(), std::begin(rec), std::end(rec));
        }
        BenchFbFeed f;
        f.bytes.resize(area.size() + 2);
        f.bytes[0] = uint8_t(area.size());
        f.bytes[1] = uint8_t(area.size() >> 8);
        std::copy(area.begin(), area.end(), f.bytes.begin() + 2);
        static const char* d = "0123456789ABCDEF";
        for (uint8_t x : f.bytes) {
            f.hex += d[x >> 4];
            f.hex += d[x & 15];
        }
        return f;
    }();
    return feed;
}

void benchFbPerRecord(benchmark::State& state)
{
    state.counters["ns_per_record"] = benchmark::Counter(
        kBenchFbRecords * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Hex text as the feed adapter passes it; decoding is in place, so each round gets a fresh copy.
void BM_FeedBufferHexBlock(benchmark::State& state)
{
    const auto& feed = benchFbFeed();
    std::string work = feed.hex;
    for (auto _ : state) {
        std::memcpy(work.data(), feed.hex.data(), feed.hex.size());
        server(reinterpret_cast<uint8_t*>(work.data()), int16_t(work.size()), 0);
        benchmark::DoNotOptimize(work.data());
    }
    benchFbPerRecord(state);
}
BENCHMARK(BM_FeedBufferHexBlock);

void BM_FeedBufferByteBlock(benchmark::State& state)
{
    const auto& feed = benchFbFeed();
    std::vector<uint8_t> work = feed.bytes;
    for (auto _ : state) {
        server(work.data(), int16_t(work.size()), 1);
        benchmark::DoNotOptimize(work.data());
    }
    benchFbPerRecord(state);
}
BENCHMARK(BM_FeedBufferByteBlock);

}  // namespace
