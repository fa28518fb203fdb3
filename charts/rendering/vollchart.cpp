/*
 * Runs one paint of a chart window from start to end. Vollchart tests the picture and the window
 * number, builds a VollchartLauf and hands it to malen, which calls the phases in a fixed order:
 * series, value ranges, the two abort tests, margins, coordinates, then the drawing. The phases
 * pass their results on through the run's fields and the window's own record c. A range change can
 * turn an update into a full paint on the way, and the run's destructor puts slot 1 back however
 * the paint ends.
 */
#include "charts/rendering/vollchart.h"

#include "charts/palettes/palette_table.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"

#include <algorithm>

namespace tix {

// The members bind to the window's own record and to the picture, so what a phase writes through c
// outlives the paint. ziel.bild must not be null and the number must be valid; Vollchart tests
// both first.
VollchartLauf::VollchartLauf(int16_t fenster, ChartZiel& ziel, ChartReihenSatz& r, IndikatorTabelle& s, int16_t update)
    : n(fenster), form(ziel), bild(*ziel.bild), reihen(r), indikatoren(s), c(ChartFenster.at(static_cast<std::size_t>(fenster))),
      felder(r), nurUpdate(update)
{
}

VollchartLauf::~VollchartLauf() { slot1Zurueck(); }

int32_t VollchartLauf::farbe(int16_t element) const { return palettenfarbe(n, element); }

// Must run before slot 1 is changed: a second call after the change would take the changed values
// for the originals.
void VollchartLauf::slot1Sichern()
{
    slot1Art_ = slot(1).Darstellung;
    slot1Farbe_ = Paletten[static_cast<std::size_t>(n)][1];
    gesichert_ = true;
}

// The flag makes a repeated call harmless, so a phase can restore early and the destructor still
// run afterwards.
void VollchartLauf::slot1Zurueck()
{
    if (!gesichert_) return;
    slot(1).Darstellung = slot1Art_;
    Paletten[static_cast<std::size_t>(n)][1] = slot1Farbe_;
    gesichert_ = false;
}

void VollchartLauf::schritt(const std::function<void()>& fn) const { core::Step("Vollchart ", fn); }

// Takes the flag of the range routines, where -1 means moved; any other value leaves the picture
// alone. Clearing nurUpdate here makes the later phases of the same paint draw everything again.
void VollchartLauf::neuZeichnen(int16_t geaendert)
{
    if (geaendert != -1) return;
    nurUpdate = 0;
    c.Bauart = 0;
    if (form.loeschen) form.loeschen();
    c.Baumerker = 0;
    AchsenMarkenZahl[static_cast<std::size_t>(n)] = 0;
}

namespace {

// The signal list starts each paint with the caption's two parts and the system file.
void signallisteBeginnen(VollchartLauf& l)
{
    if (SignallisteAn == 0) return;
    if (paint_hooks::signalliste_leeren) paint_hooks::signalliste_leeren();
    const std::string& t = l.form.caption;
    const auto blank = t.find(' ');
    // "ABC  5 Min" gives the lines "ABC " and "5 Min"; a caption without a blank gives an empty
    // first line and the whole text as the second.
    const std::string kopf = blank == std::string::npos ? std::string() : t.substr(0, blank + 1);
    const std::string rest = blank == std::string::npos ? t : t.substr(blank + 1);
    if (paint_hooks::signalliste_zeile) {
        paint_hooks::signalliste_zeile(kopf);
        // For a rest of blanks alone the search returns npos, and min turns that into the length,
        // so substr yields an empty text instead of throwing.
        paint_hooks::signalliste_zeile(rest.substr(std::min(rest.size(), rest.find_first_not_of(' '))));
        paint_hooks::signalliste_zeile("S:" + l.c.HSDatei);
    }
    if (paint_hooks::signalliste_zeigen) paint_hooks::signalliste_zeigen();
}

// True when the window has an active slot and every active slot is Point&Figure or Renko.
bool punktfigurFlag(VollchartLauf& l)
{
    bool flag = false;
    for (int k = 1; k <= 20; ++k) {
        const int16_t art = l.slot(k).Darstellung;
        if (art == 0) continue;
        if (art != 4 && art != 19) return false;
        flag = true;
    }
    return flag;
}

void rasterCheck(const VollchartLauf& l)
{
    if (l.c.RasterAktiv == 0) return;
    // A negative WP becomes a huge number in the cast, so the one test below covers both ends.
    const auto wp = static_cast<std::size_t>(l.c.WP);
    if (wp >= KurszeilenTabelle.size()) return;
    if (KurszeilenTabelle[wp].Last != l.c.RasterParameter.RoPruefkurs) Padd2("Raster Check");
}

// Both aborts of a paint; true when the paint ends here.
bool abbruch(VollchartLauf& l)
{
    if (l.c.AnzeigeVon == l.c.AnzeigeBis) {
        if (Entwicklermodus[0] != 0) Padd2("Abbruch Chartdarstellung XVON=XBIS");
        return true;
    }
    if (l.c.SkalaVon != l.c.SkalaBis) return false;
    if (Entwicklermodus[0] != 0) Padd2("Abbruch Chartdarstellung YVON=YBIS");
    // An update ends without drawing; only a full paint goes on to the header.
    if (l.nurUpdate != 0) return true;
    // An empty price range still gets its header line and date axis.
    l.schritt([&] {
        if (randeinheit(l)) kopfzeile_datumsachse(l, true);
    });
    return true;
}

void malen(VollchartLauf& l)
{
    const auto start = [&](const std::function<void()>& fn) {
        core::StepWith([&](const core::RuntimeError& e) { return " VC" + IStr(l.n) + " " + e.text(); }, fn);
    };
    start([&] {
        if (LinienRedrawZeit != 0) LinienRedrawChart = l.n;
    });
    start([&] { l.verdichtung = l.c.Verdichtung; });
    start([&] { signallisteBeginnen(l); });
    start([&] { l.punktfigur = punktfigurFlag(l); });

    reihen_vorbereiten(l);
    l.schritt([&] { rasterCheck(l); });
    wertebereiche(l);
    // Stands after the value ranges because they can clear nurUpdate, which decides here whether
    // the header is still drawn.
    if (abbruch(l)) return;
    // A window too narrow for its margins is left cleared, as a window without a range.
    bool platz = false;
    // An error inside the step leaves platz false, so it ends the paint just as a narrow window
    // does.
    l.schritt([&] { platz = randeinheit(l); });
    if (!platz) return;
    l.schritt([&] { koordinaten_setzen(l); });
    if (DruckLaeuft != 0) l.schritt([&] { drucktitel(l); });
    if (l.nurUpdate == 0) l.schritt([&] { kopfzeile_datumsachse(l); });
    updateband(l);
    datenanforderungen(l);
    erster_durchgang(l);
    kurslineal(l);
    slot_durchgang(l);
}

}  // namespace

void Vollchart(int16_t n, ChartZiel& form, ChartReihenSatz& reihen, IndikatorTabelle& indikatoren, int16_t nurUpdate)
{
    if (!form.bild) return;
    bool gueltig = false;
    core::StepWith([&](const core::RuntimeError& e) { return " VC" + IStr(n) + " " + e.text(); },
                   [&] {
                       if (n < 0 || n > kChartFensterMax) core::raiseError(core::err::Index);
                       // Reached only when the number passed; after a logged index error the flag
                       // stays false and no run is built. Window 0 is accepted.
                       gueltig = true;
                   });
    if (!gueltig) return;
    VollchartLauf l(n, form, reihen, indikatoren, nurUpdate);
    malen(l);
}

void volumenanalyse_rechnen(int16_t n, ChartZiel& form, float links, float rechts, int16_t nurUpdate)
{
    // The window lookup stands inside too, so a number out of range is passed over like any other
    // error.
    core::IgnoreErrors([&] {
        if (ChartFenster.at(static_cast<std::size_t>(n)).Volumenanalyse.An == 0) return;
        if (paint_hooks::va_berechnen) paint_hooks::va_berechnen(n, form, links, rechts, nurUpdate);
    });
}

}  // namespace tix
