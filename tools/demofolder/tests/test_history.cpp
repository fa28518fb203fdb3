// A demo folder made with --verlauf looks like a folder in use for a long time: every security
// holds ticks of its last trading days ending on the demo feed's opening price, one-minute,
// 15-minute and daily bars in slots of real trading times, and the program finds the previous
// trading day's close in it. The folder is made as at a fixed time (VX_JETZT) with the clock
// running on, and the checks use that clock too.
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/testing/build_path.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "realtime/feed_link.h"
#include "tools/demofolder/tests/fixed_demo_time.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// optionen stand before the folder, werte (count, days) after it.
bool verlaufAnlegen(const QString& ordner, const QStringList& optionen = {}, const QStringList& werte = {})
{
    QProcess p;
    p.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)),
            QStringList{QStringLiteral("--verlauf")} + optionen + QStringList{ordner} + werte);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::vector<formats::TickSatz> alleTicks(const std::string& datei)
{
    core::RecordFile f(datei, formats::kTickSatzBytes, core::RecordFile::Mode::Read);
    std::vector<formats::TickSatz> r;
    for (int64_t i = 1; i <= f.count(); ++i) {
        const formats::TickSatz t = formats::UnpackTickSatz(f.read(i));
        if (t.Datum == 0) break;
        r.push_back(t);
    }
    return r;
}

// The numbers of qvdemo.dat: the count, then the price and step of each feed entry.
std::vector<double> demoZahlen(const std::string& ordner)
{
    const auto demo = core::fs::ReadBytes(ordner + "/qvdemo.dat");
    std::vector<double> r;
    if (!demo) return r;
    for (size_t p = 0; p < demo->size();) {
        const size_t e = demo->find("\r\n", p);
        r.push_back(core::Val(demo->substr(p, e - p)));
        p = e == std::string::npos ? demo->size() : e + 2;
    }
    return r;
}

bool wochenende(double tag)
{
    const int w = core::Weekday(tag);
    return w == 1 || w == 7;
}

TEST(DemoFolderHistory, EverySecurityHasTicksAndBarsOfAllThreeRingsAndAPreviousClose)
{
    const FesteDemoZeit zeit;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string ordner = tmp.filePath("demo").toStdString();
    ASSERT_TRUE(verlaufAnlegen(QString::fromStdString(ordner)));
    const double jetzt = core::clock::Now();
    const double heute = std::floor(jetzt);

    // The demo feed starts each security on the price on which its history ends.
    const std::vector<double> kurse = demoZahlen(ordner);
    ASSERT_EQ(kurse.size(), 7u);

    vxtest::LadeWertpapiere(ordner, {"DEMO1", "DEMO2", "DEMO3"});
    tix::vortagsclose(0);
    for (int16_t wp = 1; wp <= 3; ++wp) {
        SCOPED_TRACE("DEMO" + std::to_string(wp));
        const std::vector<formats::TickSatz> ticks = alleTicks(tix::TickDateiName(wp));
        ASSERT_EQ(static_cast<int32_t>(ticks.size()), tix::WPTabelle[static_cast<size_t>(wp)].TickKapazitaet);
        double vortag = 0;
        for (size_t i = 0; i < ticks.size(); ++i) {
            ASSERT_FALSE(wochenende(std::floor(ticks[i].Datum)));
            ASSERT_GT(ticks[i].Kurs, 0.0f);
            if (i > 0) {
                ASSERT_GT(ticks[i].Datum, ticks[i - 1].Datum);
            }
            if (ticks[i].Datum < heute) vortag = ticks[i].Kurs;
        }
        EXPECT_LE(ticks.back().Datum, jetzt);
        EXPECT_LT(heute - std::floor(ticks.front().Datum), 14.0);  // the ticks of the last days
        EXPECT_GE(ticks.back().Datum - ticks.front().Datum, 5.0);
        EXPECT_FLOAT_EQ(ticks.back().Kurs, static_cast<float>(kurse[static_cast<size_t>(2 * wp - 1)]));

        // The close of the previous trading day, as the quote list's "+-" column takes it.
        EXPECT_GT(vortag, 0.0f);
        EXPECT_FLOAT_EQ(tix::WPTabelle[static_cast<size_t>(wp)].Vortagsclose, static_cast<float>(vortag));

        // Each ring: bars in slots of trading times up to now, most of the ring filled.
        const int32_t mindestens[4] = {0, 4 * 1440, 15 * 96, 200};
        for (int16_t k = 1; k <= 3; ++k) {
            SCOPED_TRACE("Intervall " + std::to_string(k));
            const tix::IntervallSatz& iv = tix::RingZustand(k, wp);
            core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
            int32_t bars = 0;
            for (int32_t satz = 1; satz <= iv.Kapazitaet; ++satz) {
                const tix::KursSatz b = tix::UnpackKursSatz(f.read(satz));
                if (b.Last == 0) continue;
                ++bars;
                ASSERT_LE(b.Low, b.Last);
                ASSERT_GE(b.High, b.Last);
                ASSERT_LE(b.Low, b.Open);
                ASSERT_GE(b.High, b.Open);
                ASSERT_GT(b.IntVol, 0.0f);
                const double zeit = tix::BarZeit(satz, k, wp);
                ASSERT_FALSE(wochenende(std::floor(zeit))) << satz << " " << core::Str(zeit);
                ASSERT_LE(zeit, jetzt + iv.IntervallMinuten / 1440.0);
            }
            EXPECT_GE(bars, mindestens[k]);
            if (k == 1) {
                // Every minute from the ring's oldest day up to now; in the day's last bars the
                // rings roll over to the next trading day already, so the oldest day may have
                // gone, but three whole days before today stay.
                int32_t tage = 0;
                for (double t = core::Int(iv.Basis); t < heute; t += 1) tage += !wochenende(t);
                EXPECT_GE(tage, 3);
                EXPECT_GE(bars, tage * 1440 + static_cast<int32_t>(std::floor((jetzt - heute) * 1440.0)));
            }
        }
    }
}

// The demo feed serves its entries in the order of the program's ticker list, which sorts
// DEMO10 before DEMO2: each entry's opening price must be where the history of the security
// the program leads that entry back to ends, or the list's "+-" shows another security's close.
TEST(DemoFolderHistory, EachFeedEntryStartsWhereTheHistoryOfItsSecurityEnds)
{
    const FesteDemoZeit zeit;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string ordner = tmp.filePath("demo").toStdString();
    constexpr int anzahl = 12;
    ASSERT_TRUE(verlaufAnlegen(QString::fromStdString(ordner), {QStringLiteral("--ticks"), QStringLiteral("2000")},
                               {QString::number(anzahl)}));
    const std::vector<double> zahlen = demoZahlen(ordner);
    ASSERT_EQ(zahlen.size(), size_t(2 * anzahl + 1));
    ASSERT_EQ(zahlen[0], anzahl);

    std::vector<std::string> namen;
    for (int i = 1; i <= anzahl; ++i) namen.push_back("DEMO" + std::to_string(i));
    vxtest::LadeWertpapiere(ordner, namen);
    tix::Datenquelle = 0;
    tix::schreib_tickerlisten();
    for (int16_t wp = 1; wp <= anzahl; ++wp) {
        SCOPED_TRACE(namen[size_t(wp - 1)]);
        const int16_t eintrag = tix::BisAlias[size_t(wp)];
        ASSERT_GE(eintrag, 1);
        ASSERT_LE(eintrag, anzahl);
        const std::vector<formats::TickSatz> ticks = alleTicks(tix::TickDateiName(wp));
        ASSERT_FALSE(ticks.empty());
        EXPECT_FLOAT_EQ(ticks.back().Kurs, static_cast<float>(zahlen[size_t(2 * eintrag - 1)]));
    }
}

}  // namespace
