/*
 * Keeps the values that belong to a screen setup and to a running setup switch as plain globals,
 * and builds the names of the setup and arrangement files. ResetSetupGlobals repeats the start
 * values of the definitions, so a new or changed start value has to be entered in both places, or
 * a reset leaves another state than a fresh start.
 */
#include "charts/setups/setup_globals.h"

#include "core/number_texts.h"

namespace tix {

std::array<std::string, 7> PivotTexte;
int16_t ImmerSichern = 0;
float Merkwert1 = 95, Merkwert2 = 98;
int16_t SprachausgabeSoundkarte = 0;
int16_t SetupFrageAus = 1;
int16_t IndikatorPanelWert = 0, IndikatorPanelWert2 = 0;
std::string DevisenWahl;
float ChartMausWert = 0, TastenFaktor = 0;
int16_t HauptZustand = 0;
int16_t StoplinienWert = 0, ChartSchalter = 0, AnzeigeStellen = 3;
int32_t SkalenfarbeWert = 0;
int16_t VolumenanalyseDicke = 0;
int32_t AbrufMinuten = 10;
int16_t FormPosition = 0;
std::string Reservetext;
int16_t PivotWahl1 = 0, PivotWahl2 = 0, PivotWahl3 = 0, PivotWahl4 = 0, PivotZahl1 = 0, PivotZahl2 = 0;
std::array<int16_t, 11> EinstellListe{};
std::array<std::string, 51> VudiInfo, VudiParameter;
float DepotBreite = 12000, DepotHoehe = 39;
int16_t DepotDruckRand = 4, DepotDruckRand2 = 4;
int16_t TimerNichtMin = 0;
int32_t WaagerechtWert = 20;
int16_t WaagerechtUndRaus = 1, WaagerechtArt = 0, ZeitabgleichIntervall = 0, ChartRahmenArt = 0, KurslinealAn = 0;
int16_t LaufbandStatus = 0, TerminAlarmAus = 0;

int16_t SetupWechselLaeuft = 0;
int16_t SetupSichern = 0;
int16_t OrderModulGeladen = 0;
int32_t HauptfensterRand = 0;

std::string QvbootDatei(int16_t setup)
{
    // File numbers are one above the index: setup 0 gives qvbootX1.dat and 9 gives qvbootX10.dat.
    // A negative index falls back to the first file.
    return "qvbootX" + IStr(static_cast<int16_t>(setup <= 0 ? 1 : setup + 1)) + ".dat";
}

// The two numbers stand side by side without a separator: setup 2 and n 3 give arr23.dat. Names
// stay distinct as long as setup has one digit.
std::string ArrangementDatei(int16_t setup, int16_t n) { return "arr" + IStr(setup) + IStr(n) + ".dat"; }

void ResetSetupGlobals()
{
    PivotTexte.fill({});
    ImmerSichern = 0;
    Merkwert1 = 95;
    Merkwert2 = 98;
    SprachausgabeSoundkarte = 0;
    SetupFrageAus = 1;
    IndikatorPanelWert = IndikatorPanelWert2 = 0;
    DevisenWahl.clear();
    ChartMausWert = TastenFaktor = 0;
    HauptZustand = 0;
    StoplinienWert = ChartSchalter = 0;
    AnzeigeStellen = 3;
    SkalenfarbeWert = 0;
    VolumenanalyseDicke = 0;
    AbrufMinuten = 10;
    FormPosition = 0;
    Reservetext.clear();
    PivotWahl1 = PivotWahl2 = PivotWahl3 = PivotWahl4 = PivotZahl1 = PivotZahl2 = 0;
    EinstellListe.fill(0);
    VudiInfo.fill({});
    VudiParameter.fill({});
    DepotBreite = 12000;
    DepotHoehe = 39;
    DepotDruckRand = DepotDruckRand2 = 4;
    TimerNichtMin = 0;
    WaagerechtWert = 20;
    WaagerechtUndRaus = 1;
    WaagerechtArt = ZeitabgleichIntervall = ChartRahmenArt = KurslinealAn = 0;
    LaufbandStatus = TerminAlarmAus = 0;
    SetupWechselLaeuft = SetupSichern = OrderModulGeladen = 0;
    // The margin is measured again when srHauptfensterLage next runs; until then it counts as
    // none.
    HauptfensterRand = 0;
}

}  // namespace tix
