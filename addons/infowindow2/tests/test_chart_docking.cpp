// Docking a window into other parents and back, and the "dis-Child" command on chart window 1.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "addons/infowindow2/chart_docking.h"
#include "addons/tools_registration.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/testing/program_folder_test.h"
#include "core/menu_targets.h"

namespace {

using namespace tix;

class DockingTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        ResetChartDocking();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(DockingTest, TheFirstParentStaysStoredUntilTheWindowReturnsToIt)
{
    QWidget erster, zweiter, dritter;
    auto* w = new QWidget(&erster);
    EXPECT_EQ(andocken(w, &zweiter), nullptr);  // the old parent was stored
    EXPECT_EQ(w->parentWidget(), &zweiter);
    EXPECT_EQ(andocken(w, &dritter), &zweiter);  // already stored: the old parent comes back
    EXPECT_EQ(w->parentWidget(), &dritter);
    EXPECT_EQ(abdocken(w, nullptr), 0);
    EXPECT_EQ(w->parentWidget(), &erster);
    // The stored parent is used once; then there is none to return to.
    EXPECT_EQ(abdocken(w, nullptr), -1);
    EXPECT_EQ(w->parentWidget(), &erster);
    // A given parent always takes the window.
    EXPECT_EQ(abdocken(w, &zweiter), 0);
    EXPECT_EQ(w->parentWidget(), &zweiter);
}

TEST_F(DockingTest, DisChildTakesChartOnesFormOutOfItsFrameOnceAndThenGivesItBack)
{
    RegistriereZusatzmodule();
    QMdiArea bereich;
    auto* form = new Chart1;
    auto* rahmen = bereich.addSubWindow(form);
    ChartForm[1] = form;
    bereich.show();
    rahmen->show();
    ASSERT_TRUE(menue_ziele::Rufe("chart_andocken_umschalten"));
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(rahmen->widget(), nullptr);
    menue_ziele::Rufe("chart_andocken_umschalten");
    EXPECT_EQ(rahmen->widget(), form);
    EXPECT_FALSE(form->isWindow());
    // Every later use only gives it back: it stays in its frame.
    menue_ziele::Rufe("chart_andocken_umschalten");
    EXPECT_EQ(rahmen->widget(), form);
    ChartForm[1] = nullptr;
}

}  // namespace
