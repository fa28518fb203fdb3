// The profit-target and stop-loss children of a main order's fill, at prices brought onto the
// instrument's price step. A child goes out only with distances and prices that were computed.
#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/number_texts.h"
#include "core/runtime/number_text.h"

#include <cmath>
#include <cstdlib>

namespace tix {

using namespace tix::engine;

float Trader::KorrekturPreis(float price, float step)
{
    if (step == 0) core::raiseError(core::err::DivisionDurchNull);
    const double c = step < 0.001f ? 10000.0 : 1000.0;
    const double d = core::RoundHalfEven(static_cast<double>(price) / static_cast<double>(step));
    // The number of steps must fit 32 bits; a tiny step under a large price raises an overflow
    // here.
    if (std::fabs(d) > INT32_MAX) core::raiseError(core::err::Ueberlauf);
    return static_cast<float>(core::Int(d * c * static_cast<double>(step) + 0.3) / c);
}

namespace {

// How many contracts a child may cover: the fill's, limited by the variant's count for the
// whole position (0 = no limit).
int32_t childKontrakte(int16_t grenze, int32_t istKon, int32_t q)
{
    // Treats istKon as already including the fill. With limit 3, position 5 and fill 4 this gives
    // 3 - 5 + 4 = 2. With limit 2, position 5 and fill 1 it gives -2, and the callers make no
    // child for 0 or less.
    int32_t k = grenze == 0 ? std::abs(q) : grenze - std::abs(istKon) + std::abs(q);
    if (std::abs(q) < k) k = std::abs(q);
    return k;
}

}  // namespace

// Works in three guarded steps: prices and counts, then the profit target, then the stop. The
// later two depend on the first but run separately from each other.
void Trader::checkmakechild(int32_t onr, int32_t newfilled, float fillprice)
{
    const std::string prefix = "checkmakechild f:";
    int32_t m = 0, idRef = 0, q = 0;
    float step = 0, p = 0;
    Variante var;
    std::string faProfil;
    // The steps that fix prices and counts; a failure here makes no child at all.
    const bool ok = schritt(prefix, [&] {
        m = Order(onr).HMNr;
        HandelsmodulSatz& h = Modul(m);
        idRef = h.IDRef;
        step = HandelbaresInstrument(idRef).Schrittweite;
        p = KorrekturPreis(fillprice, step);
        if (core::Str(p) != core::Str(fillprice))
            l2add("Preiskorrektur: " + core::Str(fillprice) + "->" + core::Str(p));
        var = VarianteVon(h, h.IstVariante);
        faProfil = h.FAProfil;
        // q gets the opposite sign of the position, since a child closes it: long 5 with a fill of
        // 2 gives -2, a sale. It never exceeds the position held. If target and actual position do
        // not point the same way, q stays 0 and no child is made.
        if (h.SollKon > 0 && h.IstKon > 0) q = -std::min<int32_t>(h.IstKon, newfilled);
        else if (h.SollKon < 0 && h.IstKon < 0) q = std::min<int32_t>(-h.IstKon, newfilled);
    });
    if (!ok || var.AutoStop == 0 || q == 0) return;
    const int32_t istKon = Handelsmodule[static_cast<size_t>(m)].IstKon;

    const auto neuesChild = [&](int32_t menge, const char* typ, float lmt, float aux) {
        inc_orders();
        const int32_t n = OrderZahl;
        // OrderZahl names the new row only after inc_orders, so the reference is taken here and
        // the row number is what goes back to the caller.
        OrderSatz& c = Orders[static_cast<size_t>(n)];
        c.BuySell = q > 0 ? "BUY" : "SELL";
        c.Quantity = menge;
        c.OTyp = typ;
        c.LmtPrice = lmt;
        c.AuxPrice = aux;
        c.TIF = "DAY";
        c.Typ = 3;
        SetzeOrderID(n, neueOrderId());
        c.PermID.clear();
        c.HMNr = static_cast<int16_t>(m);
        c.MainNr = onr;
        c.ChildCt = 0;
        Orders[static_cast<size_t>(onr)].ChildCt = Plus32(Orders[static_cast<size_t>(onr)].ChildCt, 1);
        c.WPRefNr = static_cast<int16_t>(idRef);
        c.FAProfil = faProfil;
        c.Filled = c.Rem = 0;
        c.Price = c.AvgPrice = 0;
        c.Status = 0;
        return n;
    };
    const auto aufStufe = [&](float roh) {
        // Child prices get the same step correction as the fill price, because a distance need not
        // be a multiple of the step.
        const float neu = KorrekturPreis(roh, step);
        if (core::Str(neu) != core::Str(roh)) l2add("Preiskorrektur: " + core::Str(roh) + "->" + core::Str(neu));
        return neu;
    };

    int32_t ziel1 = 0;
    // AutoStop is a set of bits: 1 asks for the profit target, 2 for the stop, 3 for both.
    if (var.AutoStop & 1) {
        schritt(prefix, [&] {
            const int32_t k = childKontrakte(var.AGKon, istKon, q);
            if (k <= 0 || !orderIdFrei("Das Kursziel von Trademodul " + LStr(m))) return;
            const int32_t n = neuesChild(k, "LMT", 0, 0);
            // The target lies on the winning side of the fill. At 100 with a distance of 2, a long
            // position sells at 102 and a short one buys back at 98.
            Orders[static_cast<size_t>(n)].LmtPrice = aufStufe(q > 0 ? p - var.GM1 : p + var.GM1);
            Orders[static_cast<size_t>(n)].SisNr = 0;
            l2add("Mo" + IStr(static_cast<int16_t>(m)) + " mkCh PT");
            methode_placeorder(n);
            // Set only after the order has been placed, so the stop below is not tied to a target
            // that failed on the way.
            ziel1 = n;
            OrderGridNeu = -1;
            Orders[static_cast<size_t>(n)].Geaendert = -1;
        });
    }
    if (var.AutoStop & 2) {
        schritt(prefix, [&] {
            const int32_t k = childKontrakte(var.ASKon, istKon, q);
            if (k <= 0 || !orderIdFrei("Der Stop von Trademodul " + LStr(m))) return;
            const int32_t n = neuesChild(k, "STP", 0, 0);
            // The mirror image of the target, on the losing side: at 100 with a distance of 1, a
            // long position is stopped at 99 and a short one at 101.
            Orders[static_cast<size_t>(n)].AuxPrice = aufStufe(q > 0 ? p + var.SL1 : p - var.SL1);
            if (ziel1) {
                // Target and stop name each other as sisters, and this is done before the stop is
                // placed. Without a target the stop is not linked here.
                Orders[static_cast<size_t>(n)].SisNr = ziel1;
                Orders[static_cast<size_t>(ziel1)].SisNr = n;
            }
            l2add("Mo" + IStr(static_cast<int16_t>(m)) + " mkCh SL");
            methode_placeorder(n);
            OrderGridNeu = -1;
            Orders[static_cast<size_t>(n)].Geaendert = -1;
        });
    }
}

}  // namespace tix
