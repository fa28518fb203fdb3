#include "core/btrans_ini.h"

#include "core/damaged_files.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"

#include <string_view>

namespace tix {

BtransKanaele LiesBtransIni(const std::string& pfad)
{
    BtransKanaele k;
    // Four numbers of a 16-bit field, one a line or several on a line split by commas.
    core::Lesebericht bericht(pfad, 4 * 64, core::Lesebericht::Einteilung::Zeilen);
    const auto nehmen = [&](std::string_view text, std::optional<int16_t>& ziel, core::Lesebericht::Form form) {
        const auto v = bericht.Wert(text, core::zahlbereich::Int16, form);
        if (v && *v != 0) ziel = static_cast<int16_t>(*v);
    };
    // The main program reads the number at the start of lines 1 and 2, the feed adapter the
    // third and fourth item of the file; each as its line is read, so a refusal names its line.
    std::size_t zeile = 0, eintrag = 0;
    for (std::string z; (zeile < 2 || eintrag < 4) && bericht.Zeile(z); z.clear(), ++zeile) {
        if (!bericht.Genommen()) z.clear();
        // A line's slot is the number at its start, whatever items follow it.
        if (zeile < 2) nehmen(z, zeile == 0 ? k.slot : k.datenSlot, core::Lesebericht::Form::Anfang);
        for (std::size_t a = 0;; ++eintrag) {
            const std::size_t komma = z.find(',', a);
            const std::string_view e = std::string_view(z).substr(a, komma == std::string::npos ? std::string::npos : komma - a);
            if (eintrag == 2 || eintrag == 3) nehmen(e, eintrag == 2 ? k.kanal : k.datenKanal, core::Lesebericht::Form::Zahl);
            if (komma == std::string::npos) break;
            a = komma + 1;
        }
        ++eintrag;
    }
    LeseberichtMelden(bericht, "Kanäle der b.i.s-Trans-Verbindung", LeseFolge::WerteErsetzt);
    return k;
}

}  // namespace tix
