/*
 * Tests the text conversions directly and the input boxes by operating their real windows.
 * EingabeBox and Texteingabe return only after their window has closed, so a test first queues a
 * lambda and then makes the call; the lambda runs while the box is open, fetches the window, fills
 * it in and closes it. What it saw is carried out through captured locals and checked after the
 * call returns.
 */
#include "core/input_boxes.h"
#include "core/testing/program_folder_test.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

class InputBoxesTest : public vxtest::ProgramFolderTest {
protected:
    // Pending deletions are delivered first, so old windows are gone before the box state is reset
    // and the base class cleans up.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tix::ResetInputBoxes();
        vxtest::ProgramFolderTest::TearDown();
    }
    // A zero timer fires only once an event loop runs, which here happens inside the box call that
    // follows. The lambdas capture locals by reference, so that call must come in the same scope.
    static void gleich(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }
};

TEST_F(InputBoxesTest, ResultAndLineEncodings)
{
    struct Fall {
        const char* text;
        int farbe;
        bool abbruch;
        const char* ergebnis;
    } const faelle[] = {
        {"Stop", 13, false, ":GELB}Stop"},
        {"Hoch", 2, false, ":ROT}Hoch"},
        {"Stop", 0, false, "Stop"},
        {"Stop", 13, true, ""},
        {"", 7, false, ":GRÜN}"},
    };
    for (const Fall& c : faelle) EXPECT_EQ(tix::EingabeErgebnisText(c.text, c.farbe, c.abbruch), c.ergebnis) << c.text;
    EXPECT_EQ(tix::EingabeFarben().size(), 15u);
    EXPECT_TRUE(tix::EingabeMitFarbe("Wie soll der Text lauten?"));
    EXPECT_FALSE(tix::EingabeMitFarbe("Name des Setups eingeben"));
    EXPECT_FALSE(tix::EingabeMitFarbe("LAUTEN"));

    EXPECT_EQ(tix::TextZuZeilen("A/B"), "A\r\nB");
    EXPECT_EQ(tix::ZeilenZuText("A\r\nB\r\n"), "A/B/");
    // The empty line between "2" and "3" must survive the round trip.
    EXPECT_EQ(tix::ZeilenZuText(tix::TextZuZeilen("1/2//3")), "1/2//3");
}

TEST_F(InputBoxesTest, EingabeBoxWithAColourAndItsWaysOfClosing)
{
    struct Fall {
        const char* prompt;
        bool farbeSichtbar;
        int farbe;
        std::function<void(tix::inputboxx*)> schliessen;
        const char* ergebnis;
    };
    // Closing the window counts as confirming and returns the text; only Command2 yields an empty
    // result.
    const Fall faelle[] = {
        {"Wie soll der Text lauten?", true, 13, [](tix::inputboxx* b) { b->Command1->click(); }, ":GELB}Stop"},
        {"Wie soll der Text lauten?", true, 13, [](tix::inputboxx* b) { b->Command2->click(); }, ""},
        {"Name des Setups eingeben", false, 0, [](tix::inputboxx* b) { b->close(); }, "Stop"},
    };
    for (const Fall& c : faelle) {
        // Starts as the opposite of the expected value, so the check fails if the lambda never
        // ran.
        bool sichtbar = !c.farbeSichtbar;
        QString titel, vorgabe;
        gleich([&] {
            tix::inputboxx* b = tix::EingabeFenster();
            ASSERT_NE(b, nullptr);
            sichtbar = !b->Combo1->isHidden();
            titel = b->windowTitle();
            vorgabe = b->Text1->selectedText();
            b->Combo1->setCurrentIndex(c.farbe);
            b->Text1->setText(QStringLiteral("Stop"));
            c.schliessen(b);
        });
        EXPECT_EQ(tix::EingabeBox(c.prompt, "Text", "alt"), c.ergebnis) << c.prompt;
        EXPECT_EQ(sichtbar, c.farbeSichtbar) << c.prompt;
        EXPECT_EQ(titel, QStringLiteral("Text"));
        EXPECT_EQ(vorgabe, QStringLiteral("alt"));  // all selected: typing replaces it
        // Deletions requested with deleteLater wait for an event loop, so they are delivered here
        // before the next round opens its box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(InputBoxesTest, TexteingabeEditsTheOneLineFormAsLines)
{
    QString gezeigt;
    gleich([&] {
        tix::texteingabe* t = tix::TexteingabeFenster();
        gezeigt = t->Text1->toPlainText();
        t->Command1->click();
    });
    EXPECT_EQ(tix::Texteingabe("A/B"), "A/B");
    // QPlainTextEdit reports line breaks as "\n", although TextZuZeilen produces "\r\n".
    EXPECT_EQ(gezeigt, QStringLiteral("A\nB"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    gleich([&] {
        tix::texteingabe* t = tix::TexteingabeFenster();
        // The added line break makes "A\nB\n", which comes back as "A/B/". The edit is kept
        // although the window is closed without Command1.
        t->Text1->setPlainText(t->Text1->toPlainText() + "\n");
        t->close();
    });
    EXPECT_EQ(tix::Texteingabe("A/B"), "A/B/");
}

TEST_F(InputBoxesTest, HookAnswersWithoutAWindow)
{
    // Joining the arguments shows their order: prompt, title, default. No lambda is queued, as no
    // window should open.
    tix::SetEingabeHook([](const std::string& p, const std::string& t, const std::string& v) { return p + t + v; });
    EXPECT_EQ(tix::EingabeBox("a", "b", "c"), "abc");
    EXPECT_EQ(tix::EingabeFenster(), nullptr);
    EXPECT_EQ(tix::EingabeErgebnis, "abc");
}

// The box fits its prompt, however long (the tester's question about fixed commissions): the
// whole wrapped text above the field, nothing overlapping, inside the screen; Return in the
// field confirms as "OK" does.
TEST_F(InputBoxesTest, ThePromptFitsAndReturnConfirms)
{
    const char* const prompts[] = {
        "Wie hoch sind die fixen Commissions in Anteilen voller Punkte (zB 100DM/Punkt und 50.- Roundturn -> 0.5  "
        "Um diese Abfrage nicht jedesmal neu machen zu müssen sollten Sie über 'Bearbeiten Fixe Commissions' die "
        "Eingaben einmalig vornehmen!",
        "Startdatum wie 311298",
        "Wie soll der Text lauten?",
    };
    for (const char* prompt : prompts) {
        SCOPED_TRACE(prompt);
        bool offen = false;
        gleich([&] {
            tix::inputboxx* b = tix::EingabeFenster();
            ASSERT_NE(b, nullptr);
            const QRect text = b->Label1->geometry();
            // heightForWidth gives the height the wrapped text needs at the label's present width,
            // so a smaller label would cut it off.
            EXPECT_GE(text.height(), b->Label1->heightForWidth(text.width()));
            EXPECT_TRUE(b->rect().contains(text));
            EXPECT_GT(b->Text1->y(), text.bottom());
            // The lowest input control: the colour list if it is shown, otherwise the text field.
            // Both buttons must lie below it.
            QWidget* unten = b->Combo1->isHidden() ? static_cast<QWidget*>(b->Text1) : b->Combo1;
            if (!b->Combo1->isHidden()) {
                EXPECT_GT(b->Combo1->y(), b->Text1->geometry().bottom());
            }
            for (QWidget* k : {static_cast<QWidget*>(b->Command1), static_cast<QWidget*>(b->Command2)}) {
                EXPECT_TRUE(b->rect().contains(k->geometry()));
                EXPECT_GT(k->y(), unten->geometry().bottom());
            }
            if (b->screen()) {
                EXPECT_LE(b->width(), b->screen()->availableGeometry().width());
            }
            b->Text1->setText(QStringLiteral("0.5"));
            QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent returns after the key has been handled, so the next line can already tell
            // whether the box closed.
            QApplication::sendEvent(b->Text1, &eingabe);
            offen = b->isVisible();
            // If Return did not close the box, it is cancelled here so that EingabeBox returns and
            // the test fails instead of hanging.
            if (offen) b->Command2->click();
        });
        EXPECT_EQ(tix::EingabeBox(prompt, "Trevalon-32", ""), "0.5");
        EXPECT_FALSE(offen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
