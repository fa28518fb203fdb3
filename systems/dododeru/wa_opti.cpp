/*
 * Moves the optimisation record between its packed bytes and memory and adds day results to it.
 * Lies and Schreib must walk the fields in one order: 17 floats, then waves 1 to 5 plain, then
 * with profit taking, 17 * 4 + 10 * 14 = 208 bytes.
 */
#include "systems/dododeru/wa_opti.h"

#include "core/number_texts.h"
#include "core/runtime/record_file.h"

namespace tix {

namespace {

void lies(core::FieldReader& r, WaOptiWelle& w)
{
    w.Summe = r.f32(), w.GewTage = r.i16(), w.Hoch = r.f32(), w.Drawdown = r.f32();
}

void schreib(core::FieldWriter& s, const WaOptiWelle& w)
{
    s.f32(w.Summe), s.i16(w.GewTage), s.f32(w.Hoch), s.f32(w.Drawdown);
}

// Example: the day results 5, -8, 4 give the sums 5, -3, 1, so Hoch is 5 and Drawdown 8. If -8
// comes first, Hoch stays 0: Drawdown stays 0 with nurUeberNull and becomes 8 without it.
void addiere(WaOptiWelle& e, float r, float gewinntagAb, bool nurUeberNull)
{
    e.Summe += r;
    if (e.Summe > e.Hoch) e.Hoch = e.Summe;
    if (!nurUeberNull || e.Hoch > 0) {
        const float d = e.Hoch - e.Summe;
        if (d > e.Drawdown) e.Drawdown = d;
    }
    // The count stops at INT16_MAX, since the file holds it in 16 bits.
    if (r > gewinntagAb && e.GewTage < INT16_MAX) ++e.GewTage;
}

}  // namespace

WaOptiSatz WaOptiSatz::Lies(std::span<const uint8_t> b)
{
    core::FieldReader r(b);
    WaOptiSatz s;
    for (float& v : s.Werte) v = r.f32();
    for (int w = 1; w <= 5; ++w) lies(r, s.Normal[w]);
    for (int w = 1; w <= 5; ++w) lies(r, s.Gewinnmitnahme[w]);
    return s;
}

void WaOptiSatz::Schreib(std::span<uint8_t> b) const
{
    core::FieldWriter s(b);
    for (float v : Werte) s.f32(v);
    for (int w = 1; w <= 5; ++w) schreib(s, Normal[w]);
    for (int w = 1; w <= 5; ++w) schreib(s, Gewinnmitnahme[w]);
}

void WaOptiSatz::Aktualisiere(const std::array<float, 17>& werte, const std::array<float, 6>& normal,
                              const std::array<float, 6>& gm, float gewinntagAb)
{
    Werte = werte;
    for (int w = 1; w <= 5; ++w) addiere(Normal[w], normal[w], gewinntagAb, true);
    for (int w = 1; w <= 5; ++w) addiere(Gewinnmitnahme[w], gm[w], gewinntagAb, false);
}

std::string WaOptiGrobDatei(int n) { return "WAOpti0_" + IStr(static_cast<int16_t>(n)) + ".dat"; }

}  // namespace tix
