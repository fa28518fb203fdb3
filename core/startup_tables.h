// The program-wide tables and defaults filled once at start by MainInit, before the main window
// loads and before the settings file is read: drawing modes, indicator names and their menu
// order, Fibonacci tables, the default colour table, text constants, help files, capacities.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Chart drawing modes 1..34 (0 unused) and the current mode.
extern std::array<std::string, 35> Zeichenmodi;
extern int16_t ZModus;

// Indicator types 0..98: name per type, type shown at menu position p, menu position of type n.
inline constexpr int kIndikatorTypen = 99;
extern std::array<std::string, kIndikatorTypen> IndikatorNamen;
extern std::array<int16_t, kIndikatorTypen> IndikatorFolge;
extern std::array<int16_t, kIndikatorTypen> IndikatorPos;

// Ratios and numbers of the chart's Fibonacci tools.
extern std::array<float, 11> FiboWerte;
extern std::array<int16_t, 21> FiboZahlen;

// Colour values: red in the low byte, then green, then blue (the table Farbtabelle is in
// skins.h).
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Text constants and folders (CRLF and TabZeichen live in program_globals.h).
extern const std::string Nullzeichen;
extern const std::string Anfuehrung;
extern std::string SystemOrdner;
extern std::string HilfeDatei;
extern std::string HilfeDateiUpdate;
extern std::string HilfeDateiOrder;
// Captions of the export window's cancel button while idle and while running.
extern std::string ExportAbbruchText;
extern std::string ExportStopText;

// Capacities.
extern int16_t FormelZeilen;
extern int16_t WPReserve;  // free security slots kept beyond the loaded securities
extern int16_t OrdnerWertpapiereAnzahl;  // usable records of the external stock-folder table
inline constexpr int kAuswahlElemente = 300;  // highest index of the picked drawing objects
extern std::vector<std::vector<float>> Bereiche;  // values per chart window, [0..10][0..18]

// Work rows of the formula engine and the identity maps of its series slots (entries 1..12).
extern int16_t Kursfelder;
extern std::array<std::array<int16_t, 13>, 4> KursfeldZuordnung;

// Defaults of settings owned elsewhere; the settings file and screen setups replace them.
extern int16_t ChartRandExtern;
extern int16_t ScrollSchritt;
extern int16_t ScrollMultiplikator;
extern int16_t DaueralarmZeit;
extern int16_t DruckLinienstaerke;
extern std::array<int16_t, 21> MusterAktiv;  // active flag of pattern records 1..20
extern float AnordnenProzent;
extern std::array<float, 4> DruckRand;
extern int16_t AktDepot;
extern int16_t TickerlistenSchreiben;
extern std::array<std::array<int16_t, 13>, 5> FormelReihenfolge;  // user formulas 1..12
extern int16_t KlangAbstandSekunden;
extern int16_t PivotTage;
extern int16_t GdxTyp;
extern int32_t GdxGleitendeTrades;
extern int16_t Startautomatik;
extern int16_t AktSetup;
extern int16_t SicherungsMinuten;

// Fills every table above, then reads chartty3.dat and spesen.dat. Each step is trapped and
// logged as "F:MainInit" with the error text, and the next step runs.
void MainInit();

// The fixed y-range of the oscillator indicator types; other types keep the computed range.
void SkalaVorgabe(int16_t typ, float& tief, float& hoch);

// Back to the empty state before MainInit (tests).
void ResetStartupTables();

}  // namespace tix
