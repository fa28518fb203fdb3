// The broker's reports on orders: status with fills, permanent ids, open orders, and the
// lookups by id. Main orders book their fills, move the module's position and get their child
// orders; child orders of a bracket cancel their main order and sister on a fill and hand the
// module its state back when the last child is done.
#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/number_texts.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>

namespace tix {

using namespace tix::engine;

namespace {

// The price of the newly filled batch from the cumulative averages, cut to thousandths.
float batchPreis(float schnitt, int32_t gefuellt, const OrderSatz& o, int32_t neu)
{
    // The record must still hold the counts from before this batch, so this runs ahead of
    // bucheFill, and neu must not be 0. With 2 contracts at 100 booked and a report of 5 at 103,
    // the batch is (515 - 200) / 3 = 105.
    const float p = static_cast<float>(
        (static_cast<double>(schnitt) * gefuellt - static_cast<double>(o.AvgPrice) * o.Filled) / neu);
    // The 0.1 keeps a price that float stores slightly too low from losing a thousandth: 0.7 is
    // held as 0.69999999, which would otherwise be cut to 0.699.
    return static_cast<float>(core::Int(static_cast<double>(p) * 1000 + 0.1) / 1000);
}

bool istCancelText(const std::string& s)
{
    // The comparison is exact and in capitals, so the text must have gone through Gross. The
    // pending forms are left out because they announce a cancel and do not complete it.
    return s == "CANCELLED" || s == "CANCELLED BY QV" || s == "CANCELLED BY ERROR" || s == "APICANCELLED";
}

bool istErledigt(int16_t status) { return status == 3 || status == 5; }

// Books a batch of neu contracts at p: the order's counts and prices, the module's position.
void bucheFill(OrderSatz& o, HandelsmodulSatz& h, int32_t gefuellt, int32_t rest, float schnitt, float p, int32_t neu)
{
    o.Filled = gefuellt;
    o.Rem = rest;
    o.Price = p;
    o.AvgPrice = schnitt;
    // Only the new batch moves the position, while Filled and AvgPrice are cumulative: a SELL
    // batch of 2 takes IstKon from 3 to 1.
    h.IstKon = Plus16(h.IstKon, o.BuySell == "BUY" ? neu : -neu);
}

}  // namespace

int32_t Trader::SucheOrderId(int32_t id) const
{
    return OrderZahl < 1 ? 0 : SucheOrderIdSchnell(id);
}

int32_t Trader::SucheExecution(int32_t id) const
{
    // One id can have several rows, one for each filled count, so the search runs backwards to
    // find the latest.
    for (int32_t i = ExecutionZahl; i >= 1; --i)
        if (Executions[static_cast<size_t>(i)].OrderID == id) return i;
    return 0;
}

int32_t Trader::SucheOrderPermid(const std::string& permId) const
{
    for (int32_t i = 1; i <= OrderZahl; ++i)
        if (Orders[static_cast<size_t>(i)].PermID == permId) return i;
    return 0;
}

void Trader::OpenOrder1EventHandler(const Felder&) {}
void Trader::OpenOrder2EventHandler(const Felder&) {}

void Trader::OrderStatusEventHandler(const Felder& felder)
{
    const std::string prefix = "OrderStatusEventHandler F:";
    // A message that is too short yields empty text for the absent fields instead of reading past
    // the end.
    const auto feld = [&](size_t n) { return n < felder.size() ? felder[n] : std::string(); };
    int32_t id = 0, gefuellt = 0, rest = 0;
    float schnitt = 0;
    schritt(prefix, [&] { id = core::CLng(core::Val(feld(2))); });
    const std::string statusRoh = feld(3);
    const std::string status = Gross(statusRoh);
    schritt(prefix, [&] { gefuellt = core::CLng(core::Val(feld(4))); });
    schritt(prefix, [&] { rest = core::CLng(core::Val(feld(5))); });
    schritt(prefix, [&] { schnitt = core::CSng(core::Val(feld(6))); });

    const int32_t k = SucheOrderId(id);
    if (k == 0) {
        l2add("Orderstatus unbek.Orderid" + core::Str(id));
        // Raising the counter keeps neueOrderId from handing out an id the broker already uses:
        // after a report for 120 with the counter at 100, the next new order gets 121.
        if (id > NaechsteOrderID) {
            NaechsteOrderID = id;
            n_.anzeige->Label5(core::Str(NaechsteOrderID));
        }
        // The keep-alive repeats the status of every open order; one row per filled count.
        for (int32_t e = 1; e <= ExecutionZahl; ++e) {
            const ExecutionSatz& x = Executions[static_cast<size_t>(e)];
            if (x.OrderID == id && x.Filled == gefuellt) return;
        }
        schritt(prefix, [&] {
            inc_executions();
            ExecutionSatz& x = Executions[static_cast<size_t>(ExecutionZahl)];
            x = ExecutionSatz{};
            x.Filled = gefuellt;
            x.OrderID = id;
            x.Price = schnitt;
            x.Geaendert = -1;
            ExecGridNeu = -1;
        });
        return;
    }

    // A waiting copy of Typ 5 shares its sister's id but sits in a higher slot, so the lookup
    // finds the sister and the report is booked there.
    const uint8_t typ = Orders[static_cast<size_t>(k)].Typ;
    if (typ == 2) hauptorderStatus(k, gefuellt, rest, schnitt, status);
    else if (typ == 3) childorderStatus(k, gefuellt, rest, schnitt, status, statusRoh);

    schritt(prefix, [&] {
        OrderSatz& o = Orders[static_cast<size_t>(k)];
        o.Geaendert = -1;
        OrderGridNeu = -1;
        ModulGridNeu = -1;
        Modul(o.HMNr).Geaendert = -1;
    });
    // Comes last so that one write covers whatever this report changed in the modules; an
    // unchanged state writes nothing.
    SichernPositionen();
}

void Trader::hauptorderStatus(int32_t k, int32_t gefuellt, int32_t rest, float schnitt, const std::string& status)
{
    const std::string prefix = "OrderStatusEventHandler F:";
    // The broker reports cumulative counts, so a repeated status gives 0 and books nothing. A
    // negative difference is only logged, but the status text below is still evaluated.
    const int32_t neu = gefuellt - Orders[static_cast<size_t>(k)].Filled;
    if (neu < 0) {
        warning("!Filled läuft rückwärts! - ignoriert (" + LStr(neu) + ")");
    } else if (neu > 0) {
        schritt(prefix, [&] {
            OrderSatz& o = Orders[static_cast<size_t>(k)];
            HandelsmodulSatz& h = Modul(o.HMNr);
            // A late report of an earlier main order must not start the current order's clock.
            if (h.ErsteFillZeit == 0 && h.OrdNr == k) h.ErsteFillZeit = Jetzt();
            const float p = batchPreis(schnitt, gefuellt, o, neu);
            if (o.SignalPreis != 0) {
                // The deviation from the signal price in percent: 101.5 against 100 gives 1.5 and
                // is logged. The fill is booked all the same.
                const float d = static_cast<float>(
                    std::fabs(std::fabs(static_cast<double>(p)) / std::fabs(static_cast<double>(o.SignalPreis)) - 1) *
                    100);
                if (d > 1) l2add("Kurs " + core::Str(p) + " vermutlich falsch !! ->" + core::Str(o.SignalPreis));
            }
            if (p == 0) warning("! Lastprice Null ??? ->" + core::Str(p));
            bucheFill(o, h, gefuellt, rest, schnitt, p, neu);
            // The contracts are already booked at this point, so the position is right even
            // without a price; only the child orders are left out. The return ends this step, not
            // the method.
            if (p == 0) {
                warning("Mo" + IStr(o.HMNr) + " keine Child-Orders ohne Fillpreis");
                return;
            }
            checkmakechild(k, neu, p);
        });
    }

    // Taken only after the booking step, because a reference from before it would dangle if the
    // Orders table grew there.
    OrderSatz& o = Orders[static_cast<size_t>(k)];
    // -1 means that the report changes no state, which also covers a status text not listed below.
    int16_t neuerStatus = -1;
    if (status == "PENDING CANCEL" || status == "PENDINGCANCEL") {
        if (!istErledigt(o.Status)) neuerStatus = 4;
    } else if (status == "PENDING SUBMIT" || status == "PRESUBMITTED" || status == "SUBMITTED") {
        // States do not go back: a filled, cancelled or cancel-requested order keeps its state.
        if (!istErledigt(o.Status) && o.Status != 4) neuerStatus = 2;
    } else if (istCancelText(status)) {
        if (o.Status == 5) warning("!Doppelte Cancel-Meldung - unterdrückt");
        else neuerStatus = 5;
    } else if (status == "FILLED") {
        // Accepted from a requested cancel as well, since the fill can reach the broker first.
        neuerStatus = 3;
    }
    if (neuerStatus < 0) return;
    o.Status = neuerStatus;
    // The module follows its current main order only; an earlier one's late report leaves it.
    schritt(prefix, [&] {
        HandelsmodulSatz& h = Modul(o.HMNr);
        if (h.OrdNr == k) h.Status = neuerStatus;
    });
}

void Trader::childAusgezaehlt(int32_t m, int16_t modul, const char* ohneRueckbezug)
{
    OrderSatz& main = Order(m);
    main.ChildCt = Plus32(main.ChildCt, -1);
    // The module gets its state back only when both conditions hold: no child is left and the main
    // order itself is filled or cancelled. Callers count a child out before they set its final
    // status, and their check of that status keeps a repeated report from counting it twice.
    if (main.ChildCt == 0 && istErledigt(main.Status)) {
        HandelsmodulSatz& h = Modul(modul);
        if (h.OrdNr == m) {
            h.Status = main.Status;
            ModulGridNeu = -1;
            h.Geaendert = -1;
        } else {
            l2add(ohneRueckbezug);
        }
    }
}

void Trader::childorderStatus(int32_t k, int32_t gefuellt, int32_t rest, float schnitt, const std::string& status,
                              const std::string& statusRoh)
{
    const std::string prefix = "OrderStatusEventHandler F:";
    // Main order and module are copied out as values because the steps below can add orders, after
    // which a reference into the table may be invalid.
    const int32_t m = Orders[static_cast<size_t>(k)].MainNr;
    const int16_t modul = Orders[static_cast<size_t>(k)].HMNr;
    const int32_t neu = gefuellt - Orders[static_cast<size_t>(k)].Filled;

    if (neu < 0) {
        warning("!Filled läuft rückwärts! - ignoriert (" + LStr(neu) + ")");
    } else if (neu > 0) {
        schritt(prefix, [&] {
            OrderSatz& c = Orders[static_cast<size_t>(k)];
            const float p = batchPreis(schnitt, gefuellt, c, neu);
            if (p == 0) warning("! Lastprice Null ??? ->" + core::Str(p));
            bucheFill(c, Modul(modul), gefuellt, rest, schnitt, p, neu);
        });
        // Cancelling the main order and handling the sister are separate steps, so a failure in
        // the first does not stop the second.
        schritt(prefix, [&] {
            if (m == 0) return;
            if (Order(m).Status == 4) warning("MainOrder soll bereits gecancelled werden - jetzt kommt Child-Fill. ok");
            warning("Cancel Mainorder " + core::Str(m) + "=" + LStr(Orders[static_cast<size_t>(k)].OrderID) +
                    " da Child newfilled..");
            cancelorder(m);
        });
        schritt(prefix, [&] {
            const int32_t s = Orders[static_cast<size_t>(k)].SisNr;
            if (s == 0) return;
            warning("Cancel Sisterorder da Child newfilled..");
            cancelorder(s);
            const auto verwerfeToDo = [&](int32_t t) {
                // Only a waiting copy is dropped; a promoted one is a working order at the broker.
                if (t && Order(t).Typ == 5) {
                    Orders[static_cast<size_t>(t)].Status = 5;
                    Orders[static_cast<size_t>(t)].Geaendert = -1;
                }
            };
            if (Order(s).Rem != 0) {
                inc_orders();
                const int32_t t = OrderZahl;
                // The copy takes over the sister's side, type and prices; the fields that must
                // differ are set below. It waits in its slot until the sister's cancel is
                // confirmed.
                KopiereOrder(t, s);
                OrderSatz& todo = Orders[static_cast<size_t>(t)];
                todo.ToDo = 0;
                todo.Typ = 5;
                // The booking step has just updated Rem: a child of 5 with 2 filled leaves 3 for
                // the replacement. After a complete fill this is 0, and the replacement is dropped
                // when the cancel arrives.
                todo.Quantity = Orders[static_cast<size_t>(k)].Rem;
                todo.Status = 0;
                todo.Time = "0";
                todo.Verschickt = 0;
                todo.Geaendert = -1;
                // The earlier copy has to be dropped before its index is overwritten. If the child
                // goes from 2 to 4 filled out of 5, the copy over 3 is cancelled and a new one
                // over 1 takes its place.
                verwerfeToDo(Orders[static_cast<size_t>(s)].ToDo);
                Orders[static_cast<size_t>(s)].ToDo = t;
            } else {
                verwerfeToDo(Orders[static_cast<size_t>(s)].ToDo);
                Orders[static_cast<size_t>(k)].SisNr = 0;
            }
        });
    }

    schritt(prefix, [&] {
        OrderSatz& c = Orders[static_cast<size_t>(k)];
        if (status == "APIPENDING" || status == "PENDINGSUBMIT" || status == "PENDINGCANCEL" ||
            status == "PRESUBMITTED" || status == "SUBMITTED" || status == "PENDING CANCEL") {
            if (c.Status == 5) warning("Order ist bereits gecancelled - nun pending cancel!!");
            // States do not go back: a filled child or one whose cancel was asked for keeps it.
            else if (c.Status != 3 && c.Status != 4) c.Status = 1;
        } else if (istCancelText(status)) {
            // Leaving here keeps a repeated cancel message from counting the child out again or
            // sending its replacement a second time.
            if (c.Status == 5) {
                warning("!Doppelte Cancel-Meldung - unterdrückt");
                return;
            }
            const int32_t t = c.ToDo;
            if (t != 0 && Order(t).Typ == 5 && Orders[static_cast<size_t>(t)].Status != 5) {
                OrderSatz& todo = Orders[static_cast<size_t>(t)];
                // The replacement covers at most the position still open on its closing side; it
                // never opens one of its own.
                const int16_t ist = Modul(todo.HMNr).IstKon;
                // With IstKon at 3, a SELL may cover at most 3 and a BUY nothing; with IstKon at
                // -3 it is the other way round.
                const int32_t offen = todo.BuySell == "BUY" ? std::max<int32_t>(-ist, 0) : std::max<int32_t>(ist, 0);
                todo.Quantity = std::min(todo.Quantity, offen);
                if (todo.Quantity <= 0) {
                    todo.Status = 5;
                    todo.Geaendert = -1;
                    l2add("Mo" + IStr(todo.HMNr) + " td->CO entfällt - keine offene Position");
                    // No replacement follows, so the child is counted out of its main order here.
                    // When a replacement is sent, ChildCt stays as it is, because the new order
                    // takes the child's place.
                    if (!istErledigt(c.Status) && m != 0)
                        childAusgezaehlt(m, modul, "Neue Order bereits erteilt - daher kein Rückbezug..");
                    Orders[static_cast<size_t>(k)].Status = 5;
                    ModulGridNeu = -1;
                    return;
                }
                todo.Typ = 3;
                // Until now the copy carried the sister's id. It needs its own before it is
                // placed, and going through SetzeOrderID lets later reports find this slot.
                SetzeOrderID(t, neueOrderId());
                todo.PermID.clear();
                todo.ChildCt = 0;
                // The sister's counts must not remain: with a copied Filled of 2, a first report
                // of 1 would look like a count running backwards and be ignored.
                todo.Filled = todo.Rem = 0;
                todo.Price = todo.AvgPrice = 0;
                todo.Status = 0;
                todo.ToDo = 0;
                todo.Verschickt = 0;
                todo.Geaendert = -1;
                l2add("Mo" + IStr(todo.HMNr) + " td->CO");
                methode_placeorder(t);
                Orders[static_cast<size_t>(k)].Status = 5;
                return;
            }
            // Must run before the status is set to 5 below, as the check depends on the child's
            // previous state.
            if (!istErledigt(c.Status) && m != 0) childAusgezaehlt(m, modul, "Neue Order bereits erteilt - daher kein Rückbezug..");
            ModulGridNeu = -1;
            if (m != 0) Order(m).Geaendert = -1;
            Orders[static_cast<size_t>(k)].Status = 5;
        } else if (status == "FILLED") {
            if (c.ToDo != 0)
                warning("Child filled aber ToDo vorhanden!ONr=" + core::Str(k) + " St=" + core::Str(c.Status));
            if (c.SisNr != 0) {
                // The fill step has already asked for the sister's cancel, so she is expected to
                // be filled, to cancel or cancelled; other states are only logged.
                const int16_t ss = Order(c.SisNr).Status;
                if (ss != 3 && ss != 4 && ss != 5) warning("! sollte nicht vorkommen !");
            }
            if (!istErledigt(c.Status) && m != 0) childAusgezaehlt(m, modul, "kein Rückbezug erlaubt!");
            ModulGridNeu = -1;
            if (m != 0) Order(m).Geaendert = -1;
            Orders[static_cast<size_t>(k)].Status = 3;
        } else {
            warning("unbek.Befehl:" + statusRoh);
        }
    });
}

void Trader::PermidEventHandler(const Felder& felder)
{
    schritt("PermidEvHandler f:", [&] {
        const int32_t id = core::CLng(core::Val(felder.size() > 2 ? felder[2] : std::string()));
        const std::string perm = felder.size() > 3 ? felder[3] : std::string();
        // Either search may return 0, so each result is tested before use; otherwise the permanent
        // id would be written into the unused element 0.
        const int32_t k = SucheOrderId(id);
        const int32_t e = SucheExecution(id);
        if (k) Orders[static_cast<size_t>(k)].PermID = perm;
        if (e) {
            Executions[static_cast<size_t>(e)].PermID = perm;
            ExecGridNeu = -1;
            Executions[static_cast<size_t>(e)].Geaendert = -1;
        }
        OrderGridNeu = -1;
        if (k) Orders[static_cast<size_t>(k)].Geaendert = -1;
    });
}

}  // namespace tix
