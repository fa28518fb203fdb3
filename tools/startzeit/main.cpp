// vx_startzeit <Ordner> [Anzahl] [Tage] [Runden] [Werktag]: times the start of tixmain's start-up
// (tix::Main and the retrieval start with its daily roll) on a large folder, offscreen. A missing
// folder is made once by vx_demofolder with Anzahl securities (default 3000) of Tage days
// (default 250) of one-minute bars. The program's clock is moved forward by whole weekdays so
// that the rings are full: each round is the first start of a new day (one day rolled in every
// ring) and then a restart on the same day. A folder timed before goes on from the weekday
// after the last one it was started on (Werktag, counted from today; default 1). Every start runs in a process of its own
// (vx_startzeit --lauf), on a private bus, with the demo feed (the retrieval start starts
// qvhapl32 DEMO from the folder, as tixmain does) and ends through the program's orderly exit.
// Beside every pair of starts, the durable per-security reference: for each security the files
// the start opens (the master record read, each ring opened and its last record read) and the
// master record written back durably (a new file, fdatasync, renamed over the old one, the same
// bytes); each start's time from exec to the main window shown and the start done is set
// against it, and the medians of the rounds are printed at the end.
#include "core/testing/build_path.h"
#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/process_signal.h"
#include "core/runtime/date_serial.h"
#include "tixmain/start/program_start.h"
#include "mainwindow/main_timers.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

double sz_ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// One start in this process: the clock moved by the given days, Main, then the retrieval start
// with the demo feed. Prints "<Main ms> <retrieval start ms>"; the second includes the wait
// for the adapter's acknowledgement.
int sz_lauf(QApplication& app, const std::string& ordner, double tage, int64_t execNs)
{
    tix::SetHinweisHook([](const std::string& t) { std::fprintf(stderr, "vx_startzeit: Hinweis: %s\n", t.c_str()); });
    tix::SetFrageHook([](const std::string& t, int32_t, int16_t) {
        std::fprintf(stderr, "vx_startzeit: Frage: %s -> Nein\n", t.c_str());
        return tix::kAntwortNein;
    });
    if (::chdir(ordner.c_str()) != 0) return 1;
    core::clock::SetOffsetSeconds(tage * 86400.0);
    tix::Kommandozeile = "DEMO";
    const auto t0 = Uhr::now();
    if (!tix::Main()) return 1;
    const auto t1 = Uhr::now();
    // The main window's start timer starts the retrieval, as in tixmain; ready once that start
    // (roll, previous closes, averages, adapter start, highs and lows) has run through.
    while (!(tix::AbrufInit == -1 && tix::AbrufStartLaeuft == 0) && sz_ms(t1, Uhr::now()) < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto t2 = Uhr::now();
    if (tix::AbrufInit != -1) std::fprintf(stderr, "vx_startzeit: der Abruf läuft nicht\n");
    // From the parent's exec on: the process start, Qt's start, Main and the retrieval start.
    const double abExec = double(std::chrono::duration_cast<std::chrono::nanoseconds>(t2.time_since_epoch()).count() -
                                 execNs) / 1e6;
    std::printf("%.1f %.1f %.1f\n", sz_ms(t0, t1), sz_ms(t1, t2), abExec);
    std::fflush(stdout);
    QTimer::singleShot(120000, &app, [] { ::_exit(3); });
    tix::Dateibeenden(0);
    app.exec();
    return 0;
}

struct SzErgebnis {
    bool ok = false;
    double main = 0, abruf = 0, prozess = 0, abExec = 0;
};

// An adapter a start left behind on the private bus, by its own process id only.
void sz_adapterBeenden(const QString& busOrdner)
{
    platform::winmsg::Bus bus(busOrdner.toStdString());
    for (int i = 0; i < 50; ++i) {
        const platform::winmsg::Handle h = bus.findExact("QV-HAPL-32");
        if (h == 0) return;
        if (i == 49) core::SignalAnId(bus.processOf(h), SIGKILL);
        ::usleep(100000);
    }
}

SzErgebnis sz_start(const QString& ordner, double tage, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto t0 = Uhr::now();
    const auto execNs = std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
    p.start(QCoreApplication::applicationFilePath(), {"--lauf", ordner, QString::number(tage), QString::number(execNs)});
    SzErgebnis r;
    const bool fertig = p.waitForFinished(300000);
    if (!fertig) {
        p.kill();
        p.waitForFinished(5000);
    }
    sz_adapterBeenden(env.value("VELTRAX_BUS_DIR"));
    if (!fertig || p.exitCode() != 0) return r;
    r.prozess = sz_ms(t0, Uhr::now());
    const QStringList w = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(' ');
    if (w.size() < 3) return r;
    r.main = w[0].toDouble();
    r.abruf = w[1].toDouble();
    r.abExec = w[2].toDouble();
    r.ok = true;
    return r;
}

// The next weekday after the given day offset (the rings keep trading days only).
double sz_naechsterWerktag(double tage)
{
    do {
        tage += 1;
    } while (core::Weekday(core::clock::Date() + tage) == 1 || core::Weekday(core::clock::Date() + tage) == 7);
    return tage;
}

// The durable per-security reference over the folder's securities (every folder with a master
// record), in plain system calls; milliseconds.
double sz_referenz(const fs::path& ordner)
{
    const auto t0 = Uhr::now();
    std::vector<char> b(1 << 16);
    for (const auto& e : fs::directory_iterator(ordner)) {
        const fs::path stamm = e.path() / "stamm33.dat";
        const int fd = ::open(stamm.c_str(), O_RDONLY);
        if (fd < 0) continue;
        const ssize_t n = ::read(fd, b.data(), b.size());
        ::close(fd);
        for (const char* ring : {"kurs1.rel", "kurs2.rel", "kurs3.rel", "trades.re2"}) {
            const int r = ::open((e.path() / ring).c_str(), O_RDWR);
            if (r < 0) continue;
            struct stat st {};
            std::array<char, 64> satz{};
            if (::fstat(r, &st) == 0 && st.st_size >= off_t(satz.size()))
                (void)!::pread(r, satz.data(), satz.size(), st.st_size - off_t(satz.size()));
            ::close(r);
        }
        const fs::path neu = e.path() / "stamm33.ref";
        const int w = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (w < 0) continue;
        const bool ok = n > 0 && ::write(w, b.data(), size_t(n)) == n && ::fdatasync(w) == 0;
        ::close(w);
        if (ok) ::rename(neu.c_str(), stamm.c_str());
        else ::unlink(neu.c_str());
    }
    return sz_ms(t0, Uhr::now());
}

double sz_median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc == 5 && std::string(argv[1]) == "--lauf")
        return sz_lauf(app, argv[2], std::atof(argv[3]), std::atoll(argv[4]));
    if (argc < 2 || argc > 6) {
        std::fprintf(stderr, "Aufruf: vx_startzeit <Ordner> [Anzahl] [Tage] [Runden] [Werktag]\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const int anzahl = argc > 2 ? std::atoi(argv[2]) : 3000;
    const int tage = argc > 3 ? std::atoi(argv[3]) : 250;
    const int runden = argc > 4 ? std::atoi(argv[4]) : 3;
    const int werktag = argc > 5 ? std::max(1, std::atoi(argv[5])) : 1;

    QTemporaryDir bus;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRAX_BUS_DIR", bus.path());
    env.insert("VELTRAX_LIB_DIR", QString::fromStdString(vx::ImBuild(QVX3_32_ORDNER)));
    if (!fs::exists(fs::path(ordner.toStdString()) / "system.dat")) {
        QProcess werkzeug;
        werkzeug.setProcessEnvironment(env);
        werkzeug.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto t0 = Uhr::now();
        werkzeug.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), {ordner, QString::number(anzahl), QString::number(tage)});
        if (!werkzeug.waitForFinished(-1) || werkzeug.exitCode() != 0) {
            std::fprintf(stderr, "vx_startzeit: vx_demofolder schlug fehl\n");
            return 1;
        }
        std::printf("Ordner mit %d Wertpapieren zu %d Tagen angelegt: %.1f s\n", anzahl, tage, sz_ms(t0, Uhr::now()) / 1000);
    }
    // tixmain starts the feed adapter from its program folder.
    const fs::path adapter = fs::path(ordner.toStdString()) / "qvhapl32";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(adapter, ec))) fs::create_symlink(vx::ImBuild(QVHAPL32_PROGRAM), adapter, ec);
    // A new folder's rings end on the day it was made: the first start on the next weekday
    // rolls what is due there (not timed).
    double versatz = 0;
    for (int i = 0; i < werktag; ++i) versatz = sz_naechsterWerktag(versatz);
    const SzErgebnis vor = sz_start(ordner, versatz, env);
    if (!vor.ok) {
        std::fprintf(stderr, "vx_startzeit: der erste Start schlug fehl\n");
        return 1;
    }
    std::printf("Vorlauf (+%g Tage): Main %.0f ms, Abrufstart %.0f ms, Prozess %.0f ms\n", versatz, vor.main, vor.abruf,
                vor.prozess);
    std::printf("%-6s %-10s %10s %12s %10s %12s %12s %14s %8s\n", "Runde", "Start", "Main ms", "Abruf ms", "Summe ms",
                "Prozess ms", "ab exec ms", "Referenz ms", "Faktor");
    std::vector<double> erste, neustarts, referenzen, faktorErst, faktorNeu;
    for (int r = 1; r <= runden; ++r) {
        versatz = sz_naechsterWerktag(versatz);
        for (const char* art : {"erster", "Neustart"}) {
            // The reference right before each start, so that both meet the same state of the machine.
            const double referenz = sz_referenz(fs::path(ordner.toStdString()));
            const SzErgebnis e = sz_start(ordner, versatz, env);
            if (!e.ok) {
                std::fprintf(stderr, "vx_startzeit: Start schlug fehl\n");
                return 1;
            }
            const double faktor = referenz > 0 ? e.abExec / referenz : 0;
            std::printf("%-6d %-10s %10.0f %12.0f %10.0f %12.0f %12.0f %14.0f %8.2f\n", r, art, e.main, e.abruf,
                        e.main + e.abruf, e.prozess, e.abExec, referenz, faktor);
            std::fflush(stdout);
            referenzen.push_back(referenz);
            (std::string(art) == "erster" ? erste : neustarts).push_back(e.abExec);
            (std::string(art) == "erster" ? faktorErst : faktorNeu).push_back(faktor);
        }
    }
    std::printf("Median: erster Start %.0f ms, Neustart %.0f ms, Referenz %.0f ms; Faktor erster Start %.2f, "
                "Neustart %.2f\n",
                sz_median(erste), sz_median(neustarts), sz_median(referenzen), sz_median(faktorErst),
                sz_median(faktorNeu));
    return 0;
}
