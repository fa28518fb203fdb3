// The tick export into .QVT sections, short records and text lines with bid and ask.
#include "exchange/tick_export.h"

#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/write_faults.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

#include <string>

namespace {

class TickExportTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::Geometrie g;
        g.tickKapazitaet = 4;  // small, so that the range wraps
        g.bidAsk = 1;
        wp = NeuesWertpapier("RWE", g);
        tix::WPTabelle[wp].LorbaneTicker = "XX:RWE";
        // Six ticks into four slots: the ring holds ticks 3..6 and wraps after slot 4.
        for (int i = 1; i <= 6; ++i) {
            const double zeit = tag + (9.0 + i / 60.0) / 24.0;
            tix::schreib_trade2(wp, tix::TickSatz{static_cast<float>(10 + i), static_cast<float>(i), zeit});
            tix::schreib_bidask(wp, tix::WPTabelle[wp].TickZeiger,
                                tix::BidAskSatz{static_cast<float>(9 + i), static_cast<float>(11 + i), zeit});
        }
    }
    void TearDown() override
    {
        tix::BidAskTicksExport = 0;
        QuoteFolderTest::TearDown();
    }

    static constexpr double tag = 45356.0;
    int16_t wp = 0;
};

TEST_F(TickExportTest, TextLinesCarryBidAndAskWhenBothAskForIt)
{
    const std::string datei = folder() + "t.txt";
    EXPECT_EQ(tix::TickExport(tix::kTickExportText, tag, tag + 1, wp, datei, nullptr, 1, 0), 1);
    EXPECT_EQ(readFile("t.txt"),
              "XX:RWE;050324;090300;13;3\r\nXX:RWE;050324;090400;14;4\r\n"
              "XX:RWE;050324;090500;15;5\r\nXX:RWE;050324;090600;16;6\r\n");

    tix::BidAskTicksExport = 1;
    // Text mode ignores the append bit.
    EXPECT_EQ(tix::TickExport(tix::kTickExportText | tix::kTickExportAnhaengen, tag + 9.08 / 24, tag + 9.09 / 24, wp,
                              datei, nullptr, 0, 0),
              1);
    EXPECT_EQ(readFile("t.txt"), "RWE;050324;090500;15;5;14;16\r\n");
}

TEST_F(TickExportTest, QvtSectionsAndShortRecords)
{
    const std::string datei = folder() + "t.qvt";
    tix::BidAskTicksExport = 1;
    ASSERT_EQ(tix::TickExport(0, tag, tag + 1, wp, datei, nullptr, 1, 0), 1);
    ASSERT_EQ(tix::TickExport(tix::kTickExportAnhaengen, tag + 9.08 / 24, tag + 1, wp, datei, nullptr, 2, 0), 1);
    {
        core::RecordFile f(datei, tix::kQvtSatzBytes, core::RecordFile::Mode::Read);
        // Header, name, 4 ticks; then header and (name kind 2) no name, 2 ticks.
        ASSERT_EQ(f.count(), 9);
        EXPECT_EQ(f.read(1), std::vector<uint8_t>(24, 0));
        const std::vector<uint8_t> name = f.read(2);
        EXPECT_EQ(std::string(name.begin(), name.begin() + 14), "XX:RWE        ");
        EXPECT_EQ(std::vector<uint8_t>(name.begin() + 14, name.end()), std::vector<uint8_t>(10, 0));
        const std::vector<uint8_t> tick3 = f.read(3);
        core::FieldReader r(tick3);
        EXPECT_EQ(r.f32(), 13.0f);
        EXPECT_EQ(r.f32(), 3.0f);
        EXPECT_DOUBLE_EQ(r.f64(), tag + (9.0 + 3 / 60.0) / 24.0);
        EXPECT_EQ(r.f32(), 12.0f);
        EXPECT_EQ(r.f32(), 14.0f);
        EXPECT_EQ(f.read(7), std::vector<uint8_t>(24, 0));
        EXPECT_EQ(core::FieldReader(f.read(8)).f32(), 15.0f);
        EXPECT_EQ(core::FieldReader(f.read(9)).f32(), 16.0f);
    }

    const std::string kurz = folder() + "t.re2";
    ASSERT_EQ(tix::TickExport(0, tag, tag + 1, wp, kurz, nullptr, 0, 1), 1);
    core::RecordFile k(kurz, tix::kTickSatzBytes, core::RecordFile::Mode::Read);
    ASSERT_EQ(k.count(), 4);
    EXPECT_EQ(tix::UnpackTickSatz(k.read(4)).Kurs, 16.0f);
}

TEST_F(TickExportTest, EmptyRangeReturnsZeroAndLeavesNoFile)
{
    const std::string datei = folder() + "t.txt";
    writeFile("t.txt", "alt");
    EXPECT_EQ(tix::TickExport(tix::kTickExportText, tag + 1, tag + 2, wp, datei, nullptr, 0, 0), 0);
    EXPECT_FALSE(core::fs::Exists(datei));
    // From after to.
    EXPECT_EQ(tix::TickExport(tix::kTickExportText, tag + 9.1 / 24, tag + 9.05 / 24, wp, datei, nullptr, 0, 0), 0);
}

TEST_F(TickExportTest, AWriteThatFailsRaisesItsErrorAndKeepsTheOldFile)
{
    const std::string datei = folder() + "t.txt";
    writeFile("t.txt", "alt");
    {
        vxtest::VolleDisk voll;
        EXPECT_THROW(tix::TickExport(tix::kTickExportText, tag, tag + 1, wp, datei, nullptr, 0, 0), core::RuntimeError);
        EXPECT_THROW(tix::GetTicksExport(tix::kTickExportText, "050324", "060324", 1, "RWE", datei, 0),
                     core::RuntimeError);
    }
    EXPECT_EQ(readFile("t.txt"), "alt");
}

}  // namespace
