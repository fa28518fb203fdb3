// The optimiser over the real backtest and formula engine: a one-parameter system on a few bars,
// its log file and the trading-system file of the best line; runs on worker threads against the
// same runs on one thread.
#include "apps/tester/backtest/tests/backtest_fixture.h"
#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/optimiser/optimiser.h"
#include "apps/tester/optimiser/parallel_backtests.h"
#include "apps/tester/optimiser/result_lines.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_file.h"
#include "formulas/formula_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace {

class OptimiererBacktest : public bttest::BacktestFixture {
protected:
    // 3000 bars, 60 a day, a wavy close: enough crossings for every combination to trade, and
    // runs long enough that the workers compute side by side.
    void wellen()
    {
        std::vector<bttest::Balken> bars;
        for (int i = 0; i < 3000; ++i) {
            bttest::Balken b = bttest::Bar(100 + 6 * std::sin(i / 9.0) + 2 * std::sin(i / 2.5) + (i % 7) * 0.1);
            b.tag = 1 + i / 60;  // days past the 31st run on into April
            b.stunde = 9 + i % 60 / 6;
            b.minute = i % 6 * 10;
            bars.push_back(b);
        }
        lade(bars, true);
        // Every field a system names is loaded.
        m.kurse.GeladeneFelder = m.kurse.Felderliste;
    }

    // What a run leaves: the list, the points, the log file, the last run's trades, equity and
    // results, the notices and the program's log lines.
    struct Stand {
        std::vector<std::string> liste, log, meldungen, protokoll;
        std::vector<trev::OptiPunktSatz> punkte;
        std::vector<trev::TradeSatz> trades;
        std::vector<float> kapital;
        trev::ErgebnisSatz ergebnis;
        int16_t stopflag = 0;
        float fortsetzwert = 0;
        int kerne = 0;
    };

    // Runs the system (written as system 1 with the log file ERG.LOG) with the given workers.
    Stand optimiere(int kerne, const std::function<void(trev::Optimierer&)>& vorher = {})
    {
        meldungen.clear();
        m.StopAnfrage[0] = 0;
        // A run must leave its own last backtest, not one of the run before.
        m.bt = trev::Backtestdaten{};
        m.TradeAnzahl = 0;
        trev::Optimierer opt(m, n);
        opt.Kerne = kerne;
        if (vorher) vorher(opt);
        // The log counts a repeated line on its last line: a line of its own starts each run.
        const std::string marke = "Lauf " + std::to_string(++laeufe_);
        core::Log(marke);
        opt.Lauf(0);
        Stand st;
        st.liste = opt.Liste;
        EXPECT_LT(opt.OptiPunktZahl, static_cast<int32_t>(opt.OptiPunkte.size()));
        st.punkte.assign(opt.OptiPunkte.begin(), opt.OptiPunkte.begin() + std::min<size_t>(opt.OptiPunkte.size(), opt.OptiPunktZahl + 1));
        st.log = core::ReadLines("ERG.LOG");
        st.meldungen = meldungen;
        const auto protokoll = logLines();
        auto ab = std::find_if(protokoll.rbegin(), protokoll.rend(), [&](const std::string& z) {
            return z.size() >= marke.size() && z.compare(z.size() - marke.size(), marke.size(), marke) == 0;
        });
        EXPECT_NE(ab, protokoll.rend());
        st.protokoll.assign(ab.base(), protokoll.end());
        st.trades = trades();
        const trev::Kursmatrix& k = m.bt.KapitalGesamt;
        for (int32_t b = 0; b <= k.obereBar(); ++b) st.kapital.push_back(k.at(b, 0));
        st.ergebnis = m.bt.Ergebnisse[1];
        st.stopflag = opt.stopflag;
        st.fortsetzwert = opt.Fortsetzwert[1];
        st.kerne = opt.KerneImLauf;
        return st;
    }

    // Equal to the bit: the lines and texts as bytes, every number by its representation.
    static void gleich(const Stand& a, const Stand& b)
    {
        EXPECT_EQ(a.liste, b.liste);
        EXPECT_EQ(a.log, b.log);
        EXPECT_EQ(a.meldungen, b.meldungen);
        EXPECT_EQ(a.protokoll, b.protokoll);
        ASSERT_EQ(a.punkte.size(), b.punkte.size());
        for (size_t i = 0; i < a.punkte.size(); ++i)
            EXPECT_EQ(std::memcmp(&a.punkte[i], &b.punkte[i], sizeof(trev::OptiPunktSatz)), 0) << "point " << i;
        ASSERT_EQ(a.trades.size(), b.trades.size());
        for (size_t i = 0; i < a.trades.size(); ++i) {
            EXPECT_EQ(a.trades[i].Art, b.trades[i].Art) << i;
            EXPECT_EQ(a.trades[i].Bar, b.trades[i].Bar) << i;
            EXPECT_EQ(std::memcmp(&a.trades[i].Kurs, &b.trades[i].Kurs, sizeof(float)), 0) << i;
            EXPECT_EQ(std::memcmp(&a.trades[i].Ergebnis, &b.trades[i].Ergebnis, sizeof(float)), 0) << i;
            EXPECT_EQ(a.trades[i].Gruende, b.trades[i].Gruende) << i;
        }
        ASSERT_EQ(a.kapital.size(), b.kapital.size());
        EXPECT_EQ(std::memcmp(a.kapital.data(), b.kapital.data(), a.kapital.size() * sizeof(float)), 0);
        EXPECT_TRUE(bttest::Bitgleich(a.ergebnis, b.ergebnis));
        EXPECT_EQ(a.stopflag, b.stopflag);
        EXPECT_EQ(a.fortsetzwert, b.fortsetzwert);
    }

    // Two averages of O1 and O2 bars, the prior day's pivot, a loss stop of O3 points set by a
    // formula; 4 x 4 x 3 = 48 combinations.
    trev::SystemSatz zweiDurchschnitte()
    {
        trev::SystemSatz s;
        s.Name = "Zwei Durchschnitte";
        s.Kuerzel = "ZWEI";
        s.Formeln[1] = "MOV(C,O1,1)";
        s.Formeln[2] = "MOV(C,O2,0)";
        s.Formeln[3] = "PIVOT(C,H,L,1,1)";
        s.Formeln[4] = "SETSTOP_MMB(1,0,O3,0)";
        s.Bedingungen = {"", "I1>I2", "I1<I2", "I1<I2 AND C<I3", "I1>I2"};
        s.MinTage = "O2";
        s.Logdatei = "ERG.LOG";
        s.OptiVon = {0, 2, 8, 1};
        s.OptiBis = {0, 5, 14, 2};
        s.OptiSchritt = {0, 1, 2, 0.5};
        return s;
    }

    // The two averages without a log file on the wavy bars, run on one thread: 48 lines.
    Stand zweiDurchschnitteSeriell()
    {
        wellen();
        trev::SystemSatz s = zweiDurchschnitte();
        s.Logdatei.clear();
        setze(s);
        Stand serial = optimiere(1);
        EXPECT_EQ(serial.liste.size(), 2u + 48u);
        return serial;
    }

    int laeufe_ = 0;

    void setze(const trev::SystemSatz& s)
    {
        system(s);
        m.AktSystem = s;
        m.Kursliste.text = "KURS.X01 .";
    }
};

TEST_F(OptimiererBacktest, OneParameterOverTheRealBacktest)
{
    using bttest::Bar;
    // V holds 1 or 2 at the entries; a long entry when V equals O1, the exit at B = 2.
    lade(bttest::Tag({Bar(10), Bar(10, 1), Bar(12, 0, 2), Bar(12, 2), Bar(9, 0, 2), Bar(9)}));
    trev::SystemSatz s = bttest::Signalsystem();
    s.Kuerzel = "EINS";
    s.Bedingungen[1] = "V=O1";
    s.Bedingungen[3] = "";
    s.Logdatei = "EINS.ERG";
    s.OptiVon[1] = 1;
    s.OptiBis[1] = 2;
    s.OptiSchritt[1] = 1;
    system(s);
    m.AktSystem = s;
    m.Kursliste.text = "KURS.X01 .";
    trev::Optimierer opt(m, n);
    opt.Lauf(0);
    ASSERT_EQ(opt.Liste.size(), 4u);
    // O1 = 1 buys at 10 and sells at 12; O1 = 2 buys at 12 and sells at 9.
    EXPECT_EQ(trev::MarkerWert(opt.Liste[2], 'P'), "2.00");
    EXPECT_EQ(trev::MarkerWert(opt.Liste[3], 'P'), "-3.00");
    const auto log = core::ReadLines("EINS.ERG");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], opt.Liste[2]);

    opt.Auswahl = 3;
    std::string pfad = "AUTO";
    opt.SchreibHSystem(pfad, "zweiter");
    EXPECT_EQ(pfad, "EINSKURS.H1");
    const auto hs = core::ReadLines(pfad);
    ASSERT_EQ(hs.size(), 77u);
    EXPECT_EQ(hs[15], "V=2");
    EXPECT_EQ(hs[2], "\"zweiter\"");
}

TEST_F(OptimiererBacktest, WorkersGiveTheSerialRunBitForBit)
{
    const Stand serial = zweiDurchschnitteSeriell();
    const Stand parallel = optimiere(4);
    EXPECT_EQ(serial.kerne, 0);
    EXPECT_EQ(parallel.kerne, 4);
    // The combinations differ, or equal lists would prove nothing about their order.
    std::set<std::string> gewinne;
    for (size_t i = 2; i < serial.liste.size(); ++i) gewinne.insert(trev::MarkerWert(serial.liste[i], 'P'));
    EXPECT_GT(gewinne.size(), 20u);
    EXPECT_GT(serial.trades.size(), 10u);
    gleich(serial, parallel);
    // All cores, whatever their number, give the same again.
    gleich(serial, optimiere(0));
}

// A worker leaves out the copy of a repeated condition only where no text reads K..: here
// GO SHORT repeats EXIT LONG and EXIT SHORT reads GO SHORT's column, the copy.
TEST_F(OptimiererBacktest, WorkersKeepTheCopyOfAConditionThatALaterConditionReads)
{
    wellen();
    trev::SystemSatz s = zweiDurchschnitte();
    s.Bedingungen = {"", "I1>I2", "I1<I2", "I1<I2", "K3 AND C<I3"};
    setze(s);
    const Stand serial = optimiere(1);
    const Stand parallel = optimiere(4);
    EXPECT_EQ(parallel.kerne, 4);
    // The copy decides: SHORT positions leave on their exit condition.
    EXPECT_TRUE(std::any_of(serial.trades.begin(), serial.trades.end(),
                            [](const trev::TradeSatz& t) { return t.Art == 4 && (t.Gruende & trev::kGrundVK) != 0; }));
    gleich(serial, parallel);
}

// A formula switched off for the run ("'#") is not computed, and a condition reading its series
// reads 0, as in fresh series: what a shown backtest (which computes it) left in its column
// changes neither the run on one thread nor the run with workers.
TEST_F(OptimiererBacktest, AConditionReadsTheSeriesOfASwitchedOffFormulaAsZero)
{
    wellen();
    trev::SystemSatz s = zweiDurchschnitte();
    // No formula text holds an I or K (as PIVOT does), so the run does not clear every series first.
    s.Formeln[3] = "MOV(L,3,0)";
    s.Formeln[5] = "C+1 '#";
    s.Bedingungen[1] = "I1>I2 AND I5<1";
    setze(s);
    const Stand frisch = optimiere(1);
    EXPECT_TRUE(std::any_of(frisch.trades.begin(), frisch.trades.end(), [](const trev::TradeSatz& t) { return t.Art == 1; }));
    rechne(nullptr, 1);
    ASSERT_GT(m.FormelMatrix1.at(10, m.bt.FormelSpalte1[5]), 50.0f);
    const Stand serial = optimiere(1);
    gleich(frisch, serial);
    rechne(nullptr, 1);
    gleich(frisch, optimiere(4));
}

TEST_F(OptimiererBacktest, WorkersShowTheNoticesAndLogLinesOfEveryRunInItsPlace)
{
    wellen();
    trev::SystemSatz s = zweiDurchschnitte();
    s.Formeln[5] = "FOO(C)";
    s.Formeln[6] = "MOV(C,O4,1)";  // O4 = -1: the average's division by zero, trapped and logged
    s.OptiVon[4] = s.OptiBis[4] = -1;
    s.Bedingungen[4] = "";
    setze(s);
    const Stand serial = optimiere(1);
    const Stand parallel = optimiere(3);
    EXPECT_EQ(parallel.kerne, 3);
    // Per combination: the unknown word when the system is read, when its work rows are counted
    // and when it is computed, then the missing condition; the trapped error once per run.
    ASSERT_EQ(serial.meldungen.size(), 4u * 48u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(serial.meldungen[i], "Der Formelteil FOO ist unbekannt!");
    EXPECT_EQ(serial.meldungen[3], "Keine Gleichung für Exit Short!");
    ASSERT_EQ(serial.protokoll.size(), 2u);
    EXPECT_NE(serial.protokoll[0].find("F:FormelRechnen MOV Division durch Null"), std::string::npos);
    EXPECT_NE(serial.protokoll[1].find("\" 47"), std::string::npos);
    gleich(serial, parallel);
}

TEST_F(OptimiererBacktest, AStopRequestEndsTheParallelRunWhereTheSerialOneEnds)
{
    wellen();
    setze(zweiDurchschnitte());
    // The request comes while the seventh combination is shown; the workers are ahead by then.
    auto stopp = [this](trev::Optimierer& opt) {
        opt.neuZeichnen = [this, gezeigt = 0]() mutable {
            if (++gezeigt == 1 + 7) m.StopAnfrage[0] = -1;
        };
    };
    const Stand serial = optimiere(1, stopp);
    const Stand parallel = optimiere(4, stopp);
    EXPECT_EQ(serial.liste.size(), 2u + 7u);
    EXPECT_EQ(serial.stopflag, -1);
    EXPECT_EQ(serial.fortsetzwert, 2.0f);
    gleich(serial, parallel);
    // With no line passing the filter nothing is shown again at the end: the model keeps the
    // stopped combination's backtest.
    m.einst.MindestgewinnGlobal = 1e6;
    const Stand ohneZeilen = optimiere(1, stopp);
    EXPECT_EQ(ohneZeilen.liste.size(), 2u);
    EXPECT_GT(ohneZeilen.trades.size(), 10u);
    gleich(ohneZeilen, optimiere(4, stopp));
}

// A stop request left from before the run (a macro's end leaves one) does not end the next run
// after its first combination, serially or with workers (one made during the run stops it, as
// the test above shows).
TEST_F(OptimiererBacktest, AStopRequestLeftFromBeforeTheRunDoesNotEndIt)
{
    const Stand ohne = zweiDurchschnitteSeriell();
    for (int kerne : {1, 4}) {
        const auto liegenLassen = [this](trev::Optimierer&) { m.StopAnfrage[0] = -1; };
        const Stand mit = optimiere(kerne, liegenLassen);
        EXPECT_EQ(mit.stopflag, 0) << kerne;
        gleich(ohne, mit);
        EXPECT_EQ(m.StopAnfrage[0], 0) << kerne;
    }
}

TEST_F(OptimiererBacktest, AnErrorThatEndsTheRunEndsItAtTheSameCombination)
{
    wellen();
    trev::SystemSatz s = zweiDurchschnitte();
    // O1 counts down from 3: MOV of -1 bars divides by zero; with the error switch on, the
    // error leaves the backtest and ends the run.
    s.OptiVon[1] = 3;
    s.OptiBis[1] = -3;
    s.OptiSchritt[1] = -1;
    setze(s);
    core::MaxFehler = 1;
    const Stand serial = optimiere(1);
    EXPECT_EQ(m.BacktestLaeuft, 0);
    const Stand parallel = optimiere(4);
    core::MaxFehler = 0;
    EXPECT_EQ(parallel.kerne, 4);
    // O1 = 3, 2, 1, 0 with their 12 inner combinations each; the first at -1 fails.
    EXPECT_EQ(serial.liste.size(), 2u + 4u * 12u);
    gleich(serial, parallel);
}

// A formula or condition the engine refuses (too long, too few operands, more work rows than
// the tester has) is not computed: the run says so once and lists, logs and plots no result for
// it, on one thread and with workers, and a double click on a line shows no trades of it.
TEST_F(OptimiererBacktest, ARefusedSystemIsToldOnceAndGivesNoResultOnAnyRoad)
{
    std::string zuLang = "C>(100+O1)";
    for (int k = 1; k <= 999; ++k) zuLang += " AND C>" + std::to_string(k);
    std::string zuTief = "C";
    for (int k = 0; k < 55; ++k) zuTief = "C+(" + zuTief + ")";
    struct Fall {
        std::string text;
        bool formel;  // else the GO LONG condition
        std::string hinweis;
    };
    const Fall faelle[] = {
        {zuLang, false, formulas::kFormelZuLang},
        {zuLang, true, formulas::kFormelZuLang},
        {"MOV(C,20)>C", false, std::string(formulas::kZuWenigParameter) + "MOV(C,20)>C"},
        {"MOV(C)", true, std::string(formulas::kZuWenigParameter) + "MOV(C)"},
        {zuTief + ">0", false, formulas::kKeinKursfeld},
    };
    wellen();
    for (const Fall& f : faelle) {
        for (int kerne : {1, 4}) {
            const std::string wo = f.text.substr(0, 30) + (f.formel ? " als Formel, " : " als Bedingung, ") + std::to_string(kerne);
            trev::SystemSatz s = zweiDurchschnitte();
            if (f.formel) s.Formeln[5] = f.text;
            else s.Bedingungen[1] = f.text;
            setze(s);
            const Stand st = optimiere(kerne);
            EXPECT_EQ(st.liste.size(), 2u) << wo;
            EXPECT_EQ(st.log.size(), 2u) << wo;
            EXPECT_EQ(st.punkte.size(), 1u) << wo;
            EXPECT_EQ(std::count(st.meldungen.begin(), st.meldungen.end(), f.hinweis), 1) << wo;
            EXPECT_EQ(st.meldungen.size(), 1u) << wo;
            EXPECT_EQ(m.ErgebnisGueltig, 0) << wo;
            EXPECT_EQ(m.BacktestLaeuft, 0) << wo;
        }
        // A line of an earlier list, double-clicked: the system is refused again, no trades.
        trev::Optimierer opt(m, n);
        opt.Liste = {"kopf", "kopf", "1 O1 2 O2 8 O3 1 P1.00"};
        opt.Auswahl = 2;
        meldungen.clear();
        m.TradeAnzahl = 0;
        EXPECT_NO_THROW(opt.Doppelklick()) << f.text.substr(0, 30);
        EXPECT_EQ(m.TradeAnzahl, 0) << f.text.substr(0, 30);
        EXPECT_EQ(std::count(meldungen.begin(), meldungen.end(), f.hinweis), 1) << f.text.substr(0, 30);
    }
}

TEST_F(OptimiererBacktest, RandomNumbersKeepTheRunOnOneThread)
{
    wellen();
    trev::SystemSatz s = zweiDurchschnitte();
    s.Bedingungen[1] = "I1>I2 AND RND(1)>0.3";
    setze(s);
    // The generator is the program's: both runs start from the same seed.
    auto saat = [this] {
        trev::Kursmatrix z;
        z.dimensioniere(1, 1);
        trev::FormelAuftrag a;
        a.text = "RND(-7)";
        a.kurse = a.kurse2 = a.formeln1 = a.formeln2 = a.bedingungen = a.ziel = &z;
        a.spalte = 1;
        a.anzahl = 1;
        n.formeln->FormelRechnen(a);
    };
    saat();
    const Stand serial = optimiere(1);
    saat();
    const Stand parallel = optimiere(4);
    EXPECT_EQ(parallel.kerne, 0);
    gleich(serial, parallel);
}

// The workers are let go only when nothing queued is left to take; the results come in the order
// queued and each one is the run of its own combination, also once the workers know that no
// other follows.
TEST_F(OptimiererBacktest, WorkersAreLetGoOnlyOnceEveryResultIsTaken)
{
    const Stand serial = zweiDurchschnitteSeriell();
    ASSERT_EQ(serial.punkte.size(), 1u + 48u);
    int16_t zeilen = 0;
    m.BacktestLaeuft = 1;
    ASSERT_TRUE(trev::SystemVorbereiten(m, 0, zeilen));
    m.BacktestLaeuft = 0;
    trev::ParalleleBacktests werk(m, zeilen, 2);
    // O1 = 2 and O2 = 8 with O3 = 1, 1.5 and 2: the serial run's first three combinations.
    for (float o3 : {1.0F, 1.5F, 2.0F}) {
        std::array<float, 13> werte = m.bt.OptiWerte;
        werte[1] = 2, werte[2] = 8, werte[3] = o3;
        werk.auftrag(werte, 8);
    }
    werk.los();
    // Told that nothing follows, the workers still compute every combination queued before.
    werk.keineWeiteren();
    EXPECT_THROW(werk.auftrag(m.bt.OptiWerte, 8), std::logic_error);
    std::vector<trev::ErgebnisSatz> ergebnisse{werk.naechstes({}).satz};
    EXPECT_THROW(werk.entlassen(), std::logic_error);
    ergebnisse.push_back(werk.naechstes({}).satz);
    ergebnisse.push_back(werk.naechstes({}).satz);
    werk.entlassen();
    EXPECT_THROW(werk.naechstes({}), std::logic_error);
    for (size_t i = 0; i < ergebnisse.size(); ++i) {
        const trev::OptiPunktSatz& p = serial.punkte[i + 1];
        EXPECT_EQ(p.O[2], 1.0F + 0.5F * static_cast<float>(i));
            const float netto = trev::NettoGewinn(ergebnisse[i]);
        EXPECT_EQ(std::memcmp(&p.Netto, &netto, sizeof(float)), 0) << i;
        EXPECT_EQ(std::memcmp(&p.MaxDrawdown, &ergebnisse[i].MaxDrawdown, sizeof(float)), 0) << i;
    }
}

}  // namespace
