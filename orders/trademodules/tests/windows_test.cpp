#include "orders/trademodules/windows/trademodule_windows.h"

#include "orders/trademodules/trade_module_engine.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"
#include "mainwindow/menu_targets.h"
#include "realtime/broker_quote_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <QWidget>

namespace {

class TrademodulFensterTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetSignalChannel();
        tix::RegistriereTrademodule();
        core::clock::SetFixed(core::DateSerial(2026, 12, 15) + core::TimeSerial(12, 0, 0), 1000);
    }
    void TearDown() override
    {
        tix::SchliesseTrademodulFenster();
        tix::menue_ziele::Reset();
        tix::ResetOrderFormCalls();
        tix::ResetSignalChannel();
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(TrademodulFensterTest, MenuOpensModuleAndItsSettingsAreSavedOnClose)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModul1", 3));
    EXPECT_EQ(tix::TradeModulGeoeffnet[3], 1);
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "Trademodul 3") w = x;
    ASSERT_NE(w, nullptr);
    // A "TM3" signal reaches the open window's engine.
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(3);
    ASSERT_NE(m, nullptr);
    m->Kurs = 100;
    tix::TradeModulSignal.Signaltext = "O=L/XS;L=100";
    tix::orderform_calls::Process_GlSv3(3);
    EXPECT_EQ(m->Position, 1);
    EXPECT_FLOAT_EQ(m->Einstand, 100);
    tix::TradeModulSchliessen(3);
    QApplication::processEvents();
    const std::string ini = readFile("TModul3.ini");
    EXPECT_EQ(ini.substr(0, 8), "\"DAXF\"\r\n");
    EXPECT_NE(ini.find("\"AUS\""), std::string::npos);
    // Opened again, the module takes yesterday's (today's) position back.
    tix::TradeModulEngine* n = tix::TradeModulOeffnen(3);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Position, 1);
}

TEST_F(TrademodulFensterTest, TimerWindowOpensFromTheMenu)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModulTimer"));
    bool da = false;
    for (QWidget* x : QApplication::topLevelWidgets()) da |= x->isVisible() && x->windowTitle() == "Trademodul Timer";
    EXPECT_TRUE(da);
}

TEST_F(TrademodulFensterTest, BrokerQuoteWindowOpensFromTheMenuAndWritesTheDefaultFile)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TWS_Kurs"));
    EXPECT_EQ(tix::TWSFormGeladen, 1);
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "TWS Kursversorgung") w = x;
    ASSERT_NE(w, nullptr);
    QPushButton* an = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (b->text() == "&Connect") b->click();
        if (b->text() == "Kurse AN") an = b;
    }
    ASSERT_NE(an, nullptr);
    // The broker's nextValidId enables "Kurse AN".
    for (int i = 0; i < 200 && !an->isEnabled(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    ASSERT_TRUE(an->isEnabled());
    an->click();
    EXPECT_EQ(readFile("TWS_WP.dat").substr(0, 4), "ES ,");
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tix::TWSFormGeladen, 0);
}

}  // namespace
