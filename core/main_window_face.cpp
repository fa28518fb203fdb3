#include "core/main_window_face.h"

namespace tix {

double WaechterPauseBis = 0;
double AusfallGemeldetBei = 0;
int16_t AusfallAktiv = 0;
int16_t DaueralarmGeladen = 0;
int16_t DatumSprung = 0;
int16_t DatumskontrolleAus = 0;
double LetzterLauf = 0;
int16_t StapelLaeuft = 0;
int16_t AbrufStartLaeuft = 0;
double LetzteAtomzeit = 0;
int16_t ZeitAnzeigen = 0;
int16_t KursfensterZu = 0;
int16_t UserfensterZu = 0;
int16_t ZeichnenAktiv = 0;
uint32_t LetzteChartMausZeit = 0;
uint32_t LetzteMausZeit = 0;
int16_t CpuLast = 0, CpuLastLang = 0;
std::array<int16_t, 1001> CpuVerlauf{};
std::array<float, 1001> CpuZeiten{};
int16_t CpuPos = 0, CpuPosLang = 0;

namespace timer_hooks {
std::function<std::string()> Caption;
std::function<void(const std::string&)> CaptionSetzen;
std::function<void()> AbrufTimerAus;
std::function<void(bool)> AbrufMenues;
std::function<void()> TimerReloadEin;
std::function<void()> X_AbrufStarten;
std::function<void(bool)> FensterNormal;
std::function<void(const std::string&)> DaueralarmStarten;
std::function<void()> DaueralarmStoppen;
std::function<void(const std::string&)> SpieleKlang;
std::function<void()> AktienordnerMenueZeigen;
std::function<void()> ZeigLinken;
std::function<void()> GetAtomZeit;
std::function<void(int16_t, bool)> ListenTimer;
std::function<void(int16_t)> VudiTimerReset;
std::function<void(int16_t)> setze_zmodus;
}  // namespace timer_hooks

}  // namespace tix
