#include "core/btrans_ini.h"

#include "core/damaged_files.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"

#include <vector>

namespace tix {

BtransKanaele LiesBtransIni(const std::string& pfad)
{
    BtransKanaele k;
    // Four numbers of a 16-bit field, one a line or several on a line split by commas.
    core::Lesebericht bericht(pfad, 4 * 64, core::Lesebericht::Einteilung::Zeilen);
    std::vector<std::string> zeilen, eintraege;
    for (std::string z; bericht.Zeile(z); z.clear()) {
        if (!bericht.Genommen()) z.clear();
        for (std::size_t a = 0;;) {
            const std::size_t komma = z.find(',', a);
            eintraege.push_back(z.substr(a, komma == std::string::npos ? std::string::npos : komma - a));
            if (komma == std::string::npos) break;
            a = komma + 1;
        }
        zeilen.push_back(std::move(z));
    }
    const auto nehmen = [&](const std::vector<std::string>& texte, std::size_t i, std::optional<int16_t>& ziel) {
        if (i >= texte.size()) return;
        const auto v = bericht.Wert(texte[i], core::zahlbereich::Int16);
        if (v && *v != 0) ziel = static_cast<int16_t>(*v);
    };
    // The main program reads the number at the start of lines 1 and 2, the feed adapter the
    // third and fourth item of the file.
    nehmen(zeilen, 0, k.slot);
    nehmen(zeilen, 1, k.datenSlot);
    nehmen(eintraege, 2, k.kanal);
    nehmen(eintraege, 3, k.datenKanal);
    LeseberichtMelden(bericht, "Kanäle der b.i.s-Trans-Verbindung", LeseFolge::WerteErsetzt);
    return k;
}

}  // namespace tix
