// The 48-byte quote record of the feed buffer: the same bytes lie in the buffer library's quote
// table, in the feed adapter's tables and in its WM_COPYDATA messages to the main program.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

inline constexpr std::size_t kPufferSatzGroesse = 48;
// The most securities the main program takes, and so the most a feed serves it: the count and
// the main program's small reserve of table rows stay 16-bit numbers.
inline constexpr int kMaxWertpapiere = 32767 - 100;
// Low price of a reset record, so that the first last price becomes the low.
inline constexpr float kPufferTiefLeer = 999999.0f;

// Change bits of AenderungA/AenderungB.
inline constexpr int16_t kAenderungKurs = 1;    // quote data (bid, ask, sizes, open, high, low)
inline constexpr int16_t kAenderungHandel = 2;  // trade data (last, volumes)
inline constexpr int16_t kAenderungHalten = 4;  // never set by the decoder: send, keep due

struct PufferSatz {
    float Volumen = 0;       // cumulative volume
    float Geldgroesse = 0;   // bid size
    float Briefgroesse = 0;  // ask size
    float Tradevolumen = 0;  // volume of the last trade
    float Eroeffnung = 0;
    float Hoch = 0;
    float Tief = 0;
    float Letzter = 0;
    float Geld = 0;
    float Brief = 0;
    int16_t AenderungA = 0;       // OR of change bits since the consumer last cleared it
    int16_t Ticks = 0;            // records applied, up to 10000
    int16_t AenderungB = 0;       // the adapter sends the record while this is not 0
    int16_t Schnappschuesse = 0;  // filled snapshot slots, 0..5
    bool operator==(const PufferSatz&) const = default;
};

using PufferBytes = std::array<uint8_t, kPufferSatzGroesse>;

// Writes the record into 48 bytes (little-endian, no gaps).
void PackPufferSatz(const PufferSatz& r, std::span<uint8_t> out);
PufferBytes PackPufferSatz(const PufferSatz& r);
// Reads a record from the first 48 bytes.
PufferSatz UnpackPufferSatz(std::span<const uint8_t> in);

}  // namespace formats
