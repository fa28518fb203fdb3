// The state the real-time intake shares between its parts and with the main window's timers:
// the feed adapter's window and acknowledgement, the feed-index tables of the ticker lists, the
// timing and statistics of the pull cycle, the redraw marks, and the calls into subsystems that
// come later (charts, quote lists, alarms, the work scheduler), which stay empty until those
// subsystems set them. Everything lives for the whole run; per-security tables have row 0.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tix {

// A WM_COPYDATA block as the intake sees it: the sender's 32-bit value, the byte count and the
// bytes themselves (the bus hands over its own copy).
struct KopieBlock {
    uint32_t dwData = 0;
    uint32_t cbData = 0;
    std::span<const uint8_t> daten;
};

// The copy of the last block tick_empfang received; the depth intake and the data-server
// messages read it. The bytes are owned here, so the copy outlives the message.
struct HaplKopieSatz {
    uint32_t dwData = 0;
    uint32_t cbData = 0;
    std::vector<uint8_t> daten;
};
extern HaplKopieSatz HaplKopie;

// The feed adapter: its window on the bus (0 = none), its acknowledgement flag (1 after message
// 1296) and the date-time of the last feed activity (a quote or a heartbeat).
extern uint32_t HaplFenster;
extern int16_t GL_QVHAPLQUIT;
extern double LetzteKursZeit;

// Pull-cycle timing (milliseconds of the tick counter).
extern uint32_t LetztesTickEnde;  // end of the previous quote's processing
extern uint32_t LetzterKursTick;  // end of the previous tick_empfang call
extern uint32_t LetzterTickMs;    // last processed quote (list painting reads it)
extern uint32_t TickStart;        // start of a measured action
extern int16_t KursEmpfangen;     // 1 once any block arrived
extern int16_t NichtsEmpfangen;   // the feed timer sets 1, every block 0
extern int16_t KursPause;         // the adapter watch sets 1, every quote message 0

// Statistics the ten-second timer reports and resets.
extern int32_t HaplNachrichten;
extern int32_t HaplPause;
extern int32_t HaplPausenSumme;
extern int32_t HaplZeitSumme;
extern int32_t AnzahlEinzeln;
extern int32_t AnzahlLaeufe;
extern int32_t AnzahlSaetze;

// Day state kept by the main window's timers.
extern int16_t MitternachtAktiv;  // from the midnight reset until 00:05: quotes are not read
extern int16_t Wochenende;        // -1 on Saturdays and Sundays
// -1 from a completed retrieval stop, which clears the live rows' day volumes, to the next
// retrieval start or daily reset: a quote the feed still sends would carry the whole day volume.
extern int16_t AbrufBeendet;

// -1 when the feed start found the feed ready and the retrieval may begin.
extern int16_t AbrufBereit;

// Number of securities that receive market depth (the depth list sets it; the depth wish to
// the feed adapter reads it).
extern int16_t MTAnzahl;

// The feed-index tables of the ticker lists: feed index -> security (negative when more
// securities share the entry, 0 .. twice the table bound), security -> its feed entry (+ first,
// - later ones), security -> minus the feed index of its alias ticker.
extern std::vector<int16_t> FeedIndexWP;
extern std::vector<int16_t> BisAlias;
extern std::vector<int16_t> AliasFeedIndex;
// 1 for a slot added while the quote retrieval runs; index = security number.
extern std::vector<int16_t> NeuWP;
// Sizes the three tables for the securities bound (all zero).
void DimensioniereFeedIndex(int16_t bound);

// Chart redraws postponed by the quote path: per security 1 = due; 1 when any is due; where
// the round robin goes on (its redraw count is the main window's ChartAufrufeRund).
extern std::vector<int16_t> ChartUpdateFaellig;
extern int16_t ChartsFaellig;
extern int16_t CircleStart;

// Switches shared with other subsystems.
extern int16_t SetupUmschaltung;      // 1 during a screen-setup switch
extern int16_t Prioritaetssteuerung;  // 1 = mark scheduler tasks instead of redrawing
extern int16_t TrendZeichenZahl;      // "Anzahl +++---", default 3

// Calls into subsystems that come later; empty = not there (nothing happens).
namespace intake_hooks {
extern std::function<void(int16_t s, int16_t fenster)> chart_auffrischen;  // 0 = all windows of s
extern std::function<void(int16_t s, int16_t art)> liste_auffrischen;      // 1 Kursfenster, 2 User
extern std::function<void(int16_t s, float preis)> KurslimitPruefen;
extern std::function<void(int16_t s, int16_t art)> prio_merken;
extern std::function<void(const std::string& datei)> MciBefehl;
extern std::function<void()> CircleTimerEin;  // the main window's CircleTimer on
// The security's chart window number, 0 when no chart window shows it.
extern std::function<int16_t(int16_t s)> WPChartNr;
}  // namespace intake_hooks

// Back to the start values and empty hooks (tests).
void ResetIntakeGlobals();

}  // namespace tix
