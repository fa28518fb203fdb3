// The paper back-end writes a PDF on the offscreen platform, with one page per NewPage.
#include "platform/surface/printer_surface.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform::surface;

TEST(PrinterSurfacePdf, WritesPagesWithScaleAndText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("druck.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        PrinterSurface s(printer);
        EXPECT_GT(s.DotsPerInch(), 0.0);
        EXPECT_GT(s.PixelWidth(), 0);
        // Twips follow the printer's resolution, not the screen's.
        EXPECT_NEAR(s.ScaleWidth(), s.PixelWidth() * 1440.0 / s.DotsPerInch(), 1e-6);
        s.Scale(0, 0, 100, 100);
        s.SetDrawMode(DrawMode::Invert);  // drawn as the plain pen on paper
        s.Line(10, 10, 90, 20, Rgb(0, 0, 128), LineForm::BoxFilled);
        s.SetDrawMode(DrawMode::CopyPen);
        s.Circle(50, 50, 20);
        s.SetCurrentX(10);
        s.SetCurrentY(30);
        s.SetFontSize(12);
        const double y = s.CurrentY();
        s.Print("Übersicht der Kurse");
        EXPECT_GT(s.CurrentY(), y);
        s.NewPage();
        EXPECT_DOUBLE_EQ(s.CurrentY(), 0.0);
        s.Line(0, 0, 100, 100);
        EXPECT_TRUE(s.EndDoc());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Count 2")) << "two pages";
    EXPECT_GT(pdf.size(), 1000);
}

}  // namespace
