/*
 * Checks the tick counting against small rings built in memory, so no tick files are read. Each
 * test fills a vector of Ring, wraps it with Zugriff into the callbacks the counting code asks,
 * and compares the report lines and sums. The rings must outlive those callbacks, which hold them
 * by reference.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/runtime/date_serial.h"
#include "exchange/windows/tick_statistics.h"

namespace {

// A tick ring per security: times in physical records 1..n, the newest at record neu.
struct Ring {
    std::vector<double> zeiten;  // physical order
    int32_t neu = 0;
    // Record numbers from oldest to newest: starts one past neu and wraps at the end. With five
    // records and neu = 2 the order is 3, 4, 5, 1, 2. An empty ring skips the loop, so the modulo
    // by zero is not reached.
    std::vector<int32_t> Reihenfolge() const
    {
        std::vector<int32_t> r;
        const auto n = static_cast<int32_t>(zeiten.size());
        for (int32_t i = 1; i <= n; ++i) r.push_back(((neu + i - 1) % n) + 1);
        return r;
    }
};

tix::TickRingZugriff Zugriff(const std::vector<Ring>& ringe)
{
    tix::TickRingZugriff z;
    z.anzahl = [&ringe] { return static_cast<int16_t>(ringe.size()); };
    // Modus 2 gives the first record at or after t, modus 1 the last one at or before t, both in
    // ring order; 0 means none. Security numbers start at 1.
    z.suche = [&ringe](int16_t wp, double t, int16_t modus) {
        const Ring& r = ringe[static_cast<size_t>(wp - 1)];
        if (r.zeiten.empty()) return 0;
        int32_t treffer = 0;
        for (int32_t s : r.Reihenfolge()) {
            const double x = r.zeiten[static_cast<size_t>(s - 1)];
            if (modus == 2 && x >= t) return s;
            if (modus == 1 && x <= t) treffer = s;
        }
        return treffer;
    };
    z.kapazitaet = [&ringe](int16_t wp) { return static_cast<int32_t>(ringe[static_cast<size_t>(wp - 1)].zeiten.size()); };
    z.name = [](int16_t wp) { return "WP" + std::to_string(wp); };
    return z;
}

double Um(int h, int m) { return core::DateSerial(2026, 12, 15) + core::TimeSerial(h, m, 0); }

TEST(TickStatistik, ZaehlungLueckenUndUmlauf)
{
    // 1: five ticks 8:00..8:20, no wrap. 2: ring wrapped, newest at record 2. 3: empty ring.
    // 4: ticks at 7:00 and 9:00 only (a window between them). 5: all ticks before the window.
    std::vector<Ring> ringe = {{{Um(8, 0), Um(8, 5), Um(8, 10), Um(8, 15), Um(8, 20)}, 5},
                               {{Um(8, 12), Um(8, 14), Um(8, 2), Um(8, 4), Um(8, 6)}, 2},
                               {{}, 0},
                               {{Um(7, 0), Um(9, 0)}, 2},
                               {{Um(6, 0)}, 1}};
    const auto z = Zugriff(ringe);
    const auto e = tix::ZaehleTicks(Um(8, 3), Um(8, 13), z);
    ASSERT_EQ(e.zeilen.size(), 6u);
    EXPECT_EQ(e.zeilen[0], "WP1                  2");
    // Ring 2: first at 8:04 (record 4), last at 8:12 (record 1): 1 + 5 - 4 + 1 = 3.
    EXPECT_EQ(e.zeilen[1], "WP2                  3");
    EXPECT_EQ(e.zeilen[2], "?");
    // For ring 4 the search from 8:03 gives record 2 and the one up to 8:13 gives record 1. Read
    // as a wrap that would be 1 + 2 - 2 + 1 = 2 ticks, though none lies in the window.
    EXPECT_EQ(e.zeilen[3], "?");
    EXPECT_EQ(e.zeilen[4], "?");
    EXPECT_EQ(e.zeilen[5], "S= 5");
    EXPECT_EQ(e.summe, 5);
}

TEST(TickStatistik, HalbeStundenZaehlenGrenzenDoppelt)
{
    std::vector<Ring> ringe = {{{Um(7, 45), Um(8, 0), Um(8, 10), Um(20, 59)}, 4}};
    const auto v = tix::ZaehleUeberDenTag(Um(12, 0), Zugriff(ringe));
    // Index i is the half hour that ends i / 2 hours after midnight: 16 ends at 8:00, 42 at 21:00.
    EXPECT_EQ(v.anzahl[16], 2) << "07:30-08:00 holds 7:45 and the boundary tick 8:00";
    EXPECT_EQ(v.anzahl[17], 2) << "08:00-08:30 holds 8:00 again and 8:10";
    EXPECT_EQ(v.anzahl[18], 0);
    EXPECT_EQ(v.anzahl[42], 1);
    EXPECT_EQ(v.maximum, 2);
    EXPECT_DOUBLE_EQ(v.letzteVon, Um(20, 30));
    EXPECT_DOUBLE_EQ(v.letzteBis, Um(21, 0));
    EXPECT_EQ(v.letzte.zeilen.back(), "S= 1");
    // No tick on the day: every half hour counts 0.
    const auto leer = tix::ZaehleUeberDenTag(Um(12, 0) + 3, Zugriff(ringe));
    EXPECT_EQ(leer.maximum, 0);
    EXPECT_EQ(leer.letzte.zeilen, (std::vector<std::string>{"?", "S= 0"}));
}

}  // namespace
