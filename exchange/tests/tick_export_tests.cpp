// The tick export into .QVT sections, short records and text lines with bid and ask.
#include "exchange/tick_export.h"

#include "core/list_control.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/write_faults.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

#include <array>
#include <string>
#include <vector>

#include "formats/qvt_satz.h"

namespace {

// Exports a small tick ring through TickExport and GetTicksExport and checks the bytes or lines
// that arrive in the file. SetUp overfills the ring, so a full export has to start in the middle
// of the ring and wrap to give the ticks in time order. The same four ticks then go out as text,
// as .QVT sections and as short records, and ZeigTickdatei lists a .QVT file built by hand. The
// remaining tests fix what happens to an existing target when the range is empty or a write fails.
// BidAskTicksExport is a program-wide switch that TearDown turns off again.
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
        tix::WPTabelle[wp].BisTransTicker = "RWE.ETR";
        // Six ticks into four slots: the ring holds ticks 3..6 and wraps after slot 4.
        for (int i = 1; i <= 6; ++i) {
            // Tick i falls on 09:0i with price 10 + i, volume i, bid 9 + i and ask 11 + i, so each
            // expected value below tells which tick it came from.
            const double zeit = tag + (9.0 + i / 60.0) / 24.0;
            tix::schreib_trade2(wp, tix::TickSatz{static_cast<float>(10 + i), static_cast<float>(i), zeit});
            // TickZeiger is read after the trade is stored, so that bid and ask land at the
            // position of that tick. In the other order they would go to its predecessor's place.
            tix::schreib_bidask(wp, tix::WPTabelle[wp].TickZeiger,
                                tix::BidAskSatz{static_cast<float>(9 + i), static_cast<float>(11 + i), zeit});
        }
    }
    void TearDown() override
    {
        tix::BidAskTicksExport = 0;
        QuoteFolderTest::TearDown();
    }

    // Day number 45356 is 5 March 2024, written as 050324 in the exports.
    static constexpr double tag = 45356.0;
    int16_t wp = 0;
};

TEST_F(TickExportTest, TextLinesCarryBidAndAskWhenBothAskForIt)
{
    const std::string datei = folder() + "t.txt";
    // The 1 before the last argument picks the LorbaneTicker as name; 0 gives RWE and 2 the
    // BisTransTicker. Bid and ask are missing although the security stores them, because the
    // global switch is still off.
    EXPECT_EQ(tix::TickExport(tix::kTickExportText, tag, tag + 1, wp, datei, nullptr, 1, 0), 1);
    EXPECT_EQ(readFile("t.txt"),
              "XX:RWE;050324;090300;13;3\r\nXX:RWE;050324;090400;14;4\r\n"
              "XX:RWE;050324;090500;15;5\r\nXX:RWE;050324;090600;16;6\r\n");

    // The range below runs from 09:04:48 to 09:05:24 and so holds tick 5 alone.
    tix::BidAskTicksExport = 1;
    // Text mode ignores the append bit.
    EXPECT_EQ(tix::TickExport(tix::kTickExportText | tix::kTickExportAnhaengen, tag + 9.08 / 24, tag + 9.09 / 24, wp,
                              datei, nullptr, 0, 0),
              1);
    // The earlier four lines are gone, which shows that the file was replaced.
    EXPECT_EQ(readFile("t.txt"), "RWE;050324;090500;15;5;14;16\r\n");
}

TEST_F(TickExportTest, QvtSectionsAndShortRecords)
{
    const std::string datei = folder() + "t.qvt";
    tix::BidAskTicksExport = 1;
    ASSERT_EQ(tix::TickExport(0, tag, tag + 1, wp, datei, nullptr, 1, 0), 1);
    // Appends a second section from 09:04:48 on, that is ticks 5 and 6, under the other name.
    ASSERT_EQ(tix::TickExport(tix::kTickExportAnhaengen, tag + 9.08 / 24, tag + 1, wp, datei, nullptr, 2, 0), 1);
    {
        // Records are counted from 1. The first section takes 2 + 4 records, so the second header
        // is number 7 and its name number 8.
        core::RecordFile f(datei, tix::kQvtSatzBytes, core::RecordFile::Mode::Read);
        // Header, name, 4 ticks; then header, the b.i.s Trans name of kind 2, 2 ticks.
        ASSERT_EQ(f.count(), 10);
        // A record of 24 zero bytes opens a section, and the name follows in the next one.
        EXPECT_EQ(f.read(1), std::vector<uint8_t>(24, 0));
        const std::vector<uint8_t> name = f.read(2);
        EXPECT_EQ(std::string(name.begin(), name.begin() + 14), "XX:RWE        ");
        // This name is filled with blanks up to 14 bytes and with zeros after that, whereas the
        // name of kind 2 below has blanks up to byte 24.
        EXPECT_EQ(std::vector<uint8_t>(name.begin() + 14, name.end()), std::vector<uint8_t>(10, 0));
        const std::vector<uint8_t> tick3 = f.read(3);
        // The fields are price, volume, time, bid and ask: 4 + 4 + 8 + 4 + 4 = 24 bytes.
        core::FieldReader r(tick3);
        EXPECT_EQ(r.f32(), 13.0f);
        EXPECT_EQ(r.f32(), 3.0f);
        EXPECT_DOUBLE_EQ(r.f64(), tag + (9.0 + 3 / 60.0) / 24.0);
        EXPECT_EQ(r.f32(), 12.0f);
        EXPECT_EQ(r.f32(), 14.0f);
        EXPECT_EQ(f.read(7), std::vector<uint8_t>(24, 0));
        const std::vector<uint8_t> trans = f.read(8);
        EXPECT_EQ(std::string(trans.begin(), trans.end()), "RWE.ETR" + std::string(17, ' '));
        EXPECT_EQ(core::FieldReader(f.read(9)).f32(), 15.0f);
        EXPECT_EQ(core::FieldReader(f.read(10)).f32(), 16.0f);
    }

    const std::string kurz = folder() + "t.re2";
    // The last argument 1 selects short records: no header, no name, and bid and ask are left out
    // even though the switch is on.
    ASSERT_EQ(tix::TickExport(0, tag, tag + 1, wp, kurz, nullptr, 0, 1), 1);
    core::RecordFile k(kurz, tix::kTickSatzBytes, core::RecordFile::Mode::Read);
    ASSERT_EQ(k.count(), 4);
    // The newest tick comes last, although it does not lie at the end of the ring.
    EXPECT_EQ(tix::UnpackTickSatz(k.read(4)).Kurs, 16.0f);
}

TEST_F(TickExportTest, EmptyRangeReturnsZeroAndLeavesTheTargetUntouched)
{
    const std::string datei = folder() + "t.txt";
    const struct {
        int16_t modus;
        double von, bis;
    } faelle[] = {
        {tix::kTickExportText, tag + 1, tag + 2},               // after the newest tick
        {0, tag + 1, tag + 2},                                    // a .QVT target alike
        {tix::kTickExportText, tag + 9.1 / 24, tag + 9.05 / 24},  // from after to
    };
    // The old content is written anew for each case, so that one case cannot hide damage done by
    // another.
    for (const auto& f : faelle) {
        writeFile("t.txt", "alt");
        EXPECT_EQ(tix::TickExport(f.modus, f.von, f.bis, wp, datei, nullptr, 0, 0), 0);
        EXPECT_EQ(readFile("t.txt"), "alt");
    }
    // With no tick to write, a target that does not exist must not be created either.
    EXPECT_EQ(tix::TickExport(0, tag + 1, tag + 2, wp, folder() + "neu.qvt", nullptr, 0, 0), 0);
    EXPECT_FALSE(core::fs::Exists(folder() + "neu.qvt"));
}

TEST_F(TickExportTest, ARangeOfOneTickWritesThatTick)
{
    // Built with the same expression as in SetUp, so it equals the stored time to the last bit.
    // Both ends of the range are inclusive, otherwise nothing would be found.
    const double zeit = tag + (9.0 + 4 / 60.0) / 24.0;
    EXPECT_EQ(tix::TickExport(tix::kTickExportText, zeit, zeit, wp, folder() + "t.txt", nullptr, 0, 0), 1);
    EXPECT_EQ(readFile("t.txt"), "RWE;050324;090400;14;4\r\n");
}

TEST_F(TickExportTest, GetTicksFindsANameInSmallLetters)
{
    // Limits may be given as day, month, year and time in twelve digits or as the date in six. The
    // return value is the number of the security found.
    EXPECT_EQ(tix::GetTicksExport(tix::kTickExportText, "050324090500", "050324090500", 1, "rwe", folder() + "t.txt", 0),
              wp);
    EXPECT_EQ(readFile("t.txt"), "RWE;050324;090500;15;5\r\n");
    // The beginning of a name is not enough for a match: "rw" finds nothing and returns 0.
    EXPECT_EQ(tix::GetTicksExport(tix::kTickExportText, "050324", "060324", 1, "rw", folder() + "x.txt", 0), 0);
}

// A .QVT file of two sections; the first day has maxZeilen + 15 ticks, the section's second day two.
TEST_F(TickExportTest, TheListingShowsSectionsDaysAndTheLastTicksOfALongDay)
{
    const std::string datei = folder() + "liste.qvt";
    std::string bytes;
    // Appends one packed 24-byte record with volume 1 and no bid or ask; price and date 0 make it
    // a section header.
    const auto satz = [&](float kurs, double datum) {
        std::array<uint8_t, 24> b{};
        formats::PackQvtSatz({kurs, 1, datum, 0, 0}, b);
        bytes.append(b.begin(), b.end());
    };
    // This tick is not listed but still counts as a record: 1 + 2 + 18 + 2 + 2 + 1 = 26, the total
    // shown under both sections.
    satz(7, tag);  // before the first header: no section
    satz(0, 0);
    bytes += formats::QvtNamensSatz("BASF");
    // 18 ticks from 10:00 to 10:17. With a limit of 3 the listing shows the first three and the
    // last ten, 10:08 to 10:17; the five between give way to the two lines of dots.
    for (int i = 0; i < 3 + 15; ++i) satz(static_cast<float>(100 + i), tag + (10.0 + i / 60.0) / 24.0);
    satz(50, tag + 1 + 10.0 / 24);
    satz(51, tag + 1 + 11.0 / 24);
    satz(0, 0);
    // Filled with zero bytes here, the name must still be listed with blanks up to 24 characters.
    bytes += std::string("XX:RWE") + std::string(18, '\0');
    satz(9, tag + 12.0 / 24);
    writeFile("liste.qvt", bytes);

    tix::PlainList liste({"alt"});
    // The old entry "alt" has to disappear, since the list is cleared before it is filled.
    tix::ZeigTickdatei(datei, liste, 3);
    std::vector<std::string> erwartet = {"BASF                    ", "Datensätze: 26", "----------------",
                                         "05.03.24 10:00:00 100 1", "10:01 101 1", "10:02 102 1", "..."};
    erwartet.push_back("...");
    for (int i = 8; i < 18; ++i) erwartet.push_back("10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " " +
                                                    std::to_string(100 + i) + " 1");
    for (const char* z : {"----------------", "06.03.24 10:00:00 50 1", "11:00 51 1", "XX:RWE                  ",
                          "Datensätze: 26", "----------------", "05.03.24 12:00:00 9 1"})
        erwartet.push_back(z);
    EXPECT_EQ(liste.items(), erwartet);

    // Another extension lists the file as text; a missing .QVT lists nothing.
    writeFile("t.txt", "a\r\nb\r\n");
    tix::ZeigTickdatei(folder() + "t.txt", liste, 3);
    EXPECT_EQ(liste.items(), (std::vector<std::string>{"a", "b"}));
    // A missing file does not clear the list: the two lines of the text file stay.
    tix::ZeigTickdatei(folder() + "fehlt.qvt", liste, 3);
    EXPECT_EQ(liste.items(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TickExportTest, AWriteThatFailsRaisesItsErrorAndKeepsTheOldFile)
{
    const std::string datei = folder() + "t.txt";
    writeFile("t.txt", "alt");
    {
        // Writes fail while this object lives; its block ends before the old file is read back.
        vxtest::VolleDisk voll;
        EXPECT_THROW(tix::TickExport(tix::kTickExportText, tag, tag + 1, wp, datei, nullptr, 0, 0), core::RuntimeError);
        // GetTicksExport has to pass the error on instead of returning 0, which would look like an
        // unknown name.
        EXPECT_THROW(tix::GetTicksExport(tix::kTickExportText, "050324", "060324", 1, "RWE", datei, 0),
                     core::RuntimeError);
    }
    EXPECT_EQ(readFile("t.txt"), "alt");
}

}  // namespace
