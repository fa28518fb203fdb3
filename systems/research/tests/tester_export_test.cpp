/*
 * Checks the export of stored ticks and bars into the tester's fixed-size record files, byte by
 * byte. The fixture creates a security, ticks() stores numbered ticks and auftrag() builds the
 * order that SchreibeTesterDatei carries out. The tests then read the file back and derive its
 * expected size from header plus records. Several steps append to the file left by the step
 * before, so their order within a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/date_texts.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formats/bar_satz60.h"
#include "formats/tick_satz.h"
#include "systems/research/tester_export.h"

using namespace research;

TEST(TesterDateiNamen, ByIntervalAndTickCount) {
  // H counts whole hundreds, not hours: 120 and 150 minutes both give X1H, 240 gives X2H, and 999
  // ticks give B9H. Up to 60 minutes the number stands as it is.
  struct Fall {
    float minuten;
    int16_t ticks;
    bool bidAsk;
    const char* name;
  } faelle[] = {{5, 0, false, "A/B.X5"},   {15, 0, false, "A/B.X15"}, {60, 0, false, "A/B.X60"},
                {120, 0, false, "A/B.X1H"}, {150, 0, false, "A/B.X1H"}, {240, 0, false, "A/B.X2H"},
                {0, 1, false, "A/B.TIC"},  {0, 5, false, "A/B.T5"},   {0, 20, false, "A/B.T20"},
                {0, 500, false, "A/B.T5H"}, {0, 100, false, "A/B.T1H"}, {0, 150, false, "A/B.T1H"},
                {0, 1, true, "A/B.BIC"},   {0, 5, true, "A/B.B5"},    {0, 999, true, "A/B.B9H"}};
  for (const Fall& f : faelle) {
    std::string erwartet = f.name;
    // The names in the table keep the slash of the identifier to show the input; the file name
    // must come out without it.
    erwartet.erase(erwartet.find('/'), 1);
    EXPECT_EQ(TesterDateiName("A/B", f.minuten, f.ticks, f.bidAsk), erwartet) << f.name;
  }
  // 1000 ticks would need two digits before the H, and the result is an empty name.
  EXPECT_EQ(TesterDateiName("AB", 0, 1000, false), "");
  EXPECT_EQ(TesterTextName("AB.T5H"), "AB.A5H");
  EXPECT_EQ(TesterTextName("AB.BIC"), "AB.AIC");
}

class TesterExportTest : public vxtest::QuoteFolderTest {
protected:
  int16_t wp = 0;
  double tag = 45356.0;  // 2024-03-05, the fixture's today
  void SetUp() override {
    vxtest::QuoteFolderTest::SetUp();
    vxtest::Geometrie g;
    g.minuten[1] = 5;
    g.tage[1] = 10;
    g.basisTag = tag - 7;
    wp = NeuesWertpapier("FDAX", g);
  }
  // Tick i has price 100 + i and time 09:00 plus i minutes, so a price read from a file tells
  // which tick it came from.
  void ticks(int von, int bis) {
    for (int i = von; i <= bis; ++i) {
      tix::TickSatz t;
      t.Kurs = 100.0f + i;
      t.Volumen = 1;
      t.Datum = tag + 9.0 / 24 + i / 1440.0;
      tix::schreib_trade2(wp, t);
    }
  }
  // With n = 0 the order exports bars of interval 1, otherwise blocks of n ticks. The two texts
  // are made from the whole day here and do not follow when a test later changes von or bis.
  TesterExportAuftrag auftrag(int16_t n, bool anhaengen) {
    TesterExportAuftrag a;
    a.von = tag;
    a.bis = tag + 0.9999;
    a.vonText = tix::ZeitStempel12(a.von);
    a.bisText = tix::ZeitStempel12(a.bis);
    a.wp = wp;
    a.intervall = 1;
    a.id = "FDAX";
    a.anhaengen = anhaengen;
    a.ticks = n;
    return a;
  }
};

TEST_F(TesterExportTest, TickBlocksOpenBlockAndAppend) {
  ticks(1, 12);
  TesterExportAuftrag a = auftrag(5, false);
  a.textKopie = true;
  const std::string erg = SchreibeTesterDatei(a);
  EXPECT_EQ(erg, " 1- 12");
  std::string inhalt = readFile("FDAX.T5");
  // Twelve ticks in blocks of five give 5, 5 and 2, so three blocks follow the 96 bytes of header:
  // 7 * 24 = 168.
  ASSERT_EQ(inhalt.size(), 24u * 7);  // header over records 1..4, then three blocks
  EXPECT_EQ(inhalt.substr(0, 13), "FDAX         ");
  EXPECT_EQ(inhalt.substr(37, 3), "5  ");
  // Bytes 40 to 43 hold the number of ticks in the open last block, which a later append needs to
  // go on filling it.
  EXPECT_EQ(inhalt.substr(40, 4), "0002");
  // Records count from 1 and the first block is record 5. The lambda refers to inhalt, so after
  // the file is read again it unpacks the new content.
  auto satz = [&](int n) {
    return formats::UnpackTickBlockSatz(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(inhalt.data()) + (n - 1) * 24, 24));
  };
  EXPECT_EQ(satz(5).Kurs, 105.0f);
  EXPECT_EQ(satz(5).Hoch, 105.0f);
  EXPECT_EQ(satz(5).Tief, 101.0f);
  EXPECT_EQ(satz(5).Volumen, 5.0f);
  EXPECT_EQ(satz(7).Volumen, 2.0f);
  const std::string kopie = readFile("FDAX.A5");
  // The row holds first, high, low and last price and the volume; its time, 09:05, is that of the
  // block's last tick.
  EXPECT_EQ(kopie.substr(0, 38), "FDAX;050324;090500;101;105;101;105;5\r\n");

  // four more ticks: the open block of two becomes five, one more block with one tick
  ticks(13, 16);
  a.anhaengen = true;
  // 09:12:30 lies between tick 12 and tick 13, so the new range starts right behind what the file
  // already holds.
  a.von = tag + 9.0 / 24 + 12.5 / 1440.0;
  SchreibeTesterDatei(a);
  inhalt = readFile("FDAX.T5");
  ASSERT_EQ(inhalt.size(), 24u * 8);
  EXPECT_EQ(inhalt.substr(40, 4), "0001");
  EXPECT_EQ(satz(7).Volumen, 5.0f);
  // The block holding ticks 11 and 12 is filled with 13 to 15, giving low 111 and high 115; tick
  // 16 opens record 8.
  EXPECT_EQ(satz(7).Tief, 111.0f);
  EXPECT_EQ(satz(7).Hoch, 115.0f);
  EXPECT_EQ(satz(8).Kurs, 116.0f);
}

TEST_F(TesterExportTest, SingleTicksAndTheThreeModes) {
  ticks(1, 6);
  TesterExportAuftrag a = auftrag(1, false);
  EXPECT_EQ(SchreibeTesterDatei(a), " 1- 6");
  EXPECT_EQ(readFile("FDAX.TIC").size(), 16u * 10);
  // end not after the file's end: the file is made anew
  std::vector<std::string> meldung;
  TesterExportAnzeige anz;
  anz.fortschritt = [&meldung](const std::string& t) { meldung.push_back(t); };
  a.anhaengen = true;
  // The file ends with tick 6 at 09:06 and the new range at 09:03, so nothing could be appended;
  // the new file has 4 header records and 3 ticks.
  a.bis = tag + 9.0 / 24 + 3 / 1440.0;
  SchreibeTesterDatei(a, anz);
  ASSERT_FALSE(meldung.empty());
  EXPECT_EQ(meldung[0], "Es besteht bereits eine Datei gleichen Namens  Diese wird gelöscht");
  EXPECT_EQ(readFile("FDAX.TIC").size(), 16u * 7);
  // start after the file's end: gap
  ticks(7, 8);
  meldung.clear();
  // The file now ends at 09:03 and the range starts at 09:06:30. Ticks 7 and 8 are appended, and 4
  // to 6 stay missing: 7 + 2 = 9 records.
  a.von = tag + 9.0 / 24 + 6.5 / 1440.0;
  a.bis = tag + 0.9999;
  SchreibeTesterDatei(a, anz);
  EXPECT_NE(meldung[0].find("Lücke"), std::string::npos);
  EXPECT_EQ(readFile("FDAX.TIC").size(), 16u * 9);
  // overlapping: append after the last tick of the file
  ticks(9, 9);
  meldung.clear();
  // The range now covers the whole day, yet only tick 9 is added, since ticks up to the file's
  // last one are skipped.
  a.von = tag;
  SchreibeTesterDatei(a, anz);
  EXPECT_NE(meldung[0].find(" Daten werden angehängt"), std::string::npos);
  EXPECT_EQ(readFile("FDAX.TIC").size(), 16u * 10);
  // no ticks in range
  a.anhaengen = false;
  a.von = tag + 1;
  a.bis = tag + 1.5;
  EXPECT_EQ(SchreibeTesterDatei(a), "p1=0 - kein Export");
}

TEST_F(TesterExportTest, BarFileHeaderAndRecords) {
  for (int i = 0; i < 6; ++i) {
    tix::KursSatz k;
    // Bar 2 has no last price and must be left out; bar 1 has no high and must be written with its
    // last price, 101, instead.
    k.Last = i == 2 ? 0.0f : 100.0f + i;
    k.High = i == 1 ? 0.0f : 110.0f;
    k.Low = 90.0f;
    k.IntVol = 7;
    tix::schreib_kurs(tag + 9.0 / 24 + (2 + 5 * i) / 1440.0, wp, 1, k);  // inside bar i
  }
  TesterExportAuftrag a = auftrag(0, false);
  a.von = tag + 8.5 / 24;
  a.bis = tag + 9.0 / 24 + 40 / 1440.0;
  const std::string erg = SchreibeTesterDatei(a);
  EXPECT_NE(erg.find(" 1.="), std::string::npos);
  const std::string inhalt = readFile("FDAX.X5");
  // The header is one record of 60 bytes: 13 for the identifier, 12 each for start and end, 3 for
  // the interval and 20 blanks.
  ASSERT_EQ(inhalt.size(), 60u * 6);  // header and five bars (empty slots and the one with last 0 left out)
  EXPECT_EQ(inhalt.substr(0, 13), "FDAX         ");
  EXPECT_EQ(inhalt.substr(13, 12), a.vonText);
  EXPECT_EQ(inhalt.substr(37, 3), "5  ");
  EXPECT_EQ(inhalt.substr(40, 20), std::string(20, ' '));
  formats::BarSatz60 b2 =
      formats::UnpackBarSatz60(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(inhalt.data()) + 120, 60));
  EXPECT_EQ(b2.Feld[0], 101.0f);
  EXPECT_EQ(b2.Feld[1], 101.0f);  // a high of 0 becomes the last price
  formats::BarSatz60 b3 =
      formats::UnpackBarSatz60(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(inhalt.data()) + 300, 60));
  EXPECT_EQ(inhalt.substr(25, 12), b3.Zeit);  // end text = last bar written
}

TEST_F(TesterExportTest, BidAskSingleTicksWrite32ByteRecords) {
  vxtest::Geometrie g;
  g.bidAsk = 1;
  wp = NeuesWertpapier("FGBL", g);
  tix::BidAskTicksExport = 1;
  ticks(1, 3);
  EXPECT_TRUE(MitBidAsk(wp));
  TesterExportAuftrag a = auftrag(1, false);
  a.id = "FGBL";
  SchreibeTesterDatei(a);
  // The header again takes four records, now of 32 bytes, and three ticks follow.
  EXPECT_EQ(readFile("FGBL.BIC").size(), 32u * 7);
  tix::BidAskTicksExport = 0;
  // The security still has its bid/ask mark, so the global switch alone turns the export off.
  EXPECT_FALSE(MitBidAsk(wp));
}
