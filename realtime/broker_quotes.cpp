/*
 * Turns the broker's separate price and size events into whole quotes and hands each to the tick
 * intake. KurseAn reads the symbol file, matches its lines to the securities flagged for this
 * source and subscribes them; the id sent to the broker is the position in aktiv, counted from 1,
 * and feedIndex runs parallel to it. Events update the entry of their id, and offeneId names the
 * one entry still being collected. It is handed over when an event for another id arrives, when a
 * trade size completes it, or when a timer finds it idle. The handlers run through sicher, so a
 * failure becomes a protocol line.
 */
#include "realtime/broker_quotes.h"

#include "realtime/tick_intake.h"

#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"

#include "core/damaged_files.h"

#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cstdlib>

namespace tix {

// Field order as lies_twswp reads it: symbol, secType, exchange, expiry, strike, right, currency,
// ticker. The last field must equal a security's ticker for the line to be used.
const char* const kTwsWpStandard[4] = {
    "ES , FUT, GLOBEX, 200303, 0,,,ES_FUT",
    "NQ , FUT, GLOBEX, 200303, 0,,, NQ_FUT",
    "DAX , FUT, SMART, 200303, 0,,,*DE00846959403",
    "BUND , FUT, SMART, 200303, 0,,,*DE00965264403",
};

namespace {

// Strips spaces only, not tabs. " NQ_FUT" has its first character at 1 and its last at 6, so 6
// characters are kept. A blank text is caught first because substr would throw on npos.
std::string trim(const std::string& t)
{
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Prices and sizes number their types differently: bid and ask are 1 and 2 as prices, but 0 and 3
// as sizes.
bool bidAsk(bool preis, int32_t typ) { return preis ? (typ == 1 || typ == 2) : (typ == 0 || typ == 3); }

const char* preisName(int32_t t)
{
    switch (t) {
    case 1: return " bid";
    case 2: return " ask";
    case 4: return " last";
    case 6: return " high";
    case 7: return " low";
    case 9: return " close";
    default: return "";
    }
}

const char* groessenName(int32_t t)
{
    switch (t) {
    case 0: return " bid";
    case 3: return " ask";
    case 5: return " last";
    case 8: return " volume";
    default: return "";
    }
}

}  // namespace

TwsKursLogik::TwsKursLogik(platform::broker::Workstation& tws, std::string ordner) : tws_(tws), ordner_(std::move(ordner))
{
}

// The ticks passed to Timer1 and Timer2 must come from the same clock, since they are subtracted
// from times taken here.
uint32_t TwsKursLogik::jetzt() const { return Uhr ? Uhr() : core::clock::TickCount(); }
void TwsKursLogik::prot(const std::string& t)
{
    if (Protokoll) Protokoll(t);
}
void TwsKursLogik::sicher(const std::string& prefix, const std::function<void()>& fn)
{
    core::StepWith(
        [&](const core::RuntimeError& r) {
            prot(prefix + r.text());
            return std::string();
        },
        fn);
}
void TwsKursLogik::dbg(const std::string& t)
{
    if (debug && Debug) Debug(t);
}

void TwsKursLogik::machwpdatei()
{
    core::TextWriter w(ordner_ + "TWS_WP.dat");
    for (const char* z : kTwsWpStandard) w.line(z);
    w.commit();
}

// Makes at most two passes. If the first finds the file unreadable or without a whole record, the
// default file is written and the second pass reads that. symbole is emptied on each pass, so
// records of a failed pass do not mix with the defaults.
void TwsKursLogik::lies_twswp()
{
    for (int versuch = 0; versuch < 2; ++versuch) {
        symbole.clear();
        // Eight short fields a security, far more securities than a feed subscribes.
        core::Lesebericht l(ordner_ + "tws_wp.dat", std::size_t{10000} * 512);
        bool leer = true;
        while (l.Leser().ok() && !l.Leser().eof()) {
            std::string f[8];
            bool ganz = true;
            for (auto& x : f)
                if (!l.Text(x)) {
                    ganz = false;
                    break;
                }
            // A record cut short by the end of the file is dropped and named; the file stays as it is.
            if (!ganz) {
                l.Vorzeitig();
                break;
            }
            // Any whole record counts, even one skipped below for its blank symbol; a file of such
            // records is therefore not replaced by the defaults.
            leer = false;
            if (trim(f[0]).empty()) continue;
            TWSSatz s;
            s.symbol = trim(f[0]);
            s.secType = trim(f[1]);
            s.exchange = trim(f[2]);
            s.expiry = trim(f[3]);
            // A strike that cannot be taken as a number in range becomes 0 and the record is kept.
            s.strike = l.Wert(f[4], core::zahlbereich::Kurs).value_or(0);
            s.right = trim(f[5]);
            s.currency = trim(f[6]);
            // Kept with its blanks; zuordnen trims it when comparing.
            s.ticker = f[7];
            symbole.push_back(std::move(s));
        }
        // Named, and kept aside where nothing could be taken, before the defaults replace it.
        tix::LeseberichtMelden(l, "Wertpapiere des Brokers", tix::LeseFolge::WerteErsetzt);
        if (l.Leser().ok() && !leer) break;
        if (versuch == 0) machwpdatei();
    }
    prot("Anzahl Wertpapiere: " + core::Str(static_cast<int32_t>(symbole.size())));
}

void TwsKursLogik::zuordnen()
{
    // The step a failure names: 1 set-up, 2 matching, 4 subscribing.
    int wo = 1;
    core::StepWith(
        [&](const core::RuntimeError& r) {
            prot("zuordnen " + r.text() + "wo=" + core::Str(int32_t{wo}));
            return std::string();
        },
        [&] {
            // Both lists are emptied together, as feedIndex[id - 1] has to belong to aktiv[id -
            // 1]. The entries are fresh copies from symbole, so prices and the summed volume
            // restart at 0.
            aktiv.clear();
            feedIndex.clear();
            wo = 2;
            for (int i = 1; i <= WPAnzahl[0] && static_cast<size_t>(i) < FeedIndexWP.size(); ++i) {
                // An entry may be negative; its absolute value is the row in WPTabelle, and 0
                // means no security.
                const int s = std::abs(FeedIndexWP[static_cast<size_t>(i)]);
                if (s == 0 || static_cast<size_t>(s) >= WPTabelle.size()) continue;
                const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
                if ((w.Optionen & 0x40) == 0) continue;
                const std::string eigen = trim(w.Ticker.substr(0, 14));
                bool gefunden = false;
                for (const TWSSatz& r : symbole) {
                    // The first line with the same ticker wins. Two securities sharing a ticker
                    // each get their own copy and id.
                    if (trim(r.ticker) != eigen) continue;
                    aktiv.push_back(r);
                    // Taken after the push, so it is the 1-based position: if feed entry 5 matches
                    // first, it gets id 1 and feedIndex[0] = 5.
                    aktiv.back().id = static_cast<int32_t>(aktiv.size());
                    feedIndex.push_back(static_cast<int16_t>(i));
                    prot("OK " + w.Ticker.substr(0, 14));
                    gefunden = true;
                    break;
                }
                if (!gefunden) prot("???" + w.Ticker.substr(0, 14));
            }
            wo = 4;
            // Subscribing waits until the list is complete; a failure while matching leaves the
            // step with nothing subscribed.
            for (const TWSSatz& a : aktiv) {
                platform::broker::Kontrakt k{a.symbol, a.secType, a.expiry, a.strike, a.right, a.exchange, a.currency};
                tws_.reqMktData(a.id, k);
                std::string z = "Req:" + core::Str(a.id) + "\t" + a.symbol + "\t" + a.exchange + "\t" + a.expiry;
                for (int j = 0; j < 7; ++j) z += "\t0";
                prot(z);
            }
        });
}

// The file is read before matching, because zuordnen works on symbole. Running subscriptions are
// not cancelled here; the window's reset calls KurseAus_Click first.
void TwsKursLogik::KurseAn()
{
    prot("Kurse An");
    lies_twswp();
    zuordnen();
}

void TwsKursLogik::KurseAus_Click()
{
    sicher("F:KurseAusClick ", [&] {
        prot("Kurse Aus");
        // The ids come from aktiv, so this has to run before zuordnen rebuilds it. The list itself
        // is kept, and late events still find their entry.
        for (const TWSSatz& a : aktiv) tws_.cancelMktData(a.id);
    });
}

// Has its own trap, so after a failed hand-over the caller still goes on to clear lastOffen and
// offeneId.
void TwsKursLogik::senden(TWSSatz& s, const char* grund)
{
    sicher("KV:", [&] { uebergeben(s, grund); });
}

void TwsKursLogik::uebergeben(TWSSatz& s, const char* grund)
{
    if (Uebergeben) {
        Uebergeben(s, feedIndex[static_cast<size_t>(s.id - 1)]);
    } else {
        // The intake gets its values through these globals, so they must all be filled before
        // tick_empfang is called.
        TWSUebergabe.Volumen = s.volumen;
        TWSUebergabe.Geldgroesse = s.bidSize;
        TWSUebergabe.Briefgroesse = s.askSize;
        TWSUebergabe.LetzteGroesse = s.lastSize;
        TWSUebergabe.Letzter = s.last;
        TWSUebergabe.Geld = s.bid;
        TWSUebergabe.Brief = s.ask;
        TWSFeedIndex = feedIndex[static_cast<size_t>(s.id - 1)];
        tick_empfang(nullptr);
    }
    // A trade size counts once; the next hand-over without a trade carries 0. volumen is kept and
    // goes on summing.
    s.lastSize = 0;
    dbg(std::string("KV ") + grund + core::Str(s.id));
}

void TwsKursLogik::tickPrice(int32_t id, int32_t typ, double preis)
{
    sicher("TP", [&] { tickPrice_(id, typ, preis); });
}

void TwsKursLogik::tickPrice_(int32_t id, int32_t typ, double preis)
{
    // Ids outside the list (also 0 and below) start the full resubscription.
    if (id < 1 || id > static_cast<int32_t>(aktiv.size())) {
        prot("TP:WP-Index zu groß !" + core::Str(id) + " price=" + core::Str(preis) + "Typ=" + core::Str(typ));
        if (Neuabo) Neuabo();
        return;
    }
    // Only the debug line depends on ohneBidAsk; the price is stored either way.
    if (!(ohneBidAsk && bidAsk(true, typ))) dbg("TPrice1 " + core::Str(id) + preisName(typ) + core::Str(preis));
    ++preisEreignisse;
    TWSSatz& s = aktiv[static_cast<size_t>(id - 1)];
    if (typ == 1) s.bid = static_cast<float>(preis);
    else if (typ == 2) s.ask = static_cast<float>(preis);
    else if (typ == 4) {
        s.last = static_cast<float>(preis);
        // Marks a trade price still waiting for its size. Timer2_ looks for this mark, and each
        // hand-over clears it.
        s.lastOffen = 1;
    }
    // An event for another id closes the open quote. With id 1 open, a price for id 2 is stored
    // first, then quote 1 is sent and id 2 becomes the open one.
    if (offeneId != 0 && offeneId != id) {
        TWSSatz& o = aktiv[static_cast<size_t>(offeneId - 1)];
        senden(o, "TP");
        o.lastOffen = 0;
        offeneId = 0;
    }
    letztesEreignis = jetzt();
    offeneId = id;
}

void TwsKursLogik::tickSize(int32_t id, int32_t typ, int32_t groesse)
{
    sicher("F:TS", [&] { tickSize_(id, typ, groesse); });
}

void TwsKursLogik::tickSize_(int32_t id, int32_t typ, int32_t groesse)
{
    if (id < 1 || id > static_cast<int32_t>(aktiv.size())) {
        prot("TS:WP-Index zu groß !" + core::Str(id) + "s=" + core::Str(groesse));
        if (Neuabo) Neuabo();
        return;
    }
    if (!(ohneBidAsk && bidAsk(false, typ))) dbg("TSize" + core::Str(id) + groessenName(typ) + core::Str(groesse));
    TWSSatz& s = aktiv[static_cast<size_t>(id - 1)];
    if (typ == 0) s.bidSize = groesse;
    else if (typ == 3) s.askSize = groesse;
    else if (typ == 5) {
        s.lastSize = static_cast<float>(groesse);
        // The day's volume is built from trade sizes alone; a size of type 8 changes no field and
        // merely opens the quote.
        s.volumen += static_cast<float>(groesse);
    }
    if (offeneId != 0 && offeneId != id) {
        TWSSatz& o = aktiv[static_cast<size_t>(offeneId - 1)];
        senden(o, "TS");
        o.lastOffen = 0;
        offeneId = 0;
    }
    // A trade size completes a quote, so it goes out at once. Last price 1130.25 followed by size
    // 3 is handed over with lastSize 3 and volumen raised by 3.
    if (typ == 5) {
        senden(s, "TS5");
        s.lastOffen = 0;
        offeneId = 0;
    } else {
        offeneId = id;
    }
    letztesEreignis = jetzt();
}

void TwsKursLogik::Timer1(uint32_t t)
{
    sicher(" F: T1_timer", [&] { Timer1_(t); });
}

void TwsKursLogik::Timer1_(uint32_t t)
{
    // Sends what no other event has closed, such as a lone bid change, after more than a second of
    // silence. The unsigned difference also holds across a wrap of the tick counter.
    if (t - letztesEreignis > 1000 && offeneId != 0) {
        TWSSatz& o = aktiv[static_cast<size_t>(offeneId - 1)];
        senden(o, "TiA");
        o.lastOffen = 0;
        offeneId = 0;
        letztesEreignis = t;
    }
    // Checked once a second by the window's timer, so the error window lasts between five and
    // about six seconds.
    if (fehlerFenster && t - fehlerStart > 5000) {
        debug = false;
        fehlerFenster = false;
        if (DebugGeaendert) DebugGeaendert();
    }
}

void TwsKursLogik::Timer2(uint32_t t)
{
    sicher("F:timer2 ", [&] { Timer2_(t); });
}

// Handles a trade price whose size never came. After more than 700 ms it is sent as a trade of
// size 1, ahead of Timer1_, which would send it after 1000 ms without any size.
void TwsKursLogik::Timer2_(uint32_t t)
{
    if (offeneId == 0 || t - letztesEreignis <= 700) return;
    TWSSatz& o = aktiv[static_cast<size_t>(offeneId - 1)];
    // Without a waiting trade price the quote stays open and is left to Timer1_.
    if (o.last == 0 || o.lastOffen == 0) return;
    dbg("T2 Ablauf -> sende");
    o.lastSize = 1;
    o.volumen += 1;
    senden(o, "TiB");
    o.lastOffen = 0;
    offeneId = 0;
}

void TwsKursLogik::errMsg(int32_t id, int32_t code, const std::string& text)
{
    sicher("F:tws1_errmsg", [&] { errMsg_(id, code, text); });
}

void TwsKursLogik::errMsg_(int32_t id, int32_t code, const std::string& text)
{
    // Goes to Debug directly, not through dbg, so the error text appears even with the debug lines
    // off.
    if (Debug) Debug("Fehler:" + core::Str(id) + core::Str(code) + " " + text);
    // When the lines are already on, nothing is changed: a switch set by the user is not cleared
    // by the timer later, and further errors do not extend a running window.
    if (!debug) {
        debug = true;
        fehlerFenster = true;
        fehlerStart = jetzt();
        if (DebugGeaendert) DebugGeaendert();
    }
}

// aktiv is left as it is; only a new nextValidId permits switching on again.
void TwsKursLogik::connectionClosed()
{
    prot("Connection closed");
    kurseAnErlaubt = false;
}

}  // namespace tix
