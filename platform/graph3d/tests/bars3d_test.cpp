// The 3D bar graph on a real OpenGL display: an X server of the test's own with GLX (Mesa's
// software renderer) shows the graph at two window sizes, and the drawn scene must stand whole
// inside its area, centred, neither cut at an edge nor leaving half of the area empty.
#include "platform/graph3d/bars3d.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Five waves over twelve days, rising from the first day to the last.
platform::graph3d::Balken3DDaten Wellen()
{
    platform::graph3d::Balken3DDaten d;
    d.titel = "Dododeru-Wellenanalyse";
    d.achseX = "Welle";
    d.achseY = "Punkte";
    d.achseZ = "Tag";
    for (int w = 1; w <= 5; ++w) d.spaltenNamen.push_back(std::to_string(w));
    for (int t = 0; t < 12; ++t) {
        d.zeilenNamen.push_back(std::to_string(t));
        std::vector<float> h;
        for (int w = 1; w <= 5; ++w) h.push_back(static_cast<float>(10 + 7 * t + 13 * w));
        d.hoehen.push_back(h);
    }
    d.spaltenFarben = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    return d;
}

// The rows and columns of the picture whose pixels differ from its corner's colour.
QRect Gezeichnet(const QImage& bild)
{
    const QRgb grund = bild.pixel(2, bild.height() - 3);
    int oben = bild.height(), unten = -1, links = bild.width(), rechts = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (std::abs(qRed(p) - qRed(grund)) + std::abs(qGreen(p) - qGreen(grund)) + std::abs(qBlue(p) - qBlue(grund)) < 24)
                continue;
            oben = std::min(oben, y), unten = std::max(unten, y);
            links = std::min(links, x), rechts = std::max(rechts, x);
        }
    return unten < 0 ? QRect() : QRect(QPoint(links, oben), QPoint(rechts, unten));
}

// Runs inside the X server the test below starts (disabled in a plain run): the graph at each
// size, its picture taken from the screen once the scene is drawn.
TEST(Balken3DAufDemBildschirm, DISABLED_DieSzeneStehtGanzUndMittigInIhrerFlaeche)
{
    const char* ablage = std::getenv("VX_DREID_BILDER");
    ASSERT_NE(ablage, nullptr) << "run by the test below, on its X server";
    for (const QSize groesse : {QSize(900, 600), QSize(1300, 850)}) {
        SCOPED_TRACE(std::to_string(groesse.width()) + "x" + std::to_string(groesse.height()));
        platform::graph3d::Balken3D graph;
        graph.resize(groesse);
        graph.move(20, 20);
        graph.show();
        graph.zeige(Wellen());
        QImage bild;
        QRect szene;
        // The software renderer needs a while for its first frames; the picture is taken once
        // two in a row agree.
        QElapsedTimer uhr;
        uhr.start();
        QRect vorher;
        while (uhr.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 200);
            bild = graph.screen()->grabWindow(graph.winId()).toImage();
            szene = Gezeichnet(bild);
            if (!szene.isEmpty() && szene == vorher && uhr.elapsed() > 3000) break;
            vorher = szene;
        }
        bild.save(QString::fromLocal8Bit(ablage) + QStringLiteral("/graph_%1x%2.png").arg(groesse.width()).arg(groesse.height()));
        ASSERT_FALSE(szene.isEmpty()) << "nothing drawn";
        ASSERT_EQ(bild.size(), groesse);
        const int h = bild.height(), w = bild.width();
        // Whole: a margin on every side, so nothing is cut at the area's edges.
        EXPECT_GT(szene.top(), 0) << "cut at the top";
        EXPECT_LT(szene.bottom(), h - 1) << "cut at the bottom";
        EXPECT_GT(szene.left(), 0);
        EXPECT_LT(szene.right(), w - 1);
        // Centred: the empty bands above and below differ by less than a tenth of the height,
        // and the scene fills more than half of it.
        const int frei_oben = szene.top(), frei_unten = h - 1 - szene.bottom();
        EXPECT_LT(std::abs(frei_oben - frei_unten), h / 10) << "above " << frei_oben << ", below " << frei_unten;
        EXPECT_GT(szene.height(), h / 2);
    }
}

// Starts an X server with GLX and runs the test above on it, with Mesa's software renderer.
TEST(Balken3DAufDemBildschirm, UnterXvfbMitGlx)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    ASSERT_FALSE(xvfb.isEmpty()) << "scripts/setup-deps installs xvfb";
    QProcess x;
    x.start(xvfb, {"-displayfd", "1", "-screen", "0", "1600x1000x24", "+extension", "GLX", "-nolisten", "tcp"});
    ASSERT_TRUE(x.waitForStarted(5000));
    QByteArray nummer;
    QElapsedTimer uhr;
    uhr.start();
    while (!nummer.contains('\n') && uhr.elapsed() < 20000 && x.state() == QProcess::Running) {
        x.waitForReadyRead(100);
        nummer += x.readAllStandardOutput();
    }
    ASSERT_TRUE(nummer.contains('\n')) << "Xvfb named no display";

    QTemporaryDir ablage;
    ASSERT_TRUE(ablage.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(nummer.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    env.insert("VX_DREID_BILDER", ablage.path());
    // The pictures stay where the caller wants to look at them.
    if (const char* behalten = std::getenv("VX_DREID_BEHALTEN")) env.insert("VX_DREID_BILDER", behalten);
    QProcess kind;
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=Balken3DAufDemBildschirm.DISABLED_DieSzeneStehtGanzUndMittigInIhrerFlaeche",
                "--gtest_also_run_disabled_tests"});
    const bool fertig = kind.waitForFinished(180000);
    const std::string ausgabe = kind.readAll().toStdString();
    x.terminate();
    x.waitForFinished(5000);
    ASSERT_TRUE(fertig) << ausgabe;
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe;
    EXPECT_NE(ausgabe.find("[  PASSED  ] 1 test"), std::string::npos) << ausgabe;
}

}  // namespace
