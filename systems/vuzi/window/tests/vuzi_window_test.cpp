#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "core/testing/program_folder_test.h"
#include "mainwindow/menu_targets.h"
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

TEST_F(VuziFensterTest, MenuTargetIsRegistered) {
  RegistriereVuzi();
  EXPECT_TRUE(tix::menue_ziele::Da("VuziAnalyse"));
}
