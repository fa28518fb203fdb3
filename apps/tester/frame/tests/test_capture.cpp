// The tester's window "Capture" is the main program's: "&Anzeige > &Capture" opens it, its
// captures take the tester's main window and the result window active in its work area, and
// "Speichern" writes the picture; its own close only shrinks it while the tester runs.
#include "apps/tester/frame/main_form.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/program_window.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/pictures/capture_window.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <string>

namespace {

class TesterCapture : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::SetDateiDialogHook(nullptr);
        ProgramFolderTest::TearDown();
    }
    QAction* eintrag(trev::Mainform& form, const char* text)
    {
        for (QAction* a : form.menuBar()->findChildren<QAction*>())
            if (a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    }
};

TEST_F(TesterCapture, TheMenuOpensTheCaptureWindowWhichSavesAPictureOfTheTester)
{
    trev::Testerprogramm p;
    ASSERT_TRUE(p.Starten(""));
    trev::Mainform& haupt = *p.hauptfenster();
    haupt.show();
    QApplication::processEvents();
    QAction* capture = eintrag(haupt, "&Capture");
    ASSERT_NE(capture, nullptr);
    capture->trigger();
    QApplication::processEvents();
    tix::capture* f = tix::FormInstanz<tix::capture>().data();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    EXPECT_EQ(f->windowTitle().toStdString(), "Capture");
    // Centred in the main window, and no smaller than its buttons need.
    EXPECT_LE((f->frameGeometry().center() - haupt.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_GE(f->width(), f->Command8->sizeHint().width());

    // "Ganzer Screen" takes the tester's window as it is shown.
    f->Command1->click();
    ASSERT_FALSE(f->Bild().isNull());
    EXPECT_EQ(f->Bild().size(), haupt.size());
    const std::string ziel = folder() + "tester.bmp";
    tix::SetDateiDialogHook([&](const std::string& titel, const std::string&, const std::string&, int16_t) {
        EXPECT_EQ(titel, "Bitmap speichern");
        return ziel;
    });
    f->Command7->click();
    const QImage gelesen(QString::fromStdString(ziel));
    ASSERT_FALSE(gelesen.isNull()) << ziel;
    EXPECT_EQ(gelesen.size(), haupt.size());
    EXPECT_EQ(gelesen.pixel(5, 5), f->Bild().pixel(5, 5));
}

TEST_F(TesterCapture, TheActiveVeltraxWindowIsTheActiveResultWindowOfTheWorkArea)
{
    trev::Testerprogramm p;
    ASSERT_TRUE(p.Starten(""));
    trev::Mainform& haupt = *p.hauptfenster();
    haupt.show();
    auto* inhalt = new QWidget;
    QMdiSubWindow* ergebnis = haupt.mdi()->addSubWindow(inhalt);
    ergebnis->resize(321, 123);
    ergebnis->show();
    haupt.mdi()->setActiveSubWindow(ergebnis);
    QApplication::processEvents();
    tix::capture& f = haupt.captureFenster();
    f.Verzoegert(2);
    f.FangZeit -= 5.0 / 86400.0;
    f.Timer1_Timer();
    ASSERT_FALSE(f.Bild().isNull());
    EXPECT_EQ(f.Bild().size(), QSize(321, 123));
}

TEST_F(TesterCapture, ItIsThereFromTheStartAndItsCloseOnlyShrinksItWhileTheTesterRuns)
{
    trev::Testerprogramm p;
    ASSERT_TRUE(p.Starten(""));
    QApplication::processEvents();
    QPointer<tix::capture> f = tix::FormInstanz<tix::capture>();
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    f->move(400, 300);
    f->resize(700, 500);
    f->Command9->click();  // "&Abbruch"
    QApplication::processEvents();
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->frameGeometry().left(), f->screen()->availableGeometry().left());
    EXPECT_LT(f->width(), 700);
    // When the tester ends, the window goes with it.
    p.modell().Programmende = 1;
    f->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

}  // namespace
