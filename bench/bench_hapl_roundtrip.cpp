// The feed adapter's pull hand-over through the message bus: each request the main window sends
// is answered with one copy-data run of waiting 48-byte records; counts records per second.
#include "apps/feedadapter/dataserver/item_satz.h"
#include "apps/feedadapter/demo_server.h"
#include "apps/feedadapter/hapl_adapter.h"
#include "apps/feedadapter/hapl_busweg.h"
#include "formats/hapl_meldung.h"
#include "formats/puffer_satz.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace hrt_wm = platform::winmsg;
namespace hrt_hm = formats::HaplMeldung;

// Also the number of requests per pass in the first benchmark, one for each security.
constexpr int16_t kHrtWertpapiere = 100;
constexpr int kHrtKopienJeWp = 10;  // the adapter keeps at most ten pending copies

// The main program's window: counts the quote runs it receives.
class HrtHauptfenster final : public hrt_wm::Handler {
public:
    int64_t saetze = 0, meldungen = 0;
    int32_t onCopyData(const hrt_wm::CopyData& c) override
    {
        // Other copy-data kinds are ignored, so they can't disturb the record count checked at the
        // end.
        if (c.wParam == hrt_hm::KopieKurse) {
            // The run's length gives the record count: 480 bytes are ten records of 48.
            saetze += int64_t(c.bytes.size() / formats::kPufferSatzGroesse);
            ++meldungen;
        }
        return 0;
    }
};

void BM_HaplRoundtrip(benchmark::State& state)
{
    // QCoreApplication keeps referring to argc and argv, so they are static. The object is created
    // once per process, shared with the other benchmarks and deliberately left alive.
    static int argc = 1;
    static char name[] = "vx_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);

    // The process id in the name keeps benchmark processes running at the same time on separate
    // buses.
    const auto ordner = std::filesystem::temp_directory_path() / ("vx-bench-hapl-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    const std::string busOrdner = (ordner / "bus").string();
    setenv("VELTRAX_BUS_DIR", busOrdner.c_str(), 1);
    // The lambda lets an error return early and still reach the clean-up below. It also ends the
    // life of the bus and windows before their folder is removed.
    [&] {
        hrt_wm::Bus bus(busOrdner);
        if (!bus.available()) return state.SkipWithError(("Bus nicht verfügbar: " + bus.error()).c_str());
        HrtHauptfenster haupt;
        const hrt_wm::Handle hauptH = bus.registerWindow("VELTRAX/32 Bench", "tixmain", &haupt);

        hapl::BusWeg weg(bus);
        hapl::Protokoll prot;
        hapl::Adapter adapter(weg, prot);
        hapl::AdapterFenster fenster(adapter);
        weg.self = bus.registerWindow("QVHAPL32", "qvhapl32", &fenster);
        adapter.Feedart = hapl::kFeedDatenserver;
        adapter.dimensioniere(kHrtWertpapiere);
        adapter.Itemanzahl = kHrtWertpapiere;
        // The search goes by caption prefix, so the main window must be registered by now. The
        // check below makes sure that it found this one.
        adapter.HauptHandle = weg.suche(hrt_hm::kHauptCaptionPrefix);
        adapter.hook_an();
        if (adapter.HauptHandle != hauptH) return state.SkipWithError("Hauptfenster nicht gefunden");

        int32_t volumen = 0;
        int64_t erwartet = 0;
        for (auto _ : state) {
            // Every security gets ten changes (the volume moves each time, so each one waits).
            state.PauseTiming();
            for (int16_t s = 1; s <= kHrtWertpapiere; ++s)
                for (int k = 0; k < kHrtKopienJeWp; ++k) {
                    hapl::ItemSatz i;
                    i.Wertpapier = s;
                    i.Aenderung = 1;
                    // Steps of 1/16 are exact in float: security 3 with k = 2 gets 3.125.
                    i.Letzter = float(s) + float(k) / 16.0f;
                    i.Volumen = ++volumen;
                    const auto b = hapl::PackItemSatz(i);
                    adapter.kopierdaten(hrt_hm::KopieItem, 0,
                                        std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
                }
            prot.leeren();
            state.ResumeTiming();
            // One request per security. Ten waiting copies each make 100 * 10 = 1000 records per
            // pass, which is what erwartet adds up.
            for (int16_t r = 0; r < kHrtWertpapiere; ++r)
                bus.send(weg.self, hauptH, hrt_hm::WM_QVREQUEST, 0, 0, 5000);
            erwartet += int64_t(kHrtWertpapiere) * kHrtKopienJeWp;
        }
        // Checked over the whole run: a lost or doubled record makes the rate meaningless, so the
        // benchmark is marked as failed.
        if (haupt.saetze != erwartet)
            state.SkipWithError(("Sätze " + std::to_string(haupt.saetze) + " statt " + std::to_string(erwartet)).c_str());
        state.SetItemsProcessed(haupt.saetze);
        state.counters["meldungen/s"] = benchmark::Counter(double(haupt.meldungen), benchmark::Counter::kIsRate);
        // Both windows are taken off the bus while their handler objects still exist.
        bus.unregisterWindow(weg.self);
        bus.unregisterWindow(hauptH);
    }();
    // With an error code, a failed removal doesn't throw out of the benchmark.
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}
BENCHMARK(BM_HaplRoundtrip)->Unit(benchmark::kMicrosecond);

// The b.i.s path with the real feed buffer library: the demo server moves every security (five
// snapshots each) and each request hands one security's snapshot run over.
void BM_HaplRoundtripDemo(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "vx_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);

    // The current folder belongs to the whole process, so it is remembered here and restored
    // before the temporary one is deleted.
    const auto vorher = std::filesystem::current_path();
    const auto ordner = std::filesystem::temp_directory_path() / ("vx-bench-hapl-demo-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    std::filesystem::current_path(ordner);  // the demo keeps qvdemo.dat in the current folder
    const std::string busOrdner = (ordner / "bus").string();
    setenv("VELTRAX_BUS_DIR", busOrdner.c_str(), 1);
    [&] {
        hrt_wm::Bus bus(busOrdner);
        if (!bus.available()) return state.SkipWithError(("Bus nicht verfügbar: " + bus.error()).c_str());
        HrtHauptfenster haupt;
        const hrt_wm::Handle hauptH = bus.registerWindow("VELTRAX/32 Bench", "tixmain", &haupt);

        hapl::BusWeg weg(bus);
        hapl::Protokoll prot;
        hapl::Adapter adapter(weg, prot);
        hapl::AdapterFenster fenster(adapter);
        std::unique_ptr<hapl::Pufferbibliothek> bibliothek;
        std::unique_ptr<hapl::DemoPuffer> puffer;
        // Loading can throw, for example when the library isn't found; the benchmark is then
        // skipped with the reason instead of ending the program.
        try {
            bibliothek = hapl::LadePufferbibliothek();
            puffer = hapl::LadeDemoPuffer();
        } catch (const std::exception& e) {
            return state.SkipWithError((std::string("libQvx3_32.so: ") + e.what()).c_str());
        }
        weg.self = bus.registerWindow("QVHAPL32", "qvhapl32", &fenster);
        adapter.bibliothek = bibliothek.get();
        adapter.Feedart = hapl::kFeedBis;
        adapter.HauptHandle = weg.suche(hrt_hm::kHauptCaptionPrefix);
        adapter.hook_an();
        adapter.kommandozeile = "DEMO " + std::to_string(kHrtWertpapiere);
        // The demo server works on *puffer, which is declared earlier and therefore outlives it.
        hapl::DemoServer demo(adapter, prot, *puffer);
        demo.laden();
        demo.aktiv = true;
        // Besides the window, the number of loaded securities must be right, because the expected
        // record count is computed from it.
        if (adapter.HauptHandle != hauptH || demo.anzahl() != kHrtWertpapiere) {
            bus.unregisterWindow(weg.self);
            bus.unregisterWindow(hauptH);
            return state.SkipWithError("Demo oder Hauptfenster nicht bereit");
        }

        int64_t saetze = 0, meldungen = 0, erwartet = 0;
        for (auto _ : state) {
            // One tick marks every security due (and answers one request itself, not timed).
            state.PauseTiming();
            demo.tick();
            prot.leeren();
            // Taken after the tick, so the run that the tick hands over itself is left out of the
            // differences below.
            const int64_t s0 = haupt.saetze, m0 = haupt.meldungen;
            state.ResumeTiming();
            // Starts at 1 because the tick has already served one security: 99 requests remain,
            // with five snapshots each, so 495 records are expected per pass.
            for (int16_t r = 1; r < kHrtWertpapiere; ++r)
                bus.send(weg.self, hauptH, hrt_hm::WM_QVREQUEST, 0, 0, 5000);
            // The bookkeeping is kept out of the timing, which covers just the requests and their
            // answers.
            state.PauseTiming();
            saetze += haupt.saetze - s0;
            meldungen += haupt.meldungen - m0;
            erwartet += int64_t(kHrtWertpapiere - 1) * 5;
            state.ResumeTiming();
        }
        bus.unregisterWindow(weg.self);
        bus.unregisterWindow(hauptH);
        if (saetze != erwartet)
            return state.SkipWithError(("Sätze " + std::to_string(saetze) + " statt " + std::to_string(erwartet)).c_str());
        state.SetItemsProcessed(saetze);
        state.counters["meldungen/s"] = benchmark::Counter(double(meldungen), benchmark::Counter::kIsRate);
    }();
    std::filesystem::current_path(vorher);
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}
BENCHMARK(BM_HaplRoundtripDemo)->Unit(benchmark::kMicrosecond);

}  // namespace
