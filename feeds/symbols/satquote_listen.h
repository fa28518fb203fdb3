// The SatQuote vendor's symbol lists Na02<group>.rel (62-byte records: name 40, symbol 10,
// securities number 8, record key 4; padded with zero bytes) and the table of SatQuote groups
// with the prefix and suffix that make a list symbol a SatQuote ticker.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct SatQuoteGruppe {
    const char* code;
    const char* name;
    const char* praefix;
    const char* suffix;
};
// Rows 1..33 (index 0 unused).
const std::vector<SatQuoteGruppe>& SatQuoteGruppen();

inline constexpr std::size_t kSatQuoteSatz = 62;
// Fields as stored (Windows-1252 bytes, padding kept).
struct SatQuoteSatz {
    std::string name, symbol, wpk, schluessel;
    std::string Bytes() const;  // the 62 bytes, each field cut or padded with blanks
};
SatQuoteSatz SatQuoteSatzAus(const std::string& bytes);

// "Na02" + code + ".rel" in the current folder.
std::string SatQuoteListenDatei(const char* code);
// The file length / 62, rounded.
int32_t SatQuoteAnzahl(const std::string& datei);
// The text cut or padded with blanks to n characters (a fixed field as stored).
std::string FeldBreite(const std::string& text, std::size_t n);
// Writes record n (from 1).
void SchreibSatQuoteSatz(const std::string& datei, int32_t n, const SatQuoteSatz& satz);

// Reads records 1..count in blocks of 100 (one file read per block); the callback gets each
// record and its number and returns false to stop.
void LiesSatQuoteListe(const std::string& datei,
                       const std::function<bool(int32_t nummer, const SatQuoteSatz& satz)>& jeSatz);

}  // namespace tix
