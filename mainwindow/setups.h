// The menu side of the screen setups, window arrangements and skins: switching, backing up,
// restoring and copying setups, renaming the current one, switching arrangements, the window
// title and the "Setup n An" item, the skin choice. Reading and writing the setup and
// arrangement files belongs to the screen setups; they are reached through setup_hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// The current window arrangement of the screen setup, 0-based (AktSetup is in startup_tables.h).
extern int16_t AktArrangement;
// 1 while the setup reader applies the arrangement a setup stores.
extern int16_t SetupLiestArrangement;

namespace setup_hooks {
extern std::function<void()> schreib_qvboot;
extern std::function<void(int16_t setup, int16_t n)> lies_arrangement;
extern std::function<void(int16_t setup, int16_t n)> schreib_arrangement;
// Places the loaded chart windows and the two list windows as the arrangement just read says.
extern std::function<void()> ArrangementAnwenden;
}  // namespace setup_hooks

// The main window's title: the program title and the current setup's name in brackets, with
// " A" and the arrangement when asked for ("VELTRAX/32 [Name A2]").
std::string HauptfensterTitelText(bool mitArrangement);
// The caption of the top-level item m9999: "Setup 1 A3".
std::string SetupMenueText();
// Sets both (and checks the setup's item) through the menu state.
void SetupTitelSetzen(bool mitArrangement = true);

void m2_80_Click(int16_t index);
// Returns the list text of the setups backed up ("1/3/").
std::string m2_81_Click(int16_t index);
void m2_1310_Click(int16_t k);
void m9999_Click();
void m_activeskins_Click(int16_t i);

void ResetSetups();

}  // namespace tix
