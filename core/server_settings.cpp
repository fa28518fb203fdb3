/*
 * Keeps the server addresses in memory and moves them to and from the settings file. Reading and
 * writing both go through the one table of ssEintraege, which ties each name in the file to the
 * variable behind it, so a new address needs only a new row there. Reading compares names without
 * regard to case and changes only what the file names; writing puts out the whole table.
 */
#include "core/server_settings.h"

#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <utility>
#include <vector>

namespace tix {

std::string ZeitServer;
std::array<std::string, 4> ZeitServerListe;
std::string UpdateServer;

namespace {

// The order here is the order of the written lines. Element 0 of ZeitServerListe has no row and so
// is neither read nor written.
std::vector<std::pair<std::string, std::string*>> ssEintraege()
{
    return {{"ZeitServer", &ZeitServer},
            {"ZeitServerListe1", &ZeitServerListe[1]},
            {"ZeitServerListe2", &ZeitServerListe[2]},
            {"ZeitServerListe3", &ZeitServerListe[3]},
            {"UpdateServer", &UpdateServer}};
}

// Lowers A to Z only, independent of the locale; bytes of umlauts pass unchanged.
std::string ssKlein(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

void LiesServerEinstellungen()
{
    // A "Name=Wert" line for each server address, each as long as a field takes.
    std::size_t grenze = 0;
    // Name, "=" and the longest value for each row: "ZeitServer" adds 10 + 1 + kTextzeileBytes.
    for (const auto& eintrag : ssEintraege()) grenze += eintrag.first.size() + 1 + core::kTextzeileBytes;
    core::Lesebericht l(Basispfad + kServerDatei, grenze, core::Lesebericht::Einteilung::Zeilen);
    for (std::string zeile; l.Zeile(zeile); zeile.clear()) {
        const auto gleich = zeile.find('=');
        if (gleich == std::string::npos) {
            // A line of blanks is passed over silently; only text without "=" counts as damaged.
            if (!core::Trim(zeile).empty()) l.Falsch("keine Angabe der Form Name=Wert");
            continue;
        }
        const std::string name = ssKlein(core::Trim(zeile.substr(0, gleich)));
        // The first "=" splits the line, so a value may contain more of them. An unknown name
        // matches no row and is ignored, a repeated one overwrites the earlier value, and "Name="
        // empties it.
        for (auto& [schluessel, ziel] : ssEintraege())
            if (ssKlein(schluessel) == name) *ziel = core::Trim(zeile.substr(gleich + 1));
    }
    LeseberichtMelden(l, "Server-Adressen", LeseFolge::ZeilenUebergangen);
}

void SchreibServerEinstellungen()
{
    std::vector<std::string> zeilen;
    // Empty addresses are written too, as "Name=", so that reading the file back clears them.
    for (const auto& [schluessel, ziel] : ssEintraege()) zeilen.push_back(schluessel + "=" + *ziel);
    core::WriteLines(Basispfad + kServerDatei, zeilen);
}

bool UpdateServerGueltig(const std::string& adresse)
{
    if (adresse.empty()) return true;
    const std::string a = ssKlein(adresse);
    for (const char* schema : {"http://", "https://"})
        if (a.rfind(schema, 0) == 0 && a.size() > std::string(schema).size()) return true;
    return false;
}

void ResetServerEinstellungen()
{
    ZeitServer.clear();
    for (auto& s : ZeitServerListe) s.clear();
    UpdateServer.clear();
}

}  // namespace tix
