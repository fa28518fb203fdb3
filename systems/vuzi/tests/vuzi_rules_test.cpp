#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "systems/vuzi/vuzi_context.h"
#include "systems/vuzi/vuzi_words.h"

using namespace vuzi;


// A session with one day of `bars` bars; series values set per test.
struct VuziTagTest : ::testing::Test {
  VuziSitzung s;
  std::vector<std::string> unbekannt;
  void SetUp() override {
    s.tag.neu(40);
    s.unbekanntesWort = [this](const std::string& t) { unbekannt.push_back(t); };
  }
  void reihe(int n, int ab, std::vector<float> werte) {
    for (size_t i = 0; i < werte.size(); ++i) s.tag.setzeReihe(n, ab + static_cast<int>(i), werte[i]);
  }
  int16_t wort(const std::string& w, int r1 = 1, int r2 = 0, int r3 = 0, const std::string& b1 = "",
               const std::string& b2 = "") {
    return RegelZeilePruefen(s, "", w, r1, b1, r2, b2, r3, "");
  }
};


TEST(VuziNaehe, ExactlyTwoHundredthsCountsAsClear) {
  struct Fall {
    float a, b;
    int ueber, unter, gleich;
  // 1.02f - 1.00f rounds below the float 0.02: level; 0.02f - 0 is exactly the margin: clear
  } faelle[] = {{1.00f, 1.02f, 0, 0, 1}, {0.02f, 0.0f, 1, 0, 0},   {0.0f, 0.02f, 0, 1, 0},
                {1.00f, 1.01f, 0, 0, 1},
                {5.0f, 5.0f, 0, 0, 1},   {50.02f, 50.0f, 1, 0, 0}, {-1.0f, 1.0f, 0, 1, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.a) + " " + std::to_string(f.b));
    EXPECT_EQ(DeutlichUeber(f.a, f.b), f.ueber);
    EXPECT_EQ(DeutlichUnter(f.a, f.b), f.unter);
    EXPECT_EQ(Gleichauf(f.a, f.b), f.gleich);
    EXPECT_EQ(DeutlichUeber(f.a, f.b) + DeutlichUnter(f.a, f.b) + Gleichauf(f.a, f.b), 1);
  }
}

TEST_F(VuziTagTest, SeriesSelectionAndUnfilledSeriesReadZero) {
  reihe(1, 1, {7.0f});
  reihe(10, 1, {8.0f});
  reihe(18, 1, {9.0f});
  float x = -1;
  ASSERT_TRUE(s.tag.reihe(0).lies(1, x));
  EXPECT_EQ(x, 0.0f);
  ASSERT_TRUE(s.tag.reihe(3).lies(1, x));
  EXPECT_EQ(x, 0.0f);
  s.tag.reihe(10).lies(1, x);
  EXPECT_EQ(x, 8.0f);
  EXPECT_EQ(s.tag.reihe(10).spalte, 4);
  EXPECT_EQ(s.tag.reihe(18).spalte, 4);
  EXPECT_FALSE(s.tag.reihe(23).lies(1, x));
  EXPECT_FALSE(s.tag.reihe(-1).lies(1, x));
  EXPECT_FALSE(s.tag.reihe(1).lies(41, x));
  EXPECT_FALSE(s.tag.reihe(1).lies(-1, x));
  s.tag.setzeZeit(5, 46000.5);
  EXPECT_EQ(s.tag.zeit(5), 46000.5);
}

TEST_F(VuziTagTest, ExtremeSearchRunsBouncesAndEdges) {
  s.k.Richtung = 1;
  // a = 10, b = 13: 5.00, 5.01, 5.05, 5.00; lower at 9 and 14
  reihe(1, 9, {4.0f, 5.00f, 5.01f, 5.05f, 5.00f, 4.0f});
  int32_t f = -1, l = -1;
  EXPECT_FLOAT_EQ(WBExtremSuchen(s.tag.reihe(1), s.k, 10, 13, f, l), 5.05f);
  EXPECT_EQ(f, 12);
  EXPECT_EQ(l, 12);
  EXPECT_EQ(s.k.Unterbrochen, 0);

  // high, clearly lower, equal again: the run stays on the first bar
  reihe(2, 9, {4.0f, 6.0f, 5.0f, 6.0f, 4.0f});
  EXPECT_FLOAT_EQ(WBExtremSuchen(s.tag.reihe(2), s.k, 10, 12, f, l), 6.0f);
  EXPECT_EQ(f, 10);
  EXPECT_EQ(l, 10);

  // peak on b + 1: reported through Randkurs only
  reihe(3, 9, {1.0f, 2.0f, 3.0f, 4.0f});
  s.k.Randkurs = 0;
  EXPECT_EQ(WBExtremSuchen(s.tag.reihe(3), s.k, 10, 11, f, l), 0.0f);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(l, 0);
  EXPECT_FLOAT_EQ(s.k.Randkurs, 4.0f);
  EXPECT_FLOAT_EQ(s.k.Kurs, 4.0f);

  // SHORT: the low; the WB range by a = b = 0
  s.k.Richtung = -1;
  s.k.WBStart = 10;
  s.k.WBEnde = 12;
  reihe(4, 9, {9.0f, 8.0f, 7.0f, 7.01f, 9.0f});
  EXPECT_FLOAT_EQ(WBExtremSuchen(s.tag.reihe(4), s.k, 0, 0, f, l), 7.0f);
  EXPECT_EQ(f, 11);
  EXPECT_EQ(l, 12);

  // open WB (WBEnde -1): nothing inside
  s.k.WBEnde = -1;
  EXPECT_EQ(WBExtremSuchen(s.tag.reihe(4), s.k, 0, 0, f, l), 0.0f);

  // b the day's last bar: the unreadable bar b + 1 ends the run outside
  s.k.Richtung = 1;
  reihe(5, 38, {1.0f, 5.0f, 2.0f});
  EXPECT_EQ(WBExtremSuchen(s.tag.reihe(5), s.k, 39, 40, f, l), 0.0f);
  EXPECT_FLOAT_EQ(s.k.Randkurs, 5.0f);

  // any other phase: 0, Kurs unchanged
  s.k.Richtung = 0;
  s.k.Kurs = 3.5f;
  EXPECT_EQ(WBExtremSuchen(s.tag.reihe(1), s.k, 10, 13, f, l), 0.0f);
  EXPECT_FLOAT_EQ(s.k.Kurs, 3.5f);
}

TEST_F(VuziTagTest, EveryWordIsReachedThroughTheTable) {
  const auto& woerter = RegelWoerter();
  EXPECT_EQ(woerter.size(), 249u);
  EXPECT_EQ(std::set<std::string>(woerter.begin(), woerter.end()).size(), woerter.size());
  s.k.Richtung = 1;
  s.k.WBStart = 10;
  s.k.WBEnde = 14;
  s.k.AktBar = 20;
  s.k.FKBar = 12;
  for (int b = 1; b <= 40; ++b) {
    s.tag.setzeReihe(1, b, 10.0f + 0.01f * b);
    s.tag.setzeReihe(7, b, 10.0f + 0.5f * std::sin(b * 0.7f));
    s.tag.setzeReihe(8, b, 10.2f);
  }
  for (const std::string& w : woerter) {
    const int16_t r = wort(w, 7, 8, 1);
    EXPECT_TRUE(r == 0 || r == 1) << w;
  }
  EXPECT_TRUE(unbekannt.empty());
  EXPECT_FALSE(IstRegelWort("ok"));
  EXPECT_FALSE(IstRegelWort("W1SPÜ"));
  EXPECT_EQ(wort("ok"), 0);
  EXPECT_EQ(wort("W1SPÜ"), 0);
  ASSERT_EQ(unbekannt.size(), 2u);
  EXPECT_EQ(unbekannt[0], "unbekannt:ok");
}

TEST_F(VuziTagTest, ConstantAndValueWords) {
  s.k.Richtung = 1;
  s.k.WBStart = 3;
  s.k.AktBar = 8;
  reihe(1, 1, {1.0f, 1.0f, 2.0f});  // top on bar 3 = AktBar? no: AktBar 8, bars 4.. read 0
  // "SPITZE" not met here: top at 3, one bar, then bars at 0 lie far below
  s.k.AktBar = 3;
  EXPECT_EQ(wort("wahr", 1, 0, 0, "SPITZE"), 1);
  EXPECT_EQ(wort("OK", 1, 0, 0, "SPITZE"), 0);
  EXPECT_EQ(wort("OK"), 1);
  EXPECT_EQ(wort("OK", 1, 0, 0, "", "1B"), 1);  // word 2 unused when word 1 is empty
  EXPECT_EQ(wort("Falsch"), 0);
  s.k.WBEnde = -1;
  s.k.Kurs = 0;
  EXPECT_EQ(wort("KURS"), 0);
  EXPECT_FLOAT_EQ(s.k.Kurs, 2.0f);  // WBEnde -1: the value at AktBar
  s.k.FKBar = 0;
  s.k.Kurs = 5;
  wort("FKKURS");
  EXPECT_FLOAT_EQ(s.k.Kurs, 0.0f);  // FKBar 0 is a bar, not the fallback
  s.k.FKBar = -1;
  wort("FKKURS");
  EXPECT_FLOAT_EQ(s.k.Kurs, 2.0f);
  s.k.WBEnde = 50;  // outside the table: Kurs unchanged
  s.k.Kurs = 7;
  wort("KURS");
  EXPECT_FLOAT_EQ(s.k.Kurs, 7.0f);
}

TEST_F(VuziTagTest, BarCountWords) {
  s.k.Richtung = 1;
  s.k.WBStart = 3;
  s.k.AktBar = 8;
  reihe(1, 2, {4.0f, 5.0f, 5.1f, 5.2f, 5.19f, 5.21f, 5.0f});  // top on bar 5, bars 6, 7 level
  struct Fall {
    const char* wort;
    int16_t erwartet;
  } faelle[] = {{"2B", 2},          {"2BODERMEHR", 2}, {"XB", 2},     {"2BODER3B", 2}, {"SPITZE", 0},
                {"1B", 0},          {"3B", 0},         {"spitze", 0}, {"2b", 2},       {"SPITZE,1ODER2B", 2},
                {"4BBIS7B", 0},     {"KEINWORT", 0}};
  for (const Fall& f : faelle) {
    bool ok;
    EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), f.wort, ok), f.erwartet) << f.wort;
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.k.Rueckblick, 10);
  }
  // the top made on AktBar itself counts nothing
  s.k.AktBar = 5;
  bool ok;
  EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), "SPITZE", ok), 0);
  EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), "Spitze", ok), 0);
  s.k.AktBar = 6;  // top on 5, bar 6 level: one bar after the top
  EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), "1b", ok), 2);
  EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), "Spitze", ok), 0);
  // phase 0: never met
  s.k.Richtung = 0;
  EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), "SPITZE/1B", ok), 0);
  // no WB: the read at bar -1 stops the test; on series 1 the word is false
  s.k.Richtung = 1;
  s.k.WBStart = -1;
  EXPECT_EQ(BalkenWortPruefen(s, s.tag.reihe(1), "XB", ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(wort("OK", 1, 0, 0, "XB"), 0);
  EXPECT_EQ(wort("wahr", 1, 0, 0, "XB"), 1);
}

TEST_F(VuziTagTest, RuleHitsCountOncePerWb) {
  s.statistik.GewaehlteRegel = 7;
  s.k.WBStart = 11;
  RegelZeilePruefen(s, "#7", "OK", 1, "", 0, "", 0, "");
  RegelZeilePruefen(s, "#7", "OK", 1, "", 0, "", 0, "");
  EXPECT_EQ(s.statistik.RegelTreffer[7], 0);
  RegelZeilePruefen(s, "#8", "Falsch", 1, "", 0, "", 0, "");
  EXPECT_EQ(s.statistik.RegelTreffer[7], 1);
  EXPECT_EQ(s.statistik.TrefferAnzahl, 1);
  EXPECT_EQ(s.statistik.TrefferListe[1], 11);
  // rule 8 failed: not counted when the next label comes
  RegelZeilePruefen(s, "#7", "OK", 1, "", 0, "", 0, "");
  EXPECT_EQ(s.statistik.RegelTreffer[8], 0);
  RegelZeilePruefen(s, "", "OK", 1, "", 0, "", 0, "");
  EXPECT_EQ(s.statistik.RegelTreffer[7], 1);  // same WB: not again
  s.k.WBStart = 20;
  RegelZeilePruefen(s, "#7", "OK", 1, "", 0, "", 0, "");
  RegelZeilePruefen(s, "", "OK", 1, "", 0, "", 0, "");
  EXPECT_EQ(s.statistik.RegelTreffer[7], 2);
  // empty labels never count; the AND runs on
  RegelZeilePruefen(s, "", "Falsch", 1, "", 0, "", 0, "");
  EXPECT_EQ(s.statistik.Ergebnis, 0);
  // above 15000: nothing counted
  RegelTrefferZaehlen(s, "#15001");
  EXPECT_EQ(s.statistik.Nummer, 15001);

  EXPECT_EQ(RegelNummerText("#12 WFK"), " #12");
  EXPECT_EQ(RegelNummerText("#12"), "");
  EXPECT_EQ(RegelNummerText("ohne"), "");
}

TEST_F(VuziTagTest, HitListKeepsItsLimit) {
  s.statistik.GewaehlteRegel = 3;
  s.statistik.TrefferAnzahl = kRegelMax;
  s.k.WBStart = 99;
  RegelTrefferZaehlen(s, "#3");
  EXPECT_EQ(s.statistik.TrefferAnzahl, kRegelMax);
  EXPECT_EQ(s.statistik.TrefferListe[kRegelMax], 99);
}
