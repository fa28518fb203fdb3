// The value axis (steps, label texts, axis marks, the last-price marker), the bar painter's
// bases, gaps and shading, and the point painter on screen and paper.
#include "charts/panels/tests/panel_fixture.h"

#include "charts/rendering/chart_paint.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/scale_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/quotes/pane_split.h"
#include "data/quotes/quote_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

namespace sf = platform::surface;
using vxtest::PanelTest;

class AxisTest : public PanelTest {
protected:
    // The axis of slot 13 on the pane ymin..ymax with the minimum step `schritt`.
    std::vector<std::string> Achse(float ymin, float ymax, float schritt, int16_t position = 1)
    {
        Skala(0, 101, ymax, ymin);
        bild->ClearRecord();
        const double zh = std::fabs(1.4 * tix::TextHoehe(*bild, "1"));
        const float dichte = static_cast<float>(zh / schritt);
        tix::yskala(1, 0, 8, ziel, dichte, ymin, ymax, 13, 0x123456, position, 0, 1);
        return Texte(*bild);
    }
    // A chart of the given picture height with its prices above (slot 1) and volumes below
    // (slot 4), each on its range.
    void PreisUndVolumen(int hoehe, float preisVon, float preisBis, float unterVon, float unterBis)
    {
        bild = std::make_unique<sf::RecordingSurface>(320, hoehe);
        ziel.bild = bild.get();
        tix::Indikatoren[1][1].Darstellung = 2;
        tix::Indikatoren[1][1].Position = 0;
        tix::Indikatoren[1][4].Darstellung = 3;
        tix::Indikatoren[1][4].Position = 1;
        c().Unterfenster = 1;
        c().SkalaVon = preisVon;
        c().SkalaBis = preisBis;
        c().Zoom4Von = unterVon;
        c().Zoom4Bis = unterBis;
        c().Baumerker = 0;
        tix::AchsenMarkenZahl[1] = 0;
    }
};

TEST_F(AxisTest, TheStepDoublesWhenTheLabelsWouldCrowd)
{
    // (just above 0.1: the step table has no row for floats a hair below 0.1)
    std::vector<std::string> t = Achse(100, 112, 0.10001f);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], " 100.1");
    EXPECT_EQ(t[1], " 100.2");
    EXPECT_EQ(t.back(), " 112");
    EXPECT_EQ(t.size(), 120u);
    t = Achse(100, 112, 0.13f);
    EXPECT_EQ(t[0], " 100.2");
    EXPECT_EQ(t[1], " 100.4");
    // Added up in doubles the 60th value lies a hair above 112 and is left out, as the old loop did.
    EXPECT_EQ(t.size(), 59u);
    EXPECT_EQ(t.back(), " 111.8");
    // The minor ticks keep the raw step 0.1, from 100.1 to 111.8.
    std::size_t kurz = 0;
    for (const auto& p : bild->Of(sf::PrimitiveKind::Line))
        if (std::fabs(p.user[0].x - (8 - 0.05 * 8)) < 1e-9) ++kurz;
    EXPECT_EQ(kurz, 118u);
}

TEST_F(AxisTest, LogPanesKeepTheRawStepAndDrawAtLogarithms)
{
    c().LogSkala = 1;
    Skala(0, 101, std::log10(200.0), std::log10(50.0));
    const double zh = std::fabs(1.4 * tix::TextHoehe(*bild, "1"));
    tix::yskala(1, 0, 8, ziel, 1, 50, 200, 13, 0, 1, 0, 1);
    const auto linien = bild->Of(sf::PrimitiveKind::Line);
    ASSERT_FALSE(linien.empty());
    const float minstep = static_cast<float>(200 - std::pow(10.0, tix::log_skala(200) - zh));
    float schritt = 0;
    tix::skala_schritt(minstep, schritt, 50, 200, 0);
    const double v = std::floor(50 / schritt) * schritt + schritt;
    EXPECT_NEAR(linien[0].user[0].y, std::log10(v), 1e-5);
    EXPECT_EQ(Texte(*bild)[0], core::Str(core::Int(v * 10000 + 0.01) / 10000));
    // ymin 0 with LogSkala on is linear.
    bild->ClearRecord();
    Skala(0, 101, 100, 0);
    tix::yskala(1, 0, 8, ziel, 1, 0, 100, 13, 0, 1, 0, 1);
    EXPECT_GT(bild->Of(sf::PrimitiveKind::Line)[0].user[0].y, 1.0);
}

TEST_F(AxisTest, ThousandsAndMillionsAndAFixedStep)
{
    tix::Indikatoren[1][13].Zusatzwerte[3] = 50000;
    std::vector<std::string> t = Achse(0, 200000, 1);
    EXPECT_EQ(t, (std::vector<std::string>{" 50T", " 100T", " 150T", " 200T"}));
    tix::Indikatoren[1][13].Zusatzwerte[3] = 500000;
    t = Achse(0, 3000000, 1);
    EXPECT_EQ(t[4], " 2.5M");
    tix::Indikatoren[1][13].Zusatzwerte[3] = 5;
    t = Achse(0, 100, 0.001f);
    EXPECT_EQ(t.size(), 20u);
    EXPECT_EQ(t.front(), " 5");
    EXPECT_EQ(t.back(), " 100");
}

TEST_F(AxisTest, AxisMarksSaturateAtAHundred)
{
    tix::Indikatoren[1][13].Zusatzwerte[3] = 0.5f;
    Achse(0, 100, 1);
    EXPECT_EQ(tix::AchsenMarkenZahl[1], 100);
    EXPECT_FLOAT_EQ(tix::AchsenMarken[1][100].Position, 100.0f);
    EXPECT_FLOAT_EQ(tix::AchsenMarken[1][99].Position, 49.5f);
    EXPECT_EQ(tix::AchsenMarken[1][1].Slot, 13);
}

TEST_F(AxisTest, TheLastPriceMarkerIsRecordedOnce)
{
    tix::KurszeilenTabelle[static_cast<std::size_t>(wpn)].Last = 105.25f;
    Achse(100, 112, 0.10001f, 0);
    EXPECT_EQ(c().KursmarkeWert, 105.25f);
    const float oben = c().KursmarkeOben;
    EXPECT_NE(oben, 0.0f);
    const auto t = Texte(*bild);
    EXPECT_EQ(t.back(), " 105.25");
    Achse(90, 120, 0.10001f, 0);
    EXPECT_EQ(c().KursmarkeOben, oben);  // a second top pane draws but does not record
    c().KursmarkeWert = 0;
    tix::KurszeilenTabelle[static_cast<std::size_t>(wpn)].Last = 130;
    Achse(100, 112, 0.10001f, 0);
    EXPECT_EQ(c().KursmarkeWert, 0.0f);
}

// The last-price box stands for the labels it would cover: none lies half under it, where it
// would read as another number.
TEST_F(AxisTest, NoLabelLiesHalfUnderTheLastPriceBox)
{
    for (const float letzter : {105.0f, 105.3f, 104.6f}) {
        SCOPED_TRACE(letzter);
        tix::KurszeilenTabelle[static_cast<std::size_t>(wpn)].Last = letzter;
        c().KursmarkeWert = 0;
        Achse(100, 112, 1.0f, 0);
        const auto texte = bild->Of(sf::PrimitiveKind::Text);
        ASSERT_GE(texte.size(), 3u);
        const sf::Primitive& marke = texte.back();
        EXPECT_EQ(marke.text, core::Str(letzter));
        const double zeile = 1.2 * marke.font.size * 96.0 / 72.0;
        for (std::size_t i = 0; i + 1 < texte.size(); ++i)
            EXPECT_GE(std::fabs(texte[i].pixel[0].y - marke.pixel[0].y), zeile - 1e-6) << texte[i].text << " under the box";
    }
}

// A chart window as the scale check lays it out (date-axis margin below, value strip on the
// left), the axis drawn by the real painter: whatever the window's height (tiled charts are
// low) and however small the price range, no label lies over another and every label stays in
// the strip, between the picture's edge and the tick marks.
TEST_F(AxisTest, LabelsOfLowWindowsNeitherOverlapNorLeaveTheStrip)
{
    struct Fall {
        int hoehe;       // picture height in pixels
        float von, bis;  // the pane's price range
        bool zweiBereiche;  // price pane 70 %, an indicator pane below
    };
    const Fall faelle[] = {
        {120, 180, 180.7f, false}, {140, 180, 180.4f, false},       {140, 180, 180.3f, true},
        {160, 180, 181, false},    {180, 180, 180.8f, true},        {220, 180, 182.5f, true},
        {300, 179.9f, 181.1f, false}, {150, 14.9f, 16.1f, true},    {220, 16999.9f, 17001.1f, false},
        {130, 16999.9f, 17001.1f, true}, {160, 99.95f, 101.55f, false}, {400, 1.2345f, 1.2395f, true},
    };
    tix::paint_hooks::yskala = tix::yskala;
    tix::ResetYSkalen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.hoehe << " px, " << f.von << ".." << f.bis);
        bild = std::make_unique<sf::RecordingSurface>(320, f.hoehe);
        ziel.bild = bild.get();
        tix::Indikatoren[1][1].Darstellung = 1;
        tix::Indikatoren[1][1].Position = 0;
        tix::Indikatoren[1][13].Darstellung = f.zweiBereiche ? 1 : 0;
        tix::Indikatoren[1][13].Position = 2;
        c().Unterfenster = f.zweiBereiche ? 1 : 0;
        tix::YSkalen[1][0] = {0, 70};
        tix::YSkalen[1][1] = {70, 30};
        c().SkalaVon = f.von;
        c().SkalaBis = f.bis;
        c().Baumerker = 0;
        tix::AchsenMarkenZahl[1] = 0;
        int16_t skip = 0;
        tix::checkskala(1, 1, ziel, skip, 0, 0);
        ASSERT_EQ(skip, 0);
        const double q = bild->ScaleLeft(), r = c().AnzeigeVon;
        const double striche = bild->ToPixelX(r - 0.1 * (r - q));
        auto texte = bild->Of(sf::PrimitiveKind::Text);
        ASSERT_FALSE(texte.empty());
        std::sort(texte.begin(), texte.end(), [](const auto& a, const auto& b) { return a.pixel[0].y < b.pixel[0].y; });
        // The recording surface's metrics: a character 0.6 em wide, a line 1.2 em high.
        const auto em = [](const sf::Primitive& p) { return p.font.size * 96.0 / 72.0; };
        for (std::size_t i = 0; i < texte.size(); ++i) {
            const auto& t = texte[i];
            SCOPED_TRACE(t.text);
            EXPECT_GE(t.pixel[0].x, -1e-6);
            EXPECT_LE(t.pixel[0].x + t.text.size() * 0.6 * em(t), striche + 1e-6);
            if (i > 0) {
                EXPECT_GE(t.pixel[0].y - texte[i - 1].pixel[0].y, 1.2 * em(texte[i - 1]) - 1e-6);
            }
        }
        // The picture's font is left as it was.
        EXPECT_EQ(bild->FontSize(), sf::Font{}.size);
    }
}

// A chart with a volume pane below its prices, in a folder whose start read no screen setup:
// the two panes share the window, so the strip shows the prices above and the volumes below,
// not one set of labels printed over and between the other.
TEST_F(AxisTest, ThePricePaneAndTheVolumePaneLabelTheirOwnPartOfTheStrip)
{
    tix::paint_hooks::yskala = tix::yskala;
    tix::ResetYSkalen();
    // The defaults as the start loads them; no setup split the rows.
    tix::YSkalenVorgabe[1][0] = {0, 70};
    tix::YSkalenVorgabe[1][1] = {70, 30};
    tix::YSkalenVorgabeWoUngeteilt();
    PreisUndVolumen(400, 14.85f, 16.15f, 0, 50.45f);
    // Per pane: the labels' text boxes (top, bottom) and their tick heights, in pixels.
    std::array<std::vector<std::pair<double, double>>, 2> kasten;
    std::array<std::vector<double>, 2> striche;
    for (const int16_t slot : {int16_t(1), int16_t(4)}) {
        bild->ClearRecord();
        int16_t skip = 0;
        tix::checkskala(1, slot, ziel, skip, 0, 0);
        ASSERT_EQ(skip, 0) << slot;
        const std::size_t b = slot == 1 ? 0 : 1;
        for (const auto& t : bild->Of(sf::PrimitiveKind::Text)) {
            // The recording surface's line is 1.2 em; a label stands a quarter of 1.4 lines above its tick.
            const double zeile = 1.2 * t.font.size * 96.0 / 72.0;
            kasten[b].push_back({t.pixel[0].y, t.pixel[0].y + zeile});
            striche[b].push_back(t.pixel[0].y + 0.35 * zeile);
        }
        ASSERT_GE(kasten[b].size(), 3u) << slot;
        std::sort(kasten[b].begin(), kasten[b].end());
        for (std::size_t i = 1; i < kasten[b].size(); ++i) EXPECT_GE(kasten[b][i].first, kasten[b][i - 1].second - 1e-6) << slot;
    }
    const double preisUnten = kasten[0].back().second;
    for (const double y : striche[1]) EXPECT_GE(y, preisUnten) << "a volume label among the price labels";
    tix::ResetYSkalen();
}

// Stacked panes: no label runs over the border into the neighbouring pane, where it was
// printed over that pane's labels ("500" over "100" at the volume/RSI border).
TEST_F(AxisTest, NoLabelOfOnePaneRunsOverTheLabelsOfTheNextPane)
{
    tix::paint_hooks::yskala = tix::yskala;
    struct Fall {
        int hoehe;
        float preisVon, preisBis, unterVon, unterBis;
    };
    const Fall faelle[] = {
        {400, 14.85f, 16.15f, 0, 100}, {300, 14.95f, 15.1f, 0, 100}, {260, 170, 190, 0, 50.45f}, {220, 16990, 17010, 0, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.hoehe << " px, " << f.preisVon << ".." << f.preisBis);
        tix::ResetYSkalen();
        tix::YSkalen[1][0] = {0, 70};
        tix::YSkalen[1][1] = {70, 30};
        PreisUndVolumen(f.hoehe, f.preisVon, f.preisBis, f.unterVon, f.unterBis);
        std::array<std::vector<std::pair<double, double>>, 2> kasten;
        for (const int16_t slot : {int16_t(1), int16_t(4)}) {
            bild->ClearRecord();
            int16_t skip = 0;
            tix::checkskala(1, slot, ziel, skip, 0, 0);
            ASSERT_EQ(skip, 0) << slot;
            for (const auto& t : bild->Of(sf::PrimitiveKind::Text)) {
                const double zeile = 1.2 * t.font.size * 96.0 / 72.0;
                kasten[slot == 1 ? 0 : 1].push_back({t.pixel[0].y, t.pixel[0].y + zeile});
            }
        }
        ASSERT_FALSE(kasten[0].empty());
        ASSERT_FALSE(kasten[1].empty());
        for (const auto& o : kasten[0])
            for (const auto& u : kasten[1])
                EXPECT_TRUE(o.second <= u.first + 1e-6 || u.second <= o.first + 1e-6)
                    << "a price label at " << o.first << ".." << o.second << " over a lower label at " << u.first << ".." << u.second;
    }
    tix::ResetYSkalen();
}

class BarTest : public PanelTest {
protected:
    std::vector<sf::Primitive> Balken(float basis, float oben)
    {
        bild->ClearRecord();
        Skala(0, 101, oben, basis);
        tix::SkalaUnten[1] = basis;
        tix::balken_zeichnen(1, ziel, preis(), 4, 0, 0xFF, 0, basis, oben, 1);
        return bild->Of(sf::PrimitiveKind::Line);
    }
};

TEST_F(BarTest, BarsStandOnTheZeroLineOrOnTheBase)
{
    for (int i = 1; i <= 100; ++i) P(4, i) = 50;
    P(4, 7) = -5;
    struct Fall {
        float basis, oben, fuss;
    };
    for (const Fall& f : {Fall{-20, 80, 0}, Fall{10, 80, 10}, Fall{-80, -10, -80}}) {
        if (f.oben < 0)
            for (int i = 1; i <= 100; ++i) P(4, i) = -30;
        const auto l = Balken(f.basis, f.oben);
        ASSERT_FALSE(l.empty());
        EXPECT_DOUBLE_EQ(l[0].user[0].y, f.fuss);
        EXPECT_DOUBLE_EQ(l[0].user[0].x, 1.5);
    }
}

// A pane whose scale reaches below zero (a volume pane): bars stand on the zero line, and a slot
// of no volume (an empty span, the slots right of the last bar) draws nothing, not a dot.
TEST_F(BarTest, SlotsOfNoVolumeDrawNoStroke)
{
    for (int i = 1; i <= 100; ++i) P(4, i) = i >= 40 && i <= 60 ? 0.0f : 50.0f;
    const auto l = Balken(-20, 80);
    ASSERT_FALSE(l.empty());
    for (const auto& p : l) {
        EXPECT_FALSE(p.user[0].x > 40 && p.user[0].x < 61) << "a stroke at slot " << p.user[0].x;
        EXPECT_NE(p.user[0].y, p.user[1].y) << "a bar of no height at " << p.user[0].x;
    }
    EXPECT_EQ(l.size(), 100u - 21u);
}

TEST_F(BarTest, GapsOpenAtTheLowerLimitAndFillCyan)
{
    for (int i = 1; i <= 100; ++i) P(4, i) = 50;
    P(4, 10) = P(4, 11) = 10;  // at SkalaUnten: a gap
    P(4, 20) = 500;            // above the top: skipped, the gap stays open
    tix::LueckenFuellen = 1;
    Balken(10, 80);
    const auto kaesten = bild->Of(sf::PrimitiveKind::Box);
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].fill.color, sf::Rgb(0, 255, 255));
    EXPECT_DOUBLE_EQ(kaesten[0].user[0].x, 10.5);
    EXPECT_DOUBLE_EQ(kaesten[0].user[1].x, 12.5);
    P(4, 1) = 10;  // a gap from the first visible bar gets no box
    P(4, 10) = P(4, 11) = 50;
    Balken(10, 80);
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Box).empty());
}

TEST_F(BarTest, ShadingFromTenPixelsPerBar)
{
    for (int i = 1; i <= 100; ++i) P(4, i) = 50;
    bild = std::make_unique<sf::RecordingSurface>(909, 400);
    ziel.bild = bild.get();
    Balken(0, 80);
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Gradient).empty());
    bild = std::make_unique<sf::RecordingSurface>(1010, 400);
    ziel.bild = bild.get();
    Balken(0, 80);
    EXPECT_FALSE(bild->Of(sf::PrimitiveKind::Gradient).empty());
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Line).empty());
}

TEST_F(BarTest, PointsOnScreenAndPaperAndForecastPoints)
{
    for (int i = 1; i <= 100; ++i) P(1, i) = 50;
    P(1, 5) = 10;  // equal to SkalaUnten: on the screen, not on paper
    tix::SkalaUnten[1] = 10;
    Skala(0, 101, 80, 10);
    Drucken();
    tix::punkte_zeichnen(1, 1, 0, ziel, preis(), 1, 0, 0xFF, 0, 10, 80, 3);
    EXPECT_EQ(bild->Of(sf::PrimitiveKind::Point).size(), 100u);
    EXPECT_EQ(drucker->Of(sf::PrimitiveKind::Point).size(), 99u);
    EXPECT_DOUBLE_EQ(drucker->Of(sf::PrimitiveKind::Point)[0].user[0].x, 2.0);
    EXPECT_EQ(bild->DrawWidth(), 1);
    tix::DruckLaeuft = 0;
    ziel.drucker = nullptr;
    tix::PFSlots[3] = {tix::PFSatz{}, tix::PFSatz{0, 50, "A", "12,13"}, tix::PFSatz{0, 60, "B", ""}};
    for (float k : {0.0f, 17.0f, 3.0f}) {
        bild->ClearRecord();
        tix::Indikatoren[1][14].Zusatzwerte[tix::kPrognoseSlotElement] = k;
        tix::punkte_zeichnen(1, 14, 1, ziel, preis(), 1, 0, 0xFF, 0, 10, 80, 1);
        EXPECT_EQ(bild->DrawWidth(), 1);
    }
    const auto punkte = bild->Of(sf::PrimitiveKind::Point);
    ASSERT_EQ(punkte.size(), 2u);
    EXPECT_DOUBLE_EQ(punkte[0].user[0].x, 12.5);
    EXPECT_DOUBLE_EQ(punkte[1].user[0].x, 13.5);
    EXPECT_EQ(Texte(*bild), (std::vector<std::string>{"A", "A"}));
}

}  // namespace
