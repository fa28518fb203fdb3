/*
 * A redraw request is filtered and mapped to a kind of build in ZeichneChart, then travels by GLMC
 * and chart_vorbereiten to machchart3, which loads the series, hides replay bars, clears the
 * surface and has the picture drawn. The window's ChartSatz carries the state between builds:
 * range, last bar, cross and Bauart, which each build leaves set for the next. Bars are numbered
 * from 1, and a close of 0 stands for an empty position throughout. The work is cut into guarded
 * steps, so a later step has to cope with an earlier one that broke off. ScrollSperre keeps the
 * scrollers from answering their own setting, and BauTiefe tells nested builds from the outermost.
 */
#include "charts/windows/chart_build.h"

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_waits.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/comparison_values.h"
#include "charts/windows/tool_state.h"
#include "charts/windows/visible_range.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/image_surface.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

// The checked access throws for a number outside the table; a negative n turns into a huge index
// and throws as well.
ChartSatz& rec(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

// A step of the build: an error is logged and the build goes on with the next step.
void schritt(const std::function<void()>& fn)
{
    // StepWith puts the place in front of the error text, so a log line can be traced to this
    // build.
    core::StepWith([](const core::RuntimeError& e) { return "F:machchart3" + std::string(e.what()); }, fn);
}

// Field 1 stands for the whole row: the other fields are written under this same check, so they
// must be at least as long as field 1.
bool imFeld(const ChartReihenSatz& r, int32_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < r.PreisReihe.Reihe[1].size();
}

// Outside the series this gives 0, the same as an empty bar, so callers may probe neighbouring
// positions without checking the bounds themselves.
float close(const ChartReihenSatz& r, int32_t i) { return imFeld(r, i) ? r.PreisReihe.Reihe[1][static_cast<std::size_t>(i)] : 0.0f; }

// bis is the highest usable index: 10 gives 11 zeroed values, -1 an empty vector. Earlier contents
// are lost.
void dimensioniere(std::vector<float>& v, int32_t bis) { v.assign(static_cast<std::size_t>(std::max(0, bis + 1)), 0.0f); }

template <std::size_t N>
void dimensioniereAlle(std::array<std::vector<float>, N>& a, int32_t bis)
{
    // Series are numbered from 1, so entry 0 is kept empty instead of taking memory for a full
    // length.
    for (std::size_t k = 0; k < N; ++k) dimensioniere(a[k], k == 0 ? -1 : bis);
}

// With anzahl -1 each series shrinks to the single element 0; machchart3 uses that to drop the
// contents after painting.
void systemreihenDimensionieren(ChartReihenSatz& r, int32_t anzahl)
{
    dimensioniereAlle(r.Systemreihe1, anzahl + 1);
    dimensioniereAlle(r.Systemreihe2, anzahl + 1);
    dimensioniereAlle(r.Systemreihe3, anzahl + 1);
}

// The live values of the bar in progress of the window's security and interval.
struct LiveBar {
    float letzter = 0, hoch = 0, tief = 0, offen = 0, volumen = 0, bid = 0, ask = 0;
    // Entries 1 to 5 are used; entry 0 stays 0 so that the index matches GDWerte.
    std::array<float, 6> gd{};
    bool ohneTick = true;
};

LiveBar liveBar(int16_t wp, int16_t intervall)
{
    LiveBar l;
    const auto s = static_cast<std::size_t>(wp);
    const AktBalkenSatz& a = AktBalken.at(static_cast<std::size_t>(intervall)).at(s);
    const KurszeileSatz& z = KurszeilenTabelle.at(s);
    l.letzter = z.Last;
    l.hoch = a.High;
    l.tief = a.Low;
    l.offen = a.Open;
    // GVol runs on across bars, so the bar's own volume is the difference to the count at its
    // start: 15000 now and 14200 at the start give 800.
    l.volumen = static_cast<float>(z.GVol - a.StartGVol);
    l.bid = z.Bid;
    l.ask = z.Ask;
    for (int k = 1; k <= 5; ++k) {
        const auto& gd = GDWerte[static_cast<std::size_t>(k)];
        // The table may be shorter than the security number; the average then reads 0.
        l.gd[static_cast<std::size_t>(k)] = s < gd.size() ? gd[s].Aktuell : 0.0f;
    }
    // A bar created at start holds high and low 0: no quote yet, as a low of 999999 says.
    l.ohneTick = a.Low == 999999.0f || (a.Low == 0 && a.High == 0);
    return l;
}

// The bar in progress into position b: merged into a group that holds closed bars already, or
// filled anew.
void setzeLiveBar(ChartReihenSatz& r, int32_t b, const LiveBar& l, bool mischen)
{
    // A position beyond the loaded series is passed over silently, which lets the callers compute
    // b without clamping it.
    if (!imFeld(r, b)) return;
    const auto i = static_cast<std::size_t>(b);
    auto& P = r.PreisReihe.Reihe;
    auto& Z = r.ZusatzReihe.Reihe;
    P[1][i] = l.letzter;
    // Merging widens the group's high and low and adds the volume, but leaves the open alone, as
    // it belongs to the group's first bar. A group with high 105 and volume 300 that meets a live
    // high of 107 and volume 50 becomes 107 and 350.
    if (mischen) {
        P[2][i] = std::max(P[2][i], l.hoch);
        // A low of 0 means not set yet. Taken into the minimum it would win against every real
        // price, so it is replaced on one side and ignored on the other.
        if (P[3][i] == 0) P[3][i] = l.tief;
        else if (l.tief != 0) P[3][i] = std::min(P[3][i], l.tief);
        P[4][i] = P[4][i] + l.volumen;
    } else {
        P[2][i] = l.hoch;
        P[3][i] = l.tief;
        P[4][i] = l.volumen;
        P[5][i] = l.offen;
    }
    P[6][i] = l.bid;
    Z[1][i] = l.ask;
    // The averages 1 to 5 go into the extra fields 2 to 6, behind the ask in field 1.
    for (int k = 1; k <= 5; ++k) Z[static_cast<std::size_t>(k + 1)][i] = l.gd[static_cast<std::size_t>(k)];
}

// Position of the current bar from the ring slot of now.
int32_t aktuellePosition(const ChartSatz& c)
{
    const int32_t slot = SucheBar(core::clock::Now(), c.Intervall, c.WP);
    const int32_t kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
    // The bars lie in a ring, so a slot before ErsterSlot has wrapped around. With ErsterSlot 90
    // and a capacity of 100, slot 95 is position 6 and slot 5 is position 16.
    return slot >= c.ErsterSlot ? slot - c.ErsterSlot + 1 : kap + slot - c.ErsterSlot + 1;
}

void scrollbalkenSetzen(Chart1& form, const ChartSatz& c)
{
    form.wc->clear();
    // Setting a range or value fires valueChanged. Without this lock HScroll1_Change would take it
    // for a user's scroll and request another full build from inside this one.
    ScrollSperre = -1;
    const float s = static_cast<float>(c.SichtBalken + c.FreiRechts);
    const double wurzel = std::sqrt(std::max(0.0f, s));
    // The zoom scroller works in square roots of the bar count: 400 bars stand at 20. Its lower
    // end follows the lead-in, so a Vorlauf of 100 gives 10; its upper end lies between 70 and
    // 100.
    const int16_t mini = std::max<int16_t>(7, core::CInt(std::sqrt(static_cast<double>(std::max<int16_t>(0, c.Vorlauf)))));
    const int16_t maxi = std::min<int16_t>(100, std::max<int16_t>(core::CInt(wurzel * 1.2), 70));
    form.HScroll1[1]->setRange(mini, maxi);
    form.HScroll1[1]->setValue(static_cast<int>(core::RoundHalfEven(std::clamp<double>(wurzel, mini, maxi))));
    const int16_t k = c.Verdichtung;
    // The position scroller is a percentage of the stored history, the inverse of
    // scroll_auswerten: FreiRechts -250 in a capacity of 1000 gives 75, and 0 gives 100. A
    // positive FreiRechts would pass 100 and is cut to the maximum.
    double p = 100;
    if (k < 1) {
        const int32_t kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
        if (kap > 0) p = (static_cast<double>(c.FreiRechts) / kap + 1) * 100;
    } else {
        const int32_t kap = WPTabelle.at(static_cast<std::size_t>(c.WP)).TickKapazitaet;
        // Tick capacity counts single ticks, so the offset in bars is first multiplied by the
        // ticks per bar.
        if (kap > 0) p = (static_cast<double>(k) * c.FreiRechts / kap + 1) * 100;
    }
    form.HScroll1[0]->setValue(static_cast<int>(core::RoundHalfEven(std::min<double>(form.HScroll1[0]->maximum(), p))));
    ScrollSperre = 0;
}

void vollLaden(int16_t n, ChartReihenSatz& r)
{
    ChartSatz& c = rec(n);
    ReihenGeladen[static_cast<std::size_t>(n)] = 1;
    // One place beyond Anzahl is reserved, so a live bar that belongs just after the last loaded
    // one still finds room.
    r.PreisReihe.dimensioniere(c.Anzahl + 1);
    r.ZusatzReihe.dimensioniere(c.Anzahl + 1);
    dimensioniereAlle(r.Arbeitsreihe1, c.Anzahl + 1);
    dimensioniereAlle(r.Arbeitsreihe2, c.Anzahl + 1);
    int32_t start = c.ErsterSlot;
    int32_t bis = c.Anzahl;
    Lieskurs(0, tix::ChartOrdnerQuelle(n), c.WP, c.Intervall, start, bis, 1, r.PreisReihe, r.ZusatzReihe, c.Verdichtung, 0, TickZeitpuffer);
    // Row 0 is unused, so three comparison sources give four rows, each with the indices 0 to
    // Anzahl + 1.
    r.VergleichsWerte.assign(static_cast<std::size_t>(std::max<int16_t>(0, r.VergleichsquellenZahl)) + 1,
                             std::vector<float>(static_cast<std::size_t>(c.Anzahl) + 2, 0.0f));
    // The reconciliation starts at bar 1 because everything was reloaded; the quick update starts
    // at its first reloaded bar. Both run it before Verteilen.
    schritt([&] { KursAbgleich(n, r, 1, c.Verdichtung); });
    schritt([&] { Verteilen(n, r); });
}

// Walks back from ab to the newest bar with a close. If there is none, the record keeps its
// previous last bar and price.
void letztenBalkenSuchen(ChartSatz& c, const ChartReihenSatz& r, int32_t ab)
{
    for (int32_t i = ab; i >= 1; --i)
        if (close(r, i) != 0) {
            c.LetzterBalken = i;
            c.LetzterKurs = close(r, i);
            return;
        }
}

// Inverted lines drawn twice at the same place restore the picture, so this one function both
// shows and removes the cross. KreuzX and KreuzY must not change between the two calls.
void fadenkreuz(Chart1& form)
{
    auto& s = form.Bild();
    const auto alt = s.GetDrawMode();
    s.SetDrawMode(platform::surface::DrawMode::Invert);
    s.Line(KreuzX, s.ScaleTop(), KreuzX, s.ScaleTop() + s.ScaleHeight());
    s.Line(s.ScaleLeft(), KreuzY, s.ScaleLeft() + s.ScaleWidth(), KreuzY);
    s.SetDrawMode(alt);
}

void malen(int16_t n, Chart1& form, ChartReihenSatz& r, int16_t schnell)
{
    // Another window that paints while a chart prints (a tick, a resize) paints on the screen
    // only: the page belongs to the chart being printed.
    const int16_t druck = DruckLaeuft;
    if (druck != 0 && n != DruckChart) DruckLaeuft = 0;
    // The guard puts the print state back even if the painting throws.
    const auto zurueck = qScopeGuard([&] { DruckLaeuft = druck; });
    if (chart_hooks::Vollchart) chart_hooks::Vollchart(n, form, r, schnell);
    form.update();
}

}  // namespace

void ZeichneChart(int16_t n)
{
    if (n < 1 || n > kChartFensterMax) return;
    const auto i = static_cast<std::size_t>(n);
    // Waiting events are handled before a window is drawn again, but not on its first drawing or
    // during the start. They may change the state, so the checks on it come after.
    if (ChartGezeichnet[i] != 0 && StartLaeuft == 0) core::PumpEvents();
    ChartGezeichnet[i] = 1;
    ChartZeichenZeit[i] = core::clock::TickCount();
    if (MausBeschaeftigt != 0) return;
    // A drawing phase in progress blocks the build, except phase 1 when just the marked object is
    // concerned.
    if (ZeichenPhase != 0 && !(ZeichenPhase == 1 && NurMarkiert == 1)) return;
    ChartSatz& c = rec(n);
    if (c.WP == 0) return;
    ChartNeuPlatziert[i] = 0;
    // A request from here never leads to the quick update: 1 becomes 999, a repaint of the loaded
    // series, and any other value becomes 0, a full build.
    c.Bauart = c.Bauart == 1 ? int16_t(999) : int16_t(0);
    GLMC(n);
    ZeichenX1 = ZeichenY1 = 0;
    c.ChartFadenkreuzX = c.ChartFadenkreuzY = 0;
}

void GLMC(int16_t n)
{
    core::Quiet([&] {
        // The window that gets built is the one named in the record's Nummer, which need not be n.
        const int16_t w = rec(n).Nummer;
        if (w < 0 || w > kChartFensterMax) return;
        chart_vorbereiten(w, ChartFormVon(w));
    });
}

void chart_vorbereiten(int16_t n, Chart1& form)
{
    // A window marked -2 is built while hidden. Since Sichtbar is then false, machchart3 also goes
    // through its placing and loading step.
    const bool versteckt = n >= 0 && n <= kChartFensterMax && DruckMarke[static_cast<std::size_t>(n)] == -2;
    if (versteckt) form.SetSichtbar(false);
    if (n >= 1 && n <= kChartFensterMax) machchart3(n, form, ChartReihen[static_cast<std::size_t>(n)]);
    if (versteckt) form.SetSichtbar(true);
}

void machchart3(int16_t n, Chart1& form, ChartReihenSatz& r)
{
    ChartSatz& c = rec(n);
    const int16_t k = c.Verdichtung;
    schritt([&] {
        if (DauerFadenkreuz != 0 && n != FadenkreuzChart) form.Label1->hide();
        else if (Wertanzeige == 0) form.Label1->hide();
    });
    // The depth must be counted down again at the end on every path, which is why the code below
    // leaves its loop with break and does not return.
    ++BauTiefe;
    if (BauTiefe > 1) Padd2("MC3 R=" + core::Str(BauTiefe));
    bool info = false;
    schritt([&] {
        if (c.WP == 0) return;
        const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(c.WP));
        ChartRandExtern = w.Art == wpart::Extern ? static_cast<int16_t>(ChartRandLinks) : int16_t(0);
    });
    if (form.WindowState() != 1 && c.WP != 0) {
        // The loop exists for the fallback: a quick update that declines sets Bauart to 0, and the
        // next round does the full build. Three rounds bound it should Bauart keep changing.
        for (int runde = 0; runde < 3; ++runde) {
            const int16_t m = c.Bauart;
            info = m == 0 || m == 1 || m == 999;
            if (m == 1) {
                // Starting from true, a quick update that fails with an error ends the loop
                // instead of being tried again.
                bool fertig = true;
                schritt([&] { fertig = Schnellaktualisierung(n, form, r); });
                if (fertig) break;
                continue;  // the quick update asked for a full build
            }
            if (m != 0 && m != 999) break;
            schritt([&] { scrollbalkenSetzen(form, c); });
            if (m == 0)
                schritt([&] {
                    chartbereich_setzen(n, k);
                    // The view starts after the lead-in bars but keeps at least two bars: Vorlauf
                    // 50 with 200 bars shows 51 to 200, with 40 bars 39 to 40.
                    c.AnzeigeVon = std::min<int32_t>(c.Anzahl - 1, c.Vorlauf + 1);
                    c.AnzeigeBis = c.Anzahl;
                });
            // Bauart is left as it was, so a chart without bars does not become a candidate for
            // the quick update.
            if (c.Anzahl <= 0) break;
            if (c.HSystemAktiv != 0) schritt([&] { systemreihenDimensionieren(r, c.Anzahl); });
            if (m == 0) {
                schritt([&] { vollLaden(n, r); });
                // Searching before the live bar goes in makes LetzterBalken the last loaded bar.
                // Bars hidden by the replay at the right end are left out.
                schritt([&] { letztenBalkenSuchen(c, r, c.Anzahl - c.ReplayVerdeckt); });
                schritt([&] { live_bar_einfuegen(n, r); });
            }
            schritt([&] {
                if (!form.Sichtbar()) chartplatz_anwenden(form, n);
                if (!form.Sichtbar()) form.laden();
            });
            schritt([&] {
                form.SetCaption(ChartTitel(n));
                form.Tag = core::Str(n);
            });
            schritt([&] {
                if (c.ReplayVerdeckt != 0) {
                    // A negative count is a one-time order to clear the area; turning it positive
                    // here consumes the order. With a positive count the area is cleared when the
                    // range has moved or FadenkreuzSchwarz is set.
                    if (c.ReplayVerdeckt < 0) {
                        c.ReplayVerdeckt = static_cast<int16_t>(-c.ReplayVerdeckt);
                        loesche_flaeche(form);
                        // The clearing wiped the cross too. Were it still marked as drawn, the
                        // next quick update would paint a stray cross while meaning to remove it.
                        c.FadenkreuzGezeichnet = 0;
                    } else if (!(c.ErsterSlot == c.ErsterSlotGemalt && FadenkreuzSchwarz == 0)) {
                        loesche_flaeche(form);
                        c.FadenkreuzGezeichnet = 0;
                    }
                    // Blanks the replay's future bars after the live bar was merged, so that bar
                    // is hidden too. 200 bars with 5 hidden clear 200 down to 196.
                    for (int32_t i = c.Anzahl; i >= c.Anzahl - c.ReplayVerdeckt + 1; --i) {
                        if (!imFeld(r, i)) continue;
                        for (int f = 1; f <= 6; ++f) {
                            r.PreisReihe.Reihe[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = 0;
                            r.ZusatzReihe.Reihe[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = 0;
                        }
                    }
                } else {
                    loesche_flaeche(form);
                    c.FadenkreuzGezeichnet = 0;
                    if (ZModus == 25) {
                        ZeichenX1 = ZeichenY1 = 0;
                        c.ChartFadenkreuzX = c.ChartFadenkreuzY = 0;
                    }
                }
            });
            schritt([&] {
                if (chart_hooks::palettenfarbe) {
                    // A new background colour clears the picture in it, as a form's does: the
                    // area was cleared in the old one just before.
                    const auto hinten = static_cast<platform::surface::Color>(chart_hooks::palettenfarbe(n, 18));
                    if (hinten != form.Bild().BackColor()) {
                        form.Bild().SetBackColor(hinten);
                        loesche_flaeche(form);
                    }
                }
                c.Baumerker = 0;
                AchsenMarkenZahl[static_cast<std::size_t>(n)] = 0;
                c.KurveMerker = 0;
            });
            schritt([&] { malen(n, form, r, 0); });
            c.ErsterSlotGemalt = c.ErsterSlot;
            // From now on a tick gets by with the quick update. During a replay Bauart stays as it
            // is, so the hidden bars are blanked again by each build.
            if (c.ReplayVerdeckt == 0) c.Bauart = 1;
            break;
        }
        // A chart without bars stops before its caption: its window still says what it shows.
        schritt([&] {
            if (form.Sichtbar() && form.Caption().empty()) form.SetCaption(ChartTitel(n));
        });
        schritt([&] {
            if (!info) return;
            if (ZModus == 25) return;
            if ((InfofensterArt & 1) && chart_hooks::Pic1paint) chart_hooks::Pic1paint(form, n);
            if ((InfofensterArt & 2) && chart_hooks::info2_zeichnen) chart_hooks::info2_zeichnen(n);
        });
        // A nested build leaves these series alone, since the outer build may still need them.
        if (BauTiefe == 1 && c.HSystemAktiv != 0) systemreihenDimensionieren(r, -1);
    }
    --BauTiefe;
}

void live_bar_einfuegen(int16_t n, ChartReihenSatz& r)
{
    ChartSatz& c = rec(n);
    const int16_t k = c.Verdichtung;
    if (c.WP == 0 || WPTabelle.at(static_cast<std::size_t>(c.WP)).Art == wpart::Extern) return;
    // Tick charts have no bar in progress by the clock, and without free room on the right the
    // current bar is not part of the view.
    if (k > 0 || c.FreiRechts < 1) return;
    const LiveBar l = liveBar(c.WP, c.Intervall);
    if (l.ohneTick) return;
    int32_t p = aktuellePosition(c);
    const int16_t status = SuchStatus[0];
    const int32_t m = std::abs(static_cast<int32_t>(k));
    // Rounds up to the group that holds the bar: with three bars to a group, position 7 gives 3
    // and position 6 gives 2.
    if (k != 0) p = static_cast<int32_t>(std::floor(static_cast<double>(m + p - 1) / m));
    int32_t b = p;
    // If the position before is empty but the one before that is filled, the live bar closes the
    // gap: with 18 filled and 19 empty, p = 20 puts it at 19. Status 2 overrides this and moves it
    // to p + 1.
    if (p - 2 >= 0 && close(r, p - 1) == 0 && close(r, p - 2) != 0) b = p - 1;
    if (status == 2) b = p + 1;
    // Merging applies to grouped bars that already hold a close; a single bar is filled anew.
    setzeLiveBar(r, b, l, close(r, b) != 0 && k < 0);
    // When the bar went into the gap, p itself still gets the last price, so the series does not
    // end on an empty position.
    if (p == b + 1 && imFeld(r, p)) r.PreisReihe.Reihe[1][static_cast<std::size_t>(p)] = l.letzter;
}

bool Schnellaktualisierung(int16_t n, Chart1& form, ChartReihenSatz& r)
{
    ChartSatz& c = rec(n);
    const int16_t k = c.Verdichtung;
    const int32_t m = c.Randreserve;
    // The cross has to go before new bars are painted under it, or inverting it later would leave
    // its lines in the picture.
    const bool kreuzWeg = c.FadenkreuzGezeichnet == -1;
    if (kreuzWeg) {
        fadenkreuz(form);
        c.FadenkreuzGezeichnet = 0;
    }
    auto vollaufbau = [&] {
        c.Bauart = 0;
        return false;
    };
    for (int slot = 1; slot <= 20; ++slot) {
        const IndikatorSatz& s = Indikatoren.at(static_cast<std::size_t>(n))[static_cast<std::size_t>(slot)];
        if ((s.Darstellung == 4 || s.Darstellung == 19) && s.Kaestchen > 0) return vollaufbau();
    }
    if (c.HSystemAktiv != 0) systemreihenDimensionieren(r, c.Anzahl);
    bool laden = true;
    int32_t p = 0, s = 1;
    if (k <= 0) {
        p = aktuellePosition(c);
        if (k < 0) p = static_cast<int32_t>(std::floor(static_cast<double>(p - 1) / -k)) + 1;
        // Reloading begins five bars back, so late corrections of recent bars are picked up as
        // well.
        s = std::max<int32_t>(1, p - 5);
        // For ungrouped bars the update goes on while Randreserve bars stay free: with 200 bars
        // and a reserve of 3, position 197 passes and 198 has reached the edge.
        const bool weiter = (p <= c.Anzahl - m || k < 0) && !(k < 0 && p > -k * c.Anzahl - m);
        if (!weiter) {
            if (c.NeuaufbauAnforderung == -1) {
                c.NeuaufbauAnforderung = 0;
                return vollaufbau();
            }
            // A view without free room on the right is left where it is and just marked; otherwise
            // a full build moves the range along.
            if (c.FreiRechts < 1) {
                c.RandErreicht = 1;
                laden = false;
            } else {
                c.RandErreicht = 0;
                return vollaufbau();
            }
        }
    } else {
        c.RandErreicht = 0;
        if (c.Anzahl - c.LetzterBalken < m) {
            if (c.FreiRechts > 0) return vollaufbau();
            c.RandErreicht = 1;
            laden = false;
        } else {
            p = c.Anzahl;
            s = std::max<int32_t>(1, p - c.FreiRechtsVorgabe);
        }
    }
    if (laden) {
        int32_t start = c.ErsterSlot;
        int32_t bis = std::min<int32_t>(p, c.Anzahl + 1);
        if (bis >= s) Lieskurs(0, tix::ChartOrdnerQuelle(n), c.WP, c.Intervall, start, bis, s, r.PreisReihe, r.ZusatzReihe, k, 0, TickZeitpuffer);
        schritt([&] { KursAbgleich(n, r, s, k); });
        schritt([&] { Verteilen(n, r); });
    }
    if (k <= 0) {
        const LiveBar l = liveBar(c.WP, c.Intervall);
        c.LetzterBalken = p;
        c.LetzterKurs = close(r, p);
        if (l.ohneTick) {
            // Without a tick in this bar the last known price stands in, but not over a close that
            // was loaded.
            if (c.LetzterKurs == 0) c.LetzterKurs = l.letzter;
        } else {
            int32_t b = p;
            if (p - 2 >= 0 && close(r, p - 1) == 0 && close(r, p - 2) != 0) b = p - 1;
            if (SuchStatus[0] == 2) b = p + 1;
            setzeLiveBar(r, b, l, close(r, b) != 0);
            c.LetzterKurs = close(r, b);
            if (p == b + 1 && imFeld(r, p)) r.PreisReihe.Reihe[1][static_cast<std::size_t>(p)] = l.letzter;
        }
    } else {
        letztenBalkenSuchen(c, r, c.Anzahl);
    }
    form.Tag = core::Str(n);
    malen(n, form, r, 1);
    if (kreuzWeg) {
        fadenkreuz(form);
        c.FadenkreuzGezeichnet = -1;
    }
    return true;
}

std::string ChartTitel(int16_t n)
{
    const ChartSatz& c = rec(n);
    // An empty caption tells laden to leave the window's title alone.
    if (c.WP == 0) return {};
    const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(c.WP));
    const int16_t k = c.Verdichtung;
    if (w.Art == wpart::Extern) {
        const auto index = static_cast<std::size_t>(core::CLng(c.OrdnerWPIndex));
        const std::string name = index < OrdnerWertpapiere.size() ? OrdnerWertpapiere[index].Name : std::string();
        return IStr(n) + ":" + core::RTrim(name);
    }
    // s collects what goes to the end of the caption: compression, system and the names of the
    // indicators in slots 13 to 20.
    std::string s;
    if (k > 0) s = core::Str(k) + " Ticks:";
    else if (k < 0) s = core::Str(static_cast<int16_t>(-k)) + " *";
    if (c.HSystemAktiv != 0) s += " S:" + c.Kuerzel;
    if (AnzeigeCharttyp != 0)
        for (int slot = 13; slot <= 20; ++slot) {
            const IndikatorSatz& i = Indikatoren.at(static_cast<std::size_t>(n))[static_cast<std::size_t>(slot)];
            if (i.Darstellung != 0 && i.IndTyp != 31 && i.IndTyp >= 0 && i.IndTyp < kIndikatorTypen)
                s += " " + IndikatorNamen[static_cast<std::size_t>(i.IndTyp)];
        }
    std::string t = IStr(n) + ":" + "#" + IStr(c.WP) + " " + pad_rechts(w.Bezeichnung, 20);
    if (!c.TID.empty()) t += " TID:" + c.TID + " ";
    if (ChartheaderAusfuehrlich != 0) t += " " + core::RTrim(w.Ticker);
    if (w.Boersenplatz == 4) {
        auto ticker = [](int16_t s) { return static_cast<std::size_t>(s) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(s)] : std::string(); };
        t += ticker(w.Bein1) + "/" + ticker(w.Bein2) + "/" + ticker(w.Bein3);
    }
    if (k == 0) t += core::Str(c.IntervallMinuten) + "-Min. ";
    else if (k < 0) t += core::Str(static_cast<int32_t>(-k) * c.IntervallMinuten) + "-Min. " + core::Str(c.IntervallMinuten);
    return t + s;
}

}  // namespace tix
