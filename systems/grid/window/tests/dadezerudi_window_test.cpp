/*
 * Builds optimisation windows over quote folders filled with made-up ticks and checks what they
 * compute, draw, store and restore. The usual path is to write ticks, describe them in a
 * ChartBereichSatz, construct the window, load the points with starten(), fill the parameter rows
 * and call berechnung(). Drawing, keys, graph state and the chart's tool reach the tests through
 * global hooks such as rasterGraph. Several hooks hold lambdas that capture a test's locals by
 * reference, so those tests set them back to nullptr at their end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "core/testing/build_path.h"
#include "core/indicator_library.h"
#include "core/runtime/text_file.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/grid/window/dadezerudi_window.h"

using namespace grid;

// The security comes from the base fixture's quote folder; wellenTag() adds a day of even swings,
// so a run over it meets rises and falls again and again. The chart options test gets its signal
// marks from this data.
class DadezerudiFensterTest : public vxtest::QuoteFolderTest {
protected:
  // 200 ticks swinging between 100 and 110 every 40 ticks; the range from tick 20 on.
  tix::ChartBereichSatz wellenTag() {
    const int16_t wp = NeuesWertpapier("FDAX");
    for (int i = 1; i <= 200; ++i) {
      tix::TickSatz t;
      // i % 40 climbs to 20 and the other branch brings it down again: tick 20 gives 110, tick 30
      // gives 100 + (40 - 30) * 0.5 = 105 and tick 40 is back at 100.
      t.Kurs = 100.0f + (i % 40 < 20 ? i % 40 : 40 - i % 40) * 0.5f;
      t.Volumen = 1;
      // The whole part is the day and 9/24 is 09:00; each tick lies one second after the one
      // before, so tick 200 stands at 09:03:20.
      t.Datum = 45356.0 + 9.0 / 24 + i / 86400.0;
      tix::schreib_trade2(wp, t);
    }
    tix::ChartBereichSatz b;
    b.WPNr = wp;
    b.TicksProBar = 1;
    b.TickVon = 20;
    b.TickBis = 200;
    return b;
  }
};

// Screens to look at: VX_SHOTS names a folder, the window is saved there as PNG.
static void bild(QWidget* w, const char* name) {
  if (const char* ordner = std::getenv("VX_SHOTS")) {
    w->show();
    // The event queue is worked off several times so that pending layout and paint events have run
    // before the window is grabbed.
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
    w->grab().save(QString(ordner) + "/" + name + ".png");
  }
}

TEST_F(DadezerudiFensterTest, OptimisesOverLoadedTicksAndWritesItsSettings) {
  const tix::ChartBereichSatz b = wellenTag();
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
    // Ticks 20 to 200 are 181 ticks; the window holds ten points more than the range has ticks,
    // which makes 191.
    EXPECT_EQ(f.satz().Punkte, 191);
    // The number of results follows from these rows: 3, 4, 5 in row 0 and 0.5, 1 in row 3, with
    // one value in each other row set here, give 3 * 2 = 6 runs.
    f.setzeZeile(0, "3", "5", "1");
    f.setzeZeile(1, "10", "10", "1");
    f.setzeZeile(3, "0.5", "1", "0.5");
    f.setzeZeile(4, "2", "2", "1");
    f.setzeZeile(5, "1", "1", "1");
    f.berechnung();
    EXPECT_EQ(f.ergebnisse()->count(), 6);
    EXPECT_GE(graphen, 2);
    f.ende();
    // ende() closes the window, but f lives until the end of the block, so it can still be asked
    // for its file name.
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
  // Registration alone opens nothing: the hook exists but answers null until window 3 is open, so
  // a caller has to test the pointer.
  EXPECT_EQ(tix::anordnen_hooks::DadezerudiFenster[3](), nullptr);
  tix::ChartBereichSatz b;
  ZeigeDadezerudi(3, b);
  QWidget* w = tix::anordnen_hooks::DadezerudiFenster[3]();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(DadezerudiOffen[3], -1);
  // Deleting through the QWidget pointer runs the window's own destructor, as Qt declares it
  // virtual; the flag has to return to 0 without a close() before it.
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
  tix::ChartBereichSatz b;
  b.WPNr = wp;
  b.TicksProBar = 1;
  b.TickVon = 20;
  b.TickBis = 50;
  DadezerudiFenster f(4, b);
  f.starten();
  EXPECT_EQ(f.satz().Punkte, 41);
  for (int i = 51; i <= 55; ++i) tick(i);
  f.liveTick();
  EXPECT_EQ(f.satz().Punkte, 46);
  // The first load gave 31 ticks plus ten points, 41 in all, and the five new ticks make 46. Tick
  // 20 is point 11, so tick 55 is point 46 with the price 100 + 55 = 155.
  EXPECT_EQ(f.tabellen().Kurse[46], 155.0f);
}

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "charts/windows/chart_windows.h"
#include "charts/mouse/mouse_state.h"
#include "core/file_helpers.h"

// The back-test frame keeps the range while it is open and gives it back on "&Beenden"; a
// click on a day line runs that day in detail and restores the date boxes.
TEST_F(DadezerudiFensterTest, BacktestFrameOverTheTicksOfADay) {
  tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
  const int16_t wp = NeuesWertpapier("FDAX");
  const double tag = 45355;  // Monday 04.03.24
  for (int i = 1; i <= 120; ++i) {
    tix::TickSatz t;
    t.Kurs = 100.0f + (i % 20 < 10 ? i % 20 : 20 - i % 20);
    t.Volumen = 1;
    t.Datum = tag + 9.0 / 24 + i / 86400.0;
    tix::schreib_trade2(wp, t);
  }
  tix::ChartBereichSatz b;
  b.WPNr = wp;
  b.TicksProBar = 1;
  b.TickVon = 30;
  b.TickBis = 120;
  DadezerudiFenster f(1, b);
  f.starten();
  // Equal "von" and "bis" leave one value in each of these rows, so a single parameter set is run.
  f.setzeZeile(0, "3", "3", "1");
  f.setzeZeile(1, "10", "10", "1");
  f.setzeZeile(3, "1", "1", "1");
  f.setzeZeile(4, "2", "2", "1");
  f.setzeZeile(5, "1", "1", "1");
  f.berechnung();
  ASSERT_GE(f.ergebnisse()->count(), 1);
  f.resize(1100, 700);
  bild(&f, "dadezerudi");
  f.cclick(1, 1);
  bild(&f, "dadezerudi_feld");
  f.backtestOeffnen();
  EXPECT_EQ(f.backtestVon()->text(), "010100");
  EXPECT_EQ(f.backtestBis()->text().size(), 6);
  // Two days are asked for, 4 and 5 March 2024, but the ticks lie on the first one, so the list
  // gets a single day line.
  f.backtestVon()->setText("040324");
  f.backtestBis()->setText("050324");
  f.backtestLauf(0);
  // l refers to the window's own list and is no copy, so the line that the later click appends
  // shows up in it as l[6].
  const auto& l = f.backtestListe();
  ASSERT_EQ(l.size(), 6u);  // one day with ticks, then the summary
  EXPECT_EQ(l[0].substr(0, 9), "040324 S=");
  EXPECT_EQ(l[2].rfind("Gesamt: Summe ohne TagesGM=", 0), 0u);
  EXPECT_EQ(f.bereich().TickVon, 1);  // the day's first tick
  bild(&f, "dadezerudi_backtest");
  f.backtestKlick(0);
  EXPECT_EQ(l.size(), 7u);
  EXPECT_EQ(l[6].substr(0, 9), "040324 S=");
  EXPECT_EQ(f.backtestVon()->text(), "040324");
  EXPECT_EQ(f.backtestBis()->text(), "050324");
  f.backtestBeenden();
  EXPECT_TRUE(f.backtestListe().empty());
  EXPECT_EQ(f.bereich().TickVon, 30);
}

// A click on a cell puts the floating field over it; typing there changes the cell, and "von"
// above "bis" pulls "bis" along.
TEST_F(DadezerudiFensterTest, FloatingFieldEditsTheClickedCell) {
  tix::ChartBereichSatz b;
  DadezerudiFenster f(1, b);
  f.setzeZeile(2, "1", "2", "1");
  f.cclick(2, 0);
  // The window itself is not shown in this test, so isVisible() would be false for each child;
  // isVisibleTo() asks whether the field would be seen if f were.
  EXPECT_TRUE(f.text4()->isVisibleTo(&f));
  EXPECT_EQ(f.text4()->text(), "1");
  // The whole text is selected, so the first character typed replaces the old value.
  EXPECT_EQ(f.text4()->selectedText(), "1");
  f.text4()->setText("5");
  // "von" is now 5 and above the old "bis" of 2, so the field moved onto "bis" has to show 5.
  f.cclick(2, 1);
  EXPECT_EQ(f.text4()->text(), "5");
}

// Keys go to the chart windows' key handler with chart number 0; closing stores the graph state.
TEST_F(DadezerudiFensterTest, KeysAndGraphState) {
  std::vector<int> tasten;
  tix::chart_hooks::Keyhandler = [&](int16_t shift, int16_t n, int16_t taste) {
    tasten.push_back(taste);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(shift, 1);
  };
  std::string geladen;
  grafikZustandHolen = [](QWidget* g) {
    EXPECT_EQ(g->objectName(), "Pesgo1");
    // Seven letters and two control bytes, nine in all; comparing the raw file with the same
    // string shows that the bytes are stored unchanged.
    return std::string("zustand\x01\x02", 9);
  };
  grafikZustandSetzen = [&](QWidget*, const std::string& z) { geladen = z; };
  tix::ChartBereichSatz b;
  {
    DadezerudiFenster f(1, b);
    EXPECT_EQ(geladen, "");  // no file yet
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    // sendEvent() runs the key handler before it returns, so the key is counted before the window
    // closes.
    QApplication::sendEvent(&f, &e);
    f.close();
  }
  EXPECT_EQ(tasten.size(), 1u);
  EXPECT_EQ(tix::LiesRoh(kGrafikZustandDatei), std::string("zustand\x01\x02", 9));
  { DadezerudiFenster f(2, b); }
  // The constructor alone restores the state: window 2 gets neither starten() nor show().
  EXPECT_EQ(geladen, std::string("zustand\x01\x02", 9));
  grafikZustandHolen = nullptr;
  grafikZustandSetzen = nullptr;
  tix::chart_hooks::Keyhandler = nullptr;
}

// The graph right of the optimisation frame; in live mode over the whole width.
TEST_F(DadezerudiFensterTest, LayoutFollowsTheFrames) {
  tix::ChartBereichSatz b;
  DadezerudiFenster f(1, b);
  f.resize(1200, 800);
  f.show();
  // The layout depends on resize events, which Qt delivers on showing the window, so they are
  // worked off before positions are read.
  QApplication::processEvents();
  const int links = f.grafik()->x();
  EXPECT_GT(links, 100);
  EXPECT_EQ(f.grafik()->width(), 1200 - links);
  EXPECT_LT(f.grafik()->height(), 800);
  // No optimisation ran here, so the mark of a computed run is set by hand before "&Real" is
  // clicked.
  f.satz().Berechnet = -1;
  // The buttons are private members and are therefore found by their text; changing a caption
  // breaks these lookups.
  QList<QPushButton*> knoepfe = f.findChildren<QPushButton*>();
  for (QPushButton* k : knoepfe)
    if (k->text() == "&Real") k->click();
  EXPECT_EQ(f.grafik()->x(), 0);
  EXPECT_EQ(f.grafik()->width(), 1200);
  for (QPushButton* k : knoepfe)
    if (k->text() == "zurück zur Optimierung") k->click();
  EXPECT_EQ(f.grafik()->x(), links);
}

// The chart's tool hands the range record to the chosen window.
TEST_F(DadezerudiFensterTest, ChartToolOpensTheChosenWindow) {
  RegistriereDadezerudi();
  ASSERT_TRUE(tix::maus_hooks::dadezerudi_starten);
  tix::SystemBereich = {};
  // The hook takes the window number alone and the range travels in the global SystemBereich; 77
  // is an arbitrary mark that must turn up again in the window.
  tix::SystemBereich.TickVon = 77;
  tix::maus_hooks::dadezerudi_starten(4);
  QWidget* w = tix::anordnen_hooks::DadezerudiFenster[4]();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(static_cast<DadezerudiFenster*>(w)->bereich().TickVon, 77);
  delete w;
  tix::maus_hooks::dadezerudi_starten = nullptr;
}

// "&Signale zeigen" passes the marks, "+-" and "Zoombar" reach the graph through its options.
TEST_F(DadezerudiFensterTest, ChartOptionsReachTheGraph) {
  const tix::ChartBereichSatz b = wellenTag();
  std::vector<size_t> marken;
  std::vector<bool> plusMinus;
  std::vector<QWidget*> plaetze;
  rasterGraph = [&](QWidget* platz, const RasterSatz&, const RasterTabellen&, const Anzeigefenster&,
                    const std::string&, const std::vector<SignalMarke>& m) {
    plaetze.push_back(platz);
    marken.push_back(m.size());
    // The options are global and describe the window being drawn at that moment, so their value is
    // noted inside the callback.
    plusMinus.push_back(grafikOptionen.plusMinus);
  };
  tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));  // the averages come from the indicator library
  DadezerudiFenster f(1, b);
  f.starten();
  f.setzeZeile(0, "3", "3", "1");
  f.setzeZeile(1, "10", "10", "1");
  f.setzeZeile(3, "0.5", "0.5", "1");
  f.setzeZeile(4, "2", "2", "1");
  f.setzeZeile(5, "1", "1", "1");
  f.berechnung();
  ASSERT_FALSE(marken.empty());
  // The signal box starts unticked, so the run is drawn with an empty list of marks.
  EXPECT_EQ(marken.back(), 0u);
  for (QCheckBox* c : f.findChildren<QCheckBox*>())
    if (c->text() == "&Signale zeigen" || c->text() == "+-") c->click();
  // Both boxes are clicked in whatever order they are found; the last drawing must show both
  // effects, without another berechnung().
  EXPECT_GT(marken.back(), 0u);
  EXPECT_TRUE(plusMinus.back());
  EXPECT_EQ(grafikOptionen.grafik, f.grafik());
  EXPECT_EQ(plaetze.back(), f.grafik()) << "the run is drawn into the window's graph area";
  rasterGraph = nullptr;
}
