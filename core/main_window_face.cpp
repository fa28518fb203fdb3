#include "core/main_window_face.h"

#include "core/menu_face.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"

#include <QPointer>
#include <QWidget>

namespace tix {

namespace {
QPointer<QWidget>& mwfHauptfenster()
{
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

QWidget* HauptfensterWidget() { return mwfHauptfenster(); }
void SetzeHauptfensterWidget(QWidget* fenster) { mwfHauptfenster() = fenster; }

int16_t AktArrangement = 0;
int16_t SetupLiestArrangement = 0;
int32_t HauptLinks = 0, HauptOben = 0, HauptBreite = 0, HauptHoehe = 0;
int16_t HauptPlatzierung = 0;
int16_t LaufbandAn = 0;
std::array<std::string, 31> Userfenstertitel;

namespace setup_hooks {
std::function<void()> schreib_qvboot;
std::function<void(int16_t, int16_t)> lies_arrangement;
std::function<void(int16_t, int16_t)> schreib_arrangement;
std::function<void()> ArrangementAnwenden;
}  // namespace setup_hooks

std::string HauptfensterTitelText(bool mitArrangement)
{
    const int i = AktSetup + 1;
    const std::string name = i >= 1 && i <= 10 ? SetupNamen[static_cast<size_t>(i)] : std::string();
    return Hauptfenstertitel + " [" + name + (mitArrangement ? " A" + IStr(static_cast<int16_t>(AktArrangement + 1)) : "") +
           "]";
}

std::string SetupMenueText()
{
    return "Setup" + core::Str(static_cast<int16_t>(AktSetup + 1)) + " A" + IStr(static_cast<int16_t>(AktArrangement + 1));
}

void SetupTitelSetzen(bool mitArrangement)
{
    if (MenueZustand* m = Menues()) {
        m->SetzeHaken("m2_80", AktSetup, true);
        m->SetzeText("m9999", -1, SetupMenueText());
    }
    if (timer_hooks::CaptionSetzen) timer_hooks::CaptionSetzen(HauptfensterTitelText(mitArrangement));
}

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

uint32_t LinienRedrawZeit = 0;
int16_t LinienRedrawChart = 0;

namespace kurz_timer_hooks {
std::function<void()> TimerLinienEin;
std::function<void(bool)> TransTimerEin;
std::function<void(int16_t)> GEZeigen;
}  // namespace kurz_timer_hooks

int32_t ChartAufbauZaehler = 0;
float HauptRandBreite = 0;
int16_t TwipsProPixel = 15;
int16_t TitelleistenHoehe = 0;
int16_t RahmenPixel = 0;
int16_t AbsenderFrei = 0;
int16_t KurslabelStil = 3;
std::vector<std::string> Zeilentexte(1);
std::vector<int16_t> ListenReihenfolge(1, 0);

namespace haupt_hooks {
std::function<QMdiArea*()> Bereich;
std::function<QMenu*(const std::string&)> Menue;
std::function<QAction*(const std::string&, int16_t)> Aktion;
std::function<void()> FeedWache;
std::function<bool(const std::string&)> KlangSpielen;
}  // namespace haupt_hooks

QMdiArea* HauptBereich() { return haupt_hooks::Bereich ? haupt_hooks::Bereich() : nullptr; }
QMenu* HauptMenue(const std::string& name) { return haupt_hooks::Menue ? haupt_hooks::Menue(name) : nullptr; }
QAction* HauptAktion(const std::string& name, int16_t index)
{
    return haupt_hooks::Aktion ? haupt_hooks::Aktion(name, index) : nullptr;
}

}  // namespace tix
