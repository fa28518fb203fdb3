// The visible range of a chart window: the slot range the build loads (chartbereich_setzen)
// and the view commands that move it (setze_bereich): scrolling, widening, narrowing, reset,
// ticks back, a chosen day, days forward and back, window states and timed printing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

extern float BereichZeitraum;   // the range dialog's period: days, hours / 100, -ticks
extern std::string BereichDatum;  // "DDMMYY" or "DDMMYYhhmmss"
extern int32_t BereichOffset;
extern uint32_t BereichsbefehlZeit;

void chartbereich_setzen(int16_t n, int16_t k);
void setze_bereich(int16_t n, int16_t modus, int16_t flags);
// The front end of callers that hold the mode as a value: 6 gives back 17 and runs nothing.
void chart_bereich_var(int16_t n, double& modus, int16_t flags);
void reset_zoomfelder(int16_t n);

// The line timer of the main window that redraws the drawing objects after fast scrolling.
namespace bereich_hooks {
extern std::function<void()> TimerLinienEin;
}

void ResetVisibleRange();

}  // namespace tix
