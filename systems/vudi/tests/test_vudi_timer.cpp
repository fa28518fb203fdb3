#include <gtest/gtest.h>

#include "core/testing/program_folder_test.h"
#include "systems/vudi/vudi_timer.h"

namespace {

using namespace vudi;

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
        a.RealtimeLaeuft = [this](int16_t n) { return n == 3; };
        a.RealtimeKnopf = [this](int16_t n) { schritte.push_back("rt" + std::to_string(n)); };
        a.AutoSetzen = [this](int16_t n) { schritte.push_back("auto" + std::to_string(n)); };
        a.Nebeneinander = [this] { schritte.push_back("neben"); };
        a.FensterSchliessen = [this](int16_t n) { schritte.push_back("zu" + std::to_string(n)); };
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
    for (int sek = 8 * 3600 + 1800; sek < 9 * 3600; sek += 10)
        EXPECT_FALSE(t.StartPruefen(a, sek / 86400.0));
    EXPECT_TRUE(t.StartPruefen(a, Uhr(9, 0, 5)));
    EXPECT_EQ(schritte, std::vector<std::string>{"auf2"});
    EXPECT_FALSE(t.Timer1An());
    EXPECT_FALSE(t.StartPruefen(a, Uhr(9, 0, 15)));

    // Armed after the hour: fires at the next tick.
    t.SetzeCheck1(1, true);
    EXPECT_TRUE(t.StartPruefen(a, Uhr(10)));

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
    EXPECT_EQ(schritte, (std::vector<std::string>{"Kelvaron", "aktiv", "auf3", "modus3", "rt3", "rt3", "auto3", "auf5",
                                                  "modus5", "rt5", "auto5", "neben"}));
    EXPECT_TRUE(fragen.empty());
    // Window boxes without "Vudi Fenster öffnen": only the other steps.
    schritte.clear();
    t.Schritte[0] = 0;
    t.AblaufStart(a);
    EXPECT_EQ(schritte, (std::vector<std::string>{"Kelvaron", "aktiv", "neben"}));
    schritte.clear();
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

}  // namespace
