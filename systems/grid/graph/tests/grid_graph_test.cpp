// The Dadezerudi graph: the run's figures as a graph description, and the window's graph drawn
// through the hook set at start, with its settings kept in rmoveop.prm.
#include "charts/system_bereich.h"
#include <gtest/gtest.h>

#include <QChartView>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QLineSeries>

#include <cstdlib>

#include "core/date_texts.h"
#include "core/runtime/number_text.h"
#include "data/quotes/tests/tick_test_helpers.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "platform/graph/graph_widget.h"
#include "systems/grid/graph/grid_graph.h"
#include "systems/grid/window/dadezerudi_window.h"

using namespace grid;

namespace {

class RasterGrafik : public vxtest::QuoteFolderTest {
protected:
  void SetUp() override {
    QuoteFolderTest::SetUp();
    r.Punkte = 100;
    r.Vorlauf = 30;
    r.Nullinie = 150;
    r.LetzterPunkt = 100;
    t.dimensioniere(100);
    for (int q = 1; q <= 100; ++q) {
      t.Kurse[q] = 100.0f + q;
      t.KurzGD[q] = 99.0f + q;
      t.LangGD[q] = 98.0f + q;
      t.TripelGD[q] = 97.0f + q;
      t.Nullinie[q] = 150;
      t.Zeiten[q] = kMontag + 9.0 / 24 + q / 1440.0;
    }
  }
  RasterSatz r;
  RasterTabellen t;
};

TEST_F(RasterGrafik, SeriesFillTheDataPartOfTheDrawnWindowWithMarksAndTimeLabels) {
  const Anzeigefenster a = AnzeigeBereich(100, 30, 10000);
  ASSERT_EQ(a.m, 110);
  const std::vector<SignalMarke> marken = {{10, 140, " L[ 140]", 16384}, {30, 160, " GM 20[ 160]", 0}};
  auto b = RasterBeschreibung(r, t, a, "Dadezerudi:DAX", marken, false, {});
  EXPECT_EQ(b.Titel, "Dadezerudi:DAX");
  EXPECT_EQ(b.Punkte, 110);  // the last 40 points are room on the right
  ASSERT_EQ(b.Reihen.size(), 5u);
  ASSERT_EQ(b.Achsen.size(), 1u);
  EXPECT_EQ(b.Achsen[0].Beschriftung, "Kurs/Stopkurs");
  EXPECT_EQ(b.XAchse, "Datensätze");
  for (const auto& s : b.Reihen) ASSERT_EQ(s.Y.size(), 70u);
  EXPECT_EQ(b.Reihen[0].X[0], 1);
  EXPECT_EQ(b.Reihen[0].Y[0], 131);  // point f + 1
  EXPECT_EQ(b.Reihen[1].Y[69], 199);
  EXPECT_EQ(b.Reihen[2].Y[69], 198);
  EXPECT_EQ(b.Reihen[3].Y[0], 150);
  // An average not computed yet leaves its points out.
  t.LangGD[31] = 0;
  const auto l = RasterBeschreibung(r, t, a, "", marken, false, {}).Reihen[2];
  ASSERT_EQ(l.Y.size(), 69u);
  EXPECT_EQ(l.X[0], 2);
  // Dual variant: the third average is a line at 0; the triple variant draws it.
  EXPECT_EQ(b.Reihen[4].Y[5], 0);
  r.Variante = 1;
  EXPECT_EQ(RasterBeschreibung(r, t, a, "", marken, false, {}).Reihen[4].Y[5], 133);
  // The signal marks, then the newest price and the zero line at the last point.
  ASSERT_EQ(b.Marken.size(), 4u);
  EXPECT_EQ(b.Marken[0].Text, " L[ 140]");
  EXPECT_EQ(b.Marken[0].Farbe, 16384);
  EXPECT_EQ(b.Marken[0].Zeichen, platform::graph::Symbol::Signal);
  EXPECT_EQ(b.Marken[2].X, 70);
  EXPECT_EQ(b.Marken[2].Y, 200);
  EXPECT_EQ(b.Marken[2].Zeichen, platform::graph::Symbol::Letzter);
  EXPECT_EQ(b.Marken[3].Text, "Nulllinie");
  EXPECT_EQ(b.Marken[3].Farbe, 128);
  EXPECT_EQ(b.Marken[3].Y, 150);
  EXPECT_EQ(b.MarkenGroesse, 70);
  EXPECT_EQ(RasterBeschreibung(r, t, a, "", marken, true, {}).MarkenGroesse, 85);
  // Time labels every CLng(140 / 10) = 14 points from f + 1.
  ASSERT_EQ(b.XBeschriftungen.size(), 5u);
  EXPECT_EQ(b.XBeschriftungen[1].X, 15);
  EXPECT_EQ(b.XBeschriftungen[1].Text, tix::DatumZeitKurzM(t.Zeiten[45]));

  // "Max.Einh." 50: only the newest points are drawn.
  const Anzeigefenster k = AnzeigeBereich(100, 30, 50);
  b = RasterBeschreibung(r, t, k, "", {}, false, {});
  EXPECT_EQ(b.Punkte, 50);
  ASSERT_EQ(b.Reihen[0].Y.size(), 10u);
  EXPECT_EQ(b.Reihen[0].Y[0], 191);
}

TEST_F(RasterGrafik, PlusMinusDrawsTheRunningResultOnASecondAxisAndZoombarAllowsZooming) {
  // A result of 0 until point 40, then a loss to -12.5, then a gain to +30 from point 80.
  for (int q = 1; q <= 100; ++q) t.Summe[q] = q < 40 ? 0.0f : (q < 80 ? -12.5f : 30.0f);
  const Anzeigefenster a = AnzeigeBereich(100, 30, 10000);
  const auto ohne = RasterBeschreibung(r, t, a, "", {}, false, {});
  EXPECT_EQ(ohne.Reihen.size(), 5u);
  EXPECT_EQ(ohne.Achsen.size(), 1u);
  EXPECT_FALSE(ohne.Zoom);

  GrafikOptionen o;
  o.plusMinus = true;
  const auto b = RasterBeschreibung(r, t, a, "", {}, false, o);
  ASSERT_EQ(b.Reihen.size(), 6u);
  ASSERT_EQ(b.Achsen.size(), 2u);
  EXPECT_EQ(b.Achsen[0].Reihen, 5);
  EXPECT_EQ(b.Achsen[0].Beschriftung, "Kurs/Stopkurs");
  EXPECT_EQ(b.Achsen[1].Reihen, 1);
  EXPECT_EQ(b.Achsen[1].Beschriftung, "G/V");
  EXPECT_EQ(b.Achsen[1].Anteil, b.Achsen[0].Anteil);
  EXPECT_EQ(b.ReihenDerAchse(1), std::make_pair(5, 5));
  const auto& gv = b.Reihen[5];
  EXPECT_EQ(gv.Name, "G/V");
  // Every point of the data part, the zeros before the first exit included: points f + 1 = 31..100.
  ASSERT_EQ(gv.Y.size(), 70u);
  ASSERT_EQ(gv.X.size(), 70u);
  EXPECT_EQ(gv.X[0], 1);
  EXPECT_EQ(gv.Y[0], 0);
  EXPECT_EQ(gv.X[9], 10);
  EXPECT_EQ(gv.Y[9], -12.5f);   // point 40
  EXPECT_EQ(gv.Y[48], -12.5f);  // point 79
  EXPECT_EQ(gv.Y[69], 30);      // point 100
  // The result's axis spans loss and gain with a margin; the price axis keeps its own range.
  EXPECT_FLOAT_EQ(b.Achsen[1].Min, -12.5f - 2.125f);
  EXPECT_FLOAT_EQ(b.Achsen[1].Max, 30 + 2.125f);
  EXPECT_FALSE(b.Achsen[0].Max > b.Achsen[0].Min);
  // The first five series and the marks stay as without the option.
  for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(b.Reihen[s].Y, ohne.Reihen[s].Y) << s;
  EXPECT_EQ(b.Marken.size(), ohne.Marken.size());

  // "Max.Einh." 50: the result follows the drawn window (points 91..100).
  const auto k = RasterBeschreibung(r, t, AnzeigeBereich(100, 30, 50), "", {}, false, o);
  ASSERT_EQ(k.Reihen[5].Y.size(), 10u);
  EXPECT_EQ(k.Reihen[5].Y[0], 30);
  // A flat run: a line at 0 on an axis of the widget's own range.
  t.Summe.assign(t.Summe.size(), 0.0f);
  const auto flach = RasterBeschreibung(r, t, a, "", {}, false, o);
  EXPECT_EQ(flach.Reihen[5].Y, std::vector<float>(70, 0.0f));
  EXPECT_FALSE(flach.Achsen[1].Max > flach.Achsen[1].Min);

  o.zoombar = true;
  EXPECT_TRUE(RasterBeschreibung(r, t, a, "", {}, false, o).Zoom);
}

TEST_F(RasterGrafik, StatusLineShowsPositionExitAndTheLastPrice) {
  struct Fall {
    int16_t position, letzter;
    float kursN;
    std::string zustand;
    float last;
  } const faelle[] = {
      {1, 1, 200, " LONG ", 200},
      {2, 2, 200, " SHORT ", 200},
      {0, 8, 0, " VERLUSTBEGRENZUNG ", 199},  // the last non-zero price
      {1, 4, 200, " LONG  GEWINNMITNAHME ", 200},
      {0, 16, 200, " GD-STOP ", 200},
      {0, 0, 200, "", 200},
  };
  for (const Fall& f : faelle) {
    t.Zustand.assign(t.Zustand.size(), 0);
    r.LetzterPunkt = 99;
    t.Zustand[99] = f.position;
    t.Zustand[100] = f.letzter;
    t.Kurse[100] = f.kursN;
    EXPECT_EQ(RasterUntertitel(r, t), "05.03.24 10:00:00 " + f.zustand + " LAST=" + core::Str(f.last)) << f.zustand;
  }
}

TEST_F(RasterGrafik, TheWindowsRunIsDrawnInItsGraphWhoseSettingsSurviveTheWindow) {
  RegistriereRasterGraph();
  const int16_t wp = NeuesWertpapier("FDAX");
  tix::WPTabelle[wp].Bezeichnung = "FDAX Juni";
  // A zigzag of 200 ticks, one a second from 09:00; the window reads ticks 20..200.
  for (int i = 1; i <= 200; ++i)
    tix::schreib_trade2(wp, ticktest::T(100.0f + std::abs(20 - (i + 20) % 40) * 0.5f, 1, kNow - 1.0 / 24 + i / 86400.0));
  tix::ChartBereichSatz bereich{};
  bereich.WPNr = wp, bereich.TicksProBar = 1, bereich.TickVon = 20, bereich.TickBis = 200;
  {
    DadezerudiFenster f(1, bereich);
    f.starten();
    auto* g = f.Pesgo1->findChild<platform::graph::GraphWidget*>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Aktuell().Titel.rfind("Dadezerudi:FDAX Juni ", 0), 0u);
    const auto v = g->findChildren<QChartView*>();
    ASSERT_EQ(v.size(), 1);
    auto* kurs = qobject_cast<QLineSeries*>(v[0]->chart()->series().value(0));
    ASSERT_NE(kurs, nullptr);
    EXPECT_EQ(kurs->count(), f.satz().Punkte - f.satz().Vorlauf);
    EXPECT_NE(qobject_cast<QCategoryAxis*>(v[0]->chart()->axes(Qt::Horizontal).value(0)), nullptr);
    // A run with marks: its entries are on the graph.
    f.setzeZeile(0, "3", "3", "1");
    f.setzeZeile(1, "10", "10", "1");
    f.setzeZeile(3, "0.5", "0.5", "1");
    f.setzeZeile(4, "2", "2", "1");
    f.setzeZeile(5, "1", "1", "1");
    f.berechnung();
    ASSERT_GT(f.ergebnisse()->count(), 0);
    const auto& marken = g->Aktuell().Marken;
    const Anzeigefenster a = AnzeigeBereich(f.satz().Punkte, f.satz().Vorlauf, 10000);
    ASSERT_EQ(marken.size(), Signalmarken(f.satz(), f.tabellen(), a.f).size() + 2);
    EXPECT_EQ(marken.back().Text, "Nulllinie");
    EXPECT_EQ(marken[marken.size() - 2].X, static_cast<float>(f.satz().Punkte - a.f));
    // "+-" stacks the running result below the prices; "Zoombar" switches the rubber band on.
    for (QCheckBox* c : f.findChildren<QCheckBox*>())
      if (c->text() == "+-" || c->text() == "Zoombar") c->click();
    ASSERT_EQ(g->Aktuell().Reihen.size(), 6u);
    EXPECT_EQ(g->Aktuell().Reihen[5].Y.size(), static_cast<std::size_t>(f.satz().Punkte - a.f));
    EXPECT_EQ(g->Aktuell().Reihen[5].Y.back(), f.tabellen().Summe[static_cast<std::size_t>(f.satz().Punkte)]);
    const auto zwei = g->findChildren<QChartView*>();
    ASSERT_EQ(zwei.size(), 2);
    EXPECT_EQ(zwei[1]->chart()->axes(Qt::Vertical).value(0)->titleText().toStdString(), "G/V");
    EXPECT_EQ(zwei[0]->rubberBand(), QChartView::RectangleRubberBand);
    for (QCheckBox* c : f.findChildren<QCheckBox*>())
      if (c->text() == "+-" || c->text() == "Zoombar") c->click();
    ASSERT_EQ(g->findChildren<QChartView*>().size(), 1);
    EXPECT_EQ(g->findChildren<QChartView*>()[0]->rubberBand(), QChartView::NoRubberBand);
    platform::graph::Einstellungen e;
    e.Linienbreite = 3;
    g->SetzeEinstellungen(e);
    f.close();
  }
  ASSERT_FALSE(readFile("rmoveop.prm").empty());
  DadezerudiFenster h(2, bereich);
  h.starten();
  auto* g = h.Pesgo1->findChild<platform::graph::GraphWidget*>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Einstellungen().Linienbreite, 3);
  rasterGraph = nullptr;
}

}  // namespace
