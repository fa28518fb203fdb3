/*
 * Produces pictures of the desktop, the foreground window or a widget of the program.
 * screen_fangen and vordergrund_fangen first ask the access returned by Bildschirm; when it lacks
 * a function or yields a null picture, they fall back to aktivfenster_fangen. The fallback widget
 * comes from the registered steps. Access and step lists are function-local statics that last for
 * the whole process.
 */
#include "core/pictures/window_capture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "core/window_group.h"

#include <array>
#include <utility>
#include <vector>

namespace tix {

namespace {

struct Eintrag {
    std::string name;
    Fangschritt schritt;
};

// One list per kind: Programm is 0 and every other value shares 1, so a further kind would need
// its own slot.
std::vector<Eintrag>& schritte(Fangziel ziel)
{
    static std::array<std::vector<Eintrag>, 2> s;
    return s[ziel == Fangziel::Programm ? 0 : 1];
}

// Empty means not determined yet: the next Bildschirm call then asks the platform.
std::optional<Bildschirmzugang>& wcGesetzt()
{
    static std::optional<Bildschirmzugang> z;
    return z;
}

// The pixels of a rectangle of the desktop (root coordinates), from the screen that holds it.
QImage wcPixel(const QRect& bereich)
{
    // The centre decides for a rectangle that spans two screens; a centre outside all of them
    // falls to the primary screen.
    QScreen* s = bereich.isNull() ? QGuiApplication::primaryScreen() : QGuiApplication::screenAt(bereich.center());
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    if (s == nullptr) return {};
    if (bereich.isNull()) return s->grabWindow(0).toImage();
    const QRect g = s->geometry();
    // The grab counts from the screen's own corner: on a screen starting at x = 1920, a window at
    // 2000 is grabbed from 80.
    return s->grabWindow(0, bereich.x() - g.x(), bereich.y() - g.y(), bereich.width(), bereich.height()).toImage();
}

Bildschirmzugang wcDerAnzeige()
{
    const QString art = QGuiApplication::platformName();
    if (art == "xcb")
        return {[]() -> std::optional<QRect> {
                    std::optional<QRect> r = VordergrundFensterRahmen();
                    // The window manager counts the screen's own pixels, Qt the scaled ones.
                    const QScreen* s = QGuiApplication::primaryScreen();
                    const qreal f = s != nullptr && s->devicePixelRatio() > 0 ? s->devicePixelRatio() : 1.0;
                    // With a ratio of 2, a frame of 600 x 400 at (200, 100) becomes 300 x 200 at
                    // (100, 50). Fractions are rounded outwards, so no edge is cut off.
                    if (r && f != 1.0) r = QRectF(r->x() / f, r->y() / f, r->width() / f, r->height() / f).toAlignedRect();
                    return r;
                },
                wcPixel, {}};
    // No desktop at all: nothing to say.
    if (art.isEmpty() || art == "offscreen" || art == "minimal") return {};
    return {{}, {}, "Auf dieser Anzeige (" + art.toStdString() +
                        ") gibt das System keine Bilder anderer Programme: aufgenommen wird ein Fenster dieses Programms."};
}

}  // namespace

// The reference points into the static, so copy it before calling SetzeBildschirmzugang.
const Bildschirmzugang& Bildschirm()
{
    std::optional<Bildschirmzugang>& z = wcGesetzt();
    if (!z) z = wcDerAnzeige();
    return *z;
}

void SetzeBildschirmzugang(std::optional<Bildschirmzugang> zugang) { wcGesetzt() = std::move(zugang); }

QImage screen_fangen()
{
    const Bildschirmzugang& z = Bildschirm();
    if (z.pixel)
        if (QImage b = z.pixel(QRect()); !b.isNull()) return b;
    return aktivfenster_fangen(Fangfenster(Fangziel::Programm));
}

QImage vordergrund_fangen()
{
    const Bildschirmzugang& z = Bildschirm();
    // The validity check matters: a null rectangle passed on to pixel would fetch the whole
    // screen.
    if (z.vordergrund && z.pixel)
        if (const std::optional<QRect> r = z.vordergrund(); r && r->isValid())
            if (QImage b = z.pixel(*r); !b.isNull()) return b;
    QWidget* w = QApplication::activeWindow();
    return aktivfenster_fangen(w != nullptr ? w : Fangfenster(Fangziel::Programm));
}

QImage aktivfenster_fangen(QWidget* fenster)
{
    if (fenster == nullptr || !fenster->isVisible()) return {};
    return fenster->grab().toImage();
}

void RegistriereFangfenster(Fangziel ziel, const std::string& name, Fangschritt schritt)
{
    // An empty step also keeps its entry: Fangfenster skips it, while Fangschritte still counts
    // it.
    for (Eintrag& e : schritte(ziel))
        if (e.name == name) {
            e.schritt = std::move(schritt);
            return;
        }
    schritte(ziel).push_back({name, std::move(schritt)});
}

QWidget* Fangfenster(Fangziel ziel)
{
    // A step must not register a new name for its own kind, as the list could move during this
    // loop.
    for (const Eintrag& e : schritte(ziel))
        if (e.schritt)
            if (QWidget* w = e.schritt()) return w;
    return nullptr;
}

std::size_t Fangschritte(Fangziel ziel) { return schritte(ziel).size(); }

}  // namespace tix
