// The 172-byte market-depth record: the WM_COPYDATA payload from the feed adapter to the main
// program and the record of the depth file. Ten levels a side, level 1 the best.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

inline constexpr std::size_t kMTiefeSatzGroesse = 172;
inline constexpr int kMTiefeStufen = 10;
// Byte offset of Zeit, which the feed adapter stamps with the time of arrival.
inline constexpr std::size_t kMTiefeZeitOffset = 164;

struct MTiefeSatz {
    int32_t Nr = 0;  // feed index in the message, security number in the main program
    std::array<float, kMTiefeStufen> GeldKurs{};      // element 0 = level 1
    std::array<int32_t, kMTiefeStufen> GeldStueck{};
    std::array<float, kMTiefeStufen> BriefKurs{};
    std::array<int32_t, kMTiefeStufen> BriefStueck{};
    double Zeit = 0;  // date value of arrival
    bool operator==(const MTiefeSatz&) const = default;
};

using MTiefeBytes = std::array<uint8_t, kMTiefeSatzGroesse>;

void PackMTiefeSatz(const MTiefeSatz& r, std::span<uint8_t> out);
MTiefeBytes PackMTiefeSatz(const MTiefeSatz& r);
MTiefeSatz UnpackMTiefeSatz(std::span<const uint8_t> in);

}  // namespace formats
