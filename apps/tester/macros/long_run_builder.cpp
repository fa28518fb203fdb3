/*
 * Writes the command lines of two macros as plain text and runs none of them. The form's texts
 * pass through DauerlaufZahlen into a Dauerlauf, from which DauerlaufZeilen nests compressions,
 * quote files and systems; the timer macro has no compression loop. Both take the commands for one
 * system from lr_block, so a change there alters both macros.
 */
#include "apps/tester/macros/long_run_builder.h"

#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_satz.h"
#include "core/runtime/error_step.h"
#include "core/number_fields.h"
#include "core/runtime/number_text.h"

#include <algorithm>

namespace trev {

namespace {

// The apostrophe starts a comment for the macro reader, so this text may follow a command or stand
// on a line of its own, which is then skipped.
constexpr const char* kKompressionsKommentar = "' Kompression=1  Intervalle=1000 (0 wäre ALLE Intervalle)";

// "3 Mein System" gives "Mein System": only the number goes, later blanks stay. An entry without a
// blank gives an empty name.
std::string lr_nachBlank(const std::string& eintrag)
{
    const auto b = eintrag.find(' ');
    return b == std::string::npos ? std::string() : eintrag.substr(b + 1);
}

void lr_block(std::vector<std::string>& z, const std::string& system, const std::vector<std::string>& ranges,
              const std::string& besteinliste)
{
    z.push_back("SYSTEMLADEN(" + lr_nachBlank(system) + ")");
    z.push_back("OPTIMIERUNG");
    // The ranges must stand before START. An empty list is allowed and leaves the block without
    // RANGE lines.
    z.insert(z.end(), ranges.begin(), ranges.end());
    for (const char* l : {"  START", "  SORTIEREN(0)", "  HSYSTEM(AUTO,-)", "  SICHERN"}) z.emplace_back(l);
    z.push_back(besteinliste);
    z.push_back("EXIT OPTIMIERUNG");
}

}  // namespace

std::string Makrodateiname(const std::string& name) { return name.substr(0, 8) + ".MAK"; }

std::vector<std::string> DauerlaufZeilen(const Dauerlauf& d, const SystemLeser& lies)
{
    const int16_t von = d.varKompression ? d.kompVon : int16_t(1);
    const int16_t bis = d.varKompression ? d.kompBis : int16_t(1);
    const int16_t schritt = d.varKompression ? d.kompSchritt : int16_t(1);
    if (schritt == 0) return {};
    std::vector<std::string> z;
    // k is wider than the 16-bit limits, so stepping past a bis of 32767 does not wrap round and
    // the loop ends. A negative step counts down: 10 to 2 by -4 gives 10, 6 and 2.
    for (int32_t k = von; schritt > 0 ? k <= bis : k >= bis; k += schritt) {
        const std::string tk = LongText(k);
        // The number shortens the word so that the name keeps to 8 characters: 5 gives DAUER5,
        // 1000 gives DAUE1000 and 32767 gives DAU32767. The min keeps the unsigned subtraction
        // from going below 0.
        const std::string name = !d.varKompression      ? std::string("DAUER")
                                 : d.eineErgebnisdatei ? d.gesamtName
                                                       : std::string("DAUER").substr(0, 8 - std::min<size_t>(8, tk.size())) + tk;
        for (std::size_t i = 0; i < d.kursdateien.size(); ++i) {
            z.push_back("KURSELADEN(" + d.kursdateien[i] + "," + core::Str(static_cast<int16_t>(k)) + "," +
                        core::Str(d.anzahlKurse) + ")" + kKompressionsKommentar);
            for (std::size_t e = 0; e < d.systeme.size(); ++e) {
                // Declared outside Quiet and new for each block, so a system that cannot be read
                // still gets its block, only without ranges of its own or of the system before.
                std::vector<std::string> ranges;
                core::Quiet([&] {
                    SystemSatz s;
                    if (!lies(static_cast<int>(FuehrendeZahl(d.systeme[e])), s)) return;
                    for (int j = 1; j <= 10; ++j) {
                        const auto jj = static_cast<size_t>(j);
                        if (s.OptiSchritt[jj] == 0) continue;
                        // With festeWerte the range ends where it starts: 10 to 50 by 5 is written
                        // as 10 to 10 by 5, a single pass.
                        const double oben = d.festeWerte ? s.OptiVon[jj] : s.OptiBis[jj];
                        ranges.push_back("  RANGE(" + LongText(j) + "," + core::Str(s.OptiVon[jj]) + "," + core::Str(oben) +
                                         "," + core::Str(s.OptiSchritt[jj]) + ")" + " '" + s.OptiText[jj]);
                    }
                });
                int16_t flag = 0;
                // Only the first block of a compression can get a flag other than 0. Separate
                // result files get -1 there; a common file gets 1 at compression 1 and 0 at higher
                // ones.
                if (i == 0 && e == 0) flag = (k <= 0 || !d.eineErgebnisdatei) ? int16_t(-1) : (k == 1 ? int16_t(1) : int16_t(0));
                lr_block(z, d.systeme[e], ranges, "  BESTEINLISTE(" + name + ".ERG,5," + core::Str(flag) + ")");
            }
        }
        if (!d.eineErgebnisdatei || k == bis) z.push_back("ZEIGLISTE(" + name + ".ERG)");
    }
    return z;
}

std::vector<std::string> TimermakroZeilen(const std::vector<std::string>& kursdateien,
                                          const std::vector<std::string>& systeme)
{
    std::vector<std::string> z;
    for (std::size_t i = 0; i < kursdateien.size(); ++i) {
        // These opening lines are tied to the first quote file, so without quote files the macro
        // consists of its last two lines.
        if (i == 0) {
            z.emplace_back("ICON(0) '0=Programm Groß  1=Programm als ICON");
            z.emplace_back(kKompressionsKommentar);
        }
        z.push_back("KURSELADEN(" + kursdateien[i] + ",1,1000)");
        for (std::size_t e = 0; e < systeme.size(); ++e)
            lr_block(z, systeme[e], {}, std::string("  BESTEINLISTE(TIMER.ERG,5,") + (i == 0 && e == 0 ? "-1" : "0") + ")");
    }
    z.emplace_back("ZEIGLISTE(TIMER.ERG)");
    z.emplace_back("EXIT TREVALON");
    return z;
}

void DauerlaufZahlen(const std::string& von, const std::string& bis, const std::string& schritt,
                     const std::string& anzahl, Dauerlauf& d, tix::Zahleingabe& e)
{
    // A compression factor below 1 names no bar length; the step may run downwards.
    constexpr core::Zahlbereich faktor{1, 32767, true};
    e.feld("Var.Kompression Von", von, faktor, d.kompVon);
    e.feld("Var.Kompression Bis", bis, faktor, d.kompBis);
    // The step has the full 16-bit range because it may be negative. A 0 that gets this far is met
    // by DauerlaufZeilen with an empty macro.
    e.feld("Var.Kompression Schritt", schritt, core::zahlbereich::Int16, d.kompSchritt);
    e.feld("Anzahl Kurse (0=Alle)", anzahl, core::Zahlbereich{0, 2147483647.0, true}, d.anzahlKurse);
}

}  // namespace trev
