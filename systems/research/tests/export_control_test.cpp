#include <gtest/gtest.h>

#include <filesystem>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/testing/reader_damage.h"
#include "core/runtime/text_file.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/research/export_control.h"

using namespace research;

TEST(ExportMakro, OnlyTheLastFieldLosesItsQuotes) {
  auto f = ZerlegeMakroArgumente("FDAX,Dax Future,12,\"\",\"\",\"KILL\",\"FD\"");
  EXPECT_EQ(f[1], "FDAX");
  EXPECT_EQ(f[4], "");
  EXPECT_EQ(f[6], "\"KILL\"");
  EXPECT_EQ(f[7], "FD");
  f = ZerlegeMakroArgumente("a,b");
  EXPECT_EQ(f[3], "");
}

class ExportSteuerungTest : public vxtest::QuoteFolderTest {
protected:
  int16_t wp = 0;
  void SetUp() override {
    vxtest::QuoteFolderTest::SetUp();
    wp = NeuesWertpapier("FDAX");
    tix::WPTabelle[wp].Bezeichnung = "Dax Future";
    tix::IntervallTabelle[3][wp].Checkpoint = 45356.0;  // today's roll done: the default end is today
    for (int i = 1; i <= 12; ++i) {
      tix::TickSatz t;
      t.Kurs = 100.0f + i;
      t.Volumen = 1;
      t.Datum = kNow - 0.01 + i / 86400.0;
      tix::schreib_trade2(wp, t);
    }
  }
};

TEST_F(ExportSteuerungTest, MacroLinesAndTheHandOver) {
  writeFile("komexpo.mac",
            "EXPORT,FDAX,Dax Future,T5;1;,\"\",\"\",KILL,\r\n"
            "EXPORT,FDAX,Anderer Name,T5,\"\",\"\",KILL,\r\n"
            "TREVALON,test.mak,1\r\n"
            "WAS,x\r\n");
  std::vector<std::string> hinweise, gestartet;
  std::string status = "MAKRO";
  std::vector<std::string> uebergeben;
  bool testerDa = true;
  ExportDienste d;
  d.hinweis = [&](const std::string& t) { hinweise.push_back(t); };
  d.testerDa = [&] { return testerDa; };
  d.statusHolen = [&](std::string& s) {
    s = status;
    return true;
  };
  d.makroUebergeben = [&](const std::string& m) {
    uebergeben.push_back(m);
    return true;
  };
  d.testerStarten = [&](const std::string& m, int16_t) { gestartet.push_back(m); };
  ExportSteuerung st(d);
  ASSERT_TRUE(st.FuehreExportMakroAus("komexpo.mac"));
  // 5-tick and 1-tick files of the ticker as ID; interval boxes cleared
  EXPECT_EQ(readFile("FDAX.T5").size(), 24u * 7);
  EXPECT_EQ(readFile("FDAX.TIC").size(), 16u * 16);
  EXPECT_FALSE(st.Check1[1]);
  EXPECT_EQ(st.Combo2.size(), 2u);
  EXPECT_EQ(st.Label8, "TREVALON ist beschäftigt..");
  EXPECT_TRUE(uebergeben.empty());
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0], "Unbekannter Befehl WAS");
  status = "READY";
  writeFile("t.mac", "TREVALON,test.mak,1\r\n");
  st.FuehreExportMakroAus("t.mac");
  EXPECT_EQ(uebergeben, std::vector<std::string>{"test.mak"});
  EXPECT_EQ(st.Label8, "TREVALON Auftrag erteilt");
  testerDa = false;
  st.FuehreExportMakroAus("t.mac");
  EXPECT_EQ(gestartet, std::vector<std::string>{"test.mak"});
  // a line without a comma ends the run
  writeFile("kaputt.mac", "EXPORT\r\n");
  EXPECT_FALSE(st.FuehreExportMakroAus("kaputt.mac"));
  EXPECT_FALSE(st.FuehreExportMakroAus("fehlt.mac"));
}

TEST_F(ExportSteuerungTest, StarDatesTimerAndGeneratedMacro) {
  ExportDienste d;
  d.heute = [] { return 45356.0; };
  ExportSteuerung st(d);
  writeFile("s.mac", "EXPORT,FDAX,Dax Future,T20,*3,,KILL,\r\n");
  st.FuehreExportMakroAus("s.mac");
  EXPECT_EQ(st.Text2, "020324235900");
  EXPECT_EQ(st.Text3, "050324235900");
  st.Text4 = "s.mac";
  st.Text5 = "2";
  st.Aktiv(true);
  EXPECT_FALSE(st.MinutenTick());
  EXPECT_EQ(st.Label8, "noch  1");  // the number text keeps its leading blank
  EXPECT_TRUE(st.MinutenTick());
  const auto z = ExportMakroZeilen();
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0], "EXPORT,FDAX,Dax Future,123,\"\",\"\",\"APPEND\",\"FDAX\"");
  st.Text1 = "../x";
  st.Check1[4] = true;
  st.Text6 = "5";
  st.Datenexport();
  EXPECT_EQ(readFile("../x.T5"), "");
}

// A run that exports nothing (no box ticked, or ticks without a count) says so and writes no
// file; one that exports says "OK".
TEST_F(ExportSteuerungTest, ARunWithNothingChosenSaysSo) {
  struct Fall {
    bool int1, ticks;
    const char* zahlen;
    bool exportiert;
  };
  for (const Fall& f : {Fall{false, false, "1;5;20", false}, Fall{false, true, "", false}, Fall{false, true, ";0;", false},
                        Fall{true, false, "", true}, Fall{false, true, "5", true}}) {
    SCOPED_TRACE(std::string(f.zahlen) + (f.int1 ? " int1" : "") + (f.ticks ? " ticks" : ""));
    ExportSteuerung st(ExportDienste{});
    st.WaehleWertpapier(wp);
    st.Text1 = "LEER";
    st.Check1[1] = f.int1;
    st.Check1[4] = f.ticks;
    st.Text6 = f.zahlen;
    st.Datenexport();
    EXPECT_EQ(st.Label1, f.exportiert ? "OK" : "Keine Daten gewählt: Int 1, Int 2, Int 3 oder Ticks ankreuzen");
    // the fixture holds ticks only: the tick export writes a file, the empty interval none
    EXPECT_EQ(!readFile("LEER.T5").empty(), f.ticks && f.exportiert);
    EXPECT_EQ(readFile("LEER.X1"), "");
    std::filesystem::remove(folder() + "LEER.X1");
    std::filesystem::remove(folder() + "LEER.T5");
  }
}

// Typed times that name no moment, an end before the start, or tick counts that are no numbers:
// the run writes no file, and one notice and the status line say why.
TEST_F(ExportSteuerungTest, ARunWithATimeOrCountItCannotUseWritesNothing) {
  struct Fall {
    const char *von, *bis, *ticks;
    const char* gesagt;  // part of the notice; empty: the run exports
  };
  const Fall faelle[] = {
      {"999999", "", "5", "Zeit von 999999 ist kein Zeitpunkt"},
      {"abc", "", "5", "Zeit von abc ist kein Zeitpunkt"},
      {"", "320199", "5", "Zeit bis 320199 ist kein Zeitpunkt"},
      {"050324", "010324", "5", "Zeit bis 010324 liegt vor Zeit von 050324"},
      {"010199", "", "5;abc", "Ticks abc ist keine Zahl"},
      {"010199", "", "1e40", "Ticks 1e40 ist zu gro"},
      {"010199", "", "5", ""},
      {"", "", "5", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.von) + "|" + f.bis + "|" + f.ticks);
    std::vector<std::string> hinweise;
    ExportDienste d;
    d.hinweis = [&](const std::string& t) { hinweise.push_back(t); };
    d.heute = [] { return 45356.0; };
    ExportSteuerung st(d);
    st.WaehleWertpapier(wp);
    st.Text1 = "ZEIT";
    st.Text2 = f.von;
    st.Text3 = f.bis;
    st.Check1[4] = true;
    st.Text6 = f.ticks;
    st.Datenexport();
    const bool exportiert = std::string(f.gesagt).empty();
    EXPECT_EQ(!readFile("ZEIT.T5").empty(), exportiert);
    if (exportiert) {
      EXPECT_EQ(st.Label1, "OK");
      EXPECT_TRUE(hinweise.empty());
    } else {
      ASSERT_EQ(hinweise.size(), 1u);
      EXPECT_NE(hinweise[0].find(f.gesagt), std::string::npos) << hinweise[0];
      EXPECT_NE(st.Label1.find(f.gesagt), std::string::npos) << st.Label1;
    }
    std::filesystem::remove(folder() + "ZEIT.T5");
  }
}

TEST_F(ExportSteuerungTest, MinutesAndMacroNumbersThatAreNoNumbersAreNamed) {
  std::vector<std::string> hinweise;
  ExportDienste d;
  d.hinweis = [&](const std::string& t) { hinweise.push_back(t); };
  d.heute = [] { return 45356.0; };
  ExportSteuerung st(d);
  st.Text5 = "7";
  st.Aktiv(true);
  EXPECT_EQ(st.minuten, 7);
  for (const char* falsch : {"1e40", "abc", "-1e39"}) {
    st.Text5 = falsch;
    st.Aktiv(true);
    EXPECT_EQ(st.minuten, 7) << falsch;
    EXPECT_EQ(st.Text5, "7") << falsch;
  }
  EXPECT_EQ(hinweise.size(), 3u);
  hinweise.clear();
  writeFile("s.mac", "EXPORT,FDAX,Dax Future,T20,*1e40,,KILL,\r\n");
  st.Text2 = st.Text3 = "";
  st.FuehreExportMakroAus("s.mac");
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0], "EXPORT FDAX: Tage 1e40 ist zu groß (höchstens 36500)");
  EXPECT_EQ(readFile("FDAX.T20"), "");
}

// The macro file on each kind of damage: the commands before a line that is none are carried out,
// the run ends there and the file is named once; a long legitimate macro is read whole.
TEST_F(ExportSteuerungTest, TheMacroFileNamesEachDamageAndReadsALongMacroWhole) {
  ExportDienste d;
  std::vector<std::string> gestartet;
  d.testerDa = [] { return false; };
  d.testerStarten = [&](const std::string& m, int16_t) { gestartet.push_back(m); };
  ExportSteuerung st(d);
  const std::string gut = "TREVALON,a.mak,1\r\n";
  std::string viele;
  for (int i = 0; i < 5000; ++i) viele += "TREVALON," + std::string(200, 'm') + ".mak,1\r\n";
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  vxtest::PruefeLeseschaeden(folder() + "t.mac", {
      {"one command", gut, nullptr},
      {"five thousand commands with long names", viele, nullptr},
      {"a line that is no command", gut + "EXPORT\r\n" + gut, "Zeile 2: EXPORT ist kein Befehl"},
      {"a control character", gut + "TREVALON,a\x01.mak,1\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
      {"cut inside a line", gut + "TREVALON,b.m", "gekürzt"},
      {"grown past any macro", std::string(21000000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, [&] { st.FuehreExportMakroAus("t.mac"); }, hinweise);
  // The run ends at the line that is no command: the one before is carried out, not the one after.
  gestartet.clear();
  writeFile("t.mac", gut + "EXPORT\r\n" + "TREVALON,b.mak,1\r\n");
  tix::ResetDateiMeldungen();
  EXPECT_FALSE(st.FuehreExportMakroAus("t.mac"));
  EXPECT_EQ(gestartet, std::vector<std::string>{"a.mak"});
  gestartet.clear();
  writeFile("t.mac", viele);
  EXPECT_TRUE(st.FuehreExportMakroAus("t.mac"));
  ASSERT_EQ(gestartet.size(), 5000u);
  EXPECT_EQ(gestartet.back(), std::string(200, 'm') + ".mak");
  tix::SetHinweisHook({});
}
