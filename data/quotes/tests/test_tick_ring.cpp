#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/program_exit.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <filesystem>
#include "core/testing/write_faults.h"
#include "data/testing/quote_folder_test.h"
#include "tick_test_helpers.h"

namespace tick_ring_tests {

using ticktest::LogEnthaelt;
using ticktest::LogHat;
using ticktest::Ring;
using ticktest::T;
using tix::BidAskSatz;
using tix::TickSatz;

std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// The ring arithmetic without a division gives the remainder the division gives, near the
// ring and far from it, on both sides of zero.
TEST(RingRestTest, EqualsTheRemainderOfTheDivision)
{
    for (const int32_t cap : {1, 2, 7, 200, 20000, 2147483647}) {
        const int64_t c = cap;
        const int64_t werte[] = {0, 1, c - 1, c, c + 1, 2 * c - 1, 2 * c, 2 * c + 1, 5 * c + 3, -1,
                                 -c + 1, -c, -c - 1, -2 * c, -7 * c - 2, 4000000000, -4000000000};
        for (const int64_t x : werte) {
            int64_t r = x % c;
            if (r < 0) r += c;
            EXPECT_EQ(tix::RingRest(x, cap), r) << x << " mod " << cap;
        }
    }
}

class TickRingTest : public vxtest::QuoteFolderTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("TICK", Ring(200, 1));
    }
    tix::WPSatz& wps() { return tix::WPTabelle[static_cast<size_t>(wp)]; }
    std::string ringDatei() { return readFile("TICK/trades.re2"); }
    std::string bidAskDatei() { return readFile("TICK/trades.bi2"); }
    bool keineFehlerzeilen()
    {
        for (const auto& l : logLines())
            if (l.find("F:") != std::string::npos) return false;
        return true;
    }
};

TEST_F(TickRingTest, TickAndBidAskRecordsHaveTheirGoldenBytes)
{
    tix::schreib_trade2(wp, T(101.25f, 300.0f, 45356.5));
    tix::schreib_bidask(wp, wps().TickZeiger, BidAskSatz{99.5f, 100.75f, 0});
    tix::schreib_trade2(wp, T(-1.5f, 2.0f, 45356.25));
    tix::schreib_bidask(wp, wps().TickZeiger, BidAskSatz{-1.5f, 2.0f, 45356.25});

    const std::string re2 = ringDatei();
    const std::string bi2 = bidAskDatei();
    ASSERT_EQ(re2.size(), 200u * 16u);
    ASSERT_EQ(bi2.size(), 200u * 16u);
    EXPECT_EQ(re2.substr(0, 16), Bytes({0x00, 0x80, 0xca, 0x42, 0x00, 0x00, 0x96, 0x43,
                                        0x00, 0x00, 0x00, 0x00, 0x90, 0x25, 0xe6, 0x40}));
    EXPECT_EQ(re2.substr(16, 16), Bytes({0x00, 0x00, 0xc0, 0xbf, 0x00, 0x00, 0x00, 0x40,
                                         0x00, 0x00, 0x00, 0x00, 0x88, 0x25, 0xe6, 0x40}));
    EXPECT_EQ(bi2.substr(0, 16), Bytes({0x00, 0x00, 0xc7, 0x42, 0x00, 0x80, 0xc9, 0x42,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bi2.substr(16, 16), re2.substr(16, 16));
    EXPECT_EQ(re2.substr(32), std::string(198 * 16, '\0'));
    EXPECT_TRUE(keineFehlerzeilen());
}

TEST_F(TickRingTest, PointerAdvancesBeforeTheWriteAndWrapsAtCapacity)
{
    struct Fall {
        int32_t vorher, satz;
    };
    for (const Fall f : {Fall{0, 1}, Fall{1, 2}, Fall{57, 58}, Fall{199, 200}, Fall{200, 1}}) {
        wps().TickZeiger = f.vorher;
        const double datum = 45356.0 + f.vorher / 86400.0 + 0.001;
        tix::schreib_trade2(wp, T(10.0f + f.vorher, 1.0f, datum));
        EXPECT_EQ(wps().TickZeiger, f.satz) << "from " << f.vorher;
        TickSatz t;
        tix::lies_trade2(wp, f.satz, t);
        EXPECT_EQ(t.Datum, datum) << "from " << f.vorher;
        EXPECT_EQ(tix::tick_zeit(wp, f.satz), datum);
    }
}

TEST_F(TickRingTest, BlockSkipsZeroVolumesAndBidAskBlockFollowsTheSameTicks)
{
    const std::vector<TickSatz> ticks = {T(1, 5, 45356.1), T(2, 0, 45356.2), T(3, 7, 45356.3), T(4, 0, 45356.4),
                                         T(5, 9, 45356.5)};
    const std::vector<BidAskSatz> ba = {{1.1f, 1.2f, 0}, {2.1f, 2.2f, 0}, {3.1f, 3.2f, 0}, {4.1f, 4.2f, 0},
                                        {5.1f, 5.2f, 0}};
    const std::vector<float> vol = {5, 0, 7, 0, 9};

    struct Fall {
        int32_t vorher;            // pointer before the block
        std::vector<int32_t> saetze;  // records that get the three written ticks
        int32_t startDanach;
    };
    for (const Fall& f : {Fall{10, {11, 12, 13}, 14}, Fall{198, {199, 200, 1}, 2}, Fall{197, {198, 199, 200}, 1}}) {
        wps().TickZeiger = f.vorher;
        tix::schreib_trade2block(wp, 5, ticks);
        EXPECT_EQ(wps().TickZeiger, f.saetze.back());
        int32_t start = f.saetze.front();
        tix::schreib_bidaskblock(wp, start, 5, ba, vol);
        EXPECT_EQ(start, f.startDanach);
        const std::string bi2 = bidAskDatei();
        const float erwartet[3][2] = {{1, 1.1f}, {3, 3.1f}, {5, 5.1f}};
        for (int i = 0; i < 3; ++i) {
            TickSatz t;
            tix::lies_trade2(wp, f.saetze[static_cast<size_t>(i)], t);
            EXPECT_EQ(t.Kurs, erwartet[i][0]);
            const BidAskSatz b = tix::UnpackBidAskSatz(std::span<const uint8_t>(
                reinterpret_cast<const uint8_t*>(bi2.data()) + (f.saetze[static_cast<size_t>(i)] - 1) * 16, 16));
            EXPECT_EQ(b.Bid, erwartet[i][1]);
        }
    }
    EXPECT_EQ(bidAskDatei().size(), 200u * 16u);
    EXPECT_TRUE(keineFehlerzeilen());
}

TEST_F(TickRingTest, BidAskIsKeptOnlyWhenTheSecurityKeepsIt)
{
    const int16_t ohne = NeuesWertpapier("OHNE", Ring(200, 0));
    tix::schreib_trade2(ohne, T(1, 1, 45356.1));
    tix::schreib_bidask(ohne, 1, BidAskSatz{1, 2, 0});
    int32_t start = 1;
    const std::vector<BidAskSatz> ba = {{1, 2, 0}};
    const std::vector<float> vol = {1};
    tix::schreib_bidaskblock(ohne, start, 1, ba, vol);
    EXPECT_FALSE(core::fs::Exists(folder() + "OHNE/trades.bi2"));
    EXPECT_EQ(start, 1);

    // A record beyond the ring is refused rather than lengthening the file.
    tix::schreib_bidask(wp, 201, BidAskSatz{1, 2, 0});
    EXPECT_EQ(bidAskDatei().size(), 200u * 16u);
    EXPECT_TRUE(LogHat(logLines(), "F:schreib_bidask  1Falsche Datensatznummer"));
}

TEST_F(TickRingTest, CapacityZeroGetsNoTicks)
{
    vxtest::Geometrie g = Ring(0);
    const int16_t leer = NeuesWertpapier("LEER", g);
    core::fs::Remove(folder() + "LEER/trades.re2");
    tix::schreib_trade2(leer, T(1, 1, 45356.1));
    const std::vector<TickSatz> ticks = {T(1, 1, 45356.1)};
    tix::schreib_trade2block(leer, 1, ticks);
    EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(leer)].TickZeiger, 0);
    EXPECT_FALSE(core::fs::Exists(folder() + "LEER/trades.re2"));
    EXPECT_TRUE(LogHat(logLines(), "F:schreib_trade2  2 Tickkapazität 0"));
}

TEST_F(TickRingTest, RingThatCannotBeOpenedKeepsItsPointer)
{
    // Tick writes and reads never stop the caller, even with error trapping switched off.
    core::FehlerZeigen = 1;
    wps().TickZeiger = 42;
    core::fs::Remove(folder() + "TICK/trades.re2");
    core::fs::MakeDir(folder() + "TICK/trades.re2");
    tix::schreib_trade2(wp, T(1, 1, 45356.1));
    const std::vector<TickSatz> ticks = {T(1, 1, 45356.1), T(2, 2, 45356.2)};
    tix::schreib_trade2block(wp, 2, ticks);
    EXPECT_EQ(wps().TickZeiger, 42);
    EXPECT_TRUE(LogEnthaelt(logLines(), "F:schreib_trade2  1"));
    TickSatz t = T(1, 2, 3);
    tix::lies_trade2(wp, 5, t);
    EXPECT_EQ(t.Datum, 3);
    int32_t n = 3, st = 0, sh = 0;
    float tief = 0, hoch = 0, letzter = 0;
    tix::lies_tradeHiLo(wp, n, tief, hoch, letzter, st, sh);
    EXPECT_EQ(hoch, 0);
    EXPECT_TRUE(LogEnthaelt(logLines(), "F:lies_tradeHiLo 1 40"));
    // The bid/ask writers follow the switch.
    core::fs::Remove(folder() + "TICK/trades.bi2");
    core::fs::MakeDir(folder() + "TICK/trades.bi2");
    EXPECT_THROW(tix::schreib_bidask(wp, 5, BidAskSatz{}), core::RuntimeError);
    core::FehlerZeigen = 0;
}

TEST_F(TickRingTest, FailedRecordWriteDoesNotCountAndTheNextTickReusesTheRecord)
{
    // A ring file cut after 50 records: record 51 lies past the end.
    core::fs::ReplaceFile(folder() + "TICK/trades.re2", std::string(50 * 16, '\0'));
    wps().TickZeiger = 50;
    {
        vxtest::VolleDisk grenze(50 * 16);
        tix::schreib_trade2(wp, T(7, 1, 45356.1));
    }
    EXPECT_EQ(wps().TickZeiger, 50);
    EXPECT_TRUE(LogEnthaelt(logLines(), "F:schreib_trade2  1"));

    // The first write of a new ring fails: the pointer must stay 0, not jump to the capacity.
    wps().TickZeiger = 0;
    core::fs::ReplaceFile(folder() + "TICK/trades.re2", "");
    {
        vxtest::VolleDisk grenze(0);
        const std::vector<TickSatz> ticks = {T(1, 1, 45356.1), T(2, 1, 45356.2)};
        tix::schreib_trade2block(wp, 2, ticks);
    }
    EXPECT_EQ(wps().TickZeiger, 0);

    tix::schreib_trade2(wp, T(9, 1, 45356.3));
    EXPECT_EQ(wps().TickZeiger, 1);
    EXPECT_EQ(tix::tick_zeit(wp, 1), 45356.3);
}

TEST_F(TickRingTest, SingleReadsOutsideTheRing)
{
    tix::schreib_trade2(wp, T(3, 4, 45356.5));
    TickSatz t = T(8, 8, 8);
    tix::lies_trade2(wp, 201, t);
    EXPECT_EQ(t.Kurs, 8);
    EXPECT_EQ(tix::tick_zeit(wp, 201), 0);
    EXPECT_TRUE(keineFehlerzeilen());

    tix::lies_trade2(wp, 0, t);
    EXPECT_EQ(t.Datum, 8);
    EXPECT_TRUE(LogHat(logLines(), "F:lies_trade2 1 0Falsche Datensatznummer"));
}

TEST_F(TickRingTest, HighLowOfTheNewestTicks)
{
    // Old to new: 5, 7, 0 (no price), 7, 6; ties keep the older tick.
    const float kurse[] = {5, 7, 0, 7, 6};
    for (int i = 0; i < 5; ++i) tix::schreib_trade2(wp, T(kurse[i], 1, 45356.4 + i * 0.001));

    struct Fall {
        int32_t n;
        float tief, hoch, letzter;
        int32_t satztief, satzhoch;
    };
    for (const Fall f : {Fall{5, 5, 7, 6, 1, 2}, Fall{3, 6, 7, 6, 5, 4}, Fall{1, 6, 6, 6, 5, 5}}) {
        int32_t n = f.n, st = -1, sh = -1;
        float tief = 0, hoch = 0, letzter = 0;
        tix::lies_tradeHiLo(wp, n, tief, hoch, letzter, st, sh);
        EXPECT_EQ(n, 6);
        EXPECT_EQ(tief, f.tief) << f.n;
        EXPECT_EQ(hoch, f.hoch) << f.n;
        EXPECT_EQ(letzter, f.letzter) << f.n;
        EXPECT_EQ(st, f.satztief) << f.n;
        EXPECT_EQ(sh, f.satzhoch) << f.n;
    }
}

TEST_F(TickRingTest, HighLowAcrossTheWrapAndOverAnEmptyRing)
{
    int32_t n = 10, st = -7, sh = -7;
    float tief = 1, hoch = 1, letzter = 3;
    tix::lies_tradeHiLo(wp, n, tief, hoch, letzter, st, sh);
    EXPECT_EQ(hoch, 0);
    EXPECT_EQ(tief, 0);
    EXPECT_EQ(letzter, 3);
    EXPECT_EQ(st, -7);
    EXPECT_EQ(n, 1);

    // Records 199, 200, 1, 2 hold 4, 9, 0 (no price), 2; older ticks hold 100.
    for (int i = 0; i < 198; ++i) tix::schreib_trade2(wp, T(100, 1, 45356.0 + i * 1e-5));
    for (float k : {4.0f, 9.0f, 0.0f, 2.0f}) tix::schreib_trade2(wp, T(k, 1, 45356.1));
    ASSERT_EQ(wps().TickZeiger, 2);
    n = 4;
    tix::lies_tradeHiLo(wp, n, tief, hoch, letzter, st, sh);
    EXPECT_EQ(tief, 2);
    EXPECT_EQ(st, 2);
    EXPECT_EQ(hoch, 9);
    EXPECT_EQ(sh, 200);
    EXPECT_EQ(letzter, 2);
    EXPECT_EQ(n, 3);
}


// The same run of writes with the files opened per call and kept open by a running retrieval:
// singles with bid/ask, blocks with skipped ticks, the wrap, and a failed write in the middle.
class KeptRingTest : public TickRingTest {
protected:
    struct Ergebnis {
        std::string re2, bi2;
        std::vector<int32_t> zeiger;
        std::vector<std::string> fehler;
        std::vector<bool> offenNachFehler;
    };

    Ergebnis Lauf(const std::string& name, int16_t abruf)
    {
        const int16_t w = NeuesWertpapier(name, Ring(200, 1));
        tix::WPSatz& s = tix::WPTabelle[static_cast<size_t>(w)];
        tix::AbrufInit = abruf;
        Ergebnis e;
        const size_t zeilenVorher = logLines().size();
        double zeit = 45356.4;
        const auto einzeln = [&](float kurs) {
            zeit += 1e-5;
            tix::schreib_trade2(w, T(kurs, 1, zeit));
            tix::schreib_bidask(w, s.TickZeiger, BidAskSatz{kurs - 0.5f, kurs + 0.5f, 0});
        };
        const auto block = [&] {
            std::vector<TickSatz> ticks;
            std::vector<BidAskSatz> ba;
            std::vector<float> vol;
            for (int i = 0; i < 7; ++i) {
                zeit += 1e-5;
                const float v = i % 3 == 1 ? 0.0f : static_cast<float>(i + 1);
                ticks.push_back(T(50.0f + i, v, zeit));
                ba.push_back(BidAskSatz{49.0f + i, 51.0f + i, 0});
                vol.push_back(v);
            }
            int32_t start = tix::NaechsterTickSatz(s.TickZeiger, s.TickKapazitaet);
            tix::schreib_trade2block(w, 7, ticks);
            tix::schreib_bidaskblock(w, start, 7, ba, vol);
        };
        for (int i = 0; i < 150; ++i) einzeln(100.0f + static_cast<float>(i));
        for (int i = 0; i < 20; ++i) block();  // past the wrap at 200
        e.zeiger.push_back(s.TickZeiger);

        // The tick ring cut after 120 records: writing record 121 fails, later writes go on.
        s.TickZeiger = 119;
        std::filesystem::resize_file(folder() + name + "/trades.re2", 120 * 16);
        {
            vxtest::VolleDisk grenze(120 * 16);
            einzeln(7.0f);  // record 120, inside the file
            tix::schreib_trade2(w, T(8.0f, 1, zeit));  // record 121, past the limit: fails
            e.zeiger.push_back(s.TickZeiger);
            e.offenNachFehler.push_back(tix::TickRingOffen(w));
            block();  // every tick of the block fails
            e.zeiger.push_back(s.TickZeiger);
        }
        for (int i = 0; i < 90; ++i) einzeln(300.0f + static_cast<float>(i));  // reopened, wraps again
        e.zeiger.push_back(s.TickZeiger);
        e.re2 = readFile(name + "/trades.re2");
        e.bi2 = readFile(name + "/trades.bi2");
        const auto zeilen = logLines();
        for (size_t i = zeilenVorher; i < zeilen.size(); ++i)
            if (zeilen[i].find("F:") != std::string::npos) {
                // The security's number differs between the two runs.
                std::string f = zeilen[i].substr(zeilen[i].find("F:"));
                f.replace(f.find(core::Str(w)), core::Str(w).size(), " #");
                e.fehler.push_back(f);
            }
        tix::AbrufInit = 0;
        return e;
    }
};

TEST_F(KeptRingTest, KeptHandlesWriteTheSameBytesAsOpeningPerCall)
{
    const Ergebnis proAufruf = Lauf("PROAUFRUF", 0);
    EXPECT_FALSE(tix::TickRingOffen(static_cast<int16_t>(wp + 1)));
    const Ergebnis gehalten = Lauf("GEHALTEN", -1);
    const auto w = static_cast<int16_t>(wp + 2);

    EXPECT_TRUE(gehalten.re2 == proAufruf.re2);
    EXPECT_TRUE(gehalten.bi2 == proAufruf.bi2);
    EXPECT_EQ(proAufruf.re2.size(), 200u * 16u);
    EXPECT_EQ(gehalten.zeiger, proAufruf.zeiger);
    EXPECT_EQ(gehalten.zeiger, (std::vector<int32_t>{50, 120, 120, 10}));
    // The single tick and the block's five failed ticks (repeats are counted in one line). The
    // kept bid/ask ring has its full length and is written in place through its pages, which a
    // limit on the file's size (the full disk here) does not reach: only the opening per call
    // also fails on the block's bid/asks. The files end the same.
    EXPECT_EQ(proAufruf.fehler, (std::vector<std::string>{"F:schreib_trade2  #Datenträger voll",
                                                          "F:schreib_bidaskblock  #Datenträger voll"}));
    EXPECT_EQ(gehalten.fehler, std::vector<std::string>{"F:schreib_trade2  #Datenträger voll"});
    // The failed write closed the kept handles; the next tick opened them again.
    EXPECT_EQ(gehalten.offenNachFehler, std::vector<bool>{false});
    EXPECT_TRUE(tix::TickRingOffen(w));
    // Every tick reached the file at once: what a reader opening the file sees now.
    TickSatz t;
    tix::lies_trade2(w, 10, t);
    EXPECT_EQ(t.Kurs, 389.0f);
    // The stop of the retrieval, a roll and a rebuilt file close the handles.
    tix::SchliesseTickRinge();
    EXPECT_FALSE(tix::TickRingOffen(w));
}

TEST_F(KeptRingTest, AMovedFolderOrANewCapacityReopensTheRing)
{
    tix::AbrufInit = -1;
    tix::schreib_trade2(wp, T(1, 1, 45356.1));
    ASSERT_TRUE(tix::TickRingOffen(wp));
    // The folder moves: the next tick goes to the file in the new folder.
    core::fs::MakeDir(folder() + "NEU");
    core::fs::ReplaceFile(folder() + "NEU/trades.re2", std::string(200 * 16, '\0'));
    const std::string altOrdner = tix::WPOrdner[static_cast<size_t>(wp)];
    tix::WPOrdner[static_cast<size_t>(wp)] = folder() + "NEU";
    tix::schreib_trade2(wp, T(2, 1, 45356.2));
    EXPECT_EQ(readFile("NEU/trades.re2").substr(16, 4), std::string("\0\0\0\x40", 4));
    // A ring rebuilt with a new capacity (a new file under the old name): the tick goes into it.
    tix::WPOrdner[static_cast<size_t>(wp)] = altOrdner;
    tix::schreib_trade2(wp, T(3, 1, 45356.3));
    core::fs::ReplaceFile(folder() + "TICK/trades.re2", std::string(300 * 16, '\0'));
    wps().TickKapazitaet = 300;
    wps().TickZeiger = 250;
    tix::schreib_trade2(wp, T(5, 1, 45356.3));
    EXPECT_EQ(ringDatei().substr(250 * 16, 4), std::string("\0\0\xa0\x40", 4));
    tix::AbrufInit = 0;
    // Without a running retrieval every call opens and closes the file again.
    tix::schreib_trade2(wp, T(4, 1, 45356.4));
    EXPECT_FALSE(tix::TickRingOffen(wp));
    EXPECT_TRUE(keineFehlerzeilen());
}

// The kept handle belongs to the folder's whole name: a name of the same length that differs in
// its first or last character, long names that differ only past their first hundred characters,
// and the way back to an earlier name each close the handle, and the next tick goes into the
// ring of the folder named now (never into the one of the folder before).
TEST_F(KeptRingTest, EveryChangeOfTheFolderNameReopensTheRing)
{
    const std::string lang(140, 'L');
    const std::vector<std::string> namen = {"TICL", "UICK", lang + "A", lang + "B", "M" + lang.substr(1) + "B",
                                            "TICK", lang + "B"};
    for (const std::string& n : namen)
        if (n != "TICK" && !core::fs::Exists(folder() + n + "/trades.re2")) {
            core::fs::MakeDir(folder() + n);
            core::fs::ReplaceFile(folder() + n + "/trades.re2", std::string(200 * 16, '\0'));
        }
    const auto kursIn = [&](const std::string& n, int32_t satz) {
        float k = 0;
        std::memcpy(&k, readFile(n + "/trades.re2").data() + (satz - 1) * 16, sizeof k);
        return k;
    };
    tix::AbrufInit = -1;
    tix::schreib_trade2(wp, T(1, 1, 45356.1));
    ASSERT_TRUE(tix::TickRingOffen(wp));
    std::string vorher = "TICK";
    float kurs = 1;
    for (const std::string& n : namen) {
        SCOPED_TRACE(n.size() > 20 ? n.substr(0, 1) + "..." + n.substr(n.size() - 1) : n);
        tix::WPOrdner[static_cast<size_t>(wp)] = folder() + n;
        // The handle of the folder before is stale at once, also to its readers.
        EXPECT_EQ(tix::GehaltenerTickRing(wp), nullptr);
        kurs += 1;
        tix::schreib_trade2(wp, T(kurs, 1, 45356.1 + kurs / 1000));
        const int32_t satz = wps().TickZeiger;
        EXPECT_EQ(kursIn(n, satz), kurs);
        EXPECT_EQ(kursIn(vorher, satz), 0.0f);
        const core::RecordFile* gehalten = tix::GehaltenerTickRing(wp);
        EXPECT_NE(gehalten, nullptr);
        // The same name again keeps the handle.
        kurs += 1;
        tix::schreib_trade2(wp, T(kurs, 1, 45356.1 + kurs / 1000));
        EXPECT_EQ(kursIn(n, wps().TickZeiger), kurs);
        EXPECT_EQ(tix::GehaltenerTickRing(wp), gehalten);
        vorher = n;
    }
    tix::AbrufInit = 0;
    tix::SchliesseTickRinge();
    EXPECT_TRUE(keineFehlerzeilen());
}

// While the retrieval runs, a kept ring of its full length is written through its pages (a
// ring with holes gets its blocks first), one still shorter than its capacity by writes that let
// it grow; either way a reader opening the file sees every tick at once, byte for byte.
TEST_F(KeptRingTest, AFullRingIsWrittenThroughItsPagesAShortOneByWrites)
{
    struct Fall {
        const char* name;
        std::size_t dateiSaetze;
        bool loecher;
        bool gemappt;
    };
    const Fall faelle[] = {{"VOLL", 200, false, true}, {"LOECHER", 200, true, true}, {"KURZ", 60, false, false}};
    tix::AbrufInit = -1;
    for (const Fall& f : faelle) {
        const int16_t w = NeuesWertpapier(f.name, Ring(200, 1));
        const std::string pfad = folder() + f.name + "/trades.re2";
        std::filesystem::resize_file(pfad, f.dateiSaetze * 16);
        if (f.loecher) {
            const int fd = ::open(pfad.c_str(), O_RDWR);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 200 * 16), 0);
            ::close(fd);
        }
        tix::WPTabelle[static_cast<size_t>(w)].TickZeiger = 55;
        std::vector<TickSatz> ticks;
        for (int i = 0; i < 9; ++i) ticks.push_back(T(10.0f + static_cast<float>(i), 1, 45356.5 + i * 1e-5));
        tix::schreib_trade2(w, ticks[0]);
        ASSERT_NE(tix::GehaltenerTickRing(w), nullptr) << f.name;
        EXPECT_EQ(tix::GehaltenerTickRing(w)->mapped(), f.gemappt) << f.name;
        tix::schreib_trade2block(w, 8, std::span<const TickSatz>(ticks).subspan(1));
        std::string erwartet;
        for (const TickSatz& t : ticks) {
            std::array<uint8_t, 16> b{};
            tix::PackTickSatz(t, b);
            erwartet.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        const std::string datei = readFile(std::string(f.name) + "/trades.re2");
        EXPECT_EQ(datei.size(), std::max<std::size_t>(f.dateiSaetze, 64) * 16) << f.name;
        EXPECT_EQ(datei.substr(55 * 16, 9 * 16), erwartet) << f.name;
        EXPECT_EQ(datei.substr(0, 55 * 16), std::string(55 * 16, '\0')) << f.name;
        EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(w)].TickZeiger, 64) << f.name;
    }
    tix::SchliesseTickRinge();
    tix::AbrufInit = 0;
    EXPECT_TRUE(keineFehlerzeilen());
}

// What the latest writing call put into the kept ring is handed to readers with the bytes of the
// file; anything else (older calls, closed or stale handles, no retrieval) is read from the file.
TEST_F(KeptRingTest, TheLatestWriteIsHandedOverWithTheFilesValues)
{
    const int16_t andere = NeuesWertpapier("ANDERE", Ring(200));
    double zeit = 45356.4;
    const auto tick = [&](float kurs, float vol = 1) { return T(kurs, vol, zeit += 1e-5); };
    const auto block = [&](int n) {
        std::vector<TickSatz> ticks;
        for (int i = 0; i < n; ++i) ticks.push_back(tick(60.0f + static_cast<float>(i), i == 2 ? 0.0f : 1.0f));
        tix::schreib_trade2block(wp, static_cast<int16_t>(n), ticks);
    };
    const auto alle = [] {
        std::vector<int32_t> v;
        for (int32_t i = 1; i <= 200; ++i) v.push_back(i);
        return v;
    };
    struct Fall {
        const char* was;
        std::function<void()> schritt;
        std::vector<int32_t> gehalten, nicht;
        int16_t leser = 0;  // 0: the writing security
    };
    const std::vector<Fall> faelle = {
        {"ein Tick", [&] { tix::AbrufInit = -1; tix::schreib_trade2(wp, tick(10)); }, {1}, {2, 200}},
        {"der nächste Aufruf ersetzt den vorigen", [&] { tix::schreib_trade2(wp, tick(11)); }, {2}, {1, 3}},
        {"Block über das Ringende, ohne den leeren Tick",
         [&] {
             wps().TickZeiger = 197;
             block(6);
         },
         {198, 199, 200, 1, 2},
         {197, 3}},
        {"anderes Wertpapier", [] {}, {}, {1, 2, 198}, andere},
        {"Block länger als der Ring: der neueste Tick jedes Platzes", [&] { block(250); }, alle(), {}},
        {"geschlossener Ring", [&] { tix::SchliesseTickRinge(wp); }, {}, {51, 50}},
        {"wieder offen", [&] { tix::schreib_trade2(wp, tick(12)); }, {52}, {51}},
        {"neue Kapazität", [&] { wps().TickKapazitaet = 300; }, {}, {52}},
        {"Abruf aus",
         [&] {
             wps().TickKapazitaet = 200;
             tix::AbrufInit = 0;
             tix::schreib_trade2(wp, tick(13));
         },
         {},
         {53}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        f.schritt();
        const int16_t leser = f.leser ? f.leser : wp;
        for (int32_t satz : f.gehalten) {
            const TickSatz* t = tix::GeschriebenerTick(leser, satz);
            ASSERT_NE(t, nullptr) << satz;
            TickSatz ausDatei;
            tix::lies_trade2(leser, satz, ausDatei);
            EXPECT_EQ(std::memcmp(t, &ausDatei, sizeof ausDatei), 0) << satz;
        }
        for (int32_t satz : f.nicht) EXPECT_EQ(tix::GeschriebenerTick(leser, satz), nullptr) << satz;
    }
    tix::AbrufInit = 0;
}

}  // namespace tick_ring_tests
