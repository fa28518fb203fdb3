/*
 * Maps system numbers to files and moves systems between those files, the model and the lists on
 * screen. Reading a numbered system goes from LiesSystem through LiesSystemdatei, which skips the
 * parsing when neither the file nor the caller's record has changed since the thread's last read.
 * LiesSystem then adds the ranges of an OPR file if asked and enters the name in Systemnamen, from
 * which FuelleSystemliste builds its entries. Many steps run inside core::Quiet, so a failing file
 * operation there ends that step and not the caller's work.
 */
#include "apps/tester/systems/system_store.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/systems/system_file.h"
#include "core/damaged_files.h"
#include "core/runtime/events.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "apps/tester/systems/formula_scan.h"

#include <sys/stat.h>

namespace trev {

std::string SystemOrdner(int n) { return "TREVALON/SYS" + core::StrTrim(static_cast<int32_t>(n)) + "/"; }

// For system 7, mode 0 gives TREVALON/SYS7/system.dat and mode 1 gives sys7.exp; other modes share
// one collection file, whatever the number.
std::string SystemDateiPfad(int modus, int n)
{
    if (modus == 0) return SystemOrdner(n) + "system.dat";
    if (modus == 1) return "sys" + core::StrTrim(static_cast<int32_t>(n)) + ".exp";
    return "systems.all";
}

namespace {

// The last system file a thread read, by what tells its contents apart (a file the program
// writes is renamed over the old one, so it gets a new inode), and the record it gave. A
// backtest reads its system before every run, the optimiser a thousand times in a row: reading
// the same file into the same record again changes nothing, and opening and parsing it cost a
// short run a fifth of its time.
struct Gelesen {
    std::string pfad;
    struct stat st {};
    // The thread's formula machine at the time of the read; a different one makes the kept record
    // unusable, since reading includes the formula check.
    const FormelRechner* maschine = nullptr;
    SystemSatz satz;
    // False until a read has been kept, and again after one that may not be.
    bool da = false;
};

constexpr const char* kSystemWas = "Handelssystem des Testers";

// Size and modification time can survive a change of content; the inode and the status change
// time, down to nanoseconds, catch such cases.
bool gleicheDatei(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

// True means that the path exists, even if the file could not be read; then the record is
// unchanged and the account reports it. False leaves the record unchanged too, and the callers
// clear it.
bool LiesSystemdatei(const std::string& pfad, SystemSatz& satz)
{
    // One per thread, so no lock is needed.
    thread_local Gelesen letzte;
    struct stat st {};
    const bool kennbar = core::fs::StatOf(pfad, st) && S_ISREG(st.st_mode);
    // A regular file there exists for Existiert too: the path is looked up once a run.
    if (!kennbar && Existiert(pfad) != -1) return false;
    const FormelRechner* maschine = &Formelmaschine();
    // The caller's record is compared as well, because a read keeps fields whose items are
    // missing: only a record already equal to the kept result is sure to come out the same. On a
    // hit nothing is copied.
    if (kennbar && letzte.da && letzte.pfad == pfad && letzte.maschine == maschine && gleicheDatei(letzte.st, st) &&
        letzte.satz == satz)
        return true;
    core::Lesebericht bericht(pfad, kSystemGrenze);
    const core::TextReader& r = bericht.Leser();
    // A read whose formula check made a notice or a log line is not kept, so that the next
    // read shows them again.
    Meldungsfang::Liste gemeldet;
    const auto zeigen = [&] {
        for (const auto& e : gemeldet) Meldungsfang::zeige(e);
    };
    if (r.ok()) {
        try {
            Meldungsfang fang;
            // Taken before the catch is left, also when the read raises.
            struct Nehmen {
                Meldungsfang& f;
                Meldungsfang::Liste& z;
                // nehmen is declared after fang and so destroyed before it, while the entries
                // still exist. This also happens during unwinding, so the handler below finds
                // gemeldet filled.
                ~Nehmen() { z = std::move(f.eintraege); }
            } nehmen{fang, gemeldet};
            LiesSystemSatz(satz, bericht);
        } catch (...) {
            // The collected notices would be lost with the exception, so they are shown before it
            // goes on.
            zeigen();
            throw;
        }
    }
    tix::LeseberichtMelden(bericht, kSystemWas, tix::LeseFolge::WerteErsetzt);
    zeigen();
    letzte.da = kennbar && r.ok() && gemeldet.empty();
    if (letzte.da) {
        letzte.pfad = pfad;
        // This is the state from before the file was opened. If the file was replaced in between,
        // the next comparison differs and the file is read again.
        letzte.st = st;
        letzte.maschine = maschine;
        letzte.satz = satz;
    }
    return true;
}

bool Systemablage::LiesSystem(int n, SystemSatz& satz)
{
    if (LiesSystemdatei(SystemDateiPfad(0, n), satz)) return true;
    // A missing system yields an empty record, not the one the caller held before.
    LeereSystemSatz(satz);
    return false;
}

void Systemablage::SchreibSystem(int modus, int n, const SystemSatz& satz)
{
    core::Quiet([&] {
        const std::string pfad = SystemDateiPfad(modus, n);
        // The folder is made only for a system that has no file yet. Its own Quiet lets the
        // writing be tried even when this fails.
        if (modus == 0 && Existiert(pfad) != -1) core::Quiet([&] { core::fs::MakeDirs(SystemOrdner(n)); });
        core::TextWriter w(pfad, modus > 2);
        SchreibSystemSatz(satz, w);
        // Reached only when all lines went through; an error raised earlier leaves the lambda
        // without a commit, and the caller is not told.
        w.commit();
    });
}

// The trev:: is needed: without it the name finds this member itself, and the call would never
// end.
bool Systemablage::LiesStopdatei(const std::string& name, SystemSatz& satz) { return trev::LiesStopdatei(name, satz); }

void Systemablage::SchreibStopdatei(const std::string& name, const SystemSatz& satz)
{
    core::Quiet([&] { trev::SchreibStopdatei(name, satz); });
}

namespace {

// The file of system n, kept for the next call: a backtest reads the same system before each run.
const std::string& systemDatei(int n)
{
    thread_local int nr = 0;
    thread_local std::string pfad;
    // The empty path marks the first call of a thread. The returned reference shows another
    // system's path after the next call with a different number.
    if (pfad.empty() || nr != n) {
        pfad = SystemDateiPfad(0, n);
        nr = n;
    }
    return pfad;
}

}  // namespace

// Answers -1 when a system was read and 0 when there is none. A given path takes precedence over
// the number, which then only tells the place in Systemnamen.
int16_t LiesSystem(TesterModel& m, const std::string& pfad, int n, SystemSatz& satz, bool mitBereichen)
{
    // Cleared before anything can fail, so OprName is set afterwards only if this call really used
    // a range file.
    m.OprName.clear();
    const bool gegeben = !pfad.empty();
    if (!LiesSystemdatei(gegeben ? pfad : systemDatei(n), satz)) {
        LeereSystemSatz(satz);
        return 0;
    }
    // Ranges are laid over a system from its own folder only. With n = 5 and the prefix "X" the
    // file is TREVALON/SYS5/X.OPR. Once they change the record, it no longer equals the kept one,
    // so the next LiesSystemdatei parses the system file again and restores its own ranges first.
    if (mitBereichen && !m.FixCommPraefix.empty() && !gegeben) {
        const std::string opr = SystemOrdner(n) + m.FixCommPraefix + ".OPR";
        core::Quiet([&] {
            if (LiesOPRDatei(opr, satz)) m.OprName = opr;
        });
    }
    // Numbers outside 1 to 120 have no place in the list and are passed over.
    if (n >= 1 && n <= 120) m.Systemnamen[static_cast<size_t>(n)] = satz.Name;
    return -1;
}

void SchreibSystem(TesterModel& m, int modus, int n, const SystemSatz& satz)
{
    // The name is entered without reading the file back, so a list filled next already shows it.
    if (n >= 1 && n <= 120) m.Systemnamen[static_cast<size_t>(n)] = satz.Name;
    Systemablage().SchreibSystem(modus, n, satz);
}

// Matches systems by short code: a known code updates the system that has it, a new one takes a
// free place. With nurPruefen the protocol is the same, but no system file is written.
void ImportiereSysteme(TesterModel& m, const std::string& pfad, std::vector<std::string>& protokoll, bool nurPruefen)
{
    const Sanduhr sanduhr;
    std::array<std::string, 121> codes;
    for (int n = 1; n <= 120; ++n) {
        SystemSatz s;
        LiesSystem(m, "", n, s, false);
        codes[static_cast<size_t>(n)] = s.Kuerzel;
    }
    protokoll.push_back("Kürzel gelesen");
    if (Existiert(pfad) == -1) {
        // A collection of systems, at most as many as the tester has places for.
        core::Lesebericht bericht(pfad, 120 * kSystemGrenze);
        const core::TextReader& r = bericht.Leser();
        while (r.ok() && !r.eof()) {
            core::PumpEvents();
            // A new record each round; otherwise items missing in one system would keep the values
            // of the one before.
            SystemSatz a;
            LiesSystemSatz(a, bericht);
            int k = 0;
            for (int n = 1; n <= 120 && k == 0; ++n)
                if (codes[static_cast<size_t>(n)] == a.Kuerzel) k = n;
            const std::string wer = a.Kuerzel + " " + a.Name;
            if (k > 0) {
                SystemSatz b;
                // Starts from the stored system, so what is not copied below stays the user's own:
                // stops, execution settings, log file, validity and stop comment.
                LiesSystem(m, "", k, b, false);
                b.Name = a.Name;
                b.Beschreibung = a.Beschreibung;
                bool geaendert = false;
                // Copies only on a difference and says whether it did. Name and description were
                // taken over above without it, so they do not count as a change.
                auto gleiche = [&](std::string& ziel, const std::string& quelle) {
                    if (ziel == quelle) return false;
                    ziel = quelle;
                    geaendert = true;
                    return true;
                };
                for (size_t i = 1; i <= 12; ++i) gleiche(b.Formeln[i], a.Formeln[i]);
                for (size_t i = 1; i <= 4; ++i) gleiche(b.Bedingungen[i], a.Bedingungen[i]);
                for (size_t i = 1; i <= 10; ++i) {
                    // gleiche must come first, since it also copies the text. The range follows
                    // only when the stored step is 0: with a step of 0.5 the new text arrives, but
                    // from, to and step stay.
                    if (gleiche(b.OptiText[i], a.OptiText[i]) && b.OptiSchritt[i] == 0) {
                        b.OptiFlag[i] = a.OptiFlag[i];
                        b.OptiVon[i] = a.OptiVon[i];
                        b.OptiBis[i] = a.OptiBis[i];
                        b.OptiSchritt[i] = a.OptiSchritt[i];
                    }
                }
                protokoll.push_back((geaendert ? "Anpassung System " : "Prüfung System ") + wer);
                b.MinTage = a.MinTage;
                b.Vorlauf = a.Vorlauf;
                b.ChartartenA = a.ChartartenA;
                b.ChartartenB = a.ChartartenB;
                b.Kuerzel = a.Kuerzel;
                if (!nurPruefen) SchreibSystem(m, 0, k, b);
            } else {
                int frei = 0;
                for (int n = 1; n <= 120 && frei == 0; ++n)
                    if (codes[static_cast<size_t>(n)].empty()) frei = n;
                if (frei == 0) {
                    // The loop goes on after the message, as later systems in the file may still
                    // update existing ones.
                    Meldung("Es kann kein neues System angelegt werden - bitte eines löschen und die Funktion wiederholen !");
                } else {
                    protokoll.push_back("Neuanlage System " + wer);
                    // Taken at once, also when only checking, so the next new system gets another
                    // place and a repeated code is found as existing.
                    codes[static_cast<size_t>(frei)] = a.Kuerzel;
                    if (!nurPruefen) SchreibSystem(m, 0, frei, a);
                }
            }
        }
        tix::LeseberichtMelden(bericht, "Systeme zum Import", tix::LeseFolge::WerteErsetzt);
    }
    m.Systemliste.fuelle(FuelleSystemliste(m, true));
    m.melde(Aenderung::Listen);
}

std::string LiesSystemname(int n)
{
    const std::string datei = SystemOrdner(n) + "system.dat";
    if (Existiert(datei) != -1) return {};
    core::Lesebericht bericht(datei, kSystemGrenze);
    std::string name;
    bericht.Text(name);
    // A refused name counts as none, and the list then shows the place as free.
    if (!bericht.Genommen()) name.clear();
    tix::LeseberichtMelden(bericht, kSystemWas, tix::LeseFolge::WerteErsetzt);
    return name;
}

void LiesSystemnamen(TesterModel& m)
{
    Fortschrittsbild& bild = m.fortschrittsbild();
    bild.zeigen(120);
    for (int n = 1; n <= 120; ++n) {
        if (n % 5 == 0) bild.balken(n, 255);
        // Caught for each number, so one failing file leaves its old entry and the others are
        // still read.
        core::Quiet([&] { m.Systemnamen[static_cast<size_t>(n)] = LiesSystemname(n); });
    }
    bild.verbergen();
}

std::vector<std::string> FuelleSystemliste(const TesterModel& m, bool nummeriert)
{
    std::vector<std::string> liste;
    // There is an entry for every number, free or not, so position i of the list belongs to system
    // i + 1.
    for (int n = 1; n <= 120; ++n) {
        const std::string& name = m.Systemnamen[static_cast<size_t>(n)];
        const std::string text = name.empty() ? std::string("unbelegt") : name;
        liste.push_back(nummeriert ? core::StrTrim(static_cast<int32_t>(n)) + " " + text : text);
    }
    return liste;
}

std::vector<std::string> LiesKursverzeichnis(const std::string& datei)
{
    // A line for each quote file of two folders, a name and a folder each.
    core::Lesebericht bericht(datei, 200000 * 512);
    std::vector<std::string> liste;
    // f is emptied before each round, so a refused line cannot return the text of the line before.
    for (std::string f; bericht.Text(f); f.clear()) {
        if (bericht.Genommen() && !f.empty()) liste.push_back(f);
    }
    tix::LeseberichtMelden(bericht, "Kursdateiliste", tix::LeseFolge::ZeilenUebergangen);
    return liste;
}

std::vector<std::string> FuelleKursliste(const std::string& maskentext)
{
    // For a mask of blanks alone the search finds nothing, and the minimum turns that into the
    // text's length, which gives an empty mask.
    std::string maske = maskentext.substr(std::min(maskentext.size(), maskentext.find_first_not_of(' ')));
    maske = maske.substr(0, maske.find(' '));
    std::string ordner;
    const auto sep = maske.rfind('\\');
    if (sep != std::string::npos) {
        // The backslash stays with the folder: "kurse\*.x*" splits into "kurse\" and "*.x*".
        ordner = maske.substr(0, sep + 1);
        maske = maske.substr(sep + 1);
    }
    std::vector<std::string> liste;
    // The folder itself first, then its subfolder zentkurs with the same patterns.
    for (const std::string& durchgang : {ordner, ordner + "zentkurs\\"}) {
        const std::vector<std::string> muster =
            maske == "*.*" ? std::vector<std::string>{"*.x*", "*.y*", "*.lko", "*.pro", "*.kom", "*.t*", "*.b*"}
                           : std::vector<std::string>{maske};
        const std::string pfad = durchgang.empty() ? std::string(".") : core::StoredToPath(durchgang);
        for (const std::string& m : muster) {
            // Caught for each pattern, so a missing zentkurs folder costs only its own entries.
            core::Quiet([&] {
                for (const std::string& datei : core::fs::List(pfad, m)) {
                    const std::string name = core::Cp1252Upper(datei);
                    if (IstTextDatei(name)) continue;
                    // Name, blank, folder as entered. For the current folder the folder part is
                    // empty, and the loop below removes the blank left over.
                    std::string eintrag = name + " " + durchgang;
                    while (!eintrag.empty() && eintrag.back() == ' ') eintrag.pop_back();
                    liste.push_back(eintrag);
                }
            });
        }
    }
    // The list is returned even if this file cannot be written.
    core::Quiet([&] { core::WriteLines("qvpro.dir", liste); });
    return liste;
}

std::vector<std::string> FuelleStopliste()
{
    std::vector<std::string> liste{"System-Stopeinstellung"};
    core::Quiet([&] {
        // Cut at the first point, so "abc.stp" shows as "abc", and StopDateiname adds the ending
        // again.
        for (const std::string& datei : core::fs::List(".", "*.stp")) liste.push_back(datei.substr(0, datei.find('.')));
    });
    return liste;
}

// Forty lines, four for each range. OptiFlag is not among them, and errors reach the caller.
void SchreibOPRDatei(const std::string& pfad, const SystemSatz& satz)
{
    core::TextWriter w(pfad);
    for (int j = 1; j <= 10; ++j) {
        const auto k = static_cast<size_t>(j);
        w.line(core::TextWriter::Quoted(satz.OptiText[k]));
        w.line(core::Str(satz.OptiVon[k]));
        w.line(core::Str(satz.OptiBis[k]));
        w.line(core::Str(satz.OptiSchritt[k]));
    }
    w.commit();
}

bool LiesOPRDatei(const std::string& pfad, SystemSatz& satz)
{
    if (Existiert(pfad) != -1) return false;
    // Ten ranges of a text and three numbers, one value a line.
    core::Lesebericht bericht(pfad, 40 * 256);
    for (int j = 1; j <= 10; ++j) {
        const auto k = static_cast<size_t>(j);
        // Each range is emptied first, unlike in the system reader: an item missing here becomes
        // empty or 0 and does not keep the system's own value. OptiFlag stays as the system had
        // it.
        satz.OptiText[k].clear();
        satz.OptiVon[k] = satz.OptiBis[k] = satz.OptiSchritt[k] = 0;
        bericht.Text(satz.OptiText[k]);
        bericht.Zahl(satz.OptiVon[k], core::zahlbereich::Single);
        bericht.Zahl(satz.OptiBis[k], core::zahlbereich::Single);
        bericht.Zahl(satz.OptiSchritt[k], core::zahlbereich::Single);
    }
    tix::LeseberichtMelden(bericht, "Optimierungsbereiche des Systems", tix::LeseFolge::WerteErsetzt);
    return true;
}

}  // namespace trev
