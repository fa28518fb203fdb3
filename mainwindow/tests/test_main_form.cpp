#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "intake/intake_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/testing/program_folder_test.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_form_logic.h"
#include "platform/winmsg/bus.h"
#include "realtime/feed_link.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/sound.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class MainFormTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetProgramExit();
        tix::ResetMainFormLogic();
        tix::ResetStartupTables();
        tix::ResetStartFiles();
        tix::ResetFeedLink();
        form = std::make_unique<tix::MainForm>();
    }
    void TearDown() override
    {
        form.reset();
        tix::userfenster_neu = nullptr;
        tix::ResetFeedLink();
        tix::ResetProgramExit();
        tix::ResetMainFormLogic();
        tix::ResetStartupTables();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<tix::MainForm> form;
};

TEST_F(MainFormTest, MenusThatTheStartUpFills)
{
    ASSERT_EQ(form->m2_80.items.size(), 10u);
    EXPECT_EQ(form->m2_80.item(0)->text(), "&1");
    EXPECT_EQ(form->m2_80.item(8)->text(), "&9");
    EXPECT_EQ(form->m2_80.item(9)->text(), "1&0");
    EXPECT_EQ(form->m2_80.menu->title(), "&Setup");
    EXPECT_EQ(form->m9999->text(), "Setup 1");
    EXPECT_EQ(form->m2_21->text(), "&Linien und Texte");
    EXPECT_EQ(form->m2_22->text(), "Linien in &3 Intervallen zeigen");
    EXPECT_TRUE(form->m2_21->isCheckable());
    EXPECT_EQ(form->m7->title(), "&Diverse Tests");
    EXPECT_FALSE(form->m7->menuAction()->isVisible());
    EXPECT_EQ(form->m11_1->title(), "&Auto Order");
    EXPECT_FALSE(form->m11_1->menuAction()->isVisible());
    EXPECT_EQ(form->m_cp1.item(10)->text(), "Dododeru Optimierung &1 Tag/1-Tick");
    EXPECT_TRUE(form->m_cp1.item(10)->isVisible());
    EXPECT_EQ(form->m_cp1.item(11)->text(), "Dododeru-&Optimierung beliebig");
    EXPECT_EQ(form->m_cp1.item(12)->text(), "Dododeru-Optimierung Teilzeit/1-Tick");
    EXPECT_FALSE(form->m_cp1.item(11)->isVisible());
    EXPECT_FALSE(form->m_cp->menuAction()->isVisible());
    EXPECT_EQ(form->m2_0031.item(1)->text(), "Trademodul #1");
    EXPECT_EQ(form->m2_0111.item(1)->text(), "&1");
    EXPECT_EQ(form->m81.item(1)->text(), "Vudi 1");
    EXPECT_EQ(form->m81.menu->title(), "Vudi Fenster");
    // The start-up loads further items into the arrays.
    form->m2_0031.Load(2, "TradeModul # 2");
    // Behind "&Trademodul Timer", which the tree puts after the first module.
    EXPECT_EQ(form->m2_0031.menu->actions().size(), 3);
    EXPECT_EQ(form->m2_0031.item(2)->text(), "TradeModul # 2");
}

// The rooms below the main window reach its area, menus, items, menu handlers and player only
// through the face in core: each part is the registered window's own, and none is left once
// the window is unregistered.
// The intake stores no tick at the weekend from the first quote on, not only once the ten-second
// timer has run; on a weekday a flag left from before is cleared.
TEST_F(MainFormTest, TheWeekendFlagIsSetAsTheWindowStarts)
{
    struct Fall {
        int tag;  // March 2024: the 9th is a Saturday, the 10th a Sunday
        int16_t vorher, erwartet;
    };
    for (const Fall f : {Fall{9, 0, -1}, Fall{10, 0, -1}, Fall{11, -1, 0}}) {
        SCOPED_TRACE(f.tag);
        form.reset();
        core::clock::SetFixed(core::DateSerial(2024, 3, f.tag) + core::TimeSerial(10, 0, 0), 1000000);
        tix::Wochenende = f.vorher;
        form = std::make_unique<tix::MainForm>();
        EXPECT_EQ(tix::Wochenende, f.erwartet);
    }
}

TEST_F(MainFormTest, TheFaceGivesTheRegisteredWindowsParts)
{
    tix::SetHauptfenster(form.get());
    EXPECT_EQ(tix::HauptBereich(), form->mdi);
    EXPECT_EQ(tix::HauptMenue("m_cp"), form->m_cp);
    EXPECT_EQ(tix::HauptMenue("m_cp2"), form->m_cp2);
    EXPECT_EQ(tix::HauptMenue("popup_2"), form->popup_2);
    EXPECT_EQ(tix::HauptMenue("kein_menue"), nullptr);
    EXPECT_EQ(tix::HauptAktion("m2_105"), form->m2_105);
    EXPECT_EQ(tix::HauptAktion("m_cp1", 1), form->m_cp1.item(1));
    // An item the start loads later is found as the tree's own are.
    QAction* vudi3 = form->m81.Load(3, "Vudi 3");
    EXPECT_EQ(tix::HauptAktion("m81", 3), vudi3);
    EXPECT_EQ(tix::HauptAktion("m81", 4), nullptr);

    std::vector<int16_t> geklickt;
    tix::SetzeMenueHandler("vx_probe", [&](int16_t i) { geklickt.push_back(i); });
    ASSERT_TRUE(tix::menue_hooks::Klick);
    EXPECT_TRUE(tix::menue_hooks::Klick("vx_probe", 7));
    EXPECT_FALSE(tix::menue_hooks::Klick("vx_kein_punkt", 1));
    EXPECT_EQ(geklickt, std::vector<int16_t>{7});
    tix::SetzeMenueHandler("vx_probe", nullptr);

    std::vector<std::string> gespielt;
    tix::klang_hooks::Abspielen = [&](const std::string& p) {
        gespielt.push_back(p);
        return true;
    };
    writeFile("QV5.wav", "RIFF");
    ASSERT_TRUE(tix::haupt_hooks::KlangSpielen);
    EXPECT_TRUE(tix::haupt_hooks::KlangSpielen("qv5.wav"));
    EXPECT_FALSE(tix::haupt_hooks::KlangSpielen("fehlt.wav"));
    EXPECT_EQ(gespielt.size(), 1u);
    tix::klang_hooks::Abspielen = nullptr;

    tix::SetHauptfenster(nullptr);
    EXPECT_EQ(tix::HauptBereich(), nullptr);
    EXPECT_EQ(tix::HauptMenue("m_cp"), nullptr);
    EXPECT_EQ(tix::HauptAktion("m81", 3), nullptr);
    EXPECT_EQ(tix::HauptfensterWidget(), nullptr);
}

TEST_F(MainFormTest, Timer2StartsTheRetrievalOnlyWhenReadyAndAutomatic)
{
    EXPECT_TRUE(form->Timer2->isSingleShot());
    EXPECT_FALSE(form->Timer2->isActive());
    // In client mode a start only switches the client poll on, which shows whether it ran.
    tix::SetHauptfenster(form.get());
    tix::ServerModus = 2;
    struct Fall {
        int16_t startBereit, startautomatik;
        bool erwartet;
    };
    for (const Fall& f : {Fall{2, -1, true}, Fall{0, -1, false}, Fall{1, -1, false}, Fall{2, 0, false}}) {
        form->TimerClient->stop();
        tix::StartBereit = f.startBereit;
        tix::Startautomatik = f.startautomatik;
        tix::Timer2Tick();
        EXPECT_EQ(form->TimerClient->isActive(), f.erwartet) << f.startBereit << " " << f.startautomatik;
    }
    tix::SetHauptfenster(nullptr);
}

// The retrieval starts on the first pass of the idle main loop after the start-up, with no rest
// of a fixed wait; a box, a popup menu or a wait of the program that is open then (longer than
// the half second the start once waited) is left to end first, and the start follows at once.
TEST_F(MainFormTest, TheRetrievalStartsOnTheIdleLoopAtOnceButNeverInsideABoxOrAWait)
{
    form->show();
    tix::SetHauptfenster(form.get());
    // In client mode a start only switches the client poll on, which shows whether it ran.
    tix::ServerModus = 2;
    tix::StartBereit = 2;
    tix::Startautomatik = -1;
    const auto gestartet = [&] { return form->TimerClient->isActive(); };
    // Lets the idle loop run until the start has come or the time is up; the milliseconds it took.
    const auto leerlauf = [&](int hoechstensMs) {
        QElapsedTimer uhr;
        uhr.start();
        while (!gestartet() && uhr.elapsed() < hoechstensMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return uhr.elapsed();
    };
    constexpr int kOffenMs = 600;
    struct Fall {
        const char* was;
        // Holds its loop open for kOffenMs while the start timer runs; notes whether the
        // retrieval started inside.
        std::function<void(bool& drin)> offen;
    };
    const std::vector<Fall> faelle = {
        {"the idle loop", [](bool&) {}},
        {"a modal box",
         [&](bool& drin) {
             QDialog box(form.get());
             QTimer::singleShot(kOffenMs, &box, [&] {
                 drin = gestartet();
                 box.reject();
             });
             box.exec();
         }},
        {"a popup menu",
         [&](bool& drin) {
             QMenu menue(form.get());
             menue.addAction("Eintrag");
             QTimer::singleShot(kOffenMs, &menue, [&] {
                 drin = gestartet();
                 menue.close();
             });
             menue.exec(form->mapToGlobal(QPoint(20, 20)));
         }},
        {"a wait of the program",
         [&](bool& drin) {
             QElapsedTimer uhr;
             uhr.start();
             while (uhr.elapsed() < kOffenMs) core::PumpEvents();
             drin = gestartet();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        form->TimerClient->stop();
        form->Timer2->start();
        bool drin = false;
        f.offen(drin);
        EXPECT_FALSE(drin) << "started inside";
        EXPECT_LT(leerlauf(2000), 100) << "no start soon after the loop was idle";
        EXPECT_TRUE(gestartet());
        EXPECT_FALSE(form->Timer2->isActive());
    }
    form->TimerClient->stop();
    tix::SetHauptfenster(nullptr);
}

// The start's wait for the feed's first quote ends only once the retrieval runs: the start
// comes inside that wait's own pumps, while a wait opened from inside it still holds it back,
// and so does such a wait opened inside another wait.
TEST_F(MainFormTest, TheRetrievalStartsInsideTheWaitForTheFeedButNotInAWaitWithinIt)
{
    form->show();
    tix::SetHauptfenster(form.get());
    tix::ServerModus = 2;
    tix::StartBereit = 2;
    tix::Startautomatik = -1;
    const auto gestartet = [&] { return form->TimerClient->isActive(); };
    const auto pumpen = [](int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) core::PumpEvents();
    };

    // A handler that waits inside the wait for the feed: no start in there.
    bool drinnen = true;
    {
        const core::LeerlaufWarte fuerDenAbruf;
        QTimer::singleShot(0, form.get(), [&] {
            form->Timer2->start();
            pumpen(300);
            drinnen = gestartet();
        });
        QElapsedTimer uhr;
        uhr.start();
        while (!gestartet() && uhr.elapsed() < 5000) core::PumpEvents();
        EXPECT_TRUE(gestartet()) << "the wait for the feed held the start back";
    }
    EXPECT_FALSE(drinnen) << "started inside a wait within the wait";

    // The same scope opened inside a wait frees nothing.
    form->TimerClient->stop();
    form->Timer2->start();
    bool inDerWarte = true;
    QTimer::singleShot(0, form.get(), [&] {
        const core::LeerlaufWarte fuerDenAbruf;
        pumpen(300);
        inDerWarte = gestartet();
    });
    pumpen(400);
    EXPECT_FALSE(inDerWarte);
    QElapsedTimer uhr;
    uhr.start();
    while (!gestartet() && uhr.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(gestartet());
    form->TimerClient->stop();
    tix::SetHauptfenster(nullptr);
}

TEST_F(MainFormTest, LoadLabelRunsTheStartStepOnce)
{
    // form_init repaints the quote list once per run.
    int repaints = 0;
    tix::userfenster_neu = [&](int16_t liste, int16_t) { repaints += liste == 0; };
    const auto formInit = [&] { return repaints; };
    tix::TCPKursServerAn = 1;
    tix::ProtokollAn = 0;
    form->LOADLABEL->setCaption("GO!");
    EXPECT_EQ(formInit(), 1);
    EXPECT_EQ(tix::Entwicklermodus[0], 0);
    EXPECT_EQ(tix::TCPKursServerAn, 0);
    EXPECT_EQ(tix::ProtokollAn, 0);
    form->LOADLABEL->setCaption("GO!");
    EXPECT_EQ(formInit(), 1);

    writeFile(tix::EntwicklerMarker, "");
    tix::TCPKursServerAn = 1;
    form->LOADLABEL->setCaption("");
    form->LOADLABEL->setCaption("GO!");
    EXPECT_EQ(tix::Entwicklermodus[0], -1);
    EXPECT_EQ(tix::ProtokollAn, 1);
    EXPECT_EQ(tix::TCPKursServerAn, 1);
}

TEST_F(MainFormTest, ExitReArmsTimer1AndItsTickEndsTheProgram)
{
    EXPECT_EQ(form->Timer1->interval(), 10000);
    EXPECT_TRUE(form->Timer1->isActive());
    std::vector<std::string> ablauf;
    tix::hooks::SichereAlleOrdner = [&] { ablauf.push_back("SichereAlleOrdner"); };
    tix::ProgrammBeenden = [&] { ablauf.push_back("ende"); };
    tix::Dateibeenden(0);
    EXPECT_EQ(form->Timer1->interval(), 1000);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(ablauf.empty());
    form->show();
    tix::MainTimer1Tick(platform::winmsg::Bus::instance());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ablauf, (std::vector<std::string>{"SichereAlleOrdner", "ende"}));
}

TEST_F(MainFormTest, ClosingSavesOnlyWhileNotEnding)
{
    int gesichert = 0;
    tix::hooks::SichereAlleOrdner = [&] { ++gesichert; };
    form->show();
    form->close();
    EXPECT_EQ(gesichert, 1);
    EXPECT_EQ(tix::ProgrammEnde, -1);
    EXPECT_EQ(tix::AbrufStopp, -1);
    form->show();
    form->close();
    EXPECT_EQ(gesichert, 1);
}

TEST_F(MainFormTest, AStartTimerThatFiresDuringTheCloseStartsNoRetrieval)
{
    // The close's saves let events run; the start timer's tick then came through and opened the
    // feed's start window, which held the exit. In client mode a start shows as the client poll.
    form->show();
    tix::SetHauptfenster(form.get());
    tix::ServerModus = 2;
    tix::StartBereit = 2;
    tix::Startautomatik = -1;
    bool timerLief = false;
    tix::hooks::SichereAlleOrdner = [&] {
        timerLief = form->Timer2->isActive();
        tix::Timer2Tick();
    };
    form->Timer2->start();
    form->close();
    EXPECT_FALSE(timerLief);
    EXPECT_FALSE(form->TimerClient->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    // The menu's start after the end does nothing either.
    form->m5_1_click();
    EXPECT_FALSE(form->TimerClient->isActive());
    tix::SetHauptfenster(nullptr);
}

TEST_F(MainFormTest, LoadInstallsTheMessageHookOnFirstShow)
{
    EXPECT_EQ(tix::Gehookt, 0);
    form->show();
    EXPECT_EQ(tix::Gehookt, -1);
    form->hide();
    tix::hook_loesen();
    form->show();
    // The load runs once: a second show does not hook again.
    EXPECT_EQ(tix::Gehookt, 0);
    std::vector<std::string> texte;
    for (const auto& z : logLines())
        if (z.substr(9) != "MDI Resize") texte.push_back(z.substr(9));
    EXPECT_EQ(texte, (std::vector<std::string>{"MDIFormLoad", "vor Hook", "nach Hook"}));
}

TEST_F(MainFormTest, StatisticsLinesEveryThirdTick)
{
    tix::VerarbeitungMs = 250;
    tix::KurseVerarbeitet = 40;
    tix::MeldungenMehrfach = 5;
    tix::MeldungenEinzeln = 6;
    tix::ChartAufbauZaehler = 7;
    tix::ChartAufrufeRund = 3;
    tix::FeedMeldungen = 11;
    tix::LeerlaufMs = 9;
    tix::StatistikStart = 1000000 - 10000;
    tix::ProgrammStartMs = 1000000 - 20000;
    auto& liste = tix::ProtokollListe(3);
    const int vorher = liste.count();
    tix::MainTimer1Tick(platform::winmsg::Bus::instance());
    tix::MainTimer1Tick(platform::winmsg::Bus::instance());
    EXPECT_EQ(liste.count(), vorher);
    tix::MainTimer1Tick(platform::winmsg::Bus::instance());
    ASSERT_EQ(liste.count(), vorher + 2);
    EXPECT_NE(liste.line(vorher).find("VZeit: 250 2.5% Ch: 7( 3) V./Int.: 40 in 5/M 6/1"), std::string::npos)
        << liste.line(vorher);
    EXPECT_NE(liste.line(vorher + 1).find(" HaplGes: 11 VGes: 40 in 11 ZTotal: 250=    1.25% Idle: 9> 9"),
              std::string::npos)
        << liste.line(vorher + 1);
    EXPECT_EQ(tix::VerarbeitungMs, 0);
    EXPECT_EQ(tix::MeldungenEinzeln, 0);
    EXPECT_EQ(tix::ChartAufbauZaehler, 7);
    EXPECT_EQ(tix::StatistikStart, 1000000u);
}

TEST_F(MainFormTest, ShadedBackground)
{
    form->ShadeMainForm();
    EXPECT_EQ(form->mdi->background().style(), Qt::LinearGradientPattern);
}

// The client area repaints only what was uncovered: a part painted on its own (a window moved
// or closed over it) shows the same colours as the whole area painted at once, also after the
// area has changed its size.
TEST_F(MainFormTest, TheShadedBackgroundRepaintsAPartAsTheWholeShowsIt)
{
    form->resize(900, 500);
    form->show();
    QWidget* v = form->mdi->viewport();
    for (const QSize groesse : {QSize(900, 500), QSize(1100, 800)}) {
        form->resize(groesse);
        QApplication::processEvents();
        const int h = v->height(), w = v->width();
        ASSERT_GT(h, 100);
        const QImage ganz = v->grab().toImage();
        for (const int y : {h / 4, h / 2, h - 30}) {
            const QImage teil = v->grab(QRect(w / 3, y, 80, 20)).toImage();
            const QColor a = ganz.pixelColor(w / 3 + 10, y + 10), b = teil.pixelColor(10, 10);
            EXPECT_LE(std::abs(a.blue() - b.blue()) + std::abs(a.green() - b.green()), 6)
                << groesse.width() << "x" << groesse.height() << " at y " << y << ": whole " << a.name().toStdString()
                << ", part " << b.name().toStdString();
        }
        // Top dark, bottom light across the whole height.
        EXPECT_LT(ganz.pixelColor(w / 2, 1).green(), 20);
        EXPECT_GT(ganz.pixelColor(w / 2, h - 2).green(), 140) << groesse.width() << "x" << groesse.height();
    }
}

}  // namespace

namespace {

// The chart menu takes the captions of each call; an item runs the chart choice of its security.
TEST_F(MainFormTest, TheChartMenuHoldsTheCaptionsOfItsLastCall)
{
    tix::DimensioniereWPTabellen(5);
    const char* namen[] = {"", "Alpha", "Beta", "Gamma", "Delta"};
    for (int16_t s = 1; s <= 4; ++s) {
        tix::WPTabelle[static_cast<std::size_t>(s)].Bezeichnung = namen[s];
        for (std::size_t k = 1; k <= 3; ++k) tix::IntervallTabelle[k][static_cast<std::size_t>(s)].IntervallMinuten = float(s * k);
    }
    const auto oeffnen = [&] {
        form->mca.menu->popup(QPoint(0, 0));
        form->mca.menu->hide();
    };
    const auto texte = [&] {
        std::vector<std::string> t;
        for (std::size_t i = 1; i < form->mca.items.size(); ++i) t.push_back(form->mca.item(int(i))->text().toStdString());
        return t;
    };
    struct Schritt {
        int16_t anzahl;
        const char* umbenannt;  // security 1 renamed after the call, before the menu opens
    };
    const Schritt schritte[] = {{3, "Neu"}, {4, "Neuer"}, {2, nullptr}};
    std::vector<std::string> erwartet;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.anzahl);
        tix::WPAnzahl[0] = s.anzahl;
        form->chartmenue_texte();
        // Fewer securities leave the items above as they were.
        if (erwartet.size() < std::size_t(s.anzahl)) erwartet.resize(std::size_t(s.anzahl));
        for (int16_t w = 1; w <= s.anzahl; ++w) erwartet[std::size_t(w - 1)] = tix::ChartmenueText(w);
        if (s.umbenannt) tix::WPTabelle[1].Bezeichnung = s.umbenannt;
        oeffnen();
        oeffnen();
        EXPECT_EQ(texte(), erwartet);
        EXPECT_EQ(form->mca.menu->actions().size(), qsizetype(erwartet.size()));
    }
    EXPECT_NE(erwartet[0].find("Neuer"), std::string::npos);
    // Item 3 runs the choice for security 3: its bar lengths head the popup (closed unchosen).
    tix::menue_hooks::ChartAnzeigenPopup = [] { return false; };
    form->mca.item(3)->trigger();
    EXPECT_EQ(form->Aktion("popup3", 0)->text().toStdString(), core::Str(3.0f) + "-Minuten");
    EXPECT_EQ(form->Aktion("popup3", 2)->text().toStdString(), core::Str(9.0f) + "-Minuten");
}

}  // namespace
