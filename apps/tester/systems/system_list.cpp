/*
 * Works on the store of 120 numbered systems as a whole and measures how long formulas take.
 * Renumbering reads the short codes, sorts them and renames the folders, without rewriting a
 * system file. Both timings feed the same formula texts to a Testreihe, which owns the series and
 * the order for the formula machine. SortiereSysteme and FormelLaufzeittest read into AktSystem,
 * so its former content is lost.
 */
#include "apps/tester/systems/system_list.h"

#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/sort_routines.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/formula_scan.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"

#include <cmath>

namespace trev {

std::vector<std::string> SortiereSysteme(TesterModel& m)
{
    const Sanduhr sanduhr;
    std::vector<std::string> codes(121);
    std::vector<int32_t> nummern(121);
    for (int n = 1; n <= 120; ++n) {
        m.AktSystem.Kuerzel = "____";
        LiesSystem(m, "", n, m.AktSystem, false);
        codes[static_cast<size_t>(n)] = m.AktSystem.Kuerzel.empty() ? std::string("___") : m.AktSystem.Kuerzel;
        nummern[static_cast<size_t>(n)] = n;
    }
    // The old numbers travel with the codes: afterwards nummern[i] is the former number of the
    // system that belongs at place i.
    Sortiere(1, 120, codes, 3, 1, nummern);
    std::vector<std::string> doppelt;
    // Equal codes are neighbours after sorting, so three of a kind give two lines. The number
    // named is the new one.
    for (size_t i = 2; i <= 120; ++i)
        if (codes[i - 1] == codes[i] && codes[i] != "___")
            doppelt.push_back("Doppeltes Kürzel bei System Nummer " + core::Str(static_cast<int32_t>(i)) + ": " + codes[i]);
    auto pfad = [](const char* art, int32_t n) { return std::string("TREVALON/") + art + core::StrTrim(n); };
    // Two passes, because the target number is usually still taken by another system. If old
    // system 7 sorts to place 1, SYS7 becomes xsys1 here and SYS1 below, once all the old names
    // are out of the way.
    for (int32_t i = 1; i <= 120; ++i)
        core::Quiet([&] { core::fs::Rename(pfad("SYS", nummern[static_cast<size_t>(i)]), pfad("xsys", i)); });
    for (int32_t i = 1; i <= 120; ++i) core::Quiet([&] { core::fs::Rename(pfad("xsys", i), pfad("SYS", i)); });
    return doppelt;
}

void WaehleStopset(TesterModel& m, const std::string& name)
{
    // The first match wins; an unknown name leaves the choice as it was and sends no notice.
    for (int i = 0; i < m.Stopliste.anzahl(); ++i) {
        if (m.Stopliste.eintraege[static_cast<size_t>(i)] == name) {
            m.Stopliste.waehle(i);
            m.melde(Aenderung::Listen);
            return;
        }
    }
}

namespace {

// The synthetic series of the run-time tests: the close of bars 1..5000 is sin(bar / 100) + 1000.
struct Testreihe {
    Kursmatrix matrix;
    FormelAuftrag auftrag;
    Testreihe()
    {
        matrix.dimensioniere(5000, 50);
        for (int32_t b = 1; b <= 5000; ++b) matrix.at(b, 1) = static_cast<float>(std::sin(b / 100.0) + 1000);
        // The order points into this object's own matrix, so a Testreihe must not be copied or
        // moved. Results go to column 50, apart from the close in column 1.
        auftrag.kurse = auftrag.kurse2 = auftrag.formeln1 = auftrag.formeln2 = auftrag.bedingungen = &matrix;
        auftrag.ziel = &matrix;
        auftrag.spalte = 50;
        auftrag.anzahl = 5000;
        auftrag.kursfelder = 50;
        auftrag.reihennamen = kTesterReihen;
    }
    void rechne(const std::string& text)
    {
        auftrag.text = text;
        Formelmaschine().FormelRechnen(auftrag);
    }
};

// The pointers lead into s and hold only while s lives.
std::vector<const std::string*> lt_texte(const SystemSatz& s)
{
    std::vector<const std::string*> t;
    for (size_t i = 1; i <= 12; ++i) t.push_back(&s.Formeln[i]);
    for (size_t i = 1; i <= 4; ++i) t.push_back(&s.Bedingungen[i]);
    return t;
}

}  // namespace

void FormelLaufzeittest(TesterModel& m, int von, int bis, const Laufzeitausgabe& ausgabe, int16_t modus)
{
    const Sanduhr sanduhr;
    if (modus == 1 && ausgabe.leeren) ausgabe.leeren();
    Testreihe reihe;
    for (int n = von; n <= bis; ++n) {
        LiesSystem(m, "", n, m.AktSystem, true);
        const uint32_t t0 = core::clock::TickCount();
        for (const std::string* text : lt_texte(m.AktSystem)) {
            // Gives the user a chance to set LaufzeittestAbbruch; the time spent on events counts
            // in the result.
            core::PumpEvents();
            if (!text->empty()) reihe.rechne(*text);
        }
        // The unsigned difference stays right when the tick counter wraps around between the two
        // readings.
        const auto ms = static_cast<float>(core::clock::TickCount() - t0);
        if (modus == 1) {
            if (ausgabe.zeile) ausgabe.zeile(core::Str(static_cast<int32_t>(n)) + " " + Auffuellen(m.AktSystem.Name, 40) + " " + Text2Stellen8(ms));
        } else if (ausgabe.text) {
            ausgabe.text(Text2Stellen8(ms));
        }
        if (m.LaufzeittestAbbruch != 0) {
            // Reset here, so that the next test does not stop after its first system.
            m.LaufzeittestAbbruch = 0;
            break;
        }
    }
}

std::vector<std::string> Einzellaufzeiten(const SystemSatz& s)
{
    const Sanduhr sanduhr;
    Testreihe reihe;
    std::vector<std::string> zeilen;
    const uint32_t gesamt = core::clock::TickCount();
    for (const std::string* text : lt_texte(s)) {
        if (text->empty()) continue;
        const uint32_t t0 = core::clock::TickCount();
        for (int i = 0; i < 3; ++i) reihe.rechne(*text);
        zeilen.push_back(Text2Stellen8(static_cast<float>(core::clock::TickCount() - t0) / 3.0f) + " " + *text);
    }
    zeilen.push_back("Gesamt: " + core::Str(static_cast<float>(core::clock::TickCount() - gesamt) / 3.0f));
    return zeilen;
}

}  // namespace trev
