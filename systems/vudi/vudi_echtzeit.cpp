/*
 * Runs the calculation again whenever the quote pointers have moved since the last step.
 * EchtzeitStarten must come first, because EchtzeitSchritt does nothing without the running flag
 * and the real-time mode it sets. The remembered pointers live in VudiEchtzeit, the results in the
 * run context.
 */
#include "systems/vudi/vudi_echtzeit.h"

#include "core/runtime/clock.h"

namespace vudi {

SignalModusSchritt NaechsterSignalModus(const std::string& vorher)
{
    auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); };
    // The cycle is AUS, MAN, AUTO, TEST and back to AUS; an unknown caption gives an empty step.
    if (vorher == "AUS" || vorher == "&AUS" || vorher.empty())
        return {"MAN", 1, rgb(192, 192, 255)};
    if (vorher == "MAN")
        return {"AUTO", 2, rgb(0, 255, 0)};
    if (vorher == "AUTO")
        return {"TEST", 3, rgb(255, 192, 128)};
    if (vorher == "TEST")
        return {"AUS", 0, rgb(255, 128, 128)};
    return {"", 0, 0};
}

void EchtzeitStarten(VudiLaufKontext& k, VudiEchtzeit& e)
{
    // Resets the remembered pointers to 0, so the first step with a pointer other than 0
    // calculates.
    e = VudiEchtzeit{};
    e.Laeuft = true;
    k.w.EchtzeitModus = 1;
    k.w.SignaleZeigen = true;
    k.w.Protokoll.clear();
    k.w.Tradeliste.clear();
    k.w.Protokollpuffer.clear();
    k.SignalListe.clear();
    k.EchtzeitStart = core::clock::Now();
    k.w.SignalArt.clear();
    k.w.SignalZeit = 0;
    k.GemeldetBis = 0;
    k.w.EchtzeitVonBar = 1;
    k.LinienGueltig = 0;
}

void EchtzeitStoppen(VudiLaufKontext& k, VudiEchtzeit& e)
{
    k.EchtzeitStart = 0;
    e.Laeuft = false;
    k.LinienGueltig = 0;
}

std::vector<std::string> EchtzeitSchritt(VudiLaufKontext& k, VudiEchtzeit& e, int32_t tickZeiger, int32_t barZeiger,
                                         bool* gerechnet)
{
    std::vector<std::string> neu;
    if (gerechnet)
        *gerechnet = false;
    if (k.w.EchtzeitModus == 0 || !e.Laeuft)
        return neu;
    if (tickZeiger == e.MerkTickZeiger && barZeiger == e.MerkBarZeiger)
        return neu;
    // The buffer is emptied before the run, so the lines returned below are those this run wrote.
    k.w.Protokollpuffer.clear();
    e.ProtokollGezeigt = 0;
    Rechenlauf(k, 3);
    if (gerechnet)
        *gerechnet = true;
    for (std::size_t i = e.ProtokollGezeigt; i < k.w.Protokollpuffer.size(); ++i)
        neu.push_back(k.w.Protokollpuffer[i]);
    e.ProtokollGezeigt = k.w.Protokollpuffer.size();
    e.MerkTickZeiger = tickZeiger;
    e.MerkBarZeiger = barZeiger;
    return neu;
}

}  // namespace vudi
