/*
 * Watches and operates an X11 desktop from within a test: it waits for the window manager to catch
 * up, reads the stacking order, finds frames and positions, and fakes pointer moves and clicks.
 * Two connections are involved: the program's own xcb connection serves only to push its requests
 * through to the server, and a separate Xlib connection does the rest. Stacking and positions are
 * dependable only after the barrier has returned true. Built without VX_WALK_X11, the same methods
 * do nothing or answer false, zero or empty.
 */
#include "tixmain/tests/walk_x11.h"

#include <chrono>
#include <cstring>
#include <thread>

#if defined(VX_WALK_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>
#endif

namespace walk_x11 {

#if defined(VX_WALK_X11)

struct Sitzung::Daten {
    // Borrowed from the caller and never closed here, unlike eigen, which the session opens and
    // closes itself.
    xcb_connection_t* programm = nullptr;
    Display* eigen = nullptr;
    Window wurzel = 0;
    Window marke = 0;  // an unmapped window of its own whose frame extents answer the barrier
    Atom stapelAtom = 0, rahmenAtom = 0, rahmenWunsch = 0, wmPruefung = 0;
};

namespace {

// A window asked about may close meanwhile: Xlib's own handler would end the walk for that.
int wlFehlerLeise(Display*, XErrorEvent*) { return 0; }

}  // namespace

Sitzung::Sitzung(void* xcb) : d_(new Daten)
{
    d_->programm = static_cast<xcb_connection_t*>(xcb);
    // The handler applies to the whole process, so it also covers errors on other Xlib
    // connections.
    XSetErrorHandler(wlFehlerLeise);
    d_->eigen = XOpenDisplay(nullptr);
    // Without a display eigen stays null, and the methods test for that before any X call.
    if (!d_->eigen) return;
    d_->wurzel = DefaultRootWindow(d_->eigen);
    d_->marke = XCreateSimpleWindow(d_->eigen, d_->wurzel, 0, 0, 1, 1, 0, 0, 0);
    d_->stapelAtom = XInternAtom(d_->eigen, "_NET_CLIENT_LIST_STACKING", False);
    d_->rahmenAtom = XInternAtom(d_->eigen, "_NET_FRAME_EXTENTS", False);
    d_->rahmenWunsch = XInternAtom(d_->eigen, "_NET_REQUEST_FRAME_EXTENTS", False);
    d_->wmPruefung = XInternAtom(d_->eigen, "_NET_SUPPORTING_WM_CHECK", False);
}

Sitzung::~Sitzung()
{
    if (d_->eigen) {
        XDestroyWindow(d_->eigen, d_->marke);
        XCloseDisplay(d_->eigen);
    }
    delete d_;
}

namespace {

// A property of 32-bit items (windows, cardinals); empty when it is not there.
std::vector<unsigned long> wlEigenschaft(Display* d, Window w, Atom a)
{
    Atom typ = 0;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char* daten = nullptr;
    std::vector<unsigned long> r;
    // The length counts 32-bit units, so at most 4096 items are read. A property that is absent
    // still returns Success, but with format 0, and so ends as an empty list.
    if (XGetWindowProperty(d, w, a, 0, 4096, False, AnyPropertyType, &typ, &format, &anzahl, &rest, &daten) != Success)
        return r;
    if (daten && format == 32) {
        // Xlib hands over 32-bit items as an array of long, even where long has 64 bits; reading
        // them as 32-bit integers would give wrong values there.
        const auto* werte = reinterpret_cast<const unsigned long*>(daten);
        r.assign(werte, werte + anzahl);
    }
    if (daten) XFree(daten);
    return r;
}

}  // namespace

bool Sitzung::bereit() const
{
    if (!d_->eigen || !d_->programm) return false;
    // A window manager following EWMH sets this property on the root window. Without one nobody
    // would answer the request in schranke, which would then run into its deadline.
    return !wlEigenschaft(d_->eigen, d_->wurzel, d_->wmPruefung).empty();
}

bool Sitzung::schranke(int fristMs, const std::function<void()>& warten)
{
    if (!d_->eigen || !d_->programm) return false;
    // The server has taken every request of the program: its maps and restacks have reached the
    // window manager as requests before the one sent next.
    free(xcb_get_input_focus_reply(d_->programm, xcb_get_input_focus(d_->programm), nullptr));
    // An answer left from an earlier call would end the loop below at once; after the deletion, a
    // property that is there again must be a new answer.
    XDeleteProperty(d_->eigen, d_->marke, d_->rahmenAtom);
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = d_->marke;
    e.xclient.message_type = d_->rahmenWunsch;
    e.xclient.format = 32;
    // Goes to the root window with these masks because the window manager listens there for such
    // requests.
    XSendEvent(d_->eigen, d_->wurzel, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d_->eigen);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(fristMs);
    while (wlEigenschaft(d_->eigen, d_->marke, d_->rahmenAtom).empty()) {
        // Tested after a look that found nothing, so the property is read at least once even with
        // a limit of 0.
        if (std::chrono::steady_clock::now() > ende) return false;
        if (warten) warten();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Client windows from bottom to top, as EWMH orders them. They are not frames: pass one through
// rahmen before comparing it with unterZeiger.
std::vector<unsigned long> Sitzung::stapel()
{
    if (!d_->eigen) return {};
    return wlEigenschaft(d_->eigen, d_->wurzel, d_->stapelAtom);
}

// Climbs from parent to parent until the next one up is the root: for a client inside A inside B
// it returns B, and a window without a frame returns itself. A window that has closed meanwhile
// gives 0.
unsigned long Sitzung::rahmen(unsigned long fenster)
{
    if (!d_->eigen) return 0;
    Window w = fenster;
    for (;;) {
        Window wurzel = 0, eltern = 0;
        Window* kinder = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d_->eigen, w, &wurzel, &eltern, &kinder, &n)) return 0;
        if (kinder) XFree(kinder);
        if (eltern == 0 || eltern == wurzel) return w;
        w = eltern;
    }
}

// The motion comes first so that press and release happen at x, y. True means the events were
// sent, not that a window took them.
bool Sitzung::klick(int x, int y)
{
    if (!d_->eigen) return false;
    XTestFakeMotionEvent(d_->eigen, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d_->eigen, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_->eigen, 1, False, CurrentTime);
    XFlush(d_->eigen);
    return true;
}

void Sitzung::zeigerWeg()
{
    if (!d_->eigen) return;
    // Coordinates start at 0, so the last pixel of a 1920 by 1080 screen is 1919, 1079.
    XTestFakeMotionEvent(d_->eigen, -1, DisplayWidth(d_->eigen, DefaultScreen(d_->eigen)) - 1,
                         DisplayHeight(d_->eigen, DefaultScreen(d_->eigen)) - 1, CurrentTime);
    XFlush(d_->eigen);
}

unsigned long Sitzung::unterZeiger()
{
    if (!d_->eigen) return 0;
    Window wurzel = 0, kind = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int maske = 0;
    if (!XQueryPointer(d_->eigen, d_->wurzel, &wurzel, &kind, &x, &y, &wx, &wy, &maske)) return 0;
    // The direct child of the root under the pointer, hence the frame if the client has one, or 0
    // over the bare root.
    return kind;
}

bool Sitzung::lage(unsigned long fenster, int& x, int& y)
{
    if (!d_->eigen) return false;
    Window kind = 0;
    // Translates the window's own corner 0, 0 into root coordinates, so a frame's border and title
    // are not part of the position.
    return XTranslateCoordinates(d_->eigen, fenster, d_->wurzel, 0, 0, &x, &y, &kind) != 0;
}

#else

// Empty, yet still allocated, so that constructor and destructor treat d_ the same way in both
// builds.
struct Sitzung::Daten {};
Sitzung::Sitzung(void*) : d_(new Daten) {}
Sitzung::~Sitzung() { delete d_; }
bool Sitzung::bereit() const { return false; }
bool Sitzung::schranke(int, const std::function<void()>&) { return false; }
std::vector<unsigned long> Sitzung::stapel() { return {}; }
unsigned long Sitzung::rahmen(unsigned long) { return 0; }
bool Sitzung::klick(int, int) { return false; }
void Sitzung::zeigerWeg() {}
unsigned long Sitzung::unterZeiger() { return 0; }
bool Sitzung::lage(unsigned long, int&, int&) { return false; }

#endif

}  // namespace walk_x11
