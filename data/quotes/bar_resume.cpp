#include "data/quotes/bar_resume.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/damaged_files.h"
#include "core/runtime/number_text.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/record_file.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr float br_KeinTief = 999999.0f;

// The noted states of the retrieval start, by security; each is taken once.
std::vector<std::optional<BalkenStand>> br_staende;

// The notes of later spans than the bars in progress (the clock set back), by security: carried
// on in the state file until a start reaches their spans.
std::vector<std::optional<BalkenStand>> br_gehalten;
// Those the state file handed back, joined by the next BalkenAusRingen.
std::vector<std::optional<BalkenStand>> br_gehaltenGelesen;

// The notes refused, by file: how many and the first reason.
struct BrVerworfen {
    int anzahl = 0;
    std::string grund;
    std::string ticker;
    bool ganz = false;  // the file as a whole (wp 0), not a security's state
};
std::vector<std::pair<std::string, BrVerworfen>> br_verworfen;

std::optional<BalkenStand> br_nimmStand(int16_t wp)
{
    const auto su = static_cast<size_t>(wp);
    if (su >= br_staende.size() || !br_staende[su]) return std::nullopt;
    std::optional<BalkenStand> s = std::move(br_staende[su]);
    br_staende[su].reset();
    return s;
}

// The newest tick each BalkenAusRingen read: its slot and time, and the writers' count then.
struct BrNeuester {
    int32_t satz = 0;
    double zeit = 0;
    uint64_t schreibStand = 0;
};
std::vector<BrNeuester> br_neueste;

bool br_gleicheZeit(double a, double b) { return std::fabs(a - b) <= kBalkenRundung; }

// The ring slot of a bar, its end and the time its ticks begin after; slot 0 when the ring has
// no grid for it.
struct BrZeitraum {
    int32_t slot = 0;
    double von = 0;
    double ende = 0;
};

BrZeitraum br_zeitraumIn(int16_t k, int16_t wp, int32_t slot, double ende)
{
    BrZeitraum z;
    if (slot < 1 || slot > RingZustand(k, wp).Kapazitaet) return z;
    z.slot = slot;
    z.ende = ende;
    z.von = BalkenBeginn(k, wp, ende);
    return z;
}

BrZeitraum br_zeitraumBis(int16_t k, int16_t wp, double ende) { return br_zeitraumIn(k, wp, SucheBarEnde(ende, k, wp), ende); }

// The bar in progress: the one the minute check closes next, once the bar clock has set its
// end; before that, the bar of the present time in today's grid.
BrZeitraum br_laufend(int16_t k, int16_t wp, double jetzt)
{
    const auto su = static_cast<size_t>(wp);
    const auto ku = static_cast<size_t>(k);
    if (su < NaechsteZeit[ku].size() && NaechsteZeit[ku][su] > 0) return br_zeitraumBis(k, wp, NaechsteZeit[ku][su]);
    BrZeitraum z;
    const int32_t slot = SucheBar(jetzt, k, wp);
    if (slot < 1) return z;
    const bool vorBeginn = SuchStatus[0] == 1;
    const double heute = core::Int(jetzt);
    const double ende = BarZeit(slot, k, wp);
    // A ring not yet rolled over today (or a weekend) has no slot for the bar in progress.
    if (core::Int(ende) != heute && ende != heute + 1) return z;
    z.slot = slot;
    z.ende = ende;
    z.von = vorBeginn ? heute : BalkenBeginn(k, wp, ende);
    return z;
}

// The ticks of a span on one day: a bar ending at midnight takes the ticks of the day before.
void br_jeTick(int16_t wp, const BrZeitraum& z, const std::function<void(const TickSatz&)>& fn)
{
    const double tag = core::Int(z.von);
    const double bis = z.ende + kBalkenRundung >= tag + 1 ? tag + 1 - 1e-9 : z.ende + kBalkenRundung;
    JeTickImBereich(wp, z.von, bis, [&](const TickSatz& t) {
        if (TickImBalken(t.Datum, z.von, z.ende) && t.Kurs > 0) fn(t);
    });
}

void br_nimm(AktBalkenSatz& b, float p)
{
    if (!(p > 0)) return;
    if (p > b.High) b.High = p;
    if (b.Low == 0 || b.Low == br_KeinTief || p < b.Low) b.Low = p;
    if (b.Open == 0) b.Open = p;
}

// The bar in progress of span z taken up from the bar its slot holds: its open counts as the
// span's oldest tick, its close as the newest, so only a tick stamped on the end follows it.
void br_balkenAusSlot(AktBalkenSatz& b, const KursSatz& bar, const BrZeitraum& z)
{
    b.High = bar.High;
    b.Low = bar.Low > 0 ? bar.Low : br_KeinTief;
    b.Open = bar.Open > 0 ? bar.Open : bar.Last;
    b.Schluss = bar.Last;
    b.OpenZeit = z.von;
    b.SchlussZeit = z.ende;
}

// A closed bar of interval k made of its ticks, as the minute check would have closed it: the
// averages are those of the newest ticks, the state the last run ended in.
bool br_ausTicks(int16_t wp, const BrZeitraum& z, KursSatz& bar)
{
    AktBalkenSatz b;
    double volumen = 0;
    br_jeTick(wp, z, [&](const TickSatz& t) {
        NimmTickInBalken(b, t.Kurs, t.Datum);
        volumen += t.Volumen;
    });
    if (b.Schluss == 0) return false;
    bar = KursSatz{};
    bar.Last = b.Schluss;
    bar.High = b.High;
    bar.Low = b.Low;
    bar.IntVol = static_cast<float>(volumen);
    if ((WPTabelle[static_cast<size_t>(wp)].OpenStattMedian & 1) != 0) bar.Open = b.Open;
    BalkenMitGD(wp, bar);
    return true;
}

// The bar whose span holds the tick time t, slot 0 when none does: a time after the session's
// end (ende is then the session's end) or on a day the grid has no bars. The search counts a
// time up to 0.3 s past a whole minute to the bar ending there; a tick there is in the next one.
BrZeitraum br_bei(int16_t k, int16_t wp, double t)
{
    BrZeitraum keiner;
    for (const double suche : {t, t + 0.31 / 86400.0}) {
        const int32_t slot = SucheBarEnde(suche, k, wp);
        if (slot < 1) return {};
        // The slot itself: a Friday's last bar ends at Monday 00:00, whose search is Monday's bar.
        const BrZeitraum z = br_zeitraumIn(k, wp, slot, BarZeit(slot, k, wp));
        if (z.slot > 0 && TickImBalken(t, z.von, z.ende)) return z;
        keiner.ende = z.slot > 0 && t > z.ende + kBalkenRundung ? z.ende : 0;
    }
    return keiner;
}

// The time of the oldest tick the ring still holds; 0 while it has not gone round, so that
// it holds every tick stored.
double br_aeltesterTick(int16_t wp)
{
    const WPSatz& ws = WPTabelle.at(static_cast<size_t>(wp));
    const int32_t cap = ws.TickKapazitaet;
    const int32_t q = ws.TickZeiger;
    if (cap < 1 || q < 1 || q > cap) return 0;
    TickSatz t;
    lies_trade2(wp, q % cap + 1, t);
    return t.Datum > 0 ? t.Datum : 0;
}

// The bars a run left unclosed when it ended, orderly or killed: every run closes the bars
// before its bar in progress at its start and each one it runs through, so only the periods of
// the ring's newest ticks before the bar in progress now can be open. Going back from the
// newest tick, each such period whose slot is still empty is made of its ticks, until a period
// with its bar or the start of that trading day.
void br_nachholen(int16_t k, int16_t wp, const BrZeitraum& laufend, const TickSatz& neuester)
{
    if (!(neuester.Datum > 0)) return;
    std::optional<double> aeltester;
    TickSatz t = neuester;
    // An end that ran into the bar in progress stored ticks there; the bars before it may still
    // be open, so the walk begins at the newest tick before that bar.
    if (t.Datum > laufend.von + kBalkenRundung) {
        int32_t satz = 0;
        suche_tick(wp, laufend.von + kBalkenRundung, 1, satz, t);
        if (satz == 0 || !(t.Datum > 0) || t.Datum > laufend.von + kBalkenRundung) return;
    }
    const double tag = core::Int(t.Datum);
    double grenze = laufend.von + kBalkenRundung;
    for (int runde = 0; runde < 4 * RingZustand(k, wp).BarsJeTag + 4; ++runde) {
        if (runde > 0) {
            int32_t satz = 0;
            suche_tick(wp, grenze, 1, satz, t);
            if (satz == 0 || !(t.Datum > 0) || t.Datum > grenze) return;
        }
        if (t.Datum < tag) return;
        const BrZeitraum z = br_bei(k, wp, t.Datum);
        if (z.slot < 1) {
            // A tick after the session's end lies in no bar; nor does one on a day without bars.
            const double weiter = z.ende > 0 ? z.ende : core::Int(t.Datum);
            if (weiter >= grenze) return;
            grenze = weiter;
            continue;
        }
        KursSatz gespeichert;
        lies_kurs(wp, k, z.slot, gespeichert);
        if (!gespeichert.leer()) return;
        // A ring that went round within the bar's span no longer holds its first ticks: a bar
        // made of the rest would be wrong, so the slot stays empty.
        if (!aeltester) aeltester = br_aeltesterTick(wp);
        if (*aeltester > z.von + kBalkenRundung) {
            Padd2("Balken ohne Anfang " + WPTabelle[static_cast<size_t>(wp)].Ticker + core::Str(static_cast<int32_t>(k)) +
                  core::Str(z.ende));
            return;
        }
        KursSatz bar;
        if (br_ausTicks(wp, z, bar)) {
            schreib_kurs_in(z.slot, wp, k, bar);
            if (ServerModus == 1) KptrUpdate(k, wp);
        }
        grenze = z.von + kBalkenRundung;
    }
}

// The ticks stored after the noted newest tick, oldest first. When that tick is no longer in
// its slot (the ring went round since, or the noted ring was empty), all the ring holds after
// the noted time.
std::vector<TickSatz> br_ticksNach(int16_t wp, const BalkenStand& s, const TickSatz& neuester)
{
    std::vector<TickSatz> r;
    const WPSatz& ws = WPTabelle.at(static_cast<size_t>(wp));
    const int32_t cap = ws.TickKapazitaet;
    const int32_t q = ws.TickZeiger;
    if (cap < 1 || q < 1 || q > cap) return r;
    // The noted tick is still the newest (an orderly end, nothing stored since): nothing to read.
    if (s.tickSatz == q && s.tickZeit > 0 && br_gleicheZeit(neuester.Datum, s.tickZeit)) return r;
    // The ring through the security's pass when one runs, so the runs it read serve here too.
    std::optional<TickLaeufe> eigen;
    TickLaeufe* f = DurchgangsTicks(wp);
    if (!f) f = &eigen.emplace(wp);
    const auto n = static_cast<int32_t>(std::min<int64_t>(f->saetzeBeimOeffnen(), cap));
    if (q > n) return r;
    bool amPlatz = false;
    if (s.tickSatz >= 1 && s.tickSatz <= n)
        amPlatz = s.tickZeit > 0 && br_gleicheZeit(f->tick(s.tickSatz).Datum, s.tickZeit);
    // The slots to read: after the noted one up to the newest, or the whole ring oldest first.
    const int32_t erster = amPlatz ? s.tickSatz % cap + 1 : (n < cap ? 1 : q % cap + 1);
    const int32_t anzahl = amPlatz ? RingRest(static_cast<int64_t>(q) - s.tickSatz, cap) : n;
    r.reserve(static_cast<size_t>(anzahl));
    const auto lies = [&](int32_t von, int32_t zahl) {
        if (zahl < 1) return;
        f->jeSatz(von, zahl, [&](const TickSatz& t) {
            if (t.Datum > 0 && (amPlatz || t.Datum > s.tickZeit + kBalkenRundung)) r.push_back(t);
        });
    };
    const int32_t bisEnde = std::min(anzahl, n - erster + 1);
    lies(erster, bisEnde);
    lies(1, anzahl - bisEnde);
    return r;
}

// Whether the noted newest tick fits the ring: its slot holds it, or the ring went round past it
// since (every tick the ring holds is then newer). A slot holding another tick while the ring
// still has ticks older than the noted one, or a slot the ring does not have, means the note is
// not this ring's.
bool br_standPasstZumRing(int16_t wp, const BalkenStand& s, const TickSatz& neuester, std::string& grund)
{
    const WPSatz& ws = WPTabelle.at(static_cast<size_t>(wp));
    const int32_t cap = ws.TickKapazitaet;
    const int32_t q = ws.TickZeiger;
    if (s.tickSatz == 0) return true;
    if (s.tickSatz == q && br_gleicheZeit(neuester.Datum, s.tickZeit)) return true;
    std::optional<TickLaeufe> eigen;
    TickLaeufe* f = DurchgangsTicks(wp);
    if (!f) f = &eigen.emplace(wp);
    const auto n = static_cast<int32_t>(std::min<int64_t>(f->saetzeBeimOeffnen(), cap));
    if (s.tickSatz > n) {
        grund = "der Tickplatz " + core::StrTrim(s.tickSatz) + " liegt hinter dem Ring (" + core::StrTrim(n) + " Plätze)";
        return false;
    }
    const double dort = f->tick(s.tickSatz).Datum;
    if (br_gleicheZeit(dort, s.tickZeit)) return true;
    if (n == cap && q >= 1 && q <= cap && dort > s.tickZeit && f->tick(q % cap + 1).Datum + kBalkenRundung >= s.tickZeit)
        return true;
    grund = "der neueste Tick " + core::Str(s.tickZeit) + " steht nicht auf seinem Platz " + core::StrTrim(s.tickSatz);
    return false;
}

// The noted bars joined with the ticks stored after them: a noted bar still in progress goes on
// from its state (istStand marks it, volumen gets its volume), one that has ended is closed into
// its slot unless the bar there holds as much volume already. A noted bar of a span this ring has
// no slot for, or of a later span than the bar in progress, is left.
void br_standFortsetzen(int16_t wp, const BalkenStand& s, const TickSatz& neuester, const std::array<BrZeitraum, 4>& z,
                        std::array<bool, 4>& istStand, std::array<double, 4>& volumen)
{
    const auto su = static_cast<size_t>(wp);
    std::optional<std::vector<TickSatz>> nach;
    for (int16_t k = 1; k <= 3; ++k) {
        const auto ku = static_cast<size_t>(k);
        const BalkenStand::Balken& g = s.balken[ku];
        if (!(g.ende > 0) || !(g.schluss > 0)) continue;
        // A bar that was still open when a newer tick came (an end the minute check no longer
        // ran in) may hold ticks past its end: it is made of the ticks of its span instead.
        if (s.tickZeit > g.ende + kBalkenRundung) continue;
        const bool laufend = z[ku].slot > 0 && br_gleicheZeit(g.ende, z[ku].ende);
        // A bar of a later span than the one in progress (the clock was set back since the note)
        // is kept for its own span: the state file carries it on, and the first start whose clock
        // has reached that span again joins it with the ticks stored there since.
        if (!laufend && z[ku].slot > 0 && g.ende > z[ku].ende + kBalkenRundung) {
            if (!br_gehalten[su]) {
                // Its slot says nothing once the run with the clock set back has stored ticks:
                // the time of its newest tick alone tells the ticks after it.
                BalkenStand h = s;
                h.tickSatz = 0;
                h.balken = {};
                br_gehalten[su] = h;
            }
            br_gehalten[su]->balken[ku] = g;
            continue;
        }
        // The bar clock ends a Friday's day at Saturday's midnight, the grid at Monday's, where the
        // search finds Monday's bar: the slot whose span holds the noted end is the noted bar's,
        // found through the noted newest tick when that lies in the bar.
        const auto istDer = [&](const BrZeitraum& x) {
            return x.slot > 0 && (br_gleicheZeit(x.ende, g.ende) || TickImBalken(g.ende, x.von, x.ende));
        };
        BrZeitraum zs = laufend ? z[ku] : br_bei(k, wp, g.ende);
        if (!laufend && !istDer(zs) && s.tickZeit > 0) zs = br_bei(k, wp, s.tickZeit);
        if (!istDer(zs)) continue;
        KursSatz gespeichert;
        if (!laufend) lies_kurs(wp, k, zs.slot, gespeichert);
        AktBalkenSatz b;
        b.High = g.hoch;
        b.Low = g.tief > 0 ? g.tief : br_KeinTief;
        b.Open = g.open;
        b.OpenZeit = g.open > 0 ? g.openZeit : 0;
        b.Schluss = g.schluss;
        // The noted close is that of the newest tick then (a bar whose span ended before it is
        // passed over above); a tick joined that is stamped earlier (the clock set back) is no close.
        b.SchlussZeit = s.tickZeit;
        double vol = g.volumen;
        if (!nach) nach = br_ticksNach(wp, s, neuester);
        for (const TickSatz& t : *nach) {
            if (!(t.Kurs > 0) || !TickImBalken(t.Datum, zs.von, zs.ende)) continue;
            NimmTickInBalken(b, t.Kurs, t.Datum);
            vol += t.Volumen;
        }
        if (laufend) {
            AktBalkenSatz& a = AktBalken[ku].at(su);
            a.High = b.High;
            a.Low = b.Low;
            a.Open = b.Open;
            a.Schluss = b.Schluss;
            a.OpenZeit = b.OpenZeit;
            a.SchlussZeit = b.SchlussZeit;
            a.MitVolumen = g.mitVolumen;
            volumen[ku] = vol;
            istStand[ku] = true;
            continue;
        }
        // A bar the minute check closed after the note holds every tick of its span, also those a
        // ring gone round since no longer has; one stored before the run's last ticks (an import,
        // a history, the bar the run took up) holds less and gives way, its range kept.
        if (!gespeichert.leer()) {
            if (!(static_cast<float>(vol) > gespeichert.IntVol)) continue;
            br_nimm(b, gespeichert.Open > 0 ? gespeichert.Open : gespeichert.Last);
            br_nimm(b, gespeichert.High);
            br_nimm(b, gespeichert.Low);
        }
        KursSatz bar;
        bar.Last = b.Schluss;
        bar.High = b.High;
        bar.Low = b.Low;
        bar.IntVol = static_cast<float>(vol);
        if ((WPTabelle[su].OpenStattMedian & 1) != 0) bar.Open = b.Open > 0 ? b.Open : b.Schluss;
        for (const float p : {bar.Last, bar.Open}) {
            if (!(p > 0)) continue;
            bar.High = std::max(bar.High, p);
            bar.Low = std::min(bar.Low, p);
        }
        BalkenMitGD(wp, bar);
        schreib_kurs_in(zs.slot, wp, k, bar);
        if (ServerModus == 1) KptrUpdate(k, wp);
    }
}

}  // namespace

double BalkenBeginn(int16_t k, int16_t wp, double ende)
{
    double tag = core::Int(ende);
    double schluss = ende;
    // A session ending at midnight ends its day's last bar there; the grid gives a Friday's
    // such bar Monday's midnight, since it has no weekend.
    if (tag == ende) {
        tag = GitterTagVor(ende);
        schluss = tag + 1;
    }
    const double von = schluss - static_cast<double>(RingZustand(k, wp).IntervallMinuten) / 1440.0;
    // The day's first bar holds the ticks before the session too; the day reset ends every bar.
    if (von <= tag + startzeit_am_datum(k, wp, tag) / 1440.0 + 1e-9) return tag;
    return std::max(von, tag);
}

void BalkenAusSlotFortsetzen(int16_t k, int16_t wp)
{
    const auto su = static_cast<size_t>(wp);
    const auto ku = static_cast<size_t>(k);
    if (wp < 1 || su >= br_neueste.size() || su >= NaechsteZeit[ku].size() || su >= AktBalken[ku].size()) return;
    const double ende = NaechsteZeit[ku][su];
    if (!(ende > 0) || !(br_neueste[su].zeit > ende + kBalkenRundung)) return;
    const BrZeitraum z = br_zeitraumBis(k, wp, ende);
    if (z.slot < 1) return;
    KursSatz bar;
    if (core::Quiet([&] { lies_kurs(wp, k, z.slot, bar); }) != 0 || bar.leer() || !(bar.Last > 0)) return;
    AktBalkenSatz& b = AktBalken[ku][su];
    br_balkenAusSlot(b, bar, z);
    // Its volume is the stored bar's and that of the ticks to come.
    b.StartGVol -= bar.IntVol;
}

bool ImLaufendenBalken(double zeit, int16_t k, int16_t wp)
{
    const double jetzt = core::clock::Now();
    const BrZeitraum z = br_laufend(k, wp, jetzt);
    // A time read back from a text may lie a hair after the clock that wrote it.
    return z.slot > 0 && zeit >= z.von && zeit <= jetzt + 1.0 / 86400.0;
}

void MerkeBalkenStand(int16_t wp, const BalkenStand& stand)
{
    if (wp < 1) return;
    const auto su = static_cast<size_t>(wp);
    if (br_staende.size() <= su) br_staende.resize(su + 1);
    br_staende[su] = stand;
}

void VergissBalkenStaende()
{
    br_staende.clear();
    br_gehaltenGelesen.clear();
}

void MerkeGehaltenenBalkenStand(int16_t wp, const BalkenStand& stand)
{
    if (wp < 1) return;
    const auto su = static_cast<size_t>(wp);
    if (br_gehaltenGelesen.size() <= su) br_gehaltenGelesen.resize(su + 1);
    br_gehaltenGelesen[su] = stand;
}

const BalkenStand* GehaltenerBalkenStand(int16_t wp)
{
    const auto su = static_cast<size_t>(wp);
    if (wp < 1 || su >= br_gehalten.size() || !br_gehalten[su]) return nullptr;
    return &*br_gehalten[su];
}

const BalkenStand* GemerkterBalkenStand(int16_t wp)
{
    const auto su = static_cast<size_t>(wp);
    if (wp < 1 || su >= br_staende.size() || !br_staende[su]) return nullptr;
    return &*br_staende[su];
}

bool PruefeBalkenStand(const BalkenStand& s, std::string& grund)
{
    const auto zahl = [](double v, const core::Zahlbereich& b) { return static_cast<bool>(core::PruefeZahl(v, b)); };
    if (s.tickSatz < 0 || !zahl(s.tickZeit, core::zahlbereich::Datum) || s.tickZeit < 0) {
        grund = "der neueste Tick ist keiner (Platz " + core::StrTrim(s.tickSatz) + ")";
        return false;
    }
    // A slot without a time would join every tick of the ring again (a time without a slot, as
    // a note kept for a later span has, joins the ticks after that time).
    if (s.tickSatz > 0 && !(s.tickZeit > 0)) {
        grund = "Tickplatz und Tickzeit passen nicht zusammen";
        return false;
    }
    for (size_t k = 1; k <= 3; ++k) {
        const BalkenStand::Balken& b = s.balken[k];
        const std::string wo = "Balken " + std::to_string(k) + ": ";
        // A bar ends at most a weekend and a day after its newest tick.
        if (!zahl(b.ende, core::zahlbereich::Datum) || b.ende < 0 || (s.tickZeit > 0 && b.ende > s.tickZeit + 4.0)) {
            grund = wo + "sein Ende ist keine mögliche Zeit";
            return false;
        }
        if (b.ende == 0) continue;
        for (const float p : {b.open, b.hoch, b.tief, b.schluss})
            if (!zahl(p, core::zahlbereich::Kurs) || p < 0) {
                grund = wo + core::Str(p) + " ist kein Kurs";
                return false;
            }
        if (!zahl(b.volumen, core::zahlbereich::Single) || b.volumen < 0) {
            grund = wo + "das Volumen " + core::Str(b.volumen) + " ist keines";
            return false;
        }
        if (b.openZeit != 0 && (!zahl(b.openZeit, core::zahlbereich::Datum) || b.openZeit > b.ende + kBalkenRundung ||
                                b.openZeit < b.ende - 4.0)) {
            grund = wo + "die Zeit seiner Eröffnung ist keine mögliche Zeit";
            return false;
        }
        if (!(b.schluss > 0)) continue;
        const bool mitTief = b.tief > 0 && b.tief != br_KeinTief;
        const float tief = mitTief ? b.tief : b.schluss;
        for (const float p : {b.open, b.schluss})
            if (p > 0 && (p > b.hoch || p < tief)) {
                grund = wo + "Eröffnung oder Schluss liegt außerhalb von Hoch und Tief";
                return false;
            }
    }
    return true;
}

void VerwirfBalkenStand(int16_t wp, const std::string& datei, const std::string& grund)
{
    auto it = std::find_if(br_verworfen.begin(), br_verworfen.end(), [&](const auto& v) { return v.first == datei; });
    if (it == br_verworfen.end()) {
        std::string ticker = static_cast<size_t>(wp) < WPTabelle.size() ? WPTabelle[static_cast<size_t>(wp)].Ticker : std::string{};
        while (!ticker.empty() && ticker.back() == ' ') ticker.pop_back();
        br_verworfen.push_back({datei, {0, grund, ticker, wp == 0}});
        it = br_verworfen.end() - 1;
    }
    ++it->second.anzahl;
}

void MeldeVerworfeneBalkenStaende()
{
    auto liste = std::move(br_verworfen);
    br_verworfen.clear();
    for (const auto& [datei, v] : liste) {
        // The file is rewritten as the retrieval starts: its damaged bytes are kept aside first,
        // unless its own reader named it already (and kept it aside so).
        std::string aufbewahrt;
        if (!BeschaedigtGenannt(datei))
            if (const std::string ablage = BeiseiteKopieren(datei); !ablage.empty())
                aufbewahrt = " Die Datei ist, wie sie war, als " + ablage + " aufbewahrt.";
        const std::string was =
            v.ganz ? v.grund + ". Die laufenden Balken werden aus ihren gespeicherten Ticks gebildet."
                   : (v.anzahl == 1 ? std::string("der Stand eines Wertpapiers (") + v.ticker + ") kann"
                                    : "der Stand von " + core::StrTrim(static_cast<int32_t>(v.anzahl)) +
                                          " Wertpapieren (zuerst " + v.ticker + ") kann") +
                         " nicht übernommen werden, " + v.grund + ". Diese Balken werden aus ihren gespeicherten Ticks gebildet.";
        DateiBeschaedigt(datei, "Die Datei " + datei + " (Stand der laufenden Balken) ist beschädigt: " + was + aufbewahrt);
    }
}

double GelesenerNeuesterTick(int16_t wp, int32_t satz)
{
    const auto su = static_cast<size_t>(wp);
    if (wp < 1 || su >= br_neueste.size() || satz < 1) return 0;
    const BrNeuester& n = br_neueste[su];
    // Any tick written since may have gone into that slot.
    return n.satz == satz && n.schreibStand == TickSchreibStand(wp) ? n.zeit : 0;
}

void BalkenAusRingen(int16_t wp)
{
    const double jetzt = core::clock::Now();
    const auto su = static_cast<size_t>(wp);
    const std::optional<BalkenStand> stand = br_nimmStand(wp);
    std::optional<BalkenStand> gehalten;
    if (su < br_gehaltenGelesen.size()) gehalten = std::exchange(br_gehaltenGelesen[su], std::nullopt);
    if (br_gehalten.size() <= su) br_gehalten.resize(su + 1);
    br_gehalten[su].reset();
    const WPSatz& ws = WPTabelle.at(su);
    KurszeileSatz& zeile = KurszeilenTabelle.at(su);
    TickSatz neuester;
    if (ws.TickZeiger > 0) lies_trade2(wp, ws.TickZeiger, neuester);
    if (br_neueste.size() <= su) br_neueste.resize(su + 1);
    br_neueste[su] = {ws.TickZeiger, neuester.Datum, TickSchreibStand(wp)};
    std::array<BrZeitraum, 4> z{};
    std::array<double, 4> volumen{};
    std::array<bool, 4> istStand{};
    std::optional<double> aeltester;
    for (int16_t k = 1; k <= 3; ++k) {
        const auto ku = static_cast<size_t>(k);
        AktBalkenSatz& b = AktBalken[ku].at(su);
        z[ku] = br_laufend(k, wp, jetzt);
        // While the retrieval runs, a bar in progress whose first ticks the ring has overwritten
        // is only known in memory: it goes on as it is rather than from the ticks left.
        if (!stand && AbrufInit != 0 && z[ku].slot > 0 && b.Schluss > 0 && NaechsteZeit[ku].size() > su &&
            NaechsteZeit[ku][su] > 0) {
            if (!aeltester) aeltester = br_aeltesterTick(wp);
            if (*aeltester > z[ku].von + kBalkenRundung) {
                istStand[ku] = true;
                volumen[ku] = static_cast<double>(zeile.GVol) - b.StartGVol;
                continue;
            }
        }
        b.High = 0;
        b.Low = br_KeinTief;
        b.Open = 0;
        b.Schluss = 0;
        b.OpenZeit = 0;
        b.SchlussZeit = 0;
        b.MitVolumen = false;
    }
    // What the last run noted first: the bars it had taken ticks into are closed or go on from
    // that; only the spans it had no bar of are made of their ticks alone.
    bool notiertMitVolumen = false;
    if (stand && ws.Art == wpart::Normal)
        core::Quiet([&] {
            std::string grund;
            if (br_standPasstZumRing(wp, *stand, neuester, grund)) {
                br_standFortsetzen(wp, *stand, neuester, z, istStand, volumen);
                notiertMitVolumen = std::any_of(stand->balken.begin(), stand->balken.end(),
                                                [](const BalkenStand::Balken& x) { return x.mitVolumen; });
            } else
                VerwirfBalkenStand(wp, stand->datei, grund);
        });
    // A note kept for a later span: its slot may hold a tick of the run with the clock set back
    // since, so it is joined with the ticks of its spans stored after its time alone.
    if (gehalten && ws.Art == wpart::Normal)
        core::Quiet([&] {
            BalkenStand h = *gehalten;
            h.tickSatz = 0;
            br_standFortsetzen(wp, h, neuester, z, istStand, volumen);
        });
    for (int16_t k = 1; k <= 3; ++k) {
        const auto ku = static_cast<size_t>(k);
        if (z[ku].slot > 0 && ws.Art == wpart::Normal) core::Quiet([&] { br_nachholen(k, wp, z[ku], neuester); });
    }
    // The ticks of the bars in progress, read once for the intervals whose spans lie on one day.
    float letzter = 0;
    const auto ausTicks = [&](size_t k) { return z[k].slot > 0 && !istStand[k]; };
    for (size_t erster = 1; erster <= 3; ++erster) {
        if (!ausTicks(erster)) continue;
        const double tag = core::Int(z[erster].von);
        bool schonGelesen = false;
        for (size_t k = 1; k < erster; ++k) schonGelesen = schonGelesen || (ausTicks(k) && core::Int(z[k].von) == tag);
        if (schonGelesen) continue;
        BrZeitraum alle = z[erster];
        for (size_t k = erster + 1; k <= 3; ++k)
            if (ausTicks(k) && core::Int(z[k].von) == tag) {
                alle.von = std::min(alle.von, z[k].von);
                alle.ende = std::max(alle.ende, z[k].ende);
            }
        br_jeTick(wp, alle, [&](const TickSatz& t) {
            for (size_t k = erster; k <= 3; ++k) {
                if (!ausTicks(k) || !TickImBalken(t.Datum, z[k].von, z[k].ende)) continue;
                NimmTickInBalken(AktBalken[k].at(su), t.Kurs, t.Datum);
                letzter = t.Kurs;
                volumen[k] += t.Volumen;
            }
        });
    }
    for (int16_t k = 1; k <= 3; ++k) {
        const auto ku = static_cast<size_t>(k);
        if (z[ku].slot < 1) continue;
        AktBalkenSatz& b = AktBalken[ku].at(su);
        if (letzter == 0) letzter = b.Schluss;
        // A bar its slot holds already (an import, a session of this period) is part of it.
        KursSatz bar;
        if (core::Quiet([&] { lies_kurs(wp, k, z[ku].slot, bar); }) == 0 && bar.Last > 0) {
            // A run before this one stored ticks after the bar's end and closed it (the clock has
            // been set back since): the bar holds every tick of its span, also those a ring gone
            // round no longer has, so it goes on from that bar unless the ring holds them all.
            if (!istStand[ku] && neuester.Datum > z[ku].ende + kBalkenRundung &&
                volumen[ku] + 0.5 < static_cast<double>(bar.IntVol)) {
                br_balkenAusSlot(b, bar, z[ku]);
                volumen[ku] = bar.IntVol;
            }
            br_nimm(b, bar.Open > 0 ? bar.Open : bar.Last);
            br_nimm(b, bar.High);
            br_nimm(b, bar.Low);
            br_nimm(b, bar.Last);
            if (b.Schluss == 0) b.Schluss = bar.Last;
        }
        // The bar's volume so far is that of its ticks, whatever day volume comes next.
        b.StartGVol = static_cast<double>(zeile.GVol) - volumen[ku];
        // Ticks of a security whose noted bars carried volume carry it too (a tick stored after
        // the note, a bar begun since).
        if (!istStand[ku] && volumen[ku] > 0 && notiertMitVolumen) b.MitVolumen = true;
    }
    if (zeile.Last == 0) zeile.Last = letzter;
}

}  // namespace tix
