/*
 * The mouse, zoom and trade-view logic is tested on plain surfaces and model values, the real
 * result windows by running a backtest through them. Creating an Ergebnisfenster registers it as
 * the frame's chart and list target; RechneSystem then draws and writes through these targets, and
 * flags such as FensterOffen show which windows are open. Destroying it puts the earlier targets
 * back, so it must live for as long as a test uses them. The last test lays the windows out inside
 * a QMdiArea.
 */
#include "apps/tester/backtest/tests/backtest_fixture.h"
#include "apps/tester/charts/chart_drawing.h"
#include "apps/tester/charts/chart_windows_logic.h"
#include "apps/tester/charts/result_windows.h"
#include "core/file_helpers.h"
#include "platform/surface/image_surface.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <QPushButton>

namespace {

class Chartfenster : public bttest::BacktestFixture {
protected:
    void SetUp() override
    {
        BacktestFixture::SetUp();
        trev::Chartstatus() = trev::Chartzustand{};
        std::vector<bttest::Balken> bars;
        // Prices repeat every seven bars and the signal values every ten, at indices 1, 11, 21 and
        // 6, 16, 26 and so on, which gives a backtest several trades.
        for (int i = 0; i < 60; ++i) bars.push_back(bttest::Bar(100 + (i % 7), i % 10 == 1 ? 1.0f : 0.0f, i % 10 == 6 ? 2.0f : 0.0f));
        lade(bttest::Tag(bars));
        system(bttest::Signalsystem());
    }
};

TEST_F(Chartfenster, TheCrossHairAndTheRubberBandLeaveThePictureAsItWas)
{
    platform::surface::ImageSurface bild(300, 200);
    bild.Scale(0, 110, 61, 90);
    bild.Line(5, 95, 50, 105, platform::surface::Rgb(255, 0, 0));
    const QImage vorher = bild.Image().copy();
    trev::ChartMaus maus(m, bild);
    const std::string text = maus.bewegt(trev::kKeinKnopf, 10.5f, 100);
    EXPECT_EQ(text, "#10 010324 12:15  100");
    EXPECT_NE(bild.Image(), vorher);
    maus.gedrueckt(trev::kLinks, 10.5f, 100);  // removes the cross-hair
    EXPECT_EQ(bild.Image(), vorher);
    maus.bewegt(trev::kLinks, 30.2f, 97);
    maus.bewegt(trev::kLinks, 35.7f, 96);
    EXPECT_EQ(maus.losgelassen(trev::kLinks, 35.7f, 96), trev::ChartMaus::Folge::zoom);
    // The band is gone and the cross-hair is back.
    maus.bewegt(trev::kKeinKnopf, 10.5f, 100.01f);
    // Fractions are cut off: 10.5 becomes bar 10 and 35.7 becomes bar 35.
    EXPECT_EQ(m.ZoomVon, 10);
    EXPECT_EQ(m.ZoomBis, 35);
}

TEST_F(Chartfenster, AShortDragOpensElevenBarsAndALeftDragNothing)
{
    platform::surface::ImageSurface bild(300, 200);
    bild.Scale(-2, 110, 61, 90);
    trev::ChartMaus maus(m, bild);
    struct Fall {
        float von, bis;
        trev::ChartMaus::Folge folge;
        int32_t zoomVon, zoomBis;
    };
    // A drag over few bars is stretched to start + 10: 20.5 to 23.1 gives 20 to 30. Past the data
    // the end stops at 60. For -1.5 the start rounds down to -2, the end becomes -2 + 10 = 8, and
    // only then is the start raised to 1, hence 1 to 8 and not 1 to 11.
    const Fall faelle[] = {{20.5f, 23.1f, trev::ChartMaus::Folge::zoom, 20, 30},
                           {55.5f, 58.1f, trev::ChartMaus::Folge::zoom, 55, 60},
                           {-1.5f, 4, trev::ChartMaus::Folge::zoom, 1, 8},
                           {30, 20, trev::ChartMaus::Folge::nichts, 0, 0}};
    for (const Fall& f : faelle) {
        m.ZoomVon = m.ZoomBis = 0;
        maus.gedrueckt(trev::kLinks, f.von, 100);
        maus.bewegt(trev::kLinks, f.bis, 100);
        EXPECT_EQ(maus.losgelassen(trev::kLinks, f.bis, 100), f.folge) << f.von;
        EXPECT_EQ(m.ZoomVon, f.zoomVon) << f.von;
        EXPECT_EQ(m.ZoomBis, f.zoomBis) << f.von;
    }
}

TEST_F(Chartfenster, ReadOutWithTheRightButtonAndAfterARedraw)
{
    platform::surface::ImageSurface bild(300, 200);
    bild.Scale(0, 110, 61, 90);
    trev::ChartMaus maus(m, bild);
    maus.gedrueckt(trev::kRechts, 1, 101);
    // Diff is the distance from the price at the press, 102 - 101 = 1. The position -3 lies left
    // of the data and is read as bar 1.
    EXPECT_EQ(maus.bewegt(trev::kRechts, -3, 102), "#1 010324 10:00  102 C: 100 H: 100.5 L: 99.5 Diff: 1");
    // After the main window redrew: the read-out but no cross-hair.
    m.FadenkreuzAussetzen = 1;
    const QImage vorher = bild.Image().copy();
    maus.bewegt(trev::kKeinKnopf, 5, 100);
    EXPECT_EQ(bild.Image(), vorher);
    EXPECT_EQ(m.FadenkreuzAussetzen, 0);
    EXPECT_EQ(maus.losgelassen(trev::kRechts, 5, 100), trev::ChartMaus::Folge::neuZeichnen);
}

TEST_F(Chartfenster, TheTradeViewWidensAndNarrows)
{
    m.TradefensterBreite = 50;
    m.VonBar = 1;
    m.BisBar = 1000;
    const std::string zeile = "LONG   \t    500 010324100000 100.00";
    std::vector<int32_t> breiten;
    breiten.push_back(trev::TradeAusschnitt(m, zeile).anzahl);
    for (int i = 0; i < 8; ++i) {
        trev::BildBreiteAendern(m, false);
        breiten.push_back(trev::TradeAusschnitt(m, zeile).anzahl);
    }
    // A width of 50 shows 51 bars. Narrowing at first takes about a quarter off and ends at 9,
    // which the last step no longer changes; widening, tested below, adds about half, as from 51
    // to 77.
    EXPECT_EQ(breiten, (std::vector<int32_t>{51, 39, 29, 23, 17, 13, 11, 9, 9}));
    m.TradefensterBreite = 50;
    breiten.clear();
    breiten.push_back(trev::TradeAusschnitt(m, zeile).anzahl);
    for (int i = 0; i < 4; ++i) {
        trev::BildBreiteAendern(m, true);
        breiten.push_back(trev::TradeAusschnitt(m, zeile).anzahl);
    }
    EXPECT_EQ(breiten, (std::vector<int32_t>{51, 77, 117, 177, 267}));
    // A row without a bar starts at VonBar.
    EXPECT_EQ(trev::TradeAusschnitt(m, ":LONG").erster, 1);
}

TEST_F(Chartfenster, ZoomStepsStayInsideTheRange)
{
    m.VonBar = 1;
    m.BisBar = 60;
    m.ZoomVon = 31;
    m.ZoomBis = 60;
    // The range already ends at BisBar, so a step to the right moves neither end; moving one alone
    // would change the number of bars shown.
    trev::ZoomSchritt(m, true);
    EXPECT_EQ(m.ZoomVon, 31);
    EXPECT_EQ(m.ZoomBis, 60);
    trev::ZoomSchritt(m, false);
    EXPECT_EQ(m.ZoomVon, 21);  // a third of 29 rounded
    EXPECT_EQ(m.ZoomBis, 50);
    m.ZoomVon = 1;
    m.ZoomBis = 30;
    trev::ZoomSchritt(m, false);
    EXPECT_EQ(m.ZoomVon, 1);
    EXPECT_EQ(m.ZoomBis, 30);
    // Taking over the zoom changes the tested range, so a result marked valid with -1 has to drop
    // to 0.
    m.ErgebnisGueltig = -1;
    trev::ZoomUebernehmen(m);
    EXPECT_EQ(m.VonBar, 1);
    EXPECT_EQ(m.BisBar, 30);
    EXPECT_EQ(m.RangeBisText, " 30");
    EXPECT_EQ(m.ErgebnisGueltig, 0);
}

TEST_F(Chartfenster, TheWindowsShowABacktestAndCloseWithTheResults)
{
    trev::Ergebnisfenster fenster(m, n, nullptr);
    EXPECT_EQ(n.chart, &fenster);
    fenster.zeigen();
    ASSERT_TRUE(fenster.offen());
    EXPECT_EQ(m.ChartOffen, 1);
    // The chart is captioned in words, not by its form name.
    const QString titel = fenster.chart()->windowTitle();
    EXPECT_FALSE(titel.isEmpty() || titel == fenster.chart()->objectName()) << titel.toStdString();
    m.einst.Seitenwahl = 2;
    trev::ErgebnisSatz e;
    // The frame's list target opens the list window when the backtest writes to it.
    ASSERT_NE(n.liste, nullptr);
    EXPECT_EQ(m.FensterOffen[1], 0);
    trev::RechneSystem(m, n, 5, n.chart, n.liste, e, 1, 0);
    EXPECT_EQ(m.FensterOffen[1], 1);
    trev::PListe* liste = fenster.liste();
    EXPECT_EQ(liste->windowTitle().toStdString(), "Liste");
    EXPECT_TRUE(liste->Command5->isEnabled());
    // The rows are copied before the list is shuffled, so zeilen[3], the first trade after three
    // other rows, can still be passed to zeigeTrade once the list itself shows another text there.
    const auto zeilen = liste->zeilen();
    ASSERT_GT(zeilen.size(), 10u);
    EXPECT_EQ(zeilen[3].substr(0, 7), "LONG   ");
    EXPECT_EQ(zeilen.back().substr(0, 14), "Avg Win/Loss :");
    // The chart was drawn: the picture is not white everywhere.
    const QImage& bild = fenster.chart()->Picture1->flaeche().Image();
    bool farbig = false;
    for (int y = 0; y < bild.height() && !farbig; y += 3)
        for (int x = 0; x < bild.width() && !farbig; x += 3) farbig = bild.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(farbig);
    liste->mischen();
    EXPECT_EQ(liste->zeileText(3), "Trades gemischt");
    EXPECT_FALSE(liste->Command5->isEnabled());
    // A click on a trade opens the single-trade view.
    fenster.zeigeTrade(zeilen[3]);
    EXPECT_EQ(m.FensterOffen[0], 1);
    // Captioned in words, not by its form name.
    int einzeltrades = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "LPic" && w->isVisible()) {
            ++einzeltrades;
            EXPECT_NE(w->windowTitle(), "L_Pic");
        }
    EXPECT_EQ(einzeltrades, 1);
    n.SchliesseErgebnisse(1);
    // No event loop runs here, so deletions queued with deleteLater would stay pending; this call
    // carries them out before the flags are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m.FensterOffen[0], 0);
    EXPECT_EQ(m.FensterOffen[1], 0);
    EXPECT_TRUE(fenster.offen());
    // Reading through the target opens no list: with none open it returns an empty text. Writing
    // to it, as the next backtest does, creates a new window.
    EXPECT_EQ(n.liste->zeileText(3), "");
    // The next backtest opens a fresh list.
    trev::RechneSystem(m, n, 5, n.chart, n.liste, e, 1, 0);
    EXPECT_EQ(m.FensterOffen[1], 1);
    EXPECT_EQ(n.liste->zeileText(3).substr(0, 7), "LONG   ");
}

TEST_F(Chartfenster, TheReadOutOverThePricesShowsAPriceAfterABacktest)
{
    trev::Ergebnisfenster fenster(m, n, nullptr);
    fenster.zeigen();
    trev::ErgebnisSatz e;
    // The backtest draws its equity pane below the prices; that pane's scale is the picture's last.
    trev::RechneSystem(m, n, 5, n.chart, n.liste, e, 1, 0);
    platform::surface::ImageSurface& bild = fenster.chart()->Picture1->flaeche();
    trev::ChartMaus maus(m, bild);
    float tief = 1e9f, hoch = -1e9f;
    for (int32_t bar = m.VonBar; bar <= m.BisBar; ++bar) {
        tief = std::min(tief, m.kurse.feld(bar, 3));
        hoch = std::max(hoch, m.kurse.feld(bar, 2));
    }
    // A quarter down the picture lies inside the price pane, between its lowest and highest price.
    const float y = static_cast<float>(bild.ToUserY(bild.Image().height() / 4.0));
    const std::string text = maus.Anzeige(trev::kKeinKnopf, 10, y);
    ASSERT_FALSE(text.empty());
    const double wert = std::atof(text.substr(text.rfind(' ') + 1).c_str());
    EXPECT_GE(wert, tief) << text;
    EXPECT_LE(wert, hoch) << text;
}

TEST_F(Chartfenster, TheTradeListIsSavedUnderANewName)
{
    trev::Ergebnisfenster fenster(m, n, nullptr);
    fenster.zeigen();
    trev::ErgebnisSatz e;
    trev::RechneSystem(m, n, 5, n.chart, n.liste, e, 1, 0);
    trev::PListe* liste = fenster.liste();
    ASSERT_NE(liste, nullptr);
    // The dialog must let the user name a file that does not exist yet: it asks for a name to save under.
    int16_t art = -1;
    tix::SetDateiDialogHook([&](const std::string&, const std::string&, const std::string&, int16_t flags) {
        art = flags;
        return folder() + "NEU.ER1";
    });
    liste->Command2->click();
    // The lambda refers to the local variable art, so it must be removed before the test ends;
    // click has run the handler by the time it returns.
    tix::SetDateiDialogHook({});
    EXPECT_EQ(art & 2, 2);
    ASSERT_TRUE(std::filesystem::exists(folder() + "NEU.ER1"));
    EXPECT_GT(std::filesystem::file_size(folder() + "NEU.ER1"), 100u);
}

TEST_F(Chartfenster, ClosingTheResultWindowsGivesTheFrameItsNeighboursBack)
{
    trev::ChartFenster* vorher = n.chart;
    {
        trev::Ergebnisfenster fenster(m, n, nullptr);
        EXPECT_EQ(n.chart, &fenster);
    }
    EXPECT_EQ(n.chart, vorher);
    EXPECT_EQ(n.liste, nullptr);
    ASSERT_TRUE(n.SchliesseErgebnisse);
    // The call must work after the object is gone, so the handler left here may not reach into the
    // destroyed windows.
    n.SchliesseErgebnisse(1);
}

}  // namespace

namespace {

// A two-average system on 300 bars, its windows in a work area as the main window holds them.
class Arbeitsflaeche : public bttest::BacktestFixture {};

TEST_F(Arbeitsflaeche, ABacktestShowsTheChartAboveAndTheListBelowLeft)
{
    std::vector<bttest::Balken> bars;
    for (int i = 0; i < 300; ++i) {
        // The slow wave lasts about 94 bars (2 * pi * 15), so 300 bars hold about three full
        // swings, and the averages over 5 and 20 bars cross often enough for more than four
        // trades.
        bttest::Balken b = bttest::Bar(100 + 8 * std::sin(i / 15.0) + 3 * std::sin(i / 4.0));
        b.tag = 1 + i / 40;
        b.stunde = 9 + (i % 40) / 4;
        b.minute = (i % 4) * 15;
        bars.push_back(b);
    }
    lade(bars);
    trev::SystemSatz s;
    s.Name = "Zwei Durchschnitte";
    s.Kuerzel = "GDGD";
    s.Formeln[1] = "MOV(C,5,1)";
    s.Formeln[2] = "MOV(C,20,1)";
    // Conditions 1 and 4 are equal, as are 2 and 3, so one crossing of the averages makes a pair
    // of them true at once.
    s.Bedingungen[1] = "I1>I2";
    s.Bedingungen[2] = "I1<I2";
    s.Bedingungen[3] = "I1<I2";
    s.Bedingungen[4] = "I1>I2";
    s.MinTage = "20";
    system(s);
    m.AktSystem.MinTageWert = 20;

    // The work area is declared before the owner of the windows and so is destroyed after it,
    // which keeps the owner's pointer to it valid.
    QMdiArea flaeche;
    flaeche.resize(1200, 800);
    flaeche.show();
    trev::Ergebnisfenster fenster(m, n, &flaeche);
    trev::ErgebnisSatz e;
    m.ErgebnisImChart = 1;
    trev::RechneSystem(m, n, 5, n.chart, n.liste, e, 1, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(fenster.offen());
    ASSERT_EQ(flaeche.subWindowList().size(), 2);
    EXPECT_GT(m.TradeAnzahl, 4);
    // The parent of each window is its sub-window, whose geometry is relative to the work area;
    // the limits 400 and 600 below are half of that area's height and width.
    const QRect oben = fenster.chart()->parentWidget()->geometry();
    const QRect liste = fenster.liste()->parentWidget()->geometry();
    EXPECT_EQ(oben.top(), 0);
    EXPECT_LE(oben.bottom(), 400);
    EXPECT_GE(liste.top(), 400);
    EXPECT_LE(liste.right(), 600);
    const auto zeilen = fenster.liste()->zeilen();
    ASSERT_GT(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[3].substr(0, 4), "LONG");
    // What the user sees, kept when asked for (a picture for a look under a real display).
    if (const char* ziel = std::getenv("TREV_BILDSCHIRM")) flaeche.grab().save(ziel);
}

}  // namespace
