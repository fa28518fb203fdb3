/*
 * Checks the chart settings dialog and the small tools around it, mostly as plain logic: an
 * EinstellDialog keeps its controls in maps keyed by control name, so a test sets a text or index,
 * calls the handler and reads the result. Some tests drive the real Qt form instead. The base
 * fixture opens three charts of one security and replaces window placement, drawing and chart
 * building with recorders; derived fixtures add file dialogs and side files. The usual order is
 * Laden(), then init() or Timer(), then the controls. Hooks and menu targets are global, so what a
 * test sets must be taken out again.
 */
#include "charts/palettes/palette_table.h"
#include "core/runtime/text_trim.h"
#include "charts/chart_record.h"
#include "charts/chart_formulas.h"
#include "data/quotes/time_grid.h"
#include "core/runtime/text_file.h"
#include "core/runtime/number_text.h"
#include "core/runtime/clock.h"
#include "charts/windows/chart_build.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/vollchart.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/settings/einstell_form.h"
#include "charts/settings/einstell_logik.h"
#include "charts/settings/pane_tools.h"
#include "charts/settings/popup_menus.h"
#include "charts/settings/printer_choice.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/tests/setup_fixture.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/chart_timer.h"
#include "core/file_helpers.h"
#include "core/testing/notice_capture.h"
#include "core/testing/reader_damage.h"
#include "core/damaged_files.h"
#include "core/settings_globals.h"
#include "intake/intake_globals.h"
#include "core/startup_tables.h"
#include "charts/windows/chart_form.h"
#include "data/quotes/pane_split.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/menu_handlers.h"
#include "core/menu_targets.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QScreen>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <functional>

namespace {

using tix::ChartFenster;
using tix::EinstellDialog;
using tix::Indikatoren;

// The common ground of the dialog tests. The recorders (gesetzt, gezeichnet, gebaut) let a test
// assert not just that something happened but how often, which is how double loads and needless
// rebuilds show up.
class EinstellTest : public vxtest::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // Type p sits in row p and is called "Typ" plus its number, so captions can be predicted.
        // IndikatorFolge leads from row to type and IndikatorPos from type to row; a test that
        // reorders one has to keep the other as its inverse where both are read.
        for (int p = 0; p < tix::kIndikatorTypen; ++p) {
            tix::IndikatorFolge[static_cast<std::size_t>(p)] = static_cast<int16_t>(p);
            tix::IndikatorPos[static_cast<std::size_t>(p)] = static_cast<int16_t>(p);
            tix::IndikatorNamen[static_cast<std::size_t>(p)] = "Typ" + std::to_string(p);
        }
        wp = Wertpapier("DAX");
        // The charts become windows 1 to 3, and the middle one is made active, so code that falls
        // back to the first or last window by mistake is noticed.
        for (int i = 0; i < 3; ++i) tix::oeffne_chart(wp, 0, 0);
        tix::AktChart[0] = 2;
        namespace h = tix::einstell_dialog_hooks;
        h::HoleChartPlatz = [this](int16_t, tix::ChartPlatzSatz& p) {
            ++geladen;
            p = platz;
            return true;
        };
        // Each placement is recorded instead of carried out. Tests read the list in order: the
        // move under the dialog first, the return to the old place last.
        h::SetzeChartPlatz = [this](int16_t, const tix::ChartPlatzSatz& p) { gesetzt.push_back(p); };
        // The area is 15000 by 9000 twips, or 1000 by 600 pixels at 15 twips each. With the dialog
        // 6000 high a strip of 3000 stays free below it.
        h::Hauptflaeche = [](float& b, float& hh) {
            b = 15000;
            hh = 9000;
        };
        h::DialogAussenHoehe = [] { return 6000.0f; };
        h::DialogInnenHoehe = [] { return 5600.0f; };
        h::Zeichnen = [this](int16_t) { ++gezeichnet; };
        // An open dialog raises this counter, and some tests end with the dialog still open, so
        // the value is kept and put back in TearDown().
        alarmVorher = tix::AlarmNichtVorne;
        // The real redraw entry, so that a redraw is a counted build.
        tix::intake_hooks::chart_auffrischen = [](int16_t w, int16_t n) { tix::panels::chart_auffrischen(w, n); };
        tix::GLMC_aufruf = [this](int16_t) { ++gebaut; };
    }
    // The hooks capture this fixture, so they must be gone before it is destroyed; a later call
    // would reach a dead object. ImmerSichern and EinstellSlot are reset because tests here change
    // them.
    void TearDown() override
    {
        namespace h = tix::einstell_dialog_hooks;
        h::HoleChartPlatz = nullptr;
        h::SetzeChartPlatz = nullptr;
        h::Hauptflaeche = nullptr;
        h::DialogAussenHoehe = h::DialogInnenHoehe = nullptr;
        h::Zeichnen = nullptr;
        tix::intake_hooks::chart_auffrischen = nullptr;
        tix::GLMC_aufruf = nullptr;
        tix::AlarmNichtVorne = alarmVorher;
        tix::ImmerSichern = 0;
        tix::EinstellSlot = 0;
        SetupTest::TearDown();
    }
    tix::ChartSatz& chart(int n) { return ChartFenster[static_cast<std::size_t>(n)]; }

    int16_t wp = 0;
    int geladen = 0, gezeichnet = 0, gebaut = 0;
    int16_t alarmVorher = 0;
    // The place a chart reports: left, top, width, height in twips, and window state 2, maximised.
    tix::ChartPlatzSatz platz{300, 450, 9000, 6000, 2};
    std::vector<tix::ChartPlatzSatz> gesetzt;
};

TEST_F(EinstellTest, TheLoadEventFillsTheListsWithTheirCodes)
{
    // A reordered type table: row p shows the name of IndikatorFolge(p).
    tix::IndikatorFolge[0] = 5;
    tix::IndikatorFolge[5] = 0;
    // The dialog is created after the swap because Laden() fills the type list from the tables in
    // force at that moment.
    EinstellDialog d;
    d.Laden();
    ASSERT_EQ(d.zeilen["Combo4"].size(), 25u);
    EXPECT_EQ(d.zeilen["Combo4"][5], "Candlestick");
    EXPECT_EQ(d.zeilen["Combo4"][24], "Ballstick BID/ASK");
    EXPECT_EQ(d.zeilen["Combo7"][0], "Typ5");
    EXPECT_EQ(d.zeilen["Combo7"][5], "Typ0");
    EXPECT_EQ(d.zeilen["Combo1"][0], " 1");
    EXPECT_EQ(d.zeilen["Combo1"][29], " 30");
    EXPECT_EQ(d.zeilen["Combo15"][0], "1");
    EXPECT_EQ(d.zeilen["Combo18"][7], " 8.Indikator");
    ASSERT_EQ(d.zeilen["List3"].size(), 26u);
    // QuickDateien counts from 1 while list rows count from 0, so row 14 is entry 15. Entry 1 is
    // the empty choice, entries 2 to 16 alternate the eight single systems with the seven
    // neighbour pairs, and 17 to 26 are the ten pairs that five volume averages can form.
    const std::pair<int, const char*> dateien[] = {{1, ""}, {2, "Q_I1.HS1"}, {3, "Q_I1I2.HS1"}, {16, "Q_I8.HS1"},
                                                   {17, "VOL_GD1_GD2.HS1"}, {20, "VOL_GD1_GD5.HS1"},
                                                   {26, "VOL_GD4_GD5.HS1"}};
    for (const auto& [e, datei] : dateien) EXPECT_EQ(d.QuickDateien[static_cast<std::size_t>(e)], datei) << e;
    EXPECT_EQ(d.zeilen["List3"][14], "I7 mit I8");
    EXPECT_EQ(d.zeilen["List3"][25], "Volumen GD4 mit GD5");
    // One entry past the last system exists and stays empty, so reading it is no error.
    EXPECT_EQ(d.QuickDateien[27], "");
    EXPECT_EQ(d.index["Combo1"], 1);  // AktChart 2
}

TEST_F(EinstellTest, InitLoadsTheChartExactlyOnceEitherWay)
{
    EinstellDialog d;
    d.Laden();
    d.Timer();  // row 1 is already selected by the load event: init loads it itself
    // Each load places the chart window once, so the length of gesetzt counts the loads. A second
    // entry here would mean that both init and the selection event had loaded the same chart.
    EXPECT_EQ(gesetzt.size(), 1u);
    EXPECT_EQ(d.ChartNr, 2);
    tix::AktChart[0] = 3;
    d.Timer();  // the row changes: the selection loads it
    EXPECT_EQ(gesetzt.size(), 2u);
    EXPECT_EQ(d.ChartNr, 3);
    // -1 is the state of an open dialog; other tests here see 1 after "Anwenden" and 0 once it is
    // closed.
    EXPECT_EQ(tix::ChartEinstellOffen, -1);
    EXPECT_EQ(tix::ChartEinstellGeladen, -1);
}

TEST_F(EinstellTest, EinstellSlotPreselectsTheRowOnce)
{
    EinstellDialog d;
    d.Laden();
    // The slot counts from 1 and the list row from 0, so 15 selects row 14. init() consumes the
    // request by setting it back to 0, otherwise the next opening would jump to the same row
    // again.
    tix::EinstellSlot = 15;
    d.init();
    EXPECT_EQ(d.index["List1"], 14);
    EXPECT_EQ(d.IndSlot, 15);
    EXPECT_EQ(tix::EinstellSlot, 0);
    // A value that names no slot falls back to the first row instead of producing a negative
    // index.
    tix::EinstellSlot = -3;
    d.init();
    EXPECT_EQ(d.index["List1"], 0);
}

TEST_F(EinstellTest, LoadingAChartShowsItsValuesWithDefaults)
{
    struct Fall {
        int32_t sicht, frei, vorgabeFrei;
        int16_t offset;
        const char* caption;
        const char* combo11;
    };
    // In the first row 195 + 10 - 5 gives 200, the preset, so the caption stays plain. In the
    // second 175 + 10 - 5 gives 180, which the caption names while the box keeps the preset 200.
    // In the last two the offset is not below those 180 units, and both numbers become the offset
    // plus 20: 300 gives 320, and 180 gives 200.
    const Fall faelle[] = {
        {195, 10, 5, 0, "Einheiten Vergangenheit", " 200"},
        {175, 10, 5, 0, "Einheiten Vergangenheit (momentan im Chart: 180)", " 200"},
        {175, 10, 5, 300, "Einheiten Vergangenheit (momentan wegen Offset: 320)", " 320"},
        {175, 10, 5, 180, "Einheiten Vergangenheit (momentan wegen Offset: 200)", " 200"},  // equal: offset branch
    };
    for (const Fall& f : faelle) {
        tix::ChartSatz& c = chart(2);
        c.SichtBalken = f.sicht;
        c.FreiRechts = f.frei;
        c.FreiRechtsVorgabe = f.vorgabeFrei;
        c.SichtBalkenVorgabe = 200;
        c.Vorlauf = f.offset;
        // A fresh dialog for each case keeps texts of the previous one from passing the check.
        EinstellDialog d;
        d.Laden();
        d.init();
        EXPECT_EQ(d.beschriftung["Label4(0)"], f.caption) << f.offset;
        EXPECT_EQ(d.text["Combo11"], f.combo11) << f.caption;
    }
}

TEST_F(EinstellTest, ZeroFieldsShowDefaultsAndTheVolumeDefaultsReachTheRecord)
{
    tix::ChartSatz& c = chart(2);
    // Zero means "not set" in these fields. Handskalierung is switched on so that the empty scale
    // limits are shown with their defaults as well.
    c.SichtBalken = 100;
    c.FreiRechts = c.FreiRechtsVorgabe = c.SichtBalkenVorgabe = c.Randreserve = 0;
    c.SkalaVon = c.SkalaBis = 0;
    c.Vorlauf = 0;
    c.Handskalierung = -1;
    c.Volumenanalyse = {};
    EinstellDialog d;
    d.Laden();
    d.Timer();
    // The defaults come without the leading blank that numbers taken from the record have, as in "
    // 200" above, so the text also tells where the value came from.
    EXPECT_EQ(d.text["Combo11"], "200");
    EXPECT_EQ(d.text["Text2"], "5");
    EXPECT_EQ(d.text["Text3"], "1500");
    EXPECT_EQ(d.text["Text4"], "1600");
    EXPECT_EQ(d.text["Text5"], "1");
    // The record stores the switch as -1, the check box shows it as 1.
    EXPECT_EQ(d.wert["Check1"], 1);
    d.Abbruch();
    EXPECT_EQ(c.FreiRechtsVorgabe, 0);  // the display defaults stay in the controls
    EXPECT_EQ(c.Volumenanalyse.Wert1, 1.0f);
    EXPECT_EQ(c.Volumenanalyse.Wert2, 5000);
    EXPECT_EQ(c.Volumenanalyse.Wert3, 500);
    // The window was placed under the dialog and put back on leaving.
    ASSERT_EQ(gesetzt.size(), 2u);
    EXPECT_EQ(gesetzt[0].Oben, 6000.0f);
    EXPECT_EQ(gesetzt[0].Hoehe, 3000.0f);
    EXPECT_EQ(gesetzt[0].Breite, 15000.0f);
    EXPECT_EQ(gesetzt[1].Links, 300.0f);
    EXPECT_EQ(gesetzt[1].Breite, 9000.0f);
    EXPECT_EQ(gesetzt[1].Zustand, d.ZustandAlt);
}

// "Fenstergröße:" no larger than the chart area, and the hand scale's "Von/Bis:": a number the
// guard refuses keeps the chart's value, all are named in one notice, and the window is put back
// at the size in force.
TEST_F(EinstellTest, WindowSizeAndHandScaleRefuseWhatTheChartCannotUse)
{
    vxtest::Hinweise hinweise;
    tix::ChartSatz& c = chart(2);
    c.Handskalierung = -1;
    struct Fall {
        const char *breite, *hoehe, *von, *bis;
        std::vector<std::string> genannt;
    };
    // The limits named are the area in pixels: 15000 / 15 = 1000 wide and 9000 / 15 = 600 high.
    // The second row goes just past them, with a width one too large and a height of 0, and shows
    // that 2e9 is already too much for the scale although it fits a float.
    const Fall faelle[] = {
        {"99999999", "1e39", "1e39", "abc",
         {"Fenstergröße: Breite 99999999 ist zu groß (höchstens 1000)", "Fenstergröße: Höhe 1e39 ist zu groß (höchstens 600)",
          "Handskalierung Von 1e39 ist zu groß", "Handskalierung Bis abc ist keine Zahl"}},
        {"1001", "0", "-1e39", "2e9",
         {"Fenstergröße: Breite 1001", "Fenstergröße: Höhe 0 ist zu klein", "Handskalierung Von -1e39", "Handskalierung Bis 2e9"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        hinweise.texte.clear();
        gesetzt.clear();
        EinstellDialog d;
        d.Laden();
        d.Timer();
        // Read after opening, because this is the size the refused input has to leave in place.
        const float breite = float(c.FensterBreite), hoehe = float(c.FensterHoehe);  // the size in force
        d.text["Text35"] = f.breite;
        d.text["Text36"] = f.hoehe;
        d.wert["Check1"] = 1;
        d.text["Text3"] = f.von;
        d.text["Text4"] = f.bis;
        d.Command1_Click(1);
        // All four refusals share one notice; a box for each field would fail here before the
        // texts are searched.
        ASSERT_EQ(hinweise.texte.size(), 1u);
        for (const std::string& g : f.genannt) EXPECT_NE(hinweise.texte[0].find(g), std::string::npos) << g << "\n" << hinweise.texte[0];
        ASSERT_FALSE(gesetzt.empty());
        EXPECT_FLOAT_EQ(gesetzt.back().Breite, breite);
        EXPECT_FLOAT_EQ(gesetzt.back().Hoehe, hoehe);
        // The field is set back too: it shows the width in pixels, twips divided by 15, instead of
        // the refused text.
        EXPECT_EQ(d.text["Text35"], core::Str(static_cast<int32_t>(breite / 15)));
    }
    hinweise.texte.clear();
    gesetzt.clear();
    EinstellDialog d;
    d.Laden();
    d.Timer();
    d.text["Text35"] = "500";
    d.text["Text36"] = "300";
    d.Command1_Click(1);
    EXPECT_TRUE(hinweise.texte.empty());
    ASSERT_FALSE(gesetzt.empty());
    // The accepted case as a counter-check: 500 and 300 pixels become 7500 and 4500 twips, and no
    // notice appears.
    EXPECT_FLOAT_EQ(gesetzt.back().Breite, 7500);
    EXPECT_FLOAT_EQ(gesetzt.back().Hoehe, 4500);
}

// A dialog too tall to leave room below it (a large font, a small screen) leaves a maximised
// chart as it is, instead of squeezing it into a strip behind the dialog; leaving the dialog puts
// back its state all the same.
TEST_F(EinstellTest, ADialogWithNoRoomBelowLeavesTheChartAsItIs)
{
    namespace h = tix::einstell_dialog_hooks;
    // Of the 9000 twips the first height leaves 1000, too little for a chart; the second reaches
    // past the area altogether.
    for (const float aussen : {8000.0f, 9600.0f}) {
        SCOPED_TRACE(aussen);
        gesetzt.clear();
        h::DialogAussenHoehe = [aussen] { return aussen; };
        h::DialogInnenHoehe = [aussen] { return aussen - 400; };
        EinstellDialog d;
        d.Laden();
        d.Timer();
        // The streamed text is evaluated when the check fails, and then the list has a first
        // entry, so front() is valid.
        EXPECT_TRUE(gesetzt.empty()) << "squeezed to " << gesetzt.front().Hoehe;
        d.Abbruch();
        // The single entry is the return on leaving: state 2 is put back although the window was
        // never moved.
        ASSERT_EQ(gesetzt.size(), 1u);
        EXPECT_EQ(gesetzt[0].Zustand, 2);
    }
}

// The free area is the one below the dialog as it stands over the chart area, not below its
// height: a dialog shown lower down covers what its height alone would leave free.
TEST_F(EinstellTest, TheChartGoesBelowTheDialogWhereTheDialogEnds)
{
    namespace h = tix::einstell_dialog_hooks;
    struct Fall {
        float unterkante;  // the dialog's lower edge in the chart area, twips
        bool verschoben;
        float oben;
    };
    // The area is 9000 high; the dialog 6000 high (which alone would leave a third free).
    const Fall faelle[] = {{8000, false, 0}, {9500, false, 0}, {7000, false, 0}, {3000, true, 3000}, {-2000, true, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.unterkante);
        gesetzt.clear();
        // The case is captured by value, so the hook does not depend on the loop variable.
        h::DialogUnterkante = [f] { return f.unterkante; };
        EinstellDialog d;
        d.Laden();
        d.Timer();
        if (f.verschoben) {
            ASSERT_EQ(gesetzt.size(), 1u);
            EXPECT_EQ(gesetzt[0].Oben, f.oben);
            EXPECT_EQ(gesetzt[0].Hoehe, 9000 - f.oben);
            EXPECT_EQ(gesetzt[0].Zustand, 0);
        } else {
            EXPECT_TRUE(gesetzt.empty()) << "squeezed to " << gesetzt.front().Hoehe;
        }
        d.Abbruch();
    }
    // The fixture's TearDown() does not reset this hook, so the test has to; otherwise later tests
    // would place charts by the last edge used here.
    h::DialogUnterkante = nullptr;
}

TEST_F(EinstellTest, TheElementListHasThreeLayouts)
{
    tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
    for (auto& slot : Indikatoren[2]) slot.Darstellung = 0;
    EinstellDialog d;
    d.Laden();
    d.init();
    // One row for each slot 1 to 20. The layouts below change captions but not the number of rows,
    // so row + 1 stays the slot number that the other handlers rely on.
    EXPECT_EQ(d.List1.size(), 20u);
    EXPECT_EQ(d.List1[4], s.OpenStattMedian ? "Open" : "Median");
    EXPECT_EQ(d.List1[7], "Volumen GD1");
    EXPECT_EQ(d.List1[19], "8.Indikator");
    // A higher Verdichtung takes the volume rows away by writing "-" into them. Removing them
    // would shift the indicator rows behind them onto wrong slots.
    chart(2).Verdichtung = 5;
    d.kursarten_fuellen();
    EXPECT_EQ(d.List1[7], "-");
    EXPECT_EQ(d.List1[11], "-");
    // This kind of security offers "Open" whatever its OpenStattMedian says, blanks the row after
    // it, and swaps one control for another.
    s.Art = -3;
    d.kursarten_fuellen();
    EXPECT_EQ(d.List1[4], "Open");
    EXPECT_EQ(d.List1[5], "-");
    EXPECT_TRUE(d.zeigt("Command15"));
    EXPECT_FALSE(d.zeigt("Combo3"));
    s.Art = 1;
    // A spread needs a second security. Its rows come in blocks of four: the Low entries of the
    // first and third block sit in rows 2 and 10, and row 4 opens the second block with the ticker
    // of the first leg.
    const int16_t b = Wertpapier("BUND");
    tix::WPTabelle[static_cast<std::size_t>(b)].Ticker = "BUND";
    s.Bein1 = b;
    s.Bein2 = wp;
    s.Bein3 = 0;
    chart(2).WPArt = 4;
    d.kursarten_fuellen();
    EXPECT_EQ(d.List1[0], "Spread");
    EXPECT_EQ(d.List1[2], "Low  1");
    EXPECT_EQ(d.List1[4].substr(0, 6), "2=BUND");
    EXPECT_EQ(d.List1[4].size(), 26u);  // the ticker field as stored, 24 characters
    EXPECT_EQ(d.List1[10], "Low  3");
    EXPECT_EQ(d.List1.size(), 20u);
}

TEST_F(EinstellTest, UnitRulesKeepTheRangeInBounds)
{
    struct Fall {
        const char *v, *z, *f;
        bool feldZ;  // leave Text2 (true) or Text5
        const char *nachZ, *nachF;
        bool hinweis;
    };
    // Two rules show in the numbers. Units back and ahead together stay within 30000, so 29990
    // leaves 10. Text2 stays at least 3 above Text5: leaving Text2 turns 5/4 into 7/4 and 20/19
    // into 20/17, leaving Text5 turns 4/10 into 4/1. A leading blank marks a number the rule
    // wrote; 15/12 already fits, so it is just rewritten and no notice appears.
    const Fall faelle[] = {
        {"29990", "100", "1", true, " 10", "1", true},
        {"200", "5", "4", true, " 7", "4", false},
        {"200", "20", "19", true, "20", " 17", false},
        {"200", "4", "10", false, "4", " 1", true},  // lowered by the rule: named
        {"200", "15", "1000000000", false, "15", " 12", true},
        {"200", "15", "12", false, "15", " 12", false},
        {"200", "20", "3", false, "20", "3", false},
    };
    for (const Fall& f : faelle) {
        // The notices collect in the fixture, so each case has to start with an empty list.
        hinweise.clear();
        EinstellDialog d;
        d.text["Combo11"] = f.v;
        d.text["Text2"] = f.z;
        d.text["Text5"] = f.f;
        if (f.feldZ) d.Text2Verlassen();
        else d.Text5Verlassen();
        EXPECT_EQ(d.text["Text2"], f.nachZ) << f.z << "/" << f.f;
        EXPECT_EQ(d.text["Text5"], f.nachF) << f.z << "/" << f.f;
        EXPECT_EQ(!hinweise.empty(), f.hinweis);
    }
    EinstellDialog d;
    // The upper bound for the units back also holds alone, while typing, without the other two
    // fields.
    d.text["Combo11"] = "40000";
    d.Combo11Text();
    EXPECT_EQ(d.text["Combo11"], " 30000");
}

// The corrections made while typing or leaving a field take only numbers the guard takes: a
// text it refuses stays as typed, without a notice and without a correction, for the OK to name.
TEST_F(EinstellTest, FieldCorrectionsLeaveARefusedNumberAsTyped)
{
    // 1e40 is too large for a float, 1e400 even for a double, and INF and abc are no usable
    // numbers, so each way of failing to convert is met. Some rows leave a different field than
    // the one typed in, because a rule that reads two fields has to stop when either one is
    // refused.
    const struct {
        const char* feld;
        const char* getippt;
        std::function<void(EinstellDialog&)> verlassen;
    } faelle[] = {
        {"Combo11", "1e40", [](EinstellDialog& d) { d.Combo11Text(); }},
        {"Combo11", "1e400", [](EinstellDialog& d) { d.Text2Verlassen(); }},
        {"Text2", "1e400", [](EinstellDialog& d) { d.Text2Verlassen(); }},
        {"Text2", "-1e40", [](EinstellDialog& d) { d.Text5Verlassen(); }},
        {"Text5", "INF", [](EinstellDialog& d) { d.Text5Verlassen(); }},
        {"Text5", "abc", [](EinstellDialog& d) { d.Text2Verlassen(); }},
        {"Text10", "1e40", [](EinstellDialog& d) { d.Text10Verlassen(); }},
        {"Text6", "abc", [](EinstellDialog& d) { d.Text6Verlassen(); }},
        {"WLText2", "1e400", [](EinstellDialog& d) { d.Combo23Wahl(); }},
    };
    for (const auto& f : faelle) {
        hinweise.clear();
        EinstellDialog d;
        // Text2 at 5 and Text5 at 4 are a pair the rule would change to 7 and 4. If Text2 is still
        // 5 afterwards, the correction was really skipped and not merely without effect.
        d.text["Combo11"] = "200", d.text["Text2"] = "5", d.text["Text5"] = "4", d.text["Text10"] = "0";
        d.text["Text6"] = "3", d.text["WLText2"] = "50";
        d.index["Combo23"] = 0;
        d.text[f.feld] = f.getippt;
        // A copy of all the texts, so that a change to a neighbouring field is noticed too.
        const auto vorher = d.text;
        EXPECT_NO_THROW(f.verlassen(d)) << f.feld << " " << f.getippt;
        for (const char* n : {"Combo11", "Text2", "Text5", "Text6", "WLText2"})
            EXPECT_EQ(d.text[n], vorher.at(n)) << f.feld << " " << f.getippt << ": " << n;
        EXPECT_TRUE(hinweise.empty()) << f.feld << " " << f.getippt;
    }
    // A number the guard takes is still corrected.
    EinstellDialog d;
    // Here the corrections must act: a negative entry rises to 1, and choosing the first row of
    // Combo23 replaces the 50 by 10000.
    d.text["Text6"] = "-2";
    d.Text6Verlassen();
    EXPECT_EQ(d.text["Text6"], "1");
    d.text["WLText2"] = "50";
    d.index["Combo23"] = 0;
    d.Combo23Wahl();
    EXPECT_EQ(d.text["WLText2"], "10000");
}

TEST_F(EinstellTest, CandlestickNeedsTheLastRowAndStyleChangesApplyOnce)
{
    EinstellDialog d;
    d.Laden();
    d.Timer();
    // Opening the dialog may build the chart itself, so the count starts after it.
    const int vorher = gebaut;
    d.index["List1"] = 1;  // "High"
    d.index["Combo4"] = 5;
    d.DarstellungWechsel();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Candlestick erfordert LAST als Kursart !");
    // The refusal resets the list to style 0 and leaves slot 2 switched off. Row 1 of List1 is
    // slot 2, so both the control and the record are checked.
    EXPECT_EQ(d.index["Combo4"], 0);
    EXPECT_EQ(Indikatoren[2][2].Darstellung, 0);
    EXPECT_TRUE(d.Sichtbar);  // "Anwenden" keeps the dialog open
    d.index["Combo4"] = 19;   // Renko
    d.DarstellungWechsel();
    EXPECT_TRUE(d.zeigt("Frame3"));
    EXPECT_EQ(Indikatoren[2][2].Darstellung, 19);
    EXPECT_GT(gebaut, vorher);
    // Set from code (lock 1) the change only stores.
    const int zwischen = gebaut;
    // The lock works once: the change it covers clears it, so the next choice by the user applies
    // again. The label still follows the new style, only the build is left out.
    d.Combo4Sperre = 1;
    d.index["Combo4"] = 10;
    d.DarstellungWechsel();
    EXPECT_EQ(gebaut, zwischen);
    EXPECT_EQ(d.beschriftung["Label29"], "Line&Circle Durchmesser:");
    EXPECT_EQ(d.Combo4Sperre, 0);
}

TEST_F(EinstellTest, ApplyAndCloseStates)
{
    EinstellDialog d;
    d.Laden();
    d.Timer();
    // Opening raises the counter by one and closing lowers it by one. The tests on it guard the
    // pairing: a second Timer() on an open dialog must not raise it again.
    EXPECT_EQ(tix::AlarmNichtVorne, alarmVorher + 1);
    d.Timer();  // reopening does not raise it again
    EXPECT_EQ(tix::AlarmNichtVorne, alarmVorher + 1);
    d.Command1_Click(2);
    EXPECT_TRUE(d.Sichtbar);
    EXPECT_EQ(tix::ChartEinstellOffen, 1);
    // The Zeichnen hook is the redraw on leaving; "Anwenden" has not used it, and the cancel below
    // calls it once.
    EXPECT_EQ(gezeichnet, 0);
    d.Abbruch();  // after "Anwenden" the cancel button closes too
    EXPECT_FALSE(d.Sichtbar);
    EXPECT_EQ(tix::ChartEinstellOffen, 0);
    EXPECT_EQ(tix::AlarmNichtVorne, alarmVorher);
    EXPECT_EQ(gezeichnet, 1);
    d.Timer();
    d.Command1_Click(0);
    EXPECT_FALSE(d.Sichtbar);
    EXPECT_EQ(d.IndSlot, 0);
    EXPECT_EQ(tix::AlarmNichtVorne, alarmVorher);
    // Unloading a dialog that is already closed must not lower the counter a second time.
    d.Entladen();
    EXPECT_EQ(tix::AlarmNichtVorne, alarmVorher);
}

TEST_F(EinstellTest, ImmerSichernWritesTheSettingsFileOnEveryApply)
{
    EinstellDialog d;
    d.Laden();
    d.Timer();
    const std::string datei = EinstellDialog::SetDateiName(2);
    EXPECT_EQ(datei.substr(datei.size() - 4), ".SE1");
    // Removed first, and again between the steps, so that a file found later was written by the
    // apply just before it.
    std::filesystem::remove(datei);
    d.Command1_Click(2);
    EXPECT_FALSE(std::filesystem::exists(datei));
    tix::ImmerSichern = 1;
    d.Command1_Click(2);
    EXPECT_TRUE(std::filesystem::exists(datei));
    std::filesystem::remove(datei);
    // Index 0 applies and closes; the settings file has to be written on this way out too.
    d.Command1_Click(0);
    EXPECT_TRUE(std::filesystem::exists(datei));
    std::filesystem::remove(datei);
}

TEST_F(EinstellTest, DefaultsAndTradeId)
{
    struct Fall {
        int16_t typ;
        const char *a, *b, *c;
    };
    // Unset parameters come out as " 0", and a fraction loses its zero before the point, as in "
    // .01". Type 98 is there because it lies far behind the others in the table.
    const Fall faelle[] = {{98, " 21", " 7", " 4"}, {1, " 10", " 0", " 0"}, {26, " 1", " .01", " 0"},
                           {8, " 7", " 12", " 5"}};
    for (const Fall& f : faelle) {
        EinstellDialog d;
        // The list holds rows, not types, so the row is looked up first; in the fixture's order
        // both numbers are equal.
        d.index["Combo7"] = tix::IndikatorPos[static_cast<std::size_t>(f.typ)];
        d.Command11_Click();
        EXPECT_EQ(d.text["Text7"], f.a) << f.typ;
        EXPECT_EQ(d.text["Text8"], f.b) << f.typ;
        EXPECT_EQ(d.text["Text9"], f.c) << f.typ;
    }
    EinstellDialog d;
    d.Laden();
    d.init();
    d.Command34_Click();
    EXPECT_EQ(d.text["Text34"].substr(d.text["Text34"].size() - 4), "/1/0");
}

TEST_F(EinstellTest, TradingSystemChartsSwitchSlots)
{
    EinstellDialog d;
    d.Laden();
    d.init();
    // Each letter switches on one slot from 13 upward as type 31, so "ABC" fills 13 to 15. The
    // trailing blanks must go first, or they would count as further letters.
    d.text["Text12"] = "ABC  ";
    d.text12Text();
    EXPECT_EQ(d.text["Text12"], "ABC");
    for (int s = 13; s <= 15; ++s) {
        EXPECT_EQ(Indikatoren[2][static_cast<std::size_t>(s)].IndTyp, 31);
        EXPECT_EQ(Indikatoren[2][static_cast<std::size_t>(s)].Darstellung, 1);
    }
    d.text["Text12"] = "A";
    d.text12Text();
    // Shortening the text to one letter keeps slot 13 and switches off the two slots whose letters
    // are gone.
    EXPECT_EQ(Indikatoren[2][13].Darstellung, 1);
    EXPECT_EQ(Indikatoren[2][14].Darstellung, 0);
    EXPECT_EQ(Indikatoren[2][15].Darstellung, 0);
    d.text["Text11"] = "q_i3.hs1";
    d.system_markieren();
    // The file name is matched without regard to case. Q_I3.HS1 is entry 6 of QuickDateien and
    // therefore row 5.
    EXPECT_EQ(d.index["List3"], 5);
    d.text["Text11"] = "";
    d.Text11Text();
    // Without a trading system there are no system charts, so clearing the file name clears their
    // letters as well.
    EXPECT_EQ(d.text["Text12"], "");
}

TEST_F(EinstellTest, TheFormOpensEditsAppliesAndCloses)
{
    namespace h = tix::einstell_dialog_hooks;
    tix::RegistriereChartEinstellung();
    // The registration installs the real hooks, so the counter has to be set after it. The two
    // placement hooks are emptied because real chart windows are not to be moved here.
    h::Zeichnen = [this](int16_t) { ++gezeichnet; };
    h::HoleChartPlatz = nullptr;
    h::SetzeChartPlatz = nullptr;
    tix::c_einstell_oeffnen();
    tix::c_einstell& f = tix::c_einstell_form();
    // The form loads the chart from its own timer, so events must run. The loop is bounded: if the
    // load never comes, the assertion below fails instead of the test hanging.
    for (int i = 0; i < 20 && f.logik.ChartNr == 0; ++i) QApplication::processEvents();
    // From here the test calls Timer() itself; a late tick of the real timer could load the chart
    // again and spoil the counts.
    f.Timer1->stop();
    f.Ereignis([&] { f.logik.Timer(); });
    const int16_t n = tix::AktChart[0];  // showing the dialog may activate another chart form
    ASSERT_GE(n, 1);
    ASSERT_EQ(f.logik.ChartNr, n);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Chart-Einstellungen");
    EXPECT_EQ(f.SSTab1->count(), 7);
    EXPECT_EQ(f.liste("List1")->count(), 20);
    EXPECT_EQ(f.combo("Combo4")->count(), 25);
    f.liste("List1")->setCurrentRow(0);
    const int vorher = gebaut;
    f.combo("Combo4")->setCurrentIndex(3);  // Barchart
    EXPECT_EQ(Indikatoren[static_cast<std::size_t>(n)][1].Darstellung, 3);
    // Exactly one build: the change signal of the list must reach the logic once, not once for the
    // list and again for a control it updates.
    EXPECT_EQ(gebaut, vorher + 1);
    EXPECT_TRUE(f.isVisible());
    f.knopf("Command1(2)")->click();
    f.knopf("Command2")->click();
    EXPECT_FALSE(f.isVisible());
    f.Ereignis([&] { f.logik.Timer(); });
    EXPECT_TRUE(f.isVisible());
    f.knopf("Command1(0)")->click();
    EXPECT_FALSE(f.isVisible());
    tix::c_einstell_entladen();
    EXPECT_FALSE(tix::c_einstell_geladen());
    // Menu targets outlive the form. Left in place they would let a later test open the dialog
    // without having registered it.
    tix::menue_ziele::Setze("c_einstell", nullptr);
    tix::menue_ziele::Setze("c_einstell_entladen", nullptr);
    tix::menue_ziele::Setze("c_einstell_anwenden", nullptr);
}

// Going through the chart's series shows each one's controls in a dialog of one size: it does not
// grow with each series chosen (and so cover more of the chart below it).
TEST_F(EinstellTest, TheDialogKeepsItsSizeWhicheverSeriesIsChosen)
{
    namespace h = tix::einstell_dialog_hooks;
    tix::RegistriereChartEinstellung();
    h::HoleChartPlatz = nullptr;
    h::SetzeChartPlatz = nullptr;
    // Indicators with no parameter, one, three, and a formula with its name and text.
    auto& plaetze = Indikatoren[2];
    // Eight types for the eight indicator slots 13 to 20. Type 31 is the formula, whose name and
    // text set below are long enough to widen a layout that sizes itself to its content.
    const int16_t typen[] = {0, 1, 8, 14, 26, 47, 60, 31};
    for (std::size_t k = 0; k < std::size(typen); ++k) {
        plaetze[13 + k].IndTyp = typen[k];
        plaetze[13 + k].Darstellung = 1;
    }
    tix::ChartFormelName[2][1] = "Mitte eines langen Formelnamens";
    tix::ChartFormelText[2][1] = "(H + L) / 2 + MOV(C,5,0) - MOV(C,50,0) + MOV(C,200,0)";
    tix::c_einstell_oeffnen();
    tix::c_einstell& f = tix::c_einstell_form();
    for (int i = 0; i < 20 && f.logik.ChartNr == 0; ++i) QApplication::processEvents();
    f.Timer1->stop();
    f.Ereignis([&] { f.logik.Timer(); });
    f.SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    const QSize anfang = f.size();
    // The room it asks for: a dialog at that size (as it comes back when opened again) would grow.
    const QSize bedarf = f.minimumSizeHint();
    // The second round meets controls that have all been shown before, so a size that changes on a
    // return visit is caught as well.
    for (int runde = 0; runde < 2; ++runde)
        for (int zeile = 0; zeile < f.liste("List1")->count(); ++zeile) {
            SCOPED_TRACE(zeile);
            f.liste("List1")->setCurrentRow(zeile);
            QApplication::processEvents();
            ASSERT_EQ(f.minimumSizeHint(), bedarf);
            ASSERT_EQ(f.size(), anfang);
        }
    tix::c_einstell_entladen();
    for (const char* z : {"c_einstell", "c_einstell_entladen", "c_einstell_anwenden"}) tix::menue_ziele::Setze(z, nullptr);
}

// Escape closes the dialog as the close box does: it unloads, and the charts are drawn anew again.
TEST_F(EinstellTest, EscapeUnloadsTheDialogSoThatChartsRedrawAgain)
{
    namespace h = tix::einstell_dialog_hooks;
    tix::RegistriereChartEinstellung();
    h::HoleChartPlatz = nullptr;
    h::SetzeChartPlatz = nullptr;
    tix::c_einstell_oeffnen();
    // QPointer becomes null when the form is deleted, which ends the wait below and avoids
    // touching a dead object.
    QPointer<tix::c_einstell> f(&tix::c_einstell_form());
    for (int i = 0; i < 20 && f->logik.ChartNr == 0; ++i) QApplication::processEvents();
    ASSERT_TRUE(tix::c_einstell_geladen());
    ASSERT_NE(tix::ChartEinstellOffen, 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.data(), &esc);
    for (int i = 0; i < 20 && f; ++i) QApplication::processEvents();
    // Deletions put off with deleteLater() can stay queued while no event loop is running, so they
    // are delivered by hand before the state is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tix::c_einstell_geladen());
    EXPECT_EQ(tix::ChartEinstellOffen, 0);
    tix::menue_ziele::Setze("c_einstell", nullptr);
    tix::menue_ziele::Setze("c_einstell_entladen", nullptr);
    tix::menue_ziele::Setze("c_einstell_anwenden", nullptr);
}

// Opened over the main window that hosts the charts, the dialog is a window of its own with
// its caption, of usable size and inside the screen, never a child widget of the main window.
TEST_F(EinstellTest, TheFormIsATopLevelDialogOverTheMainWindow)
{
    namespace h = tix::einstell_dialog_hooks;
    tix::RegistriereChartEinstellung();
    h::HoleChartPlatz = nullptr;
    h::SetzeChartPlatz = nullptr;
    // The main window lives on the stack and is the dialog's parent, so the dialog must be
    // unloaded before the function ends.
    QMainWindow haupt;
    auto* mdi = new QMdiArea;
    haupt.setCentralWidget(mdi);
    haupt.resize(800, 500);
    haupt.show();
    tix::SetzeChartBereich(mdi);
    tix::c_einstell_oeffnen();
    tix::c_einstell& f = tix::c_einstell_form();
    f.Timer1->stop();
    EXPECT_TRUE(f.isWindow());
    EXPECT_EQ(f.parentWidget(), &haupt);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Chart-Einstellungen");
    EXPECT_GE(f.width(), 300);
    EXPECT_GE(f.height(), 200);
    // Inside the screen as far as the dialog's own minimum allows (the test screen is small).
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = f.frameGeometry();
    EXPECT_GE(g.left(), bild.left());
    EXPECT_GE(g.top(), bild.top());
    // On a screen smaller than the dialog's minimum the minimum wins, therefore the larger of the
    // two is the bound.
    EXPECT_LE(f.width(), std::max(bild.width(), f.minimumSize().width()));
    EXPECT_LE(f.height(), std::max(bild.height(), f.minimumSize().height()));
    tix::c_einstell_entladen();
    // The chart area belongs to the local main window; the global must not keep pointing to it.
    tix::SetzeChartBereich(nullptr);
    for (const char* z : {"c_einstell", "c_einstell_entladen", "c_einstell_anwenden"}) tix::menue_ziele::Setze(z, nullptr);
}

}  // namespace

namespace {

class QuickSystemTest : public EinstellTest {};

TEST_F(QuickSystemTest, TheLoadWritesAllTwentyFiveFilesByteForByte)
{
    EinstellDialog d;
    d.Laden();
    const std::string q1 = vxtest::AlsDatei({"Automatisch generiert", "-", "-", "CROSSUP(X1,Y1,1)", "CROSSDOWN(X1,Y1,1)",
                                            "", "", "", "", "", "", "", "", "", "", "I1", "I2", "I2", "I1", "",
                                            "Q_I1", "", "0"});
    EXPECT_EQ(Zeilen("Q_I1.HS1").size(), 23u);
    std::ifstream f("Q_I1.HS1", std::ios::binary);
    const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(inhalt, q1);
    struct Fall {
        const char *datei, *f1, *f2;
    };
    // Single systems and volume pairs use the crossing functions, while neighbour pairs compare
    // the two indicators directly. The last block checks that the name inside each file equals the
    // file name without its extension.
    const Fall faelle[] = {{"Q_I8.HS1", "CROSSUP(X8,Y8,1)", "CROSSDOWN(X8,Y8,1)"},
                           {"Q_I3I4.HS1", "X3>X4", "X3<X4"},
                           {"VOL_GD2_GD4.HS1", "CROSSUP(G2,G4,1)", "CROSSDOWN(G2,G4,1)"},
                           {"VOL_GD4_GD5.HS1", "CROSSUP(G4,G5,1)", "CROSSDOWN(G4,G5,1)"}};
    for (const Fall& c : faelle) {
        const auto z = Zeilen(c.datei);
        ASSERT_EQ(z.size(), 23u) << c.datei;
        EXPECT_EQ(z[3], c.f1);
        EXPECT_EQ(z[4], c.f2);
        EXPECT_EQ(z[20], std::string(c.datei).substr(0, std::string(c.datei).find('.')));
    }
    EXPECT_EQ(d.QuickDateien[22], "VOL_GD2_GD4.HS1");
    // Eight indicators give seven neighbour pairs, so there is no partner for the eighth.
    EXPECT_FALSE(std::filesystem::exists("Q_I8I9.HS1"));
    int dateien = 0;
    for (int k = 2; k <= 26; ++k) dateien += std::filesystem::exists(d.QuickDateien[static_cast<std::size_t>(k)]);
    EXPECT_EQ(dateien, 25);
}

TEST_F(QuickSystemTest, OnlyAMissingMarkerFileRegeneratesThem)
{
    {
        EinstellDialog d;
        d.Laden();
    }
    std::filesystem::remove("Q_I2.HS1");
    {
        EinstellDialog d;
        d.Laden();
    }
    // One missing system file is not enough: just VOL_GD1_GD5.HS1 is looked at, and while it
    // exists nothing is written. Once it is gone, the next load writes the whole set and Q_I2.HS1
    // comes back with it.
    EXPECT_FALSE(std::filesystem::exists("Q_I2.HS1"));
    std::filesystem::remove("VOL_GD1_GD5.HS1");
    {
        EinstellDialog d;
        d.Laden();
    }
    EXPECT_TRUE(std::filesystem::exists("Q_I2.HS1"));
    EXPECT_TRUE(std::filesystem::exists("VOL_GD1_GD5.HS1"));
}

TEST_F(QuickSystemTest, ChoosingAndRemovingTheSystem)
{
    EinstellDialog d;
    d.Laden();
    d.init();
    // Row 3 is entry 4 of QuickDateien. The choice goes straight into the chart record, without an
    // apply, and ticks Check2.
    d.index["List3"] = 3;  // I2 + Signallinie
    d.List3Klick();
    EXPECT_EQ(d.text["Text11"], "Q_I2.HS1");
    EXPECT_EQ(chart(2).HSDatei, "Q_I2.HS1");
    EXPECT_EQ(d.wert["Check2"], 1);
    EXPECT_TRUE(d.zeigt("Label27"));
    hinweise.clear();
    // Removing undoes all that the choice set: field, record, check box, label and the selected
    // row.
    d.Command14_Click();
    EXPECT_EQ(d.text["Text11"], "");
    EXPECT_EQ(chart(2).HSDatei, "");
    EXPECT_EQ(d.wert["Check2"], 0);
    EXPECT_FALSE(d.zeigt("Label27"));
    EXPECT_EQ(d.index["List3"], 0);
}

}  // namespace

namespace {

class VergleichTest : public EinstellTest {};

TEST_F(VergleichTest, LettersRowsAndNumbering)
{
    struct Fall {
        const char *ein, *aus;
    };
    // Capital letters and digits the list knows are kept, each once: "chl" loses everything,
    // "CCH1x1" loses the second C, the x and the second 1, and "HH" becomes "H".
    const Fall faelle[] = {{"chl", ""}, {"CCH1x1", "CH1"}, {"OVBA5", "OVBA5"}, {"HH", "H"}};
    for (const Fall& f : faelle) {
        EinstellDialog d;
        d.text["Text28"] = f.ein;
        d.Text28Text();
        EXPECT_EQ(d.text["Text28"], f.aus) << f.ein;
    }
    tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker = "DAX";
    EinstellDialog d;
    d.Laden();
    d.init();
    // The security list of this tab is filled when the tab is first visited, so the switch has to
    // come before the row is read. Rows count from 0 and securities from 1.
    d.TabWechsel(4);
    d.text["Combo16"] = d.zeilen["Combo16"][static_cast<std::size_t>(wp - 1)];
    d.Combo16Wahl();
    EXPECT_EQ(d.zeilen["Combo17"].size(), 3u);
    EXPECT_EQ(d.zeilen["Combo17"][0].substr(0, 1), " ");
    d.Command24_Click();
    ASSERT_EQ(d.zeilen["List4"].size(), 1u);
    // The part before the letters, with ticker and interval, is taken from the first row, so the
    // checks below do not depend on the interval in use.
    const std::string vor = d.zeilen["List4"][0].substr(0, d.zeilen["List4"][0].size() - 1);
    EXPECT_EQ(d.zeilen["List4"][0], vor + "C");
    EXPECT_EQ(vor.substr(0, 6), "DAX;1;");
    d.text["Text28"] = "HL";
    d.Command24_Click();  // replaces the row of the same security and interval
    ASSERT_EQ(d.zeilen["List4"].size(), 1u);
    EXPECT_EQ(d.zeilen["List4"][0], vor + "HL");
    EXPECT_EQ(chart(2).Vergleichswerte, vor + "HL");
    // The stored row combines its letters, while quellen_liste() hands them out one by one: source
    // 1 is the H, source 2 the L, and a number past the last letter gives an empty text.
    EXPECT_EQ(tix::quellen_liste(2, 1), vor + "H");
    EXPECT_EQ(tix::quellen_liste(2, 2), vor + "L");
    EXPECT_EQ(tix::quellen_liste(2, 3), "");
    d.Command26_Click();
    EXPECT_EQ(chart(2).Vergleichswerte, "");
    EXPECT_EQ(d.text["Text25"], "");
}

TEST_F(VergleichTest, EmptyEntriesSurviveTheRoundTrip)
{
    // A comma separates the entries. The empty one in the middle must stay a row of its own, or
    // the entries after it would move up and change their numbers.
    chart(2).Vergleichswerte = "A;1;5;C,,B;2;60;V";
    EinstellDialog d;
    d.Laden();
    d.init();
    ASSERT_EQ(d.zeilen["List4"].size(), 3u);
    EXPECT_EQ(d.zeilen["List4"][1], "");
    d.list4intext25();
    EXPECT_EQ(chart(2).Vergleichswerte, "A;1;5;C,,B;2;60;V");
    chart(2).Vergleichswerte = "A;1;5;C,";
    d.list4init();
    // A comma at the end closes the last entry and does not open another one.
    EXPECT_EQ(d.zeilen["List4"].size(), 1u);
    d.index["Combo18"] = 0;
    // With no row chosen the button must ask for one instead of using index -1.
    d.index["List4"] = -1;
    hinweise.clear();
    d.Command27_Click();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Bitte zuerst einen Eintrag auswählen");
}

}  // namespace

namespace {

class PopupTest : public EinstellTest {};

TEST_F(PopupTest, MenuFilesRoundTripAndReadAtMostHundredItems)
{
    const std::vector<tix::PopupEintrag> zwei = {{"RSI", 2}, {"MACD", 9}};
    tix::SchreibPopupDatei(2, zwei);
    // The file begins with the number of items, then each item takes two lines, caption and value.
    // That is why 150 items make 301 lines further down.
    EXPECT_EQ(Zeilen("qvpop2.dat"), (std::vector<std::string>{" 2 ", "RSI", " 2 ", "MACD", " 9 "}));
    EXPECT_EQ(tix::LiesPopupDatei(2), zwei);
    tix::ladepopup(2);
    // Index 0 holds a 0 that belongs to no item, so the first menu item finds its value at index
    // 1. A missing file therefore leaves a table of size 1, not an empty one.
    EXPECT_EQ(tix::PopupIndikatoren, (std::vector<int16_t>{0, 2, 9}));
    std::vector<tix::PopupEintrag> viele;
    for (int i = 1; i <= 150; ++i) viele.push_back({"&Punkt " + std::to_string(i), static_cast<int16_t>(i)});
    tix::SchreibPopupDatei(1, viele);
    EXPECT_EQ(Zeilen("qvpop1.dat").size(), 301u);  // the writer writes them all
    const auto gelesen = tix::LiesPopupDatei(1);
    ASSERT_EQ(gelesen.size(), 100u);
    EXPECT_EQ(gelesen[99].text, "&Punkt 100");
    std::filesystem::remove("qvpop2.dat");
    // The flag starts as true, so the check shows that the reader really wrote false into it.
    bool da = true;
    EXPECT_TRUE(tix::LiesPopupDatei(2, &da).empty());
    EXPECT_FALSE(da);
    tix::ladepopup(2);
    EXPECT_EQ(tix::PopupIndikatoren.size(), 1u);  // a missing file: no user items
}

// A damaged menu file: an item whose caption or value cannot be read is left out, the others
// are shown, and the file is named once; a file of many items is read up to its hundred.
TEST_F(PopupTest, DamagedMenuFileNamedOnceAndItsItemsPassedOver)
{
    // Many long items that are still valid: the reader must not take the sheer size for damage,
    // though it keeps only the first hundred.
    std::string viele = " 5000 \r\n";
    for (int i = 1; i <= 5000; ++i) viele += "&" + std::string(200, 'p') + "\r\n 28 \r\n";
    vxtest::Hinweise h;
    std::vector<tix::PopupEintrag> gelesen;
    const auto lies = [&] { gelesen = tix::LiesPopupDatei(1); };
    vxtest::PruefeLeseschaeden(folder() + "qvpop1.dat", {
        {"as written", " 2 \r\n&Zoom\r\n 1 \r\nTrend&kanal\r\n 5 \r\n", nullptr},
        {"five thousand long items", viele, nullptr},
        {"a count of letters", "abc\r\n", "Zeile 1: abc"},
        {"a value past its field", " 2 \r\n&Zoom\r\n 1e40 \r\nTrend&kanal\r\n 5 \r\n", "Zeile 3: 1e40 ist zu groß"},
        {"a caption with a control character", " 1 \r\n&Zo\x01om\r\n 1 \r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"a count that promises more", " 3 \r\n&Zoom\r\n 1 \r\n", "vor dem Ende ihres Inhalts"},
        {"cut inside a line", " 1 \r\n&Zoom\r\n 1", "gekürzt"},
        {"grown past its count", " 1 \r\n" + std::string(5000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, h.texte);
    writeFile("qvpop1.dat", " 3 \r\n&Zoom\r\n INF \r\nLinien &fest\r\n 2 \r\nText\x01\r\n 4 \r\n");
    // A damaged file is reported once and then remembered; the memory is cleared so that this
    // reading starts afresh.
    tix::ResetDateiMeldungen();
    lies();
    // The first item falls out for its value and the third for its caption. The middle one
    // surviving shows that the reader keeps its place in the pairs of lines.
    EXPECT_EQ(gelesen, (std::vector<tix::PopupEintrag>{{"Linien &fest", 2}}));
    writeFile("qvpop1.dat", viele);
    lies();
    EXPECT_EQ(gelesen.size(), 100u);
}

TEST_F(PopupTest, TheEditorMovesEntriesAndSavesOnSwitch)
{
    // Without the files the editor begins with an empty menu, so the positions below are known.
    std::filesystem::remove("qvpop1.dat");
    std::filesystem::remove("qvpop2.dat");
    tix::PopupEditor e;
    e.Laden(0);
    EXPECT_EQ(e.Angebot.size(), 28u);
    EXPECT_EQ(e.Angebot[27].wert, 28);
    // Offer entry i carries the value i + 1, so these two calls add the values 1 and 5.
    e.Hinzu(0);
    e.Hinzu(4);
    e.Wahl = 0;
    e.Hoch();  // first entry up: nothing moves, but it counts as a change
    EXPECT_EQ(e.Menue[0].wert, 1);
    // Moving down swaps the first entry with the second, and the selection follows the entry, so
    // pressing the button again would move the same one.
    e.Runter();
    EXPECT_EQ(e.Menue[1].wert, 1);
    EXPECT_EQ(e.Wahl, 1);
    e.Check1 = 1;
    e.MenueWahl(1);  // switching saves the changed drawing menu
    // The saved order is the one after the move: value 5 first, then 1.
    EXPECT_EQ(tix::LiesPopupDatei(1), (std::vector<tix::PopupEintrag>{{"Trend&kanal", 5}, {"&Zoom", 1}}));
    EXPECT_EQ(tix::PopupSichtbar[1], 1);
    EXPECT_EQ(e.MenuNr, 2);
    EXPECT_EQ(e.Angebot.size(), static_cast<std::size_t>(tix::kIndikatorTypen));
    // Loading a menu clears the change mark, so switching back straight away has nothing to save
    // and creates no file.
    e.MenueWahl(0);  // no change: nothing saved
    EXPECT_FALSE(std::filesystem::exists("qvpop2.dat"));
    e.Wahl = -1;
    // With no entry chosen nothing is removed, yet the change mark is set, as with the move at the
    // upper end.
    e.Entfernen();
    EXPECT_EQ(e.Menue.size(), 2u);
    EXPECT_EQ(e.Geaendert, 1);
}

}  // namespace

namespace {

class IndikatorHinzuTest : public EinstellTest {};

TEST_F(IndikatorHinzuTest, SlotAndPaneChoice)
{
    struct Fall {
        std::vector<std::pair<int, int16_t>> belegt;  // slot, pane of the active slots
        int16_t typ, slot, pane;
    };
    // The first free slot from 13 on is taken, and the pane after the highest one in use: panes 1
    // and 2 in slots 13 and 14 lead to slot 15 and pane 3. When all eight slots and pane 9 are
    // taken, both stay at their last value, 20 and 9. Type 28 goes into pane 0, where the price
    // is.
    const Fall faelle[] = {
        {{{1, 0}}, 1, 13, 1},
        {{{1, 0}, {13, 1}, {14, 2}}, 1, 15, 3},
        {{{1, 0}, {13, 1}, {14, 2}}, 28, 15, 0},  // Bollinger Bands: the price pane
        {{{4, 1}}, 1, 13, 2},                     // a used price slot counts for the panes
        {{{13, 1}, {14, 2}, {15, 3}, {16, 4}, {17, 5}, {18, 6}, {19, 7}, {20, 8}, {2, 9}}, 1, 20, 9},
        {{{13, 12}}, 1, 14, 1},                   // a pane outside 0..9 is skipped
    };
    for (const Fall& f : faelle) {
        // Slots are shared globals, so each case first switches all of them off.
        for (auto& s : Indikatoren[2]) s.Darstellung = 0;
        for (const auto& [s, p] : f.belegt) {
            Indikatoren[2][static_cast<std::size_t>(s)].Darstellung = 1;
            Indikatoren[2][static_cast<std::size_t>(s)].Position = p;
        }
        const auto [slot, pane] = tix::IndikatorPlatz(2, f.typ);
        EXPECT_EQ(slot, f.slot) << f.typ << " " << f.belegt.size();
        EXPECT_EQ(pane, f.pane) << f.typ << " " << f.belegt.size();
    }
}

TEST_F(IndikatorHinzuTest, OkAddsWithDefaultsAndKeepsWhatTheSmallWindowTyped)
{
    // A reordered list: type 98 sits at position 3.
    tix::IndikatorFolge[3] = 98;
    tix::IndikatorPos[98] = 3;
    tix::IndikatorFolge[98] = 3;
    tix::IndikatorPos[3] = 98;
    for (auto& s : Indikatoren[2]) s.Darstellung = 0;
    Indikatoren[2][1].Darstellung = 1;
    // The hook stands in for the small parameter window. It runs between setting the defaults 21,
    // 7 and 4 and showing the result, so it can check the first and change the second.
    tix::einstell_dialog_hooks::ChartParameter = [] {
        EXPECT_EQ(Indikatoren[2][13].Param1, 21.0f);  // the defaults are there before it opens
        Indikatoren[2][13].Param2 = 9;                 // typed in the small window
    };
    EinstellDialog d;
    // The menu passes its choice as text; -1 adds nothing, which the free slot proves. " 98" with
    // its leading blank has to be read as a number.
    tix::indikator_hinzu(d, "-1");
    EXPECT_EQ(Indikatoren[2][13].Darstellung, 0);
    tix::indikator_hinzu(d, " 98");
    tix::einstell_dialog_hooks::ChartParameter = nullptr;
    const tix::IndikatorSatz& s = Indikatoren[2][13];
    EXPECT_EQ(s.IndTyp, 98);
    EXPECT_EQ(s.Darstellung, 1);
    EXPECT_EQ(s.Position, 1);
    EXPECT_EQ(s.Param1, 21.0f);
    // The typed 9 stays while the third parameter keeps its default 4, so the defaults are not
    // written again after the window closes.
    EXPECT_EQ(s.Param2, 9.0f);
    EXPECT_EQ(s.Param3, 4.0f);
    EXPECT_EQ(tix::EinstellVomPopup, 0);
    EXPECT_FALSE(d.Sichtbar);
    EXPECT_EQ(tix::GewaehltesIndikatorFeld, 3);
}

TEST_F(IndikatorHinzuTest, DetailsShowsTheDialogOnTheNewSlot)
{
    for (auto& s : Indikatoren[2]) s.Darstellung = 0;
    // Clearing the flag inside the small window is how it asks for the full dialog; left set, the
    // dialog stays hidden, as in the test above.
    tix::einstell_dialog_hooks::ChartParameter = [] { tix::EinstellVomPopup = 0; };
    EinstellDialog d;
    tix::indikator_hinzu(d, "1");
    tix::einstell_dialog_hooks::ChartParameter = nullptr;
    EXPECT_TRUE(d.Sichtbar);
    // The new slot is noted here, and the next init() selects its row and clears the request.
    EXPECT_EQ(tix::EinstellSlot, 13);
    EXPECT_EQ(d.NichtAufziehen, 0);
}

}  // namespace

namespace {

// Every tab is laid out with its controls; with VX_EINSTELL_BILDER set to a folder the tabs are
// saved there as pictures to look at.
TEST_F(EinstellTest, EveryTabShowsItsControls)
{
    tix::RegistriereChartEinstellung();
    tix::c_einstell& f = tix::c_einstell_form();
    f.Timer1->stop();
    f.Ereignis([&] { f.logik.Timer(); });
    f.resize(1000, 720);
    // Without the variable the tabs are still laid out and grabbed, but nothing is shown or saved.
    const char* ordner = std::getenv("VX_EINSTELL_BILDER");
    if (ordner) f.show();
    for (int t = 0; t < f.SSTab1->count(); ++t) {
        f.SSTab1->setCurrentIndex(t);
        QApplication::processEvents();
        const QPixmap bild = f.grab();
        EXPECT_FALSE(bild.isNull());
        if (!ordner) continue;
        bild.save(QString("%1/tab%2.png").arg(ordner).arg(t));
        // The whole screen as the user sees it, window frame and chart windows included.
        for (const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
             std::chrono::steady_clock::now() < bis;)
            QApplication::processEvents();
        if (QScreen* schirm = QGuiApplication::primaryScreen())
            schirm->grabWindow(0).save(QString("%1/screen%2.png").arg(ordner).arg(t));
    }
    // Both lists hold the securities; equal counts show that visiting the tab filled the second
    // one.
    EXPECT_EQ(f.combo("Combo16")->count(), f.combo("Combo2")->count());  // filled on the first visit
    EXPECT_EQ(f.liste("List3")->count(), 26);
    tix::c_einstell_entladen();
    for (const char* n : {"c_einstell", "c_einstell_entladen", "c_einstell_anwenden", "indikator_hinzu",
                          "indikator_einstellen", "Popupeinstell"})
        tix::menue_ziele::Setze(n, nullptr);
}

}  // namespace

namespace {

class KleineWerkzeugeTest : public EinstellTest {};

TEST_F(KleineWerkzeugeTest, SizerOkConvertsSortsAndKeepsPanesInTheWindow)
{
    // Panes are stored in percent of the height and the sliders in pixels: at a height of 400, the
    // starts 50 and 75 give 200 and 300.
    tix::YSkalen[2][0] = {0, 50};
    tix::YSkalen[2][1] = {50, 25};
    tix::YSkalen[2][2] = {75, 25};
    tix::SizerLogik s;
    s.Laden(2, 400);
    EXPECT_FLOAT_EQ(s.Slider[1], 200);
    EXPECT_FLOAT_EQ(s.Slider[2], 300);
    // 203 is 3 pixels from the first slider and grabs it, 206 is 6 away and grabs none, which is
    // reported as 0.
    EXPECT_EQ(s.Gegriffen(203), 1);
    EXPECT_EQ(s.Gegriffen(206), 0);
    struct Fall {
        float a, b;
        std::array<float, 6> erwartet;  // start, height of panes 0..2
    };
    // Sliders at 100 and 300 of 400 pixels split the window at 25 and 75 percent, whichever of
    // them is the upper one. Dragged to -40 and 500 they are held at 0 and 100, so the middle pane
    // takes everything and the outer two get height 0.
    const Fall faelle[] = {
        {100, 300, {0, 25, 25, 50, 75, 25}},
        {300, 100, {0, 25, 25, 50, 75, 25}},   // crossed sliders are sorted
        {-40, 500, {0, 0, 0, 100, 100, 0}},     // dragged out of the window: no negative pane
    };
    for (const Fall& f : faelle) {
        // Reloaded for each case, since OK() has just changed the panes the sliders start from.
        s.Laden(2, 400);
        s.Slider[1] = f.a;
        s.Slider[2] = f.b;
        s.OK();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(tix::YSkalen[2][static_cast<std::size_t>(i)].Oben, f.erwartet[static_cast<std::size_t>(2 * i)]) << f.a;
            EXPECT_FLOAT_EQ(tix::YSkalen[2][static_cast<std::size_t>(i)].Hoehe, f.erwartet[static_cast<std::size_t>(2 * i + 1)]) << f.a;
            EXPECT_GE(tix::YSkalen[2][static_cast<std::size_t>(i)].Hoehe, 0.0f);
        }
    }
    tix::YSkalenVorgabe[2][0] = {0, 60};
    tix::YSkalenVorgabe[2][1] = {60, 20};
    tix::YSkalenVorgabe[2][2] = {80, 20};
    s.DEF();
    // DEF() copies the stored presets into the panes and moves the sliders with them: 60 percent
    // of 400 is 240.
    EXPECT_FLOAT_EQ(tix::YSkalen[2][0].Hoehe, 60);
    EXPECT_FLOAT_EQ(s.Slider[1], 240);
}

TEST_F(KleineWerkzeugeTest, PickerCaptionsAndChartLock)
{
    Indikatoren[2][13].IndTyp = 1;
    Indikatoren[2][15].IndTyp = 5;
    tix::IndikatorNamen[1] = "RSI";
    // The caption numbers the indicator, not the slot: slot 13 is number 1 and slot 15 number 3.
    const auto t = tix::IndSelTexte(2, {13, 15});
    EXPECT_EQ(t, (std::vector<std::string>{"Ind. 1 RSI", "Ind. 3 Typ5"}));
    ASSERT_NE(tix::ChartForm[1], nullptr);
    ASSERT_NE(tix::ChartForm[2], nullptr);
    // Chart 1 is locked beforehand to show that ChartsSperren() sets each open chart anew: those
    // not marked are unlocked again.
    tix::ChartForm[1]->setEnabled(false);
    std::array<bool, 31> an{};
    an[2] = true;
    an[5] = true;  // not open: nothing happens for it
    tix::ChartsSperren(an);
    EXPECT_TRUE(tix::ChartForm[1]->isEnabled());
    EXPECT_FALSE(tix::ChartForm[2]->isEnabled());
    tix::ChartsFreigeben();
    EXPECT_TRUE(tix::ChartForm[2]->isEnabled());
}

}  // namespace

namespace {

TEST(SetupRundgang, VisitsEverySetupOnceAndEndsWhereItStarted)
{
    // The starts 0 and 9 are the two ends of the range, where the turn from 9 to 0 falls last or
    // first; 7 has it in the middle.
    const std::pair<int16_t, std::vector<int16_t>> faelle[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {7, {8, 9, 0, 1, 2, 3, 4, 5, 6, 7}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& [akt, erwartet] : faelle) EXPECT_EQ(tix::SetupRundgang(akt), erwartet) << akt;
}

// The printer selection offers printing into a PDF file after the installed printers: choosing
// it asks for the file, a cancelled file dialog keeps the printer as it was.
TEST(Druckerauswahl, OffersAPdfFileAfterThePrinters)
{
    // The answers are used up in order: the empty one stands for a cancelled dialog, the second
    // for a chosen file.
    std::vector<std::string> antworten = {"", "/tmp/vx_druck/alle.pdf"};
    int dialoge = 0;
    tix::SetDateiDialogHook([&](const std::string&, const std::string&, const std::string& filter, int16_t flags) {
        ++dialoge;
        EXPECT_NE(filter.find("*.pdf"), std::string::npos);
        EXPECT_EQ(flags, 2);
        std::string a = antworten.front();
        antworten.erase(antworten.begin());
        return a;
    });
    tix::DruckPdfDatei.clear();
    std::vector<QString> wahl;
    std::vector<bool> gewaehlt;
    // ZeigeDruckerauswahl() blocks in exec(), so the clicks are queued before it; they run inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QRadioButton* pdf = nullptr;
        for (QRadioButton* r : d->findChildren<QRadioButton*>()) {
            wahl.push_back(r->text());
            if (r->text() == QString::fromUtf8(tix::kDruckPdfWahl)) pdf = r;
        }
        ASSERT_NE(pdf, nullptr);
        // Nothing was marked beforehand if no printer was the current one, so after the cancel the
        // PDF button must be cleared again either way.
        pdf->click();  // cancelled
        gewaehlt.push_back(pdf->isChecked());
        pdf->click();
        gewaehlt.push_back(pdf->isChecked());
        // The file chosen is in force although the dialog is rejected, because the click itself
        // has set it.
        d->reject();
    });
    tix::ZeigeDruckerauswahl();
    tix::SetDateiDialogHook(nullptr);
    ASSERT_FALSE(wahl.empty());
    EXPECT_EQ(wahl.back(), QString::fromUtf8(tix::kDruckPdfWahl));
    EXPECT_EQ(dialoge, 2);
    EXPECT_EQ(gewaehlt, (std::vector<bool>{false, true}));
    EXPECT_EQ(tix::DruckPdfDatei, "/tmp/vx_druck/alle.pdf");
    tix::DruckPdfDatei.clear();
}

}  // namespace

// ---------------------------------------------------------------- files and small buttons

#include "charts/rendering/paint_state.h"
#include "charts/settings/window_settings.h"
#include "charts/setups/qvboot.h"
#include "charts/windows/chart_settings_files.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/small_settings_files.h"
#include "formulas/user_formulas.h"
#include "formulas/windows/volume_parameters.h"

namespace {

// Adds a scripted file dialog to the base fixture. Each call is recorded as "title|folder|flags"
// and takes the next answer; with no answers left it returns an empty name, which means cancelled.
// The dialog d is already loaded for the active chart when a test begins.
class EinstellDateiTest : public EinstellTest {
protected:
    void SetUp() override
    {
        EinstellTest::SetUp();
        tix::SetDateiDialogHook([this](const std::string& titel, const std::string& ordner, const std::string&,
                                       int16_t flags) {
            aufrufe.push_back(titel + "|" + ordner + "|" + std::to_string(flags));
            if (antworten.empty()) return std::string();
            std::string a = antworten.front();
            antworten.erase(antworten.begin());
            return a;
        });
        d.Laden();
        d.Timer();
    }
    void TearDown() override
    {
        // These hooks may capture the fixture or locals of a test, so they are cleared before
        // anything else is taken down.
        tix::SetDateiDialogHook({});
        tix::SetFrageHook({});
        tix::einstell_dialog_hooks::OkAnzeige = nullptr;
        tix::einstell_dialog_hooks::NeuroEdit = nullptr;
        tix::einstell_dialog_hooks::Sprachbefedit = nullptr;
        EinstellTest::TearDown();
    }
    void AlleIndikatorenAus()
    {
        // Slots 13 to 20 hold the indicators; the price and volume slots before them stay as they
        // are.
        for (std::size_t w = 1; w <= 30; ++w)
            for (std::size_t s = 13; s <= 20; ++s) Indikatoren[w][s].Darstellung = 0;
    }
    EinstellDialog d;
    std::vector<std::string> antworten, aufrufe;
};

TEST_F(EinstellDateiTest, SaveLoadAndDeleteSettingsFiles)
{
    const int16_t n = d.ChartNr;
    ASSERT_GE(n, 1);
    const std::string ordner = folder() + "mein ordner";
    std::filesystem::create_directories(ordner);
    // "Sichern": the proposed name, a save dialog, the folder remembered with its blank.
    Indikatoren[static_cast<std::size_t>(n)][14].Param1 = 33;
    // The value 33 set above marks the saved state: it is overwritten with 1 afterwards, so seeing
    // 33 again proves that the file was loaded.
    antworten = {ordner + "/Dax.se1"};
    d.Command7_Click(0);
    ASSERT_EQ(aufrufe.size(), 1u);
    // The proposed folder begins with a slash, so the dialog starts from a full path.
    EXPECT_EQ(aufrufe[0].substr(0, 26), "Parameterdatei Speichern|/");
    EXPECT_EQ(aufrufe[0].substr(aufrufe[0].size() - 2), "|2");
    EXPECT_TRUE(std::filesystem::exists(ordner + "/Dax.se1"));
    EXPECT_EQ(d.SichernOrdner, ordner);

    // "Laden": a file not named .SE? is ignored; any case of SE is taken.
    Indikatoren[static_cast<std::size_t>(n)][14].Param1 = 1;
    // The copy has the same valid content, so nothing but its name can be the reason that it is
    // not loaded. Its folder is remembered all the same.
    std::filesystem::copy_file(ordner + "/Dax.se1", ordner + "/X.TXT");
    antworten = {ordner + "/X.TXT"};
    d.Command6_Click();
    EXPECT_EQ(Indikatoren[static_cast<std::size_t>(n)][14].Param1, 1);
    EXPECT_EQ(d.LadeOrdner, ordner);
    antworten = {ordner + "/Dax.se1"};
    d.Command6_Click();
    EXPECT_EQ(Indikatoren[static_cast<std::size_t>(n)][14].Param1, 33);
    // A cancelled dialog keeps the remembered folder.
    antworten.clear();
    d.Command6_Click();
    EXPECT_EQ(d.LadeOrdner, ordner);

    // "Löschen": file after file until a name that does not exist.
    std::filesystem::copy_file(ordner + "/Dax.se1", ordner + "/B.SE2");
    aufrufe.clear();
    // Three dialogs for two deletions: the name that does not exist ends the loop. X.TXT was not
    // chosen and must survive.
    antworten = {ordner + "/Dax.se1", ordner + "/B.SE2", ordner + "/fehlt.SE3"};
    d.Command7_Click(1);
    EXPECT_EQ(aufrufe.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(ordner + "/Dax.se1"));
    EXPECT_FALSE(std::filesystem::exists(ordner + "/B.SE2"));
    EXPECT_TRUE(std::filesystem::exists(ordner + "/X.TXT"));
}

TEST_F(EinstellDateiTest, ChartSetSavesUnderItsNumberAndRenamesTheRow)
{
    std::vector<std::string> ok;
    tix::einstell_dialog_hooks::OkAnzeige = [&](const std::string& k) { ok.push_back(k); };
    // Row 6 is set 7, which gives the file name 7.set and the index in ChartsetNamen. The name
    // itself is read back through setname_lesen(), so it is checked in the file and not just in
    // memory.
    d.index["Combo14"] = 6;
    d.Combo14Wahl();
    d.text["Combo14"] = d.zeilen["Combo14"][6];
    d.text["Text21"] = "Mein Set";
    d.Command18_Click();
    EXPECT_TRUE(std::filesystem::exists("7.set"));
    EXPECT_EQ(tix::ChartsetNamen[7], "Mein Set");
    EXPECT_EQ(tix::setname_lesen(7), "Mein Set");
    EXPECT_EQ(d.zeilen["Combo14"][6], "7 Mein Set");
    EXPECT_EQ(ok, std::vector<std::string>{"Command18"});
    // A typed number outside the sets writes nothing.
    d.text["Combo14"] = "51 x";
    d.Command18_Click();
    EXPECT_FALSE(std::filesystem::exists("51.set"));
}

TEST_F(EinstellDateiTest, ParameterPrint)
{
    AlleIndikatorenAus();
    // Charts 4 to 30 are taken out, so exactly the three windows of the fixture are printed.
    for (std::size_t w = 4; w <= 30; ++w) ChartFenster[w].WP = 0;
    tix::IndikatorSatz& s = Indikatoren[2][13];
    s.Darstellung = 1;
    s.IndTyp = 8;
    s.Position = 2;
    s.Param1 = 7;
    s.Param2 = 12;
    s.Param3 = 0;
    s.GlaettEinheiten = 1;
    d.Command13_Click();
    const auto z = Zeilen("para.txt");
    const std::string sec = d.zeilen["Combo2"][static_cast<std::size_t>(wp - 1)];
    // Each chart has a heading and a blank line, and chart 2 adds its indicator. Slot 13 prints as
    // I1, and the third parameter is left out because it is 0.
    const std::vector<std::string> erwartet{
        "Parametereinstellungen von Chart 1 " + sec + " I:1 kurz", "",
        "Parametereinstellungen von Chart 2 " + sec + " I:1 kurz", "I1 Unten Typ8 linear  1 Par.:  7 / 12 ", "Last ", "",
        "Parametereinstellungen von Chart 3 " + sec + " I:1 kurz", ""};
    EXPECT_EQ(z, erwartet);
    // With no chart window in use the file is empty.
    for (std::size_t w = 1; w <= 30; ++w) ChartFenster[w].WP = 0;
    d.Command13_Click();
    EXPECT_EQ(readFile("para.txt"), "");
}

TEST_F(EinstellDateiTest, UserFormulaIsAddedOnceAndTheFileKeepsItsEntries)
{
    formulas::SpeichereUserFormeln({"alt\tMOV(C,5)"}, 1, "QVUSER.DAT");
    // The text after the apostrophe is the name and the part before it the formula; the file
    // stores them the other way round, with a tab between.
    d.text["Text1"] = "RSI(14)'mein RSI";
    d.Command20_Click();
    std::vector<std::string> e;
    ASSERT_TRUE(formulas::LadeUserFormeln(e, 1, "QVUSER.DAT"));
    EXPECT_EQ(e, (std::vector<std::string>{"alt\tMOV(C,5)", "mein RSI\tRSI(14)"}));
    // Pressed again: nothing is written.
    const std::string vorher = readFile("QVUSER.DAT") + "\"X\"\r\n\"Y\"\r\n";
    writeFile("QVUSER.DAT", vorher);
    d.Command20_Click();
    EXPECT_EQ(readFile("QVUSER.DAT"), vorher);
}

TEST_F(EinstellDateiTest, SubWindowButtonsCallTheirTargets)
{
    std::vector<std::string> gerufen;
    for (const char* ziel : {"GDEinstell", "farbwahl2", "Infoedit", "Spracheinitform"})
        tix::menue_ziele::Setze(ziel, [&gerufen, ziel](int16_t, int16_t, int16_t) { gerufen.push_back(ziel); });
    d.index["Combo1"] = 0;
    d.Combo1Wahl();
    // The active chart is set to another window than the one being edited, so the check below
    // proves that the button switches it before the sub-window opens.
    tix::AktChart[0] = 3;
    tix::EinstellUnterfenster = 0;
    d.Command5_Click();
    EXPECT_EQ(tix::EinstellUnterfenster, -1);
    EXPECT_EQ(tix::AktChart[0], 1);  // the edited window became the active chart
    d.Command3_Click();
    d.Command16_Click();
    d.Command31_Click();
    // The order of the names also shows which button leads to which target.
    EXPECT_EQ(gerufen, (std::vector<std::string>{"GDEinstell", "farbwahl2", "Infoedit", "Spracheinitform"}));
    for (const char* ziel : {"GDEinstell", "farbwahl2", "Infoedit", "Spracheinitform"}) tix::menue_ziele::Setze(ziel, nullptr);
}

TEST_F(EinstellDateiTest, PaletteChoiceTakesTheBaseNameAndLoadsThePickedFile)
{
    // A palette file in another folder: the window keeps the first 8 letters of its name in
    // upper case and gets the colours of the file it picked, not of the program folder's.
    const int16_t n = d.ChartNr;
    std::filesystem::create_directories(folder() + "anders");
    // A palette record of zero bytes with a single colour in it: four bytes per colour put number
    // 18 at offset 72, so a wrong offset would read 0.
    std::string satz(tix::kPalettenSatzBytes, '\0');
    const int32_t blau = 0xFF0000;
    std::memcpy(&satz[18 * 4], &blau, 4);
    std::ofstream(folder() + "anders/Meinepalette.pal", std::ios::binary) << satz;
    antworten = {folder() + "anders/Meinepalette.pal"};
    d.Command21_Click();
    EXPECT_EQ(core::RTrim(chart(n).Palette), "MEINEPAL");
    EXPECT_EQ(core::RTrim(d.beschriftung["Label28"]), "MEINEPAL");
    // The colour itself is compared, since the short name alone would not tell which folder the
    // file was read from.
    EXPECT_EQ(tix::palettenfarbe(n, 18), blau);
    EXPECT_EQ(aufrufe.at(0).substr(0, 18), "Farbpalette Laden|");
    // Cancelled: the palette stays.
    d.Command21_Click();
    EXPECT_EQ(core::RTrim(chart(n).Palette), "MEINEPAL");
    EXPECT_EQ(tix::palettenfarbe(n, 18), blau);
}

TEST_F(EinstellDateiTest, NeuralNetTab)
{
    const int16_t n = d.ChartNr;
    tix::NeuroSatz& ns = chart(n).NeuroEingaben;
    struct Fall {
        int16_t wahl, art;
        int16_t combo20, combo19;
    };
    // Values the lists cannot show are mapped into them: a choice of 5 becomes row 1 and a kind of
    // 7 becomes row 0, while -1 stays "nothing chosen" for the first list.
    for (const Fall& f : {Fall{-1, 1, -1, 1}, Fall{0, 2, 0, 2}, Fall{1, 0, 1, 0}, Fall{5, 7, 1, 0}}) {
        ns.NeuroWahl = f.wahl;
        ns.NeuroArt = f.art;
        ns.NeuroZahl = 3;
        d.neuroinit();
        EXPECT_EQ(d.index["Combo20"], f.combo20) << f.wahl;
        EXPECT_EQ(d.index["Combo19"], f.combo19) << f.art;
        EXPECT_EQ(d.text["Text32"], " 3");
    }
    // The editor: cancel keeps the record, OK takes the copy.
    tix::einstell_dialog_hooks::NeuroEdit = [](tix::NeuroSatz& k) {
        k.NeuroText1 = "netz";
        return false;
    };
    d.Command28_Click();
    EXPECT_EQ(ns.NeuroText1, "");
    tix::einstell_dialog_hooks::NeuroEdit = [](tix::NeuroSatz& k) {
        k.NeuroText1 = "netz";
        return true;
    };
    d.Command28_Click();
    EXPECT_EQ(ns.NeuroText1, "netz");
    EXPECT_EQ(d.text["Text29"], "netz");

    // "&Daten erzeugen": one build with the flag up, then not active even if it was.
    ns.NeuroArt = 1;
    ns.NeuroText2 = "daten.dat";
    int16_t artBeimBau = -9, flagBeimBau = -9;
    // The build hook looks at the state in the middle of the run, since both values are back to 0
    // when the button returns.
    tix::GLMC_aufruf = [&](int16_t) {
        ++gebaut;
        artBeimBau = ns.NeuroArt;
        flagBeimBau = tix::DatenErzeugen;
    };
    std::vector<std::string> fragen;
    tix::SetFrageHook([&](const std::string& t, int32_t, int16_t) -> int16_t {
        fragen.push_back(t);
        // 7 is the No of a message box, so the file is not opened for editing.
        return 7;
    });
    const int vorher = gebaut;
    d.Command29_Click();
    EXPECT_EQ(gebaut, vorher + 1);
    EXPECT_EQ(artBeimBau, 2);
    EXPECT_EQ(flagBeimBau, -1);
    EXPECT_EQ(tix::DatenErzeugen, 0);
    EXPECT_EQ(ns.NeuroArt, 0);
    EXPECT_EQ(d.index["Combo19"], 0);
    EXPECT_EQ(fragen, std::vector<std::string>{"Wollen Sie die Datei editieren ?"});
    // A data file outside the program folder is refused before anything is built.
    for (const char* name : {"../x.dat", "/etc/x.dat", "a\\..\\..\\x.dat", "C:\\x.dat", ""}) {
        ns.NeuroText2 = name;
        d.Command29_Click();
        EXPECT_EQ(gebaut, vorher + 1) << name;
    }
    d.Command30_Click();
    EXPECT_EQ(ns.NeuroArt, 1);
    EXPECT_EQ(d.index["Combo19"], 1);
}

TEST_F(EinstellDateiTest, DatenErzeugenWritesTheTrainingFileOfTheRebuiltChartIntoTheProgramFolder)
{
    // The real painter with its data exports behind the real rebuild.
    const int16_t n = d.ChartNr;
    tix::ChartSatz& c = chart(n);
    const int16_t iv = std::max<int16_t>(1, c.Intervall);
    const int32_t jetzt = tix::SucheBar(core::clock::Now(), iv, wp);
    // Closes run from 100 to 149 and start over, so neighbouring bars always differ and every one
    // of them has a change to export.
    for (int32_t s = 1; s < jetzt; ++s) Balken(wp, iv, s, 100.0f + static_cast<float>(s % 50), 0, 0, 10);
    tix::RegistriereVollchart();
    // The fixture's counter is replaced by the real build; nothing else would write the training
    // file.
    tix::GLMC_aufruf = [](int16_t w) { tix::GLMC(w); };
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return 7; });
    std::filesystem::create_directories(folder() + "netz");
    tix::NeuroSatz& ns = c.NeuroEingaben;
    ns.NeuroText2 = "netz\\train.dat";     // a stored name, with the stored separator
    ns.NeuroText3 = "C 0  0C 1  1";         // the close, and the previous close relative to it
    ns.NeuroWahl = 0;                        // the change to the close one bar later as target
    ns.NeuroZahl = 1;
    d.Command29_Click();
    const std::vector<std::string> zeilen = core::ReadLines(folder() + "netz/train.dat");
    // The real painter is taken out before the checks, so a failing assertion cannot leave it
    // behind for later tests.
    tix::ResetPaintHooks();
    ASSERT_FALSE(zeilen.empty());
    const auto& reihe = tix::ChartReihen[static_cast<std::size_t>(n)].PreisReihe.Reihe[1];
    const int32_t von = c.AnzeigeVon, bis = c.AnzeigeBis;
    ASSERT_LT(von + 1, bis);
    const auto schluss = [&](int32_t i) { return reihe[static_cast<std::size_t>(i)]; };
    // One line per drawn bar with a price and a change, the last one left out for its target.
    int32_t mitPreis = 0;
    // The loop stops one bar before the end because the target of a line is the close of the bar
    // after it.
    for (int32_t i = von; i <= bis - 1; ++i) mitPreis += schluss(i) != 0 && schluss(i + 1) != schluss(i) ? 1 : 0;
    EXPECT_EQ(static_cast<int32_t>(zeilen.size()), mitPreis);
    int32_t i = von;
    while (schluss(i) == 0) ++i;
    const float r = schluss(i);
    char ziel[32];
    // The target is the change in percent with three decimals, then without closing zeros and
    // without the zero before the point: 0.990 becomes .99 and -0.500 becomes -.5.
    std::snprintf(ziel, sizeof ziel, "%.3f", static_cast<double>(schluss(i + 1)) / r * 100 - 100);
    std::string z = ziel;
    while (z.back() == '0') z.pop_back();
    if (z.rfind("0.", 0) == 0) z.erase(0, 1);
    if (z.rfind("-0.", 0) == 0) z.erase(1, 1);
    // At the very first bar there is no previous close, so the index is held at 1 and the bar is
    // compared with itself.
    EXPECT_EQ(zeilen.front(), core::Str(r) + "," + core::Str(schluss(std::max(1, i - 1)) / r) + "," + z);
    EXPECT_EQ(ns.NeuroArt, 0);
}

TEST_F(EinstellDateiTest, SpeechTabFillsOnceAndRebuildsAfterTheEditor)
{
    tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
    s.SpracheModus = 2;
    s.SpracheVorlage = 3;
    tix::SprachBefehle[3] = "alt";
    // The list is emptied first because sprache_init() fills it only when it has no rows.
    d.zeilen["List5"].clear();
    d.sprache_init();
    ASSERT_EQ(d.zeilen["List5"].size(), 11u);
    EXPECT_EQ(d.zeilen["List5"][0], "kein");
    EXPECT_EQ(d.zeilen["List5"][3], "3:alt");
    EXPECT_EQ(d.index["List5"], 3);
    EXPECT_EQ(d.zeilen["Combo21"][static_cast<std::size_t>(d.index["Combo21"])], "Update auch ohne Chart");
    tix::SprachBefehle[3] = "neu";
    d.sprache_init();
    EXPECT_EQ(d.zeilen["List5"][3], "3:alt");  // filled once
    tix::einstell_dialog_hooks::Sprachbefedit = [] { tix::SprachBefehle[4] = "vier"; };
    // The row is moved away from the stored choice, so finding 3 selected afterwards shows that
    // the rebuild took it from the security.
    d.index["List5"] = 0;
    d.Command32_Click();
    EXPECT_EQ(d.zeilen["List5"][3], "3:neu");
    EXPECT_EQ(d.zeilen["List5"][4], "4:vier");
    EXPECT_EQ(d.index["List5"], 3);
    // The read-back stores the choice with the security.
    d.index["Combo21"] = 1;
    d.index["List5"] = 5;
    // Until the apply the two choices exist in the controls alone; the record of the security is
    // written here.
    d.Command1_Click(2);
    EXPECT_EQ(s.SpracheModus, 1);
    EXPECT_EQ(s.SpracheVorlage, 5);
}

TEST_F(EinstellDateiTest, FormButtonsReachTheLogic)
{
    namespace h = tix::einstell_dialog_hooks;
    tix::RegistriereChartEinstellung();
    h::HoleChartPlatz = nullptr;
    h::SetzeChartPlatz = nullptr;
    int gd = 0;
    tix::menue_ziele::Setze("GDEinstell", [&gd](int16_t, int16_t, int16_t) { ++gd; });
    tix::c_einstell_oeffnen();
    tix::c_einstell& f = tix::c_einstell_form();
    f.Timer1->stop();
    f.Ereignis([&] { f.logik.Timer(); });
    // Two clicks and two tab changes check the wiring of the form; what the handlers do in detail
    // is tested on the logic above.
    f.knopf("Command5")->click();
    EXPECT_EQ(gd, 1);
    f.SSTab1->setCurrentIndex(6);
    EXPECT_EQ(f.liste("List5")->count(), 11);
    f.SSTab1->setCurrentIndex(5);
    f.knopf("Command30")->click();
    EXPECT_EQ(f.combo("Combo19")->currentIndex(), 1);
    // The scripted file dialog of the fixture serves the real form too, so no native dialog opens
    // and blocks the run.
    antworten = {"Form.SE1"};
    f.knopf("Command7(0)")->click();
    EXPECT_TRUE(std::filesystem::exists("Form.SE1"));
    f.knopf("Command1(0)")->click();
    tix::c_einstell_entladen();
    for (const char* z : {"GDEinstell", "c_einstell", "c_einstell_entladen", "c_einstell_anwenden"})
        tix::menue_ziele::Setze(z, nullptr);
}

// ---------------------------------------------------------------- side files of the setup

class SeitenDateiTest : public EinstellTest {
protected:
    void TearDown() override
    {
        tix::ResetWindowSettings();
        tix::va_hooks::va_fenster = nullptr;
        tix::VaParameter = {};
        EinstellTest::TearDown();
    }
};

TEST_F(SeitenDateiTest, VanalyRoundTripFindsSecuritiesByFolderAndOpensAfterReading)
{
    const int16_t zweit = Wertpapier("BUND");
    auto& p = tix::VaParameter;
    p[1] = {};
    p[1].WP = wp;
    p[1].Modus = 0;
    p[1].Puffer = 5000;
    p[1].Step = 0.5f;
    p[1].Anzahl = 300;
    p[1].TimerSek = 2;
    p[1].Oben = 10;
    p[1].Links = 20;
    p[1].Breite = 3000;
    p[1].Hoehe = 2000;
    p[1].Diagramm = 2;
    p[1].TickVon = 11;
    p[1].TickBis = 99;
    // The second window copies the first and differs in security, step and diagram, so a reader
    // that mixes up the two blocks is noticed.
    p[2] = p[1];
    p[2].WP = zweit;
    p[2].Step = -1.25f;
    p[2].Diagramm = 1;
    // Window 2 reports a live position, which the writer prefers to the stored 10 and 20; for
    // window 1 the hook returns false and the stored place is written.
    tix::vanaly_hooks::HolePlatz = [](int16_t w, int32_t& oben, int32_t& links) {
        if (w != 2) return false;
        oben = 555;
        links = 666;
        return true;
    };
    tix::SchreibVanaly(0);
    const auto z = Zeilen("vanaly0.dat");
    // Five windows with 11 lines each make 55, then come five diagram types and five pairs of tick
    // limits: 55 + 5 + 10 = 70. Line index 15 is thus the step of window 2 (11 + 4) and 18 its top
    // (11 + 7).
    ASSERT_EQ(z.size(), 70u);
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 11),
              (std::vector<std::string>{tix::WPOrdner[static_cast<std::size_t>(wp)], " 0 ", " " + std::to_string(wp) + " ",
                                        " 5000 ", " .5", " 300 ", " 2 ", " 10 ", " 20 ", " 3000 ", " 2000 "}));
    EXPECT_EQ(z[15], "-1.25");
    EXPECT_EQ(z[18], " 555 ");
    EXPECT_EQ(z[22], tix::WPOrdner[0]);  // window 3 has no security
    EXPECT_EQ(std::vector<std::string>(z.begin() + 55, z.begin() + 62),
              (std::vector<std::string>{" 2 ", " 1 ", " 0 ", " 0 ", " 0 ", " 11 ", " 99 "}));

    // Read back: security 1 renumbered (found by folder), the second's folder is gone.
    std::vector<std::pair<int16_t, int16_t>> geoeffnet;
    // The diagram type is recorded at the moment of opening. It stands behind all the window
    // blocks in the file, so a window opened too early would still have type 0.
    tix::va_hooks::va_fenster = [&](int16_t w, int16_t) { geoeffnet.emplace_back(w, p[static_cast<std::size_t>(w)].Diagramm); };
    std::string zeilen = readFile("vanaly0.dat");
    const std::string zweitOrdner = tix::WPOrdner[static_cast<std::size_t>(zweit)];
    // The file is altered as if the securities had changed since: one folder no longer exists, and
    // the other block carries a wrong number with its right folder. The folder must decide.
    zeilen.replace(zeilen.find(zweitOrdner), zweitOrdner.size(), zweitOrdner + "_weg");
    const std::string wpZeile = "\r\n " + std::to_string(wp) + " \r\n";
    zeilen.replace(zeilen.find(wpZeile), wpZeile.size(), "\r\n " + std::to_string(zweit) + " \r\n");
    writeFile("vanaly0.dat", zeilen);
    p = {};
    p[1].Zeiger = 7;
    tix::LiesVanaly(0);
    EXPECT_EQ(p[1].WP, wp);
    EXPECT_EQ(p[2].WP, 0);
    EXPECT_EQ(p[1].Zeiger, 0);
    EXPECT_FLOAT_EQ(p[1].Step, 0.5f);
    // Window 2 has lost its security but its other values are still read; it is just not opened.
    EXPECT_EQ(p[2].Oben, 555);
    EXPECT_EQ(p[1].TickBis, 99);
    // Opened once the whole file is read: with its own diagram type.
    EXPECT_EQ(geoeffnet, (std::vector<std::pair<int16_t, int16_t>>{{1, 2}}));
    // Setup 4 has no file: nothing changes.
    p[1].Puffer = 1;
    tix::LiesVanaly(4);
    EXPECT_EQ(p[1].Puffer, 1);
}

// The volume analysis file on each kind of damage: named once and kept aside; the longest
// folders a path can hold are read whole, to the last window's tick range.
TEST_F(SeitenDateiTest, DamagedVanalyFileNamedOnceAndTheLongestReadWhole)
{
    auto& p = tix::VaParameter;
    p = {};
    // This is the last line of the file, so finding 77 again proves that nothing before it was cut
    // off.
    p[5].TickBis = 77;
    tix::SchreibVanaly(0);
    const std::string gut = readFile("vanaly0.dat");
    std::string lang = gut;
    // Puts 4000 letters in front of each of the five folder names. After each insertion the
    // position moves on by 11 line ends, which is the start of the next window's block.
    for (std::size_t a = 0, n = 0; n < 5; ++n) {
        lang.insert(a, std::string(4000, 'o'));
        for (int i = 0; i < 11; ++i) a = lang.find("\r\n", a) + 2;
    }
    const auto mit = [&](int zeile, const std::string& text) { return vxtest::MitZeile(gut, zeile, text); };
    vxtest::Hinweise h;
    // The settings are emptied before every reading, so no value left from the previous case can
    // pass for one just read.
    const auto lies = [&] {
        p = {};
        tix::LiesVanaly(0);
    };
    const std::string pfad = folder() + "vanaly0.dat";
    vxtest::PruefeLeseschaeden(pfad, {
        {"as written", gut, nullptr},
        {"the longest folders", lang, nullptr},
        {"INF as the step", mit(5, " INF"), "Zeile 5: INF"},
        {"a buffer past its field", mit(4, " 1e40 "), "Zeile 4: 1e40 ist zu groß"},
        {"letters as the mode", mit(2, "abc"), "Zeile 2: abc"},
        {"a folder with a control character", mit(1, "C:\x01x"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its lines", std::string(30000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, h.texte);
    writeFile("vanaly0.dat", lang);
    lies();
    EXPECT_EQ(p[5].TickBis, 77);
    // A step no field can hold keeps the one in force and the values after it are read.
    writeFile("vanaly0.dat", mit(5, " 1e39"));
    tix::ResetDateiMeldungen();
    p = {};
    // 1e39 does not fit a float. The step set here must remain, and the last tick limit shows that
    // the reading went on after it.
    p[1].Step = 2.5f;
    tix::LiesVanaly(0);
    EXPECT_FLOAT_EQ(p[1].Step, 2.5f);
    EXPECT_EQ(p[5].TickBis, 77);
}

TEST_F(SeitenDateiTest, TheSetupWriterAndReaderTakeTheSideFiles)
{
    tix::RegistriereChartEinstellung();
    // The setup number goes into the file name, so setup 2 writes vanaly2.dat. The buffer is then
    // set to 0, and its return through Holqvboot() shows that the setup reader takes the side file
    // along.
    tix::AktSetup = 2;
    tix::VaParameter[1].WP = wp;
    tix::VaParameter[1].Puffer = 4321;
    tix::schreib_qvboot();
    EXPECT_TRUE(std::filesystem::exists("vanaly2.dat"));
    tix::VaParameter[1].Puffer = 0;
    int geoeffnet = 0;
    tix::va_hooks::va_fenster = [&](int16_t, int16_t) { ++geoeffnet; };
    tix::Holqvboot(0);
    EXPECT_EQ(tix::VaParameter[1].Puffer, 4321);
    // One window has a security, so one is opened.
    EXPECT_EQ(geoeffnet, 1);
    for (const char* n : {"c_einstell", "c_einstell_entladen", "c_einstell_anwenden", "indikator_hinzu",
                          "indikator_einstellen", "Popupeinstell"})
        tix::menue_ziele::Setze(n, nullptr);
}

TEST_F(SeitenDateiTest, VanalyLayoutSizesAndFonts)
{
    struct Fall {
        int16_t typ;
        int32_t bPx, hPx;
        bool maximiert;
        int16_t schrift;
    };
    // Sizes are given in pixels and converted at 15 twips each. The same 800 by 600 gives font 2
    // for one diagram and font 1 when two share the width, and the maximised cases get a larger
    // font at a small stored size.
    for (const Fall& f : {Fall{1, 500, 300, false, 1}, Fall{1, 800, 600, false, 2}, Fall{2, 800, 600, false, 1},
                          Fall{0, 300, 600, false, 0}, Fall{0, 640, 600, false, 1}, Fall{2, 300, 150, true, 1},
                          Fall{0, 300, 150, true, 2}}) {
        tix::VaParameter[1].Diagramm = f.typ;
        tix::VanalyMasse m;
        m.aussenBreite = f.bPx * 15;
        m.aussenHoehe = f.hPx * 15;
        m.innenBreite = 6000;
        m.innenHoehe = 3000;
        m.knopfHoehe = 400;
        m.maximiert = f.maximiert;
        const tix::VanalyAnordnung a = tix::VanalyLayout(1, m, 1);
        EXPECT_EQ(a.Schrift, f.schrift) << f.typ << " " << f.bPx << "x" << f.hPx;
        // Both diagrams begin below the buttons at 400 and take the remaining 2600 of 3000. Type 0
        // shows the first, type 1 the second, and type 2 both side by side, each with half of the
        // 6000.
        EXPECT_EQ(a.Pesgo1.oben, 400);
        EXPECT_EQ(a.Pepso1.hoehe, 2600);
        EXPECT_EQ(a.Pesgo1.gesetzt, f.typ != 1);
        EXPECT_EQ(a.Pepso1.gesetzt, f.typ != 0);
        if (f.typ == 2) {
            EXPECT_EQ(a.Pesgo1.breite, 3000);
            EXPECT_EQ(a.Pepso1.links, 3000);
        }
        EXPECT_EQ(a.Command2Links, 3000);
    }
    // While the window loads, its stored place stays; afterwards it is taken.
    tix::VaParameter[1].Breite = 1;
    tix::VanalyMasse m;
    m.aussenBreite = 9000;
    m.aussenHoehe = 4500;
    m.innenHoehe = 10;
    m.knopfHoehe = 400;
    m.oben = 30;
    // 10 less 400 would be negative, so the height is held at 1.
    EXPECT_EQ(tix::VanalyLayout(1, m, 1).Pesgo1.hoehe, 1);
    EXPECT_EQ(tix::VaParameter[1].Breite, 1);
    tix::VanalyLayout(1, m, 0);
    EXPECT_EQ(tix::VaParameter[1].Breite, 9000);
    EXPECT_EQ(tix::VaParameter[1].Oben, 30);
    // A minimised window has no useful size, so nothing is laid out.
    m.minimiert = true;
    EXPECT_FALSE(tix::VanalyLayout(1, m, 0).geaendert);
}

}  // namespace
