// The real qvhapl32 as its own process in the demo feed, against a main window of this process
// on a private bus: each quote block taken is answered with the next request, as the main
// program does. Measures records and round trips per second through the bus sockets.
#include "core/testing/build_path.h"
#include "formats/hapl_meldung.h"
#include "formats/puffer_satz.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

namespace hso_wm = platform::winmsg;
namespace hso_hm = formats::HaplMeldung;
using hso_uhr = std::chrono::steady_clock;

class HsoHauptfenster final : public hso_wm::Handler {
public:
    int64_t bloecke = 0, saetze = 0;
    bool quittung = false;
    int32_t onMessage(const hso_wm::Message& m) override
    {
        if (m.msg == hso_hm::WM_QVHAPL_QUITTUNG) quittung = true;
        return 0;
    }
    int32_t onCopyData(const hso_wm::CopyData& c) override
    {
        if (c.wParam == hso_hm::KopieKurse && c.dwData > hso_hm::KopieDatenKursBasis) {
            ++bloecke;
            saetze += int64_t(c.bytes.size() / formats::kPufferSatzGroesse);
        }
        return 0;
    }
};

// Lets the bus deliver until the condition holds; false after ms milliseconds.
bool hso_warte(const std::function<bool()>& bedingung, int ms)
{
    const auto ende = hso_uhr::now() + std::chrono::milliseconds(ms);
    while (!bedingung()) {
        if (hso_uhr::now() > ende) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The ticker list as the main program writes it: 26-byte records, the count in record 1.
void hso_tickerliste(const std::filesystem::path& datei, int n)
{
    std::string b(26, ' ');
    const std::string anzahl = std::to_string(n);
    b.replace(0, anzahl.size(), anzahl);
    for (int i = 1; i <= n; ++i) {
        std::string s(26, ' ');
        std::string ticker = "T";
        ticker += std::to_string(i);
        const std::string key = "DE000" + ticker;
        s.replace(0, key.size(), key);
        s.replace(18, ticker.size(), ticker);
        b += s;
    }
    std::ofstream(datei, std::ios::binary) << b;
}

void BM_HaplSocket(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "vx_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);

    const int n = int(state.range(0));
    const auto ordner =
        std::filesystem::temp_directory_path() / ("vx-bench-hso-" + std::to_string(getpid()) + "-" + std::to_string(n));
    std::filesystem::create_directories(ordner);
    const std::string busOrdner = (ordner / "bus").string();

    QProcess prozess;
    [&] {
        hso_wm::Bus bus(busOrdner);
        if (!bus.available()) return state.SkipWithError(("Bus nicht verfügbar: " + bus.error()).c_str());
        HsoHauptfenster haupt;
        const hso_wm::Handle h = bus.registerWindow("VELTRAX/32", "tixmain", &haupt);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRAX_BUS_DIR", QString::fromStdString(busOrdner));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELTRAX_LIB_DIR", QString::fromStdString(vx::ImBuild(QVX3_32_ORDNER)));
        prozess.setProcessEnvironment(env);
        prozess.setWorkingDirectory(QString::fromStdString(ordner.string()));

        int64_t saetze = 0, rundreisen = 0;
        double sekunden = 0;
        for (auto _ : state) {
            // Untimed: a fresh adapter whose demo has every security due once (the demo marks them
            // due only at its start while its moves are off).
            std::filesystem::remove(ordner / "qvdemo.dat");
            hso_tickerliste(ordner / "qvx3_32.dat", n);
            haupt.quittung = false;
            prozess.start(QString::fromStdString(vx::ImBuild(QVHAPL32_PROGRAM)), {"DEMO", QString::number(n)});
            if (!prozess.waitForStarted(5000) || !hso_warte([&] { return haupt.quittung; }, 15000)) {
                state.SkipWithError("qvhapl32 meldet sich nicht");
                break;
            }
            const hso_wm::Handle adapter = bus.findExact(hso_hm::kAdapterCaption);
            // The demo's first tick hands one quote over by itself; from then on every request
            // finds one due.
            const int64_t b0 = haupt.bloecke;
            if (!hso_warte([&] { return haupt.bloecke > b0; }, 10000)) {
                state.SkipWithError("kein erster Block");
                break;
            }
            // Timed: a request, and a new one for each block taken, until every security came.
            const auto t0 = hso_uhr::now();
            const int64_t s0 = haupt.saetze, b1 = haupt.bloecke;
            int64_t beantwortet = b1;
            bus.post(adapter, h, hso_hm::WM_QVREQUEST, 0, 0);
            bool ok = true;
            while (haupt.bloecke - b0 < n) {
                if (haupt.bloecke > beantwortet) {
                    beantwortet = haupt.bloecke;
                    bus.post(adapter, h, hso_hm::WM_QVREQUEST, 0, 0);
                }
                if (!hso_warte([&] { return haupt.bloecke > beantwortet || haupt.bloecke - b0 >= n; }, 10000)) {
                    ok = false;
                    break;
                }
            }
            const double dt = std::chrono::duration<double>(hso_uhr::now() - t0).count();
            bus.send(adapter, h, hso_hm::WM_QVSHUTDOWN, 0, 0, 5000);
            hso_warte([&] { return prozess.state() == QProcess::NotRunning; }, 10000);
            if (prozess.state() != QProcess::NotRunning) {
                prozess.kill();
                prozess.waitForFinished(3000);
            }
            if (!ok) {
                state.SkipWithError(("Runde unvollständig: " + std::to_string(haupt.bloecke - b0) + " von " +
                                     std::to_string(n)).c_str());
                break;
            }
            state.SetIterationTime(dt);
            sekunden += dt;
            saetze += haupt.saetze - s0;
            rundreisen += haupt.bloecke - b1;
        }
        if (sekunden > 0) {
            state.SetItemsProcessed(saetze);
            state.counters["saetze/s"] = double(saetze) / sekunden;
            state.counters["rundreisen/s"] = double(rundreisen) / sekunden;
        }
        bus.unregisterWindow(h);
    }();
    if (prozess.state() != QProcess::NotRunning) {
        prozess.kill();
        prozess.waitForFinished(3000);
    }
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}
BENCHMARK(BM_HaplSocket)->Arg(100)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HaplSocket)->Arg(1000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
