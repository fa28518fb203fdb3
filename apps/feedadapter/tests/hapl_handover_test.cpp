// The pull hand-over: what one request sends, in which order, and how securities take turns.
#include "apps/feedadapter/tests/hapl_test_helfer.h"

#include <cstring>

namespace haplt {
namespace {

namespace hm = formats::HaplMeldung;

// Plays both ends of the pull hand-over: item() brings a quote in, anfrage() asks for data, and
// weg.kopien keeps the messages that leave. That list runs on across requests, so size checks are
// cumulative and a second answer starts at a later index. Quote messages carry 65536 plus the
// security number in dwData. adapter.lade.kursPos holds where the rotation goes on and
// Anforderungen counts the requests still open. The first fixture lets copies wait in the adapter,
// the second has them in the library's records.
class HandoverTest : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.Feedart = hapl::kFeedDatenserver;
        // Valid security numbers are now 1 to 10; slot 0 exists in the tables but takes no quote.
        adapter.dimensioniere(10);
        adapter.Itemanzahl = 10;
    }
    // Only the security number is filled in and the rest stays zero, so a time found in the sent
    // record must come from the adapter.
    std::string tiefe(int32_t s)
    {
        std::string b(formats::kMTiefeSatzGroesse, '\0');
        std::memcpy(b.data(), &s, 4);
        return b;
    }
    // Packed as number at byte 0, high at 4 and low at 8; memcpy because a string's bytes need not
    // be aligned for these types.
    std::string hilo(int32_t s, float hoch, float tief)
    {
        std::string b(12, '\0');
        std::memcpy(b.data(), &s, 4);
        std::memcpy(b.data() + 4, &hoch, 4);
        std::memcpy(b.data() + 8, &tief, 4);
        return b;
    }
};

TEST_F(HandoverTest, OneRequestSendsEveryPendingSecurityInTurnFromJustAfterTheLastOneServed)
{
    // Starting after 3, the scan visits 4 to 10 and then 1 to 3, so the order is 7, 9, 3 although
    // 3 was queued first.
    adapter.lade.kursPos = 3;
    item(3, 10.5f);
    item(7, 70.5f);
    item(9, 90.5f);
    anfrage();
    // One message per security, from just after 3 round to 3 itself.
    ASSERT_EQ(weg.kopien.size(), 3u);
    EXPECT_EQ(weg.kopien[0].an, 77u);
    EXPECT_EQ(weg.kopien[0].wParam, 0);
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 7);
    EXPECT_EQ(satzlauf(weg.kopien[0].bytes).at(0).Letzter, 70.5f);
    EXPECT_EQ(weg.kopien[1].dwData, 65536u + 9);
    EXPECT_EQ(weg.kopien[2].dwData, 65536u + 3);
    EXPECT_EQ(satzlauf(weg.kopien[2].bytes).at(0).Letzter, 10.5f);
    EXPECT_EQ(adapter.Anforderungen, 0);
    EXPECT_EQ(adapter.lade.kursPos, 3);

    // The rotation stands at 3 again, so 2 is found only after 4 to 10 and 1. Its message is the
    // fourth in the list, index 3.
    item(2, 20.5f);
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 4u);
    EXPECT_EQ(weg.kopien[3].dwData, 65536u + 2);
}

TEST_F(HandoverTest, AFullTableGoesOutInAnswersUpToTheCopyLimitAndEverySecurityOnce)
{
    // Ten pending copies for each of thousands of securities: more than one answer holds.
    constexpr int32_t kWp = 3000;
    adapter.dimensioniere(kWp);
    ASSERT_EQ(adapter.WpAnzahl, kWp);
    adapter.Itemanzahl = kWp;
    // No request is open yet, so nothing leaves during the filling and all 30000 copies wait.
    for (int32_t s = 1; s <= kWp; ++s)
        for (int k = 1; k <= 10; ++k) item(s, float(s), s * 100 + k);
    std::vector<std::size_t> antworten;
    // Ends when a request adds no message; the bound of five keeps a hand-over that never runs dry
    // from looping forever.
    for (std::size_t vorher = 0; antworten.size() < 5; vorher = weg.kopien.size()) {
        anfrage();
        if (weg.kopien.size() == vorher) break;
        // Sums this answer's messages only, from vorher on: the limit holds for the whole answer,
        // not just for one message.
        std::size_t bytes = 0;
        for (std::size_t i = vorher; i < weg.kopien.size(); ++i) bytes += weg.kopien[i].bytes.size();
        EXPECT_LE(bytes, platform::winmsg::kMaxCopyData);
        antworten.push_back(weg.kopien.size() - vorher);
    }
    ASSERT_EQ(antworten.size(), 2u);
    // A message here is ten records, and the integer division counts whole messages only: a
    // security whose ten records no longer fit waits for the second answer.
    EXPECT_EQ(antworten[0], platform::winmsg::kMaxCopyData / (10 * formats::kPufferSatzGroesse));
    // Every security once, in its order, the second answer going on after the first.
    ASSERT_EQ(weg.kopien.size(), std::size_t(kWp));
    for (std::size_t i = 0; i < weg.kopien.size(); ++i) {
        // Index 0 belongs to security 1, hence i + 1. ASSERT stops at the first wrong message
        // instead of reporting thousands.
        ASSERT_EQ(weg.kopien[i].dwData, 65536u + uint32_t(i + 1));
        ASSERT_EQ(satzlauf(weg.kopien[i].bytes).size(), 10u);
    }
}

TEST_F(HandoverTest, OneDepthOneHighLowThenTheQuotesPerRequest)
{
    adapter.MitMarkttiefe = 1;
    // Three queues fill up: depth 2 and 5, high/low 4 and 6, quotes 2 and 8. The first request
    // takes one of each of the first two and both quotes, 1 + 1 + 2 = 4 messages.
    adapter.kopierdaten(hm::KopieTiefe, 0, tiefe(2));
    adapter.kopierdaten(hm::KopieTiefe, 0, tiefe(5));
    adapter.kopierdaten(hm::KopieHiLo, 0, hilo(4, 12.0f, 9.0f));
    adapter.kopierdaten(hm::KopieHiLo, 0, hilo(6, 22.0f, 19.0f));
    item(2, 1.0f);
    item(8, 2.0f);

    anfrage();
    ASSERT_EQ(weg.kopien.size(), 4u);
    EXPECT_EQ(weg.kopien[0].bytes.size(), 172u);
    EXPECT_EQ(weg.kopien[0].dwData, 1u);
    int32_t nr = 0;
    std::memcpy(&nr, weg.kopien[0].bytes.data(), 4);
    EXPECT_EQ(nr, 2);
    double zeit = 0;
    // The time is the record's last field: 164 + 8 = 172 bytes.
    std::memcpy(&zeit, weg.kopien[0].bytes.data() + 164, 8);
    EXPECT_DOUBLE_EQ(zeit, kNow);  // stamped with the arrival time
    EXPECT_EQ(weg.kopien[1].bytes, hilo(4, 12.0f, 9.0f));  // the 12 bytes, not the time
    EXPECT_EQ(weg.kopien[1].dwData, 1u);
    EXPECT_EQ(weg.kopien[2].dwData, 65536u + 2);
    EXPECT_EQ(weg.kopien[3].dwData, 65536u + 8);

    // Depth and high/low alone do not answer a request.
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 6u);
    std::memcpy(&nr, weg.kopien[4].bytes.data(), 4);
    EXPECT_EQ(nr, 5);
    EXPECT_EQ(weg.kopien[5].bytes, hilo(6, 22.0f, 19.0f));
    EXPECT_EQ(adapter.Anforderungen, 1);

    anfrage();  // nothing left: the request stays open
    EXPECT_EQ(weg.kopien.size(), 6u);
    // Unanswered requests add up: the one left from before and this one make 2.
    EXPECT_EQ(adapter.Anforderungen, 2);
    EXPECT_EQ(adapter.TiefeGesendet, 2);
}

TEST_F(HandoverTest, PendingCopiesGoOutOldestFirstAndAtMostTen)
{
    // More than one message holds (the main program paused): none is lost, the rest waits for
    // the next request in its order.
    for (int i = 1; i <= 12; ++i) item(4, float(i), i * 100);
    // With no request open, all twelve copies pile up; the bound is not reached, so Wartelaeufe,
    // which counts dropped records, stays 0.
    EXPECT_EQ(adapter.Warteanzahl[4], 12);
    EXPECT_EQ(adapter.Wartelaeufe[4], 0);
    EXPECT_EQ(adapter.Volumenwechsel[4], 12);
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 1u);
    const auto run = satzlauf(weg.kopien[0].bytes);
    ASSERT_EQ(run.size(), 10u);
    EXPECT_EQ(run[0].Letzter, 1.0f);
    EXPECT_EQ(run[9].Letzter, 10.0f);
    EXPECT_EQ(adapter.Warteanzahl[4], 2);
    // The mark must survive a partial send, since the scan finds due securities by it; cleared
    // now, copies 11 and 12 would be passed over by the next request.
    EXPECT_NE(adapter.Puffersaetze[4].AenderungB, 0);
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 2u);
    const auto rest = satzlauf(weg.kopien[1].bytes);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].Letzter, 11.0f);
    EXPECT_EQ(rest[1].Letzter, 12.0f);
    EXPECT_EQ(adapter.Warteanzahl[4], 0);
    EXPECT_EQ(adapter.Puffersaetze[4].AenderungB, 0);
}

TEST_F(HandoverTest, PastTheBoundOfWaitingRecordsTheOldestGoes)
{
    // One record is reused for every call, so the queue has to hold copies; the different values
    // at front and back show that it does.
    formats::PufferSatz p;
    for (int i = 1; i <= hm::kMaxWartend + 2; ++i) {
        p.Letzter = float(i);
        adapter.Vormerken(4, p);
    }
    // Two more than the bound came in, so records 1 and 2 are gone, 3 is the oldest and
    // Wartelaeufe is 2.
    EXPECT_EQ(adapter.Warteanzahl[4], hm::kMaxWartend);
    EXPECT_EQ(adapter.Wartelaeufe[4], 2);
    EXPECT_EQ(adapter.Wartesaetze[4].front().Letzter, 3.0f);
    EXPECT_EQ(adapter.Wartesaetze[4].back().Letzter, float(hm::kMaxWartend + 2));
}

TEST_F(HandoverTest, OpenRequestIsServedByTheNextItemAtOnce)
{
    adapter.lade.kursPos = 4;
    anfrage();
    EXPECT_TRUE(weg.kopien.empty());
    EXPECT_EQ(adapter.Anforderungen, 1);
    EXPECT_EQ(adapter.lade.kursPos, 4);  // the scan wrapped to where it started
    // No second request is made: the item itself starts the hand-over because one is still open.
    item(6, 6.5f);
    ASSERT_EQ(weg.kopien.size(), 1u);
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 6);
    EXPECT_EQ(adapter.Anforderungen, 0);
    EXPECT_EQ(adapter.Nachschub, 1);
}

TEST_F(HandoverTest, DueSecurityWithoutPendingCopiesKeepsTheRequestOpen)
{
    adapter.Puffersaetze[2].AenderungB = 1;  // due, but no copy waits
    item(5, 5.5f);
    // The scan must meet 2 before 5, or the empty security would not be tested.
    adapter.lade.kursPos = 1;
    anfrage();
    // Security 2 is cleared, the scan goes on and serves security 5 within the same request.
    ASSERT_EQ(weg.kopien.size(), 1u);
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 5);
    EXPECT_EQ(adapter.Puffersaetze[2].AenderungB, 0);

    // Now the only due security has no copy, so nothing is sent and the request has to wait for a
    // later item.
    adapter.Puffersaetze[3].AenderungB = 1;
    anfrage();
    EXPECT_EQ(weg.kopien.size(), 1u);
    EXPECT_EQ(adapter.Anforderungen, 1);  // not ended silently
    item(9, 9.5f);
    ASSERT_EQ(weg.kopien.size(), 2u);
    EXPECT_EQ(weg.kopien[1].dwData, 65536u + 9);
}

TEST_F(HandoverTest, ItemsOutsideTheTablesCountButChangeNothing)
{
    item(0, 1.0f);
    item(11, 1.0f);
    item(-3, 1.0f);
    EXPECT_EQ(adapter.Bloecke, 3);
    // Slot 0 is included because a quote for number 0 could land there unnoticed.
    for (int s = 0; s <= 10; ++s) EXPECT_EQ(adapter.Warteanzahl[std::size_t(s)], 0);
    anfrage();
    EXPECT_TRUE(weg.kopien.empty());
}

TEST_F(HandoverTest, WithoutMainWindowTheRequestStillCountsAsAnswered)
{
    adapter.HauptHandle = 0;
    item(1, 1.0f);
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 1u);
    // The message still goes to the send path, addressed to handle 0, and uses up the request.
    EXPECT_EQ(weg.kopien[0].an, 0u);
    EXPECT_EQ(adapter.Anforderungen, 0);
}

// With this feed the due marks, records and snapshots sit in the library, so the tests set
// lib.saetze and lib.schnapp directly, with numbers from 1 to 5.
class BisHandoverTest : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.Feedart = hapl::kFeedBis;
        adapter.dimensioniere(5);
    }
};

TEST_F(BisHandoverTest, SnapshotsGoOutTogetherAndOneUpdateAsOneRecord)
{
    auto& s2 = lib.saetze[2];
    s2.AenderungB = 2;
    s2.Schnappschuesse = 3;
    s2.Letzter = 3.0f;
    for (int k = 1; k <= 3; ++k) lib.schnapp[2][std::size_t(k)].Letzter = float(k);
    lib.saetze[4].AenderungB = 1;
    lib.saetze[4].Letzter = 44.0f;
    // The snapshot slot itself is left unfilled, so the 44 in the message can only come from the
    // record.
    lib.saetze[4].Schnappschuesse = 1;

    anfrage();
    ASSERT_EQ(weg.kopien.size(), 2u);
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 2);
    const auto run = satzlauf(weg.kopien[0].bytes);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0].Letzter, 1.0f);
    EXPECT_EQ(run[2].Letzter, 3.0f);
    // Sending resets mark and count in the library, or the same snapshots would go out again.
    EXPECT_EQ(lib.saetze[2].AenderungB, 0);
    EXPECT_EQ(lib.saetze[2].Schnappschuesse, 0);
    EXPECT_EQ(weg.kopien[1].dwData, 65536u + 4);
    EXPECT_EQ(weg.kopien[1].bytes.size(), 48u);
    EXPECT_EQ(satzlauf(weg.kopien[1].bytes).at(0).Letzter, 44.0f);
}

TEST_F(BisHandoverTest, HeldRecordIsSentAgainWheneverTheRotationReachesIt)
{
    lib.saetze[3].AenderungB = formats::kAenderungHalten;
    anfrage();
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 2u);
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 3);
    EXPECT_EQ(weg.kopien[1].dwData, 65536u + 3);
    // Unlike an ordinary mark, this one is not reset by sending, so each request finds the record
    // due.
    EXPECT_EQ(lib.saetze[3].AenderungB, formats::kAenderungHalten);
}

TEST_F(BisHandoverTest, BlockAnswersAnOpenRequestAfterDecoding)
{
    anfrage();
    EXPECT_TRUE(weg.kopien.empty());
    // The mark is set by hand; the open request is then served by the block intake, without
    // another anfrage().
    lib.saetze[1].AenderungB = 2;
    adapter.bloecke_verarbeiten("0102030405060708091011");  // 22 chars: 20 decoded
    ASSERT_EQ(lib.bloecke.size(), 1u);
    EXPECT_EQ(lib.bloecke[0], "01020304050607080910");
    ASSERT_EQ(weg.kopien.size(), 1u);
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 1);
}

TEST_F(BisHandoverTest, OddBlockGetsAZeroAppendedAndShortBlocksAreNotDecoded)
{
    // 21 characters become 22 with the zero, and the last two are cut before decoding: the zero
    // and one A go, 20 remain.
    adapter.block_dekodieren(std::string(21, 'A'));
    adapter.block_dekodieren("AB");
    ASSERT_EQ(lib.bloecke.size(), 1u);
    EXPECT_EQ(lib.bloecke[0], std::string(20, 'A'));
}

TEST_F(BisHandoverTest, MissingLibraryIsLoggedAndTheRequestStaysOpen)
{
    adapter.bibliothek = nullptr;
    anfrage();
    EXPECT_EQ(adapter.Anforderungen, 1);
    ASSERT_FALSE(prot.zeilen().empty());
    // rfind with start 0 matches only at the beginning of the line, so this checks the prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(prot.zeilen().back().rfind("F:Sendekurse: ", 0), 0u) << prot.zeilen().back();
}

}  // namespace
}  // namespace haplt
