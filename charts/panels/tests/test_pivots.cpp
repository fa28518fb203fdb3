// Pivot lines as drawing objects against the floor-pivot formulas, on a Monday morning and a
// Friday evening, with and without ticks, and the delete flag.
#include "charts/panels/tests/panel_fixture.h"

#include "alarms/grafik_tabelle.h"
#include "core/runtime/clock.h"
#include "core/startup_tables.h"
#include "data/quotes/day_close.h"
#include "data/quotes/tick_ring.h"

#include <gtest/gtest.h>

namespace {

using vxtest::PanelTest;

// Feeds one trading day into the quote store, fixes the clock and lets pivot_texte write its lines
// into the shared object table, which the tests then read back as a copy. The quotes and the clock
// must be in place before the call, since the day used and the day drawn both follow from them.
// TearDown puts back the system clock, an empty table and a PivotTage of 10, because these are
// globals that outlive a test.
class PivotTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::PivotTage = 1;
        tix::WPTicker[static_cast<std::size_t>(wpn)] = "DAX";
    }
    void TearDown() override
    {
        core::clock::UseSystem();
        tix::ResetGrafikTabelle();
        tix::PivotTage = 10;
        PanelTest::TearDown();
    }
    // The whole day is a single bar at 09:30. Its open is set to the low, as the expected formulas
    // use just high, low and close.
    void Tag(double tag, float h, float l, float c)
    {
        tix::KursSatz b;
        b.Last = c;
        b.High = h;
        b.Low = l;
        b.Open = l;
        tix::schreib_kurs(tag + 9.5 / 24, wpn, 3, b);
    }
    // Objects count from 1 to GeAnzahl, so entry 0 of the table is skipped and o[0] is the first
    // object.
    std::vector<tix::GrafikSatz> Objekte() const
    {
        return {tix::GrafikTabelle.begin() + 1, tix::GrafikTabelle.begin() + 1 + tix::GeAnzahl};
    }
    static constexpr double kFreitag = kMontag + 4;       // 2024-03-01
    static constexpr double kNaechsterMontag = kMontag + 7;  // 2024-03-04
};

TEST_F(PivotTest, MondayMorningUsesFridayAndStartsOnMonday)
{
    Tag(kFreitag, 110, 100, 106);
    core::clock::SetFixed(kNaechsterMontag + 10.0 / 24, 0);
    tix::pivot_texte(wpn, 0, 0);
    const auto o = Objekte();
    ASSERT_EQ(o.size(), 5u);
    // With 110, 100 and 106 the pivot is 316 / 3 = 105.33, which gives S1 100.67, S2 95.33, R1
    // 110.67 and R2 115.33.
    const float p = (106.0f + 110 + 100) / 3;
    const float soll[5] = {p, 2 * p - 110, p - 110 + 100, 2 * p - 100, p - 100 + 110};
    const char* texte[5] = {"'P:P", "'P:S1", "'P:S2", "'P:R1", "'P:R2"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(o[static_cast<std::size_t>(i)].Text, texte[i]);
        EXPECT_EQ(o[static_cast<std::size_t>(i)].Typ, 4 + i);
        EXPECT_FLOAT_EQ(o[static_cast<std::size_t>(i)].Wert1, soll[i]);
        EXPECT_EQ(o[static_cast<std::size_t>(i)].Zeit1, kNaechsterMontag);
        EXPECT_EQ(o[static_cast<std::size_t>(i)].Zeit2, kNaechsterMontag + 1);
        EXPECT_EQ(o[static_cast<std::size_t>(i)].Schluessel, "DAX");
        EXPECT_EQ(o[static_cast<std::size_t>(i)].TickFaktor, 0);
    }
}

TEST_F(PivotTest, FridayEveningUsesFridayItselfAndTickCopiesAreEndless)
{
    Tag(kFreitag, 110, 100, 106);
    for (double t : {kFreitag + 15.0 / 24, kFreitag + 16.0 / 24}) tix::schreib_trade2(wpn, tix::TickSatz{105, 10, t});
    core::clock::SetFixed(kFreitag + 18.0 / 24, 0);
    tix::pivot_texte(wpn, 0, 0);
    const auto o = Objekte();
    ASSERT_EQ(o.size(), 10u);
    EXPECT_EQ(o[0].Zeit1, kNaechsterMontag);
    for (std::size_t i = 5; i < 10; ++i) {
        EXPECT_EQ(o[i].Typ, 2);
        EXPECT_GT(o[i].TickFaktor, 0);
        // Zeit1 of a tick copy is a tick number and not a date: 16:00 is the second of the two
        // ticks written above.
        EXPECT_EQ(o[i].Zeit1, 2.0);  // the Friday tick at 16:00
        EXPECT_EQ(o[i].Wert1, o[i - 5].Wert1);
    }
}

TEST_F(PivotTest, NoDataNoObjectsAndTheDeleteFlagRemovesOnlyPivots)
{
    core::clock::SetFixed(kNaechsterMontag + 10.0 / 24, 0);
    tix::pivot_texte(wpn, 0, 0);
    EXPECT_EQ(tix::GeAnzahl, 0);
    tix::Ge_add(0, 0, 0, 0, 0, 0, wpn, 2, kFreitag, 1, kFreitag + 1, 1, "Linie", "DAX", 3, 480, 1, 0);
    Tag(kFreitag, 110, 100, 106);
    tix::pivot_texte(wpn, 0, 0);
    tix::pivot_texte(wpn, 0, 0);
    EXPECT_EQ(tix::GeAnzahl, 11);  // a second call without the flag adds a second set
    // The flag clears both sets before one new set is written: 11 - 10 + 5 = 6, and the line added
    // by hand stays first.
    tix::pivot_texte(wpn, 0, 1);
    EXPECT_EQ(tix::GeAnzahl, 6);
    EXPECT_EQ(Objekte()[0].Text, "Linie");
}

}  // namespace
