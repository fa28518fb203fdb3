// The names of every menu target the menu tree and the panels use, and those still open; the
// registry itself (Setze, Rufe, ...) is core/menu_targets.h, which the rooms below fill.
#pragma once
#include "core/menu_targets.h"

#include <string>
#include <vector>

namespace tix::menue_ziele {

// Every target name the menu tree and the panels use, in tree order, each once.
std::vector<std::string> AlleNamen();
// Those nobody has registered yet.
std::vector<std::string> Offene();

}  // namespace tix::menue_ziele
