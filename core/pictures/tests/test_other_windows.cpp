// Capture beyond the program's own windows: where the display names the foreground window and
// gives the screen's pixels, "Aktives Fenster" and "Ganzer Screen" take them; where it does not,
// they take the program's own windows and say so.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "core/boxes.h"
#include "core/pictures/capture_window.h"
#include "core/pictures/window_capture.h"
#include "core/testing/program_folder_test.h"

namespace {

using namespace tix;

class FremdfensterTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        // Notices are modal: each is closed as it comes.
        QObject::connect(&schliessen, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        schliessen.start(5);
        haupt.resize(320, 240);
        haupt.show();
        RegistriereFangfenster(Fangziel::Programm, "test", [this]() -> QWidget* { return &haupt; });
    }
    void TearDown() override
    {
        RegistriereFangfenster(Fangziel::Programm, "test", nullptr);
        SetzeBildschirmzugang(std::nullopt);
        SetHinweisHook({});
        ProgramFolderTest::TearDown();
    }
    // A desktop where another program's window of 300 x 200 at (100, 50) is in front.
    void AnderesProgrammVorne()
    {
        SetzeBildschirmzugang(Bildschirmzugang{
            [] { return std::optional<QRect>(QRect(100, 50, 300, 200)); },
            [this](const QRect& r) {
                gefragt.push_back(r);
                QImage b(r.isNull() ? QSize(1600, 1000) : r.size(), QImage::Format_RGB32);
                b.fill(r.isNull() ? Qt::blue : Qt::red);
                return b;
            },
            {}});
    }
    // The delayed capture of "Aktives Fenster", its three seconds passed.
    static void AktivesFenster(capture& f)
    {
        f.Verzoegert(1);
        f.FangZeit -= 5.0 / 86400.0;
        f.Timer1_Timer();
    }
    QTimer schliessen;
    QWidget haupt;
    std::vector<std::string> hinweise;
    std::vector<QRect> gefragt;
};

TEST_F(FremdfensterTest, TheForegroundWindowOfAnotherProgramAndTheWholeScreenAreTaken)
{
    AnderesProgrammVorne();
    capture f;
    f.show();
    AktivesFenster(f);
    ASSERT_EQ(gefragt, std::vector<QRect>{QRect(100, 50, 300, 200)});
    EXPECT_EQ(f.Bild().size(), QSize(300, 200));
    EXPECT_EQ(f.Bild().pixelColor(10, 10), QColor(Qt::red));
    f.Command1->click();
    EXPECT_EQ(gefragt.back(), QRect());
    EXPECT_EQ(f.Bild().size(), QSize(1600, 1000));
    EXPECT_TRUE(hinweise.empty());
    // The picture export's "active window" is the same foreground window.
    EXPECT_EQ(vordergrund_fangen().size(), QSize(300, 200));
}

TEST_F(FremdfensterTest, WithNoForegroundWindowTheProgramsOwnIsTaken)
{
    AnderesProgrammVorne();
    Bildschirmzugang z = Bildschirm();
    z.vordergrund = [] { return std::optional<QRect>(); };
    SetzeBildschirmzugang(z);
    EXPECT_EQ(vordergrund_fangen().size(), haupt.grab().size());
}

TEST_F(FremdfensterTest, ADisplayThatGivesNoOtherWindowsTakesTheProgramsOwnAndSaysSo)
{
    const std::string hinweis = "Auf dieser Anzeige (wayland) gibt das System keine Bilder anderer Programme.";
    SetzeBildschirmzugang(Bildschirmzugang{{}, {}, hinweis});
    capture f;
    f.show();
    AktivesFenster(f);
    // Nothing of this program is active: its whole window.
    EXPECT_EQ(f.Bild().size(), haupt.grab().size());
    EXPECT_EQ(hinweise, std::vector<std::string>{hinweis});
    f.Command1->click();
    EXPECT_EQ(f.Bild().size(), haupt.grab().size());
    EXPECT_EQ(hinweise.size(), 2u);
    // "Aktives VELTRAX Fenster" never needed the display's help.
    hinweise.clear();
    f.Verzoegert(2);
    f.FangZeit -= 5.0 / 86400.0;
    f.Timer1_Timer();
    EXPECT_TRUE(hinweise.empty());
}

TEST_F(FremdfensterTest, TheTestDisplayGivesOwnWindowsWithoutANotice)
{
    // Tests run without a desktop: own windows, no notice.
    EXPECT_FALSE(Bildschirm().pixel);
    EXPECT_TRUE(Bildschirm().hinweis.empty());
}

}  // namespace
