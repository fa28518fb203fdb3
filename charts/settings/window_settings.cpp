/*
 * Saves the parameters of volume-analysis windows 1 to 5 to a text file per setup, reads them
 * back, and works out where a window's graphs and buttons go. VaParameter is the state shared by
 * all of it: SchreibVanaly writes it, LiesVanaly fills it and then opens windows through
 * va_hooks::va_fenster, and VanalyLayout takes the diagram type from it and may store the window's
 * place there. The file has no keys, only line positions, so writer and reader must keep the same
 * order of fields.
 */
#include "charts/settings/window_settings.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"

#include <algorithm>
#include <vector>

namespace tix {



namespace vanaly_hooks {
// May be empty, so it is tested before each call; SchreibVanaly then writes the place already held
// in VaParameter.
std::function<bool(int16_t, int32_t&, int32_t&)> HolePlatz;
}  // namespace vanaly_hooks

namespace {

constexpr int32_t kTwipsProPixel = 15;

// One value a line. A file that ends early leaves the fields of the missing lines as they were;
// a value no field can hold leaves its field too, and the file is named once.
class wsLeser {
public:
    // Five windows of a folder and ten numbers each, then fifteen numbers: a folder as long as a
    // path can be, a number at most 32 characters, each with its line end.
    explicit wsLeser(const std::string& pfad) : l_(pfad, 5 * (4098 + 10 * 32) + 15 * 32, core::Lesebericht::Einteilung::Zeilen) {}
    // Returns false only when no line is left. A line that was read but not accepted still gives
    // true and leaves s alone; leading blanks are dropped, and a line of blanks gives an empty
    // string.
    bool text(std::string& s)
    {
        std::string z;
        if (!l_.Zeile(z)) return false;
        const auto a = z.find_first_not_of(' ');
        if (l_.Genommen()) s = a == std::string::npos ? std::string() : z.substr(a);
        return true;
    }
    bool zahl(int16_t& v) { return l_.Zahl(v, core::zahlbereich::Int16); }
    bool zahl(int32_t& v) { return l_.Zahl(v, core::zahlbereich::Int32); }
    bool zahl(float& v) { return l_.Zahl(v, core::zahlbereich::Single); }
    void melden() { LeseberichtMelden(l_, "Volumenanalyse", LeseFolge::WerteErsetzt); }

private:
    core::Lesebericht l_;
};

std::string wsN(int32_t v) { return core::form::N(v); }

std::string wsVanalyPfad(int16_t setup) { return Basispfad + "vanaly" + std::to_string(setup) + ".dat"; }

// A number outside WPOrdner gives an empty folder instead of an index out of range.
std::string wsOrdner(int16_t wp)
{
    return wp >= 0 && static_cast<std::size_t>(wp) < WPOrdner.size() ? WPOrdner[static_cast<std::size_t>(wp)] : std::string();
}

}  // namespace

// ---------------------------------------------------------------- vanaly<i>.dat

void SchreibVanaly(int16_t setup)
{
    try {
        core::TextWriter w(wsVanalyPfad(setup));
        // Each window takes 11 lines, folder first; five diagram types and five pairs of tick
        // bounds follow, 5 * 11 + 5 + 10 = 70 lines in all.
        for (int16_t n = 1; n <= 5; ++n) {
            VaParamSatz& p = VaParameter[static_cast<std::size_t>(n)];
            if (p.WP != 0 && vanaly_hooks::HolePlatz) {
                // The hook gets copies, so a window it reports as not open keeps its last stored
                // place whatever the hook did to the arguments.
                int32_t oben = p.Oben, links = p.Links;
                if (vanaly_hooks::HolePlatz(n, oben, links)) {
                    p.Oben = oben;
                    p.Links = links;
                }
            }
            w.line(wsOrdner(p.WP));
            w.line(wsN(p.Modus));
            w.line(wsN(p.WP));
            w.line(wsN(p.Puffer));
            w.line(core::form::K(p.Step));
            w.line(wsN(p.Anzahl));
            w.line(wsN(p.TimerSek));
            for (int32_t v : {p.Oben, p.Links, p.Breite, p.Hoehe}) w.line(wsN(v));
        }
        for (std::size_t n = 1; n <= 5; ++n) w.line(wsN(VaParameter[n].Diagramm));
        for (std::size_t n = 1; n <= 5; ++n) {
            w.line(wsN(VaParameter[n].TickVon));
            w.line(wsN(VaParameter[n].TickBis));
        }
        w.commit();
    } catch (const std::exception&) {
    }
}

void LiesVanaly(int16_t setup)
{
    const std::string pfad = wsVanalyPfad(setup);
    if (DateiDa(pfad) != -1) return;
    wsLeser r(pfad);
    for (std::size_t n = 1; n <= 5; ++n) {
        VaParamSatz& p = VaParameter[n];
        std::string ordner;
        const bool da = r.text(ordner);
        r.zahl(p.Modus);
        r.zahl(p.WP);
        r.zahl(p.Puffer);
        r.zahl(p.Step);
        r.zahl(p.Anzahl);
        r.zahl(p.TimerSek);
        r.zahl(p.Oben);
        r.zahl(p.Links);
        r.zahl(p.Breite);
        r.zahl(p.Hoehe);
        // These two are not in the file and are cleared for every window before va_fenster can
        // run.
        p.Zeiger = 0;
        p.Geladen = 0;
        // Without a folder line there is nothing to look up, so WP stays as it is.
        if (!da) continue;
        // The security is found again by its folder when it was renumbered since.
        const std::string gesucht = core::StoredToPath(ordner);
        const auto gleich = [&](int16_t wp) { return core::StoredToPath(wsOrdner(wp)) == gesucht; };
        // The stored number stands if its folder still matches. Otherwise the first match wins:
        // with 7 stored and the folder now at 9, WP becomes 9. No match leaves 0, and the window
        // is not opened; an empty gesucht skips the search, so it cannot hit an entry without a
        // folder.
        if (!(p.WP > 0 && gleich(p.WP))) {
            p.WP = 0;
            for (int16_t j = 1; !gesucht.empty() && j <= WPAnzahl[0]; ++j)
                if (gleich(j)) {
                    p.WP = j;
                    break;
                }
        }
    }
    for (std::size_t n = 1; n <= 5; ++n) r.zahl(VaParameter[n].Diagramm);
    for (std::size_t n = 1; n <= 5; ++n) {
        r.zahl(VaParameter[n].TickVon);
        r.zahl(VaParameter[n].TickBis);
    }
    r.melden();
    // Opened after the whole file is read, so that each window is laid out and computed with
    // its own diagram type and tick range.
    for (int16_t n = 1; n <= 5; ++n)
        if (VaParameter[static_cast<std::size_t>(n)].WP > 0 && va_hooks::va_fenster) {
            // An exception from one window is dropped here so that the remaining ones still open.
            try {
                va_hooks::va_fenster(n, 1);
            } catch (const std::exception&) {
            }
        }
}

// ---------------------------------------------------------------- layout

VanalyAnordnung VanalyLayout(int16_t n, const VanalyMasse& m, int16_t laden)
{
    VanalyAnordnung a;
    if (m.minimiert || n < 1 || n > 5) return a;
    a.geaendert = true;
    VaParamSatz& p = VaParameter[static_cast<std::size_t>(n)];
    const int32_t h = m.knopfHoehe;
    const int32_t w = m.innenBreite;
    // Stays at least 1 even when the button is taller than the inner area.
    const int32_t hoehe = std::max<int32_t>(1, m.innenHoehe - h);
    for (VanalyRechteck* r : {&a.Pesgo1, &a.Pepso1}) {
        r->oben = h;
        r->hoehe = hoehe;
    }
    const auto seitlich = [](VanalyRechteck& r, int32_t links, int32_t breite) {
        r.links = links;
        r.breite = breite;
        r.gesetzt = true;
    };
    // Only seitlich sets gesetzt, so a graph that the diagram type does not use keeps its place,
    // although its top and height were filled in above.
    switch (p.Diagramm) {
    case 0: seitlich(a.Pesgo1, 0, w); break;
    case 1: seitlich(a.Pepso1, 0, w); break;
    case 2:
        // Integer halves: a width of 4801 gives two graphs of 2400, the second starting at 2400.
        seitlich(a.Pesgo1, 0, w / 2);
        seitlich(a.Pepso1, w / 2, w / 2);
        break;
    default: break;
    }
    a.Command1Breite = w / 2;
    a.Command2Breite = w / 2;
    a.Command2Links = w / 2;
    if (m.maximiert) {
        a.Schrift = 2;
    } else {
        const int32_t hp = m.aussenHoehe / kTwipsProPixel, bp = m.aussenBreite / kTwipsProPixel;
        // One small side is enough for size 0, but both must be large for 2. A window of 6000 by
        // 12000 twips is 400 by 800 pixels, and as 400 is not above 400 it gets 1.
        a.Schrift = hp < 200 || bp < 320 ? 0 : hp > 400 && bp > 640 ? 2 : 1;
    }
    if (p.Diagramm == 2 && a.Schrift > 0) --a.Schrift;
    if (laden == 0) {
        p.Breite = m.aussenBreite;
        p.Hoehe = m.aussenHoehe;
        p.Oben = m.oben;
        p.Links = m.links;
    }
    return a;
}

void ResetWindowSettings()
{
    vanaly_hooks::HolePlatz = nullptr;
}

}  // namespace tix
