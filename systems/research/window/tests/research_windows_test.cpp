#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QListWidget>

#include "charts/chart_record.h"
#include "core/form_instance.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"
#include "charts/mouse/mouse_state.h"
#include "core/menu_targets.h"
#include "systems/dododeru/dododeru.h"
#include "systems/research/wave_view.h"
#include "systems/research/system_status.h"
#include "systems/research/window/research_windows.h"

using namespace research;

class ResearchFensterTest : public vxtest::ProgramFolderTest {};

// Screens to look at: VX_SHOTS names a folder, the window is saved there as PNG.
static void bild(QWidget* w, const char* name) {
  if (const char* ordner = std::getenv("VX_SHOTS")) {
    w->show();
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
    w->grab().save(QString(ordner) + "/" + name + ".png");
  }
}


TEST_F(ResearchFensterTest, StatusListAndPicker) {
  Hsyslist h;
  EXPECT_EQ(h.liste()->count(), 30);
  EXPECT_EQ(h.liste()->item(2)->text().toStdString(), "3:frei");

  writeFile("trend.h1", "\"Trend\",x,3\r\n");
  writeFile("QVHLP.hlp", "x");
  Loadhsys p;
  ASSERT_EQ(p.liste()->count(), 1);
  p.liste()->setCurrentRow(0);
  p.auswaehlen();
  EXPECT_EQ(GewaehltesHandelssystem, "trend.h1");
  Loadhsys p2;
  p2.abbrechen();
  EXPECT_EQ(GewaehltesHandelssystem, "");
  RegistriereResearch();
  EXPECT_TRUE(tix::menue_ziele::Da("Hsyslist"));
  // The chart's forecast range opens the forecast window.
  ASSERT_TRUE(tix::maus_hooks::prognosen_starten);
  tix::maus_hooks::prognosen_starten();
  QWidget* prognose = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().contains("Prognose")) prognose = w;
  ASSERT_NE(prognose, nullptr);
  prognose->close();
  tix::maus_hooks::prognosen_starten = nullptr;
  // The 3D view reads the Dododeru backtest's wave analysis: day 2, wave 3, profit taking.
  tix::WellenTage = 2;
  tix::WellenTabelle.assign(3, {});
  tix::WellenTabelle[2][3][2] = 12.5f;
  ASSERT_TRUE(wellen_hooks::WellenTabelle);
  EXPECT_EQ(wellen_hooks::WellenTage(), 2);
  EXPECT_EQ(wellen_hooks::WellenTabelle(2, 3, 2), 12.5f);
  EXPECT_EQ(wellen_hooks::WellenTabelle(2, 3, 7), 0.0f) << "a day beyond the table";
  EXPECT_EQ(WellenHoehen(2, false).at(1)[2], 12.5f);
  tix::WellenTabelle.clear();
  tix::WellenTage = 0;
  wellen_hooks::WellenTabelle = nullptr;
  wellen_hooks::WellenTage = nullptr;
}

#include "data/quotes/quote_records.h"
#include "platform/graph3d/bars3d.h"
#include "systems/research/wave_view.h"

TEST_F(ResearchFensterTest, Form3DShowsTheWaveAnalysis) {
  wellen_hooks::WellenTage = [] { return int16_t{2}; };
  wellen_hooks::WellenTabelle = [](int, int welle, int tag) { return static_cast<float>(welle * tag); };
  Form3D f;
  f.test2();
  const auto& d = f.graph()->daten();
  EXPECT_EQ(d.titel, "Dododeru-Wellenanalyse");
  ASSERT_EQ(d.hoehen.size(), 2u);
  EXPECT_EQ(d.hoehen[1][4], 5.0f + 10.0f);  // summed over the days
  EXPECT_EQ(d.spaltenFarben[1], 65280u);
  wellen_hooks::WellenTage = nullptr;
  wellen_hooks::WellenTabelle = nullptr;
}

TEST_F(ResearchFensterTest, ForecastWindowAndItsTargets) {
  Plusfile f;
  f.artGewaehlt(3);
  RegistriereResearch();
  EXPECT_TRUE(tix::menue_ziele::Da("Plusfile"));
  EXPECT_TRUE(tix::menue_ziele::Da("Form3D"));
  // no security: nothing written
  EXPECT_EQ(f.berechnen(), "");
}

#include <QCheckBox>
#include <QLineEdit>
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

class MakekomTest : public vxtest::QuoteFolderTest {};

TEST_F(MakekomTest, ExportWindowWritesTheFiveTickFile) {
  const int16_t wp = NeuesWertpapier("FDAX");
  for (int i = 1; i <= 7; ++i) {
    tix::TickSatz t;
    t.Kurs = 100.0f + i;
    t.Volumen = 1;
    t.Datum = kNow - 0.01 + i / 86400.0;
    tix::schreib_trade2(wp, t);
  }
  tix::IntervallTabelle[3][wp].Checkpoint = 45356.0;
  Makekom f;
  EXPECT_EQ(f.logik().Text1, "FDAX");
  f.intervalle()[4]->setChecked(true);
  f.ticks()->setText("5");
  f.datenexport();
  EXPECT_EQ(readFile("FDAX.T5").size(), 24u * 6);
  EXPECT_EQ(f.logik().Label1, "OK");
  RegistriereResearch();
  EXPECT_TRUE(tix::menue_ziele::Da("makekom"));
}

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "charts/settings/einstell_logik.h"
#include "core/small_settings_files.h"

namespace {
// Answers the next modal dialog: replaces the network name "alt.net" it shows, then presses
// the button with the caption.
void BeantworteNeuroEdit(const QString& knopf, const QString& netz) {
  QTimer::singleShot(0, qApp, [knopf, netz] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QLineEdit* feld = nullptr;
    for (QLineEdit* e : d->findChildren<QLineEdit*>())
      if (e->text() == "alt.net") feld = e;
    ASSERT_NE(feld, nullptr);
    feld->setText(netz);
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == knopf) b->click();
  });
}
}  // namespace

TEST_F(ResearchFensterTest, TheChartSettingsNeuralNetButtonEditsItsWorkingCopy) {
  RegistriereResearch();
  ASSERT_TRUE(tix::einstell_dialog_hooks::NeuroEdit);
  tix::NeuroSatz kopie;
  kopie.NeuroText1 = "alt.net";
  kopie.NeuroZahl = 3;
  BeantworteNeuroEdit("&Abbruch", "weg.net");
  EXPECT_FALSE(tix::einstell_dialog_hooks::NeuroEdit(kopie));
  EXPECT_EQ(kopie.NeuroText1, "alt.net") << "a cancelled editor leaves the copy alone";
  BeantworteNeuroEdit("&OK", "neu.net");
  EXPECT_TRUE(tix::einstell_dialog_hooks::NeuroEdit(kopie));
  EXPECT_EQ(kopie.NeuroText1, "neu.net");
  EXPECT_EQ(kopie.NeuroZahl, 3);
  tix::einstell_dialog_hooks::NeuroEdit = nullptr;
}

#include "data/quotes/day_close.h"
#include "data/testing/quote_folder_test.h"

class TestBildTest : public vxtest::QuoteFolderTest {};

// The test picture: one row per day of the last 20, the closes in the half hours of the session.
TEST_F(TestBildTest, ClosesOfTheLastTwentyDaysByHalfHour) {
  vxtest::Geometrie g;
  g.tage[2] = 30;
  g.minuten[2] = 30;
  const int16_t wp = NeuesWertpapier("FDAX", g);
  const double tag = 45348 + 22;  // Tuesday 19.03.24
  for (int i = 0; i < 3; ++i) {
    tix::KursSatz k;
    k.Last = 101.0f + i;
    k.High = 110;
    k.Low = 90;
    tix::schreib_kurs(tag + (i == 2 ? 1 : 0) + (9.5 + i % 2) / 24, wp, 2, k);
  }
  const TestBild b = TestBildDaten(wp, tag + 1.9);
  EXPECT_EQ(b.spalten, 480 / 30 + 1);
  ASSERT_FALSE(b.tage.empty());
  EXPECT_LT(b.tage.front(), tag - 10);
  std::vector<float> werte;
  for (size_t t = 0; t < b.tage.size(); ++t) {
    ASSERT_EQ(b.hoehen[t].size(), 17u);
    for (float v : b.hoehen[t])
      if (v != 0) {
        werte.push_back(v);
        EXPECT_TRUE(b.tage[t] == tag || b.tage[t] == tag + 1) << b.tage[t];
      }
  }
  EXPECT_EQ(werte, (std::vector<float>{101, 102, 103}));
  // no stored bars before the search: no picture
  EXPECT_TRUE(TestBildDaten(wp, 45000).hoehen.empty());
  EXPECT_TRUE(TestBildDaten(0, tag).hoehen.empty());
  if (std::getenv("VX_SHOTS")) {
    tix::ChartFenster[1].WP = wp;
    core::clock::SetFixed(tag + 1.9, 1000);
    Form3D f;
    f.resize(900, 600);
    f.test();
    bild(&f, "form3d_test");
    tix::ChartFenster[1].WP = 0;
    core::clock::UseSystem();
  }
}

#include "charts/mouse/keyhandler.h"
#include "core/form_placement.h"

#include <QMainWindow>
#include <QWindow>

// "Makro Start" closes the window unless the user has worked in it; function 81 opens it.
TEST_F(ResearchFensterTest, ExportWindowKeepsOpenAndFunction81) {
  writeFile("leer.mac", "");
  {
    Makekom m;
    m.show();
    QPointer<Makekom> p(&m);
    m.makroStarten("leer.mac");
    EXPECT_FALSE(m.isVisible());
    m.show();
    QMouseEvent klick(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m, &klick);
    EXPECT_TRUE(m.offenHalten());
    bild(&m, "makekom");
    m.makroStarten("leer.mac");
    EXPECT_TRUE(m.isVisible());
  }
  int vorher = 0;
  RegistriereResearch();
  // a step registered later serves what the export's step does not
  tix::taste_hooks::SetzeFenster({81, 82}, [&vorher](int16_t) { ++vorher; });
  // Opened over the main window, it belongs to it as the quote list does: an ordinary window of
  // its own, which comes in front of that list when the user activates it.
  QMainWindow haupt;
  haupt.show();
  tix::SetzeDialogHauptfenster(&haupt);
  tix::Funktion(81, 1);
  QPointer<Makekom>& f = tix::FormInstanz<Makekom>();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Daten -> TREVALON");
  ASSERT_TRUE(f->windowHandle());
  EXPECT_TRUE(f->isWindow());
  EXPECT_EQ(f->windowType(), Qt::Window);
  tix::SetzeDialogHauptfenster(nullptr);
  delete f.data();
  tix::Funktion(82, 1);  // "Toolbar-Designer" is not the export's: the earlier hook gets it
  EXPECT_EQ(vorher, 1);
  tix::taste_hooks::ResetFenster();
}
