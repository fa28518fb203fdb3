/*
 * Fits the stored value ranges of a chart to the bars on display. wertebereiche is the entry: it
 * sends a spread (place number 4) through its own groups of slots and other charts through the
 * main range and slots 4 and 5, then handles slots 13 to 20. The main range has to come first,
 * because indikator_bereich measures the others against it. The old pair goes in by reference and
 * is replaced only when the data no longer suit it; whether it changed is passed on to
 * neuZeichnen. A value of 0 counts as no data throughout.
 */
#include "charts/rendering/value_ranges.h"

#include "charts/chart_record.h"
#include "charts/rendering/vollchart_run.h"
#include "core/number_texts.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"

#include <algorithm>

namespace tix {

namespace {

int16_t spreadart(const ChartSatz& c)
{
    // A negative WP turns into a huge index in the cast, so the one comparison catches both ends
    // and the answer is 0.
    const auto wp = static_cast<std::size_t>(c.WP);
    return wp < WPTabelle.size() ? WPTabelle[wp].Boersenplatz : int16_t(0);
}

bool aktiv(VollchartLauf& l, int k) { return l.slot(k).Darstellung > 0; }

// The range pair of a slot 13..20 in the record.
std::pair<float*, float*> slotpaar(ChartSatz& c, int k)
{
    // The pointers lead into the record itself, so what is written through them is stored at once.
    // Any number outside 13 to 19 gets the pair of slot 20.
    switch (k) {
    case 13: return {&c.Zoom13Von, &c.Zoom13Bis};
    case 14: return {&c.Zoom14Von, &c.Zoom14Bis};
    case 15: return {&c.Zoom15Von, &c.Zoom15Bis};
    case 16: return {&c.Zoom16Von, &c.Zoom16Bis};
    case 17: return {&c.Zoom17Von, &c.Zoom17Bis};
    case 18: return {&c.Zoom18Von, &c.Zoom18Bis};
    case 19: return {&c.Zoom19Von, &c.Zoom19Bis};
    default: return {&c.Zoom20Von, &c.Zoom20Bis};
    }
}

void spreadBereiche(VollchartLauf& l)
{
    ChartSatz& c = l.c;
    const ChartFelder& f = l.felder;
    int16_t g = 0;
    const auto summe = [&](int a, int b, int d) {
        return l.slot(a).Darstellung + l.slot(b).Darstellung + l.slot(d).Darstellung > 0;
    };
    bool erste = false, zweite = false;
    if (summe(1, 2, 3))
        l.schritt([&] {
            erste = true;
            kurs_bereich(c.SkalaVon, c.SkalaBis, g, c, f.preis, 1, f.preis, 2, f.preis, 3);
            l.neuZeichnen(g);
        });
    if (summe(5, 6, 7))
        l.schritt([&] {
            zweite = true;
            kurs_bereich(c.Zoom5Von, c.Zoom5Bis, g, c, f.preis, 5, f.preis, 6, f.zusatz, 1);
            l.neuZeichnen(g);
            // With the first group switched off, the main range takes over this one's pair, since
            // later slots are compared with SkalaVon and SkalaBis. The third group steps in only
            // if both others are off.
            if (!erste) {
                c.SkalaVon = c.Zoom5Von;
                c.SkalaBis = c.Zoom5Bis;
            }
        });
    if (summe(9, 10, 11))
        l.schritt([&] {
            kurs_bereich(c.Zoom20Von, c.Zoom20Bis, g, c, f.zusatz, 3, f.zusatz, 4, f.zusatz, 5);
            l.neuZeichnen(g);
            if (!erste && !zweite) {
                c.SkalaVon = c.Zoom20Von;
                c.SkalaBis = c.Zoom20Bis;
            }
        });
    const auto volumen = [&](int k, float& tief, float& hoch, const SerienFeld& feld, int16_t zeile) {
        if (!aktiv(l, k)) return;
        l.schritt([&] {
            volumen_bereich(tief, hoch, g, c, feld, zeile, l.slot(k).Darstellung);
            l.neuZeichnen(g);
        });
    };
    volumen(4, c.Zoom4Von, c.Zoom4Bis, f.preis, 4);
    // Slot 8 borrows the pair of slot 19, the same one the scale check reads for slot 8 of a
    // spread.
    volumen(8, c.Zoom19Von, c.Zoom19Bis, f.zusatz, 2);
    volumen(12, c.Zoom12Von, c.Zoom12Bis, f.zusatz, 6);
}

void hauptbereich(VollchartLauf& l)
{
    ChartSatz& c = l.c;
    // A range set by hand stays as it is, and no redraw is requested.
    if (c.Handskalierung == -1) return;
    const ChartFelder& f = l.felder;
    int16_t g = 0;
    const float S = l.slot(1).Zusatzwerte[4];
    if (S == 0 || c.LetzterKurs == 0) {
        kurs_bereich(c.SkalaVon, c.SkalaBis, g, c, f.preis, 1, f.preis, 2, f.preis, 3);
    } else if (c.SkalaVon + S / 4 > c.LetzterKurs || c.SkalaBis - S / 4 < c.LetzterKurs) {
        c.SkalaVon = c.LetzterKurs - S / 2;
        c.SkalaBis = c.LetzterKurs + S / 2;
        g = -1;
    }
    l.neuZeichnen(g);
}

}  // namespace

void reihe_minmax(const ChartSatz& c, const SerienFeld& feld, int16_t zeile, float& tief, float& hoch, int16_t& geaendert)
{
    geaendert = 0;
    float mn = 999999, mx = -999999;
    if (const float* z = feld.Zeile(zeile)) {
        const int32_t bis = std::min(c.AnzeigeBis, feld.laenge - 1);
        for (int32_t i = std::max(0, c.AnzeigeVon); i <= bis; ++i) {
            const float v = z[i];
            if (v == 0) continue;
            if (v > mx) mx = v;
            if (v < mn) mn = v;
        }
    }
    if (mn == 999999 && mx == -999999) {
        tief = hoch = 0;
        return;
    }
    // A flat series gets a height of 1, so the margins below do not vanish.
    if (mn == mx) mx = mx + 1;
    const float m = 0.05f * (hoch - tief);
    // The old range survives if it leaves 5 percent of its height free on both sides. An initial 0
    // to 0 fails here, which also keeps the divisions below from meeting a height of 0. Data from
    // 100 to 110 then give 98.5 to 111.5.
    if (!(tief + m <= mn && hoch - m >= mx)) {
        tief = mn - 0.15f * (mx - mn);
        hoch = mx + 0.15f * (mx - mn);
        geaendert = -1;
        return;
    }
    const float oben = (hoch - mx) / (hoch - tief);
    const float unten = (mn - tief) / (hoch - tief);
    constexpr float kFrei = 0.22f;
    if (oben > kFrei && unten > kFrei) {
        tief = mn - 0.1f * (mx - mn);
        hoch = mx + 0.1f * (mx - mn);
        geaendert = -1;
    } else if (oben > kFrei) {
        // Only the top is too empty, so the lower end stays: a range of 98 to 130 with a maximum
        // of 110 shrinks to 98 to 111.2.
        hoch = tief + 1.1f * (mx - tief);
        geaendert = -1;
    } else if (unten > kFrei) {
        tief = mn - 0.15f * (mx - mn);
        hoch = mx + 0.15f * (mx - mn);
        geaendert = -1;
    }
}

void kurs_bereich(float& tief, float& hoch, int16_t& geaendert, const ChartSatz& c, const SerienFeld& schluss,
                  int16_t zeileS, const SerienFeld& hochFeld, int16_t zeileH, const SerienFeld& tiefFeld, int16_t zeileT)
{
    const float tief0 = tief, hoch0 = hoch;
    reihe_minmax(c, hochFeld, zeileH, tief, hoch, geaendert);
    // The pass over the lows overwrites both ends, so the upper end found from the highs is kept
    // aside and put back afterwards.
    const float hoch1 = hoch;
    reihe_minmax(c, tiefFeld, zeileT, tief, hoch, geaendert);
    hoch = hoch1;
    if (tief == 0 || hoch1 == 0) {
        reihe_minmax(c, schluss, zeileS, tief, hoch, geaendert);
    } else {
        // Starting from 0 and 0 gives the closes a freshly padded range, which can widen the
        // result but not narrow it.
        float tl = 0, th = 0;
        reihe_minmax(c, schluss, zeileS, tl, th, geaendert);
        if (tl != 0 && tl < tief) tief = tl;
        if (th != 0 && th > hoch) hoch = th;
    }
    const int16_t art = spreadart(c);
    // Padding can push positive prices below 0: values from 1 to 21 become -2 to 24, and the low
    // end is then set to 24 / 50 = 0.48. Place numbers 4 and 36 may keep a negative end.
    if (tief < 0 && art != 4 && art != 36) tief = hoch / 50;
    geaendert = tief != tief0 || hoch != hoch0 ? int16_t(-1) : int16_t(0);
}

void volumen_bereich(float& tief, float& hoch, int16_t& geaendert, const ChartSatz& c, const SerienFeld& feld, int16_t zeile,
                     int16_t darstellung)
{
    const float tief0 = tief, hoch0 = hoch;
    reihe_minmax(c, feld, zeile, tief, hoch, geaendert);
    // A low end just above 0 is pulled down to it: volumes from 8 to 48 are padded to 2, which
    // becomes 0.
    if (tief > 0 && tief < 3) tief = 0;
    if (darstellung == 3 && tief <= 0 && spreadart(c) != 36) {
        tief = 0;
        if (tief0 >= 0 && hoch * 1.01f >= hoch0) geaendert = 0;
    }
}

void indikator_bereich(float& tief, float& hoch, int16_t& geaendert, const ChartSatz& c, const SerienFeld& feld,
                       int16_t zeile, const IndikatorSatz& slot, int16_t slotNummer)
{
    const float tief0 = tief, hoch0 = hoch;
    reihe_minmax(c, feld, zeile, tief, hoch, geaendert);
    if (slotNummer > 12) SkalaVorgabe(slot.IndTyp, tief, hoch);
    const float spanne = c.SkalaBis - c.SkalaVon;
    // A range of its own needs a low end that differs enough, an excess of more than a tenth of
    // the main height and a Position other than 0. With a main range of 90 to 110 the limits are
    // 88 and 112; otherwise the slot shares the main range.
    const bool eigen = RelAbweichung(tief, c.SkalaVon) >= 0.2f &&
                       (tief < c.SkalaVon - 0.1f * spanne || hoch > c.SkalaBis + 0.1f * spanne) && slot.Position != 0;
    if (!eigen) {
        tief = c.SkalaVon;
        hoch = c.SkalaBis;
        geaendert = 0;
    }
    if (tief == tief0 && hoch == hoch0) geaendert = 0;
}

void wertebereiche(VollchartLauf& l)
{
    ChartSatz& c = l.c;
    const ChartFelder& f = l.felder;
    if (spreadart(c) == 4) {
        spreadBereiche(l);
    } else {
        l.schritt([&] { hauptbereich(l); });
        int16_t g = 0;
        if (aktiv(l, 4))
            l.schritt([&] {
                volumen_bereich(c.Zoom4Von, c.Zoom4Bis, g, c, f.preis, 4, l.slot(4).Darstellung);
                l.neuZeichnen(g);
            });
        if (aktiv(l, 5))
            l.schritt([&] {
                indikator_bereich(c.Zoom5Von, c.Zoom5Bis, g, c, f.preis, 5, l.slot(5), 5);
                l.neuZeichnen(g);
            });
    }
    for (int k = 13; k <= 20; ++k) {
        if (!aktiv(l, k)) continue;
        l.schritt([&] {
            int16_t g = 0;
            auto [tief, hoch] = slotpaar(c, k);
            // Slots 13 to 20 read rows 1 to 8 of the result field.
            indikator_bereich(*tief, *hoch, g, c, f.ergebnis, static_cast<int16_t>(k - 12), l.slot(k),
                              static_cast<int16_t>(k));
            l.neuZeichnen(g);
        });
    }
}

}  // namespace tix
