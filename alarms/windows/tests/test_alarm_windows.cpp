// The alarm windows driven offscreen through their buttons: the drawing-object editor with its
// alarm bits, stop text, pen limits, fill list, colours and quick buttons; the alarm list
// showing and clicking its lines; the target window taking a typed limit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QApplication>
#include <QKeyEvent>

#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"
#include "alarms/object_editor.h"
#include "alarms/price_limits.h"
#include "alarms/windows/alarm_windows.h"
#include "alarms/windows/grafik_einstell.h"
#include "charts/windows/tool_state.h"
#include "core/boxes.h"
#include "core/main_window_face.h"
#include "core/runtime/number_text.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "core/testing/notice_capture.h"
#include "data/testing/quote_folder_test.h"
#include "realtime/tick_intake.h"

namespace {

// Keys as the user types them (the change and finish signals of a typed text).
void taste(QWidget* w, int key, const QString& text = {})
{
    // sendEvent delivers synchronously, so the widget has handled the press and the release when
    // this helper returns.
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
}
void tippe(QWidget* w, const QString& text)
{
    // The character code doubles as the key code. For digits the two agree, as Qt::Key_0 is 0x30
    // like '0'.
    for (QChar c : text) taste(w, c.unicode(), QString(c));
}

class Editor : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the editor state is reset, and only then is the
        // record filled, since the editor works on globals shared by all tests. Tests change
        // single fields of this record and count on the rest.
        QuoteFolderTest::SetUp();
        tix::ResetGrafikEditor();
        tix::YOffset = 0;
        auto& g = tix::GeEditSatz;
        g.Schluessel = "DAX";
        g.Typ = 2;
        // Day numbers with the time as fraction: 45355.5 is 4 March 2024, 12:00.
        g.Zeit1 = 45355.5;
        g.Wert1 = 4000;
        g.Zeit2 = 45356.5;
        g.Wert2 = 4100;
        g.Farbe = -1;
        g.Farbe2 = -1;
    }
    void TearDown() override
    {
        tix::ResetGrafikEditor();
        QuoteFolderTest::TearDown();
    }
};

TEST_F(Editor, AlarmBitsStopTextAndPen)
{
    // The low two bits of the alarm bits are the index in the alarm list, and 4 is the once box: 6
    // shows entry 2 with the box checked, 4 shows entry 0 with it checked. A "_STOP" text follows
    // the new first price as long as any bit is set; with bits 0 it keeps 3990 although the price
    // becomes 3995. The pen is held to 0..10, so 25 is stored as 10 and -1 as 0.
    struct Fall {
        int16_t bits;
        const char* text;
        int16_t dicke;
        const char* neuerWert1;
        int16_t bitsDanach;
        const char* textDanach;
        int16_t dickeDanach;
    } faelle[] = {
        {6, "L/XS", 3, "4000", 6, "L/XS", 3},
        {4, "_STOP 3990", 25, "4005.5", 4, "_STOP 4005.5", 10},  // once without kind still renames
        {2, "_STOP 3990", -1, "3995", 2, "_STOP 3995", 0},
        {0, "_STOP 3990", 1, "3995", 0, "_STOP 3990", 1},
    };
    for (const Fall& f : faelle) {
        tix::GeEditSatz.AlarmBits = f.bits;
        tix::GeEditSatz.Text = f.text;
        tix::GeEditSatz.Dicke = f.dicke;
        // Created after the record is set, because the dialog's fields show the record as it was
        // at construction.
        tix::GrafikEinstell d;
        EXPECT_EQ(d.alarm->currentIndex(), f.bits & 3);
        EXPECT_EQ(d.einmal->isChecked(), (f.bits & 4) != 0);
        EXPECT_EQ(d.dicke->currentText().toInt(), std::clamp<int>(f.dicke, 0, 10));
        EXPECT_EQ(d.schluessel->text(), "WP: DAX");
        // The coordinate fields run time 1, price 1, time 2, price 2, so index 1 is the first
        // price.
        d.koordinaten[1]->setText(f.neuerWert1);
        d.ok->click();
        // 0 stands for a confirmed dialog, -1 for an aborted one.
        EXPECT_EQ(tix::GeAbbruch, 0);
        EXPECT_EQ(tix::GeEditSatz.AlarmBits, f.bitsDanach);
        EXPECT_EQ(tix::GeEditSatz.Text, f.textDanach);
        EXPECT_EQ(tix::GeEditSatz.Dicke, f.dickeDanach);
        EXPECT_EQ(tix::GeLetzteEinstellung.Text, f.textDanach);
    }
}

// The time anchors read as date and time, not as day numbers ("46372.8895833333"); a field left
// alone keeps its exact value, a typed date and time is taken, and a tick-anchored object keeps
// its tick numbers.
TEST_F(Editor, TimeAnchorsAreShownAsDateAndTime)
{
    tix::GeEditSatz.Zeit1 = 46372.8895833333;
    tix::GeEditSatz.Zeit2 = 45356.5;
    struct Fall {
        // A factor other than 0 marks a tick-anchored object, whose anchors are shown as plain
        // numbers with a leading blank in place of the sign.
        int16_t tickFaktor;
        const char* zeit1;
        const char* zeit2;
        const char* neu2;
        // 06.03.24 is day 45357 and 09:30 adds 9.5/24. A plain day number typed into a date field
        // is taken as well.
        double zeit2Danach;
    } const faelle[] = {
        {0, "16.12.26 21:21:00", "05.03.24 12:00:00", "06.03.24 09:30", 45357.0 + 9.5 / 24},
        {0, "16.12.26 21:21:00", "05.03.24 12:00:00", "45357.25", 45357.25},
        {5, " 46372.8895833333", " 45356.5", "45380", 45380},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.neu2);
        tix::GeEditSatz.TickFaktor = f.tickFaktor;
        // Both times are set anew in each round, since the OK of the round before has written its
        // typed time into the record.
        tix::GeEditSatz.Zeit1 = 46372.8895833333;
        tix::GeEditSatz.Zeit2 = 45356.5;
        tix::GrafikEinstell d;
        EXPECT_EQ(d.koordinaten[0]->text().toStdString(), f.zeit1);
        EXPECT_EQ(d.koordinaten[2]->text().toStdString(), f.zeit2);
        d.koordinaten[2]->setText(f.neu2);
        d.ok->click();
        EXPECT_EQ(tix::GeEditSatz.Zeit1, 46372.8895833333);  // left alone: not rounded to the second
        // The tolerance of 1e-7 days is under a hundredth of a second, enough for the rounding of
        // a time of day.
        EXPECT_NEAR(tix::GeEditSatz.Zeit2, f.zeit2Danach, 1e-7);
    }
}

// A coordinate or offset the guard refuses keeps the object's value, is named in one notice and
// the editor stays open showing the value in force.
TEST_F(Editor, CoordinatesAndOffsetOutsideTheirRangeAreRefused)
{
    vxtest::Hinweise hinweise;
    struct Fall {
        std::size_t feld;
        std::string text;
        const char* genannt;
    };
    // 1e39 fits a double but not a float, whose limit is about 3.4e38, while 400 nines exceed even
    // a double. The third member is only the beginning of the expected notice, which is why "Wert
    // 2 999" suffices for the long number.
    const std::vector<Fall> faelle = {
        {1, "1e39", "Wert 1 1e39 ist zu groß"},       {3, "-1e39", "Wert 2 -1e39 ist zu klein"},
        {1, "abc", "Wert 1 abc ist keine Zahl"},      {3, std::string(400, '9'), "Wert 2 999"},
        {0, "1e39", "Tag 1 1e39 ist zu groß"},        {2, "99.99.99 99:99", "Tag 2 99.99.99 99:99 ist kein Zeitpunkt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.genannt);
        hinweise.texte.clear();
        // 7 is a marker that neither OK (0) nor abort (-1) would leave, so finding it again proves
        // that the dialog did not end.
        tix::GeAbbruch = 7;
        tix::GrafikEinstell d;
        // The text is remembered as the dialog formatted it, because a refusal must bring back
        // exactly this display.
        const QString vorher = d.koordinaten[f.feld]->text();
        d.koordinaten[f.feld]->setText(QString::fromStdString(f.text));
        d.ok->click();
        EXPECT_EQ(tix::GeAbbruch, 7);  // not closed
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.koordinaten[f.feld]->text(), vorher);
        EXPECT_EQ(tix::GeEditSatz.Wert1, 4000);
        EXPECT_EQ(tix::GeEditSatz.Wert2, 4100);
        EXPECT_DOUBLE_EQ(tix::GeEditSatz.Zeit1, 45355.5);
        EXPECT_DOUBLE_EQ(tix::GeEditSatz.Zeit2, 45356.5);
        // An ASSERT, because the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(hinweise.texte.size(), 1u);
        // rfind with start position 0 matches only at the beginning, so this tests for a prefix.
        EXPECT_EQ(hinweise.texte[0].rfind(f.genannt, 0), 0u) << hinweise.texte[0];
    }
    // "Y-Offset:" of 1e39 moves no line; a sound offset moves both.
    tix::GrafikEinstell d;
    // All three texts go through the same open dialog, so each round also shows that the refusal
    // before it left the fields usable.
    for (const char* falsch : {"1e39", "-1e39", "abc"}) {
        hinweise.texte.clear();
        d.yOffset->setText(falsch);
        d.hoch->click();
        EXPECT_EQ(d.koordinaten[1]->text(), " 4000") << falsch;
        EXPECT_EQ(d.koordinaten[3]->text(), " 4100") << falsch;
        EXPECT_EQ(tix::YOffset, 0) << falsch;
        ASSERT_EQ(hinweise.texte.size(), 1u) << falsch;
        EXPECT_EQ(hinweise.texte[0].rfind(std::string("Y-Offset: ") + falsch, 0), 0u) << hinweise.texte[0];
        EXPECT_EQ(d.yOffset->text(), " 0");
    }
    d.yOffset->setText("999999999");
    hinweise.texte.clear();
    d.hoch->click();
    EXPECT_EQ(hinweise.texte.size(), 1u);  // 4000 + 999999999 lies beyond any price
    EXPECT_EQ(d.koordinaten[1]->text(), " 4000");
    // Down subtracts the offset from both prices: 4000 - 2.5 = 3997.5 and 4100 - 2.5 = 4097.5.
    d.yOffset->setText("2.5");
    d.runter->click();
    EXPECT_EQ(d.koordinaten[1]->text(), "3997.5");
    EXPECT_EQ(d.koordinaten[3]->text(), "4097.5");
}

TEST_F(Editor, FillListAndTypes)
{
    tix::GeEditSatz.Typ = 13;
    tix::GeEditSatz.Fuellung = 3;
    {
        tix::GrafikEinstell d;
        // Needed because isVisible() stays false for children of a window that was never shown.
        d.show();
        EXPECT_TRUE(d.fuellung->isVisible());
        EXPECT_EQ(d.fuellung->currentIndex(), 3);
        const int hoch = d.height();
        // The list starts at type 1, so index 1 is type 2, which has no fill list, and the window
        // shrinks by its space. Index 19 below is stored as type 20.
        d.typ->setCurrentIndex(1);
        EXPECT_FALSE(d.fuellung->isVisible());
        EXPECT_LT(d.height(), hoch);
        d.typ->setCurrentIndex(19);
        d.okZoom->click();
    }
    EXPECT_EQ(tix::GeEditSatz.Typ, 20);
    EXPECT_EQ(tix::GeZoomNachOK, 1);
}

TEST_F(Editor, AbortKeepsTheObjectButNotPickedColours)
{
    tix::GrafikEinstell d;
    d.koordinaten[1]->setText("1");
    d.text->setCurrentText("XS");
    // A click on the second palette's first cell of row 2 (white).
    d.PaletteKlick(2, 1 + 2, 16 + 2);
    d.abbruch->click();
    EXPECT_EQ(tix::GeAbbruch, -1);
    EXPECT_EQ(tix::GeEditSatz.Wert1, 4000);
    EXPECT_EQ(tix::GeEditSatz.Text, "");
    EXPECT_EQ(tix::GeEditSatz.Farbe2, 0xFFFFFF);
    EXPECT_EQ(tix::GeEditSatz.Farbe, -1);
    // Outside the picture nothing is taken; a border gives the border colour.
    EXPECT_EQ(tix::GrafikEinstell::PalettenFarbe(-1, 3), -2);
    EXPECT_EQ(tix::GrafikEinstell::PalettenFarbe(2, 2), 0);
    EXPECT_EQ(tix::GrafikEinstell::PalettenFarbe(2 + 15 * 2, 2), 0x000080);  // 800000 as red in the low byte
}

TEST_F(Editor, ClosingTheWindowIsAnAbort)
{
    // Set to the OK value first, so that the -1 below can only come from closing the window.
    tix::GeAbbruch = 0;
    tix::GrafikEinstell d;
    d.show();
    d.close();
    EXPECT_EQ(tix::GeAbbruch, -1);
}

TEST_F(Editor, QuickButtonsSnapAndOffset)
{
    {
        tix::GrafikEinstell d;
        // isHidden() is asked because this dialog is never shown; isVisible() would be false
        // whether or not snapping is offered.
        EXPECT_TRUE(d.fang1->isHidden());  // no snap offered
        d.dn1x->click();
    }
    // The quick button fills in kind, once box and text and stores them without a click on OK.
    EXPECT_EQ(tix::GeEditSatz.AlarmBits, 1 | 4);
    EXPECT_EQ(tix::GeEditSatz.Text, "S/XL");

    // These snap values are exact in a float, so the comparisons below need no tolerance.
    tix::FangZeit1 = 45355.25f;
    tix::FangWert1 = 3999.5f;
    tix::FangZeit2 = 45356.75f;
    tix::FangWert2 = 4101;
    {
        tix::GrafikEinstell d;
        EXPECT_FALSE(d.fang1->isHidden());
        d.yOffset->setText("10");
        // The key appends to the "10" already there, giving 100, and 4000 + 100 is the 4100
        // expected next.
        taste(d.yOffset, Qt::Key_0, "0");  // typed: 100
        d.hoch->click();
        EXPECT_EQ(d.koordinaten[1]->text(), "4100");
        d.alarmAus->click();
        // OK with snap takes the snap prices over the shifted ones: 3999.5 is stored, not 4100.
        d.okFang->click();
    }
    EXPECT_EQ(tix::YOffset, 100);
    EXPECT_EQ(tix::GeEditSatz.Wert1, 3999.5f);
    EXPECT_EQ(tix::GeEditSatz.Wert2, 4101);
    // The bits were 5 from the quick button; clearing the kind leaves 4.
    EXPECT_EQ(tix::GeEditSatz.AlarmBits, 4);  // "Alarm AUS" leaves the once box
    EXPECT_EQ(tix::GeEditSatz.Text, "");

    tix::ZModusWechsel = -1;
    {
        tix::GrafikEinstell d;
        // The offset is global, so a newly opened dialog starts with the last one used.
        EXPECT_EQ(d.yOffset->text(), " 100");
        d.immerOk->click();
    }
    EXPECT_EQ(tix::GeImmerOK, -1);
    EXPECT_EQ(tix::ZModusWechsel, 0);
    EXPECT_EQ(tix::GeZoomNachOK, 0);
}

// ---------------------------------------------------------------- the alarm list and alarm1

class Fenster : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // List, limits and window marks are global and would otherwise carry over from one test to
        // the next.
        tix::ResetAlarmliste();
        tix::ResetKurslimits();
        tix::LinienalarmOffen = tix::AlarmFensterBits = 0;
    }
    void TearDown() override
    {
        // The window is shared and outlives the test, so it is hidden before its list is emptied.
        tix::LinienalarmFenster().hide();
        tix::ResetAlarmliste();
        tix::ResetKurslimits();
        tix::LinienalarmOffen = tix::AlarmFensterBits = 0;
        QuoteFolderTest::TearDown();
    }
};

TEST_F(Fenster, AlarmListShowsAndClicks)
{
    tix::Linienalarm& f = tix::LinienalarmFenster();
    tix::alarm_hooks::Alarmliste = &f;
    // The stored place lies far off any usual screen; the window must still not open beyond the
    // right edge.
    tix::AlarmlisteOben = 30000;
    tix::AlarmlisteLinks = 30000;
    tix::AlarmlisteHoehe = 1500;
    tix::AlarmlisteBreite = 6000;
    tix::AlarmlisteLaden(true);
    EXPECT_EQ(tix::LinienalarmOffen, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_LE(f.geometry().x(), f.screen()->geometry().width());
    // The line carries its source ':' and chart number 3, and the click below must hand this
    // number to the hook.
    tix::ListeOben({": 3 DAX/60 S", ':', 3});
    ASSERT_EQ(f.List1->count(), 1);
    EXPECT_EQ(f.List1->item(0)->text(), ": 3 DAX/60 S");
    int16_t aus = -1;
    tix::alarm_hooks::ChartAlarmAus = [&](int16_t n, char) { aus = n; };
    // The click asks before it switches the alarm off, so the question is answered with yes here.
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return tix::kAntwortJa; });
    emit f.List1->itemClicked(f.List1->item(0));
    EXPECT_EQ(aus, 3);
    // With its only line gone, the list closes itself.
    EXPECT_EQ(tix::LinienalarmOffen, 0);
    EXPECT_FALSE(f.isVisible());
    tix::SetFrageHook(nullptr);
    // The lambda refers to a local variable of this test, so it must not stay installed.
    tix::alarm_hooks::ChartAlarmAus = nullptr;
}

// With no place of its own the alarm list opens along the lower edge of the main window's chart
// area, not over its menus; closed and opened again it comes back where it was left.
TEST_F(Fenster, TheAlarmListOpensBelowTheMenusAndComesBackWhereItWasLeft)
{
    QMainWindow haupt;
    haupt.menuBar()->addMenu(QStringLiteral("&Datei"));
    auto* bereich = new QMdiArea;
    // The main window takes ownership of the area, so nothing here deletes it.
    haupt.setCentralWidget(bereich);
    haupt.setGeometry(60, 40, 700, 500);
    haupt.show();
    // Layout and window position settle only in the event loop, so measuring earlier would give
    // wrong rectangles.
    QApplication::processEvents();
    tix::haupt_hooks::Bereich = [bereich] { return bereich; };
    tix::Linienalarm& f = tix::LinienalarmFenster();
    tix::alarm_hooks::Alarmliste = &f;
    // Four zeros mean that no place has been stored.
    tix::AlarmlisteOben = tix::AlarmlisteLinks = tix::AlarmlisteHoehe = tix::AlarmlisteBreite = 0;
    tix::AlarmlisteLaden(true);
    QApplication::processEvents();
    // The viewport is converted to screen coordinates to be comparable with the list's frame,
    // which includes the title bar.
    const QRect innen(bereich->viewport()->mapToGlobal(QPoint(0, 0)), bereich->viewport()->size());
    const QRect g = f.frameGeometry();
    EXPECT_TRUE(innen.contains(g)) << "over the menus or beside the chart area: " << g.x() << "," << g.y() << " "
                                   << g.width() << "x" << g.height();
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
    // Moved off its default place, so that reopening there can only come from the remembered
    // position.
    f.move(f.x() + 30, f.y() - 40);
    QApplication::processEvents();
    const QRect verlassen = f.geometry();
    f.close();
    ASSERT_EQ(tix::LinienalarmOffen, 0);
    tix::AlarmlisteLaden(true);
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), verlassen);
    // The hook holds a pointer to the area, which dies with the main window at the end of this
    // test.
    tix::haupt_hooks::Bereich = nullptr;
}

TEST_F(Fenster, TargetWindowTakesATypedLimit)
{
    tix::LimitTabelle[0] = {};
    const int16_t wp = NeuesWertpapier("DAX");
    // The limit table is sized for the existing securities before the new one's entry is written.
    tix::DimensioniereLimits(tix::WPAnzahl[1]);
    tix::LimitTabelle[static_cast<size_t>(wp)] = {100, 90, 1};
    // The same connection that registration makes; it lets the limit check below refresh the
    // window.
    tix::limit_hooks::Aktualisieren = [](int16_t art) { tix::LimitAlarmFensterVon(art).Zeigen(); };
    // The target is 100, so a price of 101 reaches it.
    tix::KurslimitPruefen(wp, 101);
    tix::LimitAlarmFenster& f = tix::LimitAlarmFensterVon(1);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 10);
    // The first tick comes at once.
    for (int i = 0; i < 100 && f.windowTitle() != "ZIEL DAX 101"; ++i) {
        QThread::msleep(5);
        QApplication::processEvents();
    }
    EXPECT_EQ(f.windowTitle(), "ZIEL DAX 101");
    EXPECT_EQ(f.Text1->text(), " 100");
    // Typing 4800 stores nothing per key; leaving the field takes 4800.
    f.Text1->setFocus();
    // Selecting everything makes the first key replace the old " 100" instead of adding to it.
    f.Text1->selectAll();
    tippe(f.Text1, "4800");
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(wp)].Zielkurs, 100);
    // The window's timer must rest while a text is being typed.
    EXPECT_FALSE(f.Timer1->isActive());
    // Return ends the editing of a line edit, which is the moment the typed value is stored.
    taste(f.Text1, Qt::Key_Return);
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(wp)].Zielkurs, 4800);
    f.Command1->click();
    EXPECT_EQ(tix::AlarmFensterBits, 0);
    tix::limit_hooks::Aktualisieren = nullptr;
}

}  // namespace
