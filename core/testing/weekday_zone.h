// A private time zone for the programs of a process test or a timed tool: their local time is a
// weekday, since the main program stores no tick at the weekend, and clear of midnight, so no
// daily roll falls inside the run; the runs then do not depend on the day they are made on.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

namespace vx {

struct WerktagsZeit {
    std::string tz;         // the TZ value, "VXT+hh:mm:ss"
    long verschiebung = 0;  // seconds from UTC to the programs' local time
};

namespace wz {

// The shift nearest to utc, at most grenze seconds either way, whose local time is a weekday
// (or a Saturday or Sunday) clear of midnight and 30 seconds before a whole minute.
inline std::optional<long> Suche(std::time_t utc, long vorMitternacht, bool wochenende, long grenze)
{
    std::optional<long> beste;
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
        if (beste && std::labs(*beste) <= std::labs(v)) continue;
        beste = v;
    }
    return beste;
}

}  // namespace wz

// A time-zone file (TZif with one local time type) whose local time is UTC + versatz seconds: TZ
// set to its path gives a program that clock, whatever the offset (a POSIX zone ends at 25
// hours). False when it cannot be written.
inline bool ZonenDatei(const std::string& datei, long versatz)
{
    std::string b = "TZif";
    b.append(16, '\0');
    const auto be32 = [&b](uint32_t v) {
        for (int i = 3; i >= 0; --i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    };
    for (uint32_t n : {0u, 0u, 0u, 0u, 1u, 4u}) be32(n);  // one local time type, its name of 4 bytes
    be32(static_cast<uint32_t>(static_cast<int32_t>(versatz)));
    b.append(2, '\0');
    b.append("VXT", 4);
    std::ofstream out(datei, std::ios::binary | std::ios::trunc);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

// The shift nearest to utc (at most a day either way) whose local time is a weekday (or, asked
// for, a Saturday or Sunday) at least ten minutes after midnight and vorMitternacht seconds
// before the next, 30 seconds before a whole minute, so the first bars close soon after the
// quotes begin.
inline std::optional<WerktagsZeit> WerktagsZone(std::time_t utc, long vorMitternacht = 900, bool wochenende = false)
{
    constexpr long grenze = 86000;  // a POSIX offset of at most 24 hours
    const std::optional<long> v = wz::Suche(utc, vorMitternacht, wochenende, grenze);
    if (!v) return std::nullopt;
    // POSIX offsets count west of Greenwich: local = UTC - offset.
    const long offset = -*v;
    const long a = std::labs(offset);
    char text[32];
    std::snprintf(text, sizeof text, "VXT%c%02ld:%02ld:%02ld", offset < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
    return WerktagsZeit{text, *v};
}

// The same on every day of the week: when no such time lies within a day, the nearest within a
// week goes into the time-zone file datei, which the TZ value then names. Empty only when the
// file cannot be written.
inline std::optional<WerktagsZeit> WerktagsZoneJederzeit(std::time_t utc, const std::string& datei,
                                                         long vorMitternacht = 900, bool wochenende = false)
{
    if (auto z = WerktagsZone(utc, vorMitternacht, wochenende)) return z;
    const std::optional<long> v = wz::Suche(utc, vorMitternacht, wochenende, 7 * 86400);
    if (!v || !ZonenDatei(datei, *v)) return std::nullopt;
    return WerktagsZeit{datei, *v};
}

}  // namespace vx
