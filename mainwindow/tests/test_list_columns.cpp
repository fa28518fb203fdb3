/*
 * Checks the quote list's column format, sort keys, sorting and chart menu caption against literal
 * expected results. The functions under test work largely on global tables, so a test fills those
 * tables, calls one function and then reads its return value or the changed tables. The fixture
 * resets this state before a test runs, and tests that need securities create them before setting
 * their fields. Tables are indexed from 1, with element 0 as a placeholder. Window 0 is the quote
 * list, window 1 the user's own list.
 */
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/main_form_logic.h"

#include <string>
#include <vector>

namespace {

class ListColumnsTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetListColumns();
        tix::ResetMainFormLogic();
        // Matches the length of the UpDown texts used below, such as "+-+".
        tix::TrendZeichenZahl = 3;
    }
    // n securities without ring files; security s has the ticker "T<s>".
    void securities(int16_t n)
    {
        tix::DimensioniereWPTabellen(n);
        tix::WPAnzahl[0] = n;
        // One element more than n, so that a security number or row number can be used directly as
        // the index.
        tix::SortReihenfolge.assign(static_cast<size_t>(n) + 1, 0);
        tix::ListenReihenfolge.assign(static_cast<size_t>(n) + 1, 0);
        for (int16_t s = 1; s <= n; ++s) {
            tix::WPTabelle[static_cast<size_t>(s)].Ticker = "T" + std::to_string(s);
            // Row s holds security s, so the two tables start as inverses of each other.
            tix::SortReihenfolge[static_cast<size_t>(s)] = tix::ListenReihenfolge[static_cast<size_t>(s)] = s;
        }
    }
    bool geloggt(const std::string& text) const
    {
        for (const auto& z : logLines())
            if (z.find(text) != std::string::npos) return true;
        return false;
    }
    tix::KurszeileSatz& row(int16_t s) { return tix::KurszeilenTabelle[static_cast<size_t>(s)]; }
    tix::WPSatz& wp(int16_t s) { return tix::WPTabelle[static_cast<size_t>(s)]; }
    // Leaves out the placeholder at index 0, so the result compares directly with a list of
    // security numbers.
    std::vector<int16_t> order() const
    {
        return {tix::SortReihenfolge.begin() + 1, tix::SortReihenfolge.begin() + 1 + tix::WPAnzahl[0]};
    }
};

TEST_F(ListColumnsTest, ColumnFormatFollowsTheOrderAndSkipsWhatIsNoColumn)
{
    struct Fall {
        int16_t spaltenZahl;
        const char* spalten;
        const char* format;
    };
    const Fall faelle[] = {
        // 01, 05 and a piece that is no number: Ticker (identity), Ticker, Last.
        {0, "0105xy", "<_|< 1|< 2|< 3|<Ticker       |<Ticker       |>      Last"},
        // Odd length: the last single digit is a column of its own.
        {0, "057", "<_|< 1|< 2|< 3|<Ticker       |>      Last|>     =Vol"},
        {3, "", "<_|< 1|< 2|< 3|<Ordner       "},
        // Headers longer than their width are cut when filled in front, never when appended.
        {0, "131920", "<_|< 1|< 2|< 3|<Ticker       |> Intervalle   |<UpDown|>+-Summe"},
        {0, "0045", "<_|< 1|< 2|< 3|<Ticker       "},
    };
    // The first argument contributes a column ahead of those in the digits: 0 gives Ticker, 3
    // gives Ordner, -1 gives none. In "0045" neither 00 nor 45 yields a column, so just that
    // leading Ticker remains.
    for (const Fall& f : faelle) {
        tix::ListenSpalten[0] = f.spalten;
        EXPECT_EQ(tix::mainlist_kopf(f.spaltenZahl, 0), f.format) << f.spalten;
    }
    // No valid column at all: the fixed beginning without its last "|".
    tix::ListenSpalten[1] = "99";
    EXPECT_EQ(tix::mainlist_kopf(-1, 1), "<_|< 1|< 2|< 3");
    EXPECT_TRUE(geloggt("ML1=99"));
}

TEST_F(ListColumnsTest, ColumnFormatMarksOnlyWindowsWithAColumnOrder)
{
    tix::ListenSpalten = {"", "05"};
    // Both marks start at 0, so a 1 afterwards can come only from the calls below; their return
    // values do not matter here.
    tix::ListenSpaltenGesetzt = {0, 0};
    tix::mainlist_kopf(0, 0);
    EXPECT_EQ(tix::ListenSpaltenGesetzt[0], 0);
    tix::mainlist_kopf(0, 1);
    EXPECT_EQ(tix::ListenSpaltenGesetzt[1], 1);
}

TEST_F(ListColumnsTest, SortKeysPerMode)
{
    securities(2);
    wp(1).Bezeichnung = "DAX";
    wp(1).Farbe = 255;
    wp(1).Optionen = 0x10;
    wp(1).Vortagsclose = 100;
    row(1).Last = 110;
    row(1).UpDown = "+-+";
    row(2).UpDown = "---";
    row(2).Last = 5;
    struct Fall {
        int16_t modus, s;
        std::string schluessel;
    };
    // Numbers carry a leading blank in place of a plus sign. Modes 7 and 8 add the change to
    // 100000: from 100 to 110 it is 10, giving " 100010". Mode 20 sums the signs: "+-+" is 1 - 1 +
    // 1, hence "+1", and "---" is "-3".
    const Fall faelle[] = {
        {2, 1, "T1" + std::string(22, ' ')},
        {3, 1, "DAX" + std::string(17, ' ')},
        {5, 1, " 255"},
        {6, 2, " 2"},
        {7, 1, " 100010"},
        {8, 1, " 100010"},
        // Without a previous close the change counts as 0.
        {7, 2, " 100000"},
        {15, 2, " 5"},
        {19, 1, "+-+"},
        {20, 1, "+1"},
        {20, 2, "-3"},
        {31, 1, " 16"},
        {30, 1, " 0"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tix::SortSchluessel(f.modus, f.s), f.schluessel) << f.modus;
    // One plus and one minus cancel and "=" adds nothing; a sum of 0 gets a blank instead of a
    // sign.
    row(1).UpDown = "+-=";
    EXPECT_EQ(tix::SortSchluessel(20, 1), " 0");
    EXPECT_FALSE(tix::SortSchluesselEigen(37));
    EXPECT_FALSE(tix::SortSchluesselEigen(40));
    EXPECT_TRUE(tix::SortSchluesselEigen(39));
}

TEST_F(ListColumnsTest, QuoteListSortCases)
{
    securities(4);
    const float last[] = {0, 99.25f, 123.5f, 99.25f, 7};
    for (int16_t s = 1; s <= 4; ++s) {
        row(s).Last = last[s];
        // Folders run against the security numbers: security 1 gets "/d/d", security 4 gets
        // "/d/a".
        tix::WPOrdner[static_cast<size_t>(s)] = "/d/" + std::string(1, char('e' - s));
    }
    struct Fall {
        int16_t k0, k1, ab;
        std::vector<int16_t> erwartet;
    };
    // Securities 1 and 3 share the price 99.25. By folder 3 would come before 1, so 1 before 3
    // shows that the second criterion is not used in a numeric sort. Descending order turns the
    // prices round but not the tie.
    const Fall faelle[] = {
        // A numeric sort: only the last price decides, equal prices in security order.
        {15, 1, 0, {4, 1, 3, 2}},
        {15, 1, 1, {2, 1, 3, 4}},
        // "Last" then "UpDown" (above 16) compares as text: 123.5 before 99.25.
        {15, 19, 0, {2, 4, 1, 3}},
        // Text on the folder.
        {1, 15, 0, {4, 3, 2, 1}},
        // All equal: security-number order, however the list stood.
        {40, 40, 0, {1, 2, 3, 4}},
    };
    for (const Fall& f : faelle) {
        // The sort works in place, so the shuffled order is restored to keep one case from feeding
        // the next.
        tix::SortReihenfolge = {0, 3, 1, 4, 2};
        tix::mainlist_sortieren({f.k0, f.k1}, 0, f.ab);
        EXPECT_EQ(order(), f.erwartet) << f.k0 << "/" << f.k1 << "/" << f.ab;
        // The sort must also update the inverse table: looking up the security of row r has to
        // lead back to r.
        for (int16_t r = 1; r <= 4; ++r)
            EXPECT_EQ(tix::ListenReihenfolge[static_cast<size_t>(tix::SortReihenfolge[static_cast<size_t>(r)])], r);
    }
    // A first criterion of -1 changes nothing.
    tix::SortReihenfolge = {0, 3, 1, 4, 2};
    tix::mainlist_sortieren({-1, 1}, 0, 0);
    EXPECT_EQ(order(), (std::vector<int16_t>{3, 1, 4, 2}));
}

TEST_F(ListColumnsTest, UserWindowSortKeepsItsOrderOnEqualKeysAndLeavesLaterRows)
{
    securities(5);
    // Rows 1 to 3 hold securities 4, 2 and 5, and the second table gives the row for a security.
    // The zeros after them are rows without a security.
    tix::UserZeilenWP = {0, 4, 2, 5, 0, 0};
    tix::UserZeileVonWP = {0, 0, 2, 0, 1, 3};
    tix::mainlist_sortieren({40, 40}, 1, 0);
    EXPECT_EQ(tix::UserZeilenWP, (std::vector<int16_t>{0, 4, 2, 5, 0, 0}));
    row(2).Last = 1;
    row(4).Last = 3;
    row(5).Last = 2;
    // Descending prices are 3, 2 and 1 for securities 4, 5 and 2, so 5 and 2 change places and
    // their entries in the inverse table must follow.
    tix::mainlist_sortieren({15, 1}, 1, 1);
    EXPECT_EQ(tix::UserZeilenWP, (std::vector<int16_t>{0, 4, 5, 2, 0, 0}));
    EXPECT_EQ(tix::UserZeileVonWP[2], 3);
    EXPECT_EQ(tix::UserZeileVonWP[5], 2);
}

TEST_F(ListColumnsTest, ExchangeSortsOnTextsAndLeadingNumbers)
{
    std::vector<std::string> texte = {"", "b", "B", "a", "ab", "z\xc3\xa4", "zz", " 1"};
    std::vector<int16_t> index = {0, 1, 2, 3, 4, 5, 6, 7};
    // Sorts elements 1 to 7 and moves the index along with the texts: " 1" comes from place 7, so
    // index[1] becomes 7.
    tix::mainlist_tausch(1, 7, texte, 1, index, 0);
    // Blank, capitals, small letters; an umlaut after "z"; a prefix first.
    EXPECT_EQ(texte, (std::vector<std::string>{"", " 1", "B", "a", "ab", "b", "zz", "z\xc3\xa4"}));
    EXPECT_EQ(index, (std::vector<int16_t>{0, 7, 2, 3, 4, 1, 6, 5}));

    std::vector<std::string> zahlen = {"x", " 10 b", "2", "abc", " -1", "2 a"};
    std::vector<int16_t> leer;
    // Descending by leading number: 10, 2, 2, 0, -1. "abc" counts as 0 and so lands before " -1".
    // With the fourth argument 0 the index is left alone and may be empty.
    tix::mainlist_wert(1, 5, zahlen, 0, leer, 1);
    EXPECT_EQ(zahlen, (std::vector<std::string>{"x", " 10 b", "2", "2 a", "abc", " -1"}));
    EXPECT_FLOAT_EQ(tix::SchluesselWert("   1.5E+01 x"), 15.0f);
}

TEST_F(ListColumnsTest, ChartMenuCaptionKeepsTheNameWidth)
{
    securities(1);
    wp(1).Bezeichnung = "DAX";
    const float minuten[] = {0, 1, 5, 60};
    for (int k = 1; k <= 3; ++k) tix::IntervallTabelle[static_cast<size_t>(k)][1].IntervallMinuten = minuten[k];
    EXPECT_EQ(tix::ChartmenueText(1), "DAX" + std::string(17, ' ') + " " + " 1/ 5/ 60");
    // Below 1 the number has no zero before its point. The name's 20 characters and one blank come
    // first, so the intervals begin at offset 21.
    tix::IntervallTabelle[1][1].IntervallMinuten = 0.5f;
    EXPECT_EQ(tix::ChartmenueText(1).substr(21, 4), " .5/");
}

}  // namespace
