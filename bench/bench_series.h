// Gap-free random-walk bars (close, high, low, volume) for the indicator benchmarks, element 0
// empty as the library expects, plus a slowly rising line for the worst cases.
#pragma once
#include <algorithm>
#include <random>
#include <vector>

namespace bench_series {

struct Kurse {
    std::vector<float> close, high, low, volume, linie;
};

inline Kurse Zufallskurse(int bars, unsigned seed, float minSpanne, float linieStart, float linieSchritt)
{
    Kurse r;
    for (auto* v : {&r.close, &r.high, &r.low, &r.volume, &r.linie}) v->assign(bars + 2, 0.0f);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> step(-1.0f, 1.0f), spread(minSpanne, 1.5f), vol(100.0f, 900.0f);
    float p = 100.0f;
    for (int i = 1; i <= bars; ++i) {
        p = std::max(5.0f, p + step(gen));
        r.close[i] = p;
        r.high[i] = p + spread(gen);
        r.low[i] = p - spread(gen);
        r.volume[i] = vol(gen);
        r.linie[i] = linieStart + linieSchritt * i;
    }
    return r;
}

// The exponential average the plain way with the library's arithmetic: the chain runs in
// double, each bar stored as float.
inline void PlainEma(const float* s, float* t, int bars, double a)
{
    double e = s[1];
    t[1] = s[1];
    const double b = 1.0 - a;
    for (int i = 2; i <= bars; ++i) t[i] = static_cast<float>(e = a * s[i] + b * e);
}

}  // namespace bench_series
