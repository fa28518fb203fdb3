// Putting an order on its way: the PLACEORDER text (or the simulation server's "@PO") from the
// order and its instrument, the order slots and ids every order-making step takes, and the
// link lamps. An order the link did not take stays marked as never received by the broker.
#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"

namespace tix {

using namespace tix::engine;

// A closed order module gives the same false as a link that does not take the text, so callers
// need a single test for an order that did not go out.
bool Trader::senden(const std::string& text, int16_t noProt)
{
    if (!OrderModulGeoeffnet) {
        warning("wollte senden:" + text);
        warning("TWS_senden F:Ordermodul nicht geöffnet");
        return false;
    }
    return n_.link->TWS_senden(text, noProt);
}

int32_t Trader::neueOrderId()
{
    // The counter is raised before it is returned, so it stays the last id handed out: from 41,
    // the caller gets 42 and 42 is stored. Whether an id is left is asked through orderIdFrei, not
    // here.
    NaechsteOrderID = Plus32(NaechsteOrderID, 1);
    n_.anzeige->Label5(core::Str(NaechsteOrderID));
    return NaechsteOrderID;
}

bool Trader::orderIdFrei(const std::string& was)
{
    if (NaechsteOrderID < INT32_MAX) return true;
    warning("Keine Order-ID mehr frei - " + was + " nicht gesendet");
    Hinweis(was + " wird nicht gesendet: es ist keine Order-ID mehr frei, die höchste (" + LStr(INT32_MAX) +
                ") ist schon vergeben (im Orderprotokoll KV" + TagTTMMJJ(core::clock::Date()) + ".prt oder von der Brücke).",
            0);
    return false;
}

void Trader::orderAbgelehnt(int32_t k, const std::string& grund)
{
    schritt("orderAbgelehnt F:", [&] {
        OrderSatz& o = Order(k);
        o.Txt1 = "abgelehnt: " + grund;
        o.Geaendert = -1;
        OrderGridNeu = -1;
        warning("Order " + LStr(o.OrderID) + " abgelehnt: " + grund);
        if (o.Typ != 2 || o.Filled != 0) return;
        const HandelsmodulSatz& h = Modul(o.HMNr);
        // The module may have moved on to a newer order, which must not be taken for the refused
        // one; only its current main order, still without a fill, is reported.
        if (h.OrdNr == k && !h.IstOrder.empty()) n_.positionsModule->OrderAbgelehnt(h.IstOrder, grund);
    });
}

void Trader::methode_placeorder(int32_t onr)
{
    // Declared outside the step so that the error handler can log it; it is still 0 if the step
    // fails before the order is read.
    int16_t wp = 0;
    bool nichtGesendet = false;
    const bool ok = core::StepWith(
                        [&](const core::RuntimeError& r) {
                            warning("m_placeorder F:" + r.text());
                            warning("   Onr=" + core::Str(onr));
                            warning("   WP=" + core::Str(wp));
                            return std::string();
                        },
                        [&] {
                            OrderSatz& o = Order(onr);
                            // A test order leaves before Gesendet or Verschickt is touched, and as
                            // nichtGesendet stays false it is not marked as refused either.
                            if (o.Test != 0) {
                                warning("Test - Order wird simuliert aber nicht weitergeleitet!");
                                return;
                            }
                            wp = o.WPRefNr;
                            // No order reaches the broker without its instrument's fields.
                            const InstrumentSatz& in = HandelbaresInstrument(o.WPRefNr);
                            const std::string q = core::Str(o.Quantity);
                            if (PelmoraModus) {
                                // For a stop the two price fields swap places: a STP with AuxPrice
                                // 99.5 and LmtPrice 0 sends 99.5 first and then 0, while other
                                // types send LmtPrice first.
                                const bool stop = o.OTyp == "STP";
                                const std::string text =
                                    "@PO;" + in.LorID + ";0;" + o.BuySell + ";" + o.OTyp + ";" + q + ";" +
                                    core::Str(stop ? o.AuxPrice : o.LmtPrice) + ";" +
                                    core::Str(stop ? o.LmtPrice : o.AuxPrice) + ";" + core::Str(o.OrderID);
                                if (senden(text, 0)) o.Verschickt = 1;
                                else nichtGesendet = true;
                                return;
                            }
                            // Stored before sending, so ZeigOrder can list the text even when the
                            // link did not take it.
                            o.Gesendet = "PLACEORDER;" + core::Str(o.OrderID) + ";" + o.BuySell + ";" + q + ";" +
                                         in.Symbol + ";" + in.SecType + ";" + in.Expiry + ";" +
                                         core::Str(in.Strike) + ";" + in.Right + ";" + in.Exchange + ";" +
                                         in.Currency + ";" + o.OTyp + ";" + core::Str(o.LmtPrice) + ";" +
                                         core::Str(o.AuxPrice) + ";;;;;" + o.FAProfil + ";";
                            if (senden(o.Gesendet, 0)) o.Verschickt = 1;
                            else nichtGesendet = true;
                        }) == 0;
    (void)ok;
    // The broker never saw it: nothing of it can fill, whatever the state driver does with it.
    if (nichtGesendet) orderAbgelehnt(onr, "nicht gesendet, QVTRANS nicht erreichbar");
    schritt("m_placeorder F:", [&] { ZeigOrder(onr); });
}

void Trader::ZeigOrder(int32_t onr)
{
    const OrderSatz& o = Order(onr);
    n_.modulMarken->ZeigModulStatus(o.HMNr);
    n_.anzeige->SList2Add(ZeitHMS(core::clock::Now()) + " Order:" + o.Gesendet);
}

void Trader::inc_orders()
{
    OrderZahl = Plus32(OrderZahl, 1);
    // The table grows when the count reaches OrderMax, not after it: with both at 0 the first call
    // gives OrderZahl 1, OrderMax 50 and 51 elements, so index OrderZahl is valid on return.
    if (OrderZahl < OrderMax) return;
    OrderMax += 50;
    // Resizing can move the records, so a reference into Orders taken before this call must not be
    // used after it.
    Orders.resize(static_cast<size_t>(OrderMax) + 1);
    warning("Ordermax->" + core::Str(OrderMax));
}

void Trader::inc_executions()
{
    ExecutionZahl = Plus32(ExecutionZahl, 1);
    if (ExecutionZahl < ExecutionMax && ExecutionZahl < static_cast<int32_t>(Executions.size())) return;
    ExecutionMax += 50;
    Executions.resize(static_cast<size_t>(ExecutionMax) + 1);
}

void Trader::shapes()
{
    if (n_.link->Verbunden()) {
        n_.anzeige->Lampe(0, 65280);
        n_.anzeige->VerbindungsKnoepfe(true);
        lampeGruen_ = true;
    } else {
        // lampeGruen_ holds the state of the previous call, so a lost connection is logged once
        // and not at each refresh while it is down.
        if (lampeGruen_) warning("Connection Lampe -> rot");
        n_.anzeige->Lampe(0, 255);
        n_.anzeige->VerbindungsKnoepfe(false);
        lampeGruen_ = false;
    }
    const int64_t jetzt = Jetzt();
    // Green up to and including 1000 ms after the last sending, grey from 1001 ms on; the next
    // lamp does the same for received data.
    n_.anzeige->Lampe(1, jetzt - n_.link->ZeitLetztesSenden() <= 1000 ? 65280 : 8421504);
    n_.anzeige->Lampe(2, jetzt - n_.link->ZeitLetzteDaten() <= 1000 ? 65280 : 8421504);
}

}  // namespace tix
