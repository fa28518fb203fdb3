#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/tool_state.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tests/chart_fixture.h"
#include "core/runtime/clock.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <gtest/gtest.h>

#include "platform/surface/image_surface.h"

#include <QImage>
#include <QMdiSubWindow>

#include <cmath>

namespace {

using tix::ChartFenster;

class BuildTest : public vxtest::ChartFensterTest {
protected:
    int16_t wp = 0;
    int32_t jetzt = 0;  // ring slot of now in interval 1

    void chart(int16_t k = 0, int32_t sicht = 100, int32_t frei = 15)
    {
        wp = Wertpapier("ABC");
        tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = "ABC";
        jetzt = tix::SucheBar(core::clock::Now(), 1, wp);
        for (int32_t s = 1; s < jetzt; ++s) Balken(wp, 1, s, 100.0f + static_cast<float>(s), 0, 0, 10);
        int16_t iv = 1;
        tix::DefChart(wp, 1, iv);
        tix::ChartSatz& c = ChartFenster[1];
        // A place of its own: the window opens at it and is not resized after its first picture.
        c.FensterLinks = c.FensterOben = 0;
        c.FensterBreite = 9000;
        c.FensterHoehe = 6000;
        tix::ChartSizePos[1] = "SIZEPOS";
        c.Verdichtung = k;
        c.SichtBalken = sicht;
        c.FreiRechts = frei;
        c.NeuaufbauAnforderung = 0;
    }
    void liveBar(float letzter, float hoch, float tief, float offen, float tagVol, float startVol)
    {
        const auto s = static_cast<std::size_t>(wp);
        tix::KurszeilenTabelle[s].Last = letzter;
        tix::KurszeilenTabelle[s].GVol = tagVol;
        tix::KurszeilenTabelle[s].Bid = letzter - 1;
        tix::KurszeilenTabelle[s].Ask = letzter + 1;
        tix::AktBalken[1][s] = {hoch, tief, 0, 0, offen, startVol, 0};
    }
    float preis(int col, int32_t i) const { return tix::ChartReihen[1].PreisReihe.Reihe[static_cast<std::size_t>(col)][static_cast<std::size_t>(i)]; }
};

TEST_F(BuildTest, AFullBuildLoadsThenRepaintsWithoutReadingAndReloadsOnRequest)
{
    chart();
    tix::ZeichneChart(1);
    const tix::ChartSatz& c = ChartFenster[1];
    EXPECT_EQ(c.Anzahl, 115);
    EXPECT_EQ(c.ErsterSlot, jetzt - 100);
    EXPECT_EQ(c.AnzeigeVon, 1);
    EXPECT_EQ(c.AnzeigeBis, 115);
    EXPECT_EQ(c.Bauart, 1);
    EXPECT_EQ(c.LetzterBalken, 100);
    EXPECT_FLOAT_EQ(c.LetzterKurs, 100.0f + static_cast<float>(jetzt - 1));
    EXPECT_FLOAT_EQ(preis(1, 1), 100.0f + static_cast<float>(jetzt - 100));
    EXPECT_EQ(vollchartAufrufe, 1);
    EXPECT_EQ(tix::ChartGezeichnet[1], 1);
    EXPECT_TRUE(tix::ChartForm[1]->geladen());

    // A paint request repaints from the loaded series: a changed file is not read.
    Balken(wp, 1, jetzt - 100, 5);
    tix::ZeichneChart(1);
    EXPECT_FLOAT_EQ(preis(1, 1), 100.0f + static_cast<float>(jetzt - 100));
    EXPECT_EQ(c.Bauart, 1);
    EXPECT_EQ(vollchartAufrufe, 2);
    // Any other mode becomes a full build with a reload.
    ChartFenster[1].Bauart = 0;
    tix::ZeichneChart(1);
    EXPECT_FLOAT_EQ(preis(1, 1), 5.0f);

    // While a drawing tool is in use nothing is built.
    tix::MausBeschaeftigt = 1;
    tix::ZeichneChart(1);
    EXPECT_EQ(vollchartAufrufe, 3);
}

// A changed background colour of the palette shows at the next build, not one build later.
TEST_F(BuildTest, ANewBackgroundColourShowsAtTheNextBuild)
{
    int32_t hinten = 0xFFFFFF;
    tix::chart_hooks::palettenfarbe = [&](int16_t, int16_t e) { return e == 18 ? hinten : 0; };
    chart();
    tix::ZeichneChart(1);
    const auto farbe = [] {
        const QImage& b = tix::ChartForm[1]->Bild().Image();
        return b.pixelColor(b.width() / 2, b.height() / 2);
    };
    EXPECT_EQ(farbe(), QColor(255, 255, 255));
    hinten = 0xFFE0C0;  // light blue: red C0, green E0, blue FF
    ChartFenster[1].Bauart = 0;
    tix::ZeichneChart(1);
    EXPECT_EQ(farbe(), QColor(0xC0, 0xE0, 0xFF));
    tix::chart_hooks::palettenfarbe = nullptr;
}

TEST_F(BuildTest, CaptionsByBarKind)
{
    chart();
    struct Fall {
        int16_t k;
        std::string tid;
        int16_t system;
        std::string erwartet;
    };
    const std::string kopf = "1:#1 ABC" + std::string(17, ' ');
    const Fall faelle[] = {
        {0, "", 0, kopf + " 15-Min. "},
        {-3, "", 0, kopf + " 45-Min.  15 3 *"},
        {10, "", 0, kopf + " 10 Ticks:"},
        {0, "T7", -1, kopf + " TID:T7  15-Min.  S:TRND"},
    };
    for (const Fall& f : faelle) {
        ChartFenster[1].Verdichtung = f.k;
        ChartFenster[1].TID = f.tid;
        ChartFenster[1].HSystemAktiv = f.system;
        ChartFenster[1].Kuerzel = "TRND";
        EXPECT_EQ(tix::ChartTitel(1), f.erwartet);
    }
    ChartFenster[1].TID.clear();
    ChartFenster[1].HSystemAktiv = 0;
    ChartFenster[1].Verdichtung = 0;
    tix::ZeichneChart(1);
    EXPECT_EQ(tix::ChartForm[1]->Caption(), kopf + " 15-Min. ");
    EXPECT_EQ(tix::ChartForm[1]->Tag, " 1");
}

// A chart window shown before any build wrote its caption (a build that stops early) still
// carries its caption.
TEST_F(BuildTest, AShownChartCarriesItsCaptionWhenTheBuildStopsEarly)
{
    wp = Wertpapier("LEER");
    tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = "LEER";
    int16_t iv = 1;
    tix::DefChart(wp, 1, iv);
    tix::ZeichneChart(1);
    ASSERT_TRUE(tix::ChartForm[1]->geladen());
    tix::ChartForm[1]->SetCaption("");
    // No bar to show: the build stops before it reaches the caption.
    ChartFenster[1].SichtBalken = 0;
    ChartFenster[1].FreiRechts = 0;
    ChartFenster[1].Bauart = 0;
    tix::ZeichneChart(1);
    EXPECT_EQ(ChartFenster[1].Anzahl, 0);
    EXPECT_FALSE(tix::ChartTitel(1).empty());
    EXPECT_EQ(tix::ChartForm[1]->Caption(), tix::ChartTitel(1));
}

// A chart restored from a setup is shown before anything builds it: its window carries the
// chart's caption from the start, the same one a build writes.
TEST_F(BuildTest, AChartShownBeforeItsFirstBuildCarriesItsCaption)
{
    wp = Wertpapier("GEZEIGT");
    tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = "GEZEIGT";
    int16_t iv = 1;
    tix::DefChart(wp, 1, iv);
    ASSERT_FALSE(tix::ChartTitel(1).empty());
    tix::zeige_chart(1);
    ASSERT_TRUE(tix::ChartForm[1]->geladen());
    EXPECT_EQ(tix::ChartForm[1]->Caption(), tix::ChartTitel(1));
    ASSERT_NE(tix::ChartForm[1]->rahmen(), nullptr);
    EXPECT_EQ(tix::ChartForm[1]->rahmen()->windowTitle().toStdString(), tix::ChartTitel(1));

    // Hidden and shown again for another security (a setup switch): the new caption at once.
    tix::ChartForm[1]->entladen();
    const int16_t anderes = Wertpapier("ANDERES");
    tix::WPTabelle[static_cast<std::size_t>(anderes)].Bezeichnung = "ANDERES";
    ChartFenster[1].WP = anderes;
    const std::string neu = tix::ChartTitel(1);
    ASSERT_NE(neu.find("ANDERES"), std::string::npos);
    tix::zeige_chart(1);
    EXPECT_EQ(tix::ChartForm[1]->Caption(), neu);
    EXPECT_EQ(tix::ChartForm[1]->rahmen()->windowTitle().toStdString(), neu);
}

TEST_F(BuildTest, TheLiveBarFillsItsPositionOrMergesIntoItsGroup)
{
    chart();
    liveBar(250, 255, 245, 248, 1000, 600);
    tix::ZeichneChart(1);
    const int32_t p = jetzt - ChartFenster[1].ErsterSlot + 1;
    EXPECT_FLOAT_EQ(preis(1, p), 250);
    EXPECT_FLOAT_EQ(preis(2, p), 255);
    EXPECT_FLOAT_EQ(preis(3, p), 245);
    EXPECT_FLOAT_EQ(preis(4, p), 400);
    EXPECT_FLOAT_EQ(preis(5, p), 248);
    EXPECT_FLOAT_EQ(preis(6, p), 249);

    // Merged bars of three: the group's stored bar is merged with the live one.
    tix::ResetChartFenster();
    tix::ResetWertpapiere();
    tix::ResetChartWindows();
    tix::SetzeChartBereich(bereich.get());
    tix::chart_hooks::Vollchart = [this](int16_t, tix::Chart1&, tix::ChartReihenSatz&, int16_t) { ++vollchartAufrufe; };
    core::clock::SetFixed(kNow + 35.0 / 1440, 2000000);
    chart(-3, 20, 5);
    tix::chartbereich_setzen(1, -3);
    const int32_t erster = ChartFenster[1].ErsterSlot;
    const int32_t gruppe = erster + 3 * ((jetzt - erster) / 3);
    ASSERT_LT(gruppe, jetzt) << "the current bar must not start its group; first slot " << erster << " day "
                             << tix::SucheBar(std::floor(core::clock::Now()), 1, wp) << " "
                             << tix::BarZeit(erster, 1, wp) << " " << tix::BarZeit(tix::SucheBar(std::floor(core::clock::Now()), 1, wp), 1, wp);
    Balken(wp, 1, gruppe, 240, 260, 230, 100, 239);
    for (int32_t s = gruppe + 1; s < jetzt; ++s) Balken(wp, 1, s, 241, 242, 235, 50, 241);
    liveBar(250, 255, 0, 248, 1000, 600);
    ChartFenster[1].Bauart = 0;
    tix::ZeichneChart(1);
    const int32_t q = (jetzt - ChartFenster[1].ErsterSlot) / 3 + 1;
    const float gespeichertVol = 100.0f + 50.0f * static_cast<float>(jetzt - gruppe - 1);
    EXPECT_FLOAT_EQ(preis(1, q), 250);
    EXPECT_FLOAT_EQ(preis(2, q), 260);
    EXPECT_FLOAT_EQ(preis(3, q), 230);  // a live low of 0 is ignored
    EXPECT_FLOAT_EQ(preis(4, q), gespeichertVol + 400);
    EXPECT_FLOAT_EQ(preis(5, q), 239);
}

// A bar in progress that has taken no quote yet (as the start creates it, or as a bar close
// leaves it) leaves the ring's bar of its slot on show, in the full build and the quick update.
TEST_F(BuildTest, ABarInProgressWithoutAQuoteShowsWhatTheRingHoldsForItsSlot)
{
    struct Fall {
        const char* was;
        float hoch, tief, offen;
    };
    chart();
    Balken(wp, 1, jetzt, 100, 101, 99, 7, 100.5f);
    for (const Fall f : {Fall{"created at start", 0, 0, 0}, Fall{"after a bar close", 0, 999999, 0}}) {
        SCOPED_TRACE(f.was);
        liveBar(0, f.hoch, f.tief, f.offen, 0, 0);
        ChartFenster[1].Bauart = 0;
        tix::ZeichneChart(1);
        const int32_t p = jetzt - ChartFenster[1].ErsterSlot + 1;
        for (int runde = 0; runde < 2; ++runde) {
            SCOPED_TRACE(runde == 0 ? "full build" : "quick update");
            EXPECT_FLOAT_EQ(preis(1, p), 100);
            EXPECT_FLOAT_EQ(preis(2, p), 101);
            EXPECT_FLOAT_EQ(preis(3, p), 99);
            EXPECT_FLOAT_EQ(preis(4, p), 7);
            EXPECT_FLOAT_EQ(preis(5, p), 100.5f);
            ASSERT_EQ(ChartFenster[1].Bauart, 1);
            tix::GLMC(1);
        }
    }
}

TEST_F(BuildTest, NoFreePositionsMeansNoLiveBarAndTheQuickUpdateStopsReloading)
{
    chart(0, 100, 0);
    liveBar(250, 255, 245, 248, 1000, 600);
    tix::ZeichneChart(1);
    const tix::ChartSatz& c = ChartFenster[1];
    EXPECT_EQ(c.Anzahl, 100);
    EXPECT_FLOAT_EQ(preis(1, 100), 100.0f + static_cast<float>(jetzt - 1));
    ASSERT_EQ(c.Bauart, 1);
    int schnell = 0;
    tix::chart_hooks::Vollchart = [&](int16_t, tix::Chart1&, tix::ChartReihenSatz&, int16_t q) { schnell += q; };
    Balken(wp, 1, jetzt - 1, 7);
    tix::GLMC(1);
    EXPECT_EQ(c.RandErreicht, 1);
    EXPECT_EQ(c.Bauart, 1);
    EXPECT_EQ(schnell, 1);
    EXPECT_FLOAT_EQ(preis(1, 100), 100.0f + static_cast<float>(jetzt - 1));  // not reloaded
}

TEST_F(BuildTest, TheQuickUpdateReloadsTheNewestBarsAndMergesTheLiveBar)
{
    chart();
    tix::ZeichneChart(1);
    ASSERT_EQ(ChartFenster[1].Bauart, 1);
    const int32_t p = jetzt - ChartFenster[1].ErsterSlot + 1;
    Balken(wp, 1, jetzt - 1, 7);   // the newest closed bar changed
    Balken(wp, 1, jetzt - 20, 9);  // an old bar changed
    liveBar(250, 255, 245, 248, 1000, 600);
    tix::GLMC(1);
    EXPECT_FLOAT_EQ(preis(1, p - 1), 7);
    EXPECT_FLOAT_EQ(preis(1, p - 20), 100.0f + static_cast<float>(jetzt - 20));
    EXPECT_FLOAT_EQ(preis(1, p), 250);
    EXPECT_EQ(ChartFenster[1].LetzterBalken, p);
    EXPECT_FLOAT_EQ(ChartFenster[1].LetzterKurs, 250);

    // A Renko slot with a box size makes every tick a full build.
    tix::Indikatoren[1][2].Darstellung = 19;
    tix::Indikatoren[1][2].Kaestchen = 0.5f;
    tix::GLMC(1);
    EXPECT_FLOAT_EQ(preis(1, p - 20), 9);
}

TEST_F(BuildTest, ReplayHidesTheNewestPositionsAndANestedBuildIsLogged)
{
    chart(0, 100, 0);
    ChartFenster[1].ReplayVerdeckt = 3;
    ChartFenster[1].HSystemAktiv = -1;
    bool innen = false;
    std::size_t systemNachInnen = 0;
    tix::chart_hooks::Vollchart = [&](int16_t n, tix::Chart1& f, tix::ChartReihenSatz& r, int16_t) {
        if (innen) return;
        innen = true;
        ChartFenster[1].Bauart = 999;
        tix::machchart3(n, f, r);
        systemNachInnen = r.Systemreihe1[1].size();
    };
    tix::ZeichneChart(1);
    ASSERT_EQ(ChartFenster[1].Anzahl, 100);
    for (int32_t i = 98; i <= 100; ++i) EXPECT_FLOAT_EQ(preis(1, i), 0) << i;
    EXPECT_FLOAT_EQ(preis(1, 97), 100.0f + static_cast<float>(jetzt - 4));
    EXPECT_EQ(ChartFenster[1].LetzterBalken, 97);
    EXPECT_NE(ChartFenster[1].Bauart, 1);
    const auto log = logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "10:00:00 MC3 R= 2"), log.end());
    EXPECT_GT(systemNachInnen, 1u);
    EXPECT_EQ(tix::ChartReihen[1].Systemreihe1[1].size(), 1u);
}

}  // namespace
