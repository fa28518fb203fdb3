// The order bridge the order form starts, around a kill of the main program: the hidden bridge
// ends with its starter, the next start has one bridge logged on, and the orderly end leaves no
// bridge and a free port.
#include "tixmain/tests/e2e_fixture.h"
#include "core/testing/child_signal.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

class TixmainOrderBridge : public TixmainDemoRoad {
protected:
    quint16 port = 0;
    fs::path bruecke = vx::ImBuild(QVTRANS_PROGRAM);

    void SetUp() override
    {
        TixmainDemoRoad::SetUp();
        ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), true,
                                                  {QStringLiteral("--verlauf")}));
        busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
        ASSERT_TRUE(busPtr->available()) << busPtr->error();
        // A port of its own for the bridge and the order form, beside other runs on the machine.
        {
            QTcpServer s;
            ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
            port = s.serverPort();
        }
        e2e_schreibeText(programm / "qvtrans.ini", std::to_string(port) + "\r\n127.0.0.1\r\nUSER\r\n");
        e2e_schreibeText(programm / "kelvaron.ini",
                         "\"USER\"\r\n\"" + std::to_string(port) + "\"\r\n\"127.0.0.1\"\r\n 0 \r\n 0 \r\n 0 \r\n");
        fs::create_symlink(bruecke, programm / "qvtrans");
        env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_MENUKLICK_MODUL))));
        env.insert("VX_MENUKLICK", QStringLiteral("&Kelvaron"));
    }
    void TearDown() override
    {
        for (uint32_t pid : brueckenProzesse()) core::SignalAnId(pid, SIGKILL);
        TixmainDemoRoad::TearDown();
    }
    static void e2e_schreibeText(const fs::path& p, const std::string& text)
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The bridge processes of this run's program folder, with a window or without.
    std::vector<uint32_t> brueckenProzesse() const { return prozesseVon(bruecke); }
    bool portFrei() const
    {
        QTcpServer s;
        return s.listen(QHostAddress::LocalHost, port);
    }
    // How often the day's order protocol shows the form logged on to a bridge.
    std::size_t anmeldungen() const
    {
        std::size_t n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(programm, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("KV", 0) != 0 || name.size() < 4 || name.substr(name.size() - 4) != ".prt") continue;
            const std::string text = e2e_lies(e.path());
            for (std::size_t p = text.find("Anmeldung bei QVTRANS gepr"); p != std::string::npos;
                 p = text.find("Anmeldung bei QVTRANS gepr", p + 1))
                ++n;
        }
        return n;
    }
    // The order form opened from the menu has started its bridge and logged on to it.
    void formAngemeldet(QProcess& p, std::size_t anzahl)
    {
        env.insert("VX_MENUKLICK_BERICHT", QString::fromStdString((wurzelPfad() / ("menu" + std::to_string(anzahl) + ".txt")).string()));
        ASSERT_NO_FATAL_FAILURE(starteTix(p));
        ASSERT_TRUE(e2e_warte([&] { return anmeldungen() >= anzahl; }, std::chrono::steady_clock::now() + std::chrono::seconds(60)))
            << "the order form did not log on to a bridge; bridges: " << brueckenProzesse().size();
    }
    fs::path wurzelPfad() const { return fs::path(wurzel.path().toStdString()); }
    bool binnen(const std::function<bool()>& b, int sekunden)
    {
        return e2e_warte(b, std::chrono::steady_clock::now() + std::chrono::seconds(sekunden));
    }
};

TEST_F(TixmainOrderBridge, AKilledMainProgramLeavesNoBridgeAndTheNextStartHasOneThatEndsWithIt)
{
    ASSERT_NO_FATAL_FAILURE(formAngemeldet(tix, 1));
    ASSERT_EQ(brueckenProzesse().size(), 1u);
    const uint32_t erste = brueckenProzesse().front();

    // kill -9: the hidden bridge has no window its user could close; it ends by itself.
    ASSERT_TRUE(vx::SignalAnKind(tix, SIGKILL, "tixmain"));
    ASSERT_TRUE(tix.waitForFinished(10000));
    EXPECT_TRUE(binnen([&] { return !e2e_laeuft(erste); }, 15)) << "the bridge of the killed program still runs";
    EXPECT_TRUE(binnen([&] { return portFrei(); }, 5)) << "port " << port << " is still held";

    // The next start: one bridge, the form logged on to it.
    QProcess zweiter;
    ASSERT_NO_FATAL_FAILURE(formAngemeldet(zweiter, 2));
    EXPECT_EQ(brueckenProzesse().size(), 1u);
    EXPECT_TRUE(binnen([&] { return busPtr->findExact("QV-Trans") != 0; }, 5));

    // The orderly end ends it and frees its port.
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(zweiter));
    EXPECT_TRUE(binnen([&] { return brueckenProzesse().empty(); }, 10)) << "qvtrans is still running";
    EXPECT_TRUE(binnen([&] { return portFrei(); }, 5)) << "port " << port << " is still held";
}

// A bridge the user started by hand is the user's: the order form logs on to it, and neither a
// kill of the main program nor its orderly end ends it.
TEST_F(TixmainOrderBridge, ABridgeStartedByHandOutlivesTheMainProgram)
{
    QProcess hand;
    QProcessEnvironment ohne = env;
    ohne.remove("LD_PRELOAD");
    hand.setProcessEnvironment(ohne);
    hand.setWorkingDirectory(QString::fromStdString(programm.string()));
    hand.start(QString::fromStdString(bruecke.string()), {});
    ASSERT_TRUE(hand.waitForStarted(5000));
    ASSERT_TRUE(binnen([&] { return busPtr->findExact("QV-Trans") != 0; }, 20));

    ASSERT_NO_FATAL_FAILURE(formAngemeldet(tix, 1));
    EXPECT_EQ(brueckenProzesse().size(), 1u);
    ASSERT_TRUE(vx::SignalAnKind(tix, SIGKILL, "tixmain"));
    ASSERT_TRUE(tix.waitForFinished(10000));
    QProcess zweiter;
    ASSERT_NO_FATAL_FAILURE(formAngemeldet(zweiter, 2));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(zweiter));
    // It listens again and asks the next client who it is.
    QByteArray gelesen;
    EXPECT_TRUE(binnen([&] {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(200)) return false;
        for (int i = 0; i < 10 && !gelesen.contains("WHOISIT"); ++i)
            if (s.waitForReadyRead(100)) gelesen += s.readAll();
        return gelesen.contains("WHOISIT");
    }, 15)) << gelesen.toStdString();
    EXPECT_EQ(hand.state(), QProcess::Running);
    EXPECT_EQ(brueckenProzesse().size(), 1u);
    hand.kill();
    hand.waitForFinished(5000);
}

}  // namespace
