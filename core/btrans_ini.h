// btrans.ini, the b.i.s Trans channel numbers, read by the main program and the feed adapter:
// the numbers at the start of lines 1 and 2 are the main program's slots, the file's third and
// fourth items (split at commas and line ends) the adapter's channels.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tix {

struct BtransKanaele {
    // A line that is missing, holds 0 or cannot be read gives none: the caller keeps its default.
    std::optional<int16_t> slot, datenSlot, kanal, datenKanal;
};

// Reads the file through the reader account; a damaged one is named once.
BtransKanaele LiesBtransIni(const std::string& pfad = "btrans.ini");

}  // namespace tix
