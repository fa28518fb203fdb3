/*
 * Finds stock folders on disk and turns choices in the security lists into the number in
 * OrdnerAuswahl(1). The folder search rebuilds AOrdnerListe from the remembered entries first and
 * the roots second, so known folders keep the front places and a folder already listed is skipped.
 * The security part works on the global key tables: Laden() copies AlleKeys into names and
 * numbers, the searches run on these copies, and Waehle() goes back to AlleKeys for the number.
 * AlleKeys therefore has to stay unchanged between Laden() and the last choice.
 */
#include "datawindows/quotetools/stock_folder_choice.h"

#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "data/quotes/stockfolders/stock_folder.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>

namespace tix {

std::vector<std::string> AktienordnerWurzeln()
{
    std::vector<std::string> w{QDir::homePath().toStdString()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const std::string p = v.rootPath().toStdString();
        if (std::find(w.begin(), w.end(), p) == w.end()) w.push_back(p);
    }
    return w;
}

namespace {

bool SfcDa(const std::string& ordner, const char* a, const char* b)
{
    return DateiDa(ordner + "/" + a) != 0 && DateiDa(ordner + "/" + b) != 0;
}

}  // namespace

std::vector<std::string> SucheAktienordner(const std::vector<std::string>& wurzeln,
                                           const std::function<void(const std::string&)>& zeige,
                                           const std::function<bool()>& weiter)
{
    std::vector<std::string> liste;
    lies_aordner();
    const std::string alt = AOrdnerListe;
    AOrdnerListe.clear();
    auto aufnehmen = [&](const std::string& p) {
        AOrdnerListe += p + "/";
        liste.push_back(std::to_string(liste.size() + 1) + " " + p);
    };
    // Every entry is followed by "/"; the paths here begin with "/" themselves, so one entry
    // ends where "//" begins the next.
    std::vector<std::string> alte;
    // Cuts the old list at each "//" and keeps the second slash as the start of the next entry.
    // "/a/b//c/d/" has it at 4, which gives "/a/b" and goes on at 5; the rest "/c/d/" holds no
    // further one and loses its closing slash.
    for (size_t a = 0; a < alt.size();) {
        const size_t e = alt.find("//", a);
        std::string t = alt.substr(a, e == std::string::npos ? std::string::npos : e - a);
        if (e == std::string::npos && !t.empty() && t.back() == '/') t.pop_back();
        alte.push_back(t);
        if (e == std::string::npos) break;
        a = e + 1;
    }
    for (const std::string& eintrag : alte) {
        if (eintrag.empty()) continue;
        if (("/" + AOrdnerListe).find("/" + eintrag + "/") != std::string::npos) continue;
        // A remembered folder stays listed while it holds kurs.dat and kurs.zei; a folder met for
        // the first time below is tested for kurs.dat and chartpar.dat.
        if (SfcDa(eintrag, "kurs.dat", "kurs.zei")) aufnehmen(eintrag);
    }
    for (const std::string& w : wurzeln) {
        if (weiter && !weiter()) {
            if (zeige) zeige("");
            return liste;
        }
        QDir d(QString::fromStdString(w));
        const QStringList ordner = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        bool ende = false;
        for (const QString& o : ordner) {
            if (weiter && !weiter()) {
                ende = true;
                break;
            }
            const std::string p = d.filePath(o).toStdString();
            if (zeige) zeige(p);
            if (!SfcDa(p, "kurs.dat", "chartpar.dat")) continue;
            if (("/" + AOrdnerListe).find("/" + p + "/") != std::string::npos) continue;
            aufnehmen(p);
        }
        if (ende) break;
    }
    try {
        core::TextWriter t(Basispfad + "AOrdner.dat");
        t.line(AOrdnerListe);
        t.commit();
    } catch (const std::exception&) {
        // The list is found again by the next search.
    }
    if (zeige) zeige("");
    return liste;
}

}  // namespace tix

namespace tix {

namespace {

std::string SfcGross(const std::string& s) { return core::Cp1252Upper(s); }

// List rows count from 0 and key tables from 1, so row 0 reads spalte[1]. Row -1, which a list
// without a current row reports, and rows past the table give 0.
int16_t SfcNummer(const std::vector<KeyEintrag>& spalte, int32_t index)
{
    const size_t i = size_t(index) + 1;
    return index >= 0 && i < spalte.size() ? spalte[i].Nummer : int16_t(0);
}

void SfcAuswahl(int16_t nummer)
{
    if (OrdnerAuswahl.size() < 2) OrdnerAuswahl.resize(2, 0);
    OrdnerAuswahl[1] = nummer;
}

}  // namespace

void AktienwahlLogik::Laden()
{
    namen.clear();
    nummern.clear();
    for (int32_t k = 1; k <= AlleKeys.Anzahl; ++k) {
        // A key missing from a column still gets a blank entry, so both lists keep Anzahl entries
        // and row j stays key j + 1.
        namen.push_back(size_t(k) < AlleKeys.Kurzname.size() ? AlleKeys.Kurzname[size_t(k)].Text : std::string());
        nummern.push_back(size_t(k) < AlleKeys.Kennummer.size() ? AlleKeys.Kennummer[size_t(k)].Text : std::string());
    }
    posName = posNummer = 0;
}

int32_t AktienwahlLogik::Suche(bool nummer, const std::string& text, int32_t aktuell)
{
    const std::vector<std::string>& liste = nummer ? nummern : namen;
    int32_t& pos = nummer ? posNummer : posName;
    if (!text.empty()) {
        const std::string t = SfcGross(text);
        // The scan starts one behind the last hit in the same list and does not wrap; repeated
        // calls with the same text walk from hit to hit, and a miss leaves pos and aktuell as they
        // are.
        for (int32_t e = pos + 1; e < int32_t(liste.size()); ++e) {
            if (SfcGross(liste[size_t(e)]).rfind(t, 0) == 0) {
                pos = e;
                aktuell = e;
                break;
            }
        }
    }
    if (aktuell >= 0) Waehle(nummer, aktuell);
    return aktuell;
}

std::vector<std::string> AktienwahlLogik::SucheAlle(const std::string& text) const
{
    std::vector<std::string> treffer;
    const std::string t = SfcGross(text);
    for (size_t j = 1; j < namen.size(); ++j)
        if (SfcGross(namen[j]).find(t) != std::string::npos) treffer.push_back(std::to_string(j) + " " + namen[j]);
    return treffer;
}

void AktienwahlLogik::Waehle(bool nummer, int32_t index)
{
    SfcAuswahl(SfcNummer(nummer ? AlleKeys.Kennummer : AlleKeys.Kurzname, index));
}

void AktienwahlLogik::WaehlePack(int32_t index)
{
    // Positions count from 1, so row 0 gives 1 and a missing row, -1, gives 0.
    PackPosition = int16_t(index + 1);
    SfcAuswahl(SfcNummer(PackKeys.Kurzname, index));
}

int16_t AktienwahlLogik::Tage(const std::string& text)
{
    // While typing, a text the guard refuses counts no days; the take-over names it.
    double v = std::round(ZahlSonstNull(text, core::zahlbereich::Double));
    // The order is round, limit, clamp: with LetzterTag 300 a typed 500 gives 300, and without a
    // last day 40000 ends at 32767 instead of overflowing the 16-bit result.
    if (OrdnerKopf.LetzterTag > 0 && v > OrdnerKopf.LetzterTag) v = OrdnerKopf.LetzterTag;
    return int16_t(std::clamp(v, -32768.0, 32767.0));
}

std::vector<std::string> AktienwahlLogik::Fakten()
{
    const int16_t nr = OrdnerAuswahl.size() > 1 ? OrdnerAuswahl[1] : int16_t(0);
    const Aktien2Satz a = lies_aktien2satz(nr);
    return {"Name: " + a.Name + " EDV: " + a.Kuerzel, "WPK: " + a.Kennummer, "L.Kurs: " + core::Str(a.LetzterKurs)};
}

}  // namespace tix
