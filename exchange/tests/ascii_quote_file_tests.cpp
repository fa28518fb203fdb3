/*
 * Calls the export's text helpers directly and compares the results with exact literals. No
 * fixture, file or setting is involved, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ascii_quote_file.h"

namespace {

TEST(AsciiQuoteFile, DateFormats)
{
    // Code 7 must give the same text as code 0, the six digits unchanged.
    const std::vector<std::pair<int16_t, std::string>> faelle = {
        {0, "311299"}, {1, "12/31/99"}, {2, "12.31.99"}, {3, "19991231"}, {4, "12-31-1999"}, {7, "311299"}};
    for (const auto& [format, text] : faelle) EXPECT_EQ(tix::AscDatum("311299", format), text) << format;
    // Two-digit years below 30 belong to this century.
    EXPECT_EQ(tix::AscDatum("010229", 3), "20290201");
    // 30 is the first year put into the last century: 29 above gives 2029, 30 gives 1930.
    EXPECT_EQ(tix::AscDatum("010230", 4), "02-01-1930");
}

TEST(AsciiQuoteFile, TimeFormats)
{
    const std::vector<std::pair<int16_t, std::string>> faelle = {
        {0, "173000"}, {1, "17:30:00"}, {2, "17-30-00"}, {3, "17:30"}};
    for (const auto& [format, text] : faelle) EXPECT_EQ(tix::AscZeit("173000", format), text) << format;
}

TEST(AsciiQuoteFile, SeparatorsTagsAndNumbers)
{
    EXPECT_EQ(tix::AscTrennzeichen(0), ";");
    EXPECT_EQ(tix::AscTrennzeichen(1), ",");
    EXPECT_EQ(tix::AscTrennzeichen(2), " ");
    EXPECT_EQ(tix::AscTrennzeichen(3), "\x08");
    // Code 9 falls back to the semicolon of code 0.
    EXPECT_EQ(tix::AscTrennzeichen(9), ";");

    EXPECT_EQ(tix::AscTag('O'), "<OPEN>");
    EXPECT_EQ(tix::AscTag('3'), "<GD3>");
    for (char c : std::string("Mmhlx")) EXPECT_EQ(tix::AscTag(c), "") << c;

    EXPECT_EQ(tix::AscZahl(0.5f), ".5");
    EXPECT_EQ(tix::AscZahl(-0.25f), "-.25");
    EXPECT_EQ(tix::AscZahl(10000000.0f), "1E+07");
    // In exponent form the mantissa is rounded to seven digits: 12345678 becomes 1.234568E+07.
    EXPECT_EQ(tix::AscZahl(12345678.0f), "1.234568E+07");
    EXPECT_EQ(tix::AscMinuten(5), " 5 ");
}

}  // namespace
