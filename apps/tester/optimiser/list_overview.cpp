/*
 * Collects the result files of the system folders into a list of one-line summaries and works on
 * the chosen lines. Neu reads the files and has to run first; it fills Liste, the visible lines,
 * Zeilenkopie, the full set for filtering, and Dateipfade. Each summary carries "#" and its
 * 1-based place in Dateipfade, so its file is still found after filtering, sorting or deleting has
 * moved the line. Showing, collecting and deleting all go from row to line to path this way.
 */
#include "apps/tester/optimiser/list_overview.h"

#include "apps/tester/frame/printer_font.h"
#include "apps/tester/frame/sort_routines.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/result_lines.h"
#include "apps/tester/systems/system_store.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <cmath>

namespace trev {

namespace {

constexpr const char* kWasDrinSteht = "Optimierungsliste";

// The number following the first occurrence of the letter in the result line.
float lo_wert(const std::string& zeile, char buchstabe)
{
    // A missing letter gives 0, which looks the same as a stored zero.
    const auto p = zeile.find(buchstabe);
    return p == std::string::npos ? 0.0f : FuehrendeZahl(zeile.substr(p + 1));
}

// The part of the heading from the first occurrence of the marker on; the heading is cut before it.
std::string lo_abtrennen(std::string& kopf, const char* marke)
{
    const auto p = kopf.find(marke);
    if (p == std::string::npos) return {};
    std::string teil = kopf.substr(p);
    kopf.erase(p);
    return teil;
}

}  // namespace

std::string Listenueberblick::Zeile(const std::string& pfad, int32_t nr)
{
    core::Lesebericht bericht(pfad, kErgebnislisteHoechstens);
    std::string kopf;
    const bool mitKopf = bericht.Text(kopf) && bericht.Genommen();
    std::string zweite, e;
    // The result stands in the third line of the file; the second is read just to get past it.
    const bool mitErgebnis = mitKopf && bericht.Text(zweite) && bericht.Text(e) && bericht.Genommen();
    // Reported before the early return, so that files without a usable heading are covered too.
    tix::LeseberichtMelden(bericht, kWasDrinSteht, tix::LeseFolge::ZeilenUebergangen);
    if (!mitKopf) return {};
    // The heading is taken apart from its end: "S:12 Trend D:ABCD.X60 Z:1000" first loses the part
    // from "Z:", then the part from "D:", and "S:12 Trend " remains. With the order reversed, the
    // "D:" part would swallow the "Z:" part behind it.
    const std::string zeit = lo_abtrennen(kopf, "Z:").substr(0, 15);
    const std::string kurs = lo_abtrennen(kopf, "D:");
    std::string name;
    if (const auto s = kopf.find("S:"); s != std::string::npos) {
        name = kopf.substr(s + 2);
        // A name of blanks alone gives npos here; the minimum limits that to the length and the
        // name becomes empty.
        name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
        // The system box shows the number before the name; the overview keeps the name.
        if (FuehrendeZahl(name) > 0) {
            // "12 Trend" becomes "Trend"; a number with nothing after it leaves an empty name.
            const auto blank = name.find(' ');
            name = blank == std::string::npos ? std::string() : name.substr(blank + 1);
        }
    }
    name = "S:" + name;
    const std::string teile = Auffuellen(name, 24) + Auffuellen(kurs, 14) + Auffuellen(zeit, 15);
    // A file with a heading but no result still gets a line and a number, with 0 in front as its
    // sort value.
    if (!mitErgebnis) return Text2Stellen6(0) + " " + teile + " kein Ergebnis #" + core::Str(nr);
    const float g = lo_wert(e, 'G');
    std::string datei = pfad.substr(pfad.find_last_of("/\\") == std::string::npos ? 0 : pfad.find_last_of("/\\") + 1);
    return Text2Stellen6(g) + " " + teile + " G" + Text2Stellen6(g) + " P" + Text2Stellen6(lo_wert(e, 'P')) + " D" +
           Text2Stellen6(lo_wert(e, 'D')) + " T" + Text2Stellen6(lo_wert(e, 'T')) + " #" + core::Str(nr) + " F:" + datei;
}

void Listenueberblick::Neu()
{
    Sanduhr sanduhr;
    Dateipfade.clear();
    Liste.clear();
    Zeilenkopie.clear();
    Eintraege = 0;
    int32_t c = 0;
    for (int n = 1; n <= 120; ++n) {
        const std::string ordner = SystemOrdner(n);
        for (const auto& name : core::fs::List(ordner, "*.s*")) {
            const std::string pfad = ordner + name;
            std::string zeile;
            core::Quiet([&] { zeile = Zeile(pfad, Eintraege + 1); });
            // A file without a readable heading is left out and uses up no number, so the numbers
            // keep matching the places in Dateipfade.
            if (zeile.empty()) continue;
            Liste.push_back(zeile);
            ++c;
            if (c < 20 && c % 2 == 0 && neuZeichnen) neuZeichnen();
            Eintraege = static_cast<int32_t>(Liste.size());
            Dateipfade.push_back(pfad);
        }
    }
    Zeilenkopie = Liste;
}

void Listenueberblick::Selektieren(const std::string& text)
{
    // Filtering starts from the full copy, so a second search replaces the first instead of
    // narrowing it. An empty text matches every line and brings back the whole list in reading
    // order.
    Liste.clear();
    for (const auto& z : Zeilenkopie)
        if (z.find(text) != std::string::npos) Liste.push_back(z);
}

int32_t Listenueberblick::Spalte(double x, double musterBreite)
{
    // Columns count from 1. With a 20-character sample 160 pixels wide, a click at 200 gives 200 /
    // 160 * 20 + 1 = 26; a sample without width gives column 1.
    if (musterBreite <= 0) return 1;
    return static_cast<int32_t>(std::nearbyint(x / musterBreite * 20 + 1));
}

void Listenueberblick::SortiereSpalte(int32_t col)
{
    if (Liste.empty()) return;
    const size_t ab = static_cast<size_t>(std::max(1, col) - 1);
    std::vector<std::string> keys(Liste.size() + 1);
    std::vector<int32_t> index(Liste.size() + 1);
    for (size_t i = 0; i < Liste.size(); ++i) {
        // The key is at most ten characters from the clicked column, cut after its first blank:
        // "12.50 S:Ab" sorts as "12.50 ". Lines shorter than the column get an empty key.
        std::string key = ab < Liste[i].size() ? Liste[i].substr(ab, 10) : std::string();
        if (const auto b = key.find(' '); b != std::string::npos) key.erase(b + 1);
        keys[i + 1] = key;
        index[i + 1] = static_cast<int32_t>(i);
    }
    // Entry 0 of keys and index stays unused, since the sort covers 1 to the list size. index
    // carries the old positions along, from which the list is rebuilt below.
    Sortiere(1, static_cast<int32_t>(Liste.size()), keys, 4, 1, index);
    std::vector<std::string> neu;
    neu.reserve(Liste.size());
    for (size_t i = 1; i <= Liste.size(); ++i) neu.push_back(Liste[static_cast<size_t>(index[i])]);
    Liste = std::move(neu);
}

void Listenueberblick::Drucken(TesterModel& m) const
{
    Druckausgabe* aus = AktuelleDruckausgabe();
    if (!aus) return;
    core::Quiet([&] {
        for (int i = 0; i < 3; ++i) aus->zeile("");
        for (const auto& z : Liste) aus->zeile("     " + z);
    });
    DruckEnde(m, m.einst.Druckfix);
}

void Listenueberblick::Datei() const
{
    core::TextWriter w("listview.txt");
    for (const auto& z : Liste) w.line(z);
    // Committed before the file is opened for viewing.
    w.commit();
    oeffne("listview.txt");
}

void Listenueberblick::oeffne(const std::string& pfad) const
{
    if (zeigeText) zeigeText(pfad);
    else tix::ZeigeText(pfad);
}

std::string Listenueberblick::PfadVon(const std::string& zeile) const
{
    const auto p = zeile.find('#');
    if (p == std::string::npos) return {};
    const double nr = std::nearbyint(core::Val(zeile.substr(p + 1)));
    // "#7" leads to Dateipfade[6]. A number outside the table gives an empty path, which the
    // callers skip.
    if (nr < 1 || nr > static_cast<double>(Dateipfade.size())) return {};
    return Dateipfade[static_cast<size_t>(nr) - 1];
}

namespace {
// The rows from the last to the first, each once, inside the list.
std::vector<int> lo_rueckwaerts(std::vector<int> zeilen, size_t anzahl)
{
    // Sorting comes first because unique removes just neighbouring duplicates. In a list of 5
    // lines the rows 3, 1, 3, 9 become 3, 1.
    std::sort(zeilen.rbegin(), zeilen.rend());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    std::erase_if(zeilen, [anzahl](int z) { return z < 0 || static_cast<size_t>(z) >= anzahl; });
    return zeilen;
}
}  // namespace

void Listenueberblick::Zeigen(const std::vector<int>& zeilen) const
{
    for (int z : lo_rueckwaerts(zeilen, Liste.size())) {
        const std::string pfad = PfadVon(Liste[static_cast<size_t>(z)]);
        if (pfad.empty() || Existiert(pfad) != -1) continue;
        oeffne(pfad);
    }
}

void Listenueberblick::AlleListe(const std::vector<int>& zeilen, const std::string& ausgabe, int32_t n, bool anhaengen) const
{
    core::TextWriter w(ausgabe, anhaengen);
    for (int z : lo_rueckwaerts(zeilen, Liste.size())) {
        const std::string pfad = PfadVon(Liste[static_cast<size_t>(z)]);
        if (pfad.empty() || Existiert(pfad) != -1) continue;
        core::Lesebericht bericht(pfad, kErgebnislisteHoechstens);
        std::string feld;
        // i counts the lines read, including those not taken over, so fewer than n may be written.
        // With n = 0 a file contributes just the blank line.
        for (int32_t i = 0; i < n && bericht.Text(feld); ++i) {
            if (bericht.Genommen()) w.line(feld);
        }
        tix::LeseberichtMelden(bericht, kWasDrinSteht, tix::LeseFolge::ZeilenUebergangen);
        w.line("");
    }
    w.commit();
    oeffne(ausgabe);
}

void Listenueberblick::Loeschen(const std::vector<int>& zeilen)
{
    for (int z : lo_rueckwaerts(zeilen, Liste.size())) {
        const std::string pfad = PfadVon(Liste[static_cast<size_t>(z)]);
        if (pfad.empty() || Existiert(pfad) != -1) continue;
        LoescheDatei(pfad);
        // Going from the last row to the first keeps the remaining row numbers valid. Dateipfade
        // is left as it is, because removing an entry would shift the numbers in the other lines.
        Liste.erase(Liste.begin() + z);
    }
}

}  // namespace trev
