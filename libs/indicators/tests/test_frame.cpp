/*
 * Checks the version number and the bounds of an integer table that putbuffer and getbuffer share
 * across calls, so values stored by one test stay visible to later ones.
 */
#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(IndFrame, VersionIsTheFloatNearest573)
{
    float v = 0;
    qvx6_32version(&v);
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    // Exact bits: 4 * (1 + 0x375C29 / 2^23) is about 5.73, and a neighbouring float fails.
    EXPECT_EQ(bits, 0x40B75C29u);
}

TEST(IndFrame, BufferStoresAndReturnsValuesWithinItsBounds)
{
    struct Fall {
        int16_t index;
        int32_t wert;
    };
    for (const Fall f : {Fall{0, -7}, Fall{1, 123456789}, Fall{3000, -2147483647 - 1}, Fall{1500, 2147483647}}) {
        int32_t in = f.wert;
        putbuffer(&in, f.index);
        int32_t out = 99;
        getbuffer(&out, f.index);
        EXPECT_EQ(out, f.wert) << f.index;
    }
}

TEST(IndFrame, IndicesOutsideTheTableReadZeroAndStoreNothing)
{
    // Stored first, so an index clamped to the last element would overwrite 555.
    int32_t rand3000 = 555;
    putbuffer(&rand3000, 3000);
    for (int16_t index : {int16_t(3001), int16_t(-1), int16_t(32767), int16_t(-32768)}) {
        int32_t in = 42;
        putbuffer(&in, index);
        int32_t out = 99;
        getbuffer(&out, index);
        EXPECT_EQ(out, 0) << index;
    }
    int32_t out = 0;
    getbuffer(&out, 3000);
    EXPECT_EQ(out, 555);
}

TEST(IndFrame, UntouchedElementsAreZeroAtLoad)
{
    int32_t out = 99;
    // Holds only while no test in this process stores to 2999.
    getbuffer(&out, 2999);
    EXPECT_EQ(out, 0);
}
