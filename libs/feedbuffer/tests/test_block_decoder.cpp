/*
 * Sends hand-built feed blocks through the exported server function and checks the quote records,
 * counters, flags, snapshots and key texts they leave behind. The builders pack records into a
 * block, server decodes it into the library's tables, and the helpers read the result back through
 * the other exports. Those tables are shared by the whole process, so the fixture resets them
 * before and after each test. Outside analysis mode a record reaches a quote entry by its key
 * text, so a test sets the count and the keys before it sends anything.
 */
#include "libs/feedbuffer/tests/feedbuffer_test_support.h"

namespace {

using fbt::Feld;
using fbt::Satz;

class BlockDecoderTest : public fbt::FeedBufferTest {
protected:
    // One share record of BMW (987391, sub-code 2) with the given fields.
    static std::vector<uint8_t> Bmw(int skala, const std::vector<Feld>& felder)
    {
        // The empty extension adds no bytes, so the header is five bytes long. Type 6 with
        // sub-code 2 gives the key prefix "GAC:".
        return Satz(987391, 6, 2, {}, skala, felder);
    }
};

TEST_F(BlockDecoderTest, HexExampleUpdatesLastHighLowMarksAndTicks)
{
    fbt::Schluessel({"GAA:AAA", "GAB:XYZ", "GAC:BMW"});
    // 0800 is the area length 8, low byte first. FF 10 6F holds 987391 = 0xF10FF with type 6 in
    // the top four bits, and 02 is the sub-code. 21 means scale code 2 and one field; 39 30 80 is
    // 12345 = 0x3039 under field code 8.
    std::string text = "0800FF106F0221393080";
    ASSERT_EQ(fbt::Hex(fbt::Block({Bmw(2, {{8, 12345}})})), text);
    server(reinterpret_cast<uint8_t*>(text.data()), int16_t(text.size()), 0);

    const auto r = fbt::Kurs(3);
    EXPECT_EQ(r.Letzter, 123.45f);
    EXPECT_EQ(r.Hoch, 123.45f);
    EXPECT_EQ(r.Tief, 123.45f);
    EXPECT_EQ(r.AenderungA, 2);
    EXPECT_EQ(r.AenderungB, 2);
    EXPECT_EQ(r.Ticks, 1);
    EXPECT_EQ(fbt::Kurs(1).Ticks, 0);
    // One record was seen and matched, which lifts both counters from -1 to 0.
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(0, 0));
    EXPECT_EQ(fbt::Flag(1), 1);
    EXPECT_EQ(fbt::Flag(2), 1);
    EXPECT_EQ(fbt::Flag(3), 0);
    // The text was decoded into the start of the caller's buffer.
    EXPECT_EQ(uint8_t(text[0]), 0x08);
    // Ten bytes come out of the 20 characters. Byte 2 is the first one after the length word, the
    // low byte of 987391.
    EXPECT_EQ(uint8_t(text[2]), 0xFF);
}

TEST_F(BlockDecoderTest, BytesModeDecodesTheSameRecord)
{
    fbt::Schluessel({"GAC:BMW"});
    fbt::SendeBytes(fbt::Block({Bmw(2, {{8, 12345}})}));
    EXPECT_EQ(fbt::Kurs(1).Letzter, 123.45f);
    EXPECT_EQ(fbt::Kurs(1).Ticks, 1);
}

TEST_F(BlockDecoderTest, FieldCodesSetTheirFieldsScaledFromCodeFiveOn)
{
    struct Fall {
        int code;
        float formats::PufferSatz::*feld;
        float erwartet;
        int16_t bit;
    };
    // Value 12345 under scale code 2 (0.01).
    const Fall faelle[] = {
        {0, &formats::PufferSatz::Tradevolumen, 12345.0f, 2},
        {1, &formats::PufferSatz::Volumen, 12345.0f, 2},
        {2, &formats::PufferSatz::Geldgroesse, 12345.0f, 1},
        {3, &formats::PufferSatz::Briefgroesse, 12345.0f, 1},
        {4, &formats::PufferSatz::Tradevolumen, 12345.0f, 1},
        {5, &formats::PufferSatz::Eroeffnung, 123.45f, 1},
        {6, &formats::PufferSatz::Hoch, 123.45f, 1},
        {7, &formats::PufferSatz::Tief, 123.45f, 1},
        {9, &formats::PufferSatz::Geld, 123.45f, 1},
        {10, &formats::PufferSatz::Brief, 123.45f, 1},
    };
    fbt::Schluessel({"GAC:BMW"});
    for (const auto& f : faelle) {
        dllreset(0);
        // dllreset empties the key but keeps the count of 1, so only the key is set again. The
        // reset also clears the change marks, which would otherwise add up from case to case.
        fbt::SetzeSchluessel(1, "GAC:BMW");
        fbt::SendeHex(fbt::Block({Bmw(2, {{f.code, 12345}})}));
        const auto r = fbt::Kurs(1);
        EXPECT_EQ(r.*(f.feld), f.erwartet) << "code " << f.code;
        // Codes 0 and 4 write the same field, so the change mark is what tells them apart here.
        EXPECT_EQ(r.AenderungA, f.bit) << "code " << f.code;
        EXPECT_EQ(r.AenderungB, f.bit) << "code " << f.code;
        EXPECT_EQ(r.Letzter, 0.0f) << "code " << f.code;
    }
}

TEST_F(BlockDecoderTest, ScaleCodesAndTheFullTwentyBitValue)
{
    const std::pair<int, double> skalen[] = {{0, 1},    {1, 0.1},    {2, 0.01},  {3, 0.001},
                                             {4, 10},   {5, 0.1},    {8, 100},   {11, 0.001},
                                             {12, 1000}, {14, 0.01}, {15, 0.001}};
    fbt::Schluessel({"GAC:BMW"});
    for (const auto& [skala, faktor] : skalen) {
        // 1048575 is 0xFFFFF, the largest 20-bit value, so losing any of its bits would show. Code
        // 9 is scaled and code 2 is not, which tests both rules in one record.
        fbt::SendeHex(fbt::Block({Bmw(skala, {{9, 1048575}, {2, 1048575}})}));
        // The product is formed in double and rounded to float once; multiplying in float could
        // differ in the last digit.
        EXPECT_EQ(fbt::Kurs(1).Geld, float(1048575 * faktor)) << skala;
        EXPECT_EQ(fbt::Kurs(1).Geldgroesse, 1048575.0f) << skala;  // sizes are never scaled
    }
}

TEST_F(BlockDecoderTest, TradeCodesKeepHighAndLow)
{
    fbt::Schluessel({"GAC:BMW"});
    // Each call sends a block with one record and one field. Prices are in hundredths, so 10000
    // becomes 100.0. The steps below build on each other, and their order matters.
    auto preis = [](int code, int cent) { fbt::SendeHex(fbt::Block({Satz(987391, 6, 2, {}, 2, {{code, cent}})})); };
    preis(12, 10000);  // first trade: open, high, low and last
    auto r = fbt::Kurs(1);
    EXPECT_EQ(r.Eroeffnung, 100.0f);
    EXPECT_EQ(r.Hoch, 100.0f);
    EXPECT_EQ(r.Tief, 100.0f);
    EXPECT_EQ(r.Letzter, 100.0f);
    preis(8, 10500);
    preis(11, 9500);
    r = fbt::Kurs(1);
    EXPECT_EQ(r.Hoch, 105.0f);
    EXPECT_EQ(r.Tief, 95.0f);
    EXPECT_EQ(r.Letzter, 95.0f);
    EXPECT_EQ(r.Eroeffnung, 100.0f);
    preis(13, 10200);  // new high as told, low kept
    r = fbt::Kurs(1);
    EXPECT_EQ(r.Hoch, 102.0f);
    EXPECT_EQ(r.Tief, 95.0f);
    EXPECT_EQ(r.Letzter, 102.0f);
    preis(14, 9800);  // new low as told, high kept
    r = fbt::Kurs(1);
    EXPECT_EQ(r.Tief, 98.0f);
    EXPECT_EQ(r.Hoch, 102.0f);
    // The low stands at 98 here, so a told high of 90 pulls it down to 90.
    preis(13, 9000);  // a high below the low also lowers the low
    EXPECT_EQ(fbt::Kurs(1).Tief, 90.0f);
    preis(15, 11000);
    EXPECT_EQ(fbt::Kurs(1).Hoch, 110.0f);
    preis(6, 5000);  // code 6 and 7 overwrite without comparing
    preis(7, 20000);
    r = fbt::Kurs(1);
    EXPECT_EQ(r.Hoch, 50.0f);
    EXPECT_EQ(r.Tief, 200.0f);
    // One tick for each of the nine calls to preis.
    EXPECT_EQ(r.Ticks, 9);
    // The marks accumulate over the calls: bit 2 from the last price and bit 1 from fields such as
    // high and low give 3.
    EXPECT_EQ(r.AenderungA, 3);
}

TEST_F(BlockDecoderTest, RecordWithoutFieldsCountsAsTickButLeavesMarks)
{
    fbt::Schluessel({"GAC:BMW"});
    formats::PufferSatz r;
    r.Tief = 999999.0f;
    r.AenderungA = 4;
    // Starting one below the limit, the first record reaches 10000 and the other two must leave it
    // there.
    r.Ticks = 9999;
    putpuffer(formats::PackPufferSatz(r).data(), 1);
    fbt::SendeHex(fbt::Block({Bmw(0, {}), Bmw(0, {}), Bmw(0, {})}));
    const auto n = fbt::Kurs(1);
    EXPECT_EQ(n.Ticks, 10000);  // stops at 10000
    // The 4 stored beforehand must survive, since a record with no fields has nothing to mark.
    EXPECT_EQ(n.AenderungA, 4);
    EXPECT_EQ(n.AenderungB, 0);
    EXPECT_EQ(fbt::Flag(1), 1);
    EXPECT_EQ(fbt::Flag(2), 1);
    // All three records count, also those that no longer raise the ticks: -1 + 3 = 2.
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(2, 2));
}

TEST_F(BlockDecoderTest, UnknownKeyIsOnlySeen)
{
    fbt::Schluessel({"GAC:BMX"});
    fbt::SendeHex(fbt::Block({Bmw(2, {{8, 12345}})}));
    // The record raises the seen counter from -1 to 0, while the hit counter stays at -1.
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(-1, 0));
    EXPECT_EQ(fbt::Kurs(1).Ticks, 0);
    // Suchen answers 0 for a missing key, and entry 0 must not be treated as a security because of
    // it.
    EXPECT_EQ(fbt::Kurs(0).Ticks, 0);
    EXPECT_EQ(fbt::Flag(1), 0);
}

TEST_F(BlockDecoderTest, SixUpdatesFillFourSlotsAndKeepOverwritingTheFifth)
{
    fbt::Schluessel({"GAA:AAA", "GAC:BMW"}, true);
    // Scale code 0 keeps the value as it is, so update i carries the price i and each slot shows
    // which update filled it.
    for (int i = 1; i <= 6; ++i) fbt::SendeHex(fbt::Block({Bmw(0, {{8, i}})}));
    EXPECT_EQ(fbt::Kurs(2).Schnappschuesse, 5);
    for (int k = 1; k <= 4; ++k) {
        const auto slot = fbt::Schnappschuss(2, k);
        EXPECT_EQ(slot.Letzter, float(k)) << k;
        EXPECT_EQ(slot.Hoch, float(k)) << k;
        // A slot is a copy of the whole record, not just of the price. The low was set by the
        // first update and stays 1.
        EXPECT_EQ(slot.Tief, 1.0f) << k;
    }
    EXPECT_EQ(fbt::Schnappschuss(2, 5).Letzter, 6.0f);
    EXPECT_EQ(fbt::Schnappschuss(2, 5).Hoch, 6.0f);
    EXPECT_EQ(fbt::Schnappschuss(1, 1).Letzter, 0.0f);  // the other security's slots untouched

    // The consumer takes the snapshots and starts a new round.
    auto r = fbt::Kurs(2);
    // Setting the count back to 0 makes the next update write slot 1 again. The record is read,
    // changed and written back whole so that its other fields survive.
    r.Schnappschuesse = 0;
    putpuffer(formats::PackPufferSatz(r).data(), 2);
    fbt::SendeHex(fbt::Block({Bmw(0, {{8, 40}})}));
    fbt::SendeHex(fbt::Block({Bmw(0, {{8, 41}})}));
    EXPECT_EQ(fbt::Kurs(2).Schnappschuesse, 2);
    EXPECT_EQ(fbt::Schnappschuss(2, 1).Letzter, 40.0f);
    EXPECT_EQ(fbt::Schnappschuss(2, 2).Letzter, 41.0f);
    // Slots not yet reached in the new round keep the old content, so a reader must go by
    // Schnappschuesse.
    EXPECT_EQ(fbt::Schnappschuss(2, 3).Letzter, 3.0f);
}

TEST_F(BlockDecoderTest, SnapshotsStayOffWithoutTheBufferedCount)
{
    fbt::Schluessel({"GAC:BMW"}, true);
    setzewpz(1);  // frees the area and switches snapshots off
    int32_t bytes = 0;
    holalloc(&bytes);
    // One security times 5 slots times 48 bytes. The area has this size in either mode; the mode
    // decides whether slots are filled.
    EXPECT_EQ(bytes, 240);
    for (int i = 1; i <= 3; ++i) fbt::SendeHex(fbt::Block({Bmw(0, {{8, i}})}));
    EXPECT_EQ(fbt::Kurs(1).Schnappschuesse, 0);
    EXPECT_EQ(fbt::Kurs(1).Ticks, 3);
    EXPECT_EQ(fbt::Schnappschuss(1, 2).Letzter, 0.0f);
}

// v, t, c and w go to Satz as instrument number, type, sub-code and extension. An extension of 0
// still takes two bytes in the record, while an empty one takes none.
struct KeyFall {
    int32_t v;
    int t;
    int c;
    std::optional<int> w;
    const char* key;
};
// The case's name in the test list: the key it builds and its code.
void PrintTo(const KeyFall& f, std::ostream* os) { *os << f.key << "_" << f.c; }

class BlockKeyTest : public fbt::FeedBufferTest, public ::testing::WithParamInterface<KeyFall> {};

// Analysis mode writes each decoded key into the key table, which shows the built text.
TEST_P(BlockKeyTest, BuildsTheKeyText)
{
    const auto& f = GetParam();
    setzeanalysemodus(1);
    fbt::SendeHex(fbt::Block({Satz(f.v, f.t, f.c, f.w, 0, {{1, 77}})}));
    int16_t n = 0;
    liescounter(&n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(fbt::LiesSchluessel(1), f.key);
    EXPECT_EQ(fbt::Kurs(1).Volumen, 77.0f);

    // The same key placed in the table is found outside analysis mode.
    setzeanalysemodus(0);
    // The reset clears the key and the 77 from the first half, so the 78 below can only come from
    // a real match.
    dllreset(0);
    fbt::Schluessel({f.key});
    fbt::SendeHex(fbt::Block({Satz(f.v, f.t, f.c, f.w, 0, {{1, 78}})}));
    EXPECT_EQ(fbt::Kurs(1).Volumen, 78.0f);
}

// The extension is read differently by type: 0xFFFE ends a type 6 key as -2, while 65535 ends a
// type 5 key unsigned. For type 5, sub-codes 15 and 135 give the same F text with extension 0, but
// C and P with 250.
INSTANTIATE_TEST_SUITE_P(
    Formen, BlockKeyTest,
    ::testing::Values(
        KeyFall{987391, 6, 2, {}, "GAC:BMW"}, KeyFall{987391, 6, 66, 1234, "GBC:BMW1234"},
        KeyFall{987391, 6, 66, 0xFFFE, "GBC:BMW-2"}, KeyFall{987391, 6, 128, 5, "GAA:BMW5"},
        KeyFall{298923, 6, 18, {}, "GAS:IBM@"}, KeyFall{154196, 6, 3, {}, "GAD:1234"},
        KeyFall{4711, 5, 245, {}, "FF:4711"}, KeyFall{4711, 5, 15, 0, "F:4711F031"},
        KeyFall{4711, 5, 135, 0, "F:4711F031"}, KeyFall{4711, 5, 15, 250, "F:4711C031250"},
        KeyFall{4711, 5, 135, 250, "F:4711P031250"}, KeyFall{4711, 5, 0, 0, "F:4711F000"},
        KeyFall{4711, 5, 12, 0, "F:4711F120"}, KeyFall{1048575, 5, 111, 65535, "F:1048575C03965535"},
        KeyFall{4711, 3, 5, {}, "D:4711"}, KeyFall{4711, 3, 125, {}, "DF:4711"},
        KeyFall{4711, 1, 2, {}, "BC:4711"}, KeyFall{4711, 7, 40, {}, "Hi:4711"},
        KeyFall{4711, 2, 10, {}, "CK:4711"}, KeyFall{4711, 2, 72, 0, "C:4711F03"},
        KeyFall{4711, 2, 99, 0, "C:4711F033"}, KeyFall{4711, 2, 100, 0, "C:4711xxx"},
        KeyFall{4711, 2, 130, 0, "C:4711"}, KeyFall{4711, 2, 65, 3, "C:4711C013"},
        KeyFall{4711, 2, 77, 0xFFFD, "C:4711P013"}, KeyFall{4711, 2, 40, 5, "C:47115"},
        KeyFall{4711, 2, 90, 7, "C:47117"}));

TEST_F(BlockDecoderTest, SymbolExportsUnpackTheirValues)
{
    uint8_t s[4] = {};
    const int32_t bmw = 987391;
    symbol(s, &bmw);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s), 4), "BMW ");
    // A first digit of 26 marks the form with digits. Base 11 digits follow, lowest first: 1, 10
    // for a blank, 3 and 4.
    const int32_t ziffern = 26 + 27 * (1 + 11 * (10 + 11 * (3 + 11 * 4)));
    symbol(s, &ziffern);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s), 4), "1 34");
    // 1 is the letter B, 26 in second place switches to digits, then come 5 and 6. Nothing is left
    // for the last place, which reads as 0.
    const int32_t zweite = 1 + 27 * (26 + 27 * (5 + 11 * 6));  // letter, then digits
    symbol(s, &zweite);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s), 4), "B560");

    uint8_t u[19];
    // The fill value shows that usasymbol itself writes the zeros in bytes 4 to 18.
    std::memset(u, 0x77, sizeof u);
    int32_t ibm = 298923 + 5;
    usasymbol(u, &ibm);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(u), 4), "IBME");
    for (int i = 4; i < 19; ++i) EXPECT_EQ(u[i], 0) << i;
    // 298928 = 218 * 37 * 37 + 486, and the 486 is handed back. It still holds the last two
    // characters, 13 for M and 5 for E.
    EXPECT_EQ(ibm, 13 * 37 + 5);
}

TEST_F(BlockDecoderTest, RecordsAreWalkedUpToTheRecordAreaLength)
{
    fbt::Schluessel({"GAA:AAAA", "GAC:BMW"});
    // Number 0 unpacks to AAAA, and sub-code 0 gives the prefix "GAA:", so this record belongs to
    // entry 1.
    const auto a = Satz(0, 6, 0, {}, 0, {{8, 1}});
    const auto b = Bmw(0, {{8, 2}});
    fbt::SendeHex(fbt::Block({a, b}));
    EXPECT_EQ(fbt::Kurs(1).Letzter, 1.0f);
    EXPECT_EQ(fbt::Kurs(2).Letzter, 2.0f);
    // A length that ends inside the first record stops after it.
    fbt::SendeHex(fbt::Block({Satz(0, 6, 0, {}, 0, {{8, 3}}), Bmw(0, {{8, 4}})}, 3));
    EXPECT_EQ(fbt::Kurs(1).Letzter, 3.0f);
    EXPECT_EQ(fbt::Kurs(2).Letzter, 2.0f);
    // The first record is read even when the length is 0.
    fbt::SendeHex(fbt::Block({Satz(0, 6, 0, {}, 0, {{8, 5}})}, 0));
    EXPECT_EQ(fbt::Kurs(1).Letzter, 5.0f);
}

TEST_F(BlockDecoderTest, RecordsReachingPastTheDecodedBytesAreNotApplied)
{
    fbt::Schluessel({"GAC:BMW"});
    auto block = fbt::Block({Bmw(2, {{8, 12345}}), Bmw(2, {{8, 500}, {1, 9}})});
    // The length word still says 19, but only 17 bytes follow it. The price 500 is complete, yet
    // it must not be applied, because a record counts whole or not at all.
    block.resize(block.size() - 2);  // the second record's last field is cut
    fbt::SendeBytes(block);
    EXPECT_EQ(fbt::Kurs(1).Letzter, 123.45f);
    EXPECT_EQ(fbt::Kurs(1).Ticks, 1);
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(0, 0));

    // Hex text: an odd last character is dropped, so the record lacks its last byte.
    std::string h = fbt::Hex(fbt::Block({Bmw(2, {{8, 777}})}));
    // 19 characters give 9 bytes, one short of the 10 the block needs.
    h.resize(h.size() - 1);
    server(reinterpret_cast<uint8_t*>(h.data()), int16_t(h.size()), 0);
    EXPECT_EQ(fbt::Kurs(1).Ticks, 1);

    uint8_t kurz[1] = {5};
    // One byte cannot hold the two-byte length word, so nothing is read; the negative length ends
    // the same way.
    server(kurz, 1, 1);
    server(kurz, -4, 1);
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(0, 0));
}

TEST_F(BlockDecoderTest, NonHexCharactersDecodeAsZeroOrThreeToNine)
{
    std::string t = "0:G1z@09af";
    server(reinterpret_cast<uint8_t*>(t.data()), int16_t(t.size()), 0);
    // The characters from ':' to '@' lie just before 'A' = 10 and count down from it: '@' is 9 and
    // ':' is 3.
    EXPECT_EQ(uint8_t(t[0]), 0x03);  // ':' counts 3
    EXPECT_EQ(uint8_t(t[1]), 0x01);  // 'G' counts 0
    EXPECT_EQ(uint8_t(t[2]), 0x09);  // 'z' 0, '@' 9
    EXPECT_EQ(uint8_t(t[3]), 0x09);
    EXPECT_EQ(uint8_t(t[4]), 0x00);  // lower case counts 0
    EXPECT_EQ(t[5], '@');            // beyond the decoded bytes unchanged
}

TEST_F(BlockDecoderTest, AnalysisCounterGivesEveryRecordOfABlockAnEntryOfItsOwn)
{
    setzeanalysemodus(1);
    std::vector<std::vector<uint8_t>> saetze;
    // Each record has its own number and no fields, so it is 5 bytes long. The block of 5007 bytes
    // fits the int16_t length of server.
    for (int i = 0; i < 1001; ++i) saetze.push_back(Satz(i, 1, 2, {}, 0, {}));
    fbt::SendeBytes(fbt::Block(saetze));
    int16_t n = 0;
    liescounter(&n);
    // The table holds more than a thousand entries: none of these records shares one.
    EXPECT_EQ(n, 1001);
    // Entries are filled from 1 in block order, so number i lands in entry i + 1.
    EXPECT_EQ(fbt::LiesSchluessel(999), "BC:998");
    EXPECT_EQ(fbt::LiesSchluessel(1001), "BC:1000");
    EXPECT_EQ(fbt::Kurs(1000).Ticks, 1);
    EXPECT_EQ(fbt::Kurs(1001).Ticks, 1);
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(1000, 1000));  // both start from -1
    // The counter restarts with every block.
    fbt::SendeBytes(fbt::Block({Satz(5, 1, 2, {}, 0, {})}));
    liescounter(&n);
    EXPECT_EQ(n, 1);
}

}  // namespace
