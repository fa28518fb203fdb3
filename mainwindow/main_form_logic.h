// The rules of the main window that run without a display: the start rule of the one-shot
// Timer2, the developer-mode step of the start, the load and throughput lines and the exit step
// of the housekeeping Timer1, the per-security display tables, the bar end times before a
// retrieval, the feed-adapter watch, the chart round robin and the client poll.
#pragma once
#include "core/main_window_face.h"
#include "intake/intake_globals.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::winmsg {
class Bus;
}

namespace tix {

// Marker file whose presence switches developer mode on.
inline constexpr const char* EntwicklerMarker = "entwickler.dat";
// Marker file in the program folder that lets the message windows edit their sender.
inline constexpr const char* AbsenderMarker = "absender.dat";

// Throughput counters (the first six are the intake's own, under the names of the statistics line):
// counted by the intake and the chart redraw, printed and partly reset
// every 30 seconds by Timer1.
inline int32_t& VerarbeitungMs = HaplZeitSumme;
inline int32_t& LeerlaufMs = HaplPausenSumme;
inline int32_t& KurseVerarbeitet = AnzahlSaetze;
inline int32_t& MeldungenEinzeln = AnzahlEinzeln;
inline int32_t& MeldungenMehrfach = AnzahlLaeufe;
extern int32_t ChartAufrufeRund;
inline int32_t& FeedMeldungen = HaplNachrichten;
extern double VerarbeitungMsGesamt;
extern int32_t LeerlaufMsGesamt;
extern int32_t KurseVerarbeitetGesamt;
extern int32_t MeldungenGesamt;
extern uint32_t StatistikStart;
extern uint32_t ProgrammStartMs;
extern int32_t TickZaehler;  // Timer1 ticks since the last backup

// Client poll counters (polls that found the counters changed, unchanged) and its first-load flag.
extern int32_t ClientGeaendert;
extern int32_t ClientUnveraendert;
extern int16_t ClientBereit;

// The main window's retrieval commands for the timers and other windows; nothing happens
// without a main window.
void m5_1_click();
void m5_2_click();

// True when Timer2 is to start the quote retrieval.
bool Timer2StartErlaubt();
// True when the code now running was called from the idle main loop: no wait of the program is
// pumping events and no modal window, popup menu or local event loop is open.
bool HauptschleifeFrei();
// Timer2's tick (the timer has switched itself off): the automatic retrieval start. The start
// runs from the idle main loop only, never half inside a box or wait that is still open; false
// when it has to come again for that (after Timer2NachfrageMs).
bool Timer2Tick();
inline constexpr int Timer2NachfrageMs = 10;

// The main window's start step: developer mode from the marker file (which also switches the
// protocol window log on); outside developer mode the TCP quote server is switched off.
void StartEntwicklermodus();

// qvserver.dat of the program folder: the mode number it holds, or the old mode without it.
int16_t LiesServerModus(int16_t bisher);
// Deletes the files qvupdate.tok names, then the list itself.
void UpdateResteLoeschen();

// The caption of the menu "&Aktienordner" follows the open stock folder through this call.
void SetzeAktienordnerMenueRuf(std::function<void(const std::string&)> ruf);
// "&Aktienordner Laden": the user picks a stock folder; the folder opened ("" = none).
std::string AktienordnerLaden();

// The row texts, row-order tables and colours of the quote lists. mlist_init covers 0..max with
// the old texts kept and appends new securities in their own number; the marker is the row text's
// first four characters (kind and the chart windows that show the security).
void mlist_init(int16_t max);
std::string ZeilenMarker(int16_t s);
void ZeilenTabellenAufbauen();

// Computes the current bar's end time of every interval of every ordinary security anew (the
// session zones first, where a security has them).
void balkenzeiten_vorbereiten();

// The feed-adapter timer's interval: the setting, kept within 50..20000 ms.
int HaplIntervall(int16_t ms);
// One tick of the feed-adapter watch: after a whole interval without a quote the data request is
// posted to the adapter's window (from the window von), or the adapter is started (starten)
// when the window is gone.
void HaplWache(platform::winmsg::Bus& bus, uint32_t von, const std::function<void()>& starten);
// One tick of the chart round robin; false when no security was marked (the timer goes off).
bool CircleRunde();
// One client poll of the server's exchange files; false after an error (the timer goes off).
bool ClientRunde();

// The two load and throughput lines of every third Timer1 tick.
std::vector<std::string> StatistikZeilen(uint32_t jetztMs);
// One tick of Timer1: the statistics every third tick, then the housekeeping jobs (haushalt),
// then the end of the program while ending.
void MainTimer1Tick(platform::winmsg::Bus& bus, const std::function<void()>& haushalt = nullptr);

// Back to the start values (tests).
void ResetMainFormLogic();

}  // namespace tix
