/*
 * Keeps a chart's view as two counts from the current slot: SichtBalken positions back and
 * FreiRechts positions to the right, negative when the view ends in the past. setze_bereich
 * changes these counts for a command, sets Bauart to 0 and asks for a redraw; chartbereich_setzen
 * later turns them into a first slot and a number of positions, cut to what the ring holds. Moving
 * the view shifts both counts by the same amount in opposite directions, so its width stays.
 * BereichsbefehlZeit ties one command to the next, which lets fast scrolling postpone the drawing
 * objects.
 */
#include "charts/windows/visible_range.h"

#include "charts/chart_record.h"
#include "charts/windows/bereichswahl.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/number_fields.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tix {

float BereichZeitraum = 0;
std::string BereichDatum;
int32_t BereichOffset = 0;
uint32_t BereichsbefehlZeit = 0;

namespace bereich_hooks {
std::function<void()> TimerLinienEin;
}

namespace {

ChartSatz& rec(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

// Bars of a stock-folder security: the last day of the open folder that holds data (its day
// count when none is recorded); the folder's stock records carry no count of their own.
int32_t ordnerBalken()
{
    return OrdnerKopf.LetzterTag > 0 ? OrdnerKopf.LetzterTag : OrdnerKopf.Tage;
}

void neuZeichnen(int16_t n) { chart_auffrischen(rec(n).WP, n); }

// Counts raw slots, not merged positions: Verdichtung 0 or below reads the interval's ring, above
// 0 the security's tick ring.
int32_t ringKapazitaet(const ChartSatz& c)
{
    if (c.Verdichtung < 1) return RingZustand(c.Intervall, c.WP).Kapazitaet;
    return WPTabelle.at(static_cast<std::size_t>(c.WP)).TickKapazitaet;
}

// Modes 1 and 7 go forward, 0 and 6 back; 6, 7 or flag 0x80 multiply the step.
void scrollen(int16_t n, int16_t modus, int16_t flags)
{
    ChartSatz& c = rec(n);
    int32_t a = 1;
    if (modus > 5 || (flags & 0x80) != 0) {
        if (ScrollMultiplikator == 0) ScrollMultiplikator = 5;
        a = ScrollMultiplikator;
    }
    int32_t s = 0;
    // A negative ScrollSchritt is a fixed number of positions, otherwise it is a percentage of the
    // width without Vorlauf: 50 with Anzahl 115 and Vorlauf 20 gives 47.5, rounded to 48. If
    // Vorlauf leaves no width, the full Anzahl is used.
    if (ScrollSchritt < 0) {
        s = std::abs(static_cast<int32_t>(ScrollSchritt)) * a;
    } else {
        s = core::CLng(ScrollSchritt / 100.0 * a * (c.Anzahl - c.Vorlauf));
        if (s < 1) s = core::CLng(ScrollSchritt / 100.0 * a * c.Anzahl);
    }
    const int32_t raum = ringKapazitaet(c) - c.SichtBalken;
    c.NeuaufbauAnforderung = 0;
    if (modus == 1 || modus == 7) {
        c.SichtBalken = std::max<int32_t>(1, c.SichtBalken - s);
        c.FreiRechts += s;
    } else {
        // The way back ends at the ring's capacity: with 158 of 160 slots in view, a step of 288
        // shrinks to 2. If the view is already larger than the ring, raum is negative and pulls it
        // back to the capacity.
        s = std::min(s, raum);
        c.SichtBalken += s;
        c.FreiRechts -= s;
    }
    // At least 50 positions stay in view, and 50 beyond Vorlauf. Only FreiRechts is changed, so
    // the left edge keeps its place: 58 and -43 become 58 and -8, then with Vorlauf 20 they become
    // 58 and 12.
    if (c.SichtBalken + c.FreiRechts <= 49) c.FreiRechts = 50 - c.SichtBalken;
    if (c.SichtBalken + c.FreiRechts < c.Vorlauf + 50) c.FreiRechts = c.Vorlauf + 50 - c.SichtBalken;
    c.Bauart = 0;
    const uint32_t jetzt = core::clock::TickCount();
    // BereichsbefehlZeit still holds the previous command's time, since setze_bereich renews it
    // only at its end. The unsigned difference stays right when the tick counter wraps.
    if (jetzt - BereichsbefehlZeit < 500) {
        const int16_t alt = LinienTexteAus;
        LinienTexteAus = 1;
        neuZeichnen(n);
        LinienTexteAus = alt;
        // The drawing objects left out of this redraw become due half a second later, and the hook
        // starts the timer for them.
        LinienRedrawZeit = jetzt + 500;
        if (bereich_hooks::TimerLinienEin) bereich_hooks::TimerLinienEin();
    } else {
        neuZeichnen(n);
    }
}

}  // namespace

void reset_zoomfelder(int16_t n)
{
    ChartSatz& c = rec(n);
    c.SkalaVon = c.SkalaBis = 0;
    for (float* f : {&c.Zoom4Von, &c.Zoom4Bis, &c.Zoom5Von, &c.Zoom5Bis, &c.Zoom13Von, &c.Zoom13Bis, &c.Zoom14Von,
                     &c.Zoom14Bis, &c.Zoom15Von, &c.Zoom15Bis, &c.Zoom16Von, &c.Zoom16Bis, &c.Zoom17Von, &c.Zoom17Bis,
                     &c.Zoom18Von, &c.Zoom18Bis, &c.Zoom19Von, &c.Zoom19Bis, &c.Zoom20Von, &c.Zoom20Bis, &c.Zoom12Von,
                     &c.Zoom12Bis})
        *f = 0;
}

// k has the meaning of Verdichtung. Without a security or with an empty ring the record stays as
// it is; otherwise ErsterSlot and Anzahl are set, and SichtBalken and FreiRechts may be cut.
void chartbereich_setzen(int16_t n, int16_t k)
{
    ChartSatz& c = rec(n);
    if (c.WP == 0) return;
    const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(c.WP));
    if (w.Art == wpart::Extern) {
        const int32_t N = ordnerBalken();
        c.ErsterSlot = N - c.SichtBalken;
        if (c.ErsterSlot <= 0) {
            c.SichtBalken = N;
            c.ErsterSlot = 1;
        }
        c.Anzahl = c.SichtBalken + c.FreiRechts;
        if (c.Anzahl < 0) {
            c.Anzahl = 20;
            c.FreiRechts = 20 - c.SichtBalken;
        }
        return;
    }
    int32_t C = 0, b = 0, jetzt = 0;
    if (k > 0) {
        C = w.TickKapazitaet;
        // For ticks the current position is the write pointer itself.
        b = jetzt = w.TickZeiger;
    } else {
        const IntervallSatz& iv = RingZustand(c.Intervall, c.WP);
        C = iv.Kapazitaet;
        b = iv.Zeiger;
        jetzt = SucheBar(core::clock::Now(), c.Intervall, c.WP);
    }
    if (C == 0) return;
    int32_t f = 0, g = 0;
    // f counts the slots from the pointer up to now, g the rest, and together they make C. In a
    // ring of 160 with pointer 150 and now 20, f is 30 and g 130. Ticks have to take this branch,
    // because with equal pointers the other would give f = 0 instead of the whole ring.
    if (k > 0 || jetzt < b) {
        g = b - jetzt;
        f = C + jetzt - b;
    } else {
        f = jetzt - b;
        g = C - f;
    }
    if (k == 0) {
        if (c.SichtBalken > f) {
            c.SichtBalken = f;
            // The right edge would lie before the oldest slot, so it moves until 20 positions
            // remain.
            if (c.FreiRechts + f < 0) c.FreiRechts = 20 - f;
        }
        f = std::min(f, c.SichtBalken);
        g = std::min(g, c.FreiRechts);
        // Slots count from 1, so the wrap is done on a base of 0 and 1 added back: C 160, now 20
        // and f 30 give 149 + 1 = 150.
        c.ErsterSlot = ((C + jetzt - f - 1) % C + C) % C + 1;
        c.Anzahl = g + f;
        return;
    }
    const int32_t m = std::abs(static_cast<int32_t>(k));
    // A started group counts as a position once it holds a tenth of its slots: 37 slots by 5 give
    // 8.3 and so 8, while 35 give 7.
    int32_t F = static_cast<int32_t>(std::floor(static_cast<double>(f) / m + 0.9));
    int32_t G = static_cast<int32_t>(std::floor(static_cast<double>(g) / m)) - 1;
    if (c.SichtBalken > F) {
        c.SichtBalken = F;
        if (c.FreiRechts + F < 0) c.FreiRechts = 20 - F;
    }
    F = std::min(F, c.SichtBalken);
    G = std::min(G, c.FreiRechts);
    // Slots still missing until the current group is full. With m 5 and now 23 the group ends at
    // 25, so 2; adding them keeps the first slot on the same grid of groups.
    const int32_t wfehlt = (m - 1) - ((jetzt - 1) % m + m) % m;
    int64_t erster = ((static_cast<int64_t>(C) + jetzt - static_cast<int64_t>(m) * F - 1) % C + C) % C + 1 + wfehlt;
    if (k < 0) {
        const int32_t L = core::CLng(static_cast<double>(m) * c.IntervallMinuten);
        const double t = BarZeit(static_cast<int32_t>(erster), c.Intervall, c.WP);
        const int32_t d0 = SucheBar(std::floor(t), c.Intervall, c.WP);
        // Merged bars have to start on their own day's grid, so q counts the whole ones since the
        // day's first bar d0. With 30-minute bars merged by 5, L is 150; a bar 400 minutes into
        // the day gives q = 2 and starts at d0 + 10.
        const float q = static_cast<float>(std::floor((t - BarZeit(d0, c.Intervall, c.WP)) * 1440.0 / std::max(1, L)));
        erster = q > 0 ? core::CLng(static_cast<double>(m) * q + d0) : d0;
    }
    // Adding the missing slots or the day's groups can run past the ring's end.
    if (erster > C) erster -= C;
    c.ErsterSlot = static_cast<int32_t>(erster);
    if (k < 0) c.Anzahl = G + F;
    else c.Anzahl = std::min<int32_t>(32760, G + F + c.FreiRechtsVorgabe);
}

void setze_bereich(int16_t n, int16_t modus, int16_t flags)
{
    if (n >= 1 && n <= kChartFensterMax) {
        BereichChart = n;
        core::Quiet([&] {
            ChartSatz& c = rec(n);
            switch (modus) {
            case 0:
            case 1:
            case 6:
            case 7:
                if (c.WP != 0) scrollen(n, modus, flags);
                break;
            case 2:
                // A scale set by hand survives the reset; mode 4 is the one that switches it off.
                if (c.Handskalierung == 0) reset_zoomfelder(n);
                c.SichtBalken = c.SichtBalkenVorgabe;
                c.FreiRechts = c.FreiRechtsVorgabe;
                c.NeuaufbauAnforderung = -1;
                c.Bauart = 0;
                neuZeichnen(n);
                break;
            case 3:
                setze_aktchart(n);
                if (bereichswahl_hooks::c_einstell_Timer1) bereichswahl_hooks::c_einstell_Timer1();
                break;
            case 4:
                c.Handskalierung = 0;
                c.SkalaVon = c.SkalaBis = 0;
                c.NeuaufbauAnforderung = -1;
                c.Bauart = 0;
                neuZeichnen(n);
                break;
            case 5:
                if (DruckHochaufloesend == 1) {
                    DruckMarke[static_cast<std::size_t>(n)] = -2;
                    setze_bereich(n, 10, 0);
                    sizepos_anwenden(n, 0);
                } else {
                    c.Bauart = 0;
                    DruckMarke[static_cast<std::size_t>(n)] = -1;
                    ChartNeuPlatziert[static_cast<std::size_t>(n)] = -1;
                    ChartFormVon(n).Timer1->start();
                }
                break;
            case 8: {
                const int32_t W = c.SichtBalken + c.FreiRechts;
                int32_t d = core::CInt(W * 0.25);
                if (W + 2 * d > 30000) d = core::CInt((30000 - W) / 2.0);
                c.SichtBalken += d;
                if (c.SichtBalken + c.FreiRechts > 30000) c.SichtBalken = 30000 - c.FreiRechts;
                // While a rebuild is requested the right edge stays where it is and the view
                // widens to the left only.
                if (c.NeuaufbauAnforderung != -1) c.FreiRechts += d;
                c.Bauart = 0;
                neuZeichnen(n);
                break;
            }
            case 9: {
                const int32_t W = c.SichtBalken + c.FreiRechts;
                const int32_t d = core::CInt(W * 0.25);
                c.SichtBalken = std::max<int32_t>(1, c.SichtBalken - d);
                c.FreiRechts -= d;
                c.Bauart = 0;
                neuZeichnen(n);
                break;
            }
            case 10:
            case 11:
            case 12:
                ChartFormVon(n).SetWindowState(modus == 10 ? 2 : modus == 11 ? 0 : 1);
                break;
            case 13: {
                const std::string antwort = EingabeBox("Anzahl Ticks zurück darstellen", "Bereichseingabe", core::Str(c.SichtBalken));
                // A refused count is named and the bars shown stay.
                int32_t v = c.SichtBalken;
                ZahlFeld("Anzahl Ticks", antwort, core::zahlbereich::Int32, v);
                v = std::max<int32_t>(50, std::min<int32_t>(2300, v));
                // The answer also becomes the default, so a later reset with mode 2 returns to it.
                c.SichtBalken = c.SichtBalkenVorgabe = v;
                c.Bauart = 0;
                neuZeichnen(n);
                break;
            }
            case 14: {
                Bereichswahl dialog;
                ZeigeZentriertFenster(&dialog, "Bereichswahl");
                chart_auf_datum(n);
                break;
            }
            case 15:
            case 16: {
                if (c.WP == 0) break;
                // The limits apply before rounding, so hours and tick periods count as one day.
                const int32_t d = core::CLng(std::min(5.0f, std::max(1.0f, BereichZeitraum)));
                const int32_t B = RingZustand(c.Intervall, c.WP).BarsJeTag;
                const int32_t v = modus == 15 ? -B * d : B * d;
                c.SichtBalken += v;
                c.FreiRechts -= v;
                c.Bauart = 0;
                neuZeichnen(n);
                break;
            }
            default:
                break;
            }
        });
    }
    BereichsbefehlZeit = core::clock::TickCount();
}

void chart_bereich_var(int16_t n, double& modus, int16_t flags)
{
    // A drawing stroke in progress is dropped by every call, mode 6 included.
    ZeichenPhase = 0;
    if (modus == 6) {
        modus = 17;
        return;
    }
    setze_bereich(n, static_cast<int16_t>(std::floor(modus)), flags);
}

void ResetVisibleRange()
{
    BereichZeitraum = 0;
    BereichDatum.clear();
    BereichOffset = 0;
    BereichsbefehlZeit = 0;
    bereich_hooks::TimerLinienEin = nullptr;
    ResetBereichswahl();
}

}  // namespace tix
