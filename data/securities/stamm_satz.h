// The stored master record stamm33.dat of a security (1819 bytes, layout 512).
#pragma once
#include <cstddef>
#include <cstdint>

namespace tix {

inline constexpr std::size_t kStammSatzBytes = 1819;
inline constexpr int16_t kStammLayout = 512;

// On only while "Alte Versionen sichern" saves all folders: stamm.dat is written as well.
extern int16_t AlteVersionenSichern;

void schreib_ordner(int16_t wp);

}  // namespace tix
