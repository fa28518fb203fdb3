/*
 * Feeds the timer logic with chosen times and checks what it does through callbacks that write
 * each step into a list, so no window is opened. The start and close tests call the timer handlers
 * directly and compare the list, which shows both the order of the steps and that a step is not
 * repeated. The file tests save the settings, load them into a new fixture and look at the values
 * and at any steps the loading itself set off.
 */
#include "orders/trademodules/module_timer.h"

#include "core/runtime/date_serial.h"
#include "core/boxes.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

namespace {

using tix::TradeModulTimerLogik;

double um(int h, int m, int s) { return core::DateSerial(2026, 12, 15) + core::TimeSerial(h, m, s); }

// The callbacks capture this, so a copied fixture would write its steps into the list of the one
// it was copied from. Each test therefore builds its own in place.
struct TimerFixture {
    TradeModulTimerLogik t;
    std::vector<std::string> schritte;
    TimerFixture()
    {
        t.OrderformOeffnen = [this] { schritte.push_back("form"); };
        t.OrderformAktivieren = [this] { schritte.push_back("aktiv"); };
        t.ModulOeffnen = [this](int16_t n) { schritte.push_back("open" + std::to_string(n)); };
        // Upper case keeps the ticking of a module apart from the "aktiv" of the order form in the
        // recorded list.
        t.ModulAktiv = [this](int16_t n) { schritte.push_back("AKTIV" + std::to_string(n)); };
        t.ModulSchliessen = [this](int16_t n) { schritte.push_back("close" + std::to_string(n)); };
        t.Nebeneinander = [this] { schritte.push_back("nebeneinander"); };
    }
};

using V = std::vector<std::string>;

TEST(TradeModulTimer, StartHourRunsTheSequenceOnce)
{
    TimerFixture f;
    // The array counts from 0 and the callbacks from 1: entries 1 and 4 come out as modules 2 and
    // 5.
    f.t.module[1] = f.t.module[4] = true;
    f.t.optionen = {true, true, false, false, true, true, true};
    f.t.ArmStart(true);
    f.t.Timer1_Timer(um(8, 59, 55));
    EXPECT_TRUE(f.schritte.empty());
    f.t.Timer1_Timer(um(9, 0, 5));
    EXPECT_EQ(f.schritte, (V{"form", "aktiv", "open2", "AKTIV2", "open5", "AKTIV5", "nebeneinander"}));
    f.schritte.clear();
    // Ten seconds later the hour is still past, yet nothing runs again, because the first run
    // switched timer1 off.
    f.t.Timer1_Timer(um(9, 0, 15));
    EXPECT_TRUE(f.schritte.empty());
    EXPECT_FALSE(f.t.timer1);
    // "Sofort AUTO Aktiv" without "TradeModul Fenster öffnen": nothing opened or ticked.
    f.t.optionen = {false, true, false, false, false, false, false};
    f.t.AblaufStart();
    EXPECT_TRUE(f.schritte.empty());
}

TEST(TradeModulTimer, CloseHourAndReset)
{
    TimerFixture f;
    f.t.module[0] = true;
    f.t.ArmClose(true);
    f.t.Timer2_Timer(um(20, 30, 0));
    EXPECT_EQ(f.schritte, V{"close1"});
    // The list still holds its one entry: the closing waits for Timer_Reset before it runs again.
    f.t.Timer2_Timer(um(20, 30, 10));
    EXPECT_EQ(f.schritte.size(), 1u);
    f.t.Timer_Reset();
    f.t.Timer2_Timer(um(20, 30, 20));
    EXPECT_EQ(f.schritte, (V{"close1", "close1"}));
}

class TimerDatei : public vxtest::ProgramFolderTest {};

TEST_F(TimerDatei, FileRoundTripAndStartAtOnceAfterTheHour)
{
    TimerFixture f;
    f.t.startStunde = "9,5";
    f.t.ArmStart(true);
    f.t.module[49] = true;
    f.t.optionen[0] = true;
    f.t.links = 300;
    const std::string datei = folder() + "TradeModulTimer.ini";
    f.t.SaveInit(datei);
    const std::string text = readFile("TradeModulTimer.ini");
    size_t zeilen = 0;
    // Stepping by 2 moves past the pair just found; without it the same line end would be found
    // for ever.
    for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++zeilen;
    EXPECT_EQ(zeilen, 63u);
    TimerFixture g;
    g.t.LoadInit(datei, um(10, 30, 0));
    EXPECT_EQ(g.t.startStunde, "9,5");
    EXPECT_TRUE(g.t.module[49]);
    EXPECT_EQ(g.t.links, 300);
    EXPECT_EQ(g.schritte, V{"open50"});  // armed in the file and opened after the hour
    TimerFixture h;
    // A missing file leaves the start hour at "9" and the timer off.
    h.t.LoadInit(folder() + "fehlt.ini", um(10, 30, 0));
    EXPECT_EQ(h.t.startStunde, "9");
    EXPECT_FALSE(h.t.timer1);
}

// The timer's settings on each kind of damage: a value that cannot be read keeps the one in force,
// the values after it are read, and the file is named once and kept aside.
TEST_F(TimerDatei, TheSettingsFileNamesEachDamageAndReadsTheValuesAfterIt)
{
    TimerFixture f;
    f.t.startStunde = "9,5";
    f.t.module[1] = true;
    f.t.links = 300;
    f.t.oben = 40;
    const std::string datei = folder() + "TradeModulTimer.ini";
    f.t.SaveInit(datei);
    const std::string gut = readFile("TradeModulTimer.ini");
    // Replaces the text of line nr, counted from 1, and leaves its line end: for nr 3 the loop
    // skips two line ends. nr must be a line that exists.
    const auto mitZeile = [&](int nr, const std::string& zeile) {
        std::string t = gut;
        std::size_t a = 0;
        for (int i = 1; i < nr; ++i) a = t.find("\r\n", a) + 2;
        return t.replace(a, t.find("\r\n", a) - a, zeile);
    };
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::unique_ptr<TimerFixture> g;
    vxtest::PruefeLeseschaeden(datei, {
        {"as written", gut, nullptr},
        {"the left edge INF", mitZeile(62, "INF"), "Zeile 62: INF"},
        {"a module box 1e40", mitZeile(6, "1e40"), "Zeile 6: 1e40 ist zu groß"},
        {"the top edge letters", mitZeile(63, "abc"), "Zeile 63: abc"},
        {"a control character in the start hour", mitZeile(1, "9\x01"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its lines", gut + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        // A new fixture for each load, so that no value of an earlier damage case carries over.
        g = std::make_unique<TimerFixture>();
        g->t.LoadInit(datei, um(8, 0, 0));
    }, hinweise);
    // The hook refers to the local list, so it is taken out before the list goes.
    tix::SetHinweisHook({});
    writeFile("TradeModulTimer.ini", mitZeile(62, "INF"));
    TimerFixture h;
    // 11 is neither the saved 300 nor 0, so finding it afterwards shows that the value in force
    // was kept.
    h.t.links = 11;
    h.t.LoadInit(datei, um(8, 0, 0));
    EXPECT_EQ(h.t.links, 11);
    EXPECT_EQ(h.t.oben, 40);
    EXPECT_TRUE(h.t.module[1]);
    EXPECT_EQ(h.t.startStunde, "9,5");
}

}  // namespace
