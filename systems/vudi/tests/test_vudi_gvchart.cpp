#include <gtest/gtest.h>

#include "platform/surface/recording_surface.h"
#include "systems/vudi/vudi_gvchart.h"

namespace {

using namespace vudi;
using platform::surface::PrimitiveKind;
using platform::surface::RecordingSurface;

constexpr double kTag = 45348;  // 26.02.2024

std::vector<GVSatz> Liste(std::initializer_list<std::pair<double, float>> e)
{
    std::vector<GVSatz> gv;
    for (const auto& [t, g] : e)
        gv.push_back(GVSatz{t, 1, g});
    return gv;
}

int Gelbe(const RecordingSurface& s)
{
    int n = 0;
    for (const auto& p : s.Of(PrimitiveKind::Line))
        n += p.stroke.color == 0x00FFFF;
    return n;
}

TEST(VudiGVChart, BarsSeparatorsAndCurve)
{
    // Two trades on the first day, one on each of two later days: two yellow separators.
    auto gv = Liste({{kTag + 0.4, 10}, {kTag + 0.5, -4}, {kTag + 1.4, 7}, {kTag + 2.4, 3}});
    RecordingSurface px(400, 100), py(400, 100);
    GVAnsicht a;
    ShowGVVerlauf(px, py, gv, a, 0);
    EXPECT_EQ(a.GVVon, 1);
    EXPECT_EQ(a.GVBis, 4);
    EXPECT_EQ(Gelbe(px), 2);
    // maxG 10 + 14/10 = 11.4; minG -4 - 15.4/10 = -5.54
    EXPECT_NEAR(px.ScaleTop(), 11.4, 1e-5);
    EXPECT_NEAR(px.ScaleTop() + px.ScaleHeight(), -5.54, 1e-5);
    EXPECT_NEAR(px.ScaleLeft(), 0, 1e-9);
    bool gvText = false;
    for (const auto& p : py.Of(PrimitiveKind::Text))
        gvText |= p.text == "GV=" + tix::KursR8S(16) + " T= 4";
    EXPECT_TRUE(gvText);
    // The curve starts at the lower left corner and ends at the total.
    const auto linien = py.Of(PrimitiveKind::Line);
    ASSERT_EQ(linien.size(), 4u);
    EXPECT_NEAR(linien[0].user[0].x, 0, 1e-9);
    EXPECT_NEAR(linien[0].user[0].y, py.ScaleTop() + py.ScaleHeight(), 1e-4);
    EXPECT_NEAR(linien[0].user[1].y, 10, 1e-5);
    EXPECT_NEAR(linien[3].user[1].x, 4, 1e-9);
    EXPECT_NEAR(linien[3].user[1].y, 16, 1e-5);
}

TEST(VudiGVChart, RangesOnlyWinnersAndEmpty)
{
    auto gv = Liste({{kTag + 0.4, 10}, {kTag + 0.5, 5}, {kTag + 1.4, 7}});
    RecordingSurface px(400, 100), py(400, 100);
    // Only winners: the bottom lies at -0.11 x the largest result.
    GVAnsicht a{2, 3, 0};
    ShowGVVerlauf(px, py, gv, a, 1);
    EXPECT_EQ(a.GVVon, 2);
    EXPECT_EQ(a.GVBis, 3);
    EXPECT_NEAR(px.ScaleLeft(), 1, 1e-9);
    EXPECT_NEAR(px.ScaleTop() + px.ScaleHeight(), -1.1, 1e-5);
    // A range beyond a shorter list falls back to the whole list.
    a = {2, 9, 0};
    ShowGVVerlauf(px, py, gv, a, 1);
    EXPECT_EQ(a.GVVon, 1);
    EXPECT_EQ(a.GVBis, 3);
    // An empty list leaves both boxes cleared.
    RecordingSurface ex(100, 100), ey(100, 100);
    std::vector<GVSatz> leer;
    ShowGVVerlauf(ex, ey, leer, a, 0);
    EXPECT_EQ(ex.Primitives().size(), ex.Of(PrimitiveKind::Clear).size());
    EXPECT_EQ(ey.Primitives().size(), ey.Of(PrimitiveKind::Clear).size());
    // One trade: the curve runs from the lower left corner to (1, result).
    auto eins = Liste({{kTag + 0.4, -3}});
    RecordingSurface ox(100, 100), oy(100, 100);
    ShowGVVerlauf(ox, oy, eins, a, 0);
    const auto l = oy.Of(PrimitiveKind::Line);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].user[1].x, 1, 1e-9);
    EXPECT_NEAR(l[0].user[1].y, -3, 1e-5);
}

TEST(VudiGVChart, DayStepsAndListSelection)
{
    auto gv = Liste({{kTag + 0.4, 1}, {kTag + 0.5, 2}, {kTag + 1.4, 3}, {kTag + 1.5, 4}, {kTag + 2.4, 5}});
    GVAnsicht a{1, 5, 1};
    a.GVPos = GVTagSchritt(gv, a, +1);
    EXPECT_FLOAT_EQ(a.GVPos, 3);  // first trade of the next day
    a.GVPos = GVTagSchritt(gv, a, +1);
    EXPECT_FLOAT_EQ(a.GVPos, 5);
    a.GVPos = GVTagSchritt(gv, a, +1);
    EXPECT_FLOAT_EQ(a.GVPos, 5);  // last trade shown stays
    a.GVPos = GVTagSchritt(gv, a, -1);
    EXPECT_FLOAT_EQ(a.GVPos, 4);  // last trade of the previous day
    a.GVPos = 2;
    a.GVPos = GVTagSchritt(gv, a, -1);
    EXPECT_FLOAT_EQ(a.GVPos, 1);
    EXPECT_FLOAT_EQ(GVTagSchritt({}, a, 1), 1);

    EXPECT_EQ(GVTag(gv, 2.5), "260224");  // 2.5 rounds to 2
    EXPECT_EQ(GVTag(gv, 3.5), "270224");
    EXPECT_EQ(GVTag(gv, 0), "");
    EXPECT_EQ(GVTag(gv, 9), "");
    const std::vector<std::string> zeilen = {"START 270224 Kopf", "START 260224 x", "START 270224 y"};
    EXPECT_EQ(GVTagZeile(zeilen, "270224"), 2);  // the heading line is not searched
    EXPECT_EQ(GVTagZeile(zeilen, "010199"), -1);
}

TEST(VudiGVChart, ZoomsReadOutsAndMarks)
{
    VudiDaten w;
    w.Dimensioniere(300);
    for (int i = 1; i <= 300; ++i)
        w.ZeitReihe[i] = kTag + (9 * 3600.0 + i * 60) / 86400;
    Pp1Zoom(w, 100.4, 250.6);
    EXPECT_EQ(w.VonBar, 100);
    EXPECT_EQ(w.BisBar, 251);
    Pp1Zoom(w, 120, 120);  // a click shows all
    EXPECT_EQ(w.VonBar, 1);
    EXPECT_EQ(w.BisBar, w.ReihenLaenge);
    Pp1Zoom(w, 200, 50);  // so does a drag to the left
    EXPECT_EQ(w.BisBar, w.ReihenLaenge);
    Pp1Zoom(w, -20, 900);  // margins are clipped to the bars
    EXPECT_EQ(w.VonBar, 1);
    EXPECT_EQ(w.BisBar, w.ReihenLaenge);
    w.EchtzeitModus = 1;
    Pp1Zoom(w, 150, 200);
    EXPECT_EQ(w.EchtzeitVonBar, 150);
    Pp1Zoom(w, 10, 10);
    EXPECT_EQ(w.EchtzeitVonBar, 1);

    GVAnsicht a;
    PYZoom(a, 2.2, 7.6);
    EXPECT_EQ(a.GVVon, 2);
    EXPECT_EQ(a.GVBis, 8);
    PYZoom(a, 3.1, 3.9);  // both ends in one entry: all
    EXPECT_EQ(a.GVVon, 0);
    EXPECT_EQ(a.GVBis, 0);

    EXPECT_EQ(Pp1Text(w, 60.2, 101.5, 100, true), " 60 101.5  1.5");
    EXPECT_EQ(Pp1Text(w, 60.2, 99.25, 100, true), " 60 99.25 -.75");
    EXPECT_EQ(Pp1Text(w, 60.2, 101.5, 0, false), " 60 10:00:00 101.5");
    EXPECT_EQ(Pp1Text(w, -3, 101.5, 0, false), "");

    w.Marken = {{"A", 10, 1}, {"@x", 11, 1}, {"B", 12, 2}, {"C", 20, 3}};
    int erste = 0;
    EXPECT_EQ(MarkTexteBei(w, 11, 1.5, erste), "A\r\nB");
    EXPECT_EQ(erste, 0);
    EXPECT_EQ(MarkTexteBei(w, 11.2, 0.5, erste), "");
    EXPECT_EQ(erste, -1);

    MausDrossel d;
    EXPECT_TRUE(d.Durch(100));
    EXPECT_FALSE(d.Durch(110));
    EXPECT_TRUE(d.Durch(120));
}

}  // namespace
