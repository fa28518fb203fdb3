/*
 * Fills the shared tables at start by running a long list of loading steps. The folder names found
 * by the scan go into WPOrdner, sorted or in scan order, once the tables have their size; then
 * hb_systemDat reads the settings and the securities, and the remaining files follow. Almost every
 * step goes through hb_schritt, which keeps an error inside that step so that the next one still
 * runs. The flag hb_nachSystemDat decides whether such an error can be logged, and WPAnzahl[0]
 * carries the number of securities from one stage to the next.
 */
#include "tixmain/start/startup_loader.h"


#include "charts/palettes/palette_table.h"
#include "charts/setups/qvboot.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "feeds/transfer/trans_boersen.h"
#include "feeds/transfer/trans_treiber.h"
#include "formats/puffer_satz.h"
#include "mainwindow/main_form.h"

#include <algorithm>
#include <functional>

#include "alarms/alarm_sounds.h"
#include "alarms/grafik_datei.h"
#include "alarms/message_file.h"
#include "alarms/moving_average_alarms.h"
#include "alarms/sms_output.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/startup_tables.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/server_settings.h"
#include "core/settings_globals.h"
#include "tixmain/start/pointer_check.h"
#include "tixmain/start/program_start.h"
#include "core/start_files.h"
#include "core/status_label.h"
#include "addons/capture/printer_font.h"
#include "addons/infowindow2/info2_styles.h"
#include "addons/pictures/export_window.h"
#include "exchange/windows/auto_tick_export_window.h"
#include "core/system_dat.h"
#include "core/toolbars.h"
#include "data/quotes/pane_split.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/combinations_file.h"
#include "data/securities/folder_reader.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "realtime/combination_quotes.h"
#include "data/securities/symbol_maps.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/lists/update_search.h"

namespace tix {

int16_t ErsterStart = 0;

namespace {

// Must stay equal to feed::BisTrans in start_words.h, since Datenquelle is compared with it.
constexpr int16_t hb_FeedBtrans = 5;

// Errors are silent up to the settings file; afterwards the second error switch logs them.
bool hb_nachSystemDat = false;

void hb_schritt(const std::function<void()>& fn)
{
    // FehlerZeigen2 is read again for each step, so a change made by one step counts from the next
    // step on.
    if (hb_nachSystemDat && core::FehlerZeigen2) {
        core::StepWith([](const core::RuntimeError& e) { return "HolBoot " + e.text(); }, fn);
        return;
    }
    core::Quiet(fn);
}

// The stage's name as a log event: label and time without a blank.
void hb_stufe(const std::string& label)
{
    if (LogAufDisk) LogDirekt(label + ZeitHMS(core::clock::Now()));
}

// Compares the whole name, which must already be in capitals: "ALT" is skipped, "ALTDATA" is not.
bool hb_ausgenommen(const std::string& gross)
{
    static const char* const namen[] = {"SYSTEM", "TREVALON", "ALT", "KURSDATA", "ZENTKURS", "WAV", "USERDATA"};
    return std::any_of(std::begin(namen), std::end(namen), [&](const char* n) { return gross == n; });
}

// Every per-security table for numbers 0..bound, contents cleared.
void hb_dimensioniere(int16_t bound)
{
    DimensioniereWPTabellen(0);
    DimensioniereWPTabellen(bound);
    DimensioniereKombiTabellen(bound);
}

// Strips blanks and zero bytes in any mixture from the end only; a text made up of nothing else
// becomes empty, and leading blanks stay.
std::string hb_ohneEndBlanks(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// The b.i.s program must run before the Trans link is initialised.
void hb_bisStarten()
{
    // A window that is already there means the program runs, so no second one is started.
    if (FindeFenster(0, "bis.") != 0) return;
    const std::string programm = TransPfad + "bis.exe";
    if (DateiDa(programm) == 0) {
        Hinweis("Bitte BIS starten !", 0);
        return;
    }
    Starte(programm, 1, 0);
    const double beginn = core::clock::Now();
    while (FindeFenster(0, "bis.") == 0) {
        const double jetzt = core::clock::Now();
        // Clock values count days, so the factor 86400 gives seconds: a difference of 0.0001 is
        // 8.64 s and waits on, 0.00012 is 10.37 s and gives up. A change of day also ends the
        // wait, so a start at 23:59:58 waits about two seconds.
        if ((jetzt - beginn) * 86400.0 > 10.0 || core::Int(jetzt) != core::Int(beginn)) break;
        core::PumpEvents();
    }
    Warte(4);
}

void hb_systemDat(int16_t n)
{
    hb_schritt([] { LiesSystemDat(Kommandozeile); });
    hb_schritt([] { LiesServerEinstellungen(); });
    // Set only after both settings readers have run; from here on hb_schritt may log errors.
    hb_nachSystemDat = true;
    // Reading the folder and copying the ticker are separate steps, so an error in one security
    // stops neither its ticker copy nor the securities after it.
    for (int16_t i = 1; i <= n; ++i) {
        hb_schritt([i] { LiesOrdner(i); });
        hb_schritt([i] { WPTicker[static_cast<std::size_t>(i)] = hb_ohneEndBlanks(WPTabelle[static_cast<std::size_t>(i)].Ticker); });
    }
    hb_schritt(bis_abgleich);
    hb_schritt(btrans_abgleich);
    hb_schritt([] {
        if (DateiDa("qvswitch.inf") != 0) kontrakt_umstellung("qvswitch.inf", 0);
    });
    hb_schritt(SucheQvUpdate);
    hb_schritt([] {
        if (MainForm* f = Hauptfenster()) f->chartmenue_texte();
    });
    hb_stufe("TK Init");
    hb_schritt(TickZeigerPruefung);
    hb_schritt(lies_spreads);
    hb_schritt(LiesTcpIni);
    hb_schritt(TcpServerBeimStart);
}

}  // namespace

std::vector<std::string> SucheWertpapierOrdner(const std::vector<std::string>& pfade)
{
    std::vector<std::string> gefunden;
    for (const std::string& pfad : pfade) {
        // The files are looked up under the folder name as found; only the name in the result is
        // in capitals, while the search path keeps its spelling: "data/Demo1" is returned as
        // "data/DEMO1".
        for (const std::string& name : core::fs::ListDirs(pfad)) {
            const std::string gross = core::Cp1252Upper(name);
            if (hb_ausgenommen(gross)) continue;
            const std::string ordner = pfad + "/" + name;
            if (!core::fs::IsFile(ordner + "/kurs1.rel") && !core::fs::IsFile(ordner + "/extern.dat")) continue;
            // Tested before the entry is added, so the list holds at most kMaxWertpapiere folders;
            // further ones are left out without a notice.
            if (static_cast<int32_t>(gefunden.size()) >= formats::kMaxWertpapiere) return gefunden;
            gefunden.push_back(pfad + "/" + gross);
        }
    }
    return gefunden;
}

void HolBoot()
{
    hb_nachSystemDat = false;
    ErsterStart = 0;
    const std::string merkOrdner = core::fs::CurrentFolder();

    std::vector<std::string> gefunden(1);  // index 0 unused, as the tables
    // If reading the search paths fails, the list keeps only its unused element 0, so n becomes 0
    // and the start goes on without securities.
    hb_schritt([&] {
        const std::vector<std::string> pfade = lies_suchpfade();
        for (const std::string& o : SucheWertpapierOrdner(pfade)) gefunden.push_back(o);
    });
    const int16_t n = static_cast<int16_t>(gefunden.size() - 1);
    WPAnzahl[0] = n;
    ClientStatusText.assign(static_cast<std::size_t>(3) * static_cast<std::size_t>(n), '\0');

    hb_stufe("vor dims");
    // Leaves 100 numbers beyond the securities found: 12 folders give a bound of 112. It must come
    // before the folder names are stored, because they are written by index.
    hb_schritt([&] { hb_dimensioniere(static_cast<int16_t>(n + 100)); });
    hb_stufe("nach dims");

    if (DateiDa("sort.dat") != 0) {
        hb_stufe("vor sort");
        Padd2("Sortnames");
        hb_schritt([&] { Sortnames(gefunden, WPOrdner, WPAnzahl[0]); });
    } else {
        hb_stufe("statt sort");
        for (int16_t i = 1; i <= n; ++i) WPOrdner[static_cast<std::size_t>(i)] = gefunden[static_cast<std::size_t>(i)];
    }
    hb_stufe("1");
    hb_stufe("vor redim");
    gefunden.clear();

    hb_stufe("vor ladetools");
    hb_schritt(Ladetools);

    hb_stufe("system.dat");
    // Without system.dat, hb_systemDat does not run, so hb_nachSystemDat stays false and errors in
    // all later steps remain silent, whatever FehlerZeigen2 says.
    if (DateiDa("system.dat") != 0) {
        hb_systemDat(WPAnzahl[0]);
    } else {
        // A first start loads no security.
        WPAnzahl[0] = 0;
        hb_schritt([] { hb_dimensioniere(100); });
        ErsterStart = -1;
    }

    hb_stufe("Ende Holchartsetnames");
    hb_schritt(HolChartsetnames);
    hb_stufe("Holqvboot");
    // Needs the ErsterStart value settled by the system.dat branch above, so it cannot move before
    // it.
    hb_schritt([] { Holqvboot(ErsterStart); });
    hb_stufe("HolYBereiche");
    // Both calls share one step: an error that leaves HolYBereiche skips the default split as
    // well.
    hb_schritt([] {
        HolYBereiche(0);
        // A start without a screen setup file read no split of the setup.
        YSkalenVorgabeWoUngeteilt();
    });
    hb_stufe("LoadMessages");
    hb_schritt(LoadMessages);
    hb_stufe("LoadMuster");
    hb_schritt(LoadMuster);
    hb_stufe("Ge_lesen");
    hb_schritt(Ge_lesen);
    hb_stufe("HolFaxTexte");
    hb_schritt(HolFaxTexte);
    hb_stufe("HolDrucker");
    hb_schritt(HolDrucker);
    hb_stufe("PrinterLoadFont");
    hb_schritt(PrinterLoadFont);
    hb_stufe("LoadAlarmTabelle");
    hb_schritt(LoadAlarmTabelle);
    hb_stufe("SmsLesen");
    hb_schritt(SmsLesen);
    hb_stufe("LadeMakros");
    hb_schritt(LadeMakros);
    hb_stufe("Init Markttiefe");
    hb_schritt(lies_vudi);
    hb_stufe("Init VUDI");
    hb_schritt([] { Loadstyles("I2_Styles3.dat"); });
    hb_schritt([] { Padd2("I2 LoadStyles"); });
    if (Datenquelle == hb_FeedBtrans) {
        hb_schritt(LiesTransHapl);
        hb_schritt(hb_bisStarten);
        hb_schritt(TransInitExit);
    }
    hb_stufe("Ende Hol_boot");
    hb_schritt([] { Padd2("###!!!###"); });
    hb_schritt(ListenfensterStart);
    if (AutotickexportImmer != 0) hb_schritt(ZeigeAutoTickExport);
    if (CaptureTimerAktiv != 0) hb_schritt(ZeigeCaptureTimer);
    // Undoes any change of the current folder made by the steps above.
    core::fs::ChangeFolder(merkOrdner);
}

}  // namespace tix
