#include <gtest/gtest.h>

#include <filesystem>

#include "core/date_texts.h"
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
