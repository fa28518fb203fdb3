// The three grid models: column sets and the column file, cell texts and status colours, the
// refresh of marked rows, the module details and the order marks on the charts.
#include "engine_fixture.h"

#include "orders/engine/grid_models.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/testing/reader_damage.h"

namespace ordertest {
namespace {

using namespace tix;

class GridModelTest : public EngineTest {
protected:
    std::vector<std::string> koepfe(const GridModell& g) const
    {
        std::vector<std::string> k;
        for (int c = 0; c < g.columnCount(); ++c) k.push_back(g.kopfText(c));
        return k;
    }
    // Creates the missing slots through the trader itself, so order(12) on an empty table also
    // makes orders 1 to 11 and leaves OrderZahl at 12.
    OrderSatz& order(int n)
    {
        while (OrderZahl < n) trader().inc_orders();
        return Orders[static_cast<size_t>(n)];
    }
};

TEST_F(GridModelTest, DefaultModuleColumns)
{
    trader().loadcols(0);
    trader().fill_module();
    const auto k = koepfe(trader().modulGrid());
    // "Nr" and the 32 listed columns fill indexes 0 to 32, and a column with an empty heading
    // closes the grid at index 33.
    ASSERT_EQ(k.size(), 34u);
    EXPECT_EQ(std::vector<std::string>(k.begin(), k.begin() + 4), (std::vector<std::string>{"Nr", "ID", "FAProfil", "IDRef"}));
    EXPECT_EQ(k[32], "ASKon");
    EXPECT_EQ(k[33], "");
    EXPECT_EQ(trader().modulGrid().rowCount(), 50);
    trader().fill_orders();
    trader().fill_executions();
    EXPECT_EQ(trader().orderGrid().columnCount(), 27);
    EXPECT_EQ(trader().orderGrid().kopfText(25), "ToCclTime");
    EXPECT_EQ(trader().execGrid().columnCount(), 10);
}

TEST_F(GridModelTest, ModuleCellsAndColours)
{
    trader().loadcols(0);
    ModulGrid& g = trader().modulGrid();
    // A new list counts only after teileSpalten has split it, so this must come before the fill.
    // Code 10 stands in it twice on purpose: both columns must show the status, and both are
    // checked for its colour. Nine codes give eleven columns with "Nr" and the empty last one.
    g.Spaltenliste = "1,5,4,10,25,27,19,10,6";
    g.teileSpalten();
    HandelsmodulSatz& h = modul(1);
    h.IstKon = -3;
    h.Status = 4;
    h.IstVariante = 2;
    h.Varianten[2].AutoStop = 3;
    // OrdNr ties the module to order 1, and the ChildCt cell is read from that order. Module 2 has
    // no order, so its cell stays empty.
    h.OrdNr = 1;
    order(1).ChildCt = 1;
    modul(2).IstKon = 0;
    modul(2).Aktiv = 0;
    modul(2).Varianten[1].AutoStop = 2;  // variant 0 shows variant A
    trader().fill_module();
    EXPECT_EQ(koepfe(g), (std::vector<std::string>{"Nr", "ID", "=Kon", "Aktiv", "Status", "ChildCt", "Ist-Variante",
                                                    "AutoStop", "Status", "LastOrderTime", ""}));
    // The variant cell is the character that many places after "@": variant 2 gives "B", and
    // variant 0 gives "@" itself in the row of module 2.
    EXPECT_EQ(g.zellen(1), (std::vector<std::string>{" 1", "FDAX", "-3", "AKTIV", "to cancel", " 1", "B", "SL+GM",
                                                      "to cancel", "-:-:-", ""}));
    EXPECT_EQ(g.zeilentext(2), " 2\tFDAX\t 0\t\t-\t\t@\tSL\t-\t-:-:-\t");
    // Colours are one number made of red + 256 * green + 65536 * blue. So 255 is red, 65280 green,
    // 65535 yellow and 16777215 white, and 33023 is 255 + 256 * 128, an orange.
    EXPECT_EQ(g.farbe(1, 0), 255);
    EXPECT_EQ(g.farbe(1, 2), 255) << "short: red";
    EXPECT_EQ(g.farbe(2, 2), 65535) << "flat: yellow";
    EXPECT_EQ(g.farbe(1, 3), 65280);
    EXPECT_EQ(g.farbe(2, 3), 16777215);
    EXPECT_EQ(g.farbe(1, 4), 255);
    EXPECT_EQ(g.farbe(1, 8), 255);
    EXPECT_EQ(g.farbe(1, 5), 33023) << "one child: orange";
    EXPECT_EQ(g.farbe(2, 0), 65535);
    EXPECT_EQ(g.data(g.index(0, 2), GridModell::FarbRolle).toInt(), 255);
    EXPECT_EQ(g.data(g.index(0, 1), Qt::DisplayRole).toString(), QString("FDAX"));
    EXPECT_EQ(f_->marken.gezeigt.size(), 50u) << "every colouring paints the module's marks";

    // The set clock stands at 10:00:00, so a stamp 3000 ms back must show as 09:59:57.
    h.LastOrderTime = static_cast<int64_t>(core::clock::TickCount64()) - 3000;
    h.Status = 7;
    // A row is redrawn when its own mark is set, and the grid flag on the next line tells
    // fxupdates that there are marked rows. The tests set both together.
    h.Geaendert = -1;
    ModulGridNeu = -1;
    trader().fxupdates();
    EXPECT_EQ(g.zellen(1)[9], "09:59:57");
    EXPECT_EQ(g.zellen(1)[4], "") << "a status outside 0..5 shows empty";
    EXPECT_EQ(g.farbe(1, 0), 0);
}

TEST_F(GridModelTest, OrderAndExecutionCells)
{
    trader().loadcols(0);
    OrderSatz& o = order(1);
    o.Status = 7;
    o.Typ = 3;
    o.BuySell = "SELL";
    // Prices below one are shown without the leading zero, with a blank in the place of the sign:
    // " .25".
    o.LmtPrice = 0.25f;
    o.WPRefNr = 1;
    // The stamp is 4294968530, and 4294968530 - 4294967296 = 1234 is what its low 32 bits hold.
    o.ToCclTime = (int64_t{1} << 32) + 1234;
    order(2).Status = 0;
    // Type 9 has no name, so the type cell of order 2 must come out empty instead of failing.
    order(2).Typ = 9;
    ExecutionZahl = 2;
    Executions.resize(3);
    // Six digits are split into hours, minutes and seconds. The five digits of the second
    // execution are shown as they are.
    Executions[1].Time = "093015";
    Executions[1].WPRef = 2;
    Executions[2].Time = "93015";
    // In this mode the execution's WPRef is looked up in PelmoraInstrumente, hence " 2 Bund". The
    // order grid still names its instrument from Instrumente, hence "FDAX".
    PelmoraModus = 1;
    PelmoraInstrumentZahl = 2;
    PelmoraInstrumente.resize(3);
    PelmoraInstrumente[2].Name = "Bund";
    trader().fill_orders();
    trader().fill_executions();
    const OrderGrid& g = trader().orderGrid();
    const auto z = g.zellen(1);
    EXPECT_EQ(z[1], "SELL");
    EXPECT_EQ(z[4], " .25");
    EXPECT_EQ(z[7], "Child");
    EXPECT_EQ(z[18], " 7");
    EXPECT_EQ(z[23], "Falsch");
    EXPECT_EQ(z[24], "FDAX");
    EXPECT_EQ(z[25], " 1234") << "the stamp as the 32-bit count shows it";
    EXPECT_EQ(g.farbe(1, 18), 0) << "black";
    EXPECT_EQ(g.zellen(2)[18], " 0");
    EXPECT_EQ(g.zellen(2)[7], "");
    EXPECT_EQ(g.farbe(2, 0), 65535);
    const ExecGrid& e = trader().execGrid();
    EXPECT_EQ(e.zellen(1)[7], "09:30:15");
    EXPECT_EQ(e.zellen(1)[6], " 2 Bund");
    EXPECT_EQ(e.zellen(2)[7], "93015");
}

TEST_F(GridModelTest, TheColumnFileRoundTrip)
{
    // Each grid has its list of codes, a count and then that many widths, one to a line; the
    // module grid comes first, then orders and executions. The numbers here carry a blank on both
    // sides, while savecols writes only the leading one, so reading must accept both forms.
    writeFile("VOzizod2.dat", "1,5\r\n 4 \r\n 100 \r\n 0 \r\n 300 \r\n 400 \r\n1,2,18\r\n 4 \r\n 10 \r\n 20 \r\n 30 \r\n 40 \r\n"
                              "1\r\n 2 \r\n 5 \r\n 6 \r\n");
    trader().loadcols(0);
    ModulGrid& g = trader().modulGrid();
    EXPECT_EQ(g.Spaltenzahl, 3);
    EXPECT_EQ(g.Spaltenbreiten[1], 20) << "a width of 0 loads as 20";
    EXPECT_EQ(g.Spaltenbreiten[3], 400);
    trader().fill_module();
    EXPECT_EQ(koepfe(g), (std::vector<std::string>{"Nr", "ID", "=Kon", ""}));
    EXPECT_EQ(trader().orderGrid().Spaltenliste, "1,2,18");
    // Index 2 is the third column, so 555 takes the place of 300 in the saved file. The width
    // loaded as 20 is also saved as 20 and not as the 0 it came from.
    g.setzeBreite(2, 555);
    trader().savecols();
    EXPECT_EQ(readFile("VOzizod2.dat"), "1,5\r\n 4\r\n 100\r\n 20\r\n 555\r\n 400\r\n1,2,18\r\n 4\r\n 10\r\n 20\r\n 30\r\n"
                                        " 40\r\n1\r\n 2\r\n 5\r\n 6\r\n");
    // The argument 1 passes over the file that was saved just before; with 0 the three columns
    // would come back.
    trader().loadcols(1);
    EXPECT_EQ(g.Spaltenzahl, 33) << "Grid Reset takes the defaults";
    EXPECT_EQ(g.Spaltenbreiten[32], 800);
}

// What the order form saves of its grids at its end it reads again without a word at the next
// start, for the default columns as for the widest a column list can give.
TEST_F(GridModelTest, TheSavedColumnsReadBackWithoutANotice)
{
    std::string alle;
    for (int c = 1; c <= 40; ++c) alle += std::to_string(c) + (c < 40 ? "," : "");
    for (const std::string& liste : {std::string(), alle}) {
        SCOPED_TRACE(liste.empty() ? "the defaults" : "40 codes");
        // The file goes first and the defaults are loaded, so that the second round does not start
        // from what the first one saved.
        core::fs::Remove(folder() + "VOzizod2.dat");
        trader().loadcols(1);
        if (!liste.empty()) {
            trader().modulGrid().Spaltenliste = liste;
            trader().modulGrid().teileSpalten();
        }
        trader().fill_module();
        trader().fill_orders();
        // The count is noted after the fill, which settles how many columns there are, and before
        // the reload that has to give the same number.
        const int16_t spalten = trader().modulGrid().SpaltenAnzahl;
        trader().savecols();
        hinweise_.clear();
        // A damaged file is reported once, so without this reset an earlier report could hide a
        // new one and the check for no notices would prove nothing.
        ResetDateiMeldungen();
        trader().loadcols(0);
        EXPECT_TRUE(hinweise_.empty()) << hinweise_.front();
        EXPECT_EQ(trader().modulGrid().SpaltenAnzahl, spalten);
    }
}

// The column file on each kind of damage: a width no column can have keeps the one in force,
// a count no grid can have ends the reading, and the file is named once.
TEST_F(GridModelTest, DamagedColumnFileNamedOnce)
{
    // The widest grids a fill leaves: 40 codes, "Nr" and the column after the last code.
    std::string breit;
    // -32768 is the longest text a 16-bit number can have, so this builds a very long file that
    // must still load. Each grid takes 453 bytes and all three 1359, well below the 9002 bytes of
    // the last case, which must be refused.
    for (int g = 0; g < 3; ++g) {
        for (int c = 1; c <= 40; ++c) breit += std::to_string(c) + (c < 40 ? "," : "\r\n 42\r\n");
        for (int c = 0; c < 42; ++c) breit += "-32768\r\n";
    }
    // Each case gives a name, the file's content and a part of the expected notice, where nullptr
    // means that no notice may come. The literal with the control character is split in two
    // because \x takes in every hex digit that follows, and "\x015" would be a single escape.
    vxtest::PruefeLeseschaeden(folder() + "VOzizod2.dat", {
        {"as written", "1,5\r\n 2\r\n 100\r\n 20\r\n1,2\r\n 1\r\n 10\r\n1\r\n 1\r\n 5\r\n", nullptr},
        {"the widest grids", breit, nullptr},
        {"a width past its field", "1,5\r\n 2\r\n 100\r\n 1e40\r\n", "Zeile 4: 1e40 ist zu groß"},
        {"a count no grid can have", "1,5\r\n 40000\r\n 100\r\n", "Zeile 2: 40000 ist zu groß"},
        {"INF", "1,5\r\n 2\r\nINF\r\n", "Zeile 3: INF"},
        {"a list with a control character", "1,\x01" "5\r\n 2\r\n", "Steuerzeichen"},
        {"cut inside a line", "1,5\r\n 2\r\n 10", "gekürzt"},
        {"grown past three grids", std::string(9000, '1') + "\r\n", "größer, als sie sein kann"},
    }, [this] { trader().loadcols(0); }, hinweise_);
    writeFile("VOzizod2.dat", "1,5\r\n 3\r\n 100\r\n NaN\r\n 300\r\n");
    ResetDateiMeldungen();
    trader().loadcols(0);
    ModulGrid& g = trader().modulGrid();
    // The unreadable second width uses up its line, so 300 still lands in column 2 and does not
    // move up.
    EXPECT_EQ(g.Spaltenbreiten[0], 100);
    EXPECT_EQ(g.Spaltenbreiten[2], 300);
}

TEST_F(GridModelTest, OnlyMarkedRowsAreRedrawn)
{
    trader().loadcols(0);
    order(1).BuySell = "BUY";
    trader().fill_orders();
    OrderGrid& g = trader().orderGrid();
    // Changed straight in the table without setting Geaendert, so the grid cannot know of it.
    Orders[1].BuySell = "SELL";
    // The fill left one row. This adds orders 2, 3 and 4, of which only 4 is marked, so the grid
    // has to grow to 4 rows and row 2 holds the placeholder "?" until it is filled.
    order(4).BuySell = "BUY";
    Orders[4].Geaendert = -1;
    OrderGridNeu = -1;
    trader().fxupdates();
    EXPECT_EQ(g.zellen(1)[1], "BUY") << "an unmarked change waits for the next fill";
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.zellen(2), std::vector<std::string>{"?"});
    EXPECT_EQ(g.zellen(4)[0], " 4");
    EXPECT_EQ(protokoll().anzahl("Grid Abfang.."), 2);
    EXPECT_EQ(Orders[4].Geaendert, 0);
    EXPECT_EQ(OrderGridNeu, 0);
}

TEST_F(GridModelTest, ModuleDetails)
{
    HandelsmodulSatz& h = modul(1);
    // Action types 0, 1 and 2 read "Market", "Limit" and "keine Aktion". Type 0 of the first
    // action comes from modul.
    h.Varianten[1].Aktionen[2].Typ = 1;
    h.Varianten[1].Aktionen[3].Typ = 2;
    h.Varianten[3].MaxKonLong = 5;
    h.FAProfil = "Gruppe";
    h.AutoC = 21.5f;
    h.Bemerkung = "Test";
    trader().ShowInfo(1);
    const ModulInfo& i = f_->anzeige.info;
    EXPECT_EQ(i.Label2[2], "T3 L: 5 S: 2");
    EXPECT_EQ(i.Label3[0], "A 1 Market");
    EXPECT_EQ(i.Label3[1], "A 2 Limit");
    EXPECT_EQ(i.Label3[2], "A 3 keine Aktion");
    EXPECT_EQ(i.Label3[3], "FA-Profil: Gruppe");
    EXPECT_EQ(i.Label1[0], "Handelt:FDAX");
    EXPECT_EQ(i.Label1[3], "A.Close:21.5");
    // ShowInfo writes over the texts of the call before, and type 4 writes none, so the old "A 1
    // Market" stays. An empty FAProfil, in contrast, clears its label.
    h.Varianten[1].Aktionen[1].Typ = 4;
    h.FAProfil.clear();
    trader().ShowInfo(1);
    EXPECT_EQ(f_->anzeige.info.Label3[0], "A 1 Market") << "a type above 3 leaves the label";
    EXPECT_EQ(f_->anzeige.info.Label3[3], "");
}

TEST_F(GridModelTest, OrderMarksReplaceTheOrdersEarlierMarks)
{
    trader().loadcols(0);
    trader().OrdersImChart = 1;
    modul(1);
    // Slot 4 is the instrument's LorNr from SetUp. The key here is padded with blanks to eight
    // characters, yet must match the LorID "FDAX". 777 becomes the tick position of a mark, and
    // 5100 is the last quote.
    f_->chart.SetzeWertpapier(4, {"FDAX    ", 777, 5100});
    OrderSatz& o = order(12);
    o.HMNr = 1;
    o.BuySell = "BUY";
    o.Quantity = 2;
    o.LmtPrice = 5120;
    o.Status = 1;
    o.Geaendert = -1;
    OrderGridNeu = -1;
    trader().fxupdates();
    // An order is drawn as a pair: one mark placed by time and one by tick count.
    ASSERT_EQ(f_->chart.GeAnzahl(), 2);
    // The text holds the order number, the status (Wk for 1, Fd for 3, Cd for 5), B for a buy and
    // the quantity. While the order is working the mark sits at the limit price; once filled it
    // sits at the fill price.
    EXPECT_EQ(f_->chart.Objekt(1).Text, "_O12 WkB 2");
    EXPECT_FLOAT_EQ(f_->chart.Objekt(1).Kurs1, 5120);
    EXPECT_EQ(f_->chart.Objekt(1).Schluessel, "FDAX");
    const double ersteZeit = f_->chart.Objekt(1).Zeit1;

    // Without this minute the new mark would start at the time of the old one, and its reach back
    // could not be told from its own start.
    core::clock::Advance(60000);
    o.Status = 3;
    o.Filled = 2;
    o.Price = 5123.5f;
    o.Geaendert = -1;
    OrderGridNeu = -1;
    trader().fxupdates();
    ASSERT_EQ(f_->chart.GeAnzahl(), 4);
    // Replaced marks keep their places and only get the key "-". That is why the count goes from 2
    // to 4 and the next pair starts at index 5.
    EXPECT_EQ(f_->chart.Objekt(1).Schluessel, "-");
    EXPECT_EQ(f_->chart.Objekt(2).Schluessel, "-");
    const OrderMarke& zeit = f_->chart.Objekt(3);
    const OrderMarke& tick = f_->chart.Objekt(4);
    EXPECT_EQ(zeit.Text, "_O12 FdB 2");
    EXPECT_FLOAT_EQ(zeit.Kurs1, 5123.5f);
    EXPECT_DOUBLE_EQ(zeit.Zeit2, ersteZeit) << "reaches back to the replaced mark";
    EXPECT_GT(zeit.Zeit1, ersteZeit);
    EXPECT_EQ(zeit.OrderNr, 12);
    EXPECT_EQ(tick.TickAnker, 1);
    EXPECT_DOUBLE_EQ(tick.Zeit1, 777);
    EXPECT_EQ(tick.OrderNr, 12);

    // Both prices must be 0, since either could otherwise give the mark its height.
    o.Price = o.LmtPrice = 0;
    o.Status = 5;
    o.Geaendert = -1;
    OrderGridNeu = -1;
    trader().fxupdates();
    EXPECT_FLOAT_EQ(f_->chart.Objekt(5).Kurs1, 5100) << "without a price the last quote";
    EXPECT_EQ(f_->chart.Objekt(5).Text, "_O12 CdB 2");
}

}  // namespace
}  // namespace ordertest
