// Rebuilds the stored bars of a combination security from the bar files of its legs: for every
// slot of each of its three rings the legs' bars at the slot's time are combined by the kind of
// the combination (difference, product, quotient, or leg 3 as it is) and stored with the legs'
// own values. The ring state is not touched; only the values of the slots change.
#pragma once
#include <cstdint>
#include <functional>

namespace tix {

struct KursSatz;

// How the two factors combine legs 1 and 2: 0 difference, 1 product, 2 quotient; the factors
// are set to the values in use (a product of 0 and 0 multiplies by 1).
int16_t KombiModusAusFaktoren(float& f1, float& f2);

// The combination bar from the legs' current bars a, b and (with leg 3) e.
KursSatz KombiBar(const KursSatz& a, const KursSatz& b, const KursSatz* e, int16_t modus, float f1, float f2);

// The leg's interval combined into the combination's interval of m minutes: the last of its
// intervals with that length, else the one with the combination's number n.
int16_t BeinIntervall(int16_t bein, int16_t n, int32_t m);

// Progress of a run: interval, record done, capacity; called every 20 records (the form draws
// its box and lets window messages run).
using KombiFortschritt = std::function<void(int16_t intervall, int32_t satz, int32_t kapazitaet)>;

// The whole run over intervals 1..3. Refused with a notice while the retrieval runs and while
// another run is in progress (false, nothing written). Each rewritten file is written beside
// the old one and renamed over it, holding exactly the ring's records.
bool machspreadkurs(int16_t leg1, int16_t leg2, int16_t leg3, int16_t kombi, const KombiFortschritt& fortschritt = {});

// True while a run is in progress.
bool KombiLaufAktiv();

}  // namespace tix
