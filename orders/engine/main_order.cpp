// Building a module's main order from its signal: the variant of the trade, the action, the side
// and quantity that reach the target position. Every refusal empties the module's texts, so the
// state driver does not try the same signal again.
#include "orders/engine/engine_access.h"
#include "orders/engine/signal_text.h"
#include "orders/engine/trader.h"

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/number_text.h"

#include <cstdlib>

namespace tix {

namespace {

using namespace tix::engine;

// Both texts go together because machmainorder reads either one, depending on neu. The two -1
// marks flag the module as changed, just as after a placed order.
void leereSignaltexte(HandelsmodulSatz& h)
{
    h.IstOrder.clear();
    h.NextOrder.clear();
    ModulGridNeu = -1;
    h.Geaendert = -1;
}

// Trade numbers count from 1, and smaller ones are read as 1. Past the end of the sequence the
// last letter repeats: "ABC" gives B for trade 2 and C for trade 5. An empty sequence or "0" means
// A.
char varianteBuchstabe(const std::string& ablauf, int32_t tnr)
{
    if (ablauf.empty() || ablauf == "0") return 'A';
    const int32_t pos = tnr < 1 ? 1 : tnr;
    return static_cast<int32_t>(ablauf.size()) >= pos ? ablauf[static_cast<size_t>(pos - 1)] : ablauf.back();
}

// The target position of an order kind for variant var.
int32_t zielPosition(const HandelsmodulSatz& h, const Variante& var, const std::string& o)
{
    // An order kind not listed here keeps target 0, which closes the position; XLM and XSM work
    // this way. Short targets are negative: "S" with MaxKonShort 2 gives -2, and +2 when the
    // module is inverted.
    int32_t ziel = 0;
    if (o == "L" || o == "L/XS" || o == "(L/XS)") ziel = var.MaxKonLong;
    else if (o == "S" || o == "S/XL" || o == "(S/XL)") ziel = -var.MaxKonShort;
    return h.Invertieren ? -ziel : ziel;
}

// Only market and limit actions make an order; every other type counts as "keine Aktion".
bool keineAktion(HandelsmodulSatz& h, int32_t v, int32_t naechste)
{
    // A number past the third action is no "keine Aktion" case. It is let through so that the
    // caller reaches its own "Action zu hoch" refusal, and AktionVon is not asked for a fourth
    // action.
    if (naechste > 3) return false;
    const int16_t typ = AktionVon(VarianteVon(h, v), naechste).Typ;
    return typ != 0 && typ != 1;
}

}  // namespace

void Trader::machmainorder(int32_t m, int16_t neu)
{
    // Number of the step reached. The error handler holds it by reference, so its warning names
    // the step that failed.
    int32_t stufe = 1;
    // A failing step ends the build without an order: nothing half-made is placed.
    const auto fehler = [&](const core::RuntimeError& r) {
        warning("machmainorder " + core::Str(stufe) + " f:" + r.text());
        return std::string();
    };
    core::StepWith(fehler, [&] {
        // Fetched outside the inner try: if the module lookup itself fails, there is no module
        // whose texts could be emptied.
        HandelsmodulSatz& h = Modul(m);
        try {
            // Counted up before the letter is chosen, so a new trade already takes its own place
            // in the sequence.
            if (neu) h.TNr = Plus16(h.TNr, 1);
            warning("MachMainOrder Modul" + core::Str(m) + " Neu:" + core::Str(neu) + " Tnr:" + core::Str(h.TNr) +
                    " Abl:" + h.VariantenAblauf);
            stufe = 2;
            const char buchstabe = varianteBuchstabe(h.VariantenAblauf, h.TNr);
            stufe = 3;
            // Letters A to D become 1 to 4 and anything else falls back to 1. C gives 67 - 65 + 1
            // = 3, and the protocol line turns 3 back into C with 64 + 3.
            int32_t v = buchstabe >= 'A' && buchstabe <= 'D' ? buchstabe - 'A' + 1 : 1;
            l2add("Mo" + core::Str(m) + " Variante " + core::Str(v) + " = " + std::string(1, static_cast<char>(64 + v)));
            h.IstVariante = static_cast<uint8_t>(v);

            stufe = 4;
            SignalwertSatz werte;
            // A new trade reads the waiting signal; a further action of the running trade reads
            // the signal that was moved to IstOrder when the trade began.
            ZerlegeSignal(neu ? h.NextOrder : h.IstOrder, werte);
            stufe = 5;
            // These two kinds close at market. They skip the action and limit price checks below
            // and leave the action counter alone.
            const bool markt = werte.O == "XLM" || werte.O == "XSM";
            stufe = 34;
            // No order leaves without quantity, type and price: a next action of no type ends it.
            const auto nichtsTun = [&] {
                if (markt || !keineAktion(h, v, h.Action + 1)) return false;
                warning("!! Action=nichts tun !!");
                h.Action = 0;
                h.ActionCancelFlag = 0;
                leereSignaltexte(h);
                return true;
            };
            if (nichtsTun()) return;
            h.SollVariante = 0;
            SignalWerte = werte;
            // A variant number in the signal overrides the sequence. A number above 4 raises an
            // index error, which ends in the catch block below and empties the texts.
            if (werte.V != 0) {
                stufe = 6;
                warning("Variante " + IStr(werte.V) + " extern übermittelt!");
                if (werte.V > 4) core::raiseError(core::err::Index);
                h.IstVariante = werte.V;
                v = werte.V;
                h.SollVariante = 1;
                if (nichtsTun()) return;
            }
            stufe = 7;
            Variante& var = VarianteVon(h, v);
            const int32_t ziel = zielPosition(h, var, werte.O);
            stufe = 10;
            if (!markt) {
                stufe = 11;
                // A variant has three actions; with Action at 3 the next would be the fourth, so
                // the signal is refused.
                if (h.Action + 1 > 3) {
                    stufe = 12;
                    warning("!! Action zu hoch !!");
                    leereSignaltexte(h);
                    return;
                }
                stufe = 121;
                // A limit action needs a price from the signal, and 0 counts as none sent. The
                // check stands before any order record is created.
                if (AktionVon(var, h.Action + 1).Typ == 1 && werte.L == 0) {
                    stufe = 14;
                    warning("!! Kein Limitpreis übermittelt!");
                    leereSignaltexte(h);
                    if (h.ActionCancelFlag == -1) {
                        warning("Daher ActionCancelFlag streichen");
                        h.ActionCancelFlag = 0;
                    }
                    return;
                }
            }
            stufe = 15;
            // The order covers the distance from the present position to the target, so one order
            // can turn a position round: holding 2 with target -1 gives -3, a SELL of 3.
            const int32_t delta = ziel - h.IstKon;
            h.OrderKon = delta;
            if (delta == 0 || std::abs(delta) > 32767) {
                stufe = 16;
                warning(delta == 0 ? "Keine Null-Order möglich!"
                                   : "Kontraktzahl" + core::Str(delta) + " zu groß - keine Order!");
                leereSignaltexte(h);
                if (h.ActionCancelFlag == -1) {
                    stufe = 17;
                    warning("Daher ActionCancelFlag streichen");
                    h.ActionCancelFlag = 0;
                }
                return;
            }
            // Asked before inc_orders, so a refusal here leaves no empty order record behind.
            if (!orderIdFrei("Die Order von Trademodul " + LStr(m))) {
                leereSignaltexte(h);
                h.ActionCancelFlag = 0;
                return;
            }

            stufe = 18;
            inc_orders();
            const int32_t n = OrderZahl;
            warning("Neue Ordernummer:" + core::Str(n));
            stufe = 19;
            OrderSatz& o = Orders[static_cast<size_t>(n)];
            // Carried over from the signal; cancelorder only simulates the cancel of an order
            // whose Test is not 0.
            o.Test = werte.D;
            o.BuySell = delta > 0 ? "BUY" : "SELL";
            o.SignalPreis = werte.L;
            o.Quantity = std::abs(delta);
            o.OTyp = "MKT";
            o.LmtPrice = 0;
            o.AuxPrice = 0;
            stufe = 20;
            if (!markt) {
                // The counter moves only now, after the checks that can refuse the signal, and
                // AktionVon then reads the action being placed.
                h.Action = static_cast<int16_t>(h.Action + 1);
                stufe = 21;
                h.Status = 1;
                h.ActionCancelFlag = 0;
                stufe = 22;
                const Aktion& a = AktionVon(var, h.Action);
                stufe = 23;
                if (a.Typ == 1) {
                    stufe = 25;
                    o.OTyp = "LMT";
                    stufe = 26;
                    // Punkte widens the limit in the direction of the trade: with signal price 100
                    // and Punkte 2 a buy gets 102 and a sell 98.
                    o.LmtPrice = delta > 0 ? werte.L + a.Punkte : werte.L - a.Punkte;
                    stufe = 27;
                } else {
                    stufe = 24;
                }
            } else {
                stufe = 28;
            }
            stufe = 29;
            o.TIF = "DAY";
            // Type 2 marks a main order. cancelorder relies on it to carry the cancel over to the
            // module, and MainNr 0 below says that it has no parent.
            o.Typ = 2;
            stufe = 30;
            SetzeOrderID(n, neueOrderId());
            o.PermID.clear();
            o.HMNr = static_cast<int16_t>(m);
            o.MainNr = 0;
            o.ChildCt = 0;
            o.SisNr = 0;
            o.WPRefNr = static_cast<int16_t>(h.IDRef);
            o.FAProfil = h.FAProfil;
            o.Filled = 0;
            o.Rem = 0;
            o.Price = 0;
            o.AvgPrice = 0;
            o.Status = 0;
            stufe = 31;
            // Moved only once the order record is filled. Later actions of the same trade then
            // find their signal in IstOrder, and NextOrder is free for the next one.
            if (neu) {
                h.IstOrder = h.NextOrder;
                h.NextOrder.clear();
            }
            h.OrdNr = n;
            h.LastOrderTime = Jetzt();
            h.LZeit = DatumZeitS(core::clock::Now());
            h.ErsteFillZeit = 0;
            h.SollKon = static_cast<int16_t>(ziel);
            h.Status = 1;
            l2add("Mo" + IStr(o.HMNr) + " plc O");
            // Gets only the order number, so record and module must be complete before this call.
            methode_placeorder(n);
            stufe = 32;
            ModulGridNeu = -1;
            h.Geaendert = -1;
            OrderGridNeu = -1;
            Orders[static_cast<size_t>(n)].Geaendert = -1;
        } catch (...) {
            // The signal is not tried again after a failed build.
            leereSignaltexte(h);
            throw;
        }
    });
    // The returns above leave only the lambda, so the positions are saved after a refused signal
    // too.
    SichernPositionen();
}

}  // namespace tix
