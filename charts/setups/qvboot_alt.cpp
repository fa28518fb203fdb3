// The old form of the screen setup, read when a setup has no file of the current form.
#include "charts/chart_record.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/qvboot_table.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_windows.h"
#include "charts/palettes/palette_table.h"
#include "core/damaged_files.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/skins.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"

namespace tix {
std::string QvbootAltDatei(int16_t setup)
{
    return setup <= 0 ? std::string("qvboot.dat") : "qvboot" + IStr(setup) + ".dat";
}

void holqvboot_alt(int16_t modus)
{
    ChartAutoRedraw = 1;
    KursfensterZu = 0;
    UserfensterZu = 1;
    SetupEreignis("Start holqvboot");
    const std::string datei = QvbootAltDatei(AktSetup);
    if (DateiDa(datei) != -1) return;
    for (int16_t w = 1; w <= 10; ++w) {
        const ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        if (c.WP > 0 && c.WP <= WPAnzahl[0])
            core::Quiet([w, &c] { lies_setdatei(SetdateiBasis(c.WP) + ".SE" + IStr(c.Intervall), w, 1); });
    }
    QvLesen lesen;
    lesen.modus = modus;
    const std::vector<QvZeile> t = QvbootAltTabelle(lesen);
    // One line for each entry of its table, none longer than an edit field.
    core::Lesebericht l(datei, t.size() * 1024, core::Lesebericht::Einteilung::Zeilen);
    const bool ganz = QvTabelleLesen(t, l, lesen, "holqvboot");
    QvbootBeschaedigtMelden(l);
    if (ganz) {
        if (DateiDa("Range.dat") == -1 || DateiDa("NoActive.dat") == -1) AktivSkin[0] = 0;
        if (bildschirm_hooks::SkinAnwenden) core::Quiet([] { bildschirm_hooks::SkinAnwenden(AktivSkin[0]); });
    }
    if (MenueZustand* m = Menues()) m->SetzeHaken("m2_1310", AktArrangement, true);
    SetupLiestArrangement = 0;
    SetupEreignis("Ende Bootdatei");
    try {
        SetupPalettenBenennen(10);
        int16_t n = 0;
        for (int16_t w = 1; w <= 10; ++w) chart_binden(w, n, false, true);
    } catch (const core::RuntimeError&) {
        // An error ends the per-window work; the rest of the reading still runs.
    }
    SetupNachLesen();
}

}  // namespace tix
