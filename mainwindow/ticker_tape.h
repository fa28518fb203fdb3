// The ticker tape of the main window's lower panel: each step picks the background by how close
// the next date is (blinking with a sound while one is due) and moves the text left; the text is
// repeated to cover twice the strip so the offset can wrap after one copy without a jump.
#pragma once
#include "core/main_window_face.h"  // LaufbandAn

#include <cstdint>
#include <functional>
#include <string>

namespace tix {

class LaufbandLogik {
public:
    // What one step leaves on the strip.
    int32_t hintergrund = 0;
    int32_t textfarbe = 0;

    // One tape step at the tick count: colours, blink and sound (klang is called with the wave
    // file); returns the timer's next interval (LaufbandTimer).
    int16_t timerlauf2(uint32_t tick, const std::function<void(const std::string&)>& klang);
    // Moves the text left by schritt pixels on a strip breite pixels wide; messen gives a text's
    // width in pixels. Afterwards Zeile() is drawn left-aligned from Versatz().
    void laufbandzeigen(const std::string& text, int32_t schritt, int32_t breite,
                        const std::function<int32_t(const std::string&)>& messen);
    int32_t Versatz() const { return versatz_; }
    int32_t Breite() const { return breite_; }
    const std::string& Zeile() const { return zeile_; }

private:
    int16_t modusAlt_ = 0;
    int16_t blink_ = 0;
    uint32_t naechsterBlink_ = 0;
    bool gestartet_ = false;
    std::string textAlt_;
    int32_t versatz_ = 0;
    int32_t breite_ = 0;
    std::string zeile_;
};

}  // namespace tix
