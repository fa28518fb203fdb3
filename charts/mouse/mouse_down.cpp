/*
 * Turns a mouse press in a chart window into either a popup or the start of a drawing, zoom or
 * edit action. chart_maus_ab makes the window the current one, decides between popup and tool,
 * reduces the mode with BasisModus and stores the anchor points and ZeichenPhase, which the move
 * handler cmm reads afterwards. In edit mode a press on a caught element goes to griff_packen, and
 * a right press also goes through rechte_taste. The maus_intern helpers at the top draw in invert
 * mode, convert distances and contain failures.
 */
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/hit_test.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/tool_state.h"
#include "alarms/grafik_tabelle.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "platform/surface/surface.h"

#include <cmath>
#include <cstring>
#include <exception>

namespace tix {

namespace maus_intern {

int32_t farbe(int16_t n, int16_t element)
{
    // Colour 0 stands in while no palette hook is set.
    return chart_hooks::palettenfarbe ? chart_hooks::palettenfarbe(n, element) : 0;
}

void kreuz(MausForm& form, float x, float y)
{
    auto& s = form.bild();
    s.Line(x, s.ScaleTop(), x, s.ScaleTop() + s.ScaleHeight());
    s.Line(s.ScaleLeft(), y, s.ScaleLeft() + s.ScaleWidth(), y);
}

// Inverting the same shape a second time restores the pixels beneath, so a caller erases a band by
// repeating the call with the same points. The draw mode found on entry is put back, as callers
// may be in the middle of copy-pen drawing.
void gummiband(MausForm& form, float x1, float y1, float x2, float y2, int32_t farbe, bool kasten)
{
    auto& s = form.bild();
    const auto alt = s.GetDrawMode();
    s.SetDrawMode(platform::surface::DrawMode::Invert);
    s.Line(x1, y1, x2, y2, static_cast<platform::surface::Color>(farbe),
           kasten ? platform::surface::LineForm::Box : platform::surface::LineForm::Line);
    s.SetDrawMode(alt);
}

// With FehlerZeigen set, exceptions pass straight to the caller. Otherwise a std::exception ends
// here, the rest of the body is skipped and the name in front of the message tells which handler
// failed.
void schritt(const char* name, const std::function<void()>& fn)
{
    if (core::FehlerZeigen) {
        fn();
        return;
    }
    try {
        fn();
    } catch (const std::exception& e) {
        Padd2(std::string(name) + e.what());
        // A failed handler must not keep chart builds and refreshes blocked.
        ZeichnenAktiv = 0;
        MausBeschaeftigt = 0;
    }
}

// The two floats are only containers for the raw bytes of one double, so they are copied byte by
// byte and must not be converted or calculated with as numbers.
double feld_zeit(const std::array<float, 21>& werte)
{
    double d = 0;
    std::memcpy(&d, &werte[11], 4);
    std::memcpy(reinterpret_cast<char*>(&d) + 4, &werte[12], 4);
    return d;
}

// With 200 bars across 800 pixels, a distance of 50 bars gives 200 pixels. A scale width of zero
// gives 0 instead of a division by zero.
double pixel_x(MausForm& form, double dx)
{
    auto& s = form.bild();
    return s.ScaleWidth() == 0 ? 0 : dx * s.PixelWidth() / s.ScaleWidth();
}

// The sign follows ScaleHeight: where prices rise upwards the height is negative, and a positive
// price distance comes out as negative pixels. Compare absolute values.
double pixel_y(MausForm& form, double dy)
{
    auto& s = form.bild();
    return s.ScaleHeight() == 0 ? 0 : dy * s.PixelHeight() / s.ScaleHeight();
}

}  // namespace maus_intern

using namespace maus_intern;
using platform::surface::DrawMode;

namespace {

// The range check of at() throws for a bad window number, and inside schritt that ends up in the
// log.
ChartSatz& fenster(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

// The pane of a press in the left margin, from the pane split of the chart (in percent).
int16_t geklickter_bereich(int16_t n, const ChartSatz& c, float y, bool& gueltig)
{
    gueltig = false;
    const int16_t k = c.Unterfenster;
    if (k < 0 || k > 9) return 0;
    // Pane numbers are stored in Teilfenster with 100 added; slot 1 supplies the pane whose scale
    // the press coordinates refer to.
    const int16_t p = static_cast<int16_t>(Indikatoren[static_cast<std::size_t>(n)][1].Teilfenster - 100);
    if (p < 0 || p > 9) return 0;
    const float a = YSkalen[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)].Oben;
    const float b = YSkalen[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)].Hoehe;
    if (b == 0 || c.SkalaVon == c.SkalaBis) return 0;
    // SkalaVon and SkalaBis are prices, so a log10 coordinate is raised back to a price before it
    // is compared with them.
    const double v = c.LogSkala == 1 ? std::pow(10.0, static_cast<double>(y)) : y;
    const float f = static_cast<float>((v - c.SkalaVon) / (c.SkalaBis - c.SkalaVon));
    // Position in percent from the top, where f is 0 at SkalaVon and 1 at SkalaBis. With a pane
    // from 0 to 60, a scale of 100 to 200 and y 150, f is 0.5 and q is 30; a y of 50 gives q 90,
    // which lies below this pane. The loop then takes the pane before the first one that starts
    // below q.
    const float q = a + b - b * f;
    gueltig = true;
    for (int16_t i = 0; i <= k; ++i)
        if (YSkalen[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)].Oben > q) return static_cast<int16_t>(i - 1);
    return k;
}

// Slots 13 to 20 take precedence: two or more in the clicked pane let the user choose, a single
// one is taken directly. Only when there are none does the first displayed slot from 0 to 12
// count, and slot 13 remains if that search finds nothing too.
void indikator_popup_seite(int16_t n, float y)
{
    ChartSatz& c = fenster(n);
    bool gueltig = false;
    const int16_t bereich = geklickter_bereich(n, c, y, gueltig);
    if (!gueltig) return;
    const auto& tafel = Indikatoren[static_cast<std::size_t>(n)];
    IndikatorWahl[0] = 0;
    for (int16_t s = 13; s <= 20; ++s)
        if (tafel[static_cast<std::size_t>(s)].Darstellung != 0 && tafel[static_cast<std::size_t>(s)].Teilfenster == bereich + 100 &&
            IndikatorWahl[0] < 8)
            IndikatorKandidaten[static_cast<std::size_t>(++IndikatorWahl[0])] = s;
    int16_t slot = 13;
    if (IndikatorWahl[0] >= 2) {
        // Set before the dialog opens, because the dialog reports its choice through this field
        // and a value still negative means there was none.
        IndikatorWahl[1] = -1;
        if (maus_hooks::IndSel) maus_hooks::IndSel();
        if (IndikatorWahl[1] < 0) return;  // closed without a choice
        slot = IndikatorWahl[1];
    } else if (IndikatorWahl[0] == 1) {
        slot = IndikatorKandidaten[1];
    } else {
        for (int16_t s = 0; s <= 12; ++s)
            if (tafel[static_cast<std::size_t>(s)].Darstellung != 0 && tafel[static_cast<std::size_t>(s)].Teilfenster == bereich + 100) {
                slot = s;
                break;
            }
    }
    if (slot < 0 || slot > 20) {
        Padd2("???");
        return;
    }
    // The popup gets only the window number, so slot and chart have to be in place before it
    // opens.
    AktIndikator = slot;
    AktChart[0] = n;
    if (maus_hooks::indikator_popup) maus_hooks::indikator_popup(n);
}

// Vorlauf is the bar position where the chart area begins; a press left of it is in the margin and
// concerns the indicators. In the chart area the popup answers through AktChart[1], where 6 and 0
// each open a further menu.
void popup_seite(int16_t n, float x, float y)
{
    if (x - fenster(n).Vorlauf >= 0) {
        // Closed without a choice, the popup leaves this mark and nothing follows.
        AktChart[1] = -2;
        if (maus_hooks::chart_popup) maus_hooks::chart_popup(n);
        if (AktChart[1] == 6) {
            if (maus_hooks::zeichenmodus_popup) maus_hooks::zeichenmodus_popup();
        } else if (AktChart[1] == 0) {
            if (maus_hooks::indikator_menue) maus_hooks::indikator_menue();
        }
        return;
    }
    indikator_popup_seite(n, y);
}

// Starts the edit of the element that the move handler caught. In phase 2 point 1 stays fixed and
// point 2 follows the mouse, while phase 3 moves the whole element. Handle 0 stands for the whole,
// handles 1 and 2 for the ends.
void griff_packen(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form)
{
    auto& s = form.bild();
    if (AuswahlNr >= 1 && AuswahlNr <= AuswahlZahl) {
        const int32_t idx = AuswahlIndex[static_cast<std::size_t>(AuswahlNr)];
        if (idx >= 1 && idx < static_cast<int32_t>(GrafikTabelle.size())) {
            const GrafikSatz& o = GrafikTabelle[static_cast<std::size_t>(idx)];
            // Stop lines and order marks move only as a whole.
            if ((o.Text.rfind("_STOP", 0) == 0 && o.Typ == 1) || o.Typ == 19) GriffNr = 0;
            if (o.Typ == 13 || o.Typ == 14) RechteckGriff = 1;
        }
        const auto& e = AuswahlElemente[static_cast<std::size_t>(AuswahlNr)];
        const int g = GriffNr < 0 || GriffNr > 2 ? 0 : GriffNr;
        GriffX = e[static_cast<std::size_t>(g)].x;
        GriffY = e[static_cast<std::size_t>(g)].y;
        // x and y are references, so the snap to the handle also reaches the caller, and the
        // pointer is moved to match.
        KlickX = x = GriffX;
        KlickY = y = GriffY;
        form.zeigerAuf(GriffX, GriffY);
    }
    ZeichenX2 = x;
    ZeichenY2 = y;
    if (AuswahlNr >= 1 && AuswahlNr <= AuswahlZahl) {
        const auto& e = AuswahlElemente[static_cast<std::size_t>(AuswahlNr)];
        if (GriffNr == 1) {
            ZeichenPhase = 2;
            // Handle 1 swaps the ends, so that the dragged end becomes point 2, the one that
            // follows the mouse.
            ZeichenX1 = e[2].x, ZeichenY1 = e[2].y, ZeichenX2 = e[1].x, ZeichenY2 = e[1].y;
        } else {
            ZeichenPhase = GriffNr == 0 ? 3 : 2;
            ZeichenX1 = e[1].x, ZeichenY1 = e[1].y, ZeichenX2 = e[2].x, ZeichenY2 = e[2].y;
        }
    }
    if (knopf == 2) ZeichenPhase = 1;  // the right press prepares a deletion
    const auto f18 = static_cast<platform::surface::Color>(farbe(n, 18));
    s.SetDrawMode(DrawMode::CopyPen);
    s.SetDrawWidth(4);
    s.PSet(ZeichenX1, ZeichenY1, f18);
    s.PSet(ZeichenX2, ZeichenY2, f18);
    s.PSet((ZeichenX1 + ZeichenX2) / 2, (ZeichenY1 + ZeichenY2) / 2, f18);
    s.SetDrawWidth(RechteckGriff == 1 ? 1 : 3);
    s.Line(ZeichenX1, ZeichenY1, ZeichenX2, ZeichenY2, f18,
           RechteckGriff == 1 ? platform::surface::LineForm::Box : platform::surface::LineForm::Line);
    s.SetDrawWidth(1);
    // Puts the first inverted band on the screen, which the next move erases by drawing it again.
    // A whole move keeps its own band through KanalDYAlt and needs none here.
    if (GriffNr != 0) gummiband(form, ZeichenX1, ZeichenY1, ZeichenX2, ZeichenY2, farbe(n, static_cast<int16_t>(ZModus + 25)), RechteckGriff == 1);
    if (ZeichenPhase == 3) cmm(n, knopf, shift, x, y, form);
}

// Ends whatever tool is active and returns to mode 1, except in mode 7 with an element caught
// (phase not 0), where the mode stays and nothing more is done. In mode 1 the press point becomes
// the anchor and the crosshair position.
void rechte_taste(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form)
{
    ChartSatz& c = fenster(n);
    if ((ZModus != 1 && ZModus != 7) || (ZModus == 7 && ZeichenPhase == 0) || (ZModus == 1 && c.Infofenster == -2)) {
        setze_zmodus(1);
        if ((InfofensterArt & 1) && c.Infofenster != -1) {
            c.Infofenster = -1;
            if (paint_hooks::chart_skala_setzen) paint_hooks::chart_skala_setzen(1, form.ziel(), n);
        }
    }
    if (ZModus != 1) return;
    ZeichenPhase = 1;
    ZModusMerk = 0;
    ZeichenX1 = x, ZeichenY1 = y;
    c.ChartFadenkreuzX = x, c.ChartFadenkreuzY = y;
    auto& s = form.bild();
    s.SetDrawMode(DrawMode::Invert);
    if (s.ScaleLeft() <= ZeichenX1 && ZeichenX1 <= s.ScaleLeft() + s.ScaleWidth())
        s.Line(ZeichenX1, s.ScaleTop(), ZeichenX1, s.ScaleTop() + s.ScaleHeight());
    // ScaleHeight is negative here, so the lower edge is the smaller value: with ScaleTop 200 and
    // ScaleHeight -100, prices from 100 to 200 pass.
    if (s.ScaleTop() + s.ScaleHeight() <= ZeichenY1 && ZeichenY1 <= s.ScaleTop())
        s.Line(s.ScaleLeft(), ZeichenY1, s.ScaleLeft() + s.ScaleWidth(), ZeichenY1);
    ZeichenX2 = x, ZeichenY2 = y;
    s.SetDrawMode(DrawMode::CopyPen);
    cmm(n, knopf, shift, x, y, form);
    ZeichnenAktiv = -1;
}

}  // namespace

void chart_maus_ab(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form)
{
    if (n < 0 || n > kChartFensterMax) return;
    schritt("F:chart_maus_ab ", [&] {
        form.wertanzeige(false, 0, 0, {});
        // Cleared on each press, because griff_packen only ever sets it, and a rectangle edited
        // earlier would turn the next line into a box.
        RechteckGriff = 0;
        if (AktChart[0] == 0) {
            AktChart[0] = n;
            Padd2("GL_c 0->" + core::Str(n));
        } else if (AktChart[0] != n) {
            AktChart[0] = n;
            Padd2("GL_c->" + core::Str(n));
        }
        Zeichenchart = AktChart[0];
        form.fokus();
        ChartSatz& c = fenster(n);
        auto& s = form.bild();
        // The crosshair on the screen was drawn inverted, so drawing it again at KreuzX, KreuzY
        // removes it before anything else is painted.
        if (DauerFadenkreuz && c.FadenkreuzGezeichnet == -1) {
            const auto alt = s.GetDrawMode();
            s.SetDrawMode(DrawMode::Invert);
            kreuz(form, KreuzX, KreuzY);
            c.FadenkreuzGezeichnet = 0;
            s.SetDrawMode(alt);
        }
        // Edit mode has no popup, since its right press deletes. With AltesFadenkreuz the popup
        // needs Alt alone (shift exactly 4), which leaves the plain right press to the crosshair.
        // The popup path returns before the busy flags are set.
        const bool popup = ZModus != 7 && ((!AltesFadenkreuz && knopf == 2) || (AltesFadenkreuz && shift == 4 && (knopf == 1 || knopf == 2)));
        if (popup) {
            popup_seite(n, x, y);
            return;
        }
        KlickX = x, KlickY = y;
        MausBeschaeftigt = -1;
        ZeichnenAktiv = -1;
        LetzteChartMausZeit = core::clock::TickCount();
        ZModus = BasisModus(ZModus, ZModusMerk);
        if (knopf == 1 || (knopf == 2 && (ZModus == 7 || AltesFadenkreuz))) {
            // A later phase is left alone: in mode 5 the press of phase 2 must keep the base line
            // already drawn.
            if (ZModus >= 1 && ZModus <= 5 && (ZeichenPhase == 0 || ZeichenPhase == 1)) {
                ZeichenPhase = 1;
                ZeichenX1 = ZeichenX2 = x;
                ZeichenY1 = ZeichenY2 = y;
                c.ChartFadenkreuzX = x, c.ChartFadenkreuzY = y;
            }
            // Must run before rechte_taste, which keeps mode 7 only while ZeichenPhase is not 0.
            if (ZModus == 7 && ZeichenPhase == 1) griff_packen(n, knopf, shift, x, y, form);
            if (knopf == 2) rechte_taste(n, knopf, shift, x, y, form);
        }
        if (ZModus == 25 && knopf == 1) ZeichenY2 = y;
        // Taken last, since griff_packen may have replaced the anchor with an end of the element.
        StartX = ZeichenX1, StartY = ZeichenY1;
    });
}

}  // namespace tix
