#include <gtest/gtest.h>

#include "systems/research/wave_view.h"

using namespace research;

TEST(Wellen3D, SingleAndSummedHeights) {
  wellen_hooks::WellenTage = [] { return int16_t{3}; };
  // row 1 "max.Gewinn": day d, wave w gives d * w; row 0 gives 0 on day 2, else -w
  wellen_hooks::WellenTabelle = [](int zeile, int welle, int tag) {
    if (zeile == 1) return static_cast<float>(tag * welle);
    return tag == 2 ? 0.0f : -static_cast<float>(welle);
  };
  auto h = WellenHoehen(1, true);  // "A maximal", summiert
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[2][1], 2.0f * (1 + 2 + 3));
  h = WellenHoehen(3, false);  // "B normal", einzeln
  EXPECT_EQ(h[0][0], -1.0f);
  EXPECT_EQ(h[1][0], 0.001f);
  h = WellenHoehen(3, true);
  EXPECT_EQ(h[2][4], -2.0f);
  wellen_hooks::WellenTage = nullptr;
  EXPECT_TRUE(WellenHoehen(0, false).empty());
  wellen_hooks::WellenTabelle = nullptr;
}
