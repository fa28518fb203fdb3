/*
 * Replays mouse gestures and object commands on a test chart and compares the globals, the object
 * table and the recorded drawing calls with expected values. ZModus selects the tool: a press
 * reduces it to a base mode and remembers the tool in ZModusMerk, and the release creates objects,
 * changes the view or hands a range to a hook. ZeichenPhase and the Auswahl globals carry a
 * gesture from one event to the next, so tests that begin in the middle of a gesture set them by
 * hand. Popups, dialogs and input boxes are replaced by hooks, and created objects show up in
 * anlagen.
 */
#include "charts/mouse/tests/mouse_fixture.h"

#include "alarms/grid_lines.h"
#include "alarms/object_editor.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/mouse/object_commands.h"
#include "charts/windows/tool_state.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"
#include "formulas/indicators/chart_host.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "platform/surface/image_surface.h"

#include <QImage>

#include <cmath>
#include <cstring>

namespace vxtest {

using namespace tix;

namespace {
// Texts of the objects not marked deleted.
std::vector<std::string> lebend()
{
    // A deleted object can keep its row with the key set to "-", so GeAnzahl alone does not tell
    // how many objects are left. Rows count from 1.
    std::vector<std::string> t;
    for (int32_t i = 1; i <= GeAnzahl; ++i)
        if (GrafikTabelle[static_cast<std::size_t>(i)].Schluessel != "-" && !GrafikTabelle[static_cast<std::size_t>(i)].Schluessel.empty())
            t.push_back(GrafikTabelle[static_cast<std::size_t>(i)].Text);
    return t;
}
}  // namespace

TEST(MausRegeln, DrawingModesReduceToTheirBaseModes)
{
    // mode -> base mode; modes that are not reduced keep merk untouched
    const int16_t basis[35] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 1, 1, 1, 1, 3, 3, 3, 16, 1, 3, 1, 1,
                               1, 1, 3, 5, 25, 1, 1, 1, 1, 1, 1, 32, 3, 3};
    // Mode 13, for example, gives 3 and stores 13 in merk, while mode 7 gives 7 and leaves merk
    // alone. The start value -1 is no mode, so an unwanted write would show.
    for (int16_t m = 1; m <= 34; ++m) {
        int16_t merk = -1;
        EXPECT_EQ(BasisModus(m, merk), basis[m]) << m;
        EXPECT_EQ(merk, basis[m] == m ? -1 : m) << m;
    }
}

TEST(MausRegeln, PriceGrids)
{
    struct Fall {
        float p, stop, horizontal;
    };
    // The expected stop values fit a step of 0.005 for the prices from 1 to 100 and 0.2 just above
    // 100: 100.47 / 0.2 = 502.35 rounds to 502 and gives 100.4, while 100.5 lies on a half and
    // goes up to 100.6. Horizontal lines keep a finer grid, so 100.47 stays.
    const Fall faelle[] = {{99.996f, 99.995f, 99.995f}, {100.47f, 100.4f, 100.47f}, {250.06f, 250.05f, 250.06f},
                           {57.123f, 57.125f, 57.125f}, {100.5f, 100.6f, 100.5f},   {100.003f, 100.0f, 100.005f},
                           {101.02f, 101.0f, 101.02f},  {1.23456f, 1.235f, 1.2346f}, {-1.07f, -1.0f, -1.07f}};
    for (const auto& f : faelle) {
        EXPECT_NEAR(StopRaster(f.p), f.stop, 1e-4) << f.p;
        EXPECT_NEAR(HorizontalRaster(f.p), f.horizontal, 1e-5) << f.p;
    }
}

// ---- press: popup side against drawing side

TEST_F(MausTest, RightPressOpensTheChartPopupOrTheIndicatorPopup)
{
    int chart = 0, indikator = 0, zeichen = 0, menue = 0;
    maus_hooks::chart_popup = [&](int16_t) { ++chart; };
    maus_hooks::indikator_popup = [&](int16_t) { ++indikator; };
    maus_hooks::zeichenmodus_popup = [&] { ++zeichen; };
    maus_hooks::indikator_menue = [&] { ++menue; };
    YSkalen[0][0] = {0, 100};
    Indikatoren[n][1].Teilfenster = 100;
    Indikatoren[n][1].Darstellung = 1;
    ChartFenster[n].SkalaVon = 80, ChartFenster[n].SkalaBis = 120;

    ab(5, 100, 2);  // X exactly Vorlauf: chart popup
    EXPECT_EQ(chart, 1);
    EXPECT_EQ(zeichen + menue, 0);  // closed without a choice: nothing follows
    EXPECT_EQ(AktChart[0], n);
    // AktChart[1] carries the choice made in the popup. Writing 6 leads on to the drawing mode
    // popup, where the earlier hook wrote nothing and ended the press.
    maus_hooks::chart_popup = [&](int16_t) { ++chart, AktChart[1] = 6; };
    ab(50, 100, 2);
    EXPECT_EQ(zeichen, 1);
    ab(4.9f, 100, 2);  // left margin: indicator popup of slot 1
    EXPECT_EQ(indikator, 1);
    EXPECT_EQ(AktIndikator, 1);
    EXPECT_EQ(ZeichenPhase, 0);

    ZModus = 7;  // Editieren: always the drawing side
    ab(50, 100, 2);
    EXPECT_EQ(chart, 2);
    EXPECT_EQ(ZModus, 1);  // a right press on empty space returns to Zoom and starts the crosshair
    EXPECT_EQ(ZeichenPhase, 1);

    // This setting swaps the sides: the right button now draws, and the chart popup moves to Alt
    // plus the left button. The phase is cleared because the press before left it at 1.
    AltesFadenkreuz = 1;
    ZeichenPhase = 0;
    ab(50, 100, 2);  // right press starts the crosshair
    EXPECT_EQ(chart, 2);
    EXPECT_EQ(ZeichnenAktiv, -1);
    ab(50, 100, 1, 4);  // Alt + left: popup
    EXPECT_EQ(chart, 3);
}

TEST_F(MausTest, PanePickChoosesTheIndicatorOfTheClickedPane)
{
    int popups = 0;
    maus_hooks::indikator_popup = [&](int16_t) { ++popups; };
    auto& c = ChartFenster[n];
    c.Unterfenster = 2;
    c.SkalaVon = 80, c.SkalaBis = 120;
    // Each entry holds a pane's top and height in percent. The main pane's 60 % covers the 40
    // price units from 80 to 120, so one unit is 1.5 %. A click at y 60 lies 20 units below the
    // range, at 60 + 30 = 90 %, which is inside the pane starting at 80.
    YSkalen[2][0] = {0, 60};
    YSkalen[2][1] = {60, 20};
    YSkalen[2][2] = {80, 20};
    Indikatoren[n][1] = {};
    // Teilfenster is 100 plus the pane number. Slots 14 and 15 share pane 2, so a click there
    // cannot decide alone and has to ask.
    Indikatoren[n][1].Darstellung = 1, Indikatoren[n][1].Teilfenster = 100;
    Indikatoren[n][4].Darstellung = 1, Indikatoren[n][4].Teilfenster = 101;
    Indikatoren[n][14].Darstellung = 1, Indikatoren[n][14].Teilfenster = 102;
    Indikatoren[n][15].Darstellung = 1, Indikatoren[n][15].Teilfenster = 102;
    // y 80 lies at the bottom of the main pane's price range: q = 60 % of the height (pane 1)
    ab(1, 70, 2);  // below the price range: 75 % of the height, pane 1
    EXPECT_EQ(AktIndikator, 4);
    ab(1, 80.1f, 2);  // the bottom of the price range is still the main pane
    EXPECT_EQ(AktIndikator, 1);
    // y below the price range: beyond the last pane's top -> the last pane, two candidates
    int auswahl = 0;
    maus_hooks::IndSel = [&] { ++auswahl; };  // closed without a choice
    ab(1, 60, 2);
    EXPECT_EQ(auswahl, 1);
    EXPECT_EQ(IndikatorWahl[0], 2);
    EXPECT_EQ(popups, 2);  // nothing opened for a slot the user did not pick
    // IndikatorWahl[0] holds the number of candidates and [1] takes the slot picked, so this hook
    // plays a user choosing slot 15.
    maus_hooks::IndSel = [&] { IndikatorWahl[1] = 15; };
    ab(1, 60, 2);
    EXPECT_EQ(AktIndikator, 15);
    EXPECT_EQ(popups, 3);
    // a pane without any indicator gives slot 13
    Indikatoren[n][4].Darstellung = 0;
    ab(1, 70, 2);
    EXPECT_EQ(AktIndikator, 13);
    // no price range: nothing
    c.SkalaBis = c.SkalaVon;
    // The fourth popup came from the pane without an indicator. With both ends of the price range
    // equal a y value cannot be turned into a share of the height, so this press must add none.
    ab(1, 70, 2);
    EXPECT_EQ(popups, 4);
}

TEST_F(MausTest, MiddlePressSetsNoAnchorAndModeIsReduced)
{
    // The middle button still reduces 13 to 3 and marks the mouse as busy, but leaves the phase at
    // 0, so no drawing starts from it.
    ZModus = 13;
    ab(40, 100, 4);
    EXPECT_EQ(ZModus, 3);
    EXPECT_EQ(ZModusMerk, 13);
    EXPECT_EQ(ZeichenPhase, 0);
    EXPECT_EQ(MausBeschaeftigt, -1);
    ZModus = 32;
    ab(40, 100);
    EXPECT_EQ(ZeichenPhase, 0);  // Fibonacci arcs is no tool of 1..5
}

TEST_F(MausTest, StopLineIsGrabbedAsAWhole)
{
    // The grip is set to end point 2, yet a text beginning with _STOP forces grip 0 and phase 3,
    // the move of the whole line. The click snaps to the middle handle at (10 + 60) / 2 = 35.
    const int16_t e = objekt(1, 10, 100, 60, 100, "_STOP 100");
    ZModus = 7;
    ZeichenPhase = 1;
    AuswahlNr = e;
    GriffNr = 2;
    ab(60, 100);
    EXPECT_EQ(GriffNr, 0);
    EXPECT_EQ(ZeichenPhase, 3);
    EXPECT_FLOAT_EQ(KlickX, 35);  // snapped to the body handle
}

// ---- move

TEST_F(MausTest, MovesWithin20msAreDroppedAndHoverSwitchesToEditieren)
{
    objekt(2, 20, 100, 80, 100, "");
    AuswahlPixelX = AuswahlPixelY = 0.01f;  // 12 price units are far beyond the capture distance
    float x = 50, y = 100;
    // Without this step the first move could itself fall inside the 20 ms window and be dropped.
    core::clock::Advance(30);
    cmm(n, 0, 0, x, y, *form);
    EXPECT_EQ(ZModus, 7);
    EXPECT_EQ(AutoEditieren, 1);
    EXPECT_EQ(ZeichenPhase, 1);  // the handle is highlighted
    x = 50, y = 112;
    // The same position is sent twice: 10 ms after the last accepted move it changes nothing, 30
    // ms later it ends the hover. AutoEditieren records that hovering chose mode 7, which is what
    // allows the way back to Zoom.
    core::clock::Advance(10);
    cmm(n, 0, 0, x, y, *form);  // too soon: nothing
    EXPECT_EQ(ZModus, 7);
    core::clock::Advance(30);
    cmm(n, 0, 0, x, y, *form);  // away from the line: back to Zoom
    EXPECT_EQ(ZModus, 1);
    EXPECT_EQ(AutoEditieren, 0);
    EXPECT_EQ(LetzteMausZeit, core::clock::TickCount());
    LinienNichtFangen = -1;
    y = 100;
    zu(50, 100);
    EXPECT_EQ(ZModus, 1);  // no catching
}

TEST(MausGummiband, DrawnTwiceLeavesThePictureAsItWas)
{
    platform::surface::ImageSurface s(200, 100);
    s.Scale(0, 120, 100, 80);
    s.Line(10, 110, 90, 90, platform::surface::Rgb(0, 128, 0), platform::surface::LineForm::BoxFilled);
    // copy() makes a deep copy. A plain QImage assignment shares its data with the source, and the
    // comparison needs a snapshot independent of later painting.
    const QImage vorher = s.Image().copy();
    TestForm f(s);
    // The band runs from x 5 to 70 across the edge of the filled box that starts at 10, so
    // restoring is checked over both the box and the background.
    maus_intern::gummiband(f, 5, 115, 70, 85, 255, true);
    EXPECT_NE(s.Image(), vorher);
    maus_intern::gummiband(f, 5, 115, 70, 85, 255, true);
    maus_intern::gummiband(f, 20, 100, 60, 95, 255, false);
    maus_intern::gummiband(f, 20, 100, 60, 95, 255, false);
    EXPECT_EQ(s.Image(), vorher);
}

TEST_F(MausTest, CrosshairFirstDrawAndValueLines)
{
    ZModus = 25;
    // The callback reports success for position 10 alone and fills only the fields the read-out is
    // to show.
    chart_feld = [](int16_t, int32_t pos, std::array<float, 21>& w) {
        w.fill(0);
        w[1] = 101.5f, w[2] = 102, w[3] = 100, w[4] = 500, w[5] = 100.5f, w[14] = 55.25f;
        return pos == 10;
    };
    ChartFenster[n].Verdichtung = 5;  // a tick chart
    zu(10.4f, 101);
    EXPECT_EQ(ChartFenster[n].FadenkreuzGezeichnet, -1);
    EXPECT_TRUE(form->zeilen.empty());  // first draw: no read-out
    // A crosshair is two lines. The second move draws the old pair again to remove it and then the
    // new pair, which makes 2 + 2 + 2 = 6 recorded lines.
    EXPECT_EQ(bild->Of(platform::surface::PrimitiveKind::Line).size(), 2u);
    zu(10.6f, 102);
    EXPECT_EQ(bild->Of(platform::surface::PrimitiveKind::Line).size(), 6u);  // old removed, new drawn
    ASSERT_GE(form->zeilen.size(), 8u);
    EXPECT_EQ(form->zeilen[0].second, Runde4L8(102));
    EXPECT_EQ(form->zeilen[4].second.substr(0, 3), "La:");  // after the tick time line
    EXPECT_EQ(form->zeilen.back().second.substr(0, 3), "I2:");
    EXPECT_EQ(ZeichnenAktiv, 0);
    EXPECT_EQ(MausBeschaeftigt, 0);
    chart_feld = nullptr;
}

// ---- release: lines, texts, channels

TEST_F(MausTest, ReleaseInAnotherWindowCreatesNothing)
{
    ZModus = 3;
    ab(10, 100);
    // Zeichenchart names the window in which the drawing began. Pointing it at chart 4 makes this
    // release look foreign, and the gesture must still be closed: phase 0 and drawing no longer
    // blocked.
    Zeichenchart = 4;
    auf(30, 105);
    EXPECT_TRUE(anlagen.empty());
    EXPECT_EQ(ZeichenPhase, 0);
    EXPECT_EQ(ZeichnenAktiv, 0);
}

TEST_F(MausTest, LinesStopLinesAndQuickLines)
{
    ZModus = 3;
    ziehen(10, 100, 30, 105);
    ASSERT_EQ(anlagen.size(), 1u);
    EXPECT_EQ(anlagen[0].typ, 2);
    EXPECT_EQ(anlagen[0].dialog, 1);
    EXPECT_EQ(ZModus, 3);
    EXPECT_EQ(ZeichnenAktiv, 0);

    ZModus = 13;  // Stop n. oben
    ziehen(10, 57.123f, 40, 57.123f);
    ASSERT_EQ(anlagen.size(), 2u);
    // The price is snapped to the stop grid: 57.123 / 0.005 = 11424.6 rounds to 11425, which is
    // 57.125.
    EXPECT_FLOAT_EQ(anlagen[1].y1, 57.125f);
    EXPECT_EQ(anlagen[1].dialog, 4);
    EXPECT_EQ(ZModus, 13);  // the next press repeats the tool

    ZModus = 34;  // quick lines replace the earlier ones
    ziehen(10, 101.003f, 40, 101.1f);
    ziehen(10, 102.003f, 40, 102.1f);
    int wq = 0;
    // The count looks at the text alone and not at the key, so a replaced quick line must not
    // linger as a row that is merely marked deleted.
    for (int32_t i = 1; i <= GeAnzahl; ++i) wq += GrafikTabelle[static_cast<std::size_t>(i)].Text == "'WQ";
    EXPECT_EQ(wq, 1);
    EXPECT_EQ(anlagen.back().x2, anlagen.back().x1 + 1);
    EXPECT_EQ(anlagen.back().dialog, 0);
    ZModus = 34;
    // The mask 4 | 2 is Alt plus Ctrl at the release. The earlier line therefore stays, giving
    // two, and the new one asks for its dialog.
    ab(10, 103), zu(40, 103, 1), auf(40, 103, 1, 4 | 2);  // Alt keeps, Ctrl opens the dialog
    EXPECT_EQ(anlagen.back().dialog, 1);
    wq = 0;
    for (int32_t i = 1; i <= GeAnzahl; ++i) wq += GrafikTabelle[static_cast<std::size_t>(i)].Text == "'WQ";
    EXPECT_EQ(wq, 2);
}

// "Linien Horizontal": a drag and a bare click both give a horizontal endless line at the
// snapped price (a drag the cursor's last), the click one bar long rather than of no length.
TEST_F(MausTest, HorizontalLinesFromADragAndFromAClick)
{
    struct Fall {
        float x1, y1, x2, y2;
        bool ziehen;
    } const faelle[] = {{10, 100.0031f, 40, 100.2f, true}, {20, 100.0031f, 20, 100.0031f, false}, {30, 99.4f, 12, 99.7f, true}};
    // The third case runs from right to left and keeps that order, x1 = 30 and x2 = 12; its price
    // comes from 99.7 at the end, not from 99.4. The click at 20 ends at 21.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x1);
        ZModus = 23;
        if (f.ziehen) ziehen(f.x1, f.y1, f.x2, f.y2);
        else ab(f.x1, f.y1), auf(f.x2, f.y2);
        ASSERT_FALSE(anlagen.empty());
        const auto& a = anlagen.back();
        EXPECT_EQ(a.typ, 2);
        EXPECT_EQ(a.y1, a.y2);
        EXPECT_FLOAT_EQ(a.y1, HorizontalRaster(f.ziehen ? f.y2 : f.y1));  // a drag ends where the cursor stands
        EXPECT_EQ(a.x1, f.x1);
        EXPECT_EQ(a.x2, f.ziehen ? f.x2 : f.x1 + 1);
        // Emptying the list makes the check for a new object count for the next case too.
        anlagen.clear();
    }
}

TEST_F(MausTest, GridLineToolShowsTheGridForm)
{
    int gezeigt = 0;
    raster_hooks::DialogZeigen = [&] { ++gezeigt; };
    ZModus = 18;
    // This tool creates no object. It leaves the dragged range in the Raster globals for the form,
    // and a vertical drag at x 20 gets 21 as its second x so that the range has a width.
    ziehen(20, 100.00231f, 20, 104);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(RasterChart, n);
    EXPECT_FLOAT_EQ(RasterX2, 21);  // same x: one further
    EXPECT_FLOAT_EQ(RasterY2, 104);
    raster_hooks::DialogZeigen = nullptr;
    EXPECT_TRUE(anlagen.empty());
    EXPECT_EQ(ZModus, 1);
}

TEST_F(MausTest, TrendChannelWithExtraLines)
{
    ZModus = 24;
    // Only the question for the number of lines gets an answer; another prompt receives an empty
    // text.
    SetEingabeHook([](const std::string& prompt, const std::string&, const std::string&) {
        return prompt == "Anzahl Zusatzlinien" ? std::string("3") : std::string();
    });
    // The ends are swapped so that the base line runs from (20, 90) to (60, 100). The tool then
    // waits in phase 2 for a second press and release that set the width.
    ziehen(60, 100, 20, 90);  // base line dragged right to left
    ASSERT_EQ(anlagen.size(), 1u);
    EXPECT_FLOAT_EQ(anlagen[0].x1, 20);
    EXPECT_FLOAT_EQ(anlagen[0].x2, 60);
    EXPECT_EQ(ZeichenPhase, 2);
    EXPECT_EQ(ZeichnenAktiv, -1);  // no redraw between the two releases
    zu(60, 108);  // choose the width: offset 8 from the base line's end
    ab(60, 108);
    auf(60, 108);
    ASSERT_EQ(anlagen.size(), 5u);
    EXPECT_EQ(anlagen[1].dialog, 2);
    EXPECT_FLOAT_EQ(anlagen[1].y1, 98);
    // The width 8 is divided by 3 + 1, so the extra lines lie 2 apart: 90 + 2 = 92, then 94 and
    // 96, below the channel line at 98.
    EXPECT_FLOAT_EQ(anlagen[2].y1, 92);  // 25 %
    EXPECT_FLOAT_EQ(anlagen[3].y1, 94);  // 50 %
    EXPECT_FLOAT_EQ(anlagen[4].y1, 96);  // 75 %
    EXPECT_EQ(Zusatzlinien, 3);
    // the higher line is the later of the two channel lines
    EXPECT_GT(GrafikTabelle[2].Wert1, GrafikTabelle[1].Wert1);
    EXPECT_EQ(ZeichenPhase, 0);
    SetEingabeHook({});
}

TEST_F(MausTest, ExtraLineCountOrPercentageBeyondItsFieldIsNamedAndDrawsNothing)
{
    struct Fall {
        int16_t modus;
        const char* text;
        std::size_t anlagen;  // objects created
        const char* hinweis;  // start of the one notice; empty: none
    };
    const Fall faelle[] = {
        {24, "1e40", 2, "Anzahl Zusatzlinien 1e40"},
        {24, "-1e40", 2, "Anzahl Zusatzlinien -1e40"},
        {24, "abc", 2, "Anzahl Zusatzlinien abc"},
        {24, "1,5", 2, "Anzahl Zusatzlinien 1,5"},  // no fraction of a line
        {24, "1", 2, ""},  // one extra line, in the middle
        {12, "1e40", 1, "%-Linie 1e40"},
        {12, "-1e40", 1, "%-Linie -1e40"},
        {12, "abc", 1, ""},  // no number: the end of the drawing, as 0
    };
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    for (const Fall& c : faelle) {
        anlagen.clear();
        hinweise.clear();
        // The values 7 and 33 are markers: a rejected entry must leave both remembered settings as
        // they were.
        Zusatzlinien = 7;
        ProzentLinieMerk = 33;
        ZModus = c.modus;
        int frage = 0;
        // The first question gets the text under test. Later ones get 0, which ends the repeated
        // question for percentage lines.
        SetEingabeHook([&](const std::string&, const std::string&, const std::string&) {
            return ++frage == 1 ? std::string(c.text) : std::string("0");
        });
        if (c.modus == 24) {
            ziehen(60, 100, 20, 90);
            zu(60, 108);
            ab(60, 108);
            auf(60, 108);
        } else {
            ziehen(20, 110, 40, 100);
        }
        // A valid "1" adds one line to the two channel lines, so that case expects three objects
        // and is the only one to change Zusatzlinien.
        std::size_t extra = c.modus == 24 && std::string(c.text) == "1" ? 1 : 0;
        EXPECT_EQ(anlagen.size(), c.anlagen + extra) << c.modus << " " << c.text;
        // 1e40 exceeds the largest float, about 3.4e38, and would become infinite if it were
        // converted unchecked.
        for (const auto& a : anlagen) EXPECT_TRUE(std::isfinite(a.y1) && std::isfinite(a.y2)) << c.text;
        EXPECT_EQ(ProzentLinieMerk, 33) << c.text;
        EXPECT_EQ(Zusatzlinien, extra ? 1 : 7) << c.text;
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.text;
        } else {
            ASSERT_EQ(hinweise.size(), 1u) << c.text;
            EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
        }
    }
    SetEingabeHook({});
}

TEST_F(MausTest, CancelledChannelDialogLeavesNoChannel)
{
    ZModus = 5;
    ziehen(20, 90, 60, 100);
    // The base line already exists at this point, so the cancelled dialog for the second line has
    // to take it away as well.
    dialogAbbruch = true;
    zu(60, 104);
    ab(60, 104);
    auf(60, 104);
    EXPECT_EQ(GeAnzahl, 0);
    // a base line without width ends the tool
    dialogAbbruch = false;
    // Start and end share x 30, so there is no width. Cancelling was switched off just before, so
    // the empty table can only come from that.
    ab(30, 90);
    auf(30, 95);
    EXPECT_EQ(ZeichenPhase, 0);
    EXPECT_EQ(GeAnzahl, 0);
}

// ---- release: Fibonacci, rectangles, zoom, ranges

TEST_F(MausTest, FibonacciValueRangeAndBreakout)
{
    ZModus = 8;
    FiboKurse = -1;
    ziehen(20, 100, 40, 110);
    ASSERT_EQ(anlagen.size(), 11u);
    // The text from the § onwards is the group tag. The lines of one drag must share it, because
    // deleting or moving one line later finds the others by it.
    const auto tag = anlagen[0].text.substr(anlagen[0].text.find("§"));
    for (const auto& a : anlagen) {
        EXPECT_EQ(a.typ, 11);
        EXPECT_EQ(a.x2, 99999);
        EXPECT_EQ(a.text.substr(0, 4), "FW:+");
        EXPECT_EQ(a.text.substr(a.text.find("§")), tag);
    }
    // The label shows the rounded ratio .62, but the price uses 0.618: 100 + 0.618 * 10 = 106.18.
    EXPECT_EQ(anlagen[5].text.substr(0, anlagen[5].text.find("§")), "FW:+.62       106.18");
    EXPECT_EQ(ZModus, 8);

    anlagen.clear();
    // One level is switched off, so ten lines come instead of eleven. The drag now goes down,
    // which turns the sign in the text to minus.
    FiboAus[2] = 1;
    FiboKurse = 0;
    ziehen(20, 110, 40, 100);
    ASSERT_EQ(anlagen.size(), 10u);
    EXPECT_EQ(anlagen[0].typ, 10);
    EXPECT_EQ(anlagen[0].text.substr(0, 4), "FW:-");

    anlagen.clear();
    ZModus = 20;
    ziehen(20, 100, 40, 110);
    ASSERT_EQ(anlagen.size(), 5u);
    EXPECT_EQ(anlagen[0].typ, 13);
    EXPECT_EQ(anlagen[0].dialog, 3);
    // Two lines lie on each side of the rectangle from 100 to 110, at distances of 1.42 and 3.68:
    // 100 - 1.42 = 98.58 and 110 + 1.42 = 111.42.
    const float stufen[] = {98.58f, 96.32f, 111.42f, 113.68f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(anlagen[static_cast<std::size_t>(i + 1)].y1, stufen[i], 1e-3);

    anlagen.clear();
    dialogAbbruch = true;  // a cancelled rectangle gets no follow-up lines
    // ZModus is not set again, so this drag depends on tool 20 staying selected after the one
    // before.
    ziehen(20, 100, 40, 110);
    EXPECT_EQ(anlagen.size(), 1u);
}

TEST_F(MausTest, PercentageLineAndMiddleLine)
{
    ZModus = 12;
    int frage = 0;
    // The tool asks again after each line. The answer 25 gives one line and 0 ends the questions.
    SetEingabeHook([&](const std::string&, const std::string&, const std::string&) { return ++frage == 1 ? std::string("25") : std::string("0"); });
    ziehen(20, 110, 40, 100);
    ASSERT_EQ(anlagen.size(), 2u);
    // A quarter of the 10 points between 100 and 110, added to 100, gives 102.5.
    EXPECT_FLOAT_EQ(anlagen[1].y1, 102.5f);
    EXPECT_FLOAT_EQ(anlagen[1].x2, 60);
    EXPECT_FLOAT_EQ(ProzentLinieMerk, 25);
    SetEingabeHook({});
    anlagen.clear();
    ZModus = 11;
    ziehen(20, 100, 40, 110);
    ASSERT_EQ(anlagen.size(), 2u);
    EXPECT_FLOAT_EQ(anlagen[1].y1, 105);
}

TEST_F(MausTest, ZoomOutAndIn)
{
    auto& c = ChartFenster[n];
    ab(50, 100);
    auf(50, 100);  // a click zooms out
    EXPECT_EQ(c.SichtBalken, 158);
    EXPECT_EQ(c.FreiRechts, 15);
    EXPECT_EQ(c.Bauart, 0);
    // With 29990 + 5 bars the view is just under its limit, so the next zoom out has to stop at
    // 30000 bars including the free space on the right.
    c.SichtBalken = 29990, c.FreiRechts = 5, c.FreiRechtsVorgabe = 15;
    ab(50, 100);
    auf(50, 100);
    EXPECT_LE(c.SichtBalken + c.FreiRechts, 30000);
    c.SichtBalken = 100, c.FreiRechts = 15, c.AnzeigeVon = 1;
    // The drag covers 5 bars only, fewer than the smallest view allowed, so the result must not
    // simply take its width.
    ziehen(40, 110, 45, 100);  // narrower than Vorlauf + 20: widened symmetrically
    EXPECT_GE(c.SichtBalken + c.FreiRechts, c.Vorlauf + 20);
    EXPECT_EQ(ZModusMerk, 0);
}

TEST_F(MausTest, CorrectionRecordIsTheSameFromEitherCorner)
{
    auto& c = ChartFenster[n];
    c.Verdichtung = 1;  // tick chart: the times come from the chart's rows
    chart_feld = [](int16_t, int32_t pos, std::array<float, 21>& w) {
        w.fill(0);
        // One position stands for one minute, as a day has 1440, so different x positions give
        // different times.
        const double d = 45356.0 + pos / 1440.0;
        uint64_t bits = 0;
        std::memcpy(&bits, &d, 8);
        const uint32_t lo = static_cast<uint32_t>(bits), hi = static_cast<uint32_t>(bits >> 32);
        // The 64 bits of the time are spread over two float fields, low half in w[11] and high
        // half in w[12]. They must be copied bit by bit, since converting to float would lose the
        // minutes.
        std::memcpy(&w[11], &lo, 4);
        std::memcpy(&w[12], &hi, 4);
        w[1] = 100;
        return true;
    };
    int gestartet = 0;
    maus_hooks::fehlerkorrektur_starten = [&] { ++gestartet; };
    ZModus = 17;
    ziehen(20, 110, 40, 100);
    const KorrekturbereichSatz a = Korrekturbereich;
    // Clearing the record proves that the second drag fills it anew; otherwise the values of the
    // first would pass the comparison.
    Korrekturbereich = {};
    ZModus = 17;
    ziehen(40, 100, 20, 110);
    EXPECT_EQ(gestartet, 2);
    EXPECT_FLOAT_EQ(Korrekturbereich.Hoch, 110);
    EXPECT_FLOAT_EQ(Korrekturbereich.Tief, 100);
    EXPECT_DOUBLE_EQ(Korrekturbereich.Von, a.Von);
    EXPECT_DOUBLE_EQ(Korrekturbereich.Bis, a.Bis);
    EXPECT_LT(Korrekturbereich.Von, Korrekturbereich.Bis);
    // a log chart with a logarithm of 20 or more offers no correction
    c.LogSkala = 1;
    ZModus = 17;
    // On a log chart y is a logarithm, and 25 and 21 are both above the limit. The counter stays
    // at 2 and the refusal goes to the protocol.
    ziehen(20, 25, 40, 21);
    EXPECT_EQ(gestartet, 2);
    EXPECT_EQ(ProtZustand.LetzterText.find("LOG-Fehler") != std::string::npos, true);
    chart_feld = nullptr;
}

// ---- release: editing

TEST_F(MausTest, RightClickDeletesTheGroupAndGridLines)
{
    // The three lines carry the same tag §1, so a right click on the middle one removes them
    // together, while the line without the tag stays.
    objekt(11, 10, 100, 99999, 100, "FW:+0       §1");
    const int16_t e = objekt(11, 10, 105, 99999, 105, "FW:+.5      §1");
    objekt(11, 10, 110, 99999, 110, "FW:+1       §1");
    objekt(2, 10, 90, 60, 90, "andere");
    ZModus = 7;
    ZeichenPhase = 1;
    AuswahlNr = e;
    GriffNr = 0;
    Zeichenchart = n;
    auf(30, 105, 2);
    EXPECT_EQ(lebend(), std::vector<std::string>{"andere"});

    // Grid lines have no § tag; here the shared beginning "R: " joins them, and deleting the
    // second also removes the first.
    objekt(2, 10, 91, 60, 91, "R: 1");
    const int16_t r = objekt(2, 10, 92, 60, 92, "R: 2");
    ZeichenPhase = 1;
    AuswahlNr = r;
    auf(30, 92, 2);
    EXPECT_EQ(lebend(), std::vector<std::string>{"andere"});
    EXPECT_EQ(ZeichenPhase, 0);
}

TEST_F(MausTest, DraggingAnEndPointLeftStoresTheLineLeftToRight)
{
    const int16_t e = objekt(1, 20, 100, 40, 100, "abc");
    ZModus = 7;
    ZeichenPhase = 1;
    AuswahlNr = e;
    // Grip 2 is the right end at x 40. Pulling it to 10, past the fixed end at 20, swaps the two,
    // so the stored line runs from 10 to 20. The phase becomes 2, against 3 for a whole line.
    GriffNr = 2;
    AuswahlTyp = 1, AuswahlText = "abc";
    ab(40, 100);
    EXPECT_EQ(ZeichenPhase, 2);
    zu(10, 102, 1);
    auf(10, 102);
    ASSERT_EQ(anlagen.size(), 1u);
    EXPECT_FLOAT_EQ(anlagen[0].x1, 10);
    EXPECT_FLOAT_EQ(anlagen[0].x2, 20);
    // An edited line is written as a new last row, and its old row 1 is only marked with "-".
    EXPECT_EQ(GrafikTabelle[static_cast<std::size_t>(GeAnzahl)].Text, "_abc");
    EXPECT_EQ(GrafikTabelle[1].Schluessel, "-");
}

TEST_F(MausTest, MovingFibonacciLinesMovesOrRespreadsTheGroup)
{
    const std::vector<std::pair<float, std::string>> linien = {
        {100, "FW:+0       §1"}, {103.8f, "FW:+.38     §1"}, {105, "FW:+.5      §1"}, {110, "FW:+1       §1"}};
    std::vector<int16_t> e;
    for (const auto& [p, t] : linien) e.push_back(objekt(11, 10, p, 99999, p, t));
    // Sets the state that hovering over the line's body would leave, then presses at the middle
    // handle, moves and releases. AuswahlIndex leads from the selection entry to the row in
    // GrafikTabelle.
    auto ziehe = [&](int16_t eintrag, float von, float nach) {
        ZModus = 7;
        ZeichenPhase = 1;
        AuswahlNr = eintrag;
        GriffNr = 0;
        AuswahlTyp = 11;
        AuswahlText = GrafikTabelle[static_cast<std::size_t>(AuswahlIndex[static_cast<std::size_t>(eintrag)])].Text;
        const float mitte = AuswahlElemente[static_cast<std::size_t>(eintrag)][0].x;
        ab(mitte, von);
        zu(mitte, nach, 1);
        auf(mitte, nach);
    };
    auto kurs = [&](const std::string& anfang) {
        // The search runs backwards and skips deleted rows, so it finds the newest version of a
        // moved line. The result -1 lies outside the prices used here and means not found.
        for (int32_t i = GeAnzahl; i >= 1; --i)
            if (GrafikTabelle[static_cast<std::size_t>(i)].Schluessel != "-" && GrafikTabelle[static_cast<std::size_t>(i)].Text.rfind(anfang, 0) == 0)
                return GrafikTabelle[static_cast<std::size_t>(i)].Wert1;
        return -1.0f;
    };
    // The line at 0 stays at 100 and the range grows from 10 to 20. The others follow their label:
    // 100 + 0.38 * 20 = 107.6, whereas a ratio of 0.382 would give 107.64 and miss the tolerance.
    ziehe(e[3], 110, 120);  // the 100 % line: spread again
    EXPECT_NEAR(kurs("FW:+.5 "), 110, 1e-3);
    EXPECT_NEAR(kurs("FW:+.38"), 107.6f, 1e-3);
    EXPECT_NEAR(kurs("FW:+1 "), 120, 1e-3);
    // The move of +2 applies to the whole group, so 100 becomes 102 and 120 becomes 122, with the
    // spread unchanged.
    ziehe(e[2], 110, 112);  // an intermediate line: the group moves with it
    EXPECT_NEAR(kurs("FW:+0 "), 102, 1e-3);
    EXPECT_NEAR(kurs("FW:+1 "), 122, 1e-3);
    EXPECT_NEAR(kurs("FW:+.5 "), 112, 1e-3);
}

TEST_F(MausTest, AClickOnALineOpensItsDialog)
{
    const int16_t e = objekt(2, 20, 100, 40, 104, "");
    int dialoge = 0;
    // The dialog hook plays a user changing the thickness in GeEditSatz, the record the dialog
    // works on. The new value has to arrive in the last row of the table.
    grafik_hooks::GrafikEinstell = [&] {
        ++dialoge;
        GeEditSatz.Dicke = 5;
    };
    ZModus = 7;
    ZeichenPhase = 1;
    AuswahlNr = e;
    GriffNr = 0;
    AuswahlTyp = 2;
    ab(30, 102);
    auf(30, 102);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(GrafikTabelle[static_cast<std::size_t>(GeAnzahl)].Dicke, 5);
}

// ---- object commands

TEST_F(MausTest, DeleteByKind)
{
    struct Fall {
        int16_t art;
        std::vector<int16_t> bleiben;
    };
    // The second column lists the types left over. Type 15 disappears with each of these four
    // kinds, while 3 and 9 go only with kind 1.
    const Fall faelle[] = {{0, {3, 9}}, {1, {1, 2, 13, 14, 19}}, {2, {1, 2, 3, 9, 19}}, {4, {1, 2, 3, 9, 13, 14}}};
    AktChart[0] = n;
    for (const auto& f : faelle) {
        ResetGrafikTabelle();
        for (int16_t t : {1, 2, 3, 9, 13, 14, 15, 19}) objekt(t, 1, 1, 2, 2, "");
        objekt(13, 1, 1, 2, 2, "")  ;
        GrafikTabelle[static_cast<std::size_t>(GeAnzahl)].Schluessel = "ZWEITE";
        loesche_grafikart(f.art);
        std::vector<int16_t> rest;
        for (int32_t i = 1; i <= GeAnzahl; ++i)
            if (GrafikTabelle[static_cast<std::size_t>(i)].Schluessel == key) rest.push_back(GrafikTabelle[static_cast<std::size_t>(i)].Typ);
        EXPECT_EQ(rest, f.bleiben) << f.art;
        EXPECT_EQ(GrafikTabelle[static_cast<std::size_t>(GeAnzahl)].Schluessel, "ZWEITE");  // another security stays
    }
    // The last round left type 13 objects of both securities in the table, so this loop has
    // something to find if the command stopped at the current one.
    loesche_grafikart(3);  // rectangles of every security
    for (int32_t i = 1; i <= GeAnzahl; ++i) EXPECT_NE(GrafikTabelle[static_cast<std::size_t>(i)].Typ, 13);
}

TEST_F(MausTest, PurgeKeepsObjectsOfExistingSecurities)
{
    WPTicker[2] = "  ZWEITE";
    objekt(2, 1, 1, 2, 2, "");  // TESTAG, no folder
    objekt(2, 1, 1, 2, 2, "");
    // Upper and lower case, the kind of slash and a trailing slash must not count when folders are
    // compared.
    GrafikTabelle[2].Ordner = "DATEN/TestAG/";  // same folder in another spelling
    objekt(2, 1, 1, 2, 2, "");
    GrafikTabelle[3].Ordner = "daten\\anders";  // another folder: purged
    objekt(2, 1, 1, 2, 2, "");
    GrafikTabelle[4].Schluessel = "ZWEITE";  // a name with leading blanks survives
    objekt(2, 1, 1, 2, 2, "");
    GrafikTabelle[5].Schluessel = "WEG";
    std::string notiz;
    SetHinweisHook([&](const std::string& t) { notiz = t; });
    linien_purge();
    // Rows 1, 2 and 4 stay. Unlike a deletion that only marks its row, the purge closes the gaps,
    // so GeAnzahl itself drops from 5 to 3.
    EXPECT_EQ(GeAnzahl, 3);
    EXPECT_EQ(notiz, " 2 Linien von 5 entfernt!");
}

TEST_F(MausTest, StepBackThroughTheModes)
{
    // Mode 1 is the first, so stepping back wraps to the last, 34.
    ZModus = 1;
    zmodus_zurueck(*form, n);
    EXPECT_EQ(ZModus, 34);
    objekt(2, 20, 100, 40, 100, "");
    ZModus = 8;
    // The record is emptied so that only the points drawn by this step count. One line has three
    // handles, its two ends and its middle.
    bild->ClearRecord();
    zmodus_zurueck(*form, n);
    EXPECT_EQ(ZModus, 7);
    EXPECT_EQ(bild->Of(platform::surface::PrimitiveKind::Point).size(), 3u);  // the handles marked
}

TEST_F(MausTest, ChartPictureIsSavedUnderTheGivenName)
{
    // The lambda captures the test object, so the pointer function is cleared at the end, before
    // that object is gone.
    MausFormVon = [this](int16_t) -> MausForm* { return form.get(); };
    std::string vorschlag;
    SetEingabeHook([&](const std::string&, const std::string&, const std::string& v) {
        vorschlag = v;
        return v;
    });
    chart_bild_sichern(144, 12);
    EXPECT_EQ(vorschlag, "chart12.bmp");
    EXPECT_NE(form->gespeichert.find("chart12.bmp"), std::string::npos);
    // A form that cannot save must lead to a notice instead of failing silently.
    form->speichernGelingt = false;
    std::string notiz;
    SetHinweisHook([&](const std::string& t) { notiz = t; });
    chart_bild_sichern(144, 12);
    EXPECT_FALSE(notiz.empty());
    SetEingabeHook({});
    MausFormVon = nullptr;
}

TEST(MausZeichen, MovingAverageSigns)
{
    ZeichenUeber = "X", ZeichenUnter = "O", ZeichenGroesser = "G", ZeichenKleiner = "K";
    // The value at index 0 is a filler, so five pairs give five texts.
    const auto z = gd_zeichen({0, 5, 4, 3, 2, 1}, {0, 4, 5, 3, 1, 0});
    ASSERT_EQ(z.size(), 5u);
    // The first sign compares the pair itself and the rest compare the first list's value with its
    // later ones. For 5 against 4 that is X, then four G as 5 exceeds 4, 3, 2 and 1. The second
    // pair, 4 against 5, starts with O and has three values left.
    EXPECT_EQ(z[0].substr(0, 5), "XGGGG");
    EXPECT_EQ(z[1].substr(0, 4), "OGGG");
    EXPECT_EQ(z[4].substr(0, 1), "X");
}

}  // namespace vxtest

namespace vxtest {

using namespace tix;

TEST_F(MausTest, RangesForTheGridOptimisationAndTheVolumeAnalysis)
{
    ChartFenster[n].Verdichtung = 2;
    ChartFenster[n].ErsterSlot = 11;
    chart_feld = [](int16_t, int32_t pos, std::array<float, 21>& w) {
        w.fill(0);
        const double d = 45356.0 + pos / 1440.0;
        std::memcpy(&w[11], &d, 4);
        std::memcpy(&w[12], reinterpret_cast<const char*>(&d) + 4, 4);
        return true;
    };
    int gestartet = 0;
    maus_hooks::rasteroptimierung_starten = [&] { ++gestartet; };
    ZModus = 19;
    ziehen(30, 105, 20, 100);
    EXPECT_EQ(gestartet, 1);
    EXPECT_EQ(RasterOptBereich.Chart, n);
    // The times are sorted, but the positions keep the order of the gesture: the press at 30 gives
    // 29 * 2 + 11 = 69 and the release at 20 gives 19 * 2 + 11 = 49.
    EXPECT_LT(RasterOptBereich.Von, RasterOptBereich.Bis);
    EXPECT_FLOAT_EQ(RasterOptBereich.Kurs, 105);
    EXPECT_EQ(RasterOptBereich.VonPos, (30 - 1) * 2 + 11);  // positions of the press and the release
    EXPECT_EQ(RasterOptBereich.BisPos, (20 - 1) * 2 + 11);
    EXPECT_EQ(ZModus, 1);

    std::vector<std::string> notizen;
    SetHinweisHook([&](const std::string& t) { notizen.push_back(t); });
    ZModus = 22;
    ziehen(20, 100, 30, 105);
    EXPECT_EQ(Volumenbereich.Chart, n);
    EXPECT_EQ(Volumenbereich.Kennung, 0);
    EXPECT_EQ(notizen, std::vector<std::string>{"Der gewählte Bereich wurde vermerkt"});
    // When the hook returns true the range has been taken over and no notice may appear, so the
    // count stays at the one from the drag before.
    maus_hooks::volumenbereich_uebernehmen = [] { return true; };  // the analysis window takes it over
    ZModus = 22;
    ziehen(20, 100, 30, 105);
    EXPECT_EQ(notizen.size(), 1u);
    chart_feld = nullptr;
}

TEST_F(MausTest, AFailingToolLeavesNoBlockedChartBuilds)
{
    // The exception arises while the release creates the object, after the press has set both
    // flags. The handler has to catch it, log its own name and still clear them, or charts would
    // stay blocked.
    paint_hooks::zeichenobjekt_anlegen = [](ChartZiel&, int16_t, float, float, float, float, int16_t, std::string&, int16_t) {
        throw std::runtime_error("kaputt");
    };
    ZModus = 3;
    ab(10, 100);
    EXPECT_EQ(ZeichnenAktiv, -1);
    EXPECT_EQ(MausBeschaeftigt, -1);
    auf(30, 100);
    EXPECT_EQ(ZeichnenAktiv, 0);
    EXPECT_EQ(MausBeschaeftigt, 0);
    EXPECT_NE(ProtZustand.LetzterText.find("F:chart_maus_auf"), std::string::npos);
}

}  // namespace vxtest
