// The whole real-time road in real processes: a demo program folder made by vx_demofolder,
// tixmain started with DEMO, which starts qvhapl32 in its demo mode; the quotes must reach the
// tick rings and close one-minute bars, the DDE command server must answer, and QUIT must end
// both programs in order.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "tixmain/tests/e2e_fixture.h"

#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <cmath>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

TEST_F(TixmainDemoRoad, DemoQuotesReachTheRingsCloseBarsAnswerDdeAndQuitEndsBothPrograms)
{
    const auto zeit = e2e_zeitwahl(std::time(nullptr), zonenDatei());
    ASSERT_TRUE(zeit) << "the time zone file was not written";
    env.insert("TZ", QString::fromStdString(zeit->tz));

    // The demo folder in the programs' time zone.
    ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen());
    for (int i = 1; i <= e2e_anzahl; ++i) {
        ASSERT_TRUE(fs::is_regular_file(ordnerVon(i) / "stamm33.dat")) << i;
        ASSERT_TRUE(e2e_ticks(ordnerVon(i) / "trades.re2").empty()) << i;
        ASSERT_TRUE(e2e_bars(ordnerVon(i) / "kurs1.rel").empty()) << i;
    }
    ASSERT_TRUE(fs::is_regular_file(programm / "system.dat"));
    const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(programm / "system.dat", alt);

    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    platform::winmsg::Bus& bus = *busPtr;
    ASSERT_TRUE(bus.available()) << bus.error();

    const double beginn = e2e_lokal(*zeit);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(starteTixmain(tix, QStringLiteral("DEMO")));

    // The feed adapter comes up on the same bus.
    platform::winmsg::Handle adapter = 0;
    const bool adapterDa = e2e_warte([&] { return (adapter = bus.findExact("QV-HAPL-32")) != 0; },
                                     start + std::chrono::seconds(20));
    EXPECT_TRUE(adapterDa) << "qvhapl32 was not started";
    if (adapterDa) adapterPid = bus.processOf(adapter);

    // Every security receives quotes: new ticks of this run in its tick ring.
    auto tickDa = [&](int i) { return neuerTick(i, beginn); };
    const bool ticks = adapterDa && e2e_warte([&] { return alleMitTick(beginn); }, start + std::chrono::seconds(35));
    for (int i = 1; i <= e2e_anzahl; ++i) EXPECT_TRUE(tickDa(i)) << "no new tick in DEMO" << i << "/trades.re2";

    // The minute check closes the bars at the next whole minute.
    auto barDa = [&](int i) {
        for (const auto& k : e2e_bars(ordnerVon(i) / "kurs1.rel"))
            if (e2e_kursNahe(i, k.Last) && k.High >= k.Low && k.Low > 0) return true;
        return false;
    };
    if (ticks) {
        e2e_warte([&] {
            for (int i = 1; i <= e2e_anzahl; ++i)
                if (!barDa(i)) return false;
            return true;
        }, start + std::chrono::seconds(80));
        for (int i = 1; i <= e2e_anzahl; ++i) EXPECT_TRUE(barDa(i)) << "no closed bar in DEMO" << i << "/kurs1.rel";
    }
    const double ende = e2e_lokal(*zeit);
    for (int i = 1; i <= e2e_anzahl; ++i)
        for (const auto& t : e2e_ticks(ordnerVon(i) / "trades.re2")) EXPECT_LE(t.Datum, ende + 1.0 / 1440) << i;

    // The DDE command server answers GETTICKS and GETMINUTES with its reply in DDESYSTEM.
    platform::dde::Link link(bus);
    ASSERT_EQ(link.connect("tixmain", "ZENTMAIN", 5000), Status::Ok) << "no DDE server tixmain|ZENTMAIN";
    auto befehl = [&](const std::string& text) {
        std::string antwort;
        EXPECT_EQ(link.poke("DDESYSTEM", text, 5000), Status::Ok) << text;
        const bool beantwortet = e2e_warte([&] {
            return link.request("DDESYSTEM", antwort, 2000) == Status::Ok && antwort.rfind('>', 0) == 0 &&
                   antwort != ">MOMENT..";
        }, std::chrono::steady_clock::now() + std::chrono::seconds(15));
        EXPECT_TRUE(beantwortet) << text << ": DDESYSTEM holds: " << antwort;
        return antwort;
    };
    // DEMO1 is the ticker of security 1; its ticks and bars of this run lie in the range.
    EXPECT_EQ(befehl("GETTICKS DEMO1 010100 311229 TICKS.TXT"), ">DONE");
    EXPECT_EQ(befehl("GETMINUTES DEMO1 010100 311229 1 MINUTES.TXT"), ">DONE");
    if (ticks) {
        // Each line "name;TTMMJJ;HHMMSS;price;volume" is a tick of the ring, oldest first; ticks
        // that arrived after the request follow them in the ring.
        const std::vector<tix::TickSatz> ring = e2e_ticks(ordnerVon(1) / "trades.re2");
        const std::vector<std::string> zeilen = core::ReadLines((programm / "TICKS.TXT").string());
        ASSERT_FALSE(zeilen.empty());
        ASSERT_LE(zeilen.size(), ring.size());
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            std::vector<std::string> f;
            std::stringstream zeile(zeilen[i]);
            for (std::string t; std::getline(zeile, t, ';');) f.push_back(t);
            ASSERT_EQ(f.size(), 5u) << zeilen[i];
            EXPECT_EQ(f[0], "DEMO1") << zeilen[i];
            const auto zahl = [](const std::string& t, std::size_t p) { return std::stoi(t.substr(p, 2)); };
            const double zeit = core::DateSerial(2000 + zahl(f[1], 4), zahl(f[1], 2), zahl(f[1], 0)) +
                                core::TimeSerial(zahl(f[2], 0), zahl(f[2], 2), zahl(f[2], 4));
            EXPECT_NEAR(zeit, ring[i].Datum, 1.0 / 86400) << zeilen[i];
            EXPECT_FLOAT_EQ(static_cast<float>(core::Val(f[3])), ring[i].Kurs) << zeilen[i];
            EXPECT_FLOAT_EQ(static_cast<float>(core::Val(f[4])), ring[i].Volumen) << zeilen[i];
        }
        // The minute file: the program's header, then one line per stored bar whose close,
        // high and low are those of a bar of the ring (the newest may still have changed).
        const std::vector<std::string> minuten = core::ReadLines((programm / "MINUTES.TXT").string());
        ASSERT_GE(minuten.size(), 2u);
        EXPECT_EQ(minuten[0].rfind("QV-ZENT-EXPORTDATEI SDTCVMHLBA12345", 0), 0u) << minuten[0];
        const std::vector<tix::KursSatz> bars = e2e_bars(ordnerVon(1) / "kurs1.rel");
        std::size_t daten = 0;
        for (std::size_t i = 1; i < minuten.size(); ++i) {
            if (minuten[i].empty() || minuten[i].rfind("DEMO1", 0) != 0) continue;
            ++daten;
            if (i + 1 == minuten.size()) break;
            std::vector<std::string> f;
            std::stringstream zeile(minuten[i]);
            for (std::string t; std::getline(zeile, t, ';');) f.push_back(t);
            ASSERT_GE(f.size(), 8u) << minuten[i];
            const float c = static_cast<float>(core::Val(f[3])), h = static_cast<float>(core::Val(f[6])),
                        l = static_cast<float>(core::Val(f[7]));
            bool gefunden = false;
            for (const auto& k : bars) gefunden = gefunden || (k.Last == c && k.High == h && k.Low == l);
            EXPECT_TRUE(gefunden) << "no bar of the ring for " << minuten[i];
        }
        EXPECT_GE(daten, 1u);
        EXPECT_LE(daten, bars.size());
    }

    // QUIT ends the program through its exit: the settings are written, the adapter ends too.
    link.poke("DDESYSTEM", "QUIT", 5000);
    const bool beendet = tix.waitForFinished(20000);
    ASSERT_TRUE(beendet) << "tixmain did not end after QUIT";
    EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tix.exitCode(), 0);
    EXPECT_GT(fs::last_write_time(programm / "system.dat"), alt) << "system.dat was not written at the exit";
    if (adapterPid != 0) {
        const bool adapterWeg = e2e_warte([&] { return !e2e_laeuft(adapterPid); },
                                          std::chrono::steady_clock::now() + std::chrono::seconds(10));
        EXPECT_TRUE(adapterWeg) << "qvhapl32 still runs after tixmain ended";
    }
    // No adapter may be left behind, also not one the exit started anew.
    const bool busLeer = e2e_warte([&] { return fremdeFenster().empty(); },
                                   std::chrono::steady_clock::now() + std::chrono::seconds(5));
    EXPECT_TRUE(busLeer) << "a program is left on the bus after the exit: "
                         << (busLeer ? std::string() : fremdeFenster().front().caption);
    EXPECT_EQ(bus.findExact("VELTRAX/32"), 0u);
    EXPECT_EQ(bus.findExact("QV-HAPL-32"), 0u);
}

// A second start in the demo folder closes the first instance, and the adapter the first one
// started ends with it instead of staying on the bus.
TEST_F(TixmainDemoRoad, ASecondStartClosesTheFirstAndTheAdapterItStartedEnds)
{
    ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen());
    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    platform::winmsg::Bus& bus = *busPtr;
    ASSERT_TRUE(bus.available()) << bus.error();
    ASSERT_NO_FATAL_FAILURE(starteTixmain(tix, QStringLiteral("DEMO")));
    platform::winmsg::Handle adapter = 0;
    ASSERT_TRUE(e2e_warte([&] { return (adapter = bus.findExact("QV-HAPL-32")) != 0; },
                          std::chrono::steady_clock::now() + std::chrono::seconds(20)))
        << "qvhapl32 was not started";
    adapterPid = bus.processOf(adapter);
    // The second start comes once the first is up, as a user's would.
    ASSERT_TRUE(startDurch(20)) << "the first instance's retrieval did not start";
    std::this_thread::sleep_for(std::chrono::seconds(2));

    QProcess zweiter;
    ASSERT_NO_FATAL_FAILURE(starteTixmain(zweiter, QStringLiteral("STOP")));
    const bool ersterZu = tix.waitForFinished(20000);
    EXPECT_TRUE(ersterZu) << "the first instance did not end";
    EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(e2e_warte([&] { return !e2e_laeuft(adapterPid); },
                          std::chrono::steady_clock::now() + std::chrono::seconds(10)))
        << "the first instance's qvhapl32 still runs";

    // The second instance carries on; closed in turn, it leaves nothing behind.
    platform::winmsg::Handle zweitesFenster = 0;
    EXPECT_TRUE(e2e_warte([&] {
        zweitesFenster = bus.findExact("VELTRAX/32");
        return zweitesFenster != 0 && bus.processOf(zweitesFenster) == static_cast<uint32_t>(zweiter.processId());
    }, std::chrono::steady_clock::now() + std::chrono::seconds(15)));
    if (zweitesFenster) bus.requestClose(zweitesFenster, 5000);
    EXPECT_TRUE(zweiter.waitForFinished(20000));
    if (zweiter.state() != QProcess::NotRunning) zweiter.kill();
    EXPECT_TRUE(keinAdapterMehr(10)) << "an adapter of this folder still runs";
    zweiter.waitForFinished(5000);
}

// An exit that comes while the adapter is still coming up (no window on the bus yet) ends it
// all the same: the exit waits for the started adapter's window or ends its process.
TEST_F(TixmainDemoRoad, AnExitWhileTheAdapterComesUpEndsTheAdapter)
{
    ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen());
    for (int verzug : {1000, 1500}) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_NO_FATAL_FAILURE(starteTixmain(tix, QStringLiteral("DEMO")));
        // On a loaded machine the start can take longer than the delay: the signal goes once
        // tixmain has started its adapter, and not before the delay.
        ASSERT_TRUE(e2e_warte([&] { return !adapterProzesse().empty(); }, start + std::chrono::seconds(30)))
            << verzug << " ms: tixmain started no adapter";
        std::this_thread::sleep_until(start + std::chrono::milliseconds(verzug));
        ASSERT_TRUE(vx::SignalAnKind(tix, SIGTERM, "tixmain"));
        ASSERT_TRUE(tix.waitForFinished(30000)) << verzug << " ms: tixmain did not end";
        EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit) << verzug;
        EXPECT_EQ(tix.exitCode(), 0) << verzug;
        EXPECT_TRUE(keinAdapterMehr(10)) << verzug << " ms: qvhapl32 still runs after tixmain ended";
        for (uint32_t pid : adapterProzesse()) core::SignalAnId(pid, SIGKILL);
    }
}

// The adapter a killed run left (kill -9 ends no child) is taken over by the next start when it
// answers, and ended when it does not (stopped after its window came up, or stopped before, so
// that no search of the bus finds it): one adapter runs afterwards, the quotes come, and the
// orderly end leaves none behind.
TEST_F(TixmainDemoRoad, AStartAfterAKillTakesOverOrEndsTheAdapterTheKilledRunLeft)
{
    enum class Gelassen { antwortet, angehalten, ohneFenster };
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    const QProcessEnvironment umgebung = env;
    // The adapter is stopped (SIGSTOP) and has no window on the bus.
    const auto haengtOhneFenster = [&](uint32_t pid) {
        const std::string stat = e2e_lies("/proc/" + std::to_string(pid) + "/stat");
        const std::size_t p = stat.rfind(')');
        if (p == std::string::npos || p + 2 >= stat.size() || stat[p + 2] != 'T') return false;
        const auto fenster = busPtr->windows();
        return std::none_of(fenster.begin(), fenster.end(), [&](const auto& w) { return w.pid == pid; });
    };
    for (const Gelassen gelassen : {Gelassen::antwortet, Gelassen::angehalten, Gelassen::ohneFenster}) {
        SCOPED_TRACE(gelassen == Gelassen::antwortet    ? "the adapter left answers"
                     : gelassen == Gelassen::angehalten ? "the adapter left does not answer"
                                                        : "the adapter left hangs before its window");
        env = umgebung;
        if (gelassen == Gelassen::ohneFenster) {
            env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_ADAPTERHALT_MODUL))));
            env.insert("VX_ADAPTER_HALT", "1");
        }
        std::size_t zeilen = e2e_lies(programm / "Tix32.Log").size();
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        uint32_t alt = 0;
        if (gelassen == Gelassen::ohneFenster) {
            // Killed while its adapter hangs in its start (it would wait ten seconds for it).
            ASSERT_TRUE(e2e_warte([&] {
                const auto a = adapterProzesse();
                return a.size() == 1 && haengtOhneFenster(alt = a.front());
            }, std::chrono::steady_clock::now() + std::chrono::seconds(30))) << "no adapter hangs in its start";
        } else {
            // Fed: this start told its adapter the market-depth wish (the log holds the runs before).
            ASSERT_TRUE(startDurch(60, zeilen));
            ASSERT_TRUE(e2e_warte([&] { return adapterProzesse().size() == 1; }, std::chrono::steady_clock::now() + std::chrono::seconds(20)));
            alt = adapterProzesse().front();
        }
        tix.kill();
        ASSERT_TRUE(tix.waitForFinished(10000));
        ASSERT_TRUE(e2e_laeuft(alt)) << "the adapter ended with the killed program";
        if (gelassen == Gelassen::angehalten) {
            ASSERT_TRUE(vx::SignalAnProzess(alt, SIGSTOP));
        }
        env = umgebung;
        zeilen = e2e_lies(programm / "Tix32.Log").size();
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        // Fed again: the start told an adapter its market-depth wish after the restart.
        ASSERT_TRUE(startDurch(60, zeilen));
        EXPECT_TRUE(e2e_warte([&] { return adapterProzesse().size() == 1; }, std::chrono::steady_clock::now() + std::chrono::seconds(20)))
            << adapterProzesse().size() << " adapters run";
        if (gelassen == Gelassen::antwortet) EXPECT_EQ(adapterProzesse(), std::vector<uint32_t>{alt}) << "the adapter left was not taken over";
        else EXPECT_FALSE(e2e_laeuft(alt)) << "the adapter left still runs";
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    }
}

// On a Saturday or Sunday the demo goes on as on a trading day (the bar grid has Monday to Friday
// only): the quotes are stored as ticks and close one-minute bars, stamped with the time of day
// of the clock on the Friday before.
TEST_F(TixmainDemoRoad, AtTheWeekendTheDemoStoresTicksAndClosesBarsOnTheFridayBefore)
{
    const auto zeit = e2e_zeitwahl(std::time(nullptr), zonenDatei(), true);
    ASSERT_TRUE(zeit) << "the time zone file was not written";
    env.insert("TZ", QString::fromStdString(zeit->tz));
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));

    const double beginn = e2e_lokal(*zeit);
    const double freitag = std::floor(beginn) - (core::Weekday(beginn) == 7 ? 1 : 2);
    const auto start = std::chrono::steady_clock::now();
    starteTix(tix);
    // The quotes of the run: ticks of the Friday, at the clock's time of day.
    const auto tickDesLaufs = [&](int i) {
        for (const auto& t : e2e_ticks(ordnerVon(i) / "trades.re2"))
            if (std::floor(t.Datum) == freitag && t.Datum - freitag >= beginn - std::floor(beginn) - 1.0 / 1440 && e2e_kursNahe(i, t.Kurs))
                return true;
        return false;
    };
    // Waits until every security shows what is asked.
    const auto alle = [&](const std::function<bool(int)>& da, int sekunden) {
        return e2e_warte([&] {
            for (int i = 1; i <= e2e_anzahl; ++i)
                if (!da(i)) return false;
            return true;
        }, start + std::chrono::seconds(sekunden));
    };
    EXPECT_TRUE(alle(tickDesLaufs, 40)) << "no tick of the Friday stored";
    // The minute check closes the first bars at the next whole minute.
    const auto barDa = [&](int i) {
        for (const auto& k : e2e_bars(ordnerVon(i) / "kurs1.rel"))
            if (e2e_kursNahe(i, k.Last) && k.High >= k.Low && k.Low > 0) return true;
        return false;
    };
    EXPECT_TRUE(alle(barDa, 80)) << "no one-minute bar closed";
    ASSERT_TRUE(imLog("Demo am Wochenende", std::chrono::seconds(1)));
    endeInOrdnung(tix);
}

// The installed programs: `cmake --install` into a temporary prefix, the demo folder made by
// the installed vx_demofolder in an empty folder, the installed tixmain started there with no
// link and no library path; it finds the adapter beside itself, and the quotes are stored.
TEST_F(TixmainDemoRoad, TheInstalledProgramsRunTheDemoFromAnEmptyFolder)
{
    const auto zeit = e2e_zeitwahl(std::time(nullptr), zonenDatei());
    ASSERT_TRUE(zeit) << "the time zone file was not written";
    env.insert("TZ", QString::fromStdString(zeit->tz));
    env.remove("VELTRAX_LIB_DIR");

    const fs::path prefix = fs::path(wurzel.path().toStdString()) / "installiert";
    ASSERT_NO_FATAL_FAILURE(e2e_installiere(prefix));
    for (const char* datei : {"bin/tixmain", "bin/qvhapl32", "bin/vx_demofolder", "bin/veltrax", "lib/libqvx6_32.so",
                              "lib/libqvx4_32.so", "lib/libQvx3_32.so", "share/applications/veltrax.desktop",
                              "share/icons/hicolor/scalable/apps/veltrax.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / datei)) << datei;
    EXPECT_TRUE(e2e_lies(prefix / "lib/libqvx4_32.so") == e2e_lies(prefix / "lib/libqvx6_32.so"))
        << "libqvx4_32.so is not the indicator library";

    ASSERT_NO_FATAL_FAILURE(
        demoOrdnerAnlegen(QString::fromStdString((prefix / "bin/vx_demofolder").string()), false));
    EXPECT_FALSE(fs::exists(programm / "qvhapl32"));
    adapterDatei = prefix / "bin/qvhapl32";

    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    platform::winmsg::Bus& bus = *busPtr;
    ASSERT_TRUE(bus.available()) << bus.error();
    const double beginn = e2e_lokal(*zeit);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(
        starteTixmain(tix, QStringLiteral("DEMO"), QString::fromStdString((prefix / "bin/tixmain").string())));
    platform::winmsg::Handle adapter = 0;
    ASSERT_TRUE(e2e_warte([&] { return (adapter = bus.findExact("QV-HAPL-32")) != 0; },
                          start + std::chrono::seconds(20)))
        << "the installed qvhapl32 was not started";
    adapterPid = bus.processOf(adapter);
    EXPECT_EQ(adapterProzesse(), std::vector<uint32_t>{adapterPid}) << "the adapter beside the installed tixmain";
    EXPECT_TRUE(e2e_warte([&] { return alleMitTick(beginn); }, start + std::chrono::seconds(35)))
        << "the installed programs stored no quotes";

    ASSERT_TRUE(vx::SignalAnKind(tix, SIGTERM, "tixmain"));
    ASSERT_TRUE(tix.waitForFinished(20000));
    EXPECT_EQ(tix.exitCode(), 0);
    EXPECT_TRUE(keinAdapterMehr(10));
}

// The starter of the installed programs, called by a relative path as from the unpacked package:
// at the first start it makes the demo folder with history in the new user's ~/VELTRAX, says so
// once, and runs tixmain there with the demo feed; the second start finds the folder and runs the
// demo feed again without a word.
TEST_F(TixmainDemoRoad, TheStarterMakesTheDemoFolderAtTheFirstStartAndRunsTheDemoFeed)
{
    const auto zeit = e2e_zeitwahl(std::time(nullptr), zonenDatei());
    ASSERT_TRUE(zeit) << "the time zone file was not written";
    env.insert("TZ", QString::fromStdString(zeit->tz));
    env.remove("VELTRAX_LIB_DIR");
    env.remove("VELTRAX_ORDNER");
    const fs::path prefix = fs::path(wurzel.path().toStdString()) / "installiert";
    ASSERT_NO_FATAL_FAILURE(e2e_installiere(prefix));
    const fs::path home = fs::path(wurzel.path().toStdString()) / "home";
    fs::create_directories(home);
    env.insert("HOME", QString::fromStdString(home.string()));
    programm = home / "VELTRAX";
    adapterDatei = prefix / "bin/qvhapl32";
    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    ASSERT_TRUE(busPtr->available()) << busPtr->error();

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start == 1 ? "first start" : "second start");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString((prefix / "bin").string()));
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec ./veltrax")});
        ASSERT_TRUE(p.waitForStarted(5000));
        const auto beginn = std::chrono::steady_clock::now();
        platform::winmsg::Handle adapter = 0;
        ASSERT_TRUE(e2e_warte([&] { return (adapter = busPtr->findExact("QV-HAPL-32")) != 0; },
                              beginn + std::chrono::seconds(60)))
            << "no demo feed: " << p.readAllStandardError().toStdString();
        adapterPid = busPtr->processOf(adapter);
        EXPECT_EQ(adapterProzesse(), std::vector<uint32_t>{adapterPid}) << "the adapter in ~/VELTRAX";
        EXPECT_TRUE(fs::is_regular_file(programm / "system.dat"));
        for (int i = 1; i <= e2e_anzahl; ++i)
            EXPECT_GT(e2e_bars(ordnerVon(i) / "kurs2.rel").size(), 1000u) << "DEMO" << i << " without history";
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(p));
        const std::string meldung = p.readAllStandardError().toStdString();
        const size_t n = meldung.find("Demo-Ordner");
        if (start == 1) {
            EXPECT_NE(n, std::string::npos) << meldung;
        } else {
            EXPECT_EQ(n, std::string::npos) << meldung;
        }
    }
}

}  // namespace
