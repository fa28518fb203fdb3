/*
 * Maps each axis to its run of consecutive series, and writes the display settings as text lines
 * that Lies accepts only under the same first line.
 */
#include "platform/graph/graph_description.h"

#include <sstream>

namespace platform::graph {

std::pair<int32_t, int32_t> Beschreibung::ReihenDerAchse(std::size_t a) const
{
    int32_t von = 0;
    for (std::size_t k = 0; k < a && k < Achsen.size(); ++k) von += Achsen[k].Reihen;
    const int32_t n = a < Achsen.size() ? Achsen[a].Reihen : 0;
    // Both ends are inclusive: counts 3 and 2 give axis 1 {3, 4}. With no series the end is one
    // below the start, so a loop over it runs zero times.
    return {von, von + n - 1};
}

namespace {
constexpr const char* kKopf = "VXGRAPH 1";
}

std::string Einstellungen::Text() const
{
    std::ostringstream s;
    s << kKopf << "\nzoom=" << (Zoom ? 1 : 0) << "\ngitter=" << (Gitter ? 1 : 0) << "\nlinie=" << Linienbreite << "\n";
    return s.str();
}

bool Einstellungen::Lies(const std::string& block)
{
    std::istringstream s(block);
    std::string zeile;
    if (!std::getline(s, zeile) || zeile != kKopf) return false;
    // Starts from the current values, so a key absent from the block keeps its setting.
    Einstellungen neu = *this;
    while (std::getline(s, zeile)) {
        const auto gl = zeile.find('=');
        if (gl == std::string::npos) continue;
        const std::string k = zeile.substr(0, gl), v = zeile.substr(gl + 1);
        int32_t n = 0;
        try {
            n = std::stoi(v);
        } catch (...) {
            // stoi throws on non-numeric or out-of-range text; only that line is dropped.
            continue;
        }
        // A linie outside 1..10 is ignored, not clamped: 11 leaves the width as it was.
        if (k == "zoom") neu.Zoom = n != 0;
        else if (k == "gitter") neu.Gitter = n != 0;
        else if (k == "linie" && n >= 1 && n <= 10) neu.Linienbreite = n;
    }
    *this = neu;
    return true;
}

}  // namespace platform::graph
