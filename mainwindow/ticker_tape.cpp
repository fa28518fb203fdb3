/*
 * Keeps the tape's state between timer steps: timerlauf2 leaves the colours, laufbandzeigen the
 * repeated text and its offset, for the window to draw.
 */
#include "mainwindow/ticker_tape.h"

#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/termine.h"

namespace tix {


int16_t LaufbandLogik::timerlauf2(uint32_t tick, const std::function<void(const std::string&)>& klang)
{
    textfarbe = Farbtabelle[99];
    // The first step paints the background of the mode it finds, as a change would.
    if (LaufbandModus != modusAlt_ || !gestartet_) {
        gestartet_ = true;
        modusAlt_ = LaufbandModus;
        hintergrund = Farbtabelle[LaufbandModus == 2 ? 97 : LaufbandModus == 1 ? 96 : 95];
        if (LaufbandModus == 2) {
            blink_ = 0;
            naechsterBlink_ = tick + 500;
        }
    }
    if (LaufbandModus == 2 && naechsterBlink_ < tick) {
        if (blink_ == 1) {
            hintergrund = Farbtabelle[97];
            blink_ = 0;
        } else {
            blink_ = 1;
            hintergrund = Farbtabelle[98];
        }
        if (TermineStumm == 0 && TerminQuittiert == 0 && klang) klang("qv8.WAV");
        // Counted from this step, not from the missed time, so a late step blinks once instead of
        // catching up.
        naechsterBlink_ = tick + 500;
    }
    return LaufbandTimer;
}

void LaufbandLogik::laufbandzeigen(const std::string& text, int32_t schritt, int32_t breite,
                                   const std::function<int32_t(const std::string&)>& messen)
{
    if (text != textAlt_) versatz_ = 0;
    textAlt_ = text;
    const std::string gepolstert = " " + text + " ";
    // Width and copies are measured only at offset 0, so a changed strip width takes effect after
    // the next wrap or with a new text.
    if (versatz_ == 0) {
        breite_ = messen ? messen(gepolstert) : 0;
        // n copies are wider than the strip; doubled, they still cover it with one copy moved out.
        // A width of 0 would divide by zero.
        const int32_t n = breite_ > 0 ? core::CLng(core::Int(static_cast<double>(breite) / breite_)) + 1 : 1;
        zeile_.clear();
        for (int32_t i = 0; i < 2 * n; ++i) zeile_ += gepolstert;
    }
    versatz_ -= schritt;
    if (versatz_ < -breite_) versatz_ = 0;
}

}  // namespace tix
