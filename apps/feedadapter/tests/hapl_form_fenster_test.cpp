// The main form's replay controls, status line and ticker-tape button, offscreen.
#include "apps/feedadapter/hapl_band.h"
#include "apps/feedadapter/hapl_busweg.h"
#include "apps/feedadapter/hapl_form.h"
#include "apps/feedadapter/hapl_replay_leiste.h"
#include "apps/feedadapter/tests/hapl_form_fixture.h"
#include "platform/winmsg/bus.h"
#include "core/boxes.h"
#include "core/mmsg.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace {

class HaplFormFensterTest : public haplt::HaplFormFixture {
protected:
    QPushButton* knopf(const QString& text) const
    {
        for (auto* b : form->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    bool zeigtLabel(const QString& anfang) const
    {
        for (auto* l : form->findChildren<QLabel*>())
            if (l->text().startsWith(anfang)) return true;
        return false;
    }
};

TEST_F(HaplFormFensterTest, ReplayButtonFeedsTheIntakeWhoseStatusLineShowsEveryTenthBlock)
{
    ASSERT_NE(form->replay, nullptr);
    QPushButton* demo = knopf("&Demo: bis2.dat");
    ASSERT_EQ(demo, form->replay->command13);
    std::string datei = "kopf\r\n";
    for (int i = 0; i < 10; ++i) datei += "AB" + std::to_string(i) + "xx\r\n";
    writeFile("bis2.dat", datei);
    demo->click();
    EXPECT_EQ(demo->text(), "STOP");
    EXPECT_TRUE(form->replay->replay.timer3An());
    for (int i = 0; i < 9; ++i) form->replay->replay.timer3Tick();
    EXPECT_FALSE(zeigtLabel("Blöcke:"));
    form->replay->replay.timer3Tick();
    EXPECT_EQ(lib.bloecke.size(), 10u);
    EXPECT_TRUE(zeigtLabel("Blöcke: 10 S: 0 RR: 0"));

    // The end of the file stops the replay, and the button shows it at once.
    form->replay->replay.timer3Tick();
    EXPECT_EQ(demo->text(), "Demo: bis2.dat");
    bool zg = false;
    for (auto* l : form->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i) zg = zg || l->item(i)->text().startsWith("ZG:");
    EXPECT_TRUE(zg);
}

TEST_F(HaplFormFensterTest, TextOneSetsTheReplayIntervalAndLaufbandSwitchesTheTape)
{
    form->replay->text1->setText("250");
    EXPECT_EQ(form->replay->replay.timer3Intervall(), 250);
    form->replay->text2->setText("7");
    EXPECT_EQ(form->replay->replay.text2, "7");

    QPushButton* laufband = knopf("&Laufband");
    ASSERT_NE(laufband, nullptr);
    laufband->click();
    ASSERT_NE(form->band, nullptr);
    EXPECT_TRUE(form->band->isVisible());
    EXPECT_EQ(form->band->windowTitle(), "Tickerband");
    // Closed by a right click and opened again: a new tape.
    form->band->close();
    EXPECT_FALSE(form->band->offen);
    laufband->click();
    EXPECT_TRUE(form->band->offen);
    EXPECT_TRUE(form->band->isVisible());
    // A second click closes the open tape; a third opens it again.
    laufband->click();
    ASSERT_NE(form->band, nullptr);
    EXPECT_FALSE(form->band->offen);
    EXPECT_FALSE(form->band->isVisible());
    laufband->click();
    EXPECT_TRUE(form->band->offen);
    EXPECT_TRUE(form->band->isVisible());
}

// The replay's typed numbers through the guard: a refused one leaves the value in force, is
// named once when it is entered, and the field shows the value in force again.
TEST_F(HaplFormFensterTest, ReplayFieldsRefuseNumbersTheyCannotHold)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        // The notice is modal: close it as the user would.
        QTimer::singleShot(0, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
        });
    });
    form->replay->text1->setText("250");
    form->replay->text2->setText("7");
    struct Fall {
        bool intervall;
        const char* text;
    } faelle[] = {{true, "1e40"}, {true, "abc"}, {true, "-5"}, {true, "INF"}, {false, "1e40"}, {false, "nan"}, {false, "x"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        hinweise.clear();
        QLineEdit* e = f.intervall ? form->replay->text1 : form->replay->text2;
        e->setText(f.text);
        emit e->editingFinished();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(std::string(f.intervall ? "Intervall [ms] " : "Zeilen je Schub ") + f.text), std::string::npos)
            << hinweise[0];
        EXPECT_EQ(e->text(), f.intervall ? "250" : "7");
        EXPECT_EQ(form->replay->replay.timer3Intervall(), 250);
        EXPECT_EQ(form->replay->replay.zeilenJeSchub(), 7);
    }
    // A number taken says nothing.
    hinweise.clear();
    form->replay->text1->setText("40");
    emit form->replay->text1->editingFinished();
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(form->replay->replay.timer3Intervall(), 40);
    tix::SetHinweisHook({});
}

}  // namespace

namespace {

TEST_F(HaplFormFensterTest, AblegenAlsoMinimisesTheDataWindowAndQvdatenPlacesItBeside)
{
    QWidget daten;
    form->datenFenster = [&]() -> QWidget* { return &daten; };
    form->setGeometry(30, 40, 600, 300);
    form->show();
    daten.show();

    // Only the data-server feed takes its window along.
    adapter.Feedart = hapl::kFeedBis;
    knopf("&Ablegen")->click();
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(adapter.Abgelegt, 1);
    EXPECT_FALSE(daten.isMinimized());
    form->showNormal();
    adapter.Feedart = hapl::kFeedDatenserver;
    knopf("&Ablegen")->click();
    EXPECT_TRUE(daten.isMinimized());

    form->showNormal();
    form->setGeometry(30, 40, 600, 300);
    knopf("QVDATEN")->click();
    EXPECT_FALSE(daten.isMinimized());
    const QRect f = form->frameGeometry();
    EXPECT_EQ(daten.frameGeometry().left(), f.left() + f.width());
    EXPECT_EQ(daten.frameGeometry().top(), f.top());
    EXPECT_EQ(daten.frameGeometry().width(), 5760 / 15);
    EXPECT_EQ(daten.frameGeometry().height(), 7695 / 15);

    // Without a data window the button does nothing.
    form->datenFenster = nullptr;
    knopf("QVDATEN")->click();
    form->hide();
}

TEST_F(HaplFormFensterTest, DoubleClickOnTheLinkFrameTogglesTheLargeWindow)
{
    form->show();
    QGroupBox* frame2 = nullptr;
    for (auto* g : form->findChildren<QGroupBox*>())
        if (g->title() == "&DDE-Link") frame2 = g;
    ASSERT_NE(frame2, nullptr);
    auto doppelklick = [&] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), frame2->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame2, &e);
    };
    form->resize(500, 200);
    doppelklick();
    EXPECT_EQ(form->frameGeometry().width(), 10650 / 15);
    EXPECT_EQ(form->frameGeometry().height(), 5370 / 15);
    doppelklick();
    EXPECT_LT(form->frameGeometry().width(), 10650 / 15);
    EXPECT_LE(form->frameGeometry().width() * 15, 10000);
    form->hide();
}

// The main program's menu entry for the adapter asks its window on the bus to the front and
// to its normal size: the filed-away (minimised) form comes back and is the active window.
TEST_F(HaplFormFensterTest, AskedToTheFrontOverTheBusTheMinimisedFormComesBackActive)
{
    hapl::AdapterFenster fenster(adapter);
    form->aufBusWuensche(fenster);
    const platform::winmsg::Handle h = bus->registerWindow("QV-HAPL-32", "qvhapl32", &fenster);
    ASSERT_NE(h, 0u);
    QWidget anderes;
    anderes.resize(200, 100);
    anderes.show();
    form->showMinimized();
    anderes.activateWindow();
    const auto bis = [](const std::function<bool()>& b) {
        QElapsedTimer t;
        t.start();
        while (!b() && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return b();
    };
    ASSERT_TRUE(bis([&] { return form->isMinimized() && anderes.isActiveWindow(); }));
    ASSERT_TRUE(bus->requestActivate(h));
    ASSERT_TRUE(bus->requestRestore(h));
    EXPECT_TRUE(bis([&] { return !form->isMinimized() && form->isActiveWindow(); }))
        << "minimiert " << form->isMinimized() << " aktiv " << form->isActiveWindow();
    EXPECT_EQ(adapter.Abgelegt, 0);
    bus->unregisterWindow(h);
    form->hide();
}

}  // namespace
