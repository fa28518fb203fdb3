// The feed start per feed kind (b.i.s server, Tenfore client, the others at once) and the start
// of the feed adapter qvhapl32: found on the bus or started, then told to start and asked for
// its first data.
#include "realtime/feed_link.h"
#include "realtime/feed_hook.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/started_adapter.h"
#include "core/status_label.h"
#include "data/securities/wp_satz.h"
#include "formats/hapl_meldung.h"
#include "platform/vendor/vendor_lookup.h"
#include "platform/winmsg/bus.h"

namespace tix {

std::string WinbisServerOrdner;

namespace {

namespace hm = formats::HaplMeldung;

constexpr int fsSendeMs = 10000;            // a feed adapter that does not answer is given up
constexpr const char* fsProgramm = "qvhapl32";
constexpr const char* fsServerDatei = "wbserver.exe";

int16_t fsProgrammFehltGemeldet = 0;  // the notice about the missing adapter came once
int16_t fsTenforeAntwort = 0;         // the Tenfore probe's last answer in this run
bool fsStartLaeuft = false;            // starte_hapl is running (its waits pump events)

// The window whose whole caption is the text, case ignored.
uint32_t fsFensterGenau(const std::string& caption)
{
    const std::string gesucht = core::Cp1252Upper(caption);
    for (const auto& w : FensterBus().windows())
        if (core::Cp1252Upper(w.caption) == gesucht) return w.handle;
    return 0;
}

// All messages to the feed adapter go synchronously with wParam 0 and lParam 0.
void fsSende(uint32_t msg)
{
    if (HaplFenster == 0) return;
    FensterBus().send(HaplFenster, HauptfensterHandle(), msg, 0, 0, fsSendeMs);
}

bool fsServerFenster(bool mitKlasse)
{
    // Mode 1: the caption's prefix with case counting; 128: the program kind, any case.
    return FindeFenster(1, "DDE-Server") != 0 || (mitKlasse && FindeFenster(128, "WBSERVERCLASS") != 0);
}

void fsAnzeige(const std::string& text) { SetzeAnzeige(L_Uhrzeit, text); }

// Lets messages run until the feed adapter has acknowledged (GL_QVHAPLQUIT) or the seconds have
// passed (or the clock went back past midnight), at most the given passes (0 = no limit, else as
// Warte counts them): an adapter that answers is not kept waiting.
void fsWarteAufQuittung(float sekunden, int32_t hoechstensDurchlaeufe)
{
    const float start = core::clock::Timer();
    for (int32_t durchlauf = 1;; ++durchlauf) {
        core::PumpEvents();
        const float jetzt = core::clock::Timer();
        if (GL_QVHAPLQUIT != 0 || jetzt - start > sekunden || jetzt < start ||
            (hoechstensDurchlaeufe > 0 && durchlauf > hoechstensDurchlaeufe))
            break;
    }
}

}  // namespace

void setze_abrufbereit() { AbrufBereit = -1; }

void winbis_start()
{
    if (fsServerFenster(true)) {
        AbrufBereit = -1;
        return;
    }
    std::string programm;
    if (!WinbisServerOrdner.empty()) {
        std::string ordner = WinbisServerOrdner;
        if (ordner.back() != '/' && ordner.back() != '\\') ordner += '/';
        if (DateiDa(ordner + fsServerDatei) == -1) programm = ordner + fsServerDatei;
    }
    if (programm.empty()) {
        Hinweis("Bitte starten Sie den Winbis DDE-Server", 0);
    } else {
        for (int versuch = 1; versuch <= 3; ++versuch) {
            fsAnzeige(versuch == 1 ? "Starte WINBIS-Server" : "Starte nochmal WINBIS-Server");
            Starte(BefehlsWort(programm), 2, 0);
            Warte(1);
            bool da = false;
            if (FindeFenster(0, "DDE-Server") != 0) {
                for (int i = 0; i < 21 && !da; ++i) {
                    Warte(3);
                    da = fsServerFenster(false);
                }
            } else {
                Warte(5);
                for (int i = 0; i < 21 && !da; ++i) {
                    Warte(3);
                    da = fsServerFenster(true);
                }
            }
            if (da) break;
            Padd2("Nach 60 Sec.läuft kein Server");
        }
        fsAnzeige("");
        if (FindeFenster(0, "schwerer Fehler") != 0) {
            fsAnzeige("!! Der Server meldet einen Fehler !!");
            AbrufBereit = 0;
        } else {
            AbrufBereit = -1;
        }
    }
    Warte(5);
}

void Check_Tenfore()
{
    int16_t antwort = 0;
    if (platform::vendor::Dienste().TenforeAbfrage(antwort)) {
        fsTenforeAntwort = antwort;
    } else {
        const std::string text = core::errorText(core::err::DllLaden);
        Padd2("Check_Tenfore" + text);
        Hinweis("Fehler in Check_Tenfore " + text + "? NA049_32.DLL", 0);
    }
    if (fsTenforeAntwort != 0) {
        AbrufBereit = -1;
    } else {
        AbrufBereit = 0;
        Hinweis("Der Tenfore-Client antwortet nicht !", 0);
    }
}

std::string HaplProgramm()
{
    const std::string pfad = SuiteProgramm(fsProgramm);
    return pfad != fsProgramm && DateiDa(pfad) == -1 ? pfad : std::string();
}

std::string HaplBefehl(const std::string& programm)
{
    const std::string p = BefehlsWort(programm);
    const std::string demo = p + " DEMO " + IStr(WPAnzahl[0]);
    switch (Datenquelle) {
    case 0: return DemoAbruf == 1 ? demo : p + " BIS2";
    case 1: return p + " TENFORE";
    case 2: return DemoAbruf == 1 ? demo : p + " SATQUOTE";
    case 3: return p;
    case 4: return p + " LORBANE";
    case 5: return p + " BTRANS";
    default: return {};
    }
}

void starte_hapl()
{
    // Its waits pump events: a menu entry or timer that calls it meanwhile must not start a
    // second adapter beside the one this call is waiting for.
    if (fsStartLaeuft) return;
    fsStartLaeuft = true;
    struct Ende {
        ~Ende() { fsStartLaeuft = false; }
    } ende;
    HaplFenster = fsFensterGenau(hm::kAdapterCaption);
    GL_QVHAPLQUIT = 0;
    if (HaplFenster != 0) {
        // An adapter already there (the one a killed run left) is this run's from now on, so that
        // it ends with this program like one it started; a process that is not the suite's
        // adapter program is never taken (GestartetesProgramm compares the program file).
        if (GestarteterAdapter() == 0)
            MerkeGestartetenAdapter(static_cast<int32_t>(FensterBus().processOf(HaplFenster)), HaplProgramm());
        Padd2("WM_QVRELOAD");
        fsSende(hm::WM_QVRELOAD);
        fsWarteAufQuittung(1.0f, 50000);
        if (GL_QVHAPLQUIT == 1) {
            Padd2("WM_QVSTART");
            fsSende(hm::WM_QVSTART);
            Padd2("WM_QVREQUEST");
            fsSende(hm::WM_QVREQUEST);
            md_schalten();
        } else {
            Padd2("Kein HAPLQUIT");
            // One that does not answer is ended for sure before a new one starts: asked first,
            // then by signal, so that no second adapter and demo server run beside the new ones.
            if (GestarteterAdapter() != 0) {
                GestartetenAdapterBeenden(FensterBus(), 0);
            } else {
                fsSende(hm::WM_QVSHUTDOWN);
                Warte(1);
            }
        }
    }
    HaplFenster = uint32_t(FindeFenster(0, hm::kAdapterCaption));
    if (HaplFenster != 0) return;

    // No adapter is started once the program is ending: nothing would end it.
    if (ProgrammEnde != 0) return;
    // Nor when the bus is refused: the adapter could never be reached, and every restart of
    // the watchdog would wait for it in vain.
    if (!BusBereit()) return;
    const std::string programm = HaplProgramm();
    if (programm.empty()) {
        if (fsProgrammFehltGemeldet == 0) {
            fsProgrammFehltGemeldet = 1;
            Hinweis("Das Programm QVHAPL32.EXE fehlt - bitte kontrollieren Sie das nach !", 0);
        }
        return;
    }
    const std::string befehl = HaplBefehl(programm);
    if (befehl.empty()) return;
    // An adapter without a window is ended first, the one this program started before and any
    // other that runs in this folder (a killed run left it while it was still coming up, or its
    // start hangs): this program runs one adapter (and its demo server) at most, however often
    // the watchdog restarts it.
    AdapterImOrdnerBeenden(FensterBus(), programm, Basispfad);
    Padd2("Starte QV-HAPL-32");
    // The adapter reads the ticker lists from its current folder: the program folder.
    MerkeGestartetenAdapter(Starte(befehl, 1, 0, Basispfad), programm);
    HaplFenster = fsFensterGenau(hm::kAdapterCaption);
    fsWarteAufQuittung(10.0f, 0);
    // The adapter's window may have come up only while we waited.
    if (HaplFenster == 0) HaplFenster = fsFensterGenau(hm::kAdapterCaption);
    if (GL_QVHAPLQUIT != 0) Padd2("GL_QVHAPLQUIT OK");
    else Padd2("Kein HAPLQUIT");
    Padd2("GL_QVHAPL32" + core::Str(int32_t(HaplFenster)));
    // Nothing goes to a window that is not there.
    if (HaplFenster == 0) return;
    fsSende(hm::WM_QVSTART);
    Padd2("WM_QVSTART");
    fsSende(hm::WM_QVREQUEST);
    Padd2("WM_QVREQUEST");
    md_schalten();
}

void md_schalten()
{
    const bool entwickler = Entwicklermodus[0] != 0;
    const bool mit = MarkttiefeEmpfangen != 0 && (entwickler || MTAnzahl > 0);
    fsSende(mit ? hm::WM_QVHAPL_MD : hm::WM_QVHAPL_NOMD);
    Padd2(std::string(entwickler ? "c " : "") + (mit ? "Mit MT" : "Ohne MT"));
}

namespace feed_intern {
void FeedStartZuruecksetzen()
{
    WinbisServerOrdner.clear();
    fsProgrammFehltGemeldet = 0;
    fsTenforeAntwort = 0;
}
}  // namespace feed_intern

}  // namespace tix
