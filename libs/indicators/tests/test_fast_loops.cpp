// The straight loops of gap-free series against the bar-by-bar loops with their gap tests:
// identical bytes in every element of every output, on gap-free, gapped, constant, rising and
// random series, at counts 1, n, n + 1 and 32767 (n = 14; the parabolic stop takes 5 bars).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "libs/indicators/averages.h"
#include "libs/indicators/gap_loops.h"
#include "libs/indicators/oscillators.h"
#include "libs/indicators/parabolic.h"
#include "libs/indicators/parabolic_loop.h"

namespace {

constexpr int16_t kN = 14;
constexpr float kFrei = -7777.0f;  // what the caller left in the outputs

struct Reihe {
    const char* name;
    std::function<float(int, std::mt19937&)> wert;
};

// Element 0 empty, bars 1..count, guard elements after them.
std::vector<float> fl_reihe(const Reihe& r, int count)
{
    std::mt19937 zufall(4711);
    std::vector<float> s(static_cast<size_t>(count) + 3, 0.0f);
    for (int i = 1; i <= count; ++i) s[static_cast<size_t>(i)] = r.wert(i, zufall);
    return s;
}

const std::vector<Reihe>& fl_reihen()
{
    static const std::vector<Reihe> r = {
        {"random walk", [](int, std::mt19937& z) {
             static float p = 100.0f;
             p += std::uniform_real_distribution<float>(-1.0f, 1.0f)(z);
             return p < 5.0f ? (p = 5.0f) : p;
         }},
        {"gapped", [](int i, std::mt19937& z) {
             return i % 7 == 3 || i < 4 ? 0.0f : std::uniform_real_distribution<float>(50.0f, 150.0f)(z);
         }},
        {"gap at the end", [](int i, std::mt19937&) { return i % 100 == 0 ? 0.0f : 20.0f + 0.5f * static_cast<float>(i % 9); }},
        {"constant", [](int, std::mt19937&) { return 42.5f; }},
        {"rising", [](int i, std::mt19937&) { return 10.0f + 0.001f * static_cast<float>(i); }},
        {"random signs", [](int, std::mt19937& z) {
             const float v = std::uniform_real_distribution<float>(-3.0f, 3.0f)(z);
             return v == 0.0f ? 1.0f : v;
         }},
    };
    return r;
}

// Runs both forms on fresh copies of the input and the untouched outputs; true when every
// element of input and outputs is the same.
using Lauf = std::function<void(std::vector<float>& ein, std::vector<std::vector<float>>& aus, int count)>;

bool fl_gleich(const std::vector<float>& in, int ausgaben, int count, const Lauf& alt, const Lauf& neu, std::string& wo)
{
    std::vector<float> a = in, b = in;
    std::vector<std::vector<float>> oa(static_cast<size_t>(ausgaben), std::vector<float>(in.size(), kFrei));
    std::vector<std::vector<float>> ob = oa;
    alt(a, oa, count);
    neu(b, ob, count);
    if (std::memcmp(a.data(), b.data(), a.size() * 4) != 0) {
        wo = "input";
        return false;
    }
    for (size_t k = 0; k < oa.size(); ++k)
        for (size_t i = 0; i < in.size(); ++i)
            if (std::memcmp(&oa[k][i], &ob[k][i], 4) != 0) {
                wo = "output " + std::to_string(k) + " bar " + std::to_string(i);
                return false;
            }
    return true;
}

struct Routine {
    const char* name;
    int ausgaben;
    Lauf alt, neu;
};

std::vector<Routine> fl_routinen()
{
    using V = std::vector<float>;
    using VV = std::vector<std::vector<float>>;
    std::vector<Routine> r;
    const float alpha = 2.0f / 15.0f;
    r.push_back({"meanexpo", 1,
                 [=](V& s, VV& o, int c) { ind_schritt::expoChain<int32_t>(s.data(), o[0].data(), c, alpha, 1); },
                 [=](V& s, VV& o, int c) { meanexpo(s.data(), o[0].data(), static_cast<int16_t>(c), alpha, 1); }});
    r.push_back({"meanexpo_l from 5", 1,
                 [=](V& s, VV& o, int c) { ind_schritt::expoChain<int64_t>(s.data(), o[0].data(), c, alpha, 5); },
                 [=](V& s, VV& o, int c) { meanexpo_l(s.data(), o[0].data(), c, alpha, 5); }});
    r.push_back({"meanexpo in place", 0,
                 [=](V& s, VV&, int c) { ind_schritt::expoChain<int32_t>(s.data(), s.data(), c, alpha, 1); },
                 [=](V& s, VV&, int c) { meanexpo(s.data(), s.data(), static_cast<int16_t>(c), alpha, 1); }});
    r.push_back({"meanarithmetisch", 1,
                 [](V& s, VV& o, int c) { ind_schritt::weighted<int32_t>(s.data(), o[0].data(), c, kN); },
                 [](V& s, VV& o, int c) { meanarithmetisch(s.data(), o[0].data(), static_cast<int16_t>(c), kN, 0); }});
    r.push_back({"meanarithmetisch_l in place", 0,
                 [](V& s, VV&, int c) { ind_schritt::weighted<int64_t>(s.data(), s.data(), c, kN); },
                 [](V& s, VV&, int c) { meanarithmetisch_l(s.data(), s.data(), c, kN, 0); }});
    r.push_back({"meanextra", 1,
                 [](V& s, VV& o, int c) { ind_schritt::simple<int32_t>(s.data(), o[0].data(), c, kN, 1); },
                 [](V& s, VV& o, int c) { meanextra(s.data(), o[0].data(), static_cast<int16_t>(c), kN, 1); }});
    r.push_back({"meanextra_l from 3", 1,
                 [](V& s, VV& o, int c) { ind_schritt::simple<int64_t>(s.data(), o[0].data(), c, kN, 3); },
                 [](V& s, VV& o, int c) { meanextra_l(s.data(), o[0].data(), c, kN, 3); }});
    for (int16_t mode : {0, 1, 2})
        r.push_back({mode == 0 ? "momentum 0" : mode == 1 ? "momentum 1" : "momentum 2", 1,
                     [=](V& s, VV& o, int c) {
                         ind_schritt::momentum(s.data(), o[0].data(), static_cast<int16_t>(c), kN, mode, 1);
                     },
                     [=](V& s, VV& o, int c) { momentum(s.data(), o[0].data(), static_cast<int16_t>(c), kN, mode, 1); }});
    r.push_back({"cci", 2,
                 [](V& s, VV& o, int c) { ind_schritt::cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), kN, 1); },
                 [](V& s, VV& o, int c) { cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), kN, 1); }});
    r.push_back({"trix", 3,
                 [=](V& s, VV& o, int c) {
                     const auto n = static_cast<int16_t>(c);
                     const float a = static_cast<float>(2.0 / (kN + 1.0));
                     ind_schritt::expoChain<int32_t>(s.data(), o[0].data(), n, a, 1);
                     ind_schritt::expoChain<int32_t>(o[0].data(), o[1].data(), n, a, 1);
                     ind_schritt::expoChain<int32_t>(o[1].data(), o[0].data(), n, a, 1);
                     ind_schritt::momentum(o[0].data(), o[2].data(), n, 2, 1, 1);
                 },
                 [](V& s, VV& o, int c) { trix(s.data(), o[0].data(), o[1].data(), o[2].data(), kN, static_cast<int16_t>(c), 1); }});
    r.push_back({"meanparabolic", 2,
                 [](V& s, VV& o, int c) { ind_schritt::meanparabolic(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 5, 0.02f); },
                 [](V& s, VV& o, int c) { meanparabolic(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 5, 0.02f); }});
    return r;
}

TEST(FastLoops, StraightLoopsGiveTheBytesOfTheBarByBarLoops)
{
    const auto routinen = fl_routinen();
    for (const Reihe& reihe : fl_reihen())
        for (const int count : {1, int{kN}, kN + 1, 32767}) {
            const std::vector<float> in = fl_reihe(reihe, count);
            for (const Routine& r : routinen) {
                std::string wo;
                EXPECT_TRUE(fl_gleich(in, r.ausgaben, count, r.alt, r.neu, wo))
                    << r.name << ", " << reihe.name << ", " << count << " bars: " << wo;
            }
        }
}

}  // namespace
