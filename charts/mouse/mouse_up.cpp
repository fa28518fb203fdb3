/*
 * Finishes a mouse gesture on a chart: the release creates, moves or deletes a drawing object,
 * changes the visible bars, or hands a time and price range to another window. The entry handler
 * at the end picks one helper by button, ZModus and ZeichenPhase, which the earlier press and move
 * have set. ZModus holds the base mode and ZModusMerk the tool the user chose. New objects are
 * appended to GrafikTabelle through a hook, and helpers compare GeAnzahl before and after to learn
 * whether one was stored. A helper that leaves ZeichenPhase at 0 has finished, and the chart is
 * then redrawn; another phase keeps the tool running.
 */
#include "alarms/grafik_tabelle.h"
#include "alarms/object_editor.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/hit_test.h"
#include "alarms/grid_lines.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/mouse_state.h"
#include "charts/mouse/object_commands.h"
#include "charts/windows/tool_state.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/number_fields.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "formulas/indicators/chart_host.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>

namespace tix {

using namespace maus_intern;
using platform::surface::DrawMode;

namespace {

// Access is bounds-checked and throws for a window number outside the table, so the entry handler
// tests n before any helper gets here.
ChartSatz& fenster(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

void anlegen(MausForm& form, int16_t n, float x1, float y1, float x2, float y2, int16_t typ, std::string text, int16_t dialog)
{
    // Without the hook nothing is stored and no error is raised. Callers that go on to change the
    // new object must therefore check that GeAnzahl has grown.
    if (paint_hooks::zeichenobjekt_anlegen) paint_hooks::zeichenobjekt_anlegen(form.ziel(), n, x1, y1, x2, y2, typ, text, dialog);
}

GrafikSatz* letztes()
{
    // GrafikTabelle counts from 1, and GeAnzahl is the index of the newest entry as well as the
    // count. The result is null for an empty table or an index beyond its size.
    if (GeAnzahl < 1 || GeAnzahl >= static_cast<int32_t>(GrafikTabelle.size())) return nullptr;
    return &GrafikTabelle[static_cast<std::size_t>(GeAnzahl)];
}

bool beginnt(const std::string& t, const char* p) { return t.rfind(p, 0) == 0; }

// Lines drawn by one tool run share this tag at the end of their text, and deleting or moving one
// finds the others by it. Take it once before the loop: a stamp made per line could change midway
// and split the group.
std::string gruppen_tag() { return "§" + ZeitStempel12(core::clock::Now()); }

std::string schluessel(int16_t n) { return SchluesselVon(fenster(n).WP, n); }

void zmodus_danach()
{
    // GeZoomNachOK is a one-time request: the mode waiting there becomes current and the request
    // is cleared, so the next tool is not affected. 0 means no request.
    if (GeZoomNachOK != 0) {
        ZModus = GeZoomNachOK;
        GeZoomNachOK = 0;
    }
}

void auto_editieren()
{
    // Leaves edit mode again when it was entered by hovering. Callers run this last, so mode 1
    // wins over a mode requested in GeZoomNachOK.
    if (AutoEditieren == 1) {
        ZModus = 1;
        AutoEditieren = 0;
    }
}

void linie_malen(MausForm& form, float x1, float y1, float x2, float y2, int32_t farbe)
{
    auto& s = form.bild();
    s.SetDrawMode(DrawMode::CopyPen);
    s.Line(x1, y1, x2, y2, static_cast<platform::surface::Color>(farbe));
}

// ---- lines, texts, trend channels

void linie(int16_t n, int16_t shift, float x, float y, MausForm& form)
{
    // The chosen tool is copied first because one of the cases below clears ZModusMerk while the
    // choice is still being worked on.
    const int16_t merk = ZModusMerk;
    if (!RasterStopNichtAnpassen) {
        // Horizontal snapping is limited to linear charts, since on a logarithmic scale y is the
        // logarithm of the price and a price grid would not fit it.
        if (merk == 13 || merk == 14 || merk == 34) y = StopRaster(y);
        else if ((merk == 18 || merk == 23) && fenster(n).LogSkala == 0) y = HorizontalRaster(y);
    }
    linie_malen(form, ZeichenX1, ZeichenY1, x, y, farbe(n, static_cast<int16_t>(ZModus + 25)));
    const int16_t d = merk == 13 ? 4 : merk == 14 ? 5 : 1;
    auto& s = form.bild();
    switch (merk) {
    case 15: {
        ZModus = 15;
        ZModusMerk = 0;
        // This object is stored as a fraction of the visible area, not as bar and price, so it
        // does not depend on the section shown. ScaleHeight is negative because prices grow
        // upwards: with top 110, height -20 and y 105 the result is 0.25.
        const float fx = static_cast<float>((x - s.ScaleLeft()) / s.ScaleWidth());
        const float fy = static_cast<float>((y - s.ScaleTop()) / s.ScaleHeight());
        ZeichenX1 = fx, ZeichenY1 = fy;
        const int32_t vor = GeAnzahl;
        anlegen(form, n, fx, fy, fx, fy, 15, {}, 0);
        if (GeAnzahl > vor)
            if (GrafikSatz* o = letztes()) o->Text = Texteingabe("");
        break;
    }
    case 18:
        ZeigeRasterlinien(n, ZeichenX1, ZeichenY1, x, y);
        setze_zmodus(1);
        break;
    case 23: {
        // A horizontal line: both anchors at the snapped price of the first; a click without
        // a drag gives the endless line its direction one bar on, not a line of no length.
        float hoehe = ZeichenY1;
        if (!RasterStopNichtAnpassen && fenster(n).LogSkala == 0) hoehe = HorizontalRaster(hoehe);
        anlegen(form, n, ZeichenX1, hoehe, x != ZeichenX1 ? x : ZeichenX1 + 1, hoehe, static_cast<int16_t>(ZModus - 1), {}, d);
        break;
    }
    case 33:
        anlegen(form, n, ZeichenX1, ZeichenY1, x, y, 20, {}, d);
        break;
    case 34:
        // Ge_loeschen is called for the earlier 'WQ lines of this chart key before the new one is
        // stored, unless bit 4 of shift is set. Calling it afterwards would put the new line at
        // risk too.
        if (!(shift & 4)) Ge_loeschen(schluessel(n), 0, "'WQ", 0, 0);
        anlegen(form, n, ZeichenX1, ZeichenY1, ZeichenX1 + 1, ZeichenY1, 2, "'WQ", (shift & 2) ? 1 : 0);
        break;
    default:
        // The object type is one less than the base mode, so mode 2 stores type 1 and mode 3
        // stores type 2.
        anlegen(form, n, ZeichenX1, ZeichenY1, x, y, static_cast<int16_t>(ZModus - 1), {}, d);
        break;
    }
    ZeichenPhase = 0;
    zmodus_danach();
    // These tools stay chosen for the next line. The test comes after zmodus_danach, so it
    // overrides a requested mode, and ZModusMerk is emptied because ZModus now holds the tool
    // itself.
    if (ZModusMerk == 13 || ZModusMerk == 14 || ZModusMerk == 33) {
        ZModus = ZModusMerk;
        ZModusMerk = 0;
    }
}

void text(int16_t n, float x, float y, MausForm& form)
{
    // An anchor whose coordinates add up to zero counts as not set, and the first anchor of the
    // press is used instead.
    if (ZeichenX1 + ZeichenY1 == 0.0f) ZeichenX1 = StartX, ZeichenY1 = StartY;
    const std::string antwort = EingabeBox("Wie soll der Text lauten?", "", "");
    // An empty answer stores and draws nothing, but the tool still ends below.
    if (!antwort.empty()) {
        auto& s = form.bild();
        s.Line(ZeichenX1, ZeichenY1, x, y);
        s.SetForeColor(static_cast<platform::surface::Color>(std::max<int32_t>(0, farbe(n, 25))));
        s.Print(antwort);
        anlegen(form, n, ZeichenX1, ZeichenY1, x, y, 3, antwort, 0);
    }
    ZeichenPhase = 0;
}

void kanal_basis(int16_t n, float& x, float& y, MausForm& form)
{
    // A base line needs two different x values. Releasing at the x of the press ends the tool
    // here, and phase 0 makes the entry handler redraw the chart.
    if (x == ZeichenX1) {
        gummiband(form, ZeichenX1, ZeichenY1, x, y, farbe(n, static_cast<int16_t>(ZModus + 25)), false);
        form.bild().SetDrawMode(DrawMode::CopyPen);
        ZeichenPhase = 0;
        return;
    }
    // The release point is the base line's end; a line dragged leftwards is stored rightwards.
    ZeichenX2 = x, ZeichenY2 = y;
    // Afterwards ZeichenX1 is the left end: a press at 50 and a release at 30 become 30 and 50. x
    // and y are references, so the caller of the handler also sees the swapped end.
    if (ZeichenX1 > ZeichenX2) {
        x = ZeichenX1, y = ZeichenY1;
        ZeichenX1 = ZeichenX2, ZeichenY1 = ZeichenY2;
        ZeichenX2 = x, ZeichenY2 = y;
    }
    linie_malen(form, ZeichenX1, ZeichenY1, ZeichenX2, ZeichenY2, farbe(n, 27));
    anlegen(form, n, ZeichenX1, ZeichenY1, x, y, 2, {}, 0);
    // The parallel starts without an offset. Phase 2 keeps the tool alive without a redraw, and
    // the next release goes to kanal_parallele.
    KanalDYAlt = KanalDXAlt = 0;
    ZeichenPhase = 2;
}

void kanal_parallele(int16_t n, MausForm& form)
{
    // The parallel is the base line with both ends shifted by KanalDX and KanalDY, so both lines
    // keep the same slope. The base ends must still be in ZeichenX1 to ZeichenY2 from the first
    // release.
    linie_malen(form, ZeichenX1 + KanalDX, ZeichenY1 + KanalDY, ZeichenX2 + KanalDX, ZeichenY2 + KanalDY, farbe(n, 27));
    const int32_t k = GeAnzahl;
    const int16_t merk = ZModusMerk;
    anlegen(form, n, ZeichenX1 + KanalDX, ZeichenY1 + KanalDY, ZeichenX2 + KanalDX, ZeichenY2 + KanalDY, 2, {}, 2);
    // The base was stored at the previous release, so it is the last but one entry and the
    // parallel the last. This holds as long as nothing else is appended between the two releases.
    if (GeAnzahl > k && GeAnzahl >= 2) {
        GrafikSatz& par = GrafikTabelle[static_cast<std::size_t>(GeAnzahl)];
        GrafikSatz& basis = GrafikTabelle[static_cast<std::size_t>(GeAnzahl - 1)];
        // The parallel is created with dialog value 2 and the base with 0, so the look is copied
        // from the parallel back to the base.
        basis.Farbe = par.Farbe, basis.Dicke = par.Dicke, basis.Fuellung = par.Fuellung;
        // Orders the pair by Wert1. The references name places in the table, so after a swap each
        // stands for the other line.
        if (par.Wert1 < basis.Wert1) TauscheLetzteElemente();
        if (merk == 24) {
            int16_t m = 0;
            ZahlFeld("Anzahl Zusatzlinien", EingabeBox("Anzahl Zusatzlinien", "Trendkanal erweitert", core::Str(Zusatzlinien)),
                     core::zahlbereich::Int16, m);
            if (m > 0) {
                Zusatzlinien = m;
                // The distance between extra lines is a whole percentage of the channel width: 3
                // lines give 25, so they lie at 25, 50 and 75. 100 is left out because the
                // parallel is already there. From about 200 lines the step rounds to 0, and the
                // test s > 0 then keeps the loop from running forever.
                const int16_t s = core::CInt(100.0 / (m + 1));
                for (int p = s; s > 0 && p <= 100; p += s) {
                    if (p == 100) continue;
                    const float f = p / 100.0f;
                    const int32_t vor = GeAnzahl;
                    anlegen(form, n, ZeichenX1 + KanalDX * f, ZeichenY1 + KanalDY * f, ZeichenX2 + KanalDX * f, ZeichenY2 + KanalDY * f, 2, {}, 0);
                    if (GeAnzahl > vor && GeAnzahl >= 2) {
                        GrafikSatz& neu = GrafikTabelle[static_cast<std::size_t>(GeAnzahl)];
                        // The thickness comes from the entry just before, so it passes from the
                        // channel lines down through all extra lines.
                        neu.Dicke = GrafikTabelle[static_cast<std::size_t>(GeAnzahl - 1)].Dicke;
                        neu.Farbe = farbe(n, 54);
                    }
                }
            }
        }
    }
    ZeichenY2 = ZeichenY1 = 0;
    ZeichenPhase = 0;
    zmodus_danach();
}

// ---- Fibonacci and rectangle tools

void fibo_wert(int16_t n, float x, float y, MausForm& form, bool faecher)
{
    // d keeps its sign, so the levels run from the first anchor towards the release point: from
    // 100 to 110 the ratio 0.5 lies at 105, from 100 to 90 at 95. A height of zero is treated like
    // a downward drag.
    const float d = y - ZeichenY1;
    const std::string vz = d > 0 ? "+" : "-";
    const int16_t typ = d > 0 ? 11 : 10;
    const std::string g = gruppen_tag();
    for (int i = 0; i <= 10; ++i) {
        // A nonzero entry in FiboAus switches that level off.
        if (FiboAus[static_cast<std::size_t>(i)] != 0) continue;
        const float r = FiboWerte[static_cast<std::size_t>(i)];
        const float p = ZeichenY1 + d * r;
        // 0.618 as a single lies just below 0.618; its label is .62, not .61.
        const std::string verhaeltnis = Zahl2R8(r + 1e-5f);
        if (faecher) {
            anlegen(form, n, ZeichenX1, ZeichenY1, x, p, 17, "FF:" + vz + verhaeltnis, 0);
        } else {
            // The price in the label is cut to four decimals. The added 0.01 catches rounding
            // noise: a product of 12344.995 still yields 1.2345 and not 1.2344.
            const std::string q = FiboKurse ? " " + core::Str(static_cast<float>(std::floor(p * 10000.0 + 0.01) / 10000.0)) : "";
            // The text layout matters to fibo_gruppe_folgt, which reads the signed ratio from the
            // fourth character on and the group tag from the end. Fan lines carry no tag and so
            // stay independent of each other.
            anlegen(form, n, std::min(x, ZeichenX1), p, 99999, p, typ, "FW:" + vz + verhaeltnis + q + g, 0);
        }
    }
}

int32_t ring_groesse(const ChartSatz& c)
{
    // An interval or security outside the tables gives capacity 0, which ring_versatz takes as
    // having no ring.
    if (c.Intervall < 1 || c.Intervall > 3 || c.WP < 1 ||
        c.WP >= static_cast<int16_t>(IntervallTabelle[static_cast<std::size_t>(c.Intervall)].size()))
        return 0;
    return IntervallTabelle[static_cast<std::size_t>(c.Intervall)][static_cast<std::size_t>(c.WP)].Kapazitaet;
}

int32_t ring_versatz(const ChartSatz& c)
{
    const int32_t cap = ring_groesse(c);
    // Added to a bar number of the chart, this gives the slot in the ring. With ErsterSlot 1005
    // and capacity 1000 the offset is 4, so bar 1 lies in slot 5. The test for 0 prevents a
    // division by zero.
    return cap > 0 ? core::CLng(c.ErsterSlot - 1.0) % cap : 0;
}

void fibo_zeit(int16_t n, float y, MausForm& form)
{
    const ChartSatz& c = fenster(n);
    float letzte = 0;
    const int32_t r = ring_versatz(c);
    const std::string g = gruppen_tag();
    for (int i = 1; i <= 17; ++i) {
        const float xi = ZeichenX1 + FiboZahlen[static_cast<std::size_t>(i)];
        // Times are in days, and a single near 40000 has steps of over five minutes. Close bars
        // may therefore compare as equal, which is why equal times go on and a real drop ends the
        // loop.
        const float t = static_cast<float>(BarZeit(core::CLng(xi + r), c.Intervall, c.WP));
        if (t < letzte) break;  // past the newest bar the ring wraps to older bars
        letzte = t;
        anlegen(form, n, xi, ZeichenY1, xi, y, 12, "FZ:" + IStr(FiboZahlen[static_cast<std::size_t>(i)]) + g, 0);
    }
}

void rechteck(int16_t n, float x, float y, MausForm& form)
{
    const int16_t modus = ZModus;
    const int16_t typ = modus == 10 || modus == 20 ? 13 : 14;
    // GeAbbruch is cleared first so that a value of -1 afterwards comes from this creation. If it
    // was cancelled or nothing was stored, the inner lines are left out too.
    GeAbbruch = 0;
    const int32_t vor = GeAnzahl;
    anlegen(form, n, ZeichenX1, ZeichenY1, x, y, typ, {}, 3);
    if (GeAbbruch == -1 || GeAnzahl <= vor) return;
    // The thickness is read now, because the lines added below become the last entries themselves.
    const int16_t w = letztes() ? letztes()->Dicke : 0;
    if (modus == 11) {
        const float m = (ZeichenY1 + y) / 2;
        // The line runs on past the right edge by the width of the rectangle: from 10 with an edge
        // at 30 it ends at 50.
        anlegen(form, n, ZeichenX1, m, 2 * x - ZeichenX1, m, 1, {}, 1);
    } else if (modus == 12) {
        for (;;) {
            // A percentage beyond ten times the range would draw off the chart: named, and the drawing ends.
            float v = 0;
            const std::string t = EingabeBox("Die wieviel-%-Linie soll eingezeichnet werden (0=Abbruch) ?", "", core::Str(ProzentLinieMerk));
            // Text that does not start with a number leaves v at 0, so an empty or cancelled box
            // ends the loop in the next step. A number outside the limits ends it here.
            if (core::BeginntMitZahl(t) && !ZahlFeld("%-Linie", t, {-1000, 1000}, v)) break;
            if (v == 0) break;
            ProzentLinieMerk = v;
            // Percentages count from the lower edge whichever way the rectangle was dragged. From
            // 110 down to 100, an input of 25 becomes 75 and gives 102.5. The value is remembered
            // before this step, so the next box offers what the user typed.
            if (y < ZeichenY1) v = 100 - v;
            const float hoehe = ZeichenY1 + v / 100 * (y - ZeichenY1);
            anlegen(form, n, ZeichenX1, hoehe, 2 * x - ZeichenX1, hoehe, 1, {}, 1);
        }
    } else if (modus == 20) {
        const std::string g = gruppen_tag();
        const float d = ZeichenY1 - y;
        // The four levels lie outside the rectangle, two beyond each edge. Dragged from 110 to 100
        // they are 111.42, 113.68, 98.58 and 96.32.
        const float stufen[4] = {ZeichenY1 + d * 0.142f, ZeichenY1 + d * 0.368f, y - d * 0.142f, y - d * 0.368f};
        for (float l : stufen) anlegen(form, n, ZeichenX1, l, x, l, 2, g, 0);
        for (int32_t i = std::max<int32_t>(1, GeAnzahl - 3); i <= GeAnzahl && i < static_cast<int32_t>(GrafikTabelle.size()); ++i)
            GrafikTabelle[static_cast<std::size_t>(i)].Dicke = w;
    }
}

// ---- zoom and ranges

void zoom(int16_t n, float x, double w)
{
    ChartSatz& c = fenster(n);
    // A drag to the left, or one at most 4 pixels wide, zooms out. Measuring in pixels makes a
    // slightly shaky click count the same at every zoom level.
    if (x <= ZeichenX1 || w <= 4) {
        double h = (c.FreiRechts + c.SichtBalken) / 2.0;
        const double h2 = (30000.0 - (c.FreiRechts + c.SichtBalken)) / 2.0;
        // Adding h to both parts doubles the total: 200 bars give h = 100 and 400 bars. h2 holds
        // the total to 30000, and FreiRechts is capped separately by its default.
        if (h2 < h) h = h2;
        c.FreiRechts = std::min(core::CLng(h + c.FreiRechts), c.FreiRechtsVorgabe);
        c.SichtBalken = core::CLng(h + c.SichtBalken);
        if (c.FreiRechts + c.SichtBalken > 30000) c.SichtBalken = 30000 - c.FreiRechts;
        if (c.Verdichtung > 0) verdichtung_begrenzen(n);
        return;
    }
    const double a = ZeichenX1 - c.AnzeigeVon + 1.0;
    // FreiRechts must be worked out with the old SichtBalken, before the next line shortens it.
    // With 200 bars from 1 on and a drag from 50 to 150, a is 50, FreiRechts becomes -50 and
    // SichtBalken 150, so 100 bars remain.
    c.FreiRechts = core::CLng(x - c.SichtBalken);
    c.SichtBalken = core::CLng(c.SichtBalken - a);
    // At least Vorlauf + 20 bars stay in total, and the shortfall is split evenly. With Vorlauf 10
    // and 20 bars left, both parts grow by 5.
    if (c.FreiRechts + c.SichtBalken < c.Vorlauf + 20) {
        const double h = (c.Vorlauf + 20.0 - c.FreiRechts - c.SichtBalken) / 2.0;
        c.FreiRechts = core::CLng(h + c.FreiRechts);
        c.SichtBalken = core::CLng(h + c.SichtBalken);
    }
}

double tickzeit_an(int16_t n, int32_t pos)
{
    std::array<float, 21> w{};
    // 0 means that there is no record at this place. For the right edge of a range the caller
    // replaces it by the current time.
    if (!chart_feld || !chart_feld(n, pos, w)) return 0;
    return feld_zeit(w);
}

// Returns false when the tool ended early (no ticks today): no closing steps then.
bool bereich(int16_t n, float x, float y)
{
    ChartSatz& c = fenster(n);
    const int16_t modus = ZModusMerk;
    double t0 = 0, t1 = 0, t2 = 0;
    if (c.Verdichtung > 0) {
        t1 = tickzeit_an(n, core::CInt(ZeichenX1));
        t2 = tickzeit_an(n, core::CInt(x));
        if (t2 == 0) t2 = core::clock::Now();
    } else {
        const int32_t r = ring_versatz(c);
        // The time of the first bar shown is the lower limit for the check further down. An edge
        // beyond the newest bar wraps in the ring to an older bar, whose time falls below t0. Tick
        // charts leave t0 at 0.
        t0 = BarZeit(r + 1, c.Intervall, c.WP);
        t1 = BarZeit(core::CLng(ZeichenX1 + r), c.Intervall, c.WP);
        t2 = BarZeit(core::CLng(x + r), c.Intervall, c.WP);
    }
    if (t1 > t2) std::swap(t1, t2);
    const float lo = std::min(ZeichenY1, y), hi = std::max(ZeichenY1, y);
    if (modus == 17) {
        if (t1 < t0 || t2 < t0) {
            Hinweis("Nicht in die Zukunft zoomen !!", 0);
        } else if (c.LogSkala != 0 && (lo >= 20 || hi >= 20)) {
            // Such a logarithm has no price: no correction is offered.
            Padd2("LOG-Fehler");
        } else {
            Korrekturbereich.Intervall = c.Intervall;
            Korrekturbereich.WP = c.WP;
            // A logarithmic chart supplies the logarithm of the price, so it is turned back before
            // it is handed over: 2 becomes 100.
            Korrekturbereich.Hoch = c.LogSkala != 0 ? static_cast<float>(std::pow(10.0, static_cast<double>(hi))) : hi;
            Korrekturbereich.Tief = c.LogSkala != 0 ? static_cast<float>(std::pow(10.0, static_cast<double>(lo))) : lo;
            Korrekturbereich.Von = t1;
            Korrekturbereich.Bis = t2;
            const std::string b = "Kursbereich:" + core::Str(Korrekturbereich.Tief) + core::Str(Korrekturbereich.Hoch) + CRLF + "Zeit: " +
                                  DatumZeitM2(t1) + "-" + DatumZeitM2(t2) + CRLF;
            const std::string ticker = c.WP >= 0 && c.WP < static_cast<int16_t>(WPTicker.size()) ? WPTicker[static_cast<std::size_t>(c.WP)] : "";
            if (Frage("Soll die Fehlerkorrektur für " + ticker + CRLF + "[" + b + "]" + CRLF + "wirklich durchgeführt werden?" + CRLF +
                      "Alle Kurse im Zeitrahmen ober- und unterhalb" + CRLF + "des Rechtecks werden dabei gelöscht !") == 6) {
                if (maus_hooks::fehlerkorrektur_starten) maus_hooks::fehlerkorrektur_starten();
            } else {
                ChartSteuerung.ZoomAntwort = 0;
            }
            // After a No the question is not repeated at later corrections, and the tool stays
            // active. Declining a correction resets the answer to 0 above, so the question comes
            // again.
            if (ChartSteuerung.ZoomAntwort != 7) {
                if (Frage("Zurück in den Zoom-Modus ?") == 6) {
                    ChartSteuerung.ZoomAntwort = 6;
                    setze_zmodus(1);
                } else {
                    ChartSteuerung.ZoomAntwort = 7;
                }
            }
        }
        ZModusMerk = 0;
        return true;
    }
    Padd2("Optimerung bei " + core::Str(ZeichenY1) + " " + ZeitStempel12(t1) + "-" + ZeitStempel12(t2));
    int32_t p1 = 0, p2 = 0;
    if (c.Verdichtung > 0) {
        // Turns bar numbers into tick positions, as each bar holds Verdichtung ticks. With
        // ErsterSlot 501 and 10 ticks per bar, bar 3 starts at 521. Charts without compression
        // keep 0.
        p1 = core::CLng((std::floor(ZeichenX1) - 1) * c.Verdichtung + c.ErsterSlot);
        p2 = core::CLng((std::floor(x) - 1) * c.Verdichtung + c.ErsterSlot);
    }
    auto satz = [&](AuswahlbereichSatz& b) {
        b.Chart = n, b.Von = t1, b.Bis = t2, b.Kurs = ZeichenY1, b.VonPos = p1, b.BisPos = p2;
        b.WP = c.WP, b.Verdichtung = c.Verdichtung, b.Intervall = c.Intervall;
    };
    SystemBereichSatz& sb = SystemBereich;
    switch (modus) {
    case 19:
        satz(RasterOptBereich);
        if (maus_hooks::rasteroptimierung_starten) maus_hooks::rasteroptimierung_starten();
        break;
    case 21: case 27: case 30:
        sb.ChartNr = n, sb.VonZeit = t1, sb.BisZeit = t2, sb.Startkurs = ZeichenY1;
        sb.TickVon = p1, sb.TickBis = p2, sb.WPNr = c.WP, sb.TicksProBar = c.Verdichtung;
        sb.Intervall = c.Intervall, sb.Modus = 0;
        break;
    case 26: case 28: case 29: {
        float h1 = 0, h2 = 24;
        if (modus == 29) {
            h1 = zeit_in_stunden(EingabeBox("Start Stunde", "", "0"));
            h2 = zeit_in_stunden(EingabeBox("Ende Stunde", "", "24"));
        }
        sb.ChartNr = n;
        const double d = std::floor(t1);
        TickSatz a{}, b{};
        int32_t von = 0, bis = 0;
        suche_tick(c.WP, d + h1 / 24.0, 2, von, a);
        // The end is taken 0.001 day, about 86 seconds, early, so that with hour 24 the search
        // time still lies on the same day.
        suche_tick(c.WP, d + h2 / 24.0 - 0.001, 1, bis, b);
        sb.TickVon = von, sb.TickBis = bis;
        // This case works with whole days and comes before the tick test, so missing ticks do not
        // end it.
        if (modus == 28 && c.Verdichtung == 0) {
            sb.TickVon = sb.TickBis = 0;
            sb.VonZeit = std::floor(t1);
            // Rounds up to the next midnight unless t1 is midnight already: 45000.5 gives 45001,
            // and 45000.0 stays 45000.
            sb.BisZeit = std::floor(t1 + 0.9999);
            sb.Startkurs = a.Kurs;
            sb.TicksProBar = 0;
        } else if (von == 0 || bis == 0) {
            HinweisZeit("Heute noch keine Ticks zu finden!", 5000);
            setze_zmodus(1);
            // The state is cleared here because the false result makes both callers return before
            // their own closing steps.
            ZModusMerk = 0, ZeichenPhase = 0, ZeichnenAktiv = 0, MausBeschaeftigt = 0;
            return false;
        } else {
            sb.VonZeit = sb.BisZeit = 0;
            sb.Startkurs = a.Kurs;
            sb.TicksProBar = 1;
        }
        sb.WPNr = c.WP, sb.Intervall = c.Intervall;
        if (Entwicklermodus[0] != 0) {
            Zahleingabe e;
            e.feld("Tick von", EingabeBox(core::Str(sb.TickVon), "", ""), core::zahlbereich::Int32, sb.TickVon);
            e.feld("Tick bis", EingabeBox(core::Str(sb.TickBis), "", ""), core::zahlbereich::Int32, sb.TickBis);
            e.melden();
        }
        sb.Modus = modus == 26 ? 2 : 0;
        if (modus == 26) sb.Tag = static_cast<float>(std::floor(t1));
        break;
    }
    case 22:
        satz(Volumenbereich);
        Volumenbereich.Kennung = 0;
        // The range stays in Volumenbereich either way. The user is told that it was noted when no
        // open window has taken it over.
        if (!maus_hooks::volumenbereich_uebernehmen || !maus_hooks::volumenbereich_uebernehmen())
            Hinweis("Der gewählte Bereich wurde vermerkt", 0);
        break;
    default:
        break;
    }
    // Modes 19 and 22 fill their own records and leave SystemBereich untouched, so copying it
    // would pass on the values of an earlier range.
    if (modus != 19 && modus != 22) {
        // The windows that read the range by the older names see the same values.
        PrognoseChart = sb.ChartNr, PrognoseWP = sb.WPNr, PrognoseIntervall = sb.Intervall;
        PrognoseModus = sb.Modus, PrognoseVonTick = sb.TickVon, PrognoseBisTick = sb.TickBis;
        PrognoseStartkurs = sb.Startkurs;
    }
    if (modus == 21 || modus == 26 || modus == 29) {
        int16_t f = maus_hooks::dododeru_menue ? maus_hooks::dododeru_menue() : 0;
        if (f != 0 && maus_hooks::dododeru_starten) maus_hooks::dododeru_starten(std::clamp<int16_t>(f, 1, 5));
    } else if (modus == 30) {
        if (maus_hooks::prognosen_starten) maus_hooks::prognosen_starten();
    } else if (modus == 28) {
        int16_t f = maus_hooks::dadezerudi_menue ? maus_hooks::dadezerudi_menue() : 0;
        if (f != 0 && maus_hooks::dadezerudi_starten) maus_hooks::dadezerudi_starten(f);
    }
    setze_zmodus(1);
    ZModusMerk = 0;
    return true;
}

bool rechteck_werkzeuge(int16_t n, float x, float y, double w, MausForm& form)
{
    const int16_t merk = ZModusMerk;
    switch (merk) {
    case 8: case 31: case 9: case 10: case 11: case 12: case 20:
        // rechteck reads its variant from ZModus, so the chosen tool must be set before the calls
        // below.
        ZModus = merk;
        if (merk == 8 || merk == 31) fibo_wert(n, x, y, form, merk == 31);
        else if (merk == 9) fibo_zeit(n, y, form);
        else rechteck(n, x, y, form);
        ZModusMerk = 0;
        break;
    case 17: case 19: case 21: case 22: case 26: case 27: case 28: case 29: case 30:
        ZModus = merk;
        if (!bereich(n, x, y)) return false;
        break;
    default:
        zoom(n, x, w);
        ZModusMerk = 0;
        break;
    }
    Systemsignale[static_cast<std::size_t>(n)].HsPruefzeit = 0;
    form.bild().SetDrawMode(DrawMode::CopyPen);
    ZeichnenAktiv = 0;
    MausBeschaeftigt = 0;
    if (GeZoomNachOK != 0) {
        ZModus = ZModusMerk = GeZoomNachOK;
        GeZoomNachOK = 0;
    }
    ZeichenPhase = 0;
    return true;
}

// ---- editing existing objects

GrafikSatz* bearbeitetes()
{
    // Two index steps are checked: the entry under the cursor must be in the pick list, and the
    // table index found there must still exist. Null means that there is nothing to edit.
    if (AuswahlNr < 1 || AuswahlNr > AuswahlZahl) return nullptr;
    const int32_t idx = AuswahlIndex[static_cast<std::size_t>(AuswahlNr)];
    if (idx < 1 || idx > GeAnzahl || idx >= static_cast<int32_t>(GrafikTabelle.size())) return nullptr;
    return &GrafikTabelle[static_cast<std::size_t>(idx)];
}

void loeschen(int16_t n, MausForm& form)
{
    if (GrafikSatz* o = bearbeitetes()) {
        // The object is marked as deleted and keeps its place, so the table indices held in the
        // pick list stay valid. Loops over the table must skip the key "-".
        o->Schluessel = "-";
        const int16_t m = fenster(n).Verdichtung < 1 ? 3 : 4;
        // The text is copied because the group deletions below work on the same table that o
        // points into.
        const std::string text = o->Text;
        if (beginnt(text, "R:")) {
            Padd2("LöRaLi");
            Ge_loeschen(schluessel(n), m, "R:", 0, 0);
        }
        const auto pos = text.find("§");
        if (pos != std::string::npos) {
            Padd2("Lö§Li");
            // Passing the text from the tag on makes this cover the group drawn together with the
            // object, not just the line that was clicked.
            Ge_loeschen(schluessel(n), m, text.substr(pos), 0, 0);
        }
    }
    if (AuswahlNr >= 1 && AuswahlNr <= AuswahlZahl) {
        // The last entry fills the gap, so the pick list stays dense but does not keep its order.
        // Index and coordinates must move together.
        AuswahlElemente[static_cast<std::size_t>(AuswahlNr)] = AuswahlElemente[static_cast<std::size_t>(AuswahlZahl)];
        AuswahlIndex[static_cast<std::size_t>(AuswahlNr)] = AuswahlIndex[static_cast<std::size_t>(AuswahlZahl)];
        --AuswahlZahl;
    }
    ZeichenPhase = 0;
    auto& s = form.bild();
    if (GriffX != 0) {
        // Inverting the same pixels twice restores them, so drawing the handle once more in this
        // mode removes its highlight.
        s.SetDrawMode(DrawMode::Invert);
        s.SetDrawWidth(4);
        s.PSet(GriffX, GriffY, static_cast<platform::surface::Color>(farbe(n, 18)));
        s.SetDrawWidth(1);
    }
    ZeichnenAktiv = 0;
    s.SetDrawMode(DrawMode::CopyPen);
    zmodus_danach();
    auto_editieren();
}

void fibo_gruppe_folgt(const std::string& altText, float altKurs1)
{
    core::IgnoreErrors([&] {
        GrafikSatz* neu = letztes();
        if (!neu) return;
        const std::string rolle = neu->Text.substr(0, 6);
        // The blank belongs to the comparison: it keeps a label such as "FW:+1.62" from being
        // taken for the 100% line. The result is 0 or 1 for the two reference lines and 2 for a
        // level between or beyond them.
        const int art = rolle == "FW:+0 " || rolle == "FW:-0 " ? 0 : rolle == "FW:+1 " || rolle == "FW:-1 " ? 1 : 2;
        const auto pos = altText.find("§");
        if (pos == std::string::npos) return;
        const std::string tag = altText.substr(pos);
        std::vector<int32_t> glieder;
        int32_t null = 0, hundert = 0;
        for (int32_t i = 1; i <= GeAnzahl && glieder.size() < 20; ++i) {
            const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
            // The former copy of the moved line already carries "-". Skipping it leaves the new
            // copy as the only one for that level.
            if (g.Schluessel == "-") continue;
            const auto p = g.Text.find("§");
            if (p == std::string::npos || g.Text.substr(p) != tag) continue;
            glieder.push_back(i);
            const float r = ValVorn(g.Text.size() > 3 ? g.Text.substr(3) : std::string());
            if (r == 0) null = i;
            if (r == 1 || r == -1) hundert = i;
        }
        if (null == 0) {
            Hinweis("Die 0% Linie konnte nicht gefunden werden", 0);
            return;
        }
        if (hundert == 0) {
            Hinweis("Die 100% Linie konnte nicht gefunden werden", 0);
            return;
        }
        const int32_t neuIdx = GeAnzahl;
        if (art == 2) {
            // Moving an ordinary level shifts the whole group by the same amount. The moved line
            // is already in its new place and is left out, or it would shift twice.
            const float d = neu->Wert1 - altKurs1;
            for (int32_t i : glieder)
                if (i != neuIdx) {
                    GrafikTabelle[static_cast<std::size_t>(i)].Wert1 += d;
                    GrafikTabelle[static_cast<std::size_t>(i)].Wert2 += d;
                }
        } else {
            const GrafikSatz& g0 = GrafikTabelle[static_cast<std::size_t>(null)];
            const GrafikSatz& g1 = GrafikTabelle[static_cast<std::size_t>(hundert)];
            const float r0 = ValVorn(g0.Text.substr(3)), r1 = ValVorn(g1.Text.substr(3));
            // p0 is copied because the loop also writes to the 0% line that g0 refers to.
            const float p0 = g0.Wert1;
            // Moving a reference line stretches the group. With 0% at 100 and 100% moved to 120, s
            // is 20 and the 0.5 level goes to 110. In a downward group the ratios are negative, so
            // 100 and 90 give s = 10 and -0.5 lands at 95. The divisor is 1 or -1.
            const float s = (g1.Wert1 - p0) / (r1 - r0);
            for (int32_t i : glieder) {
                GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
                const float r = ValVorn(g.Text.substr(3));
                g.Wert1 = g.Wert2 = p0 + s * r;
            }
        }
        const double z1 = neu->Zeit1, z2 = neu->Zeit2;
        for (int32_t i : glieder) {
            GrafikTabelle[static_cast<std::size_t>(i)].Zeit1 = z1;
            GrafikTabelle[static_cast<std::size_t>(i)].Zeit2 = z2;
        }
    });
}

void verschieben(int16_t n, float x, float y, MausForm& form)
{
    auto& s = form.bild();
    s.SetDrawMode(DrawMode::CopyPen);
    GrafikSatz* o = bearbeitetes();
    if (!o) {
        ZeichenPhase = 0;
        return;
    }
    // Moving stores a new object and marks the old one as deleted. The full copy is needed because
    // the new entry takes its look, alarms and text from it after the table has changed.
    const GrafikSatz alt = *o;
    o->Schluessel = "-";
    form.zeiger(4);
    // This type has a single point, so dragging an end means moving the whole object.
    if (AuswahlTyp == 15 && ZeichenPhase == 2) ZeichenPhase = 3;
    const auto form_ = RechteckGriff == 1 ? platform::surface::LineForm::Box : platform::surface::LineForm::Line;
    const auto f = static_cast<platform::surface::Color>(farbe(n, static_cast<int16_t>(AuswahlTyp + 25)));
    auto& e = AuswahlElemente[static_cast<std::size_t>(AuswahlNr)];
    const int32_t vor = GeAnzahl;
    if (ZeichenPhase == 2) {
        s.Line(ZeichenX1, ZeichenY1, x, y, f, form_);
        // ZeichenX1 is the end that stays. When the dragged end reaches or passes it to the left,
        // the points are stored from left to right and the text gets a leading "_"; dragging it to
        // the right again removes that mark.
        if (x > ZeichenX1) {
            if (beginnt(AuswahlText, "_")) AuswahlText.erase(0, 1);
            anlegen(form, n, ZeichenX1, ZeichenY1, x, y, AuswahlTyp, AuswahlText, 0);
        } else if (!beginnt(AuswahlText, "_")) {
            AuswahlText = "_" + AuswahlText;
            anlegen(form, n, x, y, ZeichenX1, ZeichenY1, AuswahlTyp, AuswahlText, 0);
        } else {
            anlegen(form, n, ZeichenX1, ZeichenY1, x, y, AuswahlTyp, AuswahlText, 0);
        }
        e[1] = {ZeichenX1, ZeichenY1, 0};
        e[2] = {x, y, 0};
    } else {
        const float x1 = ZeichenX1 + KanalDX, y1 = ZeichenY1 + KanalDY, x2 = ZeichenX2 + KanalDX, y2 = ZeichenY2 + KanalDY;
        s.Line(x1, y1, x2, y2, f, form_);
        if (AuswahlTyp == 15) {
            const float fx = static_cast<float>((x - s.ScaleLeft()) / s.ScaleWidth());
            const float fy = static_cast<float>((y - s.ScaleTop()) / s.ScaleHeight());
            anlegen(form, n, fx, fy, fx, fy, 15, AuswahlText, 0);
        } else {
            anlegen(form, n, x1, y1, x2, y2, AuswahlTyp, AuswahlText, 0);
        }
        e[1] = {x1, y1, 0};
        e[2] = {x2, y2, 0};
    }
    // The pick list gets the new ends and their middle, the handle for the body, so the object can
    // be picked at its new place.
    e[0] = {(e[1].x + e[2].x) / 2, (e[1].y + e[2].y) / 2, 0};
    GrafikSatz* neu = GeAnzahl > vor ? letztes() : nullptr;
    if (neu) {
        neu->AlarmBits = alt.AlarmBits, neu->Fuellung = alt.Fuellung, neu->Dicke = alt.Dicke;
        neu->Farbe = alt.Farbe, neu->Farbe2 = alt.Farbe2;
        // Creation may have changed the text, so the old one is put back. Stop lines and texts
        // that differ by just one "_" at either end are kept, otherwise the mark set above would
        // be lost.
        if (!beginnt(neu->Text, "_STOP") && neu->Text != "_" + alt.Text && neu->Text != alt.Text + "_") neu->Text = alt.Text;
        if (ZeichenPhase == 3 && beginnt(alt.Text, "FW:")) fibo_gruppe_folgt(alt.Text, alt.Wert1);
    }
    if (AutoEditieren == 0) markiere_elemente(n, form);
    ZeichenPhase = 0;
    form.zeiger(0);
    // A click without moving opens the object's settings.
    if (neu && std::abs(pixel_x(form, x - KlickX)) < 1 && std::abs(pixel_y(form, y - KlickY)) < 2.2) {
        if (neu->Typ == 15) {
            neu->Text = Texteingabe(neu->Text);
        } else if (grafik_hooks::GrafikEinstell) {
            // The settings work on a copy in GeEditSatz, and -1 in GeAbbruch discards it. The last
            // entry is looked up again afterwards, because the pointer may no longer fit once
            // other code has run.
            GeEditSatz = *neu;
            GeAbbruch = 0;
            grafik_hooks::GrafikEinstell();
            form.fokus();
            if (GeAbbruch != -1 && (neu = letztes()) != nullptr) *neu = GeEditSatz;
        }
    }
    s.SetDrawMode(DrawMode::CopyPen);
    if (GeZoomNachOK != 0) {
        setze_zmodus(GeZoomNachOK);
        GeZoomNachOK = 0;
    }
    auto_editieren();
}

void info_platzieren(int16_t n, float x, float y, MausForm& form)
{
    ChartSatz& c = fenster(n);
    auto& s = form.bild();
    if (Info2Schieben) {
        form.info_verschieben(true, x, y);
        // Stored as a pixel distance from the top left corner, so the place does not depend on the
        // bars and prices shown.
        c.Info2X = static_cast<float>(pixel_x(form, x - s.ScaleLeft()));
        c.Info2Y = static_cast<float>(std::abs(pixel_y(form, s.ScaleTop() - y)));
    } else {
        form.info_verschieben(false, x, y);
    }
    Info2Schieben = 0;
    ZeichenPhase = 0;
    setze_zmodus(1);
}

void rechtes_fadenkreuz(int16_t n, float x, float y, MausForm& form)
{
    ChartSatz& c = fenster(n);
    auto& s = form.bild();
    ZeichenX1 = x, ZeichenY1 = y;
    c.ChartFadenkreuzX = x, c.ChartFadenkreuzY = y;
    s.SetDrawMode(DrawMode::Invert);
    if (s.ScaleLeft() <= x && x <= s.ScaleLeft() + s.ScaleWidth()) s.Line(x, s.ScaleTop(), x, s.ScaleTop() + s.ScaleHeight());
    // The lower limit is ScaleTop + ScaleHeight because the height is negative here. Each line is
    // drawn only if its coordinate lies inside the visible area.
    if (s.ScaleTop() + s.ScaleHeight() <= y && y <= s.ScaleTop()) s.Line(s.ScaleLeft(), y, s.ScaleLeft() + s.ScaleWidth(), y);
    s.SetDrawMode(DrawMode::CopyPen);
    ZeichenPhase = 0;
    c.Infofenster = -1;
    if (paint_hooks::chart_skala_setzen) paint_hooks::chart_skala_setzen(0, form.ziel(), n);
}

}  // namespace

void chart_maus_auf(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form)
{
    if (n < 0 || n > kChartFensterMax) return;
    // A return inside the step leaves just the lambda, so this flag tells the handler to stop
    // without the redraw below.
    bool fertig = false;
    schritt("F:chart_maus_auf ", [&] {
        if (maus_hooks::uhrzeit_text) maus_hooks::uhrzeit_text("");
        // A release over another chart than the one being drawn on drops the gesture, since its
        // anchors belong to the other chart's scale.
        if (n != Zeichenchart) {
            ZeichnenAktiv = 0, ZeichenPhase = 0, MausBeschaeftigt = 0;
            fertig = true;
            return;
        }
        const int16_t phase = ZeichenPhase;
        // A stop line moved as a whole is snapped before verschieben is called, so y is already on
        // the grid there.
        if (knopf == 1 && ZModus == 7 && ZeichenPhase == 3 && AuswahlNr > 0 && beginnt(AuswahlText, "_STOP") && !RasterStopNichtAnpassen)
            y = StopRaster(y);
        const double w = std::abs(pixel_x(form, x - ZeichenX1));
        // Deleting with the right button must be tested before the general branch for other
        // buttons, which would otherwise swallow it.
        if (knopf == 2 && ZModus == 7 && ZeichenPhase == 1) {
            loeschen(n, form);
        } else if (knopf != 1) {
            if (knopf == 2 && ZModus != 7 && ZModus != 25) rechtes_fadenkreuz(n, x, y, form);
        } else if (ZModus == 1 && ZeichenPhase == 1) {
            // No ticks for today's range: the tool ends without a redraw.
            if (!rechteck_werkzeuge(n, x, y, w, form)) fertig = true;
        } else if (ZModus == 7 && ZeichenPhase != 0 && AuswahlNr != 0) {
            verschieben(n, x, y, form);
        } else if ((ZModus == 2 || ZModus == 3) && ZeichenPhase == 1) {
            linie(n, shift, x, y, form);
        } else if (ZModus == 5 && ZeichenPhase == 1) {
            kanal_basis(n, x, y, form);
        } else if (ZModus == 4 && ZeichenPhase == 1) {
            text(n, x, y, form);
        } else if (ZModus == 5 && phase == 2) {
            kanal_parallele(n, form);
        } else if (ZModus == 6) {
            info_platzieren(n, x, y, form);
        } else if (ZModus == 25) {
            ZeichenY2 = 0;
        }
    });
    if (fertig) return;
    // Phase 0 means that the tool has finished or was dropped, so the chart is redrawn with the
    // stored objects. Between the two steps of a channel the phase is 2, and the picture stays as
    // it is.
    if (ZeichenPhase == 0) {
        ZeichnenAktiv = 0;
        ChartSatz& c = fenster(n);
        c.Bauart = 0;
        chart_auffrischen(c.WP, n);
    }
    MausBeschaeftigt = 0;
}

}  // namespace tix
