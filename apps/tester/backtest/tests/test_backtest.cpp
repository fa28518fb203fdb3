#include "apps/tester/backtest/tests/backtest_fixture.h"

#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/systems/system_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <limits>
#include <tuple>
#include <vector>

namespace {

using bttest::Balken;
using bttest::Bar;
using trev::SystemSatz;

struct Trade {
    int16_t art;
    int32_t bar;
    float kurs;
    int16_t gruende;
    bool operator==(const Trade&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Trade& t)
{
    return o << "{" << t.art << "," << t.bar << "," << t.kurs << "," << t.gruende << "}";
}

Balken B(double c, double h, double l, float v = 0, float b = 0)
{
    Balken x = Bar(c, v, b);
    x.H = h;
    x.L = l;
    return x;
}

void stopAn(SystemSatz& s, int seite, int art, float p1, float p2 = 0, int16_t pz = 0)
{
    s.Stops[static_cast<size_t>(seite)][static_cast<size_t>(art)] = {1, pz, p1, p2, {}};
}

// Bar i of a day of 40 quarter hours from 09:00, days from the 1st on.
Balken Viertelstunde(Balken b, int i)
{
    b.tag = 1 + i / 40;
    b.stunde = 9 + i % 40 / 4;
    b.minute = i % 4 * 15;
    return b;
}

class Backtest : public bttest::BacktestFixture {
protected:
    std::vector<Trade> gebucht() const
    {
        std::vector<Trade> t;
        for (const auto& x : trades()) t.push_back({x.Art, x.Bar, x.Kurs, x.Gruende});
        return t;
    }

    // What a run of the system leaves: its trades, both equity columns, its record and list.
    struct Gerechnet {
        std::vector<Trade> trades;
        std::vector<float> lang, kurz;
        trev::ErgebnisSatz e;
        std::vector<std::string> liste;
    };
    Gerechnet rechneAlles()
    {
        trev::Zeilenliste liste;
        Gerechnet g;
        g.e = rechne(&liste);
        g.trades = gebucht();
        for (int32_t b = 0; b <= m.bt.KapitalLong.obereBar(); ++b) {
            g.lang.push_back(m.bt.KapitalLong.at(b, 0));
            g.kurz.push_back(m.bt.KapitalShort.at(b, 0));
        }
        g.liste = liste.zeilen;
        return g;
    }
};

struct Szenario {
    const char* name;
    std::vector<Balken> bars;
    std::function<void(SystemSatz&)> stell;
    std::vector<Trade> erwartet;
    int16_t seitenwahl = 2;  // LONG only unless told otherwise
    int16_t offenEinrechnen = 0;
};

TEST_F(Backtest, ScenariosOfEntriesStopsAndExits)
{
    auto nichts = [](SystemSatz&) {};
    const std::vector<Szenario> faelle = {
        {"delay 0",
         {Bar(100), Bar(101, 1), Bar(102), Bar(103, 0, 2), Bar(104)},
         nichts,
         {{1, 2, 101, 0}, {2, 4, 103, 1}}},
        {"delay 2: later signals ignored, exit two bars after the hit",
         {Bar(100), Bar(101, 1), Bar(102, 1), Bar(103, 1), Bar(104, 0, 2), Bar(105), Bar(106), Bar(107)},
         [](SystemSatz& s) { s.Ausfuehrung[1].Verzoegerung = 2; },
         {{1, 4, 103, 0}, {2, 7, 106, 1}}},
        {"entry price 0 waits for a price",
         {Bar(100), B(0, 0, 0, 1), Bar(102), Bar(103, 0, 2)},
         nichts,
         {{1, 3, 102, 0}, {2, 4, 103, 1}}},
        {"slippage in points",
         {Bar(100, 1), Bar(103, 0, 2)},
         [](SystemSatz& s) { s.Ausfuehrung[1].Slippage = 0.5f; },
         {{1, 1, 100.5f, 0}, {2, 2, 103, 1}}},
        {"slippage in percent",
         {Bar(100, 1), Bar(103, 0, 2)},
         [](SystemSatz& s) {
             s.Ausfuehrung[1].Slippage = 1;
             s.Ausfuehrung[1].SlippageInProzent = 1;
         },
         {{1, 1, 101, 0}, {2, 2, 103, 1}}},
        {"PT needs the whole bar beyond the target",
         {Bar(100, 1), B(104, 106, 101), B(106, 107, 105)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopPT, 5); },
         {{1, 1, 100, 0}, {2, 3, 105, 2}}},
        {"MM with delay 0 exits on the hit bar at the close",
         {Bar(100, 1), B(99, 100, 97.5)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopMM, 2); },
         {{1, 1, 100, 0}, {2, 2, 99, 4}}},
        {"MM with delay 2 collects the exit condition on the way",
         {Bar(100, 1), Bar(100), Bar(100), B(99, 100, 97.5), B(98, 99, 97.9, 0, 2), B(97, 98, 96)},
         [](SystemSatz& s) {
             stopAn(s, 1, trev::kStopMM, 2);
             s.Ausfuehrung[1].Verzoegerung = 2;
         },
         {{1, 3, 100, 0}, {2, 6, 97, 5}}},
        {"BE activates and exits on the same bar",
         {Bar(100, 1), B(103, 103.5, 102.8), Bar(104)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopBE, 3); },
         {{1, 1, 100, 0}, {2, 2, 103, 8}}},
        {"TR without floor follows the highs",
         {Bar(100, 1), B(100.5, 101, 99.5), B(102.5, 103, 100), B(101, 102, 100.5)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopTR, 2); },
         {{1, 1, 100, 0}, {2, 4, 101, 16}}},
        {"TR with a floor keeps its first level until the floor is passed",
         {Bar(100, 1), B(100.5, 101, 99.5), B(102.5, 103, 100), B(101, 102, 100.5)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopTR, 2, 5); },
         {{1, 1, 100, 0}}},
        {"IN fires on the third bar after the entry",
         {Bar(100, 1), B(100.5, 101, 100), B(100.5, 101.5, 100), B(101, 101.5, 100), Bar(101)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopIN, 2, 3); },
         {{1, 1, 100, 0}, {2, 4, 101, 32}}},
        {"IN ends when its level is reached",
         {Bar(100, 1), B(100.5, 101, 100), B(101.5, 102, 100), B(101, 101.5, 100), Bar(101)},
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopIN, 2, 3); },
         {{1, 1, 100, 0}}},
        {"two rules on one bar add their bits",
         {Bar(100, 1), B(100.5, 101, 100), B(98.5, 100, 98.8)},
         [](SystemSatz& s) {
             stopAn(s, 1, trev::kStopMM, 1);
             stopAn(s, 1, trev::kStopTR, 1);
         },
         {{1, 1, 100, 0}, {2, 3, 98.5f, 20}}},
        {"an open position is closed on the last bar",
         {Bar(100, 1), Bar(101), Bar(102)},
         nichts,
         {{1, 1, 100, 0}, {2, 3, 102, 128}},
         2,
         1},
        {"SHORT PT",
         {Bar(100, 3), B(95, 96, 94), B(94, 95, 93)},
         [](SystemSatz& s) { stopAn(s, 2, trev::kStopPT, 5); },
         {{3, 1, 100, 0}, {4, 3, 95, 2}},
         1},
        {"SHORT MM",
         {Bar(100, 3), B(101, 102.5, 100)},
         [](SystemSatz& s) { stopAn(s, 2, trev::kStopMM, 2); },
         {{3, 1, 100, 0}, {4, 2, 101, 4}},
         1},
        {"two trades a day at most",
         [] {
             auto t = bttest::Tag({Bar(100, 1), Bar(101, 0, 2), Bar(102, 1), Bar(103, 0, 2), Bar(104, 1), Bar(105, 0, 2)});
             Balken morgen = Bar(106, 1);
             morgen.tag = 2;
             t.push_back(morgen);
             return t;
         }(),
         [](SystemSatz& s) { stopAn(s, 1, trev::kStopTradesJeTag, 2); },
         {{1, 1, 100, 0}, {2, 2, 101, 1}, {1, 3, 102, 0}, {2, 4, 103, 1}, {1, 7, 106, 0}}},
    };
    for (const Szenario& f : faelle) {
        SCOPED_TRACE(f.name);
        lade(f.bars);
        SystemSatz s = bttest::Signalsystem();
        f.stell(s);
        system(s);
        m.einst.Seitenwahl = f.seitenwahl;
        m.einst.OffenePositionEinrechnen = f.offenEinrechnen;
        rechne();
        EXPECT_EQ(gebucht(), f.erwartet);
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Backtest, TradingTimeFiltersEntrySignals)
{
    struct Fall {
        int stunde, minute;
        bool einstieg;
    };
    const Fall faelle[] = {{9, 15, false}, {9, 45, true}, {17, 0, true}, {17, 15, false}};
    for (const Fall& f : faelle) {
        Balken a = Bar(100, 1), b = Bar(101);
        a.stunde = f.stunde;
        a.minute = f.minute;
        b.stunde = 18;
        lade({a, b});
        SystemSatz s = bttest::Signalsystem();
        stopAn(s, 1, trev::kStopTT, 9.30f, 17.00f);
        trev::SetzeStopZeiten(s, 1);
        system(s);
        m.einst.Seitenwahl = 2;
        rechne();
        EXPECT_EQ(m.TradeAnzahl, f.einstieg ? 1 : 0) << f.stunde << ":" << f.minute;
    }
}

TEST_F(Backtest, OvernightExitsByHourAndByTheDaysLastBar)
{
    auto zeit = [](Balken b, int tag, int h, int mi) {
        b.tag = tag;
        b.stunde = h;
        b.minute = mi;
        return b;
    };
    struct Fall {
        const char* name;
        std::vector<Balken> bars;
        int16_t verzoegerung;
        std::vector<Trade> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"at the overnight hour",
         {zeit(Bar(100, 1), 1, 17, 0), zeit(Bar(101), 1, 17, 15), zeit(Bar(102), 1, 17, 30), zeit(Bar(103), 1, 17, 45),
          zeit(Bar(104), 2, 10, 0)},
         0,
         {{1, 1, 100, 0}, {2, 3, 102, 64}}},
        {"on the bar before the day's last bar",
         {zeit(Bar(100, 1), 1, 10, 0), zeit(Bar(101), 1, 11, 0), zeit(Bar(102), 1, 12, 0), zeit(Bar(103), 2, 10, 0),
          zeit(Bar(104), 2, 11, 0), zeit(Bar(105), 2, 12, 0)},
         0,
         {{1, 1, 100, 0}, {2, 2, 101, 64}}},
        {"with delay 1 closed on the day's last bar",
         {zeit(Bar(100, 1), 1, 10, 0), zeit(Bar(101), 1, 11, 0), zeit(Bar(102), 1, 12, 0), zeit(Bar(103), 1, 13, 0),
          zeit(Bar(104), 2, 10, 0), zeit(Bar(105), 2, 11, 0), zeit(Bar(106), 2, 12, 0)},
         1,
         {{1, 2, 101, 0}, {2, 4, 103, 64}}},
        {"an exit on the next morning is booked on the evening before",
         {zeit(Bar(100, 1), 1, 16, 0), zeit(Bar(101), 1, 17, 0), zeit(Bar(102), 1, 17, 45), zeit(Bar(103), 2, 10, 0),
          zeit(Bar(104), 2, 11, 0), zeit(Bar(105), 2, 12, 0)},
         1,
         {{1, 2, 101, 0}, {2, 3, 102, 64}}},
    };
    for (const bool numerisch : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (numerisch ? " (date values)" : " (time texts)"));
            lade(f.bars, numerisch);
            SystemSatz s = bttest::Signalsystem();
            stopAn(s, 1, trev::kStopOV, 17.30f);
            trev::SetzeStopZeiten(s, 1);
            s.Ausfuehrung[1].Verzoegerung = f.verzoegerung;
            system(s);
            m.einst.Seitenwahl = 2;
            rechne();
            EXPECT_EQ(gebucht(), f.erwartet);
        }
    }
}

TEST_F(Backtest, CommissionOfTheLoadedFileIsCharged)
{
    struct Fall {
        float kommission;
        int16_t prozent;
        float erwartet;
        const char* zeile;
    };
    const Fall faelle[] = {{0.5f, 0, 0.5f, "Trades: 1 G/V incl.Com: 2.5 Comissions: .5"},
                           {0.1f, 1, 0.103f, "Trades: 1 G/V incl.Com: 2.897 Comissions: .103"}};
    for (const Fall& f : faelle) {
        lade({Bar(100, 1), Bar(103, 0, 2)});
        SystemSatz s = bttest::Signalsystem();
        // The system's own commission fields take no part.
        s.Ausfuehrung[1].Commission = 7;
        s.Ausfuehrung[1].CommissionInProzent = 1;
        system(s);
        m.einst.Seitenwahl = 2;
        m.Kommission = f.kommission;
        m.KommissionInProzent = f.prozent;
        trev::Zeilenliste liste;
        const trev::ErgebnisSatz e = rechne(&liste);
        EXPECT_FLOAT_EQ(e.GV[1], 3);
        EXPECT_FLOAT_EQ(e.Kommission[1], f.erwartet);
        EXPECT_EQ(e.Trades[1], 1);
        EXPECT_NEAR(e.Netto(), 3 - f.erwartet, 1e-6);
        ASSERT_GT(liste.zeilen.size(), 7u);
        EXPECT_EQ(liste.zeilen[7], f.zeile);
        // The equity after the exit: the result less the commission.
        EXPECT_FLOAT_EQ(m.bt.KapitalLong.at(2, 0), 3 - f.erwartet);
    }
}

TEST_F(Backtest, TheListShowsTradesPassTailsAndTotals)
{
    lade({Bar(100), Bar(101, 1), Bar(102), Bar(103, 0, 2), Bar(104)});
    system(bttest::Signalsystem());
    m.einst.Seitenwahl = 2;
    trev::Zeilenliste liste;
    rechne(&liste);
    const std::vector<std::string> erwartet = {
        "", "", "",
        "LONG   \t      2 010324100000 101.00",
        "XLONG \t      4 010324100000 103.00 2.0000\tClose",
        "aktueller Kurs:  104 Status: OUT",
        "Aktivierte Stops: Close",
        "Trades: 1 G/V incl.Com: 2 Comissions: 0",
        "Positiv: 1 Consec: 0 Prof.: 2 Max.Profit: 2",
        "Negativ: 0 Consec: 0 Prof.: 0 Max.Verlust: 0",
        "",
        "aktueller Kurs:  104 Status: OUT",
        "Aktivierte Stops: Close",
        "Trades: 0 G/V incl.Com: 0 Comissions: 0",
        "Positiv: 0 Consec: 0 Prof.: 0 Max.Profit: 0",
        "Negativ: 0 Consec: 0 Prof.: 0 Max.Verlust: 0",
        "",
        "Gesamtergebnis LONG/SHORT",
        "Trades gesamt:  1",
        "Pos/Neg :  1/ 0 V=0     ",
        "Comissions g.:  0",
        "G/V gesamt   :  2",
        "Avg Win/Loss :  0",
    };
    EXPECT_EQ(liste.zeilen, erwartet);
}

TEST_F(Backtest, RunsOfWinsAndLossesAndTheirRatio)
{
    // Three wins, two losses, four wins: the last run is still going when the pass ends.
    std::vector<Balken> bars;
    const double ergebnisse[] = {1, 2, 1, -1, -3, 2, 0, 1, 1};
    for (double r : ergebnisse) {
        bars.push_back(Bar(100, 1));
        bars.push_back(Bar(100 + r, 0, 2));
    }
    lade(bars);
    system(bttest::Signalsystem());
    m.einst.Seitenwahl = 2;
    trev::Zeilenliste liste;
    const trev::ErgebnisSatz e = rechne(&liste);
    EXPECT_EQ(e.PositiveTrades, 7);  // a result of 0 counts as a win
    EXPECT_EQ(e.NegativeTrades, 2);
    const auto zeile = [&](const std::string& anfang) {
        for (const auto& z : liste.zeilen)
            if (z.rfind(anfang, 0) == 0) return z;
        return std::string();
    };
    EXPECT_EQ(zeile("Positiv:"), "Positiv: 7 Consec: 3 Prof.: 8 Max.Profit: 2");
    EXPECT_EQ(zeile("Negativ:"), "Negativ: 2 Consec: 2 Prof.:-4 Max.Verlust:-3");
    // (8 / 7) / (-4 / 2)
    EXPECT_EQ(zeile("Avg Win/Avg Loss:"), "Avg Win/Avg Loss:" + trev::Text5Stellen((8.0 / 7) / (-2.0)));
    EXPECT_EQ(e.AvgWinLoss[1], -1);
}

TEST_F(Backtest, SidesMissingConditionsAndMinimumBars)
{
    lade({Bar(100, 1), Bar(101, 3), Bar(102, 0, 2), Bar(103, 0, 4)});
    SystemSatz s = bttest::Signalsystem();
    system(s);
    m.einst.Seitenwahl = 1;
    rechne();
    EXPECT_EQ(gebucht(), (std::vector<Trade>{{3, 2, 101, 0}, {4, 4, 103, 1}}));
    for (int32_t b = 1; b <= 4; ++b) EXPECT_EQ(m.bt.KapitalLong.at(b, 0), 0.0f);

    // A missing GO LONG, outside a macro: one notice, no LONG trade, the SHORT pass as before.
    s.Bedingungen[1].clear();
    system(s);
    m.einst.Seitenwahl = 0;
    rechne();
    EXPECT_EQ(meldungen, std::vector<std::string>{"Keine Gleichung für Go Long!"});
    EXPECT_EQ(gebucht(), (std::vector<Trade>{{3, 2, 101, 0}, {4, 4, 103, 1}}));

    // Min.Tage beyond the range: no bar is processed.
    m.AktSystem.MinTageWert = 9;
    rechne();
    EXPECT_EQ(m.TradeAnzahl, 0);
    for (int32_t b = 1; b <= 4; ++b) EXPECT_EQ(m.bt.KapitalShort.at(b, 0), 0.0f);
}

TEST_F(Backtest, LoadOnlyAndEarlyEndsLeaveTheResults)
{
    lade({Bar(100, 1), Bar(103, 0, 2)});
    system(bttest::Signalsystem());
    m.einst.Seitenwahl = 2;
    const trev::ErgebnisSatz erste = rechne();
    ASSERT_EQ(m.TradeAnzahl, 2);
    SystemSatz neu = bttest::Signalsystem();
    neu.Name = "Neu";
    system(neu);
    trev::ErgebnisSatz e = erste;
    trev::RechneSystem(m, n, 0, nullptr, nullptr, e, 1, 1);
    EXPECT_EQ(m.AktSystem.Name, "Neu");
    EXPECT_EQ(m.Arbeitssystem.Name, "Neu");
    EXPECT_EQ(m.TradeAnzahl, 2);
    EXPECT_EQ(m.BacktestLaeuft, 0);
    EXPECT_EQ(e.GV[1], erste.GV[1]);
    // An empty range.
    m.BisBar = 0;
    trev::RechneSystem(m, n, 0, nullptr, nullptr, e, 1, 0);
    EXPECT_EQ(m.TradeAnzahl, 2);
    EXPECT_EQ(m.BacktestLaeuft, 0);
}

TEST_F(Backtest, MarkedFormulasAreOffDuringAnOptimisation)
{
    lade({Bar(100), Bar(101), Bar(102), Bar(103)});
    SystemSatz s = bttest::Signalsystem();
    s.Formeln[1] = "C*2 '# nur im Bild";
    s.Bedingungen[1] = "I1>0";
    system(s);
    m.einst.Seitenwahl = 2;
    rechne(nullptr, 0);
    EXPECT_EQ(m.TradeAnzahl, 0);
    EXPECT_EQ(m.FormelMatrix1.at(2, 1), 0.0f);
    rechne(nullptr, 1);
    EXPECT_EQ(m.TradeAnzahl, 1);
    EXPECT_EQ(m.FormelMatrix1.at(2, 1), 202.0f);
}

TEST_F(Backtest, FormulaStopWordsActOnTheWorkingCopy)
{
    lade({Bar(100, 1), B(98.5, 100, 97.9)});
    SystemSatz s = bttest::Signalsystem();
    s.Formeln[11] = "SETSTOP_MMB(1,1,2,0)";
    s.Formeln[12] = "SET_PTLP1(3)";
    system(s);
    m.einst.Seitenwahl = 2;
    rechne();
    EXPECT_EQ(gebucht(), (std::vector<Trade>{{1, 1, 100, 0}, {2, 2, 98.5f, 4}}));
    for (size_t sd = 1; sd <= 2; ++sd) EXPECT_EQ(m.Arbeitssystem.Stops[sd][trev::kStopMM], (trev::StopSatz{1, 1, 2, 0, {}}));
    EXPECT_EQ(m.Arbeitssystem.Stops[1][trev::kStopPT].P1, 3.0f);
    EXPECT_EQ(m.AktSystem.Stops[1][trev::kStopMM].ON, 0);
    EXPECT_EQ(m.AktSystem.Stops[1][trev::kStopPT].P1, 0.0f);
}

TEST_F(Backtest, AStopSetBringsItsTradingTimeButNotItsCommission)
{
    Balken a = Bar(100, 1), b = Bar(101, 1), c = Bar(102, 0, 2);
    a.stunde = 9;
    b.stunde = 10;
    c.stunde = 11;
    lade({a, b, c});
    system(bttest::Signalsystem());
    m.einst.Seitenwahl = 2;
    m.Kommission = 0.5f;
    SystemSatz set;
    stopAn(set, 1, trev::kStopTT, 9.30f, 17.00f);
    set.Ausfuehrung[1].Ausfuehrungskurs = "C";
    set.Ausfuehrung[1].Commission = 9;
    trev::SchreibStopdatei("TAGSUEBER", set);
    ASSERT_TRUE(trev::LiesStopdatei("TAGSUEBER", m.GeladenesStopset));
    m.StopsetAktiv = 1;
    const trev::ErgebnisSatz e = rechne();
    EXPECT_EQ(gebucht(), (std::vector<Trade>{{1, 2, 101, 0}, {2, 3, 102, 1}}));
    EXPECT_FLOAT_EQ(e.Kommission[1], 0.5f);
    m.StopsetAktiv = 0;
    rechne();
    EXPECT_EQ(trades()[0].Bar, 1);
}

TEST_F(Backtest, TheTradeListGrowsInStepsOf100)
{
    for (const int paare : {101, 150}) {
        std::vector<Balken> bars;
        for (int i = 0; i < paare; ++i) {
            bars.push_back(Bar(100, 1));
            bars.push_back(Bar(101, 0, 2));
        }
        lade(bars);
        system(bttest::Signalsystem());
        m.einst.Seitenwahl = 2;
        rechne();
        EXPECT_EQ(m.TradeAnzahl, 2 * paare);
        EXPECT_EQ(m.bt.TradeKapazitaet, paare == 101 ? 300 : 400);
        EXPECT_EQ(trades().back().Bar, 2 * paare);
    }
}

// A run keeps the list of the run before and clears only what lies past its own trades: after
// longer and shorter runs, and after one with no trade at all, the whole list (its length and
// every entry past the trades too) is what a first run of the same prices gives.
TEST_F(Backtest, ATradeListAfterLongerRunsIsTheListOfAFirstRun)
{
    auto liste = [&](int paare) {
        std::vector<Balken> bars;
        for (int i = 0; i < paare; ++i) {
            bars.push_back(Bar(100 + i % 3, 1));
            bars.push_back(Bar(101, 0, 2));
        }
        bars.push_back(Bar(100));
        lade(bars);
        system(bttest::Signalsystem());
        m.einst.Seitenwahl = 2;
        rechne();
        std::vector<std::array<double, 5>> l;
        for (const auto& t : m.bt.TradeListe) l.push_back({double(t.Art), double(t.Bar), t.Kurs, t.Ergebnis, double(t.Gruende)});
        return l;
    };
    std::map<int, std::vector<std::array<double, 5>>> erste;
    for (const int paare : {0, 3, 99, 100, 101, 250}) {
        m.bt.TradeListe = trev::Backtestdaten{}.TradeListe;
        erste[paare] = liste(paare);
    }
    for (const int paare : {250, 101, 3, 250, 0, 100, 250, 99}) {
        SCOPED_TRACE(paare);
        const auto l = liste(paare);
        EXPECT_EQ(m.TradeAnzahl, 2 * paare);
        EXPECT_EQ(l, erste[paare]);
    }
}

// Bars on which nothing happens are walked in a tight loop unless a side has a daily trade limit;
// a limit that never binds must leave every figure as it is.
TEST_F(Backtest, QuietBarsBookWhatTheFullBarStepBooks)
{
    std::vector<Balken> bars;
    for (int i = 0; i < 400; ++i) {
        const double c = 100 + 5 * std::sin(i / 7.0) + (i % 5) * 0.2;
        const float signal = i % 37 == 3 ? 1.0f : i % 37 == 20 ? 3.0f : 0.0f;
        const float ende = i % 37 == 15 ? 2.0f : i % 37 == 30 ? 4.0f : 0.0f;
        bars.push_back(Viertelstunde(B(c, c + 0.8, c - 0.8, signal, ende), i));
    }
    lade(bars, true);
    struct Fall {
        const char* name;
        std::function<void(SystemSatz&)> stell;
        int16_t offenEinrechnen = 0;
    };
    const Fall faelle[] = {
        {"plain", [](SystemSatz&) {}},
        {"delay 2, slippage", [](SystemSatz& s) {
             for (int seite = 1; seite <= 2; ++seite) s.Ausfuehrung[seite].Verzoegerung = 2, s.Ausfuehrung[seite].Slippage = 0.1f;
         }},
        {"trailing and inactivity", [](SystemSatz& s) {
             stopAn(s, 1, trev::kStopTR, 1.5f);
             stopAn(s, 2, trev::kStopIN, 1, 4);
         }},
        {"open position closed at the end", [](SystemSatz& s) { s.Bedingungen[2] = "0"; }, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SystemSatz s = bttest::Signalsystem();
        f.stell(s);
        m.einst.OffenePositionEinrechnen = f.offenEinrechnen;
        auto lauf = [&](bool limit) {
            SystemSatz t = s;
            if (limit) stopAn(t, 2, trev::kStopTradesJeTag, 1e6f);
            system(t);
            return rechneAlles();
        };
        const Gerechnet schnell = lauf(false), voll = lauf(true);
        EXPECT_GT(schnell.trades.size(), 10u);
        EXPECT_EQ(schnell.trades, voll.trades);
        EXPECT_EQ(schnell.lang, voll.lang);
        EXPECT_EQ(schnell.kurz, voll.kurz);
        EXPECT_TRUE(bttest::Bitgleich(schnell.e, voll.e));
        EXPECT_EQ(schnell.liste, voll.liste);
    }
}

// The tight loop takes quiet bars several at a time: a signal on any bar of a step, a run that
// ends inside a step, a start on any bar (Min.Tage) and a bar without a close must book what
// the full step books.
TEST_F(Backtest, QuietStretchesOfEveryLengthAndStartBookAsTheFullStep)
{
    // System 1 walks quiet bars in the tight loop, system 2 (a daily limit that never binds)
    // takes every bar in the full step.
    SystemSatz t = bttest::Signalsystem();
    trev::SchreibSystem(m, 0, 1, t);
    stopAn(t, 2, trev::kStopTradesJeTag, 1e6f);
    trev::SchreibSystem(m, 0, 2, t);
    int faelle = 0;
    for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 11, 15, 16, 17, 23, 24, 25, 31, 32, 33, 40}) {
        for (int j = 1; j <= n; ++j) {
            for (const int abstand : {1, 4, 8, 9, 17}) {
                std::vector<Balken> bars;
                for (int i = 1; i <= n; ++i) {
                    const double c = i == j + 2 ? 0.0 : 50 + 3 * std::sin(i / 3.0) + (i % 7) * 0.1;
                    const float v = i == j ? 1.0f : i == n + 1 - j ? 3.0f : 0.0f;
                    const float b = i == j + abstand ? 2.0f : i == n + 1 - j + abstand / 2 ? 4.0f : 0.0f;
                    bars.push_back(Viertelstunde(B(c, c + 0.5, c - 0.5, v, b), i));
                }
                lade(bars, true);
                for (const int minTage : {1, 2, 3, 6}) {
                    SCOPED_TRACE(testing::Message() << "n " << n << " signal " << j << " exit after " << abstand
                                                    << " Min.Tage " << minTage);
                    auto lauf = [&](bool limit) {
                        m.SystemNr = limit ? 2 : 1;
                        m.AktSystem.MinTageWert = minTage;
                        return rechneAlles();
                    };
                    const Gerechnet schnell = lauf(false), voll = lauf(true);
                    ASSERT_TRUE(bttest::Bitgleich(schnell.e, voll.e));
                    ASSERT_EQ(schnell.trades, voll.trades);
                    ASSERT_EQ(schnell.lang, voll.lang);
                    ASSERT_EQ(schnell.kurz, voll.kurz);
                    ASSERT_EQ(schnell.liste, voll.liste);
                    faelle += !schnell.trades.empty();
                }
            }
        }
    }
    EXPECT_GT(faelle, 1000);
}

// The series of a run start at 0 in every run: a formula or condition that reads one computed
// after it reads 0, also when the run before left that series filled.
TEST_F(Backtest, ASeriesComputedLaterReadsAsZeroRunAfterRun)
{
    lade({Bar(100), Bar(101), Bar(102), Bar(103)});
    SystemSatz s = bttest::Signalsystem();
    s.Formeln[1] = "I2";
    s.Formeln[2] = "C";
    s.Bedingungen = {"", "K2", "C>0", "0", "0"};
    system(s);
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        rechne();
        EXPECT_EQ(m.TradeAnzahl, 0);
        for (int32_t b = 1; b <= 4; ++b) {
            EXPECT_EQ(m.FormelMatrix1.at(b, m.bt.FormelSpalte1[1]), 0.0f);
            EXPECT_EQ(m.FormelMatrix1.at(b, m.bt.FormelSpalte1[2]), m.kurse.KursMatrix.at(b, 1));
            EXPECT_NE(m.bt.BedingungMatrix.at(b, 2), 0.0f);
        }
    }
}

// The series are not cleared before a run: a condition left empty and a formula switched off
// read 0 at every bar also after a run that filled their columns.
TEST_F(Backtest, AnEmptyConditionAndASwitchedOffFormulaReadZeroAfterARunThatFilledThem)
{
    lade({Bar(100, 1), Bar(101), Bar(102, 3), Bar(101)});
    SystemSatz s = bttest::Signalsystem();
    s.Formeln[1] = "C";
    s.Formeln[2] = "H";
    s.Bedingungen[4] = "C>0";
    system(s);
    rechne(nullptr, 0);
    for (int32_t b = 1; b <= 4; ++b) ASSERT_NE(m.bt.BedingungMatrix.at(b, 4), 0.0f);
    ASSERT_EQ(m.FormelMatrix1.at(2, m.bt.FormelSpalte1[1]), 101.0f);
    s.Formeln[1] = "C '#";
    s.Bedingungen[4] = "";
    system(s);
    rechne(nullptr, 0);
    for (int32_t b = 1; b <= 4; ++b) {
        EXPECT_EQ(m.bt.BedingungMatrix.at(b, 4), 0.0f);
        EXPECT_EQ(m.FormelMatrix1.at(b, m.bt.FormelSpalte1[1]), 0.0f);
        EXPECT_EQ(m.FormelMatrix1.at(b, m.bt.FormelSpalte1[2]), m.kurse.KursMatrix.at(b, 2));
    }
}

// A column no text of the run computes holds +0 at every bar afterwards, whatever the run
// before or anyone else left in it: the unused second formula matrix is cleared in the
// drawdown's pass (blocks of 512 bars, then bar by bar), an empty condition's column at once.
// Lengths around the blocks, from bar 1 and from a later first bar; left values at the first
// and last bars, at the edges of blocks, -0, NaN and at every bar. Trades and figures stay.
TEST_F(Backtest, AColumnNoTextComputesHoldsZeroAfterTheRun)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const int32_t n : {1, 3, 511, 512, 513, 1024, 1027, 2049}) {
        std::vector<Balken> bars;
        for (int32_t i = 0; i < n; ++i) bars.push_back(Bar(100 + 5 * std::sin(i / 7.0), i % 23 == 2 ? 1.0f : 0.0f, i % 23 == 9 ? 2.0f : 0.0f));
        lade(bars);
        for (const auto& [von, ereignisse] : std::vector<std::pair<int32_t, int16_t>>{{1, 0}, {2, 0}, {1, 1}}) {
            if (von > n) continue;
            m.VonBar = von;
            // With event processing the column is cleared before the passes.
            m.einst.Multitasking = ereignisse;
            const int32_t anzahl = n - von + 1;
            SystemSatz s = bttest::Signalsystem();
            s.Formeln[1] = "C";
            s.Bedingungen[4] = "";
            system(s);
            const trev::ErgebnisSatz sauber = rechne();
            const auto trades = gebucht();
            const std::vector<std::vector<std::pair<int32_t, float>>> reste{
                {{1, 5.0f}},
                {{anzahl, -1.0f}},
                {{std::min(anzahl, 512), 7.0f}, {std::min(anzahl, 513), -0.0f}},
                {{(anzahl + 1) / 2, nan}},
                {{std::max(1, anzahl - 2), 1e-40f}},
                {},
            };
            for (size_t r = 0; r < reste.size(); ++r) {
                SCOPED_TRACE(std::to_string(n) + " bars from bar " + std::to_string(von) + ", events " +
                             std::to_string(ereignisse) + ", case " + std::to_string(r));
                ASSERT_EQ(m.FormelMatrix2.obereBar(), anzahl);
                ASSERT_GE(m.FormelMatrix2.spalten(), 1);
                for (int32_t b = 0; b <= anzahl; ++b) {
                    const float alles = b % 3 == 0 ? nan : static_cast<float>(b);
                    m.FormelMatrix2.at(b, 1) = reste[r].empty() ? alles : 0.0f;
                    m.bt.BedingungMatrix.at(b, 4) = reste[r].empty() ? alles : 0.0f;
                }
                for (const auto& [b, v] : reste[r]) m.FormelMatrix2.at(b, 1) = m.bt.BedingungMatrix.at(b, 4) = v;
                const float vorBar0 = m.FormelMatrix2.at(0, 1);
                const trev::ErgebnisSatz e = rechne();
                EXPECT_TRUE(bttest::Bitgleich(e, sauber));
                EXPECT_EQ(gebucht(), trades);
                uint32_t bits = 0;
                for (int32_t b = 1; b <= anzahl; ++b) {
                    for (const float x : {m.FormelMatrix2.at(b, 1), m.bt.BedingungMatrix.at(b, 4)}) {
                        uint32_t u;
                        std::memcpy(&u, &x, sizeof u);
                        bits |= u;
                    }
                }
                EXPECT_EQ(bits, 0u);
                // Bar 0 holds no series and stays as it was.
                EXPECT_EQ(0, std::memcmp(&vorBar0, &m.FormelMatrix2.at(0, 1), sizeof vorBar0));
            }
        }
    }
}

// A reversing system's EXIT LONG is its GO SHORT: the repeated text is computed once, the
// series and the notices come out as if it had been computed twice.
TEST_F(Backtest, ARepeatedConditionGivesItsSeriesAndNoticesAgain)
{
    lade({Bar(100, 1), Bar(101), Bar(102, 3), Bar(101), Bar(99, 1), Bar(100, 3), Bar(98)});
    auto lauf = [&](const std::array<std::string, 5>& bedingungen) {
        SystemSatz s = bttest::Signalsystem();
        s.Bedingungen = bedingungen;
        system(s);
        meldungen.clear();
        rechne();
        std::vector<float> k;
        for (int i = 1; i <= 4; ++i)
            for (int32_t b = 1; b <= 7; ++b) k.push_back(m.bt.BedingungMatrix.at(b, i));
        return std::make_tuple(gebucht(), k, meldungen);
    };
    // The same conditions, the repeated ones written so that they differ as texts.
    const auto einmal = lauf({"", "V=1", "V=3", "V=3", "V=1"});
    const auto zweimal = lauf({"", "V=1", "V=3", "(V=3)", "(V=1)"});
    EXPECT_EQ(std::get<0>(einmal).size(), 7u);
    EXPECT_EQ(std::get<0>(einmal), std::get<0>(zweimal));
    EXPECT_EQ(std::get<1>(einmal), std::get<1>(zweimal));
    // An unknown word in the repeated text: its notice per computation, when the system is read,
    // when its work rows are counted and when it runs.
    const auto hinweise = lauf({"", "V=1", "V=3 OR FOO(C)", "V=3 OR FOO(C)", "V=1"});
    EXPECT_EQ(std::get<2>(hinweise), std::vector<std::string>(6, "Der Formelteil FOO ist unbekannt!"));
}

// A repeated condition's column is a copy of the first one's, written past the caches in a long
// run, and the SHORT pass reads the first one in its place: around that length, from bar 1 and
// from a later first bar (other alignments of the columns), the columns, the equity, the trades
// and the figures are those of the same conditions computed each.
TEST_F(Backtest, ARepeatedConditionOfALongRunGivesTheSeriesOfOneComputedAgain)
{
    for (const int32_t n : {trev::kStromAb - 1, trev::kStromAb, trev::kStromAb + 1, trev::kStromAb + 2, trev::kStromAb + 19}) {
        std::vector<Balken> bars;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t t = i % 29;
            bars.push_back(B(100 + 5 * std::sin(i / 7.0) + (i % 5) * 0.2, 0, 0, t == 3 ? 1.0f : t == 17 ? 3.0f : 0.0f));
        }
        lade(bars, true);
        for (const int32_t von : {1, 2, 4}) {
            SCOPED_TRACE(std::to_string(n) + " bars from bar " + std::to_string(von));
            m.VonBar = von;
            auto lauf = [&](const std::array<std::string, 5>& bedingungen) {
                SystemSatz s = bttest::Signalsystem();
                s.Bedingungen = bedingungen;
                system(s);
                const trev::ErgebnisSatz e = rechne();
                std::vector<float> reihen;
                for (int i = 1; i <= 4; ++i)
                    for (int32_t b = 0; b <= m.bt.BedingungMatrix.obereBar(); ++b) reihen.push_back(m.bt.BedingungMatrix.at(b, i));
                for (const trev::Kursmatrix* k : {&m.bt.KapitalLong, &m.bt.KapitalShort, &m.bt.KapitalGesamt})
                    for (int32_t b = 0; b <= k->obereBar(); ++b) reihen.push_back(k->at(b, 0));
                return std::make_tuple(e, reihen, gebucht());
            };
            const auto kopiert = lauf({"", "V=1", "V=3", "V=3", "V=1"});
            const auto gerechnet = lauf({"", "V=1", "V=3", "(V=3)", "(V=1)"});
            const auto& [e1, r1, t1] = kopiert;
            const auto& [e2, r2, t2] = gerechnet;
            ASSERT_EQ(r1.size(), r2.size());
            EXPECT_EQ(0, std::memcmp(r1.data(), r2.data(), sizeof(float) * r1.size()));
            EXPECT_TRUE(bttest::Bitgleich(e1, e2));
            EXPECT_EQ(t1, t2);
            EXPECT_GT(t1.size(), 30000u);
        }
    }
}

// The exponential averages of a system none of whose formulas reads another's series run side
// by side: the formula columns, the conditions, the trades and the figures are those of the same
// formulas one by one (a formula that reads I1 turns that off), over bars with missing closes;
// the odd third average waits for the end of the formulas. Run twice: the columns were full.
TEST_F(Backtest, AveragesSideBySideGiveTheRunOfTheFormulasOneByOne)
{
    std::vector<Balken> bars;
    for (int i = 0; i < 203; ++i) bars.push_back(Bar(i < 3 || i % 23 == 5 ? 0.0 : 100 + 4 * std::sin(i / 6.0) + (i % 7) * 0.1));
    lade(bars);
    SystemSatz s = bttest::Signalsystem();
    s.Formeln[1] = "MOV(C,5,1)";
    s.Formeln[2] = "MOV(C,20,1)";
    s.Formeln[3] = "MOV(H,9,1)";
    s.Bedingungen = {"", "I1>I2", "I1<I2", "I1<I2", "I1>I2"};
    auto lauf = [&](const std::string& vierte) {
        s.Formeln[4] = vierte;
        system(s);
        std::vector<trev::ErgebnisSatz> e;
        std::vector<float> reihen;
        for (int mal = 0; mal < 2; ++mal) {
            e.push_back(rechne());
            for (int f = 1; f <= 3; ++f)
                for (int32_t b = 1; b <= 203; ++b) reihen.push_back(m.FormelMatrix1.at(b, m.bt.FormelSpalte1[f]));
            for (int i = 1; i <= 4; ++i)
                for (int32_t b = 1; b <= 203; ++b) reihen.push_back(m.bt.BedingungMatrix.at(b, i));
        }
        return std::make_tuple(e, reihen, gebucht());
    };
    const auto nebeneinander = lauf("C"), einzeln = lauf("I1*0+C");
    const auto& [e1, r1, t1] = nebeneinander;
    const auto& [e2, r2, t2] = einzeln;
    ASSERT_EQ(r1.size(), r2.size());
    EXPECT_EQ(0, std::memcmp(r1.data(), r2.data(), sizeof(float) * r1.size()));
    for (size_t i = 0; i < e1.size(); ++i) EXPECT_TRUE(bttest::Bitgleich(e1[i], e2[i])) << i;
    EXPECT_EQ(t1, t2);
    EXPECT_GT(t1.size(), 10u);
    EXPECT_EQ(m.FormelMatrix1.at(3, m.bt.FormelSpalte1[1]), 0.0f);
    EXPECT_NE(m.FormelMatrix1.at(4, m.bt.FormelSpalte1[3]), 0.0f);
}

// The demo's crossing of a 10 and a 30 bar average, its slow average written in ways that read
// the fast one's series (the formulas then run one by one): adding I1 less the fast average
// adds 0 at every bar only when I1 holds that average there. Operators have no precedence:
// "+I1*0" multiplies the whole sum before it by 0, so that slow line is 0 on every bar and the
// averages never cross it; grouped, "+(I1*0)" adds 0 and the run is the plain one to the bit.
TEST_F(Backtest, ASlowAverageThatReadsTheFastOneTradesAsItsTextReads)
{
    std::vector<Balken> bars;
    for (int i = 0; i < 2000; ++i)
        bars.push_back(Bar(100 + 8 * std::sin(i / 15.0) + 3 * std::sin(i / 4.0) + (i % 13) * 0.05));
    lade(bars);
    SystemSatz s = bttest::Signalsystem();
    s.Formeln[1] = "MOV(C,10,0)";
    s.Bedingungen = {"", "CROSSUP(I1,I2,1)", "CROSSDOWN(I1,I2,1)", "CROSSDOWN(I1,I2,1)", "CROSSUP(I1,I2,1)"};
    auto lauf = [&](const char* langsam) {
        s.Formeln[2] = langsam;
        system(s);
        const trev::ErgebnisSatz e = rechne();
        std::vector<float> reihen;
        for (int32_t b = 1; b <= 2000; ++b) reihen.push_back(m.FormelMatrix1.at(b, m.bt.FormelSpalte1[2]));
        for (int i = 1; i <= 4; ++i)
            for (int32_t b = 1; b <= 2000; ++b) reihen.push_back(m.bt.BedingungMatrix.at(b, i));
        return std::make_tuple(e, reihen, gebucht());
    };
    const auto [e0, r0, t0] = lauf("MOV(C,30,0)");
    ASSERT_GT(t0.size(), 50u);
    for (const char* gleich :
         {"MOV(C,30,0)+(I1*0)", "I1*0+MOV(C,30,0)", "MOV(C,30,0)+(I1-MOV(C,10,0))", "I1-MOV(C,10,0)+MOV(C,30,0)"}) {
        SCOPED_TRACE(gleich);
        const auto [e, r, t] = lauf(gleich);
        EXPECT_TRUE(bttest::Bitgleich(e, e0));
        EXPECT_EQ(0, std::memcmp(r.data(), r0.data(), sizeof(float) * r.size()));
        EXPECT_EQ(t, t0);
    }
    for (const char* null : {"MOV(C,30,0)+I1*0", "C+I1*0"}) {
        SCOPED_TRACE(null);
        const auto [e, r, t] = lauf(null);
        EXPECT_TRUE(std::all_of(r.begin(), r.begin() + 2000, [](float x) { return x == 0.0f; }));
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(e.Trades[1] + e.Trades[2], 0);
    }
}

TEST(BacktestErgebnis, DrawdownOfTheTotalEquity)
{
    struct Fall {
        std::vector<float> kapital;
        float maximum;
        int32_t tief;
        float mittel, proBar;
    };
    const Fall faelle[] = {
        {{50, 35, 60}, 15, 1, 15, 5},
        // Starting at 0 and only falling: no ratio while the peak is 0.
        {{0, -5, -8}, 8, 0, 0, 13.0f / 3},
    };
    for (const Fall& f : faelle) {
        trev::Backtestdaten bt;
        const auto n = static_cast<int32_t>(f.kapital.size());
        for (trev::Kursmatrix* k : {&bt.KapitalLong, &bt.KapitalShort, &bt.KapitalGesamt}) k->dimensioniere(n, 0);
        for (int32_t b = 1; b <= n; ++b) {
            bt.KapitalLong.at(b, 0) = f.kapital[static_cast<size_t>(b - 1)] / 2;
            bt.KapitalShort.at(b, 0) = f.kapital[static_cast<size_t>(b - 1)] / 2;
        }
        trev::ErgebnisSatz e;
        trev::Drawdowns(bt, n, e);
        EXPECT_FLOAT_EQ(bt.KapitalGesamt.at(2, 0), f.kapital[1]);
        EXPECT_FLOAT_EQ(e.MaxDrawdown, f.maximum);
        EXPECT_EQ(e.TiefeDrawdowns, f.tief);
        EXPECT_FLOAT_EQ(e.MittlererTieferDrawdown, f.mittel);
        EXPECT_FLOAT_EQ(e.DrawdownProBar, f.proBar);
    }
}

// The figures as the bar-by-bar rule gives them, to the bit, on equities that take the
// block steps (rising with shallow drawdowns, over several blocks and a tail) and on those
// that leave blocks to the bar loop: deep drawdowns, peaks of 0 and below 0, drawdowns at the
// threshold, totals of 0, tiny and huge values, NaN and infinity.
TEST(BacktestErgebnis, DrawdownFiguresAsBarByBar)
{
    auto barweise = [](const std::vector<float>& g, trev::ErgebnisSatz& e) {
        double spitze = -999999, maximum = 0, tiefSumme = 0, summe = 0, verhaeltnis = 0;
        int32_t tief = 0;
        const auto n = static_cast<int32_t>(g.size()) - 1;
        for (int32_t b = 1; b <= n; ++b) {
            if (spitze >= g[static_cast<size_t>(b)]) {
                const double dd = spitze - g[static_cast<size_t>(b)];
                summe += dd;
                if (spitze != 0) verhaeltnis = dd / spitze;
                if (dd > maximum) maximum = dd;
                if (verhaeltnis > 0.2) ++tief, tiefSumme += dd;
            } else {
                spitze = g[static_cast<size_t>(b)];
            }
        }
        e.DrawdownProBar = static_cast<float>(summe / n);
        e.MaxDrawdown = static_cast<float>(maximum);
        e.TiefeDrawdowns = tief;
        e.MittlererTieferDrawdown = static_cast<float>(tiefSumme / std::max(1, tief));
    };
    // One pair of sides: the total and the figures against the bar-by-bar rule, also in a model
    // that only gives results, whose total lies over the LONG equity (each step must read both
    // sides of its bars before it writes their totals).
    auto pruefe = [&barweise](const std::vector<float>& lang, const std::vector<float>& kurz, const std::string& name) {
        const auto n = static_cast<int32_t>(lang.size()) - 1;
        for (const bool nurErgebnisse : {false, true}) {
            trev::Backtestdaten bt;
            bt.NurErgebnisse = nurErgebnisse;
            for (trev::Kursmatrix* m : {&bt.KapitalLong, &bt.KapitalShort}) m->dimensioniere(n, 0);
            if (!nurErgebnisse) bt.KapitalGesamt.dimensioniere(n, 0);
            std::vector<float> gesamt(static_cast<size_t>(n) + 1);
            for (int32_t b = 1; b <= n; ++b) {
                const auto i = static_cast<size_t>(b);
                bt.KapitalLong.at(b, 0) = lang[i];
                bt.KapitalShort.at(b, 0) = kurz[i];
                gesamt[i] = lang[i] + kurz[i];
            }
            trev::ErgebnisSatz soll, ist;
            barweise(gesamt, soll);
            trev::Drawdowns(bt, n, ist);
            SCOPED_TRACE(name + ", " + std::to_string(n) + " bars" + (nurErgebnisse ? ", only results" : ""));
            ASSERT_TRUE(bttest::Bitgleich(ist, soll)) << ist.DrawdownProBar << " " << soll.DrawdownProBar << " / "
                                                      << ist.MaxDrawdown << " " << soll.MaxDrawdown << " / "
                                                      << ist.TiefeDrawdowns << " " << soll.TiefeDrawdowns;
            const trev::Kursmatrix& summe = nurErgebnisse ? bt.KapitalLong : bt.KapitalGesamt;
            for (int32_t b = 1; b <= n; ++b)
                ASSERT_EQ(std::memcmp(summe.spalte(0) + b, &gesamt[static_cast<size_t>(b)], sizeof(float)), 0) << b;
        }
    };
    uint64_t zufall = 7;
    auto wurf = [&zufall] {
        zufall = zufall * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(zufall >> 11) / 9007199254740992.0;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int art = 0; art < 11; ++art) {
        for (int wiederholung = 0; wiederholung < 30; ++wiederholung) {
            const auto n = static_cast<int32_t>(1 + wurf() * (art < 3 || art == 5 || art == 10 ? 6000 : 2500));
            const double skala = std::pow(10.0, std::floor(wurf() * 10) - 3);
            std::vector<float> lang(static_cast<size_t>(n) + 1), kurz(lang);
            double x = 0, y = 0;
            for (int32_t b = 1; b <= n; ++b) {
                const auto i = static_cast<size_t>(b);
                // Rising with shallow drawdowns: the block steps take these.
                const bool steigend = art < 3 || art == 5 || art == 10;
                x += (steigend ? wurf() - 0.3 : wurf() - 0.5) * skala;
                y = (steigend ? 0.05 : 1.0) * std::sin(b / 9.0) * skala;
                float l = static_cast<float>(art == 1 ? 1e6 + x : art == 2 ? 1 + x : x), k = static_cast<float>(y);
                if (art == 3 && wurf() < 0.1) l = k = 0;
                if (art == 4 && wurf() < 0.02) l = -k;
                if (art == 5 && wurf() < 0.0005) l = wurf() < 0.5 ? nan : (wurf() < 0.5 ? inf : -inf);
                if (art == 6 && b > 1 && wurf() < 0.5) {
                    // Totals at 0.8 of the previous total and right beside it: the threshold itself.
                    const float vor = lang[i - 1] + kurz[i - 1];
                    l = std::nextafter(vor * 0.8f, wurf() < 0.5 ? inf : -inf);
                    k = 0;
                }
                if (art == 7) l *= 1e-38f, k *= 1e-38f;
                if (art == 8 && b < n / 2) l = k = 0;
                if (art == 9) l = -std::fabs(l) - 1, k = 0;
                if (art == 10 && b > 1 && wurf() < 0.002) {
                    // A rising total that drops once to near 0.8 of the one before.
                    l = static_cast<float>((lang[i - 1] + kurz[i - 1]) * (0.79 + wurf() * 0.02));
                    k = 0;
                }
                lang[i] = l;
                kurz[i] = k;
            }
            pruefe(lang, kurz, "art " + std::to_string(art));
        }
    }
    // A rising total with drops to fractions of its peak around the threshold, each on either
    // side of it by a float.
    {
        std::vector<float> lang(4001), kurz(4001);
        const double tiefen[] = {0.19, 0.199, 0.2, 0.2001, 0.201, 0.21, 0.25, 0.9};
        for (size_t b = 1; b <= 4000; ++b) {
            lang[b] = 1000 + static_cast<float>(b) * 0.75f;
            if (b % 37 == 0) {
                const float spitze = lang[b - 1], tief = static_cast<float>(spitze * (1 - tiefen[b / 37 % 8]));
                lang[b] = b % 3 == 0 ? tief : std::nextafter(tief, b % 3 == 1 ? 0.0f : inf);
            }
        }
        pruefe(lang, kurz, "drops around the threshold");
    }
    // A deep drawdown, then only new peaks, NaN, a peak of 0 and drawdowns below it: they keep
    // the depth of the deep one.
    {
        std::vector<float> lang(1101), kurz(1101);
        for (size_t b = 1; b <= 512; ++b) lang[b] = 100 + static_cast<float>(b);
        lang[500] = 10;
        for (size_t b = 501; b <= 512; ++b) lang[b] = 700 + static_cast<float>(b);
        lang[513] = nan;
        for (size_t b = 515; b <= 1100; ++b) lang[b] = -1;
        pruefe(lang, kurz, "peak of 0 after a deep drawdown");
    }
    // A deep drawdown, rising bars, shallow drawdowns over a whole block, then NaN, a peak of 0
    // and a drawdown below it: that one keeps the depth of the last drawdown before it.
    std::vector<float> lang(1601), kurz(1601);
    lang[1] = 100;
    lang[2] = 10;
    for (size_t b = 3; b <= 512; ++b) lang[b] = 100 + static_cast<float>(b);
    lang[511] = 600;
    for (size_t b = 513; b <= 1024; ++b) lang[b] = 1000 + static_cast<float>(b) - (b % 2 ? 2.0f : 0.0f);
    lang[1025] = nan;
    for (size_t b = 1027; b <= 1600; ++b) lang[b] = -1;
    pruefe(lang, kurz, "peak of 0 after shallow drawdowns");
}

TEST(BacktestErgebnis, StopTextJoinsCodesOrNames)
{
    EXPECT_EQ(trev::StopText(6, 1), "PT/MM");
    EXPECT_EQ(trev::StopText(128, 0), "Close Last Open Position");
    EXPECT_EQ(trev::StopText(0, 1), "");
    EXPECT_EQ(trev::StopText(20, 2), "Money Management/Trailing");
    EXPECT_EQ(trev::StopText(255, 1), "VK/PT/MM/BE/TR/IN/OV/CX");
}

}  // namespace
