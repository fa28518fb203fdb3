// A fresh program folder brings both toolbars: the main program loads buttons, pictures, texts
// and functions from the files written, and a folder that has its own toolbars keeps them.
#include "tools/demofolder/default_toolbars.h"

#include "core/testing/program_folder_test.h"
#include "core/runtime/file_system.h"
#include "core/toolbars.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class StandardToolbarsTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetToolbars();
    }
    void TearDown() override
    {
        tix::ResetToolbars();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(StandardToolbarsTest, TheMainProgramLoadsBothBarsWithTheirFunctions)
{
    demo::SchreibeStandardToolbars();
    tix::Ladetools();
    for (int bar : {1, 2}) {
        SCOPED_TRACE(bar);
        const int16_t n = tix::ToolbarBefehle[static_cast<std::size_t>(bar)][0];
        ASSERT_GT(n, 5);
        const QImage& bild = tix::ToolbarBild(bar - 1);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.width(), n * 20);
        EXPECT_EQ(bild.height(), 20);
        // Every button runs a function and has its tooltip.
        for (int i = 1; i <= n; ++i) {
            const int16_t icon = tix::ToolbarBefehle[static_cast<std::size_t>(bar)][static_cast<std::size_t>(i)];
            if (icon == 0) continue;
            EXPECT_GE(tix::ToolbarTasten[static_cast<std::size_t>(icon)], 1) << icon;
            EXPECT_FALSE(tix::ToolbarTexte[static_cast<std::size_t>(icon)].empty()) << icon;
        }
    }
    // The first button of the upper bar is the zoom mode (function 29), the lower bar begins
    // with "Fenster anordnen" (37).
    EXPECT_EQ(tix::ToolbarTasten[static_cast<std::size_t>(tix::ToolbarBefehle[1][1])], 29);
    EXPECT_EQ(tix::ToolbarTexte[static_cast<std::size_t>(tix::ToolbarBefehle[1][1])], "Modus:Zoom");
    EXPECT_EQ(tix::ToolbarTasten[static_cast<std::size_t>(tix::ToolbarBefehle[2][1])], 37);
    EXPECT_EQ(tix::ToolbarTexte[static_cast<std::size_t>(tix::ToolbarBefehle[2][1])], "Fenster anordnen");
    // The palette the toolbar editor composes from: ten icons a row.
    QImage palette;
    ASSERT_TRUE(palette.load(QString::fromStdString(folder() + "Rtool.bmp")));
    EXPECT_EQ(palette.width(), 200);
}

TEST_F(StandardToolbarsTest, AFolderWithItsOwnToolbarsKeepsThem)
{
    writeFile("RTOOL1.def", " 1\r\n 7\r\n");
    demo::SchreibeStandardToolbars();
    EXPECT_EQ(readFile("RTOOL1.def"), " 1\r\n 7\r\n");
    EXPECT_FALSE(core::fs::IsFile(folder() + "RTKEY.dat"));
}

}  // namespace
