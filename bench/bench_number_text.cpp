// Number texts per call: core::Str, core::Val and two price columns over a fixed array of
// 4096 values, each beside the same work written the plain way (snprintf / strtod), so the
// ratio can be read from one run.
#include "core/number_texts.h"
#include "core/runtime/number_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Length of the float array, and through it of the double and text arrays, which are built from it
// element by element.
constexpr size_t kBenchNumberCount = 4096;

// Prices as the quote road sees them, mixed with some wide-range values.
const std::vector<float>& benchNumberFloats()
{
    // Built on the first call and shared afterwards, so a benchmark and its reference read the
    // same values. The fixed seed makes the generator repeat its sequence in every run.
    static const std::vector<float> values = [] {
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> price(0.5f, 20000.0f);
        std::uniform_real_distribution<float> exponent(-8.0f, 12.0f);
        std::vector<float> v;
        // Every fourth value (i = 3, 7, 11 ...) is a power of ten between 1E-8 and 1E12, the other
        // three are prices rounded to whole cents: 123.456 becomes 12345.6, rounds to 12346 and is
        // stored as 123.46.
        for (size_t i = 0; i < kBenchNumberCount; ++i)
            v.push_back(i % 4 == 3 ? std::pow(10.0f, exponent(gen)) : std::round(price(gen) * 100.0f) / 100.0f);
        return v;
    }();
    return values;
}

const std::vector<double>& benchNumberDoubles()
{
    static const std::vector<double> values = [] {
        std::vector<double> v;
        std::mt19937_64 gen(11);
        std::uniform_real_distribution<double> any(-1e6, 1e6);
        for (float f : benchNumberFloats()) v.push_back(f);
        // Overwrites the even places 0 to 4094 with values of both signs; the division by three
        // gives them long fractions that use the full 15 digits. The odd places keep the widened
        // floats, half of them prices and half powers of ten.
        for (size_t i = 0; i < kBenchNumberCount / 2; ++i) v[i * 2] = any(gen) / 3.0;
        return v;
    }();
    return values;
}

const std::vector<std::string>& benchNumberTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        // Val is measured on the texts that Str itself writes for the same floats.
        for (float f : benchNumberFloats()) t.push_back(core::Str(f));
        return t;
    }();
    return texts;
}

// Calls fn with the indices 0 to count - 1 in turn, one call per iteration, so items per second
// are calls per second. The wrap is a compare instead of a division to keep the loop's own cost
// small; count must be at least 1.
template <typename Fn>
void benchNumberLoop(benchmark::State& state, size_t count, Fn fn)
{
    size_t i = 0;
    for (auto _ : state) {
        fn(i);
        if (++i == count) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StrFloat(benchmark::State& state)
{
    const auto& v = benchNumberFloats();
    benchNumberLoop(state, v.size(), [&](size_t i) { benchmark::DoNotOptimize(core::Str(v[i])); });
}

void BM_StrFloat_snprintf(benchmark::State& state)
{
    const auto& v = benchNumberFloats();
    benchNumberLoop(state, v.size(), [&](size_t i) {
        char buf[32];
        // The blank flag keeps a column for the sign of non-negative values. The longest text,
        // such as -1.234567E-08, has 13 characters, so nothing is cut and n is the true length.
        const int n = std::snprintf(buf, sizeof buf, "% .7G", static_cast<double>(v[i]));
        benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(n)));
    });
}

void BM_StrDouble(benchmark::State& state)
{
    const auto& v = benchNumberDoubles();
    benchNumberLoop(state, v.size(), [&](size_t i) { benchmark::DoNotOptimize(core::Str(v[i])); });
}

void BM_StrDouble_snprintf(benchmark::State& state)
{
    const auto& v = benchNumberDoubles();
    benchNumberLoop(state, v.size(), [&](size_t i) {
        char buf[40];
        const int n = std::snprintf(buf, sizeof buf, "% .15G", v[i]);
        benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(n)));
    });
}

void BM_Val(benchmark::State& state)
{
    const auto& t = benchNumberTexts();
    benchNumberLoop(state, t.size(), [&](size_t i) { benchmark::DoNotOptimize(core::Val(t[i])); });
}

void BM_Val_strtod(benchmark::State& state)
{
    const auto& t = benchNumberTexts();
    // strtod skips leading blanks by itself, so the texts go in unchanged.
    benchNumberLoop(state, t.size(), [&](size_t i) { benchmark::DoNotOptimize(std::strtod(t[i].c_str(), nullptr)); });
}

void BM_Zahl2(benchmark::State& state)
{
    const auto& v = benchNumberFloats();
    benchNumberLoop(state, v.size(), [&](size_t i) { benchmark::DoNotOptimize(tix::Zahl2(v[i])); });
}

void BM_Zahl2_snprintf(benchmark::State& state)
{
    const auto& v = benchNumberFloats();
    benchNumberLoop(state, v.size(), [&](size_t i) {
        char buf[48];
        const double x = v[i];
        // Works on the absolute value in cents and rounds up only from about 0.7 cents: 1.236
        // gives 123.9 and stays 1.23, 1.238 gives 124.1 and becomes 1.24. The sign is put in front
        // separately.
        const double k = std::floor(std::fabs(x) * 100.0 + 0.3);
        const int n = std::snprintf(buf, sizeof buf, "%s%.2f", x < 0 ? "-" : "", k / 100.0);
        benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(n)));
    });
}

void BM_KursR8S(benchmark::State& state)
{
    const auto& v = benchNumberFloats();
    benchNumberLoop(state, v.size(), [&](size_t i) { benchmark::DoNotOptimize(tix::KursR8S(v[i])); });
}

void BM_KursR8S_snprintf(benchmark::State& state)
{
    const auto& v = benchNumberFloats();
    benchNumberLoop(state, v.size(), [&](size_t i) {
        char buf[48];
        const double x = v[i];
        // Three decimals from 1000 on, four below: 1234.5678 becomes 1234.568 and 12.34567 becomes
        // 12.3457. The format drops trailing zeros and fills with blanks on the right to at least
        // eight characters.
        const double scale = x >= 1000.0 ? 1000.0 : 10000.0;
        const int n = std::snprintf(buf, sizeof buf, "%-8.15G", std::floor(x * scale + 0.5) / scale);
        benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(n)));
    });
}

BENCHMARK(BM_StrFloat);
BENCHMARK(BM_StrFloat_snprintf);
BENCHMARK(BM_StrDouble);
BENCHMARK(BM_StrDouble_snprintf);
BENCHMARK(BM_Val);
BENCHMARK(BM_Val_strtod);
BENCHMARK(BM_Zahl2);
BENCHMARK(BM_Zahl2_snprintf);
BENCHMARK(BM_KursR8S);
BENCHMARK(BM_KursR8S_snprintf);

}  // namespace
