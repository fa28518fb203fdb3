// The check of every ring of a program folder: each stored bar holds its open and last within
// its low and high, each tick has a price, a volume and its place in the ring's order (a step back
// in time of up to a day, as a run with the clock set back leaves, is counted, not a fault), and every
// closed bar whose span the tick ring holds is there and is made of its ticks: open (when the
// bar keeps one), high, low and last the prices of its first, highest, lowest and last tick, its
// volume the sum of their volumes. A bar counts as closed once the ring holds a tick after its
// end. Used by vx_ringpruefung and the tests that end the programs in every way.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/quotes/quote_records.h"

namespace tix {

struct RingBefund {
    int32_t wertpapiere = 0;
    int64_t balken = 0;
    int64_t ticks = 0;
    // Rings whose stored pointer lags the newest tick written (the next start moves it).
    int32_t zeigerZurueck = 0;
    // Ticks stamped before the one written before them, by no more than a start keeps (a run
    // with the clock set back, a late trade): no fault, the bars go by the ticks' times.
    int64_t zurueckInDerZeit = 0;
    // Closed bars compared with the ticks of their span; of them missing and wrong ones.
    int64_t verglichen = 0;
    int64_t fehlend = 0;
    int64_t falsch = 0;
    std::vector<std::string> fehler;
    // Each of those closed bars with its span, so that a fault can be put down to the moment of
    // the restart its span touches.
    struct Balken {
        std::string wertpapier;
        int16_t ring = 0;
        bool tag = false;  // a day bar
        double von = 0, ende = 0;
        char urteil = 'g';  // g made of its ticks, f missing, x wrong
    };
    std::vector<Balken> geprueft;
};

// Reads the security folders of the program folder with the program's own readers (the master
// records into the tables, the rings record by record); the tables are left filled.
RingBefund PruefeRinge(const std::string& programmordner);

// As PruefeRinge, but every bar is compared with the ticks alleTicks gives for the security's folder
// name (every tick stored since the folder was made, which a ring gone round no longer holds)
// instead of those its ring still holds; the rings' own ticks are checked as there.
RingBefund PruefeRingeGegen(const std::string& programmordner,
                            const std::function<std::vector<TickSatz>(const std::string& name)>& alleTicks);

}  // namespace tix
