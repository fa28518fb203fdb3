/*
 * Opens the module, timer and broker quote windows through the menu targets, finds them by title
 * among the visible top-level widgets and works them with clicks and typed text. The results are
 * read from the module's engine, the window's own fields, the global signal and the files in the
 * program folder. Menu targets, signal channel, security tables and hooks are global, so the
 * fixtures and some tests put them back at the end. Replies that come through the event loop are
 * waited for with a time limit.
 */
#include "orders/trademodules/windows/trademodule_windows.h"

#include "orders/trademodules/trade_module_engine.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"

#include "core/testing/notice_capture.h"
#include "core/program_globals.h"
#include "core/testing/event_wait.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"
#include "data/quotes/tick_ring.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/menu_handlers.h"
#include "core/menu_targets.h"
#include "realtime/broker_quote_window.h"
#include "realtime/feed_link.h"

#include "core/program_exit.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_form_logic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace {

class TrademodulFensterTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetSignalChannel();
        tix::RegistriereTrademodule();
        // The program clock stands at noon, which makes printed times such as "12:00:00+"
        // predictable; it moves on only when a test advances it.
        core::clock::SetFixed(core::DateSerial(2026, 12, 15) + core::TimeSerial(12, 0, 0), 1000);
    }
    void TearDown() override
    {
        // The windows go first, while the menu targets and the signal channel they work with are
        // still set up.
        tix::SchliesseTrademodulFenster();
        tix::menue_ziele::Reset();
        tix::ResetOrderFormCalls();
        tix::ResetSignalChannel();
        // The clock is global too: left fixed, it would stand still for the tests that follow in
        // the same process.
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(TrademodulFensterTest, MenuOpensModuleAndItsSettingsAreSavedOnClose)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModul1", 3));
    EXPECT_EQ(tix::TradeModulGeoeffnet[3], 1);
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "Trademodul 3") w = x;
    ASSERT_NE(w, nullptr);
    // A "TM3" signal reaches the open window's engine.
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(3);
    ASSERT_NE(m, nullptr);
    // The entry price comes from here and not from the "L=100" of the signal: the engine takes
    // only the "O=" part of an incoming text and enters at its own last price.
    m->Kurs = 100;
    tix::TradeModulSignal.Signaltext = "O=L/XS;L=100";
    tix::orderform_calls::Process_GlSv3(3);
    EXPECT_EQ(m->Position, 1);
    EXPECT_FLOAT_EQ(m->Einstand, 100);
    // From here on m is not used again; the second opening hands out its own pointer.
    tix::TradeModulSchliessen(3);
    QApplication::processEvents();
    const std::string ini = readFile("TModul3.ini");
    // Eight characters are the whole first line: six for the name in quotes and two for the line
    // end.
    EXPECT_EQ(ini.substr(0, 8), "\"DAXF\"\r\n");
    EXPECT_NE(ini.find("\"AUS\""), std::string::npos);
    // Opened again, the module takes yesterday's (today's) position back, through the
    // previous-day check that runs just after the opening.
    tix::TradeModulEngine* n = tix::TradeModulOeffnen(3);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Position, 0) << "restored before the check";
    // Real time, because the program clock stands still here and a limit measured on it would not
    // run out.
    QElapsedTimer uhr;
    uhr.start();
    while (n->Position == 0 && uhr.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(n->Position, 1);
    EXPECT_FLOAT_EQ(n->Einstand, 100);
}

// The module's stop parameters as typed: a decimal comma is the fraction; a number no parameter
// can hold is named when the field is left, the field shows the value in force again, and the
// module keeps it (no raw error from a later read of it).
TEST_F(TrademodulFensterTest, AParameterTheGuardRefusesIsNamedAndTheFieldShowsTheValueInForce)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModul1", 3));
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(3);
    ASSERT_NE(m, nullptr);
    // The field has no name to look for, so it is recognised by its content: the first one that
    // shows the text of parameter 0.
    QLineEdit* trailing = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "Trademodul 3")
            for (QLineEdit* e : x->findChildren<QLineEdit*>())
                if (!trailing && e->text() == QString::fromStdString(m->p.WLText2[0])) trailing = e;
    ASSERT_NE(trailing, nullptr);
    const std::string vorher = m->p.WLText2[0];
    // The first two are beyond what a float can hold (about 3.4e38), 400 nines are beyond a double
    // as well, and the last two are not finite numbers.
    for (const std::string& text : {std::string("1e40"), std::string("-1e39"), std::string(400, '9'), std::string("NaN"), std::string("INF")}) {
        SCOPED_TRACE(text.substr(0, 12));
        // A new capture for each text, so the count below covers this entry alone.
        vxtest::Hinweise boxen;
        // Typed key by key: its first characters fit while they are typed.
        for (size_t n = 1; n <= std::min<size_t>(text.size(), 12); ++n) {
            // setText does not emit textEdited, which Qt sends only for typing by the user, so the
            // test emits it by hand after each change.
            trailing->setText(QString::fromStdString(text.substr(0, n)));
            emit trailing->textEdited(trailing->text());
        }
        // The loop above stops after 12 characters; this puts in the complete text, which matters
        // for the 400 digits.
        trailing->setText(QString::fromStdString(text));
        emit trailing->textEdited(trailing->text());
        // Leaving the field is what brings the notice. The count of one also shows that the
        // beginnings typed before it brought none.
        emit trailing->editingFinished();
        ASSERT_EQ(boxen.texte.size(), 1u);
        // rfind from position 0 looks at the start of the text alone, so the notice has to begin
        // with the parameter's name.
        EXPECT_EQ(boxen.texte[0].rfind("Trailingstop ", 0), 0u) << boxen.texte[0];
        EXPECT_EQ(m->p.WLText2[0], vorher);
        EXPECT_EQ(trailing->text().toStdString(), vorher);
        EXPECT_NO_THROW(m->p.wert(0));
    }
    vxtest::Hinweise boxen;
    trailing->setText("2,5");
    emit trailing->textEdited(trailing->text());
    emit trailing->editingFinished();
    EXPECT_TRUE(boxen.texte.empty());
    // The comma is typed, but the parameter keeps the point.
    EXPECT_EQ(m->p.WLText2[0], "2.5");
    EXPECT_DOUBLE_EQ(m->p.wert(0), 2.5);
}

TEST_F(TrademodulFensterTest, TheSecurityButtonTakesTheSearchWindowsChoice)
{
    // Three entries make index 2, the one the search returns, a valid security.
    tix::DimensioniereWPTabellen(3);
    tix::WPTabelle[2].Ticker = "FGBL DEZ 26 EUREX";
    int16_t antwort = 2;
    // The answer is captured by reference, so changing the variable further down changes what the
    // next click receives. The hook has to be cleared before the variable goes.
    tix::trademodul_hooks::WertpapierSuche = [&] { return antwort; };
    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModul1", 5));
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "Trademodul 5") w = x;
    ASSERT_NE(w, nullptr);
    auto* knopf = w->findChild<QPushButton*>("WPKnopf");
    ASSERT_NE(knopf, nullptr);
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(5);
    EXPECT_EQ(m->WPNr, 2);
    // The ticker has 17 characters and the box shows the first 14, so "REX" is cut off.
    EXPECT_EQ(m->WertpapierBox, "2=FGBL DEZ 26 EU");
    antwort = 0;  // cancelled: no security
    knopf->click();
    // Number 0 clears the earlier choice instead of keeping it, and the box text for it is empty.
    EXPECT_EQ(m->WPNr, 0);
    EXPECT_EQ(m->WertpapierBox, "");
    tix::trademodul_hooks::WertpapierSuche = nullptr;
    tix::DimensioniereWPTabellen(0);
}

TEST_F(TrademodulFensterTest, TheMenuEntryMarksTheModuleForTheOrderForm)
{
    // The flag the order form checks for "TM<n>" signals is the one the menu entry sets.
    tix::m2_0031_Click(4);
    EXPECT_EQ(tix::TradeModulIndex, 4);
    EXPECT_EQ(tix::TradeModulGeoeffnet[4], 1);
    // Collected with |= over all windows, so one match is enough wherever it stands in the list.
    bool da = false;
    for (QWidget* x : QApplication::topLevelWidgets()) da |= x->isVisible() && x->windowTitle() == "Trademodul 4";
    EXPECT_TRUE(da);
    // Numbers above 50 are refused.
    tix::m2_0031_Click(51);
    // The refused number leaves the index of the call before it in place.
    EXPECT_EQ(tix::TradeModulIndex, 4);
    EXPECT_EQ(tix::TradeModulGeoeffnet[0], 0);
}

TEST_F(TrademodulFensterTest, TimerWindowOpensFromTheMenu)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModulTimer"));
    bool da = false;
    for (QWidget* x : QApplication::topLevelWidgets()) da |= x->isVisible() && x->windowTitle() == "Trademodul Timer";
    EXPECT_TRUE(da);
}

TEST_F(TrademodulFensterTest, BrokerQuoteWindowOpensFromTheMenuAndWritesTheDefaultFile)
{
    ASSERT_TRUE(tix::menue_ziele::Rufe("TWS_Kurs"));
    EXPECT_EQ(tix::TWSFormGeladen, 1);
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "TWS Kursversorgung") w = x;
    ASSERT_NE(w, nullptr);
    QPushButton* an = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        // Connecting inside the search does no harm to it: the other button is remembered
        // whichever of the two comes first.
        if (b->text() == "&Connect") b->click();
        if (b->text() == "Kurse AN") an = b;
    }
    ASSERT_NE(an, nullptr);
    // The broker's nextValidId enables "Kurse AN".
    ASSERT_TRUE(vxtest::WarteBis([an] { return an->isEnabled(); }));
    an->click();
    EXPECT_EQ(readFile("TWS_WP.dat").substr(0, 4), "ES ,");
    // Closing alone does not bring the flag back to 0 at once. Deferred deletions are not carried
    // out by a plain processEvents outside a running event loop, so they are sent explicitly
    // before the flag is read.
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tix::TWSFormGeladen, 0);
}

// "&Edit Stammdaten" opens the list in the editor and asks to confirm the end of the editing.
TEST_F(TrademodulFensterTest, EditingTheBrokerListAsksForOkWhenDone)
{
    // Set up before the click, so that the notice lands in the list.
    vxtest::Hinweise hinweise;
    ASSERT_TRUE(tix::menue_ziele::Rufe("TWS_Kurs"));
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "TWS Kursversorgung") w = x;
    ASSERT_NE(w, nullptr);
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "&Edit Stammdaten") b->click();
    EXPECT_EQ(hinweise.texte, std::vector<std::string>{"Wenn fertig mit editieren bitte OK drücken"});
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
bool warte(const std::function<bool()>& b) { return vxtest::WarteBis(b); }
}  // namespace

TEST_F(TrademodulFensterTest, AnErrorShowsTheDebugListForFiveSecondsAndTheRetrievalStopEndsTheQuotes)
{
    // The test replaces the global security tables with one security of its own and puts these
    // copies back at the end.
    const auto altWP = tix::WPTabelle;
    const auto altFeed = tix::FeedIndexWP;
    const int16_t altAnzahl = tix::WPAnzahl[0];
    // Two entries for one security: its number is 1, and entry 0 stays empty.
    tix::WPTabelle.assign(2, tix::WPSatz{});
    tix::WPTabelle[1].Ticker = "ES_FUT" + std::string(18, ' ');
    tix::WPTabelle[1].Optionen = 0x40;
    tix::FeedIndexWP.assign(2, 0);
    tix::FeedIndexWP[1] = 1;
    tix::WPAnzahl[0] = 1;

    ASSERT_TRUE(tix::menue_ziele::Rufe("TWS_Kurs"));
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "TWS Kursversorgung") w = x;
    ASSERT_NE(w, nullptr);
    // The keys are the captions exactly as set, ampersand included. A caption that does not exist
    // would give a null pointer.
    std::map<QString, QPushButton*> knopf;
    for (QPushButton* b : w->findChildren<QPushButton*>()) knopf[b->text()] = b;
    QCheckBox *fehlerBox = nullptr, *debugBox = nullptr;
    for (QCheckBox* c : w->findChildren<QCheckBox*>()) {
        if (c->text() == "&Debug Fehler") fehlerBox = c;
        if (c->text() == "Debug") debugBox = c;
    }
    ASSERT_TRUE(fehlerBox && debugBox);
    const auto listen = w->findChildren<QListWidget*>();
    // The lists are told apart by their order alone: the first takes the requests, the second the
    // debug messages. The check on the count guards the two accesses that follow.
    ASSERT_EQ(listen.size(), 2);
    QListWidget *list1 = listen[0], *list2 = listen[1];
    // The text of the newest entry, or an empty text for an empty list.
    const auto letzte = [](QListWidget* l) { return l->count() ? l->item(l->count() - 1)->text().toStdString() : std::string(); };
    // Both boxes clear: the short window without the debug list; "&Debug Fehler" makes it tall.
    EXPECT_FALSE(list2->isVisibleTo(w));
    fehlerBox->setChecked(true);
    EXPECT_TRUE(list2->isVisibleTo(w));
    // 7005 / 15 is 467, the height of the tall window.
    EXPECT_EQ(w->height(), 7005 / 15);
    fehlerBox->setChecked(false);
    EXPECT_FALSE(list2->isVisibleTo(w));
    EXPECT_LT(w->height(), 7005 / 15);

    // The workstation's first message after connecting (2104) opens the debug list for 5 seconds.
    knopf["&Connect"]->click();
    // Both conditions are waited for together, since the reply that enables the button and the
    // message that ticks the box arrive through the event loop.
    ASSERT_TRUE(warte([&] { return knopf["Kurse AN"]->isEnabled() && debugBox->isChecked(); }));
    EXPECT_EQ(letzte(list2).substr(0, 9), "12:00:00+");
    EXPECT_NE(letzte(list2).find(" \tFehler:-1 2104 Market data farm"), std::string::npos) << letzte(list2);
    EXPECT_TRUE(list2->isVisibleTo(w));
    EXPECT_EQ(w->height(), 7005 / 15);
    // Pictures are saved only when the environment variable names a folder; the result of the test
    // does not depend on them.
    if (const char* ordner = std::getenv("VX_BILDER")) w->grab().save(QString::fromUtf8(ordner) + "/twskurs_fehler.png");
    // 4 of the 5 seconds pass on the program clock. The real pause gives a timer of the window
    // time to fire, so the box staying ticked shows that the program clock decides.
    core::clock::Advance(4000);
    QThread::msleep(1100);
    QApplication::processEvents();
    EXPECT_TRUE(debugBox->isChecked());
    // 4000 and 1500 make 5500 ms, which is past the 5 seconds.
    core::clock::Advance(1500);
    EXPECT_TRUE(warte([&] { return !debugBox->isChecked(); }));
    EXPECT_FALSE(list2->isVisibleTo(w));

    knopf["Kurse AN"]->click();
    // The first 9 characters are the time of the entry and are left out of the comparison.
    EXPECT_EQ(letzte(list1).substr(9), "Req: 1\tES\tGLOBEX\t200303\t0\t0\t0\t0\t0\t0\t0");

    // The main window's end of the retrieval stops the window's quotes.
    tix::ResetProgramExit();
    tix::ResetMainFormLogic();
    tix::ResetStartupTables();
    tix::ResetFeedLink();
    {
        // The inner block ends the main window's life before the resets that follow it.
        auto haupt = std::make_unique<tix::MainForm>();
        haupt->m5_2_click();
        EXPECT_EQ(letzte(list1).substr(9), "Kurse Aus");
    }
    tix::ResetFeedLink();
    tix::ResetProgramExit();
    tix::ResetMainFormLogic();
    tix::ResetStartupTables();

    // Disconnected, a cancel is answered with error 504, which opens the window again.
    knopf["&Disconnect"]->click();
    // Emptied first, so that the 504 found below can only come from this cancel.
    list2->clear();
    knopf["Kurse Reset"]->click();
    ASSERT_TRUE(warte([&] { return debugBox->isChecked(); }));
    EXPECT_NE(letzte(list2).find("Fehler:"), std::string::npos) << letzte(list2);
    EXPECT_NE(letzte(list2).find(" 504 "), std::string::npos) << letzte(list2);
    if (const char* ordner = std::getenv("VX_BILDER")) w->grab().save(QString::fromUtf8(ordner) + "/twskurs.png");
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The tables go back after the window has been deleted, so it does not meet them changed while
    // it is open.
    tix::WPTabelle = altWP;
    tix::FeedIndexWP = altFeed;
    tix::WPAnzahl[0] = altAnzahl;
}

// A module on a security with ticks, "AKTIV" ticked: its price step takes the newest tick as the
// last price, and a manual order carries that price (it went out at price 0 before).
class TrademodulKursTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetSignalChannel();
        tix::RegistriereTrademodule();
    }
    void TearDown() override
    {
        tix::SchliesseTrademodulFenster();
        // The test's hook refers to a local variable of its body, which has ended by now, so the
        // hook is dropped here.
        tix::trademodul_hooks::WertpapierSuche = nullptr;
        tix::menue_ziele::Reset();
        tix::ResetSignalChannel();
        QuoteFolderTest::TearDown();
    }
};

TEST_F(TrademodulKursTest, AnActiveModuleShowsItsSecuritysLastTickAndOrdersAtThatPrice)
{
    vxtest::Geometrie g;
    // Room for 500 ticks, so the 150 written below fit without pushing one another out.
    g.tickKapazitaet = 500;
    const int16_t wp = NeuesWertpapier("DEMO1", g);
    std::vector<tix::TickSatz> ticks;
    // Prices rise by 0.01 from 15.00 to 16.49 (15 + 149 * 0.01). The times lie one second apart,
    // from 150 seconds to 1 second before kNow, which makes 16.49 the newest.
    for (int i = 0; i < 150; ++i) ticks.push_back({15.0f + 0.01f * static_cast<float>(i), 100, kNow - (150 - i) / 86400.0});
    tix::schreib_trade2block(wp, static_cast<int16_t>(ticks.size()), ticks);
    tix::trademodul_hooks::WertpapierSuche = [&] { return wp; };

    ASSERT_TRUE(tix::menue_ziele::Rufe("TradeModul1", 1));
    QWidget* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible() && x->windowTitle() == "Trademodul 1") w = x;
    ASSERT_NE(w, nullptr);
    // The security is chosen before "AKTIV" is ticked, so the module already knows whose ticks to
    // read.
    w->findChild<QPushButton*>("WPKnopf")->click();
    w->findChild<QCheckBox*>("Check1")->click();
    tix::TradeModulEngine* m = tix::TradeModulOeffnen(1);
    ASSERT_NE(m, nullptr);
    // The price arrives with a step of the window's own timer, so the loop lets events run for at
    // most 5 seconds of real time.
    QElapsedTimer uhr;
    uhr.start();
    while (m->KursBox != "16.49" && uhr.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(m->KursBox, "16.49");
    // The engine holds the text and the window has to show the same one, so both are compared.
    EXPECT_EQ(w->findChild<QLineEdit*>("WLText3")->text(), "16.49");

    QPushButton* lang = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "L/XS") lang = b;
    ASSERT_NE(lang, nullptr);
    lang->click();
    // Only a part of the text is looked for, because the time of the order follows after it.
    EXPECT_NE(tix::Signal.Signaltext.find("O=L/XS;L=16.49;Q=TM1"), std::string::npos) << tix::Signal.Signaltext;
    // The entry price is the order's price, held as a float.
    EXPECT_FLOAT_EQ(m->Einstand, 16.49f);
}

}  // namespace
