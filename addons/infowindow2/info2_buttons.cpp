/*
 * Runs the info box on a chart window: its row of nine buttons, its mouse handling, and its place
 * and size. An event filter on the box widget paints the content and the row, turns presses and
 * releases into a button number and a click code, and passes them to info2_klick. That function
 * changes the chart record or calls the chart functions, and info2_anzeigen then brings the
 * widget's size and picture up to date. The filter is attached by info2_init or info2_anzeigen,
 * whichever comes first. Position, style number and state live in ChartFenster, but a dragged
 * width is written to the style.
 */
#include "addons/infowindow2/info2_buttons.h"

#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "addons/dialogs/scroll_search_dialogs.h"
#include "addons/infowindow2/info2_drawing.h"
#include "addons/infowindow2/info2_editor.h"
#include "addons/infowindow2/info2_styles.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/visible_range.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/menu_face.h"
#include "platform/surface/image_surface.h"

namespace tix {

namespace {

// Height of the button row in pixels; also the least height of the box, so the row stays visible.
constexpr int kZeile = 23;

// Gives nullptr for a window number outside 1..kChartFensterMax as well as for a window without a
// form, so callers need one check for both.
Chart1* chartform(int16_t n)
{
    if (n < 1 || n > kChartFensterMax) return nullptr;
    return ChartForm[static_cast<size_t>(n)];
}

// Indexed by the button number 0..8. Buttons 5 and 6 share a text because both open the editor.
const char* const kTipps[9] = {
    "Vor/Zurück (Shift=schnell)",
    "Chart Reset",
    "Chart Einstellung",
    "Nächstes Intervall",
    "Infofenster neue linke obere Ecke auf Chart anklicken ODER Rechtsclick=Reset AltRClick=Reset alle Charts",
    "Infofenster bearbeiten",
    "Infofenster bearbeiten",
    "Infofenster groß/klein",
    "Infofenster schliessen",
};

// Draws the sign of button b into the cell that starts at x0. Cells are 21 pixels apart, with
// their middle near x0 + 10.
void symbol(QPainter& p, int b, int x0)
{
    const int cx = x0 + 10, cy = 11;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    auto spitze = [&](int x, int y, int richtung) {  // +1 right, -1 left
        p.drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x, y + 4), QPoint(x + 4 * richtung, y)}));
    };
    switch (b) {
    case 0:
        spitze(cx - 2, cy, -1);
        spitze(cx + 2, cy, 1);
        for (int y = 5; y < 18; y += 2) p.drawPoint(cx, y);
        break;
    case 1: case 2: {
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(x0 + 1, 1, 20, 21), Qt::AlignCenter, b == 1 ? "R" : "E");
        break;
    }
    case 3:
        for (int k = 0; k < 3; ++k) spitze(x0 + 4 + 5 * k, cy, 1);
        break;
    case 4:
        p.setBrush(Qt::NoBrush);
        p.drawLine(cx - 2, cy - 2, cx - 7, cy - 7);
        p.drawLine(cx + 2, cy - 2, cx + 7, cy - 7);
        p.drawLine(cx - 2, cy + 2, cx - 7, cy + 7);
        p.drawLine(cx + 2, cy + 2, cx + 7, cy + 7);
        break;
    // These three share the small window at the top and differ in the mark below it.
    case 5: case 6: case 7:
        p.setBrush(Qt::white);
        p.drawRect(x0 + 5, 4, 11, 7);
        p.setBrush(Qt::black);
        if (b == 5) spitze(x0 + 8, 16, 1);
        if (b == 6) p.drawText(QRect(x0 + 5, 11, 11, 10), Qt::AlignCenter, "E");
        if (b == 7) {
            p.drawPolygon(QPolygon({QPoint(cx - 3, 13), QPoint(cx + 3, 13), QPoint(cx, 17)}));
            p.drawLine(x0 + 5, 19, x0 + 16, 19);
        }
        break;
    case 8:
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(cx - 5, cy - 5, cx + 5, cy + 5);
        p.drawLine(cx + 5, cy - 5, cx - 5, cy + 5);
        break;
    default: break;
    }
}

// The box's events: painting through the style and the button row, and the mouse.
class Info2Steuerung : public QObject {
public:
    // The widget owns the filter, so both go away together. Mouse tracking is needed because the
    // pointer shape and tooltip follow moves made without a pressed button.
    Info2Steuerung(QWidget* p1, int16_t n) : QObject(p1), p1_(p1), n_(n) { p1->setMouseTracking(true); }

    // Returning true stops the event here, so the widget's own paint and mouse handling does not
    // run for these four types.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Paint: malen(); return true;
        case QEvent::MouseButtonPress: ab(static_cast<QMouseEvent*>(e)); return true;
        case QEvent::MouseButtonRelease: auf(static_cast<QMouseEvent*>(e)); return true;
        case QEvent::MouseMove: bewegt(static_cast<QMouseEvent*>(e)); return true;
        default: return false;
        }
    }

private:
    // Packs a click into one number: the button (1 left, 2 right, 4 other) plus 128 times the
    // modifiers (1 Shift, 2 Ctrl, 4 Alt). Alt with the right button gives 128 * 4 + 2 = 514.
    static int16_t code(const QMouseEvent* e)
    {
        const Qt::MouseButton k = e->button();
        const int knopf = k == Qt::LeftButton ? 1 : k == Qt::RightButton ? 2 : 4;
        const Qt::KeyboardModifiers m = e->modifiers();
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        return static_cast<int16_t>(128 * shift + knopf);
    }

    // Composes content, button row and pressed frame in an image first and puts it on the widget
    // in one step.
    void malen()
    {
        // A widget without width or height still gets an image of at least one pixel.
        const int w = std::max(1, p1_->width()), h = std::max(1, p1_->height());
        platform::surface::ImageSurface s(w, h);
        s.SetBackColor(platform::surface::Color{0xFFFFFF});
        core::Quiet([&] { info2_zeichnen(n_, s); });
        QImage bild = s.Image();
        {
            // The inner block ends this painter before the finished image is drawn onto the
            // widget.
            QPainter p(&bild);
            p.drawImage(0, 0, knopfbild());
            // A press to the right of the ninth button yields a number above 9 and gets no frame.
            if (gedrueckt_ >= 1 && gedrueckt_ <= 9) {
                const int b = gedrueckt_ - 1;
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(21 * b + 1, 1, 21, 21);
            }
        }
        QPainter p(p1_);
        p.drawImage(0, 0, bild);
    }

    void ab(QMouseEvent* e)
    {
        // Stays 0 for a press below the row, which is how auf tells a width drag from a button
        // click.
        gedrueckt_ = 0;
        const QPoint q = e->position().toPoint();
        if (q.y() > kZeile) {
            p1_->setCursor(Qt::SizeHorCursor);
            return;
        }
        // Counted from 1, so that 0 can mean no button: x = 22 gives 21 / 21 + 1 = 2, the second
        // button.
        gedrueckt_ = static_cast<int16_t>((q.x() - 1) / 21 + 1);
        p1_->update();
    }

    void auf(QMouseEvent* e)
    {
        const QPoint q = e->position().toPoint();
        // Counted from 0 and taken from the place of release, not of the press. Rounding down
        // gives -1 for x = 0, which info2_klick ignores.
        const int16_t b = static_cast<int16_t>(std::floor((q.x() - 1) / 21.0));
        // Distance from the button's left side; info2_klick uses it to tell the two halves of
        // button 0 apart.
        const int32_t dx = q.x() - 21 * b;
        const int16_t c = code(e);
        const int16_t war = gedrueckt_;
        // Cleared before the click is carried out, so a repaint during it shows no pressed frame.
        gedrueckt_ = 0;
        if (war != 0) {
            info2_klick(n_, b, c, dx);
        } else if ((c & 7) == 1) {
            const ChartSatz& r = ChartFenster[static_cast<size_t>(n_)];
            // The width belongs to the style, so charts using the same style share it. Releasing
            // at x = 150 still gives 188.
            if (r.Info2StilNr >= 0 && r.Info2StilNr <= 15) Info2Stile[static_cast<size_t>(r.Info2StilNr)].Breite = std::max(188, q.x());
        } else {
            // Another button released below the row acts like a left click on button 5 and opens
            // the editor.
            info2_klick(n_, 5, 1, dx);
        }
        p1_->unsetCursor();
        if (chartform(n_) != nullptr) info2_anzeigen(n_);
    }

    void bewegt(QMouseEvent* e)
    {
        // While a button is held, the pointer shape set by ab has to stay.
        if (e->buttons() != Qt::NoButton) return;
        const QPoint q = e->position().toPoint();
        // The last six pixels below the row are the grip for the width; info2_tooltip uses the
        // same limits.
        const bool rand = q.y() >= 22 && q.x() >= p1_->width() - 6;
        if (rand) p1_->setCursor(Qt::SizeHorCursor);
        else p1_->unsetCursor();
        p1_->setToolTip(QString::fromStdString(info2_tooltip(n_, q.x(), q.y(), p1_->width())));
    }

    // Drawn at the first call and then shared by all boxes, so nothing belonging to a single box
    // may be painted into it. The pressed frame is added in malen for that reason.
    static const QImage& knopfbild()
    {
        static QImage bild;
        if (bild.isNull()) {
            // Nine cells of 21 pixels plus one pixel of margin on the left make 190.
            bild = QImage(190, kZeile, QImage::Format_ARGB32);
            bild.fill(QColor(192, 192, 192));
            QPainter p(&bild);
            for (int b = 0; b < 9; ++b) {
                const int x0 = 21 * b + 1;
                p.setPen(Qt::white);
                p.drawLine(x0, 1, x0 + 19, 1);
                p.drawLine(x0, 1, x0, 21);
                p.setPen(QColor(128, 128, 128));
                p.drawLine(x0 + 20, 1, x0 + 20, 21);
                p.drawLine(x0, 21, x0 + 20, 21);
                symbol(p, b, x0);
            }
        }
        return bild;
    }

    QWidget* p1_;
    int16_t n_;
    // The pressed button counted from 1, or 0 when none is pressed or the press was below the row.
    int16_t gedrueckt_ = 0;
};

void anbinden(Chart1& f, int16_t n)
{
    // The property marks a widget that already has its filter. Without it, each call of
    // info2_anzeigen would add another one and clicks would be tied to several objects.
    if (f.P1 == nullptr || f.P1->property("info2").toBool()) return;
    f.P1->setProperty("info2", true);
    f.P1->installEventFilter(new Info2Steuerung(f.P1, n));
}

// Button 4 with the right button: the box to the left edge of the visible bars and the top.
void an_den_rand(int16_t n)
{
    Chart1* f = chartform(n);
    if (f == nullptr || f->P1 == nullptr) return;
    ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    auto& s = f->Bild();
    int x = 0;
    core::Quiet([&] { x = std::max(0, static_cast<int>(std::lround(s.ToPixelX(c.AnzeigeVon)))); });
    // A left edge that lies outside the form would put the box out of sight.
    if (x >= f->width()) x = 0;
    f->P1->move(x, 0);
    // The place is written back to the chart record, from which info2_init restores it.
    c.Info2X = static_cast<float>(x);
    c.Info2Y = 0;
    c.Info2Breite = static_cast<float>(f->P1->width());
}

}  // namespace

// Picks the tooltip by position: the width grip, the style number or one of the button texts. The
// result is empty beside the buttons, for example at x = 0 (button -1) or x = 190 (button 9).
std::string info2_tooltip(int16_t n, int32_t x, int32_t y, int32_t breite)
{
    if (y >= 22) {
        if (x >= breite - 6) return " Breite verändern";
        const int16_t stil = n >= 0 && n <= kChartFensterMax ? ChartFenster[static_cast<size_t>(n)].Info2StilNr : int16_t{0};
        return "Stil" + core::Str(static_cast<int32_t>(stil));
    }
    const int b = static_cast<int>(std::floor((x - 1) / 21.0));
    return b >= 0 && b < 9 ? kTipps[b] : "";
}

void info2_knopfleiste(QWidget* p1)
{
    // Asks for a repaint; the row itself is drawn in malen.
    if (p1 != nullptr) p1->update();
}

// Carries out button b, counted from 0, for window n. The low three bits of code name the mouse
// button and the rest the modifiers; dx matters for button 0 alone. Numbers outside 0..8 do
// nothing.
void info2_klick(int16_t n, int16_t b, int16_t code, int32_t dx)
{
    // Set before the range check, so it takes effect for an invalid window number too.
    Info2Schieben = 1;
    if (n < 1 || n > kChartFensterMax) return;
    ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    const int16_t knopf = static_cast<int16_t>(code & 7);
    core::Quiet([&] {
        switch (b) {
        case 0:
            if (knopf == 1) {
                // The left half of the button passes mode 0, the right half from dx = 11 on passes
                // mode 1.
                double modus = dx < 11 ? 0 : 1;
                chart_bereich_var(n, modus, code);
            } else {
                ZeigeEditScrollSteps();
            }
            break;
        case 1: case 2: {
            double modus = b == 1 ? 2 : 3;
            chart_bereich_var(n, modus, code);
            break;
        }
        case 3: naechstes_intervall(n, knopf); break;
        case 4:
            if (knopf == 1) {
                setze_zmodus(6);
            } else if (knopf == 2) {
                an_den_rand(n);
                // 514 is Alt with the right button. The reset calls back with the plain code 2, so
                // it does not start itself again.
                if (code == 514) info2_alle_zuruecksetzen();
            }
            break;
        case 5: case 6:
            Info2Modus[0] = c.Info2StilNr;
            ZeigeInfo2Edit(c.Info2StilNr, n);
            break;
        case 7:
            // Each click moves one step through 0, -1, -2 and back to 0; another value stays as it
            // is.
            if (c.Info2Zustand == 0) c.Info2Zustand = -1;
            else if (c.Info2Zustand == -1) c.Info2Zustand = -2;
            else if (c.Info2Zustand == -2) c.Info2Zustand = 0;
            info2_anzeigen(n);
            break;
        case 8:
            // -1 lies outside the styles 0..15, so the width drag in auf finds no style to change.
            c.Info2StilNr = -1;
            if (Chart1* f = chartform(n); f != nullptr && f->P1 != nullptr) f->P1->hide();
            break;
        default: break;
        }
    });
}

void info2_alle_zuruecksetzen()
{
    // Repeats a plain right click on button 4 for the windows that show a security; the others
    // keep their place.
    for (int16_t w = 1; w <= kChartFensterMax; ++w)
        if (ChartFenster[static_cast<size_t>(w)].WP > 0) info2_klick(w, 4, 2, 0);
}

// Puts the box where the chart record says and then shows it. Does nothing while the window has no
// form or box.
void info2_init(int16_t n)
{
    Chart1* f = chartform(n);
    if (f == nullptr || f->P1 == nullptr) return;
    anbinden(*f, n);
    core::Quiet([&] {
        ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
        // Leaves just the inner function: a place of 0, 0 counts as not set, and the box is still
        // shown below.
        if (c.Info2X == 0 && c.Info2Y == 0) return;
        c.Info2Breite = std::max(180.0f, c.Info2Breite);
        // The sign of Info2Y is dropped, so -40 places the box at 40.
        int x = static_cast<int>(std::lround(c.Info2X)), y = static_cast<int>(std::lround(std::fabs(c.Info2Y)));
        // A stored place beyond the present form goes back to the edge: x = 900 in a form 600 wide
        // becomes 0. The record keeps its old value.
        if (x > f->width()) x = 0;
        if (y > f->height()) y = 0;
        f->P1->move(x, y);
        f->P1->setFixedWidth(static_cast<int>(std::lround(c.Info2Breite)));
    });
    info2_anzeigen(n);
}

// Fits the widget to the size the style asks for and requests a repaint, or hides it when
// info2_groesse reports no size. Called after a mouse release and after changes to the state.
void info2_anzeigen(int16_t n)
{
    Chart1* f = chartform(n);
    if (f == nullptr || f->P1 == nullptr) return;
    // Attached here as well, because a box may be shown without info2_init having run; a second
    // call has no effect.
    anbinden(*f, n);
    int32_t breite = 0, hoehe = 0;
    if (!info2_groesse(n, breite, hoehe)) {
        f->P1->hide();
        return;
    }
    f->P1->setFixedSize(std::max(1, breite), std::max(kZeile, hoehe));
    f->P1->update();
}

}  // namespace tix
