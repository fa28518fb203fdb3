#include "systems/research/wave_view.h"

namespace research {

namespace wellen_hooks {
std::function<float(int, int, int)> WellenTabelle;
std::function<int16_t()> WellenTage;
}  // namespace wellen_hooks

std::vector<std::array<float, 5>> WellenHoehen(int art, bool summiert) {
  const int16_t n = wellen_hooks::WellenTage ? wellen_hooks::WellenTage() : 0;
  std::vector<std::array<float, 5>> h(n > 0 ? n : 0);
  if (!wellen_hooks::WellenTabelle) return h;
  const int zeile = art <= 2 ? art : art - 3;
  const bool vorzeichen = art >= 3;
  std::array<float, 5> summe{};
  for (int s = 0; s < n; ++s)
    for (int p = 0; p < 5; ++p) {
      const float v = wellen_hooks::WellenTabelle(zeile, p + 1, s + 1);
      if (!summiert) {
        h[s][p] = !vorzeichen ? v : (v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.001f));
      } else {
        if (!vorzeichen) summe[p] += v;
        else if (v > 0) summe[p] += 1;
        else if (v < 0) summe[p] -= 1;
        h[s][p] = summe[p];
      }
    }
  return h;
}

}  // namespace research
