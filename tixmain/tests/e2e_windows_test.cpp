// The main program's windows in a real process: charts opened from the quote list as a user
// opens them (a preloaded helper clicks the list) open at a usable size inside the main window
// and show their bars at once, and the orderly exit with ten of them open ends with code 0 and
// leaves no program of the suite running.
#include "core/testing/build_path.h"
#include "tixmain/tests/e2e_fixture.h"

#include "core/runtime/number_text.h"

#include <QRect>

#include <set>
#include <utility>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

struct ChartZeile {
    QRect rahmen;
    int innenBreite = 0, innenHoehe = 0, farben = 0;
};

TEST_F(TixmainDemoRoad, TenChartsFromTheQuoteListShowTheirBarsAndTheOrderlyExitEndsWithCodeZero)
{
    // Five securities: ten charts are the "1" and "2" intervals of each.
    QProcess werkzeug;
    werkzeug.setProcessEnvironment(env);
    werkzeug.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), {QString::fromStdString(programm.string()), "5"});
    ASSERT_TRUE(werkzeug.waitForFinished(30000));
    ASSERT_EQ(werkzeug.exitCode(), 0) << werkzeug.readAllStandardError().toStdString();
    fs::create_symlink(vx::ImBuild(QVHAPL32_PROGRAM), programm / "qvhapl32");
    std::ofstream(programm / "logon.dat").close();
    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    ASSERT_TRUE(busPtr->available()) << busPtr->error();

    // A first start and orderly exit: it writes the colour tables the charts are drawn with.
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    endeInOrdnung(tix);

    const fs::path bericht = fs::path(wurzel.path().toStdString()) / "charts.txt";
    env.insert("LD_PRELOAD", QString::fromStdString(vx::ImBuild(VX_CHARTKLICK_MODUL)));
    env.insert("VX_CHARTKLICK", "10");
    env.insert("VX_CHARTKLICK_BERICHT", QString::fromStdString(bericht.string()));
    starteTix(tix);
    ASSERT_TRUE(e2e_warte([&] { return fs::exists(bericht); }, std::chrono::steady_clock::now() + std::chrono::seconds(90)))
        << "the ten charts did not open";

    std::vector<ChartZeile> charts;
    QSize bereich;
    std::vector<std::string> boxen;
    {
        std::istringstream in(e2e_lies(bericht));
        for (std::string z; std::getline(in, z);) {
            std::istringstream teile(z);
            std::string art;
            teile >> art;
            if (art == "chart") {
                ChartZeile c;
                int x = 0, y = 0, b = 0, h = 0;
                teile >> x >> y >> b >> h >> c.innenBreite >> c.innenHoehe >> c.farben;
                c.rahmen = QRect(x, y, b, h);
                charts.push_back(c);
            } else if (art == "bereich") {
                int b = 0, h = 0;
                teile >> b >> h;
                bereich = QSize(b, h);
            } else if (art == "box") {
                boxen.push_back(z);
            }
        }
    }
    ASSERT_EQ(charts.size(), 10u);
    EXPECT_TRUE(boxen.empty()) << boxen.front();
    ASSERT_GT(bereich.width(), 300);
    const QRect flaeche(QPoint(0, 0), bereich);
    // Opened one after another, the charts do not all lie on top of each other.
    std::set<std::pair<int, int>> ecken;
    for (const ChartZeile& c : charts) ecken.insert({c.rahmen.x(), c.rahmen.y()});
    EXPECT_GE(ecken.size(), 8u);
    for (const ChartZeile& c : charts) {
        EXPECT_TRUE(flaeche.contains(c.rahmen)) << c.rahmen.x() << "," << c.rahmen.y() << " " << c.rahmen.width() << "x"
                                                << c.rahmen.height() << " in " << bereich.width() << "x" << bereich.height();
        EXPECT_GE(c.innenBreite, bereich.width() / 3);
        EXPECT_GE(c.innenHoehe, bereich.height() / 3) << "no chart area";
        EXPECT_GE(c.farben, 3) << "an empty chart";
    }

    // The orderly exit with the ten charts open.
    endeInOrdnung(tix);
    EXPECT_TRUE(e2e_warte([&] { return fremdeFenster().empty(); },
                          std::chrono::steady_clock::now() + std::chrono::seconds(5)));
}

// A screen setup whose chart shows a security at the size 0 x 0, as a damaged or hand-edited
// file holds it: the start shows the chart at a usable size (once it ran into the resize that
// enlarges a small chart and the stored size undoing it, on and on), and the exit stores that.
TEST_F(TixmainDemoRoad, AChartOfNoSizeInTheScreenSetupComesUpAtAUsableSize)
{
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    endeInOrdnung(tix);
    ASSERT_TRUE(fs::exists(setupDatei()));
    // Chart 1: security 1, interval 1, width and height 0, shown, the folder DEMO1.
    ASSERT_NO_FATAL_FAILURE(setzeZeilen({{786, " 1 \r"}, {788, " 1 \r"}, {807, " 0 \r"}, {808, " 0 \r"}, {813, " 1 \r"},
                                         {822, "DEMO1\r"}}));
    starteTix(tix);
    ASSERT_TRUE(startDurch(40)) << "the start did not run through";
    ASSERT_TRUE(imLog("Charts da", std::chrono::seconds(20)));
    endeInOrdnung(tix);
    const std::vector<std::string> zeilen = setupZeilen();
    ASSERT_GE(zeilen.size(), 822u);
    EXPECT_EQ(core::Val(zeilen[785]), 1) << "the chart lost its security";
    EXPECT_GE(core::Val(zeilen[806]), 500) << "width " << zeilen[806];
    EXPECT_GE(core::Val(zeilen[807]), 500) << "height " << zeilen[807];
}

}  // namespace

namespace {

// An X server of its own with a window manager, for what only a real frame shows; the test is
// skipped where Xvfb or openbox are not installed.
class TixmainUnterX : public TixmainDemoRoad {
protected:
    QProcess xserver, fensterverwaltung;
    QString anzeige;

    static QString programmPfad(const char* name)
    {
        for (const char* ordner : {"/usr/bin/", "/usr/local/bin/"})
            if (fs::exists(std::string(ordner) + name)) return QString::fromStdString(std::string(ordner) + name);
        return {};
    }
    bool starteX()
    {
        const QString xvfb = programmPfad("Xvfb"), openbox = programmPfad("openbox");
        if (xvfb.isEmpty() || openbox.isEmpty()) return false;
        // The server picks a free display itself and names it on its output: tests run side by
        // side cannot take the same number, as they could when each looked for a free lock file.
        xserver.start(xvfb, {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
        if (!xserver.waitForStarted(5000)) return false;
        QByteArray nummer;
        if (!e2e_warte([&] {
                xserver.waitForReadyRead(100);
                nummer += xserver.readAllStandardOutput();
                return nummer.contains('\n');
            }, std::chrono::steady_clock::now() + std::chrono::seconds(10)))
            return false;
        anzeige = ":" + QString::fromLatin1(nummer.trimmed());
        const std::string sockel = "/tmp/.X11-unix/X" + anzeige.mid(1).toStdString();
        if (!e2e_warte([&] { return fs::exists(sockel); }, std::chrono::steady_clock::now() + std::chrono::seconds(10)))
            return false;
        env.insert("DISPLAY", anzeige);
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcessEnvironment wm = env;
        fensterverwaltung.setProcessEnvironment(wm);
        fensterverwaltung.start(openbox, {});
        if (!fensterverwaltung.waitForStarted(5000)) return false;
        return !fensterverwaltung.waitForFinished(1500);
    }
    void TearDown() override
    {
        TixmainDemoRoad::TearDown();
        // Ended as a user ends them, so the X server removes its lock file.
        for (QProcess* p : {&fensterverwaltung, &xserver})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
    }
    void startUndEnde()
    {
        starteTix(tix);
        ASSERT_TRUE(startDurch(40));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the frame is placed
        endeInOrdnung(tix);
    }
    // A place the user left (lines of the setup file, counted from 1, and their texts) survives
    // three starts and ends: the frame the window manager adds is not added to it each time.
    void platzBleibt(const std::vector<std::pair<std::size_t, std::string>>& platz)
    {
        ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
        ASSERT_NO_FATAL_FAILURE(startUndEnde());
        ASSERT_TRUE(fs::exists(setupDatei()));
        ASSERT_NO_FATAL_FAILURE(setzeZeilen(platz));
        for (int lauf = 1; lauf <= 3; ++lauf) {
            SCOPED_TRACE(lauf);
            ASSERT_NO_FATAL_FAILURE(startUndEnde());
            const std::vector<std::string> nachher = setupZeilen();
            for (const auto& [zeile, text] : platz) {
                ASSERT_GE(nachher.size(), zeile);
                EXPECT_EQ(nachher[zeile - 1], text) << "line " << zeile;
            }
        }
    }
};

// The main window's place in the screen setup (left, top, width, height in twips; the frame
// included) comes back unchanged from a start and an end.
TEST_F(TixmainUnterX, TheMainWindowsStoredPlaceComesBackUnchanged)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    // Lines 21639-21642 of the setup file; a place the user left, well inside the screen.
    platzBleibt({{21639, " 4500 \r"}, {21640, " 2250 \r"}, {21641, " 15000 \r"}, {21642, " 10500 \r"}});
}

// The same for the quote list "Kursfenster": its top, left and height (lines 4-6) and its width
// (line 21616), frame included.
TEST_F(TixmainUnterX, TheQuoteListsStoredPlaceComesBackUnchanged)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    platzBleibt({{4, " 3000 \r"}, {5, " 6000 \r"}, {6, " 7500 \r"}, {21616, " 12000 \r"}});
}

// Minimising the quote list under the window manager leaves the main window on the screen,
// and the list still stands above the main window when the main window is brought forward.
TEST_F(TixmainUnterX, TheQuoteListMinimisesWithoutTheMainWindow)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    const QString xdotool = programmPfad("xdotool"), xprop = programmPfad("xprop");
    if (xdotool.isEmpty() || xprop.isEmpty()) GTEST_SKIP() << "no xdotool or xprop here";
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    const auto aufruf = [&](const QString& werkzeug, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(werkzeug, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    const auto fenster = [&](const QString& titel) { return aufruf(xdotool, {"search", "--name", titel}).section('\n', 0, 0); };
    const auto zustand = [&](const QString& id) { return aufruf(xprop, {"-id", id, "WM_STATE"}); };
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    QString liste, haupt;
    ASSERT_TRUE(e2e_warte([&] {
        liste = fenster("^Kursfenster$");
        haupt = fenster("^VELTRAX/32");
        return !liste.isEmpty() && !haupt.isEmpty();
    }, std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the frames are placed
    aufruf(xdotool, {"windowminimize", liste});
    EXPECT_TRUE(e2e_warte([&] { return zustand(liste).contains("Iconic"); }, std::chrono::steady_clock::now() + std::chrono::seconds(5)))
        << zustand(liste).toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(zustand(haupt).contains("Normal")) << "the main window went with the list: " << zustand(haupt).toStdString();
    aufruf(xdotool, {"windowactivate", "--sync", liste});
    aufruf(xdotool, {"windowactivate", "--sync", haupt});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const QString stapel = aufruf(xprop, {"-root", "_NET_CLIENT_LIST_STACKING"});
    const auto stelle = [&](const QString& id) { return stapel.indexOf(QStringLiteral("0x%1").arg(id.toULongLong(), 0, 16)); };
    EXPECT_GT(stelle(liste), stelle(haupt)) << "the list under the main window: " << stapel.toStdString();
    endeInOrdnung(tix);
}

}  // namespace
