// The tick records of the tick ring and of the tester's tick files: the 16-byte `TickSatz` of
// trades.re2 and of the .TIC files, and the block records of the .T<n> files (`TickBlockSatz`,
// 24 bytes) and of the .B<n> files (`TickBlockBidAskSatz`, 32 bytes). Little-endian, packed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

inline constexpr std::size_t kTickSatzBytes = 16;
inline constexpr std::size_t kTickBlockSatzBytes = 24;
inline constexpr std::size_t kTickBlockBidAskSatzBytes = 32;

struct TickSatz {
    float Kurs = 0;
    float Volumen = 0;
    double Datum = 0;  // 0 = empty slot
};

// n ticks in one record: the last price, the highest and the lowest price above 0 (0 when none),
// the summed volume and the date-time of the block's last tick.
struct TickBlockSatz {
    float Kurs = 0;
    float Hoch = 0;
    float Tief = 0;
    float Volumen = 0;
    double Datum = 0;
};

// The block record followed by the bid and ask of the block's last tick.
struct TickBlockBidAskSatz {
    TickBlockSatz Block;
    float Bid = 0;
    float Ask = 0;
};

void PackTickSatz(const TickSatz& t, std::span<uint8_t> out);  // 16 bytes
TickSatz UnpackTickSatz(std::span<const uint8_t> in);
void PackTickBlockSatz(const TickBlockSatz& t, std::span<uint8_t> out);  // 24 bytes
TickBlockSatz UnpackTickBlockSatz(std::span<const uint8_t> in);
void PackTickBlockBidAskSatz(const TickBlockBidAskSatz& t, std::span<uint8_t> out);  // 32 bytes
TickBlockBidAskSatz UnpackTickBlockBidAskSatz(std::span<const uint8_t> in);

}  // namespace formats
