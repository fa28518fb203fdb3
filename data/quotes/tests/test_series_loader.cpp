/*
 * Checks how tix::Lieskurs turns stored records into the chart series of two Reihenblock objects.
 * The factor chooses the source: 0 gives one bar for each slot of a bar file, a negative one
 * merges that many slots, and a positive one builds bars from that many ticks; external securities
 * are read from a stock folder instead. A test writes records with recognisable values, sets the
 * pointers in the global tables, calls vorbereiten and then loads. Since vorbereiten fills the
 * series with kX, a kX found afterwards marks an entry the loader left alone, and it has to run
 * again before a load whose untouched entries matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "charts/chart_record.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::KursSatz;
using tix::Reihenblock;

// No test stores a negative value, so -42 cannot be mistaken for loaded data.
constexpr float kX = -42;  // what the caller left in the series

class SeriesLoaderTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // A global switch that one test turns on; it is reset before and after each test so that
        // the setting does not reach the others.
        tix::BidAskStattLast = 0;
    }
    void TearDown() override
    {
        tix::BidAskStattLast = 0;
        QuoteFolderTest::TearDown();
    }
    // Gives each series the entries 0 to bis. Entry 0 belongs to no bar but is filled as well, so
    // a write below the first bar would show.
    void vorbereiten(int32_t bis)
    {
        A.dimensioniere(bis);
        B.dimensioniere(bis);
        for (int f = 1; f <= 6; ++f)
            for (auto& v : A.Reihe[f]) v = kX;
        for (int f = 1; f <= 6; ++f)
            for (auto& v : B.Reihe[f]) v = kX;
        tix::TickZeitpuffer.assign(static_cast<size_t>(bis + 1), tix::PreisVolumen{kX, kX});
    }
    // Loads without a stock folder. The first bar to load, ab, stands last here so that it can
    // default to 1; start is the record of bar 1 even when ab is greater.
    void lade(int16_t fuellart, int16_t wp, int16_t intervall, int32_t start, int32_t bis, int16_t faktor,
              int16_t nurpreise = 0, int32_t ab = 1)
    {
        tix::Lieskurs(fuellart, tix::OrdnerQuelle{}, wp, intervall, start, bis, ab, A, B, faktor, nurpreise, tix::TickZeitpuffer);
    }
    // Writes one record, counted from 1. The file is closed on return, so the loader finds the
    // record when it opens the file itself.
    static void bar(int16_t wp, int16_t iv, int32_t satz, const KursSatz& k)
    {
        core::RecordFile f(tix::KursDateiName(wp, iv), tix::kKursSatzBytes);
        std::array<uint8_t, tix::kKursSatzBytes> buf{};
        tix::PackKursSatz(k, buf);
        f.write(satz, buf);
    }
    // Twelve different values, basis to basis + 11, so two fields taken for each other would show.
    static KursSatz feldbar(float basis)
    {
        KursSatz k;
        for (int i = 0; i < 12; ++i) k.Feld(i) = basis + static_cast<float>(i);
        return k;
    }
    // A 0 for high, low or open stands for a value not given, which is what the tests of the
    // fallback to the close rely on.
    static KursSatz schluss(float last, float vol = 0, float high = 0, float low = 0, float open = 0)
    {
        KursSatz k;
        k.Last = last;
        k.IntVol = vol;
        k.High = high;
        k.Low = low;
        k.Open = open;
        return k;
    }
    // Writes a run of ticks that wraps at the capacity: with 150 records and von = 140, j = 11
    // gives (139 + 11) % 150 + 1 = 1. Price, volume and time each grow by 1 with j, so an expected
    // value tells which tick it came from.
    static void ticks(int16_t wp, int32_t von, int32_t anzahl, float preis0, bool bidAsk)
    {
        const int32_t cap = tix::WPTabelle[wp].TickKapazitaet;
        core::RecordFile t(tix::TickDateiName(wp), tix::kTickSatzBytes);
        std::optional<core::RecordFile> b;
        if (bidAsk) b.emplace(tix::BidAskDateiName(wp), tix::kBidAskSatzBytes);
        std::array<uint8_t, 16> buf{};
        for (int32_t j = 0; j < anzahl; ++j) {
            const int32_t satz = (von - 1 + j) % cap + 1;
            tix::PackTickSatz(tix::TickSatz{preis0 + j, 1.0f + j, 45000.5 + j}, buf);
            t.write(satz, buf);
            if (b) {
                // Bid and ask go under the same record number as their tick; that number is what
                // joins the two files.
                tix::PackBidAskSatz(tix::BidAskSatz{200.0f + j, 300.0f + j, 45000.5 + j}, buf);
                b->write(satz, buf);
            }
        }
    }
    // The bar time is spread over two float series, and only both halves together give the double.
    double zeit(int32_t i) { return tix::DatumAusHaelften(B.Reihe[5][i], B.Reihe[6][i]); }

    Reihenblock A, B;
};

TEST_F(SeriesLoaderTest, PlainModeWrapsAtCapacityAndMapsEveryField)
{
    const int16_t wp = NeuesWertpapier("AAA");  // interval 1: 40 slots
    bar(wp, 1, 40, feldbar(100));
    bar(wp, 1, 1, feldbar(200));
    vorbereiten(3);
    // Bar 1 is slot 40, the last of the ring, so bar 2 must come from slot 1.
    lade(0, wp, 1, 40, 2, 0);
    // A: Last, High, Low, IntVol, Open, Bid; B: Ask, G1..G5.
    const int quelle[12] = {0, 2, 3, 1, 6, 4, 5, 7, 8, 9, 10, 11};
    for (int i = 1; i <= 2; ++i) {
        const float basis = i == 1 ? 100 : 200;
        // Series f of A comes from field quelle[f - 1], series f of B from quelle[f + 5]. A4, the
        // volume, is field 1 and so holds 101 in bar 1.
        for (int f = 1; f <= 6; ++f) {
            EXPECT_EQ(A.Reihe[f][i], basis + quelle[f - 1]) << "A" << f << " bar " << i;
            EXPECT_EQ(B.Reihe[f][i], basis + quelle[f + 5]) << "B" << f << " bar " << i;
        }
    }
    EXPECT_EQ(A.Reihe[1][0], kX);
    EXPECT_EQ(A.Reihe[1][3], kX);
}

TEST_F(SeriesLoaderTest, FillModesChooseSeries)
{
    const int16_t wp = NeuesWertpapier("AAA");
    bar(wp, 1, 5, schluss(101.5f, 7, 0, 0, 100));
    struct Fall {
        int16_t fuellart;
        std::array<bool, 6> a, b;
    };
    // Mode 2 loads the close alone; mode 1 adds high, low, B5 and B6; mode 3 adds the volume to
    // those; mode 0 loads all twelve.
    const std::vector<Fall> faelle = {
        {2, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {1, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 1}},
        {3, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 1}},
        {0, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
    };
    for (const Fall& f : faelle) {
        vorbereiten(1);
        lade(f.fuellart, wp, 1, 5, 1, 0);
        for (int s = 0; s < 6; ++s) {
            // Anything other than kX counts as written, even a 0 taken from an empty field.
            EXPECT_EQ(A.Reihe[s + 1][1] != kX, f.a[s]) << "fill " << f.fuellart << " A" << s + 1;
            EXPECT_EQ(B.Reihe[s + 1][1] != kX, f.b[s]) << "fill " << f.fuellart << " B" << s + 1;
        }
    }
    // High and Low 0 fall back to the close.
    EXPECT_EQ(A.Reihe[2][1], 101.5f);
    EXPECT_EQ(A.Reihe[3][1], 101.5f);
}

TEST_F(SeriesLoaderTest, MergeModeSkipsEmptySlotsAndEmptyGroups)
{
    const int16_t wp = NeuesWertpapier("AAA");
    // The pointer names the slot after the newest, so the newest is slot 40 here and none of the
    // groups in slots 1 to 15 is cut short.
    tix::IntervallTabelle[1][wp].Zeiger = 1;
    const float closes[5] = {1, 2, 0, 4, 0};
    for (int j = 0; j < 5; ++j) bar(wp, 1, 1 + j, schluss(closes[j], 10.0f + j, closes[j] + 1, 0, j == 0 ? 0 : 5));
    // Slots 6..10 stay empty; slots 11..15 with closes but no lows.
    for (int j = 0; j < 5; ++j) bar(wp, 1, 11 + j, schluss(50.0f + j, 1, 60, 0));
    vorbereiten(3);
    lade(0, wp, 1, 1, 3, -5);
    // The last close that is not 0, from slot 4. Slot 5 has no close and is passed over for this
    // value, yet its volume of 14 is part of the sum below.
    EXPECT_EQ(A.Reihe[1][1], 4.0f);
    EXPECT_EQ(A.Reihe[4][1], 10 + 11 + 12 + 13 + 14.0f);
    EXPECT_EQ(A.Reihe[2][1], 5.0f);  // highest High
    EXPECT_EQ(A.Reihe[3][1], 4.0f);  // no slot had a low: the close
    EXPECT_EQ(A.Reihe[5][1], 5.0f);  // the first non-zero Open
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(A.Reihe[f][2], kX) << f;  // five empty slots
    // An empty group still uses up its bar number: bar 3 holds slots 11 to 15 and ends with the
    // close 50 + 4.
    EXPECT_EQ(A.Reihe[1][3], 54.0f);
    EXPECT_EQ(A.Reihe[3][3], 54.0f);
}

TEST_F(SeriesLoaderTest, MergeStopsAtNewestSlotAndNextBarStartsAtPointer)
{
    const int16_t wp = NeuesWertpapier("AAA");
    tix::IntervallTabelle[1][wp].Zeiger = 13;  // slot 12 is the newest
    // The close equals the slot number and each volume is 1, so a merged bar shows its last slot
    // in A1 and the number of its slots in A4.
    for (int32_t s = 1; s <= 40; ++s) bar(wp, 1, s, schluss(static_cast<float>(s), 1));
    vorbereiten(3);
    // Bar 1 would take slots 10 to 14 but ends at slot 12, the newest. Bar 2 then begins at slot
    // 13 and not at 15.
    lade(0, wp, 1, 10, 3, -5);
    EXPECT_EQ(A.Reihe[1][1], 12.0f);
    EXPECT_EQ(A.Reihe[4][1], 3.0f);   // slots 10, 11, 12
    EXPECT_EQ(A.Reihe[1][2], 17.0f);  // slots 13..17
    EXPECT_EQ(A.Reihe[4][2], 5.0f);
    // abbalken 2 starts five slots further on.
    vorbereiten(2);
    lade(0, wp, 1, 20, 2, -5, 0, 2);
    EXPECT_EQ(A.Reihe[1][1], kX);
    // Bar 1 would be slots 20 to 24, so bar 2 is slots 25 to 29.
    EXPECT_EQ(A.Reihe[1][2], 29.0f);
}

TEST_F(SeriesLoaderTest, TenTickChartOfTwentyFiveTicks)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 150;  // not a whole number of blocks: the wrap still follows the records
    const int16_t wp = NeuesWertpapier("AAA", g);
    ticks(wp, 140, 25, 10, false);  // records 140..150, 1..14
    tix::WPTabelle[wp].TickZeiger = 14;
    vorbereiten(5);
    // 25 ticks in tens give bars of 10, 10 and 5 ticks, with the prices 10 to 19, 20 to 29 and 30
    // to 34. The fourth and fifth bars asked for get nothing.
    lade(0, wp, 1, 140, 5, 10);
    EXPECT_EQ(A.Reihe[1][1], 19.0f);
    EXPECT_EQ(A.Reihe[2][1], 19.0f);
    EXPECT_EQ(A.Reihe[3][1], 10.0f);
    EXPECT_EQ(A.Reihe[4][1], 55.0f);  // volumes 1..10
    EXPECT_EQ(A.Reihe[5][1], 10.0f);
    // A bar carries the time of its last tick, here the tenth.
    EXPECT_EQ(zeit(1), 45000.5 + 9);
    EXPECT_EQ(A.Reihe[1][2], 29.0f);
    EXPECT_EQ(A.Reihe[1][3], 34.0f);
    EXPECT_EQ(A.Reihe[3][3], 30.0f);
    EXPECT_EQ(zeit(3), 45000.5 + 24);
    EXPECT_EQ(B.Reihe[2][3], 5.0f);  // ticks in the last, growing bar
    EXPECT_EQ(B.Reihe[2][2], kX);    // without bid/ask the other series stay
    EXPECT_EQ(A.Reihe[6][1], kX);
    EXPECT_EQ(B.Reihe[1][1], kX);
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(A.Reihe[f][4], kX);
}

TEST_F(SeriesLoaderTest, TickChartWithBidAskAndPriceVolumeMode)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 300;
    g.bidAsk = 1;
    const int16_t wp = NeuesWertpapier("AAA", g);
    ticks(wp, 95, 12, 10, true);  // crosses the block boundary at record 100
    tix::WPTabelle[wp].TickZeiger = 106;
    tix::BidAskStattLast = 1;
    vorbereiten(3);
    // Twelve ticks in fives leave two for bar 3: prices 20 and 21, bids 210 and 211.
    lade(0, wp, 1, 95, 3, 5);
    EXPECT_EQ(A.Reihe[6][1], 204.0f);  // bid and ask of the bar's last tick
    EXPECT_EQ(B.Reihe[1][1], 304.0f);
    EXPECT_EQ(B.Reihe[2][1], 204.0f);  // highest bid
    EXPECT_EQ(B.Reihe[3][1], 200.0f);  // lowest bid
    EXPECT_EQ(B.Reihe[4][1], 200.0f);  // first bid
    EXPECT_EQ(A.Reihe[1][3], 21.0f);
    EXPECT_EQ(B.Reihe[2][3], 211.0f);  // BidAskStattLast 1: no tick count in the last bar

    vorbereiten(3);
    // With nurpreise set, close and volume of each bar go to TickZeitpuffer and the series stay
    // untouched. Bar 1 sums the volumes 1 to 5 to 15.
    lade(0, wp, 1, 95, 3, 5, 1);
    EXPECT_EQ(tix::TickZeitpuffer[1].Kurs, 14.0f);
    EXPECT_EQ(tix::TickZeitpuffer[1].Volumen, 15.0f);
    EXPECT_EQ(tix::TickZeitpuffer[3].Kurs, 21.0f);
    EXPECT_EQ(A.Reihe[1][1], kX);
}

TEST_F(SeriesLoaderTest, SingleTicksStopAfterNewestTick)
{
    vxtest::Geometrie g;
    g.bidAsk = 1;
    const int16_t wp = NeuesWertpapier("AAA", g);
    ticks(wp, 998, 5, 10, true);  // 998..1000, 1, 2
    tix::WPTabelle[wp].TickZeiger = 2;
    vorbereiten(8);
    // Eight bars are asked for, but the newest tick is the fifth, in record 2. Loading must stop
    // there and not go on into older records.
    lade(0, wp, 1, 998, 8, 1);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(A.Reihe[1][i], 9.0f + i);
        EXPECT_EQ(A.Reihe[3][i], 9.0f + i);
        EXPECT_EQ(A.Reihe[4][i], static_cast<float>(i));
        EXPECT_EQ(A.Reihe[6][i], 199.0f + i);
        EXPECT_EQ(B.Reihe[1][i], 299.0f + i);
        EXPECT_EQ(zeit(i), 45000.5 + i - 1);
    }
    EXPECT_EQ(A.Reihe[1][6], kX);
    EXPECT_EQ(A.Reihe[5][1], kX);  // Open is not a single-tick series
}

TEST_F(SeriesLoaderTest, ExternalSecurityReadsNoRingFile)
{
    vxtest::Geometrie g;
    g.art = tix::wpart::Extern;
    const int16_t wp = NeuesWertpapier("EXT", g);
    vorbereiten(3);
    lade(0, wp, 1, 1, 3, 0);
    // The same must hold for the tick path, so both kinds of load are tried.
    lade(0, wp, 1, 1, 3, 10);
    EXPECT_EQ(A.Reihe[1][1], kX);
    // A failed read leaves a log line with this text, so its absence shows that the loader did not
    // try and fail.
    for (const auto& l : logLines()) EXPECT_EQ(l.find("F:Lieskurs"), std::string::npos) << l;
}

// A stock folder of one security, its five series with keys 1 close, 2 high, 3 low, 4 volume,
// 5 open; day d of key k holds k * 10000 + d.
std::string aktienordner(const std::string& ordner)
{
    // Stores the low byte first whatever the machine's own order: 20 becomes the bytes 20 and 0.
    auto i16 = [](std::string& b, size_t at, int16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto f32 = [](float v) {
        std::string b(4, '\0');
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    std::string kopf(175, ' ');
    for (size_t i = 92; i < 128; ++i) kopf[i] = '\0';
    i16(kopf, 92, 1);
    i16(kopf, 104, 20);
    kopf.replace(112, 4, f32(45348.0f));
    i16(kopf, 116, 2);
    kopf.replace(128, 7, "23456  ");
    for (size_t i = 135; i < 145; ++i) kopf[i] = '\0';
    i16(kopf, 135, 20);
    std::string aktie(205, '\0');
    aktie.replace(0, 30, std::string("Fremde AG") + std::string(21, ' '));
    const int16_t keys[6] = {1, 5, 2, 3, 4, 0};  // Schluss, Eroeffnung, Hoch, Tief, Umsatz, Sechs
    // The keys stand two bytes apart and link each kind of series to its place in kurs.dat; the 0
    // in the sixth place leaves that series out.
    for (int k = 0; k < 6; ++k) i16(aktie, 165 + 2 * k, keys[k]);
    std::string kurs;
    // The series lie one after the other, 20 days each, so a wrong key or a wrong day shows in the
    // number: 20003 is the high of day 3.
    for (int k = 1; k <= 5; ++k)
        for (int d = 1; d <= 20; ++d) kurs += f32(static_cast<float>(k * 10000 + d));
    core::fs::MakeDirs(ordner);
    core::fs::ReplaceFile(ordner + "/stamm.dat", kopf);
    core::fs::ReplaceFile(ordner + "/aktien2.dat", aktie);
    core::fs::ReplaceFile(ordner + "/kurs.dat", kurs);
    return ordner;
}

TEST_F(SeriesLoaderTest, ExternalSecurityLoadsDaysFromItsStockFolder)
{
    // The stock folder last used is held globally; it is reset here and at the end so that no
    // other test meets it.
    tix::ResetAktienordner();
    vxtest::Geometrie g;
    g.art = tix::wpart::Extern;
    const int16_t wp = NeuesWertpapier("EXT", g);
    const tix::OrdnerQuelle ordner{aktienordner(folder() + "AO"), 1};
    vorbereiten(10);
    // Passed as variables so that the test can check below that the call leaves them unchanged.
    // Day 3 becomes bar 1, so bar 4 is day 6.
    int32_t start = 3, bis = 4;
    tix::Lieskurs(0, ordner, wp, 1, start, bis, 1, A, B, 0, 0, tix::TickZeitpuffer);
    EXPECT_EQ(tix::AktienordnerPfad.empty(), false);
    ASSERT_EQ(A.Reihe[1].size(), 6u);  // days 0..bisbalken + 1
    EXPECT_EQ(A.Reihe[1][1], 10003.0f);
    EXPECT_EQ(A.Reihe[1][4], 10006.0f);
    EXPECT_EQ(A.Reihe[1][0], 0.0f);
    EXPECT_EQ(A.Reihe[2][1], 20003.0f);  // high
    EXPECT_EQ(A.Reihe[3][2], 30004.0f);  // low
    EXPECT_EQ(A.Reihe[4][1], 40003.0f);  // volume
    EXPECT_EQ(A.Reihe[5][1], 50003.0f);  // open
    EXPECT_EQ(A.Reihe[6][1], 0.0f);      // no sixth series
    // A was resized to what the load needed, while B keeps the 11 entries from vorbereiten.
    EXPECT_EQ(B.Reihe[1].size(), 11u);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(bis, 4);

    tix::SMemAn = 1;
    tix::Lieskurs(0, ordner, wp, 1, start, bis, 1, A, B, 0, 0, tix::TickZeitpuffer);
    // Reset right after the call, before the checks, because the switch is global.
    tix::SMemAn = 0;
    // With SMemAn on, B is cut down to a single entry, while A is loaded as before.
    EXPECT_EQ(B.Reihe[1].size(), 1u);
    EXPECT_EQ(A.Reihe[5][2], 50004.0f);
    for (const auto& l : logLines()) EXPECT_EQ(l.find("F:Lieskurs"), std::string::npos) << l;
    tix::ResetAktienordner();
}

TEST_F(SeriesLoaderTest, FailedReadIsLoggedAndLeavesItsBar)
{
    const int16_t wp = NeuesWertpapier("AAA");
    bar(wp, 1, 1, schluss(7));
    vorbereiten(2);
    // Records count from 1, so reading record 0 fails. The loader must log this and go on, so that
    // bar 2 still gets record 1.
    lade(0, wp, 1, 0, 2, 0);  // bar 1 is record 0
    EXPECT_EQ(A.Reihe[1][1], kX);
    EXPECT_EQ(A.Reihe[1][2], 7.0f);
    bool geloggt = false;
    // The length test comes first because on a shorter line the unsigned subtraction would wrap
    // and substr would throw.
    for (const auto& l : logLines()) geloggt |= l.size() >= 10 && l.substr(l.size() - 10) == "F:Lieskurs";
    EXPECT_TRUE(geloggt);
}


// Long runs are read in blocks: every bar must hold what a read of its own slot gives, across
// the block bounds, the ring's wrap and the file's end (slots past it read as zeros), plain and
// merged.
TEST_F(SeriesLoaderTest, LongRunsGiveWhatEachSlotHolds)
{
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 10;
    const int16_t wp = NeuesWertpapier("LANG", g);
    tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
    // Ten days of one-minute bars make 4800 slots, 480 for each day.
    const int32_t cap = iv.Kapazitaet;
    ASSERT_EQ(cap, 4800);
    const int32_t imFile = 4500;  // slots 4501..4800 lie past the end
    std::string bytes(static_cast<size_t>(imFile) * tix::kKursSatzBytes, '\0');
    for (int32_t s = 1; s <= imFile; ++s) {
        KursSatz k = feldbar(static_cast<float>(s));
        // Each fifth slot lacks its high and each third its close, so the fallback is tried both
        // with a close at hand and, at slot 15, without one.
        if (s % 5 == 0) k.High = 0;
        if (s % 3 == 0) k.Last = 0;
        tix::PackKursSatz(k, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + (s - 1) * 48, 48));
    }
    core::fs::ReplaceFile(tix::KursDateiName(wp, 1), bytes);
    iv.Zeiger = 0;  // no merged bar stops early
    core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
    const auto satzVon = [&](int32_t s) {
        // A new zeroed buffer for each slot keeps one slot's values from showing up in another.
        std::array<uint8_t, tix::kKursSatzBytes> buf{};
        f.read(s, buf);
        return tix::UnpackKursSatz(buf);
    };

    struct Fall {
        int32_t start, ab, bis;
    };
    // The first case is one full round that passes the file's end and wraps at bar 1802; the
    // second starts late, at bar 2047; the third begins beyond the file's end, with slots 4790 to
    // 4800 and then 1 to 9; the last goes almost twice round the ring.
    for (const Fall c : {Fall{3000, 1, 4800}, Fall{1, 2047, 2050}, Fall{4790, 1, 20}, Fall{2, 5, 9000}}) {
        vorbereiten(c.bis);
        lade(0, wp, 1, c.start, c.bis, 0, 0, c.ab);
        int abweichend = 0;
        for (int32_t i = c.ab; i <= c.bis; ++i) {
            // Both start and i count from 1, hence the - 2 and the + 1: start 4790 and i = 12 give
            // 4800 % 4800 + 1 = 1.
            const KursSatz k = satzVon(static_cast<int32_t>((static_cast<int64_t>(c.start) + i - 2) % cap) + 1);
            const float erwartet[13] = {0, k.Last, k.High != 0 ? k.High : k.Last, k.Low != 0 ? k.Low : k.Last,
                                        k.IntVol, k.Open, k.Bid, k.Ask, k.G1, k.G2, k.G3, k.G4, k.G5};
            for (int r = 1; r <= 12; ++r) {
                const float ist = r <= 6 ? A.Reihe[r][i] : B.Reihe[r - 6][i];
                // Compares the bits and counts differences, so a faulty load ends in one message
                // and not in thousands.
                abweichend += std::memcmp(&ist, &erwartet[r], 4) != 0;
            }
        }
        EXPECT_EQ(abweichend, 0) << c.start << " " << c.ab << " " << c.bis;
        EXPECT_EQ(A.Reihe[1][c.ab - 1], kX);
    }

    // Merged bars of 7 slots: volume sum and last close of each group of slots.
    vorbereiten(700);
    // 700 bars of 7 slots are 4900 slots, so the run passes the wrap and comes back to slots it
    // has already used.
    lade(0, wp, 1, 4400, 700, -7);
    int abweichend = 0;
    for (int32_t i = 1; i <= 700; ++i) {
        float close = 0, vol = 0;
        for (int32_t j = 0; j < 7; ++j) {
            const KursSatz k = satzVon(static_cast<int32_t>((4400 - 1 + (i - 1) * 7 + j) % cap) + 1);
            // Slots without a close still add their volume, and they are summed in slot order so
            // that the floats can be compared exactly.
            vol += k.IntVol;
            if (k.Last != 0) close = k.Last;
        }
        // A group without any close must leave its bar as vorbereiten set it, as happens for
        // groups beyond the file's end.
        if (close == 0) abweichend += A.Reihe[1][i] != kX;
        else abweichend += A.Reihe[1][i] != close || A.Reihe[4][i] != vol;
    }
    EXPECT_EQ(abweichend, 0);
    for (const auto& l : logLines()) EXPECT_EQ(l.find("F:Lieskurs"), std::string::npos) << l;
}

}  // namespace
