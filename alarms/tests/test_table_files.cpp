// The drawing-object table (adding, the delete filters, compaction, the pivot and Fibonacci
// deletes, the swap), grafik.dat byte for byte and cut after its blocks, the tick anchors on a
// small tick ring, and messages2.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "alarms/grafik_datei.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/message_file.h"
#include "alarms/object_hooks.h"
#include "orders/engine/order_marks.h"
#include "alarms/tick_anchors.h"
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/testing/write_faults.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "orders/engine/trader.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::GeAnzahl;
using tix::GrafikSatz;
using tix::GrafikTabelle;

// Fixture for all tests here. The table, its hooks, the chart windows and the message list are
// program-wide state, so they are reset before and after each test; otherwise an object added by
// one test would be counted by the next, and a hook could keep a reference to a local variable
// that is gone.
class Grafik : public vxtest::QuoteFolderTest {
protected:
    // The base fixture goes first here and last in TearDown, so the resets run while it is in
    // place.
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetGrafikHooks();
        tix::ResetChartFenster();
        tix::ResetMessageListe();
    }
    void TearDown() override
    {
        tix::ResetGrafikTabelle();
        tix::ResetGrafikHooks();
        tix::ResetChartFenster();
        tix::ResetMessageListe();
        QuoteFolderTest::TearDown();
    }

    // An object with the fields the filters look at.
    static void neu(const std::string& key, const std::string& text, int16_t typ = 1, int16_t tick = 0,
                    double t1 = 0, double t2 = 0)
    {
        // The first two arguments are Farbe2 and Farbe, then come the two tick times and
        // TickFaktor. Chart 0 and security 0 leave the object without a folder; the anchors are
        // fixed at time 1, value 1 and time 2, value 2, so tests that need others overwrite them
        // through g().
        tix::Ge_add(0, 0, t1, t2, tick, 0, 0, typ, 1, 1, 2, 2, text, key, 1, 5, 1, 0);
    }
    static std::vector<std::string> texte()
    {
        // The texts in table order, which lets one comparison check both what survived and its
        // sequence. Objects are numbered from 1 to GeAnzahl; index 0 is not an object.
        std::vector<std::string> r;
        for (int32_t i = 1; i <= GeAnzahl; ++i) r.push_back(GrafikTabelle[i].Text);
        return r;
    }
    static GrafikSatz& g(int32_t i) { return GrafikTabelle[static_cast<size_t>(i)]; }
};

// Ge_add corrects what it is given before storing it: trailing blanks leave the key, colour 0
// becomes -1, pen -15 is limited to -10, and LogModus follows the chart's scale unless the object
// is a support line.
TEST_F(Grafik, AddStoresDefaultsPenLimitKeyFolderAndLogFlag)
{
    const int16_t basf = NeuesWertpapier("BASF");
    tix::ChartFenster[3].WP = basf;
    tix::ChartFenster[3].LogSkalaAktiv = 1;
    // Security and chart are both given, so the folder comes from WPOrdner and LogModus from chart
    // 3, whose logarithmic scale was switched on above.
    tix::Ge_add(0, 0, 0, 0, 0, 3, basf, 1, 45356.5, 2.0f, 45357, 2.1f, "Trend", "BASF   ", 1, 5, -15, 0);
    tix::Ge_add(33023, 255, 0, 0, 2, 3, basf, 5, 45356.5, 100.0f, 45357, 100.0f, "'P:S1", "BASF", 1, 5, 3, 1);
    EXPECT_EQ(g(1).Schluessel, "BASF");
    EXPECT_EQ(g(1).Farbe, -1);
    EXPECT_EQ(g(1).Farbe2, -1);
    EXPECT_EQ(g(1).Dicke, -10);
    EXPECT_EQ(g(1).LogModus, 1);
    EXPECT_EQ(g(1).Ordner, tix::WPOrdner[basf]);
    EXPECT_EQ(g(2).LogModus, 0);  // support lines stay linear
    EXPECT_EQ(g(2).Farbe, 255);
    EXPECT_EQ(g(2).Farbe2, 33023);
    EXPECT_EQ(g(2).TickFaktor, 2);
    EXPECT_EQ(g(2).Dicke, 3);

    // A security of a stock folder: its key from the chart's stock record, never tick-anchored.
    vxtest::Geometrie ext;
    ext.art = tix::wpart::Extern;
    const int16_t fremd = NeuesWertpapier("EXT", ext);
    tix::OrdnerWertpapiere[4].Kennummer = "519000";
    // The name lies in the raw stock record from byte 30 on, 12 characters padded with blanks. The
    // expected key is the number, two blanks and the name without its padding.
    for (int i = 0; i < 12; ++i) tix::OrdnerWertpapiere[4].roh[30 + i] = static_cast<uint8_t>("BMW ST      "[i]);
    tix::ChartFenster[5].OrdnerWPIndex = 4;
    tix::Ge_add(0, 0, 0, 0, 7, 5, fremd, 1, 1, 1, 2, 2, "x", "ignored", 1, 5, 1, 0);
    tix::Ge_add(0, 0, 0, 0, 7, 0, fremd, 1, 1, 1, 2, 2, "y", "ignored", 1, 5, 1, 0);
    EXPECT_EQ(g(3).Schluessel, "519000  BMW ST");
    EXPECT_EQ(g(4).Schluessel, "???");
    // The call passed TickFaktor 7; for a security of this kind it is stored as 0.
    EXPECT_EQ(g(4).TickFaktor, 0);
    EXPECT_EQ(g(4).Ordner, "");

    // Numbers outside their tables count as none.
    const auto gemeldet = [&] {
        for (const std::string& z : logLines())
            if (z.find("F:Ge_add") != std::string::npos) return true;
        return false;
    };
    // Checked before the bad call as well, so that the message found afterwards can only come from
    // chart 31 and security 500.
    EXPECT_FALSE(gemeldet());
    // The object is still added, with the caller's key and no folder. The error is logged, but the
    // drawing is not lost.
    tix::Ge_add(0, 0, 0, 0, 0, 31, 500, 1, 1, 1, 2, 2, "z", "XYZ", 1, 5, 1, 0);
    EXPECT_EQ(g(5).Schluessel, "XYZ");
    EXPECT_EQ(g(5).Ordner, "");
    EXPECT_EQ(GeAnzahl, 5);
    EXPECT_TRUE(gemeldet());
}

// The table starts with room for 100 and grows in steps of 100: the object that no longer fits
// takes it to 200. The texts are compared afterwards because growing must keep every record at its
// number.
TEST_F(Grafik, TheHundredAndFirstObjectGrowsTheTableByAHundred)
{
    for (int i = 1; i <= 100; ++i) neu("A", std::to_string(i));
    EXPECT_EQ(tix::GeKapazitaet, 100);
    neu("A", "101");
    EXPECT_EQ(tix::GeKapazitaet, 200);
    EXPECT_EQ(GeAnzahl, 101);
    for (int i = 1; i <= 101; ++i) EXPECT_EQ(g(i).Text, std::to_string(i));
}

TEST_F(Grafik, DeleteFilters)
{
    // One call of Ge_loeschen with the texts that must remain, in order. An empty key or prefix
    // does not restrict the deletion, and the dates 0 and 0 set no range.
    struct Fall {
        const char* was;
        std::string key;
        int16_t modus;
        std::string praefix;
        double von, bis;
        std::vector<std::string> bleiben;
    };
    // The texts are near misses of each other. "D:" means D, optional digits and a colon, so it
    // takes "D:1", "D5:x" and "D10:y" but neither "Dax: z" nor "DAX"; "§G1" must end the text, so
    // "Stop§G1x" stays.
    const std::vector<std::string> alle = {"D:1", "D5:x", "D10:y", "Dax: z", "DAX", "R:10", "R:11", "SL:99",
                                           "_O7 B1", "vuzi a", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"};
    // Mode 3 spares objects with a tick anchor and mode 4 those without: of the two "R:" objects,
    // mode 3 removes "R:10" and mode 4 removes "R:11". Mode 8 removes the order mark "_O7 B1", the
    // one object built with type 19.
    const Fall faelle[] = {
        {"everything", "", 0, "", 0, 0, {}},
        {"depots", "", 0, "D:", 0, 0, {"Dax: z", "DAX", "R:10", "R:11", "SL:99", "_O7 B1", "vuzi a", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"}},
        {"one depot", "", 0, "D5:", 0, 0, {"D:1", "D10:y", "Dax: z", "DAX", "R:10", "R:11", "SL:99", "_O7 B1", "vuzi a", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"}},
        {"grid, ticks stay", "A", 3, "R:", 0, 0, {"D:1", "D5:x", "D10:y", "Dax: z", "DAX", "R:11", "SL:99", "_O7 B1", "vuzi a", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"}},
        {"grid, time stays", "A", 4, "R:", 0, 0, {"D:1", "D5:x", "D10:y", "Dax: z", "DAX", "R:10", "SL:99", "_O7 B1", "vuzi a", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"}},
        {"other key", "B", 0, "R:", 0, 0, alle},
        {"group", "", 0, "§G1", 0, 0, {"D:1", "D5:x", "D10:y", "Dax: z", "DAX", "R:10", "R:11", "SL:99", "_O7 B1", "vuzi a", "vuzi b", "Stop§G1x", "Frei"}},
        {"dates", "", 0, "vuzi", 45000, 45001, {"D:1", "D5:x", "D10:y", "Dax: z", "DAX", "R:10", "R:11", "SL:99", "_O7 B1", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"}},
        {"order marks", "A", 8, "", 0, 0, {"D:1", "D5:x", "D10:y", "Dax: z", "DAX", "R:10", "R:11", "SL:99", "vuzi a", "vuzi b", "Ziel§G1", "Stop§G1x", "Frei"}},
    };
    for (const Fall& f : faelle) {
        // Each case needs the full list again, because the previous deletion has already closed
        // the gaps in the table.
        tix::ResetGrafikTabelle();
        for (const std::string& t : alle) {
            // "R:11" gets TickFaktor 5 for the two grid cases. For the range 45000 to 45001, "vuzi
            // a" ends at 45000.75 and lies inside, while "vuzi b" ends at 45001.5 and therefore
            // stays.
            if (t == "R:11") neu("A", t, 0, 5);
            else if (t == "vuzi a") neu("A", t, 1, 0, 45000.5, 45000.75);
            else if (t == "vuzi b") neu("A", t, 1, 0, 45000.5, 45001.5);
            else neu("A", t, t[0] == '_' ? 19 : 1);
        }
        tix::Ge_loeschen(f.key, f.modus, f.praefix, f.von, f.bis);
        EXPECT_EQ(texte(), f.bleiben) << f.was;
        // The capacity stays at 100 whether all objects are gone or none; Ge_packen, tested below,
        // sizes the table differently.
        EXPECT_EQ(tix::GeKapazitaet, 100) << f.was;
    }
}

// A record is dropped when its key is empty, is "-" or begins with "-'". A key such as "-A" merely
// starts with the same character and must survive.
TEST_F(Grafik, PackingDropsDeletedAndMarkedRecords)
{
    for (const char* k : {"A", "", "-", "-'A", "-A", "B"}) neu(k, k);
    tix::Ge_packen();
    EXPECT_EQ(texte(), (std::vector<std::string>{"A", "-A", "B"}));
    // After packing, the capacity is the remaining count plus 100, here 3 + 100.
    EXPECT_EQ(tix::GeKapazitaet, 103);
}

// LoescheElemente takes two text prefixes and a scope: -1 limits the deletion to the security of
// the current chart, 0 covers all securities. An object without a folder matches by its key alone.
TEST_F(Grafik, DeletingPivotLinesOfOneSecurityOrAll)
{
    const int16_t basf = NeuesWertpapier("BASF");
    const int16_t sap = NeuesWertpapier("SAP");
    tix::ChartFenster[2].WP = basf;
    // The chart's name is padded to 24 characters while the objects carry the plain key "BASF";
    // the padding must not prevent the match.
    tix::ChartFenster[2].Name = "BASF" + std::string(20, ' ');
    tix::ChartFenster[4].WP = sap;
    tix::AktChart[0] = 2;
    tix::Ge_add(0, 0, 0, 0, 0, 0, basf, 2, 1, 1, 2, 2, "'P:P", "BASF", 1, 5, 1, 0);
    tix::Ge_add(0, 0, 0, 0, 0, 0, sap, 2, 1, 1, 2, 2, "'P:P", "SAP", 1, 5, 1, 0);
    neu("BASF", "P:S1");  // no folder: counts as the chart's security
    tix::Ge_add(0, 0, 0, 0, 0, 0, basf, 2, 1, 1, 2, 2, "FW:61.8", "BASF", 1, 5, 1, 0);
    // Same key but a different folder makes it another security's object, which only the deletion
    // over all securities may touch.
    g(GeAnzahl).Ordner = "anderswo";
    neu("BASF", "FZ:3");
    std::vector<int16_t> neuGezeigt;
    int geleert = 0;
    // Both arguments are packed into one number, so 20 stands for the call (2, 0) and 40 for (4,
    // 0).
    tix::grafik_hooks::sizepos_anwenden = [&](int16_t n, int16_t m) { neuGezeigt.push_back(n * 10 + m); };
    tix::grafik_hooks::AuswahlLeeren = [&] { ++geleert; };

    tix::LoescheElemente("'P", "P:", -1);
    EXPECT_EQ(texte(), (std::vector<std::string>{"'P:P", "FW:61.8", "FZ:3"}));
    // Both charts that hold a security are shown again, although only objects of BASF were
    // deleted.
    EXPECT_EQ(neuGezeigt, (std::vector<int16_t>{20, 40}));
    EXPECT_EQ(geleert, 1);
    tix::LoescheElemente("FW:", "FZ:", -1);  // the one in another folder stays
    EXPECT_EQ(texte(), (std::vector<std::string>{"'P:P", "FW:61.8"}));
    // Scope 0 also reaches SAP's pivot line, which the first call had to leave alone.
    tix::LoescheElemente("'P", "P:", 0);
    EXPECT_EQ(texte(), (std::vector<std::string>{"FW:61.8"}));
    // One object is left, and the table has been packed to 1 + 100.
    EXPECT_EQ(tix::GeKapazitaet, 101);
}

// With no object or a single one there is no pair to swap, and the call must leave the table as it
// is. With three, only the order of the second and third changes.
TEST_F(Grafik, SwappingTheLastTwo)
{
    tix::TauscheLetzteElemente();
    neu("A", "1");
    tix::TauscheLetzteElemente();
    EXPECT_EQ(texte(), (std::vector<std::string>{"1"}));
    neu("A", "2");
    neu("A", "3");
    tix::TauscheLetzteElemente();
    EXPECT_EQ(texte(), (std::vector<std::string>{"1", "3", "2"}));
}

// ---- grafik.dat

class GrafikDatei : public Grafik {
protected:
    // A line with alarm bits, a deleted object and a tick-anchored text of a group.
    void dreiObjekte()
    {
        // Starts from an empty table, because the assignments below address the objects by the
        // fixed numbers 1 and 3.
        tix::ResetGrafikTabelle();
        neu("BASF", "Linie", 2);
        GrafikSatz& a = g(1);
        a.Zeit1 = 45356.5, a.Wert1 = 101.25f, a.Zeit2 = 45357.25, a.Wert2 = 99.5f;
        a.AlarmBits = 5, a.Intervall = 1, a.Minuten = 5, a.Dicke = 2, a.Farbe = 255;
        a.Ordner = "Daten/BASF";
        // These fields exist only while the program runs. They are set to values other than 0 so
        // that the test can show they neither reach the file nor come back from it.
        a.AlarmSeite = 2, a.LetztesX = 7, a.LetztesFenster = 3, a.OrderNr = 9;
        // The key "-" marks a deleted object. It sits between the other two, so the file must hold
        // a count of 2 and the third object must come back as number 2.
        neu("-", "weg");
        // For a tick object, Zeit1 and Zeit2 are record numbers, here 17 and 23; the times of
        // those ticks are the last two arguments.
        neu("SAP", "Ziel §Gruppe1", 3, 5, 45356.25, 45356.375);
        GrafikSatz& c = g(3);
        c.Zeit1 = 17, c.Wert1 = 55.5f, c.Zeit2 = 23, c.Wert2 = 56;
        c.Intervall = 2, c.Minuten = 0, c.Dicke = -3, c.LogModus = 1, c.Ordner = "SAP", c.Farbe2 = 16711680;
    }
    // Every line of the file ends in CR LF, including the last one.
    static std::string datei(const std::vector<std::string>& zeilen)
    {
        std::string s;
        for (const std::string& z : zeilen) s += z + "\r\n";
        return s;
    }
    // The count comes first, then nine lines per object as block 1. Blocks 2 and 3 hold two lines
    // per object (minutes and tick factor, then pen and colour), blocks 4 to 9 one line each: 1 +
    // 18 + 4 + 4 + 12 = 39 lines. A positive number has a blank in place of its sign, integers
    // have one more behind them, § is the single byte A7, and the folder is written with a
    // backslash.
    const std::vector<std::string> golden = {
        " 2 ",
        "BASF", " 2 ", " 45356.5", " 101.25", " 45357.25", " 99.5", "\"Linie\"", " 5 ", " 1 ",
        "SAP", " 3 ", " 17", " 55.5", " 23", " 56", "\"Ziel \xA7Gruppe1\"", " 0 ", " 2 ",
        " 5 ", " 0 ", " 0 ", " 5 ",
        " 2 ", " 255 ", "-3 ", "-1 ",
        " 0 ", " 1 ",
        " 0 ", " 0 ",
        " 0", " 45356.25",
        " 0", " 45356.375",
        "Daten\\BASF", "SAP",
        "-1 ", " 16711680 ",
    };
};

// Saving, loading and saving again must give the same bytes, which shows that reading loses
// nothing the file stores.
TEST_F(GrafikDatei, ThreeObjectsByteForByteAndBack)
{
    dreiObjekte();
    tix::GeSchreiben();
    EXPECT_EQ(readFile("grafik.dat"), datei(golden));

    tix::Ge_lesen();
    ASSERT_EQ(GeAnzahl, 2);
    // The table is sized from the objects read, 2 + 100; the deleted one has left no gap.
    EXPECT_EQ(tix::GeKapazitaet, 102);
    EXPECT_EQ(g(1).Schluessel, "BASF");
    EXPECT_EQ(g(1).AlarmSeite, 0);  // run-time fields start at 0
    EXPECT_EQ(g(1).LetztesX, 0);
    EXPECT_EQ(g(1).OrderNr, 0);
    EXPECT_EQ(g(1).Ordner, "Daten/BASF");
    EXPECT_EQ(g(2).Text, "Ziel §Gruppe1");
    EXPECT_EQ(g(2).TickZeit2, 45356.375);
    EXPECT_EQ(g(2).Farbe2, 16711680);
    tix::GeSchreiben();
    EXPECT_EQ(readFile("grafik.dat"), datei(golden));
}

// The blocks after the first may be absent. What is there is taken by position, and a field whose
// block is missing keeps its default: minutes 0, pen 1, colour -1, tick time 0, an empty folder
// and Farbe2 0.
TEST_F(GrafikDatei, AFileCutAfterABlockKeepsTheDefaultsOfTheRest)
{
    struct Fall {
        size_t zeilen;  // lines kept
        int16_t minuten, dicke;
        int32_t farbe;
        double tickZeit2;
        std::string ordner;
        int32_t farbe2;
    };
    // The sums follow the file's layout for two objects: 1 line for the count, 2 × 9 for block 1,
    // 2 × 2 each for blocks 2 and 3, and 5 × 2 for blocks 4 to 8. The last case keeps 14 lines, so
    // the second object has only its key, type, first time and first value.
    const Fall faelle[] = {
        {1 + 18, 0, 1, -1, 0, "", 0},                      // after block 1
        {1 + 18 + 4, 5, 1, -1, 0, "", 0},                  // after block 2
        {1 + 18 + 8, 5, 2, 255, 0, "", 0},                 // after block 3
        {1 + 18 + 8 + 10, 5, 2, 255, 45356.375, "Daten/BASF", 0},  // after block 8
        {1 + 9 + 4, 0, 1, -1, 0, "", 0},                   // inside the second object of block 1
    };
    for (const Fall& f : faelle) {
        writeFile("grafik.dat", datei(std::vector<std::string>(golden.begin(), golden.begin() + f.zeilen)));
        tix::Ge_lesen();
        // Both objects count in every case, even where the second is incomplete; the table would
        // otherwise have no number 2 to look at.
        ASSERT_EQ(GeAnzahl, 2) << f.zeilen;
        EXPECT_EQ(g(1).Minuten, f.minuten) << f.zeilen;
        EXPECT_EQ(g(1).Dicke, f.dicke) << f.zeilen;
        EXPECT_EQ(g(1).Farbe, f.farbe) << f.zeilen;
        EXPECT_EQ(g(2).TickZeit2, f.tickZeit2) << f.zeilen;
        EXPECT_EQ(g(1).Ordner, f.ordner) << f.zeilen;
        EXPECT_EQ(g(2).Farbe2, f.farbe2) << f.zeilen;
    }
    // The second object was cut after its time: it counts with what was read.
    EXPECT_EQ(g(2).Schluessel, "SAP");
    // These checks read what the last case left in the table, so the case cut inside the second
    // object has to stay at the end of the list.
    EXPECT_EQ(g(2).Zeit1, 17);
    EXPECT_EQ(g(2).Text, "");
}

// A value no field can hold, or a text with control characters, keeps its field's default and
// moves none of the values after it; the file is named once, with the line.
TEST_F(GrafikDatei, AValueThatCannotBeReadKeepsItsDefaultAndMovesNothing)
{
    std::vector<std::string> hinweise;
    // The hook refers to the local list and is therefore taken out again at the end of the test.
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    struct Fall {
        // Counted from 0, while the notice counts lines from 1: index 23, the first object's pen,
        // is reported as "Zeile 24".
        std::size_t zeile;  // index into the golden lines
        const char* text;
    } const faelle[] = {
        {2, " 40000 "},         // the first object's type, beyond 16 bits
        {4, " 1e39"},           // its first price, beyond single precision
        {7, "\"Li\x01nie\""},  // its text, with a control character
        {23, "abc"},            // its pen, no number
        {23, " 70000 "},        // its pen, beyond 16 bits
        {4, " INF"},            // prices that are no finite number, in every spelling
        {4, "-INF"},
        {4, "inf"},
        {4, "nan"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        std::vector<std::string> zeilen = golden;
        // Exactly one line is replaced, so any other field that changes would show that the reader
        // has lost its place.
        zeilen[f.zeile] = f.text;
        writeFile("grafik.dat", datei(zeilen));
        hinweise.clear();
        // A file is named once only; without this reset a later round could miss its notice.
        tix::ResetDateiMeldungen();
        tix::Ge_lesen();
        ASSERT_EQ(GeAnzahl, 2);
        // Each expectation is the golden value unless this round damaged that very line; then it
        // is the default: type 0, value 0, an empty text or pen 1.
        EXPECT_EQ(g(1).Typ, f.zeile == 2 ? 0 : 2);
        EXPECT_EQ(g(1).Wert1, f.zeile == 4 ? 0.0f : 101.25f);
        EXPECT_EQ(g(1).Text, f.zeile == 7 ? "" : "Linie");
        EXPECT_EQ(g(1).Dicke, f.zeile == 23 ? 1 : 2);
        // Everything after the bad line in its place.
        EXPECT_EQ(g(1).AlarmBits, 5);
        // The colour follows the pen directly in the file, so it would be the first to take a
        // wrong value if an unreadable pen were skipped without using up its line.
        EXPECT_EQ(g(1).Farbe, 255);
        EXPECT_EQ(g(2).Schluessel, "SAP");
        EXPECT_EQ(g(2).Wert2, 56.0f);
        EXPECT_EQ(g(2).Dicke, -3);
        EXPECT_EQ(g(1).Ordner, "Daten/BASF");
        EXPECT_EQ(g(2).Farbe2, 16711680);
        // One bad value gives one notice, which names the file and the line.
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find("grafik.dat"), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find("Zeile " + std::to_string(f.zeile + 1) + ":"), std::string::npos) << hinweise[0];
        EXPECT_TRUE(std::filesystem::exists(folder() + "grafik.dat")) << "a file with values taken stays";
        EXPECT_EQ(readFile("grafik.dat.verworfen"), datei(zeilen)) << "kept aside as it was before a save replaces it";
        // Removed so that the next round has to create its own copy.
        std::filesystem::remove(folder() + "grafik.dat.verworfen");
    }
    // A file whose count is junk holds nothing the program can take: kept aside, the table empty.
    writeFile("grafik.dat", "\x01\x02\x7f\r\nBASF\r\n");
    hinweise.clear();
    tix::ResetDateiMeldungen();
    tix::Ge_lesen();
    EXPECT_EQ(GeAnzahl, 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("grafik.dat.verworfen aufbewahrt"), std::string::npos) << hinweise[0];
    // Here the file is moved aside and not copied: nothing in it was usable, unlike the files
    // above, which stay in place.
    EXPECT_FALSE(std::filesystem::exists(folder() + "grafik.dat"));
    // A file cut after a block, or holding no objects, is a valid file: no notice.
    for (const std::string& gueltig : {datei({golden.begin(), golden.begin() + 19}), std::string(" 0 \r\n"), std::string()}) {
        // The three valid forms are the count with block 1 only (19 lines), a count of 0 and a
        // file without any bytes.
        writeFile("grafik.dat", gueltig);
        hinweise.clear();
        tix::ResetDateiMeldungen();
        tix::Ge_lesen();
        EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    }
    // The list the hook writes to ends with this test, so the hook has to go first.
    tix::SetHinweisHook({});
    tix::ResetDateiMeldungen();
}

// The file's bound follows its count: a long list of drawings is read whole even while the
// start's bound for other files holds, and a file grown far past its count is kept aside and
// named, so that the save at the end cannot replace the user's drawings with an empty list.
TEST_F(GrafikDatei, ALongListIsReadWholeAndAFileGrownPastItsCountIsKeptAside)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Each object takes 124 bytes in this layout, so 150000 of them give about 18.6 million, above
    // the 16 MiB (16,777,216 bytes) set as the bound below. The assertion guards this in case the
    // sample lines are shortened.
    constexpr int kObjekte = 150000;
    std::string s = " " + std::to_string(kObjekte) + " \r\n";
    const std::string eins = "BASF\r\n 2 \r\n 45356.5\r\n 101.25\r\n 45357.25\r\n 99.5\r\n\"Linie\"\r\n 5 \r\n 1 \r\n";
    for (int i = 0; i < kObjekte; ++i) s += eins;
    for (const char* block : {" 5 \r\n 0 \r\n", " 2 \r\n 255 \r\n", " 0 \r\n", " 0 \r\n", " 0\r\n", " 0\r\n", "Daten\\BASF\r\n", " 0 \r\n"})
        for (int i = 0; i < kObjekte; ++i) s += block;
    ASSERT_GT(s.size(), std::size_t{16} << 20);
    writeFile("grafik.dat", s);
    {
        // The bound holds only inside this block. If it were applied to grafik.dat, its callback
        // would add an entry to hinweise and the check for an empty list would fail.
        const core::fs::ReadLimit start(int64_t{16} << 20, [&](const std::string& d, int64_t) { hinweise.push_back("zu groß: " + d); });
        tix::Ge_lesen();
    }
    EXPECT_EQ(GeAnzahl, kObjekte);
    // The last object is checked in a late block too, since a reader that stopped early would
    // leave defaults there.
    EXPECT_EQ(g(kObjekte).Farbe, 255);
    EXPECT_EQ(g(kObjekte).Ordner, "Daten/BASF");
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();

    // The three objects' file grown to 1 GiB of nothing.
    dreiObjekte();
    tix::GeSchreiben();
    // The file is lengthened with zero bytes while its first line still says 2, so its size no
    // longer fits its count.
    std::filesystem::resize_file(folder() + "grafik.dat", uintmax_t{1} << 30);
    tix::ResetDateiMeldungen();
    tix::Ge_lesen();
    EXPECT_EQ(GeAnzahl, 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("größer, als sie sein kann"), std::string::npos) << hinweise[0];
    // The file kept aside has its full length; nothing was cut off on the way.
    EXPECT_EQ(std::filesystem::file_size(folder() + "grafik.dat.verworfen"), uintmax_t{1} << 30);
    tix::SetHinweisHook({});
    tix::ResetDateiMeldungen();
}

TEST_F(GrafikDatei, NoFileAndAnEmptyFile)
{
    // An object is put in first to show that reading empties the table even when there is no file.
    neu("A", "x");
    tix::Ge_lesen();
    EXPECT_EQ(GeAnzahl, 0);
    EXPECT_EQ(tix::GeKapazitaet, 100);
    // Counts the log lines LinienAnpassen writes at its end, which tells whether Ge_lesen has
    // called it: not without a file, but once for a file with 0 objects.
    auto angepasst = [&] {
        int n = 0;
        for (const std::string& z : logLines()) n += z.find("Linien anpassen") != std::string::npos;
        return n;
    };
    EXPECT_EQ(angepasst(), 0);
    writeFile("grafik.dat", " 0 \r\n");
    tix::Ge_lesen();
    EXPECT_EQ(GeAnzahl, 0);
    EXPECT_EQ(tix::GeKapazitaet, 100);
    EXPECT_EQ(angepasst(), 1);
    // A count far beyond what the file holds reads what is there.
    writeFile("grafik.dat", " 2000000000 \r\nA\r\n");
    // The count in the file must not decide how much memory is taken. One key is present, so one
    // object results, and the capacity stays below 1000 in spite of the 2000000000 announced.
    tix::Ge_lesen();
    EXPECT_EQ(GeAnzahl, 1);
    EXPECT_LT(tix::GeKapazitaet, 1000);
}

TEST_F(GrafikDatei, CommasAndQuotesSurviveAndAFailedWriteKeepsTheOldFile)
{
    // Commas and quotes are the characters that could split a field. The key and the folder stand
    // unquoted in the file, so each has to be read as a whole line.
    neu("A,B", "Stop, eng \"hart\"");
    g(1).Ordner = "Ordner, neu";
    tix::GeSchreiben();
    tix::Ge_lesen();
    ASSERT_EQ(GeAnzahl, 1);
    EXPECT_EQ(g(1).Schluessel, "A,B");
    // Double quotes enclose the text in the file, so those inside it come back as single ones.
    EXPECT_EQ(g(1).Text, "Stop, eng 'hart'");
    EXPECT_EQ(g(1).Ordner, "Ordner, neu");
    EXPECT_EQ(g(1).Intervall, 1);

    const std::string alt = readFile("grafik.dat");
    // The table now differs clearly from the saved file, so a partial or new file could not be
    // mistaken for the old one.
    for (int i = 0; i < 200; ++i) neu("C", "noch eine Linie");
    {
        // The write fault lasts only for this block; the comparison afterwards reads the folder
        // normally.
        vxtest::VolleDisk voll(100);
        tix::GeSchreiben();
    }
    // A failed save leaves the previous file unchanged byte for byte and is logged.
    EXPECT_EQ(readFile("grafik.dat"), alt);
    bool gemeldet = false;
    for (const std::string& z : logLines()) gemeldet |= z.find("F:GeSchreiben") != std::string::npos;
    EXPECT_TRUE(gemeldet);
}

// ---- tick anchors

class Tickanker : public Grafik {
protected:
    int16_t wp = 0;
    // The ring holds 100 ticks and gets 20, so nothing wraps and tick i is record i, with price
    // 100 + i and time zeit(i).
    void SetUp() override
    {
        Grafik::SetUp();
        vxtest::Geometrie geo;
        geo.tickKapazitaet = 100;
        wp = NeuesWertpapier("DAX", geo);
        for (int i = 1; i <= 20; ++i) tix::schreib_trade2(wp, {100.0f + i, 1, zeit(i)});
    }
    // Noon plus i minutes, a day having 1440: tick 3 lies at 12:03.
    static double zeit(int i) { return kMontag + 0.5 + i / 1440.0; }
    void tickObjekt(const std::string& key, const std::string& ordner, double z1, double z2, double t1 = 0, double t2 = 0)
    {
        // neu() stores the anchors 1 and 2, so the record numbers wanted are written over them
        // afterwards. TickFaktor 5 is what makes this a tick object.
        neu(key, "t", 1, 5, t1, t2);
        g(GeAnzahl).Zeit1 = z1;
        g(GeAnzahl).Zeit2 = z2;
        g(GeAnzahl).Ordner = ordner;
    }
};

TEST_F(Tickanker, MissingAnchorTimesAreFilledFromTheRing)
{
    const std::string ordner = tix::WPOrdner[wp];
    tickObjekt("DAX", ordner, 3, 7);
    tickObjekt("DAX", ordner, 4, 8, 0.5, 0);  // its first time is set: untouched
    tickObjekt("DAX", "", 5, 9);              // no folder: not adapted
    neu("DAX", "bar", 1, 0);                  // on time
    g(GeAnzahl).Zeit1 = 3;
    tix::LinienAnpassen();
    EXPECT_EQ(g(1).TickZeit1, zeit(3));
    EXPECT_EQ(g(1).TickZeit2, zeit(7));
    EXPECT_EQ(g(2).TickZeit1, 0.5);
    // Only TickZeit1 decides whether an object is filled. Its second time therefore stays 0,
    // although record 8 exists in the ring.
    EXPECT_EQ(g(2).TickZeit2, 0);
    EXPECT_EQ(g(3).TickZeit1, 0);
    EXPECT_EQ(g(4).TickZeit1, 0);
}

TEST_F(Tickanker, AnchorsFoundAgainByTheirTimesOrDeleted)
{
    const std::string ordner = tix::WPOrdner[wp];
    tickObjekt("DAX", ordner, 1, 2, zeit(3), zeit(7));          // moved
    tickObjekt("DAX", "", 5, 9, zeit(5), zeit(9));              // found at the same records
    // The ring ends at zeit(20), so neither search finds a tick.
    tickObjekt("DAX", ordner, 1, 2, zeit(25), zeit(30));        // after the newest tick: gone
    tickObjekt("SAP", ordner, 1, 2, zeit(3), zeit(7));          // another security
    tickObjekt("DAX", "anderswo", 1, 2, zeit(3), zeit(7));
    int32_t weg = 0, korrigiert = 0;
    tix::Linientickcheck(wp, weg, korrigiert);
    EXPECT_EQ(weg, 1);
    // The second object counts as corrected although its numbers 5 and 9 stay the same; the
    // counter tells how many were found again.
    EXPECT_EQ(korrigiert, 2);
    EXPECT_EQ(g(1).Zeit1, 3);
    EXPECT_EQ(g(1).Zeit2, 7);
    EXPECT_EQ(g(2).Zeit1, 5);
    // The deleted object keeps its place until the table is packed, which is why the two after it
    // are still numbers 4 and 5.
    EXPECT_EQ(g(3).Schluessel, "-");
    EXPECT_EQ(g(4).Zeit1, 1);
    EXPECT_EQ(g(5).Zeit1, 1);
    bool gemeldet = false;
    // The blanks before 1 and 2 are the sign position that Str writes for positive numbers.
    for (const std::string& z : logLines()) gemeldet |= z.find("LTCheck Del: 1Kor: 2") != std::string::npos;
    EXPECT_TRUE(gemeldet);
}

// Without any tick in the ring no search can succeed. The objects have no folder, so the ticker
// alone ties them to the security.
TEST_F(Tickanker, AnEmptyRingDeletesEveryTickObjectOfTheSecurity)
{
    vxtest::Geometrie geo;
    const int16_t leer = NeuesWertpapier("LEER", geo);
    tickObjekt("LEER", "", 1, 2, zeit(1), zeit(2));
    tickObjekt("LEER", "", 3, 4, zeit(3), zeit(4));
    int32_t weg = 0, korrigiert = 0;
    tix::Linientickcheck(leer, weg, korrigiert);
    EXPECT_EQ(weg, 2);
    EXPECT_EQ(korrigiert, 0);
}

// ---- messages2.dat

// A long run's messages are read whole whatever bound the start sets for other files.
TEST_F(Grafik, FourHundredThousandMessagesAreReadWhole)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string s;
    // The literal is split after \xFC because the following "be" would otherwise be read as
    // further hexadecimal digits. A line has about 45 bytes, which puts 400000 of them above 16
    // MiB.
    for (int i = 1; i <= 400000; ++i) s += "\"09:15 DEMO" + std::to_string(i % 100) + " Kurs \xFC" "ber Alarmgrenze " + std::to_string(i) + "\"\r\n";
    ASSERT_GT(s.size(), std::size_t{16} << 20);
    writeFile("messages2.dat", s);
    {
        const core::fs::ReadLimit start(int64_t{16} << 20, [&](const std::string& d, int64_t) { hinweise.push_back("zu groß: " + d); });
        tix::LoadMessages();
    }
    tix::SetHinweisHook({});
    EXPECT_EQ(tix::MessageAnzahl, 400000);
    // Messages count from 1, and 400000 % 100 gives the 0 in DEMO0. The single byte FC in the file
    // has become the program's own form of ü.
    EXPECT_EQ(tix::MessageListe[400000], "09:15 DEMO0 Kurs über Alarmgrenze 400000");
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
}

// Saving drops empty messages and those containing "§XOK", in either case of the last letters, so
// three of the nine remain. The list in memory is compacted along with the file.
TEST_F(Grafik, MessagesAreCompactedWithTheirAcknowledgements)
{
    for (const char* m : {"erste, mit Komma", "", "Antwort §XOK", "zweite \"zitiert\"", "", "dritte", "", "§Xok", ""})
        tix::MessageAnhaengen(m);
    tix::SaveMessages();
    EXPECT_EQ(readFile("messages2.dat"), "\"erste, mit Komma\"\r\n\"zweite 'zitiert'\"\r\n\"dritte\"\r\n");
    EXPECT_EQ(tix::MessageAnzahl, 3);
    // Only the file gets single quotes; the message in memory keeps its double ones until it is
    // loaded again.
    EXPECT_EQ(tix::MessageListe[2], "zweite \"zitiert\"");

    // Emptied first, so that the three messages can only come from the file.
    tix::ResetMessageListe();
    tix::LoadMessages();
    ASSERT_EQ(tix::MessageAnzahl, 3);
    EXPECT_EQ(tix::MessageListe[1], "erste, mit Komma");
    EXPECT_EQ(tix::MessageListe[2], "zweite 'zitiert'");
    EXPECT_EQ(tix::MessageKapazitaet, 10);

    // A missing file leaves the list as it was.
    writeFile("messages2.dat", "");
    // Written and then removed, so the file is certainly absent whatever the steps before left
    // behind.
    std::remove((folder() + "messages2.dat").c_str());
    tix::LoadMessages();
    EXPECT_EQ(tix::MessageAnzahl, 3);
}

}  // namespace

namespace {

TEST_F(Grafik, TheOrderEngineDrawsAndRemovesItsMarksInTheTable)
{
    const int16_t wp = NeuesWertpapier("FDAX");
    // The ticker is padded to 24 characters in the security table; the marks must get the key
    // without the blanks.
    tix::WPTabelle[wp].Ticker = "FDAX" + std::string(20, ' ');
    tix::WPTabelle[wp].TickZeiger = 42;
    // The quote row has to exist before a price can be stored in it.
    tix::DimensioniereKurszeilen(wp);
    tix::KurszeilenTabelle[wp].Last = 17950.5f;
    tix::ChartMarken& marken = tix::GrafikOrderMarkenTabelle();
    EXPECT_EQ(marken.WertpapierSchluessel(wp), "FDAX");
    EXPECT_EQ(marken.TickZeiger(wp), 42);
    EXPECT_EQ(marken.LetzterKurs(wp), 17950.5f);
    tix::OrderMarke m;
    m.Zeit1 = m.Zeit2 = 45356.4;
    m.Kurs1 = m.Kurs2 = 17950.5f;
    m.Text = "_O7 WkB1";
    m.Schluessel = "FDAX";
    m.OrderNr = 7;
    marken.Ge_add(m);
    // The second mark belongs to the same order but is anchored to a tick, so its position is
    // record number 42 and not a time.
    m.TickAnker = 1;
    m.Zeit1 = m.Zeit2 = 42;
    marken.Ge_add(m);
    ASSERT_EQ(GeAnzahl, 2);
    EXPECT_EQ(g(1).Typ, 19);
    EXPECT_EQ(g(1).OrderNr, 7);
    EXPECT_EQ(g(1).Minuten, 0);  // shown in every interval
    EXPECT_EQ(g(2).TickFaktor, 1);

    // An order engine given no table of its own works on these objects.
    tix::Trader trader;
    double zeit = 0;
    int32_t position = 0;
    // One call collects both positions: zeit comes from the mark on the time axis and position
    // from the one anchored to a tick. Both marks are then only marked as deleted.
    trader.ge_OrderNummerWeg(7, zeit, position);
    EXPECT_EQ(zeit, 45356.4);
    EXPECT_EQ(position, 42);
    EXPECT_EQ(g(1).Schluessel, "-");
    EXPECT_EQ(g(2).Schluessel, "-");
}

}  // namespace
