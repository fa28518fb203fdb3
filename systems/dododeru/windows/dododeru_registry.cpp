#include "systems/dododeru/windows/dododeru_registry.h"

#include <QMdiArea>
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
#include "mainwindow/menu_targets.h"
#include "services/prio_steuerung.h"
#include "systems/dododeru/windows/dododeru_form.h"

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
    f.Rt.Klang = [](const std::string& datei) {
        if (timer_hooks::SpieleKlang) timer_hooks::SpieleKlang(datei);
    };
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
    for (std::size_t k = 1; k <= 5; ++k)
        anordnen_hooks::DododeruFenster[k] = [k]() -> QWidget* {
            return DododeruOffen[k] != 0 && DododeruFormen[k] ? DododeruFormen[k] : nullptr;
        };
}

}  // namespace tix
