#include "tools/ringcheck/ring_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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

// Closed bars against their ticks: the 10:00-11:00 bar is closed once a tick of 11:xx is stored,
// so it must be there and be made of the ticks 10:05, 10:30 and 10:50; the 11:00-12:00 bar is the
// one in progress and may be missing.
TEST_F(RingCheckTest, AClosedBarMustBeThereAndBeMadeOfItsTicks)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    const std::vector<std::tuple<int, float, float>> ticks = {{605, 100, 10}, {630, 102, 20}, {650, 99, 30}, {665, 101, 5}};
    const auto mitVolumen = [](tix::KursSatz b, float v) {
        b.IntVol = v;
        return b;
    };
    struct Fall {
        std::string name;
        std::optional<tix::KursSatz> bar;  // none: the slot stays empty
        std::string fehler;                // empty: none
    };
    const std::vector<Fall> faelle = {
        {"GUT", mitVolumen(Bar(100, 102, 99, 99), 60), ""},
        {"OHNEOPEN", mitVolumen(Bar(0, 102, 99, 99), 60), ""},
        {"FEHLT", std::nullopt, "fehlt (050324110000, 3 Ticks im Ring)"},
        {"HOCH", mitVolumen(Bar(100, 103, 99, 99), 60), "High 103 statt 102"},
        {"TIEF", mitVolumen(Bar(100, 102, 98, 99), 60), "Low 98 statt 99"},
        {"SCHLUSS", mitVolumen(Bar(100, 102, 99, 100), 60), "Last 100 statt 99"},
        {"ERSTER", mitVolumen(Bar(102, 102, 99, 99), 60), "Open 102 statt 100"},
        {"MENGE", mitVolumen(Bar(100, 102, 99, 99), 1), "Volumen 1 statt 60"},
    };
    for (const Fall& f : faelle) {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        const int16_t wp = NeuesWertpapier(f.name, g);
        for (const auto& [minute, kurs, menge] : ticks)
            tix::schreib_trade2(wp, tix::TickSatz{kurs, menge, kHeute + minute / 1440.0});
        if (f.bar) tix::schreib_kurs(Um(10, 30), wp, 1, *f.bar);
        tix::schreib_ordner(wp);
    }
    // A ring gone round holds the first ticks of the span no more: the bar cannot be compared.
    vxtest::Geometrie klein;
    klein.tage[1] = klein.tage[2] = klein.tage[3] = 7;
    klein.tickKapazitaet = 2;
    const int16_t rund = NeuesWertpapier("RUND", klein);
    for (const auto& [minute, kurs, menge] : ticks)
        tix::schreib_trade2(rund, tix::TickSatz{kurs, menge, kHeute + minute / 1440.0});
    tix::schreib_kurs(Um(10, 30), rund, 1, mitVolumen(Bar(100, 102, 99, 99), 60));
    tix::schreib_ordner(rund);

    const tix::RingBefund b = tix::PruefeRinge(folder());
    std::string alle;
    for (const std::string& z : b.fehler) alle += z + "\n";
    for (const Fall& f : faelle) {
        const auto treffer = std::count_if(b.fehler.begin(), b.fehler.end(),
                                           [&](const std::string& z) { return z.rfind(f.name + " ", 0) == 0; });
        if (f.fehler.empty()) {
            EXPECT_EQ(treffer, 0) << f.name << ":\n" << alle;
            continue;
        }
        EXPECT_EQ(treffer, 1) << f.name << ":\n" << alle;
        EXPECT_NE(alle.find(f.name + " kurs1.rel Satz "), std::string::npos) << alle;
        EXPECT_NE(alle.find(f.fehler), std::string::npos) << f.name << ": " << f.fehler << " not in:\n" << alle;
    }
    EXPECT_EQ(alle.find("RUND "), std::string::npos) << alle;
    EXPECT_EQ(b.fehlend, 1);
    EXPECT_EQ(b.falsch, 5);
    // Every interval's closed bar with ticks but FEHLT's first: the longer bars are in progress.
    EXPECT_EQ(b.verglichen, static_cast<int64_t>(faelle.size()) - 1);
}

// A tick stamped on a bar's end belongs to that bar only, also when the end it was stamped with
// and the end the grid gives differ by rounding: the checker takes the program's one rule.
TEST_F(RingCheckTest, ATickOnABarsEndCountsInThatBarOnly)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    vxtest::Geometrie g;
    g.tage[1] = g.tage[2] = g.tage[3] = 7;
    const int16_t wp = NeuesWertpapier("ENDE", g);
    for (const double rundung : {-3e-11, 0.0, 3e-11}) {
        SCOPED_TRACE(rundung);
        tix::WPTabelle[wp].TickZeiger = 0;
        const std::vector<tix::TickSatz> ticks = {
            {100, 10, Um(10, 5)}, {102, 20, Um(10, 30)}, {104, 5, Um(11, 0) + rundung}, {101, 5, Um(11, 5)}, {103, 1, Um(12, 5)}};
        for (const tix::TickSatz& t : ticks) tix::schreib_trade2(wp, t);
        tix::KursSatz zehn = Bar(100, 104, 100, 104);
        zehn.IntVol = 35;
        tix::KursSatz elf = Bar(101, 101, 101, 101);
        elf.IntVol = 5;
        tix::schreib_kurs(Um(10, 30), wp, 1, zehn);
        tix::schreib_kurs(Um(11, 30), wp, 1, elf);
        tix::schreib_ordner(wp);
        const tix::RingBefund b = tix::PruefeRinge(folder());
        std::string alle;
        for (const std::string& z : b.fehler) alle += z + "\n";
        EXPECT_TRUE(b.fehler.empty()) << alle;
        EXPECT_EQ(b.falsch, 0);
        EXPECT_GE(b.verglichen, 2);
    }
}

}  // namespace
