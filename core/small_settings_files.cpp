#include "core/small_settings_files.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/startup_tables.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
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
    core::TextReader r(pfad);
    std::string* texte[] = {&satz.NeuroText3, &satz.NeuroText4, &satz.NeuroText1, &satz.NeuroText2};
    for (auto* t : texte) {
        const auto l = r.line();
        if (!l) return;
        *t = *l;
    }
    for (auto* z : {&satz.NeuroArt, &satz.NeuroZahl, &satz.NeuroWahl}) {
        const auto l = r.line();
        if (!l) return;
        try {
            *z = core::CInt(core::Val(*l));
        } catch (const core::RuntimeError&) {
            return;  // a number beyond 16 bits ends the reading like a short file
        }
    }
}

void ResetSmallSettingsFiles() { HilfeOeffnen = hilfeDesktop; }

}  // namespace tix
