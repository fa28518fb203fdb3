/*
 * Tiles, docks, raises and closes the chart windows together with windows of other subsystems,
 * which are reached through the callbacks in anordnen_hooks and may be absent. charts_anordnen
 * counts the windows, has RechteckeBerechnen fill FensterRechtecke and then hands the rectangles
 * out in a fixed order: charts first, then the three lists of hooks. Charts get their place
 * through their record and sizepos_anwenden, the others through bewege. Places and sizes are in
 * twips until a widget is moved, where they are divided down to pixels.
 */
#include "charts/windows/window_arrangement.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/program_finder.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "core/main_window_face.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cctype>

namespace tix {

// Windows count from 1, so entry 0 stays unused and 40 places remain. The contents outlive a call,
// which modes that set only part of a rectangle rely on.
std::array<FensterRechteck, 41> FensterRechtecke{};
// Is 1 from the start of Closeallcharts until its last window is dealt with.
int16_t ChartsSchliessen = 0;

namespace anordnen_hooks {
// In these three lists index 0 is skipped as well; slots 1 to 5 are used.
std::array<std::function<QWidget*()>, 6> VaFenster;
std::array<std::function<QWidget*()>, 6> DododeruFenster;
std::array<std::function<QWidget*()>, 6> DadezerudiFenster;
std::function<QWidget*()> Linienalarm;
std::function<QWidget*()> alarm1;
std::function<QWidget*()> alarm2;
std::function<QWidget*()> Kursfenster;
std::function<QWidget*()> Userfenster;
}  // namespace anordnen_hooks

namespace {

// Falls back to 15 while no scale is set, because every conversion to pixels divides by this.
int tpp() { return TwipsProPixel > 0 ? TwipsProPixel : 15; }

QWidget* hol(const std::function<QWidget*()>& h) { return h ? h() : nullptr; }

// A window of another subsystem, in twips; a child of the MDI area is moved as its sub-window.
QWidget* rahmenVon(QWidget* w)
{
    if (!w) return nullptr;
    // The hook may return a widget inside a sub-window. Moving that would only shift it within its
    // frame, so the walk up the parents looks for the sub-window itself.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return w;
}

// Places are counted from the chart area's corner; a window of its own (a quote list, an alarm
// window) beside the chart area's sub-windows is placed over that corner on the screen, unless
// the chart windows are free windows, whose places are screen places.
QPoint ursprung(QWidget* r)
{
    if (!r->isWindow() || ChartsFrei[1] != 0) return {};
    if (QMdiArea* a = ChartBereich()) return a->viewport()->mapToGlobal(QPoint(0, 0));
    return {};
}

void bewege(QWidget* w, int32_t links, int32_t oben, int32_t breite, int32_t hoehe)
{
    QWidget* r = rahmenVon(w);
    if (!r) return;
    // Brought back to normal first, so that the new geometry applies to the window as it is then
    // shown.
    if (r->isMinimized() || r->isMaximized()) r->showNormal();
    const QPoint o = ursprung(r);
    QRect ziel(o.x() + links / tpp(), o.y() + oben / tpp(), std::max(1, breite / tpp()), std::max(1, hoehe / tpp()));
    if (r->isWindow()) {
        // The whole window with its frame takes the place.
        const QRect rahmen = r->frameGeometry(), innen = r->geometry();
        // setGeometry places the inside of a window, so the target shrinks by the frame. With
        // borders of 8 pixels and a title of 30, a target of 400 x 300 at 0,0 becomes 384 x 262 at
        // 8,30.
        ziel.adjust(innen.left() - rahmen.left(), innen.top() - rahmen.top(), innen.right() - rahmen.right(),
                    innen.bottom() - rahmen.bottom());
        // A frame larger than the target would leave a width or height below 1.
        if (ziel.width() < 1) ziel.setWidth(1);
        if (ziel.height() < 1) ziel.setHeight(1);
    }
    r->setGeometry(ziel);
    // Over the chart area it stays in sight above the main window.
    if (r->isWindow()) r->raise();
}

// Moves without touching the size, for windows that keep their own.
void bewege(QWidget* w, int32_t links, int32_t oben)
{
    QWidget* r = rahmenVon(w);
    if (!r) return;
    if (r->isMinimized() || r->isMaximized()) r->showNormal();
    // move() places a window by its frame.
    r->move(ursprung(r) + QPoint(links / tpp(), oben / tpp()));
    if (r->isWindow()) r->raise();
}

int32_t runde(double v) { return core::CLng(v); }

// Inner size of the main window's chart area in twips.
void innenGroesse(int32_t& w, int32_t& h)
{
    // Both stay 0 when there is no chart area, so callers need no separate check.
    w = h = 0;
    if (QMdiArea* a = ChartBereich()) {
        w = a->viewport()->width() * tpp();
        h = a->viewport()->height() * tpp();
    }
}

// Counts visible windows only. charts_anordnen applies the same test when it hands out rectangles,
// and the two must agree or the grid gets gaps.
template <std::size_t N>
int16_t offene(const std::array<std::function<QWidget*()>, N>& h)
{
    int16_t z = 0;
    for (std::size_t j = 1; j < N; ++j)
        if (QWidget* w = hol(h[j]); w && w->isVisible()) ++z;
    return z;
}

}  // namespace

// Gives columns first, then rows. The grid may have spare cells: 7 windows get 4 x 2 and leave the
// last cell empty.
Raster AnordnenRaster(int16_t n)
{
    if (n <= 1) return {1, 1};
    if (n <= 3) return {n, 1};
    if (n == 4) return {2, 2};
    if (n == 5) return {3, 2};
    if (n == 6) return {3, 2};
    if (n <= 8) return {4, 2};
    if (n <= 10) return {5, 2};
    if (n <= 12) return {4, 3};
    if (n <= 15) return {5, 3};
    if (n <= 20) return {5, 4};
    if (n <= 24) return {6, 4};
    return {6, 5};
}

// r and s are the area shared out by the grid and the stack, w and h the full area that mode 1
// gives to each window. Rectangles are filled as width, height, left, top.
void RechteckeBerechnen(int16_t modus, int16_t n, float r, float s, float w, float h)
{
    for (int16_t k = 1; k <= n && k <= 40; ++k) {
        FensterRechteck& f = FensterRechtecke[static_cast<std::size_t>(k)];
        switch (modus) {
        case 0:
        case 3: {
            if (k > 36) break;  // no grid beyond 36 windows: they keep their places
            // Five windows do not use the grid: the first takes the left third at full height, the
            // other four share the rest as 2 x 2. With r 9000 and s 6000, window 4 has column 1
            // and row 1, so it lies at 3000,3000 and measures 3000 x 3000.
            if (n == 5) {
                if (k == 1) {
                    f = {runde(r / 3.0), runde(s), 0, 0};
                } else {
                    const int spalte = (k - 2) % 2 + 1;
                    const int zeile = (k - 2) / 2;
                    f = {runde(r / 3.0), runde(s / 2.0), runde(r * spalte / 3.0), runde(s * zeile / 2.0)};
                }
                break;
            }
            const Raster g = AnordnenRaster(std::min<int16_t>(n, 36));
            const int spalte = (k - 1) % g.spalten;
            const int zeile = (k - 1) / g.spalten;
            // Places are worked out from the undivided area and rounded only at the end, so
            // rounding errors do not add up from column to column.
            f = {runde(static_cast<double>(r) / g.spalten), runde(static_cast<double>(s) / g.zeilen),
                 runde(static_cast<double>(r) / g.spalten * spalte), runde(static_cast<double>(s) * zeile / g.zeilen)};
            break;
        }
        case 1:
            f = {runde(w), runde(h), 0, 0};
            break;
        case 2:
            // One below the other at full width: three windows in a height of 9000 are 3000 high
            // and start at 0, 3000 and 6000.
            f = {runde(r), runde(static_cast<double>(s) / n), 0, runde(static_cast<double>(s) * (k - 1) / n)};
            break;
        case 4:
            // Only the corner is set; width and height keep what an earlier call left there.
            f.Links = 0;
            f.Oben = 0;
            break;
        default:
            break;
        }
    }
}

// Closes the subsystem windows first, then the charts, and lets the quote and user windows be
// renewed last. Mode 1 closes those two as well.
void Closeallcharts(int16_t modus)
{
    // Each window gets a step of its own, and the error text is put together from the exception.
    auto schritt = [](const std::function<void()>& fn) {
        core::StepWith([](const core::RuntimeError& e) { return "F:Closeallcharts" + std::string(e.what()); }, fn);
    };
    PlatzierungAktiv = 0;
    ListenSperre = -1;
    ChartsSchliessen = 1;
    for (std::size_t k = 1; k <= 5; ++k) {
        for (auto* h : {&anordnen_hooks::DododeruFenster[k], &anordnen_hooks::DadezerudiFenster[k], &anordnen_hooks::VaFenster[k]})
            schritt([&] {
                if (QWidget* w = hol(*h); w && w->isVisible()) w->close();
            });
    }
    schritt([] {
        if (QWidget* w = hol(anordnen_hooks::Linienalarm); w && w->isVisible()) w->close();
    });
    for (int16_t n = 1; n <= kChartFensterMax; ++n)
        if (ChartFenster[static_cast<std::size_t>(n)].WP >= 1) schritt([&] { CloseChart(n, 0); });
    // Has to be 0 again before userfenster_neu runs below; the lock covers only the closing of the
    // windows.
    ListenSperre = 0;
    schritt([&] {
        // Leaves this step only; the user window is still handled by the next one.
        if (KursfensterZu != 0) return;
        if (userfenster_neu) userfenster_neu(0, 1);
        if (modus == 1)
            if (QWidget* w = hol(anordnen_hooks::Kursfenster)) w->close();
    });
    schritt([&] {
        if (UserfensterZu != 0) return;
        if (userfenster_neu) userfenster_neu(1, 1);
        if (modus == 1)
            if (QWidget* w = hol(anordnen_hooks::Userfenster)) w->close();
    });
    ChartsSchliessen = 0;
    ZeichenPhase = 0;
}

void charts_anordnen(int16_t modus)
{
    core::Quiet([&] {
        QMdiArea* bereich = ChartBereich();
        // An active window that is maximised would cover the arranged ones, so it goes back to
        // normal before the area is measured.
        if (bereich)
            if (QMdiSubWindow* aktiv = bereich->activeSubWindow(); aktiv && (aktiv->isMaximized() || aktiv->isMinimized()))
                aktiv->showNormal();
        int32_t W = 0, H = 0;
        // Free chart windows are spread over the primary screen, the others over the inside of the
        // chart area.
        if (ChartsFrei[1] != 0) {
            if (const QScreen* sc = QGuiApplication::primaryScreen()) {
                W = sc->geometry().width() * tpp();
                H = sc->geometry().height() * tpp();
            }
        } else {
            innenGroesse(W, H);
        }
        int16_t N = 0;
        for (int n = 1; n <= kChartFensterMax; ++n)
            if (ChartWP[static_cast<std::size_t>(n)] != 0) ++N;
        N = static_cast<int16_t>(N + offene(anordnen_hooks::VaFenster) + offene(anordnen_hooks::DododeruFenster) +
                                 offene(anordnen_hooks::DadezerudiFenster));
        int16_t zahl = N;
        // Only the first six get a place in the stack; the remaining windows are left where they
        // are.
        if (modus == 2 && N > 6) {
            HinweisZeit("Es werden maximal 6 Charts untereinander angeordnet", 5000);
            zahl = 6;
        }
        const float r = AnordnenBreite * static_cast<float>(W);
        // Mode 3 uses the full height. The others take the share AnordnenProzent and leave the
        // strip below to the quote and user windows: with a height of 9000 and 0.75, the charts
        // get 6750 and the strip 2250.
        const float s = modus == 3 ? static_cast<float>(H) : AnordnenProzent * static_cast<float>(H);
        RechteckeBerechnen(modus, zahl, r, s, static_cast<float>(W), static_cast<float>(H));
        if (ChartsFrei[1] == 0 && modus != 3) {
            int32_t L = H - runde(s);
            if (AutoModus != 0) L -= TitelleistenHoehe;
            // The two windows split the charts' width between them, the quote window on the left
            // and the user window on the right, each only if visible and not marked as closed.
            if (QWidget* k = hol(anordnen_hooks::Kursfenster); k && k->isVisible() && KursfensterZu == 0)
                bewege(k, 0, runde(s), runde(r / 2.0), L);
            if (QWidget* u = hol(anordnen_hooks::Userfenster); u && u->isVisible() && UserfensterZu == 0)
                bewege(u, runde(r / 2.0), runde(s), runde(r / 2.0), L);
        }
        const int16_t grenze = static_cast<int16_t>(std::min<int>(zahl, 36));
        int16_t i = 0;
        // i runs over occupied windows only, so a free number between two charts uses up no
        // rectangle.
        for (int16_t n = 1; n <= kChartFensterMax && i < grenze; ++n) {
            if (ChartWP[static_cast<std::size_t>(n)] == 0) continue;
            const FensterRechteck& f = FensterRechtecke[static_cast<std::size_t>(++i)];
            ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
            c.FensterLinks = f.Links;
            c.FensterOben = f.Oben;
            c.FensterBreite = f.Breite;
            c.FensterHoehe = f.Hoehe;
            sizepos_anwenden(n, 1);
        }
        // Goes on with the same i, so these windows take the cells after the last chart.
        for (auto* liste : {&anordnen_hooks::VaFenster, &anordnen_hooks::DododeruFenster, &anordnen_hooks::DadezerudiFenster})
            for (std::size_t j = 1; j <= 5 && i < grenze; ++j) {
                QWidget* w = hol((*liste)[j]);
                if (!w || !w->isVisible()) continue;
                const FensterRechteck& f = FensterRechtecke[static_cast<std::size_t>(++i)];
                bewege(w, f.Links, f.Oben, f.Breite, f.Hoehe);
            }
        // The alarm windows are lined up by their real sizes: the line alarm in the corner, alarm1
        // below it, alarm2 to the right of alarm1. A hidden one leaves its offset at 0 and the
        // next moves up into its place.
        int32_t h = 0, w = 0;
        if (QWidget* l = hol(anordnen_hooks::Linienalarm); l && l->isVisible()) {
            bewege(l, 0, 0);
            h = rahmenVon(l)->height() * tpp();
        }
        if (QWidget* a1 = hol(anordnen_hooks::alarm1); a1 && a1->isVisible()) {
            bewege(a1, 0, h);
            w = rahmenVon(a1)->width() * tpp();
        }
        if (QWidget* a2 = hol(anordnen_hooks::alarm2); a2 && a2->isVisible()) bewege(a2, w, h);
        int16_t aktiv = 0;
        if (bereich)
            if (QMdiSubWindow* sub = bereich->activeSubWindow()) {
                // The chart number is read from the start of the title: "12" gives 12, and a title
                // without a leading digit gives 0, meaning no active chart.
                const std::string t = sub->windowTitle().toStdString().substr(0, 2);
                const double v = core::Val(t);
                if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) aktiv = static_cast<int16_t>(std::clamp(v, 0.0, 30.0));
            }
        AktChart[0] = aktiv;
    });
}

// Lists the numbers of the loaded charts in ChartZOrder from index 1, the frontmost first.
void fenster_reihenfolge()
{
    ChartZOrderZahl = 0;
    ChartZOrder.fill(0);
    QMdiArea* bereich = ChartBereich();
    if (!bereich) return;
    QList<QMdiSubWindow*> liste = bereich->subWindowList(QMdiArea::StackingOrder);
    // Qt returns the stacking order from the bottom up.
    std::reverse(liste.begin(), liste.end());
    int gesehen = 0;
    for (QMdiSubWindow* sub : liste) {
        // The limit counts sub-windows of every kind, not just charts.
        if (++gesehen > 30) break;
        for (int16_t n = 1; n <= kChartFensterMax; ++n) {
            Chart1* f = ChartForm[static_cast<std::size_t>(n)];
            if (f && ChartGeladen[static_cast<std::size_t>(n)] && f->rahmen() == sub) {
                ChartZOrder[static_cast<std::size_t>(++ChartZOrderZahl)] = n;
                break;
            }
        }
    }
}

void fenster_topmost(QWidget* fenster, bool immerOben)
{
    if (!fenster) return;
    // Nothing to change, so the window flags are not touched needlessly.
    if (fenster->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == immerOben) return;
    // A window on the screen keeps its native window: new widget flags would make Qt create it
    // anew, unmapped and unpainted for a moment (a capture taken then shows black) and inactive.
    if (QWindow* w = fenster->windowHandle(); w && fenster->isWindow()) {
        // This only records the flag in the widget; the next line is what changes the window on
        // the screen.
        fenster->overrideWindowFlags(fenster->windowFlags().setFlag(Qt::WindowStaysOnTopHint, immerOben));
        w->setFlag(Qt::WindowStaysOnTopHint, immerOben);
        return;
    }
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint, immerOben);
}

void chart_platzieren(QWidget* form, int16_t n, int16_t k)
{
    if (!form || n < 1 || n > kChartFensterMax || ChartGeladen[static_cast<std::size_t>(n)] == 0) return;
    // k counts places from 1 in steps of 3815 twips, so place 3 starts at 7630. The chart n only
    // has to be loaded; it is not moved itself.
    const int16_t links = core::CInt((k - 1) * 3815.0);
    bewege(form, links, 0);
}

// Puts form next to chart n: art 1 above it, 2 below it, 4 at the bottom of the chart area,
// otherwise at the top. bewegt becomes 1 only if form really changed its place.
void chart_andocken(QWidget* form, int16_t n, int16_t art, int16_t& bewegt)
{
    bewegt = 0;
    if (!form || n < 1 || n > kChartFensterMax || ChartGeladen[static_cast<std::size_t>(n)] == 0) return;
    Chart1* c = ChartForm[static_cast<std::size_t>(n)];
    if (!c) return;
    QWidget* F = rahmenVon(form);
    const int32_t fh = F->height() * tpp();
    int32_t iw = 0, ih = 0;
    innenGroesse(iw, ih);
    int32_t links = 0, oben = 0;
    switch (c->WindowState()) {
    case 0:
        links = c->Left();
        // Below the chart, the form is held inside the area: with an inner height of 9000, a form
        // of 1500 and a chart ending at 8000, it goes to 7500.
        if (art == 1) oben = c->Top() - fh;
        else if (art == 2) oben = std::min(ih - fh, c->Top() + c->Height());
        else if (art == 4) oben = ih - fh;
        else oben = 0;
        break;
    case 1:
        break;
    default:
        c->SetWindowState(0);
        // A maximised chart leaves no room, so it becomes a normal window that fills the area
        // except for the form's height.
        c->Move(0, 0, iw, ih - fh);
        oben = art != 0 ? c->Top() + c->Height() - fh : c->Top() + fh;
        links = c->Left();
        break;
    }
    const int32_t fl = F->x() * tpp(), fo = F->y() * tpp();
    // Compared in whole pixels, because a difference of a few twips would report a move that
    // nobody can see: 7500 and 7507 are both pixel 500.
    if (fl / tpp() != links / tpp()) {
        F->move(links / tpp(), F->y());
        bewegt = 1;
    }
    if (fo / tpp() != oben / tpp()) {
        // Takes x from the widget again, so a sideways move made just above is kept.
        F->move(F->x(), oben / tpp());
        bewegt = 1;
    }
}

// Drops the hooks too, so the windows of other subsystems are out of reach until their callbacks
// are set again.
void ResetWindowArrangement()
{
    FensterRechtecke.fill(FensterRechteck{});
    ChartsSchliessen = 0;
    for (auto* l : {&anordnen_hooks::VaFenster, &anordnen_hooks::DododeruFenster, &anordnen_hooks::DadezerudiFenster})
        for (auto& h : *l) h = nullptr;
    anordnen_hooks::Linienalarm = anordnen_hooks::alarm1 = anordnen_hooks::alarm2 = nullptr;
    anordnen_hooks::Kursfenster = anordnen_hooks::Userfenster = nullptr;
}

}  // namespace tix
