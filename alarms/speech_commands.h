// The ten speech commands (SprachBefehle, core/settings_globals.h) as the editor
// "Sprachbefehle Bearbeiten" shows them: a command is a row of element words, each followed by
// one blank; the editor lists it as element lines ("last = letzter Kurs").
#pragma once
#include <array>
#include <string>
#include <vector>

namespace tix {

// The element lines of the editor, in its order; the word is the text before " = ".
extern const std::array<const char*, 11> SprachElemente;

// The command text of a list of element lines: each line up to and including its first blank
// (a line without a blank adds nothing).
std::string SprachbefehlAusListe(const std::vector<std::string>& zeilen);
// The element lines of a drop-down entry ("3:name last "): the text up to and including the
// first ":" is ignored, the rest split at blanks; a word that names no element adds nothing.
std::vector<std::string> SprachbefehlZuListe(const std::string& eintrag);
// The drop-down entry of command n (1..10): n, ":" and the text, or "unbelegt" when empty.
std::string SprachbefehlEintrag(int n, const std::string& befehl);

// The editor without its window: the ten entries, the current command and its element list.
class SprachbefehlEditor {
public:
    explicit SprachbefehlEditor(std::array<std::string, 11>& befehle);
    // Stores the current command (when there is one) from the list, then makes command n
    // (1..10, 0 = none) current and fills the list from its entry.
    void init(int n);
    void Anhaengen(const std::string& zeile);
    void Entfernen(std::size_t i);
    void AllesLoeschen() { liste.clear(); }

    std::array<std::string, 11> eintraege;  // 1..10, the drop-down texts
    int aktuell = 0;
    std::vector<std::string> liste;

private:
    std::array<std::string, 11>& befehle_;
};

}  // namespace tix
