// Bar slot to date-time and back: the only place where a ring slot and a time meet.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

struct IntervallSatz;
struct WPSatz;

// Result state of the last bar search, read by callers right after SucheBar.
extern int16_t SuchStatus[2];
// The same word as the trading calendar's SuchErgebnis (its day-number search sets it too).
extern int16_t& SuchLage;
extern int16_t NachEnde;
extern int32_t VorBasisSlot;
extern int16_t BarZeitWochentag;
extern int32_t BarZeitZaehler[2];
extern int32_t SucheBarZaehler[2];

double BarZeit(int32_t satznr, int16_t intervall, int16_t wp);
// The end time of relative slot rel (1 = the oldest) of a security's own ring, also of a slot
// beyond the capacity, where the grid goes on past the newest stored bar.
double BarZeitRelativ(int32_t rel, int16_t intervall, int16_t wp);
// The same slot's date and time as the twelve digits DDMMYYhhmmss.
std::string BarZeitText(int32_t satznr, int16_t intervall, int16_t wp);
int32_t SucheBar(double zeit, int16_t intervall, int16_t wp);
// The slot of the bar that ends at zeit: as SucheBar, except that in a session ending at midnight
// the midnight after a trading day ends that day's last bar (SucheBar takes it as the next
// day's start, as the callers that look up a day from its midnight need).
int32_t SucheBarEnde(double zeit, int16_t intervall, int16_t wp);
int32_t SucheBarKern(double zeit, int16_t zone, int16_t intervall, int16_t wp);
// The relative slot (1 = the oldest) of the bar holding the time, not cut at the ring's end: a
// later time gives a slot beyond the capacity (SuchLage 2), an earlier one its virtual slot
// (SuchLage 1); 0 when the ring has no grid. Drawn objects reach beyond the stored bars so.
int32_t SucheBarRelativ(double zeit, int16_t intervall, int16_t wp);
int16_t startzeit_am_datum(int16_t intervall, int16_t wp, double datum);
// The grid's trading day before the day tag: the grid has no Saturday or Sunday.
double GitterTagVor(double tag);
int16_t intervall_am_datum(int16_t intervall, int16_t wp, double datum);

// The ring state of (interval 1..3, security) and the master record of a security; error 9
// outside the tables.
IntervallSatz& RingZustand(int16_t intervall, int16_t wp);
WPSatz& WPVon(int16_t wp);

void ResetZeitraster();

}  // namespace tix
