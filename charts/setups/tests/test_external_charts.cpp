/*
 * Binds chart windows to securities that live in a stock folder and checks which placeholder
 * security each window receives. The fixture empties the window table and the list of folder
 * securities before each test, since both are globals. The test fills windows through fenster(),
 * runs chart_binden over them with one shared counter n, then reads the result from the globals
 * and the log.
 */
#include "charts/chart_record.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/stockfolders/tests/stock_fixture.h"
#include "core/startup_tables.h"
#include "core/trading_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tix::ChartFenster;

class ExternalChartTest : public sftest::StockFolderTest {
protected:
    void SetUp() override
    {
        StockFolderTest::SetUp();
        tix::ResetChartFenster();
        tix::OrdnerWertpapiere.clear();
    }
    void TearDown() override
    {
        tix::ResetChartFenster();
        StockFolderTest::TearDown();
    }
    // A window as it stands before binding: the folder and key identify the stock, and the name is
    // 24 blanks, so it gives no security to find.
    void fenster(int16_t w, const std::string& ordner, const std::string& key)
    {
        tix::ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        c.WP = 1;
        c.Intervall = 1;
        c.Aktienordner = ordner;
        c.OrdnerKennummer = key;
        c.Name = std::string(24, ' ');
    }
    // Skips the first nine characters of a log line and compares the rest as a whole, so a longer
    // message does not match.
    bool imLog(const std::string& text) const
    {
        const auto l = logLines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.size() > 9 && s.substr(9) == text; });
    }
};

TEST_F(ExternalChartTest, StockFolderChartsShareThePlaceholdersThreeByThree)
{
    vxtest::Geometrie g;
    // Registered first, so this is the security that windows without a match fall back to.
    const int16_t erstes = NeuesWertpapier("DAX", g);
    const int16_t p1 = NeuesWertpapier("PLATZEXTERN1", g);
    const int16_t p2 = NeuesWertpapier("PLATZEXTERN2", g);
    const std::string ordner = Standardordner("AKT");
    int geoeffnet = 0;
    tix::AktienordnerMenueSetzen = [&](const std::string&) { ++geoeffnet; };
    fenster(1, ordner, "515100");
    fenster(2, ordner, "575200");
    fenster(3, ordner, "723610");
    fenster(4, ordner, "515100");
    fenster(5, ordner, "999999");  // no such key
    fenster(6, ordner, "0");       // searched by name like any other
    int16_t n = 0;
    for (int16_t w = 1; w <= 6; ++w) tix::chart_binden(w, n, true, false);
    EXPECT_EQ(n, 4);
    // Three windows fill a placeholder: 1 to 3 take p1 and 4 opens p2. Window 4 repeats the key of
    // window 1 and still gets its own entry, index 4.
    const int16_t erwartet[] = {p1, p1, p1, p2};
    for (int16_t w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(ChartFenster[static_cast<std::size_t>(w)].WP, erwartet[w - 1]);
        EXPECT_FLOAT_EQ(ChartFenster[static_cast<std::size_t>(w)].OrdnerWPIndex, w);
    }
    EXPECT_FLOAT_EQ(ChartFenster[2].OrdnerWPSatz, 2);
    ASSERT_GE(tix::OrdnerWertpapiere.size(), 5u);
    EXPECT_EQ(tix::OrdnerWertpapiere[2].Name.substr(0, 8), "Bayer AG");
    EXPECT_EQ(geoeffnet, 1);  // the folder was opened once
    EXPECT_EQ(tix::IntervallTabelle[1][static_cast<std::size_t>(p1)].Kapazitaet, tix::OrdnerKalender.AktienAnzahl);
    // A key that is missing: security 1 with the log line of the window.
    EXPECT_EQ(ChartFenster[5].WP, erstes);
    EXPECT_TRUE(imLog("S: 0 C: 5 Finde Wertpapier T: Min: 0 Int: 1 Ord:" + ordner + " nicht"));
    EXPECT_EQ(ChartFenster[6].WP, erstes);

    // A tenth stock-folder chart has no slot: not found, so security 1.
    fenster(7, ordner, "515100");
    // Presets the counter to nine used slots instead of binding nine windows; the key itself is
    // one that window 1 found.
    n = 9;
    tix::chart_binden(7, n, true, false);
    EXPECT_EQ(n, 9);
    EXPECT_EQ(ChartFenster[7].WP, erstes);
}

}  // namespace
