/*
 * Works out new times of day and applies them by shifting the program clock's offset, with a
 * strict parser for times given as text.
 */
#include "feeds/demo/demo_clock.h"

#include "core/runtime/clock.h"

#include <cmath>
#include <string>
#include <string_view>

namespace tix {

std::optional<Tageszeit> NaechsteMinute(int stunde, int minute)
{
    int h = stunde, m = minute + 1;
    if (m > 59) {
        m = 0;
        ++h;
        if (h > 23) return std::nullopt;
    }
    // Tests the time already advanced: 1:59 becomes 2:00 and so 6:55, while 5:59 becomes 6:00 and
    // stays.
    if (h >= 2 && h <= 5) return Tageszeit{6, 55, 0};
    if (h == 22 && m >= 3) return Tageszeit{23, 59, 55};
    return Tageszeit{h, m, 0};
}

Tageszeit PlusEineStunde(int stunde) { return stunde >= 23 ? Tageszeit{0, 0, 0} : Tageszeit{stunde + 1, 0, 0}; }

void SetzeTageszeit(const Tageszeit& t)
{
    const double jetzt = core::clock::Now();
    const double tagesSekunden = (jetzt - std::floor(jetzt)) * 86400.0;
    // Adds the difference to the present offset: at 10:00:00, setting 9:00:00 moves it by -3600
    // seconds.
    core::clock::SetOffsetSeconds(core::clock::OffsetSeconds() + (t.Sekunden() - tagesSekunden));
}

std::optional<Tageszeit> ZeitAusText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    int teile[3] = {0, 0, 0};
    int k = 0;
    bool ziffer = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            teile[k] = teile[k] * 10 + (c - '0');
            ziffer = true;
            // Stops at three-digit values, which also keeps long digit runs from overflowing the
            // int.
            if (teile[k] > 99) return std::nullopt;
        } else if (c == ':' && ziffer && k < 2) {
            ++k;
            ziffer = false;
        } else {
            return std::nullopt;
        }
    }
    // Seconds may be missing, so 9:05 gives 9:05:00, but a trailing colon is refused.
    if (k < 1 || !ziffer) return std::nullopt;
    if (teile[0] > 23 || teile[1] > 59 || teile[2] > 59) return std::nullopt;
    return Tageszeit{teile[0], teile[1], teile[2]};
}

}  // namespace tix
