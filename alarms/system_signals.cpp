/*
 * Turns a chart's signal rows into one status record per chart and reports it through
 * AlarmAusloesen. It finds the newest bar with a signal, replays the position state from bar 1 up
 * to it, then walks back to where that state began. The record also carries results from one call
 * to the next: its old time and status are compared with the new ones before they are overwritten.
 */
#include "alarms/system_signals.h"

#include "alarms/alarm_calls.h"
#include "alarms/alarm_outputs.h"
#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/runtime/clock.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "formulas/formula_host.h"
#include "data/quotes/quote_row.h"

#include <vector>

namespace tix {

// Only single signals and an exit paired with an entry or exit of the other side have a name; 3 (L
// with XL) or 5 (L with S) gives code 8, "ERR".
void signal_name(int16_t bits, int16_t& code, std::string& text)
{
    switch (bits) {
    case 0: code = 0, text = "-"; break;
    case 1: code = 1, text = "L"; break;
    case 2: code = 2, text = "XL"; break;
    case 4: code = 3, text = "S"; break;
    case 6: code = 4, text = "S/XL"; break;
    case 8: code = 5, text = "XS"; break;
    case 9: code = 6, text = "L/XS"; break;
    case 10: code = 7, text = "XL/XS"; break;
    default: code = 8, text = "ERR"; break;
    }
}

namespace {

// A missing row or a bar outside it reads as 0, which the callers take as no signal or no bar.
float wertVon(const formulas::Reihen& f, int zeile, int32_t i)
{
    const float* z = f.Zeile(zeile);
    return z && i >= 0 && i < f.laenge ? z[i] : 0.0f;
}

double balkenZeit(int16_t chart, const ChartSatz& c, int32_t j)
{
    if (c.Verdichtung > 0) return alarm_hooks::TickBalkenZeit ? alarm_hooks::TickBalkenZeit(chart, j) : 0;
    const auto iv = static_cast<std::size_t>(c.Intervall);
    if (iv < 1 || iv > 3 || c.WP < 1 || static_cast<std::size_t>(c.WP) >= IntervallTabelle[iv].size()) return 0;
    const int32_t kap = IntervallTabelle[iv][static_cast<std::size_t>(c.WP)].Kapazitaet;
    if (kap <= 0) return 0;
    const int64_t m = c.Verdichtung < 0 ? -c.Verdichtung : 1;
    // Wraps into the ring's slots 1..kap; with kap 100, ErsterSlot 99, m 1 and j 4 this is 101 %
    // 100 + 1 = 2. With m above 1 it is the last slot of the compressed bar.
    const int64_t slot = ((static_cast<int64_t>(c.ErsterSlot) + m * j - 2) % kap + kap) % kap + 1;
    return BarZeit(static_cast<int32_t>(slot), c.Intervall, c.WP);
}

}  // namespace

void systemsignal_alarme(int16_t chart, const formulas::Reihen& S, const formulas::Reihen& Q)
{
    if (chart < 0 || chart > kChartFensterMax) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(chart)];
    HSSignalStand& r = Systemsignale[static_cast<std::size_t>(chart)];
    const int32_t n = c.Anzahl;
    // Scrolled back: the view's newest bar is not the market's.
    if (c.FreiRechtsVorgabe > c.FreiRechts) return;
    const double jetzt = core::clock::Now();
    // During a pause the record stays untouched, so a signal arriving meanwhile is found by the
    // first call after it.
    if (!(jetzt > r.HsStopBis)) return;

    const auto bitsVon = [&](int32_t j) {
        int16_t b = 0;
        for (int k = 1; k <= 4; ++k)
            if (wertVon(S, k, j) != 0) b = static_cast<int16_t>(b | (1 << (k - 1)));
        return b;
    };
    int32_t neuester = 0, signalBar = 0;
    int16_t signalBits = 0;
    for (int32_t i = n; i >= 1; --i) {
        if (wertVon(Q, 1, i) == 0) continue;
        if (neuester == 0) neuester = i;
        signalBits = bitsVon(i);
        if (signalBits != 0) {
            signalBar = i;
            break;
        }
    }
    if (signalBar == 0) {
        r.HsUnfixiert = r.HsStatus = 0;
        r.HsSignalzeit = 0;
        r.HsSignalkurs = 0;
        return;
    }

    std::vector<int16_t> zustand(static_cast<std::size_t>(signalBar) + 1, 0);
    // 0 is flat, 1 long, 2 short. Entries are tested before exits, so bits 6 (XL with S) turn long
    // into short, and an exit closes only its own side.
    int16_t z = 0;
    for (int32_t j = 1; j <= signalBar; ++j) {
        // Skipped bars keep 0 in zustand, which would look like flat, so the walk back has to skip
        // them too.
        if (wertVon(Q, 1, j) == 0) continue;
        const int16_t b = bitsVon(j);
        if ((b & 1) != 0) z = 1;
        else if ((b & 4) != 0) z = 2;
        else if ((z == 1 && (b & 2) != 0) || (z == 2 && (b & 8) != 0)) z = 0;
        zustand[static_cast<std::size_t>(j)] = z;
    }
    const int16_t aktuell = zustand[static_cast<std::size_t>(signalBar)];
    r.HsPruefzeit = jetzt;
    r.HsKurs = c.WP >= 1 && static_cast<std::size_t>(c.WP) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<std::size_t>(c.WP)].Last : 0;
    r.HsUnfixiert = 0;

    for (int32_t j = signalBar - 1; j >= 1; --j) {
        if (wertVon(Q, 1, j) == 0) continue;
        if (zustand[static_cast<std::size_t>(j)] == aktuell) continue;
        int32_t start = j + 1;
        while (start <= n && wertVon(Q, 1, start) == 0) ++start;
        const double zeit = balkenZeit(chart, c, start);
        // Needs the previous HsSignalzeit, so it comes before the assignment below. If the state
        // began at bar 10 last time and now begins at bar 6, the stored time is later and 2 is
        // added.
        r.HsUnfixiert = static_cast<int16_t>((start == neuester ? 1 : 0) + (r.HsSignalzeit > zeit ? 2 : 0));
        r.HsSignalzeit = zeit;
        r.HsSignalkurs = wertVon(Q, 1, start);
        break;
    }

    int16_t code = 0;
    std::string text;
    signal_name(signalBits, code, text);
    int16_t u = 0;
    if ((r.HsUnfixiert & 1) != 0) {
        text = "(" + text + ")";
        u = 128;
    }
    // HsStatus may still hold the 128, so an unfixed L compares 1 with 129 and counts as changed
    // on each evaluation.
    float geaendert = code != r.HsStatus ? 1.0f : 0.0f;
    // Keeps the last status without the 128, before HsStatus is replaced.
    if ((r.HsStatus & 128) == 0) r.HsFixStatus = r.HsStatus;
    r.HsStatus = static_cast<int16_t>(code + u);
    float wert = code;
    if (alarm_calls::AlarmAusloesen) alarm_calls::AlarmAusloesen(4, chart, geaendert, wert, text);
}

}  // namespace tix
