#include "services/prio_steuerung.h"

#include "core/start_files.h"
#include "core/text_helpers.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "realtime/tick_intake.h"

#include <algorithm>

namespace tix {

std::vector<PrioSatz> PrioTabelle(1);
int16_t PrioAnzahl = 0;
std::array<int16_t, kPrioSlots + 1> PrioMuster{};
int16_t PrioPos = 0;
std::vector<int16_t> PrioListenWP;
ProbZaehlerSatz ProbZaehler;

namespace prio_hooks {
std::function<bool(int16_t)> LinienSystemOffen;
std::function<std::string(int16_t)> VudiCombo2;
std::function<void(int16_t)> VoruzezeroWork;
std::function<bool(int16_t)> DododeruOffen;
std::function<void(int16_t)> DododeruWork;
}  // namespace prio_hooks

namespace {

constexpr int16_t psAlleStufen = 0x7;
int16_t psLetzte = 0;      // the task run last
bool psArbeitet = false;   // a step that lets events run must not be entered again
// Tasks of each security, for prio_merken: indices into PrioTabelle; and the tasks every quote
// makes due (Dododeru windows and the lists).
std::vector<std::vector<int16_t>> psJeWP;
std::vector<int16_t> psImmer;

void psDazu(std::vector<PrioSatz>& t, int16_t art, int16_t stufe, int16_t index, int16_t wp)
{
    t.push_back({art, stufe, index, wp, 0});
}

void psIndex()
{
    int groesste = std::max<int>(WPAnzahl[1], WPAnzahl[0]);
    for (int16_t i = 1; i <= PrioAnzahl; ++i) groesste = std::max<int>(groesste, PrioTabelle[static_cast<std::size_t>(i)].WP);
    psJeWP.assign(static_cast<std::size_t>(groesste + 1), {});
    for (int16_t i = 1; i <= PrioAnzahl; ++i) {
        const int16_t wp = PrioTabelle[static_cast<std::size_t>(i)].WP;
        if (wp > 0 && static_cast<std::size_t>(wp) < psJeWP.size()) psJeWP[static_cast<std::size_t>(wp)].push_back(i);
    }
    if (PrioListenWP.size() < psJeWP.size()) PrioListenWP.resize(psJeWP.size(), 0);
    psImmer.clear();
    for (int16_t i = 1; i <= PrioAnzahl; ++i) {
        const int16_t art = PrioTabelle[static_cast<std::size_t>(i)].Art;
        if (art == kPrioDododeru || art == kPrioListen) psImmer.push_back(i);
    }
}

bool psZugelassen(const PrioSatz& t)
{
    const int16_t maske = PrioMuster[static_cast<std::size_t>(PrioPos)];
    return t.Stufe >= 1 && t.Stufe <= 15 && (maske & (1 << (t.Stufe - 1))) != 0;
}

void psAusfuehren(const PrioSatz& t)
{
    switch (t.Art) {
    case kPrioChart:
        // A window that shows another security since the table was built is left alone.
        if (t.Index >= 1 && t.Index <= 30 && ChartWP[static_cast<std::size_t>(t.Index)] == t.WP &&
            intake_hooks::chart_auffrischen)
            intake_hooks::chart_auffrischen(t.WP, t.Index);
        break;
    case kPrioVudi:
        if (prio_hooks::LinienSystemOffen && prio_hooks::LinienSystemOffen(t.Index) && prio_hooks::VoruzezeroWork)
            prio_hooks::VoruzezeroWork(t.Index);
        break;
    case kPrioDododeru:
        if (prio_hooks::DododeruOffen && prio_hooks::DododeruOffen(t.Index) && prio_hooks::DododeruWork)
            prio_hooks::DododeruWork(t.Index);
        break;
    case kPrioListen:
        for (std::size_t s = 1; s < PrioListenWP.size(); ++s) {
            if (!PrioListenWP[s]) continue;
            PrioListenWP[s] = 0;
            if (intake_hooks::liste_auffrischen) intake_hooks::liste_auffrischen(static_cast<int16_t>(s), 3);
        }
        break;
    default: break;
    }
}

}  // namespace

void prio_muster() { PrioMuster.fill(psAlleStufen); }

void prio_aufgaben()
{
    std::vector<PrioSatz> neu(1);
    for (int16_t n = 1; n <= 30; ++n)
        if (ChartWP[static_cast<std::size_t>(n)] != 0) psDazu(neu, kPrioChart, 1, n, ChartWP[static_cast<std::size_t>(n)]);
    for (int16_t n = 1; n <= 50; ++n) {
        if (!prio_hooks::LinienSystemOffen || !prio_hooks::LinienSystemOffen(n)) continue;
        const std::string combo = prio_hooks::VudiCombo2 ? prio_hooks::VudiCombo2(n) : std::string();
        psDazu(neu, kPrioVudi, 2, n, static_cast<int16_t>(ValVorn(combo)));
    }
    for (int16_t n = 1; n <= 5; ++n)
        if (prio_hooks::DododeruOffen && prio_hooks::DododeruOffen(n)) psDazu(neu, kPrioDododeru, 2, n, 0);
    psDazu(neu, kPrioListen, 3, 0, 0);
    // Due marks survive a rebuild for the tasks that are still there (same kind, window and
    // security).
    std::array<std::array<const PrioSatz*, 51>, 5> alt{};
    for (std::size_t j = 1; j < PrioTabelle.size(); ++j) {
        const PrioSatz& a = PrioTabelle[j];
        if (a.Art >= 1 && a.Art <= 4 && a.Index >= 0 && a.Index <= 50)
            alt[std::size_t(a.Art)][std::size_t(a.Index)] = &a;
    }
    for (std::size_t i = 1; i < neu.size(); ++i) {
        const PrioSatz* a = alt[std::size_t(neu[i].Art)][std::size_t(neu[i].Index)];
        if (a && a->WP == neu[i].WP) neu[i].Faellig = a->Faellig;
    }
    PrioTabelle = std::move(neu);
    PrioAnzahl = static_cast<int16_t>(PrioTabelle.size() - 1);
    if (psLetzte > PrioAnzahl) psLetzte = 0;
    psIndex();
}

void prio_merken(int16_t s, int16_t /*art*/)
{
    if (s < 1) return;
    if (static_cast<std::size_t>(s) >= psJeWP.size()) psIndex();
    if (static_cast<std::size_t>(s) < psJeWP.size())
        for (int16_t i : psJeWP[static_cast<std::size_t>(s)]) PrioTabelle[static_cast<std::size_t>(i)].Faellig = 1;
    if (static_cast<std::size_t>(s) < PrioListenWP.size()) PrioListenWP[static_cast<std::size_t>(s)] = 1;
    for (int16_t i : psImmer) PrioTabelle[static_cast<std::size_t>(i)].Faellig = 1;
}

void prio_arbeit()
{
    if (psArbeitet) return;
    psArbeitet = true;
    PrioPos = static_cast<int16_t>(PrioPos % kPrioSlots + 1);
    if (PrioPos == 1) prio_aufgaben();
    ++ProbZaehler.Schritte;
    bool gelaufen = false;
    for (int16_t k = 1; k <= PrioAnzahl; ++k) {
        const int16_t i = static_cast<int16_t>((psLetzte + k - 1) % PrioAnzahl + 1);
        PrioSatz& t = PrioTabelle[static_cast<std::size_t>(i)];
        if (!t.Faellig || !psZugelassen(t)) continue;
        t.Faellig = 0;
        psLetzte = i;
        ++ProbZaehler.JeArt[static_cast<std::size_t>(std::clamp<int16_t>(t.Art, 0, 4))];
        ++ProbZaehler.JeStufe[static_cast<std::size_t>(std::clamp<int16_t>(t.Stufe, 0, 3))];
        const PrioSatz kopie = t;  // the work may rebuild the table
        psAusfuehren(kopie);
        gelaufen = true;
        break;
    }
    if (!gelaufen) ++ProbZaehler.Leer;
    doevents300();
    psArbeitet = false;
}

void RegistrierePrioSteuerung() { intake_hooks::prio_merken = prio_merken; }

void ResetPrioSteuerung()
{
    PrioTabelle.assign(1, PrioSatz{});
    PrioAnzahl = 0;
    PrioMuster.fill(0);
    PrioPos = 0;
    PrioListenWP.clear();
    ProbZaehler = ProbZaehlerSatz{};
    psLetzte = 0;
    psArbeitet = false;
    psJeWP.clear();
    psImmer.clear();
    namespace h = prio_hooks;
    h::LinienSystemOffen = nullptr;
    h::VudiCombo2 = nullptr;
    h::VoruzezeroWork = nullptr;
    h::DododeruOffen = nullptr;
    h::DododeruWork = nullptr;
}

}  // namespace tix
