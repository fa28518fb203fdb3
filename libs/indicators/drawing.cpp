/*
 * Turns rows of floats, indexed by bar, into lines on a Surface. The chart routines share one
 * path: MakeBox derives scales and limits, Range checks the row, and Box converts each accepted
 * value to dots. These checks come before an OwnPen is built, so a refused call leaves the surface
 * untouched. The pen then swaps in colour and width and puts the old ones back when it goes out of
 * scope.
 */
#include "libs/indicators/qvx6_32.h"

#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ind_drawing {

using platform::surface::Surface;

// Float-to-dot truncation toward zero; far-off values saturate rather than overflow.
int Dot(double v)
{
    // std::clamp passes NaN through, and casting NaN to int is undefined, so it is dealt with
    // first.
    if (std::isnan(v)) return 0;
    constexpr double kLimit = 1073741824.0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The routine's own solid pen; the surface gets its previous pen back at the end of the call.
class OwnPen {
public:
    // The old pen is read in the initialiser list, before the body changes it. The surface is held
    // by reference and must outlive this object.
    OwnPen(Surface& s, int32_t col, int width)
        : s_(s), color_(s.ForeColor()), width_(s.DrawWidth()), style_(s.GetDrawStyle())
    {
        s.SetForeColor(static_cast<platform::surface::Color>(col));
        s.SetDrawWidth(width);
        s.SetDrawStyle(platform::surface::DrawStyle::Solid);
    }
    ~OwnPen()
    {
        s_.SetForeColor(color_);
        s_.SetDrawWidth(width_);
        s_.SetDrawStyle(style_);
    }
    OwnPen(const OwnPen&) = delete;
    OwnPen& operator=(const OwnPen&) = delete;

private:
    Surface& s_;
    platform::surface::Color color_;
    int width_;
    platform::surface::DrawStyle style_;
};

// The box's mapping from bars and values to dots.
struct Box {
    // xscale is dots per bar, yscale dots per unit of value. If y1 is below y2, yscale is
    // negative, and y1 still lands on dot 0 and y2 on py.
    double x1, y1, y2, py, xscale, yscale;
    double lo, hi;  // the drawable values lie strictly between these

    int X(double bar) const { return Dot(xscale * (bar - x1)); }
    // Dots grow downwards: with y1 = 110, y2 = 100 and py = 200, yscale is 20 and the value 105
    // gives 200 - 20 * 5 = 100.
    int Y(double v) const { return Dot(py - yscale * (v - y2)); }
    // Strict on both sides and false for NaN, so a value exactly on an edge is left out too.
    bool Inside(float v) const { return v > lo && v < hi; }
    bool Drawable(float v) const { return v != 0.0f && Inside(v); }
};

// The common start: false (nothing to draw) for an empty box or a zero scale.
bool MakeBox(float x1, float x2, float y1, float y2, float px, float py, Box& b)
{
    if (x1 == x2 || y1 == y2) return false;
    b.x1 = x1;
    b.y1 = y1;
    b.y2 = y2;
    b.py = py;
    b.xscale = double(px) / (double(x2) - x1);
    b.yscale = double(py) / (double(y1) - y2);
    b.lo = std::min(y1, y2);
    b.hi = std::max(y1, y2);
    // A px of 0 gives a zero scale and is refused here, which is what lets LineStep and LineAndBar
    // divide by px later. The finite test stops NaN and infinite scales.
    return b.xscale != 0.0 && b.yscale != 0.0 && std::isfinite(b.xscale) && std::isfinite(b.yscale);
}

// A bar range the routine may read: from element 0 on, not reversed.
bool Range(const float* q, int16_t von, int16_t bis) { return q != nullptr && von >= 0 && von <= bis; }

// Bars to advance per drawn point, at least 1 so that the loops adding it always move on. It is
// taken from bis, not from the length of the range: bis = 1000 on px = 400 gives 2.5, cut to 2.
int LineStep(int16_t bis, float px, int16_t s)
{
    if (s == 0) return 1;
    return std::max(1, Dot(double(bis) / px));
}

// The line of tlinechart2 and tlinechart: polyline through the buffer.
void PolyChart(Surface* dc, float x1, float x2, float y1, float y2, float px, float py,
               int32_t col, int width, const float* q, int16_t von, int16_t bis, int16_t s,
               tpoint* a)
{
    Box b;
    if (!dc || !a || !MakeBox(x1, x2, y1, y2, px, py, b) || !Range(q, von, bis)) return;
    const int step = LineStep(bis, px, s);
    int first = von;
    while (first <= bis && !b.Drawable(q[first])) ++first;
    if (first > bis) return;
    a[0] = {b.X(first), b.Y(q[first])};
    int k = 0;
    // Starting at first again makes a[1] repeat a[0], so von = 1 and bis = 3 without gaps fill
    // a[0] to a[3]. Undrawable bars store no point, and the line runs straight across them.
    for (int i = first; i <= bis; i += step)
        if (b.Drawable(q[i])) a[++k] = {b.X(i), b.Y(q[i])};
    OwnPen pen(*dc, col, width);
    dc->PixelPolyline(a, k + 1);
}

void BarChart(Surface* dc, float x1, float x2, float y1, float y2, float px, float py,
              int32_t col, int width, const float* q, int16_t von, int16_t bis)
{
    Box b;
    if (!dc || !MakeBox(x1, x2, y1, y2, px, py, b) || !Range(q, von, bis)) return;
    // Element 0 holds the base value and is read even when von is greater than 0. With y2 = 100,
    // py = 200, yscale = 20 and q[0] = 0 this gives 2200, which the next step moves up to 197.
    int ybase = Dot(py + (double(y2) - q[0]) * b.yscale);
    // A base below the box is drawn just above its bottom edge.
    if (ybase > py) ybase = Dot(double(py) - 3);
    if (ybase == py) return;
    OwnPen pen(*dc, col, width);
    for (int i = von; i <= bis; ++i) {
        if (!b.Drawable(q[i])) continue;
        const int x = b.X(i);
        dc->PixelMoveTo(x, ybase);
        dc->PixelLineTo(x, b.Y(q[i]));
    }
}

void Segment(Surface& dc, int xa, int ya, int xb, int yb)
{
    dc.PixelMoveTo(xa, ya);
    dc.PixelLineTo(xb, yb);
}

// One bar a dot: a line while bars have no range, then price bars with the close to the right.
void SingleBars(Surface& dc, const Box& b, int tick, const float* c, const float* h,
                const float* l, int16_t von, int16_t bis)
{
    // Line mode ends for good at the first bar with a non-zero close and a high that differs from
    // its low, even if that close lies outside the box.
    bool lineMode = true;
    bool lineStarted = false;
    for (int i = von; i <= bis; ++i) {
        if (lineMode && b.Drawable(c[i]) && h[i] == l[i]) {
            // Line points sit one bar further right than price bars: with xscale 10 and x1 = 1,
            // bar 1 goes to dot 10 here but to dot 0 in X().
            const int x = Dot(b.xscale * (i - b.x1 + 1));
            const int y = b.Y(c[i]);
            if (!lineStarted) dc.PixelMoveTo(x, y);
            lineStarted = true;
            dc.PixelLineTo(x, y);
            continue;
        }
        if (lineMode && c[i] != 0.0f && h[i] != l[i]) lineMode = false;
        if (!b.Drawable(c[i])) continue;
        const int x = b.X(i);
        const int yc = b.Y(c[i]);
        Segment(dc, x, yc, x + tick, yc);
        if (b.Inside(h[i]) && b.Inside(l[i])) Segment(dc, x, b.Y(h[i]), x, b.Y(l[i]));
    }
}

// Several bars a dot: the group's close to the left, its highest high and lowest low.
void GroupBars(Surface& dc, const Box& b, int tick, int group, const float* c, const float* h,
               const float* l, int16_t von, int16_t bis)
{
    // k is the last bar of each group. With von = 1, bis = 10 and group = 3 it takes 3, 6 and 9;
    // the incomplete rest, bar 10, is not drawn. An undrawable close drops its whole group.
    for (int k = von - 1 + group; k <= bis; k += group) {
        if (!b.Drawable(c[k])) continue;
        const int x = b.X(k);
        const int yc = b.Y(c[k]);
        Segment(dc, x, yc, x - tick, yc);
        // Start values for the search. If the group has no high, hi stays 0, and a box that begins
        // at 0 or above rejects it below.
        float hi = 0.0f, lo = 999999.0f;
        for (int j = k - group + 1; j <= k; ++j) {
            if (h[j] != 0.0f && h[j] > hi) hi = h[j];
            if (l[j] != 0.0f && l[j] < lo) lo = l[j];
        }
        if (b.Inside(hi) && b.Inside(lo)) Segment(dc, x, b.Y(hi), x, b.Y(lo));
    }
}

void LineAndBar(Surface* dc, float x1, float x2, float y1, float y2, float px, float py,
                int32_t col, int width, const float* c, const float* h, const float* l,
                int16_t von, int16_t bis, int16_t gruppe)
{
    Box b;
    if (!dc || !MakeBox(x1, x2, y1, y2, px, py, b) || !Range(c, von, bis) || !h || !l) return;
    // Whole bars per dot: 1000 bars across 400 dots give 2.5, cut to 2. A result of 1 uses
    // SingleBars, just as gruppe 0 does.
    const int group = gruppe == 0 ? 1 : std::max(1, Dot((double(x2) - x1) / px));
    const int tick = std::max(1, Dot(b.xscale * 0.9));
    OwnPen pen(*dc, col, width);
    if (group == 1)
        SingleBars(*dc, b, tick, c, h, l, von, bis);
    else
        GroupBars(*dc, b, tick, group, c, h, l, von, bis);
}

// The test texts are fixed; a count beyond them draws the whole text.
std::string_view Head(std::string_view s, int16_t n)
{
    // Clamping before the cast keeps a negative n from turning into a huge size_t.
    return s.substr(0, static_cast<size_t>(std::clamp<int>(n, 0, static_cast<int>(s.size()))));
}

}  // namespace ind_drawing

void tlinechart2(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                 float px, float py, int32_t col, int16_t dicke, const float* q, int16_t von,
                 int16_t bis, int16_t s, tpoint* a)
{
    ind_drawing::PolyChart(hDC, x1, x2, y1, y2, px, py, col, dicke, q, von, bis, s, a);
}

void tlinechart(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                float px, float py, int32_t col, const float* q, int16_t von, int16_t bis,
                int16_t s, tpoint* a)
{
    ind_drawing::PolyChart(hDC, x1, x2, y1, y2, px, py, col, 1, q, von, bis, s, a);
}

void tlinechart3(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                 float px, float py, int32_t col, int16_t dicke, const float* q, int16_t von,
                 int16_t bis, int16_t s)
{
    using namespace ind_drawing;
    Box b;
    if (!hDC || !MakeBox(x1, x2, y1, y2, px, py, b) || !Range(q, von, bis)) return;
    const int step = LineStep(bis, px, s);
    int first = von;
    while (first <= bis && !b.Drawable(q[first])) ++first;
    if (first > bis) return;
    OwnPen pen(*hDC, col, dicke);
    // Sets the start position. The loop begins at the same bar, so its first line has no length
    // and each later one continues from the last drawn value.
    hDC->PixelMoveTo(b.X(first), b.Y(q[first]));
    for (int i = first; i <= bis; i += step)
        if (b.Drawable(q[i])) hDC->PixelLineTo(b.X(i), b.Y(q[i]));
}

void tbarchart2(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                float px, float py, int32_t col, int16_t dicke, const float* q, int16_t von,
                int16_t bis)
{
    ind_drawing::BarChart(hDC, x1, x2, y1, y2, px, py, col, dicke, q, von, bis);
}

void tbarchart(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
               float px, float py, int32_t col, const float* q, int16_t von, int16_t bis)
{
    ind_drawing::BarChart(hDC, x1, x2, y1, y2, px, py, col, 1, q, von, bis);
}

void tlineandbar2(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                  float px, float py, int32_t col, int16_t dicke, const float* schluss,
                  const float* hoch, const float* tief, int16_t von, int16_t bis, int16_t gruppe)
{
    ind_drawing::LineAndBar(hDC, x1, x2, y1, y2, px, py, col, dicke, schluss, hoch, tief, von,
                            bis, gruppe);
}

void tlineandbar(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                 float px, float py, int32_t col, const float* schluss, const float* hoch,
                 const float* tief, int16_t von, int16_t bis, int16_t gruppe)
{
    ind_drawing::LineAndBar(hDC, x1, x2, y1, y2, px, py, col, 1, schluss, hoch, tief, von, bis,
                            gruppe);
}

void draw(platform::surface::Surface* hDC, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
          int32_t col)
{
    if (!hDC) return;
    ind_drawing::OwnPen pen(*hDC, col, 1);
    ind_drawing::Segment(*hDC, sx, sy, ex, ey);
}

void tx(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2, float /*px*/,
        float /*py*/, int32_t col, int16_t /*dicke*/, const float* /*q*/, int16_t von,
        int16_t bis, int16_t /*s*/, tpoint* a)
{
    if (!hDC || !a || x1 == x2 || y1 == y2) return;
    int n = 0;
    // k is a coordinate, not an index into a row, so a negative von works. With von = 3 and bis =
    // 5, a[1] to a[3] are filled and four points drawn, so a needs bis - von + 2.
    for (int k = von; k <= bis; ++k) a[++n] = {k, k};
    ind_drawing::OwnPen pen(*hDC, col, 2);
    hDC->PixelPolyline(a, n + 1);
}

void text(platform::surface::Surface* hDC, int16_t x, int16_t y, int16_t n)
{
    if (!hDC || n <= 0) return;
    hDC->PixelTextOut(x, y, ind_drawing::Head("12345678901234567890", n));
}

void text2(platform::surface::Surface* hDC, int16_t x, int16_t y, int16_t n)
{
    if (!hDC) return;
    if (n > 0) hDC->PixelTextOut(x, y, ind_drawing::Head("12121212", n));
    // Drawn even when n is 0 or less, and with the pen the surface already has, as no OwnPen is
    // set up here.
    hDC->PixelLineTo(x, y);
}
