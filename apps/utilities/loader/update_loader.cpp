/*
 * Carries out a checked update script in one folder. Lauf reads the script once, compares its hash
 * with the checksum file, asks the user, waits for the main program's window to go, and then hands
 * the decoded items one at a time to Ausfuehren. Paths from the script pass through Pfad before a
 * file is touched, so the file commands stay below ordner_. Failures inside an item go to the log
 * through fehler and do not stop the run; QUIT does. The log methods share logOffen_, so text
 * logged before LogOeffnen or after LogSchliessen is dropped.
 */
#include "apps/utilities/loader/update_loader.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/program_finder.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cctype>

namespace util {

namespace {

constexpr const char* kSkript = "qvloader.dat";
constexpr const char* kPruefsumme = "qvloader.sha256";
// The script's commands, each a line of a command and up to two paths.
constexpr int64_t kSkriptHoechstens = 10000 * 1024;
// Upper limit handed to ReadBytes; Pruefung treats a checksum file that yields no bytes under it
// as invalid.
constexpr int64_t kPruefsummeHoechstens = 4096;
constexpr const char* kLog = "qvloader.log";
// TOKILL appends names here; the loader itself does not delete them.
constexpr const char* kTokill = "qvupdate.tok";
// Holding name for SWAPIFEXISTS. It lies directly in ordner_, even when the swapped files are in a
// subfolder.
constexpr const char* kDummy = "d_u_m_m_y.dum";

// The programs a script may start: the suite's own, by file name without ".exe".
constexpr std::array<const char*, 8> kSuite = {"tixmain", "qvhapl32", "trev32", "qvlorhis",
                                               "qvtrans", "tolvik32", "qvinit", "veltrax"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string klein(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Only s is lowered, so ende must be given in lower case: "TIXMAIN.EXE" ends in ".exe", but
// nothing ends in ".EXE". The size test comes first so that the subtraction cannot wrap.
bool endetAuf(const std::string& s, const std::string& ende)
{
    return s.size() >= ende.size() && klein(s.substr(s.size() - ende.size())) == ende;
}

// Reads the last file system error at the moment of the call, so call it straight after the step
// that failed. When no error is recorded, 75 stands in, so the log line still gets a text.
std::string fehlerText() { return core::errorText(core::fs::LastError() != 0 ? core::fs::LastError() : 75); }

// Gives 64 lower-case digits, which is why Pruefung lowers the expected value before comparing.
std::string hex(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace

// An empty folder means the current one. The slash added here lets the other methods append a file
// name to ordner_ directly.
Updatelader::Updatelader(std::string ordner, LoaderAnzeige anzeige)
    : ordner_(core::WithSlash(ordner.empty() ? core::fs::CurrentFolder() : ordner)), anzeige_(std::move(anzeige))
{
}

std::vector<std::string> Updatelader::Eintraege(const std::string& text)
{
    std::vector<std::string> items;
    auto reader = core::TextReader::FromText(text);
    // The loop ends when the reader has no further field, not at an empty one.
    while (auto item = reader.field()) {
        items.push_back(*item);
    }
    return items;
}

// Fertig gives 0 even if single items failed, since Ausfuehren only logs those failures.
int Updatelader::Beendigungscode(Ende ende)
{
    switch (ende) {
    case Ende::Fertig:
    case Ende::Beendet:
    case Ende::KeinUpdate: return 0;
    case Ende::NichtGeprueft:
    case Ende::Abgelehnt:
    case Ende::HauptprogrammLaeuft: return 1;
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new Ende value is not handled above.
    return 1;
}

std::string Updatelader::Pruefung(const std::string& skript) const
{
    // One line as sha256sum writes it; anything longer is no checksum of this script.
    const auto summe = core::fs::ReadBytes(ordner_ + kPruefsumme, kPruefsummeHoechstens);
    // No bytes can mean a missing file or one that is unreadable or too long; exist tells the two
    // apart for the message.
    if (!summe) {
        if (exist(ordner_ + kPruefsumme)) return "Die Prüfsumme in qvloader.sha256 ist ungültig.";
        return "Die Prüfsumme qvloader.sha256 fehlt.";
    }
    // As sha256sum writes it: 64 hex digits, then the file name.
    const std::string wert = klein(summe->substr(0, summe->find_first_of(" \t\r\n")));
    // The length is tested along with the digits, so a shortened or empty value is reported as an
    // invalid checksum file and not as a mismatch. The file name behind the digits is not
    // compared.
    if (wert.size() != 64 || wert.find_first_not_of("0123456789abcdef") != std::string::npos)
        return "Die Prüfsumme in qvloader.sha256 ist ungültig.";
    // Hashes the buffer the caller passes in and does not read the script again, so the result
    // holds for exactly those bytes.
    if (wert != hex(skript)) return "Die Prüfsumme von qvloader.dat stimmt nicht.";
    return {};
}

// Turns "sub\a.txt" into ordner_ + "sub/a.txt". The text tests run before the folder is put in
// front; callers must treat nullopt as a refusal and leave the item undone.
std::optional<std::string> Updatelader::Pfad(const std::string& text) const
{
    std::string p = text;
    std::replace(p.begin(), p.end(), '\\', '/');
    // Refuses absolute paths, drive letters such as "C:", and an embedded zero byte, at which
    // system calls would cut the path short.
    if (p.empty() || p.front() == '/' || p.find(':') != std::string::npos || p.find('\0') != std::string::npos)
        return std::nullopt;
    std::size_t anfang = 0;
    // Walks the segments between slashes. For "ab/c" it looks at positions 0 to 2, then 3 to 4,
    // and stops when anfang is 5. Whole segments are compared, so "a/../b" is refused while "a..b"
    // passes.
    while (anfang <= p.size()) {
        const std::size_t ende = std::min(p.find('/', anfang), p.size());
        if (p.substr(anfang, ende - anfang) == "..") return std::nullopt;
        anfang = ende + 1;
    }
    const std::string voll = ordner_ + p;
    // A link inside the folder may still lead out of it.
    if (!core::InsideFolder(voll, ordner_)) return std::nullopt;
    return voll;
}

// With the log closed, the text reaches the status line alone.
void Updatelader::ll(const std::string& text)
{
    if (anzeige_.status) anzeige_.status(text);
    log(text);
}

void Updatelader::log(const std::string& text)
{
    if (!logOffen_) return;
    try {
        core::fs::AppendBytes(ordner_ + kLog, core::Utf8ToCp1252(text) + "\r\n");
    } catch (const core::RuntimeError&) {
        // After one failed write the log stays off until LogOeffnen, so a full or locked disk does
        // not abort the script or cause a failed attempt per line.
        logOffen_ = false;
    }
}

// Records a failure with the prefix "F:" and nothing more; the caller decides whether to go on.
void Updatelader::fehler(const std::string& text) { log("F:" + text); }

void Updatelader::LogOeffnen()
{
    logOffen_ = true;
    try {
        core::fs::ReplaceFile(ordner_ + kLog, "");
    } catch (const core::RuntimeError&) {
        // The script runs all the same, unlogged.
        logOffen_ = false;
    }
}

// True for a regular file that can be opened for reading. A folder gives false, so COPY,
// SWAPIFEXISTS and RENAME act on files alone. The handle closes when f goes out of scope.
bool Updatelader::exist(const std::string& pfad) const
{
    QFile f(QString::fromStdString(core::fs::Resolve(pfad)));
    return QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly);
}

void Updatelader::warte(float sekunden)
{
    if (anzeige_.pause) anzeige_.pause(sekunden);
    else tix::Warte(sekunden);
}

void Updatelader::melde(const std::string& text)
{
    if (anzeige_.meldung) anzeige_.meldung(text);
    else tix::Hinweis(text, 0);
}

void Updatelader::copyfile(const std::string& quelle, const std::string& ziel)
{
    // Copying a file onto itself is skipped; the comparison is by path text, before Resolve.
    if (quelle == ziel || !exist(quelle)) return;
    const std::string von = core::fs::Resolve(quelle);
    const auto bytes = core::fs::ReadBytes(von);
    if (!bytes) {
        fehler("Copyfile " + fehlerText());
        return;
    }
    // The copy is read whole, then written whole: the bar shows those two steps as they end.
    if (anzeige_.fortschritt) anzeige_.fortschritt(0.5);
    // Core's replacement writes beside the target and renames it over, so a failed copy leaves
    // the old target whole, and names the failure through the program's write report.
    const std::string zielPfad = core::fs::Resolve(ziel);
    try {
        core::fs::ReplaceFile(zielPfad, *bytes);
    } catch (const core::RuntimeError&) {
        fehler("Copyfile " + fehlerText());
        return;
    }
    // The copy takes the source's permissions, so a program stays a program.
    QFile::setPermissions(QString::fromStdString(zielPfad), QFile::permissions(QString::fromStdString(von)));
    // Reached only after a successful write; a failed one leaves the bar at 0.5.
    if (anzeige_.fortschritt) anzeige_.fortschritt(1.0);
}

// Splits at the first blank: "tixmain.exe /x" gives the program "tixmain.exe" and the rest " /x".
// The rest keeps its leading blank so it can be appended as it is. The program must both lie in
// the folder and be named in kSuite.
void Updatelader::starte(const std::string& befehl)
{
    const std::size_t blank = befehl.find(' ');
    const std::string programm = befehl.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : befehl.substr(blank);
    const auto pfad = Pfad(programm);
    // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // taken as the name.
    std::string name = programm.substr(std::min(programm.size(), programm.find_last_of("/\\") + 1));
    if (endetAuf(name, ".exe")) name.resize(name.size() - 4);
    const bool suite = std::any_of(kSuite.begin(), kSuite.end(), [&](const char* n) { return klein(name) == n; });
    if (!pfad || !suite) {
        fehler("Nur Programme von VELTRAX im Update-Ordner werden gestartet: " + programm);
        return;
    }
    // A script written for Windows names "tixmain.exe"; here the program has no extension.
    std::string datei = *pfad;
    if (!exist(datei) && endetAuf(datei, ".exe") && exist(datei.substr(0, datei.size() - 4)))
        datei.resize(datei.size() - 4);
    datei = core::fs::Resolve(datei);
    // The folder's own path may hold a blank, so the program is quoted then; otherwise the command
    // would split in the middle of the path.
    const std::string aufruf = (datei.find(' ') != std::string::npos ? "\"" + datei + "\"" : datei) + rest;
    if (tix::Starte(aufruf, 2, 0) == 0 && exist(datei)) fehler(core::errorText(53) + ": " + programm);
}

// Only the folder part goes through Pfad; the last segment is the pattern for List. "tmp\*.bak"
// lists "*.bak" in ordner_ + "tmp/". A leading slash leaves an empty folder part, which Pfad
// refuses.
void Updatelader::loesche(const std::string& muster)
{
    std::string m = muster;
    std::replace(m.begin(), m.end(), '\\', '/');
    const std::size_t schnitt = m.find_last_of('/');
    const std::string name = schnitt == std::string::npos ? m : m.substr(schnitt + 1);
    std::string ordner = ordner_;
    if (schnitt != std::string::npos) {
        const auto o = Pfad(m.substr(0, schnitt));
        if (!o) {
            fehler("Pfad außerhalb des Update-Ordners: " + muster);
            return;
        }
        ordner = core::WithSlash(*o);
    }
    // "tmp/" leaves an empty name, and "." or ".." would mean a folder, so these are turned away
    // before anything is listed.
    if (name.empty() || name == "." || name == "..") {
        fehler("Pfad außerhalb des Update-Ordners: " + muster);
        return;
    }
    const auto treffer = core::fs::List(ordner, name);
    if (treffer.empty()) {
        fehler(core::errorText(53));
        return;
    }
    for (const auto& t : treffer) {
        // A file that cannot be removed is logged and the remaining matches are still tried.
        if (!core::fs::Remove(ordner + t)) fehler(fehlerText());
    }
}

// Returns true for failed, refused and unknown items too, so the caller goes on with the next one.
bool Updatelader::Ausfuehren(const std::string& eintrag)
{
    ll("Befehl:" + eintrag);
    // An item beginning with an apostrophe is a remark: it is echoed and skipped.
    if (!eintrag.empty() && eintrag.front() == '\'') return true;
    // Every command needs "=", even one without arguments: "QUIT=" ends the run, while a bare
    // "QUIT" is logged with "?" and passed over.
    const std::size_t gleich = eintrag.find('=');
    if (gleich == std::string::npos) {
        log(" ?" + eintrag);
        return true;
    }
    log(" " + eintrag);
    // "copy=a.dll;sub\a.dll" gives wort "COPY", a1 "a.dll" and a2 "sub\a.dll". Without ";" a2 is
    // empty, and Pfad then refuses it for the two-path commands.
    const std::string wort = core::Cp1252Upper(eintrag.substr(0, gleich));
    const std::string arg = eintrag.substr(gleich + 1);
    const std::size_t semi = arg.find(';');
    const std::string a1 = arg.substr(0, semi);
    const std::string a2 = semi == std::string::npos ? std::string() : arg.substr(semi + 1);

    // Resolves both paths or logs the first one refused; on false the command is dropped before it
    // touches a file.
    const auto zwei = [&](std::optional<std::string>& p1, std::optional<std::string>& p2) {
        p1 = Pfad(a1);
        p2 = Pfad(a2);
        if (!p1 || !p2) {
            fehler("Pfad außerhalb des Update-Ordners: " + (p1 ? a2 : a1));
            return false;
        }
        return true;
    };

    if (wort == "MKDIR") {
        const auto p = Pfad(a1);
        if (!p) fehler("Pfad außerhalb des Update-Ordners: " + a1);
        else if (!core::fs::MakeDir(*p)) fehler(core::fs::IsDir(*p) ? core::errorText(75) : fehlerText());
    } else if (wort == "COPY" || wort == "COPYIFEXISTS") {
        std::optional<std::string> q, z;
        if (!zwei(q, z)) return true;
        const bool quelleDa = exist(*q);
        // COPY counts the target as present without looking, so it may create a new file;
        // COPYIFEXISTS only replaces one that is there.
        const bool zielDa = wort == "COPY" || exist(*z);
        if (!quelleDa) log(" Datei " + a1 + " existiert nicht!");
        if (!zielDa) log(" Datei " + a2 + " existiert nicht!");
        if (quelleDa && zielDa) {
            ll("Vor Copy " + a1 + "-> " + a2);
            copyfile(*q, *z);
            ll("Nach Copy");
        }
    } else if (wort == "SWAPIFEXISTS") {
        std::optional<std::string> a, b;
        if (!zwei(a, b)) return true;
        const bool aDa = exist(*a);
        const bool bDa = exist(*b);
        if (!aDa) log(" Datei " + a1 + " existiert nicht!");
        if (!bDa) log(" Datei " + a2 + " existiert nicht!");
        if (aDa && bDa) {
            ll("Vor SwapifExists" + a1 + "-> " + a2);
            const std::string dummy = ordner_ + kDummy;
            // Both names are resolved while both files still exist, because the renames below take
            // each name away for a time.
            const std::string altA = core::fs::Resolve(*a);
            const std::string altB = core::fs::Resolve(*b);
            // A dummy left from an earlier run is cleared first, so the holding name is free.
            if (exist(dummy)) {
                log("Lösche d_u_m_m_y.dum");
                if (!core::fs::Remove(dummy)) fehler(fehlerText());
            }
            log("name " + a1 + " -> d_u_m_m_y.dum");
            // The swap takes three renames: first file to dummy, second file to the first name,
            // dummy to the second name. Each runs only if the one before succeeded.
            if (!core::fs::Rename(altA, dummy)) {
                fehler(fehlerText());
            } else {
                log("name " + a2 + " -> " + a1);
                if (!core::fs::Rename(altB, altA)) {
                    fehler(fehlerText());
                    // The first file goes back under its own name rather than stay as the dummy.
                    log("name d_u_m_m_y.dum -> " + a1);
                    if (!core::fs::Rename(dummy, altA)) fehler(fehlerText());
                } else {
                    log("name d_u_m_m_y.dum -> " + a2);
                    if (!core::fs::Rename(dummy, altB)) fehler(fehlerText());
                }
            }
            ll("Nach SwapIfExists");
        }
    } else if (wort == "RENAME") {
        std::optional<std::string> alt, neu;
        if (!zwei(alt, neu)) return true;
        if (!exist(*alt)) {
            log(" Datei " + a1 + " existiert nicht!");
        } else {
            ll("Rename " + a1 + "->" + a2);
            // The target is a path from the update folder, not a bare name beside the source, so
            // RENAME can also move a file between subfolders.
            if (!core::fs::Rename(core::fs::Resolve(*alt), *neu)) fehler(fehlerText());
        }
    } else if (wort == "RUN" || wort == "SHELL") {
        log(" Starte " + arg);
        // Gets the whole argument, not a1, so a ";" in the program's parameters survives.
        starte(arg);
    } else if (wort == "MSG") {
        log(" MSG " + arg);
        melde(arg);
    } else if (wort == "PAUSE") {
        warte(static_cast<float>(core::Val(arg)));
    } else if (wort == "KILL") {
        log(" Lösche " + arg);
        loesche(arg);
    } else if (wort == "TOKILL") {
        // The main program deletes these at its next start: plain names of this folder only.
        if (!core::SafeName(arg)) {
            fehler("Nur ein Dateiname des Update-Ordners kann gelöscht werden: " + arg);
        } else {
            try {
                core::fs::AppendBytes(ordner_ + kTokill, core::Utf8ToCp1252(arg) + "\r\n");
            } catch (const core::RuntimeError& e) {
                fehler(e.text());
            }
        }
    } else if (wort == "QUIT") {
        log(" Beende mich");
        // The only false this method returns; Lauf takes it as the end of the script.
        return false;
    }
    return true;
}

Updatelader::Ende Updatelader::Lauf()
{
    const std::string skriptPfad = ordner_ + kSkript;
    if (!exist(skriptPfad)) {
        melde("Es wurde kein Update gefunden!");
        return Ende::KeinUpdate;
    }
    // The very bytes that were checked are the ones carried out.
    const auto gelesen = core::fs::ReadBytes(skriptPfad, kSkriptHoechstens);
    const std::string skript = gelesen.value_or(std::string());
    const std::string grund = gelesen ? Pruefung(skript) : "Das Update-Skript qvloader.dat kann nicht gelesen werden oder ist größer, als es sein kann.";
    if (!grund.empty()) {
        LogOeffnen();
        log("F:" + grund + " Das Update wurde nicht ausgeführt.");
        LogSchliessen();
        melde(grund + "\r\nDas Update wurde nicht ausgeführt.");
        return Ende::NichtGeprueft;
    }
    // Any answer other than yes leaves the main program running and no item carried out.
    if (tix::Frage("Ein geprüftes Update liegt vor. VELTRAX wird beendet und das Update installiert.\r\n"
                   "Jetzt installieren?") != tix::kAntwortJa) {
        LogOeffnen();
        log("Das Update wurde nicht installiert: vom Benutzer abgelehnt.");
        LogSchliessen();
        return Ende::Abgelehnt;
    }

    // The main program's caption carries its screen setup's name behind the prefix.
    const auto finde = [] { return tix::FindeFenster(0, formats::HaplMeldung::kHauptCaptionPrefix); };
    // Taken before the close request, so time spent in requestClose counts towards warteMs as
    // well.
    const uint32_t start = core::clock::TickCount();
    if (const int32_t fenster = finde()) {
        if (anzeige_.phase) anzeige_.phase("VELTRAX wird beendet !");
        platform::winmsg::Bus::instance().requestClose(static_cast<platform::winmsg::Handle>(fenster),
                                                       static_cast<int>(warteMs));
        // Ends as soon as the window is gone or the time is up, looking again after each 0.05
        // second wait. The default of 200000 allows 200 seconds.
        while (finde() != 0 && core::clock::TickCount() - start <= warteMs) {
            if (anzeige_.phase) anzeige_.phase("warte...");
            warte(0.05F);
        }
    }
    // Asked afresh, since the loop can end for either reason. Files are not replaced while the
    // main window is still there.
    if (finde() != 0) {
        melde("VELTRAX läuft noch ... Warten bis beendet und dann nochmal versuchen...");
        return Ende::HauptprogrammLaeuft;
    }

    if (anzeige_.phase) anzeige_.phase("Installation wird durchgeführt");
    ll("kurze Pause");
    warte(0.5F);
    // The old log goes before LogOeffnen starts the new one; the other way round, this would
    // delete the log of the current run.
    if (exist(ordner_ + kLog)) {
        ll("qvloader.log löschen");
        if (!core::fs::Remove(ordner_ + kLog)) fehler(fehlerText());
        ll("ok");
    }
    ll("Lese qvloader.dat");
    LogOeffnen();
    // Decoding happens only here, after the check, because the checksum covers the raw bytes and
    // not the decoded text.
    for (const auto& eintrag : Eintraege(core::DecodeFileText(skript))) {
        // After QUIT the remaining items are skipped, yet Beendet still counts as an orderly end
        // with exit code 0.
        if (!Ausfuehren(eintrag)) {
            LogSchliessen();
            return Ende::Beendet;
        }
    }
    LogSchliessen();
    if (anzeige_.status) anzeige_.status("Ende");
    return Ende::Fertig;
}

}  // namespace util
