#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "datawindows/securities/tests/neu_datei_fixture.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::Feld;
using tix::NeuDateiLogik;

constexpr double kNgHeute = 45356.0;    // Tuesday 2024-03-05, the fixture's today
constexpr double kNgGestern = 45355.0;  // Monday 2024-03-04

// Bars of one ring by their time (BarZeit), as stored.
using NgBars = std::map<double, tix::KursSatz>;

class NeuDateiGeometrieTest : public vxtest::NeuDateiTest {
protected:
    void SetUp() override
    {
        NeuDateiTest::SetUp();
        tix::AbrufInit = 0;
        tix::neudatei_hooks::FreierPlatz = [](const std::string&) { return int64_t{123456}; };
        tix::SetHinweisHook([](const std::string&) {});
        modaleSchliessen();
    }
    static void dimensionieren() { NeuDateiTest::dimensionieren(5); }
    static Feld tageFeld(int k) { return k == 1 ? Feld::Text8 : k == 2 ? Feld::Text9 : Feld::Text10; }

    // Fills every slot of interval k whose bar has ended by now with its own values.
    static NgBars fuellen(int16_t wp, int16_t k)
    {
        NgBars bars;
        const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
        core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes);
        for (int32_t r = 1; r <= iv.Kapazitaet; ++r) {
            const int32_t p = tix::PhysischerSatz(r, iv.Kapazitaet, iv.Zeiger);
            const double zeit = tix::BarZeit(p, k, wp);
            if (zeit > core::clock::Now()) continue;  // the export only reaches up to now
            tix::KursSatz b;
            b.Open = 100.0f * k + r;
            b.High = b.Open + 0.5f;
            b.Low = b.Open - 0.5f;
            b.Last = b.Open + 0.25f;
            b.IntVol = 10 * k + r;
            std::vector<uint8_t> puffer(tix::kKursSatzBytes);
            tix::PackKursSatz(b, puffer);
            f.write(p, puffer);
            bars[zeit] = b;
        }
        return bars;
    }
    static NgBars lesen(int16_t wp, int16_t k, double& von, double& bis)
    {
        NgBars bars;
        const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
        von = tix::BarZeit(tix::PhysischerSatz(1, iv.Kapazitaet, iv.Zeiger), k, wp);
        bis = tix::BarZeit(tix::PhysischerSatz(iv.Kapazitaet, iv.Kapazitaet, iv.Zeiger), k, wp);
        core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes);
        for (int32_t p = 1; p <= iv.Kapazitaet; ++p) {
            std::vector<uint8_t> puffer(tix::kKursSatzBytes);
            f.read(p, puffer);
            const tix::KursSatz b = tix::UnpackKursSatz(puffer);
            if (!b.leer()) bars[tix::BarZeit(p, k, wp)] = b;
        }
        return bars;
    }
    static bool gleich(const tix::KursSatz& a, const tix::KursSatz& b)
    {
        return a.Open == b.Open && a.High == b.High && a.Low == b.Low && a.Last == b.Last && a.IntVol == b.IntVol;
    }
};

// A new ring counts its days back from today's trading day: the oldest day is a trading day,
// the newest slot lies on the trading day before the checkpoint, and the checkpoint is today.
TEST_F(NeuDateiGeometrieTest, NewRingsCountBackFromTodaysCheckpointForAnyDayCount)
{
    struct Fall {
        double jetzt;          // the clock
        int tage[4];           // history days of intervals 1..3
        double checkpointTag;  // today's trading day
        double neuesterTag;    // the trading day before it
    };
    const double samstag = kNgHeute + 4;  // Saturday 2024-03-09 counts as Monday 2024-03-11
    const Fall faelle[] = {
        {kNgHeute, {0, 8, 7, 12}, kNgHeute, kNgGestern},
        {kNgHeute, {0, 3, 13, 9}, kNgHeute, kNgGestern},
        {kNgHeute, {0, 12, 2, 7}, kNgHeute, kNgGestern},
        {kNgHeute, {0, 10, 5, 15}, kNgHeute, kNgGestern},
        {samstag, {0, 10, 8, 7}, samstag + 2, samstag - 1},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        dimensionieren();
        core::clock::SetFixed(f.jetzt + 10.0 / 24, 1000000);
        NeuDateiLogik d;
        d.Form_Load();
        const std::string name = "NEU" + std::to_string(++nr);
        d.t(Feld::Text2) = name;
        d.t(Feld::Text1) = name;
        d.t(Feld::Text3) = name;
        d.t(Feld::Text5) = "9";
        d.t(Feld::Text6) = "8";
        d.t(Feld::Text7) = "1000";
        d.t(Feld::Text19) = "60";
        d.t(Feld::Text20) = "240";
        d.t(Feld::Text21) = "1440";
        for (int k = 1; k <= 3; ++k) d.t(tageFeld(k)) = std::to_string(f.tage[k]);
        d.Command1_Click();
        ASSERT_EQ(tix::WPAnzahl[0], 1) << name;

        for (int16_t k = 1; k <= 3; ++k) {
            const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][1];
            const std::string fall = name + " interval " + std::to_string(k) + " days " + std::to_string(f.tage[k]);
            EXPECT_DOUBLE_EQ(iv.Basis - std::floor(iv.Basis), 540.0 / 1440) << fall;
            const int wt = core::Weekday(iv.Basis);
            EXPECT_TRUE(wt >= 2 && wt <= 6) << fall << " Basis weekday " << wt;
            EXPECT_EQ(iv.BasisWochentag, wt) << fall;
            EXPECT_EQ(std::floor(iv.Checkpoint), f.checkpointTag) << fall;
            ASSERT_EQ(iv.Kapazitaet, f.tage[k] * iv.BarsJeTag) << fall;
            // Slot times run forward over trading days only, D of them, up to the day before.
            double vorher = 0;
            std::vector<double> tage;
            for (int32_t r = 1; r <= iv.Kapazitaet; ++r) {
                const double zeit = tix::BarZeit(tix::PhysischerSatz(r, iv.Kapazitaet, iv.Zeiger), k, 1);
                const int w = core::Weekday(zeit);
                EXPECT_TRUE(w >= 2 && w <= 6) << fall << " slot " << r;
                EXPECT_GT(zeit, vorher) << fall << " slot " << r;
                vorher = zeit;
                if (tage.empty() || tage.back() != std::floor(zeit)) tage.push_back(std::floor(zeit));
            }
            EXPECT_EQ(tage.size(), static_cast<size_t>(f.tage[k])) << fall;
            EXPECT_EQ(tage.front(), std::floor(iv.Basis)) << fall;
            EXPECT_EQ(tage.back(), f.neuesterTag) << fall;
        }
    }
    // Whole weeks keep their calendar span: 10 days start 14 days before Monday's checkpoint.
    EXPECT_DOUBLE_EQ(tix::IntervallTabelle[1][1].Basis, samstag + 2 - 14 + 540.0 / 1440);
}

// A geometry change rebuilds the rings from the exported bars: every old bar whose time lies in
// the new ring comes back at that time with its values, none lands elsewhere, and the newest
// bars are always kept. A live ring keeps 20 free slots ahead of the current bar, so a ring of
// more than 50 slots starts as many days later as that reserve takes.
TEST_F(NeuDateiGeometrieTest, GeometryChangeKeepsEveryOldBarTheNewRingHolds)
{
    struct Fall {
        int16_t k;    // interval whose day count changes
        int altTage;  // history days of interval k before
        int neuTage;  // after
    };
    const Fall faelle[] = {
        {1, 10, 8}, {1, 8, 7}, {1, 5, 3}, {1, 10, 3}, {1, 8, 12}, {1, 12, 12},
        {2, 10, 7}, {2, 5, 12}, {2, 12, 9}, {3, 10, 8}, {3, 12, 7}, {3, 7, 13},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        dimensionieren();
        vxtest::Geometrie g;  // 09:00 for 8 hours; 60, 240 and 480 minutes
        for (int k = 1; k <= 3; ++k) g.tage[k] = f.altTage;
        // Old rings whose newest day is today.
        g.basisTag = tix::PlusBoersentage(kNgHeute, 3, -(f.altTage - 1));
        const std::string name = "ALT" + std::to_string(++nr);
        const int16_t wp = NeuesWertpapier(name, g);
        NgBars alt[4];
        for (int16_t k = 1; k <= 3; ++k) alt[k] = fuellen(wp, k);
        tix::schreib_ordner(wp);

        NeuDateiLogik d;
        tix::AendernNr = wp;
        d.Form_Load();
        d.Eingabe(tageFeld(f.k), std::to_string(f.neuTage));
        d.Command1_Click();
        const std::string fall = name + " interval " + std::to_string(f.k) + " " + std::to_string(f.altTage) +
                                 " -> " + std::to_string(f.neuTage) + " days";
        ASSERT_EQ(d.erfolg, 1) << fall;
        ASSERT_EQ(tix::WPAnzahl[0], 1) << fall;
        EXPECT_EQ(tix::WPOrdner[1], folder() + name) << fall;
        ASSERT_EQ(tix::IntervallTabelle[static_cast<size_t>(f.k)][1].Kapazitaet,
                  f.neuTage * tix::IntervallTabelle[static_cast<size_t>(f.k)][1].BarsJeTag)
            << fall;

        for (int16_t k = 1; k <= 3; ++k) {
            const std::string wo = fall + ", interval " + std::to_string(k);
            const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][1];
            const int wt = core::Weekday(iv.Basis);
            EXPECT_TRUE(wt >= 2 && wt <= 6) << wo;
            EXPECT_EQ(iv.BasisWochentag, wt) << wo;
            double von = 0, bis = 0;
            const NgBars neu = lesen(1, k, von, bis);
            for (const auto& [zeit, b] : neu) {
                const auto it = alt[k].find(zeit);
                ASSERT_NE(it, alt[k].end()) << wo << ": a bar at " << zeit << " that was not there";
                EXPECT_TRUE(gleich(it->second, b)) << wo << ": other values at " << zeit;
            }
            int gehalten = 0;
            for (const auto& [zeit, b] : alt[k]) {
                if (zeit < von - 1e-7) continue;  // older than the new ring
                ++gehalten;
                EXPECT_EQ(neu.count(zeit), 1u) << wo << ": lost the bar at " << zeit;
            }
            ASSERT_GT(gehalten, 0) << wo;
            EXPECT_LE(alt[k].rbegin()->first, bis) << wo;
            EXPECT_EQ(neu.count(alt[k].rbegin()->first), 1u) << wo << ": lost the newest bar";
            // Only the oldest bars are left out, and only as far as the ring's reserve needs.
            const int32_t slot = tix::SucheBar(core::clock::Now(), k, 1);
            const int32_t rel = ((slot - iv.Zeiger + iv.Kapazitaet) % iv.Kapazitaet) + 1;
            if (iv.Kapazitaet > 50) {
                EXPECT_LE(rel, iv.Kapazitaet - 20) << wo;
            }
            if (static_cast<size_t>(gehalten) < alt[k].size()) {
                const double ersterTag = std::floor(von);
                EXPECT_EQ(tix::PlusBoersentage(ersterTag, static_cast<int16_t>(core::Weekday(ersterTag)),
                                               iv.Kapazitaet / iv.BarsJeTag - 1),
                          std::floor(bis))
                    << wo;
                if (iv.Kapazitaet > 50) {
                    EXPECT_GT(rel + iv.BarsJeTag, iv.Kapazitaet - 20) << wo;
                }
            }
        }
    }
}

}  // namespace
