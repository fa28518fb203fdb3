// The bar files of the tester (.X<minutes>, .Y*, .KOM): record 1 is the 60-byte header
// `BarKopf`, every further 60-byte record one bar `BarSatz60`. Little-endian, packed, texts
// single-byte.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace formats {

inline constexpr std::size_t kBarKopfBytes = 60;
inline constexpr std::size_t kBarSatz60Bytes = 60;

// The header: ticker (13, left-aligned), first and last time text DDMMYYhhmmss (12 each), the
// interval in minutes or ticks per record (3, left-aligned), the open-block tick count of tick
// files ("0000".."9999", blanks in bar files), 16 blanks.
struct BarKopf {
    std::string Ticker;
    std::string Anfang;
    std::string Ende;
    std::string Intervall;
    std::string OffeneTicks;
};

// Fields in stored order: C H L V M B A G1 G2 G3 G4 G5.
struct BarSatz60 {
    std::string Zeit;  // DDMMYYhhmmss
    std::array<float, 12> Feld{};
};

// The header's 60 bytes (each part cut or padded with blanks to its width).
std::string BarKopfText(const BarKopf& k);
BarKopf LiesBarKopf(std::span<const uint8_t> in);  // from 60 bytes

void PackBarSatz60(const BarSatz60& b, std::span<uint8_t> out);  // 60 bytes
BarSatz60 UnpackBarSatz60(std::span<const uint8_t> in);

}  // namespace formats
