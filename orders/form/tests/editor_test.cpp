/*
 * Checks the module editor and the module and column tables of the order form without a window.
 * EditorTest works on HMEditLogik: Laden fills the controls from the global EditModul, take reads
 * them back into the working copy Arbeit, and closing with Command1_Click(0) stores that copy in
 * EditModul. TabellenTest drives the buttons of TraderLogik, with hooks standing in for the
 * selected row and the editor window. Two free functions, stundentest for hour texts and
 * Unsinncheck for whole modules, are called directly as well.
 */
#include "orders/engine/grid_models.h"
#include "orders/engine/order_records.h"
#include "orders/engine/trader.h"
#include "orders/form/instrument_table.h"
#include "orders/form/module_editor.h"
#include "orders/form/module_file.h"
#include "orders/form/tests/form_fixture.h"
#include "orders/form/trader_logic.h"

#include "core/program_globals.h"

#include "core/boxes.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

namespace {

using formtest::FormTest;
using tix::HMEditLogik;

// EditModul is a global and is replaced by a fresh record for each test. The instrument table is
// read before Laden, so that DAX can be shown as row 1.
class EditorTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        writeFile("Ibstocks.dat", "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,0,0.5\r\n");
        tix::ReadIBStocks();
        tix::EditModul = tix::HandelsmodulSatz{};
        tix::EditModul.IDRef = 1;
        tix::EditModul.ID = "DAX";
        tix::EditModul.OKTyp = 1;
        ed.Laden();
    }
    HMEditLogik ed;
};

TEST_F(EditorTest, TakeReadsTheControlsBackWithItsCorrections)
{
    EXPECT_EQ(ed.l_wp[1], "DAX");
    EXPECT_EQ(ed.Combo2Index, 1);
    struct Fall {
        const char* von;
        const char* bis;
        float tvon, tbis;
    };
    // An end of 0 reads as 24, so 8 to 0 means 8 to 24; an end before the start swaps the two, 20
    // to 8 becoming 8 to 20; two empty fields give the whole day.
    for (const Fall f : {Fall{"8", "0", 8, 24}, Fall{"20", "8", 8, 20}, Fall{"9.5", "17.25", 9.5f, 17.25f},
                         Fall{"", "", 0, 24}}) {
        ed.Text1 = f.von;
        ed.Text2 = f.bis;
        ed.take();
        EXPECT_FLOAT_EQ(ed.Arbeit.Tvon, f.tvon) << f.von << "-" << f.bis;
        EXPECT_FLOAT_EQ(ed.Arbeit.Tbis, f.tbis) << f.von << "-" << f.bis;
    }
    // Time limits of at least 5 s; a market row shows at least 60 s.
    ed.Text5[0] = "2";
    ed.Text5[1] = "30";
    ed.Combo3_Click(1, 1);
    // The controls count rows from 0 and Aktionen from 1: this call gives the third row type 0,
    // whose 30 seconds rise to 60 when the field is left. Aktionen[3] holds that 60 after take.
    ed.Combo3_Click(2, 0);
    ed.Text5[2] = "30";
    ed.Text5_LostFocus(2);
    EXPECT_EQ(ed.Text5[2], "60");
    ed.Combo3_Click(0, 2);
    EXPECT_FALSE(ed.Text5Sichtbar[0]);
    EXPECT_TRUE(ed.Text6Sichtbar[1]);
    EXPECT_FALSE(ed.Text6Sichtbar[2]);
    ed.Text4[0] = "3";
    ed.Text4[1] = "keine Zahl";
    ed.Check3 = 1;
    ed.Check5 = 1;
    ed.Check4 = 1;
    ed.CheckOK[0] = 0;
    ed.CheckOK[1] = 1;
    ed.CheckOK[4] = 1;
    ed.take();
    const tix::Variante& a = ed.Arbeit.Varianten[1];
    EXPECT_FLOAT_EQ(a.Aktionen[1].Zeitlimit, 5);
    EXPECT_FLOAT_EQ(a.Aktionen[2].Zeitlimit, 30);
    EXPECT_FLOAT_EQ(a.Aktionen[3].Zeitlimit, 60);
    EXPECT_EQ(a.Aktionen[1].Typ, 2);
    EXPECT_EQ(a.MaxKonLong, 3);
    EXPECT_EQ(a.MaxKonShort, 0);  // not a number: unchanged
    EXPECT_EQ(a.AutoStop, 2);
    EXPECT_EQ(a.GM2, -1);
    EXPECT_EQ(ed.Arbeit.Invertieren, -1);
    // CheckOK[k] stands for the bit 2^k: 1 and 4 are ticked and 0 is cleared, so 2 + 16 = 18.
    EXPECT_EQ(ed.Arbeit.OKTyp, 18);
}

TEST_F(EditorTest, TakeNamesANumberBeyondItsFieldAndKeepsTheValueInForce)
{
    struct Fall {
        const char* text;
        int16_t tnr;          // Trade-Laufnummer afterwards (7 before)
        float punkte;         // Punkte of action 1 afterwards (2.5 before)
        const char* hinweis;  // the start of the one notice; empty: none
    };
    const Fall faelle[] = {
        {"1e40", 7, 2.5f, "Trade-Laufnummer 1e40"},
        {"-1e40", 7, 2.5f, "Trade-Laufnummer -1e40"},
        {"40000", 7, 2.5f, "Trade-Laufnummer 40000"},
        {"abc", 0, 0, ""},  // no number reads as 0
        {"1,5", 7, 1.5f, "Trade-Laufnummer 1,5"},  // a decimal comma: no fraction of a count
        {"12", 12, 12, ""},
    };
    for (const Fall& c : faelle) {
        ed.Arbeit.TNr = 7;
        ed.Arbeit.Varianten[1].Aktionen[1].Punkte = 2.5f;
        ed.Text15 = c.text;
        // 40000 is past int16_t, which ends at 32767, but a valid float; the points field gets 2.5
        // in that case so that its expected value stays the one from before.
        ed.Text6[0] = std::string(c.text) == "40000" ? "2.5" : c.text;
        hinweise.clear();
        // With 1e40 both fields are bad and still one notice comes, naming the Trade-Laufnummer.
        // With 1,5 the count refuses the fraction while the points take 1.5, so a refused field
        // does not hold back the other.
        ed.take();
        EXPECT_EQ(ed.Arbeit.TNr, c.tnr) << c.text;
        EXPECT_FLOAT_EQ(ed.Arbeit.Varianten[1].Aktionen[1].Punkte, c.punkte) << c.text;
        EXPECT_TRUE(std::isfinite(ed.Arbeit.Varianten[1].Aktionen[1].Punkte));
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << c.text;
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
    }
}

TEST_F(EditorTest, HourTextsAndRemarksAreCorrectedAsTyped)
{
    struct Fall {
        const char* ein;
        const char* aus;
    };
    // Minutes become a decimal part of the hour: 45 / 60 = 0.75, 20 / 60 is given as 0.33, and 42
    // / 60 = 0.7 has no trailing zero. A text without a colon passes unchanged.
    for (const Fall f : {Fall{"8:45", "8.75"}, Fall{"8:30", "8.5"}, Fall{"9:20", "9.33"}, Fall{"17:42", "17.7"},
                         Fall{"1:", "1"}, Fall{"8.5", "8.5"}})
        EXPECT_EQ(tix::stundentest(f.ein), f.aus) << f.ein;
    ed.Text1 = "8:45";
    ed.Stunden_LostFocus(1);
    EXPECT_EQ(ed.Text1, "8.75");

    int piepse = 0;
    ed.Piep = [&] { ++piepse; };
    ed.Text17 = "a;b,c";
    ed.Text17_Change();
    EXPECT_EQ(ed.Text17, "a b c");
    // One beep per replaced separator: the semicolon and the comma.
    EXPECT_EQ(piepse, 2);
}

TEST_F(EditorTest, VariantTabsAndCopiesKeepEachVariantApart)
{
    ed.Text4[0] = "2";
    ed.Text13 = "erste";
    // Changing the tab stores the controls in the variant being left before the new one is shown:
    // variant 1 keeps its 2, and Text13 no longer shows the text typed for it.
    ed.SSTab1_Click(2);
    EXPECT_FALSE(ed.Command4Sichtbar[1]);
    EXPECT_TRUE(ed.Command4Sichtbar[0]);
    EXPECT_EQ(ed.Arbeit.Varianten[1].MaxKonLong, 2);
    EXPECT_EQ(ed.Text13, "");
    ed.Text4[0] = "7";
    // Copies from tab 2, the one shown, into all four, so variant 1 loses its 2.
    ed.Command4_Click(4);  // "-> Alle"
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(ed.Arbeit.Varianten[static_cast<size_t>(v)].MaxKonLong, 7);
    ed.SSTab1_Click(1);
    EXPECT_EQ(ed.Text4[0], " 7");
}

TEST_F(EditorTest, ThePlausibilityCheckNamesEveryFault)
{
    tix::HandelsmodulSatz h;
    h.Tvon = h.Tbis = 0;
    h.AutoC = 25;
    // B stands twice in the sequence, so its faults are listed twice; x names no variant and
    // brings no entry.
    h.VariantenAblauf = "ABxB";
    h.Varianten[1].MaxKonLong = h.Varianten[1].MaxKonShort = 1;
    h.Varianten[2].MaxKonLong = 1;
    // AutoStop 3 asks for gain taking and stop loss alike: variant A has GM1 but lacks the other
    // three values. AutoStop 1 in B asks for the gain side alone, where AGKon is set and GM1 is
    // missing.
    h.Varianten[1].AutoStop = 3;
    h.Varianten[1].GM1 = 5;
    h.Varianten[2].AutoStop = 1;
    h.Varianten[2].AGKon = 1;
    const auto n = tix::Unsinncheck(h);
    const std::vector<std::string> erwartet = {
        "Achtung: Keine Handelszeit eingestellt",
        "Achtung: Unsinnige Autoclose-Zeit eingestellt",
        "Achtung. Es werden hier Varianten verwendet bei denen teilweise Null Kontrakte eingetragen sind: Var B Var B",
        "Achtung. Für keinen Alarmtyp ist eine Erlaubnis für dieses Modul erteilt worden !",
        "Achtung. Es wurde kein Referenz-Wertpapier für das Modul ausgewählt, welches gehandelt werden soll !",
        "Achtung Fehler bei GewinnMitnahme/Stoploss:\r\nVar.A:GM-Kontrakte=0Var.A:AutoSL-Punkte=0Var.A:SL-Kontrakte=0\r\n"
        "Var.B:AutoGM-Punkte=0\r\nVar.B:AutoGM-Punkte=0"};
    EXPECT_EQ(n, erwartet);
}

TEST_F(EditorTest, TemplatesAndTheInstrumentChoiceGoIntoTheWorkingCopy)
{
    // The position of 3 and the running number of 4 are there to be reset by the template later.
    // OKTyp 31 = 1 + 2 + 4 + 8 + 16 ticks all five boxes.
    tix::EditModul.IstKon = 3;
    tix::EditModul.TNr = 4;
    tix::EditModul.OKTyp = 31;
    ed.Laden();
    EXPECT_EQ(ed.CheckOK[4], 1);
    ed.Text8 = "Vorlage";
    ed.Text16 = "VOR";
    ed.CheckOK[1] = ed.CheckOK[2] = ed.CheckOK[3] = ed.CheckOK[4] = 0;
    ed.Command2_Click();
    ASSERT_EQ(ed.Combo4.zeilen(), std::vector<std::string>{"Vorlage.HMV"});

    // Loading the template into a running module resets its position in the working copy.
    ed.Text16 = "ANDERS";
    ed.CheckOK[4] = 1;
    ed.Command3_Click();
    EXPECT_EQ(ed.Text16, "VOR");
    EXPECT_EQ(ed.Text10, " 0");
    EXPECT_EQ(ed.CheckOK[4], 0);
    EXPECT_EQ(ed.Arbeit.IDRef, 1);

    // "unbelegt" stores IDRef 0 and the notice follows on closing; "abbrechen" keeps EditModul.
    ed.Combo2_Click(0);
    EXPECT_EQ(ed.Arbeit.ID, "unbelegt");
    // Cancelling returns the notices as well, but IstKon in EditModul stays 3 until
    // Command1_Click(0) stores the working copy.
    const auto hinweis = ed.Command1_Click(1);
    EXPECT_EQ(tix::EditModul.IstKon, 3);
    EXPECT_NE(std::find(hinweis.begin(), hinweis.end(),
                        "Achtung. Es wurde kein Referenz-Wertpapier für das Modul ausgewählt, welches gehandelt werden soll !"),
              hinweis.end());
    ed.Command1_Click(0);
    EXPECT_EQ(tix::EditModul.TradeID, "VOR");
    EXPECT_EQ(tix::EditModul.IstKon, 0);
    EXPECT_EQ(tix::EditModul.IDRef, 0);

    // A template name that leaves the program folder is refused.
    ed.Text8 = "../weg";
    ed.Command2_Click();
    EXPECT_FALSE(std::filesystem::exists(folder() + "../weg.HMV"));
}

// TraderLogik asks for the selected module and opens the editor through hooks, so the tests need
// no window. The editor hook notes the read-only flag and changes the remark, which shows whether
// the caller takes EditModul back.
class TabellenTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        tix::OrderModulGeoeffnet = 1;
        tix::DimensioniereHandelsmodule(3);
        logik = std::make_unique<tix::TraderLogik>();
        logik->ModulZeile = [this] { return zeile; };
        logik->HMEditZeigen = [this](bool nurAnsehen) {
            ansehen.push_back(nurAnsehen);
            tix::EditModul.Bemerkung = "vom Editor";
        };
        logik->trader().loadcols(0);
    }
    void TearDown() override
    {
        logik.reset();
        FormTest::TearDown();
    }
    std::unique_ptr<tix::TraderLogik> logik;
    int32_t zeile = 1;
    std::vector<bool> ansehen;
};

TEST_F(TabellenTest, ModuleButtonsViewDeleteCopyPasteAndEdit)
{
    tix::HandelsmodulSatz& m1 = tix::Handelsmodule[1];
    m1.TradeID = "DAX";
    m1.Aktiv = 1;
    m1.Bemerkung = "eins";
    tix::Handelsmodule[2].IstKon = 2;
    tix::Handelsmodule[2].Status = 3;
    tix::Handelsmodule[2].OrdNr = 7;

    logik->Command1_Click(0);  // view: the editor's result is not stored
    EXPECT_EQ(m1.Bemerkung, "eins");
    // One line for the count and 104 for each of the three modules.
    EXPECT_EQ(zeilen("hmodule3.dat").size(), 1u + 3 * 104);

    logik->Command1_Click(3);  // paste without a copy
    EXPECT_EQ(hinweise.back(), "Zuerst 'kopieren'!");
    logik->Command1_Click(2);
    zeile = 2;
    // 7 is the message box answer No and 6 is Yes; after No the target must be untouched.
    antwort = 7;
    logik->Command1_Click(3);
    EXPECT_EQ(fragen.back(), "Achtung - soll das Modul Nummer  2 wirklich mit der Kopie überschrieben werden ?");
    EXPECT_EQ(tix::Handelsmodule[2].TradeID, "");
    antwort = 6;
    logik->Command1_Click(3);
    EXPECT_EQ(tix::Handelsmodule[2].TradeID, "DAX");
    EXPECT_EQ(tix::Handelsmodule[2].IstKon, 2);  // the target keeps its position and order
    EXPECT_EQ(tix::Handelsmodule[2].Status, 3);
    EXPECT_EQ(tix::Handelsmodule[2].OrdNr, 7);

    logik->Command1_Click(4);
    EXPECT_EQ(tix::Handelsmodule[2].Bemerkung, "vom Editor");
    EXPECT_EQ(ansehen, (std::vector<bool>{true, false}));
    zeile = 1;
    logik->Command1_Click(1);
    EXPECT_EQ(m1.TradeID, "");
    EXPECT_EQ(m1.Aktiv, 0);
    EXPECT_TRUE(logik->protokoll().List1.count() > 0);

    // A double click on an armed, working module opens it read-only.
    tix::OrderModulAktiv = 1;
    tix::Handelsmodule[2].Aktiv = 1;
    // Status 2 locks an active module; with Status 3 the same double click opens it for editing
    // and leaves the status alone.
    tix::Handelsmodule[2].Status = 2;
    zeile = 2;
    logik->fx_DblClick(2);
    EXPECT_EQ(hinweise.back(), "Editieren nicht möglich da System Aktiv!");
    EXPECT_EQ(ansehen.back(), true);
    tix::Handelsmodule[2].Status = 3;
    logik->fx_DblClick(2);
    EXPECT_EQ(ansehen.back(), false);
    EXPECT_EQ(tix::Handelsmodule[2].Status, 3);
}

TEST_F(TabellenTest, TheColumnEditorBuildsTheColumnText)
{
    logik->trader().orderGrid().Spaltenliste = "1,18,18";
    // Spaltenliste is just the text; teileSpalten turns it into the columns before the editor
    // lists them. A code that stands twice stays twice.
    logik->trader().orderGrid().teileSpalten();
    logik->Combo3_Click(1);
    EXPECT_EQ(logik->List5.count(), 25);
    EXPECT_EQ(logik->List6.zeilen(), (std::vector<std::string>{"1=BuySell", "18=Status", "18=Status"}));

    logik->Command23_Click();
    logik->List5_Click(0);   // BuySell, at the top
    logik->List5_Click(2);   // OTyp, at the top again
    EXPECT_EQ(logik->List6.zeilen(), (std::vector<std::string>{"3=OTyp", "1=BuySell"}));
    logik->Command20_Click();  // nothing selected: nothing happens
    EXPECT_EQ(logik->List6.item(0), "3=OTyp");
    logik->Command21_Click();
    EXPECT_EQ(logik->trader().orderGrid().Spaltenliste, "3,1");
    EXPECT_EQ(logik->trader().orderGrid().columnCount(), 4);  // Nr, OTyp, BuySell and the empty one

    logik->Combo3_Click(0);
    logik->Command23_Click();
    for (int k : {1, 3, 0}) logik->List5_Click(k);  // codes 2, 4, 1 inserted at the top in turn
    // The insertions leave 1, 4, 2. Row 2 is selected and moves up one place, which gives 1, 2, 4.
    logik->List6Index = 2;
    logik->Command19_Click();
    EXPECT_EQ(logik->List6.zeilen(), (std::vector<std::string>{"1=WP-ID", "2=IDRef", "4=Aktiv"}));
    logik->Command21_Click();
    EXPECT_EQ(logik->trader().modulGrid().Spaltenliste, "1,2,4");
    EXPECT_EQ(zeilen("VOzizod2.dat")[0], "1,2,4");
    logik->Command22_Click();
    EXPECT_EQ(logik->List6.count(), 32);
}

}  // namespace
