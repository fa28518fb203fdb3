/*
 * Builds a table of known values, packs it and reads single fields back at fixed byte offsets, so
 * that a field moved, widened or dropped in the packed form shows up. The bytes are then unpacked
 * into a second table and packed again, and both byte runs must be equal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/zones/zone_table.h"
#include "core/runtime/record_file.h"

namespace {

tix::ZonenTabelle BeispielZonen()
{
    tix::ZonenTabelle t;
    t.ZAnzahl = 2;
    for (int k = 1; k <= 3; ++k) {
        t.ZFirst[k] = static_cast<int16_t>(k - 1);
        t.ZLast[k] = 2;
        t.ZLastZone[k] = static_cast<int16_t>(k == 3);
    }
    // All eleven zones get values although ZAnzahl is 2, since the packed form stores zones past
    // that count too.
    for (int z = 0; z < 11; ++z) {
        tix::ZoneSatz& s = t.Zone[z];
        s.ZHStartMinuten = static_cast<int16_t>(480 + z);
        s.ZHMinutenDauer = static_cast<int16_t>(600 - z);
        s.Splitdatum = 45000 + z;
        for (int k = 1; k <= 3; ++k) {
            s.ZKDate[k] = 45000.375 + z + k / 1440.0;
            s.ZKOffset[k] = z * 3 + k;
            s.ZKPoint[k] = z * 100 + k;
            s.ZKLDate[k] = 45100 + z;
            s.ZKWDay[k] = static_cast<int16_t>(2 + k);
            s.ZKInt[k] = 7.5f * k;
            // Integer division gives 64, 32 and 21 for the three intervals; the check on the
            // table's last field relies on the 21.
            s.ZKIntJeTag[k] = static_cast<int16_t>(64 / k);
        }
    }
    return t;
}

}  // namespace

TEST(ZoneTable, PackedFormHasTheStoredOffsetsAndRoundTrips)
{
    const tix::ZonenTabelle t = BeispielZonen();
    // b starts as 0xEE and b2 further down as zeros, so a byte the writer left out would differ in
    // the final comparison.
    std::vector<uint8_t> b(tix::kZonenTabelleBytes, 0xEE);
    core::FieldWriter w(b);
    tix::SchreibeZonen(w, t);
    EXPECT_EQ(w.pos(), tix::kZonenTabelleBytes);

    // Zone 1 starts at 20 + 116 within the table; its ZKInt(2) lies at offset 98 + 4.
    core::FieldReader head(std::span<const uint8_t>(b).subspan(0, 20));
    EXPECT_EQ(head.i16(), 2);
    core::FieldReader zone1(std::span<const uint8_t>(b).subspan(20 + 116));
    EXPECT_EQ(zone1.i16(), 481);
    EXPECT_EQ(zone1.i16(), 599);
    EXPECT_EQ(zone1.i32(), 45001);
    core::FieldReader zkint(std::span<const uint8_t>(b).subspan(20 + 116 + 98 + 4));
    EXPECT_FLOAT_EQ(zkint.f32(), 15.0f);
    core::FieldReader last(std::span<const uint8_t>(b).subspan(20 + 10 * 116 + 110 + 4));
    EXPECT_EQ(last.i16(), 21);  // ZKIntJeTag(3) of zone 10, the table's last field

    core::FieldReader r(b);
    const tix::ZonenTabelle u = tix::LiesZonen(r);
    EXPECT_EQ(r.pos(), tix::kZonenTabelleBytes);
    std::vector<uint8_t> b2(tix::kZonenTabelleBytes);
    core::FieldWriter w2(b2);
    tix::SchreibeZonen(w2, u);
    EXPECT_EQ(b, b2);
    // For zone 4 and interval 2 the sample holds 4 * 3 + 2 = 14.
    EXPECT_DOUBLE_EQ(u.Zone[4].ZKOffset[2], 14.0);
    EXPECT_FLOAT_EQ(u.Zone[4].ZKInt[1], 7.5f);
}
