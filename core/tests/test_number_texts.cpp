/*
 * Checks the number formatting functions of tix by comparing their text, padding included, with
 * literal strings. Most tests run tables of value and expected text through one function, so a
 * failure names the row by its text. The locale form is the exception: a parent test starts this
 * same binary again under several locales, and a child test prints the texts that the parent looks
 * for. The two are tied by an environment variable and by the child's full test name in the
 * filter, so renaming either means changing both places.
 */
#include "core/number_texts.h"
#include "core/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

#include <string>

namespace {

struct NumberTextsCase {
    float value;
    const char* text;
};

// Run in a process of its own with the user's locale in its environment (the system locale is
// read once per process): the program's German default is set first, as the start does.
TEST(NumberTextsKind, PrintsTheLocaleFormUnderTheProgramsGermanDefault)
{
    // Without the variable the child test skips itself, so an ordinary run of the whole binary
    // does not depend on the locale of the machine.
    if (!std::getenv("VX_LANDESZAHL_KIND")) GTEST_SKIP() << "only as the child of the test below";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The brackets mark where each text ends. Without them a search for 100 would also succeed
    // inside 100.5, and a stray separator after a whole number would go unseen.
    for (float v : {100.5f, -0.5f, 100.0f}) std::printf("[%s]", tix::LandesZahl(v).c_str());
    std::fflush(stdout);
}

TEST(NumberTextsPlain, TheLocaleFormTakesTheUsersLocaleNotTheProgramsGerman)
{
    struct Fall {
        const char* locale;
        const char* texte;
    };
    const Fall faelle[] = {
        {"C.UTF-8", "[100.5][-0.5][100]"},
        {"en_US.UTF-8", "[100.5][-0.5][100]"},
        {"de_DE.UTF-8", "[100,5][-0,5][100]"},
        {"fr_FR.UTF-8", "[100,5][-0,5][100]"},
    };
    for (const Fall& f : faelle) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VX_LANDESZAHL_KIND", "1");
        // LC_ALL outranks LC_NUMERIC, which outranks LANG. Setting all three keeps a value
        // inherited from the caller's environment from deciding the result.
        env.insert("LC_ALL", f.locale);
        env.insert("LC_NUMERIC", f.locale);
        env.insert("LANG", f.locale);
        QProcess p;
        p.setProcessEnvironment(env);
        // The path comes from the running application, so a QCoreApplication must exist before the
        // tests run.
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=NumberTextsKind.PrintsTheLocaleFormUnderTheProgramsGermanDefault"});
        ASSERT_TRUE(p.waitForFinished(30000)) << f.locale;
        // The child's output also holds the lines of the test framework, so the texts are searched
        // for and not compared with the whole output.
        const std::string aus = p.readAllStandardOutput().toStdString();
        EXPECT_NE(aus.find(f.texte), std::string::npos) << f.locale << ": " << aus;
    }
}

TEST(NumberTextsPlain, TrimmedTextsAndSmallFormats)
{
    EXPECT_EQ(tix::IStr(-5), "-5");
    EXPECT_EQ(tix::IStr(32767), "32767");
    // The literal 2147483648 does not fit an int and the minus is applied only afterwards, so the
    // lowest 32-bit value is written as a subtraction.
    EXPECT_EQ(tix::LStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(tix::SStr(0.5f), ".5");
    // Seven significant digits are kept; 12345678 needs eight and therefore goes to the exponent
    // form, rounded.
    EXPECT_EQ(tix::SStr(12345678.0f), "1.234568E+07");
    EXPECT_EQ(tix::zahl_text(-0.25f), "-.25");
    EXPECT_EQ(tix::zahl_text(3.0f), "3");

    // SStr0 differs from SStr in the zero before the point: 0.5 gives 0.5 here and .5 there.
    const NumberTextsCase sstr0[] = {{0.5f, "0.5"}, {-0.5f, "-0.5"}, {12.5f, "12.5"}, {0.0f, "0"}, {-3.0f, "-3"}};
    for (const auto& c : sstr0) EXPECT_EQ(tix::SStr0(c.value), c.text) << c.text;

    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. A value outside the 32-bit
    // range gives 0 and no error; 2147483520 is the largest float below 2^31 and still prints.
    const NumberTextsCase ganz[] = {{2.5f, "2"}, {3.5f, "4"}, {-2.5f, "-2"}, {-2.6f, "-3"},
                                    {3e9f, "0"}, {-3e9f, "0"}, {2147483520.0f, "2147483520"}};
    for (const auto& c : ganz) EXPECT_EQ(tix::GanzText(c.value), c.text) << c.text;

    EXPECT_EQ(tix::Zwei(5), "05");
    // Only the last two characters remain, so 123 loses its hundreds, and -5 fills both places
    // with its sign and digit.
    EXPECT_EQ(tix::Zwei(123), "23");
    EXPECT_EQ(tix::Zwei(-5), "-5");
    EXPECT_EQ(tix::Zwei(0), "00");

    // A number that is not negative has a blank in the place of the sign. The column is exactly 7
    // wide, so long numbers lose their last digits: 1234567 becomes a blank and 123456.
    EXPECT_EQ(tix::Pad7(42), " 42    ");
    EXPECT_EQ(tix::Pad7(1234567), " 123456");
    EXPECT_EQ(tix::Pad7(-12345678), "-123456");
    EXPECT_EQ(tix::Pad7(-1), "-1     ");
}

TEST(NumberTextsFixed, CutAfterTheBiasOfThreeTenths)
{
    // With two decimals the bias is 0.003, added before the rest is cut. 2.996 becomes 2.999 and
    // prints 2.99, while 2.998 becomes 3.001 and prints 3.00. For negative values the digits
    // follow the magnitude and the sign stays, hence -0.00 for -0.004.
    const NumberTextsCase zahl2[] = {
        {1.23f, "1.23"},   {1.237f, "1.23"},     {1.2369f, "1.23"},        {0.05f, "0.05"},
        {0.0f, "0.00"},    {-1.5f, "-1.50"},     {-0.004f, "-0.00"},       {12345.678f, "12345.68"},
        {2.996f, "2.99"},  {2.998f, "3.00"},     {0.0069f, "0.00"},        {100.0f, "100.00"},
    };
    for (const auto& c : zahl2) EXPECT_EQ(tix::Zahl2(c.value), c.text) << c.text;
    EXPECT_EQ(tix::Zahl3(0.0f), "0.000");
    // The bias shrinks with the decimals: 0.0069 + 0.0003 is 0.0072, cut to 0.007.
    EXPECT_EQ(tix::Zahl3(0.0069f), "0.007");
    EXPECT_EQ(tix::Zahl3(-12.3456f), "-12.345");
    EXPECT_EQ(tix::Zahl4(0.0f), "0.0000");
    EXPECT_EQ(tix::Zahl4(1.23456f), "1.2345");
    EXPECT_EQ(tix::Zahl4(-2.5f), "-2.5000");
    EXPECT_EQ(tix::Zahl4(300000.0f), "300000.0000");
    // 3e38 is still a finite float, yet the call ends in a RuntimeError and not in a text.
    EXPECT_THROW(tix::Zahl2(3e38f), core::RuntimeError);
}

TEST(NumberTextsColumns, VariableDecimalsAndPadding)
{
    // 1.23456 keeps four decimals, 2500.1234375 only three. The .124 agrees with single precision:
    // times 1000 it is 2500123.4375, whose nearest float is 2500123.5, and that half goes up.
    const NumberTextsCase runde4[] = {{0.5f, ".5"},         {2000.0f, "2000"}, {2500.1234375f, "2500.124"},
                                      {1.23456f, "1.2346"}, {-0.00004f, "0"},  {2000.5f, "2000.5"}};
    for (const auto& c : runde4) EXPECT_EQ(tix::Runde4Text(c.value), c.text) << c.text;
    EXPECT_EQ(tix::Runde4L8(0.5f), "      .5");
    EXPECT_EQ(tix::Runde4L8(2500.1234375f), "2500.124");

    EXPECT_EQ(tix::Zahl2L8(-1.234f), "   -1.24");  // the bias is added to the signed value
    // The left-padded form cuts to its width, so the ninth character is lost here; the R forms
    // below let a long number run over the column.
    EXPECT_EQ(tix::Zahl2L8(123456.78f), "123456.7");
    EXPECT_EQ(tix::Zahl2L8(1.5f), "     1.5");
    EXPECT_EQ(tix::Zahl2L9(123456.78f), "123456.78");
    EXPECT_EQ(tix::Zahl2R7(123456.78f), "123456.78");
    EXPECT_EQ(tix::Zahl2R7(0.25f), ".25    ");
    EXPECT_EQ(tix::Zahl2R8(1.5f), "1.5     ");
    EXPECT_EQ(tix::Zahl3R8(1.2345f), "1.234   ");
    // The plus is put before a column of 8, so these texts are 9 wide; a minus counts within the
    // 8.
    EXPECT_EQ(tix::Diff3R8(1.5f), "+1.5     ");
    EXPECT_EQ(tix::Diff3R8(-1.234f), "-1.234  ");
    EXPECT_EQ(tix::Diff3R8(0.0f), "+0       ");
}

TEST(NumberTextsColumns, PriceColumnsRoundHalfUp)
{
    // The decimals depend on the size: 12.34567 keeps four, 1234.56789 three. Rounding may carry,
    // as 999.99996 shows.
    EXPECT_EQ(tix::KursR8(999.99996), "1000    ");
    EXPECT_EQ(tix::KursR8(1234.56789), "1234.568");
    EXPECT_EQ(tix::KursR8(12.34567), "12.3457 ");
    EXPECT_EQ(tix::KursR8(0.5), ".5      ");
    EXPECT_EQ(tix::KursR8(12345.6789), "12345.679");  // never cut
    EXPECT_EQ(tix::KursR8S(1234.5f), "1234.5  ");
    EXPECT_EQ(tix::KursR8S(0.1f), ".1      ");
    EXPECT_EQ(tix::Zahl3R9(2.25), "2.25     ");
    EXPECT_EQ(tix::Zahl3R9(1.23456), "1.235    ");
    EXPECT_EQ(tix::Zahl3R9S(1.23456f), "1.235    ");
    EXPECT_EQ(tix::Zahl4R9(1.23456), "1.2346   ");
    EXPECT_EQ(tix::Zahl4R9S(-0.12344f), "-.1234   ");
}

TEST(NumberTextsPrices, ThirtySecondsAndSwitch)
{
    // The whole part is rounded down and the rest counted in thirty-seconds, so -0.5 is -1 plus
    // 16/32. A rest that rounds to 32 carries: 0.99 * 32 is 31.68, which turns 99.99 into 100^0.
    const NumberTextsCase preis32[] = {{99.5f, "99^16"}, {101.03125f, "101^1"}, {0.25f, "0^8"},
                                       {-0.5f, "-1^16"}, {0.0f, "0^0"},         {99.99f, "100^0"},
                                       {-0.01f, "0^0"},  {99.97f, "99^31"}};
    for (const auto& c : preis32) EXPECT_EQ(tix::Preis32(c.value), c.text) << c.text;

    EXPECT_EQ(tix::Preis2(1.5f, 0), "1.50");
    EXPECT_EQ(tix::Preis2(1.5f, 1), "1^16");
    // Any nonzero switch selects thirty-seconds, -1 as well as 1.
    EXPECT_EQ(tix::Preis2R8(99.5f, -1), "99^16   ");
    EXPECT_EQ(tix::Preis2R8(1.5f, 0), "1.5     ");
    EXPECT_EQ(tix::PreisR8(1.5f, 0), "1.5     ");
    EXPECT_EQ(tix::PreisR8(101.03125f, 1), "101^1   ");

    // A single decimal is filled up to two, a third is kept, and a whole number gets none.
    const NumberTextsCase preis3[] = {{1.5f, "1.50"}, {1.25f, "1.25"}, {1.2345f, "1.235"},
                                      {2.0f, "2"},    {0.5f, ".50"},   {-3.1f, "-3.10"}};
    for (const auto& c : preis3) EXPECT_EQ(tix::Preis3(c.value, 0), c.text) << c.text;
    EXPECT_EQ(tix::Preis3(99.5f, 1), "99^16");
}

TEST(NumberTextsPadding, LeftCutsRightNever)
{
    EXPECT_EQ(tix::pad_links("abc", 5), "  abc");
    EXPECT_EQ(tix::pad_links("abcdef", 3), "abc");
    EXPECT_EQ(tix::pad_links("abc", 0), "");
    EXPECT_EQ(tix::pad_rechts("abc", 5), "abc  ");
    EXPECT_EQ(tix::pad_rechts("abcdef", 3), "abcdef");
    EXPECT_EQ(tix::pad_rechts("", 2), "  ");
}

TEST(NumberTextsNumeric, FractionNearnessDeviation)
{
    // The fraction is measured from the next lower whole number, so it is not negative: -1.25 lies
    // 0.75 above -2.
    EXPECT_DOUBLE_EQ(tix::Nachkomma(-1.25), 0.75);
    EXPECT_DOUBLE_EQ(tix::Nachkomma(2.5), 0.5);
    EXPECT_DOUBLE_EQ(tix::Nachkomma(3.0), 0.0);

    // The result is -1 for near and 0 for not near. Near means within one percent of the
    // reference, bounds included; with reference 0 only 0 itself is near.
    const struct {
        float wert, referenz;
        int16_t nahe;
    } nahe[] = {
        {100, 100, -1},  {101, 100, -1},  {101.5f, 100, 0}, {99, 100, -1},   {98.9f, 100, 0},
        {0, 0, -1},      {1, 0, 0},       {-1, 0, 0},       {-100, -100, -1}, {-101, -100, -1},
        {-102, -100, 0}, {0.5f, -100, 0}, {7.07f, 7, -1},  // the bound 1.01 * 7 rounded to a single
    };
    for (const auto& c : nahe) EXPECT_EQ(tix::Nahe(c.wert, c.referenz), c.nahe) << c.wert << " " << c.referenz;

    EXPECT_FLOAT_EQ(tix::RelAbweichung(110, 100), 0.1f);
    EXPECT_FLOAT_EQ(tix::RelAbweichung(90, 100), 0.1f);
    // A reference of 0 cannot be divided by; the deviation is then fixed at 1, even for 0 against
    // 0.
    EXPECT_EQ(tix::RelAbweichung(5, 0), 1.0f);
    EXPECT_EQ(tix::RelAbweichung(0, 0), 1.0f);
}

TEST(NumberTextsSignificant, DigitsAreCutNotRounded)
{
    // n counts significant digits, so leading zeros are free: 0.012345 with 4 gives .01234. Cut
    // places before the point become zeros, and the point stays: 98765.43 gives 98760 with a
    // point.
    const struct {
        float value;
        int16_t n;
        const char* text;
    } cases[] = {
        {0.012345f, 4, " .01234"},     {98765.43f, 4, " 98760."},
        {-0.5f, 4, "-.5"},             {1234.567f, 4, " 1234."},
        {123456789.0f, 3, " 1.230000E+08"}, {12345678000.0f, 4, " 1.234000E+10"},
        {0.00001f, 4, " 1E-05"},       {0.0f, 4, " 0"},
        {12.5f, 4, " 12.5"},           {-19.999f, 2, "-19."},
    };
    for (const auto& c : cases) EXPECT_EQ(tix::Signifikant(c.value, c.n), c.text) << c.text;
}

}  // namespace
