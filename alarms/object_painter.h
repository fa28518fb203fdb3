// The painter of drawing objects: GEZeigen draws every object of GrafikTabelle that belongs to
// one chart window onto the window's surface (scaled in chart units by the chart painter: x the
// columns, y the price or its logarithm), lays their captions, writes where each was drawn back
// into the table, fills the focus chart's pick list and lets the break-out alarms test the
// visible objects. The chart windows and their painters call it; colours are 0x00BBGGRR.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "alarms/object_geometry.h"
#include "core/startup_tables.h"

namespace platform::surface {
class Surface;
}

namespace tix {

struct GrafikSatz;

// What the painter needs of the chart form besides its surface and scale, in twips.
struct ChartGeometrie {
    double FormBreite = 0;   // inner width of the form
    double FormHoehe = 0;    // inner height of the form
    float RandOben = 600;    // width of one reserve column (ChartRandOben)
    float RandLinks = 540;   // bottom reserve (ChartRandLinks)
    int RahmenPixel = 0;     // border width of a form
    int TwipsProPixel = 15;
};

// The pick list of the focus chart: per entry the midpoint of the visible segment and its two
// ends, the object's table index, and the chart units per twip.
struct AuswahlPunktF {
    float x = 0;
    float y = 0;
};
struct GrafikAuswahl {
    int16_t Zahl = 0;
    std::array<std::array<AuswahlPunktF, 3>, kAuswahlElemente + 1> Elemente{};
    std::array<int32_t, kAuswahlElemente + 1> Index{};
    float SkalaX = 0;
    float SkalaY = 0;
};

// One visible object as the break-out alarms see it: its copy (prices in the chart's scale),
// table index, columns and prices of both anchors, the clipped point 1, the current column,
// its visible text.
struct SichtbaresObjekt {
    int16_t fenster = 0;
    int32_t index = 0;
    const GrafikSatz* satz = nullptr;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ClipPunkt punkt1;
    float xJetzt = 0;
    int16_t logSkala = 0;
    const std::string* sichtText = nullptr;
};

// The break-out alarms of the objects of one painter call; the alarm raising fills it.
class LinienAlarmPruefung {
public:
    virtual ~LinienAlarmPruefung() = default;
    // Once per painter call, with the chart set-up (reads the security's live prices).
    virtual void Einrichten(int16_t fenster, int16_t wp) = 0;
    // The marks of an alarm-carrying object at point 1, drawn before its line.
    virtual void Marken(platform::surface::Surface& form, platform::surface::Surface* drucker,
                        const SichtbaresObjekt& o) = 0;
    // The test of the live price against the object's line.
    virtual void Pruefen(const SichtbaresObjekt& o) = 0;
};

namespace grafik_hooks {
// The break-out alarms (null = none).
extern LinienAlarmPruefung* LinienAlarme;
// Palette element 1..130 of chart window n; empty gives black.
extern std::function<int32_t(int16_t n, int16_t element)> palettenfarbe;
// A gradient from farbe1 to farbe2 in the rectangle, direction 0..5, the visible part as two
// fractions 0..1 (punkte 1 and 2); empty fills the rectangle with farbe1.
extern std::function<void(platform::surface::Surface& form, float x1, float y1, float x2, float y2, int32_t farbe1,
                          int32_t farbe2, int16_t richtung, const ClipFeld& punkte)>
    verlauf_flaeche;
// The colour as printed (black while black-and-white printing is on); empty keeps it.
extern std::function<int32_t(int32_t farbe)> druckfarbe;
// True while the mouse rests on a pickable object of the focus chart.
extern std::function<bool()> MausSchwebt;
extern std::function<void(int16_t n, platform::surface::Surface& form)> markiere_elemente;
extern std::function<void()> AlarmlisteZu;
}  // namespace grafik_hooks

// The visible part of a clipped rectangle as fractions of the whole, for the gradient fill.
extern ClipFeld ClipPunkte;

// fenster: chart window 1..30 (its ChartFenster record); form: its surface; teil 1: only the
// strip from streifenX to streifenX + streifenBreite is repainted; modus 0 all types, 1 all but
// rectangles (13), 2 only rectangles; auswahlBehalten 0 starts the pick list afresh; auswahl:
// the focus chart's pick list (null = none); drucker: the printer while a chart prints.
void GEZeigen(int16_t fenster, platform::surface::Surface& form, const ChartGeometrie& geometrie, int16_t teil,
              float streifenX, int16_t modus, int16_t auswahlBehalten, int16_t streifenBreite,
              GrafikAuswahl* auswahl = nullptr, platform::surface::Surface* drucker = nullptr);

// The oldest tick read for the painter's check of tick objects (cached by security and
// record); forgotten here (tests).
void ResetGEZeigen();

}  // namespace tix
