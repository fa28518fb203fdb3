// Slot dispatch with recording painters, the pane scale with its y axis once per pane, the mark
// painter, and the bid/ask and pivot series.
#include "charts/palettes/palette_table.h"
#include "alarms/alarm_calls.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/windows/chart_windows.h"
#include "core/settings_globals.h"
#include "data/quotes/pane_split.h"
#include "formulas/formula_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform::surface;

// Fixture whose recording painters turn each hook call into one text in rufe, so a test can
// compare which painter ran, in what order and with which rows. Things drawn without a recorded
// hook, such as level lines and marks, are read back from the primitives bild has kept.
class SlotTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        // Entry e becomes e * 0x10000 + 3, so a stroke's colour tells which palette entry it came
        // from: entry 38 is 0x260003.
        for (int e = 0; e < tix::kPalettenEintraege; ++e) tix::Paletten[1][static_cast<std::size_t>(e)] = 0x010000 * e + 3;
        // Room for bars 0 to 101. The pivot search test fills them all, the outer two lying
        // outside every range it displays.
        eins.Dimensioniere(8, 102);
        zwei.Dimensioniere(8, 102);
        drei.Dimensioniere(8, 102);
        tix::ResetYSkalen();
        c().SkalaVon = 90;
        c().SkalaBis = 110;
        using namespace tix::paint_hooks;
        kurve_zeichnen = [this](int16_t, tix::ChartZiel&, const tix::SerienFeld& a, int16_t za, const tix::SerienFeld& b, int16_t zb,
                                const tix::SerienFeld& cc, int16_t zc, int16_t, int32_t, int16_t&, int16_t stil, int16_t) {
            // A store is recognised by the address of its view, so this relies on Sicht()
            // returning the same object on every call. A view belonging to neither eins nor zwei
            // is written as 3.
            auto wer = [this](const tix::SerienFeld& f) { return &f == &eins.Sicht() ? 1 : &f == &zwei.Sicht() ? 2 : 3; };
            rufe.push_back("kurve " + std::to_string(stil) + " " + std::to_string(wer(a)) + ":" + std::to_string(za) + " " +
                           std::to_string(wer(b)) + ":" + std::to_string(zb) + " " + std::to_string(wer(cc)) + ":" + std::to_string(zc));
        };
        balken_zeichnen = [this](int16_t, tix::ChartZiel&, const tix::SerienFeld&, int16_t, int16_t, int32_t, int16_t, float, float,
                                 int16_t) { rufe.push_back("balken"); };
        yskala = [this](int16_t, float, float, tix::ChartZiel&, float, float lo, float hi, int16_t slot, int32_t, int16_t, int16_t modus,
                        int16_t) {
            rufe.push_back("yskala " + std::to_string(slot) + " " + std::to_string(modus));
            yVon = lo;
            yBis = hi;
        };
        punktfigur_zeichnen = [this](int16_t, int16_t, tix::ChartZiel&, const tix::SerienFeld&, int16_t, int32_t, int16_t, float&,
                                     int16_t&, int16_t renko) { rufe.push_back("pf " + std::to_string(renko)); };
    }
    void TearDown() override
    {
        // The function may still hold a lambda with a reference to a local variable of the
        // finished test, so it is emptied here. The flags below are globals the next test would
        // otherwise inherit.
        tix::alarm_calls::AlarmAusloesen = {};
        tix::PFAlarme = 0;
        tix::SkalenAnMarkierung = 0;
        tix::DruckLaeuft = 0;
        VollchartTest::TearDown();
    }
    // Paints slot k of chart 1 with the three stores in fixed order; zeile is the row its series
    // start from, and nurSkala = 1 asks for the scale-only paint.
    void Panel(int16_t k, int16_t zeile, int16_t nurSkala = 0)
    {
        tix::panel_zeichnen(1, k, tix::Indikatoren, ziel, eins.Sicht(), zwei.Sicht(), drei.Sicht(), zeile, 0, 1, nurSkala);
    }
    formulas::ReihenSpeicher eins, zwei, drei;
    std::vector<std::string> rufe;
    float yVon = 0, yBis = 0;
};

TEST_F(SlotTest, LineAndBarTakesItsRowsByRow)
{
    slot(13).Darstellung = 2;
    slot(13).IndTyp = 7;
    c().Zoom13Von = 1;
    c().Zoom13Bis = 2;
    // Pins where the three rows change store: row 2 stays within eins, row 5 takes its third row
    // from zwei, row 6 its second from drei. For row 7 the empty text demands that no curve is
    // drawn.
    const struct {
        int16_t zeile;
        const char* ruf;
    } faelle[] = {{2, "kurve 1 1:2 1:3 1:4"}, {5, "kurve 1 1:5 1:6 2:1"}, {6, "kurve 1 1:6 3:1 2:2"}, {7, ""}};
    for (const auto& f : faelle) {
        rufe.clear();
        c().Baumerker = 0;
        Panel(13, f.zeile);
        std::string kurve;
        // Axis calls land in rufe too, so the curve call is picked out by its prefix; without one,
        // kurve stays empty.
        for (const auto& r : rufe)
            if (r.rfind("kurve", 0) == 0) kurve = r;
        EXPECT_EQ(kurve, f.ruf) << f.zeile;
    }
}

TEST_F(SlotTest, KindsGoToTheirPainters)
{
    // Kind 24 differs by taking its second row from zwei. Kinds 4 and 19 share one painter and are
    // told apart by its last argument, 0 or -1.
    const struct {
        int16_t art;
        const char* ruf;
    } faelle[] = {{5, "kurve 2 1:1 1:2 1:3"}, {8, "kurve 3 1:1 1:2 1:3"}, {20, "kurve 4 1:1 1:2 1:3"}, {24, "kurve 8 1:1 2:1 1:3"},
                  {3, "balken"},             {4, "pf 0"},               {19, "pf -1"}};
    for (const auto& f : faelle) {
        rufe.clear();
        // Makes every round a first paint, so the axis comes with mode 0 again; a repeated check
        // of slot 1 within one paint would record mode 2.
        c().Baumerker = 0;
        slot(1).Darstellung = f.art;
        Panel(1, 1);
        // ASSERT, since rufe[1] would be read past the end if the painter had not run.
        ASSERT_EQ(rufe.size(), 2u) << f.art;
        EXPECT_EQ(rufe[0], "yskala 1 0");
        EXPECT_EQ(rufe[1], f.ruf) << f.art;
    }
}

TEST_F(SlotTest, LineWithBarsScalesTwiceAndDrawsTheBarsLast)
{
    slot(1).Darstellung = 16;
    // Gives the line something to draw. It reaches no recorded hook and shows up only as Line
    // primitives on bild.
    for (int32_t i = 1; i <= 100; ++i) eins[1][i] = 100;
    Panel(1, 1);
    // The axis once (slot 1 redraws its pane on the second check), the bars over the line.
    ASSERT_EQ(rufe.size(), 3u);
    EXPECT_EQ(rufe[0], "yskala 1 0");
    EXPECT_EQ(rufe[1], "yskala 1 2");
    EXPECT_EQ(rufe[2], "balken");
    EXPECT_FALSE(bild->Of(PrimitiveKind::Line).empty());
}

TEST_F(SlotTest, ScaleOnlyPaintsOnlyLineAreasAndLineAndBar)
{
    slot(1).Darstellung = 5;
    Panel(1, 1, 1);
    EXPECT_EQ(rufe, (std::vector<std::string>{"yskala 1 0"}));  // the scale and axis, no painter
    rufe.clear();
    c().Baumerker = 0;
    slot(1).Darstellung = 2;
    Panel(1, 1, 1);
    EXPECT_EQ(rufe, (std::vector<std::string>{"yskala 1 0", "kurve 0 1:1 1:2 1:3"}));
    // A kind in no group still draws its level lines.
    rufe.clear();
    slot(1).Darstellung = 25;
    slot(1).Marke1 = 100;
    // Level lines are tested against SkalaVon and SkalaBis but drawn in the surface's own units,
    // so both get the same 90 to 110; Scale takes the upper value first.
    tix::SkalaVon = 90;
    tix::SkalaBis = 110;
    bild->Scale(0, 110, 101, 90);
    Panel(1, 1, 1);
    const auto l = bild->Of(PrimitiveKind::Line);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].stroke.color, static_cast<Color>(tix::Paletten[1][38]));
    EXPECT_EQ(l[0].stroke.style, DrawStyle::Dot);
}

TEST_F(SlotTest, LevelLinesInsideTheRangeOnly)
{
    slot(13).Darstellung = 25;  // no painter
    slot(13).IndTyp = 3;        // Momentum: a zero line
    slot(13).Marke1 = 50;
    slot(13).Marke2 = 500;      // outside
    slot(13).Zusatzwerte[1] = -20;
    slot(13).Dicke = 3;
    tix::SkalaVon = -100;
    tix::SkalaBis = 100;
    bild->Scale(0, 100, 101, -100);
    Panel(13, 1, 1);
    const auto l = bild->Of(PrimitiveKind::Line);
    // Of the levels 0, 50, 500 and -20, the range -100 to 100 lets three through, in the order
    // zero line, Marke1, extra value.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].user[0].y, 0);
    EXPECT_EQ(l[1].user[0].y, 50);
    EXPECT_EQ(l[2].user[0].y, -20);
    EXPECT_EQ(l[0].stroke.width, 3);
    // The pen must be back at width 1 and solid, or whatever is drawn next would inherit the level
    // line's stroke.
    EXPECT_EQ(bild->DrawWidth(), 1);
    EXPECT_EQ(bild->GetDrawStyle(), DrawStyle::Solid);
}

TEST_F(SlotTest, PrintedLevelLineIsDashedWithItsValue)
{
    drucker = std::make_unique<RecordingSurface>(1000, 800, 300);
    drucker->Scale(0, 110, 101, 90);
    // ziel merely borrows the pointer; the fixture's drucker keeps the ownership and has to
    // outlive the paint.
    ziel.drucker = drucker.get();
    tix::DruckLaeuft = 1;
    slot(1).Darstellung = 25;
    slot(1).Marke1 = 100;
    tix::SkalaVon = 90;
    tix::SkalaBis = 110;
    bild->Scale(0, 110, 101, 90);
    Panel(1, 1, 1);
    const auto l = drucker->Of(PrimitiveKind::Line);
    ASSERT_GT(l.size(), 3u);
    // Each dash is its own Line, half an "x" long, and the next one starts a full "x" further
    // right, so gaps and dashes are equally long.
    const double d = drucker->TextWidth("x") / 2;
    EXPECT_NEAR(l[0].user[1].x - l[0].user[0].x, d, 1e-6);
    EXPECT_NEAR(l[1].user[0].x - l[0].user[0].x, 2 * d, 1e-6);
    // The last dash has to start left of the space of three digits at the right edge, which leaves
    // room for the printed value.
    EXPECT_LE(l.back().user[0].x, 100 - drucker->TextWidth("999") + 1e-6);
    const auto t = drucker->Of(PrimitiveKind::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, " 100");
}

TEST_F(SlotTest, PointAndFigureAlarmOnEveryPaint)
{
    int alarme = 0;
    // The point and figure painter is a recorder here, so the alarm has to come from the slot code
    // around it.
    tix::alarm_calls::AlarmAusloesen = [&](int16_t art, int32_t index, float&, float&, std::string& text) {
        EXPECT_EQ(art, 5);
        EXPECT_EQ(index, 1);
        EXPECT_TRUE(text.empty());
        ++alarme;
    };
    slot(1).Darstellung = 4;
    // With both switches still off this paint must stay silent. Afterwards two identical paints
    // must give two alarms, so no memory of an alarm already raised may suppress the second.
    Panel(1, 1);
    EXPECT_EQ(alarme, 0);
    tix::PFAlarme = -1;
    c().PFAlarmAktiv = 1;
    Panel(1, 1);
    Panel(1, 1);
    EXPECT_EQ(alarme, 2);
}

TEST_F(SlotTest, ScaleCheckPicksTheSlotsRange)
{
    tix::WPSatz& w = tix::WPTabelle[static_cast<std::size_t>(wp)];
    // The pairs have different lower ends, so SkalaVon alone shows which one was taken: -5 or 0
    // for slot 4, 3 for the pair of slot 19, 90 for the main range.
    c().Zoom4Von = -5;
    c().Zoom4Bis = 50;
    c().Zoom5Von = 1;
    c().Zoom5Bis = 9;
    c().Zoom19Von = 3;
    c().Zoom19Bis = 4;
    slot(4).Darstellung = 1;
    slot(8).Darstellung = 1;
    int16_t skip = 0;
    tix::checkskala(1, 4, ziel, skip, 0, 0);
    EXPECT_EQ(tix::SkalaVon, 0);  // raised to 0
    w.Boersenplatz = 36;          // a profit curve may go below 0
    tix::checkskala(1, 4, ziel, skip, 0, 0);
    EXPECT_EQ(tix::SkalaVon, -5);
    w.Boersenplatz = 4;  // a spread: slot 8 takes the pair of slot 19
    tix::checkskala(1, 8, ziel, skip, 0, 0);
    EXPECT_EQ(tix::SkalaVon, 3);
    w.Boersenplatz = 0;
    tix::checkskala(1, 8, ziel, skip, 0, 0);
    EXPECT_EQ(tix::SkalaVon, 90);
    EXPECT_EQ(skip, 0);
    // Marker override, both markers needed.
    tix::SkalenAnMarkierung = -1;
    // The higher marker is deliberately the first one: the range must still come out as 80 to 120.
    slot(1).Marke1 = 120;
    slot(1).Marke2 = 80;
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(tix::SkalaVon, 80);
    EXPECT_EQ(tix::SkalaBis, 120);
    slot(1).Marke2 = 0;
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(tix::SkalaVon, 90);
}

TEST_F(SlotTest, ScaleCheckBandsReservesAndSkip)
{
    slot(1).Darstellung = 1;
    // A starting value that is neither 0 nor -1, so the 0 expected below must have been written by
    // the call.
    int16_t skip = 5;
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(skip, 0);
    // The pane fills the whole height above the date axis band and a reserve of 5 twips.
    const double H = 400 * 15.0;
    // The form is 6000 twips high. Less 540 and 5, 5455 twips carry the 20 units from 90 to 110,
    // so the 545 twips below them are worth about 1.998 units and the surface ends at about
    // 88.002.
    const double y1 = 90 - 20.0 * 545 / (H - 0 - 540 - 5);
    EXPECT_NEAR(tix::SkalaUnten[1], 90, 1e-4);
    EXPECT_NEAR(bild->ScaleTop() + bild->ScaleHeight(), y1, 1e-3);
    // Teilfenster holds 100 plus the pane's index: 100 for pane 0 here, 101 for the pane of slot
    // 13 in the axis test.
    EXPECT_EQ(slot(1).Teilfenster, 100);
    // Equal ends: no usable range, the scale stays, SkalaVon = SkalaBis.
    const double oben = bild->ScaleTop();
    c().SkalaVon = c().SkalaBis = 100;
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(skip, -1);
    EXPECT_EQ(bild->ScaleTop(), oben);
    EXPECT_EQ(tix::SkalaVon, 100);
    EXPECT_EQ(tix::SkalaBis, 100);
    // A log chart with a range at or below 0 is scaled linearly.
    c().SkalaVon = 0;
    c().LogSkala = 1;
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(c().LogSkalaAktiv, 0);
    // A single bar: logged, scale kept.
    c().AnzeigeVon = c().AnzeigeBis = 7;
    // The checks above leave 0 or -1 in skip; a 3 that survives proves that the call returned
    // without touching it.
    skip = 3;
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(skip, 3);
    const auto log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) { return z.find("checkskala fehler x") != std::string::npos; }));
}

TEST_F(SlotTest, AxisOncePerPaneButSlotOneAgain)
{
    slot(1).Darstellung = 1;
    slot(2).Darstellung = 1;  // same pane 0
    slot(13).Darstellung = 1;
    slot(13).Position = 2;
    c().Zoom13Von = 0;
    c().Zoom13Bis = 1;
    c().Unterfenster = 1;
    // Pane 0 gets 70 of the 100 parts of the height from the top, pane 1 the remaining 30 below
    // it.
    tix::YSkalen[1][0] = {0, 70};
    tix::YSkalen[1][1] = {70, 30};
    int16_t skip = 0;
    // Four checks, three axes: slot 2 draws the one of pane 0, slot 13 that of pane 1, and the
    // repeated slot 2 draws none. Slot 1 still draws, with mode 2, although its pane already has
    // an axis.
    tix::checkskala(1, 2, ziel, skip, 0, 0);
    tix::checkskala(1, 13, ziel, skip, 0, 0);
    EXPECT_EQ(slot(13).Teilfenster, 101);
    tix::checkskala(1, 2, ziel, skip, 0, 0);
    tix::checkskala(1, 1, ziel, skip, 0, 0);
    EXPECT_EQ(rufe, (std::vector<std::string>{"yskala 2 1", "yskala 13 0", "yskala 1 2"}));
}

TEST_F(SlotTest, MarksOnTheBarsWhereTheRowIsSet)
{
    bild->Scale(0, 200, 101, 0);
    tix::SkalaUnten[1] = 0;
    for (int32_t i = 1; i <= 100; ++i) {
        zwei[1][i] = 100;
        zwei[2][i] = i == 30 ? 500.0f : 105.0f;  // above the top: drawn at the close
        zwei[3][i] = 95;
        zwei[5][i] = 98;
    }
    eins[1][20] = 1;
    eins[1][30] = 1;
    tix::reihe2_zeichnen(1, ziel, eins.Sicht(), 1, zwei.Sicht(), 0, 6, 0x55);
    const auto l = bild->Of(PrimitiveKind::Line);
    // Two lines per marked bar, the first one running to the high; l[2] is therefore the first
    // line of bar 30.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].user[1].y, 105);
    EXPECT_EQ(l[2].user[1].y, 100);  // bar 30's high was beyond the limit
    EXPECT_EQ(l[0].stroke.width, 2);
    EXPECT_EQ(bild->DrawWidth(), 1);
    // Without this the four lines above would be counted again in m.
    bild->ClearRecord();
    // MarkOHLC without own opens: the previous close, the first bar of the range its own.
    c().LetzterBalken = 100;
    eins[1][95] = 1;
    zwei[1][94] = 90;
    // Bars 20 and 30 are still marked, yet three lines in all are expected: with 1 as the sixth
    // argument only the newest bars are painted, here bar 95 with its three strokes. Its opening
    // stroke starts at bar 94's close of 90, and the last one ends a bar further right, at 96.
    tix::reihe2_zeichnen(1, ziel, eins.Sicht(), 1, zwei.Sicht(), 1, 9, 0x55);
    const auto m = bild->Of(PrimitiveKind::Line);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].user[0].y, 90);
    EXPECT_NEAR(m[2].user[1].x, 96, 1e-6);
}

TEST_F(SlotTest, MarkLogLimitLogged)
{
    c().LogSkala = 1;
    // Under a log scale a lower end of 21 makes the painter log an error and give up before the
    // first stroke, even though bar 5 is marked.
    tix::SkalaUnten[1] = 21;
    eins[1][5] = 1;
    tix::reihe2_zeichnen(1, ziel, eins.Sicht(), 1, zwei.Sicht(), 0, 7, 0x55);
    EXPECT_TRUE(bild->Primitives().empty());
    const auto log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) { return z.find("LOG-Fehler") != std::string::npos; }));
}

// The same fixture under its own suite name; these tests call bidask_pivot_reihen directly and
// read the rows it fills instead of recorded paints.
class ReihenTest : public SlotTest {};

TEST_F(ReihenTest, LastBidAskLeavesMissingQuotesEmpty)
{
    slot(13).IndTyp = 7;
    c().AnzeigeVon = 1;
    c().AnzeigeBis = 3;
    for (int32_t i = 1; i <= 3; ++i) {
        eins[1][i] = 100;
        eins[6][i] = 99;
        zwei[1][i] = 101;
    }
    // Bar 2 loses its bid and bar 3 its ask, and just the row of the missing quote may become 0.
    // In bar 1 the quotes lie 1 below and above the last price 100 and come out 5 away from it, at
    // 95 and 105.
    eins[6][2] = 0;
    zwei[1][3] = 0;
    tix::bidask_pivot_reihen(1, 13, tix::Indikatoren, drei.Sicht(), zwei.Sicht(), 1, eins.Sicht(), zwei.Sicht());
    EXPECT_EQ(drei[1][1], 100);
    EXPECT_EQ(drei[2][1], 95);
    EXPECT_EQ(drei[3][1], 105);
    EXPECT_EQ(drei[2][2], 0);
    EXPECT_EQ(drei[3][2], 105);
    EXPECT_EQ(drei[3][3], 0);
}

TEST_F(ReihenTest, BidAskTrendSkipsBarsWithoutSpread)
{
    slot(13).IndTyp = 58;
    c().AnzeigeVon = 1;
    c().AnzeigeBis = 3;
    const float C[] = {0, 101, 100, 100.5f};
    for (int32_t i = 1; i <= 3; ++i) {
        eins[1][i] = C[i];
        eins[4][i] = 10;
        eins[6][i] = 100;
        // Bar 2's ask equals its bid of 100, so a close has no position within the spread. Its row
        // shows 0, but the running sum of 5 must survive for bar 3.
        zwei[1][i] = i == 2 ? 100.0f : 101.0f;
    }
    tix::bidask_pivot_reihen(1, 13, tix::Indikatoren, drei.Sicht(), drei.Sicht(), 1, eins.Sicht(), zwei.Sicht());
    EXPECT_FLOAT_EQ(drei[1][1], 5);   // at the ask: +0.5 times 10
    EXPECT_FLOAT_EQ(drei[1][2], 0);   // bid = ask
    EXPECT_FLOAT_EQ(drei[1][3], 5);   // in the middle: the sum goes on unchanged
}

TEST_F(ReihenTest, PivotStrengthsAndTies)
{
    slot(13).IndTyp = 47;
    slot(13).Param2 = 0;
    slot(13).Param3 = 100;
    c().AnzeigeVon = 1;
    c().AnzeigeBis = 9;
    const float H[] = {0, 5, 6, 7, 9, 8, 9, 7, 6, 5};
    const float L[] = {0, 4, 3, 2, 1, 2, 3, 1, 3, 4};
    for (int32_t i = 1; i <= 9; ++i) {
        // Closes half a point below the high show that the result row carries the close: bar 6
        // gives 9 - 0.5 = 8.5.
        eins[1][i] = H[i] - 0.5f;
        eins[2][i] = H[i];
        eins[3][i] = L[i];
    }
    tix::bidask_pivot_reihen(1, 13, tix::Indikatoren, drei.Sicht(), zwei.Sicht(), 1, eins.Sicht(), zwei.Sicht());
    // Bars 4 and 6 share the high 9: the equal high ends bar 4's forward count after one bar,
    // while bar 6 holds 3 back (the earlier equal high does not stop it) and 3 forward. Bar 4's
    // low 1 holds two bars forward until the equal low of bar 7.
    EXPECT_NEAR(zwei[1][4], 1.0021, 1e-6);
    // The whole part is the strength of the high; floor removes the fraction that stands for the
    // low.
    EXPECT_NEAR(std::floor(zwei[1][6]), 3, 1e-6);
    EXPECT_EQ(drei[1][6], 8.5f);
    // The last bar's forward count is 0.
    EXPECT_LT(zwei[1][9], 1);
}

// The strength rule bar by bar, as a reference for the routine's one-pass search.
template <class Zurueck, class Vor>
int32_t staerke_einzeln(const float* z, int32_t i, float v, int32_t N, int32_t von, int32_t bis, Zurueck zurueck, Vor vor)
{
    int32_t kb = 0;
    // Looks back N bars at most and never before von, so the first bar of the range has a strength
    // of 0.
    for (int32_t j = 1; j <= std::min(N, i - von); ++j) {
        if (zurueck(z[i - j], v)) break;
        // A bar without a value neither ends the run nor extends it by itself, but a later bar
        // with a value counts it in: value, 0, value gives 3.
        if (z[i - j] != 0) kb = j;
        if (kb >= N) break;
    }
    int32_t kf = 0;
    // The result is the smaller of both counts, so looking forward beyond kb could not change it,
    // and with kb = 0 it is 0 anyway.
    if (kb > 0)
        for (int32_t j = 1; j <= std::min(kb, bis - i); ++j) {
            if (vor(z[i + j], v)) {
                // A breaking bar sets the count to the distance before it, empty bars included;
                // when the range simply runs out, the last bar with a value decides.
                kf = j - 1;
                break;
            }
            if (z[i + j] != 0) kf = j;
        }
    return std::min(kb, kf);
}

TEST_F(ReihenTest, PivotSearchMatchesTheBarByBarRule)
{
    slot(13).IndTyp = 54;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bars on every
    // run, so a failure can be repeated.
    uint32_t zufall = 7;
    const auto naechste = [&] {
        zufall = zufall * 1103515245u + 12345u;
        return (zufall >> 16) % 100;
    };
    // The edge cases of the length: 0 becomes 1, 7.9 becomes 7 and 1000 is cut to bis = 100. A
    // minimum of -1 lets every strength pass, a minimum of 2 discards 0 and 1.
    const struct {
        int32_t von, bis;
        float laenge, minimum;
    } faelle[] = {{1, 100, 10, 0}, {1, 100, 100, 2}, {5, 60, 0, 0}, {3, 99, 7.9f, -1}, {1, 100, 1000, 1}};
    for (const auto& f : faelle) {
        for (int32_t i = 0; i <= 101; ++i) {
            // One number from 0 to 99 drives both rows: below 15 the high is missing, above 85 the
            // low, so no bar lacks both.
            const auto w = naechste();
            // Few distinct values, many ties, and bars without a value.
            eins[2][i] = w < 15 ? 0.0f : static_cast<float>(100 + w % 9);
            eins[3][i] = w > 85 ? 0.0f : static_cast<float>(90 + w % 7);
            zwei[1][i] = 0;
        }
        c().AnzeigeVon = f.von;
        c().AnzeigeBis = f.bis;
        slot(13).Param2 = f.minimum;
        slot(13).Param3 = f.laenge;
        tix::bidask_pivot_reihen(1, 13, tix::Indikatoren, drei.Sicht(), zwei.Sicht(), 1, eins.Sicht(), eins.Sicht());
        const int32_t N = std::min<int32_t>(f.bis, std::max<int32_t>(1, static_cast<int32_t>(std::floor(f.laenge))));
        const auto M = static_cast<int32_t>(std::nearbyint(f.minimum));
        // The bar von itself is left out of the comparison.
        for (int32_t i = f.von + 1; i <= f.bis; ++i) {
            float erwartet = 0;
            if (eins[2][i] != 0) {
                // Looking back only a higher high stops the run, looking forward an equal one does
                // too, so of two equal highs the later can be the stronger. The lows below follow
                // the same rule and skip zeros, which would otherwise pass for the lowest values.
                const int32_t st = staerke_einzeln(eins[2], i, eins[2][i], N, f.von, f.bis, [](float w, float v) { return w > v; },
                                                   [](float w, float v) { return w >= v; });
                erwartet = st < M ? 0.0f : static_cast<float>(st);
            }
            if (eins[3][i] != 0) {
                const int32_t st = staerke_einzeln(eins[3], i, eins[3][i], N, f.von, f.bis,
                                                   [](float w, float v) { return w != 0 && w < v; },
                                                   [](float w, float v) { return w != 0 && w <= v; });
                // High strength 3 and low strength 12 give 3.0121. The 0.0001 tells a low of
                // strength 0 from no low at all. The sum is formed in double and rounded once,
                // which matters because the comparison below is exact.
                if (st >= M) erwartet = static_cast<float>(erwartet + (st / 1000.0 + 0.0001));
            }
            ASSERT_EQ(zwei[1][i], erwartet) << "bar " << i << " von " << f.von << " N " << N;
        }
    }
}

}  // namespace
