#include "apps/tester/systems/system_store.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_lists.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"

namespace trev {

std::string SystemOrdner(int n) { return "TREVALON/SYS" + core::StrTrim(static_cast<int32_t>(n)) + "/"; }

bool Systemablage::LiesSystem(int n, SystemSatz& satz)
{
    satz = SystemSatz{};
    const std::string datei = SystemOrdner(n) + "system.dat";
    if (Existiert(datei) != -1) return false;
    satz.Name = LiesSystemname(n);
    return true;
}

void Systemablage::SchreibSystem(int /*modus*/, int /*n*/, const SystemSatz& /*satz*/) {}

bool Systemablage::LiesStopdatei(const std::string& /*name*/, SystemSatz& /*satz*/) { return false; }

void Systemablage::SchreibStopdatei(const std::string& /*name*/, const SystemSatz& /*satz*/) {}

std::string LiesSystemname(int n)
{
    const std::string datei = SystemOrdner(n) + "system.dat";
    if (Existiert(datei) != -1) return {};
    core::TextReader r(datei);
    return r.field().value_or(std::string());
}

void LiesSystemnamen(TesterModel& m)
{
    Fortschrittsbild& bild = m.fortschrittsbild();
    bild.zeigen(120);
    for (int n = 1; n <= 120; ++n) {
        if (n % 5 == 0) bild.balken(n, 255);
        core::Quiet([&] { m.Systemnamen[static_cast<size_t>(n)] = LiesSystemname(n); });
    }
    bild.verbergen();
}

std::vector<std::string> FuelleSystemliste(const TesterModel& m, bool nummeriert)
{
    std::vector<std::string> liste;
    for (int n = 1; n <= 120; ++n) {
        const std::string& name = m.Systemnamen[static_cast<size_t>(n)];
        const std::string text = name.empty() ? std::string("unbelegt") : name;
        liste.push_back(nummeriert ? core::StrTrim(static_cast<int32_t>(n)) + " " + text : text);
    }
    return liste;
}

std::vector<std::string> FuelleKursliste(const std::string& maskentext)
{
    std::string maske = maskentext.substr(std::min(maskentext.size(), maskentext.find_first_not_of(' ')));
    maske = maske.substr(0, maske.find(' '));
    std::string ordner;
    const auto sep = maske.rfind('\\');
    if (sep != std::string::npos) {
        ordner = maske.substr(0, sep + 1);
        maske = maske.substr(sep + 1);
    }
    std::vector<std::string> liste;
    for (const std::string& durchgang : {ordner, ordner + "zentkurs\\"}) {
        const std::vector<std::string> muster =
            maske == "*.*" ? std::vector<std::string>{"*.x*", "*.y*", "*.lko", "*.pro", "*.kom", "*.t*", "*.b*"}
                           : std::vector<std::string>{maske};
        const std::string pfad = durchgang.empty() ? std::string(".") : core::StoredToPath(durchgang);
        for (const std::string& m : muster) {
            core::Quiet([&] {
                for (const std::string& datei : core::fs::List(pfad, m)) {
                    const std::string name = core::Cp1252Upper(datei);
                    if (IstTextDatei(name)) continue;
                    std::string eintrag = name + " " + durchgang;
                    while (!eintrag.empty() && eintrag.back() == ' ') eintrag.pop_back();
                    liste.push_back(eintrag);
                }
            });
        }
    }
    core::Quiet([&] { core::WriteLines("qvpro.dir", liste); });
    return liste;
}

std::vector<std::string> FuelleStopliste()
{
    std::vector<std::string> liste{"System-Stopeinstellung"};
    core::Quiet([&] {
        for (const std::string& datei : core::fs::List(".", "*.stp")) liste.push_back(datei.substr(0, datei.find('.')));
    });
    return liste;
}

void SchreibOPRDatei(const std::string& pfad, const SystemSatz& satz)
{
    core::TextWriter w(pfad);
    for (int j = 1; j <= 10; ++j) {
        const auto k = static_cast<size_t>(j);
        w.line(core::TextWriter::Quoted(satz.OptiText[k]));
        w.line(core::Str(satz.OptiVon[k]));
        w.line(core::Str(satz.OptiBis[k]));
        w.line(core::Str(satz.OptiSchritt[k]));
    }
    w.commit();
}

bool LiesOPRDatei(const std::string& pfad, SystemSatz& satz)
{
    if (Existiert(pfad) != -1) return false;
    core::TextReader r(pfad);
    for (int j = 1; j <= 10; ++j) {
        const auto k = static_cast<size_t>(j);
        satz.OptiText[k] = r.field().value_or(std::string());
        satz.OptiVon[k] = r.number().value_or(0);
        satz.OptiBis[k] = r.number().value_or(0);
        satz.OptiSchritt[k] = r.number().value_or(0);
    }
    return true;
}

}  // namespace trev
