/*
 * Converts between calendar parts and the packed count of the transfer link. Each part has a fixed
 * weight, with 61 seconds to a minute and 31 days to a month, so values sort by time but their
 * difference is not elapsed seconds. Trans_Machdatum builds the count, and tzZerlegen takes it
 * apart for the two decoding functions. Run-time errors are caught, leaving a result of 0 or empty
 * text.
 */
#include "feeds/transfer/trans_zeit.h"

#include "core/protocol_log.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <cmath>

namespace tix {

namespace {

// Each weight is the next smaller one times its slots: 60 * 61 = 3660, 24 * 3660 = 87840, 31 *
// 87840 = 2723040, 12 * 2723040 = 32676480.
constexpr double kJahr = 32676480, kMonat = 2723040, kTag = 87840, kStunde = 3660, kMinute = 61;

struct TzTeile {
    int jahr = 1900, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0;
};

TzTeile tzZerlegen(double v)
{
    // Counts from September 1965 on exceed 2147483647 and turn negative when read as signed;
    // adding 2^32 restores them.
    if (v < 0) v += 4294967296.0;
    TzTeile t;
    // Each call removes its part from v, so the calls must go from the largest weight down.
    const auto teil = [&v](double gewicht) {
        const double n = std::floor(v / gewicht);
        v -= n * gewicht;
        return static_cast<int>(n);
    };
    t.jahr = teil(kJahr) + 1900;
    t.monat = teil(kMonat) + 1;
    t.tag = teil(kTag) + 1;
    t.stunde = teil(kStunde);
    t.minute = teil(kMinute);
    t.sekunde = static_cast<int>(std::lround(v));
    return t;
}

// Keeps the last two digits: 5 gives "05", 131 gives "31".
std::string tzZwei(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

// Runs the step; a run-time error is logged as the label and its text.
void tzSchritt(const char* label, const std::function<void()>& schritt)
{
    core::StepWith([label](const core::RuntimeError& e) { return std::string(label) + e.what(); }, schritt);
}

}  // namespace

double Trans_Machdatum(int16_t jahr, int16_t monat, int16_t tag, int16_t stunde, int16_t minute, int16_t sekunde)
{
    double v = 0;
    tzSchritt("F:Trans_Machdatum ", [&] {
        // The cast makes the whole calculation double, so it cannot overflow an integer. 2 March
        // 2001, 10:20:30 gives 3305896250. Parts are not range-checked; too large a day runs into
        // the next month.
        v = (((((static_cast<double>(jahr) - 1900) * 12 + monat - 1) * 31 + tag - 1) * 24 + stunde) * 60 + minute) * 61 +
            sekunde;
    });
    return v;
}

double Trans_MachdatumAusZeit(float zeit)
{
    double v = 0;
    core::Quiet([&] {
        const double x = zeit;
        v = Trans_Machdatum(static_cast<int16_t>(core::Year(x)), static_cast<int16_t>(core::Month(x)),
                            static_cast<int16_t>(core::Day(x)), static_cast<int16_t>(core::Hour(x)),
                            static_cast<int16_t>(core::Minute(x)), static_cast<int16_t>(core::Second(x)));
    });
    return v;
}

void Trans_DatumundZeit(double wert, std::string& datum, std::string& zeit, double& datumZeit)
{
    tzSchritt("F:Trans_DatumundZeit ", [&] {
        const TzTeile t = tzZerlegen(wert);
        // The count 3305896250 gives the date "020301" and the time "102030".
        datum = tzZwei(t.tag) + tzZwei(t.monat) + tzZwei(t.jahr % 100);
        zeit = tzZwei(t.stunde) + tzZwei(t.minute) + tzZwei(t.sekunde);
        datumZeit = core::DateSerial(t.jahr, t.monat, t.tag) + (t.stunde * 3600.0 + t.minute * 60.0 + t.sekunde) / 86400.0;
    });
}

std::string Trans_DatumString(double wert)
{
    std::string s;
    tzSchritt("F:Trans_DatumString ", [&] {
        const TzTeile t = tzZerlegen(wert);
        const auto z = [](int n) { return core::Str(static_cast<int32_t>(n)); };
        s = z(t.tag) + "." + z(t.monat) + "." + z(t.jahr) + " " + z(t.stunde) + ":" + z(t.minute) + ":" + z(t.sekunde);
    });
    return s;
}

double Trans_LongUnsigned(int32_t wert) { return wert < 0 ? wert + 4294967296.0 : static_cast<double>(wert); }

// A zero byte does not end the text: the bytes 7, 65, 0, 66 give "AB". An empty span gives an
// empty text.
std::string Trans_BytesText(std::span<const uint8_t> bytes)
{
    std::string s;
    for (size_t i = 1; i < bytes.size(); ++i)
        if (bytes[i] != 0) s += static_cast<char>(bytes[i]);
    return s;
}

}  // namespace tix
