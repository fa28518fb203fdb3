/*
 * Holds a trade module's position with its stop, target and threshold, and turns signals, clicks
 * and price steps into orders. An incoming signal goes through Process_GlSv3 and a reached level
 * through update, and both end in Machwas; a click takes its own way through Manuell. Each of
 * these fills the global Signal, remembers the state before it, sets the new levels and then hands
 * the order over. A refusal can come back during that hand-over, and Abgelehnt then restores the
 * remembered state.
 */
#include "orders/trademodules/trade_module_engine.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"

#include "core/date_texts.h"
#include "core/number_fields.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"

#include <cmath>

namespace tix {

namespace trademodul_hooks {
std::function<int16_t()> WertpapierSuche;
}  // namespace trademodul_hooks

// A number outside the table, 0 included, gives an empty text. Shorter tickers are filled with
// blanks to 14 characters, so the part after "=" has a fixed width.
std::string WertpapierBoxText(int16_t wp)
{
    if (wp <= 0 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return {};
    std::string ticker = WPTabelle[static_cast<std::size_t>(wp)].Ticker.substr(0, 14);
    ticker.resize(14, ' ');
    return core::StrTrim(int32_t{wp}) + "=" + ticker;
}

namespace {

std::string jetztHMS() { return ZeitHMS(core::clock::Now()); }

std::string trim(const std::string& t)
{
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

}  // namespace

// A parameter text no field can hold (from an older settings file) counts as 0 rather than raising.
double TradeModulParameter::wert(int i) const
{
    return ZahlSonstNull(WLText2[static_cast<size_t>(i)], core::zahlbereich::Kurs);
}

// Both entry forms lead to the same position. Any other text, "XL" and "XS" among them, means
// flat.
int16_t PositionVon(const std::string& k)
{
    if (k == "L" || k == "L/XS") return 1;
    if (k == "S" || k == "S/XL") return -1;
    return 0;
}

TradeModulEngine::TradeModulEngine(int16_t nr) : Nr(nr) {}

void TradeModulEngine::log(const std::string& t) const
{
    if (Log) Log(t);
}

bool TradeModulEngine::geladen() const
{
    if (OrderModulGeladen) return OrderModulGeladen();
    return OrderModulGeoeffnet != 0 && TraderInstanz() != nullptr;
}

void TradeModulEngine::senden()
{
    if (Senden) Senden();
    else if (Trader* t = TraderInstanz()) t->process_glsv1();
}

// Parameters 4 and 5 are the hours, with the start included and the end not: with 9.5 and 20, 9:30
// is inside and 20:00 is outside. The start has to be below the end, otherwise no time fits.
bool TradeModulEngine::ImZeitfenster() const
{
    const double jetzt = core::clock::Now();
    const float h = static_cast<float>(24.0 * (jetzt - std::floor(jetzt)));
    return static_cast<float>(p.wert(4)) <= h && h < static_cast<float>(p.wert(5));
}

// Parameters 0, 1 and 2 are the distances of stop, target and threshold. At price 100 with 2, 5
// and 1, "L/XS" gives stop 98, target 105 and threshold 101, while "S/XL" gives 102, 95 and 99. A
// plain "L" or "S" matches no branch and leaves the levels and the position as they are.
void TradeModulEngine::InitSystem(float preis, const std::string& k)
{
    const double d = p.wert(0), t = p.wert(1), s = p.wert(2);
    if (k == "L/XS") {
        Einstand = preis;
        Stop = static_cast<float>(preis - d);
        Ziel = static_cast<float>(preis + t);
        Schwelle = static_cast<float>(Einstand + s);
        SchwelleErreicht = 0;
        Position = 1;
    } else if (k == "S/XL") {
        Einstand = preis;
        Stop = static_cast<float>(preis + d);
        Ziel = static_cast<float>(preis - t);
        Schwelle = static_cast<float>(Einstand - s);
        SchwelleErreicht = 0;
        Position = -1;
    } else if (k == "XL" || k == "XS") {
        Einstand = Stop = Ziel = Schwelle = 0;
        Position = 0;
        SchwelleErreicht = 0;
    }
    if (Anzeigen) Anzeigen();
}

std::string TradeModulEngine::Signaltext(const std::string& k, const std::string& preis) const
{
    return "O=" + k + ";L=" + preis + ";Q=TM" + core::StrTrim(static_cast<int32_t>(Nr)) + ";T=" + jetztHMS();
}

void TradeModulEngine::fuelleSignal(const std::string& k, const std::string& preis)
{
    // The whole record is replaced first, so nothing of an earlier order remains in the shared
    // signal.
    Signal = Signalsatz{};
    Signal.SignalZiel = trim(p.TradeIdAusgang);
    Signal.SignalErlaubnis = 1;
    Signal.SignalQuelle = 5;
    Signal.SignalQuellNr = static_cast<uint8_t>(Nr);
    Signal.SignalWP = WPNr;
    Signal.Signaltext = Signaltext(k, preis);
}

// Has to run after fuelleSignal, whose text it keeps, and before InitSystem, which overwrites the
// levels it saves.
void TradeModulEngine::merke(const std::string& letzteOrder)
{
    vorSignal_ = {Einstand, Stop, Ziel, Schwelle, SchwelleErreicht, Position, letzteOrder};
    gesendet_ = Signal.Signaltext;
}

bool TradeModulEngine::Abgelehnt(const std::string& signaltext, const std::string& grund)
{
    // An empty text means that no order is open to a refusal; it has to be checked separately
    // because every text begins with the empty one. The comparison covers the beginning only, so
    // the refused text may carry more at its end.
    if (gesendet_.empty() || signaltext.rfind(gesendet_, 0) != 0) return false;
    Einstand = vorSignal_.Einstand;
    Stop = vorSignal_.Stop;
    Ziel = vorSignal_.Ziel;
    Schwelle = vorSignal_.Schwelle;
    SchwelleErreicht = vorSignal_.SchwelleErreicht;
    Position = vorSignal_.Position;
    LetzteOrder = vorSignal_.LetzteOrder;
    // Cleared so that the same order cannot be taken back twice.
    gesendet_.clear();
    // Callers compare this count before and after Machwas to learn whether the order was refused
    // during the call.
    ++abgelehnt_;
    log("ABGELEHNT: " + jetztHMS() + " " + grund + " - " + signaltext);
    // The boxes and the chart show the state in force before the notice stands over them.
    if (Anzeigen) Anzeigen();
    if (Darstellung) Darstellung();
    if (HinweisZeit) HinweisZeit("Trademodul " + core::StrTrim(static_cast<int32_t>(Nr)) + ": Order abgelehnt (" + grund + ")", 4000);
    return true;
}

void TradeModulEngine::Machwas(const std::string& k)
{
    if (k.empty()) return;
    const int16_t neu = PositionVon(k);
    // A signal for the side already held does nothing: "L" while long sends no second order and
    // keeps the levels.
    if (neu == Position) return;
    fuelleSignal(k, core::Str(Kurs));
    log("OUT: " + jetztHMS() + " " + Signal.Signaltext);
    merke(LetzteOrder);
    InitSystem(Kurs, k);
    // The position before the hand-over: an order the link refuses at once takes it back.
    Position = neu;
    // Without a loaded order form nothing is sent, but the module has taken the position all the
    // same.
    if (geladen()) senden();
}

void TradeModulEngine::Manuell(const std::string& k)
{
    const std::string vorherigeOrder = LetzteOrder;
    LetzteOrder = k;
    const uint32_t jetzt = core::clock::TickCount();
    // The unsigned difference stays right when the tick count wraps round. The flag lets the very
    // first click through, whatever the count is.
    const bool zuSchnell = klickGesehen && jetzt - LetzterKlick < 500;
    LetzterKlick = jetzt;
    klickGesehen = true;
    if (zuSchnell) {
        if (HinweisZeit) HinweisZeit("Bitte kein Doppelclick", 4000);
        return;
    }
    // The price box through the number road: a decimal comma is the fraction, a price the guard
    // refuses is named and nothing is sent; the box shows the price in force again.
    // The price in force is the last price, which the box shows again after a refusal.
    const std::string text = KursBox;
    // The typed text was copied just before because this call writes the last price into the box.
    Update();
    double preis = Kurs;
    Zahleingabe e(true);
    e.feld("Kurs", text, core::zahlbereich::Kurs, preis);
    if (!e.melden()) {
        // Nothing went out: the module's last order stays the one before this click.
        LetzteOrder = vorherigeOrder;
        return;
    }
    fuelleSignal(k, core::StrTrim(preis));
    log("MAN: " + jetztHMS() + " " + Signal.Signaltext);
    // LetzteOrder already holds this click, so the order before it is passed on for a refusal to
    // restore.
    merke(vorherigeOrder);
    // Stop and target are measured from the typed price, which may differ from the last price.
    InitSystem(static_cast<float>(preis), k);
    if (geladen()) senden();
    Update();
}

void TradeModulEngine::Process_GlSv3()
{
    log("IN:  " + jetztHMS() + " " + TradeModulSignal.Signaltext);
    // A module without a security takes over the one of the first signal it receives and keeps it
    // for later ones.
    if (WPNr == 0) {
        WPNr = TradeModulSignal.SignalWP;
        WertpapierBox = core::StrTrim(static_cast<int32_t>(WPNr)) + "=" + (Ticker ? Ticker(WPNr) : std::string());
    }
    // Routing passes the signal on with only its target replaced; neither the position nor the
    // levels of the module change.
    if (p.NurRouten) {
        if (!geladen()) return;
        Signal = TradeModulSignal;
        Signal.SignalZiel = p.TradeIdAusgang;
        senden();
        LetzteOrder.clear();
        return;
    }
    const std::string& t = TradeModulSignal.Signaltext;
    const auto o = t.find("O=");
    if (o == std::string::npos) return;
    // From "O=L/XS;L=100" this leaves "L/XS". One leading underscore is dropped as well, so
    // "O=_XL" gives "XL".
    std::string k = t.substr(o);
    if (const auto e = k.find(';'); e != std::string::npos) k.resize(e);
    k = k.substr(2);
    if (!k.empty() && k[0] == '_') k.erase(0, 1);
    if (!ImZeitfenster()) {
        log("Signal unterdrückt - ex Zeitbereich!");
        return;
    }
    // A signal the order form refused at once has put the module back already.
    const int32_t abgelehnt = abgelehnt_;
    Machwas(k);
    if (abgelehnt_ == abgelehnt) LetzteOrder = k;
}

void TradeModulEngine::Takt()
{
    if (WPNr == 0) return;
    const int32_t z = TickSchreibzeiger ? TickSchreibzeiger(WPNr) : 0;
    // Work is done only when the write pointer has moved since the last beat. A remembered pointer
    // of 0 does not count as a known state, so the update then runs on each beat.
    if (z != TickZeiger || TickZeiger == 0) Update();
    TickZeiger = z;
}

void TradeModulEngine::Update() { update(true); }

// One price step: read the ticks, move the stop, draw, then see whether a level ends the position.
// nochmal allows one further pass after an own order, and that pass is called with false, so it
// cannot start another.
void TradeModulEngine::update(bool nochmal)
{
    if (LiesTicks) ticks = LiesTicks(WPNr, Balken);
    // Without ticks the last known price stays in force.
    if (!ticks.empty()) Kurs = ticks.back();
    KursBox = core::StrTrim(Kurs);
    const double d = p.wert(0), s = p.wert(2);
    if (p.TrailAn) {
        // Once reached, the threshold stays reached even if the price falls back, until InitSystem
        // sets new levels. With a distance of 0 it counts as reached as soon as there is a
        // position.
        if (SchwelleErreicht == 0) {
            bool erreicht = false;
            if (s == 0) erreicht = Position != 0;
            else if (Position == 1) erreicht = Kurs >= Schwelle;
            else if (Position == -1) erreicht = Kurs <= Schwelle;
            if (erreicht) {
                SchwelleErreicht = 1;
                log(" Schwellwert erreicht bei " + core::Str(Schwelle));
            }
        }
        if (SchwelleErreicht) {
            if (p.Stopsystem == 1) {
                if (Position == 1) {
                    // System 1 follows the price and only tightens: with distance 2, price 105
                    // puts the stop at 103, and a fall to 104 would give 102, so 103 stays.
                    const float c = static_cast<float>(Kurs - d);
                    if (c > Stop) {
                        Stop = c;
                        log(" neues Stop =" + core::Str(Stop));
                    }
                } else if (Position == -1) {
                    const float c = static_cast<float>(Kurs + d);
                    if (c < Stop) {
                        Stop = c;
                        log(" neues Stop =" + core::Str(Stop));
                    }
                }
            } else if (p.Stopsystem == 2 && Position != 0) {
                const float c = static_cast<float>(Position == 1 ? Kurs - d : Kurs + d);
                const bool weiter = Position == 1 ? c >= Stop : c <= Stop;
                if (weiter) {
                    // System 2 stops at the entry price. Long from 100 with distance 2, price 101
                    // gives 99, and price 105 gives 100 instead of 103.
                    const float neu = Position == 1 ? (c < Einstand ? c : Einstand) : (c > Einstand ? c : Einstand);
                    if (neu != Stop) log(" neues Stop =" + core::Str(neu));
                    Stop = neu;
                }
            }
        }
    }
    if (Darstellung) Darstellung();
    GewinnLabel.clear();
    // The check comes after the trailing, so outside the hours the stop still moves and the chart
    // is drawn, but no order follows.
    if (!ImZeitfenster()) {
        GewinnLabel = " ex Zeitbereich";
        if (Anzeigen) Anzeigen();
        return;
    }
    std::string kind, gruende;
    // Only a level that is set ends a position: a plain "L" or "S" keeps its zero levels.
    if (Position == 1) {
        if (p.GewinnAn && Ziel != 0 && Kurs >= Ziel) {
            // When turning is switched on, one order closes the position and opens the opposite
            // one; otherwise the module goes flat.
            kind = p.Drehen ? "S/XL" : "XL";
            gruende += p.Drehen ? " GewinnMitnahme & Drehen" : " GewinnMitname Glattstellen";
        }
        if (p.TrailAn && Stop != 0 && Kurs <= Stop) {
            kind = p.Drehen ? "S/XL" : "XL";
            gruende += p.Drehen ? " Stoploss & Drehen" : " Stoploss";
        }
    } else if (Position == -1) {
        if (p.GewinnAn && Ziel != 0 && Kurs <= Ziel) {
            kind = p.Drehen ? "L/XS" : "XS";
            gruende += p.Drehen ? " GewinnMitnahme & Drehen" : " GewinnMitname Glattstellen";
        }
        if (p.TrailAn && Stop != 0 && Kurs >= Stop) {
            kind = p.Drehen ? "L/XS" : "XS";
            gruende += p.Drehen ? " Stoploss & Drehen" : " Stoploss";
        }
    }
    if (!kind.empty()) {
        log("TM handelt:" + gruende);
        const int32_t abgelehnt = abgelehnt_;
        Machwas(kind);
        // The refusal has already restored the levels and refreshed the display, so the old
        // LetzteOrder must not be overwritten here.
        if (abgelehnt_ != abgelehnt) return;
        LetzteOrder = kind;
        // The new levels meet the same price once; a distance of 0 would flip for ever.
        if (nochmal) update(false);
        return;
    }
    if (Anzeigen) Anzeigen();
}

}  // namespace tix
