// The Dadezerudi run as a graph description: price, the three averages and the zero line over
// the drawn window of points (with "+-" the running result below them on an axis of its own), the
// title and status line, signal marks and time labels.
#pragma once
#include <string>
#include <vector>

#include "platform/graph/graph_description.h"

namespace grid {

struct RasterSatz;
struct RasterTabellen;
struct Anzeigefenster;
struct SignalMarke;
struct GrafikOptionen;

// Date, time, position and exit of the last point, and the last non-zero price.
std::string RasterUntertitel(const RasterSatz& r, const RasterTabellen& t);
// markenGross: the larger mark text (half the screen is wider than the graph). The options'
// "+-" adds the series "G/V" on a second axis, "Zoombar" lets the user zoom by rubber band.
platform::graph::Beschreibung RasterBeschreibung(const RasterSatz& r, const RasterTabellen& t, const Anzeigefenster& a,
                                                 const std::string& titel, const std::vector<SignalMarke>& marken,
                                                 bool markenGross, const GrafikOptionen& optionen);

// Sets grid::rasterGraph to a graph of platform/graph in the window's place; its settings are
// kept in rmoveop.prm by the window (read when it opens, written when it closes).
void RegistriereRasterGraph();

}  // namespace grid
