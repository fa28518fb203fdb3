// A combination added to a running program and its history built at once: its rings must stand
// on today, as its legs' do, whatever the time of day the adding happens.
#include <gtest/gtest.h>

#include <cmath>

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "datawindows/combinations/kombi_historie.h"
#include "datawindows/combinations/kombi_logik.h"
#include "datawindows/securities/neu_datei.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "datawindows/securities/presets.h"
// The fixture uses the limit tables without including them.
#include "data/securities/stamm_satz.h"
#include "datawindows/securities/tests/neu_datei_fixture.h"
#include "data/securities/wp_satz.h"

namespace {

using namespace tix;

class KombiHeuteTest : public vxtest::NeuDateiTest {
protected:
    void SetUp() override
    {
        NeuDateiTest::SetUp();
        InstalliereNeuDateiErweiterungen();
        dimensionieren(10);  // two legs and a combination for each case
        AbrufInit = 0;
        KombiHinzufuegen = KombiVorgabeAnlegen;
    }
    void TearDown() override
    {
        NeuDateiHandler() = {};
        core::clock::UseSystem();
        NeuDateiTest::TearDown();
    }
    // A security as the demo folder makes it: the whole day, one-minute bars for five days.
    int16_t bein(const std::string& name)
    {
        VorgabeSatz v;
        v.Boersenplatz = 3;
        v.Ticker = v.Ordner = v.Name = name;
        v.Start = 0;
        v.Dauer = 24;
        v.Ticks = 1000;
        v.Intervall[1] = 1;
        v.Intervall[2] = 15;
        v.Intervall[3] = 1440;
        v.Tage[1] = 5;
        v.Tage[2] = 5;
        v.Tage[3] = 20;
        v.GDStart = 100;
        v.BisTicker = "XX:" + name;
        KombiVorgabeAnlegen(v, 0);
        const int16_t wp = WPAnzahl[0];
        for (int16_t k = 1; k <= 3; ++k) nexttime(k, wp);  // the retrieval start
        return wp;
    }
    static void schreibe(int16_t wp, int32_t satz, float last)
    {
        KursSatz s;
        s.Last = s.High = s.Low = s.Open = last;
        s.IntVol = 1;
        std::vector<uint8_t> r(kKursSatzBytes);
        PackKursSatz(s, r);
        core::RecordFile(KursDateiName(wp, 1), kKursSatzBytes).write(satz, r);
    }
    static KursSatz lies(int16_t wp, int32_t satz)
    {
        return UnpackKursSatz(core::RecordFile(KursDateiName(wp, 1), kKursSatzBytes, core::RecordFile::Mode::Read).read(satz));
    }
};

TEST_F(KombiHeuteTest, TheHistoryOfANewCombinationHoldsTodaysBarsOfItsLegs)
{
    const double heute = core::DateSerial(2026, 12, 16);  // a Wednesday
    const auto um = [heute](int h, int m) { return heute + core::TimeSerial(h, m, 0); };
    core::clock::SetFixed(um(9, 0), 1000);
    const int16_t a = bein("AAA");
    const int16_t b = bein("BBB");

    struct Fall {
        const char* name;
        double hinzu;    // the adding, and the history built right after it
        double spaeter;  // 0, or a later build after the bar clock of the combination ran
    };
    const Fall faelle[] = {
        {"added in the morning", um(10, 5), 0},
        {"built right after the adding at 21:41", um(21, 41), 0},
        {"built again at 22:00", um(21, 41), um(22, 0)},
        {"added in the last twenty minutes of the day", um(23, 41), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::clock::SetFixed(f.hinzu, 2000);
        for (int16_t w : {a, b})
            for (int16_t k = 1; k <= 3; ++k) nexttime(k, w);
        // Today's bar of the legs that ends at 21:43 (a morning adding finds it the same).
        const int32_t pa = SucheBar(um(21, 43), 1, a);
        const int32_t pb = SucheBar(um(21, 43), 1, b);
        ASSERT_GE(pa, 1);
        ASSERT_GE(pb, 1);
        schreibe(a, pa, 100);
        schreibe(b, pb, 40);

        KombiFelder felder;
        felder.bein1 = a;
        felder.bein2 = b;
        felder.faktor1 = "1";
        felder.faktor2 = "1";
        const int16_t k = NeueKombination(felder, 0);
        ASSERT_GT(k, 0);
        ASSERT_TRUE(machspreadkurs(a, b, 0, k));
        if (f.spaeter != 0) {
            core::clock::SetFixed(f.spaeter, 3000);
            for (int16_t n = 1; n <= 3; ++n) nexttime(n, k);
            ASSERT_TRUE(machspreadkurs(a, b, 0, k));
        }
        const int32_t p = SucheBar(um(21, 43), 1, k);
        ASSERT_GE(p, 1);
        const KursSatz c = lies(k, p);
        EXPECT_FLOAT_EQ(c.Open, 100);  // leg 1's close
        EXPECT_FLOAT_EQ(c.G2, 40);     // leg 2's close
        EXPECT_FLOAT_EQ(c.Last, 60);   // the difference
        EXPECT_DOUBLE_EQ(std::floor(IntervallTabelle[1][k].Checkpoint), std::floor(IntervallTabelle[1][a].Checkpoint));
    }
}

}  // namespace
