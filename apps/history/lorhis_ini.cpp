#include "apps/history/lorhis_ini.h"

#include "core/damaged_files.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

namespace lorhis {

LorhisIni LiesLorhisIni(const std::string& pfad)
{
    LorhisIni ini;
    // Five lines: an address, two ports, the secret or its hash and a folder's path.
    core::Lesebericht bericht(pfad, 5 * 4096, core::Lesebericht::Einteilung::Zeilen);
    constexpr core::Zahlbereich kPort{1, 65535, true};
    std::string t;
    // Each line is taken as it is read, so that a refused value names its own line.
    const auto zeile = [&]() -> std::optional<std::string> {
        t.clear();
        if (!bericht.Zeile(t)) return std::nullopt;
        return bericht.Genommen() ? core::Trim(t) : std::string();
    };
    const auto port = [&](uint16_t& ziel) {
        const auto z = zeile();
        if (!z || z->empty()) return z.has_value();
        if (const auto v = bericht.Wert(*z, kPort)) ziel = static_cast<uint16_t>(*v);
        return true;
    };
    if (const auto z = zeile()) {
        if (!z->empty()) ini.adresse = *z;
        if (port(ini.befehlsPort) && port(ini.datenPort)) {
            if (const auto g = zeile()) {
                ini.geheimnis = *g;
                if (const auto o = zeile(); o && !o->empty()) ini.ordner = core::WithSlash(core::StoredToPath(*o));
            }
        }
    }
    if (!ini.geheimnis.empty()) ini.geheimnisMangel = core::fs::FremdZugriffText(pfad, core::fs::FremdZugriffAuf(pfad));
    tix::LeseberichtMelden(bericht, "Einstellungen des Historienaustauschs", tix::LeseFolge::WerteErsetzt);
    return ini;
}

const std::string& LorhisIni::GeheimnisZuNutzen() const
{
    static const std::string kein;
    return geheimnisMangel.empty() ? geheimnis : kein;
}

void SchreibLorhisIni(const LorhisIni& ini, const std::string& pfad)
{
    const std::vector<std::string> zeilen = {ini.adresse, std::to_string(ini.befehlsPort),
                                             std::to_string(ini.datenPort), ini.geheimnis,
                                             core::PathToStored(ini.ordner)};
    // The file is created owner-only before the temporary file replaces it, so the mode holds.
    const mode_t alt = ::umask(077);
    core::WriteLines(pfad, zeilen);
    ::umask(alt);
    ::chmod(core::fs::Resolve(pfad).c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace lorhis
