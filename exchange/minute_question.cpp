#include "exchange/minute_question.h"

#include <cmath>
#include <vector>

#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/list_control.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/text_helpers.h"
#include "intake/intake_globals.h"

namespace tix {

double LetzteLaufzeit = 0;
std::function<Kursabruffenster*()> LorbaneImportZeigen;

namespace {

constexpr double kAcht = 8.0 / 24.0;
constexpr double kZwanzig = 20.0 / 24.0;
constexpr double kZwanzigEins = 20.0 / 24.0 + 1.0 / 1440.0;

std::string mq_datei() { return Basispfad + "laufzeit.dat"; }

bool mq_wochenende(double x)
{
    const int w = core::Weekday(x);
    return w == 1 || w == 7;
}

}  // namespace

void LiesLaufzeit()
{
    LetzteLaufzeit = 0;
    // One line: the date and time of the last run's end.
    core::Lesebericht l(mq_datei(), 1024, core::Lesebericht::Einteilung::Zeilen);
    l.Zahl(LetzteLaufzeit, core::zahlbereich::Datum);
    LeseberichtMelden(l, "Ende des letzten Laufs", LeseFolge::WerteErsetzt);
}

void schreib_laufzeit() { core::WriteLines(mq_datei(), {core::StrTrim(core::clock::Now())}); }

double MinutenFehlenSeit(double l, double jetzt)
{
    if (Datenquelle != 4 || l == 0) return 0;
    // The gap starts at the previous run's end, or at the next trading morning after 20:00.
    double s = l;
    if (Nachkomma(s) > kZwanzig) {
        s = std::floor(s) + 1 + kAcht;
        while (mq_wochenende(s)) s += 1;
    }
    // The end of the last trading day before now; the weekend counts back from E's own date.
    double e = jetzt;
    if (Nachkomma(e) < kAcht) e = std::floor(e) - 1 + kZwanzigEins;
    if (core::Weekday(e) == 1) e = std::floor(e) - 2 + kZwanzigEins;
    else if (core::Weekday(e) == 7) e = std::floor(e) - 1 + kZwanzigEins;
    else if (Nachkomma(e) > kZwanzig) e = std::floor(e) + kZwanzigEins;
    if (s >= e) return 0;
    if (std::floor(e) != std::floor(s)) return std::floor(s);
    if (Nachkomma(e) > kAcht && (e - l) * 1440.0 > MinutenimportNachAusfall) return std::floor(e);
    return 0;
}

void FrageMinutenAbruf()
{
    LiesLaufzeit();
    // Nothing to ask: no need to wait for the feed either.
    if (Datenquelle != 4 || LetzteLaufzeit == 0 || OhneImportFrage != 0 || ServerModus == 2) return;
    // The feed's first quote, 20 s at most; midnight ends the wait too. The automatic retrieval
    // start, which brings that quote, runs inside this wait as it does in the idle loop.
    {
        const core::LeerlaufWarte fuerDenAbruf;
        const uint32_t start = core::clock::TickCount();
        const float sekunden = core::clock::Timer();
        while (core::clock::TickCount() - start <= 20000 && KursEmpfangen == 0 && ProgrammEnde == 0) {
            core::PumpEvents();
            if (core::clock::Timer() < sekunden - 10) break;
        }
    }
    if (ProgrammEnde != 0) return;
    const double seit = MinutenFehlenSeit(LetzteLaufzeit, core::clock::Now());
    if (seit == 0) return;
    const int jahr = core::Year(seit), monat = core::Month(seit), tag = core::Day(seit);
    const std::string frage = "Sollen die Minutenkurse seit " + IStr(static_cast<int16_t>(tag)) + "." +
                              IStr(static_cast<int16_t>(monat)) + " vom Kursserver abgerufen werden?";
    if (Frage(frage, 0, nullptr, 20, 2) != 6) return;
    Kursabruffenster* fenster = LorbaneImportZeigen ? LorbaneImportZeigen() : nullptr;
    if (!fenster) return;
    const std::string schluessel = std::to_string(jahr) + ZweiStellen(static_cast<int16_t>(monat)) +
                                   ZweiStellen(static_cast<int16_t>(tag));
    ListControl& tage = fenster->List3();
    for (int i = 0; i < tage.count(); ++i) {
        if (tage.item(i) < schluessel) break;
        fenster->TagWaehlen(i);
    }
    fenster->Command5_Click();
    // Every chart shows the fetched minutes.
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        const int16_t wp = ChartFenster[static_cast<std::size_t>(n)].WP;
        if (wp != 0 && intake_hooks::chart_auffrischen) intake_hooks::chart_auffrischen(wp, n);
    }
}

}  // namespace tix
