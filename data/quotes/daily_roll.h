// The daily roll of the bar rings: the oldest trading days become the newest, empty ones.
#pragma once
#include <cstdint>
#include <functional>

class QLabel;

namespace tix {

// wp 0 = all securities, intervall 0 = all three; progress goes to the label (may be null).
void Checkpointer(int16_t wp, int16_t intervall, QLabel* anzeige, int16_t sichern);

// Runs `rollen` (the bar clocks of the rings of security wp, which may roll them one by one);
// the rolls of wp in it write its master record once at the end instead of after each ring.
void MitEinerStammSicherung(int16_t wp, const std::function<void()>& rollen);

}  // namespace tix
