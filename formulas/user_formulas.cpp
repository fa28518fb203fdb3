/*
 * Turns the two-line entries of the formula file into Tab-separated list items and back. Both
 * directions take the same order flag, so a list saved with the flag it was loaded with keeps
 * formula and name in their places. Saving collects all lines in the writer and ends with commit.
 */
#include "formulas/user_formulas.h"

#include <algorithm>

#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

namespace formulas {

std::string UserFormelDatei(const std::string& basispfad) { return basispfad + "QVUSER.DAT"; }

bool LadeUserFormeln(std::vector<std::string>& items, int16_t reihenfolge, const std::string& datei)
{
    core::Lesebericht l(datei, kUserFormelGrenze);
    return LadeUserFormeln(items, reihenfolge, l);
}

bool LadeUserFormeln(std::vector<std::string>& items, int16_t reihenfolge, core::Lesebericht& l)
{
    if (!l.Leser().ok()) return false;
    items.clear();
    std::string formel, name;
    while (l.Text(formel)) {
        // Kept until the name has been read as well: a refused line still uses up its place, so
        // the pairs after it stay in step.
        const bool formelGut = l.Genommen();
        // A lone last formula has no name.
        const bool nameGut = !l.Text(name) || l.Genommen();
        if (formelGut && nameGut) items.push_back(reihenfolge == 0 ? formel + '\t' + name : name + '\t' + formel);
        // Without clearing, a lone last formula could be stored with the previous entry's name.
        formel.clear();
        name.clear();
    }
    return true;
}

void SpeichereUserFormeln(const std::vector<std::string>& items, int16_t reihenfolge, const std::string& datei)
{
    // A double quote would end the stored field early; it is kept as an apostrophe.
    auto feld = [](std::string t) {
        std::replace(t.begin(), t.end(), '"', '\'');
        return core::TextWriter::Quoted(t);
    };
    core::TextWriter schreiber(datei);
    for (const std::string& item : items) {
        if (item.empty()) continue;
        // Only the first Tab divides: with flag 0, "A", Tab, "B", Tab, "C" gives formula A and a
        // name that still holds the second Tab.
        const size_t tab = item.find('\t');
        std::string formel = item, name;
        if (tab != std::string::npos) {
            const std::string vorn = item.substr(0, tab), hinten = item.substr(tab + 1);
            formel = reihenfolge == 0 ? vorn : hinten;
            name = reihenfolge == 0 ? hinten : vorn;
        }
        schreiber.line(feld(formel));
        schreiber.line(feld(name));
    }
    schreiber.commit();
}

}  // namespace formulas
