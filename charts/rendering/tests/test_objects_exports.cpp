// Drawing objects made from chart coordinates, the printed chart's cell, and the chart's data
// exports (chart protocol, training file, .lod file).
#include "alarms/grafik_tabelle.h"
#include "alarms/object_editor.h"
#include "charts/rendering/data_exports.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/print_layout.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/input_boxes.h"
#include "core/print_start_files.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/time_grid.h"
#include "systems/vuzi/vuzi_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace platform::surface;

// Places drawing objects from chart coordinates and reads the newest table entry back, checks the
// margins that put a chart into its cell of a printed sheet, and compares the chart's exports with
// the files on disk. The object tests share the global object table and editor state, so both are
// reset before and after each test, and the GrafikEinstell hook takes the place of the settings
// form. The quotes behind the expected numbers are regular: bar i closes at 100 + i, with its high
// one above and its low one below. The export tests reuse them on bars 1 to 3.
class ObjektTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetGrafikEditor();
        Kurse();
        bild->Scale(0, 300, 101, 0);  // 101 bars on 12000 twips: a snap width of 3 bars
        tix::Fangbreite = 20;
    }
    void TearDown() override
    {
        tix::ResetGrafikTabelle();
        tix::ResetGrafikEditor();
        VollchartTest::TearDown();
    }
    // Entries count from 1, so index GeAnzahl is the object added last. After a refused object
    // this would return an older entry, which is why the refusal tests compare GeAnzahl instead.
    const tix::GrafikSatz& letztes() const { return tix::GrafikTabelle.at(static_cast<std::size_t>(tix::GeAnzahl)); }
    // Takes the text by value, so a test can pass a literal and whatever the call does to the text
    // stays in this copy.
    void Anlegen(float x1, float y1, float x2, float y2, int16_t typ, std::string text, int16_t modus)
    {
        tix::zeichenobjekt_anlegen(ziel, 1, x1, y1, x2, y2, typ, text, modus);
    }
};

// A point above its bar's close takes the highest high within the snap width, one below it the
// lowest low. Here 151 lies above bar 50's close of 150, and 159 below bar 60's close of 160.
TEST_F(ObjektTest, SnapsToTheHighOrLowOfTheNeighbourhood)
{
    float fang1 = 0, fang2 = 0, zeit1 = 0;
    // The snap values are back at 0 once the call returns, so the hook has to copy them while the
    // form would be open.
    tix::grafik_hooks::GrafikEinstell = [&] {
        fang1 = tix::FangWert1;
        fang2 = tix::FangWert2;
        zeit1 = tix::FangZeit1;
    };
    Anlegen(50, 151, 60, 159, 1, "", 1);
    ASSERT_EQ(tix::GeAnzahl, 1);
    EXPECT_EQ(fang1, 154);  // the highest high of bars 47..53 (bar 53)
    EXPECT_EQ(fang2, 156);  // below bar 60's close 160: the lowest low of 57..63 (bar 57)
    EXPECT_FLOAT_EQ(zeit1, static_cast<float>(tix::BarZeit(53, 1, wp)));
    EXPECT_EQ(tix::FangWert1, 0);  // offered to the form only
    // The stored object keeps the drawn prices.
    EXPECT_EQ(letztes().Wert1, 151);
    EXPECT_DOUBLE_EQ(letztes().Zeit1, tix::BarZeit(50, 1, wp));
    EXPECT_DOUBLE_EQ(letztes().Zeit2, tix::BarZeit(60, 1, wp));
    EXPECT_EQ(letztes().Dicke, 1);
    EXPECT_EQ(letztes().Farbe, -1);
    // On the close itself the point stays.
    Anlegen(50, 150, 60, 160, 1, "", 1);
    EXPECT_EQ(fang1, 150);
}

// The points change places as pairs, so each price stays with its time: 60/200 and 40/100 come
// back as bar 40 at 100, then bar 60 at 200.
TEST_F(ObjektTest, RightToLeftIsStoredLeftToRightAndTextsGetAnUnderscore)
{
    Anlegen(60, 200, 40, 100, 3, "Notiz", 0);
    EXPECT_EQ(letztes().Text, "_Notiz");
    EXPECT_DOUBLE_EQ(letztes().Zeit1, tix::BarZeit(40, 1, wp));
    EXPECT_EQ(letztes().Wert1, 100);
    EXPECT_EQ(letztes().Wert2, 200);
}

// The price moves along the line together with the start. From -9 to 11 the line climbs 100 over
// 20 positions, 5 for each, so ten positions further on, at 1, it stands at 150.
TEST_F(ObjektTest, StartLeftOfTheFirstBarMovesToPositionOne)
{
    Anlegen(-9, 100, 11, 200, 1, "", 0);
    EXPECT_DOUBLE_EQ(letztes().Zeit1, tix::BarZeit(1, 1, wp));
    EXPECT_FLOAT_EQ(letztes().Wert1, 150);
}

// An end far beyond the bars is limited by time, to ten days after now. What follows _STOP in the
// text is replaced by the price, so xyz gives way to 130.
TEST_F(ObjektTest, OnePointReachesTenDaysAheadAndStopTexts)
{
    Anlegen(30, 130, 99999, 130, 2, "_STOPxyz", 0);
    EXPECT_DOUBLE_EQ(letztes().Zeit2, kNow + 10);
    EXPECT_EQ(letztes().Text, "_STOP" + core::Str(130.0f));
    // A point object other than the four point types is dropped.
    const int32_t vorher = tix::GeAnzahl;
    Anlegen(30, 130, 30, 140, 5, "", 0);
    EXPECT_EQ(tix::GeAnzahl, vorher);
}

TEST_F(ObjektTest, CancelWithModusTwoDropsThePairAndImmerOkSkipsTheForm)
{
    Anlegen(10, 110, 20, 120, 1, "", 0);
    int gezeigt = 0;
    tix::grafik_hooks::GrafikEinstell = [&] {
        ++gezeigt;
        tix::GeAbbruch = -1;
    };
    // Cancelling with modus 2 also takes out the object stored just before, so the count falls
    // from 1 to 0 and not merely back to 1.
    Anlegen(30, 130, 40, 140, 1, "", 2);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(tix::GeAnzahl, 0);
    // With GeImmerOK set the hook is not called: gezeigt stays at 1, the cancel it would set never
    // happens, and width and colour come from GeLetzteEinstellung.
    tix::GeImmerOK = -1;
    tix::ZModusWechsel = 0;
    tix::GeLetzteEinstellung.Dicke = 5;
    tix::GeLetzteEinstellung.Farbe = 0x123456;
    Anlegen(30, 130, 40, 140, 1, "", 1);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(tix::GeAnzahl, 1);
    EXPECT_EQ(letztes().Dicke, 5);
    EXPECT_EQ(letztes().Farbe, 0x123456);
}

// The form is confirmed unchanged here, so the stored text and alarm are the presets. An empty
// text becomes _STOP with the price, and the alarm value is 2 for modus 4 and 1 for modus 5.
TEST_F(ObjektTest, StopModesPresetTextAndAlarm)
{
    tix::grafik_hooks::GrafikEinstell = [] { tix::GeAbbruch = 0; };
    Anlegen(30, 130, 40, 130, 2, "", 4);
    EXPECT_EQ(letztes().Text, "_STOP" + core::Str(130.0f));
    EXPECT_EQ(letztes().AlarmBits, 2);
    Anlegen(30, 130, 40, 130, 2, "", 5);
    EXPECT_EQ(letztes().AlarmBits, 1);
}

// On a log chart y is a power of ten: 2 stands for a price of 100, while 20 would be 10^20. One
// such end is enough to refuse the whole line.
TEST_F(ObjektTest, LogValuesOfTwentyAreRefused)
{
    c().LogSkala = 1;
    Anlegen(10, 20, 20, 2, 1, "", 0);
    EXPECT_EQ(tix::GeAnzahl, 0);
    Anlegen(10, 2, 20, 2.1f, 1, "", 0);
    EXPECT_EQ(tix::GeAnzahl, 1);
    EXPECT_NEAR(letztes().Wert1, 2, 1e-5);  // kept in the chart's log units
}

// When the points are swapped, their tick times must move with them. Zeit1 holds the first tick of
// the bar instead of a date: with 5 ticks to a bar, bar 40 begins at tick 40 * 5 + 1 - 5 = 196.
TEST_F(ObjektTest, TickChartBarTimesFollowTheirPoints)
{
    c().Verdichtung = 5;
    for (int32_t i = 1; i <= 100; ++i) Tickzeit(i, kMontag + i / 1440.0);
    Anlegen(60, 160, 40, 140, 1, "", 0);
    EXPECT_DOUBLE_EQ(letztes().TickZeit1, kMontag + 40 / 1440.0);
    EXPECT_DOUBLE_EQ(letztes().TickZeit2, kMontag + 60 / 1440.0);
    EXPECT_DOUBLE_EQ(letztes().Zeit1, 40.0 * 5 + 1 - 5);  // a tick number
}

// The four results are margins as fractions of the sheet, in the order left, right, bottom, top.
// The raster is columns by rows, and cells count from the lower left, first to the right and then
// upwards. The gap at right and top is 0.7 / 20 = 0.035 and 0.7 / 30 = 0.023. The arrays are
// compared exactly, so the gaps are floats here too.
TEST(DruckPosition, CellsOfTheSheet)
{
    const std::array<float, 4> basis{0, 0, 0, 0};
    const double b = 567 * 20.0, h = 567 * 30.0;
    const float gx = static_cast<float>(0.7 / b * 567), gy = static_cast<float>(0.7 / h * 567);
    std::array<float, 4> z{};
    tix::DruckRaster = {1, 1};
    tix::druck_position(1, basis, z, b, h);
    EXPECT_EQ(z, (std::array<float, 4>{0, gx, 0, gy}));
    tix::DruckRaster = {1, 2};
    tix::druck_position(1, basis, z, b, h);
    EXPECT_EQ(z, (std::array<float, 4>{0, gx, 0, 0.5f + gy}));  // the lower half
    tix::druck_position(2, basis, z, b, h);
    EXPECT_EQ(z, (std::array<float, 4>{0, gx, 0.5f, gy}));
    tix::DruckRaster = {2, 2};
    tix::druck_position(2, basis, z, b, h);
    EXPECT_EQ(z, (std::array<float, 4>{0.5f, gx, 0, 0.5f + gy}));  // right of chart 1
    tix::druck_position(3, basis, z, b, h);
    EXPECT_EQ(z, (std::array<float, 4>{0, 0.5f + gx, 0.5f, gy}));  // above chart 1
    tix::DruckRaster = {1, 1};
}

// DruckZaehler chooses the cell. With margins of 0.1 each cell is 0.4 wide, so the fourth starts
// at 0.1 + 0.4 = 0.5. The right gap is 0.7 / 14400 * 567 = 0.0276, which puts x = 100 at about
// pixel 1745.
TEST_F(ObjektTest, PrinterscaleMapsTheRectangleOntoTheCell)
{
    RecordingSurface p(2000, 3000, 200);
    tix::DruckRaster = {2, 2};
    tix::DruckRand = {0.1f, 0.1f, 0.1f, 0.1f};
    tix::DruckZaehler = 4;
    tix::DruckLinienstaerke = 0;
    tix::Printerscale(p, 0, 50, 100, 150, 1);
    // Chart 4: the upper right cell of the usable 0.8 x 0.8.
    const double gx = 0.7 / (2000 * 1440.0 / 200) * 567, gy = 0.7 / (3000 * 1440.0 / 200) * 567;
    EXPECT_NEAR(p.ToPixelX(0), 2000 * 0.5, 1e-3);
    EXPECT_NEAR(p.ToPixelX(100), 2000 * (1 - 0.1 - gx), 1e-3);
    EXPECT_NEAR(p.ToPixelY(150), 3000 * (0.1 + gy), 1e-3);
    EXPECT_NEAR(p.ToPixelY(50), 3000 * 0.5, 1e-3);
    const auto box = p.Of(PrimitiveKind::Box);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].stroke.width, 3);
    EXPECT_EQ(box[0].stroke.color, 0u);
    // The frame is drawn 3 wide, and the width must be back at 1 for whatever is painted next.
    EXPECT_EQ(p.DrawWidth(), 1);
    EXPECT_FLOAT_EQ(tix::ZellRaender[0], 0.5f);
    tix::DruckRaster = {1, 1};
    tix::DruckRand = {0, 0, 0, 0};
    tix::DruckZaehler = 0;
}

class ExportTest : public ObjektTest {
protected:
    void SetUp() override
    {
        ObjektTest::SetUp();
        c().AnzeigeVon = 1;
        c().AnzeigeBis = 3;
        // Records the path in place of opening the protocol.
        tix::chartprotokoll_oeffnen = [this](const std::string& pfad) { geoeffnet = pfad; };
    }
    void TearDown() override
    {
        // These hooks can hold references to the test object or to locals of a test body, so they
        // must be emptied before either could be called again.
        tix::chartprotokoll_oeffnen = {};
        tix::SetEingabeHook({});
        tix::DatenExportDatei.clear();
        ObjektTest::TearDown();
    }
    // Modus 0 writes the protocol, 1 the training file and 2 the .lod file.
    void Export(int16_t modus)
    {
        tix::ChartFelder f(reihen());
        tix::cd(1, f, tix::Indikatoren, modus);
    }
    std::string geoeffnet;
};

// Slot 13 is the first indicator, I1, and takes its values from result row 1, so only bar 2 shows
// 7.5. The grid gets a heading plus three rows, the file the rows alone.
TEST_F(ExportTest, ChartProtocolFileAndGrid)
{
    slot(13).Darstellung = 1;
    slot(13).IndTyp = 0;
    E(1, 2) = 7.5f;
    int16_t spalten = 0;
    std::vector<std::string> zeilen;
    tix::paint_hooks::chartprotokoll_fuellen = [&](int16_t s, const std::vector<std::string>& z) {
        spalten = s;
        zeilen = z;
    };
    Export(0);
    EXPECT_EQ(spalten, 4);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0], "Nummer\tClose\tVol\tI1 " + tix::IndikatorNamen[0]);
    EXPECT_EQ(readFile("chart.txt"), "1\t 101\t 1000\t 0\r\n2\t 102\t 1000\t 7.5\r\n3\t 103\t 1000\t 0\r\n");
    EXPECT_NE(geoeffnet.find("chart.txt"), std::string::npos);
}

TEST_F(ExportTest, TickChartProtocolCarriesTheBarTime)
{
    c().Verdichtung = 3;
    for (int32_t i = 1; i <= 3; ++i) Tickzeit(i, kMontag + (9 * 3600.0 + 5 * 60 + i) / 86400);
    Export(0);
    // The first row is exactly 23 characters long including its line end, so the comparison also
    // fails on an extra column.
    EXPECT_EQ(readFile("chart.txt").substr(0, 23), "1\t 101\t 1000\t 9:05:01\r\n");
}

TEST_F(ExportTest, LodFileProposesTheNextFreeName)
{
    tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker = "DAX";
    writeFile("DAX_1.lod", "x");
    writeFile("DAX_2.lod", "x");
    std::string vorschlag;
    tix::SetEingabeHook([&](const std::string& prompt, const std::string& titel, const std::string& vorgabe) {
        EXPECT_EQ(prompt, "Wie soll die Datei heißen");
        EXPECT_EQ(titel, "Dateiname");
        vorschlag = vorgabe;
        return vorgabe;
    });
    Z(5, 2) = std::numeric_limits<float>::quiet_NaN();
    E(8, 1) = 4;
    S(8, 3) = 9;
    Export(2);
    EXPECT_EQ(vorschlag, "DAX_3.lod");
    const std::string lod = readFile("DAX_3.lod");
    std::vector<std::string> zeilen;
    // Only text closed by a line end counts as a line, so an unterminated last line would make the
    // count below fall short.
    for (std::size_t a = 0, e; (e = lod.find("\r\n", a)) != std::string::npos; a = e + 2) zeilen.push_back(lod.substr(a, e - a));
    // Three heading lines, then 19 lines for each of the 3 bars: line k of bar i is at 3 + (i - 1)
    // * 19 + k, with k from 0.
    ASSERT_EQ(zeilen.size(), 3u + 3 * 19);
    EXPECT_EQ(zeilen[0], " 3 ");
    EXPECT_EQ(zeilen[2], "\"DAX                     \"");
    EXPECT_EQ(zeilen[3], " 101");
    EXPECT_EQ(zeilen[3 + 19 + 1], "&H7FC00000");  // a NaN half keeps its bits
    EXPECT_EQ(zeilen[3 + 10], " 4");     // result row 8 of bar 1
    EXPECT_EQ(zeilen[3 + 2 * 19 + 18], " 9");
    // VUZI reads the day back with the date halves bit for bit, the NaN half included
    vuzi::VuziSitzung s;
    ASSERT_TRUE(vuzi::DatenLaden(s, "DAX_3.lod", {}));
    float halb = 0;
    ASSERT_TRUE(s.tag.Zeiten.lies(5, 2, halb));
    // A NaN is unequal even to itself, so the value is tested with isnan and its bits are compared
    // as an integer.
    EXPECT_TRUE(std::isnan(halb));
    uint32_t bits = 0;
    std::memcpy(&bits, &halb, 4);
    EXPECT_EQ(bits, 0x7FC00000u);
    ASSERT_TRUE(s.tag.C.lies(8, 3, halb));
    EXPECT_EQ(halb, 9.0f);
}

// The separators are dropped from the preset name and the dots kept, so ../weg/x.lod becomes the
// plain file name ..wegx.lod.
TEST_F(ExportTest, LodNameStaysInTheProgramFolder)
{
    tix::DatenExportDatei = "../weg/x.lod";
    Export(2);
    EXPECT_FALSE(readFile("weg/x.lod").size() > 0);
    EXPECT_GT(readFile("..wegx.lod").size(), 0u);
    tix::SetEingabeHook([](const std::string&, const std::string&, const std::string&) { return std::string(); });
    tix::DatenExportDatei.clear();
    Export(2);  // an empty answer writes nothing
}

TEST_F(ExportTest, TrainingFileOffsetsAndTarget)
{
    c().AnzeigeBis = 20;
    tix::NeuroSatz& ns = c().NeuroEingaben;
    ns.NeuroText2 = "train.txt";
    ns.NeuroText3 = "C 0000H 1010Z 0000";
    ns.NeuroZahl = 5;
    ns.NeuroWahl = 0;
    Export(1);
    const std::string t = readFile("train.txt");
    std::vector<std::string> zeilen;
    for (std::size_t a = 0, e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) zeilen.push_back(t.substr(a, e - a));
    ASSERT_EQ(zeilen.size(), 15u);  // five bars before the end
    const float rel = 102.0f / 103.0f;  // bar 3 reads bar 1's high (offset 10, at least bar 1)
    // The target is the change in percent to the close five bars ahead: from 103 at bar 3 to 108
    // at bar 8, about 4.854. Bars 16 to 20 have no such close within the range and get no row.
    const double ziel = 108.0 / 103.0 * 100 - 100;
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", ziel);
    EXPECT_EQ(zeilen[2], " 103," + core::Str(rel) + "," + core::Str(rel) + "," + std::string(b));
    // Indicator codes give the slot number: I1 is slot 13, so I7 is 19. An unknown code gives 0.
    EXPECT_EQ(tix::reihen_code("I7"), 19);
    EXPECT_EQ(tix::reihen_code("Z "), 21);
    EXPECT_EQ(tix::reihen_code("G1"), 8);
    EXPECT_EQ(tix::reihen_code("Q "), 0);
}

}  // namespace
