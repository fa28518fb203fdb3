/*
 * Turns a key or toolbar button into a function number 1..205 and carries it out, mostly on the
 * active chart. Keyhandler asks TastenFunktion for the number and passes it to Funktion, which
 * acts directly or calls a step that another part has registered for it. Functions that change a
 * chart write to its ChartFenster record first and refresh the window afterwards. Steps must be
 * registered before their keys are used; until then those keys do nothing.
 */
#include "charts/mouse/keyhandler.h"

#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/mouse/object_commands.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/window_arrangement.h"
#include "core/boxes.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/number_texts.h"
#include "core/program_finder.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>

namespace tix {

// Changed by functions 134 and 135, which keep it at 1 or more.
float KreisGroesse = 0;
// 0, 1 or 2, from functions 198, 199 and 200.
int16_t WaagerechtModus = 0;

namespace taste_hooks {

namespace {
// One registered step and the function numbers it serves.
struct thSchritt {
    std::vector<int16_t> funktionen;
    Schritt schritt;
};
std::vector<thSchritt>& thSchritte()
{
    // Created on first use, so a registration that runs while other globals are still being set up
    // finds a valid list.
    static std::vector<thSchritt> s;
    return s;
}
const thSchritt* thFinde(int16_t f)
{
    // The first match wins: a second step for the same number is not reached while the earlier one
    // is registered. The result points into the vector, so a later registration can invalidate it.
    for (const thSchritt& s : thSchritte())
        if (std::find(s.funktionen.begin(), s.funktionen.end(), f) != s.funktionen.end()) return &s;
    return nullptr;
}
}  // namespace

void SetzeFenster(std::vector<int16_t> funktionen, Schritt schritt)
{
    // Empty steps are dropped, so Bedient reports only numbers that can really be called.
    if (schritt) thSchritte().push_back({std::move(funktionen), std::move(schritt)});
}

bool Bedient(int16_t f) { return thFinde(f) != nullptr; }

bool Fenster(int16_t f)
{
    const thSchritt* s = thFinde(f);
    if (!s) return false;
    // A copy: the step may register others while it runs.
    const Schritt schritt = s->schritt;
    schritt(f);
    return true;
}

// The numbers Funktion hands on to registered steps, plus 0 for the Alt key. Keep it in line with
// the cases there: a number that gets its own case leaves this list, a new one for a step joins
// it.
std::vector<int16_t> FensterFunktionen()
{
    std::vector<int16_t> f{0, 11, 36, 39, 41, 50, 66, 70, 81, 82, 83, 100, 101, 104, 131, 132, 152, 153, 156, 157,
                           198, 199, 200};
    for (int16_t i = 51; i <= 60; ++i) f.push_back(i);
    for (int16_t i = 168; i <= 177; ++i) f.push_back(i);
    std::sort(f.begin(), f.end());
    return f;
}

void ResetFenster() { thSchritte().clear(); }

// Called by function 49 with the security and the window; may be empty.
std::function<void(int16_t, int16_t)> pivot_texte;
}  // namespace taste_hooks

namespace {

int16_t akt() { return AktChart[0]; }

// Guards the accesses to ChartFenster, as the active chart number may lie outside the windows.
bool gueltig(int16_t n) { return n >= 1 && n <= kChartFensterMax; }

void neu_zeichnen()
{
    const int16_t n = akt();
    if (!gueltig(n)) return;
    // Bauart is cleared before the refresh, here as in wertpapier_wechsel.
    ChartFenster[static_cast<std::size_t>(n)].Bauart = 0;
    chart_auffrischen(ChartFenster[static_cast<std::size_t>(n)].WP, n);
}

void fenster_hook(int16_t f)
{
    taste_hooks::Fenster(f);
}

// Rounded to whole minutes; 0 for an interval outside 1..3 or a security not in the table.
int16_t intervall_minuten(int16_t wp, int16_t intervall)
{
    if (intervall < 1 || intervall > 3 || wp < 1 || wp >= static_cast<int16_t>(IntervallTabelle[static_cast<std::size_t>(intervall)].size()))
        return 0;
    return static_cast<int16_t>(std::lround(IntervallTabelle[static_cast<std::size_t>(intervall)][static_cast<std::size_t>(wp)].IntervallMinuten));
}

// Moves the active chart to the next or previous security, in a circle. With 50 securities, one
// step on from 50 computes 51 and becomes 1, and one step back from 1 computes 0 and becomes 50.
void wertpapier_wechsel(int16_t schritt)
{
    const int16_t n = akt();
    if (!gueltig(n) || WPAnzahl[0] < 1) return;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const int16_t alt = c.WP;
    int16_t s = static_cast<int16_t>(alt + schritt);
    if (s > WPAnzahl[0]) s = 1;
    if (s < 1) s = WPAnzahl[0];
    c.WP = s;
    if (s < static_cast<int16_t>(WPTabelle.size())) {
        const WPSatz& w = WPTabelle[static_cast<std::size_t>(s)];
        c.WPArt = w.Boersenplatz;
        // Belongs to security and interval together, so it must be read again when either changes.
        c.IntervallMinuten = intervall_minuten(s, c.Intervall);
        c.Kurzname = FesterText(w.Ticker, 8);
        c.Name = FesterText(w.Ticker, 24);
    }
    c.Bauart = 0;
    // ChartWP leads from window to security, WPChart back. The way back is cleared only if it
    // still names this window, since another window with the same security may have taken the
    // entry.
    ChartWP[static_cast<std::size_t>(n)] = s;
    // The old security no longer shows in this window; the new one does.
    if (alt >= 0 && alt < static_cast<int16_t>(WPChart.size()) && WPChart[static_cast<std::size_t>(alt)] == n)
        WPChart[static_cast<std::size_t>(alt)] = 0;
    if (s < static_cast<int16_t>(WPChart.size())) WPChart[static_cast<std::size_t>(s)] = n;
    chart_auffrischen(s, n);
}

// Either function switches back to normal when the mode is on. When it is off, 166 sets both flags
// and turns on the protocol, which then stays on, while 167 sets only the first flag.
void fehlerabfang(int16_t f)
{
    if (core::FehlerZeigen) {
        core::FehlerZeigen = core::FehlerZeigen2 = 0;
        Hinweis("Normale Fehlerbehandlung wiederhergestellt!", 0);
    } else if (f == 166) {
        core::FehlerZeigen = core::FehlerZeigen2 = 1;
        ProtokollAn = 1;
        LogAufDisk = -1;
        Hinweis("Normale Fehlerbehandlung abgestellt! - Protokoll an!", 0);
    } else {
        core::FehlerZeigen = 1;
        Hinweis("Debug an! Fehlerabfang aus", 0);
    }
}

}  // namespace

// Returns 0 when the key has no function. shift is a reference because two combinations clear it.
int16_t TastenFunktion(int16_t& shift, int16_t taste, int16_t toolbar)
{
    if (toolbar != 0) {
        if (taste < 0 || taste > 140) return 0;
        // Toolbar buttons have their own table with indexes 0..140 and ignore shift.
        return ToolbarTasten[static_cast<std::size_t>(taste)];
    }
    if (shift == 6) {
        // Becomes -166, which the negative branch below turns into function 166. shift has to be
        // cleared too, or the next check would refuse the key.
        if (taste == 222) taste = -166, shift = 0;
        else if (taste == 192) taste = -167, shift = 0;
    }
    if (!(shift == 0 || (shift == 1 && taste != 16))) return 0;
    // A negative code carries the function number itself: -49 is function 49.
    if (taste < 0) return static_cast<int16_t>(-taste);
    if (taste > 255) return 0;
    // Codes are folded into 0..127 and shifted keys use the upper half of the table: 200 becomes
    // 72, and with shift 200 again. Codes 128 apart therefore share an entry.
    if (taste > 127) taste = static_cast<int16_t>(taste - 128);
    if (shift == 1) taste = static_cast<int16_t>(taste + 128);
    return FunktionsTasten[static_cast<std::size_t>(taste)];
}

// Ranges of consecutive numbers are handled first, single numbers in the switch. n is the active
// chart, fenster the window the key came from; the two can differ.
void Funktion(int16_t f, int16_t fenster)
{
    // Indexed by f - 12, one entry for each of 12..28: function 14 selects mode 7.
    static const int16_t bereichModi[] = {6, 0, 7, 1, 8, 9, 2, 3, 4, 5, 10, 11, 12, 13, 14, 16, 15};
    // Ticks per bar for functions 90..96: 93 selects 10.
    static const int16_t ticks[] = {1, 2, 5, 10, 20, 50, 100};
    const int16_t n = akt();
    if (f >= 1 && f <= 10) {
        // Only a loaded chart can become the active one; otherwise the request is just logged.
        if (ChartGeladen[static_cast<std::size_t>(f)] == 1) {
            AktChart[0] = f;
            chart_nach_vorne(f);
        } else {
            Padd2("Keyhandler N.L" + core::Str(f));
        }
    } else if (f >= 12 && f <= 28) {
        setze_bereich(fenster, bereichModi[f - 12], 0);
    } else if (f >= 29 && f <= 33) {
        setze_zmodus(static_cast<int16_t>(f - 28));
    } else if (f >= 42 && f <= 48) {
        // The pages run on across three places: 42..48 open 0..6, 72..74 open 7..9, and 75 opens
        // 10.
        if (einstell_hooks::Klicksetup) einstell_hooks::Klicksetup(static_cast<int16_t>(f - 42), 0);
    } else if (f >= 72 && f <= 74) {
        if (einstell_hooks::Klicksetup) einstell_hooks::Klicksetup(static_cast<int16_t>(f - 65), 0);
    } else if (f >= 85 && f <= 89) {
        StarteProgramm(static_cast<int16_t>(f - 75));
    } else if (f >= 90 && f <= 96) {
        if (gueltig(n)) setze_verdichtung(n, ticks[f - 90]);
        neu_zeichnen();
    } else if (f >= 97 && f <= 99) {
        if (gueltig(n)) {
            ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
            c.Intervall = static_cast<int16_t>(f - 96);
            c.IntervallMinuten = intervall_minuten(c.WP, c.Intervall);
            // 0 leaves tick mode and shows one bar per interval.
            c.Verdichtung = 0;
        }
        neu_zeichnen();
    } else if (f >= 105 && f <= 124) {
        if (gueltig(n)) {
            // 105 loads "1.SET", 124 loads "20.SET". The visible bar count is then set from the
            // default in the window's record.
            lies_setdatei(IStr(static_cast<int16_t>(f - 104)) + ".SET", n, 1);
            ChartFenster[static_cast<std::size_t>(n)].SichtBalken = ChartFenster[static_cast<std::size_t>(n)].SichtBalkenVorgabe;
        }
        neu_zeichnen();
    } else if (f >= 139 && f <= 143) {
        SyncGruppeMelden(static_cast<int16_t>(f - 138));
    } else if (f >= 146 && f <= 150) {
        // 146 gives 0, while 147..150 give -2..-5: a negative value joins that many interval bars
        // into one.
        if (gueltig(n)) ChartFenster[static_cast<std::size_t>(n)].Verdichtung = f == 146 ? 0 : static_cast<int16_t>(145 - f);
        neu_zeichnen();
    } else if (f >= 178 && f <= 197) {
        // 178..197 are the windows 11..30.
        chart_nach_vorne(static_cast<int16_t>(f - 167));
    } else if (f >= 202 && f <= 205) {
        setze_zmodus(static_cast<int16_t>(f - 175));
    } else {
        switch (f) {
        case 34: loesche_alle_linien(); break;
        case 35: loesche_grafikart(0); break;
        case 36:
            // The step runs only when there are lines to work on.
            if (GeAnzahl > 0) fenster_hook(f);
            else Hinweis("Es sind keine Linien vorhanden", 0);
            break;
        case 37: charts_anordnen(0); break;
        case 38:
            // Only the answer 6 closes the charts.
            if (Frage("Sollen wirklich alle Chartfenster geschlossen werden ?", 2) == 6) Closeallcharts(0);
            break;
        case 49:
            if (taste_hooks::pivot_texte && gueltig(n)) taste_hooks::pivot_texte(ChartFenster[static_cast<std::size_t>(n)].WP, n);
            break;
        case 61: StarteProgramm(0); break;
        case 62: StarteProgramm(1); break;
        case 63: StarteProgramm(3); break;
        case 64: StarteProgramm(4); break;
        case 65: StarteProgramm(7); break;
        case 67: LoescheElemente("'P", "P:", 0); break;
        case 68: LoescheElemente("'P", "P:", 1); break;
        case 69: LoescheElemente("FW:", "FZ:", 1); break;
        case 71: StarteProgramm(8); break;
        case 75:
            if (einstell_hooks::Klicksetup) einstell_hooks::Klicksetup(10, 0);
            break;
        case 76: setze_zmodus(6); break;
        case 77: chart_bild_sichern(77, fenster); break;
        case 78:
            // The picture is saved before the mode changes, and mode 7 is not set again when
            // already active.
            chart_bild_sichern(78, fenster);
            if (ZModus != 7) setze_zmodus(7);
            break;
        case 79: setze_zmodus(8); break;
        case 80: setze_zmodus(9); break;
        case 84: chart_bild_sichern(84, fenster); break;
        case 102:
        case 103:
            if (gueltig(n)) ChartFenster[static_cast<std::size_t>(n)].LogSkala = f == 102 ? 0.0f : 1.0f;
            neu_zeichnen();
            break;
        case 125: wertpapier_wechsel(1); break;
        case 126: wertpapier_wechsel(-1); break;
        case 127: setze_zmodus(10); break;
        case 128: setze_zmodus(11); break;
        case 129: loesche_grafikart(2); break;
        case 130: loesche_grafikart(3); break;
        case 133: setze_zmodus(12); break;
        case 134:
        case 135:
            // Never falls below 1: shrinking from 1 computes 0 and gives 1 again.
            KreisGroesse = std::max(KreisGroesse + (f == 134 ? -1.0f : 1.0f), 1.0f);
            neu_zeichnen();
            break;
        case 136: setze_zmodus(13); break;
        case 137: setze_zmodus(14); break;
        case 138: setze_zmodus(15); break;
        case 144: chart_bild_sichern(144, fenster); break;
        case 145: setze_zmodus(17); break;
        case 151: setze_zmodus(21); break;
        case 154: setze_zmodus(19); break;
        case 155: setze_zmodus(23); break;
        case 158: setze_zmodus(18); break;
        case 159: setze_zmodus(19); break;
        case 160: setze_zmodus(20); break;
        case 161: setze_zmodus(21); break;
        case 162: setze_zmodus(24); break;
        case 163: setze_zmodus(25); break;
        case 164: setze_zmodus(26); break;
        case 165:
            VerteilenLuecken = VerteilenLuecken == -1 ? 0 : -1;
            neu_zeichnen();
            break;
        case 166:
        case 167: fehlerabfang(f); break;
        case 198:
        case 199:
        case 200:
            // Set before the step runs, so that the step can read it.
            WaagerechtModus = static_cast<int16_t>(f - 198);
            fenster_hook(f);
            break;
        case 201: setze_zmodus(34); break;
        case 40: break;  // "Toolbox anzeigen" does nothing
        default:
            // Windows of other parts: protocol, alarms, depots, dialogs, lists, replay ...
            if (f >= 1 && f <= 205) fenster_hook(f);
            break;
        }
    }
}

void Keyhandler(int16_t shift, int16_t fenster, int16_t taste, int16_t toolbar)
{
    // Alt alone with free chart windows hands the key to the main window's menu.
    if (shift == 4 && ChartsFrei[1] == 1 && taste != 0) {
        // The only way to step 0, since the range check below stops 0 for all other keys.
        fenster_hook(0);
        return;
    }
    // shift is this function's own copy, so clearing it does not reach the caller.
    const int16_t f = TastenFunktion(shift, taste, toolbar);
    if (f < 1 || f > 205) return;
    core::Step("Keyhandler ", [&] { Funktion(f, fenster); });
}

}  // namespace tix
