/*
 * Checks the forecast slots from file to chart series: parsing, growth, damaged input, slot
 * allocation, entry into bars and the hooks for a missing file. The fixture writes small files
 * into a test folder and loads them through chart window 3, while the last test drives
 * prognose_fehlt directly through window 6. Slots, chart records and hooks are global, so the
 * tests put them back when they are done.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <numeric>

#include "addons/forecast/forecast_series.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/mouse/mouse_state.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/formula_host.h"

namespace {

using namespace tix;

class PrognoseTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // Frees all slots, so each test gets slot 1 from its first load.
        ResetPrognoseSlots();
        vxtest::Geometrie g;
        g.tage[1] = 10;  // two weeks of hour bars: 80 slots, Monday 09:00 onwards
        wp = NeuesWertpapier("PFX", g);
        ChartFenster[3] = ChartSatz{};
        ChartFenster[3].WP = wp;
        ChartFenster[3].Intervall = 1;
        ChartFenster[3].ErsterSlot = 1;
        // Ten days of eight hour bars, starting at slot 1, so the ring does not wrap in these
        // tests.
        ChartFenster[3].Anzahl = 80;
    }
    void TearDown() override
    {
        ResetPrognoseSlots();
        ChartFenster[3] = ChartSatz{};
        QuoteFolderTest::TearDown();
    }
    // Builds the same name as LiesPF: the security's name, ".PF" and the number without a blank.
    void datei(int n, const std::string& text) { writeFile("PFX.PF" + std::to_string(n), text); }
    int16_t wp = 0;
};

TEST_F(PrognoseTest, ReadsPointsAndRefusesOtherHeaders)
{
    // The empty line is skipped. A lone 0.5 serves as time, value and label, "0.5,12" repeats 12
    // as its label, and the fourth item of the last line is dropped. That leaves four points.
    datei(1, "ASCII3A Prognose vom 1.3.\r\n0.25,17.5,6:00\r\n\r\n0.5\r\n0.5,12\r\n0.75,1,2,3\r\n");
    // The lower-case first word is not accepted, so this file yields no points although its line
    // is well formed.
    datei(2, "ascii3a\r\n0.25,1,x\r\n");
    datei(3, "ASCII3A\r\n");
    EXPECT_EQ(pf_slot_laden(3, 1), 1);
    ASSERT_EQ(PFAnzahl[1], 4);
    const auto& s = PFSlots[1];
    EXPECT_FLOAT_EQ(s[1].x, 0.25f);
    EXPECT_FLOAT_EQ(s[1].Wert, 17.5f);
    EXPECT_EQ(s[1].Text, "6:00");
    EXPECT_FLOAT_EQ(s[2].x, 0.5f);
    EXPECT_FLOAT_EQ(s[2].Wert, 0.5f);
    EXPECT_EQ(s[2].Text, "0.5");
    EXPECT_EQ(s[3].Text, "12");
    EXPECT_EQ(s[4].Text, "2");
    EXPECT_EQ(pf_slot_laden(3, 2), 2);
    EXPECT_EQ(PFAnzahl[2], 0);
    EXPECT_EQ(pf_slot_laden(3, 3), 3);
    EXPECT_EQ(PFAnzahl[3], 0);
    bool gelogt = false;
    // The blank in the search text comes from core::Str, which puts one before a positive number.
    for (const auto& z : logLines()) gelogt |= z.find("LiesPF ") != std::string::npos;
    EXPECT_TRUE(gelogt);
}

TEST_F(PrognoseTest, GrowsInThousandsAndEndsAtTheCount)
{
    // 2500 points pass the limits of 1000 and 2000, so the vector grows twice before it is cut to
    // the count plus the placeholder.
    std::string text = "ASCII3A\r\n";
    for (int i = 0; i < 2500; ++i) text += "0.5," + std::to_string(i) + ",m\r\n";
    datei(1, text);
    const int16_t k = pf_slot_laden(3, 1);
    EXPECT_EQ(PFAnzahl[static_cast<size_t>(k)], 2500);
    EXPECT_EQ(PFSlots[static_cast<size_t>(k)].size(), 2501u);
    // Points count from 1 and the written values from 0, hence 2499 at index 2500.
    EXPECT_FLOAT_EQ(PFSlots[static_cast<size_t>(k)][2500].Wert, 2499.0f);
}

// A point whose time or value no field can hold is passed over and the file named once, after
// the paint that read it; a point for every second of a day is read whole without a word.
TEST_F(PrognoseTest, DamagedPointsNamedOnceAndPassedOver)
{
    std::string tag = "ASCII3A\r\n";
    // 86400 lines of 35 characters make about 3 MB, well below the limit of 86400 * 96 + 1024 =
    // 8295424 bytes. The row with 9000000 letters goes beyond it.
    for (int i = 0; i < 86400; ++i) tag += " .5787037E-04,-1.234568E+38,23:59\r\n";
    std::vector<std::string> hinweise;
    // The hook holds a reference to the local list, so it has to be removed before the test ends.
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Clears the slots so that each load lands in slot 1 again, then runs the event loop, since
    // LiesPF queues its notice.
    const auto lies = [] {
        ResetPrognoseSlots();
        pf_slot_laden(3, 1);
        QCoreApplication::processEvents();
    };
    vxtest::PruefeLeseschaeden(folder() + "PFX.PF1", {
        {"as written", "ASCII3A\r\n .25, 17.5,6:00\r\n", nullptr},
        {"a point for every second", tag, nullptr},
        {"another first word", "ascii3a\r\nINF,INF\r\n", nullptr},
        {"INF as a value", "ASCII3A\r\n .25,INF,6:00\r\n .5,1,12:00\r\n", "Zeile 2: INF"},
        {"a time past single precision", "ASCII3A\r\n1e39,1,x\r\n", "Zeile 2: 1e39 ist zu groß"},
        {"letters as a time", "ASCII3A\r\n .5,1,x\r\nabc,2,y\r\n", "Zeile 3: abc"},
        {"a control character", "ASCII3A\r\n .5,1,\x01\r\n", "Steuerzeichen"},
        {"cut inside a line", "ASCII3A\r\n .5,1,12:00\r\n .7", "gekürzt"},
        {"grown past a day of seconds", "ASCII3A\r\n" + std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    // NaN as a value and 1e40 as a value are refused. The other two lines move up to points 1 and
    // 2, so the label 12:00 is found at index 1.
    writeFile("PFX.PF1", "ASCII3A\r\n .25,NaN,6:00\r\n .5, 2,12:00\r\n .6,1e40\r\n .75,-3,18:00\r\n");
    ResetDateiMeldungen();
    lies();
    ASSERT_EQ(PFAnzahl[1], 2);
    EXPECT_EQ(PFSlots[1][1].Text, "12:00");
    EXPECT_FLOAT_EQ(PFSlots[1][2].Wert, -3.0f);
    writeFile("PFX.PF1", tag);
    lies();
    EXPECT_EQ(PFAnzahl[1], 86400);
    SetHinweisHook({});
}

TEST_F(PrognoseTest, SeventeenthSlotAndMissingFile)
{
    // No file 9 exists, yet each attempt keeps its slot, which is how all sixteen get used up.
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(pf_slot_laden(3, 9), i);  // missing file: slot stays in use
    EXPECT_EQ(PFAnzahl[16], 0);
    EXPECT_EQ(pf_slot_laden(3, 9), 0);
    pf_slot_frei(5);
    // Slot 5 is the only free one now, so the search from the bottom has to find it.
    EXPECT_EQ(pf_slot_laden(3, 9), 5);
    EXPECT_THROW(pf_slot_frei(17), std::exception);
}

TEST_F(PrognoseTest, EntersEveryWeekdayOfTheLoadedBars)
{
    // 10:30 lies in the second hour bar of each day; 10:45 falls into the same bar and adds up;
    // 02:00 lies before the session and is never entered.
    datei(1, "ASCII3A\r\n0.4375,2,a\r\n0.4479166,3,b\r\n0.0833333,7,c\r\n");
    auto& slot = Indikatoren[3][4];
    // Stored as a float in the indicator, where pf_zeichnen looks for the slot number.
    slot.Zusatzwerte[kPrognoseSlotElement] = static_cast<float>(pf_slot_laden(3, 1));
    // Rows of 90 values leave room beyond the 80 bars of the window.
    formulas::ReihenSpeicher reihen(2, 90);
    pf_zeichnen(3, 4, reihen, 2);
    const float* z = reihen[2];
    // Values 2 and 3 are added on each of ten weekdays, which makes 50; the 7 at 02:00 must not
    // appear in the sum.
    EXPECT_FLOAT_EQ(std::accumulate(z, z + 90, 0.0f), 10 * 5.0f);
    const std::string& pos = PFSlots[1][1].Slots;
    EXPECT_EQ(pos, PFSlots[1][2].Slots);
    EXPECT_EQ(std::count(pos.begin(), pos.end(), ','), 9);  // ten weekdays, the weekend skipped
    const int erste = std::stoi(pos);
    // Eight bars a day, so the same hour recurs eight positions further on.
    for (int d = 0; d < 10; ++d) EXPECT_FLOAT_EQ(z[erste + 8 * d], 5.0f) << d;
    EXPECT_EQ(PFSlots[1][3].Slots, "");

    // A merged chart and a slot mark that is no whole number draw nothing.
    formulas::ReihenSpeicher leer(2, 90);
    ChartFenster[3].Verdichtung = -2;
    pf_zeichnen(3, 4, leer, 2);
    ChartFenster[3].Verdichtung = 0;
    slot.Zusatzwerte[kPrognoseSlotElement] = 2.5f;
    pf_zeichnen(3, 4, leer, 2);
    EXPECT_FLOAT_EQ(std::accumulate(leer[2], leer[2] + 90, 0.0f), 0.0f);
    // The indicator record is global and is not reset by TearDown, so the mark is taken out here.
    slot.Zusatzwerte[kPrognoseSlotElement] = 0;
}

}  // namespace

namespace {

TEST(PrognoseFehlt, ShowsTheWindowThenSetsTheRangeAndPreparesFileN)
{
    using namespace tix;
    std::vector<std::string> schritte;
    ChartFenster[6].WP = 3;
    SystemBereich = {};
    // A start value other than 0 shows that prognose_fehlt really overwrites the range.
    SystemBereich.VonZeit = 45000;
    plusfile_hooks::ZeigeModal = [&] {
        schritte.push_back("zeigen");
        EXPECT_EQ(SystemBereich.ChartNr, 0);  // the range is set after the window closed
    };
    plusfile_hooks::Vorbereiten = [&](int16_t n) { schritte.push_back("datei " + std::to_string(n)); };
    prognose_fehlt(6, 7);
    EXPECT_EQ(schritte, (std::vector<std::string>{"zeigen", "datei 7"}));
    EXPECT_EQ(SystemBereich.WPNr, 3);
    EXPECT_EQ(SystemBereich.ChartNr, 6);
    EXPECT_EQ(SystemBereich.Intervall, 1);
    EXPECT_EQ(SystemBereich.VonZeit, 0);
    EXPECT_EQ(SystemBereich.Modus, 0);
    schritte.clear();
    prognose_fehlt(31, 1);  // no chart window: nothing
    EXPECT_TRUE(schritte.empty());
    // Both hooks refer to the local list and must not outlive it.
    plusfile_hooks::ZeigeModal = nullptr;
    plusfile_hooks::Vorbereiten = nullptr;
    ChartFenster[6] = ChartSatz{};
    SystemBereich = {};
}

}  // namespace
