// The exchange files of server mode: the bytes of QVP.rel, QVM.rel and QVS.rel as the writers
// leave them, the counter rules, the open/close option and the client that follows the files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "data/quotes/quote_row.h"

namespace se_test {

using Bytes = std::string;

// Copies the raw bytes of v to offset off, in the byte order of the machine. The string must
// already reach to off + sizeof v. T is named at each call because it sets the width:
// put<int16_t>(want, 4, 2) changes bytes 4 and 5 only.
template <typename T>
void put(Bytes& b, size_t off, T v)
{
    std::memcpy(b.data() + off, &v, sizeof v);
}

class ServerExchangeTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first, then the two securities, then ClientStatusNeu, which sizes the
        // counter text for the securities known by then: 2 * 3 = 6 zero bytes. Server mode goes on
        // last.
        QuoteFolderTest::SetUp();
        a = NeuesWertpapier("AAA");
        b = NeuesWertpapier("BBB");
        tix::ClientStatusNeu();
        tix::ServerModus = 1;
    }
    void TearDown() override
    {
        // The mode is global, so it returns to normal before the base cleans up; the next test
        // must not start as a server.
        tix::ServerModus = 0;
        QuoteFolderTest::TearDown();
    }
    // Record n (from 1) of a file of records of the given size.
    Bytes record(const std::string& name, size_t size, int n) const
    {
        const std::string all = readFile(name);
        const size_t off = size * static_cast<size_t>(n - 1);
        // A file too short for record n gives an empty string, so the comparison in the test fails
        // and substr does not throw.
        return all.size() >= off + size ? all.substr(off, size) : std::string{};
    }
    int16_t a = 0, b = 0;
};

TEST_F(ServerExchangeTest, PointerRecordBytesKeepEveryKindsLatestValue)
{
    using namespace tix;
    WPTabelle[b].TickZeiger = 777;
    IntervallTabelle[1][b].Zeiger = 11;
    IntervallTabelle[2][b].Zeiger = 22;
    IntervallTabelle[3][b].Zeiger = 33;
    KptrUpdate(1, b);
    KptrUpdate(3, b);
    TptrUpdate(b);
    // A later bar pointer of interval 2 changes only its own field and the kind.
    core::clock::Advance(1500.0);
    // All three table values move on, but only KptrUpdate(2, b) is called. Interval 1 must
    // therefore stay at 11 and the tick pointer at 777 in the record, although the table holds 12
    // and 778.
    IntervallTabelle[1][b].Zeiger = 12;
    IntervallTabelle[2][b].Zeiger = 23;
    WPTabelle[b].TickZeiger = 778;
    KptrUpdate(2, b);

    // Layout used here: time at 0, kind at 4, the pointers of intervals 1 to 3 at 6, 10 and 14,
    // the tick pointer at 18, which makes 22 bytes.
    Bytes want(22, '\0');
    put<int32_t>(want, 0, 36002);  // 10:00:01.5 rounds to the even second
    put<int16_t>(want, 4, 2);
    put<int32_t>(want, 6, 11);
    put<int32_t>(want, 10, 23);
    put<int32_t>(want, 14, 33);
    put<int32_t>(want, 18, 777);
    // Security b is number 2, so its record starts at byte 22 and the file ends at 44. Record 1
    // was never written and reads as zeros.
    EXPECT_EQ(readFile("QVP.rel").size(), 44u);
    EXPECT_EQ(record("QVP.rel", 22, 2), want);
    EXPECT_EQ(record("QVP.rel", 22, 1), Bytes(22, '\0'));

    // The clock has not moved, so the time stays 36002. Only the kind and the tick field change,
    // and the bar pointer of interval 1 is still the old 11.
    TptrUpdate(b);
    put<int16_t>(want, 4, 1);
    put<int32_t>(want, 18, 778);
    EXPECT_EQ(record("QVP.rel", 22, 2), want);
}

TEST_F(ServerExchangeTest, QuoteRowRecordBytesCarryTheUpdateTime)
{
    using namespace tix;
    KurszeileSatz& z = KurszeilenTabelle[a];
    // The fourteen values all differ, so two swapped fields would show up in the bytes. The order
    // of ziele is the order of the floats in the record.
    const float felder[14] = {101.5f, 20, 3, 4000, 1, 7, 101.25f, 101.75f, 0, 50, 60, 99.5f, 102, 98.25f};
    float* ziele[14] = {&z.Last, &z.BalkenVol, &z.LVol, &z.GVol, &z.LeerZaehler, &z.GleichVol, &z.Bid,
                        &z.Ask, &z.Reserve, &z.BidVol, &z.AskVol, &z.Open, &z.High, &z.Low};
    for (int i = 0; i < 14; ++i) *ziele[i] = felder[i];
    z.Trend = -1;
    z.Sprungzaehler = 2;
    z.UpDown = "+-=";
    core::clock::Advance(61000.0);  // 10:01:01
    MerkUpdate(a);

    // 14 floats take 56 bytes, two 16-bit numbers 4, the UpDown text 3 and the time 4: 67 in all.
    // The time therefore starts at the odd offset 63.
    Bytes want(67, '\0');
    for (int i = 0; i < 14; ++i) put<float>(want, 4 * static_cast<size_t>(i), felder[i]);
    put<int16_t>(want, 56, -1);
    put<int16_t>(want, 58, 2);
    want.replace(60, 3, "+-=");
    put<int32_t>(want, 63, 36061);
    EXPECT_EQ(readFile("QVM.rel"), want);
    // MerkUpdate also stamps the row in the table, with the same time as in the record: 10 * 3600
    // + 61 = 36061.
    EXPECT_EQ(z.Zeitstempel, 36061);
}

TEST_F(ServerExchangeTest, CounterFileHoldsThreeCountersPerSecurity)
{
    using namespace tix;
    MerkUpdate(b);
    MerkUpdate(b);
    TptrUpdate(a);
    KptrUpdate(1, b);
    // Security n owns the three bytes from 3 * (n - 1): quote row, tick pointer, bar pointer. For
    // b these are bytes 3, 4 and 5, and byte 4 stays 0 because its tick pointer was not written.
    Bytes want(6, '\0');
    want[1] = 1;  // a: tick pointer
    want[3] = 2;  // b: quote row twice
    want[5] = 1;  // b: bar pointer
    EXPECT_EQ(readFile("QVS.rel"), want);
    // The text in memory and the file have to agree byte for byte after the writes.
    EXPECT_EQ(ClientStatusText, want);
}

TEST_F(ServerExchangeTest, CounterRunsFrom255BackTo1)
{
    using namespace tix;
    // The second argument 1 picks the quote row counter, the first byte of the security. The
    // counter skips 0 when it wraps, because 0 means that it never moved.
    for (int i = 0; i < 255; ++i) MerkStringUpdate(a, 1);
    // The cast is needed where char is signed: the byte 255 would otherwise compare as -1.
    EXPECT_EQ(static_cast<uint8_t>(readFile("QVS.rel")[0]), 255);
    MerkStringUpdate(a, 1);
    EXPECT_EQ(static_cast<uint8_t>(readFile("QVS.rel")[0]), 1);
    MerkStringUpdate(a, 1);
    EXPECT_EQ(static_cast<uint8_t>(readFile("QVS.rel")[0]), 2);
}

TEST_F(ServerExchangeTest, NormalAndClientModeWriteNothing)
{
    using namespace tix;
    for (int16_t modus : {0, 2}) {
        ServerModus = modus;
        TptrUpdate(a);
        KptrUpdate(1, a);
        MerkUpdate(a);
        MerkStringUpdate(a, 1);
        EXPECT_FALSE(core::fs::Exists("QVP.rel")) << modus;
        EXPECT_FALSE(core::fs::Exists("QVM.rel")) << modus;
        EXPECT_FALSE(core::fs::Exists("QVS.rel")) << modus;
        // The counters in memory must stay still as well, not just the files.
        EXPECT_EQ(ClientStatusText, std::string(6, '\0')) << modus;
    }
}

TEST_F(ServerExchangeTest, CloseOptionDecidesWhetherEveryWriteOpensTheFileAnew)
{
    using namespace tix;
    // With "C/S Close" a file removed between two writes comes back; kept open, the writes go
    // to the removed file and nothing appears.
    for (int16_t schliessen : {1, 0}) {
        ZeigerSchliessen = schliessen;
        // These first writes create the files or open them; with the option at 0 they also leave
        // them open, which the removal below depends on.
        TptrUpdate(a);
        MerkUpdate(a);
        for (const char* n : {"QVP.rel", "QVM.rel", "QVS.rel"}) ASSERT_TRUE(core::fs::Remove(n));
        TptrUpdate(a);
        MerkUpdate(a);
        for (const char* n : {"QVP.rel", "QVM.rel", "QVS.rel"})
            EXPECT_EQ(core::fs::Exists(n), schliessen == 1) << n << " " << schliessen;
        // Drops the handles that still point to removed files, so that no later write goes into
        // them.
        ExchangeDateienSchliessen();
    }
}

TEST_F(ServerExchangeTest, ShrunkTableLeavesTheCounterFileLength)
{
    using namespace tix;
    const int16_t c = NeuesWertpapier("CCC");
    ClientStatusNeu();
    MerkUpdate(c);
    ASSERT_EQ(readFile("QVS.rel").size(), 9u);
    // The table must shrink before ClientStatusNeu, which takes its length from the number of
    // securities: 6 bytes now instead of 9.
    WPAnzahl[0] = 2;
    ClientStatusNeu();
    TptrUpdate(a);
    Bytes want(9, '\0');
    // The shorter text is written over the front of the old file without cutting it. Byte 1 is the
    // tick counter of a, and byte 0 is 0 because a had no quote row write.
    want[1] = 1;
    want[6] = 1;  // stale byte of the removed third security
    EXPECT_EQ(readFile("QVS.rel"), want);
}

TEST_F(ServerExchangeTest, UnopenableRecordFileStillMovesTheCounter)
{
    using namespace tix;
    // A directory with the name of the file makes opening it fail.
    ASSERT_TRUE(core::fs::MakeDir("QVP.rel"));
    TptrUpdate(a);
    const auto zeilen = logLines();
    ASSERT_FALSE(zeilen.empty());
    // The first 9 characters are the time and a space, as in "10:00:00 ", and the next 13 name the
    // method that failed.
    EXPECT_EQ(zeilen[0].substr(9, 13), "F:TptrUpdate ");
    // The length 6 has to be given: the text begins with a zero byte and would otherwise end
    // there.
    EXPECT_EQ(readFile("QVS.rel"), Bytes("\0\1\0\0\0\0", 6));
}

TEST_F(ServerExchangeTest, SecurityOutsideTheTablesIsLoggedNotWritten)
{
    using namespace tix;
    MerkUpdate(50);
    // There are two log lines because the record and the counter fail separately: the error in
    // MerkUpdate does not stop the call to MerkStringUpdate.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"10:00:00 F:MerkUpdate" + core::errorText(9),
                                                    "10:00:00 F:MerkStringUpdate " + core::errorText(5)}));
    EXPECT_EQ(readFile("QVM.rel"), "");
}

// ---- the client

class ServerClientTest : public ServerExchangeTest {
protected:
    void TearDown() override
    {
        // ServerOrdner is global; left set, it would point later tests to the folder of this one.
        tix::ServerOrdner.clear();
        ServerExchangeTest::TearDown();
    }
    // The server side writes into the test folder; the client then reads it as ServerOrdner.
    void alsClient()
    {
        // Both roles share one process and one set of tables. Counters moved as server still count
        // as unseen by the client, so the first ClientAbgleich after the switch reports them.
        tix::ServerModus = 2;
        tix::ServerOrdner = folder();
    }
};

TEST_F(ServerClientTest, TakesOverMovedRowsAndPointersOnly)
{
    using namespace tix;
    KurszeilenTabelle[a].Last = 55;
    KurszeilenTabelle[b].Last = 66;
    MerkUpdate(a);
    MerkUpdate(b);
    WPTabelle[b].TickZeiger = 400;
    IntervallTabelle[1][b].Zeiger = 3;
    IntervallTabelle[2][b].Zeiger = 4;
    IntervallTabelle[3][b].Zeiger = 5;
    for (int16_t k = 1; k <= 3; ++k) KptrUpdate(k, b);
    TptrUpdate(b);

    alsClient();
    // The tables still hold the values just written. They are overwritten so that the expected
    // ones can come only from the files.
    KurszeilenTabelle[a] = KurszeilenTabelle[b] = KurszeileSatz{};
    WPTabelle[b].TickZeiger = 0;
    IntervallTabelle[1][b].Zeiger = IntervallTabelle[2][b].Zeiger = IntervallTabelle[3][b].Zeiger = 1;

    auto e = ClientAbgleich();
    EXPECT_TRUE(e.geaendert);
    EXPECT_EQ(e.kurszeilen, (std::vector<int16_t>{a, b}));
    // Four pointer writes moved two counters of b, yet b is listed once.
    EXPECT_EQ(e.zeiger, (std::vector<int16_t>{b}));
    EXPECT_EQ(KurszeilenTabelle[a].Last, 55);
    EXPECT_EQ(KurszeilenTabelle[b].Last, 66);
    EXPECT_EQ(WPTabelle[b].TickZeiger, 400);
    EXPECT_EQ(IntervallTabelle[1][b].Zeiger, 3);
    EXPECT_EQ(IntervallTabelle[2][b].Zeiger, 4);
    EXPECT_EQ(IntervallTabelle[3][b].Zeiger, 5);

    // Nothing moved: nothing is read, even when the client's own row changed meanwhile.
    KurszeilenTabelle[a].Last = 1;
    e = ClientAbgleich();
    EXPECT_FALSE(e.geaendert);
    EXPECT_TRUE(e.kurszeilen.empty() && e.zeiger.empty());
    EXPECT_EQ(KurszeilenTabelle[a].Last, 1);
}

TEST_F(ServerClientTest, NeverMovedCountersAreNeverRead)
{
    using namespace tix;
    KurszeilenTabelle[a].Last = 55;
    MerkUpdate(a);
    // Security b's record holds data, but its counters never moved.
    core::RecordFile f("QVM.rel", kKurszeileBytes);
    std::vector<uint8_t> satz(kKurszeileBytes);
    KurszeileSatz fremd;
    fremd.Last = 99;
    PackKurszeile(fremd, satz);
    // Writing the record directly passes by MerkUpdate, so the quote row counter of b stays 0.
    f.write(b, satz);

    alsClient();
    const auto e = ClientAbgleich();
    EXPECT_EQ(e.kurszeilen, std::vector<int16_t>{a});
    EXPECT_EQ(KurszeilenTabelle[b].Last, 0);
}

TEST_F(ServerClientTest, ServerValuesOutsideTheOwnTablesAreNotTaken)
{
    using namespace tix;
    // The server has a third security and pointers beyond the client's ring capacities.
    const int16_t c = NeuesWertpapier("CCC");
    ClientStatusNeu();
    WPTabelle[a].TickZeiger = 5000;            // capacity 1000
    IntervallTabelle[1][a].Zeiger = 7;
    IntervallTabelle[2][a].Zeiger = 999;       // capacity 10
    IntervallTabelle[3][a].Zeiger = 2;
    KptrUpdate(1, a);
    KptrUpdate(2, a);
    KptrUpdate(3, a);
    TptrUpdate(a);
    KurszeilenTabelle[c].Last = 5;
    MerkUpdate(c);

    alsClient();
    // The client's table is cut to two before ClientStatusNeu, so its counter text has 6 bytes
    // while the server's file has 9. The counters of c lie beyond it and are ignored.
    WPAnzahl[0] = 2;  // the client knows two securities
    ClientStatusNeu();
    WPTabelle[a].TickZeiger = 10;
    IntervallTabelle[1][a].Zeiger = IntervallTabelle[2][a].Zeiger = IntervallTabelle[3][a].Zeiger = 1;
    KurszeilenTabelle[c] = KurszeileSatz{};

    const auto e = ClientAbgleich();
    EXPECT_EQ(e.zeiger, std::vector<int16_t>{a});
    EXPECT_TRUE(e.kurszeilen.empty());
    EXPECT_EQ(ClientStatusText.size(), 6u);
    // The limits are checked field by field. From one record the client takes 7 and 2, but keeps
    // its own 10 instead of 5000 and its own 1 instead of 999.
    EXPECT_EQ(WPTabelle[a].TickZeiger, 10);
    EXPECT_EQ(IntervallTabelle[1][a].Zeiger, 7);
    EXPECT_EQ(IntervallTabelle[2][a].Zeiger, 1);
    EXPECT_EQ(IntervallTabelle[3][a].Zeiger, 2);
    EXPECT_EQ(KurszeilenTabelle[c].Last, 0);
}

TEST_F(ServerClientTest, MissingCounterFileFindsNothing)
{
    alsClient();
    const auto e = tix::ClientAbgleich();
    EXPECT_FALSE(e.geaendert);
    // A server that has written nothing yet is a normal state for the client: no error is thrown
    // and no line is logged.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ServerClientTest, FailedRecordReadIsRepeatedOnTheNextPoll)
{
    using namespace tix;
    KurszeilenTabelle[a].Last = 55;
    MerkUpdate(a);
    alsClient();
    ASSERT_TRUE(core::fs::Remove("QVM.rel"));
    EXPECT_THROW(ClientAbgleich(), core::RuntimeError);
    ServerModus = 1;
    MerkUpdate(a);  // the counter moves again; the client has not yet seen the first move
    alsClient();
    // The row is cleared only after the second MerkUpdate, which still had to write the 55 from
    // it.
    KurszeilenTabelle[a] = KurszeileSatz{};
    const auto e = ClientAbgleich();
    EXPECT_EQ(e.kurszeilen, std::vector<int16_t>{a});
    EXPECT_EQ(KurszeilenTabelle[a].Last, 55);
}

}  // namespace se_test
