#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <filesystem>

#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_targets.h"
#include "orders/engine/signal_channel.h"
#include "systems/vudi/vudi_fenster.h"
#include "systems/vudi/vudi_linien.h"
#include "systems/vudi/tests/vudi_testdaten.h"
#include "systems/vudi/vudi_paradatei.h"
#include "systems/vudi/vudi_records.h"

namespace {

using namespace vudi;

class VudiFensterTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("VUDIFENSTER", vudi_test::MinutenGeometrie());
        vudi_test::SchreibeWelle(wp, kMontag);
        std::filesystem::create_directories(folder() + "Userdata/Vudi");
        writeFile("Userdata/Vudi/T.LIN", vudi_test::LinienText(kMontag));
    }
    int16_t wp = 0;
};

TEST_F(VudiFensterTest, MenuOpensTheWindowWhichRunsAndDraws)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    ASSERT_TRUE(tix::menue_ziele::Rufe("Voruzezero", 2));
    QWidget* w = ZeigeVudiFenster(2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Advanced Line Indicator System 2");

    PLParaDaten d;
    d.WPNr = wp;
    d.LinienQuelle = 1;
    d.KursQuelle = 1;
    d.VonText = "260224";
    d.BisText = "010324";
    d.Manuell = 1;
    d.LinienDatei = "T.LIN";
    const char* werte[27] = {"0", "0", "1", "1", "2", "1", "1", "10", "9", "17", "50", "0", "0", "0",
                             "3", "3", "0", "0", "1", "30", "0", "0", "0", "0", "0", "0", "0"};
    for (int k = 0; k < 27; ++k)
        d.Raster[k] = {werte[k], werte[k], "1"};
    d.Raster[4][1] = "3";   // trailing stop 2 and 3
    d.Raster[18][1] = "2";  // tolerance 1 and 2
    VudiFensterSetze(2, d);
    VudiFensterRechnen(2, 0);
    EXPECT_EQ(SatzAnzahl("PL_Result2.dat"), 4);
    auto* liste = w->findChildren<QListWidget*>().value(0);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->count(), 4);
    VudiFensterRechnen(2, 1);  // take the best set: S1
    auto* protokoll = w->findChildren<QListWidget*>().value(1);
    ASSERT_NE(protokoll, nullptr);
    const auto treffer = protokoll->findItems("START 270224", Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    protokoll->setCurrentItem(treffer[0]);
    VudiFensterRechnen(2, 2);  // the day of that START line: S2 with the chart
    w->resize(1600, 950);
    QApplication::processEvents();
    if (const char* ordner = std::getenv("VUDI_SHOTS")) {
        std::filesystem::create_directories(ordner);
        w->grab().save(QString::fromStdString(std::string(ordner) + "/vudi_fenster.png"));
    }
    // The timer window through its menu target; its start sequence opens window 2, switches it
    // to real time, starts it and sets its signal mode to AUTO.
    ASSERT_TRUE(tix::menue_ziele::Rufe("VudiTimer", 1));
    QWidget* timer = ZeigeVudiTimer(1);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->windowTitle(), "VUDI Timer 2");
    for (auto* c : timer->findChildren<QCheckBox*>())
        if (c->text() == " 2" || c->text() == "Vudi Fenster öffnen" || c->text() == "Realtime Modus" ||
            c->text() == "STARTRealtime" || c->text() == "AUTO")
            c->setChecked(true);
    for (auto* b : timer->findChildren<QPushButton*>())
        if (b->text() == "Ablauf Start")
            b->click();
    EXPECT_EQ(tix::Signalmodus[4][2], 2);
    bool laeuft = false;
    for (auto* b : w->findChildren<QPushButton*>())
        laeuft = laeuft || b->text() == "&Stop Realtime";
    EXPECT_TRUE(laeuft);
    tix::Signalmodus[4][2] = 0;
    ASSERT_TRUE(static_cast<bool>(tix::timer_hooks::VudiTimerReset));
    tix::timer_hooks::VudiTimerReset(1);
    SchliesseVudiFenster(2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(readFile("PL_Para2.dat").empty());  // the window saves its grid when it closes
}

}  // namespace
