#include "core/search_path_file.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/read_report.h"

namespace tix {

std::vector<std::string> SuchpfadEintraege(std::size_t hoechstens)
{
    std::vector<std::string> eintraege;
    if (DateiDa(Basispfad + "suchpfad.dat") == 0) return eintraege;
    // A hundred folder paths are taken, the rest never read: the file holds no more than
    // twice as many lines of a path's longest form.
    core::Lesebericht l(Basispfad + "suchpfad.dat", std::size_t{2} * kSuchpfadeMax * 300);
    for (std::string f; eintraege.size() < hoechstens && l.Text(f); f.clear()) {
        // An empty line names no folder (it would scan the program folder twice).
        if (!l.Genommen() || f.empty()) continue;
        eintraege.push_back(f);
    }
    LeseberichtMelden(l, "Suchpfade der Kursdaten", LeseFolge::ZeilenUebergangen);
    return eintraege;
}

}  // namespace tix
