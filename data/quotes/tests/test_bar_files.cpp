#include <gtest/gtest.h>

#include <array>

#include "charts/chart_record.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/testing/quote_folder_test.h"

namespace {

class BarFilesTest : public vxtest::QuoteFolderTest {};

tix::KursSatz zaehlbar()
{
    tix::KursSatz k;
    for (int i = 0; i < 12; ++i) k.Feld(i) = static_cast<float>(i + 1);
    return k;
}

TEST_F(BarFilesTest, BarRecordBytesInKursFileAreTwelveLittleEndianFloats)
{
    const int16_t wp = NeuesWertpapier("AAA");
    const int32_t satz = 3;
    {
        core::RecordFile f(tix::KursDateiName(wp, 2), tix::kKursSatzBytes);
        std::array<uint8_t, tix::kKursSatzBytes> buf{};
        tix::PackKursSatz(zaehlbar(), buf);
        f.write(satz, buf);
    }
    // Last, IntVol, High, Low, Bid, Ask, Open, G1..G5 = 1..12 as IEEE singles.
    const uint8_t golden[48] = {
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40,
        0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xC0, 0x40, 0x00, 0x00, 0xE0, 0x40, 0x00, 0x00, 0x00, 0x41,
        0x00, 0x00, 0x10, 0x41, 0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0x30, 0x41, 0x00, 0x00, 0x40, 0x41};
    const std::string bytes = readFile("AAA/kurs2.rel");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(10 * 48));  // interval 2: 5 days x 2 bars
    EXPECT_EQ(bytes.substr((satz - 1) * 48, 48), std::string(reinterpret_cast<const char*>(golden), 48));
    EXPECT_EQ(bytes.substr(0, (satz - 1) * 48), std::string((satz - 1) * 48, '\0'));

    tix::KursSatz k;
    tix::lies_kurs(wp, 2, satz, k);
    EXPECT_EQ(k.Last, 1.0f);
    EXPECT_EQ(k.IntVol, 2.0f);
    EXPECT_EQ(k.High, 3.0f);
    EXPECT_EQ(k.Low, 4.0f);
    EXPECT_EQ(k.Bid, 5.0f);
    EXPECT_EQ(k.Ask, 6.0f);
    EXPECT_EQ(k.Open, 7.0f);
    EXPECT_EQ(k.G1, 8.0f);
    EXPECT_EQ(k.G5, 12.0f);
}

TEST_F(BarFilesTest, FreshFileReadsEmptyBarsAndChartReaderUsesWindowSecurity)
{
    NeuesWertpapier("AAA");
    const int16_t wp = NeuesWertpapier("BBB");
    {
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
        std::array<uint8_t, tix::kKursSatzBytes> buf{};
        tix::PackKursSatz(zaehlbar(), buf);
        f.write(40, buf);
    }
    tix::KursSatz k = zaehlbar();
    for (int32_t r = 1; r < 40; ++r) {
        tix::lies_kurs(wp, 1, r, k);
        ASSERT_TRUE(k.leer()) << r;
    }
    tix::ChartFenster[7].WP = wp;
    tix::lies_kurs_chart(7, 1, 40, k);
    EXPECT_EQ(k.Open, 7.0f);
    tix::ChartFenster[7].WP = 1;
    tix::lies_kurs_chart(7, 1, 40, k);
    EXPECT_TRUE(k.leer());
}

TEST_F(BarFilesTest, FailuresReachTheCaller)
{
    const int16_t wp = NeuesWertpapier("AAA");
    tix::KursSatz k;
    EXPECT_THROW(tix::lies_kurs(wp, 1, 0, k), core::RuntimeError);
    try {
        ASSERT_TRUE(core::fs::Remove(tix::KursDateiName(wp, 1)));
        tix::lies_kurs(wp, 1, 1, k);
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_THROW(tix::lies_kurs_chart(31, 1, 1, k), core::RuntimeError);
}

}  // namespace
