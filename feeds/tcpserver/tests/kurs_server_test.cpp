// The quote server on a socket layer the test drives: logins, frames, the table, the first
// line, socket reuse, duplicates, heartbeats and the outage alarm with a set clock.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/password_hash.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/server_settings.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "feeds/tcpserver/tests/fake_sockets.h"
#include "feeds/testing/modal_closer.h"
#include "formats/puffer_satz.h"
#include "core/main_window_face.h"
#include "realtime/server_lines.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "core/testing/event_wait.h"

#include <QTimer>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <cstdio>

namespace {

using feedtest::FakeSockets;
using tix::KursServer;

std::string R(const std::string& t) { return "\x01" + t + "\x02"; }

class KursServerTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetStartFiles();
        tix::ResetServerLines();
        tix::ResetWertpapiere();
        tix::DimensioniereWPTabellen(5);
        tix::WPAnzahl[0] = 3;
        const char* ticker[] = {"", "AAA", "BBB", ""};
        for (int i = 1; i <= 3; ++i) {
            auto& w = tix::WPTabelle[static_cast<size_t>(i)];
            w.LorbaneTicker = ticker[i];
            w.TenforeAlias = "AL" + std::to_string(i);
            tix::WPOrdner[static_cast<size_t>(i)] = "/daten/WP" + std::to_string(i);
        }
        tix::WPTabelle[2].Optionen = 2;
        writeFile("LorServer.uid", "kunde\r\nHans\r\n");
        tix::SchreibServerZugang({"", core::PasswortHash("geheim", 1000)});
        tix::TCPKursServerAn = 1;
        tix::TCPTickerArt = 8;
        auto k = std::make_unique<FakeSockets>();
        auto s = std::make_unique<FakeSockets>();
        kurse = k.get();
        signale = s.get();
        server = &tix::TcpServerLaden(std::move(k), std::move(s));
        server->C_verbinden_Click();
        pruefungenAbwarten();
    }
    // Every arrival the test drives is handled to its end: the password checks it started have
    // come back.
    void pruefungenAbwarten()
    {
        kurse->NachDaten = [this] { ASSERT_TRUE(vxtest::WarteBis([this] { return server->PruefungenOffen() == 0; })); };
    }
    void TearDown() override
    {
        tix::ResetTcpServer();
        tix::timer_hooks::SpieleKlang = nullptr;
        tix::ResetServerLines();
        tix::ResetStartFiles();
        tix::ResetWertpapiere();
        ProgramFolderTest::TearDown();
    }

    bool protokollHat(const std::string& teil) const
    {
        return std::any_of(server->Lprot.begin(), server->Lprot.end(),
                           [&](const std::string& z) { return z.find(teil) != std::string::npos; });
    }
    // A client that connects from the address and logs in with the text.
    int16_t anmelden(const std::string& adresse, const std::string& login)
    {
        kurse->Anfrage(adresse);
        const int16_t idx = kurse->letzterIdx;
        kurse->Daten(idx, R(login));
        return idx;
    }
    const std::vector<std::string>& gesendet(int16_t idx) { return kurse->socks[idx].gesendet; }
    // The first line after the activation is held back (within 3 s): send one to get past it.
    void ersteZeileWeg()
    {
        core::clock::Advance(4000);
        server->DDEKURS_Change("vorweg");
    }

    feedtest::ModalSchliesser boxen;
    FakeSockets* kurse = nullptr;
    FakeSockets* signale = nullptr;
    KursServer* server = nullptr;
};

TEST_F(KursServerTest, ActivationListensOnLoopbackWithTheFieldPorts)
{
    EXPECT_TRUE(kurse->lauscht);
    EXPECT_EQ(kurse->lauschAdresse, "127.0.0.1");
    EXPECT_EQ(kurse->lauschPort, 4001);
    EXPECT_EQ(signale->lauschPort, 4002);
    EXPECT_EQ(server->Farbe, KursServer::Rahmenfarbe::Gruen);
    // An address in LorServer.pw replaces the loopback address.
    tix::SchreibServerZugang({"10.1.2.3", ""});
    server->Felder.PortKurse = "5001x";
    server->C_verbinden_Click();
    EXPECT_EQ(kurse->lauschAdresse, "10.1.2.3");
    EXPECT_EQ(kurse->lauschPort, 5001);
    // A taken port is reported in the error list.
    kurse->belegt = true;
    server->C_verbinden_Click();
    EXPECT_EQ(server->Fehlerliste.back(), "Adresse wird bereits verwendet");
}

// tcp.ini "1,4711,4711,5,0": both lines give the quote port, the signal port stays 4002; a
// signal port set equal to the quote port is refused where the user and the log see it.
TEST_F(KursServerTest, TcpIniPortsAndASignalPortEqualToTheQuotePort)
{
    tix::ResetStartFiles();
    tix::TCPKursServerAn = 1;
    for (const char* datei : {"1\r\n4701\r\n4711\r\n5\r\n0\r\n", "1\r\n4711\r\n4711\r\n5\r\n0\r\n"}) {
        writeFile("tcp.ini", datei);
        tix::LiesTcpIni();
        server->Felder.PortKurse = tix::TCPKursPort;
        server->Felder.PortSignale = tix::TCPSignalPort;
        server->C_verbinden_Click();
        EXPECT_EQ(kurse->lauschPort, 4711) << datei;
        EXPECT_EQ(signale->lauschPort, 4002) << datei;
        EXPECT_TRUE(signale->lauscht) << datei;
    }
    server->Fehlerliste.clear();
    signale->lauscht = false;
    signale->lauschPort = 0;
    server->Felder.PortSignale = "4711";
    tix::ProtokollAn = 1;
    server->C_verbinden_Click();
    tix::ProtokollAn = 0;
    EXPECT_TRUE(kurse->lauscht);
    EXPECT_FALSE(signale->lauscht);
    ASSERT_FALSE(server->Fehlerliste.empty());
    EXPECT_NE(server->Fehlerliste.back().find("Port Signale gleich Port Kurse"), std::string::npos);
    EXPECT_TRUE(protokollHat("F: TCP-Server Port 4711"));
    const auto& log = tix::ProtokollListe(2).lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) {
        return z.find("F: TCP-Server Port 4711") != std::string::npos;
    }));
}

TEST_F(KursServerTest, LoginNeedsAUserOfTheFileAndTheServerPassword)
{
    struct Fall {
        const char* login;
        bool zugelassen;
        const char* benutzer;
    } faelle[] = {
        {"kunde:geheim/NMD=0", true, "KUNDE"},
        {"KUNDE:geheim/MD=1", true, "KUNDE"},
        {"USER=kunde:geheim", true, "KUNDE"},
        {"TTUSER=hans:geheim", true, "HANS"},
        {"kunde.firma:geheim/NMD=0", true, "KUNDE"},
        {"kunde:falsch/NMD=0", false, "?"},
        {"kunde/NMD=0", false, "?"},  // a name alone admits nobody
        {"fremd:geheim", false, "?"},
        {"ID=rechner", false, "?"},
    };
    int n = 0;
    for (const auto& f : faelle) {
        const int16_t idx = anmelden("10.0.0." + std::to_string(++n), f.login);
        EXPECT_EQ(server->Verbindung(idx).Angemeldet, f.zugelassen ? 1 : 0) << f.login;
        EXPECT_EQ(kurse->Zustand(idx), f.zugelassen ? tix::sock::Verbunden : tix::sock::Geschlossen) << f.login;
        if (f.zugelassen) {
            EXPECT_EQ(server->Verbindung(idx).Benutzer, f.benutzer) << f.login;
            ASSERT_EQ(gesendet(idx).size(), 2u);
            EXPECT_EQ(gesendet(idx)[0], R("!;USER"));
            EXPECT_EQ(gesendet(idx)[1], R("!;T;0;AAA;BBB"));
        }
    }
    EXPECT_TRUE(protokollHat("unbekannter Befehl ID=RECHNER"));
    EXPECT_TRUE(protokollHat("USER FREMD = ??"));
    // The password reaches neither the protocol nor the program log.
    for (const auto& z : server->Lprot) EXPECT_EQ(z.find("geheim"), std::string::npos) << z;
    for (const auto& z : logLines()) EXPECT_EQ(z.find("geheim"), std::string::npos) << z;
}

TEST_F(KursServerTest, WithoutAStoredPasswordNobodyIsAdmitted)
{
    tix::SchreibServerZugang({"", ""});
    tix::ResetTcpServer();
    auto k = std::make_unique<FakeSockets>();
    kurse = k.get();
    server = &tix::TcpServerLaden(std::move(k), std::make_unique<FakeSockets>());
    server->C_verbinden_Click();
    pruefungenAbwarten();
    const int16_t idx = anmelden("10.0.0.1", "kunde:geheim");
    EXPECT_EQ(server->Verbindung(idx).Angemeldet, 0);
    EXPECT_TRUE(protokollHat("USER KUNDE = ??"));
}

TEST_F(KursServerTest, APasswordFileOthersCanReachAdmitsNobodyUntilItsModeIsMended)
{
    const struct Fall {
        unsigned modus;
        const char* was;
    } faelle[] = {{0644, "lesbar"}, {0602, "schreibbar"}, {0666, "lesbar und schreibbar"}};
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.modus));
        const std::string mangel = std::string("LorServer.pw ist für andere Benutzer ") + f.was +
                                   " (chmod 600 LorServer.pw) - niemand wird zugelassen";
        ASSERT_EQ(::chmod((folder() + "LorServer.pw").c_str(), f.modus), 0);
        // Said at the load, in the window's protocol and the program log.
        tix::ResetTcpServer();
        tix::ProtokollAn = 1;
        auto k = std::make_unique<FakeSockets>();
        kurse = k.get();
        server = &tix::TcpServerLaden(std::move(k), std::make_unique<FakeSockets>());
        pruefungenAbwarten();
        tix::ProtokollAn = 0;
        EXPECT_TRUE(protokollHat(mangel));
        const auto& log = tix::ProtokollListe(2).lines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& z) { return z.find(mangel) != std::string::npos; }));
        server->C_verbinden_Click();
        server->Lprot.clear();
        int16_t idx = anmelden("10.0.0." + std::to_string(++n), "kunde:geheim");
        EXPECT_EQ(server->Verbindung(idx).Angemeldet, 0);
        EXPECT_TRUE(protokollHat(mangel));
        EXPECT_TRUE(protokollHat("USER KUNDE = ??"));
        // chmod 600 as the line says: the next login is taken, without a restart.
        ASSERT_EQ(::chmod((folder() + "LorServer.pw").c_str(), 0600), 0);
        idx = anmelden("10.0.0." + std::to_string(++n), "kunde:geheim");
        EXPECT_EQ(server->Verbindung(idx).Angemeldet, 1);
    }
}

TEST_F(KursServerTest, MissingUserFileIsCreatedEmpty)
{
    std::remove((folder() + "LorServer.uid").c_str());
    server->LadeUsers();
    EXPECT_TRUE(server->Benutzerliste().empty());
    EXPECT_EQ(readFile("LorServer.uid"), "");
    EXPECT_FALSE(server->CheckUser("KUNDE"));
    writeFile("LorServer.uid", "\"a,b\", c\r\nMeier\r\n");
    server->LadeUsers();
    EXPECT_EQ(server->Benutzerliste(), (std::vector<std::string>{"a,b", "c", "Meier"}));
    EXPECT_TRUE(server->CheckUser("meier/NMD=0"));
    EXPECT_TRUE(protokollHat("Extra:NMD=0"));
}

// The user file and the access file on each kind of damage: named once, the readable names
// taken (a name with control characters admits nobody), a long user list read whole.
TEST_F(KursServerTest, DamagedUserAndAccessFilesAreNamedOnce)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string viele;
    for (int i = 0; i < 32000; ++i) viele += "kunde" + std::to_string(i) + std::string(240, 'x') + "\r\n";
    vxtest::PruefeLeseschaeden(folder() + "LorServer.uid", {
        {"two users", "kunde\r\nHans\r\n", nullptr},
        {"thirty-two thousand users", viele, nullptr},
        {"a control character", "ku\x01nde\r\nHans\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "kunde\r\nHa", "gekürzt"},
        {"grown past every user", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { server->LadeUsers(); }, hinweise);
    writeFile("LorServer.uid", "ku\x01nde\r\nHans\r\n");
    tix::ResetDateiMeldungen();
    server->LadeUsers();
    EXPECT_EQ(server->Benutzerliste(), std::vector<std::string>{"Hans"});
    EXPECT_FALSE(server->CheckUser("ku\x01nde"));
    writeFile("LorServer.uid", viele);
    server->LadeUsers();
    EXPECT_EQ(server->Benutzerliste().size(), 32000u);

    const std::string zugang = readFile("LorServer.pw");
    vxtest::PruefeLeseschaeden(folder() + "LorServer.pw", {
        {"an address and a hash", "host:4711\r\n" + zugang, nullptr},
        {"a control character in the hash", "host:4711\r\nab\x01" "cd\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past an address and a hash", std::string(4000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::LiesServerZugang(); }, hinweise);
    writeFile("LorServer.pw", "host:4711\r\nab\x01" "cd\r\n");
    tix::ResetDateiMeldungen();
    const tix::ServerZugang z = tix::LiesServerZugang();
    EXPECT_EQ(z.adresse, "host:4711");
    EXPECT_EQ(z.hash, "") << "a damaged hash admits nobody";
    tix::SetHinweisHook(nullptr);
}

TEST_F(KursServerTest, FramesAreJoinedAndTheTableGoesOnce)
{
    kurse->Anfrage("10.0.0.1");
    kurse->Daten(1, "\x01kunde:gehe");
    EXPECT_EQ(server->Verbindung(1).Angemeldet, 0);
    kurse->Daten(1, "im/NMD=0\x02");
    EXPECT_EQ(server->Verbindung(1).Angemeldet, 1);
    // Two frames in one arrival: a second login only renames the user.
    kurse->Daten(1, R("hans:geheim") + R("kunde:geheim"));
    EXPECT_EQ(server->Verbindung(1).Benutzer, "KUNDE");
    EXPECT_EQ(std::count(gesendet(1).begin(), gesendet(1).end(), R("!;T;0;AAA;BBB")), 1);
    // Text without a frame start is one message.
    kurse->Anfrage("10.0.0.2");
    kurse->Daten(2, "hans:geheim");
    EXPECT_EQ(server->Verbindung(2).Benutzer, "HANS");
    // With the framing off the server sends bare texts.
    server->Schalter.KeineRahmen = true;
    ersteZeileWeg();
    server->DDEKURS_Change("-1;1;0;1;0;0;0;0");
    EXPECT_EQ(gesendet(2).back(), "-1;1;0;1;0;0;0;0");
}

TEST_F(KursServerTest, TableFollowsTabAusAktivAndFeedsTheLinePositions)
{
    EXPECT_EQ(server->TabellenNachricht(), "!;T;0;AAA;BBB");
    EXPECT_EQ(tix::TabellenNr, (std::vector<int16_t>{0, 1, 2, 0}));
    EXPECT_EQ(server->Tabellenliste.front(), "1AAA(/daten/WP1)");
    tix::TCPTabAusAktiv = 1;
    server->C_verbinden_Click();
    EXPECT_EQ(server->TabellenNachricht(), "!;T;0;BBB");
    formats::PufferSatz p;
    p.Letzter = 10;
    EXPECT_EQ(tix::KursZeile(p, 1, 8, 0), "");
    EXPECT_EQ(tix::KursZeile(p, 2, 8, 0), "-1;10;0;0;0;0;0;0");
    tix::TCPTabAusAktiv = 0;
    server->AlleHaekchenAktivieren();
    tix::TCPTabAusAktiv = 1;
    server->C_verbinden_Click();
    EXPECT_EQ(server->TabellenNachricht(), "!;T;0;AAA;BBB");
}

// Ticker kind 5 (Lorbane ticker): a security whose ticker field is empty, NUL-padded or holds
// a control byte reaches no client; every frame sent carries printable text only.
TEST_F(KursServerTest, AnEmptyChosenTickerYieldsNoQuoteLine)
{
    tix::TCPTickerArt = 5;
    tix::WPTabelle[1].LorbaneTicker = "AAA" + std::string(11, '\0');
    tix::WPTabelle[3].LorbaneTicker = std::string(14, '\0');
    const int16_t idx = anmelden("10.0.0.1", "kunde:geheim");
    ersteZeileWeg();
    const auto vorher = gesendet(idx).size();
    formats::PufferSatz p;
    p.Letzter = 10;
    struct Fall {
        const char* ticker;
        std::size_t laenge;
    };
    for (const Fall f : {Fall{"", 0}, Fall{"\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 14}, Fall{"   ", 3}, Fall{"B\x01B", 3},
                         Fall{"C\x02", 2}, Fall{"D\nE", 3}}) {
        tix::WPTabelle[3].LorbaneTicker = std::string(f.ticker, f.laenge);
        tix::kurs_weiterreichen(p, 3, 1);
        EXPECT_EQ(gesendet(idx).size(), vorher) << f.laenge;
    }
    // The depth line keeps its place for a blank ticker, without the padding.
    tix::WPTabelle[3].LorbaneTicker = std::string(14, '\0');
    EXPECT_EQ(tix::MTZeile(formats::MTiefeSatz{}, 3, 5).find('\0'), std::string::npos);
    tix::kurs_weiterreichen(p, 1, 1);
    ASSERT_EQ(gesendet(idx).size(), vorher + 1);
    EXPECT_EQ(gesendet(idx).back().substr(0, 8), "\x01" "AAA; 10");
    for (const std::string& frame : gesendet(idx)) {
        ASSERT_GE(frame.size(), 2u);
        for (std::size_t i = 1; i + 1 < frame.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(frame[i]), 0x20u) << "Byte " << i << " in " << frame.substr(1, 40);
    }
}

// An 8 MiB frame without its end, arriving in pieces as a socket delivers it, is refused whole:
// none of its pieces becomes a log-on, the log takes only short lines, and the next frame of the
// same client is read again.
TEST_F(KursServerTest, AnOverLongFrameIsRefusedWholeAndTheLogStaysShort)
{
    tix::ProtokollAn = 1;
    kurse->Anfrage("10.0.0.1");
    const int16_t idx = kurse->letzterIdx;
    const std::string stueck(64 * 1024, 'A');
    kurse->Daten(idx, "\x01USER=" + stueck);
    for (int i = 1; i < 128; ++i) kurse->Daten(idx, stueck);
    EXPECT_EQ(kurse->Zustand(idx), tix::sock::Verbunden);
    EXPECT_EQ(server->Verbindung(idx).Angemeldet, 0);
    EXPECT_FALSE(protokollHat("USER AAAA"));
    EXPECT_TRUE(protokollHat("Rahmen zu lang"));
    std::size_t summe = 0;
    for (const auto& z : server->Lprot) {
        EXPECT_LT(z.size(), 400u) << z.substr(0, 80);
        summe += z.size();
    }
    EXPECT_LT(summe, 4096u);
    for (const auto& z : tix::ProtokollListe(2).lines()) EXPECT_LT(z.size(), 400u) << z.substr(0, 80);
    // the end of the long frame, then a proper log-on
    kurse->Daten(idx, stueck + "\x02" + R("kunde:geheim"));
    EXPECT_EQ(server->Verbindung(idx).Angemeldet, 1);
    EXPECT_EQ(server->Verbindung(idx).Benutzer, "KUNDE");
    // a long bare text, framed nowhere, is logged cut
    kurse->Anfrage("10.0.0.2");
    kurse->Daten(kurse->letzterIdx, std::string(5000, 'B'));
    EXPECT_TRUE(protokollHat("(gekürzt)"));
    for (const auto& z : server->Lprot) EXPECT_LT(z.size(), 400u) << z.substr(0, 80);
    tix::ProtokollAn = 0;
}

TEST_F(KursServerTest, FirstLineWithinThreeSecondsIsHeldBackOnce)
{
    const int16_t idx = anmelden("10.0.0.1", "kunde:geheim");
    const auto vorher = gesendet(idx).size();
    server->DDEKURS_Change("-1;1;0;1;0;0;0;0");
    EXPECT_EQ(gesendet(idx).size(), vorher);
    EXPECT_EQ(server->Fehlerliste.back(), "Startwert unterdrückt");
    server->DDEKURS_Change("-1;2;0;1;0;0;0;0");
    server->DDEKURS_Change("-1;2;0;1;0;0;0;0");  // an equal line is sent again
    EXPECT_EQ(gesendet(idx).size(), vorher + 2);
    EXPECT_EQ(server->Gesendet(idx), 2);
}

TEST_F(KursServerTest, OnlyLoggedInSocketsGetQuoteLinesButAllGetHeartbeats)
{
    const int16_t drin = anmelden("10.0.0.1", "kunde:geheim");
    kurse->Anfrage("10.0.0.2");
    const int16_t draussen = kurse->letzterIdx;
    ersteZeileWeg();
    server->DDEKURS_Change("-2;5;0;1;0;0;0;0");
    EXPECT_EQ(gesendet(drin).back(), R("-2;5;0;1;0;0;0;0"));
    EXPECT_EQ(gesendet(draussen).size(), 1u);  // "!;USER" only
    server->Schalter.Heartbeats = true;
    core::clock::Advance(10000);
    server->Timer2_Timer();  // exactly 10 s of silence: nothing yet
    EXPECT_EQ(gesendet(draussen).size(), 1u);
    core::clock::Advance(1);
    server->Timer2_Timer();
    EXPECT_EQ(gesendet(draussen).back(), R("!;HB"));
    EXPECT_EQ(gesendet(drin).back(), R("!;HB"));
}

TEST_F(KursServerTest, OutageAlarmRepeatsWhileTheQuotesStayAway)
{
    std::vector<std::string> klaenge;
    tix::timer_hooks::SpieleKlang = [&](const std::string& d) { klaenge.push_back(d); };
    anmelden("10.0.0.1", "kunde:geheim");
    ersteZeileWeg();
    server->DDEKURS_Change("-1;1;0;1;0;0;0;0");
    // The default threshold of 60 s: the pass at 30 s stays quiet, later passes raise it.
    core::clock::Advance(30000);
    server->Timer2_Timer();
    EXPECT_TRUE(klaenge.empty());
    core::clock::Advance(30001);
    server->Timer2_Timer();
    core::clock::Advance(30000);
    server->Timer2_Timer();
    EXPECT_EQ(klaenge, (std::vector<std::string>{"qv1.wav", "qv1.wav"}));
    EXPECT_TRUE(protokollHat("Kursausfallalarm 60.001"));
    EXPECT_TRUE(protokollHat("Kursausfallalarm 90.001"));
    // A line ends the silence; "&Alarm" off switches the alarm off.
    server->DDEKURS_Change("-1;1;0;1;0;0;0;0");
    server->AlarmKlick(false);
    core::clock::Advance(120000);
    server->Timer2_Timer();
    EXPECT_EQ(klaenge.size(), 2u);
}

TEST_F(KursServerTest, ClosedSocketsAreReusedBeforeNewOnes)
{
    anmelden("10.0.0.1", "kunde:geheim");
    anmelden("10.0.0.2", "hans:geheim");
    EXPECT_EQ(server->Sockets(), 2);
    kurse->PartnerZu(1);
    EXPECT_TRUE(protokollHat("WS1 Closed=KUNDE S:sckClosed"));
    const int16_t idx = anmelden("10.0.0.3", "kunde:geheim");
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(server->Sockets(), 2);
    EXPECT_EQ(server->Anfrageliste.size(), 2u);
    // A socket that does not close is passed over at once and a new one is made.
    kurse->socks[2].zustand = tix::sock::Fehler;
    kurse->socks[2].klemmt = true;
    core::SetEventPump([] { core::clock::Advance(500); });
    kurse->Anfrage("10.0.0.4");
    core::SetEventPump(nullptr);
    EXPECT_TRUE(protokollHat(" 2Läßt nicht closen :sckError(->)sckError"));
    EXPECT_EQ(server->Sockets(), 3);
    EXPECT_EQ(server->Verbindung(3).IP, "10.0.0.4");
    server->zeig();
    EXPECT_EQ(server->Verbindungsliste[1], " 1 verbunden 10.0.0.3 U=KUNDE D= 0");
    EXPECT_EQ(server->Verbindungsliste.back(), "Summe Fehler = 1");
}

TEST_F(KursServerTest, DuplicateAddressesAreRefusedUnlessAllowedOrExempt)
{
    anmelden("10.0.0.1", "kunde:geheim");
    const int32_t zweite = kurse->Anfrage("10.0.0.1");
    EXPECT_EQ(kurse->verworfen.back(), zweite);
    EXPECT_EQ(server->Sockets(), 1);
    EXPECT_TRUE(protokollHat("Doppelte IP KUNDE - kein User-Request möglich"));
    server->Schalter.MultiIp2 = "10.0.0.1";
    kurse->Anfrage("10.0.0.1");
    EXPECT_EQ(server->Sockets(), 2);
    EXPECT_TRUE(protokollHat("Multi-IP10.0.0.1"));
    server->Schalter.MultiIp2.clear();
    server->Schalter.AlleIps = true;
    kurse->Anfrage("10.0.0.1");
    EXPECT_EQ(server->Sockets(), 3);
    EXPECT_TRUE(protokollHat("Doppelte IP KUNDE - toleriert"));
    // With "&UDP" no request is taken on.
    server->Schalter.Udp = true;
    const int32_t udp = kurse->Anfrage("10.0.0.9");
    EXPECT_EQ(kurse->verworfen.back(), udp);
}

TEST_F(KursServerTest, AClientWhoseQueueReachesTheBoundIsClosedAndTheOthersGoOn)
{
    const int16_t langsam = anmelden("10.0.0.1", "kunde:geheim");
    const int16_t flott = anmelden("10.0.0.2", "hans:geheim");
    ersteZeileWeg();
    // Just below the bound a client still gets its lines.
    kurse->socks[langsam].unversandt = tix::kSendestauBytes - 1;
    server->DDEKURS_Change("-1;5;0;1;0;0;0;0");
    EXPECT_EQ(gesendet(langsam).back(), R("-1;5;0;1;0;0;0;0"));
    // At the bound it is closed with a protocol line; the next client still gets the line.
    kurse->socks[langsam].unversandt = tix::kSendestauBytes;
    server->DDEKURS_Change("-1;6;0;1;0;0;0;0");
    EXPECT_EQ(gesendet(langsam).back(), R("-1;5;0;1;0;0;0;0"));
    EXPECT_EQ(kurse->Zustand(langsam), tix::sock::Geschlossen);
    EXPECT_EQ(server->Verbindung(langsam).Angemeldet, 0);
    EXPECT_TRUE(protokollHat("socket  1 liest nicht: 524288 Bytes unversandt - Verbindung getrennt"));
    EXPECT_EQ(gesendet(flott).back(), R("-1;6;0;1;0;0;0;0"));
    // Heartbeats obey the same bound.
    server->Schalter.Heartbeats = true;
    kurse->socks[flott].unversandt = tix::kSendestauBytes;
    core::clock::Advance(10001);
    server->Timer2_Timer();
    EXPECT_EQ(gesendet(flott).back(), R("-1;6;0;1;0;0;0;0"));
    EXPECT_EQ(kurse->Zustand(flott), tix::sock::Geschlossen);
}

TEST_F(KursServerTest, AClientThatClosedHoldsNoAddressEvenBeforeItsCloseIsHandled)
{
    const int16_t alt = anmelden("10.0.0.1", "kunde:geheim");
    // The client logged off; the server has not yet handled the close.
    kurse->socks[alt].clientZu = true;
    const int16_t neu = anmelden("10.0.0.1", "kunde:geheim");
    EXPECT_NE(neu, alt);
    EXPECT_TRUE(kurse->verworfen.empty());
    EXPECT_FALSE(protokollHat("Doppelte IP"));
    EXPECT_EQ(gesendet(neu).front(), R("!;USER"));
    EXPECT_EQ(server->Verbindung(neu).Angemeldet, 1);
    // While the new one stays open, it holds the address.
    const int32_t dritte = kurse->Anfrage("10.0.0.1");
    EXPECT_EQ(kurse->verworfen.back(), dritte);
    EXPECT_TRUE(protokollHat("Doppelte IP KUNDE - kein User-Request möglich"));
}

TEST_F(KursServerTest, SilentConnectionsLockNobodyOutAndAreClosedAfterTheLoginTime)
{
    // Two local connections that send nothing: a newcomer from the same address is still
    // asked for its name and logs in.
    kurse->Anfrage("127.0.0.1");
    const int16_t still1 = kurse->letzterIdx;
    core::clock::Advance(2000);
    kurse->Anfrage("127.0.0.1");
    const int16_t still2 = kurse->letzterIdx;
    const int16_t kunde = anmelden("127.0.0.1", "kunde:geheim");
    EXPECT_EQ(server->Sockets(), 3);
    EXPECT_TRUE(kurse->verworfen.empty());
    EXPECT_EQ(gesendet(kunde).front(), R("!;USER"));
    EXPECT_EQ(server->Verbindung(kunde).Angemeldet, 1);
    // Each silent one is closed once the login time has passed since it was taken on.
    core::clock::Advance(tix::kAnmeldeFristMs - 2001);
    server->AnmeldefristPruefen();
    EXPECT_EQ(kurse->Zustand(still1), tix::sock::Verbunden);
    core::clock::Advance(1);
    server->AnmeldefristPruefen();
    EXPECT_EQ(kurse->Zustand(still1), tix::sock::Geschlossen);
    EXPECT_EQ(kurse->Zustand(still2), tix::sock::Verbunden);
    EXPECT_TRUE(protokollHat("socket  1 ohne Anmeldung nach  5 s"));
    core::clock::Advance(2000);
    server->AnmeldefristPruefen();
    EXPECT_EQ(kurse->Zustand(still2), tix::sock::Geschlossen);
    EXPECT_EQ(kurse->Zustand(kunde), tix::sock::Verbunden);
    // The freed sockets are taken again; a logged-on client keeps its address for itself.
    kurse->Anfrage("127.0.0.2");
    EXPECT_EQ(kurse->letzterIdx, still1);
    const int32_t doppelt = kurse->Anfrage("127.0.0.1");
    EXPECT_EQ(kurse->verworfen.back(), doppelt);
}

// No handler of the server lets events run: each connection, arrival, line, timer pass and
// button is handled to its end before the next event, so no log-on runs inside another one.
// The sweep drives every socket event of the layer, every timer the server owns and every
// operation of its window; a pump anywhere inside them is counted.
TEST_F(KursServerTest, NoHandlerLetsEventsRun)
{
    int pumpen = 0;
    std::string wo;
    // Each pump also moves the clock, so that a wait inside a handler ends and is counted.
    core::SetEventPump([&] {
        ++pumpen;
        core::clock::Advance(100);
    });
    const auto fall = [&](const std::string& name, const std::function<void()>& fn) {
        const int vorher = pumpen;
        fn();
        if (pumpen != vorher) wo += name + " ";
    };
    server->Schalter.DoEvents = true;
    server->Schalter.Heartbeats = true;
    fall("Verbindungsanfrage", [&] { kurse->Anfrage("10.0.0.1"); });
    const int16_t a = kurse->letzterIdx;
    fall("Anmeldung", [&] { kurse->Daten(a, R("kunde:geheim")); });
    fall("zweite Anmeldung", [&] { kurse->Daten(a, R("hans:geheim")); });
    kurse->Anfrage("10.0.0.2");
    const int16_t b = kurse->letzterIdx;
    fall("falsches Passwort", [&] { kurse->Daten(b, R("kunde:falsch")); });
    fall("Wiederverwendung", [&] { kurse->Anfrage("10.0.0.3"); });
    kurse->socks[kurse->letzterIdx].zustand = tix::sock::Fehler;
    kurse->socks[kurse->letzterIdx].klemmt = true;
    fall("klemmender Socket", [&] { kurse->Anfrage("10.0.0.4"); });
    fall("Kurszeile", [&] {
        core::clock::Advance(4000);
        server->DDEKURS_Change("-1;1;0;1;0;0;0;0");
        server->DDEKURS_Change("-1;2;0;1;0;0;0;0");
    });
    fall("Tabelle", [&] { server->SendeTabelle(a); });
    // Every timer of the server, fired through the event loop as it fires by itself.
    const auto timer = server->findChildren<QTimer*>();
    ASSERT_GE(timer.size(), 3);
    core::clock::Advance(120000);
    for (QTimer* t : timer) {
        const int intervall = t->interval();
        int abgelaufen = 0;
        const auto c = QObject::connect(t, &QTimer::timeout, [&] { ++abgelaufen; });
        t->start(0);
        fall("Timer " + std::to_string(intervall), [&] { ASSERT_TRUE(vxtest::WarteBis([&] { return abgelaufen > 0; })); });
        QObject::disconnect(c);
        t->start(intervall);
    }
    fall("Get IPs", [&] { server->GetIPs(); });
    fall("Get USER-IDs", [&] { server->GetUserIDs(); });
    fall("Close <> verbunden", [&] { server->CloseNichtVerbunden(); });
    fall("Liste", [&] { server->zeig(); });
    fall("Partner schließt", [&] { kurse->PartnerZu(a); });
    server->Schalter.Udp = true;
    fall("UDP-Anfrage", [&] { kurse->Anfrage("10.0.0.5"); });
    server->Schalter.Udp = false;
    fall("Signal-Anfrage", [&] { signale->Anfrage("10.0.0.6"); });
    fall("Schliessen", [&] { server->Command5_Click(); });
    fall("Aktivieren", [&] { server->C_verbinden_Click(); });
    core::SetEventPump(nullptr);
    EXPECT_EQ(pumpen, 0) << "events run inside: " << wo;
    EXPECT_TRUE(protokollHat("USER HANS = OK"));
    EXPECT_TRUE(protokollHat("USER KUNDE = ??"));
}

// The kind of the log-ons seen nested: many clients answer at the same moment, their checks
// run meanwhile, and the clock passes the log-on time before the results come back. Each
// client is logged on once with its table, and none is closed for want of a log-on: the time
// counts from the question to the answer.
TEST_F(KursServerTest, LogOnsAtOnceAreEachCheckedAndKeptPastTheLogOnTime)
{
    kurse->NachDaten = nullptr;
    constexpr int kAnzahl = 30;
    std::vector<int16_t> idx;
    for (int i = 0; i < kAnzahl; ++i) {
        kurse->Anfrage("10.0.1." + std::to_string(i + 1));
        idx.push_back(kurse->letzterIdx);
        EXPECT_EQ(gesendet(idx.back()), std::vector<std::string>{R("!;USER")}) << i;
    }
    core::clock::Advance(tix::kAnmeldeFristMs - 100);
    for (int i = 0; i < kAnzahl; ++i) kurse->Daten(idx[static_cast<size_t>(i)], R(i % 2 ? "kunde:geheim" : "hans:geheim/NMD=0"));
    EXPECT_GT(server->PruefungenOffen(), 0);
    // The results are not back yet: the time has passed since the question, not since the answer.
    core::clock::Advance(2000);
    server->AnmeldefristPruefen();
    ASSERT_TRUE(vxtest::WarteBis([&] { return server->PruefungenOffen() == 0; }));
    server->AnmeldefristPruefen();
    EXPECT_FALSE(protokollHat("ohne Anmeldung"));
    for (int i = 0; i < kAnzahl; ++i) {
        const int16_t k = idx[static_cast<size_t>(i)];
        EXPECT_EQ(server->Verbindung(k).Angemeldet, 1) << i;
        EXPECT_EQ(server->Verbindung(k).Benutzer, i % 2 ? "KUNDE" : "HANS") << i;
        EXPECT_EQ(kurse->Zustand(k), tix::sock::Verbunden) << i;
        EXPECT_EQ(gesendet(k), (std::vector<std::string>{R("!;USER"), R("!;T;0;AAA;BBB")})) << i;
    }
    EXPECT_EQ(std::count_if(server->Lprot.begin(), server->Lprot.end(),
                            [](const std::string& z) { return z.find(" = OK") != std::string::npos; }),
              kAnzahl);
    // A client that does not answer is still closed once the time has passed since its question.
    kurse->Anfrage("10.0.2.1");
    const int16_t still = kurse->letzterIdx;
    core::clock::Advance(tix::kAnmeldeFristMs);
    server->AnmeldefristPruefen();
    EXPECT_EQ(kurse->Zustand(still), tix::sock::Geschlossen);
    EXPECT_TRUE(protokollHat("socket " + core::Str(still) + " ohne Anmeldung nach  5 s"));
}

TEST_F(KursServerTest, AClientGoneBeforeItIsAskedIsNotAsked)
{
    // The peer has closed when it is taken on: no "!;USER", no error; its close event, which
    // comes after, closes the socket.
    kurse->naechsteSchonZu = true;
    kurse->Anfrage("10.0.0.1");
    const int16_t idx = kurse->letzterIdx;
    ASSERT_NE(idx, 0);
    EXPECT_TRUE(gesendet(idx).empty());
    EXPECT_FALSE(protokollHat("f: ws1_ConReq"));
    kurse->PartnerZuMelden(idx);
    EXPECT_TRUE(protokollHat("WS1 Closed=? S:sckClosed"));
}

TEST_F(KursServerTest, AnEndAskedForTakesNoNewClient)
{
    anmelden("10.0.0.1", "kunde:geheim");
    tix::ProgrammEnde = -1;
    const int32_t spaet = kurse->Anfrage("10.0.0.3");
    tix::ProgrammEnde = 0;
    EXPECT_EQ(kurse->verworfen.back(), spaet);
    EXPECT_EQ(server->Sockets(), 1);
}

TEST_F(KursServerTest, ALogOnWhoseSocketWentToAnotherClientMeanwhileLogsNobodyOn)
{
    // While the password is checked, the client closes, a new one takes its socket, and the
    // tables grow with many more: the new client is not logged on by the old one's result, and
    // the rest of the old arrival does not reach it.
    kurse->NachDaten = nullptr;
    kurse->Anfrage("10.0.0.1");
    const int16_t a = kurse->letzterIdx;
    kurse->Daten(a, R("kunde:geheim") + R("hans:geheim"));
    ASSERT_EQ(server->PruefungenOffen(), 1);
    kurse->PartnerZu(a);
    kurse->Anfrage("10.0.0.2");
    ASSERT_EQ(kurse->letzterIdx, a);
    for (int i = 0; i < 200; ++i) kurse->Anfrage("10.0.1." + std::to_string(i));
    ASSERT_TRUE(vxtest::WarteBis([&] { return server->PruefungenOffen() == 0; }));
    EXPECT_EQ(server->Verbindung(a).IP, "10.0.0.2");
    EXPECT_EQ(server->Verbindung(a).Angemeldet, 0);
    EXPECT_EQ(server->Verbindung(a).Benutzer, "?");
    EXPECT_EQ(gesendet(a), std::vector<std::string>{R("!;USER")});
    EXPECT_FALSE(protokollHat("USER HANS"));
    EXPECT_FALSE(protokollHat("USER KUNDE = OK"));
    // A log-on whose socket stays its own while the tables grow is stored where it belongs.
    const int16_t b = kurse->letzterIdx;
    kurse->Daten(b, R("kunde:geheim"));
    for (int i = 0; i < 300; ++i) kurse->Anfrage("10.0.2." + std::to_string(i));
    ASSERT_TRUE(vxtest::WarteBis([&] { return server->PruefungenOffen() == 0; }));
    EXPECT_EQ(server->Verbindung(b).Angemeldet, 1);
    EXPECT_EQ(server->Verbindung(b).Benutzer, "KUNDE");
}

// What a client sends while its log-on is checked waits for the result and is then handled in
// order; a wrong password drops it; a client that sends more than the server holds is closed.
TEST_F(KursServerTest, MessagesDuringTheCheckFollowItInOrder)
{
    const struct Fall {
        const char* name;
        std::string bytes;
        int16_t angemeldet;
        const char* benutzer;
        const char* zeile;
    } faelle[] = {
        {"second log-on", R("kunde:geheim") + R("hans:geheim"), 1, "HANS", "USER HANS = OK"},
        {"unknown command after", R("kunde:geheim") + R("ID=x"), 0, "KUNDE", "unbekannter Befehl ID=X"},
        {"wrong password first", R("kunde:falsch") + R("hans:geheim"), 0, "?", "USER KUNDE = ??"},
        {"too many", R("kunde:geheim") + [] {
             std::string b;
             for (std::size_t i = 0; i <= tix::kWartendeNachrichten; ++i) b += R("kunde:geheim");
             return b;
         }(), 0, "?", "sendet während der Anmeldung zu viel - Verbindung getrennt"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        server->Lprot.clear();
        kurse->Anfrage("10.0.3." + std::to_string(++n));
        const int16_t idx = kurse->letzterIdx;
        kurse->Daten(idx, f.bytes);
        EXPECT_EQ(server->Verbindung(idx).Angemeldet, f.angemeldet);
        EXPECT_EQ(server->Verbindung(idx).Benutzer, f.benutzer);
        EXPECT_TRUE(protokollHat(f.zeile));
        EXPECT_FALSE(protokollHat("USER HANS = ??"));
        if (f.angemeldet == 1) {
            EXPECT_EQ(std::count(gesendet(idx).begin(), gesendet(idx).end(), R("!;T;0;AAA;BBB")), 1);
        } else {
            EXPECT_EQ(kurse->Zustand(idx), tix::sock::Geschlossen);
        }
    }
}

TEST_F(KursServerTest, IdentificationAnswerIsLoggedNotTakenAsLogin)
{
    const int16_t idx = anmelden("10.0.0.1", "kunde:geheim");
    server->GetIPs();
    EXPECT_EQ(gesendet(idx).back(), R("!;ID"));
    EXPECT_EQ(server->Statuszeile, "GETIP von  1");
    kurse->Daten(idx, R("local host"));
    EXPECT_EQ(kurse->Zustand(idx), tix::sock::Verbunden);
    EXPECT_EQ(server->Verbindung(idx).Angemeldet, 1);
    EXPECT_TRUE(protokollHat("Identifikation 1: local host"));
}

TEST_F(KursServerTest, SignalPortAcceptsAndStaysIdle)
{
    signale->Anfrage("10.0.0.5");
    signale->Anfrage("10.0.0.5");
    EXPECT_EQ(server->SignalSockets(), 2);
    EXPECT_EQ(signale->socks[2].zustand, tix::sock::Verbunden);
    ersteZeileWeg();
    server->DDEKURS_Change("-1;1;0;1;0;0;0;0");
    EXPECT_TRUE(signale->socks[1].gesendet.empty());
    server->Command5_Click();
    EXPECT_FALSE(signale->lauscht);
    EXPECT_EQ(signale->socks[1].zustand, tix::sock::Geschlossen);
    EXPECT_EQ(server->Farbe, KursServer::Rahmenfarbe::Grau);
}

TEST_F(KursServerTest, SettingsTakeEffectAtUebernehmenAndThePasswordIsStoredHashed)
{
    server->EinstellungenKnopf();
    EXPECT_TRUE(server->EinstellungenOffen());
    server->Felder.TickerArt = 5;
    server->Felder.PortKurse = "4711";
    server->Felder.NeuesPasswort = "neu!";
    server->EinstellungenKnopf();
    EXPECT_EQ(tix::TCPTickerArt, 5);
    EXPECT_EQ(tix::TCPKursPort, "4711");
    const std::string pw = readFile("LorServer.pw");
    EXPECT_EQ(pw.find("neu!"), std::string::npos);
    EXPECT_TRUE(core::PasswortPruefen("neu!", tix::LiesServerZugang().hash));
    EXPECT_TRUE(server->Felder.NeuesPasswort.empty());
    const int16_t idx = anmelden("10.0.0.1", "kunde:neu!");
    EXPECT_EQ(server->Verbindung(idx).Angemeldet, 1);
}

TEST(ServerSettings, PasswordIsTakenOutOfTheLogin)
{
    struct Fall {
        const char* text;
        const char* rest;
        const char* pw;
    } faelle[] = {
        {"kunde:geh:eim/NMD=0", "kunde/NMD=0", "geh:eim"},
        {"USER=kunde:pw", "USER=kunde", "pw"},
        {"kunde/NMD=0", "kunde/NMD=0", ""},
        {"kunde:", "kunde", ""},
    };
    for (const auto& f : faelle) {
        std::string pw;
        EXPECT_EQ(tix::PasswortHerausnehmen(f.text, pw), f.rest) << f.text;
        EXPECT_EQ(pw, f.pw) << f.text;
    }
}

}  // namespace
