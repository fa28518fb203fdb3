/*
 * Writes trading-system files into the test folder, loads them with LiesListe and checks the
 * formula, stop and signal tables together with the texts in the window's record. The records are
 * global and are therefore reset before and after each test. The windows used, 3, 0, 30 and 5,
 * take in both ends of the tables.
 */
#include "charts/chart_record.h"
#include "charts/trading_system.h"

#include "core/testing/program_folder_test.h"
#include "formats/handelssystem_datei.h"

#include <gtest/gtest.h>

namespace {

class TradingSystemTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetChartFenster();
    }
    void TearDown() override
    {
        tix::ResetChartFenster();
        ProgramFolderTest::TearDown();
    }

    // The three stop cells hold different values and one lies in the second group, so cells read
    // from a shifted place do not match.
    static formats::Handelssystemdatei testerFile()
    {
        formats::Handelssystemdatei hs;
        for (int i = 1; i <= 16; ++i) hs.Formeln[i] = "F" + std::to_string(i) + "(C,1)";
        hs.Chartarten = "1234";
        hs.Kuerzel = "TRND";
        hs.Stops[1][1] = {-1, 1, 1.5f, 0};
        hs.Stops[1][2] = {-1, 0, 30, 0};
        hs.Stops[2][7] = {-1, 0, 22.3f, 0};
        return hs;
    }
};

TEST_F(TradingSystemTest, TesterFileFillsFormulasCodeAndStopsInTheirCells)
{
    formats::SchreibHandelssystemdatei("TRNDDAX3.H1", testerFile());
    auto& chart = tix::ChartFenster[3];
    const int w = 3;
    // Lower case here, upper case when written: the file must be found whatever the case of its
    // name.
    chart.HSDatei = "trnddax3.h1";
    chart.HSystemAktiv = -1;
    chart.HSWert1 = 7;
    chart.Chartarten = "C";
    // No value here is 0, so the zeros expected below can come only from the reset.
    tix::Systemsignale[w] = {130, 45356.5, 12, 11.5f, 45356.25, 45357, 1, 2, 1};

    tix::LiesListe(3, 1);

    EXPECT_EQ(tix::SystemFormeln[w][1], "F1(C,1)");
    EXPECT_EQ(tix::SystemFormeln[w][16], "F16(C,1)");
    // The chart kinds come back padded with blanks to 12 characters.
    EXPECT_EQ(chart.Chartarten, "1234        ");
    EXPECT_EQ(chart.Kuerzel, "TRND");
    // The stop cells are read where the tester wrote them, not two values late.
    EXPECT_EQ(tix::HSStops[w][1][1], (formats::HSStopZelle{-1, 1, 1.5f, 0}));
    EXPECT_EQ(tix::HSStops[w][1][2], (formats::HSStopZelle{-1, 0, 30, 0}));
    EXPECT_EQ(tix::HSStops[w][2][7], (formats::HSStopZelle{-1, 0, 22.3f, 0}));
    EXPECT_EQ(chart.HSWert1, 7);
    EXPECT_EQ(chart.HSystemAktiv, -1);
    EXPECT_EQ(tix::Systemsignale[w].HsStatus, 0);
    EXPECT_EQ(tix::Systemsignale[w].HsPruefzeit, 0);
    EXPECT_EQ(tix::Systemsignale[w].HsSignalzeit, 0);
    EXPECT_EQ(tix::Systemsignale[w].HsStopBis, 0);
    EXPECT_EQ(tix::Systemsignale[w].HsScharf, 0);
    EXPECT_EQ(tix::Systemsignale[w].HsUnfixiert, 0);
    // The signal price outlives a reload.
    EXPECT_EQ(tix::Systemsignale[w].HsSignalkurs, 11.5f);
}

// With einstellungen 0 the file's chart kinds go to SystemZuordnung alone, and Chartarten keeps
// the C set before the call.
TEST_F(TradingSystemTest, WithoutSettingsOnlyTheShortCodeIsTaken)
{
    formats::SchreibHandelssystemdatei("a.h1", testerFile());
    auto& chart = tix::ChartFenster[0];
    const int w = 0;
    // The settings file keeps the name blank-padded to 12 characters.
    chart.HSDatei = "a.h1        ";
    chart.Chartarten = "C";
    tix::LiesListe(0, 0);
    EXPECT_EQ(chart.Chartarten, "C");
    EXPECT_EQ(chart.SystemZuordnung, "1234        ");
    EXPECT_EQ(chart.Kuerzel, "TRND");
    EXPECT_EQ(tix::SystemFormeln[w][13], "F13(C,1)");
}

TEST_F(TradingSystemTest, EditorFileLeavesTheStopCells)
{
    // Three head lines, sixteen formulas, chart kinds and short code, then the end. Without stop
    // lines the cell set below keeps its value, because the read starts from a copy of the
    // window's table.
    std::string text = "\"Kopf\"\r\n\"\"\r\n\"\"\r\n";
    for (int i = 1; i <= 16; ++i) text += "E" + std::to_string(i) + "\r\n";
    text += "ABC\r\nEDIT\r\n";
    writeFile("edit.h3", text);
    auto& chart = tix::ChartFenster[30];
    const int w = 30;
    chart.HSDatei = "edit.h3";
    tix::HSStops[w][2][3] = {-1, 0, 4, 5};
    tix::LiesListe(30, 1);
    EXPECT_EQ(tix::SystemFormeln[w][16], "E16");
    EXPECT_EQ(chart.Kuerzel, "EDIT");
    EXPECT_EQ(tix::HSStops[w][2][3], (formats::HSStopZelle{-1, 0, 4, 5}));
}

// LiesListe returns before reading anything: the switch and the signal state are cleared, while
// the old short code stays.
TEST_F(TradingSystemTest, MissingFileSwitchesTheTradingSystemOff)
{
    auto& chart = tix::ChartFenster[5];
    const int w = 5;
    chart.HSDatei = "fehlt.h1";
    chart.HSystemAktiv = -1;
    chart.Kuerzel = "OLD";
    tix::Systemsignale[w].HsScharf = 1;
    tix::LiesListe(5, 1);
    EXPECT_EQ(chart.HSystemAktiv, 0);
    EXPECT_EQ(tix::Systemsignale[w].HsScharf, 0);
    EXPECT_EQ(chart.Kuerzel, "OLD");
}

}  // namespace
