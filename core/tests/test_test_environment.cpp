// The tests' own fonts and screen reach Qt: without them text widths and window places would
// follow the machine.
#include "core/testing/test_environment.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TestEnvironment, EveryFamilyTheProgramNamesEndsOnItsDejaVuFaceAndNoOtherFontIsSeen)
{
    if (std::getenv("VX_TEST_SCHRIFTEN")) GTEST_SKIP() << "the machine's fonts were asked for";
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    for (const auto& [familie, erwartet] : std::vector<std::pair<const char*, const char*>>{
             {"Arial", "DejaVu Sans"},
             {"MS Sans Serif", "DejaVu Sans"},
             {"Helvetica", "DejaVu Sans"},
             {"Courier New", "DejaVu Sans Mono"},
             {"Monospace", "DejaVu Sans Mono"},
             {"Times New Roman", "DejaVu Serif"},
             {"Eine Schrift, die es nicht gibt", "DejaVu Sans"}}) {
        QFont f{QString::fromLatin1(familie)};
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(erwartet)) << familie;
    }
    // Qt lists the generic families beside the fonts themselves.
    const QStringList allgemein{QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
    for (const QString& f : QFontDatabase::families())
        EXPECT_TRUE(f.startsWith(QStringLiteral("DejaVu")) || allgemein.contains(f)) << f.toStdString();
}

TEST(TestEnvironment, TheOffscreenScreenHasTheTestsSize)
{
    const char* plattform = std::getenv("QT_QPA_PLATFORM");
    if (!plattform || !QByteArray(plattform).endsWith("/bildschirm.json") || std::getenv("VX_TEST_BILDSCHIRM"))
        GTEST_SKIP() << "the caller configured the platform";
    QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->geometry(), QRect(0, 0, vxtest::kTestBildschirmBreite, vxtest::kTestBildschirmHoehe));
    EXPECT_EQ(s->logicalDotsPerInch(), 96);
    EXPECT_EQ(s->devicePixelRatio(), 1);
    // A top-level window has a frame, as under a window manager: a stored outer place differs
    // from the inner one.
    QWidget w;
    w.setGeometry(100, 100, 300, 200);
    w.show();
    EXPECT_NE(w.frameGeometry(), w.geometry());
}

}  // namespace
