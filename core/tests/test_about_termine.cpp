/*
 * Checks the version warning of the about window and the loading and ticker display of dates. The
 * tests work by setting global hooks and values of the program and moving its clock, so the
 * fixture puts the globals back after each test.
 */
#include "core/about.h"
#include "core/boxes.h"
#include "core/termine.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"

namespace {

class AboutTermineTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::qvx6_32version = nullptr;
        tix::IndikatorMindestVersion = 5.28f;
        tix::ResetTermine();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(AboutTermineTest, VersionWarningOnlyForAKnownOlderLibrary)
{
    EXPECT_EQ(tix::AboutVersionsWarnung(), "");  // no library: unknown
    struct Fall {
        float version;
        bool warnt;
    };
    // 0.0 counts as unknown and stays silent, like a missing library; 5.28 itself is still enough,
    // only 5.27 warns.
    for (const Fall& f : {Fall{0.0f, false}, Fall{5.27f, true}, Fall{5.28f, false}, Fall{5.73f, false}}) {
        // Refers to the loop's f, so it is valid for this pass only and is replaced after the
        // loop.
        tix::qvx6_32version = [&] { return f.version; };
        EXPECT_EQ(!tix::AboutVersionsWarnung().empty(), f.warnt) << f.version;
    }
    tix::qvx6_32version = [] { return 5.1f; };
    EXPECT_EQ(tix::AboutVersionsWarnung(),
              "Die Indikatorbibliothek qvx6_32 ist veraltet (Version 5.1, benötigt wird mindestens 5.28) !");
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    {
        tix::About about;
        about.show();
        about.hide();
        // Showing the same window a second time must not repeat the warning.
        about.show();
    }
    // The hook refers to the local hinweise and has to go before it does.
    tix::SetHinweisHook({});
    EXPECT_EQ(hinweise.size(), 1u);
}

TEST_F(AboutTermineTest, DatesLoadedAtMostEveryTenMinutes)
{
    int gelesen = 0;
    tix::TermineLesen = [&] {
        ++gelesen;
        return std::vector<tix::Termin>{{0, "Zinsentscheid", 1}};
    };
    tix::lade_termine();
    tix::lade_termine();
    EXPECT_EQ(gelesen, 1);
    core::clock::Advance(9.9 * 60000);
    tix::lade_termine();
    EXPECT_EQ(gelesen, 1);
    // 9.9 + 0.2 = 10.1 minutes since the first load; the call at 9.9 must not have restarted the
    // period.
    core::clock::Advance(0.2 * 60000);
    tix::lade_termine();
    EXPECT_EQ(gelesen, 2);
}

TEST_F(AboutTermineTest, TickerTextAndMode)
{
    tix::zeige_termine();
    EXPECT_EQ(tix::LaufbandText, "keine aktuellen Termine");
    EXPECT_EQ(tix::LaufbandModus, 0);
    tix::Termine = {{0, "Verfall", 0}, {0, "Zinsentscheid", 2}, {0, "Bilanz", 1}};
    tix::zeige_termine();
    EXPECT_EQ(tix::LaufbandText, ">>> Verfall <<<>>> Zinsentscheid <<<>>> Bilanz <<<");
    // The entries carry 0, 2 and 1: the highest decides, not the first or the last.
    EXPECT_EQ(tix::LaufbandModus, 2);
    tix::Termine = {{0, "Bilanz", 1}};
    tix::zeige_termine();
    EXPECT_EQ(tix::LaufbandModus, 1);
}

}  // namespace
