/*
 * Drives the timer without real windows: the fixture replaces the actions with lambdas that append
 * a short word to one list, so a test can compare the exact order of the steps. The time is passed
 * in as a day fraction, which lets a test jump to an hour instead of waiting for it. The settings
 * tests write an INI file into the program folder, load it into a fresh timer and compare fields,
 * messages and log.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "systems/vudi/vudi_timer.h"

namespace {

using namespace vudi;

// Turns a time of day into the day fraction the timer expects; 09:00:05 is 32405 / 86400, about
// 0.37506.
double Uhr(double h, double m = 0, double s = 0) { return (h + m / 60 + s / 3600) / 24; }

class VudiTimerTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        a.OrderModulOeffnen = [this] { schritte.push_back("Kelvaron"); };
        a.OrderModulAktivieren = [this] { schritte.push_back("aktiv"); };
        a.FensterOeffnen = [this](int16_t n) { schritte.push_back("auf" + std::to_string(n)); };
        a.RealtimeModus = [this](int16_t n) { schritte.push_back("modus" + std::to_string(n)); };
        // Only window 3 reports running real time, so a test picks the restart path or the plain
        // start by the window it ticks.
        a.RealtimeLaeuft = [this](int16_t n) { return n == 3; };
        a.RealtimeKnopf = [this](int16_t n) { schritte.push_back("rt" + std::to_string(n)); };
        a.AutoSetzen = [this](int16_t n) { schritte.push_back("auto" + std::to_string(n)); };
        a.Nebeneinander = [this] { schritte.push_back("neben"); };
        a.FensterSchliessen = [this](int16_t n) { schritte.push_back("zu" + std::to_string(n)); };
        // The answer is read when the question comes, so a test can still change it after SetUp.
        a.Frage = [this](const std::string& t) {
            fragen.push_back(t);
            return antwort;
        };
    }
    VudiTimerAktionen a;
    std::vector<std::string> schritte, fragen;
    bool antwort = false;
};

TEST_F(VudiTimerTest, StartCheckFiresOnceAfterItsHour)
{
    VudiTimer t(0);
    t.Schritte[0] = 1;
    t.Fenster[1] = 1;
    t.SetzeCheck1(1, true);  // ticked at 08:30 for 9
    // 180 checks in steps of 10 seconds, from 08:30:00 to 08:59:50; none may fire.
    for (int sek = 8 * 3600 + 1800; sek < 9 * 3600; sek += 10)
        EXPECT_FALSE(t.StartPruefen(a, sek / 86400.0));
    EXPECT_TRUE(t.StartPruefen(a, Uhr(9, 0, 5)));
    EXPECT_EQ(schritte, std::vector<std::string>{"auf2"});
    EXPECT_FALSE(t.Timer1An());
    EXPECT_FALSE(t.StartPruefen(a, Uhr(9, 0, 15)));

    // Armed after the hour: fires at the next tick.
    t.SetzeCheck1(1, true);
    EXPECT_TRUE(t.StartPruefen(a, Uhr(10)));

    // With the hours 0 and 24 neither timer fires at any time: 0.01 of a day is 14.4 minutes, so
    // the loops sweep the whole day.
    for (const char* h : {"0", "24"}) {
        VudiTimer z(1);
        z.StartText = h;
        z.SetzeCheck1(1, true);
        for (double x = 0; x < 1; x += 0.01)
            EXPECT_FALSE(z.StartPruefen(a, x)) << h;
        z.EndeText = h;
        z.SetzeCheck2(1);
        for (double x = 0; x < 1; x += 0.01)
            EXPECT_FALSE(z.EndePruefen(a, x)) << h;
    }
}

TEST_F(VudiTimerTest, StepOrderAndRealTimeRestart)
{
    VudiTimer t(0);
    t.Schritte = {1, 1, 1, 1, 1, 1, 1};
    t.Fenster[2] = 1;  // window 3: real time already runs
    t.Fenster[4] = 1;
    t.AblaufStart(a);
    // Window 3 gets its real-time button twice because it was already running, window 5 just once.
    // The order module comes first, the arranging of the windows last.
    EXPECT_EQ(schritte, (std::vector<std::string>{"Kelvaron", "aktiv", "auf3", "modus3", "rt3", "rt3", "auto3", "auf5",
                                                  "modus5", "rt5", "auto5", "neben"}));
    EXPECT_TRUE(fragen.empty());
    // Window boxes without "Vudi Fenster öffnen": only the other steps.
    schritte.clear();
    t.Schritte[0] = 0;
    t.AblaufStart(a);
    EXPECT_EQ(schritte, (std::vector<std::string>{"Kelvaron", "aktiv", "neben"}));
    schritte.clear();
    // Closing goes by the window boxes alone; the open step is still 0 here.
    t.Schliessen(a);
    EXPECT_EQ(schritte, (std::vector<std::string>{"zu3", "zu5"}));
}

TEST_F(VudiTimerTest, IniHas63LinesAndARestartAsksBeforeAuto)
{
    VudiTimer t(1);
    EXPECT_EQ(t.Titel(), "VUDI Timer 2");
    EXPECT_EQ(t.IniDatei(), "VudiTimer22.ini");
    EXPECT_EQ(VudiTimer(0).IniDatei(), "VudiTimer2.ini");
    t.StartText = "9.5";
    t.Schritte = {1, 0, 0, 1, 1, 1, 0};
    t.Fenster[0] = 1;
    t.Links = 1200;
    t.Oben = 345;
    t.SetzeCheck1(1, true);
    ASSERT_TRUE(t.SaveInit());
    const std::string ini = readFile("VudiTimer22.ini");
    // Two texts, 59 whole numbers and two positions make the 63 lines.
    EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), 63);
    EXPECT_EQ(ini.substr(0, 21), "\"9.5\"\r\n\"20\"\r\n 1\r\n 0\r\n");

    // The next program run: armed from the file, not by the user.
    VudiTimer neu(1);
    ASSERT_TRUE(neu.LoadInit());
    EXPECT_EQ(neu.StartText, "9.5");
    EXPECT_TRUE(neu.Timer1An());
    EXPECT_EQ(neu.Fenster[0], 1);
    EXPECT_EQ(neu.Links, 1200);
    EXPECT_FALSE(neu.Bestaetigt());
    antwort = false;
    EXPECT_TRUE(neu.StartPruefen(a, Uhr(10)));
    EXPECT_EQ(fragen, std::vector<std::string>{"VUDI Timer: automatischen Handel jetzt einschalten?"});
    // A refused question drops the order module and AUTO but still opens the window.
    EXPECT_EQ(schritte, std::vector<std::string>{"auf1"});
    const auto log = logLines();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& z) { return z.find("VudiTimer: kein AUTO ohne Bestätigung") != std::string::npos; }),
              log.end());
    // With "&Ja" the automatic steps run.
    VudiTimer ja(1);
    ja.LoadInit();
    schritte.clear();
    antwort = true;
    EXPECT_TRUE(ja.StartPruefen(a, Uhr(10)));
    EXPECT_EQ(schritte, (std::vector<std::string>{"Kelvaron", "aktiv", "auf1", "auto1"}));
    // A missing file keeps the defaults.
    VudiTimer leer(0);
    EXPECT_FALSE(leer.LoadInit());
    EXPECT_EQ(leer.StartText, "9");
    EXPECT_FALSE(leer.Timer1An());
}

// The timer's settings on each kind of damage: a value no field can hold keeps the one in force
// and the file is named once; a full file of the widest values is read whole without a word.
TEST_F(VudiTimerTest, IniNamesEachDamageAndKeepsTheValuesInForce)
{
    std::string zahlen;
    for (int i = 0; i < 57; ++i)
        zahlen += " 1\r\n";
    const std::string gut = "\"9.5\"\r\n\"20\"\r\n 1\r\n 0\r\n" + zahlen + " 1200\r\n 345\r\n";
    // The same 63 lines at their widest, 2510 characters in all. This must stay below the size
    // limit that the 8000 characters of the last damage case exceed.
    std::string breit = "\"" + std::string(1000, 'x') + "\"\r\n\"" + std::string(1000, 'y') + "\"\r\n";
    for (int i = 0; i < 59; ++i)
        breit += "-32768\r\n";
    breit += "-3.402823E+38\r\n 3.402823E+38\r\n";
    const std::string kopf = "\"9.5\"\r\n\"20\"\r\n 1\r\n 0\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::optional<VudiTimer> timer;
    const auto lies = [&] {
        timer.emplace(1);
        // Neither 7 nor 11 occurs in the files below, so a field that still holds it was not
        // overwritten by the load.
        timer->Fenster[0] = 7;
        timer->Links = 11;
        timer->LoadInit();
    };
    vxtest::PruefeLeseschaeden(folder() + "VudiTimer22.ini", {
        {"valid", gut, nullptr},
        {"the widest values in every line", breit, nullptr},
        {"an older file of the texts only", "\"9\"\r\n\"20\"\r\n", nullptr},
        {"INF", kopf + "INF\r\n", "Zeile 5: INF"},
        {"1e40", kopf + " 1e40\r\n", "Zeile 5: 1e40 ist zu groß"},
        {"a window flag past its field", kopf + " 70000\r\n", "Zeile 5: 70000"},
        {"letters", kopf + " 1\r\nabc\r\n", "Zeile 6: abc"},
        {"a position of NaN", kopf + zahlen + "NaN\r\n 3\r\n", "Zeile 62: NaN"},
        {"cut inside a line", kopf + " 1\r\n 2", "gekürzt"},
        {"grown past its format", std::string(8000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    // The bad value keeps the one in force; the values after it are still taken.
    writeFile("VudiTimer22.ini", kopf + "1e40\r\n 0\r\n 1\r\n");
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(timer->StartText, "9.5");
    EXPECT_EQ(timer->Fenster[0], 7);
    EXPECT_EQ(timer->Fenster[2], 1);
    writeFile("VudiTimer22.ini", breit);
    lies();
    EXPECT_EQ(timer->StartText, std::string(1000, 'x'));
    EXPECT_EQ(timer->Schritte[6], -32768);
    EXPECT_FLOAT_EQ(timer->Oben, 3.402823E+38f);
    // The hook holds a reference to the local list, so it must be removed before the test returns.
    tix::SetHinweisHook({});
}

}  // namespace
