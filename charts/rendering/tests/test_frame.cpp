// The frame of a paint: the order of its phases, the aborts, the flags it hands on, the signal
// list and the error steps.
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/rendering/vollchart.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "charts/windows/tool_state.h"
#include "data/quotes/quote_row.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The fixture puts recorders in place of the paint hooks, so a test paints a chart and reads from
// folge which steps ran, in what order and with which arguments. Male takes the update flag: 0 is
// a full paint, 1 an update paint. Labels pile up over several paints, so a test that compares a
// later sequence clears folge first. Single tests replace a recorder with one that raises an
// error, to see how far the paint still gets.
class FrameTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        Kurse();
        namespace h = tix::paint_hooks;
        h::Datumsachse = [this](int16_t, tix::ChartZiel&, float, float, float, bool pf, const tix::SerienFeld&) {
            folge.push_back("Datumsachse");
            punktfigur = pf;
        };
        // The last argument goes into the label, so that the different calls of this one hook can
        // be told apart as cd0, cd1 and cd2.
        h::cd = [this](int16_t, const tix::ChartFelder&, tix::IndikatorTabelle&, int16_t m) {
            folge.push_back("cd" + std::to_string(m));
        };
        // The paint calls this hook in two roles: a nonzero nurSkala gives "skala1", zero gives
        // "panel1" for the same slot.
        h::panel_zeichnen = [this](int16_t, int16_t slot, tix::IndikatorTabelle&, tix::ChartZiel&, const tix::SerienFeld&,
                                   const tix::SerienFeld&, const tix::SerienFeld&, int16_t, int16_t, int16_t, int16_t nurSkala) {
            folge.push_back((nurSkala ? "skala" : "panel") + std::to_string(slot));
        };
        // The label reads mode/update/width: "GE2/1/7" is mode 2 in an update paint with width 7.
        h::GEZeigen = [this](int16_t, tix::ChartZiel&, int16_t u, float, int16_t modus, int16_t, int16_t breite) {
            folge.push_back("GE" + std::to_string(modus) + "/" + std::to_string(u) + "/" + std::to_string(breite));
        };
        // skip is handed back by reference, so the fake has to write it as well.
        h::checkskala = [this](int16_t, int16_t slot, tix::ChartZiel&, int16_t& skip, int16_t, int16_t) {
            folge.push_back("checkskala" + std::to_string(slot));
            skip = 0;
        };
    }
    std::vector<std::string> folge;
    // Keeps the flag of the last Datumsachse call; a paint that never reaches the axis leaves the
    // old value standing.
    bool punktfigur = false;
};

// Slot 1 gets its scale before any pane is drawn, yet its pane comes last, after 14 and 5. The log
// switch works for one paint and is back at 0 afterwards.
TEST_F(FrameTest, AFullPaintRunsItsPhasesInTheirOrder)
{
    slot(5).Darstellung = 1;
    slot(14).Darstellung = 1;
    tix::ChartProtokollAn = 1;
    Male(0);
    EXPECT_THAT(folge, ElementsAre("Datumsachse", "cd0", "skala1", "GE2/0/2", "panel14", "panel5", "panel1", "GE1/0/0"));
    EXPECT_EQ(tix::ChartProtokollAn, 0);
}

TEST_F(FrameTest, AnUpdatePaintSkipsTheAxisAndWipesTheBandFirst)
{
    Male(0);  // the ranges settle
    folge.clear();
    bild->ClearRecord();
    // One mark in row 1; its first value, 4, comes back as the slot number in "checkskala4".
    tix::AchsenMarkenZahl[1] = 1;
    tix::AchsenMarken[1][1] = {4, 0, 500.0f, 0};
    Male(1);
    // The grid redraw runs after the band and again after slot 1's scale.
    EXPECT_THAT(folge, ElementsAre("checkskala4", "skala1", "GE2/1/7", "checkskala4", "panel1", "GE1/1/0"));
    const auto boxen = bild->Of(platform::surface::PrimitiveKind::Box);
    ASSERT_FALSE(boxen.empty());
    EXPECT_DOUBLE_EQ(boxen.front().user[0].x, 98.0);
}

// Equal bar limits stop the paint before the axis. Prices of 0 stop it only at the value range, so
// a full paint has already drawn the axis by then, while an update paint has recorded nothing.
TEST_F(FrameTest, BothAbortsTable)
{
    struct Fall {
        int32_t von, bis;
        bool preise;
        int16_t update;
        std::vector<std::string> folge;
        const char* zeile;
    } faelle[] = {
        {50, 50, true, 0, {}, "Abbruch Chartdarstellung XVON=XBIS"},
        {1, 100, false, 0, {"Datumsachse"}, "Abbruch Chartdarstellung YVON=YBIS"},
        {1, 100, false, 1, {}, "Abbruch Chartdarstellung YVON=YBIS"},
    };
    for (const Fall& f : faelle) {
        for (int32_t i = 1; i <= 100; ++i) P(1, i) = P(2, i) = P(3, i) = f.preise ? 100.0f + i : 0.0f;
        c().AnzeigeVon = f.von;
        c().AnzeigeBis = f.bis;
        // Put back for each row, so that no row starts with scale limits left by the one before.
        c().SkalaVon = c().SkalaBis = 0;
        folge.clear();
        tix::Entwicklermodus[0] = 1;
        Male(f.update);
        EXPECT_EQ(folge, f.folge) << f.zeile << f.update;
        EXPECT_THAT(logLines(), ::testing::Contains(HasSubstr(f.zeile)));
        tix::Entwicklermodus[0] = 0;
    }
    // Outside developer mode an abort is silent.
    c().AnzeigeVon = c().AnzeigeBis = 50;
    // The rows above have already logged this text, so only an unchanged line count shows the
    // silence.
    const auto vorher = logLines().size();
    Male(0);
    EXPECT_EQ(logLines().size(), vorher);
}

TEST_F(FrameTest, AWindowTooNarrowForItsMarginsIsOnlyCleared)
{
    bild = std::make_unique<platform::surface::RecordingSurface>(40, 400);  // 600 twips, less than one margin
    // The assignment above destroyed the old surface, and ziel holds only a plain pointer, so it
    // must be set again before painting.
    ziel.bild = bild.get();
    Male(0);
    EXPECT_TRUE(folge.empty());
    EXPECT_GE(geloescht, 1);  // the new range cleared the picture
}

// Types 4 and 19 count towards the flag, alone or mixed; a single slot of type 1 clears it, as in
// the row with slots 1 and 14. The last row shows that slot 1 need not be active.
TEST_F(FrameTest, ThePointAndFigureFlagNeedsEveryActiveSlotToBePointAndFigureOrRenko)
{
    struct Fall {
        std::vector<std::pair<int, int16_t>> indikatoren;
        bool flag;
    } faelle[] = {
        {{{1, 4}}, true}, {{{1, 19}, {14, 4}}, true}, {{{1, 4}, {14, 1}}, false}, {{{1, 1}}, false}, {{{3, 19}}, true},
    };
    for (const Fall& f : faelle) {
        for (int k = 1; k <= 20; ++k) slot(k).Darstellung = 0;
        for (auto [k, art] : f.indikatoren) slot(k).Darstellung = art;
        // Starts from the opposite value, so the check fails if the axis hook is not called at
        // all.
        punktfigur = !f.flag;
        Male(0);
        EXPECT_EQ(punktfigur, f.flag);
    }
}

TEST_F(FrameTest, TheSignalListGetsTheCaptionPartsAndTheSystemFile)
{
    std::vector<std::string> liste;
    int gezeigt = 0;
    tix::paint_hooks::signalliste_leeren = [&] { liste.clear(); };
    tix::paint_hooks::signalliste_zeile = [&](const std::string& z) { liste.push_back(z); };
    tix::paint_hooks::signalliste_zeigen = [&] { ++gezeigt; };
    c().HSDatei = "TREND.SYS";
    ziel.caption = "1:#1   DAX 60-Min. ";
    Male(0);
    EXPECT_TRUE(liste.empty());
    tix::SignallisteAn = 1;
    // This old line must be gone afterwards, which shows that the list is emptied before the new
    // lines go in.
    liste.push_back("alt");
    Male(0);
    // Of the three blanks after "#1" one stays with the first part; the other two end up in
    // neither.
    EXPECT_THAT(liste, ElementsAre("1:#1 ", "DAX 60-Min. ", "S:TREND.SYS"));
    EXPECT_EQ(gezeigt, 1);
}

// The line appears once Last differs from RoPruefkurs: 150 against 150 logs nothing, 151 against
// 150 does. The silent case has to run first, while the log holds no such line.
TEST_F(FrameTest, TheGridCheckIsOnlyALogLine)
{
    c().RasterAktiv = 1;
    c().RasterParameter.RoPruefkurs = 150;
    tix::KurszeilenTabelle[static_cast<std::size_t>(wp)].Last = 150;
    Male(0);
    EXPECT_THAT(logLines(), ::testing::Not(::testing::Contains(HasSubstr("Raster Check"))));
    tix::KurszeilenTabelle[static_cast<std::size_t>(wp)].Last = 151;
    Male(0);
    EXPECT_THAT(logLines(), ::testing::Contains(HasSubstr("Raster Check")));
}

// With FehlerZeigen at 0 the error ends only the axis step and panel1 still follows. At 1 the
// exception leaves Male, so the panes are never reached.
TEST_F(FrameTest, AFailingStepIsLoggedAndThePaintGoesOnUnlessErrorsAreShown)
{
    tix::paint_hooks::Datumsachse = [this](int16_t, tix::ChartZiel&, float, float, float, bool, const tix::SerienFeld&) {
        folge.push_back("Datumsachse");
        core::raiseError(core::err::DivisionDurchNull);
    };
    Male(0);
    EXPECT_THAT(logLines(), ::testing::Contains(HasSubstr("F:Vollchart Division durch Null")));
    EXPECT_THAT(folge, ::testing::Contains("panel1"));
    folge.clear();
    core::FehlerZeigen = 1;
    EXPECT_THROW(Male(0), core::RuntimeError);
    // EXPECT_THROW does not end the test when it fails, so this global is put back in either case.
    core::FehlerZeigen = 0;
    EXPECT_THAT(folge, ::testing::Not(::testing::Contains("panel1")));
}

TEST_F(FrameTest, AFailureInTheFirstStepsIsLoggedWithTheWindowNumber)
{
    // The list hooks run only with this switch on; without it the error below would never be
    // raised.
    tix::SignallisteAn = 1;
    tix::paint_hooks::signalliste_leeren = [] { core::raiseError(core::err::Index); };
    Male(0);
    EXPECT_THAT(logLines(), ::testing::Contains(HasSubstr(" VC1 Index außerhalb des gültigen Bereichs")));
    EXPECT_THAT(folge, ::testing::Contains("panel1"));
}

// With the time at 0 no window is entered; with 5000 the painting window puts its own number, 1,
// into LinienRedrawChart.
TEST_F(FrameTest, APendingObjectRedrawIsTakenByThePaintingWindow)
{
    tix::LinienRedrawZeit = 0;
    Male(0);
    EXPECT_EQ(tix::LinienRedrawChart, 0);
    tix::LinienRedrawZeit = 5000;
    Male(0);
    EXPECT_EQ(tix::LinienRedrawChart, 1);
    tix::LinienRedrawZeit = 0;
}

// The first update paint uses up the export request, so the second has no cd2. The other request,
// with NeuroArt 2, arrives as cd1 in a full paint.
TEST_F(FrameTest, DataRequestsAreServedOnceAndAlsoByAnUpdatePaint)
{
    tix::DatenExportAn = 1;
    Male(1);
    EXPECT_THAT(folge, ::testing::Contains("cd2"));
    folge.clear();
    Male(1);
    EXPECT_THAT(folge, ::testing::Not(::testing::Contains("cd2")));
    tix::DatenErzeugen = -1;
    c().NeuroEingaben.NeuroArt = 2;
    Male(0);
    EXPECT_THAT(folge, ::testing::Contains("cd1"));
}

}  // namespace
