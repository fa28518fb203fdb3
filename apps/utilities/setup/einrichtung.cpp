/*
 * Takes the first existing copy of the library among the search places and puts it into the
 * library folder under two names. Each step goes through one logging call that records the text,
 * shows it and pauses. Failures clear `erfolg`, which decides the closing text and the return
 * value. `Start` comes first, since its lines open the log that `Installiere` writes out at its
 * end.
 */
#include "apps/utilities/setup/einrichtung.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/indicator_library.h"
#include "core/program_finder.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "formats/hapl_meldung.h"

#include <QFile>

namespace util {

namespace {

constexpr const char* kBibliothek = "libqvx6_32.so";
// The tester opens the very same library under its older name.
constexpr const char* kBibliothekTester = "libqvx4_32.so";

// Prefers the last file-system error; `standard` counts only when none is recorded. It must run
// before any further file-system call, which could change that error.
std::string fehlerText(int standard)
{
    return core::errorText(core::fs::LastError() != 0 ? core::fs::LastError() : standard);
}

}  // namespace

Einrichtung::Einrichtung(const std::string& programm, std::string quelle, std::string bibliotheken,
                         EinrichtungAnzeige anzeige)
    : quelle_(core::WithSlash(quelle)), bibliotheken_(core::WithSlash(bibliotheken)), anzeige_(std::move(anzeige))
{
    // Either separator ends the folder part; without one, npos + 1 wraps to 0 and the whole string
    // stays. "C:\paket\austausch.exe" becomes "austausch.exe", then "austausch", and in capitals
    // it switches the exchange mode on.
    std::string name = programm.substr(programm.find_last_of("/\\") + 1);
    // A dot in first place does not count as an extension, or the name would end up empty.
    if (const auto punkt = name.find_last_of('.'); punkt != std::string::npos && punkt > 0) name.resize(punkt);
    name_ = core::Cp1252Upper(name);
    austausch_ = name_ == "AUSTAUSCH";
    // The plain name at the end of the programs' search is the system loader's business; a copy
    // needs a file.
    fundorte = tix::Bibliothek(kBibliothek, quelle_).Suchpfade();
    fundorte.pop_back();
}

void Einrichtung::ll(const std::string& text)
{
    log_.push_back(text);
    if (anzeige_.status) anzeige_.status(text);
    if (anzeige_.pause) anzeige_.pause(0.25F);
    else tix::Warte(0.25F);
}

void Einrichtung::melde(const std::string& text)
{
    if (anzeige_.meldung) anzeige_.meldung(text);
    else tix::Hinweis(text, 0);
}

// Records and reports only; the caller has to leave its step by itself.
void Einrichtung::fehler(const std::string& schritt, const std::string& text)
{
    // A step that failed makes the whole installation fail.
    erfolg = 0;
    ll("Fehler:" + text);
    melde(schritt + " Fehler: " + text);
}

bool Einrichtung::Start()
{
    ll("Programm:" + name_);
    // The main window's caption begins with the prefix, a screen setup's name may follow.
    if (tix::FindeFenster(0, formats::HaplMeldung::kHauptCaptionPrefix) != 0) {
        // Shown but not logged, so the log then holds just the program line.
        melde("Bitte beenden Sie VELTRAX zuerst und klicken Sie dann nochmal 'Installieren!' an !");
        return true;
    }
    ll("Veltrax läuft nicht");
    return false;
}

void Einrichtung::kopiere(const std::string& quelle, const std::string& datei, const std::string& schritt)
{
    const std::string ziel = bibliotheken_ + datei;
    const auto bytes = core::fs::ReadBytes(quelle);
    if (!bytes) {
        fehler(schritt, fehlerText(53));
        return;
    }
    ll("Schreibe " + datei);
    // A program starting meanwhile finds either the old library or the new one, never half.
    const std::string temp = core::fs::CreateTemp(ziel);
    if (temp.empty()) {
        fehler(schritt, fehlerText(76));
        return;
    }
    try {
        core::fs::AppendBytes(temp, *bytes);
    } catch (const core::RuntimeError& e) {
        core::fs::Remove(temp);
        fehler(schritt, e.text());
        return;
    }
    // Set on the temporary file, before the rename gives it the final name: the source's own
    // rights plus reading for owner, group and others.
    QFile::setPermissions(QString::fromStdString(temp), QFile::permissions(QString::fromStdString(quelle)) |
                                                            QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                            QFileDevice::ReadOther);
    if (!core::fs::RenameOver(temp, ziel)) {
        // Taken before the removal, which may replace the error the rename left.
        const std::string text = fehlerText(75);
        core::fs::Remove(temp);
        fehler(schritt, text);
        return;
    }
    ll("ok");
}

bool Einrichtung::Installiere()
{
    // A repeated run starts as a success again, while `log_` keeps the earlier lines.
    erfolg = 1;
    ll("Bibliotheken: " + bibliotheken_);
    std::string quelle;
    for (const auto& ort : fundorte) {
        // The first hit wins, so a library in the set-up folder goes before an installed one;
        // without a hit `quelle` stays empty.
        if (const std::string pfad = core::fs::Resolve(ort); core::fs::IsFile(pfad)) {
            quelle = pfad;
            break;
        }
    }
    // Tested before the empty source, so exchange mode succeeds even where no library was found.
    if (austausch_) {
        // The grid control it replaced has no counterpart here.
        ll("Austausch: nichts zu ersetzen");
    } else if (quelle.empty()) {
        ll("Finde qvx6_32 nicht");
        melde("Finde libqvx6_32.so nicht!");
        // The search may have found the target itself, perhaps under another spelling of its path;
        // then nothing is copied.
        erfolg = 0;
    } else if (core::RealPath(quelle) == core::RealPath(bibliotheken_ + kBibliothek)) {
        ll("libqvx6_32.so ist bereits installiert");
    } else {
        ll("libqvx6_32.so besteht");
        ll("Lese qvx6_32");
        if (!core::fs::IsDir(bibliotheken_) && !core::fs::MakeDirs(bibliotheken_)) {
            fehler("libqvx6_32.so kopieren", fehlerText(76));
        } else {
            // A failed first copy does not stop the second; either failure clears `erfolg`.
            kopiere(quelle, kBibliothek, "libqvx6_32.so kopieren");
            kopiere(quelle, kBibliothekTester, "libqvx4_32.so kopieren");
        }
    }
    // Logged before the file is written, so the result is its last line.
    ll(erfolg == 1 ? "Die Installation wurde erfolgreich durchgeführt!" : "Die Installation war nicht erfolgreich");
    try {
        core::TextWriter w(quelle_ + "qvinit.log");
        for (const auto& z : log_) w.line(z);
        w.commit();
    } catch (const core::RuntimeError&) {
        // The log is a courtesy; the installation's result stands.
    }
    return erfolg == 1;
}

}  // namespace util
