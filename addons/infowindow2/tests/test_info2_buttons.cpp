#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "addons/infowindow2/info2_buttons.h"
#include "addons/infowindow2/info2_editor.h"
#include "addons/infowindow2/info2_styles.h"
#include "charts/chart_record.h"
#include "charts/mouse/mouse_state.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/testing/program_folder_test.h"

namespace {

using namespace tix;

class Info2KnopfTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Info2Stile = {};
        Loadstyles("I2_styles3.dat");
        ChartFenster[4] = ChartSatz{};
        ChartFenster[7] = ChartSatz{};
    }
    void TearDown() override
    {
        SetFrageHook(nullptr);
        ChartFenster[4] = ChartSatz{};
        ChartFenster[7] = ChartSatz{};
        Info2Einrahmen = 0;
        ProgramFolderTest::TearDown();
    }
};

TEST_F(Info2KnopfTest, SizeButtonCyclesAndCloseButtonHidesTheWindow)
{
    ChartSatz& c = ChartFenster[4];
    Info2Schieben = 0;
    for (int16_t erwartet : {-1, -2, 0}) {
        info2_klick(4, 7, 1, 5);
        EXPECT_EQ(c.Info2Zustand, erwartet);
    }
    EXPECT_EQ(Info2Schieben, 1);  // every click marks the placement for the chart's mouse-up
    c.Info2Zustand = 3;  // other values stay
    info2_klick(4, 7, 1, 5);
    EXPECT_EQ(c.Info2Zustand, 3);
    c.Info2StilNr = 2;
    info2_klick(4, 8, 1, 5);
    EXPECT_EQ(c.Info2StilNr, -1);
    // A window number beyond the table touches nothing.
    info2_klick(31, 8, 1, 5);
}

TEST_F(Info2KnopfTest, NextIntervalStepsIntervalsAndMergeFactors)
{
    ChartSatz& c = ChartFenster[4];
    struct Fall {
        int16_t intervall, verdichtung, knopf, intervallNeu;
    } faelle[] = {{3, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}, {1, 0, 2, 1}};
    for (const Fall& f : faelle) {
        c.Intervall = f.intervall;
        c.Verdichtung = f.verdichtung;
        c.Bauart = 5;
        info2_klick(4, 3, f.knopf, 0);
        EXPECT_EQ(c.Intervall, f.intervallNeu) << f.intervall << " " << f.knopf;
        EXPECT_EQ(c.Bauart, 0);
    }
}

TEST_F(Info2KnopfTest, TooltipsOfTheRowTheGripAndTheStyle)
{
    ChartFenster[4].Info2StilNr = 3;
    EXPECT_EQ(info2_tooltip(4, 5, 10, 180), "Vor/Zurück (Shift=schnell)");
    EXPECT_EQ(info2_tooltip(4, 21 * 8 + 5, 10, 190), "Infofenster schliessen");
    EXPECT_EQ(info2_tooltip(4, 178, 30, 180), " Breite verändern");
    EXPECT_EQ(info2_tooltip(4, 50, 30, 180), "Stil 3");
}

TEST_F(Info2KnopfTest, CopyingToHigherStylesLeavesTheLowerOnes)
{
    Info2Stile[5].Felder[1].Vortext = "fünf";
    Info2Stile[2].Felder[1].Vortext = "zwei";
    info2_stil_kopieren(5, false);
    EXPECT_EQ(Info2Stile[15].Felder[1].Vortext, "fünf");
    EXPECT_EQ(Info2Stile[5].Felder[1].Vortext, "fünf");
    EXPECT_EQ(Info2Stile[4].Felder[1].Vortext, Info2Stile[0].Felder[1].Vortext);
    EXPECT_EQ(Info2Stile[2].Felder[1].Vortext, "zwei");
    info2_stil_kopieren(5, true);
    EXPECT_EQ(Info2Stile[0].Felder[1].Vortext, "fünf");
}

TEST_F(Info2KnopfTest, PaletteColoursAndBevels)
{
    // Swatch centres of both rows, and the bevel's grey, white and black.
    EXPECT_EQ(gibfont_palettenfarbe(2 + 7, 2 + 7), 0);
    EXPECT_EQ(gibfont_palettenfarbe(2 + 16 * 2 + 7, 2 + 7), 128);
    EXPECT_EQ(gibfont_palettenfarbe(2 + 16 * 13 + 7, 18 + 7), 255 | (128 << 8) | (64 << 16));
    EXPECT_EQ(gibfont_palettenfarbe(2 + 16 * 6 + 7, 18 + 7), 255 << 16);
    EXPECT_EQ(gibfont_palettenfarbe(2, 2), 128 | (128 << 8) | (128 << 16));
    EXPECT_EQ(gibfont_palettenfarbe(3, 3), 0xFFFFFF);
    EXPECT_EQ(gibfont_palettenfarbe(4, 4), 0);
    EXPECT_EQ(gibfont_palettenfarbe(228, 0), -1);
}

TEST_F(Info2KnopfTest, EditorFollowsTheChartAndEditsTheStyle)
{
    ChartFenster[7].Info2StilNr = 3;
    ZeigeInfo2Edit(3, 7);
    auto* e = new Info2Edit;  // a second editor of its own, driven directly
    e->WLCombo1->setCurrentIndex(3);
    EXPECT_EQ(e->AktStil, 3);
    Info2Edit::Merkchart = 7;
    e->WLCombo1->setCurrentIndex(5);
    EXPECT_EQ(ChartFenster[7].Info2StilNr, 5);
    // Unticking a shown row hides its sample and shortens the style at once.
    int k = 1;
    while (k <= 10 && Info2Stile[5].Felder[static_cast<size_t>(k)].Gezeigt == 0) ++k;
    ASSERT_LE(k, 10);
    const int32_t hoehe = Info2Stile[5].Hoehe;
    e->WLCheck1[static_cast<size_t>(k)]->click();
    EXPECT_EQ(Info2Stile[5].Felder[static_cast<size_t>(k)].Gezeigt, 0);
    EXPECT_LT(Info2Stile[5].Hoehe, hoehe);
    // "Hol Backup": the rows show the backup, so saving them keeps it.
    Savestyles("i2_styles3.bak");
    Info2Stile[5].Felder[static_cast<size_t>(k)].Gezeigt = 1;
    e->hol_backup();
    e->savesettings();
    EXPECT_EQ(Info2Stile[5].Felder[static_cast<size_t>(k)].Gezeigt, 0);
    // "Default" asks first.
    SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return 7; });
    Info2Stile[0].Breite = 999;
    e->vorgabe();
    EXPECT_EQ(Info2Stile[0].Breite, 999);
    SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return 6; });
    e->vorgabe();
    EXPECT_NE(Info2Stile[0].Breite, 999);
    e->Check1->click();
    e->savesettings();
    EXPECT_EQ(Info2Einrahmen, 1);
    e->close();
    EXPECT_EQ(Info2Edit::Merkchart, 0);
}

}  // namespace

#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>

#include "addons/infowindow2/info2_drawing.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "core/settings_globals.h"
#include "addons/testing/chart_area_test.h"

namespace {

class Info2BoxTest : public vxtest::ChartBereichTest {
protected:
    void SetUp() override
    {
        ChartBereichTest::SetUp();
        tix::chart_hooks::info2_init = tix::info2_init;
        tix::Info2Stile = {};
        tix::Loadstyles("I2_styles3.dat");
        tix::InfofensterArt = 2;
    }
    void TearDown() override
    {
        tix::chart_hooks::info2_init = nullptr;
        tix::InfofensterArt = 0;
        ChartBereichTest::TearDown();
    }
    static void klick(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton)
    {
        QMouseEvent ab(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &ab);
        QMouseEvent auf(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), b, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &auf);
    }
};

TEST_F(Info2BoxTest, TheBoxOfAChartTakesItsPlaceAndAnswersItsButtons)
{
    const int16_t wp = NeuesWertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    tix::Chart1* f = tix::ChartForm[1];
    ASSERT_NE(f, nullptr);
    tix::ChartSatz& c = tix::ChartFenster[1];
    c.Info2StilNr = 0;
    c.Info2X = 40;
    c.Info2Y = -30;  // the absolute value counts
    f->Move(0, 0, 9000, 6000);
    QCoreApplication::processEvents();
    tix::info2_init(1);
    EXPECT_EQ(f->P1->pos(), QPoint(40, 30));
    EXPECT_EQ(f->P1->width(), tix::Info2Stile[0].Breite);
    EXPECT_EQ(f->P1->height(), tix::Info2Stile[0].Hoehe);
    klick(f->P1, 21 * 7 + 5, 10);  // size button: the row only
    EXPECT_EQ(c.Info2Zustand, -1);
    EXPECT_EQ(f->P1->height(), 23);
    // Dragging below the row sets the style's width.
    klick(f->P1, 250, 15);
    klick(f->P1, 21 * 7 + 5, 10);
    klick(f->P1, 21 * 7 + 5, 10);
    EXPECT_EQ(c.Info2Zustand, 0);
    klick(f->P1, 21 * 8 + 5, 10);  // close
    EXPECT_EQ(c.Info2StilNr, -1);
    EXPECT_FALSE(f->P1->isVisible());
}

}  // namespace
