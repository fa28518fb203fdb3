// The screen back-end on real pixels: draw modes (invert and xor undo themselves), the box forms
// and the fonts' metrics.
#include "platform/surface/image_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

namespace {

using namespace platform::surface;

// A background with a different colour in every dot, so an undone raster mode shows everywhere.
void isPaintPattern(ImageSurface& s)
{
    s.SetScaleMode(ScaleMode::Pixel);
    for (int y = 0; y < s.PixelHeight(); ++y)
        s.Line(0, y, s.PixelWidth() - 1, y, Rgb(y * 5, 255 - y * 3, (y * 37) & 0xFF));
}

void isDrawFigures(ImageSurface& s)
{
    s.Line(3, 4, 50, 30);
    s.Line(10, 10, 30, 25, LineForm::BoxFilled);
    s.Line(5, 35, 45, 55, LineForm::Box);
    s.PSet(40, 5);
    s.Circle(30, 30, 12);
    const PixelPoint pts[] = {{2, 58}, {20, 40}, {35, 58}, {58, 20}};
    s.PixelPolyline(pts, 4);
    s.PixelMoveTo(0, 0);
    s.PixelLineTo(59, 59);
}

TEST(ImageSurfaceModes, RasterModesDrawnTwiceRestoreThePicture)
{
    for (DrawMode mode : {DrawMode::Invert, DrawMode::XorPen, DrawMode::NotXorPen}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ImageSurface s(60, 60);
        isPaintPattern(s);
        const QImage before = s.Image().copy();
        s.SetDrawMode(mode);
        s.SetForeColor(Rgb(0x12, 0x80, 0xF0));
        s.SetFillStyle(FillStyle::Solid);
        s.SetFillColor(Rgb(0x40, 0x40, 0x40));
        for (int width : {1, 3}) {
            s.SetDrawWidth(width);
            isDrawFigures(s);
            EXPECT_NE(s.Image(), before);
            isDrawFigures(s);
            EXPECT_EQ(s.Image(), before) << "width " << width;
        }
    }
}

TEST(ImageSurfaceModes, InvertTurnsEachDotIntoItsComplement)
{
    ImageSurface s(20, 20);
    s.SetScaleMode(ScaleMode::Pixel);
    s.Line(0, 0, 19, 19, Rgb(10, 20, 30), LineForm::BoxFilled);
    s.SetDrawMode(DrawMode::Invert);
    s.Line(2, 2, 5, 5, Rgb(255, 0, 0), LineForm::BoxFilled);  // the pen colour plays no part
    EXPECT_EQ(s.PixelColor(3, 3), Rgb(245, 235, 225));
    EXPECT_EQ(s.PixelColor(2, 5), Rgb(245, 235, 225));
    EXPECT_EQ(s.PixelColor(6, 6), Rgb(10, 20, 30));
    s.SetDrawMode(DrawMode::Nop);
    s.Line(0, 0, 19, 19, Rgb(255, 255, 255), LineForm::BoxFilled);
    EXPECT_EQ(s.PixelColor(10, 10), Rgb(10, 20, 30));
}

TEST(ImageSurfaceModes, EachLineTakesThePenInForce)
{
    ImageSurface s(30, 30);
    s.SetScaleMode(ScaleMode::Pixel);
    const Color red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    s.Line(0, 5, 29, 5, red);
    s.Line(0, 10, 29, 10, blue);
    s.SetDrawMode(DrawMode::Invert);
    s.Line(0, 15, 29, 15, blue);
    s.Line(3, 0, 3, 29, blue);  // crosses the lines above
    s.SetDrawMode(DrawMode::CopyPen);
    s.SetDrawStyle(DrawStyle::Transparent);
    s.Line(0, 20, 29, 20, red);
    EXPECT_EQ(s.PixelColor(10, 5), red);
    EXPECT_EQ(s.PixelColor(10, 10), blue);
    EXPECT_EQ(s.PixelColor(10, 15), Rgb(0, 0, 0));
    EXPECT_EQ(s.PixelColor(3, 5), Rgb(0, 255, 255));
    EXPECT_EQ(s.PixelColor(3, 15), Rgb(255, 255, 255));
    EXPECT_EQ(s.PixelColor(10, 20), Rgb(255, 255, 255));
}

// A line in the pen of the line before it keeps that pen whatever was drawn, taken or resized in
// between: a dot in another colour, a text, a filled box, a line in invert mode.
TEST(ImageSurfaceModes, ALineInTheLastLinesPenKeepsItAfterOtherDrawing)
{
    const Color black = Rgb(0, 0, 0);
    struct Fall {
        const char* name;
        void (*dazwischen)(ImageSurface&);
    };
    const Fall faelle[] = {
        {"dot", [](ImageSurface& s) { s.PSet(5, 30, Rgb(255, 0, 0)); }},
        {"text", [](ImageSurface& s) {
             s.SetForeColor(Rgb(255, 0, 0));
             s.SetCurrentX(2);
             s.SetCurrentY(28);
             s.Print("Kurs");
             s.SetForeColor(Rgb(0, 0, 0));
         }},
        {"box", [](ImageSurface& s) { s.Line(2, 28, 8, 34, Rgb(255, 0, 0), LineForm::BoxFilled); }},
        {"invert", [](ImageSurface& s) {
             s.SetDrawMode(DrawMode::Invert);
             s.Line(0, 36, 39, 36);
             s.SetDrawMode(DrawMode::CopyPen);
         }},
        {"picture taken", [](ImageSurface& s) { (void)s.Image(); }},
        {"resized", [](ImageSurface& s) {
             s.Resize(50, 45);
             s.SetScaleMode(ScaleMode::Pixel);
         }},
    };
    for (const Fall& f : faelle) {
        ImageSurface s(40, 40);
        s.SetScaleMode(ScaleMode::Pixel);
        s.Line(0, 10, 39, 10, black);
        f.dazwischen(s);
        s.Line(0, 20, 39, 20, black);
        EXPECT_EQ(s.PixelColor(20, 20), black) << f.name;
        EXPECT_EQ(s.PixelColor(20, 21), Rgb(255, 255, 255)) << f.name;
        if (s.PixelWidth() == 40) {
            EXPECT_EQ(s.PixelColor(20, 10), black) << f.name;
        }
    }
}

TEST(ImageSurfaceBoxes, BoxFormsIncludeBothCorners)
{
    ImageSurface s(40, 40);  // white
    s.SetScaleMode(ScaleMode::Pixel);
    const Color red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), white = Rgb(255, 255, 255);
    s.Line(2, 2, 10, 10, red, LineForm::BoxFilled);
    for (int p : {2, 6, 10}) EXPECT_EQ(s.PixelColor(p, p), red) << p;
    EXPECT_EQ(s.PixelColor(11, 11), white);
    EXPECT_EQ(s.PixelColor(1, 2), white);

    // B outlines; with a transparent fill the inside stays.
    s.Line(20, 20, 30, 30, red, LineForm::Box);
    EXPECT_EQ(s.PixelColor(20, 20), red);
    EXPECT_EQ(s.PixelColor(30, 30), red);
    EXPECT_EQ(s.PixelColor(25, 30), red);
    EXPECT_EQ(s.PixelColor(25, 25), white);
    EXPECT_EQ(s.PixelColor(31, 25), white);

    // B with a solid fill style fills the inside with FillColor.
    s.SetFillStyle(FillStyle::Solid);
    s.SetFillColor(green);
    s.Line(20, 2, 30, 12, red, LineForm::Box);
    EXPECT_EQ(s.PixelColor(20, 2), red);
    EXPECT_EQ(s.PixelColor(25, 7), green);
    EXPECT_EQ(s.PixelColor(21, 3), green);
}

TEST(ImageSurfaceText, MetricsGrowWithTheFontSizeAndPrintDraws)
{
    ImageSurface s(300, 100);
    s.SetScaleMode(ScaleMode::Pixel);
    s.SetFontName("DejaVu Sans");
    double w = 0, h = 0;
    for (double size : {6.0, 8.25, 10.0, 14.0, 24.0}) {
        s.SetFontSize(size);
        EXPECT_GT(s.TextWidth("Kurse 123"), w) << size;
        EXPECT_GT(s.TextHeight("Kurse 123"), h) << size;
        w = s.TextWidth("Kurse 123");
        h = s.TextHeight("Kurse 123");
    }
    s.SetFontBold(true);
    EXPECT_GE(s.TextWidth("Kurse 123"), w);
    // Twips are 15 to the dot on the screen.
    const double px = s.TextWidth("Übersicht");
    s.SetScaleMode(ScaleMode::Twip);
    EXPECT_NEAR(s.TextWidth("Übersicht"), px * 15, 1e-6);

    s.SetScaleMode(ScaleMode::Pixel);
    s.SetFontSize(12);
    s.SetCurrentX(5);
    s.SetCurrentY(5);
    s.Print("Übersicht");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0.0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 5 + s.TextHeight("Übersicht"));
    int dark = 0;
    for (int y = 5; y < 5 + int(h); ++y)
        for (int x = 5; x < 5 + int(px); ++x)
            if (s.PixelColor(x, y) != Rgb(255, 255, 255)) ++dark;
    EXPECT_GT(dark, 20);
}

TEST(ImageSurfaceSize, ResizeKeepsTheUserScale)
{
    ImageSurface s(100, 50);
    s.Scale(0, 0, 10, 10);
    s.Resize(200, 80);
    EXPECT_EQ(s.PixelWidth(), 200);
    EXPECT_EQ(s.Image().height(), 80);
    EXPECT_DOUBLE_EQ(s.ToPixelX(5), 100.0);
    EXPECT_DOUBLE_EQ(s.ToPixelY(5), 40.0);
}

TEST(ImageSurfaceGradients, RectanglesRunAcrossTheirAxisAndTrianglesStayInside)
{
    ImageSurface s(100, 60);
    const GradientVertex h[2] = {{0, 0, 0, 0, 0, 0}, {100, 20, 0xFF00, 0xFF00, 0xFF00, 0}};
    const std::uint32_t rechteck[2] = {0, 1};
    s.PixelGradient(h, 2, rechteck, 1, GradientMode::RectH);
    EXPECT_LT(RedOf(s.PixelColor(2, 10)), 20);
    EXPECT_GT(RedOf(s.PixelColor(97, 10)), 235);
    EXPECT_NEAR(RedOf(s.PixelColor(50, 10)), 128, 8);
    const GradientVertex v[2] = {{0, 20, 0xFF00, 0, 0, 0}, {100, 40, 0, 0, 0xFF00, 0}};
    s.PixelGradient(v, 2, rechteck, 1, GradientMode::RectV);
    EXPECT_GT(RedOf(s.PixelColor(50, 21)), 230);
    EXPECT_GT(BlueOf(s.PixelColor(50, 39)), 230);
    const GradientVertex d[3] = {{0, 40, 0xFF00, 0, 0, 0}, {99, 40, 0xFF00, 0, 0, 0}, {0, 59, 0xFF00, 0, 0, 0}};
    const std::uint32_t dreieck[3] = {0, 1, 2};
    s.PixelGradient(d, 3, dreieck, 1, GradientMode::Triangle);
    EXPECT_EQ(s.PixelColor(5, 45), Rgb(255, 0, 0));
    EXPECT_EQ(s.PixelColor(95, 58), Rgb(255, 255, 255));  // outside the triangle
}

}  // namespace

// A self-crossing outline: the winding rule fills the inner pentagon of a pentagram too (the
// alternate rule would leave it empty), and the fill takes the brush, the outline the pen.
TEST(ImageSurfacePolygon, WindingRuleFillsTheCrossedInside)
{
    ImageSurface s(100, 100);
    s.SetScaleMode(ScaleMode::Pixel);
    s.SetForeColor(Rgb(0, 0, 255));
    const PixelPoint stern[] = {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
    s.PixelPolygon(stern, 5, Rgb(255, 0, 0));
    EXPECT_EQ(s.Image().pixelColor(50, 55), QColor(255, 0, 0));  // the inner pentagon
    EXPECT_EQ(s.Image().pixelColor(50, 20), QColor(255, 0, 0));  // a point of the star
    EXPECT_EQ(s.Image().pixelColor(5, 90), QColor(255, 255, 255));
    EXPECT_EQ(s.Image().pixelColor(50, 5), QColor(0, 0, 255));   // a corner lies on the outline
}

namespace {

// Lines of one pen, then a box over them, lines over the box, an inverting line across all and
// a clear with lines after it: the surface's picture must equal the same primitives
// drawn one at a time with a plain painter, in that order.
TEST(ImageSurfaceOrder, LinesStayInTheirPlaceAmongBoxesRasterModesAndClears)
{
    ImageSurface s(80, 60);
    s.SetScaleMode(ScaleMode::Pixel);
    QImage ref(80, 60, QImage::Format_RGB32);
    ref.setDotsPerMeterX(3780);
    ref.setDotsPerMeterY(3780);
    ref.fill(Qt::white);
    {
        QPainter p(&ref);
        QPen schwarz(QColor(0, 0, 0), 0);
        schwarz.setCapStyle(Qt::FlatCap);
        QPen rot = schwarz;
        rot.setColor(QColor(255, 0, 0));
        for (int i = 0; i < 20; ++i) {
            s.Line(i * 3.5, 2, i * 2.25 + 10, 50, Rgb(0, 0, 0));
            p.setPen(schwarz);
            p.drawLine(QPointF(i * 3.5, 2), QPointF(i * 2.25 + 10, 50));
        }
        s.Line(20, 10, 40, 30, Rgb(0, 128, 0), LineForm::BoxFilled);
        p.fillRect(QRect(QPoint(20, 10), QPoint(40, 30)), QColor(0, 128, 0));
        for (int i = 0; i < 5; ++i) {
            s.Line(15, 12 + i * 4, 60, 14 + i * 4, Rgb(255, 0, 0));
            p.setPen(rot);
            p.drawLine(QPointF(15, 12 + i * 4), QPointF(60, 14 + i * 4));
        }
        s.SetDrawMode(DrawMode::Invert);
        s.Line(0, 30, 79, 33);
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(schwarz);
        p.drawLine(QPointF(0, 30), QPointF(79, 33));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        s.SetDrawMode(DrawMode::CopyPen);
        s.Line(0, 31, 79, 31, Rgb(0, 0, 0));
        p.drawLine(QPointF(0, 31), QPointF(79, 31));
    }
    EXPECT_EQ(s.Image(), ref);
    s.Line(1, 1, 70, 50, Rgb(0, 0, 255));
    s.Cls();
    s.Line(5, 55, 75, 5, Rgb(0, 0, 0));
    ref.fill(Qt::white);
    {
        QPainter p(&ref);
        QPen schwarz(QColor(0, 0, 0), 0);
        schwarz.setCapStyle(Qt::FlatCap);
        p.setPen(schwarz);
        p.drawLine(QPointF(5, 55), QPointF(75, 5));
    }
    EXPECT_EQ(s.Image(), ref);
}

}  // namespace

namespace {

// Texts drawn again from the surface's kept layouts land on the same dots as a plain painter's
// text at the font's baseline, also after a change of font and back.
TEST(ImageSurfaceText, KeptTextsMatchAPlainPaintersTextDotForDot)
{
    ImageSurface s(200, 60);
    s.SetScaleMode(ScaleMode::Pixel);
    QImage ref(200, 60, QImage::Format_RGB32);
    ref.setDotsPerMeterX(3780);
    ref.setDotsPerMeterY(3780);
    ref.fill(Qt::white);
    QPainter p(&ref);
    const auto text = [&](int x, int y, const char* t, double groesse, bool fett) {
        s.SetFontName("DejaVu Sans");
        s.SetFontSize(groesse);
        s.SetFontBold(fett);
        s.PixelTextOut(x, y, t);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(groesse);
        f.setBold(fett);
        const QFontMetricsF fm(f, &ref);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(x, y + fm.ascent()), QString::fromUtf8(t));
    };
    text(2, 2, "Kurs 123,45", 8.25, false);
    text(3, 20, "Kurs 123,45", 8.25, false);
    text(100, 2, "Übersicht", 12, true);
    text(100, 30, "Kurs 123,45", 8.25, false);
    text(3, 40, "Übersicht", 12, true);
    p.end();
    EXPECT_EQ(s.Image(), ref);
}

}  // namespace

namespace {

// Widths and heights measured back and forth in more fonts than a paint keeps (sizes and bold)
// are each font's own, as a plain painter's metrics give them, however often the font changes.
TEST(ImageSurfaceText, MeasuresInChangingFontsAreEachFontsOwn)
{
    ImageSurface s(100, 40);
    s.SetScaleMode(ScaleMode::Pixel);
    s.SetFontName("DejaVu Sans");
    QImage geraet(10, 10, QImage::Format_RGB32);
    geraet.setDotsPerMeterX(3780);
    geraet.setDotsPerMeterY(3780);
    struct Fall {
        double groesse;
        bool fett;
    };
    const Fall faelle[] = {{6, false}, {7, false}, {8.25, false}, {8.25, true}, {9, false},
                           {10, true}, {12, false}, {14, true}, {18, false}, {24, true}};
    for (int runde = 0; runde < 3; ++runde)
        for (const Fall& f : faelle)
            for (const char* t : {"Kurs 123,45", "17:00", "Übersicht"}) {
                s.SetFontSize(f.groesse);
                s.SetFontBold(f.fett);
                QFont q(QStringLiteral("DejaVu Sans"));
                q.setPointSizeF(f.groesse);
                q.setBold(f.fett);
                const QFontMetricsF fm(q, &geraet);
                EXPECT_DOUBLE_EQ(s.TextWidth(t), fm.horizontalAdvance(QString::fromUtf8(t))) << f.groesse << " " << f.fett << " " << t;
                EXPECT_DOUBLE_EQ(s.TextHeight(t), fm.height()) << f.groesse << " " << f.fett << " " << t;
            }
}

}  // namespace

namespace {

// Rectangle gradients painted again (the same corners and colours, other colours on the same
// corners, a rectangle reaching beyond the picture) equal a plain painter's gradient fills.
TEST(ImageSurfaceGradients, RepeatedGradientsMatchAPlainPaintersFills)
{
    ImageSurface s(90, 50);
    QImage ref(90, 50, QImage::Format_RGB32);
    ref.setDotsPerMeterX(3780);
    ref.setDotsPerMeterY(3780);
    ref.fill(Qt::white);
    QPainter p(&ref);
    const std::uint32_t rechteck[2] = {0, 1};
    const auto verlauf = [&](GradientVertex a, GradientVertex b, GradientMode m) {
        const GradientVertex ecken[2] = {a, b};
        s.PixelGradient(ecken, 2, rechteck, 1, m);
        QLinearGradient g(m == GradientMode::RectH ? QPointF(a.x, 0) : QPointF(0, a.y),
                          m == GradientMode::RectH ? QPointF(b.x, 0) : QPointF(0, b.y));
        g.setColorAt(0, QColor(a.red >> 8, a.green >> 8, a.blue >> 8));
        g.setColorAt(1, QColor(b.red >> 8, b.green >> 8, b.blue >> 8));
        p.fillRect(QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized(), QBrush(g));
    };
    const GradientVertex a{0, 0, 0xFF00, 0xFF00, 0, 0}, b{30, 50, 0xFF00, 0xFF00, 0xFF00, 0};
    const GradientVertex c{10, 30, 0, 0, 0xFF00, 0}, d{120, 45, 0xFF00, 0, 0, 0};
    for (int runde = 0; runde < 2; ++runde) {
        verlauf(a, b, GradientMode::RectH);
        verlauf(c, d, GradientMode::RectV);
        verlauf({0, 0, 0, 0x8000, 0, 0}, {30, 50, 0x4000, 0, 0xFF00, 0}, GradientMode::RectH);
        verlauf(d, c, GradientMode::RectH);
        s.Line(0, 0, 0, 0);  // something else between the fills
        p.drawLine(QPointF(0, 0), QPointF(0, 0));
    }
    p.end();
    EXPECT_EQ(s.Image(), ref);
}

}  // namespace
