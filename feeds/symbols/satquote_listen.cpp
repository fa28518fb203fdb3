/*
 * Provides the table of symbol groups and reads and writes their list files as fixed records of 62
 * bytes. A group code gives the file name, the file length gives the record count, and
 * LiesSatQuoteListe hands the records one by one to a callback. SatQuoteSatzAus and Bytes convert
 * between raw bytes and fields and must agree on the same widths and order.
 */
#include "feeds/symbols/satquote_listen.h"

#include "core/file_helpers.h"
#include "core/runtime/record_file.h"

#include <cmath>

namespace tix {

const std::vector<SatQuoteGruppe>& SatQuoteGruppen()
{
    // The position of a row is its identity: the search dialog uses it as combo index and in its
    // origin entries, and has the limit 33 written into its code. Inserting or moving rows
    // therefore needs changes there too. The names are UTF-8.
    static const std::vector<SatQuoteGruppe> g = {
        {"", "", "", ""},
        {"germ", "Deutschland alle", "", ""},
        {"002F", "Eurex-Futures", "F:", "f"},
        {"0046", "Eurex-Options", "", "f"},
        {"0214", "Xetra Aktien", "", "if"},
        {"0215", "Xetra Scheine", "", "if"},
        {"0249", "Xetra Indices", "", "if"},
        {"0220", "Frankfurt Aktien", "", "f"},
        {"0222", "Frankfurt Scheine", "", "f"},
        {"0242", "Frankfurt Indices", "", "f"},
        {"0190", "München Aktien", "", "mf"},
        {"0193", "Stuttgart Aktien", "", "sf"},
        {"0195", "Stuttgart Scheine", "", "sf"},
        {"0196", "Berlin Aktien", "", "bf"},
        {"0198", "Berlin Scheine", "", "bf"},
        {"0199", "Bremen Aktien", "", "rf"},
        {"019B", "Bremen Scheine", "", "rf"},
        {"019C", "Düsseldorf Aktien", "", "df"},
        {"019F", "Hamburg Aktien", "", "hf"},
        {"01A1", "Hamburg Scheine", "", "hf"},
        {"01A2", "Hannover Aktien", "", "af"},
        {"01A4", "Hannover Scheine", "", "af"},
        {"0298", "NASDAQ National", "", ""},
        {"029C", "NASDAQ OTC", "", ""},
        {"0028", "CME-Futures", "F:", ""},
        {"002C", "CBOT-Futures", "F:", ""},
        {"002E", "CBOT-F64-Futures", "F:", ""},
        {"0063", "NYMEX-Futures", "F:", ""},
        {"0128", "CME-Globex-Futures", "F:@", ""},
        {"024B", "World Indices", "", ""},
        {"0252", "SWX-Indices", "", "s"},
        {"029D", "DOW Indices", "", ""},
        {"029E", "S&P Indices", "", ""},
        {"0011", "Forex", "", ""},
    };
    return g;
}

// Cuts first and then pads, so the result has exactly n characters: "ABC" with n = 5 gets two
// blanks. Bytes depends on this to reach 62.
std::string FeldBreite(const std::string& t, std::size_t n)
{
    std::string f = t.substr(0, n);
    f.resize(n, ' ');
    return f;
}

std::string SatQuoteSatz::Bytes() const { return FeldBreite(name, 40) + FeldBreite(symbol, 10) + FeldBreite(wpk, 8) + FeldBreite(schluessel, 4); }

SatQuoteSatz SatQuoteSatzAus(const std::string& b)
{
    std::string r = b;
    // Short input is filled with zero bytes, so substr(58, 4) cannot start past the end and throw.
    r.resize(kSatQuoteSatz, '\0');
    return {r.substr(0, 40), r.substr(40, 10), r.substr(50, 8), r.substr(58, 4)};
}

std::string SatQuoteListenDatei(const char* code) { return std::string("Na02") + code + ".rel"; }

int32_t SatQuoteAnzahl(const std::string& datei)
{
    // Half a record or more at the end counts as a full one: 93 bytes / 62 = 1.5 gives 2, while 80
    // bytes give 1.
    return static_cast<int32_t>(std::lround(static_cast<double>(DateiLaenge(datei)) / kSatQuoteSatz));
}

// The file is opened with a record length of 62 here, so n is the same number that
// LiesSatQuoteListe passes to its callback.
void SchreibSatQuoteSatz(const std::string& datei, int32_t n, const SatQuoteSatz& satz)
{
    core::RecordFile f(datei, kSatQuoteSatz);
    const std::string b = satz.Bytes();
    f.write(n, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size()));
}

void LiesSatQuoteListe(const std::string& datei, const std::function<bool(int32_t, const SatQuoteSatz&)>& jeSatz)
{
    const int32_t anzahl = SatQuoteAnzahl(datei);
    if (anzahl <= 0) return;
    // One file record is a whole block of 6200 bytes here, so the number given to read is a block
    // number.
    core::RecordFile f(datei, 100 * kSatQuoteSatz, core::RecordFile::Mode::Read);
    std::vector<uint8_t> block(100 * kSatQuoteSatz);
    int32_t gelesen = 0;
    for (int32_t j = 1; j <= anzahl; ++j) {
        // Record 100 is in block 1 at offset 99 * 62 = 6138; record 101 starts block 2 at offset
        // 0.
        const int32_t b = (j - 1) / 100 + 1;
        // gelesen starts at 0, which is no valid block, so the first record forces a read.
        if (b != gelesen) {
            f.read(b, block);  // bytes beyond the end read as zero
            gelesen = b;
        }
        const std::size_t pos = static_cast<std::size_t>((j - 1) % 100) * kSatQuoteSatz;
        const std::string roh(reinterpret_cast<const char*>(block.data() + pos), kSatQuoteSatz);
        // A callback that returns false ends the reading at once, without loading further blocks.
        if (!jeSatz(j, SatQuoteSatzAus(roh))) return;
    }
}

}  // namespace tix
