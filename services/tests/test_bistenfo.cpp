// bistenfo.vgl as the log window's "&VT" writes it through the hook the services set.
#include "services/bistenfo.h"

#include "core/program_globals.h"
#include "core/protokol.h"
#include "intake/intake_globals.h"
#include "realtime/feed_link.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "services/dienste.h"

namespace {

class BistenfoTest : public vxtest::QuoteFolderTest {
protected:
    void TearDown() override
    {
        // RegistriereDienste filled these too.
        tix::BistenfoSchreiben = nullptr;
        tix::ResetFeedLink();
        tix::ResetIntakeGlobals();
        QuoteFolderTest::TearDown();
    }
};

TEST_F(BistenfoTest, OneLinePerSecurityWithABisTickerInTableOrder)
{
    const int16_t a = NeuesWertpapier("BASF");
    const int16_t b = NeuesWertpapier("OHNE");
    const int16_t c = NeuesWertpapier("DAX");
    auto& wa = tix::WPTabelle[std::size_t(a)];
    wa.BisTicker = "BAS.ETR   ";
    wa.TenforeTicker = "BAS";
    wa.TenforeKurstyp = 0;
    wa.Ticker = "BASF Aktie";
    tix::WPTabelle[std::size_t(b)].BisTicker = "   ";
    auto& wc = tix::WPTabelle[std::size_t(c)];
    wc.BisTicker = "DAX";
    wc.TenforeTicker = "846900XY";
    wc.TenforeKurstyp = 2;
    wc.Ticker = "DAX Perf.-Index Müll";
    tix::RegistriereDienste();
    ASSERT_TRUE(tix::BistenfoSchreiben);
    const std::string pfad = tix::BistenfoSchreiben();
    EXPECT_EQ(pfad, tix::Basispfad + "bistenfo.vgl");
    EXPECT_EQ(readFile("bistenfo.vgl"), "BAS.ETR=BAS     / 0 'BASF Aktie              \r\n"
                                        "DAX=846900XY/ 2 'DAX Perf.-Index M\xFCll    \r\n");
}

}  // namespace
