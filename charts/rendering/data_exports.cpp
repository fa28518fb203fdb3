// A chart's values out of its series: the chart protocol (a grid and a tab-separated file opened
// in the text editor), the training file of the neural-net input editor and the .lod data file.
// Files are written whole through a temporary name, so a failure leaves no half file.
#include "charts/rendering/data_exports.h"

#include "charts/chart_record.h"
#include "charts/rendering/paint_state.h"
#include "core/number_texts.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "charts/day_file.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tix {

std::string ChartProtokollDatei = "chart.txt";
std::function<void(const std::string&)> chartprotokoll_oeffnen = [](const std::string& pfad) { ZeigeText(pfad); };

namespace {

// Two characters per code, so a code's place in this string fixes its number: "C " is 1, "A " is
// 7, "G1" is 8, "I1" is 13 and "Z " is 21. code_wert relies on this order, so moving or inserting
// a code makes the others read different series.
const char* const kCodes = "C H L V O B A G1G2G3G4G5I1I2I3I4I5I6I7I8Z ";

// A number as ".###" writes it: at most three decimals, a decimal point always, no leading 0.
std::string drei_stellen(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", v);
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // With the trailing zeros cut, 0.25 becomes ".25", -0.5 becomes "-.5" and 12 stays "12.".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    // Zero ends as a bare "."; -0.0004 prints as "-0.000" and would otherwise end as "-.".
    if (s == "-.") s = ".";
    return s;
}

std::string ohne_raender(std::string s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(a, e - a + 1);
}

// Runs one step of cd: an error is logged "F:cd" and the next step runs.
template <class F>
void schritt(F&& fn)
{
    // Whatever fn assigned before it threw stays, so the code after a step must cope with a
    // half-built row or a pointer still null.
    try {
        fn();
    } catch (const core::RuntimeError& e) {
        Padd2("F:cd " + e.text());
    } catch (const std::exception& e) {
        Padd2(std::string("F:cd ") + e.what());
    }
}

float code_wert(const ChartFelder& f, int code, int32_t j)
{
    // Codes 1 to 6 are price series 1 to 6, 7 to 12 are zusatz 1 to 6 and 13 to 20 are ergebnis 1
    // to 8. The caller keeps 0 and 21 out.
    if (code >= 1 && code <= 6) return wert(f.preis, code, j);
    if (code <= 12) return wert(f.zusatz, code - 6, j);
    return wert(f.ergebnis, code - 12, j);
}

}  // namespace

int16_t reihen_code(const std::string& zwei)
{
    if (zwei.size() < 2) return 0;
    const std::string liste = kCodes;
    const auto p = liste.find(zwei.substr(0, 2));
    if (p == std::string::npos) return 0;
    // p counts from 0 and grows by two per code: "G1" stands at 14 and gives (14 + 2) / 2 = 8.
    return static_cast<int16_t>(std::nearbyint((static_cast<double>(p) + 2) / 2));
}

std::string lod_vorschlag(const std::string& name, const std::function<bool(const std::string&)>& vorhanden)
{
    const std::string basis = Dateiname(ohne_raender(name), 0, 0);
    for (int i = 1;; ++i) {
        const std::string kandidat = basis + "_" + std::to_string(i) + ".lod";
        if (!vorhanden(kandidat)) return kandidat;
    }
}

// All three modes cover the same inclusive range, AnzeigeVon to AnzeigeBis. Modes 0 and 1 return
// from their own blocks; what follows them is mode 2. The indicator table matters only for the
// headings and columns of mode 0.
void cd(int16_t n, const ChartFelder& f, IndikatorTabelle& indikatoren, int16_t modus)
{
    if (n < 0 || n > 30 || modus < 0 || modus > 2) return;
    const uint32_t start = core::clock::TickCount();
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const auto& plaetze = indikatoren[static_cast<std::size_t>(n)];
    const std::string TAB = "\t";
    int16_t spalten = 3;
    std::string kopf = "Nummer" + TAB + "Close" + TAB + "Vol";
    std::vector<int16_t> gezeigt;
    for (int16_t s = 13; s <= 20; ++s) {
        const IndikatorSatz& q = plaetze[static_cast<std::size_t>(s)];
        // Slots 13 to 20 stand for result series 1 to 8: slot 15 is headed I3 and read as series
        // 3. A slot with Darstellung below 1 gets no column.
        if (q.Darstellung < 1) continue;
        ++spalten;
        const std::string name = q.IndTyp >= 0 && static_cast<std::size_t>(q.IndTyp) < IndikatorNamen.size()
                                     ? IndikatorNamen[static_cast<std::size_t>(q.IndTyp)]
                                     : "";
        kopf += TAB + "I" + std::to_string(s - 12) + " " + name;
        gezeigt.push_back(s);
    }
    const int32_t von = c.AnzeigeVon, bis = c.AnzeigeBis;
    if (modus == 0) {
        if (c.Verdichtung >= 1) ++spalten;
        // The heading goes to the grid only; the file starts with the first bar's row.
        std::vector<std::string> zeilen{kopf};
        core::TextWriter datei(ChartProtokollDatei);
        for (int32_t i = von; i <= bis; ++i) {
            std::string z;
            // One step per row: if a value fails, the row is still written with the columns
            // finished before it, so file and grid keep one row per bar.
            schritt([&] {
                z = std::to_string(i) + TAB + core::Str(wert(f.preis, 1, i)) + TAB + core::Str(wert(f.preis, 4, i));
                for (int16_t s : gezeigt) z += TAB + core::Str(wert(f.ergebnis, s - 12, i));
                if (c.Verdichtung > 0) {
                    const double t = tickzeit(f.zusatz, i);
                    const double tag = t - std::floor(t);
                    // The fraction of the day in whole seconds: 0.40625 gives 35100, which splits
                    // into hour 9, minute 45, second 0.
                    const auto sek = static_cast<int>(std::nearbyint(tag * 86400));
                    z += TAB + core::Str(static_cast<int16_t>(sek / 3600)) + ":" + Zwei(static_cast<int16_t>(sek / 60 % 60)) + ":" + Zwei(static_cast<int16_t>(sek % 60));
                }
            });
            datei.line(z);
            zeilen.push_back(z);
        }
        // Committed before the editor is opened, so that it finds the finished file. A failure
        // here is logged and the grid is filled all the same.
        schritt([&] { datei.commit(); });
        schritt([&] {
            if (paint_hooks::chartprotokoll_fuellen) paint_hooks::chartprotokoll_fuellen(spalten, zeilen);
        });
        schritt([&] {
            const std::string& d = ChartProtokollDatei;
            // A leading slash or backslash, or a colon as second character, marks a full path;
            // other names are looked for under Arbeitsordner.
            const bool absolut = !d.empty() && (d[0] == '/' || d[0] == '\\' || (d.size() > 1 && d[1] == ':'));
            if (chartprotokoll_oeffnen) chartprotokoll_oeffnen(absolut ? d : Arbeitsordner + "/" + d);
        });
        Padd2("CAD" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
        return;
    }
    if (modus == 1) {
        const NeuroSatz& ns = c.NeuroEingaben;
        struct Gruppe {
            int16_t code;
            bool relativ;
            int32_t versatz;
        };
        std::vector<Gruppe> gruppen;
        const std::string& daten = ns.NeuroText3;
        // Six characters per group: two of code, one flag, three of offset, so "C 1005" is the
        // close, relative, five bars back. The count is rounded: 16 characters give a third group
        // of only four, hence the size tests below.
        const auto anzahl = static_cast<std::size_t>(std::nearbyint(daten.size() / 6.0));
        for (std::size_t g = 0; g < anzahl; ++g) {
            const std::string teil = daten.substr(g * 6, 6);
            gruppen.push_back({reihen_code(teil), teil.size() > 2 && teil[2] == '1',
                               teil.size() > 3 ? static_cast<int32_t>(core::Val(teil.substr(3))) : 0});
        }
        core::TextWriter datei(ns.NeuroText2);
        // Stops NeuroZahl bars early so that the target bar i + NeuroZahl still lies within the
        // range.
        for (int32_t i = von; i <= bis - ns.NeuroZahl; ++i) {
            const float R = wert(f.preis, 1, i);
            // R divides the relative inputs and the target, so a bar without a price is left out.
            if (R == 0) continue;
            std::string z;
            double v = 0;
            for (const Gruppe& g : gruppen) {
                if (g.code == 0) continue;
                // Offsets reaching before the first bar read bar 1: i = 3 with offset 5 gives 1.
                const int32_t j = std::max<int32_t>(1, i - g.versatz);
                // Z takes no value of its own: the group before is written again.
                if (g.code <= 20) {
                    v = code_wert(f, g.code, j);
                    if (g.relativ) v = v / R;
                }
                z += core::Str(static_cast<float>(v)) + ",";
            }
            if (ns.NeuroWahl == 0) {
                const float ziel = wert(f.preis, 1, i + ns.NeuroZahl);
                // The target is the change in percent: from 100 to 102.5 gives 2.5.
                v = static_cast<double>(ziel) / R * 100 - 100;
                z += drei_stellen(v) + ",";
            }
            // v holds the value written last: the target, or the last input when NeuroWahl is not
            // 0. A row ending in 0 is dropped.
            if (v != 0) {
                if (!z.empty()) z.pop_back();
                datei.line(z);
            }
        }
        schritt([&] { datei.commit(); });
        Padd2("CAD" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
        return;
    }
    // .lod
    const WPSatz* w = nullptr;
    schritt([&] { w = &WPVon(c.WP); });
    if (!w) return;
    std::string name = DatenExportDatei;
    if (name.empty()) {
        const std::string vorschlag = lod_vorschlag(w->Ticker, [](const std::string& k) { return DateiDa(Basispfad + k) == -1; });
        name = EingabeBox("Wie soll die Datei heißen", "Dateiname", vorschlag);
        if (name.empty()) return;
    }
    // Any name stays a file of the program folder.
    name = Dateiname(name, 0, 0);
    if (name.empty()) return;
    // The place in the tick ring of the first exported bar. TickZeiger 120, SichtBalken 200 and
    // von 1 give -80, which a ring of 1000 turns into 920.
    int32_t pos = w->TickZeiger - c.SichtBalken + von - 1;
    if (pos < 0) pos += w->TickKapazitaet;
    // The day file's one layout lives with VUZI, which reads it back bit for bit.
    std::vector<vuzi::TagesBar> bars;
    bars.reserve(static_cast<std::size_t>(std::max<int32_t>(0, bis - von + 1)));
    for (int32_t i = von; i <= bis; ++i) {
        vuzi::TagesBar b;
        b.preis = wert(f.preis, 1, i);
        b.zeit = DatumAusHaelften(wert(f.zusatz, 5, i), wert(f.zusatz, 6, i));
        for (int r = 1; r <= 8; ++r) b.b[r - 1] = wert(f.ergebnis, r, i), b.c[r - 1] = wert(f.signal, r, i);
        bars.push_back(b);
    }
    schritt([&] { vuzi::SchreibTagesDatei(Basispfad + name, w->Ticker.substr(0, 24), pos, bars); });
}

}  // namespace tix
