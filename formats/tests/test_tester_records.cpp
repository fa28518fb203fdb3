/*
 * Checks the fixed-size bar, header and tick records byte for byte against images built by hand,
 * and the toolbar word and count rules against small tables. The expected bytes come from tr_le
 * and tr_append, not from the pack functions, so an error made alike in packing and unpacking
 * still shows. The tests share no state and open no files.
 */
#include "formats/bar_satz60.h"
#include "formats/tick_satz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Takes the bytes as they lie in memory, so they equal the little-endian record form only on a
// little-endian host; T must be trivially copyable for the memcpy.
template <class T>
std::vector<uint8_t> tr_le(T v)
{
    std::vector<uint8_t> b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

void tr_append(std::vector<uint8_t>& out, const std::vector<uint8_t>& part) { out.insert(out.end(), part.begin(), part.end()); }

TEST(TesterRecords, BarRecordHoldsTimeTextThenTwelveFloats)
{
    formats::BarSatz60 b;
    b.Zeit = "020105093000";
    for (int i = 0; i < 12; ++i) b.Feld[static_cast<size_t>(i)] = 100.5f + static_cast<float>(i);
    // The 0xEE filling makes a byte the packer leaves out show up in the comparison; 12 text bytes
    // and 12 floats of 4 give the 60.
    std::vector<uint8_t> got(60, 0xEE);
    formats::PackBarSatz60(b, got);

    std::vector<uint8_t> want(b.Zeit.begin(), b.Zeit.end());
    for (float f : b.Feld) tr_append(want, tr_le(f));
    EXPECT_EQ(got, want);

    const formats::BarSatz60 back = formats::UnpackBarSatz60(got);
    EXPECT_EQ(back.Zeit, b.Zeit);
    EXPECT_EQ(back.Feld, b.Feld);
}

TEST(TesterRecords, HeaderPartsLieAtTheirOffsets)
{
    // The five parts take 13 + 12 + 12 + 3 + 20 = 60 characters, filled with blanks on the right;
    // the empty last part becomes 20 blanks.
    formats::BarKopf k{"DAX", "020105090000", "311205173000", "5", ""};
    const std::string text = formats::BarKopfText(k);
    ASSERT_EQ(text.size(), 60u);
    EXPECT_EQ(text.substr(0, 13), "DAX          ");
    EXPECT_EQ(text.substr(13, 12), "020105090000");
    EXPECT_EQ(text.substr(25, 12), "311205173000");
    EXPECT_EQ(text.substr(37, 3), "5  ");
    EXPECT_EQ(text.substr(40), std::string(20, ' '));

    // A ticker longer than its field is cut, so the dates never move.
    k.Ticker = "VERYLONGTICKERNAME";
    k.OffeneTicks = "0007";
    const std::string cut = formats::BarKopfText(k);
    EXPECT_EQ(cut.substr(0, 13), "VERYLONGTICKE");
    EXPECT_EQ(cut.substr(40, 4), "0007");
    const std::vector<uint8_t> bytes(cut.begin(), cut.end());
    const formats::BarKopf back = formats::LiesBarKopf(bytes);
    EXPECT_EQ(back.Anfang, "020105090000");
    // The padding is gone after reading: the 20-character field gives back just its four digits.
    EXPECT_EQ(back.OffeneTicks, "0007");
}

TEST(TesterRecords, TickRecordsOfThreeSizes)
{
    formats::TickSatz t{101.25f, 7.0f, 45356.5};
    std::vector<uint8_t> b16(16);
    formats::PackTickSatz(t, b16);
    std::vector<uint8_t> w16;
    tr_append(w16, tr_le(101.25f));
    tr_append(w16, tr_le(7.0f));
    tr_append(w16, tr_le(45356.5));
    EXPECT_EQ(b16, w16);

    formats::TickBlockBidAskSatz bb{{5.0f, 7.0f, 4.0f, 30.0f, 45000.25}, 4.5f, 5.5f};
    std::vector<uint8_t> b32(32);
    formats::PackTickBlockBidAskSatz(bb, b32);
    std::vector<uint8_t> w32;
    for (float f : {5.0f, 7.0f, 4.0f, 30.0f}) tr_append(w32, tr_le(f));
    tr_append(w32, tr_le(45000.25));
    tr_append(w32, tr_le(4.5f));
    tr_append(w32, tr_le(5.5f));
    EXPECT_EQ(b32, w32);
    // The 24-byte block record is the first part of the 32-byte one.
    std::vector<uint8_t> b24(24);
    formats::PackTickBlockSatz(bb.Block, b24);
    EXPECT_TRUE(std::equal(b24.begin(), b24.end(), w32.begin()));

    const auto back = formats::UnpackTickBlockBidAskSatz(b32);
    EXPECT_EQ(back.Block.Hoch, 7.0f);
    EXPECT_EQ(back.Block.Datum, 45000.25);
    EXPECT_EQ(back.Ask, 5.5f);
    EXPECT_EQ(formats::UnpackTickSatz(b16).Datum, 45356.5);
}

}  // namespace

#include "formats/toolbar_datei.h"

namespace {

TEST(Toolbardatei, TheEditorsWordsChoosePrefixAndCell)
{
    struct Fall {
        const char* wort;
        const char* praefix;
        int16_t zelle;
    };
    // "r1" matches no fixed word, as the comparison comes before the upper-casing, so it ends as
    // prefix R1 with cell 20 and not as XR with 30.
    const Fall faelle[] = {{"", "R", 20}, {"R0", "R", 20}, {"R1", "XR", 30}, {"V1", "VR", 30}, {"0", "", 20},
                           {"1", "X", 20}, {"r1", "R1", 20}, {"X7", "X7", 20}};
    for (const Fall& f : faelle) {
        const auto s = formats::ToolbarWahl(f.wort);
        EXPECT_EQ(s.praefix, f.praefix) << f.wort;
        EXPECT_EQ(s.zelle, f.zelle) << f.wort;
    }
    std::vector<int16_t> bar(formats::kToolbarPlaetze, 0);
    EXPECT_EQ(formats::ToolbarAnzahl(bar), 1);
    bar[0] = 4;
    EXPECT_EQ(formats::ToolbarAnzahl(bar), 1);
    // Empty places below the highest icon count too: only places 0 and 49 are filled, yet the
    // count is 50.
    bar[49] = 2;
    EXPECT_EQ(formats::ToolbarAnzahl(bar), 50);
    bar[50] = 2;
    EXPECT_EQ(formats::ToolbarAnzahl(bar), 51);
}

}  // namespace
