// The floor pivots of the last trading days of a security as drawing objects over the following
// trading day: date-anchored lines and, where ticks cover the span, tick-anchored copies.
#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

#include <cmath>

namespace tix {

namespace {

std::string ohne_blanks_rechts(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// Works backwards from the last finished session: each pass finds one earlier day with prices,
// derives five levels from its high, low and close, and adds them as lines over the trading day
// that follows. D carries over from pass to pass, so no day is used twice.
void pivot_texte(int16_t s, int16_t c, int16_t loeschen)
{
    if (s <= 0 || static_cast<std::size_t>(s) >= WPTabelle.size()) return;
    const WPSatz& wp = WPTabelle[static_cast<std::size_t>(s)];
    double D = std::floor(core::clock::Now());
    const double minutenJetzt = (core::clock::Now() - D) * 1440;
    // Once today's session is over, D moves to tomorrow, so the first step back lands on today;
    // otherwise it lands on yesterday.
    if (wp.StartMinuten + wp.DauerMinuten < minutenJetzt) D += 1;
    if (loeschen != 0) {
        const std::string key = static_cast<std::size_t>(s) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(s)] : std::string();
        Ge_loeschen(key, 0, "'P:", 0, 0);
    }
    // Counts the days passed over because their range was unusable; the next lines drawn are
    // lengthened by it.
    int32_t S = 0;
    for (int16_t k = 1; k <= PivotTage; ++k) {
        float H = 0, L = 0, C = 0, O = 0;
        double N = 0;
        bool gueltig = false;
        while (true) {
            core::PumpEvents();
            D -= 1;
            // Weekday 1 is Sunday and 7 Saturday. Sunday must be tested first: it steps to
            // Saturday, and the next test then steps on to Friday.
            if (core::Weekday(D) == 1) D -= 1;
            if (core::Weekday(D) == 7) D -= 1;
            H = L = C = O = 0;
            HiLoAusKursen(s, D, D + 1 - 0.0001, L, H, C, O, 3);
            if (H == 0 || L == 0 || C == 0) {
                int32_t vol = 0;
                LiesTicks(s, D, D + 1 - 0.0001, L, H, O, C, vol);
            }
            // Nothing from either source ends this pass without lines; the next pass goes on from
            // the day before.
            if (H + L + C == 0.0f) break;
            N = D + 1;
            // The lines begin on the next weekday: after a Friday, N is a Saturday and moves two
            // days to Monday.
            if (core::Weekday(N) == 7) N += 2;
            if (core::Weekday(N) == 1) N += 1;
            if (H > -999999 && L < 999999) {
                gueltig = true;
                break;
            }
            ++S;
            if (S >= 50) break;
        }
        if (!gueltig) continue;
        // With H 110, L 100 and C 105, P is 105, S1 100, S2 95, R1 110 and R2 115.
        const float P = (C + H + L) / 3;
        // Normally one day long; each skipped day adds a day, and each Sunday or Monday met in the
        // loop one more.
        double E = N + S + 1;
        for (int32_t m = 1; m <= S; ++m) {
            const int w = core::Weekday(N + m + 1);
            if (w == 1 || w == 2) E += 1;
        }
        std::string key;
        int16_t intervall = 3, minuten = 0;
        if (c < 1 || c > kChartFensterMax) {
            key = ohne_blanks_rechts(wp.Ticker);
            minuten = static_cast<int16_t>(core::RoundHalfEven(RingZustand(3, s).IntervallMinuten));
        } else {
            const ChartSatz& ch = ChartFenster[static_cast<std::size_t>(c)];
            intervall = ch.Intervall;
            minuten = ch.IntervallMinuten;
            key = ohne_blanks_rechts(ch.Name);
            if (key != ohne_blanks_rechts(wp.Ticker) && Kommandozeile == "XX") Hinweis("!", 0);
        }
        const struct {
            const char* text;
            int16_t typ;
            float wert;
        } stufen[] = {{"'P:P", 4, P}, {"'P:S1", 5, 2 * P - H}, {"'P:S2", 6, P - H + L}, {"'P:R1", 7, 2 * P - L}, {"'P:R2", 8, P - L + H}};
        for (const auto& st : stufen)
            Ge_add(0, 0, 0, 0, 0, c, s, st.typ, N, st.wert, E, st.wert, st.text, key, intervall, minuten, PivotLinienDicke, 0);
        S = 0;
        int32_t r1 = 0, r2 = 0;
        TickSatz t1, t2;
        // The tick copies need a start slot and an end slot that differ. The end is looked up at E
        // - 0.01, about 14 minutes before midnight, to stay within the last day covered.
        suche_tick(s, N, 1, r1, t1);
        suche_tick(s, E - 0.01, 2, r2, t2);
        if (r1 != 0 && r1 != r2) {
            for (const auto& st : stufen)
                Ge_add(0, 0, t1.Datum, t1.Datum, 1, c, s, k == 1 ? 2 : st.typ, r1, st.wert, r2, st.wert, st.text, key, intervall,
                       minuten, PivotLinienDicke, 0);
        }
    }
}

}  // namespace tix
