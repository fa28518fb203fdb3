// Date and time texts of the main program: DDMMYY in quote and exchange files, DDMMYYhhmmss
// stamps, DD.MM.YY hh:mm in lists, axes and log lines, and the readers of these texts. The
// formatters marked "day cache" keep the date part of their last day (module state).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tix {

// Texts of a date value (days since 1899-12-30, time as fraction), parts rounded to the second.
std::string DatumZeitKurz(double x);   // DD.MM hh:mm:ss
std::string DatumZeitKurzM(double x);  // DD.MM hh:mm, day cache
std::string DatumZeitM(double x);      // DD.MM.YY hh:mm
std::string DatumZeitM2(double x);     // DD.MM.YY hh:mm
std::string DatumZeitMC(double x);     // DD.MM.YY hh:mm, day cache
std::string DatumZeitMC2(double x);    // DD.MM.YY hh:mm, a day cache of its own
std::string DatumZeitS(double x);      // DD.MM.YY hh:mm:ss
std::string DatumZeitSC(double x);     // DD.MM.YY hh:mm:ss, day cache
std::string DatumZeitS2(double x);     // DD.MM.YY hh:mm:ss, day cache
std::string DatumSlash(double x);      // DD/MM/YY
std::string TagTTMMJJ(double x);       // DDMMYY
std::string DatumTTMMJJ2(double x);    // DDMMYY
std::string TTMMJJ(double x);          // DDMMYY, day cache
std::string JJMMTT(double x);          // YYMMDD, day cache
std::string DatumPunkt(double x);      // DD.MM.YYYY, day cache
std::string ZeitStempel12(double x);   // DDMMYYhhmmss, day cache
std::string ZeitHMS(double x);         // hh:mm:ss
std::string ZeitHM(double x);          // hh:mm

// DDMMYY (day cache) into datum and hhmmss into zeit.
void DatumText(double x, std::string& datum, std::string& zeit);

// Today from the clock as the date text MM-DD-YYYY that the program's files hold.
std::string DatumHeute();
// Today from the clock: DD.MM.YY, and DDMMYY (DatumTTMMJJ is the same text).
std::string DatumUS();
std::string DatumMMTTJJ();
std::string DatumTTMMJJ();
// Milliseconds 0..999 of the current time; the time as hh:mm:ss:m (milliseconds unpadded).
int Millisek();
std::string ZeitMs();
// Wall-clock time hh:mm:ss at which a tick-count stamp was taken; "-:-:-" for 0. A distance of
// the counts beyond the signed 32-bit range raises error 6.
std::string TickZeit(uint32_t stamp);

// Minutes of the day as h:mm (hour not padded); decimal hours as hh:mm.
std::string MinutenText(int16_t minuten);
std::string StundenText(float stunden);
// A time text hh:mm:ss without its colons.
std::string OhneTrenner(std::string_view zeit);

// DDMMYY to a date value; years 00..29 are 2000..2029, 30..99 1930..1999.
double TTMMJJzuDatum(std::string_view text);
// DDMMYY or DDMMYYhhmmss to a date value with time (same years); the date of the last six
// characters read is kept.
double TextZuDatumZeit(std::string_view text);
// Whether a DDMMYY or DDMMYYhhmmss text (6 to 12 digits, a cut time read with zeros as
// TextZuDatumZeit reads it) names a moment of the calendar: empty when it does, else the German
// reason ("ist kein Zeitpunkt der Form TTMMJJhhmmss").
std::string DatumZeitTextFehler(std::string_view text);
// DDMMYY to whole days; years 00..39 are 2000..2039, 40..99 1940..1999. Errors are trapped and
// logged unless FehlerZeigen is set; 0 when no date was built.
int32_t DatfileInSerial(std::string_view text);
// D.M.Y to whole days (a year below 100 with the pivot 40); 0 without two points. Errors as
// DatfileInSerial.
int32_t DatStr2InSerial(std::string_view text);
// DDMMYY to YYYYMMDD; years 00..30 get "20", 31..99 "19".
std::string JJJJMMTT(std::string_view text);

// Empties every day cache and the text-to-date cache (tests).
void ResetDatumCaches();

}  // namespace tix
