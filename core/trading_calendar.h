// The trading-day calendar of the open stock folder: day numbers (day 1 = the folder's base
// date, one more per trading day) to dates and back, day numbers as DDMMYY, and two weekday
// counts. The stock-folder reader sets OrdnerKalender when it opens a folder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tix {

// Calendar fields of the open stock folder's header; empty and 0 before a folder is opened.
struct OrdnerKalenderSatz {
    // Weekday numbers with a day, 7 characters padded with blanks: "23456  " Monday to Friday,
    // "6      " one day a week; anything else means no calendar.
    std::string Kalender;
    float Basisdatum = 0;      // date value of day number 1
    int16_t Wochentag = 0;     // weekday number of the base date, Sunday 1 .. Saturday 7
    int16_t AktienAnzahl = 0;  // highest day number SerialInTag gives
};
extern OrdnerKalenderSatz OrdnerKalender;

// Result state of the bar search of the quote storage; its callers read it right after a
// search. SerialInTag sets it to -1.
extern int16_t SuchErgebnis;

// Date of day number n; 0 without a calendar. 16-bit overflows (the five-day form above
// 23412 - Wochentag, the weekly form above 4681) are trapped and logged as "F:DatfileInTag"
// unless FehlerZeigen is set, giving 0.
float DatfileInTag(int16_t n);
// Day number of a date: Saturday and Sunday get the Monday after, a date after noon counts as
// the next day, at most AktienAnzahl, 0 for x <= 0. Keeps the last date asked for.
float SerialInTag(double x);
// SerialInTag of a DDMMYY text (DatfileInSerial).
float DatStrInTag(std::string_view text);
// DDMMYY of day number n; the text of the last n is kept.
std::string TagTextCache(int16_t n);

// The date n trading days (Monday to Friday) after d, whose weekday number is wochentag;
// before d for negative n.
double PlusBoersentage(double d, int16_t wochentag, int32_t n);
// The whole date of the n-th weekday Monday to Friday counting back from today, today
// included. A count below 1 or above 32767 ends with error 6.
double vorheriger_werktag(int32_t n);
// A demo runs on trading days: on a Saturday or Sunday the clock is moved back to the Friday
// before, at the same time of day, so that its quotes form bars and ticks as on a trading day.
// Returns the days moved (0 on Monday to Friday).
int32_t UhrAufLetztenHandelstag();

// Calendar, module state and SuchErgebnis back to the start (tests).
void ResetHandelskalender();

}  // namespace tix
