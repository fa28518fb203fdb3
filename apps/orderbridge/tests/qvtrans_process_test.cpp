// The real qvtrans with its simulated broker, driven over loopback by a raw test client and by
// the order form's own link.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "orders/link/bridge_link.h"

#include "orders/engine/order_records.h"
#include "orders/link/testing/fake_bridge.h"

#include "core/program_globals.h"

#include "formats/qvtrans_link.h"
#include "platform/winmsg/bus.h"

#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/types.h>

namespace prozess {

namespace Q = formats::QvTrans;
const std::string kProzessSchluessel(64, 'c');

bool warte(const std::function<bool()>& b, int ms = 5000) { return linktest::warteBis(b, ms); }

// The order form's link logs on to the bridge on the port, retrying while the bridge comes up.
bool meldeAn(tix::BridgeLink& link, quint16 port)
{
    link.Einstellungen.Text3 = "127.0.0.1";
    link.Einstellungen.Text2 = std::to_string(port);
    link.Spaeter = [](int, std::function<void()> f) { f(); };
    for (int i = 0; i < 20; ++i) {
        link.Command11_Click();
        if (warte([&] { return link.Angemeldet(); }, 500)) return true;
    }
    return false;
}

quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A raw client: frames in, frames out.
struct Client {
    QTcpSocket s;
    Q::RahmenSchneider puffer;
    std::vector<std::string> frames;
    void lesen()
    {
        const QByteArray b = s.readAll();
        puffer.anhaengen(std::string(b.constData(), static_cast<size_t>(b.size())));
        while (auto f = puffer.naechster()) frames.push_back(*f);
    }
    void senden(const std::string& t)
    {
        const std::string r = Q::Rahmen(t);
        s.write(r.data(), static_cast<qint64>(r.size()));
        s.flush();
    }
    // Waits for a frame beginning with the text; its index, or -1.
    int warteAuf(const std::string& vorne, size_t ab = 0)
    {
        int gefunden = -1;
        warte([&] {
            lesen();
            for (size_t i = ab; i < frames.size(); ++i)
                if (frames[i].rfind(vorne, 0) == 0) {
                    gefunden = static_cast<int>(i);
                    return true;
                }
            return s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0 && false;
        });
        return gefunden;
    }
    // Logs on with the bridge's key and the client's nonce nC: the index of "USER OK", -1 when
    // it does not come; nB gets the bridge's nonce.
    int anmelden(const std::string& nC, std::string& nB)
    {
        const int w = warteAuf("WHOISIT;");
        if (w < 0) return -1;
        nB = frames[static_cast<size_t>(w)].substr(8);
        senden(Q::UserAntwort(kProzessSchluessel, "USER", nB, nC));
        return warteAuf("USER OK;");
    }
};

class QvTransProzess : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        port = freierPort();
        writeFile("qvtrans.ini", std::to_string(port) + "\r\n127.0.0.1\r\nUSER\r\n");
        writePrivateFile("qvtrans.key", kProzessSchluessel + "\r\n");
        writeFile("brokersim.txt", "0;ES;4711.25\r\n");
        prozess.setWorkingDirectory(QString::fromStdString(folder()));
        prozess.start(QString::fromStdString(vx::ImBuild(QVTRANS_PROGRAM)), {});
        ASSERT_TRUE(prozess.waitForStarted(5000));
        ASSERT_TRUE(warte([] { return platform::winmsg::Bus::instance().findExact("QV-Trans") != 0; }, 10000));
    }
    void TearDown() override
    {
        prozess.kill();
        prozess.waitForFinished(3000);
        ProgramFolderTest::TearDown();
    }
    bool verbinde(Client& c)
    {
        for (int i = 0; i < 100; ++i) {
            c.s.connectToHost("127.0.0.1", port);
            if (c.s.waitForConnected(100)) return true;
            c.s.abort();
            QThread::msleep(50);
        }
        return false;
    }
    quint16 port = 0;
    QProcess prozess;
};

TEST_F(QvTransProzess, ClientLogsOnAndAnOrderIsFilled)
{
    Client c;
    ASSERT_TRUE(verbinde(c));
    std::string nB;
    const std::string nC = Q::Nonce();
    const int ok = c.anmelden(nC, nB);
    ASSERT_GE(ok, 0);
    EXPECT_TRUE(Q::PruefeUserOk(kProzessSchluessel, nB, nC, c.frames[static_cast<size_t>(ok)].substr(8)));
    // Before the workstation is connected every call answers 504.
    c.senden("REQIDS");
    EXPECT_GE(c.warteAuf("ERRMSG; -1; 504;"), 0);
    c.senden("CONNECT;;7496");
    EXPECT_GE(c.warteAuf("NEXTVALIDID; 1"), 0);
    const size_t ab = c.frames.size();
    c.senden("PLACEORDER; 1;BUY; 2;ES;FUT;202603; 0;;GLOBEX;USD;MKT; 0; 0");
    const int gefuellt = c.warteAuf("ORDERSTATUS; 1;Filled", ab);
    ASSERT_GE(gefuellt, 0);
    std::vector<std::string> worte;
    for (size_t i = ab; i <= static_cast<size_t>(gefuellt); ++i) worte.push_back(Q::TeileFelder(c.frames[i], 3)[1] + ":" + Q::TeileFelder(c.frames[i], 3)[2]);
    EXPECT_NE(std::find(worte.begin(), worte.end(), "ORDERSTATUS: 1"), worte.end());
    EXPECT_NE(std::find(worte.begin(), worte.end(), "PERMID: 1"), worte.end());
    EXPECT_NE(std::find(worte.begin(), worte.end(), "EXECDETAILS: 1"), worte.end());
    const auto f = Q::TeileFelder(c.frames[static_cast<size_t>(gefuellt)], 20);
    EXPECT_EQ(f[4], " 2");
    EXPECT_EQ(f[5], " 0");
    EXPECT_EQ(f[6], " 4711.25");
    // A cancel of an order that is not open: error 135 with its id.
    c.senden("CANCELORDER; 1");
    EXPECT_GE(c.warteAuf("ERRMSG;  1; 135;Can't find order with id = 1"), 0);
}

// Asked to close (as the order form's program does at its end) while a client is logged on,
// the bridge ends in order, not by a crash.
TEST_F(QvTransProzess, ClosedWhileAClientIsLoggedOnItEndsInOrder)
{
    Client c;
    ASSERT_TRUE(verbinde(c));
    std::string nB;
    ASSERT_GE(c.anmelden(Q::Nonce(), nB), 0);
    platform::winmsg::Bus& bus = platform::winmsg::Bus::instance();
    bus.requestClose(bus.findExact("QV-Trans"), 5000);
    ASSERT_TRUE(prozess.waitForFinished(10000));
    EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prozess.exitCode(), 0);
}

TEST_F(QvTransProzess, AWrongMacIsDroppedAndTheBridgeListensAgain)
{
    {
        Client c;
        ASSERT_TRUE(verbinde(c));
        const int w = c.warteAuf("WHOISIT;");
        ASSERT_GE(w, 0);
        const std::string nB = c.frames[static_cast<size_t>(w)].substr(8);
        c.senden(Q::UserAntwort(std::string(64, 'd'), "USER", nB, Q::Nonce()));
        c.senden("CONNECT;;7496");
        EXPECT_TRUE(warte([&] {
            c.lesen();
            return c.s.state() == QAbstractSocket::UnconnectedState;
        }));
        EXPECT_EQ(c.frames.size(), 1u);  // nothing after WHOISIT
    }
    Client d;
    ASSERT_TRUE(verbinde(d));
    EXPECT_GE(d.warteAuf("WHOISIT;"), 0);
}

// A local client that connects and says nothing holds nobody out: a second client gets its
// WHOISIT at once and logs on, and the silent one is dropped within a few seconds.
TEST_F(QvTransProzess, ASilentClientLocksNobodyOut)
{
    Client stumm;
    ASSERT_TRUE(verbinde(stumm));
    ASSERT_GE(stumm.warteAuf("WHOISIT;"), 0);
    Client c;
    QElapsedTimer uhr;
    uhr.start();
    ASSERT_TRUE(verbinde(c));
    const int w = c.warteAuf("WHOISIT;");
    ASSERT_GE(w, 0);
    EXPECT_LT(uhr.elapsed(), 2000);
    const std::string nB = c.frames[static_cast<size_t>(w)].substr(8);
    c.senden(Q::UserAntwort(kProzessSchluessel, "USER", nB, Q::Nonce()));
    ASSERT_GE(c.warteAuf("USER OK;"), 0);
    // Now a third one is turned away at once, and the one logged on keeps its link.
    Client dritter;
    ASSERT_TRUE(verbinde(dritter));
    EXPECT_TRUE(warte([&] {
        dritter.s.waitForDisconnected(50);
        dritter.lesen();
        return dritter.s.state() == QAbstractSocket::UnconnectedState;
    }, 3000));
    EXPECT_TRUE(dritter.frames.empty());
    c.senden("HI");
    EXPECT_GE(c.warteAuf("HERE I AM;"), 0);
}

TEST_F(QvTransProzess, AClientThatNeverLogsOnIsDropped)
{
    Client stumm;
    ASSERT_TRUE(verbinde(stumm));
    ASSERT_GE(stumm.warteAuf("WHOISIT;"), 0);
    EXPECT_TRUE(warte([&] {
        stumm.s.waitForReadyRead(20);
        stumm.lesen();
        return stumm.s.state() == QAbstractSocket::UnconnectedState;
    }, 9000));
    const std::string log = readFile("qvtrans.log");
    EXPECT_NE(log.find("Keine Anmeldung innerhalb von 5 Sekunden - Verbindung getrennt"), std::string::npos) << log;
}

struct FormWirt final : tix::LinkWirt {
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::string> prot;
    void l2add(const std::string& t) override { prot.push_back(t); }
    void warning(const std::string& t) override { prot.push_back(t); }
    void verarbeiten(const std::vector<std::string>& f) override { zeilen.push_back(f); }
    void pelmoraBlock(const std::string&, const std::string&) override {}
    void nachVerbinden() override {}
    void kelvaronAktivAn() override {}
    void verbindungstest() override {}
    void statusLabel(const std::string&, int32_t) override {}
    void daueralarm(const std::string&) override {}
    void daueralarmAus() override {}
    bool hat(const std::string& wort, const std::string& f2, const std::string& f3 = {}) const
    {
        return std::any_of(zeilen.begin(), zeilen.end(), [&](const auto& z) {
            return z[1] == wort && z[2] == f2 && (f3.empty() || z[3] == f3);
        });
    }
};

TEST_F(QvTransProzess, TheOrderFormsLinkPlacesAnOrder)
{
    tix::ResetOrderTables();
    FormWirt wirt;
    tix::BridgeLink link(wirt);
    const bool angemeldet = meldeAn(link, port);
    ASSERT_TRUE(angemeldet);
    link.Tws1M_connect("", 7496);
    ASSERT_TRUE(warte([&] { return wirt.hat("NEXTVALIDID", " 1"); }));
    link.Tws1M_placeorder(1, "BUY", 1, "ES", "FUT", "202603", 0, "", "GLOBEX", "USD", "LMT", 4700, 0);
    ASSERT_TRUE(warte([&] { return wirt.hat("ORDERSTATUS", " 1", "Submitted"); }));
    EXPECT_FALSE(wirt.hat("ORDERSTATUS", " 1", "Filled"));  // 4711.25 is above the limit
    link.Tws1M_placeorder(2, "SELL", 1, "ES", "FUT", "202603", 0, "", "GLOBEX", "USD", "MKT", 0, 0);
    ASSERT_TRUE(warte([&] { return wirt.hat("ORDERSTATUS", " 2", "Filled"); }));
    EXPECT_TRUE(wirt.hat("EXECDETAILS", " 2"));
    link.TWS_senden("CANCELORDER; 1", 0);
    ASSERT_TRUE(warte([&] { return wirt.hat("ORDERSTATUS", " 1", "Cancelled"); }));
    link.Schliessen();
    tix::ResetOrderTables();
}

// The order form starts the bridge itself: the bridge runs in the program folder, listens from
// its start (no LISTEN pressed), makes its key where the form reads it, and the form logs on.
class QvTransVomFormular : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        auto& bus = platform::winmsg::Bus::instance();
        if (const auto h = bus.findExact("QV-Trans")) {
            if (const uint32_t pid = bus.processOf(h)) core::SignalAnId(pid, SIGKILL);
        }
        tix::ResetOrderTables();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(QvTransVomFormular, DerSchluesselLiegtImProgrammordnerUndDieBrueckeLauschtAbStart)
{
    tix::ResetOrderTables();
    tix::Basispfad = folder();
    const quint16 port = freierPort();
    writeFile("qvtrans.ini", std::to_string(port) + "\r\n127.0.0.1\r\nUSER\r\n");
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    ok.start(20);
    FormWirt wirt;
    tix::BridgeLink link(wirt);
    const bool angemeldet = meldeAn(link, port);
    EXPECT_TRUE(angemeldet);
    EXPECT_TRUE(Q::LiesSchluessel(Q::SchluesselPfad(folder())).has_value());
    link.Schliessen();
}

}  // namespace prozess
