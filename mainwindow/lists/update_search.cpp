/*
 * Fetches update and switch files from the configured server, starts the program update by two
 * routes, and writes an export list of the securities table. SucheQvUpdate refreshes the local
 * .inf files; InternetUpdate compares a fetched program against qvupdate.inf, and
 * kontrakt_umstellen processes qvswitch.inf after a new search. InternetUpdateDirektLaden instead
 * hands the download to a window through global download slots. The steps pass results through
 * files in the working directory and through globals, so their order matters.
 */
#include "mainwindow/lists/update_search.h"

#include "alarms/object_hooks.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/update_check.h"
#include "data/securities/symbol_maps.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "feeds/history/lorhis_dateien.h"
#include "mainwindow/menu_handlers.h"
#include "services/herunterladen.h"

#include <QMainWindow>
#include <QApplication>

#include <algorithm>

namespace tix {

// Tick count of the last search that was let through; 0 means none yet.
uint32_t LetzteUpdateSuche = 0;

namespace {

constexpr const char* kUpdateProgramm = "qvupdate.exe";

void usSchritt(const std::function<void()>& fn) { core::Quiet(fn); }

bool usFehlerseite(const std::string& t)
{
    // The search is case-sensitive and covers the whole text, so a file that contains either word
    // anywhere counts as an error page.
    return t.empty() || t.find("existiert") != std::string::npos || t.find("error") != std::string::npos;
}

// The checksum line the start's update rule needs, when the server's file carries one.
std::string usPruefsumme(const std::string& text)
{
    std::vector<std::string> zeilen;
    core::TextReader r = core::TextReader::FromText(text);
    while (auto z = r.line()) zeilen.push_back(*z);
    // The checksum is the third line: exactly 64 hexadecimal digits after trimming. Anything else
    // gives an empty string, and the caller then writes the file without that line.
    if (zeilen.size() < 3) return {};
    const std::string s = core::Trim(zeilen[2]);
    if (s.size() != 64 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {};
    return s;
}

void usSchreibe(const std::string& datei, const std::string& text)
{
    core::TextWriter w(datei);
    w.put(text);
    w.commit();
}

}  // namespace

std::string TesteaufNurChr10(const std::string& text)
{
    std::string t = text;
    // Positions counted from 1 as the text's own: p from length - 1 down to 1.
    for (size_t p = t.size() >= 2 ? t.size() - 1 : 0; p >= 1; --p) {
        if (t[p - 1] != '\r' && t[p] == '\n') t.insert(p, 1, '\r');
    }
    return t;
}

void SucheQvUpdate()
{
    if (LogAufDisk) LogDirekt("Suche Update" + ZeitHMS(core::clock::Now()));
    const uint32_t jetzt = core::clock::TickCount();
    // A search less than 30000 ticks after the last is skipped: 100000 then 120000 is, 100000 then
    // 130000 is not. The last comparison lets a search through after the counter has wrapped: from
    // 4294960000 to 5000 the unsigned difference is only 12296.
    if (LetzteUpdateSuche != 0 && jetzt - LetzteUpdateSuche < 30000u && LetzteUpdateSuche < jetzt) {
        Padd2("Spare Doppel-Update-Suche");
        return;
    }
    // Set before anything is fetched, so a search that fails also holds back the next one.
    LetzteUpdateSuche = jetzt;
    if (!UpdateServer.empty()) {
        usSchritt([] {
            std::string z1, z2;
            // Without a first line the function returns before writing, and the existing
            // qvupdate.inf stays.
            if (TryLoadText(UpdateServer + "/qvupdate.inf", z1, z2) <= 0 || z1.empty()) return;
            std::string inhalt = z1 + "\r\n" + z2 + "\r\n";
            const std::string summe = usPruefsumme(OpenUrl(UpdateServer + "/qvupdate.inf"));
            if (!summe.empty()) inhalt += summe + "\r\n";
            usSchreibe("qvupdate.inf", inhalt);
        });
        for (const char* name : {"ibswitch.inf", "qvswitch.inf"})
            usSchritt([name] {
                const std::string antwort = OpenUrl(UpdateServer + "/" + name);
                // No answer or the server's error page: the file stays as it was.
                if (usFehlerseite(antwort)) return;
                usSchreibe(name, TesteaufNurChr10(antwort) + "\r\n");
            });
    }
    if (LogAufDisk) LogDirekt("Ende Suche Update" + ZeitHMS(core::clock::Now()));
}

void InternetUpdateDirektLaden()
{
    // The download slots are global; filling them during a running download would overwrite its
    // entries.
    if (DownloadLaeuft) {
        Hinweis("Warten Sie bis der aktuelle Download beendet ist !", 0);
        return;
    }
    if (UpdateServer.empty()) {
        Hinweis("Es ist kein Update-Server eingestellt.", 0);
        return;
    }
    DownloadAnzahl = 1;
    DownloadAdresse[1] = UpdateServer + "/downloadfiles/qvupdate.exe";
    DownloadDatei[1] = "qvupdate.exe";
    auto* f = new HTTPDownloader(DialogHauptfenster());
    // The window deletes itself when closed, so f must not be used after that.
    f->setAttribute(Qt::WA_DeleteOnClose);
    Showup(f);
}

void InternetUpdate()
{
    // The old report goes first, otherwise an entry from an earlier run could pass for this one's
    // success.
    usSchritt([] { killif(kLorhisBericht); });
    std::string id;
    usSchritt([&] {
        // DateiDa gives 0 for a missing file and -1 for one that is there. Without the file id
        // stays empty and becomes "unbekannt" below.
        if (DateiDa("qvombrix.pw") == 0) return;
        // The user's id: its first item, at most a line of an edit field.
        core::Lesebericht l("qvombrix.pw", 1024 + 2);
        if (!l.Text(id) || !l.Genommen()) id.clear();
        // The id goes onto the history program's command line: a blank or quote would move its job files.
        if (id.find_first_of(" \t\"'") != std::string::npos) {
            l.Falsch("die Kennung enthält Leerzeichen oder Anführungszeichen");
            id.clear();
        }
        LeseberichtMelden(l, "Benutzerkennung", LeseFolge::WerteErsetzt);
    });
    if (id.empty()) id = "unbekannt";
    usSchritt([] {
        core::TextWriter w(kLorhisAuftrag);
        w.line(kUpdateProgramm);
        w.commit();
    });
    // The history program of this installation; Starte tells the user when it is missing.
    int32_t gestartet = 0;
    usSchritt([&] {
        // The id is joined to QVUPDATE as one argument, for example QVUPDATEunbekannt, followed by
        // the job file and the report file. The job file must therefore be written before this
        // start.
        gestartet = Starte(SuiteBefehl(kLorhisProgramm) + " QVUPDATE" + id + " " + kLorhisAuftrag + " " + kLorhisBericht, 1, 0);
    });
    if (gestartet == 0) return;
    usSchritt([] { Warte(2); });
    // Until the program has ended: its window may come late on a busy machine.
    while (ProzessLaeuft(gestartet) || LorhisFensterDa()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Only an update the history program fetched, with the checksum of qvupdate.inf, is
    // installed at the end; one without is deleted, as after a direct download.
    bool geholt = false, echt = false;
    usSchritt([&] {
        const auto bericht = LiesBericht();
        // Both conditions are needed: a qvupdate.exe left from earlier is not enough unless the
        // new report names it, and a report entry counts only if the file exists.
        geholt = DateiDa(kUpdateProgramm) == -1 && std::find(bericht.begin(), bericht.end(), kUpdateProgramm) != bericht.end();
    });
    if (geholt) usSchritt([&] { echt = UpdateEcht(); });
    if (echt)
        Hinweis("Das Update wird beim Beenden von VELTRAX installiert!", 0);
    else if (geholt)
        Hinweis("Das geladene Update wurde gelöscht: seine Prüfsumme stimmt nicht mit qvupdate.inf überein.", 0);
    else
        Hinweis("Das Update wurde nicht geladen: der Lorserver hat die Datei qvupdate.exe nicht geliefert.", 0);
}

void MachZeichnenAn()
{
    if (!LinienTexteAus) return;
    MenueZustand* m = Menues();
    // Flips the menu mark and lets the flag follow: a mark now set gives 0, one now cleared gives
    // -1. Without a menu the flag simply becomes 0.
    const bool an = m ? !m->Haken("m2_21", -1) : true;
    if (m) m->SetzeHaken("m2_21", -1, an);
    LinienTexteAus = an ? 0 : -1;
}

void SchreibeGameserverliste()
{
    core::TextWriter w("GameWPExport.dat");
    // Entries count from 1, so index 0 is not exported. The second bound stops at the end of the
    // table if WPAnzahl[0] is larger.
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s) {
        const WPSatz& p = WPTabelle[static_cast<size_t>(s)];
        const std::string name = core::Trim(p.Bezeichnung);
        // Each row has 19 fields separated by semicolons; the name stands in fields 1 and 10, the
        // ticker in field 2, and the rest are fixed.
        w.line(name + ";" + core::Trim(p.LorbaneTicker) + ";EURO;100;1000;1;8;20;1;" + name +
               ";0;5;0;.5;1E+08;0;2;FWB;0");
    }
    w.commit();
}

void Gameserverexportliste()
{
    // Written anew before it is shown, so the display matches the current table.
    SchreibeGameserverliste();
    ZeigeText("GameWPExport.dat");
}

void kontrakt_umstellen()
{
    core::IgnoreErrors([] { LetzteUmstellung = 0; });
    // May return without fetching, within 30000 ticks of the last search or with no server set;
    // the next step then works with whatever qvswitch.inf is already there.
    core::IgnoreErrors(SucheQvUpdate);
    core::IgnoreErrors([] {
        if (DateiDa("qvswitch.inf") == 0)
            Hinweis("Es ist keine Umstellungsdatei verfügbar", 0);
        else
            kontrakt_umstellung("qvswitch.inf", 1);
    });
    core::IgnoreErrors([] {
        if (OrderModulGeoeffnet == 0) return;
        InstrumentUmstellung = 0;
        Hinweis("Beim nächsten Start des Kelvarons wird die Umstellungsdatei nochmals verarbeitet !", 0);
    });
}

void ResetUpdateSearch()
{
    UpdateServer.clear();
    // Zero lets the next search run at once, whatever the tick count.
    LetzteUpdateSuche = 0;
}

}  // namespace tix
