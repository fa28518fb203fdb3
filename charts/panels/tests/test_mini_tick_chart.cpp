// The mini tick chart's sums against a brute-force sliding window, block against single reads,
// its limits, the strokes and the print flag.
#include "charts/panels/tests/panel_fixture.h"

#include "data/quotes/tick_ring.h"

#include <gtest/gtest.h>

#include <random>

namespace {

namespace sf = platform::surface;
using vxtest::PanelTest;

// Feeds a random walk of 1300 trades into the ring and checks the sums and strokes the mini tick
// chart makes from it. The test keeps its own full list of trades, so it can add up each window by
// brute force and compare. Point count and window length are passed by reference because the
// calculation shortens them when the ring holds too little. The drawing test repeats the
// calculation to learn how many strokes to expect.
class MiniTickTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The fixed seed repeats the same walk on each run. Steps of a quarter point are exact in
        // a float, and steps of 0 give the equal prices the direction rule needs.
        std::mt19937 z(7);
        std::uniform_int_distribution<int> schritt(-2, 2), menge(0, 50);
        float p = 100;
        for (int i = 0; i < 1300; ++i) {  // the ring of 1000 wraps
            p += 0.25f * static_cast<float>(schritt(z));
            trades.push_back({p, static_cast<float>(menge(z)), kMontag + i / 10000.0});
            tix::schreib_trade2(wpn, trades.back());
        }
    }
    std::vector<tix::TickSatz> trades;  // in order, the newest last
};

TEST_F(MiniTickTest, SumsOverTheSlidingWindow)
{
    for (int16_t typ : {2, 3}) {
        int32_t T = 200, W = 50;
        tix::XChartReihen r;
        ASSERT_TRUE(tix::xchart_rechnen(wpn, T, W, typ, r));
        // Point T's window ends three trades before the newest (the last one read is two before).
        const int64_t ende = static_cast<int64_t>(trades.size()) - 4;
        for (int32_t i = 1; i <= T; ++i) {
            const int64_t letzter = ende - (T - i);
            double alle = 0, auf = 0;
            for (int64_t k = letzter - W + 1; k <= letzter; ++k) {
                alle += trades[static_cast<std::size_t>(k)].Volumen;
                // Only a higher price counts as up; an unchanged one falls to the down side. Type
                // 3 expects up minus down in A, which is 2 * up - all, and type 2 the down volume.
                if (trades[static_cast<std::size_t>(k)].Kurs > trades[static_cast<std::size_t>(k - 1)].Kurs)
                    auf += trades[static_cast<std::size_t>(k)].Volumen;
            }
            ASSERT_EQ(r.Preis[static_cast<std::size_t>(i)], trades[static_cast<std::size_t>(letzter)].Kurs) << i;
            ASSERT_FLOAT_EQ(r.B[static_cast<std::size_t>(i)], static_cast<float>(auf)) << typ << " " << i;
            ASSERT_FLOAT_EQ(r.A[static_cast<std::size_t>(i)], static_cast<float>(typ == 3 ? 2 * auf - alle : alle - auf)) << i;
        }
        tix::XChartReihen einzeln;
        // The last argument switches to single reads, which must give exactly the same series as
        // the block read.
        ASSERT_TRUE(tix::xchart_rechnen(wpn, T, W, typ, einzeln, true));
        EXPECT_EQ(einzeln.A, r.A);
        EXPECT_EQ(einzeln.Signiert, r.Signiert);
    }
}

TEST_F(MiniTickTest, LimitsOfTheRing)
{
    tix::XChartReihen r;
    int32_t T = 0, W = 10;
    EXPECT_FALSE(tix::xchart_rechnen(wpn, T, W, 1, r));
    T = 10;
    W = 0;
    EXPECT_FALSE(tix::xchart_rechnen(wpn, T, W, 1, r));
    T = 5000;
    W = 100;
    ASSERT_TRUE(tix::xchart_rechnen(wpn, T, W, 2, r));
    // The extra trade is the one before the oldest window, needed to tell the direction of that
    // window's first trade.
    EXPECT_EQ(T + W + 1, 1000);
}

TEST_F(MiniTickTest, StrokesAndTheOnePagePrint)
{
    sf::RecordingSurface papier(1000, 700, 192);
    std::string titel;
    int enden = 0;
    tix::XChartZiel ziel{bild.get(), &papier, [&](const std::string& t) { titel = t; }, [&] { ++enden; }};
    int16_t drucken = 1;
    tix::xchart_zeichnen(wpn, 20, 5, ziel, 1, drucken, 0, 0.2f);
    // Printing clears the flag, so one request gives one page. The second drawing below runs with
    // the flag at 0 and must not end another page.
    EXPECT_EQ(drucken, 0);
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(titel, tix::OrdnerVonWP(wpn) + " 20 5 0");
    // Every trade with a volume gets a stroke; one at the previous price is red (down).
    tix::XChartReihen r;
    int32_t T = 20, W = 5;
    tix::xchart_rechnen(wpn, T, W, 1, r);
    int erwartet = 0, rot = 0;
    // The series are filled from index 1. A signed volume of 0 gets no stroke, so it is left out
    // of the count.
    for (int32_t i = 1; i <= T; ++i)
        if (r.Signiert[static_cast<std::size_t>(i)] != 0) ++erwartet;
    int striche = 0;
    for (const auto& p : bild->Of(sf::PrimitiveKind::Line))
        if (p.user[0].x == p.user[1].x && (p.stroke.color == sf::Rgb(0, 0, 255) || p.stroke.color == sf::Rgb(255, 0, 0))) {
            ++striche;
            if (p.stroke.color == sf::Rgb(255, 0, 0)) ++rot;
        }
    EXPECT_EQ(striche, erwartet);
    EXPECT_GT(rot, 0);
    drucken = 0;
    tix::xchart_zeichnen(wpn, 20, 5, ziel, 1, drucken, 0, 0.2f);
    EXPECT_EQ(enden, 1);
}

}  // namespace
