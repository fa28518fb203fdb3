/*
 * Puts one recorder into the global output slots and hooks. These hold its bare address, so the
 * object has to stay alive and in place while installed, and Remove belongs before its end.
 */
#include "alarms/testing/recording_outputs.h"

namespace vxtest {

void AlarmAufnahme::Install()
{
    tix::alarm_ausgaben::Klang = this;
    tix::alarm_ausgaben::Starter = this;
    tix::alarm_ausgaben::Sprache = this;
    tix::alarm_ausgaben::Drucker = this;
    tix::alarm_hooks::Alarmliste = this;
    // The flag is read at each call, so a test can change it after Install.
    tix::alarm_hooks::OrderModulAktiv = [this] { return orderAktiv; };
    tix::alarm_hooks::OrderModulGeladen = [this] { return orderGeladen; };
    tix::alarm_hooks::SignalUebergeben = [this](const tix::AlarmSignal& s) {
        signale.push_back(s);
        log.push_back("signal " + s.Signaltext);
    };
    tix::alarm_hooks::DaueralarmTimerEin = [this] { log.push_back("daueralarm"); };
    tix::alarm_hooks::sizepos_anwenden = [this](int16_t n, int16_t) { log.push_back("sizepos " + std::to_string(n)); };
}

void AlarmAufnahme::Remove()
{
    tix::ResetAlarmAusgaben();
    tix::alarm_hooks::Alarmliste = nullptr;
}

bool AlarmAufnahme::Starten(const std::string& programm, const std::vector<std::string>& argumente,
                            const std::string& ordner, bool warten)
{
    // Recorded before the result is returned, so a start refused through startbar shows up too.
    gestartet.push_back({programm, argumente, ordner, warten});
    log.push_back("start " + programm);
    return startbar;
}

void AlarmAufnahme::Drucken(const std::vector<std::string>& zeilen)
{
    // A page of two lines gives two entries.
    for (const auto& z : zeilen) log.push_back("druck " + z);
}

void AlarmAufnahme::Entladen()
{
    // Logged first, so whatever AlarmlisteEntladen causes to be logged follows it.
    log.push_back("liste entladen");
    tix::AlarmlisteEntladen();
}

std::vector<std::string> AlarmAufnahme::nur(const std::string& praefix) const
{
    std::vector<std::string> r;
    for (const auto& e : log)
        if (e.starts_with(praefix)) r.push_back(e);
    return r;
}

}  // namespace vxtest
