// The packed date-time of the b.i.s transfer system: seconds (0..60), minutes, hours, 31 day
// slots per month, months and years since 1900 in one unsigned 32-bit count, carried as a
// double; and two small helpers for raw reply values.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tix {

double Trans_Machdatum(int16_t jahr, int16_t monat, int16_t tag, int16_t stunde, int16_t minute, int16_t sekunde);
// The date-time (a day count held in a float) split into its parts first.
double Trans_MachdatumAusZeit(float zeit);
// Decodes (a negative value is a signed reading): date "DDMMYY", time "HHMMSS" and the date-time.
void Trans_DatumundZeit(double wert, std::string& datum, std::string& zeit, double& datumZeit);
// " 9. 6. 2031  8: 19: 56" style text for the log.
std::string Trans_DatumString(double wert);
double Trans_LongUnsigned(int32_t wert);
// Elements 1..end of the array, zero bytes skipped (element 0 is not read).
std::string Trans_BytesText(std::span<const uint8_t> bytes);

}  // namespace tix
