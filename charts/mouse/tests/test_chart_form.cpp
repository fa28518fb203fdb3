// The handlers behind a real chart form: mouse events sent to Chart1 of a fixture security.
#include "charts/windows/tests/chart_fixture.h"

#include "alarms/grafik_tabelle.h"
#include "alarms/grid_optimiser.h"
#include "alarms/object_hooks.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/vollchart.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/mouse/chart_mausform.h"
#include "charts/mouse/keyhandler.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/tool_state.h"
#include "core/input_boxes.h"
#include "core/program_globals.h"
#include "core/runtime/paths.h"
#include "core/startup_tables.h"
#include "core/testing/event_wait.h"
#include "core/runtime/clock.h"
#include "platform/surface/image_surface.h"

#include <QApplication>
#include <QLabel>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace vxtest {

// Keeps the form and its mouse handling real and replaces only the chart painter and the object
// maker. What a gesture produced can be read from texte and GrafikTabelle.
class ChartMausFormTest : public ChartFensterTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the settings of this class lie
        // inside its lifetime.
        ChartFensterTest::SetUp();
        tix::ResetMausState();
        tix::ResetGrafikTabelle();
        tix::FiboAus.fill(0);
        tix::FiboWerte = {0, 0.146f, 0.236f, 0.382f, 0.5f, 0.618f, 1, 1.618f, 2.618f, 4.236f, 0.79f};
        // Registered before the two assignments that follow, so the test's own hooks are the ones
        // in force.
        tix::RegistriereChartMaus();
        // The painter sets the chart scale at every build: bars 0..100, prices 80..120.
        tix::chart_hooks::Vollchart = [](int16_t, tix::Chart1& f, tix::ChartReihenSatz&, int16_t) { f.Bild().Scale(0, 120, 100, 80); };
        // Stores the object as the real maker would need to, at index GeAnzahl after counting up,
        // but opens no dialog. It captures this fixture, which is why TearDown resets the paint
        // hooks.
        tix::paint_hooks::zeichenobjekt_anlegen = [this](tix::ChartZiel&, int16_t, float x1, float y1, float x2, float y2, int16_t typ,
                                                         std::string& text, int16_t) {
            texte.push_back(text);
            tix::GrafikSatz g;
            g.Schluessel = "DEMO";
            g.Typ = typ;
            g.Zeit1 = x1, g.Wert1 = y1, g.Zeit2 = x2, g.Wert2 = y2, g.Text = text;
            ++tix::GeAnzahl;
            if (static_cast<int32_t>(tix::GrafikTabelle.size()) <= tix::GeAnzahl) tix::GrafikTabelle.resize(static_cast<std::size_t>(tix::GeAnzahl) + 1);
            tix::GrafikTabelle[static_cast<std::size_t>(tix::GeAnzahl)] = g;
        };
    }
    void TearDown() override
    {
        tix::ResetPaintHooks();
        tix::ResetMausState();
        tix::ResetGrafikTabelle();
        tix::SetEingabeHook({});
        ChartFensterTest::TearDown();
    }

    // Turns chart coordinates into form pixels. ScaleHeight is negative because prices grow
    // upwards: price 110 gives (110 - 120) / -40, a quarter of the height from the top.
    QPointF punkt(tix::Chart1& f, double x, double y)
    {
        auto& s = f.Bild();
        return {(x - s.ScaleLeft()) / s.ScaleWidth() * f.width(), (y - s.ScaleTop()) / s.ScaleHeight() * f.height()};
    }
    // knopf is the button that changed, gedrueckt the buttons held after the event: a release has
    // the left button and none held, a move during a drag has no button and the left one held.
    // sendEvent returns only after the handlers have run, so results can be checked at once.
    void maus(tix::Chart1& f, QEvent::Type art, Qt::MouseButton knopf, Qt::MouseButtons gedrueckt, double x, double y)
    {
        const QPointF p = punkt(f, x, y);
        QMouseEvent e(art, p, f.mapToGlobal(p), knopf, gedrueckt, Qt::NoModifier);
        QApplication::sendEvent(&f, &e);
        core::clock::Advance(25);  // past the move throttle (the fixture's clock stands still)
    }
    void ziehen(tix::Chart1& f, double x1, double y1, double x2, double y2)
    {
        maus(f, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x1, y1);
        maus(f, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(f, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x2, y2);
        maus(f, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x2, y2);
    }
    std::vector<std::string> texte;
};

TEST_F(ChartMausFormTest, DraggingOnTheFormDrawsAFibonacciRangeAndATrendChannel)
{
    const int16_t wp = Wertpapier("DEMO");
    // Twelve charts fill the slots up to number 12, so the window number in the proposed file name
    // has two digits.
    for (int i = 1; i <= 12; ++i) tix::oeffne_chart(wp, 0, 0);
    const int16_t n = 12;
    tix::Chart1& f = *tix::ChartForm[n];
    ASSERT_TRUE(f.geladen());
    f.rahmen()->resize(900, 600);
    // Lets the resize take effect first, as punkt computes with the form's current size.
    QApplication::processEvents();
    ASSERT_GT(f.height(), 100) << f.width() << "x" << f.height();
    // Set by hand after the resize, so that the gestures start from the known scale whatever the
    // layout did to the surface.
    f.Bild().Scale(0, 120, 100, 80);
    tix::AktChart[0] = n;

    tix::setze_zmodus(8);
    ziehen(f, 20, 100, 40, 110);
    // One object for each of the eleven values in FiboWerte, none of which is switched off in
    // FiboAus.
    ASSERT_EQ(texte.size(), 11u);
    for (const auto& t : texte) EXPECT_EQ(t.substr(0, 4), "FW:+");

    texte.clear();
    f.Bild().Scale(0, 120, 100, 80);
    tix::setze_zmodus(5);
    ziehen(f, 20, 90, 60, 100);
    // The channel needs a second step after the drag: the mouse moves without a button to set the
    // distance, and a click fixes it.
    maus(f, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 60, 104);
    maus(f, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 60, 104);
    maus(f, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 60, 104);
    ASSERT_EQ(texte.size(), 2u);
    // The base line runs from 90 to 100 and the click at bar 60 lies at 104, 4 above its end, so
    // the parallel line starts at 90 + 4 = 94. The tolerance covers the rounding to pixels.
    EXPECT_NEAR(tix::GrafikTabelle[static_cast<std::size_t>(tix::GeAnzahl)].Wert1, 94, 0.5);
    // Both back at 0 means the gesture is finished and the next press starts a new one.
    EXPECT_EQ(tix::ZeichenPhase, 0);
    EXPECT_EQ(tix::MausBeschaeftigt, 0);

    // "Chart als BMP speichern" proposes chart12.bmp and writes a picture that reads back.
    std::string vorschlag;
    // Accepts the proposed name unchanged and keeps it for the check. The hook refers to a local
    // variable, so TearDown clears it before another test can call it.
    tix::SetEingabeHook([&](const std::string&, const std::string&, const std::string& v) {
        vorschlag = v;
        return v;
    });
    // The negative code reaches chart_bild_sichern as function 144.
    tix::Keyhandler(0, n, -144);
    EXPECT_EQ(vorschlag, "chart12.bmp");
    // Built the same way as in chart_bild_sichern, which puts a name without a leading slash below
    // the program folder.
    const std::string pfad = core::WithSlash(core::StoredToPath(tix::Arbeitsordner)) + "chart12.bmp";
    QImageReader leser(QString::fromStdString(pfad));
    const QImage bild = leser.read();
    EXPECT_FALSE(bild.isNull()) << pfad << " " << leser.errorString().toStdString();
    EXPECT_EQ(bild.width(), f.Bild().PixelWidth());
}

// A range dragged in drawing mode 19 reaches the grid optimiser under its names and opens it.
TEST_F(ChartMausFormTest, AGridOptimisationRangeOpensTheOptimiser)
{
    const int16_t wp = Wertpapier("DEMO");
    tix::oeffne_chart(wp, 0, 0);
    const int16_t n = 1;
    tix::Chart1& f = *tix::ChartForm[n];
    ASSERT_TRUE(f.geladen());
    f.rahmen()->resize(900, 600);
    QApplication::processEvents();
    f.Bild().Scale(0, 120, 100, 80);
    tix::AktChart[0] = n;
    int geoeffnet = 0;
    tix::raster_hooks::OptimierungZeigen = [&] { ++geoeffnet; };
    // Cleared first, so that the later check cannot pass on a value left from before.
    tix::RoFenster = 0;
    tix::setze_zmodus(19);
    ziehen(f, 20, 100, 40, 110);
    // The hook holds a reference to the local counter and is global, so it is removed before the
    // counter goes out of scope.
    tix::raster_hooks::OptimierungZeigen = nullptr;
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(tix::RoFenster, n);
    EXPECT_EQ(tix::RoZeitVon, tix::RasterOptBereich.Von);
    EXPECT_EQ(tix::RoZeitBis, tix::RasterOptBereich.Bis);
    EXPECT_LT(tix::RoZeitVon, tix::RoZeitBis);
    // The base price is that of the press at 100, not that of the release at 110.
    EXPECT_NEAR(tix::RoGrundkurs, 100, 0.5);
    EXPECT_EQ(tix::RoTickVon, 0) << "a time chart has no tick slots";
    EXPECT_TRUE(texte.empty()) << "a range makes no object";
    EXPECT_TRUE(tix::grafik_hooks::TicklinienCheck) << "the object list's tick check reaches the chart mouse";
}

// Counts the paints of one widget: what the user sees drawn anew.
class MalZaehler : public QObject {
public:
    int mal = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++mal;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};

// A chart shows its form with the info picture on screen, also in a slot whose window the user
// closed by its frame before (the slot's form is reused: the frame's close had closed it too, and
// the frame came back empty). "Infofenster Refresh" then draws the picture anew, and
// "Infofenster löschen" takes it off the screen.
TEST_F(ChartMausFormTest, TheInfoPictureIsOnScreenRefreshedAndRemovedAlsoAfterTheFrameWasClosed)
{
    tix::RegistriereVollchart();
    // Replaces the painter just registered, so the chart gets a fixed scale while the rest of the
    // registration stays in force.
    tix::chart_hooks::Vollchart = [](int16_t, tix::Chart1& f, tix::ChartReihenSatz&, int16_t) { f.Bild().Scale(0, 120, 100, 80); };
    const int16_t wp = Wertpapier("DAX");
    tix::InfofensterArt = 1;
    // The second pass depends on the first one, which leaves its chart open in slot 1 for the
    // frame to be closed.
    for (const bool rahmenZu : {false, true}) {
        SCOPED_TRACE(rahmenZu ? "opened again after its frame was closed" : "first opening");
        if (rahmenZu) {
            tix::ChartForm[1]->rahmen()->close();
            QApplication::processEvents();
            // The slot must be free again, or oeffne_chart would use another one and the checks on
            // slot 1 would prove nothing.
            ASSERT_EQ(tix::ChartGeladen[1], 0);
        }
        tix::oeffne_chart(wp, 0, 0);
        tix::Chart1* f = tix::ChartForm[1];
        ASSERT_TRUE(f && f->geladen());
        f->rahmen()->resize(700, 600);
        // The paints caused by opening and resizing must be over before the counter is installed,
        // or they would pass for the refresh.
        ChartsRuhig();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Image1->isVisible());
        EXPECT_TRUE(f->Picture1->isVisible());
        MalZaehler zaehler;
        f->Image1->installEventFilter(&zaehler);
        tix::Keyhandler(0, 1, -84);
        // A repaint may arrive only through the event loop, so the test waits for it instead of
        // checking at once.
        EXPECT_TRUE(WarteBis([&] { return zaehler.mal > 0; })) << "the picture was not drawn anew";
        f->Image1->removeEventFilter(&zaehler);
        tix::Keyhandler(0, 1, -77);
        EXPECT_FALSE(f->Image1->isVisible());
        EXPECT_FALSE(f->Picture1->isVisible());
        // The window record must agree with the screen, so the flag is checked besides the two
        // hidden widgets.
        EXPECT_EQ(tix::ChartFenster[1].Infofenster, 0);
    }
}

}  // namespace vxtest
