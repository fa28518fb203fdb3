/*
 * Reads and writes three small text lists under fixed names without a folder, so the current
 * directory decides which files are meant. Two of them come in as text through ql_felder, while
 * the system selection is read as numbers. An absent filter list or selection is replaced by
 * defaults that are also written out, whereas absent fixed commissions leave the model as it was.
 * The tests below rely on Existiert answering -1 for a file that is there.
 */
#include "apps/tester/quotes/quote_lists.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/damaged_files.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

namespace trev {

namespace {

constexpr const char* kFilterDatei = "qvpr_aus.ini";
constexpr const char* kSelektionsDatei = "qvpr_sel.ini";
constexpr const char* kFixCommDatei = "FixComm.dat";

// The texts of a list file, at most hoechstens of them, each at most a line of 256 bytes; a text
// with control characters is passed over and the file named once.
std::vector<std::string> ql_felder(const char* datei, std::size_t hoechstens, const char* wasDrinSteht)
{
    std::vector<std::string> out;
    core::Lesebericht bericht(datei, hoechstens * 256);
    // The size is tested before Text is called, so a full list ends the loop without reading on.
    // Entries that Genommen refuses do not count towards hoechstens.
    for (std::string f; out.size() < hoechstens && bericht.Text(f); f.clear()) {
        if (bericht.Genommen()) out.push_back(f);
    }
    tix::LeseberichtMelden(bericht, wasDrinSteht, tix::LeseFolge::ZeilenUebergangen);
    return out;
}

// The filter box takes a few hundred patterns at most.
constexpr std::size_t kFilterHoechstens = 1000;
constexpr const char* kFilterWas = "Dateifilter des Testers";

}  // namespace

bool IstTextDatei(const std::string& name)
{
    for (const char* e : {".TXT", ".BMP", ".BAT", ".BSP", ".BAS"}) {
        if (name.find(e) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> LiesFilterliste()
{
    if (Existiert(kFilterDatei) == -1) return ql_felder(kFilterDatei, kFilterHoechstens, kFilterWas);
    const std::vector<std::string> vorgabe = {
        "*.* Alle Kursdateien",        "*.X* Alle Minutendateien",       "*.T* Alle Tickdateien",
        "*.X1 Alle 1-Minuten",         "*.X5 Alle 5-Minuten",            "*.X15 Alle 15-Minuten",
        "BUND*.X* Alle Bund-Minutendateien", "DAX*.X* Alle DAX-Minutendateien"};
    // The defaults are returned from memory rather than read back, so the result does not depend
    // on what the write left on disk.
    SchreibFilterliste(vorgabe);
    return vorgabe;
}

void SchreibFilterliste(const std::vector<std::string>& eintraege)
{
    core::Quiet([&] { core::WriteLines(kFilterDatei, eintraege); });
}

void SchreibFiltertext(const std::string& text)
{
    std::vector<std::string> zeilen;
    std::size_t pos = 0;
    for (;;) {
        const auto nl = text.find('\n', pos);
        // Lines may end in LF or CR LF. What follows the last break is a line too, even when
        // empty: "A" plus a break gives "A" and an empty line, and an empty text gives one empty
        // line.
        std::string z = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(z);
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    SchreibFilterliste(zeilen);
}

std::string LiesFiltertext()
{
    if (Existiert(kFilterDatei) != -1) return {};
    std::string text;
    for (const auto& f : ql_felder(kFilterDatei, kFilterHoechstens, kFilterWas)) text += (text.empty() ? "" : "\r\n") + f;
    return text;
}

void LiesSystemauswahl(TesterModel& m)
{
    m.Systemauswahl.fill(0);
    std::vector<std::string> eintraege;
    auto eintrag = [&](int k) {
        // k counts systems from 1, the list from 0. With 40 systems, number 41 still sets its flag
        // in Systemauswahl but adds no entry here.
        if (k - 1 < m.Systemliste.anzahl()) eintraege.push_back(m.Systemliste.eintraege[static_cast<size_t>(k - 1)]);
    };
    if (Existiert(kSelektionsDatei) == -1) {
        // At most the 120 system numbers, one a line.
        core::Lesebericht bericht(kSelektionsDatei, 120 * 64);
        constexpr core::Zahlbereich kSystemnummer{1, 120, true};
        for (int16_t k = 0; bericht.Zahl(k, kSystemnummer);) {
            if (!bericht.Genommen()) continue;
            m.Systemauswahl[static_cast<size_t>(k)] = 1;
            eintrag(k);
        }
        tix::LeseberichtMelden(bericht, "Systemauswahl des Testers", tix::LeseFolge::ZeilenUebergangen);
    } else {
        std::vector<std::string> zeilen;
        for (int k = 1; k <= 120; ++k) {
            zeilen.push_back(core::StrTrim(static_cast<int32_t>(k)));
            m.Systemauswahl[static_cast<size_t>(k)] = 1;
            eintrag(k);
        }
        core::Quiet([&] { core::WriteLines(kSelektionsDatei, zeilen); });
    }
    m.Systemwahl.fuelle(std::move(eintraege));
}

void LiesFixComm(TesterModel& m)
{
    if (Existiert(kFixCommDatei) != -1) return;
    // With 101 slots the entries 1 to 100 are indexed directly and slot 0 stays empty; the limit
    // of 100 given to ql_felder keeps the rising index inside the table.
    m.FixCommTabelle.assign(101, std::string());
    m.FixCommAnzahl = 0;
    for (auto& f : ql_felder(kFixCommDatei, 100, "Feste Kommissionen des Testers"))
        m.FixCommTabelle[static_cast<size_t>(++m.FixCommAnzahl)] = std::move(f);
}

void SchreibFixComm(const TesterModel& m)
{
    std::vector<std::string> zeilen;
    for (int i = 1; i <= m.FixCommAnzahl && i < static_cast<int>(m.FixCommTabelle.size()); ++i) {
        const std::string& e = m.FixCommTabelle[static_cast<size_t>(i)];
        // Dropping blank entries moves later ones up: filled entries 1, 2 and 4 are written as
        // three lines and load again as 1, 2 and 3.
        if (e.find_first_not_of(' ') != std::string::npos) zeilen.push_back(e);
    }
    core::Quiet([&] { core::WriteLines(kFixCommDatei, zeilen); });
}

}  // namespace trev
