/*
 * Pins down the copy, byte, scaling and minimum/maximum routines on small arrays whose results can
 * be worked out by hand. Series count from element 1, so the arrays carry a spare element 0, often
 * with another element past the range, and filler values there show whether a routine wrote too
 * far. Where bits matter more than values, the tests go through integer patterns, because NaN
 * never equals itself and 0 equals -0. The routines are called directly as linked, and each test
 * sets up its own data, so the order of the tests does not matter.
 */
#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// memcpy moves the bits without converting the number and without breaking the aliasing rules, as
// a pointer cast would.
float cp_bits(uint32_t b)
{
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

uint32_t cp_raw(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

}  // namespace

TEST(IndCopies, Kcopy2CopiesElementsOneToCountOnly)
{
    float src[6] = {-1, 1, 2, 3, 4, 5};
    float dst[6] = {9, 9, 9, 9, 9, 9};
    kcopy2(src, dst, 3);
    EXPECT_EQ(std::vector<float>(dst, dst + 6), (std::vector<float>{9, 1, 2, 3, 9, 9}));
    // Zero and negative counts must leave dst as the first call left it.
    kcopy2(src, dst, 0);
    kcopy2(src, dst, -4);
    EXPECT_EQ(std::vector<float>(dst, dst + 6), (std::vector<float>{9, 1, 2, 3, 9, 9}));
}

TEST(IndCopies, Kcopy2HandlesOverlapBothWaysWhileKcopyRepeats)
{
    float a[7] = {0, 1, 2, 3, 4, 5, 0};
    // Source is a[1..5] and target a[2..6]. A plain ascending loop would overwrite a[2] before
    // reading it, so kcopy2 has to cope with overlap.
    kcopy2(a, a + 1, 5);  // shift up by one
    EXPECT_EQ(std::vector<float>(a, a + 7), (std::vector<float>{0, 1, 1, 2, 3, 4, 5}));
    kcopy2(a + 1, a, 5);  // and back down
    EXPECT_EQ(std::vector<float>(a, a + 7), (std::vector<float>{0, 1, 2, 3, 4, 5, 5}));

    float b[7] = {0, 1, 2, 3, 4, 5, 0};
    // Each step reads b[i] and writes b[i + 1], so the 1 in b[1] is read again at every following
    // step.
    kcopy(b, b + 1, 5);  // ascending element copy carries the first value along
    EXPECT_EQ(std::vector<float>(b, b + 7), (std::vector<float>{0, 1, 1, 1, 1, 1, 1}));
}

TEST(IndCopies, CopiesKeepRawBitsOfEveryElement)
{
    // A signalling NaN, a quiet negative NaN, the smallest denormal, -0 and infinity: values that
    // a copy through float arithmetic could alter.
    const uint32_t muster[] = {0x7FA00001u, 0xFFC12345u, 0x00000001u, 0x80000000u, 0x7F800000u};
    float src[6] = {};
    for (int i = 0; i < 5; ++i) src[i + 1] = cp_bits(muster[i]);
    float d1[6] = {}, d2[6] = {};
    kcopy(src, d1, 5);
    kcopy2(src, d2, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cp_raw(d1[i + 1]), muster[i]);
        EXPECT_EQ(cp_raw(d2[i + 1]), muster[i]);
    }
    float v[4] = {7, 7, 7, 7};
    vcopy(v, cp_bits(0x7FA00001u), 2);
    EXPECT_EQ(cp_raw(v[1]), 0x7FA00001u);
    EXPECT_EQ(cp_raw(v[2]), 0x7FA00001u);
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v[3], 7);
}

TEST(IndCopies, VcopyFillsOnlyForAPositiveCount)
{
    float v[5] = {1, 1, 1, 1, 1};
    vcopy(v, 2.5f, 0);
    vcopy(v, 2.5f, -1);
    EXPECT_EQ(std::vector<float>(v, v + 5), (std::vector<float>{1, 1, 1, 1, 1}));
    vcopy(v, 2.5f, 4);
    EXPECT_EQ(std::vector<float>(v, v + 5), (std::vector<float>{1, 2.5f, 2.5f, 2.5f, 2.5f}));
}

TEST(IndCopies, ByteMovesAreOverlapSafeAndSkipNonPositiveCounts)
{
    char m[] = "abcdefgh";
    // The source comes first and the target second, the reverse of memcpy, and the count is in
    // bytes from offset 0. Here "abcd" lands on offsets 2 to 5.
    mov(m, m + 2, 4);
    EXPECT_STREQ(m, "ababcdgh");
    mov2(m + 2, m, 4);
    EXPECT_STREQ(m, "abcdcdgh");
    movl(m, m + 1, 3);
    EXPECT_STREQ(m, "aabccdgh");
    char n[] = "xyz";
    mov(m, n, 0);
    mov(m, n, -3);
    movl(m, n, 0);
    movl(m, n, -1);
    EXPECT_STREQ(n, "xyz");
}

TEST(IndCopies, NumbersInsideByteBuffers)
{
    const unsigned char b[] = {0x34, 0x12, 0xFF, 0xFF};
    // The low byte comes first: 0x1234 is 4660. The pair FE FF below reads as 0xFFFE, which is -2
    // as a signed 16-bit number.
    EXPECT_EQ(cvi(b), 4660);
    const unsigned char neg[] = {0xFE, 0xFF};
    EXPECT_EQ(cvi(neg), -2);
    EXPECT_EQ(cvl(b), static_cast<int32_t>(0xFFFF1234u));

    // Unaligned buffer, little-endian byte order.
    unsigned char buf[9] = {};
    // Writes two bytes only, so buf[3] is still zero until mkl fills buf[3] to buf[6].
    mki(buf + 1, -2);
    EXPECT_EQ(buf[1], 0xFE);
    EXPECT_EQ(buf[2], 0xFF);
    EXPECT_EQ(buf[3], 0x00);
    mkl(buf + 3, 0x01020304);
    EXPECT_EQ(buf[3], 0x04);
    EXPECT_EQ(buf[6], 0x01);
    EXPECT_EQ(cvl(buf + 3), 0x01020304);
    // Overwrites buf[5] and buf[6], the upper half of the long above, so that long has to be read
    // back before this call.
    mks(buf + 5, 1.0f);  // 3F800000
    EXPECT_EQ(buf[5], 0x00);
    EXPECT_EQ(buf[8], 0x3F);
    EXPECT_EQ(cvs(buf + 5), 1.0f);
    EXPECT_EQ(buf[4], 0x03);  // the byte before mks stays
}

TEST(IndCopies, EightByteSplitAndJoinRestoreEveryPattern)
{
    const uint64_t muster[] = {0x0123456789ABCDEFull, 0xFFF0000000000001ull, 0x7FF8000000000000ull, 0,
                               0x7FA000017FA00001ull};
    for (uint64_t m : muster) {
        float lo = 0, hi = 0;
        dbltosingle(&m, &lo, &hi);
        EXPECT_EQ(cp_raw(lo), static_cast<uint32_t>(m & 0xFFFFFFFFu));
        EXPECT_EQ(cp_raw(hi), static_cast<uint32_t>(m >> 32));
        // Filled with a pattern first, so a half that singletodbl failed to write would show up.
        uint64_t back = 0xDEADBEEFDEADBEEFull;
        singletodbl(&back, &lo, &hi);
        EXPECT_EQ(back, m);
    }
    // A date serial split into two series rows and joined again.
    const double datum = 45356.4166666667;
    float rows[2][3] = {};
    // The two halves lie in different rows, so they need not be next to each other in memory.
    dbltosingle(&datum, &rows[0][2], &rows[1][2]);
    double wieder = 0;
    singletodbl(&wieder, &rows[0][2], &rows[1][2]);
    EXPECT_EQ(wieder, datum);
}

TEST(IndCopies, SingletointMapsOntoTheGridTruncatingTowardZero)
{
    const float src[4] = {0, 1, 8, 0};
    int32_t pts[8];
    std::fill(pts, pts + 8, -77);
    // Element i goes to pts[2 * i] and pts[2 * i + 1], so three elements need eight integers and
    // the first pair keeps its -77.
    singletoint(src, 3, 0.0f, 7.0f, 0.0f, 3.0f, pts);
    EXPECT_EQ(pts[0], -77);
    EXPECT_EQ(pts[1], -77);
    // x = i * 10000; y = 30000 - v * 30000 / 7 -> 25714.28, -4285.71, 30000 (0 is plotted)
    EXPECT_EQ(pts[2], 10000);
    EXPECT_EQ(pts[3], 25714);
    EXPECT_EQ(pts[4], 20000);
    // Rounding down would give -4286; dropping the fraction gives -4285.
    EXPECT_EQ(pts[5], -4285);
    EXPECT_EQ(pts[6], 30000);
    EXPECT_EQ(pts[7], 30000);

    // x below xmin truncates toward zero as well: (1 - 2.5) * 30000 / 7 = -6428.57 -> -6428
    singletoint(src, 1, 0.0f, 7.0f, 2.5f, 9.5f, pts);
    EXPECT_EQ(pts[2], -6428);
}

TEST(IndCopies, SingletointWritesNothingForAnEmptyRange)
{
    const float src[3] = {0, 1, 2};
    int32_t pts[6] = {5, 5, 5, 5, 5, 5};
    // Each range is a divisor in the scaling, so equal bounds would divide by zero. The three
    // calls cover an empty value range, an empty x range and a count of 0.
    singletoint(src, 2, 3.0f, 3.0f, 0.0f, 2.0f, pts);
    singletoint(src, 2, 0.0f, 3.0f, 2.0f, 2.0f, pts);
    singletoint(src, 0, 0.0f, 3.0f, 0.0f, 2.0f, pts);
    for (int32_t p : pts) EXPECT_EQ(p, 5);
}

TEST(IndCopies, Singletoint2ScalesXExactlyAndTruncatesY)
{
    const float src[4] = {0, 2.5f, -1.5f, 100.9f};
    int32_t pts[8] = {-9, -9, 0, 0, 0, 0, 0, 0};
    // x is i * 32767, so the third point reaches 98301, beyond 16 bits. y is the value times 3
    // without its fraction and without being flipped: 7.5 gives 7, -4.5 gives -4.
    singletoint2(src, 3, 32767, 3, pts);
    EXPECT_EQ(pts[0], -9);
    EXPECT_EQ(pts[2], 32767);
    EXPECT_EQ(pts[3], 7);
    EXPECT_EQ(pts[4], 65534);
    EXPECT_EQ(pts[5], -4);
    EXPECT_EQ(pts[6], 98301);
    EXPECT_EQ(pts[7], 302);
}

TEST(IndCopies, MinMaxOfTwoValuesSigned)
{
    struct FallI {
        int16_t a, b, mx, mn;
    };
    // The pair -32768 and 32767 would break a comparison made by a 16-bit subtraction, which
    // overflows.
    for (const FallI f : {FallI{-1, 1, 1, -1}, FallI{-32768, 32767, 32767, -32768}, FallI{5, 5, 5, 5},
                          FallI{-3, -7, -3, -7}}) {
        int16_t r = 0;
        max_i(f.a, f.b, &r);
        EXPECT_EQ(r, f.mx);
        min_i(f.a, f.b, &r);
        EXPECT_EQ(r, f.mn);
    }
    struct FallS {
        float a, b, mx, mn;
    };
    for (const FallS f : {FallS{-0.5f, 0.25f, 0.25f, -0.5f}, FallS{3, -3, 3, -3}, FallS{1e30f, -1e30f, 1e30f, -1e30f}}) {
        float r = 0;
        max_s(f.a, f.b, &r);
        EXPECT_EQ(r, f.mx);
        min_s(f.a, f.b, &r);
        EXPECT_EQ(r, f.mn);
    }
}

TEST(IndCopies, MimaSkipsZerosAndClampsNegativeBounds)
{
    // Zero stands for a bar without data. The -20 in element 0 shows up in a result only when a
    // negative bound is raised to 0.
    const float s[8] = {-20, 5, 0, -3, 12, 0, 7, 0};
    struct Fall {
        int16_t von, bis;
        float mn, mx;
    };
    for (const Fall f : {
             Fall{1, 7, -3, 12},
             Fall{2, 2, 0, 0},      // only a zero
             Fall{5, 5, 0, 0},
             Fall{-5, 1, -20, 5},   // a negative first bar scans from element 0
             Fall{4, 3, 0, 0},      // last below first
             Fall{-2, -1, -20, -20},  // both bounds count as 0
             Fall{6, 7, 7, 7},
         }) {
        // Starting at 1 proves that the 0, 0 expected for a range without data was really written.
        float mn = 1, mx = 1;
        mima(s, f.von, f.bis, &mn, &mx);
        EXPECT_EQ(mn, f.mn) << f.von << ".." << f.bis;
        EXPECT_EQ(mx, f.mx) << f.von << ".." << f.bis;
    }
}

TEST(IndCopies, MimaMatchesAPlainScan)
{
    std::vector<float> s(2001);
    for (int i = 1; i <= 2000; ++i) s[i] = (i % 7 == 0) ? 0.0f : std::sin(i * 0.37f) * 50.0f + 0.5f;
    float mn = 0, mx = 0;
    mima(s.data(), 100, 1900, &mn, &mx);
    // The largest float and its negative are the starting points, so the first non-zero value
    // replaces both.
    float emn = std::numeric_limits<float>::max(), emx = -std::numeric_limits<float>::max();
    for (int i = 100; i <= 1900; ++i)
        if (s[i] != 0) {
            emn = std::min(emn, s[i]);
            emx = std::max(emx, s[i]);
        }
    EXPECT_EQ(mn, emn);
    EXPECT_EQ(mx, emx);
}

TEST(IndCopies, CheckhiloFillsZerosFromTheClose)
{
    const float close[5] = {99, 10, 11, 12, 13};
    float high[5] = {0, 0, 15, 0, 0};
    float low[5] = {0, 9, 0, 0, 0};
    float other[5] = {0, 0, 0, -1, 0};
    // Only exact zeros in elements 1 to 3 are replaced: high[2] keeps 15 and other[3] keeps -1.
    // Elements 0 and 4 stay 0 although the close has values there.
    checkhilo(close, high, low, other, 3);
    EXPECT_EQ(std::vector<float>(high, high + 5), (std::vector<float>{0, 10, 15, 12, 0}));
    EXPECT_EQ(std::vector<float>(low, low + 5), (std::vector<float>{0, 9, 11, 12, 0}));
    EXPECT_EQ(std::vector<float>(other, other + 5), (std::vector<float>{0, 10, 11, -1, 0}));
}
