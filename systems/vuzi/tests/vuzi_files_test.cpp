/*
 * Checks the disk side of the VUZI tool: settings, day files of bars, signal lists with their
 * statistics, and rule lists with their annotations. Each test writes files into the fixture's
 * folder, runs a reader or writer on them and compares the loaded fields or the exact bytes left
 * on disk. Damage tests collect the notices through a process-wide hook that points at a local
 * list, so they take the hook off before they end. Notices are given once per file, which is why
 * these tests use fresh file names or reset that memory between loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "systems/vuzi/vuzi_files.h"

using namespace vuzi;

// Tests address a file by its plain name or as folder() + name; both mean the same file, since the
// damage checks take the full path while the readers under test get the plain one.
class VuziDateienTest : public vxtest::ProgramFolderTest {};

TEST_F(VuziDateienTest, IniRoundTripForcesTexteLoeschen) {
  VuziIni ini;
  EXPECT_FALSE(LiesVuziIni("vuzi.ini", ini));
  ini.Check1 = 0;
  ini.Check2 = 1;
  ini.Check9 = 1;
  ini.Text2 = "50";
  ini.Text5 = "a,b";
  ini.Text12 = "";
  SchreibVuziIni("vuzi.ini", ini);
  // The file itself holds the 0, so the 1 expected below for Check1 is set by the load and not by
  // the save.
  EXPECT_EQ(readFile("vuzi.ini").substr(0, 5), " 0 \r\n");
  VuziIni gelesen;
  // A preset that occurs nowhere in the saved file shows whether the load replaced the box. It
  // does: the split "a,b" adds one value, so Text12 receives the 50 that was saved just before its
  // own empty text.
  gelesen.Text12 = "regeln.txt";
  ASSERT_TRUE(LiesVuziIni("vuzi.ini", gelesen));
  EXPECT_EQ(gelesen.Check1, 1);
  EXPECT_EQ(gelesen.Check2, 1);
  EXPECT_EQ(gelesen.Text2, "50");
  // the comma splits the hidden texts: each later box gets the value of the box before it
  EXPECT_EQ(gelesen.Text5, "a");
  EXPECT_EQ(gelesen.Text6, "b");
  EXPECT_EQ(gelesen.Text7, "1");
  // an empty saved rule-list path does not clear the box
  EXPECT_EQ(gelesen.Text12, "50");
}

TEST_F(VuziDateienTest, IniPlainRoundTrip) {
  VuziIni ini;
  ini.Text12 = "rules005.txt";
  ini.Check3 = 1;
  SchreibVuziIni("vuzi.ini", ini);
  VuziIni g;
  ASSERT_TRUE(LiesVuziIni("vuzi.ini", g));
  EXPECT_EQ(g.Text12, "rules005.txt");
  EXPECT_EQ(g.Check3, 1);
  // Text8 and Check9 were never set here, so these are the defaults carried through the file.
  EXPECT_EQ(g.Text8, "50");
  EXPECT_EQ(g.Check9, 0);
}

// The settings on each kind of damage: a value the file cannot give keeps the one in force and the
// file is named once; a file of the longest texts is read whole without a word.
TEST_F(VuziDateienTest, IniNamesEachDamageAndKeepsTheValuesInForce) {
  const std::string kopf = " 1 \r\n 0 \r\n 1 \r\n 0 \r\n";
  const std::string texte = "50\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nregeln.txt\r\n";
  // Eight texts of 1000 characters make a file of 8041 bytes with its boxes and line ends, which
  // must be read without a notice, while the 9002 bytes of the last case must be refused as too
  // large.
  const std::string lang(1000, 'r');
  std::string lange;
  for (int n = 0; n < 8; ++n) lange += lang + "\r\n";
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  VuziIni ini;
  // Every load starts from fresh settings with Check3 on, so a value left over from the case
  // before cannot pass for one that was kept.
  const auto lies = [&] {
    ini = VuziIni{};
    ini.Check3 = 1;
    LiesVuziIni("vuzi.ini", ini);
  };
  // A case is a label, the whole file content and a piece of the expected notice; nullptr means
  // that no notice may come. A file that ends before the last box counts as valid.
  vxtest::PruefeLeseschaeden(folder() + "vuzi.ini", {
      {"valid", kopf + texte + " 1 \r\n", nullptr},
      {"the longest texts", kopf + lange + " 0 \r\n", nullptr},
      {"an older file without the last box", kopf + texte, nullptr},
      {"INF", " 1 \r\n 0 \r\nINF\r\n 0 \r\n" + texte, "Zeile 3: INF"},
      {"1e40", " 1 \r\n 0 \r\n 1e40\r\n", "Zeile 3: 1e40 ist zu groß"},
      {"a box neither on nor off", " 1 \r\n 2 \r\n", "Zeile 2: 2"},
      {"letters", kopf + texte + "abc\r\n", "Zeile 13: abc"},
      {"a control character", kopf + "5\x01\r\n", "Steuerzeichen"},
      {"cut inside a line", kopf + "50\r\n1", "gekürzt"},
      {"grown past its format", std::string(9000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, lies, hinweise);
  // The bad box keeps its value; the texts after it are taken.
  writeFile("vuzi.ini", " 1 \r\n 0 \r\nNaN\r\n 1 \r\n" + texte);
  tix::ResetDateiMeldungen();
  lies();
  EXPECT_EQ(ini.Check3, 1);
  EXPECT_EQ(ini.Check4, 1);
  EXPECT_EQ(ini.Text12, "regeln.txt");
  writeFile("vuzi.ini", kopf + lange);
  lies();
  EXPECT_EQ(ini.Text12, lang);
  // The hook refers to the local list, so it must be gone before the list is destroyed.
  tix::SetHinweisHook({});
}

TEST_F(VuziDateienTest, DayFileNameAndRoundTrip) {
  // A date-time is a day count whose fraction is the time of day; the file name takes only the
  // day, as ddmmyy, and drops the blanks that pad the security's name.
  const double tag = 39462.0;  // 15.01.2008
  EXPECT_EQ(TagesDateiName("ABC                     ", tag), "ABC_150108.lod");
  std::vector<TagesBar> bars(3);
  for (int i = 0; i < 3; ++i) {
    bars[i].preis = 100.25f + i;
    bars[i].zeit = tag + (9.0 + i / 60.0) / 24.0;
    for (int c = 0; c < 8; ++c) {
      bars[i].b[c] = 10.0f + c * 0.1f;
      bars[i].c[c] = 20.0f + c * 0.3f;
    }
  }
  // a date-time whose low half is not a number as a float still comes back whole
  uint8_t b[8];
  std::memcpy(b, &bars[2].zeit, 8);
  // As a float this pattern is a NaN with extra bits set, which a decimal text could not bring
  // back. The save therefore has to write the two halves of the date-time as bits.
  const uint32_t nan = 0x7FC12345u;
  std::memcpy(b, &nan, 4);
  std::memcpy(&bars[2].zeit, b, 8);
  SchreibTagesDatei("ABC_150108.lod", "ABC", 50000, bars);
  const std::string inhalt = readFile("ABC_150108.lod");
  // The name goes to disk padded and in quotes, although it was passed as plain "ABC".
  EXPECT_NE(inhalt.find("\"ABC                     \"\r\n"), std::string::npos);
  EXPECT_EQ(inhalt.substr(0, 5), " 3 \r\n");

  VuziSitzung s;
  TagesDienste d;
  // Answers only to the unpadded name, so the load has to strip the blanks read from the file
  // before it asks.
  d.wpSuchen = [](const std::string& n) { return n == "ABC" ? 4 : 0; };
  int32_t gesuchtWp = -1;
  d.tickSuchen = [&gesuchtWp](int32_t wp, double) {
    gesuchtWp = wp;
    return 777;
  };
  ASSERT_TRUE(DatenLaden(s, "ABC_150108.lod", d));
  EXPECT_EQ(s.k.VuziWP, 4);
  EXPECT_EQ(gesuchtWp, 4);
  // The start tick is the one the search returned for this security, not the 50000 stored in the
  // file.
  EXPECT_EQ(s.k.StartTickNr, 777);
  EXPECT_EQ(s.k.TagBars[1], 3);
  for (int i = 0; i < 3; ++i) {
    const double z = s.tag.zeit(i + 1);
    // Compares the bytes, so that even a change in the lowest bits of the date-time fails.
    EXPECT_EQ(std::memcmp(&z, &bars[i].zeit, 8), 0) << i;
    float x;
    s.tag.reihe(1).lies(i + 1, x);
    EXPECT_EQ(x, bars[i].preis);
    // The eight b values start at series 7 and the eight c values at series 15: b[2] is found in 7
    // + 2 = 9 and c[7] in 15 + 7 = 22.
    s.tag.reihe(9).lies(i + 1, x);
    EXPECT_EQ(x, bars[i].b[2]);
    s.tag.reihe(22).lies(i + 1, x);
    EXPECT_EQ(x, bars[i].c[7]);
  }
  EXPECT_EQ(s.k.TagVon, bars[0].zeit);

  // missing file: the notice, nothing changes
  std::string notiz;
  // A missing file is reported through the caller's own service, not through the hook used for
  // damaged files.
  d.hinweis = [&notiz](const std::string& t) { notiz = t; };
  EXPECT_FALSE(DatenLaden(s, "XYZ_150108.lod", d));
  EXPECT_EQ(notiz, "Die Datei XYZ_150108.lod existiert nicht !");
  EXPECT_EQ(s.k.TagBars[1], 3);
}

TEST_F(VuziDateienTest, ShortDayFileAndUnknownSecurity) {
  // The header promises 5 bars, but the data ends within the first one. The count stays 5 and
  // whatever was not read is 0, including the time of the last bar, which gives TagBis. With no
  // search service supplied, the security stays 0.
  writeFile("K.lod", " 5 \r\n 10 \r\n\"K\"\r\n 7\r\n 0\r\n 0\r\n");
  VuziSitzung s;
  ASSERT_TRUE(DatenLaden(s, "K.lod", TagesDienste{}));
  EXPECT_EQ(s.k.VuziWP, 0);
  EXPECT_EQ(s.k.TagBars[1], 5);
  float x = -1;
  s.tag.reihe(1).lies(5, x);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(s.k.TagBis, 0.0);
}

// A count, tick or value no field can hold counts as 0 and names the file once; the halves of a
// date-time written as exact bits come back whatever their pattern.
TEST_F(VuziDateienTest, DayFileValuesNoFieldCanHoldAreNamedAndCountAsZero) {
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  // The 18 lines that follow a bar's price: two halves of the date-time and 16 values. &H7F800000
  // is accepted here as a bit pattern, while the same text in the price line is refused below
  // because it would be an infinite float.
  const std::string werte18 = "&H7FC12345\r\n&H7F800000\r\n" + [] {
    std::string t;
    for (int c = 0; c < 16; ++c) t += " 1\r\n";
    return t;
  }();
  const struct {
    const char *anzahl, *preis;
    int32_t bars;
    float gelesen;
    const char* befund;
  } faelle[] = {
      {" 1", " 101.5", 1, 101.5f, nullptr},
      {" 1", "1e40", 1, 0.0f, "Bar 1 Wert 1 1e40 ist zu groß"},
      {" 1", "-1e40", 1, 0.0f, "Bar 1 Wert 1 -1e40 ist zu klein"},
      {" 1", "abc", 1, 0.0f, "Bar 1 Wert 1 abc ist keine Zahl"},
      {" 1", "&H7F800000", 1, 0.0f, "Bar 1 Wert 1 &H7F800000 "},
      {"1e40", " 5", 0, 0.0f, "Anzahl Bars 1e40 ist zu groß"},
  };
  int n = 0;
  for (const auto& f : faelle) {
    hinweise.clear();
    // A file is named only once, so each case gets its own name and cannot be silenced by the one
    // before.
    const std::string name = "T" + std::to_string(++n) + ".lod";
    writeFile(name, std::string(f.anzahl) + "\r\n 10 \r\n\"K\"\r\n" + f.preis + "\r\n" + werte18);
    VuziSitzung s;
    SCOPED_TRACE(f.preis);
    ASSERT_TRUE(DatenLaden(s, name, TagesDienste{}));
    EXPECT_EQ(s.k.TagBars[1], f.bars);
    // An unreadable count leaves no bars, so there is no value to look at; the load still
    // succeeds.
    if (f.bars == 0) {
      ASSERT_EQ(hinweise.size(), 1u);
      EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << hinweise[0];
      continue;
    }
    float x = -1;
    s.tag.reihe(1).lies(1, x);
    EXPECT_EQ(x, f.gelesen);
    float b = 0;
    // The values after a bad price are still read in their proper places.
    s.tag.reihe(9).lies(1, b);
    EXPECT_EQ(b, 1.0f);
    if (!f.befund) {
      EXPECT_TRUE(hinweise.empty());
      continue;
    }
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Die Datei " + name + " (VUZI-Tagesdaten) ist beschädigt: Zeile 4: " + f.befund), std::string::npos)
        << hinweise[0];
  }
  tix::SetHinweisHook(nullptr);
}

TEST_F(VuziDateienTest, ProcessLsgValuesConfirmationsTwoGroupsOn) {
  // A confirmation (CL or CS) is valued against the line two places further on, the next
  // confirmation. CL at 101 against 104 gives 3; CS at 104 against 100 gives 4, since a short
  // gains when the price falls. The last one has no partner, so its old 7 becomes 0.
  writeFile("A.lsg",
            " 1;L;t1;100;0\r\n 1;CL;t2;101;0\r\n 2;S;t3;105;0\r\n 2;CS;t4;104;0\r\n 3;L;t5;99;0\r\n"
            " 3;CL;t6;100;7\r\n");
  process_lsg("A.lsg");
  core::TextReader r("A.lsg");
  std::vector<std::string> z;
  while (auto l = r.line()) z.push_back(*l);
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[1], "1;CL;t2; 101; 3");
  EXPECT_EQ(z[3], "2;CS;t4; 104; 4");
  EXPECT_EQ(z[5], "3;CL;t6; 100; 0");
  EXPECT_EQ(z[0], "1;L;t1; 100; 0");

  // more than 100 points count as none
  writeFile("B.lsg", "1;L;a;100;0\r\n1;CL;b;101;0\r\n2;S;c;150;0\r\n2;CS;d;202;0\r\n");
  // Here the CL at 101 meets 202, which is 101 points and so just over the limit.
  process_lsg("B.lsg");
  const std::string b = readFile("B.lsg");
  EXPECT_NE(b.find("1;CL;b; 101; 0\r\n"), std::string::npos);
  writeFile("C.lsg", "");
  process_lsg("C.lsg");
  EXPECT_EQ(readFile("C.lsg"), "");
  process_lsg("fehlt.lsg");
  EXPECT_EQ(readFile("fehlt.lsg"), "");
}

TEST_F(VuziDateienTest, StatisticsGroupsAndSummary) {
  // The empty line is skipped, leaving 6 lines in 3 groups. Number 12 sums to 2 + 0.5 - 0.25 =
  // 2.25, number 7 to 4 - 1 = 3, and -3 to 1. Only numbers above 0 count as real signals, hence 2
  // of 3.
  const std::vector<std::string> zeilen = {" 12;L;t;1; 2",  " 7;CL;t;1;-1", " 7;L;t;1; 4", "",
                                           " 12;CL;t;1; 0.5", "-3;CS;t;1; 1", " 12;CL;t;1;-0.25"};
  SignalStatistikErgebnis e = SignalStatistik(zeilen, StatistikSortierung::Nummer);
  // Three group lines are followed by three summary lines; the summary comes even when there are
  // no groups.
  ASSERT_EQ(e.zeilen.size(), 6u);
  EXPECT_EQ(e.gelesen, 6);
  EXPECT_EQ(e.zeilen[0].substr(0, 28), "#:-00003;CS;S: 1;+: 1;-: 0;G");
  EXPECT_EQ(e.zeilen[1].substr(0, 27), "#:00007;L;S: 2;+: 1;-: 1;GV");
  EXPECT_EQ(e.zeilen[2].substr(0, 34), "#:00012;L;S: 3;+: 2;-: 1;GV: 2.25;");
  EXPECT_EQ(e.zeilen[3], "Signale: 3 in 6 Fällen");
  EXPECT_EQ(e.zeilen[5].substr(0, 22), "Echte Signale: 2 +-:PL");
  // by profit: the lowest sum first
  e = SignalStatistik(zeilen, StatistikSortierung::Gewinn);
  EXPECT_EQ(e.zeilen[0].substr(0, 8), "#:-00003");
  // an empty file: only the zero summary
  e = SignalStatistik({}, StatistikSortierung::Nummer);
  ASSERT_EQ(e.zeilen.size(), 3u);
  EXPECT_EQ(e.zeilen[0], "Signale: 0 in 0 Fällen");
  EXPECT_EQ(e.zeilen[2].substr(0, 20), "Echte Signale: 0 +-:");
  // the engine's own file: one group #:-00000, no real signals
  e = SignalStatistik({" 0;XS;a;1; 1", " 0;XL;b;1; 2"}, StatistikSortierung::Nummer);
  // sorted as texts, the XL line comes first and names the group
  EXPECT_EQ(e.zeilen[0].substr(0, 16), "#:-00000;XL;S: 2");
  EXPECT_EQ(e.zeilen[3].substr(0, 17), "Echte Signale: 0 ");
}

// The day file, the signal file (listed and rewritten) and the rule list on each kind of
// damage: named once, the readable values and lines taken; long legitimate files read whole.
TEST_F(VuziDateienTest, DamagedDaySignalAndRuleFilesAreNamedOnce) {
  std::vector<std::string> hinweise;
  tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
  const auto bar = [](const std::string& preis) {
    std::string t = preis + "\r\n&H7FC12345\r\n&H7F800000\r\n";
    for (int c = 0; c < 16; ++c) t += " 1\r\n";
    return t;
  };
  const std::string kopf = " 2 \r\n 10 \r\n\"K\"\r\n";
  std::string tag = " 20000 \r\n 10 \r\n\"K\"\r\n";
  for (int i = 0; i < 20000; ++i) tag += bar("-3.4028E+38");
  VuziSitzung sitzung;
  vxtest::PruefeLeseschaeden(folder() + "T.lod", {
      {"two bars", kopf + bar(" 101.5") + bar(" 102"), nullptr},
      {"twenty thousand bars at their longest", tag, nullptr},
      {"an infinite price", kopf + bar(" 1") + bar("INF"), "Zeile 23: Bar 2 Wert 1 INF"},
      {"a control character", kopf + bar(" 1\x01") + bar(" 2"), "Zeile 4: der Text enthält Steuerzeichen"},
      {"fewer bars than counted", kopf + bar(" 1"), "vor dem Ende ihres Inhalts"},
      {"grown past its count", kopf + std::string(2000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, [&] { DatenLaden(sitzung, "T.lod", TagesDienste{}); }, hinweise);

  const std::string signale = " 1;L;t1;100;0\r\n 1;CL;t2;101;0\r\n";
  std::string viele;
  // About 27.8 million bytes, which must still be read whole; the 34 million of the last case are
  // too many.
  for (int i = 0; i < 30000; ++i) viele += " 1;L;" + std::string(900, 't') + ";4528.75;-3.4028E+38\r\n";
  const std::vector<vxtest::Leseschaden> lsgFaelle = {
      {"two signals", signale, nullptr},
      {"thirty thousand signals", viele, nullptr},
      {"a control character", signale + " 2;S\x01;t3;105;0\r\n", "Zeile 3: der Text enthält Steuerzeichen"},
      {"cut inside a line", signale + " 2;S;t", "gekürzt"},
      {"grown past a list", std::string(34000000, 'x') + "\r\n", "größer, als sie sein kann"},
  };
  vxtest::PruefeLeseschaeden(folder() + "A.lsg", lsgFaelle, [] { LiesZeilen("A.lsg"); }, hinweise);
  // The listing takes lines as plain text, so a price or points value that is no usable number
  // matters only to the calculation. Those two cases go in behind the two valid ones, which keeps
  // the oversized case last for the pop_back below.
  auto lsgRechnen = lsgFaelle;
  lsgRechnen.insert(lsgRechnen.begin() + 2, {{"an infinite price", signale + " 2;S;t3;INF;0\r\n", "Zeile 3: INF"},
                                             {"points past a float", signale + " 2;S;t3;105;1e39\r\n", "Zeile 3: 1e39 ist zu groß"}});
  lsgRechnen.pop_back();  // the rewrite replaces a file grown past a list: it is read as the listing reads it
  vxtest::PruefeLeseschaeden(folder() + "A.lsg", lsgRechnen, [] { process_lsg("A.lsg"); }, hinweise);
  // The file as it was is kept aside before the rewrite puts 0 for the price it could not read.
  writeFile("A.lsg", signale + " 2;S;t3;INF;0\r\n");
  tix::ResetDateiMeldungen();
  process_lsg("A.lsg");
  EXPECT_EQ(readFile("A.lsg.verworfen"), signale + " 2;S;t3;INF;0\r\n");
  EXPECT_NE(readFile("A.lsg").find("2;S;t3; 0; 0"), std::string::npos);
  core::fs::Remove(folder() + "A.lsg.verworfen");
  writeFile("A.lsg", signale + "x\x01\r\n");
  // The line with the control character is left out and the two before it remain.
  EXPECT_EQ(LiesZeilen("A.lsg").size(), 2u);
  writeFile("A.lsg", viele);
  EXPECT_EQ(LiesZeilen("A.lsg").size(), 30000u);

  std::string regeln;
  // Adding 100000 and cutting the first digit pads the number to five places: 12 becomes 100012
  // and then 00012.
  for (int i = 1; i <= kRegelMax; ++i) regeln += std::to_string(i + 100000).substr(1) + " " + std::string(900, 'r') + "\r\n";
  // The rule number is the index, so the list needs one place more than there are rules and place
  // 0 stays unused.
  std::vector<int32_t> multi(kRegelMax + 1, 0);
  multi[13] = 4;
  // Each run writes a new rule list, which is removed at once so that the next case finds the same
  // name free.
  vxtest::PruefeLeseschaeden(folder() + "regeln.txt", {
      {"two rules", "00012 a\r\n00013 b\r\n", nullptr},
      {"every rule", regeln, nullptr},
      {"a rule number past a long", "00012 a\r\n9e99 b\r\n", "Zeile 2: 9e99 ist zu groß"},
      {"a control character", "00012 a\x01\r\n00013 b\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
      {"grown past the rules", std::string(62000000, 'x') + "\r\n", "größer, als sie sein kann"},
  }, [&] { core::fs::Remove(folder() + RegelZahlenEinarbeiten("regeln.txt", {}, multi)); }, hinweise);
  writeFile("regeln.txt", "9e99 a\r\n00013 b\r\n");
  tix::ResetDateiMeldungen();
  const std::string neu = RegelZahlenEinarbeiten("regeln.txt", {}, multi);
  // On disk the paragraph sign is the single byte A7. The line whose number cannot be read is
  // copied unchanged.
  EXPECT_EQ(readFile(neu), "9e99 a\r\n00013 b\t\t\xA7 T: 4 \r\n") << "the other lines are annotated";
  tix::SetHinweisHook(nullptr);
}

TEST_F(VuziDateienTest, RuleListSuccessorAndAnnotation) {
  {
    core::TextWriter w("rules005.txt");
    w.line("00012 WFK und WWB § Z: 1 alt");
    w.line("00013 ohne");
    w.line("Text");
    w.commit();
  }
  // The number at the end of the name is counted up and loses its leading zeros; a name already
  // taken is passed over, so once rules6.txt exists the answer is rules7.txt.
  EXPECT_EQ(RegelListeNachfolger("rules005.txt"), "rules6.txt");
  writeFile("rules6.txt", "x");
  EXPECT_EQ(RegelListeNachfolger("rules005.txt"), "rules7.txt");
  std::vector<int32_t> multi(kRegelMax + 1, 0);
  multi[13] = 4;
  // Rule 12 has a statistics line, whose figures replace everything after its old paragraph sign.
  // Rule 13 has none but a total of 4 in multi, so it gets a new mark with T: 4. The summary line
  // belongs to no rule, and a line without a number is copied as it is.
  const std::string neu = RegelZahlenEinarbeiten(
      "rules005.txt", {"#:00012;L;S: 5;+: 3;-: 2;GV: 12.5;JE: 2.5", "Signale: 1 in 5 Fällen"}, multi);
  ASSERT_EQ(neu, "rules7.txt");
  core::TextReader r(neu);
  EXPECT_EQ(*r.line(), "00012 WFK und WWB § Z: 5 +: 3/-: 2/GV: 12.5/JE: 2.5");
  EXPECT_EQ(*r.line(), "00013 ohne\t\t§ T: 4 ");
  EXPECT_EQ(*r.line(), "Text");
  // Without a source list the result is an empty name.
  EXPECT_EQ(RegelZahlenEinarbeiten("fehlt.txt", {}, multi), "");
}

TEST_F(VuziDateienTest, HitTotalsFile) {
  std::vector<int32_t> t(kRegelMax + 1, 0);
  t[2] = 17;
  SchreibVuziNummern("vuziNummern.txt", t);
  core::TextReader r("vuziNummern.txt");
  // the number and a blank in a 14-character column, then the total and a blank
  EXPECT_EQ(*r.line(), " 1" + std::string(12, ' ') + " 0 ");
  EXPECT_EQ(*r.line(), " 2" + std::string(12, ' ') + " 17 ");
  // Two lines are already read, so the count starts at 2. Ending at kRegelMax shows that entry 0
  // of the list gets no line.
  int n = 2;
  while (r.line()) ++n;
  EXPECT_EQ(n, kRegelMax);
}
