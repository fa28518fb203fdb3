/*
 * Connects the chart windows to the mouse handlers. An adapter for each window turns the handlers'
 * requests (cursor, value box, info lines, saving the picture) into calls on the form, and is
 * found by window number. The registration at start fills the hooks through which events, popups
 * and timers reach the handlers. Events look up the adapter when they arrive, so registering needs
 * no form to exist yet.
 */
#include "charts/mouse/chart_mausform.h"

#include "core/pictures/picture_writer.h"

#include "alarms/grid_optimiser.h"
#include "alarms/object_hooks.h"
#include "alarms/object_painter.h"
#include "charts/chart_record.h"
#include "charts/rendering/chart_paint.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/mouse/keyhandler.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/mouse_state.h"
#include "charts/mouse/object_commands.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/main_window_face.h"
#include "charts/windows/drawing_mode.h"
#include "core/status_label.h"
#include "platform/surface/image_surface.h"

#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include <array>
#include <memory>

namespace tix {

namespace {

// The lowest byte is red, the next green, the third blue: 255 gives pure red, 65280 pure green.
QColor qfarbe(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Holds only the window number and asks ChartFormVon for the form on each call, so no reference to
// a form is kept between events.
class Chart1MausForm : public MausForm {
public:
    explicit Chart1MausForm(int16_t n) : n_(n) {}
    Chart1& form() { return ChartFormVon(n_); }
    platform::surface::Surface& bild() override { return form().Bild(); }
    ChartZiel& ziel() override
    {
        // The same member is refilled and returned each time, so a caller sees the current picture
        // and caption, and a later call overwrites what an earlier one returned.
        ziel_.bild = &form().Bild();
        ziel_.caption = form().Caption();
        return ziel_;
    }
    void fokus() override
    {
        if (!form().hasFocus()) form().setFocus();
    }
    void zeigen() override { form().update(); }
    void zeiger(int16_t art) override
    {
        static const Qt::CursorShape formen[] = {Qt::ArrowCursor, Qt::UpArrowCursor, Qt::CrossCursor, Qt::WhatsThisCursor, Qt::WaitCursor};
        // Numbers outside 0..4 fall back to the arrow: 2 gives the cross, 7 the arrow.
        form().setCursor(formen[art >= 0 && art <= 4 ? art : 0]);
    }
    bool zeigerAuf(double x, double y) override
    {
        auto& s = form().Bild();
        const QPoint p(static_cast<int>(std::lround(s.ToPixelX(x))), static_cast<int>(std::lround(s.ToPixelY(y))));
        const QPoint ziel = form().mapToGlobal(p);
        QCursor::setPos(ziel);
        // The position is read back because the system may refuse or limit the move; true means
        // the pointer really arrived on that pixel.
        return QCursor::pos() == ziel;
    }
    void wertanzeige(bool an, double x, double y, const std::string& text) override
    {
        Chart1& f = form();
        if (!f.Frame1 || !f.Label1) return;
        if (!an) {
            f.Frame1->hide();
            return;
        }
        auto& s = f.Bild();
        // An empty text keeps the label's last content. The crosshair relies on this when it is
        // first placed and has no values yet.
        if (!text.empty()) f.Label1->setText(QString::fromStdString(text));
        f.Label1->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(qfarbe(Farbtabelle[75]).name(), qfarbe(Farbtabelle[76]).name()));
        // The label must take its size from the new text before the frame is sized around it, 4
        // pixels larger each way.
        f.Label1->adjustSize();
        f.Frame1->resize(f.Label1->size() + QSize(4, 4));
        f.Frame1->move(static_cast<int>(s.ToPixelX(x)), static_cast<int>(s.ToPixelY(y)));
        f.Frame1->show();
        f.Frame1->raise();
    }
    void infozeilen(const std::vector<std::pair<int32_t, std::string>>& zeilen) override
    {
        Chart1& f = form();
        if (!f.Picture1) return;
        QString html;
        // Escaping comes before the tab replacement; the other way round the ampersand of the
        // inserted entity would be escaped and show as text. The entity is needed because HTML
        // collapses plain white space.
        for (const auto& [farbe, text] : zeilen)
            html += QStringLiteral("<span style=\"color:%1\">%2</span><br>")
                        .arg(qfarbe(farbe).name(), QString::fromStdString(text).toHtmlEscaped().replace('\t', QStringLiteral("&nbsp;")));
        f.Picture1->setText(html);
        f.Picture1->show();
        if (f.Image1) f.Image1->show();
    }
    void info_verschieben(bool info2, double x, double y) override
    {
        Chart1& f = form();
        auto& s = f.Bild();
        const QPoint p(static_cast<int>(s.ToPixelX(x)), static_cast<int>(s.ToPixelY(y)));
        if (info2 && f.P1) {
            f.P1->move(p);
            ChartFenster[static_cast<std::size_t>(n_)].Info2Breite = static_cast<float>(f.P1->width());
        } else if (f.Image1 && f.Picture1) {
            f.Image1->move(p);
            // The text sits directly below the image: with the image at y 100 and 20 high, the
            // text goes to y 120.
            f.Picture1->move(p.x(), p.y() + f.Image1->height());
        }
    }
    void info_ausblenden() override
    {
        Chart1& f = form();
        if (f.Picture1) f.Picture1->hide();
        if (f.Image1) f.Image1->hide();
    }
    bool bild_speichern(const std::string& pfad) override
    {
        return bild_schreiben(form().Bild().Image(), pfad, BildFormat::Bmp);
    }

private:
    int16_t n_;
    ChartZiel ziel_;
};

// Indexed directly by window number.
std::array<std::unique_ptr<Chart1MausForm>, kFenster> formen;

// The menu at the mouse, its default entry (when given) under the pointer.
void menue_zeigen(QMenu* m, QAction* vorgabe = nullptr)
{
    if (!m) return;
    if (vorgabe) m->setDefaultAction(vorgabe);
    // Blocks in the menu's own event loop until it closes, so the calling handler goes on only
    // afterwards.
    m->exec(QCursor::pos(), vorgabe);
}

}  // namespace

MausForm& ChartMausForm(int16_t n)
{
    // The adapter is made on first use and never released before the program ends, so returned
    // references stay valid. A number outside the array throws.
    auto& f = formen.at(static_cast<std::size_t>(n));
    if (!f) f = std::make_unique<Chart1MausForm>(n);
    return *f;
}

void RegistriereChartMaus()
{
    // The object painter marks the handles only while the pointer does not rest on an object.
    grafik_hooks::MausSchwebt = [] { return AutoEditieren == 1; };
    chart_hooks::chart_maus_ab = [](int16_t n, int16_t k, int16_t s, float x, float y) { chart_maus_ab(n, k, s, x, y, ChartMausForm(n)); };
    chart_hooks::cmm = [](int16_t n, int16_t k, int16_t s, float x, float y) { cmm(n, k, s, x, y, ChartMausForm(n)); };
    chart_hooks::chart_maus_auf = [](int16_t n, int16_t k, int16_t s, float x, float y) { chart_maus_auf(n, k, s, x, y, ChartMausForm(n)); };
    // Toolbar 0 makes the key go through the key table, not the toolbar table.
    chart_hooks::Keyhandler = [](int16_t s, int16_t n, int16_t taste) { Keyhandler(s, n, taste, 0); };
    // Unlike ChartMausForm, this answers null for a number outside 1..kChartFensterMax, so nothing
    // throws.
    MausFormVon = [](int16_t n) -> MausForm* { return n >= 1 && n <= kChartFensterMax ? &ChartMausForm(n) : nullptr; };
    grafik_hooks::markiere_elemente = [](int16_t n, platform::surface::Surface&) {
        if (n >= 1 && n <= kChartFensterMax) markiere_elemente(n, ChartMausForm(n));
    };
    grafik_hooks::TicklinienCheck = [] { ticklinien_check(); };
    // The grid optimiser reads the selection of drawing mode 19 under its own names.
    maus_hooks::rasteroptimierung_starten = [] {
        const AuswahlbereichSatz& b = RasterOptBereich;
        // The whole selection is copied before the window is shown, so that it opens with the
        // current values.
        RoFenster = b.Chart;
        RoZeitVon = b.Von;
        RoZeitBis = b.Bis;
        RoGrundkurs = b.Kurs;
        RoTickVon = b.VonPos;
        RoTickBis = b.BisPos;
        if (raster_hooks::OptimierungZeigen) raster_hooks::OptimierungZeigen();
    };
    // The chart popup opens on "&Zoom+Infofenster".
    maus_hooks::chart_popup = [](int16_t) { menue_zeigen(HauptMenue("m_cp"), HauptAktion("m_cp1", 1)); };
    maus_hooks::zeichenmodus_popup = [] { menue_zeigen(HauptMenue("m3_6")); };
    maus_hooks::indikator_menue = [] { menue_zeigen(HauptMenue(PopupSichtbar[2] == 0 ? "m20_0" : "popup_2")); };
    maus_hooks::indikator_popup = [](int16_t) {
        // "&Parameter einstellen" is the second entry of the indicator popup.
        QMenu* popup = HauptMenue("m_cp2");
        // A missing popup gives an empty list, and with fewer than two entries the menu opens
        // without a default.
        const auto eintraege = popup ? popup->actions() : QList<QAction*>{};
        menue_zeigen(popup, eintraege.size() > 1 ? eintraege[1] : nullptr);
    };
    // "&Dadezerudi" and "&Dododeru": the window chosen is its entry's number 1..5 (0 when the
    // menu is left).
    const auto fensterwahl = [](const char* name) -> int16_t {
        QMenu* menue = HauptMenue(name);
        if (!menue) return 0;
        // Taken before the menu runs, so the result is counted in the list as it stood when the
        // menu opened: its third entry gives 3.
        const QList<QAction*> eintraege = menue->actions();
        // Marked while it runs: the entries' own handler then only takes the number.
        menue->setProperty("vx_chartwahl", true);
        QAction* gewaehlt = menue->exec(QCursor::pos());
        // Looked up again by name, because the menu may have been replaced while its event loop
        // ran; the old pointer might then be dangling.
        if (QMenu* noch = HauptMenue(name)) noch->setProperty("vx_chartwahl", false);
        const int i = static_cast<int>(eintraege.indexOf(gewaehlt));
        return static_cast<int16_t>(i >= 0 ? i + 1 : 0);
    };
    // The helper is captured by copy because it is local to this function and the hook outlives
    // it.
    maus_hooks::dadezerudi_menue = [fensterwahl] { return fensterwahl("mdadezerudi"); };
    maus_hooks::dododeru_menue = [fensterwahl] { return fensterwahl("mdododeru"); };
    timer_hooks::setze_zmodus = [](int16_t m) { setze_zmodus(m); };
    maus_hooks::uhrzeit_text = [](const std::string& text) { SetzeAnzeige(L_Uhrzeit, text); };
}

}  // namespace tix
