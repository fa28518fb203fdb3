// The main program in real processes around its start: an exit that arrives while the start
// shows a notice, and a kill -9 in a security's first session followed by a new start.
#include "data/quotes/quote_records.h"
#include "core/testing/child_signal.h"
#include "formats/hapl_meldung.h"
#include "formats/puffer_satz.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "tixmain/tests/e2e_fixture.h"

#include <map>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

enum class Weg { Signal, DdeQuit };

struct ExitFall {
    const char* was;
    const char* marke;       // a marker file that makes the start show a notice, or ""
    const char* logVorher;   // the log line after which the notice is open, or "" for none
    Weg weg;
    bool gesichert;          // the orderly exit writes the settings
};

void PrintTo(const ExitFall& f, std::ostream* os) { *os << f.was; }

class TixmainStartExit : public TixmainDemoRoad, public ::testing::WithParamInterface<ExitFall> {};

// The settings are read before the feed starts; a notice before them ends the program without
// saving, so the defaults never overwrite the stored settings.
const ExitFall kExitFaelle[] = {
    {"SignalWhileANoticeBeforeTheSettingsIsOpen", "qvsatdemo.dat", "", Weg::Signal, false},
    {"DdeQuitWhileANoticeBeforeTheSettingsIsOpen", "qvsatquo.exe", "MDIFormLoad", Weg::DdeQuit, false},
    {"SignalWhileTheMissingAdapterIsReported", "", "Abruf starten", Weg::Signal, true},
    {"DdeQuitWhileTheMissingAdapterIsReported", "", "Abruf starten", Weg::DdeQuit, true},
};

TEST_P(TixmainStartExit, EndsWithCodeZero)
{
    const ExitFall& f = GetParam();
    demoOrdner(false);
    if (*f.marke) std::ofstream(programm / f.marke).close();
    const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(programm / "system.dat", alt);
    const std::string settings = e2e_lies(programm / "system.dat");

    starteTix(tix);
    ASSERT_TRUE(tix.waitForStarted(5000));
    if (*f.logVorher) {
        ASSERT_TRUE(imLog(f.logVorher, std::chrono::seconds(20))) << f.logVorher;
    }
    // The notice comes right after that line and stays open until it is answered.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(tix.state(), QProcess::Running);

    if (f.weg == Weg::Signal) {
        // On a loaded machine the start may not have reached its handlers after that pause.
        beendeMitSignal(tix);
    } else {
        platform::dde::Link link(*busPtr);
        ASSERT_EQ(link.connect("tixmain", "ZENTMAIN", 5000), Status::Ok);
        link.poke("DDESYSTEM", "QUIT", 5000);
    }
    ASSERT_TRUE(tix.waitForFinished(20000)) << "tixmain did not end";
    EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit) << "crashed";
    EXPECT_EQ(tix.exitCode(), 0);
    if (f.gesichert) {
        EXPECT_GT(fs::last_write_time(programm / "system.dat"), alt) << "no orderly exit";
    } else {
        EXPECT_EQ(e2e_lies(programm / "system.dat"), settings) << "the settings were overwritten";
    }
    EXPECT_TRUE(e2e_warte([&] { return fremdeFenster().empty(); },
                          std::chrono::steady_clock::now() + std::chrono::seconds(5)));
}

INSTANTIATE_TEST_SUITE_P(Notices, TixmainStartExit, ::testing::ValuesIn(kExitFaelle),
                         [](const ::testing::TestParamInfo<ExitFall>& i) { return std::string(i.param.was); });

// The stored ticks of a ring, by slot.
std::map<std::size_t, std::string> e2e_ringSlots(const fs::path& datei)
{
    const std::string b = e2e_lies(datei);
    std::map<std::size_t, std::string> r;
    for (std::size_t o = 0; o + tix::kTickSatzBytes <= b.size(); o += tix::kTickSatzBytes) {
        const std::string rec = b.substr(o, tix::kTickSatzBytes);
        if (rec != std::string(tix::kTickSatzBytes, '\0')) r[o / tix::kTickSatzBytes + 1] = rec;
    }
    return r;
}

int32_t e2e_gespeicherterTickZeiger(const fs::path& ordner)
{
    const std::string b = e2e_lies(ordner / "stamm33.dat");
    tix::WPSatz s;
    tix::IntervallSatz iv[4];
    tix::GDSatz gd[6];
    tix::LimitSatz limit;
    tix::UnpackStammSatz(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size()), s, iv, gd,
                         limit);
    return s.TickZeiger;
}

// Quotes into the main window as the feed adapter hands them over: one 48-byte record per block,
// the feed index in dwData, the cumulative volume rising by one per quote.
void e2e_kurseSenden(platform::winmsg::Bus& bus, int je, int& volumen)
{
    const auto haupt = bus.findExact("VELTRAX/32");
    ASSERT_NE(haupt, 0u);
    for (int n = 0; n < je; ++n) {
        ++volumen;
        for (int i = 1; i <= e2e_anzahl; ++i) {
            formats::PufferSatz r;
            r.Volumen = static_cast<float>(volumen);
            r.Tradevolumen = 1;
            r.Letzter = 100.0f * static_cast<float>(i) + 0.01f * static_cast<float>(volumen % 100);
            r.Geld = r.Letzter - 0.01f;
            r.Brief = r.Letzter + 0.01f;
            r.AenderungB = formats::kAenderungHandel;
            const formats::PufferBytes b = formats::PackPufferSatz(r);
            bus.sendCopyData(haupt, 0, formats::HaplMeldung::KopieKurse, static_cast<uint32_t>(i),
                             std::string(reinterpret_cast<const char*>(b.data()), b.size()), 5000);
        }
    }
}

TEST_F(TixmainDemoRoad, AKillInTheFirstSessionLosesNoStoredTickAtTheNextStart)
{
    const auto zeit = e2e_zeitwahl(std::time(nullptr), zonenDatei());
    ASSERT_TRUE(zeit) << "the time zone file was not written";
    env.insert("TZ", QString::fromStdString(zeit->tz));
    // The test is the feed: without an adapter the retrieval runs behind the notice that it is missing.
    demoOrdner(false);
    platform::winmsg::Bus& bus = *busPtr;
    const auto ringe = [&](std::size_t n) {
        for (int i = 1; i <= e2e_anzahl; ++i)
            if (e2e_ringSlots(ordnerVon(i) / "trades.re2").size() < n) return false;
        return true;
    };
    int volumen = 0;

    // New securities with quotes flowing, then kill -9 before the first save.
    starteTix(tix);
    ASSERT_TRUE(tix.waitForStarted(5000));
    ASSERT_TRUE(imLog("Abruf starten", std::chrono::seconds(20)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    e2e_kurseSenden(bus, 120, volumen);
    ASSERT_TRUE(e2e_warte([&] { return ringe(100); }, std::chrono::steady_clock::now() + std::chrono::seconds(20)))
        << "too few ticks stored: " << e2e_ringSlots(ordnerVon(1) / "trades.re2").size();
    ASSERT_TRUE(vx::SignalAnKind(tix, SIGKILL, "tixmain"));
    ASSERT_TRUE(tix.waitForFinished(10000));
    std::map<std::size_t, std::string> vorher[e2e_anzahl + 1];
    for (int i = 1; i <= e2e_anzahl; ++i) {
        ASSERT_EQ(e2e_gespeicherterTickZeiger(ordnerVon(i)), 0) << "the master record was saved already";
        vorher[i] = e2e_ringSlots(ordnerVon(i) / "trades.re2");
    }

    // The next start stores the new ticks after the old ones.
    QProcess zweiter;
    fs::remove(programm / "Tix32.Log");
    starteTix(zweiter);
    ASSERT_TRUE(zweiter.waitForStarted(5000));
    ASSERT_TRUE(imLog("Abruf starten", std::chrono::seconds(20)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    e2e_kurseSenden(bus, 60, volumen);
    const bool neue = e2e_warte([&] {
        for (int i = 1; i <= e2e_anzahl; ++i)
            if (e2e_ringSlots(ordnerVon(i) / "trades.re2").size() < vorher[i].size() + 50) return false;
        return true;
    }, std::chrono::steady_clock::now() + std::chrono::seconds(20));
    ASSERT_TRUE(vx::SignalAnKind(zweiter, SIGTERM, "tixmain"));
    EXPECT_TRUE(zweiter.waitForFinished(20000));
    for (int i = 1; i <= e2e_anzahl; ++i) {
        const auto nachher = e2e_ringSlots(ordnerVon(i) / "trades.re2");
        std::size_t verloren = 0;
        for (const auto& [slot, rec] : vorher[i]) {
            const auto it = nachher.find(slot);
            if (it == nachher.end() || it->second != rec) ++verloren;
        }
        EXPECT_EQ(verloren, 0u) << "DEMO" << i << ": stored ticks overwritten of " << vorher[i].size();
        EXPECT_TRUE(neue) << "DEMO" << i << ": " << nachher.size() << " ticks after the restart, " << vorher[i].size()
                          << " before";
    }
    if (zweiter.state() != QProcess::NotRunning) zweiter.kill();
}

}  // namespace
