#include "core/form_placement.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/list_grid_qt.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/testing/recording_grid.h"

#include <QCoreApplication>
#include <QStyle>
#include <QTableWidget>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The rows 1..rows of the table whose column 1 shows "x<row>", the burst the picture tests send.
int RowsShowingX(const QTableWidget& tabelle, int rows, const std::function<bool(const QTableWidgetItem&)>& also = {})
{
    int n = 0;
    for (int g = 1; g <= rows; ++g) {
        const QTableWidgetItem* item = tabelle.item(g - 1, 1);
        n += item && item->text() == QString::fromStdString("x" + std::to_string(g)) && (!also || also(*item)) ? 1 : 0;
    }
    return n;
}

class ListGridTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetListGrid();
        tix::ResetMainFormLogic();
        tix::ListenSperre = 0;
        tix::DimensioniereWPTabellen(20);
        tix::WPAnzahl[0] = 20;
        tix::SortReihenfolge.assign(21, 0);
        tix::Zeilentexte.assign(21, "");
        for (int16_t s = 1; s <= 20; ++s) {
            // The quote list shows the securities backwards: row r holds security 21 - r.
            tix::SortReihenfolge[static_cast<size_t>(s)] = static_cast<int16_t>(21 - s);
            tix::WPTabelle[static_cast<size_t>(s)].Farbe = 1000 + s;
            tix::Zeilentexte[static_cast<size_t>(s)] = "\t\t\t\tR" + std::to_string(s) + "\t" + std::to_string(s * 10);
        }
        layout.ZeilenGesamt = 20;
        layout.ZeilenSichtbar = 5;
        layout.ErsteZeile = 1;
        layout.ZeilenGezeigt = 5;
    }
    // Grid with the header and five data rows.
    vxtest::RecordingGrid grid{0, 6, 6};
    tix::ListenLayoutSatz layout;
};

// After every scroll step: 1 <= top, bottom = min(count, top + page - 1), top <= max(1, count - page + 1).
TEST_F(ListGridTest, ScrollKeepsTheLayoutInvariants)
{
    struct Fall {
        int16_t gesamt, seite;
        int32_t wert;
        int16_t oben, unten;
    };
    const Fall faelle[] = {
        {20, 5, 0, 1, 5},    {20, 5, -3, 1, 5},  {20, 5, 7, 7, 11}, {20, 5, 16, 16, 20},
        {20, 5, 99, 16, 20}, {3, 5, 2, 1, 3},    {0, 5, 4, 1, 0},
    };
    for (const Fall& f : faelle) {
        layout.ZeilenGesamt = f.gesamt;
        layout.ZeilenSichtbar = f.seite;
        tix::ListScroll(layout, grid, tix::Zeilentexte, f.wert);
        EXPECT_EQ(layout.ErsteZeile, f.oben) << f.wert << "/" << f.gesamt;
        EXPECT_EQ(layout.ZeilenGezeigt, f.unten) << f.wert << "/" << f.gesamt;
    }
}

TEST_F(ListGridTest, RefillWritesEveryVisibleRowWithItsColourAndClearsTheMarks)
{
    layout.ErsteZeile = 3;
    layout.ZeilenGezeigt = 7;
    grid.zellen[2][0] = "+";
    tix::ListFuellen(layout, grid, tix::Zeilentexte);
    ASSERT_EQ(grid.Zeilen(), 6);
    for (int g = 1; g <= 5; ++g) {
        const int i = g + 2;
        EXPECT_EQ(grid.Zelle(g, 0), " ");
        EXPECT_EQ(grid.Zelle(g, 4), "R" + std::to_string(i));
        // The colour of the row's security (row i shows security 21 - i).
        EXPECT_EQ(grid.farben[static_cast<size_t>(g)], 1000 + 21 - i);
    }
    EXPECT_EQ(grid.protokoll.front(), "redraw 0");
    EXPECT_EQ(grid.protokoll[grid.protokoll.size() - 2], "redraw 1");
    EXPECT_EQ(grid.protokoll.back(), "current 0 0");

    // A list shorter than the grid stops at its bottom; an empty one writes no row.
    layout.ErsteZeile = 1;
    layout.ZeilenGezeigt = 0;
    grid.protokoll.clear();
    tix::ListFuellen(layout, grid, tix::Zeilentexte);
    EXPECT_TRUE(grid.Eintraege("insert").empty());
}

TEST_F(ListGridTest, RefillWaitsForTheLockAndKeepsASingleDataRow)
{
    tix::ListenSperre = 1;
    tix::ListFuellen(layout, grid, tix::Zeilentexte);
    EXPECT_TRUE(grid.protokoll.empty());
    tix::ListenSperre = 0;

    // A grid with a single data row: that row is not removed, the new one goes in front, so
    // the grid then holds two data rows.
    vxtest::RecordingGrid klein(0, 2, 6);
    klein.zellen[1][4] = "alt";
    tix::ListFuellen(layout, klein, tix::Zeilentexte);
    EXPECT_EQ(klein.protokoll[1], "insert 1");
    EXPECT_EQ(klein.Eintraege("remove"), (std::vector<std::string>{"remove 2"}));
    ASSERT_EQ(klein.Zeilen(), 3);
    EXPECT_EQ(klein.Zelle(1, 4), "R1");
    EXPECT_EQ(klein.Zelle(2, 4), "R2");
}

TEST_F(ListGridTest, RowUpdateWritesOnlyChangedCellsStampsAndMarks)
{
    tix::ListFuellen(layout, grid, tix::Zeilentexte);
    tix::LetzterTickMs = 4711;
    // Row 2 shows security 19; only its number cell changes.
    tix::Zeilentexte[2] = "\t\t\t\tR2\t99";
    struct Fall {
        int16_t trend;
        const char* marke;
    };
    for (const Fall& f : {Fall{-1, "-"}, Fall{0, " "}, Fall{1, "+"}}) {
        tix::KurszeilenTabelle[19].Trend = f.trend;
        grid.protokoll.clear();
        tix::ListZeichne(layout, grid, tix::Zeilentexte, 2);
        EXPECT_EQ(grid.Zelle(2, 0), f.marke);
        EXPECT_EQ(grid.Zeilenwert(2), 4711);
        // Column 0 (the mark) and at most the number cell are written, nothing else.
        for (const auto& z : grid.Eintraege("cell")) EXPECT_TRUE(z.rfind("cell 2 0 ", 0) == 0 || z == "cell 2 5 99") << z;
    }
    EXPECT_EQ(layout.CursorZeile, 2);

    // Rows just outside the shown run leave the grid alone.
    layout.ErsteZeile = 3;
    layout.ZeilenGezeigt = 7;
    grid.protokoll.clear();
    tix::ListZeichne(layout, grid, tix::Zeilentexte, 2);
    tix::ListZeichne(layout, grid, tix::Zeilentexte, 8);
    EXPECT_TRUE(grid.protokoll.empty());
}

TEST_F(ListGridTest, ScrollRebuildsOnlyTheRowsThatCameIntoView)
{
    std::vector<int16_t> neu;
    tix::listen_gitter_hooks::liste_zeichnen = [&](int16_t z, int16_t wp, std::vector<std::string>&, const std::string&) {
        EXPECT_EQ(wp, 21 - z);
        neu.push_back(z);
    };
    tix::ListScroll(layout, grid, tix::Zeilentexte, 4);
    EXPECT_EQ(neu, (std::vector<int16_t>{6, 7, 8}));
    EXPECT_EQ(grid.Eintraege("insert").size(), 5u);
    neu.clear();
    tix::ListScroll(layout, grid, tix::Zeilentexte, 2);
    EXPECT_EQ(neu, (std::vector<int16_t>{2, 3}));

    // The user window skips rows without a security.
    vxtest::RecordingGrid user(1, 6, 6);
    tix::UserZeilenWP = {0, 5, 0, 7, 0, 0, 0, 0, 0};
    neu.clear();
    tix::listen_gitter_hooks::liste_zeichnen = [&](int16_t z, int16_t, std::vector<std::string>&, const std::string&) {
        neu.push_back(z);
    };
    tix::ListenLayoutSatz ul{4, 8, 8, 5, 0, 0, 0};
    tix::ListScroll(ul, user, tix::UserZeilentexte, 1);
    EXPECT_EQ(neu, (std::vector<int16_t>{1, 3}));
}

TEST_F(ListGridTest, QtGridTakesTheFormatAndRows)
{
    QTableWidget tabelle(5, 1);
    tix::QtListenGitter gitter(&tabelle, 0);
    gitter.SetzeFormat("<_|< 1|< 2|< 3|<Ticker       |>      Last");
    EXPECT_EQ(gitter.Spalten(), 6);
    EXPECT_EQ(gitter.Zelle(0, 5), "      Last");
    tix::ListFuellen(layout, gitter, tix::Zeilentexte);
    EXPECT_EQ(gitter.Zeilen(), 6);
    EXPECT_EQ(gitter.Zelle(1, 4), "R1");
    EXPECT_EQ(gitter.Zelle(5, 5), "50");
    EXPECT_EQ(tabelle.item(0, 4)->foreground().color(), QColor(1020 & 0xFF, (1020 >> 8) & 0xFF, 0));
    EXPECT_TRUE(tabelle.item(0, 5)->textAlignment() & Qt::AlignRight);
    tix::LetzterTickMs = 99;
    tix::ListZeichne(layout, gitter, tix::Zeilentexte, 1);
    EXPECT_EQ(gitter.Zeilenwert(1), 99);
}

// A price as long as its column's head shows whole: an index near 17000 with two decimals, also
// negative, in the columns "Last", "Bid" and "Ask".
TEST_F(ListGridTest, APriceAsLongAsItsHeadFitsItsColumn)
{
    QTableWidget tabelle(1, 1);
    tix::QtListenGitter gitter(&tabelle, 0);
    gitter.SetzeFormat("<_|< 1|<Ticker       |>      Last|>      Bid|>      Ask");
    tabelle.show();
    const int rand = 2 * (tabelle.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tabelle) + 1);
    for (int c : {3, 4, 5})
        for (const char* kurs : {"17000.25", "-1700.255", "123456.78"}) {
            gitter.SetzeZelle(1, c, kurs);
            const int braucht = tabelle.fontMetrics().horizontalAdvance(QString::fromLatin1(kurs)) + rand;
            EXPECT_LE(braucht, tabelle.columnWidth(c)) << kurs << " in " << gitter.Zelle(0, c);
        }
}

// Quotes change the list far faster than it is painted: a burst of changes shows its first change
// at once, the rest with the next picture, a few rows per turn of the event loop, none lost.
TEST_F(ListGridTest, ABurstOfChangesReachesTheTableAFewRowsPerTurn)
{
    constexpr int kRows = 30;
    QTableWidget tabelle(kRows, 3);
    tix::QtListenGitter gitter(&tabelle, 0);
    const auto shownCount = [&] {
        return RowsShowingX(tabelle, kRows, [](const QTableWidgetItem& i) { return i.background().color() == QColor(0xFF, 0, 0); });
    };
    gitter.SetzeZelle(1, 2, "erst");
    ASSERT_NE(tabelle.item(0, 2), nullptr);
    EXPECT_EQ(tabelle.item(0, 2)->text(), "erst");
    for (int g = 1; g <= kRows; ++g) {
        gitter.SetzeZelle(g, 1, "x" + std::to_string(g));
        gitter.SetzeHintergrund(g, 0, 2, 0x0000FF);
    }
    // The grid answers with what it will show; the table waits for the next picture.
    for (int g = 1; g <= kRows; ++g) EXPECT_EQ(gitter.Zelle(g, 1), "x" + std::to_string(g));
    EXPECT_EQ(shownCount(), 0);
    std::vector<int> steps;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int before = 0; before < kRows && std::chrono::steady_clock::now() < until;) {
        QCoreApplication::processEvents();
        const int now = shownCount();
        if (now != before) steps.push_back(now - before);
        before = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(shownCount(), kRows);
    EXPECT_GE(steps.size(), 2u);
    for (int n : steps) EXPECT_LE(n, tix::QtListenGitter::kBildZeilen);
}

// Quotes keep coming while a picture is painted: a row it has painted already waits for the next
// picture instead of being painted again at once, a row it has yet to paint shows its latest value.
TEST_F(ListGridTest, ChangesDuringAPictureShowTheirLatestValueOncePerPicture)
{
    constexpr int kRows = 30;
    QTableWidget tabelle(kRows, 3);
    tix::QtListenGitter gitter(&tabelle, 0);
    const auto text = [&](int g) {
        const QTableWidgetItem* item = tabelle.item(g - 1, 1);
        return item ? item->text().toStdString() : std::string();
    };
    const auto shownCount = [&] { return RowsShowingX(tabelle, kRows); };
    gitter.SetzeZelle(1, 2, "erst");  // shown at once; the burst waits for the next picture
    for (int g = 1; g <= kRows; ++g) gitter.SetzeZelle(g, 1, "x" + std::to_string(g));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (text(1) != "x1" && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(text(1), "x1");
    ASSERT_LT(shownCount(), kRows) << "the picture is painted a few rows per turn";
    gitter.SetzeZelle(1, 1, "y1");    // painted already in this picture
    gitter.SetzeZelle(kRows, 1, "z"); // still to be painted in this picture
    EXPECT_EQ(gitter.Zelle(1, 1), "y1");
    EXPECT_EQ(gitter.Zelle(kRows, 1), "z");
    bool zweimal = false, alterWert = false;
    while ((text(1) != "y1" || text(kRows) != "z") && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        // y1 belongs to the next picture, so every row of this one is shown before it.
        if (text(1) == "y1" && shownCount() < kRows - 2) zweimal = true;
        if (text(kRows) == "x" + std::to_string(kRows)) alterWert = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(text(1), "y1");
    EXPECT_EQ(text(kRows), "z");
    EXPECT_FALSE(zweimal) << "a row was painted twice within one picture";
    EXPECT_FALSE(alterWert) << "a row still to be painted showed an older value";
    EXPECT_EQ(tabelle.item(0, 2)->text(), "erst");
}

TEST_F(ListGridTest, HeldChangesStayWithTheirRowWhenRowsMove)
{
    QTableWidget tabelle(6, 2);
    tix::QtListenGitter gitter(&tabelle, 0);
    gitter.SetzeZelle(1, 0, "frei");  // shown at once; the next changes wait
    gitter.SetzeZelle(5, 1, "fünf");
    gitter.ZeileEntfernen(2);
    ASSERT_NE(tabelle.item(3, 1), nullptr);
    EXPECT_EQ(tabelle.item(3, 1)->text(), "fünf");
    EXPECT_EQ(gitter.Zelle(4, 1), "fünf");
    gitter.SetzeZelle(3, 1, "drei");
    gitter.ZeileEinfuegen(1, "neu\tzeile");
    EXPECT_EQ(tabelle.item(3, 1)->text(), "drei");
    EXPECT_EQ(gitter.Zelle(4, 1), "drei");
}

}  // namespace
