// The main window's menu items that do their work themselves: the indicator listing
// trevalon.ind, the ASCII export of a bar file, the deletion of the stored result lists, the
// checks before quote editing and the colour table's corrections.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace trev {

struct TesterModel;
struct Nachbarn;

// Writes trevalon.ind for the evaluated range and opens it in the text editor.
void IndikatorListe(TesterModel& m, Nachbarn& n);
// Writes the loaded X file as <name>.ASC (or the name the dialog gives); false when refused.
bool AsciiExport(TesterModel& m);
// After the question: every "*.s*" of TREVALON\SYS1..SYS120.
void ErgebnislistenLoeschen();
// The refusals of "&Kurse bearbeiten"; true when the editor may open.
bool KursbearbeitungMoeglich(const TesterModel& m);

// FormFarben's corrections of the colour table: all of slots 0..3 at 0 give light yellow and
// black; a background equal to the text colour gives silver, white and black.
void FarbenKorrigieren(std::array<int32_t, 13>& farben);
// The values "Reset" of Farbwahl gives slots 0..7.
std::array<int32_t, 8> FarbenZuruecksetzen();

}  // namespace trev
