// The signal channel: routing by target and signal mode, delivery to the modules, and the
// acceptance tests of one module (trading hours, null orders, failed parses).
#include "engine_fixture.h"

#include "orders/engine/signal_text.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"

namespace ordertest {
namespace {

using namespace tix;

class SignalChannelTest : public EngineTest {};

const std::string kMarktKauf2 = placeorder(1, "BUY", 2, "MKT", " 0", " 0");

TEST_F(SignalChannelTest, RoutingByTargetAndMode)
{
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        Schritt signal;
        std::vector<std::string> frames;
        std::vector<std::string> zeilen;   // protocol lines in this order
        std::vector<std::string> slist1;
        std::vector<std::string> hinweise;
    };
    const std::vector<Fall> faelle = {
        {"mode AUS drops the signal", [] { Signalmodus[1][1] = kModusAus; }, sig("O=L;L=100"), {},
         {"process GLSv1:DAX O=L;L=100", "10:00:00 nicht erlaubt DAX O=L;L=100"},
         {"10:00:00 NE DAX O=L;L=100"}, {}},
        {"producer kind above 5 counts as AUS", [] {}, sig("O=L;L=100", "DAX", 6, 1), {},
         {"10:00:00 nicht erlaubt DAX O=L;L=100"}, {"10:00:00 NE DAX O=L;L=100"}, {}},
        {"AUTO reaches the module", [] {}, sig("O=L;L=100"), {kMarktKauf2},
         {"process GLSv1:DAX O=L;L=100", "10:00:00 OK DAX O=L;L=100", "process GLSv2:DAX O=L;L=100",
          "Erlaubnis für Linienalarm für HModul 1 ist OK!", "Neue Order: O=L;L=100", "Mo1 plc O"},
         {"10:00:00 OK DAX O=L;L=100"}, {}},
        {"target trimmed, module id exact", [] {}, sig("O=L;L=100", "  DAX "), {kMarktKauf2}, {},
         {"10:00:00 OK   DAX  O=L;L=100"}, {}},
        {"TEST marks a test order and sends nothing", [] { Signalmodus[1][1] = kModusTest; }, sig("O=L;L=100"), {},
         {"process GLSv2:DAX O=L;L=100;D=1", "Test - Order wird simuliert aber nicht weitergeleitet!"},
         {"es folgt Dummy-Signal!", "10:00:00 OK DAX O=L;L=100;D=1"}, {}},
        {"no module with the id", [] {}, sig("O=L;L=100", "XYZ"), {}, {"Keine TradeID entspricht XYZ"},
         {"10:00:00 OK XYZ O=L;L=100"}, {}},
        {"inactive module", [this] { modul(1).Aktiv = 0; }, sig("O=L;L=100"), {},
         {"Modul Nr 1 für DAX nicht aktiv", "Keine passende TradeID aktiv für DAX"}, {"10:00:00 OK DAX O=L;L=100"}, {}},
        {"permission bit missing", [this] {
             modul(1).OKTyp = 2;
             Signalmodus[3][1] = kModusAuto;
         }, sig("O=L;L=100", "DAX", 3, 1, 1), {},
         {"Erlaubnis für Trigger-Alarm für HModul 1 ist nicht aktiviert! (= 2)"}, {"10:00:00 OK DAX O=L;L=100"}, {}},
        {"order form not armed", [] { OrderModulAktiv = 0; }, sig("O=L;L=100"), {}, {}, {"10:00:00 OK DAX O=L;L=100"},
         {"Zuerst KELVARON AKTIV anklicken !"}},
        {"order module not opened: listed only", [] { OrderModulGeoeffnet = 0; }, sig("O=L;L=100"), {}, {},
         {"10:00:00 OK DAX O=L;L=100"}, {}},
        {"TM target of a module not opened", [] {}, sig("O=L;L=100", "TM3"), {}, {}, {},
         {"Das Trademodul  3 ist nicht aktiv !"}},
        {"TM target outside 1..50", [] { TradeModulGeoeffnet[0] = 1; }, sig("O=L;L=100", "TM0"), {}, {}, {},
         {"Das Trademodul  0 ist nicht aktiv !"}},
        {"TM target beyond 16 bits", [] {}, sig("O=L;L=100", "TM70000"), {}, {}, {},
         {"Das Trademodul  70000 ist nicht aktiv !"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        modul(1);
        f.vorher();
        spiele({f.signal});
        EXPECT_EQ(gesendet(), f.frames);
        EXPECT_TRUE(protokollFolge(f.zeilen)) << protokollText();
        EXPECT_EQ(f_->anzeige.slist1, f.slist1);
        EXPECT_EQ(hinweise_, f.hinweise);
    }
}

TEST_F(SignalChannelTest, TmTargetGoesToThePositionTradeModuleWhateverTheMode)
{
    modul(1).TradeID = "TM3";
    TradeModulGeoeffnet[3] = 1;
    Signalmodus[1][1] = kModusAus;
    spiele({sig("O=S;L=99", "TM3")});
    EXPECT_EQ(f_->positionsModule.aufgerufen, std::vector<int16_t>{3});
    EXPECT_EQ(TradeModulSignal.Signaltext, "O=S;L=99");
    EXPECT_TRUE(gesendet().empty()) << "the order form's modules never see it";
    EXPECT_TRUE(f_->anzeige.slist1.empty());
}

TEST_F(SignalChannelTest, ManualModeQueuesInArrivalOrderAndGrowsByTen)
{
    modul(1);
    Signalmodus[1][1] = kModusMan;
    for (int i = 1; i <= 11; ++i) {
        spiele({sig("O=L;L=" + std::to_string(100 + i))});
        EXPECT_EQ(SignalQueueMax, i <= 10 ? 10 : 20);
    }
    EXPECT_EQ(SignalQueueAnzahl, 11);
    EXPECT_EQ(SignalQueue[1].Signaltext, "O=L;L=101");
    EXPECT_EQ(SignalQueue[11].Signaltext, "O=L;L=111");
    EXPECT_EQ(f_->positionsModule.frageTimer, 11);
    EXPECT_TRUE(gesendet().empty());
}

TEST_F(SignalChannelTest, EveryModuleWithTheTradeIdGetsTheSignal)
{
    modul(1);
    modul(2).Varianten[1].MaxKonLong = 1;
    spiele({sig("O=L;L=100")});
    EXPECT_EQ(gesendet(), (std::vector<std::string>{kMarktKauf2, placeorder(2, "BUY", 1, "MKT", " 0", " 0")}));
}

TEST_F(SignalChannelTest, ModuleAcceptance)
{
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        std::string text;
        bool angenommen;
        std::vector<std::string> zeilen;
    };
    const std::vector<Fall> faelle = {
        {"entry after Tbis", [] { core::clock::SetFixed(45356.0 + 23.0 / 24, 1000000); }, "O=L;L=100", false,
         {"Die Handelszeit ist nicht  erreicht!", "O=L;L=100???"}},
        {"Tbis itself passes", [] { core::clock::SetFixed(45356.0 + 20.0 / 24, 1000000); }, "O=L;L=100", true, {}},
        {"exit after Tbis passes", [this] {
             core::clock::SetFixed(45356.0 + 23.0 / 24, 1000000);
             modul(1).IstKon = 2;
         }, "O=XL;L=100", true, {}},
        {"market exit after Tbis passes", [this] {
             core::clock::SetFixed(45356.0 + 23.0 / 24, 1000000);
             modul(1).IstKon = -1;
         }, "O=XSM;L=0", true, {}},
        {"XL while flat is a null order", [] {}, "O=XL;L=100", false,
         {"PruefeNullOrder Mo 1next Trade 1", "Ablaufstring:A", "Befehl:O=XL;L=100", "Ist Kontrakte = 0",
          "Ziel Kontrakte = 0", "OrderO=XL;L=100 wäre Nullorder - verwerfen!"}},
        {"L at the full long position is a null order", [this] { modul(1).IstKon = 2; }, "O=L;L=100", false,
         {"OrderO=L;L=100 wäre Nullorder - verwerfen!"}},
        {"a forced variant sets the null-order target", [this] {
             modul(1).IstKon = 2;
             modul(1).Varianten[3].MaxKonLong = 3;
         }, "O=L;L=100;V=3", true, {"Zwinge auf Variante  3", "Keine Nullorder", "Ziel Kontrakte: 3"}},
        {"31 items end the signal", [] {}, "O=L;L=100;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29",
         false, {"Neuessignal f:Index außerhalb des gültigen Bereichs"}},
        {"a number out of range ends the signal", [] {}, "O=L;L=100;D=999", false, {"Neuessignal f:Überlauf"}},
        {"a variant above 4 ends the signal", [] {}, "O=L;L=100;V=5", false,
         {"Neuessignal f:Index außerhalb des gültigen Bereichs"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        // A working main order that only an accepted signal may cancel.
        h.Status = 2;
        h.OrdNr = 1;
        h.Action = 1;
        h.LastOrderTime = static_cast<int64_t>(core::clock::TickCount64());
        trader().inc_orders();
        Orders[1].Typ = 2;
        Orders[1].HMNr = 1;
        Orders[1].Status = 2;
        SetzeOrderID(1, 7);
        NaechsteOrderID = 7;
        f.vorher();
        trader().neuessignal(1, f.text);
        EXPECT_TRUE(protokollFolge(f.zeilen)) << protokollText();
        EXPECT_EQ(protokoll().enthaelt("Neue Order: " + f.text), f.angenommen) << protokollText();
        const bool gecancelt = !gesendet().empty() && gesendet()[0] == "CANCELORDER; 7";
        EXPECT_EQ(gecancelt, f.angenommen) << "only an accepted signal cancels the running order";
        EXPECT_EQ(h.NextOrder, f.angenommen ? f.text : "");
    }
}

TEST_F(SignalChannelTest, AutocloseClosesTheOpenSideAtMarket)
{
    HandelsmodulSatz& h = modul(1);
    h.IstKon = -2;
    trader().Autoclose(1);
    EXPECT_TRUE(protokollFolge({"!Autoclose bei Modul  1TradeID=DAX", "Neue Order: O=XSM;L=0"}));
    EXPECT_EQ(gesendet(), std::vector<std::string>{placeorder(1, "BUY", 2, "MKT", " 0", " 0")});

    const size_t zeilen = protokoll().zeilen.size();
    modul(2).IstKon = 0;
    trader().Autoclose(2);
    EXPECT_EQ(protokoll().zeilen.size(), zeilen) << "a flat module logs nothing";
}

TEST_F(SignalChannelTest, OtherWindowsWriteTheProtocolThroughProtokolliere)
{
    trader().Protokolliere("Kein Wave-Signal da Signal S:1<Absignal A:2W:1");
    ASSERT_FALSE(protokoll().zeilen.empty());
    EXPECT_EQ(protokoll().zeilen.back().art, 'P');
    EXPECT_EQ(protokoll().zeilen.back().text, "Kein Wave-Signal da Signal S:1<Absignal A:2W:1");
    // Without a protocol the entry does nothing and does not fail.
    tix::Trader ohne;
    ohne.Protokolliere("x");
}

TEST_F(SignalChannelTest, RemoteUpdateSetsVariantAPositionAndRepaints)
{
    HandelsmodulSatz& h = modul(1);
    h.Aktiv = 0;
    h.IstVariante = 2;
    h.Varianten[1].MaxKonLong = 3;
    h.Varianten[1].MaxKonShort = 4;
    h.Varianten[2].MaxKonLong = 9;
    const struct {
        int16_t position, kon;
    } faelle[] = {{1, 3}, {-1, -4}, {0, 0}, {5, 0}};
    for (const auto& c : faelle) {
        trader().RemoteUpdate("DAX", c.position);
        EXPECT_EQ(h.IstKon, c.kon) << c.position;
    }
    EXPECT_EQ(h.Aktiv, 1);
    EXPECT_EQ(f_->marken.geloest, 4);
    EXPECT_EQ(f_->anzeige.info.Label1[1], "TradeID:DAX");
    trader().RemoteUpdate("dax", 1);
    EXPECT_EQ(h.IstKon, 0) << "the id is compared exactly";
}

TEST_F(SignalChannelTest, ModeResetsSwitchTheProducersOff)
{
    for (int k = 0; k <= 30; ++k) Signalmodus[1][k] = kModusAuto;
    Signalmodus[3][4] = Signalmodus[2][5] = kModusTest;
    trader().TriggerWechsel(4);
    trader().DodoDeruWechsel(5);
    trader().ChartWechsel(7);
    EXPECT_EQ(Signalmodus[3][4], kModusAus);
    EXPECT_EQ(Signalmodus[2][5], kModusAus);
    EXPECT_EQ(Signalmodus[1][7], kModusAus);
    EXPECT_EQ(Signalmodus[1][8], kModusAuto);
    trader().SetupWechsel();
    EXPECT_EQ(Signalmodus[1][0], kModusAuto) << "chart window 0 is not touched";
    EXPECT_EQ(Signalmodus[1][30], kModusAus);
    EXPECT_EQ(f_->marken.knoepfeAus, (std::vector<std::pair<int16_t, int16_t>>{{3, 4}, {1, 7}}));
}

}  // namespace
}  // namespace ordertest
