/*
 * Draws the crosshair of a chart window and shows the values under it. The first placing only
 * draws the cross; each later call removes the old cross, draws the new one, finds the bar below
 * it and passes info lines and a label to the form. The position is kept both in the window's
 * record and in KreuzX and KreuzY. Since the old cross is removed at its recorded place, the
 * record may be overwritten only after that.
 */
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_windows.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/mouse_state.h"
#include "charts/mouse/object_commands.h"
#include "charts/windows/tool_state.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "formulas/indicators/chart_host.h"
#include "core/main_window_face.h"
#include "platform/surface/surface.h"

#include <cmath>

namespace tix {

using namespace maus_intern;
using platform::surface::DrawMode;

namespace {

using Zeilen = std::vector<std::pair<int32_t, std::string>>;

// One bar of the ring file; the file is opened for this one read, as every move does.
bool balken_lesen(int16_t wp, int16_t intervall, int32_t slot, KursSatz& satz)
{
    // On failure satz stays untouched, since it is assigned last. The caller passes empty records
    // and later takes a Last of 0 as "no bar".
    try {
        core::RecordFile f(KursDateiName(wp, intervall), kKursSatzBytes, core::RecordFile::Mode::Read);
        // A slot beyond the records present in the file counts as no bar.
        if (slot > f.count()) return false;
        satz = UnpackKursSatz(f.read(slot));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Appends the values of the bar at floor(x) to z; in tick mode its time goes in front and also
// into the label. In w, 1 to 5 are last, high, low, volume and open, and 13 to 20 the indicator
// slots.
void wertzeilen(int16_t n, float x, bool tick, bool extern_, Zeilen& z, std::string& label)
{
    if (!chart_feld) return;
    std::array<float, 21> w{};
    // Without a positive last price nothing is appended.
    if (!chart_feld(n, static_cast<int32_t>(std::floor(x)), w) || !(w[1] > 0)) return;
    if (tick && !extern_) {
        const double d = feld_zeit(w);
        const double tag = d - std::floor(d);
        // The small addend keeps a day fraction that lands just below a full minute from being
        // floored one too low: 9:30 may compute as 569.9999999 instead of 570.
        const int minuten = static_cast<int>(std::floor(tag * 1440 + 1e-6));
        // Adding 100 and cutting the first digit pads the minutes: 5 becomes 105, then "05".
        const std::string t = TTMMJJ(d) + core::Str(static_cast<int16_t>(minuten / 60)) + ":" + IStr(static_cast<int16_t>(minuten % 60 + 100)).substr(1);
        z.emplace_back(0, t);
        label += " " + t;
    }
    z.emplace_back(0, "La:" + TabZeichen + PreisR8(w[1], 0));
    z.emplace_back(0, "Hi:" + TabZeichen + PreisR8(w[2], 0));
    z.emplace_back(0, "Lo:" + TabZeichen + PreisR8(w[3], 0));
    z.emplace_back(0, "Op:" + TabZeichen + Preis2R8(w[5], 0));
    z.emplace_back(0, "Vol:" + TabZeichen + Preis2R8(w[4], 0));
    for (int s = 13; s <= 20; ++s) {
        // A value of 0 gets no line.
        if (w[static_cast<std::size_t>(s)] == 0) continue;
        // Slots 13 to 17 use the colour of their own number; 18, 19 and 20 use 40, 44 and 45. The
        // names count from 1, so slot 13 is I1 and slot 20 is I8.
        const int16_t c = s <= 17 ? static_cast<int16_t>(s) : s == 18 ? 40 : s == 19 ? 44 : 45;
        z.emplace_back(farbe(n, c), "I" + IStr(static_cast<int16_t>(s - 12)) + ":" + TabZeichen + Zahl3R8(w[static_cast<std::size_t>(s)]));
    }
}

}  // namespace

void fadenkreuz(int16_t n, float x, float y, MausForm& form)
{
    ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    auto& s = form.bild();
    // Restored at the end, because other drawing uses the same surface.
    const auto altModus = s.GetDrawMode();
    if (FadenkreuzSchwarz) {
        s.SetDrawMode(DrawMode::CopyPen);
        s.SetForeColor(0);
    } else {
        // Inverting the same pixels twice restores them, so drawing the old cross again erases it.
        // A black cross can't be undone that way and needs a repaint of the chart.
        s.SetDrawMode(DrawMode::Invert);
    }
    if (FadenkreuzChart != n) {
        // Repainting the window that had the crosshair last removes its cross there; a window no
        // longer loaded is skipped.
        if (FadenkreuzChart > 0 && FadenkreuzChart <= kChartFensterMax && ChartGeladen[static_cast<std::size_t>(FadenkreuzChart)] == 1)
            ZeichneChart(FadenkreuzChart);
        FadenkreuzChart = n;
    }
    const double links = x + s.TextWidth("X");
    // 0 stands for "no cross placed yet".
    if (c.ChartFadenkreuzY == 0) {
        KreuzX = x, KreuzY = y;
        c.ChartFadenkreuzX = x, c.ChartFadenkreuzY = y;
        kreuz(form, KreuzX, KreuzY);
        c.FadenkreuzGezeichnet = -1;
        if (Wertanzeige) form.wertanzeige(true, links, y, {});
    } else {
        const double hoehe = s.TextHeight("X");
        // With y 100 and a text height of 2 the box goes to 103 in mode 2, otherwise to 99.
        const double oben = Wertanzeige == 2 ? y + 1.5 * hoehe : y - hoehe / 2;
        if (c.FadenkreuzGezeichnet == -1) {
            if (FadenkreuzSchwarz) {
                s.SetForeColor(static_cast<platform::surface::Color>(farbe(n, 18)));
                ZeichneChart(n);
            } else {
                kreuz(form, c.ChartFadenkreuzX, c.ChartFadenkreuzY);
            }
        }
        // From here the old position is gone, so the erasing above has to come first.
        KreuzX = x, KreuzY = y;
        c.ChartFadenkreuzX = x, c.ChartFadenkreuzY = y;
        if (FadenkreuzSchwarz) s.SetForeColor(0);
        kreuz(form, KreuzX, KreuzY);
        c.FadenkreuzGezeichnet = -1;

        const int16_t k = c.Verdichtung;
        const int16_t wp = c.WP;
        KursSatz akt{}, vor{};
        double t = 0;
        const bool extern_ = wp >= 1 && wp < static_cast<int16_t>(WPTabelle.size()) && WPTabelle[static_cast<std::size_t>(wp)].Art == wpart::Extern;
        if (k <= 0 && c.Intervall >= 1 && c.Intervall <= 3 && wp >= 1 &&
            wp < static_cast<int16_t>(IntervallTabelle[static_cast<std::size_t>(c.Intervall)].size())) {
            const int32_t cap = IntervallTabelle[static_cast<std::size_t>(c.Intervall)][static_cast<std::size_t>(wp)].Kapazitaet;
            if (cap > 0) {
                // Turns the chart position into a running slot number. With ErsterSlot 100, x 5.3
                // gives 104 at k 0; at k -3 each step covers three slots, so x 5 gives 112.
                const double roh = k == 0 ? std::floor(x + c.ErsterSlot - 1) : std::floor((x - 1) * -k + c.ErsterSlot);
                // Wraps into the ring: 250 with capacity 100 is slot 50. A negative remainder is
                // dropped by the check below.
                int32_t slot = static_cast<int32_t>(static_cast<int64_t>(roh) % cap);
                // The ring's last slot computes to 0; it is slot C, whose bar is read too.
                if (slot == 0) slot = cap;
                if (slot > 0) {
                    t = BarZeit(slot, c.Intervall, wp);
                    if (!extern_) {
                        balken_lesen(wp, c.Intervall, slot, akt);
                        // The bar before is needed to compare the averages. For slot 1 none is
                        // read, and vor stays empty.
                        if (slot > 1) balken_lesen(wp, c.Intervall, slot - 1, vor);
                    }
                }
            }
        }
        // Both flags stay set while the lines are built and are taken back at the end,
        // ZeichnenAktiv only when AltesFadenkreuz is off.
        MausBeschaeftigt = -1;
        ZeichnenAktiv = -1;
        LetzteChartMausZeit = core::clock::TickCount();
        c.Infofenster = -1;
        if (paint_hooks::chart_skala_setzen) paint_hooks::chart_skala_setzen(1, form.ziel(), n);
        Zeilen z;
        std::string label;
        float p = 0;
        // On a log scale the axis holds powers of ten, so a height of 2 is labelled 100. From 20
        // up no price line is added and p stays 0.
        if (c.LogSkalaAktiv == 0) {
            p = y;
            label = Runde4L8(KreuzY);
            z.emplace_back(255, label);
        } else if (KreuzY < 20) {
            label = Runde4L8(static_cast<float>(std::pow(10.0, static_cast<double>(KreuzY))));
            z.emplace_back(255, label);
            p = static_cast<float>(std::pow(10.0, static_cast<double>(y)));
        }
        if (k > 0) {
            z.emplace_back(0, core::Str(x) + core::Str(p));
            // The first tick of the bar: x 4.7 with k 5 and ErsterSlot 1 gives (4 - 1) * 5 + 1 =
            // 16.
            z.emplace_back(0, "*" + core::Str(static_cast<int32_t>((std::floor(x) - 1) * k + c.ErsterSlot)).substr(1));
            wertzeilen(n, x, true, extern_, z, label);
        } else if (extern_) {
            const std::string text = DatumSlash(DatfileInTag(static_cast<int16_t>(std::floor(x)))) + core::Str(p);
            z.emplace_back(0, text);
            label += " " + text;
            wertzeilen(n, x, false, extern_, z, label);
        } else {
            const float l = c.Intervall >= 1 && c.Intervall <= 3 && wp >= 1 &&
                                    wp < static_cast<int16_t>(IntervallTabelle[static_cast<std::size_t>(c.Intervall)].size())
                                ? IntervallTabelle[static_cast<std::size_t>(c.Intervall)][static_cast<std::size_t>(wp)].IntervallMinuten
                                : 0;
            // t is the bar's last minute, so a 5-minute bar with t at 9:35 starts at 9:31.
            const double beginn = t - (l - 1) / 1440.0;
            const int minuten = static_cast<int>(std::floor((t - std::floor(t)) * 1440 + 1e-6));
            const std::string text = DatumZeitM(beginn) + "-" + Zwei(static_cast<int16_t>(minuten / 60)) + ":" + Zwei(static_cast<int16_t>(minuten % 60));
            z.emplace_back(0, text);
            label += " " + text;
            z.emplace_back(0, "Kurs = " + PreisR8(p, 0));
            // Last is still 0 when no bar was read; then only time and price are shown.
            if (akt.Last != 0) {
                wertzeilen(n, x, false, extern_, z, label);
                // Both arrays hold the last price and the five averages in the same order, so
                // equal indexes belong together.
                std::array<float, 6> gd{akt.Last, akt.G1, akt.G2, akt.G3, akt.G4, akt.G5};
                std::array<float, 6> ref{vor.Last, vor.G1, vor.G2, vor.G3, vor.G4, vor.G5};
                for (auto& zeile : gd_zeichen(gd, ref)) z.emplace_back(0, zeile);
            }
        }
        form.infozeilen(z);
        if (Wertanzeige) form.wertanzeige(true, links, oben, label);
    }
    s.SetDrawMode(altModus);
    MausBeschaeftigt = 0;
    if (!AltesFadenkreuz) ZeichnenAktiv = 0;
}

}  // namespace tix
