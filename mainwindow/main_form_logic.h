// The rules of the main window that run without a display: the start rule of the one-shot
// Timer2, the developer-mode step of the start, the load and throughput lines and the exit step
// of the housekeeping Timer1, and the hooks into the subsystems that fill them later.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::winmsg {
class Bus;
}

namespace tix {

// Hooks of the main window (empty = not there yet).
extern std::function<void()> m5_1_click;   // "Abruf &starten": starts the quote retrieval
extern std::function<void()> hook_setzen;  // installs the message hook of the intake
extern std::function<void()> hook_loesen;  // removes it
extern std::function<void()> form_init;    // the rest of the main window's initialisation

// Marker file whose presence switches developer mode on.
inline constexpr const char* EntwicklerMarker = "entwickler.dat";

// Throughput counters: counted by the intake and the chart redraw, printed and partly reset
// every 30 seconds by Timer1.
extern int32_t VerarbeitungMs;
extern int32_t LeerlaufMs;
extern int32_t KurseVerarbeitet;
extern int32_t MeldungenEinzeln;
extern int32_t MeldungenMehrfach;
extern int32_t ChartAufbauZaehler;
extern int32_t ChartAufrufeRund;
extern int32_t FeedMeldungen;
extern double VerarbeitungMsGesamt;
extern int32_t LeerlaufMsGesamt;
extern int32_t KurseVerarbeitetGesamt;
extern int32_t MeldungenGesamt;
extern uint32_t StatistikStart;
extern uint32_t ProgrammStartMs;
extern int32_t TickZaehler;  // Timer1 ticks since the last backup

// True when Timer2 is to start the quote retrieval.
bool Timer2StartErlaubt();
// Timer2's tick (the timer has switched itself off).
void Timer2Tick();

// The main window's start step: developer mode from the marker file (which also switches the
// protocol window log on); outside developer mode the TCP quote server is switched off.
void StartEntwicklermodus();

// The two load and throughput lines of every third Timer1 tick.
std::vector<std::string> StatistikZeilen(uint32_t jetztMs);
// One tick of Timer1: the statistics every third tick, the end of the program while ending.
void MainTimer1Tick(platform::winmsg::Bus& bus);

// Back to the start values, hooks emptied (tests).
void ResetMainFormLogic();

}  // namespace tix
