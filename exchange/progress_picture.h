// The progress picture box of an export (a picture box of the calling window, or the main
// window's Picture1 for DDE exports): cleared, scaled to a range of slots and drawn on as
// horizontal bars. A null pointer means no progress display.
#pragma once
#include <cstdint>

namespace tix {

class Fortschrittsbild {
public:
    enum class Farbe { Blau, Schwarz };
    virtual ~Fortschrittsbild() = default;
    virtual void Leeren() = 0;
    // The user scale of the picture: x from links to rechts.
    virtual void Skala(double links, double rechts) = 0;
    // A bar from x von to x bis in the scale.
    virtual void Balken(double von, double bis, Farbe farbe) = 0;
};

}  // namespace tix
