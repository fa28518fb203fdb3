// The handlers of the main window's menus and popups that have rules of their own, without a
// display: they read and change the menu items through MenueZustand (the window's actions, or a
// fake in tests) and reach other subsystems through the menu targets (menu_targets.h). Clicks
// are dispatched by the item's name; the window and the start add handlers of their own.
#pragma once
#include "core/menu_face.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct MenuPunkt;

// ---- dispatch
using MenueHandler = std::function<void(int16_t index)>;
// Handlers the window and the start add (a later one for the same name replaces it).
void SetzeMenueHandler(const std::string& name, MenueHandler handler);
// Runs the handler of the item; false when the item has none.
bool MenueKlick(const std::string& name, int16_t index);
// An item can be used: its target (if it names one) is registered.
bool MenueBenutzbar(const MenuPunkt& punkt);

// ---- handlers with rules of their own
void m4_7_Click(int16_t index);
void m50_1_Click();
void m50_2_Click();
void m2_13_Click();
void m2_102_Click(int16_t index);
void m2_181_Click();
void m2_29_Click();
void m2_201_Click(int16_t index);
int32_t m2_301_Click();
void m4_3_Click();
void m4_9_Click();
void m4_11_Click();
void m4_14_Click();
void m2_88_Click();
int32_t m2_89_Click();
void m2_002_Click();
void m2_0031_Click(int16_t n);
void m81_Click(int16_t n);
void m2_0111_Click(int16_t n);
void m2_5111_Click();
void m2_27_Click();
void m2_4_Click();
void m2_24_Click();
void m2_26_Click(int16_t index);
void m2_72_Click();
void m2_72a_Click();
void m2_74_Click();
void mca_Click(int16_t s);
void m_89_Click();
void m3_66_Click();
void m2_104_Click(int16_t index);
void m2_106_Click(int16_t index);
void m3_92_Click();
void m72_Click(int16_t n);
void m999_Click();
void mx_2_Click();
void m_102_click();
void mlp2_Click(int16_t index);
void popup1_Click(int16_t index);
void popup2_Click(int16_t index);
void m_cp01_Click();
void m_cp1_Click(int16_t index);
void SystemBereichHeute(int16_t w);
void mwv1_Click(int16_t n, bool ausChartWahl);
void mrm1_Click(int16_t n, bool ausChartWahl);
void m_cp21_Click(int16_t index);
void m_test_Click(int16_t index);
// The indicator type an item of the indicator menu adds; -1 for a submenu's parent.
int16_t IndikatorTyp(const std::string& name, int16_t index);
// Adds the indicator of the type to the active chart (the type as a number text).
void indikator_hinzu(const std::string& typ);
// The chart-show popup's choice as the windows it opens: (interval index 0..2, ticks per bar).
std::vector<std::pair<int16_t, int16_t>> ChartAnzeigeFenster(int16_t wahl);
// Drag-and-drop of a text onto the main window.
void TextFallenLassen(const std::string& text);
// The caption of the test item "&Stop nach Datumsachse" at a step.
std::string DatumsachsenText(int16_t schritt);
// The benchmark of the tick writer on scratch copies: the two messages it shows.
std::vector<std::string> TickBenchmark(int32_t anzahl);
// Sets the benchmark's access code (stored hashed).
void SetzeBenchmarkCode(const std::string& code);
bool BenchmarkCodeStimmt(const std::string& code);

// Back to the start values, hooks and handlers emptied (tests).
void ResetMenuHandlers();

}  // namespace tix
