/*
 * Tests the alignment of ticker symbols with table files and the contract rollover on securities
 * made in a temporary folder. A test enters securities through wp, writes a table, picks the feed
 * in tix::Datenquelle and queues its answers; after the call it compares the tickers, the
 * questions asked, the log and what became of the file. The hooks set in SetUp stand in for the
 * user. Answers are consumed front to back, so they must be queued in the order of the questions.
 */
#include "data/securities/symbol_maps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/settings_globals.h"
#include "core/testing/reader_damage.h"
#include "core/window_helpers.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

class SymbolMapsTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) {
            notices.push_back(t);
            // The zero timer fires once control is back in the event loop, so a window that opens
            // after this hook returns is visible by then and gets closed; closing right here would
            // come too early for it.
            QTimer::singleShot(0, qApp, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) w->close();
            });
        });
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            // An empty queue answers yes, so a test queues answers only for a no or to fix a
            // sequence.
            const int16_t a = antworten.empty() ? tix::kAntwortJa : antworten.front();
            if (!antworten.empty()) antworten.erase(antworten.begin());
            return a;
        });
    }
    void TearDown() override
    {
        tix::Datenquelle = 0;
        QuoteFolderTest::TearDown();
    }
    int16_t wp(const std::string& name, const std::string& lorbane, const std::string& bis = "",
               const std::string& trans = "")
    {
        const int16_t nr = NeuesWertpapier(name);
        tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(nr)];
        s.LorbaneTicker = lorbane;
        s.BisTicker = bis;
        s.BisTransTicker = trans;
        return nr;
    }
    // Looks the record up anew, because NeuesWertpapier can enlarge WPTabelle and move its
    // records; a reference kept across that call may dangle.
    tix::WPSatz& satz(int16_t nr) { return tix::WPTabelle[static_cast<std::size_t>(nr)]; }
    std::vector<std::string> logTexte() const
    {
        std::vector<std::string> t;
        // Cuts the time of day and the blank behind it, as in "10:00:00 ", so that texts compare
        // without the clock. A line shorter than nine characters would throw.
        for (const std::string& z : logLines()) t.push_back(z.substr(9));
        return t;
    }
    bool geloggt(const std::string& text) const
    {
        const auto t = logTexte();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    std::vector<std::string> notices, fragen;
    std::vector<int16_t> antworten;
};

TEST_F(SymbolMapsTest, BisFeedTakesLorbaneTickersFromTheMapAndKeepsTheTableAsBackup)
{
    const int16_t a = wp("A", "ALT", "  AA:DAX ");
    const int16_t b = wp("B", "FDAX", "AA:DAX");  // already aligned
    const int16_t c = wp("C", "X", "aa:dax");     // case counts
    // The comment, the line without an equals sign, the one without a left side and the blank line
    // yield no entry. The FDAX entry is trimmed on both sides. NACH names the same right side
    // later in the file and does not displace it: the first match wins.
    writeFile("LorBis.Tab", "' comment\r\nkein Gleich\r\n=AA:DAX\r\n FDAX = AA:DAX \r\n\r\nNACH=AA:DAX\r\n");
    writeFile("Lorbis.bak", "alt");
    tix::Datenquelle = 0;
    tix::bis_abgleich();
    EXPECT_EQ(fragen, (std::vector<std::string>{"Sollen 1 Lorbane Symbole an bis-Symbole angepasst werden ?"}));
    // Changed texts are padded to their field width: FDAX and 10 blanks make 14, AA:DAX and 12
    // blanks make 18.
    EXPECT_EQ(satz(a).LorbaneTicker, "FDAX" + std::string(10, ' '));
    EXPECT_EQ(satz(a).BisTicker, "AA:DAX" + std::string(12, ' '));  // stored back trimmed
    EXPECT_EQ(satz(b).LorbaneTicker.substr(0, 4), "FDAX");
    EXPECT_EQ(satz(c).LorbaneTicker.substr(0, 1), "X");
    EXPECT_TRUE(geloggt("LorBis Abgleich Geändert: 1"));
    EXPECT_FALSE(core::fs::Exists(folder() + "LorBis.Tab"));
    EXPECT_EQ(readFile("Lorbis.bak").substr(0, 9), "' comment");
}

TEST_F(SymbolMapsTest, LorbaneFeedChangesTheOtherTickersAndNoKeepsThem)
{
    const int16_t a = wp("A", "FDAX", "AA:ALT", "B:ALT");
    writeFile("LorBtrans.Tab", "FDAX=B:DAX\r\n");
    tix::Datenquelle = 4;
    // With feed 4 the left side is the key and the right side is to replace B:ALT. The no keeps
    // the ticker and logs a count of 0, yet the table still becomes the backup, which is why it is
    // written again for the second run.
    antworten = {tix::kAntwortNein};
    tix::btrans_abgleich();
    EXPECT_EQ(fragen, (std::vector<std::string>{"Sollen 1 b.i.s trans Symbole an Lorbane-Symbole angepasst werden ?"}));
    EXPECT_EQ(satz(a).BisTransTicker.substr(0, 5), "B:ALT");
    EXPECT_TRUE(geloggt("LorBTrans Abgleich Geändert: 0"));
    EXPECT_TRUE(core::fs::Exists(folder() + "Lorbtrans.bak"));

    writeFile("LorBtrans.Tab", "FDAX=B:DAX\r\n");
    tix::btrans_abgleich();
    EXPECT_EQ(satz(a).BisTransTicker, "B:DAX" + std::string(15, ' '));
    EXPECT_TRUE(geloggt("LorBTrans Abgleich Geändert: 1"));
}

TEST_F(SymbolMapsTest, OtherFeedComparesNothingButUsesUpTheTable)
{
    const int16_t a = wp("A", "ALT", "AA:DAX");
    writeFile("LorBis.Tab", "FDAX=AA:DAX\r\n");
    // ALT keeps even its unpadded form under this feed, so the field is not written back at all.
    tix::Datenquelle = 2;
    tix::bis_abgleich();
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(satz(a).LorbaneTicker, "ALT");
    EXPECT_TRUE(geloggt("LorBis Abgleich Geändert: 0"));
    EXPECT_TRUE(core::fs::Exists(folder() + "Lorbis.bak"));

    // A table without a valid entry stays where it is.
    writeFile("LorBis.Tab", "' nur Kommentar\r\nFDAX=\r\n");
    tix::bis_abgleich();
    EXPECT_TRUE(core::fs::Exists(folder() + "LorBis.Tab"));
}

// A map table or switch file with damage is named once and its bad lines passed over; a long
// legitimate one is read without a word. The notice comes before the file is renamed.
TEST_F(SymbolMapsTest, MapTablesAndTheSwitchFileNameEachDamageOnce)
{
    std::string tausend;
    for (int i = 0; i < 1000; ++i) tausend += "' Kommentar " + std::to_string(i) + "\r\nT" + std::to_string(i) + " = AA:T" + std::to_string(i) + "\r\n";
    tix::Datenquelle = 2;
    // Each case gives a name, the file's bytes and a part of the expected notice; nullptr expects
    // none. Literals with a control character are split because the hex escape would otherwise
    // take the following A as another digit.
    vxtest::PruefeLeseschaeden(folder() + "LorBis.Tab", {
        {"a short table", "FDAX=AA:DAX\r\n", nullptr},
        {"a thousand entries between comments", tausend, nullptr},
        {"control characters in an entry", std::string("FD\x01" "AX=AA:DAX\r\nFGBL=AA:BUND\r\n"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"NUL bytes", "FDAX=AA:DAX\r\n" + std::string(300, '\0') + "\r\n", "Zeile 2"},
        {"cut inside a line", "FDAX=AA:DAX\r\nFGBL=AA:BU", "gekürzt"},
        {"grown past a thousand entries", std::string(300000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tix::bis_abgleich(); }, notices);
    std::string viele;
    // Builds about 788 kB of short lines, far below the 17 MiB (17 << 20 bytes) of blanks that the
    // last case expects to be refused for its size.
    for (int i = 0; i < 30000; ++i) viele += "010101,T" + std::to_string(i) + ",U" + std::to_string(i) + ",Name\r\n";
    vxtest::PruefeLeseschaeden(folder() + "qvswitch.inf", {
        {"a change", "040324,FDAXH4,FDAXM4,DAX Future\r\n", nullptr},
        {"a change for thirty thousand securities", viele, nullptr},
        {"letters in the date", "04AB24,FDAXH4,FDAXM4,DAX Future\r\n", "Zeile 1: 04AB24 ist kein Zeitpunkt"},
        {"a month 13", "' alt\r\n041324,FDAXH4,FDAXM4,DAX Future\r\n", "Zeile 2: 041324"},
        {"control characters", std::string("040324,FD\x02" "AXH4,FDAXM4\r\n"), "Steuerzeichen"},
        {"grown past its lines", std::string(std::size_t{17} << 20, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        tix::Datenquelle = 4;
        tix::kontrakt_umstellung("qvswitch.inf", 0);
    }, notices);
}

TEST_F(SymbolMapsTest, TransPrefixTable)
{
    // The part before the first colon is matched whole and with its case; the rest is copied,
    // further colons included, as GBA:Q:R shows. GAA and GBA both give AR, GAB and GBB both give
    // AS, so a result cannot be turned back into its source.
    const std::pair<const char*, const char*> faelle[] = {
        {"A:X", "A:X"},     {"AA:XYZ", "B:XYZ"}, {"AB:1", "C:1"},   {"BA:1", "F:1"},  {"BB:1", "E:1"},
        {"BC:1", "G:1"},    {"GAA:Q", "AR:Q"},   {"GBA:Q:R", "AR:Q:R"}, {"GAB:Q", "AS:Q"}, {"GBB:Q", "AS:Q"},
        {"aa:XYZ", "aa:XYZ"}, {"ZZ:XYZ", "ZZ:XYZ"}, {"XYZ", "XYZ"},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(tix::btrans_praefix(ein), aus) << ein;
}

TEST_F(SymbolMapsTest, RolloverAppliesDueLinesToEverySecurityAndRenamesTheFile)
{
    const int16_t a = wp("A", "FDAXH4", "AA:FDAXH4", "B:FDAXH4");
    // Rollover matching trims and ignores case, unlike the map tables, so the FDAXH4 line changes
    // this security too.
    const int16_t b = wp("B", " fdaxh4");
    const int16_t c = wp("C", "AAA");
    const int16_t d = wp("D", "OLD8");
    tix::Datenquelle = 4;
    tix::LetzteUmstellung = 45340;  // 2024-02-18
    // Commas and semicolons both separate the fields: date, old symbol, new symbol, name, then
    // optionally the bis and the bis-trans symbol. A missing optional field leaves that ticker
    // alone, so A keeps B:FDAXH4. The 060324 line would turn the new FDAXM4 into FDAXU4, but it
    // lies one day past 2024-03-05 and is not applied.
    writeFile("qvswitch.inf",
              "' Kontraktwechsel\r\n"
              "040324,FDAXH4,FDAXM4,DAX Future,AA:FDAXM4\r\n"
              "050324;AAA;BBB;Name;;B:BBB\r\n"
              "260224,OLD8,NEW8,Alt\r\n"
              "060324,FDAXM4,FDAXU4,Morgen\r\n"
              "0403,X,Y,kurz\r\n");
    writeFile("qvswitch.inx", "alt");
    antworten = {tix::kAntwortJa, tix::kAntwortNein};
    tix::kontrakt_umstellung("qvswitch.inf", 0);

    EXPECT_EQ(fragen.size(), 2u);
    EXPECT_EQ(satz(a).LorbaneTicker, "FDAXM4" + std::string(8, ' '));
    EXPECT_EQ(satz(a).BisTicker, "AA:FDAXM4" + std::string(9, ' '));
    EXPECT_EQ(satz(a).BisTransTicker, "B:FDAXH4");
    EXPECT_EQ(satz(b).LorbaneTicker, "FDAXM4" + std::string(8, ' '));
    EXPECT_EQ(satz(c).LorbaneTicker, "BBB" + std::string(11, ' '));
    EXPECT_EQ(satz(c).BisTransTicker, "B:BBB" + std::string(15, ' '));
    EXPECT_EQ(satz(d).LorbaneTicker, "OLD8" + std::string(10, ' '));
    // The recorded day moves from 45340 to 45356, which is 2024-03-05, while the log entry checked
    // below still gives the old value as 180224.
    EXPECT_EQ(tix::LetzteUmstellung, 45356);
    EXPECT_FALSE(core::fs::Exists(folder() + "qvswitch.inf"));
    EXPECT_EQ(readFile("qvswitch.inx").substr(0, 2), "' ");

    // One entry per converted security: the DAX change appears twice, for A and B, and with C
    // makes the count of 3. B is listed as FDAXH4 although its ticker was stored in lower case.
    const std::string bericht = " DAX Future:FDAXH4->FDAXM4 DAX Future:FDAXH4->FDAXM4 Name:AAA->BBB";
    ASSERT_EQ(notices.size(), 4u);  // the two questions, then the two notices
    EXPECT_EQ(notices[2], "Umgewandelt wurden: 3 Instrumente\r\n" + bericht);
    EXPECT_TRUE(geloggt("Umwandlung Update " + bericht));
    EXPECT_TRUE(geloggt("Datum Update-Änderungen180224"));
    EXPECT_TRUE(geloggt("WP switch: 260224,OLD8,NEW8,Alt"));
    const auto t = logTexte();
    const auto morgen = std::find(t.begin(), t.end(), "WP switch: 060324,FDAXM4,FDAXU4,Morgen");
    ASSERT_NE(morgen, t.end());
    EXPECT_EQ(*(morgen + 1), "Datum der Änderung erreicht:");
    EXPECT_EQ(*(morgen + 2), "Datum letzter Aktion überschritten");
    const auto alt = std::find(t.begin(), t.end(), "WP switch: 260224,OLD8,NEW8,Alt");
    EXPECT_EQ(*(alt + 1), "Datum letzter Aktion überschritten");
    EXPECT_TRUE(geloggt("A_B_S exit"));
}

TEST_F(SymbolMapsTest, RolloverDeclinedAsksForAReminderAndKeepsTheFile)
{
    wp("A", "FDAXH4");
    tix::Datenquelle = 4;
    writeFile("qvswitch.inf", "040324,FDAXH4,FDAXM4,DAX\r\n");
    // The second pass needs no new file because declining leaves it in place; only the recorded
    // day is set back. Yes to the reminder keeps 45350, so the change stays pending; no moves the
    // day to 45356 and settles it.
    for (int16_t erinnern : {tix::kAntwortJa, tix::kAntwortNein}) {
        tix::LetzteUmstellung = 45350;
        fragen.clear();
        antworten = {tix::kAntwortNein, erinnern};
        tix::kontrakt_umstellung("qvswitch.inf", 0);
        ASSERT_EQ(fragen.size(), 2u);
        EXPECT_EQ(fragen[1], "Wollen Sie später nochmals daran erinnert werden (oder soll die Frage für diesmal erledigt sein) ?");
        EXPECT_EQ(tix::LetzteUmstellung, erinnern == tix::kAntwortJa ? 45350 : 45356);
        EXPECT_TRUE(core::fs::Exists(folder() + "qvswitch.inf"));
        EXPECT_EQ(satz(1).LorbaneTicker, "FDAXH4" + std::string(8, ' '));
    }
}

TEST_F(SymbolMapsTest, RolloverOnRequestConfirmsEachChangeAndReportsWhenNothingWasDue)
{
    wp("A", "FDAXH4");
    wp("B", "FDAXH4");
    tix::Datenquelle = 4;
    tix::LetzteUmstellung = 45350;
    writeFile("qvswitch.inf", "040324,FDAXH4,FDAXM4,DAX\r\n");
    // The first answer turns on confirmation of each change, the other two go to the securities in
    // number order: A declines, B accepts.
    antworten = {tix::kAntwortJa, tix::kAntwortNein, tix::kAntwortJa};
    tix::kontrakt_umstellung("qvswitch.inf", 1);
    EXPECT_EQ(fragen, (std::vector<std::string>{"Soll jede Änderung einzeln bestätigt werden ?",
                                                "Soll FDAXH4 zu FDAXM4 geändert werden\r\nDAX",
                                                "Soll FDAXH4 zu FDAXM4 geändert werden\r\nDAX"}));
    EXPECT_EQ(satz(1).LorbaneTicker.substr(0, 6), "FDAXH4");
    EXPECT_EQ(satz(2).LorbaneTicker.substr(0, 6), "FDAXM4");

    writeFile("qvswitch.inf", "040324,NIX,NEU,DAX\r\n");
    notices.clear();
    tix::kontrakt_umstellung("qvswitch.inf", 1);
    EXPECT_EQ(notices, (std::vector<std::string>{"Es waren keine Kontrakt-Umstellungen notwendig"}));

    // With Datenquelle 0 the file stays where it is, although FDAXM4 is now the ticker of security
    // 2.
    tix::Datenquelle = 0;
    writeFile("qvswitch.inf", "040324,FDAXM4,X,DAX\r\n");
    tix::kontrakt_umstellung("qvswitch.inf", 1);
    EXPECT_TRUE(core::fs::Exists(folder() + "qvswitch.inf"));
}

}  // namespace
