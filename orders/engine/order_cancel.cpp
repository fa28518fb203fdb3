// Cancelling orders: one order, a main order with its children, the broker's error messages
// that end an order, the removal of an order's chart marks and the short order command. A
// cancel is only requested here; the order ends when the broker confirms it.
#include "orders/engine/engine_access.h"
#include "orders/engine/signal_text.h"
#include "orders/engine/trader.h"

#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"

#include <cmath>

namespace tix {

using namespace tix::engine;

// Requests the cancel of one order. Status 3 and 5 are ended orders and 4 is a cancel already
// under way; all three are turned away, so a repeated call sends no second command.
void Trader::cancelorder(int32_t i)
{
    schritt("cancelorder f:", [&] {
        OrderSatz& o = Order(i);
        if (o.Status == 3 || o.Status == 4 || o.Status == 5) {
            warning("Order ist bereits erledigt - kein erneutes Cancel" + core::Str(i));
            return;
        }
        o.ToCclTime = Jetzt();
        if (o.Test == 0) methode_cancelorder(o.OrderID);
        else warning("Test - Cancel Order wird simuliert!");
        // Set for simulated cancels as well, and it is what Errmsg_Handler looks for when code 135
        // arrives.
        o.Status = 4;
        // A main order takes its module along into the cancelling state; the module is not touched
        // for other order types.
        if (o.Typ == 2) {
            HandelsmodulSatz& h = Modul(o.HMNr);
            h.Status = 4;
            h.Geaendert = -1;
            ModulGridNeu = -1;
        }
        o.Geaendert = -1;
        OrderGridNeu = -1;
    });
}

void Trader::Tws1M_cancelorder(int32_t orderId)
{
    // The connection test's cancel of id 0 leaves no protocol line.
    n_.link->TWS_senden("CANCELORDER;" + core::Str(orderId), orderId == 0 ? 1 : 0);
}

// Picks the command for the active mode. The bridge gets CANCELORDER with the id as given, without
// a lookup. In PelmoraModus the id must belong to a known order, and the command goes out only
// while the order form is open. Errors are swallowed, so cancelorder carries on to set its status.
void Trader::methode_cancelorder(int32_t orderId)
{
    core::IgnoreErrors([&] {
        if (!PelmoraModus) {
            Tws1M_cancelorder(orderId);
            return;
        }
        const int32_t k = SucheOrderId(orderId);
        if (!k) return;
        const std::string text = "@CO;" + core::Str(Orders[static_cast<size_t>(k)].OrderID);
        if (OrderModulGeoeffnet) n_.link->TWS_senden(text, 0);
    });
}

// Children can outlive their main order, so an ended one (status 3 or 5) still has its children
// cancelled. At status 4 only a warning is written. Otherwise the main order is cancelled first
// and its children after it.
void Trader::CancelMainOrder(int32_t m)
{
    schritt("cancelmainorder F:", [&] {
        warning("CancelMainOrder Nr." + core::Str(m));
        if (m == 0) {
            warning("ignoriert - kein Cancel von Order 0");
            return;
        }
        const OrderSatz& o = Order(m);
        if (o.Status == 3 || o.Status == 5) {
            if (o.ChildCt != 0) {
                warning("(MainOrder nr/st=" + core::Str(m) + core::Str(o.Status) + ")");
                CancelChildOrders(m);
            }
        } else if (o.Status == 4) {
            warning("Order " + core::Str(m) + " soll gecancelled werden ist aber schon 'to cancel'");
        } else {
            warning("CancelMainOrder nr/id/st=" + core::Str(m) + " " + LStr(o.OrderID) + core::Str(o.Status));
            cancelorder(m);
            if (o.ChildCt != 0) {
                warning("CancelMainOrder -> Cancelchildorders " + core::Str(m) + "=" + LStr(o.OrderID));
                CancelChildOrders(m);
            }
        }
    });
}

void Trader::CancelChildOrders(int32_t m)
{
    // Order 0 is no main order: every main order has MainNr 0.
    if (m == 0) return;
    warning("CancelChildOrders zu ONr:" + core::Str(m));
    for (int32_t i = 1; i <= OrderZahl; ++i) {
        // Caught per child, so that an error with one child does not keep the remaining ones from
        // being cancelled.
        core::IgnoreErrors([&] {
            OrderSatz& c = Orders[static_cast<size_t>(i)];
            if (c.MainNr != m || c.Status == 3 || c.Status == 5) return;
            if (c.Status == 4) {
                warning("ChildOrder" + core::Str(i) + " soll gecancelled werden ist aber schon 'to cancel'" +
                        core::Str(i));
            } else if (c.Typ == 5) {
                warning("ChildOrder" + core::Str(i) + " ToDo wird auch gecancelled..");
                c.Status = 5;
                c.Geaendert = -1;
                OrderGridNeu = -1;
            } else {
                warning("CancelChildOrders zu MainNr=" + core::Str(m) + "=" + LStr(Order(m).OrderID) + " Child=" +
                        core::Str(i));
                cancelorder(i);
            }
        });
    }
}

// Returns the first two children in record order, with 0 for each one not found. If records 4, 5
// and 7 carry MainNr m, the result is 4 and 5. Pass a real main order number: main orders
// themselves have MainNr 0 and would match m = 0.
void Trader::suchchildorders(int32_t m, int32_t& erste, int32_t& zweite)
{
    erste = zweite = 0;
    for (int32_t i = 1; i <= OrderZahl; ++i) {
        if (Orders[static_cast<size_t>(i)].MainNr != m) continue;
        if (!erste) erste = i;
        else {
            zweite = i;
            return;
        }
    }
}

// Ends an order on the listed error codes by building an ORDERSTATUS message and passing it to the
// normal status handler, so there is one path for ending an order. Field 2 holds the order id, 3
// the code and 4 the text. A missing field reads as empty, and a message without a code is
// ignored.
void Trader::Errmsg_Handler(const Felder& felder)
{
    core::IgnoreErrors([&] {
        const auto feld = [&](size_t n) { return n < felder.size() ? felder[n] : std::string(); };
        const int32_t code = core::CLng(core::Val(feld(3)));
        // 135: the broker knows no order of that id; it ends a cancel that waits for its answer.
        const bool keineOrder = code == 135;
        if (!keineOrder && code != 103 && code != 110 && code != 145 && code != 201 && code != 202 && code != 504)
            return;
        const int32_t i = SucheOrderId(core::CLng(core::Val(feld(2))));
        if (keineOrder) {
            // Any other status means that no cancel is waiting, and code 135 then changes nothing.
            if (i && Orders[static_cast<size_t>(i)].Status == 4) {
                const OrderSatz& o = Orders[static_cast<size_t>(i)];
                // The fill values already recorded are sent along, so a partly filled order keeps
                // them when it ends.
                OrderStatusEventHandler({"", "ORDERSTATUS", LStr(o.OrderID), "CANCELLED BY ERROR", core::Str(o.Filled),
                                         core::Str(o.Rem), core::Str(o.AvgPrice)});
            }
            return;
        }
        if (i) {
            const OrderSatz& o = Orders[static_cast<size_t>(i)];
            // An order that has already ended is neither ended again nor reported as refused.
            if (o.Status != 3 && o.Status != 5) {
                OrderStatusEventHandler({"", "ORDERSTATUS", LStr(o.OrderID), "CANCELLED BY ERROR", core::Str(o.Filled),
                                         core::Str(o.Rem), core::Str(o.AvgPrice)});
                // 202 confirms a cancel; every other code refuses the order.
                if (code != 202) orderAbgelehnt(i, LStr(code) + " " + core::Trim(feld(4)));
            } else
                warning("nicht nochmal canceln Order" + feld(2));
        } else if (code != 504) {
            warning("Order mit ERRMSG nicht gefunden" + feld(2));
        }
        // Runs even if the order had ended before the confirmation came, so the module does not
        // keep a cancel mark for it.
        if (code == 202 && i) Modul(Orders[static_cast<size_t>(i)].HMNr).ActionCancelFlag = 0;
    });
}

// Marks every chart mark of order n as deleted and hands back where it stood. Only the output that
// fits the anchor is written: position for a tick mark, zeit for a dated one. With no mark found
// both keep the caller's values, so preset them; with several, the last one counts.
void Trader::ge_OrderNummerWeg(int32_t n, double& zeit, int32_t& position)
{
    ChartMarken& c = *n_.chartMarken;
    const int32_t anzahl = c.GeAnzahl();
    for (int32_t i = 1; i <= anzahl; ++i) {
        // Marks already deleted stay in the table with key "-"; without this test they would be
        // found again and overwrite the outputs.
        if (c.OrderNr(i) != n || c.Schluessel(i) == "-") continue;
        c.AlsGeloeschtMarkieren(i);
        if (c.TickAnker(i) != 0) position = core::CLng(c.Zeit1(i));
        else zeit = c.Zeit1(i);
    }
}

// Type 1 writes new limit and auxiliary prices into the existing order and places it again under
// the same number; type 2 cancels it. Other types do nothing.
void Trader::Do_BackOrder(const std::string& befehl)
{
    KurzbefehlSatz b;
    ZerlegeSignalKurz(befehl, b);
    if (b.T == 1) {
        OrderSatz& o = Order(b.O);
        o.LmtPrice = b.L;
        o.AuxPrice = b.A;
        methode_placeorder(b.O);
    } else if (b.T == 2) {
        OrderSatz& o = Order(b.O);
        cancelorder(b.O);
        // Repeated here because cancelorder returns early for an order already ended and then
        // marks nothing for redrawing.
        OrderGridNeu = -1;
        o.Geaendert = -1;
    }
}

}  // namespace tix
