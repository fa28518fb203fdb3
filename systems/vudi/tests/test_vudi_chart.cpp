/*
 * Checks the Vudi chart by feeding it an artificial trading day and looking at what it draws. Tag
 * fills a VudiDaten with a sine-shaped price and its lines; the chart works on that same object,
 * so a test changes the data and draws again without building a new chart. A RecordingSurface lets
 * the tests ask for drawn texts and polylines by kind, while the picture test computes signals
 * with RechneTag before it draws on an ImageSurface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QImage>
#include <QString>

#include "platform/surface/image_surface.h"
#include "platform/surface/recording_surface.h"
#include "systems/vudi/vudi_chart.h"

namespace {

using namespace vudi;
using platform::surface::PrimitiveKind;
using platform::surface::RecordingSurface;

// Spreads n bars evenly up to 17:00 whatever n is, with one sine wave between 92 and 108. With n =
// 480 a bar lasts one minute, and bar 480 gets 540 + 480 = 1020 minutes, which is 17:00. Bars
// count from 1, so index 0 of the series is not written.
void Tag(VudiDaten& w, int32_t n)
{
    w.Dimensioniere(n);
    for (int32_t i = 1; i <= n; ++i) {
        w.ZeitReihe[i] = 45348 + (9 * 60.0 + i * 480.0 / n) / 1440;
        const float p = 100.0f + 8.0f * static_cast<float>(std::sin(i * 6.28 / n));
        w.KursReihe[1][i] = p;
        w.GlattReihe[i] = p;
    }
    w.ReihenAnzahl = n;
    w.VonBar = 1;
    w.BisBar = w.ReihenLaenge;
    w.TagesLinien.Werte = {0, 100, 90, 80, 110, 120};
    PLLaufSatz l;
    l.MittelProzent = 50;
    l.Toleranz = 1;
    l.HandelLinie = {0, 1, 2, 3, 0, 1, 2};
    // Needs the line values and the run set filled in above; with 50 % the action line between 90
    // and 100 comes out at 95, the "A 3 95" looked for below.
    Liniengeometrie(w, l, w.TagesLinien);
}

TEST(VudiChart, MachstepTable)
{
    // The steps are no plain rounding in one direction: 3 gives 2.5 but 20 gives 25. The inputs -1
    // and 2e7 come back unchanged.
    struct F {
        float je, schritt;
    } faelle[] = {{0, 0.001f},   {0.0019f, 0.001f}, {0.03f, 0.025f}, {1.5f, 1},          {3, 2.5f},
                  {20, 25},      {50000, 25000},    {99999, 50000},  {1000000, 500000}, {2000000, 5000000},
                  {-1, -1},      {2e7f, 2e7f}};
    for (const auto& f : faelle)
        EXPECT_FLOAT_EQ(machstep(f.je), f.schritt) << f.je;
}

TEST(VudiChart, RangesThinningAndLines)
{
    VudiDaten w;
    VudiChartEinstellung e;
    e.SkalaProzent = 0;
    e.GewaehlterTag = "260224";
    RecordingSurface s(800, 400);
    VudiChart c(s, w, e);
    c.showchart(true, false);  // no day: nothing drawn
    EXPECT_TRUE(s.Primitives().empty());

    Tag(w, 480);
    c.ChartUpdate();
    EXPECT_EQ(c.Schritt(), 1);
    // The top is the action line just above the highest price (A5 = 115), the scale column and
    // the time strip are yellow boxes, the date is printed.
    EXPECT_FLOAT_EQ(static_cast<float>(s.ScaleTop()), 115.0f);
    const auto texte = s.Of(PrimitiveKind::Text);
    auto hat = [&](const std::string& t) {
        return std::any_of(texte.begin(), texte.end(), [&](const auto& p) { return p.text == t; });
    };
    EXPECT_TRUE(hat("  26.02.24"));
    EXPECT_TRUE(hat("A 3 95"));
    EXPECT_TRUE(hat("PIVOT 100"));
    EXPECT_FALSE(hat("R2 120"));  // outside the range
    EXPECT_FALSE(s.Of(PrimitiveKind::Polyline).empty());

    // 9999 visible elements draw every element, 12000 every fourth.
    Tag(w, 9995);
    s.ClearRecord();
    c.showchart(true, false);
    EXPECT_EQ(c.Schritt(), 1);
    Tag(w, 40000);  // a long tick day: indexes beyond 32767 still draw
    w.BisBar = 12000;
    s.ClearRecord();
    c.showchart(true, false);
    EXPECT_EQ(c.Schritt(), 4);
    w.BisBar = w.ReihenLaenge;
    s.ClearRecord();
    c.showchart(true, false);
    const auto linien = s.Of(PrimitiveKind::Polyline);
    ASSERT_FALSE(linien.empty());
    std::size_t punkte = 0;
    for (const auto& p : linien)
        punkte += p.pixel.size();
    // The upper bound of 28004 lies below the 40000 bars of this day, so a price curve with a
    // point for each bar would fail here.
    EXPECT_GT(punkte, 2000u);
    EXPECT_LT(punkte, 14002u * 2);
}

TEST(VudiChart, InfoLineAndSignalBox)
{
    VudiDaten w;
    EXPECT_EQ(SignalText(w), "");
    w.AktKurs = 4512.5f;
    w.Position = 1;
    auto t = InfoTexte(w);
    EXPECT_EQ(t[0], " Kurs: 4512.5");
    EXPECT_EQ(t[1], "GEW: -");
    EXPECT_EQ(t[2], "LONG");
    EXPECT_EQ(t[4], "TR: -");
    w.MerkZeig(1, 1, "a", 0);
    // The newest mark is "@ENDE", yet the signal text stays "a": the box passes over this marker.
    w.MerkZeig(2, 1, "@ENDE", 0);
    EXPECT_EQ(SignalText(w), "a");
}

TEST(VudiChart, PictureOfAComputedDay)
{
    VudiDaten w;
    Tag(w, 480);
    w.SignaleZeigen = true;
    w.TolBaenderZeigen = true;
    VudiChartEinstellung e;
    e.GewaehlterTag = "260224";
    platform::surface::ImageSurface s(900, 500);
    VudiChart c(s, w, e);
    c.Verbinde();
    PLLaufSatz l;
    l.System = 1;
    l.MittelProzent = 50;
    l.Toleranz = 1;
    l.Wechselpotential = 10;
    l.HandelVon = 9;
    l.HandelBis = 16.9f;
    l.ErstesSignal = 1;
    l.LetztesSignal = 10;
    l.TrailingStop = 3;
    l.Schwellwert = 1;
    l.HandelLinie = {0, 3, 3, 3, 3, 3, 3};
    PLTagesErgebnis erg;
    RechneTag(w, l, w.TagesLinien, erg, 2);
    c.showchart(false, false);
    c.ShowLinien();
    EXPECT_GT(w.Marken.size(), 2u);
    const char* ordner = std::getenv("VUDI_SHOTS");
    if (ordner) {
        std::filesystem::create_directories(ordner);
        s.Image().save(QString::fromStdString(std::string(ordner) + "/vudi_chart.png"));
    }
}

}  // namespace
