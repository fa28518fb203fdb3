/*
 * Asks the X server, over the connection Qt already holds, how the desktop's windows are stacked
 * and framed, and passes rectangles between the suite's programs as properties on the main
 * program's window. The publishing functions write these properties; wgHauptfensterLesen finds
 * that window again in the window manager's list and turns the numbers into screen rectangles. Two
 * watches, children of the caller's object, listen to property events and run a step later from
 * the event loop. Without X11 the queries give nothing, publishing and watching do nothing, and
 * UeberEignerHeben simply raises the windows.
 */
#include "core/window_group.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

// xcb last, as the platform's own headers come after Qt's.
#if QT_CONFIG(xcb) && defined(VX_MIT_XCB) && __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define VX_MIT_X11 1
#endif

namespace tix {

#ifdef VX_MIT_X11
namespace {

// The connection belongs to Qt and must not be closed here. It is null before the application
// object exists and on a platform other than X11, so callers test it before any request.
xcb_connection_t* wgVerbindung()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Takes the root of the first screen only. The setup data is part of the connection and is not
// freed; 0 means that no screen was listed.
xcb_window_t wgWurzel(xcb_connection_t* c)
{
    const xcb_screen_iterator_t s = xcb_setup_roots_iterator(xcb_get_setup(c));
    return s.rem > 0 ? s.data->root : 0;
}

xcb_atom_t wgAtom(xcb_connection_t* c, const char* name)
{
    xcb_atom_t atom = 0;
    // The 0 for only_if_exists makes the server create an unknown name, so an atom of 0 here means
    // that the request itself failed. The reply is allocated by xcb and freed by the caller; free
    // accepts null.
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (a) atom = a->atom;
    std::free(a);
    return atom;
}

xcb_atom_t wgStapelAtom(xcb_connection_t* c)
{
    // An atom keeps its value as long as the server runs, so one round trip is enough. A failed
    // request leaves 0 and is tried again at the next call.
    static xcb_atom_t atom = 0;
    if (atom == 0) atom = wgAtom(c, "_NET_CLIENT_LIST_STACKING");
    return atom;
}

// The window the window manager names active; 0 when none.
xcb_window_t wgAktiv(xcb_connection_t* c)
{
    static xcb_atom_t atom = 0;
    if (atom == 0) atom = wgAtom(c, "_NET_ACTIVE_WINDOW");
    if (atom == 0) return 0;
    xcb_window_t w = 0;
    // Asks for a single 32-bit value. A missing property comes back with format 0 and no bytes,
    // which the test below turns into 0.
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, wgWurzel(c), atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (p && p->format == 32 && xcb_get_property_value_length(p) >= 4)
        w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
    std::free(p);
    return w;
}

// The child of the root that holds the window: the window manager's frame around it, or the
// window itself where it has none.
xcb_window_t wgRahmen(xcb_connection_t* c, xcb_window_t w)
{
    const xcb_window_t wurzel = wgWurzel(c);
    // Climbs from parent to parent until the parent is the root. For a window inside a frame the
    // first pass moves w to the frame, and the second finds the root above it and returns the
    // frame. The depth limit ends the climb in any case; 0 and the root itself skip the loop and
    // give 0, as does a window that vanishes on the way.
    for (int tiefe = 0; w != 0 && w != wurzel && tiefe < 32; ++tiefe) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!t) return 0;
        const xcb_window_t eltern = t->parent;
        std::free(t);
        if (eltern == wurzel) return w;
        w = eltern;
    }
    return 0;
}

// The managed windows, bottom to top, as the window manager stacks them; empty without one.
std::vector<xcb_window_t> wgStapel(xcb_connection_t* c)
{
    const xcb_atom_t atom = wgStapelAtom(c);
    std::vector<xcb_window_t> r;
    if (atom == 0) return r;
    // The limit of 4096 counts 32-bit units, thus windows, while the value length is in bytes,
    // hence the division by 4.
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, wgWurzel(c), atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (p && p->format == 32) {
        const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(p));
        r.assign(w, w + xcb_get_property_value_length(p) / 4);
    }
    std::free(p);
    return r;
}

xcb_atom_t wgStreifenAtom(xcb_connection_t* c)
{
    static xcb_atom_t atom = 0;
    if (atom == 0) atom = wgAtom(c, "_VX_MENUESTREIFEN");
    return atom;
}

xcb_atom_t wgChartAtom(xcb_connection_t* c)
{
    static xcb_atom_t atom = 0;
    if (atom == 0) atom = wgAtom(c, "_VX_CHARTRAHMEN");
    return atom;
}

// The 32-bit values of a window's property of the given type; empty when it has none.
std::vector<uint32_t> wgWerte(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atom, xcb_atom_t typ, uint32_t hoechstens)
{
    std::vector<uint32_t> r;
    // If the property has another type than typ, the server sends no value bytes, so the result
    // stays empty just as for a missing property.
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom, typ, 0, hoechstens), nullptr);
    if (p && p->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
        r.assign(v, v + xcb_get_property_value_length(p) / 4);
    }
    std::free(p);
    return r;
}

// A watch on the events of Qt's connection that runs its step once the events of this turn are
// through, however many of its events the turn brought.
class wgWache : public QObject, public QAbstractNativeEventFilter {
public:
    // The application may already be gone when the watch dies, so the filter is removed only while
    // qApp exists.
    ~wgWache() override
    {
        if (qApp) qApp->removeNativeEventFilter(this);
    }

protected:
    // Needs an existing application object. As a child of waechter the watch is deleted with it,
    // so nobody has to keep its pointer.
    wgWache(QObject* waechter, std::function<void()> schritt) : QObject(waechter), schritt_(std::move(schritt))
    {
        qApp->installNativeEventFilter(this);
    }
    // The first event of a turn starts a timer of 0 ms, and further ones find geplant_ set and add
    // nothing. The flag is cleared before the step runs, so a change that arrives during the step
    // plans another run. With this as the timer's context, nothing fires after the watch is
    // deleted.
    void planen()
    {
        if (geplant_) return;
        geplant_ = true;
        QTimer::singleShot(0, this, [this] {
            geplant_ = false;
            schritt_();
        });
    }
    // The property change an X event is, or null for any other event.
    static const xcb_property_notify_event_t* eigenschaft(const QByteArray& art, void* nachricht)
    {
        if (art != "xcb_generic_event_t") return nullptr;
        const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
        // The top bit of response_type marks events sent by another client with SendEvent; it is
        // masked out so that these count too.
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return nullptr;
        return static_cast<const xcb_property_notify_event_t*>(nachricht);
    }

private:
    std::function<void()> schritt_;
    bool geplant_ = false;
};

// Sees the root window's stacking order change.
class wgStapelWache : public wgWache {
public:
    wgStapelWache(QObject* waechter, xcb_connection_t* c, std::function<void()> schritt)
        : wgWache(waechter, std::move(schritt)), wurzel_(wgWurzel(c)), atom_(wgStapelAtom(c))
    {
        // Qt asks the root window's property changes for itself; asked once more, its own wishes stay.
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, wurzel_), nullptr);
        if (a && !(a->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            // The server replaces this connection's whole mask on the window, so the old bits must
            // be part of the new value.
            const uint32_t maske = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, wurzel_, XCB_CW_EVENT_MASK, &maske);
            xcb_flush(c);
        }
        std::free(a);
    }
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        const auto* p = eigenschaft(art, nachricht);
        if (p && atom_ != 0 && p->window == wurzel_ && p->atom == atom_) planen();
        // Returning false passes the event on, so Qt still handles it itself.
        return false;
    }

private:
    xcb_window_t wurzel_;
    xcb_atom_t atom_;
};

// Sees the frames that the main program publishes of its charts change; follows the main
// program's window as it comes and goes (the desktop's list of windows changes with it).
class wgChartWache : public wgWache {
public:
    wgChartWache(QObject* waechter, xcb_connection_t* c, std::function<void()> schritt)
        : wgWache(waechter, std::move(schritt)), c_(c), wurzel_(wgWurzel(c)), liste_(wgAtom(c, "_NET_CLIENT_LIST"))
    {
        // Finds a main program that is already running; the later search happens only when the
        // window list changes.
        hauptSuchen();
    }
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        const auto* p = eigenschaft(art, nachricht);
        if (!p) return false;
        // The search waits for several server replies, so it runs from the event loop and not
        // inside the filter. Each list change queues its own search; a repeated one ends early
        // when the window found is the known one.
        if (p->window == wurzel_ && p->atom == liste_)
            QTimer::singleShot(0, this, [this] { hauptSuchen(); });
        else if (p->window == haupt_ && haupt_ != 0 && p->atom == wgChartAtom(c_))
            planen();
        return false;
    }

private:
    // The main program is recognised by its strip property, not by the chart frames, and the first
    // such window in the list wins. When it has gone, haupt_ becomes 0 and the step is not run; a
    // window found later is followed anew.
    void hauptSuchen()
    {
        xcb_window_t neu = 0;
        for (const uint32_t w : wgWerte(c_, wurzel_, liste_, XCB_ATOM_WINDOW, 4096))
            if (!wgWerte(c_, w, wgStreifenAtom(c_), XCB_ATOM_CARDINAL, 1).empty()) {
                neu = w;
                break;
            }
        if (neu == haupt_) return;
        haupt_ = neu;
        if (haupt_ == 0) return;
        // Another program's window: this connection's own mask on it, which touches no one else's.
        const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, haupt_, XCB_CW_EVENT_MASK, &maske);
        xcb_flush(c_);
        // Frames published before the mask was set raise no event, so the step is planned once to
        // pick them up.
        planen();
    }
    xcb_connection_t* c_;
    xcb_window_t wurzel_;
    xcb_atom_t liste_;
    xcb_window_t haupt_ = 0;
};

}  // namespace
#endif

QWindow* Gruppeneigner()
{
#ifdef VX_MIT_X11
    // The wrapper around the root window is made once and shared by the callers. If it is ever
    // deleted, QPointer turns null and the next call makes a new one.
    static QPointer<QWindow> wurzel;
    if (wurzel) return wurzel;
    xcb_connection_t* c = wgVerbindung();
    if (!c) return nullptr;
    wurzel = QWindow::fromWinId(static_cast<WId>(wgWurzel(c)));
    return wurzel;
#else
    return nullptr;
#endif
}

// With the stack A, owner, B, C from bottom to top and fenster = {A}, A is below and B and C are
// above. Raising A, then B, then C leaves owner, A, B, C. An owner that is not in the stacking
// list has no place to compare with, so the plain raising at the end is used.
void UeberEignerHeben(QWidget* eigner, const std::vector<QWidget*>& fenster)
{
    if (!eigner || fenster.empty()) return;
#ifdef VX_MIT_X11
    if (xcb_connection_t* c = wgVerbindung(); c && eigner->internalWinId()) {
        const std::vector<xcb_window_t> stapel = wgStapel(c);
        // The index in the stack, where a larger one is higher up, or -1 for a window not listed.
        // internalWinId is used because, unlike winId, it does not create a native window as a
        // side effect.
        const auto stelle = [&](const QWidget* w) -> long {
            const auto it = std::find(stapel.begin(), stapel.end(), static_cast<xcb_window_t>(w->internalWinId()));
            return it == stapel.end() ? -1 : static_cast<long>(it - stapel.begin());
        };
        const long e = stelle(eigner);
        if (e >= 0) {
            std::vector<QWidget*> unten;
            for (QWidget* w : fenster)
                if (const long s = stelle(w); s >= 0 && s < e) unten.push_back(w);
            // With nothing below the owner the order is left alone, so no new stacking change is
            // set off for the watches of BeiStapelAenderung.
            if (unten.empty()) return;
            // The window manager raises a window to the top only: the windows of the program
            // above the owner (one just shown is not in its list yet) are raised again after them.
            std::vector<std::pair<long, QWidget*>> oben;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == eigner || !w->isVisible() || !w->internalWinId() || w->windowType() == Qt::Popup ||
                    w->windowType() == Qt::ToolTip || std::find(unten.begin(), unten.end(), w) != unten.end())
                    continue;
                // A window not yet listed gets LONG_MAX and is raised last, above those with a
                // known place. The stable sort keeps several such windows in the order in which
                // they were met.
                if (const long s = stelle(w); s < 0 || s > e) oben.emplace_back(s < 0 ? LONG_MAX : s, w);
            }
            std::stable_sort(oben.begin(), oben.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (QWidget* w : unten) w->raise();
            for (const auto& [s, w] : oben) w->raise();
            return;
        }
    }
#endif
    for (QWidget* w : fenster) w->raise();
}

std::optional<QRect> VordergrundFensterRahmen()
{
#ifdef VX_MIT_X11
    xcb_connection_t* c = wgVerbindung();
    if (!c) return std::nullopt;
    // No active window gives 0, which wgRahmen passes through as 0. The frame is a child of the
    // root, so its geometry below is already in screen coordinates.
    const xcb_window_t rahmen = wgRahmen(c, wgAktiv(c));
    if (rahmen == 0) return std::nullopt;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, rahmen), nullptr);
    if (!g) return std::nullopt;
    // The frame's border belongs to the window as the user sees it.
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
#else
    return std::nullopt;
#endif
}

void MenueStreifenVeroeffentlichen(QWidget* haupt, int hoeheUnterInnenkante)
{
#ifdef VX_MIT_X11
    xcb_connection_t* c = wgVerbindung();
    if (!c || !haupt || !haupt->internalWinId() || wgStreifenAtom(c) == 0) return;
    // A negative height is published as 0. Even 0 marks the window as the main program's, since
    // the readers only test whether the property is there.
    const uint32_t wert = static_cast<uint32_t>(std::max(0, hoeheUnterInnenkante));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(haupt->internalWinId()), wgStreifenAtom(c),
                        XCB_ATOM_CARDINAL, 32, 1, &wert);
    // xcb merely queues requests; the flush sends this one now, so that other programs see it
    // without waiting for later traffic.
    xcb_flush(c);
#else
    (void)haupt;
    (void)hoeheUnterInnenkante;
#endif
}

void ChartRahmenVeroeffentlichen(QWidget* haupt, const std::vector<QRect>& rahmen)
{
#ifdef VX_MIT_X11
    xcb_connection_t* c = wgVerbindung();
    if (!c || !haupt || !haupt->internalWinId() || wgChartAtom(c) == 0) return;
    std::vector<uint32_t> werte;
    // Each frame takes four values: x, y, width, height. A negative position such as -5 is stored
    // as 4294967291 and becomes -5 again through the reader's int32_t cast. An empty list still
    // replaces the property, so the old frames disappear and the watches are told.
    for (std::size_t i = 0; i < rahmen.size() && i < kChartRahmenMax; ++i)
        for (const int v : {rahmen[i].x(), rahmen[i].y(), rahmen[i].width(), rahmen[i].height()}) werte.push_back(static_cast<uint32_t>(v));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(haupt->internalWinId()), wgChartAtom(c),
                        XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(werte.size()), werte.data());
    xcb_flush(c);
#else
    (void)haupt;
    (void)rahmen;
#endif
}

namespace {

// What the first main program that published its strip says of its window: the strip and the
// frames of its chart area's windows, on the screen in Qt's pixels.
struct wgVeroeffentlicht {
    QRect streifen;
    std::vector<QRect> charts;
};

std::optional<wgVeroeffentlicht> wgHauptfensterLesen()
{
#ifdef VX_MIT_X11
    xcb_connection_t* c = wgVerbindung();
    if (!c || wgStreifenAtom(c) == 0) return std::nullopt;
    static xcb_atom_t liste = 0;
    if (liste == 0) liste = wgAtom(c, "_NET_CLIENT_LIST");
    const xcb_window_t wurzel = wgWurzel(c);
    // The window manager counts the screen's own pixels, Qt the scaled ones.
    const QScreen* s = QGuiApplication::primaryScreen();
    const qreal f = s != nullptr && s->devicePixelRatio() > 0 ? s->devicePixelRatio() : 1.0;
    // Divides by the scale and rounds outward: at 1.5, x 100 and width 300 run from 66.67 to
    // 266.67 and become 66 to 267, width 201. No covered pixel is lost at the edges.
    const auto skaliert = [f](const QRect& r) { return f == 1.0 ? r : QRectF(r.x() / f, r.y() / f, r.width() / f, r.height() / f).toAlignedRect(); };
    for (const uint32_t w : wgWerte(c, wurzel, liste, XCB_ATOM_WINDOW, 4096)) {
        const std::vector<uint32_t> hoehe = wgWerte(c, w, wgStreifenAtom(c), XCB_ATOM_CARDINAL, 1);
        if (hoehe.empty()) continue;
        // Gives the screen position of the window's inner top left corner, to which the published
        // values are relative.
        xcb_translate_coordinates_reply_t* innen =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, wurzel, 0, 0), nullptr);
        const xcb_window_t rahmen = wgRahmen(c, w);
        xcb_get_geometry_reply_t* g = rahmen ? xcb_get_geometry_reply(c, xcb_get_geometry(c, rahmen), nullptr) : nullptr;
        std::optional<wgVeroeffentlicht> r;
        if (innen && g) {
            r.emplace();
            // The strip starts at the frame's top and ends hoehe below the inner area's top. With
            // the frame at y 40, the inner area at 70 and a height of 90, it is 70 + 90 - 40 = 120
            // high, title bar included.
            r->streifen = skaliert(QRect(g->x, g->y, g->width + 2 * g->border_width, innen->dst_y + int(hoehe[0]) - g->y));
            const std::vector<uint32_t> werte = wgWerte(c, w, wgChartAtom(c), XCB_ATOM_CARDINAL, 4 * kChartRahmenMax);
            // Only complete groups of four are read; a frame without width or height is dropped by
            // isValid.
            for (std::size_t i = 0; i + 3 < werte.size(); i += 4) {
                const QRect q(innen->dst_x + static_cast<int32_t>(werte[i]), innen->dst_y + static_cast<int32_t>(werte[i + 1]),
                              static_cast<int32_t>(werte[i + 2]), static_cast<int32_t>(werte[i + 3]));
                if (q.isValid()) r->charts.push_back(skaliert(q));
            }
        }
        std::free(innen);
        std::free(g);
        // If the window vanished between the requests, r is still empty and the next window in the
        // list is tried.
        if (r) return r;
    }
#endif
    return std::nullopt;
}

}  // namespace

std::optional<QRect> VeroeffentlichterMenueStreifen()
{
    if (const auto h = wgHauptfensterLesen()) return h->streifen;
    return std::nullopt;
}

std::vector<QRect> VeroeffentlichteChartRahmen()
{
    // Reads everything anew from the server at each call. An empty result can mean no main program
    // or one without chart windows.
    if (auto h = wgHauptfensterLesen()) return std::move(h->charts);
    return {};
}

void BeiStapelAenderung(QObject* waechter, std::function<void()> schritt)
{
    if (!waechter || !schritt) return;
#ifdef VX_MIT_X11
    // Not a leak: the watch is a child of waechter and is deleted along with it.
    if (xcb_connection_t* c = wgVerbindung()) new wgStapelWache(waechter, c, std::move(schritt));
#endif
}

void BeiChartRahmenAenderung(QObject* waechter, std::function<void()> schritt)
{
    if (!waechter || !schritt) return;
#ifdef VX_MIT_X11
    // The watch needs both atoms, the strip's to find the main window and the charts' to recognise
    // its changes.
    if (xcb_connection_t* c = wgVerbindung(); c && wgChartAtom(c) != 0 && wgStreifenAtom(c) != 0) new wgChartWache(waechter, c, std::move(schritt));
#endif
}

}  // namespace tix
