/*
 * Runs two sequences when the time of day passes a set hour: one opens the order form and the
 * ticked modules, the other closes those modules. Arming sets the remembered time to 0, so a timer
 * armed after its hour fires at its next check. Firing clears the running flag but not the armed
 * switch. Loading a readable file sets both switches and checks the start hour at once.
 */
#include "orders/trademodules/module_timer.h"

#include "core/damaged_files.h"
#include "core/number_fields.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cmath>

namespace tix {

namespace {

float tagesanteil(double jetzt) { return static_cast<float>(jetzt - std::floor(jetzt)); }

// A step of a sequence that fails leaves the next one to run.
void schritt(const std::function<void()>& f)
{
    if (f) core::IgnoreErrors(f);
}

}  // namespace

void TradeModulTimerLogik::ArmStart(bool an)
{
    startScharf = an;
    timer1 = an;
    StartZuletzt = 0;
}

void TradeModulTimerLogik::ArmClose(bool an)
{
    closeScharf = an;
    timer2 = an;
    EndeZuletzt = 0;
}

void TradeModulTimerLogik::Timer_Reset()
{
    // Gives both switches the values they already have, which sets a timer that has fired running
    // again while its switch is still on.
    ArmStart(startScharf);
    ArmClose(closeScharf);
}

void TradeModulTimerLogik::Timer1_Timer(double jetzt)
{
    if (!timer1) return;
    const float s = static_cast<float>(ZahlSonstNull(startStunde, {0, 24}) / 24.0);
    const float f = tagesanteil(jetzt);
    // Hour 9 gives s = 9 / 24 = 0.375. At 10:00 f is about 0.417 and StartZuletzt is 0 after
    // arming, so it fires. Hour 0 never fires, since no remembered time is below 0.
    if (f > s && StartZuletzt < s) {
        AblaufStart();
        timer1 = false;
    }
    StartZuletzt = f;
}

void TradeModulTimerLogik::Timer2_Timer(double jetzt)
{
    if (!timer2) return;
    const float e = static_cast<float>(ZahlSonstNull(closeStunde, {0, 24}) / 24.0);
    const float f = tagesanteil(jetzt);
    if (f > e && EndeZuletzt < e) {
        TMSchliessen();
        EndeZuletzt = f;
        timer2 = false;
    }
}

void TradeModulTimerLogik::AblaufStart()
{
    if (optionen[4]) schritt(OrderformOeffnen);
    if (optionen[5]) schritt(OrderformAktivieren);
    for (int16_t n = 1; n <= 50; ++n) {
        if (!module[static_cast<size_t>(n - 1)] || !optionen[0]) continue;
        if (ModulOeffnen) core::IgnoreErrors([&] { ModulOeffnen(n); });
        if (optionen[1] && ModulAktiv) core::IgnoreErrors([&] { ModulAktiv(n); });
    }
    if (optionen[6]) schritt(Nebeneinander);
}

void TradeModulTimerLogik::TMSchliessen()
{
    for (int16_t n = 1; n <= 50; ++n)
        if (module[static_cast<size_t>(n - 1)] && ModulSchliessen) core::IgnoreErrors([&] { ModulSchliessen(n); });
}

void TradeModulTimerLogik::LoadInit(const std::string& datei, double jetzt)
{
    // Two hours, two switches, the module and option boxes and the window's place, one a line.
    core::Lesebericht bericht(datei, (4 + module.size() + optionen.size() + 2) * 256);
    if (!bericht.Leser().ok()) {
        LeseberichtMelden(bericht, "Zeitsteuerung der Trade-Module", LeseFolge::WerteErsetzt);
        return;
    }
    const auto zahl = [&](int32_t& ziel) { bericht.Zahl(ziel, core::zahlbereich::Int32); };
    bericht.Text(startStunde);
    bericht.Text(closeStunde);
    int32_t a = 0, b = 0;
    zahl(a);
    zahl(b);
    for (auto& m : module) {
        // The box's present value goes in first, so a line that leaves v untouched keeps it.
        int32_t v = m;
        zahl(v);
        m = v != 0;
    }
    for (auto& o : optionen) {
        int32_t v = o;
        zahl(v);
        o = v != 0;
    }
    int32_t l = 0, t = 0;
    zahl(l);
    zahl(t);
    // A 0 for the place counts as none and keeps the current value.
    if (l != 0) links = l;
    if (t != 0) oben = t;
    LeseberichtMelden(bericht, "Zeitsteuerung der Trade-Module", LeseFolge::WerteErsetzt);
    // Arming waits until the boxes are read, since the check below may run the start sequence with
    // them.
    ArmStart(a != 0);
    ArmClose(b != 0);
    if (timer1) Timer1_Timer(jetzt);
}

void TradeModulTimerLogik::SaveInit(const std::string& datei) const
{
    core::TextWriter w(datei);
    w.line(core::form::Q(startStunde));
    w.line(core::form::Q(closeStunde));
    // The switch is saved, not timer1, so a start that has already fired is armed again at the
    // next loading.
    w.line(core::form::N(startScharf ? 1 : 0));
    w.line(core::form::N(closeScharf ? 1 : 0));
    for (bool m : module) w.line(core::form::N(m ? 1 : 0));
    for (bool o : optionen) w.line(core::form::N(o ? 1 : 0));
    w.line(core::form::N(links));
    w.line(core::form::N(oben));
    w.commit();
}

}  // namespace tix
