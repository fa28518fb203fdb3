/*
 * Prepares the global chart tables for a test, then empties them again so that nothing carries
 * over to the next one. Setup runs from the quote folder through the resets to the security, chart
 * window 1, its series and finally the two recording surfaces. Tests change that state through the
 * short accessors, paint into ziel and read back what the surfaces recorded. Painting goes to the
 * screen alone until a test calls Drucken.
 */
#include "core/testing/build_path.h"
#include "charts/panels/tests/panel_fixture.h"

#include "charts/palettes/palette_table.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "core/indicator_library.h"
#include "core/start_files.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_row.h"

namespace vxtest {

void PanelTest::SetUp()
{
    QuoteFolderTest::SetUp();
    tix::MainInit();
    tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
    // The resets come before the window is filled, as they act on the same global tables.
    tix::ResetChartFenster();
    tix::ResetChartWindows();
    tix::ResetPaletten();
    tix::ResetPaintState();
    tix::ResetPaintHooks();
    tix::ResetChartPanels();
    Geometrie g;
    g.minuten[1] = 60;
    g.tage[1] = 20;
    wpn = NeuesWertpapier("DAX", g);
    wp().Bezeichnung = "DAX";
    wp().Ticker = "DAX";
    // Sized after the security is created, so that wpn is a valid index here too.
    tix::KurszeilenTabelle.assign(tix::WPTabelle.size(), tix::KurszeileSatz{});
    tix::ChartSatz& k = c();
    k.WP = wpn;
    k.Nummer = 1;
    k.Intervall = 1;
    k.IntervallMinuten = 60;
    k.Anzahl = 100;
    k.AnzeigeVon = 1;
    k.AnzeigeBis = 100;
    k.LetzterBalken = 100;
    k.ErsterSlot = 1;
    tix::ChartWP[1] = wpn;
    tix::ChartReihenSatz& r = reihen();
    r.PreisReihe.dimensioniere(101);
    r.ZusatzReihe.dimensioniere(101);
    // 102 elements give the indices 0..101, one beyond the last bar.
    for (int z = 1; z <= 8; ++z) r.Arbeitsreihe1[static_cast<std::size_t>(z)].assign(102, 0.0f);
    // Built once the rows have their size, since preis() and zusatz() hand out its views of them.
    felder = std::make_unique<tix::ChartFelder>(r);
    bild = std::make_unique<platform::surface::RecordingSurface>(800, 400);
    drucker = std::make_unique<platform::surface::RecordingSurface>(1600, 800, 192);
    ziel.bild = bild.get();
    // Skala scales both surfaces, so it can run only after both exist.
    Skala(0, 101, 200, 0);
}

void PanelTest::TearDown()
{
    // A printing flag left on would make painters in later tests look for a printer.
    tix::DruckLaeuft = 0;
    tix::ResetChartPanels();
    tix::ResetPaintHooks();
    tix::ResetPaintState();
    tix::ResetChartWindows();
    tix::ResetChartFenster();
    tix::ResetPaletten();
    tix::ResetSettings();
    tix::KurszeilenTabelle.clear();
    felder.reset();
    // The base class is torn down last, in reverse of SetUp, which starts with it.
    QuoteFolderTest::TearDown();
}

void PanelTest::Skala(double xvon, double xbis, double yoben, double yunten)
{
    bild->Scale(xvon, yoben, xbis, yunten);
    drucker->Scale(xvon, yoben, xbis, yunten);
}

void PanelTest::Drucken()
{
    tix::DruckLaeuft = 1;
    ziel.drucker = drucker.get();
}

tix::ChartSatz& PanelTest::c() { return tix::ChartFenster[1]; }
tix::WPSatz& PanelTest::wp() { return tix::WPTabelle[static_cast<std::size_t>(wpn)]; }
tix::ChartReihenSatz& PanelTest::reihen() { return tix::ChartReihen[1]; }
// Neither index is checked: a test must stay within the rows and elements dimensioned in SetUp.
float& PanelTest::P(int z, int32_t i) { return reihen().PreisReihe.Reihe[static_cast<std::size_t>(z)][static_cast<std::size_t>(i)]; }
float& PanelTest::Z(int z, int32_t i) { return reihen().ZusatzReihe.Reihe[static_cast<std::size_t>(z)][static_cast<std::size_t>(i)]; }
const tix::SerienFeld& PanelTest::preis() { return felder->preis; }
const tix::SerienFeld& PanelTest::zusatz() { return felder->zusatz; }

std::vector<std::string> PanelTest::Texte(const platform::surface::RecordingSurface& s)
{
    std::vector<std::string> t;
    for (const auto& p : s.Of(platform::surface::PrimitiveKind::Text)) t.push_back(p.text);
    return t;
}

}  // namespace vxtest
