// Writing and reading the screen setup file through its line table.
#include "charts/chart_record.h"
#include "core/damaged_files.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/qvboot_table.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"

#include <algorithm>
#include <chrono>

namespace tix {
namespace {

// The chart settings file of window w: folder name in capitals, ".SE", interval digit.
std::string qfSetdatei(int16_t w)
{
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
    // The name hangs on the security and the interval, so callers first check that c.WP is above
    // 0.
    return SetdateiBasis(c.WP) + ".SE" + IStr(c.Intervall);
}

// The state is taken over each time, but the place only in state 0. In any other state the last
// place recorded in state 0 is kept and saved. Without the hook, or when it returns false, nothing
// changes.
void qfHauptfensterMerken()
{
    int32_t links = 0, oben = 0, innen = 0, hoehe = 0;
    int16_t zustand = 0;
    if (!bildschirm_hooks::HauptfensterLage || !bildschirm_hooks::HauptfensterLage(links, oben, innen, hoehe, zustand))
        return;
    HauptZustand = zustand;
    if (zustand != 0) return;
    HauptLinks = links;
    HauptOben = oben;
    HauptBreite = innen + HauptfensterRand;
    HauptHoehe = hoehe;
}

}  // namespace

// The places of the open windows are first copied into the globals, since the table's lines take
// their values from there when they are written.
void schreib_qvboot()
{
    const std::string datei = QvbootDatei(AktSetup);
    if (KursfensterZu == 0 && bildschirm_hooks::listenplatz_merken &&
        (!bildschirm_hooks::ListenfensterOffen || bildschirm_hooks::ListenfensterOffen(0)))
        core::Quiet([] { bildschirm_hooks::listenplatz_merken(0, KursfensterPlatz); });
    if (UserfensterZu == 0 && bildschirm_hooks::listenplatz_merken)
        core::Quiet([] { bildschirm_hooks::listenplatz_merken(1, UserfensterPlatz); });
    for (int16_t w = 1; w <= kChartFensterMax; ++w)
        if (bildschirm_hooks::chartplatz_merken && ChartGeladen[static_cast<std::size_t>(w)])
            core::Quiet([w] { bildschirm_hooks::chartplatz_merken(w); });
    core::Quiet(qfHauptfensterMerken);

    // The table's actions hold a reference to this object, so it must live as long as t, although
    // writing has no use for its contents.
    QvLesen unbenutzt;
    const std::vector<QvZeile> t = QvbootTabelle(unbenutzt);
    core::TextWriter out(datei);
    for (const QvZeile& z : t) {
        // A step puts no line into the file. Its action runs at this point, so the arrangement
        // file is written before the setup file itself is committed.
        if (z.form == QvForm::Schritt) {
            if (z.aktionen && z.aktionen->schreibSchritt) z.aktionen->schreibSchritt();
            continue;
        }
        out.line(QvZeileText(z));
    }
    // Written through a temporary file: a failed write leaves the old setup as it was.
    try {
        out.commit();
    } catch (const core::RuntimeError& e) {
        Padd2("F:schreib_qvboot" + e.text());
        DateiNichtGeschrieben(datei, e.number());
    }
    // Runs even when the commit failed, so the settings files do not depend on the setup file.
    for (int16_t w = 1; w <= kChartFensterMax; ++w)
        if (ChartFenster[static_cast<std::size_t>(w)].WP > 0)
            core::Quiet([w] { schreib_setdatei(qfSetdatei(w), w, ""); });
    if (bildschirm_hooks::SchreibVanaly) core::Quiet([] { bildschirm_hooks::SchreibVanaly(AktSetup); });
    if (bildschirm_hooks::SchreibWavestFenster) core::Quiet([] { bildschirm_hooks::SchreibWavestFenster(AktSetup); });
}

// AktSetup must already name the setup to be read.
void Holqvboot(int16_t modus)
{
    const auto start = std::chrono::steady_clock::now();
    SetupEreignis("Start holqvboot");
    const std::string datei = QvbootDatei(AktSetup);
    if (DateiDa(datei) != -1) {
        holqvboot_alt(modus);
        // With neither file present only the palettes are named and loaded.
        if (DateiDa(QvbootAltDatei(AktSetup)) != -1) SetupPalettenOhneDatei();
        // The old form holds no stacking order: the one kept from before may name only windows
        // that show a security now, or the windows of the setup left would open empty.
        for (std::size_t i = 1; i < ChartZOrder.size(); ++i) {
            // An entry is zeroed and the gap stays: 3, 12, 1 with window 12 empty becomes 3, 0, 1,
            // and the count below gives 2.
            const int32_t w = ChartZOrder[i];
            if (w >= 1 && w <= kChartFensterMax && ChartFenster[static_cast<std::size_t>(w)].WP <= 0) ChartZOrder[i] = 0;
        }
        ChartZOrderZahl = static_cast<int16_t>(std::count_if(ChartZOrder.begin() + 1, ChartZOrder.end(),
                                                             [](int32_t v) { return v != 0; }));
    } else {
        // Works on the records as they stand before the setup file replaces them, so the security
        // and interval in the names are the ones held until now.
        for (int16_t w = 1; w <= kChartFensterMax; ++w) {
            const ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
            if (c.WP > 0 && c.WP <= WPAnzahl[0]) core::Quiet([w] { lies_setdatei(qfSetdatei(w), w, 1); });
        }
        QvLesen lesen;
        lesen.modus = modus;
        const std::vector<QvZeile> t = QvbootTabelle(lesen);
        core::Lesebericht l(datei, QvTabelleGrenze(t), core::Lesebericht::Einteilung::Zeilen);
        // The result is not needed: a reading that ended early has kept what it got, and the work
        // after it runs all the same.
        QvTabelleLesen(t, l, lesen, "holqvbootNEU");
        QvbootBeschaedigtMelden(l);
        SetupNachLesen();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    Padd2("SL" + core::Str(static_cast<int32_t>(ms)));
}

}  // namespace tix
