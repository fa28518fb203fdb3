// The names of the display elements the colour table and the chart palettes share, and the
// colour value as Qt's colour.
#include "core/farbwahl2.h"

#include "core/skins.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

TEST(Farbwahl2, NamesTheNinetyNineElementsAndTurnsColourValuesIntoQtColours)
{
    const auto& n = tix::FarbNamen();
    ASSERT_EQ(n.size(), 100u);
    EXPECT_EQ(n[1], "Last");
    EXPECT_EQ(n[18], "Charthintergrund");
    EXPECT_EQ(n[22], "Kursfensterhintergrund");
    EXPECT_EQ(n[tix::kFarbeHintergrund], "Controls: Hintergrund");
    EXPECT_EQ(n[tix::kFarbeSchrift], "Controls: Schrift");
    EXPECT_EQ(n[99], "Laufband Text");
    EXPECT_EQ(tix::FarbQt(0x0000FF), QColor(255, 0, 0));  // red in the lowest byte
    EXPECT_EQ(tix::FarbQt(0xFFE0C0), QColor(0xC0, 0xE0, 0xFF));
}

}  // namespace
