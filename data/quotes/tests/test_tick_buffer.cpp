/*
 * Checks that SGPuffer writes an in-memory buffer into a security's ring file by position. Buffers
 * count from 1, so element j becomes record j and element 0 never reaches the file. The tests
 * cover ticks, bid/asks, buffers shorter or longer than the ring, and the progress bar drawn
 * during the write.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_buffer.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "tick_test_helpers.h"

namespace tick_buffer_tests {

using ticktest::LogHat;
using ticktest::Ring;
using ticktest::T;
using tix::TickSatz;

class TickBufferTest : public vxtest::QuoteFolderTest {
protected:
    static std::vector<TickSatz> Puffer(size_t n, float basis)
    {
        std::vector<TickSatz> p(n + 1);
        // Price, volume and time all differ per entry, so a shifted or swapped record shows up.
        // With basis 10, entry 1 is price 11, volume 0.5, time 45356.00001.
        for (size_t j = 1; j <= n; ++j) p[j] = T(basis + static_cast<float>(j), 0.5f * static_cast<float>(j), 45356.0 + static_cast<double>(j) * 1e-5);
        return p;
    }
    // The expected file image: 16 bytes per entry from element 1 on, so entry j starts at byte (j
    // - 1) * 16.
    static std::string Datei(const std::vector<TickSatz>& p)
    {
        std::string s;
        std::vector<uint8_t> rec(16);
        for (size_t j = 1; j < p.size(); ++j) {
            tix::PackTickSatz(p[j], rec);
            s.append(rec.begin(), rec.end());
        }
        return s;
    }
};

TEST_F(TickBufferTest, BufferOfAThousandEntriesWritesRecordsOneToTenOfTheFile)
{
    const int16_t wp = NeuesWertpapier("TAUSEND", Ring(1000));
    tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger = 321;
    const auto p = Puffer(1000, 10);
    for (int16_t schnell : {0, 1}) {
        tix::SGPuffer(wp, p, 0, nullptr, 0, schnell);
        EXPECT_EQ(readFile("TAUSEND/trades.re2"), Datei(p)) << "schnell " << schnell;
    }
    // Writing by position leaves the ring pointer alone, unlike schreib_trade2, which advances it.
    EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger, 321);

    // Written back and read again at start 0: the same buffer.
    int32_t ende = 0;
    tix::lies_tickpuffer(wp, tix::TickPuffer, 0, nullptr, 0, 0, "", ende, 1);
    ASSERT_EQ(tix::TickPuffer.size(), p.size());
    for (size_t j = 1; j < p.size(); ++j) ASSERT_EQ(tix::TickPuffer[j].Datum, p[j].Datum) << j;
}

TEST_F(TickBufferTest, BidAskBufferGoesToTheBidAskFileOnly)
{
    const int16_t wp = NeuesWertpapier("BA", Ring(300, 1));
    tix::schreib_trade2(wp, T(5, 5, 45356.5));
    const std::string ticks = readFile("BA/trades.re2");
    std::vector<TickSatz> p(301);
    // SGPuffer takes only TickSatz entries, so each bid/ask pair is carried inside one.
    for (size_t j = 1; j <= 300; ++j) p[j] = tix::AusBidAsk(tix::BidAskSatz{static_cast<float>(j), static_cast<float>(j) + 0.5f, 0});
    tix::SGPuffer(wp, p, 1, nullptr, 0, 1);
    EXPECT_EQ(readFile("BA/trades.re2"), ticks);
    const std::string bi2 = readFile("BA/trades.bi2");
    ASSERT_EQ(bi2.size(), 300u * 16u);
    // Record 300 starts at byte 299 * 16 = 4784.
    const tix::BidAskSatz b = tix::UnpackBidAskSatz(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bi2.data()) + 299 * 16, 16));
    EXPECT_EQ(b.Bid, 300.0f);
    EXPECT_EQ(b.Ask, 300.5f);
}

TEST_F(TickBufferTest, PartialAndOversizedBuffers)
{
    const int16_t wp = NeuesWertpapier("TEIL", Ring(300));
    // Fills every record, so the tail 251 to 300 holds real ticks and would show being cleared or
    // overwritten.
    for (int i = 0; i < 300; ++i) tix::schreib_trade2(wp, T(1, 1, 45356.0 + i * 1e-5));
    const std::string vorher = readFile("TEIL/trades.re2");

    // 250 entries: records 1..250, the rest of the ring as it was, the file as long as before.
    const auto p = Puffer(250, 100);
    tix::SGPuffer(wp, p, 0, nullptr, 0, 1);
    const std::string nachher = readFile("TEIL/trades.re2");
    ASSERT_EQ(nachher.size(), vorher.size());
    EXPECT_EQ(nachher.substr(0, 250 * 16), Datei(p));
    EXPECT_EQ(nachher.substr(250 * 16), vorher.substr(250 * 16));

    // More entries than the ring holds would lengthen the file.
    try {
        tix::SGPuffer(wp, Puffer(400, 0), 0, nullptr, 0, 1);
        ADD_FAILURE() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 63);
    }
    // Unchanged bytes mean the refusal comes before the first write: entry 1 would have replaced
    // price 101 with 1.
    EXPECT_EQ(readFile("TEIL/trades.re2"), nachher);
}

// Measures the bar by counting pure red pixels along the middle row. A label without a pixmap
// gives an image of width 0 and so the result 0.
int RotBreite(const QLabel& l)
{
    const QImage img = l.pixmap().toImage();
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, img.height() / 2) == QColor(255, 0, 0)) ++n;
    return n;
}

TEST_F(TickBufferTest, ProgressMarksEveryTwentiethAndTheElapsedTime)
{
    const int16_t wp = NeuesWertpapier("BILD", Ring(4000));
    QLabel bild;
    bild.resize(200, 6);
    std::vector<int> breiten;
    // Runs at each mark, after the bar is drawn. The clock moves only here, so 20 marks of 125 ms
    // give exactly the 2.5 seconds logged.
    core::SetEventPump([&] {
        breiten.push_back(RotBreite(bild));
        core::clock::Advance(125);
    });
    tix::SGPuffer(wp, Puffer(4000, 0), 0, &bild, 1, 1);
    // The pump refers to local variables and must be gone before they are, and before the second
    // write below.
    core::SetEventPump({});
    // 40 blocks, a mark every 2nd block.
    ASSERT_EQ(breiten.size(), 20u);
    // 200 pixels over 20 marks make 10 per mark; the bar is full at the last one and cleared on
    // return.
    EXPECT_EQ(breiten.front(), 10);
    EXPECT_EQ(breiten.back(), 200);
    EXPECT_EQ(RotBreite(bild), 0);
    EXPECT_TRUE(LogHat(logLines(), "SGPuffer 2.5sec"));

    QLabel ohne;
    // With the progress argument 0 the label is never drawn on, even though one is passed.
    tix::SGPuffer(wp, Puffer(4000, 0), 0, &ohne, 0, 1);
    EXPECT_TRUE(ohne.pixmap().isNull());
}

}  // namespace tick_buffer_tests
