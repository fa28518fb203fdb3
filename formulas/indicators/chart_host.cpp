/*
 * Answers the formula engine's questions about chart windows from the global window records, the
 * quote ring and the chart_feld callback. Most lookups go through fensterSatz, which filters out
 * window numbers that are out of range or show nothing; the callers then return zero or leave
 * their output alone. Bar dates are the base for the rest: the time texts and the day starts are
 * both derived from FensterBarDatum. ChartFormelHost itself has no data and mainly forwards to
 * these functions.
 */
#include "formulas/indicators/chart_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/indicator_library.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"

namespace tix {

// Can be empty, so readers test it before they call it.
std::function<bool(int16_t, int32_t, std::array<float, 21>&)> chart_feld;

namespace {

// Gives null for a number outside 1..kChartFensterMax and for a window whose WP is 0, so callers
// need one test before they use Intervall and WP as keys into the ring.
const ChartSatz* fensterSatz(int16_t w)
{
    if (w < 1 || w > kChartFensterMax) return nullptr;
    const ChartSatz& c = ChartFenster[w];
    return c.WP != 0 ? &c : nullptr;
}

}  // namespace

double FensterBarDatum(int16_t w, int32_t b)
{
    const ChartSatz* c = fensterSatz(w);
    if (!c) return 0.0;
    if (c->Verdichtung > 0) {
        // Tick charts keep each bar's date in the halves of fields 11 and 12.
        std::array<float, 21> werte{};
        // Written as a negated comparison so that a NaN in field 1 also counts as no bar.
        if (!chart_feld || !chart_feld(w, b, werte) || !(werte[1] > 0)) return 0.0;
        double d;
        // The two floats are raw halves of a double, so their bytes are copied; a numeric
        // conversion would destroy the date.
        std::memcpy(&d, &werte[11], 4);
        std::memcpy(reinterpret_cast<char*>(&d) + 4, &werte[12], 4);
        return d;
    }
    const IntervallSatz& iv = RingZustand(c->Intervall, c->WP);
    if (iv.Kapazitaet <= 0) return 0.0;
    // A negative Verdichtung means that one window bar covers that many ring bars, and the slot
    // below is that of the last one: with -5, bar 1 ends at ErsterSlot + 4.
    const int64_t m = c->Verdichtung < 0 ? -c->Verdichtung : 1;
    // Slots run from 1 to Kapazitaet and wrap round. With ErsterSlot 98, capacity 100 and m = 1,
    // bar 5 gives 101 % 100 + 1 = slot 2. Adding the capacity before the second modulo keeps the
    // result in range for b below 1.
    const int64_t slot = ((int64_t(c->ErsterSlot) + m * b - 2) % iv.Kapazitaet + iv.Kapazitaet) % iv.Kapazitaet + 1;
    return BarZeit(static_cast<int32_t>(slot), c->Intervall, c->WP);
}

std::string FensterBarZeitText(int16_t w, int32_t b)
{
    const double d = FensterBarDatum(w, b);
    return d != 0 ? ZeitStempel12(d) : std::string();
}

void Bereichstabelle()
{
    // Starting from zeros means that windows without data read as 0 and not as their previous bar.
    Bereiche.assign(31, std::vector<float>(21, 0.0f));
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        const ChartSatz* c = fensterSatz(w);
        if (!c || !chart_feld) continue;
        std::array<float, 21> werte{};
        if (!chart_feld(w, std::min(c->LetzterBalken, c->AnzeigeBis), werte)) {
            Padd2("no qkf");
            continue;
        }
        for (int f = 1; f <= 20; ++f) Bereiche[w][f] = werte[f];
    }
}

void letzte_bar_zeit(int16_t fenster, std::vector<int32_t>& positionen, int16_t& anzahl)
{
    const ChartSatz* c = fensterSatz(fenster);
    if (!c || c->Anzahl < 1) return;
    const int32_t kapazitaet = RingZustand(c->Intervall, c->WP).Kapazitaet;
    const double erster = FensterBarDatum(fenster, 1), letzter = FensterBarDatum(fenster, c->Anzahl);
    if (erster == 0 || letzter == 0) return;
    const double ende = std::floor(letzter) + 0.01;
    // The whole part of a date is its day. The search time lies 0.01 day, about 14 minutes, after
    // midnight: a first bar at 100.4 starts the search at 101.01.
    for (double d = std::floor(erster) + 1.01; d <= ende; d += 1) {
        int32_t p = SucheBar(d, c->Intervall, c->WP) - c->ErsterSlot;
        // The difference is negative when the ring has wrapped: slot 3 with ErsterSlot 98 and
        // capacity 100 gives -95, then 5. In an uncompressed window slot 3 is bar 6, so the value
        // names the bar before it.
        if (p < 0) p += kapazitaet;
        // Entries are appended from anzahl + 1 on; the caller sets anzahl to its starting value,
        // and index 0 stays unused.
        ++anzahl;
        if (static_cast<size_t>(anzahl) >= positionen.size()) positionen.resize(static_cast<size_t>(anzahl) + 1);
        positionen[anzahl] = p;
    }
}

formulas::Reihen ReihenVon(Reihenblock& block, std::array<float*, 7>& zeiger)
{
    int32_t laenge = 0;
    for (int r = 1; r <= 6; ++r) {
        zeiger[r] = block.Reihe[r].data();
        // The shortest of the six rows decides the length, so an index valid for the view is valid
        // in each row.
        laenge = r == 1 ? static_cast<int32_t>(block.Reihe[r].size())
                        : std::min(laenge, static_cast<int32_t>(block.Reihe[r].size()));
    }
    zeiger[0] = nullptr;
    // The view works on the memory of zeiger and block, so both must outlive it and the rows must
    // not be resized meanwhile.
    return formulas::Reihen{zeiger.data(), 6, laenge};
}

void* ChartFormelHost::Routine(const char* name) { return Qvx6.Einsprung(name); }
// Inside the class the bare name would find this method, hence the tix:: here and in Hinweis.
int16_t ChartFormelHost::Kursfelder() const { return tix::Kursfelder; }
int16_t ChartFormelHost::Zuordnung(int t, int e) const { return KursfeldZuordnung[t][e]; }
std::string ChartFormelHost::Vorlauf(const std::string& formel) const { return OhneDoppelBlank(formel); }
void ChartFormelHost::Hinweis(const std::string& text) { tix::Hinweis(text, 0); }
void ChartFormelHost::Log(const std::string& text) { Padd2(text); }

float ChartFormelHost::Bereich(int a, int b)
{
    // The whole table is refilled for each value read, so the result follows the current bars, at
    // the cost of one chart_feld call per open window.
    Bereichstabelle();
    if (a < 0 || a > 30 || b < 0 || b > 20) return 0.0f;
    return Bereiche[a][b];
}

std::string ChartFormelHost::BarZeitText(int16_t fenster, int32_t b) { return FensterBarZeitText(fenster, b); }
double ChartFormelHost::BarDatum(int16_t fenster, int32_t b) { return FensterBarDatum(fenster, b); }

int32_t ChartFormelHost::Balkenanzahl(int16_t fenster) const
{
    // Unlike fensterSatz this accepts window 0 and does not look at WP.
    return fenster >= 0 && fenster <= kChartFensterMax ? ChartFenster[fenster].Anzahl : 0;
}

int16_t ChartFormelHost::IntervallMinuten(int16_t fenster) const
{
    return fenster >= 0 && fenster <= kChartFensterMax ? ChartFenster[fenster].IntervallMinuten : 0;
}

int16_t ChartFormelHost::BalkenProTag(int16_t fenster) const
{
    const ChartSatz* c = fensterSatz(fenster);
    return c ? RingZustand(c->Intervall, c->WP).BarsJeTag : 0;
}

void ChartFormelHost::Tagesanfaenge(int16_t fenster, std::vector<int32_t>& positionen, int16_t& anzahl)
{
    letzte_bar_zeit(fenster, positionen, anzahl);
}

ChartFormelHost& ChartHost()
{
    static ChartFormelHost host;
    return host;
}

}  // namespace tix
