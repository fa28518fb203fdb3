/*
 * Converts between a stored command and the element lines of its editor, so "name last " becomes
 * two lines and their joined first words give "name last " again. The editor changes only liste;
 * an edit reaches the command array and the drop-down entry when init runs next, so the last edit
 * needs one more init, for instance with 0.
 */
#include "alarms/speech_commands.h"

#include <algorithm>
#include <string_view>

namespace tix {

const std::array<const char*, 11> SprachElemente = {
    "name = Nickname",          "last = letzter Kurs",   "bid = letzter Angebotskurs", "ask = letzter Nachfragekurs",
    "vol = letzter Umsatz",     "high = Tageshigh",      "low = Tageslow",             "updown = Richtung",
    "plusminus = Richtung",     "raufrunter = Richtung", "hochtief = Richtung"};

std::string SprachbefehlAusListe(const std::vector<std::string>& zeilen)
{
    std::string befehl;
    for (const std::string& z : zeilen) {
        const auto blank = z.find(' ');
        if (blank != std::string::npos) befehl += z.substr(0, blank + 1);
    }
    return befehl;
}

std::vector<std::string> SprachbefehlZuListe(const std::string& eintrag)
{
    std::vector<std::string> zeilen;
    const auto doppelpunkt = eintrag.find(':');
    const std::string rest = doppelpunkt == std::string::npos ? eintrag : eintrag.substr(doppelpunkt + 1);
    std::size_t von = 0;
    while (von <= rest.size()) {
        const auto blank = std::min(rest.find(' ', von), rest.size());
        // The added blank makes the prefix test match whole words: "up " misses "updown =
        // Richtung". The lone blank from a doubled or trailing separator matches nothing, nor does
        // "unbelegt ", so an unassigned entry gives an empty list.
        const std::string wort = rest.substr(von, blank - von) + " ";
        for (const char* e : SprachElemente) {
            if (std::string_view(e).starts_with(wort)) {
                zeilen.emplace_back(e);
                break;
            }
        }
        von = blank + 1;
    }
    return zeilen;
}

std::string SprachbefehlEintrag(int n, const std::string& befehl)
{
    return std::to_string(n) + ":" + (befehl.empty() ? std::string("unbelegt") : befehl);
}

// Keeps a reference, so befehle must outlive the editor; index 0 is unused.
SprachbefehlEditor::SprachbefehlEditor(std::array<std::string, 11>& befehle) : befehle_(befehle)
{
    for (int n = 1; n <= 10; ++n) eintraege[static_cast<std::size_t>(n)] = SprachbefehlEintrag(n, befehle_[static_cast<std::size_t>(n)]);
}

void SprachbefehlEditor::init(int n)
{
    // Must run before the list is cleared, or the edits are lost.
    if (aktuell >= 1 && aktuell <= 10) {
        const auto a = static_cast<std::size_t>(aktuell);
        befehle_[a] = SprachbefehlAusListe(liste);
        eintraege[a] = SprachbefehlEintrag(aktuell, befehle_[a]);
    }
    liste.clear();
    aktuell = n >= 1 && n <= 10 ? n : 0;
    if (aktuell != 0) liste = SprachbefehlZuListe(eintraege[static_cast<std::size_t>(aktuell)]);
}

void SprachbefehlEditor::Anhaengen(const std::string& zeile) { liste.push_back(zeile); }

void SprachbefehlEditor::Entfernen(std::size_t i)
{
    if (i < liste.size()) liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace tix
