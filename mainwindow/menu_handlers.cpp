#include "mainwindow/menu_handlers.h"

#include "alarms/object_hooks.h"
#include "charts/chart_record.h"
#include "charts/system_bereich.h"
#include "charts/indicator_slot.h"
#include "core/boxes.h"
#include "core/farbwahl2.h"
#include "core/small_settings_files.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/print_start_files.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/password_hash.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "core/toolbars.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/menu_tree.h"
#include "mainwindow/sound.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "mainwindow/ticker_tape.h"
#include "realtime/feed_link.h"
#include "realtime/market_depth.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace tix {


namespace {

std::map<std::string, MenueHandler>& mhEigene()
{
    static std::map<std::string, MenueHandler> t;
    return t;
}

// A step of a handler: a failing one is passed over, as the program's handlers always did.
void mhSchritt(const std::function<void()>& fn) { core::Quiet(fn); }

bool mhZiel(const std::string& name, int16_t a = 0, int16_t b = 0, int16_t c = 0)
{
    return menue_ziele::Rufe(name, a, b, c);
}

bool mhLaeuft() { return AbrufInit != 0; }

// A dialog of another subsystem shown modally, with the alarm windows held back meanwhile.
void mhModal(const std::string& ziel, int16_t index = 0)
{
    ++AlarmVorneSperre;
    mhSchritt([&] { mhZiel(ziel, index); });
    --AlarmVorneSperre;
}

void mhHaken(const std::string& name, int16_t index, bool an)
{
    if (Menues()) Menues()->SetzeHaken(name, index, an);
}

bool mhHatHaken(const std::string& name, int16_t index) { return Menues() && Menues()->Haken(name, index); }

int16_t mhChartWP(int16_t n)
{
    return n >= 1 && n <= kChartFensterMax ? ChartFenster[static_cast<size_t>(n)].WP : int16_t(0);
}

void mhNeuWPLeeren() { NeuWP.assign(static_cast<size_t>(std::max<int16_t>(WPAnzahl[1], 0)) + 1, 0); }

// After securities were added: the chart settings dialog goes, the lists are built anew.
void mhNachNeuenWP()
{
    if (ChartEinstellGeladen) mhZiel("c_einstell_entladen");
    if (!mhZiel("form_init")) return;
    mhNeuWPLeeren();
}

void mhAlleChartsNeuAufbauen()
{
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        ChartFenster[static_cast<size_t>(n)].Bauart = 0;
        if (mhChartWP(n) != 0) mhZiel("chart_auffrischen", n);
    }
}

// The tick writer's scratch copy: every security's tick ring in a folder of its own below a
// temporary folder; the master records and folders come back afterwards.
struct mhKratzKopie {
    std::filesystem::path ordner;
    std::vector<WPSatz> wps;
    std::vector<std::string> wpOrdner;
    int16_t serverModus = 0;
    mhKratzKopie()
    {
        wps = WPTabelle;
        wpOrdner = WPOrdner;
        serverModus = ServerModus;
        ServerModus = 0;
        std::error_code ec;
        ordner = std::filesystem::temp_directory_path(ec) / ("veltrax-ticks-" + std::to_string(core::clock::TickCount()));
        std::filesystem::create_directories(ordner, ec);
        for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPOrdner.size(); ++s) {
            const std::filesystem::path ziel = ordner / std::to_string(s);
            std::filesystem::create_directories(ziel, ec);
            for (const char* datei : {"trades.re2", "trades.bi2"}) {
                const std::string quelle = core::fs::Resolve(OrdnerVonWP(s) + "/" + datei);
                if (core::fs::IsFile(quelle)) core::fs::Copy(quelle, (ziel / datei).string());
            }
            WPOrdner[static_cast<size_t>(s)] = ziel.string();
        }
    }
    ~mhKratzKopie()
    {
        WPTabelle = wps;
        WPOrdner = wpOrdner;
        ServerModus = serverModus;
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

TickSatz mhSuchTickSatz;

}  // namespace

void SetzeMenueHandler(const std::string& name, MenueHandler handler)
{
    if (handler)
        mhEigene()[name] = std::move(handler);
    else
        mhEigene().erase(name);
}

bool MenueBenutzbar(const MenuPunkt& punkt) { return punkt.ziel.empty() || menue_ziele::Da(punkt.ziel); }

// ---- "&Datei"

void m4_7_Click(int16_t index)
{
    AbrufwegModus = index;
    if ((index == 3 || index == 4) && mhLaeuft()) {
        Hinweis("Bitte zuerst 'Abruf beenden'", 0);
        return;
    }
    mhModal("Abrufweg", index);
}

void m50_1_Click()
{
    if (Entwicklermodus[0] || Datenquelle == 1) mhZiel("DBBrowser");
}

void m50_2_Click()
{
    AlteVersionenSichern = -1;
    Hinweis("Es werden zusätzlich zu den neuen auch die alten Dateiversionen gesichert", 0);
    Padd2("Sichere alle Ordner");
    mhSchritt([] {
        if (hooks::SichereAlleOrdner) hooks::SichereAlleOrdner();
    });
    AlteVersionenSichern = 0;
}

void m2_13_Click()
{
    if (Frage("Wirklich ?", 0, nullptr, 0, 0) != kAntwortJa) return;
    ProgrammEnde = -1;
    mhSchritt([] { LDatei("system.dat"); });
    mhSchritt([] { LDatei("qvbootX.dat"); });
    Hinweis("Bitte neu starten !", 0);
    if (menue_hooks::SofortBeenden) menue_hooks::SofortBeenden();
}

void m2_102_Click(int16_t index)
{
    switch (index) {
    case 0: mhZiel("Druckerauswahl"); break;
    case 1: {
        const std::string befehl = KonfigurierterBefehl("printe32.exe", "printe32.exe");
        const std::vector<std::string> teile = BefehlTeile(befehl);
        if (teile.empty()) return;
        if (DateiDa(teile.front()) != -1) {
            // Without the program the start says so ("Die Datei ... gibt es nicht !") and starts nothing.
            Starte(befehl, 1, 0);
            return;
        }
        std::string argumente;
        for (size_t i = 1; i < teile.size(); ++i) argumente += " " + teile[i];
        starte_und_warte(teile.front(), argumente, 1, "Einstellung Druckbereich");
        mhSchritt(HolDrucker);
        break;
    }
    case 2:
        ++AlarmVorneSperre;
        if (menue_hooks::Druckereinrichtung) menue_hooks::Druckereinrichtung();
        --AlarmVorneSperre;
        if (Frage("Damit Druckerwechsel oder Blattdrehung wirksam werden, muß jetzt ein Blatt ausgedruckt werden !", 0,
                  nullptr, 0, 0) == kAntwortJa)
            mhZiel("PrinterEndDoc");
        break;
    case 3: mhZiel("PrinterFontWahl", 1); break;
    default: break;
    }
}

void m2_181_Click() { Starte(KonfigurierterBefehl("bis_qv32.exe", "bis_qv32.exe kurs"), 1, 0); }

void m2_29_Click()
{
    mhSchritt([] { Starte(KonfigurierterBefehl("qvlaunch.exe", "qvlaunch.exe"), 1, 0); });
    if (Menues()) Menues()->SetzeSichtbar("m2_29", -1, false);
}

void m2_201_Click(int16_t index)
{
    if (index == 0) mhZiel("InternetUpdateDirekt");
    if (index == 2) mhZiel("InternetUpdate");
    if (index != 1) return;
    if (Frage("Sollen bereits ausgeführte Kontraktumstellungen nochmal abgearbeitet werden?", 0, nullptr, 0, 0) !=
        kAntwortJa)
        return;
    LetzteUmstellung = 0;
    InstrumentUmstellung = 0;
    mhZiel("kontrakt_umstellen");
}

int32_t m2_301_Click()
{
    namespace fs = std::filesystem;
    int32_t zahl = 0;
    std::error_code ec;
    const fs::path wurzel = fs::current_path(ec);
    // Regular files below the program folder only; links are neither followed nor changed.
    for (auto it = fs::recursive_directory_iterator(wurzel, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec || !fs::is_regular_file(st)) continue;
        if ((st.permissions() & fs::perms::owner_write) != fs::perms::none) continue;
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
        if (ec) {
            ec.clear();
            continue;
        }
        Padd2(it->path().string() + " Schreibschutz entfernt");
        ++zahl;
    }
    Hinweis("Es wurden " + core::Str(zahl) + " schreibgeschützte Dateien korrigiert", 0);
    return zahl;
}

// ---- "&Bearbeiten"

void m4_3_Click() { mhModal("GDEinstell"); }

void m4_9_Click()
{
    const int16_t vorher = WPAnzahl[0];
    mhModal("Spread");
    if (WPAnzahl[0] > vorher) mhNachNeuenWP();
}

void m4_11_Click()
{
    if (AktChart[0] == 0) {
        Hinweis("Bitte zuerst einen Chart anwählen!", 0);
        return;
    }
    mhZiel("user");
}

void m4_14_Click()
{
    const int32_t n = menue_hooks::GeAnzahl ? menue_hooks::GeAnzahl() : 0;
    if (n <= 0) {
        Hinweis("Es sind noch keine Linien gespeichert !", 0);
        return;
    }
    ++AlarmVorneSperre;
    for (int32_t i = 1; i <= n && menue_hooks::GeSchluessel; ++i) {
        const std::string k = menue_hooks::GeSchluessel(i);
        if (k.empty() || k[0] == '-') {
            if (menue_hooks::Ge_packen) menue_hooks::Ge_packen();
            break;
        }
    }
    mhSchritt([] { mhZiel("ge_list"); });
    --AlarmVorneSperre;
}

void m2_88_Click()
{
    AtomzeitMelden = 1;
    mhZiel("GetAtomZeit");
}

int32_t m2_89_Click()
{
    if (Datenquelle != 5) return 0;
    int32_t zahl = 0;
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s) {
        WPSatz& wp = WPTabelle[static_cast<size_t>(s)];
        const std::string symbol = core::Trim(wp.BisTransTicker);
        if (symbol.empty()) continue;
        const std::string neu = Entferne(symbol, ":");
        if (core::Trim(wp.Ticker) == neu) continue;
        Padd2(WPFeld(wp.Ticker, 24) + "->" + neu);
        wp.Ticker = WPFeld(neu, 24);
        ++zahl;
    }
    if (zahl > 0) Hinweis("Es wurden" + core::Str(zahl) + " Tickersymbole korrigiert!", 0);
    return zahl;
}

// ---- "&Anzeige"

void m2_002_Click()
{
    // The order form owns the trigger pads and their loop.
    if (orderform_calls::TriggerMenue) orderform_calls::TriggerMenue();
}

namespace {
// Window n (1..50) of a trade module or line system: marked open and shown; both log as "m81".
void mhModulFenster(int16_t n, int16_t& neues, int16_t (&offen)[51], const char* ziel)
{
    core::StepWith([](const core::RuntimeError& r) { return "m81 " + r.text(); }, [&] {
        if (n < 1 || n > 50) core::raiseError(core::err::Index);
        neues = n;
        offen[static_cast<size_t>(n)] = 1;
        mhZiel(ziel, n);
    });
}
}  // namespace

// The order form hands "TM<n>" signals only to modules opened here (TradeModulGeoeffnet).
void m2_0031_Click(int16_t n) { mhModulFenster(n, TradeModulIndex, TradeModulGeoeffnet, "TradeModul1"); }

void m81_Click(int16_t n) { mhModulFenster(n, NeuesVudiFenster, LinienSystemOffen, "Voruzezero"); }

void m2_0111_Click(int16_t n)
{
    AktUserfenster = n;
    mhSchritt(lies_sortu);
    mhZiel("Userfenster", n);
}

void m2_5111_Click()
{
    const bool an = !mhHatHaken("m2_5111", -1);
    mhHaken("m2_5111", -1, an);
    AlarmVorneSperre = static_cast<int16_t>(AlarmVorneSperre + (an ? -1 : 1));
}

void m2_27_Click()
{
    const bool an = !mhHatHaken("m2_27", -1);
    Hinweis("Alle Signale werden nun in eine Liste aufgenommen. Es sind jedoch nur die Signale des ZULETZT "
            "aktualisierten Wertpapiers sichtbar!",
            0);
    mhHaken("m2_27", -1, an);
    SignallisteAn = an ? -1 : 0;
}

namespace {
// "&Linien und Texte" and "Linien in &3 Intervallen zeigen": the mark is inverted, the switch
// follows it inverted (-1 = hidden), and all charts are drawn anew.
void mhLinienSchalter(const char* name, int16_t& aus)
{
    const bool an = !mhHatHaken(name, -1);
    mhHaken(name, -1, an);
    aus = an ? int16_t(0) : int16_t(-1);
    mhZiel("alle_charts_neu");
}
}  // namespace

void m2_4_Click()
{
    ProtokollAn = 1;
    ProtokollSichtbar = 1;
    mhZiel("protokol");
    if (Datenquelle == 5) mhZiel("BTransProtokoll");
}

void m2_24_Click()
{
    GdxGleitendeTrades = 500;
    GdxTyp = 1;
    mhZiel("GDXINIT");
}

void m2_26_Click(int16_t index)
{
    MausWarten();
    if (PivotTage == 0) {
        const std::string t = EingabeBox("Wieviele Tage Pivot-Linien einzeichnen ?", "Pivotlinien", "3");
        // A count the guard refuses is named and draws none; a taken one is held to 0..50.
        double tage = 0;
        ZahlFeld("Tage Pivot-Linien", t, core::Zahlbereich{-2147483648.0, 2147483647.0, true}, tage);
        PivotTage = static_cast<int16_t>(std::clamp(tage, 0.0, 50.0));
    }
    const uint32_t start = core::clock::TickCount();
    // pivot_texte: security, chart window (0 none), delete the security's earlier pivot objects.
    if (index == 0) {
        const int16_t n = AktChart[0];
        if (n != 0) mhZiel("pivot_texte", mhChartWP(n), n, 1);
    } else if (index == 1) {
        for (int16_t n = 1; n <= kChartFensterMax; ++n)
            if (mhChartWP(n) != 0) mhZiel("pivot_texte", mhChartWP(n), n, 1);
    } else if (index == 2) {
        mhZiel("Ge_loeschen_Pivot");
        for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
            core::PumpEvents();
            mhZiel("pivot_texte", s, 0, 0);
        }
    }
    if (index != 1) Padd2("PV" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
    MausNormal();
    const int32_t n = menue_hooks::GeAnzahl ? menue_hooks::GeAnzahl() : 0;
    if (index >= 1 && n > 2000) Hinweis("Es sind jetzt " + core::Str(n) + " Linien gespeichert!", 0);
    mhAlleChartsNeuAufbauen();
}

void m2_72_Click()
{
    UntereToolbar = UntereToolbar != 0 ? int16_t(0) : int16_t(1);
    mhHaken("m2_72", -1, UntereToolbar != 0);
    mhZiel("SetzeLaufband");
}

void m2_72a_Click()
{
    const bool an = !mhHatHaken("m2_72a", -1);
    mhHaken("m2_72a", -1, an);
    ToolbarGross = an ? int16_t(-1) : int16_t(0);
    Ladetools();
}

void m2_74_Click()
{
    LaufbandAn = mhHatHaken("m2_74", -1) ? int16_t(0) : int16_t(1);
    mhHaken("m2_74", -1, LaufbandAn != 0);
    mhZiel("SetzeLaufband");
}

// ---- "&Charts"

std::vector<std::pair<int16_t, int16_t>> ChartAnzeigeFenster(int16_t wahl)
{
    switch (wahl) {
    case 0:
    case 1:
    case 2: return {{wahl, 0}};
    case 3: return {{0, 1}};
    case 4: return {{0, 10}};
    case 5: return {{0, 100}};
    case 6: return {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 10}, {0, 100}};
    default: return {};
    }
}

void mca_Click(int16_t s)
{
    if (Menues()) {
        for (int16_t k = 1; k <= 3; ++k) {
            const auto& tab = IntervallTabelle[static_cast<size_t>(k)];
            const float m = s >= 0 && static_cast<size_t>(s) < tab.size() ? tab[static_cast<size_t>(s)].IntervallMinuten : 0;
            Menues()->SetzeText("popup3", static_cast<int16_t>(k - 1), core::Str(m) + "-Minuten");
        }
        Menues()->SetzeText("popup3", 3, "1-Ticks");
        Menues()->SetzeText("popup3", 4, "10-Ticks");
        Menues()->SetzeText("popup3", 5, "100-Ticks");
        Menues()->SetzeText("popup3", 6, "alles");
    }
    // A popup closed without a choice opens nothing.
    if (!menue_hooks::ChartAnzeigenPopup || !menue_hooks::ChartAnzeigenPopup()) return;
    for (const auto& [intervall, ticks] : ChartAnzeigeFenster(ChartAnzeigeWahl))
        mhZiel("oeffne_chart", s, intervall, ticks);
}

void m_89_Click()
{
    if (MTFensterZahl <= 4) {
        ++MTFensterZahl;
        mhZiel("MarktTiefe", MTFensterZahl);
        return;
    }
    for (int16_t w = 1; w <= kMTFensterMax; ++w)
        if (MTFensterNr[static_cast<size_t>(w)] == 0) {
            mhZiel("MarktTiefe", w);
            return;
        }
    Hinweis("Max.Anzahl von MT-Fenstern erreicht", 0);
}

void m3_66_Click()
{
    for (int16_t n = 1; n <= kChartFensterMax; ++n)
        if (mhChartWP(n) != 0) mhZiel("setze_bereich", n, 12);
}

void m2_104_Click(int16_t index)
{
    bool charts = false;
    for (int16_t n = 1; n <= kChartFensterMax; ++n) charts = charts || mhChartWP(n) != 0;
    if ((index == 1 && !charts) || (index == 0 && AktChart[0] == 0)) {
        Hinweis(index == 1 ? "Es ist kein Chart geöffnet" : "Zuerst einen Chart anklicken", 0);
        return;
    }
    // The printer or PDF file first; a cancelled dialog prints nothing.
    if (menue_hooks::Druckdialog && !menue_hooks::Druckdialog()) return;
    if (index == 1) {
        // All charts into one job, one page each (one PDF file holds them all).
        mhZiel("druck_sammeln", 1);
        for (int16_t n = 1; n <= kChartFensterMax; ++n)
            if (mhChartWP(n) != 0) {
                mhZiel("setze_bereich", n, 5);
                Warte(0.3f);
            }
        mhZiel("druck_sammeln", 0);
        return;
    }
    mhZiel("setze_bereich", AktChart[0], 5);
}

void m2_106_Click(int16_t index) { mhZiel("Keyhandler", index == 0 ? int16_t(-126) : int16_t(-125)); }

void m3_92_Click()
{
    const uint32_t start = core::clock::TickCount();
    mhZiel("alle_charts_auffrischen");
    Padd2("Alle Charts" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

// "&Simulation 1" .. "&Simulation 4" are items 1..4; the replay's targets count windows from 0.
void m72_Click(int16_t n)
{
    mhZiel("Simulation", static_cast<int16_t>(n - 1));
    mhZiel("SimulationChartsVerschieben", static_cast<int16_t>(n - 1));
}

// ---- small top-level menus and popups

void m999_Click()
{
    std::error_code ec;
    std::vector<std::string> dateien;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path(ec), ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && core::Cp1252Lower(DateiEndung(name)) == "wav") dateien.push_back(name);
    }
    std::sort(dateien.begin(), dateien.end());
    for (const std::string& d : dateien) {
        if (menue_hooks::KlangUndWarten)
            menue_hooks::KlangUndWarten(d);
        else
            SpieleKlang(d);
    }
}

void mx_2_Click()
{
    Prioritaetssteuerung = Prioritaetssteuerung != 0 ? int16_t(0) : int16_t(1);
    mhHaken("mx_2", -1, Prioritaetssteuerung != 0);
    if (Prioritaetssteuerung) {
        mhZiel("prio_muster");
        mhZiel("prio_aufgaben");
        mhZiel("TimerProb", 1);
    } else {
        mhZiel("TimerProb", 0);
    }
}

void m_102_click()
{
    if (KeineRueckmeldungen) {
        KeineRueckmeldungen = 0;
        if (Menues()) Menues()->SetzeText("m_test", 8, "Rückmeldungen AUS");
    } else {
        KeineRueckmeldungen = 1;
        if (Menues()) Menues()->SetzeText("m_test", 8, "Rückmeldungen AN");
    }
}

void mlp2_Click(int16_t index)
{
    const int16_t liste = PopupAufUserfenster != 0 ? int16_t(1) : int16_t(0);
    switch (index) {
    case 0: mhZiel("suchen", liste); break;
    case 1:
        mhZiel("kursfenster_einstellen", PopupAufUserfenster);
        mhZiel("init", liste);
        mhZiel("Form_Resize", liste);
        break;
    case 2:
        mhZiel("zeichensatz_waehlen", liste ? int16_t(4) : int16_t(1));
        mhZiel("Form_Resize", liste);
        break;
    case 3: {
        int32_t& farbe = Farbtabelle[liste ? 57 : 22];
        mhSchritt([&] { FarbWahl(farbe); });
        mhZiel("Hintergrund", liste);
        break;
    }
    case 4:
    case 5: mhSchritt([&] { FarbWahl(Farbtabelle[index == 4 ? 58 : 59]); }); break;
    case 6:
        SpaltenZahl = static_cast<int16_t>(SpaltenZahl + 1 > 3 ? 0 : SpaltenZahl + 1);
        mhZiel("init", liste);
        mhZiel("Form_Resize", liste);
        if (userfenster_neu) {
            if (KursfensterZu == 0) userfenster_neu(0, 1);
            if (UserfensterZu == 0) userfenster_neu(1, 1);
        }
        break;
    case 7: mhZiel("useredit"); break;
    case 8:
        mhZiel("init", liste);
        mhZiel("Form_Resize", liste);
        break;
    case 9: mhZiel("mlsort"); break;
    case 10: mhZiel("kursfenster_zeigen", PopupAufUserfenster); break;
    default: break;
    }
}

void popup1_Click(int16_t index)
{
    mhSchritt([index] {
        if (index == 0) {
            PopupEinstellArt = 0;
            mhZiel("Popupeinstell", 0);
        } else if (static_cast<size_t>(index) < PopupZeichenBefehle.size()) {
            mhZiel("setze_zmodus", PopupZeichenBefehle[static_cast<size_t>(index)]);
        }
    });
}

void popup2_Click(int16_t index)
{
    mhSchritt([index] {
        if (index == 0) {
            PopupEinstellArt = 1;
            mhZiel("Popupeinstell", 1);
        } else if (static_cast<size_t>(index) < PopupIndikatoren.size()) {
            indikator_hinzu(core::Str(static_cast<int16_t>(PopupIndikatoren[static_cast<size_t>(index)] - 1)));
        }
    });
}

// ---- "&Indikatoren"

int16_t IndikatorTyp(const std::string& name, int16_t index)
{
    static const std::map<std::string, std::vector<int16_t>> typen = {
        {"mcp_100", {-1, 33, 46, -1, 28, -1, 40, 30, 4,  -1, -1, 51, 0,  45, -1, 7,  -1, -1, 0,  -1, 2,
                     26, 27, -1, 44, 1,  50, 6,  -1, -1, 41, 65, 48, 36, 32, -1, 29, 94, 95, 96, 97, 98}},
        {"mCP_1001", {38, 39}},
        {"mCP_1002", {58, 57}},
        {"mCP_1003", {66, 67}},
        {"mCP_1004", {37, 34, 35}},
        {"mCP_1005", {63, 64, 61, 62, 59, 60}},
        {"mCP_1006", {55, 56}},
        {"mCP_1007", {8, 9}},
        {"mCP_1008", {3, 49}},
        {"mCP_1009", {42, 43}},
        {"mCP_1010", {47, 54}},
        {"mCP_1011", {76, 78, 77, 79}},
        {"mCP_1012", {12, 13, 10, 11}},
        {"mCP_1013", {52, 53}},
    };
    const auto it = typen.find(name);
    if (it == typen.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return -1;
    return it->second[static_cast<size_t>(index)];
}

void indikator_hinzu(const std::string& typ)
{
    const double t = core::Val(typ);
    if (t < 0) return;
    mhZiel("indikator_hinzu", static_cast<int16_t>(t));
}

// ---- chart popups

void m_cp01_Click()
{
    if (Menues() && Menues()->Aktiv("m2_002", -1)) m2_002_Click();
    AktChart[1] = -1;
}

// The range of today's ticks of chart window w from its start hour, as the wave stop and grid
// windows read it.
void SystemBereichHeute(int16_t w)
{
    const int16_t s = mhChartWP(w);
    PrognoseChart = w;
    const double heute = core::Int(core::clock::Now());
    int32_t von = 0, bis = 0;
    TickSatz t{};
    mhSchritt([&] { suche_tick(s, heute, 2, von, t); });
    PrognoseStartkurs = t.Kurs;
    mhSuchTickSatz = t;
    mhSchritt([&] { suche_tick(s, heute + 1 - 0.001, 1, bis, t); });
    if (von == 0 || bis == 0) von = bis = 0;
    PrognoseVonTick = von;
    PrognoseBisTick = bis;
    PrognoseWP = s;
    PrognoseArt = PrognoseIntervall = PrognoseModus = 1;
    SystemBereich = {};
    SystemBereich.ChartNr = w, SystemBereich.WPNr = s, SystemBereich.TickVon = von, SystemBereich.TickBis = bis;
    SystemBereich.Startkurs = PrognoseStartkurs, SystemBereich.TicksProBar = 1, SystemBereich.Intervall = 1;
    SystemBereich.Modus = 1;
}

// "Dododeru Fenster n" / "Dadezerudi Fenster n": inside a chart's range choice only the number
// (the chart opens the window on its range); from the main menu window n opens on today's
// ticks of the active chart.
namespace {
void mhSystemfensterHeute(const char* ziel, int16_t& fensterNr, int16_t n, bool ausChartWahl)
{
    fensterNr = n;
    if (ausChartWahl) return;
    if (AktChart[0] == 0) {
        Hinweis("Zuerst einen Chart anklicken", 0);
        return;
    }
    SystemBereichHeute(AktChart[0]);
    mhZiel(ziel, n);
}
}  // namespace

void mwv1_Click(int16_t n, bool ausChartWahl) { mhSystemfensterHeute("Dododeru", DododeruFenster, n, ausChartWahl); }

void mrm1_Click(int16_t n, bool ausChartWahl) { mhSystemfensterHeute("Dadezerudi", DadezerudiFenster, n, ausChartWahl); }

void m_cp1_Click(int16_t index)
{
    AktChart[1] = index;
    const int16_t w = AktChart[0];
    ChartSatz* c = w >= 1 && w <= kChartFensterMax ? &ChartFenster[static_cast<size_t>(w)] : nullptr;
    switch (index) {
    case 0:
    case 6: break;
    case 1:
        if (!c) return;
        if (InfofensterArt == 0) InfofensterArt = 2;
        if ((InfofensterArt & 1) == 0) c->Infofenster = 0;
        mhZiel("setze_zmodus", 1);
        if (c->Infofenster != -1 && (InfofensterArt & 1)) c->Infofenster = -1;
        if ((InfofensterArt & 2) && c->Info2StilNr == -1) c->Info2StilNr = 0;
        mhZiel("Infofenster_zeigen", w);
        c->Bauart = 0;
        mhZiel("chart_auffrischen", w);
        break;
    case 2:
        if (ZModus == 25)
            m_cp1_Click(1);
        else
            mhZiel("setze_zmodus", 25);
        break;
    case 3: mhZiel("WPInfo", mhChartWP(w)); break;
    case 4: mhZiel("ZeigeTradeedit"); break;
    case 5: mhZiel("Kursliste"); break;
    case 7: mhZiel("setze_bereich", w, 3); break;
    case 8: mhZiel("Infoedit", w); break;
    case 9:
        SystemBereichHeute(w);
        DododeruFenster = 1;
        for (int16_t i = 1; i <= 5; ++i)
            if (!(menue_hooks::DododeruGeladen && menue_hooks::DododeruGeladen(i))) {
                DododeruFenster = i;
                break;
            }
        mhZiel("Dododeru", DododeruFenster);
        break;
    case 10: mhZiel("setze_zmodus", 26); break;
    case 11: mhZiel("setze_zmodus", 21); break;
    case 12: mhZiel("setze_zmodus", 29); break;
    case 13: mhZiel("setze_zmodus", 27); break;
    case 14: mhZiel("setze_zmodus", 28); break;
    case 15: mhZiel(Datenquelle == 5 ? "BTransImport" : "LorbaneImport", mhChartWP(w)); break;
    case 16: mhZiel("setze_zmodus", 30); break;
    case 17:
        mhZiel("DatenExport");
        if (c) c->Bauart = 0;
        mhZiel("chart_auffrischen", w);
        break;
    default: Hinweis("!", 0); break;
    }
}

void m_cp21_Click(int16_t index)
{
    const int16_t w = AktChart[0];
    switch (index) {
    case 0:
        if (AktIndikator <= 12) {
            m_cp21_Click(2);
            return;
        }
        if (w >= 1 && w <= kChartFensterMax && AktIndikator <= 20)
            Indikatoren[static_cast<size_t>(w)][static_cast<size_t>(AktIndikator)].Darstellung = 0;
        mhZiel("setze_aktchart", w);
        EinstellVomPopup = -1;
        mhZiel("c_einstell_anwenden", w);
        EinstellVomPopup = 0;
        break;
    case 1:
        if (AktIndikator > 12) {
            mhZiel("indikator_einstellen", w, AktIndikator);
            return;
        }
        m_cp21_Click(2);
        break;
    case 2:
        mhZiel("setze_aktchart", w);
        mhZiel("c_einstell", w);
        break;
    case 3: {
        const int16_t teile = w >= 1 && w <= kChartFensterMax ? ChartFenster[static_cast<size_t>(w)].Unterfenster : int16_t(0);
        if (teile <= 0) {
            Hinweis("Es gibt nur einen Chartbereich", 0);
            return;
        }
        mhModal("Sizer", w);
        for (int16_t n = 1; n <= kChartFensterMax; ++n)
            if (ChartFenster[static_cast<size_t>(n)].Unterfenster == teile) {
                ChartFenster[static_cast<size_t>(n)].Bauart = 0;
                mhZiel("chart_auffrischen", n);
            }
        break;
    }
    default: break;
    }
}

// ---- "&Diverse Tests"

std::string DatumsachsenText(int16_t schritt)
{
    static const char* const texte[] = {"STOP nach Datumsachse aktivieren", "Doevents", "0.005 sec", "0.05 sec",
                                        "0.1  sec", "weiter"};
    return schritt >= 0 && schritt <= 5 ? texte[schritt] : std::string();
}

void SetzeBenchmarkCode(const std::string& code) { BenchmarkCodeHash = core::PasswortHash(code, 1000); }

bool BenchmarkCodeStimmt(const std::string& code)
{
    if (BenchmarkCodeHash.empty()) SetzeBenchmarkCode("zj");
    return !code.empty() && core::PasswortPruefen(code, BenchmarkCodeHash);
}

std::vector<std::string> TickBenchmark(int32_t anzahl)
{
    std::vector<std::string> meldungen;
    if (WPAnzahl[0] <= 0) return meldungen;
    const mhKratzKopie kopie;
    uint32_t start = core::clock::TickCount();
    for (int32_t i = 1; i <= anzahl; ++i) schreib_trade2(static_cast<int16_t>(i % WPAnzahl[0] + 1), mhSuchTickSatz);
    meldungen.push_back("10000 Trades im Kreis rum" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
    start = core::clock::TickCount();
    for (int32_t i = 1; i <= anzahl; ++i) schreib_trade2(1, mhSuchTickSatz);
    meldungen.push_back("10000 Trades in 1 WP" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
    return meldungen;
}

void m_test_Click(int16_t index)
{
    switch (index) {
    case 0:
        mhSchritt([] {
            for (const auto& [datei, bis] : {std::pair<const char*, bool>{"LorBis_.tab", true}, {"LorBtrans_.tab", false}}) {
                core::TextWriter w(datei);
                for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s) {
                    const WPSatz& wp = WPTabelle[static_cast<size_t>(s)];
                    w.line(core::Trim(wp.LorbaneTicker) + "=" + core::Trim(bis ? wp.BisTicker : wp.BisTransTicker));
                }
                w.commit();
            }
        });
        break;
    case 5:
        ChartProtokollAn = ChartProtokollAn ? int16_t(0) : int16_t(-1);
        if (ChartProtokollAn == 0)
            Hinweis("Chartprotokoll ausgeschaltet", 0);
        else
            QApplication::beep();
        break;
    case 7: FensterProzLog = FensterProzLog ? int16_t(0) : int16_t(-1); break;
    case 8: m_102_click(); break;
    case 9: {
        const std::string code = EingabeBox("Paßwort (!schreibt wilde leere Trades!)", "", "");
        if (!BenchmarkCodeStimmt(code)) return;
        for (const std::string& m : TickBenchmark(10000)) Hinweis(m, 0);
        break;
    }
    case 12: {
        const bool an = !mhHatHaken("m_test", 12);
        mhZiel("Linienalarm_topmost", an ? 1 : 0);
        mhHaken("m_test", 12, an);
        break;
    }
    case 13: {
        const std::string text = EingabeBox("Text?", "", "");
        if (text.empty()) return;
        const int fehler = core::StepWith([](const core::RuntimeError&) { return std::string(); },
                                          [&] { nachricht_vormerken(text); });
        (void)fehler;
        break;
    }
    case 15: {
        bool gesetzt = false;
        for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s)
            gesetzt = gesetzt || WPTabelle[static_cast<size_t>(s)].TagesendeMerker != 0;
        if (gesetzt && Frage("Soll zwecks Test nochmal von vorn begonnen werden ?", 0, nullptr, 0, 0) == kAntwortJa)
            for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s)
                WPTabelle[static_cast<size_t>(s)].TagesendeMerker = 0;
        mhSchritt(tagesende_korrektur);
        break;
    }
    case 16: Hinweis("Dies ist ein Test", 0); break;
    case 17:
        DatumsachsenStopp = static_cast<int16_t>(DatumsachsenStopp + 1 > 5 ? 0 : DatumsachsenStopp + 1);
        if (Menues()) Menues()->SetzeText("m_test", 17, DatumsachsenText(DatumsachsenStopp));
        mhHaken("m_test", 17, DatumsachsenStopp != 0);
        break;
    default: {
        const MenuPunkt* p = MenuEintrag("m_test", index);
        if (p && !p->ziel.empty()) mhZiel(p->ziel, index);
        break;
    }
    }
}

// ---- drag-and-drop

void TextFallenLassen(const std::string& text)
{
    // The security dialog adds the security unseen (or shows the notice for a text without "=").
    int16_t neu = 0;
    mhSchritt([&] { neu = TransDropHauptfenster(text); });
    if (neu > 0) mhSchritt([neu] { mhZiel("oeffne_chart", neu, 1, 0); });
}

// ---- dispatch

bool MenueKlick(const std::string& name, int16_t index)
{
    if (const auto it = mhEigene().find(name); it != mhEigene().end()) {
        const MenueHandler h = it->second;
        h(index);
        return true;
    }
    static const std::map<std::string, MenueHandler> tabelle = {
        {"m4_7", m4_7_Click},
        {"m50_1", [](int16_t) { m50_1_Click(); }},
        {"m50_2", [](int16_t) { m50_2_Click(); }},
        {"m2_13", [](int16_t) { m2_13_Click(); }},
        {"m2_102", m2_102_Click},
        {"m2_181", [](int16_t) { m2_181_Click(); }},
        {"m2_29", [](int16_t) { m2_29_Click(); }},
        {"m2_201", m2_201_Click},
        {"m2_301", [](int16_t) { m2_301_Click(); }},
        {"m2_11", [](int16_t) { Dateibeenden(1); }},
        {"m4_3", [](int16_t) { m4_3_Click(); }},
        {"m4_9", [](int16_t) { m4_9_Click(); }},
        {"m4_11", [](int16_t) { m4_11_Click(); }},
        {"m4_14", [](int16_t) { m4_14_Click(); }},
        {"m4_16", [](int16_t) { mhModal("Systemedit"); }},
        {"m4_8", [](int16_t) { mhModal("mlsort"); }},
        {"m4_25", [](int16_t) { mhModal("mlsort"); }},
        {"m4_27", [](int16_t) { mhModal("syncedit"); }},
        {"m4_28", [](int16_t) { mhModal("KursKorrektur"); }},
        {"m4_29", [](int16_t) { mhModal("KontraktUmstellung"); }},
        {"m4_24", [](int16_t) { Toolbardesigner(); }},
        {"m4_36", [](int16_t) {
             PopupEinstellArt = 0;
             mhZiel("Popupeinstell", 0);
         }},
        {"m4_13", [](int16_t) { mhZiel("loesche_grafikart", 0); }},
        {"m4_122", [](int16_t) { mhZiel("loesche_grafikart", 1); }},
        {"m4_171", [](int16_t i) { mhZiel("loesche_grafikart", i == 0 ? 3 : 2); }},
        {"m2_88", [](int16_t) { m2_88_Click(); }},
        {"m2_89", [](int16_t) { m2_89_Click(); }},
        {"m2_91", [](int16_t) {
             Info2Modus[0] = 0;
             mhZiel("Info2Edit");
         }},
        {"m2_002", [](int16_t) { m2_002_Click(); }},
        {"m2_0031", m2_0031_Click},
        {"m81", m81_Click},
        {"m2_0111", m2_0111_Click},
        {"m2_5111", [](int16_t) { m2_5111_Click(); }},
        {"m2_27", [](int16_t) { m2_27_Click(); }},
        {"m2_21", [](int16_t) { mhLinienSchalter("m2_21", LinienTexteAus); }},
        {"m2_22", [](int16_t) { mhLinienSchalter("m2_22", LinienDreiIntervalle); }},
        {"m2_31", [](int16_t) {
             if (AktChart[0] != 0) mhZiel("ZeigeTradeedit", AktChart[0]);
         }},
        {"m2_4", [](int16_t) { m2_4_Click(); }},
        {"m2_24", [](int16_t) { m2_24_Click(); }},
        {"m2_26", m2_26_Click},
        {"m2_23", [](int16_t) { Starte(KonfigurierterBefehl("zinsfn32.exe", "zinsfn32.exe"), 1, 0); }},
        {"m74", [](int16_t) {
             if (DepotOffen == 0) mhZiel("ZeigeDepot", 1);
             mhZiel("QuickDepot");
         }},
        {"m2_7", [](int16_t i) { StarteProgramm(i); }},
        {"m2_72", [](int16_t) { m2_72_Click(); }},
        {"m2_72a", [](int16_t) { m2_72a_Click(); }},
        {"m2_74", [](int16_t) { m2_74_Click(); }},
        {"mca", mca_Click},
        {"m_89", [](int16_t) { m_89_Click(); }},
        {"m3_2", [](int16_t) { mhZiel("c_einstell", AktChart[0]); }},
        {"m3_5", [](int16_t) { mhZiel("Closeallcharts", 0); }},
        {"m3_66", [](int16_t) { m3_66_Click(); }},
        {"m2_104", m2_104_Click},
        {"m2_106", m2_106_Click},
        {"m3_7", [](int16_t) { mhModal("Chartsetload"); }},
        {"m3_8", [](int16_t) { mhModal("ChartsetSpeichern"); }},
        {"m3_91", [](int16_t i) { SyncGruppeMelden(i); }},
        {"m2_90", [](int16_t) { Hinweis("Range Setup Korrektur: in dieser Version gibt es hier nichts zu korrigieren.", 0); }},
        {"m3_92", [](int16_t) { m3_92_Click(); }},
        {"m72", m72_Click},
        {"m999", [](int16_t) { m999_Click(); }},
        {"mx_2", [](int16_t) { mx_2_Click(); }},
        {"m8_1", [](int16_t) { Hilfe(999); }},
        {"m8_2", [](int16_t) { HtmlHilfe(503); }},
        {"mlp2", mlp2_Click},
        {"popup1", popup1_Click},
        {"popup2", popup2_Click},
        {"popup3", [](int16_t i) { ChartAnzeigeWahl = i; }},
        {"mwv1", [](int16_t i) { mwv1_Click(i, false); }},
        {"mrm1", [](int16_t i) { mrm1_Click(i, false); }},
        {"m_cp01", [](int16_t) { m_cp01_Click(); }},
        {"m_cp1", m_cp1_Click},
        {"m_cp21", m_cp21_Click},
        {"M_CP99", [](int16_t) { m_cp21_Click(2); }},
        {"m_test", m_test_Click},
    };
    if (const auto it = tabelle.find(name); it != tabelle.end()) {
        it->second(index);
        return true;
    }
    if (IndikatorTyp(name, 0) != -1 || name == "mcp_100") {
        const int16_t typ = IndikatorTyp(name, index);
        if (typ >= 0) indikator_hinzu(core::Str(typ));
        return true;
    }
    // An item that only opens its target.
    if (const MenuPunkt* p = MenuEintrag(name, index); p && !p->ziel.empty()) return mhZiel(p->ziel, index);
    return false;
}

void ResetMenuHandlers()
{
    AlarmVorneSperre = SignallisteAn = LinienDreiIntervalle = ProtokollSichtbar = 0;
    AbrufwegModus = AtomzeitMelden = 0;
    Info2Modus = {};
    PopupAufUserfenster = PopupEinstellArt = 0;
    PopupZeichenBefehle.assign(1, 0);
    PopupIndikatoren.assign(1, 0);
    ChartAnzeigeWahl = 0;
    DododeruFenster = DadezerudiFenster = 1;
    NeuesVudiFenster = 0;
    for (auto& o : LinienSystemOffen) o = 0;
    MTFensterZahl = DatumsachsenStopp = FensterProzLog = ChartProtokollAn = 0;
    AktIndikator = EinstellVomPopup = ChartEinstellGeladen = 0;
    PrognoseChart = PrognoseWP = PrognoseIntervall = PrognoseModus = PrognoseArt = 0;
    PrognoseVonTick = PrognoseBisTick = 0;
    PrognoseStartkurs = 0;
    BenchmarkCodeHash.clear();
    mhSuchTickSatz = TickSatz{};
    menue_hooks::GeAnzahl = nullptr;
    menue_hooks::GeSchluessel = nullptr;
    menue_hooks::Ge_packen = nullptr;
    menue_hooks::DododeruGeladen = nullptr;
    menue_hooks::ChartGeladen = nullptr;
    menue_hooks::ChartAnzeigenPopup = nullptr;
    menue_hooks::SofortBeenden = nullptr;
    menue_hooks::KlangUndWarten = nullptr;
    menue_hooks::Druckereinrichtung = nullptr;
    menue_hooks::Druckdialog = nullptr;
    mhEigene().clear();
    SetzeMenueZustand(nullptr);
}

}  // namespace tix
