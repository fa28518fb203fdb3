// The feed buffer library libQvx3_32.so: the latest quote of every security a feed serves, their key
// texts and the decoder of the packed hex blocks of the b.i.s feeds. The feed adapter loads it
// by name; every export is a plain C function (Integer = int16_t, Long = int32_t, Single = float,
// "by reference" = pointer to the caller's variable, buffers = byte addresses).
#pragma once
#include "formats/puffer_satz.h"

#include <cstdint>

#define QVX3_EXPORT extern "C" __attribute__((visibility("default")))

namespace qvx3 {
inline constexpr int kMaxWertpapiere = formats::kMaxWertpapiere;  // securities 1..n
inline constexpr int kSchnappschussSlots = 5;    // snapshot slots per security
inline constexpr int kSatzGroesse = 48;          // bytes of one PufferSatz
inline constexpr int kSchluesselGroesse = 19;    // bytes of one WpkSatz (18 characters + zero)
inline constexpr int kSchluesselKopie = 18;      // bytes that wpktos/stowpk move
inline constexpr int kTickerKopie = 9;           // bytes that wpktos2/stowpk2 move
inline constexpr int kMerkerAnzahl = 12;         // flag words 0..11
inline constexpr int kMerkerWpAnzahl = 11;       // flag word holding the number of securities
inline constexpr int kTicksMax = 10000;
inline constexpr float kVersion = 5.22f;
}  // namespace qvx3

QVX3_EXPORT void getpuffer(uint8_t* dest, int16_t n);
QVX3_EXPORT void tcvl(const uint8_t* src, int32_t* out, int32_t* out2);
QVX3_EXPORT void tcvl2(const uint8_t* src, int16_t pos, int32_t* out);
QVX3_EXPORT void tcvi(const uint8_t* src, int16_t pos, uint8_t* dest);
QVX3_EXPORT void putpuffer(const uint8_t* src, int16_t n);
QVX3_EXPORT void getflag(int16_t* out, int16_t n);
QVX3_EXPORT void putflag(const int16_t* value, int16_t n);
QVX3_EXPORT void strtoint(const uint8_t* src, int16_t count, uint8_t* dest);
QVX3_EXPORT void strtoword(const uint8_t* src, int16_t count, uint8_t* dest);
QVX3_EXPORT void wpktos(const uint8_t* src, int16_t n);
QVX3_EXPORT void stowpk(uint8_t* dest, int16_t n);
QVX3_EXPORT void setzewpz(int16_t n);
QVX3_EXPORT void server(uint8_t* block, int16_t length, int16_t mode);
QVX3_EXPORT void dllreset(int32_t unused);
QVX3_EXPORT void holwpz(int16_t* out);
QVX3_EXPORT void holfound(int32_t* found, int32_t* seen);
QVX3_EXPORT void testp2(uint8_t* buf);
QVX3_EXPORT void symbol(uint8_t* dest, const int32_t* value);
QVX3_EXPORT void getusa(uint8_t* dest);
QVX3_EXPORT void getch(uint8_t* dest);
QVX3_EXPORT void dbltosingle(const uint8_t* src, uint8_t* a, uint8_t* b);
QVX3_EXPORT void singletodbl(uint8_t* dest, const uint8_t* a, const uint8_t* b);
QVX3_EXPORT void suchen(const uint8_t* key, int16_t* out);
QVX3_EXPORT void wpktos2(const uint8_t* src, int16_t n);
QVX3_EXPORT void stowpk2(uint8_t* dest, int16_t n);
QVX3_EXPORT void usasymbol(uint8_t* dest, int32_t* value);
QVX3_EXPORT void qvx3_32version(float* out);
QVX3_EXPORT void setzeanalysemodus(int16_t on);
QVX3_EXPORT void liescounter(int16_t* out);
QVX3_EXPORT void getpufferblock(uint8_t* dest, int16_t s, int16_t k);
QVX3_EXPORT void setpufferblock(const uint8_t* src, int16_t s, int16_t k);
QVX3_EXPORT void holalloc(int32_t* out);
QVX3_EXPORT void setzewpzmitpuffer(int16_t n);
