// The data-server road in real processes: a data server on loopback in the test, a demo folder
// whose securities carry their data-server symbols, and tixmain started with LORBANE, which
// starts qvhapl32 with its data-server client. Every start, also after an orderly end and after
// a kill -9, must bring the feed as the first one did, and every bar must close with the last
// quote of its minute.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "tixmain/tests/e2e_fixture.h"

#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "tools/ringcheck/ring_check.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Speaks the server side of the data server: asks each client for its login, sends the symbol
// table once the login came, then a quote of every demo security every 100 ms and a heartbeat
// every two seconds. The prices rise by one step per quote across all connections, so every
// price is stored once and tells when it was sent.
class SchleifenDatenserver {
public:
    static constexpr double kBasis[e2e_anzahl + 1] = {0, 15.0, 180.0, 17000.0};
    static constexpr double kSchritt[e2e_anzahl + 1] = {0, 0.001, 0.01, 0.25};

    bool starten()
    {
        if (!server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0)) return false;
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                kunden_.push_back({s, false, {}});
                senden(s, "!;USER");
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { gelesen(s); });
            }
        });
        QObject::connect(&takt_, &QTimer::timeout, [this] { kurse(); });
        takt_.start(100);
        return true;
    }
    uint16_t port() const { return server_.serverPort(); }
    // The number of the last quote sent; quote n of security i has the price preis(i, n).
    int nummer() const { return nummer_; }
    static double preis(int i, int n) { return kBasis[i] + kSchritt[i] * n; }
    int anmeldungen = 0;
    std::string login;

private:
    struct Kunde {
        QPointer<QTcpSocket> socket;
        bool angemeldet;
        std::string rest;
    };
    static void senden(QTcpSocket* s, const std::string& text)
    {
        const std::string rahmen = "\x01" + text + "\x02";
        s->write(rahmen.data(), static_cast<qint64>(rahmen.size()));
    }
    void gelesen(QTcpSocket* s)
    {
        for (Kunde& k : kunden_) {
            if (k.socket != s) continue;
            k.rest += s->readAll().toStdString();
            for (std::size_t e; (e = k.rest.find('\x02')) != std::string::npos; k.rest.erase(0, e + 1)) {
                const std::size_t a = k.rest.rfind('\x01', e);
                const std::string text = a == std::string::npos ? std::string() : k.rest.substr(a + 1, e - a - 1);
                if (k.angemeldet || text.find("/NMD=0") == std::string::npos) continue;
                k.angemeldet = true;
                ++anmeldungen;
                login = text;
                senden(s, "!;T;0;DEMO1;DEMO2;DEMO3");
            }
        }
    }
    void kurse()
    {
        ++runde_;
        for (int i = 1; i <= e2e_anzahl; ++i) {
            ++nummer_;
            tagesVolumen_[i] += 1 + nummer_ % 3;
            char zeile[96];
            std::snprintf(zeile, sizeof zeile, "-%d;%.3f;%d;%d;0.01;10;0.01;10", i, preis(i, nummer_),
                          1 + nummer_ % 3, tagesVolumen_[i]);
            for (Kunde& k : kunden_)
                if (k.socket && k.angemeldet && k.socket->state() == QAbstractSocket::ConnectedState) senden(k.socket, zeile);
        }
        if (runde_ % 20 == 0)
            for (Kunde& k : kunden_)
                if (k.socket && k.angemeldet && k.socket->state() == QAbstractSocket::ConnectedState) senden(k.socket, "!;HB");
    }

    QTcpServer server_;
    QTimer takt_;
    std::vector<Kunde> kunden_;
    int runde_ = 0;
    int nummer_ = 0;
    int tagesVolumen_[e2e_anzahl + 1] = {};
};

class TixmainDatenserver : public TixmainDemoRoad {
protected:
    SchleifenDatenserver datenserver;

    // The demo folder on the data server: each security's data-server symbol is its ticker, the
    // adapter's client connects to the test's server with its own login.
    void lorbaneOrdner()
    {
        ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
        for (int i = 1; i <= e2e_anzahl; ++i) {
            const fs::path datei = ordnerVon(i) / "stamm33.dat";
            const std::string alt = e2e_lies(datei);
            ASSERT_GE(alt.size(), tix::kStammSatzBytes);
            tix::WPSatz wp;
            tix::IntervallSatz iv[4];
            tix::GDSatz gd[6];
            tix::LimitSatz limit;
            tix::UnpackStammSatz(std::span(reinterpret_cast<const uint8_t*>(alt.data()), tix::kStammSatzBytes), wp, iv, gd,
                                 limit);
            wp.LorbaneTicker = "DEMO" + std::to_string(i);
            const std::vector<uint8_t> neu = tix::PackStammSatz(wp, iv, gd, limit, wp.TagesVolumen);
            std::ofstream(datei, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(neu.data()), static_cast<std::streamsize>(neu.size()));
        }
        ASSERT_TRUE(datenserver.starten());
        // Address, port, the reconnect hours (all day), a reset hour that never comes, no switch.
        std::ofstream(programm / "qvombrix.ip", std::ios::binary)
            << "127.0.0.1\r\n" << datenserver.port() << "\r\n0\r\n24\r\n25\r\n0\r\n\r\n\r\n";
        std::ofstream(programm / "qvombrix.pw", std::ios::binary) << "tester\r\n";
        ::chmod((programm / "qvombrix.pw").c_str(), 0600);
    }
    // Ticks of every security stored from the local day serial beginn on.
    bool alleTicksSeit(double beginn) const
    {
        for (int i = 1; i <= e2e_anzahl; ++i) {
            const auto ticks = e2e_ticks(ordnerVon(i) / "trades.re2");
            if (std::none_of(ticks.begin(), ticks.end(), [&](const tix::TickSatz& t) { return t.Datum >= beginn; }))
                return false;
        }
        return true;
    }
    static int anzahlIn(const std::string& log, const std::string& text)
    {
        int n = 0;
        for (std::size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1)) ++n;
        return n;
    }
    int imLogAnzahl(const std::string& text) const { return anzahlIn(e2e_lies(programm / "Tix32.Log"), text); }
    // The last lines of the log, for a failure's message.
    std::string logEnde() const
    {
        const std::string log = e2e_lies(programm / "Tix32.Log");
        return log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    }
    // One start in the folder: once its start-up is through, the feed must bring ticks. A start
    // after an earlier run waits up to 20 s for the feed's first quote: the feed must start within
    // that wait ("xINIT TIMER" before "nach WARTE"), not only after it.
    void starteUndWarteAufTicks(QProcess& p, const E2eZeit& zeit, const char* welcher, bool nachLauf)
    {
        const int vorher = imLogAnzahl("nach WARTE");
        const int timerVorher = imLogAnzahl("xINIT TIMER");
        const double beginn = e2e_lokal(zeit);
        ASSERT_NO_FATAL_FAILURE(starteTixmain(p, QStringLiteral("LORBANE")));
        // Both counts from one reading of the log, so that lines written between two readings
        // cannot reverse their order.
        int timerBeimEnde = 0;
        ASSERT_TRUE(e2e_warte(
            [&] {
                const std::string log = e2e_lies(programm / "Tix32.Log");
                timerBeimEnde = anzahlIn(log, "xINIT TIMER");
                return anzahlIn(log, "nach WARTE") > vorher;
            },
            std::chrono::steady_clock::now() + std::chrono::seconds(60)))
            << welcher << ": the start-up did not end";
        if (nachLauf) {
            EXPECT_GT(timerBeimEnde, timerVorher) << welcher << ": the feed started only after the start's wait; the log:\n"
                                                  << logEnde();
        }
        // As long as a loaded machine needs to start the adapter and connect it.
        EXPECT_TRUE(e2e_warte([&] { return alleTicksSeit(beginn); },
                              std::chrono::steady_clock::now() + std::chrono::seconds(60)))
            << welcher << ": no feed after the start-up";
    }
};

TEST_F(TixmainDatenserver, EveryStartBringsTheFeedAndEveryBarEndsWithTheLastQuoteOfItsMinute)
{
    // A Monday morning whatever day the test runs.
    const auto zeit = e2e_zeitzone(fs::path(wurzel.path().toStdString()) / "zone", e2e_montag() + 10.0 / 24.0);
    ASSERT_TRUE(zeit.has_value());
    env.insert("TZ", QString::fromStdString(zeit->tz));
    ASSERT_NO_FATAL_FAILURE(lorbaneOrdner());

    // The first start, then the orderly end, which notes the end of the run for the next start.
    ASSERT_NO_FATAL_FAILURE(starteUndWarteAufTicks(tix, *zeit, "first start", false));
    EXPECT_EQ(datenserver.login, "tester/NMD=0");
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_TRUE(fs::exists(programm / "laufzeit.dat"));

    // The start after it, ended by kill -9: its adapter stays behind, still on the server.
    QProcess zweiter;
    ASSERT_NO_FATAL_FAILURE(starteUndWarteAufTicks(zweiter, *zeit, "start after the orderly end", true));
    ASSERT_TRUE(vx::SignalAnKind(zweiter, SIGKILL, "tixmain"));
    ASSERT_TRUE(zweiter.waitForFinished(10000));

    // The start after the kill, kept running until every security has closed a bar.
    QProcess dritter;
    ASSERT_NO_FATAL_FAILURE(starteUndWarteAufTicks(dritter, *zeit, "start after kill -9", true));
    const auto barsDa = [&] {
        for (int i = 1; i <= e2e_anzahl; ++i)
            if (e2e_bars(ordnerVon(i) / "kurs1.rel").empty()) return false;
        return true;
    };
    EXPECT_TRUE(e2e_warte(barsDa, std::chrono::steady_clock::now() + std::chrono::seconds(75))) << "no bar closed";
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(dritter));
    EXPECT_GE(datenserver.anmeldungen, 2);

    // Every stored bar is whole, and its close is the last tick up to its end: the tick after it
    // comes after the end (or within the few microseconds of the end itself). The rings are read
    // as the program reads them, after its end.
    const fs::path hier = fs::current_path();
    vxtest::LadeWertpapiere(programm.string(), {"DEMO1", "DEMO2", "DEMO3"});
    fs::current_path(hier);
    constexpr double kToleranz = 0.005 / 86400;
    int geprueft = 0;
    for (int16_t i = 1; i <= e2e_anzahl; ++i) {
        std::vector<tix::TickSatz> ticks = e2e_ticks(ordnerVon(i) / "trades.re2");
        std::sort(ticks.begin(), ticks.end(), [](const auto& a, const auto& b) { return a.Datum < b.Datum; });
        // Each tick's volume is its quote's trade (1 to 3), the first one after every start too:
        // not the day volume the quote also carries.
        for (const tix::TickSatz& t : ticks)
            EXPECT_TRUE(t.Volumen >= 1 && t.Volumen <= 3) << "DEMO" << i << ": tick " << t.Kurs << " with volume " << t.Volumen;
        for (int16_t k = 1; k <= 3; ++k) {
            const std::string alle = e2e_lies(ordnerVon(i) / ("kurs" + std::to_string(k) + ".rel"));
            for (int32_t satz = 1; static_cast<std::size_t>(satz) * tix::kKursSatzBytes <= alle.size(); ++satz) {
                const tix::KursSatz b = tix::UnpackKursSatz(std::span<const uint8_t>(
                    reinterpret_cast<const uint8_t*>(alle.data()) + (satz - 1) * tix::kKursSatzBytes, tix::kKursSatzBytes));
                if (b.leer()) continue;
                ++geprueft;
                const std::string was = "DEMO" + std::to_string(i) + " interval " + std::to_string(k) + " record " +
                                        std::to_string(satz);
                EXPECT_LE(b.Low, b.Last) << was;
                EXPECT_LE(b.Last, b.High) << was;
                if (b.Open != 0) {
                    EXPECT_LE(b.Low, b.Open) << was;
                    EXPECT_LE(b.Open, b.High) << was;
                }
                if (k != 1) continue;
                const double ende = tix::BarZeit(satz, k, i);
                const auto t = std::find_if(ticks.begin(), ticks.end(), [&](const auto& x) { return x.Kurs == b.Last; });
                ASSERT_NE(t, ticks.end()) << was << ": the close " << b.Last << " is no stored tick";
                EXPECT_LE(t->Datum, ende + kToleranz) << was << ": the close " << b.Last << " came after the bar's end";
                const auto naechster = t + 1;
                if (naechster != ticks.end()) {
                    EXPECT_GT(naechster->Datum, ende - kToleranz)
                        << was << ": the bar closed with " << b.Last << ", but the tick " << naechster->Kurs
                        << " came before its end";
                }
            }
        }
    }
    EXPECT_GE(geprueft, e2e_anzahl);

    // And every closed bar of every ring is there and made of its ticks, across both restarts.
    const tix::RingBefund ringe = tix::PruefeRinge(programm.string());
    std::string fehler;
    for (std::size_t f = 0; f < ringe.fehler.size() && f < 20; ++f) fehler += ringe.fehler[f] + "\n";
    EXPECT_TRUE(ringe.fehler.empty()) << ringe.fehler.size() << " faults:\n" << fehler;
    EXPECT_GE(ringe.verglichen, e2e_anzahl);
}

// A pause of a process as a suspended laptop makes it: SIGSTOP, some seconds, SIGCONT.
class TixmainPause : public TixmainDatenserver {
protected:
    void pause(uint32_t pid, int sekunden)
    {
        ASSERT_TRUE(vx::SignalAnProzess(pid, SIGSTOP));
        // The data server goes on sending all the while.
        e2e_warte([] { return false; }, std::chrono::steady_clock::now() + std::chrono::seconds(sekunden));
        ASSERT_TRUE(vx::SignalAnProzess(pid, SIGCONT));
    }
    // The quotes numbered von..bis that are not in their security's tick ring (the server
    // numbers its quotes across the securities in turn).
    std::vector<std::string> fehlendeKurse(int von, int bis) const
    {
        std::vector<std::string> fehlen;
        for (int i = 1; i <= e2e_anzahl; ++i) {
            const auto ticks = e2e_ticks(ordnerVon(i) / "trades.re2");
            for (int n = von; n <= bis; ++n) {
                if ((n - 1) % e2e_anzahl + 1 != i) continue;
                const double p = SchleifenDatenserver::preis(i, n);
                const bool da = std::any_of(ticks.begin(), ticks.end(), [&](const tix::TickSatz& t) {
                    return std::fabs(t.Kurs - p) < SchleifenDatenserver::kSchritt[i] / 4;
                });
                if (!da) fehlen.push_back("DEMO" + std::to_string(i) + " quote " + std::to_string(n));
            }
        }
        return fehlen;
    }
    // Every security has stored the quote numbered n or a later one.
    bool alleSpeichernAb(int n) const
    {
        for (int i = 1; i <= e2e_anzahl; ++i) {
            const auto ticks = e2e_ticks(ordnerVon(i) / "trades.re2");
            const double p = SchleifenDatenserver::preis(i, n);
            if (std::none_of(ticks.begin(), ticks.end(), [&](const tix::TickSatz& t) { return t.Kurs >= p - 1e-3; }))
                return false;
        }
        return true;
    }
    std::vector<std::string> tickeMitFremdemVolumen() const
    {
        std::vector<std::string> r;
        for (int i = 1; i <= e2e_anzahl; ++i)
            for (const tix::TickSatz& t : e2e_ticks(ordnerVon(i) / "trades.re2"))
                if (t.Volumen < 1 || t.Volumen > 3)
                    r.push_back("DEMO" + std::to_string(i) + " " + std::to_string(t.Kurs) + " volume " + std::to_string(t.Volumen));
        return r;
    }
};

// The pause of each process in a run of its own: a pause of tixmain must not count as a silent
// feed however short the feed restart after silence is set; a pause of the adapter is a silent
// feed to tixmain, which restarts the feed once the silence outlasts that setting, so the
// adapter's pauses longer than the outage time (VX_PAUSE_SEKUNDEN) run with it set beyond them.
class TixmainPauseVon : public TixmainPause, public ::testing::WithParamInterface<std::string> {};

TEST_P(TixmainPauseVon, APauseOfTheAdapterOrOfTheMainProgramLosesNoQuoteAndEndsNothing)
{
    const auto zeit = e2e_zeitzone(fs::path(wurzel.path().toStdString()) / "zone", e2e_montag() + 10.0 / 24.0);
    ASSERT_TRUE(zeit.has_value());
    env.insert("TZ", QString::fromStdString(zeit->tz));
    ASSERT_NO_FATAL_FAILURE(lorbaneOrdner());
    // Long enough for a stalled hand-over to overflow; VX_PAUSE_SEKUNDEN sets the longer pauses
    // (30 s, 300 s) measured by hand.
    const int kSekunden = std::getenv("VX_PAUSE_SEKUNDEN") ? std::max(1, std::atoi(std::getenv("VX_PAUSE_SEKUNDEN"))) : 7;
    const bool adapterPause = GetParam() == "qvhapl32";
    // The feed restarts after 5 s without quotes (system.dat lines 140 and 141), the outage
    // itself counting from 10 s on.
    const int neustart = adapterPause && kSekunden > 10 ? kSekunden + 60 : 5;
    {
        std::vector<std::string> zeilen;
        std::istringstream in(e2e_lies(programm / "system.dat"));
        for (std::string z; std::getline(in, z);) zeilen.push_back(z);
        ASSERT_GE(zeilen.size(), 141u);
        zeilen[139] = " 1\r";
        zeilen[140] = " " + std::to_string(neustart) + "\r";
        std::ofstream out(programm / "system.dat", std::ios::binary);
        for (const auto& z : zeilen) out << z << "\n";
    }
    ASSERT_NO_FATAL_FAILURE(starteUndWarteAufTicks(tix, *zeit, "start", false));
    const std::vector<uint32_t> adapter = adapterProzesse();
    ASSERT_EQ(adapter.size(), 1u);
    const auto tixPid = static_cast<uint32_t>(tix.processId());
    const std::string wer = GetParam();

    const int vorher = datenserver.nummer();
    ASSERT_NO_FATAL_FAILURE(pause(adapterPause ? adapter[0] : tixPid, kSekunden));
    const int waehrend = datenserver.nummer();
    ASSERT_GT(waehrend, vorher + e2e_anzahl * 10 * kSekunden / 2) << wer;
    // Both go on, and every security stores again, the quotes of the pause included.
    EXPECT_TRUE(e2e_warte([&] { return alleSpeichernAb(waehrend + 5); }, std::chrono::steady_clock::now() + std::chrono::seconds(60)))
        << wer << ": the quotes did not come back after the pause";
    EXPECT_TRUE(e2e_laeuft(tixPid)) << wer << ": tixmain ended";
    EXPECT_TRUE(e2e_laeuft(adapter[0])) << wer << ": qvhapl32 ended";
    const std::vector<std::string> fehlen = fehlendeKurse(vorher + 1, waehrend);
    EXPECT_TRUE(fehlen.empty()) << wer << ": " << fehlen.size() << " quotes of the pause not stored, the first "
                                << (fehlen.empty() ? "" : fehlen.front());
    const std::vector<std::string> volumen = tickeMitFremdemVolumen();
    EXPECT_TRUE(volumen.empty()) << wer << ": " << volumen.size() << " ticks without their trade's volume, the first "
                                 << (volumen.empty() ? "" : volumen.front());
    EXPECT_EQ(imLogAnzahl("Sichere alle Ordner"), 0) << wer << ": the pause began an orderly end";
    EXPECT_EQ(imLogAnzahl("Keine Kurse seit"), 0) << wer << ": the pause was taken for a silent feed";
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
}

INSTANTIATE_TEST_SUITE_P(Prozess, TixmainPauseVon, ::testing::Values(std::string("qvhapl32"), std::string("tixmain")),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
