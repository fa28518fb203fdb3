// The graph's settings block around the raw-block files, and the widget's stacked axes.
#include <gtest/gtest.h>

#include <QChartView>

#include "core/file_helpers.h"
#include "core/testing/program_folder_test.h"
#include "platform/graph/graph_widget.h"

namespace platform::graph {
namespace {

class Grafik : public vxtest::ProgramFolderTest {};

TEST_F(Grafik, SettingsStoredAndLoadedAsOneBlock)
{
    GraphWidget g;
    Einstellungen e;
    e.Zoom = true, e.Gitter = false, e.Linienbreite = 3;
    g.SetzeEinstellungen(e);
    g.Steuerflag = true;
    SpeichereGrafik(folder() + "dododeru.prm", g);
    EXPECT_FALSE(g.Steuerflag);
    const std::string roh = readFile("dododeru.prm");
    ASSERT_GT(roh.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(roh[0]), roh.size() - 4);

    GraphWidget h;
    EXPECT_TRUE(LadeGrafik(folder() + "dododeru.prm", h));
    EXPECT_TRUE(h.Einstellungen().Zoom);
    EXPECT_FALSE(h.Einstellungen().Gitter);
    EXPECT_EQ(h.Einstellungen().Linienbreite, 3);

    // A block of another graph component and a missing file are ignored.
    tix::SchreibRoh(folder() + "fremd.prm", std::string("\x01\x02\x03", 3));
    GraphWidget k;
    EXPECT_FALSE(LadeGrafik(folder() + "fremd.prm", k));
    EXPECT_FALSE(LadeGrafik(folder() + "fehlt.prm", k));
    EXPECT_TRUE(k.Einstellungen().Gitter);
}

TEST_F(Grafik, OneChartPerAxisWithItsSeries)
{
    Beschreibung b;
    b.Punkte = 20;
    b.Titel = "Dododeru: DAX";
    for (int s = 0; s < 4; ++s) {
        Reihe r;
        for (int j = 0; j <= 20; ++j) r.X.push_back(static_cast<float>(j)), r.Y.push_back(static_cast<float>(s * 10 + j));
        b.Reihen.push_back(r);
    }
    b.Achsen = {{0.6f, 3, "Kurs/Stopkurs"}, {0.4f, 1, "G/V"}};
    b.Marken.push_back({5, 15, " XL", 255, Symbol::Signal});
    EXPECT_EQ(b.ReihenDerAchse(1), (std::pair<int32_t, int32_t>(3, 3)));
    GraphWidget g;
    g.resize(600, 400);
    g.Zeige(b);
    const auto views = g.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 2);
    // The first axis holds its three series and the two mark series.
    EXPECT_EQ(views[0]->chart()->series().size(), 3 + 2);
    EXPECT_EQ(views[1]->chart()->series().size(), 1);
    g.ZoomZuruecksetzen();
}

}  // namespace
}  // namespace platform::graph
