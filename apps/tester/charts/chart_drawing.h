// The drawing of the tester's charts on a drawing surface: `ZeichneAlles` lays out the price
// pane, the result pane and the equity pane of a picture and calls the price chart, the series
// curves, the trade marks, the day lines and the date strip; the scales, the printer frame and
// the label steps are here too. While DruckAktiv is set every step is repeated on the printer
// page of the picture. Bar k of the drawn range lies at x = k in every pane.
#pragma once
#include "platform/surface/surface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace trev {

struct TesterModel;
class Kursmatrix;

// A chart picture: its surface, the printer page while a chart is printed, and how to show the
// window that holds it.
struct Bild {
    platform::surface::Surface* flaeche = nullptr;
    platform::surface::Surface* drucker = nullptr;
    std::function<void()> zeigen;
};

// State of the chart drawing that lives across the routines of one redraw.
struct Chartzustand {
    int16_t ZeichnenLaeuft = 0;
    std::array<int16_t, 6> SkalaGezeichnet{};
    float DruckHoehenanteil = 0;
    // The vertical scale (top, height) of the price pane of each picture at its last redraw.
    std::map<const platform::surface::Surface*, std::pair<double, double>> Preisskalen;
};
Chartzustand& Chartstatus();

// A height y in the picture's current scale (that of the pane drawn last) as a price: the same
// place in the scale of its price pane. Unchanged when the picture has drawn no prices.
float Preiswert(const platform::surface::Surface& flaeche, float y);

void ZeichneAlles(TesterModel& m, Bild& bild, int32_t ersterBar, int32_t anzahl, int16_t mitErgebnis,
                  int16_t tradefenster);
// The price chart of close, high, low and open (bars or candles). The pair (0, 0) asks for the
// range of the data and returns it, (-1, -1) keeps the picture's scale, any other is used.
void ZeichneKurschart(TesterModel& m, Bild& bild, int16_t kerzen, int16_t loeschen, const Kursmatrix& matrix,
                      int spalteC, int spalteH, int spalteL, int spalteM, int32_t ersterBar, int32_t anzahl,
                      float& minimum, float& maximum, int16_t bereich, platform::surface::Color farbe);
// One series as a line; (-2, -2) fits it into the picture's scale when it can.
void ZeichneKurve(TesterModel& m, Bild& bild, int16_t loeschen, const Kursmatrix& matrix, int spalte,
                  int32_t ersterIndex, int32_t anzahl, float& minimum, float& maximum, int16_t bereich,
                  platform::surface::Color farbe);
void ZeichneKapitalkurven(TesterModel& m, Bild& bild, int16_t loeschen, int16_t bereich, int32_t ersterBar,
                          int32_t anzahl);
void ZeichnePfeile(TesterModel& m, Bild& bild, int32_t ersterBar, int32_t anzahl);

// The price scale of the pane whose scale was just set.
void ZeichneSkala(TesterModel& m, Bild& bild, float minimum, float maximum);
void SkalenSchritt(float abstand, float& schritt, float minimum, float maximum);
// The printer's frame around a data area (x1, y1) top left to (x2, y2) bottom right.
void DruckRahmen(platform::surface::Surface& drucker, float x1, float y1, float x2, float y2);
void DruckSkala(platform::surface::Surface& drucker, float links, float oben, float rechts, float unten);
void ZeichneDatumsleiste(TesterModel& m, Bild& bild, int32_t ersterBar, int32_t anzahl);

// mima of the indicator library over elements erster..letzter of a series (element 0 first),
// called in blocks of at most 32,767 elements: the smallest and largest non-zero values, (0, 0)
// when there is none.
void MimaLang(const float* reihe, int32_t erster, int32_t letzter, float& minimum, float& maximum);

}  // namespace trev
