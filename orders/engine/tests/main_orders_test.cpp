// Main orders, their placement and the child orders of a fill: variants, sides and quantities,
// the exact order texts, the price-step rounding and the worked bracket example.
#include "engine_fixture.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/runtime_error.h"

namespace ordertest {
namespace {

using namespace tix;

class MainOrderTest : public EngineTest {
protected:
    // A main order 1 of module 1 as the building leaves it, already filled by the caller's count.
    OrderSatz& hauptorder(const std::string& seite, int menge)
    {
        trader().inc_orders();
        OrderSatz& o = Orders[static_cast<size_t>(OrderZahl)];
        o.Typ = 2;
        o.HMNr = 1;
        o.BuySell = seite;
        o.Quantity = menge;
        o.OTyp = "MKT";
        o.TIF = "DAY";
        o.WPRefNr = 1;
        // NaechsteOrderID holds the last id given out and is raised before use: from 0, the first
        // order gets id 1.
        SetzeOrderID(OrderZahl, ++NaechsteOrderID);
        // The module must point to its order, as it does after a real build, for the two to be
        // found from each other.
        modul(1).OrdNr = OrderZahl;
        return o;
    }
};

TEST_F(MainOrderTest, VariantsSidesAndQuantities)
{
    // vorher changes the fresh module, text is put into NextOrder, and zeilen must occur in the
    // protocol in that order. An empty pruefe is skipped.
    struct Fall {
        const char* name;
        std::function<void(HandelsmodulSatz&)> vorher;
        std::string text;
        std::string frame;  // "" = nothing sent
        std::vector<std::string> zeilen;
        std::function<void(const HandelsmodulSatz&)> pruefe;
    };
    // Builds a limit action (type 1) of 30 s whose offset from the signal price is given in
    // points.
    const auto limitAktion = [](HandelsmodulSatz& h, int v, float punkte) {
        h.Varianten[static_cast<size_t>(v)].Aktionen[1] = Aktion{1, 30, punkte, 0};
    };
    // The quantity is the distance from the present position to the target, and its sign gives the
    // side. A limit offset is added when buying and taken off when selling: a short at 50 with
    // offset 2 goes out at 48, and with offset -2 at 52, on the other side of the price. Inverting
    // turns the long target of 2 into a sale of 2.
    const std::vector<Fall> faelle = {
        {"limit at the signal price plus the offset", [&](HandelsmodulSatz& h) { limitAktion(h, 1, 0.5f); },
         "O=L;L=101.5", placeorder(1, "BUY", 2, "LMT", " 102", " 0"), {"Mo 1 Variante  1 = A", "Mo1 plc O"},
         [](const HandelsmodulSatz& h) {
             // The limit is 101.5 + 0.5 = 102, while SignalPreis keeps the 101.5 of the signal.
             EXPECT_EQ(h.OrderKon, 2);
             EXPECT_EQ(h.SollKon, 2);
             EXPECT_EQ(h.Action, 1);
             EXPECT_EQ(h.Status, 1);
             EXPECT_EQ(h.IstOrder, "O=L;L=101.5");
             EXPECT_EQ(Orders[1].SignalPreis, 101.5f);
         }},
        {"a reversal is one order", [](HandelsmodulSatz& h) {
             // From -3 to +1 is 4 contracts, sent as one order and not as 3 to close and 1 to
             // open.
             h.IstKon = -3;
             h.Varianten[1].MaxKonLong = 1;
         }, "O=L;L=100", placeorder(1, "BUY", 4, "MKT", " 0", " 0"), {}, {}},
        {"short limit below the price", [&](HandelsmodulSatz& h) { limitAktion(h, 1, 2); }, "O=S;L=50",
         placeorder(1, "SELL", 2, "LMT", " 48", " 0"), {}, {}},
        {"a negative offset turns the side", [&](HandelsmodulSatz& h) { limitAktion(h, 1, -2); }, "O=S/XL;L=50",
         placeorder(1, "SELL", 2, "LMT", " 52", " 0"), {}, {}},
        {"inverted module", [](HandelsmodulSatz& h) { h.Invertieren = 1; }, "O=L;L=100",
         placeorder(1, "SELL", 2, "MKT", " 0", " 0"), {}, {}},
        {"market exit whatever the actions", [&](HandelsmodulSatz& h) {
             // All three actions are limit orders, so a frame with MKT and price 0 shows that none
             // of them was used.
             h.IstKon = 2;
             for (int a = 1; a <= 3; ++a) h.Varianten[1].Aktionen[static_cast<size_t>(a)] = Aktion{1, 30, 1, 0};
         }, "O=XSM;L=0", placeorder(1, "SELL", 2, "MKT", " 0", " 0"), {},
         [](const HandelsmodulSatz& h) { EXPECT_EQ(h.Action, 0) << "a market exit uses no action"; }},
        {"XL goes flat from short", [](HandelsmodulSatz& h) { h.IstKon = -1; }, "O=XL;L=100",
         placeorder(1, "BUY", 1, "MKT", " 0", " 0"), {}, {}},
        {"a forced variant", [](HandelsmodulSatz& h) { h.Varianten[3].MaxKonLong = 3; }, "O=(L/XS);L=100;V=3",
         placeorder(1, "BUY", 3, "MKT", " 0", " 0"), {"Variante 3 extern übermittelt!"},
         [](const HandelsmodulSatz& h) {
             // V=3 applies to this order alone: IstVariante is 3, while SollVariante keeps the 1
             // that the sequence "A" calls for.
             EXPECT_EQ(h.IstVariante, 3);
             EXPECT_EQ(h.SollVariante, 1);
         }},
        {"next action is no action", [](HandelsmodulSatz& h) { h.Varianten[1].Aktionen[1].Typ = 2; }, "O=L;L=100", "",
         {"!! Action=nichts tun !!"}, [](const HandelsmodulSatz& h) { EXPECT_EQ(h.Action, 0); }},
        {"a market exit needs no action", [](HandelsmodulSatz& h) {
             // The same action type that refuses an entry must not keep a position from being
             // closed at market.
             h.IstKon = 1;
             h.Varianten[1].Aktionen[1].Typ = 2;
         }, "O=XLM;L=0", placeorder(1, "SELL", 1, "MKT", " 0", " 0"), {}, {}},
        {"a forced variant without action is refused", [](HandelsmodulSatz& h) { h.Varianten[2].Aktionen[1].Typ = 2; },
         "O=L;L=100;V=2", "", {"Variante 2 extern übermittelt!", "!! Action=nichts tun !!"}, {}},
        {"an unknown action type counts as none", [](HandelsmodulSatz& h) { h.Varianten[1].Aktionen[1].Typ = 7; },
         "O=L;L=100", "", {"!! Action=nichts tun !!"}, {}},
        {"limit without price", [&](HandelsmodulSatz& h) { limitAktion(h, 1, 0); }, "O=L", "",
         {"!! Kein Limitpreis übermittelt!"}, {}},
        {"target equals the position", [](HandelsmodulSatz& h) { h.IstKon = 2; }, "O=L;L=100", "",
         {"Keine Null-Order möglich!"}, {}},
        {"a quantity beyond 16 bits is refused", [](HandelsmodulSatz& h) {
             // 32767 - (-2) = 32769 is 2 above the largest 16-bit value. The order must be
             // refused, because a wrapped quantity would be negative.
             h.IstKon = -2;
             h.Varianten[1].MaxKonLong = 32767;
         }, "O=L;L=100", "", {"Kontraktzahl 32769 zu groß - keine Order!"}, {}},
        {"a text that does not parse", [](HandelsmodulSatz&) {}, "O=L;L=100;D=256", "",
         {"machmainorder  4 f:Überlauf"}, {}},
        {"a test order is built and kept", [](HandelsmodulSatz&) {}, "O=L;L=100;D=1", "",
         {"Mo1 plc O", "Test - Order wird simuliert aber nicht weitergeleitet!"},
         [](const HandelsmodulSatz& h) {
             // The test order takes slot 1 and id 1 and sets the module's status like a real one;
             // only the frame is not sent.
             EXPECT_EQ(Orders[1].Test, 1);
             EXPECT_EQ(Orders[1].OrderID, 1);
             EXPECT_EQ(h.Status, 1);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // GoogleTest runs SetUp and TearDown once per test, not per case. Calling them here in
        // reverse order gives each case a fresh engine and leaves the last SetUp for the
        // framework's own TearDown.
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        f.vorher(h);
        // The text goes straight into the module's slot, past the signal record, so that one
        // MainLoop pass builds the order.
        h.NextOrder = f.text;
        trader().MainLoop();
        EXPECT_EQ(gesendet(), f.frame.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.frame});
        EXPECT_TRUE(protokollFolge(f.zeilen)) << protokollText();
        // The trade number goes up for refused signals too, so a refusal also moves the variant
        // sequence on.
        EXPECT_EQ(h.TNr, 1);
        EXPECT_EQ(h.NextOrder, "") << "a signal is taken once";
        // An empty frame alone does not mean a refusal: the test order sends nothing either, but
        // has status 1 and keeps its slot.
        if (f.frame.empty() && h.Status == 0) {
            EXPECT_EQ(h.IstOrder, "");
            EXPECT_EQ(OrderZahl, 0) << "a refusal takes no order slot";
        }
        if (f.pruefe) f.pruefe(h);
    }
}

TEST_F(MainOrderTest, TheVariantSequenceWalksTradeByTrade)
{
    // The trade number before the signal picks the letter: in "DCBA", after one trade, it is the
    // second, C, so variant 3. Past the end the last letter holds, so "AB" stays at B after two
    // trades. An empty sequence or a character that names no variant gives variant 1.
    const struct {
        std::string ablauf;
        int16_t tnrVorher;
        uint8_t variante;
    } faelle[] = {{"AB", 0, 1}, {"AB", 1, 2}, {"AB", 2, 2}, {"AX", 1, 1}, {"", 0, 1}, {"0", 3, 1}, {"DCBA", 1, 3}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.ablauf + " after trade " + std::to_string(c.tnrVorher));
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        h.VariantenAblauf = c.ablauf;
        h.TNr = c.tnrVorher;
        // Only the expected variant gets 5 contracts while the others keep 2, so the quantity in
        // the frame also shows which one was used.
        h.Varianten[c.variante].MaxKonLong = 5;
        h.NextOrder = "O=L;L=100";
        trader().MainLoop();
        EXPECT_EQ(h.IstVariante, c.variante);
        EXPECT_EQ(gesendet(), std::vector<std::string>{placeorder(1, "BUY", 5, "MKT", " 0", " 0")});
    }
}

TEST_F(MainOrderTest, OrderTexts)
{
    // Simulation texts carry the id at the end and only the instrument's ID. Their two prices
    // change places with the type: a stop gives aux 3940 and then 0, a limit gives 3950.5 and then
    // 0. The normal frame always has the limit price before aux.
    const struct {
        const char* name;
        int16_t pelmora;
        std::string seite, typ;
        int menge, id;
        float lmt, aux;
        std::string fa, frame;
    } faelle[] = {
        {"limit sell", 0, "SELL", "LMT", 1, 101, 3950.5f, 0, "", placeorder(101, "SELL", 1, "LMT", " 3950.5", " 0")},
        {"small and negative prices", 0, "BUY", "STP", 3, 5, 0.25f, -2.5f, "FA1",
         placeorder(5, "BUY", 3, "STP", " .25", "-2.5", "FA1")},
        {"simulation stop puts aux first", 1, "SELL", "STP", 1, 101, 0, 3940, "", "@PO;FDAX;0;SELL;STP; 1; 3940; 0; 101"},
        {"simulation limit", 1, "BUY", "LMT", 2, 7, 3950.5f, 0, "", "@PO;FDAX;0;BUY;LMT; 2; 3950.5; 0; 7"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        modul(1);
        PelmoraModus = c.pelmora;
        OrderSatz& o = hauptorder(c.seite, c.menge);
        o.OTyp = c.typ;
        o.LmtPrice = c.lmt;
        o.AuxPrice = c.aux;
        o.FAProfil = c.fa;
        // Replaces the id 1 from hauptorder, so that the id in the frame is known to come from the
        // order and not from its slot number.
        SetzeOrderID(1, c.id);
        trader().methode_placeorder(1);
        EXPECT_EQ(gesendet(), std::vector<std::string>{c.frame});
        EXPECT_EQ(o.Gesendet, c.pelmora ? "" : c.frame) << "the simulation text is not kept";
        EXPECT_EQ(o.Verschickt, 1);
        // The list entry repeats Gesendet, so for a simulation order nothing follows the colon.
        EXPECT_EQ(f_->anzeige.slist2.back(), "10:00:00 Order:" + o.Gesendet);
        EXPECT_EQ(f_->marken.gezeigt.back(), 1);
    }
}

TEST_F(MainOrderTest, AnOrderThatCannotGoOutStaysUnsent)
{
    // gespeichert tells how far the attempt got. A test order or an unusable instrument stops
    // before a text is stored, so Gesendet stays empty; a closed order module or a link that
    // refuses comes later and leaves the text in the order.
    struct Fall {
        const char* name;
        std::function<void(OrderSatz&)> vorher;
        bool gespeichert;
        std::vector<std::string> zeilen;
    };
    // Instrument 0 is refused like 2, although the table has an element 0. The lambda for the link
    // captures this and not the fake, because SetUp makes a new f_ for each case.
    const std::vector<Fall> faelle = {
        {"test order", [](OrderSatz& o) { o.Test = 1; }, false,
         {"Test - Order wird simuliert aber nicht weitergeleitet!"}},
        {"order module not opened", [](OrderSatz&) { OrderModulGeoeffnet = 0; }, true,
         {"wollte senden:" + placeorder(1, "BUY", 2, "MKT", " 0", " 0"), "TWS_senden F:Ordermodul nicht geöffnet"}},
        {"link not logged on", [this](OrderSatz&) { f_->link.nimmtAn = false; }, true,
         {"wollte senden:" + placeorder(1, "BUY", 2, "MKT", " 0", " 0")}},
        {"no instrument", [](OrderSatz& o) { o.WPRefNr = 0; }, false,
         {"m_placeorder F:Index außerhalb des gültigen Bereichs", "   Onr= 1", "   WP= 0"}},
        {"instrument beyond the table", [](OrderSatz& o) { o.WPRefNr = 2; }, false,
         {"m_placeorder F:Index außerhalb des gültigen Bereichs", "   Onr= 1", "   WP= 2"}},
        {"instrument marked for deletion", [](OrderSatz&) { Instrumente[1].Loeschen = 1; }, false,
         {"m_placeorder F:Instrument ist zum Löschen markiert", "   Onr= 1", "   WP= 1"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        modul(1);
        OrderSatz& o = hauptorder("BUY", 2);
        f.vorher(o);
        trader().methode_placeorder(1);
        EXPECT_TRUE(gesendet().empty());
        // Both fields must stay 0, or the order would look as if it were at the broker.
        EXPECT_EQ(o.Verschickt, 0);
        EXPECT_EQ(o.Status, 0);
        EXPECT_EQ(o.Gesendet.empty(), !f.gespeichert);
        EXPECT_TRUE(protokollFolge(f.zeilen)) << protokollText();
        EXPECT_EQ(f_->anzeige.slist2.size(), 1u) << "the order list shows the attempt";
    }
}

TEST_F(MainOrderTest, OrderSlotsGrowInFifties)
{
    trader().inc_orders();
    EXPECT_EQ(OrderMax, 50);
    // The table grows when the count reaches the maximum, not when it passes it: order 50 already
    // brings 100, so there is always a free slot. The 101 elements are slots 1 to 100 and the
    // unused slot 0.
    for (int i = 2; i <= 50; ++i) trader().inc_orders();
    EXPECT_EQ(OrderMax, 100);
    EXPECT_EQ(Orders.size(), 101u);
    EXPECT_EQ(protokoll().texte(), (std::vector<std::string>{"Ordermax-> 50", "Ordermax-> 100"}));
}

TEST(KorrekturPreis, RoundsToThePriceStep)
{
    // The price is counted in steps, rounded and multiplied back: 3950.3 / 0.5 = 7900.6 becomes
    // 7901, which is 3950.5. Exact halves go down in these cases: 400.5 steps of 0.25 become 400,
    // so 100.125 gives 100. A negative price keeps its sign.
    const struct {
        float preis, schritt, ergebnis;
    } faelle[] = {
        {3950.3f, 0.5f, 3950.5f}, {100.125f, 0.25f, 100.0f}, {3950.5f, 1, 3950},   {12.3f, 0.1f, 12.3f},
        {1.23456f, 0.0005f, 1.2345f}, {3960.3f, 0.5f, 3960.5f}, {-2.26f, 0.01f, -2.26f},
        {0.00025f, 0.00025f, 0.0002f},  // the tolerance is 0.3 of a unit, not a half
    };
    for (const auto& c : faelle)
        EXPECT_FLOAT_EQ(tix::Trader::KorrekturPreis(c.preis, c.schritt), c.ergebnis) << c.preis << " / " << c.schritt;
    // A step of 0 throws instead of returning a price; callers have to deal with it, as
    // checkmakechild does by writing the error to the protocol.
    EXPECT_THROW(tix::Trader::KorrekturPreis(100, 0), core::RuntimeError);
}

TEST_F(MainOrderTest, TheWorkedBracketExample)
{
    HandelsmodulSatz& h = modul(1);
    Variante& a = h.Varianten[1];
    // AutoStop 3 asks for both a profit target and a stop; 1 is the target alone and 2 the stop
    // alone.
    a.AutoStop = 3;
    a.GM1 = 10;
    a.SL1 = 5;
    // Limits the stop to 1 contract, while the target still covers both.
    a.ASKon = 1;
    // With 119 as the last id, the main order gets 120 and its children 121 and 122.
    NaechsteOrderID = 119;
    // The signal step already sends the order, so the fill can name id 120 at once. The fill price
    // 3950.3 is first put on the step, giving 3950.5, and the children are measured from there:
    // 3950.5 + 10 = 3960.5 for the target and 3950.5 - 5 = 3945.5 for the stop.
    spiele({sig("O=L;L=3950"), bridge("ORDERSTATUS; 120;Filled; 2; 0; 3950.3; 0; 0")});
    EXPECT_EQ(gesendet(), (std::vector<std::string>{placeorder(120, "BUY", 2, "MKT", " 0", " 0"),
                                                     placeorder(121, "SELL", 2, "LMT", " 3960.5", " 0"),
                                                     placeorder(122, "SELL", 1, "STP", " 0", " 3945.5")}));
    EXPECT_TRUE(protokollFolge({"Preiskorrektur:  3950.3-> 3950.5", "Mo1 mkCh PT", "Mo1 mkCh SL"})) << protokollText();
    EXPECT_EQ(f_->anzeige.label5, " 122");
    // The two children name each other by slot number, not by order id.
    EXPECT_EQ(Orders[2].SisNr, 3);
    EXPECT_EQ(Orders[3].SisNr, 2);
    EXPECT_EQ(Orders[1].ChildCt, 2);
    EXPECT_EQ(Orders[2].MainNr, 1);
    EXPECT_EQ(h.IstKon, 2);
    EXPECT_EQ(h.Status, 3);
    EXPECT_FLOAT_EQ(Orders[1].Price, 3950.3f) << "the booked price is the broker's";
}

// When no order id is left (the highest was sent already, as today's order protocol gives it
// at start), neither a main order nor a child takes a slot or goes out: the protocol and one
// notice each say why, and the signal is used up rather than tried again every loop.
TEST_F(MainOrderTest, WithoutAFreeOrderIdNoOrderGoesOutAndANoticeSaysWhy)
{
    // letzteId is the last id used, so INT32_MAX - 2 leaves exactly two: one for the main order
    // and one for the target, which is built before the stop.
    struct Fall {
        const char* name;
        int32_t letzteId;
        std::vector<std::string> frames;
        std::vector<std::string> wasNicht;  // the beginnings of the notices
    } faelle[] = {
        {"no id left for the main order", INT32_MAX, {}, {"Die Order von Trademodul 1 wird nicht gesendet"}},
        {"the last id for the main order, none for its children", INT32_MAX - 1,
         {placeorder(INT32_MAX, "BUY", 2, "MKT", " 0", " 0")},
         {"Das Kursziel von Trademodul 1 wird nicht gesendet", "Der Stop von Trademodul 1 wird nicht gesendet"}},
        {"the last id for the target, none for the stop", INT32_MAX - 2,
         {placeorder(INT32_MAX - 1, "BUY", 2, "MKT", " 0", " 0"), placeorder(INT32_MAX, "SELL", 2, "LMT", " 3960", " 0")},
         {"Der Stop von Trademodul 1 wird nicht gesendet"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        h.Varianten[1].AutoStop = 3;
        h.Varianten[1].GM1 = 10;
        h.Varianten[1].SL1 = 5;
        NaechsteOrderID = f.letzteId;
        // The sum is made in 64 bits because INT32_MAX + 1 overflows an int32_t, which is
        // undefined. In the first case the line thus names an id that no order has, and it must
        // not cause a second notice.
        spiele({sig("O=L;L=3950"), bridge("ORDERSTATUS; " + std::to_string(static_cast<int64_t>(f.letzteId) + 1) + ";Filled; 2; 0; 3950; 0; 0")});
        EXPECT_EQ(gesendet(), f.frames);
        // This has to stop the test on a mismatch, since the loop below indexes hinweise_ by the
        // expected count.
        ASSERT_EQ(hinweise_.size(), f.wasNicht.size());
        for (size_t i = 0; i < f.wasNicht.size(); ++i) {
            // rfind with position 0 can only match at the beginning, so it tests for a prefix.
            EXPECT_EQ(hinweise_[i].rfind(f.wasNicht[i], 0), 0u) << hinweise_[i];
            EXPECT_NE(hinweise_[i].find("keine Order-ID mehr frei"), std::string::npos) << hinweise_[i];
        }
        // The protocol line is made from the notice by cutting it before " wird", which gives
        // "Keine Order-ID mehr frei - Der Stop von Trademodul 1 nicht gesendet".
        for (const std::string& was : f.wasNicht)
            EXPECT_TRUE(protokollFolge({"Keine Order-ID mehr frei - " + was.substr(0, was.find(" wird")) + " nicht gesendet"}))
                << protokollText();
        EXPECT_EQ(OrderZahl, static_cast<int32_t>(f.frames.size()));
        EXPECT_EQ(h.NextOrder, "");
        // The counter must stay at its highest value; one more increment would wrap it to negative
        // ids.
        EXPECT_EQ(NaechsteOrderID, INT32_MAX);
    }
}

// A main order the broker refuses (an error about its id), or that the link never took, says so
// in its Txt1 and the protocol and hands its signal back to the source, as long as nothing of it
// filled; a confirmed cancel (202) and an error after a fill are no refusal.
TEST_F(MainOrderTest, ARefusedMainOrderSaysSoAndGoesBackToItsSignal)
{
    // The source and time fields are included because the signal has to come back word for word.
    const std::string signal = "O=L/XS;L=3950;Q=TM1;T=10:00:00";
    // txt1 and zurueck are separate since an error after a part fill still writes its text and
    // ends the order with status 5, but a repeated signal would then trade the filled contract
    // twice. Where the link never took the order, the status stays 0. An error for id -1 belongs
    // to no order and changes nothing.
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        std::vector<Schritt> danach;
        const char* txt1;         // "" = none
        int16_t status;
        bool zurueck;             // handed back to the signal's source
    } faelle[] = {
        {"not connected", [] {}, {bridge("ERRMSG; 1;504;Not connected")}, "abgelehnt: 504 Not connected", 5, true},
        {"refused by the broker", [] {}, {bridge("ERRMSG; 1;201;Order rejected - reason:margin")},
         "abgelehnt: 201 Order rejected - reason:margin", 5, true},
        {"a price off the tick", [] {}, {bridge("ERRMSG; 1;110;The price does not conform")},
         "abgelehnt: 110 The price does not conform", 5, true},
        {"never taken by the link", [this] { f_->link.nimmtAn = false; }, {},
         "abgelehnt: nicht gesendet, QVTRANS nicht erreichbar", 0, true},
        {"a confirmed cancel", [] {}, {bridge("ERRMSG; 1;202;Order Canceled")}, "", 5, false},
        {"an error after a part fill", [] {},
         {bridge("ORDERSTATUS; 1;Submitted; 1; 1; 3950; 0; 0"), bridge("ERRMSG; 1;504;Not connected")},
         "abgelehnt: 504 Not connected", 5, false},
        {"an error of another id", [] {}, {bridge("ERRMSG; -1;504;Not connected")}, "", 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        modul(1);
        // Must come after SetUp, which replaces the link fake whose nimmtAn is changed here.
        f.vorher();
        std::vector<Schritt> schritte{sig(signal)};
        schritte.insert(schritte.end(), f.danach.begin(), f.danach.end());
        spiele(schritte);
        ASSERT_GE(OrderZahl, 1);
        EXPECT_EQ(Orders[1].Txt1, f.txt1);
        EXPECT_EQ(Orders[1].Status, f.status);
        const auto& zurueck = f_->positionsModule.abgelehnt;
        if (f.zurueck) {
            ASSERT_EQ(zurueck.size(), 1u);
            EXPECT_EQ(zurueck[0].first, signal);
            // The source gets the bare reason; the prefix "abgelehnt: " is added only in Txt1 and
            // the protocol.
            EXPECT_EQ("abgelehnt: " + zurueck[0].second, f.txt1);
            EXPECT_TRUE(protokollFolge({"Order 1 " + std::string(f.txt1)})) << protokollText();
        } else {
            EXPECT_TRUE(zurueck.empty());
        }
    }
}

TEST_F(MainOrderTest, ChildOrdersOfAFill)
{
    // istKon is the position after the fill, neu the number of contracts just filled and preis
    // their price. An empty frames means that no child may be made.
    struct Fall {
        const char* name;
        int16_t sollKon, istKon, autoStop, agKon;
        int32_t neu;
        float preis;
        std::vector<std::string> frames;
    };
    // For a long position the target lies above the price and the stop below; for a short one they
    // change places, so a fill at 100 gives 90 and 105. When 3 filled contracts only leave a
    // position of 1, the child is for 1. With AGKon 2, a fill of 1 that brings the position to 3
    // adds no target, since the 2 contracts before it already used up the count.
    const std::vector<Fall> faelle = {
        {"no automatic stop", 2, 2, 0, 0, 2, 3950.3f, {}},
        {"flat target", 0, 2, 3, 0, 2, 3950, {}},
        {"profit target only", 2, 2, 1, 0, 2, 3950, {placeorder(2, "SELL", 2, "LMT", " 3960", " 0")}},
        {"stop loss only", 2, 2, 2, 0, 2, 3950, {placeorder(2, "SELL", 2, "STP", " 0", " 3945")}},
        {"short position", -1, -1, 3, 0, 1, 100,
         {placeorder(2, "BUY", 1, "LMT", " 90", " 0"), placeorder(3, "BUY", 1, "STP", " 0", " 105")}},
        {"a fill that crossed sides protects the new side only", 2, 1, 1, 0, 3, 100,
         {placeorder(2, "SELL", 1, "LMT", " 110", " 0")}},
        {"the target count covers the position", 3, 3, 1, 2, 1, 100, {}},
        {"the target count covers a first fill", 3, 2, 1, 2, 2, 100, {placeorder(2, "SELL", 2, "LMT", " 110", " 0")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        // checkmakechild is called directly, so the values a signal and a fill would have left in
        // the module are set by hand. IstVariante must be set, as it picks the variant whose stops
        // apply.
        h.SollKon = f.sollKon;
        h.IstKon = f.istKon;
        h.IstVariante = 1;
        h.Varianten[1].AutoStop = f.autoStop;
        h.Varianten[1].GM1 = 10;
        h.Varianten[1].SL1 = 5;
        h.Varianten[1].AGKon = f.agKon;
        hauptorder(f.sollKon >= 0 ? "BUY" : "SELL", 2);
        trader().checkmakechild(1, f.neu, f.preis);
        EXPECT_EQ(gesendet(), f.frames);
        EXPECT_EQ(Orders[1].ChildCt, static_cast<int32_t>(f.frames.size()));
        // A single child has no partner to name, so its SisNr must be 0 and not its own slot.
        if (f.frames.size() == 1) {
            EXPECT_EQ(Orders[2].SisNr, 0);
        }
    }
}

TEST_F(MainOrderTest, NoChildWithoutATradableInstrument)
{
    HandelsmodulSatz& h = modul(1);
    h.SollKon = h.IstKon = 2;
    h.IstVariante = 1;
    h.Varianten[1].AutoStop = 3;
    hauptorder("BUY", 2);
    Instrumente[1].Loeschen = 1;
    trader().checkmakechild(1, 2, 3950);
    // The deletion mark is taken back first, or it would refuse the second call too and the zero
    // step would never be reached.
    Instrumente[1].Loeschen = 0;
    Instrumente[1].Schrittweite = 0;
    trader().checkmakechild(1, 2, 3950);
    EXPECT_TRUE(gesendet().empty());
    // Only the main order may hold a slot: both refusals come before a child order is created, and
    // the error ends in the protocol without leaving the call.
    EXPECT_EQ(OrderZahl, 1);
    EXPECT_TRUE(protokollFolge({"checkmakechild f:Instrument ist zum Löschen markiert",
                                "checkmakechild f:Division durch Null"}))
        << protokollText();
}

}  // namespace
}  // namespace ordertest
