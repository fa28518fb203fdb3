/*
 * Checks the status lines of the chart windows and the list and head texts of trading system
 * files. The line tests fill the global chart and signal tables directly and pass the current time
 * in, so the expected texts do not depend on the clock. The file tests write small system files
 * into the fixture's folder and read them back.
 */
#include <gtest/gtest.h>

#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/settings_globals.h"
#include "core/testing/reader_damage.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/research/system_status.h"

using namespace research;

TEST(SystemStatus, StateTexts) {
  EXPECT_EQ(StatusText(0), "-");
  EXPECT_EQ(StatusText(4), "S/XL");
  EXPECT_EQ(StatusText(8), "ERROR");
  EXPECT_EQ(StatusText(129), "(L)");
  // A state without a text of its own comes back as its number.
  EXPECT_EQ(StatusText(9), "9");
}

class SystemStatusTest : public vxtest::QuoteFolderTest {
protected:
  // The chart and signal tables are global and outlive the fixture; without this reset the next
  // test would find window 4 still occupied.
  void TearDown() override {
    for (auto& c : tix::ChartFenster) c = tix::ChartSatz{};
    for (auto& s : tix::Systemsignale) s = tix::HSSignalStand{};
    vxtest::QuoteFolderTest::TearDown();
  }
};

TEST_F(SystemStatusTest, LinesOfTheChartWindows) {
  const int16_t wp = NeuesWertpapier("FDAX");
  const double jetzt = 45356.5;
  EXPECT_EQ(SystemStatusZeile(3, jetzt), "3:frei");
  tix::ChartFenster[4].WP = wp;
  tix::ChartFenster[4].Kuerzel = "MA";
  EXPECT_EQ(SystemStatusZeile(4, jetzt), "4:FDAX MA kein Handelssystem");
  tix::ChartFenster[4].HSDatei = "ma.h1";
  tix::ChartFenster[4].HSystemAktiv = 1;
  tix::SystemTimeLag = 7;
  tix::Systemsignale[4].HsStatus = 129;
  tix::Systemsignale[4].HsSignalkurs = 12.5f;
  tix::Systemsignale[4].HsSignalzeit = 45356.25;
  // A stop time already past is left out of the line; a quarter day after 12:00 it appears as
  // 18:00.
  tix::Systemsignale[4].HsStopBis = jetzt - 1;
  EXPECT_EQ(SystemStatusZeile(4, jetzt),
            "4:FDAX MA AKTIV TYP:0 LAG:7 STATUS: (L) K: 12.5 seit: 05.03.24 06:00:00 S=ma.h1");
  tix::Systemsignale[4].HsStopBis = jetzt + 0.25;
  EXPECT_NE(SystemStatusZeile(4, jetzt).find(" STOP bis:05.03 18:00 S="), std::string::npos);
  EXPECT_EQ(FuelleSystemStatus(jetzt).size(), 30u);
}

TEST_F(SystemStatusTest, PickerListsWithoutHelpFiles) {
  writeFile("trend.h1", "\"Trend\",\"a,b\",3\r\n");
  writeFile("QVHLP.hlp", "x");
  writeFile("hlpklein.h2", "x");
  writeFile("daten.txt", "x");
  const auto v = HandelssystemDateien();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NE(std::find(v.begin(), v.end(), "trend.h1"), v.end());
  // The letters hlp at the start of a name do not exclude a file; QVHLP.hlp and daten.txt stay out
  // of the list.
  EXPECT_NE(std::find(v.begin(), v.end(), "hlpklein.h2"), v.end());
  EXPECT_EQ(HandelssystemKopf("trend.h1"), "Trend\r\na,b\r\n3");
  // A missing file gives three empty texts, still joined by their two line breaks.
  EXPECT_EQ(HandelssystemKopf("fehlt.h1"), "\r\n\r\n");
}

// A system file whose head is damaged is named once and its readable texts shown; a file of
// formulas at their longest is read.
TEST_F(SystemStatusTest, ADamagedSystemHeadIsNamedOnce) {
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  std::string lang = "\"Trend\",\"a,b\",3\r\n";
  // Sixteen lines of 32008 bytes make about 512 KB that must still be read, while the 600000
  // characters of the last case must be refused.
  for (int i = 0; i < 16; ++i) lang += "MA(C," + std::string(32000, '1') + ")\r\n";
  vxtest::PruefeLeseschaeden(folder() + "trend.h1", {
      {"the head of a system", "\"Trend\",\"a,b\",3\r\n", nullptr},
      {"sixteen formulas at their longest", lang, nullptr},
      {"a control character", "\"Tr\x01end\",\"a,b\",3\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
      {"grown past its lines", std::string(600000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, [] { HandelssystemKopf("trend.h1"); }, hinweise);
  writeFile("trend.h1", "\"Tr\x01end\",\"a,b\",3\r\n");
  tix::ResetDateiMeldungen();
  // The damaged first text comes out empty, and the two readable ones keep their places.
  EXPECT_EQ(HandelssystemKopf("trend.h1"), "\r\na,b\r\n3");
  hinweise.clear();
  // The hook holds a reference to the local hinweise, so it must be removed before the test
  // returns.
  tix::SetHinweisHook(nullptr);
}
