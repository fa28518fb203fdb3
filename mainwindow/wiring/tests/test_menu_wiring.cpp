#include "charts/windows/chart_windows.h"
#include "core/testing/program_folder_test.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/wiring/menu_wiring.h"
#include "orders/engine/order_records.h"

#include <string>
#include <vector>

namespace {

class MenuWiringTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::menue_ziele::Reset();
        tix::ResetMenuHandlers();
        tix::RegistriereMenueZiele();
    }
    void TearDown() override
    {
        tix::chart_hooks::Keyhandler = nullptr;
        tix::timer_hooks::GetAtomZeit = nullptr;
        tix::menue_ziele::Reset();
        tix::ResetMenuHandlers();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(MenuWiringTest, OperationsBehindHooksAreThereOnlyOnceTheHookIs)
{
    EXPECT_FALSE(tix::menue_ziele::Da("Keyhandler"));
    EXPECT_FALSE(tix::menue_ziele::Rufe("Keyhandler", -126));
    std::vector<std::string> tasten;
    tix::chart_hooks::Keyhandler = [&](int16_t shift, int16_t n, int16_t taste) {
        tasten.push_back(std::to_string(taste) + "/" + std::to_string(shift) + "/" + std::to_string(n));
    };
    EXPECT_TRUE(tix::menue_ziele::Da("Keyhandler"));
    // The chart menu's previous/next security reach the chart windows' key handler.
    tix::m2_106_Click(0);
    tix::m2_106_Click(1);
    EXPECT_EQ(tasten, (std::vector<std::string>{"-126/0/0", "-125/0/0"}));

    int atom = 0;
    EXPECT_FALSE(tix::menue_ziele::Da("GetAtomZeit"));
    tix::timer_hooks::GetAtomZeit = [&] { ++atom; };
    tix::m2_88_Click();
    EXPECT_EQ(atom, 1);
    EXPECT_EQ(tix::AtomzeitMelden, 1);
}

TEST_F(MenuWiringTest, OrderModuleItemWaitsForTheOrderForm)
{
    EXPECT_FALSE(tix::menue_ziele::Da("Trader_oeffnen"));
    EXPECT_TRUE(tix::MenueKlick("m2_00", 1));

    std::vector<int16_t> geoeffnet;
    tix::menue_ziele::Setze("Trader", [&](int16_t i, int16_t, int16_t) { geoeffnet.push_back(i); });
    EXPECT_TRUE(tix::menue_ziele::Da("Trader_oeffnen"));
    tix::MenueKlick("m2_00", 1);
    EXPECT_EQ(geoeffnet, (std::vector<int16_t>{1}));
}

TEST_F(MenuWiringTest, TheServicesWindowsAreRegistered)
{
    for (const char* n : {"Terminliste", "CPULastVerlauf", "Belegung", "ProbStatistik", "Garbage", "Devisenrechner",
                          "notizen", "Messages1", "zeichensatz_waehlen", "setze_zmodus", "charts_anordnen",
                          "oeffne_chart", "kursfenster_einstellen"})
        EXPECT_TRUE(tix::menue_ziele::Da(n)) << n;
}

}  // namespace
