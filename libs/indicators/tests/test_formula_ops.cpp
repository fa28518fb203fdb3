// Formula operators: every expected row below is worked out by hand (or by an obvious plain
// loop) from the rules of each operator, with 777 marking elements a call must leave alone.
#include "libs/indicators/formula_ops.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float FoU = 777.0f;  // an element the routine must not write

// Element 0 and the element after the data carry FoU, so writes outside 1..n show up.
std::vector<float> fo_row(std::initializer_list<float> values)
{
    // Bars are numbered from 1, so element i of the row is bar i and element 0 only serves as a
    // guard. fo_row({5}) has three elements and one bar.
    std::vector<float> r{FoU};
    r.insert(r.end(), values);
    r.push_back(FoU);
    return r;
}

// Only the length of the argument matters. The result has the same guards, so comparing whole
// vectors checks the values and the untouched elements in one step.
std::vector<float> fo_unset(const std::vector<float>& like) { return std::vector<float>(like.size(), FoU); }

// Takes off the two guards, so the row must have been built with both; a row of 32769 elements
// gives 32767, the largest count an int16_t can hold.
int16_t fo_count(const std::vector<float>& row) { return static_cast<int16_t>(row.size() - 2); }

using BinaryOp = void (*)(const float*, const float*, float*, int16_t);

struct FoNamedOp {
    const char* name;
    BinaryOp fn;
};

// Drives the count test only; the value tests further down name their operators themselves.
const FoNamedOp kAllElementwise[] = {
    {"t_plus", t_plus},       {"t_minus", t_minus},       {"t_mal", t_mal},
    {"t_teil", t_teil},       {"t_gleich", t_gleich},     {"t_ungleich", t_ungleich},
    {"t_kleiner", t_kleiner}, {"t_kleinergleich", t_kleinergleich},
    {"t_groesser", t_groesser}, {"t_groessergleich", t_groessergleich},
    {"t_and", t_and},         {"t_or", t_or},             {"t_xor", t_xor},
};

// The count comes from a, so b must have at least as many bars. Because the result starts as FoU
// throughout, a bar the operator skipped stays 777 and fails the comparison with the expected row.
std::vector<float> fo_apply(BinaryOp fn, const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<float> r = fo_unset(a);
    fn(a.data(), b.data(), r.data(), fo_count(a));
    return r;
}

}  // namespace

// ---- arithmetic ---------------------------------------------------------------------------

TEST(FormulaArithmetic, ZeroIsAnOrdinaryNumberAndDivisionByZeroGivesZero)
{
    struct Case {
        const char* name;
        BinaryOp fn;
        std::vector<float> a, b, expected;
    };
    // 16777216 is 2^24, where neighbouring floats are 2 apart: adding 1 lands halfway and rounds
    // back to 16777216. In the division row both 0 and -0.0 as divisor give 0 instead of infinity.
    // Vector equality treats 0 and -0.0 as the same, so the sign of a zero result is not checked
    // here.
    const std::vector<Case> cases = {
        {"t_plus", t_plus, fo_row({1.5f, 0, -0.5f, 0, 16777216.0f}), fo_row({2.25f, -3, 0.5f, 0, 1}),
         fo_row({3.75f, -3, 0, 0, 16777216.0f})},
        {"t_minus", t_minus, fo_row({5, 0, -2, 0, 0.75f}), fo_row({1.5f, 4, -2, 0, 1}),
         fo_row({3.5f, -4, 0, 0, -0.25f})},
        {"t_mal", t_mal, fo_row({2.5f, 0, -3, 0, -0.5f}), fo_row({4, 7, -0.5f, 0, -0.5f}),
         fo_row({10, 0, 1.5f, 0, 0.25f})},
        {"t_teil", t_teil, fo_row({7, 0, -5, 0, 1, 3}), fo_row({2, 3, 0, 0, -4, -0.0f}),
         fo_row({3.5f, 0, 0, 0, -0.25f, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fo_apply(c.fn, c.a, c.b), c.expected);
    }
}

// ---- comparisons --------------------------------------------------------------------------

TEST(FormulaComparison, TruthValuesPerPair)
{
    // One input pair with the expected answer of all six comparisons, where -1 stands for true and
    // 0 for false.
    struct Pair {
        float a, b;
        float eq, ne, lt, le, gt, ge;
    };
    // The comparisons are exact: 1.0000001f is the next float above 1 and already counts as
    // greater. Zero is compared as a plain number, so -1 is less than 0 and 0 equals -0.0.
    const Pair pairs[] = {
        {0, 0, -1, 0, 0, -1, 0, -1},  // two bars without data count as equal
        {1, 2, 0, -1, -1, -1, 0, 0},
        {2, 1, 0, -1, 0, 0, -1, -1},
        {-1, 0, 0, -1, -1, -1, 0, 0},
        {0, -0.0f, -1, 0, 0, -1, 0, -1},
        {1.0000001f, 1, 0, -1, 0, 0, -1, -1},
        {-5, -5, -1, 0, 0, -1, 0, -1},
    };
    std::vector<float> a{FoU}, b{FoU};
    for (const Pair& p : pairs) {
        a.push_back(p.a);
        b.push_back(p.b);
    }
    a.push_back(FoU);
    b.push_back(FoU);

    // The member pointer selects the column of Pair that holds an operator's answers, so all six
    // run over the same a and b rows and differ only in the expected row built below.
    const struct {
        const char* name;
        BinaryOp fn;
        float Pair::*column;
    } ops[] = {
        {"t_gleich", t_gleich, &Pair::eq},       {"t_ungleich", t_ungleich, &Pair::ne},
        {"t_kleiner", t_kleiner, &Pair::lt},     {"t_kleinergleich", t_kleinergleich, &Pair::le},
        {"t_groesser", t_groesser, &Pair::gt},   {"t_groessergleich", t_groessergleich, &Pair::ge},
    };
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        std::vector<float> expected{FoU};
        for (const Pair& p : pairs) expected.push_back(p.*op.column);
        expected.push_back(FoU);
        EXPECT_EQ(fo_apply(op.fn, a, b), expected);
    }
}

// ---- bitwise logic ------------------------------------------------------------------------

TEST(FormulaBitwise, OperandsAreTruncatedTowardZeroTo64BitIntegers)
{
    constexpr float p40 = 1099511627776.0f;  // 2^40: beyond any 32-bit integer
    // These are 2^39 and 2^33. Powers of two and their short sums are exact in a float, so the
    // expected values lose nothing to rounding.
    constexpr float p39 = 549755813888.0f;
    constexpr float p33 = 8589934592.0f;
    struct Case {
        float a, b;
        float andv, orv, xorv;
    };
    // In the -3.5 row, -3 ends in the bits 101, so -3 & 7 is 5 and -3 ^ 7 is -6. In the last row
    // the exact result is -2^33 - 1, which a float cannot hold; the expected value and the
    // operator's result both round to -2^33.
    const Case cases[] = {
        {3, 5, 1, 7, 6},
        {-1, -1, -1, -1, 0},  // truth values stay truth values
        {-1, 0, 0, -1, -1},
        {0, 0, 0, 0, 0},
        {3.9f, 5.9f, 1, 7, 6},
        {-3.5f, 7, 5, -1, -6},  // trunc(-3.5) = -3; a floor to -4 would give 4 and -5
        {-0.9f, -1, 0, -1, -1},
        {p40, p40 + p39, p40, p40 + p39, p39},
        {p33, -1, p33, -1, -p33 - 1},
    };
    std::vector<float> a{FoU}, b{FoU}, eAnd{FoU}, eOr{FoU}, eXor{FoU};
    for (const Case& c : cases) {
        a.push_back(c.a);
        b.push_back(c.b);
        eAnd.push_back(c.andv);
        eOr.push_back(c.orv);
        eXor.push_back(c.xorv);
    }
    for (auto* v : {&a, &b, &eAnd, &eOr, &eXor}) v->push_back(FoU);

    EXPECT_EQ(fo_apply(t_and, a, b), eAnd);
    EXPECT_EQ(fo_apply(t_or, a, b), eOr);
    EXPECT_EQ(fo_apply(t_xor, a, b), eXor);
}

TEST(FormulaBitwise, OperandOutsideThe64BitRangeBecomesTheIndefiniteInteger)
{
    // Out-of-range values and NaN convert as the x87 does (0x8000000000000000), never UB.
    const float minI64 = static_cast<float>(std::numeric_limits<int64_t>::min());
    // The largest int64_t does not fit a float and rounds up to 2^63. The xor of the indefinite
    // integer with -1 is that largest integer, and it rounds the same way when it is converted
    // back, so the two compare equal.
    const float maxI64 = static_cast<float>(std::numeric_limits<int64_t>::max());
    // 9.3e18 lies just above 2^63, about 9.22e18, so it checks the limit closely where 1e30 is far
    // beyond it.
    const auto a = fo_row({1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 9.3e18f});
    const auto b = fo_row({-1, 0, -1, -1});
    EXPECT_EQ(fo_apply(t_and, a, b), fo_row({minI64, 0, minI64, minI64}));
    EXPECT_EQ(fo_apply(t_or, a, b), fo_row({-1, minI64, -1, -1}));
    EXPECT_EQ(fo_apply(t_xor, a, b), fo_row({maxI64, minI64, maxI64, maxI64}));
}

// Long rows go through blocks of bars side by side where every value is below 2^31 in
// magnitude: blocks of truth values, of values at that bound, with NaN or huge values, and the
// same call in place, all as the plain 64-bit loop gives them.
TEST(FormulaBitwise, LongRowsGiveThePlainLoopsBitsInEveryBlock)
{
    // The largest float below 2^31 is 2147483520, since floats are 128 apart there. It is the last
    // value that still counts as below the bound.
    const float unter = std::nextafter(2147483648.0f, 0.0f);
    std::mt19937 zufall(7);
    std::uniform_int_distribution<int> art(0, 9);
    std::vector<float> a{FoU}, b{FoU};
    for (int i = 1; i <= 333; ++i) {
        // Most blocks hold truth values only; some a value at or past the bound, NaN, or a fraction.
        const bool wahr = i < 100 || i % 50 > 20;
        // Bars 1 to 99 are pure truth values. From 100 on, bars with i % 50 from 0 to 20 draw from
        // this table and the others hold truth values, so 100 to 120 are mixed and 121 to 149 are
        // not. The four leading entries keep truth values frequent within the mixed stretches too.
        const float werte[10] = {-1, 0, -1, 0, unter, -unter, -2147483648.0f, std::numeric_limits<float>::quiet_NaN(),
                                 -3.75f, 1e30f};
        // Negating float(false) gives -0.0, so the false bars carry a sign bit. The integer 0
        // converts back to +0.0, and the byte comparison below would catch an operator that let
        // the sign through.
        a.push_back(wahr ? -float(i % 3 == 0) : werte[art(zufall)]);
        b.push_back(wahr ? -float(i % 5 != 0) : werte[art(zufall)]);
    }
    a.push_back(FoU);
    b.push_back(FoU);
    // NaN fails both comparisons and so falls to the minimum, as values out of range do. The test
    // has to come before the cast, because casting a float that does not fit int64_t is undefined
    // behaviour.
    auto ganz = [](float x) {
        return x > -9223372036854775808.0f && x < 9223372036854775808.0f ? static_cast<int64_t>(x)
                                                                          : std::numeric_limits<int64_t>::min();
    };
    struct Fall {
        BinaryOp fn;
        int64_t (*op)(int64_t, int64_t);
    };
    const Fall faelle[] = {{t_and, [](int64_t x, int64_t y) { return x & y; }},
                           {t_or, [](int64_t x, int64_t y) { return x | y; }},
                           {t_xor, [](int64_t x, int64_t y) { return x ^ y; }}};
    for (const Fall& f : faelle) {
        std::vector<float> erwartet = fo_unset(a);
        for (size_t i = 1; i + 1 < a.size(); ++i) erwartet[i] = static_cast<float>(f.op(ganz(a[i]), ganz(b[i])));
        const std::vector<float> r = fo_apply(f.fn, a, b);
        // Compares bytes rather than values, so 0 and -0.0 count as different; the guards at both
        // ends are included.
        ASSERT_EQ(0, std::memcmp(r.data(), erwartet.data(), r.size() * sizeof(float)));
        // The operator reads a and writes its result into the same row. A block that stored
        // results before it had read all its inputs would go wrong here, while the call with a
        // separate result row would still pass.
        std::vector<float> vorOrt = a;
        f.fn(vorOrt.data(), b.data(), vorOrt.data(), fo_count(a));
        erwartet.front() = erwartet.back() = FoU;
        EXPECT_EQ(0, std::memcmp(vorOrt.data(), erwartet.data(), r.size() * sizeof(float)));
    }
}

// ---- count handling shared by all element-wise routines -----------------------------------

TEST(FormulaElementwise, WritesExactlyBarsOneToCount)
{
    for (const FoNamedOp& op : kAllElementwise) {
        SCOPED_TRACE(op.name);
        const auto a = fo_row({3, 1, 4, 1});
        const auto b = fo_row({2, 7, 1, 8});
        // Zero and negative counts write nothing. -32768 has no positive counterpart in 16 bits,
        // so code that negates the count or treats it as unsigned would be exposed by it.
        for (int16_t count : {int16_t(0), int16_t(-1), int16_t(-32768)}) {
            std::vector<float> r = fo_unset(a);
            op.fn(a.data(), b.data(), r.data(), count);
            EXPECT_EQ(r, fo_unset(a)) << "count " << count;
        }
        std::vector<float> r = fo_unset(a);
        // The rows have four bars but the count is 2, so bars 3 and 4 must stay 777 even though
        // their inputs hold data. None of the operators yields 777 for the inputs of bars 1 and 2,
        // which makes the inequality a valid sign that they were written.
        op.fn(a.data(), b.data(), r.data(), 2);
        EXPECT_EQ(r[0], FoU);
        EXPECT_NE(r[1], FoU);
        EXPECT_NE(r[2], FoU);
        EXPECT_EQ(r[3], FoU);
        EXPECT_EQ(r[4], FoU);
    }
}

TEST(FormulaElementwise, FullSixteenBitCountEndsAtBar32767)
{
    // A 16-bit loop index would never end at 32767 or would wrap into negative elements.
    std::vector<float> a(32769, 1.0f), b(32769, 2.0f), r(32769, FoU);
    // 32769 elements are the leading guard, 32767 bars and the trailing guard at index 32768.
    a[0] = b[0] = a[32768] = b[32768] = FoU;
    t_plus(a.data(), b.data(), r.data(), 32767);
    EXPECT_EQ(r[0], FoU);
    EXPECT_EQ(r[32768], FoU);
    int wrong = 0;
    // Counting the mismatches gives a single failure message instead of up to 32767.
    for (int i = 1; i <= 32767; ++i) wrong += r[i] != 3.0f;
    EXPECT_EQ(wrong, 0);
}

// ---- crossings ----------------------------------------------------------------------------

namespace {

using CrossOp = void (*)(const float*, const float*, float*, int16_t, int16_t);

// hold is the number of bars marked from a crossing on, counting the crossing bar itself. Both
// rows must have the same length, since the count is taken from a.
struct FoCrossCase {
    const char* name;
    std::vector<float> a, b;
    int16_t hold;
    std::vector<float> expected;
};

void fo_runCross(CrossOp fn, const std::vector<FoCrossCase>& cases)
{
    for (const FoCrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> r = fo_unset(c.a);
        fn(c.a.data(), c.b.data(), r.data(), fo_count(c.a), c.hold);
        EXPECT_EQ(r, c.expected);
    }
}

}  // namespace

TEST(FormulaCross, CrossUpTable)
{
    // A constant second operand of 2 over n bars, with guards, so that a alone decides where the
    // crossings fall.
    const auto two = [](int n) {
        std::vector<float> v{FoU};
        v.insert(v.end(), n, 2.0f);
        v.push_back(FoU);
        return v;
    };
    // Two things are tracked: whether a is above b, and how many marks are still due. In the
    // restart row, bar 3 falls below b but keeps its mark, because the crossing at bar 2 with hold
    // 3 covers bars 2 to 4. The crossing at bar 4 starts a new count for bars 4 to 6, and bar 7
    // gets 0. A touch ends neither, so rising from equality is no new crossing.
    fo_runCross(t_crossup, {
        {"falling below ends the state", fo_row({1, 3, 4, 1, 5}), two(5), 2, fo_row({0, -1, -1, 0, -1})},
        {"touching b does not end it", fo_row({1, 3, 4, 2, 5}), two(5), 2, fo_row({0, -1, -1, 0, 0})},
        {"hold 0 marks nothing", fo_row({1, 3, 1, 3}), two(4), 0, fo_row({0, 0, 0, 0})},
        {"negative hold marks nothing", fo_row({1, 3, 1, 3}), two(4), -5, fo_row({0, 0, 0, 0})},
        {"hold 1 marks the crossing bar only", fo_row({1, 3, 4, 1, 3}), two(5), 1, fo_row({0, -1, 0, 0, -1})},
        {"above from bar 1 is no crossing", fo_row({3, 4, 1, 3}), two(4), 3, fo_row({0, 0, 0, -1})},
        {"a gap in a does not end the state", fo_row({1, 3, 0, 3, 1, 3}), two(6), 1,
         fo_row({0, -1, 0, 0, 0, -1})},
        {"a gap in b is no crossing", fo_row({1, 3, 3, 1}), fo_row({2, 0, 2, 2}), 1, fo_row({0, 0, -1, 0})},
        {"gap in both, crossing after it", fo_row({1, 0, 3}), fo_row({2, 0, 2}), 2, fo_row({0, 0, -1})},
        {"a new crossing restarts the hold", fo_row({1, 3, 1, 3, 3, 3, 3}), two(7), 3,
         fo_row({0, -1, -1, -1, -1, -1, 0})},
        {"one bar", fo_row({5}), fo_row({1}), 3, fo_row({0})},
    });
}

TEST(FormulaCross, CrossDownTable)
{
    const auto two = [](int n) {
        std::vector<float> v{FoU};
        v.insert(v.end(), n, 2.0f);
        v.push_back(FoU);
        return v;
    };
    // Gaps matter more in this direction, since 0 read as a number lies below 2. In {3, 0, 1} bar
    // 2 would be marked too early; the gap is passed over and bar 3 gets the mark. With the gap in
    // b, 1 against 0 would look like a rise and make bar 4 a second crossing.
    fo_runCross(t_crossdown, {
        {"rising above ends the state", fo_row({3, 1, 0.5f, 3, 1}), two(5), 2, fo_row({0, -1, -1, 0, -1})},
        {"touching b does not end it", fo_row({3, 1, 0.5f, 2, 1}), two(5), 2, fo_row({0, -1, -1, 0, 0})},
        {"hold 0 marks nothing", fo_row({3, 1, 3, 1}), two(4), 0, fo_row({0, 0, 0, 0})},
        {"below from bar 1 is no crossing", fo_row({1, 1, 3, 1}), two(4), 2, fo_row({0, 0, 0, -1})},
        {"a gap in a is no crossing", fo_row({3, 0, 1}), two(3), 1, fo_row({0, 0, -1})},
        {"a gap in b does not end the state", fo_row({3, 1, 1, 1, 3, 1}), fo_row({2, 2, 0, 2, 2, 2}), 1,
         fo_row({0, -1, 0, 0, 0, -1})},
    });
}

TEST(FormulaCross, CrossDownIsCrossUpWithTheOperandsSwapped)
{
    std::mt19937 gen(42);
    // With only seven values, 0 among them as the gap, ties and gaps turn up often in 400 bars,
    // and these are where the two directions could drift apart.
    std::uniform_int_distribution<int> value(0, 6);  // many ties and many gaps
    for (int16_t hold : {int16_t(0), int16_t(1), int16_t(3), int16_t(7)}) {
        std::vector<float> a(402, FoU), b(402, FoU);
        for (int i = 1; i <= 400; ++i) {
            a[i] = static_cast<float>(value(gen));
            b[i] = static_cast<float>(value(gen));
        }
        std::vector<float> down = fo_unset(a), up = fo_unset(a);
        t_crossdown(a.data(), b.data(), down.data(), 400, hold);
        t_crossup(b.data(), a.data(), up.data(), 400, hold);
        EXPECT_EQ(down, up) << "hold " << hold;
        // Two rows without any marks would also be equal, so at least one mark is required
        // whenever hold is positive.
        int marks = 0;
        for (int i = 1; i <= 400; ++i) marks += down[i] == -1.0f;
        if (hold > 0) {
            EXPECT_GT(marks, 0);
        }
    }
}

TEST(FormulaCross, NothingWrittenWithoutBars)
{
    const auto a = fo_row({1, 3});
    for (CrossOp fn : {CrossOp(t_crossup), CrossOp(t_crossdown)}) {
        std::vector<float> r = fo_unset(a);
        // With no bars even element 1 stays untouched, so neither routine may set up its first bar
        // before looking at the count.
        fn(a.data(), a.data(), r.data(), 0, 2);
        EXPECT_EQ(r, fo_unset(a));
    }
}

// ---- seit ---------------------------------------------------------------------------------

TEST(FormulaSeit, RunLengthTable)
{
    struct Case {
        const char* name;
        std::vector<float> source, condition, expected;
    };
    // A bar with source 0 gets 0 but leaves the running count alone, whatever its condition says.
    // In the second row bar 1 gives 1, the gap gives 0, bar 3 continues with 2, and the false
    // condition at bar 4 resets the count, so bar 6 starts again at 1.
    const std::vector<Case> cases = {
        {"plain run", fo_row({1, 1, 1, 1}), fo_row({1, 1, 0, 1}), fo_row({1, 2, 0, 1})},
        {"a gap keeps the run", fo_row({1, 0, 1, 1, 0, 1}), fo_row({1, 1, 1, 0, 1, 1}), fo_row({1, 0, 2, 0, 0, 1})},
        {"a gap with a false condition does not reset", fo_row({1, 0, 1}), fo_row({1, 0, 1}), fo_row({1, 0, 2})},
        {"any non-zero condition is true", fo_row({5, 5, 5, 5}), fo_row({-1, 0.5f, -0.25f, 0}), fo_row({1, 2, 3, 0})},
        {"leading gaps", fo_row({0, 0, 2}), fo_row({-1, -1, -1}), fo_row({0, 0, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> r = fo_unset(c.source);
        seit(c.source.data(), c.condition.data(), r.data(), fo_count(c.source));
        EXPECT_EQ(r, c.expected);
    }
    // With a count of 0 nothing is written; the same row can serve as source and condition because
    // its values play no part.
    const auto s = fo_row({1, 1});
    std::vector<float> r = fo_unset(s);
    seit(s.data(), s.data(), r.data(), 0);
    EXPECT_EQ(r, fo_unset(s));
}

// ---- refcopy ------------------------------------------------------------------------------

namespace {

// source[i] = 10 * i, so every expected value names the bar it came from.
std::vector<float> fo_tens(int n)
{
    std::vector<float> v{FoU};
    for (int i = 1; i <= n; ++i) v.push_back(10.0f * static_cast<float>(i));
    v.push_back(FoU);
    return v;
}

}  // namespace

TEST(FormulaRefcopy, BackwardsCopyTable)
{
    // last is the newest bar to fill and n is how many reference bars to go back. Bars with
    // reference 0 are not counted as steps.
    struct Case {
        const char* name;
        std::vector<float> reference;
        int16_t last, n;
        std::vector<float> expected;
    };
    // In the row with n = 2 the reference bars are 1, 2, 4, 5 and 7. Bar 8 lies after the newest
    // of them and gets 0. Bar 7 goes back over 5 to 4 and gets 40, and the gap at 6 takes the same
    // value from the bar after it. Bar 5 reaches 2 and bar 4 reaches 1. Bar 2 finds too few, so
    // the copy stops and bars 1 and 2 keep 777.
    const std::vector<Case> cases = {
        {"no gaps, n = 1: bar i gets bar i - 1, bar 1 stays", fo_row({1, 1, 1, 1, 1, 1}), 6, 1,
         fo_row({FoU, 10, 20, 30, 40, 50})},
        {"bars after last stay", fo_row({1, 1, 1, 1, 1, 1}), 4, 1, fo_row({FoU, 10, 20, 30, FoU, FoU})},
        {"n = 0, trailing gaps 0, inner gap copies the bar after", fo_row({1, 0, 1, 1, 0, 0}), 6, 0,
         fo_row({10, 30, 30, 40, 0, 0})},
        {"n = 2 over gaps, stops when no bar is left", fo_row({1, 1, 0, 1, 1, 0, 1, 0}), 8, 2,
         fo_row({FoU, FoU, 10, 10, 20, 40, 40, 0})},
        {"too few bars with data: only the zeros", fo_row({0, 1, 0, 1, 0}), 5, 2, fo_row({FoU, FoU, FoU, 0, 0})},
        {"no reference data at all", fo_row({0, 0, 0, 0}), 4, 1, fo_row({0, 0, 0, 0})},
        {"last 0 writes nothing", fo_row({1, 1, 1}), 0, 1, fo_row({FoU, FoU, FoU})},
        {"negative distance: only the zeros", fo_row({1, 1, 1}), 3, -1, fo_row({FoU, FoU, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = fo_tens(fo_count(c.reference));
        std::vector<float> r = fo_unset(c.reference);
        refcopy(c.reference.data(), source.data(), r.data(), c.last, c.n);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(FormulaRefcopy, MatchesAPlainCountBackOverRandomGaps)
{
    // Reference model: for every bar at or below the newest reference bar, count n reference
    // bars back from the nearest reference bar at or above it.
    std::mt19937 gen(5);
    std::bernoulli_distribution hasData(0.7);
    for (int16_t n : {int16_t(0), int16_t(1), int16_t(3)}) {
        const int count = 200;
        std::vector<float> ref(count + 2, FoU), src = fo_tens(count), r(count + 2, FoU);
        for (int i = 1; i <= count; ++i) ref[i] = hasData(gen) ? 1.0f : 0.0f;
        refcopy(ref.data(), src.data(), r.data(), count, n);

        // Bars above the newest reference bar must be 0. If the row held no data at all this would
        // reach 0 and the checking loop below would not run.
        int newest = count;
        while (newest >= 1 && ref[newest] == 0.0f) --newest;
        for (int i = count; i > newest; --i) EXPECT_EQ(r[i], 0.0f);
        // Once one bar has too few reference bars before it, all lower bars do too, so the flag
        // stays set. Only the newest reference bar gets 0 in that case; the others keep 777.
        bool stopped = false;
        for (int i = newest; i >= 1; --i) {
            // The search upwards needs no limit of its own: i is at most newest, and the reference
            // there is not 0.
            int anchor = i;
            while (ref[anchor] == 0.0f) ++anchor;
            int j = anchor;
            // Each round steps down at least once and then passes over gaps, so it moves by
            // exactly one reference bar. j below 1 means there were fewer than n.
            for (int k = 0; k < n && j >= 1; ++k)
                do --j; while (j >= 1 && ref[j] == 0.0f);
            if (j < 1) stopped = true;
            if (stopped)
                EXPECT_EQ(r[i], i == newest ? 0.0f : FoU) << "bar " << i;
            else
                EXPECT_EQ(r[i], src[j]) << "bar " << i;
        }
    }
}

// ---- xef ----------------------------------------------------------------------------------

TEST(FormulaXef, LookBackAndAheadTable)
{
    // Positive n looks back and negative n looks ahead, counted in reference bars; source values
    // come from fo_tens, so 40 means bar 4.
    struct Case {
        const char* name;
        std::vector<float> reference;
        int16_t n;
        std::vector<float> expected;
    };
    // Looking back, bars before the first reference bar and the first n reference bars keep 777,
    // while later gaps get 0. Looking ahead, gaps and bars without a partner all get 0. For n = 2
    // the reference bars are 1, 3, 4, 6 and 7, so bar 6 takes 30 from bar 3. Once the distance
    // reaches the count in either direction, nothing is written, not even zeros; -32768 is
    // included because its magnitude does not fit in 16 bits.
    const std::vector<Case> cases = {
        {"n = 1, no gaps", fo_row({1, 1, 1, 1, 1}), 1, fo_row({FoU, 10, 20, 30, 40})},
        {"n = -1, no gaps", fo_row({1, 1, 1, 1, 1}), -1, fo_row({20, 30, 40, 50, 0})},
        {"n = 1 over gaps", fo_row({0, 1, 0, 1, 1, 0}), 1, fo_row({FoU, FoU, 0, 20, 40, 0})},
        {"n = -1 over gaps", fo_row({0, 1, 0, 1, 1, 0}), -1, fo_row({0, 40, 0, 50, 0, 0})},
        {"n = 2 over gaps", fo_row({1, 0, 1, 1, 0, 1, 1}), 2, fo_row({FoU, 0, FoU, 10, 0, 30, 40})},
        {"n = -2 over gaps", fo_row({1, 0, 1, 1, 0, 1, 1}), -2, fo_row({40, 0, 60, 70, 0, 0, 0})},
        {"n = 0 copies at reference bars", fo_row({0, 1, 0, 1}), 0, fo_row({FoU, 20, 0, 40})},
        {"n = count writes nothing", fo_row({1, 1, 1, 1}), 4, fo_row({FoU, FoU, FoU, FoU})},
        {"n = count - 1", fo_row({1, 1, 1, 1}), 3, fo_row({FoU, FoU, FoU, 10})},
        {"n = -count writes nothing", fo_row({1, 1, 1, 1}), -4, fo_row({FoU, FoU, FoU, FoU})},
        {"n = -(count - 1)", fo_row({1, 1, 1, 1}), -3, fo_row({40, 0, 0, 0})},
        {"n = -32768", fo_row({1, 1}), -32768, fo_row({FoU, FoU})},
        {"no reference data, look back", fo_row({0, 0, 0}), 1, fo_row({FoU, FoU, FoU})},
        {"no reference data, look ahead", fo_row({0, 0, 0}), -1, fo_row({0, 0, 0})},
        {"fewer reference bars than n", fo_row({0, 1, 0, 1, 0}), 2, fo_row({FoU, FoU, 0, FoU, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = fo_tens(fo_count(c.reference));
        std::vector<float> r = fo_unset(c.reference);
        xef(source.data(), c.reference.data(), r.data(), fo_count(c.reference), c.n);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(FormulaXef, CopiesTheRawFourBytes)
{
    // Rows may carry integer words and NaN patterns; no float conversion may touch them.
    const uint32_t words[] = {0x7FA00001u, 0x00000005u, 0x80000000u, 0xFFC12345u};
    std::vector<float> src(6, FoU);
    // The words go in as bytes, since assigning them as numbers would convert the integers to
    // other bit patterns.
    for (int i = 0; i < 4; ++i) std::memcpy(&src[i + 1], &words[i], 4);
    const auto ref = fo_row({1, 1, 1, 1});
    std::vector<float> back = fo_unset(ref), ahead = fo_unset(ref);
    xef(src.data(), ref.data(), back.data(), 4, 1);
    xef(src.data(), ref.data(), ahead.data(), 4, -1);
    // Compared as integers because NaN never equals itself and -0.0 equals 0. Bar i holds words[i
    // - 1], so one bar back is words[i - 2] and one bar ahead is words[i].
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(back[i]), words[i - 2]) << "bar " << i;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(ahead[i]), words[i]) << "bar " << i;
}

// ---- linearisiere -------------------------------------------------------------------------

TEST(FormulaLinearisiere, GapFillingTable)
{
    struct Case {
        const char* name;
        std::vector<float> source;
        int16_t gap;
        std::vector<float> expected;
    };
    // A gap is filled when the distance between the known bars around it is less than the limit,
    // so a limit of g allows at most g - 2 missing bars. In {10, 0, 20, 0, 0, 0, 40, 5} the second
    // gap spans 4 bars: limit 4 leaves it, limit 5 fills it in steps of 5. Zeros at either end
    // have only one known neighbour and stay 0.
    const std::vector<Case> cases = {
        {"g = 3 fills one missing bar", fo_row({1, 0, 3}), 3, fo_row({1, 2, 3})},
        {"g = 3 leaves two missing bars", fo_row({1, 0, 0, 4}), 3, fo_row({1, 0, 0, 4})},
        {"g = 4 fills two missing bars", fo_row({1, 0, 0, 4}), 4, fo_row({1, 2, 3, 4})},
        {"ends never filled", fo_row({0, 0, 2, 0, 4, 0, 0}), 7, fo_row({0, 0, 2, 3, 4, 0, 0})},
        {"each gap judged on its own", fo_row({10, 0, 20, 0, 0, 0, 40, 5}), 4, fo_row({10, 15, 20, 0, 0, 0, 40, 5})},
        {"wider limit fills both", fo_row({10, 0, 20, 0, 0, 0, 40, 5}), 5, fo_row({10, 15, 20, 25, 30, 35, 40, 5})},
        {"falling line", fo_row({8, 0, 0, 0, 4}), 5, fo_row({8, 7, 6, 5, 4})},
        {"g = 0 is a plain copy", fo_row({1, 0, 3}), 0, fo_row({1, 0, 3})},
        {"negative g is a plain copy", fo_row({1, 0, 3}), -3, fo_row({1, 0, 3})},
        {"no values at all", fo_row({0, 0, 0}), 3, fo_row({0, 0, 0})},
        {"one value only", fo_row({0, 5, 0}), 3, fo_row({0, 5, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> r = fo_unset(c.source);
        linearisiere(c.source.data(), r.data(), fo_count(c.source), c.gap);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(FormulaLinearisiere, FractionsInPlaceAndEmptyCount)
{
    auto s = fo_row({1, 0, 0, 2, 0, 0, 0, 0, 3});
    // Source and result are the same row, so filled bars must not be taken for known values. With
    // the count as limit every inner gap qualifies, since known bars are at most count - 1 apart.
    linearisiere(s.data(), s.data(), fo_count(s), fo_count(s));  // as the SMOOTH word calls it
    EXPECT_EQ(s[0], FoU);
    EXPECT_EQ(s[10], FoU);
    // Bars 1, 4 and 9 are known. The first gap rises by 1/3 per bar and the second by 1/5, so bar
    // 5 is 2.2 and bar 8 is 2.8. These are not exact in a float, hence the comparison with a small
    // tolerance.
    EXPECT_FLOAT_EQ(s[2], 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(s[3], 5.0f / 3.0f);
    EXPECT_FLOAT_EQ(s[5], 2.2f);
    EXPECT_FLOAT_EQ(s[8], 2.8f);
    EXPECT_EQ(s[9], 3.0f);

    const auto src = fo_row({1, 0, 3});
    std::vector<float> r = fo_unset(src);
    // A count of 0 leaves even bar 1 unwritten, although the gap in the source would qualify for
    // filling.
    linearisiere(src.data(), r.data(), 0, 3);
    EXPECT_EQ(r, fo_unset(src));
}
