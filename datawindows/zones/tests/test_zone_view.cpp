/*
 * Compares the lines, titles and scan results of the zone windows with exact texts, for securities
 * that each test creates for itself. The line builders are called directly with a table; one test
 * opens ZoneView and ZoneViewKlein and checks that their lists carry the expected lines. The
 * windows take their security from the global ZonenWP, which therefore has to be set before they
 * are constructed.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "data/zones/zone_computation.h"
#include "datawindows/zones/zone_view.h"
#include "core/program_globals.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace zone_view_tests {

using vxtest::Geometrie;

class ZoneViewTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetZonen();
    }
    void TearDown() override
    {
        // Windows still open are closed and gone before the next test shows its own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Set to 1 by the window test; left on, it would show the Test button in later windows.
        tix::Entwicklermodus[0] = 0;
        tix::ResetZonen();
        QuoteFolderTest::TearDown();
    }
    static std::vector<std::string> Zeilen(QListWidget* l)
    {
        std::vector<std::string> z;
        for (int i = 0; i < l->count(); ++i) z.push_back(l->item(i)->text().toStdString());
        return z;
    }
    static bool Hat(const std::vector<std::string>& z, const std::string& zeile)
    {
        return std::find(z.begin(), z.end(), zeile) != z.end();
    }
};

TEST_F(ZoneViewTest, FieldViewShowsRingStateAndZoneZeroOnlyWithoutDatedZones)
{
    const int16_t wp = NeuesWertpapier("FELD");
    tix::ZoneNullFuellen(wp);
    const auto z = tix::ZoneViewZeilen(wp, 2, tix::WPTabelle[wp].Zeitzonen);
    // Twelve lines on ring and session and one blank line come before the first zone block.
    ASSERT_GE(z.size(), 13u);
    EXPECT_EQ(z[0], "Zonen: 0");
    // One blank belongs to the label, the other is the sign place that Str puts before a
    // non-negative number.
    EXPECT_EQ(z[1], "Intervall:  2");
    EXPECT_EQ(z[2], "ZFirst   \t0");
    EXPECT_EQ(z[5], "KInt     \t240");
    EXPECT_EQ(z[6], "KIntJeTag\t2");
    EXPECT_EQ(z[10], "HStartMin\t540");
    EXPECT_EQ(z[11], "HMinDauer\t480");
    EXPECT_EQ(z[12], "");
    // One zone block of 12 lines: zone 0 only.
    EXPECT_EQ(z.size(), 13u + 12u);
    EXPECT_EQ(z[13], "Zone          \t0");
    EXPECT_EQ(z[14], "ZHStartMinuten\t540 09:00");
    // The time is the end of the session, 540 + 480 = 1020 minutes, not the length.
    EXPECT_EQ(z[15], "ZHMinutenDauer\t480 17:00");
    EXPECT_EQ(z[17], "ZKInt         \t240");
    EXPECT_EQ(z[18], "ZKIntJeTag    \t2");
    EXPECT_EQ(z.back(), std::string(20, '-'));
}

TEST_F(ZoneViewTest, ZoneWithoutBarsOfAnIntervalShowsNotUsed)
{
    const int16_t wp = NeuesWertpapier("ZONE");
    tix::ZoneNullFuellen(wp);
    tix::ZonenTabelle& t = tix::WPTabelle[wp].Zeitzonen;
    t.ZAnzahl = 1;
    t.Zone[1].Splitdatum = 45355;  // 04.03.2024
    t.Zone[1].ZHStartMinuten = 540;
    t.Zone[1].ZHMinutenDauer = 600;
    // 540 of 1440 minutes is 0.375 of a day, the fraction expected in the line for interval 1.
    t.Zone[1].ZKDate[1] = 45355 + 540 / 1440.0;
    t.Zone[1].ZKDate[3] = 0;
    const auto eins = tix::ZoneViewZeilen(wp, 1, t);
    const auto drei = tix::ZoneViewZeilen(wp, 3, t);
    EXPECT_TRUE(Hat(eins, "ZKDate        \t45355.375 04.03.2024\t 09:00"));
    EXPECT_TRUE(Hat(drei, "ZKDate        \tnicht verwendet"));
    EXPECT_TRUE(Hat(drei, "Splitdatum    \t45355 04.03.2024\t"));
    EXPECT_TRUE(Hat(drei, "ZHMinutenDauer\t600 19:00"));
    // 13 lines in front, then 12 each for zone 0 and zone 1, 37 in all.
    EXPECT_EQ(drei.size(), 13u + 2u * 12u);
}

TEST_F(ZoneViewTest, WindowsShowTheSecurityOfZonenWP)
{
    tix::Entwicklermodus[0] = 0;
    const int16_t wp = NeuesWertpapier("FENSTER");
    tix::WPTabelle[wp].Bezeichnung = "Fenster AG";
    tix::ZoneNullFuellen(wp);
    tix::ZonenWP = wp;

    auto* gross = new tix::ZoneView;
    EXPECT_EQ(gross->windowTitle().toStdString(), tix::ZoneViewTitel(wp));
    EXPECT_EQ(gross->windowTitle().toStdString().rfind("Zone View  1 ", 0), 0u);
    for (int16_t k = 1; k <= 3; ++k)
        EXPECT_EQ(Zeilen(gross->List1[k]), tix::ZoneViewZeilen(wp, k, tix::WPTabelle[wp].Zeitzonen));
    // The dialog is never shown, so isVisible would be false in either mode; isVisibleTo asks for
    // the button's own state.
    EXPECT_FALSE(gross->Command1->isVisibleTo(gross));
    delete gross;

    tix::Entwicklermodus[0] = 1;
    auto* dev = new tix::ZoneView;
    EXPECT_TRUE(dev->Command1->isVisibleTo(dev));
    delete dev;

    tix::ZoneViewKleinZeigZonen();
    tix::ZoneViewKlein* klein = tix::ZoneViewKleinFenster();
    ASSERT_NE(klein, nullptr);
    EXPECT_EQ(klein->windowTitle(), QStringLiteral("Zonen"));
    EXPECT_EQ(Zeilen(klein->List1), std::vector<std::string>{"30.12.1899\t09:00-17:00 "});
    // The name has 10 characters and is padded to 20; with the separating blank, 11 blanks precede
    // the folder.
    EXPECT_EQ(klein->Label1->text().toStdString(), "WP:Fenster AG           " + tix::WPOrdner[wp]);
    klein->close();
}

TEST_F(ZoneViewTest, SlotScanOfAConsistentRingFindsNoFault)
{
    const int16_t wp = NeuesWertpapier("SCAN");
    const auto e = tix::ZonenSlotScan(wp, 1, 1);
    const int32_t kap = tix::IntervallTabelle[1][wp].Kapazitaet;
    ASSERT_EQ(static_cast<int32_t>(e.zeilen.size()), kap);
    // Each slot is turned into its time and searched again; a fault is a slot that does not come
    // back as itself.
    EXPECT_EQ(e.fehler, 0);
    for (const auto& z : e.zeilen) EXPECT_EQ(z.find("FEHLER"), std::string::npos) << z;
    EXPECT_EQ(e.zeilen[0], " 1 Mo\t260224100000\t 1 ");

    const auto leer = tix::ZonenSlotScan(wp, 1, kap + 1);
    EXPECT_TRUE(leer.zeilen.empty());
    EXPECT_EQ(leer.fehler, 0);
}

TEST_F(ZoneViewTest, TimeScanRefusesAStepOfZeroOrLess)
{
    const int16_t wp = NeuesWertpapier("STEP");
    EXPECT_FALSE(tix::ZonenZeitScan(wp, 1, 60).empty());
    // With such a step the scan time would never pass its end, so the call has to return before
    // its loop.
    for (int32_t schritt : {0, -5}) EXPECT_TRUE(tix::ZonenZeitScan(wp, 1, schritt).empty()) << schritt;
}

}  // namespace zone_view_tests
