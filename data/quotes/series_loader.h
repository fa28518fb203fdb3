// The bar-series loader: reads a run of ring slots of a bar file (or of the tick ring) and turns
// them into up to twelve parallel float series for charts, indicators and trading systems.
// Series layout: a Reihenblock holds series 1..6 (index 0 exists, unused); series f is one
// std::vector<float> over the bar index from element 0, so Reihe[f].data() can be handed to the
// indicator library as its element 0. The caller dimensions the blocks; the loader writes bars
// abbalken..bisbalken and leaves every other element as it was.
#pragma once
// SMemAn, the settings switch read here, is in the settings globals.
#include "core/settings_globals.h"
#include <array>
#include <string>
#include <cstdint>
#include <vector>

namespace tix {

// Where an external security's days come from: the stock folder of the chart that shows it and
// the stock's record there. gueltig is false when the caller named no existing chart.
struct OrdnerQuelle {
    std::string aktienordner;
    float ordnerWPSatz = 0;
    bool gueltig = true;
};

struct Reihenblock {
    std::array<std::vector<float>, 7> Reihe;  // Reihe[f][i]: series f (1..6), bar index i

    // Every series to bar index 0..bisbalken, all zero.
    void dimensioniere(int32_t bisbalken);
    float& at(int f, int32_t i);  // raises error 9 outside the dimensions
};

// One entry of the price-volume buffer of the tick modes.
struct PreisVolumen {
    float Kurs = 0;
    float Volumen = 0;
};

// The buffer most callers hand to the loader in price-volume mode, indexed by output bar.
extern std::vector<PreisVolumen> TickZeitpuffer;


struct KursSatz;

// Plain bars of one interval without series: the n ring slots from record start (1 ..
// capacity) on, wrapping at the end of the ring, read as Lieskurs reads them; bars[i - 1] is
// bar i. A slot that cannot be read is logged "F:Lieskurs" and stays a bar of zeros, as it
// stays zero in the loader's series.
void LiesBarsRoh(int16_t wp, int16_t intervall, int32_t start, int32_t n, std::vector<KursSatz>& bars);

// fuellart 0 all series, 2 only A1, else A1, A2, A3, B5, B6 (and A4 for 3 in plain bar mode).
// faktor 0 plain bars from ring record start, -m merges m bar slots, 1 one tick per bar from
// tick record start, m > 1 m ticks per bar. nurpreise != 0 fills only zeitpuffer (tick modes).
// Failed reads are logged "F:Lieskurs" and leave their bar untouched. An external security
// (WPSatz.Art -3) is loaded from the stock folder ordner names: reiheA is re-sized to
// its days 0..bisbalken + 1, series 1..6 = close, high, low, volume, open, sixth series.
void Lieskurs(int16_t fuellart, const OrdnerQuelle& ordner, int16_t wp, int16_t intervall, int32_t& start,
              int32_t& bisbalken, int32_t abbalken, Reihenblock& reiheA, Reihenblock& reiheB,
              int16_t faktor, int16_t nurpreise, std::vector<PreisVolumen>& zeitpuffer);

}  // namespace tix
