// Drawing of series into a caller's box on a drawing surface, in device dots as on a window's
// device context: line charts, bar charts from a base line, price bars, a single line and small
// test texts. Each routine draws with its own pen and leaves the surface's pen as it found it.
// A box is x1..x2 (bars at the left and right edge), y1..y2 (values at top and bottom), px x py dots.
#pragma once
#include "platform/surface/pixel_point.h"

#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace platform::surface {
class Surface;
}

// A point of the polyline buffers: two 32-bit integers (x, y).
using tpoint = platform::surface::PixelPoint;

// Polyline through the drawable values von..bis (every step-th bar with s set); point 0 of a is
// the first drawable bar, which is appended once more. a needs bis - von + 2 points.
QVX6_EXPORT void tlinechart2(platform::surface::Surface* hDC, float x1, float x2, float y1,
                             float y2, float px, float py, int32_t col, int16_t dicke,
                             const float* q, int16_t von, int16_t bis, int16_t s, tpoint* a);
QVX6_EXPORT void tlinechart(platform::surface::Surface* hDC, float x1, float x2, float y1,
                            float y2, float px, float py, int32_t col, const float* q,
                            int16_t von, int16_t bis, int16_t s, tpoint* a);
// As tlinechart2, drawn segment by segment without a buffer.
QVX6_EXPORT void tlinechart3(platform::surface::Surface* hDC, float x1, float x2, float y1,
                             float y2, float px, float py, int32_t col, int16_t dicke,
                             const float* q, int16_t von, int16_t bis, int16_t s);
// Vertical bars from the base line at the value of q[0] to each drawable value.
QVX6_EXPORT void tbarchart2(platform::surface::Surface* hDC, float x1, float x2, float y1,
                            float y2, float px, float py, int32_t col, int16_t dicke,
                            const float* q, int16_t von, int16_t bis);
QVX6_EXPORT void tbarchart(platform::surface::Surface* hDC, float x1, float x2, float y1,
                           float y2, float px, float py, int32_t col, const float* q,
                           int16_t von, int16_t bis);
// Price bars (close tick and high-low line) that are a line while bars have no range; with
// gruppe set, several bars per dot are drawn as one bar.
QVX6_EXPORT void tlineandbar2(platform::surface::Surface* hDC, float x1, float x2, float y1,
                              float y2, float px, float py, int32_t col, int16_t dicke,
                              const float* schluss, const float* hoch, const float* tief,
                              int16_t von, int16_t bis, int16_t gruppe);
QVX6_EXPORT void tlineandbar(platform::surface::Surface* hDC, float x1, float x2, float y1,
                             float y2, float px, float py, int32_t col, const float* schluss,
                             const float* hoch, const float* tief, int16_t von, int16_t bis,
                             int16_t gruppe);
// One line of width 1.
QVX6_EXPORT void draw(platform::surface::Surface* hDC, int32_t sx, int32_t sy, int32_t ex,
                      int32_t ey, int32_t col);
// Test figure: polyline from a[0] as given through (k, k), k = von..bis, written to a[1..].
QVX6_EXPORT void tx(platform::surface::Surface* hDC, float x1, float x2, float y1, float y2,
                    float px, float py, int32_t col, int16_t dicke, const float* q, int16_t von,
                    int16_t bis, int16_t s, tpoint* a);
// Test texts at (x, y): the first n characters of "12345678901234567890", resp. of "12121212"
// followed by a line from the current position to (x, y).
QVX6_EXPORT void text(platform::surface::Surface* hDC, int16_t x, int16_t y, int16_t n);
QVX6_EXPORT void text2(platform::surface::Surface* hDC, int16_t x, int16_t y, int16_t n);
