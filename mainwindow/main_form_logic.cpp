#include "mainwindow/main_form_logic.h"

#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

namespace tix {

std::function<void()> m5_1_click;
std::function<void()> hook_setzen;
std::function<void()> hook_loesen;
std::function<void()> form_init;

int32_t VerarbeitungMs = 0;
int32_t LeerlaufMs = 0;
int32_t KurseVerarbeitet = 0;
int32_t MeldungenEinzeln = 0;
int32_t MeldungenMehrfach = 0;
int32_t ChartAufbauZaehler = 0;
int32_t ChartAufrufeRund = 0;
int32_t FeedMeldungen = 0;
double VerarbeitungMsGesamt = 0;
int32_t LeerlaufMsGesamt = 0;
int32_t KurseVerarbeitetGesamt = 0;
int32_t MeldungenGesamt = 0;
uint32_t StatistikStart = 0;
uint32_t ProgrammStartMs = 0;
int32_t TickZaehler = 0;

namespace {

// Share of the elapsed milliseconds, 0 before any time has passed.
float mainLogicProzent(double ms, uint32_t seit, uint32_t jetzt)
{
    const uint32_t dauer = jetzt - seit;
    return dauer == 0 ? 0.0f : float(ms / dauer * 100.0);
}

std::string mainLogicOhneBlanks(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool Timer2StartErlaubt() { return StartBereit == 2 && Startautomatik == -1; }

void Timer2Tick()
{
    if (Timer2StartErlaubt() && m5_1_click) m5_1_click();
}

void StartEntwicklermodus()
{
    Entwicklermodus[0] = 0;
    if (DateiDa(SystemOrdner + EntwicklerMarker) == -1) {
        Entwicklermodus[0] = -1;
        ProtokollAn = 1;
    } else {
        TCPKursServerAn = 0;
    }
}

std::vector<std::string> StatistikZeilen(uint32_t jetztMs)
{
    using core::Str;
    const float p1 = mainLogicProzent(VerarbeitungMs, StatistikStart, jetztMs);
    const float p2 = mainLogicProzent(VerarbeitungMsGesamt, ProgrammStartMs, jetztMs);
    return {
        "VZeit:" + Str(VerarbeitungMs) + " " + mainLogicOhneBlanks(Zahl2L8(p1)) + "%" + " Ch:" +
            Str(ChartAufbauZaehler) + "(" + Str(ChartAufrufeRund) + ")" + " V./Int.:" + Str(KurseVerarbeitet) +
            " in" + Str(MeldungenMehrfach) + "/M" + Str(MeldungenEinzeln) + "/1",
        " HaplGes:" + Str(FeedMeldungen) + " VGes:" + Str(KurseVerarbeitetGesamt) + " in" + Str(MeldungenGesamt) +
            " ZTotal:" + Str(VerarbeitungMsGesamt) + "=" + Zahl2L8(p2) + "% Idle:" + Str(LeerlaufMs) + ">" +
            Str(LeerlaufMsGesamt)};
}

void MainTimer1Tick(platform::winmsg::Bus& bus)
{
    const auto schritt = [](const std::function<void()>& fn) {
        core::StepWith([](const core::RuntimeError& r) { return "F:MainTimer1 " + r.text(); }, fn);
    };
    schritt([] {
        ++TickZaehler;
        if (TickZaehler % 3 != 0) return;
        LeerlaufMsGesamt += LeerlaufMs;
        KurseVerarbeitetGesamt += KurseVerarbeitet;
        MeldungenGesamt += MeldungenMehrfach + MeldungenEinzeln;
        VerarbeitungMsGesamt += VerarbeitungMs;
        const uint32_t jetzt = core::clock::TickCount();
        for (const auto& zeile : StatistikZeilen(jetzt)) Padd3(zeile);
        ProtLetzte();
        StatistikStart = jetzt;
        LeerlaufMs = VerarbeitungMs = KurseVerarbeitet = MeldungenMehrfach = MeldungenEinzeln = 0;
    });
    if (ProgrammEnde == -1) ProgrammEndeSchritt(bus);
}

void ResetMainFormLogic()
{
    m5_1_click = hook_setzen = hook_loesen = form_init = nullptr;
    VerarbeitungMs = LeerlaufMs = KurseVerarbeitet = MeldungenEinzeln = MeldungenMehrfach = 0;
    ChartAufbauZaehler = ChartAufrufeRund = FeedMeldungen = 0;
    VerarbeitungMsGesamt = 0;
    LeerlaufMsGesamt = KurseVerarbeitetGesamt = MeldungenGesamt = 0;
    StatistikStart = ProgrammStartMs = 0;
    TickZaehler = 0;
}

}  // namespace tix
