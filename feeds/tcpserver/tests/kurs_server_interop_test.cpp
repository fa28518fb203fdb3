// The quote server on real sockets against the feed adapter's data-server client over
// loopback: login, the table, quote lines of the intake decoded into item records, a wrong
// password, a refused second connection from the same address, and silent connections that
// lock nobody out.
#include <gtest/gtest.h>

#include "apps/feedadapter/dataserver/daten_client.h"
#include "core/runtime/clock.h"
#include "core/runtime/password_hash.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/server_settings.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "formats/puffer_satz.h"
#include "realtime/server_lines.h"
#include "core/testing/program_folder_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

class ProbeAdapter : public hapl::DatenAdapter {
public:
    void ItemsVerarbeiten(const hapl::ItemSatz& item) override { items.push_back(item); }
    void Herzschlag() override { ++herzschlaege; }
    void TextAnHauptprogramm(const std::string&) override {}
    std::string SeiteLaden(const std::string&) override { return {}; }
    void Meldung(const std::string&) override {}
    std::vector<hapl::ItemSatz> items;
    int herzschlaege = 0;
};

bool pumpBis(const std::function<bool()>& fertig, int ms = 5000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void pumpEine(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class KursServerInteropTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Real sockets wait on the real clock.
        core::clock::UseSystem();
        tix::ResetStartFiles();
        tix::ResetServerLines();
        tix::ResetWertpapiere();
        tix::DimensioniereWPTabellen(3);
        tix::WPAnzahl[0] = 2;
        tix::WPTabelle[1].LorbaneTicker = "AAA";
        tix::WPTabelle[1].TenforeAlias = "ALIAS1";
        tix::WPTabelle[2].LorbaneTicker = "BBB";
        writeFile("LorServer.uid", "kunde\r\n");
        tix::SchreibServerZugang({"", core::PasswortHash("geheim", 1000)});
        tix::TCPKursServerAn = 1;
        tix::TCPTickerArt = 8;
        server = &tix::TcpServerLaden();
        server->Felder.PortKurse = "0";
        server->Felder.PortSignale = "0";
        server->C_verbinden_Click();
        port = server->KursSockets().LokalerPort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override
    {
        clients.clear();
        adapter.clear();
        tix::ResetTcpServer();
        tix::ResetServerLines();
        tix::ResetStartFiles();
        tix::ResetWertpapiere();
        ProgramFolderTest::TearDown();
    }

    hapl::DatenClient& neuerClient(const std::string& login)
    {
        adapter.push_back(std::make_unique<ProbeAdapter>());
        // The adapter's securities in its own order: BBB is its 1, AAA its 2.
        clients.push_back(std::make_unique<hapl::DatenClient>(*adapter.back(), std::vector<std::string>{"", "BBB", "AAA"}));
        hapl::DatenClient& c = *clients.back();
        c.Einstellungen().Adresse = "127.0.0.1";
        c.Einstellungen().Port = std::to_string(port);
        c.Einstellungen().Login = login;
        c.Verbinden();
        return c;
    }

    tix::KursServer* server = nullptr;
    int32_t port = 0;
    std::vector<std::unique_ptr<ProbeAdapter>> adapter;
    std::vector<std::unique_ptr<hapl::DatenClient>> clients;
};

TEST_F(KursServerInteropTest, FeedAdapterClientLogsInAndDecodesQuoteLines)
{
    // A wrong password: the server closes the connection.
    hapl::DatenClient& falsch = neuerClient("kunde:falsch");
    ASSERT_TRUE(pumpBis([&] { return falsch.SocketZustand() != hapl::kSockVerbunden; }));
    EXPECT_FALSE(falsch.TabelleDa());
    EXPECT_EQ(server->Verbindung(1).Angemeldet, 0);

    hapl::DatenClient& c = neuerClient("kunde:geheim");
    ASSERT_TRUE(pumpBis([&] { return c.TabelleDa(); }));
    EXPECT_EQ(c.ServerAnzahl(), 2);
    EXPECT_EQ(c.Serverzuordnung(1), 2);
    EXPECT_EQ(c.Serverzuordnung(2), 1);
    EXPECT_EQ(server->Verbindung(1).Benutzer, "KUNDE");  // the closed socket was reused

    // The first line after the activation is held back when it comes within 3 s.
    formats::PufferSatz p;
    p.Letzter = 100.5f;
    p.Volumen = 5000;
    p.Geld = 100.0f;
    p.Geldgroesse = 20;
    p.Brief = 100.75f;
    p.Briefgroesse = 30;
    tix::kurs_weiterreichen(p, 1, 1);
    tix::kurs_weiterreichen(p, 1, 1);
    ProbeAdapter& a = *adapter.back();
    ASSERT_TRUE(pumpBis([&] { return !a.items.empty(); }));
    hapl::ItemSatz erwartet;
    erwartet.Laufnummer = 2;
    erwartet.Wertpapier = 2;
    erwartet.Aenderung = 1;
    erwartet.Letzter = 100.5f;
    erwartet.Volumen = 5000;
    erwartet.Geld = 100.0f;
    erwartet.Geldgroesse = 20;
    erwartet.Brief = 100.75f;
    erwartet.Briefgroesse = 30;
    EXPECT_EQ(a.items.back(), erwartet);

    // Kind 0 names the security by its alias ticker, which is no quote-line mark for the
    // client: the frame arrives and is counted, no item is made.
    const auto zaehler = c.DatenZaehler();
    const auto vorItems = a.items.size();
    tix::TCPTickerArt = 0;
    tix::kurs_weiterreichen(p, 1, 1);
    ASSERT_TRUE(pumpBis([&] { return c.DatenZaehler() > zaehler; }));
    EXPECT_EQ(a.items.size(), vorItems);

    // A second connection from the same address is refused.
    hapl::DatenClient& zweiter = neuerClient("kunde:geheim");
    pumpEine(300);
    EXPECT_FALSE(zweiter.TabelleDa());
    EXPECT_NE(zweiter.SocketZustand(), hapl::kSockVerbunden);
    EXPECT_EQ(server->Sockets(), 1);
}

TEST_F(KursServerInteropTest, SilentLocalConnectionsDoNotCutOffANewClient)
{
    std::vector<std::unique_ptr<QTcpSocket>> still;
    for (int i = 0; i < 2; ++i) {
        still.push_back(std::make_unique<QTcpSocket>());
        still.back()->connectToHost("127.0.0.1", static_cast<quint16>(port));
    }
    ASSERT_TRUE(pumpBis([&] { return server->Sockets() == 2; }));
    // The newcomer gets the prompt, not an end of the connection, and logs in.
    QTcpSocket roh;
    QByteArray erhalten;
    QObject::connect(&roh, &QTcpSocket::readyRead, [&] { erhalten += roh.readAll(); });
    roh.connectToHost("127.0.0.1", static_cast<quint16>(port));
    ASSERT_TRUE(pumpBis([&] { return erhalten.contains("!;USER") || roh.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(erhalten, QByteArray("\x01!;USER\x02"));
    roh.abort();
    hapl::DatenClient& c = neuerClient("kunde:geheim");
    ASSERT_TRUE(pumpBis([&] { return c.TabelleDa(); }));
    // The silent ones are closed by the server once the login time has passed.
    ASSERT_TRUE(pumpBis([&] { return still[0]->state() == QAbstractSocket::UnconnectedState &&
                                     still[1]->state() == QAbstractSocket::UnconnectedState; },
                        static_cast<int>(tix::kAnmeldeFristMs) + 3000));
    EXPECT_EQ(c.SocketZustand(), hapl::kSockVerbunden);
}

}  // namespace
