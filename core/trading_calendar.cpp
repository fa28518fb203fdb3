#include "core/trading_calendar.h"

#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <algorithm>
#include <cmath>

namespace tix {

OrdnerKalenderSatz OrdnerKalender;
int16_t SuchErgebnis = 0;

namespace {

constexpr std::string_view kKalenderFuenfTage = "23456  ";
constexpr std::string_view kKalenderWoche = "6      ";

// The last answers, each with the calendar it was computed for: a folder opened since then
// must not get the previous folder's day number or text.
struct KalenderZustand {
    bool textBelegt = false;
    int16_t textTag = 0;
    std::string text;  // TagTextCache's text of textTag
    OrdnerKalenderSatz textKalender;
    float letztesDatum = 0;  // date of the last SerialInTag call
    float letzteNummer = 0;  // the day number it gave
    OrdnerKalenderSatz nummerKalender;
};
KalenderZustand kalenderZustand;

// The folder's integer arithmetic is 16-bit: a result beyond it is an overflow.
int16_t kalender16(int64_t v)
{
    if (v < INT16_MIN || v > INT16_MAX) core::raiseError(core::err::Ueberlauf);
    return static_cast<int16_t>(v);
}

bool kalenderGleich(const OrdnerKalenderSatz& a, const OrdnerKalenderSatz& b)
{
    return a.Kalender == b.Kalender && a.Basisdatum == b.Basisdatum && a.Wochentag == b.Wochentag &&
           a.AktienAnzahl == b.AktienAnzahl;
}

bool kalenderFuenfTage() { return OrdnerKalender.Kalender == kKalenderFuenfTage; }
bool kalenderWoche() { return OrdnerKalender.Kalender == kKalenderWoche; }

float kalenderDatum(int16_t n)
{
    const int16_t w = OrdnerKalender.Wochentag;
    if (kalenderFuenfTage()) {
        const int16_t m = kalender16(int64_t{n} - 3 + w);
        const int16_t d = kalender16(static_cast<int64_t>(std::floor(m / 5.0)));
        const int16_t r = kalender16(m - int64_t{kalender16(5 * int64_t{d})});
        float datum = OrdnerKalender.Basisdatum + static_cast<float>(kalender16(7 * int64_t{d}));
        datum += r;
        datum += 2;
        return datum - w;
    }
    if (kalenderWoche()) return OrdnerKalender.Basisdatum + static_cast<float>(kalender16(7 * int64_t{n})) - 7.0f;
    return 0;
}

// Whole weeks b since the base and the day c of that week (0..7, rounded to the nearest day).
struct KalenderLage {
    int16_t b = 0;
    int16_t c = 0;
};

KalenderLage kalenderLage(double x)
{
    const float t = static_cast<float>(x - OrdnerKalender.Basisdatum);
    KalenderLage l;
    l.b = kalender16(static_cast<int64_t>(std::floor(t / 7.0f)));
    l.c = core::CInt(t - 7.0f * l.b);
    return l;
}

float kalenderNummer(double x)
{
    float nummer = 0;
    if (kalenderFuenfTage()) {
        const KalenderLage l = kalenderLage(x);
        const int w = OrdnerKalender.Wochentag;
        int16_t n = kalender16(int64_t{kalender16(5 * int64_t{l.b})} + 1 + l.c);
        if (w + l.c > 7) --n;
        if (w + l.c > 8) --n;
        nummer = n;
    } else if (kalenderWoche()) {
        const KalenderLage l = kalenderLage(x);
        nummer = kalender16(int64_t{l.b} + 1 + (l.c > 0 ? 1 : 0));
    }
    return std::min(nummer, static_cast<float>(OrdnerKalender.AktienAnzahl));
}

// Whether the day a date stands for has a day in the folder. Only then does the next date get
// the next day number; after a Friday the weekend keeps Monday's number.
bool kalenderHandelstag(double x)
{
    if (x <= 0) return false;
    if (kalenderFuenfTage()) {
        const int wochentag = ((OrdnerKalender.Wochentag - 1 + kalenderLage(x).c) % 7 + 7) % 7 + 1;
        return wochentag >= 2 && wochentag <= 6;
    }
    if (kalenderWoche()) return kalenderLage(x).c % 7 == 0;
    return false;
}

}  // namespace

float DatfileInTag(int16_t n)
{
    float datum = 0;
    core::Step("DatfileInTag", [&] { datum = kalenderDatum(n); });
    return datum;
}

float SerialInTag(double x)
{
    KalenderZustand& z = kalenderZustand;
    const bool gleicherKalender = kalenderGleich(z.nummerKalender, OrdnerKalender);
    float nummer;
    if (x <= 0) {
        nummer = 0;
    } else if (!gleicherKalender) {
        nummer = kalenderNummer(x);
    } else if (x == static_cast<double>(z.letztesDatum + 1.0f) && kalenderHandelstag(z.letztesDatum)) {
        nummer = std::min(z.letzteNummer + 1.0f, static_cast<float>(OrdnerKalender.AktienAnzahl));
    } else if (x != static_cast<double>(z.letztesDatum)) {
        nummer = kalenderNummer(x);
    } else {
        nummer = z.letzteNummer;
    }
    z.letzteNummer = nummer;
    z.letztesDatum = static_cast<float>(x);
    if (!gleicherKalender) z.nummerKalender = OrdnerKalender;
    SuchErgebnis = -1;
    return nummer;
}

float DatStrInTag(std::string_view text) { return SerialInTag(DatfileInSerial(text)); }

std::string TagTextCache(int16_t n)
{
    KalenderZustand& z = kalenderZustand;
    if (!z.textBelegt || z.textTag != n || !kalenderGleich(z.textKalender, OrdnerKalender)) {
        z.text = DatumTTMMJJ2(DatfileInTag(n));
        z.textTag = n;
        z.textKalender = OrdnerKalender;
        z.textBelegt = true;
    }
    return z.text;
}

double PlusBoersentage(double d, int16_t wochentag, int32_t n)
{
    const int16_t b = kalender16(static_cast<int64_t>(std::floor(n / 5.0)));
    const int32_t r = n - 5 * b;
    double e = d + kalender16(7 * int64_t{b}) + r;
    // Saturday counts as 0: landing on a weekday "before" the start weekday means a weekend
    // was passed.
    if (core::Weekday(e) % 7 < wochentag % 7) e += 2;
    return e;
}

double vorheriger_werktag(int32_t n)
{
    // The counter could never meet such a count; it would overflow after 32767 weekdays.
    if (n < 1 || n > INT16_MAX) core::raiseError(core::err::Ueberlauf);
    double e = core::clock::Now() + 1;
    int16_t zaehler = 0;
    do {
        e -= 1;
        const int wochentag = core::Weekday(e);
        if (wochentag != 1 && wochentag != 7) ++zaehler;
    } while (zaehler != n);
    return core::Int(e);
}

int32_t UhrAufLetztenHandelstag()
{
    const auto tage = static_cast<int32_t>(vorheriger_werktag(1) - core::clock::Date());
    if (tage != 0) core::clock::SetOffsetSeconds(core::clock::OffsetSeconds() + tage * 86400.0);
    return tage;
}

void ResetHandelskalender()
{
    OrdnerKalender = OrdnerKalenderSatz{};
    SuchErgebnis = 0;
    kalenderZustand = KalenderZustand{};
}

}  // namespace tix
