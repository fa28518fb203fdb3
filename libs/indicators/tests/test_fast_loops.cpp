// The straight loops of gap-free series against the bar-by-bar loops with their gap tests:
// identical bytes in every element of every input and output, on gap-free, gapped, constant,
// rising and random series, at counts 1, n, n + 1, 40 and 32767 (n = 14; the parabolic stop
// takes 5 bars, ease a window of 5, coppock a spacing of 3). Besides the close each routine
// gets a high, a low, a volume and a base series with gaps of their own where the close has
// them; a few calls put an output over an input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "libs/indicators/averages.h"
#include "libs/indicators/copies.h"
#include "libs/indicators/gap_loops.h"
#include "libs/indicators/oscillators.h"
#include "libs/indicators/parabolic.h"
#include "libs/indicators/parabolic_loop.h"
#include "libs/indicators/statistics.h"
#include "libs/indicators/stochastic.h"
#include "libs/indicators/trend.h"
#include "libs/indicators/tests/bar_by_bar.h"

namespace {

// Window length of most cases and source of the counts 14 and 15 in the first test: at 14 bars a
// window of 14 fits exactly once, at 15 twice. alpha in fl_routinen is written for this value, so
// the two change together.
constexpr int16_t kN = 14;
// Both forms start from outputs filled with this value, so an element that just one of them writes
// shows up as a difference. A fill of 0 would hide a 0 that one form writes and the other leaves
// out.
constexpr float kFrei = -7777.0f;  // what the caller left in the outputs

// Recipe for one input series. The value function gives the close, and fl_eingaben derives the
// other four series from it.
struct Reihe {
    const char* name;
    // Gets the bar number, from 1, and the shared generator, and returns the close of that bar; 0
    // stands for a gap. It is called once per bar in rising order, and a bar that returns a fixed
    // value may leave the generator untouched.
    std::function<float(int, std::mt19937&)> wert;
    bool luecken;  // high, low, volume and base get gaps of their own
};

// Element 0 empty, bars 1..count, guard elements after them.
std::vector<float> fl_reihe(const Reihe& r, int count)
{
    // A fixed seed, restarted for every series, lets a failing bar be found again in the next run.
    std::mt19937 zufall(4711);
    // The three extra elements are element 0 and two guards. For 14 bars that makes 17 elements,
    // with the guards at 15 and 16, still 0 for any routine that should stop at the count.
    std::vector<float> s(static_cast<size_t>(count) + 3, 0.0f);
    for (int i = 1; i <= count; ++i) s[static_cast<size_t>(i)] = r.wert(i, zufall);
    return s;
}

// Series 0 the close (or the only source), 1 high, 2 low, 3 volume, 4 base.
std::vector<std::vector<float>> fl_eingaben(const Reihe& r, int count)
{
    // All five begin as the close, so element 0 and the guards are 0 everywhere; the loop below
    // replaces bars 1 to count in series 1 to 4 only.
    std::vector<std::vector<float>> e(5, fl_reihe(r, count));
    std::mt19937 zufall(815);
    std::uniform_real_distribution<float> spanne(0.0f, 1.5f), menge(100.0f, 900.0f), basis(0.5f, 2.0f);
    const std::vector<float>& c = e[0];
    for (int i = 1; i <= count; ++i) {
        // Bars 2, 7, 12, 17 and so on. The tests below split them: the high is empty at 2, 12, 22
        // and the low at 7, 17, 27, so the two are never taken out at the same bar.
        const bool luecke = r.luecken && i % 5 == 2;
        // A close equal to that of bar 1 gets high and low equal to it. This keeps the constant
        // series without any range, and it keeps high and low at 0 over gaps when the series
        // itself begins with a gap. Bar 1 never has a range.
        const bool konstant = c[i] == c[1];
        // The conditions nest from the left: the gap first, then the flat bar, then a random
        // distance above the close. The generator is drawn from only in the last case, so the
        // draws for later bars depend on which cases came before.
        e[1][i] = luecke && i % 10 == 2 ? 0.0f : konstant ? c[i] : c[i] + spanne(zufall);
        e[2][i] = luecke && i % 10 == 7 ? 0.0f : konstant ? c[i] : c[i] - spanne(zufall);
        e[3][i] = r.luecken && i % 9 == 4 ? 0.0f : menge(zufall);
        // The remainder 1 also takes bar 1, so in the series with gaps of their own the base
        // starts with an empty bar, then has more at 9, 17 and 25.
        e[4][i] = r.luecken && i % 8 == 1 ? 0.0f : basis(zufall);
    }
    return e;
}

const std::vector<Reihe>& fl_reihen()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Reihe> r = {
        {"random walk", [](int, std::mt19937& z) {
             // The level is static: the generator restarts with each series, but the walk goes on
             // from where the previous one ended. The prices therefore depend on the order in
             // which the counts are run. Both forms still see the same ones, as they work on
             // copies of one input.
             static float p = 100.0f;
             p += std::uniform_real_distribution<float>(-1.0f, 1.0f)(z);
             // The floor is written back into p, so the walk goes on from 5 and cannot come near
             // 0, which would read as a gap.
             return p < 5.0f ? (p = 5.0f) : p;
         }, false},
        {"gapped", [](int i, std::mt19937& z) {
             // Bars 1 to 3 are empty, then 10, 17, 24 and so on. No stretch of 14 bars is free of
             // gaps, while short windows of 2 to 5 bars do find some.
             return i % 7 == 3 || i < 4 ? 0.0f : std::uniform_real_distribution<float>(50.0f, 150.0f)(z);
         }, true},
        {"gap at the end", [](int i, std::mt19937&) { return i % 100 == 0 ? 0.0f : 20.0f + 0.5f * static_cast<float>(i % 9); }, false},
        {"leading gaps", [](int i, std::mt19937& z) {
             // At 1, 14 and 15 bars this series is nothing but gaps; at 40 bars the last 20 hold
             // prices.
             return i <= 20 ? 0.0f : std::uniform_real_distribution<float>(50.0f, 150.0f)(z);
         }, false},
        // One gap, and later bars that compare with the bars just before and after it.
        {"lone gap at bar 1030", [](int i, std::mt19937& z) {
             // Only the run of 32767 bars reaches this gap. Shorter runs of this series have none.
             return i == 1030 ? 0.0f : std::uniform_real_distribution<float>(50.0f, 150.0f)(z);
         }, false},
        // 0.00001f lies just below 0.00001: routines that skip values up to 0.00001 skip it.
        {"one bar at 0.00001", [](int i, std::mt19937& z) {
             // Bar 25 lies inside the runs of 40 and 32767 bars. The value is not 0, so a test for
             // 0 alone takes it as a price.
             return i == 25 ? 0.00001f : std::uniform_real_distribution<float>(50.0f, 150.0f)(z);
         }, false},
        {"constant", [](int, std::mt19937&) { return 42.5f; }, false},
        {"rising", [](int i, std::mt19937&) { return 10.0f + 0.001f * static_cast<float>(i); }, false},
        {"steep rise", [](int i, std::mt19937&) { return 10.0f + 0.5f * static_cast<float>(i % 1000); }, false},
        {"random signs", [](int, std::mt19937& z) {
             const float v = std::uniform_real_distribution<float>(-3.0f, 3.0f)(z);
             // An exact 0 would be a gap, and this close is meant to have none; the gaps here sit
             // in high, low, volume and base.
             return v == 0.0f ? 1.0f : v;
         }, true},
        {"huge with NaN", [](int i, std::mt19937& z) {
             // NaN stands at bars 50, 147, 244 and so on, so only the longest run holds any. It
             // compares unequal to 0 and to itself, and a test for 0 does not stop it from
             // entering a sum.
             return i % 97 == 50 ? std::numeric_limits<float>::quiet_NaN()
                                 : std::uniform_real_distribution<float>(1e9f, 3e9f)(z);
         }, false},
    };
    return r;
}

// Runs both forms on fresh copies of the inputs and the untouched outputs; true when every
// element of inputs and outputs is the same.
using V = std::vector<float>;
using VV = std::vector<std::vector<float>>;
using Lauf = std::function<void(VV& ein, VV& aus, int count)>;

// Whether two elements hold the same. LLVM keeps no NaN's sign or payload through arithmetic (it
// may swap the operands of a sum), so under clang, which builds the sanitizer build, any two NaNs
// are the same; gcc keeps the operands' order, and so the bytes, and is held to them.
bool fl_dasselbe(const float& x, const float& y)
{
#if defined(__clang__)
    if (std::isnan(x) && std::isnan(y)) return true;
#endif
    // Bytes instead of ==, because == takes 0 and -0 as equal and a NaN as different from itself.
    // Here 0 and -0 differ, and two NaNs with the same bits agree.
    return std::memcmp(&x, &y, 4) == 0;
}

// Works for outputs of their own and for calls that write over an input, since both groups of
// arrays are compared after the runs. The text in wo names the first difference and is set only
// when the result is false.
bool fl_gleich(const VV& in, int ausgaben, int count, const Lauf& alt, const Lauf& neu, std::string& wo)
{
    // Each form gets its own copy. With a shared one, the second form would start from what an
    // in-place call of the first had left there.
    VV a = in, b = in;
    // Twice the bars: the point routines write two values per bar.
    VV oa(static_cast<size_t>(ausgaben), V(std::max(2 * in[0].size(), size_t{3 * 3001 + 3}), kFrei));
    // Same fill and same size for both. The size is at least 9006 elements, which holds for all
    // counts up to 40; at 32767 bars it is 2 * 32770 = 65540.
    VV ob = oa;
    alt(a, oa, count);
    neu(b, ob, count);
    // Runs over whole arrays, element 0 and guards included, so a write just outside the bars
    // counts as a difference too. For the cases with 0 outputs this loop is the entire check.
    for (size_t k = 0; k < a.size(); ++k)
        if (!std::equal(a[k].begin(), a[k].end(), b[k].begin(), fl_dasselbe)) {
            wo = "input " + std::to_string(k);
            return false;
        }
    for (size_t k = 0; k < oa.size(); ++k)
        for (size_t i = 0; i < oa[k].size(); ++i)
            if (!fl_dasselbe(oa[k][i], ob[k][i])) {
                // The element is the place in the array. It is the bar number only for routines
                // that write one value per bar.
                wo = "output " + std::to_string(k) + " element " + std::to_string(i);
                return false;
            }
    return true;
}

// One call in two forms: alt is the reference, neu the routine under test. Both must pass the same
// lengths, starts and array numbers, or the comparison tells nothing about the loops.
struct Routine {
    std::string name;
    // Number of output arrays fl_gleich creates. It must exceed the highest index the two lambdas
    // use on their outputs; 0 means the results land in the inputs.
    int ausgaben;
    Lauf alt, neu;
};

// Builds the table once; the first test runs it on every series and count. The lambdas outlive
// this function, so they capture lengths, starts and helpers by value. A capture by reference
// would point at locals that are gone when the test calls them.
std::vector<Routine> fl_routinen()
{
    std::vector<Routine> r;
    // The usual factor 2 / (n + 1) for n = 14, about 0.1333, as a fixed number that does not
    // follow kN.
    const float alpha = 2.0f / 15.0f;
    r.push_back({"meanexpo", 1,
                 [=](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::expoChain<int32_t>(s.data(), o[0].data(), c, alpha, 1); },
                 [=](VV& e, VV& o, int c) { V& s = e[0]; meanexpo(s.data(), o[0].data(), static_cast<int16_t>(c), alpha, 1); }});
    // With a start after bar 1 the elements before it matter as well: whether a form fills them or
    // leaves them alone, the other has to do the same. At 1 bar the start lies beyond the data.
    r.push_back({"meanexpo_l from 5", 1,
                 [=](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::expoChain<int64_t>(s.data(), o[0].data(), c, alpha, 5); },
                 [=](VV& e, VV& o, int c) { V& s = e[0]; meanexpo_l(s.data(), o[0].data(), c, alpha, 5); }});
    // Source and target are one array. A form that loads several bars before it stores would see
    // other values than one going bar by bar if a later step reads an element already written, so
    // the in-place cases check the order of reads and writes.
    r.push_back({"meanexpo in place", 0,
                 [=](VV& e, VV&, int c) { V& s = e[0]; ind_schritt::expoChain<int32_t>(s.data(), s.data(), c, alpha, 1); },
                 [=](VV& e, VV&, int c) { V& s = e[0]; meanexpo(s.data(), s.data(), static_cast<int16_t>(c), alpha, 1); }});
    r.push_back({"meanarithmetisch", 1,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::weighted<int32_t>(s.data(), o[0].data(), c, kN); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; meanarithmetisch(s.data(), o[0].data(), static_cast<int16_t>(c), kN, 0); }});
    // Long windows: up to 256 bars the values go into double once a block, beyond as floats.
    for (const int32_t n : {250, 300})
        r.push_back({n == 250 ? "meanarithmetisch 250" : "meanarithmetisch 300", 1,
                     [=](VV& e, VV& o, int c) { ind_schritt::weighted<int32_t>(e[0].data(), o[0].data(), c, n); },
                     [=](VV& e, VV& o, int c) { meanarithmetisch_l(e[0].data(), o[0].data(), c, n, 0); }});
    // A window of 14 reaches back over up to 13 bars that may already hold results, so an in-place
    // average depends on the order of work far more than a step that looks at one bar.
    r.push_back({"meanarithmetisch_l in place", 0,
                 [](VV& e, VV&, int c) { V& s = e[0]; ind_schritt::weighted<int64_t>(s.data(), s.data(), c, kN); },
                 [](VV& e, VV&, int c) { V& s = e[0]; meanarithmetisch_l(s.data(), s.data(), c, kN, 0); }});
    r.push_back({"meanextra", 1,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::simple<int32_t>(s.data(), o[0].data(), c, kN, 1); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; meanextra(s.data(), o[0].data(), static_cast<int16_t>(c), kN, 1); }});
    // Start 3 with a window of 14 moves the first full window on by two bars compared with the
    // case above.
    r.push_back({"meanextra_l from 3", 1,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::simple<int64_t>(s.data(), o[0].data(), c, kN, 3); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; meanextra_l(s.data(), o[0].data(), c, kN, 3); }});
    // The three modes run with the same distance of 14 and the same start, so a failure in just
    // one of them points at that mode's own arithmetic.
    for (int16_t mode : {0, 1, 2})
        r.push_back({mode == 0 ? "momentum 0" : mode == 1 ? "momentum 1" : "momentum 2", 1,
                     [=](VV& e, VV& o, int c) { V& s = e[0];
                         ind_schritt::momentum(s.data(), o[0].data(), static_cast<int16_t>(c), kN, mode, 1);
                     },
                     [=](VV& e, VV& o, int c) { V& s = e[0]; momentum(s.data(), o[0].data(), static_cast<int16_t>(c), kN, mode, 1); }});
    r.push_back({"cci", 2,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), kN, 1); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), kN, 1); }});
    // Windows across the blocks of deviations: a long one, and a start that moves the blocks.
    r.push_back({"cci 250", 2,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 250, 1); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 250, 1); }});
    // A short window of 3 with a start at bar 5; at 1 bar there is nothing to compute, and both
    // forms must then leave the same outputs.
    r.push_back({"cci from 5", 2,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 3, 5); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; cci(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 3, 5); }});
    // The reference is put together from the bar-by-bar steps. All three outputs are compared,
    // working arrays included, so the steps must also leave the same intermediate values behind.
    r.push_back({"trix", 3,
                 [=](VV& e, VV& o, int c) { V& s = e[0];
                     const auto n = static_cast<int16_t>(c);
                     // Divided in double and narrowed to float afterwards. The factor has to match
                     // to the last bit, since a difference would pass through three averages in a
                     // row.
                     const float a = static_cast<float>(2.0 / (kN + 1.0));
                     ind_schritt::expoChain<int32_t>(s.data(), o[0].data(), n, a, 1);
                     ind_schritt::expoChain<int32_t>(o[0].data(), o[1].data(), n, a, 1);
                     // The third average goes back into output 0 and replaces the first one. At
                     // the end output 0 holds the third average and output 1 the second.
                     ind_schritt::expoChain<int32_t>(o[1].data(), o[0].data(), n, a, 1);
                     // In the argument order of the momentum cases above this is distance 2, mode
                     // 1, start 1. It reads the third average, so it has to come after the line
                     // before it.
                     ind_schritt::momentum(o[0].data(), o[2].data(), n, 2, 1, 1);
                 },
                 [](VV& e, VV& o, int c) { V& s = e[0]; trix(s.data(), o[0].data(), o[1].data(), o[2].data(), kN, static_cast<int16_t>(c), 1); }});
    r.push_back({"meanparabolic", 2,
                 [](VV& e, VV& o, int c) { V& s = e[0]; ind_schritt::meanparabolic(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 5, 0.02f); },
                 [](VV& e, VV& o, int c) { V& s = e[0]; meanparabolic(s.data(), o[0].data(), o[1].data(), static_cast<int16_t>(c), 5, 0.02f); }});
    // Routines with straight loops of their own; the references are today's loops (bar_by_bar.h).
    const auto n16 = [](int c) { return static_cast<int16_t>(c); };
    // The point routines write 32-bit integers. They go into the memory of a float output, which
    // has elements of the same 4 bytes, so fl_gleich can compare them like the other results.
    const auto punkte = [](V& o) { return reinterpret_cast<int32_t*>(o.data()); };
    // The volume-weighted average; volumes lie around its cap of 500.
    for (int16_t start : {1, 3})
        r.push_back({start == 1 ? "vtmov" : "vtmov from 3", 1,
                     [=](VV& e, VV& o, int c) { alt::vtmov(e[0].data(), e[3].data(), o[0].data(), kN, start, n16(c)); },
                     [=](VV& e, VV& o, int c) { vtmov(e[0].data(), e[3].data(), o[0].data(), kN, start, n16(c)); }});
    // The result goes over the price, with a window of just 2 bars, so even the run of 14 bars has
    // many windows that follow a written element.
    r.push_back({"vtmov over its price", 0,
                 [=](VV& e, VV&, int c) { alt::vtmov(e[0].data(), e[3].data(), e[0].data(), 2, 1, n16(c)); },
                 [=](VV& e, VV&, int c) { vtmov(e[0].data(), e[3].data(), e[0].data(), 2, 1, n16(c)); }});
    // The range oscillators: windows of one bar, of 14, 45 and 64 (the longest taken by doubling)
    // and 65, the longest held on the stack and one more.
    for (int16_t n : {int16_t{1}, kN, int16_t{45}, int16_t{64}, int16_t{65}, int16_t{250}, int16_t{1024}, int16_t{1025}}) {
        const std::string t = std::to_string(n);
        // Two routines at each of eight lengths. The long windows also meet the short counts: 1025
        // at 40 bars never fills, and the outputs must agree there as well.
        r.push_back({"percentr2 " + t, 1,
                     [=](VV& e, VV& o, int c) { alt::percentr2(e[0].data(), o[0].data(), n16(c), n); },
                     [=](VV& e, VV& o, int c) { percentr2(e[0].data(), o[0].data(), n16(c), n); }});
        // High and low bring gaps of their own at different bars, so a window can be complete in
        // the close and broken in just one of the others.
        r.push_back({"percentrCHL " + t, 1,
                     [=](VV& e, VV& o, int c) { alt::percentrCHL(e[0].data(), e[1].data(), e[2].data(), o[0].data(), n16(c), n); },
                     [=](VV& e, VV& o, int c) { percentrCHL(e[0].data(), e[1].data(), e[2].data(), o[0].data(), n16(c), n); }});
    }
    r.push_back({"percentr2ori", 1,
                 [=](VV& e, VV& o, int c) { alt::percentr2ori(e[0].data(), o[0].data(), n16(c), kN); },
                 [=](VV& e, VV& o, int c) { percentr2ori(e[0].data(), o[0].data(), n16(c), kN); }});
    // One array serves as both high and low. A single bar then has no range, but a window of 5
    // bars usually does, and the two input pointers overlap completely.
    r.push_back({"percentrCHL, high and low one series", 1,
                 [=](VV& e, VV& o, int c) { alt::percentrCHL(e[0].data(), e[1].data(), e[1].data(), o[0].data(), n16(c), 5); },
                 [=](VV& e, VV& o, int c) { percentrCHL(e[0].data(), e[1].data(), e[1].data(), o[0].data(), n16(c), 5); }});
    r.push_back({"percentr2 in place", 0,
                 [=](VV& e, VV&, int c) { alt::percentr2(e[0].data(), e[0].data(), n16(c), 3); },
                 [=](VV& e, VV&, int c) { percentr2(e[0].data(), e[0].data(), n16(c), 3); }});
    // The lows are overwritten while later windows of 4 bars still look back at them.
    r.push_back({"percentrCHL over its low", 0,
                 [=](VV& e, VV&, int c) { alt::percentrCHL(e[0].data(), e[1].data(), e[2].data(), e[2].data(), n16(c), 4); },
                 [=](VV& e, VV&, int c) { percentrCHL(e[0].data(), e[1].data(), e[2].data(), e[2].data(), n16(c), 4); }});
    for (int16_t k : {1, 5})
        r.push_back({k == 1 ? "meanlang 1" : "meanlang 5", 1,
                     [=](VV& e, VV& o, int c) { alt::meanlang(e[0].data(), o[0].data(), n16(c), k); },
                     [=](VV& e, VV& o, int c) { meanlang(e[0].data(), o[0].data(), n16(c), k); }});
    r.push_back({"kcopy", 1,
                 [=](VV& e, VV& o, int c) { alt::kcopy(e[0].data(), o[0].data(), n16(c)); },
                 [=](VV& e, VV& o, int c) { kcopy(e[0].data(), o[0].data(), n16(c)); }});
    // The target is the source moved by one element. A plain forward loop would carry the first
    // value along and turn 7, 8, 9 into 7, 7, 7, 7, while a block move would give 7, 7, 8, 9. Both
    // forms have to agree on one result. The last write can fall on the first guard element, which
    // is why the arrays go beyond the count.
    r.push_back({"kcopy over its source one bar on", 0,
                 [=](VV& e, VV&, int c) { alt::kcopy(e[0].data(), e[0].data() + 1, n16(c)); },
                 [=](VV& e, VV&, int c) { kcopy(e[0].data(), e[0].data() + 1, n16(c)); }});
    r.push_back({"meanlang in place", 0,
                 [=](VV& e, VV&, int c) { alt::meanlang(e[0].data(), e[0].data(), n16(c), 3); },
                 [=](VV& e, VV&, int c) { meanlang(e[0].data(), e[0].data(), n16(c), 3); }});
    for (int16_t typ : {1, 2, 3})
        r.push_back({typ == 1 ? "onbalancevolume 1" : typ == 2 ? "onbalancevolume 2" : "onbalancevolume 3", 2,
                     [=](VV& e, VV& o, int c) {
                         // The second output serves only as room for the two extremes, in elements
                         // 0 and 1; the rest of it should keep its fill. The volume is the first
                         // argument here and the price the second.
                         alt::onbalancevolume(e[3].data(), e[0].data(), o[0].data(), n16(c), typ, &o[1][0], &o[1][1]);
                     },
                     [=](VV& e, VV& o, int c) {
                         onbalancevolume(e[3].data(), e[0].data(), o[0].data(), n16(c), typ, &o[1][0], &o[1][1]);
                     }});
    // The extremes point at element 0 and bar 1 of the result itself, so it matters whether they
    // are stored before, during or after the result.
    r.push_back({"onbalancevolume extremes in its result", 1,
                 [=](VV& e, VV& o, int c) {
                     alt::onbalancevolume(e[3].data(), e[0].data(), o[0].data(), n16(c), 3, &o[0][0], &o[0][1]);
                 },
                 [=](VV& e, VV& o, int c) {
                     onbalancevolume(e[3].data(), e[0].data(), o[0].data(), n16(c), 3, &o[0][0], &o[0][1]);
                 }});
    r.push_back({"tagesschwankung", 1,
                 [=](VV& e, VV& o, int c) { alt::tagesschwankung(e[0].data(), o[0].data(), 1, n16(c)); },
                 [=](VV& e, VV& o, int c) { tagesschwankung(e[0].data(), o[0].data(), 1, n16(c)); }});
    // The third argument is 0 here and 1 in the case above, so both values are run.
    r.push_back({"tagesschwankung in place", 0,
                 [=](VV& e, VV&, int c) { alt::tagesschwankung(e[0].data(), e[0].data(), 0, n16(c)); },
                 [=](VV& e, VV&, int c) { tagesschwankung(e[0].data(), e[0].data(), 0, n16(c)); }});
    r.push_back({"adva", 2,
                 [=](VV& e, VV& o, int c) { alt::adva(e[0].data(), o[0].data(), o[1].data(), kN, n16(c)); },
                 [=](VV& e, VV& o, int c) { adva(e[0].data(), o[0].data(), o[1].data(), kN, n16(c)); }});
    // Both output pointers name one array. Where the two results meet at the same element, the one
    // written last stays, and that order has to be the same in both forms.
    r.push_back({"adva into one total", 1,
                 [=](VV& e, VV& o, int c) { alt::adva(e[0].data(), o[0].data(), o[0].data(), 1, n16(c)); },
                 [=](VV& e, VV& o, int c) { adva(e[0].data(), o[0].data(), o[0].data(), 1, n16(c)); }});
    r.push_back({"tbi", 1,
                 [=](VV& e, VV& o, int c) { alt::tbi(e[0].data(), e[4].data(), o[0].data(), n16(c), 1); },
                 [=](VV& e, VV& o, int c) { tbi(e[0].data(), e[4].data(), o[0].data(), n16(c), 1); }});
    // The result replaces the base, and the start is bar 2, so bar 1 of the base belongs to the
    // part before the start.
    r.push_back({"tbi over its base", 0,
                 [=](VV& e, VV&, int c) { alt::tbi(e[0].data(), e[4].data(), e[4].data(), n16(c), 2); },
                 [=](VV& e, VV&, int c) { tbi(e[0].data(), e[4].data(), e[4].data(), n16(c), 2); }});
    // The last argument follows the count: 7 at 14 and 15 bars, 20 at 40, 16383 at 32767. At 1 bar
    // the division gives 0, which names the empty element 0.
    r.push_back({"vergleich", 1,
                 [=](VV& e, VV& o, int c) { alt::vergleich(e[0].data(), e[4].data(), o[0].data(), n16(c), 1, n16(c / 2)); },
                 [=](VV& e, VV& o, int c) { vergleich(e[0].data(), e[4].data(), o[0].data(), n16(c), 1, n16(c / 2)); }});
    // Bar 3 lies before the start at 5. At a count of 1 the arrays have four elements, so 3 is the
    // last guard and reads as 0; a larger number here would leave the array.
    r.push_back({"vergleich from 5, normalised at 3", 1,
                 [=](VV& e, VV& o, int c) { alt::vergleich(e[0].data(), e[4].data(), o[0].data(), n16(c), 5, 3); },
                 [=](VV& e, VV& o, int c) { vergleich(e[0].data(), e[4].data(), o[0].data(), n16(c), 5, 3); }});
    // The last argument is the final bar, which the call itself may overwrite. A value fetched
    // before the loop and one fetched during it could differ.
    r.push_back({"vergleich in place", 0,
                 [=](VV& e, VV&, int c) { alt::vergleich(e[0].data(), e[4].data(), e[0].data(), n16(c), 1, n16(c)); },
                 [=](VV& e, VV&, int c) { vergleich(e[0].data(), e[4].data(), e[0].data(), n16(c), 1, n16(c)); }});
    // Bar 2 is both the last argument and the element where the result of bar 1 would land, so
    // reading it before or after the first write makes a difference.
    r.push_back({"vergleich over its input one bar on", 0,
                 [=](VV& e, VV&, int c) { alt::vergleich(e[0].data(), e[4].data(), e[0].data() + 1, n16(c), 1, 2); },
                 [=](VV& e, VV&, int c) { vergleich(e[0].data(), e[4].data(), e[0].data() + 1, n16(c), 1, 2); }});
    for (int16_t flag : {0, 1})
        r.push_back({flag == 0 ? "truerangeohne 0" : "truerangeohne 1", 1,
                     [=](VV& e, VV& o, int c) { alt::truerangeohne(e[0].data(), e[1].data(), e[2].data(), o[0].data(), n16(c), flag); },
                     [=](VV& e, VV& o, int c) { truerangeohne(e[0].data(), e[1].data(), e[2].data(), o[0].data(), n16(c), flag); }});
    // High and low are the same pointer, so the bar's own span is 0 and only the distance to
    // another close can give a range.
    r.push_back({"truerangeohne, high and low one series", 1,
                 [=](VV& e, VV& o, int c) { alt::truerangeohne(e[0].data(), e[1].data(), e[1].data(), o[0].data(), n16(c), 1); },
                 [=](VV& e, VV& o, int c) { truerangeohne(e[0].data(), e[1].data(), e[1].data(), o[0].data(), n16(c), 1); }});
    // The true ranges; their average is the library's meanextraohne either way.
    r.push_back({"truerange", 1,
                 [=](VV& e, VV& o, int c) { alt::truerangeSpannen(e[0].data(), e[1].data(), e[2].data(), o[0].data(), n16(c)); },
                 [=](VV& e, VV& o, int c) {
                     // Takes the average that truerange also writes and is then dropped, because
                     // the reference computes the ranges alone. It is as long as the output, so
                     // every bar has room.
                     V mittel(o[0].size());
                     truerange(e[0].data(), e[1].data(), e[2].data(), o[0].data(), mittel.data(), kN, n16(c));
                 }});
    // A true range needs the close of the bar before. With the result going over the close, that
    // value has to be read before it is replaced.
    r.push_back({"truerange over its close", 0,
                 [=](VV& e, VV&, int c) { alt::truerangeSpannen(e[0].data(), e[1].data(), e[2].data(), e[0].data(), n16(c)); },
                 [=](VV& e, VV&, int c) {
                     V mittel(e[0].size());
                     truerange(e[0].data(), e[1].data(), e[2].data(), e[0].data(), mittel.data(), kN, n16(c));
                 }});
    // The movements mark the other side at random bars; the averages take them without branches.
    r.push_back({"plusminusdm", 6,
                 [=](VV& e, VV& o, int c) {
                     // Of the six outputs, 3 to 5 are the averages that the longer tests below
                     // hand on to adx.
                     alt::plusminusdm(e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), o[2].data(),
                                      o[3].data(), o[4].data(), o[5].data(), kN, n16(c));
                 },
                 [=](VV& e, VV& o, int c) {
                     plusminusdm(e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), o[2].data(),
                                 o[3].data(), o[4].data(), o[5].data(), kN, n16(c));
                 }});
    // The first two outputs lie on high and low, which leaves four arrays of their own. A movement
    // compares a bar with the one before it, so the old high and low must still be at hand when
    // their places have been written.
    r.push_back({"plusminusdm, movements over high and low", 4,
                 [=](VV& e, VV& o, int c) {
                     alt::plusminusdm(e[0].data(), e[1].data(), e[2].data(), e[1].data(), e[2].data(), o[0].data(),
                                      o[1].data(), o[2].data(), o[3].data(), 3, n16(c));
                 },
                 [=](VV& e, VV& o, int c) {
                     plusminusdm(e[0].data(), e[1].data(), e[2].data(), e[1].data(), e[2].data(), o[0].data(),
                                 o[1].data(), o[2].data(), o[3].data(), 3, n16(c));
                 }});
    // DI, DX and their average from the three series as the averages of the movements; the
    // constant series gives DX 0 (no data) at every bar, the gapped ones at some.
    for (int16_t mode : {1, 2, 3})
        for (int16_t n : {int16_t{2}, kN})
            r.push_back({"adx mode " + std::to_string(mode) + " n " + std::to_string(n), 5,
                         [=](VV& e, VV& o, int c) {
                             // Three modes at two lengths, with all five outputs compared in every
                             // mode, whether or not the mode fills them.
                             alt::adx(e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), o[2].data(),
                                      o[3].data(), o[4].data(), mode, n, n16(c));
                         },
                         [=](VV& e, VV& o, int c) {
                             adx(e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), o[2].data(),
                                 o[3].data(), o[4].data(), mode, n, n16(c));
                         }});
    // Marks at a share of the bars (per cent): none, few enough for the branches, half, all.
    auto markiert = [](V& s, int prozent) {
        // Picks the bars by a multiplicative hash in 32-bit arithmetic that wraps, so the same
        // bars are marked in every call. Bar 1 gives 2654435761 >> 13 = 324027, remainder 27:
        // marked at 50 and 100 per cent, not at 3. Bar 2 gives remainder 67 and is marked only at
        // 100. The guards can be marked too.
        for (size_t i = 1; i < s.size(); ++i)
            if ((static_cast<uint32_t>(i) * 2654435761u >> 13) % 100 < static_cast<uint32_t>(prozent)) s[i] = 999999.0f;
    };
    // Four shares at two starts. With 100 per cent there is no unmarked bar at all, with 0 the
    // loop never meets a mark.
    for (int prozent : {0, 3, 50, 100})
        for (int16_t start : {int16_t{1}, int16_t{5}})
            r.push_back({"meanextraohne, " + std::to_string(prozent) + "% marks from " + std::to_string(start), 1,
                         [=](VV& e, VV& o, int c) {
                             // Marked inside the lambda, because each form has its own copy of the
                             // input. The share must be the same in both lambdas, or the inputs
                             // themselves would already differ.
                             markiert(e[0], prozent);
                             alt::meanextraohne(e[0].data(), o[0].data(), n16(c), start, kN);
                         },
                         [=](VV& e, VV& o, int c) {
                             markiert(e[0], prozent);
                             // Here the function from ind_schritt is the form under test and the
                             // loop from alt the reference; in the first cases of the table
                             // ind_schritt supplies the reference.
                             ind_schritt::ohneMarken(e[0].data(), o[0].data(), n16(c), start, kN);
                         }});
    // With a window of 2 and half of the bars marked, results and marks lie close together in one
    // array, so a result written early is soon read again.
    r.push_back({"meanextraohne in place, half marked", 0,
                 [=](VV& e, VV&, int c) {
                     markiert(e[0], 50);
                     alt::meanextraohne(e[0].data(), e[0].data(), n16(c), 1, 2);
                 },
                 [=](VV& e, VV&, int c) {
                     markiert(e[0], 50);
                     ind_schritt::ohneMarken(e[0].data(), e[0].data(), n16(c), 1, 2);
                 }});
    for (int16_t ex : {0, 1})
        r.push_back({ex == 0 ? "ease simple" : "ease exponential", 2,
                     [=](VV& e, VV& o, int c) {
                         alt::ease(e[0].data(), e[1].data(), e[2].data(), e[3].data(), o[0].data(), o[1].data(), n16(c), 5, kN, ex);
                     },
                     [=](VV& e, VV& o, int c) {
                         ease(e[0].data(), e[1].data(), e[2].data(), e[3].data(), o[0].data(), o[1].data(), n16(c), 5, kN, ex);
                     }});
    // The second output goes over the volume, which is an input of the same call, so the volume of
    // a bar must be read before its place is written.
    r.push_back({"ease, raw over the volume", 1,
                 [=](VV& e, VV& o, int c) {
                     alt::ease(e[0].data(), e[1].data(), e[2].data(), e[3].data(), o[0].data(), e[3].data(), n16(c), 3, 4, 0);
                 },
                 [=](VV& e, VV& o, int c) {
                     ease(e[0].data(), e[1].data(), e[2].data(), e[3].data(), o[0].data(), e[3].data(), n16(c), 3, 4, 0);
                 }});
    // The flag is the only thing that differs between the two cases. In the second one, elements
    // that a form leaves alone keep their fill and are compared like the others.
    for (int16_t last : {0, 1})
        r.push_back({last == 0 ? "coppock" : "coppock last bar", 1,
                     [=](VV& e, VV& o, int c) { alt::coppock(e[0].data(), o[0].data(), n16(c), 3, last, 1); },
                     [=](VV& e, VV& o, int c) { coppock(e[0].data(), o[0].data(), n16(c), 3, last, 1); }});
    // Spacing 1 and start 2 keep the bars a result looks back at as near as possible to those just
    // overwritten.
    r.push_back({"coppock in place", 0,
                 [=](VV& e, VV&, int c) { alt::coppock(e[0].data(), e[0].data(), n16(c), 1, 0, 2); },
                 [=](VV& e, VV&, int c) { coppock(e[0].data(), e[0].data(), n16(c), 1, 0, 2); }});
    for (int16_t n : {kN, int16_t{250}})
        r.push_back({n == kN ? "stabalt" : "stabalt 250", 1,
                     [=](VV& e, VV& o, int c) { alt::stabalt(e[0].data(), o[0].data(), n16(c), n); },
                     [=](VV& e, VV& o, int c) { stabalt(e[0].data(), o[0].data(), n16(c), n); }});
    // The window of 250 fills only in the longest run; the counts up to 40 test what is left in
    // the outputs when no window is complete.
    for (int16_t n : {kN, int16_t{250}})
        r.push_back({n == kN ? "stab" : "stab 250", 1,
                     [=](VV& e, VV& o, int c) { alt::stab(e[0].data(), o[0].data(), n16(c), n); },
                     [=](VV& e, VV& o, int c) { stab(e[0].data(), o[0].data(), n16(c), n); }});
    for (int16_t start : {1, 6})
        r.push_back({start == 1 ? "rsiwilder" : "rsiwilder from 6", 1,
                     [=](VV& e, VV& o, int c) { alt::rsiwilder(e[0].data(), o[0].data(), c, kN, start); },
                     [=](VV& e, VV& o, int c) { rsiwilder(e[0].data(), o[0].data(), n16(c), kN, start); }});
    // Each step of this index needs the change from the bar before, so in place the old price has
    // to be kept after its element has been replaced.
    r.push_back({"rsiwilder in place", 0,
                 [=](VV& e, VV&, int c) { alt::rsiwilder(e[0].data(), e[0].data(), c, 3, 1); },
                 [=](VV& e, VV&, int c) { rsiwilder(e[0].data(), e[0].data(), n16(c), 3, 1); }});
    for (int16_t start : {1, 4})
        r.push_back({start == 1 ? "accdist" : "accdist from 4", 1,
                     [=](VV& e, VV& o, int c) { alt::accdist(e[0].data(), e[1].data(), e[2].data(), e[3].data(), o[0].data(), c, start); },
                     [=](VV& e, VV& o, int c) { accdist(e[0].data(), e[1].data(), e[2].data(), e[3].data(), o[0].data(), n16(c), start); }});
    // The running total is written over the volume it is built from.
    r.push_back({"accdist over its volume", 0,
                 [=](VV& e, VV&, int c) { alt::accdist(e[0].data(), e[1].data(), e[2].data(), e[3].data(), e[3].data(), c, 1); },
                 [=](VV& e, VV&, int c) { accdist(e[0].data(), e[1].data(), e[2].data(), e[3].data(), e[3].data(), n16(c), 1); }});
    // Lengths 1 and 2 are the edge of the regression. The usual divisor n * sum(x * x) - sum(x) *
    // sum(x) is 1 * 1 - 1 * 1 = 0 for one point and 2 * 5 - 3 * 3 = 1 for two, the shortest window
    // that has a slope.
    for (int16_t n : {int16_t{1}, int16_t{2}, kN, int16_t{250}})
        r.push_back({"lineareregressionfeld " + std::to_string(n), 1,
                     [=](VV& e, VV& o, int c) { alt::lineareregressionfeld(e[0].data(), o[0].data(), n, c); },
                     [=](VV& e, VV& o, int c) { lineareregressionfeld(e[0].data(), o[0].data(), n, n16(c)); }});
    r.push_back({"lineareregressionfeld in place", 0,
                 [=](VV& e, VV&, int c) { alt::lineareregressionfeld(e[0].data(), e[0].data(), kN, c); },
                 [=](VV& e, VV&, int c) { lineareregressionfeld(e[0].data(), e[0].data(), kN, n16(c)); }});
    r.push_back({"stab in place", 0,
                 [=](VV& e, VV&, int c) { alt::stab(e[0].data(), e[0].data(), n16(c), 3); },
                 [=](VV& e, VV&, int c) { stab(e[0].data(), e[0].data(), n16(c), 3); }});
    r.push_back({"stabalt in place", 0,
                 [=](VV& e, VV&, int c) { alt::stabalt(e[0].data(), e[0].data(), n16(c), 3); },
                 [=](VV& e, VV&, int c) { stabalt(e[0].data(), e[0].data(), n16(c), 3); }});
    // The x range of the last one puts the x of later bars past the 32-bit range.
    struct Raster {
        const char* name;
        // ymax is the upper end of a price range that starts at 50; xbreite is the width of the x
        // range per bar, multiplied by the count plus one in the call.
        float ymax, xbreite;
    };
    // The second range is only 0.001 high, so a price of 150 lies 100 / 0.001 = 100000 heights
    // above its lower end. The list is gone after the loop; capturing by value copies the Raster
    // behind g, so the lambdas keep their own.
    for (const Raster& g : {Raster{"singletoint", 150.0f, 1.0f}, Raster{"singletoint out of range", 50.001f, 1.0f},
                            Raster{"singletoint, x out of range", 150.0f, 1e-6f}})
        r.push_back({g.name, 1,
                     [=](VV& e, VV& o, int c) {
                         // With a width of 1 per bar, 40 bars get an x range from 0 to 41, and the
                         // range grows with the count. With 1e-6 per bar it ends at 0.000041.
                         alt::singletoint(e[0].data(), n16(c), 50.0f, g.ymax, 0.0f, g.xbreite * static_cast<float>(c + 1),
                                          punkte(o[0]));
                     },
                     [=](VV& e, VV& o, int c) {
                         singletoint(e[0].data(), n16(c), 50.0f, g.ymax, 0.0f, g.xbreite * static_cast<float>(c + 1),
                                     punkte(o[0]));
                     }});
    // One everyday value and one at the negative end of the 16-bit range, where a product needs
    // more than 16 bits.
    for (int16_t y : {100, -32767})
        r.push_back({y > 0 ? "singletoint2" : "singletoint2 large", 1,
                     [=](VV& e, VV& o, int c) { alt::singletoint2(e[0].data(), n16(c), 3, y, punkte(o[0])); },
                     [=](VV& e, VV& o, int c) { singletoint2(e[0].data(), n16(c), 3, y, punkte(o[0])); }});
    for (int16_t modus : {0, 1})
        for (int16_t start : {1, 3})
            r.push_back({modus == 1 ? "streal high and low" : "streal close", 5,
                         [=](VV& e, VV& o, int c) {
                             alt::streal(modus, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), start,
                                         n16(c), kN, 2, o[2].data(), o[3].data(), o[4].data());
                         },
                         [=](VV& e, VV& o, int c) {
                             streal(modus, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), start,
                                    n16(c), kN, 2, o[2].data(), o[3].data(), o[4].data());
                         }});
    // The last three output pointers are one array, so three results compete for the same
    // elements, and the order of the passes decides what remains.
    r.push_back({"streal, %D over %K", 3,
                 [=](VV& e, VV& o, int c) {
                     alt::streal(1, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), 1, n16(c), 3, 2,
                                 o[2].data(), o[2].data(), o[2].data());
                 },
                 [=](VV& e, VV& o, int c) {
                     streal(1, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), 1, n16(c), 3, 2,
                            o[2].data(), o[2].data(), o[2].data());
                 }});
    for (int16_t modus : {0, 1})
        r.push_back({modus == 1 ? "strealalt high and low" : "strealalt close", 5,
                     [=](VV& e, VV& o, int c) {
                         alt::strealalt(modus, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), 0,
                                        n16(c), kN, 2, o[2].data(), o[3].data(), o[4].data());
                     },
                     [=](VV& e, VV& o, int c) {
                         strealalt(modus, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), 0, n16(c),
                                   kN, 2, o[2].data(), o[3].data(), o[4].data());
                     }});
    r.push_back({"strealalt, %D over %K", 3,
                 [=](VV& e, VV& o, int c) {
                     // Mode 1, a window of 2 and a start of 0; again three outputs share one
                     // array.
                     alt::strealalt(1, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), 0, n16(c), 2, 2,
                                    o[2].data(), o[2].data(), o[2].data());
                 },
                 [=](VV& e, VV& o, int c) {
                     strealalt(1, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), 0, n16(c), 2, 2,
                               o[2].data(), o[2].data(), o[2].data());
                 }});
    r.push_back({"stochastik", 5,
                 [=](VV& e, VV& o, int c) {
                     // At 32767 bars only the first 3000 are handed over. The cap stands in both
                     // lambdas and has to be the same in both; the elements after it should keep
                     // their fill.
                     alt::stochastik(1, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), o[2].data(),
                                     o[3].data(), 0, n16(c > 3000 ? 3000 : c), kN, 1, o[4].data());
                 },
                 [=](VV& e, VV& o, int c) {
                     stochastik(1, e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), o[2].data(),
                                o[3].data(), 0, n16(c > 3000 ? 3000 : c), kN, 1, o[4].data());
                 }});
    for (int16_t modus : {0, 1})
        r.push_back({modus == 0 ? "meanparabolic2 toward the extreme" : "meanparabolic2 toward the price", 2,
                     [=](VV& e, VV& o, int c) {
                         alt::meanparabolic2(e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), n16(c), 5,
                                             0.02f, modus);
                     },
                     [=](VV& e, VV& o, int c) {
                         meanparabolic2(e[0].data(), e[1].data(), e[2].data(), o[0].data(), o[1].data(), n16(c), 5,
                                        0.02f, modus);
                     }});
    // The stop is written over the close while high and low stay intact, so a step that needs an
    // earlier close has to have read it in time.
    r.push_back({"meanparabolic2, stop over the close", 1,
                 [=](VV& e, VV& o, int c) {
                     alt::meanparabolic2(e[0].data(), e[1].data(), e[2].data(), e[0].data(), o[0].data(), n16(c), 5, 0.05f, 0);
                 },
                 [=](VV& e, VV& o, int c) {
                     meanparabolic2(e[0].data(), e[1].data(), e[2].data(), e[0].data(), o[0].data(), n16(c), 5, 0.05f, 0);
                 }});
    return r;
}

// Every series meets every count and every routine. The check is an EXPECT, so one run lists all
// failing combinations instead of stopping at the first.
TEST(FastLoops, StraightLoopsGiveTheBytesOfTheBarByBarLoops)
{
    const auto routinen = fl_routinen();
    // The counts inside go up to 32767, the largest value an int16_t holds; the 16-bit routines
    // cannot be given more. Longer series are left to the tests below, which use the 32-bit forms.
    for (const Reihe& reihe : fl_reihen())
        for (const int count : {1, int{kN}, kN + 1, 40, 32767}) {
            // One input set per series and count, shared by all routines. fl_gleich takes it as
            // const and copies it, so no routine sees what another has written.
            const VV in = fl_eingaben(reihe, count);
            for (const Routine& r : routinen) {
                std::string wo;
                EXPECT_TRUE(fl_gleich(in, r.ausgaben, count, r.alt, r.neu, wo))
                    << r.name << ", " << reihe.name << ", " << count << " bars: " << wo;
            }
        }
}

}  // namespace

// Long series through the 32-bit forms: blocks far out, where the exact sums need more of the
// doubles' bits, a stretch of prices a thousand times larger (its blocks go bar by bar), gaps,
// and periods whose divisor is and is not the same exact integer at every bar.
TEST(FastLoops, LongSeriesGiveTheBytesOfTheBarByBarLoops)
{
    constexpr int kBars = 1000000;
    std::mt19937 zufall(99);
    std::uniform_real_distribution<float> schritt(-1.0f, 1.0f);
    // Like the series above, with element 0 and two guards around the bars.
    V s(kBars + 3, 0.0f);
    float p = 100.0f;
    for (int i = 1; i <= kBars; ++i) {
        // The floor at 5 keeps the walk away from 0, so the zeros in this series are just those
        // placed on purpose.
        p = std::max(5.0f, p + schritt(zufall));
        // Gaps at every 7919th bar, 126 in all, leave long stretches free of them in between. Bars
        // 600001 to 609999 are the stretch with the larger prices.
        s[i] = i % 7919 == 0 ? 0.0f : (i > 600000 && i < 610000 ? p * 1000.0f : p);
        // Values 2^40 apart side by side: no window sum there is exact.
        if (i > 700000 && i < 700600) s[i] = i % 3 == 0 ? 1e-6f : p * 1e5f;
    }
    for (int32_t n : {2, 14, 250}) {
        // Separate copies of the input for the two forms, and outputs of the full length with the
        // fill in them, so the comparison also covers the guards.
        V a = s, b = s, ra(s.size(), kFrei), rb(s.size(), kFrei);
        alt::lineareregressionfeld(a.data(), ra.data(), n, kBars);
        lineareregressionfeld_l(b.data(), rb.data(), n, kBars);
        EXPECT_EQ(std::memcmp(ra.data(), rb.data(), ra.size() * 4), 0) << "lineareregressionfeld_l " << n;
    }
    // Without gaps, high and low around the close: the straight loops take the blocks.
    // Moves and ranges of 1e-6 and of 1e7 side by side around bar 800000.
    V c = s, h = s, l = s;
    for (int i = 1; i <= kBars; ++i) {
        // Replaces the gaps of s by a price, so c has no empty bar; s itself stays as it is and
        // serves as the gapped series further down.
        if (c[i] == 0) c[i] = 50.0f;
        // Two tiny values alternate with two huge ones, such as 0.000003 beside 10000005, so
        // neighbouring bars differ by more digits than a float can hold.
        if (i > 800000 && i < 800600) c[i] = i % 4 < 2 ? 1e-6f * float(1 + i % 7) : 1e7f + float(i % 11);
        // Every bar has a range: a true range of 0 would be a gap.
        h[i] = c[i] * (1.1f + 0.05f * float(i % 5));
        l[i] = c[i] * (0.9f - 0.05f * float(i % 3));
    }
    // The deviation's blocks and groups of four bars: counts just past the first window, around
    // the first block's end and far out; without gaps and with the gaps of s (from bar 7919 on
    // bar by bar).
    for (const V* reihe : {&c, &s})
        for (int32_t n : {1, 2, 20, 200})
            for (int32_t count :
                 {n + 1, n + 2, n + 3, n + 4, n + 5, n + 255, n + 256, n + 257, n + 258, 5003, 9000, kBars}) {
                // The arrays keep their full length at every count. A form that runs on past a
                // small count therefore overwrites fill and is noticed.
                V a = *reihe, b = *reihe, ra(s.size(), kFrei), rb(s.size(), kFrei);
                alt::stab(a.data(), ra.data(), count, n);
                stab_l(b.data(), rb.data(), count, n);
                // Finds the first bar that differs, for the message. The comparison is again by
                // bytes, so equal NaNs match and 0 differs from -0.
                const auto [x, y] = std::mismatch(ra.begin(), ra.end(), rb.begin(), [](float u, float v) {
                    return std::memcmp(&u, &v, 4) == 0;
                });
                // The values are read only when a difference exists; at the end of the array there
                // is no element to print.
                EXPECT_TRUE(x == ra.end()) << "stab_l " << n << ", " << count << " bars: bar " << (x - ra.begin()) << " "
                                           << (x == ra.end() ? 0.0f : *x) << " against " << (x == ra.end() ? 0.0f : *y);
            }
    for (int32_t n : {2, 20}) {
        V ra(s.size(), kFrei), rb(s.size(), kFrei);
        ind_schritt::simple<int64_t>(c.data(), ra.data(), kBars, n, 1);
        meanextra_l(c.data(), rb.data(), kBars, n, 1);
        EXPECT_EQ(std::memcmp(ra.data(), rb.data(), ra.size() * 4), 0) << "meanextra_l " << n;
    }
    // Fresh outputs (0), as the three averages in one pass want them.
    VV a(6, V(s.size(), 0.0f)), b = a;
    {
        // Each form works on its own three series, and c, h and l stay unchanged for whatever
        // follows.
        V c1 = c, h1 = h, l1 = l, c2 = c, h2 = h, l2 = l;
        alt::plusminusdm(c1.data(), h1.data(), l1.data(), a[0].data(), a[1].data(), a[2].data(), a[3].data(),
                         a[4].data(), a[5].data(), 14, kBars);
        plusminusdm_l(c2.data(), h2.data(), l2.data(), b[0].data(), b[1].data(), b[2].data(), b[3].data(),
                      b[4].data(), b[5].data(), 14, kBars);
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(std::memcmp(a[k].data(), b[k].data(), a[k].size() * 4), 0) << "plusminusdm_l output " << k;
    // The simple average over the gapped series: windows over a gap go bar by bar, the others
    // take the blocks again.
    for (int32_t n : {2, 20}) {
        // A gap at bar 7919 lies in the 20-bar windows that end at bars 7919 to 7938; from 7939 on
        // the windows are free of it again until the next gap.
        V ra(s.size(), kFrei), rb(s.size(), kFrei);
        ind_schritt::simple<int64_t>(s.data(), ra.data(), kBars, n, 1);
        meanextra_l(s.data(), rb.data(), kBars, n, 1);
        EXPECT_EQ(std::memcmp(ra.data(), rb.data(), ra.size() * 4), 0) << "meanextra_l over gaps " << n;
    }
    // ADX from those averages; then with equal movements (DX 0, no data for its average) at
    // every 7919th bar and a run of them, and a true range of 0 at every 10007th.
    for (int fall = 0; fall < 2; ++fall) {
        // Fresh copies from the reference's averages, not from those of the routine under test. A
        // difference in the movements then does not spill over into this check, and the changes of
        // the second case do not reach back into a.
        V sp = a[3], sm = a[4], st = a[5];
        if (fall == 1)
            for (int i = 1; i <= kBars; ++i) {
                // Equal plus and minus values leave a difference of 0. The run covers the 39 bars
                // 300001 to 300039: longer than the averages of 2 and 14 bars, far shorter than
                // the one of 600.
                if (i % 7919 == 0 || (i > 300000 && i < 300040)) sm[i] = sp[i];
                if (i % 10007 == 0) st[i] = 0.0f;
            }
        // 600 is longer than a block of 512 bars, so the first window of the average reaches
        // across a block boundary.
        for (int32_t n : {2, 14, 600}) {
            VV x(5, V(s.size(), kFrei)), y = x;
            alt::adx(sp.data(), sm.data(), st.data(), x[0].data(), x[1].data(), x[2].data(), x[3].data(), x[4].data(),
                     3, n, kBars);
            adx_l(sp.data(), sm.data(), st.data(), y[0].data(), y[1].data(), y[2].data(), y[3].data(), y[4].data(), 3,
                  n, kBars);
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(std::memcmp(x[k].data(), y[k].data(), x[k].size() * 4), 0)
                    << "adx_l output " << k << ", case " << fall << ", n " << n;
        }
    }
}

// The directional movement and ADX in one pass over blocks of bars: a bar without data, a true
// range of 0 (a gap for its average) or a missing high at the first close, at bars before, inside
// and after the first window and in later blocks, take the passes; outputs fresh or left by the
// caller, at lengths around the block of 512 bars.
TEST(FastLoops, DirectionalMovementAndAdxInBlocksGiveTheBytesOfThePasses)
{
    struct Fall {
        const char* name;
        // Edits the finished series in place before they are copied for the two forms. It gets the
        // count because several cases name a bar that the shorter runs do not have.
        std::function<void(V& c, V& h, V& l, int count)> aendere;
    };
    // High, low and close all take the previous close. The span of the bar and both distances to
    // that close are then 0, and so is the true range.
    const auto flach = [](V& c, V& h, V& l, int i) {
        if (i < int(c.size()) - 3) h[i] = l[i] = c[i] = c[i - 1];
    };
    // The lambdas that use flach hold a reference to it, so this table must not outlive the test
    // body.
    const std::vector<Fall> faelle = {
        {"no gap", [](V&, V&, V&, int) {}},
        {"range 0 at bar 5", [&](V& c, V& h, V& l, int) { flach(c, h, l, 5); }},
        {"range 0 at bar 20", [&](V& c, V& h, V& l, int) { flach(c, h, l, 20); }},
        {"range 0 at bar 900", [&](V& c, V& h, V& l, int) { flach(c, h, l, 900); }},
        {"range 0 at the last bar", [&](V& c, V& h, V& l, int count) { flach(c, h, l, count); }},
        {"close 0 at bar 700", [](V& c, V&, V&, int count) { if (count >= 700) c[700] = 0; }},
        {"low 0 at bar 513", [](V&, V&, V& l, int count) { if (count >= 513) l[513] = 0; }},
        {"first close at bar 4, high 0 there", [](V& c, V& h, V& l, int) {
             c[1] = c[2] = c[3] = 0;
             h[1] = l[1] = 0;
             // Bar 4 now has a close and a low but no high, while bars 2 and 3 keep high and low
             // without a close. The first bar with a close is thus not the first with data, and
             // not complete either.
             h[4] = 0;
         }},
        {"first close at bar 30, -0 before it", [](V& c, V& h, V& l, int) {
             for (int i = 1; i < 30; ++i) c[i] = h[i] = l[i] = 0;
             // -0 compares equal to 0 and so reads as an empty bar, but its bytes are different.
             // The comparison of the inputs and outputs by bytes shows whether both forms treat it
             // alike.
             c[7] = -0.0f;
             h[8] = -0.0f;
         }},
    };
    // One generator serves all combinations without a restart, so each gets other prices. Adding
    // or moving a case changes the data of every case after it.
    std::mt19937 zufall(7);
    std::uniform_real_distribution<float> schritt(-1.0f, 1.0f), spanne(0.0f, 1.0f);
    // Six counts, nine cases, two fills and three lengths make 324 runs. The counts 511, 512 and
    // 513 end just before, at and just after the first block boundary.
    for (const int count : {100, 511, 512, 513, 1030, 4099})
        for (const Fall& f : faelle)
            for (const float frei : {0.0f, kFrei})
                for (const int32_t n : {1, 14, 600}) {
                    V c(count + 3, 0.0f), h = c, l = c;
                    float p = 50.0f;
                    for (int i = 1; i <= count; ++i) {
                        p = std::max(5.0f, p + schritt(zufall));
                        c[i] = p;
                        h[i] = p + spanne(zufall);
                        // The close is at least 5 and the distance at most 1, so the low stays at
                        // 4 or above; a 0 appears only where a case puts one.
                        l[i] = p - spanne(zufall);
                    }
                    f.aendere(c, h, l, count);
                    // Copied after the edit, so both forms start from the same changed series.
                    V c2 = c, h2 = h, l2 = l;
                    VV a(6, V(c.size(), frei)), b = a;
                    alt::plusminusdm(c.data(), h.data(), l.data(), a[0].data(), a[1].data(), a[2].data(),
                                     a[3].data(), a[4].data(), a[5].data(), n, count);
                    plusminusdm_l(c2.data(), h2.data(), l2.data(), b[0].data(), b[1].data(), b[2].data(),
                                  b[3].data(), b[4].data(), b[5].data(), n, count);
                    const std::string wo = std::string(f.name) + ", " + std::to_string(count) + " bars, n " +
                                           std::to_string(n) + ", outputs " + std::to_string(frei);
                    // The inputs are compared as well, since both forms must leave close, high and
                    // low with the same bytes, whether or not they write to them.
                    EXPECT_EQ(std::memcmp(c.data(), c2.data(), c.size() * 4), 0) << "close, " << wo;
                    EXPECT_EQ(std::memcmp(h.data(), h2.data(), h.size() * 4), 0) << "high, " << wo;
                    EXPECT_EQ(std::memcmp(l.data(), l2.data(), l.size() * 4), 0) << "low, " << wo;
                    for (int k = 0; k < 6; ++k)
                        EXPECT_EQ(std::memcmp(a[k].data(), b[k].data(), a[k].size() * 4), 0)
                            << "output " << k << ", " << wo;
                    // ADX from those averages, over the same block lengths (n 1 takes the passes).
                    VV x(5, V(c.size(), frei)), y = x;
                    // Both calls read the reference's averages, so a failure here belongs to adx
                    // alone, even if the movements above differed.
                    alt::adx(a[3].data(), a[4].data(), a[5].data(), x[0].data(), x[1].data(), x[2].data(), x[3].data(),
                             x[4].data(), 3, n, count);
                    adx_l(a[3].data(), a[4].data(), a[5].data(), y[0].data(), y[1].data(), y[2].data(), y[3].data(),
                          y[4].data(), 3, n, count);
                    for (int k = 0; k < 5; ++k)
                        EXPECT_EQ(std::memcmp(x[k].data(), y[k].data(), x[k].size() * 4), 0)
                            << "adx output " << k << ", " << wo;
                }
}

// The parabolic stop on prices of a coarse grid, where a bar often reaches the extreme again
// exactly (no new extreme, no faster acceleration) and the stop often meets the price: both
// modes, an acceleration that reaches its cap and one that starts above it.
TEST(FastLoops, ParabolicStopOnGridPricesGivesTheBytesOfTheBarByBarLoop)
{
    // Seeded once for all 18 combinations of count, acceleration and mode, so each of them runs on
    // a different walk.
    std::mt19937 zufall(3);
    std::uniform_int_distribution<int> schritt(-2, 2), spanne(0, 2);
    for (const int count : {40, 513, 5000})
        for (const float af : {0.02f, 0.05f, 0.3f})
            for (const int32_t mode : {0, 1}) {
                V c(count + 3, 0.0f), h = c, l = c;
                int p = 400;
                for (int i = 1; i <= count; ++i) {
                    // The price is kept as a whole number of quarters, with a floor of 40, which
                    // is 10.00.
                    p = std::max(40, p + schritt(zufall));
                    // Quarters of small whole numbers are exact in float: 400 gives 100.0 and 401
                    // gives 100.25. Prices that meet on the grid are therefore equal to the last
                    // bit, which rounded random prices rarely are.
                    c[i] = 0.25f * float(p);
                    // The distance is 0, 0.25 or 0.5, so a high often equals its close, and highs
                    // of neighbouring bars often coincide.
                    h[i] = c[i] + 0.25f * float(spanne(zufall));
                    l[i] = c[i] - 0.25f * float(spanne(zufall));
                }
                // Stop and state each get an output per form, all with the same fill, so bars
                // before the start are compared too.
                V c2 = c, h2 = h, l2 = l, sa(c.size(), kFrei), ta = sa, sb = sa, tb = sa;
                alt::meanparabolic2(c.data(), h.data(), l.data(), sa.data(), ta.data(), count, 5, af, mode);
                meanparabolic2_l(c2.data(), h2.data(), l2.data(), sb.data(), tb.data(), count, 5, af, mode);
                const std::string wo = std::to_string(count) + " bars, af " + std::to_string(af) + ", mode " +
                                       std::to_string(mode);
                // Stop and state are checked separately: a state that differs first points at the
                // decision to turn, a stop that differs alone at the arithmetic.
                EXPECT_EQ(std::memcmp(sa.data(), sb.data(), sa.size() * 4), 0) << "stop, " << wo;
                EXPECT_EQ(std::memcmp(ta.data(), tb.data(), ta.size() * 4), 0) << "state, " << wo;
            }
}
