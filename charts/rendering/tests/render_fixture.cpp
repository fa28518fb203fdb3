/*
 * Builds the global state a painter test needs and gives the tests short ways to fill, paint and
 * inspect it. The tables are process-wide, so both set-up and tear-down reset them, and the
 * fixture works on index 1 of each window table. Prices go through the bar writers into that
 * window's series, a paint call reads them together with the window record and its slots, and the
 * result is left in the recording surface and ruler. Series must be filled before painting.
 */
#include "core/testing/build_path.h"
#include "charts/rendering/tests/render_fixture.h"

#include "charts/palettes/palette_table.h"
#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/trading_system.h"
#include "core/indicator_library.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_row.h"

#include <cstring>

namespace vxtest {

void VollchartTest::SetUp()
{
    QuoteFolderTest::SetUp();
    tix::MainInit();
    tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
    tix::ResetChartWindows();
    tix::ResetTradingSystems();
    tix::ResetPaletten();
    tix::ResetPaintState();
    tix::ResetPaintHooks();
    tix::ResetKurslineal();
    Geometrie g;
    // Twenty days of eight-hour sessions in 60-minute bars give 20 * 480 / 60 = 160 bars, more
    // than the 100 shown.
    g.minuten[1] = 60;
    g.tage[1] = 20;
    wp = NeuesWertpapier("DAX", g);
    tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = "DAX";
    // Sized only after the security exists, so that index wp is valid here as well.
    tix::KurszeilenTabelle.assign(tix::WPTabelle.size(), tix::KurszeileSatz{});
    tix::ChartSatz& k = c();
    k.WP = wp;
    k.Nummer = 1;
    k.Intervall = 1;
    k.IntervallMinuten = 60;
    k.Anzahl = 100;
    k.AnzeigeVon = 1;
    k.AnzeigeBis = 100;
    k.LetzterBalken = 100;
    k.ErsterSlot = 1;
    tix::ChartReihenSatz& r = reihen();
    r.PreisReihe.dimensioniere(101);
    r.ZusatzReihe.dimensioniere(101);
    for (int z = 1; z <= 8; ++z) {
        // Indices 0 to 101: bars count from 1, and one spare element follows bar 100.
        r.Arbeitsreihe1[static_cast<std::size_t>(z)].assign(102, 0.0f);
        r.Arbeitsreihe2[static_cast<std::size_t>(z)].assign(102, 0.0f);
    }
    for (int z = 1; z <= 6; ++z) {
        r.Systemreihe1[static_cast<std::size_t>(z)].assign(102, 0.0f);
        r.Systemreihe2[static_cast<std::size_t>(z)].assign(102, 0.0f);
    }
    for (int z = 1; z <= 4; ++z) r.Systemreihe3[static_cast<std::size_t>(z)].assign(102, 0.0f);
    slot(1).Darstellung = 1;
    tix::ChartRandOben = 600;
    tix::ChartRandLinks = 540;
    bild = std::make_unique<platform::surface::RecordingSurface>(800, 400);
    // A borrowed pointer: a test that replaces bild must set it again.
    ziel.bild = bild.get();
    ziel.lineal = &lineal;
    ziel.caption = "1:#1 DAX 60-Min. ";
    ziel.loeschen = [this] {
        ++geloescht;
        bild->Cls();
    };
}

void VollchartTest::TearDown()
{
    // Hooks set by a test may capture its local variables by reference, so they must not outlive
    // it.
    tix::ResetPaintHooks();
    tix::ResetPaintState();
    tix::ResetChartWindows();
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
    tix::ResetPaletten();
    tix::KurszeilenTabelle.clear();
    QuoteFolderTest::TearDown();
}

void VollchartTest::Kurse(int32_t bis)
{
    for (int32_t i = 1; i <= bis; ++i) Kurs(i, 100.0f + static_cast<float>(i));
}

// Zero means "not given": close 105 alone yields high 106, low 104 and open 105. A real zero has
// to be written through P.
void VollchartTest::Kurs(int32_t i, float schluss, float hoch, float tief, float eroeffnung)
{
    P(1, i) = schluss;
    P(2, i) = hoch != 0 ? hoch : schluss + 1;
    P(3, i) = tief != 0 ? tief : schluss - 1;
    P(4, i) = 1000;
    P(5, i) = eroeffnung != 0 ? eroeffnung : schluss;
}

void VollchartTest::Tickzeit(int32_t i, double zeit)
{
    // The double's eight bytes are split unchanged over two float cells, which mean nothing
    // singly. Near day 45348 one float would step by 1/256 day, over five minutes.
    float tief = 0, hoch = 0;
    std::memcpy(&tief, &zeit, 4);
    std::memcpy(&hoch, reinterpret_cast<const char*>(&zeit) + 4, 4);
    Z(5, i) = tief;
    Z(6, i) = hoch;
}

void VollchartTest::Male(int16_t nurUpdate) { tix::Vollchart(1, ziel, reihen(), tix::Indikatoren, nurUpdate); }

// These accessors return references into the global tables, so a write counts from the next paint
// on.
tix::ChartSatz& VollchartTest::c() { return tix::ChartFenster[1]; }
tix::IndikatorSatz& VollchartTest::slot(int k) { return tix::Indikatoren[1][static_cast<std::size_t>(k)]; }
tix::ChartReihenSatz& VollchartTest::reihen() { return tix::ChartReihen[1]; }
float& VollchartTest::P(int z, int32_t i) { return reihen().PreisReihe.Reihe[static_cast<std::size_t>(z)][static_cast<std::size_t>(i)]; }
float& VollchartTest::Z(int z, int32_t i) { return reihen().ZusatzReihe.Reihe[static_cast<std::size_t>(z)][static_cast<std::size_t>(i)]; }
float& VollchartTest::E(int z, int32_t i) { return reihen().Arbeitsreihe1[static_cast<std::size_t>(z)][static_cast<std::size_t>(i)]; }
float& VollchartTest::S(int z, int32_t i) { return reihen().Arbeitsreihe2[static_cast<std::size_t>(z)][static_cast<std::size_t>(i)]; }

}  // namespace vxtest
