#include "alarms/grafik_datei.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "alarms/grafik_tabelle.h"
#include "alarms/tick_anchors.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

namespace tix {

namespace {

const char* const kGrafikDatei = "grafik.dat";

// The print statement's forms: whole numbers with a trailing blank, floats without.
std::string ganz(int32_t v) { return core::Str(v) + " "; }

// A key or folder the reader could not take back unquoted goes between quotes; a double quote
// inside any text would end its field early and becomes "'".
std::string ohneAnfuehrung(std::string t)
{
    std::replace(t.begin(), t.end(), '"', '\'');
    return t;
}
std::string schluesselFeld(const std::string& t)
{
    if (t.find_first_of(",\"") != std::string::npos || (!t.empty() && t.front() == ' '))
        return core::TextWriter::Quoted(ohneAnfuehrung(t));
    return t;
}

GrafikSatz& satz(int32_t i) { return GrafikTabelle[static_cast<std::size_t>(i)]; }

// The longest the file can be for the count in its first line: each object's 19 lines are three
// texts and sixteen numbers, and a few texts may be as long as an edit field holds.
std::size_t grafikGrenze(const std::string& pfad)
{
    constexpr std::size_t kObjekt = 3 * 1024 + 16 * 32, kLangeTexte = 3 * 32769;
    return GrenzeNachAnzahl(pfad, kObjekt, kLangeTexte);
}

}  // namespace

void Ge_lesen()
{
    const std::string pfad = Basispfad + kGrafikDatei;
    if (DateiDa(pfad) == 0) {
        ResetGrafikTabelle();
        return;
    }
    core::Lesebericht l(pfad, grafikGrenze(pfad));
    const core::TextReader& r = l.Leser();
    using core::zahlbereich::Int16;
    using core::zahlbereich::Int32;
    using core::zahlbereich::Single;
    constexpr core::Zahlbereich Anzahl{0, 2147483647.0, true};
    constexpr core::Zahlbereich Zeit{-1e300, 1e300};
    GeAnzahl = 0;
    int32_t n = -1;
    // An empty file holds no objects; a count that is no count leaves nothing to read.
    const bool mitAnzahl = l.Zahl(n, Anzahl) && n >= 0;
    n = std::max(n, 0);
    // A damaged count cannot claim more objects than the file has room for (9 lines each).
    const int32_t platz = DateiLaenge(pfad) / 18 + 1;
    GeKapazitaet = std::min(mitAnzahl ? n : 0, platz) + 100;
    GrafikSatz leer;
    leer.Farbe = -1;
    leer.Dicke = 1;
    GrafikTabelle.assign(static_cast<std::size_t>(GeKapazitaet) + 1, leer);
    // Each value on its own line: one that cannot be read keeps its default and the values after
    // it stay in place. The file may end after any block; one that ends inside a block was cut.
    bool ende = !mitAnzahl;
    const auto zahl = [&](auto& feld, const core::Zahlbereich& b) {
        if (!ende && !l.Zahl(feld, b)) ende = true;
    };
    const auto text = [&](std::string& feld) {
        if (!ende && !l.Text(feld)) ende = true;
    };
    for (int32_t i = 1; i <= n && !ende; ++i) {
        if (GeAnzahl >= GeKapazitaet) {
            GeKapazitaet += 100;
            GrafikTabelle.resize(static_cast<std::size_t>(GeKapazitaet) + 1, leer);
        }
        ++GeAnzahl;
        GrafikSatz& g = satz(GeAnzahl);
        text(g.Schluessel);
        zahl(g.Typ, Int16);
        zahl(g.Zeit1, Zeit);
        zahl(g.Wert1, Single);
        zahl(g.Zeit2, Zeit);
        zahl(g.Wert2, Single);
        text(g.Text);
        zahl(g.AlarmBits, Int16);
        zahl(g.Intervall, Int16);
    }
    // Fewer objects than the first line counts: the file was cut.
    if (ende && mitAnzahl) l.Vorzeitig();
    const int32_t m = GeAnzahl;
    const std::vector<std::function<void(GrafikSatz&)>> bloecke = {
        [&](GrafikSatz& g) { zahl(g.Minuten, Int16), zahl(g.TickFaktor, Int16); },
        [&](GrafikSatz& g) { zahl(g.Dicke, Int16), zahl(g.Farbe, Int32); },
        [&](GrafikSatz& g) { zahl(g.LogModus, Int16); },
        [&](GrafikSatz& g) { zahl(g.Fuellung, Int16); },
        [&](GrafikSatz& g) { zahl(g.TickZeit1, Zeit); },
        [&](GrafikSatz& g) { zahl(g.TickZeit2, Zeit); },
        [&](GrafikSatz& g) {
            std::string ordner;
            text(ordner);
            g.Ordner = core::StoredToPath(ordner);
        },
        [&](GrafikSatz& g) { zahl(g.Farbe2, Int32); },
    };
    for (const auto& block : bloecke) {
        const std::size_t vorher = r.lineNumber();
        for (int32_t i = 1; i <= m && !ende; ++i) block(satz(i));
        if (ende) {
            if (r.lineNumber() != vorher) l.Vorzeitig();
            break;
        }
    }
    LeseberichtMelden(l, "Zeichenobjekte", LeseFolge::WerteErsetzt);
    LinienAnpassen();
}

void GeSchreiben()
{
    std::vector<const GrafikSatz*> objekte;
    for (int32_t i = 1; i <= GeAnzahl; ++i) {
        const GrafikSatz& g = satz(i);
        if (!g.Schluessel.empty() && g.Schluessel.front() != '-') objekte.push_back(&g);
    }
    core::TextWriter w(Basispfad + kGrafikDatei);
    w.line(ganz(static_cast<int32_t>(objekte.size())));
    for (const GrafikSatz* g : objekte) {
        w.line(schluesselFeld(g->Schluessel));
        w.line(ganz(g->Typ));
        w.line(core::Str(g->Zeit1));
        w.line(core::Str(g->Wert1));
        w.line(core::Str(g->Zeit2));
        w.line(core::Str(g->Wert2));
        w.line(core::TextWriter::Quoted(ohneAnfuehrung(g->Text)));
        w.line(ganz(g->AlarmBits));
        w.line(ganz(g->Intervall));
    }
    for (const GrafikSatz* g : objekte) w.line(ganz(g->Minuten)), w.line(ganz(g->TickFaktor));
    for (const GrafikSatz* g : objekte) w.line(ganz(g->Dicke)), w.line(ganz(g->Farbe));
    for (const GrafikSatz* g : objekte) w.line(ganz(g->LogModus));
    for (const GrafikSatz* g : objekte) w.line(ganz(g->Fuellung));
    for (const GrafikSatz* g : objekte) w.line(core::Str(g->TickZeit1));
    for (const GrafikSatz* g : objekte) w.line(core::Str(g->TickZeit2));
    for (const GrafikSatz* g : objekte) w.line(schluesselFeld(core::PathToStored(g->Ordner)));
    for (const GrafikSatz* g : objekte) w.line(ganz(g->Farbe2));
    try {
        w.commit();
    } catch (const core::RuntimeError& e) {
        Padd2("F:GeSchreiben " + e.text());
    }
}

}  // namespace tix
