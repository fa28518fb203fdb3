/*
 * Holds the dates in memory and turns them into the ticker tape's text and mode; lade_termine only
 * replaces the list, so the tape follows when zeige_termine next runs.
 */
#include "core/termine.h"

#include "core/runtime/clock.h"

#include <algorithm>

namespace tix {

std::vector<Termin> Termine;
std::function<std::vector<Termin>()> TermineLesen;
int16_t TermineStumm = 0;
int16_t TerminQuittiert = 0;
std::string LaufbandText;
int16_t LaufbandModus = 0;

namespace {
double termineGeladen = -1;  // time of the last load, -1 = never
constexpr double kTermineAbstand = 10.0 / 1440.0;
}  // namespace

void lade_termine()
{
    const double jetzt = core::clock::Now();
    if (termineGeladen >= 0 && jetzt - termineGeladen < kTermineAbstand) return;
    // Stamped before the reader runs, so a reader that throws is not asked again for 10 minutes
    // either.
    termineGeladen = jetzt;
    Termine = TermineLesen ? TermineLesen() : std::vector<Termin>{};
}

void zeige_termine()
{
    std::string text;
    int16_t modus = 0;
    for (const Termin& t : Termine) {
        text += ">>> " + t.text + " <<<";
        // The most pressing entry sets the mode: states 0, 2, 1 give 2.
        modus = std::max(modus, t.zustand);
    }
    LaufbandText = text.empty() ? "keine aktuellen Termine" : text;
    LaufbandModus = modus;
}

void ResetTermine()
{
    Termine.clear();
    TermineLesen = nullptr;
    LaufbandText.clear();
    LaufbandModus = 0;
    TermineStumm = TerminQuittiert = 0;
    termineGeladen = -1;
}

}  // namespace tix
