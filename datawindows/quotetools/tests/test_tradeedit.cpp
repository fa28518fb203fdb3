/*
 * Checks the tick editor's logic classes without opening a window: the entry of one tick, and
 * paging, inserting, deleting, volume replacement and export on a tick file used as a ring. The
 * fixture's ring() writes packed records straight to a new security's file and sets its tick
 * pointer, which marks the newest record. The tests then act through TradeeditLogik and read the
 * file back with tick(). Notices are collected in hinweise and questions are answered with yes.
 * Ring position 1 is the oldest tick, in the record after the pointer.
 */
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "datawindows/quotetools/tradeedit_logik.h"
#include "data/securities/wp_satz.h"
#include "datawindows/quotetools/tests/notice_capture.h"
#include "data/testing/quote_folder_test.h"

using namespace tix;

namespace {

class TradeeditTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::FangeHinweise(hinweise);
        SetFrageHook([](const std::string&, int32_t, int16_t) { return kAntwortJa; });
        // A global that one test sets to 1 to stand for a running retrieval, so it is put back to
        // 0 before and after each test.
        AbrufInit = 0;
    }
    void TearDown() override
    {
        // Notices go into the member hinweise, which dies with the fixture, so the hooks are
        // emptied before that.
        SetHinweisHook({});
        SetFrageHook({});
        AbrufInit = 0;
        QuoteFolderTest::TearDown();
    }
    // Ticks in records 1..n at one-minute steps from datum, volume = record number.
    int16_t ring(int32_t cap, int32_t n, int32_t zeiger, double datum = kMontag + 0.5)
    {
        vxtest::Geometrie g;
        g.tickKapazitaet = cap;
        const int16_t wp = NeuesWertpapier("T", g);
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        for (int32_t s = 1; s <= n; ++s) {
            // Record s gets price 100 + s, volume s and a time s minutes after datum, so a value
            // read back tells which record it came from, even after records have moved.
            PackTickSatz(TickSatz{100.0f + s, static_cast<float>(s), datum + s / 1440.0}, r);
            f.write(s, r);
        }
        WPTabelle[wp].TickZeiger = zeiger;
        return wp;
    }
    TickSatz tick(int16_t wp, int32_t s)
    {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        return UnpackTickSatz(f.read(s));
    }
    std::vector<std::string> hinweise;
};

// A typed tick with a number no tick can hold is not taken: the tick in force stays, and one
// notice names every refused field.
TEST_F(TradeeditTest, TickEntryRefusesNumbersNoTickCanHold)
{
    TickEingabeSatz t{101.5f, 3, 101, 102, 45356.5};
    struct Fall {
        std::string kurs, volumen, datum;
        std::size_t genannt;
    };
    // 1e39 is beyond the largest float, about 3.4e38, and 400 nines are beyond a double as well.
    // The last number says how many fields the notice has to name.
    const std::vector<Fall> faelle = {
        {"1e39", "3", "45356.5", 1}, {"101", "-1e40", "45356.5", 1}, {std::string(400, '9'), "abc", "1e39", 3},
        {"INF", "NAN", "99999999", 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurs.substr(0, 10));
        hinweise.clear();
        TickeingabeLogik e(t);
        e.Text1 = f.kurs;
        e.Text2 = f.volumen;
        e.Text5 = f.datum;
        TickEingabeSatz ergebnis = t;
        EXPECT_FALSE(e.Ok(ergebnis));
        EXPECT_FLOAT_EQ(ergebnis.Kurs, 101.5f);
        EXPECT_DOUBLE_EQ(ergebnis.Datum, 45356.5);
        ASSERT_EQ(hinweise.size(), 1u);
        // The notice has one line per refused field, so line breaks plus one gives the number of
        // fields.
        EXPECT_EQ(std::size_t(std::count(hinweise[0].begin(), hinweise[0].end(), '\n')) + 1, f.genannt) << hinweise[0];
    }
    hinweise.clear();
    TickeingabeLogik e(t);
    e.Text1 = "99.25";
    TickEingabeSatz ergebnis;
    ASSERT_TRUE(e.Ok(ergebnis));
    EXPECT_FLOAT_EQ(ergebnis.Kurs, 99.25f);
    EXPECT_TRUE(hinweise.empty());
}

TEST(TickeingabeTest, FillRoundTripAndCalendar)
{
    TickEingabeSatz t;
    t.Datum = 38000.5;
    t.Volumen = 3;
    TickeingabeLogik e(t);
    // Boxes 0 to 5 are 14 January 2004, 12:00:00. In boxes 6 to 8, 2018-04-10 is serial day 43200,
    // which equals the day fraction 0.5 times 86400 seconds; a fraction of 0 gives day 0, hence
    // 1899-12-30 below.
    const char* erwartet[] = {" 2004", " 1", " 14", " 12", " 0", " 0", " 2018", " 4", " 10", " 743"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(e.WL[i], erwartet[i]) << i;
    e.Text5 = "0";
    e.fill();
    // Boxes 3 to 5 are not filled in again, so noon can only come back from the special boxes 6 to
    // 9.
    e.WL[0] = " 2004"; e.WL[1] = " 1"; e.WL[2] = " 14"; e.WL[6] = " 2018"; e.WL[7] = " 4"; e.WL[8] = " 10"; e.WL[9] = " 743";
    e.SpezialUebernehmen();
    EXPECT_DOUBLE_EQ(core::Val(e.Text5), 38000.5);
    // Midnight shows as 1899-12-30 in the special boxes.
    e.Text5 = "38000";
    e.fill();
    EXPECT_EQ(e.WL[6], " 1899");
    EXPECT_EQ(e.WL[8], " 30");
    // Two-digit years and month overflow.
    e.WL[0] = "4"; e.WL[1] = "13"; e.WL[2] = "1"; e.WL[3] = "9"; e.WL[4] = "30"; e.WL[5] = "0";
    // Year 4 is read as 2004 and month 13 runs on into January 2005; 9:30 is 9.5 / 24 of a day.
    e.Uebernehmen();
    EXPECT_NEAR(core::Val(e.Text5), core::DateSerial(2005, 1, 1) + 9.5 / 24, 1e-9);
    e.Merken();
    // A second object gets the remembered tick, so it is kept outside the instance. It is 38000.5,
    // the date e was built with, and not the 2005 date now in e.Text5.
    TickeingabeLogik spaeter(TickEingabeSatz{});
    spaeter.Einfuegen();
    EXPECT_DOUBLE_EQ(core::Val(spaeter.Text5), 38000.5);
    spaeter.Reset();
    EXPECT_EQ(spaeter.Text5, " 0");
}

TEST_F(TradeeditTest, PagingAndEmptyRing)
{
    const int16_t wp = ring(1000, 0, 500);
    TradeeditLogik l(wp);
    l.zeilen = 20;
    l.Blaettern(4);  // "|<"
    ASSERT_EQ(l.listeSaetze.size(), 21u);
    // The page reaches from pointer + rows, 500 + 20, down to the pointer, so 20 rows give 21
    // records.
    EXPECT_EQ(l.listeSaetze.front(), 520);
    EXPECT_EQ(l.listeSaetze.back(), 500);
    EXPECT_EQ(l.liste.front(), "520 unbelegt");
    l.start = 990;
    l.Blaettern(2);  // ">" beyond the capacity: start = rows
    EXPECT_EQ(l.start, 20);
    l.start = 10;
    l.Blaettern(1);  // "<" below 0: the capacity
    EXPECT_EQ(l.start, 1000);
}

TEST_F(TradeeditTest, InsertAfterNewestMovesPointer)
{
    const int16_t wp = ring(100, 5, 5);
    TradeeditLogik l(wp);
    l.start = 6;
    l.TicksZeigen(10);
    ASSERT_EQ(l.listeSaetze[0], 6);
    auto b = l.Bearbeiten(0);
    ASSERT_TRUE(b.einfuegen);
    EXPECT_EQ(b.tick.Volumen, 1);
    // The suggested time is one second after the newest tick, which keeps the ring in time order.
    EXPECT_DOUBLE_EQ(b.tick.Datum, tick(wp, 5).Datum + 1.0 / 86400);
    TickEingabeSatz t = b.tick;
    t.Volumen = 0;
    EXPECT_FALSE(l.Speichern(b, t));
    EXPECT_EQ(hinweise.back(), "Es dürfen keine Null-Trades eingetragen werden !");
    EXPECT_EQ(tick(wp, 6).Datum, 0);
    t.Volumen = 7;
    t.Kurs = 99;
    EXPECT_TRUE(l.Speichern(b, t));
    EXPECT_EQ(WPTabelle[wp].TickZeiger, 6);
    EXPECT_EQ(tick(wp, 6).Kurs, 99);
}

TEST_F(TradeeditTest, RangeDeleteAcrossWrap)
{
    // Capacity 1000, pointer 995: records 10..30 are ring positions 15..35.
    const int16_t wp = ring(1000, 1000, 995);
    TradeeditLogik l(wp);
    // Position = record + 1000 - 995 for records up to the pointer; records 996 to 1000 take
    // positions 1 to 5.
    EXPECT_EQ(l.RingPos(10), 15);
    EXPECT_EQ(l.RingPos(30), 35);
    const float nachher = tick(wp, 31).Volumen;
    ASSERT_TRUE(l.BereichLoeschen(10, 30));
    EXPECT_EQ(tick(wp, 10).Volumen, nachher);
    // Deleting 21 ticks, 30 - 10 + 1, closes the gap from the younger side: record 31 slides to
    // record 10 and the pointer drops to 974.
    EXPECT_EQ(WPTabelle[wp].TickZeiger, 995 - 21);
}

TEST_F(TradeeditTest, RefusalsLeaveRingUntouched)
{
    const int16_t wp = ring(100, 100, 50);
    const auto vorher = core::fs::ReadBytes(TickDateiName(wp));
    TradeeditLogik l(wp);
    l.TicksZeigen(20);
    // pb < pa: record 40 (position 90) before record 60 (position 10).
    EXPECT_FALSE(l.BereichLoeschen(40, 60));
    // A selection holding the newest and the oldest tick is no block.
    l.start = 51;
    l.TicksZeigen(20);  // lines: 51 (oldest), 50 (newest), 49, ...
    EXPECT_FALSE(l.SelektionLoeschen({0, 1}));
    EXPECT_EQ(core::fs::ReadBytes(TickDateiName(wp)), vorher);
    EXPECT_EQ(WPTabelle[wp].TickZeiger, 50);
    // While the retrieval runs a range is refused once with the warning, then deleted; the
    // selection is deleted without one.
    AbrufInit = 1;
    const size_t hinweiseVorher = hinweise.size();
    EXPECT_FALSE(l.BereichLoeschenErlaubt());
    EXPECT_EQ(hinweise.size(), hinweiseVorher + 1);
    EXPECT_EQ(hinweise.back(), "Diese Funktion sollte nur bei Beendetem Kursabruf ausgeführt werden !");
    EXPECT_TRUE(l.BereichLoeschenErlaubt());
    EXPECT_EQ(hinweise.size(), hinweiseVorher + 1);
    EXPECT_TRUE(l.SelektionLoeschen({1, 2}));  // records 50 and 49, a block
    EXPECT_EQ(WPTabelle[wp].TickZeiger, 48);
    AbrufInit = 0;
    TradeeditLogik ohneAbruf(wp);
    EXPECT_TRUE(ohneAbruf.BereichLoeschenErlaubt());
    EXPECT_EQ(hinweise.size(), hinweiseVorher + 1);
}

TEST_F(TradeeditTest, VolumeReplacementAndExports)
{
    const int16_t wp = ring(100, 3, 3);
    {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        PackTickSatz(TickSatz{5, 1500, kMontag + 0.5}, r);
        f.write(1, r);
        PackTickSatz(TickSatz{5, 1000, kMontag + 0.51}, r);
        f.write(2, r);
    }
    TradeeditLogik l(wp);
    // Only a volume above the threshold is replaced, by 1: 1500 becomes 1, while exactly 1000
    // stays.
    EXPECT_EQ(l.VolumenErsetzen(1, 100, 1000), 1);
    EXPECT_EQ(tick(wp, 1).Volumen, 1);
    EXPECT_EQ(tick(wp, 2).Volumen, 1000);
    EXPECT_EQ(tick(wp, 1).Kurs, 5);

    l.TicksInDatei(20, "ticks.dat");
    EXPECT_EQ(core::ReadLines("ticks.dat").size(), 21u);
    l.TicksInDatei(20000, "ticks.dat");
    const auto voll = core::ReadLines("ticks.dat");
    ASSERT_EQ(voll.size(), 100u);
    // Oldest first: record 4 (empty) at position 1, the ticks at positions 98..100.
    EXPECT_NE(voll[99].find("[1004]"), std::string::npos) << voll[99];
}

TEST_F(TradeeditTest, DailyFilesAcrossTheWrap)
{
    // Ring of 10, pointer 3: records 4..10 then 1..3 in time order, over three days.
    vxtest::Geometrie g;
    g.tickKapazitaet = 10;
    const int16_t wp = NeuesWertpapier("T", g);
    const int32_t folge[] = {4, 5, 6, 7, 8, 9, 10, 1, 2, 3};
    {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        for (int i = 0; i < 10; ++i) {
            // i counts in time order: records 4 to 7 are day one, 8, 9, 10 and 1 are day two, 2
            // and 3 are day three, so day two spans the end of the file.
            const double tag = kMontag + (i < 4 ? 0 : i < 8 ? 1 : 2);
            PackTickSatz(TickSatz{10.0f + i, 2.5f, tag + 0.4 + i / 1440.0}, r);
            f.write(folge[i], r);
        }
    }
    WPTabelle[wp].TickZeiger = 3;
    TradeeditLogik l(wp);
    EXPECT_EQ(l.TagesDateien(kMontag, kMontag + 2 + 0.9999), 3);
    const auto tag3 = core::ReadLines(OrdnerVonWP(wp) + "_280224.tsv");
    ASSERT_EQ(tag3.size(), 2u);
    // The running volume goes on across the days: 2.5 rounded after each tick (halves to even).
    EXPECT_EQ(tag3[0], " 2 \t 18\t 18\t 9:44:00");
    // Tenth tick: the volume goes 2.5 to 2, 4.5 to 4 and so on up to 18 at the ninth, then 20.5 to
    // 20. The time is 0.4 days, 9:36, plus 9 minutes.
    EXPECT_EQ(tag3[1], " 3 \t 19\t 20\t 9:45:00");
    const auto tag1 = core::ReadLines(OrdnerVonWP(wp) + "_260224.tsv");
    ASSERT_EQ(tag1.size(), 4u);
    EXPECT_EQ(tag1[0], " 4 \t 10\t 2\t 9:36:00");
}

}  // namespace
