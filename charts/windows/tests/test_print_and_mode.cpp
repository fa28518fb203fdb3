#include "charts/chart_record.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_timer.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/tests/chart_fixture.h"
#include "charts/windows/visible_range.h"
#include "core/print_start_files.h"
#include "core/runtime/file_system.h"
#include "core/runtime/write_failures.h"
#include "core/startup_tables.h"
#include "core/testing/event_wait.h"
#include "core/testing/write_faults.h"
#include "intake/intake_globals.h"
#include "platform/surface/printer_surface.h"

#include <QAction>
#include <QApplication>
#include <QFrame>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using tix::ChartFenster;

class PrintTest : public vxtest::ChartFensterTest {
protected:
    void oeffne(int anzahl)
    {
        const int16_t wp = Wertpapier("DAX");
        for (int i = 0; i < anzahl; ++i) tix::oeffne_chart(wp, 0, 0);
    }
    // The print asked of chart n is done once its timer has captured and printed the window.
    static bool gedruckt(int16_t n)
    {
        return vxtest::WarteBis([n] { return tix::DruckMarke[static_cast<std::size_t>(n)] == 0; });
    }
};

TEST_F(PrintTest, FourChartsFillOneGridPageOfAPdf)
{
    oeffne(4);
    ChartsRuhig();
    tix::DruckRaster = {2, 2};
    tix::DruckPdfDatei = folder() + "seite.pdf";
    auto menue = std::make_unique<QAction>(nullptr);
    menue->setVisible(false);
    tix::m2_105 = menue.get();
    std::vector<float> raender;
    // The painter draws each chart into its cell of the printer page while the print runs.
    tix::chart_hooks::Vollchart = [&](int16_t n, tix::Chart1&, tix::ChartReihenSatz&, int16_t) {
        if (tix::DruckLaeuft != 1) return;
        raender.push_back(tix::ChartRandLinks);
        auto& s = tix::DruckFlaeche();
        s.Line(n * 100.0, 100, n * 100.0 + 500, 600);
    };
    for (int16_t n = 1; n <= 3; ++n) {
        tix::DruckMarke[static_cast<std::size_t>(n)] = -2;
        tix::ChartNeuPlatziert[static_cast<std::size_t>(n)] = -1;
        tix::Charttimer(n, *tix::ChartForm[static_cast<std::size_t>(n)]);
        EXPECT_EQ(tix::DruckMarke[static_cast<std::size_t>(n)], 0);
    }
    EXPECT_EQ(menue->text(), QStringLiteral("3(4) Charts jetzt drucken"));
    EXPECT_TRUE(menue->isVisible());
    EXPECT_TRUE(tix::DruckOffen());
    EXPECT_EQ(tix::ChartRandLinks, 540);
    EXPECT_EQ(tix::DruckLaeuft, 0);

    tix::DruckMarke[4] = -2;
    tix::ChartNeuPlatziert[4] = -1;
    tix::Charttimer(4, *tix::ChartForm[4]);
    EXPECT_FALSE(tix::DruckOffen());
    EXPECT_FALSE(menue->isVisible());
    EXPECT_EQ(tix::DruckZaehler, 0);
    EXPECT_EQ(raender, (std::vector<float>{360, 360, 360, 360}));
    const std::string pdf = readFile("seite.pdf");
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");

    // A window neither resized nor placed is not built by its timer.
    const int vorher = vollchartAufrufe;
    tix::DruckMarke[1] = -2;
    tix::Charttimer(1, *tix::ChartForm[1]);
    EXPECT_EQ(vollchartAufrufe, vorher);
    EXPECT_EQ(tix::DruckMarke[1], -2);
    tix::DruckMarke[1] = 0;

    // The left offset after a print follows the scroll bars and the order module.
    for (const auto& [keine, order, rand] : std::vector<std::tuple<int16_t, int16_t, float>>{
             {0, 0, 540}, {0, 1, 795}, {1, 0, 360}, {1, 1, 615}}) {
        tix::KeineScroller = keine;
        tix::OrderModulGeoeffnet = order;
        tix::DruckRaster = {1, 1};
        tix::DruckMarke[2] = -2;
        tix::ChartNeuPlatziert[2] = -1;
        tix::Charttimer(2, *tix::ChartForm[2]);
        EXPECT_EQ(tix::ChartRandLinks, rand) << keine << order;
    }
    tix::DruckPdfDatei.clear();
}

// A chart that paints while another one prints (a tick, a resize) paints on the screen only.
TEST_F(PrintTest, AnotherChartPaintingMeanwhileStaysOffThePage)
{
    oeffne(2);
    ChartsRuhig();
    tix::DruckRaster = {1, 1};
    tix::DruckPdfDatei = folder() + "seite.pdf";
    auto menue = std::make_unique<QAction>(nullptr);
    tix::m2_105 = menue.get();
    std::vector<std::pair<int16_t, int16_t>> maler;
    bool dazwischen = false;
    tix::chart_hooks::Vollchart = [&](int16_t n, tix::Chart1&, tix::ChartReihenSatz&, int16_t) {
        maler.emplace_back(n, tix::DruckLaeuft);
        if (n == 1 && tix::DruckLaeuft == 1 && !dazwischen) {
            dazwischen = true;
            tix::ZeichneChart(2);
        }
    };
    tix::DruckMarke[1] = -2;
    tix::ChartNeuPlatziert[1] = -1;
    tix::Charttimer(1, *tix::ChartForm[1]);
    using P = std::pair<int16_t, int16_t>;
    EXPECT_EQ(maler, (std::vector<P>{P{1, 1}, P{2, 0}}));
    EXPECT_EQ(tix::DruckLaeuft, 0);
}

TEST_F(PrintTest, APrintRequestPrintsTheCapturedWindow)
{
    oeffne(1);
    ChartsRuhig();
    tix::DruckPdfDatei = folder() + "einzeln.pdf";
    tix::DruckHochaufloesend = 0;
    tix::setze_bereich(1, 5, 0);
    EXPECT_EQ(tix::DruckMarke[1], -1);
    EXPECT_TRUE(gedruckt(1));
    EXPECT_EQ(readFile("einzeln.pdf").substr(0, 4), "%PDF");
    tix::DruckPdfDatei.clear();
}

// What only the printout has (the print's title) is drawn into the printed copy only: the page
// shows it, the chart's picture on the screen is dot for dot as before the print.
TEST_F(PrintTest, ThePrintsTitleGoesOntoThePageNotOntoTheChartOnTheScreen)
{
    oeffne(1);
    ChartsRuhig();
    tix::Chart1& form = tix::ChartFormVon(1);
    const QImage vorher = form.Bild().Image().copy();
    std::vector<QImage> seiten;
    const auto titelAlt = tix::chart_hooks::ChartTitelDruck;
    const auto seiteAlt = tix::chart_hooks::BildSeite;
    tix::chart_hooks::ChartTitelDruck = [](tix::Chart1& f, int16_t) {
        f.Bild().SetForeColor(0);
        f.Bild().Line(f.Bild().ScaleLeft(), f.Bild().ScaleTop(), f.Bild().ScaleLeft() + f.Bild().ScaleWidth() / 2,
                      f.Bild().ScaleTop() + f.Bild().ScaleHeight() / 8, 0, platform::surface::LineForm::BoxFilled);
    };
    tix::chart_hooks::BildSeite = [&seiten](QPrinter&, const QImage& bild) {
        seiten.push_back(bild);
        return QRectF(0, 0, 100, 100);
    };
    tix::DruckPdfDatei = folder() + "titel.pdf";
    tix::DruckHochaufloesend = 0;
    tix::setze_bereich(1, 5, 0);
    EXPECT_TRUE(gedruckt(1));
    tix::chart_hooks::ChartTitelDruck = titelAlt;
    tix::chart_hooks::BildSeite = seiteAlt;
    tix::DruckPdfDatei.clear();
    ASSERT_EQ(seiten.size(), 1u);
    // The page carries the title: it differs from the window as it is captured now ...
    const QImage jetzt = (form.rahmen() ? form.rahmen()->grab() : form.grab()).toImage();
    EXPECT_FALSE(seiten[0].convertToFormat(QImage::Format_RGB32) == jetzt.convertToFormat(QImage::Format_RGB32));
    // ... and the screen's picture is as it was before the print.
    EXPECT_TRUE(form.Bild().Image() == vorher);
}

// A print into a PDF file that cannot be written, alone or on a grid page: the write report
// names the file with its reason, the file there keeps its bytes and no half document is left.
TEST_F(PrintTest, APdfFileThatCannotBeWrittenIsReportedAndKeepsItsOldBytes)
{
    std::vector<std::pair<std::string, int>> gemeldet;
    core::fs::SetWriteFailureReport([&](const std::string& pfad, int fehler) { gemeldet.emplace_back(pfad, fehler); });
    oeffne(1);
    ChartsRuhig();
    tix::DruckHochaufloesend = 0;
    auto menue = std::make_unique<QAction>(nullptr);
    tix::m2_105 = menue.get();
    tix::chart_hooks::Vollchart = [](int16_t, tix::Chart1&, tix::ChartReihenSatz&, int16_t) {
        if (tix::DruckLaeuft == 1) tix::DruckFlaeche().Line(100, 100, 600, 600);
    };
    struct Fall {
        const char* wie;
        std::string datei;
        bool voll;
        int fehler;
    };
    const Fall faelle[] = {
        {"Ordner fehlt", folder() + "fehlt/seite.pdf", false, 76},
        {"Platte voll", folder() + "seite.pdf", true, 61},  // full before the job: found by the look before it
    };
    for (const Fall& f : faelle) {
        for (const int16_t marke : {int16_t{-1}, int16_t{-2}}) {
            writeFile("seite.pdf", "alter Ausdruck");
            gemeldet.clear();
            tix::DruckPdfDatei = f.datei;
            tix::DruckRaster = {1, 1};
            {
                std::unique_ptr<vxtest::VolleDisk> voll = f.voll ? std::make_unique<vxtest::VolleDisk>() : nullptr;
                if (marke == -1) {
                    tix::setze_bereich(1, 5, 0);
                    EXPECT_TRUE(gedruckt(1)) << f.wie;
                } else {
                    tix::DruckMarke[1] = -2;
                    tix::ChartNeuPlatziert[1] = -1;
                    tix::Charttimer(1, *tix::ChartForm[1]);
                }
            }
            EXPECT_FALSE(tix::DruckOffen()) << f.wie << marke;
            ASSERT_EQ(gemeldet.size(), 1u) << f.wie << marke;
            EXPECT_EQ(gemeldet[0], std::make_pair(f.datei, f.fehler)) << f.wie << marke;
            EXPECT_EQ(readFile("seite.pdf"), "alter Ausdruck") << f.wie << marke;
            EXPECT_FALSE(core::fs::Exists(folder() + "fehlt")) << f.wie << marke;
            for (const std::string& n : core::fs::List(folder(), ".seite.pdf.~*")) ADD_FAILURE() << "left behind: " << n;
        }
    }
    tix::DruckPdfDatei.clear();
}

// "Alle Drucken" into a PDF file: every chart lands in the one file, one page each; a single print
// outside such a job stays a file of its own page.
TEST_F(PrintTest, AllChartsGoIntoOnePdfOnePageEach)
{
    const auto seiten = [this](const std::string& datei) {
        const std::string pdf = readFile(datei);
        int n = 0;
        for (std::size_t p = pdf.find("/Type /Page"); p != std::string::npos; p = pdf.find("/Type /Page", p + 1))
            if (pdf.compare(p, 12, "/Type /Pages") != 0) ++n;
        return n;
    };
    oeffne(3);
    ChartsRuhig();
    tix::DruckHochaufloesend = 0;
    tix::DruckPdfDatei = folder() + "alle.pdf";
    tix::DruckSammeln(true);
    for (int16_t n = 1; n <= 3; ++n) {
        tix::setze_bereich(n, 5, 0);
        EXPECT_TRUE(gedruckt(n)) << n;
    }
    tix::DruckSammeln(false);
    for (int16_t n = 1; n <= 3; ++n) EXPECT_EQ(tix::DruckMarke[static_cast<std::size_t>(n)], 0) << n;
    EXPECT_EQ(readFile("alle.pdf").substr(0, 4), "%PDF");
    EXPECT_EQ(seiten("alle.pdf"), 3);

    tix::DruckPdfDatei = folder() + "eine.pdf";
    tix::setze_bereich(2, 5, 0);
    EXPECT_TRUE(gedruckt(2));
    EXPECT_EQ(seiten("eine.pdf"), 1);
    // A job that collected nothing writes no file.
    tix::DruckPdfDatei = folder() + "keine.pdf";
    tix::DruckSammeln(true);
    tix::DruckSammeln(false);
    EXPECT_TRUE(readFile("keine.pdf").empty());
    tix::DruckPdfDatei.clear();
}

using ModeTest = PrintTest;

TEST_F(ModeTest, SwitchingTheDrawingModeMarksTheMenuAndRedrawsForEditing)
{
    std::vector<std::unique_ptr<QAction>> menue;
    for (int k = 0; k <= 34; ++k) {
        menue.push_back(std::make_unique<QAction>(nullptr));
        menue.back()->setCheckable(true);
        menue.back()->setChecked(true);
        tix::zmodus_menue::m3_61[k] = menue.back().get();
    }
    tix::OrderModulGeoeffnet = 1;
    oeffne(2);
    int neu = 0;
    tix::intake_hooks::chart_auffrischen = [&](int16_t, int16_t) { ++neu; };
    tix::ZModus = 1;
    tix::setze_zmodus(3);
    for (int k = 1; k <= 34; ++k) EXPECT_EQ(menue[static_cast<std::size_t>(k)]->isChecked(), k == 3) << k;
    EXPECT_TRUE(menue[0]->isChecked());
    EXPECT_EQ(neu, 0);
    EXPECT_TRUE(tix::ChartForm[1]->F_Trading->isHidden());
    tix::setze_zmodus(7);
    EXPECT_EQ(neu, 2);
    tix::setze_zmodus(1);
    EXPECT_EQ(neu, 4);
    EXPECT_EQ(tix::ZModusWechsel, -1);

    tix::ChartForm[1]->F_Trading->show();
    ChartFenster[1].ChartFadenkreuzX = 5;
    tix::setze_zmodus(25);
    EXPECT_FALSE(tix::ChartForm[1]->F_Trading->isHidden());
    EXPECT_EQ(ChartFenster[1].ChartFadenkreuzX, 0);

    // A left click on the panel in crosshair mode ends it and shows the second layout.
    ChartFenster[1].Infofenster = -1;
    tix::infofeld_maus_auf(1, 1, 0, 0.5f, *tix::ChartForm[1]);
    EXPECT_EQ(tix::ZModus, 1);
    EXPECT_EQ(ChartFenster[1].Infofenster, -2);
    tix::infofeld_maus_auf(1, 1, 0, 0.5f, *tix::ChartForm[1]);
    EXPECT_EQ(ChartFenster[1].Infofenster, -1);
    // A right click in the strip at column 6 steps the mode back (1 goes to 34).
    tix::infofeld_maus_auf(2, 1, (2 + 6 * 16) * 15, 0.5f, *tix::ChartForm[1]);
    EXPECT_EQ(tix::ZModus, 34);
    for (auto& a : tix::zmodus_menue::m3_61) a = nullptr;
}

}  // namespace
