// The windows and operations of the subsystems that menus, popups and panels open, by name (the
// names of the menu tree's target column). The subsystem that builds a target registers it at
// start; an item whose target is not registered stays in its menu, disabled. The first argument
// is the item's index in its control array (or what the handler passes); operations of several
// arguments take them in order (a window and a mode, ...).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix::menue_ziele {

using Ziel = std::function<void(int16_t a, int16_t b, int16_t c)>;

void Setze(const std::string& name, Ziel ziel);
// A target that is there only while the condition holds (an operation behind another hook).
void SetzeBedingt(const std::string& name, Ziel ziel, std::function<bool()> bedingung);
bool Da(const std::string& name);
// Runs the target; false (and nothing happens) when it is not registered.
bool Rufe(const std::string& name, int16_t a = 0, int16_t b = 0, int16_t c = 0);

void Reset();

}  // namespace tix::menue_ziele
