// The volume-analysis graphs as graph descriptions: the three stacked area/line axes of the bar
// graph and the polar graph, with the window's font size.
#pragma once
#include <cstdint>

#include "platform/graph/graph_description.h"

namespace tix {

struct VaBalkenGraph;
struct VaPolarGraph;

// The window's font size 0..2 as a point size.
int16_t va_schriftpunkte(int16_t schrift);
platform::graph::Beschreibung va_balken_beschreibung(const VaBalkenGraph& g, int16_t schrift);
platform::graph::Beschreibung va_polar_beschreibung(const VaPolarGraph& g, int16_t schrift);

}  // namespace tix
