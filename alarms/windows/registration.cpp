/*
 * Connects the alarm logic, which calls out through global hooks and output pointers, to the Qt
 * windows and devices that answer it. One call of RegistriereAlarmfenster installs the outputs,
 * then the hooks, then the menu targets. Most hooks fetch their window through its accessor only
 * when they fire; the alarm list is the exception, since its address is stored during
 * registration. The repeating alarm can be switched on through two hooks, and both go through
 * daueralarmEin so that flag and timer stay in step.
 */
#include "alarms/windows/alarm_windows.h"
#include "alarms/windows/grafik_einstell.h"
#include "alarms/windows/tool_windows.h"

#include "alarms/alarm_outputs.h"
#include "alarms/alarm_raise.h"
#include "alarms/tick_anchors.h"
#include "exchange/tick_import.h"
#include "alarms/alarm_sounds.h"
#include "alarms/object_editor.h"
#include "alarms/price_limits.h"
#include "alarms/process_outputs.h"
#include "alarms/system_signals.h"
#include "core/boxes.h"
#include "charts/chart_record.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "formulas/indicators/chart_host.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"
#include "platform/surface/printer_surface.h"
#include "realtime/tick_intake.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace tix {

namespace {

// Wave files through the main window's player; the beep of the desktop.
class QtKlang final : public KlangAusgabe {
public:
    void Wave(const std::string& datei) override
    {
        // Without a player hook the call ends silently; no beep replaces the missing wave.
        if (haupt_hooks::KlangSpielen) haupt_hooks::KlangSpielen(datei);
    }
    void Piep() override { QApplication::beep(); }
};

// Alarm lines on the default printer, one page.
class QtDrucker final : public AlarmDrucker {
public:
    void Drucken(const std::vector<std::string>& zeilen) override
    {
        // The surface draws on the printer, so it is declared second and destroyed first.
        QPrinter drucker;
        platform::surface::PrinterSurface seite(drucker);
        for (const auto& z : zeilen) seite.Print(z);
    }
};

void limitFensterZeigen(int16_t art)
{
    LimitAlarmFenster& f = LimitAlarmFensterVon(art);
    f.Zeigen();
    // Zeigen() runs first because the loaded flag is read after it; a window not loaded by then
    // stays untouched. A minimised or maximised one goes back to normal size before it is raised.
    if (f.logik.geladen) {
        if (f.isMinimized() || f.isMaximized()) f.showNormal();
        f.show();
        f.raise();
    }
}

void daueralarmEin()
{
    Daueralarm& d = DaueralarmFenster();
    DaueralarmGeladen = 1;
    // The period in seconds is held to 5..30: 3 gives 5000 ms, 45 gives 30000 ms. Starting a
    // running timer begins its period anew.
    d.Timer1->start(std::clamp<int>(DaueralarmZeit, 5, 30) * 1000);
}

}  // namespace

void RegistriereAlarmfenster()
{
    // Static, because the global pointers set below outlive this call.
    static QtKlang klang;
    static QtDrucker drucker;
    static QProzessStarter starter;
    static EspeakSprache sprache;
    alarm_ausgaben::Klang = &klang;
    alarm_ausgaben::Drucker = &drucker;
    alarm_ausgaben::Starter = &starter;
    alarm_ausgaben::Sprache = &sprache;

    // A tick import re-anchors the security's tick-bound drawing objects.
    tickimport_hooks::Linientickcheck = [](int16_t wp, int32_t& geloescht, int32_t& korrigiert) {
        Linientickcheck(wp, geloescht, korrigiert);
    };
    alarm_hooks::DaueralarmTimerEin = [] { daueralarmEin(); };
    alarm_hooks::ChartAlarmAus = [](int16_t n, char quelle) {
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
        if (quelle == ':') c.HSystemAktiv = 0;
        else c.PFAlarmAktiv = 0;
    };
    alarm_hooks::TickBalkenZeit = [](int16_t chart, int32_t j) -> double {
        std::array<float, 21> feld{};
        // A result of 0 means no time: no field reader, a failed read, or field 1 not above zero,
        // which includes NaN.
        if (!chart_feld || !chart_feld(chart, j, feld) || !(feld[1] > 0)) return 0;
        // The bar's 64-bit date-time, carried in two 32-bit halves.
        uint32_t lo = 0, hi = 0;
        // The floats only carry raw bits, so they are copied bytewise; a numeric conversion would
        // destroy the halves. Field 11 is the low half, field 12 the high one.
        std::memcpy(&lo, &feld[11], 4);
        std::memcpy(&hi, &feld[12], 4);
        const uint64_t bits = (static_cast<uint64_t>(hi) << 32) | lo;
        double t = 0;
        std::memcpy(&t, &bits, 8);
        return t;
    };
    alarm_hooks::Alarmliste = &LinienalarmFenster();
    limit_hooks::Aktualisieren = [](int16_t art) { LimitAlarmFensterVon(art).Zeigen(); };
    limit_hooks::FensterZeigen = [](int16_t art) { limitFensterZeigen(art); };
    grafik_hooks::GrafikEinstell = [] { ZeigeGrafikEinstell(); };

    timer_hooks::DaueralarmStarten = [](const std::string& knopf) {
        Daueralarm& d = DaueralarmFenster();
        d.Command1->setText(QString::fromStdString(knopf));
        daueralarmEin();
        // Runs the first tick directly, otherwise the alarm would wait a full period.
        d.Timer1_Timer();
    };
    timer_hooks::DaueralarmStoppen = [] {
        // Stopping takes the same path as the window's button.
        if (DaueralarmGeladen) DaueralarmFenster().Command1_Click();
    };

    RegistriereWerkzeugfenster();
    // "&Alarmfenster" (and the clock's click) with no alarm window open says so.
    menue_ziele::Setze("ZeigeAlarme", [](int16_t, int16_t, int16_t) {
        if (!ZeigeAlarme()) Hinweis("Es liegen keine Alarme vor.", 0);
    });
    menue_ziele::Setze("AlarmEinstell", [](int16_t, int16_t, int16_t) {
        // Each call creates a new dialog, which frees itself on closing.
        auto* d = new AlarmEinstell(FensterBesitzer());
        d->setAttribute(Qt::WA_DeleteOnClose);
        Showup(d);
    });
}

}  // namespace tix
