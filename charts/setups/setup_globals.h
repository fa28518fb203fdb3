// The settings a screen setup carries that no other part of the program keeps, and the state of
// a setup switch. Settings that exist elsewhere are read and written where they live (the
// alarms' window place, sounds, protocol and grid lines among them).
#pragma once
#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"
#include "alarms/grid_lines.h"
#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/main_window_face.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// ---- carried by the setup file
extern std::array<std::string, 7> PivotTexte;         // 1..6, the pivot editor's texts
extern int16_t ImmerSichern;                          // chart settings dialog "&immer sichern"
extern float Merkwert1, Merkwert2;                    // kept values (start 95 and 98)
extern int16_t SprachausgabeSoundkarte;
extern int16_t SetupFrageAus;
extern int16_t IndikatorPanelWert, IndikatorPanelWert2;
extern std::string DevisenWahl;
extern float ChartMausWert, TastenFaktor;
extern int16_t HauptZustand;                          // main window state 0/1/2 as read
extern int16_t StoplinienWert, ChartSchalter, AnzeigeStellen;
extern int32_t SkalenfarbeWert;
extern int16_t VolumenanalyseDicke;
extern int32_t AbrufMinuten;
extern int16_t FormPosition;
extern std::string Reservetext;
extern int16_t PivotWahl1, PivotWahl2, PivotWahl3, PivotWahl4, PivotZahl1, PivotZahl2;
extern std::array<int16_t, 11> EinstellListe;
extern std::array<std::string, 51> VudiInfo, VudiParameter;  // 1..50
extern float DepotBreite, DepotHoehe;
extern int16_t DepotDruckRand, DepotDruckRand2;
extern int16_t TimerNichtMin;
extern int32_t WaagerechtWert;
extern int16_t WaagerechtUndRaus, WaagerechtArt, ZeitabgleichIntervall, ChartRahmenArt, KurslinealAn;
extern int16_t LaufbandStatus, TerminAlarmAus;

// ---- the switch
extern int16_t SetupWechselLaeuft;   // 1 while a switch runs: no charts drawn, no yielding
extern int16_t SetupSichern;         // 1 while the setup being left is written
extern int16_t OrderModulGeladen;    // not 0 once the order module was opened
extern int32_t HauptfensterRand;     // outer minus inner width of the main window, twips

// The setup file's name for a setup index 0..9 (qvbootX1.dat .. qvbootX10.dat).
std::string QvbootDatei(int16_t setup);
// The arrangement file arr<setup><n>.dat.
std::string ArrangementDatei(int16_t setup, int16_t n);

void ResetSetupGlobals();

}  // namespace tix
