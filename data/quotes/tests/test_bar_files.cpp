/*
 * Checks the storage and reading of price bars: 48-byte records of twelve floats, numbered from 1,
 * in one file per security and interval. The tests write records through RecordFile and compare
 * them with the raw bytes of the file, with lies_kurs and with lies_kurs_chart, which takes the
 * security from a chart window. The last test compares KursLeser, which reads ahead in runs, with
 * plain single reads over a ring that wraps at its capacity.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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
    // The twelve values differ from one another, so two swapped fields would show up in a
    // comparison.
    tix::KursSatz k;
    for (int i = 0; i < 12; ++i) k.Feld(i) = static_cast<float>(i + 1);
    return k;
}

TEST_F(BarFilesTest, BarRecordBytesInKursFileAreTwelveLittleEndianFloats)
{
    const int16_t wp = NeuesWertpapier("AAA");
    // Record 3 has neighbours on both sides; it covers bytes 96 to 143 of the file.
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
    // The full size of 480 bytes shows that writing one record in the middle leaves the file at
    // the ring's whole length.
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
    EXPECT_EQ(k.G2, 9.0f);
    EXPECT_EQ(k.G3, 10.0f);
    EXPECT_EQ(k.G4, 11.0f);
    EXPECT_EQ(k.G5, 12.0f);
    // The places by number are the named fields in stored order, also on a constant bar.
    const tix::KursSatz& fest = k;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(fest.Feld(i), static_cast<float>(i + 1)) << i;
    EXPECT_FALSE(k.leer());
    tix::KursSatz_leeren(k);
    EXPECT_TRUE(k.leer());
    // Sets just the last stored field, so a test for emptiness that looked at the price fields
    // alone would fail here.
    k.G5 = 1;
    EXPECT_FALSE(k.leer());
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
    // The target starts filled, so an empty result proves that the read overwrites it instead of
    // leaving it untouched.
    tix::KursSatz k = zaehlbar();
    for (int32_t r = 1; r < 40; ++r) {
        tix::lies_kurs(wp, 1, r, k);
        ASSERT_TRUE(k.leer()) << r;
    }
    tix::ChartFenster[7].WP = wp;
    tix::lies_kurs_chart(7, 1, 40, k);
    EXPECT_EQ(k.Open, 7.0f);
    // Security 1 has a file of its own whose record 40 was not written, so the same call must now
    // give an empty bar.
    tix::ChartFenster[7].WP = 1;
    tix::lies_kurs_chart(7, 1, 40, k);
    EXPECT_TRUE(k.leer());
}

TEST_F(BarFilesTest, FailuresReachTheCaller)
{
    const int16_t wp = NeuesWertpapier("AAA");
    tix::KursSatz k;
    // Record numbers start at 1, so 0 must be refused and not turned into a negative file offset.
    EXPECT_THROW(tix::lies_kurs(wp, 1, 0, k), core::RuntimeError);
    try {
        ASSERT_TRUE(core::fs::Remove(tix::KursDateiName(wp, 1)));
        tix::lies_kurs(wp, 1, 1, k);
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        // The error number is checked as well as the type, so a different failure would not pass
        // for the missing file.
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_THROW(tix::lies_kurs_chart(31, 1, 1, k), core::RuntimeError);
}

// A pass through KursLeser gives the bytes of single record reads, whatever it was told of the
// pass's length: runs cut at the announced need, a pass longer than announced, the wrap at the
// capacity, runs longer than kRunSaetze and slots past the end of a short file.
TEST_F(BarFilesTest, RunReaderGivesTheBytesOfSingleReadsWhateverItsNeed)
{
    // cap is the slot after which the pass returns to 1, imFile the number of records written,
    // anzahl the number of reads and bedarf the need announced to the reader, 0 meaning unknown.
    struct Fall {
        const char* name;
        int32_t cap, imFile, start, anzahl, bedarf;
    };
    // For example, 25 reads from slot 90 at capacity 100 visit 90 to 100 and then 1 to 14. In the
    // short file, slots 50 to 79 are read though records end at 60.
    const Fall faelle[] = {
        {"need unknown", 100, 100, 5, 30, 0},
        {"need as long as the pass", 100, 100, 5, 30, 30},
        {"pass longer than its need", 100, 100, 5, 30, 7},
        {"need of one slot", 100, 100, 99, 4, 1},
        {"wrap at the capacity", 100, 100, 90, 25, 25},
        {"need beyond the capacity", 100, 100, 1, 100, 5000},
        {"runs longer than one", 5000, 5000, 1, 4500, 4500},
        {"long pass across the wrap", 5000, 5000, 3000, 4000, 4000},
        {"short file", 100, 60, 50, 30, 30},
    };
    for (const Fall& f : faelle) {
        const std::string datei = folder() + "kl.rel";
        // Removing the previous case's file keeps its longer contents out of the short file; in
        // the first round there may be nothing to remove.
        core::fs::Remove(datei);
        {
            core::RecordFile w(datei, tix::kKursSatzBytes);
            std::vector<uint8_t> alle(static_cast<size_t>(f.imFile) * tix::kKursSatzBytes);
            // Equal offsets of neighbouring records differ by 81 modulo 256 (48 * 7 + 1 = 337), so
            // a read that is off by one record is noticed. Record 1 starts with 0, record 2 with
            // 81.
            for (size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<uint8_t>(i * 7 + i / 48);
            w.writeRun(1, alle);
        }
        core::RecordFile einzeln(datei, tix::kKursSatzBytes, core::RecordFile::Mode::Read);
        tix::KursLeser leser(datei, f.cap, f.bedarf);
        int32_t satz = f.start;
        for (int32_t i = 0; i < f.anzahl; ++i) {
            std::vector<uint8_t> soll(tix::kKursSatzBytes);
            einzeln.read(satz, soll);
            // The result is a view and not a copy, so it is compared before the reader is asked
            // for the next slot.
            const std::span<const uint8_t> ist = leser.satz(satz);
            ASSERT_EQ(std::vector<uint8_t>(ist.begin(), ist.end()), soll) << f.name << ", slot " << satz;
            satz = satz == f.cap ? 1 : satz + 1;
        }
    }
}

}  // namespace
