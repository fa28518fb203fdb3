// The bar-like curves of a pane: Line&Bar with its library fast path, the Last/Bid/Ask spread,
// candles, OHLC bars and ball sticks (with volume widths), bar by bar on the picture and,
// while printing, the same bar on the printer right after it.
#include "charts/gradients/gradient_fill.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tix {

namespace {
namespace sf = platform::surface;

using LineAndBar = void(sf::Surface*, float, float, float, float, float, float, int32_t, int16_t, const float*,
                        const float*, const float*, int16_t, int16_t, int16_t);

// What all styles of one call share.
struct Kurve {
    int16_t n = 0;
    sf::Surface* s = nullptr;
    sf::Surface* d = nullptr;  // printer, null when not printing
    // Both limits are kept as plain values, also on a log scale, so range checks compare raw
    // series values and the logarithm is taken only when drawing.
    float unten = 0, oben = 0;
    bool logModus = false;
    // Smallest half width of a volume stick, in bar units.
    float minHalb = 0;
    bool schatten = false;
    // Height of three pixels in scale units, used to give a body without height something to
    // paint.
    float dreiPx = 0;
    int32_t auf = 0, ab = 0;
    double lnMin = 0, lnBereich = 1;
    float volMin = 1, volMax = 1, volBreite = 1;
    // Set once a real open price has been seen; it stays set for the rest of the call and is
    // handed to the next one through KurveMerker.
    bool echteOpen = false;
    bool kombination = false;
    int32_t erster = 0, letzter = 0;
};

// Range checks must come before this call: on a log scale a value of 0 or less becomes 0, which is
// also the logarithm of 1.
float ly(const Kurve& k, float v) { return k.logModus ? log_skala(v) : v; }

void verlauf(sf::Surface& s, double x1, double y1, double x2, double y2, int32_t farbe)
{
    // The gradient reads its points from the global Verlaufspuffer, so balken fills that buffer
    // before it calls here.
    verlauf_flaeche(s, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), 0, farbe,
                    3, Verlaufspuffer);
}

// Style 0, the general path: a polyline of the closes until a bar has a range, then high-low lines.
void linie_und_balken(Kurve& k, const SerienFeld& r1, int z1, const SerienFeld& r2, int z2, const SerienFeld& r3, int z3,
                      int32_t i, int& linienModus, bool& punktDa)
{
    const float v = wert(r1, z1, i), h = wert(r2, z2, i), l = wert(r3, z3, i);
    // A close of 0 counts as no value. The mark covers 0.8 of the bar's width, which leaves a gap
    // to the next bar.
    if (v != 0 && v > k.unten && v < k.oben) {
        k.s->Line(i, ly(k, v), i + 0.8, ly(k, v));
        if (k.d) k.d->Line(i, ly(k, v), i + 0.8, ly(k, v));
    }
    // The polyline lasts while high equals low. The first bar with a close and a range switches
    // linienModus to 0, falls through to its own high-low line, and later bars of this call stay
    // in that mode. Bars without a close are passed over, so the line joins the points on either
    // side of them.
    if (linienModus == 1) {
        if (v == 0) return;
        if (h != l) {
            linienModus = 0;
        } else {
            if (v <= k.unten || h >= k.oben) return;
            // The first point has nothing to be joined to and is set as a dot; punktDa makes the
            // following ones continue from it.
            if (punktDa) {
                k.s->LineTo(i, ly(k, v));
                if (k.d) k.d->LineTo(i, ly(k, v));
            } else {
                k.s->PSet(i, ly(k, v));
                if (k.d) k.d->PSet(i, ly(k, v));
                punktDa = true;
            }
            return;
        }
    }
    // A bar with either end on or beyond a limit is left out whole, not clipped.
    if (h > k.unten && l > k.unten && h < k.oben && l < k.oben) {
        k.s->Line(i + 0.0, ly(k, h), i + 0.0, ly(k, l));
        if (k.d) k.d->Line(i, ly(k, h), i, ly(k, l));
    }
}

// Style 1: the spread of series 2 (red) and 3 (blue) around the close, close mark in black.
void last_bid_ask(Kurve& k, const SerienFeld& r1, int z1, const SerienFeld& r2, int z2, const SerienFeld& r3, int z3, int32_t i)
{
    const float v = wert(r1, z1, i), a = wert(r2, z2, i), b = wert(r3, z3, i);
    // Red is the low byte, so 255 is red and 16711680 (255 * 65536) is blue.
    constexpr sf::Color rot = 255, blau = 16711680, schwarz = 0;
    if (a > k.unten && b > k.unten && !(a >= k.oben) && !(b >= k.oben)) {
        for (sf::Surface* f : {k.s, k.d}) {
            if (!f) continue;
            f->Line(i, ly(k, a), i, ly(k, v), rot);
            f->Line(i, ly(k, b), i, ly(k, v), blau);
        }
    }
    if (v > k.unten) {
        k.s->Line(i, ly(k, v), i + 0.8, ly(k, v), schwarz);
        if (k.d) k.d->Line(i, ly(k, v), i + 0.8, ly(k, v), schwarz);
    }
}

// One bar of the styles 2..8.
struct BalkenZustand {
    // Open carried from bar to bar; 0 means there is none, and the bar then takes its own close.
    float open = 0;
    // Remembers the pen colour last set, so that it is changed only when the direction turns.
    int farbZustand = 0;  // 0 none, 1 rising, -1 falling
    // Next entry of the day list to wait for; it moves on only when a bar number matches that
    // entry exactly.
    std::size_t tagIndex = 1;
};

// Takes values already converted to the surface's scale. The wicks run from the body's edges
// outwards, so no line crosses the body.
void kerze_mit_dochten(sf::Surface& f, double links, double mitte, double rechts, float o, float c, float h, float l,
                       bool steigend, sf::Color rand, bool mitRand)
{
    if (mitRand)
        f.Line(links, o, rechts, c, rand, sf::LineForm::Box);
    else
        f.Line(links, o, rechts, c, sf::LineForm::Box);
    const float oberkante = steigend ? c : o, unterkante = steigend ? o : c;
    f.Line(mitte, oberkante, mitte, h);
    f.Line(mitte, unterkante, mitte, l);
}

void balken(Kurve& k, BalkenZustand& z, const SerienFeld& r1, int z1, const SerienFeld& r2, int z2, const SerienFeld& r3, int z3,
            int32_t i, int16_t stil, int16_t dicke, const std::vector<int32_t>& tage)
{
    sf::Surface& s = *k.s;
    const float c1 = wert(r1, z1, i);
    const float orv = wert(r1, k.kombination ? 4 : 5, i);
    // Until a bar shows an open that differs from its close, with both non-zero, opens are made up
    // from the previous close. That bar sets echteOpen for good. From then on an open outside the
    // limits is ignored and the bar falls back to its own close at the check for 0 below.
    if (k.echteOpen) {
        if (!(orv > k.oben || orv < k.unten)) z.open = orv;
    } else if (orv != c1 && orv != 0 && c1 != 0) {
        k.echteOpen = true;
        z.open = orv;
    }
    float vol = 0;
    if (stil >= 5 && stil <= 7) {
        // Clamping to volMin, which is at least 1, keeps the logarithm defined and the width share
        // from falling below that of the smallest volume.
        vol = static_cast<float>(core::RoundHalfEven(wert(r1, 4, i)));
        if (vol < k.volMin) vol = k.volMin;
        if (vol > k.volMax) vol = k.volMax;
    }
    if (z.open == 0) z.open = c1;
    const float hv = wert(r2, z2, i), lv = wert(r3, z3, i);
    // High and low are accepted only if they lie on their side of the open and inside the limit
    // tested; otherwise the open stands in. With an open of 10, a high of 12 and a low of 0, the
    // bar runs from 10 to 12.
    float hoch = (hv >= z.open && hv >= k.unten) ? hv : z.open;
    float tief = (lv <= z.open && lv <= k.oben && lv != 0 && lv >= k.unten) ? lv : z.open;
    float close = c1;
    // Style 8 ignores the values worked out above and takes open, high and low from fixed rows of
    // the second series, whatever rows the caller named. BidAskStattLast decides which series
    // gives the close.
    if (stil == 8) {
        z.open = wert(r2, 4, i);
        hoch = wert(r2, 2, i);
        tief = wert(r2, 3, i);
        close = BidAskStattLast == 1 ? wert(r1, 6, i) : wert(r2, 1, i);
    }
    if (close != 0) {
        const float open = z.open;
        // An unchanged close counts as rising and gets the rising colour.
        const bool steigend = open <= close;
        const int32_t richtung = steigend ? k.auf : k.ab;
        if (stil != 3) {
            Verlaufspuffer[1] = {0, 0};
            Verlaufspuffer[2] = {1, 1};
            double w = 0;
            // The width follows the logarithm of the volume. With limits 100 and 10000, a volume
            // of 1000 lies halfway; at a volBreite of 50 that gives w = 0.25, and with minHalb
            // 0.02 a half width of 0.02 + 0.48 * 0.25 = 0.14 bars.
            if (stil >= 5 && stil <= 7) w = (std::log(static_cast<double>(vol)) - k.lnMin) / k.lnBereich * k.volBreite / 100.0;
            const double hb = k.minHalb + (0.5 - k.minHalb) * w;
            double links = i + 0.1, mitte = i + 0.5, rechts = i + 0.9;
            const double dl = i + 0.4, dr = i + 0.6;
            // The circle or body of style 7 is drawn with a thin pen; the caller's width comes
            // back before its price bar is drawn further down.
            if (stil == 7) s.SetDrawWidth(1);
            if (stil == 4 || stil == 8) {
                links = i + 0.42;
                rechts = i + 0.58;
                k.schatten = false;
            } else if (stil == 5 || stil == 6) {
                links = i + 0.5 - hb;
                rechts = i + 0.5 + hb;
                if (stil == 5) k.schatten = false;
            }
            s.SetFillColor(static_cast<sf::Color>(richtung));
            const float oberkante = steigend ? close : open, unterkante = steigend ? open : close;
            if (!k.logModus) {
                if (k.schatten) {
                    // Equal open and close would give a gradient of no height, so it is stretched
                    // three pixels up and three down.
                    if (steigend && open == close)
                        verlauf(s, links, open + k.dreiPx, rechts, close - k.dreiPx, richtung);
                    else
                        verlauf(s, links, open, rechts, close, richtung);
                    verlauf(s, dl, oberkante, dr, hoch, richtung);
                    verlauf(s, dl, unterkante, dr, tief, richtung);
                } else if (stil == 4 || stil == 5 || stil == 8) {
                    s.Line(links, hoch, rechts, tief, sf::LineForm::Box);
                    s.SetFillColor(static_cast<sf::Color>(palettenfarbe(k.n, 83)));
                    s.Circle(mitte, open, 0.2);
                    s.SetFillColor(static_cast<sf::Color>(palettenfarbe(k.n, 84)));
                    s.Circle(mitte, close, 0.2);
                } else if (stil == 7) {
                    // Reached only while gradients are off, since style 7 does not clear
                    // k.schatten. A rising bar gets half the radius of a falling one with the same
                    // volume.
                    s.Circle(mitte, (open + close) / 2.0, steigend ? w / 2 : w);
                } else if (!steigend) {
                    s.Line(links, open, rechts, close, sf::LineForm::Box);
                    s.Line(mitte, open, mitte, hoch);
                    s.Line(mitte, close, mitte, tief);
                } else {
                    s.Line(mitte, close, mitte, hoch);
                    s.Line(mitte, open, mitte, tief);
                    s.Line(links, open, rechts, close, sf::LineForm::Box);
                }
            } else {
                // The log scale has no ball or circle form: without gradients, styles 4, 5 and 8
                // come out as a narrow body with wicks, and the printer branch below does the
                // same.
                const float lo = log_skala(open), lc = log_skala(close), lh = log_skala(hoch), lt = log_skala(tief);
                const float lob = log_skala(oberkante), lub = log_skala(unterkante);
                if (k.schatten) {
                    verlauf(s, links, lo, rechts, lc, richtung);
                    s.Line(dl, lob, dr, lh, static_cast<sf::Color>(richtung), sf::LineForm::BoxFilled);
                    s.Line(dl, lub, dr, lt, static_cast<sf::Color>(richtung), sf::LineForm::BoxFilled);
                } else {
                    s.Line(links, lo, rechts, lc, sf::LineForm::Box);
                    s.Line(mitte, lob, mitte, lh);
                    s.Line(mitte, lub, mitte, lt);
                }
            }
            // The printer gets plain filled shapes with black outlines, never gradients, at the
            // positions computed for the screen.
            if (k.d) {
                sf::Surface& d = *k.d;
                d.SetFillColor(static_cast<sf::Color>(druckfarbe(richtung)));
                if (k.logModus) {
                    kerze_mit_dochten(d, links, mitte, rechts, log_skala(open), log_skala(close), log_skala(hoch), log_skala(tief),
                                      steigend, 0, true);
                } else if (stil == 4 || stil == 5 || stil == 8) {
                    d.Line(links, hoch, rechts, tief, 0, sf::LineForm::Box);
                    d.Circle(mitte, open, 0.2);
                    d.Circle(mitte, close, 0.2);
                    d.PSet(mitte, close, 0);
                } else {
                    kerze_mit_dochten(d, links, mitte, rechts, open, close, hoch, tief, steigend, 0, true);
                }
            }
        }
        if (stil == 3 || stil == 7) {
            if (stil == 7) s.SetDrawWidth(std::max<int>(1, dicke));
            const double links = i, mitte = i + 0.5, rechts = i + 1;
            // On a log scale the pen keeps the colour the caller set, so rising and falling bars
            // look alike there.
            if (!k.logModus) {
                if (close >= open) {
                    if (z.farbZustand != 1) s.SetForeColor(static_cast<sf::Color>(k.auf));
                    z.farbZustand = 1;
                } else {
                    if (z.farbZustand != -1) s.SetForeColor(static_cast<sf::Color>(k.ab));
                    z.farbZustand = -1;
                }
            }
            for (sf::Surface* f : {k.s, k.d}) {
                if (!f) continue;
                f->Line(mitte, ly(k, tief), mitte, ly(k, hoch));
                f->Line(links, ly(k, open), mitte, ly(k, open));
                f->Line(mitte, ly(k, close), rechts, ly(k, close));
            }
        }
    }
    // Prepares the open of the next bar. With real opens nothing is carried. Otherwise this close
    // becomes the next open: closes of 10 and then 12 give a rising body from 10 to 12. After a
    // bar found in the day list the carry is dropped, so the following bar starts at its own
    // close. A close outside the limits leaves the carried open as it is.
    if (c1 != 0 && c1 > k.unten && c1 < k.oben) {
        if (k.echteOpen) {
            z.open = 0;
        } else {
            z.open = c1;
            if (z.tagIndex < tage.size() && tage[z.tagIndex] == i) {
                z.open = 0;
                ++z.tagIndex;
            }
        }
    }
}

}  // namespace

void kurve_zeichnen(int16_t n, ChartZiel& form, const SerienFeld& reihe1, int16_t zeile1, const SerienFeld& reihe2, int16_t zeile2,
                    const SerienFeld& reihe3, int16_t zeile3, int16_t nurUpdate, int32_t farbe, int16_t& gruppe, int16_t stil,
                    int16_t dicke)
{
    // The window number indexes ChartFenster and the scale limits below, so it is checked before
    // anything else.
    if (n < 0 || n > kChartFensterMax || !form.bild) return;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    static const WPSatz leer{};
    // A window without a valid security works with a default record instead of reading outside the
    // table.
    const WPSatz& wp = c.WP > 0 && static_cast<std::size_t>(c.WP) < WPTabelle.size() ? WPTabelle[static_cast<std::size_t>(c.WP)] : leer;
    Kurve k;
    k.n = n;
    k.s = form.bild;
    k.d = DruckLaeuft != 0 ? form.drucker : nullptr;
    sf::Surface& s = *k.s;
    // A floor of 1 keeps both logarithms defined.
    k.volMin = static_cast<float>(std::max<int32_t>(1, wp.SkalaVon));
    k.volMax = static_cast<float>(std::max<int32_t>(1, wp.SkalaBis));
    k.volBreite = static_cast<float>(std::max<int16_t>(1, wp.KreisFaktor));
    k.lnMin = std::log(static_cast<double>(k.volMin));
    k.lnBereich = std::log(static_cast<double>(k.volMax)) - k.lnMin;
    // Equal limits would divide by zero; with a range of 1, the clamped volume gives a share of 0.
    if (k.lnBereich == 0) k.lnBereich = 1;
    k.auf = palettenfarbe(n, 63);
    k.ab = palettenfarbe(n, 64);
    const int stift = std::max<int>(1, dicke);
    s.SetDrawWidth(stift);
    if (k.d) k.d->SetDrawWidth(stift);
    // Puts pen width and fill style back for whoever draws next. It has to run on each way out
    // after this point, including the early return for a bad log scale.
    auto aufraeumen = [&] {
        s.SetFillStyle(sf::FillStyle::Transparent);
        s.SetDrawWidth(1);
        if (k.d) {
            k.d->SetDrawWidth(1);
            k.d->SetFillStyle(sf::FillStyle::Transparent);
        }
    };
    const float skalaUnten = SkalaUnten[static_cast<std::size_t>(n)];
    // A pane whose lower limit is 0 or less is drawn on the linear scale even if the log scale is
    // switched on.
    k.logModus = skalaUnten > 0 && c.LogSkala != 0;
    k.echteOpen = c.KurveMerker != 0 && wp.OpenStattMedian != 0;
    k.kombination = wp.Art == wpart::Kombination;
    std::vector<int32_t> tage;
    try {
        if (stil >= 2 && stil <= 8) {
            // The list grows with the last visible bar: 100 gives 140 + 1 entries. The lower bound
            // of 0 keeps a negative bar number from turning into a huge size.
            tage.assign(static_cast<std::size_t>(std::max(0.0, core::RoundHalfEven(c.AnzeigeBis * 7.0 / 5.0))) + 1, 0);
            int32_t zahl = 0;
            tagesanfaenge_setzen(n, tage, zahl);
        }
        k.unten = skalaUnten;
        // With a scale top of 110 and a height of -20 this is 110.2, one percent of the height
        // past the top edge.
        k.oben = static_cast<float>(s.ScaleTop() - s.ScaleHeight() * 0.01);
        const double pxProBalken = s.ScaleWidth() != 0 ? s.PixelWidth() / s.ScaleWidth() : 0;
        // 800 pixels for 100 bars are 8 per bar, so the half width is 1.5 / 8 = 0.1875 and the
        // thinnest stick is three pixels wide. Gradients need at least 10 pixels per bar, so this
        // pane would have none.
        k.minHalb = pxProBalken == 0 ? 0.02f : static_cast<float>(1.5 / pxProBalken);
        k.schatten = pxProBalken >= 10 && OhneSchatten == 0;
        k.dreiPx = s.PixelHeight() > 0 ? static_cast<float>((k.oben - k.unten) / s.PixelHeight() * 3.0) : 0;
        if (k.logModus) {
            // On a log scale the limits are exponents: 2 and 3 become 100 and 1000 below.
            // Exponents above 20 are logged and nothing is drawn; KurveMerker then keeps its
            // former value.
            if (k.unten > 20 || k.oben > 20) {
                Padd2("LOG-Fehler");
                aufraeumen();
                return;
            }
            k.unten = static_cast<float>(std::pow(10.0, k.unten));
            k.oben = static_cast<float>(std::pow(10.0, k.oben));
        }
        s.SetForeColor(static_cast<sf::Color>(farbe));
        if (k.d) {
            k.d->SetForeColor(static_cast<sf::Color>(druckfarbe(farbe)));
            k.d->SetFillStyle(sf::FillStyle::Solid);
        }
        k.erster = c.AnzeigeVon;
        k.letzter = c.AnzeigeBis;
        if (nurUpdate == 1) {
            // An update repaints a short tail: a LetzterBalken of 57 gives bars 47 to 58, and the
            // start never falls below 1.
            k.erster = std::max<int32_t>(c.LetzterBalken - 10, 1);
            k.letzter = c.LetzterBalken + 1;
        }
        if (stil == 1) {
            // The library routine gets one surface, raw rows and a linear scale, so it is ruled
            // out while printing or on a log scale. Each row must exist and be longer than the
            // last bar, because bare pointers are passed. If a condition fails, style 0 takes the
            // bar-by-bar loop below.
            for (int32_t i = k.erster; i <= k.letzter; ++i) last_bid_ask(k, reihe1, zeile1, reihe2, zeile2, reihe3, zeile3, i);
        } else if (stil == 0 && TurboCharts != 0 && !k.logModus && int64_t(k.letzter) * zeile3 < 16381 && DruckLaeuft == 0 &&
                   k.letzter < reihe1.laenge && k.letzter < reihe2.laenge && k.letzter < reihe3.laenge && reihe1.Zeile(zeile1) &&
                   reihe2.Zeile(zeile2) && reihe3.Zeile(zeile3)) {
            if (k.letzter > k.erster) {
                // The group is passed by reference, so the caller sees this reset as well.
                if (gruppe < 5) gruppe = 0;
                // The routine is found by name, so nothing here checks its signature; the
                // LineAndBar type must match it argument for argument.
                auto* lb = IndikatorRoutine<LineAndBar>("tlineandbar2");
                lb(&s, static_cast<float>(s.ScaleLeft()), static_cast<float>(s.ScaleLeft() + s.ScaleWidth()),
                   static_cast<float>(s.ScaleTop()), static_cast<float>(s.ScaleTop() + s.ScaleHeight()), static_cast<float>(s.PixelWidth()),
                   static_cast<float>(s.PixelHeight()), farbe, static_cast<int16_t>(stift), reihe1.Zeile(zeile1), reihe2.Zeile(zeile2),
                   reihe3.Zeile(zeile3), static_cast<int16_t>(k.erster), static_cast<int16_t>(k.letzter), gruppe);
            }
        } else {
            bool punktDa = false;
            // An update sees only the tail and cannot tell whether an earlier bar had a range, so
            // it starts with high-low lines unless Verdichtung is 1.
            int linienModus = (nurUpdate == 1 && c.Verdichtung != 1) ? 0 : 1;
            if (stil == 2 || (stil >= 4 && stil <= 8)) {
                s.SetForeColor(static_cast<sf::Color>(farbe));
                s.SetFillStyle(sf::FillStyle::Solid);
            }
            // Lives outside the loop because open, pen colour and day position carry over between
            // bars.
            BalkenZustand z;
            for (int32_t i = k.erster; i <= k.letzter; ++i) {
                if (stil == 0)
                    linie_und_balken(k, reihe1, zeile1, reihe2, zeile2, reihe3, zeile3, i, linienModus, punktDa);
                else
                    balken(k, z, reihe1, zeile1, reihe2, zeile2, reihe3, zeile3, i, stil, dicke, tage);
            }
        }
        // The last bar's close mark is drawn for every style, also after the library routine.
        const float v = wert(reihe1, zeile1, k.letzter);
        if (v > 0) {
            s.Line(k.letzter, ly(k, v), k.letzter + 0.8, ly(k, v));
            if (k.d) k.d->Line(k.letzter, ly(k, v), k.letzter + 0.8, ly(k, v));
        }
    } catch (const std::exception& e) {
        // An exception ends the curve but not the caller; while printing it also raises the print
        // error flag. Control then goes on to the clean-up below.
        if (k.d) DruckFehler = 1;
        Padd2(std::string("F:kurve_zeichnen ") + e.what());
    }
    // The next call starts with real opens if this one found them and the security's
    // OpenStattMedian is set.
    c.KurveMerker = k.echteOpen ? 1 : 0;
    aufraeumen();
}

}  // namespace tix
