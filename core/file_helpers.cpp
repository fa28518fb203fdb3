/*
 * Wraps file system, list, process and dialog calls so that callers mostly get a plain result
 * instead of an error. DateiDa is the gate: reading, copying, deleting and starting ask it first,
 * and its three answers decide whether anything happens. The work then runs inside an error trap,
 * and the deletes and Starte log what went wrong. The globals MaxFehler and FehlerZeigen2 open
 * that trap for some functions, so the same call may raise or stay silent. State kept between
 * calls is the last command reported missing and the dialog hook.
 */
#include "core/file_helpers.h"
#include "core/form_placement.h"

#include "core/hinweis.h"
#include "core/list_control.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace tix {
namespace {

// Piece length in bytes: a file of 70000 bytes is split into 30000, 30000 and 10000.
constexpr int32_t fhKopierStueck = 30000;
constexpr std::size_t fhFeldSchritt = 5000;

std::string fhLastCommandReported;  // the command Starte last reported missing
std::function<std::string(const std::string&, const std::string&, const std::string&, int16_t)> fhDialogHook;

bool fhIsSep(char c) { return c == '\\' || c == '/'; }

std::size_t fhLastSep(const std::string& p) { return p.find_last_of("\\/"); }

bool fhHasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool fhEndsWith(const std::string& s, std::string_view tail)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// folder + name with one separator between them.
std::string fhJoin(const std::string& folder, const std::string& name)
{
    // An empty folder adds no separator; otherwise the relative name "a.txt" would turn into
    // "/a.txt" in the root.
    if (folder.empty()) return name;
    return fhIsSep(folder.back()) ? folder + name : folder + "/" + name;
}

// Raises the file system's last error, so it belongs directly after the failed call. When no error
// was recorded, the path access error stands in, so that a failure never raises code 0.
[[noreturn]] void fhRaiseLast() { core::raiseError(core::fs::LastError() ? core::fs::LastError() : core::err::PfadZugriff); }

// Deletes a file, or every file a wildcard name matches; no match raises "file not found".
void fhDelete(const std::string& pfad)
{
    const std::size_t sep = fhLastSep(pfad);
    const std::string folder = sep == std::string::npos ? "" : pfad.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? pfad : pfad.substr(sep + 1);
    if (!fhHasWildcard(name)) {
        if (!core::fs::Remove(pfad)) fhRaiseLast();
        return;
    }
    // The matches are collected before the first one is deleted. The first failure ends the loop,
    // and the files removed until then stay removed.
    const auto matches = core::fs::List(folder, name);
    if (matches.empty()) core::raiseError(core::err::DateiNichtGefunden);
    for (const auto& m : matches)
        if (!core::fs::Remove(fhJoin(folder, m))) fhRaiseLast();
}

// Runs a step of a procedure that traps its errors unless MaxFehler is set.
void fhUnlessMaxFehler(const std::function<void()>& fn)
{
    // With MaxFehler set the error leaves through the caller, and the statements after the trapped
    // step no longer run.
    if (core::MaxFehler) fn();
    else core::IgnoreErrors(fn);
}

// Reads the delimited fields of a file, skipping ";" fields of ".ASC" files. Errors end the
// reading unless FehlerZeigen is set. False when reading stopped on an error.
bool fhReadFields(const std::string& pfad, const std::function<void(std::string&&)>& take)
{
    // Only the name is passed on, because DateiEndung cuts at the first dot and a dot in a folder
    // name would mislead it.
    const bool asc = DateiEndung(Dateiteil(pfad)) == "ASC";
    const int e = core::Quiet([&] {
        // A missing file is no error here: the result is true with no field delivered.
        if (DateiDa(pfad) == 0) return;
        core::TextReader r(pfad);
        if (!r.ok()) fhRaiseLast();
        while (auto f = r.field()) {
            // The test looks at each field by itself, not at a whole line.
            if (asc && !f->empty() && f->front() == ';') continue;
            take(std::move(*f));
        }
    });
    return e == 0;
}

bool fhHasGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void fhPrint(const std::vector<std::string>& lines)
{
    // Without widgets there is nothing to print with; this raises the same error as a printer that
    // cannot be opened.
    if (!fhHasGui()) core::raiseError(68);
    QPrinter printer;
    QPainter painter;
    if (!painter.begin(&printer)) core::raiseError(68);
    const int step = painter.fontMetrics().lineSpacing();
    const int bottom = painter.viewport().height();
    // y is the baseline of the text, so the first line sits one line height down; at 0 it would
    // lie above the page.
    int y = step;
    for (const auto& line : lines) {
        if (y > bottom) {
            printer.newPage();
            y = step;
        }
        painter.drawText(0, y, QString::fromStdString(line));
        y += step;
    }
    painter.end();  // ends the print job
}

}  // namespace

// ---- existence, size and writability

int16_t DateiDa(const std::string& pfad)
{
    // A path that begins with a NUL character names no file, whatever follows it.
    if (!pfad.empty() && pfad.front() == '\0') return 0;
    int16_t code = 0;
    core::IgnoreErrors([&] {
        // A path ending in a separator names a folder and skips the file test, so it ends with 0.
        if (!pfad.empty() && !fhIsSep(pfad.back())) {
            const std::size_t sep = fhLastSep(pfad);
            const std::string name = sep == std::string::npos ? pfad : pfad.substr(sep + 1);
            const bool found = fhHasWildcard(name)
                ? !core::fs::List(sep == std::string::npos ? "" : pfad.substr(0, sep + 1), name).empty()
                : core::fs::IsFile(pfad);
            if (found) {
                code = -1;
                return;
            }
        }
        if (fhEndsWith(pfad, "*.*")) {
            const std::string probe = pfad.substr(0, pfad.size() - 3) + "z.";
            core::fs::AppendBytes(probe, "");
            LDatei(probe);
            code = -2;
        }
    });
    return code;
}

int32_t DateiLaenge(const std::string& pfad)
{
    int32_t len = 0;
    core::IgnoreErrors([&] {
        if (DateiDa(pfad) == 0) return;
        const int64_t n = core::fs::FileSize(pfad);
        // The length is capped, not wrapped: a file of 3000000000 bytes reports 2147483647 instead
        // of a negative number.
        if (n > 0) len = static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
    });
    return len;
}

int16_t TesteOrdner(const std::string& ordner)
{
    if (!core::fs::MakeDir(ordner)) return -1;
    // When the new folder cannot be removed again the answer is also -1, and the folder stays
    // behind.
    return core::fs::RemoveDir(ordner) ? 0 : -1;
}

int16_t OrdnerSchreibbar(const std::string& ordner)
{
    // A probe, not a write of the user's: its failure is the answer, not a file to name.
    return core::fs::CanCreateIn(ordner) ? -1 : 0;
}

// ---- deleting

void LDatei(const std::string& pfad)
{
    // Both 0 and -2 end here without a log line, so deleting a missing file or an empty "*.*"
    // pattern is silent.
    if (DateiDa(pfad) != -1) return;
    if (const int e = core::IgnoreErrors([&] { fhDelete(pfad); }))
        Padd2("F:LDatei" + pfad + core::errorText(e));
}

void killif(const std::string& pfad)
{
    // Unlike LDatei, this lets -2 through: "*.*" in an empty, writable folder reaches fhDelete,
    // finds no match and is logged as a failure.
    if (DateiDa(pfad) == 0) return;
    if (const int e = core::IgnoreErrors([&] { fhDelete(pfad); }))
        Padd2("F:killif" + core::errorText(e) + pfad);
}

void goKill(const std::string& pfad)
{
    // This variant logs both outcomes, also the refusal when there is no file to delete.
    if (DateiDa(pfad) != -1) {
        Padd2("lösche nicht " + pfad);
        return;
    }
    Padd2("Lösche" + pfad);
    if (const int e = core::IgnoreErrors([&] { fhDelete(pfad); }))
        Padd2("F:goKill" + pfad + core::errorText(e));
}

void LOrdner(const std::string& ordner)
{
    // Runs one step in its own trap, so a failure is logged with its step number and the next step
    // still runs. Step 0 is the listing, 1 the first file, 2 the later files and 3 the folder
    // itself.
    auto logged = [&](int16_t step, const std::function<void()>& fn) {
        if (const int e = core::IgnoreErrors(fn))
            Padd2("F:LOrdner#" + core::Str(step) + ordner + core::errorText(e));
    };
    std::vector<std::string> files;
    logged(0, [&] { files = core::fs::List(ordner, "*.*"); });
    for (std::size_t i = 0; i < files.size(); ++i) {
        logged(i == 0 ? 1 : 2, [&] {
            if (!core::fs::Remove(fhJoin(ordner, files[i]))) fhRaiseLast();
        });
    }
    logged(3, [&] {
        // A folder that fails the write probe is left in place with a log line; only a writable
        // one is removed.
        if (OrdnerSchreibbar(ordner) == -1) {
            if (!core::fs::RemoveDir(ordner)) fhRaiseLast();
        } else {
            Padd2("Ordner " + ordner + "need no kill");
        }
    });
}

// ---- copying and renaming

std::vector<int32_t> KopierStuecke(int64_t laenge)
{
    std::vector<int32_t> pieces;
    // A length of 0 or less gives no pieces at all.
    for (int64_t done = 0; done < laenge; done += fhKopierStueck)
        pieces.push_back(static_cast<int32_t>(std::min<int64_t>(fhKopierStueck, laenge - done)));
    return pieces;
}

void KopiereDatei(const std::string& quelle, const std::string& ziel, int16_t blank)
{
    Padd2("CF " + quelle + ziel);
    // The paths are compared as text, so "a.txt" and "./a.txt" count as different. The copy still
    // works then, because the source is read completely before the target is replaced.
    if (quelle == ziel || DateiDa(quelle) != -1) return;
    const auto bytes = core::fs::ReadBytes(quelle);
    if (!bytes) fhRaiseLast();
    std::string out;
    out.reserve(bytes->size());
    std::size_t at = 0;
    for (const int32_t len : KopierStuecke(static_cast<int64_t>(bytes->size()))) {
        std::string piece = bytes->substr(at, static_cast<std::size_t>(len));
        // Blanks take the place of the separators byte for byte, so the copy keeps the source's
        // length and the piece borders do not matter.
        if (blank == 1) std::replace_if(piece.begin(), piece.end(), [](char c) { return c == ',' || c == ';'; }, ' ');
        out += piece;
        at += static_cast<std::size_t>(len);
    }
    // The whole copy replaces the target at once, so a failed copy leaves the old target intact.
    core::fs::ReplaceFile(ziel, out);
}

void OrdnerUmbenennen(const std::string& alt, const std::string& neu, int16_t& ergebnis)
{
    Padd2("TryToT" + alt + ">" + neu);
    // Success is assumed first; only a failed rename of the folder itself changes it to 0. A file
    // that cannot take its lower-case name does not affect the result.
    ergebnis = -1;
    for (const auto& name : core::fs::List(alt, "*.*")) {
        const std::string lower = core::Cp1252Lower(name);
        if (lower != name) core::fs::Rename(fhJoin(alt, name), fhJoin(alt, lower));
    }
    if (!core::fs::Rename(alt, neu)) {
        Padd2("Fails");
        ergebnis = 0;
    }
}

// ---- names and paths

std::string PfadTeil(const std::string& pfad, int16_t gross, int16_t modus)
{
    // For "C:\Data\Kurse.asc" mode 0 gives "Kurse", 1 gives "asc", 2 gives "Kurse.asc" and 3 gives
    // "C:\Data\". Mode 3 returns before the upper-casing, so gross has no effect on it.
    const std::size_t sep = fhLastSep(pfad);
    if (modus == 3) return sep == std::string::npos ? std::string() : pfad.substr(0, sep + 1);
    std::string r = sep == std::string::npos ? pfad : pfad.substr(sep + 1);
    if (gross) r = core::Cp1252Upper(r);
    // The first dot counts, not the last: "a.b.c" splits into "a" and "b.c".
    const std::size_t d = r.find('.');
    switch (modus) {
    case 0: return d == std::string::npos ? r : r.substr(0, d);
    case 1: return d == std::string::npos ? r : r.substr(d + 1);
    case 2: return r;
    default: return {};
    }
}

std::string Ordnerteil(const std::string& pfad)
{
    const std::size_t sep = fhLastSep(pfad);
    return sep == std::string::npos ? std::string() : pfad.substr(0, sep + 1);
}

std::string Dateiteil(const std::string& pfad)
{
    const std::size_t sep = fhLastSep(pfad);
    return sep == std::string::npos ? pfad : pfad.substr(sep + 1);
}

std::string DateiEndung(const std::string& name)
{
    // Expects a bare name: "x.tar.gz" gives "TAR.GZ", but a dot in a folder name would be taken as
    // the start of the extension. Callers with a path cut it with Dateiteil first.
    const std::size_t d = name.find('.');
    return d == std::string::npos ? std::string() : core::Cp1252Upper(name.substr(d + 1));
}

std::string DateiEndung2(const std::string& name) { return DateiEndung(name); }

std::string Dateiname(const std::string& text, int16_t gross, int16_t ohnePunkte)
{
    // With both switches set, "Dax/Tag 1.2" becomes "DAXTAG 12". Characters are removed, not
    // replaced, so different texts can give the same name and a text of nothing but such
    // characters gives an empty one.
    std::string r = gross ? core::Cp1252Upper(text) : text;
    const std::string_view bad = ohnePunkte ? ".\\/:*?<>|\"" : "\\/:*?<>|\"";
    r.erase(std::remove_if(r.begin(), r.end(), [&](char c) { return bad.find(c) != std::string_view::npos; }), r.end());
    return r;
}

void WechselPfad(const std::string& pfad)
{
    core::IgnoreErrors([&] { core::fs::ChangeFolder(pfad); });
}

// ---- text files and lists

void LiesTextFeld(std::vector<std::string>& feld, const std::string& pfad)
{
    // The array grows in blocks of 5000, so that not every field causes a resize. n is raised
    // before each store, which keeps entry 0 empty and makes n the number of fields.
    feld.assign(fhFeldSchritt + 1, std::string());
    std::size_t n = 0;
    const bool ok = fhReadFields(pfad, [&](std::string&& f) {
        if (++n >= feld.size()) feld.resize(feld.size() + fhFeldSchritt);
        feld[n] = std::move(f);
    });
    // Three fields leave 5 entries, with 1 to 3 filled; a missing file leaves 2 empty ones. After
    // a trapped error the block size stays, so the array's size then does not tell the number of
    // fields.
    if (ok) feld.resize(n + 2);
}

void LiesInListbox(ListControl& liste, const std::string& pfad, int16_t leeren)
{
    if (leeren) liste.clear();
    // Fields are added while reading, so an error keeps the ones already in the list.
    fhReadFields(pfad, [&](std::string&& f) { liste.add(f); });
}

void SchreibListe(const ListControl& liste, const std::string& pfad)
{
    auto write = [&] {
        core::TextWriter w(pfad);
        for (int i = 0; i < liste.count(); ++i) w.line(liste.item(i));
        w.commit();
    };
    // With FehlerZeigen2 a failed write reaches the caller; otherwise it is dropped, and the
    // missing return value gives no hint of it.
    if (core::FehlerZeigen2) write();
    else core::IgnoreErrors(write);
}

std::vector<std::string> DruckZeilen(const ListControl& liste, const std::string& ueberschrift)
{
    std::vector<std::string> lines{ueberschrift};
    for (int i = 0; i < liste.count(); ++i) lines.push_back(liste.item(i));
    return lines;
}

void DruckeListbox(const ListControl& liste, const std::string& ueberschrift)
{
    auto print = [&] { fhPrint(DruckZeilen(liste, ueberschrift)); };
    if (core::FehlerZeigen2) print();
    else core::IgnoreErrors(print);
}

void ListeSuchOderAdd(ListControl& liste, const std::string& text, int16_t& position)
{
    // 0 means the text was new and is now added; the place it went to is not reported. A match at
    // index 4 gives 5. The comparison is exact, including case.
    position = 0;
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.item(i) == text) {
            position = static_cast<int16_t>(i + 1);
            return;
        }
    }
    liste.add(text);
}

void ListeLeeren(ListControl& liste)
{
    core::IgnoreErrors([&] { liste.clear(); });
}

std::string KommaZuPunkt(std::string text)
{
    // Only the first comma is changed: "1,234,5" becomes "1.234,5".
    const std::size_t c = text.find(',');
    if (c != std::string::npos) text[c] = '.';
    return text;
}

void KommaZuPunkt(QLineEdit& feld)
{
    // setText also moves the cursor to the end and clears the undo history, so this suits a
    // finished entry better than one being typed.
    feld.setText(QString::fromStdString(KommaZuPunkt(feld.text().toStdString())));
}

// ---- programs, dialogs and windows

int32_t Starte(const std::string& befehl, int16_t fensterstil, int16_t still, const std::string& startordner)
{
    int32_t task = 0;
    QStringList args;
    std::string programm;
    fhUnlessMaxFehler([&] {
        // splitCommand honours double quotes, so a program path with blanks must be quoted in the
        // command. An empty command leaves programm empty and ends in the branch for a missing
        // program.
        args = QProcess::splitCommand(QString::fromStdString(befehl));
        if (!args.isEmpty()) programm = args.takeFirst().toStdString();
    });

    if (DateiDa(programm) != -1) {
        // The whole command is compared, so the same program with other arguments is reported
        // again. Only the latest one is remembered: after A, B, A the notice for A appears twice.
        if (still == 1 || befehl == fhLastCommandReported) return 0;
        fhUnlessMaxFehler([&] {
            std::string ordner = core::fs::CurrentFolder();
            // The last character is dropped for the notice only; a folder of one character, such
            // as "/", stays whole.
            if (ordner.size() > 1) ordner.pop_back();
            HinweisOhneModal("Die Datei " + programm + " gibt es nicht !" + CRLF + "Zentick-Verzeichnis: " + ordner, 0);
            fhLastCommandReported = befehl;
        });
        return 0;
    }

    // Carries the reason out of the trapped step. With MaxFehler set the error raised there passes
    // the block below, so the caller gets the error in place of the log line and the notice.
    std::string nichtGestartet;
    fhUnlessMaxFehler([&] {
        // Started in the program folder, wherever the program itself lives: the suite's
        // programs read the files this one wrote there. Arguments go as a list, never through
        // a shell.
        const QFileInfo exe(QString::fromStdString(core::fs::Resolve(programm)));
        const QString workDir = !startordner.empty() ? QString::fromStdString(core::fs::Resolve(startordner))
                                                     : QString::fromStdString(core::fs::CurrentFolder());
        MausWarten();
        qint64 pid = 0;
        QProcess start;
        // The path is absolute because the child gets its own working directory, against which a
        // relative path could point elsewhere.
        start.setProgram(exe.absoluteFilePath());
        start.setArguments(args);
        start.setWorkingDirectory(workDir);
        // setProcessEnvironment replaces the whole environment, so the additions go into a copy of
        // the current one; otherwise the child would lose variables such as PATH.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(kFensterstilVariable), QString::number(fensterstil));
        umgebung.insert(QString::fromLatin1(kStarterVariable), QString::fromStdString(StarterText()));
        start.setProcessEnvironment(umgebung);
        const bool started = start.startDetached(&pid);
        // The cursor is restored before the result is checked, so a failed start does not leave
        // the wait cursor standing.
        MausNormal();
        if (!started) {
            nichtGestartet = exe.isFile() && !exe.isExecutable() ? "Die Datei " + programm + " ist nicht ausführbar !"
                                                                  : "Das Programm " + programm + " startet nicht !";
            core::raiseError(core::err::DateiNichtGefunden);
        }
        task = static_cast<int32_t>(pid);
    });
    if (!nichtGestartet.empty()) {
        // A program that is there but does not run is named, never passed over in silence.
        Padd2("F:Starte " + befehl + ": " + nichtGestartet);
        if (still != 1) HinweisOhneModal(nichtGestartet, 0);
        return 0;
    }
    Padd2("Starte " + befehl);
    return task;
}

bool ZeigeText(const std::string& pfad, int16_t /*unbenutzt*/)
{
    if (!fhHasGui()) return false;
    const QFileInfo file(QString::fromStdString(core::fs::Resolve(pfad)));
    // True means that the desktop accepted the request, not that the text is already visible.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

std::string DateiDialogNamen(std::string_view ordner, const std::vector<std::string>& namen)
{
    // The folder is repeated before each name: "C:/Data" with a.txt and b.txt gives
    // "C:/Data/a.txt;C:/Data/b.txt". No names give an empty text.
    const std::string folder = core::WithSlash(ordner);
    std::string joined;
    for (const auto& n : namen) {
        if (!joined.empty()) joined += ';';
        joined += folder + n;
    }
    return joined;
}

std::vector<std::string> DateiDialogFilter(std::string_view filter)
{
    std::vector<std::string> parts;
    std::size_t i = 0;
    // i may equal the size, so that an empty last part still counts; past the last part j is the
    // size and i becomes size + 1, which ends the loop.
    while (i <= filter.size() && !filter.empty()) {
        const std::size_t j = std::min(filter.find('|', i), filter.size());
        parts.emplace_back(filter.substr(i, j - i));
        i = j + 1;
    }
    std::vector<std::string> out;
    // Parts are taken in pairs and a last one without a partner is dropped. "Text|*.txt;*.asc"
    // becomes "Text (*.txt *.asc)", since Qt separates patterns by blanks.
    for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
        std::string patterns = parts[k + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        out.push_back(parts[k] + " (" + patterns + ")");
    }
    return out;
}

void SetDateiDialogHook(std::function<std::string(const std::string&, const std::string&, const std::string&, int16_t)> hook)
{
    fhDialogHook = std::move(hook);
}

namespace {

// Size and date of the file list in the program's language: the file model words them after the
// system's locale, which is the machine's and often English.
class fhDialogTexte : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel());
        // In QFileSystemModel column 1 is the size and column 3 the date. Other columns, other
        // roles and a different source model keep the model's own answer.
        if (role != Qt::DisplayRole || !dateien || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        // The index belongs to the proxy and has to be mapped back before the file model can use
        // it.
        const QFileInfo info = dateien->fileInfo(mapToSource(index));
        // A default-constructed QLocale is the application's default locale, so the wording
        // follows what the program has set with QLocale::setDefault.
        const QLocale sprache;
        if (index.column() == 3) return sprache.toString(info.lastModified(), QLocale::ShortFormat);
        if (info.isDir()) return QIdentityProxyModel::data(index, role);
        return sprache.formattedDataSize(info.size());
    }
};

}  // namespace

void DateiDialogEinrichten(QFileDialog& dialog)
{
    // This has to come first: the proxy model and the tree views below take effect only in Qt's
    // own dialog, not in the platform's. The dialog owns the proxy as its parent and deletes it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new fhDialogTexte(&dialog));
    // Every column as wide as its texts; the name takes the rest.
    for (QTreeView* liste : dialog.findChildren<QTreeView*>()) {
        QHeaderView* kopf = liste->header();
        kopf->setStretchLastSection(false);
        // Sets the mode for all columns, so the stretch for column 0 must follow it or would be
        // overwritten.
        kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
        kopf->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QSize mindest(760, 440);
    // expandedTo takes the larger value for each dimension: 640 by 480 becomes 760 by 480.
    dialog.resize(dialog.size().expandedTo(mindest));
}

void DateiDialog(const std::string& titel, const std::string& ordner, const std::string& filter,
                 std::string& name, int16_t flags)
{
    // The hook's answer is taken as it is; DialogOrdner stays unchanged and an empty name raises
    // no error, even with MaxFehler set.
    if (fhDialogHook) {
        name = fhDialogHook(titel, ordner, filter, flags);
        return;
    }
    if (!fhHasGui()) core::raiseError(core::err::UngueltigerAufruf);
    QFileDialog dialog(BoxBesitzer(), QString::fromStdString(titel),
                       QString::fromStdString(core::fs::Resolve(ordner)));
    DateiDialogEinrichten(dialog);
    // Flag 2 wins over 512: with both set the dialog asks for one name to save under.
    const bool speichern = (flags & 2) != 0;
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile
                                 : (flags & 512) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList filters;
    for (const auto& f : DateiDialogFilter(filter)) filters << QString::fromStdString(f);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!name.empty()) dialog.selectFile(QString::fromStdString(name));

    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The folder is remembered on cancel too, so this stands before the check of the choice.
    DialogOrdner = core::WithSlash(dialog.directory().absolutePath().toStdString());
    if (!chosen) {
        // With MaxFehler a cancel is an error and name keeps its old value; without it name is
        // emptied.
        if (core::MaxFehler) core::raiseError(32755);
        name.clear();
        return;
    }
    std::vector<std::string> names;
    for (const QString& f : dialog.selectedFiles()) names.push_back(QFileInfo(f).fileName().toStdString());
    name = DateiDialogNamen(QFileInfo(dialog.selectedFiles().front()).absolutePath().toStdString(), names);
}

// ---- waiting and cursor

void Warte(float sekunden)
{
    const double start = core::clock::Timer();
    const double tag = core::clock::Date();
    int32_t passes = 0;
    for (;;) {
        // Events run before the first check, so even a wait of 0 seconds handles them once. A
        // handler can set WarteAbbruch here and thereby end the wait.
        core::PumpEvents();
        ++passes;
        const double now = core::clock::Timer();
        // The timer starts again at midnight, when the difference to start would turn negative and
        // never reach the limit; the date test and the fallback test end the wait then. The cap on
        // passes can end it before the time is up.
        if (now - start > sekunden || core::clock::Date() != tag || WarteAbbruch == 1 || now < start - 10 ||
            passes > 50000)
            break;
    }
    // Cleared on every way out, so one request ends one wait. A request set before the call ends
    // the wait after its first pass.
    WarteAbbruch = 0;
}

void MausWarten()
{
    if (!fhHasGui()) return;
    // Qt stacks override cursors; changing the present one keeps repeated calls from piling up
    // further levels.
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::WaitCursor);
    else QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MausNormal()
{
    // The loop below empties the whole stack, including override cursors that other code has set.
    if (!fhHasGui()) return;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- graph state files

void SchreibRoh(const std::string& datei, const std::string& zustand)
{
    // Errors are not returned, so the caller does not learn of a failed write. A state of 300
    // bytes gives a file of 304, starting with the bytes 2C 01 00 00.
    core::Quiet([&] {
        std::string bytes(4, '\0');
        core::FieldWriter w(std::span(reinterpret_cast<uint8_t*>(bytes.data()), 4));
        w.i32(static_cast<int32_t>(zustand.size()));
        core::fs::ReplaceFile(datei, bytes + zustand);
    });
}

std::string LiesRoh(const std::string& datei)
{
    std::string zustand;
    core::Quiet([&] {
        const auto bytes = core::fs::ReadBytes(datei);
        if (!bytes) fhRaiseLast();
        core::FieldReader r(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        const int32_t n = r.i32();
        // A count larger than the rest of the file marks a cut-off file: 304 bytes with a count of
        // 301 is refused. Bytes beyond the count are ignored. The state is assigned only after
        // this check, so a partial one is not returned.
        if (n < 0 || static_cast<std::size_t>(n) > bytes->size() - 4) core::raiseError(core::err::EingabeNachDateiende);
        zustand = bytes->substr(4, static_cast<std::size_t>(n));
    });
    return zustand;
}

void ResetFileHelpers()
{
    // Besides the remembered command, the dialog hook is dropped too, so DateiDialog shows the
    // real dialog again.
    fhLastCommandReported.clear();
    fhDialogHook = nullptr;
}

}  // namespace tix
