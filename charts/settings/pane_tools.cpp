/*
 * Converts between pane heights in percent and slider positions in window units, captions the
 * indicator picker and locks chart windows. Row n of YSkalen describes n + 1 panes, each with a
 * start and a height. Laden turns that row into sliders, the form moves them, and OK turns them
 * back into the row.
 */
#include "charts/settings/pane_tools.h"

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/runtime/number_text.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"

#include <algorithm>

namespace tix {

void SizerLogik::Laden(int16_t anzahl, float innenHoehe)
{
    n = std::clamp<int16_t>(anzahl, 0, 9);
    Hoehe = innenHoehe;
    Slider.fill(0);
    float summe = 0;
    for (int i = 0; i < n; ++i) {
        // Running sum of the heights: 60, 20 and 20 percent in a height of 400 put the sliders at
        // 240 and 320.
        summe += YSkalen[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)].Hoehe;
        Slider[static_cast<std::size_t>(i + 1)] = summe / 100 * Hoehe;
    }
}

void SizerLogik::OK()
{
    // Without a height the division below would be by zero, so YSkalen stays as it is.
    if (n <= 0 || Hoehe <= 0) return;
    std::array<float, 11> p{};
    // Kept inside the window, so that no pane gets a negative height.
    for (int k = 1; k <= n; ++k)
        p[static_cast<std::size_t>(k)] = std::clamp(Slider[static_cast<std::size_t>(k)] / Hoehe * 100, 0.0f, 100.0f);
    // Sliders may have been dragged past each other. Sorted, 80 and 50 percent become 50 and 80,
    // giving heights 50, 30 and 20.
    std::sort(p.begin() + 1, p.begin() + n + 1);
    auto& zeile = YSkalen[static_cast<std::size_t>(n)];
    zeile[0] = {0, p[1]};
    for (int i = 1; i < n; ++i)
        zeile[static_cast<std::size_t>(i)] = {p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i + 1)] - p[static_cast<std::size_t>(i)]};
    zeile[static_cast<std::size_t>(n)] = {p[static_cast<std::size_t>(n)], 100 - p[static_cast<std::size_t>(n)]};
}

void SizerLogik::DEF()
{
    // Takes effect in YSkalen at once, without waiting for OK.
    YSkalen[static_cast<std::size_t>(n)] = YSkalenVorgabe[static_cast<std::size_t>(n)];
    Laden(n, Hoehe);
}

int16_t SizerLogik::Gegriffen(float y) const
{
    for (int16_t k = 1; k <= n; ++k) {
        // If two sliders are in reach, the lower number wins.
        const float d = Slider[static_cast<std::size_t>(k)] - y;
        if (d > -5 && d < 5) return k;
    }
    return 0;
}

std::vector<std::string> IndSelTexte(int16_t w, const std::vector<int16_t>& kandidaten)
{
    std::vector<std::string> t;
    if (w < 1 || w > kChartFensterMax) return t;
    for (int16_t s : kandidaten) {
        if (s < 13 || s > 20) continue;
        const int16_t typ = Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)].IndTyp;
        const std::string name = typ >= 0 && typ < kIndikatorTypen ? IndikatorNamen[static_cast<std::size_t>(typ)] : "";
        // Slots 13 to 20 are shown as 1 to 8.
        t.push_back("Ind." + core::Str(static_cast<int16_t>(s - 12)) + " " + name);
    }
    return t;
}

void ChartsSperren(const std::array<bool, 31>& gesperrt)
{
    for (std::size_t i = 1; i <= kChartFensterMax; ++i)
        if (ChartGeladen[i] != 0 && ChartForm[i]) ChartForm[i]->setEnabled(!gesperrt[i]);
}

void ChartsFreigeben()
{
    for (std::size_t i = 1; i <= kChartFensterMax; ++i)
        if (ChartGeladen[i] != 0 && ChartForm[i]) ChartForm[i]->setEnabled(true);
}

}  // namespace tix
