/*
 * Chooses and plays the sound of an alarm and keeps the table of special assignments behind that
 * choice. An alarm runs from AlarmKlang through KlangDateiFuer, which searches KlangTabelle, to
 * SpieleKlang, which applies the time gap, and on to MciBefehl, which hands the file to the
 * output; with WaveAlarm 0 it beeps instead. Loading, appending and saving share the table, which
 * holds KlangKapazitaet + 1 elements because entries count from 1. An entry with an empty name
 * keeps its place, is skipped by the search and drops out of the file at the next save.
 */
#include "alarms/alarm_sounds.h"

#include "alarms/alarm_outputs.h"
#include "charts/chart_record.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>

namespace tix {

std::vector<KlangSatz> KlangTabelle(11);
int16_t KlangAnzahl = 0;
int16_t KlangKapazitaet = 10;
double LetzterKlang = 0;

namespace {

std::string tickerVon(int16_t wp)
{
    if (wp < 1 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return {};
    return core::RTrim(WPTabelle[static_cast<std::size_t>(wp)].Ticker);
}

}  // namespace

std::string KlangArtText(int16_t art)
{
    static const char* texte[] = {"",          "1 Zielkurs erreicht", "2 Stopkurs erreicht", "3 Linienalarm",
                                  "4 GD-Alarm", "5 Daueralarm",        "6 Handelssystem",     "7 Dododeru",
                                  "8 VUDI"};
    return art >= 1 && art <= 8 ? texte[art] : std::string();
}

std::string KlangDateiFuer(int16_t art, int16_t index)
{
    int16_t wp = index;
    int16_t intervall = 0;
    // Kind 6 passes a chart window, so security and interval come from that window's record; a
    // window out of range leaves wp 0, for which tickerVon gives no ticker.
    if (art == 6) {
        wp = 0;
        if (index >= 0 && index <= kChartFensterMax) {
            wp = ChartFenster[static_cast<std::size_t>(index)].WP;
            intervall = ChartFenster[static_cast<std::size_t>(index)].Intervall;
        }
    }
    std::string gewaehlt;
    if (KlangAnzahl > 0) {
        const std::string ticker = tickerVon(wp);
        const int16_t n = std::min<int16_t>(KlangAnzahl, static_cast<int16_t>(KlangTabelle.size() - 1));
        for (int16_t i = 1; i <= n; ++i) {
            const KlangSatz& k = KlangTabelle[static_cast<std::size_t>(i)];
            if (k.Name.empty() || core::RTrim(k.Name) != ticker || k.Art != art) continue;
            // Interval 0 fits every chart: on a chart with interval 2, assignments with 0 and 2
            // pass and one with 3 is skipped.
            if (art == 6 && k.Intervall != 0 && k.Intervall != intervall) continue;
            // The loop runs on, so the last match wins: if entries 2 and 5 both fit, 5 decides,
            // and if its Datei is empty, a kind 3 alarm falls back to qv3.WAV.
            gewaehlt = k.Datei;
        }
    }
    return gewaehlt.empty() ? "qv" + IStr(art) + ".WAV" : gewaehlt;
}

void AlarmKlang(int16_t art, int16_t index)
{
    core::IgnoreErrors([&] {
        if (WaveAlarm == 0) Piepen();
        else SpieleKlang(KlangDateiFuer(art, index), 0, 0);
    });
    // Stands outside the guarded step, so the timer hook runs even when the sound output threw.
    if (DauerKursalarm != 0 && alarm_hooks::DaueralarmTimerEin) alarm_hooks::DaueralarmTimerEin();
}

void SpieleKlang(const std::string& datei, int16_t dauer, int16_t force)
{
    Padd2("Play" + datei);
    const double tag = core::clock::Now();
    // The day's fraction in seconds: 0.5 gives 43200.
    const double jetzt = (tag - std::floor(tag)) * 86400.0;
    // Past midnight the stored time lies ahead of now: it no longer holds anything back.
    if (static_cast<float>(LetzterKlang) > static_cast<float>(jetzt)) LetzterKlang = 0;
    if (force == 0 && jetzt - LetzterKlang < KlangAbstandSekunden) {
        Padd2("Play wird verzögert");
        return;
    }
    Padd2((dauer != 0 ? " Dauer-Alarm " : " Wave-Alarm ") + datei);
    // Held-back calls do not move this mark: with a gap of three seconds and a mark of 100, a call
    // at 102 is dropped and one at 103.5 plays. It is set before the output runs, so a failing
    // device counts as played too.
    LetzterKlang = jetzt;
    MciBefehl(datei);
}

void MciBefehl(const std::string& datei)
{
    if (!alarm_ausgaben::Klang) return;
    try {
        alarm_ausgaben::Klang->Wave(datei);
    } catch (...) {
        // The device's errors are not the alarm's: the log line above is all that remains.
    }
}

void Piepen()
{
    for (int gruppe = 0; gruppe < 3; ++gruppe) {
        for (int i = 0; i < 3; ++i)
            if (alarm_ausgaben::Klang) alarm_ausgaben::Klang->Piep();
        Warte(0.1f);
    }
}

void LoadAlarmTabelle()
{
    const std::string pfad = Basispfad + "alarm2.dat";
    if (DateiDa(pfad) != -1) {
        KlangKapazitaet = 10;
        KlangTabelle.assign(11, KlangSatz{});
        return;
    }
    // A count, then four lines an assignment (name, kind, sound file, interval); the table is
    // numbered in 16 bits.
    constexpr int32_t kHoechstens = 32767 - 10;
    core::Lesebericht l(pfad, std::size_t{kHoechstens} * 4 * 300, core::Lesebericht::Einteilung::Zeilen);
    std::vector<KlangSatz> saetze;
    std::string kopf;
    const bool mitKopf = l.Zeile(kopf);
    const auto anzahl = mitKopf ? l.Wert(kopf, {0, double(kHoechstens), true}) : std::nullopt;
    // A count that is none reads the assignments the file holds.
    const int32_t n = anzahl ? static_cast<int32_t>(*anzahl) : kHoechstens;
    for (int32_t i = 1; i <= n; ++i) {
        KlangSatz k;
        // The end of the file between two assignments stops here; without a readable count this is
        // the normal way out, as n is then only the upper limit.
        if (!l.Zeile(k.Name)) break;
        using core::zahlbereich::Int16;
        const bool ganz = l.Zahl(k.Art, Int16) && l.Zeile(k.Datei) && l.Zahl(k.Intervall, Int16);
        if (!ganz) {
            // One that the file cuts short stays empty.
            l.Vorzeitig();
            break;
        }
        saetze.push_back(k);
    }
    if (anzahl && saetze.size() < static_cast<std::size_t>(n)) l.Vorzeitig();
    // The count stands as read: the assignments the file cuts short stay empty.
    KlangAnzahl = static_cast<int16_t>(anzahl ? n : static_cast<int32_t>(saetze.size()));
    // The ten kept back in kHoechstens make this fit 16 bits: 32757 assignments give exactly
    // 32767.
    KlangKapazitaet = static_cast<int16_t>(KlangAnzahl + 10);
    KlangTabelle.assign(static_cast<std::size_t>(KlangKapazitaet) + 1, KlangSatz{});
    std::copy(saetze.begin(), saetze.end(), KlangTabelle.begin() + 1);
    LeseberichtMelden(l, "Alarmklänge", LeseFolge::WerteErsetzt);
}

void SchreibAlarmTabelle()
{
    core::TextWriter w(Basispfad + "alarm2.dat");
    int16_t n = 0;
    // The count line comes first in the file, so the named entries are counted before any is
    // written. The table itself keeps its gaps: with entry 2 deleted, entry 3 comes back as 2
    // after the next load.
    const int16_t bis = std::min<int16_t>(KlangAnzahl, static_cast<int16_t>(KlangTabelle.size() - 1));
    for (int16_t i = 1; i <= bis; ++i)
        if (!KlangTabelle[static_cast<std::size_t>(i)].Name.empty()) ++n;
    w.line(core::StrTrim(static_cast<int32_t>(n)));
    for (int16_t i = 1; i <= bis; ++i) {
        const KlangSatz& k = KlangTabelle[static_cast<std::size_t>(i)];
        if (k.Name.empty()) continue;
        w.line(k.Name);
        w.line(core::StrTrim(static_cast<int32_t>(k.Art)));
        w.line(k.Datei);
        w.line(core::StrTrim(static_cast<int32_t>(k.Intervall)));
    }
    w.commit();
}

void KlangAnhaengen(const KlangSatz& satz)
{
    // A full table of 10 grows to capacity 20, 21 elements, and the new entry becomes number 11.
    // satz must not refer to an entry of KlangTabelle, since resizing can move them.
    if (KlangAnzahl >= KlangKapazitaet) {
        KlangKapazitaet = static_cast<int16_t>(KlangKapazitaet + 10);
        KlangTabelle.resize(static_cast<std::size_t>(KlangKapazitaet) + 1);
    }
    ++KlangAnzahl;
    KlangTabelle[static_cast<std::size_t>(KlangAnzahl)] = satz;
}

void ResetAlarmKlaenge()
{
    KlangTabelle.assign(11, KlangSatz{});
    KlangAnzahl = 0;
    KlangKapazitaet = 10;
    LetzterKlang = 0;
}

}  // namespace tix
