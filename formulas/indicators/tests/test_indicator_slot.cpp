/*
 * Checks the fixed byte layout of an indicator slot by packing a filled record, reading single
 * fields at their offsets and unpacking the bytes again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "charts/indicator_slot.h"

namespace {

TEST(IndikatorSatz, Has116BytesInFieldOrder)
{
    tix::IndikatorSatz s;
    s.Darstellung = 2;
    s.Position = 3;
    s.Dicke = 1;
    s.IndTyp = 28;
    s.Quelle1 = 7;
    s.Quelle2 = 8;
    s.GlaettEinheiten = 1.5f;
    s.Param1 = 20;
    s.Param2 = 2;
    s.Param3 = -1;
    s.GlaettTyp = 2;
    s.UmkehrEinheiten = 3;
    s.Kaestchen = -0.5f;
    s.Marke1 = 30;
    s.Marke2 = 70;
    s.Signallinie = 9;
    s.Versatz = -3;
    s.Farbe = 0x0000FF;
    for (int i = 1; i <= 12; ++i) s.Zusatzwerte[i] = float(i);
    s.Teilfenster = 102;
    s.Kurztext = "Bänder-lang";
    std::array<uint8_t, tix::kIndikatorSatzBytes> b{};
    tix::PackIndikatorSatz(s, b);
    auto i16 = [&](size_t o) { return int16_t(b[o] | (b[o + 1] << 8)); };
    // Floats follow 2-byte integers without padding, as at offset 34, so the bytes are copied out
    // instead of being read through a float pointer.
    auto f32 = [&](size_t o) {
        float f;
        std::memcpy(&f, &b[o], 4);
        return f;
    };
    EXPECT_EQ(i16(0), 2);
    EXPECT_EQ(i16(6), 28);
    EXPECT_EQ(i16(10), 8);
    EXPECT_EQ(f32(12), 1.5f);
    EXPECT_EQ(f32(24), -1.0f);
    EXPECT_EQ(f32(28), 2.0f);
    EXPECT_EQ(i16(32), 3);
    EXPECT_EQ(f32(34), -0.5f);
    EXPECT_EQ(f32(46), 9.0f);
    EXPECT_EQ(f32(50), -3.0f);
    EXPECT_EQ(b[54], 0xFF);
    EXPECT_EQ(f32(58), 1.0f);
    // Twelve extra values of 4 bytes, counted from element 1 at offset 58: the last one lies at 58
    // + 11 * 4 = 102.
    EXPECT_EQ(f32(102), 12.0f);
    EXPECT_EQ(i16(106), 102);
    // The short text in Windows-1252, cut to 8 characters.
    EXPECT_EQ(std::string(b.begin() + 108, b.end()), "B\xE4nder-l");

    const tix::IndikatorSatz r = tix::UnpackIndikatorSatz(b);
    EXPECT_EQ(r.IndTyp, 28);
    EXPECT_EQ(r.Versatz, -3.0f);
    EXPECT_EQ(r.Zusatzwerte[5], 5.0f);
    // What was cut off does not come back: the text returns with 8 characters.
    EXPECT_EQ(r.Kurztext, "Bänder-l");
}

}  // namespace
