#include "apps/history/lorhis_ini.h"

#include "core/damaged_files.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <sys/stat.h>

#include <vector>

namespace lorhis {

LorhisIni LiesLorhisIni(const std::string& pfad)
{
    LorhisIni ini;
    // Five lines: an address, two ports, the secret or its hash and a folder's path.
    core::Lesebericht bericht(pfad, 5 * 4096, core::Lesebericht::Einteilung::Zeilen);
    std::vector<std::string> z;
    for (std::string t; bericht.Zeile(t) && z.size() < 5; t.clear()) z.push_back(bericht.Genommen() ? core::Trim(t) : std::string());
    const auto zeile = [&](std::size_t i) { return i < z.size() ? z[i] : std::string(); };
    if (!zeile(0).empty()) ini.adresse = zeile(0);
    constexpr core::Zahlbereich kPort{1, 65535, true};
    const auto port = [&](std::size_t i, uint16_t& ziel) {
        if (zeile(i).empty()) return;
        if (const auto v = bericht.Wert(zeile(i), kPort)) ziel = static_cast<uint16_t>(*v);
    };
    port(1, ini.befehlsPort);
    port(2, ini.datenPort);
    ini.geheimnis = zeile(3);
    if (!zeile(4).empty()) ini.ordner = core::WithSlash(core::StoredToPath(zeile(4)));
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
