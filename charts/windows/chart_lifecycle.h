// Opening, defining, showing and freeing chart windows: the first free of 30 slots gets the
// security with its stored settings (or the built-in defaults), its form is shown, made active
// and brought to the front; changing the bar kind and moving the range to a chosen day.
#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace tix {

class Chart1;

// intervall0 0..2 = interval 1..3; verdichtung not 0 is stored as the window's bar kind.
void oeffne_chart(int16_t wp, int16_t intervall0, int16_t verdichtung);
// intervall <= 0 is corrected to 1 in the caller's variable (and logged).
void DefChart(int16_t wp, int16_t n, int16_t& intervall);
void lade_ordnerchart(int16_t n, int16_t wp, int16_t intervall, int16_t mitAuswahl);
void pruefe_chartordner(int16_t n);
void zeige_chart(int16_t n);
void zeige_alle_charts();
void setze_aktchart(int16_t n);
void chart_nach_vorne(int16_t n);
void fenster_nach_vorne(QWidget* form);
void chart_entladen(int16_t n, int16_t listenNeu);
// The form of window n, created (not loaded) when missing.
Chart1& ChartFormVon(int16_t n);
// The settings file base of a security: the last folder component in upper case up to its
// first "." (DAX for a folder "dax").
std::string SetdateiBasis(int16_t wp);

// Counts the panes of window n's used indicator slots into Unterfenster (-1 with none).
void zaehle_fenster(int16_t n);

void setze_verdichtung(int16_t n, int16_t wert);
void verdichtung_begrenzen(int16_t n);
void chart_auf_datum(int16_t n);

// Small procedures.
int16_t fenster_geladen(const QWidget* form);
std::string ohne_nullen(const std::string& text);
void maus_auf_form(const QWidget* form);
void maus_auf_form2(const QWidget* form);
float zeit_in_stunden(const std::string& text);

// CloseChart frees slot n and unloads its form; SetzeChartPos applies the stored
// placement of window n to a form that is neither minimised nor maximised.
void CloseChart(int16_t n, int16_t listen);
void SetzeChartPos(Chart1& form, int16_t n);

}  // namespace tix
