// The profile sketch, the run counts of the grid and the run arrays around a result line.
#include <gtest/gtest.h>

#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

using Linie = std::vector<std::pair<float, float>>;

TEST(DododeruAnzeige, ProfileAndRunCounts)
{
    Dododeru w;
    w.SetzeTyp(6);
    DododeruProfil p = w.Profil();
    EXPECT_EQ(p.X, 135);
    EXPECT_EQ(p.Y, 15);
    const Linie v6{{0, 10}, {20, 10}, {50, 5}, {90, 10}, {135, 10}};
    EXPECT_EQ(p.Linien[0], v6);
    EXPECT_EQ(p.Linien[1], v6);
    EXPECT_EQ(w.LaufzahlText(), "ENDE LZ: 1/ 1");
    w.SetzeTyp(0);
    EXPECT_EQ(w.Profil().Linien[1], (Linie{{0, 10}, {135, 10}}));
    w.SetzeTyp(1);
    w.Steuerung.tvon[2] = "4";
    EXPECT_EQ(w.Profil().Linien[1], (Linie{{0, 10}, {20, 10}, {50, 4}, {80, 10}, {135, 10}}));
    EXPECT_EQ(w.Profil().Linien[0][2], (std::pair<float, float>{50, 5}));

    // A step of 0 counts as 1; a row running backwards has no value.
    w.SetzeTyp(0);
    w.Steuerung.tvon[0] = "0", w.Steuerung.tbis[0] = "10", w.Steuerung.tstep[0] = "0";
    w.Steuerung.tbis[1] = "12", w.Steuerung.tstep2[1] = "2";
    EXPECT_EQ(w.LaufzahlText(), "ENDE LZ: 33/ 22");
    w.Steuerung.tvon[1] = "20";
    w.Steuerung.tbis[1] = "10";
    EXPECT_EQ(w.LaufzahlText(), "ENDE LZ: 0/ 0");
}

TEST(DododeruAnzeige, RunArraysAroundAResultLine)
{
    Dododeru w;
    w.SetzeTyp(6);
    auto& s = w.Steuerung;
    s.tvon[0] = "10", s.tbis[0] = "40", s.tstep[0] = "1", s.tstep2[0] = "5";
    std::array<float, 17> p{};
    p[0] = 25;
    w.machvonbis(6, Dododeru::ErgebnisText(1, p, 1, 0));
    EXPECT_EQ(w.RasterVon[0], 21);
    EXPECT_EQ(w.RasterBis[0], 29);
    EXPECT_EQ(w.RasterSchritt[0], 1);
    s.tstep2[0] = "0.5";  // a coarse step below the step: just the value
    w.machvonbis(6, Dododeru::ErgebnisText(1, p, 1, 0));
    EXPECT_EQ(w.RasterVon[0], 25);
    EXPECT_EQ(w.RasterBis[0], 25);
    // Too few values: the missing ones are 0, here below row 1's grid (from 10 above to 0).
    w.machvonbis(6, "x=25/");
    EXPECT_EQ(w.RasterVon[0], 25);
    EXPECT_EQ(w.RasterVon[1], 10);
    EXPECT_EQ(w.RasterBis[1], 0);
    // 17 rows of 10 values: the count saturates.
    for (int r = 0; r < 17; ++r) w.RasterVon[r] = 1, w.RasterBis[r] = 10, w.RasterSchritt[r] = 1;
    EXPECT_EQ(w.laufzahlerrechnen2(), 999999999);
    w.RasterBis[3] = 0;
    EXPECT_EQ(w.laufzahlerrechnen2(), 1);  // no combination; the progress still has a total
}

}  // namespace
}  // namespace tix
