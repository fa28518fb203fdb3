// The chart windows' forms seen as a paint's target: the picture, the printer while charts
// print, and the ruler's label wc and shape Shape1 placed in pixels of the picture.
#include "charts/palettes/palette_table.h"
#include "alarms/grid_lines.h"
#include "charts/chart_calls.h"
#include "charts/indicator_slot.h"
#include "charts/rendering/object_wiring.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/print_layout.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_timer.h"
#include "charts/windows/chart_windows.h"
#include "core/main_window_face.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/printer_surface.h"
#include "core/runtime/error_step.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/window_helpers.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/time_grid.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <QFrame>
#include <QLabel>

#include <cmath>

namespace tix {

namespace {
namespace sf = platform::surface;

// The lowest byte is red, the next green, the third blue: 255 gives rgb(255, 0, 0) and 16711680
// gives rgb(0, 0, 255). Higher bits are ignored.
QString qtFarbe(int32_t c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF); }

// Turns a rectangle in the picture's user scale into whole pixels. The sizes go through fabs
// because an axis that runs upwards yields negative lengths, and they are at least 1: a height of
// 0.3 pixels rounds to 0 and becomes 1.
QRect pixel(const sf::Surface& s, double links, double oben, double breite, double hoehe)
{
    const int x = static_cast<int>(std::lround(s.ToPixelX(links)));
    const int y = static_cast<int>(std::lround(s.ToPixelY(oben)));
    const int w = static_cast<int>(std::lround(std::fabs(s.ScaleX(breite, sf::ScaleMode::User, sf::ScaleMode::Pixel))));
    const int h = static_cast<int>(std::lround(std::fabs(s.ScaleY(hoehe, sf::ScaleMode::User, sf::ScaleMode::Pixel))));
    return QRect(x, y, std::max(1, w), std::max(1, h));
}

// A widget's style sheet set only when it changes: every setting polishes the widget anew, and
// the ruler sets the same colours on nearly every paint.
void stil(QWidget& w, const QString& text)
{
    if (w.styleSheet() != text) w.setStyleSheet(text);
}

// Carries the ruler's drawing calls over to the form's widgets wc and Shape1. It holds only a
// reference, so the form must outlive it; the paint hook creates one on the stack for each call.
class FormLineal : public Kursmarke {
public:
    explicit FormLineal(Chart1& f) : form_(f) {}
    std::string Caption() const override { return form_.wc->text().toStdString(); }
    void Label(const RulerLabel& l, const sf::Surface& s) override
    {
        QLabel* wc = form_.wc;
        wc->setVisible(l.sichtbar);
        stil(*wc, QStringLiteral("background-color: %1; color: %2").arg(qtFarbe(l.hintergrund), qtFarbe(l.schrift)));
        wc->setGeometry(pixel(s, l.links, l.oben, l.breite, l.hoehe));
        const QString text = QString::fromStdString(l.caption);
        if (wc->text() != text) wc->setText(text);
    }
    void Balken(const RulerBar& b, const sf::Surface& s) override
    {
        QFrame* f = form_.Shape1;
        // The border comes from the style sheet below, so the frame's own shape is switched off.
        f->setFrameShape(QFrame::NoFrame);
        stil(*f, QStringLiteral("background-color: %1; border: 1px solid %2").arg(qtFarbe(b.fuellung), qtFarbe(b.rand)));
        f->setGeometry(pixel(s, b.links, b.oben, b.breite, b.hoehe));
        f->setVisible(true);
        // The order matters: the bar goes to the front first and the label after it, so the price
        // text stays readable where the two overlap.
        f->raise();
        form_.wc->raise();
    }
    void BalkenAus() override { form_.Shape1->setVisible(false); }

private:
    Chart1& form_;
};

// The target owns nothing: it points to the form's picture, and its callbacks hold the form by
// reference, so it must not outlive the form. The printer is null unless charts are printing.
// lineal is not set here; only the paint hook adds one.
ChartZiel ziel_von(Chart1& form)
{
    ChartZiel ziel;
    ziel.bild = &form.Bild();
    ziel.drucker = DruckLaeuft != 0 ? &DruckFlaeche() : nullptr;
    ziel.caption = form.Caption();
    ziel.loeschen = [&form] { loesche_flaeche(form); };
    ziel.auffrischen = [&form] { form.repaint(); };
    ziel.handelsrahmen = [&form](int32_t farbe) {
        // Tested when the callback runs, not when the target is built, as the form may have no
        // trading frame.
        if (form.F_Trading) form.F_Trading->setStyleSheet(QStringLiteral("background-color: %1").arg(qtFarbe(farbe)));
    };
    return ziel;
}

// The info panel's picture: the main window's common picture with info.bmp over its upper-left
// corner, the panel placed right under it in the first chart font, then the chart's scale again.
void infobild_laden(int16_t n)
{
    // The test for n below 1 comes before the cast, so a negative number never becomes an index;
    // window 0 gets no info picture.
    if (n < 1 || static_cast<std::size_t>(n) >= ChartForm.size() || ChartForm[static_cast<std::size_t>(n)] == nullptr) return;
    Chart1& form = *ChartForm[static_cast<std::size_t>(n)];
    QLabel* bild = form.Image1;
    QLabel* panel = form.Picture1;
    if (!bild || !panel) return;
    // With FehlerZeigen2 set an error leaves the function; otherwise it is swallowed and the next
    // step still runs.
    const auto schritt = [](const std::function<void()>& fn) {
        if (core::FehlerZeigen2 != 0) fn();
        else core::IgnoreErrors(fn);
    };
    schritt([&] {
        // The grey ground shows wherever info.bmp does not reach, and everywhere when the file is
        // missing. The name is relative, so it is looked up in the working directory.
        QPixmap pm(bild->size());
        pm.fill(QColor(192, 192, 192));
        if (QFile::exists(QStringLiteral("info.bmp"))) {
            const QPixmap info(QStringLiteral("info.bmp"));
            QPainter p(&pm);
            p.drawPixmap(0, 0, info);
        }
        bild->setPixmap(pm);
    });
    // Must run before the next step, which places the panel from the picture's y. For an external
    // security with a picture 100 pixels high, y becomes 110 and the panel then starts at 210.
    schritt([&] {
        if (WPVon(ChartFenster[static_cast<std::size_t>(n)].WP).Art == wpart::Extern)
            bild->move(bild->x(), static_cast<int>(std::lround(1.1 * bild->height())));
    });
    schritt([&] {
        bild->move(panel->x(), bild->y());
        panel->move(panel->x(), bild->y() + bild->height());
        panel->setFixedWidth(bild->width());
    });
    schritt([&] { SetzeFont(panel, Schrift1, 0); });
    schritt([&] {
        if (!paint_hooks::chart_skala_setzen) return;
        ChartZiel ziel = ziel_von(form);
        paint_hooks::chart_skala_setzen(0, ziel, n);
    });
}

}  // namespace

// Fills the hooks through which other modules reach the painter, so it has to run before the first
// paint. The lambdas capture nothing and find the form at each call, so windows may open and close
// after the registration.
void RegistriereVollchart()
{
    RegistriereZeichenobjektHooks();
    RegistriereMaler();
    paint_hooks::Printerscale = [](float x1, float y1, float x2, float y2, int16_t rahmen) {
        Printerscale(DruckFlaeche(), x1, y1, x2, y2, rahmen);
    };
    chart_hooks::druck_position = [](int16_t k) {
        core::IgnoreErrors([k] {
            sf::Surface& p = DruckFlaeche();
            // The page size is handed over in twips, 1440 to the inch: 4800 pixels at 600 dots per
            // inch are 8 inches, or 11520.
            druck_position(k, DruckRand, ZellRaender, p.PixelWidth() * 1440.0 / p.DotsPerInch(),
                           p.PixelHeight() * 1440.0 / p.DotsPerInch());
        });
    };
    chart_hooks::infobild_laden = infobild_laden;
    // Grid lines become objects of the window as a drawing does, without the editor.
    raster_hooks::stoplinien_anpassen = [](int16_t n, float x1, float y1, float x2, float y2, int16_t typ,
                                           const std::string& text) {
        if (n < 1 || static_cast<std::size_t>(n) >= ChartForm.size() || ChartForm[static_cast<std::size_t>(n)] == nullptr) return;
        ChartZiel ziel = ziel_von(*ChartForm[static_cast<std::size_t>(n)]);
        // A copy is passed on, so the caller's text stays as it was.
        std::string t = text;
        zeichenobjekt_anlegen(ziel, n, x1, y1, x2, y2, typ, t, 0);
    };
    // The line timer's deferred redraw: the objects again over the window's picture.
    kurz_timer_hooks::GEZeigen = [](int16_t n) {
        if (n < 1 || static_cast<std::size_t>(n) >= ChartForm.size() || ChartForm[static_cast<std::size_t>(n)] == nullptr) return;
        Chart1& form = *ChartForm[static_cast<std::size_t>(n)];
        ChartZiel ziel = ziel_von(form);
        // The objects are drawn into the picture first; the repaint then brings them onto the
        // screen.
        ObjekteZeigen(n, ziel, 0, 0, 0, 0, 0);
        form.repaint();
    };
    chart_hooks::Vollchart = [](int16_t n, Chart1& form, ChartReihenSatz& reihen, int16_t nurUpdate) {
        // The ruler lives only for this call and the target merely points to it, so neither may be
        // kept beyond the paint.
        FormLineal lineal(form);
        ChartZiel ziel = ziel_von(form);
        ziel.lineal = &lineal;
        Vollchart(n, ziel, reihen, Indikatoren, nurUpdate);
    };
    chart_hooks::palettenfarbe = [](int16_t n, int16_t element) { return palettenfarbe(n, element); };
    setdatei_hooks::Ladepalette = [](const std::string& name, int16_t n) { Ladepalette(name, n); };
    chart_calls::achsen_tabellen_leeren = [] { AchsenTabellenLeeren(); };
}

}  // namespace tix
