/*
 * Checks the forecast functions against small bar series whose results can be worked out by hand.
 * Bars builds a series with a filler at index 0; the pivot and swing tests read its prices, the
 * layout test its times and volumes. The last test goes the whole way from stored ticks to the
 * written file, so it needs the quote folder fixture.
 */
#include <gtest/gtest.h>

#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/research/forecast.h"

using namespace research;

static PrognoseBars Bars(std::vector<float> close, std::vector<float> high, std::vector<float> low) {
  PrognoseBars b;
  // Index 0 is a filler, so bar i of the arguments lands at index i + 1 and the expected vectors
  // are one longer than the input.
  b.close = {0};
  b.high = {0};
  b.low = {0};
  b.volumen = {0};
  b.zeit = {0};
  for (size_t i = 0; i < close.size(); ++i) {
    b.close.push_back(close[i]);
    b.high.push_back(high[i]);
    b.low.push_back(low[i]);
    b.volumen.push_back(10);
    // Bars are five minutes apart from 09:00 of day 45356; the third one, i = 2, lies at 550 /
    // 1440, which is 09:10.
    b.zeit.push_back(45356.0 + (9 * 60 + 5 * static_cast<double>(i)) / 1440.0);
  }
  return b;
}

TEST(Prognose, PivotStrengthWorkedExample) {
  PrognoseBars b = Bars({1, 1, 1, 1, 1}, {10, 12, 11, 13, 9}, {0, 0, 0, 0, 0});
  std::vector<float> r1, r2;
  pivotpoints(b, r1, r2, 1, 100000);
  // The high 12 at index 2 beats one bar on each side before 13 stops it; 13 at index 4 has a
  // single bar to its right, so it also gets 1.
  EXPECT_EQ(r1, (std::vector<float>{0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(r2, (std::vector<float>(6, 0)));
  // equal highs: an equal high on the right stops the scan, one on the left does not
  b = Bars({1, 1, 1, 1, 1, 1, 1, 1}, {10, 10, 12, 11, 12, 11, 10, 9}, {0, 0, 0, 0, 0, 0, 0, 0});
  pivotpoints(b, r1, r2, 1, 100000);
  EXPECT_EQ(r1[3], 1);
  // Index 5 passes the equal 12 at index 3 and has three lower bars up to the end; index 3 stops
  // at index 5 after one bar.
  EXPECT_EQ(r1[5], 3);
  // the minimum drops weaker pivots
  pivotpoints(b, r1, r2, 2, 100000);
  EXPECT_EQ(r1[3], 0);
  EXPECT_EQ(r1[5], 3);
}

TEST(Prognose, SwingWorkedExample) {
  PrognoseBars b = Bars({100, 106, 104, 98, 99}, {100, 106, 104, 98, 99}, {100, 106, 104, 98, 99});
  std::vector<float> r1, r2;
  pofix(b, r1, r2, 5, 1);
  // From 106 at index 2 the close falls to 98 two bars later: move -8, length 2. With the last
  // argument 2, r2 holds their product, -16.
  EXPECT_EQ(r1[2], -8);
  EXPECT_EQ(r2[2], 2);
  EXPECT_EQ(r1[4], 1);
  EXPECT_EQ(r2[4], 1);
  pofix(b, r1, r2, 5, 2);
  EXPECT_EQ(r2[2], -16);
}

class PrognoseDateiTest : public vxtest::ProgramFolderTest {};

TEST_F(PrognoseDateiTest, FileLayoutAndMinuteZero) {
  PrognoseBars b = Bars({1, 1}, {1, 1}, {1, 1});
  b.zeit[1] = 45356.0;            // 00:00
  b.zeit[2] = 45357.0 + 0.5;      // 12:00 of the next day
  const auto z = Prognosezeilen(4, b, 0, 0);
  ASSERT_EQ(z.size(), 3u);
  EXPECT_EQ(z[0], "ASCII3A");
  EXPECT_EQ(z[1], " 0, 10,0:00");
  EXPECT_EQ(z[2], " .5, 10,12:00");
  EXPECT_EQ(PrognoseDateiName("/daten/FDAX/", 3), "/daten/FDAX.PF3");
  SchreibPrognosedatei("X.PF1", z);
  EXPECT_EQ(readFile("X.PF1"), "ASCII3A\r\n 0, 10,0:00\r\n .5, 10,12:00\r\n");
  // all zero: only the first line
  b.volumen = {0, 0, 0};
  EXPECT_EQ(Prognosezeilen(4, b, 0, 0).size(), 1u);
}

#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

class PrognoseLadenTest : public vxtest::QuoteFolderTest {};

TEST_F(PrognoseLadenTest, VolumeOfTicksByTheirTimeOfDay) {
  const int16_t wp = NeuesWertpapier("FDAX");
  for (int i = 1; i <= 4; ++i) {
    tix::TickSatz t;
    t.Kurs = 100;
    t.Volumen = static_cast<float>(i);
    // Ticks 1 and 2 fall into 09:00 and ticks 3 and 4 into 09:01, so the volumes per minute are 1
    // + 2 = 3 and 3 + 4 = 7.
    t.Datum = 45356.0 + (9 * 60 + (i <= 2 ? 0 : 1)) / 1440.0 + i / 86400.0;
    tix::schreib_trade2(wp, t);
  }
  const std::string pfad = PrognoseBerechnen(wp, 4, 0, 0, 1, 4, 4, 5, 0, 0);
  ASSERT_FALSE(pfad.empty());
  EXPECT_EQ(pfad.substr(pfad.size() - 8), "FDAX.PF5");
  core::TextReader r(pfad);
  EXPECT_EQ(*r.line(), "ASCII3A");
  EXPECT_EQ(*r.line(), " .375, 3,9:00");
  const std::string zweite = *r.line();
  // 09:01 has no short day fraction as 09:00 has with .375, so just the end of the line is
  // compared.
  EXPECT_EQ(zweite.substr(zweite.size() - 8), ", 7,9:01");
  EXPECT_FALSE(r.line().has_value());
}
