// Restarts in the middle of a bar, in real processes: tixmain DEMO with the demo server sending
// every 200 ms, killed with SIGKILL inside one minute and started again in it, then ended by
// SIGTERM inside the next minute and started once more. Every stored bar and tick is checked
// with the rings' own rules afterwards, and the bars of the minutes that held a restart must hold
// the ticks stored before it.
#include "core/testing/build_path.h"
#include "tixmain/tests/e2e_fixture.h"
#include "tools/ringcheck/ring_check.h"

#include <cmath>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

class TixmainRestart : public TixmainDemoRoad {
protected:
    std::optional<E2eZeit> zeit;
    // Seconds into the programs' current minute.
    double sekundeDerMinute() const
    {
        const double m = e2e_lokal(*zeit) * 1440.0;
        return (m - std::floor(m)) * 60.0;
    }
    double minute() const { return std::floor(e2e_lokal(*zeit) * 1440.0); }
    bool warteBisSekunde(double minute, double sekunde, int grenze)
    {
        return e2e_warte([&] { return e2e_lokal(*zeit) * 1440.0 >= minute + sekunde / 60.0; },
                         std::chrono::steady_clock::now() + std::chrono::seconds(grenze));
    }
    // Started and fed: a tick of the run in every security.
    void starteGefuettert()
    {
        const double beginn = e2e_lokal(*zeit);
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        ASSERT_TRUE(e2e_warte([&] { return alleMitTick(beginn); }, std::chrono::steady_clock::now() + std::chrono::seconds(40)))
            << "no quotes reached the rings";
    }
};

TEST_F(TixmainRestart, KilledAndEndedInsideABarTheRestartedProgramKeepsEveryBarAndTickWhole)
{
    zeit = e2e_zeitwahl(std::time(nullptr));
    if (!zeit) GTEST_SKIP() << "no weekday time clear of midnight within a day of now";
    env.insert("TZ", QString::fromStdString(zeit->tz));
    env.insert("LD_PRELOAD", QString::fromStdString(vx::ImBuild(VX_DEMO_VOLLGAS)));
    env.insert("VX_DEMO_INTERVALL", "200");
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));

    // 1: fed until a few seconds into a minute m, then killed.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    if (sekundeDerMinute() > 15) {
        ASSERT_TRUE(warteBisSekunde(minute() + 1, 3, 70));
    }
    const double m = minute();
    ASSERT_TRUE(warteBisSekunde(m, 6, 20));
    tix.kill();
    ASSERT_TRUE(tix.waitForFinished(10000));
    for (uint32_t pid : adapterProzesse()) ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(keinAdapterMehr(10));
    const double getoetet = e2e_lokal(*zeit);

    // 2: started again inside m, ended in order inside the next minute.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    ASSERT_LT(minute(), m + 1) << "the start took the rest of the minute";
    ASSERT_TRUE(warteBisSekunde(m + 1, 8, 80));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));

    // 3: started once more, until the minute of the second restart has closed.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    ASSERT_TRUE(warteBisSekunde(m + 2, 6, 80));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));

    // The ticks stored before the kill in minute m lie in its bar (the check compares every tick
    // with the bar of its minute), and the orderly end left no pointer behind its ring.
    for (int i = 1; i <= e2e_anzahl; ++i) {
        int vorher = 0;
        for (const auto& t : e2e_ticks(ordnerVon(i) / "trades.re2"))
            if (t.Datum * 1440.0 >= m + 5.0 / 60.0 && t.Datum < getoetet) ++vorher;
        EXPECT_GT(vorher, 0) << "DEMO" << i << ": no tick stored in minute m before the kill";
    }
    const tix::RingBefund b = tix::PruefeRinge(programm.string());
    std::string fehler;
    for (std::size_t i = 0; i < b.fehler.size() && i < 20; ++i) fehler += b.fehler[i] + "\n";
    EXPECT_TRUE(b.fehler.empty()) << b.fehler.size() << " faults:\n" << fehler;
    EXPECT_EQ(b.wertpapiere, e2e_anzahl);
    EXPECT_GE(b.balken, 2 * e2e_anzahl);
    EXPECT_GT(b.ticks, 30 * e2e_anzahl);
    EXPECT_EQ(b.zeigerZurueck, 0);
}

}  // namespace
