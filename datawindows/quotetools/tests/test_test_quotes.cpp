/*
 * Lets zufallskurse_erzeugen fill the files of a newly made security and reads bars and ticks back
 * from disk. The last argument picks the pattern: 2 is a zigzag, 3 the slot number, 4 a code of
 * the bar's time. The function asks for the number of ticks through an input box, which the
 * fixture answers from its ticks member, so a test sets that member before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/time_grid.h"
#include "datawindows/quotetools/test_quotes.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "notice_capture.h"

using namespace tix;

namespace {

class TestkursTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // The hook reads ticks when the box is asked, not when it is set. It holds a pointer to
        // the fixture, so TearDown must remove it.
        SetEingabeHook([this](const std::string& prompt, const std::string&, const std::string& vorgabe) {
            return prompt == "Wieviele Ticks befüllen" ? (ticks.empty() ? vorgabe : ticks) : vorgabe;
        });
    }
    void TearDown() override
    {
        SetHinweisHook({});
        SetEingabeHook({});
        QuoteFolderTest::TearDown();
    }
    // Opens the file anew on each call and so sees what the last run wrote. Slots count from 1.
    KursSatz bar(int16_t wp, int16_t k, int32_t s)
    {
        core::RecordFile f(KursDateiName(wp, k), kKursSatzBytes, core::RecordFile::Mode::Read);
        return UnpackKursSatz(f.read(s));
    }
    std::string ticks;
};

TEST_F(TestkursTest, ATickCountBeyondTheRingIsNamedAndNothingIsWritten)
{
    vxtest::Geometrie g;
    // With room for 100 ticks, 101 is the smallest count that must be refused; 1e40 is beyond even
    // a float.
    g.tickKapazitaet = 100;
    const int16_t wp = NeuesWertpapier("T", g);
    std::vector<std::string> hinweise;
    vxtest::FangeHinweise(hinweise);
    const std::string vorher = *core::fs::ReadBytes(TickDateiName(wp));
    for (const char* t : {"1e40", "-1e40", "101"}) {
        hinweise.clear();
        ticks = t;
        float q = 100;
        zufallskurse_erzeugen(wp, q, 0.02f, 2);
        ASSERT_EQ(hinweise.size(), 1u) << t;
        EXPECT_EQ(hinweise[0].rfind(std::string("Wieviele Ticks befüllen ") + t, 0), 0u) << hinweise[0];
        EXPECT_EQ(*core::fs::ReadBytes(TickDateiName(wp)), vorher) << t;
        // The price is passed by reference, and a refused run must leave it alone too.
        EXPECT_FLOAT_EQ(q, 100) << t;
    }
}

TEST_F(TestkursTest, ZigzagSlotNumberAndTimeCode)
{
    vxtest::Geometrie g;
    g.dauerMinuten = 480;
    g.minuten[1] = 1; g.minuten[2] = 5; g.minuten[3] = 15;
    g.tage[1] = 1; g.tage[2] = 1; g.tage[3] = 1;
    const int16_t wp = NeuesWertpapier("T", g);

    float q = 100;
    zufallskurse_erzeugen(wp, q, 0.02f, 2);
    // Climbs from 101 by 1 a new bar to 201, falls to 99, climbs again.
    EXPECT_FLOAT_EQ(bar(wp, 1, 1).Last, 101);
    // Bar 101 is 101 + 100 = 201, the upper turn; 102 bars later, at 203, the price is 201 - 102 =
    // 99, the lower turn.
    EXPECT_FLOAT_EQ(bar(wp, 1, 101).Last, 201);
    EXPECT_FLOAT_EQ(bar(wp, 1, 102).Last, 200);
    EXPECT_FLOAT_EQ(bar(wp, 1, 203).Last, 99);
    EXPECT_FLOAT_EQ(bar(wp, 1, 204).Last, 100);
    // The 5-minute bar written with the fifth 1-minute bar carries the same values.
    std::vector<uint8_t> a(48), b(48);
    PackKursSatz(bar(wp, 1, 5), a);
    PackKursSatz(bar(wp, 2, 1), b);
    // Comparing the packed records covers each stored field, not just Last.
    EXPECT_EQ(a, b);
    // Ticks: the newest at the present, 8.64 seconds apart, the pointer on the last.
    EXPECT_EQ(WPTabelle[wp].TickZeiger, 1000);
    core::RecordFile t(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
    const TickSatz neu = UnpackTickSatz(t.read(1000)), vor = UnpackTickSatz(t.read(999));
    // Holds only if the clock stands still between the run and this line.
    EXPECT_DOUBLE_EQ(neu.Datum, core::clock::Now());
    // Datum counts days, so 86400 turns the gap into seconds; 8.64 s is a ten-thousandth of a day.
    EXPECT_NEAR((neu.Datum - vor.Datum) * 86400, 8.64, 1e-6);

    zufallskurse_erzeugen(wp, q, 0.02f, 3);
    // The last slot is checked as well, so the pattern has to reach the end of each ring.
    for (int16_t k = 1; k <= 3; ++k)
        for (int32_t s : {1, 7, IntervallTabelle[k][wp].Kapazitaet}) EXPECT_FLOAT_EQ(bar(wp, k, s).Last, static_cast<float>(s));

    zufallskurse_erzeugen(wp, q, 0.02f, 4);
    for (int32_t s : {1, 36, 480}) {
        const core::DateParts d = core::SplitDate(BarZeit(s, 1, wp));
        // Day 24 at 09:35 gives 240935. Such codes have at most six digits, which a float holds
        // exactly.
        EXPECT_FLOAT_EQ(bar(wp, 1, s).Last, static_cast<float>(d.day * 10000 + d.hour * 100 + d.minute));
        EXPECT_FLOAT_EQ(bar(wp, 1, s).IntVol, static_cast<float>(s));
    }
}

TEST_F(TestkursTest, NoTicksAndZeroMinuteIntervalAreLeftAlone)
{
    vxtest::Geometrie g;
    const int16_t wp = NeuesWertpapier("T", g);
    IntervallTabelle[3][wp].IntervallMinuten = 0;  // would never be done
    const auto vorher = core::fs::ReadBytes(TickDateiName(wp));
    // Text that is no number means no ticks here, but it doesn't end the run: the tick file and
    // its pointer stay as they were, while bar 40 still gets its value.
    ticks = "abc";
    float q = 100;
    zufallskurse_erzeugen(wp, q, 0.02f, 3);
    EXPECT_EQ(core::fs::ReadBytes(TickDateiName(wp)), vorher);
    EXPECT_EQ(WPTabelle[wp].TickZeiger, 0);
    EXPECT_FLOAT_EQ(bar(wp, 1, 40).Last, 40);
}

}  // namespace
