/*
 * Checks the keyboard path from a Qt key event through TasteWeitergeben and Keyhandler to the
 * numbered chart functions, and the idle timer that resets the mouse mode. Modifiers travel as a
 * bit mask (Shift 1, Ctrl 2, Alt 4, AltGr 8) and keys as Windows codes, while a negative code
 * carries a function number directly. The tests enter this path at different stages and read the
 * outcome from globals such as ZModus or from hooks standing in for windows and message boxes.
 */
#include "charts/mouse/tests/mouse_fixture.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "charts/mouse/keyhandler.h"
#include "core/boxes.h"
#include "core/makro.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "mainwindow/main_timers.h"

#include <QKeyEvent>

namespace vxtest {

using namespace tix;

TEST_F(MausTest, KeysFoldOntoTheirTableEntries)
{
    FunktionsTasten.fill(0);
    FunktionsTasten[94] = 31;
    FunktionsTasten[222] = 32;
    FunktionsTasten[240] = 33;
    FunktionsTasten[112] = 29;
    struct Fall {
        int16_t shift, taste, funktion;
    };
    // Without Shift a code above 127 drops by 128 (222 - 128 = 94, so 31); with Shift a code below
    // 128 rises by 128 (112 + 128 = 240, so 33), while 222 stays. Ctrl or Alt with 112 yields 0,
    // and -77 bypasses the table as function 77.
    const Fall faelle[] = {{0, 222, 31}, {1, 222, 32}, {1, 112, 33}, {0, 112, 29}, {2, 112, 0}, {4, 112, 0}, {1, 16, 0}, {0, -77, 77}};
    for (const auto& f : faelle) {
        int16_t s = f.shift;
        EXPECT_EQ(TastenFunktion(s, f.taste, 0), f.funktion) << f.shift << " " << f.taste;
    }
    EXPECT_EQ(VirtuelleTaste(Qt::Key_Adiaeresis, false), 222);
    ToolbarTasten.fill(0);
    ToolbarTasten[5] = 144;
    int16_t s = 0;
    // With 1 as third argument the toolbar table answers instead; a negative number and 141 both
    // yield 0, no function.
    EXPECT_EQ(TastenFunktion(s, 5, 1), 144);
    EXPECT_EQ(TastenFunktion(s, -5, 1), 0);
    EXPECT_EQ(TastenFunktion(s, 141, 1), 0);
    Keyhandler(0, 0, 112);
    EXPECT_EQ(ZModus, 1);  // function 29: Zoom
}

TEST_F(MausTest, FormsHandOnWindowsKeyCodes)
{
    std::vector<std::array<int16_t, 3>> gesehen;
    chart_hooks::Keyhandler = [&](int16_t s, int16_t f, int16_t t) { gesehen.push_back({s, f, t}); };
    // Ctrl 2 plus Alt 4 makes 6; the group switch of AltGr adds 8, giving 14, so the handler can
    // tell AltGr from a real Ctrl+Alt chord.
    const QKeyEvent ae(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::ControlModifier | Qt::AltModifier);
    const QKeyEvent altgr(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::ControlModifier | Qt::AltModifier | Qt::GroupSwitchModifier);
    const QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    const QKeyEvent ohne(QEvent::KeyPress, Qt::Key_Launch0, Qt::NoModifier);
    EXPECT_TRUE(TasteWeitergeben(ae, 4));
    EXPECT_TRUE(TasteWeitergeben(altgr, 0));
    EXPECT_TRUE(TasteWeitergeben(f1, 0));
    // A key without a Windows code is refused and must not reach the handler, hence three recorded
    // calls for four events.
    EXPECT_FALSE(TasteWeitergeben(ohne, 0));
    ASSERT_EQ(gesehen.size(), 3u);
    EXPECT_EQ(gesehen[0], (std::array<int16_t, 3>{6, 4, 222}));
    EXPECT_EQ(gesehen[1][0], 14);
    EXPECT_EQ(gesehen[2], (std::array<int16_t, 3>{1, 0, 112}));
    // The hook refers to the local vector, so it has to go before the test returns.
    chart_hooks::Keyhandler = nullptr;
}

TEST_F(MausTest, ChartKeysAndTheErrorSwitch)
{
    Keyhandler(0, 0, -3);
    EXPECT_EQ(ProtZustand.LetzterText.substr(ProtZustand.LetzterText.size() - 16), "Keyhandler N.L 3");
    std::vector<std::string> notizen;
    SetHinweisHook([&](const std::string& t) { notizen.push_back(t); });
    Keyhandler(6, 0, 222);  // Ctrl+Alt+Ä
    LogAufDisk = 0;  // no log file from the test
    EXPECT_EQ(core::FehlerZeigen, 1);
    EXPECT_EQ(core::FehlerZeigen2, 1);
    Keyhandler(6, 0, 192);  // either chord switches back
    EXPECT_EQ(core::FehlerZeigen, 0);
    Keyhandler(6 | 8, 0, 222);  // AltGr: nothing
    EXPECT_EQ(core::FehlerZeigen, 0);
    // Function 167 raises only the first flag and 166 lowers it again. With the two chord presses
    // that makes four notices; the AltGr press adds none.
    Keyhandler(0, 0, -167);
    EXPECT_EQ(core::FehlerZeigen, 1);
    EXPECT_EQ(core::FehlerZeigen2, 0);
    Keyhandler(0, 0, -166);
    EXPECT_EQ(core::FehlerZeigen, 0);
    ASSERT_EQ(notizen.size(), 4u);
    EXPECT_EQ(notizen[0], "Normale Fehlerbehandlung abgestellt! - Protokoll an!");
    EXPECT_EQ(notizen[1], "Normale Fehlerbehandlung wiederhergestellt!");
    EXPECT_EQ(notizen[2], "Debug an! Fehlerabfang aus");
}

TEST_F(MausTest, SecurityWrapsAround)
{
    AktChart[0] = n;
    DimensioniereWPChart();
    ChartFenster[n].WP = 2;
    // ChartWP leads from chart to security and WPChart back, so a switch has to clear the old
    // entry as well as set the new one.
    Keyhandler(0, n, -125);
    EXPECT_EQ(ChartFenster[n].WP, 1);
    EXPECT_EQ(WPChart[1], n);
    EXPECT_EQ(ChartWP[n], 1);
    Keyhandler(0, n, -126);
    EXPECT_EQ(ChartFenster[n].WP, 2);
    EXPECT_EQ(WPChart[1], 0);  // the old security no longer points here
    EXPECT_EQ(ChartFenster[n].Bauart, 0);
}

TEST_F(MausTest, EveryFunctionNumberReachesItsHandler)
{
    std::vector<int16_t> weiter;
    taste_hooks::SetzeFenster(taste_hooks::FensterFunktionen(), [&](int16_t f) { weiter.push_back(f); });
    SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return 7; });  // "Alle Charts schließen": Nein
    struct Fall {
        int16_t f, modus;
    };
    const Fall modi[] = {{29, 1}, {33, 5}, {76, 6}, {79, 8}, {80, 9}, {127, 10}, {128, 11}, {133, 12}, {136, 13}, {137, 14},
                         {138, 15}, {145, 17}, {151, 21}, {154, 19}, {155, 23}, {158, 18}, {160, 20}, {162, 24}, {163, 25},
                         {164, 26}, {201, 34}, {202, 27}, {205, 30}};
    for (const auto& m : modi) {
        Funktion(m.f, n);
        EXPECT_EQ(ZModus, m.modus) << m.f;
    }
    AktChart[0] = n;
    auto& c = ChartFenster[n];
    Funktion(93, n);
    EXPECT_EQ(c.Verdichtung, 10);
    Funktion(148, n);
    EXPECT_EQ(c.Verdichtung, -3);
    Funktion(103, n);
    EXPECT_EQ(c.LogSkala, 1.0f);
    KreisGroesse = 1;
    // KreisGroesse is already at its lower bound 1, so function 134 leaves it there; 135 raises it
    // to 2.
    Funktion(134, n);
    EXPECT_EQ(KreisGroesse, 1);
    Funktion(135, n);
    EXPECT_EQ(KreisGroesse, 2);
    const int16_t vorher = VerteilenLuecken;
    Funktion(165, n);
    EXPECT_NE(VerteilenLuecken, vorher);
    Funktion(199, n);
    EXPECT_EQ(WaagerechtModus, 1);
    for (int16_t f : {11, 36, 39, 41, 50, 51, 60, 66, 70, 81, 82, 83, 100, 101, 104, 131, 132, 152, 153, 156, 157, 168, 177}) {
        weiter.clear();
        objekt(2, 1, 1, 2, 2, "");  // function 36 needs objects
        Funktion(f, n);
        EXPECT_EQ(weiter, std::vector<int16_t>{f}) << f;
    }
    weiter.clear();
    Funktion(40, n);
    Funktion(0, n);
    Funktion(206, n);
    EXPECT_TRUE(weiter.empty());
    Funktion(38, n);  // answered Nein: windows stay
    taste_hooks::ResetFenster();
}

TEST_F(MausTest, ClockReturnsToZoomAfter20sWithoutAMove)
{
    int gesetzt = 0;
    timer_hooks::setze_zmodus = [&](int16_t m) { gesetzt = m; ZModus = m; };
    ZModus = 3;
    // The idle time counts from LetzteMausZeit on the simulated clock: 19 s leave mode 3 alone, 21
    // s lead to mode 1.
    LetzteMausZeit = core::clock::TickCount();
    core::clock::Advance(19000);
    UhrTimer();
    EXPECT_EQ(gesetzt, 0);
    core::clock::Advance(2000);
    UhrTimer();
    EXPECT_EQ(gesetzt, 1);
    timer_hooks::setze_zmodus = nullptr;
}

}  // namespace vxtest
