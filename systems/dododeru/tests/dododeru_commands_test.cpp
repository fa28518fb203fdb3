// Computation passes, option reactions and commands of the window model.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"

#include "core/file_helpers.h"
#include "core/testing/program_folder_test.h"
#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

// Drives the window model through its commands without a real window. Hooks stand in for the
// outside: one replaces the single computation run, one is called while a run yields, others load
// prices, answer questions or collect messages. The fixture sets a grid of three runs, row 0 from
// 0 to 2, and a minimum gain of -100 that lets the small test sums through. Tests then call a
// command and check the controls, the lists and how often the hooks ran, including commands given
// from within a running computation.
class DododeruBefehle : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        w.Typ = 0;
        w.Steuerung.tvon[0] = "0", w.Steuerung.tbis[0] = "2", w.Steuerung.tstep[0] = "1";
        w.Steuerung.tvon[1] = "0", w.Steuerung.tbis[1] = "0";
        w.Steuerung.Text2 = "-100";
        w.Meldung = [&](const std::string& t) { meldungen.push_back(t); };
    }
    Dododeru w;
    std::vector<std::string> meldungen;
};

TEST_F(DododeruBefehle, PassesTransferFromTheHighestGainDown)
{
    const std::vector<float> summen = {5, 12.5f, -2.5f};
    int n = 0;
    // The modulo lets a later pass get the same three sums again. The run order is row 0 = 0, 1,
    // 2, so 12.5 belongs to the value 1.
    w.LaufErsatz = [&](const std::array<float, 17>&, float& s, int32_t& t, float& a) { s = summen[n++ % 3], t = 2, a = 1; };
    w.Rechenlauf(0);
    ASSERT_EQ(w.Steuerung.Combo4.size(), 3u);
    EXPECT_EQ(w.Steuerung.Combo4[0].substr(0, 6), "12.5=1");
    EXPECT_EQ(w.Steuerung.Combo4[1].substr(0, 4), "5=0/");
    EXPECT_EQ(w.Steuerung.Combo4[2].substr(0, 6), "-2.5=2");
    EXPECT_EQ(w.Steuerung.Combo4Text, w.Steuerung.Combo4[0]);
    EXPECT_TRUE(w.Steuerung.Combo4Sichtbar);
    EXPECT_TRUE(w.Steuerung.Command1Sichtbar);
    EXPECT_FALSE(w.Steuerung.Command3Sichtbar);

    // Coarse pass into List3, then a fine pass over its selected line only.
    w.Rechenlauf(1);
    ASSERT_EQ(w.List3.size(), 3u);
    EXPECT_EQ(w.Steuerung.Text16, " 2");
    EXPECT_EQ(w.Steuerung.Command2_1, "Grobdurchlauf");
    EXPECT_TRUE(w.Steuerung.Command30Aktiv);
    EXPECT_FALSE(w.List1Sichtbar);
    // Of three sorted lines the middle one is the sum 5 with row 0 at 0, whichever end the list
    // starts from.
    w.List3[1].Ausgewaehlt = true;
    n = 0;
    w.Rechenlauf(2);
    EXPECT_EQ(n, 1);  // row 0 around 0 within 0..2 with no room: one run
    EXPECT_EQ(w.Steuerung.Combo4.size(), 1u);

    // Nothing above the minimum gain: the notice, an empty target.
    w.Steuerung.Text2 = "100";
    w.Rechenlauf(0);
    EXPECT_TRUE(w.Steuerung.Combo4.empty());
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back(), "Keine Ergebnisse > Mindestgewinn!");
}

TEST_F(DododeruBefehle, SecondCoarseClickOnlyAsksToStop)
{
    int n = 0;
    w.LaufErsatz = [&](const std::array<float, 17>&, float& s, int32_t&, float&) { s = static_cast<float>(++n); };
    w.Ereignisse = [&] {
        // This call arrives while the outer one is still on the stack. Were it to start a grid of
        // its own, more runs would follow and n would pass 1.
        if (n == 1) w.Rechenlauf(1);  // the button reads "STOP" now
    };
    w.Rechenlauf(1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(w.List3.size(), 1u);  // what was found is transferred
    EXPECT_EQ(w.Steuerung.Command2_1, "Grobdurchlauf");
    // The request must not outlive the run, or the next pass would begin already stopped.
    EXPECT_EQ(w.Abbruch, 0);
}

TEST_F(DododeruBefehle, PercentConversionOfTheGrid)
{
    auto& s = w.Steuerung;
    bool ja = true;
    w.FrageUmrechnen = [&] { return ja; };
    s.Text1 = "5000";
    s.tvon[0] = "10", s.tvon[9] = "100";
    // The grid turns into hundredths of a percent of the price: 10 * 10000 / 5000 = 20, and
    // further down 7 * 10000 / 3000 = 23.33.
    w.SetzeProzent(1);
    EXPECT_EQ(w.Prozent, 1);
    EXPECT_EQ(s.tvon[0], " 20");
    EXPECT_EQ(s.tvon[9], "100");  // counts and amounts stay
    w.SetzeProzent(0);
    // The way back does not restore the typed text exactly: 10 returns with a trailing point, and
    // 7 returns as 7.001.
    EXPECT_EQ(s.tvon[0], " 10.");
    s.Text1 = "3000", s.tvon[0] = "7";
    w.SetzeProzent(1);
    EXPECT_EQ(s.tvon[0], " 23.33");
    w.SetzeProzent(0);
    EXPECT_EQ(s.tvon[0], " 7.001");
    // Answered no, or while the window starts: only the variable changes.
    ja = false;
    w.SetzeProzent(1);
    EXPECT_EQ(s.tvon[0], " 7.001");
    // The answer is yes again, so that only the loading state can be what keeps the grid
    // unchanged.
    ja = true;
    w.Laedt = -1;
    w.SetzeProzent(0);
    EXPECT_EQ(w.Prozent, 0);
    EXPECT_EQ(s.tvon[0], " 7.001");
    w.Laedt = 0;
    // Without a price there is nothing to convert by, so the grid stays and a message is given.
    s.Text1 = "";
    w.SetzeProzent(1);
    EXPECT_EQ(s.tvon[0], " 7.001");
    EXPECT_FALSE(meldungen.empty());
}

TEST_F(DododeruBefehle, VariantRowsAndOtherOptions)
{
    w.SetzeTyp(1);
    const auto& z = w.Steuerung.ZeileSichtbar;
    EXPECT_TRUE(z[2] && z[4] && z[5] && z[14] && z[15]);
    EXPECT_FALSE(z[3] || z[6] || z[16]);
    w.SetzeTyp(4);
    EXPECT_TRUE(z[3] && z[13] && z[16]);

    w.SetzeOptiSatz(2);
    EXPECT_EQ(w.OptiDatei, "WAOpti0_2.dat");
    EXPECT_FALSE(w.Steuerung.Check26Sichtbar);

    w.SetzeAuto(1);
    // With automatic detection the run sets the side itself, so the user can no longer choose it.
    EXPECT_FALSE(w.Steuerung.SeiteWaehlbar);

    w.Steuerung.Combo4 = {"a=1/"};
    w.Steuerung.Combo4Text = "a=1/";
    w.Combo4Entfernen();
    EXPECT_TRUE(w.Steuerung.Combo4.empty());
    EXPECT_EQ(w.Steuerung.Combo4Text, "");

    int geladen = 0;
    w.KurseLaden = [&] { ++geladen; };
    w.SetzeKompression(0);  // the state of the last load: nothing
    EXPECT_EQ(geladen, 0);
    w.SetzeKompression(1);
    EXPECT_EQ(geladen, 1);
    EXPECT_EQ(w.Kompression, 1);
}

TEST_F(DododeruBefehle, CommandsAndClosingDuringARun)
{
    w.BacktestKlick();
    EXPECT_EQ(w.Steuerung.Text11, "010100");
    EXPECT_EQ(w.Steuerung.Text12, "050324");
    // A typed first day must survive the next click; the default is not written over it.
    w.Steuerung.Text11 = "020224";
    w.BacktestKlick();
    EXPECT_EQ(w.Steuerung.Text11, "020224");

    // Opening the backtest remembers the tick range. The 99 below plays the part of a backtest
    // that moved it, and leaving must bring back the 7.
    w.Bereich.TickVon = 7, w.Bereich.WPNr = 0;
    w.BacktestKlick();
    w.Bereich.TickVon = 99;
    w.KurseLaden = [&] {
        // The arrays need their size before a price is written. Values before index 4 stay zero,
        // so the search for a price has to pass over them.
        w.Dimensioniere(5);
        w.Kurse.Kurs[4] = 12.5f;
    };
    w.BeendenKlick();
    EXPECT_EQ(w.Bereich.TickVon, 7);
    EXPECT_EQ(w.Steuerung.Text1, " 12.5");  // the first non-zero price
    EXPECT_TRUE(w.Steuerung.Frame1Sichtbar);

    writeFile("dododeru.prm", "xxxx");
    w.ResetKlick();
    EXPECT_EQ(readFile("dododeru.prm"), "");
    EXPECT_EQ(w.ResetLauf, 0);

    // Closing while a grid run yields: carried out once the run has returned.
    int laeufe = 0;
    bool zu = false;
    w.Schliessen = [&] { zu = true; };
    w.LaufErsatz = [&](const std::array<float, 17>&, float& s, int32_t&, float&) { s = 1, ++laeufe; };
    w.Ereignisse = [&] {
        // The close is requested once, after the first run. It may not happen inside the hook,
        // because the grid run still works on the window when the hook returns.
        if (laeufe == 1 && !w.Geschlossen) {
            w.AbbruchKlick();
            EXPECT_FALSE(zu);
        }
    };
    w.Rechenlauf(0);
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(zu);
    EXPECT_TRUE(w.Geschlossen);
    EXPECT_NE(readFile(".WOP"), "");  // the system file of a window without a security folder
}

TEST_F(DododeruBefehle, LoadListAndUpToNow)
{
    // A comma separates results just as a line end does, so this one line gives two entries.
    writeFile("DAX.WOE", "12.5=1/2/ 3  4,8=1/1/ 2  1\r\n");
    // The dialog hook holds this string by reference, so changing it later changes what the dialog
    // answers.
    std::string antwort = folder() + "DAX.WOE";
    SetDateiDialogHook([&](const std::string& titel, const std::string&, const std::string& filter, int16_t) {
        EXPECT_EQ(titel, "Ergebnisdatei Laden");
        EXPECT_EQ(filter, "Ergebnisdateien|*.woe");
        return antwort;
    });
    w.Steuerung.Combo4 = {"alt"};
    w.LoadListKlick();
    EXPECT_EQ(w.Steuerung.Combo4, (std::vector<std::string>{"12.5=1/2/ 3  4", "8=1/1/ 2  1"}));
    antwort.clear();  // cancelled: unchanged
    w.LoadListKlick();
    EXPECT_EQ(w.Steuerung.Combo4.size(), 2u);
    // Each kind of damage is named once; the readable results are listed, a long list whole.
    std::string viele;
    // Each line has 212 bytes with its line end, about 1.06 million in all, which must still load;
    // the 21 million of the last damage case must not.
    for (int i = 0; i < 5000; ++i) viele += "12.5=1/2/ " + std::string(200, '3') + "\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    antwort = folder() + "DAX.WOE";
    vxtest::PruefeLeseschaeden(antwort, {
        {"two results", "12.5=1/2/ 3  4\r\n8=1/1/ 2  1\r\n", nullptr},
        {"five thousand long results", viele, nullptr},
        {"a control character", "12.5=1/2/ 3  4\r\n8=\x01\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside a line", "12.5=1/2/ 3  4\r\n8=1/", "gekürzt"},
        {"grown past any list", std::string(21000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { w.LoadListKlick(); }, hinweise);
    writeFile("DAX.WOE", "8=\x01\r\n12.5=1/2/ 3  4\r\n");
    tix::ResetDateiMeldungen();
    w.LoadListKlick();
    EXPECT_EQ(w.Steuerung.Combo4, std::vector<std::string>{"12.5=1/2/ 3  4"});
    writeFile("DAX.WOE", viele);
    w.LoadListKlick();
    ASSERT_EQ(w.Steuerung.Combo4.size(), 5000u);
    EXPECT_EQ(w.Steuerung.Combo4.back(), "12.5=1/2/ " + std::string(200, '3'));
    // Both hooks refer to local variables of this test and would outlive them if they stayed set.
    tix::SetHinweisHook({});
    SetDateiDialogHook(nullptr);

    // No first tick today: the end moves to now, nothing is loaded or computed.
    int geladen = 0;
    w.KurseLaden = [&] { ++geladen; };
    w.Bereich.TickVon = 0, w.Bereich.BisZeit = 0;
    w.AktuellKlick();
    EXPECT_DOUBLE_EQ(w.Bereich.BisZeit, kNow);
    EXPECT_EQ(geladen, 0);
    // Equal start values mean that the range was loaded before. A repeated load may then append
    // new ticks, but smoothed prices need the whole range again, so the stored start is set to 0.
    w.Bereich.TickVon = 5, w.LetzterVon = 5;
    w.AktuellKlick();
    EXPECT_EQ(geladen, 1);
    EXPECT_EQ(w.LetzterVon, 5);  // unsmoothed: the loader may append
    w.Steuerung.Combo3 = 1;
    w.AktuellKlick();
    EXPECT_EQ(w.LetzterVon, 0);
}

}  // namespace
}  // namespace tix
