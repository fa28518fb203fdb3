/*
 * Paints the day chart from the state a calculation leaves in VudiDaten. showchart sets the
 * coordinate system, with bar indexes across and prices upward, and the other drawing methods rely
 * on that scale and on the font it selected. ChartUpdate repaints everything from stored data,
 * while Verbinde hooks the chart into a calculation so that stop lines and marks appear as they
 * arise. Series are 1-based, and a value of 0 means that there is no quote.
 */
#include "systems/vudi/vudi_chart.h"

#include <cmath>
#include <vector>

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/number_text.h"
#include "platform/surface/surface.h"

namespace vudi {

using platform::surface::LineForm;
using platform::surface::PixelPoint;

// Colours are 0xBBGGRR, with red in the lowest byte.
constexpr uint32_t kGelb = 0x00FFFF, kWeiss = 0xFFFFFF, kGrau = 0xA0A0A0, kLila = 0x800080, kGruenHell = 0x00FF00,
                   kRotC = 0x0000FF;

// Looks up the row that contains je and returns its round step: 0.3 gives 0.25 and 3 gives 2.5. A
// value that no row contains, such as one above 9999999, comes back unchanged.
float machstep(float je)
{
    struct B {
        float von, bis, schritt;
    };
    static const B tab[] = {
        {0, 0.00199999f, 0.001f},    {0.002f, 0.0199999f, 0.01f}, {0.02f, 0.0499999f, 0.025f},
        {0.05f, 0.0999999f, 0.05f},  {0.1f, 0.199999f, 0.1f},     {0.2f, 0.499999f, 0.25f},
        {0.5f, 0.999999f, 0.5f},     {1, 1.999999f, 1},           {2, 4.999999f, 2.5f},
        {5, 9.999999f, 5},           {10, 19.99999f, 10},         {20, 49.99999f, 25},
        {50, 99.9999f, 50},          {100, 199.999f, 100},        {200, 499.999f, 250},
        {500, 999.999f, 500},        {1000, 1999.999f, 1000},     {2000, 4999.999f, 2500},
        {5000, 9999.99f, 5000},      {10000, 19999.99f, 10000},   {20000, 50000, 25000},
        {50000, 99999.99f, 50000},   {100000, 199999.98f, 100000}, {200000, 500000, 250000},
        {500000, 1000000, 500000},   {1000000, 9999999, 5000000},
    };
    for (const auto& b : tab)
        if (je >= b.von && je <= b.bis)
            return b.schritt;
    return je;
}

std::string SignalText(const VudiDaten& w)
{
    // Searches from the newest mark backwards and passes over texts that begin with '@', which
    // only carry the ends of line segments. Without a printable mark the result is empty.
    for (auto it = w.Marken.rbegin(); it != w.Marken.rend(); ++it)
        if (it->Text.empty() || it->Text[0] != '@')
            return it->Text;
    return {};
}

std::array<std::string, 6> InfoTexte(const VudiDaten& w)
{
    std::array<std::string, 6> t;
    t[0] = " Kurs:" + core::Str(w.AktKurs);
    // In these fields 0 stands for "not set", so a dash is shown instead of a price.
    t[1] = w.TagesGV != 0 ? " GEW:" + tix::Zahl4R9S(w.TagesGV) : "GEW: -";
    t[2] = w.Position == -1 ? "SHORT" : (w.Position == 1 ? "LONG" : "OUT");
    t[3] = w.FixGMKurs != 0 ? " GM:" + core::Str(w.FixGMKurs) : "GM: -";
    t[4] = w.StopKurs != 0 ? " TR:" + core::Str(w.StopKurs) : "TR: -";
    t[5] = w.LinienKurs != 0 ? " TOL:" + core::Str(w.LinienKurs) : "TOL: -";
    return t;
}

// Widens mi and ma in place, so calls for several series add up to one common range. The caller
// starts with mi far above and ma far below any price; if no value is found they stay crossed,
// which showchart tests with ma < mi.
static void MinMax(const std::vector<float>& r, int32_t von, int32_t bis, float& mi, float& ma)
{
    for (int32_t i = std::max(von, 1); i <= bis && i < static_cast<int32_t>(r.size()); ++i) {
        const float v = r[i];
        if (v == 0)
            continue;
        if (v > ma)
            ma = v;
        if (v < mi)
            mi = v;
    }
}

void VudiChart::polylinie(const float* reihe, int32_t von, int32_t bis, double xOffset, double xTeiler, uint32_t farbe)
{
    // Zero values and values outside the price range are gaps, as the library's line routine
    // leaves them out.
    const double top = s_.ScaleTop(), unten = s_.ScaleTop() + s_.ScaleHeight();
    // The scale runs from the high price at the top to the low one, so ScaleHeight is negative and
    // the two ends must be sorted first.
    const double mi = std::min(top, unten), ma = std::max(top, unten);
    std::vector<PixelPoint> punkte;
    s_.SetForeColor(farbe);
    s_.SetDrawWidth(1);
    // Ends the current run of points. A single point between two gaps has no line and is dropped.
    auto zeichne = [&] {
        if (punkte.size() >= 2)
            s_.PixelPolyline(punkte.data(), static_cast<int>(punkte.size()));
        punkte.clear();
    };
    for (int32_t i = von; i <= bis; ++i) {
        const float v = reihe[i];
        // The negated comparison also sends NaN into the gap branch, before it could reach the
        // conversion to pixels.
        if (v == 0 || !(v > mi && v < ma)) {
            zeichne();
            continue;
        }
        const double x = (static_cast<double>(i) + xOffset) / xTeiler;
        punkte.push_back({static_cast<int32_t>(std::lround(s_.ToPixelX(x))), static_cast<int32_t>(std::lround(s_.ToPixelY(v)))});
    }
    zeichne();
}

void VudiChart::PYskala(float yvon, float ybis)
{
    s_.SetDrawWidth(1);
    const double l = s_.ScaleLeft();
    const double w = s_.TextWidth("x");
    // The smallest distance between two labels is three text heights, measured in price units.
    const double d = std::fabs(s_.TextHeight("12") * 3);
    double schritt = machstep(static_cast<float>(d));
    // Removes the float noise of the table value: 0.01f is slightly less than 0.01, and without
    // the added 0.1 the cut would give 0.00999 instead of 0.01.
    schritt = core::Int(schritt * 100000 + 0.1) / 100000;
    if (schritt <= 0)
        return;
    const bool vier = schritt < 0.1;
    int n = 0;
    // Starts at the first multiple of the step above yvon: from 97.3 with step 2.5 that is 38 *
    // 2.5 + 2.5 = 97.5. The counter n limits the scale to 1000 labels.
    for (double y = core::Int(yvon / schritt) * schritt + schritt; y <= ybis && n < 1000; y += schritt, ++n) {
        s_.Line(l, y, l + w, y);
        // d / 6 is half a text height, which centres the label on its tick.
        s_.SetCurrentY(s_.CurrentY() + d / 6);
        const double z = vier ? core::Int(y * 10000) / 10000 : core::Int(y * 100) / 100;
        s_.Print(core::Str(static_cast<float>(z)));
    }
}

// With nurScale it sets up font and scale but draws no curves, so that other layers can be painted
// in between. It returns at once while the series are not dimensioned.
void VudiChart::showchart(bool mitCls, bool nurScale)
{
    if (w_.ReihenLaenge == 0)
        return;
    // In a scale of 0 to 1 a text width is directly its share of the surface.
    s_.Scale(0, 0, 1, 1);
    double wx = s_.TextWidth("- 1234.45") / s_.ScaleWidth() * 1.05;
    // The margins add four such widths to the bar range, so the share must be enlarged. 0.05
    // becomes 0.06; the picture is then 1.24 bar ranges wide and the column takes 0.06 / 1.24,
    // about 0.048 of it.
    wx = wx * (4 * wx + 1);
    const double hy = std::fabs(s_.TextHeight("X") / s_.ScaleHeight()) * 1.25;
    if (mitCls)
        s_.Cls();
    const int32_t von = std::max<int32_t>(1, w_.VonBar);
    const int32_t bis = std::min<int32_t>(w_.BisBar, w_.ReihenLaenge);
    float mi = 9e9f, ma = -9e9f;
    MinMax(w_.KursReihe[1], von, bis, mi, ma);
    MinMax(w_.GlattReihe, von, bis, mi, ma);
    if (ma < mi)
        mi = ma = 0;
    // The action lines normally ascend, so the first one above the highest price is the nearest.
    // With prices from 98 to 103 and lines at 95, 105 and 115, the two loops extend the range to
    // 95 and 105.
    for (int i = 1; i <= w_.LinienZahl; ++i)
        if (w_.Aktionslinie[i] > ma) {
            ma = w_.Aktionslinie[i];
            break;
        }
    for (int i = w_.LinienZahl; i >= 1; --i)
        if (w_.Aktionslinie[i] < mi && w_.Aktionslinie[i] > 0.001f) {
            mi = w_.Aktionslinie[i];
            break;
        }
    platform::surface::Font f = s_.GetFont();
    f.name = "arial";
    f.bold = e_.Fett;
    f.size = e_.Schriftgroesse;
    s_.SetFont(f);
    // The lower edge moves first, so the upper margin is taken from the widened range: 100 to 200
    // with 2 percent becomes 98 to 202.04.
    mi = mi - (ma - mi) * e_.SkalaProzent / 100.0f;
    ma = ma + (ma - mi) * e_.SkalaProzent / 100.0f;
    // Prices end here; the space added below becomes the time strip.
    const float preisUnten = mi;
    mi = static_cast<float>(mi - (ma - mi) * hy);
    // A range without height cannot serve as a scale, for example when no bar has a price and both
    // ends are 0.
    if (ma == mi)
        ma = mi + 1;
    schritt_ = 1;
    double m = wx * (bis - von);
    if (bis - von < 10000) {
        s_.Scale(von - m, ma, bis + 3 * m, mi);
        if (!nurScale) {
            s_.Line(von - m, ma, von, mi, kGelb, LineForm::BoxFilled);
            polylinie(w_.GlattReihe.data(), von + 1, bis, 0, 1, kGruenHell);
            polylinie(w_.KursReihe[1].data(), von + 1, bis, 0, 1, 0);
        }
    } else {
        // Thinning keeps about 3000 points: with 12000 bars each fourth element is taken and obere
        // is 3005. Unfilled elements at the end stay 0 and so are gaps for polylinie.
        const int32_t sch = std::max<int32_t>(1, bis / 3000);
        schritt_ = sch;
        const int32_t obere = static_cast<int32_t>(core::RoundHalfEven(double(bis) / sch + 5));
        std::vector<float> g(obere + 1, 0.0f), k(obere + 1, 0.0f);
        int32_t j = static_cast<int32_t>(core::RoundHalfEven(double(von) / sch));
        for (int32_t i = von; i <= bis && j + 1 <= obere; i += sch) {
            ++j;
            g[j] = w_.GlattReihe[i];
            k[j] = w_.KursReihe[1][i];
        }
        const double mt = (double(bis) / sch - double(von) / sch) * wx;
        s_.Scale(double(von) / sch - mt, ma, double(bis) / sch + 3 * mt, mi);
        if (!nurScale) {
            s_.Line(double(von) / sch - mt, ma, double(von) / sch, mi, kGelb, LineForm::BoxFilled);
            const int32_t ab = static_cast<int32_t>(core::RoundHalfEven(double(von) / sch + 1));
            polylinie(g.data(), ab, obere, 0, 1, kGruenHell);
            polylinie(k.data(), ab, obere, 0, 1, 0);
        }
        m = wx * (bis - von);
        // Returns from thinned positions to bar indexes, which the time strip, the marks and the
        // lines use.
        s_.Scale(von - m, ma, bis + 3 * m, mi);
    }
    s_.SetForeColor(0);
    if (!nurScale) {
        s_.SetDrawWidth(1);
        s_.Line(von - m, mi, bis + 3 * m, preisUnten, kGelb, LineForm::BoxFilled);
        double tw = std::max(1.0, s_.TextWidth(" 99:99 "));
        // One label width, in bars and at least 1, is the distance between two time labels, so the
        // loop always advances.
        const int32_t stufe = std::max<int32_t>(1, static_cast<int32_t>(core::RoundHalfEven(tw)));
        for (int32_t x = static_cast<int32_t>(core::RoundHalfEven(von + tw / 2)); x <= bis; x += stufe) {
            s_.Line(x, preisUnten, x, preisUnten + (mi - preisUnten) * 0.2);
            s_.SetCurrentX(x - tw / 2);
            if (x < static_cast<int32_t>(w_.ZeitReihe.size()))
                s_.Print(tix::ZeitHM(w_.ZeitReihe[x]));
        }
        PYskala(mi, ma);
    }
    s_.SetCurrentX(von);
    s_.SetCurrentY(s_.ScaleTop());
    const std::string& t = e_.GewaehlterTag;
    if (t.size() >= 6)
        s_.Print("  " + t.substr(0, 2) + "." + t.substr(2, 2) + "." + t.substr(4, 2));
}

void VudiChart::ShowLinien()
{
    const double h2 = std::fabs(s_.TextHeight("x") / 2);
    const double wY = s_.TextWidth("YYYYY");
    const double unten = s_.ScaleTop() + s_.ScaleHeight(), oben = s_.ScaleTop();
    uint32_t farbe = kRotC;
    s_.SetDrawWidth(2);
    const double n = w_.ReihenAnzahl;
    for (int i = 1; i <= w_.LinienZahl; ++i) {
        const float v = w_.Aktionslinie[i];
        // Lines outside the visible prices are left out with their labels.
        if (!(unten < v && v < oben))
            continue;
        // A kind outside 0 to 3 keeps the colour of the line before it, or red for the first line.
        switch (w_.Linienart[i]) {
        case 0: farbe = kGrau; break;
        case 1: farbe = kGruenHell; break;
        case 2: farbe = kRotC; break;
        case 3: farbe = kLila; break;
        default: break;
        }
        s_.Line(0, v, n, v, farbe);
        s_.SetCurrentY(s_.CurrentY() + h2);
        s_.SetCurrentX(n + wY);
        s_.Print("A " + std::to_string(i) + core::Str(v));
    }
    s_.SetDrawWidth(1);
    static const char* namen[6] = {"", "PIVOT", "S1", "S2", "R1", "R2"};
    for (int i = 1; i <= 5; ++i) {
        const float v = w_.TagesLinien.Werte[i];
        if (!(unten < v && v < oben))
            continue;
        s_.Line(0, v, n, v, i == 1 ? kGruenHell : kGelb);
        s_.SetCurrentY(s_.CurrentY() + h2);
        s_.SetCurrentX(n + wY);
        s_.Print(std::string(namen[i]) + core::Str(v));
    }
}

void VudiChart::ShowToleranzband()
{
    const double wY = s_.TextWidth("YYYYY");
    const double h2 = std::fabs(s_.TextHeight("x") / 2);
    const double n = w_.ReihenAnzahl;
    s_.SetDrawWidth(1);
    // All areas are filled before any edge is drawn; otherwise the fill of one band could cover
    // the edge or label of its neighbour.
    for (int i = 1; i <= w_.LinienZahl; ++i) {
        s_.Line(1, w_.Aktionslinie[i], n, w_.TolOben[i], kGrau, LineForm::BoxFilled);
        s_.Line(1, w_.Aktionslinie[i], n, w_.TolUnten[i], kGrau, LineForm::BoxFilled);
    }
    s_.SetForeColor(kOrange);
    for (int i = 1; i <= w_.LinienZahl; ++i) {
        for (int seite = 0; seite < 2; ++seite) {
            const float y = seite == 0 ? w_.TolOben[i] : w_.TolUnten[i];
            s_.Line(1, y, n, y, kOrange);
            s_.SetCurrentY(s_.CurrentY() + h2 * 1.2);
            s_.SetCurrentX(n + wY);
            s_.Print("Tol.Band" + core::Str(static_cast<int16_t>(i)) + (seite == 0 ? "->LONG" : "->SHORT"));
        }
    }
}

void VudiChart::ShowText()
{
    int32_t letzte = 0;
    // Finds the newest printable mark, because in real time its text is moved to the right, clear
    // of the newest bar.
    for (int32_t i = static_cast<int32_t>(w_.Marken.size()); i >= 1; --i)
        if (w_.Marken[i - 1].Text.empty() || w_.Marken[i - 1].Text[0] != '@') {
            letzte = i;
            break;
        }
    const double d = 0.75 * std::fabs(s_.TextHeight("A"));
    const double b5 = s_.TextWidth("XXXXX");
    for (int32_t j = 1; j <= static_cast<int32_t>(w_.Marken.size()); ++j) {
        const Marke& m = w_.Marken[j - 1];
        if (!m.Text.empty() && m.Text[0] == '@') {
            // A stop-line segment is stored as two marks: "@START" only remembers its position,
            // and the following "@ENDE" draws the line from there in its own colour.
            if (m.Text == "@START") {
                markStartX_ = m.X;
                markStartY_ = m.Y;
            } else if (m.Text == "@ENDE") {
                s_.SetDrawWidth(1);
                s_.Line(markStartX_, markStartY_, m.X, m.Y, static_cast<uint32_t>(m.Farbe));
            }
            continue;
        }
        s_.SetDrawWidth(3);
        // A label closer than d to the previous one is pushed away by d. With the last label at
        // 100 and d = 2, a mark at 101 is written at 103 and one at 99 at 97; the "x" below still
        // shows the true price.
        const double o = std::fabs(m.Y - letzteMarkY_) < d ? d : 0;
        s_.SetCurrentX(m.X);
        letzteMarkY_ = static_cast<float>(m.Y < letzteMarkY_ ? m.Y - o : m.Y + o);
        if (m.Farbe != 0)
            s_.SetForeColor(static_cast<uint32_t>(m.Farbe));
        const double a = s_.TextWidth(m.Text);
        s_.Line(m.X, letzteMarkY_ - 0.15 * d, m.X + a, letzteMarkY_ - d, kWeiss, LineForm::BoxFilled);
        s_.SetCurrentY(letzteMarkY_);
        s_.SetCurrentX(w_.EchtzeitModus != 0 && j == letzte ? m.X + b5 : m.X);
        s_.Print(" " + m.Text, false);
        s_.SetCurrentX(m.X);
        s_.SetCurrentY(m.Y + d / 2);
        s_.Print("x", false);
    }
    s_.SetDrawWidth(1);
}

// The first pass clears and sets the scale, the last one draws without clearing. The curves
// therefore lie above bands and lines, and the filled scale column and time strip cover whatever
// reached into them.
void VudiChart::ChartUpdate()
{
    showchart(true, true);
    if (w_.TolBaenderZeigen)
        ShowToleranzband();
    ShowLinien();
    if (w_.SignaleZeigen)
        ShowText();
    showchart(false, false);
}

void VudiChart::Verbinde()
{
    // The hooks capture this chart, so it must outlive them or they must be replaced before it is
    // destroyed.
    w_.ChartVorbereiten = [this] {
        showchart(true, true);
        if (w_.TolBaenderZeigen)
            ShowToleranzband();
        s_.SetForeColor(kBlau);
        s_.SetDrawWidth(4);
    };
    w_.LinieZeichnen = [this](int32_t x0, float y0, int32_t x1, float y1, int32_t farbe, int breite) {
        s_.SetDrawWidth(breite);
        s_.Line(x0, y0, x1, y1, static_cast<uint32_t>(farbe));
    };
    w_.MarkeZeichnen = [this](const Marke& m) {
        const double h = std::fabs(s_.TextHeight("A"));
        s_.PSet(m.X, m.Y);
        if (m.Farbe != 0)
            s_.SetForeColor(static_cast<uint32_t>(m.Farbe));
        const double wt = s_.TextWidth(m.Text);
        s_.Line(m.X, m.Y, m.X + wt, m.Y - h, kWeiss, LineForm::BoxFilled);
        s_.PSet(m.X, m.Y);
        // A leading '_' is not printed; it only indents the text by three letter widths.
        if (!m.Text.empty() && m.Text[0] == '_') {
            s_.SetCurrentX(s_.CurrentX() + s_.TextWidth("XXX"));
            s_.Print(m.Text.substr(1));
        } else {
            s_.Print(m.Text);
        }
    };
}

}  // namespace vudi
