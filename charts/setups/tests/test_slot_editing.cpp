/*
 * Drives the indicator part of the chart settings dialog without a real window: the tests write
 * control values into an EinstellAnsicht, call the dialog's functions and read back controls, slot
 * records and the chart record. Chart window 4 is used throughout. Switching slots first stores
 * the slot shown so far and then shows the new one, so many checks need a second switch before the
 * record holds what was typed. A counter behind the Anwenden hook shows when the dialog applies
 * its changes.
 */
#include "core/testing/notice_capture.h"
#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/setups/slot_editing.h"
#include "charts/setups/tests/setup_fixture.h"
#include "core/startup_tables.h"

#include <gtest/gtest.h>

namespace {

using tix::ChartFenster;
using tix::EinstellAnsicht;
using tix::Indikatoren;

class SlotEditingTest : public vxtest::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // Order and position tables map each type to itself, so a list index in Combo7 is the
        // indicator type number and the tests can write types there directly.
        for (int p = 0; p < tix::kIndikatorTypen; ++p) {
            tix::IndikatorFolge[static_cast<std::size_t>(p)] = static_cast<int16_t>(p);
            tix::IndikatorPos[static_cast<std::size_t>(p)] = static_cast<int16_t>(p);
        }
        tix::IndikatorNamen[1] = "RSI";
        d.ChartNr = 4;
        d.text["Combo1"] = "4";
        // Twelve fixed slots and eight free ones make twenty entries. List1 counts from 0 and
        // slots from 1, so slot 18 is entry 17, "6.Indikator".
        for (int i = 1; i <= 12; ++i) d.List1.push_back("Slot" + std::to_string(i));
        for (int i = 1; i <= 8; ++i) d.List1.push_back(std::to_string(i) + ".Indikator");
        tix::einstell_slot_hooks::Anwenden = [this] { ++anwenden; };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        tix::einstell_slot_hooks::Anwenden = nullptr;
        SetupTest::TearDown();
    }
    tix::IndikatorSatz& slot(int s) { return Indikatoren[4][static_cast<std::size_t>(s)]; }
    // Acts as a click on slot s. The slot shown before is written back from the controls as part
    // of the same call.
    void zeige(int s)
    {
        d.index["List1"] = static_cast<int16_t>(s - 1);
        tix::SlotWechsel(d);
    }
    EinstellAnsicht d;
    int anwenden = 0;
};

TEST_F(SlotEditingTest, TheTypeDecidesWhichFieldsAreShown)
{
    // One row for each type, with the expected visibility of the fields in the order of the checks
    // below.
    struct Fall {
        int16_t typ;
        bool vorgabe, p1, p2, p3, quelle1, quelle2, signal, glatt, versatz, frame2;
    };
    const Fall faelle[] = {
        {0, false, false, false, false, true, false, true, true, true, true},    // Moving Average
        {1, true, true, false, false, true, false, true, true, false, true},     // RSI
        {5, false, false, false, false, true, true, false, true, false, true},   // Spread
        {7, false, false, false, false, false, true, false, true, false, true},  // Last/Bid/Ask
        {8, true, true, true, true, true, false, false, true, false, true},      // MACD
        {26, true, true, true, false, true, false, false, true, false, true},    // Parabolic
        {31, true, true, true, true, true, false, false, true, false, false},    // Handelssystem: unchanged
        {47, true, true, true, false, true, false, false, false, false, true},   // Pivot-Points
        {60, true, true, false, false, false, false, false, false, false, true}, // TicksVolume
    };
    for (const Fall& f : faelle) {
        // Starting from MACD gives each row the same known state. Type 31 leaves the parameter and
        // source fields alone, so its row equals the MACD row except for Frame2.
        d.index["Combo7"] = 8;  // MACD first: all three parameters shown
        // Marks the next type change as made by the program. One call uses the mark up, so it is
        // set again before the second call; the call after the loop runs without it and applies.
        d.Combo7Sperre = 1;
        tix::IndikatortypWechsel(d);
        d.index["Combo7"] = f.typ;
        d.Combo7Sperre = 1;
        tix::IndikatortypWechsel(d);
        SCOPED_TRACE(f.typ);
        EXPECT_EQ(d.zeigt("Command11"), f.vorgabe);
        EXPECT_EQ(d.zeigt("Text7"), f.p1);
        EXPECT_EQ(d.zeigt("Text8"), f.p2);
        EXPECT_EQ(d.zeigt("Text9"), f.p3);
        EXPECT_EQ(d.zeigt("Combo8"), f.quelle1);
        EXPECT_EQ(d.zeigt("Combo9"), f.quelle2);
        EXPECT_EQ(d.zeigt("Text17"), f.signal);
        EXPECT_EQ(d.zeigt("Text6"), f.glatt);
        EXPECT_EQ(d.zeigt("Text18"), f.versatz);
        EXPECT_EQ(d.zeigt("Frame2"), f.frame2);
        // Each label follows its field; "Quelldaten:" only leaves with the types without sources.
        EXPECT_EQ(d.zeigt("Label12"), f.p1) << "Parameter:";
        EXPECT_EQ(d.zeigt("Label21"), f.signal) << "Signallinie:";
        EXPECT_EQ(d.zeigt("Label10"), f.glatt) << "Glättungstyp:";
        // Type 7 hides Combo8 but still shows Combo9, so the label has to stay for it.
        EXPECT_EQ(d.zeigt("Label9"), f.quelle1 || f.typ == 7) << "Quelldaten:";
        EXPECT_FALSE(d.zeigt("Label22")) << "/-Einheiten:";
        // The labels of other fields keep their place: "Indikatortyp:", "... mindestens frei:"
        // under "Einheiten Zukunft:", the interval and the pane.
        for (const char* fremd : {"Label8", "Label7", "Label3(0)", "Label3(1)"})
            EXPECT_EQ(d.sichtbar.count(fremd), 0u) << fremd;
    }
    EXPECT_EQ(anwenden, 0);  // the dialog's own changes never apply it
    d.index["Combo7"] = 1;
    tix::IndikatortypWechsel(d);
    EXPECT_EQ(anwenden, 1);
}

TEST_F(SlotEditingTest, ShowingAndStoringASlot)
{
    slot(13) = {};
    slot(13).IndTyp = 8;  // MACD with Param1 0: the defaults
    slot(13).Dicke = 15;
    slot(13).Darstellung = 1;
    slot(14).IndTyp = 1;
    slot(14).Param1 = 0;
    slot(14).Dicke = 2;
    // No slot has been shown yet, so there is nothing to write back and slot 13 keeps its record.
    zeige(13);  // the first click stores nothing
    EXPECT_EQ(d.IndSlot, 13);
    EXPECT_EQ(d.text["Text7"], " 26");
    EXPECT_EQ(d.text["Text8"], " 12");
    EXPECT_EQ(d.text["Text9"], " 9");
    EXPECT_EQ(d.text["Text6"], " 1");
    EXPECT_EQ(d.text["Combo15"], "15");  // shown as it is
    // Neither text can be taken over: "abc" is no number and 40000 is above 32767, the limit of 16
    // bits. The switch to slot 14 leaves 1 and 15 in the record.
    d.text["Text6"] = "abc";
    d.text["Combo15"] = "40000";  // does not fit: the width stays
    zeige(14);
    // The defaults were only displayed so far; leaving the slot writes them into the record,
    // turning Param1 from 0 into 26.
    EXPECT_FLOAT_EQ(slot(13).Param1, 26);
    EXPECT_FLOAT_EQ(slot(13).Param3, 9);
    EXPECT_FLOAT_EQ(slot(13).GlaettEinheiten, 1);
    EXPECT_EQ(slot(13).Dicke, 15);
    EXPECT_EQ(slot(13).IndTyp, 8);
    EXPECT_EQ(d.text["Text7"], " 1");  // RSI with Param1 0 shows 1

    // A formula slot takes signal line and smoothing from Text19 and Combo12.
    slot(15).IndTyp = 16;
    // Slot 15 is the third slot after the twelve fixed ones, hence formula text 3 of window 4.
    tix::ChartFormelText[4][3] = "C-O";
    zeige(15);
    EXPECT_EQ(d.text["Text1"], "C-O");
    // A decoy: Text17 serves other slots, so 4 must not reach the record, while 7 from Text19
    // must.
    d.text["Text17"] = "4";
    d.text["Text19"] = "7";
    d.index["Combo12"] = 2;
    zeige(1);
    EXPECT_FLOAT_EQ(slot(15).Signallinie, 7);
    // The smoothing type is the list index plus one: index 2 is stored as 3, and index 1 below as
    // 2.
    EXPECT_FLOAT_EQ(slot(15).GlaettTyp, 3);
    // Slots 1..5 from Text20 and Combo13.
    EXPECT_TRUE(d.zeigt("Frame6"));
    d.text["Text20"] = "21";
    d.index["Combo13"] = 1;
    zeige(2);
    EXPECT_FLOAT_EQ(slot(1).Signallinie, 21);
    EXPECT_FLOAT_EQ(slot(1).GlaettTyp, 2);
}

TEST_F(SlotEditingTest, DoubleClickAndStars)
{
    slot(4).Darstellung = 0;
    zeige(4);
    // Each call toggles the display: off becomes a style that depends on the indicator, on becomes
    // 0. It applies at once, so three calls give a count of three.
    tix::SlotAnAus(d);
    EXPECT_EQ(d.index["Combo4"], 3);  // Volumen: Barchart
    EXPECT_EQ(slot(4).Darstellung, 3);
    tix::SlotAnAus(d);
    EXPECT_EQ(d.index["Combo4"], 0);
    slot(18).IndTyp = 9;
    zeige(18);
    tix::SlotAnAus(d);
    EXPECT_EQ(d.index["Combo4"], 16);  // MACD-Spread: Linechart+Balken
    EXPECT_EQ(anwenden, 3);

    // The records are changed directly here, so the list follows only when makestar runs.
    slot(18).IndTyp = 1;
    slot(18).Darstellung = 1;
    slot(2).Darstellung = 1;
    tix::makestar(d);
    // A free slot in use shows the name of its type behind the star and gets its numbered text
    // back when switched off; a fixed slot keeps its own text.
    EXPECT_EQ(d.List1[17], "* RSI");
    EXPECT_EQ(d.List1[1], "* Slot2");
    slot(18).Darstellung = 0;
    slot(2).Darstellung = 0;
    tix::makestar(d);
    EXPECT_EQ(d.List1[17], "6.Indikator");
    EXPECT_EQ(d.List1[1], "Slot2");
}

TEST_F(SlotEditingTest, ReadBackSetsTheRanges)
{
    tix::ChartSatz& c = ChartFenster[4];
    c.SichtBalken = 10;
    c.FreiRechts = 5;
    d.text["Combo11"] = "10";
    d.text["Text10"] = "0";
    d.text["Combo3"] = "1 kurz";
    // Outside the accepted range on purpose: 9 is stored as 5, and the -2 further down as 0.
    d.text["WLText7"] = "9";
    // The view holds 10 units with 5 free, which is too few. The call raises it to 25 and writes
    // that to the range, its preset and the control alike.
    tix::DialogZurueckschreiben(d, 3);  // "Zoom Immer"
    EXPECT_EQ(c.SichtBalken, 25);
    EXPECT_EQ(c.FreiRechts, 5);
    EXPECT_EQ(c.SichtBalkenVorgabe, 25);
    EXPECT_EQ(c.FreiRechtsVorgabe, 5);
    EXPECT_EQ(d.text["Combo11"], "25");
    EXPECT_FLOAT_EQ(c.Zusatzrand, 5);
    EXPECT_EQ(c.HSystemAktiv, 0);  // empty "Auswahl:"

    d.text["Combo11"] = "200";
    d.text["Text2"] = "15";
    d.text["WLText7"] = "-2";
    tix::DialogZurueckschreiben(d, 1);  // "Zoom Reset"
    EXPECT_EQ(c.SichtBalken, 200);
    EXPECT_EQ(c.FreiRechts, 15);
    EXPECT_EQ(c.SichtBalkenVorgabe, 200);
    EXPECT_FLOAT_EQ(c.Zusatzrand, 0);

    d.text["Combo11"] = "10";  // below ChartOffset + 20
    // Mode 0 still corrects the text in the control, from 10 to 20, but leaves the window's range
    // at the 200 set before.
    tix::DialogZurueckschreiben(d, 0);
    EXPECT_EQ(d.text["Combo11"], "20");
    EXPECT_EQ(c.SichtBalken, 200);  // OK keeps the range
}

// The view's units ("Einheiten Zukunft:", "... mindestens frei:") with a number no view can have:
// named by OK and by the view reset alike, nothing changes, and the field shows the value in force.
TEST_F(SlotEditingTest, RefusedUnitsAreNamedByOkAndTheViewResetAndShowTheValueInForce)
{
    tix::ChartSatz& c = ChartFenster[4];
    // The values in force, which each refused entry must leave alone and which the field must show
    // again.
    c.FreiRechts = c.FreiRechtsVorgabe = 15;
    c.Randreserve = 12;
    for (const int16_t k : {int16_t{0}, int16_t{1}})
        for (const char* feld : {"Text2", "Text5"})
            for (const std::string falsch : {std::string("INF"), std::string("NaN"), std::string("1e400"), std::string("-1e39")}) {
                // Mode, field and text name the failing case among the sixteen. 1e400 overflows
                // even a double, while -1e39 fits a double but not a float.
                SCOPED_TRACE(std::to_string(k) + " " + feld + " " + falsch);
                // Created anew for each case, so the count of one below covers this call only.
                vxtest::Hinweise hinweise;
                d.text["Combo11"] = "200";
                d.text["Text10"] = "0";
                d.text["Text2"] = "15";
                d.text["Text5"] = "12";
                // Overwrites one of the valid texts just set, so a notice can only come from this
                // field.
                d.text[feld] = falsch;
                tix::DialogZurueckschreiben(d, k);
                EXPECT_EQ(c.FreiRechtsVorgabe, 15);
                EXPECT_EQ(c.Randreserve, 12);
                ASSERT_EQ(hinweise.texte.size(), 1u);
                const std::string name = std::string(feld) == "Text2" ? "Einheiten Zukunft: " : "... mindestens frei: ";
                // A result of 0 from rfind with start 0 means the notice begins with the field's
                // label and the refused text.
                EXPECT_EQ(hinweise.texte[0].rfind(name + falsch, 0), 0u) << hinweise.texte[0];
                EXPECT_EQ(d.text[feld], std::string(feld) == "Text2" ? " 15" : " 12");
            }
}

}  // namespace
