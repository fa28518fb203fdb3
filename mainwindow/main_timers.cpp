#include "mainwindow/main_timers.h"

#include "alarms/sms_output.h"

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/startup_tables.h"
#include "core/status_label.h"
#include "core/system_dat.h"
#include "core/termine.h"
#include "core/window_helpers.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "realtime/feed_link.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/setups.h"
#include "platform/cpuload/cpu_load.h"
#include "platform/winmsg/bus.h"
#include "realtime/minute_check.h"
#include "realtime/tick_intake.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tix {


namespace {

// Text of the clock timer: kept between ticks so that the label is written only on a change.
double mtLetzteUhrZeit = 0;
std::string mtUhrText;
// The caption last set, used when the main window does not report its own.
std::string mtCaption;
// The outage watch's last pass (tick count) and the end of the last stretch the program itself
// did not run (stopped by a signal, a debugger): the quotes of that stretch are on their way,
// no outage of the feed. The tick count, not the date: a clock set forward is no pause.
uint32_t mtLetzteWache = 0;
double mtWacheAb = 0;
constexpr uint32_t kMtEigenePauseMs = 10000;  // a one-second timer this late did not run

// Three samples make the gauge's short average; the long one covers a minute.
platform::clsCPULoad& mtCpu()
{
    static platform::clsCPULoad messung(3, 60);
    return messung;
}

template <typename F, typename... A>
void mtRufe(const F& hook, A&&... args)
{
    if (hook) hook(std::forward<A>(args)...);
}

void mtSchritt(const char* kopf, const std::function<void()>& fn)
{
    core::StepWith([kopf](const core::RuntimeError& r) { return std::string(kopf) + r.text(); }, fn);
}

bool mtWochenendTag(double jetzt)
{
    const int wt = core::Weekday(jetzt);
    return wt == 1 || wt == 7;
}

// The program title followed by the current screen setup's name in brackets.
std::string mtTitelSetup() { return HauptfensterTitelText(false); }

// The outage watch; returns the caption text (empty = leave the caption as it is).
std::string mtAusfallWache(double jetzt)
{
    const uint32_t tick = core::clock::TickCount();
    if (mtLetzteWache != 0 && tick - mtLetzteWache > kMtEigenePauseMs) mtWacheAb = jetzt;
    mtLetzteWache = tick;
    if (WaechterPauseBis != 0 && !(jetzt > WaechterPauseBis)) {
        if (AusfallGemeldetBei == 0 || !(LetzteKursZeit > AusfallGemeldetBei)) return {};
        AusfallAktiv = 0;
        if (KursausfallAlarm && DauerKursalarm && DaueralarmGeladen) mtRufe(timer_hooks::DaueralarmStoppen);
        return mtTitelSetup();
    }
    if (AbrufInit == 0) return {};
    if (LetzteKursZeit == 0) return mtTitelSetup() + " noch keine Kurse empfangen";

    const int32_t s = core::CLng((jetzt - std::max(LetzteKursZeit, mtWacheAb)) * 86400.0);
    if (s <= AusfallSekunden) {
        AusfallAktiv = 0;
        if (KursausfallAlarm && KursausfallDaueralarm && DaueralarmGeladen) mtRufe(timer_hooks::DaueralarmStoppen);
        return win_version() ? Hauptfenstertitel : mtTitelSetup();
    }

    AusfallGemeldetBei = LetzteKursZeit;
    const std::string text = win_version() ? mtTitelSetup() + " momentan keine Kurse"
                                           : mtTitelSetup() + " keine Kurse seit" + core::Str(s) + " sec.";
    const double stunde = Nachkomma(jetzt) * 24.0;
    if (KursausfallAlarm && stunde > AusfallVonStunde && stunde < AusfallBisStunde) {
        AusfallAktiv = 1;
        if (KursausfallDaueralarm)
            mtRufe(timer_hooks::DaueralarmStarten, std::string("Keine Kurse"));
        else
            mtRufe(timer_hooks::SpieleKlang, std::string("qv1.WAV"));
    }
    if (AusfallNeustart && NeustartSekunden != 0 && s > NeustartSekunden) {
        Padd2("Keine Kurse seit " + core::Str(s));
        WaechterPauseBis = jetzt + 0.5 / 1440.0;
        // The stop is requested ~50 ms later by TimerReload, not inside this tick.
        mtRufe(timer_hooks::TimerReloadEin);
    }
    return text;
}

void mtCaptionSetzen(const std::string& text)
{
    if (text.empty()) return;
    const std::string jetzt = timer_hooks::Caption ? timer_hooks::Caption() : mtCaption;
    if (text == jetzt) return;
    mtCaption = text;
    mtRufe(timer_hooks::CaptionSetzen, text);
}

std::string mtDatumMonatTagJahr(double x)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d-%02d-%04d", core::Month(x), core::Day(x), core::Year(x));
    return puffer;
}

// Completes a requested stop of the retrieval.
void mtStoppAbschliessen(platform::winmsg::Bus& bus)
{
    const auto schritt = [](const std::function<void()>& fn) { mtSchritt("F:MainTimer3 ", fn); };
    schritt([] {
        AbrufStopp = 0;
        AbrufInit = 0;
        SchliesseTickRinge();
        SetzeAnzeige(L_Uhrzeit, "Datenabruf beendet");
    });
    schritt([&] {
        if (HaplFenster != 0) bus.post(HaplFenster, 0, WM_QVUNREQUEST, 0, 0);
    });
    schritt([] { mtRufe(timer_hooks::AbrufTimerAus); });
    schritt([] {
        SetzeAnzeige(L_Uhrzeit, "Abruf beendet");
        mtRufe(timer_hooks::AbrufMenues, false);
    });
    schritt([] { SchreibSystemDat(); });
    schritt([] { MerkkursGesperrt = 1; });
    // The day values go; each day volume is kept as the security's previous-day volume.
    schritt(kurszeilen_abrufstopp);
    schritt([] { GDupdate(0); });
    if (DatumSprung) {
        schritt([] {
            Hinweis("!! Das Datum ist soeben auf " + mtDatumMonatTagJahr(core::clock::Now()) + " verstellt worden !!" +
                        CRLF + "Bitte Datum und Uhrzeit korrigieren und Programm neu starten",
                    0);
            Hinweis("Nochmals: Unbedingt  das Datum richtig einstellen und VELTRAX dann neu starten", 0);
        });
        // The program ends at once: nothing more is saved after a date jump.
        mtRufe(ProgrammBeenden);
        return;
    }
    schritt([] {
        if (AbrufStopArt != 2) return;
        Padd2("Auto-Restart");
        mtRufe(timer_hooks::X_AbrufStarten);
    });
}

// The day's live rows and bars in progress start empty (a weekday's reset at midnight).
void mtTagesReset()
{
    kurszeilen_tagesreset();
    if (userfenster_neu) {
        if (KursfensterZu == 0) userfenster_neu(0, 1);
        if (UserfensterZu == 0) userfenster_neu(1, 1);
    }
}

bool mtMitternachtFaellig(double jetzt)
{
    if (!(LetzterLauf > 0)) return false;
    const bool neuerTag = core::Int(jetzt) > core::Int(LetzterLauf);
    const bool kurzDavor = Nachkomma(LetzterLauf) < (MitternachtMinuten + 0.05) / 1440.0;
    return (neuerTag || kurzDavor) && Nachkomma(jetzt) > MitternachtMinuten / 1440.0;
}

void mtMitternacht(double jetzt)
{
    if (AbrufInit != 0) {
        // The stop completes in the one-second timer; the reset follows at the next tick.
        mtRufe(timer_hooks::FensterNormal, true);
        AbrufStopArt = 1;
        mtRufe(X_AbrufBeenden);
        mtRufe(timer_hooks::FensterNormal, false);
        if (mtWochenendTag(jetzt)) {
            Wochenende = -1;
            Padd2("Weekend!");
        } else {
            Wochenende = 0;
        }
        return;
    }
    const auto schritt = [](const std::function<void()>& fn) { mtSchritt("F:MainTimer1 ", fn); };
    if (!mtWochenendTag(jetzt)) schritt(mtTagesReset);
    schritt([&] {
        LetzterLauf = jetzt;
        MitternachtAktiv = 1;
        Padd2("MN->1");
    });
    schritt([] { m5_1_click(); });
    for (int16_t k = 0; k <= 1; ++k) schritt([k] { mtRufe(timer_hooks::VudiTimerReset, k); });
}

// The CPU gauge: the samples go into the one-second ring, every tenth also into the long one.
void mtCpuVerlauf(double jetzt)
{
    CpuLast = static_cast<int16_t>(mtCpu().Value());
    CpuLastLang = static_cast<int16_t>(mtCpu().valueL());
    const float tageszeit = static_cast<float>(jetzt - core::Int(jetzt));
    CpuPos = static_cast<int16_t>(CpuPos % 500 + 1);
    CpuVerlauf[static_cast<std::size_t>(CpuPos)] = CpuLast;
    CpuZeiten[static_cast<std::size_t>(CpuPos)] = tageszeit;
    if (CpuPos % 10 != 0) return;
    CpuPosLang = static_cast<int16_t>(CpuPosLang % 500 + 1);
    CpuVerlauf[static_cast<std::size_t>(500 + CpuPosLang)] = CpuLastLang;
    CpuZeiten[static_cast<std::size_t>(500 + CpuPosLang)] = tageszeit;
}

}  // namespace

platform::clsCPULoad& CpuLastMessung() { return mtCpu(); }
void SetzeCpuLastMessung(const platform::clsCPULoad& messung) { mtCpu() = messung; }

void SekundenTimer() { SekundenTimer(platform::winmsg::Bus::instance()); }

void SekundenTimer(platform::winmsg::Bus& bus)
{
    const auto schritt = [](const std::function<void()>& fn) { mtSchritt("F:MainTimer3 ", fn); };
    std::string caption;
    schritt([&] { caption = mtAusfallWache(core::clock::Now()); });
    schritt([&] { mtCaptionSetzen(caption); });
    if (AbrufStopp == -1) {
        mtStoppAbschliessen(bus);
        return;
    }
    schritt([] { MinutenTakt(core::clock::Now()); });
}

void UhrTimer()
{
    const double jetzt = core::clock::Now();
    if (!DatumskontrolleAus && mtLetzteUhrZeit != 0 &&
        (jetzt - mtLetzteUhrZeit > 3 || mtLetzteUhrZeit - jetzt > 3)) {
        // From the jump on the clock stands still; the next completed stop ends the program.
        DatumSprung = 1;
        return;
    }
    mtLetzteUhrZeit = jetzt;
    const std::string text = ZeitHMS(jetzt) + " " + DatumTTMMJJ();
    if (text != mtUhrText) {
        SetzeAnzeige(L_Uhrzeit, text);
        mtUhrText = text;
    }
    core::IgnoreErrors([&] { mtCpuVerlauf(jetzt); });
    // A drawing tool nobody moved the mouse for in 20 seconds gives way to Zoom.
    if (ZModus != 1 && core::clock::TickCount() - LetzteMausZeit > 20000 && timer_hooks::setze_zmodus)
        core::IgnoreErrors([] { timer_hooks::setze_zmodus(1); });
}

void WochenendeSetzen(double jetzt) { Wochenende = mtWochenendTag(jetzt) ? -1 : 0; }

void HaushaltsTimer()
{
    const double jetzt = core::clock::Now();
    const double tag = Nachkomma(jetzt);
    core::IgnoreErrors([&] {
        if (MitternachtAktiv == 1 && tag >= 5.0 / 1440.0) {
            MitternachtAktiv = 0;
            Padd2("Midnight->0");
        }
    });
    core::IgnoreErrors([&] { WochenendeSetzen(jetzt); });

    const auto schritt = [](const std::function<void()>& fn) { mtSchritt("F:MainTimer1 ", fn); };
    schritt([] {
        SetzeAktienordnerMenue(AktienordnerPfad);
        if (AktienordnerPfad.empty()) return;
        mtRufe(timer_hooks::AktienordnerMenueZeigen);
        if (DateiDa(AktienordnerPfad + "\\linkme") == -1) mtRufe(timer_hooks::ZeigLinken);
    });

    schritt([] {
        if (StapelLaeuft != 1) return;
        SchliesseProgramm("beendet - QVAUTO");
        if (DateiDa(Basispfad + "QVAUTO.OK") == -1) {
            StapelLaeuft = 0;
            goKill(Basispfad + "QVAUTO.OK");
        }
    });
    schritt([] {
        if (DateiDa(Basispfad + "qvauto.bat") != -1 || StapelLaeuft != 0) return;
        killif(Basispfad + "qvautom.bat");
        if (!core::fs::Rename(Basispfad + "qvauto.bat", Basispfad + "qvautom.bat"))
            core::raiseError(core::err::DateinameFalsch);
        Starte("qvautom.bat", 1, 0);
        if (AutoModus) StapelLaeuft = 1;
    });

    // An extra sample for the CPU averages; its value is not used here.
    schritt([] { mtCpu().Value(); });
    // The periodic price SMS when it is due (SmsPeriodisch, then SmsLesen moves the schedule on).
    schritt([] { SmsFaelligPruefen(); });

    schritt([&] {
        const int16_t intervall = AtomzeitIntervall < 1 ? int16_t(60) : AtomzeitIntervall;
        if (!((jetzt - LetzteAtomzeit) * 1440.0 > intervall)) return;
        if (LogAufDisk) LogDirekt("vor Atomzeit" + ZeitHMS(jetzt));
        LetzteAtomzeit = jetzt;
        if (Atomzeit) {
            ZeitAnzeigen = 0;
            mtRufe(timer_hooks::GetAtomZeit);
        }
    });

    schritt([&] {
        const int16_t minuten = std::clamp<int16_t>(SicherungsMinuten, 1, 300);
        if (TickZaehler / 6 < minuten || AbrufStartLaeuft != 0) return;
        if (LogAufDisk) LogDirekt("vor Sicherung" + ZeitHMS(jetzt));
        const uint32_t start = core::clock::TickCount();
        TickZaehler = 0;
        SetzeAnzeige(L_Uhrzeit, "Sicherung");
        if (!AutoModus) Padd2("Memory:" + core::Str(static_cast<double>(platform::FreierSpeicher())));
        schritt([] { SchreibSystemDat(); });
        schritt([] { SichereAlleOrdner(); });
        if (SpeicherKompakt) {
            SetzeAnzeige(L_Uhrzeit, "Compact");
            Padd2("Sicherung: " + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
            SetzeAnzeige(L_Uhrzeit, "OK");
        }
    });

    bool mitternacht = false;
    schritt([&] { mitternacht = mtMitternachtFaellig(jetzt); });
    if (mitternacht)
        mtMitternacht(jetzt);
    else
        LetzterLauf = jetzt;

    schritt([] {
        const bool blinken = Farbtabelle[22] != Farbtabelle[58] || Farbtabelle[22] != Farbtabelle[59];
        if (KursfensterZu == 0) mtRufe(timer_hooks::ListenTimer, int16_t(0), blinken);
        if (UserfensterZu == 0) mtRufe(timer_hooks::ListenTimer, int16_t(1), blinken);
    });
    schritt([] {
        if (ZeichnenAktiv && core::clock::TickCount() - LetzteChartMausZeit > 5000) {
            Padd2("ZA abgesch");
            ZeichnenAktiv = 0;
        }
    });
    schritt([] {
        if (TickZaehler % 3 == 0) zeige_termine();
    });
}

void ResetMainTimers()
{
    WaechterPauseBis = AusfallGemeldetBei = 0;
    AusfallAktiv = KursausfallDaueralarm = DauerKursalarm = DaueralarmGeladen = 0;
    DatumSprung = DatumskontrolleAus = 0;
    LetzterLauf = 0;
    StapelLaeuft = AbrufStartLaeuft = 0;
    AtomzeitIntervall = 60;
    LetzteAtomzeit = 0;
    ZeitAnzeigen = SpeicherKompakt = 0;
    KursfensterZu = UserfensterZu = 0;
    ZeichnenAktiv = 0;
    LetzteChartMausZeit = 0;
    LetzteMausZeit = 0;
    CpuLast = CpuLastLang = CpuPos = CpuPosLang = 0;
    CpuVerlauf.fill(0);
    CpuZeiten.fill(0);
    mtCpu() = platform::clsCPULoad(3, 60);
    mtLetzteUhrZeit = 0;
    mtLetzteWache = mtWacheAb = 0;
    mtUhrText.clear();
    mtCaption.clear();
    namespace h = timer_hooks;
    h::Caption = nullptr;
    h::CaptionSetzen = nullptr;
    h::AbrufTimerAus = nullptr;
    h::AbrufMenues = nullptr;
    h::TimerReloadEin = nullptr;
    h::X_AbrufStarten = nullptr;
    h::FensterNormal = nullptr;
    h::DaueralarmStarten = nullptr;
    h::DaueralarmStoppen = nullptr;
    h::SpieleKlang = nullptr;
    h::AktienordnerMenueZeigen = nullptr;
    h::ZeigLinken = nullptr;
    h::GetAtomZeit = nullptr;
    h::ListenTimer = nullptr;
    h::VudiTimerReset = nullptr;
    h::setze_zmodus = nullptr;
}

}  // namespace tix
