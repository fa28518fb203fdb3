#include "systems/dododeru/windows/dododeru_registry.h"

#include <QMdiArea>
#include <algorithm>
#include <QMdiSubWindow>
#include <QTimer>

#include "charts/windows/chart_windows.h"
#include "charts/windows/mouse/mouse_state.h"
#include "charts/windows/window_arrangement.h"
#include "core/program_globals.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "orders/trademodules/dododeru_auto.h"
#include "orders/trademodules/windows/wave_auto_edit.h"
#include "mainwindow/menu_targets.h"
#include "services/prio_steuerung.h"
#include "systems/dododeru/windows/dododeru_form.h"
#include "systems/research/window/research_windows.h"

namespace tix {

std::array<DododeruForm*, 6> DododeruFormen{};
std::array<int16_t, 6> DododeruOffen{};
std::array<DododeruPosition, 6> DododeruPositionen{};

namespace {

// The order routing of the order form: nothing is handed over unless its engine is there.
void VerbindeOrderweg(DododeruForm& f)
{
    DododeruOrderWeg& o = f.Rt.Order;
    o.OrderModulGeladen = [] { return OrderModulGeoeffnet != 0 && TraderInstanz() != nullptr; };
    o.Signalmodus = [](int16_t n) { return n >= 0 && n <= 50 ? Signalmodus[2][n] : int16_t(0); };
    o.Senden = [](const Signalsatz& s) {
        Signal = s;
        if (Trader* t = TraderInstanz()) t->process_glsv1();
    };
    o.Autoclose = [](int32_t m) {
        if (Trader* t = TraderInstanz()) t->Autoclose(m);
    };
    o.Wechsel = [](int16_t n) {
        if (TraderGeladen != 0)
            if (Trader* t = TraderInstanz()) t->DodoDeruWechsel(n);
    };
    // The auto-trading setting of the window's number, edited in "Dododeru Auto-Einstellung".
    o.AutoSatz = [](int16_t n) {
        DododeruAutoWerte w;
        if (n < 1 || n > 5) return w;
        const DododeruAutoSatz& a = DododeruAuto[static_cast<std::size_t>(n)];
        w.AbSignal = a.AbSignal;
        w.BisSignal = a.BisSignal;
        w.Tagesstopp = a.Autostop;
        w.TradeID = a.TradeID;
        return w;
    };
    o.Signalzaehler = [](int16_t n, int32_t zaehler) {
        if (n >= 1 && n <= 5)
            DododeruAuto[static_cast<std::size_t>(n)].Signalzaehler = static_cast<int16_t>(std::clamp<int32_t>(zaehler, -32768, 32767));
    };
    o.AutoBearbeiten = [](int16_t n) { ZeigeWaveAutoEdit(n); };
    // A backtest with "3D" on shows its wave analysis in the 3D view.
    f.W.Zeige3D = [] { research::ZeigeForm3D(); };
    f.Rt.Klang = [](const std::string& datei) {
        if (timer_hooks::SpieleKlang) timer_hooks::SpieleKlang(datei);
    };
}

}  // namespace

namespace {
// Top, Left, Width, Height in twips, on the window's frame when it sits in the chart area.
void PlatzSetzen(DododeruForm& f, const std::array<int32_t, 4>& p)
{
    QWidget* w = f.parentWidget() && qobject_cast<QMdiSubWindow*>(f.parentWidget()) ? f.parentWidget() : &f;
    w->setGeometry(p[1] / 15, p[0] / 15, std::max(1, p[2] / 15), std::max(1, p[3] / 15));
}
}  // namespace

int16_t DododeruErsterFreier()
{
    for (int16_t i = 1; i <= 5; ++i)
        if (DododeruOffen[static_cast<std::size_t>(i)] == 0) return i;
    return 1;
}

DododeruForm* DododeruOeffnen(int16_t n)
{
    if (n < 1 || n > 5) n = DododeruErsterFreier();
    DododeruFenster = n;
    DododeruForm*& f = DododeruFormen[static_cast<std::size_t>(n)];
    if (!f) {
        f = new DododeruForm(n);
        VerbindeOrderweg(*f);
        if (QMdiArea* mdi = ChartBereich()) mdi->addSubWindow(f);
        // A place read with the screen setup while the window was closed (twips).
        const auto& p = WavestPlatz[static_cast<std::size_t>(n)];
        if (p[2] > 0 && p[3] > 0) PlatzSetzen(*f, p);
    }
    // A window that is loaded takes the new range as well; the start timer does the rest.
    f->TimerStart->start();
    if (QWidget* p = f->parentWidget(); p && qobject_cast<QMdiSubWindow*>(p)) p->show();
    f->show();
    return f;
}

void RegistriereDododeru()
{
    menue_ziele::Setze("Dododeru", [](int16_t n, int16_t, int16_t) { DododeruOeffnen(n); });
    maus_hooks::dododeru_starten = [](int16_t n) { DododeruOeffnen(n); };
    menue_hooks::DododeruGeladen = [](int16_t i) { return i >= 1 && i <= 5 && DododeruOffen[static_cast<std::size_t>(i)] != 0; };
    prio_hooks::DododeruOffen = [](int16_t n) { return n >= 1 && n <= 5 && DododeruOffen[static_cast<std::size_t>(n)] != 0; };
    prio_hooks::DododeruWork = [](int16_t n) {
        if (n >= 1 && n <= 5 && DododeruFormen[static_cast<std::size_t>(n)]) {
            DododeruForm* f = DododeruFormen[static_cast<std::size_t>(n)];
            f->Rt.Work();
            f->Spiegeln();
        }
    };
    wave_auto_hooks::DododeruOffen = [](int16_t n) { return n >= 1 && n <= 5 && DododeruOffen[static_cast<std::size_t>(n)] != 0; };
    wave_auto_hooks::PlatzLesen = [](int16_t n) {
        const DododeruPosition& p = DododeruPositionen[static_cast<std::size_t>(n)];
        return std::array<int32_t, 4>{p.Top, p.Left, p.Width, p.Height};
    };
    wave_auto_hooks::PlatzSetzen = [](int16_t n, const std::array<int32_t, 4>& p) {
        if (DododeruForm* f = DododeruFormen[static_cast<std::size_t>(n)]) PlatzSetzen(*f, p);
    };
    for (std::size_t k = 1; k <= 5; ++k)
        anordnen_hooks::DododeruFenster[k] = [k]() -> QWidget* {
            return DododeruOffen[k] != 0 && DododeruFormen[k] ? DododeruFormen[k] : nullptr;
        };
}

}  // namespace tix
