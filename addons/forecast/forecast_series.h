// Forecast series: the time-of-day profiles of a security's forecast files (<folder>.PF<n>) held
// in 16 slots and entered bar by bar into a chart's indicator series for every trading day of
// the loaded bars.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "charts/panels/panels.h"

namespace formulas {
struct Reihen;
}

namespace tix {

inline constexpr int kPFSlots = 16;
// The points of slots 1..16 are the chart panels' PFSatz records in PFSlots (charts/panels/
// panels.h), which their label painter reads: x the time of day, Wert, Text the label, Slots the
// chart positions of the last paint.
extern std::array<int16_t, kPFSlots + 1> PFBelegt;
extern std::array<int32_t, kPFSlots + 1> PFAnzahl;

namespace prognose_hooks {
// The forecast window brought up for chart window c and forecast number n once a missing file's
// notice has closed; empty = left out. Runs from the event loop, never inside a paint.
extern std::function<void(int16_t c, int16_t n)> PrognoseFehlt;
}  // namespace prognose_hooks

namespace plusfile_hooks {
// The forecast window "Prognosen berechnen": shown modally over the active window, and prepared
// for forecast file n (chosen in its file list, its one-shot timer started); empty = not there.
extern std::function<void()> ZeigeModal;
extern std::function<void(int16_t n)> Vorbereiten;
}  // namespace plusfile_hooks

// The forecast window for chart window c's missing file n: shown, then the range record set for
// this chart (its security, interval 1, no range, mode 0) and the window prepared for file n.
void prognose_fehlt(int16_t c, int16_t n);

// Frees slot k (0 clears only the marks); k outside 0..16 raises a subscript error.
void pf_slot_frei(int16_t k);
// The lowest free slot taken and filled from forecast n of window c; 0 when all are in use.
int16_t pf_slot_laden(int16_t c, int16_t n);
void LiesPF(int16_t k, int16_t c, int16_t n);
// Enters the slot named by indicator slot s of window c into row zeile of the series.
void pf_zeichnen(int16_t c, int16_t s, const formulas::Reihen& reihe, int16_t zeile);
void pf_eintragen(int16_t c, int16_t k, const formulas::Reihen& reihe, int16_t zeile);

void ResetPrognoseSlots();

}  // namespace tix
