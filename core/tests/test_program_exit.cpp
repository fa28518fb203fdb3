/*
 * Runs the three ways out of the program, Dateibeenden, ProgrammEndeSchritt and SchliessenSichern,
 * with their outer effects replaced by recorders. The fixture puts its own functions into the
 * global hooks. Each saving or closing step adds its name to one shared list, so a test compares
 * both which steps ran and their order. Questions go to a second list and get a preset answer, and
 * messages to the other program arrive at a window registered on a private bus. The flags under
 * tix are globals, so each test sets the ones it depends on before the call.
 */
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/mmsg.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/file_system.h"
#include "core/testing/event_wait.h"
#include "core/testing/program_folder_test.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdlib.h>

namespace {

namespace wm = platform::winmsg;

// Stands in for the receiving program's window. It keeps a copy of each message, so a test can
// still check number and parameters after delivery is over.
struct ExitHaplFenster : wm::Handler {
    std::vector<wm::Message> meldungen;
    int32_t onMessage(const wm::Message& m) override
    {
        meldungen.push_back(m);
        return 0;
    }
};

class ProgramExitTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetProgramExit();
        // mkdtemp writes the final name into this array, so it has to be a writable buffer and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/vxexit-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        busOrdner = tmpl;
        bus = std::make_unique<wm::Bus>(busOrdner + "/bus");
        ASSERT_TRUE(bus->available()) << bus->error();
        ASSERT_NE(bus->registerWindow("QV-HAPL-32", "qvhapl32", &hapl), 0u);
        // The inner lambda holds its own copy of the name, so the recorders stay valid after merke
        // itself has gone out of scope. They are installed after ResetProgramExit because that
        // call takes recorders away again.
        const auto merke = [this](const std::string& name) { return [this, name] { ablauf.push_back(name); }; };
        tix::hooks::schreib_merkkurs = merke("schreib_merkkurs");
        tix::hooks::SichereAlleOrdner = merke("SichereAlleOrdner");
        tix::hooks::save_spreads = merke("save_spreads");
        // The two arguments are joined without a separator: a call with 0 and 0 is recorded as
        // "machsortnames 00".
        tix::hooks::machsortnames = [this](int16_t a, int16_t b) {
            ablauf.push_back("machsortnames " + std::to_string(a) + std::to_string(b));
        };
        tix::Timer1Umstellen = [this](int ms) { ablauf.push_back("Timer1 " + std::to_string(ms)); };
        tix::HauptfensterEntladen = merke("entladen");
        tix::ProgrammBeenden = merke("ende");
        tix::tickprotokoll_schalten = merke("tickprotokoll_schalten");
        tix::DepotEntladen = merke("depot");
        // Answers with the current value of antwort, which a test may change until the question
        // comes. With the default 6 the exit goes on, with 7 it is called off.
        tix::SetFrageHook([this](const std::string& text, int32_t, int16_t) {
            fragen.push_back(text);
            return antwort;
        });
    }
    void TearDown() override
    {
        tix::ResetProgramExit();
        tix::SetFrageHook({});
        // The bus has to go here, while hapl still exists. Members are destroyed in reverse order,
        // so otherwise the handler would be gone before the bus it is registered with.
        bus.reset();
        std::filesystem::remove_all(busOrdner);
        ProgramFolderTest::TearDown();
    }

    std::string busOrdner;
    std::unique_ptr<wm::Bus> bus;
    ExitHaplFenster hapl;
    std::vector<std::string> ablauf;
    std::vector<std::string> fragen;
    int16_t antwort = 6;
};

TEST_F(ProgramExitTest, AskedAndCancelledLeavesTheProgramRunning)
{
    antwort = 7;
    // Kind 4 is one that gets the shutdown message when the exit goes ahead, so the empty message
    // list below is the effect of the answer and not of the feed kind.
    tix::Datenquelle = 4;
    tix::Dateibeenden(1, *bus);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Wollen Sie VELTRAX wirklich beenden ?");
    EXPECT_EQ(tix::ProgrammEnde, 0);
    EXPECT_EQ(tix::AbrufStopp, 0);
    EXPECT_EQ(tix::SetupLaedt, 0);
    // Only the settings writer ran (it saves the last prices too).
    EXPECT_EQ(ablauf, (std::vector<std::string>{"schreib_merkkurs"}));
    EXPECT_TRUE(hapl.meldungen.empty());
    // The settings were written before the question.
    EXPECT_TRUE(std::filesystem::exists(folder() + "system.dat"));
}

TEST_F(ProgramExitTest, ModeZeroEndsWithoutQuestionAndClosesProtocolFiles)
{
    // Each of these values is nonzero so that its closing step has something to do; the second
    // call below shows the steps left out at zero.
    tix::TickprotDatei = 3;
    tix::HaplProtDatei = 4;
    tix::DepotOffen = 1;
    tix::Dateibeenden(0, *bus);
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(tix::ProgrammEnde, -1);
    EXPECT_EQ(tix::AbrufStopp, -1);
    EXPECT_EQ(tix::SetupLaedt, 1);
    EXPECT_EQ(tix::HaplProtDatei, 0);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"schreib_merkkurs", "Timer1 1000", "tickprotokoll_schalten",
                                                "depot"}));
    // A second call while ending re-arms the timer; the closed file stays closed.
    ablauf.clear();
    // The recorders only note the call and close nothing, so the test clears these two values
    // itself. HaplProtDatei needs no such help, as Dateibeenden has already set it to 0.
    tix::TickprotDatei = 0;
    tix::DepotOffen = 0;
    tix::Dateibeenden(0, *bus);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"schreib_merkkurs", "Timer1 1000"}));
}

TEST_F(ProgramExitTest, ShutdownMessageOnlyForFeedKindsTwoFourFive)
{
    for (int16_t art : {0, 1, 2, 3, 4, 5}) {
        hapl.meldungen.clear();
        // The round before may have left the program marked as ending, so each kind starts again
        // from the running state.
        tix::ProgrammEnde = 0;
        tix::Datenquelle = art;
        tix::Dateibeenden(1, *bus);
        const bool erwartet = art == 2 || art == 4 || art == 5;
        // Counted without pumping events: this message has to be there when Dateibeenden returns,
        // unlike the 1287 of the end step, which is pumped for.
        ASSERT_EQ(hapl.meldungen.size(), erwartet ? 1u : 0u) << art;
        if (erwartet) {
            EXPECT_EQ(hapl.meldungen[0].msg, 1282u);
            EXPECT_EQ(hapl.meldungen[0].wParam, 0);
            EXPECT_EQ(hapl.meldungen[0].lParam, 0);
        }
    }
}

TEST_F(ProgramExitTest, AFailingStepIsLoggedAndTheExitGoesOn)
{
    // The timer step fails in the middle of the exit. Kind 5 is chosen so that the shutdown
    // message is due as well and can show that the remaining work was still done.
    tix::Timer1Umstellen = [](int) { throw core::RuntimeError(5); };
    tix::Datenquelle = 5;
    tix::Dateibeenden(0, *bus);
    EXPECT_EQ(tix::ProgrammEnde, -1);
    EXPECT_EQ(hapl.meldungen.size(), 1u);
    const auto zeilen = logLines();
    ASSERT_FALSE(zeilen.empty());
    // The first 9 characters are the time and a blank, as in "10:00:00 ". The procedure name and
    // the error text follow each other without a separator.
    EXPECT_EQ(zeilen.back().substr(9), "Dateibeenden" + core::errorText(5));
}

TEST_F(ProgramExitTest, EndOfProgramSavesInOrderAndPostsUnrequest)
{
    // With -1 the last prices are written in addition, which accounts for the first of the two
    // schreib_merkkurs entries; with 0 only one remains.
    tix::AbrufInit = -1;
    tix::ProgrammEndeSchritt(*bus);
    // The last prices, then the settings writer, which saves them again.
    EXPECT_EQ(ablauf, (std::vector<std::string>{"schreib_merkkurs", "schreib_merkkurs", "SichereAlleOrdner",
                                                "save_spreads", "machsortnames 00", "entladen", "ende"}));
    EXPECT_EQ(tix::SetupLaedt, 1);
    // The message is posted and needs event rounds to arrive. The limit of 200 lets the test fail
    // instead of hang if it does not come.
    for (int i = 0; i < 200 && hapl.meldungen.empty(); ++i) core::PumpEvents();
    ASSERT_EQ(hapl.meldungen.size(), 1u);
    EXPECT_EQ(hapl.meldungen[0].msg, 1287u);
}

TEST_F(ProgramExitTest, TheEndRunsOnceWhenItsTimerFiresInsideItsOwnSaves)
{
    // The saves let events run; the housekeeping timer calls the end step again meanwhile.
    tix::AbrufInit = -1;
    // Calls the end step from inside itself. The inner call has to return without doing anything;
    // if it ran the saves it would reach this hook again and recurse without end.
    tix::hooks::SichereAlleOrdner = [this] {
        ablauf.push_back("SichereAlleOrdner");
        tix::ProgrammEndeSchritt(*bus);
    };
    tix::ProgrammEndeSchritt(*bus);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"schreib_merkkurs", "schreib_merkkurs", "SichereAlleOrdner",
                                                "save_spreads", "machsortnames 00", "entladen", "ende"}));
    // A later call runs it again (a test, or an end asked for once more).
    ablauf.clear();
    tix::hooks::SichereAlleOrdner = [this] { ablauf.push_back("SichereAlleOrdner"); };
    tix::ProgrammEndeSchritt(*bus);
    // The block against re-entry holds only while a run is under way, so the later call goes
    // through to the end once more.
    EXPECT_EQ(std::count(ablauf.begin(), ablauf.end(), "ende"), 1);
}

TEST_F(ProgramExitTest, LastPricesNotWrittenWithoutRetrievalOrJustAfterMidnight)
{
    const auto merkkurse = [this] { return std::count(ablauf.begin(), ablauf.end(), "schreib_merkkurs"); };
    tix::AbrufInit = 0;
    tix::ProgrammEndeSchritt(*bus);
    EXPECT_EQ(merkkurse(), 1);  // only the settings writer's
    ablauf.clear();
    tix::AbrufInit = -1;
    // A day has 1440 minutes, so this is 00:02 of the day numbered 45356. At that time the
    // settings writer is left out too, hence the count of 0 and not 1.
    core::clock::SetFixed(45356.0 + 2.0 / 1440.0, 1000000);
    tix::ProgrammEndeSchritt(*bus);
    EXPECT_EQ(merkkurse(), 0);
    EXPECT_EQ(ablauf.front(), "SichereAlleOrdner");
}

TEST_F(ProgramExitTest, CloseHandlingSavesNothingWhileEnding)
{
    tix::ProgrammEnde = -1;
    tix::SchliessenSichern();
    EXPECT_TRUE(ablauf.empty());
    tix::ProgrammEnde = 0;
    tix::ServerModus = 2;
    tix::SchliessenSichern();
    EXPECT_TRUE(ablauf.empty());
    tix::ServerModus = 0;
    tix::SchliessenSichern();
    // The same savers run as in the end step, but here the folders come last, after the spreads
    // and the sort names.
    EXPECT_EQ(ablauf, (std::vector<std::string>{"schreib_merkkurs", "schreib_merkkurs", "save_spreads",
                                                "machsortnames 00", "SichereAlleOrdner"}));
    // The log was not cleared between the three calls. The two that save nothing leave just their
    // opening and closing lines; the third has its steps between them.
    std::vector<std::string> texte;
    for (const auto& z : logLines()) texte.push_back(z.substr(9));
    EXPECT_EQ(texte, (std::vector<std::string>{"QueryUnload", "Ende QueryUnload Mainform", "QueryUnload",
                                               "Ende QueryUnload Mainform", "QueryUnload", "make_boot",
                                               "save_spreads", "machsortnames", "Sichere alle Ordner",
                                               "Ende QueryUnload Mainform"}));
    ablauf.clear();
    core::clock::SetFixed(45356.0 + 2.0 / 1440.0, 1000000);
    tix::SchliessenSichern();
    EXPECT_EQ(ablauf.front(), "save_spreads");
}

// A file the end's own saves cannot write is named in a notice that the end waits for: the main
// window is unloaded only after the user closed it, else the notice went with the program. A
// file named before the end does not hold it.
TEST_F(ProgramExitTest, TheEndWaitsForTheNoticeOfAFileItCouldNotWrite)
{
    // Plays the user: every 50 ms it closes an open notice and records that. It can only fire if
    // the waiting end step lets events run.
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [this] {
        if (tix::MMsg* box = tix::MMsgFenster(); box && tix::HinweisOffen == 1) {
            ablauf.push_back("Hinweis gelesen");
            box->close();
        }
    });
    schliesser.start(50);
    tix::NichtGeschriebeneMelden();
    struct Fall {
        const char* wie;
        bool vorher;
        std::vector<std::string> erwartet;
    } const faelle[] = {
        {"named by the end", false, {"SichereAlleOrdner", "Hinweis gelesen", "entladen", "ende"}},
        {"named before the end", true, {"SichereAlleOrdner", "entladen", "ende"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        tix::ResetDateiMeldungen();
        if (f.vorher) {
            EXPECT_THROW(core::fs::ReplaceFile("fehlt/stamm33.dat", "x"), core::RuntimeError);
        }
        // Lets the timer close a notice from before the end first, so that its "Hinweis gelesen"
        // is wiped by the clear below and not counted for this case.
        vxtest::WarteBis([] { return tix::HinweisOffen == 0; }, 5000);
        ablauf.clear();
        // The reset also removes recorders set up by the fixture. That is why schreib_merkkurs is
        // missing from the expected lists and why the three needed recorders are assigned again.
        tix::ResetProgramExit();
        tix::hooks::SichereAlleOrdner = [this] {
            ablauf.push_back("SichereAlleOrdner");
            EXPECT_THROW(core::fs::ReplaceFile("fehlt/stamm33.dat", "x"), core::RuntimeError);
        };
        tix::HauptfensterEntladen = [this] { ablauf.push_back("entladen"); };
        tix::ProgrammBeenden = [this] { ablauf.push_back("ende"); };
        tix::Dateibeenden(0, *bus);
        tix::ProgrammEndeSchritt(*bus);
        // Drops the timer entries, which do not matter for this order; rfind with position 0 tests
        // whether the string starts with the prefix.
        ablauf.erase(std::remove_if(ablauf.begin(), ablauf.end(), [](const std::string& s) {
                         return s.rfind("Timer1", 0) == 0;
                     }), ablauf.end());
        EXPECT_EQ(ablauf, f.erwartet);
    }
}

}  // namespace
