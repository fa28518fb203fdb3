/*
 * Passes the stop optimisation chosen in the dialog to the model, or withdraws it; either way the
 * user gets a message.
 */
#include "apps/tester/optimiser/stop_optimisation.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"

namespace trev {

// art is an index into this list, so the order has to stay: zweiteReihe tests for 3 and above.
const std::array<const char*, 7> Stopoptimierung::kStoparten = {
    "Profit Target (Feste Gewinnmitnahme)", "Money Management", "Breakeven", "Trailing", "Inactivity", "Tradingtime",
    "Overnight"};
const std::array<const char*, 3> Stopoptimierung::kRichtungen = {"LONG", "SHORT", "BEIDE"};

void Stopoptimierung::Uebernehmen(TesterModel& m) const
{
    m.StopoptUebernommen = 1;
    // The hidden second row is handed over as it stands; the editor uses it only with a step.
    for (size_t i = 1; i <= 6; ++i) m.StopoptEingabe[i] = eingabe[i];
    // With nothing chosen (below 0) the first entry is handed over.
    m.StopoptArt = static_cast<int16_t>(art < 0 ? 0 : art);
    m.StopoptRichtung = static_cast<int16_t>(richtung < 0 ? 0 : richtung);
    m.StopoptProzent = prozent ? 1 : 0;
    Meldung("Diese Stopoptimierung hat nun solange Vorrang vor den System-Stopeinstellungen bis sie sie wieder "
            "deaktivieren!");
}

void Stopoptimierung::Abbrechen(TesterModel& m)
{
    // Only the flag is reset; the values handed over stay in the model.
    m.StopoptUebernommen = 0;
    Meldung("Es gilt wieder die System-Stopeinstellung");
}

}  // namespace trev
