/*
 * Turns drawing objects into text lines and back, and moves the whole table to and from a file in
 * that form. Export runs ge_txt_zeile over the records in use; import passes each line through
 * felder() and ge_txt_lesen and appends what can be read to GrafikTabelle. Writer and reader share
 * no list of fields, so the order written by the one must match the field numbers read by the
 * other. A line is taken whole or refused whole, and a refused one does not stop the import.
 */
#include "alarms/grafik_text.h"

#include "alarms/grafik_tabelle.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace tix {

namespace {

std::string inAnfuehrung(const std::string& t) { return "\"" + t + "\""; }

// The fields of a line: a quoted field runs to the quote that stands before ";" or the line's
// end, so keys, texts and folders that hold ";" come back whole.
std::vector<std::string> felder(const std::string& zeile)
{
    std::vector<std::string> f;
    std::size_t i = 0;
    // The test is <= so that a line ending in ";" still gives its last, empty field: "A;B";1;;
    // yields "A;B" with its quotes, then 1 and two empty fields. An empty line gives one empty
    // field.
    while (i <= zeile.size() && f.size() < 100) {
        std::size_t ende;
        if (i < zeile.size() && zeile[i] == '"') {
            ende = i + 1;
            for (;;) {
                const std::size_t q = zeile.find('"', ende);
                if (q == std::string::npos) {
                    // Without a closing quote the field is cut at the next ";", searched from its
                    // start, just like an unquoted one.
                    ende = zeile.find(';', i);
                    break;
                }
                if (q + 1 == zeile.size() || zeile[q + 1] == ';') {
                    ende = q + 1;
                    break;
                }
                // A quote inside the text, as after the 5 in "5" Linie", ends nothing; the search
                // goes on behind it.
                ende = q + 1;
            }
        } else {
            ende = zeile.find(';', i);
        }
        if (ende == std::string::npos) ende = zeile.size();
        f.push_back(zeile.substr(i, ende - i));
        i = ende + 1;
    }
    return f;
}

// Takes off the first and last character, expected to be the quotes; a field of fewer than two
// characters, such as one absent from a short line, gives an empty string.
std::string innen(const std::string& f) { return f.size() >= 2 ? f.substr(1, f.size() - 2) : std::string(); }

}  // namespace

std::string ge_txt_zeile(const GrafikSatz& g)
{
    using core::Str;
    // AlarmSeite, LetztesX, LetztesFenster and OrderNr are not written, so an object read back
    // starts with their defaults.
    std::string z = inAnfuehrung(g.Schluessel);
    for (const std::string& teil : {Str(g.Typ), Str(g.Zeit1), Str(g.Wert1), Str(g.Zeit2), Str(g.Wert2)}) z += ";" + teil;
    z += ";" + inAnfuehrung(g.Text);
    for (const std::string& teil : {Str(g.AlarmBits), Str(g.Intervall), Str(g.Minuten), Str(g.TickFaktor), Str(g.Dicke),
                                    Str(g.Farbe), Str(g.LogModus), Str(g.Fuellung), Str(g.TickZeit1), Str(g.TickZeit2)})
        z += ";" + teil;
    z += ";" + inAnfuehrung(g.Ordner) + ";" + Str(g.Farbe2);
    return z;
}

std::optional<GrafikSatz> ge_txt_lesen(const std::string& zeile, core::Lesebericht* bericht)
{
    using core::zahlbereich::Int16;
    using core::zahlbereich::Int32;
    using core::zahlbereich::Single;
    constexpr core::Zahlbereich Zeit{-1e300, 1e300};
    GrafikSatz g;
    const std::vector<std::string> f = felder(zeile);
    const auto feld = [&](std::size_t k) { return k <= f.size() ? f[k - 1] : std::string(); };
    // The first number no field can hold refuses the line; a missing or empty field reads as 0
    // (the file is one a user edits by hand, and short lines are its form).
    bool gut = true;
    // After the first refusal the remaining numbers are skipped, so one line adds at most one bad
    // number to the reader's account.
    const auto zahl = [&](auto& ziel, std::size_t k, const core::Zahlbereich& b) {
        if (!gut) return;
        const std::string text = feld(k);
        if (text.find_first_not_of(" \t") == std::string::npos) {
            ziel = 0;
            return;
        }
        const auto w = bericht ? bericht->Wert(text, b) : core::PruefeZahltext(text, b).wert;
        if (w) ziel = static_cast<std::remove_reference_t<decltype(ziel)>>(*w);
        else gut = false;
    };
    g.Schluessel = innen(feld(1));
    zahl(g.Typ, 2, Int16);
    zahl(g.Zeit1, 3, Zeit);
    zahl(g.Wert1, 4, Single);
    zahl(g.Zeit2, 5, Zeit);
    zahl(g.Wert2, 6, Single);
    g.Text = innen(feld(7));
    zahl(g.AlarmBits, 8, Int16);
    zahl(g.Intervall, 9, Int16);
    zahl(g.Minuten, 10, Int16);
    zahl(g.TickFaktor, 11, Int16);
    zahl(g.Dicke, 12, Int16);
    zahl(g.Farbe, 13, Int32);
    zahl(g.LogModus, 14, Int16);
    zahl(g.Fuellung, 15, Int16);
    zahl(g.TickZeit1, 16, Zeit);
    zahl(g.TickZeit2, 17, Zeit);
    g.Ordner = innen(feld(18));
    zahl(g.Farbe2, 19, Int32);
    if (!gut) return std::nullopt;
    return g;
}

bool GE_TxtExport(const std::string& datei)
{
    if (datei.empty()) {
        Hinweis("Bitte einen sinnvollen Dateinamen angeben!", 0);
        return false;
    }
    core::TextWriter w(datei);
    for (int32_t i = 1; i <= GeAnzahl; ++i) w.line(ge_txt_zeile(GrafikTabelle[static_cast<std::size_t>(i)]));
    w.commit();
    return true;
}

int32_t GE_TxtImport(const std::string& datei)
{
    if (DateiDa(datei) != -1) return -1;
    // Far more objects than a chart user draws, each line three texts and sixteen numbers.
    constexpr std::size_t kHoechstens = std::size_t{200000} * 1300;
    // The limit comes to 260,000,000 bytes; a larger file is refused below before the table is
    // touched.
    core::Lesebericht l(datei, kHoechstens, core::Lesebericht::Einteilung::Zeilen);
    if (l.Leser().tooLarge()) {
        Hinweis("Die Datei " + datei + " ist mit" + core::Str(static_cast<double>(core::fs::FileSize(datei))) +
                    " Bytes größer, als eine Liste von Zeichenobjekten sein kann. Es wurde nichts importiert.",
                0);
        return 0;
    }
    int32_t n = 0;
    for (std::string zeile; l.Zeile(zeile); zeile.clear()) {
        // A line holding control characters is no line of this list.
        if (!l.Genommen() || zeile.starts_with("'")) continue;
        const auto g = ge_txt_lesen(zeile, &l);
        if (!g) continue;
        // Grows one record early, and the vector has one element more because element 0 is unused:
        // with 99 objects and capacity 100 the capacity becomes 200 and the size 201.
        if (GeAnzahl + 1 >= GeKapazitaet) {
            GeKapazitaet += 100;
            GrafikTabelle.resize(static_cast<std::size_t>(GeKapazitaet) + 1);
        }
        // Stored as read, without the colour and pen defaults of Ge_add and without a search for
        // equal objects, so importing a file twice doubles its objects.
        GrafikTabelle[static_cast<std::size_t>(++GeAnzahl)] = *g;
        ++n;
    }
    Hinweis("Es wurden" + core::Str(n) + " Linien importiert!" +
                (l.Gezaehlt() ? " Nicht importiert, was nicht gelesen werden kann: " + l.Befund() + "." : std::string()),
            0);
    return n;
}

}  // namespace tix
