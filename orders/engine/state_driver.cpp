// The clockwork of the order form: the 100 ms tick and the pass over modules and orders that
// moves them on in time (action time-outs, the limit after the first fill, the next order, the
// unconfirmed cancels and the autoclose hour). Time-outs use the 64-bit tick count.
#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <cmath>

namespace tix {

using namespace tix::engine;

// Each step has its own error guard, so a failure in one does not keep the later ones from running
// in the same tick.
void Trader::Timer1_Timer()
{
    core::IgnoreErrors([&] { ++tickZaehler_; });
    core::IgnoreErrors([&] {
        // The counter runs from 1 to 20 and is then set to 0 below, so shapes() comes every tenth
        // tick, about once a second.
        if (tickZaehler_ == 1 || tickZaehler_ == 11) shapes();
    });
    core::IgnoreErrors([&] { fxupdates(); });
    core::IgnoreErrors([&] {
        if (OrderModulAktiv) MainLoop();
    });
    core::IgnoreErrors([&] {
        const std::string uhr = ZeitHMS(core::clock::Now());
        if (uhr != letzteUhrzeit_) {
            letzteUhrzeit_ = uhr;
            n_.anzeige->LZeit(uhr);
        }
    });
    core::IgnoreErrors([&] {
        if (tickZaehler_ >= 20) tickZaehler_ = 0;
    });
    core::IgnoreErrors([&] {
        const int32_t tag = static_cast<int32_t>(core::clock::Date());
        if (tag == protokollTag_) return;
        // The day is noted before the call, so a failure there is not repeated on every tick of
        // that day.
        protokollTag_ = tag;
        n_.protokoll->NeuerProtokollTag("KV" + TagTTMMJJ(tag) + ".prt");
    });
}

void Trader::MainLoop()
{
    ++verschachtelung_;
    if (++aufrufZaehler_ > 10) aufrufZaehler_ = 1;
    // Autoclose and neuessignal lead back here from within a pass. The inner call must not walk
    // the tables again, so it takes back its count and leaves the work to the outer or a later
    // pass.
    if (verschachtelung_ > 1) {
        warning("Schachtelung!");
        --verschachtelung_;
        return;
    }
    const double jetztDatum = core::clock::Now();
    const float stunde = static_cast<float>((jetztDatum - std::floor(jetztDatum)) * 24);
    const std::string prefix = "MainLoop F:";
    for (int32_t k = 1; k <= HandelsmodulAnzahl; ++k) {
        // Variant and order number are read before the phases, so phase 3 can compare the old
        // order with the one it creates.
        const uint8_t v = Handelsmodule[static_cast<size_t>(k)].IstVariante;
        const int32_t o = Handelsmodule[static_cast<size_t>(k)].OrdNr;
        schritt(prefix, [&] { modulPhase1(k, v, o, Jetzt()); });
        schritt(prefix, [&] { modulPhase2(k, v, Jetzt()); });
        schritt(prefix, [&] { modulPhase3(k, v, o); });
    }
    schritt(prefix, [&] { cancelAufgebenScan(Jetzt()); });
    schritt(prefix, [&] { autocloseScan(stunde); });
    --verschachtelung_;
    SichernPositionen();
}

// Watches the time limit of the running action, and either reprices the order for the next action
// or cancels it.
void Trader::modulPhase1(int32_t k, uint8_t v, int32_t o, int64_t jetzt)
{
    HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(k)];
    if (h.Status == 0 || h.Status == 3) {
        h.Action = 0;
        h.ActionCancelFlag = 0;
        return;
    }
    if (h.Status == 5) {
        // With the flag at -1 the action number must survive, because modulPhase3 needs it to
        // start the next action.
        if (h.ActionCancelFlag != -1) {
            h.Action = 0;
            h.ActionCancelFlag = 0;
        }
        return;
    }
    if ((h.Status != 1 && h.Status != 2) || h.Action <= 0) return;

    const int16_t a = h.Action;
    Variante& var = VarianteVon(h, v);
    const int64_t vergangen = jetzt - h.LastOrderTime;
    if (DebugSchalter && aufrufZaehler_ == 1)
        l2add("M" + core::Str(k) + " A" + core::Str(a) + " Zeit:" + core::Str(static_cast<double>(vergangen) / 1000));
    // The limit is in seconds, the tick count in milliseconds: a limit of 30 fires at 30001, not
    // at 30000.
    if (!(static_cast<double>(AktionVon(var, a).Zeitlimit) * 1000 < static_cast<double>(vergangen))) return;
    l2add("Zeitablauf M" + core::Str(k) + core::Str(static_cast<double>(vergangen) / 1000) + ".sec");

    // Action 3 is the last. The flag is not set here, as there is no successor to start; this also
    // keeps a + 1 below within 3.
    if (a >= 3) {
        warning("Die dritte Action wird gecancelled - das wars...");
        cancelorder(o);
        return;
    }
    // Two actions of type 1 in a row keep the same order and only change its price. Any other pair
    // goes through a cancel first.
    if (AktionVon(var, a).Typ == 1 && AktionVon(var, a + 1).Typ == 1) {
        warning("Ändere Mainorder " + core::Str(o) + " da Action" + core::Str(a) + "-Zeitablauf..");
        h.Action = static_cast<int16_t>(a + 1);
        h.ActionCancelFlag = 0;
        OrderSatz& ord = Order(o);
        const float punkte = AktionVon(var, a + 1).Punkte;
        ord.OTyp = "LMT";
        // Punkte counts from the signal price, not from the last limit: with 100 and 0.5 a
        // positive OrderKon gives 100.5, otherwise 99.5.
        ord.LmtPrice = h.OrderKon > 0 ? ord.SignalPreis + punkte : ord.SignalPreis - punkte;
        ord.AuxPrice = 0;
        // Restarts the clock so that the new action gets its own full time limit.
        h.LastOrderTime = jetzt;
        h.LZeit = DatumZeitS(core::clock::Now());
        l2add("Mo" + IStr(ord.HMNr) + " chg O");
        methode_placeorder(o);
        OrderGridNeu = -1;
        Orders[static_cast<size_t>(o)].Geaendert = -1;
        return;
    }
    warning("Cancel Mainorder " + core::Str(o) + "=" + LStr(OrderOderLeer(o).OrderID) + " da Action" + core::Str(a) +
            "-Zeitablauf..");
    // Marks the cancel as a step between two actions; it has to be set before the cancel goes out.
    h.ActionCancelFlag = -1;
    cancelorder(o);
}

void Trader::modulPhase2(int32_t k, uint8_t v, int64_t jetzt)
{
    HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(k)];
    // A module in status 3 is still watched as long as its main order has child orders.
    const bool mitChildren = h.Status == 3 && OrderOderLeer(h.OrdNr).ChildCt > 0;
    if (!(h.Status == 1 || h.Status == 2 || mitChildren)) return;
    if (h.ErsteFillZeit == 0) return;
    const Variante& var = VarianteVon(h, v);
    const double sekunden = core::RoundHalfEven(static_cast<double>(jetzt - h.ErsteFillZeit) / 1000);
    // SL2 = 0 switches the limit off. The seconds are rounded first, so with SL2 = 60 a span of
    // 60.5 s still counts as 60 and does not fire.
    if (var.SL2 == 0 || !(sekunden > var.SL2)) return;
    // GM2 decides between closing the whole position and cancelling only what is left of the main
    // order.
    if (var.GM2 != 0) {
        warning("Zeitablauf nach 1.Fill! -> Modul" + core::Str(k) + " Auto-glattgestellt");
        Autoclose(k);
        return;
    }
    warning("Zeitablauf nach 1.Fill! -> Modul" + core::Str(k) + "  Auto-cancelled");
    CancelMainOrder(h.OrdNr);
    // Without the -1 flag modulPhase3 starts no further action after this cancel.
    h.ActionCancelFlag = 0;
    ModulGridNeu = -1;
    h.Geaendert = -1;
}

void Trader::modulPhase3(int32_t k, uint8_t v, int32_t o)
{
    HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(k)];
    if (h.Status != 0 && h.Status != 3 && h.Status != 5) return;
    // A waiting signal goes before the next action of the old one.
    if (!h.NextOrder.empty()) {
        machmainorder(k, 1);
        return;
    }
    const int16_t a = h.Action;
    if (h.ActionCancelFlag != -1 || a <= 0 || a >= 3) return;
    if (AktionVon(VarianteVon(h, v), a).Typ != 1) return;
    warning("neue Action für Modul" + core::Str(k) + "anwerfen...->Action=" + core::Str(a + 1));
    const int32_t cc = OrderOderLeer(o).ChildCt;
    machmainorder(k, 0);
    const int32_t n = Handelsmodule[static_cast<size_t>(k)].OrdNr;
    // The children of the cancelled action's order now hang on its successor.
    if (cc <= 0 || n == o) return;
    // Children find their parent through MainNr, so the count and the links must move to the new
    // order together.
    Order(n).ChildCt = cc;
    for (int32_t i = 1; i <= OrderZahl; ++i) {
        if (Orders[static_cast<size_t>(i)].MainNr != o) continue;
        Orders[static_cast<size_t>(i)].MainNr = n;
        warning("Childorder" + core::Str(i) + " neu zugewiesen");
    }
}

void Trader::cancelAufgebenScan(int64_t jetzt)
{
    for (int32_t i = 1; i <= OrderZahl; ++i) {
        OrderSatz& o = Orders[static_cast<size_t>(i)];
        if (o.Status != 4 || jetzt - o.ToCclTime <= 10000) continue;
        // Only an order the broker never received may be struck; any other waits for the broker
        // and gets its cancel again, so a late fill cannot meet the next action's order.
        if (o.Test != 0 || o.Verschickt == 0) {
            warning("Order" + core::Str(i) + "nach 10 sec nicht gecancelled -> streichen!");
            // The cancel is fed in as an order status message, with the fill figures on record, so
            // it takes the same path as a status event.
            const Felder felder{"", "ORDERSTATUS", LStr(o.OrderID), "CANCELLED BY QV", core::Str(o.Filled),
                                core::Str(o.Rem), core::Str(o.AvgPrice)};
            OrderStatusEventHandler(felder);
        } else {
            warning("Order" + core::Str(i) + "nach 10 sec nicht gecancelled -> Cancel wird wiederholt!");
            // Starts another 10 seconds; otherwise the cancel would be sent again on each pass.
            o.ToCclTime = jetzt;
            methode_cancelorder(o.OrderID);
        }
    }
}

void Trader::autocloseScan(float stunde)
{
    for (int32_t k = 1; k <= HandelsmodulAnzahl; ++k) {
        HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(k)];
        // The flag keeps the exit from being sent on every pass after the hour and is released
        // once the position is flat. AutoC is in hours, so 21.5 means 21:30, and 0 switches it
        // off.
        if (h.AutocloseErfolgt == 0) {
            if (h.Aktiv != 0 && h.AutoC != 0 && h.IstKon != 0 && stunde >= h.AutoC) {
                warning("Autoclose M=" + core::Str(k));
                h.AutocloseErfolgt = 1;
                Autoclose(k);
            }
        } else if (h.IstKon == 0) {
            h.AutocloseErfolgt = 0;
        }
    }
}

}  // namespace tix
