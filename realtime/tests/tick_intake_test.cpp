// The quote intake end to end: blocks as the feed adapter sends them go through tick_empfang
// into the live row, the bars in progress, the tick rings, the averages and the server files.
#include "tick_intake_fixture.h"

#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "data/quotes/server_exchange.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>

#include <limits>
#include <memory>

namespace tick_intake_tests {

using namespace tick_intake_testing;
namespace wm = platform::winmsg;

// Calls tick_empfang without a window bus, so the results can be checked directly after the call.
// TickRequestTest below adds the bus for the requests that go back to the adapter.
class TickEmpfangTest : public IntakeTest {};

TEST_F(TickEmpfangTest, SingleRecordsFillRowBarsTicksAndBidAsks)
{
    vxtest::Geometrie g;
    // Turns on the bid/ask ring, which BidAsk reads further down.
    g.bidAsk = 1;
    const int16_t wp = Wertpapier("ALPHA", 5, g);
    Einzeln(Kurs(12.5f, 100, 12.4f, 12.6f), 5);
    Einzeln(Kurs(12.75f, 350, 12.7f, 12.8f), 5);

    const auto& z = Z(wp);
    EXPECT_EQ(z.Last, 12.75f);
    EXPECT_EQ(z.GVol, 350.0f);
    // The row keeps the day's total in GVol and the step in LVol: 350 - 100 = 250.
    EXPECT_EQ(z.LVol, 250.0f);
    EXPECT_EQ(z.Bid, 12.7f);
    EXPECT_EQ(z.Ask, 12.8f);
    EXPECT_EQ(z.Open, 12.5f);
    EXPECT_EQ(z.High, 12.75f);
    EXPECT_EQ(z.Low, 12.5f);
    EXPECT_EQ(z.Trend, 1);
    // Two rises fill two of the three places. The first quote counts as one, since the row stood
    // at 0 before it.
    EXPECT_EQ(z.UpDown, "++ ");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(B(k, wp).High, 12.75f);
        EXPECT_EQ(B(k, wp).Low, 12.5f) << "a bar created at start has low 0, which means none yet";
        EXPECT_EQ(B(k, wp).Open, 12.5f);
        // Both ticks are the bar's: its volume is theirs, the first one's too.
        EXPECT_EQ(B(k, wp).StartGVol, 0.0f);
    }
    // The bar's volume is the day total less the total at its start: 350 - 0.
    EXPECT_EQ(z.BalkenVol, 350.0f);

    EXPECT_EQ(W(wp).TickZeiger, 2);
    const auto t1 = Tick(wp, 1), t2 = Tick(wp, 2);
    EXPECT_EQ(t1.Kurs, 12.5f);
    // A tick stores the step and not the total. The first quote has nothing before it, so its step
    // is all of its 100; the second stores 250.
    EXPECT_EQ(t1.Volumen, 100.0f);
    EXPECT_DOUBLE_EQ(t1.Datum, kNow);
    EXPECT_EQ(t2.Kurs, 12.75f);
    EXPECT_EQ(t2.Volumen, 250.0f);
    EXPECT_EQ(BidAsk(wp, 1).Bid, 12.4f);
    EXPECT_EQ(BidAsk(wp, 2).Ask, 12.8f);
    // The bid/ask record has the same number as its tick and leaves its own date at 0; the time is
    // in the tick.
    EXPECT_EQ(BidAsk(wp, 2).Datum, 0.0);

    EXPECT_EQ(tix::AnzahlEinzeln, 2);
    EXPECT_EQ(tix::AnzahlSaetze, 2);
    EXPECT_EQ(tix::HaplNachrichten, 2);
    EXPECT_EQ(tix::KursEmpfangen, 1);
    // One packed record has 48 bytes. HaplKopie shows the block taken last, not a sum of both.
    EXPECT_EQ(tix::HaplKopie.cbData, 48u);
    EXPECT_EQ(tix::HaplKopie.dwData, 0x10005u);
    EXPECT_DOUBLE_EQ(tix::LetzteKursZeit, kNow);
}

TEST_F(TickEmpfangTest, BlockSizeDecidesBetweenSingleRunAndNothing)
{
    // The expected counts of single quotes, of runs and of records taken from one block.
    struct Fall {
        size_t bytes;
        uint32_t dwData;
        int32_t einzeln, laeufe, saetze;
    };
    // Only whole records count: 50 bytes hold one and a rest of 2, 100 bytes hold two and a rest
    // of 4, 600 bytes hold twelve and a rest of 24. One record is a single quote, two or more are
    // a run.
    const Fall faelle[] = {
        {48, 0x10005, 1, 0, 1}, {48, 5, 1, 0, 1},   {96, 0x10005, 0, 1, 2},
        {100, 0x10005, 0, 1, 2}, {600, 0x10005, 0, 1, 12}, {50, 0x10005, 1, 0, 1},
        {4800, 0x10005, 0, 1, 100},  // a whole run, however long
        {12, 1, 0, 0, 0},  // the high/low record of the adapter is no quote run
        {0, 0x10005, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bytes);
        // Counters and rings would carry over from the case before, so each case starts with empty
        // storage, start values and newly dimensioned tables, in this order.
        vxtest::ResetQuoteStorage();
        IntakeStartwerte();
        tix::DimensioniereWPTabellen(40);
        tix::DimensioniereFeedIndex(40);
        const int16_t wp = Wertpapier("W" + std::to_string(f.bytes), 5);
        // Gives the 12-byte case, which is sent with index 1, a real security. If such a block
        // were read as a quote, a tick would show it.
        tix::FeedIndexWP[1] = wp;
        std::vector<uint8_t> roh;
        // Builds records until they cover the wanted size and then cuts: for 50 bytes two records
        // are packed, 96 bytes, and the resize leaves one and a piece of the second.
        for (size_t i = 0; i * 48 < f.bytes; ++i) {
            const auto b = formats::PackPufferSatz(Kurs(10.0f + static_cast<float>(i), 100.0f * static_cast<float>(i + 1)));
            roh.insert(roh.end(), b.begin(), b.end());
        }
        roh.resize(f.bytes);
        Block b(roh, f.dwData);
        tix::tick_empfang(b.k());
        EXPECT_EQ(tix::AnzahlEinzeln, f.einzeln);
        EXPECT_EQ(tix::AnzahlLaeufe, f.laeufe);
        EXPECT_EQ(tix::AnzahlSaetze, f.saetze);
        EXPECT_EQ(W(wp).TickZeiger, f.saetze);
        // Each block counts as a message, also one that yields no quote.
        EXPECT_EQ(tix::HaplNachrichten, 1);
    }
}

TEST_F(TickEmpfangTest, RecordsWithNumbersThatAreNoNumbersAreDroppedWithALogLine)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall {
        const char* was;
        PufferSatz satz;
    };
    PufferSatz hoch = Kurs(10.0f, 300);
    // Price and volume are sound here and only the day's high is not; that is enough to drop the
    // whole record.
    hoch.Hoch = inf;
    const Fall faelle[] = {
        {"infinite price", Kurs(inf, 300)}, {"undefined price", Kurs(nan, 300)}, {"negative infinite volume", Kurs(10.5f, -inf)},
        {"undefined bid", Kurs(10.5f, 300, nan, 10.6f)}, {"infinite high", hoch},
    };
    const int16_t wp = Wertpapier("ALPHA", 5);
    Einzeln(Kurs(10.0f, 100), 5);
    Einzeln(Kurs(10.25f, 200), 5);
    // Two good ticks come first, so that a dropped record can be told from one that overwrote the
    // row or moved the pointer.
    ASSERT_EQ(W(wp).TickZeiger, 2);
    for (const Fall& f : faelle) {
        Einzeln(f.satz, 5);
        EXPECT_EQ(W(wp).TickZeiger, 2) << f.was;
        EXPECT_EQ(Z(wp).Last, 10.25f) << f.was;
    }
    EXPECT_TRUE(LogHat("Kurs verworfen: keine Zahl, Feed-Index 5"));
    // In a run only the bad record goes; the others are stored.
    tix::tick_empfang(Block({Kurs(10.5f, 300), Kurs(nan, 400), Kurs(10.75f, 500)}, 0x10005).k());
    // Two stored ticks and two good ones of three make 4. The gap is closed: 10.75 becomes tick 3
    // + 1, not tick 5.
    EXPECT_EQ(W(wp).TickZeiger, 4);
    EXPECT_EQ(Tick(wp, 3).Kurs, 10.5f);
    EXPECT_EQ(Tick(wp, 4).Kurs, 10.75f);
}

TEST_F(TickEmpfangTest, FanOutGivesEveryAliasItsOwnConversionOfTheArrivedQuote)
{
    const int16_t a = Wertpapier("ERST", 7);
    const int16_t b = NeuesWertpapier("ZWEIT");
    const int16_t c = NeuesWertpapier("DRITT");
    const int16_t fremd = NeuesWertpapier("FREMD");
    // A negative entry marks a shared index: a is the first security, and the others are found by
    // the negative index in their own alias entries.
    tix::FeedIndexWP[7] = static_cast<int16_t>(-a);
    // Two tables can name the shared index, BisAlias for b and AliasFeedIndex for c; both must be
    // searched. The -8 of fremd belongs to another index, so it must get nothing.
    tix::BisAlias[b] = -7;
    tix::AliasFeedIndex[c] = -7;
    tix::BisAlias[fremd] = -8;
    // The factors show where a conversion starts. From the quote as sent, b gets 1000 * 2 = 2000;
    // from the price already converted for a it would get 10 * 2 = 20.
    W(a).Kursmultiplikator = 0.01f;
    W(b).Kursmultiplikator = 2.0f;
    std::vector<int16_t> reihenfolge;
    // The limit test runs for each security that takes the quote, so its calls show the order of
    // the fan-out.
    tix::intake_hooks::KurslimitPruefen = [&](int16_t s, float) { reihenfolge.push_back(s); };

    Einzeln(Kurs(1000.0f, 100, 999.0f, 1001.0f), 7);

    EXPECT_EQ(reihenfolge, (std::vector<int16_t>{a, b, c}));
    EXPECT_FLOAT_EQ(Z(a).Last, 10.0f);
    EXPECT_FLOAT_EQ(Z(b).Last, 2000.0f) << "the alias starts from the quote as it arrived";
    EXPECT_FLOAT_EQ(Z(b).Bid, 1998.0f);
    EXPECT_FLOAT_EQ(Z(c).Last, 1000.0f);
    EXPECT_EQ(Z(fremd).Last, 0.0f);
    EXPECT_EQ(Tick(c, 1).Volumen, 100.0f);
    EXPECT_EQ(W(fremd).TickZeiger, 0);

    // A run reaches the aliases the same way.
    tix::tick_empfang(Block({Kurs(1010.0f, 150), Kurs(1020.0f, 200)}, 0x10007).k());
    EXPECT_FLOAT_EQ(Z(a).Last, 10.2f);
    EXPECT_FLOAT_EQ(Z(b).Last, 2040.0f);
    // One tick from the single quote and two from the run.
    EXPECT_EQ(W(c).TickZeiger, 3);
}

// A block that arrives while one is being taken (its handler let pending messages run, as a
// bar's close or a shared entry's fan-out does, and the bus handed over the adapter's next
// block) is taken after it: each security, the aliases of a shared entry too, stores its
// quotes in the order the adapter sent them, each tick with its own trade's volume.
TEST_F(TickEmpfangTest, ABlockArrivingWhileOneIsTakenIsTakenAfterItInItsOrder)
{
    const int16_t a = Wertpapier("ERST", 7);
    const int16_t b = NeuesWertpapier("ZWEIT");
    tix::FeedIndexWP[7] = static_cast<int16_t>(-a);
    tix::BisAlias[b] = -7;
    Einzeln(Kurs(10.0f, 100), 7);
    // The next blocks come in while the first of them lets events run, the last one only when
    // the second does.
    const Block zweiter({Kurs(10.5f, 130), Kurs(10.75f, 150)}, 0x10007);
    const Block dritter({Kurs(11.0f, 160)}, 0x10007);
    int pumpen = 0;
    // Plays the part of the bus: tick_empfang is entered again from inside a running call. Calls
    // of the pump after the second are only counted.
    core::SetEventPump([&] {
        ++pumpen;
        if (pumpen == 1) tix::tick_empfang(zweiter.k());
        if (pumpen == 2) tix::tick_empfang(dritter.k());
    });
    Einzeln(Kurs(10.25f, 120), 7);
    // The pump refers to local variables of this test, so it is removed before anything else can
    // run it.
    core::SetEventPump({});
    // Without two calls of the pump the later blocks would never have been sent, and the checks
    // below would say nothing about order.
    ASSERT_GE(pumpen, 2);

    // The volumes are steps of the day total 100, 120, 130, 150, 160. A block stored out of turn
    // would change the steps as well as the prices.
    const std::vector<std::pair<float, float>> soll = {{10.0f, 100}, {10.25f, 20}, {10.5f, 10}, {10.75f, 20}, {11.0f, 10}};
    for (const int16_t wp : {a, b}) {
        SCOPED_TRACE(wp);
        ASSERT_EQ(W(wp).TickZeiger, static_cast<int32_t>(soll.size()));
        for (std::size_t i = 0; i < soll.size(); ++i) {
            const tix::TickSatz t = Tick(wp, static_cast<int32_t>(i + 1));
            EXPECT_EQ(t.Kurs, soll[i].first) << "tick " << i + 1;
            EXPECT_EQ(t.Volumen, soll[i].second) << "tick " << i + 1;
        }
        EXPECT_EQ(Z(wp).Last, 11.0f);
        EXPECT_EQ(Z(wp).GVol, 160.0f);
    }
    EXPECT_FALSE(LogHat("!!!"));
}

// Every quote meets the price-limit test, also one at the price before it: a limit armed while
// the price already stands beyond it fires with the next quote, not only once the price moves.
TEST_F(TickEmpfangTest, EveryQuoteMeetsThePriceLimitTestAlsoAtAnUnchangedPrice)
{
    const int16_t wp = Wertpapier("HALT", 4);
    std::vector<float> geprueft;
    // The hook is called for any security, so only the calls for this one are kept.
    tix::intake_hooks::KurslimitPruefen = [&](int16_t s, float p) {
        if (s == wp) geprueft.push_back(p);
    };
    Einzeln(Kurs(15.0f, 100), 4);
    Einzeln(Kurs(15.0f, 150), 4);
    // Only the volume moves from quote to quote; the price stays at 15, and yet three tests are
    // expected.
    Einzeln(Kurs(15.0f, 200), 4);
    EXPECT_EQ(geprueft, (std::vector<float>{15.0f, 15.0f, 15.0f}));
    // A run tests each of its records.
    geprueft.clear();
    tix::tick_empfang(Block({Kurs(15.0f, 250), Kurs(15.0f, 300), Kurs(15.5f, 350)}, 0x10004).k());
    EXPECT_EQ(geprueft, (std::vector<float>{15.0f, 15.0f, 15.5f}));
    // A record without a last price has nothing to test.
    geprueft.clear();
    Einzeln(Kurs(0.0f, 400), 4);
    EXPECT_TRUE(geprueft.empty());
}

TEST_F(TickEmpfangTest, BrokerOnlySecurityDropsFeedQuotesButTakesBrokerQuotes)
{
    const int16_t wp = Wertpapier("TWSWP", 3);
    // This bit of Optionen makes the security wait for broker quotes; what the feed sends for it
    // is logged and dropped.
    W(wp).Optionen = 0x40;
    Einzeln(Kurs(50.0f, 10), 3);
    EXPECT_EQ(Z(wp).Last, 0.0f);
    // The name is filled up with blanks to 24 characters: 5 letters and 19 blanks.
    EXPECT_TRUE(LogHat("TWSWP" + std::string(19, ' ') + "Kurs verworfen - warte auf TWS-Kurs!"));

    tix::TWSUebergabe.Letzter = 51.5f;
    tix::TWSUebergabe.Volumen = 20;
    tix::TWSUebergabe.Geld = 51.0f;
    tix::TWSUebergabe.Brief = 52.0f;
    tix::TWSUebergabe.Geldgroesse = 7;
    tix::TWSFeedIndex = 3;
    // A null block means that the quote lies in TWSUebergabe and its index in TWSFeedIndex, so
    // both must be filled before the call.
    tix::tick_empfang(nullptr);
    EXPECT_EQ(Z(wp).Last, 51.5f);
    EXPECT_EQ(Z(wp).BidVol, 7.0f);
    // The full 20 also proves that the dropped feed quote left no total behind; with its 10 in the
    // row the step would be 10.
    EXPECT_EQ(Tick(wp, 1).Volumen, 20.0f);
}

TEST_F(TickEmpfangTest, NoDuplicatesDropsSingleRepeatsAndWholeRunsWithARepeat)
{
    const int16_t wp = Wertpapier("DUB", 4);
    // This bit of Optionen turns on the test for repeated prices.
    W(wp).Optionen = 0x10;
    Einzeln(Kurs(20.0f, 100), 4);
    // The price alone decides. The volume rose from 100 to 200, but the quote is dropped and the
    // total stays at 100.
    Einzeln(Kurs(20.0f, 200), 4);
    EXPECT_EQ(Z(wp).GVol, 100.0f);
    EXPECT_TRUE(LogHat("Doppelkurs 20"));

    // The 20 in the middle equals the last stored price, so the whole run goes, the new prices 21
    // and 22 with it, and it is not counted as a run.
    tix::tick_empfang(Block({Kurs(21.0f, 300), Kurs(20.0f, 400), Kurs(22.0f, 500)}, 0x10004).k());
    EXPECT_EQ(Z(wp).GVol, 100.0f);
    EXPECT_EQ(tix::AnzahlLaeufe, 0);
    tix::tick_empfang(Block({Kurs(21.0f, 300), Kurs(22.0f, 500)}, 0x10004).k());
    EXPECT_EQ(Z(wp).Last, 22.0f);
    // One tick from the first quote and two from the accepted run.
    EXPECT_EQ(W(wp).TickZeiger, 3);
}

TEST_F(TickEmpfangTest, PriceFactorAndUsNotation)
{
    PufferSatz p = Kurs(100.0f, 1, 99.0f, 101.0f);
    p.Hoch = 102.0f;
    p.Tief = 98.0f;
    // A factor of 0 means that none is set and acts like 1; multiplying by it would wipe out the
    // prices.
    for (float f : {0.0f, 1.0f}) {
        PufferSatz q = p;
        tix::kursfaktor(q, f);
        EXPECT_EQ(q, p);
    }
    tix::kursfaktor(p, 0.01f);
    EXPECT_FLOAT_EQ(p.Letzter, 1.0f);
    EXPECT_FLOAT_EQ(p.Geld, 0.99f);
    EXPECT_FLOAT_EQ(p.Brief, 1.01f);
    // Only last, bid and ask are scaled; the day's high and low keep their values.
    EXPECT_EQ(p.Hoch, 102.0f);
    EXPECT_EQ(p.Tief, 98.0f);

    // The digits after the point are 32nds: 98.16 is 98 + 16/32 = 98.5. With us256 three digits
    // are 256ths: 98.128 is 98 + 128/256 = 98.5.
    EXPECT_NEAR(tix::us32(98.16f), 98.5f, 1e-4);
    EXPECT_NEAR(tix::us256(98.128f), 98.5f, 1e-4);
    // 999999 is the marker for a missing low, so it must pass through unconverted.
    EXPECT_EQ(tix::us32(999999.0f), 999999.0f);
    EXPECT_EQ(tix::us256(999999.0f), 999999.0f);
    PufferSatz u = Kurs(98.16f, 1, 98.08f, 98.24f);
    u.Eroeffnung = 98.16f;
    tix::us_kurse_umrechnen(u, 1);
    EXPECT_NEAR(u.Letzter, 98.5f, 1e-4);
    // 98.08 is 98 + 8/32 = 98.25. The opening price keeps its notation, as only last, bid and ask
    // are checked as converted.
    EXPECT_NEAR(u.Geld, 98.25f, 1e-4);
    EXPECT_EQ(u.Eroeffnung, 98.16f);
    EXPECT_EQ(u.Tief, 999999.0f);
    PufferSatz unveraendert = Kurs(98.16f, 1);
    // A conversion number without a notation of its own leaves the record as it is.
    tix::us_kurse_umrechnen(unveraendert, 3);
    EXPECT_EQ(unveraendert.Letzter, 98.16f);

    // Through the intake only the feeds 0 and 4 convert.
    struct Fall {
        int16_t feed;
        float last;
    };
    for (const Fall f : {Fall{4, 98.5f}, Fall{0, 98.5f}, Fall{1, 98.16f}}) {
        vxtest::ResetQuoteStorage();
        IntakeStartwerte();
        tix::DimensioniereWPTabellen(40);
        tix::DimensioniereFeedIndex(40);
        // Must come after IntakeStartwerte, which sets the feed to 4 and would undo it.
        tix::Datenquelle = f.feed;
        const int16_t wp = Wertpapier("US", 2);
        W(wp).Kursumrechnung = 1;
        Einzeln(Kurs(98.16f, 10), 2);
        EXPECT_NEAR(Z(wp).Last, f.last, 1e-4) << f.feed;
    }
}

// Puts a window on a real bus in the place of the feed adapter and counts the requests that reach
// it, so a test can see when the intake asks for more.
class TickRequestTest : public IntakeTest {
protected:
    struct Adapter : wm::Handler {
        int anfragen = 0;
        int32_t onMessage(const wm::Message& m) override
        {
            if (m.msg == formats::HaplMeldung::WM_QVREQUEST) ++anfragen;
            return 0;
        }
    } adapter;
    // Declared after adapter and therefore destroyed before it, so the bus never outlives the
    // handler registered with it.
    std::unique_ptr<wm::Bus> bus;

    void SetUp() override
    {
        IntakeTest::SetUp();
        bus = std::make_unique<wm::Bus>(folder() + "bus");
        ASSERT_TRUE(bus->available()) << bus->error();
        tix::SetzeFensterBus(bus.get());
        tix::HaplFenster = bus->registerWindow("QV-HAPL-32", "qvhapl32", &adapter);
        ASSERT_NE(tix::HaplFenster, 0u);
        // The retrieval counts as running with -1; with 0 quotes are still stored here, but no
        // request follows.
        tix::AbrufInit = -1;
    }
    void TearDown() override
    {
        // The intake lets go of the bus before it is destroyed, and the bus goes before the base
        // class ends the folder it was opened in.
        tix::SetzeFensterBus(nullptr);
        bus.reset();
        IntakeTest::TearDown();
    }
    // Requests go out and arrive through the event loop, so it is run for several turns before the
    // count is read. The count is a running total and is not set back between calls.
    int Anfragen()
    {
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
        return adapter.anfragen;
    }
};

TEST_F(TickRequestTest, EveryBlockEndsWithTheNextRequestWhateverBecameOfIt)
{
    const int16_t wp = Wertpapier("REQ", 6);
    Einzeln(Kurs(10.0f, 10), 6);
    EXPECT_EQ(Anfragen(), 1);

    // Index 39 is inside the tables and leads to no security. The error is logged, and the request
    // still goes out; without it the adapter would wait and the feed would stand still.
    Einzeln(Kurs(10.0f, 20), 39);  // a feed index without a security
    EXPECT_EQ(Anfragen(), 2);
    EXPECT_TRUE(LogHat("F:tick_empfang"));
    Einzeln(Kurs(10.0f, 20), 5000);  // beyond the tables
    EXPECT_EQ(Anfragen(), 3);
    tix::tick_empfang(Block(std::vector<uint8_t>(12, 0), 1).k());
    EXPECT_EQ(Anfragen(), 4);

    // In the midnight window the block is not read, but it is answered, and the protocol gets a
    // "Midnight" line with zeros in the place of the quote.
    tix::MitternachtAktiv = 1;
    tix::HaplProtDatei = 1;
    Einzeln(Kurs(11.0f, 30), 6);
    EXPECT_EQ(Anfragen(), 5);
    EXPECT_EQ(Z(wp).Last, 10.0f) << "no quote is read in the midnight window";
    EXPECT_EQ(tix::HaplNachrichten, 4);
    EXPECT_NE(readFile("haplprot.dat").find("Midnight[10:00:00 0  0  0  0 ]\r\n"), std::string::npos);
    tix::MitternachtAktiv = 0;

    tix::TWSFeedIndex = 6;
    tix::TWSUebergabe.Letzter = 12.0f;
    tix::tick_empfang(nullptr);  // broker quotes ask the adapter for nothing
    EXPECT_EQ(Anfragen(), 5);
    // The stopped request does not stop the storing: the price moves to 13 while the count stays
    // at 5.
    tix::AbrufInit = 0;
    Einzeln(Kurs(13.0f, 40), 6);
    EXPECT_EQ(Anfragen(), 5);
    EXPECT_EQ(Z(wp).Last, 13.0f);
}

TEST_F(TickRequestTest, BlocksOfOneTurnAreAnsweredByOneRequest)
{
    const int16_t wp = Wertpapier("RUN", 6);
    Einzeln(Kurs(10.0f, 10), 6);
    Einzeln(Kurs(10.5f, 20), 6);
    // No events run between these three calls, so they belong to one turn and share one request.
    tix::tick_empfang(Block({Kurs(11.0f, 30), Kurs(11.5f, 40)}, 6).k());
    EXPECT_EQ(Z(wp).Last, 11.5f) << "every block is stored before the request goes out";
    EXPECT_EQ(Anfragen(), 1);
    Einzeln(Kurs(12.0f, 50), 6);
    EXPECT_EQ(Anfragen(), 2) << "the next turn asks again";
    tix::AbrufInit = 0;
    Einzeln(Kurs(12.5f, 60), 6);
    // The retrieval is back on before Anfragen runs the events, and still no request comes: what
    // counts is the state when the block arrived.
    tix::AbrufInit = -1;
    EXPECT_EQ(Anfragen(), 2) << "a stopped retrieval asks for nothing";
}

// The retrieval stop clears the day volumes of the live rows: a quote the feed still sends after
// it (the answer to the last request, during the exit) carried the whole day volume into its
// tick. Such quotes are not taken until the retrieval starts again; each stored tick keeps its step.
TEST_F(TickEmpfangTest, QuotesArrivingAfterTheRetrievalStopStoreNoTickWithTheDayVolume)
{
    struct Fall {
        const char* was;
        std::vector<PufferSatz> nachher;
    };
    const std::vector<Fall> faelle = {
        {"a single quote", {Kurs(10.3f, 5015)}},
        {"a run", {Kurs(10.3f, 5015), Kurs(10.4f, 5020), Kurs(10.5f, 5025)}},
    };
    int16_t f = 2;
    // Each case takes a security and a feed index of its own, so the second starts with an empty
    // ring without a reset.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const int16_t wp = Wertpapier(std::string("STOP") + std::to_string(f), f);
        tix::AbrufInit = -1;
        // The first tick carries the whole 5000, the next two the steps 5005 - 5000 and 5010 -
        // 5005, both 5.
        tix::tick_empfang(Block({Kurs(10.0f, 5000), Kurs(10.1f, 5005), Kurs(10.2f, 5010)}, 0x10000u + f).k());
        ASSERT_EQ(W(wp).TickZeiger, 3);
        // The one-second timer completes the stop.
        tix::AbrufInit = 0;
        // Clears the day totals. If the quote with 5015 were taken after this, its step would be
        // 5015 - 0 instead of 5.
        tix::kurszeilen_abrufstopp();
        tix::tick_empfang(Block(fall.nachher, 0x10000u + f).k());
        EXPECT_EQ(W(wp).TickZeiger, 3) << "a quote after the stop was stored";
        // The day's first quote carries the volume traded before it; every later tick its step.
        for (int32_t satz = 2; satz <= W(wp).TickZeiger; ++satz) EXPECT_EQ(Tick(wp, satz).Volumen, 5.0f) << satz;
        EXPECT_TRUE(LogHat("Kurse nach Abrufende verworfen"));
        // The next retrieval takes quotes again.
        tix::AbrufBeendet = 0;
        // Both switches are needed to take quotes again: the mark of the finished stop is cleared
        // and the retrieval set to running.
        tix::AbrufInit = -1;
        tix::tick_empfang(Block({Kurs(10.6f, 5030)}, 0x10000u + f).k());
        EXPECT_EQ(Z(wp).Last, 10.6f);
        EXPECT_EQ(Z(wp).GVol, 5030.0f);
        ++f;
    }
    tix::AbrufInit = 0;
}

TEST_F(TickEmpfangTest, FeedProtocolLines)
{
    const int16_t wp = Wertpapier("PROT", 2);
    // The blanks on both sides must be gone in the protocol line.
    W(wp).Ticker = "  PROT  ";
    tix::HaplProtDatei = 1;
    Einzeln(Kurs(12.5f, 100, 12.25f, -1.5f), 2);
    tix::tick_empfang(Block({Kurs(1.0f, 5), Kurs(0.5f, 6)}, 0x10002).k());
    // Each record of a run has a line of its own with a star in front, a single quote has none. A
    // number ends with a blank and starts with its sign place, so two blanks part positive
    // numbers, but only one stands before -1.5.
    EXPECT_EQ(readFile("haplprot.dat"),
              "10:00:00PROT 12.5  100  12.25 -1.5 \r\n"
              "*10:00:00PROT 1  5  0  0 \r\n"
              "*10:00:00PROT .5  6  0  0 \r\n");
}

TEST_F(TickEmpfangTest, ServerModeWritesTheRowAndThePointersForClients)
{
    const int16_t wp = Wertpapier("SRV", 2);
    // Quotes go to the second security, so its row and its pointers must lie one record into the
    // files; a row written at the start would be found out.
    const int16_t zweit = Wertpapier("SRV2", 3);
    tix::ServerModus = 1;
    tix::ClientStatusNeu();
    Einzeln(Kurs(7.5f, 100, 7.25f, 7.75f), 3);
    Einzeln(Kurs(8.0f, 150), 3);
    tix::tick_empfang(Block({Kurs(8.25f, 200), Kurs(8.5f, 260)}, 0x10003).k());
    // The files are closed before they are read back, so that everything written is in them.
    tix::ExchangeDateienSchliessen();

    const std::string qvm = readFile("QVM.rel");
    ASSERT_EQ(qvm.size(), 2 * tix::kKurszeileBytes);
    const auto row = tix::UnpackKurszeile(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(qvm.data()) + tix::kKurszeileBytes, tix::kKurszeileBytes));
    EXPECT_EQ(row.Last, 8.5f);
    EXPECT_EQ(row.GVol, 260.0f);
    // Four rising prices, but the field has three places and stays full.
    EXPECT_EQ(row.UpDown, "+++");
    // Seconds since midnight: 10 * 3600.
    EXPECT_EQ(row.Zeitstempel, 36000);
    const std::string qvs = readFile("QVS.rel");
    ASSERT_EQ(qvs.size(), 6u);
    // Two single quotes and one run make three updates, although the run holds two records and
    // four ticks are stored.
    EXPECT_EQ(static_cast<int>(qvs[3]), 3) << "one row update per quote and per run";
    EXPECT_EQ(static_cast<int>(qvs[4]), 3) << "one pointer update per tick write";
    EXPECT_EQ(qvs[0], '\0');
    const std::string qvp = readFile("QVP.rel");
    ASSERT_EQ(qvp.size(), 2 * tix::kZeigerSatzBytes);
    const auto zeiger = tix::UnpackZeigerSatz(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(qvp.data()) + tix::kZeigerSatzBytes, tix::kZeigerSatzBytes));
    EXPECT_EQ(zeiger.TickZeiger, 4);
    EXPECT_EQ(W(zweit).TickZeiger, 4);
    EXPECT_EQ(W(wp).TickZeiger, 0);

    tix::ServerModus = 0;
    tix::ResetServerExchange();
    core::fs::Remove("QVM.rel");
    // The file was removed just before, so if it exists after this quote, the intake wrote it with
    // the server mode off.
    Einzeln(Kurs(9.0f, 300), 3);
    EXPECT_FALSE(core::fs::Exists("QVM.rel"));
}

}  // namespace tick_intake_tests
