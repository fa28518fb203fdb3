#include "alarms/alarm_outputs.h"

namespace tix {

namespace alarm_ausgaben {
KlangAusgabe* Klang = nullptr;
ProgrammStarter* Starter = nullptr;
SprachAusgabe* Sprache = nullptr;
AlarmDrucker* Drucker = nullptr;
}  // namespace alarm_ausgaben

namespace alarm_hooks {
std::function<bool()> OrderModulAktiv;
std::function<bool()> OrderModulGeladen;
std::function<void(const AlarmSignal&)> SignalUebergeben;
std::function<bool()> ChartsSchliessenAktiv;
std::function<void()> DaueralarmTimerEin;
std::function<void(int16_t, int16_t)> sizepos_anwenden;
std::function<double(int16_t, int32_t)> TickBalkenZeit;
std::function<void(int16_t, char)> ChartAlarmAus;
}  // namespace alarm_hooks

int16_t WaveAlarm = 1;
int16_t AlarmfensterUnsichtbar = 0;
int16_t AlarmprotokollAn = 0;
int16_t ChartDruckAuftrag[31] = {};

void ResetAlarmAusgaben()
{
    alarm_ausgaben::Klang = nullptr;
    alarm_ausgaben::Starter = nullptr;
    alarm_ausgaben::Sprache = nullptr;
    alarm_ausgaben::Drucker = nullptr;
    alarm_hooks::OrderModulAktiv = nullptr;
    alarm_hooks::OrderModulGeladen = nullptr;
    alarm_hooks::SignalUebergeben = nullptr;
    alarm_hooks::ChartsSchliessenAktiv = nullptr;
    alarm_hooks::DaueralarmTimerEin = nullptr;
    alarm_hooks::sizepos_anwenden = nullptr;
    alarm_hooks::TickBalkenZeit = nullptr;
    alarm_hooks::ChartAlarmAus = nullptr;
    WaveAlarm = 1;
    AlarmfensterUnsichtbar = AlarmprotokollAn = 0;
    for (auto& a : ChartDruckAuftrag) a = 0;
}

}  // namespace tix
