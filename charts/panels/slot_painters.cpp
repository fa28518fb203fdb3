// The simple slot painters: vertical bars from the pane's base (with the library's fast path,
// gap boxes and shading), single points, forecast points with their labels, the label suffix
// of an indicator and the state names of a trading-system signal.
#include "charts/gradients/gradient_fill.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tix {

// Forecast point lists, chosen by the numbers 1..16 in punkte_zeichnen. Inside a list the points
// also start at element 1.
std::array<std::vector<PFSatz>, 17> PFSlots;

namespace {
namespace sf = platform::surface;

using BarChart = void(sf::Surface*, float, float, float, float, float, float, int32_t, int16_t, const float*, int16_t, int16_t);

// The pane's upper limit one percent above its edge, as a value; false on a log pane beyond 1e20.
bool obere_grenze(const sf::Surface& s, bool logarithmisch, float& oben)
{
    // With the top at 80 and a height of -100 the limit is 81, so a value right at the edge is
    // still below it.
    oben = static_cast<float>(s.ScaleTop() - 0.01 * s.ScaleHeight());
    if (!logarithmisch) return true;
    // A log pane's scale holds exponents, so the limit is turned back into a value here: 2 becomes
    // 100. The painters can then compare raw values on both kinds of pane.
    if (oben > 20) {
        Padd2("LOG-Fehler");
        return false;
    }
    oben = static_cast<float>(std::pow(10.0, oben));
    return true;
}

// A lower limit of 0 or less has no logarithm, so such a pane is linear whatever LogSkala says. A
// LogSkala of 0.5 rounds to 0 and also counts as off.
bool log_pane(int16_t n, float unten) { return unten > 0 && core::RoundHalfEven(ChartFenster[static_cast<std::size_t>(n)].LogSkala) != 0; }

void bereich(const ChartSatz& c, int16_t modus, int32_t& von, int32_t& bis)
{
    von = c.AnzeigeVon;
    bis = c.AnzeigeBis;
    // An update covers at most the last 11 bars: LetzterBalken 100 gives 90..100, and 5 gives
    // 1..5.
    if (modus == 1) {
        von = std::max<int32_t>(c.LetzterBalken - 10, 1);
        bis = c.LetzterBalken;
    }
}

// What the bar and point painters share: pen, limits, log mode and the bars to draw.
struct Slotlauf {
    sf::Surface* s = nullptr;
    sf::Surface* d = nullptr;  // printer while printing
    int stift = 1;
    float unten = 0, oben = 0;
    bool lg = false;
    int32_t von = 0, bis = 0;
};

// False when nothing is to be drawn (a log pane beyond 1e20 leaves the pen at 1).
bool slot_beginnen(int16_t n, ChartZiel& form, int16_t modus, int32_t farbe, int16_t dicke, Slotlauf& l)
{
    if (n < 0 || n > kChartFensterMax || !form.bild) return false;
    l.s = form.bild;
    // Stays null unless printing, and the painters take a non-null d as the sign to draw on paper
    // as well.
    l.d = DruckLaeuft != 0 ? form.drucker : nullptr;
    l.stift = std::max<int>(1, dicke);
    // On success the width stays set for the caller, which has to put it back to 1 when done.
    l.s->SetDrawWidth(l.stift);
    // SkalaUnten must already hold this pane's lower limit. It decides the log mode, and the log
    // mode decides how the upper limit is read, so these steps keep their order.
    l.unten = SkalaUnten[static_cast<std::size_t>(n)];
    l.lg = log_pane(n, l.unten);
    if (!obere_grenze(*l.s, l.lg, l.oben)) {
        l.s->SetDrawWidth(1);
        return false;
    }
    bereich(ChartFenster[static_cast<std::size_t>(n)], modus, l.von, l.bis);
    l.s->SetForeColor(static_cast<sf::Color>(farbe));
    return true;
}

}  // namespace

// Draws on the screen by one of three routes: the library routine, plain bars from the zero line,
// or bars from basis with gap boxes and shading. The printer then gets plain bars in a pass of its
// own, whichever route was taken.
void balken_zeichnen(int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, int16_t modus, int32_t farbe, int16_t,
                     float basis, float obenWert, int16_t dicke)
{
    Slotlauf l;
    if (!slot_beginnen(n, form, modus, farbe, dicke, l)) return;
    sf::Surface& s = *l.s;
    sf::Surface* d = l.d;
    // At least 10 pixels per bar are needed for shading: 909 pixels over 101 slots give 9 and
    // plain lines, 1010 give 10 and shaded bars. A scale of no width gives 0, which avoids the
    // division.
    const double pxProSlot = s.ScaleWidth() != 0 ? s.PixelWidth() / s.ScaleWidth() : 0;
    const bool schatten = pxProSlot >= 10 && OhneSchatten == 0;
    const int stift = l.stift;
    const float unten = l.unten, oben = l.oben;
    const bool lg = l.lg;
    const int32_t von = l.von, bis = l.bis;
    try {
        float* z = reihe.Zeile(zeile);
        // The product is formed in 64 bits so it cannot overflow. Row 4 passes up to bar 4095
        // (16380), while bar 4096 falls back to the loops. For rows from 1 on, the limit also
        // keeps bis within the int16_t passed below.
        if (int64_t(bis) * zeile <= 16380 && TurboCharts != 0 && !lg && z && bis < reihe.laenge) {
            // The call has no argument for the foot of the bars, so it goes into element 0 of the
            // row, overwriting what was there. A range of 10..80 stores 10, -80..-10 stores -80
            // and -20..80 stores 0.
            z[0] = (basis > 0 || obenWert < 0) ? basis : 0.0f;
            // The routine is looked up by name, so the compiler cannot check BarChart against it;
            // a change to that type must match the library.
            auto* bc = IndikatorRoutine<BarChart>("tbarchart2");
            bc(&s, static_cast<float>(s.ScaleLeft() - 0.5), static_cast<float>(s.ScaleLeft() + s.ScaleWidth() - 0.5),
               static_cast<float>(s.ScaleTop()), static_cast<float>(s.ScaleTop() + s.ScaleHeight()), static_cast<float>(s.PixelWidth()),
               static_cast<float>(s.PixelHeight()), farbe, static_cast<int16_t>(stift), z, static_cast<int16_t>(von),
               static_cast<int16_t>(bis));
        } else if (basis < 0 && obenWert >= 0) {
            // Bars stand on the zero line; a slot at zero (no volume, no bar yet) has none.
            for (int32_t i = von; i <= bis; ++i) {
                const float v = wert(reihe, zeile, i);
                if (v < oben && v > unten && v != 0) s.Line(i + 0.5, 0, i + 0.5, v);
            }
        } else {
            bool inLuecke = false;
            int32_t lueckeAb = 0;
            for (int32_t i = von; i <= bis; ++i) {
                const float v = wert(reihe, zeile, i);
                // A value above the pane is skipped without ending a gap, so a gap running before
                // it continues behind it.
                if (v >= oben) continue;
                if (v <= unten) {
                    // Only the first bar of a gap is remembered, as the box starts there.
                    if (!inLuecke) {
                        inLuecke = true;
                        lueckeAb = i;
                    }
                    continue;
                }
                // Limits were compared as values; only the drawing heights become logarithms.
                const float y0 = lg ? log_skala(basis) : basis, y1 = lg ? log_skala(v) : v;
                // The box reaches to the bar that ends the gap: with bars 10 and 11 empty and 12
                // filled it spans 10.5..12.5. A gap that starts at the first drawn bar gets none,
                // since its real beginning is not known here.
                if (LueckenFuellen != 0 && inLuecke && lueckeAb > von)
                    s.Line(lueckeAb + 0.5, y0, i + 0.5, y1, sf::Rgb(0, 255, 255), sf::LineForm::BoxFilled);
                inLuecke = false;
                if (!schatten) {
                    s.Line(i + 0.5, y0, i + 0.5, y1);
                } else {
                    // Verlaufspuffer lives outside this function, so both entries are set again
                    // for each bar instead of relying on what it held.
                    Verlaufspuffer[1] = {0, 0};
                    Verlaufspuffer[2] = {1, 1};
                    verlauf_flaeche(s, static_cast<float>(i + 0.3), y0, static_cast<float>(i + 0.7), y1, 0, farbe, 3, Verlaufspuffer);
                }
            }
        }
        if (d) {
            d->SetForeColor(static_cast<sf::Color>(druckfarbe(farbe)));
            d->SetDrawWidth(stift);
            // The foot on paper follows the same condition as the zero-line route, and a bar that
            // would have no height is left out.
            const float fuss = (basis < 0 && obenWert >= 0) ? 0.0f : basis;
            for (int32_t i = von; i <= bis; ++i) {
                const float v = wert(reihe, zeile, i);
                if (v < oben && v > unten && v != fuss) d->Line(i + 1, fuss, i + 1, v);
            }
            d->SetDrawWidth(1);
        }
    } catch (const std::exception& e) {
        // The exception ends here; DruckFehler tells of it only when a printer was in use.
        if (d) DruckFehler = 1;
        Padd2(std::string("F:balken_zeichnen ") + e.what());
    }
    // Stands behind the catch so that the pen is restored after a failure too.
    s.SetDrawWidth(1);
}

void prognose_punkte_zeichnen(int16_t, const std::vector<PFSatz>& punkte, sf::Surface& bild, float unten, float oben,
                              int16_t logarithmisch)
{
    for (std::size_t p = 1; p < punkte.size(); ++p) {
        const PFSatz& pt = punkte[p];
        if (pt.Slots.empty()) continue;
        std::size_t ab = 0;
        // Walks the comma-separated slot list. For "12,13" ab goes 0, 3, 6 and the loop ends, as 6
        // is past the length 5. The last piece has no comma and runs to the end of the text.
        while (ab <= pt.Slots.size()) {
            std::size_t bis = pt.Slots.find(',', ab);
            if (bis == std::string::npos) bis = pt.Slots.size();
            const double x = static_cast<int16_t>(core::Int(core::Val(pt.Slots.substr(ab, bis - ab))));
            const float v = pt.Wert;
            // The limits themselves are included, and the test uses the raw value even on a log
            // pane.
            if (v <= oben && v >= unten) {
                bild.PSet(x + 0.5, logarithmisch != 0 ? log_skala(v) : v);
                // Print is given no position, so it has to follow the PSet it labels. A point with
                // several slots repeats its text at each.
                bild.Print(pt.Text, false);
            }
            ab = bis + 1;
        }
    }
}

// modus 1 draws the forecast list that the slot's setting names; other modes draw the row itself.
// Which bars of the row are drawn depends on nurUpdate, not on modus.
void punkte_zeichnen(int16_t n, int16_t slot, int16_t modus, ChartZiel& form, const SerienFeld& reihe, int16_t zeile,
                     int16_t nurUpdate, int32_t farbe, int16_t, float, float, int16_t dicke)
{
    Slotlauf l;
    if (!slot_beginnen(n, form, nurUpdate, farbe, dicke, l)) return;
    sf::Surface& s = *l.s;
    sf::Surface* d = l.d;
    const int stift = l.stift;
    const float unten = l.unten, oben = l.oben;
    const bool lg = l.lg;
    const int32_t von = l.von, bis = l.bis;
    try {
        if (modus == 1) {
            const float ps = slot >= 1 && slot <= 20 ? Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)]
                                                           .Zusatzwerte[kPrognoseSlotElement]
                                                     : 0.0f;
            const int16_t k = core::CInt(ps);
            // The range check guards the index into the 17 lists: 0 (also the result for a slot
            // outside 1..20) and 17 draw nothing, 3 draws PFSlots[3].
            if (k >= 1 && k <= 16) prognose_punkte_zeichnen(k, PFSlots[static_cast<std::size_t>(k)], s, unten, oben, lg ? 1 : 0);
        } else {
            for (int32_t i = von; i <= bis; ++i) {
                const float v = wert(reihe, zeile, i);
                if (v >= unten && v <= oben) s.PSet(i + 0.5, lg ? log_skala(v) : v);
            }
            if (d) {
                d->SetForeColor(static_cast<sf::Color>(druckfarbe(farbe)));
                d->SetDrawWidth(stift);
                for (int32_t i = von; i <= bis; ++i) {
                    const float v = wert(reihe, zeile, i);
                    // Paper leaves out values equal to a limit, which the screen loop above still
                    // draws.
                    if (v > unten && v < oben) d->PSet(i + 1, v);
                }
                d->SetDrawWidth(1);
            }
        }
    } catch (const std::exception& e) {
        if (d) DruckFehler = 1;
        Padd2(std::string("F:punkte_zeichnen ") + e.what());
    }
    s.SetDrawWidth(1);
}

// Lists only settings that differ from their neutral values: 1 for GlaettEinheiten, 0 or 1 for the
// others. Str puts a space before positive numbers, so Param1 14 and Param2 3 give " P 14 3". When
// Param1 is neutral, the later numbers appear without the P.
std::string indikator_zusatz(int16_t n, int16_t slot)
{
    if (n < 0 || n > kChartFensterMax || slot < 1 || slot > 20) return {};
    const IndikatorSatz& k = Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)];
    std::string t;
    if (k.GlaettEinheiten != 1.0f) t += " Vg" + core::Str(k.GlaettEinheiten);
    if (k.Param1 != 1.0f && k.Param1 != 0.0f) t += " P" + core::Str(k.Param1);
    if (k.Param2 != 1.0f && k.Param2 != 0.0f) t += core::Str(k.Param2);
    if (k.Param3 != 1.0f && k.Param3 != 0.0f) t += core::Str(k.Param3);
    if (k.Signallinie != 1.0f && k.Signallinie != 0.0f) t += " SL" + core::Str(k.Signallinie);
    return t;
}

// The codes add up from 1 L, 2 XL, 4 S and 8 XS, so 6 is S with XL and 9 is L with XS. zustand
// numbers the accepted codes without holes from 0 to 7; other sums such as 3 or 12 give 8 and
// "ERR".
void signal_name(int32_t code, int32_t& zustand, std::string& text)
{
    text.clear();
    switch (code) {
    case 0: zustand = 0; text = "-"; break;
    case 1: zustand = 1; text = "L"; break;
    case 2: zustand = 2; text = "XL"; break;
    case 4: zustand = 3; text = "S"; break;
    case 6: zustand = 4; text = "S/XL"; break;
    case 8: zustand = 5; text = "XS"; break;
    case 9: zustand = 6; text = "L/XS"; break;
    case 10: zustand = 7; text = "XL/XS"; break;
    default: zustand = 8; text = "ERR"; break;
    }
}

}  // namespace tix
