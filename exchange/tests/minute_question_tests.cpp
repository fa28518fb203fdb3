// The start-up question for missing minutes: the day it offers for a set clock, the question,
// the days it selects in the history download window, and the previous run's end time.
#include <string>
#include <vector>

#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/list_control.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "exchange/minute_question.h"
#include "exchange/tests/exchange_test_support.h"
#include "intake/intake_globals.h"

using namespace exchangetest;

namespace {

// Checks the start-up question for missing minutes from three sides: which day is offered, what
// Yes and No lead to, and how the end of a run survives in laufzeit.dat. The fixture hooks a stub
// download window and a canned answer into the program, and both record what FrageMinutenAbruf
// does with them. Tests fix the clock and write the end of the last run themselves, so each
// expected day can be worked out by hand. The settings involved are program-wide globals, which
// the fixture sets before a test and clears after it.
class FakeKursabruf final : public tix::Kursabruffenster {
public:
    tix::ListControl& List3() override { return tage; }
    void TagWaehlen(int i) override { gewaehlt.push_back(i); }
    void Command5_Click() override { ++abrufe; }
    tix::PlainList tage{{"20240306", "20240305", "20240304", "20240301", "20240229"}};
    std::vector<int> gewaehlt;
    int abrufe = 0;
};

class MinuteQuestionTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // Source 4 lets the question appear; the tests below expect silence with sources 0 and 1.
        tix::Datenquelle = 4;
        tix::KursEmpfangen = 1;
        tix::LorbaneImportZeigen = [this] { return &fenster; };
        tix::SetFrageHook([this](const std::string& text, int32_t sekunden, int16_t vorgabe) {
            fragen.push_back(text);
            EXPECT_EQ(sekunden, 20);
            EXPECT_EQ(vorgabe, 2);
            return antwort;
        });
    }
    void TearDown() override
    {
        // The hooks capture the fixture or a test's local variables, so they must be gone before
        // the next test runs.
        tix::SetFrageHook(nullptr);
        tix::LorbaneImportZeigen = nullptr;
        tix::intake_hooks::chart_auffrischen = nullptr;
        tix::Datenquelle = 0;
        tix::KursEmpfangen = 0;
        tix::OhneImportFrage = 0;
        tix::ServerModus = 0;
        tix::LetzteLaufzeit = 0;
        ExchangeTest::TearDown();
    }
    FakeKursabruf fenster;
    std::vector<std::string> fragen;
    // 6 is Yes and 7 is No, the return values of a Windows message box.
    int16_t antwort = 6;
};

// 2024-03-01 is a Friday.
double Am(int tag, int h, int m = 0) { return Zeit(2024, 3, tag, h, m); }

TEST_F(MinuteQuestionTest, TheDayOfferedCountsTradingDaysFrom0800To2001)
{
    // A result of 0 means that nothing is missing. Friday 21:30 lies after the day's end at 20:01,
    // so the gap up to Monday 10:00 starts on Monday; a gap of 5 minutes is ignored, one of 11 is
    // not.
    const struct {
        const char* fall;
        double ende, jetzt, seit;
    } faelle[] = {
        {"Friday evening to Monday morning: Monday", Am(1, 21, 30), Am(4, 10), Am(4, 0)},
        {"Tuesday afternoon to Wednesday: Tuesday", Am(5, 15), Am(6, 9), Am(5, 0)},
        {"a Sunday afternoon ends on Friday at 20:01", Am(1, 12), Am(3, 15), Am(1, 0)},
        {"five minutes ago: nothing", Am(5, 9, 55), Am(5, 10), 0},
        {"eleven minutes ago", Am(5, 9, 49), Am(5, 10), Am(5, 0)},
        {"before 08:00 the day before counts", Am(4, 19), Am(5, 7), Am(4, 0)},
        // Monday 07:00 falls back to Friday 20:01, counted from Sunday, not from today.
        {"a run on Saturday before a Monday 07:00 start", Am(2, 10), Am(4, 7), 0},
        {"the gap starts after the end", Am(5, 20, 30), Am(5, 21), 0},
    };
    for (const auto& f : faelle) EXPECT_EQ(tix::MinutenFehlenSeit(f.ende, f.jetzt), f.seit) << f.fall;
    EXPECT_EQ(tix::MinutenFehlenSeit(0, Am(5, 10)), 0) << "unknown end";
    // The same gap gave Tuesday in the table above, so only the source can cause the 0.
    tix::Datenquelle = 1;
    EXPECT_EQ(tix::MinutenFehlenSeit(Am(5, 15), Am(6, 9)), 0) << "another source";
}

TEST_F(MinuteQuestionTest, YesSelectsTheDaysBackToTheFirstMissingAndRedrawsTheCharts)
{
    core::clock::SetFixed(Am(6, 9), 1000000);
    writeFile("laufzeit.dat", "45350.625\r\n");  // Wednesday 2024-02-28 15:00
    tix::LiesLaufzeit();
    const double ende = tix::LetzteLaufzeit;
    ASSERT_EQ(ende, 45350.625);
    std::vector<std::pair<int16_t, int16_t>> gezeichnet;
    tix::intake_hooks::chart_auffrischen = [&](int16_t wp, int16_t n) { gezeichnet.push_back({wp, n}); };
    // Chart 3 shows security 7, so the refresh hook must be called with the pair {7, 3}.
    tix::ChartFenster[3].WP = 7;
    tix::FrageMinutenAbruf();
    tix::ChartFenster[3].WP = 0;
    ASSERT_EQ(fragen, (std::vector<std::string>{"Sollen die Minutenkurse seit 28.2 vom Kursserver abgerufen werden?"}));
    // 28.02 is older than every listed day: all are selected.
    EXPECT_EQ(fenster.gewaehlt, (std::vector<int>{0, 1, 2, 3, 4}));
    // One download covers all five selected days.
    EXPECT_EQ(fenster.abrufe, 1);
    EXPECT_EQ(gezeichnet, (std::vector<std::pair<int16_t, int16_t>>{{7, 3}}));

    // From Monday on only the days back to Monday.
    fragen.clear();
    fenster.gewaehlt.clear();
    // LiesLaufzeit is not called here: the question reads the file afresh.
    writeFile("laufzeit.dat", "45355.7\r\n");  // Monday 2024-03-04 16:48
    tix::FrageMinutenAbruf();
    EXPECT_EQ(fragen, (std::vector<std::string>{"Sollen die Minutenkurse seit 4.3 vom Kursserver abgerufen werden?"}));
    // The list runs from the newest day down, and 4 March stands at index 2.
    EXPECT_EQ(fenster.gewaehlt, (std::vector<int>{0, 1, 2}));
}

TEST_F(MinuteQuestionTest, NoAnswerTheSettingOrClientModeFetchNothing)
{
    core::clock::SetFixed(Am(6, 9), 1000000);
    writeFile("laufzeit.dat", "45355.7\r\n");
    antwort = 7;  // also what the time-out presses
    tix::FrageMinutenAbruf();
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fenster.abrufe, 0);

    antwort = 6;
    fragen.clear();
    // Each switch is put back before the next is tried, and the answer is Yes again, so every one
    // has to suppress the question alone.
    tix::OhneImportFrage = 1;
    tix::FrageMinutenAbruf();
    tix::OhneImportFrage = 0;
    tix::ServerModus = 2;
    tix::FrageMinutenAbruf();
    tix::ServerModus = 0;
    tix::Datenquelle = 0;
    tix::FrageMinutenAbruf();
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(fenster.abrufe, 0);
}

TEST_F(MinuteQuestionTest, TheExitKeepsTheEndOfTheRun)
{
    core::clock::SetFixed(Am(6, 17, 30), 1000000);
    tix::schreib_laufzeit();
    // Cleared so that the value compared below can only come from the file.
    tix::LetzteLaufzeit = 0;
    tix::LiesLaufzeit();
    // The tolerance of 1e-8 days is a little under a millisecond.
    EXPECT_NEAR(tix::LetzteLaufzeit, Am(6, 17, 30), 1e-8);
    // Without the file the previous run is unknown.
    writeFile("laufzeit.dat", "");
    tix::LiesLaufzeit();
    // 0 is also the unknown end for which MinutenFehlenSeit offers no day.
    EXPECT_EQ(tix::LetzteLaufzeit, 0);
}

}  // namespace
