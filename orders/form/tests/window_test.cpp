/*
 * Drives the order module's windows: first the trigger pad's logic and the painter of module
 * states on their own, then the real form opened through the main window's menus against a fake
 * bridge. The small tests set the global tables the logic reads (chart windows, price rows,
 * modules) and check what it leaves in others, such as the pending signal or the mode table. The
 * larger tests click real widgets and wait in the event loop until the fake bridge has received a
 * message or a tick has redrawn the form. Clock, notices and questions come from the shared
 * fixture, so times and answers are fixed in advance. The pads and the order form are global
 * objects, which is why each larger test has to take them down again in a set order.
 */
#include "orders/engine/order_form_calls.h"
#include "orders/engine/order_records.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "orders/form/hm_edit.h"
#include "orders/form/module_file.h"
#include "orders/form/module_marks.h"
#include "orders/form/tests/form_fixture.h"
#include "orders/form/trader_form.h"
#include "orders/form/trader_logic.h"
#include "orders/form/trigger_pad.h"
#include "orders/link/testing/fake_bridge.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "mainwindow/main_form.h"
#include "mainwindow/wiring/menu_wiring.h"
#include "data/quotes/quote_row.h"
#include "realtime/feed_link.h"

#include "formats/qvtrans_link.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <cstdlib>
#include <map>

namespace {

using formtest::FormTest;
using linktest::warteBis;

// The key file and the fake bridge are both given this same text. The log-on the tests wait for
// rests on the two sides agreeing.
const std::string kSchluessel(64, '7');

// Saves a picture of the widget when VX_BILDER names a folder (to look at, not to compare).
void bild(QWidget& w, const char* name)
{
    // The result of save is dropped, so a folder that cannot be written does not fail a test.
    if (const char* ordner = std::getenv("VX_BILDER")) w.grab().save(QString::fromUtf8(ordner) + "/" + name + ".png");
}

// Chart window 3 points to price row 4, whose last price is 3950.5. The trade id is padded with
// blanks on purpose: the signal is expected to carry it trimmed, as "DAX".
class TriggerTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        tix::ChartFenster[3].TID = " DAX ";
        tix::ChartFenster[3].WP = 4;
        tix::KurszeilenTabelle.resize(6);
        tix::KurszeilenTabelle[4].Last = 3950.5f;
    }
};

// One pad is clicked with the clock moved by hand between the clicks. The first click must fill
// every part of the pending signal, the later ones only test how much time has to pass.
TEST_F(TriggerTest, AClickFillsThePendingSignalAndTheGuardRefusesQuickClicks)
{
    tix::TriggerLogik pad(2);
    pad.Laden();
    EXPECT_EQ(tix::TriggerOffen[2], 1);
    pad.Combo1 = 2;  // chart window 3
    pad.Text1 = "3950.5";
    // The clock counts in days, so the offset is 902 seconds divided by the 86400 of a day. Added
    // to the fixture's 10:00:00 it gives the 10:15:02 expected in the signal text.
    core::clock::SetFixed(kNow + (15 * 60 + 2) / 86400.0, 5000000);  // 10:15:02
    pad.Command3_Click(3);
    EXPECT_EQ(tix::Signal.Signaltext, "O=XL;L=3950.5;Q=TR2;T=10:15:02;V= 0");
    EXPECT_EQ(tix::Signal.SignalZiel, "DAX");
    EXPECT_EQ(tix::Signal.SignalQuelle, 3);
    EXPECT_EQ(tix::Signal.SignalQuellNr, 2);
    EXPECT_EQ(tix::Signal.SignalWP, 4);
    EXPECT_EQ(tix::Signal.SignalErlaubnis, 1);
    EXPECT_EQ(pad.Farbe, 65280);  // flashes green

    // 300 ms later: refused; 300 ms after that: refused again; 600 ms later: taken.
    struct Klick {
        // Milliseconds since the previous click, not since the last accepted one. The second click
        // comes 600 ms after the accepted one and is still refused, while the third, 600 ms after
        // a refused one, is taken. So a refused click starts the waiting time again.
        double ms;
        bool genommen;
    };
    // The chosen value appears at the end of the signal text: "V= 0" before, "V= 3" now, with the
    // blank a positive number keeps for its sign.
    pad.Combo4 = 3;
    for (const Klick k : {Klick{300, false}, Klick{300, false}, Klick{600, true}}) {
        // Both are emptied before each click. Otherwise the text of the accepted click, or the
        // notice of a refused one, would still stand there and decide the next check.
        tix::Signal.Signaltext.clear();
        hinweise.clear();
        core::clock::Advance(k.ms);
        pad.Command3_Click(0);
        EXPECT_EQ(!tix::Signal.Signaltext.empty(), k.genommen) << k.ms;
        EXPECT_EQ(hinweise.empty(), k.genommen) << k.ms;
        if (!k.genommen) {
            EXPECT_EQ(hinweise.at(0), "Bitte kein Doppelclick");
        }
    }
    // The first 22 characters end right after "T=". The time itself has moved on with the clock
    // and is left out of the comparison.
    EXPECT_EQ(tix::Signal.Signaltext.substr(0, 22), "O=XS;L=3950.5;Q=TR2;T=");
    EXPECT_EQ(tix::Signal.Signaltext.substr(tix::Signal.Signaltext.size() - 5), ";V= 3");
    // The flash set by the accepted click is taken back by the timer: 400 ms later a tick returns
    // the pad to its resting colour and leaves the interval at 500.
    core::clock::Advance(400);
    pad.Timer1_Timer();
    EXPECT_EQ(pad.Farbe, 12632256);
    EXPECT_EQ(pad.Intervall, 500);

    // A pad number with two digits must appear in full in the source field. The 1000 ms step lies
    // beyond the 600 ms that was enough above, so the click is not refused as a double click.
    tix::TriggerLogik zehn(10);
    core::clock::Advance(1000);
    zehn.Command3_Click(1);
    EXPECT_NE(tix::Signal.Signaltext.find(";Q=TR10;"), std::string::npos);
}

// Covers the timer's other work, fetching the price and docking, then the mode button, the width
// button and the unloading of a pad.
TEST_F(TriggerTest, ThePriceFollowsTheChartAndTheModeCycles)
{
    tix::TriggerLogik pad(1);
    pad.Combo1 = 2;
    pad.Check1 = 1;
    int16_t angedockt = -1;
    int fokus = 0;
    // Stands in for the real docking. Chart and mode are packed into one number, 3 * 10 + 2 = 32,
    // and the out parameter reports that the pad was moved.
    pad.Andocken = [&](int16_t chart, int16_t modus, int16_t& bewegt) {
        angedockt = chart * 10 + modus;
        bewegt = 1;
    };
    pad.Fokus = [&] { ++fokus; };
    // One tick does it all: entry 2 is chart window 3, its WP is 4, and row 4 holds 3950.5. The
    // price is written with a leading blank, the place of the sign.
    pad.Timer1_Timer();
    EXPECT_EQ(pad.Text1, " 3950.5");
    EXPECT_EQ(angedockt, 32);  // chart window 3, "unten andocken"
    EXPECT_EQ(fokus, 1);

    const std::vector<std::pair<std::string, int16_t>> folge = {{"MAN", 1}, {"AUTO", 2}, {"TEST", 3}, {"AUS", 0}};
    const std::vector<int32_t> farben = {16761024, 65280, 8438015, 8421631};
    // The pad starts switched off, so four clicks run once round the cycle and end at 0 again. The
    // mode is also kept in the global table, where the second index is the pad's number.
    for (size_t i = 0; i < folge.size(); ++i) {
        pad.WLCommand2_Click();
        EXPECT_EQ(pad.WLCommand2, folge[i].first);
        EXPECT_EQ(pad.WLCommand2Farbe, farben[i]);
        EXPECT_EQ(tix::Signalmodus[3][1], folge[i].second);
    }
    // The button switches between two widths in twips. At 15 twips a pixel they are 613 and 392
    // pixels.
    pad.Command2_Click();
    EXPECT_EQ(pad.BreiteTwips, 9195);
    pad.Command2_Click();
    EXPECT_EQ(pad.BreiteTwips, 5880);

    // Unloaded while the order module is open: the pad's mode goes back to off.
    tix::Signalmodus[3][1] = 2;
    // The mode was first put to 2 by hand because the clicks above had ended at 0, and a reset
    // would not have shown. The trader is registered before the unload, as the order module now
    // counts as open.
    tix::OrderModulGeoeffnet = 1;
    tix::TraderLogik logik;
    tix::SetzeTraderInstanz(&logik.trader());
    pad.Entladen();
    EXPECT_EQ(tix::TriggerOffen[1], 0);
    EXPECT_EQ(tix::Signalmodus[3][1], 0);
}

// A recording window that may carry a module.
struct FensterFake final : tix::ModulFenster {
    bool auf = true;
    std::string id;
    std::string zustand, position;
    // Start values that painting replaces: a module number still 0 shows that the window was
    // passed over.
    int32_t zf = -1, pf = -1, nr = 0;
    bool offen() const override { return auf; }
    std::string tradeId() const override { return id; }
    // Each text is followed by its own colour: a belongs to the state, b to the position.
    void zeige(const std::string& z, int32_t a, const std::string& p, int32_t b) override
    {
        zustand = z;
        position = p;
        zf = a;
        pf = b;
    }
    void setzeModulNr(int32_t m) override { nr = m; }
};

// The windows are keyed by kind and index. Three carry the module's trade id exactly, one differs
// in case and one is closed, so a single call shows both who is painted and who is passed over.
TEST_F(FormTest, ModuleStatesArePaintedIntoEveryWindowOfTheTradeId)
{
    std::map<std::pair<int, int>, FensterFake> fenster;
    fenster[{1, 4}].id = "DAX";
    fenster[{1, 7}].id = "DAX";
    fenster[{1, 8}].id = "dax";
    fenster[{2, 50}].id = "DAX";
    fenster[{3, 5}].id = "DAX";
    fenster[{3, 5}].auf = false;
    tix::ModulMarkenMaler maler([&](int art, int i) -> tix::ModulFenster* {
        // Looked up with find, so asking for a window that does not exist gives null and adds no
        // entry to the map. Map entries also keep their address, which lets the painter be handed
        // pointers to them.
        auto it = fenster.find({art, i});
        return it == fenster.end() ? nullptr : &it->second;
    });
    tix::DimensioniereHandelsmodule(2);
    // The order supplies the "C=2" of the state text: OrdNr 1 leads to Orders[1], whose ChildCt is
    // 2. Index 0 stays unused, hence the size of 2 for one order.
    tix::OrderZahl = 1;
    tix::Orders.resize(2);
    tix::Orders[1].ChildCt = 2;
    tix::HandelsmodulSatz& h = tix::Handelsmodule[2];
    h.TradeID = "DAX";
    h.Status = 3;
    h.IstKon = -2;
    h.OrdNr = 1;
    maler.ZeigModulStatus(1);  // no trade id: shown nowhere
    // The extra parentheses are needed: without them the comma inside the braces would split the
    // macro's argument.
    EXPECT_EQ((fenster[{1, 4}].nr), 0);
    maler.ZeigModulStatus(2);
    for (const std::pair<int, int>& key : {std::pair<int, int>{1, 4}, std::pair<int, int>{1, 7}, std::pair<int, int>{2, 50}}) {
        const FensterFake& f = fenster[key];
        EXPECT_EQ(f.nr, 2);
        EXPECT_EQ(f.zustand, "10:00:00 C=2");
        EXPECT_EQ(f.zf, 65280);
        EXPECT_EQ(f.position, "K:-2");
        EXPECT_EQ(f.pf, 255);
    }
    EXPECT_EQ((fenster[{1, 8}].nr), 0);  // the case differs
    EXPECT_EQ((fenster[{3, 5}].nr), 0);  // not open
    // The same windows are painted again with everything at zero. The order part drops out of the
    // state text, and the position reads "K:keine" in a colour of its own.
    h.IstKon = 0;
    h.OrdNr = 0;
    h.Status = 0;
    maler.ZeigModulStatus(2);
    EXPECT_EQ((fenster[{1, 4}].position), "K:keine");
    EXPECT_EQ((fenster[{1, 4}].pf), 65535);
    EXPECT_EQ((fenster[{1, 4}].zustand), "10:00:00");
    EXPECT_EQ((fenster[{1, 4}].zf), 65535);
    // A long position is written with a plus and the blank of the sign's place, "K:+ 2", while a
    // short one above is plainly "K:-2".
    h.IstKon = 2;
    maler.ZeigModulStatus(2);
    EXPECT_EQ((fenster[{1, 4}].position), "K:+ 2");
}

class OrderFormTest : public FormTest {
protected:
    // The key file and the module with the bridge's port must be there before a menu entry opens
    // the form. The bridge comes before the module because its port is known only once it exists.
    void SetUp() override
    {
        FormTest::SetUp();
        writePrivateFile("qvtrans.key", kSchluessel + "\r\n");
        bridge = std::make_unique<linktest::FakeBridge>(kSchluessel);
        bridge->fenster(true);
        daxModul(bridge->port());
        tix::ChartFenster[1].TID = "DAX";
        tix::ChartFenster[1].WP = 1;
        // As the start does: the order form's calls, then the menu targets, then the window.
        tix::RegistriereOrderform();
        tix::RegistriereMenueZiele();
        haupt = std::make_unique<tix::MainForm>();
        tix::VerbindeHauptfensterMenues(*haupt);
    }
    // The main window goes first, then the pads and the order form, and the bridge last, so it
    // outlives the link that talks to it.
    void TearDown() override
    {
        haupt.reset();
        // Taken by reference, so the global array itself is set to null and the next test does not
        // find a deleted pad.
        for (tix::Trigger1*& t : tix::TriggerForms) {
            delete t;
            t = nullptr;
        }
        // Asked first because OrderForm() would create a form just to have it deleted.
        if (tix::OrderFormDa()) delete &tix::OrderForm();
        bridge.reset();
        FormTest::TearDown();
    }
    std::unique_ptr<linktest::FakeBridge> bridge;
    std::unique_ptr<tix::MainForm> haupt;
};

// Follows one order all the way: menu, log-on, armed module, pad in AUTO mode, click, message at
// the bridge, row in the order grid, and finally what closing leaves in the files.
TEST_F(OrderFormTest, OpensFromTheMenuLogsOnAndATriggerClickReachesTheBridge)
{
    EXPECT_EQ(haupt->m2_00.item(0)->text(), "&Kelvaron");
    EXPECT_FALSE(haupt->m2_002->isEnabled());
    haupt->m2_00.item(0)->trigger();
    EXPECT_TRUE(haupt->m2_002->isEnabled());
    EXPECT_EQ(tix::OrderModulGeoeffnet, 1);
    // The left margin of the charts is 795 with scroll bars and 180 less without them.
    EXPECT_FLOAT_EQ(tix::ChartRandLinks, 795.0f);
    tix::TraderForm& f = tix::OrderForm();
    ASSERT_TRUE(f.Geladen());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "KELVARON für TWS");
    ASSERT_EQ(f.SSTab1->count(), 7);
    const QStringList tabs = {"Handelsmodule", "&Portfolio / Account", "Orders", "Executions", "Protokolle",
                              "Einstellungen", "Signalliste"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.SSTab1->tabText(i), tabs[i]);
    EXPECT_EQ(f.Command11->text(), "Conn. QVTRANS");
    EXPECT_EQ(tix::TraderGeladen, 1);
    EXPECT_EQ(tix::HandelsmodulAnzahl, 50);
    EXPECT_TRUE(tix::feed_hooks::TraderConnect);
    // The log-on goes through a real connection, so the test has to wait for it. The protocol is
    // read only afterwards.
    ASSERT_TRUE(warteBis([&] { return f.logik().link().Angemeldet(); }));
    EXPECT_EQ(zeilen("KV050324.prt").at(0), "Start Protokoll03-05-2024");

    // The tab "Executions" opens the evaluation window and shows the orders instead.
    int auswertung = 0;
    // Replaces the real evaluation window with a counter. The tab change reaches it through the
    // form's logic, which then moves on to tab 2.
    tix::orderform_calls::AuswertungZeigen = [&] { ++auswertung; };
    f.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(auswertung, 1);
    EXPECT_EQ(f.SSTab1->currentIndex(), 2);

    // Armed, with the pad of chart window 1 in AUTO mode: a click becomes a PLACEORDER.
    f.Check1->click();
    EXPECT_EQ(tix::OrderModulAktiv, 1);
    tix::AktChart[0] = 1;
    haupt->m2_002->trigger();  // "&Trigger": pad 1 for the active chart window 1
    tix::Trigger1* pad = tix::TriggerForms[1];
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->logik.Combo1, 0);
    // Two clicks, because the cycle goes from off through MAN to AUTO.
    pad->WLCommand2->click();
    pad->WLCommand2->click();
    EXPECT_EQ(pad->WLCommand2->text(), "AUTO");
    pad->Text1->setText("5000");
    pad->Command3[1]->click();  // "L/XS"
    ASSERT_TRUE(warteBis([&] {
        return std::any_of(bridge->empfangen.begin(), bridge->empfangen.end(),
                           [](const std::string& e) { return e.rfind("PLACEORDER;", 0) == 0; });
    }));
    const auto po = std::find_if(bridge->empfangen.begin(), bridge->empfangen.end(),
                                 [](const std::string& e) { return e.rfind("PLACEORDER;", 0) == 0; });
    EXPECT_EQ(po->rfind("PLACEORDER; 1;BUY;", 0), 0u) << *po;
    EXPECT_NE(po->find(";DAX;FUT;202403; 0;;DTB;EUR;"), std::string::npos) << *po;
    // The form's 100 ms tick draws the new order into the order grid and lights the link lamp.
    EXPECT_TRUE(warteBis([&] { return f.FXO->model()->rowCount() == 1; }));
    EXPECT_TRUE(warteBis([&] { return f.logik().Lampen[0] == 65280; }, 3000));
    bild(f, "orderform");
    bild(*pad, "trigger");

    // Closing saves and closes the module: signals and remote commands are refused.
    // Chart window 1 unloads: its pad goes with it.
    tix::chart_entladen(1, 0);
    EXPECT_EQ(tix::TriggerOffen[1], 0);
    f.close();
    EXPECT_EQ(tix::OrderModulGeoeffnet, 0);
    EXPECT_EQ(tix::TraderGeladen, 0);
    EXPECT_FALSE(tix::feed_hooks::TraderConnect);
    // One leading line and 104 lines for each of the 50 modules, 5201 in all.
    EXPECT_EQ(zeilen("hmodule3.dat").size(), 1u + 50 * 104);
    EXPECT_EQ(zeilen("kelvaron.ini").size(), 6u);
    EXPECT_FALSE(zeilen("Kelvaron.prt").empty());
}

// The same form object is opened as simulation, closed, and opened again for the bridge. This
// shows that captions and hidden buttons are set anew at each loading and not just when the form
// is built.
TEST_F(OrderFormTest, TheSimulationEntryOpensThePelmoraForm)
{
    EXPECT_EQ(haupt->m2_00.item(1)->text(), "&Kelvaron Simulation");
    haupt->m2_00.item(1)->trigger();
    tix::TraderForm& f = tix::OrderForm();
    ASSERT_TRUE(f.Geladen());
    EXPECT_EQ(f.windowTitle(), "KELVARON für PELMORA");
    EXPECT_EQ(f.Command11->text(), "Connect PELMORA");
    EXPECT_FALSE(f.Command3->isVisible());
    EXPECT_FALSE(f.Check2->isVisible());
    EXPECT_EQ(f.SSTab1->count(), 7);
    ASSERT_TRUE(warteBis([&] { return f.logik().link().Angemeldet(); }));
    f.close();

    // Opened again as the bridge's form, the captions follow.
    haupt->m2_00.item(0)->trigger();
    EXPECT_EQ(tix::PelmoraModus, 0);
    EXPECT_EQ(f.windowTitle(), "KELVARON für TWS");
    // isVisibleTo asks whether the button itself is hidden within the form, whatever the state of
    // the window on the screen.
    EXPECT_TRUE(f.Command3->isVisibleTo(&f));
    f.close();

    // Without the menu's flag the form only sets its captions and unloads at once.
    tix::OrderModulGeoeffnet = 0;
    // Here the logic closes the form while it is still loading, so Laden has to return with the
    // form not loaded.
    f.Laden();
    EXPECT_FALSE(f.Geladen());
    EXPECT_EQ(tix::OrderZahl, 0);
}

TEST_F(OrderFormTest, TheTriggerMenuOpensFocusesOrAsksAndStopsAtTen)
{
    haupt->m2_00.item(0)->trigger();
    // The cases build on each other and must keep their order. Chart entries count from 0, so
    // chart 2 is entry 1 and chart 5 is entry 4. The last case has "no" ready as its answer: the
    // third pad can open only if no question was asked.
    struct Fall {
        const char* wie;
        int16_t akt;
        int16_t antwort;
        int offenDanach;  // pads loaded afterwards
        int fragen;
        int16_t eintragNeu;  // chart choice of the newest pad
    };
    // Each case starts from the pads the previous one left.
    const std::vector<Fall> faelle = {
        {"first pad for chart 2", 2, tix::kAntwortJa, 1, 0, 1},
        {"pad 1 serves chart 2: answered no", 2, tix::kAntwortNein, 1, 1, 1},
        {"answered yes: pad 2 for chart 2", 2, tix::kAntwortJa, 2, 1, 1},
        {"another chart: no question", 5, tix::kAntwortNein, 3, 0, 4},
    };
    for (const Fall& c : faelle) {
        fragen.clear();
        antwort = c.antwort;
        tix::AktChart[0] = c.akt;
        haupt->m2_002->trigger();
        int offen = 0;
        // Each open pad adds 1. As none is closed in between, the sum is also the number of the
        // newest pad, which is used below to ask for its chart.
        for (int i = 1; i <= 10; ++i) offen += tix::TriggerOffen[i];
        EXPECT_EQ(offen, c.offenDanach) << c.wie;
        EXPECT_EQ(static_cast<int>(fragen.size()), c.fragen) << c.wie;
        EXPECT_EQ(tix::orderform_calls::TriggerChartEintrag(static_cast<int16_t>(offen)), c.eintragNeu) << c.wie;
        for (const std::string& t : fragen)
            EXPECT_EQ(t, "Zu diesem Chart besteht bereits ein Tiggerfenster. Wollen sie ein zusätzliches erstellen ?");
    }

    // Ten pads for one chart, every question answered yes: the notice and no eleventh pad.
    antwort = tix::kAntwortJa;
    tix::AktChart[0] = 2;
    // Three pads are open already, so seven more reach the limit of ten. The call after that must
    // bring the notice.
    for (int k = 0; k < 7; ++k) haupt->m2_002->trigger();
    EXPECT_EQ(tix::TriggerOffen[10], 1);
    hinweise.clear();
    haupt->m2_002->trigger();
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Die maximale Anzahl von Triggern ist erreicht!");
    tix::OrderForm().close();
}

// The editor works on the global EditModul, a copy of module 1, so the checks look there and not
// at the module table.
TEST_F(OrderFormTest, TheModuleEditorShowsAndStoresAModule)
{
    tix::OrderformOeffnen(0);
    tix::EditModul = tix::Handelsmodule[1];
    tix::HMEdit editor(&tix::OrderForm().logik());
    editor.Laden();
    EXPECT_EQ(editor.Text16->text(), "DAX");
    EXPECT_EQ(editor.Combo2->currentText(), "DAX");
    EXPECT_TRUE(editor.CheckOK[0]->isChecked());
    // setText does not emit editingFinished, so the signal is sent by hand as if the field had
    // been left. 8:45 then becomes 8.75, since 45 / 60 = 0.75.
    editor.Text1->setText("8:45");
    emit editor.Text1->editingFinished();
    EXPECT_EQ(editor.Text1->text(), "8.75");
    bild(editor, "hmedit");
    editor.Text16->setText("DAX2");
    // nimm brings the widgets' texts into the logic and must come before the button's handler,
    // which stores what the logic holds.
    editor.nimm();
    editor.logik.Command1_Click(0);
    EXPECT_EQ(tix::EditModul.TradeID, "DAX2");
    EXPECT_FLOAT_EQ(tix::EditModul.Tvon, 8.75f);
    tix::OrderForm().close();
}

}  // namespace
