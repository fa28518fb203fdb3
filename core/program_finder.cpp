#include "core/program_finder.h"

#include "core/file_helpers.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/text_editor.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/process_signal.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/cp1252.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tix {

std::string FensterTitel;
int16_t WarteAufProgramm = 0;
int16_t AutoModus = 0;

namespace {

namespace wm = platform::winmsg;

wm::Bus* pfBus = nullptr;
bool pfRestartPending = false;
bool pfBusGemeldet = false;
std::string pfRestartProgram;
std::string pfRestartFolder;

struct PfEntry {
    int16_t nummer;
    std::vector<std::string> titel;  // captions tried in turn, prefix any case
    int16_t stil;
};

const std::vector<PfEntry>& pfMenu()
{
    static const std::vector<PfEntry> menu = {
        {0, {"b.i.s.", "WinBis", "bis.", "BIS."}, 1},
        {1, {"DDE-Server"}, 0},
        {2, {"DDE-Server"}, 0},
        {3, {"Programm-Manager"}, 0},
        {4, {"Datei-Manager"}, 3},
        {7, {"TREVALON-32"}, 1},
        {8, {}, 0},
        {9, {"Explorer"}, 3},
        {10, {"QV-HAPL-32"}, 0},
        {11, {"V E L T R A X"}, 1},
        {12, {"VID-UZ"}, 1},
        {13, {"Rechner"}, 1},
        {14, {"Gebührenrechner"}, 3},
    };
    return menu;
}

// The command of a program path: quoted when the path holds a blank, so it stays one word.
std::string pfCommandOf(const std::string& programm)
{
    return programm.find(' ') == std::string::npos ? programm : "\"" + programm + "\"";
}

// programme.ini holds a command for each menu entry and named program, with comment lines
// between them; each line at most as long as a text field takes.
constexpr std::size_t kProgrammeZeilen = 128;

// The lines of programme.ini that can be taken; a line with control characters is named and
// passed over, a file longer than its lines can be is not read.
std::vector<std::string> pfZeilen()
{
    std::vector<std::string> zeilen;
    if (DateiDa("programme.ini") != -1) return zeilen;
    core::Lesebericht l("programme.ini", kProgrammeZeilen * core::kTextzeileBytes, core::Lesebericht::Einteilung::Zeilen);
    std::string zeile;
    while (l.Zeile(zeile))
        if (l.Genommen()) zeilen.push_back(zeile);
    LeseberichtMelden(l, "Programmbefehle", LeseFolge::ZeilenUebergangen);
    return zeilen;
}

// The command set for the menu entry in programme.ini; nullopt when it sets none.
std::optional<std::string> pfConfigured(int16_t nummer)
{
    for (const auto& line : pfZeilen()) {
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '\'' || line[0] == '#' || eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        if (key.find_first_not_of(" 0123456789") != std::string::npos) continue;
        if (core::Val(key) != nummer) continue;
        const auto start = line.find_first_not_of(' ', eq + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::nullopt;
}

// The desktop's counterparts of the Windows programs: what they are, and a package to name
// when the desktop has none.
struct PfDesktop {
    int16_t nummer;
    const char* was;
    const char* paket;
};
constexpr PfDesktop kPfDesktop[] = {
    {4, "Dateimanager", "pcmanfm"},
    {8, "Texteditor", "mousepad"},
    {9, "Dateimanager", "pcmanfm"},
    {13, "Taschenrechner", "galculator"},
};

const PfDesktop* pfDesktop(int16_t nummer)
{
    for (const auto& d : kPfDesktop)
        if (d.nummer == nummer) return &d;
    return nullptr;
}

// A command line as Starte splits it: a word with blanks or quotes in quotes, a quote in it
// tripled.
std::string pfBefehlAus(const std::vector<std::string>& teile)
{
    std::string befehl;
    for (const std::string& t : teile) {
        if (!befehl.empty()) befehl += ' ';
        if (!t.empty() && t.find_first_of(" \t\"") == std::string::npos) {
            befehl += t;
            continue;
        }
        befehl += '"';
        for (const char c : t) befehl += c == '"' ? std::string("\"\"\"") : std::string(1, c);
        befehl += '"';
    }
    return befehl;
}

std::string pfProgrammordner()
{
    std::string ordner = Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad;
    while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
    return ordner;
}

std::string pfBuiltIn(int16_t nummer)
{
    switch (nummer) {
    case 0: {
        // The first of the b.i.s programs that exists; the stored Windows paths lose their drive.
        for (const char* p : {"c:\\winbis\\wbismain.exe", "c:\\winbis\\winbis.exe", "c:\\bis\\wbismain.exe",
                              "c:\\bis\\winbis.exe"}) {
            const std::string path = core::StoredToPath(p);
            if (DateiDa(path) == -1) return pfCommandOf(path);
        }
        return {};
    }
    // The file manager shows the program folder; the editor starts without a file.
    case 4:
    case 9: return pfBefehlAus(DesktopProgramm("inode/directory", pfProgrammordner()));
    case 7: return SuiteBefehl("trev32");
    case 8: return pfBefehlAus(TexteditorBefehl({}));
    case 11: return pfCommandOf(core::StoredToPath("c:\\veltrax\\veltrax.exe"));
    case 12: return "bis_qv.exe ZENT";
    case 13: return pfBefehlAus(DesktopProgrammDerKategorie("Calculator"));
    case 14: return pfCommandOf(WindowsOrdner + "qvcalc.exe");
    default: return {};
    }
}


void pfAtExit() { NeustartAusfuehren(); }

}  // namespace

void SetzeFensterBus(wm::Bus* bus) { pfBus = bus; }

wm::Bus& FensterBus() { return pfBus ? *pfBus : wm::Bus::instance(); }

std::string BusHinweis(const wm::Bus& bus)
{
    if (bus.available()) return {};
    const std::string& ordner = bus.folder();
    std::string warum, tun;
    switch (bus.folderProblem()) {
    case wm::BusFolderProblem::OtherOwner:
        warum = "Der Ordner " + ordner + " gehört einem anderen Benutzer.";
        tun = "Bitte lassen Sie ihn von seinem Besitzer oder von root löschen";
        break;
    case wm::BusFolderProblem::OpenToOthers:
        warum = "Der Ordner " + ordner + " ist für andere Benutzer offen.";
        tun = "Bitte schützen Sie ihn mit \"chmod 700 " + ordner + "\"";
        break;
    case wm::BusFolderProblem::NotAFolder:
        warum = ordner + " ist kein Ordner.";
        tun = "Bitte entfernen Sie es";
        break;
    default:
        warum = "Der Ordner " + ordner + " kann nicht angelegt werden.";
        tun = "Bitte legen Sie ihn an (nur für Sie: chmod 700)";
        break;
    }
    return "VELTRAX kann nicht mit seinen anderen Programmen sprechen (Kursversorgung, Orderbrücke, Tester): " + warum +
           " " + tun + " oder geben Sie mit der Umgebungsvariablen VELTRAX_BUS_DIR einen eigenen Ordner an, und starten "
           "Sie VELTRAX neu.";
}

bool BusBereit()
{
    wm::Bus& bus = FensterBus();
    if (bus.available()) return true;
    if (!pfBusGemeldet) {
        pfBusGemeldet = true;
        Padd2("Bus nicht verfügbar: " + bus.error());
        Hinweis(BusHinweis(bus), 0);
    }
    return false;
}

int32_t FindeFenster(int16_t modus, const std::string& text)
{
    wm::Bus& bus = FensterBus();
    const auto textOf = [modus](const wm::WindowInfo& w) { return modus >= 128 ? w.kind : w.caption; };
    if (const wm::Handle found = bus.find(modus, text)) {
        if (const auto info = bus.info(found)) FensterTitel = textOf(*info);
        return static_cast<int32_t>(found);
    }
    // The search looked at every window: the last one's text stays.
    const auto all = bus.windows();
    if (!all.empty()) FensterTitel = textOf(all.back());
    return 0;
}

int32_t FindeOderStarte(const std::string& titel, const std::string& befehl, int16_t fensterstil)
{
    int32_t fenster = FindeFenster(0, titel);
    if (fenster == 0 && !befehl.empty()) {
        Starte(befehl, fensterstil, 0);
        fenster = FindeFenster(0, titel);
    }
    return fenster;
}

void AktiviereFenster(int32_t fenster)
{
    if (fenster <= 0) return;
    wm::Bus& bus = FensterBus();
    bus.requestActivate(static_cast<wm::Handle>(fenster));
    bus.requestRestore(static_cast<wm::Handle>(fenster));
}

bool ProzessLaeuft(int32_t pid)
{
    return core::ProzessVorhanden(pid) == core::ProzessDa::ja && core::ProzessLebt(pid);
}

int64_t ProzessStartzeit(int32_t pid) { return core::ProzessStartzeit(pid); }

bool StarterProzess::laeuft() const
{
    return pid > 1 && ProzessLaeuft(pid) && ProzessStartzeit(pid) == startzeit;
}

std::string StarterText()
{
    const auto pid = static_cast<int32_t>(::getpid());
    return core::StrTrim(pid) + ":" + std::to_string(ProzessStartzeit(pid));
}

std::optional<StarterProzess> StarterAusUmgebung()
{
    const QByteArray text = qgetenv(kStarterVariable);
    qunsetenv(kStarterVariable);
    const auto teile = text.split(':');
    if (teile.size() != 2) return std::nullopt;
    bool ok1 = false, ok2 = false;
    StarterProzess s{teile[0].toInt(&ok1), teile[1].toLongLong(&ok2)};
    if (!ok1 || !ok2 || s.pid <= 1 || s.startzeit <= 0) return std::nullopt;
    return s;
}

bool ProzessEndeAbwarten(int32_t pid, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (ProzessLaeuft(pid)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

int32_t kill_prozess(int32_t pid)
{
    if (pid <= 1 || pid == static_cast<int32_t>(::getpid()) || !ProzessLaeuft(pid)) return 0;
    const core::ProzessMarke prozess = core::ProzessMarkieren(pid);
    // Only a program of the suite, which is on this user's bus, is ended: it is asked to close
    // first (it saves as on a normal exit) and only killed when it does not.
    wm::Bus& bus = FensterBus();
    wm::Handle fenster = 0;
    for (const auto& w : bus.windows())
        if (static_cast<int32_t>(w.pid) == pid) {
            fenster = w.handle;
            break;
        }
    if (fenster == 0) return 0;
    const int32_t erste = bus.endProgram(fenster, 5000) ? 1 : 0;
    if (ProzessLaeuft(pid)) {
        core::SignalAn(prozess, SIGKILL);
        ProzessEndeAbwarten(pid, 1000);
    }
    return erste + (ProzessLaeuft(pid) ? 0 : 100);
}

std::string ProgrammBefehl(int16_t nummer)
{
    // An entry left empty names no program: the desktop's own counts, as without the entry.
    if (const auto configured = pfConfigured(nummer); configured && !core::Trim(*configured).empty()) return *configured;
    return pfBuiltIn(nummer);
}

std::string KonfigurierterBefehl(const std::string& name, const std::string& vorgabe)
{
    const std::string gesucht = core::Cp1252Upper(name);
    for (const auto& line : pfZeilen()) {
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '\'' || line[0] == '#' || eq == std::string::npos) continue;
        if (core::Cp1252Upper(core::Trim(line.substr(0, eq))) != gesucht) continue;
        const auto start = line.find_first_not_of(' ', eq + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return vorgabe;
}

std::vector<std::string> BefehlTeile(const std::string& befehl)
{
    std::vector<std::string> teile;
    for (const QString& t : QProcess::splitCommand(QString::fromStdString(befehl))) teile.push_back(t.toStdString());
    return teile;
}

void StarteProgramm(int16_t nummer)
{
    const PfEntry* entry = nullptr;
    for (const auto& e : pfMenu())
        if (e.nummer == nummer) entry = &e;
    if (!entry) return;

    const std::string befehl = ProgrammBefehl(nummer);
    // An entry with neither a window nor a command to start tells the user where to set one;
    // a desktop program the machine lacks also what to install.
    const auto nichtEingerichtet = [&] {
        const std::string eintrag = core::StrTrim(static_cast<int32_t>(nummer)) + "=Programm mit Pfad";
        if (const PfDesktop* d = pfDesktop(nummer)) {
            Hinweis(std::string("Auf diesem Rechner ist kein ") + d->was + " eingerichtet. Bitte installieren Sie einen, "
                    "z.B. mit \"sudo apt-get install " + d->paket + "\", oder tragen Sie ihn in programme.ini im "
                    "Programmordner ein (" + eintrag + ").",
                    0);
            return;
        }
        Hinweis("Für \"" + entry->titel.front() + "\" ist kein Programm eingerichtet. Es kann in programme.ini im "
                "Programmordner eingetragen werden (" + eintrag + ").",
                0);
    };
    if (nummer == 8) {
        // The text editor: the configured one, else the desktop's editor.
        if (!befehl.empty())
            Starte(befehl, 1, 0);
        else
            nichtEingerichtet();
        return;
    }

    int32_t fenster = 0;
    for (std::size_t i = 0; i < entry->titel.size() && fenster == 0; ++i) {
        const bool last = i + 1 == entry->titel.size();
        fenster = nummer == 0 ? FindeFenster(0, entry->titel[i])
                              : FindeOderStarte(entry->titel[i], last ? befehl : std::string(), entry->stil);
    }
    // A b.i.s program started here is not activated afterwards.
    if (nummer == 0 && fenster == 0 && !befehl.empty()) Starte(befehl, entry->stil, 0);
    if (fenster == 0 && befehl.empty()) {
        nichtEingerichtet();
        return;
    }

    core::PumpEvents();
    AktiviereFenster(fenster);
}

int16_t SchliesseProgramm(const std::string& titel)
{
    if (AutoModus == 0) return 0;
    const int32_t fenster = FindeFenster(0, titel.empty() ? "beendet" : titel);
    if (fenster == 0) return 0;
    AktiviereFenster(fenster);
    const auto answer = FensterBus().requestClose(static_cast<wm::Handle>(fenster), 5000);
    Padd2("Schließe " + FensterTitel);
    return answer.ok && answer.result == 1 ? 1 : 0;
}

void WarteAufFenster(const std::string& titel)
{
    while (WarteAufProgramm != 0 && FindeFenster(0, titel) != 0) core::PumpEvents();
}

int32_t starte_und_warte(const std::string& programm, std::string argumente, int16_t fensterstil,
                         const std::string& titel, const std::string& startordner)
{
    WarteAufProgramm = -1;
    if (argumente.empty() || argumente[0] != ' ') argumente = " " + argumente;
    const int32_t task = Starte(pfCommandOf(programm) + argumente, fensterstil, 0, startordner);
    Warte(1);
    if (task != 0) WarteAufFenster(titel);
    WarteAufProgramm = 0;
    return task;
}

std::string SuiteProgramm(const std::string& name)
{
    std::vector<std::string> orte;
    if (DateiDa(name) == -1) orte.push_back(Basispfad + name);
    if (QCoreApplication::instance()) {
        const std::string beside = QCoreApplication::applicationDirPath().toStdString() + "/" + name;
        if (DateiDa(beside) == -1) orte.push_back(beside);
    }
    // A file of that name that may not be run (copied without its execute bit) is passed over;
    // when no place has a runnable one, the first is named, so the start's notice says which.
    for (const std::string& ort : orte)
        if (QFileInfo(QString::fromStdString(core::fs::Resolve(ort))).isExecutable()) return ort;
    return orte.empty() ? name : orte.front();
}

std::string BefehlsWort(const std::string& programm) { return pfCommandOf(programm); }

std::string SuiteBefehl(const std::string& name) { return pfCommandOf(SuiteProgramm(name)); }

void Neustart()
{
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) {
        Hinweis("Fehler" + core::errorText(core::err::DateiNichtGefunden), 0);
    } else {
        static bool registered = false;
        if (!registered) registered = std::atexit(pfAtExit) == 0;
        pfRestartProgram = exe.toStdString();
        pfRestartFolder = Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad;
        pfRestartPending = true;
        Padd2("Neustart " + pfRestartProgram);
    }
    Dateibeenden(0);
}

void NeustartAusfuehren()
{
    if (!pfRestartPending) return;
    pfRestartPending = false;
    // Started only now, so the new instance never meets this one still saving its files.
    QProcess::startDetached(QString::fromStdString(pfRestartProgram), {},
                            QString::fromStdString(pfRestartFolder));
}

bool NeustartVorgemerkt() { return pfRestartPending; }

void NeustartVerwerfen() { pfRestartPending = false; }

void ResetProgramFinder()
{
    FensterTitel.clear();
    WarteAufProgramm = 0;
    AutoModus = 0;
    pfBus = nullptr;
    pfRestartPending = false;
    pfBusGemeldet = false;
}

}  // namespace tix
