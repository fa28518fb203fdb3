/*
 * Works through a semicolon list of files or patterns and hands each match to the engine that fits
 * its extension. Command2_Click expands one entry at a time into tabelle_, and importiere
 * converts, shows and imports each file in it. Errors are caught per entry and per file, so the
 * rest of the list still runs. While beschaeftigt_ is set, Command3_Click asks for a stop through
 * ImportAbbruch; otherwise it marks the view as closed.
 */
#include "exchange/windows/import_logic.h"

#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "exchange/ascii_import.h"

namespace tix {

namespace {

// The limit covers the whole run, not one entry, because tabelle_ is cleared only at its end;
// further matches are dropped.
constexpr size_t kMaxDateien = 50;

// Runs one step of the import; an error shows its message and the run goes on.
template <typename F>
void Versuche(ImportDienste& d, F f)
{
    // With FehlerZeigen set nothing is caught here and the error travels on to the caller.
    if (core::FehlerZeigen) {
        f();
        return;
    }
    try {
        f();
    } catch (const core::RuntimeError& e) {
        d.Hinweis(e.text());
    } catch (const std::exception& e) {
        d.Hinweis(e.what());
    }
}

}  // namespace

std::vector<std::string> SemikolonTeile(const std::string& liste)
{
    std::vector<std::string> v;
    size_t start = 0;
    for (;;) {
        const size_t p = liste.find(';', start);
        // For "EXPORT.ASC;EXPORT.QVT" the first part is characters 0 to 9 and the next search
        // starts at 11. After the last separator the rest is taken whole.
        v.push_back(liste.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return v;
        start = p + 1;
    }
}

// The folder is cut off first, so a dot in it does not count: "/a.b/kurse" gives an empty text,
// "x.asc.qvt" gives "QVT".
std::string ImportEndung(const std::string& datei)
{
    const auto s = datei.find_last_of("\\/");
    const std::string name = s == std::string::npos ? datei : datei.substr(s + 1);
    const auto p = name.rfind('.');
    return p == std::string::npos ? std::string() : core::Cp1252Upper(name.substr(p + 1));
}

ImportLogik::ImportLogik(ImportAnsicht& a, ImportDienste& d, std::string programmordner)
    : a_(a), d_(d), programmordner_(std::move(programmordner))
{
}

void ImportLogik::Command2_Click()
{
    // Viewing takes only the first entry, imports nothing and never sets the busy state.
    if (a_.nurAnsehen) {
        const std::string datei = a_.text1.substr(0, a_.text1.find(';'));
        d_.ZeigTickdatei(datei, static_cast<int32_t>(core::Val(a_.text4)));
        return;
    }
    beschaeftigt_ = true;
    ImportAbbruch = 0;
    // importiere overwrites text1 with the file at work, so the list is kept here, both to loop
    // over and to put back at the end.
    const std::string gehalten = a_.text1;
    a_.command2Aktiv = false;
    for (const std::string& eintrag : SemikolonTeile(gehalten)) {
        if (eintrag.empty()) continue;
        Versuche(d_, [&] {
            // ordner keeps its trailing separator, so ordner + n is a complete path. An entry
            // without a folder is searched in the program folder but passed on as a bare name.
            const auto s = eintrag.find_last_of("\\/");
            const std::string ordner = s == std::string::npos ? std::string() : eintrag.substr(0, s + 1);
            const std::string muster = s == std::string::npos ? eintrag : eintrag.substr(s + 1);
            const std::string suchordner = ordner.empty() ? programmordner_ : ordner;
            const auto treffer = muster.empty() ? std::vector<std::string>{} : core::fs::List(suchordner, muster);
            if (treffer.empty()) {
                // The default list names EXPORT files that need not exist, so a missing entry
                // containing EXPORT is passed over without a notice.
                if (core::Cp1252Upper(eintrag).find("EXPORT") == std::string::npos)
                    d_.Hinweis("Eine Datei " + eintrag + " gibt es nicht !");
                return;
            }
            // Earlier entries leave their files in tabelle_; starting here keeps them from being
            // imported twice.
            const size_t erster = tabelle_.size();
            for (const auto& n : treffer)
                if (tabelle_.size() < kMaxDateien) tabelle_.push_back(core::Cp1252Upper(ordner + n));
            for (size_t i = erster; i < tabelle_.size(); ++i) Versuche(d_, [&] { importiere(tabelle_[i]); });
        });
    }
    a_.text1 = gehalten;
    if (a_.liste1Sichtbar) Versuche(d_, [&] { schreibeAlt(); });
    a_.command2Aktiv = true;
    a_.command3 = "&Abbruch";
    // Emptied so that the next run has the full limit of kMaxDateien again.
    tabelle_.clear();
    beschaeftigt_ = false;
}

void ImportLogik::importiere(const std::string& eingang)
{
    std::string datei = eingang;
    if (ImportEndung(datei) == "ASR") {
        // Only the last letter changes: "KURSE.ASR" becomes "KURSE.ASC", which then takes the
        // ASCII branch below.
        const std::string asc = datei.substr(0, datei.size() - 1) + "C";
        d_.Konverter(datei, asc);
        datei = asc;
        for (auto& t : tabelle_)
            if (t == eingang) t = asc;
    }
    a_.text1 = datei;
    if (ImportEndung(datei) == "QVT") {
        // Turns seconds into a fraction of a day: 180 / 1440 / 60 is about 0.00208.
        const double unschaerfe = core::Val(a_.text3) / 1440.0 / 60.0;
        a_.liste2Sichtbar = true;
        d_.TickImport(datei, unschaerfe, ombrix);
    } else {
        d_.AsciiImport(datei, a_.text2, a_.abgeschalteteIgnorieren ? 1 : 0, a_.unbekannteAuflisten ? 1 : 0,
                       a_.multiplikatoren ? 1.0f : 0.0f);
    }
}

void ImportLogik::schreibeAlt()
{
    std::vector<std::string> zeilen;
    for (int i = 0; i < a_.liste1->count(); ++i) zeilen.push_back(a_.liste1->item(i));
    core::WriteLines(programmordner_ + "/import.alt", zeilen);
}

// During a run the window stays open and only the stop flag and button text change.
void ImportLogik::Command3_Click()
{
    if (beschaeftigt_) {
        a_.command3 = "wird abgebrochen";
        ImportAbbruch = -1;
        return;
    }
    a_.geschlossen = true;
}

// The list is saved before the file is shown, so the text holds the current lines. A hidden list
// is not saved, which keeps a second call from overwriting the file with the emptied list.
void ImportLogik::Editieren()
{
    if (a_.liste1Sichtbar) Versuche(d_, [&] { schreibeAlt(); });
    d_.ZeigeText(programmordner_ + "/import.alt");
    a_.liste1->clear();
    a_.liste1Sichtbar = false;
}

std::string ImportLogik::DialogOrdner()
{
    if (dialogOrdner_.empty()) dialogOrdner_ = programmordner_;
    return dialogOrdner_;
}

// An empty list changes nothing; otherwise the import starts at once.
void ImportLogik::DateienGewaehlt(const std::string& liste)
{
    if (liste.empty()) return;
    const auto s = liste.find_last_of("\\/");
    if (s != std::string::npos) dialogOrdner_ = liste.substr(0, s);
    a_.text1 = liste;
    Command2_Click();
}

}  // namespace tix
