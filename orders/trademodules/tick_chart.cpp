/*
 * Draws a module's ticks as a line with its stop, target and last price across it, and works out
 * text and colour of the profit label. Both functions only read the engine, and a price of 0
 * counts as not set.
 */
#include "orders/trademodules/tick_chart.h"

#include "orders/trademodules/trade_module_engine.h"

#include "platform/surface/surface.h"

#include "core/number_texts.h"
#include "core/runtime/number_text.h"

namespace tix {

namespace S = platform::surface;

void Darstellung(S::Surface& s, const TradeModulEngine& m)
{
    s.Cls();
    const auto& p = m.ticks;
    const int n = static_cast<int>(p.size());
    // Started the wrong way round: if no value is taken, hi stays below lo and the drawing ends
    // after the clearing.
    float lo = 9999999, hi = 0;
    const auto nimm = [&](float v) {
        if (v == 0) return;
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    };
    for (float v : p) nimm(v);
    nimm(m.Ziel);
    nimm(m.Stop);
    if (hi < lo) return;  // nothing to draw
    // A fifth of the range is left free above and below: 100 to 110 gives a margin of 2 and a
    // scale from 98 to 112. Equal prices would give a scale without height, hence the 1.
    double rand = 0.2 * (static_cast<double>(hi) - lo);
    if (rand == 0) rand = 1;
    s.Scale(0, hi + rand, n + 10, lo - rand);
    const double zeile = s.TextHeight("0");
    s.SetCurrentX(0);
    s.SetCurrentY(lo - rand - zeile);
    s.Print(Zahl2R8(static_cast<float>(lo - rand)));
    s.SetCurrentX(0);
    s.SetCurrentY(hi + rand);
    s.Print(Zahl2R8(static_cast<float>(hi + rand)));
    s.SetDrawWidth(2);
    // Tick i stands at x = i, so n ticks give n - 1 pieces and a single tick none.
    for (int i = 1; i < n; ++i)
        s.Line(i, p[static_cast<size_t>(i - 1)], i + 1, p[static_cast<size_t>(i)], S::Rgb(0, 0, 0));
    const auto waagerecht = [&](float v, S::Color c) {
        if (v == 0) return;
        s.Line(0, v, n, v, c);
        s.SetCurrentX(60);
        s.SetCurrentY(v);
        s.SetForeColor(c);
        s.Print(core::Str(v));
        s.SetForeColor(S::Rgb(0, 0, 0));
    };
    waagerecht(m.Stop, S::Rgb(255, 0, 0));
    waagerecht(m.Ziel, S::Rgb(0, 255, 0));
    waagerecht(m.Kurs, S::Rgb(0, 0, 255));
}

GewinnText Gewinn(const TradeModulEngine& m)
{
    const uint32_t gruen = S::Rgb(0, 255, 0), rot = S::Rgb(255, 0, 0), blau = S::Rgb(0, 0, 255);
    if (m.Position == 1) {
        const float d = m.Kurs - m.Einstand;
        return {"LONG" + core::Str(m.Einstand) + ": " + Zahl3R8(d), d > 0 ? gruen : d < 0 ? rot : blau};
    }
    if (m.Position == -1) {
        // Turned round for a short position, so a gain is positive here too: sold at 100, now 98,
        // gives 2 in green.
        const float d = m.Einstand - m.Kurs;
        return {"SHORT" + core::Str(m.Einstand) + ": " + Zahl3R8(d), d > 0 ? gruen : d < 0 ? rot : blau};
    }
    if (m.Position == 0) return {"OUT", 0};
    return {"", 0};
}

}  // namespace tix
