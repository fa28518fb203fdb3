#include "core/program_exit.h"

#include "core/program_finder.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/skins.h"
#include "core/started_adapter.h"
#include "core/system_dat.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "platform/winmsg/bus.h"


#include <QProcess>

namespace tix {

int16_t AbrufStopp = 0;
int16_t SetupLaedt = 0;
int16_t TickprotDatei = 0;
int16_t HaplProtDatei = 0;
int16_t DepotOffen = 0;
int16_t AbrufInit = 0;
int16_t ServerModus = 0;
int16_t WindowsHerunterfahren = 0;

std::function<void()> tickprotokoll_schalten;
std::function<void()> DepotEntladen;
std::function<void()> CaptureEntladen;
std::function<void()> BrueckeBeenden;
namespace hooks {
std::function<void()> schreib_merkkurs;
std::function<void()> SichereAlleOrdner;
std::function<void()> save_spreads;
std::function<void(int16_t, int16_t)> machsortnames;
std::function<void()> schreib_laufzeit;
}  // namespace hooks
std::function<void(int)> Timer1Umstellen;
std::function<void()> HauptfensterEntladen;
std::function<void()> ProgrammBeenden;

namespace {

constexpr double kExitDreiMinuten = 3.0 / 1440.0;
// The feed adapter answers at once; a hung adapter must not keep the program from ending.
constexpr int kExitSendeZeitMs = 30000;
// An adapter started just before the exit may not have its window yet.
constexpr int kExitFensterWartenMs = 5000;

void exitRufe(const std::function<void()>& hook)
{
    if (hook) hook();
}

void exitSchreibSystemDat() { SchreibSystemDat(); }

void exitAnHapl(platform::winmsg::Bus& bus, uint32_t msg, bool synchron)
{
    const platform::winmsg::Handle hapl = bus.findExact(HaplFensterTitel);
    if (!hapl) return;
    if (synchron)
        bus.send(hapl, 0, msg, 0, 0, kExitSendeZeitMs);
    else
        bus.post(hapl, 0, msg, 0, 0);
}

// Each step of the exit goes on after a failing one, with the log line of its procedure.
void exitSchritt(const std::string& kopf, const std::function<void()>& fn)
{
    core::StepWith([&](const core::RuntimeError& r) { return kopf + r.text(); }, fn);
}

bool exitNachDreiUhr() { return Nachkomma(core::clock::Now()) > kExitDreiMinuten; }

// The unwritable files named since the exit began (-1: not begun). Their notices are modeless;
// the program waits for the user to close them, else they vanish with the program unread.
int exitGenanntVorher = -1;

void exitNichtGeschriebeneAbwarten()
{
    if (exitGenanntVorher >= 0 && NichtGeschriebenGenannt() > exitGenanntVorher) HinweisAbwarten();
}

// The power-off the user configured; a refusal is logged and the program ends as usual.
void exitHerunterfahren()
{
    const std::vector<std::string> teile = BefehlTeile(KonfigurierterBefehl("Herunterfahren", ""));
    if (teile.empty()) return;
    QStringList args;
    for (size_t i = 1; i < teile.size(); ++i) args << QString::fromStdString(teile[i]);
    Padd2("Herunterfahren " + teile.front());
    if (!QProcess::startDetached(QString::fromStdString(teile.front()), args))
        Padd2("F:Herunterfahren " + teile.front() + " wurde nicht gestartet");
}

}  // namespace

void Dateibeenden(int16_t modus) { Dateibeenden(modus, platform::winmsg::Bus::instance()); }

void Dateibeenden(int16_t modus, platform::winmsg::Bus& bus)
{
    const auto schritt = [](const std::function<void()>& fn) { exitSchritt("Dateibeenden", fn); };
    exitGenanntVorher = NichtGeschriebenGenannt();
    schritt([] { SetupLaedt = 1; });
    schritt(exitSchreibSystemDat);
    if (modus == 1) {
        int16_t antwort = 7;
        schritt([&] { antwort = Frage("Wollen Sie VELTRAX wirklich beenden ?", 0, nullptr, 0, 0); });
        if (antwort != 6) {
            SetupLaedt = 0;
            exitGenanntVorher = -1;
            return;
        }
    }
    schritt([] {
        ProgrammEnde = -1;
        AbrufStopp = -1;
    });
    schritt([] {
        if (Timer1Umstellen) Timer1Umstellen(1000);
    });
    schritt([] {
        if (TickprotDatei > 0) exitRufe(tickprotokoll_schalten);
    });
    // The feed protocol is appended line by line and never held open: ending it is the switch.
    HaplProtDatei = 0;
    schritt([] {
        if (DepotOffen) exitRufe(DepotEntladen);
    });
    schritt([&] { AdapterZumEnde(bus, kExitFensterWartenMs); });
}

void AdapterZumEnde(platform::winmsg::Bus& bus, int fensterWartenMs)
{
    if (GestarteterAdapter() != 0) {
        GestartetenAdapterBeenden(bus, fensterWartenMs);
        return;
    }
    // The adapters of these feed kinds and of the demo feed serve only this program.
    if (Datenquelle == 2 || Datenquelle == 4 || Datenquelle == 5 || DemoAbruf == 1)
        exitAnHapl(bus, WM_QVSHUTDOWN, true);
}

void ProgrammEndeSchritt(platform::winmsg::Bus& bus)
{
    // Its saves let events run, and the housekeeping timer that called it may fire inside them:
    // the end runs once, not again inside itself.
    static bool laeuft = false;
    if (laeuft) return;
    laeuft = true;
    struct Ende {
        ~Ende() { laeuft = false; }
    } ende;
    const auto schritt = [](const std::function<void()>& fn) { exitSchritt("F:MainTimer1 ", fn); };
    if (exitGenanntVorher < 0) exitGenanntVorher = NichtGeschriebenGenannt();
    schritt([] {
        if (LogAufDisk) LogDirekt("Sicherungen vor Ende" + ZeitHMS(core::clock::Now()));
    });
    schritt([] { SetupLaedt = 1; });
    schritt([] {
        if (AbrufInit != 0 && exitNachDreiUhr()) exitRufe(hooks::schreib_merkkurs);
    });
    // The export window writes its settings into the globals system.dat is written from.
    schritt([] { exitRufe(CaptureEntladen); });
    schritt(exitSchreibSystemDat);
    schritt([] { exitRufe(hooks::schreib_laufzeit); });
    schritt([] { exitRufe(hooks::SichereAlleOrdner); });
    schritt([] { exitRufe(hooks::save_spreads); });
    schritt([] {
        if (hooks::machsortnames) hooks::machsortnames(0, 0);
    });
    schritt([&] { exitAnHapl(bus, WM_QVUNREQUEST, false); });
    // An adapter that a retrieval start brought up while the exit ran ends too.
    schritt([&] { GestartetenAdapterBeenden(bus, kExitFensterWartenMs); });
    schritt([] { exitRufe(BrueckeBeenden); });
    schritt([] {
        if (AktivSkin[0] != 0) SkinAbnehmen(nullptr);
    });
    schritt(exitNichtGeschriebeneAbwarten);
    schritt([] { exitRufe(HauptfensterEntladen); });
    HaplProtDatei = 0;
    schritt([] {
        if (WindowsHerunterfahren == -1) exitHerunterfahren();
    });
    exitRufe(ProgrammBeenden);
}

void SchliessenSichern()
{
    Padd2("QueryUnload");
    if (ProgrammEnde == 0 && ServerModus != 2) {
        exitGenanntVorher = NichtGeschriebenGenannt();
        const auto schritt = [](const std::function<void()>& fn) { exitSchritt("F:QueryUnload ", fn); };
        schritt([] {
            if (exitNachDreiUhr()) exitRufe(hooks::schreib_merkkurs);
        });
        schritt([] {
            Padd2("make_boot");
            exitSchreibSystemDat();
        });
        schritt([] {
            Padd2("save_spreads");
            exitRufe(hooks::save_spreads);
        });
        schritt([] {
            Padd2("machsortnames");
            if (hooks::machsortnames) hooks::machsortnames(0, 0);
        });
        schritt([] {
            Padd2("Sichere alle Ordner");
            exitRufe(hooks::SichereAlleOrdner);
        });
        schritt(exitNichtGeschriebeneAbwarten);
        exitGenanntVorher = -1;
    }
    Padd2("Ende QueryUnload Mainform");
}

void ResetProgramExit()
{
    AbrufStopp = SetupLaedt = TickprotDatei = HaplProtDatei = DepotOffen = AbrufInit = ServerModus = 0;
    WindowsHerunterfahren = 0;
    exitGenanntVorher = -1;
    tickprotokoll_schalten = nullptr;
    DepotEntladen = nullptr;
    CaptureEntladen = nullptr;
    BrueckeBeenden = nullptr;
    hooks::schreib_merkkurs = nullptr;
    hooks::SichereAlleOrdner = nullptr;
    hooks::save_spreads = nullptr;
    hooks::machsortnames = nullptr;
    hooks::schreib_laufzeit = nullptr;
    Timer1Umstellen = nullptr;
    HauptfensterEntladen = nullptr;
    ProgrammBeenden = nullptr;
}

}  // namespace tix
