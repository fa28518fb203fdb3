// vx_kurslast [Anzahl ...]: the TCP quote server under many log-ons at once, on real loopback
// sockets. The server runs in this process on its window thread (the main thread) with a user
// file, the password of the default strength and a quote line every 20 ms; a reader client is
// logged on first and takes the lines. Then, for each Anzahl (default 1 10 30 50 200), that many
// clients, each from its own loopback address, connect at the same moment and answer the
// question for their user as soon as it comes ("zugleich"); then they close and connect again at
// once, wait until all are asked and all answer at the same moment ("Antwort zugleich"); then
// they close and connect again at once as after an outage ("Wiederverbindung"), answering when
// asked. For each burst one line of the
// table: how many were asked within 1 s of their connect, how many logged on and were still
// connected 6 s after the last log-on (past the server's log-on time), the longest wait for a
// question and for a log-on, and the reader's longest gap between two quote lines during the
// burst. The exit code is 0 whatever the figures are: this is a measurement, not a check.
#include "core/runtime/password_hash.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "feeds/testing/loopback_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;
const std::string kLogin = "kunde:geheim/NMD=0";

double msSeit(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

using Kunde = feedtest::LoopbackKunde;

// What one client of a burst saw.
struct Ergebnis {
    double gefragtMs = -1;     // connect to "!;USER"; -1 = never asked
    double angemeldetMs = -1;  // connect to the table; -1 = never logged on
    bool behalten = false;     // still connected at the end of the burst
};

struct Zeile {
    int anzahl = 0;
    const char* art = "";
    int gefragt1s = 0, behalten = 0, angemeldet = 0;
    double langsteFrage = 0, langsteAnmeldung = 0, luecke = 0, dauer = 0;
    bool unvollstaendig = false;
};

// The reader: logged on before the bursts, it takes the quote lines and keeps their times.
struct Leser {
    Kunde k;
    std::mutex m;
    std::vector<Uhr::time_point> zeiten;
    std::atomic<bool> aus{false}, zu{false};
    std::thread t;

    double laengsteLuecke(Uhr::time_point von, Uhr::time_point bis)
    {
        std::lock_guard<std::mutex> l(m);
        double g = 0;
        Uhr::time_point vorher = von;
        for (const auto& z : zeiten) {
            if (z < von) continue;
            if (z > bis) break;
            g = std::max(g, msSeit(vorher, z));
            vorher = z;
        }
        return std::max(g, msSeit(vorher, bis));
    }
};

// One burst: anzahl clients (addresses 127.1.<basis+i>) connect at once, log on and stay; the
// second pass closes them all and connects them again at once.
std::vector<Zeile> stoss(uint16_t port, int anzahl, uint32_t basis, Leser& leser)
{
    std::vector<Zeile> zeilen;
    std::vector<std::unique_ptr<Kunde>> kunden;
    for (int i = 0; i < anzahl; ++i) kunden.push_back(std::make_unique<Kunde>());
    for (const char* art : {"zugleich", "Antwort zugleich", "Wiederverbindung"}) {
        // "Antwort zugleich": every client waits until all are asked (or 10 s), then all answer
        // at the same moment.
        const bool sammeln = std::string(art) == "Antwort zugleich";
        std::vector<Ergebnis> erg(static_cast<std::size_t>(anzahl));
        std::atomic<int> bereit{0}, fertig{0}, gefragt{0};
        std::atomic<bool> los{false}, ende{false};
        std::atomic<int64_t> letzteAnmeldung{0};
        const auto t0 = Uhr::now();
        std::vector<std::thread> faeden;
        for (int i = 0; i < anzahl; ++i)
            faeden.emplace_back([&, i] {
                Kunde& k = *kunden[static_cast<std::size_t>(i)];
                Ergebnis& e = erg[static_cast<std::size_t>(i)];
                ++bereit;
                while (!los) std::this_thread::yield();
                k.zu();
                const auto start = Uhr::now();
                const auto bis = start + std::chrono::seconds(120);
                if (k.verbinden(port, 0x10000u + basis + static_cast<uint32_t>(i), bis)) {
                    const auto frage = k.rahmen(bis);
                    if (frage && *frage == "!;USER") {
                        e.gefragtMs = msSeit(start, Uhr::now());
                        ++gefragt;
                        const auto frist = start + std::chrono::seconds(10);
                        while (sammeln && gefragt < anzahl && Uhr::now() < frist)
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        k.sendeRahmen(kLogin);
                        for (std::optional<std::string> r; (r = k.rahmen(bis));)
                            if (r->rfind("!;T;0", 0) == 0) {
                                const auto jetzt = Uhr::now();
                                e.angemeldetMs = msSeit(start, jetzt);
                                int64_t v = letzteAnmeldung.load();
                                const int64_t w = jetzt.time_since_epoch().count();
                                while (w > v && !letzteAnmeldung.compare_exchange_weak(v, w)) {
                                }
                                break;
                            }
                    }
                }
                ++fertig;
                // Logged on: it takes its lines until the burst ends, and notes a close.
                if (e.angemeldetMs >= 0) {
                    while (!ende) {
                        const auto r = k.rahmen(Uhr::now() + std::chrono::milliseconds(100));
                        if (!r && k.geschlossen()) break;
                    }
                    e.behalten = !k.geschlossen();
                }
            });
        while (bereit < anzahl) std::this_thread::yield();
        const auto start = Uhr::now();
        los = true;
        const auto kappe = start + std::chrono::seconds(150);
        while (fertig < anzahl && Uhr::now() < kappe) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Past the server's log-on time after the last log-on: a client closed for want of a
        // log-on that it did send counts as lost.
        const Uhr::time_point letzte{Uhr::duration(letzteAnmeldung.load())};
        const auto beobachtet = std::max(Uhr::now(), letzte) + std::chrono::milliseconds(tix::kAnmeldeFristMs + 1500);
        while (Uhr::now() < beobachtet) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ende = true;
        for (auto& f : faeden) f.join();
        Zeile z;
        z.anzahl = anzahl;
        z.art = art;
        z.unvollstaendig = fertig < anzahl;
        for (const Ergebnis& e : erg) {
            if (e.gefragtMs >= 0 && e.gefragtMs <= 1000) ++z.gefragt1s;
            if (e.angemeldetMs >= 0) ++z.angemeldet;
            if (e.behalten) ++z.behalten;
            z.langsteFrage = std::max(z.langsteFrage, e.gefragtMs < 0 ? 120000.0 : e.gefragtMs);
            z.langsteAnmeldung = std::max(z.langsteAnmeldung, e.angemeldetMs < 0 ? 120000.0 : e.angemeldetMs);
        }
        z.luecke = leser.laengsteLuecke(start, beobachtet);
        z.dauer = msSeit(t0, Uhr::now());
        zeilen.push_back(z);
        std::fprintf(stderr, "  %d %s: %.1f s\n", anzahl, art, z.dauer / 1000.0);
    }
    for (auto& k : kunden) k->zu();
    // The server takes in the closes before the next burst.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return zeilen;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> anzahlen;
    for (int i = 1; i < argc; ++i) anzahlen.push_back(std::max(1, std::atoi(argv[i])));
    if (anzahlen.empty()) anzahlen = {1, 10, 30, 50, 200};

    QTemporaryDir ordner;
    if (!ordner.isValid() || !QDir::setCurrent(ordner.path())) {
        std::fprintf(stderr, "vx_kurslast: kein temporärer Ordner\n");
        return 1;
    }
    // The password of the default strength, as the settings frame stores it.
    int32_t lauscht = 0;
    tix::KursServer& server = feedtest::KursServerAufLoopback(core::PasswortHash("geheim"), lauscht);
    const auto port = static_cast<uint16_t>(lauscht);
    if (port == 0) {
        std::fprintf(stderr, "vx_kurslast: der Server lauscht nicht\n");
        return 1;
    }
    // A quote line every 20 ms, as a busy feed hands them over.
    QTimer kurse;
    kurse.setInterval(20);
    QObject::connect(&kurse, &QTimer::timeout, [&] { server.DDEKURS_Change("-1;100.5;0;5000;0.0500;20;0.2500;30"); });
    kurse.start();

    std::vector<Zeile> tafel;
    std::thread steuerung([&] {
        Leser leser;
        const auto bis = Uhr::now() + std::chrono::seconds(60);
        bool angemeldet = false;
        if (leser.k.verbinden(port, 2, bis)) {
            const auto frage = leser.k.rahmen(bis);
            if (frage && *frage == "!;USER" && leser.k.sendeRahmen(kLogin))
                for (std::optional<std::string> r; !angemeldet && (r = leser.k.rahmen(bis));)
                    angemeldet = r->rfind("!;T;0", 0) == 0;
        }
        if (!angemeldet) {
            std::fprintf(stderr, "vx_kurslast: der Leser wurde nicht angemeldet\n");
        } else {
            leser.t = std::thread([&] {
                while (!leser.aus) {
                    const auto r = leser.k.rahmen(Uhr::now() + std::chrono::milliseconds(100));
                    if (!r) {
                        if (leser.k.geschlossen()) break;
                        continue;
                    }
                    if (r->empty() || (*r)[0] == '!') continue;
                    std::lock_guard<std::mutex> l(leser.m);
                    leser.zeiten.push_back(Uhr::now());
                }
                leser.zu = leser.k.geschlossen();
            });
            uint32_t basis = 0;
            for (int n : anzahlen) {
                for (const Zeile& z : stoss(port, n, basis, leser)) tafel.push_back(z);
                basis += static_cast<uint32_t>(n);
            }
            leser.aus = true;
            leser.t.join();
            if (leser.zu) std::fprintf(stderr, "vx_kurslast: der Server hat den Leser geschlossen\n");
        }
        QMetaObject::invokeMethod(&app, [&] { app.quit(); }, Qt::QueuedConnection);
    });
    app.exec();
    steuerung.join();
    kurse.stop();

    std::printf("| Clients | Art | gefragt in 1 s | angemeldet | behalten | längste Frage ms | längste Anmeldung ms | "
                "längste Lücke des Lesers ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Zeile& z : tafel)
        std::printf("| %d | %s | %d | %d | %d | %.0f | %.0f | %.0f |%s\n", z.anzahl, z.art, z.gefragt1s, z.angemeldet,
                    z.behalten, z.langsteFrage, z.langsteAnmeldung, z.luecke,
                    z.unvollstaendig ? " (nach 150 s abgebrochen)" : "");
    tix::ResetTcpServer();
    return 0;
}
