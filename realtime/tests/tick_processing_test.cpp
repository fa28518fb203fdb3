// The processing of single quotes and runs for one security: volumes, filters, trend marks,
// the storing of ticks and bid/asks, the averages and the chart decision.
#include "core/program_exit.h"
#include "data/quotes/tick_ring.h"
#include "tick_intake_fixture.h"

#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/time_grid.h"
#include "realtime/minute_check.h"

#include <array>
#include <tuple>

namespace tick_processing_tests {

using namespace tick_intake_testing;

// The bar stored in interval k of wp for the bar ending at ende.
tix::KursSatz GespeicherterBalken(int16_t wp, int16_t k, double ende)
{
    const int32_t slot = tix::SucheBar(ende, k, wp);
    EXPECT_GT(slot, 0);
    tix::KursSatz bar;
    if (slot > 0) tix::lies_kurs(wp, k, slot, bar);
    return bar;
}

class TickEinzelnTest : public IntakeTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        IntakeTest::SetUp();
        wp = Wertpapier("ALPHA", 1);
    }
    void Q(PufferSatz p) { tix::tick_einzeln(p, wp); }
};

TEST_F(TickEinzelnTest, PreviousDayRepeatIsDroppedUntilAnotherVolumeClearsTheCheck)
{
    W(wp).VolumenAbgleich = -1;
    W(wp).TagesVolumen = 12000;
    Q(Kurs(10.0f, 12000));
    EXPECT_EQ(tix::AnzahlEinzeln, 0);
    EXPECT_EQ(Z(wp).Last, 0.0f);
    EXPECT_TRUE(LogHat("Vortagskurse nochmal !! 1ALPHA AG" + std::string(12, ' ') + " 12000"));
    Q(Kurs(10.0f, 12001));
    EXPECT_EQ(W(wp).VolumenAbgleich, 0);
    Q(Kurs(10.5f, 12000));
    EXPECT_EQ(tix::AnzahlEinzeln, 2);
    EXPECT_EQ(Z(wp).Last, 10.5f);

    // A run is tested on its first record the same way.
    W(wp).VolumenAbgleich = -1;
    std::array<PufferSatz, 3> lauf{PufferSatz{}, Kurs(11.0f, 12000), Kurs(11.5f, 12100)};
    tix::tick_mehrere(lauf, 2, wp);
    EXPECT_EQ(tix::AnzahlLaeufe, 0);
    EXPECT_EQ(Z(wp).Last, 10.5f);
}

TEST_F(TickEinzelnTest, VolumeByFeedAndExchange)
{
    tix::Datenquelle = 0;
    W(wp).Boersenplatz = 12;
    Q(Kurs(10.0f, 500, 0, 0, 50));
    EXPECT_EQ(Z(wp).GVol, 0.0f);
    EXPECT_EQ(Tick(wp, 1).Volumen, 1.0f) << "a volume-less price is kept as a tick of volume 1";

    tix::Datenquelle = 4;
    const int16_t zweit = Wertpapier("BETA", 2);
    PufferSatz erst = Kurs(10.0f, 500);
    tix::tick_einzeln(erst, zweit);
    EXPECT_EQ(Z(zweit).GVol, 500.0f);
    EXPECT_EQ(W(zweit).TenforeKurstyp, 1);
    EXPECT_TRUE(LogHat("WP->MIT UMSATZ 2BETA AG"));

    W(zweit).TenforeKurstyp = 2;
    PufferSatz dann = Kurs(10.5f, 600);
    tix::tick_einzeln(dann, zweit);
    EXPECT_EQ(Z(zweit).GVol, 0.0f);
    EXPECT_TRUE(LogHat("BETA AG" + std::string(13, ' ') + " V->0"));
}

TEST_F(TickEinzelnTest, TickVolumeFromDayVolumeAndLastTrade)
{
    Z(wp).GVol = 5000;
    Q(Kurs(10.0f, 5300));
    EXPECT_EQ(Z(wp).GVol, 5300.0f);
    EXPECT_EQ(Tick(wp, 1).Volumen, 300.0f);
    Q(Kurs(10.25f, 0, 0, 0, 50));
    EXPECT_EQ(Z(wp).GVol, 5350.0f);
    EXPECT_EQ(Z(wp).LVol, 50.0f);
    EXPECT_EQ(Tick(wp, 2).Volumen, 50.0f);
    EXPECT_TRUE(LogHat("!!!ALPHA 0 50"));
    // A lower day volume is taken as the new one without a tick.
    Q(Kurs(10.5f, 4000));
    EXPECT_EQ(Z(wp).GVol, 4000.0f);
    EXPECT_EQ(W(wp).TickZeiger, 2);
}

TEST_F(TickEinzelnTest, AfterAGapInTheQuotesEachTickKeepsItsOwnTrade)
{
    // Quotes missed in a pause: the day volume jumped by theirs too, the tick takes its own
    // trade, and the bar in progress grows by the ticks alone.
    Z(wp).GVol = 5000;
    Q(Kurs(10.0f, 5010, 0, 0, 10));
    const float balkenVorher = Z(wp).BalkenVol;
    struct Fall {
        float tag, handel, tick;
    };
    for (const Fall f : {Fall{7351, 3, 3}, Fall{7353, 2, 2}, Fall{7360, 0, 7}, Fall{7400, 50, 40}}) {
        Q(Kurs(10.25f, f.tag, 0, 0, f.handel));
        EXPECT_EQ(Z(wp).GVol, f.tag) << f.tag;
        EXPECT_EQ(Tick(wp, W(wp).TickZeiger).Volumen, f.tick) << f.tag;
    }
    EXPECT_EQ(Z(wp).BalkenVol - balkenVorher, 3.0f + 2 + 7 + 40);
    // A quote that arrives behind newer ones carries a lower day volume: its trade is a tick too.
    const int32_t vorher = W(wp).TickZeiger;
    Q(Kurs(10.5f, 7390, 0, 0, 4));
    EXPECT_EQ(W(wp).TickZeiger, vorher + 1);
    EXPECT_EQ(Tick(wp, W(wp).TickZeiger).Volumen, 4.0f);
    EXPECT_EQ(Z(wp).BalkenVol - balkenVorher, 3.0f + 2 + 7 + 40 + 4);
}

TEST_F(TickEinzelnTest, FourEmptyRecordsInARowEndTheDayVolume)
{
    Q(Kurs(10.0f, 5000));
    for (int i = 1; i <= 3; ++i) {
        Q(Kurs(0, 0));
        EXPECT_EQ(Z(wp).GVol, 5000.0f) << i;
        EXPECT_EQ(Z(wp).Last, 10.0f);
    }
    // A record with volume in between starts the count anew.
    Q(Kurs(10.0f, 5100));
    Q(Kurs(0, 0));
    EXPECT_EQ(Z(wp).GVol, 5100.0f);
    for (int i = 0; i < 2; ++i) Q(Kurs(0, 0));
    EXPECT_EQ(Z(wp).GVol, 5100.0f);
    Q(Kurs(0, 0));
    EXPECT_EQ(Z(wp).GVol, 0.0f);
    EXPECT_EQ(Z(wp).LeerZaehler, 0.0f);
}

TEST_F(TickEinzelnTest, JumpFilterHoldsBackThreeJumpsInARow)
{
    W(wp).BisTicker = "PCX123";
    Q(Kurs(100.0f, 10));
    for (int i = 1; i <= 3; ++i) {
        Q(Kurs(250.0f, 10.0f + static_cast<float>(i)));
        EXPECT_EQ(Z(wp).Last, 100.0f) << i;
        EXPECT_EQ(Z(wp).Sprungzaehler, i);
    }
    Q(Kurs(250.0f, 20));
    EXPECT_EQ(Z(wp).Last, 250.0f);
    EXPECT_EQ(Z(wp).Sprungzaehler, 0);
    Q(Kurs(150.0f, 21));
    EXPECT_EQ(Z(wp).Last, 150.0f);
    // A normal quote between jumps starts the count anew.
    Q(Kurs(400.0f, 22));
    Q(Kurs(400.0f, 23));
    Q(Kurs(160.0f, 24));
    Q(Kurs(400.0f, 25));
    Q(Kurs(400.0f, 26));
    EXPECT_EQ(Z(wp).Last, 160.0f);
    EXPECT_EQ(Z(wp).Sprungzaehler, 2);
    // Without the "PC" ticker every price is taken.
    W(wp).BisTicker = "XYZ";
    Q(Kurs(400.0f, 27));
    EXPECT_EQ(Z(wp).Last, 400.0f);
}

TEST_F(TickEinzelnTest, TrendMarksKeepTheNewestAtTheRight)
{
    for (float p : {10.0f, 11.0f, 10.0f, 10.0f}) Q(Kurs(p, 0));
    EXPECT_EQ(Z(wp).UpDown, "+-=");
    Q(Kurs(9.0f, 0));
    EXPECT_EQ(Z(wp).UpDown, "-=-");
    EXPECT_EQ(Z(wp).Trend, -1);
    tix::TrendZeichenZahl = 1;
    Q(Kurs(9.5f, 0));
    EXPECT_EQ(Z(wp).UpDown, "+  ");
    EXPECT_EQ(Z(wp).Trend, 1);
}

TEST_F(TickEinzelnTest, MidPriceAndDayValues)
{
    W(wp).Optionen = 0x800;
    Q(Kurs(50.0f, 10, 10.0f, 11.0f));
    EXPECT_EQ(Z(wp).Last, 10.5f);
    EXPECT_EQ(Z(wp).Open, 10.5f);
    Q(Kurs(50.0f, 20, 9.0f, 9.5f));
    EXPECT_EQ(Z(wp).Low, 9.25f);
    EXPECT_EQ(Z(wp).High, 10.5f);
    EXPECT_EQ(Tick(wp, 2).Kurs, 9.25f);
}

TEST_F(TickEinzelnTest, WeekendAndHeldRecordsUpdateTheRowButStoreNothing)
{
    tix::Wochenende = -1;
    Q(Kurs(10.0f, 100));
    EXPECT_EQ(Z(wp).Last, 10.0f);
    EXPECT_EQ(W(wp).TickZeiger, 0);
    EXPECT_EQ(B(1, wp).High, 0.0f) << "the bars follow stored ticks only";
    tix::Wochenende = 0;
    PufferSatz p = Kurs(11.0f, 200);
    p.AenderungB = formats::kAenderungHalten;
    Q(p);
    EXPECT_EQ(W(wp).TickZeiger, 0);
    Q(Kurs(12.0f, 300));
    EXPECT_EQ(W(wp).TickZeiger, 1);

    // A security added during the retrieval is left alone.
    tix::NeuWP.assign(41, 0);
    tix::NeuWP[wp] = 1;
    Q(Kurs(13.0f, 400));
    EXPECT_EQ(Z(wp).Last, 12.0f);
}

TEST_F(TickEinzelnTest, VolumeLessQuotesAreTicksOfVolumeOneOnlyWhenWanted)
{
    Q(Kurs(10.0f, 0));
    EXPECT_EQ(Tick(wp, 1).Volumen, 1.0f);
    EXPECT_EQ(B(2, wp).High, 10.0f);
    tix::AlleTicksMerken = 0;
    Q(Kurs(11.0f, 0));
    EXPECT_EQ(W(wp).TickZeiger, 1);
    EXPECT_EQ(Z(wp).Last, 11.0f);
}

TEST_F(TickEinzelnTest, ChartsAreRedrawnAfterAQuietFeedAndMarkedInABurst)
{
    int gezeichnet = 0, kreis = 0;
    tix::intake_hooks::WPChartNr = [&](int16_t s) { return static_cast<int16_t>(s == wp ? 3 : 0); };
    tix::intake_hooks::chart_auffrischen = [&](int16_t s, int16_t f) {
        EXPECT_EQ(s, wp);
        EXPECT_EQ(f, 0);
        ++gezeichnet;
    };
    tix::intake_hooks::CircleTimerEin = [&] { ++kreis; };
    tix::NaechsteZeit[1][wp] = kNow + 1;  // the bar end lies ahead: no minute check

    tix::LetztesTickEnde = core::clock::TickCount();
    core::clock::Advance(150);
    Einzeln(Kurs(10.0f, 10), 1);
    EXPECT_EQ(gezeichnet, 1);
    EXPECT_EQ(kreis, 0);
    EXPECT_EQ(tix::HaplPause, 150);

    core::clock::Advance(50);
    Einzeln(Kurs(10.5f, 20), 1);
    EXPECT_EQ(gezeichnet, 1);
    EXPECT_EQ(kreis, 1);
    EXPECT_EQ(tix::ChartsFaellig, 1);
    EXPECT_EQ(tix::ChartUpdateFaellig[wp], 1);
    EXPECT_EQ(tix::HaplPausenSumme, 200);

    int prio = 0;
    tix::intake_hooks::prio_merken = [&](int16_t, int16_t art) {
        EXPECT_EQ(art, 1);
        ++prio;
    };
    tix::Prioritaetssteuerung = 1;
    Einzeln(Kurs(11.0f, 30), 1);
    EXPECT_EQ(prio, 2) << "the list rows and the charts go to the scheduler";
    tix::SetupUmschaltung = 1;
    Einzeln(Kurs(11.5f, 40), 1);
    EXPECT_TRUE(LogHat("Kein Chart während Setupwechsel"));
    EXPECT_EQ(gezeichnet, 1);
}

TEST_F(TickEinzelnTest, TickAveragesFollowStoredTicksUnlessSwitchedOff)
{
    tix::GDTabelle[1][wp].Menge = 1000;
    tix::GDTabelle[1][wp].Faktor = 1;
    Q(Kurs(10.0f, 100));
    Q(Kurs(12.0f, 200));
    EXPECT_FLOAT_EQ(tix::GDWerte[1][wp].Aktuell, 11.0f);
    tix::KeinGDUpdate = 1;
    Q(Kurs(20.0f, 300));
    EXPECT_FLOAT_EQ(tix::GDWerte[1][wp].Aktuell, 11.0f);
    EXPECT_EQ(W(wp).TickZeiger, 3);
}

class TickMehrereTest : public IntakeTest {
protected:
    int16_t wp = 0;
    std::array<PufferSatz, 11> lauf{};
    void SetUp() override
    {
        vxtest::Geometrie g;
        g.bidAsk = 1;
        g.tickKapazitaet = 5;
        IntakeTest::SetUp();
        wp = Wertpapier("RUN", 1, g);
    }
    void Lauf(std::initializer_list<PufferSatz> saetze)
    {
        lauf = {};
        size_t i = 1;
        for (const auto& s : saetze) lauf[i++] = s;
        tix::tick_mehrere(lauf, static_cast<int16_t>(saetze.size()), wp);
    }
};

TEST_F(TickMehrereTest, RecordsWithoutANewTradeAreSkippedAndBidAsksStayBesideTheirTicks)
{
    W(wp).TickZeiger = 1;
    Lauf({Kurs(10.0f, 100, 9.9f, 10.1f), Kurs(10.5f, 100, 10.4f, 10.6f), Kurs(11.0f, 250, 10.9f, 11.1f)});
    EXPECT_EQ(W(wp).TickZeiger, 3);
    EXPECT_EQ(Tick(wp, 2).Kurs, 10.0f);
    EXPECT_EQ(Tick(wp, 2).Volumen, 100.0f);
    EXPECT_EQ(Tick(wp, 3).Kurs, 11.0f);
    EXPECT_EQ(Tick(wp, 3).Volumen, 150.0f);
    EXPECT_EQ(BidAsk(wp, 2).Bid, 9.9f);
    EXPECT_EQ(BidAsk(wp, 3).Bid, 10.9f);
    EXPECT_EQ(Z(wp).Last, 11.0f);
    EXPECT_EQ(Z(wp).GVol, 250.0f);
    EXPECT_EQ(Z(wp).UpDown, "+++");
    EXPECT_EQ(B(1, wp).High, 11.0f);
    EXPECT_EQ(B(1, wp).Low, 10.0f);
    EXPECT_EQ(B(1, wp).Open, 10.0f);
    EXPECT_EQ(tix::AnzahlLaeufe, 1);
    EXPECT_EQ(tix::AnzahlSaetze, 3);

    // The run wraps at the end of the ring, every bid/ask with its tick.
    Lauf({Kurs(11.5f, 300, 11.4f, 11.6f), Kurs(12.0f, 350, 11.9f, 12.1f), Kurs(12.5f, 400, 12.4f, 12.6f)});
    EXPECT_EQ(W(wp).TickZeiger, 1);
    EXPECT_EQ(Tick(wp, 4).Kurs, 11.5f);
    EXPECT_EQ(Tick(wp, 5).Kurs, 12.0f);
    EXPECT_EQ(Tick(wp, 1).Kurs, 12.5f);
    EXPECT_EQ(BidAsk(wp, 4).Ask, 11.6f);
    EXPECT_EQ(BidAsk(wp, 5).Ask, 12.1f);
    EXPECT_EQ(BidAsk(wp, 1).Ask, 12.6f);
}

TEST_F(TickMehrereTest, TheLastRecordDecidesWhetherTheRunIsStored)
{
    // A last record with a volume but without a price stores nothing of the run.
    Lauf({Kurs(10.0f, 100), Kurs(0, 200)});
    EXPECT_EQ(W(wp).TickZeiger, 0);
    EXPECT_EQ(Z(wp).GVol, 200.0f);
    // A record without a price inside a stored run is stored with price 0.
    Lauf({Kurs(0, 300), Kurs(11.0f, 400)});
    EXPECT_EQ(W(wp).TickZeiger, 2);
    EXPECT_EQ(Tick(wp, 1).Kurs, 0.0f);
    EXPECT_EQ(Tick(wp, 1).Volumen, 100.0f);
    // The caller sees the corrected records.
    Lauf({Kurs(0, 0), Kurs(12.0f, 500)});
    EXPECT_EQ(lauf[1].Letzter, 11.0f) << "an empty record carries the row's last price";
    EXPECT_EQ(lauf[1].Volumen, 400.0f);
}

TEST_F(TickMehrereTest, AJumpEndsTheRunButKeepsTheRecordsBeforeIt)
{
    W(wp).BisTicker = "PC1";
    Lauf({Kurs(100.0f, 10)});
    Lauf({Kurs(101.0f, 20), Kurs(250.0f, 30), Kurs(102.0f, 40)});
    EXPECT_EQ(Z(wp).Last, 101.0f);
    EXPECT_EQ(Z(wp).GVol, 20.0f);
    EXPECT_EQ(Z(wp).Sprungzaehler, 1);
    EXPECT_EQ(W(wp).TickZeiger, 2);
    EXPECT_EQ(Tick(wp, 2).Kurs, 101.0f);
    EXPECT_EQ(tix::AnzahlSaetze, 3);
}

TEST_F(TickMehrereTest, WeekendRunsMoveRowAndBarsAndVolumeLessRunsFollowTheSwitch)
{
    tix::Wochenende = -1;
    Lauf({Kurs(10.0f, 100), Kurs(10.5f, 200)});
    EXPECT_EQ(W(wp).TickZeiger, 0);
    EXPECT_EQ(Z(wp).Last, 10.5f);
    EXPECT_EQ(B(3, wp).High, 10.5f);
    tix::Wochenende = 0;

    const int16_t ohne = Wertpapier("IDX", 2);
    lauf = {};
    lauf[1] = Kurs(5.0f, 0);
    lauf[2] = Kurs(5.5f, 0);
    lauf[3] = Kurs(6.0f, 0);
    tix::tick_mehrere(lauf, 3, ohne);
    EXPECT_EQ(W(ohne).TickZeiger, 3);
    EXPECT_EQ(Tick(ohne, 2).Volumen, 1.0f);
    EXPECT_EQ(Tick(ohne, 3).Kurs, 6.0f);
    tix::AlleTicksMerken = 0;
    tix::tick_mehrere(lauf, 3, ohne);
    EXPECT_EQ(W(ohne).TickZeiger, 3);
    // An empty run only counts.
    tix::tick_mehrere(lauf, 0, ohne);
    EXPECT_EQ(tix::AnzahlLaeufe, 4);
}

TEST_F(TickMehrereTest, SingleAndRunLeaveTheSameRow)
{
    const int16_t einzeln = Wertpapier("EINZ", 2);
    const std::vector<PufferSatz> saetze{Kurs(10.0f, 100, 9.5f, 10.5f), Kurs(9.0f, 150, 8.5f, 9.5f),
                                         Kurs(0, 0), Kurs(9.5f, 0, 9.0f, 10.0f, 25)};
    lauf = {};
    for (size_t i = 0; i < saetze.size(); ++i) {
        lauf[i + 1] = saetze[i];
        PufferSatz p = saetze[i];
        tix::tick_einzeln(p, einzeln);
    }
    tix::tick_mehrere(lauf, static_cast<int16_t>(saetze.size()), wp);
    const auto a = Z(einzeln), b = Z(wp);
    EXPECT_EQ(a.Last, b.Last);
    EXPECT_EQ(a.GVol, b.GVol);
    EXPECT_EQ(a.LVol, b.LVol);
    EXPECT_EQ(a.GleichVol, b.GleichVol);
    EXPECT_EQ(a.Bid, b.Bid);
    EXPECT_EQ(a.High, b.High);
    EXPECT_EQ(a.Low, b.Low);
    EXPECT_EQ(a.UpDown, b.UpDown);
    EXPECT_EQ(a.LeerZaehler, b.LeerZaehler);
    EXPECT_EQ(b.GVol, 175.0f);
}

// A quote that comes after its bar's end, before the one-second timer has closed the bar, must
// not land in it: the bar keeps the last quote of its own minute, the quote opens the next one.
TEST_F(IntakeTest, AQuoteAfterTheEndOfItsBarClosesTheBarBeforeItEntersIt)
{
    const vxtest::Geometrie g = wochenRinge();
    struct Fall {
        const char* was;
        bool lauf;
    };
    for (const Fall& f : {Fall{"a single quote", false}, Fall{"a run", true}}) {
        SCOPED_TRACE(f.was);
        jetzt(um(9, 59, 0));
        const int16_t wp = Wertpapier(std::string("BAR") + (f.lauf ? "L" : "E"), f.lauf ? 2 : 1, g);
        W(wp).OpenStattMedian = 1;
        for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
        const double ende = tix::NaechsteZeit[1][static_cast<size_t>(wp)];
        ASSERT_DOUBLE_EQ(ende, um(10, 0, 0));
        tix::AbrufInit = -1;
        const auto quote = [&](std::initializer_list<PufferSatz> saetze) {
            if (!f.lauf) {
                for (PufferSatz p : saetze) tix::tick_einzeln(p, wp);
                return;
            }
            std::array<PufferSatz, 4> l{};
            std::size_t i = 1;
            for (const PufferSatz& p : saetze) l[i++] = p;
            tix::tick_mehrere(l, static_cast<int16_t>(saetze.size()), wp);
        };

        jetzt(um(9, 59, 30));
        quote({Kurs(100.0f, 1000), Kurs(99.5f, 1004)});
        jetzt(um(9, 59, 59.9));
        quote({Kurs(100.5f, 1008), Kurs(101.0f, 1010)});
        // The quotes of the next minute, 0.3 s after its start, before the timer's pass.
        jetzt(um(10, 0, 0.3));
        quote({Kurs(105.0f, 1030), Kurs(106.0f, 1040)});
        jetzt(um(10, 0, 0.8));
        tix::MinutenTakt(um(10, 0, 0.8));

        const tix::KursSatz bar = GespeicherterBalken(wp, 1, ende);
        EXPECT_EQ(bar.Last, 101.0f);
        EXPECT_EQ(bar.High, 101.0f);
        EXPECT_EQ(bar.Low, 99.5f);
        EXPECT_EQ(bar.Open, 100.0f);
        // The volume of its four ticks, the day's first one with it.
        EXPECT_EQ(bar.IntVol, 1010.0f);
        EXPECT_LE(bar.Low, bar.Open);
        EXPECT_LE(bar.Last, bar.High);
        // The next bar holds only the quotes after the end.
        EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][static_cast<size_t>(wp)], um(11, 0, 0));
        EXPECT_EQ(B(1, wp).Open, 105.0f);
        EXPECT_EQ(B(1, wp).High, 106.0f);
        EXPECT_EQ(B(1, wp).Low, 105.0f);
        EXPECT_EQ(B(1, wp).StartGVol, 1010.0f);
        EXPECT_EQ(Z(wp).Last, 106.0f);
        EXPECT_EQ(Z(wp).BalkenVol, 30.0f);
        tix::AbrufInit = 0;
    }
}

// While no minute check runs (the program's end, a pending stop of the retrieval) the bar stays
// open past its end and takes the quotes that come: each is stamped on that bar's end, so that
// the bar and the ticks of its span stay the same at the next start; with the check running a
// quote after the end gets its own time.
TEST_F(IntakeTest, WhileNoMinuteCheckRunsAQuoteAfterTheEndIsStampedOnTheEndOfTheBarThatTakesIt)
{
    const vxtest::Geometrie g = wochenRinge();
    struct Fall {
        const char* was;
        bool lauf;
        int16_t abrufInit, abrufStopp;
        double stempel;  // of the quote at 10:00:01.1
    };
    const std::vector<Fall> faelle = {
        {"the end, a single quote", false, -1, -1, um(10, 0, 0)},
        {"the end, a run", true, -1, -1, um(10, 0, 0)},
        {"the retrieval not running", false, 0, 0, um(10, 0, 0)},
        {"the check running", false, -1, 0, um(10, 0, 1.1)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        core::clock::SetFixed(um(9, 59, 0), 1000000);
        const int16_t wp = Wertpapier(std::string("STP") + std::to_string(&f - faelle.data()), f.lauf ? 2 : 1, g);
        for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
        tix::AbrufInit = f.abrufInit;
        tix::AbrufStopp = f.abrufStopp;
        core::clock::SetFixed(um(10, 0, 1.1), 1000000);
        if (f.lauf) {
            std::array<PufferSatz, 3> l{};
            l[1] = Kurs(100.0f, 1000);
            tix::tick_mehrere(l, 1, wp);
        } else {
            PufferSatz p = Kurs(100.0f, 1000);
            tix::tick_einzeln(p, wp);
        }
        tix::TickSatz t;
        tix::lies_trade2(wp, W(wp).TickZeiger, t);
        EXPECT_EQ(t.Kurs, 100.0f);
        EXPECT_DOUBLE_EQ(t.Datum, f.stempel);
        tix::AbrufInit = 0;
        tix::AbrufStopp = 0;
    }
}

// After a restart a bar holds its ticks whatever day volume the feed sends: the first trade of
// the run is stored with its own trade size (a data server's day volume ran on while the program
// was down), a price without volume stored as a tick of volume 1 counts with it, a feed that
// counts its day volume anew takes nothing from the bar, and the close is the bar's last tick,
// not a price that moved only the live row.
TEST_F(IntakeTest, AfterARestartABarHoldsItsTicksWhateverDayVolumeTheFeedSends)
{
    const vxtest::Geometrie g = wochenRinge();
    for (const bool lauf : {false, true}) {
        SCOPED_TRACE(lauf ? "runs" : "single quotes");
        jetzt(um(10, 0));
        const int16_t wp = Wertpapier(std::string("NEU") + (lauf ? "L" : "E"), lauf ? 2 : 1, g);
        W(wp).OpenStattMedian = 1;
        // What the run before the restart stored in the bar of 10:00 to 11:00.
        for (const auto& [minute, kurs, menge] : {std::tuple{5, 100.0f, 10.0f}, std::tuple{10, 104.0f, 20.0f}}) {
            jetzt(um(10, minute));
            tix::schreib_trade2(wp, tix::TickSatz{kurs, menge, um(10, minute)});
        }
        // The start at 10:20: empty rows, the bar clock, the retrieval start's step.
        jetzt(um(10, 20));
        Z(wp) = tix::KurszeileSatz{};
        for (int16_t k = 1; k <= 3; ++k) {
            B(k, wp) = tix::AktBalkenSatz{};
            tix::nexttime(k, wp);
        }
        tix::alle_gd_init(wp, 0);
        tix::AbrufInit = -1;
        const auto quote = [&](int minute, const PufferSatz& p) {
            jetzt(um(10, minute));
            PufferSatz q = p;
            if (!lauf) {
                tix::tick_einzeln(q, wp);
                return;
            }
            std::array<PufferSatz, 2> l{};
            l[1] = q;
            tix::tick_mehrere(l, 1, wp);
        };
        quote(20, Kurs(99.5f, 0));               // a price without volume: a tick of volume 1
        quote(21, Kurs(101.0f, 552, 0, 0, 6));  // the data server's day volume, its trade of 6
        quote(22, Kurs(102.0f, 560, 0, 0, 8));
        quote(30, Kurs(99.0f, 5));               // the feed counts anew: no trade of the bar
        quote(40, Kurs(103.0f, 9));
        quote(50, Kurs(97.0f, 2));               // anew once more, the last quote before the end
        EXPECT_EQ(Z(wp).Last, 97.0f);

        std::vector<float> mengen;
        for (int32_t satz = 1; satz <= W(wp).TickZeiger; ++satz) mengen.push_back(Tick(wp, satz).Volumen);
        EXPECT_EQ(mengen, (std::vector<float>{10, 20, 1, 6, 8, 4}));
        jetzt(um(11, 0) + 1.0 / 86400000.0);
        tix::ResetMinutenTakt();
        tix::MinutenTakt(core::clock::Now());
        const tix::KursSatz bar = GespeicherterBalken(wp, 1, um(11, 0));
        EXPECT_EQ(bar.Open, 100.0f);
        EXPECT_EQ(bar.High, 104.0f);
        EXPECT_EQ(bar.Low, 99.5f);
        EXPECT_EQ(bar.Last, 103.0f);
        EXPECT_EQ(bar.IntVol, 49.0f);
        tix::AbrufInit = 0;
    }
}

// A feed whose day volume has grown past what a float holds to the unit (2^24): every bar still
// holds the volume of its ticks, each stored with its trade, whatever the day volume's rounding.
TEST_F(IntakeTest, ABarHoldsTheVolumeOfItsTicksAlsoPastADayVolumeAFloatHoldsToTheUnit)
{
    const vxtest::Geometrie g = wochenRinge();
    for (const float tag : {1000.0f, 16777000.0f, 40000000.0f}) {
        SCOPED_TRACE(tag);
        jetzt(um(10, 0));
        const int16_t wp = Wertpapier("V" + std::to_string(static_cast<int64_t>(tag)), 1, g);
        for (int16_t k = 1; k <= 3; ++k) {
            B(k, wp) = tix::AktBalkenSatz{};
            tix::nexttime(k, wp);
        }
        tix::alle_gd_init(wp, 0);
        tix::AbrufInit = -1;
        float tagesVol = tag;
        int minute = 0;
        for (const float handel : {3.0f, 5.0f, 7.0f, 1.0f, 9.0f, 2.0f}) {
            tagesVol += handel;
            jetzt(um(10, ++minute));
            PufferSatz p = Kurs(100.0f + static_cast<float>(minute), tagesVol, 0, 0, handel);
            tix::tick_einzeln(p, wp);
        }
        double ticks = 0;
        for (int32_t satz = 1; satz <= W(wp).TickZeiger; ++satz) ticks += Tick(wp, satz).Volumen;
        // A trade the rounded day volume does not show is no tick; the others are.
        EXPECT_GE(W(wp).TickZeiger, 4);
        EXPECT_EQ(static_cast<double>(Z(wp).BalkenVol), ticks);
        jetzt(um(11, 0) + 1.0 / 86400000.0);
        tix::ResetMinutenTakt();
        tix::MinutenTakt(core::clock::Now());
        EXPECT_EQ(static_cast<double>(GespeicherterBalken(wp, 1, um(11, 0)).IntVol), ticks);
        tix::AbrufInit = 0;
    }
}

}  // namespace tick_processing_tests
