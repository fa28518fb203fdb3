#include "alarms/grafik_datei.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "alarms/grafik_tabelle.h"
#include "alarms/tick_anchors.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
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

class Leser {
public:
    explicit Leser(core::TextReader& r) : r_(r) {}
    std::string text()
    {
        auto f = r_.field();
        if (!f) core::raiseError(core::err::EingabeNachDateiende);
        return *f;
    }
    double zahl() { return core::Val(text()); }
    int16_t i16() { return core::CInt(zahl()); }
    int32_t i32() { return core::CLng(zahl()); }
    float f32() { return static_cast<float>(zahl()); }

private:
    core::TextReader& r_;
};

GrafikSatz& satz(int32_t i) { return GrafikTabelle[static_cast<std::size_t>(i)]; }

}  // namespace

void Ge_lesen()
{
    const std::string pfad = Basispfad + kGrafikDatei;
    if (DateiDa(pfad) == 0) {
        ResetGrafikTabelle();
        return;
    }
    core::TextReader r(pfad);
    Leser l(r);
    GeAnzahl = 0;
    auto lesen = [&] {
        const int32_t n = std::max<int32_t>(0, l.i32());
        // A damaged count cannot claim more objects than the file has room for (9 lines each).
        const int32_t platz = DateiLaenge(pfad) / 18 + 1;
        GeKapazitaet = std::min(n, platz) + 100;
        GrafikSatz leer;
        leer.Farbe = -1;
        leer.Dicke = 1;
        GrafikTabelle.assign(static_cast<std::size_t>(GeKapazitaet) + 1, leer);
        for (int32_t i = 1; i <= n; ++i) {
            ++GeAnzahl;
            GrafikSatz& g = satz(GeAnzahl);
            g.Schluessel = l.text();
            g.Typ = l.i16();
            g.Zeit1 = l.zahl();
            g.Wert1 = l.f32();
            g.Zeit2 = l.zahl();
            g.Wert2 = l.f32();
            g.Text = l.text();
            g.AlarmBits = l.i16();
            g.Intervall = l.i16();
        }
        const int32_t m = GeAnzahl;
        const std::vector<std::function<void(GrafikSatz&)>> bloecke = {
            [&](GrafikSatz& g) { g.Minuten = l.i16(), g.TickFaktor = l.i16(); },
            [&](GrafikSatz& g) { g.Dicke = l.i16(), g.Farbe = l.i32(); },
            [&](GrafikSatz& g) { g.LogModus = l.i16(); },
            [&](GrafikSatz& g) { g.Fuellung = l.i16(); },
            [&](GrafikSatz& g) { g.TickZeit1 = l.zahl(); },
            [&](GrafikSatz& g) { g.TickZeit2 = l.zahl(); },
            [&](GrafikSatz& g) { g.Ordner = core::StoredToPath(l.text()); },
            [&](GrafikSatz& g) { g.Farbe2 = l.i32(); },
        };
        for (const auto& block : bloecke)
            for (int32_t i = 1; i <= m; ++i) block(satz(i));
    };
    // The table keeps what was read up to the first field that cannot be read.
    if (core::FehlerZeigen) lesen();
    else
        try {
            lesen();
        } catch (const core::RuntimeError&) {
        }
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
