// The ASCII import: writes the bars of an ASCII quote file into the bar rings of the securities
// its lines name. It only overwrites the slot the bar search gives for a line's time; ring
// geometry and pointers never change. Runs to its end on the UI thread, letting events run.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/list_control.h"

class QLabel;

namespace tix {

// -1 when the user asked the running import to stop; the Import window sets and clears it.
extern int16_t ImportAbbruch;

// [interval 1..3][security]: 1 for every pair the last ASCII import took as a target.
extern std::array<std::vector<int16_t>, 4> AsciiImportiert;

// What the import needs of the Import window: its list List1 and its button "Editieren".
class ImportListe {
public:
    virtual ~ImportListe() = default;
    virtual ListControl& Liste() = 0;
    virtual void ListeZeigen() = 0;
    virtual void EditierenZeigen() = 0;
};

// Loads the Import window when needed and gives its list; set by the Import window. While it
// is empty the import lists into ImportListeOhneFenster().
extern std::function<ImportListe*()> ImportFensterListe;
// A list without a window, with its visibility flags (tests, and before the window exists).
class VerborgeneImportListe final : public ImportListe {
public:
    ListControl& Liste() override { return liste; }
    void ListeZeigen() override { listeSichtbar = true; }
    void EditierenZeigen() override { editierenSichtbar = true; }
    PlainList liste;
    bool listeSichtbar = false;
    bool editierenSichtbar = false;
};
VerborgeneImportListe& ImportListeOhneFenster();

// datei: full path. felder: the letters to import, "*" all. ohneAbgeschaltete not 0: never
// writes a switched-off security. wpNr 0: every security, else only that one. unbekannte not 0:
// unmatched names and the alias file go into the Import window's list. faktor: 0 none, 1 asks
// for one factor (set to 0 when the answer is 0), -1 each security's price multiplier.
void AsciiImport(const std::string& datei, const std::string& felder, QLabel* anzeige,
                 int16_t ohneAbgeschaltete, int16_t wpNr, int16_t unbekannte, float& faktor);

// Empties AsciiImportiert, clears ImportAbbruch and the window-less list (tests).
void ResetAsciiImport();

}  // namespace tix
