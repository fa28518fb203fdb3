// The 40-byte item record that a collector or the data-server client hands to the feed
// adapter's item intake, and the copy of its values into the security's quote record.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/puffer_satz.h"

namespace hapl {

inline constexpr std::size_t kItemSatzGroesse = 40;

struct ItemSatz {
    int32_t Laufnummer = 0;    // running number within one data arrival (logging only)
    int32_t Wertpapier = 0;    // security number of the feed adapter, 1..WpAnzahl
    int16_t Aenderung = 0;     // change mark, 1 = new data
    int16_t Frei = 0;          // unused, zero
    float Letzter = 0;         // last price
    int32_t Tradevolumen = 0;  // volume of the last trade
    int32_t Volumen = 0;       // total volume
    float Geld = 0;            // bid
    int32_t Geldgroesse = 0;   // bid size
    float Brief = 0;           // ask
    int32_t Briefgroesse = 0;  // ask size
    bool operator==(const ItemSatz&) const = default;
};

using ItemBytes = std::array<uint8_t, kItemSatzGroesse>;

// 40 bytes, little-endian, no gaps (the bytes a collector sends by WM_COPYDATA wParam 3).
ItemBytes PackItemSatz(const ItemSatz& r);
ItemSatz UnpackItemSatz(std::span<const uint8_t> in);

// The values the item intake copies into a quote record: prices, volumes and sizes (whole
// numbers as Singles) and the change mark into AenderungB; the other fields stay.
void ItemInPuffer(const ItemSatz& item, formats::PufferSatz& satz);

}  // namespace hapl
