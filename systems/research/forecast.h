// Forecast files: time-of-day profiles of pivot strengths, swings or volume summed by minute
// and written as <folder>.PF<n> for the charts' forecast curves.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace research {

// Bars 1..N (index 0 unused): close, high, low, volume; 0 = no data.
struct PrognoseBars {
  std::vector<float> close, high, low, volumen;
  std::vector<double> zeit;  // date-time of each bar (ticks: their own time)
  int32_t anzahl() const { return static_cast<int32_t>(close.size()) - 1; }
};

void pivotpoints(const PrognoseBars& b, std::vector<float>& r1, std::vector<float>& r2, float minimum, float rueckblick);
void pofix(const PrognoseBars& b, std::vector<float>& r1, std::vector<float>& r2, float umkehr, int variante);

// Kind 0..4: fills r1 and r2, sums them by the minute of each bar's time and returns the lines
// of the file ("ASCII3A" first).
std::vector<std::string> Prognosezeilen(int art, const PrognoseBars& b, float parameter1, float parameter2);
std::string PrognoseDateiName(const std::string& wpOrdner, int nummer);
void SchreibPrognosedatei(const std::string& pfad, const std::vector<std::string>& zeilen);

extern const std::array<const char*, 5> kPrognoseArten;

}  // namespace research

namespace research {
// One computation of the window: loads the bars (interval 1..3) or ticks (4) of the span,
// writes <folder>.PF<nummer> and frees the forecast slots of the charts that show the security.
// Returns the file written ("" when nothing could be loaded).
std::string PrognoseBerechnen(int16_t wp, int16_t intervall, double von, double bis, int32_t ersterTick,
                              int32_t letzterTick, int art, int nummer, float parameter1, float parameter2);
}  // namespace research

#include <functional>
namespace research::forecast_hooks {
extern std::function<void(int16_t)> SlotFrei;
}
