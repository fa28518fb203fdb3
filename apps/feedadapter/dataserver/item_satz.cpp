/*
 * Converts an item record to and from 40 fixed bytes and copies its values into a quote record.
 * PackItemSatz and UnpackItemSatz name the same offsets one by one, so a moved or resized field
 * must be changed in both.
 */
#include "apps/feedadapter/dataserver/item_satz.h"

#include <cstring>

#include "core/runtime/runtime_error.h"

namespace hapl {

namespace item_satz_detail {

// Copies as many bytes as T has, so the field's type sets the width. memcpy needs no alignment;
// the caller must keep at + sizeof v within the buffer.
template <typename T>
void itemPut(ItemBytes& b, std::size_t at, T v)
{
    std::memcpy(b.data() + at, &v, sizeof v);  // the suite runs little-endian only
}

template <typename T>
T itemGet(std::span<const uint8_t> b, std::size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

}  // namespace item_satz_detail

ItemBytes PackItemSatz(const ItemSatz& r)
{
    using namespace item_satz_detail;
    ItemBytes b{};
    itemPut(b, 0, r.Laufnummer);
    itemPut(b, 4, r.Wertpapier);
    itemPut(b, 8, r.Aenderung);
    itemPut(b, 10, r.Frei);
    itemPut(b, 12, r.Letzter);
    itemPut(b, 16, r.Tradevolumen);
    itemPut(b, 20, r.Volumen);
    itemPut(b, 24, r.Geld);
    itemPut(b, 28, r.Geldgroesse);
    itemPut(b, 32, r.Brief);
    itemPut(b, 36, r.Briefgroesse);
    return b;
}

// Input under 40 bytes raises an Index error before any read; bytes beyond 40 are ignored.
ItemSatz UnpackItemSatz(std::span<const uint8_t> in)
{
    using namespace item_satz_detail;
    if (in.size() < kItemSatzGroesse) core::raiseError(core::err::Index);
    ItemSatz r;
    r.Laufnummer = itemGet<int32_t>(in, 0);
    r.Wertpapier = itemGet<int32_t>(in, 4);
    r.Aenderung = itemGet<int16_t>(in, 8);
    r.Frei = itemGet<int16_t>(in, 10);
    r.Letzter = itemGet<float>(in, 12);
    r.Tradevolumen = itemGet<int32_t>(in, 16);
    r.Volumen = itemGet<int32_t>(in, 20);
    r.Geld = itemGet<float>(in, 24);
    r.Geldgroesse = itemGet<int32_t>(in, 28);
    r.Brief = itemGet<float>(in, 32);
    r.Briefgroesse = itemGet<int32_t>(in, 36);
    return r;
}

// A Single holds whole numbers exactly up to 16777216; 16777217 becomes 16777216.
void ItemInPuffer(const ItemSatz& item, formats::PufferSatz& satz)
{
    satz.AenderungB = item.Aenderung;
    satz.Volumen = static_cast<float>(item.Volumen);
    satz.Geldgroesse = static_cast<float>(item.Geldgroesse);
    satz.Briefgroesse = static_cast<float>(item.Briefgroesse);
    satz.Tradevolumen = static_cast<float>(item.Tradevolumen);
    satz.Letzter = item.Letzter;
    satz.Geld = item.Geld;
    satz.Brief = item.Brief;
}

}  // namespace hapl
