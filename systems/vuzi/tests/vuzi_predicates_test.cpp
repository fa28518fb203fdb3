#include <gtest/gtest.h>

#include "systems/vuzi/vuzi_context.h"
#include "systems/vuzi/vuzi_words.h"

using namespace vuzi;


struct VuziPraedTest : ::testing::Test {
  VuziSitzung s;
  void SetUp() override {
    s.tag.neu(40);
    s.k.Toleranz = 0.01f;
    s.k.Stufe = 0.1f;
  }
  void reihe(int n, int ab, std::vector<float> werte) {
    for (size_t i = 0; i < werte.size(); ++i) s.tag.setzeReihe(n, ab + static_cast<int>(i), werte[i]);
  }
  void konstant(int n, float v) {
    for (int b = 1; b <= 40; ++b) s.tag.setzeReihe(n, b, v);
  }
  int16_t w(const std::string& wort) { return RegelZeilePruefen(s, "", wort, 7, "", 8, "", 9, ""); }
  void wb(int start, int ende, int fk = 0, int akt = 30) {
    s.k.WBStart = start;
    s.k.WBEnde = ende;
    s.k.FKBar = fk;
    s.k.AktBar = akt;
  }
};


TEST_F(VuziPraedTest, CrossingWords) {
  s.k.Richtung = 1;
  konstant(8, 10.0f);
  konstant(9, 10.0f);
  // S1 below S2 at 20, 19, 18, above at 17 and before
  konstant(7, 11.0f);
  reihe(7, 18, {9.0f, 9.0f, 9.0f, 9.0f, 9.0f});
  wb(20, 22);
  EXPECT_EQ(w("KWBV3B"), 1);
  EXPECT_EQ(w("KWBV2B"), 0);
  EXPECT_EQ(w("KWBV3BB"), 1);
  EXPECT_EQ(w("KWBV4BB"), 1);
  EXPECT_EQ(w("KWBV2BB"), 0);
  EXPECT_EQ(w("KWBV"), 1);
  EXPECT_EQ(w("KWBL"), 0);  // 20, 21 both below
  EXPECT_EQ(w("KWB"), 0);

  // S1 equal to S2 everywhere: never crossed
  konstant(7, 10.0f);
  EXPECT_EQ(w("KWBN"), 0);
  EXPECT_EQ(w("K1P3"), 1);  // neither crossed: equal zeros

  // crosses S2 in the WB, never S3 (S3 far away)
  konstant(9, 50.0f);
  reihe(7, 20, {9.0f, 11.0f, 11.0f});
  EXPECT_NE(w("KWB"), 0);
  EXPECT_EQ(w("KWB2"), 0);
  EXPECT_EQ(w("K1P3"), 0);
  EXPECT_EQ(w("KVOR"), 1);  // S2 crossed, S3 never
  // crosses S3 but never S2
  konstant(8, 50.0f);
  konstant(9, 10.0f);
  EXPECT_EQ(w("KVOR"), 0);
}

TEST_F(VuziPraedTest, TouchWords) {
  s.k.Richtung = 1;
  konstant(8, 10.0f);
  konstant(7, 10.5f);
  wb(10, 14, 12, 20);
  s.tag.setzeReihe(7, 12, 10.005f);
  EXPECT_EQ(w("BFK"), 1);
  // touching at FK but crossing between FK-1 and FK+1
  s.tag.setzeReihe(7, 13, 9.5f);
  EXPECT_EQ(w("BFK"), 0);
  s.tag.setzeReihe(7, 13, 10.5f);
  EXPECT_EQ(w("BWB"), 1);
  EXPECT_EQ(w("BWBL"), 0);
  s.tag.setzeReihe(7, 10, 10.0f);
  EXPECT_EQ(w("BWBL"), 1);
  EXPECT_EQ(w("BWBLnur"), 1);
  // the WB edge words have no trap: no WB means not met
  wb(-1, -1, 0, 20);
  EXPECT_EQ(w("BWBL"), 0);
  // touch 3 bars before the WB start, nothing closer
  konstant(7, 10.5f);
  wb(20, 24, 22, 30);
  s.tag.setzeReihe(7, 17, 10.0f);
  EXPECT_EQ(w("BWBV3B"), 1);
  EXPECT_EQ(w("BWBV2B"), 0);
  EXPECT_EQ(w("BWBV4BB"), 1);
  EXPECT_EQ(w("BWBV2BB"), 0);
}

TEST_F(VuziPraedTest, SideWords) {
  s.k.Richtung = 1;
  konstant(8, 10.0f);
  konstant(7, 11.0f);
  wb(10, 15, 12, 20);
  struct Fall {
    const char* wort;
    int16_t erwartet;
  } oben[] = {{"PFKNÜ", 1}, {"PFKNU", 0}, {"PFKVÜ", 1}, {"PWBÜ", 1},   {"PWBU", 0},    {"PWBLÜ", 1},
              {"PWBLÜG", 1}, {"PWBRU", 0}, {"PFKÜ", 1}, {"PFKNÜ1", 1}, {"PWBBÜ1B", 1}, {"PWBBU1B", 0},
              {"PWBV3BÜ", 1}, {"PWBV3BG", 0}, {"PFKNUG", 0}, {"PWBG", 0}};
  for (const Fall& f : oben) EXPECT_EQ(w(f.wort), f.erwartet) << f.wort;
  // above at FK only: a run of one
  konstant(7, 9.0f);
  s.tag.setzeReihe(7, 12, 11.0f);
  EXPECT_EQ(w("PFKNÜ1"), 0);
  s.tag.setzeReihe(7, 13, 11.0f);
  EXPECT_EQ(w("PFKNÜ1"), 1);
  // equal at both bars before the WB: "not above" holds
  konstant(7, 10.0f);
  EXPECT_EQ(w("PWBBU1B"), 1);
  EXPECT_EQ(w("PWBBG1B"), 1);
  EXPECT_EQ(w("PWBG"), 1);
  EXPECT_EQ(w("PWBLG"), 1);
  EXPECT_EQ(w("PFKNG"), 1);
  // empty windows
  wb(10, 12, 12, 20);
  EXPECT_EQ(w("PFKNU"), 0);
  wb(15, 10, 12, 20);
  EXPECT_EQ(w("PWBG"), 1);
  // no WB: PWBG met while WBEnde is -1
  wb(5, -1, 0, 20);
  EXPECT_EQ(w("PWBG"), 1);
}

TEST_F(VuziPraedTest, DistanceAndWbExtremeWords) {
  s.k.Richtung = 1;
  konstant(7, 90.0f);
  konstant(8, 90.0f);
  wb(10, 14, 12, 20);
  s.tag.setzeReihe(7, 12, 100.0f);
  s.tag.setzeReihe(8, 12, 100.2f);
  struct Fall {
    const char* wort;
    int16_t erwartet;
  } faelle[] = {{"W2SU", 1}, {"W2SPU", 1}, {"W1SPU", 1}, {"W3SPU", 0}, {"W2SÜ", 0}, {"W234SU", 1},
                {"WVU", 1},  {"WVG", 0},   {"WFK", 1},   {"WFKN", 0},  {"WFKV", 0}, {"WN", 0},
                {"WWB", 1},  {"WWBM", 1},  {"WWBL", 0},  {"WWBR", 0},  {"WFKU", 1}, {"WFKÜ", 0}};
  for (const Fall& f : faelle) EXPECT_EQ(w(f.wort), f.erwartet) << f.wort;

  s.tag.setzeReihe(7, 12, 101.0f);
  s.tag.setzeReihe(8, 12, 100.0f);
  EXPECT_EQ(w("W10SÜ"), 1);
  EXPECT_EQ(w("W10SPÜ"), 1);
  EXPECT_EQ(w("W11SPÜ"), 0);
  EXPECT_EQ(w("W10SU"), 0);

  s.tag.setzeReihe(8, 12, 101.0f);
  EXPECT_EQ(w("WVG"), 1);
  EXPECT_EQ(w("WVUG"), 1);
  EXPECT_EQ(w("WVÜG"), 1);
  EXPECT_EQ(w("WVU"), 0);
  EXPECT_EQ(w("WVÜ"), 0);
  EXPECT_EQ(w("WVP"), 1);
  s.tag.setzeReihe(8, 13, 101.0f);  // series 2's run ends on 13
  EXPECT_EQ(w("WVP"), 0);

  // FK 12, the run of series 1 spans 10..12 / 12..14
  reihe(7, 10, {101.0f, 101.0f, 101.0f, 90.0f, 90.0f});
  EXPECT_EQ(w("WFK"), 1);
  EXPECT_EQ(w("WFKN"), 0);
  EXPECT_EQ(w("WFKV"), 1);
  reihe(7, 10, {90.0f, 90.0f, 101.0f, 101.0f, 101.0f});
  EXPECT_EQ(w("WFK"), 0);
  EXPECT_EQ(w("WFKN"), 1);
  EXPECT_EQ(w("WFKV"), 0);

  // open WB: nothing inside, only WN and W3G hold
  s.k.WBEnde = -1;
  EXPECT_EQ(w("WN"), 1);
  EXPECT_EQ(w("W3G"), 1);
  EXPECT_EQ(w("WVG"), 0);
  EXPECT_EQ(w("WBS2M"), 0);
}

TEST_F(VuziPraedTest, TolerancePlusMinusOnTheEdge) {
  s.k.Richtung = 1;
  konstant(7, 50.0f);
  konstant(8, 50.0f);
  wb(10, 14, 12, 20);
  s.tag.setzeReihe(8, 12, 100.0f);
  const float e1 = 100.0f - s.k.Toleranz;
  s.tag.setzeReihe(7, 12, e1);
  EXPECT_EQ(w("WVU"), 1);
  EXPECT_EQ(w("WVG"), 1);
  EXPECT_EQ(w("WVUG"), 1);
}

TEST_F(VuziPraedTest, PeakPositionWordsAndCounters) {
  s.k.Richtung = 1;
  // no WB: l = 0 = WBStart + 1
  wb(-1, -1, 0, 20);
  EXPECT_EQ(w("WWBFL"), 1);
  EXPECT_EQ(w("WWBFM"), 1);
  // odd sum never matches the middle
  konstant(7, 50.0f);
  wb(10, 13, 11, 20);
  s.tag.setzeReihe(7, 11, 60.0f);
  EXPECT_EQ(w("WWBM"), 0);
  EXPECT_EQ(w("WWBLDM"), 1);
  EXPECT_EQ(w("WWBFL"), 1);
  // peak after the WB
  s.tag.setzeReihe(7, 11, 50.0f);
  s.tag.setzeReihe(7, 15, 60.0f);
  EXPECT_EQ(w("WWBN"), 1);
  EXPECT_EQ(s.k.NachExtremBar, 15);
  EXPECT_EQ(w("WWBE2BN"), 1);
  EXPECT_EQ(w("WWBEXBN"), 1);
  EXPECT_EQ(w("WWBE1BN"), 0);
  EXPECT_EQ(w("WWBA"), 1);
  // the counters: watched lines are slots 4..11 plus slot 3's series (18) in LONG
  EXPECT_EQ(ZaehleBeobachtet(s), 9);
  for (int n : {8, 12, 14, 11, 15, 9, 13, 18}) konstant(n, 1.0f);
  s.tag.setzeReihe(15, 17, 2.0f);  // series 15 peaks latest
  s.tag.setzeReihe(7, 15, 60.0f);
  EXPECT_EQ(ZaehleLinien(s, "WWBN"), 2);  // series 7 and 15
  EXPECT_EQ(MaxNachExtremBar(s), 17);
  EXPECT_EQ(RegelZeilePruefen(s, "", "WWBNWW", 15, "", 0, "", 0, ""), 1);
  EXPECT_EQ(RegelZeilePruefen(s, "", "WWBNWW", 7, "", 0, "", 0, ""), 0);
  EXPECT_EQ(RegelZeilePruefen(s, "", "WWBN1A", 7, "", 0, "", 0, ""), 1);
  EXPECT_EQ(RegelZeilePruefen(s, "", "WWBNnur", 7, "", 0, "", 0, ""), 0);
}
