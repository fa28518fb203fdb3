/*
 * Switches the one drawing mode that the chart windows share, and turns clicks on the info panel
 * into mode steps, popup menus or a change of the panel's state. Menu, clicks and refreshes end in
 * setze_zmodus, which stores the mode first, then moves the menu mark and then goes through the
 * windows that hold a security, so hooks called on the way already see the new ZModus. The popups
 * and the repaint are reached through hooks that may be unset; each is tested before the call.
 */
#include "charts/windows/drawing_mode.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/main_window_face.h"

#include <QAction>
#include <QFrame>

#include <cmath>

namespace tix {

namespace zmodus_menue {
QAction* m3_61[35] = {};
std::function<void()> ZeichenPopup;
std::function<void()> ZeichenmodusPopup;
std::function<void(int16_t)> Infoedit;
}  // namespace zmodus_menue

namespace {

void schritt(const std::function<void()>& fn)
{
    core::StepWith([](const core::RuntimeError&) { return std::string("Fehler setze_zmodus"); }, fn);
}

// Panel columns are 16 pixels wide after a margin of 2 pixels. With 15 twips per pixel, x = 1500
// is pixel 100, and 98 / 16 = 6.1 gives column 6, the first one with the crosshair pointer.
// Rounding down puts the margin itself in column -1.
int16_t spalte(int32_t x)
{
    const int tpp = TwipsProPixel > 0 ? TwipsProPixel : 15;
    return static_cast<int16_t>(std::floor((static_cast<double>(x) / tpp - 2) / 16));
}

}  // namespace

void setze_zmodus(int16_t modus)
{
    // Kept before ZModus is overwritten, because leaving mode 7 needs the same refresh of all
    // charts as entering it.
    const int16_t alt = ZModus;
    // Choosing a tool (by menu, key or button) is the user's move: the mouse may not have been
    // over a chart for 20 seconds, and the idle fall-back to Zoom would take the tool back at once.
    if (modus != 1) LetzteMausZeit = core::clock::TickCount();
    schritt([&] {
        ZModus = modus;
        ZModusWechsel = -1;
        ZModusMerk = 0;
        ObjektAlarmVorgabe = -1;
    });
    schritt([&] {
        // Clearing all marks first leaves at most one set; a mode outside 1..34 leaves the menu
        // without a mark.
        for (int k = 1; k <= 34; ++k)
            if (QAction* a = zmodus_menue::m3_61[k]) a->setChecked(false);
        if (modus >= 1 && modus <= 34)
            if (QAction* a = zmodus_menue::m3_61[modus]) a->setChecked(true);
    });
    for (int16_t i = 1; i <= kChartFensterMax; ++i) {
        if (ChartWP[static_cast<std::size_t>(i)] == 0) continue;
        schritt([&] {
            Chart1& f = ChartFormVon(i);
            if (modus != 25) f.F_Trading->hide();
            if ((InfofensterArt & 1) && chart_hooks::Pic1paint) chart_hooks::Pic1paint(f, i);
        });
    }
    if (modus == 7 || alt == 7) schritt(alle_charts_auffrischen);
    if (modus != 25) {
        ZeichnenAktiv = 0;
        return;
    }
    // The crosshair starts again from nothing in every window.
    ZeichenX1 = ZeichenY1 = ZeichenY2 = 0;
    ZeichnenAktiv = 0;
    for (auto& c : ChartFenster) c.ChartFadenkreuzX = c.ChartFadenkreuzY = 0;
}

// Runs the whole switch with the mode unchanged, which sets the menu mark again and drops a
// half-finished drawing.
void zmodus_erneuern() { setze_zmodus(ZModus); }

void infofeld_mauszeiger(int16_t, int32_t x, float y, Chart1& form)
{
    if (y > 1.1f) form.setCursor(Qt::IBeamCursor);
    else if (spalte(x) >= 6) form.setCursor(Qt::CrossCursor);
    else form.setCursor(Qt::ArrowCursor);
}

void infofeld_maus_auf(int16_t knopf, int16_t n, int32_t x, float y, Chart1&)
{
    if (knopf == 2) {
        if (y <= 1.1f && spalte(x) <= 5) {
            if (PopupSichtbar[1] != 0) {
                if (zmodus_menue::ZeichenPopup) zmodus_menue::ZeichenPopup();
            } else if (zmodus_menue::ZeichenmodusPopup) {
                zmodus_menue::ZeichenmodusPopup();
            }
        } else if (y <= 1.1f) {
            // A right click further right steps one mode down, and from 1 or below it wraps round
            // to 34.
            setze_zmodus(ZModus <= 1 ? int16_t(34) : static_cast<int16_t>(ZModus - 1));
        } else if (zmodus_menue::Infoedit) {
            zmodus_menue::Infoedit(n);
        }
        return;
    }
    ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    if (c.Infofenster == -1) {
        if (ZModus == 25) setze_zmodus(1);
        c.Infofenster = -2;
    } else {
        c.Infofenster = -1;
    }
    // Setting up the panel's scale again belongs to its painter (chart_skala_setzen).
}

}  // namespace tix
