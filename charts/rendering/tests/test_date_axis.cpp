// The frame and date axis of a chart window on the recording surface, with the fixture's bar
// rings (09:00 sessions of 8 hours from Monday 2024-02-26) as the bar grid.
#include "charts/palettes/palette_table.h"
#include "data/zones/zone_table.h"
#include "charts/rendering/date_axis.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/print_layout.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/windows/chart_windows.h"
#include "core/date_texts.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/time_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace platform::surface;
using vxtest::VollchartTest;

class DatumsachseTest : public VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        for (int e = 0; e < tix::kPalettenEintraege; ++e) tix::Paletten[1][static_cast<std::size_t>(e)] = 0x010000 * e + 7;
        tix::KeineSkalenSchattierung = 1;
        tix::SkalaTausch = tix::VerteilenLuecken = tix::SenkrechteLinien = 0;
    }
    void TearDown() override
    {
        tix::KeineSkalenSchattierung = tix::SkalaTausch = tix::VerteilenLuecken = tix::SenkrechteLinien = 0;
        tix::DruckLaeuft = 0;
        tix::ChartRandExtern = 0;
        VollchartTest::TearDown();
    }
    Color farbe(int e) const { return static_cast<Color>(tix::Paletten[1][static_cast<std::size_t>(e)]); }
    void Achse(float u = 2, float von = -1, float bis = -1, bool keineZeit = false)
    {
        const float v = von < 0 ? static_cast<float>(c().AnzeigeVon) : von;
        const float b = bis < 0 ? static_cast<float>(c().AnzeigeBis) : bis;
        tix::Datumsachse(1, ziel, u, v, b, keineZeit, felder());
    }
    const tix::SerienFeld& felder()
    {
        if (!felder_) felder_ = std::make_unique<tix::ChartFelder>(reihen());
        return felder_->zusatz;
    }
    std::vector<std::string> texte(const RecordingSurface& s) const
    {
        std::vector<std::string> t;
        for (const auto& p : s.Of(PrimitiveKind::Text)) t.push_back(p.text);
        return t;
    }
    std::vector<Primitive> linien(const RecordingSurface& s, Color c) const
    {
        std::vector<Primitive> r;
        for (const auto& p : s.Of(PrimitiveKind::Line))
            if (p.stroke.color == c) r.push_back(p);
        return r;
    }
    // A security of one bar a day over many days, shown in window 1.
    void Tageskurse(int32_t sichtbar)
    {
        vxtest::Geometrie g;
        g.minuten[1] = 480;
        g.tage[1] = 2000;
        const int16_t tag = NeuesWertpapier("TAG", g);
        c().WP = tag;
        c().AnzeigeVon = 1;
        c().AnzeigeBis = sichtbar;
    }
    std::unique_ptr<tix::ChartFelder> felder_;
};

TEST(DatumsachseSchema, ThresholdsOfTwipsPerDay)
{
    using tix::Datumsschema;
    const struct {
        double d;
        Datumsschema s;
    } faelle[] = {{0, Datumsschema::WochenMonate},  {70, Datumsschema::WochenMonate}, {70.5, Datumsschema::Tage},
                  {250, Datumsschema::Tage},        {250.5, Datumsschema::Stunden},  {500, Datumsschema::Stunden},
                  {500.5, Datumsschema::Stunden},   {-3, Datumsschema::Stunden}};
    for (const auto& f : faelle) EXPECT_EQ(tix::datumsschema(f.d), f.s) << f.d;
}

TEST(DatumsachseSchema, FirstRecordOfAPosition)
{
    EXPECT_EQ(tix::achsen_satz(10, 3, -2, 100, false), 14);
    EXPECT_EQ(tix::achsen_satz(10, 3, 0, 100, false), 12);
    EXPECT_EQ(tix::achsen_satz(10, 1, 0, 100, false), 10);
    EXPECT_EQ(tix::achsen_satz(10, 1, -3, 100, false), 10);
    EXPECT_EQ(tix::achsen_satz(99, 4, 0, 100, false), 2);  // the ring wraps
    EXPECT_EQ(tix::achsen_satz(10, 3, 0, 100, true), 12);
}

TEST(DatumsachseKopf, HeaderLineOfAStockFolderSecurity)
{
    tix::KopfzeilenSatz k;
    k.Name = "Muster AG   ";
    k.WPK = "123456  ";
    k.Zusatz = "XY  ";
    k.Art = 1;
    k.Volumen = 1200;
    k.LKurs = 12.5f;
    k.Angabe1 = "ab    ";
    k.Angabe2 = "cdefgh";
    EXPECT_EQ(tix::kopfzeile_text(5, k), " 5:Muster AG WPK=123456 [XY] Vol: 1200 LKurs: 12.5 D:ab     HVT:cdefgh");
    k.Art = 2;
    EXPECT_EQ(tix::kopfzeile_text(5, k), " 5:Muster AG WPK=123456 [XY] Vol: 1200 LKurs: 12.5 LZ:ab     S:cdefgh");
    k.Art = 3;
    EXPECT_EQ(tix::kopfzeile_text(5, k), " 5:Muster AG WPK=123456 [XY] Vol: 1200 LKurs: 12.5");
}

TEST_F(DatumsachseTest, SessionLengthFromZonesOrTheMasterRecord)
{
    tix::WPSatz& w = tix::WPTabelle[static_cast<std::size_t>(wp)];
    EXPECT_EQ(tix::dauer_am_datum(1, wp, kMontag), 480);
    tix::ZonenTabelle& z = w.Zeitzonen;
    z.ZFirst[1] = 1;
    z.ZLast[1] = 2;
    z.Zone[0].ZHMinutenDauer = 300;
    z.Zone[1].ZHMinutenDauer = 400;
    z.Zone[1].ZKDate[1] = kMontag + 10.5;
    z.Zone[2].ZHMinutenDauer = 500;
    z.Zone[2].ZKDate[1] = kMontag + 20;
    EXPECT_EQ(tix::dauer_am_datum(1, wp, kMontag), 300);        // before every zone: the base zone
    EXPECT_EQ(tix::dauer_am_datum(1, wp, kMontag + 10), 400);   // the zone's date counts as a whole day
    EXPECT_EQ(tix::dauer_am_datum(1, wp, kMontag + 19.9), 400);
    EXPECT_EQ(tix::dauer_am_datum(1, wp, kMontag + 30), 500);
    EXPECT_EQ(tix::dauer_am_datum(7, wp, kMontag), 0);          // a failing look-up gives 0
}

bool hatBox(const RecordingSurface& s, Color fuellung, double x1, double x2)
{
    for (const auto& b : s.Of(PrimitiveKind::Box)) {
        const double a = std::min(b.user[0].x, b.user[1].x), e = std::max(b.user[0].x, b.user[1].x);
        if (b.fill.color == fuellung && b.fill.style == FillStyle::Solid && std::fabs(a - x1) < 1e-6 && std::fabs(e - x2) < 1e-6)
            return true;
    }
    return false;
}

bool enthaelt(const std::vector<std::string>& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }

TEST_F(DatumsachseTest, PlainFrameCoversTheWidthAndShowsTheNotes)
{
    c().LogSkala = 1;
    tix::VerteilenLuecken = -1;
    Achse(2);
    EXPECT_TRUE(bild->Of(PrimitiveKind::Gradient).empty());
    EXPECT_TRUE(hatBox(*bild, farbe(20), -1, 101));  // the axis band from xL to xR
    EXPECT_TRUE(hatBox(*bild, farbe(20), -1, 1));    // the left strip
    EXPECT_TRUE(enthaelt(texte(*bild), " Log <->"));
    // The base line of the axis in black at y = 100.
    bool basis = false;
    for (const auto& l : linien(*bild, 0))
        if (l.user[0].y == 100 && l.user[1].y == 100 && l.user[0].x == 1 && l.user[1].x == 101) basis = true;
    EXPECT_TRUE(basis);
}

TEST_F(DatumsachseTest, NoNoteWithoutLogOrGapSpreading)
{
    Achse(2);
    for (const auto& t : texte(*bild)) EXPECT_EQ(t.find("Log"), std::string::npos);
    for (const auto& p : bild->Of(PrimitiveKind::Point)) EXPECT_FALSE(p.user[0].x == 100 && p.user[0].y == 80);
}

TEST_F(DatumsachseTest, GradientFrameWithRightScaleAndSwap)
{
    tix::KeineSkalenSchattierung = 0;
    c().Schalter[1] = 1;
    Achse(2);
    // Left strip, right strip and axis band: three gradients, the band stopping before the
    // right-hand strip (x = 101 + (1 - 1) * 2).
    const auto g = bild->Of(PrimitiveKind::Gradient);
    ASSERT_GE(g.size(), 3u);
    const auto rot = [](const GradientVertex& v) { return v.red >> 8; };
    // The right strip runs from entry 20 on its left to entry 82 at xR.
    EXPECT_EQ(rot(g[1].vertices[0]), static_cast<int>(farbe(20) & 0xFF));
    EXPECT_EQ(rot(g[1].vertices[1]), static_cast<int>(farbe(82) & 0xFF));
    bild->ClearRecord();
    tix::SkalaTausch = -1;
    Achse(2);
    const auto h = bild->Of(PrimitiveKind::Gradient);
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(rot(h[1].vertices[0]), static_cast<int>(farbe(82) & 0xFF));
}

TEST_F(DatumsachseTest, PrinterGetsOnlyOutlinesAndItsOwnAxisLine)
{
    drucker = std::make_unique<RecordingSurface>(3000, 2000, 300);
    ziel.drucker = drucker.get();
    tix::DruckLaeuft = 1;
    c().Schalter[1] = 1;
    tix::ChartRandExtern = 0;
    int skaliert = 0;
    tix::paint_hooks::Printerscale = [&](float, float, float, float, int16_t rahmen) {
        ++skaliert;
        EXPECT_EQ(rahmen, 1);
    };
    Achse(2);
    EXPECT_EQ(skaliert, 1);
    const auto boxen = drucker->Of(PrimitiveKind::Box);
    ASSERT_EQ(boxen.size(), 1u);  // the right-hand strip only, one unit further right
    EXPECT_EQ(boxen[0].fill.style, FillStyle::Transparent);
    // Between R and R + 1 margin units right of XBIS + 1 (R = 1, u = 2).
    EXPECT_NEAR(std::min(boxen[0].user[0].x, boxen[0].user[1].x), 101 + 1 * 2, 1e-3);
    EXPECT_NEAR(std::max(boxen[0].user[0].x, boxen[0].user[1].x), 101 + 2 * 2, 1e-3);
    EXPECT_TRUE(drucker->Of(PrimitiveKind::Gradient).empty());
    EXPECT_EQ(drucker->GetFont().name, "Arial");
}

TEST_F(DatumsachseTest, FramesOnlyWhenEverySlotIsPointAndFigure)
{
    Achse(2, -1, -1, true);
    EXPECT_TRUE(texte(*bild).empty());
    EXPECT_FALSE(bild->Of(PrimitiveKind::Box).empty());
}

TEST_F(DatumsachseTest, TickChartLabelsEveryThreeHalfLabelWidths)
{
    c().Verdichtung = 5;
    c().AnzeigeVon = 1;
    c().AnzeigeBis = 40;
    for (int32_t i = 1; i <= 40; ++i) Tickzeit(i, kMontag + 9.0 / 24 + i / 1440.0 + (i > 30 ? 1 : 0));
    Achse(2, 1, 40);
    const double hL = bild->TextWidth("12:00") / 2;
    std::vector<double> ticks;
    for (const auto& l : linien(*bild, 0))
        if (l.user[0].y == 100 && l.user[1].y == 80) ticks.push_back(l.user[0].x);
    ASSERT_FALSE(ticks.empty());
    for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], 1 + k * 3 * hL, 1e-6);
    EXPECT_LE(ticks.back(), 40);
    const auto t = texte(*bild);
    EXPECT_TRUE(enthaelt(t, "26.02"));    // the first date
    EXPECT_TRUE(enthaelt(t, "09:01"));    // bar 1's time under the first tick
    EXPECT_TRUE(enthaelt(t, "27.02 "));   // the day change at bar 31, found single-stepping
    EXPECT_EQ(linien(*bild, farbe(24)).size(), 1u);
}

// A tick chart whose first positions (or all of them) hold no tick yet shows no day 0 ("30.12").
TEST_F(DatumsachseTest, ATickChartWithoutTicksShowsNoDayZero)
{
    c().Verdichtung = 1;
    c().AnzeigeVon = 1;
    c().AnzeigeBis = 40;
    for (int32_t i = 1; i <= 40; ++i) Tickzeit(i, 0);
    Achse(2, 1, 40);
    EXPECT_TRUE(texte(*bild).empty());
    for (const auto& t : texte(*bild)) EXPECT_EQ(t.find("30.12"), std::string::npos) << t;
    // The newest ticks only at the right: the day is theirs.
    bild->ClearRecord();
    for (int32_t i = 31; i <= 40; ++i) Tickzeit(i, kMontag + 9.0 / 24 + i / 1440.0);
    Achse(2, 1, 40);
    const auto t = texte(*bild);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0], "26.02");
    for (const auto& s : t) EXPECT_EQ(s.find("30.12"), std::string::npos) << s;
}

TEST_F(DatumsachseTest, HourWalkLabelsHoursAndSessions)
{
    Achse(2);
    const auto t = texte(*bild);
    EXPECT_TRUE(enthaelt(t, "26.2"));   // the first visible day
    EXPECT_TRUE(enthaelt(t, " 10:00"));
    EXPECT_TRUE(enthaelt(t, "27"));     // the next session's day ...
    EXPECT_TRUE(enthaelt(t, ".2"));     // ... and its month
    EXPECT_TRUE(enthaelt(t, "4"));      // Friday's break jumps to Monday the 4th
    EXPECT_FALSE(enthaelt(t, "2"));     // no Saturday
    EXPECT_FALSE(enthaelt(t, "3"));     // no Sunday
    const auto sitzungen = linien(*bild, farbe(24));
    EXPECT_GE(sitzungen.size(), 10u);
    // The session-end lines are the window's axis marks now.
    const int16_t marken = tix::AchsenMarkenZahl[1];
    EXPECT_EQ(static_cast<std::size_t>(marken), std::min<std::size_t>(15, sitzungen.size()));
    for (int k = 1; k <= marken; ++k) {
        EXPECT_EQ(tix::AchsenMarken[1][static_cast<std::size_t>(k)].Art, 1);
        EXPECT_EQ(tix::AchsenMarken[1][static_cast<std::size_t>(k)].Farbe, tix::Paletten[1][24]);
    }
}

// However far the chart is scrolled, no hour label runs past the picture's right edge: an hour
// too near it keeps its mark without its text.
TEST_F(DatumsachseTest, NoHourLabelRunsPastTheRightEdge)
{
    const int32_t bisAnfang = c().AnzeigeBis;
    int stunden = 0;
    for (int32_t schritt = 0; schritt < 24; ++schritt) {
        SCOPED_TRACE(schritt);
        bild->ClearRecord();
        Achse(2, static_cast<float>(c().AnzeigeVon), static_cast<float>(bisAnfang - schritt));
        const double rechts = bild->ScaleLeft() + bild->ScaleWidth();
        for (const auto& p : bild->Of(PrimitiveKind::Text)) {
            if (p.text.find(":00") == std::string::npos) continue;
            EXPECT_LE(p.user.at(0).x + bild->TextWidth(p.text), rechts + 1e-6) << p.text;
            ++stunden;
        }
    }
    EXPECT_GT(stunden, 0) << "no hour label drawn";
}

TEST_F(DatumsachseTest, TwoHourlyWalkPrintsEachSessionDateTwice)
{
    c().AnzeigeBis = 160;  // the whole ring, about 26 calendar days: D between 250 and 500
    Achse(2);
    const auto t = texte(*bild);
    EXPECT_FALSE(enthaelt(t, " 10:00"));  // no hour labels
    EXPECT_EQ(std::count(t.begin(), t.end(), "27"), 2);
    std::vector<double> hoehen;
    for (const auto& p : bild->Of(PrimitiveKind::Text))
        if (p.text == "27") hoehen.push_back(p.user[0].y);
    ASSERT_EQ(hoehen.size(), 2u);
    EXPECT_NEAR(hoehen[1], 80, 1e-3);
}

TEST_F(DatumsachseTest, HourWalkGridLinesAndPaperDots)
{
    tix::SenkrechteLinien = -1;
    drucker = std::make_unique<RecordingSurface>(3000, 2000, 300);
    ziel.drucker = drucker.get();
    tix::DruckLaeuft = 1;
    tix::paint_hooks::Printerscale = [&](float x1, float y1, float x2, float y2, int16_t r) {
        tix::Printerscale(*drucker, x1, y1, x2, y2, r);
    };
    Achse(2);
    EXPECT_FALSE(linien(*bild, farbe(19)).empty());
    bool gepunktet = false;
    for (const auto& l : linien(*drucker, farbe(19))) gepunktet |= l.stroke.style == DrawStyle::Dot;
    EXPECT_TRUE(gepunktet);
    // Far more than 50 hourly lines: the last eleven were never stored, so only the session
    // ends become axis marks.
    const auto raster = linien(*bild, farbe(19));
    ASSERT_GT(raster.size(), 61u);
    EXPECT_EQ(tix::AchsenMarkenZahl[1], std::min<int>(15, static_cast<int>(linien(*bild, farbe(24)).size())));
}

TEST_F(DatumsachseTest, MarkCountStaysAtTheLastEntry)
{
    tix::AchsenMarkenZahl[1] = 100;
    Achse(2);
    EXPECT_EQ(tix::AchsenMarkenZahl[1], 100);
    EXPECT_EQ(tix::AchsenMarken[1][100].Art, 1);
}

TEST_F(DatumsachseTest, DaysWithWeekdayLettersAndMondayDates)
{
    Tageskurse(60);  // about 84 calendar days: D near 135
    Achse(1);
    const auto t = texte(*bild);
    EXPECT_TRUE(enthaelt(t, "M"));
    EXPECT_TRUE(enthaelt(t, "F"));
    EXPECT_TRUE(enthaelt(t, "04.03"));  // a Monday
    EXPECT_FALSE(enthaelt(t, "26.02")); // the first visible day itself is not labelled
    const auto blau = linien(*bild, 0xFF0000);
    EXPECT_GE(blau.size(), 50u);
    for (const auto& l : blau) EXPECT_EQ(l.user[0].y, 100);
}

TEST_F(DatumsachseTest, DaysWithoutLettersBelowOneHundredTwips)
{
    Tageskurse(90);
    Achse(1);
    const auto t = texte(*bild);
    EXPECT_FALSE(enthaelt(t, "M"));
    EXPECT_TRUE(enthaelt(t, "04.03"));
}

TEST_F(DatumsachseTest, WeeksMoveTheMonthMarkToItsFirstWeekday)
{
    Tageskurse(400);  // about 560 calendar days: D near 20
    Achse(1);
    const auto t = texte(*bild);
    EXPECT_TRUE(enthaelt(t, "01.05"));  // May 2024 begins on a Wednesday
    EXPECT_TRUE(enthaelt(t, "01/25"));  // January 2025 as month/year
    EXPECT_FALSE(enthaelt(t, "01.03")); // the first month seen gets no mark
}

TEST_F(DatumsachseTest, MonthsWithYearAndMonthNumbers)
{
    Tageskurse(950);  // about 1330 calendar days: D near 8.5
    Achse(1);
    const auto t = texte(*bild);
    EXPECT_TRUE(enthaelt(t, " 2025"));
    EXPECT_TRUE(enthaelt(t, "7"));
    EXPECT_TRUE(enthaelt(t, "8"));
}

TEST_F(DatumsachseTest, NarrowMonthsNumberOnlyTheOddOnes)
{
    Tageskurse(1700);  // about 2380 calendar days: D below 5
    Achse(1);
    const auto t = texte(*bild);
    EXPECT_TRUE(enthaelt(t, "3"));
    EXPECT_TRUE(enthaelt(t, "11"));
    for (const char* gerade : {"2", "4", "6", "8", "10", "12"}) EXPECT_FALSE(enthaelt(t, gerade)) << gerade;
    // No blue ticks at or below 10 twips a day.
    for (const auto& l : linien(*bild, 0xFF0000)) EXPECT_NE(l.user[1].y, 80);
}

TEST_F(DatumsachseTest, ErrorsAreLoggedAndTheAxisGoesOn)
{
    drucker = std::make_unique<RecordingSurface>(3000, 2000, 300);
    ziel.drucker = drucker.get();
    tix::DruckLaeuft = 1;
    tix::paint_hooks::Printerscale = [](float, float, float, float, int16_t) { throw std::runtime_error("kaputt"); };
    Achse(2);
    const auto log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) { return z.find("F:Datumsachse kaputt") != std::string::npos; }));
    EXPECT_TRUE(enthaelt(texte(*bild), " 10:00"));
}

}  // namespace

namespace {

// On a Saturday the chart's right end stands on Monday's first bars (the bar in progress of a
// weekend falls there): Friday's bars before it keep their hour labels, as Thursday's do with the
// clock on a Friday.
TEST_F(DatumsachseTest, HourLabelsOfTheDayBeforeAWeekend)
{
    vxtest::Geometrie g;
    g.minuten[1] = 5;
    g.tage[1] = 5;  // the ring ends with Friday's last bar: Monday's lie beyond it
    c().WP = NeuesWertpapier("FUENF", g);
    c().Intervall = 1;
    c().IntervallMinuten = 5;
    constexpr int32_t proTag = 96;  // 09:00 to 17:00 in five minutes
    for (const int tag : {3, 4}) {  // Thursday 29.2, Friday 1.3
        SCOPED_TRACE(tag);
        bild->Cls();
        // The day's bars from 13:20 on, then 15 positions of the next trading day.
        c().ErsterSlot = tag * proTag + 52;
        c().AnzeigeVon = 1;
        c().AnzeigeBis = 60;
        Achse(2);
        const auto t = texte(*bild);
        for (const char* stunde : {" 14:00", " 15:00", " 16:00"}) EXPECT_TRUE(enthaelt(t, stunde)) << stunde;
        EXPECT_TRUE(enthaelt(t, tag == 3 ? "1" : "4")) << "the next session's date";
    }
}

}  // namespace
