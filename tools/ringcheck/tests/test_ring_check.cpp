#include "tools/ringcheck/ring_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/clock.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

class RingCheckTest : public vxtest::QuoteFolderTest {
protected:
    static constexpr double kHeute = 45356.0;  // the fixture's Tuesday
    static double Um(int stunde, int minute) { return kHeute + (stunde * 60 + minute) / 1440.0; }

    // A security whose rings reach today, with ticks (minute of the day, price, volume) and the
    // 60-minute bar of 10:00 to 11:00.
    int16_t Wertpapier(const std::string& name, const std::vector<std::tuple<int, float, float>>& ticks,
                       const tix::KursSatz& bar)
    {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        const int16_t wp = NeuesWertpapier(name, g);
        for (const auto& [minute, kurs, menge] : ticks)
            tix::schreib_trade2(wp, tix::TickSatz{kurs, menge, kHeute + minute / 1440.0});
        tix::schreib_kurs(Um(10, 30), wp, 1, bar);
        return wp;
    }
    static tix::KursSatz Bar(float open, float hoch, float tief, float last)
    {
        tix::KursSatz b;
        b.Open = open;
        b.High = hoch;
        b.Low = tief;
        b.Last = last;
        b.IntVol = 30;
        return b;
    }
};

TEST_F(RingCheckTest, EveryWrongBarAndTickIsNamedAndAGoodRingPasses)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    const std::vector<std::tuple<int, float, float>> ticks = {{605, 100, 10}, {630, 102, 10}, {650, 99, 10}};
    struct Fall {
        std::string name;
        std::vector<std::tuple<int, float, float>> ticks;
        tix::KursSatz bar;
        std::string fehler;  // empty: none
    };
    const std::vector<Fall> faelle = {
        {"GUT", ticks, Bar(100, 102, 99, 99), ""},
        {"OPEN", ticks, Bar(105, 102, 99, 99), "OPEN kurs1.rel Satz "},
        {"LAST", ticks, Bar(100, 102, 99, 98), "Last 98 außerhalb Low 99 .. High 102"},
        {"TICK", ticks, Bar(100, 101, 99, 99), "Tick 102 außerhalb Low 99 .. High 101"},
        {"MENGE", {{605, 100, 10}, {630, 102, 0}}, Bar(100, 102, 99, 99), "Satz 2: Menge 0"},
        {"FOLGE", {{630, 102, 10}, {605, 100, 10}}, Bar(100, 102, 99, 99), "Satz 2: älter als der Tick davor"},
        {"OHNE", {}, Bar(100, 102, 0, 101), "Low 0, High 102"},
    };
    for (const Fall& f : faelle) tix::schreib_ordner(Wertpapier(f.name, f.ticks, f.bar));
    // A pointer stored before the last tick (a kill before the master record was saved) is no fault.
    const int16_t spaet = Wertpapier("SPAET", ticks, Bar(100, 102, 99, 99));
    tix::WPTabelle[static_cast<size_t>(spaet)].TickZeiger = 1;
    tix::schreib_ordner(spaet);

    const tix::RingBefund b = tix::PruefeRinge(folder());
    EXPECT_EQ(b.wertpapiere, static_cast<int32_t>(faelle.size()) + 1);
    EXPECT_EQ(b.balken, static_cast<int64_t>(faelle.size()) + 1);
    EXPECT_EQ(b.ticks, 3 + 3 + 3 + 3 + 2 + 2 + 0 + 3);
    EXPECT_EQ(b.zeigerZurueck, 1);
    std::string alle;
    for (const std::string& z : b.fehler) alle += z + "\n";
    for (const Fall& f : faelle) {
        if (f.fehler.empty()) {
            EXPECT_EQ(alle.find(f.name + " "), std::string::npos) << alle;
            continue;
        }
        bool gefunden = false;
        for (const std::string& z : b.fehler) gefunden = gefunden || (z.rfind(f.name + " ", 0) == 0 && z.find(f.fehler) != std::string::npos);
        EXPECT_TRUE(gefunden) << f.name << " not found in:\n" << alle;
    }
    EXPECT_EQ(b.fehler.size(), faelle.size() - 1) << alle;
}

}  // namespace
