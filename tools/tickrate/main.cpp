// vx_tickrate [Anzahl] [Sekunden]: stored ticks per second of the whole real-time road in real
// processes. It makes a demo program folder of Anzahl securities (default 1000) with
// vx_demofolder in a temporary folder (tick rings that hold the whole run, so no quote of the
// window is overwritten before it is counted), starts tixmain DEMO there offscreen on a private bus
// (tixmain starts qvhapl32 in its demo mode), sets the demo server to full speed (interval
// 1 ms, AKTIV, through the preloaded vx_demo_vollgas), lets it run, then counts the ticks the
// rings hold with a time inside the measured window. tixmain ends through SIGTERM (its orderly
// exit, which also ends the adapter).
// While it runs, a probe on the bus asks tixmain's main window every few milliseconds and times
// the answer (p50/p99 of the round trip), and beside it the wait until tixmain took the message,
// from the time stamp its answer carries (the machine's steady clock): how long a hand-over
// waits before the intake takes it, without the probe's own wake-up on the way back. Between
// those probes the same probe goes to a bus peer of its own that answers at once (vx_tickrate
// --echo, a process with nothing else to do): the floor the machine and the bus set, as the
// reference of the hand-over's wait. After the exit
// every ring is checked against the day volume tixmain kept (merkkurs.da3): the demo moves the
// volume of security k by k per quote, so each stored tick carries k, the ticks' volumes add up
// to the day volume (none lost, none stored twice), their times follow the ring's order, and
// every security has ticks (one the feed never served would add up to its day volume of 0).
// Beside it, the plain reference: a pwrite loop writing the same 16-byte records in runs of the
// same length into as many ring files, and the ratio of the two rates. With VX_TICKRATE_BEHALTEN
// set, the temporary folder is kept for a look at the rings. The programs run on a weekday clock
// clear of midnight (a private time zone): tixmain stores no tick at the weekend.
#include "core/testing/build_path.h"
#include "core/testing/weekday_zone.h"
#include "core/runtime/clock.h"
#include "core/runtime/process_signal.h"
#include "data/quotes/quote_records.h"
#include "formats/puffer_satz.h"
#include "platform/winmsg/bus.h"
#include "platform/winmsg/prompt_wakeup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;
constexpr const char* kEcho = "vx_tickrate Echo";

bool tr_warte(const std::function<bool()>& bedingung, Uhr::time_point ende)
{
    while (Uhr::now() < ende) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return bedingung();
}

// Ticks of one ring with a time in [von, bis).
int64_t tr_ticks(const fs::path& datei, double von, double bis)
{
    std::ifstream in(datei, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int64_t n = 0;
    for (std::size_t o = 0; o + tix::kTickSatzBytes <= b.size(); o += tix::kTickSatzBytes) {
        const tix::TickSatz t = tix::UnpackTickSatz(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + o, tix::kTickSatzBytes));
        if (t.Datum >= von && t.Datum < bis) ++n;
    }
    return n;
}

struct TrPruefung {
    int64_t gespeichert = 0;  // ticks in the ring
    int64_t falscheMenge = 0;  // ticks whose volume is not the security's step
    int64_t rueckwaerts = 0;  // ticks older than the one before them in the ring
    double volumen = 0;  // sum of the ticks' volumes
    long schritt = 0;  // the volume step of the security's quotes
    float ersteMenge = 0;  // volume of the ring's first tick
    bool voll = false;  // no empty slot left: the ring has wrapped, its sum is not the day's
};

// The whole ring in slot order (the demo folder's rings start empty). Which demo security feeds
// which ring is the feed's index order, so the volume step is the one most ticks carry.
TrPruefung tr_pruefe(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<tix::TickSatz> ticks;
    for (std::size_t o = 0; o + tix::kTickSatzBytes <= b.size(); o += tix::kTickSatzBytes)
        ticks.push_back(tix::UnpackTickSatz(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + o, tix::kTickSatzBytes)));
    TrPruefung p;
    std::map<long, int64_t> schritte;
    for (const tix::TickSatz& t : ticks)
        if (t.Datum != 0) ++schritte[std::lround(t.Volumen)];
    long& schritt = p.schritt;
    int64_t meiste = 0;
    for (const auto& [v, n] : schritte)
        if (n > meiste) schritt = v, meiste = n;
    p.voll = !ticks.empty() && std::none_of(ticks.begin(), ticks.end(), [](const tix::TickSatz& t) { return t.Datum == 0; });
    // Times go up slot by slot; a full ring has wrapped, which shows as one step back (from its
    // newest tick to its oldest, also across the ring's end).
    const tix::TickSatz* vorher = nullptr;
    const tix::TickSatz* erster = nullptr;
    for (const tix::TickSatz& t : ticks) {
        if (t.Datum == 0) continue;
        ++p.gespeichert;
        p.volumen += t.Volumen;
        // The first quote of a security carries the day volume reached before the intake ran.
        if ((p.gespeichert > 1 || p.voll) && std::fabs(t.Volumen - double(schritt)) > double(schritt) / 2.0)
            ++p.falscheMenge;
        if (vorher != nullptr && t.Datum < vorher->Datum) ++p.rueckwaerts;
        if (erster == nullptr) erster = &t, p.ersteMenge = t.Volumen;
        vorher = &t;
    }
    if (p.voll) p.rueckwaerts = p.rueckwaerts + (erster->Datum < vorher->Datum ? 1 : 0) - 1;
    return p;
}

// The day volume of every security as tixmain left it in merkkurs.da3 (ticker -> volume): a
// time line, then twelve lines per security, the ticker before the first comma, the volume next.
std::map<std::string, double> tr_tagesvolumen(const fs::path& datei)
{
    std::map<std::string, double> r;
    std::ifstream in(datei);
    std::vector<std::string> z;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        z.push_back(l);
    }
    for (std::size_t i = 1; i + 1 < z.size(); i += 12) {
        std::string t = z[i].substr(0, z[i].find(','));
        while (!t.empty() && t.back() == ' ') t.pop_back();
        r[t] = std::atof(z[i + 1].c_str());
    }
    return r;
}

// The plain reference: n ring files of 20000 records, each taking runs of `lauf` records
// at consecutive slots with one pwrite each, round after round, for about the given seconds.
double tr_referenz(const fs::path& ordner, int n, int lauf, double sekunden)
{
    constexpr int64_t kapazitaet = 20000;
    fs::create_directories(ordner);
    std::vector<int> fd(std::size_t(n) + 1, -1);
    // Written out with zeros, as a new security's ring is.
    const std::vector<uint8_t> nullen(std::size_t(kapazitaet) * tix::kTickSatzBytes, 0);
    for (int k = 1; k <= n; ++k) {
        fd[std::size_t(k)] = ::open((ordner / ("r" + std::to_string(k))).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (fd[std::size_t(k)] < 0 || ::pwrite(fd[std::size_t(k)], nullen.data(), nullen.size(), 0) < 0) return 0;
    }
    std::vector<uint8_t> run(std::size_t(lauf) * tix::kTickSatzBytes);
    int64_t saetze = 0, slot = 0;
    const auto t0 = Uhr::now();
    double vergangen = 0;
    while (vergangen < sekunden) {
        for (int k = 1; k <= n; ++k) {
            for (int j = 0; j < lauf; ++j) {
                const tix::TickSatz t{float(1000 + j), float(k), 46000.0 + double(saetze + j) / 1e9};
                tix::PackTickSatz(t, std::span<uint8_t>(run).subspan(std::size_t(j) * tix::kTickSatzBytes,
                                                                     tix::kTickSatzBytes));
            }
            if (::pwrite(fd[std::size_t(k)], run.data(), run.size(), off_t(slot * tix::kTickSatzBytes)) < 0) return 0;
            saetze += lauf;
        }
        slot = (slot + lauf) % (kapazitaet - lauf);
        vergangen = std::chrono::duration<double>(Uhr::now() - t0).count();
    }
    for (int k = 1; k <= n; ++k) ::close(fd[std::size_t(k)]);
    fs::remove_all(ordner);
    return double(saetze) / vergangen;
}

double tr_quantil(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

int tr_fehler(const std::string& text)
{
    std::fprintf(stderr, "vx_tickrate: %s\n", text.c_str());
    return 1;
}

// The reference peer: a window that answers every message at once, until the process is ended.
int tr_echo()
{
    const char* ordner = std::getenv("VELTRAX_BUS_DIR");
    if (!ordner) return tr_fehler("--echo ohne VELTRAX_BUS_DIR");
    platform::winmsg::Bus bus(ordner);
    platform::winmsg::Handler antwort;
    if (!bus.available() || bus.registerWindow(kEcho, "vx_tickrate", &antwort) == 0) return tr_fehler("Echo: kein Bus");
    return QCoreApplication::exec();
}

// p50 and p99 of a series, as one line's text.
std::string tr_p50p99(const std::vector<double>& v)
{
    char t[96];
    std::snprintf(t, sizeof t, "p50 %.3f ms, p99 %.3f ms (%zu Proben)", tr_quantil(v, 0.5), tr_quantil(v, 0.99), v.size());
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--echo") return tr_echo();
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int sekunden = argc > 2 ? std::atoi(argv[2]) : 20;
    constexpr int vorlauf = 5;  // seconds at full speed before the window opens
    if (anzahl < 1 || anzahl > formats::kMaxWertpapiere || sekunden < 1) {
        std::fprintf(stderr, "Aufruf: vx_tickrate [Anzahl 1..%d] [Sekunden]\n", formats::kMaxWertpapiere);
        return 2;
    }
    // This process reads the ticks' times on the same clock as the programs it starts.
    const auto zone = vx::WerktagsZone(std::time(nullptr), vorlauf + sekunden + 900);
    if (!zone) return tr_fehler("keine Werktagszeit innerhalb eines Tages");
    ::setenv("TZ", zone->tz.c_str(), 1);
    ::tzset();
    QTemporaryDir wurzel;
    if (std::getenv("VX_TICKRATE_BEHALTEN")) wurzel.setAutoRemove(false);
    if (!wurzel.isValid()) return tr_fehler("kein temporärer Ordner");
    const fs::path programm = fs::path(wurzel.path().toStdString()) / "prog";
    const QString busOrdner = wurzel.path() + "/bus";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELTRAX_BUS_DIR", busOrdner);
    env.insert("VELTRAX_LIB_DIR", QString::fromStdString(vx::ImBuild(QVX3_32_ORDNER)));

    // Rings that hold the whole run of each security, so that no quote of the window is
    // overwritten by a later one before it is counted: the demo at 1 ms sends at most 5000
    // quotes a second and security; beyond 1000 securities the road shares five million a
    // second among them (a ring that runs over anyway is reported below).
    const int64_t jeSekunde = anzahl <= 1000 ? 5000 : 5000000 / anzahl;
    const int64_t ringGroesse = (int64_t(vorlauf + sekunden) + 10) * jeSekunde;
    QProcess werkzeug;
    werkzeug.setProcessEnvironment(env);
    werkzeug.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)),
                   {QStringLiteral("--ticks"), QString::number(ringGroesse), QString::fromStdString(programm.string()),
                    QString::number(anzahl)});
    if (!werkzeug.waitForFinished(600000) || werkzeug.exitCode() != 0)
        return tr_fehler("vx_demofolder: " + werkzeug.readAllStandardError().toStdString());
    fs::create_symlink(vx::ImBuild(QVHAPL32_PROGRAM), programm / "qvhapl32");

    platform::winmsg::Bus bus(busOrdner.toStdString());
    if (!bus.available()) return tr_fehler("Bus: " + bus.error());

    QProcess tix;
    QProcessEnvironment tixEnv = env;
    tixEnv.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    tix.setProcessEnvironment(tixEnv);
    tix.setWorkingDirectory(QString::fromStdString(programm.string()));
    tix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tix.start(QString::fromStdString(vx::ImBuild(TIXMAIN_PROGRAM)), {QStringLiteral("DEMO")});
    if (!tix.waitForStarted(5000)) return tr_fehler("tixmain startet nicht");

    int rc = 0;
    double ergebnis = 0;
    core::ProzessMarke adapterProzess;
    platform::winmsg::Handle adapter = 0;
    // A tixmain that has ended ends the wait: the error then names its exit code and output.
    if (!tr_warte([&] { return (adapter = bus.findExact("QV-HAPL-32")) != 0 || !core::ProzessLebt(tix.processId()); },
                  Uhr::now() + std::chrono::seconds(120))) {
        rc = tr_fehler("qvhapl32 wurde nicht gestartet");
    } else if (adapter == 0) {
        rc = tr_fehler(core::KindEndeText(tix, "tixmain") + "\nqvhapl32 wurde nicht gestartet");
    } else {
        adapterProzess = core::ProzessMarkieren(bus.processOf(adapter));
        tr_warte([] { return false; }, Uhr::now() + std::chrono::seconds(vorlauf));
        // The window in whole seconds of the programs' clock, as the ticks carry it.
        const double von = std::ceil(core::clock::Now() * 86400.0) / 86400.0;
        // The probe: a message tixmain's main window answers at once, sent every 5 ms; the wait
        // for its answer is the wait of a hand-over queued at that moment.
        platform::winmsg::Handler sondeFenster;
        const platform::winmsg::Handle sonde = bus.registerWindow("vx_tickrate Sonde", "vx_tickrate", &sondeFenster);
        // The probe waits for its answers as the feed adapter's thread does.
        platform::winmsg::preferPromptWakeups();
        const platform::winmsg::Handle haupt = bus.find(0, "VELTRAX/32");
        QProcess echo;
        echo.setProcessEnvironment(env);
        echo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        echo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--echo")});
        platform::winmsg::Handle leer = 0;
        tr_warte([&] { return (leer = bus.findExact(kEcho)) != 0; }, Uhr::now() + std::chrono::seconds(10));
        std::vector<double> wartezeiten, annahmen, referenz, referenzAnnahmen;
        // One probe, its round trip and the wait until the receiver took it.
        const auto probe = [&](platform::winmsg::Handle an, std::vector<double>& rund, std::vector<double>& genommen) {
            const auto a = Uhr::now();
            const platform::winmsg::SendResult r =
                an != 0 && sonde != 0 ? bus.send(an, sonde, 0, 0, 0, 5000) : platform::winmsg::SendResult{};
            if (!r.ok) return;
            rund.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
            const int64_t gesendet = std::chrono::duration_cast<std::chrono::nanoseconds>(a.time_since_epoch()).count();
            if (r.takenNs != 0) genommen.push_back(double(r.takenNs - gesendet) / 1e6);
        };
        const auto fensterEnde = Uhr::now() + std::chrono::seconds(sekunden + 1);
        while (Uhr::now() < fensterEnde) {
            probe(haupt, wartezeiten, annahmen);
            std::this_thread::sleep_for(std::chrono::microseconds(2500));
            probe(leer, referenz, referenzAnnahmen);
            std::this_thread::sleep_for(std::chrono::microseconds(2500));
        }
        bus.unregisterWindow(sonde);
        echo.kill();
        echo.waitForFinished(5000);
        const double bis = von + sekunden / 86400.0;
        int64_t ticks = 0;
        int mitTicks = 0;
        for (int i = 1; i <= anzahl; ++i) {
            const int64_t n = tr_ticks(programm / ("DEMO" + std::to_string(i)) / "trades.re2", von, bis);
            ticks += n;
            if (n > 0) ++mitTicks;
        }
        ergebnis = double(ticks) / sekunden;
        std::printf("%d Wertpapiere, %d s: %lld Ticks gespeichert, %.0f Ticks/s, %d Wertpapiere mit Ticks\n",
                    anzahl, sekunden, static_cast<long long>(ticks), ergebnis, mitTicks);
        std::printf("Übergabe-Wartezeit: %s\n", tr_p50p99(wartezeiten).c_str());
        std::printf("Annahme nach Zeitstempel: %s\n", tr_p50p99(annahmen).c_str());
        const double r99 = tr_quantil(referenz, 0.99);
        std::printf("Referenz-Übergabe (Busteilnehmer ohne Arbeit): %s, Annahme %s; Verhältnis p99 %.2f\n",
                    tr_p50p99(referenz).c_str(), tr_p50p99(referenzAnnahmen).c_str(),
                    r99 > 0 ? tr_quantil(wartezeiten, 0.99) / r99 : 0.0);
    }
    // A tixmain that ended during the run failed it; one that has ended is not signalled.
    if (core::SignalAnKind(tix, SIGTERM) == core::SignalFolge::beendet) {
        if (rc == 0) rc = tr_fehler(core::KindEndeText(tix, "tixmain") + "\nvor dem Ende der Messung");
    } else if (!tix.waitForFinished(60000)) {
        tix.kill();
        tix.waitForFinished(5000);
    }
    // The adapter this run started, by its own process only.
    if (!tr_warte([&] { return !adapterProzess.laeuft(); }, Uhr::now() + std::chrono::seconds(10)))
        core::SignalAn(adapterProzess, SIGKILL);
    if (rc == 0) {
        // Every quote that reached tixmain stored once, in order: checked over the whole run.
        const auto tagesvolumen = tr_tagesvolumen(programm / "merkkurs.da3");
        int64_t falsch = 0, rueck = 0, fehlend = 0, volle = 0, ohneTick = 0;
        for (int i = 1; i <= anzahl; ++i) {
            const std::string name = "DEMO" + std::to_string(i);
            const TrPruefung p = tr_pruefe(programm / name / "trades.re2");
            falsch += p.falscheMenge;
            rueck += p.rueckwaerts;
            if (p.voll) ++volle;
            // A security the feed never served adds up to its day volume of 0 as well.
            if (p.gespeichert == 0 && ++ohneTick <= 5) std::printf("  %s: kein Tick gespeichert\n", name.c_str());
            const auto v = tagesvolumen.find(name);
            const double tag = v == tagesvolumen.end() ? -1 : v->second;
            // The day volume is kept with seven digits; one quote more or less moves it by a step.
            // The demo's opening quote has no volume and is stored with volume 1, outside the day's.
            const double toleranz = double(p.schritt) / 2.0 + tag * 1e-6;
            const bool passt = std::fabs(tag - p.volumen) <= toleranz ||
                               (p.ersteMenge == 1.0f && std::fabs(tag - (p.volumen - 1.0)) <= toleranz);
            if (!p.voll && !passt) {
                ++fehlend;
                if (fehlend <= 5)
                    std::printf("  %s: Tagesvolumen %.0f, Summe der Ticks %.0f (%lld Ticks)\n", name.c_str(), tag,
                                p.volumen, static_cast<long long>(p.gespeichert));
            }
        }
        // A full ring is checked by its steps and order only.
        const bool gut = falsch == 0 && rueck == 0 && fehlend == 0 && ohneTick == 0;
        std::printf("Prüfung: %s (%lld Ticks mit falscher Menge, %lld außer der Reihe, %lld Wertpapiere mit "
                    "anderer Summe, %lld ohne Tick; %lld Ringe voll, nur Schritte und Folge geprüft)\n",
                    gut ? "jeder Kurs einmal und in Folge gespeichert" : "FEHLER", static_cast<long long>(falsch),
                    static_cast<long long>(rueck), static_cast<long long>(fehlend), static_cast<long long>(ohneTick),
                    static_cast<long long>(volle));
        if (!gut) rc = 1;
        if (volle > 0)
            std::printf("Hinweis: %lld Ringe sind übergelaufen; die Kurse des Fensters sind zum Teil überschrieben, "
                        "die Zahl der gespeicherten Kurse ist zu klein\n",
                        static_cast<long long>(volle));
        const int lauf = 5;
        const double referenz =
            tr_referenz(fs::path(wurzel.path().toStdString()) / "referenz", anzahl, lauf, 3.0);
        std::printf("Referenz (pwrite-Schleife, Läufe zu %d Sätzen in %d Dateien): %.0f Sätze/s, Verhältnis %.3f\n",
                    lauf, anzahl, referenz, referenz > 0 ? ergebnis / referenz : 0.0);
    }
    return rc;
}
