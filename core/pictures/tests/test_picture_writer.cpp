/*
 * Writes pictures with bild_schreiben into the test folder and checks what ends up on disk. The
 * first test reads BMP and JPEG back through QImage and GIF through giflib, then tries a missing
 * folder and a null picture. The second write-protects an existing file, attempts each format on
 * it and compares report, bytes and folder contents afterwards.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <gif_lib.h>

#include "core/pictures/picture_writer.h"
#include "core/runtime/write_failures.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"

#include <string>
#include <vector>

namespace {

class BildTest : public vxtest::ProgramFolderTest {};

TEST_F(BildTest, FormatsReadBackWithTheirSizes)
{
    QImage bild(120, 80, QImage::Format_RGB32);
    // Red and green alone tell the pixels apart, so the picture has 120 x 80 = 9600 colours and
    // the GIF has to be quantised. No channel overflows: the largest values are 238, 237 and 198.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) bild.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
    ASSERT_TRUE(tix::bild_schreiben(bild, folder() + "a.bmp", tix::BildFormat::Bmp));
    ASSERT_TRUE(tix::bild_schreiben(bild, folder() + "a.jpg", tix::BildFormat::Jpeg, 85));
    ASSERT_TRUE(tix::bild_schreiben(bild, folder() + "a.gif", tix::BildFormat::Gif));
    for (const char* name : {"a.bmp", "a.jpg"}) {
        QImage z(QString::fromStdString(folder() + name));
        EXPECT_EQ(z.size(), QSize(120, 80)) << name;
    }
    // Only BMP is compared by pixel, here qRgb(20, 30, 20); JPEG is lossy and may shift it.
    EXPECT_EQ(QImage(QString::fromStdString(folder() + "a.bmp")).pixel(10, 10), bild.pixel(10, 10));
    int fehler = 0;
    GifFileType* gif = DGifOpenFileName((folder() + "a.gif").c_str(), &fehler);
    ASSERT_NE(gif, nullptr);
    // ImageCount is filled in by this call; opening the file reads only the screen size and the
    // global colour map.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 120);
    EXPECT_EQ(gif->SHeight, 80);
    ASSERT_EQ(gif->ImageCount, 1);
    EXPECT_LE(gif->SColorMap->ColorCount, 256);
    DGifCloseFile(gif, &fehler);
    // every format gets the same file modes
    const auto modus = [&](const char* name) { return std::filesystem::status(folder() + name).permissions(); };
    EXPECT_EQ(modus("a.gif"), modus("a.bmp"));
    EXPECT_EQ(modus("a.jpg"), modus("a.bmp"));
    // A folder that does not exist: nothing written, reported as failed.
    EXPECT_FALSE(tix::bild_schreiben(bild, folder() + "fehlt/a.gif", tix::BildFormat::Gif));
    // The folder exists here, so the null picture alone must make the write fail.
    EXPECT_FALSE(tix::bild_schreiben(QImage(), folder() + "b.bmp", tix::BildFormat::Bmp));
}

// A picture that cannot replace the old one (the file locked): false, the old picture kept
// whole, no temporary file left beside it, and the writer's report names the file, for every
// format.
TEST_F(BildTest, AFailedWriteKeepsTheOldPictureAndIsReported)
{
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(qRgb(10, 200, 30));
    std::vector<std::string> gemeldet;
    core::fs::SetWriteFailureReport([&](const std::string& pfad, int) { gemeldet.push_back(pfad); });
    writeFile("alt.bmp", "alte Bytes");
    if (!vxtest::Schreibschutz(folder() + "alt.bmp", true)) GTEST_SKIP() << "no write protection here";
    for (tix::BildFormat f : {tix::BildFormat::Bmp, tix::BildFormat::Gif, tix::BildFormat::Jpeg, tix::BildFormat::Png}) {
        // Emptied for each format, so the comparison below demands exactly one report per write,
        // with the path as it was passed.
        gemeldet.clear();
        EXPECT_FALSE(tix::bild_schreiben(bild, "alt.bmp", f));
        EXPECT_EQ(gemeldet, std::vector<std::string>{"alt.bmp"});
    }
    vxtest::Schreibschutz(folder() + "alt.bmp", false);
    EXPECT_EQ(readFile("alt.bmp"), "alte Bytes");
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(folder())) namen.push_back(e.path().filename().string());
    EXPECT_EQ(namen, std::vector<std::string>{"alt.bmp"});
}

}  // namespace
