#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <thread>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/clock.h"
#include "core/runtime/record_file.h"
#include "data/quotes/time_grid.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_buffer.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "tick_test_helpers.h"

namespace tick_search_tests {

using ticktest::LogEnthaelt;
using ticktest::LogHat;
using ticktest::Ring;
using ticktest::T;
using tix::TickSatz;

constexpr double kSekunde = 1.0 / 86400.0;
constexpr double kHeute9 = 45356.0 + 9.0 / 24.0;  // 2024-03-05 09:00

class TickSearchTest : public vxtest::QuoteFolderTest {
protected:
    tix::WPSatz& wps(int16_t wp) { return tix::WPTabelle[static_cast<size_t>(wp)]; }

    // Writes the times as ticks (price = 1 + index, volume 1) through the ring writer.
    void schreibe(int16_t wp, const std::vector<double>& zeiten)
    {
        for (size_t i = 0; i < zeiten.size(); ++i)
            tix::schreib_trade2(wp, T(1.0f + static_cast<float>(i), 1.0f, zeiten[i]));
    }
    int32_t suche(int16_t wp, double zeit, int16_t modus)
    {
        int32_t satz = -1;
        TickSatz t = T(9, 9, 9);
        tix::suche_tick(wp, zeit, modus, satz, t);
        TickSatz direkt;
        if (satz > 0) tix::lies_trade2(wp, satz, direkt);
        EXPECT_EQ(t.Datum, direkt.Datum) << "tick returned with record " << satz;
        return satz;
    }
};

TEST_F(TickSearchTest, EmptyRingFindsNothing)
{
    const int16_t wp = NeuesWertpapier("LEER", Ring(200));
    for (int16_t m : {0, 1, 2}) EXPECT_EQ(suche(wp, kHeute9, m), 0);
}

// A number the table has no record for names no security: every search and read of ticks
// finds nothing, also where the memory past the table's end still holds a shrunk table's record
// with its ring.
TEST_F(TickSearchTest, NumbersOutsideTheTableFindNothing)
{
    const int16_t wp = NeuesWertpapier("WEG", Ring(200));
    schreibe(wp, {kHeute9, kHeute9 + kSekunde, kHeute9 + 2 * kSekunde});
    ASSERT_EQ(suche(wp, kHeute9, 2), 1) << "found while in the table";
    tix::WPTabelle.resize(static_cast<size_t>(wp));
    for (const int16_t nr : {wp, int16_t(wp + 1), int16_t(0), int16_t(-1), int16_t(32767)}) {
        SCOPED_TRACE(nr);
        for (int16_t m : {0, 1, 2}) EXPECT_EQ(suche(nr, kHeute9 + kSekunde, m), 0) << m;
        int32_t satz = -1;
        TickSatz t = T(9, 9, 9);
        tix::suche_tick_mit_folgendem(nr, kHeute9 + kSekunde, satz, t);
        EXPECT_EQ(satz, 0);
        EXPECT_EQ(t.Datum, 0);
        int ticks = 0;
        tix::JeTickImBereich(nr, kHeute9, kHeute9 + 3 * kSekunde, [&](const TickSatz&) { ++ticks; });
        EXPECT_EQ(ticks, 0);
        float tief = 9, hoch = 9, erster = 9, letzter = 9;
        int32_t volumen = 9;
        tix::LiesTicks(nr, kHeute9, kHeute9 + 3 * kSekunde, tief, hoch, erster, letzter, volumen);
        EXPECT_EQ(std::vector<float>({tief, hoch, erster, letzter, float(volumen)}), std::vector<float>(5, 0.0f));
    }
}

TEST_F(TickSearchTest, ExamplesOfAnUnwrappedRing)
{
    // cap 1000, 250 ticks one second apart; runs of equal times where given.
    struct Fall {
        const char* name;
        int lauf_von, lauf_bis;  // records sharing the time of lauf_von (0 = none)
        double zeit;             // offset in seconds from record 1
        int erwartet[3];         // modus 0, 1, 2
    };
    const Fall faelle[] = {
        {"between 100 and 101", 0, 0, 99.5, {101, 100, 101}},
        {"exactly 101", 0, 0, 100, {102, 101, 101}},
        {"before the first", 0, 0, -5, {1, 0, 1}},
        {"after the newest", 0, 0, 260, {0, 250, 0}},
        {"at the newest", 0, 0, 249, {250, 250, 250}},
        {"run 120..125", 120, 125, 119, {126, 125, 120}},
        {"run 100..160", 100, 160, 99, {161, 160, 100}},
    };
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        const int16_t wp = NeuesWertpapier(std::string("R") + std::to_string(&f - faelle), Ring(1000));
        std::vector<double> zeiten;
        for (int i = 1; i <= 250; ++i) {
            const int basis = (f.lauf_von && i >= f.lauf_von && i <= f.lauf_bis) ? f.lauf_von : i;
            zeiten.push_back(kHeute9 + (basis - 1) * kSekunde);
        }
        schreibe(wp, zeiten);
        for (int16_t m = 0; m <= 2; ++m)
            EXPECT_EQ(suche(wp, kHeute9 + f.zeit * kSekunde, m), f.erwartet[m]) << f.name << " modus " << m;
    }
}

TEST_F(TickSearchTest, WrappedRingAnswersTheOldestSlotBeforeItsStart)
{
    const int16_t wp = NeuesWertpapier("W", Ring(200));
    std::vector<double> zeiten;
    for (int i = 0; i < 270; ++i) zeiten.push_back(kHeute9 + i * kSekunde);
    schreibe(wp, zeiten);
    ASSERT_EQ(wps(wp).TickZeiger, 70);
    EXPECT_EQ(suche(wp, kHeute9, 2), 71);
    EXPECT_EQ(suche(wp, kHeute9, 0), 71);
    EXPECT_EQ(suche(wp, kHeute9, 1), 0);
    // Ticks after 2036-11-22 (date above 50000) are ticks like any other.
    const int16_t spaet = NeuesWertpapier("SPAET", Ring(200));
    schreibe(spaet, {50001.25, 50001.5, 50001.75});
    EXPECT_EQ(suche(spaet, 50001.3, 2), 2);
    EXPECT_EQ(suche(spaet, 50001.3, 1), 1);
}

// Time-ordered (time, record) of the ring and what lower/upper bound say for every modus.
int32_t Erwartet(const std::vector<std::pair<double, int32_t>>& v, double zeit, int16_t modus)
{
    const auto lb = std::lower_bound(v.begin(), v.end(), zeit, [](const auto& e, double z) { return e.first < z; });
    const auto ub = std::upper_bound(v.begin(), v.end(), zeit, [](double z, const auto& e) { return z < e.first; });
    if (modus == 2) return lb == v.end() ? 0 : lb->second;
    if (modus == 0) {
        if (ub != v.end()) return ub->second;
        return !v.empty() && v.back().first == zeit ? v.back().second : 0;
    }
    return ub == v.begin() ? 0 : std::prev(ub)->second;
}

TEST_F(TickSearchTest, SearchAgreesWithLowerAndUpperBoundOnRingsWithRuns)
{
    struct Fall {
        int32_t cap, ticks;
    };
    std::mt19937 zufall(20240305);
    int nr = 0;
    // Rings beyond a few hundred records let the bisection cross the runs the reader keeps.
    for (const Fall f : {Fall{200, 150}, Fall{200, 200}, Fall{300, 437}, Fall{200, 201}, Fall{300, 899}, Fall{200, 1},
                         Fall{1250, 900}, Fall{1250, 2000}, Fall{2000, 2001}, Fall{900, 1}}) {
        const int16_t wp = NeuesWertpapier("P" + std::to_string(nr++), Ring(f.cap));
        std::vector<double> zeiten;
        double t = kHeute9;
        while (static_cast<int32_t>(zeiten.size()) < f.ticks) {
            const int lauf = std::uniform_int_distribution<int>(1, 12)(zufall);
            for (int i = 0; i < lauf && static_cast<int32_t>(zeiten.size()) < f.ticks; ++i) zeiten.push_back(t);
            t += std::uniform_int_distribution<int>(1, 3)(zufall) * kSekunde;
        }
        schreibe(wp, zeiten);

        // The ring keeps the newest min(ticks, cap) of them, record = ((index) mod cap) + 1.
        std::vector<std::pair<double, int32_t>> v;
        const int32_t drin = std::min(f.ticks, f.cap);
        for (int32_t i = f.ticks - drin; i < f.ticks; ++i) v.emplace_back(zeiten[static_cast<size_t>(i)], i % f.cap + 1);

        std::vector<double> proben = {v.front().first - kSekunde, v.back().first + kSekunde};
        for (const auto& e : v) {
            proben.push_back(e.first);
            proben.push_back(e.first + kSekunde / 2);
        }
        for (double z : proben)
            for (int16_t m : {0, 1, 2, 5})
                ASSERT_EQ(suche(wp, z, m), Erwartet(v, z, m))
                    << "cap " << f.cap << " ticks " << f.ticks << " modus " << m << " at " << (z - kHeute9) * 86400;
    }
}

TEST_F(TickSearchTest, ErrorLogsAndAnswersNothing)
{
    const int16_t wp = NeuesWertpapier("FEHLT", Ring(200));
    schreibe(wp, {kHeute9});
    core::fs::Remove(folder() + "FEHLT/trades.re2");
    EXPECT_EQ(suche(wp, kHeute9, 1), 0);
    EXPECT_TRUE(LogHat(logLines(), "F:hts2 " + folder() + "FEHLTDatei nicht gefunden"));
    core::FehlerZeigen = 1;
    int32_t satz = 5;
    TickSatz t;
    EXPECT_THROW(tix::suche_tick(wp, kHeute9, 1, satz, t), core::RuntimeError);
    EXPECT_EQ(satz, 0);
    core::FehlerZeigen = 0;
}

// ---- LiesTicks

struct Spanne {
    float tief = -1, hoch = -1, erster = -1, letzter = -1;
    int32_t volumen = -1;
};

Spanne Lies(int16_t wp, double von, double bis)
{
    Spanne s;
    tix::LiesTicks(wp, von, bis, s.tief, s.hoch, s.erster, s.letzter, s.volumen);
    return s;
}

void ErwarteNull(const Spanne& s)
{
    EXPECT_EQ(s.tief, 0);
    EXPECT_EQ(s.hoch, 0);
    EXPECT_EQ(s.erster, 0);
    EXPECT_EQ(s.letzter, 0);
    EXPECT_EQ(s.volumen, 0);
}

TEST_F(TickSearchTest, RangeAcrossTheEndOfTheFile)
{
    const int16_t wp = NeuesWertpapier("SPANNE", Ring(200));
    // 250 ticks a second apart: records 51..200 then 1..50; prices rise, every 7th has none.
    for (int i = 0; i < 250; ++i) {
        const float kurs = i % 7 == 3 ? 0.0f : 50.0f + static_cast<float>(i % 40);
        tix::schreib_trade2(wp, T(kurs, 1.5f, kHeute9 + i * kSekunde));
    }
    // Ticks 179..219 (records 180..200 and 1..20).
    const Spanne s = Lies(wp, kHeute9 + 179 * kSekunde, kHeute9 + 219 * kSekunde);
    float tief = 1e9f, hoch = -1e9f, erster = 0, letzter = 0;
    int32_t vol = 0;
    for (int i = 179; i <= 219; ++i) {
        if (i % 7 == 3) continue;
        const float k = 50.0f + static_cast<float>(i % 40);
        if (erster == 0) erster = k;
        tief = std::min(tief, k);
        hoch = std::max(hoch, k);
        letzter = k;
        vol = core::CLng(vol + 1.5);  // rounded at every step, halves to even
    }
    EXPECT_EQ(s.tief, tief);
    EXPECT_EQ(s.hoch, hoch);
    EXPECT_EQ(s.erster, erster);
    EXPECT_EQ(s.letzter, letzter);
    EXPECT_EQ(s.volumen, vol);
    EXPECT_NE(vol, 53);  // a single rounding of 35 * 1.5 would give 52 or 53
    EXPECT_TRUE(LogHat(logLines(), " " + folder() + "SPANNE Sätze: 41 von 200"));
}

TEST_F(TickSearchTest, RangesWithoutTicks)
{
    const int16_t wp = NeuesWertpapier("TAG", Ring(200));
    tix::schreib_trade2(wp, T(10, 1, kHeute9 - 1));  // yesterday
    tix::schreib_trade2(wp, T(11, 2, kHeute9));
    tix::schreib_trade2(wp, T(0, 2, kHeute9 + 60 * kSekunde));
    tix::schreib_trade2(wp, T(12, 3, kHeute9 + 600 * kSekunde));

    ErwarteNull(Lies(wp, kHeute9 - 1 + 0.1, kHeute9 - 1 + 0.2));  // the day after von has no tick
    ErwarteNull(Lies(wp, kHeute9 + 0.5, kHeute9 + 0.6));           // after the newest tick

    // Between two ticks of the day: no tick in range, not the whole ring.
    Spanne s = Lies(wp, kHeute9 + 100 * kSekunde, kHeute9 + 200 * kSekunde);
    EXPECT_EQ(s.tief, 999999.0f);
    EXPECT_EQ(s.hoch, -999999.0f);
    EXPECT_EQ(s.erster, 0);
    EXPECT_EQ(s.volumen, 0);
    EXPECT_TRUE(LogEnthaelt(logLines(), "TAG Sätze: 0 von 200"));

    // Only a tick without price in range.
    s = Lies(wp, kHeute9 + 30 * kSekunde, kHeute9 + 90 * kSekunde);
    EXPECT_EQ(s.tief, 999999.0f);
    EXPECT_EQ(s.volumen, 0);

    s = Lies(wp, 45356.0, kHeute9 + 0.1);
    EXPECT_EQ(s.erster, 11);
    EXPECT_EQ(s.letzter, 12);
    EXPECT_EQ(s.volumen, 5);

    wps(wp).Art = tix::wpart::Extern;
    ErwarteNull(Lies(wp, 45356.0, kHeute9 + 0.1));

    const int16_t leer = NeuesWertpapier("LEER", Ring(200));
    ErwarteNull(Lies(leer, 45356.0, kHeute9 + 0.1));
}

// A range read through several runs of the ring, also across the end of the file, and what
// events that run while LiesTicks reads do to it: a tick rewritten in the range before its
// blocks are read is seen, and so is a ring replaced and closed meanwhile.
TEST_F(TickSearchTest, RangesOfLargeRingsAndWritesWhileEventsRun)
{
    struct Fall {
        const char* name;
        int32_t cap, ticks, von, bis;  // ticks one second apart; von, bis as tick indexes
        int eingriff;                  // 0 none, 1 a tick of the range rewritten, 2 the ring replaced
    };
    const Fall faelle[] = {
        {"many runs", 1250, 1100, 10, 1050, 0},
        {"more runs than the reader keeps", 10000, 9000, 5, 8990, 0},
        {"across the end of the file", 1250, 2000, 900, 1990, 0},
        {"a tick rewritten", 1250, 2000, 900, 1990, 1},
        {"the ring replaced", 1250, 2000, 900, 1990, 2},
    };
    const auto kursVon = [](int i) { return 10.0f + static_cast<float>(i % 50); };
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        const int16_t wp = NeuesWertpapier(std::string("G") + std::to_string(&f - faelle), Ring(f.cap));
        for (int i = 0; i < f.ticks; ++i) tix::schreib_trade2(wp, T(kursVon(i), 1, kHeute9 + i * kSekunde));
        // Tick i sits in record (i mod cap) + 1.
        const int32_t mitte = ((f.von + f.bis) / 2) % f.cap + 1;
        const std::string ring = folder() + "G" + std::to_string(&f - faelle) + "/trades.re2";
        bool eingegriffen = false;
        core::SetEventPump([&] {
            if (eingegriffen || f.eingriff == 0) return;
            eingegriffen = true;
            if (f.eingriff == 1) {
                core::RecordFile r(ring, tix::kTickSatzBytes);
                std::array<uint8_t, tix::kTickSatzBytes> rec{};
                r.read(mitte, rec);
                tix::TickSatz t = tix::UnpackTickSatz(rec);
                t.Kurs = 500;
                tix::PackTickSatz(t, rec);
                r.write(mitte, rec);
                return;
            }
            // The same ticks, every price doubled, installed by a rename as the tools do.
            std::string bytes = readFile("G" + std::to_string(&f - faelle) + "/trades.re2");
            for (size_t at = 0; at + 16 <= bytes.size(); at += 16) {
                tix::TickSatz t = tix::UnpackTickSatz(
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + at, 16));
                t.Kurs *= 2;
                tix::PackTickSatz(t, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + at, 16));
            }
            core::fs::ReplaceFile(ring, bytes);
            tix::SchliesseTickRinge(wp);
        });
        // The events run once the last pump is a few milliseconds past.
        std::this_thread::sleep_for(std::chrono::milliseconds(core::kPumpIntervalMs + 2));
        const Spanne s = Lies(wp, kHeute9 + f.von * kSekunde, kHeute9 + f.bis * kSekunde);
        core::SetEventPump({});
        ASSERT_EQ(eingegriffen, f.eingriff != 0) << f.name;

        const float faktor = f.eingriff == 2 ? 2.0f : 1.0f;
        float tief = 1e9f, hoch = -1e9f;
        for (int i = f.von; i <= f.bis; ++i) {
            const float k = (f.eingriff == 1 && i % f.cap + 1 == mitte ? 500.0f : kursVon(i)) * faktor;
            tief = std::min(tief, k);
            hoch = std::max(hoch, k);
        }
        EXPECT_EQ(s.tief, tief) << f.name;
        EXPECT_EQ(s.hoch, hoch) << f.name;
        EXPECT_EQ(s.erster, kursVon(f.von) * faktor) << f.name;
        EXPECT_EQ(s.letzter, kursVon(f.bis) * faktor) << f.name;
        EXPECT_EQ(s.volumen, f.bis - f.von + 1) << f.name;
    }
}

// Today's first tick, found beside the last tick before midnight (the previous close does that
// search), answers the next day range read of the security from midnight without a search of
// its own while the ring is unchanged; every way a ring changes in between is seen.
TEST_F(TickSearchTest, FirstTickOfTheDayFoundBesideTheLastOneBeforeMidnight)
{
    constexpr double kMitternacht = 45356.0;
    const double bis = kHeute9 + 0.1;
    struct Fall {
        const char* name;
        bool heuteTicks;  // two ticks of today besides yesterday's
        int eingriff;     // 0 none, 1 a tick written, 2 the buffer writer, 3 a tool and the averages, 4 the rings closed, 5 the file gone, 6 a whole ring of ticks written
        float erster;     // the day's first price then read
    };
    const Fall faelle[] = {
        {"yesterday only", false, 0, 0},
        {"ticks of today", true, 0, 31},
        {"a tick of midnight itself", true, 0, 30},
        {"a tick written meanwhile", false, 1, 77},
        {"a tick written after today's", true, 1, 31},
        {"the ring written back from the buffer", false, 2, 12},
        {"a tool replaced the ring", false, 3, 12},
        {"the ring replaced and closed", false, 4, 12},
        {"the file gone: not searched again", false, 5, 0},
        {"a whole ring written meanwhile: the pointer as before", false, 6, 50},
    };
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        const std::string name = std::string("H") + std::to_string(&f - faelle);
        const int16_t wp = NeuesWertpapier(name, Ring(200));
        for (int i = 0; i < 3; ++i) tix::schreib_trade2(wp, T(10.0f + i, 1, kMitternacht - 0.4 + i * 0.1));
        if (std::string(f.name) == "a tick of midnight itself") tix::schreib_trade2(wp, T(30, 1, kMitternacht));
        if (f.heuteTicks) {
            tix::schreib_trade2(wp, T(31, 2, kHeute9));
            tix::schreib_trade2(wp, T(32, 3, kHeute9 + 60 * kSekunde));
        }
        int32_t satz = -1;
        TickSatz t;
        tix::suche_tick_mit_folgendem(wp, kMitternacht, satz, t);
        EXPECT_EQ(satz, suche(wp, kMitternacht, 1)) << f.name;
        EXPECT_EQ(t.Kurs, std::string(f.name) == "a tick of midnight itself" ? 30.0f : 12.0f) << f.name;

        const std::string ring = folder() + name + "/trades.re2";
        // Yesterday's newest tick moved to 08:00 today, in place: the pointer stays.
        const auto heuteGemacht = [&] {
            std::string bytes = readFile(name + "/trades.re2");
            auto* p = reinterpret_cast<uint8_t*>(bytes.data()) + 2 * tix::kTickSatzBytes;
            TickSatz x = tix::UnpackTickSatz(std::span<const uint8_t>(p, tix::kTickSatzBytes));
            x.Datum = kMitternacht + 8.0 / 24;
            tix::PackTickSatz(x, std::span<uint8_t>(p, tix::kTickSatzBytes));
            return bytes;
        };
        switch (f.eingriff) {
        case 1: tix::schreib_trade2(wp, T(77, 1, kHeute9 + (f.heuteTicks ? 120 : -60) * kSekunde)); break;
        case 2: {
            int32_t ende = 0;
            tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 0, "", ende, 1);
            tix::TickPuffer[3].Datum = kMitternacht + 8.0 / 24;
            tix::SGPuffer(wp, tix::TickPuffer, 0, nullptr, 0, 1);
            break;
        }
        case 3:
            core::fs::ReplaceFile(ring, heuteGemacht());
            tix::alle_gd_init(wp, 0);
            break;
        case 4:
            core::fs::ReplaceFile(ring, heuteGemacht());
            tix::SchliesseTickRinge(wp);
            break;
        case 5: core::fs::Remove(ring); break;
        case 6: {
            const int32_t vorher = wps(wp).TickZeiger;
            for (int i = 0; i < 200; ++i) tix::schreib_trade2(wp, T(50.0f + i, 1, kHeute9 + i * kSekunde));
            ASSERT_EQ(wps(wp).TickZeiger, vorher) << f.name;
            break;
        }
        default: break;
        }
        const size_t zeilen = logLines().size();
        const Spanne s = Lies(wp, kMitternacht, bis);
        EXPECT_EQ(s.erster, f.erster) << f.name;
        if (f.eingriff == 5) {
            // Nothing of today was there, and the ring was not opened again to learn it.
            ErwarteNull(s);
            EXPECT_EQ(logLines().size(), zeilen) << f.name;
            continue;
        }
        // The same as a read that searches afresh.
        tix::TickSucheVergessen();
        const Spanne frisch = Lies(wp, kMitternacht, bis);
        EXPECT_EQ(s.tief, frisch.tief) << f.name;
        EXPECT_EQ(s.hoch, frisch.hoch) << f.name;
        EXPECT_EQ(s.erster, frisch.erster) << f.name;
        EXPECT_EQ(s.letzter, frisch.letzter) << f.name;
        EXPECT_EQ(s.volumen, frisch.volumen) << f.name;
    }
    // A read from another time does not take what was kept for midnight.
    const int16_t wp = NeuesWertpapier("ANDERS", Ring(200));
    tix::schreib_trade2(wp, T(5, 1, kMitternacht - 0.2));
    tix::schreib_trade2(wp, T(6, 1, kMitternacht + 8.0 / 24));
    tix::schreib_trade2(wp, T(7, 1, kHeute9));
    int32_t satz = 0;
    TickSatz t;
    tix::suche_tick_mit_folgendem(wp, kMitternacht, satz, t);
    EXPECT_EQ(Lies(wp, kHeute9, bis).erster, 7.0f);
}

// ---- lies_tickpuffer

class TickPufferTest : public TickSearchTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        TickSearchTest::SetUp();
        wp = NeuesWertpapier("PUF", Ring(300, 1));
        for (int i = 0; i < 437; ++i) {
            tix::schreib_trade2(wp, T(static_cast<float>(i), 1, kHeute9 + i * kSekunde));
            tix::schreib_bidask(wp, wps(wp).TickZeiger, tix::BidAskSatz{static_cast<float>(i) - 0.5f, 0.25f, 0});
        }
        ASSERT_EQ(wps(wp).TickZeiger, 137);
    }
    std::string ringDateiKopf(size_t saetze) { return readFile("PUF/trades.re2").substr(0, saetze * 16); }
};

TEST_F(TickPufferTest, StartZeroPutsRecordIIntoEntryI)
{
    for (int16_t schnell : {0, 1}) {
        int32_t ende = -1;
        tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 0, "", ende, schnell);
        ASSERT_EQ(tix::TickPuffer.size(), 301u);
        EXPECT_EQ(ende, 300);
        for (int32_t i = 1; i <= 300; ++i) {
            TickSatz t;
            tix::lies_trade2(wp, i, t);
            ASSERT_EQ(tix::TickPuffer[static_cast<size_t>(i)].Datum, t.Datum) << i;
            ASSERT_EQ(tix::TickPuffer[static_cast<size_t>(i)].Kurs, t.Kurs) << i;
        }
    }
    EXPECT_TRUE(LogHat(logLines(), "LGP 0"));
}

TEST_F(TickPufferTest, StartCapMinusPointerPutsTheBufferInTimeOrder)
{
    for (int16_t schnell : {0, 1}) {
        int32_t ende = -1;
        tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 300 - 137, "", ende, schnell);
        EXPECT_EQ(ende, 163);
        EXPECT_EQ(tix::TickPuffer[300].Kurs, 436.0f);  // newest tick, record 137
        EXPECT_EQ(tix::TickPuffer[1].Kurs, 137.0f);    // oldest slot, record 138
        for (size_t i = 2; i <= 300; ++i) ASSERT_GT(tix::TickPuffer[i].Datum, tix::TickPuffer[i - 1].Datum) << i;
    }
}

TEST_F(TickPufferTest, BidAskFileAndAForeignFile)
{
    int32_t ende = 0;
    tix::lies_tickpuffer(wp, tix::TickPuffer, 1, nullptr, 0, 0, "", ende, 1);
    const tix::BidAskSatz b = tix::AlsBidAsk(tix::TickPuffer[137]);
    EXPECT_EQ(b.Bid, 435.5f);
    EXPECT_EQ(b.Ask, 0.25f);

    // A file of two blocks: its own capacity of 200.
    std::string zwei(200 * 16, '\0');
    std::vector<uint8_t> rec(16);
    tix::PackTickSatz(T(77, 1, 45000), rec);
    std::copy(rec.begin(), rec.end(), zwei.begin() + 199 * 16);
    writeFile("fremd.re2", zwei);
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 0, folder() + "fremd.re2", ende, 0);
    EXPECT_EQ(tix::TickPuffer.size(), 201u);
    EXPECT_EQ(ende, 200);
    EXPECT_EQ(tix::TickPuffer[200].Kurs, 77.0f);
}

TEST_F(TickPufferTest, RingsThatDoNotFitAreRefusedOrCut)
{
    // Capacity not a multiple of 100: refused, and no stale buffer stays behind.
    int32_t ende = 0;
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 0, "", ende, 0);
    const int16_t schief = NeuesWertpapier("SCHIEF", Ring(250));
    tix::lies_tickpuffer(schief, tix::TickPuffer, 0, nullptr, 0, 0, "", ende, 1);
    EXPECT_EQ(tix::TickPuffer.size(), 1u);
    EXPECT_TRUE(LogHat(logLines(), "HGP F:Tickkapazität 250 ist kein Vielfaches von 100"));

    // A file shorter than its ring: positions past the buffer are dropped and logged.
    core::fs::ReplaceFile(folder() + "PUF/trades.re2", ringDateiKopf(100));
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 50, "", ende, 1);
    EXPECT_EQ(tix::TickPuffer.size(), 101u);
    EXPECT_EQ(tix::TickPuffer[51].Kurs, 300.0f);  // record 1 holds tick 300
    EXPECT_EQ(tix::TickPuffer[100].Kurs, 349.0f);
    EXPECT_TRUE(LogEnthaelt(logLines(), "HGP F:"));

    core::fs::Remove(folder() + "PUF/trades.re2");
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 0, "", ende, 1);
    EXPECT_EQ(tix::TickPuffer.size(), 1u);
    EXPECT_TRUE(LogHat(logLines(), "HGP F:Datei nicht gefunden"));
}

bool HatRot(const QLabel& l)
{
    const QImage img = l.pixmap().toImage();
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, img.height() / 2) == QColor(255, 0, 0)) return true;
    return false;
}

int RotBreite(const QLabel& l)
{
    const QImage img = l.pixmap().toImage();
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, img.height() / 2) == QColor(255, 0, 0)) ++n;
    return n;
}

TEST_F(TickPufferTest, ProgressBarGrowsWhileReadingAndIsClearedAfter)
{
    QLabel bild;
    bild.resize(120, 8);
    std::vector<int> breiten;
    core::SetEventPump([&] { breiten.push_back(RotBreite(bild)); });
    int32_t ende = 0;
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, &bild, 1, 0, "", ende, 1);
    ASSERT_EQ(breiten.size(), 3u);  // 3 blocks, a mark at every block
    EXPECT_EQ(breiten, (std::vector<int>{40, 80, 120}));
    EXPECT_FALSE(HatRot(bild));

    QLabel ohne;
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, &ohne, 0, 0, "", ende, 1);
    EXPECT_TRUE(ohne.pixmap().isNull());
    core::SetEventPump({});
}


// ---- highs and lows from bars

class TickBarHiLoTest : public TickSearchTest {
protected:
    // Interval 1: 8 hourly bars a day, 5 days from Monday 2024-03-04; today is slots 9..16.
    int16_t NeuMitBalken(const std::string& name)
    {
        vxtest::Geometrie g = Ring(200);
        g.basisTag = 45355.0;
        return NeuesWertpapier(name, g);
    }
    void balken(int16_t wp, int32_t slot, float last, float high, float low, float open)
    {
        tix::KursSatz k;
        k.Last = last;
        k.High = high;
        k.Low = low;
        k.Open = open;
        k.IntVol = 10;
        const tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
        std::vector<uint8_t> rec(tix::kKursSatzBytes);
        tix::PackKursSatz(k, rec);
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
        f.write(tix::PhysischerSatz(slot, iv.Kapazitaet, iv.Zeiger), rec);
    }
    // A time inside today's hourly bar that ends at the given hour.
    static double inBar(int stunde) { return 45356.0 + (stunde - 0.5) / 24.0; }
};

struct HiLo {
    float tief = -7, hoch = -7, letzter = -7, erster = -7;
};

HiLo BarHiLo(int16_t wp, double von, double bis)
{
    HiLo h;
    tix::HiLoAusKursen(wp, von, bis, h.tief, h.hoch, h.letzter, h.erster, 1);
    return h;
}

TEST_F(TickBarHiLoTest, BarsOfARangeAlsoAcrossTheEndOfTheFile)
{
    for (int32_t zeiger : {1, 30}) {  // with 30, slots 10..13 lie in records 39, 40, 1, 2
        vxtest::ResetQuoteStorage();
        const int16_t wp = NeuMitBalken("BAR" + std::to_string(zeiger));
        tix::IntervallTabelle[1][static_cast<size_t>(wp)].Zeiger = zeiger;
        ASSERT_EQ(tix::SucheBar(inBar(11), 1, wp), tix::PhysischerSatz(10, 40, zeiger));
        balken(wp, 9, 50, 200, 1, 50);      // outside the range
        balken(wp, 10, 0, 0, 0, 0);         // empty
        balken(wp, 11, 101, 0, 99, 100.5f); // no high: the close stands for it
        balken(wp, 12, 104, 103.5f, 98, 0);
        balken(wp, 13, 0, 0, 0, 0);
        balken(wp, 14, 60, 300, 2, 60);
        const HiLo h = BarHiLo(wp, inBar(11), inBar(14));
        EXPECT_EQ(h.hoch, 103.5f) << zeiger;
        EXPECT_EQ(h.tief, 98) << zeiger;
        EXPECT_EQ(h.letzter, 104) << zeiger;
        EXPECT_EQ(h.erster, 100.5f) << zeiger;
    }
}

TEST_F(TickBarHiLoTest, RangesWithoutPricesAndBeforeTheRing)
{
    const int16_t wp = NeuMitBalken("OHNE");
    // Slots 11 and 12: a negative close (standing in for high and low) and a negative open.
    balken(wp, 11, -3, 0, 0, 0);
    balken(wp, 12, 0, 0, 0, -2);
    HiLo h = BarHiLo(wp, inBar(12), inBar(13));
    EXPECT_EQ(h.hoch, -3);
    EXPECT_EQ(h.tief, -3);
    EXPECT_EQ(h.letzter, -3);  // no positive close: the close of the first bar
    EXPECT_EQ(h.erster, -2);   // no positive open: the open of the last bar
    h = BarHiLo(wp, inBar(14), inBar(15));
    EXPECT_EQ(h.hoch, 0);
    EXPECT_EQ(h.tief, 0);

    h = BarHiLo(wp, 45300.5, inBar(13));
    EXPECT_EQ(h.hoch, -7);
    EXPECT_EQ(h.erster, -7);
}

// The day range as it was computed through the loader's series of fill mode 0.
HiLo HiLoUeberReihen(int16_t wp, double von, double bis)
{
    HiLo h;
    const int32_t a = tix::SucheBar(von, 1, wp);
    const int32_t e = tix::SucheBar(bis, 1, wp);
    if (a < 1 || e < 1) return h;
    const int32_t cap = tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
    int32_t n = e - a + 1;
    if (e < a) n += cap;
    tix::Reihenblock ra, rb;
    ra.dimensioniere(n);
    rb.dimensioniere(n);
    int32_t start = a, bis_ = n;
    tix::Lieskurs(0, tix::OrdnerQuelle{}, wp, 1, start, bis_, 1, ra, rb, 0, 0, tix::TickZeitpuffer);
    float hoch = 0, tief = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const float bh = ra.Reihe[2][static_cast<size_t>(i)], bt = ra.Reihe[3][static_cast<size_t>(i)];
        if (bh != 0 && (hoch == 0 || bh > hoch)) hoch = bh;
        if (bt != 0 && (tief == 0 || bt < tief)) tief = bt;
    }
    h.hoch = hoch;
    h.tief = tief;
    h.letzter = ra.Reihe[1][1];
    for (int32_t i = n; i >= 1; --i)
        if (ra.Reihe[1][static_cast<size_t>(i)] > 0) {
            h.letzter = ra.Reihe[1][static_cast<size_t>(i)];
            break;
        }
    h.erster = ra.Reihe[5][static_cast<size_t>(n)];
    for (int32_t i = 1; i <= n; ++i)
        if (ra.Reihe[5][static_cast<size_t>(i)] > 0) {
            h.erster = ra.Reihe[5][static_cast<size_t>(i)];
            break;
        }
    return h;
}

TEST_F(TickBarHiLoTest, SameRangeAsThroughTheLoadersSeries)
{
    // Random bars in every slot (some empty, some without high or low, some below zero), over
    // rings whose day lies straight, across the end of the file, cut short or missing.
    struct Fall {
        const char* name;
        int32_t zeiger;
        int von, bis;          // hours of today's bars (inBar)
        int64_t kuerzen;       // the bar file cut to this many records (-1 = as it is)
        bool ohneDatei;
    };
    const Fall faelle[] = {
        {"ganzer Tag", 1, 1, 8, -1, false},
        {"ein Balken", 1, 5, 5, -1, false},
        {"ueber das Dateiende", 30, 1, 8, -1, false},
        {"Ende im ersten Satz", 32, 2, 8, -1, false},
        {"Datei zu kurz", 1, 1, 8, 12, false},
        {"Datei zu kurz ueber das Ende", 30, 1, 8, 39, false},
        {"ohne Datei", 1, 1, 8, -1, true},
    };
    std::mt19937 zufall(7);
    std::uniform_real_distribution<float> preis(-5, 120);
    std::uniform_int_distribution<int> art(0, 5);
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        const int16_t wp = NeuMitBalken(std::string("ZUF") + std::to_string(&f - faelle));
        tix::IntervallTabelle[1][static_cast<size_t>(wp)].Zeiger = f.zeiger;
        for (int32_t slot = 1; slot <= 40; ++slot) {
            const int a = art(zufall);
            const float last = a == 0 ? 0 : preis(zufall);
            const float high = a == 1 ? 0 : last + 2, low = a == 2 ? 0 : last - 2, open = a == 3 ? 0 : preis(zufall);
            balken(wp, slot, last, high, low, open);
        }
        const std::string datei = tix::KursDateiName(wp, 1);
        if (f.kuerzen >= 0) {
            const std::string alt = *core::fs::ReadBytes(datei);
            core::fs::Remove(datei);
            core::fs::AppendBytes(datei, alt.substr(0, static_cast<size_t>(f.kuerzen) * tix::kKursSatzBytes));
        }
        if (f.ohneDatei) {
            ASSERT_TRUE(core::fs::Remove(datei)) << datei;
            ASSERT_FALSE(core::fs::IsFile(datei)) << datei;
        }
        // The new reader first: the log marks a repeated line as a repetition.
        const size_t vorher = logLines().size();
        const HiLo neu = BarHiLo(wp, inBar(f.von), inBar(f.bis));
        const std::vector<std::string> alle = logLines();
        const std::vector<std::string> zeilen(alle.begin() + static_cast<std::ptrdiff_t>(std::min(vorher, alle.size())), alle.end());
        EXPECT_EQ(LogEnthaelt(zeilen, "F:Lieskurs"), f.ohneDatei) << f.name;
        const HiLo alt = HiLoUeberReihen(wp, inBar(f.von), inBar(f.bis));
        EXPECT_EQ(neu.hoch, alt.hoch) << f.name;
        EXPECT_EQ(neu.tief, alt.tief) << f.name;
        EXPECT_EQ(neu.letzter, alt.letzter) << f.name;
        EXPECT_EQ(neu.erster, alt.erster) << f.name;
        EXPECT_EQ(neu.hoch == 0, f.ohneDatei) << f.name << " " << neu.hoch << " " << neu.tief << " " << neu.letzter << " " << neu.erster;
    }
}

TEST_F(TickBarHiLoTest, DayRangesOfTheQuoteRowsFromTicksAndMinutes)
{
    core::clock::SetFixed(45356.0 + 13.5 / 24.0, 1000000);  // today 13:30
    const int16_t beide = NeuMitBalken("BEIDE");
    const int16_t nurBar = NeuMitBalken("NURBAR");
    const int16_t ohnePreis = NeuMitBalken("OHNEPREIS");
    vxtest::Geometrie ext;
    ext.art = tix::wpart::Extern;
    NeuesWertpapier("EXTERN", ext);

    for (float k : {100.0f, 105.0f, 95.0f, 101.0f}) tix::schreib_trade2(beide, T(k, 1, inBar(12)));
    balken(beide, 10, 99, 107, 96, 99);
    balken(nurBar, 11, 20, 22, 18, 19);
    tix::schreib_trade2(ohnePreis, T(0, 5, inBar(11)));

    tix::LiesHilo();
    const auto& z1 = tix::KurszeilenTabelle[static_cast<size_t>(beide)];
    EXPECT_EQ(z1.High, 107);
    EXPECT_EQ(z1.Low, 95);
    EXPECT_EQ(z1.Open, 99);
    const auto& z2 = tix::KurszeilenTabelle[static_cast<size_t>(nurBar)];
    EXPECT_EQ(z2.High, 22);
    EXPECT_EQ(z2.Low, 18);  // no tick today: the bars' low stands
    EXPECT_EQ(z2.Open, 19);
    const auto& z3 = tix::KurszeilenTabelle[static_cast<size_t>(ohnePreis)];
    EXPECT_EQ(z3.High, 0);
    EXPECT_EQ(z3.Low, 0);
    EXPECT_TRUE(LogHat(logLines(), "Z LiesHilo : 0"));
    EXPECT_TRUE(LogHat(logLines(), "Durch Minuten korrigiert:  5"));
    for (const auto& l : logLines()) EXPECT_EQ(l.find("F:"), std::string::npos) << l;

    tix::KurszeilenTabelle[static_cast<size_t>(nurBar)] = tix::KurszeileSatz{};
    tix::KurszeilenTabelle[static_cast<size_t>(nurBar)].Last = 5;
    tix::HiLoTagMinuten();
    EXPECT_EQ(z2.Last, 20);
    EXPECT_EQ(z2.High, 22);
    EXPECT_EQ(z2.Low, 18);
    EXPECT_EQ(z2.Open, 19);
    EXPECT_EQ(tix::KurszeilenTabelle[static_cast<size_t>(ohnePreis)].Last, 0);
    EXPECT_TRUE(LogHat(logLines(), "HiLo des Tages aus Minuten"));
}

TEST_F(TickBarHiLoTest, BarFilesOfTheWrongLength)
{
    const int16_t wp = NeuMitBalken("LANG");
    vxtest::Geometrie ext;
    ext.art = tix::wpart::Extern;
    NeuesWertpapier("EXTERN", ext);
    tix::pruef_kursdateien();
    for (const auto& l : logLines()) EXPECT_EQ(l.find("Falsch"), std::string::npos) << l;

    core::fs::AppendBytes(tix::KursDateiName(wp, 2), std::string(48, '\0'));
    core::fs::Remove(tix::KursDateiName(wp, 3));
    tix::pruef_kursdateien();
    const int32_t k2 = tix::IntervallTabelle[2][static_cast<size_t>(wp)].Kapazitaet;
    const int32_t k3 = tix::IntervallTabelle[3][static_cast<size_t>(wp)].Kapazitaet;
    EXPECT_TRUE(LogHat(logLines(), "Falsch " + tix::KursDateiName(wp, 2) + " " + std::to_string((k2 + 1) * 48) + " " +
                                       std::to_string(k2 * 48)));
    EXPECT_TRUE(LogHat(logLines(), "Falsch " + tix::KursDateiName(wp, 3) + " 0 " + std::to_string(k3 * 48)));
    EXPECT_FALSE(LogEnthaelt(logLines(), "kurs1.rel"));
}

}  // namespace tick_search_tests
