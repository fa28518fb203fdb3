// The whole real-time road in real processes: a demo program folder made by vx_demofolder,
// tixmain started with DEMO, which starts qvhapl32 in its demo mode; the quotes must reach the
// tick rings and close one-minute bars, the DDE command server must answer, and QUIT must end
// both programs in order.
#include "tixmain/tests/e2e_fixture.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

TEST_F(TixmainDemoRoad, DemoQuotesReachTheRingsCloseBarsAnswerDdeAndQuitEndsBothPrograms)
{
    const auto zeit = e2e_zeitwahl(std::time(nullptr));
    if (!zeit) GTEST_SKIP() << "no weekday time clear of midnight within a day of now";
    env.insert("TZ", QString::fromStdString(zeit->tz));

    // The demo folder through the program's own writers, in the programs' time zone.
    QProcess werkzeug;
    werkzeug.setProcessEnvironment(env);
    werkzeug.start(QStringLiteral(VX_DEMOFOLDER_PROGRAM), {QString::fromStdString(programm.string())});
    ASSERT_TRUE(werkzeug.waitForFinished(30000));
    ASSERT_EQ(werkzeug.exitCode(), 0) << werkzeug.readAllStandardError().toStdString();
    for (int i = 1; i <= e2e_anzahl; ++i) {
        ASSERT_TRUE(fs::is_regular_file(ordnerVon(i) / "stamm33.dat")) << i;
        ASSERT_TRUE(e2e_ticks(ordnerVon(i) / "trades.re2").empty()) << i;
        ASSERT_TRUE(e2e_bars(ordnerVon(i) / "kurs1.rel").empty()) << i;
    }
    ASSERT_TRUE(fs::is_regular_file(programm / "system.dat"));
    // The log file on; tixmain starts the adapter from its program folder.
    std::ofstream(programm / "logon.dat").close();
    fs::create_symlink(QVHAPL32_PROGRAM, programm / "qvhapl32");
    const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(programm / "system.dat", alt);

    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    platform::winmsg::Bus& bus = *busPtr;
    ASSERT_TRUE(bus.available()) << bus.error();

    const double beginn = e2e_lokal(*zeit);
    const auto start = std::chrono::steady_clock::now();
    tix.setProcessEnvironment(env);
    tix.setWorkingDirectory(QString::fromStdString(programm.string()));
    tix.start(QStringLiteral(TIXMAIN_PROGRAM), {QStringLiteral("DEMO")});
    ASSERT_TRUE(tix.waitForStarted(5000));

    // The feed adapter comes up on the same bus.
    platform::winmsg::Handle adapter = 0;
    const bool adapterDa = e2e_warte([&] { return (adapter = bus.findExact("QV-HAPL-32")) != 0; },
                                     start + std::chrono::seconds(20));
    EXPECT_TRUE(adapterDa) << "qvhapl32 was not started";
    if (adapterDa) adapterPid = bus.processOf(adapter);

    // Every security receives quotes: new ticks of this run in its tick ring.
    auto tickDa = [&](int i) {
        for (const auto& t : e2e_ticks(ordnerVon(i) / "trades.re2"))
            if (t.Datum >= beginn - 1.0 / 1440 && t.Kurs > 900 && t.Kurs < 1100) return true;
        return false;
    };
    const bool ticks = adapterDa && e2e_warte([&] {
        for (int i = 1; i <= e2e_anzahl; ++i)
            if (!tickDa(i)) return false;
        return true;
    }, start + std::chrono::seconds(35));
    for (int i = 1; i <= e2e_anzahl; ++i) EXPECT_TRUE(tickDa(i)) << "no new tick in DEMO" << i << "/trades.re2";

    // The minute check closes the bars at the next whole minute.
    auto barDa = [&](int i) {
        for (const auto& k : e2e_bars(ordnerVon(i) / "kurs1.rel"))
            if (k.Last > 900 && k.Last < 1100 && k.High >= k.Low && k.Low > 0) return true;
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

    // The DDE command server answers GETTICKS with its reply in DDESYSTEM.
    platform::dde::Link link(bus);
    ASSERT_EQ(link.connect("tixmain", "ZENTMAIN", 5000), Status::Ok) << "no DDE server tixmain|ZENTMAIN";
    ASSERT_EQ(link.poke("DDESYSTEM", "GETTICKS DEMO1 010100 311229 TICKS.TXT", 5000), Status::Ok);
    std::string antwort;
    const bool beantwortet = e2e_warte([&] {
        return link.request("DDESYSTEM", antwort, 2000) == Status::Ok && antwort.rfind('>', 0) == 0 &&
               antwort != ">MOMENT..";
    }, std::chrono::steady_clock::now() + std::chrono::seconds(15));
    EXPECT_TRUE(beantwortet) << "DDESYSTEM holds: " << antwort;
    // DEMO1 is the ticker of security 1; its ticks of this run lie in the range.
    EXPECT_EQ(antwort, ">DONE");
    if (ticks) {
        EXPECT_TRUE(fs::is_regular_file(programm / "TICKS.TXT"));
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

}  // namespace
