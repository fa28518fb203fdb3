// Which drawing object, and which of its handles, lies under the cursor. The candidates are the
// pick list the drawing-object painter fills for one chart; distances are measured in pixels
// with the chart units per pixel stored beside the entries.
#pragma once
#include <array>
#include <cstdint>

namespace tix {

inline constexpr int16_t AuswahlMax = 300;

struct AuswahlPunkt {
    float x = 0;
    float y = 0;
    float frei = 0;
};
// Per entry 1..AuswahlZahl: point 0 the middle, 1 the first end, 2 the second end.
extern std::array<std::array<AuswahlPunkt, 3>, AuswahlMax + 1> AuswahlElemente;
extern std::array<int32_t, AuswahlMax + 1> AuswahlIndex;
extern int16_t AuswahlZahl;
extern int16_t AuswahlChart;
extern float AuswahlPixelX;
extern float AuswahlPixelY;

float abstand_strecke(float x, float y, float x1, float y1, float x2, float y2);
void naechstes_element(float x, float y, int16_t& nr, int16_t& griff);

void ResetHitTest();

}  // namespace tix
