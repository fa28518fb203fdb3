/*
 * Draws a tester chart into a picture and, while printing, onto the printer: prices, curves, trade
 * marks, day lines, equity curves and a date strip. ZeichneAlles picks a pane code for each kind
 * of content and calls the drawing routines in an order that matters, since each works in the
 * scale left by those before it. These scales run upwards, so heights on them are negative.
 * Chartstatus carries what must last between calls, such as the running flag and the recorded
 * price scales. core::Quiet wraps the drawing steps so that a failed one does not stop the rest.
 */
#include "apps/tester/charts/chart_drawing.h"

#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trev {

using platform::surface::Color;
using platform::surface::LineForm;
using platform::surface::Rgb;
using platform::surface::Surface;

namespace {

constexpr int32_t kBlock = 32767;  // the most elements one 16-bit library call covers

// Text sizes signed like the scale, as the old picture box gives them.
double cd_hoehe(const Surface& s, const char* t) { return s.TextHeight(t) * (s.ScaleHeight() < 0 ? -1.0 : 1.0); }
double cd_breite(const Surface& s, const char* t) { return s.TextWidth(t) * (s.ScaleWidth() < 0 ? -1.0 : 1.0); }
// On an upward scale this is the lowest value shown: a top of 110 and a height of -20 give 90.
double cd_unten(const Surface& s) { return s.ScaleTop() + s.ScaleHeight(); }

struct Band {
    double oben, unten;
};

// The vertical band of a pane code on the screen; ZeichneKurve leaves a tenth of the range
// below the equity pane.
bool cd_band(int bereich, double mn, double mx, bool kurve, Band& b)
{
    // For values from 100 to 110, code 1 spans 110 to 90 and puts them in the upper half, and code
    // 2 spans 120 to 100 for the lower half. Code 4 spans 130 to 90, the third quarter from the
    // top, and code 5 spans 140 to 100, the bottom quarter.
    const double r = mx - mn;
    switch (bereich) {
    case 0: b = {mx, mn}; return true;
    case 1: b = {mx, mx - 2 * r}; return true;
    case 2: b = {mx + r, mn}; return true;
    case 3: b = {mx, mx - 2 * r}; return true;
    case 4: b = {mx + 2 * r, mx - 2 * r}; return true;
    case 5: b = {mx + 3 * r, kurve ? mn - 0.1 * r : mn}; return true;
    default: return false;
    }
}

// The band on paper: thirds for codes 3 to 5.
Band cd_druckband(int bereich, double mn, double mx)
{
    // For 100 to 110 the codes 3, 4 and 5 span 110 to 80, 120 to 90 and 130 to 100: the top,
    // middle and bottom third.
    const double r = mx - mn;
    switch (bereich) {
    case 1: return {mx, mx - 2 * r};
    case 2: return {mx + r, mn};
    case 3: return {mx, mx - 3 * r};
    case 4: return {mx + r, mx - 2 * r};
    case 5: return {mx + 2 * r, mn};
    default: return {mx, mn};
    }
}

// Both parts are needed, because callers dereference the printer once this is true.
bool cd_druck(const TesterModel& m, const Bild& b) { return m.bt.DruckAktiv != 0 && b.drucker; }

// Sets the picture's scale for the pane and, while printing, the printer's frame; false when
// the code sets no scale.
bool cd_skaliere(TesterModel& m, Bild& bild, int32_t anzahl, double x0, float mn, float mx, int bereich, bool kurve)
{
    Band b{};
    if (!cd_band(bereich, mn, mx, kurve, b)) return false;
    // Bar 1 of the section lies at x = 1, and the negative x0 leaves room for the price labels on
    // the left. Passing the larger value as the top edge is what turns the scale upwards.
    bild.flaeche->Scale(x0, b.oben, anzahl + 1.0, b.unten);
    if (cd_druck(m, bild)) {
        const Band p = cd_druckband(bereich, mn, mx);
        // The printed frame starts at bar 1 without that label margin; ZeichneSkala puts the
        // paper's axis at x = 0, left of the frame.
        const double rechts = kurve && bereich != 0 && bereich != 2 ? anzahl + 1.0 : anzahl;
        DruckRahmen(*bild.drucker, 1, static_cast<float>(p.oben), static_cast<float>(rechts), static_cast<float>(p.unten));
    }
    return true;
}

void cd_preisskala(TesterModel& m, Bild& bild, int bereich, float mn, float mx)
{
    // Curves sharing a pane would print their labels over one another, so the first one labels it
    // and the others do not until cd_leeren resets the flags. bereich has to be a code from 0 to
    // 5, which callers ensure by coming here only after cd_skaliere returned true.
    auto& flag = Chartstatus().SkalaGezeichnet[static_cast<size_t>(bereich)];
    if (flag != 0) return;
    flag = 1;
    ZeichneSkala(m, bild, mn, mx);
}

void cd_leeren(Bild& bild)
{
    // The labels vanish with the picture, so their flags are reset along with it; otherwise the
    // redrawn chart would have no price scale.
    bild.flaeche->Cls();
    Chartstatus().SkalaGezeichnet.fill(0);
}

// The pixel size handed to the library: the picture's size in twips over the twips per pixel.
float cd_pixel(const TesterModel& m, int dots)
{
    // Without a positive value 15 is used, which leaves the dots as they are and avoids dividing
    // by 0. The result is cut to a whole number: 800 dots at 12 give 1000, 100 dots at 7 give 214.
    const int tpp = m.StopAnfrage[1] > 0 ? m.StopAnfrage[1] : 15;
    return static_cast<float>(dots * 15 / tpp);
}

using Linienroutine = void(Surface*, float, float, float, float, float, float, int32_t, int16_t, const float*, int16_t,
                           int16_t, int16_t, platform::surface::PixelPoint*);
using Balkenroutine = void(Surface*, float, float, float, float, float, float, int32_t, const float*, const float*,
                           const float*, int16_t, int16_t, int16_t);

// The day of a bar: the whole-day part of its date value, or its DDMMYY.
std::string cd_tag(const KursModell& k, int32_t bar)
{
    if (k.ZeitenNumerisch == 1) {
        // A bar outside the list gives an empty text, which differs from the day of a bar inside
        // it.
        if (bar < 0 || static_cast<size_t>(bar) >= k.BarZeiten.size()) return {};
        return core::StrTrim(std::floor(k.BarZeiten[static_cast<size_t>(bar)]));
    }
    return k.BarZeitText(bar).substr(0, 6);
}

}  // namespace

Chartzustand& Chartstatus()
{
    // Built on the first call and then kept, so all pictures share this one state.
    static Chartzustand z;
    return z;
}

float Preiswert(const Surface& flaeche, float y)
{
    // Once a curve has rescaled the picture, a height on it no longer reads as a price. The
    // relative position in the present scale is therefore carried over to the scale recorded by
    // ZeichneKurschart. With a top of 200 and a height of -100, y = 150 lies halfway; on a
    // recorded top of 110 and height of -20 that is 100.
    const auto& skalen = Chartstatus().Preisskalen;
    const auto it = skalen.find(&flaeche);
    // With no recorded price scale, or a height of 0 to divide by, y comes back unchanged.
    if (it == skalen.end() || flaeche.ScaleHeight() == 0) return y;
    const double anteil = (y - flaeche.ScaleTop()) / flaeche.ScaleHeight();
    return static_cast<float>(it->second.first + anteil * it->second.second);
}

void MimaLang(const float* reihe, int32_t erster, int32_t letzter, float& minimum, float& maximum)
{
    minimum = maximum = 0;
    erster = std::max(erster, 0);
    bool gefunden = false;
    // The count is passed as a 16-bit number, so 40000 elements take two calls, of 32767 and 7233.
    for (int32_t ab = erster; ab <= letzter; ab += kBlock) {
        const int32_t bis = std::min(letzter, ab + kBlock - 1);
        float a = 0, b = 0;
        // The pointer stands one element before the block, so that the library's element 1 is
        // reihe[ab].
        Qvx4.mima(reihe + ab - 1, 1, static_cast<int16_t>(bis - ab + 1), &a, &b);
        // A block that yields 0 for both counts as empty; merged in, it would pull a minimum of 95
        // down to 0. gefunden lets the first real block replace the starting zeros. If there is
        // none, both results stay 0.
        if (a == 0 && b == 0) continue;
        minimum = gefunden ? std::min(minimum, a) : a;
        maximum = gefunden ? std::max(maximum, b) : b;
        gefunden = true;
    }
}

void SkalenSchritt(float abstand, float& schritt, float minimum, float maximum)
{
    struct Zeile {
        float von, bis, schritt;
    };
    static const Zeile kTabelle[] = {
        {0, 0.0019999f, 0.001f},     {0.002f, 0.0049999f, 0.0025f}, {0.005f, 0.0099999f, 0.005f},
        {0.01f, 0.0199999f, 0.01f},  {0.02f, 0.0499999f, 0.025f},   {0.05f, 0.0999999f, 0.05f},
        {0.1f, 0.199999f, 0.1f},     {0.2f, 0.499999f, 0.25f},      {0.5f, 0.999999f, 0.5f},
        {1, 1.999999f, 1},           {2, 4.999999f, 2.5f},          {5, 9.999999f, 5},
        {10, 19.99999f, 10},         {20, 49.99999f, 25},           {50, 99.9999f, 50},
        {100, 199.999f, 100},        {200, 499.999f, 250},          {500, 999.999f, 500},
        {1000, 1999.999f, 1000},     {2000, 4999.999f, 2500},       {5000, 9999.99f, 5000},
        {10000, 19999.99f, 10000},
    };
    // A distance of 3 falls into the row from 2 and gives 2.5. A distance that no row covers, such
    // as 25000, gives a twentieth of the range, which is 0 when minimum and maximum are equal.
    for (const Zeile& z : kTabelle) {
        if (abstand >= z.von && abstand <= z.bis) {
            schritt = z.schritt;
            return;
        }
    }
    schritt = (maximum - minimum) / 20.0f;
}

void ZeichneSkala(TesterModel& m, Bild& bild, float minimum, float maximum)
{
    auto labels = [&](Surface& s, double x, bool papier) {
        float schritt = 0;
        // Asks for ticks about two text heights apart. The height is negative on an upward scale
        // while the table starts at 0, hence fabs.
        SkalenSchritt(static_cast<float>(std::fabs(2 * cd_hoehe(s, "1"))), schritt, minimum, maximum);
        // Written this way round, the test also stops a NaN; a step of 0 would be divided by
        // below.
        if (!(schritt > 0)) return;
        const double tw = cd_breite(s, "X");
        const double th = cd_hoehe(s, "X") / 2;
        // The label's extent about its tick in values: centred on the picture, below it on paper.
        const double oben = papier ? 0 : std::fabs(th), unten = papier ? 2 * std::fabs(th) : std::fabs(th);
        s.Line(x, minimum, x, maximum, Rgb(0, 0, 0));
        // From 99 with a step of 2.5 the index starts at 39, which is 97.5. That tick lies below
        // the minimum and is passed over, so the first one drawn is 100.
        const double erster = std::floor(minimum / schritt);
        for (int schritte = 0; schritte < 10000; ++schritte) {
            // Each tick from its index, not by adding up steps: a sum of steps misses 0 by a
            // hair and labelled it "-0.0000".
            float y = static_cast<float>((erster + schritte) * schritt);
            if (y > maximum) break;
            if (std::fabs(y) < schritt * 1e-3f) y = 0;
            if (y < minimum) continue;
            s.Line(x, y, x + tw, y, s.ForeColor());
            // A label that would reach past the pane's edge stays off: it stood over the label of
            // the pane beside it or was cut at the picture's edge.
            if (y + oben > maximum || y - unten < minimum) continue;
            // th is negative on an upward scale, so y - th lies half a text height above the tick
            // and centres the label on it. On paper the text starts where the tick line ended.
            if (!papier) {
                s.SetCurrentX(x + tw);
                s.SetCurrentY(y - th);
            }
            if (y < 0) s.Print(papier ? " " : "  ", false);
            s.Print(KursText(y));
        }
    };
    // Each surface has its own Quiet, so that a printer error does not cost the picture its
    // labels.
    if (cd_druck(m, bild)) core::Quiet([&] { labels(*bild.drucker, 0, true); });
    core::Quiet([&] { labels(*bild.flaeche, bild.flaeche->ScaleLeft(), false); });
}

void DruckSkala(Surface& d, float links, float oben, float rechts, float unten)
{
    // The margins are 10 percent on the left, 13 on the right, 15 above and 7 below. They are
    // taken from signed differences and so fit an upward scale too: 110 to 90 gives a top of 113
    // and a height of -24.4.
    const double l = links - (rechts - links) * 0.1;
    const double w = (rechts + (rechts - links) * 0.13) - l;
    const double t = oben - (unten - oben) * 0.15;
    const double h = (unten + (unten - oben) * 0.07) - t;
    d.SetScaleLeft(l);
    d.SetScaleWidth(w);
    d.SetScaleTop(t);
    d.SetScaleHeight(h);
}

void DruckRahmen(Surface& d, float x1, float y1, float x2, float y2)
{
    d.SetDrawMode(platform::surface::DrawMode::MaskPen);
    // Dividing by 0.8 makes the inner frame 80 percent of the outer one: for 1 to 101, c is 12.5
    // and the outer frame runs from -11.5 to 113.5.
    const float c = (x2 - x1) / 0.8f * 0.1f, e = (y2 - y1) / 0.8f * 0.1f;
    // Has to come before the boxes, whose corners are given in this scale.
    DruckSkala(d, x1 - c, y1 - e, x2 + c, y2 + e);
    d.SetDrawWidth(3);
    d.Line(x1, y1, x2, y2, d.ForeColor(), LineForm::Box);
    d.Line(x1 - c, y1 - e, x2 + c, y2 + e, d.ForeColor(), LineForm::Box);
    // ZeichnePfeile uses this share to find the height of the inner frame. The outer box is 1.25
    // times as high and DruckSkala adds 22 percent, so it comes to about 0.66.
    Chartstatus().DruckHoehenanteil = static_cast<float>((y2 - y1) / d.ScaleHeight());
}

void ZeichneDatumsleiste(TesterModel& m, Bild& bild, int32_t ersterBar, int32_t anzahl)
{
    Surface& s = *bild.flaeche;
    const KursModell& k = m.kurse;
    auto label = [&](Surface& f, int32_t j) {
        const std::string t = k.BarZeitText(ersterBar + j - 1).substr(0, 4);
        // A time text this short holds no full day and month, so its label is left out.
        if (t.size() < 4) return;
        f.Print(t.substr(0, 2) + "." + t.substr(2, 2));
    };
    auto schritt = [&](double breite, double w) {
        // A width of 112 has room for 11 labels of 10, so 100 bars get one at every 9th bar. A
        // result of 0 tells the caller that not even one fits.
        const double platz = std::floor(breite / w);
        if (!(platz >= 1)) return int32_t{0};
        return std::max<int32_t>(1, core::CLng(anzahl / platz));
    };
    core::Quiet([&] {
        const double h = 1.1 * cd_hoehe(s, "x");
        // h is negative on an upward scale, so subtracting it places the strip's top above the
        // lower edge.
        const double y = cd_unten(s) - h;
        const double w = 1.2 * cd_breite(s, "99.99");
        const int32_t n = schritt(s.ScaleWidth(), w);
        if (n < 1) return;
        s.Line(n - w, y, anzahl, cd_unten(s), Rgb(255, 255, 0), LineForm::BoxFilled);
        for (int32_t j = n; j <= anzahl; j += n) {
            // The point sets where the text starts, half a label to the left of bar j.
            s.PSet(j - w / 2, y, Rgb(255, 255, 255));
            label(s, j);
        }
    });
    if (!cd_druck(m, bild)) return;
    core::Quiet([&] {
        Surface& d = *bild.drucker;
        const double hp = 1.1 * cd_hoehe(d, "x");
        const double yp = cd_unten(d) - hp;
        // The sample is longer than the day and month that get printed, so labels stand further
        // apart on paper.
        const double wp = 1.2 * cd_breite(d, "99.99 99:99");
        const int32_t np = schritt(d.ScaleWidth(), wp);
        if (np < 1) return;
        for (int32_t j = np; j <= anzahl; j += np) {
            d.PSet(j - wp / 2, yp, Rgb(255, 255, 255));
            label(d, j);
        }
        // Marks each change in the day of the month. The loop starts at 2 because every bar is
        // compared with the one before it.
        for (int32_t i = 2; i <= anzahl; ++i) {
            if (k.BarZeitText(ersterBar + i - 1).substr(0, 2) != k.BarZeitText(ersterBar + i - 2).substr(0, 2))
                d.Line(i, yp, i, yp + hp / 4, d.ForeColor());
        }
    });
}

void ZeichneKurschart(TesterModel& m, Bild& bild, int16_t kerzen, int16_t loeschen, const Kursmatrix& matrix,
                      int spalteC, int spalteH, int spalteL, int spalteM, int32_t ersterBar, int32_t anzahl,
                      float& minimum, float& maximum, int16_t bereich, Color farbe)
{
    Surface& s = *bild.flaeche;
    const bool druck = cd_druck(m, bild);
    s.SetForeColor(farbe);
    if (druck) bild.drucker->SetForeColor(farbe);
    // Measured in the scale still in force, before cd_skaliere replaces it: a label one tenth of
    // the picture wide gives -10 for 100 bars.
    const double x0 = -anzahl * cd_breite(s, "66666.66") / s.ScaleWidth();
    if (anzahl < 2) return;
    const int32_t letzter = ersterBar + anzahl - 1;
    // A column number below 1 or past the matrix means that the series is absent, and wert then
    // reads 0 for it.
    auto reihe = [&](int spalte) -> const float* {
        return spalte > 0 && spalte <= matrix.spalten() ? matrix.spalte(spalte) : nullptr;
    };
    const float *C = reihe(spalteC), *H = reihe(spalteH), *L = reihe(spalteL), *O = reihe(spalteM);
    auto wert = [&](const float* r, int32_t i) { return r && i <= matrix.obereBar() ? r[i] : 0.0f; };
    // Both limits at 0 ask for a fitted range, which the caller gets back through the references.
    if (minimum == 0 && maximum == 0) {
        if (C) MimaLang(C, ersterBar, letzter, minimum, maximum);
        float lo = 0, hi = 0, dummy = 0;
        if (H) MimaLang(H, ersterBar, letzter, dummy, hi);
        if (L) MimaLang(L, ersterBar, letzter, lo, dummy);
        // A price of 0 stands for a missing value, so such a high or low does not widen the range.
        if (hi > maximum && hi > 0) maximum = hi;
        if (lo < minimum && lo > 0) minimum = lo;
        // The upper margin is taken from the range already widened below: 100 to 110 becomes 99 to
        // 111.1.
        minimum = minimum - (maximum - minimum) / 10;
        maximum = maximum + (maximum - minimum) / 10;
        // A flat series would give a scale without height; a constant 100 becomes 99 to 101.
        if (minimum == maximum) {
            minimum -= 1;
            maximum += 1;
        }
    }
    // Clearing has to come before scaling: it would wipe out labels already drawn, and
    // cd_preisskala needs the flags it resets.
    if (loeschen != 0) cd_leeren(bild);
    // -1 for both limits draws in the scale already in force.
    if (!(minimum == -1 && maximum == -1)) {
        if (cd_skaliere(m, bild, anzahl, x0, minimum, maximum, bereich, false)) {
            cd_preisskala(m, bild, bereich, minimum, maximum);
            // Kept for Preiswert, since later curves can give the picture another scale.
            Chartstatus().Preisskalen[bild.flaeche] = {s.ScaleTop(), s.ScaleHeight()};
        }
    }
    const double tw = cd_breite(s, "-");
    const double tp = druck ? cd_breite(*bild.drucker, "-") : 0;
    // The library routine is handed the picture alone, so printed charts and candles go through
    // the loop below.
    if (kerzen == 0 && !druck && m.einst.TurboCharts == 1) {
        auto* f = Qvx4.Routine<Balkenroutine>("tlineandbar");
        const float l = static_cast<float>(s.ScaleLeft()), r = static_cast<float>(s.ScaleLeft() + s.ScaleWidth());
        const float o = static_cast<float>(s.ScaleTop()), u = static_cast<float>(cd_unten(s));
        for (int32_t ab = 1; ab <= anzahl; ab += kBlock) {
            const int32_t cnt = std::min(kBlock, anzahl - ab + 1);
            const int32_t e = ersterBar + ab - 1;  // element 1 of the block
            // Each block is shifted so that its element 1 lands on the bar it stands for.
            f(&s, l - static_cast<float>(ab - 1), r - static_cast<float>(ab - 1), o, u, cd_pixel(m, s.PixelWidth()),
              cd_pixel(m, s.PixelHeight()), static_cast<int32_t>(farbe), C ? C + e - 1 : nullptr, H ? H + e - 1 : nullptr,
              L ? L + e - 1 : nullptr, 1, static_cast<int16_t>(cnt), 10);
        }
        return;
    }
    // Passes over bars before the first close and stops at the last bar if there is no close at
    // all.
    int32_t f = ersterBar;
    while (f < letzter && wert(C, f) == 0) ++f;
    for (int32_t i = f; i <= letzter; ++i) {
        const double x = i - ersterBar + 1;
        const float c = wert(C, i);
        if (kerzen != 0) {
            if (c == 0) continue;
            float h = wert(H, i), lo = wert(L, i), o = wert(O, i);
            // A missing high, low or open takes the close, so a bar with only a close becomes a
            // flat body without wicks.
            if (h == 0) h = c;
            if (lo == 0) lo = c;
            if (o == 0) o = c;
            // A falling bar gets a filled body, with its upper wick starting at the open and its
            // lower one at the close; otherwise the two ends swap. Half a bar to either side makes
            // neighbouring bodies touch.
            if (o > c) {
                s.Line(x, o, x, h);
                s.Line(x, c, x, lo);
                s.Line(x - 0.5, o, x + 0.5, c, LineForm::BoxFilled);
            } else {
                s.Line(x, c, x, h);
                s.Line(x, o, x, lo);
                s.Line(x - 0.5, o, x + 0.5, c, LineForm::Box);
            }
            continue;
        }
        const float h = wert(H, i), lo = wert(L, i);
        // A bar without its high or low is left out here, whereas a candle falls back on the
        // close.
        if (h == 0 || lo == 0) continue;
        s.Line(x, h, x, lo);
        s.Line(x, c, x + tw, c);
        if (druck) {
            bild.drucker->Line(x, h, x, lo);
            bild.drucker->Line(x, c, x + tp, c);
        }
    }
}

void ZeichneKurve(TesterModel& m, Bild& bild, int16_t loeschen, const Kursmatrix& matrix, int spalte,
                  int32_t ersterIndex, int32_t anzahl, float& minimum, float& maximum, int16_t bereich, Color farbe)
{
    Surface& s = *bild.flaeche;
    const bool druck = cd_druck(m, bild);
    bool fehler = false;
    // Records a failed step and lets the next one run; fehler later decides whether the printer's
    // scale is put back.
    auto schritt = [&](const std::function<void()>& f) {
        if (core::Quiet(f) != 0) fehler = true;
    };
    s.SetForeColor(farbe);
    if (druck) bild.drucker->SetForeColor(farbe);
    const double x0 = -anzahl * cd_breite(s, "66666.66") / s.ScaleWidth();
    // Column 0 is valid here, unlike in ZeichneKurschart, because the equity curves are read from
    // it.
    if (matrix.obereBar() < anzahl || spalte < 0 || spalte > matrix.spalten()) return;
    const float* r = matrix.spalte(spalte);
    const int32_t letzter = std::min(ersterIndex + anzahl - 1, matrix.obereBar());
    bool behalte = false;
    double links = 0, rechts = 0, oben = 0, unten = 0;
    if (anzahl > 1) {
        if (loeschen != 0) cd_leeren(bild);
        const bool fest = minimum == -1 && maximum == -1;
        if (!fest) {
            // -2 for both limits borrows the surface for one curve: the frame in force is read
            // here, the curve is fitted, and the frame is put back at the end.
            if (minimum == -2 && maximum == -2) {
                behalte = true;
                const Surface& q = druck ? *bild.drucker : s;
                links = q.ScaleLeft();
                rechts = q.ScaleLeft() + q.ScaleWidth();
                oben = q.ScaleTop();
                unten = q.ScaleTop() + q.ScaleHeight();
                minimum = maximum = 0;
            }
            bool eingepasst = false;
            if (minimum == 0 && maximum == 0) {
                schritt([&] { MimaLang(r, ersterIndex, letzter, minimum, maximum); });
                minimum -= 0.1f * (maximum - minimum);
                maximum += 0.1f * (maximum - minimum);
                if (minimum == maximum) {
                    minimum -= 1;
                    maximum += 1;
                }
                // A curve shares the frame in force if it stays above 0.9 times its lower and
                // below 1.05 times its upper edge. For a frame from 90 to 110 the limits are 81
                // and 115.5: a curve from 95 to 108 is drawn against the prices, while one from 0
                // to 100 gets a scale of its own.
                if (behalte && !(0.9 * unten > minimum || 1.05 * oben < minimum || 1.05 * oben < maximum ||
                                 0.9 * unten > maximum)) {
                    minimum = static_cast<float>(unten);
                    maximum = static_cast<float>(oben);
                    eingepasst = true;
                }
            }
            if (!eingepasst) {
                schritt([&] {
                    if (cd_skaliere(m, bild, anzahl, x0, minimum, maximum, bereich, true))
                        cd_preisskala(m, bild, bereich, minimum, maximum);
                });
            }
        }
        if (!druck && m.einst.TurboCharts == 1) {
            schritt([&] {
                auto* f = Qvx4.Routine<Linienroutine>("tlinechart2");
                const float l = static_cast<float>(s.ScaleLeft()), rr = static_cast<float>(s.ScaleLeft() + s.ScaleWidth());
                const float o = static_cast<float>(s.ScaleTop()), u = static_cast<float>(cd_unten(s));
                // Both side edges move back by the bars already drawn. For the second block ab is
                // 32768, and the shift of 32767 puts its point 1 at x = 32768.
                for (int32_t ab = 1; ab <= anzahl; ab += kBlock) {
                    const int32_t cnt = std::min(kBlock, anzahl - ab + 1);
                    std::vector<platform::surface::PixelPoint> puffer(static_cast<size_t>(cnt) + 2);
                    f(&s, l - static_cast<float>(ab - 1), rr - static_cast<float>(ab - 1), o, u,
                      cd_pixel(m, s.PixelWidth()), cd_pixel(m, s.PixelHeight()), static_cast<int32_t>(farbe), 1,
                      r + ersterIndex + ab - 2, 1, static_cast<int16_t>(cnt), 1, puffer.data());
                }
            });
        } else {
            schritt([&] {
                // Leading zeros count as missing and would draw a steep line up from 0. Zeros
                // after the first value are drawn as values.
                int32_t i = ersterIndex;
                while (i < letzter && r[i] == 0) ++i;
                // Sets the position from which LineTo carries on.
                s.PSet(i - ersterIndex + 1, r[i]);
                if (druck) bild.drucker->PSet(i - ersterIndex + 1, r[i]);
                for (++i; i <= letzter; ++i) {
                    s.LineTo(i - ersterIndex + 1, r[i]);
                    if (druck) bild.drucker->LineTo(i - ersterIndex + 1, r[i]);
                }
            });
        }
    }
    // Without this, content placed by price later on, such as the trade marks, would land on this
    // curve's scale. The picture's scale is set even after a failed step, the printer's only if
    // none failed.
    if (behalte) {
        s.Scale(links, oben, rechts, unten);
        if (druck && !fehler) {
            bild.drucker->SetScaleLeft(links);
            bild.drucker->SetScaleWidth(rechts - links);
            bild.drucker->SetScaleTop(oben);
            bild.drucker->SetScaleHeight(unten - oben);
        }
    }
}

void ZeichneKapitalkurven(TesterModel& m, Bild& bild, int16_t loeschen, int16_t bereich, int32_t ersterBar,
                          int32_t anzahl)
{
    const Backtestdaten& bt = m.bt;
    // The equity columns count from VonBar as 1: with VonBar at 50, a section starting at bar 60
    // begins at index 11.
    const int32_t a = ersterBar - m.VonBar + 1, b = a + anzahl - 1;
    float lo = 0, hi = 0;
    MimaLang(bt.KapitalLong.spalte(0), a, b, lo, hi);
    // One range is formed over all three curves, so that their heights can be compared.
    for (const Kursmatrix* k : {&bt.KapitalShort, &bt.KapitalGesamt}) {
        float l2 = 0, h2 = 0;
        MimaLang(k->spalte(0), a, b, l2, h2);
        lo = MinWert(lo, l2);
        hi = MaxWert(hi, h2);
    }
    lo = lo - (hi - lo) / 10;
    hi = hi + (hi - lo) / 10;
    // ZeichneKurve can change the limits it is given, so each call gets fresh copies of the common
    // range.
    float l = lo, h = hi;
    ZeichneKurve(m, bild, loeschen, bt.KapitalLong, 0, a, anzahl, l, h, bereich, Rgb(0, 0, 255));
    l = lo, h = hi;
    ZeichneKurve(m, bild, 0, bt.KapitalShort, 0, a, anzahl, l, h, bereich, Rgb(255, 0, 0));
    l = lo, h = hi;
    ZeichneKurve(m, bild, 0, bt.KapitalGesamt, 0, a, anzahl, l, h, bereich, Rgb(0, 0, 0));
    Surface& s = *bild.flaeche;
    // Relies on the scale that the curves leave in force; only there does y = 0 mean a result of
    // 0.
    s.Line(0, 0, s.ScaleWidth(), 0, Rgb(0, 255, 0));
    if (cd_druck(m, bild)) bild.drucker->Line(0, 0, bild.drucker->ScaleWidth(), 0, Rgb(0, 255, 0));
}

void ZeichnePfeile(TesterModel& m, Bild& bild, int32_t ersterBar, int32_t anzahl)
{
    Surface& s = *bild.flaeche;
    const bool druck = cd_druck(m, bild);
    if (bild.zeigen) bild.zeigen();
    platform::surface::Font schrift;
    schrift.name = "ARIAL";
    schrift.size = 8;
    s.SetForeColor(Rgb(0, 0, 0));
    s.SetFont(schrift);
    if (druck) {
        bild.drucker->SetForeColor(Rgb(0, 0, 0));
        bild.drucker->SetFont(schrift);
    }
    // h takes the sign of the scale, so on an upward scale long marks stand below the price and
    // short ones above. With a height of -20 h is -1: a long trade at 100 gets a line from 99.5 to
    // 98.5, a short one from 100.5 to 101.5.
    double h = s.ScaleHeight() / 20, t = 2 * cd_hoehe(s, "K");
    if (druck) {
        // The share reduces the printer's height to that of the inner frame, so DruckRahmen has to
        // have run before.
        h = bild.drucker->ScaleHeight() * Chartstatus().DruckHoehenanteil / 12;
        t = 2 * cd_hoehe(*bild.drucker, "K");
    }
    const int32_t anzahlTrades = m.TradeAnzahl;
    // Thins out long lists: 1700 trades give a step of 3 and 567 marks.
    const int32_t schritt = anzahlTrades > 500 ? anzahlTrades / 500 : 1;
    for (int32_t i = 1; i <= anzahlTrades; i += schritt) {
        core::Quiet([&] {
            // Trades count from 1. An error here loses this one mark and not those that follow.
            const TradeSatz& tr = m.bt.TradeListe.at(static_cast<size_t>(i));
            if (tr.Bar < ersterBar || tr.Bar > ersterBar + anzahl - 1) return;
            const double x = tr.Bar - ersterBar + 1, p = tr.Kurs;
            const bool lang = tr.Art == 1 || tr.Art == 2;
            const Color farbe = lang ? Rgb(0, 0, 255) : Rgb(255, 0, 0);
            std::string text;
            const std::string kurz = StopText(tr.Gruende, 1);
            // A result of exactly 0 is shown as a minus.
            const std::string plusMinus = tr.Ergebnis > 0 ? "+" : "-";
            switch (tr.Art) {
            case 1: text = "L"; break;
            // An exit with the reason VK keeps the plain sign even when reasons are shown as text;
            // case 4 makes no such exception.
            case 2: text = kurz != "VK" && m.einst.StopsAlsText != 0 ? "X" + kurz : plusMinus; break;
            case 3: text = "S"; break;
            case 4: text = m.einst.StopsAlsText != 0 ? "X" + kurz : plusMinus; break;
            default: return;
            }
            s.SetForeColor(farbe);
            s.PSet(x, p);
            if (lang) {
                s.Line(x, p + 0.5 * h, x, p + 1.5 * h);
                s.PSet(x, p + 1.5 * h);
            } else {
                s.Line(x, p - 0.5 * h, x, p - 1.5 * h);
                s.PSet(x, p - 1.5 * h + t / 2, Rgb(255, 255, 255));
            }
            s.Print(text);
            if (druck) {
                Surface& d = *bild.drucker;
                d.SetForeColor(farbe);
                const double v = lang ? 1 : -1;
                d.Line(x, p + v * 0.1 * h, x, p + v * 0.9 * h);
                if (lang) d.PSet(x, p + 0.9 * h);
                else d.PSet(x, p - 0.9 * h + t / 2, Rgb(255, 255, 255));
                // On paper a bare sign is followed by the trade's result; a reason text stands
                // alone.
                d.Print(text == "+" || text == "-" ? text + Text3Stellen8(tr.Ergebnis) : text);
            }
        });
    }
}

namespace {

Color cd_farbeA(const TesterModel& m, size_t k)
{
    // Positions 1 to 3 take entries 5 to 7 of Fensterfarben.
    if (k >= 1 && k <= 3) return static_cast<Color>(m.einst.Fensterfarben[k + 4]);
    if (k == 4) return Rgb(0, 0, 255);
    return Rgb(0, 0, 0);
}

Color cd_farbeB(size_t k)
{
    switch (k) {
    case 1: return Rgb(0, 0, 255);
    case 2: return Rgb(255, 0, 0);
    case 4: return Rgb(128, 0, 0);
    default: return Rgb(0, 0, 0);
    }
}

// Only trailing blanks go. Colours are chosen by position, so a blank at the front or in the
// middle has to keep its place.
std::string cd_ohneRand(std::string t)
{
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

}  // namespace

void ZeichneAlles(TesterModel& m, Bild& bild, int32_t ersterBar, int32_t anzahl, int16_t mitErgebnis,
                  int16_t tradefenster)
{
    if (m.Anordnung != 0 || !bild.flaeche) return;
    Chartzustand& z = Chartstatus();
    // A call that arrives while a chart is being drawn returns at once, instead of mixing its
    // scales and flags with the running one.
    if (z.ZeichnenLaeuft != 0) return;
    z.ZeichnenLaeuft = -1;
    if (bild.zeigen) bild.zeigen();
    if (anzahl >= 1) {
        const std::string artenA = cd_ohneRand(m.einst.ChartArtenA);
        const std::string artenB = cd_ohneRand(m.einst.ChartArtenB);
        const bool gueltig = m.ErgebnisGueltig != 0;
        const bool mitB = !artenB.empty() && gueltig;
        int16_t preis = 0, ergebnis = 0;
        if (tradefenster == 1) {
            preis = 0;
            ergebnis = 0;
        } else if (mitErgebnis == 0) {
            preis = mitB ? 1 : 0;
            ergebnis = 2;
        } else {
            // Room stays free below for the equity curves, which use code 5. Codes 1 and 3 both
            // mean the upper half on the screen, but on paper 3 narrows the prices to a third so
            // that the curves of artenB fit in between.
            preis = mitB ? 3 : 1;
            ergebnis = 4;
        }
        const KursModell& k = m.kurse;
        for (size_t pos = 1; pos <= artenA.size(); ++pos) {
            core::Quiet([&] {
                const Color farbe = cd_farbeA(m, pos);
                // A letter that is not in kFeldBuchstaben gives 0, and no branch below draws it.
                const auto stelle = std::string(kFeldBuchstaben).find(artenA[pos - 1]);
                const int nr = stelle == std::string::npos ? 0 : static_cast<int>(stelle) + 1;
                const int16_t loeschen = pos == 1 ? 1 : 0;
                // The first letter clears the picture and has its range fitted. Curves after it
                // pass -2, on which ZeichneKurve puts the earlier scale back.
                float mn = pos == 1 ? 0.0f : -2.0f, mx = mn;
                if (nr == 1) {
                    // Candles need more than one pixel per bar: 500 bars on 800 pixels have 1.6
                    // and qualify, 1000 bars have 0.8 and do not.
                    const double proBar = double(bild.flaeche->PixelWidth()) / anzahl;
                    const int16_t kerzen = proBar > 1 && m.einst.KeineCandlesticks == 0 ? -1 : 0;
                    ZeichneKurschart(m, bild, kerzen, loeschen, k.KursMatrix, k.KursSpalte[1], k.KursSpalte[2],
                                     k.KursSpalte[3], k.KursSpalte[5], ersterBar, anzahl, mn, mx, preis, farbe);
                } else if (nr >= 2 && nr <= 6) {
                    ZeichneKurve(m, bild, loeschen, k.KursMatrix, k.KursSpalte[static_cast<size_t>(nr)], ersterBar,
                                 anzahl, mn, mx, preis, farbe);
                } else if (nr >= 7) {
                    // The second matrix starts again at entry 1, so the 7th letter uses entry 1.
                    ZeichneKurve(m, bild, loeschen, k.KursMatrix2, k.KursSpalte2[static_cast<size_t>(nr - 6)], ersterBar,
                                 anzahl, mn, mx, preis, farbe);
                }
            });
        }
        // The marks are placed by price, so they have to come before the equity curves replace the
        // price scale.
        if (m.einst.PfeileAnzeigen != 0) core::Quiet([&] { ZeichnePfeile(m, bild, ersterBar, anzahl); });
        if (gueltig) {
            // The result matrices count from VonBar, like the equity columns, while the price
            // matrices use the bar number itself.
            const int32_t i0 = ersterBar - m.VonBar + 1;
            for (size_t pos = 1; pos <= artenB.size(); ++pos) {
                core::Quiet([&] {
                    const Color farbe = cd_farbeB(pos);
                    const char c = artenB[pos - 1];
                    // The first six characters use the first matrix, the rest the second: A is the
                    // tenth, so it takes entry 4 there.
                    const auto f = std::string("123456789ABC").find(c);
                    if (f != std::string::npos) {
                        const int nr = static_cast<int>(f) + 1;
                        float mn = -2, mx = -2;
                        if (nr <= 6)
                            ZeichneKurve(m, bild, 0, m.FormelMatrix1, m.bt.FormelSpalte1[static_cast<size_t>(nr)], i0,
                                         anzahl, mn, mx, ergebnis, farbe);
                        else
                            ZeichneKurve(m, bild, 0, m.FormelMatrix2, m.bt.FormelSpalte2[static_cast<size_t>(nr - 6)],
                                         i0, anzahl, mn, mx, ergebnis, farbe);
                    }
                    // F is found at position 2 and takes entry 3; D to G cover entries 1 to 4.
                    const auto g = std::string("DEFG").find(c);
                    if (g != std::string::npos) {
                        float mn = -2, mx = -2;
                        ZeichneKurve(m, bild, 0, m.bt.BedingungMatrix, m.bt.BedingungSpalte[g + 1], i0, anzahl, mn,
                                     mx, ergebnis, farbe);
                    }
                });
            }
        }
        if (m.einst.TageslinienAnzeigen != 0) {
            core::Quiet([&] {
                Surface& s = *bild.flaeche;
                // The first bar only supplies the day to compare with, so no line is drawn at the
                // start of the section itself.
                std::string vorher = cd_tag(k, ersterBar);
                for (int32_t i = ersterBar + 1; i <= ersterBar + anzahl - 1; ++i) {
                    const std::string tag = cd_tag(k, i);
                    if (tag != vorher)
                        s.Line(i - ersterBar + 1, s.ScaleTop(), i - ersterBar + 1, cd_unten(s), Rgb(0, 0, 255));
                    vorher = tag;
                }
            });
        }
        // The equity curves leave their own scale in force, in which prices no longer fit, so
        // nothing placed by price may follow. The date strip can, because it is placed from the
        // edges of the scale it finds.
        if (gueltig && mitErgebnis == 1 && tradefenster != 1)
            core::Quiet([&] { ZeichneKapitalkurven(m, bild, 0, 5, ersterBar, anzahl); });
        if (m.einst.DatumEinblenden != 0) core::Quiet([&] { ZeichneDatumsleiste(m, bild, ersterBar, anzahl); });
    }
    // The flag has to be cleared on the way out; left set, it would make each later call return at
    // the guard above.
    z.ZeichnenLaeuft = 0;
}

}  // namespace trev
