// Choosing a stock folder and a security in it: the folder search behind "Aktienordner Laden"
// and the searches of the security choice "Aktienauswahl".
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The folders searched for stock folders: the home folder and every mounted volume.
std::vector<std::string> AktienordnerWurzeln();

// Re-checks the folders of AOrdner.dat, then looks into the top-level folders of each root for
// new ones. zeige gets the folder being examined; weiter lets window events through and answers
// false once the user stopped. Returns the list entries ("n path"); AOrdnerListe is rebuilt and
// AOrdner.dat rewritten unless the search was stopped before its first root.
std::vector<std::string> SucheAktienordner(const std::vector<std::string>& wurzeln,
                                           const std::function<void(const std::string&)>& zeige,
                                           const std::function<bool()>& weiter);

// The state of the security choice of the open stock folder.
class AktienwahlLogik {
public:
    // List1 and List2 from AlleKeys: entry j is key j + 1.
    void Laden();
    std::vector<std::string> namen, nummern;
    int32_t posName = 0, posNummer = 0;
    // The type-ahead search of List1 (nummer false) or List2: the list index now selected
    // (aktuell when nothing was found); OrdnerAuswahl(1) follows the selection.
    int32_t Suche(bool nummer, const std::string& text, int32_t aktuell);
    // "Suche alle..": "j entry" for every List1 entry after the first that holds the text.
    std::vector<std::string> SucheAlle(const std::string& text) const;
    // Choosing entry index of List1 (nummer false) or List2.
    void Waehle(bool nummer, int32_t index);
    // The pack's key at index of List4 is chosen.
    void WaehlePack(int32_t index);
    // The day count typed into Combo1, limited to the folder's last day.
    static int16_t Tage(const std::string& text);
    // The three lines of the facts box for OrdnerAuswahl(1).
    static std::vector<std::string> Fakten();
};

}  // namespace tix
