#include "apps/history/lorhis_ini.h"

#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <sys/stat.h>

#include <cctype>
#include <vector>

namespace lorhis {

namespace {

bool liPort(const std::string& text, uint16_t& port)
{
    const std::string t = core::Trim(text);
    if (t.empty() || t.size() > 5) return false;
    long n = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 65535) return false;
    port = static_cast<uint16_t>(n);
    return true;
}

}  // namespace

LorhisIni LiesLorhisIni(const std::string& pfad)
{
    LorhisIni ini;
    const std::vector<std::string> z = core::ReadLines(pfad);
    const auto zeile = [&](std::size_t i) { return i < z.size() ? core::Trim(z[i]) : std::string(); };
    if (!zeile(0).empty()) ini.adresse = zeile(0);
    liPort(zeile(1), ini.befehlsPort);
    liPort(zeile(2), ini.datenPort);
    ini.geheimnis = zeile(3);
    if (!zeile(4).empty()) ini.ordner = core::WithSlash(core::StoredToPath(zeile(4)));
    if (!ini.geheimnis.empty()) ini.geheimnisMangel = core::fs::FremdZugriffText(pfad, core::fs::FremdZugriffAuf(pfad));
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
