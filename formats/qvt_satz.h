// The .QVT tick file: 24-byte records (`QvtSatz`: price, volume, date-time, bid, ask;
// little-endian, packed) in sections of a header record (price 0), a name record of 24
// single-byte characters and the section's ticks. Written by the main program's tick export,
// read by its tick import and file lister.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace formats {

inline constexpr std::size_t kQvtSatzBytes = 24;

struct QvtSatz {
    float Kurs = 0;     // 0 marks a header record
    float Volumen = 0;
    double Datum = 0;   // day serial with the time as fraction
    float Bid = 0;
    float Ask = 0;
};

void PackQvtSatz(const QvtSatz& q, std::span<uint8_t> out);  // 24 bytes
QvtSatz UnpackQvtSatz(std::span<const uint8_t> in);

// The records of a file of that length, as every reader counts them: length / 24 rounded to the
// nearest whole number, halves to the even neighbour.
int64_t QvtAnzahl(int64_t dateiLaenge);
// A name record as readers take it: its bytes up to the first NUL (Windows-1252, returned as
// UTF-8), padded with blanks to 24 characters.
std::string QvtName(std::span<const uint8_t> satz);
// The bytes of a name record: the name in Windows-1252, cut or padded with blanks to 24.
std::string QvtNamensSatz(const std::string& name);

}  // namespace formats
