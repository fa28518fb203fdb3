/*
 * Runs a start sequence and a closing sequence when the time of day passes a set hour, through
 * actions the caller supplies. The caller polls StartPruefen and EndePruefen; each fires once and
 * then stays disarmed until its box is set again or Timer_Reset runs. The tick of a box and the
 * armed state are kept apart, so a fired timer still reads as ticked. Steps that lead to automatic
 * trading also need a confirmation, which each instance holds for itself and nothing here
 * withdraws.
 */
#include "systems/vudi/vudi_timer.h"

#include <memory>

#include "core/damaged_files.h"
#include "core/number_fields.h"
#include "core/protocol_log.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

namespace vudi {

std::array<int16_t, 2> VudiTimerOffen{};

VudiTimer& VudiTimerFenster(int16_t k)
{
    static std::array<std::unique_ptr<VudiTimer>, 2> fenster;
    const int16_t i = k == 1 ? 1 : 0;
    if (!fenster[i])
        fenster[i] = std::make_unique<VudiTimer>(i);
    return *fenster[i];
}

VudiTimer::VudiTimer(int16_t instanz) : instanz_(instanz == 1 ? 1 : 0) {}

std::string VudiTimer::Titel() const { return instanz_ == 0 ? "VUDI Timer 1" : "VUDI Timer 2"; }
std::string VudiTimer::IniDatei() const { return instanz_ == 0 ? "VudiTimer2.ini" : "VudiTimer22.ini"; }

// Setting the box arms the check and puts the last seen time back to 0. With start hour 9 (0.375)
// and a box ticked at noon, the next check sees 0.5 > 0.375 and 0 < 0.375 and fires at once.
void VudiTimer::SetzeCheck1(int16_t v, bool vomBenutzer)
{
    check1_ = v ? 1 : 0;
    timer1_ = check1_ != 0;
    vorStart_ = 0;
    if (check1_ && vomBenutzer)
        bestaetigt_ = true;
}

void VudiTimer::SetzeCheck2(int16_t v)
{
    check2_ = v ? 1 : 0;
    timer2_ = check2_ != 0;
    vorEnde_ = 0;
}

void VudiTimer::Timer_Reset()
{
    SetzeCheck1(check1_, false);
    SetzeCheck2(check2_);
}

void VudiTimer::sequenz(VudiTimerAktionen& a, bool autoErlaubt)
{
    if (laeuft_)
        return;
    laeuft_ = true;
    auto schritt = [](const char* name, const std::function<void()>& f) {
        if (f)
            core::Step(name, f);
    };
    if (!autoErlaubt && (Schritte[3] || Schritte[4] || Schritte[5]))
        tix::Padd2("VudiTimer: kein AUTO ohne Bestätigung");
    if (autoErlaubt && Schritte[4] && a.OrderModulOeffnen)
        schritt("VudiTimer Kelvaron", a.OrderModulOeffnen);
    if (autoErlaubt && Schritte[5] && a.OrderModulAktivieren)
        schritt("VudiTimer Kelvaron aktivieren", a.OrderModulAktivieren);
    // Step 0 gates the per-window steps 1 to 3; within a window AUTO comes last, after the
    // real-time steps.
    if (Schritte[0]) {
        for (int16_t n = 1; n <= 50; ++n) {
            if (!Fenster[n - 1])
                continue;
            if (a.FensterOeffnen)
                schritt("VudiTimer Fenster", [&] { a.FensterOeffnen(n); });
            if (Schritte[1] && a.RealtimeModus)
                schritt("VudiTimer Realtime", [&] { a.RealtimeModus(n); });
            if (Schritte[2] && a.RealtimeKnopf)
                schritt("VudiTimer STARTRealtime", [&] {
                    // The button toggles, so running real time is stopped first and the second
                    // press starts it afresh; otherwise the one press below starts it.
                    if (a.RealtimeLaeuft && a.RealtimeLaeuft(n))
                        a.RealtimeKnopf(n);
                    a.RealtimeKnopf(n);
                });
            if (autoErlaubt && Schritte[3] && a.AutoSetzen)
                schritt("VudiTimer AUTO", [&] { a.AutoSetzen(n); });
        }
    }
    if (Schritte[6] && a.Nebeneinander)
        schritt("VudiTimer nebeneinander", a.Nebeneinander);
    laeuft_ = false;
}

void VudiTimer::AblaufStart(VudiTimerAktionen& a)
{
    bestaetigt_ = true;
    sequenz(a, true);
}

void VudiTimer::Schliessen(VudiTimerAktionen& a)
{
    for (int16_t n = 1; n <= 50; ++n)
        if (Fenster[n - 1] && a.FensterSchliessen)
            core::Step("VudiTimer schliessen", [&] { a.FensterSchliessen(n); });
}

bool VudiTimer::StartPruefen(VudiTimerAktionen& a, double jetzt)
{
    if (!timer1_ || laeuft_)
        return false;
    const float start = static_cast<float>(tix::ZahlSonstNull(StartText, {0, 24}) / 24.0);
    const float nun = static_cast<float>(jetzt);
    bool gefeuert = false;
    if (nun > start && vorStart_ < start) {
        // Disarmed before the question, since a further check arriving while it is open would
        // otherwise ask and start again.
        timer1_ = false;
        gefeuert = true;
        const bool brauchtAuto = Schritte[3] || Schritte[4] || Schritte[5];
        if (brauchtAuto && !bestaetigt_ && a.Frage &&
            a.Frage("VUDI Timer: automatischen Handel jetzt einschalten?"))
            bestaetigt_ = true;
        // After a no, the chosen windows and their real time are still started; only steps 3 to 5
        // drop out.
        sequenz(a, bestaetigt_);
    }
    vorStart_ = nun;
    return gefeuert;
}

// Unlike the start, the last seen time stays 0 until the check fires, so 20 (0.8333) fires at the
// first check later than that, even one made long after the hour.
bool VudiTimer::EndePruefen(VudiTimerAktionen& a, double jetzt)
{
    if (!timer2_)
        return false;
    const float ende = static_cast<float>(tix::ZahlSonstNull(EndeText, {0, 24}) / 24.0);
    const float nun = static_cast<float>(jetzt);
    if (nun > ende && vorEnde_ < ende) {
        Schliessen(a);
        vorEnde_ = nun;
        timer2_ = false;
        return true;
    }
    return false;
}

// No separator is added, so ordner must be empty or end with one.
static std::string Pfad(const std::string& ordner, const std::string& name) { return ordner + name; }
// Two texts of at most an edit field and 61 numbers of at most 16 characters, one a line.
constexpr std::size_t kIniBytes = 2 * 1024 + 61 * 16;

// The order is fixed, because LoadInit reads by position alone: 2 texts, 2 boxes, 50 windows, 7
// steps, 2 positions. An exception on the way skips the commit and gives false.
bool VudiTimer::SaveInit(const std::string& ordner) const
{
    try {
        core::TextWriter w(Pfad(ordner, IniDatei()));
        w.line(core::TextWriter::Quoted(StartText));
        w.line(core::TextWriter::Quoted(EndeText));
        w.line(core::Str(check1_));
        w.line(core::Str(check2_));
        for (int16_t v : Fenster)
            w.line(core::Str(v));
        for (int16_t v : Schritte)
            w.line(core::Str(v));
        w.line(core::Str(Links));
        w.line(core::Str(Oben));
        w.commit();
        return true;
    } catch (...) {
        core::Log("F:VudiTimer SaveInit");
        return false;
    }
}

bool VudiTimer::LoadInit(const std::string& ordner)
{
    // Two quoted texts and 61 numbers, one a line: a value no field can hold keeps the one in force.
    core::Lesebericht l(Pfad(ordner, IniDatei()), kIniBytes);
    l.Text(StartText);
    l.Text(EndeText);
    // Locals that begin at 0: a box that cannot be read counts as unticked, and the values go
    // through the setters because those also arm the timers.
    int16_t c1 = 0, c2 = 0;
    l.Zahl(c1, core::zahlbereich::Int16);
    l.Zahl(c2, core::zahlbereich::Int16);
    for (auto& v : Fenster)
        l.Zahl(v, core::zahlbereich::Int16);
    for (auto& v : Schritte)
        l.Zahl(v, core::zahlbereich::Int16);
    l.Zahl(Links, core::zahlbereich::Single);
    l.Zahl(Oben, core::zahlbereich::Single);
    tix::LeseberichtMelden(l, "Einstellungen des VUDI-Timers", tix::LeseFolge::WerteErsetzt);
    SetzeCheck1(c1, false);
    SetzeCheck2(c2);
    return l.Leser().ok();
}

}  // namespace vudi
