/*
 * Defines the state the intake parts share and the hooks through which they call other subsystems.
 * DimensioniereFeedIndex is registered with MeldeWPTabelle during static initialisation, so that
 * the tables can follow the size of the securities table. ResetIntakeGlobals puts start values
 * back and empties the hooks.
 */
#include "intake/intake_globals.h"

#include "data/securities/wp_satz.h"

namespace tix {

HaplKopieSatz HaplKopie;
uint32_t HaplFenster = 0;
int16_t GL_QVHAPLQUIT = 0;
double LetzteKursZeit = 0;
uint32_t LetztesTickEnde = 0;
uint32_t LetzterKursTick = 0;
uint32_t LetzterTickMs = 0;
uint32_t TickStart = 0;
int16_t KursEmpfangen = 0;
int16_t NichtsEmpfangen = 0;
int16_t KursPause = 0;
int32_t HaplNachrichten = 0;
int32_t HaplPause = 0;
int32_t HaplPausenSumme = 0;
int32_t HaplZeitSumme = 0;
int32_t AnzahlEinzeln = 0;
int32_t AnzahlLaeufe = 0;
int32_t AnzahlSaetze = 0;
int16_t MitternachtAktiv = 0;
int16_t AbrufBeendet = 0;
int16_t Wochenende = 0;
int16_t AbrufBereit = 0;
int16_t MTAnzahl = 0;
// Empty until sized, so not even row 0 may be read before that. They stand above the registration
// so that they are constructed before it runs.
std::vector<int16_t> FeedIndexWP;
std::vector<int16_t> NeuWP;
std::vector<int16_t> BisAlias;
std::vector<int16_t> AliasFeedIndex;
std::vector<int16_t> ChartUpdateFaellig;
int16_t ChartsFaellig = 0;
int16_t CircleStart = 0;
int16_t SetupUmschaltung = 0;
int16_t Prioritaetssteuerung = 0;
int16_t TrendZeichenZahl = 3;

namespace intake_hooks {
// Calling an empty std::function throws std::bad_function_call, so a caller has to test the hook
// first.
std::function<void(int16_t, int16_t)> chart_auffrischen;
std::function<void(int16_t, int16_t)> liste_auffrischen;
std::function<void(int16_t, float)> KurslimitPruefen;
std::function<void(int16_t, int16_t)> prio_merken;
std::function<void(const std::string&)> MciBefehl;
std::function<void()> CircleTimerEin;
std::function<int16_t(int16_t)> WPChartNr;
}  // namespace intake_hooks

// Old contents are dropped, not carried over. A negative bound counts as 0 and leaves row 0 alone;
// bound 100 gives 101 rows and 202 feed-index entries (0..201).
void DimensioniereFeedIndex(int16_t bound)
{
    const auto n = static_cast<std::size_t>(bound < 0 ? 0 : bound) + 1;
    FeedIndexWP.assign(2 * n, 0);
    BisAlias.assign(n, 0);
    AliasFeedIndex.assign(n, 0);
    ChartUpdateFaellig.assign(n, 0);
}

// The feed index grows with the securities table.
[[maybe_unused]] const bool kFeedIndexGemeldet = MeldeWPTabelle({DimensioniereFeedIndex, nullptr});

void ResetIntakeGlobals()
{
    HaplKopie = {};
    HaplFenster = 0;
    GL_QVHAPLQUIT = 0;
    LetzteKursZeit = 0;
    LetztesTickEnde = LetzterKursTick = LetzterTickMs = TickStart = 0;
    KursEmpfangen = NichtsEmpfangen = KursPause = 0;
    HaplNachrichten = HaplPause = HaplPausenSumme = HaplZeitSumme = 0;
    AnzahlEinzeln = AnzahlLaeufe = AnzahlSaetze = 0;
    MitternachtAktiv = Wochenende = AbrufBereit = AbrufBeendet = 0;
    MTAnzahl = 0;
    // Cleared tables have no row 0 either; DimensioniereFeedIndex has to run before they are
    // indexed again.
    FeedIndexWP.clear();
    BisAlias.clear();
    AliasFeedIndex.clear();
    ChartUpdateFaellig.clear();
    ChartsFaellig = CircleStart = 0;
    SetupUmschaltung = Prioritaetssteuerung = 0;
    // Has to match the initial value at the definition, which is not 0.
    TrendZeichenZahl = 3;
    intake_hooks::chart_auffrischen = nullptr;
    intake_hooks::liste_auffrischen = nullptr;
    intake_hooks::KurslimitPruefen = nullptr;
    intake_hooks::prio_merken = nullptr;
    intake_hooks::MciBefehl = nullptr;
    intake_hooks::CircleTimerEin = nullptr;
    intake_hooks::WPChartNr = nullptr;
}

}  // namespace tix
