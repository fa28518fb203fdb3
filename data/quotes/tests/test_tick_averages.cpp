/*
 * Checks the volume-weighted averages kept over the ticks of a ring file. A window reaches back
 * from the newest tick until its volume meets Menge * Faktor, or until the ring gives no more. The
 * writers schreib_trade2 and schreib_trade2block store ticks and move TickZeiger; GDupdate then
 * carries the windows in GDTabelle forward and puts Umsatz / Volumen into GDWerte. An
 * initialisation scans the ring backwards from the pointer and serves as the yardstick for the
 * updates. A test therefore sets the targets first, initialises where it needs a starting window,
 * and then alternates writing and updating.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "data/quotes/quote_row.h"
#include "tick_test_helpers.h"

namespace tick_averages_tests {

using ticktest::LogHat;
using ticktest::Ring;
using ticktest::T;
using tix::GDSatz;
using tix::TickSatz;

// Times are counted in days, so 9.0 / 24.0 adds nine hours, or 0.375. The step of 1e-5 used below
// is 0.864 seconds and keeps the ticks in rising order.
constexpr double kHeute9 = 45356.0 + 9.0 / 24.0;

class TickAverageTest : public vxtest::QuoteFolderTest {
protected:
    tix::WPSatz& wps(int16_t wp) { return tix::WPTabelle[static_cast<size_t>(wp)]; }
    GDSatz& gd(int16_t k, int16_t wp) { return tix::GDTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)]; }
    // The volume target of average k is menge * faktor; a menge of 0 switches the average off.
    void setze(int16_t k, int16_t wp, int16_t menge, int16_t faktor)
    {
        gd(k, wp).Menge = menge;
        gd(k, wp).Faktor = faktor;
    }
    // What a fresh initialisation from the ring gives, leaving the table as it was.
    GDSatz Referenz(int16_t wp, int16_t k)
    {
        // gd_init writes its result straight into the table, so the entry is saved and put back.
        // Otherwise the next GDupdate would continue from the fresh window and the comparison
        // would prove nothing.
        const GDSatz alt = gd(k, wp);
        core::RecordFile f(tix::TickDateiName(wp), tix::kTickBlockBytes, core::RecordFile::Mode::Read);
        tix::gd_init(f, k, wp, nullptr);
        const GDSatz ref = gd(k, wp);
        gd(k, wp) = alt;
        return ref;
    }
};

TEST_F(TickAverageTest, UpdatingTickByTickEqualsInitialisingFromTheRing)
{
    // Even volumes never meet an odd target exactly, and quarter prices keep the sums exact.
    const int16_t mengen[6] = {0, 301, 1999, 51, 7777, 30001};
    // Index 0 is unused. Average 5 wants 300010, which is out of reach: 300 ticks of at most 500
    // give 150000. It covers the branches for a target not met, while the others normally meet
    // theirs.
    const int16_t faktoren[6] = {0, 1, 1, 1, 1, 10};
    std::mt19937 zufall(5032024);
    for (const int32_t cap : {200, 300}) {
        vxtest::ResetQuoteStorage();
        const int16_t wp = NeuesWertpapier("GD" + std::to_string(cap), Ring(cap));
        for (int16_t k = 1; k <= 5; ++k) setze(k, wp, mengen[k], faktoren[k]);
        tix::alle_gd_init(wp, 0);
        const auto tick = [&](double datum) {
            // One tick in 40 on average has price 0 and one has -1; both count as ticks without a
            // price. The rest lie between 50 and 150 in quarters, with even volumes from 2 to 500.
            const int art = std::uniform_int_distribution<int>(0, 39)(zufall);
            const float kurs = art == 0 ? 0.0f : art == 1 ? -1.0f : std::uniform_int_distribution<int>(200, 600)(zufall) * 0.25f;
            return T(kurs, 2.0f * std::uniform_int_distribution<int>(1, 250)(zufall), datum);
        };
        int32_t geschrieben = 0;
        double datum = kHeute9;
        // Five times round the ring and 37 ticks more, so the pointer wraps repeatedly and stops
        // in the middle.
        while (geschrieben < 5 * cap + 37) {
            if (std::uniform_int_distribution<int>(0, 3)(zufall) == 0) {
                std::vector<TickSatz> block;
                for (int i = std::uniform_int_distribution<int>(2, 6)(zufall); i > 0; --i) {
                    block.push_back(tick(datum += 1e-5));
                    // geschrieben counts stored ticks only. In a block of 6 the ticks with i = 6
                    // and i = 3 lose their volume, so 4 are counted.
                    if (i % 3 == 0) block.back().Volumen = 0;  // not stored by the block writer
                    else ++geschrieben;
                }
                tix::schreib_trade2block(wp, static_cast<int16_t>(block.size()), block);
            } else {
                tix::schreib_trade2(wp, tick(datum += 1e-5));
                ++geschrieben;
            }
            // One update follows a whole block, so the windows must also take in several new ticks
            // at once.
            tix::GDupdate(wp);

            const int32_t ptr = wps(wp).TickZeiger;
            for (int16_t k = 1; k <= 5; ++k) {
                const GDSatz ref = Referenz(wp, k);
                const GDSatz& upd = gd(k, wp);
                const std::string wo = "cap " + std::to_string(cap) + " tick " + std::to_string(geschrieben) +
                                       " average " + std::to_string(k);
                const float ziel = static_cast<float>(mengen[k]) * faktoren[k];
                // With volume 0 there is nothing to divide by, and the update leaves the last
                // value in place.
                if (upd.Volumen != 0) {
                    ASSERT_EQ(tix::GDWerte[static_cast<size_t>(k)][static_cast<size_t>(wp)].Aktuell,
                              upd.Umsatz / upd.Volumen) << wo;
                }
                // Target met inside the ring: both ways must agree exactly. Prices times volumes
                // are multiples of 0.5, which a float holds exactly up to 8388608; the largest of
                // these windows stays near 1.24 million.
                if (ref.Volumen >= ziel && ref.Ticks < cap) {
                    ASSERT_EQ(upd.Start, ref.Start) << wo;
                    ASSERT_EQ(upd.Ticks, ref.Ticks) << wo;
                    ASSERT_EQ(upd.Volumen, ref.Volumen) << wo;
                    ASSERT_EQ(upd.Umsatz, ref.Umsatz) << wo;
                } else if (geschrieben < cap) {
                    // Not met in a ring not yet full: the same ticks; the scan also counts the empty slot.
                    ASSERT_EQ(upd.Volumen, ref.Volumen) << wo;
                    // The turnover of average 5 can grow past the exact range of a float, and the
                    // two ways add in opposite order, so a small relative difference is allowed.
                    ASSERT_NEAR(upd.Umsatz, ref.Umsatz, std::fabs(ref.Umsatz) * 1e-6) << wo;
                    ASSERT_EQ(upd.Ticks, ptr) << wo;
                    ASSERT_EQ(ref.Ticks, ptr + 1) << wo;
                } else {
                    // Not met in a full ring: the update keeps all but the oldest tick.
                    TickSatz aeltester;
                    tix::lies_trade2(wp, ref.Start, aeltester);
                    ASSERT_EQ(ref.Ticks, cap) << wo;
                    ASSERT_EQ(upd.Ticks, cap - 1) << wo;
                    // Record numbers start at 1, so the successor wraps by % cap + 1: in a ring of
                    // 200, 51 becomes 52 and 200 becomes 1.
                    ASSERT_EQ(upd.Start, ref.Start % cap + 1) << wo;
                    // A tick without a price never entered the volume, so dropping it takes
                    // nothing away.
                    ASSERT_EQ(upd.Volumen, ref.Volumen - (aeltester.Kurs > 0 ? aeltester.Volumen : 0.0f)) << wo;
                }
            }
        }
    }
}

TEST_F(TickAverageTest, InitialisationOfEmptyPartlyFilledAndSwitchedOffRings)
{
    const int16_t leer = NeuesWertpapier("LEER", Ring(200));
    const int16_t teil = NeuesWertpapier("TEIL", Ring(200));
    const int16_t aus = NeuesWertpapier("AUS", Ring(200));
    // The target of 5000 is far above the 30 * 4 = 120 that the filled rings hold.
    for (int16_t wp : {leer, teil, aus}) setze(1, wp, 5000, 1);
    for (int i = 0; i < 30; ++i) {
        tix::schreib_trade2(teil, T(10, 4, kHeute9 + i * 1e-5));
        tix::schreib_trade2(aus, T(10, 4, kHeute9 + i * 1e-5));
    }
    wps(aus).GDAus = 1;
    // A leftover value, to show that the initialisation clears the average even when GDAus is set.
    gd(1, aus).Volumen = 77;
    // The line about the target not being reached goes to the tick log, which is switched on for
    // it here.
    tix::TickprotAn = 1;
    // Security 0 stands for all securities.
    tix::alle_gd_init(0, 0);

    EXPECT_EQ(gd(1, leer).Start, 1);
    EXPECT_EQ(gd(1, leer).Ticks, 0);
    // The backward scan stops at the first empty record, which counts and becomes Start.
    EXPECT_EQ(gd(1, teil).Ticks, 31);
    // The scan runs from record 30 down to 1, wraps to 200 and finds it empty. That makes 31
    // ticks, but volume and turnover come from 30: 120 and 1200.
    EXPECT_EQ(gd(1, teil).Start, 200);
    EXPECT_EQ(gd(1, teil).Volumen, 120);
    EXPECT_EQ(gd(1, teil).Umsatz, 1200);
    EXPECT_EQ(gd(1, aus).Volumen, 0);
    EXPECT_EQ(gd(1, aus).Ticks, 0);
    // An empty window starts at the record after the pointer, 30 + 1, where the next tick will go.
    EXPECT_EQ(gd(1, aus).Start, 31);
    const auto& tickprot = tix::ProtokollListe(1).lines();
    EXPECT_TRUE(LogHat(tickprot, "'TEIL 1 GD nicht erreicht 120"));
    EXPECT_TRUE(LogHat(logLines(), "Alle GD2-Inits 0"));

    tix::schreib_trade2(aus, T(11, 4, kHeute9 + 1));
    tix::GDupdate(aus);
    // GDAus holds for updates too: the new tick is not taken in.
    EXPECT_EQ(gd(1, aus).Volumen, 0);
}

TEST_F(TickAverageTest, AllSecuritiesReportToTheClockLabel)
{
    QLabel uhr;
    // The global pointer refers to a local label, so it must be set back to nullptr before the
    // test ends.
    tix::L_Uhrzeit = &uhr;
    const int16_t wp = NeuesWertpapier("UHR", Ring(200));
    setze(1, wp, 10, 1);
    tix::schreib_trade2(wp, T(10, 4, kHeute9));
    // The initialisation also resets the current bars. The 55 makes the reset of High visible.
    tix::AktBalken[2][static_cast<size_t>(wp)].High = 55;
    tix::alle_gd_init(wp, 0);
    EXPECT_EQ(tix::AnzeigeText(&uhr), "GD:" + folder() + "UHR");
    EXPECT_EQ(tix::AktBalken[2][static_cast<size_t>(wp)].High, 0);
    EXPECT_EQ(tix::AktBalken[2][static_cast<size_t>(wp)].Low, 999999);
    tix::alle_gd_init(0, 0);
    EXPECT_EQ(tix::AnzeigeText(&uhr), "GD OK");
    tix::L_Uhrzeit = nullptr;
}

TEST_F(TickAverageTest, WindowOverTheWholeRingIsCutBelowItsCapacity)
{
    const int16_t wp = NeuesWertpapier("VOLL", Ring(200));
    // The target is 30 million, beyond the range of int16_t and far above what 200 ticks of volume
    // 1 can give.
    setze(1, wp, 30000, 1000);
    for (int i = 0; i < 250; ++i) tix::schreib_trade2(wp, T(i % 50 == 0 ? 0.0f : 2.0f, 1, kHeute9 + i * 1e-5));
    tix::alle_gd_init(wp, 1);
    EXPECT_EQ(gd(1, wp).Ticks, 200);
    // 250 ticks in 200 records: the last 50 went over records 1 to 50, so the oldest tick left is
    // in record 51.
    EXPECT_EQ(gd(1, wp).Start, 51);
    const float vol = gd(1, wp).Volumen;

    // No new tick: only the cut happens. Record 51 holds tick 50, which has no price.
    tix::GDupdate(wp);
    EXPECT_EQ(gd(1, wp).Ticks, 199);
    EXPECT_EQ(gd(1, wp).Start, 52);
    // The tick that was cut had no price, so the volume stays the same although the window lost a
    // tick.
    EXPECT_EQ(gd(1, wp).Volumen, vol);
    // A second update without a new tick must not cut again; the window is already one below the
    // capacity.
    tix::GDupdate(wp);
    EXPECT_EQ(gd(1, wp).Ticks, 199);
    EXPECT_EQ(gd(1, wp).Start, 52);

    // Across the wrap: the next tick goes to record 51 and the window moves on by one.
    tix::schreib_trade2(wp, T(2, 1, kHeute9 + 1));
    tix::GDupdate(wp);
    // The new tick makes it 200 again, so record 52 is cut. It had a price and volume 1, which the
    // new tick's volume 1 replaces.
    EXPECT_EQ(gd(1, wp).Start, 53);
    EXPECT_EQ(gd(1, wp).Ticks, 199);
    EXPECT_EQ(gd(1, wp).Volumen, vol);
}

TEST_F(TickAverageTest, UpdatesThatLeaveTheAverageAlone)
{
    const int16_t wp = NeuesWertpapier("RUHE", Ring(200));
    setze(1, wp, 0, 1);  // switched off
    setze(2, wp, 10, 1);
    for (int i = 0; i < 200; ++i) tix::schreib_trade2(wp, T(5, 4, kHeute9 + i * 1e-5));
    ASSERT_EQ(wps(wp).TickZeiger, 200);

    // Cleared with the pointer at the capacity: the empty window must not take in the whole ring.
    tix::gd_leeren(2, wp);
    // The record after 200 wraps to 1. Start 1 with the pointer at 200 could also mean a full
    // window, so Ticks = 0 has to tell the two apart.
    EXPECT_EQ(gd(2, wp).Start, 1);
    tix::GDupdate(wp);
    EXPECT_EQ(gd(2, wp).Volumen, 0);
    EXPECT_EQ(gd(2, wp).Ticks, 0);

    // A marker that no tick here could produce, to show that the value is not touched while the
    // volume is 0.
    tix::GDWerte[2][static_cast<size_t>(wp)].Aktuell = 42;
    tix::schreib_trade2(wp, T(0, 4, kHeute9 + 1));  // no price: Volumen stays 0
    tix::GDupdate(wp);
    EXPECT_EQ(gd(2, wp).Ticks, 1);
    EXPECT_EQ(tix::GDWerte[2][static_cast<size_t>(wp)].Aktuell, 42);
    EXPECT_EQ(gd(1, wp).Ticks, 0);
    EXPECT_EQ(gd(1, wp).Volumen, 0);

    tix::schreib_trade2(wp, T(6, 20, kHeute9 + 2));
    tix::GDupdate(wp);
    // Volume 20 alone meets the target of 10, so the window shrinks to the newest tick, in record
    // 2, and the value is 120 / 20 = 6.
    EXPECT_EQ(gd(2, wp).Start, 2);  // the tick without price is passed over
    EXPECT_EQ(gd(2, wp).Ticks, 1);
    EXPECT_EQ(tix::GDWerte[2][static_cast<size_t>(wp)].Aktuell, 6);
}

TEST_F(TickAverageTest, ReplacedRingIsReadAfterReinitialisation)
{
    const int16_t wp = NeuesWertpapier("NEU", Ring(200));
    setze(1, wp, 3, 1);
    for (int i = 0; i < 5; ++i) tix::schreib_trade2(wp, T(10, 1, kHeute9 + i * 1e-5));
    tix::alle_gd_init(wp, 0);
    tix::schreib_trade2(wp, T(10, 1, kHeute9 + 1e-4));
    tix::GDupdate(wp);  // keeps the file open

    // A tool rewrites the ring through a new file and re-initialises the averages.
    std::string neu(200 * 16, '\0');
    std::vector<uint8_t> rec(16);
    for (int i = 0; i < 3; ++i) {
        tix::PackTickSatz(T(20, 1, kHeute9 + i * 1e-5), rec);
        std::copy(rec.begin(), rec.end(), neu.begin() + i * 16);
    }
    core::fs::ReplaceFile(tix::TickDateiName(wp), neu);
    // The pointer must match the new content before the initialisation, because the scan starts
    // from it.
    wps(wp).TickZeiger = 3;
    tix::alle_gd_init(wp, 0);
    EXPECT_EQ(gd(1, wp).Umsatz, 60);

    tix::schreib_trade2(wp, T(30, 1, kHeute9 + 1e-3));
    tix::GDupdate(wp);
    // Volume 3 is met by the last three ticks: 20 + 20 + 30 = 70. Ticks from the old file would
    // bring their price of 10 into the sum.
    EXPECT_EQ(gd(1, wp).Umsatz, 70);
    EXPECT_EQ(tix::GDWerte[1][static_cast<size_t>(wp)].Aktuell, 70.0f / 3.0f);
}

TEST_F(TickAverageTest, FailedUpdateIsLoggedAndKeepsTheAverage)
{
    const int16_t wp = NeuesWertpapier("WEG", Ring(200));
    setze(1, wp, 3, 1);
    tix::schreib_trade2(wp, T(10, 1, kHeute9));
    tix::alle_gd_init(wp, 0);
    const GDSatz vorher = gd(1, wp);
    // A call with security 0 must come back without an exception, which would fail the test.
    tix::GDupdate(0);
    core::fs::Remove(tix::TickDateiName(wp));
    // The pointer is moved by hand and no writer has supplied tick 2, so the update has to turn to
    // the file that is gone.
    wps(wp).TickZeiger = 2;
    tix::GDupdate(wp);
    EXPECT_EQ(gd(1, wp).Ticks, vorher.Ticks);
    EXPECT_EQ(gd(1, wp).Volumen, vorher.Volumen);
    EXPECT_TRUE(LogHat(logLines(), "F:GDupdate 1 1Datei nicht gefunden"));
    EXPECT_TRUE(LogHat(logLines(), "gdup 53"));

    tix::alle_gd_init(wp, 1);
    EXPECT_TRUE(LogHat(logLines(), "F:alle_gd_init 1Datei nicht gefunden"));
    // A failed initialisation leaves an empty window, unlike the failed update above, which keeps
    // the old one.
    EXPECT_EQ(gd(1, wp).Ticks, 0);
}


// The averages keep their ticks in memory: the same run of ticks with the memory dropped before
// every update (each tick read from the ring again) gives the same bits in every average.
TEST_F(TickAverageTest, TicksKeptInMemoryGiveTheSameAveragesAsReadingTheRing)
{
    const int16_t mengen[6] = {0, 300, 2000, 50, 7000, 3000};
    const int16_t faktoren[6] = {0, 1, 1, 1, 1, 10};
    struct Lauf {
        std::vector<GDSatz> gds;
        std::vector<float> werte;
    };
    // One run on a ring of its own, so the two do not disturb each other. vergessen closes the
    // ring before every update, and abruf is the AbrufInit value for the run.
    const auto lauf = [&](const std::string& name, bool vergessen, int16_t abruf) {
        const int16_t wp = NeuesWertpapier(name, Ring(400));
        for (int16_t k = 1; k <= 5; ++k) setze(k, wp, mengen[k], faktoren[k]);
        tix::alle_gd_init(wp, 0);
        tix::AbrufInit = abruf;
        // The generator is created with a fixed seed inside the run, so both runs see the same
        // prices, volumes and block pattern.
        std::mt19937 zufall(20240305);
        std::uniform_real_distribution<float> kurs(90.0f, 110.0f), vol(1.0f, 400.0f);
        double datum = kHeute9;
        Lauf l;
        // 286 blocks of 4 and 1714 single ticks make 2858 ticks, about seven times round the ring
        // of 400.
        for (int i = 0; i < 2000; ++i) {
            if (i % 7 == 3) {
                std::vector<TickSatz> block;
                for (int j = 0; j < 4; ++j) block.push_back(T(kurs(zufall), vol(zufall), datum += 1e-5));
                tix::schreib_trade2block(wp, 4, block);
            } else {
                tix::schreib_trade2(wp, T(i % 11 == 0 ? 0.0f : kurs(zufall), vol(zufall), datum += 1e-5));
            }
            if (vergessen) tix::SchliesseTickRinge(wp);
            tix::GDupdate(wp);
            for (int16_t k = 1; k <= 5; ++k) {
                l.gds.push_back(gd(k, wp));
                l.werte.push_back(tix::GDWerte[static_cast<size_t>(k)][static_cast<size_t>(wp)].Aktuell);
            }
        }
        // AbrufInit is global and must not stay at -1 for later tests.
        tix::AbrufInit = 0;
        return l;
    };
    const Lauf gelesen = lauf("GELESEN", true, 0);
    const Lauf gehalten = lauf("GEHALTEN", false, -1);
    // Stops here if the lengths differ, because the loop below uses one index for both runs.
    ASSERT_EQ(gehalten.gds.size(), gelesen.gds.size());
    int abweichend = 0;
    for (size_t i = 0; i < gelesen.gds.size(); ++i) {
        const GDSatz& a = gelesen.gds[i];
        const GDSatz& b = gehalten.gds[i];
        // The floats are compared by their bits: == would let 0.0 and -0.0 pass as equal.
        // Differences are counted, so a mismatch gives one failure and not up to 10000.
        abweichend += a.Start != b.Start || a.Ticks != b.Ticks || std::memcmp(&a.Volumen, &b.Volumen, 4) != 0 ||
                      std::memcmp(&a.Umsatz, &b.Umsatz, 4) != 0 ||
                      std::memcmp(&gelesen.werte[i], &gehalten.werte[i], 4) != 0;
    }
    EXPECT_EQ(abweichend, 0);
    // The windows moved through the ring several times.
    EXPECT_GT(gehalten.gds.back().Ticks, 0);
}

// The averages take the ticks the intake has just written from its memory; ticks of earlier
// calls that no update took yet and a closed ring send them back to the file. The windows and
// values are bit for bit those of the same writes read back from the file.
TEST_F(TickAverageTest, TicksHandedOverByTheWriterGiveTheAveragesOfTheFile)
{
    const int16_t mengen[6] = {0, 200, 1500, 40, 5000, 900};
    const auto lauf = [&](const std::string& name, int16_t abruf) {
        const int16_t wp = NeuesWertpapier(name, Ring(300));
        for (int16_t k = 1; k <= 5; ++k) setze(k, wp, mengen[k], 1);
        tix::alle_gd_init(wp, 0);
        tix::AbrufInit = abruf;
        std::mt19937 zufall(77);
        std::uniform_real_distribution<float> kurs(90.0f, 110.0f), vol(1.0f, 300.0f);
        double datum = kHeute9;
        std::vector<GDSatz> gds;
        for (int i = 0; i < 1500; ++i) {
            if (i % 5 == 2) {
                // Blocks up to longer than the writer's runs.
                std::vector<TickSatz> block;
                // Step 7 of every 50 gives a block of 90 ticks; the other blocks have 3 to 6.
                for (int j = 0; j < (i % 50 == 7 ? 90 : 3 + i % 4); ++j)
                    block.push_back(T(kurs(zufall), vol(zufall), datum += 1e-5));
                tix::schreib_trade2block(wp, static_cast<int16_t>(block.size()), block);
            } else {
                tix::schreib_trade2(wp, T(i % 13 == 0 ? -1.0f : kurs(zufall), vol(zufall), datum += 1e-5));
            }
            if (i % 97 == 50) tix::SchliesseTickRinge(wp);
            // Updates skipped for a few calls leave older ticks to the file.
            if (i % 11 == 4 || i % 11 == 5) continue;
            tix::GDupdate(wp);
            for (int16_t k = 1; k <= 5; ++k) gds.push_back(gd(k, wp));
        }
        tix::AbrufInit = 0;
        return gds;
    };
    const std::vector<GDSatz> gelesen = lauf("GELESEN", 0);
    // Writes, closings and skipped updates are the same in both runs; only AbrufInit differs, 0
    // against -1.
    const std::vector<GDSatz> uebergeben = lauf("UEBERGEBEN", -1);
    ASSERT_EQ(uebergeben.size(), gelesen.size());
    int abweichend = 0;
    for (size_t i = 0; i < gelesen.size(); ++i) {
        const GDSatz& a = gelesen[i];
        const GDSatz& b = uebergeben[i];
        abweichend += a.Start != b.Start || a.Ticks != b.Ticks || std::memcmp(&a.Volumen, &b.Volumen, 4) != 0 ||
                      std::memcmp(&a.Umsatz, &b.Umsatz, 4) != 0;
    }
    EXPECT_EQ(abweichend, 0);
    // Two runs with nothing but empty windows would also be equal, so the last window must hold
    // ticks.
    EXPECT_GT(uebergeben.back().Ticks, 0);
}

}  // namespace tick_averages_tests
