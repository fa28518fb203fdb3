/*
 * Turns mouse positions and window sizes into answers the window carries out: the button, its
 * command, the tooltip and the toolbar width. MausAb stores the pressed button and MausAuf reads
 * it, so the press must come first. MausBewegung keeps the hovered button and a time between calls
 * to decide when a tooltip is due.
 */
#include "mainwindow/toolbar_logic.h"

#include "core/print_start_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/toolbars.h"
#include "platform/surface/surface.h"

namespace tix {

uint32_t LetzteMausbewegung = 0;

int16_t ToolbarKnopfGroesse() { return ToolbarGross != 0 ? 30 : 20; }

int16_t ToolbarKnopf(int32_t x, int16_t s)
{
    if (s <= 0) return 0;
    return static_cast<int16_t>(core::Int(static_cast<double>(x) / s) + 1);
}

int16_t ToolbarBefehl(int16_t b, int16_t i)
{
    // Keeps the table index within rows 1 to 2 and columns 1 to 100.
    if (b < 1 || b > 100 || i < 0 || i > 1) return 0;
    return ToolbarBefehle[static_cast<size_t>(i + 1)][static_cast<size_t>(b)];
}

std::string ToolbarTooltipText(int16_t b, int16_t i)
{
    const int16_t code = ToolbarBefehl(b, i);
    if (code < 0 || code > 140) return {};
    std::string text = ToolbarTexte[static_cast<size_t>(code)];
    if (text.rfind("Chartset ", 0) == 0) {
        const auto nummer = static_cast<int16_t>(core::Val(text.substr(9)));
        // "Chartset 7" becomes "Chartset:" and the name of set 7; without a lookup the name stays
        // empty.
        text = "Chartset:" + (lies_setname ? lies_setname(nummer) : std::string());
    }
    return text;
}

void knopf_rahmen(platform::surface::Surface& box, int16_t p, int16_t s)
{
    using platform::surface::DrawMode;
    using platform::surface::LineForm;
    box.SetDrawMode(DrawMode::Invert);
    const double x0 = static_cast<double>(p) * s;
    // This box and the next share their right and bottom edges, where the two inversions cancel
    // out; the frame thus comes out thicker at the left and top.
    box.Line(x0 + 2, 2, x0 + s - 2, s - 2, LineForm::Box);
    box.Line(x0 + 3, 3, x0 + s - 2, s - 2, LineForm::Box);
    box.Line(x0, 0, x0 + s - 1, s - 1, LineForm::Box);
    box.Line(x0 + 1, 1, x0 + s - 2, s - 2, LineForm::Box);
    box.SetDrawMode(DrawMode::CopyPen);
}

int16_t ToolbarLogik::MausAb(int32_t x, int16_t s)
{
    GedrueckterKnopf = ToolbarKnopf(x, s);
    // The next movement then counts as entering the button and starts a new wait.
    TooltipKnopf = 0;
    return static_cast<int16_t>(GedrueckterKnopf - 1);
}

int16_t ToolbarLogik::MausAuf(int16_t toolbar, int16_t& befehl) const
{
    // Goes by the button pressed, wherever the mouse is now.
    befehl = GedrueckterKnopf > 100 ? int16_t(0) : ToolbarBefehl(GedrueckterKnopf, toolbar);
    return static_cast<int16_t>(GedrueckterKnopf - 1);
}

ToolbarLogik::Tooltip ToolbarLogik::MausBewegung(int16_t toolbar, int32_t x, int16_t s, int32_t innenBreite,
                                                const std::function<int32_t(const std::string&)>& breite)
{
    Tooltip t;
    LetzteMausbewegung = core::clock::TickCount();
    const int16_t b = ToolbarKnopf(x, s);
    const double jetzt = core::clock::Timer();
    if (b != TooltipKnopf) {
        TooltipKnopf = b;
        TooltipZeit = jetzt;
        t.verbergen = true;
        return t;
    }
    if (!(jetzt - TooltipZeit > 0.5) || b > 100) return t;
    t.text = ToolbarTooltipText(b, toolbar);
    const int32_t w = breite ? breite(t.text) : 0;
    t.links = s + x + w > innenBreite ? x - s - w : x + s;
    t.zeigen = true;
    // Over the same button the tooltip stays quiet for 30.5 seconds unless TooltipKnopf changes.
    TooltipZeit = jetzt + 30;
    return t;
}

int32_t HauptfensterResize(const HauptfensterLage& lage, float randBreite)
{
    const int32_t breite = lage.innenBreite - lage.toolbarLinks;
    // Tested first, so this setting leaves the kept placement untouched even in the normal state.
    if (HauptPlatzierung == 1) return breite;
    if (lage.normal) {
        HauptLinks = lage.links;
        HauptOben = lage.oben;
        HauptBreite = lage.innenBreite + core::CLng(randBreite);
        HauptHoehe = lage.aussenHoehe;
    }
    return lage.minimiert ? -1 : breite;
}

void ResetToolbarLogic()
{
    HauptLinks = HauptOben = HauptBreite = HauptHoehe = 0;
    HauptPlatzierung = 0;
    LetzteMausbewegung = 0;
}

}  // namespace tix
