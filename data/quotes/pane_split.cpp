#include "data/quotes/pane_split.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/damaged_files.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

namespace tix {

YBereichTabelle YSkalen{};
YBereichTabelle YSkalenVorgabe{};

namespace ysk {

// Oben and Hoehe of each pane of rows 0..9.
const std::array<std::vector<int16_t>, 10> kVorgabe = {{
    {0, 100},
    {0, 70, 70, 30},
    {0, 50, 50, 25, 75, 25},
    {0, 50, 50, 16, 66, 17, 83, 17},
    {0, 50, 50, 12, 62, 13, 75, 12, 87, 13},
    {0, 50, 50, 10, 60, 10, 70, 10, 80, 10, 90, 10},
    {0, 50, 50, 10, 60, 10, 70, 10, 80, 10, 90, 5, 95, 5},
    {0, 50, 50, 10, 60, 10, 70, 10, 80, 5, 85, 5, 90, 5, 95, 5},
    {0, 50, 50, 10, 60, 10, 70, 5, 75, 5, 80, 5, 85, 5, 90, 5, 95, 5},
    {0, 50, 50, 10, 60, 5, 65, 5, 70, 5, 75, 5, 80, 5, 85, 5, 90, 5, 95, 5},
}};

void schreibVorgabe(const std::string& datei)
{
    core::TextWriter w(datei);
    for (const std::string& z : YBereicheVorgabeZeilen()) w.line(z);
    w.commit();
}

// Each row's panes' top and height in percent of the chart, row 0 first; blanks, commas and line
// ends separate the numbers. One no pane can take keeps its value and moves none after it.
void lies(const std::string& datei, YBereichTabelle& t)
{
    std::vector<float*> ziele;
    for (std::size_t r = 0; r < 10; ++r)
        for (std::size_t p = 0; p <= r; ++p) ziele.push_back(&t[r][p].Oben), ziele.push_back(&t[r][p].Hoehe);
    // Every value of the table at its longest, each with its blank or line end.
    core::Lesebericht l(datei, ziele.size() * core::kZahlzeileBytes);
    std::size_t k = 0;
    const auto wort = [&](std::string& w) {
        if (w.empty()) return;
        if (k < ziele.size())
            if (const auto v = l.Wert(w, {0, 100})) *ziele[k] = static_cast<float>(*v);
        ++k;
        w.clear();
    };
    std::string w;
    while (const auto zeile = l.Leser().line()) {
        for (char c : *zeile) {
            if (c == ' ' || c == ',' || c == '\t') wort(w);
            else w += c;
        }
        wort(w);
    }
    LeseberichtMelden(l, "Aufteilung der Chartfenster", LeseFolge::WerteErsetzt);
}

}  // namespace ysk

std::array<std::string, 10> YBereicheVorgabeZeilen()
{
    std::array<std::string, 10> zeilen;
    for (std::size_t r = 0; r < 10; ++r) {
        std::string& z = zeilen[r];
        for (std::size_t k = 0; k < ysk::kVorgabe[r].size(); ++k) {
            if (z.size() < 14 * k) z.append(14 * k - z.size(), ' ');
            z += core::Str(ysk::kVorgabe[r][k]) + " ";
        }
    }
    return zeilen;
}

void HolYBereiche(int16_t n)
{
    const std::string datei = Basispfad + (n == 0 ? std::string("yskalaN.dat") : "yskala" + IStr(n) + ".dat");
    YBereichTabelle& t = n == 0 ? YSkalenVorgabe : YSkalen;
    // Two rounds at most: the file as found, then the defaults written in its place.
    for (int runde = 0; runde < 2; ++runde) {
        if (!core::fs::IsFile(datei)) core::Quiet([&] { ysk::schreibVorgabe(datei); });
        if (!core::fs::IsFile(datei)) return;
        core::Quiet([&] { ysk::lies(datei, t); });
        // A file of which nothing could be read is kept aside by its reader already.
        if (!core::fs::IsFile(datei)) continue;
        if (t[9][0].Hoehe + t[9][1].Hoehe != 0.0f) return;
        // A file without the last row is replaced by the defaults; the user's rows are kept aside.
        const std::string ablage = Beiseitelegen(datei);
        if (ablage.empty()) return;
        DateiBeschaedigt(datei, "Die Datei " + datei + " (Aufteilung der Chartfenster) enthält keine Aufteilung für zehn Fenster; "
                                "es gelten die Vorgaben, die Datei ist als " + ablage + " aufbewahrt.");
    }
}

void YSkalenVorgabeWoUngeteilt()
{
    for (std::size_t r = 0; r < YSkalen.size(); ++r) {
        const auto& zeile = YSkalen[r];
        if (std::all_of(zeile.begin(), zeile.begin() + static_cast<std::ptrdiff_t>(r + 1),
                        [](const YBereichSatz& b) { return b.Hoehe == 0.0f; }))
            YSkalen[r] = YSkalenVorgabe[r];
    }
}

void ResetYSkalen()
{
    YSkalen = {};
    YSkalenVorgabe = {};
}

}  // namespace tix
