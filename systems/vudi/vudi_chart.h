// The day chart of a line indicator window on a drawing surface: the price and the smoothed
// series (thinned above 10000 visible elements), the yellow scale column and time strip, the
// action lines, day lines and tolerance bands with their labels, the signal marks and the info
// line. Element indexes are 32-bit throughout, so long tick days draw too.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "systems/vudi/vudi_engine.h"

namespace platform::surface {
class Surface;
}

namespace vudi {

// The scale step for a minimum distance.
float machstep(float je);

struct VudiChartEinstellung {
    float SkalaProzent = 2;
    int Schriftgroesse = 11;
    bool Fett = false;
    std::string GewaehlterTag;  // DDMMYY
};

// The info line's six captions (price, day result, position, profit take, stop, line level).
std::array<std::string, 6> InfoTexte(const VudiDaten& w);
// The signal box text: the newest printed mark.
std::string SignalText(const VudiDaten& w);

class VudiChart {
public:
    VudiChart(platform::surface::Surface& s, VudiDaten& w, VudiChartEinstellung& e) : s_(s), w_(w), e_(e) {}

    void showchart(bool mitCls, bool nurScale);
    void ShowLinien();
    void ShowToleranzband();
    void ShowText();
    void ChartUpdate();
    // Sets the engine's drawing hooks of w to this chart.
    void Verbinde();

    int32_t Schritt() const { return schritt_; }  // thinning step of the last drawing

private:
    void polylinie(const float* reihe, int32_t von, int32_t bis, double xOffset, double xTeiler, uint32_t farbe);
    void PYskala(float yvon, float ybis);
    platform::surface::Surface& s_;
    VudiDaten& w_;
    VudiChartEinstellung& e_;
    int32_t schritt_ = 1;
    int32_t markStartX_ = 0;
    float markStartY_ = 0, letzteMarkY_ = 0;
};

}  // namespace vudi
