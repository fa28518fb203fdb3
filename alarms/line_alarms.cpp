/*
 * Tests the drawing objects of a chart against the live price and turns a crossing of the line
 * into an alarm and, where the object carries text, an order signal. Einrichten has to run first:
 * it takes the prices and resets the state that Marken and Pruefen then read for each object.
 * Pruefen stores the side of the line in GrafikTabelle, so a crossing is recognised from one call
 * to the next; ausloesen does the reporting.
 */
#include "alarms/line_alarms.h"

#include "alarms/alarm_calls.h"
#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/object_labels.h"
#include "charts/chart_record.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"

#include <cmath>

namespace tix {

namespace {
constexpr int32_t kLinienAlarmBidAsk = 32;  // feed option "LinienAlarm+BA"
}

void LinienAlarmeLive::Einrichten(int16_t fenster, int16_t wp)
{
    fenster_ = fenster;
    wp_ = wp;
    last_ = bid_ = ask_ = 0;
    if (wp >= 1 && static_cast<std::size_t>(wp) < KurszeilenTabelle.size()) {
        const KurszeileSatz& k = KurszeilenTabelle[static_cast<std::size_t>(wp)];
        last_ = k.Last;
        bid_ = k.Bid;
        ask_ = k.Ask;
    }
    mitBidAsk_ = wp >= 1 && static_cast<std::size_t>(wp) < WPTabelle.size() &&
                 (WPTabelle[static_cast<std::size_t>(wp)].Optionen & kLinienAlarmBidAsk) != 0;
    // A last price of 0 counts as no quote. Without this a falling alarm would see 0 as a price
    // below its line.
    aktiv_ = last_ != 0;
    // Lets the first alarm after this setup call AlarmListeEntfernen once more.
    listeGeleert_ = false;
}

void LinienAlarmeLive::Marken(platform::surface::Surface& form, platform::surface::Surface* drucker, const SichtbaresObjekt& o)
{
    using platform::surface::Surface;
    const GrafikSatz& g = *o.satz;
    // Only type 1 expires, once the present column lies right of its second anchor; from there on
    // Pruefen no longer tests it.
    const bool abgelaufen = g.Typ == 1 && g.AlarmBits != 0 && aktiv_ && o.x2 - o.x1 != 0 && o.xJetzt > o.x2;
    const std::string einmal = (g.AlarmBits & 4) != 0 ? "1x" : "";
    const std::string zusatz = abgelaufen ? " abgelaufen" : " AKTIV";
    const float x = o.punkt1.x, y = o.punkt1.y;
    const auto marke = [&](Surface& f, double py, bool farbig, const std::string& text) {
        if (farbig) f.PSet(x, py, AlsFarbe(Palettenfarbe(o.fenster, 18)));
        else f.PSet(x, py);
        f.SetCurrentX(x);
        f.SetCurrentY(py);
        f.Print(text, false);
    };
    if ((g.AlarmBits & 1) != 0) {
        const std::string pfeil = abgelaufen ? "^" : "v";
        marke(form, y, false, pfeil + einmal + zusatz);
        if (drucker) {
            drucker->PSet(x, y, 0);
            drucker->SetCurrentX(x);
            drucker->SetCurrentY(y);
            drucker->Print(pfeil + einmal, false);
        }
    }
    if ((g.AlarmBits & 2) != 0) {
        // One text height below the anchor, whichever way the scale runs.
        marke(form, y - std::abs(form.TextHeight("x")), true, "^" + einmal + zusatz);
        if (drucker) marke(*drucker, y - std::abs(drucker->TextHeight("x")), true, "^" + einmal);
    }
}

void LinienAlarmeLive::Pruefen(const SichtbaresObjekt& o)
{
    const GrafikSatz& g = *o.satz;
    // Equal columns have to leave here, as the interpolation below divides by their difference.
    if (!aktiv_ || g.AlarmBits == 0 || g.Typ == 3 || o.x2 - o.x1 == 0) return;
    // Type 2 is also tested outside its anchors, where the same formula extends the line; other
    // types count only between them.
    if (g.Typ != 2 && !(o.x1 <= o.xJetzt && o.xJetzt <= o.x2)) return;
    if (o.index < 1 || o.index > GeAnzahl) return;
    GrafikSatz& eintrag = GrafikTabelle[static_cast<std::size_t>(o.index)];
    // The line's value at the present column: from (10, 100) to (20, 110), column 15 gives 105. On
    // a log scale the result is an exponent, so 2 becomes the price 100.
    float v = o.y1 + (o.xJetzt - o.x1) / (o.x2 - o.x1) * (o.y2 - o.y1);
    if (o.logSkala != 0) v = std::pow(10.0f, v);
    const int16_t seite = g.AlarmSeite;
    const bool einmal = (g.AlarmBits & 4) != 0;
    // Falling alarm: side 1 means last seen above the line, 2 at or below it. With the line at
    // 100, a price of 101 stores 1, 99 then fires and stores 2, and 98 stays quiet. A side not yet
    // known is only recorded.
    if ((g.AlarmBits & 3) == 1) {
        // A missing bid is 0 and would otherwise pass as below the line.
        const bool durch = last_ <= v || (mitBidAsk_ && bid_ != 0 && bid_ <= v);
        if (durch) {
            if (seite == 1) ausloesen(o, v);
            eintrag.AlarmSeite = 2;
            if (einmal) eintrag.AlarmBits = 0;
        } else {
            eintrag.AlarmSeite = 1;
        }
    } else if ((g.AlarmBits & 3) == 2) {
        // Rising alarm, the mirror case: side 2 means last seen below the line, and reaching it
        // from there fires.
        const bool durch = last_ >= v || (mitBidAsk_ && ask_ != 0 && ask_ >= v);
        if (durch) {
            if (seite == 2) ausloesen(o, v);
            if (einmal) eintrag.AlarmBits = 0;
            eintrag.AlarmSeite = 1;
        } else {
            eintrag.AlarmSeite = 2;
        }
    }
}

void LinienAlarmeLive::ausloesen(const SichtbaresObjekt& o, float v)
{
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(o.fenster));
    if (!listeGeleert_) {
        const std::string name = wp_ >= 1 && static_cast<std::size_t>(wp_) < WPTabelle.size()
                                     ? core::RTrim(WPTabelle[static_cast<std::size_t>(wp_)].Ticker)
                                     : std::string();
        AlarmListeEntfernen(name, ".", 0);
        listeGeleert_ = true;
    }
    // The hook takes these by reference, so it gets copies; the signal text below still uses the
    // unchanged last_.
    float preis = last_, wert = v;
    std::string leer;
    if (alarm_calls::AlarmAusloesen) alarm_calls::AlarmAusloesen(1, o.index, preis, wert, leer);

    AlarmSignal sig;
    sig.SignalQuelle = 1;
    sig.SignalQuellNr = static_cast<uint8_t>(o.fenster);
    sig.SignalWP = c.WP;
    sig.SignalZiel = c.TID;
    sig.SignalErlaubnis = 2;
    // The alarm has been raised by now; without a target only the order signal is dropped.
    if (sig.SignalZiel.empty()) return;
    const std::string sicht = o.sichtText ? *o.sichtText : std::string();
    // Only the text before the first semicolon is the order part; without a semicolon it is the
    // whole text.
    const std::string teil = sicht.substr(0, sicht.find(';'));
    if (teil.empty()) {
        Padd2("Kein Signaltext angegeben - nur Alarm kein Handel!");
        return;
    }
    // The order form reads the price with a decimal point only.
    sig.Signaltext = "O=" + teil + ";L=" + SStr0(last_) + ";T=" + ZeitHMS(core::clock::Now()) + ";V=0;LNr=" + LStr(o.index);
    if (alarm_hooks::OrderModulGeladen && alarm_hooks::OrderModulGeladen() && alarm_hooks::SignalUebergeben)
        alarm_hooks::SignalUebergeben(sig);
}

LinienAlarmeLive& LinienAlarmeInstanz()
{
    // Static, because the painter's hook keeps a pointer to it after registration.
    static LinienAlarmeLive instanz;
    return instanz;
}

void RegistriereLinienAlarme()
{
    grafik_hooks::LinienAlarme = &LinienAlarmeInstanz();
}

}  // namespace tix
