// The time synchronisation (answers, summer time, server rotation, a real request to a loopback
// server) and the update search against a local HTTP server.
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/mmsg.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/lists/time_sync.h"
#include "mainwindow/lists/update_search.h"
#include "mainwindow/main_timers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

void WarteBis(const std::function<bool()>& fertig, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class TimeSync : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetTimeSync();
        tix::ZeitAnzeigen = 0;
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            // The notice is modal: close it as the user would.
            QTimer::singleShot(0, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
            });
        });
        tix::zeit_hooks::Lampe = [this](bool g) { lampe.push_back(g); };
    }
    void TearDown() override
    {
        tix::ResetTimeSync();
        tix::ResetBoxes();
        tix::ZeitAnzeigen = 0;
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
    std::vector<bool> lampe;
};

TEST_F(TimeSync, FourByteAnswersInWinterAndSummer)
{
    core::clock::SetFixed(core::DateSerial(2024, 7, 1) + 0.5, 1000);
    std::string text;
    const double winter = tix::AtomZeit(Bytes({0xE9, 0x39, 0xDC, 0x00}), text);
    EXPECT_EQ(text, "1:0:0");
    EXPECT_NEAR(winter, core::DateSerial(2023, 12, 30) + 1.0 / 24, 1e-9);
    const double sommer = tix::AtomZeit(Bytes({0xEA, 0x2D, 0x18, 0xC0}), text);
    EXPECT_EQ(text, "14:0:0");
    EXPECT_NEAR(sommer, core::DateSerial(2024, 7, 1) + 14.0 / 24, 1e-9);
    // Summer time from 01:00 UTC of the last Sunday in March to 01:00 UTC of the last in October.
    EXPECT_NEAR(tix::SommerzeitBeginn(2024), core::DateSerial(2024, 3, 31) + 1.0 / 24, 1e-9);
    EXPECT_NEAR(tix::SommerzeitEnde(2024), core::DateSerial(2024, 10, 27) + 1.0 / 24, 1e-9);
    EXPECT_NEAR(tix::SommerzeitBeginn(2026), core::DateSerial(2026, 3, 29) + 1.0 / 24, 1e-9);
    // The boundary seconds: 2024-03-31 01:00 UTC is summer time, a second earlier winter time.
    const auto utc = [](double t) {
        const double s = std::round((t - 2.0) * 86400.0);
        const auto v = static_cast<uint32_t>(s);
        return Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                      static_cast<int>(v & 255)});
    };
    tix::AtomZeit(utc(core::DateSerial(2024, 3, 31) + 1.0 / 24), text);
    EXPECT_EQ(text, "3:0:0");
    tix::AtomZeit(utc(core::DateSerial(2024, 3, 31) + 1.0 / 24 - 1.0 / 86400), text);
    EXPECT_EQ(text, "1:59:59");
    tix::AtomZeit(utc(core::DateSerial(2024, 10, 27) + 1.0 / 24), text);
    EXPECT_EQ(text, "2:0:0");
}

TEST_F(TimeSync, AnswerKindsMoveOnlyTheOffset)
{
    const double jetzt = core::DateSerial(2024, 7, 1) + 13.0 / 24 + 59.0 / 1440;  // 13:59 local
    core::clock::SetFixed(jetzt, 1000);
    // The time protocol's answer of today: the offset moves by one minute.
    auto a = tix::ZeitAntwortAuswerten(Bytes({0xEA, 0x2D, 0x18, 0xC0}), jetzt);
    EXPECT_TRUE(a.korrigiert);
    EXPECT_NEAR(core::clock::OffsetSeconds(), 60.0, 1e-3);
    EXPECT_EQ(a.ergebnis, "Uhrzeit korrigiert um! 60 sec");
    EXPECT_EQ(tix::Zeitantwort, "14:0:0");
    core::clock::SetOffsetSeconds(0);
    // A daytime line: day, month, year, time, "MET..." (the year and the day must be today's).
    a = tix::ZeitAntwortAuswerten("01 07 2024 13:58:30 MET", jetzt);
    EXPECT_TRUE(a.korrigiert);
    EXPECT_NEAR(core::clock::OffsetSeconds(), -30.0, 1e-3);
    core::clock::SetOffsetSeconds(0);
    a = tix::ZeitAntwortAuswerten("02 07 2024 13:58:30 MET", jetzt);
    EXPECT_FALSE(a.korrigiert);
    EXPECT_EQ(a.ergebnis, "Uhrzeit nicht korrigiert!");
    a = tix::ZeitAntwortAuswerten("01 07 2024 99:58:30 MET", jetzt);
    EXPECT_FALSE(a.korrigiert);
    // More than ten words: only the first ten count; word 5 is still the fifth.
    a = tix::ZeitAntwortAuswerten("01 07 2024 13:58:30 MET a b c d e f g h", jetzt);
    EXPECT_TRUE(a.korrigiert);
    core::clock::SetOffsetSeconds(0);
    // Word 5 not "MET": no time answer, the clock untouched.
    a = tix::ZeitAntwortAuswerten("01 07 2024 13:58:30 UTC", jetzt);
    EXPECT_FALSE(a.zeitAntwort);
    // Four bytes are always the time answer, a blank or a character 1 among them too.
    a = tix::ZeitAntwortAuswerten(Bytes({0xEA, 0x20, 0x18, 0xC0}), jetzt);
    EXPECT_TRUE(a.zeitAntwort);
    EXPECT_FALSE(a.korrigiert);
    EXPECT_EQ(a.ergebnis.rfind("Uhrzeit wegen falschem(?) Datum ", 0), 0u);
    a = tix::ZeitAntwortAuswerten(Bytes({1, 0x2D, 0x18, 0xC0}), jetzt);
    EXPECT_TRUE(a.zeitAntwort);
    EXPECT_FALSE(a.korrigiert);
    EXPECT_DOUBLE_EQ(core::clock::OffsetSeconds(), 0.0);
}

TEST_F(TimeSync, BoxOnlyForTheMenuRequestAndServerRotation)
{
    core::clock::SetFixed(core::DateSerial(2024, 7, 1) + 0.5, 1000);
    tix::ZeitAntwortVerarbeiten("");
    EXPECT_TRUE(hinweise.empty());
    tix::ZeitAnzeigen = 1;
    tix::ZeitAntwortVerarbeiten("");
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Keine Internetverbindung!"}));
    EXPECT_EQ(tix::ZeitAnzeigen, 0);
    tix::ZeitAnzeigen = 1;
    tix::ZeitAntwortVerarbeiten(Bytes({0xEA, 0x2D, 0x18, 0xC0}));
    EXPECT_EQ(hinweise.back(), "Zeit:14:0:0\r\nUhrzeit korrigiert um! 7200 sec");
    EXPECT_EQ(lampe, (std::vector<bool>{true}));
    // A socket error moves through the list 1 -> 2 -> 3 -> 1; a host outside it stays.
    tix::ZeitServerListe = {"", "a.test", "b.test", "c.test"};
    EXPECT_EQ(tix::ZeitHost(), "a.test");
    for (const char* naechster : {"b.test", "c.test", "a.test"}) {
        tix::ZeitFehler();
        EXPECT_EQ(tix::ZeitServer, naechster);
    }
    tix::ZeitServer = "eigener.test";
    tix::ZeitFehler();
    EXPECT_EQ(tix::ZeitServer, "eigener.test");
    EXPECT_EQ(lampe.back(), false);
}

TEST_F(TimeSync, RequestToALoopbackServer)
{
    const double jetzt = core::DateSerial(2024, 7, 1) + 13.0 / 24 + 59.0 / 1440;
    core::clock::SetFixed(jetzt, 1000);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* s = server.nextPendingConnection();
        s->write(QByteArray::fromHex("EA2D18C0"));
        s->disconnectFromHost();
    });
    tix::ZeitServer = "127.0.0.1";
    tix::ZeitPort = server.serverPort();
    tix::ZeitAnzeigen = 1;
    tix::GetAtomZeit();
    WarteBis([&] { return !hinweise.empty(); });
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Zeit:14:0:0\r\nUhrzeit korrigiert um! 60 sec");
    EXPECT_NEAR(core::clock::OffsetSeconds(), 60.0, 1e-3);
    // No server configured: the request fails at once, as a refused connection does.
    tix::ZeitServer.clear();
    lampe.clear();
    tix::GetAtomZeit();
    EXPECT_EQ(lampe, (std::vector<bool>{false}));
}

// "Atomzeit holen" where no time server is reachable: the refused connection is answered with
// the notice, a request of the timers stays quiet.
TEST_F(TimeSync, MenuRequestWithoutServerGivesANotice)
{
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
    const quint16 port = frei.serverPort();
    frei.close();  // nothing listens there any more: the connection is refused
    tix::ZeitServer = "127.0.0.1";
    tix::ZeitPort = port;
    tix::GetAtomZeit();
    WarteBis([&] { return !lampe.empty(); });
    EXPECT_TRUE(hinweise.empty());
    tix::ZeitServer = "127.0.0.1";
    tix::ZeitAnzeigen = 1;
    tix::GetAtomZeit();
    WarteBis([&] { return !hinweise.empty(); });
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Keine Internetverbindung!"}));
    EXPECT_EQ(tix::ZeitAnzeigen, 0);
}

// A tiny HTTP server: each path answers with its text, 404 otherwise.
class HttpServer {
public:
    std::map<std::string, std::string> seiten;
    int anfragen = 0;
    HttpServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray anfrage = s->readAll();
                const QList<QByteArray> teile = anfrage.split(' ');
                const std::string pfad = teile.size() > 1 ? teile[1].toStdString() : "";
                ++anfragen;
                const auto it = seiten.find(pfad);
                const std::string body = it != seiten.end() ? it->second : "not found";
                const std::string kopf = std::string(it != seiten.end() ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found") +
                                         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
                s->write(QByteArray::fromStdString(kopf + body));
                s->disconnectFromHost();
            });
        });
    }
    std::string Adresse() const { return "http://127.0.0.1:" + std::to_string(server.serverPort()); }
    QTcpServer server;
};

class UpdateSearch : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetUpdateSearch();
        core::clock::SetFixed(kNow, 100000);
    }
    void TearDown() override
    {
        tix::SetHinweisHook({});
        tix::ResetBoxes();
        tix::ResetUpdateSearch();
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
    // The notices go into hinweise; each is closed as the user closes it.
    void hinweiseSammeln()
    {
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            QTimer::singleShot(0, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
            });
        });
    }
    std::vector<std::string> hinweise;
};

TEST(UpdateLineEnds, BareLineFeedsGetACarriageReturn)
{
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {{"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb"}, {"\n", "\n"}, {"x", "x"}, {"\nab\nc", "\nab\r\nc"},
                  {"", ""}, {"\n\n", "\n\r\n"}};
    for (const auto& f : faelle) EXPECT_EQ(tix::TesteaufNurChr10(f.ein), f.aus) << f.ein;
}

TEST_F(UpdateSearch, FetchesInfoAndSwitchFilesAndSparesASecondSearch)
{
    HttpServer http;
    http.seiten["/qvupdate.inf"] = "7.1.3\r\n123456\r\n" + std::string(64, 'a') + "\r\n";
    http.seiten["/ibswitch.inf"] = "FDAX;FDAXH4\nFESX;FESXH4\n";
    http.seiten["/qvswitch.inf"] = "Die Datei existiert nicht";
    writeFile("qvswitch.inf", "alt\r\n");
    tix::UpdateServer = http.Adresse();
    tix::SucheQvUpdate();
    EXPECT_EQ(readFile("qvupdate.inf"), "7.1.3\r\n123456\r\n" + std::string(64, 'a') + "\r\n");
    EXPECT_EQ(readFile("ibswitch.inf"), "FDAX;FDAXH4\r\nFESX;FESXH4\r\n\r\n");
    // The server's error page leaves the file as it was.
    EXPECT_EQ(readFile("qvswitch.inf"), "alt\r\n");
    // A search 10 s later is spared; one 31 s later runs.
    const int vorher = http.anfragen;
    core::clock::Advance(10000);
    tix::SucheQvUpdate();
    EXPECT_EQ(http.anfragen, vorher);
    core::clock::Advance(21000);
    tix::SucheQvUpdate();
    EXPECT_GT(http.anfragen, vorher);
}

TEST_F(UpdateSearch, GuardAcrossTheTickCountWrap)
{
    tix::UpdateServer.clear();
    core::clock::SetFixed(kNow, 0xFFFFF000u);
    tix::SucheQvUpdate();
    EXPECT_EQ(tix::LetzteUpdateSuche, 0xFFFFF000u);
    // 5 s later the count has wrapped: the last search lies "above" now, so this one runs.
    core::clock::Advance(5000);
    tix::SucheQvUpdate();
    EXPECT_EQ(tix::LetzteUpdateSuche, core::clock::TickCount());
}

TEST_F(UpdateSearch, UnreachableServerLeavesTheFiles)
{
    writeFile("qvupdate.inf", "7.0.0\r\n1\r\n");
    writeFile("ibswitch.inf", "x\r\n");
    tix::UpdateServer = "http://127.0.0.1:1";
    tix::SucheQvUpdate();
    EXPECT_EQ(readFile("qvupdate.inf"), "7.0.0\r\n1\r\n");
    EXPECT_EQ(readFile("ibswitch.inf"), "x\r\n");
    EXPECT_EQ(readFile("qvswitch.inf"), "");
}

TEST_F(UpdateSearch, ContractRerunWithoutSwitchFile)
{
    hinweiseSammeln();
    tix::LetzteUmstellung = 45000;
    tix::InstrumentUmstellung = 45000;
    tix::OrderModulGeoeffnet = 1;
    tix::kontrakt_umstellen();
    EXPECT_EQ(tix::LetzteUmstellung, 0);
    EXPECT_EQ(tix::InstrumentUmstellung, 0);
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Es ist keine Umstellungsdatei verfügbar",
                                                  "Beim nächsten Start des Kelvarons wird die Umstellungsdatei nochmals verarbeitet !"}));
    tix::OrderModulGeoeffnet = 0;
}

// "Update per Lorserver laden" starts the suite's history program with the update job; only an
// update it fetched, with the checksum of qvupdate.inf, is promised for the end, and a missing
// program promises nothing.
TEST_F(UpdateSearch, TheLorserverUpdateRunsTheHistoryProgramAndPromisesOnlyWhatItFetched)
{
    hinweiseSammeln();
    // No history program in the program folder nor beside this one.
    tix::InternetUpdate();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Die Datei QvLorhis gibt es nicht !"), std::string::npos) << hinweise[0];
    EXPECT_EQ(readFile("qvlorhis.mkt"), "qvupdate.exe\r\n");

    // One that may not be run is named, not started in silence.
    writeFile("QvLorhis", "#!/bin/sh\n: > lief.txt\n");
    hinweise.clear();
    tix::InternetUpdate();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("QvLorhis ist nicht ausführbar !"), std::string::npos) << hinweise[0];
    EXPECT_FALSE(std::filesystem::exists(folder() + "lief.txt"));

    // A history program that records its arguments and job, and fetches the update or not.
    const auto programm = [&](bool liefert) {
        writeFile("QvLorhis", std::string("#!/bin/sh\necho \"$@\" > aufruf.txt\ncat \"$2\" > auftrag.txt\n") +
                                  (liefert ? "printf 'MZ' > qvupdate.exe\nprintf 'qvupdate.exe\\r\\n' >> \"$3\"\n" : ": > \"$3\"\n"));
        std::filesystem::permissions(folder() + "QvLorhis", std::filesystem::perms::owner_all);
    };
    programm(true);
    const std::string summe = QCryptographicHash::hash("MZ", QCryptographicHash::Sha256).toHex().toStdString();
    writeFile("qvupdate.inf", "7.1.3\r\n2\r\n" + summe + "\r\n");
    writeFile("qvombrix.pw", "kunde7,geheim\r\n");
    writeFile("qvlorhis.rep", "alt.QVT\r\n");
    hinweise.clear();
    tix::InternetUpdate();
    EXPECT_EQ(readFile("aufruf.txt"), "QVUPDATEkunde7 qvlorhis.mkt qvlorhis.rep\n");
    EXPECT_EQ(readFile("auftrag.txt"), "qvupdate.exe\r\n");
    EXPECT_EQ(readFile("qvlorhis.rep"), "qvupdate.exe\r\n");
    EXPECT_EQ(hinweise, std::vector<std::string>{"Das Update wird beim Beenden von VELTRAX installiert!"});
    EXPECT_EQ(readFile("qvupdate.exe"), "MZ");

    // A fetched file whose checksum is not the one of qvupdate.inf is not kept.
    writeFile("qvupdate.inf", "7.1.3\r\n2\r\n" + std::string(64, 'a') + "\r\n");
    hinweise.clear();
    tix::InternetUpdate();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Prüfsumme stimmt nicht"), std::string::npos) << hinweise[0];
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvupdate.exe"));

    // The server delivered nothing: the history program ended without the file.
    std::filesystem::remove(folder() + "qvombrix.pw");
    programm(false);
    hinweise.clear();
    tix::InternetUpdate();
    EXPECT_EQ(readFile("aufruf.txt"), "QVUPDATEunbekannt qvlorhis.mkt qvlorhis.rep\n");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Das Update wurde nicht geladen"), std::string::npos) << hinweise[0];
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvupdate.exe"));

    // An id file that cannot be read is named once and its id is not put on the command line.
    const struct {
        const char* fall;
        std::string inhalt;
        const char* befund;
    } faelle[] = {
        {"a control character", "kun\x01" "de7\r\n", "der Text enthält Steuerzeichen"},
        {"a blank that would move the job files", "kunde7 qvlorhis.mkt /tmp/x\r\n", "die Kennung enthält Leerzeichen"},
        {"cut inside a line", "kunde7", "gekürzt"},
        {"grown past a line", std::string(5000, 'k') + "\r\n", "größer, als sie sein kann"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        writeFile("qvombrix.pw", f.inhalt);
        tix::ResetDateiMeldungen();
        hinweise.clear();
        tix::InternetUpdate();
        const auto genannt = std::count_if(hinweise.begin(), hinweise.end(), [&](const std::string& h) {
            return h.find("qvombrix.pw") != std::string::npos && h.find(f.befund) != std::string::npos;
        });
        EXPECT_EQ(genannt, 1);
        if (std::string(f.fall) != "cut inside a line") {
            EXPECT_EQ(readFile("aufruf.txt"), "QVUPDATEunbekannt qvlorhis.mkt qvlorhis.rep\n");
        }
        std::filesystem::remove(folder() + "qvombrix.pw");
        std::filesystem::remove(folder() + "qvombrix.pw.verworfen");
    }
}

TEST_F(UpdateSearch, GameServerList)
{
    tix::WPAnzahl[0] = 0;
    tix::DimensioniereWPTabellen(3);
    tix::WPAnzahl[0] = 2;
    tix::WPTabelle[1].Bezeichnung = "DAX Future          ";
    tix::WPTabelle[1].LorbaneTicker = "FDAX          ";
    tix::WPTabelle[2].Bezeichnung = "Bund";
    tix::WPTabelle[2].LorbaneTicker = "   ";
    tix::SchreibeGameserverliste();
    EXPECT_EQ(readFile("GameWPExport.dat"),
              "DAX Future;FDAX;EURO;100;1000;1;8;20;1;DAX Future;0;5;0;.5;1E+08;0;2;FWB;0\r\n"
              "Bund;;EURO;100;1000;1;8;20;1;Bund;0;5;0;.5;1E+08;0;2;FWB;0\r\n");
    tix::ResetWertpapiere();
}

}  // namespace
