/*
 * Turns a foreign tick text file into a binary tick file and a minute file in one pass over the
 * source. FuehreAsciiImportAus starts a new section when the ticker differs from that of the
 * record before, and collects the section's ticks in a table from which the minute export is run
 * once the section ends. The tick file grows in memory and is written after the last record. The
 * small name helpers give the calling window its target files, layout name and fixed ticker.
 */
#include "exchange/windows/import_ascii_logic.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "exchange/tick_bars_export.h"
#include "exchange/windows/ascii_layout.h"
#include "formats/qvt_satz.h"

#include <algorithm>
#include <array>

namespace tix {

int16_t AsciiAutoImport = 0;
std::string AsciiAutoDatei;

namespace {

// The record is packed into a zeroed buffer of fixed size and appended as raw bytes, so each call
// lengthens the tick data by exactly kQvtSatzBytes.
void SatzAnhaengen(std::string& bytes, const formats::QvtSatz& q)
{
    std::array<uint8_t, formats::kQvtSatzBytes> b{};
    formats::PackQvtSatz(q, b);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
}

std::string OhneBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

}  // namespace

// "DAX.07.TXT" gives "DAX.qvt" and "DAX.asc", because the cut is at the first dot. On false both
// outputs keep what they held.
bool AsciiZielnamen(const std::string& quelle, std::string& tickdatei, std::string& minutendatei)
{
    const auto p = quelle.find('.');
    if (p == std::string::npos) return false;
    tickdatei = quelle.substr(0, p + 1) + "qvt";
    minutendatei = quelle.substr(0, p + 1) + "asc";
    return true;
}

// Without a blank, find gives npos and substr keeps the whole trimmed text; a blank line gives an
// empty ticker.
std::string FesterTickerAus(const std::string& zeile)
{
    const std::string t = core::Trim(zeile);
    return t.substr(0, t.find(' '));
}

// "kurse.txt" gives "TXT.ASI"; a name without a dot gives just ".ASI".
std::string AutoLayoutName(const std::string& quelle)
{
    const auto p = quelle.find('.');
    return core::Cp1252Upper(p == std::string::npos ? std::string() : quelle.substr(p + 1)) + ".ASI";
}

AsciiImportLauf FuehreAsciiImportAus(const AsciiImportAuftrag& a, const std::function<void(const std::string&)>& zaehler)
{
    AsciiImportLauf lauf;
    const uint64_t beginn = core::clock::TickCount64();
    // Logs the run time in milliseconds and is called on both ways out, the early return included.
    auto ende = [&] { Padd2("IMP" + core::Str(static_cast<int32_t>(core::clock::TickCount64() - beginn))); };
    const auto layout = core::fs::IsFile(a.layout) ? LiesLayoutDatei(a.layout) : std::nullopt;
    // The outputs are removed only once layout and source are there.
    if (!layout || !core::fs::IsFile(a.quelle)) {
        ende();
        return lauf;
    }
    // With the old minute file gone, finding one after an export shows that this run wrote it;
    // minutenErzeugen relies on that.
    if (a.minuten) core::fs::Remove(a.minutendatei);
    if (a.ticks) core::fs::Remove(a.tickdatei);

    // The user's file: twenty years of a tick a second around the clock, each record of at most
    // 256 characters; a record with control characters or a value no tick can hold is named
    // once and passed over.
    core::Lesebericht l(a.quelle, std::size_t{20} * 366 * 86400 * 256);
    UeberspringeKopf(*layout, l.Leser());
    AsciiSatzParser parser(*layout);
    std::vector<TickSatz> tabelle(1);  // entry 0 unused, as the generator reads 1..n
    tabelle.reserve(50000);
    std::string bytes;
    std::string vorher;
    bool erster = true;
    double letzteZeit = 0;
    int32_t j = 0;
    bool minutenGeschrieben = false;

    auto minutenErzeugen = [&](const std::string& ticker) {
        core::Step("IMP Minuten ", [&] {
            std::string name = OhneBlanks(ticker);
            std::string liste = a.intervalle;
            // Entry 0 is not a tick, so it is left out of the count.
            const auto n = static_cast<int32_t>(tabelle.size() - 1);
            ExportAusTicks(nullptr, n, n, name, liste, a.startStunde * 60.0f, 0, 99999, a.minutendatei, tabelle, 1, 0);
            minutenGeschrieben = minutenGeschrieben || core::fs::IsFile(a.minutendatei);
        });
    };

    for (std::string satz; l.Text(satz); satz.clear()) {
        if (!l.Genommen()) continue;
        const AsciiTick t = parser.Parse(satz, a.festerTicker, &l);
        if (!t.gut) continue;
        // erster is needed because a first record with an empty ticker would equal the still empty
        // vorher and open no section.
        if (erster || t.ticker != vorher) {
            // The finished section is exported under the previous ticker before the table is cut
            // back to its unused entry 0; otherwise ticks of two tickers would mix.
            if (a.minuten && tabelle.size() > 1) {
                minutenErzeugen(vorher);
                tabelle.resize(1);
            }
            // A section adds two to j, for the blank record and the name record, whether or not a
            // tick file is wanted: two sections of three ticks each give 2 * 2 + 6 = 10.
            ++j;
            if (a.ticks) SatzAnhaengen(bytes, formats::QvtSatz{});
            vorher = t.ticker;
            // letzteZeit still holds the last tick of the section before, so it is that section's
            // end date.
            if (letzteZeit > 0 && !lauf.abschnitte.empty()) lauf.abschnitte.back() += " bis " + TTMMJJ(letzteZeit);
            lauf.abschnitte.push_back(core::RTrim(OhneBlanks(t.ticker).substr(0, 24)) + " ab " + TTMMJJ(t.datum));
            ++j;
            if (a.ticks) bytes += formats::QvtNamensSatz(OhneBlanks(t.ticker));
            erster = false;
        }
        tabelle.push_back(TickSatz{t.kurs, t.volumen, t.datum});
        ++j;
        if (j % 1000 == 0 && zaehler) zaehler(core::Str(j));
        if (a.ticks) SatzAnhaengen(bytes, formats::QvtSatz{t.kurs, t.volumen, t.datum, 0, 0});
        letzteZeit = t.datum;
    }
    if (!lauf.abschnitte.empty()) lauf.abschnitte.back() += " bis " + TTMMJJ(letzteZeit);
    LeseberichtMelden(l, "ASCII-Tickdatei", LeseFolge::ZeilenUebergangen);
    bool tickGeschrieben = false;
    // A result of 0 from Step counts as success; after a failed write the tick file is not handed
    // on.
    if (a.ticks && !bytes.empty())
        tickGeschrieben = core::Step("IMP Tickdatei ", [&] { core::fs::ReplaceFile(a.tickdatei, bytes); }) == 0;
    lauf.saetze = j;
    lauf.zaehler = core::Str(j) + "OK";
    if (a.minuten) {
        // The last section has no following ticker to trigger its export, so it is done here.
        if (tabelle.size() > 1) minutenErzeugen(vorher);
        lauf.abschnitte.push_back("Minuten erzeugt");
    }
    // Only what this run wrote goes to the Import window (a stale file would be imported again).
    std::vector<std::string> geschrieben;
    if (minutenGeschrieben) geschrieben.push_back(a.minutendatei);
    if (tickGeschrieben) geschrieben.push_back(a.tickdatei);
    // The minute file comes first, as in "DAX.asc;DAX.qvt"; a single file stands without a
    // separator.
    for (size_t i = 0; i < geschrieben.size(); ++i) lauf.uebergabe += (i ? ";" : "") + geschrieben[i];
    ende();
    return lauf;
}

}  // namespace tix
