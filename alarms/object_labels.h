// The captions of drawing objects: an object's text split into its visible text and the part
// that colours the caption's box ("§" or "}"), the caption with its alarm arrow, laid out in a
// measuring and a drawing pass with markup lines ("'FN", "'FB", "'FS", "'FC") and its
// background box; the line numbers, slopes and pivot values the chart options add. Used by the
// painter of drawing objects, in chart units.
#pragma once
#include <cstdint>
#include <string>

#include "alarms/object_geometry.h"

namespace platform::surface {
class Surface;
}

namespace tix {

struct GrafikSatz;

// Palette element of chart window n through the chart windows' hook (black without one), and a
// stored colour value as the surface takes it.
int32_t Palettenfarbe(int16_t n, int16_t element);
uint32_t AlsFarbe(int32_t farbe);

// What the captions of one painter call share.
struct BeschriftungsLauf {
    platform::surface::Surface& form;
    platform::surface::Surface* drucker = nullptr;  // while a chart prints
    int16_t fenster = 0;
    float breiteC = 0;       // text width of "C" in the object-text font
    float links = 0, rechts = 0;  // the clipping box's edges
    int16_t us32 = 0;        // prices in 1/32 notation
    int16_t logSkala = 0;
    bool markupGesehen = false;  // a markup line changed the font in this call
};

// The stored text's visible text and box colour part.
void TextZerlegen(const std::string& gespeichert, std::string& sicht, std::string& boxTeil);
// The caption of the visible text: codes "_", "RO:", "R:" dropped, the alarm arrow in front.
std::string Beschriftungstext(const std::string& sicht, int16_t alarmBits);
// The box colour of a box colour part: its colour word after the first ":", else palette 52.
int32_t BoxFarbe(const BeschriftungsLauf& l, const std::string& boxTeil);

// The object's table index and slope at the midpoint of its visible segment (drawn before its
// line) when the options ask for them.
void LinienNummern(BeschriftungsLauf& l, int32_t index, const GrafikSatz& g, const ClipPunkt& p1, const ClipPunkt& p2,
                  int16_t anzahl);
// The caption of a visible object, starting at the form's current position (the end of its
// line); farbe is the object's colour.
void Beschriften(BeschriftungsLauf& l, const GrafikSatz& g, const std::string& sicht, const std::string& boxTeil,
                 const ClipPunkt& p1, const ClipPunkt& p2, int32_t farbe);

}  // namespace tix
