// The paint benchmark's chart: its set-up must paint the bars, or the benchmark times a picture
// of axes alone.
#include "bench/setup/demo_chart.h"
#include "bench/setup/reference_chart.h"

#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/rendering/paint_hooks.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/image_surface.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Whether a dot of the colour lies in the column of x (one dot either side) between the rows.
bool farbeInSpalte(const QImage& bild, int x, int y0, int y1, QRgb farbe)
{
    for (int sx = std::max(0, x - 1); sx <= std::min(bild.width() - 1, x + 1); ++sx)
        for (int y = std::max(0, y0); y <= std::min(bild.height() - 1, y1); ++y)
            if ((bild.pixel(sx, y) & 0xffffffu) == (farbe & 0xffffffu)) return true;
    return false;
}

TEST(DemoChartTest, EveryShownBarIsPaintedBetweenItsHighAndLow)
{
    bench_chart::DemoChart chart(1000, 1192, 672);
    const QImage bild = chart.Bild();
    ASSERT_EQ(bild.size(), QSize(1192, 672));
    ASSERT_GE(chart.LetztePosition() - chart.ErstePosition(), 900);

    QFile datei(chart.Kursdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    const int32_t farbe = tix::palettenfarbe(1, 1);
    const QRgb rgb = qRgb(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff);
    int gesehen = 0, gemalt = 0;
    for (int32_t i = chart.ErstePosition(); i <= chart.LetztePosition(); ++i) {
        const auto satz = static_cast<qsizetype>(chart.Satz(i) - 1) * static_cast<qsizetype>(tix::kKursSatzBytes);
        if (satz < 0 || satz + static_cast<qsizetype>(tix::kKursSatzBytes) > bytes.size()) continue;
        const tix::KursSatz k = tix::UnpackKursSatz(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()) + satz, tix::kKursSatzBytes));
        if (k.Last == 0) continue;
        ++gesehen;
        const QPointF hoch = chart.Punkt(i, k.High), tief = chart.Punkt(i, k.Low);
        if (farbeInSpalte(bild, static_cast<int>(std::lround(hoch.x())), static_cast<int>(std::floor(hoch.y())) - 1,
                          static_cast<int>(std::ceil(tief.y())) + 1, rgb))
            ++gemalt;
    }
    ASSERT_GE(gesehen, 900);
    EXPECT_EQ(gemalt, gesehen) << "Balken ohne Punkt in ihrer Farbe";
}

// The benchmark's reference paints the chart's picture dot for dot, so that the two times it
// compares are for the same picture: with hour labels, with sparse hour labels and with month
// lines, after a session and in one, and again on the next build.
TEST(DemoChartTest, TheReferenceDrawsTheChartsPictureDotForDot)
{
    // A Wednesday: a trading day with a session before it, whatever day the test runs on.
    const double heute = core::DateSerial(2026, 12, 16);
    struct Fall {
        int32_t balken;
        double uhrzeit;  // of today, in hours
    };
    for (const Fall f : {Fall{1000, 18}, Fall{1000, 11.5}, Fall{10000, 14.25}, Fall{100000, 18}}) {
        core::clock::SetFixed(heute + f.uhrzeit / 24, 0);
        bench_chart::DemoChart chart(f.balken, 1192, 672);
        bench_chart::Referenzchart referenz(chart.Kursring());
        QImage bild(chart.Bild().size(), QImage::Format_RGB32);
        bild.setDotsPerMeterX(chart.Bild().dotsPerMeterX());
        bild.setDotsPerMeterY(chart.Bild().dotsPerMeterY());
        for (int bau = 1; bau <= 2; ++bau) {
            chart.Vollaufbau();
            referenz.Zeichnen(bild);
            const QImage& soll = chart.Bild();
            ASSERT_EQ(soll.size(), bild.size());
            int anders = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (soll.pixel(x, y) != bild.pixel(x, y)) ++anders;
            EXPECT_EQ(anders, 0) << f.balken << " Balken um " << f.uhrzeit << " Uhr, Aufbau " << bau;
        }
    }
    core::clock::UseSystem();
}

// A full paint leaves slot 1's bars off the picture in its first pass, as the slot pass paints
// them again on top: the picture is the one both passes paint, the last price's line and the
// session lines crossing the bars included.
TEST(DemoChartTest, TheFirstPassBarsLeftOffChangeNoDot)
{
    // A Wednesday: a trading day with a session before it, whatever day the test runs on.
    const double heute = core::DateSerial(2026, 12, 16);
    core::clock::SetFixed(heute + 18.0 / 24, 0);
    bench_chart::DemoChart chart(1000, 1192, 672);
    ASSERT_EQ(tix::Indikatoren[1][1].Darstellung, 2) << "slot 1 shows Line&Bar";
    // A hold left on would leave every later paint off the picture.
    const auto freigegeben = [] { return !tix::ChartFormVon(1).Bild().DrawingHeld(); };
    ASSERT_TRUE(freigegeben());
    const auto eigenes = tix::paint_hooks::panel_zeichnen;
    int zurueckgehalten = 0;
    // Counts the first passes that hold the bars back, or paints them as every pass did before.
    const auto umgeleitet = [&](bool beide) {
        tix::paint_hooks::panel_zeichnen = [&, beide](int16_t n, int16_t slot, tix::IndikatorTabelle& ind, tix::ChartZiel& form,
                                                      const tix::SerienFeld& a, const tix::SerienFeld& b, const tix::SerienFeld& c,
                                                      int16_t zeile, int16_t update, int16_t schritt, int16_t nurSkala) {
            if (nurSkala == 2) {
                ++zurueckgehalten;
                if (beide) nurSkala = 1;
            }
            eigenes(n, slot, ind, form, a, b, c, zeile, update, schritt, nurSkala);
        };
    };
    umgeleitet(true);
    chart.Vollaufbau();
    const QImage beide = chart.Bild().copy();
    EXPECT_GE(zurueckgehalten, 1);
    EXPECT_TRUE(freigegeben());
    umgeleitet(false);
    chart.Vollaufbau();
    const QImage gehalten = chart.Bild().copy();
    EXPECT_TRUE(freigegeben());
    tix::paint_hooks::panel_zeichnen = eigenes;
    core::clock::UseSystem();
    ASSERT_EQ(gehalten.size(), beide.size());
    int anders = 0;
    for (int y = 0; y < beide.height(); ++y)
        for (int x = 0; x < beide.width(); ++x)
            if (gehalten.pixel(x, y) != beide.pixel(x, y)) ++anders;
    EXPECT_EQ(anders, 0);
}

// Counts the style changes of the widgets it watches.
class StilZaehler : public QObject {
public:
    int zahl = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange) ++zahl;
        return false;
    }
};

// The price ruler's label and bar keep their style while the chart is built again unchanged:
// setting the same style again polishes the widgets anew on every paint.
TEST(DemoChartTest, AnUnchangedRebuildLeavesTheRulersStyleAlone)
{
    bench_chart::DemoChart chart(1000, 800, 500);
    tix::Chart1& form = tix::ChartFormVon(1);
    ASSERT_TRUE(form.wc && form.Shape1);
    const QString text = form.wc->text(), stil = form.wc->styleSheet();
    ASSERT_FALSE(stil.isEmpty());
    StilZaehler z;
    form.wc->installEventFilter(&z);
    form.Shape1->installEventFilter(&z);
    for (int i = 0; i < 3; ++i) chart.Vollaufbau();
    EXPECT_EQ(z.zahl, 0);
    EXPECT_EQ(form.wc->text(), text);
    EXPECT_EQ(form.wc->styleSheet(), stil);
}

// Ticks repaint a chart by quick updates, which keep the picture and draw the value axes
// again: the axis strips then show what a full paint of the same bars shows, one set of labels
// and one last-price box, not those of every paint before laid over each other.
TEST(DemoChartTest, QuickUpdatesLeaveTheValueAxisAsAFullPaintShowsIt)
{
    bench_chart::DemoChart chart(200, 800, 500);
    tix::ChartSatz& c = tix::ChartFenster[1];
    ASSERT_EQ(c.Bauart, 1) << "a finished build leaves the window in quick-update mode";
    const auto wp = static_cast<std::size_t>(chart.Wertpapier());
    const tix::AktBalkenSatz balken = tix::AktBalken[1][wp];
    // Prices within the newest bar, each painted as the quick update paints it: the pane keeps
    // its range, so no paint clears the picture.
    for (int i = 0; i < 6; ++i) {
        tix::KurszeilenTabelle[wp].Last = balken.Low + (balken.High - balken.Low) * static_cast<float>(i % 3 + 1) / 4;
        tix::chart_hooks::Vollchart(1, tix::ChartFormVon(1), tix::ChartReihen[1], 1);
        ASSERT_EQ(c.Bauart, 1) << "tick " << i << " changed the pane's range";
    }
    const QImage nachTicks = chart.Bild().copy();
    c.Bauart = 999;  // a repaint of the loaded bars, as a paint event asks for it
    tix::GLMC(1);
    const QImage voll = chart.Bild();
    ASSERT_EQ(voll.size(), nachTicks.size());
    // The left strip: from the window's edge to the first bar, above the date axis.
    const int rechts = static_cast<int>(std::floor(chart.Punkt(chart.ErstePosition(), 0).x())) - 1;
    const int unten = voll.height() - static_cast<int>(std::ceil(tix::ChartRandLinks / 15.0)) - 2;
    ASSERT_GT(rechts, 10);
    ASSERT_GT(unten, voll.height() / 2);
    int anders = 0;
    for (int y = 0; y <= unten; ++y)
        for (int x = 0; x <= rechts; ++x)
            if (voll.pixel(x, y) != nachTicks.pixel(x, y)) ++anders;
    EXPECT_EQ(anders, 0) << "dots of the value axis differ from a full paint";
}

}  // namespace
