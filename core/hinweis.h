// Notice boxes "Hinweis". The modeless notice is used where the caller must not wait (a
// missing program file); every notice text is also passed to a hook that tests can set.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// Shows the notice without waiting; with sekunden above 0 it closes itself after that time.
// Without a screen (no QApplication) only the hook and the log see it.
void HinweisOhneModal(const std::string& text, int16_t sekunden);

void SetHinweisHook(std::function<void(const std::string&)> hook);

}  // namespace tix
