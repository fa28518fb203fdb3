#include "tools/demofolder/demo_history.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace demo {

namespace {

constexpr int vl_TicksJeMinute = 4;
constexpr double vl_Minute = 1.0 / 1440.0;
// The share of the price by which the walk strays from the demo price at most times: it keeps
// being drawn back, so a year of daily bars stays in a band around it.
constexpr double vl_Band = 0.04;

struct VlTick {
    double zeit = 0;
    float kurs = 0;
    float volumen = 0;
};

// The times of the ticks: four a minute of each session minute of every trading day (Monday to
// Friday) from the oldest day a ring of wp holds up to now.
std::vector<VlTick> vl_zeiten(int16_t wp, double jetzt)
{
    const tix::WPSatz& s = tix::WPTabelle[static_cast<size_t>(wp)];
    double tag = core::Int(jetzt);
    for (int k = 1; k <= 3; ++k) {
        const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
        if (iv.Basis > 0) tag = std::min(tag, core::Int(iv.Basis));
    }
    std::vector<VlTick> r;
    for (; tag <= core::Int(jetzt); tag += 1) {
        const int w = core::Weekday(tag);
        if (w == 1 || w == 7) continue;
        for (int m = 0; m < s.DauerMinuten; ++m) {
            const double beginn = tag + (s.StartMinuten + m) * vl_Minute;
            for (int j = 0; j < vl_TicksJeMinute; ++j) {
                const double t = beginn + (j + 0.5) * vl_Minute / vl_TicksJeMinute;
                if (t > jetzt) return r;
                r.push_back({t, 0, 0});
            }
        }
    }
    return r;
}

// Prices from now back to the oldest tick: the walk starts on kurs and is drawn back to it, so
// that, read forward, it ends on the demo price. Each tick moves half as much as a quarter minute
// of the demo feed, whose ticks move by up to half a step per cent either way each second: the
// feed is made to show movement at once, a day of history should look like a market's.
void vl_preise(std::vector<VlTick>& ticks, double kurs, double schritt, uint32_t saat)
{
    std::mt19937 zufall(saat);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::uniform_int_distribution<int> menge(1, 10);
    const double sigma = 0.5 * schritt / 100.0 / std::sqrt(12.0) * std::sqrt(60.0 / vl_TicksJeMinute);
    const double band = vl_Band * kurs;
    const double zug = sigma * sigma / (2.0 * band * band);
    double p = kurs;
    for (auto it = ticks.rbegin(); it != ticks.rend(); ++it) {
        it->kurs = static_cast<float>(p);
        it->volumen = static_cast<float>(100 * menge(zufall));
        p += zug * (kurs - p) + sigma * normal(zufall);
        p = std::max(p, 0.2 * kurs);
    }
}

// The bars of interval k from the ticks: each bar holds the ticks of its span of the session and
// is stored at the middle of that span, which the time grid maps to the bar's slot. Days before
// the ring's oldest day have no slot and are left out.
void vl_bars(int16_t wp, int16_t k, const std::vector<VlTick>& ticks, float spanne)
{
    const tix::WPSatz& s = tix::WPTabelle[static_cast<size_t>(wp)];
    const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
    if (iv.Basis <= 0 || iv.IntervallMinuten <= 0) return;
    const double aeltester = core::Int(iv.Basis);
    const double laenge = iv.IntervallMinuten;
    tix::KursSatz bar;
    double mitte = -1;
    auto ablegen = [&] {
        if (mitte > 0) tix::schreib_kurs(mitte, wp, k, bar);
    };
    for (const VlTick& t : ticks) {
        const double tag = core::Int(t.zeit);
        if (tag < aeltester) continue;
        const double minute = (t.zeit - tag) * 1440.0 - s.StartMinuten;
        const double nr = std::floor(minute / laenge);
        const double m = tag + (s.StartMinuten + (nr + 0.5) * laenge) * vl_Minute;
        if (m != mitte) {
            ablegen();
            mitte = m;
            bar = tix::KursSatz{};
            bar.Open = bar.High = bar.Low = t.kurs;
        }
        bar.Last = t.kurs;
        bar.High = std::max(bar.High, t.kurs);
        bar.Low = std::min(bar.Low, t.kurs);
        bar.IntVol += t.volumen;
        bar.Bid = t.kurs - spanne;
        bar.Ask = t.kurs + spanne;
    }
    ablegen();
}

// The newest ticks that fit into the tick ring, in time order.
void vl_ticks(int16_t wp, const std::vector<VlTick>& alle)
{
    const size_t kapazitaet = static_cast<size_t>(std::max(tix::WPTabelle[static_cast<size_t>(wp)].TickKapazitaet, 0));
    const size_t von = alle.size() > kapazitaet ? alle.size() - kapazitaet : 0;
    constexpr size_t block = 10000;
    std::vector<tix::TickSatz> ticks;
    for (size_t i = von; i < alle.size(); i += block) {
        ticks.clear();
        for (size_t j = i; j < std::min(alle.size(), i + block); ++j)
            ticks.push_back({alle[j].kurs, alle[j].volumen, alle[j].zeit});
        tix::schreib_trade2block(wp, static_cast<int16_t>(ticks.size()), ticks);
    }
}

}  // namespace

void SchreibeVerlauf(int16_t wp, double kurs, double schritt, uint32_t saat)
{
    // A new ring ends with the day before today; the program's start rolls it over today, as
    // the end time of each interval's current bar does here first, so today's bars get slots.
    for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
    std::vector<VlTick> ticks = vl_zeiten(wp, core::clock::Now());
    vl_preise(ticks, kurs, schritt, saat);
    vl_ticks(wp, ticks);
    const float spanne = static_cast<float>(schritt / 200.0);
    for (int16_t k = 1; k <= 3; ++k) vl_bars(wp, k, ticks, spanne);
    tix::schreib_ordner(wp);
}

}  // namespace demo
