/*
 * Simulates a grid trading rule on the marked prices of a chart, for one set of parameters or for
 * every combination of three ranges, and can draw the trades or rank the totals. Pruefen must
 * accept the ranges first, since the loops of Berechnung rely on steps that end. Laden then fills
 * preise, start and tickChart, which Kombination and objekt read. Berechnung calls Kombination for
 * each combination, collects the results and finally writes the state left by the last run into
 * the chart's record.
 */
#include "alarms/grid_optimiser.h"

#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "core/indicator_library.h"
#include "core/number_texts.h"
#include "core/runtime/float_loop.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tix {

int16_t RoFenster = 0;
// These date-times mark the range on a bar chart; on a tick chart RoTickVon and RoTickBis do.
double RoZeitVon = 0, RoZeitBis = 0;
float RoGrundkurs = 0;
// Records of a ring, so RoTickBis may be smaller than RoTickVon.
int32_t RoTickVon = 0, RoTickBis = 0;

namespace raster_hooks {
std::function<void()> OptimierungZeigen;
}  // namespace raster_hooks

namespace {

// Single precision for every sum and difference, as the rule compares them.
inline float f32(double v) { return static_cast<float>(v); }

}  // namespace

bool RasterOptimierer::Pruefen(const RoLauf& lauf, std::string& fehler)
{
    const std::pair<const RoBereich*, const char*> bereiche[] = {{&lauf.P, "Startraster"}, {&lauf.G, "Profittake"}, {&lauf.S, "Stop"}};
    for (const auto& [b, name] : bereiche) {
        // The loops only count up: from above to they run no pass.
        if (b->von > b->bis) continue;
        // Needed even where from equals to: with 5 to 5 and step 0 the loop would stay at 5 for
        // good. Written as a negation, the test also refuses NaN.
        if (!(b->schritt > 0)) {
            fehler = "Bitte eine Schrittweite größer 0 angeben (von bis bis).";
            return false;
        }
        // A step the values of the range cannot hold in single precision would never end it.
        if (!core::FloatSchleifeEndet(b->von, b->bis, b->schritt)) {
            // For example, 20000000 + 0.5 is 20000000 again in single precision, so the loop value
            // would stand still.
            fehler = std::string("Die Schrittweite von \"") + name + "\" ist zu klein.";
            return false;
        }
    }
    if (lauf.periode < 1) {
        fehler = "Bitte eine Glättung von mindestens 1 angeben.";
        return false;
    }
    return true;
}

bool RasterOptimierer::Laden(int16_t glaettung, int16_t periode, std::string& fehler)
{
    if (RoFenster < 0 || RoFenster > kChartFensterMax) return false;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(RoFenster)];
    const int16_t wp = c.WP;
    if (wp < 1 || static_cast<std::size_t>(wp) >= WPTabelle.size()) {
        fehler = "Kein Wertpapier im Chart.";
        return false;
    }
    tickChart = c.Verdichtung > 0;
    int32_t ende = 0, n = 0;
    if (tickChart) {
        start = RoTickVon;
        ende = RoTickBis;
        // The range runs over the ring's end: with capacity 1000, records 990 to 10 become 990 to
        // 1010, which is 21 ticks.
        if (ende < start) ende += WPTabelle[static_cast<std::size_t>(wp)].TickKapazitaet;
        n = ende - start + 1;
    } else {
        const auto iv = static_cast<std::size_t>(std::clamp<int16_t>(c.Intervall, 1, 3));
        start = SucheBar(RoZeitVon, c.Intervall, wp);
        ende = SucheBar(RoZeitBis, c.Intervall, wp);
        const int32_t kap = static_cast<std::size_t>(wp) < IntervallTabelle[iv].size() ? IntervallTabelle[iv][static_cast<std::size_t>(wp)].Kapazitaet : 0;
        n = ende > start ? ende - start + 1 : ende + kap - start + 1;
    }
    if (n < 1 || n > 10000000) {
        fehler = "Der markierte Bereich enthält keine Kurse.";
        return false;
    }
    Reihenblock a, b;
    a.dimensioniere(n + 1);
    std::vector<PreisVolumen> puffer;
    // Passed as copies, so start stays the first record of the range; objekt() computes every
    // position from it.
    int32_t s = start, bis = n;
    Lieskurs(2, tix::ChartOrdnerQuelle(RoFenster), wp, c.Intervall, s, bis, 1, a, b, tickChart ? int16_t(1) : int16_t(0), 0, puffer);
    const std::vector<float>& roh = a.Reihe[1];
    // Prices stand in 1..n and element 0 is unused. Kombination takes n from this size and passes
    // over prices of 0.
    preise.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    using Glaetten = void(const float*, float*, int32_t, int32_t, int32_t);
    using Expo = void(const float*, float*, int32_t, float, int32_t);
    if (glaettung == 1) {
        Expo* f = IndikatorRoutine<Expo>("meanexpo_l");
        if (!f) {
            fehler = "Die Indikatorbibliothek fehlt.";
            return false;
        }
        // The weight of the newest value is 2 / (period + 1): period 9 gives 0.2, and period 1
        // gives 1.
        f(roh.data(), preise.data(), n, 2.0f / (static_cast<float>(periode) + 1.0f), 1);
    } else {
        Glaetten* f = IndikatorRoutine<Glaetten>(glaettung == 2 ? "meanarithmetisch_l" : "meanextra_l");
        if (!f) {
            fehler = "Die Indikatorbibliothek fehlt.";
            return false;
        }
        f(roh.data(), preise.data(), n, periode, 1);
    }
    return true;
}

std::string RasterOptimierer::ErgebnisZeile(float summe, float P, float G, float S)
{
    // The shift writes negative totals without a sign: 12.5 becomes 150012.5 and, without its
    // leading 1, 50012.5; -20 becomes 49980. This holds for totals from -50000 to below 50000,
    // where the first digit is 1.
    return Zahl3R8(summe + 150000.0f).substr(1) + "=" + core::Str(P) + "," + core::Str(G) + "," + core::Str(S);
}

std::string RasterOptimierer::SichtbareZeile(const std::string& zeile)
{
    const auto gleich = zeile.find('=');
    if (gleich == std::string::npos) return {};
    // Undoes the shift of ErgebnisZeile, of which 50000 is left after the cut: 50012.5 shows as
    // 12.5.
    return Zahl3R8(static_cast<float>(core::Val(zeile.substr(0, gleich)) - 50000.0)) + zeile.substr(gleich);
}

void RasterOptimierer::objekt(int32_t i0, int32_t i1, float y, const std::string& text, int32_t farbe)
{
    if (RoFenster < 0 || RoFenster > kChartFensterMax) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(RoFenster)];
    const auto lage = [&](int32_t i, double& pos, double& tickZeit) {
        // Index 1 is the first record of the range. The slot is not wrapped here, and on a tick
        // chart the unwrapped number is the object's position.
        const int32_t slot = start + i - 1;
        tickZeit = 0;
        if (tickChart) {
            pos = slot;
            // The objects carry their ticks' date-times beside their positions.
            const int32_t kap = WPTabelle[static_cast<std::size_t>(c.WP)].TickKapazitaet;
            TickSatz t;
            // Wraps the slot into 1..kap: with capacity 1000, slot 1010 reads record 10. Adding
            // kap first keeps the remainder from going negative for slot 0, which index 0 gives
            // when start is 1. Both the read and the assignment depend on the if.
            if (kap > 0) lies_trade2(c.WP, (slot - 1 + kap) % kap + 1, t), tickZeit = t.Datum;
        } else {
            const auto iv = static_cast<std::size_t>(std::clamp<int16_t>(c.Intervall, 1, 3));
            const int32_t kap = IntervallTabelle[iv][static_cast<std::size_t>(c.WP)].Kapazitaet;
            pos = kap > 0 ? BarZeit((slot - 1 + kap) % kap + 1, c.Intervall, c.WP) : 0;
        }
    };
    double p0 = 0, t0 = 0, p1 = 0, t1 = 0;
    lage(i0, p0, t0);
    lage(i1, p1, t1);
    // A line's tick time is that of the first bar of its segment.
    if (tickChart && text == "'RO:") t1 = t0;
    const std::string key = static_cast<std::size_t>(c.WP) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(c.WP)] : std::string();
    // Ge_add stores a colour of 0 as the type's default, so marks passed with 0 take that colour.
    Ge_add(0, farbe, t0, t1, tickChart ? int16_t(1) : int16_t(0), RoFenster, c.WP, typ_, p0, y, p1, y, text, key,
           c.Intervall, c.IntervallMinuten, 2, 0);
}

// Walks the prices once with state 0 flat, 1 long or -1 short. The base line B moves to the
// threshold that was crossed, not to the price, while gains are counted from real prices. With B
// 100, P 5, G 10 and S 5, a price of 106 opens a long at 106 and sets B to 105; 116 reaches the
// target of 115, adds 10 and sets B to 115. A price causes at most one event, so a jump over
// several thresholds still moves B by one.
RoErgebnis RasterOptimierer::Kombination(const RoLauf& lauf, float P, float G, float S, float B, bool zeichnen)
{
    float summe = 0, einstieg = 0, hoch = 0, tief = 999999, letzter = 0;
    int16_t zustand = 0;
    const auto n = static_cast<int32_t>(preise.size()) - 1;
    const auto marke = [&](int32_t i, float x, const std::string& text) {
        if (zeichnen) objekt(i, i, x, "RO:" + text, 0);
    };
    const auto linien = [&](int32_t i, float a, int32_t fa, float b, int32_t fb, float c, int32_t fc) {
        if (!zeichnen) return;
        objekt(letztesEreignis_, i, a, "'RO:", fa);
        objekt(letztesEreignis_, i, b, "'RO:", fb);
        objekt(letztesEreignis_, i, c, "'RO:", fc);
    };
    const auto ausstieg = [&](float gewinn, const char* plus, const char* minus) {
        // A loss brings its own minus sign from Str; only a gain needs the plus in the prefix.
        return gewinn > 0 ? std::string(plus) + SStr0(gewinn) : std::string(minus) + core::Str(gewinn);
    };
    for (int32_t i = 1; i <= n; ++i) {
        const float x = preise[static_cast<std::size_t>(i)];
        // A price of 0 counts as missing; without the skip it could open a short or trigger a
        // stop. letzter therefore keeps the last real price.
        if (x == 0) continue;
        letzter = x;
        if (zustand == 0) {
            if (f32(B + P) <= x) {
                zustand = 1, einstieg = x, hoch = x;
                marke(i, x, "L" + core::Str(x));
                // Drawn before letztesEreignis_ and B change, because the three lines show the old
                // levels from the previous event up to this one. Colour 1 is almost black, whereas
                // 0 would mean the default.
                linien(i, B, 1, f32(B + P), 32768, f32(B - P), 32768);
                letztesEreignis_ = i;
                B = f32(B + P);
            } else if (f32(B - P) >= x) {
                zustand = -1, einstieg = x, tief = x;
                marke(i, x, "S" + core::Str(x));
                linien(i, B, 1, f32(B + P), 32768, f32(B - P), 32768);
                letztesEreignis_ = i;
                B = f32(B - P);
            }
        } else if (zustand == 1) {
            // Raised before the stop test, so a trailing stop already uses this price.
            if (x > hoch) hoch = x;
            const float g = f32(x - einstieg);
            if (f32(B + G) <= x) {
                summe = f32(summe + g), zustand = 0;
                marke(i, x, ausstieg(g, "XL+", "XL"));
                linien(i, B, 0, f32(B + G), 16711680, f32(B - S), 255);
                letztesEreignis_ = i;
                // The fixed stop hangs on B, the trailing one on the highest price since entry:
                // with a high of 112 and S 5 it closes at 107 or below. In both cases the base
                // line moves to B - S.
                B = f32(B + G);
            } else if ((!lauf.trailing && f32(B - S) >= x) || (lauf.trailing && f32(hoch - S) >= x)) {
                summe = f32(summe + g), zustand = 0;
                marke(i, x, ausstieg(g, "X+", "X"));
                linien(i, B, 0, f32(B + G), 16711680, f32(B - S), 255);
                letztesEreignis_ = i;
                B = f32(B - S);
            }
        } else {
            // The short side mirrors the long one: the gain is entry minus price, the target lies
            // below B, and a trailing stop follows the lowest price since entry.
            if (x < tief) tief = x;
            const float g = f32(einstieg - x);
            if (f32(B - G) >= x) {
                summe = f32(summe + g), zustand = 0;
                marke(i, x, ausstieg(g, "XS+", "XS"));
                linien(i, B, 0, f32(B - G), 16711680, f32(B + S), 255);
                letztesEreignis_ = i;
                B = f32(B - G);
            } else if ((!lauf.trailing && f32(B + S) <= x) || (lauf.trailing && f32(tief + S) <= x)) {
                summe = f32(summe + g), zustand = 0;
                marke(i, x, ausstieg(g, "X+", "X"));
                linien(i, B, 0, f32(B - G), 16711680, f32(B + S), 255);
                letztesEreignis_ = i;
                B = f32(B + S);
            }
        }
    }
    // A position still open at the end is valued at the last real price, so the total includes
    // gains not yet taken.
    if (zustand == 1) summe = f32(summe + f32(letzter - einstieg));
    if (zustand == -1) summe = f32(summe + f32(einstieg - letzter));
    // Kept for Berechnung, which copies them into the chart's record; each further combination
    // overwrites them.
    B_ = B, hoch_ = hoch, tief_ = tief, zustand_ = zustand;
    if (zeichnen && n >= 1) objekt(n, n, preise[static_cast<std::size_t>(n)], "RO:" + SichtbareZeile(ErgebnisZeile(summe, P, G, S)), 0);
    return {summe, P, G, S};
}

void RasterOptimierer::Berechnung(const RoLauf& lauf)
{
    if (lauf.suche) sichtbar.clear(), ergebnisse.clear();
    typ_ = 0;
    letztesEreignis_ = 0;
    const ChartSatz* c = RoFenster >= 0 && RoFenster <= kChartFensterMax ? &ChartFenster[static_cast<std::size_t>(RoFenster)] : nullptr;
    if (lauf.zeichnen && lauf.loeschen && c) {
        const std::string key = static_cast<std::size_t>(c->WP) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(c->WP)] : std::string();
        Ge_loeschen(key, 0, "RO:", 0, 0);
        // A second call is needed because the level lines begin with an apostrophe, which the
        // prefix "RO:" does not match. Mode 0 takes objects on time and on ticks alike.
        Ge_loeschen(key, 0, "'RO:", 0, 0);
        typ_ = 1;
    }
    std::vector<std::pair<RoErgebnis, std::string>> liste;
    // The base line is read again for each combination: a text the guard refuses (typed during
    // the search) leaves the one in force.
    float grund = 0;
    const auto grundlinie = [&] {
        if (!lauf.grundlinie) return 0.0f;
        if (const core::Zahlpruefung z = core::PruefeZahltext(lauf.grundlinie(), core::zahlbereich::Kurs)) grund = static_cast<float>(*z.wert);
        return grund;
    };
    // Three values in each range make 27 runs. If one range is empty, no combination runs at all,
    // whatever the others hold.
    for (float P = lauf.P.von; P <= lauf.P.bis; P += lauf.P.schritt)
        for (float S = lauf.S.von; S <= lauf.S.bis; S += lauf.S.schritt)
            for (float G = lauf.G.von; G <= lauf.G.bis; G += lauf.G.schritt) {
                // Runs before the base line is read, so a text changed during this call already
                // counts for the combination that follows.
                if (lauf.zwischendurch) lauf.zwischendurch();
                const float B = grundlinie();
                const RoErgebnis e = Kombination(lauf, P, G, S, B, lauf.zeichnen);
                letzteZeile = ErgebnisZeile(e.summe, P, G, S);
                // A minimum of 0 means no limit; otherwise the total must exceed it, so with 50 a
                // total of 50 is dropped and 50.5 kept.
                if (lauf.suche && !(lauf.minimum != 0 && !(e.summe > lauf.minimum))) liste.emplace_back(e, letzteZeile);
            }
    if (lauf.suche) {
        // Best total first; equal totals in reverse order of their line text.
        std::stable_sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) {
            return a.first.summe != b.first.summe ? a.first.summe > b.first.summe : a.second > b.second;
        });
        // Both lists are filled in the sorted order, so a row of sichtbar and the entry of
        // ergebnisse with the same index belong together. The total is formatted from the result
        // itself, not from the shifted text, whose sum was rounded at a size near 150000.
        for (const auto& [e, zeile] : liste) {
            ergebnisse.push_back(e);
            sichtbar.push_back(Zahl3R8(e.summe) + zeile.substr(zeile.find('=')));
        }
    }
    if (!c) return;
    ChartSatz& chart = ChartFenster[static_cast<std::size_t>(RoFenster)];
    chart.RasterAktiv = -1;
    RasterParameterSatz& r = chart.RasterParameter;
    r.RoGrundlinie = B_;
    r.RoStop = lauf.S.von;
    r.RoStartraster = lauf.P.von;
    r.RoProfittake = lauf.G.von;
    r.RoStatus = zustand_;
    r.RoTrailing = lauf.trailing ? 1 : 0;
    // The price a trailing stop is measured from: the high while long, the low while short, and 0
    // without a position.
    r.RoStopbasis = zustand_ == 0 ? 0 : zustand_ == 1 ? hoch_ : tief_;
    r.RoPruefkurs = 0;
    r.RoHoch = hoch_;
    r.RoTief = tief_;
}

}  // namespace tix
