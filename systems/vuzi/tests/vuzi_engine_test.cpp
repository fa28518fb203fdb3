#include <gtest/gtest.h>

#include <filesystem>

#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/vuzi/vuzi_engine.h"

using namespace vuzi;


struct VuziAufzeichnung : VuziAusgabe {
  std::vector<std::string> logs, l2, l21, l3;
  std::vector<VuziMarkenSatz> marken;
  void log(const std::string& t) override { logs.push_back(t); }
  void liste2(const std::string& t) override { l2.push_back(t); }
  void liste21(const std::string& t) override { l21.push_back(t); }
  void liste3(const std::string& t) override { l3.push_back(t); }
  void marke(const VuziMarkenSatz& m) override { marken.push_back(m); }
  bool hatLog(const std::string& t) const { return std::find(logs.begin(), logs.end(), t) != logs.end(); }
};

class VuziLaufTest : public ::testing::Test {
protected:
  VuziSitzung s;
  VuziMotor m;
  VuziAufzeichnung aus;
  std::string datei;
  void SetUp() override {
    datei = (std::filesystem::temp_directory_path() / ("vuzi_lauf_" + std::to_string(::getpid()) + ".lsg")).string();
    std::filesystem::remove(datei);
    s.tag.neu(30);
    for (int b = 1; b <= 30; ++b) s.tag.setzeZeit(b, 46000.0 + 9.0 / 24 + b / 1440.0);
    s.k.TagBars[1] = 30;
    s.k.SignalDateiName = datei;
    s.k.StoplinieAn = 1;
    s.k.TexteFilter = "}START}WB}S.}EXIT}STOP}X";
  }
  void TearDown() override { std::filesystem::remove(datei); }
  void preise(std::vector<float> p) {
    for (size_t i = 0; i < p.size(); ++i) s.tag.setzeReihe(1, static_cast<int>(i) + 1, p[i]);
  }
  std::vector<std::string> dateiZeilen() {
    core::TextReader r(datei);
    std::vector<std::string> z;
    while (auto l = r.line()) z.push_back(*l);
    return z;
  }
};


TEST_F(VuziLaufTest, TrailingStopFollowsAndStopsOut) {
  s.k.StartTick = 1;
  s.k.StartRichtung = 1;
  s.k.TrailingstopAn = 1;
  s.k.Stopabstand = 8;
  std::vector<float> p(30, 100.0f);
  p[1] = 103;   // bar 2
  p[2] = 105;   // bar 3
  p[3] = 104;   // bar 4
  p[4] = 96.9f; // bar 5: below 97
  preise(p);
  VuziStart(s, m, aus);
  EXPECT_TRUE(std::any_of(aus.marken.begin(), aus.marken.end(),
                          [](const VuziMarkenSatz&) { return true; }) == false);  // no security: no marks
  EXPECT_EQ(s.k.Richtung, -1);
  EXPECT_EQ(s.k.SignalBar, 5);
  // the reversal is processed on bar 6 with the price of bar 5
  ASSERT_TRUE(aus.hatLog(" 6 Signal-1 96.9"));
  ASSERT_EQ(aus.l2.size(), 1u);
  EXPECT_NE(aus.l2[0].find(" =X->SHORT T: 6"), std::string::npos);
  EXPECT_EQ(aus.l21[0].substr(0, 7), "000006=");
  // SHORT stop 96.9 + 8 = 104.9 is not reached by 100: no further reversal; the open line stays
  EXPECT_EQ(s.k.OffeneSignalZeile.substr(0, 6), " 0;XL;");
  EXPECT_EQ(s.k.SignalDateiNr, 0);
}

TEST_F(VuziLaufTest, TrailingStopLevels) {
  s.k.StartTick = 1;
  s.k.StartRichtung = 1;
  s.k.TrailingstopAn = 1;
  s.k.Stopabstand = 8;
  s.k.EndTick = 4;  // stops at bar 3
  std::vector<float> p(30, 100.0f);
  p[1] = 103;
  preise(p);
  VuziStart(s, m, aus);
  EXPECT_FLOAT_EQ(s.k.Stopkurs, 95.0f);
  s.k.EndTick = 5;
  p[2] = 105;
  preise(p);
  VuziStart(s, m, aus);
  EXPECT_FLOAT_EQ(s.k.Stopkurs, 97.0f);
  s.k.EndTick = 6;
  p[3] = 104;
  preise(p);
  VuziStart(s, m, aus);
  EXPECT_FLOAT_EQ(s.k.Stopkurs, 97.0f);
  EXPECT_EQ(s.k.Richtung, 1);
}

TEST_F(VuziLaufTest, WbOnLineOneAndSignalLines) {
  s.k.StartTick = 1;
  s.k.StartRichtung = 1;
  s.k.VuziWP = 3;
  s.k.StartTickNr = 50000;
  s.k.Stopabstand = 2;
  // line 1 (series 10): new high on 10, level on 11 and 12, 0.05 below on 13
  for (int b = 1; b <= 30; ++b) {
    s.tag.setzeReihe(10, b, 40.0f + b * 0.1f);
    s.tag.setzeReihe(18, b, 40.0f);
  }
  s.tag.setzeReihe(10, 11, 41.0f);
  s.tag.setzeReihe(10, 12, 41.005f);
  for (int b = 13; b <= 30; ++b) s.tag.setzeReihe(10, b, 40.95f);
  std::vector<float> p(30, 100.0f);
  p[19] = 97.0f;  // bar 20 stops out LONG (stop 98)
  for (int b = 21; b <= 30; ++b) p[b - 1] = 99.0f;
  for (int b = 25; b <= 30; ++b) p[b - 1] = 101.5f;  // bar 25 stops out SHORT (stop 97 + 2 = 99)
  preise(p);
  VuziStart(s, m, aus);
  EXPECT_TRUE(aus.hatLog("START 1"));
  EXPECT_TRUE(aus.hatLog(" 10 WB Start T 10 41"));
  EXPECT_TRUE(aus.hatLog(" 12 WB Ende 41.005"));
  auto wbMarke = std::find_if(aus.marken.begin(), aus.marken.end(),
                              [](const VuziMarkenSatz& mk) { return mk.text.rfind("vuzi:LGRÜN}WB", 0) == 0; });
  ASSERT_NE(wbMarke, aus.marken.end());
  EXPECT_EQ(wbMarke->text, "vuzi:LGRÜN}WB 2 T12");
  EXPECT_EQ(wbMarke->satz1, 50012);
  EXPECT_EQ(wbMarke->satz2, 50014);
  EXPECT_EQ(aus.marken.front().text, "vuzi:GELB}START LONG");
  EXPECT_EQ(aus.marken.front().farbe, 65535);
  // stop-out at 20 processed at 21, at 25 processed at 26
  ASSERT_EQ(aus.l2.size(), 2u);
  const auto zeilen = dateiZeilen();
  // the first reversal completes the empty open line with -3 (LONG 100 closed at 97): a line
  // beginning with "-" is written only with AuchXLXS; the SHORT entry at 97 closed at 101.5
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0], " 0;XL;09.12.25 09:21:00;97;-4.5");
  EXPECT_EQ(s.k.OffeneSignalZeile.substr(0, 6), " 0;XS;");
  // a new run starts without the open line of the last one
  s.k.AuchXLXS = 1;
  VuziStart(s, m, aus);
  const auto zweite = dateiZeilen();
  ASSERT_EQ(zweite.size(), 3u);
  EXPECT_EQ(zweite[1], "-3");
  EXPECT_EQ(zweite[2], zeilen[0]);
}

TEST(VuziText, PlusMinus) {
  EXPECT_EQ(PlusMinusText(1.5f).substr(0, 5), "PLUS ");
  EXPECT_EQ(PlusMinusText(0.0f).substr(0, 6), "MINUS ");
}
