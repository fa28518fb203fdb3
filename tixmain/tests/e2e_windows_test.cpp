// The main program's windows in a real process: charts opened from the quote list as a user
// opens them (a preloaded helper clicks the list) open at a usable size inside the main window
// and show their bars at once, and the orderly exit with ten of them open ends with code 0 and
// leaves no program of the suite running.
#include "core/testing/build_path.h"
#include "tixmain/tests/e2e_fixture.h"

#include "core/runtime/number_text.h"

#include <QImage>
#include <QRect>

#include <map>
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
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_CHARTKLICK_MODUL))));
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
    EigenesX x;

    static QString programmPfad(const char* name) { return EigenesX::programmPfad(name); }
    bool starteX(const QString& bildschirm = QStringLiteral("1600x1000")) { return x.starte(env, bildschirm); }
    // An X tool's output, trimmed.
    QString aufruf(const QString& werkzeug, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(werkzeug, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The X ids of the windows whose title matches, in xdotool's order.
    QStringList fensterIds(const QString& titel)
    {
        return aufruf(programmPfad("xdotool"), {"search", "--name", titel}).split('\n', Qt::SkipEmptyParts);
    }
    // The window's place in the window manager's stacking order, bottom to top (-1: not in it).
    int stapelStelle(const QString& id)
    {
        const QStringList stapel = aufruf(programmPfad("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"})
                                       .section('#', 1)
                                       .split(',', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < stapel.size(); ++i)
            if (stapel[i].trimmed().toULongLong(nullptr, 16) == id.toULongLong()) return static_cast<int>(i);
        return -1;
    }
    // The window's frame on the screen: left, top, width, height of its inner area.
    QRect fensterPlatz(const QString& id)
    {
        QRect r;
        for (const QString& z : aufruf(programmPfad("xwininfo"), {"-id", id}).split('\n')) {
            const int wert = z.section(':', 1).trimmed().toInt();
            if (z.contains("Absolute upper-left X")) r.moveLeft(wert);
            if (z.contains("Absolute upper-left Y")) r.moveTop(wert);
            if (z.trimmed().startsWith("Width:")) r.setWidth(wert);
            if (z.trimmed().startsWith("Height:")) r.setHeight(wert);
        }
        return r;
    }
    // With VX_TEST_FOTOS naming a folder, a screenshot of the whole screen goes there as
    // <name>.png, to look at; nothing is asserted on it.
    void foto(const char* name)
    {
        const QString ordner = qEnvironmentVariable("VX_TEST_FOTOS");
        if (ordner.isEmpty() || programmPfad("import").isEmpty()) return;
        aufruf(programmPfad("import"), {"-window", "root", ordner + "/" + QString::fromLatin1(name) + ".png"});
    }
    // A demo folder with its history and the bus of its programs, for the chart-click helper's tests.
    void klickOrdner(bool gebraucht)
    {
        ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), gebraucht, {"--verlauf"}));
        busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
        ASSERT_TRUE(busPtr->available()) << busPtr->error();
    }
    // Starts tixmain with the chart-click helper preloaded: it waits for the charts, runs its steps
    // and writes its report to bericht (".1", ".2" ... for each further "bericht" step).
    void starteMitKlicks(const fs::path& bericht, int klicks, const std::string& schritte)
    {
        fs::remove(bericht);
        env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_CHARTKLICK_MODUL))));
        env.insert("VX_CHARTKLICK", QString::number(klicks));
        env.insert("VX_CHARTKLICK_BERICHT", QString::fromStdString(bericht.string()));
        env.insert("VX_CHARTKLICK_SCHRITTE", QString::fromStdString(schritte));
        starteTix(tix);
    }
    static bool berichtDa(const fs::path& bericht, int sekunden = 90)
    {
        return e2e_warte([&] { return fs::exists(bericht); }, std::chrono::steady_clock::now() + std::chrono::seconds(sekunden));
    }
    void TearDown() override
    {
        TixmainDemoRoad::TearDown();
        x.ende();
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

// A click on the main window's title bar brings the main window to the front and the quote list
// up above it, each time: the window manager raises the main window a moment after the program
// sees it activated, and the list must not stay under it then. Between the rounds the list is
// clicked in front and the main window lies under it.
TEST_F(TixmainUnterX, AClickOnTheMainWindowBringsTheQuoteListUpAboveIt)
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
    const auto stelle = [&](const QString& id) { return stapelStelle(id); };
    const auto aktiv = [&] { return aufruf(xdotool, {"getactivewindow"}); };
    // A click into the title bar (three quarters along, clear of the buttons and of the windows
    // of the feed adapter at the upper left), which only the window manager sees: the
    // window's place on the screen and the height of the frame's top edge (its title bar).
    const QString xwininfo = programmPfad("xwininfo");
    if (xwininfo.isEmpty()) GTEST_SKIP() << "no xwininfo here";
    const auto titelKlick = [&](const QString& id) {
        int x = 0, y = 0, breite = 0;
        for (const QString& z : aufruf(xwininfo, {"-id", id}).split('\n')) {
            const QString wert = z.section(':', 1).trimmed();
            if (z.contains("Absolute upper-left X")) x = wert.toInt();
            if (z.contains("Absolute upper-left Y")) y = wert.toInt();
            if (z.trimmed().startsWith("Width:")) breite = wert.toInt();
        }
        const QStringList rand = aufruf(xprop, {"-id", id, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
        const int oben = rand.size() == 4 ? rand[2].trimmed().toInt() : 0;
        ASSERT_GT(oben, 0) << "no title bar";
        aufruf(xdotool, {"mousemove", "--sync", QString::number(x + breite * 3 / 4), QString::number(y - oben / 2), "click", "1"});
    };
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    QString liste, haupt;
    ASSERT_TRUE(e2e_warte([&] {
        liste = fenster("^Kursfenster$");
        haupt = fenster("^VELTRAX/32");
        const QString adapter = fenster("^QV-HAPL-32$");
        return !liste.isEmpty() && !haupt.isEmpty() && !adapter.isEmpty() && stelle(liste) >= 0 && stelle(haupt) >= 0 &&
               stelle(adapter) >= 0;
    }, std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    // The adapter's window came last and takes the activation; within two seconds it is moved
    // clear of the main window's menus. The rounds begin after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const auto bald = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(5); };
    for (int runde = 1; runde <= 6; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_NO_FATAL_FAILURE(titelKlick(liste));
        ASSERT_TRUE(e2e_warte([&] { return aktiv() == liste && stelle(liste) > stelle(haupt); }, bald()))
            << "the list did not come to the front: active " << aktiv().toStdString() << " '"
            << aufruf(xdotool, {"getactivewindow", "getwindowname"}).toStdString() << "', list " << liste.toStdString()
            << " at " << stelle(liste) << ", main window at " << stelle(haupt);
        ASSERT_NO_FATAL_FAILURE(titelKlick(haupt));
        ASSERT_TRUE(e2e_warte([&] { return aktiv() == haupt; }, bald())) << "the main window did not become active";
        // The list comes up above the main window and stays there.
        ASSERT_TRUE(e2e_warte([&] { return stelle(liste) > stelle(haupt); }, bald()))
            << "the list stays under the main window: " << stelle(liste) << " < " << stelle(haupt);
    }
    endeInOrdnung(tix);
}

}  // namespace

namespace {

// The timed picture export makes the main window topmost for each run and lets it go again:
// the main window keeps its X window through the runs (made anew, it came up unpainted, and
// the pictures held black where the screen showed blue), and a picture of it holds what the
// screen shows.
TEST_F(TixmainUnterX, TheTimedPictureExportKeepsTheMainWindowAndCapturesWhatTheScreenShows)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    if (programmPfad("xdotool").isEmpty()) GTEST_SKIP() << "no xdotool here";
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    const fs::path ziel = programm / "export";
    fs::create_directory(ziel);
    ASSERT_NO_FATAL_FAILURE(bildExportEinstellen(ziel));
    starteTix(tix);
    QStringList haupt;
    ASSERT_TRUE(e2e_warte([&] { return (haupt = fensterIds("^VELTRAX/32")).size() == 1 && fs::exists(ziel / "AW1.jpg"); },
                          std::chrono::steady_clock::now() + std::chrono::seconds(40)));
    aufruf(programmPfad("xdotool"), {"windowactivate", "--sync", haupt[0]});
    // Two runs after the activation: the second captures the main window as the screen shows it.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        fs::remove(ziel / "AW1.jpg");
        ASSERT_TRUE(e2e_warte([&] { return fs::exists(ziel / "AW1.jpg"); }, std::chrono::steady_clock::now() + std::chrono::seconds(20)))
            << "run " << lauf;
        EXPECT_EQ(fensterIds("^VELTRAX/32").join(' ').toStdString(), haupt.join(' ').toStdString())
            << "the main window was made anew in run " << lauf;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the file is complete
    const QImage bild(QString::fromStdString((ziel / "AW1.jpg").string()));
    ASSERT_FALSE(bild.isNull());
    EXPECT_GE(bild.width(), 1000) << "not the main window";
    // Its background is blue: hardly a black pixel in it.
    int schwarz = 0;
    for (int y = 0; y < bild.height(); y += 4)
        for (int x = 0; x < bild.width(); x += 4)
            if (qGray(bild.pixel(x, y)) < 16) ++schwarz;
    EXPECT_LT(schwarz, (bild.width() / 4) * (bild.height() / 4) / 20) << "black where the screen shows the blue background";
    endeInOrdnung(tix);
}

}  // namespace

namespace {

// While a modal dialog is open, a click into the main window raises it (the window manager does,
// the program never sees the click): the quote list comes up above it again at once, not only
// when the dialog closes.
TEST_F(TixmainUnterX, TheQuoteListStaysAboveTheMainWindowWhileAModalDialogIsOpen)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    for (const char* werkzeug : {"xdotool", "xprop", "xwininfo"})
        if (programmPfad(werkzeug).isEmpty()) GTEST_SKIP() << "no " << werkzeug << " here";
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    const QString xdotool = programmPfad("xdotool");
    QString liste, haupt;
    const auto bald = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(10); };
    ASSERT_TRUE(e2e_warte([&] {
        liste = fensterIds("^Kursfenster$").value(0);
        haupt = fensterIds("^VELTRAX/32").value(0);
        return !liste.isEmpty() && !haupt.isEmpty() && stapelStelle(haupt) >= 0 && stapelStelle(liste) > stapelStelle(haupt);
    }, bald()));
    // Datei -> "Drucker Auswahl" by its keys: the modal printer choice.
    aufruf(xdotool, {"windowactivate", "--sync", haupt});
    aufruf(xdotool, {"key", "alt+d"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    aufruf(xdotool, {"key", "l"});
    QString dialog;
    ASSERT_TRUE(e2e_warte([&] { return !(dialog = fensterIds("^Druckerauswahl$").value(0)).isEmpty(); }, bald()));
    // A click into the main window's free area, right of the dialog and the list.
    const QRect h = fensterPlatz(haupt);
    aufruf(xdotool, {"mousemove", "--sync", QString::number(h.left() + h.width() * 9 / 10), QString::number(h.top() + h.height() * 3 / 4),
                     "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(e2e_warte([&] { return stapelStelle(liste) > stapelStelle(haupt); }, bald()))
        << "the list stays under the main window: " << stapelStelle(liste) << " < " << stapelStelle(haupt);
    EXPECT_GT(stapelStelle(dialog), stapelStelle(liste)) << "the dialog went under the list";
    aufruf(xdotool, {"windowactivate", "--sync", dialog});
    aufruf(xdotool, {"key", "Escape"});
    ASSERT_TRUE(e2e_warte([&] { return fensterIds("^Druckerauswahl$").isEmpty(); }, bald()));
    endeInOrdnung(tix);
}

}  // namespace

namespace {

// At the first start the feed adapter's window opens with no place of its own: it must leave the
// main window's menu bar and tool bar in reach. Every point along them is the main window's.
TEST_F(TixmainUnterX, AtTheFirstStartTheMainWindowsMenusAndToolBarAreInReach)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    for (const char* werkzeug : {"xdotool", "xwininfo"})
        if (programmPfad(werkzeug).isEmpty()) GTEST_SKIP() << "no " << werkzeug << " here";
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    QString haupt, adapter;
    ASSERT_TRUE(e2e_warte([&] {
        haupt = fensterIds("^VELTRAX/32").value(0);
        adapter = fensterIds("^QV-HAPL-32$").value(0);
        return !haupt.isEmpty() && !adapter.isEmpty() && stapelStelle(adapter) >= 0;
    }, std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the windows are placed
    const QRect h = fensterPlatz(haupt);
    // Whether a click at the point reaches the main window: the top-level window under it (the
    // window manager's frame) holds the main window.
    const QString hauptHex = QStringLiteral("0x%1").arg(haupt.toULongLong(), 0, 16);
    const auto erreicht = [&](int x, int y) {
        const QString ort = aufruf(programmPfad("xdotool"), {"mousemove", "--sync", QString::number(x), QString::number(y), "getmouselocation", "--shell"});
        const QString oben = ort.section("WINDOW=", 1).section('\n', 0, 0).trimmed();
        return aufruf(programmPfad("xwininfo"), {"-tree", "-id", oben}).contains(hauptHex + " ");
    };
    // The menu bar's and the tool bar's rows at the top of the main window's inner area.
    std::string verdeckt;
    for (int y : {h.top() + 8, h.top() + 30})
        for (int x = h.left() + 20; x < h.right() - 20; x += 100)
            if (!erreicht(x, y)) verdeckt += " " + std::to_string(x) + "," + std::to_string(y);
    EXPECT_TRUE(verdeckt.empty()) << "covered at" << verdeckt << " (the adapter's window at " << fensterPlatz(adapter).x() << ","
                                  << fensterPlatz(adapter).y() << ")";
    endeInOrdnung(tix);
}

// The feed adapter's window QV-HAPL-32 starts minimised (the main program starts it without
// "XX"), so each morning it covers none of the charts the setup brings back.
TEST_F(TixmainUnterX, TheFeedAdaptersWindowStartsMinimised)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    for (const char* werkzeug : {"xdotool", "xprop"})
        if (programmPfad(werkzeug).isEmpty()) GTEST_SKIP() << "no " << werkzeug << " here";
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    starteTix(tix);
    ASSERT_TRUE(startDurch(40));
    QString adapter;
    ASSERT_TRUE(e2e_warte([&] {
        adapter = fensterIds("^QV-HAPL-32$").value(0);
        return !adapter.isEmpty() && stapelStelle(adapter) >= 0;
    }, std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    const auto zustand = [&] { return aufruf(programmPfad("xprop"), {"-id", adapter, "WM_STATE"}); };
    EXPECT_TRUE(e2e_warte([&] { return zustand().contains("Iconic"); }, std::chrono::steady_clock::now() + std::chrono::seconds(10)))
        << zustand().toStdString();
    endeInOrdnung(tix);
}

// The charts' places in the chart area ("chart" lines of the helper's report), left to right.
std::vector<QRect> chartPlaetze(const std::string& bericht)
{
    std::vector<QRect> r;
    std::istringstream in(bericht);
    for (std::string z; std::getline(in, z);) {
        std::istringstream teile(z);
        std::string art;
        int x = 0, y = 0, b = 0, h = 0;
        if (teile >> art >> x >> y >> b >> h && art == "chart") r.emplace_back(x, y, b, h);
    }
    std::sort(r.begin(), r.end(), [](const QRect& a, const QRect& b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    return r;
}

// Three charts arranged side by side in a maximised main window come back at the same places
// after a restart: the window manager maximises the main window only after the start has shown
// it, and the stored places are applied to the area of its final size, on a small and a large screen.
TEST_F(TixmainUnterX, ChartsOfAMaximisedMainWindowComeBackInPlaceAfterARestart)
{
    for (const char* bildschirm : {"1600x1000", "1280x1024"}) {
        SCOPED_TRACE(bildschirm);
        x.ende();
        if (!starteX(QString::fromLatin1(bildschirm))) GTEST_SKIP() << "no Xvfb with openbox here";
        fs::remove_all(programm);
        fs::create_directories(programm);
        ASSERT_NO_FATAL_FAILURE(klickOrdner(false));
        const fs::path bericht = fs::path(wurzel.path().toStdString()) / "plaetze.txt";
        const auto starteMit = [&](int klicks, const char* schritte) { starteMitKlicks(bericht, klicks, schritte); };
        // A first start writes the setup; the main window's state in it: maximised.
        starteMit(0, "");
        ASSERT_TRUE(berichtDa(bericht)) << "the first start did not come up";
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
        ASSERT_NO_FATAL_FAILURE(setzeZeilen({{21643, " 2 \r"}}));

        starteMit(3, "charts:3;menue:Charts/Fenster anordnen;charts:3");
        ASSERT_TRUE(berichtDa(bericht)) << "the three charts did not open";
        const std::vector<QRect> vorher = chartPlaetze(e2e_lies(bericht));
        ASSERT_EQ(vorher.size(), 3u) << e2e_lies(bericht);
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
        // Arranged side by side over the whole width of the maximised window.
        EXPECT_LT(vorher[0].x(), vorher[1].x());
        EXPECT_LT(vorher[1].x(), vorher[2].x());
        EXPECT_GT(vorher[2].right(), 1100) << "the main window was not maximised";

        starteMit(0, "charts:3");
        ASSERT_TRUE(berichtDa(bericht)) << "the charts did not come back";
        const std::vector<QRect> nachher = chartPlaetze(e2e_lies(bericht));
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
        ASSERT_EQ(nachher.size(), 3u) << e2e_lies(bericht);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(nachher[i], vorher[i]) << "chart " << i + 1;
        env.remove("LD_PRELOAD");
    }
}

// The chart lines of a report: title -> (colours of the picture, colours of its axes).
std::map<std::string, std::pair<int, int>> chartTinte(const std::string& bericht)
{
    std::map<std::string, std::pair<int, int>> r;
    std::istringstream in(bericht);
    for (std::string z; std::getline(in, z);) {
        std::istringstream teile(z);
        std::string art, titel;
        int zahl = 0, farben = 0, achsen = 0;
        teile >> art;
        if (art != "chart") continue;
        for (int i = 0; i < 6; ++i) teile >> zahl;
        teile >> farben >> achsen >> titel;
        r[titel] = {farben, achsen};
    }
    return r;
}

// The lines of a report that begin with art, each split at its blanks.
std::vector<std::vector<std::string>> berichtZeilen(const std::string& bericht, const std::string& art)
{
    std::vector<std::vector<std::string>> r;
    std::istringstream in(bericht);
    for (std::string z; std::getline(in, z);) {
        std::istringstream teile(z);
        std::vector<std::string> felder;
        for (std::string f; teile >> f;) felder.push_back(f);
        if (!felder.empty() && felder[0] == art) r.push_back(felder);
    }
    return r;
}

// Printing the active chart into a PDF file, with four charts arranged, leaves every chart on the
// screen as it was: its bars, price line and axes are still drawn afterwards, the top band of
// each picture is dot for dot as before (the print's title goes onto the page only), and the file
// holds a page.
TEST_F(TixmainUnterX, PrintingAChartIntoAPdfFileLeavesTheChartsOnTheScreenAsTheyWere)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    ASSERT_NO_FATAL_FAILURE(klickOrdner(false));
    const fs::path bericht = fs::path(wurzel.path().toStdString()) / "druck.txt";
    const fs::path pdf = fs::path(wurzel.path().toStdString()) / "chart.pdf";
    starteMitKlicks(bericht, 4,
                    "charts:4;menue:Charts/Fenster anordnen;charts:4;aktiv:1;bericht;menue:Charts/Drucken;eingabe:" + pdf.string() + ";datei:" +
                        pdf.string() + ";charts:4;bericht");
    ASSERT_TRUE(berichtDa(bericht.string() + ".2", 120)) << "the print did not run through";
    foto("nach_dem_druck");
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    const std::string vor = e2e_lies(bericht.string() + ".1"), nach = e2e_lies(bericht.string() + ".2");
    const auto vorher = chartTinte(vor);
    const auto nachher = chartTinte(nach);
    ASSERT_EQ(vorher.size(), 4u) << vor;
    for (const auto& [titel, tinte] : vorher) {
        SCOPED_TRACE(titel);
        ASSERT_TRUE(nachher.count(titel)) << nach;
        EXPECT_GE(tinte.first, 3) << "no bars before the print";
        EXPECT_EQ(nachher.at(titel), tinte) << "colours of the picture and of its axes";
    }
    std::map<std::string, std::string> baender;
    for (const auto& z : berichtZeilen(vor, "band"))
        if (z.size() >= 3) baender[z[2]] = z[1];
    ASSERT_EQ(baender.size(), 4u) << vor;
    for (const auto& z : berichtZeilen(nach, "band"))
        if (z.size() >= 3) {
            EXPECT_EQ(z[1], baender[z[2]]) << "the top band of " << z[2] << " changed with the print";
        }
    endeInOrdnung(tix);
}

// A frame on the screen, left, top, width and height of a report's "global" line.
std::vector<QRect> chartRahmen(const std::string& bericht)
{
    std::vector<QRect> r;
    for (const auto& z : berichtZeilen(bericht, "global"))
        if (z.size() >= 5) r.emplace_back(std::stoi(z[1]), std::stoi(z[2]), std::stoi(z[3]), std::stoi(z[4]));
    return r;
}

// Six charts arranged in a maximised main window, and again after a restart: the feed adapter's
// windows ("QV-HAPL-32" and its "Demo-Server") open where they cover none of the charts.
TEST_F(TixmainUnterX, TheFeedsWindowsCoverNoneOfSixChartsArrangedInAMaximisedMainWindow)
{
    if (!starteX()) GTEST_SKIP() << "no Xvfb with openbox here";
    ASSERT_NO_FATAL_FAILURE(klickOrdner(true));
    const fs::path bericht = fs::path(wurzel.path().toStdString()) / "plaetze.txt";
    const auto starteMit = [&](int klicks, const char* schritte) { starteMitKlicks(bericht, klicks, schritte); };
    // The feed's windows, once shown and placed (the program moves a window up to two seconds
    // after the window manager placed it), against every chart's frame.
    int fotos = 0;
    const auto keinChartBedeckt = [&](const std::vector<QRect>& charts) {
        for (const char* titel : {"^QV-HAPL-32$", "^Demo-Server$"}) {
            SCOPED_TRACE(titel);
            ASSERT_TRUE(e2e_warte([&] {
                const QString id = fensterIds(QString::fromLatin1(titel)).value(0);
                return !id.isEmpty() && stapelStelle(id) >= 0;
            }, std::chrono::steady_clock::now() + std::chrono::seconds(30)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        foto(charts.size() == 6 && ++fotos == 1 ? "sechs_charts_angeordnet" : "sechs_charts_nach_neustart");
        for (const char* titel : {"^QV-HAPL-32$", "^Demo-Server$"}) {
            const QStringList ids = fensterIds(QString::fromLatin1(titel));
            ASSERT_EQ(ids.size(), 1) << titel;
            // A minimised window covers nothing.
            if (aufruf(programmPfad("xprop"), {"-id", ids[0], "WM_STATE"}).contains("Iconic")) continue;
            const QRect f = fensterPlatz(ids[0]);
            ASSERT_TRUE(f.isValid()) << titel;
            for (std::size_t i = 0; i < charts.size(); ++i)
                EXPECT_FALSE(f.intersects(charts[i])) << titel << " at " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height()
                                                      << " covers chart " << i + 1 << " at " << charts[i].x() << "," << charts[i].y() << " "
                                                      << charts[i].width() << "x" << charts[i].height();
        }
    };
    starteMit(0, "");
    ASSERT_TRUE(berichtDa(bericht)) << "the first start did not come up";
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(setzeZeilen({{21643, " 2 \r"}}));

    starteMit(6, "charts:6;menue:Charts/Fenster anordnen;charts:6");
    ASSERT_TRUE(berichtDa(bericht)) << "the six charts did not open";
    const std::vector<QRect> vorher = chartRahmen(e2e_lies(bericht));
    ASSERT_EQ(vorher.size(), 6u) << e2e_lies(bericht);
    ASSERT_NO_FATAL_FAILURE(keinChartBedeckt(vorher));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));

    starteMit(0, "charts:6");
    ASSERT_TRUE(berichtDa(bericht)) << "the charts did not come back";
    const std::vector<QRect> nachher = chartRahmen(e2e_lies(bericht));
    ASSERT_EQ(nachher.size(), 6u) << e2e_lies(bericht);
    ASSERT_NO_FATAL_FAILURE(keinChartBedeckt(nachher));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    env.remove("LD_PRELOAD");
}

}  // namespace
