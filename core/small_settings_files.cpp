#include "core/small_settings_files.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/startup_tables.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace tix {

namespace {

// There is no help viewer that jumps to a context number here, so the file opens at its start.
// A missing file or one no viewer opens gets a notice, where the button would otherwise do nothing.
void hilfeDesktop(const std::string& datei, int16_t /*kontext*/)
{
    const std::string name = Dateiteil(datei);
    if (!core::fs::IsFile(datei)) {
        Hinweis("Die Hilfedatei " + name + " gibt es nicht !", 0);
        return;
    }
    const std::string pfad = core::fs::Resolve(datei);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pfad))))
        Hinweis("Die Hilfedatei " + name + " kann nicht geöffnet werden !", 0);
}

void hilfeRufen(const std::string& datei, int16_t kontext)
{
    MausWarten();
    if (HilfeOeffnen) HilfeOeffnen(Basispfad + datei, kontext);
    MausNormal();
}

std::string relativVergleich(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::function<void(const std::string&, int16_t)> HilfeOeffnen = hilfeDesktop;

void Hilfe(int16_t kontext) { hilfeRufen(HilfeDatei, kontext); }
void HtmlHilfe(int16_t kontext) { hilfeRufen(HilfeDateiUpdate, kontext); }
void HtmlHilfe2(int16_t kontext) { hilfeRufen(HilfeDateiOrder, kontext); }

void DirInListe(const std::string& muster, ListControl& liste)
{
    const std::string ordner = PfadTeil(muster, 0, 3);
    const std::string name = muster.substr(ordner.size());
    for (const auto& datei : core::fs::List(ordner.empty() ? "." : ordner, name)) liste.add(datei);
}

std::string RelativPfad(const std::string& pfad)
{
    const std::string basis = relativVergleich(Basispfad);
    if (basis.empty() || pfad.size() < basis.size()) return pfad;
    if (relativVergleich(pfad.substr(0, basis.size())) != basis) return pfad;
    return pfad.substr(basis.size());
}

void SchreibNeuroDatei(const std::string& pfad, const NeuroSatz& satz)
{
    core::WriteLines(pfad, {satz.NeuroText3, satz.NeuroText4, satz.NeuroText1, satz.NeuroText2,
                            core::Str(satz.NeuroArt), core::Str(satz.NeuroZahl), core::Str(satz.NeuroWahl)});
}

void LiesNeuroDatei(const std::string& pfad, NeuroSatz& satz)
{
    if (DateiDa(pfad) != -1) return;
    // Four texts as long as a field takes and three numbers, one a line.
    core::Lesebericht l(pfad, 4 * core::kTextzeileBytes + 3 * core::kZahlzeileBytes, core::Lesebericht::Einteilung::Zeilen);
    const auto lesen = [&] {
        // A value that cannot be taken keeps the one in force; the values after it are read.
        for (auto* t : {&satz.NeuroText3, &satz.NeuroText4, &satz.NeuroText1, &satz.NeuroText2})
            if (!l.Zeile(*t)) return false;
        for (auto* z : {&satz.NeuroArt, &satz.NeuroZahl, &satz.NeuroWahl})
            if (!l.Zahl(*z, core::zahlbereich::Int16)) return false;
        return true;
    };
    if (!lesen()) l.Vorzeitig();
    LeseberichtMelden(l, "Neuro-Einstellungen", LeseFolge::WerteErsetzt);
}

void ResetSmallSettingsFiles() { HilfeOeffnen = hilfeDesktop; }

}  // namespace tix
