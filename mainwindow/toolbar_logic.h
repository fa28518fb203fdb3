// The rules of the main window's two toolbars and of its resize handling, without a display:
// which button a mouse position hits, the pressed frame (drawn twice it restores the picture),
// the tooltip that waits half a second, shows for three seconds and follows the chart-set names,
// and the placement values the screen setup keeps.
#pragma once
#include "core/main_window_face.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::surface {
class Surface;
}

namespace tix {

// The main window's placement for the screen setup (HauptLinks ..., HauptPlatzierung) is in
// core/main_window_face.h.
// Tick count of the last mouse movement over the main window, a toolbar or a chart.
extern uint32_t LetzteMausbewegung;

// Button size in pixels: 30 with the large toolbar, else 20.
int16_t ToolbarKnopfGroesse();
// The button (1, 2, ...) under x for buttons of size s.
int16_t ToolbarKnopf(int32_t x, int16_t s);
// The command code of button b on toolbar i (0 upper, 1 lower); 0 for a gap or above 100.
int16_t ToolbarBefehl(int16_t b, int16_t i);
// The tooltip text of button b on toolbar i ("Chartset <n>" becomes "Chartset:" and the set's
// name).
std::string ToolbarTooltipText(int16_t b, int16_t i);
// Inverts the pressed frame of the button at position p (0-based) of size s.
void knopf_rahmen(platform::surface::Surface& box, int16_t p, int16_t s);

// The mouse on one toolbar pair: press, release, hover and the hide timer.
class ToolbarLogik {
public:
    int16_t GedrueckterKnopf = 0;
    int16_t TooltipKnopf = 0;
    double TooltipZeit = 0;  // seconds since midnight

    // What a mouse movement asks of the window.
    struct Tooltip {
        bool verbergen = false;  // hide both tooltip labels
        bool zeigen = false;     // show the label of the toolbar moved over
        std::string text;
        int32_t links = 0;       // its left edge (pixels)
    };
    // Mouse-down: the frame position to invert (the window also hides the tooltips).
    int16_t MausAb(int32_t x, int16_t s);
    // Mouse-up: the frame position to invert again, and the command to run (0 = none).
    int16_t MausAuf(int16_t toolbar, int16_t& befehl) const;
    // Mouse-move at x over toolbar i of the inner width; breite measures a label text (pixels).
    Tooltip MausBewegung(int16_t toolbar, int32_t x, int16_t s, int32_t innenBreite,
                         const std::function<int32_t(const std::string&)>& breite);
    // Timer4: the labels are hidden and the next movement starts a new wait.
    void TooltipAus() { TooltipKnopf = 0; }
};

// The resize event's placement step: in the normal state the placement values are taken; the
// toolbar width follows the window unless it is minimised. Returns the toolbar width to set
// (-1 = leave it).
struct HauptfensterLage {
    bool normal = true;
    bool minimiert = false;
    int32_t links = 0, oben = 0, innenBreite = 0, aussenHoehe = 0;  // twips
    int32_t toolbarLinks = 0;                                        // twips
};
int32_t HauptfensterResize(const HauptfensterLage& lage, float randBreite);

void ResetToolbarLogic();

}  // namespace tix
