// The toolbar editor's window on a short palette as the suite delivers it: the hint stays clear
// of the bars, every text fits, and closing with changed bars asks before anything is lost.
#include "apps/utilities/toolbar/toolbar_window.h"
#include "core/boxes.h"
#include "core/form_texts.h"
#include "core/mmsg.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class Toolbarfenster : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        vxtest::ProgramFolderTest::SetUp();
        tix::FormRegelnInstallieren();
        // Four rows of 20-pixel icons, as the delivered palette has.
        QImage p(200, 80, QImage::Format_RGB32);
        p.fill(Qt::gray);
        ASSERT_TRUE(p.save(QString::fromStdString(folder() + "Rtool.bmp"), "BMP"));
        writeFile("Rtool1.def", " 2\r\n 1\r\n 2\r\n");
        writeFile("Rtool2.def", " 1\r\n 3\r\n");
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            return antwort;
        });
    }
    void TearDown() override
    {
        tix::SetFrageHook({});
        vxtest::ProgramFolderTest::TearDown();
    }
    std::vector<std::string> fragen;
    int16_t antwort = tix::kAntwortNein;
};

// The editor on the folder's bars and its window, shown; aendern() puts icon 3 at a place of the
// upper bar, as a drag from the palette does.
struct OffenerEditor {
    util::Toolbareditor e{"R0"};
    util::Toolbarfenster w{(e.Laden(), e)};
    OffenerEditor() { w.show(); }
    void aendern(int platz)
    {
        e.NimmIcon(45, 5, true);
        e.Ablegen(0, platz);
    }
};

// Also in the larger faces a desktop may set: the window's bold text wraps otherwise than the
// plain one it is built with.
TEST_F(Toolbarfenster, TheHintLiesClearOfTheBarsAndEveryTextFits)
{
    const QFont vorher = QApplication::font();
    for (const int punkte : {vorher.pointSize(), 10, 11, 12}) {
        SCOPED_TRACE(punkte);
        QFont schrift = vorher;
        schrift.setPointSize(punkte);
        QApplication::setFont(schrift);
        OffenerEditor o;
        util::Toolbarfenster& w = o.w;
        QApplication::processEvents();
        const QRect hinweis = w.hinweis()->geometry();
        for (int b = 0; b < 2; ++b) EXPECT_FALSE(hinweis.intersects(w.leiste(b)->geometry())) << "Leiste " << b;
        EXPECT_EQ(tix::UnpassendeTexte(&w), std::vector<std::string>{});
        // The whole window lies on the screen.
        const QRect schirm = w.screen()->availableGeometry();
        EXPECT_LE(w.frameGeometry().height(), schirm.height());
        EXPECT_LE(w.frameGeometry().width(), schirm.width());
    }
    QApplication::setFont(vorher);
}

TEST_F(Toolbarfenster, ClosingWithChangedBarsAsksWhetherToSave)
{
    struct Fall {
        const char* name;
        bool aendern;
        int16_t antwort;
        bool frage;      // a question comes
        bool zu;         // the window closes
        bool gesichert;  // the bars are written
    };
    const std::vector<Fall> faelle = {
        {"unverändert", false, tix::kAntwortJa, false, true, false},
        {"geändert, nicht sichern", true, tix::kAntwortNein, true, true, false},
        {"geändert, sichern", true, tix::kAntwortJa, true, true, true},
        {"geändert, Frage weggeklickt", true, tix::kAntwortOhne, true, false, false},
    };
    for (const auto& f : faelle) {
        writeFile("Rtool1.def", " 2\r\n 1\r\n 2\r\n");
        fragen.clear();
        antwort = f.antwort;
        OffenerEditor o;
        util::Toolbarfenster& w = o.w;
        if (f.aendern) o.aendern(0);
        EXPECT_EQ(w.close(), f.zu) << f.name;
        EXPECT_EQ(fragen.size(), f.frage ? 1u : 0u) << f.name;
        EXPECT_EQ(readFile("Rtool1.def"), f.gesichert ? " 2\r\n 3\r\n 2\r\n" : " 2\r\n 1\r\n 2\r\n") << f.name;
    }
}

// A save that cannot write (the disk full) keeps the window and its changes, with the notice,
// whether it came from "&Sichern" or from the question on closing; both files stay as they were.
TEST_F(Toolbarfenster, ASaveThatFailsKeepsTheWindowAndItsChanges)
{
    std::vector<std::string> notizen;
    tix::SetHinweisHook([&](const std::string& t) { notizen.push_back(t); });
    antwort = tix::kAntwortJa;
    for (const bool knopf : {true, false}) {
        notizen.clear();
        const std::string bild = readFile("Rtool1.bmp");
        OffenerEditor o;
        util::Toolbareditor& e = o.e;
        util::Toolbarfenster& w = o.w;
        o.aendern(20);
        {
            // The notice waits for a key, as a user would close it.
            QTimer schliesser;
            QObject::connect(&schliesser, &QTimer::timeout, [] {
                if (tix::MMsg* m = tix::MMsgFenster(); m && m->isVisible()) {
                    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(m, &taste);
                }
            });
            schliesser.start(10);
            vxtest::VolleDisk voll;
            if (knopf) w.sichernKnopf()->click();
            else EXPECT_FALSE(w.close());
        }
        EXPECT_TRUE(w.isVisible()) << knopf;
        EXPECT_TRUE(e.Geaendert()) << knopf;
        // The question on closing reaches the notice hook too; one error notice follows it.
        ASSERT_EQ(notizen.size(), knopf ? 1u : 2u) << knopf;
        EXPECT_EQ(notizen.back().rfind("Fehler in Toolbarfenster: ", 0), 0u) << notizen.back();
        EXPECT_EQ(readFile("Rtool1.def"), " 2\r\n 1\r\n 2\r\n") << knopf;
        EXPECT_TRUE(readFile("Rtool1.bmp") == bild) << knopf;
        // Once the disk has room the same window saves.
        antwort = tix::kAntwortJa;
        EXPECT_TRUE(w.close()) << knopf;
        EXPECT_EQ(readFile("Rtool1.def"), " 2\r\n 1\r\n 3\r\n") << knopf;
        writeFile("Rtool1.def", " 2\r\n 1\r\n 2\r\n");
    }
    tix::SetHinweisHook({});
}

// "&Sichern" saves and closes without a question; the saved bars count as unchanged.
TEST_F(Toolbarfenster, SavingClosesWithoutAQuestion)
{
    OffenerEditor o;
    util::Toolbareditor& e = o.e;
    util::Toolbarfenster& w = o.w;
    o.aendern(20);
    w.sichernKnopf()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(fragen.empty());
    EXPECT_FALSE(e.Geaendert());
    EXPECT_EQ(readFile("Rtool1.def"), " 2\r\n 1\r\n 3\r\n");
}

}  // namespace
