// One slot into its pane: the pane's scale and y axis first, then the painter of the slot's
// display kind, its smoothing line and the zero and marker lines (dotted across the pane, as
// dashes with the value on paper). Also the pane scale itself and the mark painter.
#include "charts/palettes/palette_table.h"
#include "alarms/alarm_calls.h"
#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tix {

namespace {
namespace sf = platform::surface;

// Types that have a second line of their own; panel_zeichnen draws it from the third field, and
// for them it takes precedence over a smoothing line.
bool zweilinig(int16_t typ)
{
    switch (typ) {
    case 8: case 10: case 11: case 12: case 13: case 28: case 34: case 45: case 55: case 56: return true;
    default: return false;
    }
}
// Types painted with a single call of the price painter, without second or smoothing line.
bool phasenlinie(int16_t typ) { return typ == 26 || typ == 27 || (typ >= 76 && typ <= 79); }
// Types that get a level line at 0. It needs this list because a marker value of 0 means "not
// set".
bool nulllinie(int16_t typ) { return typ == 3 || typ == 9 || typ == 30 || typ == 66 || typ == 67; }

// Window size in twips, 1440 to the inch, the unit the chart margins are combined with: 960 pixels
// at 96 dpi are 14400.
double formbreite(const sf::Surface& s) { return s.PixelWidth() * 1440.0 / s.DotsPerInch(); }
double formhoehe(const sf::Surface& s) { return s.PixelHeight() * 1440.0 / s.DotsPerInch(); }

// One level line at v across the pane; on paper dashes of half an "x" and the value after them.
void niveaulinie(int16_t n, ChartZiel& form, const IndikatorSatz& s, float v)
{
    sf::Surface& z = *form.bild;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    if (s.Dicke > 1) z.SetDrawWidth(s.Dicke);
    // SkalaVon and SkalaBis are left by checkskala, so the slot's scale must have been set before;
    // a level outside it is not drawn.
    if (SkalaVon <= v && v <= SkalaBis) {
        const double y = c.LogSkala != 0 && SkalaUnten[static_cast<std::size_t>(n)] > 0 ? log_skala(v) : v;
        z.Line(c.AnzeigeVon, y, c.AnzeigeBis, y, static_cast<sf::Color>(palettenfarbe(n, 38)));
        if (DruckLaeuft != 0 && form.drucker) {
            sf::Surface& p = *form.drucker;
            const double d = p.TextWidth("x") / 2;
            // The dashes end three digits before the right edge, which leaves room for the value.
            const double bis = c.AnzeigeBis - p.TextWidth("999");
            // With a dash width of 0 the loop would never advance.
            if (d > 0)
                for (double x = c.AnzeigeVon; x <= bis; x += 2 * d) p.Line(x, y, x + d, y, 0);
            p.Print(core::Str(v));
        }
    }
    if (s.Dicke > 1) z.SetDrawWidth(1);
}

}  // namespace

// Palette element of a slot's colour: slots 1..17 use their own number, 18 uses 40, 19 uses 44 and
// 20 uses 45.
int16_t slot_element(int16_t slot)
{
    if (slot == 18) return 40;
    if (slot > 18) return static_cast<int16_t>(slot + 25);
    return slot;
}

// Sets the surface's scale so that the slot's value range fills its pane, while the scale itself
// spans the whole window. It picks the range, finds the pane, stretches the range to window
// height, adds the margins and has the y axis painted if it is due. The results are left in
// SkalaUnten, SkalaVon, SkalaBis, LogSkalaAktiv and the slot's Teilfenster, where the painters
// pick them up. skip becomes -1 when the range is too flat to paint.
void checkskala(int16_t n, int16_t slot, ChartZiel& form, int16_t& skip, int16_t nurUpdate, int16_t nurSkala)
{
    ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    auto& plaetze = Indikatoren.at(static_cast<std::size_t>(n));
    IndikatorSatz& s = plaetze.at(static_cast<std::size_t>(slot));
    sf::Surface& z = *form.bild;
    const int16_t art = WPVon(c.WP).Boersenplatz;
    const bool spread = art == 4;
    float lo = 0, hi = 0;
    const auto paar = [&](float a, float b) {
        lo = a;
        hi = b;
    };
    switch (slot) {
    case 1: case 2: case 3: paar(c.SkalaVon, c.SkalaBis); break;
    case 4:
        paar(c.Zoom4Von, c.Zoom4Bis);
        // The range of slot 4 does not start below zero, except at exchange place 36.
        if (lo < 0 && art != 36) lo = 0;
        break;
    case 5: paar(c.Zoom5Von, c.Zoom5Bis); break;
    // Slots 6..12 lie on the price scale, except at exchange place 4, where they have ranges of
    // their own.
    case 6: case 7: spread ? paar(c.Zoom5Von, c.Zoom5Bis) : paar(c.SkalaVon, c.SkalaBis); break;
    case 8: spread ? paar(c.Zoom19Von, c.Zoom19Bis) : paar(c.SkalaVon, c.SkalaBis); break;
    case 9: case 10: case 11: spread ? paar(c.Zoom20Von, c.Zoom20Bis) : paar(c.SkalaVon, c.SkalaBis); break;
    case 12: spread ? paar(c.Zoom12Von, c.Zoom12Bis) : paar(c.SkalaVon, c.SkalaBis); break;
    default:
        if (slot >= 13 && slot <= 20) {
            const int16_t d = s.Darstellung;
            // These four displays paint price rows, so they need the price range and not the
            // slot's zoom.
            if (d == 6 || d == 7 || d == 9 || d == 11) {
                paar(c.SkalaVon, c.SkalaBis);
            } else {
                const std::array<std::pair<float, float>, 8> zoom{{{c.Zoom13Von, c.Zoom13Bis}, {c.Zoom14Von, c.Zoom14Bis},
                                                                   {c.Zoom15Von, c.Zoom15Bis}, {c.Zoom16Von, c.Zoom16Bis},
                                                                   {c.Zoom17Von, c.Zoom17Bis}, {c.Zoom18Von, c.Zoom18Bis},
                                                                   {c.Zoom19Von, c.Zoom19Bis}, {c.Zoom20Von, c.Zoom20Bis}}};
                paar(zoom[static_cast<std::size_t>(slot - 13)].first, zoom[static_cast<std::size_t>(slot - 13)].second);
            }
        }
        break;
    }
    if (SkalenAnMarkierung != 0) {
        float m1 = s.Marke1, m2 = s.Marke2;
        // The two markers may be entered in either order; they replace the range only if both are
        // set.
        if (m1 > m2) std::swap(m1, m2);
        if (m1 != 0 && m2 != 0) paar(m1, m2);
    }
    // Maps positions 0..9 to pane numbers without gaps. Every position used by a displayed slot is
    // flagged first and then numbered in ascending order: with 0, 3 and 7 in use, position 7
    // becomes pane 2.
    std::array<int16_t, 10> U;
    U.fill(-1);
    const auto bereichVon = [](int16_t position) {
        // A position outside the ten entries is raised as a runtime error before it can index the
        // array.
        if (position < 0 || position > 9) throw core::RuntimeError(9);
        return static_cast<std::size_t>(position);
    };
    for (int k = 1; k <= 20; ++k) {
        const IndikatorSatz& q = plaetze[static_cast<std::size_t>(k)];
        if (q.Darstellung != 0) U[bereichVon(q.Position)] = 1;
    }
    int16_t lauf = 0;
    for (auto& u : U)
        if (u != -1) u = lauf++;
    const int16_t bereich = U[bereichVon(s.Position)];
    // Happens when the slot is not displayed and no displayed slot shares its position.
    if (bereich < 0) throw core::RuntimeError(9);
    // One bit per pane; Baumerker uses it to remember which panes already have their y axis.
    const int32_t maske = 1 << bereich;
    s.Teilfenster = static_cast<int16_t>(bereich + 100);
    const YBereichSatz& yb = YSkalen.at(static_cast<std::size_t>(std::clamp<int16_t>(c.Unterfenster, 0, 9)))[static_cast<std::size_t>(bereich)];
    const float oben = yb.Oben;
    // A height of 0 counts as the full window, which also keeps the divisions below from dividing
    // by zero.
    const float hoehe = yb.Hoehe == 0 ? 100.0f : yb.Hoehe;
    // The logarithm needs a positive lower bound; with lo at or below 0 the pane stays linear
    // although the chart is set to log.
    const int16_t lg = lo > 0 && std::nearbyint(c.LogSkala) != 0 ? 1 : 0;
    const float a = lg ? log_skala(lo) : lo, b = lg ? log_skala(hi) : hi;
    // oben and hoehe are percentages of the window. A range of 0..100 with oben 60 and hoehe 20
    // gives -100 for y1 and 400 for y2: 500 units for the window, of which the pane's 100 are a
    // fifth.
    float y1 = a - (b - a) / hoehe * (100 - oben - hoehe);
    float y2 = b + (b - a) / hoehe * oben;
    const double H = formhoehe(z);
    const double nenner = H - ChartRandExtern - ChartRandLinks - 5;
    const auto r1 = static_cast<float>((y2 - y1) * (ChartRandLinks + 5) / nenner);
    // Kept before the margin is subtracted, as reihe2_zeichnen uses it as the lower limit for
    // prices. On a log scale it is a logarithm.
    SkalaUnten[static_cast<std::size_t>(n)] = y1;
    y1 -= r1;
    const auto r2 = static_cast<float>((y2 - y1) * (ChartRandExtern + 5) / nenner);
    y2 += r2;
    const auto D = static_cast<float>(std::fabs(y1 - y2));
    // Logarithms of prices lie much closer together than the prices, so a log range may be ten
    // times flatter.
    const bool unbrauchbar = lg ? D <= 0.0001f : D <= 0.001f;
    if (unbrauchbar) {
        skip = -1;
    } else if (c.AnzeigeVon == c.AnzeigeBis) {
        Padd2("checkskala fehler x");
    } else {
        skip = 0;
        const double R = static_cast<double>(c.Schalter[1]) + c.Zusatzrand + c.Volumenanalyse.An;
        // Width of one margin in bars. The window holds R + 1 margins and the bars share the rest:
        // with 100 bars, a margin of 500, a width of 11000 and R = 1, u is 500 * 100 / 10000 = 5.
        const double u = ChartRandOben * (c.AnzeigeBis - c.AnzeigeVon + 1.0) / (formbreite(z) - (R + 1) * ChartRandOben);
        // y2 is passed as the top and y1 as the bottom, so values grow upwards and ScaleHeight is
        // negative.
        z.Scale(c.AnzeigeVon - u, y2, c.AnzeigeBis + 1 + R * u, y1);
        if (DruckLaeuft != 0 && paint_hooks::Printerscale)
            paint_hooks::Printerscale(static_cast<float>(c.AnzeigeVon - u), y1, static_cast<float>(c.AnzeigeBis + 1 + R * u), y2, 0);
        // A call for the scale alone ends here, without an axis and with SkalaVon, SkalaBis and
        // LogSkalaAktiv unchanged.
        if (nurSkala != 0) return;
        int16_t modus = 0;
        // Slot 1 clears the mark of its pane, so its axis is painted again even if another slot
        // had painted one there.
        if (slot == 1 && (c.Baumerker & maske) != 0) {
            c.Baumerker &= ~maske;
            modus = 2;
        }
        if (slot != 1 && maske == 1) modus = 1;
        // Slots that share a pane get one axis: the first to come paints it and sets the bit, the
        // others skip it.
        if ((c.Baumerker & maske) == 0) {
            // The label density is the pane's share of the scale set above, its margins for the
            // date axis included: with the pane's nominal share the labels of a low window
            // (tiled charts) were spaced for more room than the pane has and overlapped.
            const float anteil = static_cast<float>((b - a) / (y2 - y1));
            if (paint_hooks::yskala)
                paint_hooks::yskala(n, static_cast<float>(c.AnzeigeVon - u), static_cast<float>(c.AnzeigeVon), form, anteil, lo, hi,
                                    slot, palettenfarbe(n, slot_element(slot)), s.Position, modus, nurUpdate);
            c.Baumerker |= maske;
        }
    }
    // Stored for a range that was too flat as well.
    SkalaVon = lo;
    SkalaBis = hi;
    c.LogSkalaAktiv = lg;
}

// Paints price bars in one colour wherever the given row is not 0: 6 is a range bar with its
// close, 7 a dot, 9 a bar with open and close, 11 a candle. The screen is done first, then the
// printer in a loop of its own with the print colour. It depends on the surface scale and
// SkalaUnten that checkskala set for the same window.
void reihe2_zeichnen(int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, const SerienFeld& preis,
                     int16_t nurUpdate, int16_t art, int32_t farbe)
{
    sf::Surface& z = *form.bild;
    sf::Surface* p = DruckLaeuft != 0 ? form.drucker : nullptr;
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    const bool lg = std::nearbyint(c.LogSkala) != 0;
    double unten = SkalaUnten[static_cast<std::size_t>(n)];
    // ScaleHeight is negative here, so the limit lies one percent above the top: with a top of 400
    // and a bottom of -100 it is 405.
    double oben = z.ScaleTop() - 0.01 * z.ScaleHeight();
    if (lg) {
        // On a log scale a limit above 20 would mean a price beyond 10 to the power of 20; this is
        // logged and nothing is painted.
        if (unten > 20 || oben > 20) {
            Padd2("LOG-Fehler");
            return;
        }
        // Back to prices, since the checks below compare unconverted values.
        unten = std::pow(10.0, unten);
        oben = std::pow(10.0, oben);
    }
    int32_t von = c.AnzeigeVon, bis = c.AnzeigeBis;
    // An update repaints the newest bar and the ten before it, but none below bar 1.
    if (nurUpdate == 1) {
        von = std::max<int32_t>(c.LetzterBalken - 10, 1);
        bis = c.LetzterBalken;
    }
    const auto y = [&](float v) -> double { return lg ? log_skala(v) : v; };
    const auto innen = [&](float v) { return unten < v && v < oben; };
    // A high, low or open outside the limits is replaced by the close, so the bar is shortened and
    // not drawn into a neighbouring pane. With limits 90 and 110, a close of 100 and a high of
    // 120, the bar ends at 100.
    const auto begrenzt = [&](float v, float ersatz) { return v < unten || v > oben ? ersatz : v; };
    const bool eigeneOpen = WPVon(c.WP).OpenStattMedian != 0;
    z.SetForeColor(static_cast<sf::Color>(farbe));
    z.SetDrawWidth(art == 6 || art == 9 ? 2 : 3);
    if (p) {
        p->SetForeColor(static_cast<sf::Color>(druckfarbe(farbe)));
        p->SetDrawWidth(z.DrawWidth());
    }
    for (int32_t i = von; i <= bis; ++i) {
        if (wert(reihe, zeile, i) == 0) continue;
        const float cl = wert(preis, 1, i);
        if (!innen(cl)) continue;
        const float h = begrenzt(wert(preis, 2, i), cl), l = begrenzt(wert(preis, 3, i), cl);
        float o = cl;
        if (art == 9 || art == 11) {
            if (eigeneOpen) {
                o = begrenzt(wert(preis, 5, i), cl);
            } else {
                // Without an open in row 5 the bar opens at the previous close. The first painted
                // bar has no predecessor in the range and opens at its own close, as does a bar
                // after a missing price.
                o = wert(preis, 1, std::max(von, i - 1));
                if (o == 0) o = cl;
            }
        }
        const double m = i + 0.5;
        switch (art) {
        case 6:
            z.Line(i, y(l), i, y(h));
            z.Line(i, y(cl), i + 1, y(cl));
            break;
        case 7: z.PSet(i, y(cl)); break;
        case 9:
            z.Line(m, y(l), m, y(h));
            z.Line(i, y(o), m, y(o));
            z.Line(m, y(cl), lg ? i + 0.95 : i + 1.0, y(cl));
            break;
        case 11:
            z.Line(i + 0.05, y(o), i + 0.95, y(cl), sf::LineForm::Box);
            // The wicks run from the ends of the body outwards, so no line crosses the box.
            if (cl > o) {
                z.Line(m, y(l), m, y(o));
                z.Line(m, y(h), m, y(cl));
            } else {
                z.Line(m, y(h), m, y(o));
                z.Line(m, y(l), m, y(cl));
            }
            break;
        default: break;
        }
    }
    if (p) {
        const auto fp = static_cast<sf::Color>(druckfarbe(farbe));
        for (int32_t i = von; i <= bis; ++i) {
            if (wert(reihe, zeile, i) == 0) continue;
            const float cl = wert(preis, 1, i);
            if (!innen(cl)) continue;
            const float h = begrenzt(wert(preis, 2, i), cl), l = begrenzt(wert(preis, 3, i), cl);
            switch (art) {
            case 6:
                p->Line(i, y(l), i, y(h), fp);
                p->Line(i, y(cl), i + 1, y(cl), fp);
                break;
            case 7: p->PSet(i, y(cl), fp); break;
            case 9: {
                const float o = begrenzt(wert(preis, 5, i), cl);
                p->Line(i, y(l), i, y(h), fp);
                p->Line(i - 0.45, y(o), i, y(o), fp);
                p->Line(i, y(cl), i + 0.45, y(cl), fp);
                break;
            }
            case 11: {
                // Paper shows the candle as the screen does.
                float o = cl;
                if (eigeneOpen) o = begrenzt(wert(preis, 5, i), cl);
                else if ((o = wert(preis, 1, std::max(von, i - 1))) == 0) o = cl;
                const double m = i + 0.5;
                p->Line(i + 0.05, y(o), i + 0.95, y(cl), fp, sf::LineForm::Box);
                // Lower and upper end of the body by min and max, which covers rising and falling
                // candles without two branches.
                p->Line(m, y(l), m, y(std::min(o, cl)), fp);
                p->Line(m, y(h), m, y(std::max(o, cl)), fp);
                break;
            }
            default: break;
            }
        }
    }
    z.SetDrawWidth(1);
    if (p) {
        p->SetDrawWidth(1);
        p->SetForeColor(static_cast<sf::Color>(druckfarbe(farbe)));
    }
}

// Paints one slot. The display kind selects a group; each group first calls beginn, which sets the
// scale through checkskala, and then its painter. The smoothing line of slots 1..5 and the level
// lines follow at the end, because they need the scale the group has set. With nurSkala most
// groups stop after the scale; kinds 2 and 15 still paint.
void panel_zeichnen(int16_t n, int16_t slot, IndikatorTabelle& indikatoren, ChartZiel& form, const SerienFeld& erstes,
                    const SerienFeld& zweites, const SerienFeld& drittes, int16_t zeile, int16_t nurUpdate, int16_t schritt,
                    int16_t nurSkala)
{
    // Window and slot index the tables below without a range check, so bad numbers have to be
    // turned away here.
    if (form.bild == nullptr || n < 1 || n > kChartFensterMax || slot < 1 || slot > 20) return;
    // Each statement that fails is passed over, unless FehlerZeigen2 lets the error out.
    const auto tu = [](const std::function<void()>& fn) {
        if (core::FehlerZeigen2 != 0) {
            fn();
            return;
        }
        try {
            fn();
        } catch (...) {
        }
    };
    sf::Surface& z = *form.bild;
    IndikatorSatz& s = indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)];
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    int32_t farbe = 0;
    // If the palette lookup fails and is passed over, the colour stays 0.
    tu([&] { farbe = palettenfarbe(n, slot_element(slot)); });
    z.SetDrawStyle(sf::DrawStyle::Solid);
    const int16_t art = s.Darstellung, typ = s.IndTyp;
    int16_t skip = 0;
    bool beendet = false;
    // The common beginning of every group; false when its painter is left out.
    const auto beginn = [&](bool trotzSkala) {
        // Once a scale-only call has ended, no later group may set the scale again.
        if (beendet) return false;
        tu([&] { checkskala(n, slot, form, skip, nurUpdate, 0); });
        if (nurSkala != 0 && !trotzSkala) {
            beendet = true;
            return false;
        }
        return skip == 0;
    };
    const auto kurve = [&](const SerienFeld& a, int16_t za, const SerienFeld& b, int16_t zb, const SerienFeld& c3, int16_t zc,
                           int16_t stil) {
        // The hook gets a copy, so schritt keeps its value for the calls after it.
        int16_t gruppe = schritt;
        tu([&] {
            if (paint_hooks::kurve_zeichnen) paint_hooks::kurve_zeichnen(n, form, a, za, b, zb, c3, zc, nurUpdate, farbe, gruppe, stil, s.Dicke);
        });
    };
    const bool linie = art == 1 || art == 10 || (art >= 12 && art <= 16);
    if (linie && beginn(art == 15)) {
        tu([&] {
            // The return leaves just this step; the level lines are still drawn afterwards.
            if (phasenlinie(typ)) {
                preis_zeichnen(0, n, slot, form, erstes, zweites, drittes, zeile, nurUpdate, farbe, schritt, -1, -1, 0, s.Dicke);
                return;
            }
            // Kind 10 gives 1 and kinds 12, 13 and 14 give 2, 3 and 4; the other line kinds pass
            // 0.
            const int16_t kreis = art == 10 ? 1 : (art >= 12 && art <= 14) ? static_cast<int16_t>(art - 10) : 0;
            // Kind 15 with a second line is painted in three calls whose first argument runs 1, 2,
            // 3: first line, second line, closing call. With P = 0 the line calls pass 0 and the
            // closing call is dropped.
            const int16_t P = art == 15 && (zweilinig(typ) || s.Signallinie > 0) ? 1 : 0;
            const int16_t mark = typ == 47 ? 2 : typ == 54 ? 3 : 0;
            preis_zeichnen(P, n, slot, form, erstes, zweites, drittes, zeile, nurUpdate, farbe, schritt, mark, -1, kreis, s.Dicke);
            // Price and fixed slots have no second line here; the smoothing line of slots 1..5
            // comes near the end of the method.
            if (slot <= 12) return;
            if (zweilinig(typ) || typ == 98)
                preis_zeichnen(static_cast<int16_t>(2 * P), n, slot, form, drittes, drittes, drittes, zeile, nurUpdate, palettenfarbe(n, 23),
                               schritt, 0, 0, 0, s.Dicke);
            else if (s.Signallinie > 0)
                preis_zeichnen(static_cast<int16_t>(2 * P), n, slot, form, drittes, drittes, drittes, zeile, nurUpdate, palettenfarbe(n, 41),
                               schritt, 0, 0, 0, s.Dicke);
            else
                return;
            if (P == 1)
                preis_zeichnen(3, n, slot, form, erstes, zweites, drittes, zeile, nurUpdate, farbe, schritt, mark, -1, kreis, s.Dicke);
        });
    }
    if (art == 2 && beginn(true)) {
        const int16_t modus = slot > 12 && typ == 7 ? 1 : 0;
        // The curve needs three consecutive rows. From row 5 on the first field runs out, so row 5
        // takes its third row from the second field.
        if (zeile >= 1 && zeile <= 4) kurve(erstes, zeile, erstes, static_cast<int16_t>(zeile + 1), erstes, static_cast<int16_t>(zeile + 2), modus);
        else if (zeile == 5) kurve(erstes, 5, erstes, 6, zweites, 1, modus);
        else if (zeile == 6) kurve(erstes, 6, drittes, 1, zweites, 2, modus);
    }
    // Kind 16 also belongs to the line group, so its bars are painted after, and over, its line.
    if ((art == 3 || art == 16) && beginn(false))
        tu([&] {
            if (paint_hooks::balken_zeichnen) paint_hooks::balken_zeichnen(n, form, erstes, zeile, nurUpdate, farbe, schritt, SkalaVon, SkalaBis, s.Dicke);
        });
    if ((art == 17 || art == 18) && beginn(false))
        tu([&] {
            if (paint_hooks::punkte_zeichnen)
                paint_hooks::punkte_zeichnen(n, slot, static_cast<int16_t>(art == 18 ? 1 : 0), form, erstes, zeile, nurUpdate, farbe, schritt,
                                             SkalaVon, SkalaBis, s.Dicke);
        });
    if ((art == 4 || art == 19) && beginn(false)) {
        tu([&] {
            if (paint_hooks::punktfigur_zeichnen)
                paint_hooks::punktfigur_zeichnen(1, n, form, erstes, zeile, farbe, nurUpdate, s.Kaestchen, s.UmkehrEinheiten,
                                                 static_cast<int16_t>(art == 19 ? -1 : 0));
        });
        tu([&] {
            // Runs after the figure was painted, and only with the general switch and the chart's
            // own switch both on.
            if (PFAlarme != 0 && c.PFAlarmAktiv != 0 && alarm_calls::AlarmAusloesen) {
                float preis = 0, w = 0;
                std::string text;
                alarm_calls::AlarmAusloesen(5, n, preis, w, text);
            }
        });
    }
    if (art >= 20 && art <= 24 && beginn(false)) {
        // Kinds 20..24 become styles 4..8. Kind 24 takes its first two rows from row 1 of two
        // fields, the others from neighbouring rows of the first.
        const auto stil = static_cast<int16_t>(art - 16);
        if (art == 24) kurve(erstes, 1, zweites, 1, erstes, static_cast<int16_t>(zeile + 2), stil);
        else kurve(erstes, zeile, erstes, static_cast<int16_t>(zeile + 1), erstes, static_cast<int16_t>(zeile + 2), stil);
    }
    if (art == 5 && beginn(false)) kurve(erstes, zeile, erstes, static_cast<int16_t>(zeile + 1), erstes, static_cast<int16_t>(zeile + 2), 2);
    // The slot's own row only marks which bars to paint; the prices come from the second field.
    if ((art == 6 || art == 7 || art == 9 || art == 11) && beginn(false))
        tu([&] { reihe2_zeichnen(n, form, erstes, zeile, zweites, nurUpdate, art, s.Farbe); });
    if (art == 8 && beginn(false)) kurve(erstes, zeile, erstes, static_cast<int16_t>(zeile + 1), erstes, static_cast<int16_t>(zeile + 2), 3);
    if (beendet) return;
    if (slot <= 5 && s.Signallinie > 0)
        tu([&] {
            preis_zeichnen(0, n, slot, form, drittes, drittes, drittes, zeile, nurUpdate, palettenfarbe(n, 41), schritt, 0, 0, 0, s.Dicke);
        });
    // The dotted style is for the level lines alone, so it is set after all other painting and
    // taken back at the end.
    z.SetDrawStyle(sf::DrawStyle::Dot);
    if (nulllinie(typ)) tu([&] { niveaulinie(n, form, s, 0); });
    for (float v : {s.Marke1, s.Marke2, s.Zusatzwerte[1], s.Zusatzwerte[2]})
        if (v != 0) tu([&] { niveaulinie(n, form, s, v); });
    z.SetDrawStyle(sf::DrawStyle::Solid);
}

}  // namespace tix
