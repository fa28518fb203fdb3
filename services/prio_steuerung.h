// The work scheduler: with Prioritaetssteuerung on, the quote road only marks the tasks of a
// security as due (prio_merken) and the scheduler timer (TimerProb, 50 ms) runs one due task per
// step (prio_arbeit): a chart window is redrawn, a line-system or Dododeru window works, the
// quote lists repaint the marked rows. A 36-slot pattern decides which priority levels a step
// admits; the table of tasks (prio_aufgaben) follows the open windows.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// Task kinds and their priority levels.
inline constexpr int16_t kPrioChart = 1;     // chart window Index, level 1
inline constexpr int16_t kPrioVudi = 2;      // line-system (VUDI) window Index, level 2
inline constexpr int16_t kPrioDododeru = 3;  // Dododeru window Index, level 2
inline constexpr int16_t kPrioListen = 4;    // the quote lists, level 3
inline constexpr int kPrioSlots = 36;

struct PrioSatz {
    int16_t Art = 0;
    int16_t Stufe = 0;
    int16_t Index = 0;    // the window's number
    int16_t WP = 0;       // the security whose quotes make the task due (0: every quote)
    int16_t Faellig = 0;  // 1 = due
};

// The task table, entries 1..PrioAnzahl (entry 0 unused).
extern std::vector<PrioSatz> PrioTabelle;
extern int16_t PrioAnzahl;
// The pattern: bit (level - 1) of slot 1..36 admits that level. The slot of the last step.
extern std::array<int16_t, kPrioSlots + 1> PrioMuster;
extern int16_t PrioPos;
// Securities whose quote-list rows are to be repainted (1 = marked), 0..WPAnzahl[1].
extern std::vector<int16_t> PrioListenWP;

// What "Statistik Prioritätsverteilung" shows: steps, steps without a due task, tasks run per
// kind (1..4) and per level (1..3).
struct ProbZaehlerSatz {
    int32_t Schritte = 0;
    int32_t Leer = 0;
    std::array<int32_t, 5> JeArt{};
    std::array<int32_t, 4> JeStufe{};
};
extern ProbZaehlerSatz ProbZaehler;

// The windows of later subsystems the scheduler looks at and drives (empty = none open).
namespace prio_hooks {
extern std::function<bool(int16_t n)> LinienSystemOffen;    // VUDI window 1..50 open
extern std::function<std::string(int16_t n)> VudiCombo2;    // its Combo2 text (creates the window object)
extern std::function<void(int16_t n)> VoruzezeroWork;
extern std::function<bool(int16_t n)> DododeruOffen;        // Dododeru window 1..5 open
extern std::function<void(int16_t n)> DododeruWork;
}  // namespace prio_hooks

// The built-in pattern: every slot admits every level (no pattern file exists).
void prio_muster();
// Builds the task table from the open windows; tasks that stay keep their due mark.
void prio_aufgaben();
// Marks every task of the security as due (art, 1 after a quote row and 2 after pointers, is
// not used); Dododeru tasks fall due with any quote.
void prio_merken(int16_t s, int16_t art);
// One step: the next slot of the pattern, the next due task it admits (in turn after the last
// one run), then pending events at most every 300 ms. The table follows the open windows at the
// start of each round of the pattern.
void prio_arbeit();

// Sets intake_hooks::prio_merken.
void RegistrierePrioSteuerung();
void ResetPrioSteuerung();

}  // namespace tix
