/*
 * Tests follow an order protocol from its raw log lines to the written report (.rep), the table
 * (.exc) and the coloured grid rows, and on to the window that drives the evaluation. The steps
 * depend on one another: Tagesfilter picks one day's lines into List2, Command4 ties orders to
 * modules and signal prices, Command5 writes the report grouped by module, and Command7 builds the
 * table and the grid. ProtokollQuelle with EinTag runs the same path from an indexed file, and
 * KelvaronLogik adds settings, day ranges, pauses and auto-update. The tests share the global
 * counters AuswertungOffen and ProtokollNeu, the fixed clock, the default locale and the event
 * pump, which the fixture puts in a known state around each of its tests.
 */
#include "orders/evaluation/evaluation_window_logic.h"
#include "orders/evaluation/order_log_evaluation.h"
#include "orders/evaluation/windows/evaluation_window.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/testing/notice_capture.h"
#include "core/testing/reader_damage.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "orders/engine/order_form_calls.h"
#include "orders/form/order_protocol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace tix;

// Ends every line with CR LF, the last one too. The results are compared byte for byte with what
// the program writes, so the line ends belong to the expectation.
std::string zeilen(std::initializer_list<const char*> l)
{
    std::string s;
    for (const char* z : l) s += std::string(z) + "\r\n";
    return s;
}

// A daily protocol of 1 December 2025 (the order form writes the date as MM-DD-YYYY).
const std::string kTag = zeilen({
    "12-01-2025 Protokollstart",
    "09:59:59:100  >OUT:PLACEORDER; 999;BUY; 1;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 1; 0;;;;;;",
    "10:00:00:1 Mo 3",
    "10:00:00:2 Neue Order: O=L;L=100;Q=VUDI1;T=10:00:00;",
    "10:00:01:3  >OUT:PLACEORDER; 1001;BUY; 2;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 100; 0;;;;;;",
    "10:00:01:4 < IN:ORDERSTATUS; 1001;Submitted; 0; 2; 0; 5; 0",
    "10:00:02:5 < IN:ORDERSTATUS; 1001;Filled; 2; 0; 100; 5; 0",
    "10:00:02:6 < IN:HB",
    "10:00:03:0 Irgendeine andere Zeile",
    "10:05:00:1 Mo3",
    "10:05:00:2 Neue Order: O=XL;L=101.5;Q=VUDI1;T=10:05:00;",
    "10:05:01:3  >OUT:PLACEORDER; 1002;SELL; 2;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
    "10:05:01:4 < IN:ORDERSTATUS; 1002;Filled; 2; 0; 101.5; 6; 0",
    "10:06:00:1 Mo 5",
    "10:06:00:2 Neue Order: O=L;L=100;Q=DODO2;T=10:06:00;",
    "10:06:01:3  >OUT:PLACEORDER; 1003;BUY; 1;FGBL;FUT;202512; 0;;DTB;EUR;STP; 100.5; 0;;;;;;",
    "10:06:01:4 < IN:ORDERSTATUS; 1003;Filled; 1; 0; 100.25; 7; 0",
    "10:07:00:1 Mo 5",
    "10:07:01:3  >OUT:PLACEORDER; 1004;SELL; 1;FGBL;FUT;202512; 0;;DTB;EUR;LMT; 101; 0;;;;;;",
    "10:07:01:4 < IN:ORDERSTATUS; 1004;Submitted; 1; 1; 100.8; 8; 0",
    "10:07:02:4 < IN:ORDERSTATUS; 1004;Submitted; 1; 1; 100.7; 8; 0",
    "10:07:03:4 < IN:ORDERSTATUS; 1004;Cancelled; 1; 1; 100.9; 8; 0",
    "10:07:04:5  >OUT:CANCELORDER; 1004",
    "10:08:00:1 Modul gestartet",
    "10:08:01:3  >OUT:PLACEORDER; 1005;BUY; 1;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 1; 0;;;;;;",
    "10:08:01:4 < IN:ORDERSTATUS; 1005;Filled; 1; 0; 1; 9; 0",
});

// Fixes the surroundings the expected texts depend on: the noon of 3 December 2025 makes "today"
// 03-12-2025 and the daily protocol KV031225.prt, and the German locale gives prices their comma.
class AuswertungTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        core::clock::SetFixed(core::DateSerial(2025, 12, 3) + core::TimeSerial(12, 0, 0), 1000);
        // Both are globals, so a count or flag left by an earlier test would otherwise show up in
        // the next one.
        AuswertungOffen = 0;
        ProtokollNeu = 0;
    }
    void TearDown() override
    {
        // The pumps installed by the tests capture local variables by reference. Emptying the pump
        // here keeps later code from calling into a test body that has already returned.
        core::SetEventPump({});
        QLocale::setDefault(QLocale::c());
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
};

// A date line needs a two-digit month from 01 to 12 and a two-digit day that is not 00, anywhere
// in the text. 02-29-1999 counts although 1999 was no leap year, so a match does not prove a
// calendar day.
TEST(AuswertungTeile, DateLinesAndSplit)
{
    struct Fall {
        const char* z;
        bool datum;
    } faelle[] = {{"12-01-2025 Start", true},   {"x 01-31-2011 y", true}, {"13-01-2025", false},
                  {"12-00-2025", false},        {"1-01-2025", false},     {"10:00:01:3 >OUT:PLACEORDER; 1001", false},
                  {"Datum 02-29-1999", true}};
    for (const auto& f : faelle) EXPECT_EQ(IstDatumszeile(f.z), f.datum) << f.z;
    // Empty fields keep their place, the one after the last separator included, because the fields
    // of a protocol line are addressed by position.
    EXPECT_EQ(AuswertungSplit("a;;b;"), (std::vector<std::string>{"a", "", "b", ""}));
    // Thirty separators would make 31 fields; the result stops at 20.
    EXPECT_EQ(AuswertungSplit(std::string(30, ';')).size(), 20u);
}

// Takes one day through all four steps and then repeats only the last with other options, which
// shows that Command7 can run again on the lists already built.
TEST_F(AuswertungTest, OneDayGivesReportTableAndGrid)
{
    writeFile("KV011225.prt", kTag);
    OrderLogAuswertung a;
    int vorher = 0, kopf = 0;
    a.VorErstemGitter = [&] { ++vorher; };
    a.NachGitterkopf = [&] { ++kopf; };
    a.Tagesfilter("KV011225.prt", "01-12-2025");
    EXPECT_EQ(a.List2.size(), 23u);  // without the date line, the heartbeat and the other line
    a.Command4();
    EXPECT_EQ(a.ModulVonOrder.count(999), 0u);   // placed before any module line
    EXPECT_EQ(a.ModulVonOrder.count(1005), 0u);  // after "Modul ...": module 0
    // Order 1002 follows "Mo3", written without the blank that "Mo 3" has; both spellings select
    // module 3.
    EXPECT_EQ(a.ModulVonOrder.at(1002), 3);
    EXPECT_EQ(a.SignalkursVonOrder.at(1002), 101.5f);
    // No signal line stands between the second "Mo 5" and order 1004, so the last signal price,
    // 100 from 10:06:00, still applies to it.
    EXPECT_EQ(a.SignalkursVonOrder.at(1004), 100.0f);
    EXPECT_EQ(a.SignalquelleVonModul.at(5), "DODO2");
    a.Command5("01-12-2025");
    // The report keeps only placements and statuses of orders that belong to a module. The
    // Submitted line of 1001 with 0 filled is left out, while those of 1004 with 1 filled stay;
    // signal lines and the CANCELORDER line are gone too.
    const std::string rep = zeilen({
        "Modul  3=VUDI1",
        "10:00:01:3  >OUT:PLACEORDER; 1001;BUY; 2;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 100; 0;;;;;;",
        "10:00:02:5 < IN:ORDERSTATUS; 1001;Filled; 2; 0; 100; 5; 0",
        "10:05:01:3  >OUT:PLACEORDER; 1002;SELL; 2;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
        "10:05:01:4 < IN:ORDERSTATUS; 1002;Filled; 2; 0; 101.5; 6; 0",
        "Ende Modul  3=VUDI1",
        "Modul  5=DODO2",
        "10:06:01:3  >OUT:PLACEORDER; 1003;BUY; 1;FGBL;FUT;202512; 0;;DTB;EUR;STP; 100.5; 0;;;;;;",
        "10:06:01:4 < IN:ORDERSTATUS; 1003;Filled; 1; 0; 100.25; 7; 0",
        "10:07:01:3  >OUT:PLACEORDER; 1004;SELL; 1;FGBL;FUT;202512; 0;;DTB;EUR;LMT; 101; 0;;;;;;",
        "10:07:01:4 < IN:ORDERSTATUS; 1004;Submitted; 1; 1; 100.8; 8; 0",
        "10:07:02:4 < IN:ORDERSTATUS; 1004;Submitted; 1; 1; 100.7; 8; 0",
        "10:07:03:4 < IN:ORDERSTATUS; 1004;Cancelled; 1; 1; 100.9; 8; 0",
        "Ende Modul  5=DODO2",
    });
    EXPECT_EQ(readFile("01-12-2025.rep"), rep);
    // With both options at 0 cancelled orders get a grid row and no separator rows are put in, so
    // there is one row for each order.
    a.Command7("01-12-2025", 0, 0);
    // The prices in the user's form take the system's separator, not the German default the
    // program sets for its own texts (the fixture sets it as the start does).
    const std::string k = QLocale::system().decimalPoint().toStdString();
    // The umlaut is the single byte FC in this file, not UTF-8. The last column is position and
    // running value, restarted for each module: buying 2 at 100 gives 2/-200, selling 2 at 101.5
    // gives -200 + 203 = 3 at position 0. Slippage is the fill price against the signal price, so
    // 100.25 - 100 gives .25. The cancelled order 1004 leaves the position at 1/-100.25.
    std::string exc =
        "'Modul;Order;OrderZeit;L/S;Zahl;Instr;SigKurs;LimitTyp;Limit;AusfZeit;AusfKurs;Ausf\xFChrungen;Status;Slippage;"
        "Position\r\n" +
        zeilen({"'Auswertung01-12-2025", "'Modul 3",
                "M3;O1001;10:00:01;BUY; 2;FDAX 202512;100;LMT; 100;10:00:02;100; 1x;fil; 0; 2/-200",
                "M3;O1002;10:05:01;SELL; 2;FDAX 202512;101,5;MKT; 0;10:05:01;101,5; 1x;fil; 0; 0/ 3", "'Slippage: 0",
                "'Modul 5", "M5;O1003;10:06:01;BUY; 1;FGBL 202512;100;STP; 100.5;10:06:01;100,25; 1x;fil; .25; 1/-100.25",
                "M5;O1004;10:07:01;SELL; 1;FGBL 202512;100;LMT; 101;10:07:03;100,9; 3x;cld s; 0; 1/-100.25",
                "'Slippage: .25"});
    // Commas occur in the expected text only inside prices, so each can be swapped for the
    // system's separator. The search goes on behind the replacement; starting at the same place
    // again would never end where that separator is itself a comma.
    for (std::size_t p = exc.find(','); p != std::string::npos; p = exc.find(',', p + k.size())) exc.replace(p, 1, k);
    EXPECT_EQ(readFile("01-12-2025.exc"), exc);

    ASSERT_EQ(a.Gitter.size(), 4u);
    EXPECT_EQ(vorher, 1);
    EXPECT_EQ(kopf, 1);
    // After the first order the position is still open, so column 16 shows the contracts held and
    // column 17 has no value per contract yet.
    const auto& r0 = a.Gitter[0].zellen;
    EXPECT_EQ(r0[1], "M3");
    EXPECT_EQ(r0[4], "O1001");
    EXPECT_EQ(r0[16], " 2 Kontrakte");
    EXPECT_EQ(r0[17], " ");
    // Column 6 is coloured by side: 00FF00 for the BUY, FF0000 for the SELL, and a pale FFE0E0 for
    // the cancelled SELL further down.
    EXPECT_EQ(a.Gitter[0].farben[6], 0x00FF00);
    const auto& r1 = a.Gitter[1];
    // The second order closes the position, which turns column 16 into the result of the round
    // trip. The value per contract divides it by the order's quantity: 3 / 2 = 1.5.
    EXPECT_EQ(r1.zellen[16], "G/V= 3");
    EXPECT_EQ(r1.zellen[17], "je 1.5");
    EXPECT_EQ(r1.farben[16], 0xC0FFC0);
    EXPECT_EQ(r1.farben[6], 0xFF0000);
    // Zero slippage leaves the cell at -1, with no colour of its own, while the .25 of the next
    // row gets FFC0C0.
    EXPECT_EQ(r1.farben[15], -1);
    const auto& r2 = a.Gitter[2];
    EXPECT_EQ(r2.zellen[15], " .25");
    EXPECT_EQ(r2.farben[15], 0xFFC0C0);
    EXPECT_EQ(r2.zellen[12], "");  // one status message: no sequence
    const auto& r3 = a.Gitter[3];
    // The three status messages of order 1004 are listed with their prices in the order of
    // arrival; the last one, 100.9, is also the price kept as AusfKurs.
    EXPECT_EQ(r3.zellen[12], " 100.8/ 100.7/ 100.9/");
    EXPECT_EQ(r3.zellen[14], "cld s");
    EXPECT_EQ(r3.zellen[16], "-");
    EXPECT_EQ(r3.farben[6], 0xFFE0E0);
    EXPECT_EQ(a.Orders.at(1004).AusfKurs, 100.9f);

    // Cancelled hidden: missing from the grid, still in the file; separator rows.
    a.GitterBereit = true;
    // Three orders remain, each followed by a separator row, which makes 6 rows. Separators within
    // a module are 40 high and the one closing a module is 120. The callback before the first grid
    // is not run again, as GitterBereit is set.
    a.Command7("01-12-2025", 1, 1);
    EXPECT_EQ(readFile("01-12-2025.exc"), exc);
    ASSERT_EQ(a.Gitter.size(), 6u);
    EXPECT_EQ(vorher, 1);
    EXPECT_TRUE(a.Gitter[1].trenner);
    EXPECT_EQ(a.Gitter[1].hoehe, 40);
    EXPECT_EQ(a.Gitter[3].hoehe, 120);  // the module's last row
    EXPECT_EQ(a.Gitter[5].hoehe, 120);
    EXPECT_EQ(a.Gitter[1].farben[3], 0x808080);
    EXPECT_EQ(a.Gitter[4].zellen[4], "O1003");
}

// The status text is the final state followed by one letter for each different earlier state.
// Submitted, Filled, Cancelled reads "cld sf", while in Submitted, Filled, Filled the repeated
// Filled adds no letter and leaves "fil s". PendingCancel counts as cancelled, and a state that is
// not known, such as Inactive, reads "?".
TEST_F(AuswertungTest, StatusSequenceAndStates)
{
    struct Fall {
        std::vector<std::string> status;
        const char* name;
        bool wechsel;
    } faelle[] = {
        {{"Filled; 1; 0; 5", "Cancelled; 0; 0; 6"}, "cld f", false},
        {{"Submitted; 1; 1; 5", "Filled; 1; 0; 5", "Cancelled; 0; 0; 6"}, "cld sf", true},
        {{"Submitted; 1; 1; 5", "Filled; 1; 0; 5", "Filled; 1; 0; 5"}, "fil s", false},
        {{"PendingCancel; 1; 1; 5"}, "cld", false},
        {{"Inactive; 1; 1; 5"}, "?", false},
    };
    for (const auto& f : faelle) {
        OrderLogAuswertung a;
        // List5 takes lines in the form of the report, so filling it by hand lets Command7 run
        // without a protocol file or the earlier steps. The module line has to come first, since
        // it names the module for the orders below it.
        a.List5 = {"Modul  2=X", "10:00:00:1  >OUT:PLACEORDER; 7;BUY; 1;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 5; 0"};
        for (const auto& s : f.status) a.List5.push_back("10:00:01:1 < IN:ORDERSTATUS; 7;" + s + "; 0");
        a.Command7("t", 0, 0);
        ASSERT_EQ(a.Gitter.size(), 1u);
        EXPECT_EQ(a.Gitter[0].zellen[14], f.name) << f.name;
        // FolgeWechsel is expected only for the case in which two different states, submitted and
        // filled, come before the cancellation.
        EXPECT_EQ(a.Orders.at(7).FolgeWechsel, f.wechsel ? 1 : 0) << f.name;
        // The price is the text after the last blank of the last status, for example " 6" from
        // "Cancelled; 0; 0; 6". stoi skips the leading blank, and the whole-number prices make it
        // sufficient.
        EXPECT_EQ(a.Orders.at(7).AusfKurs, float(std::stoi(f.status.back().substr(f.status.back().rfind(' ')))));
    }
}

// An order that reached the log with no contracts has no value per contract: the grid marks it as
// it marks other missing figures instead of showing the division by zero.
TEST_F(AuswertungTest, FilledOrderWithoutContractsShowsNoValuePerContract)
{
    // Quantity 2 for both orders brings the position back to 0 before the empty order arrives,
    // with a value of -200 + 203 = 3.
    const char* kauf2 = "10:00:00:1  >OUT:PLACEORDER; 1;BUY; 2;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;";
    const char* verkauf2 = "10:01:00:1  >OUT:PLACEORDER; 2;SELL; 2;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;";
    const char* null3 = "10:02:00:1  >OUT:PLACEORDER; 3;BUY; 0;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;";
    struct Fall {
        std::vector<std::string> zeilen;
        const char* gv;
    } faelle[] = {
        // After a closed round trip the module's value is 3: 3 / 0 would read "je INF".
        {{kauf2, "10:00:00:2 < IN:ORDERSTATUS; 1;Filled; 2; 0; 100; 5; 0", verkauf2,
          "10:01:00:2 < IN:ORDERSTATUS; 2;Filled; 2; 0; 101.5; 6; 0", null3,
          "10:02:00:2 < IN:ORDERSTATUS; 3;Filled; 0; 0; 102; 7; 0"},
         "G/V= 3"},
        // Alone the value is 0: 0 / 0 would read "je NAN".
        {{null3, "10:02:00:2 < IN:ORDERSTATUS; 3;Filled; 0; 0; 102; 7; 0"}, "G/V= 0"},
    };
    for (const auto& f : faelle) {
        OrderLogAuswertung a;
        a.List5 = {"Modul  2=X"};
        a.List5.insert(a.List5.end(), f.zeilen.begin(), f.zeilen.end());
        a.Command7("t", 0, 0);
        ASSERT_FALSE(a.Gitter.empty());
        // The empty order is the last one in both cases, so its row is the last of the grid.
        // Buying 0 contracts leaves the position at 0, which is why a G/V figure still appears
        // there.
        const auto& z = a.Gitter.back().zellen;
        EXPECT_EQ(z[4], "O3");
        EXPECT_EQ(z[16], f.gv);
        EXPECT_EQ(z[17], ".");
        // Every cell is searched, not just column 17, so that a bad division showing in some other
        // figure is caught as well.
        for (const auto& r : a.Gitter)
            for (const auto& c : r.zellen) EXPECT_TRUE(c.find("INF") == std::string::npos && c.find("NAN") == std::string::npos) << c;
    }
}

// The blocks are deliberately out of date order and 1 December comes twice: the order stands in
// its first block, the fill in its second. Evaluating the day has to join both blocks before the
// order reads "fil".
TEST_F(AuswertungTest, AllDaysFileWithRepeatedBlocksAndMissingDays)
{
    writeFile("kelvaron.prt", zeilen({
                                  "12-01-2025 Protokoll gesichert",
                                  "10:00:00:1 Mo 3",
                                  "10:00:01:3  >OUT:PLACEORDER; 1001;BUY; 2;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
                                  "11-30-2025 Protokoll gesichert",
                                  "10:00:00:1 Mo 4",
                                  "10:00:01:3  >OUT:PLACEORDER; 2001;SELL; 1;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
                                  "12-01-2025 Protokoll gesichert",
                                  "10:00:02:5 < IN:ORDERSTATUS; 1001;Filled; 2; 0; 4500; 5; 0",
                                  "12-01-2030 ein spaeteres Jahr",
                                  "10:00:02:5 < IN:ORDERSTATUS; 2001;Filled; 1; 0; 4400; 5; 0",
                              }));
    ProtokollQuelle q;
    ASSERT_TRUE(q.laden("kelvaron.prt"));
    // Each block counts, repeated days included: four date lines for three different dates.
    EXPECT_EQ(q.datumszeilen().size(), 4u);
    OrderLogAuswertung a;
    a.EinTag(q, "01-12-2025", 0, 0);
    ASSERT_EQ(a.Gitter.size(), 1u);
    EXPECT_EQ(a.Gitter[0].zellen[14], "fil");
    EXPECT_EQ(a.Gitter[0].zellen[11], "4500");
    a.EinTag(q, "30-11-2025", 0, 0);
    ASSERT_EQ(a.Gitter.size(), 1u);
    // The day is matched with its year. An order without a status in its own blocks keeps its row
    // and reads "?".
    EXPECT_EQ(a.Gitter[0].zellen[14], "?");  // its status line lies in a block of 2030
    // A day without a block clears the lists and the grid of the previous call and writes no
    // files, so nothing stale can be taken for that day's result.
    a.EinTag(q, "02-12-2025", 0, 0);
    EXPECT_TRUE(a.List2.empty());
    EXPECT_TRUE(a.Gitter.empty());
    EXPECT_FALSE(core::fs::Exists("02-12-2025.rep"));
    EXPECT_FALSE(core::fs::Exists("02-12-2025.exc"));
    // A missing file: nothing.
    a.Tagesfilter("fehlt.prt", "01-12-2025");
    EXPECT_TRUE(a.List2.empty());
}

// The all-days protocol grows for years: one past the most a day's file can hold is read whole,
// without a word and where it is, while a day's file of that size is still refused.
TEST_F(AuswertungTest, AnAllDaysFilePastADaysBoundIsReadWhole)
{
    const std::string tag = "11-30-2025 Protokoll gesichert\r\n10:00:00:1 Mo 3\r\n";
    const std::string zeile = "10:00:01:3 < IN:ORDERSTATUS; 1;Submitted; 0; 1; 0; 1; 0" + std::string(60, ' ') + "\r\n";
    std::string alle;
    // Each round adds about 117 KB, so the spare megabyte covers the last round and the final
    // block without the large string being copied again.
    alle.reserve(kProtokollHoechstens + (1u << 20));
    while (alle.size() <= kProtokollHoechstens) {
        alle += tag;
        for (int i = 0; i < 1000; ++i) alle += zeile;
    }
    // The day under test stands behind the bound. A reader that stopped at the limit would lose
    // exactly this block, and the check for "fil" would fail.
    alle += zeilen({"12-01-2025 Protokoll gesichert", "10:00:00:1 Mo 3",
                    "10:00:01:3  >OUT:PLACEORDER; 1001;BUY; 2;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
                    "10:00:02:5 < IN:ORDERSTATUS; 1001;Filled; 2; 0; 4500; 5; 0"});
    writeFile("Kelvaron.prt", alle);
    vxtest::Hinweise h;
    ProtokollQuelle q;
    ASSERT_TRUE(q.laden("Kelvaron.prt"));
    // The streamed text is evaluated only when the check fails, and then the list has an element,
    // so index 0 is valid there.
    EXPECT_TRUE(h.texte.empty()) << h.texte[0];
    EXPECT_FALSE(core::fs::Exists("Kelvaron.prt.verworfen"));
    OrderLogAuswertung a;
    a.EinTag(q, "01-12-2025", 0, 0);
    ASSERT_EQ(a.Gitter.size(), 1u);
    EXPECT_EQ(a.Gitter[0].zellen[14], "fil");
    // The same bytes under a daily name are refused, so the bound hangs on the file name and not
    // on the content.
    writeFile("KV011225.prt", alle);
    EXPECT_FALSE(q.laden("KV011225.prt"));
    EXPECT_TRUE(core::fs::Exists("KV011225.prt.verworfen"));
}

TEST_F(AuswertungTest, WindowLogicSettingsAndDayRange)
{
    writeFile("kelvaron.prt", zeilen({
                                  "11-30-2025 gesichert",
                                  "10:00:00:1 Mo 4",
                                  "10:00:01:3  >OUT:PLACEORDER; 2001;SELL; 1;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
                                  "12-02-2025 gesichert",
                                  "10:00:00:1 Mo 4",
                                  "10:00:01:3  >OUT:PLACEORDER; 2002;SELL; 1;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
                              }));
    {
        KelvaronLogik k;
        // Opening derives the defaults from the clock: 3 December 2025 gives KV031225.prt, with
        // the day as DDMMYY, and 03-12-2025 as the day to evaluate.
        k.Oeffnen();
        EXPECT_EQ(AuswertungOffen, 1);
        EXPECT_EQ(k.Datei, "KV031225.prt");
        EXPECT_EQ(k.Tag, "03-12-2025");
        EXPECT_EQ(k.StartTag, "01-01-2005");
        EXPECT_TRUE(k.AutoUpdateSichtbar);
        EXPECT_FALSE(k.RahmenSichtbar);
        k.Datei = "kelvaron.prt";
        // Assigning Datei alone does not change what is shown; this call does. With the file of
        // all days the frame for the day range appears and auto-update, meant for the running
        // daily protocol, disappears.
        k.DateiGewaehlt();
        EXPECT_TRUE(k.RahmenSichtbar);
        EXPECT_FALSE(k.AutoUpdateSichtbar);
        k.Tag = "30-11-2025";
        k.Pause = true;
        k.AutoUpdate = true;
        k.Spaltenbreite[0] = 300;
        k.Spaltenbreite[17] = 900;
        k.Breite = 12000;
        k.Hoehe = 6000;
        // Closing lowers the count of open windows and writes the settings, so the changes above
        // have to be made before it.
        k.Schliessen();
        EXPECT_EQ(AuswertungOffen, 0);
    }
    const std::string ini = readFile("Kvp.ini");
    // Kvp.ini holds 20 column widths, then the day, width, height and file name, then four
    // numbers, one value to a line. Numbers have a blank on both sides and texts stand in quotes;
    // loadcols reads the values back by their position.
    EXPECT_EQ(ini.substr(0, 7), " 300 \r\n");
    EXPECT_NE(ini.find(" 900 \r\n 900 \r\n 900 \r\n\"30-11-2025\"\r\n 12000 \r\n 6000 \r\n\"kelvaron.prt\"\r\n 0 \r\n 2 \r\n 1 \r\n 1 \r\n"),
              std::string::npos)
        << ini;

    KelvaronLogik k;
    k.Oeffnen();
    EXPECT_EQ(k.Tag, "03-12-2025");  // today, whatever the file says
    EXPECT_EQ(k.Datei, "kelvaron.prt");
    EXPECT_TRUE(k.Pause);
    EXPECT_EQ(k.Breite, 12000);
    // The file name taken from the settings sets the visibility as well, without a call of
    // DateiGewaehlt.
    EXPECT_FALSE(k.AutoUpdateSichtbar);

    // Without "Pause": every day to yesterday, the last day with rows ends in the date field.
    k.Pause = false;
    k.StartTag = "29-11-2025";
    std::vector<std::string> tage;
    k.Anzeigen = [&] { tage.push_back(k.Tag); };
    // The run covers 29 November to 2 December, the day before the fixed clock. Only 30 November
    // and 2 December have blocks, so only these two leave a table file.
    k.AlleTageAb();
    EXPECT_EQ(k.Tag, "02-12-2025");
    EXPECT_FALSE(k.StopSichtbar);
    EXPECT_TRUE(core::fs::Exists("30-11-2025.exc"));
    EXPECT_TRUE(core::fs::Exists("02-12-2025.exc"));
    EXPECT_FALSE(core::fs::Exists("01-12-2025.exc"));

    // "Pause" waits after a day with rows; "weiter..." goes on, STOP ends the run.
    k.Pause = true;
    int pumpen = 0;
    std::vector<std::string> wartend;
    // While the run waits it keeps calling the event pump, so the test plays the user from inside
    // the pump: the first wait is answered with "weiter...", the second with STOP. A pump that
    // never answered would leave the run waiting.
    core::SetEventPump([&] {
        ++pumpen;
        if (k.WeiterSichtbar) {
            wartend.push_back(k.Tag);
            if (wartend.size() == 1) k.Weiter();
            else k.Stop();
        }
    });
    k.AlleTageAb();
    // The grid still shows the rows of 30 November after 1 December, which has no block.
    EXPECT_EQ(wartend, (std::vector<std::string>{"30-11-2025", "01-12-2025"}));
    // The STOP flag is cleared when the run ends; left set, it would end the next run before its
    // first day. The date field goes back to 30-11-2025, the last day with rows, not the day on
    // which the run was stopped.
    EXPECT_FALSE(k.StopGedrueckt);
    EXPECT_FALSE(k.StopSichtbar);
    EXPECT_EQ(k.Tag, "30-11-2025");

    // STOP during the first wait: no further day.
    wartend.clear();
    core::SetEventPump([&] {
        if (k.WeiterSichtbar) {
            wartend.push_back(k.Tag);
            k.Stop();
        }
    });
    k.AlleTageAb();
    EXPECT_EQ(wartend, std::vector<std::string>{"30-11-2025"});
    EXPECT_EQ(k.Tag, "30-11-2025");

    // Closing during a wait ends the run at once and saves the settings.
    core::fs::Remove("Kvp.ini");
    core::SetEventPump([&] {
        // The pump can be called again before the run has left its loop, so the check of Schliesst
        // keeps the close from being done twice.
        if (k.WeiterSichtbar && !k.Schliesst) k.Schliessen();
    });
    k.AlleTageAb();
    EXPECT_TRUE(k.Schliesst);
    EXPECT_EQ(AuswertungOffen, 0);
    EXPECT_TRUE(core::fs::Exists("Kvp.ini"));

    // A run that starts today evaluates today once.
    KelvaronLogik h;
    h.Oeffnen();
    h.Datei = "kelvaron.prt";
    // This start day is after the fixed 3 December, and the protocol has no block for either day.
    // With no day that has rows, the date field ends empty.
    h.StartTag = "05-12-2025";
    h.Pause = false;
    // The pump still in place looks at the other object, k. Emptying it keeps the run of h
    // independent of it.
    core::SetEventPump({});
    h.AlleTageAb();
    EXPECT_EQ(h.Tag, "");
}

// The window's settings on each kind of damage: a value no field can hold keeps the one in
// force and the file is named once; a protocol past a day's lines is named and kept aside.
TEST_F(AuswertungTest, DamagedSettingsAndProtocolAreNamedOnce)
{
    std::string gut;
    for (int c = 0; c < 20; ++c) gut += " 300 \r\n";
    // The limits of a 32-bit integer and a text of 1000 characters must pass without a notice. The
    // minus sign takes the place of the leading blank that positive numbers have.
    std::string breit = gut + "\"" + std::string(1000, 't') + "\"\r\n-2147483648 \r\n 2147483647 \r\n\"\"\r\n 1 \r\n 2 \r\n 1 \r\n 1 \r\n";
    vxtest::Hinweise h;
    KelvaronLogik k;
    // Each entry holds a description, the file's content and a part of the expected notice;
    // nullptr stands for content that must load without one. A file that ends after the widths is
    // among these.
    vxtest::PruefeLeseschaeden(folder() + "Kvp.ini", {
        {"as written", gut + "\"30-11-2025\"\r\n 12000 \r\n 6000 \r\n\"\"\r\n 0 \r\n 2 \r\n 1 \r\n 1 \r\n", nullptr},
        {"the widest values", breit, nullptr},
        {"an older file of widths only", gut, nullptr},
        {"INF as a width", " 300 \r\nINF\r\n", "Zeile 2: INF"},
        {"a height past its field", gut + "\"\"\r\n 1 \r\n 1e40 \r\n", "Zeile 23: 1e40 ist zu groß"},
        {"a day with a control character", gut + "\"3\x01\"\r\n", "Zeile 21: der Text enthält Steuerzeichen"},
        {"cut inside a line", " 300 \r\n 30", "gekürzt"},
        {"grown past its lines", std::string(9000, '1') + "\r\n", "größer, als sie sein kann"},
    }, [&] { k.loadcols(1); }, h.texte);
    k.Breite = 7000;
    // Only the unreadable width keeps its old value of 7000. The height and Anzeige from the lines
    // behind it are still taken, and the missing last lines do no harm.
    writeFile("Kvp.ini", gut + "\"\"\r\nNaN\r\n 6000 \r\n\"\"\r\n 1 \r\n");
    ResetDateiMeldungen();
    k.loadcols(1);
    EXPECT_EQ(k.Breite, 7000);
    EXPECT_EQ(k.Hoehe, 6000);
    EXPECT_EQ(k.Anzeige, 1);

    // A protocol far past a day's lines (sparse, so that the test costs no disk) is not indexed.
    writeFile("gross.prt", "");
    std::filesystem::resize_file(folder() + "gross.prt", std::uintmax_t{120} << 20);
    // Notices from the settings checks are dropped first, so that the count of one below belongs
    // to the protocol alone.
    h.texte.clear();
    ProtokollQuelle q;
    EXPECT_FALSE(q.laden("gross.prt"));
    ASSERT_EQ(h.texte.size(), 1u);
    EXPECT_NE(h.texte[0].find("größer, als sie sein kann"), std::string::npos) << h.texte[0];
    EXPECT_TRUE(core::fs::Exists("gross.prt.verworfen"));
}

// A line with a number no order can have (a fill price of 1e300 or "nan", a 20-digit quantity) is
// left out naming its line, once, and nothing written holds INF or NAN; a protocol that does not
// exist and a start day that is no day get a notice.
TEST_F(AuswertungTest, ImpossibleNumbersAreSkippedNamingTheLineAndAMissingFileIsNamed)
{
    vxtest::Hinweise h;
    const std::vector<std::string>& hinweise = h.texte;
    writeFile("KV031225.prt", zeilen({
                                  "12-03-2025 Start",
                                  "10:00:00:1 Mo 1",
                                  "10:00:00:2 Neue Order: O=L;L=100;Q=VUDI1;T=10:00:00;",
                                  "10:00:01:3  >OUT:PLACEORDER; 5;BUY; 2;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 100; 0;;;;;;",
                                  "10:00:02:4 < IN:ORDERSTATUS; 5;Filled; 2; 0; 1e300; 5; 0",
                                  "10:00:02:5 < IN:ORDERSTATUS; 5;Filled; 2; 0; nan; 5; 0",
                                  "10:00:02:6 < IN:ORDERSTATUS; 5;Filled; 2; 0; 100.5; 5; 0",
                                  "10:00:03:3  >OUT:PLACEORDER; 6;SELL; 12345678901234567890;FDAX;FUT;202512; 0;;DTB;EUR;LMT; 101; 0;;;;;;",
                                  "10:00:04:0 Mo 99999999999",
                                  "10:00:05:0 Neue Order: O=L;L=-1e39;Q=VUDI1;T=10:00:05;",
                              }));
    KelvaronLogik k;
    k.Oeffnen();
    k.EinTagAuswerten();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "In KV031225.prt wurden 5 Zeilen nicht ausgewertet:\n"
                           "Zeile 5: Ausführungskurs 1e300 ist zu groß (höchstens 1000000000)\n"
                           "Zeile 6: Ausführungskurs nan ist keine Zahl\n"
                           "Zeile 8: Menge 12345678901234567890 ist zu groß (höchstens 32767)\n"
                           "Zeile 9: Modulnummer 99999999999 ist zu groß (höchstens 2147483647)\n"
                           "Zeile 10: Signalkurs -1e39 ist zu klein (mindestens -1000000000)");
    const std::string exc = readFile("03-12-2025.exc");
    EXPECT_EQ(exc.find("INF"), std::string::npos) << exc;
    EXPECT_EQ(exc.find("NAN"), std::string::npos) << exc;
    // The fill price is written in the user's locale.
    EXPECT_NE(exc.find("M1;O5;10:00:01;BUY; 2;FDAX 202512;100;LMT; 100;10:00:02;100"), std::string::npos) << exc;
    // The text is searched in two pieces that leave out the decimal separator between 100 and 5.
    // The fill at 100.5 gives .5 slippage against the signal price of 100, and -201 is 2 times
    // 100.5; "1x" shows that the two skipped fills were not counted.
    EXPECT_NE(exc.find("5; 1x;fil; .5; 2/-201\r\n"), std::string::npos) << exc;
    // Order 6 is missing altogether, as its placement line was the one with the impossible
    // quantity.
    EXPECT_EQ(exc.find(";O6;"), std::string::npos) << exc;
    // The same day again (auto-update, another option): nothing new to say.
    k.EinTagAuswerten();
    EXPECT_EQ(hinweise.size(), 1u);

    k.Datei = "KV020225.prt";
    k.EinTagAuswerten();
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_EQ(hinweise[1], "Die Protokolldatei KV020225.prt gibt es nicht - es wurde nichts ausgewertet");
    EXPECT_TRUE(k.Auswertung.Gitter.empty());
    // The start day is still 01-01-2005, yet there is one notice and not one for each day: the
    // missing file ends the run before the days are walked.
    k.AlleTageAb();
    ASSERT_EQ(hinweise.size(), 3u);
    EXPECT_EQ(hinweise[2], hinweise[1]);
    EXPECT_FALSE(k.StopSichtbar);
    // The existing file has to be set again, or the run would stop at the missing file and never
    // reach the check of the start day.
    k.Datei = "KV031225.prt";
    k.StartTag = "99-99-99999999999";
    k.AlleTageAb();
    ASSERT_EQ(hinweise.size(), 4u);
    EXPECT_EQ(hinweise[3], "Alle Tage ab: 99-99-99999999999 ist kein Tag der Form TT-MM-JJJJ - es wurde nichts ausgewertet");
    k.Schliessen();
}

TEST_F(AuswertungTest, TypedDayThatIsNoFileNameIsRefused)
{
    // The program folder one level down, so that a name leading out of it lands in the test's own folder.
    const std::string oben = folder();
    std::filesystem::create_directory(oben + "prog");
    std::filesystem::current_path(oben + "prog");
    // The day's block is found for each typed text (its date line holds the text the filter looks for).
    std::string datum = "12-03-2025 Start";
    struct Fall {
        std::string tag, hinweis;
    };
    const std::vector<Fall> faelle = {
        {"../raus-03-12-2025", "Der Tag ../raus-03-12-2025 ist kein gültiger Dateiname (ohne / \\ : * ?) - es wurde nichts ausgewertet"},
        {oben + "abs-03-12-2025", "Der Tag " + oben + "abs-03-12-2025 ist kein gültiger Dateiname (ohne / \\ : * ?) - es wurde nichts ausgewertet"},
        {"03-12-2025\\x", "Der Tag 03-12-2025\\x ist kein gültiger Dateiname (ohne / \\ : * ?) - es wurde nichts ausgewertet"},
        {"C:03-12-2025", "Der Tag C:03-12-2025 ist kein gültiger Dateiname (ohne / \\ : * ?) - es wurde nichts ausgewertet"},
        {"03-12-2025*", "Der Tag 03-12-2025* ist kein gültiger Dateiname (ohne / \\ : * ?) - es wurde nichts ausgewertet"},
        {"", "Es ist kein Tag eingetragen - es wurde nichts ausgewertet"},
    };
    // Builds the text the day filter looks for by swapping the first two groups of three
    // characters: 03-12-2025 becomes 12-03-2025, and "../raus-03-12-2025" becomes
    // "rau../s-03-12-2025". A text under 6 characters is taken as it is, since substr(6) would
    // throw on it. With a block present for each text, a refusal can only come from the check of
    // the name.
    for (const Fall& f : faelle) datum += " " + (f.tag.size() < 6 ? f.tag : f.tag.substr(3, 3) + f.tag.substr(0, 3) + f.tag.substr(6));
    writeFile("prog/KV031225.prt", zeilen({datum.c_str(), "10:00:00:1 Mo 1",
                                           "10:00:01:3  >OUT:PLACEORDER; 5;BUY; 1;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;",
                                           "10:00:02:4 < IN:ORDERSTATUS; 5;Filled; 1; 0; 100.5; 5; 0"}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag);
        vxtest::Hinweise h;
        KelvaronLogik k;
        k.Oeffnen();
        // Set after Oeffnen, which puts today's date into the field.
        k.Tag = f.tag;
        k.EinTagAuswerten();
        EXPECT_EQ(h.texte, std::vector<std::string>{f.hinweis});
        EXPECT_TRUE(k.Auswertung.Gitter.empty());
        // Looks both where the typed text itself would lead and in the folder above the working
        // folder, so a file written in either place is noticed.
        for (const char* endung : {".rep", ".exc"}) {
            EXPECT_FALSE(std::filesystem::exists(f.tag + endung)) << endung;
            EXPECT_FALSE(std::filesystem::exists(oben + "raus-03-12-2025" + endung)) << endung;
        }
        k.Schliessen();
    }

    // The auto-update tells of a refused day once; a click of the user's tells again.
    vxtest::Hinweise h;
    KelvaronLogik k;
    k.Oeffnen();
    k.AutoUpdate = true;
    k.AutoUpdateGeklickt();
    k.Tag = "../raus-03-12-2025";
    for (int i = 0; i < 2; ++i) {
        // A tick uses up the flag, so it is set before each one; otherwise the second tick would
        // do nothing and prove nothing about the repeated notice.
        ProtokollNeu = 1;
        k.TimerTick();
    }
    EXPECT_EQ(h.texte.size(), 1u);
    k.EinTagAuswerten();
    EXPECT_EQ(h.texte.size(), 2u);
    // A sound day is evaluated again.
    k.Tag = "03-12-2025";
    ProtokollNeu = 1;
    k.TimerTick();
    EXPECT_EQ(k.Auswertung.Gitter.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists("03-12-2025.exc"));
    EXPECT_EQ(h.texte.size(), 2u);
    k.Schliessen();
    // Leaves the subfolder before the fixture is taken down, since the working directory belongs
    // to the whole process.
    std::filesystem::current_path(oben);
}

TEST_F(AuswertungTest, AutoUpdateRunsOnlyForTheDailyProtocol)
{
    writeFile("KV031225.prt", zeilen({"12-03-2025 Start", "10:00:00:1 Mo 1",
                                      "10:00:01:3  >OUT:PLACEORDER; 5;BUY; 1;FDAX;FUT;202512; 0;;DTB;EUR;MKT; 0; 0;;;;;;"}));
    KelvaronLogik k;
    k.Oeffnen();
    k.AutoUpdate = true;
    k.AutoUpdateGeklickt();
    EXPECT_TRUE(k.TimerLaeuft);
    // SetUp left ProtokollNeu at 0, so the running timer alone evaluates nothing. Only a tick that
    // finds the flag set evaluates the day, and it clears the flag again.
    k.TimerTick();
    EXPECT_TRUE(k.Auswertung.Gitter.empty());  // nothing new
    ProtokollNeu = 1;
    k.TimerTick();
    EXPECT_EQ(ProtokollNeu, 0);
    ASSERT_EQ(k.Auswertung.Gitter.size(), 2u);  // the order and its separator row
    EXPECT_EQ(k.Auswertung.Gitter[0].zellen[4], "O5");
    k.Schliessen();
}

TEST_F(AuswertungTest, WindowEvaluatesTheFixtureDay)
{
    // Moves the sample day to the fixed "today", so the file and the day offered on opening fit
    // without any input. Only the date line holds the date, so one replacement is enough.
    writeFile("KV031225.prt", [] {
        std::string s = kTag;
        const std::string alt = "12-01-2025";
        s.replace(s.find(alt), alt.size(), "12-03-2025");
        return s;
    }());
    RegistriereAuswertung();
    // The order form reaches the window through this hook, which RegistriereAuswertung fills;
    // calling it while empty would fail.
    ASSERT_TRUE(orderform_calls::AuswertungZeigen);
    orderform_calls::AuswertungZeigen();
    QWidget* w = AuswertungWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Kelvaron Logfile Auswertung");
    EXPECT_EQ(AuswertungOffen, 1);
    auto* knopf = w->findChild<QPushButton*>("Command1");
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    auto* fx = w->findChild<QTableWidget*>("FX");
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->rowCount(), 8);  // four orders and their separator rows
    // Row 1 is the separator of the first order, so the second order, which closes the position
    // with 3, stands in row 2.
    EXPECT_EQ(fx->item(2, 16)->text(), "G/V= 3");
    // At the window's own size every column is in sight: AusfKurs, Slippage and G/V too.
    w->show();
    QApplication::processEvents();
    int breite = 0;
    for (int c = 0; c < fx->columnCount(); ++c) breite += fx->columnWidth(c);
    EXPECT_LE(breite, fx->viewport()->width()) << "columns behind the scroll bar";
    // The sum alone could be met by squeezing columns to nothing, so each must also be at least
    // two average characters wide.
    for (int c = 0; c < fx->columnCount(); ++c) EXPECT_GE(fx->columnWidth(c), fx->fontMetrics().averageCharWidth() * 2) << c;
    EXPECT_TRUE(core::fs::Exists("03-12-2025.exc"));
    // Saves a picture of the window only if the environment variable names a folder; the extra
    // rounds of events let pending painting finish first.
    if (const char* ordner = std::getenv("VX_SHOTS")) {
        for (int k = 0; k < 20; ++k) QApplication::processEvents();
        w->grab().save(QString(ordner) + "/auswertung.png");
    }
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(AuswertungOffen, 0);
    EXPECT_TRUE(core::fs::Exists("Kvp.ini"));
    // The hook is global and outlives the test, so it is emptied for whatever runs next in the
    // same process.
    orderform_calls::AuswertungZeigen = nullptr;
}

}  // namespace
