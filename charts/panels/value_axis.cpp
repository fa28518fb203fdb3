// The value axis of one pane: a label step from the range and the label height, labels and
// ticks on the left (and right) strip, grid lines, the edge lines, the shaded band and the
// marker of the last price; every label is kept as an axis mark of the window.
#include "charts/gradients/gradient_fill.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/scale_step.h"
#include "charts/windows/chart_windows.h"
#include "core/number_texts.h"
#include "data/quotes/pane_split.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace tix {

namespace {
namespace sf = platform::surface;

// Draws the scale strip of a pane on the picture and, while printing, on the printer as well.
// yskala first finds the smallest distance in value at which labels do not collide, turns it into
// a round step, shrinks the font until the label texts fit, and then draws band, labels, ticks,
// edges and the last-price box in that order. The texts come from one formatter, so the widths
// measured beforehand belong to the texts printed later. Results for other code go into the window
// record and the axis mark table.
std::string beschriftung(double v, double schritt, bool bruch, double rund)
{
    if (bruch) return Preis32(static_cast<float>(core::Int(v * 10000 + 0.01) / 10000));
    // Large steps shorten the text: with a step of 50000 the value 150000 becomes 150T, with a
    // step of 500000 the value 3000000 becomes 3M.
    if (schritt > 10000) {
        if (schritt > 199000) return core::Str(core::Int(v + 0.1) / 1000000) + "M";
        return core::Str(core::Int(v * 10 + 0.001) / 10000) + "T";
    }
    // Cuts to four decimals. The small addition lifts values that lie a hair below their decimal,
    // so 10999.9999 becomes 11000 and prints as 1.1 rather than 1.0999.
    return core::Str(core::Int(v * 10000 + rund) / 10000);
}

// The labels' font size: the current one, or smaller until the widest label fits between
// `links` and `rechts` (not below 5 points, where a label is no longer read).
double passende_schrift(sf::Surface& s, const std::vector<std::string>& texte, double links, double rechts)
{
    const double start = s.FontSize();
    double groesse = start;
    const auto breitester = [&] {
        double b = 0;
        for (const auto& t : texte) b = std::max(b, s.TextWidth(t));
        return b;
    };
    // Text width depends on the font set on the surface, so each half-point step has to be set
    // before measuring again. The size found is just returned; the surface gets its former size
    // back, and the caller applies the result. A font of 5 points or less is left as it is.
    while (groesse > 5 && breitester() > rechts - links) {
        groesse = std::max(5.0, groesse - 0.5);
        s.SetFontSize(groesse);
    }
    s.SetFontSize(start);
    return groesse;
}

}  // namespace

void yskala(int16_t n, float q, float r, ChartZiel& form, float dichte, float ymin, float ymax, int16_t slot, int32_t farbe,
            int16_t position, int16_t auslassen, int16_t keinRaster)
{
    if (n < 0 || n > kChartFensterMax || !form.bild) return;
    sf::Surface& s = *form.bild;
    // Null unless a print is running, which is why each printer call below is guarded by d.
    sf::Surface* d = DruckLaeuft != 0 ? form.drucker : nullptr;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const double xr = s.ScaleLeft() + s.ScaleWidth();
    const double w = r - q;
    // q and r are the edges of the left strip. The right strip has the same width and starts at
    // x0.
    const double x0 = xr - w;
    c.RechteSkalaX = static_cast<float>(x0);
    // A logarithm needs positive values, so a range that starts at 0 or below is drawn linearly
    // even when the log scale is on.
    const bool lg = ymin > 0 && core::RoundHalfEven(c.LogSkala) != 0;
    const WPSatz* wp = c.WP > 0 && static_cast<std::size_t>(c.WP) < WPTabelle.size() ? &WPTabelle[static_cast<std::size_t>(c.WP)] : nullptr;
    const bool bruch = wp && wp->Kursumrechnung != 0 && US32tel != 0 && Datenquelle == 0;
    const bool rechts = c.Schalter[1] != 0;
    const bool links = auslassen != 1;
    // auslassen 1 leaves out the left strip and 2 the right one. rechts stays true in the second
    // case, so grid lines still end at x0 and the right edge line is still drawn.
    const bool rechtsZeichnen = rechts && auslassen != 2;
    // On a log scale the surface is measured in logarithms, so each value has to pass through here
    // before it is used as a y.
    auto y_von = [&](double v) { return lg ? static_cast<double>(log_skala(static_cast<float>(v))) : v; };
    // Tick marks at y on the strips drawn; lengths as fractions of the strip width.
    auto striche = [&](double y, double links_, double linksDruck, double rechts_, double rechtsDruck) {
        if (links) {
            s.Line(r - links_ * w, y, r, y);
            if (d) d->Line(r - linksDruck * w, y, r, y);
        }
        if (rechtsZeichnen) {
            s.Line(x0 + rechts_ * w, y, x0, y);
            if (d) d->Line(x0 + rechtsDruck * w, y, x0, y);
        }
    };
    sf::Font druckFont;
    const sf::Font bildFont = s.GetFont();
    try {
        if (d) {
            druckFont = d->GetFont();
            d->SetFontName("Arial");
            double groesse = 9;
            for (int g = 4; g <= 9; ++g) {
                d->SetFontSize(g);
                if (d->TextWidth("888.888") > w) {
                    // Takes the largest size from 4 to 9 at which the sample fits the strip: if 7
                    // is the first too wide, 6 is used. If even 4 is too wide, 3 is taken.
                    groesse = g == 4 ? 3 : g - 1;
                    break;
                }
            }
            d->SetFontSize(groesse);
        }
        const int32_t beschriftFarbe = FesteSkalenfarbe != 0 ? palettenfarbe(n, 49) : (position == 0 ? 0 : farbe);
        s.SetForeColor(static_cast<sf::Color>(beschriftFarbe));
        if (d) d->SetForeColor(static_cast<sf::Color>(druckfarbe(beschriftFarbe)));
        const double th = TextHoehe(s, "1");
        double zh = std::fabs(1.4 * th);
        // Height of a label converted into value units. For 90 to 120 on a ScaleHeight of -30 with
        // zh = 1.5 this is (-30 * 1.5 / -30) / 1 = 1.5; a density of 2 halves it and allows twice
        // as many labels.
        double mindest = s.ScaleHeight() != 0 ? ((ymin - ymax) * zh / s.ScaleHeight()) / dichte : 0;
        if (d) {
            // While printing, the printer's measures replace those of the picture, so both get the
            // same step and the same label offset.
            zh = std::fabs(1.4 * d->TextHeight("123"));
            const double rand = 1 - DruckRaender[2] - DruckRaender[3];
            mindest = d->ScaleHeight() != 0 ? ((ymin - ymax) * zh) / std::fabs(d->ScaleHeight()) / dichte / rand : 0;
            mindest = std::fabs(mindest);
        }
        // Equal steps in value lie closest together at the top of a log scale, so the distance is
        // taken there. With ymax 1000 and zh 0.05 it is 1000 - 891 = 109. This replaces the value
        // above, so the density has no effect here.
        if (lg) mindest = ymax - std::pow(10.0, log_skala(ymax) - zh);
        float spanne = static_cast<float>(mindest), aus = 0;
        skala_schritt(spanne, aus, ymin, ymax, bruch ? 1 : 0);
        double schritt = aus;
        // When the step found is clearly too tight, just every second one gets a label: a needed
        // distance of 7 against a step of 5 gives 1.4, so labels go to 10 while the small ticks
        // stay at 5.
        if (!lg && aus != 0 && static_cast<float>(mindest / aus) > 1.2f) schritt = 2.0 * aus;
        if (slot >= 1 && slot <= 20) {
            // An indicator slot can carry a fixed step, which overrides the calculated one.
            const float fix = Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)].Zusatzwerte[3];
            if (fix != 0) schritt = fix;
        }
        // Removes float noise that would add up along the axis. A step too small for five decimals
        // becomes 0, and the checks for schritt > 0 then skip the labels.
        schritt = core::Int(schritt * 100000 + 0.1) / 100000;

        if (c.SkalaBandOben != 0) {
            auto band = [&](double a, double b, int32_t f1, int32_t f2) {
                if (KeineSkalenSchattierung != 0) {
                    s.Line(a, c.SkalaBandOben, b, c.SkalaBandUnten, static_cast<sf::Color>(palettenfarbe(n, 20)), sf::LineForm::BoxFilled);
                } else {
                    Verlaufspuffer[1] = {0, 0};
                    Verlaufspuffer[2] = {1, 1};
                    verlauf_flaeche(s, static_cast<float>(a), c.SkalaBandOben, static_cast<float>(b), c.SkalaBandUnten, f1, f2, 2,
                                    Verlaufspuffer);
                }
            };
            if (links) band(q - w / 20, r, palettenfarbe(n, 82), palettenfarbe(n, 20));
            if (rechtsZeichnen) {
                // The right band runs through the colours in the opposite direction, as a mirror
                // of the left one, unless SkalaTausch asks for the same direction.
                if (SkalaTausch != 0)
                    band(x0 + w / 20, x0 + w, palettenfarbe(n, 82), palettenfarbe(n, 20));
                else
                    band(x0 + w / 20, x0 + w, palettenfarbe(n, 20), palettenfarbe(n, 82));
            }
        }

        // The labels (their leading blank the gap) start at the strip's edge and end before its
        // tick marks; a label wider than that gets a smaller font rather than running into the
        // chart or off the picture's edge.
        const double textLinks = q, textRechts = r - 0.1 * w;
        const double textLinksRechts = x0 + 0.1 * w;
        {
            std::vector<std::string> texte;
            if (schritt > 0) {
                int runden = 0;
                // Starts at the first multiple above ymin: 92 with a step of 5 gives 95, and a
                // value exactly on ymin gets no label. The limit of 1000 rounds ends the loop when
                // the step is tiny against the range. The printing loop below needs the same
                // bounds, or a text could appear that was not measured.
                for (double v = core::Int(ymin / schritt) * schritt + schritt; v <= ymax && runden < 1000; v += schritt, ++runden)
                    texte.push_back(beschriftung(v, schritt, bruch, 0.01));
            }
            if (OhneKursmarker == 0 && position == 0 && wp && static_cast<std::size_t>(c.WP) < KurszeilenTabelle.size())
                texte.push_back(beschriftung(core::Val(core::Str(KurszeilenTabelle[static_cast<std::size_t>(c.WP)].Last)), schritt,
                                             bruch, 0.1));
            // th and zh were measured before this and keep the height of the larger font, so
            // spacing and box height do not change when the text shrinks.
            s.SetFontSize(passende_schrift(s, texte, textLinks, textRechts));
        }

        // A label is printed only where it is read whole: inside its pane where another pane
        // adjoins (over the border it ran into that pane's labels), and clear of the last-price
        // box, which stands for it (a label half under the box reads as another number).
        bool nachbarOben = false, nachbarUnten = false;
        if (slot >= 1 && slot <= 20) {
            const int bereich = Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)].Teilfenster - 100;
            if (bereich >= 0 && bereich <= 9) {
                const YBereichSatz& yb = YSkalen.at(static_cast<std::size_t>(std::clamp<int16_t>(c.Unterfenster, 0, 9)))[static_cast<std::size_t>(bereich)];
                // Position and height of a pane are percentages of the chart, and a height of 0
                // counts as 100. A pane with Oben 0 and height 70 has a neighbour below and none
                // above; half a percent of tolerance absorbs rounding.
                const float hoehe = yb.Hoehe == 0 ? 100.0f : yb.Hoehe;
                nachbarOben = yb.Oben > 0.5f;
                nachbarUnten = yb.Oben + hoehe < 99.5f;
            }
        }
        const double paneA = std::min(y_von(ymin), y_von(ymax)), paneB = std::max(y_von(ymin), y_von(ymax));
        const bool kursmarke = OhneKursmarker == 0 && position == 0 && wp && static_cast<std::size_t>(c.WP) < KurszeilenTabelle.size();
        const float markenKurs = kursmarke ? static_cast<float>(core::Val(core::Str(KurszeilenTabelle[static_cast<std::size_t>(c.WP)].Last))) : 0;
        const bool markeGezeigt = kursmarke && !(markenKurs < ymin || markenKurs > ymax);
        const double textHoehe = std::fabs(th), abwaerts = s.ScaleHeight() < 0 ? -1.0 : 1.0;
        // a is where printing starts and b where the text ends, whichever way the y axis runs.
        // With a text height of 2, zh 2.8 and y 100 on an upward axis the label covers 98.7 to
        // 100.7. A price box around 101 covers 100 to 102 and suppresses it; one around 102 starts
        // at 101 and leaves it.
        const auto lesbar = [&](double y) {
            const double a = y + zh / 4, b = a + abwaerts * textHoehe;
            const double eps = 0.05 * textHoehe;
            if (nachbarOben && std::max(a, b) > paneB + eps) return false;
            if (nachbarUnten && std::min(a, b) < paneA - eps) return false;
            if (!markeGezeigt) return true;
            const double m = y_von(markenKurs);
            return std::max(a, b) < m - textHoehe / 2 || std::min(a, b) > m + textHoehe / 2;
        };
        if (schritt > 0) {
            int runden = 0;
            for (double v = core::Int(ymin / schritt) * schritt + schritt; v <= ymax && runden < 1000; v += schritt, ++runden) {
                const double y = y_von(v);
                int16_t& zahl = AchsenMarkenZahl[static_cast<std::size_t>(n)];
                // Marks count from 1. When the table is full, the count stays and the last entry
                // is overwritten. The mark holds the drawn y, so a logarithm on a log scale, and
                // is kept even if lesbar later drops the text.
                if (zahl < kAchsenMarken) ++zahl;
                AchsenMarken[static_cast<std::size_t>(n)][static_cast<std::size_t>(zahl)] = {slot, 0, static_cast<float>(y), 0};
                striche(y, 0.1, 0.21, 0.1, 0.21);
                if (WaagerechteLinien != 0 && keinRaster == 0 && !(auslassen == 2 && y == s.ScaleTop())) {
                    s.SetDrawStyle(static_cast<sf::DrawStyle>(WaagerechteLinienStil));
                    s.Line(r, y, rechts ? x0 : xr, y, static_cast<sf::Color>(palettenfarbe(n, 19)));
                    // The style must go back to solid at once, because the next tick marks are
                    // drawn with the same surface.
                    s.SetDrawStyle(sf::DrawStyle::Solid);
                    if (d) {
                        d->SetDrawStyle(sf::DrawStyle::Dot);
                        d->Line(r, y, rechts ? x0 : xr, y);
                        d->SetDrawStyle(sf::DrawStyle::Solid);
                    }
                }
                const std::string text = beschriftung(v, schritt, bruch, 0.01);
                for (int seite = 0; seite < 2; ++seite) {
                    if (seite == 0 ? !links : !rechtsZeichnen) continue;
                    if (!lesbar(y)) continue;
                    s.SetCurrentX(seite == 0 ? textLinks : textLinksRechts);
                    s.SetCurrentY(y + zh / 4);
                    s.Print(text);
                    if (d) {
                        d->SetCurrentX(seite == 0 ? q + w / 40 : x0 + w / 40);
                        d->SetCurrentY(y + zh / 4);
                        d->Print(text);
                    }
                }
            }
        }
        if (aus > 0) {
            int runden = 0;
            // Small ticks follow the undoubled step aus, so they also mark the places between two
            // labels. The loop ends one step before ymax.
            for (double v = core::Int(ymin / aus) * aus + aus; v <= ymax - aus && runden < 1000; v += aus, ++runden) {
                striche(y_von(v), 0.05, 0.15, 0.15, 0.15);
            }
        }
        s.Line(r - 0.02 * w, y_von(ymin), r - 0.02 * w, y_von(ymax));
        if (rechts) s.Line(x0, y_von(ymin), x0, y_von(ymax));
        if (d) {
            d->Line(r - 0.02 * w, y_von(ymin), r - 0.02 * w, y_von(ymax));
            d->SetFont(druckFont);
        }

        if (OhneKursmarker == 0 && position == 0 && wp && static_cast<std::size_t>(c.WP) < KurszeilenTabelle.size()) {
            const float letzter = static_cast<float>(core::Val(core::Str(KurszeilenTabelle[static_cast<std::size_t>(c.WP)].Last)));
            // A price outside the range gets no box. lesbar uses the same limits, so labels do not
            // make way for a box that is not drawn.
            if (!(letzter < ymin || letzter > ymax)) {
                const double y = y_von(letzter);
                const std::string text = beschriftung(letzter, schritt, bruch, 0.1);
                for (int seite = 0; seite < 2; ++seite) {
                    if (seite == 0 ? !links : !rechtsZeichnen) continue;
                    const double a = seite == 0 ? q - w / 20 : x0 + w / 20;
                    const double b = seite == 0 ? r : x0 + w;
                    s.Line(a, y + th / 2, b, y - th / 2, static_cast<sf::Color>(palettenfarbe(n, 65)), sf::LineForm::BoxFilled);
                    s.SetCurrentX(seite == 0 ? textLinks : textLinksRechts);
                    // Measured again because the font may have been reduced since th was taken;
                    // with th the smaller text would not sit in the middle of the box.
                    s.SetCurrentY(y - TextHoehe(s, "1") / 2);
                    s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, 66)));
                    s.Print(text);
                }
                // The first axis drawn with a last-price box sets the zone; later ones leave it
                // alone until the value is 0 again. It reaches 0.6 text heights to each side,
                // slightly beyond the box: y 100 and th 2 give 101.2 and 98.8.
                if (c.KursmarkeWert == 0) {
                    c.KursmarkeOben = static_cast<float>(y + 0.6 * th);
                    c.KursmarkeUnten = static_cast<float>(y - 0.6 * th);
                    c.KursmarkeWert = letzter;
                }
            }
        }
    } catch (const std::exception&) {
        if (d) d->SetDrawStyle(sf::DrawStyle::Solid);
        Padd2(" Fehler yskala");
    }
    // Runs after success and after an error, as the font size and the line style may have been
    // changed on either path.
    s.SetFont(bildFont);
    s.SetDrawStyle(sf::DrawStyle::Solid);
}

}  // namespace tix
