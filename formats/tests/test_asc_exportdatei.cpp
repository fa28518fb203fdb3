// The ASCII quote file's date, time, separator and number forms and the .QVT record.
#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "formats/asc_exportdatei.h"
#include "formats/qvt_satz.h"

namespace {

TEST(AsciiQuoteFile, DateFormats)
{
    // The input is day, month, year. Formats 1 and 4 put the month first, and the unlisted format
    // 7 falls back to the form of 0.
    const std::vector<std::pair<int16_t, std::string>> faelle = {
        {0, "311299"}, {1, "12/31/99"}, {2, "12.31.99"}, {3, "19991231"}, {4, "12-31-1999"}, {7, "311299"}};
    for (const auto& [format, text] : faelle) EXPECT_EQ(formats::AscDatum("311299", format), text) << format;
    // Two-digit years below 30 belong to this century.
    EXPECT_EQ(formats::AscDatum("010229", 3), "20290201");
    // 30 is the first year of the old century, one above the 29 of the line before; format 4 also
    // swaps day and month.
    EXPECT_EQ(formats::AscDatum("010230", 4), "02-01-1930");
}

TEST(AsciiQuoteFile, TimeFormats)
{
    // Format 3 leaves the seconds out.
    const std::vector<std::pair<int16_t, std::string>> faelle = {
        {0, "173000"}, {1, "17:30:00"}, {2, "17-30-00"}, {3, "17:30"}};
    for (const auto& [format, text] : faelle) EXPECT_EQ(formats::AscZeit("173000", format), text) << format;
}

TEST(AsciiQuoteFile, SeparatorsTagsAndNumbers)
{
    EXPECT_EQ(formats::AscTrennzeichen(0), ";");
    EXPECT_EQ(formats::AscTrennzeichen(1), ",");
    EXPECT_EQ(formats::AscTrennzeichen(2), " ");
    EXPECT_EQ(formats::AscTrennzeichen(3), "\x08");
    // An unlisted number falls back to the separator of 0.
    EXPECT_EQ(formats::AscTrennzeichen(9), ";");

    EXPECT_EQ(formats::AscTag('O'), "<OPEN>");
    EXPECT_EQ(formats::AscTag('3'), "<GD3>");
    // Letters without a tag give an empty text, not an error.
    for (char c : std::string("Mmhlx")) EXPECT_EQ(formats::AscTag(c), "") << c;

    // Numbers below 1 lose the zero before the point, also behind a minus sign.
    EXPECT_EQ(formats::AscZahl(0.5f), ".5");
    EXPECT_EQ(formats::AscZahl(-0.25f), "-.25");
    EXPECT_EQ(formats::AscZahl(10000000.0f), "1E+07");
    // Seven significant digits remain: 1.2345678 is rounded up to 1.234568.
    EXPECT_EQ(formats::AscZahl(12345678.0f), "1.234568E+07");
    EXPECT_EQ(formats::AscZahl(0.00001f), "1E-05");
    // A blank is expected on both sides of the minutes.
    EXPECT_EQ(formats::AscMinuten(5), " 5 ");
}

TEST(QvtSatz, RecordBytesNameRecordAndRecordCount)
{
    std::array<uint8_t, formats::kQvtSatzBytes> b{};
    // The values are exact in binary, so the bytes and the values read back can be compared for
    // equality.
    formats::PackQvtSatz({1.5f, 2.0f, 45356.5, -1.0f, 0.25f}, b);
    // 1.5f, 2.0f, 45356.5 (double), -1.0f, 0.25f, little-endian.
    const std::array<uint8_t, 24> erwartet = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00,
                                              0x90, 0x25, 0xE6, 0x40, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0x3E};
    EXPECT_EQ(b, erwartet);
    const formats::QvtSatz q = formats::UnpackQvtSatz(b);
    EXPECT_EQ(q.Kurs, 1.5f);
    EXPECT_EQ(q.Datum, 45356.5);
    EXPECT_EQ(q.Ask, 0.25f);

    // Readers cut the name at the first NUL and pad it to 24.
    std::array<uint8_t, 24> name{};
    const std::string lor = "XX:RWE";
    std::copy(lor.begin(), lor.end(), name.begin());
    name[10] = 'Z';  // behind the NUL: not part of the name
    // Six characters of name and 18 blanks make 24; bytes 6 to 9 are NUL, so the Z at 10 is not
    // reached.
    EXPECT_EQ(formats::QvtName(name), "XX:RWE" + std::string(18, ' '));
    // The umlaut is two bytes in UTF-8 but one in Windows-1252, so seven characters need 17
    // blanks.
    EXPECT_EQ(formats::QvtNamensSatz("M\xc3\xbcnchen"), "M\xfcnchen" + std::string(17, ' '));

    // 60 bytes are 2.5 records and give 2, where rounding halves up would give 3; 36 and 84 are
    // halves whose even neighbour lies above.
    const struct { int64_t laenge, anzahl; } faelle[] = {{0, 0}, {24, 1}, {35, 1}, {36, 2}, {60, 2}, {84, 4}, {-1, 0}};
    for (const auto& f : faelle) EXPECT_EQ(formats::QvtAnzahl(f.laenge), f.anzahl) << f.laenge;
}

}  // namespace
