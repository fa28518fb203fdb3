// The clock of the demo server and its test tools. The computer's clock is never set: a new
// time of day moves the offset of the program's clock (core::clock), which every part of the
// program reads; the date changes only when the clock passes midnight by itself.
#pragma once
#include <optional>
#include <string_view>

namespace tix {

// Seconds after midnight, 0 <= s < 86400.
struct Tageszeit {
    int stunde = 0, minute = 0, sekunde = 0;
    int Sekunden() const { return (stunde * 60 + minute) * 60 + sekunde; }
};

// "&Zeit->nächste Minute setzen" from h:m: nothing when the clock would pass 23:59; 6:55
// between 2 and 5 o'clock; 23:59:55 from 22:03 on; else the next minute.
std::optional<Tageszeit> NaechsteMinute(int stunde, int minute);
// "+1 H": the next full hour; 00:00:00 at hour 23.
Tageszeit PlusEineStunde(int stunde);

// Sets the program's time of day (the date stays) by moving the clock's offset.
void SetzeTageszeit(const Tageszeit& t);
// The time of a replay line ("9:05:07"); nothing when it is no valid time.
std::optional<Tageszeit> ZeitAusText(const std::string_view text);

}  // namespace tix
