#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <gif_lib.h>

#include "core/pictures/picture_writer.h"
#include "core/testing/program_folder_test.h"

namespace {

class BildTest : public vxtest::ProgramFolderTest {};

TEST_F(BildTest, FormatsReadBackWithTheirSizes)
{
    QImage bild(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) bild.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
    ASSERT_TRUE(tix::bild_schreiben(bild, folder() + "a.bmp", tix::BildFormat::Bmp));
    ASSERT_TRUE(tix::bild_schreiben(bild, folder() + "a.jpg", tix::BildFormat::Jpeg, 85));
    ASSERT_TRUE(tix::bild_schreiben(bild, folder() + "a.gif", tix::BildFormat::Gif));
    for (const char* name : {"a.bmp", "a.jpg"}) {
        QImage z(QString::fromStdString(folder() + name));
        EXPECT_EQ(z.size(), QSize(120, 80)) << name;
    }
    EXPECT_EQ(QImage(QString::fromStdString(folder() + "a.bmp")).pixel(10, 10), bild.pixel(10, 10));
    int fehler = 0;
    GifFileType* gif = DGifOpenFileName((folder() + "a.gif").c_str(), &fehler);
    ASSERT_NE(gif, nullptr);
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
    EXPECT_FALSE(tix::bild_schreiben(QImage(), folder() + "b.bmp", tix::BildFormat::Bmp));
}

}  // namespace
