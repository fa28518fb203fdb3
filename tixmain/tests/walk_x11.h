// What only the X server and the window manager know, for the menu walk under X: the order in
// which the window manager stacks the managed windows, a barrier behind everything the program
// has sent so far, and a real click at a place of the screen. Qt-free, so that Xlib's macros stay
// in its own file.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace walk_x11 {

class Sitzung {
public:
    // xcb: the program's own connection (Qt's); a second connection of its own is opened.
    explicit Sitzung(void* xcb);
    ~Sitzung();
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;

    // Both connections stand and a window manager manages the screen (it names itself on the root).
    bool bereit() const;
    // Returns once the window manager has handled every request the program sent before the
    // call (a round trip of the program's connection, then a frame-extents request the window
    // manager answers in turn); warten runs the program's events meanwhile. False after fristMs.
    bool schranke(int fristMs, const std::function<void()>& warten);
    // The managed windows, bottom to top (_NET_CLIENT_LIST_STACKING of the root window).
    std::vector<unsigned long> stapel();
    // The managed window's frame: its outermost ancestor below the root.
    unsigned long rahmen(unsigned long fenster);
    // A press and release of the left button at the screen point, as the user's hand gives it.
    bool klick(int x, int y);
    // The pointer put where no window of the program lies (the screen's lower right corner).
    void zeigerWeg();
    // The frame (child of the root) under the pointer, 0 for none.
    unsigned long unterZeiger();
    // Where the window's upper left corner stands on the screen as the X server has it now.
    bool lage(unsigned long fenster, int& x, int& y);

private:
    struct Daten;
    Daten* d_;
};

}  // namespace walk_x11
