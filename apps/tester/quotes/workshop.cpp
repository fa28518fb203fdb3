/*
 * Backs the quote-file workshop with functions that keep no state of their own: entries are
 * filtered, a file is described or searched for gaps, and a split is done at once or written as
 * macro lines. WerkstattTeilen makes the checks, asks its questions and leaves the cutting to
 * TeileKursdatei. The macro writers turn entries into paths with Eintragspfad, and
 * SchreibSplitMakro lets SplitName build both target names from the patterns.
 */
#include "apps/tester/quotes/workshop.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/quote_readers.h"
#include "apps/tester/quotes/split_merge.h"
#include "core/boxes.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

namespace trev {

std::vector<std::string> WerkstattEintraege(const std::vector<std::string>& kursliste)
{
    std::vector<std::string> out;
    for (const auto& e : kursliste) {
        if (e.find(".T") == std::string::npos && e.find(".B") == std::string::npos) out.push_back(e);
    }
    return out;
}

std::string WerkstattDateiinfo(const std::string& pfad)
{
    const int64_t n = DatenSaetze(core::fs::FileSize(pfad), 60, 1);
    const std::string kopf = Kopftext(pfad);
    // The header text must hold at least 25 characters, since substr throws when its start lies
    // past the end.
    return kopf.substr(13, 6) + "-" + kopf.substr(25, 6) + " Kurse:" + core::Str(static_cast<double>(n));
}

std::vector<std::string> SucheKursbrueche(const std::string& pfad, int32_t tage)
{
    WartezeigerAn();
    std::vector<std::string> liste;
    const int64_t n = DatenSaetze(core::fs::FileSize(pfad), 60, 1);
    Barleser leser(pfad);
    double vorher = 0;
    std::string zeitVorher;
    for (int64_t k = 1; k <= n; ++k) {
        // Data record k is read at position k + 1, because position 1 comes before the data.
        const std::string zeit = leser.satz(k + 1).Zeit;
        const double t = SatzZeitWert(zeit);
        // The step must exceed tage: with tage = 3 a step of 3 days passes and one of 4 is listed.
        // The number after # is the record behind the gap.
        if (k > 1 && vorher > 0 && t - vorher > tage)
            liste.push_back(zeitVorher + " " + zeit + " #" + core::Str(static_cast<double>(k)));
        vorher = t;
        zeitVorher = zeit;
    }
    WartezeigerAus();
    return liste;
}

bool WerkstattFilter(const std::string& eintrag, const std::string& f1, const std::string& f2)
{
    const auto punkt = eintrag.find('.');
    const std::string name = eintrag.substr(0, punkt);
    std::string endung = punkt == std::string::npos ? std::string() : eintrag.substr(punkt + 1);
    // "BUND.D01 X" gives the name "BUND" and the extension "D01"; the rest after the blank is cut
    // off. The filters are upper-cased but the entry is not, so its letters match only in upper
    // case.
    endung = endung.substr(0, endung.find(' '));
    auto trifft = [](const std::string& teil, const std::string& f) {
        return f.empty() || f == "*" || teil.find(f) != std::string::npos;
    };
    return trifft(name, core::Cp1252Upper(f1)) && trifft(endung, core::Cp1252Upper(f2));
}

void WerkstattTeilen(TesterModel& m, const std::string& quelle, const std::string& ziel1, const std::string& ziel2,
                     const std::string& datum, Fortschrittsbild& bild)
{
    // Upper case comes first, so two spellings of one name count as equal. Two empty targets are
    // equal as well, which keeps both halves from being deleted in one split.
    const std::string z1 = core::Cp1252Upper(ziel1), z2 = core::Cp1252Upper(ziel2);
    if (datum.empty()) {
        Meldung("Kein Datum angegeben !");
    } else if (z1 == z2) {
        Meldung("Bitte immer 2 unterschiedliche Dateinamen eingeben !");
    } else {
        bool weiter = true;
        if (z1.empty())
            weiter = tix::Frage("Kein Zieldateiname 1 angegeben. Wollen Sie die Daten vor dem Bruch löschen ?") == tix::kAntwortJa;
        if (weiter && z2.empty())
            weiter = tix::Frage("Kein Zieldateiname 2 angegeben. Wollen Sie die Daten nach dem Bruch löschen ?") == tix::kAntwortJa;
        if (weiter) TeileKursdatei(m, quelle, z1, z2, datum, 0, bild);
    }
    WartezeigerAus();
}

// For "Q\BUND.D01" the pattern "*A" gives "Q\BUNDA.D01": folder and extension stay and the first
// "*" becomes "BUND". An empty pattern gives an empty name and so an empty field in the SPLITFILE
// line.
std::string SplitName(const std::string& pfad, const std::string& muster)
{
    if (muster.empty()) return {};
    const auto punkt = pfad.find('.');
    const std::string stamm = pfad.substr(0, punkt);
    const std::string endung = punkt == std::string::npos ? std::string() : pfad.substr(punkt);
    const auto sep = stamm.rfind('\\');
    const std::string ordner = sep == std::string::npos ? std::string() : stamm.substr(0, sep + 1);
    const std::string basis = stamm.substr(ordner.size());
    const auto stern = muster.find('*');
    if (stern == std::string::npos) return ordner + muster + endung;
    return ordner + muster.substr(0, stern) + basis + muster.substr(stern + 1) + endung;
}

bool SchreibSplitMakro(const std::string& datei, const std::vector<std::string>& eintraege, const std::string& datum,
                       const std::string& altMuster, const std::string& neuMuster, bool loeschen)
{
    // A text with '#' passes at any length, as the gap entries of SucheKursbrueche do; without it
    // the length must be 6.
    if (datum.find('#') == std::string::npos && datum.size() != 6) {
        Meldung("Datum überprüfen ! TTMMJJ");
        return false;
    }
    std::vector<std::string> zeilen;
    for (const auto& e : eintraege) {
        const std::string p = Eintragspfad(e);
        zeilen.push_back("SPLITFILE(" + p + "," + SplitName(p, altMuster) + "," + SplitName(p, neuMuster) + "," + datum +
                         "," + core::Str(static_cast<int16_t>(loeschen ? 1 : 0)) + ")");
    }
    core::WriteLines(datei, zeilen);
    Meldung("Makro wurde erstellt");
    return true;
}

void SchreibLoeschMakro(const std::string& datei, const std::vector<std::string>& eintraege)
{
    std::vector<std::string> zeilen;
    for (const auto& e : eintraege) zeilen.push_back("KILLFILE(" + Eintragspfad(e) + ")");
    core::WriteLines(datei, zeilen);
}

}  // namespace trev
