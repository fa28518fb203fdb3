// Waiting in tests for what the event loop brings: the loop runs until the condition holds, so
// a test waits as long as a loaded machine needs and no longer than a quick one does.
#pragma once
#include <functional>

namespace vxtest {

// Generous: only a test that fails anyway waits this long.
constexpr int kWarteHoechstensMs = 30000;

// Runs the event loop until `bedingung` holds or `hoechstensMs` have passed; returns whether it holds.
bool WarteBis(const std::function<bool()>& bedingung, int hoechstensMs = kWarteHoechstensMs);

}  // namespace vxtest
