#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"

#include <cmath>

#include "core/file_helpers.h"
#include "core/runtime/text_trim.h"
#include "core/testing/program_folder_test.h"
#include "systems/vuzi/vuzi_control.h"

using namespace vuzi;

// A day of 30 bars: LONG from 100, a drop to 90 on bar 10 (stop 92 at distance 8), back up
// to 110 on bar 20 (SHORT stop 98).
void SchreibTestTag(const std::string& name) {
  std::vector<TagesBar> bars(30);
  for (int i = 0; i < 30; ++i) {
    const int bar = i + 1;
    bars[i].preis = bar < 10 ? 100.0f : (bar < 20 ? 90.0f : 110.0f);
    bars[i].zeit = 45356.0 + 9.0 / 24 + bar / 1440.0;
    for (int c = 0; c < 8; ++c) bars[i].b[c] = bars[i].c[c] = 50.0f;
  }
  SchreibTagesDatei(name, "FDAX", 1000, bars);
}

class VuziSteuerungTest : public vxtest::ProgramFolderTest {
protected:
  std::vector<std::string> hinweise;
  VuziDienste dienste() {
    VuziDienste d;
    d.hinweis = [this](const std::string& t) { hinweise.push_back(t); };
    d.frage = [](const std::string&) { return true; };
    return d;
  }
};

TEST_F(VuziSteuerungTest, RunOfADayFillsSignalFileAndLists) {
  SchreibTestTag("FDAX_050324.lod");
  VuziSteuerung st(dienste());
  st.Laden();
  ASSERT_EQ(st.Combo1, "FDAX_050324.lod");
  EXPECT_EQ(st.Combo4.size(), 25u);
  EXPECT_EQ(st.Combo4[1], "0123.");
  EXPECT_EQ(st.Combo4[24], "1224.");
  st.ini.Check3 = 1;  // stop line on, distance 8
  st.Analyse();
  EXPECT_EQ(st.List1.front(), "Analyse von:FDAX_050324.lod");
  EXPECT_EQ(st.sitzung.k.TagBars[1], 30);
  ASSERT_EQ(st.List2.size(), 2u);
  EXPECT_EQ(st.List2[0], "00000:05.03.24 09:11:00 =X->SHORT T: 11");
  EXPECT_EQ(st.List2[1], "00000:05.03.24 09:21:00 =X->LONG T: 21");
  EXPECT_EQ(st.List21[0], "000011=00000:05.03.24 09:11:00 =X->SHORT T: 11");
  EXPECT_EQ(st.List3.back(), "T: 0");
  // LONG from 100 closed at 90: the bare "-10" is written only with "auch XL und XS"; the
  // SHORT from 90 closed at 110 begins with its blank and is always written
  EXPECT_EQ(LiesZeilen("LSF_4_8.lsg"), std::vector<std::string>{" 0;XL;05.03.24 09:11:00;90;-20"});
  st.Check7 = 1;
  st.Analyse();
  const auto zeilen = LiesZeilen("LSF_4_8.lsg");
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[1], "-10");
  EXPECT_EQ(zeilen[2], " 0;XL;05.03.24 09:11:00;90;-20");
  // the statistics of that file
  st.SignalDateienAktualisieren();
  ASSERT_EQ(st.Combo2.size(), 1u);
  EXPECT_EQ(st.List6.size(), 5u);
  // saved as ZLSF_4_8.lsg and read back into the list as fields (surrounding blanks dropped)
  std::vector<std::string> statistik = st.List6;
  for (std::string& z : statistik) z = core::Trim(z);
  st.StatistikSichern("LSF_4_8.lsg");
  st.List6 = {"x"};
  st.StatistikLaden("LSF_4_8.lsg");
  EXPECT_EQ(st.List6, statistik);
  st.StatistikLaden("fehlt.lsg");
  EXPECT_TRUE(st.List6.empty());
  // A damaged statistics file is named once; its readable entries are listed, a long one whole.
  std::string viele;
  for (int i = 0; i < 5000; ++i) viele += "A" + std::string(200, 's') + "\r\n";
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  vxtest::PruefeLeseschaeden(folder() + "ZLSF_4_8.lsg", {
      {"the saved statistics", readFile("ZLSF_4_8.lsg"), nullptr},
      {"five thousand long entries", viele, nullptr},
      {"a control character", "XL\r\nx\x01\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
      {"cut inside a line", "XL\r\n 0;X", "gekürzt"},
      {"grown past any list", std::string(34000000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, [&] { st.StatistikLaden("LSF_4_8.lsg"); }, hinweise);
  writeFile("ZLSF_4_8.lsg", "x\x01\r\nXL\r\n");
  tix::ResetDateiMeldungen();
  st.StatistikLaden("LSF_4_8.lsg");
  EXPECT_EQ(st.List6, std::vector<std::string>{"XL"});
  writeFile("ZLSF_4_8.lsg", viele);
  st.StatistikLaden("LSF_4_8.lsg");
  ASSERT_EQ(st.List6.size(), 5000u);
  EXPECT_EQ(st.List6.back(), "A" + std::string(200, 's'));
  tix::SetHinweisHook({});
  // trailing stop on: the other file
  st.ini.Check9 = 1;
  st.Analyse();
  EXPECT_EQ(tix::DateiDa("LSF_4_8T.lsg"), -1);
}

TEST_F(VuziSteuerungTest, NamesFromBoxesMustBeFileNames) {
  VuziSteuerung st(dienste());
  st.Text11 = "../x";
  EXPECT_EQ(st.SignalDateiName(false), "");
  ASSERT_EQ(hinweise.size(), 1u);
  st.Text11 = "LSF";
  st.ini.Text3 = "5";
  EXPECT_EQ(st.SignalDateiName(true), "LSF_5_8T.lsg");
}

TEST_F(VuziSteuerungTest, MultiRunAndDaySelection) {
  SchreibTestTag("FDAX_050324.lod");
  SchreibTestTag("FDAX_060324.lod");
  SchreibTestTag("FDAX_050224.lod");
  writeFile("LSF_4_8.lsg", "alt\r\n");
  writeFile("LSF_4_8T.lsg", "alt\r\n");
  VuziSteuerung st(dienste());
  st.Laden();
  ASSERT_EQ(st.List4.size(), 3u);
  // nothing selected: no run, the totals file with zeros, only the one file emptied
  st.MultiLauf();
  EXPECT_EQ(tix::DateiDa("LSF_4_8.lsg"), 0);
  EXPECT_EQ(tix::DateiDa("LSF_4_8T.lsg"), -1);
  EXPECT_EQ(LiesZeilen("vuziNummern.txt").size(), static_cast<size_t>(kRegelMax));
  st.TageWaehlen(true, "0324.");
  EXPECT_EQ(st.Label2, " 2 selektierte Tage");
  st.TageWaehlen(true, ".");
  EXPECT_EQ(st.Label2, " 3 selektierte Tage");
  st.TageWaehlen(false, "0224.");
  EXPECT_EQ(st.Label2, " 2 selektierte Tage");
  st.ini.Check3 = 1;
  st.Check7 = 1;
  st.MultiLauf();
  EXPECT_EQ(LiesZeilen("LSF_4_8.lsg").size(), 4u);  // two days of two lines
  EXPECT_FALSE(st.multiLaufAktiv);
}

TEST_F(VuziSteuerungTest, ChartPositionFromListTexts) {
  std::string zeit;
  float spanne = 0;
  VuziDienste d = dienste();
  d.chartAufDatum = [&](int16_t, const std::string& t, float s, int32_t) {
    zeit = t;
    spanne = s;
  };
  VuziSteuerung st(d);
  st.ZeigeChart("00000:05.03.24 09:11:00 =X->SHORT T: 11");
  EXPECT_EQ(zeit.substr(0, 12), "050324091100");
  EXPECT_EQ(spanne, -100.0f);
  st.ZeigeChart2(" 0;XL;05.03.24 09:11:00;90;-20");
  EXPECT_EQ(zeit.substr(0, 12), "050324091100");
}

TEST_F(VuziSteuerungTest, RuleWalkTracesEveryRuleLineButTheTotals) {
  SchreibTestTag("FDAX_050324.lod");
  VuziSteuerung st(dienste());
  st.Laden();
  st.List3 = {" 7 1", " 9 2", "G: 3", "T: 0"};
  int laeufe = 0;
  st.RegelLauf();
  laeufe = static_cast<int>(st.List1.size());
  EXPECT_GT(laeufe, 0);
  EXPECT_EQ(st.Text10, " 9");  // the last traced rule
  EXPECT_EQ(st.Check5, 0);     // given back after the walk
  EXPECT_EQ(st.RegelLaufAn, 0);
  // a walk over two lines (only the totals) runs nothing
  st.List3 = {"G: 0", "T: 0"};
  st.Text10 = "0";
  st.RegelLauf();
  EXPECT_EQ(st.Text10, "0");
}

// Day files for the last n calendar days: weekdays only, days without ticks skipped, the
// display chart's settings restored afterwards.
TEST_F(VuziSteuerungTest, DayFilesOfTheLastDaysAreAskedOfTheDisplayChart) {
  const double montag = 45355;  // Monday 04.03.24
  struct Fall {
    double heute;
    std::string tage;
    std::vector<std::string> namen;
  };
  const Fall faelle[] = {
      // Monday and the four weekdays before it; Wednesday 28.02. has no ticks
      {montag + 0.6, "7", {"FDAX_040324.lod", "FDAX_010324.lod", "FDAX_290224.lod", "FDAX_270224.lod"}},
      {montag + 6.3, "1", {}},  // a Sunday
      {montag, "0", {}},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> angefordert, gezeigt;
    std::vector<int16_t> fenster;
    VuziDienste d = dienste();
    d.heute = [&f] { return f.heute; };
    d.chartWP = [](int16_t c) { return c == 2 ? 7 : 0; };
    d.wpName = [](int32_t wp) { return wp == 7 ? std::string("FDAX                    ") : std::string(); };
    d.tickSuchen = [montag](int32_t wp, double zeit) {
      if (wp != 7) return 0;
      const double tag = std::floor(zeit);
      return static_cast<int32_t>(tag == montag - 5 ? montag - 4 : tag);  // 28.02. starts where 29.02. does
    };
    d.chartAufDatum = [&](int16_t c, const std::string& t, float spanne, int32_t offset) {
      gezeigt.push_back(t);
      EXPECT_EQ(c, 2);
      EXPECT_EQ(spanne, 1.0f);
      EXPECT_EQ(offset, 0);
    };
    d.tagesDateiAnfordern = [&](int16_t c, const std::string& name) {
      fenster.push_back(c);
      angefordert.push_back(name);
    };
    VuziSteuerung st(d);
    st.ini.Text6 = "2";
    st.ini.Text7 = "100";
    st.ini.Text8 = "50";
    st.Text9 = f.tage;
    st.TageskurseErzeugen();
    EXPECT_EQ(angefordert, f.namen) << f.heute;
    ASSERT_EQ(gezeigt.size(), f.namen.size());
    if (!gezeigt.empty()) {
        EXPECT_EQ(gezeigt[0], "040324000000");
    }
    EXPECT_EQ(st.ini.Text7, "100");
    EXPECT_EQ(st.ini.Text8, "50");
  }
}

// "Reset" puts the display chart where the last run found it.
TEST_F(VuziSteuerungTest, ResetReturnsToThePositionOfTheLastRun) {
  SchreibTestTag("FDAX_050324.lod");
  std::vector<std::string> ziele;
  std::vector<float> spannen;
  std::vector<int32_t> offsets;
  VuziDienste d = dienste();
  d.chartPosition = [](int16_t c, double& zeit, float& spanne) {
    if (c != 3) return false;
    zeit = 45356.0 + 10.5 / 24;
    spanne = -130;
    return true;
  };
  d.chartAufDatum = [&](int16_t, const std::string& t, float s, int32_t o) {
    ziele.push_back(t);
    spannen.push_back(s);
    offsets.push_back(o);
  };
  VuziSteuerung st(d);
  st.Laden();
  st.ini.Text6 = "3";
  st.Analyse();
  st.ChartZuruecksetzen();
  ASSERT_EQ(ziele.size(), 1u);
  EXPECT_EQ(ziele[0], "050324103000");
  EXPECT_EQ(spannen[0], -130.0f);
  EXPECT_EQ(offsets[0], 0);
}
