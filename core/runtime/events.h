// Processing pending events goes through here, so that tests can count or replace it. Long
// work yields by calling PumpEvents; busy flags, not locks, keep re-entered handlers out.
#pragma once
#include <functional>

namespace core {

// Processes pending window, timer and socket events once (QCoreApplication::processEvents
// when a Qt application exists, else nothing).
void PumpEvents();

// Replaces the pump (tests); an empty function restores the default.
void SetEventPump(std::function<void()> pump);

}  // namespace core
