// The packed transfer date-time both ways, its signed reading and the raw byte texts.
#include <gtest/gtest.h>

#include "feeds/transfer/trans_zeit.h"
#include "core/runtime/date_serial.h"

#include <array>

namespace {

TEST(TransZeit, EncodeDecodeTable)
{
    struct Fall {
        int j, m, t, h, mi, s;
        double wert;
        const char *datum, *zeit;
    };
    const Fall faelle[] = {
        {2004, 3, 5, 9, 5, 7, 3404184612.0, "050304", "090507"},
        {1900, 1, 1, 0, 0, 0, 0.0, "010100", "000000"},
        {2031, 6, 9, 8, 19, 56, 4294967295.0, "090631", "081956"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(tix::Trans_Machdatum(f.j, f.m, f.t, f.h, f.mi, f.s), f.wert) << f.datum;
        std::string d, z;
        double dz = 0;
        tix::Trans_DatumundZeit(f.wert, d, z, dz);
        EXPECT_EQ(d, f.datum);
        EXPECT_EQ(z, f.zeit);
        EXPECT_NEAR(dz, core::DateSerial(f.j, f.m, f.t) + (f.h * 3600 + f.mi * 60 + f.s) / 86400.0, 1e-9);
    }
    // A signed reading of the last value decodes the same.
    std::string d, z;
    double dz = 0;
    tix::Trans_DatumundZeit(-1, d, z, dz);
    EXPECT_EQ(d + z, "090631081956");
    EXPECT_EQ(tix::Trans_DatumString(-1), " 9. 6. 2031  8: 19: 56");
    EXPECT_EQ(tix::Trans_DatumString(4294967295.0), tix::Trans_DatumString(-1));

    // Slot 31 of a 30-day month and second 60 roll over arithmetically.
    tix::Trans_DatumundZeit(tix::Trans_Machdatum(2004, 4, 31, 23, 59, 60), d, z, dz);
    EXPECT_EQ(d, "310404");
    EXPECT_NEAR(dz, core::DateSerial(2004, 5, 2), 1e-9);

    // From a float date-time: whole days exact.
    EXPECT_EQ(tix::Trans_MachdatumAusZeit(static_cast<float>(core::DateSerial(2004, 3, 5))),
              tix::Trans_Machdatum(2004, 3, 5, 0, 0, 0));
    EXPECT_EQ(tix::Trans_MachdatumAusZeit(static_cast<float>(core::DateSerial(2004, 3, 5) + 0.5)),
              tix::Trans_Machdatum(2004, 3, 5, 12, 0, 0));
}

TEST(TransZeit, RawValues)
{
    EXPECT_EQ(tix::Trans_LongUnsigned(-1), 4294967295.0);
    EXPECT_EQ(tix::Trans_LongUnsigned(5), 5.0);
    const std::array<uint8_t, 4> b{90, 65, 0, 66};
    EXPECT_EQ(tix::Trans_BytesText(b), "AB") << "element 0 is not read, zero bytes are skipped";
}

}  // namespace
