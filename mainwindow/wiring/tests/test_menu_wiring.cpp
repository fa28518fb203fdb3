#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/mouse/keyhandler.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/wiring/menu_wiring.h"
#include "orders/engine/order_records.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <set>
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

TEST_F(MenuWiringTest, TheDrawingObjectDeletionsReachTheTable)
{
    struct Fall {
        const char* ziel;
        std::vector<std::string> bleiben;
    };
    // The Fibonacci deletion takes only the active chart's security (chart 1 shows "DAX").
    const Fall faelle[] = {
        {"Ge_loeschen_D", {"RO:Raster", "'RO:Raster", "Trend", "Order", "FW:Wert", "FF:Fan", "FA:Arc", "FA:Arc"}},
        {"Ge_loeschen_RO", {"D:Depot", "Trend", "Order", "FW:Wert", "FF:Fan", "FA:Arc", "FA:Arc"}},
        {"Ge_loeschen_Order", {"D:Depot", "RO:Raster", "'RO:Raster", "Trend", "FW:Wert", "FF:Fan", "FA:Arc", "FA:Arc"}},
        {"LoescheElemente_Fibo", {"D:Depot", "RO:Raster", "'RO:Raster", "Trend", "Order", "FA:Arc"}},
    };
    tix::ChartFenster[1].Name = "DAX";
    tix::AktChart[0] = 1;
    for (const Fall& f : faelle) {
        EXPECT_TRUE(tix::menue_ziele::Da(f.ziel)) << f.ziel;
        tix::ResetGrafikTabelle();
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "D:Depot", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "RO:Raster", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "'RO:Raster", "BUND", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "Trend", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 19, 1, 1, 2, 2, "Order", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "FW:Wert", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "FF:Fan", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "FA:Arc", "DAX", 1, 60, 1, 0);
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, "FA:Arc", "BUND", 1, 60, 1, 0);
        ASSERT_TRUE(tix::menue_ziele::Rufe(f.ziel));
        std::vector<std::string> texte;
        for (int32_t i = 1; i <= tix::GeAnzahl; ++i) texte.push_back(tix::GrafikTabelle[static_cast<size_t>(i)].Text);
        EXPECT_EQ(texte, f.bleiben) << f.ziel;
    }
    tix::ChartFenster[1].Name.clear();
    tix::AktChart[0] = 0;
    tix::ResetGrafikTabelle();
    // No list window of the objects exists yet: its item stays disabled.
    EXPECT_FALSE(tix::menue_ziele::Da("ge_list"));
}

// The windows of the indicator library, the quote link and the feeds open from their items; a
// modal one is closed again as soon as it shows.
TEST_F(MenuWiringTest, TheOtherSubsystemsWindowsOpenFromTheirItems)
{
    const auto sichtbare = [] {
        std::set<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) r.insert(w);
        return r;
    };
    for (const char* ziel : {"GDXINIT", "user", "Systemedit", "VAINIT", "linken", "Demoserver", "KontraktUmstellung",
                             "QvHistoryImport", "Export", "Import", "import_ascii", "TickStatistik", "Tickinminuten"}) {
        EXPECT_TRUE(tix::menue_ziele::Da(ziel)) << ziel;
        const std::set<QWidget*> vorher = sichtbare();
        bool modal = false;
        QTimer zu;
        QObject::connect(&zu, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                modal = true;
                m->close();
            }
        });
        zu.start(20);
        ASSERT_TRUE(tix::menue_ziele::Rufe(ziel)) << ziel;
        zu.stop();
        bool neu = modal;
        for (QWidget* w : sichtbare())
            if (!vorher.count(w)) {
                neu = true;
                w->close();
            }
        EXPECT_TRUE(neu) << ziel;
    }
}

// The key functions that open a window take the road of its menu item: the key reaches the item's
// target as the item does.
TEST_F(MenuWiringTest, TheKeyFunctionsOfASingleMenuItemReachItsTarget)
{
    const struct {
        int16_t funktion;
        const char* ziel;
    } faelle[] = {{39, "farbwahl2"}, {41, "AlarmEinstell"}, {66, "ZeigeAlarme"}, {100, "notizen"},
                  {157, "ZeigeDepot"}, {198, "Waagerecht"}, {200, "Waagerecht"}};
    for (const auto& f : faelle) {
        int gerufen = 0;
        tix::menue_ziele::Setze(f.ziel, [&](int16_t, int16_t, int16_t) { ++gerufen; });
        ASSERT_TRUE(tix::taste_hooks::Fenster(f.funktion)) << f.funktion;
        EXPECT_EQ(gerufen, 1) << "Taste " << f.funktion << " -> " << f.ziel;
    }
}

// A drawing tool chosen from the main menu ("Charts > Zeichenmodus") stays chosen although the
// mouse was not over a chart for a long time: the idle fall-back to Zoom counts from the choice.
TEST_F(MenuWiringTest, ADrawingToolFromTheMenuOutlastsTheIdleFallBack)
{
    tix::timer_hooks::setze_zmodus = [](int16_t m) { tix::setze_zmodus(m); };
    tix::ZModus = 1;
    tix::LetzteMausZeit = 0;
    core::clock::Advance(60000);  // a minute without a mouse move over a chart
    EXPECT_TRUE(tix::MenueKlick("m3_61", 23));  // "Linien Horizontal"
    EXPECT_EQ(tix::ZModus, 23);
    tix::UhrTimer();
    EXPECT_EQ(tix::ZModus, 23);
    core::clock::Advance(21000);
    tix::UhrTimer();
    EXPECT_EQ(tix::ZModus, 1);  // idle for 20 seconds after the choice: back to Zoom
    tix::timer_hooks::setze_zmodus = nullptr;
}

}  // namespace

namespace {

// The small service windows open over the main window as windows of their own (frame, caption,
// close box), of usable size and inside the screen: never as a bare widget over the menu bar.
TEST_F(MenuWiringTest, TheServiceWindowsOpenAsTopLevelWindowsOverTheMainWindow)
{
    tix::MainForm haupt;
    tix::SetHauptfenster(&haupt);
    haupt.show();
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* ziel : {"Garbage", "Devisenrechner", "CPULastVerlauf", "ProbStatistik"}) {
        SCOPED_TRACE(ziel);
        std::set<QWidget*> vorher;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible()) vorher.insert(w);
        ASSERT_TRUE(tix::menue_ziele::Rufe(ziel));
        QWidget* neu = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && !vorher.count(w) && w->parentWidget() == &haupt) neu = w;
        ASSERT_NE(neu, nullptr);
        EXPECT_TRUE(neu->isWindow());
        EXPECT_FALSE(neu->windowTitle().isEmpty());
        EXPECT_GE(neu->width(), 100);
        EXPECT_GE(neu->height(), 60);
        EXPECT_TRUE(bild.contains(neu->frameGeometry())) << neu->x() << "," << neu->y() << " " << neu->width() << "x"
                                                         << neu->height();
        neu->close();
    }
    tix::SetHauptfenster(nullptr);
}

}  // namespace
