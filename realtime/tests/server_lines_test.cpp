// The quote line and the depth line the intake publishes for the TCP quote server and the DDE
// items, byte for byte.
#include "realtime/server_lines.h"

#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using formats::MTiefeSatz;
using formats::PufferSatz;

// Feeds records straight to kurs_weiterreichen and mt_zeile and collects what they publish: each
// of the three hooks appends its line to its own vector, so a test sees both the text and the
// channel it left by.
class ServerLinesTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetServerLines();
        wp = NeuesWertpapier("BASF");
        tix::WPSatz& w = tix::WPTabelle[wp];
        // Every ticker field gets a different text, so the first field of a line tells which one
        // the mode picked. The trailing blanks on several of them must be gone in the published
        // line.
        w.TenforeAlias = "ALIAS   ";
        w.Ticker = "BASF.IMPORT             ";
        w.BisTicker = "BAS.ETR";
        w.TenforeTicker = "BAS.TF  ";
        w.SatQuoteTicker = "BAS.SQ";
        w.LorbaneTicker = "XX:BAS        ";
        w.Bezeichnung = "BASF SE Namen       ";
        w.Nickname = "Basf         ";
        w.BisTransTicker = "BAS.TRANS";
        // These lambdas hold this fixture's address and write into its vectors, so they must not
        // be called once the test object is gone.
        tix::server_hooks::DDEKURS = [this](const std::string& z) { dde.push_back(z); };
        tix::server_hooks::TcpDDEKURS = [this](const std::string& z) { tcp.push_back(z); };
        tix::server_hooks::DDEKURSMT = [this](const std::string& z) { mt.push_back(z); };
        tix::DDETickerArt = 1;
        tix::TCPTickerArt = 1;
    }
    void TearDown() override
    {
        tix::ResetServerLines();
        tix::DDETickerArt = 0;
        tix::TCPTickerArt = 0;
        QuoteFolderTest::TearDown();
    }

    // The arguments stand in the order in which the line prints them: last, volume, bid, bid size,
    // ask, ask size.
    static PufferSatz Quote(float last, float vol, float bid, float bidVol, float ask, float askVol)
    {
        PufferSatz p;
        p.Letzter = last;
        p.Volumen = vol;
        p.Geld = bid;
        p.Geldgroesse = bidVol;
        p.Brief = ask;
        p.Briefgroesse = askVol;
        p.Tradevolumen = 999;  // never part of the line
        return p;
    }

    int16_t wp = 0;
    std::vector<std::string> dde, tcp, mt;
};

TEST_F(ServerLinesTest, QuoteLineCarriesTheTickerOfEveryMode)
{
    const PufferSatz p = Quote(101.5f, 2500, 101.25f, 30, 101.75f, 40);
    // A number that is not negative starts with a blank in the place of its sign, hence "; 101.5".
    // The time follows its separator without one.
    const std::string rest = "; 101.5; 2500; 101.25; 30; 101.75; 40;10:00:00";
    const struct {
        int16_t art;
        // Mode 8 is missing here because it writes a line of another shape, see TableModeLine.
        const char* ticker;
    } faelle[] = {{0, "ALIAS"},  {1, "BASF.IMPORT"}, {2, "BAS.ETR"},       {3, "BAS.TF"}, {4, "BAS.SQ"},
                  {5, "XX:BAS"}, {6, "BASF SE Namen"}, {7, "Basf"}, {9, "BAS.TRANS"}};
    for (const auto& f : faelle) {
        // Emptied for each mode, so that the size check below counts the lines of this mode alone.
        dde.clear();
        tix::DDETickerArt = f.art;
        tix::kurs_weiterreichen(p, wp, 2);
        ASSERT_EQ(dde.size(), 1u) << "mode " << f.art;
        EXPECT_EQ(dde[0], std::string(f.ticker) + rest) << "mode " << f.art;
    }
    EXPECT_TRUE(tcp.empty()) << "target 2 is the DDE item only";
}

TEST_F(ServerLinesTest, QuoteLineNumberForms)
{
    tix::DDETickerArt = 7;
    // Bid and ask at or below 0.001 are written as "0"; a price below 1 has no leading zero;
    // negative values keep their sign; large values take the exponent form.
    tix::kurs_weiterreichen(Quote(0.5f, 1e7f, 0.001f, 0, 0.0011f, -3), wp, 2);
    tix::kurs_weiterreichen(Quote(-1.25f, 0, 0, 5, 0.0005f, 6), wp, 2);
    ASSERT_EQ(dde.size(), 2u);
    // The cut-off bid 0.001 becomes a bare "0", while the bid size 0 goes through the number form
    // and becomes " 0". The ask 0.0011 lies just above the limit and stays " .0011".
    EXPECT_EQ(dde[0], "Basf; .5; 1E+07;0; 0; .0011;-3;10:00:00");
    EXPECT_EQ(dde[1], "Basf;-1.25; 0;0; 5;0; 6;10:00:00");
}

TEST_F(ServerLinesTest, BlankTickerPublishesNoQuoteLine)
{
    // Blanks only count as no ticker. Both modes point at this field, so both targets must stay
    // silent; the depth line behaves differently and goes out even without a ticker.
    tix::WPTabelle[wp].BisTicker = "      ";
    tix::DDETickerArt = 2;
    tix::TCPTickerArt = 2;
    tix::kurs_weiterreichen(Quote(10, 1, 9, 1, 11, 1), wp, 2);
    tix::kurs_weiterreichen(Quote(10, 1, 9, 1, 11, 1), wp, 1);
    EXPECT_TRUE(dde.empty());
    EXPECT_TRUE(tcp.empty());
}

TEST_F(ServerLinesTest, TargetOneUsesTheTcpModeAndTheTcpLabel)
{
    // The two modes differ on purpose: "XX:BAS" can only come from the TCP mode, as the DDE mode
    // would give "BASF.IMPORT".
    tix::TCPTickerArt = 5;
    tix::DDETickerArt = 1;
    tix::kurs_weiterreichen(Quote(10, 1, 9, 2, 11, 3), wp, 1);
    ASSERT_EQ(tcp.size(), 1u);
    EXPECT_EQ(tcp[0], "XX:BAS; 10; 1; 9; 2; 11; 3;10:00:00");
    EXPECT_TRUE(dde.empty());
}

TEST_F(ServerLinesTest, TableModeLine)
{
    tix::TCPTickerArt = 8;
    tix::kurs_weiterreichen(Quote(100.5f, 2.5f, 100.25f, 5, 100.75f, 7), wp, 1);
    EXPECT_TRUE(tcp.empty()) << "no table number, no line";

    // The table is indexed by security, so it needs an entry for each one before a number can be
    // set. The number 3 appears as "-3" in place of the ticker.
    tix::TabellenNr.assign(tix::WPTabelle.size(), 0);
    tix::TabellenNr[wp] = 3;
    tix::kurs_weiterreichen(Quote(100.5f, 2.5f, 100.25f, 5, 100.75f, 7), wp, 1);
    tix::kurs_weiterreichen(Quote(100.5f, 3.5f, 0, 5, 0, 7), wp, 1);
    // Differences above 2000 round up by one unit of the fourth decimal.
    tix::kurs_weiterreichen(Quote(4000.5f, 0, 1000.25f, 1, 9000.f, 2), wp, 1);
    ASSERT_EQ(tcp.size(), 3u);
    // Bid and ask are sent as distances from the last price: 100.5 - 100.25 = .25 and 100.75 -
    // 100.5 = .25. The volume 2.5 becomes 2 and 3.5 below becomes 4, so halves go to the even
    // number. No number has a leading blank here.
    EXPECT_EQ(tcp[0], "-3;100.5;0;2;.25;5;.25;7");
    // A bid or ask of 0 is sent as 0, not as a distance of 100.5.
    EXPECT_EQ(tcp[1], "-3;100.5;0;4;0;5;0;7");
    EXPECT_EQ(tcp[2], "-3;4000.5;0;0;3000.25;1;4999.5;2");
}

// Fills two of the ten levels. The second has a price below 1 and a negative size, so the number
// forms are met here too.
MTiefeSatz Tiefe()
{
    MTiefeSatz m;
    m.BriefKurs[0] = 101;
    m.BriefStueck[0] = 100;
    m.GeldKurs[0] = 99;
    m.GeldStueck[0] = 50;
    m.BriefKurs[1] = 102.5f;
    m.BriefStueck[1] = 200;
    m.GeldKurs[1] = .5f;
    m.GeldStueck[1] = -60;
    // The whole part is the day, the fraction the time: 34215 of 86400 seconds is 09:30:15.
    m.Zeit = 45356.0 + (9 * 3600 + 30 * 60 + 15) / 86400.0;
    return m;
}

// One empty level is four numbers, each with the blank of its sign place.
std::string NullStufen(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += " 0; 0; 0; 0;";
    return s;
}

TEST_F(ServerLinesTest, DepthLineAskSideFirstThenTime)
{
    tix::mt_zeile(Tiefe(), wp);
    ASSERT_EQ(mt.size(), 1u);
    // Each level gives ask price, ask size, bid price, bid size. Two filled levels and eight empty
    // ones make ten. The ticker follows the DDE mode, which SetUp left at 1.
    EXPECT_EQ(mt[0], "BASF.IMPORT; 101; 100; 99; 50; 102.5; 200; .5;-60;" + NullStufen(8) + "09:30:15");
    // 40 numbers between the ticker and the time.
    EXPECT_EQ(std::count(mt[0].begin(), mt[0].end(), ';'), 41);
}

TEST_F(ServerLinesTest, DepthLineOfBlankTickerStartsWithTheSeparator)
{
    tix::DDETickerArt = 3;
    tix::WPTabelle[wp].TenforeTicker = "";
    tix::mt_zeile(MTiefeSatz{}, wp);
    ASSERT_EQ(mt.size(), 1u);
    EXPECT_EQ(mt[0], ";" + NullStufen(10) + "00:00:00");
}

TEST_F(ServerLinesTest, DepthLineErrorIsLoggedAndNothingPublished)
{
    // No security has the index 999. The error must end inside mt_zeile: a log line with "F:", no
    // exception to the caller and no partial line on the hook.
    tix::mt_zeile(Tiefe(), 999);
    EXPECT_TRUE(mt.empty());
    bool geloggt = false;
    for (const std::string& l : logLines()) geloggt = geloggt || l.find("F:") != std::string::npos;
    EXPECT_TRUE(geloggt);
}

}  // namespace
