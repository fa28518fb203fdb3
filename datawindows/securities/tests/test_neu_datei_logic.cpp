/*
 * Tests NeuDateiLogik, the dialog's logic without its widgets, by setting field texts, calling the
 * handlers directly and then checking the global tables, the files in the quote folder and the
 * notices or questions raised. The first part covers defaults and field rules, the next adding a
 * security, the last changing one, either in place or by a rebuild through a temporary security.
 * Two ways of filling a field matter throughout: t() sets the bare text, while Eingabe runs the
 * typing rules and sets the marks in m that decide what a change writes. Form_Load has to run
 * before fields are filled, because it chooses the mode and puts in the defaults.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStorageInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/testing/build_path.h"
#include "core/testing/reader_damage.h"
#include "data/zones/zone_table.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "datawindows/securities/tests/neu_datei_fixture.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::Feld;
using tix::NeuDateiLogik;

// Fixture for the add-mode tests. Questions land in fragen and are answered with antwort, notices
// land in hinweise, so a test can tell which of the two stopped a run.
class NeuDateiLogikTest : public vxtest::NeuDateiTest {
protected:
    void SetUp() override
    {
        NeuDateiTest::SetUp();
        // A fixed figure keeps Label16 predictable, independent of the disk the test runs on.
        tix::neudatei_hooks::FreierPlatz = [](const std::string&) { return int64_t{123456}; };
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        modaleSchliessen();
    }
    // The dialog opened in add mode with a filled-in security.
    void neu(NeuDateiLogik& d, const std::string& ticker)
    {
        // Form_Load first, since it writes the defaults into the fields and would overwrite the
        // ones set below. Days and intervals keep those defaults unless a test replaces them.
        d.Form_Load();
        d.t(Feld::Text2) = ticker;
        d.t(Feld::Text1) = ticker;
        d.t(Feld::Text3) = ticker + " AG";
        d.t(Feld::Text5) = "9";
        // 9 hours give the 540-minute session on which the bar counts in the tests below rest; 9
        // in Text5 is the start, minute 540 of the day.
        d.t(Feld::Text6) = "9";
        d.t(Feld::Text7) = "1000";
        d.Combo1 = 2;  // XETRA
    }
    bool ordnerDa(const std::string& name) const { return core::fs::IsDir(folder() + name); }
    int64_t laenge(const std::string& rel) const { return core::fs::FileSize(folder() + rel); }
};

// The result is the largest divisor of the session length that is not above the wanted interval,
// so that whole bars fill the day: 510 = 10 * 51, and no divisor lies between 52 and 60. A prime
// session of 7 minutes falls back to 1, and 540 with 7 gives 6.
TEST(NeuDateiMinutenIntervall, FindsDivisorBelowInterval)
{
    EXPECT_EQ(NeuDateiLogik::SucheMinutenIntervall(510, 60), 51);
    EXPECT_EQ(NeuDateiLogik::SucheMinutenIntervall(30, 60), 30);
    EXPECT_EQ(NeuDateiLogik::SucheMinutenIntervall(7, 5), 1);
    EXPECT_EQ(NeuDateiLogik::SucheMinutenIntervall(540, 7), 6);
}

// ---------------------------------------------------------------- set-up and field rules

TEST_F(NeuDateiLogikTest, OpensWithBuiltInDefaultsAndRemembersSavedOnes)
{
    NeuDateiLogik d;
    d.Form_Load();
    EXPECT_EQ(d.t(Feld::Text8), "10");
    EXPECT_EQ(d.t(Feld::Text9), "100");
    EXPECT_EQ(d.t(Feld::Text10), "1000");
    EXPECT_EQ(d.t(Feld::Text7), "100000");
    EXPECT_EQ(d.t(Feld::Text19), "1");
    EXPECT_EQ(d.t(Feld::Text20), "15");
    EXPECT_EQ(d.t(Feld::Text21), "1440");
    EXPECT_EQ(d.t(Feld::Text4), "010190");
    EXPECT_EQ(d.root, folder());
    EXPECT_EQ(d.Label16, "Frei auf Platte  123456");
    EXPECT_TRUE(d.z.check40Sichtbar);
    EXPECT_FALSE(d.z.command11_1Sichtbar);

    d.t(Feld::Text8) = "20";
    d.t(Feld::Text21) = "60";
    d.SaveNeudateiVorgaben();
    // One number a line in a fixed order: ticks, the three day counts, then the three intervals.
    // The reader assigns by line position, so this order must not change.
    EXPECT_EQ(readFile("qvwptage.dat"), "100000\r\n20\r\n100\r\n1000\r\n1\r\n15\r\n60\r\n");
    NeuDateiLogik d2;
    d2.Form_Load();
    EXPECT_EQ(d2.t(Feld::Text8), "20");
    EXPECT_EQ(d2.t(Feld::Text21), "60");

    // A short file keeps the fields it does not reach.
    writeFile("qvwptage.dat", "5000\r\n\r\n7\r\n");
    // The empty second line keeps "x" in Text8 yet still counts as a line, so 7 reaches Text9.
    // Text21 lies past the end of the file and keeps "y".
    NeuDateiLogik d3;
    d3.t(Feld::Text8) = "x";
    d3.t(Feld::Text21) = "y";
    d3.LoadNeudateiVorgaben();
    EXPECT_EQ(d3.t(Feld::Text7), "5000");
    EXPECT_EQ(d3.t(Feld::Text8), "x");
    EXPECT_EQ(d3.t(Feld::Text9), "7");
    EXPECT_EQ(d3.t(Feld::Text21), "y");
}

// The presets of a new security's sizes on each kind of damage: a number its field cannot hold
// keeps the field's text and the file is named once; the dialog stores no number its reader
// would refuse.
TEST_F(NeuDateiLogikTest, TheSizePresetsNameEachDamageOnceAndStoreNoRefusedNumber)
{
    NeuDateiLogik d;
    vxtest::PruefeLeseschaeden(folder() + "qvwptage.dat", {
        {"seven sizes", "100000\r\n20\r\n100\r\n1000\r\n1\r\n15\r\n60\r\n", nullptr},
        {"the widest sizes", "2147483647\r\n2147483647\r\n2147483647\r\n-2147483648\r\n32767\r\n-32768\r\n32767\r\n", nullptr},
        {"1e40 ticks", "1e40\r\n20\r\n", "Zeile 1: 1e40 ist zu groß"},
        {"an interval past its field", "100000\r\n20\r\n100\r\n1000\r\n70000\r\n", "Zeile 5: 70000 ist zu groß"},
        {"NaN days", "100000\r\nNaN\r\n", "Zeile 2: NaN"},
        {"letters", "abc\r\n", "abc ist keine Zahl"},
        {"control characters", std::string("100000\r\n2\x01\r\n"), "Steuerzeichen"},
        {"cut inside a line", "100000\r\n2", "gekürzt"},
        {"grown past seven numbers", std::string(300, '1') + "\r\n", "größer, als sie sein kann"},
    }, [&] { d.LoadNeudateiVorgaben(); }, hinweise);
    d.t(Feld::Text8) = "20";
    // A refused line does not end the reading: 1e40 leaves Text7 alone, and the 5 after it still
    // arrives in Text8.
    writeFile("qvwptage.dat", "1e40\r\n5\r\n");
    d.LoadNeudateiVorgaben();
    EXPECT_EQ(d.t(Feld::Text7), "100000");
    EXPECT_EQ(d.t(Feld::Text8), "5");

    // Stored: a refused field names itself and nothing is written.
    hinweise.clear();
    d.t(Feld::Text21) = "1e40";
    d.SaveNeudateiVorgaben();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Interv.lang"), std::string::npos) << hinweise[0];
    // The old content is still there in full, so the check of the fields comes before the file is
    // opened for writing.
    EXPECT_EQ(readFile("qvwptage.dat"), "1e40\r\n5\r\n");
    // A text that is no number is saved without harm to the next load. The file must have been
    // rewritten here, as its former first line, 1e40, would have raised a notice below; and the
    // line stored for "abc" leaves "y" in the field.
    d.t(Feld::Text21) = "abc";
    d.SaveNeudateiVorgaben();
    d.t(Feld::Text21) = "y";
    hinweise.clear();
    d.LoadNeudateiVorgaben();
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(d.t(Feld::Text21), "y");
}

// The base of "Vom Startwert aus berechnen" goes through the guard: a base whose hundredfold no
// start value can hold is named, the start values in force stay and the field shows their base.
TEST_F(NeuDateiLogikTest, TheStartValueBaseIsRefusedByNameAndTheValuesInForceStay)
{
    NeuDateiLogik d;
    d.t(Feld::Text11) = "5";
    d.Command2_Click();
    // The fifth start value is a hundred times the base: 5 gives 500. The blank in front is the
    // sign position of the number format.
    ASSERT_EQ(d.t(Feld::Text14_5), " 500");
    const struct {
        const char* text;
        // 30000000 would fit a 32-bit number itself, but its hundredfold, 3000000000, passes
        // 2147483647. The limit therefore has to be tested on the product and not on the typed
        // base.
        const char* grund;
    } faelle[] = {{"1e40", "zu groß"}, {"-1e39", "zu klein"}, {"INF", "INF"}, {"abc", "keine Zahl"}, {"30000000", "zu groß"}};
    for (const auto& f : faelle) {
        hinweise.clear();
        d.t(Feld::Text11) = f.text;
        d.Command2_Click();
        ASSERT_EQ(hinweise.size(), 1u) << f.text;
        EXPECT_NE(hinweise[0].find("Startwert GD1"), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find(f.grund), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find("der alte Wert 5 bleibt"), std::string::npos) << hinweise[0];
        // The field returns to the base in force, not to the refused text, so that base and start
        // values on the screen still belong together.
        EXPECT_EQ(d.t(Feld::Text11), "5") << f.text;
        EXPECT_EQ(d.t(Feld::Text14_1), " 5") << f.text;
        EXPECT_EQ(d.t(Feld::Text14_5), " 500") << f.text;
    }
    hinweise.clear();
    // The largest whole base that passes: 21474836 * 100 = 2147483600, just under 2147483647. The
    // display rounds to seven significant digits, hence 2.147484E+07.
    d.t(Feld::Text11) = "21474836";
    d.Command2_Click();
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(d.t(Feld::Text14_1), " 2.147484E+07");
}

// The free space is the 64-bit figure: more than 2 GB free no longer saturates at 2147483647.
TEST_F(NeuDateiLogikTest, FreeSpaceShowsTheWhole64BitFigure)
{
    // The second row is one more than the largest signed 32-bit number. The two blanks before the
    // figure are the label's own and the sign position; with -1 the minus sign takes the latter.
    const struct {
        int64_t frei;
        const char* text;
    } faelle[] = {
        {82'000'000'000, "Frei auf Platte  82000000000"},
        {int64_t{1} << 31, "Frei auf Platte  2147483648"},
        {0, "Frei auf Platte  0"},
        {-1, "Frei auf Platte -1"},  // the drive could not be read
    };
    for (const auto& f : faelle) {
        tix::neudatei_hooks::FreierPlatz = [&](const std::string&) { return f.frei; };
        NeuDateiLogik d;
        d.Form_Load();
        EXPECT_EQ(d.Label16, f.text);
    }
    // Without the test's figure the indicator library's diskspace64 answers for the current folder.
    tix::neudatei_hooks::FreierPlatz = nullptr;
    ::setenv("VELTRAX_LIB_DIR", vx::ImBuild(VX_TEST_LIB_DIR).c_str(), 1);
    NeuDateiLogik d;
    d.Form_Load();
    ::unsetenv("VELTRAX_LIB_DIR");
    ASSERT_EQ(d.Label16.rfind("Frei auf Platte  ", 0), 0u) << d.Label16;
    // The label text up to and including its own blank has 16 characters, so the number with its
    // sign position starts at index 16.
    const double gezeigt = core::Val(d.Label16.substr(16));
    const double wirklich = double(QStorageInfo(QString::fromStdString(folder())).bytesAvailable());
    // Both figures are taken at different moments and the disk may be written to in between, which
    // is why 256 MB of difference are allowed.
    EXPECT_NEAR(gezeigt, wirklich, 256.0 * 1024 * 1024) << d.Label16;
}

// The three groups exclude one another: source 0 shows the exchange, 1 the provider and 5 the
// trans frame, while 3 shows none of them. Datenquelle has to be set before Form_Load, which
// derives the visibility from it.
TEST_F(NeuDateiLogikTest, FeedKindDecidesWhichFieldsAreShown)
{
    struct Fall { int16_t quelle; bool boerse; bool anbieter; bool trans; };
    for (const Fall f : {Fall{0, true, false, false}, Fall{1, false, true, false}, Fall{3, false, false, false},
                         Fall{5, false, false, true}}) {
        tix::Datenquelle = f.quelle;
        NeuDateiLogik d;
        d.Form_Load();
        EXPECT_EQ(d.z.boersenSichtbar, f.boerse) << f.quelle;
        EXPECT_EQ(d.z.anbieterSichtbar, f.anbieter) << f.quelle;
        EXPECT_EQ(d.z.frameTransSichtbar, f.trans) << f.quelle;
    }
}

TEST_F(NeuDateiLogikTest, FieldLimitsCorrectWithBeepAndMarkGroups)
{
    NeuDateiLogik d;
    int beeps = 0;
    d.beep = [&] { ++beeps; };
    d.Form_Load();
    // Eingabe corrects a value past the limit at once: 20000000 becomes 15000000 and 0.25 hours
    // become 0.5, with one beep for each. The later 3 days are within the limits and add no beep.
    d.Eingabe(Feld::Text7, "20000000");
    EXPECT_EQ(core::Val(d.t(Feld::Text7)), 15000000);
    EXPECT_TRUE(d.m.tickKapazitaet);
    d.Eingabe(Feld::Text6, "0.25");
    EXPECT_EQ(core::Val(d.t(Feld::Text6)), 0.5);
    EXPECT_TRUE(d.m.geometrie);
    EXPECT_EQ(beeps, 2);
    d.Eingabe(Feld::Text8, "3");
    EXPECT_EQ(beeps, 2);
    // Interval fields are limited only when they lose the focus.
    d.Eingabe(Feld::Text19, "0");
    // Correcting a 0 while typing would get in the way of the digits that follow, so this field
    // keeps the text until Verlassen raises it to 1.
    EXPECT_EQ(d.t(Feld::Text19), "0");
    d.Verlassen(Feld::Text19);
    EXPECT_EQ(d.t(Feld::Text19), " 1");
    d.Eingabe(Feld::Text14_2, "40000000");
    EXPECT_EQ(d.t(Feld::Text14_2), "32000000");
    d.Eingabe(Feld::Text1, "a.b:c");
    EXPECT_EQ(d.t(Feld::Text1), "abc");
    EXPECT_TRUE(d.m.ordner);
    d.Eingabe(Feld::Text16, "  SQ1 ");
    EXPECT_EQ(d.t(Feld::Text16), "SQ1");
    EXPECT_TRUE(d.m.ticker);
}

TEST_F(NeuDateiLogikTest, TickerLeavingUppercasesAndFillsNewSecurity)
{
    NeuDateiLogik d;
    d.Form_Load();
    // The exchange must be chosen before the ticker is left, because Verlassen builds the prefix
    // in Text12 from it: "A:" for this entry, "AB:" for index 4 below.
    d.Combo1 = 0;  // EUREX
    d.t(Feld::Text2) = "dax/f09";
    d.Verlassen(Feld::Text2);
    EXPECT_EQ(d.t(Feld::Text2), "DAX/F09");
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(d.t(Feld::Text12), "A:DAX/F09");
    EXPECT_EQ(d.t(Feld::Text3), "DAX/F09");
    EXPECT_EQ(d.t(Feld::Text1), "DAXF09");  // never a separator in a folder name

    // Without a slash the symbol does not have the form expected on this exchange. The blank is
    // removed and the notice shows the right form, but the text is taken all the same.
    d.t(Feld::Text2) = "dax f09";
    d.t(Feld::Text12).clear();
    d.Verlassen(Feld::Text2);
    EXPECT_EQ(d.t(Feld::Text2), "DAXF09");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Prüfen Sie das Tickersymbol bitte nach - zB DAX/F09");

    // A Text12 that already holds something is left alone, as with "alt" and "AB:X". An empty one
    // gets the prefix of the exchange, and at index 35 it stays empty because that entry has none.
    struct Fall { int16_t boerse; std::string vorher; std::string nachher; };
    for (const Fall& f : {Fall{4, "", "AB:BAY"}, Fall{31, "alt", "alt"}, Fall{35, "", ""}, Fall{2, "AB:X", "AB:X"}}) {
        d.Combo1 = f.boerse;
        d.t(Feld::Text12) = f.vorher;
        d.t(Feld::Text2) = "bay";
        d.Verlassen(Feld::Text2);
        EXPECT_EQ(d.t(Feld::Text12), f.nachher) << f.boerse;
    }
}

TEST_F(NeuDateiLogikTest, StoragePreviewAndStartValues)
{
    NeuDateiLogik d;
    d.Form_Load();
    d.t(Feld::Text6) = "9";
    d.t(Feld::Text8) = "10";
    d.t(Feld::Text19) = "6";
    d.t(Feld::Text9) = "10";
    // The failing part is shown as 0 and must not spoil the sum of the others.
    d.t(Feld::Text20) = "0";  // fails: counts 0
    d.t(Feld::Text10) = "100";
    d.t(Feld::Text21) = "540";
    d.t(Feld::Text7) = "1000";
    d.Vorschau();
    // The sum comes first, then its parts. 540 / 6 = 90 bars a day for 10 days at 48 bytes are
    // 43200; one bar a day for 100 days is 4800; 1000 ticks at 16 bytes are 16000. Together that
    // makes 64000.
    EXPECT_EQ(d.Label14, " 64000( 43200 0 4800 16000)");
    d.Check2 = 1;
    d.Check2_Click();
    // Bid/ask needs a second tick ring of the same size, so the last part doubles to 32000 and the
    // sum rises to 80000.
    EXPECT_EQ(d.Label14, " 80000( 43200 0 4800 32000)");
    EXPECT_TRUE(d.m.bidAsk);
    // A number beyond every range in a field the preview reads counts 0 there, and raises nothing
    // out of the typing (the take-over names it).
    for (const Feld f : {Feld::Text6, Feld::Text19, Feld::Text8, Feld::Text7}) {
        const std::string vorher = d.t(f);
        // 1e400 is beyond the range of a double. Each field is put back afterwards so that the
        // next round tests one bad field alone.
        d.t(f) = "1e400";
        EXPECT_NO_THROW(d.Vorschau());
        d.t(f) = vorher;
    }
    // The same from the other side: 400 digits with a minus sign, well below the lowest double.
    d.t(Feld::Text19) = "-" + std::string(400, '9');
    EXPECT_NO_THROW(d.Vorschau());
    d.t(Feld::Text19) = "6";

    d.Combo1_Click(2);  // XETRA
    EXPECT_EQ(d.t(Feld::Text11), "100");
    // Choosing an exchange sets the base and derives the start values from it in one go. Base 100
    // gives 10000 as the fifth value; base 5 gives 5 as the first and 150, thirty times the base,
    // as the fourth.
    EXPECT_EQ(d.t(Feld::Text14_5), " 10000");
    EXPECT_TRUE(d.m.boerse);
    d.Combo1_Click(1);  // FWB
    EXPECT_EQ(d.t(Feld::Text11), "5");
    EXPECT_EQ(d.t(Feld::Text14_1), " 5");
    EXPECT_EQ(d.t(Feld::Text14_4), " 150");

    d.Check40 = 1;
    d.Check40_Click();
    EXPECT_TRUE(d.z.endeDatumSichtbar);
    d.Check40 = 0;
    d.Check40_Click();
    EXPECT_FALSE(d.z.endeDatumSichtbar);
}

// ---------------------------------------------------------------- adding

struct Ring {
    int16_t minuten;
    int32_t tage;
    float erwarteteMinuten;
    int16_t barsJeTag;
    // Days times bars a day; the ring file is 48 times as long in bytes.
    int32_t kapazitaet;
};

// Follows one add from the typed fields to the folder, the ring files, the tables in memory and
// the packed record. The inputs are chosen so that rounding takes place: an interval that does not
// divide the session, one longer than the session, and a tick count between two blocks.
TEST_F(NeuDateiLogikTest, AddCreatesFolderRecordAndZeroFilledRings)
{
    NeuDateiLogik d;
    neu(d, "BASF");
    d.t(Feld::Text19) = "7";     // 540 / 7 does not divide: 6 minutes, 90 bars a day
    d.t(Feld::Text8) = "10";
    d.t(Feld::Text20) = "60";
    d.t(Feld::Text9) = "5";
    d.t(Feld::Text21) = "1440";  // longer than the session: one bar a day of 540 minutes
    d.t(Feld::Text10) = "10";
    d.t(Feld::Text7) = "1050";   // tick rings come in blocks of 100
    d.t(Feld::Text14_1) = "100";
    d.t(Feld::Text14_2) = "40000";
    d.t(Feld::Text14_3) = "320000";
    d.t(Feld::Text14_4) = "500000";
    d.t(Feld::Text14_5) = "31999";
    // Check4[4] becomes bit 4 of Optionen, 16, and Check3 becomes OpenStattMedian.
    d.Check4[4] = 1;
    d.Check3 = 1;
    d.Command1_Click();

    EXPECT_EQ(d.erfolg, 1);
    ASSERT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_EQ(tix::NeuWP.at(1), 1);
    EXPECT_EQ(tix::WPOrdner[1], folder() + "BASF");
    EXPECT_EQ(d.Label17, "Fertig");
    EXPECT_EQ(d.Command1Caption, "weiter hinzufügen");
    EXPECT_TRUE(d.z.knoepfeAktiv);
    EXPECT_EQ(laenge("BASF/stamm33.dat"), 1819);
    EXPECT_EQ(laenge("BASF/trades.re2"), 1100 * 16);
    // The bid/ask file exists just for securities with bid/ask switched on, and stop.dat just for
    // frozen ones, so neither may appear here.
    EXPECT_FALSE(core::fs::Exists(folder() + "BASF/trades.bi2"));
    EXPECT_FALSE(core::fs::Exists(folder() + "BASF/stop.dat"));

    const Ring ringe[4] = {{}, {7, 10, 6, 90, 900}, {60, 5, 60, 9, 45}, {1440, 10, 540, 1, 10}};
    for (int k = 1; k <= 3; ++k) {
        const tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<size_t>(k)][1];
        EXPECT_FLOAT_EQ(iv.IntervallMinuten, ringe[k].erwarteteMinuten) << k;
        EXPECT_EQ(iv.BarsJeTag, ringe[k].barsJeTag) << k;
        EXPECT_EQ(iv.Kapazitaet, ringe[k].kapazitaet) << k;
        // A new ring starts at slot 1 with zero-filled records, which read as empty bars. The file
        // gets its full length at once, so later writes stay inside it.
        EXPECT_EQ(iv.Zeiger, 1) << k;
        EXPECT_EQ(laenge("BASF/kurs" + std::to_string(k) + ".rel"), int64_t{48} * ringe[k].kapazitaet) << k;
        const std::string bytes = readFile("BASF/kurs" + std::to_string(k) + ".rel");
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; }));
    }
    // Not frozen, 10 days: today minus 14 calendar days plus the session start.
    EXPECT_DOUBLE_EQ(tix::IntervallTabelle[1][1].Basis, 45356.0 - 14 + 540.0 / 1440);
    EXPECT_DOUBLE_EQ(tix::IntervallTabelle[2][1].Basis, 45356.0 - 7 + 540.0 / 1440);

    // The stored record as the folder reader sees it.
    const tix::WPSatz& s = tix::WPTabelle[1];
    EXPECT_EQ(s.Art, tix::wpart::Normal);
    EXPECT_EQ(s.Ticker, tix::WPFeld("BASF", 24));
    EXPECT_EQ(s.Bezeichnung, tix::WPFeld("BASF AG", 20));
    EXPECT_EQ(s.Boersenplatz, 3);
    EXPECT_EQ(s.StartMinuten, 540);
    EXPECT_EQ(s.DauerMinuten, 540);
    // 1050 typed ticks are rounded up to 1100, the next multiple of 100. TickZeiger is 0 as long
    // as no tick is stored.
    EXPECT_EQ(s.TickKapazitaet, 1100);
    EXPECT_EQ(s.TickZeiger, 0);
    EXPECT_EQ(s.Optionen, 16);
    EXPECT_EQ(s.OpenStattMedian, 1);
    EXPECT_EQ(tix::WPTicker[1], "BASF");
    // A start value is kept as a 16-bit amount times a factor: 31999 fits as it is, 40000 becomes
    // 4000 * 10, 320000 becomes 32000 * 10, and 500000 needs the factor 1000 with 500. Index 0 is
    // unused, as the groups count from 1.
    const std::pair<int16_t, int16_t> gd[6] = {{0, 0}, {100, 1}, {4000, 10}, {32000, 10}, {500, 1000}, {31999, 1}};
    for (int g = 1; g <= 5; ++g) {
        EXPECT_EQ(tix::GDTabelle[static_cast<size_t>(g)][1].Menge, gd[g].first) << g;
        EXPECT_EQ(tix::GDTabelle[static_cast<size_t>(g)][1].Faktor, gd[g].second) << g;
    }
    const std::string roh = readFile("BASF/stamm33.dat");
    tix::WPSatz u;
    tix::IntervallSatz iv[4];
    tix::GDSatz g[6];
    tix::LimitSatz l;
    // Unpacks the file itself, so that a difference between the tables in memory and the bytes on
    // disk would show up.
    EXPECT_EQ(tix::UnpackStammSatz(std::span(reinterpret_cast<const uint8_t*>(roh.data()), roh.size()), u, iv, g, l),
              512);
    EXPECT_EQ(iv[1].Kapazitaet, 900);
    EXPECT_EQ(g[2].Start, 1);
    // The settings are written as part of making the security live.
    EXPECT_TRUE(core::fs::IsFile(folder() + "system.dat"));
}

// A frozen security counts its days back from the typed end day, which is itself the last of them,
// while a live one ends on the trading day before today.
TEST_F(NeuDateiLogikTest, FrozenSecurityEndsOnTheGivenDay)
{
    struct Fall { std::string ende; double basis; };
    // 010190 is Monday 1 January 1990: 10 trading days back start on Tuesday 19 December 1989;
    // 060190 is a Saturday and counts as Monday 8 January 1990.
    for (const Fall& f : {Fall{"010190", core::DateSerial(1989, 12, 19)}, Fall{"060190", core::DateSerial(1989, 12, 26)}}) {
        vxtest::ResetQuoteStorage();
        dimensionieren(5);
        NeuDateiLogik d;
        neu(d, "ALT" + f.ende);
        d.Check40 = 1;
        d.t(Feld::Text4) = f.ende;
        d.t(Feld::Text8) = "10";
        d.Command1_Click();
        ASSERT_EQ(tix::WPAnzahl[0], 1) << f.ende;
        EXPECT_DOUBLE_EQ(tix::IntervallTabelle[1][1].Basis, f.basis + 540.0 / 1440) << f.ende;
        // Weekdays count from Sunday as 1, so 3 is Tuesday, the day on which both bases fall.
        EXPECT_EQ(tix::IntervallTabelle[1][1].BasisWochentag, 3) << f.ende;
        EXPECT_EQ(tix::WPTabelle[1].Art, tix::wpart::Eingefroren) << f.ende;
        // stop.dat in the folder goes with Art Eingefroren in the table; the live security added
        // above has no such file.
        EXPECT_EQ(readFile("ALT" + f.ende + "/stop.dat"), "x\r\n") << f.ende;
    }
}

TEST_F(NeuDateiLogikTest, AFrozenSecuritysEndDateThatIsNoDayIsNamedAndNothingIsMade)
{
    // One text for each way to miss a date: day 32, month 13, letters, too few digits, a number
    // out of range and too many digits. The refusal has to come before the folder is made, since
    // nothing is cleared away afterwards in this test.
    for (const char* falsch : {"320190", "011390", "abc", "0101", "1e4000", "01019012"}) {
        vxtest::ResetQuoteStorage();
        dimensionieren(5);
        hinweise.clear();
        NeuDateiLogik d;
        neu(d, "EIS");
        d.Check40 = 1;
        d.t(Feld::Text4) = falsch;
        d.Command1_Click();
        EXPECT_EQ(d.erfolg, 0) << falsch;
        EXPECT_EQ(tix::WPAnzahl[0], 0) << falsch;
        EXPECT_FALSE(core::fs::Exists(folder() + "EIS")) << falsch;
        ASSERT_EQ(hinweise.size(), 1u) << falsch;
        EXPECT_EQ(hinweise[0].rfind(std::string("Endedatum (TTMMJJ) ") + falsch, 0), 0u) << hinweise[0];
    }
}

TEST_F(NeuDateiLogikTest, RefusedInputLeavesNoSlotFolderOrFile)
{
    struct Fall {
        const char* was;
        int16_t quelle;
        std::string ordner;
        bool vorhanden;  // the folder exists on disk beforehand
        // Size of the security tables. With 0 there is no slot at all, which brings about the
        // "table full" refusal without adding a hundred securities.
        int16_t bound;
        std::string hinweis;
    };
    const Fall faelle[] = {
        {"tenfore ticker", 1, "T1", false, 5,
         "Sie müssen ein Tenfore-Tickersymbol eintragen bzw das Wertpapier aus der Datenbank aussuchen und die "
         "'<<<'-Schaltfläche anklicken !!"},
        {"lorbane ticker", 4, "T2", false, 5, "Sie müssen ein Lorbane-Tickersymbol eintragen"},
        {"trans ticker", 5, "T3", false, 5, "Sie müssen ein BIS-Trans Symbol eingeben !!"},
        {"empty name", 0, "", false, 5, "Bitte einen gültigen Verzeichnisnamen eintragen !"},
        {"parent", 0, "..", false, 5, "Bitte einen gültigen Verzeichnisnamen eintragen !"},
        {"separator", 0, "a/b", false, 5, "Bitte einen gültigen Verzeichnisnamen eintragen !"},
        {"absolute", 0, "/tmp", false, 5, "Bitte einen gültigen Verzeichnisnamen eintragen !"},
        {"on disk", 0, "DA", true, 5, "Doppelter Verzeichnisname - bitte einen Verzeichnisnamen ändern !"},
        {"table full", 0, "VOLL", false, 0,
         "Die maximale Anzahl von Wertpapieren ist erreicht. Weitere 100 nach Neustart des Programms möglich..."},
    };
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        dimensionieren(f.bound);
        hinweise.clear();
        tix::Datenquelle = f.quelle;
        if (f.vorhanden) writeFile(f.ordner + "/meins.txt", "bleibt");
        // The state of the quote folder is recorded before the dialog works on it, then compared
        // afterwards. That catches stray files and folders under names the test does not foresee.
        const auto vorher = core::fs::List(folder(), "*");
        const auto vorherOrdner = core::fs::ListDirs(folder());
        NeuDateiLogik d;
        neu(d, "X");
        d.t(Feld::Text1) = f.ordner;
        d.t(Feld::Text13) = "00000000";
        d.t(Feld::Text17) = "  ";
        d.Command1_Click();
        EXPECT_EQ(d.erfolg, 0) << f.was;
        EXPECT_EQ(tix::WPAnzahl[0], 0) << f.was;
        ASSERT_FALSE(hinweise.empty()) << f.was;
        EXPECT_EQ(hinweise.back(), f.hinweis) << f.was;
        EXPECT_EQ(core::fs::List(folder(), "*"), vorher) << f.was;
        EXPECT_FALSE(core::fs::Exists(folder() + "system.dat")) << f.was;
        EXPECT_EQ(core::fs::ListDirs(folder()), vorherOrdner) << f.was;
        if (f.vorhanden) {
            // The folder found on disk belongs to somebody else, so its content has to outlast the
            // refused add.
            EXPECT_EQ(readFile(f.ordner + "/meins.txt"), "bleibt");
        }
        // A refused run still ends in the normal closing steps: the caption is changed and the
        // buttons work again, so the user can correct the field and repeat.
        EXPECT_EQ(d.Command1Caption, "weiter hinzufügen") << f.was;
        EXPECT_TRUE(d.z.knoepfeAktiv) << f.was;
    }
}

TEST_F(NeuDateiLogikTest, NumberBeyondItsRecordFieldIsNamedAndNothingIsCreated)
{
    struct Fall {
        Feld feld;
        const char* text;
        const char* name;  // empty: the security is added
    };
    // 600 hours look harmless but are 36000 minutes, more than 32767, so the range has to be
    // checked after the conversion. The rows with an empty name are the counter-check that odd but
    // usable texts still lead to a security.
    const Fall faelle[] = {
        {Feld::Text6, "1e40", "Dauer (Std.)"},
        {Feld::Text6, "-1e40", "Dauer (Std.)"},
        {Feld::Text6, "600", "Dauer (Std.)"},
        {Feld::Text5, "1e40", "Startzeit (Std.)"},
        {Feld::Text19, "1e40", "Interv.kurz"},
        {Feld::Text8, "1e40", "Kurz-Tage"},
        {Feld::Text14_3, "-1e40", "Volumen-Indikatoren"},
        {Feld::WLText1, "40000", "Kursumrechnung"},
        // A text without a number reads as 0, "1,5" as 1: both are taken as before.
        {Feld::WLText1, "abc", ""},
        {Feld::Text5, "1,5", ""},
        {Feld::Text6, "8.5", ""},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        vxtest::ResetQuoteStorage();
        dimensionieren(5);
        hinweise.clear();
        NeuDateiLogik d;
        const std::string ticker = "Z" + std::to_string(++n);
        neu(d, ticker);
        d.t(f.feld) = f.text;
        d.Command1_Click();
        if (*f.name == 0) {
            EXPECT_EQ(d.erfolg, 1) << f.text;
            EXPECT_EQ(tix::WPAnzahl[0], 1) << f.text;
            continue;
        }
        EXPECT_EQ(d.erfolg, 0) << f.name << " " << f.text;
        EXPECT_EQ(tix::WPAnzahl[0], 0) << f.name << " " << f.text;
        EXPECT_FALSE(ordnerDa(ticker)) << f.name << " " << f.text;
        // Exactly one notice, starting with the field name and the typed text: the run stops at
        // the first field that does not fit.
        ASSERT_EQ(hinweise.size(), 1u) << f.name << " " << f.text;
        EXPECT_EQ(hinweise[0].rfind(std::string(f.name) + " " + f.text, 0), 0u) << hinweise[0];
        EXPECT_TRUE(d.z.knoepfeAktiv);
    }
}

TEST_F(NeuDateiLogikTest, DuplicateTickerOnSameExchangeAsks)
{
    NeuDateiLogik d;
    neu(d, "BAY");
    d.Command1_Click();
    ASSERT_EQ(tix::WPAnzahl[0], 1);

    // The question depends on ticker and exchange together. Answering No ends the run before a
    // folder is made; answering Yes passes this check alone, and the folder name is still tested
    // after it.
    antwort = tix::kAntwortNein;
    d.t(Feld::Text1) = "BAY2";
    d.Command1_Click();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Doppeltes Tickersymbol + BörsenplatzBAY!\r\nWollen Sie diese Doppelbelegung durchführen");
    EXPECT_EQ(d.erfolg, 0);
    EXPECT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_FALSE(ordnerDa("BAY2"));

    // The same folder name as a security: the duplicate-folder notice.
    antwort = tix::kAntwortJa;
    d.t(Feld::Text1) = "BAY";
    d.Command1_Click();
    // Yes to the double ticker does not permit a double folder, since two securities in one folder
    // would share their files.
    EXPECT_EQ(hinweise.back(), "Doppelter Verzeichnisname - bitte einen Verzeichnisnamen ändern !");
    EXPECT_EQ(tix::WPAnzahl[0], 1);

    d.t(Feld::Text1) = "BAY2";
    d.Command1_Click();
    EXPECT_EQ(d.erfolg, 1);
    EXPECT_EQ(tix::WPAnzahl[0], 2);

    // Another exchange: no question.
    fragen.clear();
    // The same ticker on a different exchange counts as a different security, so the third add
    // goes through without a question.
    d.Combo1 = 1;
    d.t(Feld::Text1) = "BAY3";
    d.Command1_Click();
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(tix::WPAnzahl[0], 3);
}

TEST_F(NeuDateiLogikTest, RemoteAddClosesAtTheEndAlsoWhenRefused)
{
    int geschlossen = 0;
    NeuDateiLogik d;
    d.schliessen = [&] { ++geschlossen; };
    // Set before Form_Load. In remote mode nobody is there to press the close button, so the run
    // calls schliessen at its end, and a refusal has to reach that point too or the caller would
    // be left waiting.
    d.fernmodus = 2;
    neu(d, "K1");
    d.t(Feld::Text1).clear();
    d.Command1_Click();
    EXPECT_EQ(geschlossen, 1);
    d.t(Feld::Text1) = "K1";
    d.Command1_Click();
    EXPECT_EQ(geschlossen, 2);
    EXPECT_EQ(tix::WPAnzahl[0], 1);
}

TEST_F(NeuDateiLogikTest, ClosingLogsAndRefreshesOnlyAfterARun)
{
    int refresh = 0;
    std::vector<bool> timer;
    // The two hooks show what closing does. Loading switches the housekeeping timer off and
    // unloading switches it on again; the refresh after adding depends on whether Command1 has
    // run.
    tix::neudatei_hooks::NachHinzufuegen = [&](bool, int16_t) { ++refresh; };
    tix::neudatei_hooks::HaushaltsTimer = [&](bool an) { timer.push_back(an); };
    {
        NeuDateiLogik d;
        d.fernmodus = 1;
        d.Form_Load();
        d.Form_Unload();
        EXPECT_EQ(d.gf_wpc_ok, -3);
        EXPECT_FALSE(d.fernmodus.has_value());
    }
    EXPECT_EQ(refresh, 0);
    // One pair from opening and closing once. An unmatched false would leave the housekeeping
    // stopped after the dialog is gone.
    EXPECT_EQ(timer, (std::vector<bool>{false, true}));
    const auto log = logLines();
    EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.find("EXIT OK") != std::string::npos; }),
              log.end());
    NeuDateiLogik d;
    neu(d, "Q");
    d.Command1_Click();
    d.Form_Unload();
    // The second dialog did add a security, so this time closing triggers the refresh, once.
    EXPECT_EQ(refresh, 1);
}

// ---------------------------------------------------------------- changing

class NeuDateiAendernTest : public NeuDateiLogikTest {
protected:
    // A security with bars in its rings and a few ticks, its record written to disk.
    int16_t alterWert(const vxtest::Geometrie& g = {})
    {
        const int16_t wp = NeuesWertpapier("ALT", g);
        tix::WPTabelle[1].Bezeichnung = "Alt AG";
        tix::WPTabelle[1].Boersenplatz = 3;
        {
            // The file object lives in its own block, so it is gone before the ticks and the
            // record are written and before a dialog opens the same file.
            core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
            // 12 bars with the prices 101 to 112 in a ring of 40 slots: enough to recognise each
            // one after a rebuild, with empty slots left over.
            for (int r = 1; r <= 12; ++r) {
                tix::KursSatz k;
                k.Last = k.Open = k.High = k.Low = 100.0f + r;
                k.IntVol = 10;
                std::vector<uint8_t> b(tix::kKursSatzBytes);
                tix::PackKursSatz(k, b);
                f.write(tix::PhysischerSatz(r, tix::IntervallTabelle[1][1].Kapazitaet, 1), b);
            }
        }
        // tickSchreiben moves TickZeiger in the table, so it has to run before schreib_ordner
        // stores that table in the record.
        tickSchreiben(wp, g.tickKapazitaet, {1, 2, 3});
        tix::schreib_ordner(wp);
        return wp;
    }
    void tickSchreiben(int16_t wp, int32_t kapazitaet, const std::vector<int>& kurse)
    {
        // Writes the prices from record 1 on, one minute apart from noon of the day before the
        // fixture's today. TickZeiger ends on the last record written, here 3 for three prices.
        core::RecordFile f(tix::TickDateiName(wp), tix::kTickSatzBytes);
        int32_t satz = 0;
        for (int k : kurse) {
            tix::TickSatz t;
            t.Kurs = static_cast<float>(k);
            t.Volumen = 1;
            t.Datum = 45355.5 + k / 1440.0;
            std::vector<uint8_t> b(tix::kTickSatzBytes);
            tix::PackTickSatz(t, b);
            f.write(++satz, b);
        }
        tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger = satz;
        (void)kapazitaet;
    }
    std::vector<float> bars(int16_t wp, int16_t k) const
    {
        // Reads the bars from the file rather than through the tables. Empty slots are skipped and
        // the prices sorted, so two rings compare equal when they hold the same bars, whatever
        // slot these are in.
        std::vector<float> r;
        const std::string b = readFile(tix::Dateiteil(tix::WPOrdner[static_cast<size_t>(wp)]) + "/kurs" +
                                       std::to_string(k) + ".rel");
        for (std::size_t i = 0; i + tix::kKursSatzBytes <= b.size(); i += tix::kKursSatzBytes) {
            const tix::KursSatz s =
                tix::UnpackKursSatz(std::span(reinterpret_cast<const uint8_t*>(b.data() + i), tix::kKursSatzBytes));
            if (!s.leer()) r.push_back(s.Last);
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<float> ticks(const std::string& datei) const
    {
        // Unlike bars, this keeps the file order and the empty records, because the tests check at
        // which position the newest ticks lie.
        std::vector<float> r;
        const std::string b = readFile(datei);
        for (std::size_t i = 0; i + 16 <= b.size(); i += 16) {
            const tix::TickSatz t = tix::UnpackTickSatz(std::span(reinterpret_cast<const uint8_t*>(b.data() + i), 16));
            r.push_back(t.Kurs);
        }
        return r;
    }
    void aendern(NeuDateiLogik& d, int16_t nr)
    {
        // Form_Load decides between adding and changing by AendernNr, so the number has to be set
        // first.
        tix::AendernNr = nr;
        d.Form_Load();
    }
};

TEST_F(NeuDateiAendernTest, ChangeModeShowsTheRecordWithClearMarks)
{
    alterWert();
    // The low bits are 5, that is bits 0 and 2, so Check4[0] and Check4[2] are on and Check4[1] is
    // off. The high bits have no box and serve to show that they do not disturb the display.
    tix::WPTabelle[1].Optionen = 0x7FFF0 | 5;
    NeuDateiLogik d;
    aendern(d, 1);
    EXPECT_EQ(d.Caption, "Wertpapier ändern");
    EXPECT_EQ(d.Command1Caption, "&Ändern");
    ASSERT_EQ(d.Combo2[0].count(), 1);
    EXPECT_EQ(d.Combo2[0].item(0), " 1 ALT Alt AG              ");
    EXPECT_EQ(d.GewaehlteNummer(), 1);
    EXPECT_EQ(d.t(Feld::Text4), "*");
    EXPECT_EQ(d.t(Feld::Text1), "ALT");
    EXPECT_EQ(d.root, folder());
    EXPECT_EQ(d.t(Feld::Text5), " 9");
    EXPECT_EQ(d.t(Feld::Text6), " 8");
    EXPECT_EQ(d.t(Feld::Text19), " 60");
    EXPECT_EQ(d.t(Feld::Text8), " 5");
    EXPECT_EQ(d.t(Feld::Text10), " 10");
    EXPECT_EQ(d.Combo1, 2);
    EXPECT_EQ(d.Check4[0], 1);
    EXPECT_EQ(d.Check4[1], 0);
    EXPECT_EQ(d.Check4[2], 1);
    EXPECT_FALSE(d.z.check40Sichtbar);
    EXPECT_TRUE(d.z.command13Sichtbar);
    EXPECT_FALSE(d.z.command11_1Sichtbar);
    EXPECT_TRUE(d.z.geraetAktiv);
    // Filling the fields from the record must not count as editing. A mark left over here would
    // make Command1 write, or even rebuild, something the user did not touch.
    EXPECT_FALSE(d.m.geometrie || d.m.ticker || d.m.ordner || d.m.optionen || d.m.boerse || d.m.bezeichnung);

    // With zones the devices are locked and "Ändern !" is offered.
    tix::WPTabelle[1].Zeitzonen.ZAnzahl = 1;
    tix::WPTabelle[1].Zeitzonen.Zone[0].ZHStartMinuten = 480;
    tix::WPTabelle[1].Zeitzonen.Zone[0].ZHMinutenDauer = 600;
    tix::WPTabelle[1].Zeitzonen.Zone[0].ZKInt[1] = 60;
    tix::WPTabelle[1].Zeitzonen.Zone[0].ZKIntJeTag[1] = 10;
    d.Waehle(0, 0);
    EXPECT_EQ(d.t(Feld::Text5), " 8");
    EXPECT_EQ(d.t(Feld::Text6), " 10");
    EXPECT_EQ(d.t(Feld::Text8), " 4");
    EXPECT_FALSE(d.z.geraetAktiv);
    EXPECT_TRUE(d.z.command11_1Sichtbar);
    EXPECT_FALSE(d.z.command13Sichtbar);

    // Nothing edited: nothing but the record is written; the rings stay.
    tix::WPTabelle[1].Zeitzonen.ZAnzahl = 0;
    d.Waehle(0, 0);
    const std::string kurs = readFile("ALT/kurs1.rel");
    d.Command1_Click();
    // erfolg stays 0, as it reports an added or rebuilt security and not a plain save.
    EXPECT_EQ(d.erfolg, 0);
    EXPECT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);
    EXPECT_FALSE(ordnerDa("DUMMY"));
}

TEST_F(NeuDateiAendernTest, InPlaceChangesOnlyWhatIsMarked)
{
    alterWert();
    // Bits 0 to 6 belong to the boxes; bits 7 and 16 are set in addition to show that they are
    // carried over. With box 3 alone the low part changes from 127 to 8.
    tix::WPTabelle[1].Optionen = 0x10000 | 0x80 | 0x7F;
    NeuDateiLogik d;
    aendern(d, 1);
    const std::string kurs = readFile("ALT/kurs1.rel");
    d.Eingabe(Feld::Text3, "Neu AG");
    // Set through t(), so no mark is made and the new text must not reach the record, whereas the
    // name above went through Eingabe.
    d.t(Feld::Text12) = "geändert, nicht markiert";
    for (auto& c : d.Check4) c = 0;
    d.Check4[3] = 1;
    d.Check4_Click(3);
    d.Command1_Click();
    EXPECT_EQ(tix::WPTabelle[1].Bezeichnung, "Neu AG");
    EXPECT_NE(tix::WPTabelle[1].BisTicker, "geändert, nicht markiert");
    // Bits 7 and above survive.
    EXPECT_EQ(tix::WPTabelle[1].Optionen, 0x10000 | 0x80 | 8);
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);
    EXPECT_EQ(laenge("ALT/stamm33.dat"), 1819);
    // The marks are cleared after the take-over; otherwise the next press of the button would
    // write the same groups again.
    EXPECT_FALSE(d.m.bezeichnung || d.m.optionen);

    // A new folder name renames the folder; an existing one is refused with the notice.
    writeFile("BELEGT/x.txt", "x");
    d.Eingabe(Feld::Text1, "BELEGT");
    d.Command1_Click();
    EXPECT_EQ(hinweise.back(), "Doppelter Verzeichnisname - bitte ändern !");
    // The refusal leaves the table entry on the old folder. WPOrdner may change only together with
    // the folder on disk, as the file names are built from it.
    EXPECT_EQ(tix::WPOrdner[1], folder() + "ALT");
    d.Eingabe(Feld::Text1, "NEU");
    d.Command1_Click();
    EXPECT_EQ(tix::WPOrdner[1], folder() + "NEU");
    EXPECT_TRUE(ordnerDa("NEU"));
    EXPECT_FALSE(ordnerDa("ALT"));
    EXPECT_EQ(readFile("NEU/kurs1.rel"), kurs);
}

TEST_F(NeuDateiAendernTest, TickBufferGrowsInPlaceKeepingNewestTicks)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 1000;
    // With bid/ask on there are two tick files, and both have to grow or their records would no
    // longer match.
    g.bidAsk = 1;
    alterWert(g);
    NeuDateiLogik d;
    aendern(d, 1);
    d.Eingabe(Feld::Text7, "2000");
    d.Command1_Click();
    EXPECT_EQ(tix::WPTabelle[1].TickKapazitaet, 2000);
    // The ticks move to the end of the larger ring: the three prices land at the indexes 1997 to
    // 1999 and TickZeiger is on the last record, 2000. The older positions are empty, so the ring
    // continues at its start and overwrites those first.
    EXPECT_EQ(tix::WPTabelle[1].TickZeiger, 2000);
    const auto t = ticks("ALT/trades.re2");
    ASSERT_EQ(t.size(), 2000u);
    EXPECT_EQ(t[1997], 1.0f);
    EXPECT_EQ(t[1998], 2.0f);
    EXPECT_EQ(t[1999], 3.0f);
    EXPECT_EQ(laenge("ALT/trades.bi2"), 2000 * 16);
    // Changing the tick count alone needs no temporary security; the bar rings are not touched.
    EXPECT_FALSE(ordnerDa("DUMMY"));
}

TEST_F(NeuDateiAendernTest, SessionStartShiftOnYesMovesTheTimeAxisOnly)
{
    alterWert();
    const double basis[4] = {0, tix::IntervallTabelle[1][1].Basis, tix::IntervallTabelle[2][1].Basis,
                             tix::IntervallTabelle[3][1].Basis};
    const double check1 = tix::IntervallTabelle[1][1].Checkpoint;
    const std::string kurs = readFile("ALT/kurs1.rel");
    NeuDateiLogik d;
    aendern(d, 1);
    // Yes means a clock change: the bars keep their slots and their meaning moves by an hour. No
    // would convert the prices to the new grid.
    antwort = tix::kAntwortJa;
    d.Eingabe(Feld::Text5, "8");
    d.Command1_Click();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Sie haben die Startzeit geändert.\r\nHandelt es sich um ein Anpassung wegen der "
                         "Sommer/Winterzeit (Ja)\r\noder sollen die Kurse umgerechnet werden (Nein)");
    // From 9 to 8 o'clock is one hour, 1/24 of a day. Basis and Checkpoint have to move together,
    // or the ring's time axis and its newest day would disagree; the bar file itself stays as it
    // is.
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(tix::IntervallTabelle[static_cast<size_t>(k)][1].Basis, basis[k] - 1.0 / 24, 1e-6) << k;
    EXPECT_NEAR(tix::IntervallTabelle[1][1].Checkpoint, check1 - 1.0 / 24, 1e-6);
    EXPECT_EQ(tix::WPTabelle[1].StartMinuten, 480);
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);
    EXPECT_EQ(tix::WPAnzahl[0], 1);
}

TEST_F(NeuDateiAendernTest, GeometryChangeRebuildsKeepingBarsAndNewestTicks)
{
    alterWert();
    const auto vorher = bars(1, 1);
    ASSERT_EQ(vorher.size(), 12u);
    NeuDateiLogik d;
    aendern(d, 1);
    // The day count marks the geometry, which forces the rebuild: the bars are exported to
    // dummy.asc, a temporary security is made in DUMMY, and it then takes the place of the old
    // one. The lower tick count is applied in the same run.
    d.Eingabe(Feld::Text8, "10");
    d.Eingabe(Feld::Text7, "500");
    d.Command1_Click();

    EXPECT_EQ(d.erfolg, 1);
    EXPECT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_EQ(tix::WPOrdner[1], folder() + "ALT");
    // 10 days of 8 bars instead of 5: the ring doubles from 40 to 80 slots, and the 12 old bars
    // must all be found in it.
    EXPECT_EQ(tix::IntervallTabelle[1][1].Kapazitaet, 80);
    EXPECT_EQ(laenge("ALT/kurs1.rel"), 80 * 48);
    EXPECT_EQ(bars(1, 1), vorher);
    EXPECT_EQ(tix::WPTabelle[1].TickKapazitaet, 500);
    EXPECT_EQ(tix::WPTabelle[1].TickZeiger, 500);
    const auto t = ticks("ALT/trades.re2");
    // When the buffer shrinks, the newest ticks are again put at the end, so the last of the three
    // is at index 499.
    ASSERT_EQ(t.size(), 500u);
    EXPECT_EQ(t[497], 1.0f);
    EXPECT_EQ(t[499], 3.0f);
    // The helpers of the swap have to be gone. A DUMMYALT left behind would stop the next rebuild,
    // as a test further down shows.
    EXPECT_FALSE(ordnerDa("DUMMY"));
    EXPECT_FALSE(ordnerDa("DUMMYALT"));
    EXPECT_FALSE(core::fs::Exists(folder() + "dummy.asc"));
    EXPECT_EQ(tix::WPTabelle[1].Bezeichnung, tix::WPFeld("Alt AG", 20));
    EXPECT_EQ(d.Label17, "Fertig");
}

TEST_F(NeuDateiAendernTest, FailedExportLeavesTheSecurityAsItWas)
{
    alterWert();
    const std::string kurs = readFile("ALT/kurs1.rel");
    // A folder in the way of dummy.asc makes the export fail.
    core::fs::MakeDirs(folder() + "dummy.asc");
    NeuDateiLogik d;
    aendern(d, 1);
    // Cleared beforehand, so that the 0 at the end proves that the failed attempt did not set it.
    tix::ZonenGeaendert = 0;
    d.Eingabe(Feld::Text8, "8");
    d.Command1_Click();
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(),
              "Die Platte ist voll - daher konnte die Änderung der Wertpapiere nicht durchgeführt werden");
    EXPECT_EQ(d.erfolg, 0);
    // The export comes before anything is replaced, so a failure there finds the old security, its
    // files and its table entry complete.
    EXPECT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_FALSE(ordnerDa("DUMMY"));
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);
    EXPECT_EQ(tix::IntervallTabelle[1][1].Kapazitaet, 40);
    EXPECT_TRUE(d.z.knoepfeAktiv);
    EXPECT_EQ(tix::ZonenGeaendert, 0);
}

TEST_F(NeuDateiAendernTest, GeometryChangeWithoutFreeSlotIsRefused)
{
    alterWert();
    // The upper bound is set to the present count, so the tables are full. A rebuild needs one
    // more slot for a while, although the number of securities does not change in the end.
    tix::WPAnzahl[1] = 1;
    const std::string kurs = readFile("ALT/kurs1.rel");
    NeuDateiLogik d;
    aendern(d, 1);
    d.Eingabe(Feld::Text8, "8");
    d.Eingabe(Feld::Text3, "Neu");
    d.Command1_Click();
    EXPECT_EQ(hinweise.back(),
              "Die maximale Anzahl von Wertpapieren ist erreicht. Weitere 100 nach Neustart des Programms möglich...");
    EXPECT_EQ(d.erfolg, 0);
    // The new name would not need a slot, yet it is not applied either: the refusal covers the
    // whole change, so no half-changed security remains.
    EXPECT_EQ(tix::WPTabelle[1].Bezeichnung, "Alt AG");
    EXPECT_EQ(tix::IntervallTabelle[1][1].Kapazitaet, 40);
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);
}

TEST_F(NeuDateiAendernTest, LeftoverDummyAltKeepsOldFiles)
{
    alterWert();
    // DUMMYALT is the name under which the swap puts the old folder aside. If it is taken, the
    // swap must give up without touching either folder, and the temporary security is removed
    // again.
    writeFile("DUMMYALT/fremd.txt", "fremd");
    const std::string kurs = readFile("ALT/kurs1.rel");
    NeuDateiLogik d;
    aendern(d, 1);
    d.Eingabe(Feld::Text8, "8");
    d.Command1_Click();
    EXPECT_EQ(readFile("DUMMYALT/fremd.txt"), "fremd");
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);
    EXPECT_FALSE(ordnerDa("DUMMY"));
    EXPECT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_EQ(tix::IntervallTabelle[1][1].Kapazitaet, 40);
}

}  // namespace

namespace {

TEST_F(NeuDateiLogikTest, ChosenPresetFillsTheDialogAndKeepsOnlyABareFolderName)
{
    tix::VorgabeSatz v;
    v.Boersenplatz = 6;
    v.Ticker = "FGBL";
    // The folder of a preset is read as a path, of which just the last part may be used. With the
    // rest left in, the new folder would lie outside the quote folder.
    v.Ordner = "../../etc/FGBL";
    v.Name = "Bund";
    v.Start = 8;
    v.Dauer = 11.5f;
    v.Ticks = 5000;
    v.Intervall[1] = 1;
    v.Intervall[2] = 5;
    v.Intervall[3] = 690;
    v.Tage[1] = 10;
    v.Tage[2] = 50;
    v.Tage[3] = 500;
    v.GDStart = 20;
    v.BisTicker = "B:FGBL";
    // The value -2 shows up in two places: index 2 in Combo3 and a set Check3.
    v.TenforeKurstyp = -2;
    v.LorbaneTicker = "FGBL.E";
    NeuDateiLogik d;
    d.Form_Load();
    // Entry 0 is a blank filler, so the first row of the list belongs to Vorgaben[1]. List and
    // vector have to be filled in step.
    d.Vorgaben = {tix::VorgabeSatz{}, v};
    d.Combo2[0].add("Bund FGBL");
    // Switched on first, so that the 0 below shows that the preset sets the box and does not
    // merely leave it. The end date, in contrast, is not part of a preset and has to stay.
    d.Check2 = 1;
    const std::string ende = d.t(Feld::Text4);
    d.Waehle(0, 0);
    EXPECT_EQ(d.Combo1, 5);
    EXPECT_EQ(d.Combo3, 2);
    EXPECT_EQ(d.Check2, 0);
    EXPECT_EQ(d.Check3, 1);
    EXPECT_EQ(d.t(Feld::Text4), ende);
    EXPECT_EQ(d.t(Feld::Text2), "FGBL");
    EXPECT_EQ(d.t(Feld::Text1), "FGBL");
    EXPECT_EQ(d.root, folder());
    EXPECT_EQ(d.t(Feld::Text6), " 11.5");
    EXPECT_EQ(d.t(Feld::Text21), " 690");
    EXPECT_EQ(d.t(Feld::Text10), " 500");
    // GDStart 20 goes through the same calculation as a typed base: a hundred times 20 is 2000.
    EXPECT_EQ(d.t(Feld::Text14_5), " 2000");
    EXPECT_EQ(d.t(Feld::Text17), "FGBL.E");
    EXPECT_EQ(d.t(Feld::WLText1), "0");

    d.Command1_Click();
    ASSERT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_EQ(tix::WPOrdner[1], folder() + "FGBL");
    // 11.5 hours are 690 minutes. The long interval of 690 therefore gives one bar a day, and the
    // middle one of 5 minutes gives 138 bars, which over 50 days makes 6900 slots.
    EXPECT_EQ(tix::WPTabelle[1].DauerMinuten, 690);
    EXPECT_EQ(tix::IntervallTabelle[3][1].BarsJeTag, 1);
    EXPECT_EQ(tix::IntervallTabelle[2][1].Kapazitaet, 50 * 138);
    EXPECT_EQ(tix::WPTabelle[1].TickKapazitaet, 5000);
}

}  // namespace

namespace {

TEST_F(NeuDateiAendernTest, FolderRenameWithGeometryChangeFollowsTheSwap)
{
    alterWert();
    const auto vorher = bars(1, 1);
    NeuDateiLogik d;
    aendern(d, 1);
    d.Eingabe(Feld::Text8, "10");
    // Two changes that both work on the folder. The rename has to act on the rebuilt security
    // after the swap; done on the old folder, it would leave the new rings under the wrong name.
    d.Eingabe(Feld::Text1, "NEU");
    d.Command1_Click();
    EXPECT_EQ(tix::WPOrdner[1], folder() + "NEU");
    EXPECT_FALSE(ordnerDa("ALT"));
    EXPECT_EQ(laenge("NEU/kurs1.rel"), 80 * 48);
    // bars takes the folder from WPOrdner, so this reads the files under NEU.
    EXPECT_EQ(bars(1, 1), vorher);
    EXPECT_FALSE(ordnerDa("DUMMYALT"));
}

}  // namespace

namespace {

TEST_F(NeuDateiLogikTest, AddWhileRetrievalRunsMakesTheSecurityLive)
{
    // Stands for a running retrieval. A security added in that state must get its next bar times
    // at once, or the retrieval would find none for it; afterwards the global is put back for the
    // tests that follow.
    tix::AbrufInit = 1;
    NeuDateiLogik d;
    neu(d, "LIVE");
    d.t(Feld::Text19) = "60";
    d.Command1_Click();
    tix::AbrufInit = 0;
    ASSERT_EQ(tix::WPAnzahl[0], 1);
    for (int k = 1; k <= 3; ++k) EXPECT_GT(tix::NaechsteZeit[static_cast<size_t>(k)][1], 45356.0) << k;
}

TEST_F(NeuDateiAendernTest, BidAskSwitchedOnCreatesItsRing)
{
    alterWert();
    NeuDateiLogik d;
    aendern(d, 1);
    d.Check2 = 1;
    // Setting Check2 changes the value alone; the click handler sets the bidAsk mark that makes
    // Command1 act on it.
    d.Check2_Click();
    d.Command1_Click();
    EXPECT_EQ(tix::WPTabelle[1].BidAskMerken, 1);
    // The new ring has the length of the existing trade ring, 1000 ticks of 16 bytes.
    EXPECT_EQ(laenge("ALT/trades.bi2"), 1000 * 16);
    EXPECT_EQ(tix::WPAnzahl[0], 1);
}

// A typed number its record field cannot hold is named once and the value in force stays; inside
// that range the field's own limit rule still corrects it, and a text without a number is no refusal.
TEST_F(NeuDateiLogikTest, TypedNumbersPastTheFieldAreRefusedByNameAndTheValueInForceStays)
{
    // Each row gives the field, its name in the notice, the typed text, the expected reason and
    // the text left in the field. Two limits are at work: a number past the record field is
    // refused and 4711 stays, while 20000000 fits the field and is cut to 15000000 by the field's
    // own rule.
    const struct {
        Feld feld;
        const char* name;
        const char* text;
        const char* grund;  // nullptr: taken without a notice
        const char* danach;
    } faelle[] = {
        {Feld::Text7, "Trade-Buffer", "99999999999", "zu groß", "4711"},
        {Feld::Text7, "Trade-Buffer", "1e40", "zu groß", "4711"},
        {Feld::Text7, "Trade-Buffer", " 1.5E+079", "zu groß", "4711"},  // typed after the limit
        {Feld::Text7, "Trade-Buffer", "-1e40", "zu klein", "4711"},
        {Feld::Text7, "Trade-Buffer", "20000000", nullptr, " 1.5E+07"},
        {Feld::Text7, "Trade-Buffer", "1,5", nullptr, "1,5"},
        {Feld::Text7, "Trade-Buffer", "abc", nullptr, " 1"},
        {Feld::Text7, "Trade-Buffer", "250000", nullptr, "250000"},
        {Feld::Text6, "Dauer (Std.)", "99999999999", "zu groß", "4711"},
        {Feld::Text6, "Dauer (Std.)", "0.25", nullptr, " .5"},
        {Feld::Text5, "Startzeit (Std.)", "-1e40", "zu klein", "4711"},
        {Feld::Text8, "Kurz-Tage", "99999999999", "zu groß", "4711"},
        {Feld::Text10, "Lang-Tage", "1e40", "zu groß", "4711"},
        {Feld::Text19, "Interv.kurz", "99999", "zu groß", "4711"},
        {Feld::Text21, "Interv.lang", "abc", nullptr, "abc"},
        {Feld::Text14_3, "Volumen-Indikatoren", "99999999999", "zu groß", "4711"},
        {Feld::Text14_3, "Volumen-Indikatoren", "40000000", nullptr, "32000000"},
        {Feld::WLText1, "Kursumrechnung", "-1e40", "zu klein", "4711"},
    };
    for (const auto& f : faelle) {
        NeuDateiLogik d;
        d.Form_Load();
        // Put in through t() so that the start value is set without rules or marks. Together with
        // the new dialog for each row, this keeps one row from influencing the next.
        d.t(f.feld) = "4711";
        hinweise.clear();
        d.Eingabe(f.feld, f.text);
        EXPECT_EQ(d.t(f.feld), f.danach) << f.name << " " << f.text;
        // An accepted text may still have been changed by the rules, as danach shows, but that
        // happens without a notice.
        if (!f.grund) {
            EXPECT_TRUE(hinweise.empty()) << f.name << " " << f.text;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << f.name << " " << f.text;
        EXPECT_NE(hinweise[0].find(f.name), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find(f.grund), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find("der alte Wert 4711 bleibt"), std::string::npos) << hinweise[0];
    }
}

}  // namespace
