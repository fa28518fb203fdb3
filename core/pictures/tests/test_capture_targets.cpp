// Which windows a capture takes, as the programs register them, and the upright print the
// tester asks for.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QWidget>

#include "core/pictures/capture_window.h"
#include "core/pictures/window_capture.h"
#include "core/testing/program_folder_test.h"

namespace {

using namespace tix;

TEST(Fangfenster, StepsAreAskedInOrderAndAStepRegisteredAgainKeepsItsPlace)
{
    QWidget erstes, zweites;
    QWidget* gibErstes = nullptr;
    RegistriereFangfenster(Fangziel::Innen, "eins", [&] { return gibErstes; });
    RegistriereFangfenster(Fangziel::Innen, "zwei", [&]() -> QWidget* { return &zweites; });
    // The first step names nothing: the next one is asked.
    EXPECT_EQ(Fangfenster(Fangziel::Innen), &zweites);
    gibErstes = &erstes;
    EXPECT_EQ(Fangfenster(Fangziel::Innen), &erstes);
    // A program started again in the same process replaces its step, in its place.
    RegistriereFangfenster(Fangziel::Innen, "eins", []() -> QWidget* { return nullptr; });
    EXPECT_EQ(Fangschritte(Fangziel::Innen), 2u);
    EXPECT_EQ(Fangfenster(Fangziel::Innen), &zweites);
    // The kinds are apart.
    EXPECT_EQ(Fangfenster(Fangziel::Programm), nullptr);
    // The windows go with the test: its steps name none any more.
    RegistriereFangfenster(Fangziel::Innen, "zwei", []() -> QWidget* { return nullptr; });
}

class CaptureDruckTest : public vxtest::ProgramFolderTest {};

TEST_F(CaptureDruckTest, AWidePictureIsPrintedUprightWhenTheProgramAsksForIt)
{
    for (const auto& [hoch, seite] : {std::pair{false, QPageLayout::Landscape}, std::pair{true, QPageLayout::Portrait}}) {
        QImage bild(300, 200, QImage::Format_RGB32);
        bild.fill(Qt::green);
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        const std::string datei = "seite" + std::to_string(hoch) + ".pdf";
        drucker.setOutputFileName(QString::fromStdString(folder() + datei));
        bild_drucken(drucker, bild, hoch);
        EXPECT_EQ(drucker.pageLayout().orientation(), seite) << hoch;
        EXPECT_FALSE(readFile(datei).empty()) << hoch;
        // Fitted either way: the whole width of the page, the picture's aspect kept.
        const QRect flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
        const QRectF platz = bild_seite(drucker, bild, hoch);
        EXPECT_NEAR(platz.width(), flaeche.width(), 1.0) << hoch;
        EXPECT_NEAR(platz.width() / platz.height(), 1.5, 0.01) << hoch;
    }
}

}  // namespace
