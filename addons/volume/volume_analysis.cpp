/*
 * Groups a security's ticks into buckets of price / step and sums volume and trade count per
 * bucket, for analysis windows 1 to 5 and for the profile drawn into chart panes 1 to 10. Both
 * paths compare the stored write pointer with the ring's current one, append the new ticks if the
 * list's reserve holds them, and otherwise reread the whole span. Ticks, histograms and pointers
 * stay in global arrays between calls, indexed by window or chart number. Windows hand their
 * result to a hook, while charts are painted straight onto the surface. The sources and hooks are
 * plain function objects, and one that is unset is skipped.
 */
#include "addons/volume/volume_analysis.h"

#include <algorithm>
#include <cmath>

#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "charts/rendering/chart_paint.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_trim.h"
#include "charts/setups/setup_globals.h"
#include "core/settings_globals.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"
#include "platform/surface/surface.h"

namespace tix {

namespace sf = platform::surface;

// Both bounds are inclusive: 200 to 203 gives four zeroed buckets. An upper bound below the lower
// one gives an empty histogram.
void VaHistogramm::Dimensioniere(int32_t v, int32_t b)
{
    von = v;
    bis = b;
    stufen.assign(b >= v ? static_cast<size_t>(b - v + 1) : 0u, VaStufeSatz{});
}

// The new range must contain the held one, because the old block is copied whole at offset von -
// v. Growing 200..203 to 198..205 puts the old buckets at offset 2 of 8.
void VaHistogramm::Erweitere(int32_t v, int32_t b)
{
    // The held block moves as one piece: no recount of the existing buckets.
    std::vector<VaStufeSatz> neu(static_cast<size_t>(b - v + 1));
    if (!leer()) std::copy(stufen.begin(), stufen.end(), neu.begin() + (von - v));
    stufen.swap(neu);
    von = v;
    bis = b;
}

// Price 101 at step 0.5 gives bucket 202. A step of 0 yields infinity or NaN and ends as bucket 0,
// as does a quotient too large for int32_t; va_eintragen skips that bucket.
int32_t va_stufe(float kurs, float step)
{
    const double q = static_cast<double>(kurs) / static_cast<double>(step);
    if (!std::isfinite(q) || std::fabs(q) > 2.0e9) return 0;
    return core::CLng(q);
}

// Doubles the step until the range spans at most 20000 buckets, and returns true if it did, since
// buckets counted at the old step no longer fit. Prices 5000 to 16000 at 0.5 give 9999..32001, too
// wide; at 1 they give 4999..16001. The caller's step is overwritten.
bool va_stufenbereich(float kursMin, float kursMax, float& step, int32_t& von, int32_t& bis)
{
    bool verdoppelt = false;
    // Written as a negation so that a NaN step is caught too. The range 0..-1 is the empty one.
    if (!(step > 0)) {
        von = 0;
        bis = -1;
        return false;
    }
    for (;;) {
        // One spare bucket at each end keeps the lowest and highest price inside the range after
        // rounding.
        von = core::CLng(static_cast<double>(kursMin / step) - 1);
        bis = core::CLng(static_cast<double>(kursMax / step) + 1);
        if (bis - von <= 20000) return verdoppelt;
        step *= 2;
        verdoppelt = true;
    }
}

// Adds to what the histogram already holds, so a caller must either dimension it anew or pass only
// ticks not yet counted. Positions are 1-based; element 0 of the list is never read. Ticks outside
// the histogram's range are dropped, so the range has to be widened first.
void va_eintragen(VaHistogramm& h, const std::vector<VaTickSatz>& ticks, int32_t von, int32_t bis, float step)
{
    if (!(step > 0)) return;
    for (int32_t i = std::max(1, von); i <= bis && i < static_cast<int32_t>(ticks.size()); ++i) {
        const int32_t b = va_stufe(ticks[static_cast<size_t>(i)].Kurs, step);
        if (b == 0 || b < h.von || b > h.bis) continue;
        h[b].Volumen += ticks[static_cast<size_t>(i)].Volumen;
        h[b].Handlungen += 1;
    }
}

namespace va_quellen {
// Arguments: security, first ring record, number of records, ring capacity, target list, and the
// list position of the first tick read.
std::function<void(int16_t, int32_t, int32_t, int32_t, std::vector<VaTickSatz>&, int32_t)> Lesen;
std::function<double(int16_t, int32_t)> Zeit;

void Standard()
{
    Lesen = [](int16_t wp, int32_t S, int32_t anzahl, int32_t C, std::vector<VaTickSatz>& ticks, int32_t ab) {
        if (C < 1 || anzahl < 1) return;
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        std::array<uint8_t, kTickSatzBytes> rec{};
        for (int32_t i = 0; i < anzahl; ++i) {
            // Records are numbered from 1 and wrap at the capacity: with S = 9 and C = 10, three
            // reads take records 9, 10 and 1.
            const int32_t satz = ((S - 1 + i) % C) + 1;
            f.read(satz, rec);
            const TickSatz t = UnpackTickSatz(rec);
            // The list is not grown here; the caller must have sized it to at least ab + anzahl
            // elements.
            ticks[static_cast<size_t>(ab + i)] = {t.Kurs, t.Volumen};
        }
    };
    Zeit = [](int16_t wp, int32_t satz) { return tick_zeit(wp, satz); };
}
}  // namespace va_quellen

namespace {

// Ring capacity and write pointer of a security; false when it lies beyond the table.
bool ring(int16_t wp, int32_t& C, int32_t& P)
{
    if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) return false;
    C = WPTabelle[static_cast<size_t>(wp)].TickKapazitaet;
    P = WPTabelle[static_cast<size_t>(wp)].TickZeiger;
    // The capacity is the divisor in the callers' wrap-around arithmetic, so a ring of size 0 must
    // be turned away here.
    return C > 0;
}

void lesen(int16_t wp, int32_t S, int32_t anzahl, int32_t C, std::vector<VaTickSatz>& ticks, int32_t ab)
{
    // Without a source the list keeps its zeros, which preisbereich does not count as prices.
    if (va_quellen::Lesen)
        core::Step("va_lesen", [&] { va_quellen::Lesen(wp, S, anzahl, C, ticks, ab); });
}

// New ticks since the last pointer and whether they fit into the list's reserve.
int32_t neue_ticks(int32_t letzter, int32_t P, int32_t C) { return letzter < P ? P - letzter : C + P - letzter; }

// Widens the bounds it is given and does not reset them, so a caller can start from 999999 and 0
// or go on from earlier extremes. A price of 0 marks an empty tick and must not become the low.
void preisbereich(const std::vector<VaTickSatz>& t, int32_t von, int32_t bis, float& tief, float& hoch)
{
    for (int32_t i = std::max(1, von); i <= bis && i < static_cast<int32_t>(t.size()); ++i) {
        const float k = t[static_cast<size_t>(i)].Kurs;
        if (k > hoch) hoch = k;
        if (k != 0 && k < tief) tief = k;
    }
}

}  // namespace

// ---------------------------------------------------------------- windows
std::array<std::vector<VaTickSatz>, 6> VaFensterTicks;
std::array<VaHistogramm, 6> VaFensterStufen;
std::array<VaFensterZustand, 6> VaFenster;
// The window computed last with priced ticks; 0 after a reset.
int16_t VaAktFenster = 0;

namespace va_fenster_hooks {
// Called before the computation, and only when the layout argument is not 0.
std::function<void(int16_t)> layout;
std::function<void(int16_t, const VaHistogramm&, const VaParamSatz&, int16_t)> va_diagramme;
}  // namespace va_fenster_hooks

void va_fenster(int16_t n, int16_t layout)
{
    if (n < 1 || n > 5) return;
    const auto i = static_cast<size_t>(n);
    VaFenster[i].angelegt = true;
    va_fenster_rechnen(n, VaFenster[i], VaFensterTicks[i], VaFensterStufen[i], VaParameter[i], layout);
}

// Updates the ticks, then recounts the histogram from all loaded ticks. It ends without redrawing
// if no security is set, the pointer has not moved, or no tick has a price. The final display
// reads the global slots of window n, so the references passed in must be those same objects.
void va_fenster_rechnen(int16_t n, VaFensterZustand& form, std::vector<VaTickSatz>& ticks, VaHistogramm& h,
                        VaParamSatz& p, int16_t layout)
{
    if (layout != 0 && va_fenster_hooks::layout) va_fenster_hooks::layout(n);
    if (p.WP < 1) return;
    int32_t C = 0, P = 0;
    if (!ring(p.WP, C, P)) return;
    // Changed settings alone do not get past this point: p.Zeiger must differ from the ring's
    // pointer for a recount.
    if (P == p.Zeiger) {
        Padd2("unverändert");
        return;
    }
    bool angehaengt = false;
    if (p.Geladen > 0) {
        // With capacity 1000, a last pointer of 995 and a current one of 5, ten ticks are new.
        // Equal pointers would count as a full ring, but they have returned above.
        const int32_t N = neue_ticks(p.Zeiger, P, C);
        // With Umfang 1000, Puffer 200 and 1150 loaded, 40 new ticks fit and 60 do not. The second
        // test makes sure that the list really has that size. Appending lets the span grow past
        // Umfang until a full read cuts it back.
        if (p.Umfang + p.Puffer >= p.Geladen + N && static_cast<int32_t>(ticks.size()) > p.Geladen + N) {
            lesen(p.WP, ((P + C - N) % C) + 1, N, C, ticks, p.Geladen + 1);
            p.Geladen += N;
            p.Zeiger = P;
            angehaengt = true;
        }
    }
    if (!angehaengt) {
        int32_t S = 1;
        // A fixed range of records, which may run across the ring's end: from 990 to 10 at
        // capacity 1000 is 21 ticks. With no reserve, new ticks never fit, so each pointer change
        // rereads the range.
        if (p.Modus == 1) {
            if (p.TickVon == 0 && p.TickBis == 0) p.TickVon = 1, p.TickBis = 2;
            p.Umfang = p.TickVon <= p.TickBis ? p.TickBis - p.TickVon + 1 : C + p.TickBis - p.TickVon + 1;
            p.Puffer = 0;
            S = p.TickVon;
        } else {
            p.Umfang = MinL(C, p.Anzahl);
            // The oldest of the newest Umfang records: pointer 5, Umfang 10 and capacity 1000
            // start at record 996.
            S = ((P + C - p.Umfang) % C) + 1;
        }
        // One element more than needed, as position 0 stays unused. The zeros also mark the
        // reserve as unpriced.
        ticks.assign(static_cast<size_t>(std::max(0, p.Umfang + p.Puffer) + 1), VaTickSatz{});
        lesen(p.WP, S, p.Umfang, C, ticks, 1);
        // F and L close in on the first and last priced tick. If there is none, F ends beyond
        // Umfang and the period text stays as it was.
        int32_t F = 1, L = p.Umfang;
        while (F <= p.Umfang && ticks[static_cast<size_t>(F)].Kurs == 0) ++F;
        while (L > F && ticks[static_cast<size_t>(L)].Kurs == 0) --L;
        if (F <= p.Umfang && va_quellen::Zeit) {
            // List position back to ring record: with S = 996 and C = 1000, position 5 is record
            // 1000 and position 6 is record 1.
            auto satz = [&](int32_t k) { return ((S + k - 2) % C) + 1; };
            core::Step("va_zeitraum", [&] {
                p.BereichText = "Ab " + DatumZeitKurz(va_quellen::Zeit(p.WP, satz(F))) + " Bis " +
                                DatumZeitKurz(va_quellen::Zeit(p.WP, satz(L)));
            });
        }
        core::PumpEvents();
        p.Geladen = p.Umfang;
        p.Zeiger = P;
    }
    float tief = 999999, hoch = 0;
    preisbereich(ticks, 1, p.Geladen, tief, hoch);
    if (p.Geladen >= 1 && p.Geladen < static_cast<int32_t>(ticks.size()))
        p.LetzterKurs = ticks[static_cast<size_t>(p.Geladen)].Kurs;
    // Both start values still standing means that no tick had a price. The pointer has moved on
    // all the same, so the next attempt waits for new ticks.
    if (tief == 999999 || hoch == 0) return;
    p.KursMin = tief;
    p.KursMax = hoch;
    // A doubled step is written back to the window's parameters and is the one used from then on.
    va_stufenbereich(p.KursMin, p.KursMax, p.Step, p.KlasseVon, p.KlasseBis);
    h.Dimensioniere(p.KlasseVon, p.KlasseBis);
    va_eintragen(h, ticks, 1, p.Geladen, p.Step);
    p.MaxVolumen = 0;
    p.MaxTicks = 0;
    for (int32_t b = h.von; b <= h.bis; ++b) {
        if (h[b].Volumen > static_cast<float>(p.MaxVolumen)) p.MaxVolumen = core::CLng(h[b].Volumen);
        if (h[b].Handlungen > static_cast<float>(p.MaxTicks)) p.MaxTicks = core::CLng(h[b].Handlungen);
    }
    VaAktFenster = n;
    form.Tag = core::Trim(IStr(n));
    form.GF_nr = n;
    // Only the span of newest ticks refreshes itself. The interval is in milliseconds and limited
    // to 30 seconds.
    if (p.Modus == 0) {
        form.TimerIntervall = MinV(30000, static_cast<int32_t>(p.TimerSek) * 1000);
        form.TimerAn = true;
    }
    va_anzeigen(n, layout);
}

// Shows the stored histogram without computing, so it can also be called on its own for a redraw.
void va_anzeigen(int16_t n, int16_t layout)
{
    if (n < 1 || n > 5) return;
    const auto i = static_cast<size_t>(n);
    VaFenster[i].angelegt = true;
    if (va_fenster_hooks::va_diagramme) va_fenster_hooks::va_diagramme(n, VaFensterStufen[i], VaParameter[i], layout);
}

// ---------------------------------------------------------------- chart profile
std::array<VaChartSatz, 31> VaChartKopf;
// Shorter than VaChartKopf: only charts 1 to 10 have ticks and a histogram.
std::array<std::vector<VaTickSatz>, 11> VaChartTicks;
std::array<VaHistogramm, 11> VaChartStufen;

// Makes the next va_berechnen read everything again: Geladen = 0 rules out appending. Without
// this, changed settings would not reach the histogram while the pointer stands still.
void va_slot_frei(int16_t n)
{
    if (n < 0 || n > 30) return;
    VaChartKopf[static_cast<size_t>(n)].LetzterZeiger = 0;
    VaChartKopf[static_cast<size_t>(n)].Geladen = 0;
    if (n >= 1 && n <= 10) VaChartStufen[static_cast<size_t>(n)] = VaHistogramm{};
}

void va_sichtbar(float yVon, float yBis, float step, int32_t& lo, int32_t& hi)
{
    lo = static_cast<int32_t>(std::floor(static_cast<double>(yVon / step - 1 + 0.999f)));
    hi = core::CLng(static_cast<double>(yBis / step + 1));
}

namespace {

// The computation half of the profile: false when the slot holds no priced tick.
bool va_chart_rechnen(int16_t n, std::vector<VaTickSatz>& ticks, VaHistogramm& h, VaChartSatz& k)
{
    const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    const VolumenanalyseSatz& v = c.Volumenanalyse;
    k.Anzahl = v.Wert2;
    // The configured step is taken afresh on each call, so any doubling from the last call is
    // worked out again below.
    k.Step = v.Wert1;
    k.Puffer = v.Wert3;
    k.Modus = v.Einstellung;
    k.Log = v.Logarithmisch;
    int32_t C = 0, P = 0;
    // Without a usable ring, a histogram from an earlier call is still drawn.
    if (!ring(c.WP, C, P)) return !h.leer();
    const int32_t altGeladen = k.Geladen;
    // voll asks for a complete recount, neu says that the pointer has moved.
    bool voll = false, neu = false;
    if (P == k.LetzterZeiger) {
        Padd2("unverändert");
    } else {
        neu = true;
        const int32_t N = neue_ticks(k.LetzterZeiger, P, C);
        if (k.Geladen > 0 && k.Ticks + k.Puffer >= k.Geladen + N && static_cast<int32_t>(ticks.size()) > k.Geladen + N) {
            lesen(c.WP, ((P + C - N) % C) + 1, N, C, ticks, k.Geladen + 1);
            k.Geladen += N;
            k.LetzterZeiger = P;
        } else {
            int32_t S = 1;
            // Counts from the record found for an earlier weekday up to the pointer, across the
            // ring's end if need be: S = 996 and P = 5 at capacity 1000 give 10 ticks. No record
            // found means no ticks.
            if (k.Modus == 1) {
                const double D = vorheriger_werktag(std::max<int32_t>(1, k.Anzahl));
                TickSatz t;
                suche_tick(c.WP, D, 0, S, t);
                k.Ticks = P - S + 1;
                if (k.Ticks < 0) k.Ticks += C;
                if (S < 1) k.Ticks = 0;
            } else {
                k.Ticks = MinL(C, k.Anzahl);
                S = ((P + C - k.Ticks) % C) + 1;
            }
            ticks.assign(static_cast<size_t>(std::max(0, k.Ticks + k.Puffer) + 1), VaTickSatz{});
            lesen(c.WP, S, k.Ticks, C, ticks, 1);
            core::PumpEvents();
            k.Geladen = k.Ticks;
            k.LetzterZeiger = P;
            voll = true;
        }
    }
    if (!neu) return !h.leer() && k.KursMin != 999999 && k.KursMax != 0;
    // After an append the held extremes stay valid, so only the ticks behind altGeladen are
    // scanned.
    float tief = voll ? 999999.0f : k.KursMin, hoch = voll ? 0.0f : k.KursMax;
    preisbereich(ticks, voll ? 1 : altGeladen + 1, k.Geladen, tief, hoch);
    if (tief == 999999 || hoch == 0) return false;
    k.KursMin = tief;
    k.KursMax = hoch;
    int32_t von = 0, bis = 0;
    // A doubled step changes the width of the buckets, so the counts cannot be continued.
    if (va_stufenbereich(k.KursMin, k.KursMax, k.Step, von, bis)) voll = true;
    // True with an empty histogram: the pane still gets its captions, but no bars.
    if (!(k.Step > 0)) {
        h = VaHistogramm{};
        return true;
    }
    if (voll || h.leer()) {
        h.Dimensioniere(von, bis);
        va_eintragen(h, ticks, 1, k.Geladen, k.Step);
        k.StufeVon = von;
        k.StufeBis = bis;
    } else {
        // The range only grows here, and it must do so before the ticks are entered, or those
        // outside it would be lost.
        if (von < k.StufeVon || bis > k.StufeBis) {
            h.Erweitere(std::min(von, k.StufeVon), std::max(bis, k.StufeBis));
            k.StufeVon = h.von;
            k.StufeBis = h.bis;
        }
        // Only the appended ticks; starting at 1 would count the earlier ones twice.
        va_eintragen(h, ticks, altGeladen + 1, k.Geladen, k.Step);
    }
    return true;
}

}  // namespace

// Brings chart n's profile up to date and paints it between xLinks and xRechts. The computation
// runs even without a surface; only the drawing is then left out. Pass 0 also paints the
// background and frame.
void va_berechnen(int16_t n, ChartZiel& form, float xLinks, float xRechts, int16_t durchgang)
{
    if (n < 1 || n > 10) return;
    const auto i = static_cast<size_t>(n);
    VaChartSatz& k = VaChartKopf[i];
    VaHistogramm& h = VaChartStufen[i];
    bool zeichnen = false;
    core::Step("va_chart_zeichnen", [&] { zeichnen = va_chart_rechnen(n, VaChartTicks[i], h, k); });
    if (!zeichnen || form.bild == nullptr) return;
    sf::Surface& s = *form.bild;
    const ChartSatz& c = ChartFenster[i];
    const bool log = c.LogSkala != 0;
    // The painter leaves the surface in the price pane's scale; a log pane's scale is in log10.
    double y1 = s.ScaleTop(), y2 = s.ScaleTop() + s.ScaleHeight();
    // The scale may run in either direction, so its ends are sorted. Values ending in S are in
    // surface units, while yVon and yBis are prices: on a log pane 2 to 3 means 100 to 1000.
    float yVonS = static_cast<float>(std::min(y1, y2)), yBisS = static_cast<float>(std::max(y1, y2));
    const float yVon = log ? std::pow(10.0f, yVonS) : yVonS;
    const float yBis = log ? std::pow(10.0f, yBisS) : yBisS;
    if (durchgang == 0) {
        s.Line(xLinks, yVonS, xRechts, yBisS, static_cast<sf::Color>(palettenfarbe(n, 71)), sf::LineForm::BoxFilled);
        s.Line(xLinks, yVonS, xRechts, yBisS, sf::Color{0}, sf::LineForm::Box);
    }
    float maxV = 0, maxH = 0;
    int32_t lo = 0, hi = 0;
    if (k.Step != 0 && !h.leer()) {
        va_sichtbar(yVon, yBis, k.Step, lo, hi);
        lo = std::max(lo, h.von);
        hi = std::min(hi, h.bis);
    }
    if (k.Step != 0 && !h.leer() && lo < hi) {
        // The maxima cover only the visible buckets, so on a linear scale the longest bar fills
        // its width and the lengths change as the price scale moves.
        for (int32_t b = lo; b <= hi; ++b) {
            maxV = std::max(maxV, h[b].Volumen);
            maxH = std::max(maxH, h[b].Handlungen);
        }
        const int alt = s.DrawWidth();
        s.SetDrawWidth(std::max<int>(VolumenanalyseDicke, 1));
        const float W = xRechts - xLinks;
        const int32_t anzeige = c.Volumenanalyse.Auswahl;
        // Share of the maximum, in log mode the ratio of both logarithms. -1 avoids a division by
        // zero there, and the callers draw nothing for a negative share. In linear mode the
        // callers' check for a maximum of 0 does that job.
        auto anteil = [&](float wert, float max) {
            if (k.Log != 0) {
                const float lm = log_skala(max);
                return lm == 0 ? -1.0f : log_skala(wert) / lm;
            }
            return wert / max;
        };
        for (int32_t b = lo; b <= hi; ++b) {
            // The bar sits at the bucket number plus one, matching va_sichtbar: bucket 200 at step
            // 0.5 is drawn at 100.5.
            float y = static_cast<float>(b + 1) * k.Step;
            if (log) y = log_skala(y);
            const float M = xLinks + W / 2;
            // Volume (0) or trades (1) run leftwards from the right edge. With 2 both start in the
            // middle, volume to the left and trades to the right, each over at most half the
            // width.
            if (anzeige == 0 && maxV != 0) {
                const float q = anteil(h[b].Volumen, maxV);
                if (q >= 0) s.Line(xRechts, y, xRechts - W * q, y, static_cast<sf::Color>(palettenfarbe(n, 72)));
            } else if (anzeige == 1 && maxH != 0) {
                const float q = anteil(h[b].Handlungen, maxH);
                if (q >= 0) s.Line(xRechts, y, xRechts - W * q, y, static_cast<sf::Color>(palettenfarbe(n, 73)));
            } else if (anzeige == 2) {
                if (maxV != 0) {
                    const float q = anteil(h[b].Volumen, maxV);
                    if (q >= 0) s.Line(M, y, M - W / 2 * q, y, static_cast<sf::Color>(palettenfarbe(n, 72)));
                }
                if (maxH != 0) {
                    const float q = anteil(h[b].Handlungen, maxH);
                    if (q >= 0) s.Line(M, y, M + W / 2 * q, y, static_cast<sf::Color>(palettenfarbe(n, 73)));
                }
            }
        }
        s.SetDrawWidth(alt);
    }
    const double hx = TextHoehe(s, "x");
    const sf::Color altFarbe = s.ForeColor();
    s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, 74)));
    auto drucken = [&](double y, const std::string& text) {
        s.SetCurrentX(xLinks);
        s.SetCurrentY(y);
        s.Print(text);
    };
    // This is the largest visible volume, also when only trades are drawn, and 0 if no buckets
    // were drawn.
    drucken(yVonS - hx, "Max=" + core::Str(maxV));
    drucken(yBisS, "Volumenanalyse");
    // The size of the last full read; ticks appended since are not included.
    drucken(yBisS + hx, "T=" + core::Str(k.Ticks));
    s.SetForeColor(altFarbe);
}

// Clears the computed data of windows and charts. VaParameter, the hooks and the tick sources stay
// as they are.
void ResetVolumenanalyse()
{
    for (auto& t : VaFensterTicks) t.clear();
    for (auto& h : VaFensterStufen) h = VaHistogramm{};
    for (auto& f : VaFenster) f = VaFensterZustand{};
    VaAktFenster = 0;
    for (auto& k : VaChartKopf) k = VaChartSatz{};
    for (auto& t : VaChartTicks) t.clear();
    for (auto& h : VaChartStufen) h = VaHistogramm{};
}

}  // namespace tix
