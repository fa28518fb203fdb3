// Point & figure and Renko columns against the rules and against an independent column
// builder on random series; the level profile and the column RSI.
#include "charts/panels/tests/panel_fixture.h"

#include "core/settings_globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

namespace sf = platform::surface;
using vxtest::PanelTest;

// Turns the primitives recorded by a drawing surface back into numbered columns of boxes and
// compares them with lists written by hand or with a second, plain column builder. A test fills
// the series with Reihe, paints with Male and reads the result with Kaesten. The settings of the
// window, its status entry and the recording surface are shared between these steps, so the series
// has to be set before painting. The level profile and the column RSI are called directly with a
// column set made by hand.
struct Kasten {
    int saeule;  // 1..
    double level;
    bool x;
    bool operator==(const Kasten&) const = default;
};

class PunktFigurTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        bild = std::make_unique<sf::RecordingSurface>(4000, 400);
        ziel.bild = bild.get();
        Skala(0, 1000, 130, 70);
        c().SkalaVon = 90;
        c().SkalaBis = 120;
        tix::PunktFigurProfilFaktor = 0;
        tix::PunktFigurRsiPeriode = 0;
    }
    // Slots 0 to 101 are zeroed first so that nothing of an earlier, longer series is left behind.
    // Values start at slot 1, and the displayed range ends with the last one. A zero stands for a
    // bar without a price.
    void Reihe(const std::vector<float>& werte)
    {
        for (int i = 0; i <= 101; ++i) P(1, i) = 0;
        for (std::size_t i = 0; i < werte.size(); ++i) P(1, static_cast<int32_t>(i + 1)) = werte[i];
        c().AnzeigeVon = 1;
        c().AnzeigeBis = static_cast<int32_t>(werte.size());
    }
    // The record is cleared so that a test can paint several times and see just the latest
    // picture. The reversal count goes in through the member u because the painter writes the
    // count it used back into it.
    void Male(float kaestchen, int16_t umkehr = 3, int16_t renko = 0)
    {
        bild->ClearRecord();
        k = kaestchen;
        u = umkehr;
        tix::punktfigur_zeichnen(1, 1, ziel, preis(), 1, 0, 0, k, u, renko);
    }
    // The X's (two diagonal lines each) and O's (circles) in drawing order, columns by x.
    std::vector<Kasten> Kaesten() const
    {
        std::vector<Kasten> r;
        std::map<double, int> saeulen;
        // A column gets its number when its x is first seen. The x values are rounded to six
        // decimals before they come here, otherwise tiny differences in the arithmetic would split
        // one column into two.
        auto saeule = [&](double x) {
            auto it = saeulen.find(x);
            if (it == saeulen.end()) it = saeulen.emplace(x, static_cast<int>(saeulen.size()) + 1).first;
            return it->second;
        };
        bool zweite = false;
        for (const auto& p : bild->Primitives()) {
            // Level and upright lines, such as grid lines, fail this test; just the slanted
            // strokes of an X pass. They come in pairs with the same centre, so the first stroke
            // gives the box and zweite skips the second.
            if (p.kind == sf::PrimitiveKind::Line && p.user[0].y != p.user[1].y && p.user[0].x != p.user[1].x) {
                if (!zweite) {
                    const double x = (p.user[0].x + p.user[1].x) / 2;
                    r.push_back({saeule(std::round(x * 1e6) / 1e6), std::round((p.user[0].y + p.user[1].y) / 2 * 1e4) / 1e4, true});
                }
                zweite = !zweite;
            } else if (p.kind == sf::PrimitiveKind::Ellipse) {
                r.push_back({saeule(std::round(p.user[0].x * 1e6) / 1e6), std::round(p.user[0].y * 1e4) / 1e4, false});
            }
        }
        return r;
    }
    float k = 0;
    int16_t u = 0;
};

// Columns numbered 1, 2, ... in order of appearance (a column may stay without boxes).
std::vector<Kasten> Durchnummeriert(std::vector<Kasten> k)
{
    // The builder counts a first column that turns before it has drawn a box, while the picture
    // shows no trace of it. Renumbering brings both sides to the same count, for example 2, 2, 3
    // becomes 1, 1, 2.
    std::map<int, int> neu;
    for (Kasten& x : k) {
        auto it = neu.find(x.saeule);
        if (it == neu.end()) it = neu.emplace(x.saeule, static_cast<int>(neu.size()) + 1).first;
        x.saeule = it->second;
    }
    return k;
}

// The column rules written out once more, plainly, for whole-number boxes.
std::vector<Kasten> Saeulenbauer(const std::vector<float>& w, float b, int r)
{
    std::vector<Kasten> out;
    // The first price above zero gives the start level, rounded down to a box edge: 100.7 with
    // boxes of 1 starts at 100.
    std::size_t j = 0;
    while (j + 1 < w.size() && !(w[j] > 0)) ++j;
    if (j + 1 >= w.size()) return out;
    double level = std::floor(w[j] / b) * b;
    // The next price that is not zero decides the first direction and draws no box itself; boxes
    // begin with the value after it. If no value follows, the result stays empty.
    std::size_t k = j + 1;
    while (k + 1 < w.size() && w[k] == 0) ++k;
    if (k + 1 >= w.size()) return out;
    bool hoch = w[k] > level;
    int saeule = 1;
    for (std::size_t i = k + 1; i < w.size(); ++i) {
        const double p = w[i];
        if (!(p > 0)) continue;
        if (hoch) {
            if (p > level) {
                while (level + b <= p) out.push_back({saeule, level += b, true});
            } else if (level - r * b >= p) {
                hoch = false;
                ++saeule;
                while (level - b >= p) out.push_back({saeule, level -= b, false});
            }
        } else {
            if (p <= level) {
                while (level - b >= p) out.push_back({saeule, level -= b, false});
            } else if (level + r * b < p) {
                hoch = true;
                ++saeule;
                while (level + b < p) out.push_back({saeule, level += b, true});
            }
        }
    }
    return out;
}

TEST_F(PunktFigurTest, BoxHeightFromTheRule)
{
    // Rising by 3 from 100: boxes at 101..103 for B = 1, at 100.5..103 for B = 0.5.
    Reihe({100.0f, 100.5f, 103.0f, 103.0f});
    // Both rules lead to a box of 1 here: a negative rule is the height itself with its sign
    // dropped, and 0 leaves the height to be derived from the scale.
    for (float regel : {0.0f, -1.0f}) {
        Male(regel);
        EXPECT_EQ(Kaesten(), (std::vector<Kasten>{{1, 101, true}, {1, 102, true}, {1, 103, true}})) << regel;
    }
    // The trailing 0 is no price, so the percentage is taken from the 50 before it: 2 % of 50 is
    // 1. The fall from 53 to 50 is exactly three boxes and turns the column.
    Reihe({50.0f, 50.5f, 53.0f, 50.0f, 0.0f});
    Male(2);  // 2 % of the latest price 50: up to 53, back down to 50
    EXPECT_EQ(Kaesten(), (std::vector<Kasten>{{1, 51, true}, {1, 52, true}, {1, 53, true}, {2, 52, false}, {2, 51, false},
                                              {2, 50, false}}));
    Reihe({100.0f, 100.5f, 101.0f, 101.0f});
    Male(-0.5f);
    EXPECT_EQ(Kaesten(), (std::vector<Kasten>{{1, 100.5, true}, {1, 101, true}}));
}

TEST_F(PunktFigurTest, StartLevelMarkAndTheReversalCountWrittenBack)
{
    Reihe({100.7f, 101.2f, 102.1f, 102.1f});
    // A reversal count of 0 is replaced by 3, and the caller sees that in u.
    Male(-1, 0);
    EXPECT_EQ(u, 3);
    const auto t = bild->Of(sf::PrimitiveKind::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "-");
    EXPECT_DOUBLE_EQ(t[0].user[0].y, 100.0);
    EXPECT_EQ(Kaesten(), (std::vector<Kasten>{{1, 101, true}, {1, 102, true}}));
}

TEST_F(PunktFigurTest, ReversalsNeedTheFullDistance)
{
    Reihe({100.0f, 101.0f, 105.0f, 102.5f, 102.0f, 102.0f});
    Male(-1);
    std::vector<Kasten> soll = {{1, 101, true}, {1, 102, true}, {1, 103, true}, {1, 104, true}, {1, 105, true},
                                {2, 104, false}, {2, 103, false}, {2, 102, false}};
    EXPECT_EQ(Kaesten(), soll);
    // O column at 100: 103 does not reverse, 103.5 draws 101..103, then 104 adds 104.
    Reihe({103.0f, 102.0f, 100.0f, 103.0f, 103.5f, 104.0f, 104.0f});
    Male(-1);
    soll = {{1, 102, false}, {1, 101, false}, {1, 100, false}, {2, 101, true}, {2, 102, true}, {2, 103, true}, {2, 104, true}};
    EXPECT_EQ(Kaesten(), soll);
    EXPECT_EQ(tix::PunktFigurStatus[1].Richtung, 1);
    // The status holds the price that caused the turn, 103.5, and not the box level 103 reached by
    // it.
    EXPECT_FLOAT_EQ(tix::PunktFigurStatus[1].Umkehrkurs, 103.5f);
    EXPECT_NE(tix::PunktFigurStatus[1].Umkehrzeit, 0.0);
}

TEST_F(PunktFigurTest, NothingForABoxOfNoHeightOrASingleValue)
{
    // Values are planted in the status so that the checks below can tell an untouched entry from
    // one that was written again.
    tix::PunktFigurStatus[1].Richtung = -1;
    tix::PunktFigurStatus[1].Umkehrkurs = 7;
    c().SkalaVon = c().SkalaBis = 100;
    Reihe({100.0f, 105.0f, 90.0f, 100.0f});
    Male(0);
    EXPECT_TRUE(bild->Primitives().empty());
    Reihe({0.0f, 100.0f, 0.0f, 0.0f});
    Male(-1);
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Text).empty());
    EXPECT_EQ(tix::PunktFigurStatus[1].Richtung, -1);
    EXPECT_EQ(tix::PunktFigurStatus[1].Umkehrkurs, 7.0f);
    EXPECT_EQ(tix::PunktFigurMarkeWert[1], 0.0f);
}

TEST_F(PunktFigurTest, AgreesWithAnIndependentColumnBuilder)
{
    std::mt19937 zufall(20);
    for (int lauf = 0; lauf < 25; ++lauf) {
        std::vector<float> w;
        float p = 100;
        std::normal_distribution<float> schritt(0, 1.3f);
        for (int i = 0; i < 100; ++i) {
            p = std::max(75.0f, std::min(125.0f, p + schritt(zufall)));
            // Quarter points are exact in a float, so both builders compare the same numbers at
            // the box edges. The walk stays between 75 and 125, inside the scale of 70 to 130.
            w.push_back(std::round(p * 4) / 4);
        }
        // Each fifth run has a bar without a price in the middle, which must neither draw nor turn
        // a column.
        if (lauf % 5 == 0) w[10] = 0;
        Reihe(w);
        Male(-1, static_cast<int16_t>(1 + lauf % 4));
        EXPECT_EQ(Kaesten(), Durchnummeriert(Saeulenbauer(w, 1, 1 + lauf % 4))) << "Lauf " << lauf;
    }
}

TEST_F(PunktFigurTest, RenkoBricksMoveOnePitchEach)
{
    Reihe({100.0f, 101.0f, 103.0f, 99.0f, 99.0f});
    Male(-1, 2, -1);
    const auto kaesten = bild->Of(sf::PrimitiveKind::Box);
    // From 103 the fall to 99 is more than two boxes, so four bricks follow the three rising ones.
    // Unlike the boxes of a column, each brick has its own x.
    ASSERT_EQ(kaesten.size(), 7u);  // 101, 102, 103 up, then 102, 101, 100, 99 down
    for (std::size_t i = 1; i < kaesten.size(); ++i) EXPECT_GT(kaesten[i].user[0].x, kaesten[i - 1].user[0].x);
    EXPECT_EQ(kaesten[0].fill.style, sf::FillStyle::Transparent);
}

TEST_F(PunktFigurTest, StopsAtTheRightEdgeAndKeepsTheState)
{
    bild = std::make_unique<sf::RecordingSurface>(100, 400);
    ziel.bild = bild.get();
    // The scale is just 3 units wide while the swings between 100 and 110 ask for a new column at
    // nearly every value. The drawing runs out of room, and a run cut short leaves the status and
    // the mark as they were.
    Skala(0, 3, 130, 70);
    tix::PunktFigurStatus[1].Umkehrkurs = 7;
    std::vector<float> w;
    for (int i = 0; i < 60; ++i) w.push_back(i % 2 ? 110.0f : 100.0f);
    Reihe(w);
    Male(-1);
    EXPECT_EQ(tix::PunktFigurStatus[1].Umkehrkurs, 7.0f);
    EXPECT_EQ(tix::PunktFigurMarkeWert[1], 0.0f);
}

TEST_F(PunktFigurTest, LevelProfileAndFlatRsi)
{
    tix::PunktFigurSaeulen s;
    // Columns count from 1, so element 0 of each list is a filler.
    s.n = 1;
    s.tief = {0, 100};
    s.hoch = {0, 103};
    s.mitte = {0, 101.5f};
    tix::PunktFigurProfilFaktor = 3;
    std::vector<float> zaehler;
    tix::punktfigur_profil(s, 1, 0, ziel, 0xFF0000, &zaehler);
    // The levels are 100 to 103. Both ends of the column count with the factor 3 and the levels
    // between with 1; the highest count gets a line as wide as ten letters x.
    EXPECT_EQ(zaehler, (std::vector<float>{3, 1, 1, 3}));
    const auto linien = bild->Of(sf::PrimitiveKind::Line);
    ASSERT_EQ(linien.size(), 4u);
    EXPECT_NEAR(linien[3].user[1].x, bild->TextWidth("xxxxxxxxxx"), 1e-9);
    bild->ClearRecord();
    tix::PunktFigurRsiPeriode = 14;
    tix::OszillatorNiveau = 30;
    std::vector<float> rsi;
    tix::punktfigur_rsi(s, 1, ziel, &rsi);
    // A single column has no earlier one to be compared with, so the RSI stays 0. The lower guide
    // line is at 30 and the upper one at 100 - 30 = 70.
    EXPECT_EQ(rsi[1], 0.0f);
    EXPECT_EQ(Texte(*bild), (std::vector<std::string>{"0", "100", "30", "70"}));
    const auto l = bild->Of(sf::PrimitiveKind::Line);
    ASSERT_FALSE(l.empty());
    EXPECT_DOUBLE_EQ(l[0].user[0].y, 0.0);
    EXPECT_DOUBLE_EQ(l[0].user[0].x, 2.5);
    EXPECT_DOUBLE_EQ(l[0].user[1].x, 5.0);
    EXPECT_DOUBLE_EQ(bild->ScaleTop(), 105.0);
}

}  // namespace
