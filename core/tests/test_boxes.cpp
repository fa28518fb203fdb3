#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/mmsg.h"
#include "core/runtime/clock.h"
#include "core/testing/event_wait.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/wiped_window.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

namespace {

class BoxesTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        vxtest::ProgramFolderTest::SetUp();
        schliesseAlle();
        tix::SetHinweisHook([this](const std::string& t) { texte.push_back(t); });
    }
    void TearDown() override
    {
        schliesseAlle();
        tix::ResetBoxes();
        vxtest::ProgramFolderTest::TearDown();
    }
    // Boxes left open by earlier tests would take the new texts.
    static void schliesseAlle()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the action once the box's nested loop is running.
    static void gleich(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }
    static void klick(QWidget* w)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    std::vector<std::string> texte;
};

TEST_F(BoxesTest, FrageAnswersByButtonAndFiveWhenClosedOtherwise)
{
    struct Fall {
        const char* name;
        std::function<void(tix::FMsg*)> tun;
        int16_t antwort;
    };
    const Fall faelle[] = {
        {"Ja", [](tix::FMsg* f) { f->Command1[1]->click(); }, 6},
        {"Nein", [](tix::FMsg* f) { f->Command1[2]->click(); }, 7},
        {"click on the text", [](tix::FMsg* f) { klick(f->Label1); }, 5},
        {"close box", [](tix::FMsg* f) { f->close(); }, 5},
    };
    for (const Fall& c : faelle) {
        gleich([&c] {
            ASSERT_NE(tix::FrageFenster(), nullptr);
            c.tun(tix::FrageFenster());
        });
        EXPECT_EQ(tix::Frage("Wirklich löschen?", 2, nullptr, 0, 0), c.antwort) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(texte.size(), 4u);
    EXPECT_EQ(texte[0], "Wirklich löschen?");
}

// The window that asked may be closed and deleted while its question is open (the orderly end
// closes the main window so): the question counts as not answered and leaves that window alone.
TEST_F(BoxesTest, FrageOutlivingTheWindowThatAskedLeavesItAlone)
{
    auto* fenster = vxtest::ZeigeAktivesGeloeschtesFenster();
    ASSERT_NE(fenster, nullptr);
    gleich([fenster] { fenster->close(); });
    EXPECT_EQ(tix::Frage("Soll der Kursabruf nun beendet werden ?", 0, fenster, 0, 2), tix::kAntwortOhne);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(BoxesTest, FrageAnswersItselfWithItsDefaultButtonAfterItsTime)
{
    int intervall = 0;
    gleich([&] {
        tix::FMsg* f = tix::FrageFenster();
        intervall = f->Timer2->isActive() ? f->Timer2->interval() : -1;
        f->Timer2_Timer();
    });
    EXPECT_EQ(tix::Frage("Weiter?", 0, nullptr, 10, 1), 6);
    EXPECT_EQ(intervall, 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Beyond 32 seconds the time still holds; without a default button the box waits.
    bool nochOffen = false;
    gleich([&] {
        tix::FMsg* f = tix::FrageFenster();
        intervall = f->Timer2->interval();
        f->Timer2_Timer();
        nochOffen = f->isVisible();
        f->Command1[2]->click();
    });
    EXPECT_EQ(tix::Frage("Weiter?", 0, nullptr, 40, 0), 7);
    EXPECT_EQ(intervall, 40000);
    EXPECT_TRUE(nochOffen);
}

TEST_F(BoxesTest, FrageTextSizeEmptyTextAndSecondQuestion)
{
    EXPECT_EQ(tix::FrageSchriftGroesse(std::string(20, 'x')), 14);
    EXPECT_EQ(tix::FrageSchriftGroesse(std::string(21, 'x')), 9);
    EXPECT_EQ(tix::FrageSchriftGroesse("Übernehmen für alle?"), 14);  // 20 characters

    int punkt = 0;
    int16_t zweite = 0;
    gleich([&] {
        tix::FMsg* f = tix::FrageFenster();
        punkt = f->Label1->font().pointSize();
        zweite = tix::Frage("noch eine", 0, nullptr, 0, 1);
        f->Timer1_Timer();  // a box with text stays
        f->Label1->clear();
        f->Timer1_Timer();
    });
    EXPECT_EQ(tix::Frage("Kurz?", 0, nullptr, 0, 0), 5);
    EXPECT_EQ(punkt, 14);
    EXPECT_EQ(zweite, 5);
}

// The question's text keeps a margin from both edges of its box, long or short.
TEST_F(BoxesTest, FrageTextKeepsAMarginFromTheBoxEdges)
{
    for (const char* frage : {"Kurz?", "Soll die bestehende Groboptimierungsdatei mit Parametern weiterverwendet werden ?"}) {
        int links = -1, rechts = -1;
        gleich([&] {
            tix::FMsg* f = tix::FrageFenster();
            links = f->Label1->x();
            rechts = f->width() - (f->Label1->x() + f->Label1->width());
            f->Command1[2]->click();
        });
        tix::Frage(frage, 0, nullptr, 0, 0);
        EXPECT_GE(links, 8) << frage;
        EXPECT_GE(rechts, 8) << frage;
        EXPECT_LE(std::abs(links - rechts), 2) << frage;
    }
}

TEST_F(BoxesTest, FrageHookAnswersWithoutAWindow)
{
    tix::SetFrageHook([](const std::string& t, int32_t s, int16_t v) -> int16_t {
        return t == "Speichern?" && s == 3 && v == 2 ? 7 : 6;
    });
    EXPECT_EQ(tix::Frage("Speichern?", 0, nullptr, 3, 2), 7);
    EXPECT_EQ(tix::FrageFenster(), nullptr);
    EXPECT_EQ(texte, std::vector<std::string>{"Speichern?"});
    EXPECT_EQ(tix::FrageVorgabeAntwort(1), 6);
    EXPECT_EQ(tix::FrageVorgabeAntwort(2), 7);
    EXPECT_EQ(tix::FrageVorgabeAntwort(0), 5);
}

TEST_F(BoxesTest, MMsgShowsAChangedTextOnItsTimerAndAnyKeyClosesIt)
{
    tix::HinweisOhneModal("Erster Text", 0);
    tix::MMsg* m = tix::MMsgFenster();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(tix::HinweisOffen, 1);
    EXPECT_EQ(m->Label1->text(), QStringLiteral("Erster Text"));
    EXPECT_EQ(m->Timer1->interval(), 1000);
    EXPECT_EQ(m->Command1->y(), m->Label1->y() + m->Label1->height() + 4);  // 60 twips below

    const int hoeheVorher = m->height();
    tix::HinweisOhneModal(std::string(400, 'w') + " Ende", 0);
    EXPECT_EQ(tix::MMsgFenster(), m);
    EXPECT_EQ(m->Label1->text(), QStringLiteral("Erster Text"));
    m->Timer1_Timer();
    EXPECT_EQ(m->Label1->text().right(4), QStringLiteral("Ende"));
    EXPECT_GT(m->height(), hoeheVorher);
    EXPECT_EQ(m->Command1->y(), m->Label1->y() + m->Label1->height() + 4);

    // A modal notice while the box is open only replaces the text and returns.
    tix::Hinweis("Ersetzt", 0);
    EXPECT_EQ(m->Label1->text(), QStringLiteral("Ersetzt"));

    QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(m, &taste);
    EXPECT_EQ(tix::HinweisOffen, 0);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(texte.size(), 3u);
}

// Notices gathered in one modeless box (damaged files at the start): each text is kept under
// the last, also when an ordinary notice comes while the box is open; the hook sees each alone.
// Once the box is closed the next notice starts afresh.
TEST_F(BoxesTest, GatheredNoticesKeepEveryTextUntilTheBoxIsClosed)
{
    tix::HinweisDazu("Erste Datei");
    tix::MMsg* m = tix::MMsgFenster();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isModal());
    tix::HinweisDazu("Zweite Datei");
    tix::Hinweis("Das Programm fehlt", 3);
    m->Timer1_Timer();
    EXPECT_EQ(m->Label1->text(), QStringLiteral("Erste Datei\n\nZweite Datei\n\nDas Programm fehlt"));
    EXPECT_EQ(tix::HinweisEnde, 0) << "the gathered texts close with the box, not after the last one's time";
    EXPECT_EQ(texte, (std::vector<std::string>{"Erste Datei", "Zweite Datei", "Das Programm fehlt"}));
    m->Schliessen();
    tix::HinweisOhneModal("Neu", 0);
    ASSERT_NE(tix::MMsgFenster(), nullptr);
    EXPECT_EQ(tix::MMsgFenster()->Label1->text(), QStringLiteral("Neu"));
}

TEST_F(BoxesTest, HinweisClosesAtItsTimeAndZeroSecondsStays)
{
    bool vorZeitOffen = false;
    gleich([&] {
        tix::MMsg* m = tix::MMsgFenster();
        m->Timer1_Timer();
        vorZeitOffen = m->isVisible();
        core::clock::Advance(3000);
        m->Timer1_Timer();
    });
    tix::Hinweis("Drei Sekunden", 3);
    EXPECT_TRUE(vorZeitOffen);
    EXPECT_EQ(tix::HinweisEnde, 0);
    EXPECT_EQ(tix::HinweisOffen, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    bool offen = false;
    gleich([&] {
        tix::MMsg* m = tix::MMsgFenster();
        core::clock::Advance(3600000);
        m->Timer1_Timer();
        offen = m->isVisible();
        m->Command1->click();
    });
    tix::Hinweis("Bleibt", 0);
    EXPECT_TRUE(offen);
}

TEST_F(BoxesTest, HinweisZeitRunsItsTimeAndClosesOnAKey)
{
    int intervall = 0;
    gleich([&] {
        tix::MMsgTimer* m = tix::MMsgTimerFenster();
        intervall = m->Timer1->interval();
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(m, &taste);
    });
    tix::HinweisZeit("Gespeichert", 2000);
    EXPECT_EQ(intervall, 2000);
    EXPECT_EQ(texte, std::vector<std::string>{"Gespeichert"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Its own timer closes it.
    tix::HinweisZeit("Kurz", 20);
    EXPECT_EQ(tix::ZeitHinweisDauer, 20);
}

// Opened while a modal dialog runs, every box belongs to that dialog: it lies on top of it and
// takes input, where a box of its own would sit behind the dialog, blocked.
TEST_F(BoxesTest, EveryBoxOpenedOverAModalDialogBelongsToItAndCanBeAnswered)
{
    struct Fall {
        const char* name;
        std::function<void()> oeffnen;   // opens the box (returns once it is answered)
        std::function<QWidget*()> box;   // the open box
        std::function<void()> antworten; // answers it from inside its loop
    };
    int16_t antwort = 0;
    std::string eingabe;
    const Fall faelle[] = {
        {"Frage", [&] { antwort = tix::Frage("Weiter?", 0, nullptr, 0, 0); }, [] { return tix::FrageFenster(); },
         [] { tix::FrageFenster()->Command1[1]->click(); }},
        {"Hinweis", [] { tix::Hinweis("Gespeichert", 0); }, [] { return tix::MMsgFenster(); },
         [] { tix::MMsgFenster()->Command1->click(); }},
        {"HinweisOhneModal", [] { tix::HinweisOhneModal("Die Datei optied32.exe gibt es nicht !", 0); },
         [] { return tix::MMsgFenster(); }, nullptr},
        {"HinweisZeit", [] { tix::HinweisZeit("Kurz", 60000); }, [] { return tix::MMsgTimerFenster(); },
         [] { tix::MMsgTimerFenster()->Command1->click(); }},
        {"EingabeBox", [&] { eingabe = tix::EingabeBox("Name:", "Titel", "abc"); },
         [] { return tix::EingabeFenster(); }, [] { tix::EingabeFenster()->Command1->click(); }},
    };
    for (const Fall& c : faelle) {
        QDialog dialog;
        dialog.setWindowTitle("Wertpapier hinzufügen/ändern");
        QWidget* gesehen = nullptr;
        QWindow* transient = nullptr;
        bool sichtbar = false;
        gleich([&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &dialog) << c.name;
            if (c.antworten) {
                gleich([&] {
                    gesehen = c.box() ? c.box()->parentWidget() : nullptr;
                    sichtbar = c.box() && c.box()->isVisible();
                    if (c.box() && c.box()->windowHandle()) transient = c.box()->windowHandle()->transientParent();
                    c.antworten();
                });
                c.oeffnen();
            } else {
                c.oeffnen();
                gesehen = c.box() ? c.box()->parentWidget() : nullptr;
                sichtbar = c.box() && c.box()->isVisible();
                if (c.box() && c.box()->windowHandle()) transient = c.box()->windowHandle()->transientParent();
                c.box()->close();
            }
            dialog.accept();
        });
        dialog.exec();
        EXPECT_EQ(gesehen, &dialog) << c.name;
        EXPECT_TRUE(sichtbar) << c.name;
        EXPECT_EQ(transient, dialog.windowHandle()) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(antwort, tix::kAntwortJa);
    EXPECT_EQ(eingabe, "abc");
}

// A notice that joins an open box is shown in it at once: the end's saves name their files while
// the start's notice is still open, and an "OK" pressed before the box's next look would close
// it with the later files never shown.
TEST_F(BoxesTest, ANoticeJoiningAnOpenBoxIsShownAtOnce)
{
    tix::HinweisDazu("Die Datei merkkurs.da3 kann nicht geschrieben werden");
    tix::MMsg* m = tix::MMsgFenster();
    ASSERT_NE(m, nullptr);
    tix::HinweisDazu("Die Datei system.dat kann nicht geschrieben werden");
    tix::HinweisDazu("Die Datei qvbootX1.dat kann nicht geschrieben werden");
    for (const char* datei : {"merkkurs.da3", "system.dat", "qvbootX1.dat"})
        EXPECT_TRUE(m->Label1->text().contains(datei)) << datei << ": " << m->Label1->text().toStdString();
    m->Schliessen();
}

// A modal notice whose window closes under it (the quote list closed by the end while the box
// waits) ends with it: the call returns and no box is left open to take later notices.
TEST_F(BoxesTest, AModalNoticeWhoseWindowClosesUnderItEndsWithIt)
{
    QMainWindow haupt;
    haupt.show();
    tix::SetzeDialogHauptfenster(&haupt);
    auto* liste = new QWidget(&haupt, Qt::Window);
    liste->setAttribute(Qt::WA_DeleteOnClose);
    liste->show();
    QApplication::setActiveWindow(liste);
    bool ueberListe = false;
    gleich([&] {
        ueberListe = tix::MMsgFenster() && tix::MMsgFenster()->parentWidget() == liste;
        liste->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    tix::Hinweis("Das Programm QVHAPL32.EXE fehlt", 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!ueberListe) GTEST_SKIP() << "the box was not opened over the list here";
    EXPECT_EQ(tix::MMsgFenster(), nullptr);
    EXPECT_EQ(tix::HinweisOffen, 0);
    tix::SetzeDialogHauptfenster(nullptr);
}

// A box closed by another hand than its "OK" (the window manager's close, a reject) is no longer
// open: the next file notice comes in a box of its own that shows it, and the closed box, deleted
// later, leaves that one open.
TEST_F(BoxesTest, ANoticeAfterABoxClosedOtherwiseComesInABoxThatShowsIt)
{
    struct Fall {
        const char* name;
        std::function<void(tix::MMsg*)> schliessen;
    };
    const Fall faelle[] = {{"closed by the window manager", [](tix::MMsg* m) { m->close(); }},
                           {"rejected", [](tix::MMsg* m) { m->reject(); }}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tix::HinweisDazu("Die Datei muster.dat kann nicht geschrieben werden");
        QPointer<tix::MMsg> erste = tix::MMsgFenster();
        ASSERT_FALSE(erste.isNull());
        f.schliessen(erste);
        tix::HinweisDazu("Die Datei spread2.dat kann nicht geschrieben werden");
        tix::MMsg* zweite = tix::MMsgFenster();
        ASSERT_NE(zweite, nullptr);
        EXPECT_NE(zweite, erste.data());
        EXPECT_TRUE(zweite->isVisible());
        EXPECT_TRUE(zweite->Label1->text().contains("spread2.dat"));
        delete erste.data();
        EXPECT_EQ(tix::HinweisOffen, 1) << "the closed box's end closed the open one's state";
        zweite->Schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A notice raised by the "OK" of a dialog that then goes (a save that failed as the dialog closes)
// stays open over the window that remains, with its text, until the user has read it.
TEST_F(BoxesTest, ANoticeOutlivesTheDialogWhoseOkRaisedIt)
{
    struct Fall {
        const char* name;
        bool modal;
    };
    QMainWindow haupt;
    haupt.show();
    tix::SetzeDialogHauptfenster(&haupt);
    for (const Fall f : {Fall{"modeless, deleted on close", false}, Fall{"modal, deleted after its loop", true}}) {
        SCOPED_TRACE(f.name);
        auto* dialog = new QDialog(&haupt);
        QPointer<tix::MMsg> box;
        const auto okGedrueckt = [&] {
            tix::HinweisDazu("Die Datei QVUSER.DAT kann nicht geschrieben werden");
            box = tix::MMsgFenster();
        };
        if (f.modal) {
            gleich([&] {
                okGedrueckt();
                dialog->accept();
            });
            dialog->exec();
            delete dialog;
        } else {
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            okGedrueckt();
            dialog->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(box.isNull()) << "the notice went with its dialog";
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->parentWidget(), &haupt);
        EXPECT_TRUE(box->Label1->text().contains("QVUSER.DAT"));
        box->Schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    tix::SetzeDialogHauptfenster(nullptr);
}

// Follows what Qt's modality makes of a window: blocked by a modal dialog or free to take clicks.
class SperrBeobachter : public QObject {
public:
    bool gesperrt = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked) gesperrt = true;
        if (e->type() == QEvent::WindowUnblocked) gesperrt = false;
        return false;
    }
};

// A notice box open when a modal dialog comes up (a damaged file read while the dialog loads, or
// still unread from before) is shown again on top of the dialog, belonging to it and free to take
// its "OK"; a refusal inside the dialog joins the same box, which stays in front.
TEST_F(BoxesTest, ANoticeOpenWhenAModalDialogComesUpIsShownOnTopOfItAndAnswerable)
{
    struct Fall {
        const char* name;
        bool beimLaden;  // raised while the dialog is built, before it runs
        bool sammelt;    // a later notice joins the text instead of replacing it
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"gesammelt beim Laden", true, true, [] { tix::HinweisDazu("Die Datei qvwptage.dat ist beschädigt."); }},
        {"ohne Modal beim Laden", true, false, [] { tix::HinweisOhneModal("Die Datei qvwptage.dat ist beschädigt.", 0); }},
        {"gesammelt schon offen", false, true, [] { tix::HinweisDazu("Die Datei qvwptage.dat ist beschädigt."); }},
    };
    for (const Fall& c : faelle) {
        if (!c.beimLaden) c.oeffnen();
        QDialog dialog;
        dialog.setWindowTitle("Wertpapier hinzufügen/ändern");
        if (c.beimLaden) c.oeffnen();
        tix::MMsg* box = tix::MMsgFenster();
        ASSERT_NE(box, nullptr) << c.name;
        SperrBeobachter sperre;
        box->installEventFilter(&sperre);
        bool obenAuf = false, frei = false, sichtbar = false, gesammelt = false, bleibtObenAuf = false;
        gleich([&] {
            obenAuf = vxtest::WarteBis([&] {
                return box->windowHandle() && box->windowHandle()->transientParent() == dialog.windowHandle();
            }, 5000);
            frei = !sperre.gesperrt;
            sichtbar = box->isVisible();
            tix::Hinweis("Der Wert 12,5x ist keine Zahl.", 0);
            box->Timer1_Timer();
            const QString abgelehnt = QStringLiteral("Der Wert 12,5x ist keine Zahl.");
            gesammelt = box->Label1->text() ==
                        (c.sammelt ? QStringLiteral("Die Datei qvwptage.dat ist beschädigt.\n\n") + abgelehnt : abgelehnt);
            bleibtObenAuf = box->isVisible() && !sperre.gesperrt &&
                            box->windowHandle()->transientParent() == dialog.windowHandle();
            box->Command1->click();
            dialog.accept();
        });
        dialog.exec();
        EXPECT_TRUE(obenAuf) << c.name;
        EXPECT_TRUE(frei) << c.name << ": the dialog's modality blocks the box";
        EXPECT_TRUE(sichtbar) << c.name;
        EXPECT_TRUE(gesammelt) << c.name;
        EXPECT_TRUE(bleibtObenAuf) << c.name;
        EXPECT_EQ(tix::HinweisOffen, 0) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
