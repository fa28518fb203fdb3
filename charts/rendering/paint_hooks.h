// The calls of a chart paint into painters and tables that other parts of the program bring:
// the date axis, the pane painters, the scale check, the printed cell, the data grid and the
// chart's own objects (the second rendering half and the chart panels); the drawing objects, the
// signal list and the trading-system alarms; the chart protocol form; forecasts and the volume
// analysis. Each is set by its owner at start; an empty one leaves its step out.
#pragma once
#include "charts/indicator_slot.h"
#include "charts/rendering/chart_paint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

using IndikatorTabelle = decltype(Indikatoren);

// One drawing object handed to the drawing-object table (Ge_add).
struct NeuesObjekt {
    int32_t Farbe2 = 0, Farbe = 0;
    double Anker1 = 0, Anker2 = 0;  // date-times the object is anchored at
    int16_t Verdichtung = 0;        // merge factor of the chart it was drawn on
    int16_t Fenster = 0, WP = 0, Typ = 0;
    double Zeit1 = 0;
    float Kurs1 = 0;
    double Zeit2 = 0;
    float Kurs2 = 0;
    std::string Text;
    std::string Schluessel;  // replaced by the key the table gives the object
    int16_t Intervall = 0, IntervallMinuten = 0, Dicke = 0, Fuellung = 0;
};

namespace paint_hooks {

// ---- the second rendering half and the chart panels
// The header line and the date axis; leaves the form in the axis scale.
extern std::function<void(int16_t n, ChartZiel& form, float u, float xvon, float xbis, bool punktfigur,
                          const SerienFeld& zusatz)>
    Datumsachse;
// One slot into its pane with the painter of its display kind; nurSkala not 0 sets the pane's
// scale only (the area of "Linechart+Fläche" and "Line&Bar" is still painted). nurSkala 2 tells
// that the same slot is painted again on top later in this paint, so "Line&Bar" bars would be
// covered dot for dot: they are then run for the state they leave but not put on the picture.
extern std::function<void(int16_t n, int16_t slot, IndikatorTabelle& indikatoren, ChartZiel& form, const SerienFeld& erstes,
                          const SerienFeld& zweites, const SerienFeld& drittes, int16_t zeile, int16_t nurUpdate, int16_t schritt,
                          int16_t nurSkala)>
    panel_zeichnen;
// The scale of the slot's pane on the form; skip -1 when the pane has no usable range.
extern std::function<void(int16_t n, int16_t slot, ChartZiel& form, int16_t& skip, int16_t nurUpdate, int16_t modus)>
    checkskala;
// Places the chart rectangle into the chart's cell of the printed sheet; rahmen draws its outline.
extern std::function<void(float x1, float y1, float x2, float y2, int16_t rahmen)> Printerscale;
// The chart's values into the chart protocol (0), the training file (1) or the .lod file (2).
extern std::function<void(int16_t n, const ChartFelder& felder, IndikatorTabelle& indikatoren, int16_t modus)> cd;
// Last/Bid/Ask, pivot points and the bid/ask trends of one slot into row r of the result rows.
extern std::function<void(int16_t n, int16_t slot, IndikatorTabelle& indikatoren, const SerienFeld& ergebnis, const SerienFeld& hilfs,
                          int16_t r, const SerienFeld& preis, const SerienFeld& zusatz)>
    bidask_pivot_reihen;
// A drawing object from two chart points (x2 = 99999: one point); modus 0 stores only.
extern std::function<void(ChartZiel& form, int16_t n, float x1, float y1, float x2, float y2, int16_t typ,
                          std::string& text, int16_t modus)>
    zeichenobjekt_anlegen;

// ---- the chart panels' painters (each draws on the form in the pane's scale and, while
// DruckLaeuft, on the printer too)
// The value axis of one pane: left strip q..r, label distance divided by dichte, auslassen 1 the
// left strip, 2 the right one; keinRaster not 0 leaves out the grid lines.
extern std::function<void(int16_t n, float q, float r, ChartZiel& form, float dichte, float ymin, float ymax, int16_t slot,
                          int32_t farbe, int16_t position, int16_t auslassen, int16_t keinRaster)>
    yskala;
// "Barchart" and "Linechart+Balken": the row's bars from the pane's base; modus 1 the newest bars only.
extern std::function<void(int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, int16_t modus, int32_t farbe,
                          int16_t frei, float basis, float oben, int16_t dicke)>
    balken_zeichnen;
// "Point" (modus 0) and forecast points with labels (modus 1).
extern std::function<void(int16_t n, int16_t slot, int16_t modus, ChartZiel& form, const SerienFeld& reihe, int16_t zeile,
                          int16_t nurUpdate, int32_t farbe, int16_t frei, float von, float bis, int16_t dicke)>
    punkte_zeichnen;
// "Point&Figure" (renko 0) and "Renko" (renko -1); the slot's box rule and reversal count may be
// written back.
extern std::function<void(int16_t modus, int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, int32_t farbe,
                          int16_t wort, float& kaestchen, int16_t& umkehr, int16_t renko)>
    punktfigur_zeichnen;
// The three-series kinds (style 0..8: Line&Bar, candles, OHLC, ball sticks); gruppe is the
// thinning figure, in and out.
extern std::function<void(int16_t n, ChartZiel& form, const SerienFeld& reihe1, int16_t zeile1, const SerienFeld& reihe2,
                          int16_t zeile2, const SerienFeld& reihe3, int16_t zeile3, int16_t nurUpdate, int32_t farbe,
                          int16_t& gruppe, int16_t stil, int16_t dicke)>
    kurve_zeichnen;
// The suffix of a slot's label (" Vg 5 P 3").
extern std::function<std::string(int16_t n, int16_t slot)> indikator_zusatz;
// Sizes, scales and paints the window's info panel; vierzehnZeilen not 0 forces 14 lines.
extern std::function<void(int16_t vierzehnZeilen, ChartZiel& form, int16_t n)> chart_skala_setzen;
// Empties the window's series arrays when it is closed or minimised.
extern std::function<void(int16_t n)> chart_felder_neu;

// ---- drawing objects and alarms
extern std::function<void(int16_t n, ChartZiel& form, int16_t update, float position, int16_t modus, int16_t durchgang,
                          int16_t breite)>
    GEZeigen;
extern std::function<int32_t()> GeAnzahl;
extern std::function<void(NeuesObjekt& objekt)> Ge_add;
// True when the window's security holds an object whose text starts with `anfang` anchored at
// the date-time.
extern std::function<bool(int16_t n, const std::string& anfang, double anker)> ObjektMitText;
// Removes the window's stop-line pair stored before (type 3, its security, texts ending "S:H"
// and "_S:L").
extern std::function<void(int16_t n)> stopobjekte_entfernen;
extern std::function<void(int16_t n, const SerienFeld& systemC, const SerienFeld& preis, const SerienFeld& zusatz)> systemsignal_alarme;
// The signal list window: cleared, a line appended, shown modeless.
extern std::function<void()> signalliste_leeren;
extern std::function<void(const std::string& zeile)> signalliste_zeile;
extern std::function<void()> signalliste_zeigen;

// ---- chart settings, forecasts, volume analysis
// The grid of the chart protocol form emptied, and the form shown modeless.
extern std::function<void()> chartprotokoll_leeren;
extern std::function<void()> chartprotokoll_zeigen;
// The grid Fx of the chart protocol form: the column count, then the rows (the first is the
// header) added hidden and without redrawing, then one fixed row and the grid shown.
extern std::function<void(int16_t spalten, const std::vector<std::string>& zeilen)> chartprotokoll_fuellen;
// A free forecast slot 1..16 loaded with the window's forecast; 0 when none is free.
extern std::function<int16_t(int16_t n, int16_t prognose)> pf_slot_laden;
extern std::function<void(int16_t n, int16_t slot, int16_t zeile, int32_t von, int32_t bis, const SerienFeld& ergebnis)>
    pf_zeichnen;
extern std::function<void(int16_t n, ChartZiel& form, float links, float rechts, int16_t nurUpdate)> va_berechnen;
// The label of the window's comparison source k (its name and price fields); "" when none.
extern std::function<std::string(int16_t n, int16_t k)> quellen_liste;
// The remembered printer font applied to the printer again.
extern std::function<void()> PrinterSetFont;

}  // namespace paint_hooks

void ResetPaintHooks();

}  // namespace tix
