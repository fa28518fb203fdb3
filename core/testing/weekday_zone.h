// A private time zone for the programs of a process test or a timed tool: their local time is a
// weekday, since the main program stores no tick at the weekend, and clear of midnight, so no
// daily roll falls inside the run; the runs then do not depend on the day they are made on.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vx {

struct WerktagsZeit {
    std::string tz;         // the TZ value, "VXT+hh:mm:ss"
    long verschiebung = 0;  // seconds from UTC to the programs' local time
};

// The shift nearest to utc (at most a day either way) whose local time is a weekday (or, asked
// for, a Saturday or Sunday) at least ten minutes after midnight and vorMitternacht seconds
// before the next, 30 seconds before a whole minute, so the first bars close soon after the
// quotes begin.
inline std::optional<WerktagsZeit> WerktagsZone(std::time_t utc, long vorMitternacht = 900, bool wochenende = false)
{
    constexpr long grenze = 86000;  // a POSIX offset of at most 24 hours
    std::optional<WerktagsZeit> beste;
    const long basis = static_cast<long>(utc) - static_cast<long>(utc) % 60 + 30;
    for (long k = -grenze / 60; k <= grenze / 60; ++k) {
        const long ziel = basis + 60 * k;
        const long v = ziel - static_cast<long>(utc);
        if (v < -grenze || v > grenze) continue;
        const long tage = ziel >= 0 ? ziel / 86400 : (ziel - 86399) / 86400;
        const long wochentag = ((tage + 4) % 7 + 7) % 7;  // 0 = Sunday
        const long sekunde = ziel - tage * 86400;
        if ((wochentag == 0 || wochentag == 6) != wochenende) continue;
        if (sekunde < 600 || sekunde > 86400 - vorMitternacht) continue;
        if (beste && std::labs(beste->verschiebung) <= std::labs(v)) continue;
        beste = WerktagsZeit{{}, v};
    }
    if (!beste) return std::nullopt;
    // POSIX offsets count west of Greenwich: local = UTC - offset.
    const long offset = -beste->verschiebung;
    const long a = std::labs(offset);
    char text[32];
    std::snprintf(text, sizeof text, "VXT%c%02ld:%02ld:%02ld", offset < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
    beste->tz = text;
    return beste;
}

}  // namespace vx
