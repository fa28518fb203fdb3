// The quote road inside the main program: a WM_COPYDATA block of the feed adapter (or a
// prepared broker quote) is mapped to its security and handed to the single-quote or the run
// processing, which write the live row, the bars in progress, the tick rings, the averages and
// the server files, and redraw or mark the charts.
#pragma once
#include "formats/puffer_satz.h"
#include "intake/intake_globals.h"

#include <cstdint>
#include <functional>
#include <span>

namespace tix {

class ListControl;

// One block from the feed adapter; nullptr = the broker quote prepared by the broker window.
void tick_empfang(const KopieBlock* block);
// One quote record of security s.
void tick_einzeln(formats::PufferSatz& P, int16_t s);
// A run of n records (slots 1..n of lauf; slot 0 is not used) of security s.
void tick_mehrere(std::span<formats::PufferSatz> lauf, int16_t n, int16_t s);

// Conversions the intake applies to a record.
void kursfaktor(formats::PufferSatz& satz, float faktor);
void us_kurse_umrechnen(formats::PufferSatz& satz, int16_t notation);
float us32(float kurs);
float us256(float kurs);

// The points where long real-time work lets pending messages run.
void warte_doevents(float& n);
void doevents300();
void hammers();
void zeige_alarmmenue();

// The broker quote the broker window hands over (a copy of its subscription's quote fields)
// and the feed index it belongs to; tick_empfang(nullptr) takes its quote from here.
struct TWSUebergabeSatz {
    float Volumen = 0;
    int32_t Geldgroesse = 0;
    int32_t Briefgroesse = 0;
    float LetzteGroesse = 0;
    float Letzter = 0;
    float Geld = 0;
    float Brief = 0;
};
extern TWSUebergabeSatz TWSUebergabe;
extern int16_t TWSFeedIndex;

// Not 0 = the tick moving averages are not updated by the quote path (feed-sources setting).
extern int16_t KeinGDUpdate;

// Tick count of doevents300's last message processing.
extern uint32_t LetzterDoEventsTick;
// Kept by the alarm windows: bit 1 alarm1 open, bit 2 alarm2 open; 1 while Linienalarm is open.
extern int16_t AlarmFensterBits;
extern int16_t LinienalarmOffen;

namespace tick_hooks {
// The main window shows (true) or hides its menu entry "&Alarmfenster".
extern std::function<void(bool sichtbar)> AlarmmenueSichtbar;
}  // namespace tick_hooks

// The live rows at the daily reset: rows 0..WPAnzahl all zero, the bars in progress anew with
// no high, open or low yet; merkkurs.da3 is deleted.
void kurszeilen_tagesreset();
// The live rows at a retrieval stop: the day values go (the day volume is kept in the master
// record first); bid, ask, their sizes and the trend marks stay.
void kurszeilen_abrufstopp();

// Developer timing test of the tick writers: four result lines into the list. The tick rings
// of the securities erster..letzter are overwritten.
void tick_benchmark(int16_t n, ListControl& liste, int16_t erster, int16_t letzter);

// Back to the start values, hooks emptied (tests).
void ResetTickIntake();

}  // namespace tix
