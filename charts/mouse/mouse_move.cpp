/*
 * Follows the mouse over a chart window: it finds elements under the pointer, keeps the crosshair
 * and read-out current and drags rubber bands. The press handler leaves mode, phase and anchor
 * points in shared state; cmm reads them, moves the second point or the channel offset along, and
 * writes snapped prices back through x and y. Hovering over an element in mode 1 switches to edit
 * mode by itself, and leaving it switches back. Bands and handle dots are inverted, so the
 * position last drawn has to be remembered exactly to erase them.
 */
#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/tool_state.h"
#include "alarms/object_hooks.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/main_window_face.h"
#include "platform/surface/surface.h"

#include <cmath>

namespace tix {

using namespace maus_intern;
using platform::surface::DrawMode;

namespace {

// Entries count from 1. A null result covers both a number outside the selection and an index that
// no longer fits the table, so the caller treats a stale selection like none.
const GrafikSatz* objekt_von(int16_t nr)
{
    if (nr < 1 || nr > AuswahlZahl) return nullptr;
    const int32_t idx = AuswahlIndex[static_cast<std::size_t>(nr)];
    if (idx < 1 || idx > GeAnzahl || idx >= static_cast<int32_t>(GrafikTabelle.size())) return nullptr;
    return &GrafikTabelle[static_cast<std::size_t>(idx)];
}

void objekte_zeigen(int16_t n, MausForm& form)
{
    if (LinienTexteAus || !paint_hooks::GEZeigen) return;
    paint_hooks::GEZeigen(n, form.ziel(), 0, 0, 0, 0, 0);
}

// A second call with unchanged GriffX, GriffY removes the dot. Invert mode stays on afterwards, so
// the caller has to go back to CopyPen.
void griff_umkehren(MausForm& form)
{
    auto& s = form.bild();
    s.SetDrawMode(DrawMode::Invert);
    s.SetDrawWidth(4);
    s.PSet(GriffX, GriffY);
    s.SetDrawWidth(1);
}

bool ist_stoptext(const std::string& t) { return t.rfind("_STOP", 0) == 0; }

// The stop-line drag snaps the cursor price (on a log chart the price, not its logarithm).
void stop_einrasten(const ChartSatz& c, float& y)
{
    // On a log chart y 1.7 is the price 50.119, which snaps to 50.12 and goes back as a logarithm.
    // A y of 20 or more cannot sensibly be a log10 price; it is logged and snapped as a plain
    // price.
    if (c.LogSkalaAktiv != 0) {
        if (y < 20) {
            y = log_skala(StopRaster(static_cast<float>(std::pow(10.0, static_cast<double>(y)))));
            return;
        }
        Padd2("LOG-Fehler");
    }
    y = StopRaster(y);
}

}  // namespace

void cmm(int16_t n, int16_t knopf, int16_t, float& x, float& y, MausForm& form)
{
    if (n < 0 || n > kChartFensterMax) return;
    if (knopf == 2 && (ZModus == 1 || ZModus == 7)) return;
    const uint32_t t = core::clock::TickCount();
    // Moves less than 20 ms after the last accepted one are dropped. The unsigned difference stays
    // right when the tick counter wraps round to 0.
    if (t - ChartSteuerung.MausZeit < 20) return;
    ChartSteuerung.MausZeit = t;
    ++ChartSteuerung.Tiefe;
    // The destructor lowers the depth on every way out, including the return just below and
    // exceptions. A call arriving while another is still running is dropped, since both would
    // erase and draw the same bands.
    struct Tiefe {
        ~Tiefe() { --ChartSteuerung.Tiefe; }
    } tiefe;
    if (ChartSteuerung.Tiefe >= 2) return;
    schritt("F:cmm ", [&] {
        ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
        auto& s = form.bild();
        LetzteMausZeit = core::clock::TickCount();
        if (ZeichnenAktiv) {
            if (knopf == 0) {
                // Mode 5 goes on with the button up once its base line has begun, so it counts as
                // active drawing. In other cases a move without a button means that the drawing is
                // over.
                if (ZModus == 5 && ZeichenPhase != 0) LetzteChartMausZeit = core::clock::TickCount();
                else ZeichnenAktiv = 0;
            } else {
                LetzteChartMausZeit = core::clock::TickCount();
            }
        }
        bool neuZoom = false, neuEdit = false;
        // Each restart needs its flag clear and then sets it, so there are at most three passes,
        // even if the search finds an element in one mode and loses it in the other.
        for (;;) {  // the restart point: once to Editieren, once back to Zoom
            if (knopf == 1 && ZModus == 7 && ZeichenPhase == 3 && AuswahlNr > 0 && ist_stoptext(AuswahlText) &&
                !RasterStopNichtAnpassen)
                stop_einrasten(c, y);
            if ((knopf == 1 || ZModus != 1) && maus_hooks::uhrzeit_text) {
                double yt = y;
                if (c.LogSkalaAktiv != 0) {
                    if (y < 20) yt = std::pow(10.0, static_cast<double>(y));
                    else Padd2("Y-Fehler OK");
                }
                // x is cut to tenths and the price rounded to 0.005: 12.37 shows as 12.3 and
                // 101.237 as 101.235.
                maus_hooks::uhrzeit_text(core::Str(static_cast<float>(std::floor(x * 10.0) / 10.0)) +
                                         core::Str(std::floor(yt * 200 + 0.5) / 200));
            }
            if (DauerFadenkreuz || ZModus == 25)
                if (ZModus == 1 || knopf == 0) fadenkreuz(n, x, y, form);
            if (ZModus == 7 && ZeichenPhase < 2) {
                form.zeiger(1);
                if (AuswahlChart != n && AutoEditieren == 0 && !LinienTexteAus) objekte_zeigen(n, form);
                // The old dot has to go before the search, which may change the handle; GriffX 0
                // means that no dot is on the screen.
                if (GriffX != 0) griff_umkehren(form);
                naechstes_element(x, y, AuswahlNr, GriffNr);
                // Only an edit mode entered by hovering ends by itself; one the user chose stays
                // on without an element.
                if (AutoEditieren == 1 && AuswahlNr == 0 && !neuZoom) {
                    ZeichenPhase = 0;
                    ZModus = 1;
                    AutoEditieren = 0;
                    s.SetDrawWidth(1);
                    s.SetDrawMode(DrawMode::CopyPen);
                    form.zeiger(0);
                    neuZoom = true;
                    continue;
                }
                if (const GrafikSatz* o = AuswahlNr >= 1 ? objekt_von(AuswahlNr) : nullptr) {
                    const auto& e = AuswahlElemente[static_cast<std::size_t>(AuswahlNr)];
                    const int g = GriffNr < 0 || GriffNr > 2 ? 0 : GriffNr;
                    GriffX = e[static_cast<std::size_t>(g)].x;
                    GriffY = e[static_cast<std::size_t>(g)].y;
                    AuswahlTyp = o->Typ;
                    AuswahlText = o->Text;
                    // No band of a whole move is on the screen yet, so the first drag step must
                    // not try to erase one.
                    KanalDYAlt = 0;
                    griff_umkehren(form);
                    // Phase 1 tells the press handler that an element is caught; it takes hold of
                    // a handle only then.
                    ZeichenPhase = 1;
                    NurMarkiert = 1;
                } else {
                    GriffX = 0;
                    ZeichenPhase = 0;
                    NurMarkiert = 0;
                }
                s.SetDrawMode(DrawMode::CopyPen);
            }
            // Moves over another window must not draw into it while a tool belongs to
            // Zeichenchart.
            if (n != Zeichenchart && !(n == AktChart[0] && knopf == 0 && ZModus == 1)) return;
            form.zeiger(ZModus == 1 ? (x - c.Vorlauf >= 0 ? 0 : 3) : ZModus == 7 ? 1 : 2);
            if (knopf == 0 && ZModus == 1) {
                if (AuswahlChart != n) {
                    AuswahlChart = n;
                    AuswahlZahl = 0;
                    objekte_zeigen(n, form);
                }
                if (!LinienNichtFangen) naechstes_element(x, y, AuswahlNr, GriffNr);
                if (AuswahlNr > 0 && !LinienNichtFangen && !neuEdit) {
                    ZModus = 7;
                    AutoEditieren = 1;
                    // No dot is drawn yet, and a leftover position would make the restart invert
                    // one that is not there.
                    GriffX = 0;
                    neuEdit = true;
                    continue;
                }
                if (AuswahlNr == 0) AutoEditieren = 0;
            }
            break;
        }
        // Rubber bands, drawn twice to remove them again.
        const bool kasten = RechteckGriff == 1;
        // Parallel shift of the whole line, measured from point 2 in mode 5 and from the midpoint
        // in mode 7. For the points (10, 100) and (20, 110) with the mouse at (16, 108), the
        // midpoint is (15, 105), the offset (1, 3) and the band runs from (11, 103) to (21, 113).
        if ((knopf == 0 && ZModus == 5 && ZeichenPhase == 2) || (knopf == 1 && ZModus == 7 && ZeichenPhase == 3)) {
            if (ZModus == 5) {
                KanalDY = y - ZeichenY2;
                KanalDX = x - ZeichenX2;
            } else {
                KanalDY = y - (ZeichenY1 + ZeichenY2) / 2;
                KanalDX = x - (ZeichenX1 + ZeichenX2) / 2;
            }
            if (KanalDY != 0) {
                // KanalDYAlt 0 stands for no band on the screen, which is why an offset of 0 is
                // neither drawn nor stored.
                if (KanalDYAlt != 0)
                    gummiband(form, ZeichenX1 + KanalDXAlt, ZeichenY1 + KanalDYAlt, ZeichenX2 + KanalDXAlt, ZeichenY2 + KanalDYAlt, 255, kasten);
                gummiband(form, ZeichenX1 + KanalDX, ZeichenY1 + KanalDY, ZeichenX2 + KanalDX, ZeichenY2 + KanalDY, 255, kasten);
                KanalDYAlt = KanalDY;
                KanalDXAlt = KanalDX;
            }
        } else if (knopf == 1) {
            if (ZModus == 1 && ZeichenPhase == 1) {
                const auto vorn = static_cast<int32_t>(s.ForeColor());
                // Erases the box at its old corner before the new one is drawn; ZeichenX2,
                // ZeichenY2 must then take the new corner for the next erasure.
                gummiband(form, ZeichenX1, ZeichenY1, ZeichenX2, ZeichenY2, vorn, true);
                gummiband(form, ZeichenX1, ZeichenY1, x, y, vorn, true);
                ZeichenX2 = x, ZeichenY2 = y;
            } else if ((ZModus >= 2 && ZModus <= 5 && ZeichenPhase == 1) || (ZModus == 7 && ZeichenPhase == 2)) {
                const int32_t f = farbe(n, static_cast<int16_t>(ZModus + 25));
                // Has to come before the snapping, which changes ZeichenY1; the old band could not
                // be found again afterwards.
                gummiband(form, ZeichenX1, ZeichenY1, ZeichenX2, ZeichenY2, f, kasten);
                const int16_t m = ZModusMerk;
                // These modes draw horizontal lines: both ends get the same snapped price. At
                // 101.237, mode 13 snaps to 101.25 with StopRaster and mode 18 to 101.235 with
                // HorizontalRaster.
                if (m == 13 || m == 14 || m == 18 || m == 23 || m == 34) {
                    const bool stop = m == 13 || m == 14;
                    const bool log = c.LogSkalaAktiv != 0 && ZeichenY1 < 20 && y < 20;
                    float yy = log ? static_cast<float>(std::pow(10.0, static_cast<double>(y))) : y;
                    float neu = RasterStopNichtAnpassen ? yy : stop ? StopRaster(yy) : HorizontalRaster(yy);
                    ZeichenY1 = log ? log_skala(neu) : neu;
                    y = ZeichenY1;
                    if (maus_hooks::uhrzeit_text) maus_hooks::uhrzeit_text(core::Str(y));
                }
                gummiband(form, ZeichenX1, ZeichenY1, x, y, f, kasten);
                ZeichenX2 = x, ZeichenY2 = y;
            }
        }
        if (knopf == 2 && ZModus != 7) fadenkreuz(n, x, y, form);
        form.zeigen();
    });
}

}  // namespace tix
