/*
 * Answers the engine from public members a test fills in, such as dates and ranges, and appends
 * what formulas set to lists the test can read back.
 */
#include "formulas/testing/tester_host.h"

#include <cmath>

#include "core/runtime/text_trim.h"

namespace formulas {

std::string TesterHost::Vorlauf(const std::string& formel) const
{
    std::string r;
    for (char c : core::Trim(formel)) {
        // Drops a blank that follows a blank, so a run of them becomes one.
        if (c == ' ' && !r.empty() && r.back() == ' ') continue;
        r += c;
    }
    return r;
}

void TesterHost::FeldGenutzt(int slot)
{
    // Slots count from 1, the string from 0; slots beyond its length go unrecorded.
    if (!Feldnutzung.empty() && slot >= 1 && slot <= static_cast<int>(Feldnutzung.size())) Feldnutzung[slot - 1] = '1';
}

void TesterHost::SetzeWert(const std::string& name, const float* reihe, int32_t n)
{
    // Element 0 is left out, so index 0 of the copy is bar 1.
    GesetzteWerte.push_back({name, std::vector<float>(reihe + 1, reihe + 1 + n)});
}

void TesterHost::SetzeStop(const std::string& name, float p1, float p2, float p3, float p4)
{
    GesetzteStops.push_back({name, {p1, p2, p3, p4}});
}

float TesterHost::LogWert(float x) const
{
    // The negated test also sends NaN to 0.
    if (!(x > 0)) return 0.0f;
    return static_cast<float>(std::log(double(x)) / std::log(double(LogBasis)));
}

float TesterHost::Bereich(int a, int b)
{
    if (a < 0 || a > 30 || b < 0 || b > 20) return 0.0f;
    return Bereiche[a][b];
}

std::string TesterHost::BarZeitText(int16_t fenster, int32_t b)
{
    const double d = BarDatum(fenster, b);
    return d != 0 && ZeitText ? ZeitText(d) : std::string();
}

double TesterHost::BarDatum(int16_t, int32_t b)
{
    return b >= 0 && b < static_cast<int32_t>(BarDaten.size()) ? BarDaten[b] : 0.0;
}

}  // namespace formulas
