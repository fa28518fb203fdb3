/*
 * Checks how the backtest's result lists are merged, named, printed, repriced and read back from
 * disk. The merging tests share kListe and address its rows by index, so moving a row there
 * changes what they expect. The tests for naming and reading write their own files first, and each
 * expectation depends on the files written up to that line. The last test needs no files: it feeds
 * typed texts to the comparison's number fields.
 */
#include "apps/tester/backtest/result_list.h"
#include "apps/tester/backtest/tests/backtest_fixture.h"
#include "apps/tester/backtest/backtest_results.h"
#include "core/boxes.h"
#include "core/number_fields.h"
#include "core/testing/reader_damage.h"

#include <filesystem>

namespace {

// Rows 3 to 8 form the long side and rows 9 to 14 the short side, each with trades, a status row,
// a totals row and an empty row. Both sides trade at bars 5 and 7, so the order within one bar is
// tested as well.
const std::vector<std::string> kListe = {
    "h0", "h1", "h2",
    "LONG   \t      2 010324101500 101.00",
    "XLONG \t      5 010324110000 104.00 3.0000\tClose",
    "LONG   \t      7 010324113000 106.00",
    "aktueller Kurs:  108 Status: LONG",
    "Trades: 1 G/V incl.Com: 3 Comissions: 0",
    "",
    "SHORT  \t      3 010324103000 102.00",
    "XSHORT\t      5 010324110000 104.00-2.000\tClose",
    "SHORT  \t      7 010324113000 106.00",
    "aktueller Kurs:  108 Status: SHORT",
    "Trades: 1 G/V incl.Com:-2 Comissions: 0",
    "",
    "Gesamtergebnis LONG/SHORT",
};

TEST(Ergebnisliste, MergingOrdersTradesByBar)
{
    const auto z = trev::MischeListe(kListe);
    const std::vector<std::string> erwartet = {
        "h0", "h1", "h2", "Trades gemischt",
        kListe[3],   // LONG 2
        kListe[9],   // SHORT 3
        kListe[4],   // XLONG 5 before the SHORT row of the same bar
        kListe[10],  // XSHORT 5
        kListe[11],  // SHORT 7 before a LONG entry of the same bar
        kListe[12],  // the status lines hold their side's word: trade rows of bar 0
        kListe[5],   // LONG 7
        kListe[6],
        ":LONG", kListe[7], kListe[8], ":SHORT", kListe[13], kListe[14], kListe[15],
    };
    EXPECT_EQ(z, erwartet);
}

TEST(Ergebnisliste, MergingWithoutLongTradesStartsWithAnEmptyRow)
{
    // A status row with OUT contains neither LONG nor SHORT, so it stays out of the merged trades
    // and goes to the section of its own side.
    const std::vector<std::string> ohne = {"", "", "", "aktueller Kurs:  1 Status: OUT", "Trades: 0",
                                           "SHORT  \t      3 x", "aktueller Kurs:  1 Status: OUT", "Gesamtergebnis LONG/SHORT"};
    const auto z = trev::MischeListe(ohne);
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ(z[3], "Trades gemischt");
    EXPECT_EQ(z[4], "");
    EXPECT_EQ(z[5], "SHORT  \t      3 x");
    EXPECT_EQ(z[6], ":LONG");
    EXPECT_EQ(z[7], "aktueller Kurs:  1 Status: OUT");
    EXPECT_EQ(z[8], "Trades: 0");
    EXPECT_EQ(z[9], ":SHORT");
    EXPECT_EQ(z.back(), "Gesamtergebnis LONG/SHORT");
}

TEST(Ergebnisliste, BarOfARow)
{
    EXPECT_EQ(trev::ZeilenBar(kListe[3]), 2);
    EXPECT_EQ(trev::ZeilenBar(":LONG"), 0);
    EXPECT_EQ(trev::ZeilenBar("aktueller Kurs:  108"), 0);
    // Without a tab the number is taken from the row's start, which gives 17 here and 0 for the
    // two rows above.
    EXPECT_EQ(trev::ZeilenBar("17 ohne Tab"), 17);
}

class Ergebnisdatei : public bttest::BacktestFixture {};

TEST_F(Ergebnisdatei, TheProposedNameTakesTheFirstFreeNumber)
{
    // Folder and extension are dropped, and prefix plus name are cut to eight characters: ZWGD and
    // DAX30 become ZWGDDAX3.
    EXPECT_EQ(trev::ErgebnisdateiVorschlag("ZWGD", "zentkurs\\DAX30.X5"), "ZWGDDAX3.ER1");
    EXPECT_EQ(trev::ErgebnisdateiVorschlag("", "BUND"), "BUND.ER1");
    writeFile("ZWGDDAX3.ER1", "x");
    writeFile("ZWGDDAX3.ER2", "x");
    EXPECT_EQ(trev::ErgebnisdateiVorschlag("ZWGD", "DAX30.X5"), "ZWGDDAX3.ER3");
    for (int i = 3; i <= 9; ++i) writeFile("ZWGDDAX3.ER" + std::to_string(i), "x");
    // With 1 to 9 all in use the proposal stays at 9, so a caller must not take the proposed name
    // for a free one.
    EXPECT_EQ(trev::ErgebnisdateiVorschlag("ZWGD", "DAX30.X5"), "ZWGDDAX3.ER9");
}

TEST_F(Ergebnisdatei, PrintingTakesTheFirstRows)
{
    const auto d = trev::Drucklinien({"a", "b", "c"}, 2);
    EXPECT_EQ(d, (std::vector<std::string>{"", "", "", std::string(10, ' ') + "a", std::string(10, ' ') + "b"}));
    // The row count is held between 0 and the size of the list: -1 leaves just the three empty
    // rows on top, 9 adds the one row there is.
    EXPECT_EQ(trev::Drucklinien({"a"}, -1).size(), 3u);
    EXPECT_EQ(trev::Drucklinien({"a"}, 9).size(), 4u);
}

TEST_F(Ergebnisdatei, TheComparisonPricesTheTradesAgain)
{
    // Bars every 15 minutes; B carries the bid.
    std::vector<bttest::Balken> bars;
    // Bar n closes at 99 + n, so bar 2 closes at 101 and bar 4 at 103.
    for (int i = 0; i < 8; ++i) bars.push_back(bttest::Bar(100 + i, 0, static_cast<float>(99 + i)));
    lade(bttest::Tag(bars));
    // The second exit is saved at 102, but bar 6 closes at 105. The expected lists show 105,
    // because prices come from the bars and not from the saved rows.
    const std::vector<std::string> datei = {
        "", "Trades gemischt",
        "LONG   \t      2 010324101500 101.00",
        "XLONG \t      4 010324104500 103.00 2.0000\tClose",
        "LONG   \t      5 010324110000 104.00",
        "XLONG \t      6 010324111500 102.00-1.000\tMoney Management",
        "aktueller Kurs:  107 Status: OUT",
        "Trades: 2 G/V incl.Com: 1 Comissions: .5",
    };
    struct Fall {
        trev::Vergleich v;
        std::vector<std::string> zeile2;
    };
    // Without a delay the trades run from 101 to 103 and from 104 to 105, a gain of 3, and two
    // commissions of 0.25 leave 2.5. With the delay each trade moves one bar on, buys half a point
    // above the close and sells half a point below it: 103.5 - 102.5 is 1 and 105.5 - 105.5 is 0.
    const Fall faelle[] = {
        {{0, 0, 0.25f, 0},
         {"LONG\t 2 010324101500 (0:00) 101", "XLONG\t 4 010324104500 (0:00) 103\t2.0000\t2.0000 Close",
          "LONG\t 5 010324110000 (0:00) 104", "XLONG\t 6 010324111500 (0:00) 105\t1.0000\t3.0000 Money Management",
          "aktueller Kurs:  105 Status: OUT", "Trades: 2 G/V incl.Com:2.5000Comissions:.5000 ", "Max.Minustrades in Folge:  0"}},
        // 10 minutes later: the next bar, 15 minutes after the trade's time; sells at the low.
        {{600, 0, 0, 1},
         {"LONG\t 3 010324103000 (15:00) 102.5", "XLONG\t 5 010324110000 (15:00) 103.5\t1.0000\t1.0000 Close",
          "LONG\t 6 010324111500 (15:00) 105.5", "XLONG\t 7 010324113000 (15:00) 105.5\t0.0000\t1.0000 Money Management",
          "aktueller Kurs:  105.5 Status: OUT", "Trades: 2 G/V incl.Com:1.0000Comissions:0.0000",
          "Max.Minustrades in Folge:  0"}},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> l1, l2;
        trev::VergleicheErgebnisse(m.kurse, datei, f.v, l1, l2);
        // The rows up to the merged title are left out. The repriced list has one row more than
        // this one, the count of losing trades in a row.
        EXPECT_EQ(l1, (std::vector<std::string>(datei.begin() + 2, datei.end())));
        EXPECT_EQ(l2, f.zeile2);
    }
}

// A saved result list on each kind of damage: an entry with control characters is passed over
// and the file named once and kept aside; a full list is read whole; a missing file is none.
TEST_F(Ergebnisdatei, TheSavedListNamesADamagedEntryAndReadsTheOthers)
{
    std::string voll;
    for (int i = 0; i < trev::kListenGrenze; ++i) voll += "LONG   \t      " + std::to_string(i) + " 010324101500 101.00\r\n";
    std::vector<std::string> notizen;
    // The hook refers to the local notizen, so it has to be taken off again before the test ends.
    tix::SetHinweisHook([&](const std::string& t) { notizen.push_back(t); });
    // nullptr means that no note may appear. The escape \x01 ends before the N because N is no hex
    // digit; a letter from A to F there would become part of the character. The last case is one
    // byte longer than 512 for each permitted row.
    vxtest::PruefeLeseschaeden(folder() + "ZWGD.ER1", {
        {"a short list", "Trades gemischt\r\nLONG   \t      2 010324101500 101.00\r\n", nullptr},
        {"a full list", voll, nullptr},
        {"a control character", "Trades\r\nLO\x01NG \t 2\r\nXLONG \t 4\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(std::size_t(trev::kListenGrenze) * 512 + 1, 'x'), "größer, als sie sein kann"},
    }, [&] { trev::LiesErgebnisdatei("ZWGD.ER1"); }, notizen);
    tix::SetHinweisHook({});
    writeFile("ZWGD.ER1", "Trades\r\nLO\x01NG \t 2\r\nXLONG \t 4\r\n");
    // The rows after a dropped one move up, so a row's place in the list can differ from its line
    // in the file.
    EXPECT_EQ(trev::LiesErgebnisdatei("ZWGD.ER1"), (std::vector<std::string>{"Trades", "XLONG \t 4"}));
    writeFile("ZWGD.ER1", voll);
    EXPECT_EQ(trev::LiesErgebnisdatei("ZWGD.ER1")->size(), std::size_t(trev::kListenGrenze));
    EXPECT_FALSE(trev::LiesErgebnisdatei("FEHLT.ER1").has_value());
}

// The comparison's typed delay, maximum and commission: refused texts keep the run's values and
// are named; the commission reads a decimal comma.
TEST(ResultComparison, TypedNumbersTheFieldsCannotHoldAreNamed)
{
    struct Fall {
        const char *verz, *max, *komm;
        int16_t v, m;
        float k;
        size_t abgelehnt;
    };
    // The maximum is a 16-bit value that takes 32767 but refuses -5, and a delay of 40000 is too
    // large. 1e40 is beyond a float as well. An empty text counts as 0 and is not refused.
    const Fall faelle[] = {
        {"600", "900", "0,25", 600, 900, 0.25f, 0},
        {"1e40", "-1e40", "1e40", 7, 8, 0.5f, 3},
        {"abc", "-5", "-1e40", 7, 8, 0.5f, 3},
        {"40000", "32767", "1,5", 7, 32767, 1.5f, 1},
        {"", "", "", 0, 0, 0.0f, 0},
    };
    for (const Fall& f : faelle) {
        trev::Vergleich v;
        // None of these values occurs in an accepted text, so an overwritten field cannot pass for
        // one that was kept.
        v.verzoegerung = 7, v.maximal = 8, v.kommission = 0.5f;
        tix::Zahleingabe e;
        trev::VergleichZahlen(f.verz, f.max, f.komm, v, e);
        SCOPED_TRACE(std::string(f.verz) + "|" + f.max + "|" + f.komm);
        EXPECT_EQ(v.verzoegerung, f.v);
        EXPECT_EQ(v.maximal, f.m);
        EXPECT_FLOAT_EQ(v.kommission, f.k);
        EXPECT_EQ(e.zeilen().size(), f.abgelehnt);
    }
}

}  // namespace
