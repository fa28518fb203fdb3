/*
 * Moves a security's settings between its record in WPTabelle and the text fields and switches of
 * the info window. WPInfoFuellen reads the record in separate steps, so one bad value costs part
 * of the display and not all of it. WPInfoUebernehmen goes the other way: it fills the record,
 * stores it with schreib_ordner, and then works off the change marks, which can carry settings
 * over to other securities. BidAskSofort and WPFarbeSetzen change a single setting directly in the
 * table. The hooks supply trade ids from the charts and may be empty.
 */
#include "mainwindow/lists/info_logic.h"

#include "data/zones/zone_table.h"
#include "charts/chart_record.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "core/window_helpers.h"
#include "data/quotes/quote_file_tools.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "mainwindow/main_timers.h"
#include "realtime/market_depth.h"

#include <cmath>

namespace tix {

const std::array<const char*, 13> WPInfoSchalterNamen = {
    "&TExport", "TAktiv", "Markttiefe", ".1234 anzeigen", "keine Dubletten", "LinienAlarm+BA",
    "Kurse von Ersatzquelle TWS beziehen", "Mini-1", "Mini-2", "MT-Export", "Beep", "Last=(bid+ask)/2", "Mini-F"};
const std::array<const char*, 3> WPInfoKurstypen = {"Automatik", "Mit Umsatz", "Umsätze ignorieren"};

namespace wpinfo_hooks {
std::function<std::string(int16_t)> ChartTradeId;
std::function<std::vector<std::string>(int16_t)> WeitereTradeIds;
std::function<void(int16_t, int16_t)> XGraph;
std::function<int16_t()> XGraphNr;
}  // namespace wpinfo_hooks

namespace {

// One step of the filling: a failing one is logged with its error and the next runs.
void wiSchritt(const std::function<void()>& fn)
{
    core::StepWith([](const core::RuntimeError& e) { return "WPInfo " + e.text(); }, fn);
}

std::string wiFeld(const std::string& s, size_t n) { return WPFeld(core::Trim(s), n); }

// Securities count from 1, so 0 is refused like a number past the table. The error ends just the
// step that asked, since the callers run inside wiSchritt or core::Quiet. The reference points
// into WPTabelle, so writing to it changes the record itself.
WPSatz& wiSatz(int16_t s)
{
    if (s < 1 || static_cast<size_t>(s) >= WPTabelle.size()) core::raiseError(core::err::Index);
    return WPTabelle[static_cast<size_t>(s)];
}

}  // namespace

// Input up to 2 comes back exactly as typed and anything larger becomes "0": "2" stays "2", "3"
// gives "0". This is the same upper limit that WPInfoUebernehmen sets for the field.
std::string KursumrechnungText(const std::string& eingabe)
{
    try {
        return LValVorn(eingabe) > 2 ? std::string("0") : eingabe;
    } catch (const core::RuntimeError&) {
        // Beyond the long range no value can stay either.
        return "0";
    }
}

// Fields of a failed step keep the value they had at that point, mostly the default of
// WPInfoFelder. For a number outside the table the frame title is still set.
WPInfoFelder WPInfoFuellen(int16_t s)
{
    WPInfoFelder f;
    f.rahmen = "&Wertpapier #" + core::StrTrim(static_cast<int32_t>(s));
    wiSchritt([&] { f.farbe = wiSatz(s).Farbe; });
    wiSchritt([&] {
        const WPSatz& w = wiSatz(s);
        // Switch i is bit i of Optionen, so a value of 18 turns on switches 1 and 4.
        // WPInfoUebernehmen writes the bits back in the same order.
        for (int i = 0; i < 13; ++i) f.schalter[static_cast<size_t>(i)] = (w.Optionen >> i) & 1;
        // A negative type is shown by its amount, so -1 appears as 1.
        f.kurstyp = static_cast<int16_t>(std::abs(w.TenforeKurstyp));
        f.kursmultiplikator = core::Str(w.Kursmultiplikator);
        f.lorbane = w.LorbaneTicker;
        f.bisTrans = w.BisTransTicker;
        f.nickname = w.Nickname;
        f.bezeichnung = w.Bezeichnung;
        f.ticker = w.Ticker;
        f.bisTicker = w.BisTicker;
        f.tenforeTicker = w.TenforeTicker;
        f.satQuote = w.SatQuoteTicker;
        f.tenforeAlias = w.TenforeAlias;
        f.openStattMedian = w.OpenStattMedian != 0;
        f.kursumrechnung = core::StrTrim(static_cast<int32_t>(w.Kursumrechnung));
        f.bidAskMerken = w.BidAskMerken != 0;
    });
    wiSchritt([&] { f.ordner = OrdnerVonWP(s); });
    wiSchritt([&] {
        std::string iv, tage;
        for (int i = 1; i <= 3; ++i) {
            const IntervallSatz& is = IntervallTabelle.at(static_cast<size_t>(i)).at(static_cast<size_t>(s));
            if (i > 1) {
                iv += "/";
                tage += "/";
            }
            iv += core::StrTrim(static_cast<int32_t>(std::lround(is.IntervallMinuten)));
            // Days are the capacity divided by the bars per day, rounded: 1000 bars at 78 a day
            // give 13. Without bars per day the entry is 0, which avoids the division.
            tage += core::StrTrim(static_cast<int32_t>(is.BarsJeTag > 0 ? std::lround(double(is.Kapazitaet) / is.BarsJeTag) : 0));
        }
        f.intervalle = pad_rechts(iv, 12) + " ";
        f.tage = (wiSatz(s).Zeitzonen.ZAnzahl > 0 ? "ca." : "") + pad_rechts(tage, 12) + " ";
    });
    wiSchritt([&] { f.tickpuffer = core::StrTrim(wiSatz(s).TickKapazitaet); });
    wiSchritt([&] {
        const WPSatz& w = wiSatz(s);
        // Minutes become hours before formatting: a start of 540 and a duration of 510 pass 9.0
        // and 17.5. The end is not wrapped at midnight, so 1320 plus 240 passes 26.0.
        f.uhrzeit = StundenText(w.StartMinuten / 60.0f) + "-" + StundenText((w.StartMinuten + w.DauerMinuten) / 60.0f) + " ";
    });
    wiSchritt([&] {
        // With GDAus set, one line stands in place of the five GD entries.
        if (wiSatz(s).GDAus != 0) {
            f.sonstiges = {"keine Vol.GDs"};
            return;
        }
        for (int g = 1; g <= 5; ++g)
            f.sonstiges.push_back("GD" + core::StrTrim(static_cast<int32_t>(g)) +
                                  core::Str(GDTabelle.at(static_cast<size_t>(g)).at(static_cast<size_t>(s)).Menge));
    });
    wiSchritt([&] {
        const int16_t z = wiSatz(s).Zeitzonen.ZAnzahl;
        f.zonenKnopf = z > 0;
        f.zonenLabel = z > 0 ? "Zonen:" + core::Str(z) : std::string();
    });
    wiSchritt([&] {
        for (int16_t n = 1; n <= 10; ++n)
            if (ChartFenster[static_cast<size_t>(n)].WP == s && s != 0)
                f.tradeIds.push_back("Chart " + core::Str(n) + "=" +
                                     (wpinfo_hooks::ChartTradeId ? wpinfo_hooks::ChartTradeId(n) : std::string()));
        // Decided by the chart windows alone: ids from WeitereTradeIds are appended afterwards,
        // below this line if no chart shows the security.
        if (f.tradeIds.empty()) f.tradeIds.push_back("Keine IDs");
        if (wpinfo_hooks::WeitereTradeIds)
            for (const std::string& t : wpinfo_hooks::WeitereTradeIds(s)) f.tradeIds.push_back(t);
    });
    return f;
}

// EigenschaftAlle works on a copy of the fields it needs. For each index it reports, the callback
// takes the options from that copy into WPTabelle and stores the security; a failed store does not
// stop the others. Securities beyond the end of BisAlias count with alias 0.
int32_t EigenschaftAlleWP(int32_t maske, int16_t s)
{
    std::vector<SchwesterWP> wps(WPTabelle.size());
    for (size_t k = 0; k < WPTabelle.size(); ++k)
        wps[k] = {k < BisAlias.size() ? BisAlias[k] : int16_t(0), WPTabelle[k].Optionen, WPTabelle[k].Bezeichnung};
    return EigenschaftAlle(wps, maske, s, [&](int16_t k) {
        WPTabelle[static_cast<size_t>(k)].Optionen = wps[static_cast<size_t>(k)].Optionen;
        core::Quiet([k] { schreib_ordner(k); });
    });
}

// The order matters: schreib_ordner, the list refresh and the mark handling get just the
// security's number, so the record must be filled before they run. Errors inside a step are
// swallowed and the next step still runs.
void WPInfoUebernehmen(int16_t s, const WPInfoFelder& f, WPInfoMarken& marken)
{
    const auto schritt = [](const std::function<void()>& fn) { core::Quiet(fn); };
    // A number the guard refuses keeps the security's value; one notice names it.
    Zahleingabe zahlen;
    schritt([&] {
        WPSatz& w = wiSatz(s);
        int32_t o = w.Optionen;
        // Sets or clears bits 0 to 12 one by one; higher bits of Optionen keep their value. Switch
        // 4 turns bit value 16 on or off.
        for (int i = 0; i < 13; ++i) o = f.schalter[static_cast<size_t>(i)] ? (o | (1 << i)) : (o & ~(1 << i));
        w.Optionen = o;
        w.TenforeKurstyp = f.kurstyp;
        w.Bezeichnung = wiFeld(f.bezeichnung, 20);
        w.Ticker = wiFeld(f.ticker, 24);
        w.BisTicker = wiFeld(f.bisTicker, 18);
        zahlen.feld("Kursmultiplikator(0=kein)", f.kursmultiplikator, core::zahlbereich::Kurs, w.Kursmultiplikator);
        w.LorbaneTicker = wiFeld(f.lorbane, 14);
        w.BisTransTicker = wiFeld(f.bisTrans, 20);
        w.TenforeTicker = wiFeld(f.tenforeTicker, 8);
        w.SatQuoteTicker = wiFeld(f.satQuote, 21);
        w.TenforeAlias = wiFeld(f.tenforeAlias, 8);
        w.Nickname = wiFeld(f.nickname, 13);
        // WPTicker holds a second copy of the ticker per security and has to follow the record.
        if (static_cast<size_t>(s) < WPTicker.size()) WPTicker[static_cast<size_t>(s)] = w.Ticker;
        w.OpenStattMedian = f.openStattMedian ? 1 : 0;
        zahlen.feld("Kursumrechnung 1=1/32 2=1/256", f.kursumrechnung, core::Zahlbereich{0, 2, true}, w.Kursumrechnung);
        w.BidAskMerken = f.bidAskMerken ? 1 : 0;
    });
    schritt([&] { schreib_ordner(s); });
    schritt([&] {
        if (intake_hooks::liste_auffrischen) intake_hooks::liste_auffrischen(s, 3);
    });
    if (marken.kurstypGeaendert) {
        // The mark is cleared before the work, so a failed step is not repeated at the next call.
        marken.kurstypGeaendert = false;
        schritt([&] {
            const WPSatz& w = wiSatz(s);
            if (w.TenforeTicker == "00000000") return;
            for (size_t k = 1; k < WPTabelle.size(); ++k) {
                WPSatz& o = WPTabelle[k];
                // The type goes to the other securities with the same TenforeTicker; each one is
                // stored and logged by its name.
                if (static_cast<int16_t>(k) == s || o.TenforeTicker != w.TenforeTicker) continue;
                o.TenforeKurstyp = w.TenforeKurstyp;
                core::Quiet([k] { schreib_ordner(static_cast<int16_t>(k)); });
                Padd2("mit geändert " + o.Bezeichnung);
            }
        });
    }
    if (marken.flagsGeaendert) {
        marken.flagsGeaendert = false;
        // The masks 16 and 64 are switches 4 and 6. The new bits must already be in WPTabelle,
        // because EigenschaftAlleWP copies the options from there.
        schritt([&] { EigenschaftAlleWP(16, s); });
        schritt([&] { EigenschaftAlleWP(64, s); });
    }
    if (marken.mtGeaendert) {
        marken.mtGeaendert = false;
        schritt(mt_liste);
    }
    marken.geaendert = false;
    // Comes last, so the notice about refused numbers appears after the accepted values are
    // stored.
    zahlen.melden();
}

void BidAskSofort(int16_t s, bool an)
{
    core::Quiet([&] {
        wiSatz(s).BidAskMerken = an ? 1 : 0;
        if (!an) return;
        const std::string datei = BidAskDateiName(s);
        // A file that already exists is left alone, so switching on again keeps its content. A new
        // one gets 16 per tick of capacity: 5000 ticks give a length of 80000.
        if (DateiDa(datei) != 0) return;
        int32_t laenge = wiSatz(s).TickKapazitaet * 16;
        datei_anlegen(datei, laenge);
    });
}

void WPFarbeSetzen(int16_t s, int32_t farbe)
{
    core::Quiet([&] { wiSatz(s).Farbe = farbe; });
    // Without the hook the colour is just stored. Otherwise each window whose closed flag is 0 is
    // rebuilt in its own step, so a failure in the first does not hold up the second.
    if (!userfenster_neu) return;
    if (KursfensterZu == 0) core::Quiet([] { userfenster_neu(0, 1); });
    if (UserfensterZu == 0) core::Quiet([] { userfenster_neu(1, 1); });
}

void ResetInfoLogic()
{
    wpinfo_hooks::ChartTradeId = nullptr;
    wpinfo_hooks::WeitereTradeIds = nullptr;
    wpinfo_hooks::XGraph = nullptr;
    wpinfo_hooks::XGraphNr = nullptr;
}

}  // namespace tix
