// Finding a security from a stored reference: which security wins, the status the last
// candidate leaves, the feed kinds that relax the tests; and the short "OK" caption.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/events.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/security_lookup.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace sl_test {

// Securities are numbered in the order of creation, so eins, zwei and drei are 1, 2 and 3, the
// numbers that the table of cases expects.
class SecurityLookupTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // 1 and 2 share a ticker in different folders; 2 has other interval lengths.
        eins = NeuesWertpapier("BASF");
        vxtest::Geometrie g;
        g.minuten[1] = 5;
        g.minuten[2] = 15;
        g.minuten[3] = 30;
        zwei = NeuesWertpapier("BASF2", g);
        drei = NeuesWertpapier("SAP");
        // The trailing blanks make sure that tickers are compared without their padding. From here
        // on only folder, exchange and interval lengths tell eins and zwei apart.
        tix::WPTicker[zwei] = "BASF   ";
        tix::WPTabelle[eins].Boersenplatz = 3;
        tix::WPTabelle[zwei].Boersenplatz = 2;
    }
    int16_t suche(const std::string& ticker, int16_t boerse, int16_t minuten, int16_t intervall,
                  const std::string& ordner)
    {
        // No security has this number, so a call that leaves nr unset would be noticed.
        int16_t nr = -99;
        tix::suche_ordner(ticker, boerse, minuten, intervall, ordner, nr);
        return nr;
    }
    int16_t eins = 0, zwei = 0, drei = 0;
};

// A reference that no candidate meets in full still yields the last security with that ticker:
// folder SAP gives 2 with status 1. The status need not separate hit from miss, as exchange 2 and
// the unknown exchange 7 both end with 2.
TEST_F(SecurityLookupTest, CasesOfTickerFolderExchangeAndInterval)
{
    using tix::OrdnerSuchStatus;
    const std::string basf2 = folder() + "BASF2";
    struct Fall {
        const char* name;
        std::string ticker;
        int16_t boerse, minuten, intervall;
        std::string ordner;
        int16_t nr, status;
    } faelle[] = {
        {"empty ticker", "", 0, 0, 0, "", 0, -1},
        {"blank ticker", "    ", 0, 0, 0, "", 0, -1},
        {"unknown ticker", "BAYER", 0, 0, 0, "", 0, -1},
        {"first by number", "BASF  ", 0, 0, 0, "", 1, 2},
        {"folder picks", "BASF", 0, 0, 0, basf2, 2, 4},
        {"folder in other case, with trailing separator", "BASF", 0, 0, 0, core::Cp1252Upper("\\" + basf2.substr(1) + "\\"), 2, 4},
        {"folder without program folder", "BASF", 0, 0, 0, "basf2", 2, 4},
        {"folder of no candidate", "BASF", 0, 0, 0, "SAP", 2, 1},
        {"exchange picks", "BASF", 2, 0, 0, "", 2, 2},
        {"any interval length", "BASF", 0, 15, 0, "", 2, 8},
        {"given interval", "BASF", 0, 15, 2, "", 2, 16},
        {"length in another interval", "BASF", 0, 15, 3, "", 2, 16},
        {"length nowhere", "BASF", 0, 45, 0, "", 2, 8},
        {"exchange nowhere", "BASF", 7, 0, 0, "", 2, 2},
        {"interval out of range", "BASF", 0, 60, 4, "", 2, 16},
    };
    for (const auto& f : faelle) {
        // Set to a value the search does not return here, so a status left by the previous case
        // cannot pass.
        OrdnerSuchStatus = 99;
        EXPECT_EQ(suche(f.ticker, f.boerse, f.minuten, f.intervall, f.ordner), f.nr) << f.name;
        EXPECT_EQ(OrdnerSuchStatus, f.status) << f.name;
    }
}

// A search that ran on would end at zwei, the last candidate, so getting eins shows that a full
// match ends it.
TEST_F(SecurityLookupTest, FirstMatchingIntervalWinsOverALaterCandidate)
{
    // Only the first has a 60-minute interval 1, only the second a 5-minute one.
    EXPECT_EQ(suche("BASF", 0, 60, 1, ""), eins);
    EXPECT_EQ(tix::OrdnerSuchStatus, 16);  // the search stopped at the first candidate
    EXPECT_EQ(suche("BASF", 0, 5, 1, ""), zwei);
}

TEST_F(SecurityLookupTest, SomeFeedsDoNotCompareTheExchange)
{
    // Exchange 2 belongs to zwei. A source that compares exchanges therefore finds zwei, while one
    // that does not takes eins, the first by number.
    for (int16_t quelle : {0, 1, 2, 3, 4, 5}) {
        tix::Datenquelle = quelle;
        const bool egal = quelle == 1 || quelle == 2 || quelle == 4;
        EXPECT_EQ(suche("BASF", 2, 0, 0, ""), egal ? eins : zwei) << quelle;
    }
}

TEST_F(SecurityLookupTest, BisTransLetsTheFolderDecideOnlyWhenOneIsGiven)
{
    // Source 5 does compare exchanges, as the test above shows, but each call here passes 0 and so
    // leaves the exchange open.
    tix::Datenquelle = 5;
    // A given folder finds the security whatever ticker the reference carries.
    EXPECT_EQ(suche("XYZ", 0, 0, 0, "SAP"), drei);
    EXPECT_EQ(tix::OrdnerSuchStatus, 4);
    // No match at all: the last security examined.
    EXPECT_EQ(suche("XYZ", 0, 0, 0, "NIRGENDS"), drei);
    EXPECT_EQ(tix::OrdnerSuchStatus, 1);
    // Without a folder the ticker still has to match.
    EXPECT_EQ(suche("SAP", 0, 0, 0, ""), drei);
    EXPECT_EQ(suche("XYZ", 0, 0, 0, ""), 0);
    EXPECT_EQ(tix::OrdnerSuchStatus, -1);
}

// ok_anzeige waits inside the call and runs the event pump meanwhile, so the pump is where the
// test can see the caption.
TEST_F(SecurityLookupTest, OkCaptionForTheSecondsThenTheOldOne)
{
    QPushButton knopf("&Übernehmen");
    QLabel label("Stand");
    for (QWidget* w : std::vector<QWidget*>{&knopf, &label}) {
        core::clock::SetFixed(kNow, 1000000);
        std::vector<std::string> gesehen;
        core::SetEventPump([&] {
            gesehen.push_back(w == &knopf ? knopf.text().toStdString() : label.text().toStdString());
            // The clock is fixed and moves only here; without this step the wait would not end. At
            // half a second a round, two seconds take four rounds, and the limit of six below
            // leaves some room.
            core::clock::Advance(500.0);
        });
        tix::ok_anzeige(w, 2);
        // The pump refers to variables of this loop round, so it must be taken out before they go.
        core::SetEventPump({});
        ASSERT_FALSE(gesehen.empty());
        EXPECT_EQ(gesehen.front(), "OK");
        EXPECT_EQ(gesehen.back(), "OK");
        EXPECT_GE(core::clock::Now() - kNow, 2.0 / 86400.0);
        EXPECT_LE(gesehen.size(), 6u);
    }
    // The old text must return whole, including the ampersand that marks the button's shortcut.
    EXPECT_EQ(knopf.text().toStdString(), "&Übernehmen");
    EXPECT_EQ(label.text().toStdString(), "Stand");
}

}  // namespace sl_test
