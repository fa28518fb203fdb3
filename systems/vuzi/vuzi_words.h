// The VUZI rule vocabulary: the bar-count condition, the word table with its tests and the
// line counters that re-enter the evaluation for the watched lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "systems/vuzi/vuzi_context.h"

namespace vuzi {

// 1 or 0 for one rule word on up to three series with their bar-count words.
int16_t RegelWortAuswerten(VuziSitzung& s, const std::string& wort, const Reihe& r1,
                           const std::string& b1, const Reihe& r2, const std::string& b2,
                           const Reihe& r3, const std::string& b3);

// 2 when the bars at the series' latest extreme meet the bar-count word, else 0; ok = false
// when a read left the day's table (the condition then counts as stopped).
int16_t BalkenWortPruefen(VuziSitzung& s, const Reihe& r, const std::string& wort, bool& ok);

// The distance test of the W<k>S.. words.
int16_t StufenAbstandPruefen(VuziSitzung& s, const std::string& wort, const Reihe& r1, const Reihe& r2);

int16_t ZaehleLinien(VuziSitzung& s, const std::string& wort);
int16_t ZaehleBeobachtet(VuziSitzung& s);
int32_t MaxNachExtremBar(VuziSitzung& s);

// Every word of the table in table order (for the tests and the rule editors).
const std::vector<std::string>& RegelWoerter();
bool IstRegelWort(const std::string& wort);

}  // namespace vuzi
