// Grid lines (five objects in their order, ranges, log scale, replacing an older grid) and the
// text file grafik.txt (round trip, ";" inside texts, short and comment lines, import count).
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "alarms/grafik_tabelle.h"
#include "alarms/grafik_text.h"
#include "alarms/grid_lines.h"
#include "alarms/object_hooks.h"
#include "alarms/object_painter.h"
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::GrafikTabelle;

// Grid lines are drawn into chart window 2, which shows DAX. SetUp already opens the grid at
// column 10 from 4000 to 4010, so a test can call RasterlinienZeichnen at once; LogScaleChart
// opens it again with its own values.
class Raster : public vxtest::QuoteFolderTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetChartFenster();
        tix::RasterStartwerte();
        wp = NeuesWertpapier("DAX");
        tix::ChartFenster[2].WP = wp;
        // The colour carries the palette element in it: 1046 in an expectation means that element
        // 46 was asked for.
        tix::grafik_hooks::palettenfarbe = [](int16_t, int16_t e) { return 1000 + e; };
        // The painter's conversion: one object of the chart's security per call.
        tix::raster_hooks::stoplinien_anpassen = [this](int16_t, float x1, float y1, float x2, float y2, int16_t typ,
                                                        const std::string& text) {
            tix::Ge_add(0, 0, 0, 0, 0, 0, wp, typ, x1, y1, x2, y2, text, "DAX", 1, 0, 0, 0);
        };
        tix::ZeigeRasterlinien(2, 10, 4000, 10, 4010);
    }
    void TearDown() override
    {
        // The hook's lambda holds this fixture's pointer, so it must not outlive the test.
        tix::raster_hooks::stoplinien_anpassen = nullptr;
        tix::ResetGrafikTabelle();
        tix::ResetChartFenster();
        tix::ResetGrafikHooks();
        tix::grafik_hooks::palettenfarbe = nullptr;
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> texte() const
    {
        std::vector<std::string> r;
        // GrafikTabelle counts from 1 to GeAnzahl. The texts come in table order, so comparing the
        // whole list also checks the order in which objects were added.
        for (int32_t i = 1; i <= tix::GeAnzahl; ++i) r.push_back(GrafikTabelle[static_cast<size_t>(i)].Text);
        return r;
    }
};

TEST_F(Raster, FiveObjectsInOrder)
{
    EXPECT_EQ(tix::RasterX2, 11);  // the same x gives one column
    EXPECT_EQ(tix::RasterNullinienText(), " 4000");
    // Step 0.5, two lines to each side, width 3 and horizontal lines of type 2: 1 + 2 * 2 = 5
    // objects. The base line comes first, then each distance as a pair, above before below.
    tix::RasterlinienZeichnen("4000", "0.5", "2", "3", true);
    EXPECT_EQ(texte(), (std::vector<std::string>{"R:= 4000", "R:+0.5", "R:-0.5", "R:+1", "R:-1"}));
    const float ys[] = {4000, 4000.5f, 3999.5f, 4001, 3999};
    for (int i = 1; i <= 5; ++i) {
        const auto& g = GrafikTabelle[static_cast<size_t>(i)];
        EXPECT_EQ(g.Wert1, ys[i - 1]);
        EXPECT_EQ(g.Wert2, ys[i - 1]);
        EXPECT_EQ(g.Typ, 2);
        EXPECT_EQ(g.Dicke, 3);
        // The base line has a palette element of its own, 46; the lines around it share 47.
        EXPECT_EQ(g.Farbe, i == 1 ? 1046 : 1047);
        EXPECT_EQ(g.Zeit1, 10);
        EXPECT_EQ(g.Zeit2, 11);
    }
}

TEST_F(Raster, RangesAndReplacing)
{
    // Its text starts with "RO:", not "R:", so it must survive each replacing of the grid below
    // and keep place 1.
    tix::Ge_add(0, 0, 0, 0, 0, 0, wp, 2, 1, 1, 2, 2, "RO:Stop", "DAX", 1, 0, 0, 0);
    // The count 12 and the width 15 are both cut to 10, which gives 1 + 2 * 10 = 21 grid objects
    // behind the stop line. The last argument false makes them type 1 instead of 2.
    tix::RasterlinienZeichnen("100", "1", "12", "15", false);
    EXPECT_EQ(tix::GeAnzahl, 1 + 21);
    EXPECT_EQ(tix::RasterlinienWerte[0], 10);
    EXPECT_EQ(tix::RasterlinienWerte[1], 10);
    EXPECT_EQ(GrafikTabelle[2].Typ, 1);
    // A negative step is taken as it is: the "+" line lies at 100 + -0.5 = 99.5, and its text
    // keeps both signs. Width 0 is raised to 1.
    tix::RasterlinienZeichnen("100", "-0.5", "1", "0", true);
    EXPECT_EQ(texte(), (std::vector<std::string>{"RO:Stop", "R:= 100", "R:+-0.5", "R:--0.5"}));
    EXPECT_EQ(GrafikTabelle[3].Wert1, 99.5f);
    EXPECT_EQ(GrafikTabelle[3].Dicke, 1);
    // With a count of 0 the base line alone remains.
    tix::RasterlinienZeichnen("100", "1", "0", "1", true);
    EXPECT_EQ(texte(), (std::vector<std::string>{"RO:Stop", "R:= 100"}));
}

TEST_F(Raster, LogScaleChart)
{
    // On a log chart the y values are base 10 logarithms while the texts show prices: y 2 is shown
    // as 100.
    tix::ChartFenster[2].LogSkalaAktiv = 1;
    tix::ZeigeRasterlinien(2, 10, 2, 12, 3);
    EXPECT_EQ(tix::RasterNullinienText(), " 100");
    // 10 to the power of 25 is too large for the text, which then shows "**".
    tix::RasterNullinie = 25;
    EXPECT_EQ(tix::RasterNullinienText(), "**");
    // The step is added to the price, not to the logarithm: 100 + 100 = 200 lies at about 2.301,
    // and 100 - 100 = 0 has no logarithm.
    tix::RasterlinienZeichnen("100", "100", "1", "1", true);
    EXPECT_EQ(texte(), (std::vector<std::string>{"R:= 100", "R:+100", "R:-100"}));
    EXPECT_FLOAT_EQ(GrafikTabelle[1].Wert1, 2);
    EXPECT_FLOAT_EQ(GrafikTabelle[2].Wert1, std::log10(200.0f));
    EXPECT_EQ(GrafikTabelle[3].Wert1, 0);  // a price of 0 lies at log value 0
}

// ---------------------------------------------------------------- grafik.txt

class GrafikText : public vxtest::ProgramFolderTest {
protected:
    // A modal box would stop the test until somebody closed it. Its own event loop still runs this
    // timer, which closes the active modal widget every 5 ms.
    QTimer schliessen;
    std::vector<std::string> hinweise;
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        QObject::connect(&schliessen, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        schliessen.start(5);
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::ResetGrafikTabelle();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(GrafikText, RoundTripWithSeparatorsInsideTexts)
{
    tix::GrafikSatz g;
    g.Schluessel = "A;B";
    g.Typ = 2;
    g.Zeit1 = 45355.375;
    g.Wert1 = 4012.5f;
    g.Zeit2 = 45356.5;
    g.Wert2 = -0.5f;
    g.Text = "L/XS;Kommentar \"zitiert\"";
    g.AlarmBits = 6;
    g.Intervall = 2;
    g.Minuten = 60;
    g.TickFaktor = 0;
    g.Dicke = -3;
    g.Farbe = -1;
    g.LogModus = 1;
    g.Fuellung = 2;
    g.TickZeit1 = 45355.1;
    g.TickZeit2 = 0;
    g.Ordner = "C:\\DATEN;ALT";
    g.Farbe2 = 0;
    // Numbers that are not negative get a blank in front, negative ones none, and -0.5 loses its
    // zero. Quotation marks inside a text are written without any escape.
    const std::string z = tix::ge_txt_zeile(g);
    EXPECT_EQ(z, "\"A;B\"; 2; 45355.375; 4012.5; 45356.5;-.5;\"L/XS;Kommentar \"zitiert\"\"; 6; 2; 60; 0;-3;-1; 1; 2; 45355.1; 0;"
                 "\"C:\\DATEN;ALT\"; 0");
    // The reader must not end a text at an inner quotation mark or split it at a ";" within, or
    // all later fields would shift.
    const auto gelesen = tix::ge_txt_lesen(z);
    ASSERT_TRUE(gelesen);
    const tix::GrafikSatz& h = *gelesen;
    EXPECT_EQ(h.Schluessel, g.Schluessel);
    EXPECT_EQ(h.Text, g.Text);
    EXPECT_EQ(h.Ordner, g.Ordner);
    EXPECT_EQ(h.Wert2, g.Wert2);
    EXPECT_EQ(h.Zeit1, g.Zeit1);
    EXPECT_EQ(h.Farbe, -1);
    EXPECT_EQ(h.Dicke, -3);
    EXPECT_EQ(h.Farbe2, 0);
    EXPECT_EQ(h.TickZeit1, g.TickZeit1);
}

TEST_F(GrafikText, ExportImportShortAndCommentLines)
{
    EXPECT_FALSE(tix::GE_TxtExport(""));
    EXPECT_EQ(hinweise.back(), "Bitte einen sinnvollen Dateinamen angeben!");
    tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 4, "x", "DAX", 1, 0, 1, 0);
    tix::GrafikTabelle[1].Schluessel = "-'DAX";  // marked deleted: exported with its mark
    ASSERT_TRUE(tix::GE_TxtExport("grafik.txt"));
    // Import appends to the table and does not replace it, so the exported object is there twice.
    EXPECT_EQ(tix::GE_TxtImport("grafik.txt"), 1);
    EXPECT_EQ(tix::GeAnzahl, 2);
    EXPECT_EQ(GrafikTabelle[2].Schluessel, "-'DAX");
    EXPECT_EQ(hinweise.back(), "Es wurden 1 Linien importiert!");

    writeFile("b.txt", "'Kommentar\r\n\r\n\"BUND\"; 3; 1; 130\r\n");
    // The comment line adds no object and the blank line does. The short line ends after Wert1,
    // and its other fields stay 0.
    EXPECT_EQ(tix::GE_TxtImport("b.txt"), 2);
    EXPECT_EQ(GrafikTabelle[3].Schluessel, "");  // a blank line: an object with an empty key
    EXPECT_EQ(GrafikTabelle[4].Schluessel, "BUND");
    EXPECT_EQ(GrafikTabelle[4].Wert1, 130);
    EXPECT_EQ(GrafikTabelle[4].Zeit2, 0);
    // A file that is not there gives -1 and no new notice, so the last one is still that of b.txt.
    EXPECT_EQ(tix::GE_TxtImport("fehlt.txt"), -1);
    EXPECT_EQ(hinweise.back(), "Es wurden 2 Linien importiert!");
}

// A line whose number no field can hold, or which holds control characters, is not imported; the
// count names only the lines taken, and the notice the first line refused.
TEST_F(GrafikText, ImportRefusesLinesOfImpossibleNumbersOrJunk)
{
    const std::string gut = "\"DAX\"; 2; 45355.375; 4012.5; 45356.5; 4013;\"Linie\"; 0; 1; 0; 0; 2; 255; 0; 0; 0; 0;\"DAX\"; 0";
    struct Fall {
        std::string zeile;
        // The start of the reason in the notice; a very long number is cut and ends in "...".
        const char* befund;
    } const faelle[] = {
        {"\"DAX\"; 2; 45355.375; 1e39; 45356.5; 4013;\"L\"; 0; 1; 0; 0; 2; 255", "Zeile 2: 1e39"},
        {"\"DAX\"; 2; 45355.375; 4012.5; 45356.5;-1e39;\"L\"; 0; 1; 0; 0; 2; 255", "Zeile 2: -1e39"},
        {"\"DAX\"; 2; 45355.375; " + std::string(400, '9') + "; 45356.5; 4013", "Zeile 2: 999999999999999999999999..."},
        {"\"DAX\"; 2; 45355.375; 4012.5; 45356.5; 4013;\"L\"; 0; 1; 0; 0; 70000; 255; 0", "Zeile 2: 70000"},
        {"\"DAX\"; 2; 45355.375; INF; 45356.5; 4013", "Zeile 2: INF"},
        {"\"DAX\"; 2; nan; 4012.5", "Zeile 2: nan"},
        {std::string(3u << 20, '\0'), "Zeile 2: der Text enthält Steuerzeichen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befund);
        tix::ResetGrafikTabelle();
        writeFile("grafik.txt", gut + "\r\n" + f.zeile + "\r\n" + gut + "\r\n");
        EXPECT_EQ(tix::GE_TxtImport("grafik.txt"), 2);
        ASSERT_EQ(tix::GeAnzahl, 2);
        EXPECT_EQ(GrafikTabelle[2].Wert1, 4012.5f);
        EXPECT_EQ(GrafikTabelle[2].Farbe, 255);
        // rfind with position 0 tests whether the notice starts with this text; more may follow
        // it.
        EXPECT_EQ(hinweise.back().rfind("Es wurden 2 Linien importiert! Nicht importiert, was nicht gelesen werden kann: " +
                                            std::string(f.befund), 0), 0u) << hinweise.back();
    }
    // A file far longer than any list of objects is not read at all.
    tix::ResetGrafikTabelle();
    writeFile("grafik.txt", gut + "\r\n");
    // The first line stays valid, yet nothing is imported: the size of 1 GiB alone refuses the
    // file, with 0 and not the -1 of a missing one.
    std::filesystem::resize_file(folder() + "grafik.txt", uintmax_t{1} << 30);
    EXPECT_EQ(tix::GE_TxtImport("grafik.txt"), 0);
    EXPECT_EQ(tix::GeAnzahl, 0);
    EXPECT_NE(hinweise.back().find("größer, als eine Liste von Zeichenobjekten sein kann"), std::string::npos) << hinweise.back();
}

}  // namespace
