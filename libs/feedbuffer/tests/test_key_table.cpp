/*
 * Checks the feed buffer's tables, flags and snapshot area through its C exports, with the fbt
 * helpers to fill and read them. A test writes through one call and reads back through its
 * counterpart, or searches for a key and compares the position returned. The state lives in the
 * library, not in the test objects, so the number of securities set by one call governs later
 * searches and the size of the snapshot area. Preset values and fill bytes tell a call that wrote
 * nothing from one that wrote zeros.
 */
#include "libs/feedbuffer/tests/feedbuffer_test_support.h"

#include <cstdio>

namespace {

using fbt::FeedBufferTest;

class KeyTableTest : public FeedBufferTest {};

// Records, keys and counters are filled first, and the counters are asserted to have left -1/-1;
// otherwise the checks after dllreset could pass on state that was empty all along.
TEST_F(KeyTableTest, ResetClearsRecordsKeysAndCounters)
{
    fbt::Schluessel({"GAC:BMW", "GAD:DAI"});
    formats::PufferSatz voll;
    voll.Letzter = 5;
    voll.Ticks = 7;
    voll.AenderungB = 2;
    putpuffer(formats::PackPufferSatz(voll).data(), 1);
    putpuffer(formats::PackPufferSatz(voll).data(), 1000);
    fbt::SendeHex(fbt::Block({fbt::Satz(987391, 6, 2, {}, 2, {{8, 12345}})}));
    ASSERT_NE(fbt::Zaehler(), std::make_pair(-1, -1));

    dllreset(0);
    formats::PufferSatz leer;
    // A cleared record is not all zero: Tief holds 999999, at index 0 as well as at 1 to 1000.
    leer.Tief = 999999.0f;
    for (int n : {0, 1, 2, 500, 1000}) EXPECT_EQ(fbt::Kurs(n), leer) << n;
    EXPECT_EQ(fbt::LiesSchluessel(1), "");
    EXPECT_EQ(fbt::LiesSchluessel(2), "");
    EXPECT_EQ(fbt::Zaehler(), std::make_pair(-1, -1));
    int16_t n = 0;
    holwpz(&n);
    EXPECT_EQ(n, 2);  // the number of securities survives a reset
}

TEST_F(KeyTableTest, FiveKeysSearchLinearlyAndAnalysisModeFallsBackToOne)
{
    // Unsorted on purpose: up to five keys need no order.
    fbt::Schluessel({"E", "C", "A", "D", "B"});
    // Positions count from 1 and 0 means not found. A key has to match whole, so AB finds neither
    // A nor B.
    EXPECT_EQ(fbt::Finde("E"), 1);
    EXPECT_EQ(fbt::Finde("A"), 3);
    EXPECT_EQ(fbt::Finde("B"), 5);
    EXPECT_EQ(fbt::Finde("X"), 0);
    EXPECT_EQ(fbt::Finde("AB"), 0);
    setzeanalysemodus(1);
    // Analysis mode changes the result of a miss only: X now gives entry 1, while B keeps its own
    // 5.
    EXPECT_EQ(fbt::Finde("X"), 1);
    EXPECT_EQ(fbt::Finde("B"), 5);
}

TEST_F(KeyTableTest, SixKeysBisectAndTheProbeBeyondTheLastKeyReadsEntryNPlusOne)
{
    fbt::Schluessel({"A", "B", "C", "D", "E", "F"});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fbt::Finde(std::string(1, char('A' + i))), i + 1);
    // One miss above, one below and one between the keys. G is a miss only as long as entry 7 is
    // empty.
    EXPECT_EQ(fbt::Finde("G"), 0);
    EXPECT_EQ(fbt::Finde("0"), 0);
    EXPECT_EQ(fbt::Finde("CC"), 0);
    setzeanalysemodus(1);
    EXPECT_EQ(fbt::Finde("G"), 0);  // no fallback once the search bisects
    setzeanalysemodus(0);
    // The probe order 3, 4, 5, 6, 7, 6 looks at entry 7, beyond the six keys.
    fbt::SetzeSchluessel(7, "G");
    // A search can therefore return a position one above the number of keys.
    EXPECT_EQ(fbt::Finde("G"), 7);
}

TEST_F(KeyTableTest, KeysCompareAsUnsignedBytesWithPrefixesFirst)
{
    // Six keys, so the search bisects and relies on this order. As a signed char 0xC4 would be -60
    // and belong before A, and a search comparing that way would miss it in last place.
    fbt::Schluessel({"AB", "ABC", "B", "Z", "a", "\xC4X"});
    EXPECT_EQ(fbt::Finde("AB"), 1);
    EXPECT_EQ(fbt::Finde("ABC"), 2);
    EXPECT_EQ(fbt::Finde("a"), 5);
    EXPECT_EQ(fbt::Finde("\xC4X"), 6);
    EXPECT_EQ(fbt::Finde("\xC4"), 0);
}

TEST_F(KeyTableTest, AFullTableFindsEveryKeyAndTheProbePastItCountsAsEmpty)
{
    // As many keys as the main program takes securities.
    std::vector<std::string> keys;
    for (int i = 1; i <= qvx3::kMaxWertpapiere; ++i) {
        char b[16];
        // Zero padding makes byte order equal numeric order, which the bisection needs: unpadded,
        // GAK:10 would sort before GAK:2.
        std::snprintf(b, sizeof b, "GAK:%05d", i);
        keys.push_back(b);
    }
    fbt::Schluessel(keys);
    for (int i = 1; i <= qvx3::kMaxWertpapiere; ++i) ASSERT_EQ(fbt::Finde(keys[i - 1]), i) << i;
    EXPECT_EQ(fbt::Finde("GAK:99999"), 0);
    EXPECT_EQ(fbt::Finde("ZZZ"), 0);
    EXPECT_EQ(fbt::Finde("GAK:00000"), 0);
    EXPECT_EQ(fbt::Finde("GAK:050001"), 0);

    // A number of securities beyond the table is bounded to it.
    const int16_t zuviel = 32767;
    // The count goes in as a raw flag instead of through setzewpz, so the bound has to hold on
    // this route too.
    putflag(&zuviel, qvx3::kMerkerWpAnzahl);
    EXPECT_EQ(fbt::Finde(keys.back()), qvx3::kMaxWertpapiere);
    EXPECT_EQ(fbt::Finde("ZZZ"), 0);
}

TEST_F(KeyTableTest, NumberOfSecuritiesIsBoundedAndSizesTheSnapshotArea)
{
    int16_t n = 0;
    int32_t bytes = -1;
    setzewpzmitpuffer(7);
    holwpz(&n);
    holalloc(&bytes);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(bytes, 7 * 240);
    // Thousands of securities, as many as the main program takes.
    setzewpzmitpuffer(3000);
    holwpz(&n);
    holalloc(&bytes);
    EXPECT_EQ(n, 3000);
    EXPECT_EQ(bytes, 3000 * 240);
    // Counts out of range are clamped, not ignored: 32767 after 3000 gives the maximum, and -3
    // gives 0.
    setzewpz(32767);
    holwpz(&n);
    holalloc(&bytes);
    EXPECT_EQ(n, qvx3::kMaxWertpapiere);
    EXPECT_EQ(bytes, qvx3::kMaxWertpapiere * 240);
    setzewpz(-3);
    holwpz(&n);
    holalloc(&bytes);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(bytes, 0);
}

TEST_F(KeyTableTest, CopyExportsMoveTheirBytesAndIgnoreIndexesOutsideTheTables)
{
    formats::PufferSatz r;
    r.Letzter = 12.5f;
    r.Ticks = 3;
    for (int16_t n : {int16_t(1000), int16_t(3000), int16_t(qvx3::kMaxWertpapiere)}) {
        putpuffer(formats::PackPufferSatz(r).data(), n);
        EXPECT_EQ(fbt::Kurs(n), r) << n;
    }

    formats::PufferBytes unveraendert;
    unveraendert.fill(0xAB);
    auto b = unveraendert;
    constexpr int16_t hinter = qvx3::kMaxWertpapiere + 1;
    getpuffer(b.data(), hinter);
    getpuffer(b.data(), -1);
    EXPECT_EQ(b, unveraendert);
    putpuffer(b.data(), hinter);  // must not write beyond the table

    fbt::SetzeSchluessel(999, "GAC:CH");
    fbt::SetzeSchluessel(1000, "GAS:USA@");
    uint8_t k[19] = {};
    getusa(k);
    EXPECT_STREQ(reinterpret_cast<char*>(k), "GAS:USA@");
    // k still holds the longer GAS:USA@, so the next comparison also needs getch to end its copy
    // with a zero.
    getch(k);
    EXPECT_STREQ(reinterpret_cast<char*>(k), "GAC:CH");

    const uint8_t ticker[9] = {'B', 'M', 'W', ' ', ' ', ' ', ' ', ' ', 0};
    uint8_t t[10];
    std::memset(t, 0x55, sizeof t);
    wpktos2(ticker, 17);
    stowpk2(t, 17);
    EXPECT_EQ(std::memcmp(t, ticker, 9), 0);
    EXPECT_EQ(t[9], 0x55);  // nine bytes, not ten

    const int16_t v = -42;
    putflag(&v, 5);
    EXPECT_EQ(fbt::Flag(5), -42);
    putflag(&v, 12);
    EXPECT_EQ(fbt::Flag(12), -99);  // untouched

    float ver = 0;
    qvx3_32version(&ver);
    EXPECT_EQ(ver, 5.22f);
}

TEST_F(KeyTableTest, SnapshotSlotsAreAddressedPerSecurityAndBounded)
{
    setzewpzmitpuffer(3);
    for (int s = 1; s <= 3; ++s)
        for (int k = 1; k <= qvx3::kSchnappschussSlots; ++k) {
            formats::PufferSatz r;
            // The value names its cell, for example 24 for security 2, slot 4. All cells are
            // written before the first is read, so slots that overlap or swapped indexes would
            // show.
            r.Letzter = float(s * 10 + k);
            setpufferblock(formats::PackPufferSatz(r).data(), int16_t(s), int16_t(k));
        }
    for (int s = 1; s <= 3; ++s)
        for (int k = 1; k <= qvx3::kSchnappschussSlots; ++k)
            EXPECT_EQ(fbt::Schnappschuss(s, k).Letzter, float(s * 10 + k)) << s << "/" << k;
    formats::PufferBytes b;
    b.fill(0xAB);
    const auto vorher = b;
    // The bound is the number of securities set above, 3, not the size of the record table.
    getpufferblock(b.data(), 4, 1);
    getpufferblock(b.data(), 1, 6);
    getpufferblock(b.data(), 0, 1);
    EXPECT_EQ(b, vorher);
}

TEST_F(KeyTableTest, PlainByteCopies)
{
    const uint8_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t a[4], c[4], d[8] = {};
    dbltosingle(src, a, c);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(c[3], 8);
    // The halves go back in swapped order, so the result shows which argument fills the first four
    // bytes.
    singletodbl(d, c, a);
    const uint8_t want[8] = {5, 6, 7, 8, 1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(d, want, 8), 0);

    int32_t out = 0, out2 = 0;
    const uint8_t drei[4] = {0x39, 0x30, 0xF1, 0x22};
    tcvl(drei, &out, &out2);
    EXPECT_EQ(out, 0x13039);  // high nibble of the third byte ignored
    EXPECT_EQ(out2, 123);
    // The second argument is a byte offset: from 1 on the bytes are 30 F1 22, and the low nibble
    // of 22 supplies the leading 2.
    tcvl2(drei, 1, &out);
    EXPECT_EQ(out, 0x2F130);

    uint8_t zwei[2] = {};
    tcvi(src, 6, zwei);
    EXPECT_EQ(zwei[0], 7);
    EXPECT_EQ(zwei[1], 8);
    uint8_t z[8] = {};
    strtoint(src, 3, z);
    EXPECT_EQ(z[2], 3);
    EXPECT_EQ(z[3], 0);
    // A negative length copies nothing.
    strtoword(src, -1, z + 4);
    EXPECT_EQ(z[4], 0);
    uint8_t t5[5] = {'x', 0, 0, 0, 0};
    testp2(t5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(t5), 5), "xABCD");
}

}  // namespace
