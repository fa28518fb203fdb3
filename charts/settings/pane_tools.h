// Small chart tools: the pane sizer (how a chart's height is shared by its panes, per number of
// panes), the indicator picker of a pane holding several indicators, and the chart lock.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// The sizer's sliders for n + 1 panes: slider k (1..n) at the lower edge of pane k - 1, in the
// window's units (inner height h).
class SizerLogik {
public:
    int16_t n = 0;
    float Hoehe = 0;
    std::array<float, 11> Slider{};  // 1..n

    void Laden(int16_t anzahl, float innenHoehe);  // from YSkalen(n, ...)
    // "OK": the sliders, kept inside the window, sorted and written into YSkalen(n, 0..n).
    void OK();
    // "DEF": row n of YSkalen from YSkalenVorgabe, then the sliders again.
    void DEF();
    // The slider within 5 units of y, 0 = none.
    int16_t Gegriffen(float y) const;
};

// Captions of the picker's boxes for the candidate slots of window w: "Ind. 1 RSI".
std::vector<std::string> IndSelTexte(int16_t w, const std::vector<int16_t>& kandidaten);

// "Sperren": every loaded chart window takes the state of its box (gesperrt[i], i = 1..30).
void ChartsSperren(const std::array<bool, 31>& gesperrt);
void ChartsFreigeben();

}  // namespace tix
