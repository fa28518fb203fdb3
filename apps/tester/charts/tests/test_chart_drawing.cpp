/*
 * Chart drawing is checked against an 800 by 400 surface that records lines, boxes, points and
 * texts with their coordinates, so the tests compare geometry and labels rather than a finished
 * picture. The fixture resets the shared chart state before each test and hands its surface to the
 * drawing functions; its helpers then reduce the record to scale bands and label texts. The record
 * grows with each call while the scale outlives a clear, so tests that draw repeatedly clear the
 * record between passes.
 */
#include "apps/tester/backtest/tests/backtest_fixture.h"
#include "apps/tester/charts/chart_drawing.h"
#include "platform/surface/recording_surface.h"

#include <cmath>

namespace {

using platform::surface::Primitive;
using platform::surface::PrimitiveKind;
using platform::surface::RecordingSurface;
using platform::surface::Rgb;

constexpr int kBreite = 800, kHoehe = 400;

class Chartbild : public bttest::BacktestFixture {
protected:
    void SetUp() override
    {
        BacktestFixture::SetUp();
        // Chartstatus is shared across tests and holds, among other things, the flag that blocks a
        // redraw, so a value left by an earlier test would change this one.
        trev::Chartstatus() = trev::Chartzustand{};
        m.einst.TageslinienAnzeigen = 0;
        m.einst.PfeileAnzeigen = 0;
        m.einst.DatumEinblenden = 0;
        bild.flaeche = &flaeche;
    }
    // The pixel bands (top, bottom as fractions of the height) of every price scale drawn: the
    // black vertical line at the left edge each pane's scale starts with.
    std::vector<std::pair<double, double>> skalen() const
    {
        std::vector<std::pair<double, double>> b;
        for (const Primitive& p : flaeche.Of(PrimitiveKind::Line)) {
            // A line counts when it is black, vertical to half a pixel and at most one pixel from
            // the left edge. A pane in the upper half, drawn from y 0 to 200 or back, gives (0,
            // 0.5).
            if (p.stroke.color != Rgb(0, 0, 0) || std::fabs(p.pixel[0].x - p.pixel[1].x) > 0.5 || p.pixel[0].x > 1) continue;
            const double a = std::min(p.pixel[0].y, p.pixel[1].y) / kHoehe, z = std::max(p.pixel[0].y, p.pixel[1].y) / kHoehe;
            b.emplace_back(a, z);
        }
        return b;
    }
    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const Primitive& p : flaeche.Of(PrimitiveKind::Text)) t.push_back(p.text);
        return t;
    }
    // Ten bars around 100 and a backtest's formula I1 around 1.
    void mitErgebnis()
    {
        std::vector<bttest::Balken> bars;
        for (int i = 0; i < 10; ++i) bars.push_back(bttest::Bar(100 + i, i == 1 ? 1.0f : 0.0f, i == 6 ? 2.0f : 0.0f));
        lade(bars);
        trev::SystemSatz s = bttest::Signalsystem();
        s.Formeln[1] = "V+1";
        system(s);
        m.einst.Seitenwahl = 2;
        rechne();
        ASSERT_EQ(m.ErgebnisGueltig, -1);
    }
    RecordingSurface flaeche{kBreite, kHoehe};
    trev::Bild bild;
};

TEST(Skalenschritt, RowsAreInclusiveAndEverythingElseTakesATwentieth)
{
    struct Fall {
        float abstand, schritt;
    };
    // When no row matches, the step is (200 - 100) / 20 = 5. That happens at 20000, for the
    // negative distance and for 1.9999995, which falls between two rows.
    const Fall faelle[] = {{0, 0.001f},        {0.0019999f, 0.001f}, {0.002f, 0.0025f}, {0.7f, 0.5f},
                           {1, 1},             {4.999999f, 2.5f},    {19999.99f, 10000}, {20000, 5},
                           {-1, 5},            {1.9999995f, 5},      {150, 100}};
    for (const Fall& f : faelle) {
        float s = 0;
        trev::SkalenSchritt(f.abstand, s, 100, 200);
        EXPECT_FLOAT_EQ(s, f.schritt) << f.abstand;
    }
}

TEST_F(Chartbild, PaneLayoutByResultFlagAndResultLetters)
{
    mitErgebnis();
    struct Fall {
        const char* name;
        int16_t mit;
        const char* artenB;
        int16_t tradefenster;
        std::vector<std::pair<double, double>> baender;
    };
    // The height is divided into 4.1 units and the equity pane takes the fourth: 3 / 4.1 = 0.732
    // to 4 / 4.1 = 0.976, or about pixels 293 to 390 of 400.
    const double e1 = 3.0 / 4.1, e2 = 4.0 / 4.1;  // the equity pane keeps a tenth below
    // The price pane takes the full height when alone and the upper half otherwise. Letters in
    // ChartArtenB add a pane that fills the lower half, or only the third quarter when the result
    // flag is set. Flag 2 keeps that layout without an equity scale, and the single-trade window
    // adds no pane for the letters.
    const std::vector<Fall> faelle = {
        {"no result, no letters", 0, "", 0, {{0, 1}}},
        {"no result, letters", 0, "1", 0, {{0, 0.5}, {0.5, 1}}},
        {"result, no letters", 1, "", 0, {{0, 0.5}, {e1, e2}}},
        {"result and letters", 1, "1", 0, {{0, 0.5}, {0.5, 0.75}, {e1, e2}}},
        {"result flag 2 draws no equity", 2, "1", 0, {{0, 0.5}, {0.5, 0.75}}},
        {"single-trade window", 0, "1", 1, {{0, 1}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        flaeche.ClearRecord();
        m.einst.ChartArtenA = "C";
        m.einst.ChartArtenB = f.artenB;
        trev::ZeichneAlles(m, bild, 1, 10, f.mit, f.tradefenster);
        const auto b = skalen();
        ASSERT_EQ(b.size(), f.baender.size());
        for (size_t i = 0; i < b.size(); ++i) {
            EXPECT_NEAR(b[i].first, f.baender[i].first, 0.01) << i;
            EXPECT_NEAR(b[i].second, f.baender[i].second, 0.01) << i;
        }
    }
    // The scale left behind maps bar k to x = k.
    EXPECT_NEAR(flaeche.ToPixelX(11), kBreite, 0.5);
}

TEST_F(Chartbild, KeepModeFitsASeriesOrDrawsItInItsOwnRange)
{
    trev::Kursmatrix reihe;
    reihe.dimensioniere(10, 1);
    auto fuelle = [&](float a) {
        // The series climbs by a tenth over its ten bars: 95 ends at 104.5 and fits the scale of
        // 90 to 110, 1000 ends at 1100, and 80 ends at 88, below the scale.
        for (int32_t b = 1; b <= 10; ++b) reihe.at(b, 1) = a + static_cast<float>(b - 1) * (a / 90);
    };
    struct Fall {
        float start;
        bool passt;
    };
    for (const Fall f : {Fall{95, true}, Fall{1000, false}, Fall{80, false}}) {
        fuelle(f.start);
        flaeche.Scale(0, 110, 11, 90);
        trev::Chartstatus().SkalaGezeichnet.fill(0);
        // mn and mx are request and answer at once. The pair passed in picks the mode, here (-2,
        // -2), and on return they hold the range used: the bounds of the present scale if the
        // series fits, otherwise a range wider than the series.
        float mn = -2, mx = -2;
        trev::ZeichneKurve(m, bild, 0, reihe, 1, 1, 10, mn, mx, 0, Rgb(255, 0, 0));
        if (f.passt) {
            EXPECT_FLOAT_EQ(mn, 90);
            EXPECT_FLOAT_EQ(mx, 110);
        } else {
            EXPECT_LT(mn, f.start);
            EXPECT_GT(mx, reihe.at(10, 1));
        }
        // The earlier scale is in force again.
        EXPECT_DOUBLE_EQ(flaeche.ScaleTop(), 110);
        EXPECT_DOUBLE_EQ(flaeche.ScaleTop() + flaeche.ScaleHeight(), 90);
        EXPECT_EQ(skalen().size(), f.passt ? 0u : 1u) << f.start;
        flaeche.ClearRecord();
    }
    // (-1, -1): the scale stays and no price scale is drawn.
    float mn = -1, mx = -1;
    // reihe still holds the last pass, 80 to 88, so the scale stays even for values outside it.
    trev::ZeichneKurve(m, bild, 0, reihe, 1, 1, 10, mn, mx, 0, Rgb(255, 0, 0));
    EXPECT_TRUE(skalen().empty());
    EXPECT_DOUBLE_EQ(flaeche.ScaleTop(), 110);
    // All zeros under (0, 0): the range -1 .. 1 and one point at the last bar.
    trev::Kursmatrix null;
    null.dimensioniere(10, 1);
    flaeche.ClearRecord();
    mn = mx = 0;
    trev::ZeichneKurve(m, bild, 0, null, 1, 1, 10, mn, mx, 0, Rgb(255, 0, 0));
    EXPECT_FLOAT_EQ(mn, -1);
    EXPECT_FLOAT_EQ(mx, 1);
    const auto punkte = flaeche.Of(PrimitiveKind::Point);
    ASSERT_EQ(punkte.size(), 1u);
    EXPECT_DOUBLE_EQ(punkte[0].user[0].x, 10);
    EXPECT_DOUBLE_EQ(punkte[0].user[0].y, 0);
}

TEST_F(Chartbild, ThePriceScaleLabelsMultiplesOfItsStep)
{
    flaeche.Scale(-1, 110, 11, -20);
    float schritt = 0;
    trev::SkalenSchritt(static_cast<float>(std::fabs(2 * flaeche.TextHeight("1"))), schritt, -13.5f, 104);
    ASSERT_EQ(schritt, 5.0f);
    trev::ZeichneSkala(m, bild, -13.5f, 104);
    const auto t = texte();
    // The lowest label is the smallest multiple not below the minimum; negative ones get blanks
    // before them; the labels go up to the maximum.
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0], "  ");
    EXPECT_EQ(t[1], trev::KursText(-10));
    EXPECT_EQ(t[2], "  ");
    EXPECT_EQ(t[3], trev::KursText(-5));
    EXPECT_EQ(t[4], trev::KursText(0));
    EXPECT_EQ(t.back(), trev::KursText(100));
    // Two negative labels with a blank text each make 4, and the multiples of 5 from 0 to 100 make
    // 21.
    EXPECT_EQ(t.size(), 4u + 21u);
    // Each label is centred on its tick.
    const auto zeilen = flaeche.Of(PrimitiveKind::Text);
    // Text 4 is the label 0; its recorded point is the top edge, half a text height above the
    // tick.
    EXPECT_NEAR(zeilen[4].user[0].y, flaeche.TextHeight("X") / 2, 1e-6);
}

// Every label stands wholly inside its pane: one at the pane's edge would be cut at the picture's
// edge or lie over the label of the pane beside it. The tick at 0 is labelled 0, not "-0.0000"
// (a sum of steps of 0.1 misses 0 by a hair).
TEST_F(Chartbild, ThePriceScaleKeepsItsLabelsInsideThePaneAndZeroWithoutASign)
{
    flaeche.Scale(-1, 1.5, 11, -1.5);
    float schritt = 0;
    trev::SkalenSchritt(static_cast<float>(std::fabs(2 * flaeche.TextHeight("1"))), schritt, -0.7f, 1.2f);
    ASSERT_FLOAT_EQ(schritt, 0.1f);
    for (const auto& [mn, mx] : {std::pair{-0.7f, 1.2f}, std::pair{-1.3f, 0.5f}}) {
        SCOPED_TRACE(mn);
        flaeche.ClearRecord();
        trev::ZeichneSkala(m, bild, mn, mx);
        const double h = flaeche.TextHeight("X");
        int zahlen = 0;
        bool null = false;
        for (const Primitive& p : flaeche.Of(PrimitiveKind::Text)) {
            if (p.text.find_first_not_of(' ') == std::string::npos) continue;
            ++zahlen;
            EXPECT_NE(p.text, trev::KursText(-1e-8f)) << "a signed zero";
            null = null || p.text == trev::KursText(0);
            EXPECT_LE(p.user[0].y, mx + 1e-6) << p.text << " reaches above the pane";
            EXPECT_GE(p.user[0].y - h, mn - 1e-6) << p.text << " reaches below the pane";
        }
        // The two ranges hold 20 and 19 multiples of 0.1. Labels at an edge may be dropped, but
        // this limit catches a scale that meets the other checks by drawing almost nothing.
        EXPECT_GE(zahlen, 10);
        EXPECT_TRUE(null);
    }
}

TEST_F(Chartbild, TradeMarksAndTheirLabels)
{
    lade({bttest::Bar(100), bttest::Bar(101), bttest::Bar(102), bttest::Bar(103), bttest::Bar(104)});
    flaeche.Scale(0, 110, 6, 90);
    auto& tl = m.bt.TradeListe;
    // Trades count from 1, so slot 0 stays unused. The first value of a trade is its kind, 1 and 3
    // for the entries labelled L and S, 2 and 4 for exits; then come bar, price, result and reason
    // bits.
    tl.assign(10, trev::TradeSatz{});
    tl[1] = {1, 1, 100, 0, 0};
    tl[2] = {2, 2, 101, 0, trev::kGrundVK};   // result 0 is "-"
    tl[3] = {3, 3, 102, 0, 0};
    tl[4] = {4, 4, 103, -1, trev::kGrundVK};
    tl[5] = {2, 5, 104, 2, trev::kGrundMM | trev::kGrundTR};
    m.TradeAnzahl = 5;
    struct Fall {
        int16_t alsText;
        std::vector<std::string> labels;
    };
    // As text, an exit shows X and its reasons, joined by a slash when two bits are set. The exit
    // with result 0 keeps its "-" in both modes although it has a reason.
    const Fall faelle[] = {{0, {"L", "-", "S", "-", "+"}}, {1, {"L", "-", "S", "XVK", "XMM/TR"}}};
    for (const Fall& f : faelle) {
        flaeche.ClearRecord();
        m.einst.StopsAlsText = f.alsText;
        trev::ZeichnePfeile(m, bild, 1, 5);
        EXPECT_EQ(texte(), f.labels);
    }
    // The SHORT entry: a red stroke above the price.
    const auto linien = flaeche.Of(PrimitiveKind::Line);
    ASSERT_EQ(linien.size(), 5u);
    EXPECT_EQ(linien[2].stroke.color, Rgb(255, 0, 0));
    EXPECT_GT(linien[2].user[0].y, 102);
    EXPECT_LT(linien[0].user[0].y, 100);
}

TEST_F(Chartbild, ManyTradesAreThinnedToAbout500)
{
    lade({bttest::Bar(100), bttest::Bar(101)});
    flaeche.Scale(0, 110, 3, 90);
    // The counts fit a whole-number step of anzahl / 500: 501 and 999 give 1 and keep each trade,
    // 1000 gives 2 and leaves 500.
    for (const int anzahl : {501, 999, 1000}) {
        m.bt.TradeListe.assign(static_cast<size_t>(anzahl) + 1, trev::TradeSatz{1, 1, 100, 0, 0});
        m.TradeAnzahl = anzahl;
        flaeche.ClearRecord();
        trev::ZeichnePfeile(m, bild, 1, 2);
        EXPECT_EQ(texte().size(), static_cast<size_t>(anzahl == 1000 ? 500 : anzahl));
    }
}

TEST_F(Chartbild, DateStripStartsAtItsStepAndEndsAtTheLastBar)
{
    std::vector<bttest::Balken> bars;
    for (int i = 0; i < 40; ++i) {
        bttest::Balken b = bttest::Bar(100);
        b.tag = 1 + i / 4;
        bars.push_back(b);
    }
    lade(bars);
    flaeche.Scale(-2, 110, 41, 90);
    trev::ZeichneDatumsleiste(m, bild, 1, 40);
    const auto boxen = flaeche.Of(PrimitiveKind::Box);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].fill.color, Rgb(255, 255, 0));
    const double w = 1.2 * flaeche.TextWidth("99.99");
    // n is the number of bars per label. If a label with its margin were 4 bars wide, floor(43 /
    // 4) = 10 would fit and n would be 40 / 10 = 4: ten labels at bars 4, 8 and so on to 40, on a
    // box from 0 to 40.
    const auto n = static_cast<int32_t>(std::nearbyint(40 / std::floor(43 / w)));
    EXPECT_DOUBLE_EQ(boxen[0].user[0].x, n - w);
    EXPECT_DOUBLE_EQ(boxen[0].user[1].x, 40);
    const auto t = texte();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0], trev::ZeitText(m.kurse.BarZeiten[static_cast<size_t>(n)]).substr(0, 2) + ".03");
    EXPECT_EQ(t.size(), static_cast<size_t>(40 / n));
}

TEST_F(Chartbild, ARedrawWhileArrangingOrRedrawingDrawsNothing)
{
    mitErgebnis();
    m.Anordnung = 1;
    trev::ZeichneAlles(m, bild, 1, 10, 1, 0);
    EXPECT_TRUE(flaeche.Primitives().empty());
    m.Anordnung = 0;
    trev::Chartstatus().ZeichnenLaeuft = -1;
    trev::ZeichneAlles(m, bild, 1, 10, 1, 0);
    EXPECT_TRUE(flaeche.Primitives().empty());
    trev::Chartstatus().ZeichnenLaeuft = 0;
    // The flag has to be back at 0 after a full draw, or later redraws would return without
    // drawing.
    trev::ZeichneAlles(m, bild, 1, 10, 1, 0);
    EXPECT_FALSE(flaeche.Primitives().empty());
    EXPECT_EQ(trev::Chartstatus().ZeichnenLaeuft, 0);
}

}  // namespace

namespace {

// Ranges beyond one 16-bit library call are searched block by block and combined.
TEST_F(Chartbild, MinimumAndMaximumOfLongRangesCoverEveryBlock)
{
    // The search runs from index 1 to 100000, both ends included. In blocks of 32767 values the
    // fourth starts at 98302, so index 99990 lies in that last, shorter block.
    std::vector<float> reihe(100001, 50.0f);
    reihe[3] = 90.0f;       // first block
    reihe[99990] = 10.0f;   // fourth block
    // The 0 lies in the second block, yet the minimum stays 10 over the whole range and 50 in the
    // search of that block alone, because zeros are passed over.
    reihe[40000] = 0.0f;    // a gap of no price
    float lo = 0, hi = 0;
    trev::MimaLang(reihe.data(), 1, 100000, lo, hi);
    EXPECT_FLOAT_EQ(hi, 90.0f);
    EXPECT_FLOAT_EQ(lo, 10.0f);
    trev::MimaLang(reihe.data(), 32768, 65534, lo, hi);  // exactly the second block
    EXPECT_FLOAT_EQ(hi, 50.0f);
    EXPECT_FLOAT_EQ(lo, 50.0f);
}

}  // namespace
