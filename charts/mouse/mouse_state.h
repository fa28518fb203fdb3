// What the three chart mouse handlers (press, move, release) share beside the tool state of
// tool_state.h: the anchors and handles of a tool in progress, the ranges a dragged rectangle
// hands to other windows, the price grids of stop and horizontal lines, and the window the
// handlers draw on (MausForm), which Chart1 implements and tests replace.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::surface {
class Surface;
}

#include "charts/system_bereich.h"

namespace tix {

struct ChartZiel;

extern float ZeichenX2;
extern float StartX, StartY;      // first anchor of the last drawing-side press
extern float KlickX, KlickY;      // press point after snapping to a handle
extern float GriffX, GriffY;      // highlighted handle; GriffX 0 = none
extern int16_t RechteckGriff;     // 1 when the grabbed object is a rectangle
extern int16_t AuswahlNr;         // pick-list entry under the cursor, 0 = none
extern int16_t GriffNr;           // 0 body, 1 first point, 2 second point
extern int16_t AuswahlTyp;
extern std::string AuswahlText;
extern std::array<int16_t, 9> IndikatorKandidaten;  // elements 1..IndikatorWahl[0]
extern int16_t IndikatorWahl[2];  // (0) candidates, (1) slot the user picked, 0 = none
extern float KanalDX, KanalDY, KanalDXAlt, KanalDYAlt;
extern int16_t AutoEditieren;     // 1 while Editieren was entered by hovering over an object
extern int16_t Info2Schieben;     // 1 while info window 2 is being placed
extern int16_t Zusatzlinien;      // extra lines of the last extended trend channel
extern float ProzentLinieMerk;    // last percentage line of a rectangle

struct ChartSteuerungSatz {
    int16_t Tiefe = 0;        // runs of the move handler in progress
    uint32_t MausZeit = 0;    // tick count of the last accepted move
    int16_t ZoomAntwort = 0;  // "Zurück in den Zoom-Modus ?": 0 ask, 6 yes, 7 no
};
extern ChartSteuerungSatz ChartSteuerung;

// Ranges a dragged rectangle hands to the quote correction, the grid optimisation, the volume
// analysis and the optimisation and forecast windows.
struct KorrekturbereichSatz {
    int16_t Intervall = 0, WP = 0;
    float Hoch = 0, Tief = 0;
    double Von = 0, Bis = 0;
};
struct AuswahlbereichSatz {
    int16_t Chart = 0;
    double Von = 0, Bis = 0;
    float Kurs = 0;
    int32_t VonPos = 0, BisPos = 0;
    int16_t WP = 0, Verdichtung = 0, Intervall = 0;
    int16_t Kennung = 0;  // volume analysis only
};
extern KorrekturbereichSatz Korrekturbereich;
extern AuswahlbereichSatz RasterOptBereich;
extern AuswahlbereichSatz Volumenbereich;

// The base mode a drawing-side press works in (zoom rectangle, line, channel ...) for the mode
// the user chose; merk gets the chosen mode when it is reduced.
int16_t BasisModus(int16_t modus, int16_t& merk);

// Price grid of stop lines: 0.005 up to 100, 0.05 from 101 to 1000, 0.2 elsewhere.
float StopRaster(float p);
// Price grid of grid and horizontal lines: 0.005 above 2, 0.0001 up to 2.
float HorizontalRaster(float p);

// The chart window the handlers draw on. Everything but the picture is optional.
class MausForm {
public:
    virtual ~MausForm();
    virtual platform::surface::Surface& bild() = 0;
    virtual ChartZiel& ziel() = 0;
    virtual void fokus() {}
    // Shows what was drawn on the picture so far.
    virtual void zeigen() {}
    // 0 arrow, 1 up-arrow, 2 cross, 3 arrow with question mark, 4 hourglass.
    virtual void zeiger(int16_t) {}
    // Puts the mouse pointer onto a chart point; false where the platform refuses.
    virtual bool zeigerAuf(double, double) { return false; }
    // The floating value display next to the cursor.
    virtual void wertanzeige(bool, double, double, const std::string&) {}
    // The read-out lines in the info picture (each with its colour).
    virtual void infozeilen(const std::vector<std::pair<int32_t, std::string>>&) {}
    // Moves the info picture (info2: the second info window) to a chart point.
    virtual void info_verschieben(bool, double, double) {}
    virtual void info_ausblenden() {}
    // Saves the window's picture as a bitmap; false when it could not be written.
    virtual bool bild_speichern(const std::string&) { return false; }
};

// Windows and menus the handlers open (empty = the step is left out).
namespace maus_hooks {
// The chart popup m_cp; its entry handler stores the entry in AktChart[1].
extern std::function<void(int16_t n)> chart_popup;
extern std::function<void()> zeichenmodus_popup;  // m3_6
extern std::function<void()> indikator_menue;     // m20_0, or popup_2 with PopupSichtbar(2)
extern std::function<void(int16_t n)> indikator_popup;  // m_cp2
// Shows the indicator choice for IndikatorKandidaten; stores the pick in IndikatorWahl[1].
extern std::function<void()> IndSel;
extern std::function<void()> fehlerkorrektur_starten;
extern std::function<void()> rasteroptimierung_starten;
// The menus mdododeru / mdadezerudi; they return the window chosen, 0 = none.
extern std::function<int16_t()> dododeru_menue;
extern std::function<void(int16_t fenster)> dododeru_starten;
extern std::function<int16_t()> dadezerudi_menue;
extern std::function<void(int16_t fenster)> dadezerudi_starten;
extern std::function<void()> prognosen_starten;
// The volume analysis takes the range over when its window is open; false when it is not.
extern std::function<bool()> volumenbereich_uebernehmen;
// The main window's clock label.
extern std::function<void(const std::string&)> uhrzeit_text;
}  // namespace maus_hooks

// The state above back to its start (tests).
void ResetMausState();

}  // namespace tix
