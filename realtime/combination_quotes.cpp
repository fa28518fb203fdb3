/*
 * Computes the quotes of securities derived from others: a copy of a source, a weighted
 * difference, a product or a quotient of two legs. A call of dospread first looks at the three bar
 * intervals and, for each one due, builds a bar from the legs, writes it and restarts the
 * combination's own bar. Only when none was due does it update the live price, held back to about
 * once a second after a change. Live spread values also feed the high and low that the next
 * closing bar uses. The legs' rows and bars must be current before the call, with securities
 * handled in ascending order.
 */
#include "realtime/combination_quotes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "realtime/minute_check.h"
#include "realtime/tick_intake.h"

namespace tix {

// Indexed by security number: the tick count of the last live change, and in KombiWert the last
// live spread value.
std::vector<uint32_t> KombiTick(1);
std::vector<float> KombiWert(1);

// bound is the highest index, so 200 gives 201 entries and a negative bound gives one. Values
// already held are kept, new entries are 0.
void DimensioniereKombiTabellen(int16_t bound)
{
    const std::size_t n = static_cast<std::size_t>(bound < 0 ? 0 : bound) + 1;
    KombiTick.resize(n);
    KombiWert.resize(n);
}

// Shrinks both tables to entry 0; cq_tabellenPruefen grows them again on the next dospread.
void ResetKombinationsKurse()
{
    KombiTick.assign(1, 0);
    KombiWert.assign(1, 0);
}

namespace {

// Start value of a bar's low, above real prices so that the first one undercuts it. It doubles as
// the mark for "no low yet".
constexpr float cq_KeinTief = 999999.0f;
// A computed high or low beyond this still contains the no-low mark. A leg low of 999999 less 1200
// gives 998799, which is stored as 0.
constexpr float cq_Grenze = 900000.0f;
constexpr uint32_t cq_LiveAbstandMs = 1000;

// A negative number turns into a huge index, which the at() calls reject instead of reading before
// the table.
std::size_t cq_ix(int16_t n) { return static_cast<std::size_t>(n); }

enum class CqArt { Quelle, Spread, Produkt, Quotient };

// The kind is not stored: it follows from the definition at every call.
CqArt cq_art(int16_t quelle, const SpreadSatz& f)
{
    // The order decides: a source leg wins whatever the factors say. The quotient takes what is
    // left, including both factors 0, where it yields 0.
    if (quelle != 0) return CqArt::Quelle;
    if (f.Faktor1 != 0 && f.Faktor2 != 0) return CqArt::Spread;
    if (f.Faktor1 == 0 && f.Faktor2 != 0) return CqArt::Produkt;
    return CqArt::Quotient;
}

// A value that left the 32-bit range is an overflow, as in the rest of the arithmetic.
float cq_endlich(float x)
{
    // isfinite is false for NaN as well, so an undefined result is raised like an overflow.
    if (!std::isfinite(x)) core::raiseError(core::err::Ueberlauf);
    return x;
}

// All zero for a leg that is absent or could not be read; the spread takes 0 as "no value" and
// leaves its result out.
struct CqBein {
    float Last = 0, BalkenVol = 0, High = 0, Low = 0, Open = 0;
};

// Values of leg x for the closing interval i: a leg numbered below s has already closed its
// bar in the same ascending pass, so its bar sits in the previous-bar fields.
CqBein cq_bein(int16_t x, int16_t s, int16_t i)
{
    CqBein b;
    if (x == 0) return b;
    const KurszeileSatz& z = KurszeilenTabelle.at(cq_ix(x));
    const AktBalkenSatz& ab = AktBalken[cq_ix(i)].at(cq_ix(x));
    b.Last = z.Last;
    b.BalkenVol = z.BalkenVol;
    // For combination 12, leg 5 has already closed and is read from the Vor fields, while leg 20
    // still holds the running bar. A pass in another order would mix values of two different bars.
    if (x < s) {
        b.High = ab.VorHigh;
        b.Low = ab.VorLow;
        b.Open = ab.VorOpen;
    } else {
        b.High = ab.High;
        b.Low = ab.Low;
        b.Open = ab.Open;
    }
    return b;
}

float cq_last(int16_t x) { return x == 0 ? 0.0f : KurszeilenTabelle.at(cq_ix(x)).Last; }

// The combination's own bar has no value yet right after its start (or after the table was
// created); a negative spread's high must start from its first value, not from that 0.
bool cq_hochGesetzt(const AktBalkenSatz& ab) { return !(ab.High == 0 && (ab.Low == cq_KeinTief || ab.Low == 0)); }

// On a fresh bar (high 0, low 999999) a first value of -2.5 sets both; -3 then lowers only the
// low. A plain maximum would have left the high at 0.
void cq_eigenerBalkenFolgt(AktBalkenSatz& ab, float wert)
{
    if (!cq_hochGesetzt(ab) || wert > ab.High) ab.High = wert;
    if (wert < ab.Low) ab.Low = wert;
}

// Appends the trend mark of the new value; the field keeps the newest TrendZeichenZahl marks,
// left-aligned in its three characters.
void cq_trend(KurszeileSatz& z, float wert)
{
    char zeichen = '=';
    z.Trend = 0;
    if (wert > z.Last) {
        z.Trend = 1;
        zeichen = '+';
    } else if (wert < z.Last) {
        z.Trend = -1;
        zeichen = '-';
    }
    std::string marken = z.UpDown;
    marken.resize(3, ' ');
    marken += zeichen;
    // More than three marks cannot be shown; keeping more would cut off the newest one.
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(TrendZeichenZahl, 0, 3));
    // With three marks shown, "+-=" and a rising price give "+-=+", of which "-=+" remains. With
    // zero marks the field becomes three blanks.
    marken = marken.substr(marken.size() - n);
    marken.resize(3, ' ');
    z.UpDown = marken;
}

// Growing to the number of securities at once avoids a resize for each new combination; the
// maximum with s makes sure this index is covered.
void cq_tabellenPruefen(int16_t s)
{
    if (s >= 0 && KombiTick.size() <= cq_ix(s)) DimensioniereKombiTabellen(std::max(WPAnzahl[1], s));
}

}  // namespace

// bar is the caller's work record: it is cleared and refilled for each interval that closes, and
// left untouched when none does. Every step has its own trap, so values already computed survive a
// later failure and the remaining steps still run.
void dospread(int16_t s, KursSatz& bar)
{
    // Always trapped, whatever the program-wide switch says: one lost value must not stop the pass.
    const auto schritt = [s](const std::function<void()>& fn) {
        if (const int e = core::IgnoreErrors(fn))
            Padd2("F:dospread" + core::Str(s) + core::Str(int16_t{0}) + core::errorText(e));
    };

    double jetzt = 0;
    bool geschlossen = false;
    bool geaendert = false;
    int16_t bein1 = 0, bein2 = 0, quelle = 0;
    SpreadSatz f;
    schritt([&] {
        jetzt = core::clock::Now();
        cq_tabellenPruefen(s);
        const WPSatz& ws = WPTabelle.at(cq_ix(s));
        bein1 = ws.Bein1;
        bein2 = ws.Bein2;
        quelle = ws.Bein3;
        f = SpreadTabelle.at(cq_ix(s));
    });
    const CqArt art = cq_art(quelle, f);

    for (int16_t i = 1; i <= 3; ++i) {
        bool faellig = false;
        schritt([&] { faellig = jetzt > NaechsteZeit[cq_ix(i)].at(cq_ix(s)); });
        if (!faellig) continue;
        // Also switches off the live update below, so one call either closes bars or refreshes the
        // price.
        geschlossen = true;
        KursSatz_leeren(bar);
        // Default that remains for products and quotients, and for a spread with a missing price
        // or open. A source replaces it with its bar volume.
        bar.IntVol = 1.0f;

        CqBein l1, l2;
        schritt([&] { l1 = cq_bein(bein1, s, i); });
        schritt([&] { l2 = cq_bein(bein2, s, i); });
        bool beinFelder = false;
        switch (art) {
        case CqArt::Quelle:
            beinFelder = true;
            schritt([&] {
                const CqBein q = cq_bein(quelle, s, i);
                bar.Last = q.Last;
                bar.High = q.High;
                bar.Low = q.Low;
                bar.IntVol = q.BalkenVol;
                KurszeilenTabelle.at(cq_ix(s)).Last = bar.Last;
            });
            break;
        case CqArt::Spread: {
            beinFelder = true;
            float p1 = 0, p2 = 0;
            schritt([&] {
                p1 = cq_endlich(l1.Last * f.Faktor1);
                p2 = cq_endlich(l2.Last * f.Faktor2);
            });
            // Leaves the switch with the combined values still 0. beinFelder is already set, so
            // the legs' own values are stored all the same.
            if (p1 == 0 || p2 == 0) break;
            schritt([&] {
                bar.Last = cq_endlich(p1 - p2);
                KurszeileSatz& z = KurszeilenTabelle.at(cq_ix(s));
                // The trend needs the old Last, hence before the assignment below.
                cq_trend(z, bar.Last);
                z.Last = bar.Last;
            });
            schritt([&] {
                const float h1 = cq_endlich(l1.High * f.Faktor1), h2 = cq_endlich(l2.High * f.Faktor2);
                if (h1 == 0 || h2 == 0) return;
                bar.High = cq_endlich(h1 - h2);
                const AktBalkenSatz& eigen = AktBalken[cq_ix(i)].at(cq_ix(s));
                // The legs need not have peaked together, so the difference of their highs can
                // miss the real one. Highs 105 and 100 with factors 1 give 5; if the live updates
                // saw 7, 7 is stored.
                if (cq_hochGesetzt(eigen) && eigen.High > bar.High) bar.High = eigen.High;
                if (std::fabs(bar.High) > cq_Grenze) bar.High = 0;
            });
            schritt([&] {
                const float t1 = cq_endlich(l1.Low * f.Faktor1), t2 = cq_endlich(l2.Low * f.Faktor2);
                if (t1 == 0 || t2 == 0) return;
                bar.Low = cq_endlich(t1 - t2);
                const AktBalkenSatz& eigen = AktBalken[cq_ix(i)].at(cq_ix(s));
                // An own low of 0 means none was recorded and must not pull the bar's low down to
                // 0.
                if (eigen.Low != 0 && eigen.Low < bar.Low) bar.Low = eigen.Low;
                if (std::fabs(bar.Low) > cq_Grenze) bar.Low = 0;
            });
            schritt([&] {
                const float o1 = cq_endlich(l1.Open * f.Faktor1), o2 = cq_endlich(l2.Open * f.Faktor2);
                // The difference of the opens goes into IntVol, because Open is taken by leg 1's
                // price below.
                if (o1 != 0 && o2 != 0) bar.IntVol = cq_endlich(o1 - o2);
            });
            break;
        }
        case CqArt::Produkt:
            // Checks the inner product too: price 100 and 0.5 with Faktor2 = 2 give 100 * 1 = 100.
            schritt([&] { bar.Last = cq_endlich(l1.Last * cq_endlich(l2.Last * f.Faktor2)); });
            break;
        case CqArt::Quotient:
            // A divisor without a price gives 0 instead of a division by zero.
            schritt([&] { bar.Last = l2.Last == 0 ? 0.0f : cq_endlich(cq_endlich(l1.Last * f.Faktor1) / l2.Last); });
            break;
        }

        // The field names do not fit their content here: Open, Bid, Ask and G1 carry leg 1's last,
        // high, low and volume, and G2 to G5 the same four of leg 2. Readers of these bars depend
        // on this order.
        if (beinFelder) {
            // The legs' own values, without factors; a low never set in the bar is stored as 0.
            bar.Open = l1.Last;
            bar.Bid = l1.High;
            bar.Ask = l1.Low;
            bar.G1 = l1.BalkenVol;
            bar.G2 = l2.Last;
            bar.G3 = l2.High;
            bar.G4 = l2.Low;
            bar.G5 = l2.BalkenVol;
            // bar.Low is included because a source's low is copied unchanged and can still be the
            // mark.
            for (float* tief : {&bar.Low, &bar.Ask, &bar.G4})
                if (*tief == cq_KeinTief) *tief = 0;
        }

        // The bar is filed under the closing time that fell due, so it has to be written before
        // nexttime is called for the interval.
        schritt([&] { schreib_kurs(NaechsteZeit[cq_ix(i)].at(cq_ix(s)), s, i, bar); });
        schritt([&] { nexttime(i, s); });
        schritt([&] {
            // Restores the pair that cq_hochGesetzt recognises as "no value yet". This comes after
            // the spread has read the old high and low.
            AktBalkenSatz& eigen = AktBalken[cq_ix(i)].at(cq_ix(s));
            eigen.High = 0;
            eigen.Low = cq_KeinTief;
        });
        // The interval number is the average number here: interval i keeps average i.
        schritt([&] {
            const GDSatz& g = GDTabelle[cq_ix(i)].at(cq_ix(s));
            // Turnover over volume: 5000 / 200 = 25. With no volume the average is 0.
            GDWerte[cq_ix(i)].at(cq_ix(s)).Schluss = g.Volumen != 0 ? cq_endlich(g.Umsatz / g.Volumen) : 0.0f;
        });
        geaendert = true;
    }

    if (!geschlossen) {
        uint32_t ms = 0;
        bool faellig = false;
        schritt([&] {
            ms = core::clock::TickCount();
            // Unsigned, so it holds across a counter wrap: from 4294967000 to 800 is 1096 ms. The
            // stored tick moves only on a change, so after a quiet spell each call passes until a
            // price moves.
            faellig = static_cast<uint32_t>(ms - KombiTick.at(cq_ix(s))) > cq_LiveAbstandMs;
        });
        if (faellig) {
            schritt([&] {
                // A cheap test for movement. Moves that cancel out, such as 100 + 50 to 99 + 51,
                // leave the sum equal; the spread is therefore compared by its own value further
                // down.
                const float summe = cq_endlich(cq_last(bein1) + cq_last(bein2) + cq_last(quelle));
                if (quelle != 0) KurszeilenTabelle.at(cq_ix(s)).Last = cq_last(quelle);
                // SpreadSatz::Verteilwert is the combination's sum of leg prices at the last change.
                float& kombiSumme = SpreadTabelle.at(cq_ix(s)).Verteilwert;
                if (summe != kombiSumme) {
                    kombiSumme = summe;
                    KombiTick.at(cq_ix(s)) = ms;
                    geaendert = true;
                }
            });
            if (quelle == 0) {
                schritt([&] {
                    KurszeileSatz& z = KurszeilenTabelle.at(cq_ix(s));
                    const float l1 = cq_last(bein1), l2 = cq_last(bein2);
                    if (art == CqArt::Spread) {
                        const float p1 = cq_endlich(l1 * f.Faktor1), p2 = cq_endlich(l2 * f.Faktor2);
                        // A leg without a price ends this step and leaves the old live price
                        // standing.
                        if (p1 == 0 || p2 == 0) return;
                        const float wert = cq_endlich(p1 - p2);
                        z.Last = wert;
                        // Keeps the own high and low of all three intervals up to date between
                        // closings; the closing step above merges them into its bar.
                        for (std::size_t i = 1; i <= 3; ++i) cq_eigenerBalkenFolgt(AktBalken[i].at(cq_ix(s)), wert);
                        // Catches what the sum misses: with factors 1 the legs 100 and 50 give 50,
                        // then 99 and 51 give 48.
                        if (wert != KombiWert.at(cq_ix(s))) {
                            KombiTick.at(cq_ix(s)) = ms;
                            KombiWert.at(cq_ix(s)) = wert;
                            geaendert = true;
                        }
                    } else if (art == CqArt::Produkt) {
                        z.Last = cq_endlich(l1 * cq_endlich(l2 * f.Faktor2));
                    } else {
                        z.Last = l2 == 0 ? 0.0f : cq_endlich(cq_endlich(l1 * f.Faktor1) / l2);
                    }
                });
            }
        }
    }

    // List, chart and server tables are touched only after a closed bar or a changed live value.
    if (!geaendert) return;
    schritt([&] {
        // The hooks may be unset, for instance where no display is attached; the call is then
        // skipped.
        if (intake_hooks::liste_auffrischen) intake_hooks::liste_auffrischen(s, 3);
    });
    schritt([&] {
        if (intake_hooks::chart_auffrischen) intake_hooks::chart_auffrischen(s, 0);
    });
    schritt([] {
        float runden = 5;
        warte_doevents(runden);
    });
    if (ServerModus == 1) {
        // Two separate steps, so a failure in the first does not keep the second from running.
        schritt([&] { TptrUpdate(s); });
        schritt([&] { KptrUpdate(1, s); });
    }
}

}  // namespace tix
