#include <gtest/gtest.h>

#include <QComboBox>

#include "core/runtime/text_file.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/grid/window/dadezerudi_window.h"

using namespace grid;

class DadezerudiFensterTest : public vxtest::QuoteFolderTest {};

TEST_F(DadezerudiFensterTest, OptimisesOverLoadedTicksAndWritesItsSettings) {
  const int16_t wp = NeuesWertpapier("FDAX");
  for (int i = 1; i <= 200; ++i) {
    tix::TickSatz t;
    t.Kurs = 100.0f + (i % 40 < 20 ? i % 40 : 40 - i % 40) * 0.5f;
    t.Volumen = 1;
    t.Datum = 45356.0 + 9.0 / 24 + i / 86400.0;
    tix::schreib_trade2(wp, t);
  }
  RasterBereich b;
  b.wp = wp;
  b.ticksJeBar = 1;
  b.ersterSatz = 20;
  b.letzterSatz = 200;
  int graphen = 0;
  rasterGraph = [&graphen](QWidget*, const RasterSatz&, const RasterTabellen&, const Anzeigefenster&, const std::string& titel,
                           const std::vector<SignalMarke>&) {
    ++graphen;
    EXPECT_EQ(titel.rfind("Dadezerudi:", 0), 0u);
  };
  {
    DadezerudiFenster f(2, b);
    EXPECT_EQ(DadezerudiOffen[2], -1);
    f.starten();
    EXPECT_EQ(f.satz().Punkte, 191);
    f.setzeZeile(0, "3", "5", "1");
    f.setzeZeile(1, "10", "10", "1");
    f.setzeZeile(3, "0.5", "1", "0.5");
    f.setzeZeile(4, "2", "2", "1");
    f.setzeZeile(5, "1", "1", "1");
    f.berechnung();
    EXPECT_EQ(f.ergebnisse()->count(), 6);
    EXPECT_GE(graphen, 2);
    f.ende();
    core::TextReader r(f.rmoName());
    int zeilen = 0;
    while (r.line()) ++zeilen;
    EXPECT_EQ(zeilen, 70);
  }
  EXPECT_EQ(DadezerudiOffen[2], 0);
  rasterGraph = nullptr;
}

#include "charts/windows/window_arrangement.h"

TEST_F(DadezerudiFensterTest, OpenWindowsReachTheChartArrangement) {
  RegistriereDadezerudi();
  ASSERT_TRUE(tix::anordnen_hooks::DadezerudiFenster[3]);
  EXPECT_EQ(tix::anordnen_hooks::DadezerudiFenster[3](), nullptr);
  RasterBereich b;
  ZeigeDadezerudi(3, b);
  QWidget* w = tix::anordnen_hooks::DadezerudiFenster[3]();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(DadezerudiOffen[3], -1);
  delete w;
  EXPECT_EQ(DadezerudiOffen[3], 0);
}

TEST_F(DadezerudiFensterTest, UpdateReadsTheNewTicks) {
  const int16_t wp = NeuesWertpapier("FDAX");
  auto tick = [wp](int i) {
    tix::TickSatz t;
    t.Kurs = 100.0f + i;
    t.Volumen = 1;
    t.Datum = 45356.0 + 9.0 / 24 + i / 86400.0;
    tix::schreib_trade2(wp, t);
  };
  for (int i = 1; i <= 50; ++i) tick(i);
  RasterBereich b;
  b.wp = wp;
  b.ticksJeBar = 1;
  b.ersterSatz = 20;
  b.letzterSatz = 50;
  DadezerudiFenster f(4, b);
  f.starten();
  EXPECT_EQ(f.satz().Punkte, 41);
  for (int i = 51; i <= 55; ++i) tick(i);
  f.liveTick();
  EXPECT_EQ(f.satz().Punkte, 46);
  EXPECT_EQ(f.tabellen().Kurse[46], 155.0f);
}
