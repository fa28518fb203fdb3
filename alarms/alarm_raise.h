// AlarmAusloesen: the one road on which chart alarms reach the user. Kind 1 a drawing object's
// break-out (index = object), 2 a moving-average set-up (security; wert = set-up number),
// 4 a trading-system signal (chart window; preis 1 = changed, wert = signal code), 5 a point &
// figure column (chart window; preis is overwritten with the last price). Each call keeps one
// line per source in the alarm list, writes alarmpro.txt, sounds, speaks, sends an SMS, prints
// or faxes trading-system alarms and passes their trade signal on.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

namespace alarm_hooks {
// The outside fax/printer set-up: program and its wait caption (configured; empty = none).
extern std::string FaxProgramm;
}  // namespace alarm_hooks

void AlarmAusloesen(int16_t art, int32_t index, float& preis, float& wert, std::string& text);
// Runs the fax set-up with modus as its argument and waits for its end; fehler 1 when it
// could not be started.
void FaxInit(const std::string& modus, int16_t& fehler);
// Appends one line to alarmpro.txt of the program folder.
void AlarmprotokollSchreiben(const std::string& zeile);
// The security of drawing object index (key and minutes), 0 when none.
int16_t GrafikWP(int32_t index);

// Sets alarm_calls::AlarmAusloesen.
void RegistriereAlarmAusloesen();

void ResetAlarmAusloesen();

}  // namespace tix
