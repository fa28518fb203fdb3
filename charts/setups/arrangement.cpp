// Window arrangements: ten files per setup with where the chart and list windows stand.
#include "charts/setups/arrangement.h"

#include "charts/chart_record.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_windows.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/main_window_face.h"

#include <optional>

namespace tix {
namespace {

void arFenster(core::TextWriter& out, int16_t von, int16_t bis)
{
    for (int16_t w = von; w <= bis; ++w) {
        if (ChartGeladen[static_cast<std::size_t>(w)] && bildschirm_hooks::chartplatz_merken)
            core::Quiet([w] { bildschirm_hooks::chartplatz_merken(w); });
        const ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        out.line(core::form::N(c.Fensterzustand));
        out.line(core::form::N(c.FensterHoehe));
        out.line(core::form::N(c.FensterLinks));
        out.line(core::form::N(c.FensterOben));
        out.line(core::form::N(c.FensterBreite));
        out.line(core::form::N(c.Infofenster));
    }
}

// A list window that is closed (zu not 0) yields state 0 and leaves platz untouched, so its
// earlier place is written again.
int16_t arListe(int16_t which, int16_t zu, Fensterlage& platz)
{
    if (zu != 0) return 0;
    if (bildschirm_hooks::listenplatz_merken) core::Quiet([&] { bildschirm_hooks::listenplatz_merken(which, platz); });
    return bildschirm_hooks::ListenfensterZustand ? bildschirm_hooks::ListenfensterZustand(which) : 0;
}

// Each value read on its own: a value that does not fit keeps the old one.
template <typename T>
bool arLies(core::Lesebericht& l, T& ziel)
{
    // The width of the field picks the range, 2 bytes for Int16 and otherwise Int32. Callers take
    // a false result as the sign to stop reading.
    return l.Zahl(ziel, sizeof(T) == 2 ? core::zahlbereich::Int16 : core::zahlbereich::Int32);
}

bool arFensterLesen(core::Lesebericht& r, int16_t von, int16_t bis)
{
    for (int16_t w = von; w <= bis; ++w) {
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        // The order must match arFenster. The chain stops at the first false, so values already
        // read stay in the record and later fields keep their old ones.
        if (!arLies(r, c.Fensterzustand) || !arLies(r, c.FensterHoehe) || !arLies(r, c.FensterLinks) ||
            !arLies(r, c.FensterOben) || !arLies(r, c.FensterBreite) || !arLies(r, c.Infofenster))
            return false;
    }
    return true;
}

}  // namespace

// The file has 190 lines: 60 for charts 1 to 10, five for each list window, then 120 for charts 11
// to 30.
void schreib_arrangement(int16_t setup, int16_t n)
{
    core::TextWriter out(ArrangementDatei(setup, n));
    arFenster(out, 1, 10);
    // Has to come before the place is written, since arListe may refresh KursfensterPlatz. The
    // returned state goes into the file, not the Zustand field.
    const int16_t kz = arListe(0, KursfensterZu, KursfensterPlatz);
    out.line(core::form::N(kz));
    for (int32_t v : {KursfensterPlatz.Oben, KursfensterPlatz.Links, KursfensterPlatz.Hoehe, KursfensterPlatz.Breite})
        out.line(core::form::N(v));
    const int16_t uz = arListe(1, UserfensterZu, UserfensterPlatz);
    out.line(core::form::N(uz));
    // The order differs from the list window above: left, top, width, height here, but top, left,
    // height, width there. lies_arrangement mirrors both, and swapping either would mix up the
    // coordinates of existing files.
    for (int32_t v : {UserfensterPlatz.Links, UserfensterPlatz.Oben, UserfensterPlatz.Breite, UserfensterPlatz.Hoehe})
        out.line(core::form::N(v));
    arFenster(out, 11, 30);
    core::Quiet([&] { out.commit(); });
}

// Only fills the records and moves nothing on screen; ArrangementAnwenden does that from the same
// records afterwards.
void lies_arrangement(int16_t setup, int16_t n)
{
    const std::string datei = ArrangementDatei(setup, n);
    if (DateiDa(datei) != -1) return;
    // Six numbers for each of 30 windows and five for each list window, one a line.
    core::Lesebericht r(datei, (30 * 6 + 2 * 5) * 16, core::Lesebericht::Einteilung::Zeilen);
    // Wrapped in a lambda so that each early return still reaches the report below.
    [&] {
        if (!arFensterLesen(r, 1, 10)) return;
        Fensterlage& k = KursfensterPlatz;
        Fensterlage& u = UserfensterPlatz;
        if (!arLies(r, k.Zustand) || !arLies(r, k.Oben) || !arLies(r, k.Links) || !arLies(r, k.Hoehe) || !arLies(r, k.Breite))
            return;
        if (!arLies(r, u.Zustand) || !arLies(r, u.Links) || !arLies(r, u.Oben) || !arLies(r, u.Breite) || !arLies(r, u.Hoehe))
            return;
        arFensterLesen(r, 11, 30);
    }();
    LeseberichtMelden(r, "Fensteranordnung", LeseFolge::WerteErsetzt);
}

void ArrangementAnwenden()
{
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        if (!ChartGeladen[static_cast<std::size_t>(w)] || !bildschirm_hooks::chart_platz_anwenden) continue;
        const int16_t zustand = ChartFenster[static_cast<std::size_t>(w)].Fensterzustand;
        core::Quiet([&] { bildschirm_hooks::chart_platz_anwenden(w, zustand); });
    }
    const std::pair<int16_t, const Fensterlage*> listen[] = {{0, &KursfensterPlatz}, {1, &UserfensterPlatz}};
    for (const auto& [which, platz] : listen) {
        // A closed list window is passed over and not opened, though its record may hold a place.
        if ((which == 0 ? KursfensterZu : UserfensterZu) != 0) continue;
        // The state is set before the window is placed, and each hook is tested on its own, so one
        // can be missing without stopping the other.
        if (bildschirm_hooks::ListenfensterZustandSetzen)
            core::Quiet([&] { bildschirm_hooks::ListenfensterZustandSetzen(which, platz->Zustand); });
        if (bildschirm_hooks::ListenfensterPlatzieren)
            core::Quiet([&] { bildschirm_hooks::ListenfensterPlatzieren(which); });
    }
}

}  // namespace tix
