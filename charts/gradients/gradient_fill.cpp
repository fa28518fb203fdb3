/*
 * Turns a two-colour gradient over a rectangle into vertices and index meshes for
 * Surface::PixelGradient. Corners given in the surface's scale pass through punkte_in_pixel first;
 * Fuellung then splits both colours into channels, derives each corner's channels from its
 * relative place and emits a rectangle. The symmetric modes are put together from up to two such
 * rectangles that meet at the centre line.
 */
#include "charts/gradients/gradient_fill.h"

#include "core/runtime/number_text.h"
#include "platform/surface/surface.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace tix {

Verlaufspunkte Verlaufspuffer{};

namespace {
namespace sf = platform::surface;

int32_t rgbVon(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The desktop's colours stand in for the system colours where the running application has a
// palette; the others keep the classic values.
int32_t systemfarbe(int index)
{
    static constexpr int32_t klassisch[31] = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF6633, 0xC8D0D4};
    // The table ends at index 30, while oleFarbe can pass up to 255; numbers beyond the table give
    // 0, which is black.
    if (index < 0 || index > 30) return 0;
    // The cast gives null when there is no application object or only a QCoreApplication, and then
    // the table value is used without touching the palette.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        const QPalette p = QGuiApplication::palette();
        switch (index) {
        case 4: case 15: case 22: case 30: return rgbVon(p.color(QPalette::Button));
        case 5: return rgbVon(p.color(QPalette::Base));
        case 7: case 8: case 18: return rgbVon(p.color(QPalette::ButtonText));
        case 13: return rgbVon(p.color(QPalette::Highlight));
        case 14: return rgbVon(p.color(QPalette::HighlightedText));
        case 16: return rgbVon(p.color(QPalette::Dark));
        case 20: return rgbVon(p.color(QPalette::Light));
        default: break;
        }
    }
    return klassisch[index];
}

// Byte 0 is red, 1 green, 2 blue, so 0x0000FF splits into 255, 0, 0. System colours are resolved
// before the split.
int anteil(int32_t farbe, int byte) { return (static_cast<uint32_t>(oleFarbe(farbe)) >> (8 * byte)) & 0xFF; }

// A colour byte into the 16-bit channel of a vertex: the byte in the upper 8 bits.
uint16_t kanal16(int byte) { return static_cast<uint16_t>(byte << 8); }

// The six channel bytes of one call: a value that rounds outside 0..255 is not stored, the
// channel keeps what it had.
struct Kanaele {
    int wert[2][3] = {};
    void setzen(int ecke, int kanal, double v)
    {
        // Rounding comes before the range test: 255.5 becomes 256 and is dropped, while 255.4
        // becomes 255 and is stored.
        const double r = core::RoundHalfEven(v);
        if (r >= 0 && r <= 255) wert[ecke][kanal] = static_cast<int>(r);
    }
};

enum class Verlauf { Linear, Erste, Zweite };

// Linear runs from k1 at t = 0 to k2 at t = 1. Erste reaches k2 already at 0.5, and Zweite runs
// back from k2 at 0.5 to k1 at 1. With k1 = 0 and k2 = 255, Erste at 0.1 and Zweite at 0.9 both
// give 51.
double kanalWert(Verlauf art, double t, int k1, int k2)
{
    switch (art) {
    case Verlauf::Linear: return t * (k2 - k1) + k1;
    case Verlauf::Erste: return 2 * t * (k2 - k1) + k1;
    case Verlauf::Zweite: return (t - 0.5) * 2 * (k1 - k2) + k2;
    }
    return 0;
}

// Holds the colours of one fill and the channels of its two corners. The channels start at 0 and
// survive from one rechteck to the next, so set both corners before each call. It keeps a
// reference to the surface and must not outlive it.
class Fuellung {
public:
    Fuellung(sf::Surface& s, int32_t f1, int32_t f2) : s_(s)
    {
        for (int k = 0; k < 3; ++k) {
            k1_[k] = anteil(f1, k);
            k2_[k] = anteil(f2, k);
        }
    }
    // The colour at relative place t for a corner.
    void farbe(int ecke, Verlauf art, double t)
    {
        for (int k = 0; k < 3; ++k) kanaele_.setzen(ecke, k, kanalWert(art, t, k1_[k], k2_[k]));
    }
    // Colour 2 itself for a corner.
    void zweite(int ecke)
    {
        for (int k = 0; k < 3; ++k) kanaele_.setzen(ecke, k, k2_[k]);
    }
    void rechteck(float x0, float y0, float x1, float y1, sf::GradientMode modus)
    {
        sf::GradientVertex v[2];
        ecke(v[0], x0, y0, kanaele_.wert[0]);
        ecke(v[1], x1, y1, kanaele_.wert[1]);
        static constexpr std::uint32_t netz[2] = {0, 1};
        s_.PixelGradient(v, 2, netz, 1, modus);
    }
    // Static because the four-corner mode builds its vertices without a Fuellung object's
    // channels.
    static void ecke(sf::GradientVertex& v, float x, float y, const int* bytes)
    {
        v.x = static_cast<int32_t>(core::RoundHalfEven(x));
        v.y = static_cast<int32_t>(core::RoundHalfEven(y));
        v.red = kanal16(bytes[0]);
        v.green = kanal16(bytes[1]);
        v.blue = kanal16(bytes[2]);
        v.alpha = 0;
    }

private:
    sf::Surface& s_;
    int k1_[3] = {}, k2_[3] = {};
    Kanaele kanaele_;
};

float entlang(const PunktSatz& p, bool x) { return x ? p.x : p.y; }

}  // namespace

int32_t oleFarbe(int32_t farbe)
{
    const auto u = static_cast<uint32_t>(farbe);
    // The shift must be unsigned: on a negative int32_t it would extend the sign and never compare
    // equal to 0x80. 0x8000000F asks for system colour 15; bytes 1 and 2 are ignored.
    if ((u >> 24) == 0x80) return systemfarbe(static_cast<int>(u & 0xFF));
    return farbe;
}

// Both arrays count from 1, so they need anzahl + 1 elements. On a 200 pixel wide surface scaled
// 0..20, x = 2 becomes 20. A negative height, where y grows upwards, works by the same formula.
void punkte_in_pixel(sf::Surface& ziel, const PunktSatz* quelle, PunktSatz* ziele, int16_t anzahl)
{
    // The old scale has to be read before the switch to pixels replaces it; it is also what the
    // last line restores.
    const double t = ziel.ScaleTop(), l = ziel.ScaleLeft(), h = ziel.ScaleHeight(), w = ziel.ScaleWidth();
    ziel.SetScaleMode(sf::ScaleMode::Pixel);
    const double t2 = ziel.ScaleTop(), l2 = ziel.ScaleLeft(), h2 = ziel.ScaleHeight(), w2 = ziel.ScaleWidth();
    for (int i = 1; i <= anzahl; ++i) {
        // An axis of zero extent is skipped to avoid dividing by zero, and the target keeps its
        // value there.
        if (w != 0) ziele[i].x = static_cast<float>((quelle[i].x - l) / w * w2 + l2);
        if (h != 0) ziele[i].y = static_cast<float>((quelle[i].y - t) / h * h2 + t2);
    }
    ziel.Scale(l, t, l + w, t + h);
}

void verlauf_flaeche(sf::Surface& ziel, float x1, float y1, float x2, float y2, int32_t farbe1, int32_t farbe2, int16_t modus,
                     const Verlaufspunkte& punkte)
{
    // Returning before punkte_in_pixel leaves the surface's scale mode untouched for an unknown
    // mode.
    if (modus < 0 || modus > 4) return;
    // The order is decided by y alone, and only the symmetric modes use r1 and r2.
    const bool getauscht = punkte[1].y > punkte[2].y;
    const PunktSatz r1 = getauscht ? punkte[2] : punkte[1];
    const PunktSatz r2 = getauscht ? punkte[1] : punkte[2];
    PunktSatz ecken[3] = {{}, {x1, y1}, {x2, y2}};
    PunktSatz px[3] = {};
    punkte_in_pixel(ziel, ecken, px, 2);
    const PunktSatz p1 = px[1], p2 = px[2];
    Fuellung f(ziel, farbe1, farbe2);

    if (modus == 0 || modus == 2) {
        const bool x = modus == 2;
        // Each relative point colours its own corner, in whichever order they lie.
        f.farbe(0, Verlauf::Linear, entlang(punkte[1], x));
        f.farbe(1, Verlauf::Linear, entlang(punkte[2], x));
        f.rechteck(p1.x, p1.y, p2.x, p2.y, x ? sf::GradientMode::RectH : sf::GradientMode::RectV);
        return;
    }
    if (modus == 4) {
        // Corner 1 and the corner below it in colour 1; corner 2 and the corner right of corner 1
        // in colour 2.
        int c1[3], c2[3];
        for (int k = 0; k < 3; ++k) {
            c1[k] = anteil(farbe1, k);
            c2[k] = anteil(farbe2, k);
        }
        sf::GradientVertex v[4];
        Fuellung::ecke(v[0], p1.x, p1.y, c1);
        Fuellung::ecke(v[1], p2.x, p1.y, c2);
        Fuellung::ecke(v[2], p2.x, p2.y, c2);
        Fuellung::ecke(v[3], p1.x, p2.y, c1);
        // The four possible triples of the corners, which cover the rectangle twice. The relative
        // places play no part in this mode.
        static constexpr std::uint32_t netz[12] = {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3};
        ziel.PixelGradient(v, 4, netz, 4, sf::GradientMode::Triangle);
        return;
    }
    // Symmetric: colour 1 at both edges of the whole gradient, colour 2 on its centre line.
    const bool x = modus == 3;
    const auto modusFlaeche = x ? sf::GradientMode::RectH : sf::GradientMode::RectV;
    const float a1 = entlang(r1, x), a2 = entlang(r2, x);
    const float pa1 = entlang(p1, x), pa2 = entlang(p2, x);
    // m is the pixel position of the centre line. Places 0.25 and 1 over pixels 0..90 give t = 1/3
    // and m = 30. Equal places would divide by zero, so m then stays on corner 1.
    float m = pa1;
    if (a1 != a2) {
        const float t = static_cast<float>((0.5 - a1) / (a2 - a1));
        m = static_cast<float>(pa1 + (pa2 - pa1) * t);
    }
    // Builds a point from a position along the gradient and one across it, so both directions
    // share the code below.
    const auto punkt = [x](float a, float b) { return x ? PunktSatz{a, b} : PunktSatz{b, a}; };
    const float pb1 = entlang(p1, !x), pb2 = entlang(p2, !x);
    // The part before the centre line. Places 0.1 and 0.4 lie wholly in it and fill up to corner
    // 2; if corner 2 lies beyond 0.5, the part stops at m in pure colour 2.
    if (a1 <= 0.5f) {
        f.farbe(0, Verlauf::Erste, a1);
        if (a2 <= 0.5f) f.farbe(1, Verlauf::Erste, a2);
        else f.zweite(1);
        const PunktSatz e = punkt(a2 <= 0.5f ? pa2 : m, pb2);
        f.rechteck(p1.x, p1.y, e.x, e.y, modusFlaeche);
    }
    // A section ending exactly at 0.5 still goes on: its second part has no extent, unless both
    // places are 0.5, when it covers the whole rectangle in colour 2.
    if (a2 < 0.5f) return;
    if (a1 < 0.5f) f.zweite(0);
    else f.farbe(0, Verlauf::Zweite, a1);
    f.farbe(1, Verlauf::Zweite, a2);
    // Starts at m if the first part was painted up to there, otherwise at corner 1, and on corner
    // 1's side across the gradient so that it spans the full breadth.
    const PunktSatz s = punkt(a1 <= 0.5f ? m : pa1, pb1);
    f.rechteck(s.x, s.y, p2.x, p2.y, modusFlaeche);
}

void verlauf_horizontal(sf::Surface& ziel, float x1, float y1, float x2, float y2, int32_t farbe1, int32_t farbe2, int16_t modus,
                        const Verlaufspunkte&)
{
    // The coordinates are already pixels, so the scale is neither read nor changed here. The
    // relative places are ignored: the fill runs from full colour 1 to full colour 2.
    if (modus != 2) return;
    Fuellung f(ziel, farbe1, farbe2);
    f.farbe(0, Verlauf::Linear, 0);
    f.farbe(1, Verlauf::Linear, 1);
    f.rechteck(x1, y1, x2, y2, sf::GradientMode::RectH);
}

void verlauf_vertikal(sf::Surface& ziel, int32_t farbe1, int32_t farbe2)
{
    // Element 0 is only a filler, because punkte_in_pixel starts at 1.
    PunktSatz ecken[3] = {{}, {0, 0}, {100, 100}};
    PunktSatz px[3] = {};
    punkte_in_pixel(ziel, ecken, px, 2);
    Fuellung f(ziel, farbe1, farbe2);
    f.farbe(0, Verlauf::Linear, 0);
    f.farbe(1, Verlauf::Linear, 1);
    f.rechteck(px[1].x, px[1].y, px[2].x, px[2].y, sf::GradientMode::RectV);
}

}  // namespace tix
