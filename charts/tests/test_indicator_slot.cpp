/*
 * Packs an indicator slot with known values, compares the image byte by byte with one laid out by
 * hand, and unpacks it again to the same slot.
 */
#include "charts/indicator_slot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies bytes because the image has no padding and some floats sit at offsets that are no
// multiple of 4, such as 34. The caller must keep the offset plus the value's size inside the
// buffer.
template <typename T>
void put(std::vector<uint8_t>& b, std::size_t at, T v)
{
    std::memcpy(b.data() + at, &v, sizeof v);
}

TEST(IndikatorSatzTest, ImageLaysTheFieldsOutAtTheirOffsets)
{
    tix::IndikatorSatz s;
    s.Darstellung = 4;
    s.Position = 2;
    s.Dicke = 3;
    s.IndTyp = 31;
    s.Quelle1 = 5;
    s.Quelle2 = 7;
    s.GlaettEinheiten = 1.5f;
    s.Param1 = 26;
    s.Param2 = 12;
    s.Param3 = 9;
    s.GlaettTyp = 2;
    s.UmkehrEinheiten = 3;
    s.Kaestchen = 0.25f;
    s.Marke1 = 30;
    s.Marke2 = 70;
    s.Signallinie = 9;
    s.Versatz = -2;
    s.Farbe = 0x00FF8040;
    for (int k = 1; k <= 12; ++k) s.Zusatzwerte[static_cast<std::size_t>(k)] = static_cast<float>(k * 10);
    s.Teilfenster = 101;
    s.Kurztext = "Kurz";

    std::vector<uint8_t> erwartet(116, 0);
    put<int16_t>(erwartet, 0, 4);
    put<int16_t>(erwartet, 2, 2);
    put<int16_t>(erwartet, 4, 3);
    put<int16_t>(erwartet, 6, 31);
    put<int16_t>(erwartet, 8, 5);
    put<int16_t>(erwartet, 10, 7);
    put<float>(erwartet, 12, 1.5f);
    put<float>(erwartet, 16, 26);
    put<float>(erwartet, 20, 12);
    put<float>(erwartet, 24, 9);
    put<float>(erwartet, 28, 2);
    put<int16_t>(erwartet, 32, 3);
    put<float>(erwartet, 34, 0.25f);
    put<float>(erwartet, 38, 30);
    put<float>(erwartet, 42, 70);
    put<float>(erwartet, 46, 9);
    put<float>(erwartet, 50, -2);
    put<int32_t>(erwartet, 54, 0x00FF8040);
    // Twelve floats from offset 58 end at 106, where Teilfenster starts. Element 0 of Zusatzwerte
    // has no place in the image.
    for (int k = 1; k <= 12; ++k) put<float>(erwartet, 58 + 4 * static_cast<std::size_t>(k - 1), static_cast<float>(k * 10));
    put<int16_t>(erwartet, 106, 101);
    std::memcpy(erwartet.data() + 108, "Kurz    ", 8);

    // Filled with 0xEE so that a byte left unwritten by the packing shows up in the comparison.
    std::vector<uint8_t> bild(116, 0xEE);
    tix::PackIndikatorSatz(s, bild);
    EXPECT_EQ(bild, erwartet);

    EXPECT_EQ(tix::UnpackIndikatorSatz(bild), s);
}

}  // namespace
