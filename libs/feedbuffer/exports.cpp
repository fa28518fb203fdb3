// The exported C functions. Indexes coming from the caller are checked against the tables: an
// index outside them leaves everything unchanged instead of touching foreign memory.
#include "libs/feedbuffer/decoder.h"
#include "libs/feedbuffer/qvx3_32.h"
#include "libs/feedbuffer/tables.h"

#include <cstring>

using qvx3::GueltigerIndex;
using qvx3::T;

QVX3_EXPORT void getpuffer(uint8_t* dest, int16_t n)
{
    // Index 0 passes this check as well, although securities start at 1. The buffer behind dest
    // must hold 48 bytes.
    if (GueltigerIndex(n)) formats::PackPufferSatz(T().Kurstabelle[n], {dest, qvx3::kSatzGroesse});
}

QVX3_EXPORT void putpuffer(const uint8_t* src, int16_t n)
{
    if (GueltigerIndex(n)) T().Kurstabelle[n] = formats::UnpackPufferSatz({src, qvx3::kSatzGroesse});
}

QVX3_EXPORT void tcvl(const uint8_t* src, int32_t* out, int32_t* out2)
{
    *out = qvx3::Wert20(src);
    *out2 = 123;
}

// pos is a byte offset counted from 0, and three bytes must be readable from there.
QVX3_EXPORT void tcvl2(const uint8_t* src, int16_t pos, int32_t* out) { *out = qvx3::Wert20(src + pos); }

QVX3_EXPORT void tcvi(const uint8_t* src, int16_t pos, uint8_t* dest) { std::memcpy(dest, src + pos, 2); }

QVX3_EXPORT void getflag(int16_t* out, int16_t n)
{
    if (n >= 0 && n < qvx3::kMerkerAnzahl) *out = T().Merker[n];
}

QVX3_EXPORT void putflag(const int16_t* value, int16_t n)
{
    // Word 11 is the number of securities. Writing it here changes how far Suchen looks, but
    // leaves the snapshot area at the size set by the last SetzeAnzahl.
    if (n >= 0 && n < qvx3::kMerkerAnzahl) T().Merker[n] = *value;
}

QVX3_EXPORT void strtoint(const uint8_t* src, int16_t count, uint8_t* dest)
{
    // count is in bytes. A negative one would become a huge size after the cast, so it copies
    // nothing; memmove lets src and dest overlap.
    if (count > 0) std::memmove(dest, src, static_cast<std::size_t>(count));
}

QVX3_EXPORT void strtoword(const uint8_t* src, int16_t count, uint8_t* dest)
{
    if (count > 0) std::memmove(dest, src, static_cast<std::size_t>(count));
}

QVX3_EXPORT void wpktos(const uint8_t* src, int16_t n)
{
    // The 19th byte of the entry is not touched, so a key shorter than 18 characters must bring
    // its own terminating zero.
    if (GueltigerIndex(n)) std::memcpy(T().Schluesseltabelle[n].data(), src, qvx3::kSchluesselKopie);
}

QVX3_EXPORT void stowpk(uint8_t* dest, int16_t n)
{
    // A key of the full 18 characters arrives without a terminating zero.
    if (GueltigerIndex(n)) std::memcpy(dest, T().Schluesseltabelle[n].data(), qvx3::kSchluesselKopie);
}

// Even an unchanged count renews the snapshot area, so stored snapshots are lost.
QVX3_EXPORT void setzewpz(int16_t n) { qvx3::SetzeAnzahl(T(), n, 0); }

QVX3_EXPORT void setzewpzmitpuffer(int16_t n) { qvx3::SetzeAnzahl(T(), n, 1); }

QVX3_EXPORT void server(uint8_t* block, int16_t length, int16_t mode)
{
    qvx3::BlockDekodieren(T(), block, length, mode);
}

// The number of securities, flags, tickers and snapshots survive; the keys have to be set again.
QVX3_EXPORT void dllreset(int32_t) { qvx3::Zuruecksetzen(T()); }

QVX3_EXPORT void holwpz(int16_t* out) { *out = T().Merker[qvx3::kMerkerWpAnzahl]; }

// Both counters start at -1, so a value of 0 means one record.
QVX3_EXPORT void holfound(int32_t* found, int32_t* seen)
{
    *found = T().Trefferzaehler;
    *seen = T().Gesehenzaehler;
}

QVX3_EXPORT void testp2(uint8_t* buf) { std::memcpy(buf + 1, "ABCD", 4); }

QVX3_EXPORT void symbol(uint8_t* dest, const int32_t* value) { qvx3::SymbolEntpacken(*value, dest); }

QVX3_EXPORT void usasymbol(uint8_t* dest, int32_t* value)
{
    std::memset(dest, ' ', 4);
    // Four blanks and 15 zeros fill 19 bytes, so the four unpacked characters end in a zero.
    std::memset(dest + 4, 0, 15);
    *value = qvx3::UsaSymbolEntpacken(*value, dest);
}

QVX3_EXPORT void getusa(uint8_t* dest)
{
    std::memcpy(dest, T().Schluesseltabelle[1000].data(), qvx3::kSchluesselGroesse);
}

QVX3_EXPORT void getch(uint8_t* dest)
{
    std::memcpy(dest, T().Schluesseltabelle[999].data(), qvx3::kSchluesselGroesse);
}

QVX3_EXPORT void dbltosingle(const uint8_t* src, uint8_t* a, uint8_t* b)
{
    // The eight bytes are split as they stand, with no numeric conversion.
    std::memcpy(a, src, 4);
    std::memcpy(b, src + 4, 4);
}

QVX3_EXPORT void singletodbl(uint8_t* dest, const uint8_t* a, const uint8_t* b)
{
    std::memcpy(dest, a, 4);
    std::memcpy(dest + 4, b, 4);
}

QVX3_EXPORT void suchen(const uint8_t* key, int16_t* out)
{
    qvx3::Schluessel k;
    // All 19 bytes are read, so a shorter key must be padded by the caller.
    std::memcpy(k.data(), key, qvx3::kSchluesselGroesse);
    *out = qvx3::Suchen(T(), k);
}

QVX3_EXPORT void wpktos2(const uint8_t* src, int16_t n)
{
    if (GueltigerIndex(n)) std::memcpy(T().Tickertabelle[n].data(), src, qvx3::kTickerKopie);
}

QVX3_EXPORT void stowpk2(uint8_t* dest, int16_t n)
{
    if (GueltigerIndex(n)) std::memcpy(dest, T().Tickertabelle[n].data(), qvx3::kTickerKopie);
}

QVX3_EXPORT void qvx3_32version(float* out) { *out = qvx3::kVersion; }

QVX3_EXPORT void setzeanalysemodus(int16_t on) { T().Analysemodus = on; }

QVX3_EXPORT void liescounter(int16_t* out) { *out = T().Analysezaehler; }

QVX3_EXPORT void getpufferblock(uint8_t* dest, int16_t s, int16_t k)
{
    // The bound for s is the current count, not the table size. Security 2, slot 3 is element
    // (2-1)*5 + 2 = 7.
    if (auto* slot = qvx3::Schnappschuss(T(), s, k)) formats::PackPufferSatz(*slot, {dest, qvx3::kSatzGroesse});
}

QVX3_EXPORT void setpufferblock(const uint8_t* src, int16_t s, int16_t k)
{
    if (auto* slot = qvx3::Schnappschuss(T(), s, k))
        *slot = formats::UnpackPufferSatz({src, qvx3::kSatzGroesse});
}

QVX3_EXPORT void holalloc(int32_t* out) { *out = T().SchnappschussBytes; }
