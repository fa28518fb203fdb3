/*
 * Produces simulated quotes and passes them to the program's quote intake. StartStop prepares a
 * run and, for a replay, opens the file and reads its first line ahead; Timer1 then runs passes in
 * which KursMachen fills the run buffer and the DemoZiele callbacks receive it security by
 * security. DemoKurs and DemoVolumen carry over from quote to quote and are shared with KursSenden
 * and Speedtest, so those tools also move the price of a running feed. Stoppen ends a run, even
 * from inside KursMachen at the end of a file; the loops notice it by DemoAktiv being 0.
 */
#include "feeds/demo/demo_server.h"

#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_file_tools.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "feeds/demo/demo_clock.h"
#include "intake/intake_globals.h"
#include "core/main_window_face.h"
#include "realtime/server_lines.h"
#include "realtime/tick_intake.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

// A run holds at most this many quotes (records 1..100 of the buffer).
constexpr int16_t kLaufMax = 100;

// Time() is a fraction of a day, so noon (0.5) gives 43200.
int32_t dsSekundenHeute() { return static_cast<int32_t>(std::lround(core::clock::Time() * 86400.0)); }

// The rest of the text after its first TAB; empty when it holds none.
std::string dsNachTab(const std::string& t)
{
    const auto p = t.find('\t');
    return p == std::string::npos ? std::string() : t.substr(p + 1);
}

// A tick a line for ten ticks a second all day, each line of four short fields.
constexpr std::size_t kDemodateiBytes = std::size_t{864000} * 64;

// The number at the start of a replay field (it ends at the first blank or TAB) through the
// file's account; one no field can hold keeps the value before.
template <typename T>
void dsFeldZahl(core::Lesebericht& l, const std::string& t, const core::Zahlbereich& b, T& ziel)
{
    const std::string feld = t.substr(0, t.find('\t'));
    if (const auto w = l.Wert(ErstesWort(feld), b)) ziel = static_cast<T>(*w);
}

}  // namespace

// Tickeditor stays empty here; StartStop tests it before the call, and whoever wants the editor
// opened has to fill it in.
DemoZiele StandardDemoZiele()
{
    DemoZiele z;
    z.Mehrere = [](std::span<formats::PufferSatz> lauf, int16_t n, int16_t s) { tick_mehrere(lauf, n, s); };
    z.Einzeln = [](formats::PufferSatz& p, int16_t s) { tick_einzeln(p, s); };
    z.Weiterreichen = [](const formats::PufferSatz& p, int16_t s, int16_t ziel) { kurs_weiterreichen(p, s, ziel); };
    // The hook is looked up at each call and not when the targets are built, so it may be
    // registered after the DemoServer exists.
    z.Minutenpruefung = [] {
        if (haupt_hooks::FeedWache) haupt_hooks::FeedWache();
    };
    z.ChartsAuffrischen = [] { alle_charts_auffrischen(); };
    return z;
}

// With the folder text "kurse/ABC" and 5 March 2024 the name is "kurse/ABC_050324.tsv". WPGewaehlt
// searches for the same pattern, so both must change together.
std::string DemoDateiName(int16_t wp, double tag)
{
    const int t = core::Day(tag), m = core::Month(tag), j = core::Year(tag) % 100;
    auto zwei = [](int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
    return OrdnerVonWP(wp) + "_" + zwei(t) + zwei(m) + zwei(j) + ".tsv";
}

// KursMachen draws a whole number from 0 to 99 and divides it by this, so a smaller divisor means
// a wider spread: a price of 100 gets at most 99 / 1000 = 0.099 to each side, a price of 1500 at
// most 99 / 50 = 1.98.
float DemoSpreadTeiler(float p)
{
    if (p >= 0 && p <= 2) return 10000;
    if (p >= 2 && p <= 200) return 1000;
    if (p >= 200.1f && p <= 10000) return 50;
    return 10;
}

// Halves round away from zero, so "2.5" gives 3.
int32_t DemoZahl(const std::string& text)
{
    const double v = ValVorn(text);
    // The test is written as a negation so that a NaN also ends at 0. Both bounds are exclusive,
    // and what passes still fits an int32_t after rounding.
    if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
    return static_cast<int32_t>(std::lround(v));
}

// One record more than a run holds, because durchlauf counts from 1 and leaves record 0 unused.
DemoServer::DemoServer(DemoZiele ziele) : z_(std::move(ziele)), lauf_(kLaufMax + 1) {}

// Defined here because the header only forward-declares Lesebericht, and the unique_ptr needs the
// complete type to delete it.
DemoServer::~DemoServer() = default;

bool DemoServer::DateiOffen() const { return datei_ != nullptr; }

// The generator is not reseeded by StartStop, so a second run continues the sequence of the first.
// Adding, dropping or reordering a draw changes all later invented quotes of a test that relies on
// the fixed seed.
float DemoServer::Rnd()
{
    // 24 random bits give every float of [0, 1) the same spacing and never 1 itself.
    return static_cast<float>(zufall_() % (1u << 24)) / static_cast<float>(1u << 24);
}

// Splits the security's folder text at its last slash: "kurse/ABC" is searched as "ABC_*.tsv" in
// "kurse", and a text without a slash in ".". The list is emptied first, so a security without a
// folder text ends with no files and DateiWahl at -1.
void DemoServer::WPGewaehlt(int position)
{
    WPListe = position;
    DemoWP = static_cast<int16_t>(position + 1);
    core::Quiet([&] {
        Dateien.clear();
        DateiWahl = -1;
        const std::string basis = OrdnerVonWP(DemoWP);
        if (basis.empty()) return;
        const auto schnitt = basis.find_last_of('/');
        const std::string ordner = schnitt == std::string::npos ? std::string(".") : basis.substr(0, schnitt);
        const std::string name = schnitt == std::string::npos ? basis : basis.substr(schnitt + 1);
        for (const std::string& f : core::fs::List(ordner, name + "_*.tsv")) Dateien.push_back(ordner + "/" + f);
        // An empty list gives -1, which GewaehlteDatei reads as nothing chosen.
        DateiWahl = static_cast<int>(Dateien.size()) - 1;
    });
}

// File names are appended directly to the folder, so this counts on CurrentFolder ending in a
// separator.
void DemoServer::AlleDateien()
{
    Dateien.clear();
    const std::string ordner = core::fs::CurrentFolder();
    for (const std::string& f : core::fs::List(ordner, "*.tsv")) Dateien.push_back(ordner + f);
    DateiWahl = static_cast<int>(Dateien.size()) - 1;
}

// An index outside the list gives an empty name, so callers need no range check of their own.
std::string DemoServer::GewaehlteDatei() const
{
    if (DateiWahl < 0 || DateiWahl >= static_cast<int>(Dateien.size())) return {};
    return Dateien[static_cast<size_t>(DateiWahl)];
}

// The next line of the replay file; one the account refuses comes as an empty line, which
// keeps the price and volume before.
std::optional<std::string> DemoServer::naechste()
{
    std::string z;
    if (!datei_->Zeile(z)) return std::nullopt;
    return datei_->Genommen() ? z : std::string();
}

// Negative input counts as 0, which switches passes off; 1 selects the continuous mode in Timer1.
int32_t DemoServer::TimerIntervall() const { return std::max<int32_t>(0, DemoZahl(Intervall)); }

void DemoServer::dateiSchliessen()
{
    // The report needs the account, so it comes before the reset. With no file open this does
    // nothing, which lets Stoppen run at any time.
    if (datei_) LeseberichtMelden(*datei_, "Ticks zum Abspielen", LeseFolge::ZeilenUebergangen);
    datei_.reset();
    naechsteZeile_.reset();
}

// May be called when nothing runs, and from the middle of a pass. The state is complete before
// ZustandGeaendert is told, since the window reads Beschriftung in that callback.
void DemoServer::Stoppen()
{
    dateiSchliessen();
    DemoAktiv = 0;
    timerAn_ = false;
    Beschriftung = "START";
    if (ZustandGeaendert) ZustandGeaendert(false);
}

// Acts as a toggle: a running feed is stopped, an idle one is started. Each refusal returns before
// DemoAktiv is set, so the feed stays off.
void DemoServer::StartStop()
{
    DemoStart = dsSekundenHeute();
    DemoZaehler = 0;
    if (AbrufInit != 0) {
        Hinweis("Der Demomodus geht nur wenn der normale Kursabruf beendet ist !", 0);
        return;
    }
    if (DemoAktiv != 0) {
        Stoppen();
        return;
    }
    DemoWP = static_cast<int16_t>(WPListe + 1);
    DemoKurs = ValVorn(Startkurs);
    DemoVolumen = 0;
    // Without a file datei_ stays null, and that is what makes KursMachen invent prices.
    if (MitDatei) {
        const std::string name = GewaehlteDatei();
        // Nothing starts here. The first listed file is preselected for the next press, or, with
        // no file listed, the tick editor opens if there is one.
        if (DateiDa(name) == 0) {
            Hinweis("Bitte einen Dateinamen auswählen oder zuerst Demodateien erzeugen!", 0);
            if (!Dateien.empty())
                DateiWahl = 0;
            else if (z_.Tickeditor)
                z_.Tickeditor();
            return;
        }
        datei_ = std::make_unique<core::Lesebericht>(name, kDemodateiBytes, core::Lesebericht::Einteilung::Zeilen);
        // KursMachen always works on a line already read, so the first one has to be fetched
        // before the first pass.
        naechsteZeile_ = naechste();
        // Done before the feed is switched on, so that the removal cannot take quotes of this
        // replay with it.
        if (TicksAutoLoeschen != 0) HeutigeTicksLoeschen();
    }
    const int wt = core::Weekday(core::clock::Date());
    // Only a notice; the feed starts all the same.
    if (wt == 1 || wt == 7) Hinweis("Keine Tickverarbeitung am Wochenende !", 0);
    DemoAktiv = -1;
    timerAn_ = true;
    Beschriftung = "STOP";
    if (ZustandGeaendert) ZustandGeaendert(true);
}

// Every clock tool ends here, so that the minute check runs right after a jump and not only at its
// next regular turn.
void DemoServer::uhrSetzen(int stunde, int minute, int sekunde)
{
    // The computer's clock stays; the program's clock offset moves.
    core::Quiet([&] { SetzeTageszeit(Tageszeit{stunde, minute, sekunde}); });
    if (z_.Minutenpruefung) core::Quiet(z_.Minutenpruefung);
}

// With an open file the quote comes from the line read ahead, otherwise from the clock or the
// random walk. The record is reset first, so nothing of an earlier run stays in it.
bool DemoServer::KursMachen(formats::PufferSatz& p)
{
    p = formats::PufferSatz{};
    bool weiter = true;
    if (datei_) {
        // A skipped line is empty here: neither number is read, and the quote repeats the price
        // and volume before.
        const std::string zeile = naechsteZeile_.value_or(std::string());
        std::string rest = dsNachTab(zeile);
        if (!zeile.empty()) dsFeldZahl(*datei_, rest, core::zahlbereich::Kurs, DemoKurs);
        rest = dsNachTab(rest);
        if (!zeile.empty()) dsFeldZahl(*datei_, rest, core::zahlbereich::Int32, DemoVolumen);
        // Read ahead only after this line's values, so that the account names the line they are on.
        naechsteZeile_ = naechste();
        rest = dsNachTab(rest);
        // The first field is passed over, then come price and volume. A line of four fields has
        // its time in the fourth; with five, the fourth is passed over and the time is taken from
        // the fifth.
        const std::string zeit = rest.find('\t') != std::string::npos ? dsNachTab(rest) : rest;
        // The clock is set before the quote is handed on. With several quotes per run all lines
        // are read first, so the clock then stands at the time of the run's last line.
        if (ZeitSetzen != 0) {
            if (const auto t = ZeitAusText(zeit)) core::Quiet([&] { SetzeTageszeit(*t); });
            if (z_.Minutenpruefung) core::Quiet(z_.Minutenpruefung);
        }
        // Stoppen destroys the account, so all use of datei_ has to come before this. The quote is
        // still completed below, so the last line of the file counts too.
        if (!naechsteZeile_) {
            Stoppen();
            weiter = false;
        }
        p.Volumen = static_cast<float>(DemoVolumen);
        p.Letzter = DemoKurs;
        const float d = DemoSpreadTeiler(DemoKurs);
        p.Brief = DemoKurs + static_cast<float>(core::Int(Rnd() * 100.0f)) / d;
        p.Geld = DemoKurs - static_cast<float>(core::Int(Rnd() * 100.0f)) / d;
        p.Briefgroesse = static_cast<float>(core::Int(Rnd() * 10.0f));
        p.Geldgroesse = static_cast<float>(core::Int(Rnd() * 10.0f) + 10);
        return weiter;
    }
    // The volume is a running total that grows by 0 to 99 with each quote.
    DemoVolumen += static_cast<int32_t>(core::Int(Rnd() * 100.0f));
    if (UhrKurse != 0) {
        const double jetzt = core::clock::Now();
        // The price spells the time: the 14th at 09:35:20 gives 140000 + 900 + 35 + 0.20, about
        // 140935.2 in a float.
        DemoKurs = static_cast<float>(core::Day(jetzt) * 10000 + core::Hour(jetzt) * 100 + core::Minute(jetzt) +
                                      core::Second(jetzt) / 100.0);
    } else {
        // Without drift k lies between -500 and 499; each drift step moves that range by 100, so
        // "++ rauf" gives -300 to 699.
        const double k = core::Int(Rnd() * 1000.0f - 500.0f + static_cast<float>(DemoRichtung) * 100.0f);
        // High prices move in hundredths: at 2000 with k = 250 the price becomes 2002.5. Lower
        // ones divide k by 50000, which without drift is a step of at most 0.01, and keep three
        // decimals.
        if (DemoKurs > 1000) {
            DemoKurs = static_cast<float>(DemoKurs + k / 100.0);
            DemoKurs = static_cast<float>(core::Int(DemoKurs * 100.0) / 100.0);
        } else {
            DemoKurs = static_cast<float>(DemoKurs + k / 50000.0);
            DemoKurs = static_cast<float>(core::Int(DemoKurs * 1000.0) / 1000.0);
        }
        // A walk that falls below zero starts again at 1000.
        if (DemoKurs < 0) DemoKurs = 1000;
    }
    p.Volumen = static_cast<float>(DemoVolumen);
    p.Letzter = DemoKurs;
    p.Brief = DemoKurs + Rnd();
    p.Geld = DemoKurs - Rnd();
    p.Briefgroesse = static_cast<float>(core::Int(Rnd() * 10.0f));
    p.Geldgroesse = static_cast<float>(core::Int(Rnd() * 10.0f) + 50);
    return true;
}

// The two servers are independent; with both switched on the quote goes out twice, as target 1 and
// as target 2.
void DemoServer::weiterreichen(const formats::PufferSatz& p, int16_t s)
{
    if (!z_.Weiterreichen) return;
    if (TCPKursServerAn != 0) core::Quiet([&] { z_.Weiterreichen(p, s, 1); });
    if (DDEServerAn != 0) core::Quiet([&] { z_.Weiterreichen(p, s, 2); });
}

void DemoServer::durchlauf()
{
    if (DurchlaufAnzeige) DurchlaufAnzeige(true);
    const uint32_t t0 = core::clock::TickCount();
    HaplPause = static_cast<int32_t>(t0 - LetztesTickEnde);
    // While LetztesTickEnde is 0 the difference is no pause but the whole tick count, so it is
    // left out of the sum.
    if (LetztesTickEnde != 0) HaplPausenSumme += HaplPause;
    // A run buffer holds 100 quotes; a pass hands on only the records it made.
    const int16_t n = static_cast<int16_t>(std::clamp<int32_t>(DemoZahl(KurseJeLauf), 1, kLaufMax));
    const uint32_t t1 = core::clock::TickCount();
    if (TausendStart == 0) TausendStart = t1;
    const int32_t anzahl = WPAnzahl[0];
    // WPListe counts from 0 and securities from 1, so offset 1 is the chosen security itself. With
    // WPListe 4 and offsets 1 to 3 the pass covers securities 5 to 7. An end before the start, or
    // an empty table, makes no quote.
    const int32_t erster = std::max<int32_t>(1, std::min<int32_t>(anzahl, WPListe + DemoZahl(OffsetVon)));
    const int32_t letzter = std::min<int32_t>(anzahl, WPListe + DemoZahl(OffsetBis));
    if (!Pause) {
        // DemoAktiv is tested for each security because a call made within the pass can stop the
        // feed.
        for (int32_t s = erster; s <= letzter && DemoAktiv != 0; ++s) {
            DemoWP = static_cast<int16_t>(s);
            int16_t gemacht = 0;
            bool ende = false;
            for (int16_t j = 1; j <= n && !ende; ++j) {
                ++DemoZaehler;
                ende = !KursMachen(lauf_[static_cast<size_t>(j)]);
                ++TausendZaehler;
                // When the file ends within a run, gemacht is smaller than n, and the intake gets
                // only the records made in this run.
                gemacht = j;
            }
            // Sent before Mehrere, which receives the buffer writable and could change the record.
            weiterreichen(lauf_[1], DemoWP);
            if (z_.Mehrere) core::Quiet([&] { z_.Mehrere(lauf_, gemacht, DemoWP); });
            if (ende) break;
        }
    }
    LetzterDurchlaufMs = core::clock::TickCount() - t1;
    if (TausendZaehler > 1000) {
        Padd2(core::Str(static_cast<int32_t>(core::clock::TickCount() - TausendStart)) + "/1000");
        TausendZaehler = 0;
    }
    HaplZeitSumme += static_cast<int32_t>(core::clock::TickCount() - t1);
    const double sekunden = core::clock::Time() * 86400.0 - DemoStart;
    // Keeps the division from 0 at the very start. Past midnight Time() begins again below
    // DemoStart, and the last text stays.
    if (sekunden > 0)
        KurseText = core::Str(DemoZaehler) + core::Str(static_cast<float>(sekunden)) +
                    core::Str(static_cast<int32_t>(core::Int(DemoZaehler / sekunden)));
    if (DurchlaufAnzeige) DurchlaufAnzeige(false);
    if (Anzeigen) Anzeigen();
}

// With interval 1 this call does not return between passes, so events are handled only by
// PumpEvents. These can bring the next timer call, which imDurchlauf_ turns away.
void DemoServer::Timer1()
{
    if (imDurchlauf_ || !timerAn_ || DemoAktiv == 0 || TimerIntervall() == 0) return;
    imDurchlauf_ = true;
    for (;;) {
        const int32_t vorher = DemoZaehler;
        durchlauf();
        if (DemoAktiv == 0 || TimerIntervall() != 1) break;
        // A paused pass makes no quote, so the loop also yields then, or it would never end.
        if (DemoZaehler % 100 == 0 || DemoZaehler == vorher) core::PumpEvents();
        // Tested again because the events just handled may have stopped the feed or changed the
        // interval.
        if (DemoAktiv == 0 || !timerAn_ || TimerIntervall() != 1) break;
    }
    imDurchlauf_ = false;
}

// Finds the first and last of today's records, turns both into positions counted from the oldest
// ring slot and has that stretch removed by reset_gd.
void DemoServer::HeutigeTicksLoeschen()
{
    const int16_t s = static_cast<int16_t>(WPListe + 1);
    core::Quiet([&] {
        if (s < 1 || s > WPAnzahl[0]) return;
        const double heute = core::clock::Date();
        int32_t a = 0, b = 0;
        TickSatz t;
        suche_tick(s, heute, 2, a, t);
        suche_tick(s, heute + 0.99, 1, b, t);
        if (a < 1 || b < 1) return;
        const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
        const int32_t kap = w.TickKapazitaet;
        if (kap <= 0) return;
        // The slot after TickZeiger is position 1 and TickZeiger itself is the last. With capacity
        // 1000 and TickZeiger 300, record 951 becomes 651 and record 300 becomes 1000, so 350
        // ticks go although they wrap round the end of the ring. The second modulo keeps a
        // negative remainder out.
        const auto pos = [&](int32_t satz) { return ((satz + kap - w.TickZeiger - 1) % kap + kap) % kap + 1; };
        const int32_t pa = pos(a), pb = pos(b);
        if (pb < pa) return;
        reset_gd(s, pa, pb - pa + 1);
        if (z_.ChartsAuffrischen) z_.ChartsAuffrischen();
    });
}

void DemoServer::NaechsteMinuteSetzen()
{
    const double jetzt = core::clock::Now();
    const auto t = NaechsteMinute(core::Hour(jetzt), core::Minute(jetzt));
    if (!t) return;
    uhrSetzen(t->stunde, t->minute, t->sekunde);
}

void DemoServer::StundeSetzen(int stunde) { uhrSetzen(stunde, 0, 0); }

void DemoServer::EineStundeWeiter()
{
    const Tageszeit t = PlusEineStunde(core::Hour(core::clock::Now()));
    uhrSetzen(t.stunde, t.minute, t.sekunde);
}

// Works whether or not the feed runs. Ask and bid lie 0.1 above and below the price.
void DemoServer::KursSenden()
{
    DemoWP = static_cast<int16_t>(WPListe + 1);
    DemoVolumen = DemoZahl(EinzelVolumen);
    DemoKurs = ValVorn(EinzelKurs);
    formats::PufferSatz p;
    p.Volumen = static_cast<float>(DemoVolumen);
    p.Letzter = DemoKurs;
    p.Brief = DemoKurs + 0.1f;
    p.Geld = DemoKurs - 0.1f;
    weiterreichen(p, DemoWP);
    if (z_.Einzeln) core::Quiet([&] { z_.Einzeln(p, DemoWP); });
}

// Times up to 32767 single quotes and logs the milliseconds. They go through Einzeln one by one,
// not through the run buffer.
void DemoServer::Speedtest()
{
    const int32_t n = std::clamp<int32_t>(DemoZahl(SpeedAnzahl), 0, 32767);
    // Read once, because events pumped in the loop can copy the window's fields in again.
    const bool doEvents = SpeedDoEvents;
    const uint32_t t = core::clock::TickCount();
    // At least 1, or the modulo below would divide by zero with an empty table.
    const int32_t anzahl = std::max<int32_t>(1, WPAnzahl[0]);
    for (int32_t i = 1; i <= n; ++i) {
        DemoVolumen += static_cast<int32_t>(core::Int(Rnd() * 100.0f));
        DemoKurs = static_cast<float>(
            DemoKurs + core::Int(Rnd() * 1000.0f - 500.0f + static_cast<float>(DemoRichtung) * 100.0f) / 100.0);
        if (DemoKurs < 0) DemoKurs = 1000;
        formats::PufferSatz p;
        p.Volumen = static_cast<float>(DemoVolumen);
        p.Letzter = DemoKurs;
        p.Brief = DemoKurs + Rnd();
        p.Geld = DemoKurs - Rnd();
        // Spreads the quotes over all securities in turn: with three of them, i = 1, 2, 3 goes to
        // 2, 3, 1.
        const auto s = static_cast<int16_t>(i % anzahl + 1);
        weiterreichen(p, s);
        if (z_.Einzeln) core::Quiet([&] { z_.Einzeln(p, s); });
        if (doEvents) core::PumpEvents();
    }
    Padd2(core::Str(static_cast<int32_t>(core::clock::TickCount() - t)));
}

void DemoServer::AnbieterAktivieren()
{
    // No selection (-1) leaves Datenquelle as it is.
    if (AnbieterWahl >= 0 && AnbieterWahl <= 5) Datenquelle = static_cast<int16_t>(AnbieterWahl);
}

std::string DemoServer::ZeittestFrage(const std::string& von, const std::string& bis) const
{
    return "Dieser Test zerstört die Daten von " + OrdnerVonWP(static_cast<int16_t>(DemoZahl(von))) + " bis " +
           OrdnerVonWP(static_cast<int16_t>(DemoZahl(bis)));
}

void DemoServer::Zeittest(const std::string& jeBlock, const std::string& von, const std::string& bis,
                          ListControl& liste)
{
    // Limits the typed numbers to what exists: with 10 securities, "8" to "3" becomes 8 to 8. The
    // upper limit is kept at 1 or more even for an empty table, since std::clamp needs its bounds
    // in order; the return after it then ends the call.
    const auto n = static_cast<int16_t>(std::clamp<int32_t>(DemoZahl(jeBlock), 1, 100));
    const auto a = static_cast<int16_t>(std::clamp<int32_t>(DemoZahl(von), 1, std::max<int16_t>(1, WPAnzahl[0])));
    const auto b = static_cast<int16_t>(std::clamp<int32_t>(DemoZahl(bis), a, std::max<int16_t>(1, WPAnzahl[0])));
    if (WPAnzahl[0] < 1) return;
    core::Quiet([&] { tick_benchmark(n, liste, a, b); });
}

}  // namespace tix
