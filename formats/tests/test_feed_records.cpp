/*
 * Pins the byte layout of two binary feed records by comparing packed output with little-endian
 * bytes written out as hex. Each layout test then unpacks the same expected bytes and wants the
 * original record back, so both directions are tied to the layout and not just to each other.
 */
#include "formats/mtiefe_satz.h"
#include "formats/puffer_satz.h"

#include "core/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns pairs of hex digits into bytes, skipping blanks between pairs. Letters must be lower case,
// as the arithmetic counts from 'a'.
std::vector<uint8_t> fr_hex(const char* h)
{
    std::vector<uint8_t> out;
    for (const char* p = h; p[0] && p[1]; p += 2) {
        while (*p == ' ') ++p;
        auto nib = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
        out.push_back(static_cast<uint8_t>(nib(p[0]) * 16 + nib(p[1])));
    }
    return out;
}

TEST(PufferSatzFormat, PacksEveryFieldAtItsOffset)
{
    formats::PufferSatz r;
    r.Volumen = 1.0f;
    r.Geldgroesse = 2.0f;
    r.Briefgroesse = 0.5f;
    r.Tradevolumen = -3.25f;
    r.Eroeffnung = 100.0f;
    r.Hoch = 123.45f;
    r.Tief = 999999.0f;
    r.Letzter = 123.45f;
    r.Geld = 1.0f;
    r.Brief = 2.0f;
    r.AenderungA = 3;
    r.Ticks = 10000;
    r.AenderungB = -2;
    r.Schnappschuesse = 5;
    // Ten floats and four 16-bit integers, 40 + 8 = 48 bytes. For example 10000 is 0x2710 and
    // appears as "1027", and -2 appears as "feff".
    const auto want = fr_hex(
        "0000803f" "00000040" "0000003f" "000050c0" "0000c842" "66e6f642" "f0237449" "66e6f642"
        "0000803f" "00000040" "0300" "1027" "feff" "0500");
    ASSERT_EQ(want.size(), formats::kPufferSatzGroesse);
    const auto got = formats::PackPufferSatz(r);
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), want);
    EXPECT_EQ(formats::UnpackPufferSatz(want), r);
}

TEST(PufferSatzFormat, ShortBufferRaisesInsteadOfOverrunning)
{
    // 40 bytes would hold the ten floats but not the integers after them, so both directions must
    // check the whole length first.
    std::vector<uint8_t> small(40, 0);
    EXPECT_THROW(formats::UnpackPufferSatz(small), core::RuntimeError);
    EXPECT_THROW(formats::PackPufferSatz(formats::PufferSatz{}, small), core::RuntimeError);
}

TEST(MTiefeSatzFormat, PacksLevelsAndTimeAtTheirOffsets)
{
    formats::MTiefeSatz r;
    // Four different bytes make the byte order visible: 04 03 02 01.
    r.Nr = 0x01020304;
    r.GeldKurs[0] = 123.45f;
    r.GeldKurs[9] = 1.0f;
    r.GeldStueck[0] = 500;
    r.GeldStueck[9] = -1;
    r.BriefKurs[0] = 2.0f;
    r.BriefKurs[9] = 0.5f;
    r.BriefStueck[0] = 0x7fffffff;
    r.BriefStueck[9] = 7;
    // The half is exact in binary, so the time can be compared without tolerance.
    r.Zeit = 45356.5;
    const auto b = formats::PackMTiefeSatz(r);
    // Begins as zeros, so levels 1 to 8 and any byte outside the fields must be packed as zero.
    std::vector<uint8_t> want(formats::kMTiefeSatzGroesse, 0);
    auto put = [&](std::size_t off, const char* h) {
        auto v = fr_hex(h);
        std::copy(v.begin(), v.end(), want.begin() + static_cast<std::ptrdiff_t>(off));
    };
    put(0, "04030201");
    put(4, "66e6f642");
    // Level 9 of an array that starts at 4: 4 + 9 * 4 = 40. First and last level together fix the
    // start and length of each array.
    put(40, "0000803f");
    put(44, "f4010000");
    put(80, "ffffffff");
    put(84, "00000040");
    put(120, "0000003f");
    put(124, "ffffff7f");
    put(160, "07000000");
    put(formats::kMTiefeZeitOffset, "000000009025e640");
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), want);
    EXPECT_EQ(formats::UnpackMTiefeSatz(want), r);
}

}  // namespace
