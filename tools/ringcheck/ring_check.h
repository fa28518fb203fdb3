// The check of every ring of a program folder: each stored bar holds its open and last within
// its low and high, each tick has a price, a volume and its place in the ring's order, and no
// tick of a bar's span lies outside that bar's range. Used by vx_ringpruefung and the tests that
// end the programs in every way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct RingBefund {
    int32_t wertpapiere = 0;
    int64_t balken = 0;
    int64_t ticks = 0;
    // Rings whose stored pointer lags the newest tick written (the next start moves it).
    int32_t zeigerZurueck = 0;
    std::vector<std::string> fehler;
};

// Reads the security folders of the program folder with the program's own readers (the master
// records into the tables, the rings record by record); the tables are left filled.
RingBefund PruefeRinge(const std::string& programmordner);

}  // namespace tix
