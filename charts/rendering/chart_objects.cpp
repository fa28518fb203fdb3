// Small services of the chart painter beside the panes: the bid/ask and pivot series computed
// straight from the price rows, a drawing object stored from chart coordinates (snapped to a
// nearby high or low, anchored to bar times).
#include "alarms/grafik_tabelle.h"
#include "alarms/object_editor.h"
#include "charts/chart_calls.h"
#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "charts/rendering/pane_painters.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tix {

namespace {

// The writing counterpart of wert: a missing row or an index outside the array is dropped
// silently, so the callers can loop over the displayed range without testing it.
void setze(const SerienFeld& f, int zeile, int32_t i, float v)
{
    float* z = f.Zeile(zeile);
    if (z && i >= 0 && i < f.laenge) z[i] = v;
}

// The swing strengths of one row over von..bis in one pass each way: for every bar whose value
// is set, the bars back within which no set value beats it (at most N) and as many forward
// within which none beats or equals it. Bars without a value (0) never end a count and are not
// counted themselves; a count runs to the furthest set bar it reaches.
template <class Besser>
std::vector<int32_t> staerken(const SerienFeld& preis, int zeile, int32_t von, int32_t bis, int32_t N, Besser besser)
{
    // The caller must make sure that von <= bis; a reversed range would give a wrong or huge size
    // here.
    const auto n = static_cast<std::size_t>(bis - von + 1);
    std::vector<float> v(n);
    for (std::size_t k = 0; k < n; ++k) v[k] = wert(preis, zeile, von + static_cast<int32_t>(k));
    const auto K = static_cast<int32_t>(n);
    // Nearest set bar at or after k, at or before k.
    std::vector<int32_t> naechste(n + 1, K), vorige(n, -1);
    // The extra last element, K, stands for "no set bar follows" and lets the loop read k + 1 at
    // the end as well.
    for (int32_t k = K - 1; k >= 0; --k) naechste[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)] != 0 ? k : naechste[static_cast<std::size_t>(k) + 1];
    for (int32_t k = 0; k < K; ++k) vorige[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)] != 0 ? k : (k > 0 ? vorige[static_cast<std::size_t>(k) - 1] : -1);
    // Nearest set bar before that beats it, and after that beats or equals it.
    std::vector<int32_t> zurueck(n, -1), vor(n, K), stapel;
    // The stack keeps the bars that can still beat a later one. What does not beat w is popped,
    // equal values included, so the top left over is the nearest strict beater. A bar is pushed
    // once and popped at most once, which keeps the pass linear.
    for (int32_t k = 0; k < K; ++k) {
        const float w = v[static_cast<std::size_t>(k)];
        if (w == 0) continue;
        while (!stapel.empty() && !besser(v[static_cast<std::size_t>(stapel.back())], w)) stapel.pop_back();
        if (!stapel.empty()) zurueck[static_cast<std::size_t>(k)] = stapel.back();
        stapel.push_back(k);
    }
    stapel.clear();
    // The mirror pass pops only what w strictly beats. An equal value therefore stays on the stack
    // and ends the forward count, unlike in the pass before.
    for (int32_t k = K - 1; k >= 0; --k) {
        const float w = v[static_cast<std::size_t>(k)];
        if (w == 0) continue;
        while (!stapel.empty() && besser(w, v[static_cast<std::size_t>(stapel.back())])) stapel.pop_back();
        if (!stapel.empty()) vor[static_cast<std::size_t>(k)] = stapel.back();
        stapel.push_back(k);
    }
    std::vector<int32_t> st(n, 0);
    // The first bar has nothing before it and keeps strength 0.
    for (int32_t k = 1; k < K; ++k) {
        const auto e = static_cast<std::size_t>(k);
        if (v[e] == 0) continue;
        // The back window opens just after the nearest beater, but at most N bars back. The count
        // then runs to the first set bar in it; if there is none, kb stays 0.
        const int32_t erstes = std::max(zurueck[e] + 1, k - std::min(N, k));
        const int32_t x = erstes <= k - 1 ? naechste[static_cast<std::size_t>(erstes)] : K;
        const int32_t kb = x < k ? k - x : 0;
        if (kb == 0) continue;
        // The smaller of both counts is the result, so looking further forward than kb is
        // pointless. Highs 5, 6, 9, 7, 9 with N = 4: the first 9 has kb = 2, the equal 9 two bars
        // on makes kf = 1, and the strength is 1.
        const int32_t grenze = std::min(kb, K - 1 - k);
        int32_t kf = 0;
        if (vor[e] <= k + grenze) kf = vor[e] - k - 1;
        else if (grenze > 0 && vorige[static_cast<std::size_t>(k + grenze)] > k) kf = vorige[static_cast<std::size_t>(k + grenze)] - k;
        st[e] = std::min(kb, kf);
    }
    return st;
}

}  // namespace

// Fills the rows for the indicator in the given slot, over the displayed bars only. Types 7, 57
// and 58 write to ergebnis from row r on, types 47 and 54 also to row r of hilfs; other types
// leave the rows untouched.
void bidask_pivot_reihen(int16_t n, int16_t slot, IndikatorTabelle& indikatoren, const SerienFeld& ergebnis,
                         const SerienFeld& hilfs, int16_t r, const SerienFeld& preis, const SerienFeld& zusatz)
{
    if (n < 0 || n > kChartFensterMax || slot < 1 || slot > 20) return;
    const IndikatorSatz& s = indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)];
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const int32_t von = c.AnzeigeVon, bis = c.AnzeigeBis;
    switch (s.IndTyp) {
    case 7:
        // The distances of bid and ask from the close are drawn five times enlarged: close 100,
        // bid 99.5 and ask 100.25 give 97.5 and 101.25.
        for (int32_t i = von; i <= bis; ++i) {
            const float C = wert(preis, 1, i), B = wert(preis, 6, i), A = wert(zusatz, 1, i);
            setze(ergebnis, r, i, C);
            // A missing bid or ask stays a bar without data, not a line far from the price.
            setze(ergebnis, r + 1, i, B == 0 ? 0.0f : C - (C - B) * 5);
            setze(ergebnis, r + 2, i, A == 0 ? 0.0f : C + (A - C) * 5);
        }
        break;
    case 57:
    case 58: {
        // The sum starts at the first displayed bar, so the values of a bar change when the
        // displayed range is moved.
        float S = 0;
        for (int32_t i = von; i <= bis; ++i) {
            const float C = wert(preis, 1, i), B = wert(preis, 6, i), A = wert(zusatz, 1, i);
            // Equal bid and ask would divide by zero. A skipped bar shows 0, but S is kept and the
            // next complete bar goes on from it.
            if (C == 0 || B == 0 || A == 0 || B == A) {
                setze(ergebnis, r, i, 0);
                continue;
            }
            // Where the close lies within the spread: -0.5 at the bid, 0 in the middle, +0.5 at
            // the ask. Type 58 weights this with price row 4.
            const float q = (C - B) / (A - B) - 0.5f;
            S += s.IndTyp == 57 ? q : wert(preis, 4, i) * q;
            setze(ergebnis, r, i, S);
        }
        break;
    }
    case 47:
    case 54: {
        // staerken sizes its arrays by the range and cannot take an empty one.
        if (von > bis) break;
        // M is the smallest strength that is marked, N the furthest a count looks back.
        const auto M = static_cast<int32_t>(std::nearbyint(s.Param2));
        const int32_t N = std::min<int32_t>(bis, std::max<int32_t>(1, static_cast<int32_t>(std::floor(s.Param3))));
        // A high is beaten by a higher one, a low by a lower one; equal ones after it end the
        // forward count.
        const auto hochs = staerken(preis, 2, von, bis, N, [](float w, float v) { return w > v; });
        const auto tiefs = staerken(preis, 3, von, bis, N, [](float w, float v) { return w < v; });
        for (int32_t i = von + 1; i <= bis; ++i) {
            const auto k = static_cast<std::size_t>(i - von);
            // One number carries both strengths: the high's as the whole part, the low's in
            // thousandths. High 4 and low 3 give 4.0031; the extra 0.0001 keeps float rounding
            // from pushing the low part under its thousandth. The high has to be stored first,
            // because the low is added to it.
            if (wert(preis, 2, i) != 0) setze(hilfs, r, i, hochs[k] < M ? 0.0f : static_cast<float>(hochs[k]));
            if (wert(preis, 3, i) != 0 && tiefs[k] >= M)
                setze(hilfs, r, i, static_cast<float>(wert(hilfs, r, i) + (tiefs[k] / 1000.0 + 0.0001)));
            setze(ergebnis, r, i, wert(preis, 1, i));
        }
        break;
    }
    default: break;
    }
}

namespace {

// Does the work of tickzeit on the window's stored rows, without needing a view. A bar outside the
// rows yields 0.
double tickzeit_fenster(int16_t n, int32_t i)
{
    const Reihenblock& z = ChartReihen[static_cast<std::size_t>(n)].ZusatzReihe;
    const auto hole = [&](int r) {
        const auto& v = z.Reihe[static_cast<std::size_t>(r)];
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
    };
    const float tief = hole(5), hoch = hole(6);
    // The two floats are only carriers of bits, the low half in row 5 and the high half in row 6.
    // They must be copied bytewise; converting or calculating with them would destroy the time.
    double t = 0;
    std::memcpy(&t, &tief, 4);
    std::memcpy(reinterpret_cast<char*>(&t) + 4, &hoch, 4);
    return t;
}

// The close of the bar (or the nearest earlier one with a close) and the highest high and
// lowest low within `breite` bars on either side, with their bars.
struct Umgebung {
    // A 0 in C or H means nothing was found; L starts high so that the first set low replaces it.
    float C = 0, H = 0, L = 999999;
    int32_t barH = 0, barL = 0;
};
Umgebung umgebung(int16_t n, int32_t bar, int32_t breite)
{
    const Reihenblock& p = ChartReihen[static_cast<std::size_t>(n)].PreisReihe;
    const auto v = [&](int r, int32_t i) {
        const auto& z = p.Reihe[static_cast<std::size_t>(r)];
        return i >= 0 && static_cast<std::size_t>(i) < z.size() ? z[static_cast<std::size_t>(i)] : 0.0f;
    };
    Umgebung u;
    u.barH = u.barL = bar;
    // A bar beyond the end of the row reads as 0, so a point to the right of the last bar gets the
    // last close.
    for (int32_t i = bar; i >= 0 && u.C == 0; --i) u.C = v(1, i);
    const auto groesse = static_cast<int32_t>(p.Reihe[1].size());
    for (int32_t i = std::max(0, bar - breite); i <= std::min(groesse - 1, bar + breite); ++i) {
        if (v(2, i) > u.H) {
            u.H = v(2, i);
            u.barH = i;
        }
        // A bar without data has low 0 and would otherwise win as the lowest. With equal extremes
        // the strict comparison keeps the leftmost bar.
        const float l = v(3, i);
        if (l != 0 && l < u.L) {
            u.L = l;
            u.barL = i;
        }
    }
    return u;
}

// Halves go up: 7.5 becomes bar 8.
int32_t bar_von(float x) { return static_cast<int32_t>(std::floor(x + 0.5)); }

}  // namespace

// Turns one or two chart points into a stored object: undo the log scale, find the snap values,
// order and clip the ends, convert bars to anchors, add the record. With modus 0 it ends there;
// otherwise the new record goes through GeEditSatz and the settings dialog and is written back, or
// removed on cancel.
void zeichenobjekt_anlegen(ChartZiel& form, int16_t n, float x1, float y1, float x2, float y2, int16_t typ, std::string& text,
                           int16_t modus)
{
    if (form.bild == nullptr || n < 1 || n > kChartFensterMax) return;
    const platform::surface::Surface& s = *form.bild;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const bool log = c.LogSkala != 0;
    const int16_t V = c.Verdichtung;
    // An x2 of 99999 marks an object with a single point.
    const bool zweiPunkte = x2 != 99999;
    const double breiteTwips = s.PixelWidth() * 1440.0 / s.DotsPerInch();
    // The snap distance is set in pixels but needed in bars. With 15 twips per pixel, a picture of
    // 1000 pixels and a scale width of 200, the default 5 pixels give 1 bar.
    const int w = static_cast<int>(std::nearbyint((Fangbreite == 0 ? 5 : Fangbreite) * TwipsProPixel * s.ScaleWidth() / breiteTwips));
    // The price rows hold plain prices, so the snapping has to compare plain prices too; log_skala
    // brings the points back afterwards.
    if (log) {
        if (y1 >= 20 || y2 >= 20) {
            Padd2("LOG-Fehler");
            return;
        }
        y1 = static_cast<float>(std::pow(10.0, y1));
        y2 = static_cast<float>(std::pow(10.0, y2));
    }
    // A point above the close goes to the highest high nearby, one below it to the lowest low, and
    // one exactly on the close stays there. The clicked point itself is unchanged; the snapped one
    // travels separately.
    const auto fangen = [&](float x, float y, float& fx, float& fy) {
        const Umgebung u = umgebung(n, bar_von(x), w);
        fx = x;
        fy = u.C;
        if (u.H != 0 && u.L != 0) {
            if (y > u.C) {
                fx = static_cast<float>(u.barH);
                fy = u.H;
            } else if (y < u.C) {
                fx = static_cast<float>(u.barL);
                fy = u.L;
            }
        }
        if (log) fy = log_skala(fy);
    };
    float fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
    if (zweiPunkte) fangen(x2, y2, fx2, fy2);
    fangen(x1, y1, fx1, fy1);
    double anker1 = 0, anker2 = 0;
    // Read before the ends are swapped or clipped, while x1 and x2 still name the bars that were
    // clicked.
    if (V > 0) {
        anker1 = tickzeit_fenster(n, bar_von(x1));
        if (zweiPunkte) anker2 = tickzeit_fenster(n, bar_von(x2));
    }
    if (log) {
        y1 = log_skala(y1);
        y2 = log_skala(y2);
    }
    const bool fixtext = typ == 15;
    if (!fixtext) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(fx1, fx2);
            std::swap(fy1, fy2);
            // The bar times follow their points, so a tick chart keeps them in order too.
            std::swap(anker1, anker2);
            // Records in the text that the ends were exchanged, which the ordered points no longer
            // show.
            if (typ == 3) text = "_" + text;
        }
        // Cuts the line at bar 1 without changing its slope: from (-4, 10) to (6, 20) the start
        // becomes (1, 15).
        if (x1 != x2 && x1 <= 0) {
            y1 = y1 + (1 - x1) * (y2 - y1) / (x2 - x1);
            x1 = 1;
        }
    }
    int32_t kap = 0;
    if (V <= 0) kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
    else kap = WPVon(c.WP).TickKapazitaet;
    // The ring slot just before the first displayed bar, or -1 without a ring. Except for fixed
    // text, a negative S ends the call before anything is stored.
    const int32_t S = kap > 0 ? (c.ErsterSlot - 1) % kap : -1;
    // Only types 1, 2, 3 and 12 may have both ends on the same x.
    if (!fixtext && (S < 0 || (x1 == x2 && typ != 1 && typ != 2 && typ != 3 && typ != 12))) return;
    // Maps a bar position to something that outlasts scrolling. With S = 10 and x = 3, V = -5 asks
    // for the time of slot 10 + 2 * 5 + 1 = 21, and V = 0 for slot 13. For V > 0 the result is a
    // tick number: V = 100 and ErsterSlot = 401 give 601, the first tick of the third bar.
    const auto anker = [&](float x) -> double {
        if (V < 0) return BarZeit(static_cast<int32_t>(std::nearbyint(S + (x - 1.0) * (-V) + 1)), c.Intervall, c.WP);
        if (V == 0) return BarZeit(static_cast<int32_t>(std::nearbyint(S + static_cast<double>(x))), c.Intervall, c.WP);
        return static_cast<double>(x) * V + c.ErsterSlot - V;
    };
    double zeit1 = 0, zeit2 = 0, fangZeit1 = 0, fangZeit2 = 0;
    float kurs1 = y1, kurs2 = y2;
    // Fixed text is not tied to bar times: its chart position goes into the time fields as it is.
    if (fixtext) {
        zeit1 = zeit2 = x1;
        kurs2 = y1;
        fangZeit1 = fx1;
        fangZeit2 = fx2;
    } else {
        zeit1 = anker(x1);
        fangZeit1 = anker(fx1);
        if (zweiPunkte) {
            zeit2 = anker(x2);
            fangZeit2 = anker(fx2);
        } else {
            // Without a second point the right end is set past the present, or to the tick pointer
            // in a tick chart.
            zeit2 = fangZeit2 = V <= 0 ? core::clock::Now() + 10 : WPVon(c.WP).TickZeiger;
        }
    }
    // Rewritten here because the price is final only after swapping and clipping.
    if (typ == 2 && text.rfind("_STOP", 0) == 0) text = "_STOP" + core::Str(kurs1);
    Ge_add(0, 0, anker1, anker2, V, n, c.WP, typ, zeit1, kurs1, zeit2, kurs2, text, c.Name, c.Intervall, c.IntervallMinuten, 1, 0);
    if (modus == 0) return;
    // From here on GeAnzahl is taken as the index of the record just added.
    GeEditSatz = GrafikTabelle.at(static_cast<std::size_t>(GeAnzahl));
    if (modus == 4 || modus == 5) {
        GeEditSatz.Text = "_STOP" + core::Str(kurs1);
        // Mode 4 gives 2, mode 5 gives 1.
        GeEditSatz.AlarmBits = static_cast<int16_t>(6 - modus);
    }
    // The snap values are handed over in globals, so they must be set before GrafikEinstell runs.
    FangWert1 = fy1;
    FangWert2 = fy2;
    FangZeit1 = static_cast<float>(fangZeit1);
    FangZeit2 = static_cast<float>(fangZeit2);
    if (GeImmerOK != 0 && ZModusWechsel == 0) {
        GeEditSatz.Dicke = GeLetzteEinstellung.Dicke;
        GeEditSatz.Farbe = GeLetzteEinstellung.Farbe;
        GeEditSatz.Farbe2 = GeLetzteEinstellung.Farbe2;
        GeEditSatz.Fuellung = GeLetzteEinstellung.Fuellung;
        GeAbbruch = 0;
    } else {
        GeImmerOK = 0;
        GeAbbruch = 0;
        // GeAbbruch is cleared before the call, so a value other than 0 afterwards means cancel.
        // Without a hook the record is accepted unchanged.
        if (grafik_hooks::GrafikEinstell) grafik_hooks::GrafikEinstell();
    }
    FangWert1 = 0;
    if (GeAbbruch != 0) {
        // Mode 2 treats the last two records as a pair: cancel takes both back, and on acceptance
        // the earlier one gets the same thickness.
        GeAnzahl = std::max<int32_t>(0, GeAnzahl - (modus == 2 ? 2 : 1));
        return;
    }
    if (modus == 2 && GeAnzahl >= 2) GrafikTabelle.at(static_cast<std::size_t>(GeAnzahl - 1)).Dicke = GeEditSatz.Dicke;
    GrafikSatz& neu = GrafikTabelle.at(static_cast<std::size_t>(GeAnzahl));
    // The edits were made on a copy and reach the table only here; the two fields below are set
    // afterwards so that the copy cannot overwrite them.
    neu = GeEditSatz;
    neu.AlarmSeite = 0;
    neu.TickFaktor = V;
    if (GeZoomNachOK != 0 && chart_calls::setze_zmodus) chart_calls::setze_zmodus(1);
}

}  // namespace tix
