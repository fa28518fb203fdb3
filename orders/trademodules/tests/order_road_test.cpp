// The whole road of a trade module's order: the module's manual signal in AUTO mode, the order
// form and its engine, the real order bridge qvtrans with its simulated broker as a process of
// its own, the fill and the two children, and the position back in the order form's module.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "orders/trademodules/trade_module_engine.h"
#include "orders/trademodules/windows/trademodule_windows.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/order_records.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "orders/form/module_file.h"
#include "orders/form/tests/form_fixture.h"
#include "orders/form/trader_form.h"
#include "orders/form/trader_logic.h"
#include "orders/form/instrument_table.h"
#include "orders/form/line_list.h"
#include "orders/form/order_protocol.h"
#include "data/testing/quote_folder_test.h"
#include "orders/link/testing/fake_bridge.h"

#include "charts/chart_record.h"
#include "mainwindow/main_form.h"
#include "core/menu_targets.h"
#include "mainwindow/wiring/menu_wiring.h"
#include "platform/winmsg/bus.h"

#include "core/runtime/file_system.h"
#include "core/program_exit.h"
#include "core/program_finder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace {

const std::string kSchluessel(64, 'e');

quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The real bridge in the program folder and the main window with its menus; the files the bridge
// and the order form read are the fixtures' own.
class OrderStrasse : public formtest::FormTest {
protected:
    void TearDown() override
    {
        tix::SchliesseTrademodulFenster();
        haupt.reset();
        if (tix::OrderFormDa()) delete &tix::OrderForm();
        tix::menue_ziele::Reset();
        tix::ResetSignalChannel();
        bruecke.kill();
        bruecke.waitForFinished(3000);
        FormTest::TearDown();
    }
    void starteBruecke()
    {
        bruecke.setWorkingDirectory(QString::fromStdString(folder()));
        bruecke.start(QString::fromStdString(vx::ImBuild(QVTRANS_PROGRAM)), {});
        ASSERT_TRUE(bruecke.waitForStarted(5000));
        ASSERT_TRUE(linktest::warteBis([] { return platform::winmsg::Bus::instance().findExact("QV-Trans") != 0; }, 10000));
    }
    void hauptfenster()
    {
        tix::RegistriereOrderform();
        tix::RegistriereMenueZiele();
        tix::RegistriereTrademodule();
        haupt = std::make_unique<tix::MainForm>();
        tix::VerbindeHauptfensterMenues(*haupt);
    }
    // The order form from the menu, logged on to the bridge, armed and connected to the
    // workstation behind it ("TWS &Conn.").
    tix::TraderForm& orderformVerbunden()
    {
        haupt->m2_00.item(0)->trigger();
        EXPECT_TRUE(tix::OrderFormDa());
        tix::TraderForm& f = tix::OrderForm();
        EXPECT_TRUE(linktest::warteBis([&] { return f.logik().link().Angemeldet(); }, 10000));
        // Armed, the form's clock shows the link and enables "TWS &Conn." (a form opened again
        // keeps its arming).
        if (!f.Check1->isChecked()) f.Check1->click();
        EXPECT_TRUE(linktest::warteBis([&] { return f.Command3->isEnabled(); }, 3000));
        const size_t ids = protokollText().size();
        f.Command3->click();
        EXPECT_TRUE(linktest::warteBis([&] { return protokollText().find("IN:NEXTVALIDID", ids) != std::string::npos; }, 5000));
        EXPECT_TRUE(linktest::warteBis([&] { return f.Check1->isChecked(); }, 2000));
        return f;
    }
    // Trade module n from the main window's menu.
    QWidget* trademodul(int n)
    {
        haupt->m2_0031.item(n)->trigger();
        EXPECT_EQ(tix::TradeModulGeoeffnet[n], 1);
        for (QWidget* x : QApplication::topLevelWidgets())
            if (x->isVisible() && x->windowTitle() == QString("Trademodul %1").arg(n)) return x;
        return nullptr;
    }
    // Trade module 1 sending to "DAX" in AUTO mode at the price 17000.
    QWidget* trademodulAufDax()
    {
        QWidget* tm = trademodul(1);
        if (!tm) return nullptr;
        tm->findChild<QLineEdit*>("WLText1")->setText("DAX");
        QPushButton* modus = tm->findChild<QPushButton*>("WLCommand1");
        while (modus->text() != "AUTO") modus->click();
        QLineEdit* kurs = tm->findChild<QLineEdit*>("WLText3");
        kurs->setText("17000");
        emit kurs->textEdited("17000");
        return tm;
    }
    static QPushButton* knopf(QWidget* w, const QString& text)
    {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // The order form's protocol of today (its "< IN:" lines are the bridge's events).
    bool protokollHat(const std::string& text) const
    {
        for (const auto& e : std::filesystem::directory_iterator(folder())) {
            const std::string n = e.path().filename().string();
            if (n.rfind("KV", 0) != 0 || n.size() < 4 || n.substr(n.size() - 4) != ".prt") continue;
            for (const std::string& z : zeilen(n))
                if (z.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The day's protocol, for a failure's message.
    std::string protokollText() const
    {
        std::string t;
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            if (e.path().filename().string().rfind("KV", 0) == 0)
                for (const std::string& z : zeilen(e.path().filename().string())) t += "\n" + z;
        return t;
    }
    std::vector<const tix::OrderSatz*> orders(uint8_t typ) const
    {
        std::vector<const tix::OrderSatz*> r;
        for (int32_t i = 1; i <= tix::OrderZahl && static_cast<size_t>(i) < tix::Orders.size(); ++i)
            if (tix::Orders[static_cast<size_t>(i)].Typ == typ) r.push_back(&tix::Orders[static_cast<size_t>(i)]);
        return r;
    }

    QProcess bruecke;
    std::unique_ptr<tix::MainForm> haupt;
};

class TradeModulOrderStrasse : public OrderStrasse {
protected:
    void SetUp() override
    {
        OrderStrasse::SetUp();
        const quint16 port = freierPort();
        writeFile("qvtrans.ini", std::to_string(port) + "\r\n127.0.0.1\r\nUSER\r\n");
        writePrivateFile("qvtrans.key", kSchluessel + "\r\n");
        writeFile("brokersim.txt", "0;DAX;17000\r\n");
        ASSERT_NO_FATAL_FAILURE(starteBruecke());
        daxModul(port, 3, 10, 5);  // profit target 10 and stop loss 5 points after the fill
        hauptfenster();
    }
};

TEST_F(TradeModulOrderStrasse, AManualLongInAutoModeIsFilledWithItsTwoChildren)
{
    tix::TraderForm& f = orderformVerbunden();
    ASSERT_FALSE(HasFailure());

    // Trade module 1 from the main window's menu, sending to "DAX" in AUTO mode.
    QWidget* tm = trademodul(1);
    ASSERT_NE(tm, nullptr);
    tm->findChild<QLineEdit*>("WLText1")->setText("DAX");
    QPushButton* modus = tm->findChild<QPushButton*>("WLCommand1");
    modus->click();
    modus->click();
    EXPECT_EQ(modus->text(), "AUTO");
    EXPECT_EQ(tix::Signalmodus[5][1], 2);
    QLineEdit* kurs = tm->findChild<QLineEdit*>("WLText3");
    kurs->setText("17000");
    emit kurs->textEdited("17000");
    QPushButton* lang = knopf(tm, "L/XS");
    ASSERT_NE(lang, nullptr);
    lang->click();

    // The main order goes out and the simulated broker fills it at its price.
    ASSERT_TRUE(linktest::warteBis([&] { return protokollHat(">OUT:PLACEORDER;"); }, 5000));
    ASSERT_TRUE(linktest::warteBis([&] {
        const auto m = orders(2);
        return !m.empty() && m.front()->Status == 3;
    }, 8000));
    const tix::OrderSatz& haupt_ = *orders(2).front();
    EXPECT_EQ(haupt_.BuySell, "BUY");
    EXPECT_EQ(haupt_.Quantity, 1);
    EXPECT_FLOAT_EQ(haupt_.AvgPrice, 17000);
    EXPECT_TRUE(protokollHat("IN:PERMID"));
    EXPECT_TRUE(protokollHat("IN:EXECDETAILS"));
    // Its fill makes the profit target and the stop loss, both sent and working at the broker.
    ASSERT_TRUE(linktest::warteBis([&] {
        return protokollHat("IN:ORDERSTATUS; 2;Submitted") && protokollHat("IN:ORDERSTATUS; 3;Submitted");
    }, 8000));
    EXPECT_TRUE(protokollHat(">OUT:PLACEORDER; 2;SELL; 1;DAX;FUT;202403; 0;;DTB;EUR;LMT; 17010; 0;"));
    EXPECT_TRUE(protokollHat(">OUT:PLACEORDER; 3;SELL; 1;DAX;FUT;202403; 0;;DTB;EUR;STP; 0; 16995;"));
    const auto kinder = orders(3);
    ASSERT_EQ(kinder.size(), 2u);
    const tix::OrderSatz* ziel = kinder[0]->OTyp == "LMT" ? kinder[0] : kinder[1];
    const tix::OrderSatz* stop = kinder[0]->OTyp == "LMT" ? kinder[1] : kinder[0];
    EXPECT_EQ(ziel->OTyp, "LMT");
    EXPECT_EQ(ziel->BuySell, "SELL");
    EXPECT_FLOAT_EQ(ziel->LmtPrice, 17010);
    EXPECT_EQ(stop->OTyp, "STP");
    EXPECT_EQ(stop->BuySell, "SELL");
    EXPECT_FLOAT_EQ(stop->AuxPrice, 16995);
    // The position is back in the order form's module and in the trade module.
    EXPECT_EQ(tix::Handelsmodule[1].IstKon, 1);
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Position, 1);
    EXPECT_FLOAT_EQ(m->Einstand, 17000);
    if (const char* ordner = std::getenv("VX_BILDER")) {
        f.grab().save(QString::fromUtf8(ordner) + "/orderform_tm.png");
        tm->grab().save(QString::fromUtf8(ordner) + "/trademodul1.png");
    }
}

// The bridge's workstation not connected: the order the trade module's L/XS made is refused by
// the broker ("504 Not connected"). The refused order says so in the order form and leaves no
// position, neither in the order form's module nor in the trade module, which goes back to
// flat and logs the refusal.
TEST_F(TradeModulOrderStrasse, AnOrderTheBrokerRefusesLeavesNoPositionAndSaysItWasRefused)
{
    tix::TraderForm& f = orderformVerbunden();
    ASSERT_FALSE(HasFailure());
    f.Command3d->click();
    ASSERT_TRUE(linktest::warteBis([&] { return protokollHat(">OUT:DISCONNECT"); }, 3000));

    QWidget* tm = trademodulAufDax();
    ASSERT_NE(tm, nullptr);
    knopf(tm, "L/XS")->click();
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Position, 1) << "taken as sent until the broker answers";

    ASSERT_TRUE(linktest::warteBis([&] {
        const auto h = orders(2);
        return !h.empty() && h.front()->Status == 5;
    }, 8000)) << protokollText();
    EXPECT_TRUE(protokollHat("IN:ERRMSG;  1; 504;Not connected"));
    const tix::OrderSatz& o = *orders(2).front();
    EXPECT_EQ(o.Txt1, "abgelehnt: 504 Not connected");
    EXPECT_EQ(o.Filled, 0);
    EXPECT_TRUE(orders(3).empty()) << "no child of a refused order";
    EXPECT_EQ(tix::Handelsmodule[1].IstKon, 0);
    EXPECT_EQ(m->Position, 0);
    EXPECT_EQ(m->Einstand, 0);
    EXPECT_EQ(m->Stop, 0);
    EXPECT_EQ(m->LetzteOrder, "");
    QLineEdit* position = tm->findChild<QLineEdit*>("WLText6");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->text().trimmed().toStdString(), "0");
    bool gesagt = false;
    for (QListWidget* l : tm->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i) gesagt = gesagt || l->item(i)->text().startsWith("ABGELEHNT: ");
    EXPECT_TRUE(gesagt);
}

// The form and the bridge started again the same day (a new program and a new broker session,
// whose first valid id is 1 again) go on above the ids the day's protocol shows sent: the
// order-log evaluation of the day tells each order apart.
TEST_F(TradeModulOrderStrasse, OrderIdsDoNotRepeatWithinTheDayAfterTheFormAndTheBridgeStartAgain)
{
    const auto gesendeteIds = [&] {
        std::vector<int32_t> ids;
        for (const auto& e : std::filesystem::directory_iterator(folder())) {
            const std::string n = e.path().filename().string();
            if (n.rfind("KV", 0) != 0) continue;
            for (const std::string& z : zeilen(n))
                if (z.find(">OUT:PLACEORDER;") != std::string::npos) ids.push_back(tix::PlaceOrderId(z));
        }
        return ids;
    };
    // The ids each run sent (an order sent again to change it keeps its id within its run).
    std::vector<std::set<int32_t>> laeufe;
    for (int lauf = 0; lauf < 3; ++lauf) {
        if (lauf > 0) {
            // Both programs end (the bridge as by a kill) and start again.
            tix::OrderForm().close();
            delete &tix::OrderForm();
            tix::SchliesseTrademodulFenster();
            bruecke.kill();
            bruecke.waitForFinished(3000);
            tix::ResetOrderTables();
            ASSERT_NO_FATAL_FAILURE(starteBruecke());
        }
        const size_t vorher = gesendeteIds().size();
        orderformVerbunden();
        ASSERT_FALSE(HasFailure());
        QWidget* tm = trademodulAufDax();
        ASSERT_NE(tm, nullptr);
        // Each run turns the position the form starts with.
        knopf(tm, tix::Handelsmodule[1].IstKon > 0 ? "S/XL" : "L/XS")->click();
        // The main order is filled and its two children are working.
        ASSERT_TRUE(linktest::warteBis([&] {
            const auto m = orders(2);
            return !m.empty() && m.back()->Status == 3 && orders(3).size() >= 2 && gesendeteIds().size() >= vorher + 3;
        }, 8000)) << "run " << lauf << protokollText();
        const std::vector<int32_t> alle = gesendeteIds();
        laeufe.emplace_back(alle.begin() + static_cast<std::ptrdiff_t>(vorher), alle.end());
    }
    for (size_t a = 0; a < laeufe.size(); ++a) {
        EXPECT_EQ(laeufe[a].count(0), 0u);
        for (size_t b = a + 1; b < laeufe.size(); ++b)
            for (int32_t id : laeufe[b]) EXPECT_EQ(laeufe[a].count(id), 0u) << "id " << id << " sent in run " << a << " and " << b;
    }
}

// The demo folder's own order road, as a newcomer meets it: vx_demofolder --verlauf writes the
// bridge's key, its broker script, the instruments, the order form's module and trade module 1;
// only the port moves to a free one. Trade module 1 from the menu sends to DEMO1 in AUTO mode at
// the last tick, and the simulated broker fills one share at the demo price; the position is in
// the broker's portfolio ("Lies Account").
class DemoOrderStrasse : public OrderStrasse {
protected:
    void SetUp() override
    {
        OrderStrasse::SetUp();
        QProcess werkzeug;
        werkzeug.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)),
                       {QStringLiteral("--verlauf"), QString::fromStdString(folder())});
        ASSERT_TRUE(werkzeug.waitForFinished(60000));
        ASSERT_EQ(werkzeug.exitCode(), 0) << werkzeug.readAllStandardError().toStdString();
        const quint16 port = freierPort();
        writeFile("qvtrans.ini", std::to_string(port) + "\r\n127.0.0.1\r\nUSER\r\n");
        writeFile("kelvaron.ini", "\"USER\"\r\n\"" + std::to_string(port) + "\"\r\n\"127.0.0.1\"\r\n 0 \r\n 0 \r\n 0 \r\n");
        vxtest::LadeWertpapiere(folder(), {"DEMO1", "DEMO2", "DEMO3"});
        ASSERT_NO_FATAL_FAILURE(starteBruecke());
        hauptfenster();
    }
};

TEST_F(DemoOrderStrasse, TradeModuleOneBuysAShareOfDemoOneAtTheDemoPrice)
{
    // The key the order form and the bridge share is the folder's, readable by its owner only.
    struct stat st {};
    ASSERT_EQ(::stat((folder() + "qvtrans.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    tix::TraderForm& f = orderformVerbunden();
    ASSERT_FALSE(HasFailure());

    QWidget* tm = trademodul(1);
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->findChild<QLineEdit*>("WLText1")->text(), "DEMO1");
    EXPECT_EQ(tm->findChild<QPushButton*>("WLCommand1")->text(), "AUTO");
    tm->findChild<QCheckBox*>("Check1")->click();  // "AKTIV": the price step reads the ticks
    QLineEdit* kurs = tm->findChild<QLineEdit*>("WLText3");
    ASSERT_TRUE(linktest::warteBis([&] { return kurs->text() == "15"; }, 5000)) << kurs->text().toStdString();
    knopf(tm, "L/XS")->click();

    ASSERT_TRUE(linktest::warteBis([&] { return protokollHat(">OUT:PLACEORDER; 1;BUY; 1;DEMO1;STK;"); }, 5000));
    ASSERT_TRUE(linktest::warteBis([&] {
        const auto m = orders(2);
        return !m.empty() && m.front()->Status == 3;
    }, 8000));
    EXPECT_FLOAT_EQ(orders(2).front()->AvgPrice, 15);
    EXPECT_EQ(tix::Handelsmodule[1].IstKon, 1);
    EXPECT_TRUE(protokollHat("O=L/XS;L=15;Q=TM1"));

    f.logik().Command2_Click();
    ASSERT_TRUE(linktest::warteBis([&] {
        const tix::ZeilenListe& p = f.logik().L_Portfolio;
        for (int i = 0; i < p.count(); ++i)
            if (p.item(i).rfind("DEMO1", 0) == 0) return true;
        return false;
    }, 5000));
}

// The order form opened from the menu starts the bridge itself when none runs: hidden (window
// style 0), so the form the user opened keeps the keys, and the bridge ends with the program.
class StartendeOrderStrasse : public OrderStrasse {
protected:
    void SetUp() override
    {
        OrderStrasse::SetUp();
        const quint16 port = freierPort();
        writeFile("qvtrans.ini", std::to_string(port) + "\r\n127.0.0.1\r\nUSER\r\n");
        writeFile("kelvaron.ini", "\"USER\"\r\n\"" + std::to_string(port) + "\"\r\n\"127.0.0.1\"\r\n 0 \r\n 0 \r\n 0 \r\n");
        writePrivateFile("qvtrans.key", kSchluessel + "\r\n");
        std::filesystem::create_symlink(vx::ImBuild(QVTRANS_PROGRAM), folder() + "qvtrans");
        hauptfenster();
    }
    // A bridge the test left running (it failed before the end) goes with it.
    void TearDown() override
    {
        if (const int32_t pid = brueckenProzess(); pid > 1 && pid != ::getpid()) core::SignalAnId(pid, SIGKILL);
        OrderStrasse::TearDown();
    }
    // The process of the bridge's window on the bus, 0 while there is none.
    static int32_t brueckenProzess()
    {
        platform::winmsg::Bus& bus = platform::winmsg::Bus::instance();
        const platform::winmsg::Handle h = bus.findExact("QV-Trans");
        return h ? static_cast<int32_t>(bus.processOf(h)) : 0;
    }
};

TEST_F(StartendeOrderStrasse, TheBridgeTheOrderFormStartsIsHiddenAndEndsWithTheProgram)
{
    haupt->m2_00.item(0)->trigger();
    ASSERT_TRUE(tix::OrderFormDa());
    int32_t pid = 0;
    ASSERT_TRUE(linktest::warteBis([&] { return (pid = brueckenProzess()) != 0; }, 10000));
    EXPECT_TRUE(linktest::warteBis([&] { return tix::OrderForm().logik().link().Angemeldet(); }, 10000));
    // Started with window style 0: the bridge shows no window.
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string umgebung((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(umgebung.find(std::string("VX_FENSTERSTIL=0") + '\0'), std::string::npos);
    // The program's end ends it.
    ASSERT_TRUE(static_cast<bool>(tix::BrueckeBeenden));
    tix::BrueckeBeenden();
    EXPECT_TRUE(linktest::warteBis([&] { return !tix::ProzessLaeuft(pid); }, 5000)) << "qvtrans " << pid << " still runs";
    EXPECT_EQ(brueckenProzess(), 0);
}

}  // namespace
