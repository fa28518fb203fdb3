// Rebuilds the moving-average columns G1..G5 of the three bar files of a security from the bars
// themselves (phase 1 per interval), then carries the finer intervals' values into the coarser
// ones where the finer average had filled its window (phase 2). Long running: it lets events run
// every 100 bars, and updates each record by a read and a write with no events in between, so
// bars the intake writes meanwhile are kept.
#pragma once
#include <cstdint>
#include <functional>

class QLabel;

namespace tix {

// Progress drawing of the calling dialog's picture; either function may be empty.
struct GDFortschritt {
    // Clears the picture and scales it from links to rechts (horizontal), 0..1 (vertical).
    std::function<void(double links, double rechts)> leeren;
    // Draws the box from (links, 0) to (bis, 1) in the colour 0xRRGGBB.
    std::function<void(double bis, uint32_t rgb)> balken;
};

inline constexpr uint32_t kFortschrittRot = 0xFF0000;
// Null-safe calls of a progress drawing (a null one or an empty function draws nothing).
void FortschrittLeeren(const GDFortschritt* b, double links, double rechts);
void FortschrittBalken(const GDFortschritt* b, double bis, uint32_t rgb);

// bild and anzeige may be null.
void gds_neu_berechnen(int16_t wp, const GDFortschritt* bild, QLabel* anzeige);

}  // namespace tix
