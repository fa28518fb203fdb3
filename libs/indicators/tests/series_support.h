// Series builders the indicator tests share: element 0 plus the bars, guard elements after them.
#pragma once
#include <initializer_list>
#include <random>
#include <vector>

namespace ind_testing {

inline constexpr float kUntouched = -7777.0f;

// Element 0 plus the given bars, with two guard elements after the data.
inline std::vector<float> series(std::initializer_list<float> bars)
{
    std::vector<float> s{0.0f};
    s.insert(s.end(), bars);
    s.push_back(0.0f);
    s.push_back(0.0f);
    return s;
}

inline std::vector<float> untouched(size_t size) { return std::vector<float>(size, kUntouched); }

// Bars 1..count with values 50..150 in steps of 0.25 and, if gaps, about one bar in six empty.
inline std::vector<float> randomSeries(int count, bool gaps, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> value(200, 600);
    std::uniform_int_distribution<int> gap(0, 5);
    std::vector<float> s(count + 3, 0.0f);
    for (int i = 1; i <= count; ++i) s[i] = (gaps && gap(rng) == 0) ? 0.0f : value(rng) * 0.25f;
    return s;
}

}  // namespace ind_testing
