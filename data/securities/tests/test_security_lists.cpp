/*
 * Checks the lists built from the table of securities: the display lines, the marks for repeated
 * tickers, the sort files with their backups, and the stop date read from a file. Each test fills
 * the global tables through a helper, calls one function and compares list items, file contents or
 * log lines. Since the tables, the sort order and the client/server mode are globals, the fixture
 * resets them before and after each test. Securities are numbered from 1, so element 0 of the
 * tables is a placeholder.
 */
#include "data/securities/security_lists.h"

#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/list_control.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

class SecurityListsTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the program folder and the securities
        // made later depend on it; TearDown undoes the state in the opposite order.
        QuoteFolderTest::SetUp();
        tix::ResetSecurityLists();
        tix::ResetSortierung();
        tix::SetzeProgrammordner();
        tix::ServerModus = 0;
    }
    void TearDown() override
    {
        tix::ServerModus = 0;
        tix::ResetSecurityLists();
        tix::ResetSortierung();
        QuoteFolderTest::TearDown();
    }
    // Makes a security and returns its number. The ticker goes into both the record and the
    // separate ticker table, so code reading either one sees the same text.
    int16_t wp(const std::string& name, const std::string& ticker, int16_t art = 1)
    {
        vxtest::Geometrie g;
        g.art = art;
        const int16_t nr = NeuesWertpapier(name, g);
        tix::WPTabelle[static_cast<std::size_t>(nr)].Ticker = ticker;
        tix::WPTicker[static_cast<std::size_t>(nr)] = ticker;
        tix::WPTabelle[static_cast<std::size_t>(nr)].Bezeichnung = name + " AG";
        return nr;
    }
};

TEST_F(SecurityListsTest, ListLinesByModeWithSessionIntervalsAndZones)
{
    const int16_t a = wp("ALLIANZ", "ALV.ETR.LANGERTICKER");
    const int16_t b = wp("BASF", "BAS");
    writeFile("BASF/stop.dat", "03-05-2024\r\n");
    writeFile("ALLIANZ/extern.dat", "");
    tix::WPTabelle[static_cast<std::size_t>(b)].Zeitzonen.ZAnzahl = 2;
    // 555 minutes after midnight is 09:15; with the fixture's session length of 480 minutes the
    // end is 1035, which the list shows as 17:15.
    tix::WPTabelle[static_cast<std::size_t>(a)].StartMinuten = 555;

    // Pads with blanks or cuts to exactly n characters, as the fixed-width columns of the list
    // need.
    auto fest = [](std::string t, std::size_t n) { t.resize(n, ' '); return t; };
    const std::string alv = "1 ALV.ETR.LANGERTICKER " + fest("ALLIANZ AG", 20) + " ";
    const std::string bas = "2 BAS " + fest("BASF AG", 20) + " ";
    tix::PlainList l;
    tix::zonen_text(l, 0, 0);
    EXPECT_EQ(l.items(), (std::vector<std::string>{alv, bas}));
    // The third argument 1 appends the zone text: a count where the security has zones, "keine
    // Zonen" where it has none.
    tix::zonen_text(l, 1, 1);
    EXPECT_EQ(l.items(), (std::vector<std::string>{bas + " Zonen= 2"}));
    tix::zonen_text(l, 2, 1);
    EXPECT_EQ(l.items(), (std::vector<std::string>{bas + " Zonen= 2"}));
    tix::zonen_text(l, 4, 1);
    EXPECT_EQ(l.items()[0], alv + "09:15-17:15  keine Zonen");
    tix::zonen_text(l, 5, 0);
    // This mode also limits the ticker column to 15 characters, so the 20-character ticker is cut
    // and "BAS" is padded; the other modes print the ticker at its own length.
    EXPECT_EQ(l.items()[0], "1 ALV.ETR.LANGERT " + fest("ALLIANZ AG", 20) + "  60/ 240/ 480");
    EXPECT_EQ(l.items()[1], "2 " + fest("BAS", 15) + " " + fest("BASF AG", 20) + "  60/ 240/ 480");
    tix::zonen_text(l, 3, 0);
    // Three lines for two securities: the unassigned line comes first, then the table.
    EXPECT_EQ(l.count(), 3);
    EXPECT_EQ(l.items()[0], "unbelegt");
    tix::zonen_text(l, 7, 0);
    EXPECT_EQ(l.count(), 0);
}

TEST_F(SecurityListsTest, EmptyTableGivesOnlyTheUnassignedLine)
{
    // The old entry must disappear, which shows that the list is emptied before it is filled.
    tix::PlainList l({"alt"});
    tix::zonen_text(l, 3, 0);
    EXPECT_EQ(l.items(), (std::vector<std::string>{"unbelegt"}));
    tix::zonen_text(l, 1, 0);
    EXPECT_EQ(l.count(), 0);
}

TEST_F(SecurityListsTest, DuplicatesMarkLaterOrdinarySecuritiesOnlyAndAreNeverCleared)
{
    wp("A", "DAX");
    wp("B", "DAX");
    wp("K", "DAX", 2);
    wp("C", "DAX   ");  // the same 24-character field
    wp("D", "dax");
    tix::DimensioniereDoppelWP(tix::WPAnzahl[1]);
    // Set before the call and expected afterwards: marking adds marks but does not reset those
    // already there. The table must be sized first, or slot 5 would not exist.
    tix::DoppelWP[5] = 1;
    tix::markiere_dubletten();
    EXPECT_EQ(std::vector<int16_t>(tix::DoppelWP.begin() + 1, tix::DoppelWP.begin() + 6),
              (std::vector<int16_t>{0, 1, 0, 1, 1}));
}

TEST_F(SecurityListsTest, SortFilesHoldTheFoldersOfTheRowsAndBackupsTheirSlot)
{
    const int16_t a = wp("A", "A");
    const int16_t b = wp("B", "B");
    const int16_t c = wp("C", "C");
    tix::SortReihenfolge = {0, c, a, b};
    tix::AktUserfenster = 2;
    // Two slots follow the first user row, but UserZeilen is 1, so just that row reaches
    // sortu2.dat; the 2 in the name is the current user window.
    tix::UserZeilenWP = {0, b, 0, 0};
    tix::UserZeilen = 1;
    auto stored = [&](const std::string& n) { return core::PathToStored(folder() + n); };
    tix::machsortnames(0, 0);
    EXPECT_EQ(readFile("sort.dat"), stored("C") + "\r\n" + stored("A") + "\r\n" + stored("B") + "\r\n");
    EXPECT_EQ(readFile("sortu2.dat"), stored("B") + "\r\n");
    // With the file gone, the next check can pass only if the registered hook really writes it
    // again.
    core::fs::Remove(folder() + "sort.dat");
    tix::RegistriereSortierung();
    ASSERT_TRUE(tix::hooks::machsortnames);
    tix::hooks::machsortnames(0, 0);
    EXPECT_EQ(readFile("sort.dat"), stored("C") + "\r\n" + stored("A") + "\r\n" + stored("B") + "\r\n");
    tix::machsortnames(1, 3);
    EXPECT_EQ(readFile("sort3.bak"), readFile("sort.dat"));
    // The backup name joins window 2 and slot 3, giving sortu23.bak.
    EXPECT_EQ(readFile("sortu23.bak"), readFile("sortu2.dat"));
    const auto l = logLines();
    EXPECT_EQ(l.front().substr(9), "Sichere Sortierung sort.dat");
    EXPECT_EQ(l.back().substr(9), "Sichere Sortierung sortx.bak");

    // Written back as read, the order comes back.
    std::vector<std::string> gefunden = {"", tix::WPOrdner[1], tix::WPOrdner[2], tix::WPOrdner[3]};
    std::vector<std::string> ordner;
    int16_t n = 3;
    ASSERT_TRUE(tix::Sortnames(gefunden, ordner, n));
    EXPECT_EQ(ordner[1], folder() + "C");
    EXPECT_EQ(ordner[3], folder() + "B");
}

TEST_F(SecurityListsTest, ClientWritesNoSortFiles)
{
    wp("A", "A");
    tix::ServerModus = 2;
    tix::machsortnames(0, 0);
    EXPECT_FALSE(core::fs::Exists(folder() + "sort.dat"));
    EXPECT_FALSE(core::fs::Exists(folder() + "sortu0.dat"));
}

TEST_F(SecurityListsTest, StopDateReadsMonthDayYearWithTheTwoDigitPivot)
{
    struct Fall {
        const char* inhalt;
        int32_t tag;
    };
    // Days count from 30 December 1899 as day 0. Two-digit years up to 29 belong to 2000 and those
    // from 30 to 1900: 12-31-29 gives 47483 (2029), 12-31-30 gives 11323 (1930). Text without
    // dashes gives -1.
    const Fall faelle[] = {
        {"03-31-2004\r\n", 38077}, {"01-02-05\r\n", 38354}, {"01-02-45\r\n", 16439},
        {"12-31-29", 47483},      {"12-31-30", 11323},     {"20040331\r\n", -1},
    };
    for (const Fall& f : faelle) {
        writeFile("stop.dat", f.inhalt);
        EXPECT_EQ(tix::lies_stopdatum(folder() + "stop.dat"), f.tag) << f.inhalt;
    }
    EXPECT_EQ(tix::lies_stopdatum(folder() + "fehlt/stop.dat"), -1);
}

// A stop date whose parts are no day of the calendar stops nothing and names the file once;
// the dialog's own marks read without a word.
TEST_F(SecurityListsTest, StopDateNamesADamagedDateOnceAndStopsNothing)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    int32_t tag = 0;
    // Each case holds a label, the file contents and a part of the expected notice; nullptr means
    // that no notice may appear.
    vxtest::PruefeLeseschaeden(folder() + "stop.dat", {
        {"a date", "03-31-2004\r\n", nullptr},
        {"the mark of a new security", "x\r\n", nullptr},
        {"letters in the month", "ab-31-2004\r\n", "Zeile 1: ab ist keine Zahl"},
        {"1e39 as the year", "03-31-1e39\r\n", "1e39 ist zu groß"},
        {"a month past December", "13-01-2004\r\n", "13 ist zu groß"},
        {"a day of 0", "03-0-2004\r\n", "0 ist zu klein"},
        {"control characters", std::string("03-31-20\x01\x02\r\n"), "Steuerzeichen"},
        {"cut inside the line", "03-31-20", "gekürzt"},
        {"grown past one date", "03-31-2004\r\n" + std::string(4000, '0') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tag = tix::lies_stopdatum(folder() + "stop.dat"); }, hinweise);
    const std::pair<const char*, int32_t> faelle[] = {{"ab-31-2004\r\n", -1}, {"03-31-1e39\r\n", -1}, {"13-01-2004\r\n", -1}};
    for (const auto& [inhalt, erwartet] : faelle) {
        writeFile("stop.dat", inhalt);
        EXPECT_EQ(tix::lies_stopdatum(folder() + "stop.dat"), erwartet) << inhalt;
    }
    // The hook refers to the local vector, so it must be removed before that vector goes out of
    // scope.
    tix::SetHinweisHook({});
}

}  // namespace
