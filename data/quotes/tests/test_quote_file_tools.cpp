/*
 * Checks the tools that rewrite a security's quote files: creating a file of zeros, clearing bars
 * and ticks, resizing the tick ring, cutting a run of ticks out of it and rebuilding it from
 * minute bars. The tick ring is a file of 16-byte records numbered from 1; the pointer
 * (TickZeiger) is the number of the newest one, and the order from oldest to newest starts at the
 * record after it. The tests write recognisable records, run one tool and read the file back
 * together with the pointer, since the two must agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_file_tools.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::TickSatz;

class QuoteFileToolsTest : public vxtest::QuoteFolderTest {
protected:
    // The id is both the price and the offset of the date, so a record read back tells where it
    // came from and cannot be taken for an empty one, which is all zeros.
    static TickSatz tick(int32_t id) { return TickSatz{static_cast<float>(id), 1.0f, 45000.0 + id}; }

    // Writes just the listed record numbers, so a ring with gaps can be set up.
    static void schreibTicks(const std::string& datei, const std::vector<std::pair<int32_t, TickSatz>>& ticks)
    {
        core::RecordFile f(datei, tix::kTickSatzBytes);
        std::array<uint8_t, tix::kTickSatzBytes> buf{};
        for (const auto& [satz, t] : ticks) {
            tix::PackTickSatz(t, buf);
            f.write(satz, buf);
        }
    }
    // Records 1..n of a 16-byte ring file.
    static std::vector<TickSatz> ring(const std::string& datei)
    {
        std::vector<TickSatz> out;
        const auto bytes = core::fs::ReadBytes(datei);
        // A missing file gives an empty list, which then fails the callers' size checks.
        if (!bytes) return out;
        // Record n lands at index n - 1; a tail shorter than 16 bytes is left out.
        for (size_t at = 0; at + 16 <= bytes->size(); at += 16)
            out.push_back(tix::UnpackTickSatz(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()) + at, 16)));
        return out;
    }
    bool logHat(const std::string& teil) const
    {
        for (const auto& l : logLines())
            if (l.find(teil) != std::string::npos) return true;
        return false;
    }
};

TEST_F(QuoteFileToolsTest, DateiAnlegenReplacesFileByZeros)
{
    // Longer than the new length and not zero, so leftovers of the old file would show in size or
    // content.
    writeFile("x.bin", std::string(200000, 'a'));
    int32_t laenge = 100000;
    tix::datei_anlegen(folder() + "x.bin", laenge);
    // The length is passed by reference and has been counted down to 0 on return, so a caller must
    // keep its own copy.
    EXPECT_EQ(laenge, 0);
    EXPECT_EQ(readFile("x.bin"), std::string(100000, '\0'));
    laenge = 0;
    tix::datei_anlegen(folder() + "leer.bin", laenge);
    EXPECT_TRUE(core::fs::IsFile(folder() + "leer.bin"));
    EXPECT_EQ(core::fs::FileSize(folder() + "leer.bin"), 0);
    EXPECT_FALSE(core::fs::Exists(folder() + "x.bix"));  // no temporary left behind
}

TEST_F(QuoteFileToolsTest, KurseLoeschenZeroesBarsAndTicksKeepingLengthsAndBidAsk)
{
    vxtest::Geometrie g;
    g.bidAsk = 1;
    const int16_t wp = NeuesWertpapier("AAA", g);
    const std::vector<std::string> dateien = {"AAA/kurs1.rel", "AAA/kurs2.rel", "AAA/kurs3.rel", "AAA/trades.re2"};
    std::vector<size_t> laengen;
    for (const auto& d : dateien) {
        const std::string alt = readFile(d);
        // Filler other than zero in the file's own length, so that both the clearing and an
        // unchanged size can be seen.
        writeFile(d, std::string(alt.size(), '\x7f'));
        laengen.push_back(alt.size());
    }
    writeFile("AAA/trades.bi2", std::string(1000 * 16, '\x11'));
    tix::kurse_loeschen(wp);
    for (size_t i = 0; i < dateien.size(); ++i) EXPECT_EQ(readFile(dateien[i]), std::string(laengen[i], '\0')) << dateien[i];
    EXPECT_EQ(readFile("AAA/trades.bi2"), std::string(1000 * 16, '\x11'));
}

// The newest min(old, new) records in ring order end at the new last record; the rest is empty.
TEST_F(QuoteFileToolsTest, TradeCopyKeepsNewestTicksInOrder)
{
    // altK and altZ are capacity and pointer of the old ring, neuK is the new capacity.
    struct Fall {
        int32_t altK, altZ, neuK;
        bool voll;    // the old ring has wrapped (every record written)
        bool inPlace;
    };
    // Covers growing, shrinking and equal capacities, a pointer on the last record, an empty ring
    // with pointer 0 and a ring of one record.
    const std::vector<Fall> faelle = {
        {5, 2, 8, true, false},   {5, 2, 8, true, true},    {5, 2, 3, true, false},  {5, 5, 5, true, true},
        {5, 1, 4, true, true},    {7, 3, 10, false, false}, {7, 7, 3, false, true},  {7, 0, 4, false, false},
        {1, 1, 3, true, false},   {150, 77, 149, true, true}, {150, 150, 300, false, false},
        {45000, 30001, 50000, true, true}, {45000, 12345, 21000, true, false}, {45000, 44999, 45000, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.altK << "/" << f.altZ << " -> " << f.neuK << (f.inPlace ? " in place" : ""));
        const std::string quelle = folder() + "trades.re2";
        const std::string ziel = f.inPlace ? quelle : folder() + "neu/trades.re2";
        core::fs::MakeDirs(folder() + "neu");
        // Gives the old ring its full length in zeros first, because a ring that has not wrapped
        // gets ticks only up to its pointer.
        writeFile("trades.re2", std::string(static_cast<size_t>(f.altK) * 16, '\0'));
        // 999 bytes are no whole number of records; the target must be replaced, not written into.
        writeFile("neu/trades.re2", std::string(999, 'z'));
        std::vector<std::pair<int32_t, TickSatz>> ticks;
        for (int32_t r = 1; r <= f.altK; ++r)
            if (f.voll || r <= f.altZ) ticks.push_back({r, tick(r)});
        schreibTicks(quelle, ticks);

        std::vector<int32_t> ordnung;  // old records oldest to newest
        // With capacity 5 and pointer 2 the order is 3 4 5 1 2.
        for (int32_t r = f.altZ + 1; r <= f.altK; ++r) ordnung.push_back(r);
        for (int32_t r = 1; r <= f.altZ; ++r) ordnung.push_back(r);
        const int32_t n = std::min(f.altK, f.neuK);

        // A value that no capacity can have, so the check below proves that the call sets it.
        int32_t neuZ = -7;
        ASSERT_TRUE(tix::TradeCopy(quelle, ziel, f.altK, f.altZ, f.neuK, neuZ));
        // The new pointer is the new capacity even where few ticks exist: {7, 0, 4} has none and
        // still gives 4.
        EXPECT_EQ(neuZ, f.neuK);
        const std::vector<TickSatz> neu = ring(ziel);
        ASSERT_EQ(neu.size(), static_cast<size_t>(f.neuK));
        for (int32_t q = 1; q <= f.neuK; ++q) {
            TickSatz erwartet{};
            // Going from 5 to 8 records, n is 5: records 1 to 3 stay empty and 4 to 8 take 3 4 5 1
            // 2. Going from 5 to 3, n is 3 and the old records 5 1 2 remain.
            if (q > f.neuK - n) {
                const int32_t alt = ordnung[ordnung.size() - static_cast<size_t>(f.neuK - q) - 1];
                // Empty old records keep their place in the order. For {7, 3, 10} it is 4 5 6 7 1
                // 2 3, so new records 4 to 7 are empty and 8 to 10 hold ticks 1 to 3.
                if (f.voll || alt <= f.altZ) erwartet = tick(alt);
            }
            ASSERT_EQ(neu[q - 1].Kurs, erwartet.Kurs) << "record " << q;
            ASSERT_EQ(neu[q - 1].Datum, erwartet.Datum) << "record " << q;
        }
        EXPECT_FALSE(core::fs::Exists(folder() + "trades.rex"));
        EXPECT_FALSE(core::fs::Exists(folder() + "neu/trades.rex"));
        if (!f.inPlace) {
            EXPECT_EQ(ring(quelle).size(), static_cast<size_t>(f.altK));
        }
    }
}

TEST_F(QuoteFileToolsTest, TradeCopyExampleAndSameFileInOtherSpelling)
{
    schreibTicks(folder() + "trades.re2", {{1, tick(1)}, {2, tick(2)}, {3, tick(3)}, {4, tick(4)}, {5, tick(5)}});
    int32_t neuZ = 0;
    // The same file spelt differently is resized, not deleted before it is read.
    ASSERT_TRUE(tix::TradeCopy(folder() + "trades.re2", folder() + "TRADES.RE2", 5, 2, 8, neuZ));
    const auto neu = ring(folder() + "trades.re2");
    ASSERT_EQ(neu.size(), 8u);
    const float erwartet[8] = {0, 0, 0, 3, 4, 5, 1, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(neu[i].Kurs, erwartet[i]) << i;
    EXPECT_EQ(neuZ, 8);
}

TEST_F(QuoteFileToolsTest, TradeCopyFailureLogsAndReplacesNothing)
{
    writeFile("ziel.re2", "alt");
    // Success would set 8, so an unchanged 4 shows that the pointer is left alone on failure.
    int32_t neuZ = 4;
    EXPECT_FALSE(tix::TradeCopy(folder() + "fehlt.re2", folder() + "ziel.re2", 5, 2, 8, neuZ));
    EXPECT_EQ(neuZ, 4);
    EXPECT_EQ(readFile("ziel.re2"), "alt");
    EXPECT_TRUE(logHat("F:TradeCopy"));
}

class ResetGdTest : public QuoteFileToolsTest {
protected:
    // A full ring of six in which record r holds tick r. The pointer alone decides which one
    // counts as the oldest, so the same content serves for several turns of the ring.
    int16_t ring6(int32_t zeiger, int16_t bidAsk = 0)
    {
        vxtest::Geometrie g;
        g.tickKapazitaet = 6;
        g.bidAsk = bidAsk;
        const int16_t wp = NeuesWertpapier("AAA", g);
        std::vector<std::pair<int32_t, TickSatz>> t;
        for (int32_t r = 1; r <= 6; ++r) t.push_back({r, tick(r)});
        schreibTicks(tix::TickDateiName(wp), t);
        // The same ticks go into the second file, so the test can demand that both lose the same
        // records.
        if (bidAsk) schreibTicks(tix::BidAskDateiName(wp), t);
        tix::WPTabelle[wp].TickZeiger = zeiger;
        return wp;
    }
    std::vector<float> kurse(const std::string& datei)
    {
        std::vector<float> k;
        for (const auto& t : ring(datei)) k.push_back(t.Kurs);
        return k;
    }
};

TEST_F(ResetGdTest, RemovesRunClosesGapAndMovesPointer)
{
    const int16_t wp = ring6(6, 1);
    // With pointer 6 the oldest tick is record 1, so positions 3 and 4 are records 3 and 4. Ticks
    // 5 and 6 move down by two and the pointer goes from 6 to 4.
    tix::reset_gd(wp, 3, 2);
    EXPECT_EQ(kurse(tix::TickDateiName(wp)), (std::vector<float>{1, 2, 5, 6, 0, 0}));
    EXPECT_EQ(kurse(tix::BidAskDateiName(wp)), (std::vector<float>{1, 2, 5, 6, 0, 0}));
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 4);
    EXPECT_TRUE(logHat("ResetGD 0"));
}

TEST_F(ResetGdTest, PositionsCountFromTheRecordAfterTheNewest)
{
    const int16_t wp = ring6(2);  // oldest to newest: 3 4 5 6 1 2
    tix::reset_gd(wp, 2, 3);      // removes 4 5 6
    // Tick 3 stays in record 3 while 1 and 2 move round the end of the ring into records 4 and 5.
    // The pointer steps back three places the same way: 2, 1, 6, 5.
    EXPECT_EQ(kurse(tix::TickDateiName(wp)), (std::vector<float>{0, 0, 3, 1, 2, 0}));
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 5);
}

TEST_F(ResetGdTest, SingleNewestTickAndWholeRing)
{
    int16_t wp = ring6(6);
    // The newest tick has the last position, so no record has to move.
    tix::reset_gd(wp, 6, 1);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 5);
    EXPECT_EQ(kurse(tix::TickDateiName(wp)), (std::vector<float>{1, 2, 3, 4, 5, 0}));
    // Removing every tick leaves an empty ring with pointer 0.
    tix::reset_gd(wp, 1, 99);
    // The count of 99 is larger than the ring and is still accepted; it removes as far as the ring
    // goes.
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 0);
    EXPECT_EQ(kurse(tix::TickDateiName(wp)), std::vector<float>(6, 0.0f));
}

TEST_F(ResetGdTest, RingThatNeverWrappedStepsBackOverEmptyRecords)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 6;
    const int16_t wp = NeuesWertpapier("AAA", g);
    schreibTicks(tix::TickDateiName(wp), {{1, tick(1)}, {2, tick(2)}, {3, tick(3)}});
    tix::WPTabelle[wp].TickZeiger = 3;
    // Empty records count as positions too: records 4 to 6 are positions 1 to 3, so tick 3 is at
    // position 6.
    tix::reset_gd(wp, 6, 1);  // the newest tick, record 3
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 2);
    EXPECT_EQ(kurse(tix::TickDateiName(wp)), (std::vector<float>{1, 2, 0, 0, 0, 0}));
}

TEST_F(ResetGdTest, InvalidRangeChangesNothingButStillLogs)
{
    const int16_t wp = ring6(6);
    // A start behind the last position, a count of zero and a negative count. As nothing may
    // change, one ring serves all three.
    for (auto [von, anzahl] : std::vector<std::pair<int32_t, int32_t>>{{7, 1}, {3, 0}, {3, -2}}) {
        tix::reset_gd(wp, von, anzahl);
        EXPECT_EQ(kurse(tix::TickDateiName(wp)), (std::vector<float>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 6);
    }
    EXPECT_TRUE(logHat("ResetGD"));
}

class KurspufferTest : public QuoteFileToolsTest {
protected:
    int16_t wertpapier(int32_t tickKapazitaet)
    {
        vxtest::Geometrie g;
        g.basisTag = kMontag + 2;  // Wednesday: the present day lies in the ring
        g.tickKapazitaet = tickKapazitaet;
        // Gives the security a bid/ask file, which the rebuild must leave as it is.
        g.bidAsk = 1;
        return NeuesWertpapier("AAA", g);
    }
    void bar(int16_t wp, int32_t slot, float open, float vol)
    {
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
        tix::KursSatz k;
        k.Open = open;
        k.IntVol = vol;
        // Last differs from the opening price, so the checks can tell that the tick price is taken
        // from Open.
        k.Last = open + 1;
        std::array<uint8_t, tix::kKursSatzBytes> buf{};
        tix::PackKursSatz(k, buf);
        f.write(slot, buf);
    }
};

TEST_F(KurspufferTest, RebuildsRingFromMinuteBarsOldestFirst)
{
    const int16_t wp = wertpapier(10);
    writeFile("AAA/trades.bi2", std::string(160, '\x22'));
    bar(wp, 2, 10, 5);
    bar(wp, 5, 11, 6);
    bar(wp, 7, 99, 0);   // no volume
    bar(wp, 9, 0, 7);    // no opening price
    bar(wp, 20, 12, 8);
    bar(wp, 39, 13, 9);  // after the present slot: belongs to the oldest day of the ring's turn
    // An old pointer that must be forgotten: the rebuild starts again at record 1.
    tix::WPTabelle[wp].TickZeiger = 9;
    const int32_t cur = tix::SucheBar(kNow, 1, wp);
    // The slots below depend on the present slot: 20 has to be in the past and 39 still ahead, or
    // the expected ticks would be others.
    ASSERT_GT(cur, 20);
    ASSERT_LT(cur, 39);
    tix::kurspuffer_aus_minuten(wp, nullptr);
    const auto t = ring(tix::TickDateiName(wp));
    ASSERT_EQ(t.size(), 10u);
    // Of the six bars, slots 7 and 9 lack volume or price and 39 lies ahead, which leaves 2, 5 and
    // 20 in records 1 to 3.
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 3);
    const int32_t plaetze[3] = {2, 5, 20};
    const float preise[3] = {10, 11, 12}, vol[3] = {5, 6, 8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].Kurs, preise[i]);
        EXPECT_EQ(t[i].Volumen, vol[i]);
        // The tick takes its date from the bar time of its slot.
        EXPECT_EQ(t[i].Datum, tix::BarZeit(plaetze[i], 1, wp));
    }
    for (int i = 3; i < 10; ++i) EXPECT_EQ(t[i].Datum, 0.0) << i;
    EXPECT_EQ(readFile("AAA/trades.bi2"), std::string(160, '\x22'));
}

TEST_F(KurspufferTest, SmallRingKeepsNewestBarsAndNoBarsGiveEmptyRing)
{
    // Room for two ticks but three usable bars: the oldest, with price 10, is dropped and the
    // pointer ends at the capacity.
    int16_t wp = wertpapier(2);
    bar(wp, 2, 10, 5);
    bar(wp, 5, 11, 6);
    bar(wp, 20, 12, 8);
    tix::kurspuffer_aus_minuten(wp, nullptr);
    auto t = ring(tix::TickDateiName(wp));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Kurs, 11.0f);
    EXPECT_EQ(t[1].Kurs, 12.0f);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 2);

    wp = NeuesWertpapier("BBB");
    // This security has an old tick but no bars, so the rebuild has to clear the tick and set the
    // pointer to 0, not keep what was there.
    schreibTicks(tix::TickDateiName(wp), {{1, tick(1)}});
    tix::WPTabelle[wp].TickZeiger = 1;
    tix::kurspuffer_aus_minuten(wp, nullptr);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 0);
    EXPECT_EQ(readFile("BBB/trades.re2"), std::string(1000 * 16, '\0'));
}

}  // namespace
