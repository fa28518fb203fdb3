/*
 * Turns an object's stored text into its caption on the form and, while a chart prints, on the
 * printer. The painter splits the text with TextZerlegen, lets LinienNummern write index and
 * slope, draws the line, and then calls Beschriften, which starts from the position the line left
 * behind. Beschriften goes over the same lines twice, because the background box has to be down
 * before the text and its size is known only after measuring. BeschriftungsLauf carries surfaces,
 * clipping edges and the markup flag from one object to the next.
 */
#include "alarms/object_labels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "alarms/grafik_tabelle.h"
#include "alarms/object_painter.h"
#include "core/number_texts.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/text_helpers.h"
#include "platform/surface/surface.h"

namespace tix {

using platform::surface::Surface;

namespace {

const std::string kParagraf = "§";

struct Farbwort {
    const char* wort;
    int r, g, b;
};
const Farbwort kFarbwoerter[] = {
    {"BLAU", 0, 0, 255},      {"BLUE", 0, 0, 255},       {"RED", 255, 0, 0},        {"ROT", 255, 0, 0},
    {"LRED", 255, 127, 127},  {"LROT", 255, 127, 127},   {"LGRÜN", 127, 255, 127},  {"LGREEN", 127, 255, 127},
    {"LLRED", 255, 191, 191}, {"LLROT", 255, 191, 191},  {"LLGRÜN", 191, 255, 191}, {"LLGREEN", 191, 255, 191},
    {"GRÜN", 0, 255, 0},      {"GREEN", 0, 255, 0},      {"DGRÜN", 0, 64, 0},       {"DGREEN", 0, 64, 0},
    {"MGRÜN", 0, 128, 0},     {"MGREEN", 0, 128, 0},     {"CYAN", 0, 255, 255},     {"ORANGE", 255, 128, 0},
    {"GRAU", 160, 160, 160},  {"GELB", 255, 255, 0},     {"WEISS", 255, 255, 255},
};

// Vertical text steps in the form's scale: a line goes down the screen, whichever way y runs.
double zeilenHoehe(const Surface& f) { return f.ScaleHeight() < 0 ? -f.TextHeight("X") : f.TextHeight("X"); }
double breite(const Surface& f, const std::string& t) { return f.ScaleWidth() < 0 ? -f.TextWidth(t) : f.TextWidth(t); }

// Without a font name in Schrift4 the form keeps the font it has. Beschriften calls this once
// markup was seen, so font codes of one object do not carry over to the next.
void objektSchrift(Surface& f)
{
    if (Schrift4.Name.empty()) return;
    f.SetFontName(Schrift4.Name);
    f.SetFontSize(Schrift4.Groesse);
    f.SetFontBold(Schrift4.Fett != 0);
}

// Empty pieces stay as empty lines: "A;;B" gives three lines, and an empty text gives one.
std::vector<std::string> zeilen(const std::string& text)
{
    std::vector<std::string> r;
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = text.find(';', a);
        r.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return r;
}

// A markup line changes the font or the colour of the lines after it.
void markup(BeschriftungsLauf& l, const std::string& zeile)
{
    const std::size_t b = zeile.find(' ');
    const std::string code = zeile.substr(0, b);
    const std::string arg = b == std::string::npos ? std::string() : zeile.substr(b + 1);
    Surface& f = l.form;
    if (code == "'FN") f.SetFontName(arg);
    else if (code == "'FB") f.SetFontBold(core::Val(arg) != 0);
    else if (code == "'FS") f.SetFontSize(core::Val(arg));
    else if (code == "'FC") {
        // Checked before the cast, since converting a double outside the int32_t range is
        // undefined; such a number becomes 0, black.
        const double v = core::RoundHalfEven(core::Val(arg));
        f.SetForeColor(AlsFarbe(v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int32_t>(v) : 0));
    }
    l.markupGesehen = true;
}

int32_t druckfarbe(int32_t farbe) { return grafik_hooks::druckfarbe ? grafik_hooks::druckfarbe(farbe) : farbe; }

}  // namespace

int32_t Palettenfarbe(int16_t n, int16_t element)
{
    return grafik_hooks::palettenfarbe ? grafik_hooks::palettenfarbe(n, element) : 0;
}

// Keeps the low 24 bits. A stored -1 would come out as white, so callers test g.Farbe for -1
// before they get here.
uint32_t AlsFarbe(int32_t farbe) { return static_cast<uint32_t>(farbe) & 0xFFFFFFu; }

// The "}" is looked for in what the first step left, and its part replaces the other:
// "A:ROT}Ziel§B:BLAU" gives sicht "Ziel" and boxTeil "A:ROT". Without either sign boxTeil is
// empty.
void TextZerlegen(const std::string& gespeichert, std::string& sicht, std::string& boxTeil)
{
    sicht = gespeichert;
    boxTeil.clear();
    const std::size_t p = sicht.find(kParagraf);
    if (p != std::string::npos) {
        boxTeil = sicht.substr(p + kParagraf.size());
        sicht.erase(p);
    }
    const std::size_t k = sicht.find('}');
    if (k != std::string::npos) {
        boxTeil = sicht.substr(0, k);
        sicht.erase(0, k + 1);
    }
}

std::string Beschriftungstext(const std::string& sicht, int16_t alarmBits)
{
    std::string t = sicht;
    if (t.starts_with("_")) t.erase(0, 1);
    else {
        if (t.starts_with("RO:")) t.erase(0, 3);
        if (t.starts_with("R:")) t.erase(0, 2);
    }
    const int16_t richtung = alarmBits & 3;
    // Bits 0 and 1 hold the direction, bit 2 the "1x": 5 gives "v1x " and 2 gives "^ ", while 0
    // and 3 add nothing. Because the arrow comes first, a text starting with "'" no longer counts
    // as hidden in Beschriften once it has a direction.
    if (richtung == 1 || richtung == 2) t = std::string(richtung == 1 ? "v" : "^") + ((alarmBits & 4) ? "1x" : "") + " " + t;
    return t;
}

int32_t BoxFarbe(const BeschriftungsLauf& l, const std::string& boxTeil)
{
    const std::size_t p = boxTeil.find(':');
    if (p != std::string::npos) {
        const std::string wort = core::Cp1252Upper(core::Trim(boxTeil.substr(p + 1)));
        for (const Farbwort& w : kFarbwoerter)
            if (wort == w.wort) return Rgb(w.r, w.g, w.b);
    }
    return Palettenfarbe(l.fenster, 52);
}

void LinienNummern(BeschriftungsLauf& l, int32_t index, const GrafikSatz& g, const ClipPunkt& p1, const ClipPunkt& p2,
                  int16_t anzahl)
{
    if (LinienZahlen == 0 && LinienSteigung == 0) return;
    std::vector<Surface*> ziele{&l.form};
    if (l.drucker) ziele.push_back(l.drucker);
    for (Surface* f : ziele) {
        if (LinienZahlen != 0 && (g.AlarmBits & 3) == 0) f->PSet(p1.x, p1.y);
        if (anzahl == 2) f->PSet((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
        f->SetForeColor(AlsFarbe(f == l.drucker ? druckfarbe(Palettenfarbe(l.fenster, 28)) : Palettenfarbe(l.fenster, 28)));
        if (LinienZahlen != 0) f->Print(core::Str(index) + " ", false);
        // A vertical line has no slope and would divide by zero.
        if (LinienSteigung != 0 && p1.x != p2.x) f->Print(" S=" + Zahl3R8((p2.y - p1.y) / (p2.x - p1.x)), false);
    }
}

void Beschriften(BeschriftungsLauf& l, const GrafikSatz& g, const std::string& sicht, const std::string& boxTeil,
                 const ClipPunkt& p1, const ClipPunkt& p2, int32_t farbe)
{
    Surface& f = l.form;
    const std::string text = Beschriftungstext(sicht, g.AlarmBits);
    if (text.starts_with("'")) {
        // A hidden caption; pivot lines may still show their price.
        if (PivotWertanzeige != 0 && ((g.Typ == 2 && sicht.starts_with("'P:")) || (g.Typ >= 4 && g.Typ <= 8))) {
            // On a log scale y is the base-10 logarithm of the price: y = 2 shows 100.
            const float preis = l.logSkala != 0 ? static_cast<float>(std::pow(10.0, p1.y)) : p1.y;
            const std::string wert = text + " " + Preis2R8(preis, l.us32);
            f.SetForeColor(AlsFarbe(Palettenfarbe(l.fenster, 28)));
            f.SetCurrentX(p1.x + 4 * l.breiteC);
            f.SetCurrentY(p1.y);
            f.Print(wert, false);
            if (l.drucker) {
                l.drucker->SetCurrentX(p1.x);
                l.drucker->SetCurrentY(p1.y);
                l.drucker->Print(wert, false);
            }
        }
        return;
    }
    const double x0 = f.CurrentX(), y0 = f.CurrentY();
    const double h = zeilenHoehe(f);
    // GEZeigen uses the same test to draw the line from right to left. Both must agree, since the
    // caption starts where the line ended.
    const bool links = sicht.starts_with("_") || sicht.starts_with("FW:");
    double w = 0, ym = y0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool zeichnen = pass == 1;
        // Both passes must start in the same font, or the widths measured first would not fit the
        // text printed afterwards.
        if (l.markupGesehen) objektSchrift(f);
        if (zeichnen) f.SetCurrentY(y0);
        else ym = f.CurrentY();
        if (g.Typ == 12) {
            f.SetForeColor(AlsFarbe(Rgb(255, 0, 0)));
            f.Circle(f.CurrentX(), f.CurrentY(), l.breiteC / 3.0);
            if (l.drucker)
                l.drucker->Circle(l.drucker->CurrentX(), l.drucker->CurrentY(), l.drucker->TextWidth("c") / 3.0,
                                  AlsFarbe(druckfarbe(Rgb(255, 0, 0))));
        }
        if (g.Typ == 3) f.SetForeColor(AlsFarbe(Palettenfarbe(l.fenster, 53)));
        else if (g.Farbe != -1) f.SetForeColor(AlsFarbe(g.Farbe));
        else if (g.Typ != 15) f.SetForeColor(AlsFarbe(Palettenfarbe(l.fenster, g.Typ == 17 || g.Typ == 18 ? g.Typ + 60 : g.Typ + 25)));
        else f.SetForeColor(AlsFarbe(farbe));
        if (g.Typ >= 9 && g.Typ <= 11) {
            // w still holds the first pass's width here, so in the drawing pass the caption ends
            // at p1.x: with p1.x = 100 and w = 12 it starts at 88, or at links if that lies
            // further right.
            f.SetCurrentX(std::max<double>(p1.x - w, l.links));
            f.SetCurrentY(p1.y);
        }
        w = 0;
        // The lines stand one under the other from where the first begins: from the line's end
        // they ran past a box the right edge had moved to the left, and were cut there.
        const double xZeile = zeichnen ? f.CurrentX() : x0;
        for (const std::string& z : zeilen(text)) {
            if (z.starts_with("'")) {
                markup(l, z);
                continue;
            }
            if (zeichnen) {
                f.Print(z);
                f.SetCurrentX(xZeile);
            } else {
                ym += h;
            }
            w = std::max(w, breite(f, z));
        }
        // The box belongs to the first pass only; drawn again it would cover the text.
        if (zeichnen) break;
        // The background box behind the caption, in the box colour with a black border.
        double xb, yb;
        if (!links) {
            // Pushed back inside the right edge: p2.x = 90, w = 20 and rechts = 100 give a box
            // from 80 to 100.
            xb = std::min<double>(p2.x + w, l.rechts);
            yb = p2.y;
        } else {
            xb = p1.x;
            if (xb - w < l.links) xb = l.links + w;
            yb = p1.y;
        }
        const uint32_t schrift = f.ForeColor();
        f.SetFillColor(AlsFarbe(BoxFarbe(l, boxTeil)));
        f.SetFillStyle(platform::surface::FillStyle::Solid);
        // The line ends at xb - w, so the current x is left at the box's left edge, where the
        // drawing pass reads xZeile.
        f.Line(xb, ym, xb - w, yb, 0, platform::surface::LineForm::Box);
        f.SetFillStyle(platform::surface::FillStyle::Transparent);
        f.SetForeColor(schrift);
    }
    if (!l.drucker) return;
    Surface& d = *l.drucker;
    d.SetForeColor(AlsFarbe(g.Typ == 15 ? 0 : druckfarbe(Palettenfarbe(l.fenster, g.Typ + 25))));
    if (g.Typ == 9 || g.Typ == 10 || g.Typ == 11 || g.Typ == 17) {
        // PSet moves the current position, so it is saved and put back for the printed text.
        const double x = d.CurrentX(), y = d.CurrentY();
        d.PSet(p1.x, p1.y, 0);
        d.SetCurrentX(x);
        d.SetCurrentY(y);
    }
    const std::vector<std::string> teile = zeilen(sicht);
    const double dx = d.CurrentX();
    for (const std::string& z : teile) {
        d.Print(z);
        if (teile.size() > 1) d.SetCurrentX(dx);
    }
}

}  // namespace tix
