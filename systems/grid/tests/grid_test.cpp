#include <gtest/gtest.h>

#include "core/testing/build_path.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/indicator_library.h"
#include "core/testing/reader_damage.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/grid/grid_optimiser.h"

using namespace grid;

// Points with given prices; the averages set by hand (their periods marked as computed).
struct RasterFixture : ::testing::Test {
  RasterSatz r;
  RasterTabellen t;
  RasterLaufUmgebung u;
  std::vector<std::string> prot;
  void punkte(const std::vector<float>& p, float kurz, float lang) {
    r.Punkte = static_cast<int32_t>(p.size());
    t.dimensioniere(r.Punkte);
    for (size_t i = 0; i < p.size(); ++i) {
      t.Kurse[i + 1] = p[i];
      t.KurzGD[i + 1] = kurz;
      t.LangGD[i + 1] = lang;
    }
    r.KurzerGD = r.KurzerGDStand = 5;
    r.LangerGD = r.LangerGDStand = 20;
    r.Vorlauf = 0;
    u.protokoll = true;
    u.List2 = &prot;
  }
  bool hat(const std::string& z) const { return std::find(prot.begin(), prot.end(), z) != prot.end(); }
};

TEST_F(RasterFixture, EntryAndExitLevelsAreFloatComparisons) {
  // levels of exactly representable floats: entry at zero + 0.5, target at + 0.75 more
  r.Startraster = 0.5f;
  r.Profittake = 0.25f;
  r.Stoptake = 0.125f;
  punkte({100.0f, 100.0f, 100.5f, 100.75f, 100.875f, 100.0f}, 101.0f, 100.0f);
  r.Vorlauf = 1;  // t0 = 1: r0 = 1.01, so the first point is refused
  rasterlauf(r, t, u);
  EXPECT_TRUE(hat("Kurs gegenläufig - abwarten"));
  EXPECT_EQ(r.Trades, 0);

  // from point 0 (no averages there, r0 = 0) the rising ratio gives LONG at once
  prot.clear();
  r.Vorlauf = 0;
  rasterlauf(r, t, u);
  EXPECT_TRUE(hat("GDs weiter UP"));
  EXPECT_TRUE(hat("GD-Vorgabe:LONG 0= 100"));
  EXPECT_TRUE(hat(" 3 GO LONG 100.5"));  // exactly at zero + grid enters
  EXPECT_EQ(t.Zustand[3], 1);
  EXPECT_EQ(t.Zustand[4], 1);  // exactly at the target: no profit take
  EXPECT_EQ(t.Zustand[5], 4);
  EXPECT_FLOAT_EQ(t.Nullinie[5], 100.75f);
  EXPECT_EQ(r.Trades, 1);
  EXPECT_FLOAT_EQ(r.Summe, 0.375f);
  EXPECT_EQ(r.TagesStatus, 999);
  // the third average is never asked in the Dual variant
  for (const auto& z : prot) EXPECT_EQ(z.find("GD3 verbietet"), std::string::npos);
}

TEST_F(RasterFixture, StopAndAverageTurnAndOpenPositionAtTheEnd) {
  r.Startraster = 1.0f;
  r.Profittake = 5.0f;
  r.Stoptake = 2.0f;
  punkte({100, 100, 101.5f, 99.9f, 99.0f, 102.0f, 104.0f}, 99.0f, 100.0f);  // ratio 0.99
  t.KurzGD[1] = 100.0f;  // ratio 1 at the first point: neutral, r0 = 1
  r.Vorlauf = 1;
  rasterlauf(r, t, u);
  EXPECT_TRUE(hat("GD-Vorgabe:NIX"));
  EXPECT_TRUE(hat("GDs weiter DOWN"));
  // SHORT at 99 (zero 100 - 1), stop at 100 - 1 + 2 = 101 passed by 102
  EXPECT_TRUE(hat(" 5 GO SHORT 99"));
  EXPECT_EQ(t.Zustand[6], 8);
  EXPECT_FLOAT_EQ(t.Summe[6], -3.0f);
  EXPECT_TRUE(hat("GD-Vorgabe:SHORT mit Nullinie: 101"));
  EXPECT_EQ(r.Trades, 1);

  // ratio above 1 while short with the stop far away: average turn
  r.Stoptake = 50.0f;
  t.KurzGD[6] = 101.0f;
  rasterlauf(r, t, u);
  EXPECT_EQ(t.Zustand[6], 16);
  EXPECT_TRUE(hat("GD-Vorgabe:LONG mit Nullinie: 102"));

  // a position still open at the end is valued at the last price, not in the point table
  punkte({100, 100, 101, 103}, 101.0f, 100.0f);
  r.Stoptake = 50;
  rasterlauf(r, t, u);
  EXPECT_EQ(r.Trades, 1);
  EXPECT_FLOAT_EQ(r.Summe, 2.0f);
  EXPECT_FLOAT_EQ(t.Summe[4], 0.0f);
  EXPECT_EQ(r.LetzterPunkt, 4);
}

TEST_F(RasterFixture, DailyMarksAndSmoothingOutsideItsCodes) {
  r.Startraster = 1.0f;
  r.Profittake = 50.0f;
  r.Stoptake = 50.0f;
  r.TagesVerlustbegrenzung = 2.0f;
  punkte({100, 100, 101, 100, 98.5f}, 101.0f, 100.0f);
  rasterlauf(r, t, u);
  // gain mark 0: reached as soon as the open result is above 0? 101 - 101 = 0 is not above
  EXPECT_EQ(r.TagesStatus, 2);
  EXPECT_FLOAT_EQ(r.SummeBeiLimit, -2.5f);
  EXPECT_EQ(r.TradeBeiLimit, 2);

  int aufrufe = 0;
  u.glaetten = [&aufrufe](const std::vector<float>&, std::vector<float>&, int32_t, int16_t, float) { ++aufrufe; };
  r.KurzerGD = 7;
  r.GlaettungKurz = 5;
  rasterlauf(r, t, u);
  EXPECT_EQ(aufrufe, 0);
  EXPECT_EQ(r.KurzerGDStand, 0.0f);  // not marked as computed
  r.GlaettungKurz = 1;
  rasterlauf(r, t, u);
  EXPECT_EQ(aufrufe, 1);
  rasterlauf(r, t, u);
  EXPECT_EQ(aufrufe, 1);  // cached by its period
}

TEST(RasterBibliothek, LinearAverageThroughTheLibrary) {
  tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
  std::vector<float> q(111, 0), z(111, 0);  // the routines write elements 1..count
  for (int i = 1; i <= 20; ++i) q[i] = 5.0f;
  for (int16_t code : {0, 1, 2}) {
    std::fill(z.begin(), z.end(), 0.0f);
    ASSERT_TRUE(BibliothekGlaetten(q, z, 110, code, 3));
    EXPECT_FLOAT_EQ(z[15], 5.0f) << code;  // every average of a constant is that constant
  }
}

TEST(RasterOptimierer, CountsRunsAndIgnores) {
  RasterGitter g;
  for (int i = 0; i < kZeilen; ++i) g.von[i] = g.bis[i] = g.schritt[i] = "0";
  g.von[1] = "20", g.bis[1] = "40", g.schritt[1] = "10";
  g.von[0] = "10", g.bis[0] = "30", g.schritt[0] = "10";
  g.von[3] = g.bis[3] = "1";
  EXPECT_EQ(laufzahlerrechnen(g, 0), 9);
  RasterSatz r;
  r.Vorlauf = 0;
  RasterTabellen t;
  t.dimensioniere(50);
  r.Punkte = 50;
  RasterLaufUmgebung lauf;
  lauf.glaetten = [](const std::vector<float>&, std::vector<float>&, int32_t, int16_t, float) {};
  int geladen = 0;
  OptimierUmgebung u;
  u.datenladen = [&geladen](RasterSatz&) { ++geladen; };
  OptimierStand st = rasterberechnung(g, r, t, lauf, u);
  EXPECT_EQ(st.versucht, 9);
  EXPECT_EQ(st.ok, 6);
  EXPECT_EQ(st.ign, 3);
  EXPECT_EQ(r.Vorlauf, 40);
  EXPECT_EQ(geladen, 1);
  EXPECT_EQ(st.Combo4.size(), 6u);

  // float steps and the integer row 2
  EXPECT_EQ(Durchlaeufe(0.5f, 1.0f, 0.1f), 5);
  RasterGitter h = g;
  h.von[2] = "0.5", h.bis[2] = "3.5", h.schritt[2] = "1";
  h.von[1] = h.bis[1] = "20";
  h.von[0] = h.bis[0] = "10";
  EXPECT_EQ(laufzahlerrechnen(h, 0), 4);
  st = rasterberechnung(h, r, t, lauf, u);
  EXPECT_EQ(st.versucht, 5);  // CLng: 0 .. 4

  // a step that does not move is refused before the run
  h.schritt[2] = "0.2";
  st = rasterberechnung(h, r, t, lauf, u);
  EXPECT_EQ(st.versucht, 0);
  EXPECT_NE(st.refusal.find("Startverzögerung"), std::string::npos);
  h.schritt[2] = "1";
  h.von[3] = "100000", h.bis[3] = "100001", h.schritt[3] = "0.001";
  st = rasterberechnung(h, r, t, lauf, u);
  EXPECT_NE(st.refusal.find("Startraster"), std::string::npos);
  // every loop that could never end is refused by its row's name: a step lost at the range's
  // start, one lost only further up (16777216 + 1 is 16777216), and a whole-number start delay
  // whose last step would leave the 32-bit range
  struct Fall {
    int zeile;
    const char *von, *bis, *schritt;
    const char* name;  // nullptr: the loop ends
  } faelle[] = {
      {3, "1", "2", "1e-9", "Startraster"},
      {4, "1", "3e7", "1", "Profittake"},
      {5, "-3e7", "-1", "1", "Stoptake"},
      {6, "5", "1", "-1e-8", "GD-Startverhältnis"},
      {2, "2147483000", "2147483520", "200", "Startverzögerung"},
      {2, "-2147483000", "-2147483520", "-200", "Startverzögerung"},
      {4, "1", "1.6e7", "1", nullptr},
      {2, "2147483000", "2147483520", "100", nullptr},
  };
  for (const Fall& f : faelle) {
    RasterGitter k = g;
    k.von[f.zeile] = f.von, k.bis[f.zeile] = f.bis, k.schritt[f.zeile] = f.schritt;
    const std::string refusal = SchrittPruefen(k, 0);
    if (!f.name) {
      EXPECT_EQ(refusal, "") << f.von << " " << f.schritt;
      continue;
    }
    EXPECT_EQ(refusal, std::string("Die Schrittweite von \"") + f.name + "\" ist zu klein.") << f.von << " " << f.schritt;
    RasterSatz rk = r;
    EXPECT_EQ(rasterberechnung(k, rk, t, lauf, u).versucht, 0) << f.name;
  }
  // a step of 0 counts as 1
  h.von[3] = "1", h.bis[3] = "3", h.schritt[3] = "0";
  EXPECT_EQ(SchrittPruefen(h, 0), "");
  EXPECT_EQ(laufzahlerrechnen(h, 0), 3 * 4);
}

TEST(RasterOptimierer, ResultLinesSortByTheNumericSum) {
  RasterSatz r;
  r.KurzerGD = 10;
  r.LangerGD = 20;
  r.Summe = 12.5f;
  r.Trades = 3;
  const std::string a = ErgebnisZeile(r);
  EXPECT_EQ(a.substr(0, 8), "50012.5=");
  r.Summe = 12;
  const std::string b = ErgebnisZeile(r);
  EXPECT_LT(a, b);  // as texts 12.5 sorts below 12
  EXPECT_EQ(Combo4Eintrag(a).substr(0, 5), "12.5=");
  RasterSatz p;
  parameterausstring(p, a);
  EXPECT_EQ(p.KurzerGD, 10);
  EXPECT_EQ(p.LangerGD, 20);
  parameterausstring(p, "ohne");
  EXPECT_EQ(p.LangerGD, 0);
}

class RmoTest : public vxtest::ProgramFolderTest {};

TEST_F(RmoTest, SeventyLinesRoundTrip) {
  EXPECT_EQ(RmoName("/daten/fdax.dat/"), "FDAX.RMO");
  RmoEinstellung e;
  for (int i = 0; i < kZeilen; ++i) {
    e.gitter.von[i] = std::to_string(i);
    e.gitter.bis[i] = std::to_string(i + 1);
    e.gitter.schritt[i] = "0.5";
  }
  e.GlaettungLang = 2;
  e.RueckschlagGleitend = 1;
  e.MinGewinn = 2.5f;
  e.GlaettungTripel = 1;
  SchreibRmo("FDAX.RMO", e);
  core::TextReader r("FDAX.RMO");
  int n = 0;
  std::vector<std::string> z;
  while (auto l = r.line()) z.push_back(*l);
  ASSERT_EQ(z.size(), 70u);
  EXPECT_EQ(z[30], " 0");
  EXPECT_EQ(z[64], " 2");
  EXPECT_EQ(z[68], " 2.5");
  RmoEinstellung g;
  ASSERT_TRUE(LiesRmo("FDAX.RMO", g));
  EXPECT_EQ(g.gitter.bis[9], "10");
  EXPECT_EQ(g.GlaettungLang, 2);
  EXPECT_EQ(g.RueckschlagGleitend, 1);
  EXPECT_EQ(g.MinGewinn, 2.5f);
  EXPECT_EQ(g.GlaettungTripel, 1);
  (void)n;
  EXPECT_FALSE(LiesRmo("FEHLT.RMO", g));
}

// The optimiser's settings on each kind of damage: a value no field can hold keeps its own and
// the file is named once; a file of the longest grid texts is read whole without a word.
TEST_F(RmoTest, TheSettingsFileNamesEachDamageAndKeepsTheOtherValues) {
  std::string gitter, lang;
  for (int i = 0; i < 3 * kZeilen; ++i) gitter += " 1\r\n", lang += std::string(1000, '9') + "\r\n";
  std::string zahlen;
  for (int i = 0; i < 33; ++i) zahlen += " 0\r\n";
  const std::string gut = gitter + zahlen + " 1\r\n 2\r\n 0\r\n 1\r\n 0\r\n 2.5\r\n 1\r\n";
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  RmoEinstellung e;
  const auto lies = [&] {
    e = RmoEinstellung{};
    e.GlaettungLang = 9;
    e.MinGewinn = 4;
    LiesRmo("FDAX.RMO", e);
  };
  vxtest::PruefeLeseschaeden(folder() + "FDAX.RMO", {
      {"valid", gut, nullptr},
      {"the longest grid texts", lang + zahlen + "-32768\r\n 32767\r\n 0\r\n 1\r\n 0\r\n-3.4E+38\r\n 1\r\n", nullptr},
      {"an older file of the grid only", gitter, nullptr},
      {"INF", gitter + zahlen + " 1\r\nINF\r\n", "Zeile 65: INF"},
      {"1e40", gitter + zahlen + " 1\r\n 1e40\r\n", "Zeile 65: 1e40 ist zu groß"},
      {"a smoothing past its field", gitter + zahlen + " 70000\r\n", "Zeile 64: 70000"},
      {"letters", gitter + zahlen + " 1\r\n 2\r\n 0\r\n 1\r\n 0\r\nabc\r\n", "Zeile 69: abc"},
      {"a control character", "a\x01\r\n" + gut, "Steuerzeichen"},
      {"cut inside a line", gitter + zahlen + " 1\r\n 2", "gekürzt"},
      {"grown past its format", std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, lies, hinweise);
  // The bad value keeps its own; the values after it are taken.
  writeFile("FDAX.RMO", gitter + zahlen + " 1\r\n 1e40\r\n 0\r\n 1\r\n 0\r\n 2.5\r\n 1\r\n");
  tix::ResetDateiMeldungen();
  lies();
  EXPECT_EQ(e.GlaettungKurz, 1);
  EXPECT_EQ(e.GlaettungLang, 9);
  EXPECT_EQ(e.MinGewinn, 2.5f);
  writeFile("FDAX.RMO", lang + zahlen);
  lies();
  EXPECT_EQ(e.gitter.schritt[kZeilen - 1], std::string(1000, '9'));
  tix::SetHinweisHook({});
}

TEST(RasterLaden, LeadInAndRingArithmetic) {
  Vorlauf v = VorlaufPruefen(3, 50, 1000, 10);
  EXPECT_EQ(v.erster, 993);
  EXPECT_FALSE(v.korrigiert);
  v = VorlaufPruefen(55, 50, 1000, 10);
  EXPECT_EQ(v.erster, 50);
  EXPECT_EQ(v.vorlauf, 5);
  EXPECT_TRUE(v.korrigiert);
  v = VorlaufPruefen(500, 50, 1000, 10);
  EXPECT_EQ(v.erster, 490);
  EXPECT_EQ(PunkteImRing(990, 10, 1000), 21);
  EXPECT_EQ(PunkteImRing(7, 7, 1000), 1);
}

TEST(RasterAnzeige, WindowTitleAndMarks) {
  Anzeigefenster a = AnzeigeBereich(1000, 30, 10000);
  EXPECT_EQ(a.o, 1040);
  EXPECT_EQ(a.f, 30);
  EXPECT_EQ(a.m, 1010);
  a = AnzeigeBereich(1000, 30, 200);
  EXPECT_EQ(a.m, 200);
  EXPECT_EQ(a.f, 840);

  RasterSatz r;
  RasterTabellen t;
  t.dimensioniere(5);
  r.Punkte = 5;
  r.Startraster = 1;
  r.Nullinie = 100;
  EXPECT_EQ(Titel(r, t, "FDAX      ").substr(0, 19), "Dadezerudi:FDAX  N=");
  r.Summe = -3;
  r.Trades = 2;
  r.TagesStatus = 2;
  r.SummeBeiLimit = -2.5f;
  EXPECT_NE(Titel(r, t, "FDAX").find(" leider -2.5 erreicht!"), std::string::npos);
  EXPECT_NE(Titel(r, t, "FDAX").find(" GoL: 101 GoS: 99"), std::string::npos);
  t.Kurse = {0, 100, 101, 102, 103, 104, 0};
  t.Zustand = {0, 0, 1, 1, 4, 0, 0};
  t.Summe = {0, 0, 0, 0, 2, 2, 0};
  auto m = Signalmarken(r, t, 0);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, " L[ 101]");
  EXPECT_EQ(m[0].farbe, 16384);
  EXPECT_EQ(m[1].text.substr(0, 3), " GM");
}

#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/grid/grid_load.h"

class RasterLadenTest : public vxtest::QuoteFolderTest {};

TEST_F(RasterLadenTest, TicksOfARangeAndTheIncrementalPath) {
  const int16_t wp = NeuesWertpapier("FDAX");
  for (int i = 1; i <= 30; ++i) {
    tix::TickSatz t;
    t.Kurs = 100.0f + i;
    t.Volumen = 1;
    t.Datum = 45356.0 + 9.0 / 24 + i / 1440.0;
    tix::schreib_trade2(wp, t);
  }
  tix::ChartBereichSatz b;
  b.WPNr = wp;
  b.TicksProBar = 1;
  b.TickVon = 15;
  b.TickBis = 25;
  RasterSatz r;
  r.Vorlauf = 10;
  RasterTabellen t;
  LadeStand st;
  std::vector<std::string> hinweise;
  datenladen(b, r, t, st, [&hinweise](const std::string& h) { hinweise.push_back(h); });
  EXPECT_TRUE(hinweise.empty());
  EXPECT_EQ(r.Punkte, 21);  // ten points of lead-in before record 15
  EXPECT_EQ(t.Kurse[1], 105.0f);
  EXPECT_EQ(t.Kurse[21], 125.0f);
  EXPECT_NEAR(t.Zeiten[1], 45356.0 + 9.0 / 24 + 5 / 1440.0, 1e-9);
  // later ticks: only the new points are read
  b.TickBis = 30;
  t.Kurse[3] = -1;  // an earlier point stays as it is
  datenladen(b, r, t, st, nullptr);
  EXPECT_EQ(r.Punkte, 26);
  EXPECT_EQ(t.Kurse[26], 130.0f);
  EXPECT_EQ(t.Kurse[3], -1.0f);
}
