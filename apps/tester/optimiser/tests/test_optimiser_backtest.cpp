// The optimiser over the real backtest and formula engine: a one-parameter system on a few bars,
// its log file and the trading-system file of the best line.
#include "apps/tester/backtest/tests/backtest_fixture.h"
#include "apps/tester/optimiser/optimiser.h"
#include "core/runtime/text_file.h"

namespace {

class OptimiererBacktest : public bttest::BacktestFixture {};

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

}  // namespace
