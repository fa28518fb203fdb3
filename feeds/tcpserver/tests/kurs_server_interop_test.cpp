// The quote server on real sockets against the feed adapter's data-server client over
// loopback: login, the table, quote lines of the intake decoded into item records, a wrong
// password, a refused second connection from the same address, silent connections that lock
// nobody out, clients that stop reading, immediate reconnects, senders of junk and many log-ons
// at once with the password of the default strength.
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
#include "feeds/testing/loopback_client.h"
#include "formats/puffer_satz.h"
#include "realtime/server_lines.h"
#include "core/testing/program_folder_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

// A plain blocking client socket on loopback, outside the event loop: it connects, sends and
// closes when the test says, whatever the server's loop is doing.
struct RohClient {
    int fd = -1;
    // From the loopback address 127.0.0.<von>.
    explicit RohClient(int32_t port, int von = 1)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // No send and no connect waits long for a server whose loop is busy elsewhere.
        const timeval frist{0, 300000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &frist, sizeof frist);
        sockaddr_in eigen{};
        eigen.sin_family = AF_INET;
        eigen.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + static_cast<uint32_t>(von));
        ::bind(fd, reinterpret_cast<sockaddr*>(&eigen), sizeof eigen);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) zu();
    }
    ~RohClient() { zu(); }
    RohClient(const RohClient&) = delete;
    RohClient& operator=(const RohClient&) = delete;
    bool senden(const std::string& t) const { return fd >= 0 && ::send(fd, t.data(), t.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(t.size()); }
    void zu()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // What has arrived so far, without waiting.
    std::string lesen() const
    {
        std::string r;
        char b[4096];
        for (ssize_t n; fd >= 0 && (n = ::recv(fd, b, sizeof b, MSG_DONTWAIT)) > 0;) r.append(b, static_cast<std::size_t>(n));
        return r;
    }
};

class KursServerInteropTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Real sockets wait on the real clock.
        server = &feedtest::KursServerAufLoopback(core::PasswortHash("geheim", 1000), port);
        tix::WPTabelle[1].TenforeAlias = "ALIAS1";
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

TEST_F(KursServerInteropTest, AClientThatStopsReadingIsClosedBeforeItsQueueOutgrowsTheBound)
{
    RohClient stumm(port);
    ASSERT_TRUE(pumpBis([&] { return server->Sockets() == 1; }));
    ASSERT_TRUE(stumm.senden("\x01kunde:geheim\x02"));
    ASSERT_TRUE(pumpBis([&] { return server->Verbindung(1).Angemeldet == 1; }));
    // Lines far faster than anybody reads; the kernel's buffers fill first, then the queue.
    const std::string zeile(16 * 1024, 'x');
    int64_t hoechstens = 0;
    for (int i = 0; i < 4000 && server->KursSockets().Zustand(1) == tix::sock::Verbunden; ++i) {
        core::clock::Advance(1);
        tix::TcpServerLaden().DDEKURS_Change(zeile);
        hoechstens = std::max(hoechstens, server->KursSockets().Unversandt(1));
    }
    EXPECT_NE(server->KursSockets().Zustand(1), tix::sock::Verbunden) << "never closed";
    EXPECT_GT(hoechstens, 0);
    EXPECT_LE(hoechstens, tix::kSendestauBytes + static_cast<int64_t>(zeile.size()) + 2);
    EXPECT_TRUE(std::any_of(server->Lprot.begin(), server->Lprot.end(),
                            [](const std::string& z) { return z.find("socket  1 liest nicht:") != std::string::npos; }));
}

TEST_F(KursServerInteropTest, AnImmediateReconnectAfterALogOffIsAskedForItsUser)
{
    // Each client logs on, logs off and connects again at once, before the server's loop has
    // seen the close: the new connection is never taken for a duplicate.
    for (int runde = 0; runde < 20; ++runde) {
        auto alt = std::make_unique<RohClient>(port);
        ASSERT_TRUE(alt->senden("\x01kunde:geheim\x02"));
        ASSERT_TRUE(pumpBis([&] { return alt->lesen().find("!;T;0") != std::string::npos; })) << runde;
        // Closed by the client, not yet seen by the server's loop.
        const int16_t idx = [&] {
            for (int16_t k = 1; k <= server->Sockets(); ++k)
                if (server->Verbindung(k).Angemeldet == 1 && server->KursSockets().Zustand(k) == tix::sock::Verbunden) return k;
            return int16_t{0};
        }();
        ASSERT_NE(idx, 0);
        EXPECT_TRUE(server->KursSockets().NochOffen(idx));
        alt.reset();
        EXPECT_EQ(server->KursSockets().Zustand(idx), tix::sock::Verbunden);
        EXPECT_FALSE(server->KursSockets().NochOffen(idx));
        RohClient neu(port);
        std::string erhalten;
        ASSERT_TRUE(pumpBis([&] { return (erhalten += neu.lesen()).find("!;USER") != std::string::npos; }, 3000))
            << "round " << runde << " was not asked";
        ASSERT_TRUE(neu.senden("\x01kunde:geheim\x02"));
        ASSERT_TRUE(pumpBis([&] { return (erhalten += neu.lesen()).find("!;T;0") != std::string::npos; })) << runde;
    }
    EXPECT_FALSE(std::any_of(server->Lprot.begin(), server->Lprot.end(),
                             [](const std::string& z) { return z.find("Doppelte IP") != std::string::npos; }));
}

TEST_F(KursServerInteropTest, SendersOfJunkDoNotKeepNewConnectionsFromBeingAsked)
{
    // Ten clients that send junk without a pause from their own threads, each connecting
    // again when the server closes it, for a few seconds (the server's loop may take in their
    // connections all that time).
    std::atomic<bool> ende{false};
    const auto laermEnde = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    std::vector<std::thread> laerm;
    for (int i = 0; i < 10; ++i)
        laerm.emplace_back([&, i] {
            // Half of them send commands the server closes them for, half a frame that never ends.
            const std::string muell = i % 2 == 0 ? "\x01" + std::string(200, static_cast<char>('a' + i)) + "=\x02"
                                                 : "\x01" + std::string(4000, '#');
            const auto weiter = [&] { return !ende && std::chrono::steady_clock::now() < laermEnde; };
            while (weiter()) {
                RohClient c(port);
                for (int n = 0; n < 2000 && weiter() && c.senden(muell); ++n) {
                }
            }
        });
    // Forty clients at once, each from its own address, answering the question for its user as
    // soon as it comes.
    constexpr int kNeue = 40;
    std::atomic<int> fertig{0}, angemeldet{0};
    std::vector<std::thread> neue;
    for (int i = 0; i < kNeue; ++i)
        neue.emplace_back([&, i] {
            auto c = std::make_unique<RohClient>(port, 2 + i);
            std::string erhalten;
            bool gefragt = false;
            const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!ende && std::chrono::steady_clock::now() < bis && erhalten.find("!;T;0") == std::string::npos) {
                // A connect the loaded machine's full backlog let time out is tried again, as a
                // real client does; what counts is that every taken connection is asked.
                if (c->fd < 0) c = std::make_unique<RohClient>(port, 2 + i);
                erhalten += c->lesen();
                if (!gefragt && erhalten.find("!;USER") != std::string::npos) gefragt = c->senden("\x01kunde:geheim\x02");
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (erhalten.find("!;T;0") != std::string::npos) ++angemeldet;
            ++fertig;
            // Held open until all are through, so that none frees its socket for another.
            while (!ende) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    pumpBis([&] { return fertig == kNeue; }, 25000);
    ende = true;
    for (std::thread& t : neue) t.join();
    for (std::thread& t : laerm) t.join();
    EXPECT_EQ(angemeldet, kNeue) << "logged on";
    EXPECT_FALSE(std::any_of(server->Lprot.begin(), server->Lprot.end(),
                             [](const std::string& z) { return z.find("ohne Anmeldung") != std::string::npos; }));
}

// Fifty clients, each from its own address, log on at the same moment with the password of the
// default strength, whose check takes a good part of a second, while a reader is logged on and
// a quote line comes every 20 ms. Every client is asked within 1 s of its connect, all log on
// and stay past the log-on time, and the reader never waits more than 1 s for a line: the
// checks must neither stop the window thread nor run inside each other.
TEST_F(KursServerInteropTest, FiftyLogOnsAtOnceAreAllAskedLoggedOnAndKeptWhileTheReaderGetsItsLines)
{
    using Uhr = std::chrono::steady_clock;
    tix::SchreibServerZugang({"", core::PasswortHash("geheim")});
    QTimer kurse;
    kurse.setInterval(20);
    QObject::connect(&kurse, &QTimer::timeout, [&] { server->DDEKURS_Change("-1;100.5;0;5000;0.0500;20;0.2500;30"); });
    kurse.start();

    constexpr int kAnzahl = 50;
    struct Kunde {
        feedtest::LoopbackKunde k;
        double gefragtMs = -1, angemeldetMs = -1;
        bool erst = false;  // the question came first, the table right after the log-on
        bool zu = false;    // closed by the server
    };
    std::vector<Kunde> kunden(kAnzahl);
    std::atomic<int> bereit{0}, fertig{0};
    std::atomic<bool> los{false};
    std::atomic<bool> aus{false};
    // The reader logs on first and notes when each quote line comes.
    feedtest::LoopbackKunde leser;
    std::mutex zeitenLock;
    std::vector<Uhr::time_point> zeiten;
    std::atomic<int> leserStand{0};  // 1 logged on, -1 failed
    std::thread leserFaden([&] {
        const auto bis = Uhr::now() + std::chrono::seconds(30);
        bool ok = leser.verbinden(static_cast<uint16_t>(port), 2, bis);
        const auto frage = ok ? leser.rahmen(bis) : std::nullopt;
        ok = frage && *frage == "!;USER" && leser.sendeRahmen("kunde:geheim");
        const auto tabelle = ok ? leser.rahmen(bis) : std::nullopt;
        leserStand = tabelle && tabelle->rfind("!;T;0", 0) == 0 ? 1 : -1;
        while (leserStand == 1 && !aus) {
            const auto z = leser.rahmen(Uhr::now() + std::chrono::milliseconds(100));
            if (!z && leser.geschlossen()) break;
            if (!z || z->empty() || (*z)[0] == '!') continue;
            std::lock_guard<std::mutex> l(zeitenLock);
            zeiten.push_back(Uhr::now());
        }
    });
    struct Faeden {
        std::atomic<bool>& aus;
        std::vector<std::thread>& t;
        ~Faeden()
        {
            aus = true;
            for (auto& f : t)
                if (f.joinable()) f.join();
        }
    };
    std::vector<std::thread> faeden;
    faeden.push_back(std::move(leserFaden));
    const Faeden ende{aus, faeden};
    ASSERT_TRUE(pumpBis([&] { return leserStand != 0; }, 30000));
    ASSERT_EQ(leserStand, 1) << "the reader did not log on";

    for (int i = 0; i < kAnzahl; ++i)
        faeden.emplace_back([&, i] {
            Kunde& c = kunden[static_cast<size_t>(i)];
            ++bereit;
            while (!los && !aus) std::this_thread::yield();
            const auto bis = Uhr::now() + std::chrono::seconds(150);
            if (c.k.verbinden(static_cast<uint16_t>(port), 0x10000u + static_cast<uint32_t>(i), bis)) {
                const auto verbunden = Uhr::now();
                const auto frage = c.k.rahmen(bis);
                if (frage && *frage == "!;USER") {
                    c.gefragtMs = std::chrono::duration<double, std::milli>(Uhr::now() - verbunden).count();
                    c.k.sendeRahmen("kunde:geheim/NMD=0");
                    const auto tabelle = c.k.rahmen(bis);
                    c.erst = tabelle && tabelle->rfind("!;T;0", 0) == 0;
                    if (c.erst) c.angemeldetMs = std::chrono::duration<double, std::milli>(Uhr::now() - verbunden).count();
                }
            }
            ++fertig;
            while (c.angemeldetMs >= 0 && !aus) {
                const auto z = c.k.rahmen(Uhr::now() + std::chrono::milliseconds(100));
                if (!z && c.k.geschlossen()) {
                    c.zu = true;
                    break;
                }
            }
        });
    ASSERT_TRUE(pumpBis([&] { return bereit == kAnzahl; }, 30000));
    const auto start = Uhr::now();
    los = true;
    ASSERT_TRUE(pumpBis([&] { return fertig == kAnzahl; }, 170000)) << "clients still logging on";
    // Past the log-on time after the last log-on: nobody who sent a log-on is closed for want of one.
    pumpEine(static_cast<int>(tix::kAnmeldeFristMs) + 1500);
    const auto bisHier = Uhr::now();
    aus = true;
    for (auto& f : faeden) f.join();

    double langsteFrage = 0, langsteAnmeldung = 0;
    for (int i = 0; i < kAnzahl; ++i) {
        const Kunde& c = kunden[static_cast<size_t>(i)];
        EXPECT_GE(c.gefragtMs, 0) << "client " << i << " was never asked";
        EXPECT_LE(c.gefragtMs, 1000) << "client " << i;
        EXPECT_TRUE(c.erst) << "client " << i << " got no table after its log-on";
        EXPECT_FALSE(c.zu) << "client " << i << " was closed";
        langsteFrage = std::max(langsteFrage, c.gefragtMs);
        langsteAnmeldung = std::max(langsteAnmeldung, c.angemeldetMs);
    }
    EXPECT_FALSE(leser.geschlossen()) << "the reader was closed";
    double luecke = 0;
    {
        std::lock_guard<std::mutex> l(zeitenLock);
        auto vorher = start;
        for (const auto& z : zeiten) {
            if (z < start) continue;
            luecke = std::max(luecke, std::chrono::duration<double, std::milli>(z - vorher).count());
            vorher = z;
        }
        luecke = std::max(luecke, std::chrono::duration<double, std::milli>(bisHier - vorher).count());
    }
    EXPECT_LE(luecke, 1000) << "the reader waited that long for a line";
    EXPECT_FALSE(std::any_of(server->Lprot.begin(), server->Lprot.end(),
                             [](const std::string& z) { return z.find("ohne Anmeldung") != std::string::npos; }));
    // The figures of this run, for a look at a slow machine.
    RecordProperty("laengste_frage_ms", static_cast<int>(langsteFrage));
    RecordProperty("laengste_anmeldung_ms", static_cast<int>(langsteAnmeldung));
    RecordProperty("laengste_luecke_ms", static_cast<int>(luecke));
    std::printf("50 log-ons at once: longest question %.0f ms, longest log-on %.0f ms, reader's longest gap %.0f ms\n",
                langsteFrage, langsteAnmeldung, luecke);
}

}  // namespace
