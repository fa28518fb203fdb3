// The colour dialog lists the 99 display elements in four columns of 28 rows.
#include "core/farbwahl2.h"

#include "core/skins.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

TEST(Farbwahl2, ListsTheNinetyNineElementsColumnByColumn)
{
    const auto& n = tix::FarbNamen();
    ASSERT_EQ(n.size(), 100u);
    EXPECT_EQ(n[1], "Last");
    EXPECT_EQ(n[22], "Kursfensterhintergrund");
    EXPECT_EQ(n[tix::kFarbeHintergrund], "Controls: Hintergrund");
    EXPECT_EQ(n[tix::kFarbeSchrift], "Controls: Schrift");
    EXPECT_EQ(n[99], "Laufband Text");
    tix::farbwahl2 f;
    EXPECT_EQ(f.windowTitle(), "Farbeinstellungen");
    struct Zelle {
        int zeile, spalte, element;
    };
    for (const Zelle z : {Zelle{0, 0, 1}, Zelle{27, 0, 28}, Zelle{0, 1, 29}, Zelle{14, 3, 99}}) {
        f.Liste->setCurrentCell(z.zeile, z.spalte);
        EXPECT_EQ(f.Gewaehlt(), z.element);
        EXPECT_EQ(f.Liste->item(z.zeile, z.spalte)->text().toStdString(), n[std::size_t(z.element)]);
    }
    f.Liste->setCurrentCell(15, 3);  // beyond element 99
    EXPECT_EQ(f.Gewaehlt(), 0);
}

}  // namespace
