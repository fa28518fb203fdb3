// The CPU history in time order and its drawing, and the scheduler statistics lines.
#include "services/cpu_verlauf.h"
#include "services/prob_statistik.h"
#include "services/prio_steuerung.h"

#include "core/start_files.h"
#include "core/testing/program_folder_test.h"
#include "intake/intake_globals.h"
#include "mainwindow/main_timers.h"
#include "platform/surface/recording_surface.h"

#include <QListWidget>
#include <QPushButton>

namespace {

namespace sf = platform::surface;

class DiagnoseTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::ResetMainTimers();
        tix::ResetPrioSteuerung();
        tix::ResetIntakeGlobals();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(DiagnoseTest, CpuSamplesComeOldestFirstFromBothRings)
{
    EXPECT_TRUE(tix::CpuVerlaufProben(false).empty());
    for (int i = 1; i <= 3; ++i) {
        tix::CpuVerlauf[std::size_t(i)] = int16_t(10 * i);
        tix::CpuZeiten[std::size_t(i)] = 0.5f + float(i) / 86400.0f;
    }
    tix::CpuPos = 3;
    auto p = tix::CpuVerlaufProben(false);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].last, 10);
    EXPECT_EQ(p[2].last, 30);

    // A full ring whose newest sample is in slot 2: slot 3 is the oldest.
    for (int i = 1; i <= 500; ++i) {
        tix::CpuVerlauf[std::size_t(i)] = int16_t(i % 100);
        tix::CpuZeiten[std::size_t(i)] = 0.25f;
    }
    tix::CpuPos = 2;
    p = tix::CpuVerlaufProben(false);
    ASSERT_EQ(p.size(), 500u);
    EXPECT_EQ(p.front().last, 3);
    EXPECT_EQ(p.back().last, 2);

    tix::CpuVerlauf[501] = 40;
    tix::CpuZeiten[501] = 0.5f;
    tix::CpuPosLang = 1;
    p = tix::CpuVerlaufProben(true);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].last, 40);
}

TEST_F(DiagnoseTest, TheHistoryIsDrawnAsOneLineASampleWithItsTimeSpan)
{
    const int16_t werte[] = {0, 100, 50, 25};
    for (int i = 1; i <= 3; ++i) {
        tix::CpuVerlauf[std::size_t(i)] = werte[i];
        tix::CpuZeiten[std::size_t(i)] = float((10.0 * 3600 + i) / 86400.0);
    }
    tix::CpuPos = 3;
    sf::RecordingSurface s(500, 230);
    tix::CpuVerlaufZeichnen(s);
    std::vector<sf::Primitive> gruen;
    for (const auto& l : s.Of(sf::PrimitiveKind::Line))
        if (l.stroke.color == sf::Rgb(0, 128, 0)) gruen.push_back(l);
    ASSERT_EQ(gruen.size(), 2u);
    // 100 % is the top of the upper band, 50 % its middle; the newest sample at the right edge.
    EXPECT_DOUBLE_EQ(gruen[0].user[0].y, 0);
    EXPECT_DOUBLE_EQ(gruen[0].user[1].y, 55);
    EXPECT_DOUBLE_EQ(gruen[1].user[1].x, 500);
    EXPECT_DOUBLE_EQ(gruen[1].user[1].y, 82.5);
    bool spanne = false;
    for (const auto& t : s.Of(sf::PrimitiveKind::Text)) spanne |= t.text == "10:00:01 - 10:00:03";
    EXPECT_TRUE(spanne);
}

TEST_F(DiagnoseTest, StatisticsCountStepsByKindAndLevel)
{
    tix::ChartWP.fill(0);
    tix::ChartWP[1] = 1;
    tix::intake_hooks::chart_auffrischen = [](int16_t, int16_t) {};
    tix::prio_muster();
    tix::prio_aufgaben();
    tix::prio_merken(1, 1);
    for (int i = 0; i < 4; ++i) tix::prio_arbeit();
    const auto z = tix::ProbStatistikZeilen();
    EXPECT_EQ(z, (std::vector<std::string>{"Prioritätssteuerung: aus", "Schritte: 4", "ohne fällige Aufgabe: 2 (50.0 %)",
                                           "Charts: 1 (25.0 %), Aufgaben 1", "Linien-Systeme: 0 (0.0 %), Aufgaben 0",
                                           "Dododeru: 0 (0.0 %), Aufgaben 0", "Listen: 1 (25.0 %), Aufgaben 1",
                                           "Stufe 1: 1 (25.0 %)", "Stufe 2: 0 (0.0 %)", "Stufe 3: 1 (25.0 %)"}));
    tix::ProbStatistik f;
    EXPECT_EQ(f.List1->count(), 10);
    f.Command1->click();
    EXPECT_EQ(f.List1->item(1)->text(), "Schritte: 0");
    tix::ChartWP.fill(0);
}

}  // namespace
