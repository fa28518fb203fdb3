// The state of one Vollchart call that its phases share (internal to the chart painter): the
// window, its form and series, the margin unit and thinning step, the update band, the saved
// settings of slot 1 (restored on every way out) and the flags handed between the phases.
#pragma once
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::surface {
class Surface;
}

namespace tix {

struct ChartReihenSatz;

struct VollchartLauf {
    VollchartLauf(int16_t fenster, ChartZiel& ziel, ChartReihenSatz& r, IndikatorTabelle& s, int16_t update);
    ~VollchartLauf();
    VollchartLauf(const VollchartLauf&) = delete;
    VollchartLauf& operator=(const VollchartLauf&) = delete;

    int16_t n;
    ChartZiel& form;
    platform::surface::Surface& bild;
    ChartReihenSatz& reihen;
    IndikatorTabelle& indikatoren;
    ChartSatz& c;
    ChartFelder felder;
    int16_t nurUpdate;

    int16_t verdichtung = 0;   // read once at the start
    bool punktfigur = false;   // every active slot is Point&Figure or Renko
    float u = 0;               // one margin unit in bar positions
    float R = 0;               // right reserve in margin units
    int16_t ausduennung = 1;   // bars per drawn point
    float positionswert = 0;   // left edge of the update band for the drawing objects
    int16_t band = 0;          // the band's extent right of the newest bar
    int16_t gemerkterSlot = 0; // pane whose scale the grid redraw set last
    int16_t skip = 0;
    int16_t objekteGezeichnet = 0;
    bool ende = false;         // an abort: the rest of the paint is left out

    IndikatorSatz& slot(int k) { return indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)]; }
    int32_t farbe(int16_t element) const;

    // Slot 1's kind and palette entry 1, changed for "Linechart+Fläche" during the paint.
    void slot1Sichern();
    void slot1Zurueck();

    // A step after the start: an error is logged "F:Vollchart" and the paint goes on.
    void schritt(const std::function<void()>& fn) const;
    // The redraw after a pane's range changed: the picture is cleared and the paint turns full.
    void neuZeichnen(int16_t geaendert);

private:
    bool gesichert_ = false;
    int16_t slot1Art_ = 0;
    int32_t slot1Farbe_ = 0;
};

// The title of a printed chart: name and interval or tick factor, ending in a blank.
std::string DruckTitel(const ChartSatz& c);

// The phases, in the order Vollchart runs them.
void reihen_vorbereiten(VollchartLauf& l);
void wertebereiche(VollchartLauf& l);
// The margin unit (and the right reserve) from the form's width; false when the window is too
// narrow for its margins.
bool randeinheit(VollchartLauf& l);
void koordinaten_setzen(VollchartLauf& l);
void drucktitel(VollchartLauf& l);
// leererBereich: the empty-range path, which leaves the draw mode as it is.
void kopfzeile_datumsachse(VollchartLauf& l, bool leererBereich = false);
void updateband(VollchartLauf& l);
void raster_neu(VollchartLauf& l);
void datenanforderungen(VollchartLauf& l);
void erster_durchgang(VollchartLauf& l);
void kurslineal(VollchartLauf& l);
// Forgets where the rulers were placed (tests).
void ResetKurslineal();
void slot_durchgang(VollchartLauf& l);
void signalmarken(VollchartLauf& l);

}  // namespace tix
