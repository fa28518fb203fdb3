#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/runtime/clock.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/status_label.h"
#include "core/system_dat.h"
#include "core/window_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formats/hapl_meldung.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_form_logic.h"
#include "realtime/tick_intake.h"
#include "mainwindow/main_timers.h"
#include "platform/winmsg/bus.h"
#include "realtime/feed_link.h"
#include "realtime/tick_protocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace wm = platform::winmsg;
namespace hm = formats::HaplMeldung;

// A stand-in for the feed adapter's window: records what it gets and acknowledges a reload.
struct MrAdapter : wm::Handler {
    wm::Handle handle = 0;
    std::vector<uint32_t> meldungen;
    int32_t onMessage(const wm::Message& m) override
    {
        meldungen.push_back(m.msg);
        if (m.msg == hm::WM_QVRELOAD) wm::Bus::instance().post(m.from, handle, hm::WM_QVHAPL_QUITTUNG, 0, 0);
        return 0;
    }
    bool hat(uint32_t msg) const { return std::count(meldungen.begin(), meldungen.end(), msg) > 0; }
};

class MainRetrievalTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        zuruecksetzen();
        neuesFenster();
    }
    // The clock and housekeeping timers run on the wall clock; the tests drive the timers.
    void neuesFenster()
    {
        form.reset();
        form = std::make_unique<tix::MainForm>();
        form->Timer6->stop();
        form->Timer1->stop();
        tix::SetHauptfenster(form.get());
    }
    void TearDown() override
    {
        if (adapter.handle) wm::Bus::instance().unregisterWindow(adapter.handle);
        tix::SetHauptfenster(nullptr);
        form.reset();
        zuruecksetzen();
        QuoteFolderTest::TearDown();
    }
    static void zuruecksetzen()
    {
        tix::ResetFeedLink();
        tix::ResetMainTimers();
        tix::ResetMainFormLogic();
        tix::ResetIntakeGlobals();
        tix::ResetProgramExit();
        tix::ResetChartFenster();
        tix::ResetTickprotokoll();
        tix::userfenster_neu = nullptr;
        tix::DemoAbruf = 0;
        tix::AbrufStopArt = 0;
        tix::HaplTimerMs = 1000;
    }
    void adapterAnmelden()
    {
        adapter.handle = wm::Bus::instance().registerWindow(hm::kAdapterCaption, "qvhapl32", &adapter);
        ASSERT_NE(adapter.handle, 0u);
    }
    bool geloggt(const std::string& text) const
    {
        for (const auto& z : logLines())
            if (z.size() > 9 && z.substr(9) == text) return true;
        return false;
    }
    // A demo retrieval with one security and the adapter already running.
    void demoStarten()
    {
        NeuesWertpapier("DAX");
        adapterAnmelden();
        tix::hook_setzen();
        tix::DemoAbruf = 1;
        form->m5_1_click();
    }

    MrAdapter adapter;
    std::unique_ptr<tix::MainForm> form;
};

TEST_F(MainRetrievalTest, DemoStartBeginsTheRetrievalWithoutAFeedStep)
{
    tix::HaplTimerMs = 30;  // a stored value below the limit runs at the limit
    neuesFenster();
    tix::ProtokollAn = 1;
    // b.i.s is the feed kind; its server start would ask for the server program.
    tix::Datenquelle = 0;
    demoStarten();

    EXPECT_EQ(tix::AbrufBereit, -1);
    EXPECT_EQ(tix::AbrufInit, -1);
    EXPECT_EQ(tix::AbrufStartLaeuft, 0);
    EXPECT_TRUE(form->HaplTimer->isActive());
    EXPECT_EQ(form->HaplTimer->interval(), 50);
    EXPECT_TRUE(form->Timer3->isActive());
    EXPECT_FALSE(form->m5_1->isEnabled());
    EXPECT_FALSE(form->m6_1->isEnabled());
    EXPECT_TRUE(form->m5_2->isEnabled());
    EXPECT_EQ(tix::NeuWP.size(), static_cast<size_t>(tix::WPAnzahl[1]) + 1);
    EXPECT_TRUE(geloggt("xINIT TIMER"));
    EXPECT_TRUE(geloggt("Abruf starten"));
    EXPECT_EQ(tix::AnzeigeText(tix::L_Uhrzeit), "HL OK");
    // The running adapter was reloaded, started and asked for data.
    EXPECT_TRUE(adapter.hat(hm::WM_QVRELOAD));
    EXPECT_TRUE(adapter.hat(hm::WM_QVSTART));
    EXPECT_TRUE(adapter.hat(hm::WM_QVREQUEST));
    EXPECT_EQ(tix::HaplFenster, adapter.handle);
}

// The start waits for the adapter only as long as it has not acknowledged: one that answers the
// reload at once is asked for data without the fixed waits (after the reload and after the
// adapter start); a silent one still gets them. The tests' clock stands still, so the waits end
// by their passes through the event pump: the two starts' passes are set against each other
// (counted, not timed, so that a loaded machine gives the same).
TEST_F(MainRetrievalTest, AnAdapterThatAcknowledgesIsNotKeptWaiting)
{
    struct StummerAdapter : wm::Handler {
        std::vector<uint32_t> meldungen;
        int32_t onMessage(const wm::Message& m) override
        {
            meldungen.push_back(m.msg);
            return 0;
        }
    } schweigt;
    tix::Datenquelle = 0;
    NeuesWertpapier("DAX");
    tix::hook_setzen();
    const auto start = [&](bool quittiert) {
        if (quittiert) adapterAnmelden();
        else adapter.handle = wm::Bus::instance().registerWindow(hm::kAdapterCaption, "qvhapl32", &schweigt);
        tix::DemoAbruf = 1;
        int durchlaeufe = 0;
        core::SetEventPump([&] {
            ++durchlaeufe;
            QCoreApplication::processEvents();
        });
        form->m5_1_click();
        core::SetEventPump({});
        const int ms = durchlaeufe;
        EXPECT_EQ(tix::AbrufInit, -1) << quittiert;
        EXPECT_TRUE(form->HaplTimer->isActive()) << quittiert;
        wm::Bus::instance().unregisterWindow(adapter.handle);
        adapter.handle = 0;
        form->HaplTimer->stop();
        form->Timer3->stop();
        tix::AbrufInit = 0;
        return ms;
    };
    const int stumm = start(false);
    EXPECT_FALSE(std::count(schweigt.meldungen.begin(), schweigt.meldungen.end(), hm::WM_QVSTART));
    const int quittiert = start(true);
    EXPECT_TRUE(adapter.hat(hm::WM_QVSTART));
    EXPECT_LT(quittiert * 4, stumm) << quittiert << " passes against " << stumm;
}

TEST_F(MainRetrievalTest, WithoutSecuritiesTheStartChangesOnlyTheMenus)
{
    adapterAnmelden();
    tix::DemoAbruf = 1;
    form->m5_1_click();
    EXPECT_EQ(tix::AbrufBereit, -1);
    EXPECT_EQ(tix::AbrufInit, 0);
    EXPECT_FALSE(form->m5_1->isEnabled());
    EXPECT_FALSE(form->HaplTimer->isActive());
    EXPECT_FALSE(form->Timer3->isActive());
    EXPECT_TRUE(adapter.meldungen.empty());
    // Nothing runs, so the stop request changes nothing.
    form->m5_2_click();
    EXPECT_EQ(tix::AbrufStopp, 0);
    EXPECT_FALSE(form->m5_1->isEnabled());
}

TEST_F(MainRetrievalTest, ClientModeSwitchesOnlyThePoll)
{
    NeuesWertpapier("DAX");
    tix::ServerModus = 2;
    form->m5_1_click();
    EXPECT_TRUE(form->TimerClient->isActive());
    EXPECT_EQ(tix::AbrufBereit, -1);
    EXPECT_EQ(tix::AbrufInit, 0);
    EXPECT_FALSE(form->HaplTimer->isActive());
    EXPECT_FALSE(form->m5_1->isEnabled());
    form->m5_2_click();
    EXPECT_FALSE(form->TimerClient->isActive());
    EXPECT_TRUE(form->m5_1->isEnabled());
    EXPECT_FALSE(form->m5_2->isEnabled());
}

TEST_F(MainRetrievalTest, StopIsRequestedByTheMenuAndCompletedByTheOneSecondTimer)
{
    demoStarten();
    ASSERT_EQ(tix::AbrufInit, -1);
    adapter.meldungen.clear();

    form->m5_2_click();
    EXPECT_EQ(tix::AbrufStopp, -1);
    EXPECT_EQ(tix::AbrufStopArt, 1);
    EXPECT_TRUE(form->m5_1->isEnabled());
    EXPECT_FALSE(form->m5_2->isEnabled());
    // Only requested: the watch still runs until the next tick of Timer3.
    EXPECT_TRUE(form->HaplTimer->isActive());
    EXPECT_EQ(tix::AbrufInit, -1);

    form->Timer3_Timer();
    core::PumpEvents();
    EXPECT_EQ(tix::AbrufStopp, 0);
    EXPECT_EQ(tix::AbrufInit, 0);
    EXPECT_FALSE(form->HaplTimer->isActive());
    EXPECT_FALSE(form->Timer3->isActive());
    EXPECT_TRUE(form->m5_1->isEnabled());
    EXPECT_TRUE(form->m6_1->isEnabled());
    EXPECT_FALSE(form->m5_2->isEnabled());
    EXPECT_TRUE(adapter.hat(hm::WM_QVUNREQUEST));
    EXPECT_EQ(tix::AnzeigeText(tix::L_Uhrzeit), "Abruf beendet");
}

// "&ändern..." while the retrieval runs: "Ja" stops it as "Abruf beenden" does, the dialog opens
// on the stopped retrieval, and the retrieval runs again after it; "Nein" opens nothing; a stop
// that does not complete is refused.
TEST_F(MainRetrievalTest, ChangeWhileTheRetrievalRunsStopsItOpensTheDialogAndRestartsIt)
{
    const struct {
        const char* name;
        int16_t antwort;
        bool stoppt;            // the one-second timer completes the stop
        bool dialogOffen;
        int16_t abrufDanach;
        const char* hinweis;
    } faelle[] = {
        {"Ja", tix::kAntwortJa, true, true, -1, nullptr},
        {"Nein", tix::kAntwortNein, true, false, -1, nullptr},
        {"stop never completes", tix::kAntwortJa, false, false, -1, "Bitte zuerst Abruf beenden !"},
    };
    for (const auto& f : faelle) {
        if (adapter.handle) wm::Bus::instance().unregisterWindow(adapter.handle);
        adapter.handle = 0;
        zuruecksetzen();
        neuesFenster();
        demoStarten();
        ASSERT_EQ(tix::AbrufInit, -1) << f.name;
        std::vector<std::string> fragen, hinweise;
        tix::SetFrageHook([&](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            return f.antwort;
        });
        const double beginn = core::clock::Timer();
        double gewartet = -1;
        tix::SetHinweisHook([&](const std::string& t) {
            hinweise.push_back(t);
            if (t == "Bitte zuerst Abruf beenden !") gewartet = core::clock::Timer() - beginn;
        });
        core::SetEventPump([&] {
            QCoreApplication::processEvents();
            core::clock::Advance(10);
            if (f.stoppt && tix::AbrufStopp == -1) form->Timer3_Timer();
        });
        bool offen = false;
        int16_t abrufImDialog = 99;
        QTimer schliesser;
        schliesser.setInterval(5);
        QObject::connect(&schliesser, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            offen = w->windowTitle() == QString::fromUtf8("Wertpapier ändern");
            abrufImDialog = tix::AbrufInit;
            w->close();
        });
        schliesser.start();
        adapter.meldungen.clear();
        form->m2_10_Click(1);
        schliesser.stop();
        EXPECT_EQ(fragen, std::vector<std::string>{"Soll der Kursabruf nun beendet werden ?"}) << f.name;
        EXPECT_EQ(offen, f.dialogOffen) << f.name;
        if (f.dialogOffen) {
            EXPECT_EQ(abrufImDialog, 0) << f.name;
            EXPECT_TRUE(adapter.hat(hm::WM_QVSTART)) << "the retrieval was not started again";
        }
        EXPECT_EQ(tix::AbrufInit, f.abrufDanach) << f.name;
        const bool abgewiesen =
            std::find(hinweise.begin(), hinweise.end(), "Bitte zuerst Abruf beenden !") != hinweise.end();
        EXPECT_EQ(abgewiesen, f.hinweis != nullptr) << f.name;
        // A stop that never completes is given twenty seconds by the clock.
        if (abgewiesen) {
            EXPECT_NEAR(gewartet, 20.0, 0.1) << f.name;
        }
        core::SetEventPump({});
        tix::SetFrageHook({});
        tix::SetHinweisHook({});
        tix::AbrufStopp = 0;
    }
}

TEST_F(MainRetrievalTest, PauseItemOfDeveloperModeSwitchesTheWatch)
{
    EXPECT_FALSE(form->m5_3->isVisible());
    tix::Entwicklermodus[0] = -1;
    demoStarten();
    EXPECT_TRUE(form->m5_3->isVisible());
    form->m5_3->trigger();
    EXPECT_TRUE(form->m5_3->isChecked());
    EXPECT_FALSE(form->HaplTimer->isActive());
    form->m5_3->trigger();
    EXPECT_FALSE(form->m5_3->isChecked());
    EXPECT_TRUE(form->HaplTimer->isActive());
}

TEST_F(MainRetrievalTest, FeedWatchRequestsOnlyAfterAWholeQuietInterval)
{
    adapterAnmelden();
    tix::ProtokollAn = 1;
    int starts = 0;
    const auto starter = [&] { ++starts; };
    auto& bus = wm::Bus::instance();

    // A quote arrived since the last tick: the tick only arms the flag.
    tix::KursPause = 0;
    tix::HaplWache(bus, form->busHandle(), starter);
    core::PumpEvents();
    EXPECT_EQ(tix::KursPause, 1);
    EXPECT_TRUE(adapter.meldungen.empty());

    // A whole interval without quotes: the request goes to the adapter's window.
    tix::HaplWache(bus, form->busHandle(), starter);
    core::PumpEvents();
    EXPECT_EQ(adapter.meldungen, std::vector<uint32_t>{hm::WM_QVREQUEST});
    EXPECT_EQ(tix::HaplFenster, adapter.handle);
    EXPECT_TRUE(geloggt("QVHAPL REQ" + core::Str(static_cast<int32_t>(adapter.handle))));
    EXPECT_EQ(starts, 0);

    // The adapter is gone: it is started on every quiet tick.
    bus.unregisterWindow(adapter.handle);
    adapter.handle = 0;
    tix::HaplWache(bus, form->busHandle(), starter);
    tix::HaplWache(bus, form->busHandle(), starter);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(tix::HaplFenster, 0u);
    EXPECT_TRUE(geloggt("Wo ist QVHAPL ?"));
    EXPECT_EQ(tix::KursPause, 1);

    // While the program ends, the adapter it told to shut down is not started again.
    tix::ProgrammEnde = -1;
    tix::HaplWache(bus, form->busHandle(), starter);
    EXPECT_EQ(starts, 2);
    tix::ProgrammEnde = 0;
}

TEST_F(MainRetrievalTest, RoundRobinRedrawsOneMarkedSecurityPerTick)
{
    tix::WPAnzahl[0] = 6;
    tix::ChartUpdateFaellig.assign(7, 0);
    tix::ChartUpdateFaellig[2] = tix::ChartUpdateFaellig[5] = 1;
    tix::CircleStart = 4;
    std::vector<int16_t> gezeichnet;
    tix::intake_hooks::chart_auffrischen = [&](int16_t s, int16_t fenster) {
        EXPECT_EQ(fenster, 0);
        gezeichnet.push_back(s);
    };

    EXPECT_TRUE(tix::CircleRunde());
    EXPECT_EQ(gezeichnet, std::vector<int16_t>{5});
    EXPECT_EQ(tix::CircleStart, 5);
    EXPECT_TRUE(tix::CircleRunde());
    EXPECT_EQ(gezeichnet, (std::vector<int16_t>{5, 2}));
    EXPECT_EQ(tix::CircleStart, 6);
    EXPECT_FALSE(tix::CircleRunde());
    EXPECT_EQ(gezeichnet.size(), 2u);
    EXPECT_EQ(tix::ChartAufrufeRund, 2);

    // The start wraps after the last security.
    tix::ChartUpdateFaellig[6] = 1;
    EXPECT_TRUE(tix::CircleRunde());
    EXPECT_EQ(gezeichnet.back(), 6);
    EXPECT_EQ(tix::CircleStart, 1);

    // Without securities nothing is found.
    tix::WPAnzahl[0] = 0;
    EXPECT_FALSE(tix::CircleRunde());

    // The intake switches the timer on when it marks a security.
    EXPECT_FALSE(form->CircleTimer->isActive());
    tix::intake_hooks::CircleTimerEin();
    EXPECT_TRUE(form->CircleTimer->isActive());
    EXPECT_EQ(form->CircleTimer->interval(), 100);
    tix::intake_hooks::chart_auffrischen = nullptr;
}

TEST_F(MainRetrievalTest, UnloadUnhooksAndMarksTheEnd)
{
    tix::ProtokollAn = 1;
    form->show();
    EXPECT_EQ(tix::Gehookt, -1);
    ASSERT_NE(form->ddeServer(), nullptr);
    form->close();
    EXPECT_EQ(tix::Gehookt, 0);
    EXPECT_EQ(tix::ProgrammEnde, -1);
    EXPECT_EQ(tix::AbrufStopp, -1);
    EXPECT_TRUE(geloggt("Unhook"));
}

TEST_F(MainRetrievalTest, BarTimesFillTheBaseZoneAndSkipFrozenSecurities)
{
    const int16_t a = NeuesWertpapier("DAX");
    vxtest::Geometrie eingefroren;
    eingefroren.art = 0;
    const int16_t b = NeuesWertpapier("BUND", eingefroren);
    tix::WPTabelle[static_cast<size_t>(a)].Zeitzonen.ZAnzahl = 1;
    tix::LogAktiv = -1;
    tix::ProtokollAn = 1;
    for (int k = 1; k <= 3; ++k) {
        tix::NaechsteZeit[static_cast<size_t>(k)][static_cast<size_t>(a)] = 0;
        tix::NaechsteZeit[static_cast<size_t>(k)][static_cast<size_t>(b)] = 0;
    }

    tix::balkenzeiten_vorbereiten();

    const tix::ZoneSatz& z0 = tix::WPTabelle[static_cast<size_t>(a)].Zeitzonen.Zone[0];
    EXPECT_EQ(z0.ZHStartMinuten, 540);
    EXPECT_EQ(z0.ZHMinutenDauer, 480);
    EXPECT_EQ(z0.ZKInt[1], 60.0f);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GT(tix::NaechsteZeit[static_cast<size_t>(k)][static_cast<size_t>(a)], kNow) << k;
        EXPECT_EQ(tix::NaechsteZeit[static_cast<size_t>(k)][static_cast<size_t>(b)], 0.0) << k;
    }
    EXPECT_TRUE(geloggt("Lese " + tix::OrdnerVonWP(a)));
    EXPECT_TRUE(geloggt("Lese " + tix::OrdnerVonWP(b)));
    EXPECT_EQ(tix::AnzeigeText(tix::L_Uhrzeit), "OK");
}

TEST_F(MainRetrievalTest, BarTimesLeaveEveryRolledMasterRecordOnDisk)
{
    // Rings of seven days of five-minute bars whose newest day is today: the evening's end
    // time rolls each of them by a day, and each roll saves its master record.
    vxtest::Geometrie g;
    g.startMinuten = 540;
    g.dauerMinuten = 510;
    g.minuten[1] = 5;
    g.minuten[2] = 30;
    g.minuten[3] = 510;
    g.tage[1] = g.tage[2] = g.tage[3] = 7;
    const std::vector<int16_t> wps = {NeuesWertpapier("DAX", g), NeuesWertpapier("BUND", g)};
    tix::ServerModus = 0;
    core::clock::SetFixed(kMontag + 8 + 17.0 / 24, 1000000);  // Tuesday 2024-03-05, 17:00

    tix::balkenzeiten_vorbereiten();

    for (const int16_t wp : wps) {
        EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, 103) << wp;
        const std::string ordner = tix::OrdnerVonWP(wp);
        const std::string platte = readFile(ordner.substr(folder().size()) + "/stamm33.dat");
        const std::vector<uint8_t> satz = tix::PackStammSatz(wp);
        ASSERT_GE(platte.size(), satz.size()) << wp;
        EXPECT_TRUE(std::equal(satz.begin(), satz.end(), reinterpret_cast<const uint8_t*>(platte.data()))) << wp;
        for (const auto& e : std::filesystem::directory_iterator(ordner))
            EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
    }
    EXPECT_FALSE(geloggt("F:schreib_ordner"));
}

TEST_F(MainRetrievalTest, RowTextsCarryKindAndChartWindows)
{
    const int16_t s = NeuesWertpapier("DAX");
    tix::WPTabelle[static_cast<size_t>(s)].Ticker = "DAX";
    tix::WPTabelle[static_cast<size_t>(s)].Farbe = 0x123456;
    tix::ChartFenster[3].WP = s;
    tix::ChartFenster[3].Intervall = 1;
    tix::ChartFenster[12].WP = s;
    tix::ChartFenster[12].Intervall = 3;
    EXPECT_EQ(tix::ZeilenMarker(s), "3-2 ");
    tix::WPTabelle[static_cast<size_t>(s)].Art = tix::wpart::Eingefroren;
    EXPECT_EQ(tix::ZeilenMarker(s), "PpP ");
    tix::WPTabelle[static_cast<size_t>(s)].Art = tix::wpart::Extern;
    EXPECT_EQ(tix::ZeilenMarker(s), "3x2 ");
    tix::ChartFenster[3].WP = tix::ChartFenster[12].WP = 0;
    EXPECT_EQ(tix::ZeilenMarker(s), "xxx ");
    tix::ChartFenster[3].WP = tix::ChartFenster[12].WP = s;

    tix::WPTabelle[static_cast<size_t>(s)].Art = tix::wpart::Normal;
    form->form_init();
    ASSERT_EQ(tix::Zeilentexte.size(), 2u);
    EXPECT_EQ(tix::Zeilentexte[1], "3-2 DAX" + std::string(21, ' '));
}

TEST_F(MainRetrievalTest, ListInitAppendsNewSecuritiesInTheirOwnNumber)
{
    for (const char* n : {"A1", "A2", "A3", "A4", "A5"}) NeuesWertpapier(n);
    tix::mlist_init(5);
    // The user sorted the first five.
    tix::SortReihenfolge = {0, 5, 4, 3, 2, 1};
    tix::ListenReihenfolge = {0, 5, 4, 3, 2, 1};
    tix::Zeilentexte[2] = "alt";
    for (const char* n : {"A6", "A7", "A8"}) NeuesWertpapier(n);
    tix::mlist_init(8);
    EXPECT_EQ(tix::SortReihenfolge, (std::vector<int16_t>{0, 5, 4, 3, 2, 1, 6, 7, 8}));
    EXPECT_EQ(tix::ListenReihenfolge, (std::vector<int16_t>{0, 5, 4, 3, 2, 1, 6, 7, 8}));
    EXPECT_EQ(tix::Zeilentexte.size(), 9u);
    EXPECT_EQ(tix::Zeilentexte[2], "alt");
}

TEST_F(MainRetrievalTest, TheOtherSubsystemsReachTheWindowThroughTheirHooks)
{
    // The settings give the feed-adapter timer its interval, kept within 50..20000 ms.
    tix::HaplTimerSetzen(10);
    EXPECT_EQ(form->HaplTimer->interval(), 50);
    tix::HaplTimerSetzen(30000);
    EXPECT_EQ(form->HaplTimer->interval(), 20000);
    tix::HaplTimerSetzen(700);
    EXPECT_EQ(form->HaplTimer->interval(), 700);

    // Queued texts for the data server switch the sending timer on.
    tix::feed_hooks::RMTimerEin();
    EXPECT_TRUE(form->RMTimer->isActive());

    // The stock folder names the menu "&Aktienordner".
    EXPECT_FALSE(form->m9_0->menuAction()->isVisible());
    tix::SetzeAktienordnerMenue("/daten/aktien/");
    EXPECT_EQ(form->m9_0->title(), "/daten/aktien/");
    EXPECT_TRUE(form->m9_0->menuAction()->isVisible());

    // The tick protocol sets the check mark of its menu item.
    tix::tick_hooks::TickprotHaken(true);
    EXPECT_TRUE(form->m2_15->isChecked());

    // The alarm intake shows and hides the entry "&Alarmfenster".
    tix::tick_hooks::AlarmmenueSichtbar(false);
    EXPECT_FALSE(form->Aktion("m2_51")->isVisible());
    tix::tick_hooks::AlarmmenueSichtbar(true);
    EXPECT_TRUE(form->Aktion("m2_51")->isVisible());

    // The security dialog switches the housekeeping timer off and on.
    form->Timer1->start();
    tix::neudatei_hooks::HaushaltsTimer(false);
    EXPECT_FALSE(form->Timer1->isActive());
    tix::neudatei_hooks::HaushaltsTimer(true);
    EXPECT_TRUE(form->Timer1->isActive());

    // The safe stop for a restart goes through the main window's stop.
    tix::AbrufInit = -1;
    tix::A_B_S();
    EXPECT_EQ(tix::AbrufStopp, -1);
    EXPECT_EQ(tix::AbrufStopArt, 2);
    tix::AbrufInit = 0;
}

TEST_F(MainRetrievalTest, ClientPollCountsQuietPollsAndFollowsTheServer)
{
    NeuesWertpapier("DAX");
    tix::ProtokollAn = 1;
    tix::ServerOrdner = folder() + "server";
    std::filesystem::create_directory(tix::ServerOrdner);
    std::vector<int16_t> listen;
    tix::intake_hooks::liste_auffrischen = [&](int16_t s, int16_t art) {
        EXPECT_EQ(art, 3);
        listen.push_back(s);
    };
    // No exchange files yet: every poll is a quiet one, the hundredth is logged.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(tix::ClientRunde());
    EXPECT_EQ(tix::ClientUnveraendert, 100);
    EXPECT_EQ(tix::ClientBereit, 1);
    EXPECT_TRUE(geloggt("C/U= 0 100"));
    EXPECT_GT(tix::LetzteKursZeit, 0.0);
    EXPECT_TRUE(listen.empty());
    tix::intake_hooks::liste_auffrischen = nullptr;
}

TEST_F(MainRetrievalTest, SecurityDialogCloseRebuildsTheListsWithoutStartingARetrieval)
{
    NeuesWertpapier("DAX");
    form->mlist_init(1);
    NeuesWertpapier("BUND");
    ASSERT_TRUE(tix::neudatei_hooks::NachHinzufuegen);
    tix::neudatei_hooks::NachHinzufuegen(true, 2);
    EXPECT_EQ(tix::Zeilentexte.size(), 3u);
    EXPECT_EQ(tix::SortReihenfolge.back(), 2);
    EXPECT_GE(tix::KurszeilenTabelle.size(), 3u);
    // No retrieval ran, so none is started.
    EXPECT_EQ(tix::AbrufInit, 0);
    EXPECT_TRUE(form->m5_1->isEnabled());
}

TEST_F(MainRetrievalTest, FeedMenuFollowsTheFeedKind)
{
    struct Fall {
        int16_t art;
        const char* titel;
        bool reset;
    };
    for (const Fall& f : {Fall{0, "BIS", true}, Fall{1, "Tenfore", true}, Fall{3, "DEMODATEN", false},
                          Fall{5, "BIS TRANS", true}}) {
        tix::Datenquelle = f.art;
        auto neu = std::make_unique<tix::MainForm>();
        neu->show();
        EXPECT_EQ(neu->m5_0->title(), f.titel) << f.art;
        EXPECT_EQ(neu->mx_3->isVisible(), f.reset) << f.art;
        neu->hide();
    }
}

}  // namespace
