/*
 * Checks the marking line against twenty known ticks and the depth flags against two securities,
 * all on the tables themselves. The fixture gives chart window 1 a security with one distinct high
 * and one distinct low, so levels and record numbers can be predicted. The depth editor's tests
 * reuse it for the first security and add a second.
 */
#include <gtest/gtest.h>

#include "addons/dialogs/marking_line.h"
#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using namespace tix;

class MarkierTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        ResetGrafikTabelle();
        wp = NeuesWertpapier("MARK");
        ChartFenster[1] = ChartSatz{};
        ChartFenster[1].WP = wp;
        ChartFenster[1].Intervall = 1;
        ChartFenster[1].IntervallMinuten = 60;
        // Padded with blanks, so the key "MARK" expected below proves that the name is trimmed.
        ChartFenster[1].Name = "MARK                    ";
        for (int i = 0; i < 20; ++i) {
            TickSatz t;
            // Records count from 1: i = 7 makes the high in record 8 and i = 3 the low in record
            // 4.
            t.Kurs = i == 7 ? 101.25f : (i == 3 ? 99.5f : 100.0f);
            t.Volumen = 1;
            // Ticks are one second apart, as a day has 86400 seconds.
            t.Datum = kMontag + 0.4 + i / 86400.0;
            schreib_trade2(wp, t);
        }
    }
    void TearDown() override
    {
        ChartFenster[1] = ChartSatz{};
        ResetGrafikTabelle();
        QuoteFolderTest::TearDown();
    }
    int16_t wp = 0;
};

TEST_F(MarkierTest, UpperThenLowerLineKeepsOneLine)
{
    const MarkierWerte w = markier_ermitteln(1, 20);
    EXPECT_FLOAT_EQ(w.hoch, 101.25f);
    EXPECT_FLOAT_EQ(w.tief, 99.5f);
    EXPECT_EQ(w.satzHoch, 8);
    markier_zeichnen(1, w.hoch, w.satzHoch);
    ASSERT_EQ(GeAnzahl, 1);
    EXPECT_EQ(GrafikTabelle[1].Typ, 2);
    EXPECT_EQ(GrafikTabelle[1].Text, "SL: 101.25");
    // For this line the two ends hold tick records, from the high in 8 to the newest in 20, and
    // not clock times.
    EXPECT_DOUBLE_EQ(GrafikTabelle[1].Zeit1, 8);
    EXPECT_DOUBLE_EQ(GrafikTabelle[1].Zeit2, 20);
    EXPECT_EQ(GrafikTabelle[1].Dicke, 1);
    EXPECT_EQ(GrafikTabelle[1].Schluessel, "MARK");
    // The width is a global, so it is put back to 0 below for later tests.
    MarkierBreite = 2;
    markier_zeichnen(1, w.tief, w.satzTief);
    ASSERT_EQ(GeAnzahl, 1);
    EXPECT_EQ(GrafikTabelle[1].Text, "SL: 99.5");
    EXPECT_EQ(GrafikTabelle[1].Dicke, 3);
    MarkierBreite = 0;
    // No ticks asked: both levels 0.
    const MarkierWerte leer = markier_ermitteln(1, 0);
    EXPECT_EQ(leer.hoch, 0);
    EXPECT_EQ(leer.tief, 0);
}

}  // namespace

#include "addons/dialogs/depth_editor.h"
#include "core/form_placement.h"

#include <QApplication>
#include <QTimer>

namespace {

TEST_F(MarkierTest, DepthFlagsFollowTheSelection)
{
    const int16_t zweites = NeuesWertpapier("ZWEI");
    // Starts with 4 | 1 = 5; clearing the depth flag must leave 1.
    WPTabelle[static_cast<size_t>(zweites)].Optionen = kMarkttiefeFlag | 1;
    const auto zeilen = mt_zeilen();
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].rfind("1 MARK ", 0), 0u);
    mt_uebernehmen(zeilen, {true, false});
    EXPECT_EQ(WPTabelle[static_cast<size_t>(wp)].Optionen & kMarkttiefeFlag, kMarkttiefeFlag);
    EXPECT_EQ(WPTabelle[static_cast<size_t>(zweites)].Optionen, 1);  // other bits stay
    // A security no row names loses its flag.
    mt_uebernehmen({zeilen[1]}, {true});
    EXPECT_EQ(WPTabelle[static_cast<size_t>(wp)].Optionen & kMarkttiefeFlag, 0);
    EXPECT_EQ(WPTabelle[static_cast<size_t>(zweites)].Optionen & kMarkttiefeFlag, kMarkttiefeFlag);
}

// While another modal window is open the editor is shown modally; closed there, it is gone
// (deleted on close) when the menu's call comes back, which must not touch it any more.
TEST_F(MarkierTest, DepthEditorClosedWhileShownModallyIsNotTouchedAfterwards)
{
    ModalOffen = 1;
    bool geschlossen = false;
    // Queued beforehand, because ZeigeMTiefeEdit does not return while the editor is modal; the
    // timer fires inside that wait and closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) geschlossen = w->objectName() == "MTiefeEdit", w->close();
    });
    ZeigeMTiefeEdit();
    // Restored at once, since the count is global and would make later windows modal too.
    ModalOffen = 0;
    EXPECT_TRUE(geschlossen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
