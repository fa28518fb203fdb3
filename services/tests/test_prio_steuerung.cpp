// The work scheduler with fake windows: due marks per security, one task a step in turn, the
// kinds 1 to 4 and what each runs, the pattern and the rebuilt table.
#include "services/prio_steuerung.h"

#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"

#include <string>
#include <vector>

namespace {

class PrioTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetPrioSteuerung();
        tix::ResetIntakeGlobals();
        tix::ChartWP.fill(0);
        tix::WPAnzahl[0] = 5;
        tix::WPAnzahl[1] = 8;
        namespace h = tix::prio_hooks;
        h::LinienSystemOffen = [this](int16_t n) { return vudiOffen[n]; };
        h::VudiCombo2 = [](int16_t n) { return std::to_string(n == 7 ? 4 : 2) + " SIEMENS"; };
        h::VoruzezeroWork = [this](int16_t n) { lauf.push_back("vudi" + std::to_string(n)); };
        h::DododeruOffen = [this](int16_t n) { return n == 2 && dododeruOffen; };
        h::DododeruWork = [this](int16_t n) { lauf.push_back("dododeru" + std::to_string(n)); };
        tix::intake_hooks::chart_auffrischen = [this](int16_t s, int16_t f) {
            lauf.push_back("chart" + std::to_string(f) + ":" + std::to_string(s));
        };
        tix::intake_hooks::liste_auffrischen = [this](int16_t s, int16_t art) {
            lauf.push_back("liste" + std::to_string(s) + "/" + std::to_string(art));
        };
        tix::RegistrierePrioSteuerung();
        tix::prio_muster();
    }
    void TearDown() override
    {
        tix::ResetPrioSteuerung();
        tix::ResetIntakeGlobals();
        tix::ChartWP.fill(0);
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> schritte(int n)
    {
        lauf.clear();
        for (int i = 0; i < n; ++i) tix::prio_arbeit();
        return lauf;
    }

    std::vector<std::string> lauf;
    bool vudiOffen[51] = {};
    bool dododeruOffen = true;
};

using V = std::vector<std::string>;

TEST_F(PrioTest, TableHoldsOpenChartsLineSystemsDododeruAndTheLists)
{
    tix::ChartWP[3] = 2;
    tix::ChartWP[9] = 4;
    vudiOffen[7] = true;
    tix::prio_aufgaben();
    ASSERT_EQ(tix::PrioAnzahl, 5);
    struct Erwartet {
        int16_t art, stufe, index, wp;
    };
    const Erwartet e[] = {{1, 1, 3, 2}, {1, 1, 9, 4}, {2, 2, 7, 4}, {3, 2, 2, 0}, {4, 3, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        const tix::PrioSatz& t = tix::PrioTabelle[std::size_t(i + 1)];
        SCOPED_TRACE(i);
        EXPECT_EQ(t.Art, e[i].art);
        EXPECT_EQ(t.Stufe, e[i].stufe);
        EXPECT_EQ(t.Index, e[i].index);
        EXPECT_EQ(t.WP, e[i].wp);
        EXPECT_EQ(t.Faellig, 0);
    }
    // Nothing is due: the steps run nothing.
    EXPECT_EQ(schritte(5), V{});
    EXPECT_EQ(tix::ProbZaehler.Leer, 5);
}

TEST_F(PrioTest, AQuoteMarksTheSecuritysTasksWhichRunOneAStepInTurn)
{
    tix::ChartWP[3] = 2;
    tix::ChartWP[5] = 2;
    tix::ChartWP[9] = 4;
    vudiOffen[7] = true;   // security 4
    vudiOffen[12] = true;  // security 2
    dododeruOffen = false;
    tix::prio_aufgaben();
    // The quote road calls the hook with Prioritaetssteuerung on.
    tix::intake_hooks::prio_merken(2, 1);
    EXPECT_EQ(schritte(6), (V{"chart3:2", "chart5:2", "vudi12", "liste2/3"}));
    tix::intake_hooks::prio_merken(4, 2);
    tix::intake_hooks::prio_merken(2, 1);
    // In turn after the last task run (the lists), so from the top; one list step repaints
    // every marked row.
    EXPECT_EQ(schritte(7), (V{"chart3:2", "chart5:2", "chart9:4", "vudi7", "vudi12", "liste2/3", "liste4/3"}));
    EXPECT_EQ(tix::ProbZaehler.JeArt[1], 5);
    EXPECT_EQ(tix::ProbZaehler.JeArt[2], 3);
    EXPECT_EQ(tix::ProbZaehler.JeArt[4], 2);
    EXPECT_EQ(tix::ProbZaehler.JeStufe[1], 5);
    EXPECT_EQ(tix::ProbZaehler.JeStufe[2], 3);
}

TEST_F(PrioTest, DododeruFallsDueWithAnyQuoteAndClosedWindowsAreLeftAlone)
{
    vudiOffen[7] = true;
    tix::prio_aufgaben();
    tix::prio_merken(5, 1);  // a security no window shows
    EXPECT_EQ(schritte(3), (V{"dododeru2", "liste5/3"}));
    // Windows closed after the table was built: the due tasks run nothing.
    tix::prio_merken(4, 1);
    vudiOffen[7] = false;
    dododeruOffen = false;
    EXPECT_EQ(schritte(3), (V{"liste4/3"}));
    EXPECT_EQ(tix::ProbZaehler.JeArt[2], 1);  // counted, though the window had gone
}

TEST_F(PrioTest, ThePatternSlotDecidesWhichLevelsAStepAdmits)
{
    tix::ChartWP[1] = 3;
    tix::prio_aufgaben();
    // Slots 1 and 2 admit only the lists, the rest only charts.
    tix::PrioMuster.fill(0x1);
    tix::PrioMuster[1] = tix::PrioMuster[2] = 0x4;
    tix::PrioPos = 0;
    tix::prio_merken(3, 1);
    EXPECT_EQ(schritte(3), (V{"liste3/3", "chart1:3"}));
    EXPECT_EQ(tix::PrioPos, 3);
}

TEST_F(PrioTest, TheTableFollowsTheWindowsEachRoundAndKeepsDueMarks)
{
    tix::ChartWP[1] = 3;
    tix::prio_aufgaben();
    tix::PrioMuster.fill(0x4);  // only the lists run, so the chart's mark stays
    tix::prio_merken(3, 1);
    for (int i = 0; i < tix::kPrioSlots; ++i) tix::prio_arbeit();
    // A chart opened meanwhile joins at the next round; chart 1 is still due.
    tix::ChartWP[2] = 5;
    tix::prio_muster();
    EXPECT_EQ(schritte(1), V{"chart1:3"});
    EXPECT_EQ(tix::PrioAnzahl, 4);
    tix::prio_merken(5, 1);
    EXPECT_EQ(schritte(3), (V{"chart2:5", "dododeru2", "liste5/3"}));
}

}  // namespace
