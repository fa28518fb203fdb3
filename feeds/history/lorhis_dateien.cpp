/*
 * Builds the job file for the history program from tickers and day keys, reads back its report,
 * and turns the reported tick files into one file per run of a ticker before handing each to the
 * import callback. The file name rule guards both directions: tickers going out and tick report
 * entries coming in. Nothing is held between calls except in the files themselves, so the report
 * must be complete before it is read and walked.
 */
#include "feeds/history/lorhis_dateien.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

constexpr std::size_t kQvt = 24;

int32_t ldZahl(const std::string& text);

// The day key after the first "_": "FDAX_20240304.QVT" gives 20240304, since reading stops at the
// extension. A name without "_" gives 0.
int32_t ldTag(const std::string& name)
{
    const auto p = name.find('_');
    if (p == std::string::npos) return 0;
    return ldZahl(name.substr(p + 1));
}

// The whole number at the start of the text, read in double precision (day keys have 8 digits).
int32_t ldZahl(const std::string& text)
{
    const double v = core::Val(text);
    // The range is checked before the conversion, because an oversized double has no defined
    // int32_t value; such a text counts as 0.
    return v > -2147483648.0 && v < 2147483647.0 ? static_cast<int32_t>(std::lround(v)) : 0;
}

}  // namespace

int32_t Kundennummer()
{
    // One line: the customer number the history program is started with.
    core::Lesebericht l(Basispfad + "kunde.dat", 256, core::Lesebericht::Einteilung::Zeilen);
    int32_t nr = 0;
    // A refused number such as 1e39 leaves nr at 0, and the user id then reads VELTRAX0.
    l.Zahl(nr, {0, 2147483647.0, true});
    LeseberichtMelden(l, "Kundennummer", LeseFolge::WerteErsetzt);
    return nr;
}

std::vector<std::string> LorhisArgumente(int32_t kundennummer)
{
    return {"VELTRAX" + std::to_string(kundennummer), kLorhisAuftrag, kLorhisBericht};
}

bool LorhisFensterDa()
{
    for (const char* t : {"Lorbane Kursabruf", "Lorbane Datenabruf", "KZRW Datenabruf"})
        if (FindeFenster(2, t) != 0) return true;
    return false;
}

bool SchlichterDateiname(const std::string& name)
{
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    // The byte is taken as unsigned so that umlauts and other bytes from 128 up pass; as negative
    // chars they would fall under the test for control characters.
    for (const unsigned char c : name)
        if (c < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            return false;
    return true;
}

std::vector<std::string> TickAuftragszeilen(const std::vector<int16_t>& wertpapiere,
                                            const std::vector<std::string>& tage)
{
    std::vector<std::string> zeilen;
    for (const int16_t wp : wertpapiere) {
        // Securities count from 1 and index the table directly; numbers outside it are skipped
        // silently.
        if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) continue;
        std::string t = core::RTrim(WPTabelle[static_cast<size_t>(wp)].LorbaneTicker);
        if (!t.empty() && t[0] == '*') t.erase(0, 1);
        if (t.empty()) continue;
        if (!SchlichterDateiname(t)) {
            Padd2("Lorbaneimport Ticker kein Dateiname: " + t);
            continue;
        }
        for (const std::string& tag : tage) {
            std::string z = t + "\\" + tag + ".QVT";
            // Two securities may share a feed ticker: "*FDAX   " and "FDAX" both give
            // "FDAX\20240305.QVT", which is requested once.
            if (std::find(zeilen.begin(), zeilen.end(), z) == zeilen.end()) zeilen.push_back(std::move(z));
        }
    }
    return zeilen;
}

std::vector<std::string> MinutenAuftragszeilen(const std::vector<std::string>& tage)
{
    std::vector<std::string> z;
    for (const std::string& t : tage) z.push_back(t + ".ASC");
    return z;
}

void SchreibeAuftrag(const std::vector<std::string>& zeilen)
{
    core::TextWriter w(kLorhisAuftrag);
    for (const auto& z : zeilen) w.line(z);
    w.commit();
}

std::vector<std::string> LiesBericht()
{
    std::vector<std::string> e;
    // A fetched file a line: at most one for each security, or for each day of two centuries.
    core::Lesebericht r(kLorhisBericht, std::size_t{73100} * 262);
    if (!r.Leser().ok() && !r.Leser().tooLarge()) return e;
    std::string f;
    while (r.Text(f)) {
        if (!r.Genommen()) continue;
        // The empty text behind the last line end is no entry.
        if (r.Leser().eof() && f.empty()) break;
        e.push_back(f);
    }
    LeseberichtMelden(r, "Bericht des Kursabrufs", LeseFolge::ZeilenUebergangen);
    return e;
}

bool verbindeTickFile(const std::string& erste, const std::string& zweite, std::string& ergebnis)
{
    if (DateiDa(erste) != -1 || DateiDa(zweite) != -1) {
        Padd2("F:VerbindeTickFile Datei nicht gefunden");
        return false;
    }
    const auto a = core::fs::ReadBytes(erste);
    const auto b = core::fs::ReadBytes(zweite);
    if (!a || !b) {
        Padd2("F:VerbindeTickFile Datei nicht lesbar");
        return false;
    }
    // The later day's ticks (records 3..) follow the earlier day's records.
    const bool ersteSpaeter = ldTag(erste) >= ldTag(zweite);
    const std::string& frueh = ersteSpaeter ? *b : *a;
    const std::string& spaet = ersteSpaeter ? *a : *b;
    const std::string& ziel = ersteSpaeter ? zweite : erste;
    const std::string& weg = ersteSpaeter ? erste : zweite;
    // Sizes are rounded to whole 24-byte records: 60 bytes count as 3 and are padded with zeros to
    // 72, 59 bytes count as 2 and are cut to 48. The appended ticks thus start on a record
    // boundary.
    const auto saetze = [](const std::string& d) {
        return static_cast<std::size_t>(std::lround(static_cast<double>(d.size()) / kQvt));
    };
    std::string neu = frueh.substr(0, std::min(frueh.size(), saetze(frueh) * kQvt));
    neu.resize(saetze(frueh) * kQvt, '\0');
    if (saetze(spaet) > 2) {
        std::string ticks = spaet.substr(2 * kQvt);
        ticks.resize((saetze(spaet) - 2) * kQvt, '\0');
        neu += ticks;
    }
    // The joined file is written before the other one is deleted, so a failed write leaves the
    // later day's ticks on disk.
    bool ok = core::Step("F:VerbindeTickFile ", [&] { core::fs::ReplaceFile(ziel, neu); }) == 0;
    if (!ok) return false;
    goKill(weg);
    ergebnis = ziel;
    return true;
}

void TickberichtVerarbeiten(const std::vector<std::string>& eintraege,
                            const std::function<void(const std::string&)>& importieren)
{
    std::string datei, schluessel;
    int32_t tief = 0, hoch = 0;
    const auto abschliessen = [&] {
        if (!datei.empty()) core::Quiet([&] { importieren(datei); });
        datei.clear();
    };
    for (const std::string& l : eintraege) {
        if (!SchlichterDateiname(l)) {
            Padd2("Lorbaneimport Berichtszeile kein Dateiname: " + l);
            continue;
        }
        const auto u = l.find('_');
        const std::string key = u == std::string::npos ? std::string() : l.substr(0, u + 1);
        const int32_t tag = u == std::string::npos ? ldZahl(l) : ldTag(l);
        // Only a day outside the range may join, because joining appends whole files by the
        // earliest day in the name. After days 5 and 1, day 4 would land behind day 5's ticks, so
        // it starts a new group. Entries 5, 4, 1, 5 of one ticker give two imports: the file of
        // day 1 holding 5, 4 and 1, then the second 5.
        if (!datei.empty() && key == schluessel && (tag < tief || tag > hoch)) {
            std::string r;
            // A failed join drops the group: its files are not imported (nor one imported twice).
            datei = verbindeTickFile(datei, l, r) ? r : std::string();
            tief = std::min(tief, tag);
            hoch = std::max(hoch, tag);
            continue;
        }
        abschliessen();
        datei = l;
        schluessel = key;
        tief = hoch = tag;
    }
    // A group is otherwise finished only when the next one begins, so the last one is handed over
    // here; with no group open this does nothing.
    abschliessen();
}

}  // namespace tix
