// The line painter of a chart: one series as a line on the form (and on paper while charts
// print), with the series label at its start, the fast polyline of the indicator library and
// the areas built from its points, the circles of the Line&Circle kinds, the pivot numbers and
// the phase-coloured line of Parabolic and phase analysis.
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "libs/indicators/drawing.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>

namespace tix {

// Pixel points of the fast line, filled by the library from element 1 on. Shared by all charts and
// valid only inside schnelle_linie, which sizes it before and shrinks it after.
std::vector<platform::surface::PixelPoint> Punktpuffer(1);
// The outline kept from the last series painted with fill role 1; a later call with role 2 closes
// its area against it, so the two calls must come in that order.
std::vector<platform::surface::PixelPoint> Linienpunkte(1);

namespace {
namespace sf = platform::surface;
using sf::PixelPoint;

// Colours carry red in the lowest byte and blue in the third: 255 is red, 65280 green, 16711680
// blue.
constexpr sf::Color kPivotBlau = 16711680, kPivotRot = 255, kKreisGruen = 65280;

// The working state of one paint call. The members without a default are filled by position in
// preis_zeichnen, so their order must match the list there. The references point into the caller's
// rows and the global tables and must outlive the call.
struct Linie {
    // P is the fill role: 1 stores the outline, 2 fills up to the stored outline, 3 draws neither
    // area nor area colour.
    int16_t P, n, slot;
    sf::Surface& s;
    sf::Surface* p;
    const SerienFeld &A, &B, &X;
    int16_t r, nurUpdate;
    int32_t C;
    // T is the bar step. M picks the kind: 0 the plain line, 2 and 3 pivot numbers, anything else
    // the phase line. K picks the circles: 0 none, 2 and 4 coloured and sized by the quotes, 3 and
    // 4 with an area between high-volume bars.
    int16_t T, M, K, dicke;
    const ChartSatz& c;
    const IndikatorSatz& ind;
    // Offset from the bar number to its x on the form.
    double f = 1;
    bool lg = false;
    // The open value range that is drawn, in prices even on a logarithmic scale.
    float L = 0, U = 0;
    int32_t erst = 0, letzt = 0, bs = 0;
    float vs = 0;
    bool schnell = false;  // the fast line drew the line
    int16_t beschriftungFlag = 0;

    // Takes a logarithm only of values above L, and the logarithmic scale is used only when L is
    // above 0.
    double y(float v) const { return lg ? log_skala(v) : v; }
    // A value of 0 means no value at this bar and counts as a gap.
    bool zeichenbar(float v) const { return v != 0 && v > L && v < U; }
    int32_t farbe(int16_t e) const { return palettenfarbe(n, e); }
};

std::string zahltext(int v) { return std::to_string(v); }

// Sets the pen to the first value so that the text starts there. The screen text of an indicator
// carries an addition that the paper text leaves out.
void beschriften(Linie& l)
{
    l.s.PSet(l.bs + l.f, l.y(l.vs));
    if (l.p) {
        l.p->SetForeColor(static_cast<sf::Color>(druckfarbe(l.C)));
        l.p->SetFontSize(7);
        l.p->PSet(l.bs + l.f, l.y(l.vs));
    }
    // An update paints over an existing chart, so the label is not written a second time.
    if (l.nurUpdate != 0) return;
    std::string text, druck;
    if (l.slot <= 12) {
        const WPSatz& w = WPVon(l.c.WP);
        if (w.Boersenplatz != 4) return;
        // Four slots per leg: slots 1 to 4 show the first, 5 to 8 the second, 9 to 12 the third.
        // An index outside the ticker table leaves the label empty.
        const int16_t bein = l.slot <= 4 ? w.Bein1 : l.slot <= 8 ? w.Bein2 : w.Bein3;
        if (bein >= 0 && static_cast<std::size_t>(bein) < WPTicker.size()) text = WPTicker[static_cast<std::size_t>(bein)];
        druck = text;
    } else {
        const int16_t typ = l.ind.IndTyp;
        const std::string name = typ >= 0 && static_cast<std::size_t>(typ) < IndikatorNamen.size() ? IndikatorNamen[static_cast<std::size_t>(typ)] : "";
        if (typ >= 68 && typ <= 75 && paint_hooks::quellen_liste) text = paint_hooks::quellen_liste(l.n, static_cast<int16_t>(typ - 67));
        else text = name;
        if (paint_hooks::indikator_zusatz) text += paint_hooks::indikator_zusatz(l.n, l.slot);
        druck = name;
    }
    l.s.Print(text);
    if (l.p) l.p->Print(druck);
}

// The plain line on one surface: a gap of Lueckengrenze skipped bars starts a new line.
void einfache_linie(Linie& l, sf::Surface& z, int32_t schritt, bool phase)
{
    // Counts the steps skipped since the last drawn one. The pen must already stand on bar bs, as
    // the first LineTo continues from there.
    int16_t k = 0;
    const int32_t start = phase ? std::max<int32_t>(l.T, l.bs + 1) : l.bs + 1;
    for (int32_t i = start; i <= l.letzt; i += schritt) {
        const float v = wert(l.A, l.r, i);
        if (!l.zeichenbar(v)) {
            ++k;
            continue;
        }
        bool verbinden = k < Lueckengrenze;
        // Joins only bars whose phase values have the same sign. With T = 1 and two skipped bars,
        // bar 10 is compared with bar 7, the last one drawn. Phases 2 and -1 give -2, so a new
        // line begins.
        if (phase && verbinden) verbinden = wert(l.X, l.r, i) * wert(l.X, l.r, i - l.T - k) > 0;
        if (verbinden) {
            k = 0;
            z.LineTo(i + l.f, l.y(v));
        } else {
            k = 0;
            // The colour changes only where a line begins, and only on the screen; paper keeps the
            // single print colour.
            if (phase && &z == &l.s && FixFarben == 0)
                z.SetForeColor(static_cast<sf::Color>(l.farbe(wert(l.X, l.r, i) == 2 ? 61 : 62)));
            z.PSet(i + l.f, l.y(v));
        }
    }
}

// Bar bs itself gets no circle, since the loop starts one bar after it. The solid fill is taken
// back at the end so that later shapes on this surface are not filled.
void kreise(Linie& l, sf::Surface& z, int32_t schritt, bool papier)
{
    const WPSatz& w = WPVon(l.c.WP);
    const double R = z.TextWidth("x") / 10 * w.KreisFaktor;
    const double schwelle = w.SkalaVon;
    z.SetFillStyle(sf::FillStyle::Solid);
    if (papier && (l.K == 1 || l.K == 3)) z.SetFillColor(static_cast<sf::Color>(druckfarbe(l.farbe(42))));
    for (int32_t i = l.bs + 1; i <= l.letzt; i += schritt) {
        const float v = wert(l.A, l.r, i);
        if (!l.zeichenbar(v)) continue;
        double radius = R;
        if (l.K == 2 || l.K == 4) {
            // The close is held against the middle of bid and ask: green above, red below, black
            // when equal or when one quote is missing.
            const float bid = wert(l.A, 6, i), ask = wert(l.B, 1, i);
            sf::Color fuell = 0;
            if (bid != 0 && ask != 0) {
                const float mitte = (bid + ask) / 2;
                fuell = v > mitte ? kKreisGruen : v < mitte ? kPivotRot : 0;
            }
            z.SetFillColor(fuell);
            const float vol = wert(l.A, 4, i);
            // The circle grows with volume up to the threshold: at a threshold of 1000, volume 250
            // gives a quarter of R and 5000 the full R. Without a threshold, or below volume 1,
            // the radius is 1.
            radius = vol >= 1 && schwelle != 0 ? R * std::min<double>(schwelle, vol) / schwelle : 1;
        }
        z.Circle(i + l.f, l.y(v), radius);
    }
    z.SetFillStyle(sf::FillStyle::Transparent);
}

// Writes the numbers of highs and lows packed into one value per bar: the whole part belongs to
// the high, the thousandths to the low. 3.0121 means 3 at the high and 12 at the low; 0 means no
// pivot.
void pivotmarken(Linie& l, sf::Surface& z, bool papier)
{
    const double h = TextHoehe(z, "x");
    int32_t pb = 0;
    float pv = 0;
    z.SetDrawStyle(sf::DrawStyle::Dot);
    const auto farbe = [&](sf::Color c) { return papier ? static_cast<sf::Color>(druckfarbe(static_cast<int32_t>(c))) : c; };
    for (int32_t i = l.erst; i <= l.letzt; ++i) {
        const float code = wert(l.X, l.r, i);
        if (code == 0) continue;
        const int sh = static_cast<int>(std::floor(code));
        // Rounded, not cut: the single holding k / 1000 + 0.0001 may lie just below it.
        const int sl = static_cast<int>(std::nearbyint((code - sh) * 1000.0 - 0.1));
        const auto rueckzug = [&](float preis) {
            // From the second pivot on, a dotted line marks half the swing and runs as far forward
            // as the swing was long: pivots at bar 10 with 100 and bar 16 with 80 give a line at
            // 90 from bar 16 to 22. The mean is taken in prices, before any logarithm.
            if (l.M == 3 && pv != 0) {
                const double ym = l.y((pv + preis) / 2);
                z.Line(i + l.f, ym, 2.0 * i - pb + l.f, ym);
            }
            pb = i;
            pv = preis;
        };
        if (sh != 0) {
            const float hoch = wert(l.A, 2, i);
            z.SetForeColor(farbe(kPivotBlau));
            z.SetCurrentX(i + l.f);
            z.SetCurrentY(l.y(hoch) - h);
            z.Print(zahltext(sh));
            rueckzug(hoch);
        }
        if (sl > 0) {
            const float tief = wert(l.A, 3, i);
            z.SetForeColor(farbe(kPivotRot));
            z.PSet(i + l.f, l.y(tief));
            z.Print(zahltext(sl));
            rueckzug(tief);
        }
    }
    z.SetDrawStyle(sf::DrawStyle::Solid);
}

using LinieRoutine = void(sf::Surface*, float, float, float, float, float, float, int32_t, int16_t, const float*, int16_t,
                          int16_t, int16_t, tpoint*);

// Hands the raw values and the form's scale to the library, which draws the line and leaves its
// points in Punktpuffer. The buffer must be large enough beforehand.
void linie_bibliothek(Linie& l, int32_t farbe, int16_t duenn)
{
    sf::Surface& s = l.s;
    // The library gets bare bar numbers, so the window edges are moved left by f instead; bar i
    // then lands where i + f lies on the form.
    const double links = s.ScaleLeft() - l.f;
    const float* werte = l.A.Zeile(l.r);
    if (werte == nullptr) return;
    const auto W = static_cast<float>(s.PixelWidth()), H = static_cast<float>(s.PixelHeight());
    IndikatorRoutine<LinieRoutine>("tlinechart2")(&s, static_cast<float>(links), static_cast<float>(links + s.ScaleWidth()),
                                                  static_cast<float>(s.ScaleTop()), static_cast<float>(s.ScaleTop() + s.ScaleHeight()),
                                                  W, H, farbe, static_cast<int16_t>(s.DrawWidth()), werte,
                                                  static_cast<int16_t>(l.bs), static_cast<int16_t>(l.letzt), duenn, Punktpuffer.data());
}

// Finds the last point the library wrote by searching back for one that is not (0, 0), which works
// because the buffer was zeroed before. Returns 0 when nothing was drawn.
int32_t gezeichnete_punkte(int32_t bis)
{
    for (int32_t m = std::min<int32_t>(bis, static_cast<int32_t>(Punktpuffer.size()) - 1); m >= 1; --m)
        if (Punktpuffer[static_cast<std::size_t>(m)].x != 0 || Punktpuffer[static_cast<std::size_t>(m)].y != 0) return m;
    return 0;
}

// Turns the drawn points into a closed polygon, either back along the stored outline or down to a
// base line, and fills it.
void linienflaeche(Linie& l, int32_t c, int16_t duenn)
{
    sf::Surface& s = l.s;
    const int32_t m = gezeichnete_punkte(l.letzt);
    int32_t anzahl = 0;
    if (l.P == 2) {
        Punktpuffer.resize(static_cast<std::size_t>(2 * m + 3));
        if (static_cast<int32_t>(Linienpunkte.size()) - 1 >= m) {
            anzahl = m;
            // Runs the stored outline backwards so that the polygon does not cross itself; points
            // with x = 0 were never set and are left out.
            for (int32_t j = m; j >= 1; --j) {
                const PixelPoint q = Linienpunkte[static_cast<std::size_t>(j)];
                if (q.x != 0) Punktpuffer[static_cast<std::size_t>(++anzahl)] = q;
            }
        }
    } else {
        // The area stands on zero when zero lies inside the scale, otherwise on the lower edge: -5
        // to 20 gives 0, 10 to 50 gives 10.
        const float basis = SkalaVon < 0 && 0 < SkalaBis ? 0.0f : SkalaVon;
        const double H = s.PixelHeight();
        // Converts the base to a pixel row counted from the top. The scale height is negative
        // because values grow upwards: with 400 pixels, top 110 and height -100, the base 35 lies
        // at 400 - 4 * 25 = 300.
        const auto yb = static_cast<int32_t>(std::nearbyint(H - (H / -s.ScaleHeight()) * (basis - (s.ScaleTop() + s.ScaleHeight()))));
        if (m >= 1) {
            Punktpuffer.resize(std::max<std::size_t>(Punktpuffer.size(), static_cast<std::size_t>(m + 3)));
            Punktpuffer[static_cast<std::size_t>(m + 1)] = {Punktpuffer[static_cast<std::size_t>(m)].x, yb};
            Punktpuffer[static_cast<std::size_t>(m + 2)] = {Punktpuffer[1].x, yb};
            anzahl = m + 2;
        }
    }
    s.SetForeColor(static_cast<sf::Color>(c));
    if (anzahl > 0) s.PixelPolygon(&Punktpuffer[1], anzahl, static_cast<sf::Color>(c));
    // The polygon has covered the first line, so it is drawn again on top.
    linie_bibliothek(l, l.P == 2 ? l.C : l.farbe(60), duenn);
}

// Fills between the line and the straight links joining bars whose volume exceeds the threshold.
// Relies on point k belonging to bar bs + k - 1. Fewer than two such bars in view give no area.
void kreisflaeche(Linie& l)
{
    const double schwelle = WPVon(l.c.WP).SkalaBis;
    const int32_t m = gezeichnete_punkte(l.letzt);
    std::vector<int32_t> ecken;  // elements of the drawn points that are corners
    for (int32_t k = 1; k <= m; ++k)
        if (wert(l.A, 4, l.bs + k - 1) > schwelle) ecken.push_back(k);
    if (ecken.size() < 2) return;
    int32_t j = 0;
    // Looks for the last such bar at or before the left edge, so that a link coming from outside
    // the view can enter the picture.
    for (int32_t b = l.bs; b >= 1; --b)
        if (wert(l.A, 4, b) > schwelle) {
            j = b;
            break;
        }
    std::vector<PixelPoint> umriss;
    const int32_t erste = j > 0 ? 1 : ecken.front();
    PixelPoint links = Punktpuffer[1];
    if (j > 0) {
        const int32_t b1 = l.bs + ecken.front() - 1, bz = l.bs + ecken.back() - 1;
        const float p = wert(l.A, 1, j), q = wert(l.A, 1, b1), z = wert(l.A, 1, bz);
        if (b1 != j && z != q) {
            // Value of that link at bar bs: from 50 at bar 90 to 60 at bar 110, it is 55 at bar
            // 100.
            const double v = p + static_cast<double>(l.bs - j) / (b1 - j) * (q - p);
            const double y1 = Punktpuffer[static_cast<std::size_t>(ecken.front())].y;
            const double yz = Punktpuffer[static_cast<std::size_t>(ecken.back())].y;
            // Pixels per unit come from the first and last corner. If 60 lies at row 200 and 80 at
            // row 100, the value 55 lies at 225. Corners of equal value give no measure, and the
            // first drawn point is used instead.
            links.y = static_cast<int32_t>(std::nearbyint(y1 + (v - q) * (yz - y1) / (z - q)));
        }
    }
    // Out along the line to the last corner, then back through the corners alone, which forms the
    // straight links.
    for (int32_t k = erste; k <= ecken.back(); ++k) umriss.push_back(Punktpuffer[static_cast<std::size_t>(k)]);
    for (auto e = ecken.rbegin(); e != ecken.rend(); ++e) umriss.push_back(Punktpuffer[static_cast<std::size_t>(*e)]);
    if (j > 0) umriss.push_back(links);
    l.s.PixelPolygon(umriss.data(), static_cast<int>(umriss.size()), static_cast<sf::Color>(l.farbe(55)));
}

void schnelle_linie(Linie& l)
{
    // Zero-filled so that gezeichnete_punkte can tell written points from unused ones.
    Punktpuffer.assign(static_cast<std::size_t>(std::max<int32_t>(l.letzt, 0) + 6), PixelPoint{});
    if (l.bs + 1 < l.letzt) {
        int16_t duenn = l.T;
        // Thinning starts at a step of 4. The circle area needs one point per bar and therefore
        // turns it off.
        if (l.T < 4 || l.K == 3 || l.K == 4) duenn = 0;
        int32_t c = l.C;
        const int16_t art = l.ind.Darstellung;
        if (l.P != 1 && l.P != 3 && (art == 15 || art == 16)) c = l.farbe(56);
        linie_bibliothek(l, c, duenn);
        if (l.P == 1) {
            const std::size_t bis = std::min(Linienpunkte.size(), Punktpuffer.size());
            // Saved before the buffer is dropped, for the series that fills up to this one.
            for (std::size_t k = 1; k < bis && static_cast<int32_t>(k) <= l.letzt; ++k) Linienpunkte[k] = Punktpuffer[k];
        }
        // Must run before linienflaeche, which resizes the buffer and fills it anew.
        if (l.K == 3 || l.K == 4) kreisflaeche(l);
        if (l.P != 1 && l.P != 3 && art == 15) linienflaeche(l, c, duenn);
    }
    Punktpuffer.assign(1, PixelPoint{});
}

// Settles scale, bar range and starting bar first, then draws the kind chosen by M on the form
// and, while printing, on paper.
void zeichnen(Linie& l)
{
    sf::Surface& s = l.s;
    // LinienPosition 0 puts the point a full bar to the right of the bar number, 1 half a bar, 2
    // none.
    l.f = l.ind.Darstellung == 16 ? 0.5 : 1 - LinienPosition / 2.0;
    s.SetDrawWidth(std::max<int>(1, l.dicke));
    if (l.p) l.p->SetDrawWidth(std::max<int>(1, l.dicke));
    l.lg = SkalaUnten[static_cast<std::size_t>(l.n)] > 0 && std::nearbyint(l.c.LogSkala) != 0;
    // Allows one hundredth of the scale height above the top edge: top 110 and height -100 give
    // 111.
    double U = s.ScaleTop() - s.ScaleHeight() / 100;
    if (l.lg) {
        if (U > 20) {
            Padd2("Log-Fehler");
            return;
        }
        // Back from the exponent to a price, since zeichenbar compares raw values: 2 becomes 100.
        U = std::pow(10.0, U);
    }
    l.U = static_cast<float>(U);
    l.L = SkalaUnten[static_cast<std::size_t>(l.n)];
    l.erst = l.c.AnzeigeVon;
    l.letzt = l.c.AnzeigeBis;
    // Cleared even if this series ends up drawing nothing, so that a later area cannot close
    // against an older outline.
    if (l.P == 1) Linienpunkte.assign(static_cast<std::size_t>(std::max<int32_t>(l.c.AnzeigeBis, 0) + 1), PixelPoint{});
    if (l.nurUpdate == 1) {
        // An update redraws only the last stretch: with last bar 500 it starts at 490. A shifted
        // series reaches past the last bar and keeps its full end.
        l.erst = std::max<int32_t>(1, l.c.LetzterBalken - 10);
        if (l.ind.Versatz == 0) l.letzt = l.c.LetzterBalken;
    }
    const int16_t suchzeile = l.M == 2 ? int16_t(1) : l.r;
    int32_t b = l.erst;
    for (; b <= l.letzt; ++b)
        if (l.zeichenbar(wert(l.A, suchzeile, b))) break;
    // If no bar can be drawn, bs is letzt + 1 and the loops below do not run.
    l.bs = b;
    l.vs = b <= l.letzt ? wert(l.A, suchzeile, b) : wert(l.A, suchzeile, l.letzt);
    if (!(l.vs > l.L)) return;
    s.SetForeColor(static_cast<sf::Color>(l.K != 0 ? l.farbe(43) : l.C));
    s.SetFillColor(static_cast<sf::Color>(l.farbe(42)));
    if ((l.beschriftungFlag & AnzeigeCharttyp) != 0) beschriften(l);
    // Printing the label has moved the pen, so it goes back to the first value before the line
    // continues from it.
    s.PSet(l.bs + l.f, l.y(l.vs));
    if (l.p) l.p->PSet(l.bs + l.f, l.y(l.vs));
    if (l.M == 2 || l.M == 3) {
        pivotmarken(l, s, false);
        if (l.p) pivotmarken(l, *l.p, true);
        return;
    }
    if (l.M == 0) {
        // The fast line needs a linear scale, as the library receives no logarithms, and bar
        // numbers small enough for its 16-bit arguments.
        const bool turbo = TurboCharts != 0 && !l.lg && static_cast<double>(l.letzt) * l.r <= 16380;
        // From kind 2 on, circles show data of single bars, so no bar may be skipped.
        const int32_t schritt = l.K >= 2 ? 1 : std::max<int32_t>(1, l.T);
        if (turbo) {
            l.schnell = true;
            core::Quiet([&] { schnelle_linie(l); });
        } else {
            einfache_linie(l, s, schritt, false);
        }
        // Drawn after the line so that the circles lie on top of it.
        if (l.K != 0) kreise(l, s, l.schnell ? 1 : schritt, false);
        if (l.p) {
            sf::Surface& p = *l.p;
            p.SetDrawStyle(static_cast<sf::DrawStyle>(Druckstrichart * (LinienStricheln != 0 ? 1 : 0)));
            // Moves on through styles 0 to 4 with each printed plain line, also while dashing is
            // switched off, so that neighbouring series differ on paper.
            Druckstrichart = static_cast<int16_t>(Druckstrichart + 1 > 4 ? 0 : Druckstrichart + 1);
            p.SetForeColor(static_cast<sf::Color>(druckfarbe(l.C)));
            p.PSet(l.bs + l.f, l.y(l.vs));
            // Paper gets every bar, whatever step the screen uses.
            einfache_linie(l, p, 1, false);
            if (l.K != 0) kreise(l, p, l.schnell ? 1 : schritt, true);
            p.SetDrawStyle(sf::DrawStyle::Solid);
        }
        return;
    }
    einfache_linie(l, s, std::max<int32_t>(1, l.T), true);
    if (l.p) {
        l.p->SetDrawStyle(sf::DrawStyle::Solid);
        l.p->SetForeColor(static_cast<sf::Color>(druckfarbe(l.C)));
        l.p->PSet(l.bs + l.f, l.y(l.vs));
        einfache_linie(l, *l.p, std::max<int32_t>(1, l.T), true);
    }
}

}  // namespace

void preis_zeichnen(int16_t fuellung, int16_t n, int16_t slot, ChartZiel& form, const SerienFeld& a, const SerienFeld& b,
                    const SerienFeld& x, int16_t zeile, int16_t nurUpdate, int32_t farbe, int16_t schritt, int16_t markmodus,
                    int16_t beschriftung, int16_t kreise, int16_t dicke)
{
    // These bounds protect the table accesses in the list below and must stay ahead of it.
    if (form.bild == nullptr || n < 0 || n > kChartFensterMax || slot < 0 || slot > 20) return;
    sf::Surface* p = DruckLaeuft != 0 ? form.drucker : nullptr;
    Linie l{fuellung, n,      slot,   *form.bild, p,       a,     b,     x,
            zeile,    nurUpdate, farbe, schritt,  markmodus, kreise, dicke, ChartFenster[static_cast<std::size_t>(n)],
            Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)]};
    l.beschriftungFlag = beschriftung;
    zeichnen(l);
    // Every way out leaves the pens at width 1.
    form.bild->SetDrawWidth(1);
    if (p) p->SetDrawWidth(1);
}

}  // namespace tix
