/*
 * Defines the state that chart paints share, with one function to clear the per-window axis tables
 * and another to reset everything, which calls the first.
 */
#include "charts/rendering/paint_state.h"

#include "charts/windows/chart_windows.h"

namespace tix {

std::array<std::array<AchsenMarke, kAchsenMarken + 1>, 31> AchsenMarken{};
std::array<int16_t, 31> UpdateBreite{};
int16_t Druckstrichart = 0;
float SkalaVon = 0, SkalaBis = 0;
std::array<float, 31> SkalaUnten{};
int16_t DatumsachseStopp = 0;
int16_t DatenExportAn = 0;
std::string DatenExportDatei;
int16_t DatenErzeugen = 0;

void AchsenTabellenLeeren()
{
    // Marks and their counts are cleared together, so no count refers to emptied marks.
    for (auto& fenster : AchsenMarken) fenster.fill(AchsenMarke{});
    AchsenMarkenZahl.fill(0);
    UpdateBreite.fill(0);
}

void ResetPaintState()
{
    AchsenTabellenLeeren();
    Druckstrichart = 0;
    SkalaVon = SkalaBis = 0;
    SkalaUnten.fill(0);
    // SignallisteAn, LinienRedrawChart and ChartProtokollAn are reset here although defined
    // elsewhere.
    DatumsachseStopp = SignallisteAn = LinienRedrawChart = 0;
    ChartProtokollAn = DatenExportAn = DatenErzeugen = 0;
    DatenExportDatei.clear();
}

}  // namespace tix
