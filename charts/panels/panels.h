// The chart panels: the one redraw entry of all chart windows, the value axis, the bar, point,
// point & figure and curve painters of a pane slot, the quote info panel with its pattern
// alarms, the access to one bar of a window's series, pivot lines and the mini tick chart.
// Painters draw on a ChartZiel: its picture and, while charts print, its printer, which gets
// the same primitives right after the picture.
#pragma once
#include "charts/paint_helpers.h"
#include "charts/rendering/chart_paint.h"
#include "core/settings_globals.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::surface {
class Surface;
}

namespace tix {

// ---- redraw entry
namespace panels {
// Rebuilds and repaints the windows 1..30 (fenster 0) or the one window that show the security.
// (tix::alle_charts_auffrischen of the chart windows runs every window through it.)
void chart_auffrischen(int16_t wp, int16_t fenster);
}  // namespace panels

// -1 while the chart settings dialog is loaded / one of its sub-windows is open.
extern int16_t ChartEinstellOffen;
extern int16_t EinstellUnterfenster;
// The settings dialog as the redraw entry sees it (set by the dialog; empty = normal, not
// active, nothing happens).
namespace einstell_hooks {
extern std::function<bool()> Normal;   // window state normal
extern std::function<bool()> Aktiv;    // the dialog is the active form
extern std::function<void()> Piep;
extern std::function<void()> Fokus;
}  // namespace einstell_hooks
// The build of one window (GLMC); set at start, tests set a fake.
extern std::function<void(int16_t n)> GLMC_aufruf;

// ---- painters of one slot (arguments as the paint hooks pass them)
void yskala(int16_t n, float q, float r, ChartZiel& form, float dichte, float ymin, float ymax, int16_t slot,
            int32_t farbe, int16_t position, int16_t auslassen, int16_t keinRaster);
void balken_zeichnen(int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, int16_t modus, int32_t farbe,
                     int16_t frei, float basis, float oben, int16_t dicke);
void punkte_zeichnen(int16_t n, int16_t slot, int16_t modus, ChartZiel& form, const SerienFeld& reihe, int16_t zeile,
                     int16_t nurUpdate, int32_t farbe, int16_t frei, float von, float bis, int16_t dicke);
void kurve_zeichnen(int16_t n, ChartZiel& form, const SerienFeld& reihe1, int16_t zeile1, const SerienFeld& reihe2,
                    int16_t zeile2, const SerienFeld& reihe3, int16_t zeile3, int16_t nurUpdate, int32_t farbe,
                    int16_t& gruppe, int16_t stil, int16_t dicke);
void punktfigur_zeichnen(int16_t modus, int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, int32_t farbe,
                         int16_t wort, float& kaestchen, int16_t& umkehr, int16_t renko);
std::string indikator_zusatz(int16_t n, int16_t slot);

// ---- forecast points (slots 1..16 of the forecast module)
struct PFSatz {
    float x = 0;
    float Wert = 0;
    std::string Text;
    std::string Slots;  // chart slots separated by ",", "" = not in view
};
extern std::array<std::vector<PFSatz>, 17> PFSlots;  // points 1..n of slots 1..16 (element 0 unused)
void prognose_punkte_zeichnen(int16_t k, const std::vector<PFSatz>& punkte, platform::surface::Surface& bild,
                              float unten, float oben, int16_t logarithmisch);

// ---- one bar of a window's series
// Rows of 21 columns (0..20); rows as the caller dimensions them.
using FeldTabelle = std::vector<std::array<float, 21>>;
// Mode 0 bar p into row 0, 1 into row n, 2 the high/low around p (span w), 3 the tick time
// columns; p may be lowered to the last bar. (tix::chart_feld is the formulas' hook to it.)
namespace panels {
void chart_feld(int16_t n, int32_t& p, FeldTabelle& tabelle, int16_t modus, int16_t w);
}
// Empties the window's series.
void chart_felder_neu(int16_t n);
// Appends the window bar positions at which a calendar day after the first visible one begins.
void tagesanfaenge_setzen(int16_t n, std::vector<int32_t>& liste, int32_t& anzahl);

// ---- info panel
// The window's info panel as the painters see it: its picture and how it grows.
struct InfoTafel {
    platform::surface::Surface* bild = nullptr;
    // The panel's height times the factor (the pattern texts need more lines).
    std::function<void(double faktor)> wachsen;
};
void Pic1paint(InfoTafel& tafel, int16_t n);
// Percent or points of the change (kept between paints, for all charts).
extern int16_t ProzentUmschaltung;
// The relation string of the last price and GD1..GD5 of the security (21 characters); row 0 of
// GDWerte moves on when the price changed.
std::string gd_relationen(int16_t wp, float letzter, std::array<std::string, 6>* zeilen = nullptr);
// Writes the pattern texts of the security into the panel and raises the alarms of changes.
void gd_muster_pruefen(const std::string& relationen, std::string& text, int16_t wp, InfoTafel& tafel);
// Runs an outside pattern program and reads its four results (comma or line separated).
void muster_extern(const std::string& programm, const std::string& argumente, const std::string& caption,
                   const std::string& datei, float& w1, float& w2, float& w3, float& w4);

// ---- point & figure marker of each window (price 0 = none yet)
extern std::array<float, 31> PunktFigurMarkeWert;
extern std::array<float, 31> PunktFigurMarkeX;
// The column table of one paint (columns 1..n) and the level profile / column RSI over it.
struct PunktFigurSaeulen {
    std::vector<float> tief, hoch, mitte;  // index 1..n
    int32_t n = 0;
};
void punktfigur_profil(const PunktFigurSaeulen& s, float b, float xLinks, ChartZiel& form, int32_t oFarbe,
                       std::vector<float>* zaehler = nullptr);
void punktfigur_rsi(const PunktFigurSaeulen& s, float sx, ChartZiel& form, std::vector<float>* werte = nullptr);

// ---- pivot lines: the floor pivots of the last PivotTage days of security s as drawing
// objects "'P:P", "'P:S1" .. "'P:R2" (chart window c, below 1 none); loeschen removes the
// security's earlier ones first.
void pivot_texte(int16_t s, int16_t c, int16_t loeschen);

// ---- the mini tick chart
struct XChartReihen {
    std::vector<float> Preis, A, B, Signiert;  // points 1..T
};
// Where it draws: the picture, the printer while a print was asked for, the form's caption and
// the end of the print job.
struct XChartZiel {
    platform::surface::Surface* bild = nullptr;
    platform::surface::Surface* drucker = nullptr;
    std::function<void(const std::string&)> caption;
    std::function<void()> druckende;
};
// The series of T points over a window of W trades (types 1 normal, 2 sliding, 3 spread); T and
// W are cut to what the ring holds. False when nothing can be drawn. einzeln reads the trades
// one record at a time (the old way, for comparison).
bool xchart_rechnen(int16_t s, int32_t& T, int32_t& W, int16_t typ, XChartReihen& r, bool einzeln = false);
void xchart_reihe(const std::vector<float>& reihe, int32_t von, int32_t bis, XChartZiel& form, int32_t farbe, int16_t skala, float unten,
                  float oben, double labelX);
// Draws the chart; drucken not 0 also prints it, and is 0 afterwards.
void xchart_zeichnen(int16_t s, int32_t T, int32_t W, XChartZiel& form, int16_t typ, int16_t& drucken, int16_t schwelle, float exponent);

// ---- trading-system state names
void signal_name(int32_t code, int32_t& zustand, std::string& text);

// Sets the paint hooks, the intake's redraw entry and the neighbours' calls to the panels.
void RegistriereChartPanels();
namespace panels {
// Applies the font to the panels of all loaded charts (formFlag: to the chart form).
void infofelder_alle(const SchriftSatz& schrift, int16_t formFlag);
}  // namespace panels

void ResetChartPanels();

}  // namespace tix
