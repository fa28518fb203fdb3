// The one entry through which chart alarms reach the user (list line, protocol, sound, speech,
// SMS, trade signal); set by the alarms at start, so the painters below can raise an alarm.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {
namespace alarm_calls {
// Kind 1 a drawing object's break-out (index = object), 2 a moving-average pattern (security),
// 4 a trading-system signal (chart window), 5 a point & figure column (chart window; preis is
// overwritten with the security's last price). Empty: no alarm is raised.
extern std::function<void(int16_t art, int32_t index, float& preis, float& wert, std::string& text)> AlarmAusloesen;
}  // namespace alarm_calls
}  // namespace tix
