// An error raised in any kind of event handler reaches the error step: the German notice, the
// "F:" log line, and the program takes its next event.
#include "core/application.h"
#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form of the program: its close event and its handlers raise what the test asks for.
class Pruefformular : public QDialog {
public:
    // Set only by the "Schliessen" case; while empty, the form closes like a plain QDialog.
    std::function<void()> beimSchliessen;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Runs ahead of the base class, so an error raised here skips QDialog::closeEvent.
        if (beimSchliessen) beimSchliessen();
        QDialog::closeEvent(e);
    }
};

void ueberlauf() { throw core::RuntimeError(core::err::Ueberlauf); }
// An exception that carries no error code of the program: its what() text has to turn up in the
// notice and in the log line.
void fremd() { throw std::runtime_error("Puffer kaputt"); }

struct Fall {
    const char* art;
    // A plain function pointer, handed to ausloesen as its last argument; the handlers copy it,
    // since they run after ausloesen has returned.
    void (*wirf)();
    // Sets the handler up on the form and sets it off.
    std::function<void(Pruefformular&, QPushButton&, QTimer&, void (*)())> ausloesen;
    // Compared with the first notice and the first log line only; later ones are not looked at.
    const char* hinweis;
    const char* logzeile;
};

// Posts a press and a release instead of calling click(), so the slot runs while the event loop
// delivers a mouse event. Qt deletes posted events itself, hence the new without a delete.
void klick(QPushButton& k)
{
    // For the 100 x 30 button of the test this is (50, 15), well inside it; a release outside the
    // button would not count as a click.
    const QPointF mitte(k.width() / 2.0, k.height() / 2.0);
    QCoreApplication::postEvent(&k, new QMouseEvent(QEvent::MouseButtonPress, mitte, k.mapToGlobal(mitte), Qt::LeftButton,
                                                    Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&k, new QMouseEvent(QEvent::MouseButtonRelease, mitte, k.mapToGlobal(mitte), Qt::LeftButton,
                                                    Qt::NoButton, Qt::NoModifier));
}

const std::vector<Fall>& faelle()
{
    static const std::vector<Fall> f = {
        {"Slot", ueberlauf,
         [](Pruefformular&, QPushButton& k, QTimer&, void (*w)()) {
             QObject::connect(&k, &QPushButton::clicked, &k, [w] { w(); });
             klick(k);
         },
         "Fehler in Pruefformular: Überlauf", "F:Pruefformular Überlauf"},
        {"Schliessen", ueberlauf,
         [](Pruefformular& f, QPushButton&, QTimer&, void (*w)()) {
             f.beimSchliessen = w;
             // close() delivers its event at once, so here the error is raised before ausloesen
             // returns, while the other cases leave theirs to the event loop.
             f.close();
         },
         "Fehler in Pruefformular: Überlauf", "F:Pruefformular Überlauf"},
        {"Timer", ueberlauf,
         [](Pruefformular&, QPushButton&, QTimer& t, void (*w)()) {
             QObject::connect(&t, &QTimer::timeout, &t, [w, &t] {
                 // Stopped before the throw, because nothing after w() runs; a timer still going
                 // would raise the error again every millisecond.
                 t.stop();
                 w();
             });
             t.start(1);
         },
         "Fehler in Pruefformular: Überlauf", "F:Pruefformular Überlauf"},
        {"Warteschlange", fremd,
         [](Pruefformular& f, QPushButton&, QTimer&, void (*w)()) { QMetaObject::invokeMethod(&f, [w] { w(); }, Qt::QueuedConnection); },
         "Fehler in Pruefformular: Puffer kaputt", "F:Pruefformular Puffer kaputt"},
        // A handler that runs a loop of its own: the error inside it is trapped there, the inner
        // loop goes on to its end and the handler after it.
        {"Innere Schleife", ueberlauf,
         [](Pruefformular& f, QPushButton&, QTimer&, void (*w)()) {
             QMetaObject::invokeMethod(
                 &f,
                 [&f, w] {
                     QEventLoop innen;
                     QTimer::singleShot(0, &f, [w] { w(); });
                     QTimer::singleShot(20, &innen, [&innen] { innen.quit(); });
                     innen.exec();
                     // Reached only when exec() returns normally. An error escaping from the inner
                     // loop would leave the property unset, which the test checks for this case.
                     f.setProperty("innenFertig", true);
                 },
                 Qt::QueuedConnection);
         },
         "Fehler in Pruefformular: Überlauf", "F:Pruefformular Überlauf"},
    };
    return f;
}

class EreignisFehler : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        core::FehlerZeigen = 0;
        // Both hooks write into members of this fixture, so they must not be called once it is
        // gone.
        core::SetLogSink([this](const std::string& z) { log.push_back(z); });
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        // The notice is a modal box: the user's "OK".
        QObject::connect(&ok, &QTimer::timeout, [] {
            // The box waits in a loop of its own, where this timer keeps firing and closes it. The
            // form under test is opened with show() and is not modal, so it is not closed here.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        ok.start(5);
    }
    void TearDown() override
    {
        core::SetLogSink({});
        tix::ResetBoxes();
        // The test's form was a local and is already destroyed; this closes top-level windows that
        // are still around, and the events this causes are handled before the next test.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::processEvents();
    }
    std::vector<std::string> log, hinweise;
    QTimer ok;
};

TEST_P(EreignisFehler, GibtDenHinweisUndDasProgrammLaeuftWeiter)
{
    const Fall& fall = GetParam();
    Pruefformular f;
    auto* knopf = new QPushButton("Los", &f);
    // Button and timer are children of the form because the expected texts name Pruefformular; a
    // QTimer without a parent is reported under its own class, as the last test shows.
    auto* timer = new QTimer(&f);
    f.resize(200, 100);
    knopf->setGeometry(10, 10, 100, 30);
    f.show();

    bool weiter = false;
    fall.ausloesen(f, *knopf, *timer, fall.wirf);
    // An event queued behind the failing one still runs.
    QTimer::singleShot(50, &f, [&weiter] { weiter = true; });
    // The limit of 3000 ms turns an event that never arrives into a failed check instead of a test
    // that hangs.
    QElapsedTimer uhr;
    uhr.start();
    while (!weiter && uhr.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_TRUE(weiter);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(hinweise.empty()) << fall.art;
    EXPECT_EQ(hinweise.front(), fall.hinweis);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), fall.logzeile);
    // Holds for the foreign exception too: it also has to leave an error number other than 0.
    EXPECT_EQ(core::LastTrappedError() != 0, true);
    if (std::string(fall.art) == "Innere Schleife") {
        EXPECT_TRUE(f.property("innenFertig").toBool());
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, EreignisFehler, ::testing::ValuesIn(faelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "Innere Schleife" becomes "Innere_Schleife".
                             std::string n = i.param.art;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// Three ways to a name: an unnamed button inside the form gives the form's class, a button
// standing alone gives its object name, and an unnamed timer without a parent falls back to its Qt
// class.
TEST(EreignisOrt, NenntDieEigeneKlasseUeberQtsKlassen)
{
    Pruefformular f;
    auto* k = new QPushButton(&f);
    EXPECT_EQ(tix::EreignisOrt(k), "Pruefformular");
    QPushButton allein;
    allein.setObjectName("Command2");
    EXPECT_EQ(tix::EreignisOrt(&allein), "Command2");
    QTimer t;
    EXPECT_EQ(tix::EreignisOrt(&t), "QTimer");
}

}  // namespace
