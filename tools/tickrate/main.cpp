// vx_tickrate [Anzahl] [Sekunden]: stored ticks per second of the whole real-time road in real
// processes. It makes a demo program folder of Anzahl securities (default 1000) with
// vx_demofolder in a temporary folder, starts tixmain DEMO there offscreen on a private bus
// (tixmain starts qvhapl32 in its demo mode), sets the demo server to full speed (interval
// 1 ms, AKTIV, through the preloaded vx_demo_vollgas), lets it run, then counts the ticks the
// rings hold with a time inside the measured window. tixmain ends through SIGTERM (its orderly
// exit, which also ends the adapter).
#include "core/runtime/clock.h"
#include "data/quotes/quote_records.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

bool tr_warte(const std::function<bool()>& bedingung, Uhr::time_point ende)
{
    while (Uhr::now() < ende) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return bedingung();
}

// A process counts as gone once only its zombie is left.
bool tr_laeuft(uint32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t p = stat.rfind(')');
    return p != std::string::npos && p + 2 < stat.size() && stat[p + 2] != 'Z';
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

int tr_fehler(const std::string& text)
{
    std::fprintf(stderr, "vx_tickrate: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int sekunden = argc > 2 ? std::atoi(argv[2]) : 20;
    constexpr int vorlauf = 5;  // seconds at full speed before the window opens
    if (anzahl < 1 || anzahl > 1000 || sekunden < 1) {
        std::fprintf(stderr, "Aufruf: vx_tickrate [Anzahl 1..1000] [Sekunden]\n");
        return 2;
    }
    QTemporaryDir wurzel;
    if (!wurzel.isValid()) return tr_fehler("kein temporärer Ordner");
    const fs::path programm = fs::path(wurzel.path().toStdString()) / "prog";
    const QString busOrdner = wurzel.path() + "/bus";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELTRAX_BUS_DIR", busOrdner);
    env.insert("VELTRAX_LIB_DIR", QStringLiteral(QVX3_32_ORDNER));

    QProcess werkzeug;
    werkzeug.setProcessEnvironment(env);
    werkzeug.start(QStringLiteral(VX_DEMOFOLDER_PROGRAM),
                   {QString::fromStdString(programm.string()), QString::number(anzahl)});
    if (!werkzeug.waitForFinished(600000) || werkzeug.exitCode() != 0)
        return tr_fehler("vx_demofolder: " + werkzeug.readAllStandardError().toStdString());
    fs::create_symlink(QVHAPL32_PROGRAM, programm / "qvhapl32");

    platform::winmsg::Bus bus(busOrdner.toStdString());
    if (!bus.available()) return tr_fehler("Bus: " + bus.error());

    QProcess tix;
    QProcessEnvironment tixEnv = env;
    tixEnv.insert("LD_PRELOAD", QStringLiteral(VX_DEMO_VOLLGAS));
    tix.setProcessEnvironment(tixEnv);
    tix.setWorkingDirectory(QString::fromStdString(programm.string()));
    tix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tix.start(QStringLiteral(TIXMAIN_PROGRAM), {QStringLiteral("DEMO")});
    if (!tix.waitForStarted(5000)) return tr_fehler("tixmain startet nicht");

    int rc = 0;
    uint32_t adapterPid = 0;
    platform::winmsg::Handle adapter = 0;
    if (!tr_warte([&] { return (adapter = bus.findExact("QV-HAPL-32")) != 0; }, Uhr::now() + std::chrono::seconds(120))) {
        rc = tr_fehler("qvhapl32 wurde nicht gestartet");
    } else {
        adapterPid = bus.processOf(adapter);
        tr_warte([] { return false; }, Uhr::now() + std::chrono::seconds(vorlauf));
        // The window in whole seconds of the programs' clock, as the ticks carry it.
        const double von = std::ceil(core::clock::Now() * 86400.0) / 86400.0;
        tr_warte([] { return false; }, Uhr::now() + std::chrono::seconds(sekunden + 1));
        const double bis = von + sekunden / 86400.0;
        int64_t ticks = 0;
        int mitTicks = 0;
        for (int i = 1; i <= anzahl; ++i) {
            const int64_t n = tr_ticks(programm / ("DEMO" + std::to_string(i)) / "trades.re2", von, bis);
            ticks += n;
            if (n > 0) ++mitTicks;
        }
        std::printf("%d Wertpapiere, %d s: %lld Ticks gespeichert, %.0f Ticks/s, %d Wertpapiere mit Ticks\n",
                    anzahl, sekunden, static_cast<long long>(ticks), double(ticks) / sekunden, mitTicks);
    }
    ::kill(static_cast<pid_t>(tix.processId()), SIGTERM);
    if (!tix.waitForFinished(60000)) {
        tix.kill();
        tix.waitForFinished(5000);
    }
    // The adapter this run started, by its own process id only.
    if (adapterPid != 0 && !tr_warte([&] { return !tr_laeuft(adapterPid); }, Uhr::now() + std::chrono::seconds(10)))
        ::kill(static_cast<pid_t>(adapterPid), SIGKILL);
    return rc;
}
