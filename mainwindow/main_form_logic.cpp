#include "mainwindow/main_form_logic.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/events.h"
#include "core/runtime/text_file.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/status_label.h"
#include "core/text_helpers.h"
#include "data/zones/zone_computation.h"
#include "charts/chart_record.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "formats/hapl_meldung.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tix {

int32_t ChartAufrufeRund = 0;
double VerarbeitungMsGesamt = 0;
int32_t LeerlaufMsGesamt = 0;
int32_t KurseVerarbeitetGesamt = 0;
int32_t MeldungenGesamt = 0;
uint32_t StatistikStart = 0;
uint32_t ProgrammStartMs = 0;
int32_t TickZaehler = 0;

int32_t ClientGeaendert = 0;
int32_t ClientUnveraendert = 0;
int16_t ClientBereit = 0;

namespace {

// Share of the elapsed milliseconds, 0 before any time has passed.
float mainLogicProzent(double ms, uint32_t seit, uint32_t jetzt)
{
    const uint32_t dauer = jetzt - seit;
    return dauer == 0 ? 0.0f : float(ms / dauer * 100.0);
}

std::string mainLogicOhneBlanks(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

void m5_1_click()
{
    if (MainForm* f = Hauptfenster()) f->m5_1_click();
}

void m5_2_click()
{
    if (MainForm* f = Hauptfenster()) f->m5_2_click();
}

bool Timer2StartErlaubt() { return StartBereit == 2 && Startautomatik == -1; }

bool HauptschleifeFrei()
{
    // The program's main loop is the first event loop; the tools that drive the start pump
    // events without one.
    return !core::InEventPump() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           QThread::currentThread()->loopLevel() <= 1;
}

bool Timer2Tick()
{
    if (!HauptschleifeFrei()) return false;
    if (Timer2StartErlaubt()) m5_1_click();
    return true;
}

int16_t LiesServerModus(int16_t bisher)
{
    if (DateiDa("qvserver.dat") != -1) return bisher;
    // One line: 1 for a server, 2 for a client; a mode the program does not know is normal mode.
    core::Lesebericht l("qvserver.dat", 256, core::Lesebericht::Einteilung::Zeilen);
    int16_t modus = 0;
    l.Zahl(modus, {0, 2, true});
    LeseberichtMelden(l, "Server- oder Client-Betrieb", LeseFolge::WerteErsetzt);
    return modus;
}

void UpdateResteLoeschen()
{
    if (DateiDa("qvupdate.tok") != -1) return;
    // A file name of the program folder a line, for at most as many files as a folder list holds.
    core::Lesebericht l("qvupdate.tok", std::size_t{32767} * 258, core::Lesebericht::Einteilung::Zeilen);
    std::string zeile;
    while (l.Zeile(zeile)) {
        if (!l.Genommen() || zeile.empty()) continue;
        Padd2("Lösche" + zeile);
        // A name from the list is one file of the program folder: no path, no wildcard.
        if (core::SafeName(zeile) && zeile.find_first_of("*?") == std::string::npos) LDatei(zeile);
    }
    LeseberichtMelden(l, "nach dem Update zu löschende Dateien", LeseFolge::ZeilenUebergangen);
    core::fs::Remove("qvupdate.tok");
}

void SetzeAktienordnerMenueRuf(std::function<void(const std::string&)> ruf) { AktienordnerMenueSetzen = std::move(ruf); }

std::string AktienordnerLaden()
{
    std::string pfad;
    Aktienordner_oeffnen(pfad);
    return AktienordnerPfad;
}

void mlist_init(int16_t max)
{
    Padd2("mlist_init");
    const int alt = static_cast<int>(Zeilentexte.size()) - 1;
    Zeilentexte.resize(static_cast<size_t>(std::max<int16_t>(max, 0)) + 1);
    const int16_t n = std::max<int16_t>(WPAnzahl[0], 0);
    ListenReihenfolge.resize(static_cast<size_t>(n) + 1, 0);
    SortReihenfolge.resize(static_cast<size_t>(n) + 1, 0);
    for (int s = std::max(1, alt + 1); s <= n; ++s) {
        ListenReihenfolge[static_cast<size_t>(s)] = static_cast<int16_t>(s);
        SortReihenfolge[static_cast<size_t>(s)] = static_cast<int16_t>(s);
    }
    Padd2("mlist_init vor sort2names");
    lies_sortu();
    Padd2("mlist_init nach sort2names");
}

std::string ZeilenMarker(int16_t s)
{
    const WPSatz& wp = WPTabelle[static_cast<size_t>(s)];
    std::string marker = wp.Art > 0 ? "--- " : wp.Art == 0 ? "ppp " : "xxx ";
    for (int w = 1; w <= kChartFensterMax; ++w) {
        const ChartSatz& c = ChartFenster[static_cast<size_t>(w)];
        if (c.WP != s || c.Intervall < 1 || c.Intervall > 3) continue;
        marker[static_cast<size_t>(c.Intervall - 1)] = wp.Art == 0 ? 'P' : static_cast<char>('0' + w % 10);
    }
    return marker;
}

void ZeilenTabellenAufbauen()
{
    const int16_t n = std::max<int16_t>(WPAnzahl[0], 0);
    mlist_init(n);
    for (int16_t s = 1; s <= n && static_cast<size_t>(s) < WPTabelle.size(); ++s) {
        const WPSatz& wp = WPTabelle[static_cast<size_t>(s)];
        std::string ticker = wp.Ticker;
        ticker.resize(24, ' ');
        Zeilentexte[static_cast<size_t>(s)] = ZeilenMarker(s) + ticker;
    }
}

namespace {

// The bar end times of every security, each ring rolled to today where it ran full.
void balkenzeiten_alle()
{
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s) {
        core::Quiet([s] {
            const std::string text = "Lese " + OrdnerVonWP(s);
            SetzeAnzeige(L_Uhrzeit, text);
            if (LogAktiv) Padd2(text);
        });
        WPSatz& wp = WPTabelle[static_cast<size_t>(s)];
        if (wp.Art <= 0) continue;
        // The master records are written after the loop: the events run here, once a security.
        core::PumpEvents();
        if (wp.Zeitzonen.ZAnzahl != 0) {
            // Zone 0 must hold the rings' own session before the zones are laid over them.
            core::Quiet([s] { ZoneNullFuellen(s); });
            std::array<double, 4> tag{};
            for (int k = 1; k <= 3; ++k) {
                const int z = wp.Zeitzonen.ZLast[k];
                if (z >= 0 && z <= 10) tag[static_cast<size_t>(k)] = wp.Zeitzonen.Zone[z].ZKLDate[k];
            }
            for (int16_t k = 1; k <= 3; ++k) {
                if (wp.Zeitzonen.ZLast[k] == 0) continue;
                core::Quiet([&, k] { Neuezonen1(s, k, wp.Zeitzonen, core::CLng(tag[static_cast<size_t>(k)])); });
            }
        }
        for (int16_t k = 1; k <= 3; ++k) core::Quiet([s, k] { nexttime(k, s); });
    }
}

}  // namespace

void balkenzeiten_vorbereiten()
{
    // A first start of the day rolls every ring and saves the master record after each
    // interval: each security's record is written once, after all its rings, and the files are
    // flushed together at the end instead of one each.
    StammSicherungenGesammelt(balkenzeiten_alle, true);
    SetzeAnzeige(L_Uhrzeit, "OK");
}


int HaplIntervall(int16_t ms) { return std::clamp<int>(ms, 50, 20000); }

void HaplWache(platform::winmsg::Bus& bus, uint32_t von, const std::function<void()>& starten)
{
    // While the program ends, the adapter it has told to shut down must not be started again.
    if (ProgrammEnde == -1) return;
    if (KursPause == 1) {
        HaplFenster = 0;
        const std::string titel = core::Cp1252Upper(formats::HaplMeldung::kAdapterCaption);
        for (const auto& w : bus.windows())
            if (core::Cp1252Upper(w.caption) == titel) {
                HaplFenster = w.handle;
                break;
            }
        if (HaplFenster != 0) {
            Padd2("QVHAPL REQ" + core::Str(static_cast<int32_t>(HaplFenster)));
            bus.post(HaplFenster, von, formats::HaplMeldung::WM_QVREQUEST, 0, 0);
            core::PumpEvents();
        } else {
            Padd2("Wo ist QVHAPL ?");
            if (starten) starten();
        }
    }
    KursPause = 1;
}

bool CircleRunde()
{
    if (CircleStart == 0) CircleStart = 1;
    const int n = WPAnzahl[0];
    for (int i = CircleStart; i <= CircleStart + n - 1; ++i) {
        const int s = (i - 1) % n + 1;
        if (static_cast<size_t>(s) >= ChartUpdateFaellig.size() || ChartUpdateFaellig[static_cast<size_t>(s)] != 1)
            continue;
        ChartUpdateFaellig[static_cast<size_t>(s)] = 0;
        ++ChartAufrufeRund;
        if (intake_hooks::chart_auffrischen) intake_hooks::chart_auffrischen(static_cast<int16_t>(s), 0);
        if (++CircleStart > n) CircleStart = 1;
        return true;
    }
    ChartsFaellig = 0;
    return false;
}

namespace {

void mainLogicClientPiep(int16_t s)
{
    if (ClientBereit == 1 && (WPTabelle[static_cast<size_t>(s)].Optionen & 0x400) && intake_hooks::MciBefehl)
        intake_hooks::MciBefehl("beep.wav");
}

void mainLogicClientKurs(int16_t s)
{
    if (ClientBereit == 1 && KurszeilenTabelle[static_cast<size_t>(s)].Last != 0) {
        if (Prioritaetssteuerung) {
            if (intake_hooks::prio_merken) intake_hooks::prio_merken(s, 1);
        } else {
            if (intake_hooks::liste_auffrischen) intake_hooks::liste_auffrischen(s, 3);
            if (intake_hooks::chart_auffrischen) intake_hooks::chart_auffrischen(s, 0);
        }
    }
    mainLogicClientPiep(s);
}

void mainLogicClientZeiger(int16_t s)
{
    if (ClientBereit == 1) {
        if (Prioritaetssteuerung) {
            if (intake_hooks::prio_merken) intake_hooks::prio_merken(s, 2);
        } else if (intake_hooks::chart_auffrischen) {
            intake_hooks::chart_auffrischen(s, 0);
        }
    }
    mainLogicClientPiep(s);
}

}  // namespace

bool ClientRunde()
{
    const int fehler = core::Step("TimerClient ", [] {
        LetzteKursZeit = core::clock::Now();
        LetzterTickMs = core::clock::TickCount();
        const ClientAbgleichErgebnis e = ClientAbgleich();
        if (!e.geaendert) {
            ++ClientUnveraendert;
            if (ClientUnveraendert % 100 != 0) return;
            Padd2("C/U=" + core::Str(ClientGeaendert) + core::Str(ClientUnveraendert));
        } else {
            ++ClientGeaendert;
        }
        // Per security the quote row first, then the pointers, as the counters are laid out.
        size_t k = 0, z = 0;
        while (k < e.kurszeilen.size() || z < e.zeiger.size()) {
            const int16_t s = std::min<int16_t>(k < e.kurszeilen.size() ? e.kurszeilen[k] : INT16_MAX,
                                                z < e.zeiger.size() ? e.zeiger[z] : INT16_MAX);
            if (k < e.kurszeilen.size() && e.kurszeilen[k] == s) {
                mainLogicClientKurs(s);
                ++k;
            }
            if (z < e.zeiger.size() && e.zeiger[z] == s) {
                mainLogicClientZeiger(s);
                ++z;
            }
        }
        ClientBereit = 1;
        core::PumpEvents();
    });
    if (fehler != 0) core::PumpEvents();
    return fehler == 0;
}

void StartEntwicklermodus()
{
    Entwicklermodus[0] = 0;
    if (DateiDa(SystemOrdner + EntwicklerMarker) == -1) {
        Entwicklermodus[0] = -1;
        ProtokollAn = 1;
    } else {
        TCPKursServerAn = 0;
    }
}

std::vector<std::string> StatistikZeilen(uint32_t jetztMs)
{
    using core::Str;
    const float p1 = mainLogicProzent(VerarbeitungMs, StatistikStart, jetztMs);
    const float p2 = mainLogicProzent(VerarbeitungMsGesamt, ProgrammStartMs, jetztMs);
    return {
        "VZeit:" + Str(VerarbeitungMs) + " " + mainLogicOhneBlanks(Zahl2L8(p1)) + "%" + " Ch:" +
            Str(ChartAufbauZaehler) + "(" + Str(ChartAufrufeRund) + ")" + " V./Int.:" + Str(KurseVerarbeitet) +
            " in" + Str(MeldungenMehrfach) + "/M" + Str(MeldungenEinzeln) + "/1",
        " HaplGes:" + Str(FeedMeldungen) + " VGes:" + Str(KurseVerarbeitetGesamt) + " in" + Str(MeldungenGesamt) +
            " ZTotal:" + Str(VerarbeitungMsGesamt) + "=" + Zahl2L8(p2) + "% Idle:" + Str(LeerlaufMs) + ">" +
            Str(LeerlaufMsGesamt)};
}

void MainTimer1Tick(platform::winmsg::Bus& bus, const std::function<void()>& haushalt)
{
    const auto schritt = [](const std::function<void()>& fn) {
        core::StepWith([](const core::RuntimeError& r) { return "F:MainTimer1 " + r.text(); }, fn);
    };
    schritt([] {
        ++TickZaehler;
        if (TickZaehler % 3 != 0) return;
        LeerlaufMsGesamt += LeerlaufMs;
        KurseVerarbeitetGesamt += KurseVerarbeitet;
        MeldungenGesamt += MeldungenMehrfach + MeldungenEinzeln;
        VerarbeitungMsGesamt += VerarbeitungMs;
        const uint32_t jetzt = core::clock::TickCount();
        for (const auto& zeile : StatistikZeilen(jetzt)) Padd3(zeile);
        ProtLetzte();
        StatistikStart = jetzt;
        LeerlaufMs = VerarbeitungMs = KurseVerarbeitet = MeldungenMehrfach = MeldungenEinzeln = 0;
    });
    if (haushalt) haushalt();
    if (ProgrammEnde == -1) ProgrammEndeSchritt(bus);
}

void ResetMainFormLogic()
{
    HauptRandBreite = 0;
    TwipsProPixel = 15;
    TitelleistenHoehe = RahmenPixel = AbsenderFrei = 0;
    KurslabelStil = 3;
    Zeilentexte.assign(1, std::string());
    ListenReihenfolge.assign(1, 0);
    ClientGeaendert = ClientUnveraendert = 0;
    ClientBereit = 0;
    VerarbeitungMs = LeerlaufMs = KurseVerarbeitet = MeldungenEinzeln = MeldungenMehrfach = 0;
    ChartAufbauZaehler = ChartAufrufeRund = FeedMeldungen = 0;
    VerarbeitungMsGesamt = 0;
    LeerlaufMsGesamt = KurseVerarbeitetGesamt = MeldungenGesamt = 0;
    StatistikStart = ProgrammStartMs = 0;
    TickZaehler = 0;
}

}  // namespace tix
