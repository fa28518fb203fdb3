#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "addons/testing/chart_area_test.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/vollchart.h"
#include "charts/windows/chart_registration.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/testing/program_folder_test.h"
#include "data/quotes/tests/tick_test_helpers.h"
#include "core/menu_targets.h"
#include "systems/vuzi/vuzi_files.h"
#include "systems/vuzi/window/vuzi_window.h"

using namespace vuzi;

class VuziFensterTest : public vxtest::ProgramFolderTest {};

// Screens to look at: VX_SHOTS names a folder, the window is saved there as PNG.
static void bild(QWidget* w, const char* name) {
  if (const char* ordner = std::getenv("VX_SHOTS")) {
    w->show();
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
    w->grab().save(QString(ordner) + "/" + name + ".png");
  }
}


TEST_F(VuziFensterTest, LoadsADayRunsAndWritesTheSignalFile) {
  std::vector<TagesBar> bars(30);
  for (int i = 0; i < 30; ++i) {
    const int bar = i + 1;
    bars[i].preis = bar < 10 ? 100.0f : (bar < 20 ? 90.0f : 110.0f);
    bars[i].zeit = 45356.0 + 9.0 / 24 + bar / 1440.0;
  }
  SchreibTagesDatei("FDAX_050324.lod", "FDAX", 1000, bars);
  VuziDienste d;
  d.hinweis = [](const std::string& t) { ADD_FAILURE() << t; };
  VuziAnalyse f(d);
  EXPECT_EQ(f.windowTitle().toStdString(), "Vuzi Steuerung");
  EXPECT_EQ(f.logik().Combo1, "FDAX_050324.lod");
  f.logik().ini.Check3 = 1;
  f.auffrischen();
  f.analyseDurchfuehren();
  EXPECT_EQ(LiesZeilen("LSF_4_8.lsg"), std::vector<std::string>{" 0;XL;05.03.24 09:11:00;90;-20"});
  QList<QListWidget*> listen = f.findChildren<QListWidget*>();
  bool gefunden = false;
  for (QListWidget* l : listen)
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == "00000:05.03.24 09:21:00 =X->LONG T: 21") gefunden = true;
  EXPECT_TRUE(gefunden);
  bild(&f, "vuzi");
  f.close();
  EXPECT_FALSE(LiesZeilen("vuzi.ini").empty());
  EXPECT_EQ(LiesZeilen("lopalist2.txt").size(), 2u);
}

// "-> Datei" takes a name: a pattern typed there must not empty every signal file on
// "Multi-Lauf", it gets the notice for a bad file name and no file goes.
TEST_F(VuziFensterTest, APatternInTheSignalFileBoxDeletesNothing) {
  for (const char* n : {"A_4_8.lsg", "B_4_8.lsg", "PROBE_4_8.lsg"}) writeFile(n, "alt\r\n");
  for (const char* muster : {"*", "?", "PROBE*", "?_4_8"}) {
    std::vector<std::string> hinweise;
    VuziDienste d;
    d.hinweis = [&hinweise](const std::string& t) { hinweise.push_back(t); };
    VuziAnalyse f(d);
    QLineEdit* datei = nullptr;
    for (QLineEdit* e : f.findChildren<QLineEdit*>())
      if (e->text() == "LSF") datei = e;
    ASSERT_NE(datei, nullptr);
    datei->setText(muster);
    QPushButton* multi = nullptr;
    for (QPushButton* b : f.findChildren<QPushButton*>())
      if (b->text() == "Multi-Lauf") multi = b;
    ASSERT_NE(multi, nullptr);
    multi->click();
    for (const char* n : {"A_4_8.lsg", "B_4_8.lsg", "PROBE_4_8.lsg"}) EXPECT_EQ(tix::DateiDa(n), -1) << muster << " " << n;
    ASSERT_FALSE(hinweise.empty()) << muster;
    EXPECT_NE(hinweise.front().find("ist kein gültiger Dateiname"), std::string::npos) << hinweise.front();
    f.close();
  }
}

TEST_F(VuziFensterTest, NoButtonShowsAControlName) {
  VuziAnalyse f(VuziDienste{});
  const QRegularExpression steuername("^(WL)?Command[0-9]+$");
  for (QPushButton* k : f.findChildren<QPushButton*>())
    EXPECT_FALSE(steuername.match(k->text()).hasMatch()) << k->text().toStdString();
}

TEST_F(VuziFensterTest, MenuTargetIsRegistered) {
  RegistriereVuzi();
  EXPECT_TRUE(tix::menue_ziele::Da("VuziAnalyse"));
}

// "Jetzt Tageskurse erzeugen" through a real chart window and its painter: each weekday with
// ticks is shown in the chart, whose paint writes the day file that the analysis reads back.
class VuziTageskurseTest : public vxtest::ChartBereichTest {};

TEST_F(VuziTageskurseTest, TheButtonWritesOneDayFilePerTradingDayThroughTheChart) {
  tix::RegistriereChartFenster();
  tix::RegistriereVollchart();
  tix::RegistriereChartPanels();
  const int16_t wp = NeuesWertpapier("FDAX");
  // Monday 04.03.24: 60 ticks a minute apart from 09:00; Tuesday 05.03.24 (today, until 10:00):
  // 40 ticks. The prices tell the days and the ticks apart.
  const double montag = 45355.0, dienstag = 45356.0;
  for (int i = 0; i < 60; ++i) tix::schreib_trade2(wp, ticktest::T(100.0f + i * 0.5f, 1, montag + 9.0 / 24 + i / 1440.0));
  for (int i = 0; i < 40; ++i) tix::schreib_trade2(wp, ticktest::T(200.0f + i * 0.25f, 1, dienstag + 9.0 / 24 + i / 1440.0));
  tix::oeffne_chart(wp, 0, 1);
  ASSERT_EQ(tix::ChartFenster[1].WP, wp);

  ZeigeVuziAnalyse();
  QPointer<VuziAnalyse>& f = tix::FormInstanz<VuziAnalyse>();
  ASSERT_FALSE(f.isNull());
  f->logik().ini.Text6 = "1";  // the display chart
  f->logik().ini.Text7 = "100";
  f->auffrischen();
  QLineEdit* tage = nullptr;
  for (QLineEdit* e : f->findChildren<QLineEdit*>())
    if (e->toolTip() == "für wie viele Tage") tage = e;
  ASSERT_NE(tage, nullptr);
  tage->setText("3");  // Sunday 03.03. has no ticks and gets no file
  QPushButton* knopf = nullptr;
  for (QPushButton* k : f->findChildren<QPushButton*>())
    if (k->text() == "Jetzt Tageskurse erzeugen") knopf = k;
  ASSERT_NE(knopf, nullptr);
  knopf->click();

  EXPECT_EQ(tix::DateiDa("FDAX_030324.lod"), 0);
  EXPECT_EQ(f->logik().ini.Text7, "100") << "the chart settings come back after the run";
  TagesDienste d;
  d.wpSuchen = [wp](const std::string& name) { return name == "FDAX" ? wp : 0; };
  d.hinweis = [](const std::string& t) { ADD_FAILURE() << t; };
  struct Tag {
    const char* datei;
    double tag;
    int ticks;
    float erster, schritt;
    int32_t ersterSatz;
  } const tage2[] = {{"FDAX_040324.lod", montag, 60, 100.0f, 0.5f, 1}, {"FDAX_050324.lod", dienstag, 40, 200.0f, 0.25f, 61}};
  for (const Tag& t : tage2) {
    SCOPED_TRACE(t.datei);
    VuziSitzung s;
    ASSERT_TRUE(DatenLaden(s, t.datei, d));
    EXPECT_EQ(s.k.VuziWP, wp);
    EXPECT_EQ(s.k.StartTickNr, t.ersterSatz) << "the ring record of the day's first tick";
    // The day's ticks in order; the chart's room on the right may add the next day's first ticks,
    // which the day's end time leaves out of the analysis.
    ASSERT_GE(s.tag.bars(), t.ticks);
    EXPECT_EQ(s.k.TagBars[1], s.tag.bars());
    for (int i = 1; i <= s.tag.bars(); ++i) {
      float preis = 0;
      ASSERT_TRUE(s.tag.reihe(1).lies(i, preis));
      if (i <= t.ticks) {
        ASSERT_EQ(preis, t.erster + (i - 1) * t.schritt) << i;
        ASSERT_NEAR(s.tag.zeit(i), t.tag + 9.0 / 24 + (i - 1) / 1440.0, 1.0 / 86400) << i;
      } else {
        ASSERT_TRUE(s.tag.zeit(i) == 0 || s.tag.zeit(i) >= t.tag + 1) << i;
      }
    }
    EXPECT_GE(s.k.TagBis, t.tag + 9.0 / 24 + (t.ticks - 1) / 1440.0 - 1.0 / 86400);
    EXPECT_LT(s.k.TagBis, t.tag + 1);
    EXPECT_NEAR(s.k.TagVon, t.tag + 9.0 / 24, 1.0 / 86400);
  }
  f->close();
}

// The window is tall: shown from the menu it lies inside the screen, and where the screen is
// smaller than the window, at the screen's top left, so that its title bar can be reached.
TEST_F(VuziFensterTest, OpensInsideTheScreen) {
  ZeigeVuziAnalyse();
  QPointer<VuziAnalyse>& f = tix::FormInstanz<VuziAnalyse>();
  ASSERT_TRUE(f);
  QApplication::processEvents();
  const QRect bild = f->screen()->availableGeometry();
  const QRect g = f->frameGeometry();
  EXPECT_GE(g.left(), bild.left());
  EXPECT_GE(g.top(), bild.top());
  EXPECT_LE(g.left(), std::max(bild.left(), bild.right() + 1 - g.width())) << g.width() << " " << bild.width();
  EXPECT_LE(g.top(), std::max(bild.top(), bild.bottom() + 1 - g.height())) << g.height() << " " << bild.height();
  f->close();
  if (f) delete f.data();
}
