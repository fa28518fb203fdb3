// Small helpers shared by the tests of the tick ring, its readers and the tick averages.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace ticktest {

inline tix::TickSatz T(float kurs, float volumen, double datum) { return tix::TickSatz{kurs, volumen, datum}; }

inline vxtest::Geometrie Ring(int32_t kapazitaet, int16_t bidAsk = 0)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = kapazitaet;
    g.bidAsk = bidAsk;
    return g;
}

// True when some log line ends with the text (lines carry the time of day in front).
inline bool LogHat(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0;
    });
}

inline bool LogEnthaelt(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Every record of the ring as stored in trades.re2.
inline std::vector<tix::TickSatz> RingInhalt(int16_t wp)
{
    std::vector<tix::TickSatz> out;
    const int32_t cap = tix::WPTabelle[static_cast<size_t>(wp)].TickKapazitaet;
    for (int32_t i = 1; i <= cap; ++i) {
        tix::TickSatz t;
        tix::lies_trade2(wp, i, t);
        out.push_back(t);
    }
    return out;
}

}  // namespace ticktest
