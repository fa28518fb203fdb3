/*
 * Checks the conversion between numbers and text and the rounding to integer types. Str writes up
 * to 7 significant digits for a float and 15 for a double, with a blank in place of a plus sign
 * and no zero before the point; StrTrim leaves out the blank. Val reads back the number at the
 * start of a text. The table tests fix single results, and the property tests send random values
 * through Str and Val and compare them with an independent rounding by the standard library.
 */
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

struct FloatTextCase {
    // Kept as a float because the argument's type selects the seven-digit form of Str.
    float value;
    const char* text;
};

TEST(NumberTextStr, FloatPlainTexts)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Seven digits before the point are still written plainly, as in 1234567; 12345678 has eight
    // and becomes 1.234568E+07. At the small end .0001 stays plain and 0.00001 becomes 1E-05.
    // Negative zero loses its sign.
    const FloatTextCase cases[] = {
        {0.0f, " 0"},           {-0.0f, " 0"},          {1.0f, " 1"},
        {-1.0f, "-1"},          {0.5f, " .5"},          {-0.25f, "-.25"},
        {0.1f, " .1"},          {1.5f, " 1.5"},         {100.0f, " 100"},
        {123.456f, " 123.456"}, {1234567.0f, " 1234567"}, {1e6f, " 1000000"},
        {12345678.0f, " 1.234568E+07"}, {1e7f, " 1E+07"}, {0.0001f, " .0001"},
        {0.00012345f, " .00012345"}, {0.00001f, " 1E-05"}, {-1.5e20f, "-1.5E+20"},
        {9.9999999f, " 10"},    {999999.94f, " 999999.9"}, {9999999.5f, " 1E+07"},
        {9999999.0f, " 9999999"}, {3.4028235e38f, " 3.402823E+38"},
        {1.17549435e-38f, " 1.175494E-38"}, {1e-45f, " 1.401298E-45"},
        {2500.1235f, " 2500.124"}, {0.3f, " .3"},      {-99.99f, "-99.99"},
        {inf, " INF"},          {-inf, "-INF"},         {std::nanf(""), " NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::Str(c.value), c.text) << c.text;
}

TEST(NumberTextStr, DoublePlainTexts)
{
    // Rounding to 15 digits hides binary residue: 0.1 + 0.2 is 0.30000000000000004 and is written
    // as .3. The change to an exponent comes at 1E+15, the first value with 16 digits before the
    // point.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, " 0"},
        {0.1, " .1"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3.0, " .333333333333333"},
        {2.0 / 3.0, " .666666666666667"},
        {-2500.1235, "-2500.1235"},
        {12345678.0, " 12345678"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {1234567890123456.0, " 1.23456789012346E+15"},
        {9.9999999999999995, " 10"},
        {0.00001, " 1E-05"},
        {0.0001, " .0001"},
        {1e100, " 1E+100"},
        {-1e-300, "-1E-300"},
        {4.9406564584124654e-324, " 4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), " INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::Str(c.value), c.text) << c.text;
}

TEST(NumberTextStr, TrimmedAndIntegerTexts)
{
    EXPECT_EQ(core::StrTrim(0.5f), ".5");
    EXPECT_EQ(core::StrTrim(-0.5f), "-.5");
    EXPECT_EQ(core::StrTrim(0.0), "0");
    EXPECT_EQ(core::StrTrim(12345678.0f), "1.234568E+07");
    EXPECT_EQ(core::StrTrim(-1e-5), "-1E-05");
    // Integers use the same sign column: a minus sign or a blank comes first.
    EXPECT_EQ(core::Str(int16_t{-32768}), "-32768");
    EXPECT_EQ(core::Str(int32_t{42}), " 42");
    EXPECT_EQ(core::StrTrim(int32_t{-7}), "-7");
}

TEST(NumberTextVal, ReadsTheNumberAtTheStart)
{
    // Reading stops at the first character that does not fit: "1.5.3" gives 1.5 and "1,5" gives 1.
    // An exponent mark without digits is dropped, D counts like E, and text without a leading
    // number gives 0. A value too small for a double, such as 1e-400, becomes 0 without an error.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0.0},           {"   12", 12.0},      {"\t7", 7.0},        {"1.5.3", 1.5},
        {"-.5", -0.5},       {"+3", 3.0},          {"1E", 1.0},         {"1E+", 1.0},
        {"2E3", 2000.0},     {"2e-3", 0.002},      {"1D2", 100.0},      {"1.5d+1", 15.0},
        {"abc", 0.0},        {"12abc", 12.0},      {"- 5", 0.0},        {".", 0.0},
        {"5.", 5.0},         {"1E-05", 1e-5},      {" .0001", 1e-4},    {"1.234568E+07", 12345680.0},
        {"0.1", 0.1},        {"007", 7.0},         {"0.000000000000000000000000012", 1.2e-26},
        {"123456789012345678901234", 1.2345678901234568e23},
        {"3.14159265358979323846264338", 3.141592653589793},
        {"1e-400", 0.0},     {"12 34", 12.0},      {"1,5", 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(core::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextVal, NumberBeyondTheDoubleRangeIsAnOverflow)
{
    try {
        core::Val("1e400");
        // Reached only if Val returns instead of throwing.
        FAIL() << "no overflow";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), core::err::Ueberlauf);
    }
    // Digits and exponent count together: 1234567890e300 is about 1.23e309, above the double limit
    // of about 1.8e308.
    EXPECT_THROW(core::Val("-1234567890e300"), core::RuntimeError);
}

TEST(NumberTextRounding, IntIsTheFloorAndRoundingGoesToEven)
{
    EXPECT_EQ(core::Int(-1.2), -2.0);
    EXPECT_EQ(core::Int(1.9), 1.0);
    EXPECT_EQ(core::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(core::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(core::RoundHalfEven(-2.5), -2.0);
    // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to
    // the even 32768 and overflows.
    EXPECT_EQ(core::CInt(32767.4), 32767);
    EXPECT_THROW(core::CInt(32767.5), core::RuntimeError);
    EXPECT_EQ(core::CLng(-2147483648.4), std::numeric_limits<int32_t>::min());
    EXPECT_THROW(core::CSng(1e39), core::RuntimeError);
}

// Reference rounding of the exact binary value to the given significant digits.
double numberTextTestRounded(double v, int digits)
{
    char buf[64];
    // The precision counts digits after the point, so 7 significant digits need 6. For example,
    // 12345678 becomes 1.234568e+07 and is read back as 12345680.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    double back = 0;
    std::from_chars(buf, r.ptr, back);
    return back;
}

TEST(NumberTextProperty, FloatTextReadsBackAsTheSevenDigitRounding)
{
    std::mt19937 gen(20240305);
    std::uniform_real_distribution<float> prices(-20000.0f, 20000.0f);
    for (int n = 0; n < 300000; ++n) {
        // Odd rounds take arbitrary bit patterns, reaching very large and very small values; even
        // rounds take numbers between -20000 and 20000. The fixed seed repeats the sequence on
        // each run.
        const float f = n % 2 ? std::bit_cast<float>(static_cast<uint32_t>(gen())) : prices(gen);
        // Random patterns can be infinite or NaN, and a NaN would fail the comparison even with
        // itself.
        if (!std::isfinite(f)) continue;
        const std::string text = core::Str(f);
        const float expected = static_cast<float>(numberTextTestRounded(f, 7));
        ASSERT_EQ(static_cast<float>(core::Val(text)), expected) << text;
        // Writing the value read must give the same text again, so repeated conversion does not
        // drift.
        ASSERT_EQ(core::Str(static_cast<float>(core::Val(text))), text);
    }
}

TEST(NumberTextProperty, DoubleTextReadsBackAsTheFifteenDigitRounding)
{
    std::mt19937_64 gen(45356);
    for (int n = 0; n < 300000; ++n) {
        double d = std::bit_cast<double>(gen());
        // Odd rounds replace the pattern by a value from 0 to 9999.9999 with at most four
        // decimals: 12345678 becomes 1234.5678.
        if (n % 2) d = std::floor(static_cast<double>(gen() % 100000000) + 0.5) / 10000.0;
        if (!std::isfinite(d)) continue;
        const std::string text = core::Str(d);
        ASSERT_EQ(core::Val(text), numberTextTestRounded(d, 15)) << text;
    }
}

}  // namespace
