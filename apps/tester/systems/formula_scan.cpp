/*
 * Finds out what a system needs by running its 12 formulas and 4 conditions through the formula
 * engine on small matrices instead of real quotes. PruefeFormeln collects the price fields,
 * FormelKursfelder the highest work row. Both take the engine from Formelmaschine and first ask a
 * per-thread memory of the last scan, which answers as long as texts and engine are unchanged.
 */
#include "apps/tester/systems/formula_scan.h"

#include "apps/tester/backtest/formula_host.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/price_model.h"
#include "apps/tester/systems/system_satz.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace trev {

namespace {
FormelRechner*& fs_maschine()
{
    static FormelRechner* m = nullptr;
    return m;
}
}  // namespace

FormelRechner& Formelmaschine()
{
    static TesterFormelRechner eigene;
    // A null pointer in the holder means the built-in engine, so SetzeFormelmaschine(nullptr)
    // switches back to it. An engine set there is not owned and must outlive its use.
    return fs_maschine() ? *fs_maschine() : eigene;
}

void SetzeFormelmaschine(FormelRechner* r) { fs_maschine() = r; }

namespace {

// The last scan of a thread by its texts and machine: a backtest reads and prepares its system
// before every run (the optimiser a thousand times), and the scans ran every formula twice on
// a few bars each time. A scan that made a notice is done again, so that it notices again.
template <typename Wert>
struct LetzterScan {
    // Formulas 1 to 12 lie at 0 to 11 and conditions 1 to 4 at 12 to 15; von and suche must keep
    // the same layout.
    std::array<std::string, 16> texte;
    const FormelRechner* maschine = nullptr;
    Wert wert{};
    bool da = false;

    static std::array<std::string, 16> von(const SystemSatz& s)
    {
        std::array<std::string, 16> t;
        for (int i = 1; i <= 12; ++i) t[static_cast<size_t>(i - 1)] = s.Formeln[static_cast<size_t>(i)];
        for (int i = 1; i <= 4; ++i) t[static_cast<size_t>(11 + i)] = s.Bedingungen[static_cast<size_t>(i)];
        return t;
    }
    // The pointer refers to the remembered value itself, so callers copy it before the next merke
    // can replace it.
    const Wert* suche(const SystemSatz& s, const FormelRechner& m) const
    {
        if (!da || maschine != &m) return nullptr;
        for (int i = 1; i <= 12; ++i)
            if (texte[static_cast<size_t>(i - 1)] != s.Formeln[static_cast<size_t>(i)]) return nullptr;
        for (int i = 1; i <= 4; ++i)
            if (texte[static_cast<size_t>(11 + i)] != s.Bedingungen[static_cast<size_t>(i)]) return nullptr;
        return &wert;
    }
    void merke(const SystemSatz& s, const FormelRechner& m, Wert w, bool ohneHinweis)
    {
        // Only the program's own engine gives the same for the same texts.
        da = ohneHinweis && dynamic_cast<const TesterFormelRechner*>(&m) != nullptr;
        // A result not worth keeping also invalidates the one before it, so the next scan runs
        // again.
        if (!da) return;
        texte = von(s);
        maschine = &m;
        wert = std::move(w);
    }
};

}  // namespace

std::string PruefeFormeln(const SystemSatz& s)
{
    thread_local LetzterScan<std::string> letzter;
    if (const std::string* w = letzter.suche(s, Formelmaschine())) return *w;
    const Sanduhr sanduhr;
    // One string serves the whole scan; the engine gets its address and adds the marks of one text
    // after another.
    std::string nutzung(12, ' ');
    Kursmatrix leer;
    leer.dimensioniere(0, 10);
    FormelAuftrag a;
    a.kurse = a.kurse2 = a.formeln1 = a.formeln2 = a.bedingungen = &leer;
    a.ziel = &leer;
    a.spalte = 10;
    a.anzahl = 0;
    a.kursfelder = 50;
    a.feldnutzung = &nutzung;
    bool ohneHinweis = true;
    auto pruefe = [&](const std::string& text) {
        if (text.empty()) return;
        a.text = text;
        // The call stands left of &&, so a text is still run after an earlier one has given a
        // notice. The same order is used in FormelKursfelder.
        ohneHinweis = Formelmaschine().FormelRechnen(a) && ohneHinweis;
    };
    for (int i = 1; i <= 12; ++i) pruefe(s.Formeln[static_cast<size_t>(i)]);
    for (int i = 1; i <= 4; ++i) pruefe(s.Bedingungen[static_cast<size_t>(i)]);
    letzter.merke(s, Formelmaschine(), nutzung, ohneHinweis);
    return nutzung;
}

int16_t FormelKursfelder(const SystemSatz& s)
{
    thread_local LetzterScan<int16_t> letzter;
    if (const int16_t* w = letzter.suche(s, Formelmaschine())) return *w;
    Kursmatrix arbeit;
    arbeit.dimensioniere(10, 50);
    FormelAuftrag a;
    a.kurse = a.kurse2 = a.formeln1 = a.formeln2 = a.bedingungen = &arbeit;
    a.ziel = &arbeit;
    a.spalte = 50;
    a.anzahl = 10;
    a.kursfelder = 50;
    a.reihennamen = "xxxxxx";
    // One engine is fetched for the whole scan, so the reset, the run and the reading of the
    // highest row concern the same object.
    FormelRechner& r = Formelmaschine();
    int16_t hoechste = 0;
    bool ohneHinweis = true;
    auto zaehle = [&](const std::string& text) {
        // The engine's counter starts anew for each text and the maximum is kept here.
        r.HoechstesKursfeldZuruecksetzen();
        a.text = text;
        ohneHinweis = r.FormelRechnen(a) && ohneHinweis;
        hoechste = std::max(hoechste, r.HoechstesKursfeld());
    };
    for (int i = 1; i <= 12; ++i) zaehle(s.Formeln[static_cast<size_t>(i)]);
    for (int i = 1; i <= 4; ++i) zaehle(s.Bedingungen[static_cast<size_t>(i)]);
    letzter.merke(s, r, hoechste, ohneHinweis);
    return hoechste;
}

}  // namespace trev
