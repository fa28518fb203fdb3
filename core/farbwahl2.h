// The colour choice: FarbWahl asks for one colour with the colour dialog (32-bit colour, red in
// the lowest byte, in and out; unchanged on cancel), and FarbNamen names the display elements
// 1..99 the colour table and the chart palettes share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class QColor;

namespace tix {

void FarbWahl(int32_t& farbe);
// The colour value as Qt's colour.
QColor FarbQt(int32_t farbe);

// The names of the display elements 1..99 (entry 0 unused).
const std::vector<std::string>& FarbNamen();

}  // namespace tix
