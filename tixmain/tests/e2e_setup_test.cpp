// Screen setups in the real program, driven through its menus by the preloaded helper: charts
// opened from the quote list are saved under another setup, the setups are switched there and
// back, and the program is started again; every time the charts come back drawn, with their bars
// and axes, although no quote comes (no feed adapter) and nobody clicks into them.
#include "core/testing/build_path.h"
#include "tixmain/tests/e2e_fixture.h"

#include <map>
#include <set>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

struct SetupChart {
    int farben = 0, achsen = 0;
    std::string titel;
};

std::vector<SetupChart> setupCharts(const std::string& bericht)
{
    std::vector<SetupChart> r;
    std::istringstream in(bericht);
    for (std::string z; std::getline(in, z);) {
        std::istringstream teile(z);
        std::string art;
        teile >> art;
        if (art != "chart") continue;
        int zahl = 0;
        for (int i = 0; i < 6; ++i) teile >> zahl;
        SetupChart c;
        teile >> c.farben >> c.achsen >> c.titel;
        r.push_back(c);
    }
    return r;
}

class TixmainSetups : public TixmainDemoRoad {
protected:
    fs::path bericht() const { return fs::path(wurzel.path().toStdString()) / "setups.txt"; }
    // Starts tixmain with the helper: it opens `klicks` charts, then runs the steps.
    void starteMitHelfer(int klicks, const QString& schritte)
    {
        env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_CHARTKLICK_MODUL))));
        env.insert("VX_CHARTKLICK", QString::number(klicks));
        env.insert("VX_CHARTKLICK_BERICHT", QString::fromStdString(bericht().string()));
        env.insert("VX_CHARTKLICK_SCHRITTE", schritte);
        starteTix(tix);
    }
    bool berichtDa(int sekunden)
    {
        return e2e_warte([&] { return fs::exists(bericht()); }, std::chrono::steady_clock::now() + std::chrono::seconds(sekunden));
    }
    // The report k (0: the last one): three charts of the three securities, each drawn.
    void dreiGezeichnet(int k, const char* wann)
    {
        SCOPED_TRACE(wann);
        const fs::path datei = k == 0 ? bericht() : fs::path(bericht().string() + "." + std::to_string(k));
        const std::vector<SetupChart> charts = setupCharts(e2e_lies(datei));
        ASSERT_EQ(charts.size(), 3u) << e2e_lies(datei);
        std::set<std::string> titel;
        for (const SetupChart& c : charts) {
            EXPECT_GE(c.farben, 3) << c.titel << ": no bars";
            EXPECT_GE(c.achsen, 2) << c.titel << ": no axis labels";
            titel.insert(c.titel.substr(0, c.titel.find('_', c.titel.find('_') + 1)));
        }
        EXPECT_EQ(titel.size(), 3u) << "the same security twice";
    }
};

TEST_F(TixmainSetups, ChartsComeBackDrawnAfterSavingSwitchingAndRestarting)
{
    // The securities with the quotes of their last days, and no feed: nothing but their own
    // showing draws the charts.
    ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), false, {"--verlauf"}));
    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    ASSERT_TRUE(busPtr->available()) << busPtr->error();

    // Three charts, saved under setup 2 (which shows them then), back to setup 1 (saved with them
    // by the same command), its charts closed, and setup 2 again.
    starteMitHelfer(3, QStringLiteral("charts:3;menue:Datei/Setup/Speichern unter Setup..;eingabe:2;knopf:Ja;setup:2;"
                                      "charts:3;bericht;menue:Datei/Setup/1;setup:1;charts:3;bericht;"
                                      "menue:Charts/Alle schließen;menue:Datei/Setup/2;setup:2;charts:3;bericht"));
    ASSERT_TRUE(berichtDa(120)) << "the steps did not run through";
    ASSERT_NO_FATAL_FAILURE(dreiGezeichnet(1, "setup 2, saved from setup 1"));
    ASSERT_NO_FATAL_FAILURE(dreiGezeichnet(2, "setup 1 again"));
    ASSERT_NO_FATAL_FAILURE(dreiGezeichnet(3, "setup 2 after setup 1 was emptied"));
    beendeMitSignal(tix);
    ASSERT_TRUE(tix.waitForFinished(30000)) << "tixmain did not end";
    EXPECT_EQ(tix.exitCode(), 0);
    ASSERT_TRUE(fs::exists(programm / "qvbootX2.dat"));

    // Started again: setup 2's charts come back drawn without a click.
    fs::remove(bericht());
    starteMitHelfer(0, QStringLiteral("setup:2;charts:3"));
    ASSERT_TRUE(berichtDa(60)) << "the charts did not come back";
    ASSERT_NO_FATAL_FAILURE(dreiGezeichnet(0, "after the restart"));
    endeInOrdnung(tix);
}

}  // namespace
