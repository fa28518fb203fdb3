/*
 * Holds the registry of the wave stop windows and joins them to the rest of the program through
 * callbacks. Opening a window builds the form on first use, wires its order, sound, SMS and
 * auto-trading calls, puts it into the chart area and restarts its start timer. The registration
 * step sets the hooks through which the menu, chart mouse, scheduler, order form and window
 * arrangement reach a window by its number. State is shared through three arrays indexed by that
 * number; a form pointer can outlast its loaded state, so code that needs a loaded window checks
 * both.
 */
#include "systems/dododeru/windows/dododeru_registry.h"

#include <QMdiArea>
#include <algorithm>
#include <memory>
#include <QMdiSubWindow>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "charts/windows/chart_windows.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/window_arrangement.h"
#include "core/program_globals.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "orders/form/module_marks.h"
#include "orders/form/widget_helpers.h"
#include "alarms/sms_output.h"
#include "intake/intake_globals.h"
#include "orders/trademodules/dododeru_auto.h"
#include "orders/trademodules/windows/wave_auto_edit.h"
#include "core/menu_targets.h"
#include "exchange/history_hooks.h"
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
    // The callbacks look the trader up at each call instead of storing its pointer, so the order
    // form may come and go while this window stays open.
    DododeruOrderWeg& o = f.Rt.Order;
    o.OrderModulGeladen = [] { return OrderModulGeoeffnet != 0 && TraderInstanz() != nullptr; };
    o.Signalmodus = [](int16_t n) { return n >= 0 && n <= 50 ? Signalmodus[2][n] : int16_t(0); };
    o.Senden = [](const Signalsatz& s) {
        // process_glsv1 takes no argument: it gets the record through the global Signal, which
        // must therefore be filled before the call.
        Signal = s;
        if (Trader* t = TraderInstanz()) t->process_glsv1();
    };
    o.Protokolliere = [](const std::string& text) {
        if (Trader* t = TraderInstanz()) t->Protokolliere(text);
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
        // A number outside 1..5 gets the default values of DododeruAutoWerte, not an element
        // beyond the settings.
        if (n < 1 || n > 5) return w;
        const DododeruAutoSatz& a = DododeruAuto[static_cast<std::size_t>(n)];
        w.AbSignal = a.AbSignal;
        w.BisSignal = a.BisSignal;
        w.Tagesstopp = a.Autostop;
        w.TradeID = a.TradeID;
        return w;
    };
    o.Signalzaehler = [](int16_t n, int32_t zaehler) {
        // The counter narrows from 32 to 16 bits. Clamping makes 40000 end as 32767; the bare cast
        // would turn it into -25536.
        if (n >= 1 && n <= 5)
            DododeruAuto[static_cast<std::size_t>(n)].Signalzaehler = static_cast<int16_t>(std::clamp<int32_t>(zaehler, -32768, 32767));
    };
    o.AutoBearbeiten = [](int16_t n) { ZeigeWaveAutoEdit(n); };
    // A backtest with "3D" on shows its wave analysis in the 3D view.
    f.W.Zeige3D = [] { research::ZeigeForm3D(); };
    f.Rt.Klang = [](const std::string& datei) {
        if (timer_hooks::SpieleKlang) timer_hooks::SpieleKlang(datei);
    };
    // AlarminfoAn is read when a message is sent, so switching it takes effect without reopening
    // the window.
    f.Rt.Sms = [](const std::string& text) { SmsSenden(text, SmsEinstellung.AlarminfoAn); };
    // The intake stamps the start of its measured run; the developer line counts from there.
    f.Rt.KursEingangZeit = [] { return TickStart; };
}

// The order form's state strip on window n: Label22 and Label23 and the module number that
// "!GLATT" closes.
class DododeruModulFenster final : public ModulFenster {
public:
    // Keeps the number rather than the form pointer, so a window built later under the same number
    // is found without a new mark object.
    explicit DododeruModulFenster(std::size_t n) : n_(n) {}
    bool offen() const override { return DododeruOffen[n_] != 0 && DododeruFormen[n_] != nullptr; }
    std::string tradeId() const override
    {
        return n_ >= 1 && n_ <= 5 ? DododeruAuto[n_].TradeID : std::string();
    }
    void zeige(const std::string& zustand, int32_t zustandFarbe, const std::string& position,
               int32_t positionFarbe) override
    {
        DododeruForm* f = DododeruFormen[n_];
        if (!f) return;
        ZeigeMarke(f->Label22, zustand, zustandFarbe);
        ZeigeMarke(f->Label23, position, positionFarbe);
    }
    void setzeModulNr(int32_t m) override
    {
        if (DododeruForm* f = DododeruFormen[n_]) f->Rt.HandelsmodulNr = m;
    }

private:
    std::size_t n_;
};

}  // namespace

namespace {
// Top, Left, Width, Height in twips, on the window's frame when it sits in the chart area.
void PlatzSetzen(DododeruForm& f, const std::array<int32_t, 4>& p)
{
    // Inside an MDI area the frame is what has a place there; setting the geometry of the form
    // would only shift it within its frame.
    QWidget* w = f.parentWidget() && qobject_cast<QMdiSubWindow*>(f.parentWidget()) ? f.parentWidget() : &f;
    // 15 twips make one pixel, and the array starts with Top while setGeometry wants x first:
    // {300, 450, 9000, 6000} gives x 30, y 20, 600 by 400. Sizes under 15 twips divide to 0 and
    // are raised to 1.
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
    // A reference into the registry, so the assignment below also enters the new form there.
    DododeruForm*& f = DododeruFormen[static_cast<std::size_t>(n)];
    if (!f) {
        f = new DododeruForm(n);
        VerbindeOrderweg(*f);
        // Must come before PlatzSetzen, which finds the frame through the form's parent. Without a
        // chart area the form stays a window of its own.
        if (QMdiArea* mdi = ChartBereich()) mdi->addSubWindow(f);
        // A place read with the screen setup while the window was closed (twips).
        const auto& p = WavestPlatz[static_cast<std::size_t>(n)];
        // A width or height of 0 means no stored place, and the window keeps its own size.
        if (p[2] > 0 && p[3] > 0) PlatzSetzen(*f, p);
    }
    // A window that is loaded takes the new range as well; the start timer does the rest.
    f->TimerStart->start();
    // The form cannot be visible while its frame is hidden, so the frame is shown too.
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
            // Work first, then the copy to the controls, so they show the result of this step.
            f->Rt.Work();
            f->Spiegeln();
        }
    };
    wave_auto_hooks::DododeruOffen = [](int16_t n) { return n >= 1 && n <= 5 && DododeruOffen[static_cast<std::size_t>(n)] != 0; };
    lorhis_hooks::DododeruWertpapier = [](int16_t n) -> int16_t {
        if (n < 1 || n > 5 || DododeruOffen[static_cast<std::size_t>(n)] == 0) return 0;
        const DododeruForm* f = DododeruFormen[static_cast<std::size_t>(n)];
        return f ? f->W.GF_WPNr : 0;
    };
    wave_auto_hooks::PlatzLesen = [](int16_t n) {
        const DododeruPosition& p = DododeruPositionen[static_cast<std::size_t>(n)];
        // The hook's order is Top, Left, Width, Height, unlike the struct: Left 75, Top 150 is
        // returned as {150, 75, ...}.
        return std::array<int32_t, 4>{p.Top, p.Left, p.Width, p.Height};
    };
    wave_auto_hooks::PlatzSetzen = [](int16_t n, const std::array<int32_t, 4>& p) {
        if (DododeruForm* f = DododeruFormen[static_cast<std::size_t>(n)]) PlatzSetzen(*f, p);
    };
    // DododeruMarken receives plain pointers, so the objects must outlive this call. Registering
    // again reuses them and refills cleared entries.
    static std::array<std::unique_ptr<DododeruModulFenster>, 6> marken;
    for (std::size_t k = 1; k <= 5; ++k) {
        if (!marken[k]) marken[k] = std::make_unique<DododeruModulFenster>(k);
        DododeruMarken[k] = marken[k].get();
    }
    // The mode chosen in "Dododeru Auto-Einstellung" on both "&AUTO" buttons of the window.
    wave_auto_hooks::AutoKnoepfe = [](int16_t n, const std::string& caption, int32_t farbe) {
        if (n < 1 || n > 5 || !DododeruFormen[static_cast<std::size_t>(n)]) return;
        DododeruForm* f = DododeruFormen[static_cast<std::size_t>(n)];
        const QString stil = HintergrundStil(farbe);
        for (QPushButton* k : {f->Command38, f->Command39}) {
            if (!k) continue;
            k->setText(QString::fromStdString(caption));
            k->setStyleSheet(stil);
        }
    };
    for (std::size_t k = 1; k <= 5; ++k)
        anordnen_hooks::DododeruFenster[k] = [k]() -> QWidget* {
            return DododeruOffen[k] != 0 && DododeruFormen[k] ? DododeruFormen[k] : nullptr;
        };
}

}  // namespace tix
