// Parameter set, run control, grid run with its result list, and the system file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/text_file.h"
#include "core/testing/reader_damage.h"
#include "core/testing/program_folder_test.h"
#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

// Checks the computation core and the system file through the same text controls a user would
// fill. The grid rows in the controls decide how many runs there are; a call record built from the
// window carries the kind of run and a parameter line, and the grid run sorts its hits into a
// list. Most grid tests replace the single run by a hook with known sums, while the dispatch and
// side tests compute on real prices. The system file tests save from one window and load into
// another, with intact, damaged and shortened files.
class DododeruSteuerungTest : public vxtest::ProgramFolderTest {
protected:
    void zeile(int r, const std::string& von, const std::string& bis, const std::string& schritt,
               const std::string& grob = "1")
    {
        w.Steuerung.tvon[r] = von, w.Steuerung.tbis[r] = bis, w.Steuerung.tstep[r] = schritt;
        w.Steuerung.tstep2[r] = grob;
    }
    Dododeru w;
};

TEST_F(DododeruSteuerungTest, RunCountOfTheStartGrid)
{
    w.Typ = 1;
    // Rows with a single value count as a factor of 1, so only the rows changed below decide the
    // product.
    for (int r = 0; r < 17; ++r) zeile(r, "1", "1", "1");
    zeile(3, "1", "100", "1");  // not a row of "Einfach V"
    zeile(14, "0", "2", "1");
    // Both ends count: 0, 1, 2 are three values, and 1 to 2 in steps of .25 are five.
    zeile(15, "1", "2", ".25");
    w.laufzahlerrechnen(0);
    EXPECT_EQ(w.Laufzahl, 3 * 5);
    zeile(15, "1", "2", "0");  // a step of 0 counts as 1
    w.laufzahlerrechnen(0);
    EXPECT_EQ(w.Laufzahl, 3 * 2);
    // The coarse step 2 leaves 0 and 2 in this row; row 15 has the coarse step 1 and keeps 1 and
    // 2.
    zeile(14, "0", "2", "1", "2");
    w.laufzahlerrechnen(1);  // the coarse steps
    EXPECT_EQ(w.Laufzahl, 2 * 2);
    // One row without a value makes the whole product 0.
    zeile(14, "5", "2", "1");  // from above to: no pass
    w.laufzahlerrechnen(0);
    EXPECT_EQ(w.Laufzahl, 0);

    w.Typ = 6;
    // Seven rows of 20 values already give 1,280,000,000 runs, so the count is held at its upper
    // bound instead of overflowing.
    for (int r = 0; r < 17; ++r) zeile(r, "1", "20", "1");
    w.laufzahlerrechnen(0);
    EXPECT_EQ(w.Laufzahl, 999999999);
}

TEST_F(DododeruSteuerungTest, MidpointOfTheFinePass)
{
    // The results are half of the second number, raised to a multiple of the first: 7 / 2 = 3.5
    // becomes 4 in steps of 2, and 3 / 2 = 1.5 already fits steps of 0.5. A step of 0 returns the
    // second number as it is.
    EXPECT_FLOAT_EQ(Dododeru::machneustep(0.5f, 3), 1.5f);
    EXPECT_FLOAT_EQ(Dododeru::machneustep(2, 7), 4);
    EXPECT_FLOAT_EQ(Dododeru::machneustep(0, 7), 7);
    EXPECT_FLOAT_EQ(Dododeru::machneustep(0.25f, 1), 0.5f);
}

TEST_F(DododeruSteuerungTest, ParametersFromTheControls)
{
    auto& s = w.Steuerung;
    // Numbers are read as far as they go: ".5x" gives 0.5, and "abc" gives 0 without an error.
    s.Check15 = 1, s.Check23 = 1, s.Text13 = ".5x", s.Text1 = "abc", s.Text3 = "1.5", s.Option1 = false;
    s.WLText1_0 = "2.5", s.WLText1_1 = "70000";
    // Preset to a value of its own, to tell an untouched field from one set to zero.
    w.KShort = 3;
    w.holparameter();
    EXPECT_EQ(w.Schwellwert, 0);  // the stored box never starts a run activated
    EXPECT_EQ(w.StartMitKurs, 1);
    EXPECT_FLOAT_EQ(w.Exponent, 0.5f);
    EXPECT_FLOAT_EQ(w.Kaufkurs, 0);
    EXPECT_FLOAT_EQ(w.Roundturn, 1.5f);
    EXPECT_EQ(w.Startstatus, 2);
    EXPECT_EQ(w.KLong, 2);   // halves to even
    EXPECT_EQ(w.KShort, 3);  // beyond 16 bits: unchanged
}

TEST_F(DododeruSteuerungTest, ParameterLineParsing)
{
    auto p = Dododeru::ParseZeile("50012.5=1/2/3/");
    // Reading starts behind the "=", so the sum in front never becomes a parameter; without a "="
    // it starts at the beginning. Values that are missing stay 0.
    EXPECT_FLOAT_EQ(p[0], 1);
    EXPECT_FLOAT_EQ(p[2], 3);
    EXPECT_FLOAT_EQ(p[3], 0);
    p = Dododeru::ParseZeile("K=1/2/3");
    EXPECT_FLOAT_EQ(p[1], 2);
    EXPECT_FLOAT_EQ(p[2], 0);  // a value counts only with its "/"
    p = Dododeru::ParseZeile("1 0/ 2.5 /");
    EXPECT_FLOAT_EQ(p[0], 10);  // blanks inside a number are passed over
    EXPECT_FLOAT_EQ(p[1], 2.5f);
}

TEST_F(DododeruSteuerungTest, ResultLineKeysAndProgressDivisors)
{
    std::array<float, 17> v{};
    v[0] = 1.5f, v[1] = 0.12345f;
    const std::string t = Dododeru::ErgebnisText(12.5f, v, 12, 34.5f);
    // The key is the sum plus 50000, filled to five digits, so that lines within -50000 to 49999.5
    // sort as text in the order of their sums. Parameters are cut to three decimals: 0.12345
    // becomes .123.
    EXPECT_EQ(t.substr(0, 16), "50012.5=1.5/.123");
    EXPECT_EQ(t.substr(t.size() - 9), "/ 12 34.5");
    EXPECT_EQ(Dododeru::ErgebnisText(-50000, v, 0, 0).substr(0, 6), "00000=");
    EXPECT_EQ(Dododeru::ErgebnisText(0, v, 0, 0).substr(0, 6), "50000=");
    EXPECT_EQ(Dododeru::ErgebnisText(49999.5f, v, 0, 0).substr(0, 8), "99999.5=");
    struct {
        int32_t laufzahl, r;
    } faelle[] = {{0, 2}, {-5, 2}, {1, 2}, {10000, 333}, {10001, 100}, {100000, 1000}, {100001, 100}, {10000000, 10000}};
    // The table holds both sides of each boundary. The values fit a division by 30 up to 10000
    // runs (10000 / 30 = 333), by 100 up to 100000 and by 1000 above, and never fall below 2, so
    // the result can serve as a divisor even for 0 or negative counts.
    for (const auto& f : faelle) EXPECT_EQ(Dododeru::Fortschritt(f.laufzahl), f.r) << f.laufzahl;
}

TEST_F(DododeruSteuerungTest, GridRunListsByTheSumInOrder)
{
    w.Typ = 0;
    zeile(0, "0", "2", "1");
    zeile(1, "0", "1", "1");
    zeile(14, "0", "0", "1");
    zeile(15, "0", "0", "1");
    int laeufe = 0;
    // Sums beyond the key band and 12.5 beside 12 must still sort by the sum.
    const std::vector<float> summen = {-60000, 12.5f, 12, 70000, 5, -1};  // -60000 and -1 are not above -1
    w.LaufErsatz = [&](const std::array<float, 17>&, float& s, int32_t& t, float& a) {
        s = summen[laeufe++], t = 1, a = 0;
    };
    w.laufzahlerrechnen(0);
    EXPECT_EQ(w.Laufzahl, 6);
    // The record takes its settings from the window; the minimum gain is then replaced for this
    // call alone.
    Dododeru::Aufruf a = w.FensterAufruf(Dododeru::Berechnung, "", 0);
    a.mindestgewinn = -1;  // a sum equal to it is not listed
    w.Steuerung.Combo4 = {"alt"};
    w.berechnung(a);
    EXPECT_EQ(laeufe, 6);
    std::vector<float> liste;
    for (const auto& z : w.List1) liste.push_back(z.Summe);
    // Text keys would fail here: "50012.5=" sorts before "50012=" because the point precedes the
    // equals sign, and 70000 would get the six-digit key 120000, which sorts before 50005.
    EXPECT_EQ(liste, (std::vector<float>{5, 12, 12.5f, 70000}));
    EXPECT_EQ(w.Listenzahl, 4);
    EXPECT_TRUE(w.Steuerung.Combo4.empty());
    EXPECT_EQ(w.Steuerung.Label1, " 6 OK");
    EXPECT_EQ(w.BerechZeile.substr(0, 6), "Berech");

    // A fine pass adds to the list; the grid lies around the line within the labels.
    laeufe = 0;
    zeile(0, "0", "10", "1", "2");
    w.LaufErsatz = [&](const std::array<float, 17>& p, float& s, int32_t& t, float& a) {
        s = 100 + p[0], t = 1, a = 0;
        ++laeufe;
    };
    a.FLAG = Dododeru::Fein;
    // The fine pass takes its centre from this line: 5 in row 0, 0 in row 1. With fine step 1 and
    // coarse step 2, row 0 covers 4, 5 and 6.
    a.ll = "x=5/0/";
    w.berechnung(a);
    EXPECT_EQ(laeufe, 3);  // row 0 from 4 to 6; row 1 has no room between its steps
    EXPECT_EQ(w.List1.size(), 7u);
    EXPECT_FLOAT_EQ(w.RasterVon[0], 4);
    EXPECT_FLOAT_EQ(w.RasterBis[0], 6);
}

TEST_F(DododeruSteuerungTest, GridRunAbortAndListCleanUp)
{
    w.Typ = 0;
    zeile(0, "1", "5", "1");
    zeile(1, "0", "0", "1");
    int laeufe = 0, ereignisse = 0;
    w.LaufErsatz = [&](const std::array<float, 17>&, float& s, int32_t&, float&) { s = 1, ++laeufe; };
    w.Ereignisse = [&] {
        // The hook is called before each run, so the third call stops the grid with two runs done.
        if (++ereignisse == 3) w.Abbruch = -1;
    };
    Dododeru::Aufruf a = w.FensterAufruf(Dododeru::Berechnung, "", 0);
    w.berechnung(a);
    EXPECT_EQ(laeufe, 2);
    EXPECT_EQ(w.Abbruch, 0);
    // Both hits have the sum 1, and equal sums are kept side by side.
    EXPECT_EQ(w.List1.size(), 2u);
    EXPECT_EQ(w.Steuerung.Label1.find("OK"), std::string::npos);

    w.Ereignisse = nullptr;
    zeile(0, "1", "32001", "1");
    laeufe = 0;
    w.LaufErsatz = [&](const std::array<float, 17>& p, float& s, int32_t&, float&) { s = p[0], ++laeufe; };
    // The call record was built before row 0 was widened, yet the new range counts: the grid is
    // read from the controls when the run starts. A coarse run also begins with an empty list.
    a.FLAG = Dododeru::Grob;
    w.berechnung(a);
    EXPECT_EQ(laeufe, 32001);
    EXPECT_EQ(w.List1.size(), 31001u);  // the 32001st hit dropped the 1000 lowest
    EXPECT_FLOAT_EQ(w.List1.begin()->Summe, 1001);
    EXPECT_EQ(w.Listenzahl, 32001);
    EXPECT_EQ(w.Steuerung.L_grob, "Treffer: 31001");
    EXPECT_FALSE(w.List1Sichtbar);
}

TEST_F(DododeruSteuerungTest, FlagDispatch)
{
    int bilder = 0;
    w.GrafikZeigen = [&](const platform::graph::Beschreibung&) { ++bilder; };
    w.Dimensioniere(3);
    w.DatenTicksProBar = 1;
    // Prices are stored from index 1. The smoothed series gets the same values, as no smoothing
    // takes place here.
    for (int i = 1; i <= 3; ++i) w.Kurse.Kurs[i] = w.Glattkurs[i] = 100.0f + i;
    w.Typ = 0;
    struct Fall {
        int16_t flag;
        std::string ll;
        // Kinds 1 and 3 run only with a parameter line, and kind 3 draws nothing. Kind 7 runs even
        // without one, while 2, 5 and -1 only draw.
        bool lauf, bild;
    } faelle[] = {{1, "", false, true},  {1, "k=1/2/", true, true}, {2, "", false, true},
                  {3, "", false, false}, {3, "k=1/2/", true, false}, {5, "", false, true},
                  {-1, "", false, true}, {7, "", true, false}};
    for (const auto& f : faelle) {
        bilder = 0;
        // No run can leave -5 as a stop with prices above 100, so a changed value proves that a
        // run took place.
        w.Stopkurs[2] = -5;  // every run writes the stop of value 2
        Dododeru::Aufruf a = w.FensterAufruf(f.flag, f.ll, 0);
        a.kaufkurs = 101;
        w.berechnung(a);
        EXPECT_EQ(w.Stopkurs[2] != -5, f.lauf) << f.flag << f.ll;
        EXPECT_EQ(bilder, f.bild ? 1 : 0) << f.flag << f.ll;
        EXPECT_EQ(w.BerechZeile.substr(0, 6), "Berech");
    }
}

TEST_F(DododeruSteuerungTest, AutomaticSideDetection)
{
    const std::vector<float> k = {100, 101, 103, 102, 100.5f, 99, 101, 104};
    w.Dimensioniere(8);
    w.DatenTicksProBar = 1;
    for (int i = 1; i <= 8; ++i) w.Kurse.Kurs[i] = w.Glattkurs[i] = k[i - 1];
    w.Typ = 0;
    w.Auto = 1;
    std::array<float, 17> p{};
    // The distance of 2 puts the short stop at 100 + 2 = 102: value 2 with 101 stays below it,
    // value 3 with 103 reaches it.
    p[0] = 1, p[1] = 2, p[13] = 0, p[16] = 1;
    Dododeru::Aufruf a = w.FensterAufruf(Dododeru::EinLauf, Dododeru::ErgebnisText(0, p, 0, 0), 0);
    a.kaufkurs = 100;
    // Starts on the opposite side, so that the result shows the run itself switching to LONG.
    w.Steuerung.Option1 = false;
    w.berechnung(a);
    // The LONG pass stops at value 5, the SHORT pass at value 3: the short stop came first.
    EXPECT_TRUE(w.Steuerung.Option1);
    EXPECT_EQ(w.SignalIndex, 3);
    EXPECT_FLOAT_EQ(w.SignalKurs, 103);
    EXPECT_EQ(w.SignalGefunden, -1);
    EXPECT_EQ(w.SignalMeldung, "LONG-Signal soeben bei  103 bestätigt");
    EXPECT_EQ(w.AutoText, "AUTO L: 103");

    // Nothing stops: LONG without a signal, the short pass's stops kept.
    for (int i = 1; i <= 8; ++i) w.Kurse.Kurs[i] = w.Glattkurs[i] = 100;
    w.Steuerung.Option1 = false;
    w.berechnung(a);
    EXPECT_TRUE(w.Steuerung.Option1);
    EXPECT_EQ(w.SignalIndex, 0);
    EXPECT_EQ(w.SignalGefunden, 0);
    // The stop array is longer than the eight prices by 21 entries.
    EXPECT_EQ(w.ShortStop.size(), 8u + 21u);
    EXPECT_FLOAT_EQ(w.ShortStop[2], 102);
}

// ---- system file

class WaveSystemDatei : public DododeruSteuerungTest {};

TEST_F(WaveSystemDatei, RoundTripOf87Lines)
{
    auto& s = w.Steuerung;
    // Values differ between rows and between the columns of a row, so a line written or read in
    // the wrong place would show.
    for (int r = 0; r < 17; ++r) zeile(r, std::to_string(r), std::to_string(r + 10), ".5", std::to_string(r + 2));
    s.Combo3 = 2, s.Text5 = "12", s.Text7 = "-3", s.Text8 = "40", s.Text9 = "1.5", s.Combo1 = 4, s.Text21 = "9";
    s.Check8 = 1, s.Check13 = 1, s.Check16 = 1, s.Check21 = 1, s.Check11 = 1, s.Check23 = 1;
    w.SpeichereSystem(folder() + "DAX.WOP");
    const auto zeilen = core::ReadLines(folder() + "DAX.WOP");
    ASSERT_EQ(zeilen.size(), 87u);
    // The first 30 lines are from, to and step of rows 0 to 9; the single controls start at index
    // 30.
    EXPECT_EQ(zeilen[30], " 2 ");
    EXPECT_EQ(zeilen[35], " 1 ");
    EXPECT_EQ(zeilen[40], " 4 ");
    EXPECT_EQ(zeilen[86], "9");

    Dododeru b;
    b.Laedt = -1;
    // The name differs in case from the saved one: the file is still found, and the system name
    // takes the spelling of the call.
    b.LadeSystem(folder() + "dax.wop");
    EXPECT_EQ(b.Systemname, "dax");
    for (int r = 0; r < 17; ++r) {
        EXPECT_EQ(b.Steuerung.tvon[r], s.tvon[r]);
        EXPECT_EQ(b.Steuerung.tbis[r], s.tbis[r]);
        EXPECT_EQ(b.Steuerung.tstep[r], s.tstep[r]);
        EXPECT_EQ(b.Steuerung.tstep2[r], s.tstep2[r]);
    }
    EXPECT_EQ(b.Steuerung.Combo3, 2);
    EXPECT_EQ(b.Steuerung.Text7, "-3");
    // The text keeps its sign, while the shift used for computing is the magnitude.
    EXPECT_EQ(b.Verschiebung, 3);
    EXPECT_EQ(b.Steuerung.Combo1, 4);
    EXPECT_EQ(b.Typ, 4);
    EXPECT_EQ(b.Steuerung.Check8, 1);
    EXPECT_EQ(b.Steuerung.Check23, 1);
    EXPECT_EQ(b.Steuerung.Text21, "9");
    b.SpeichereSystem(folder() + "B.WOP");
    // Saving what was loaded must give the same bytes, which also covers the fields not compared
    // above.
    EXPECT_EQ(readFile("B.WOP"), readFile("DAX.WOP"));
}

// A system file on each kind of damage is named once; a value no field can hold keeps the one
// in force and the values after it are read. Every line at its longest is read whole.
TEST_F(WaveSystemDatei, DamagedSystemFilesAreNamedOnceAndTheirBadValuesKeepTheOnesInForce)
{
    Dododeru q;
    for (int r = 0; r < 17; ++r) q.Steuerung.tvon[r] = "2", q.Steuerung.tbis[r] = "7", q.Steuerung.tstep2[r] = "3";
    q.Steuerung.Text8 = "40", q.Steuerung.Text21 = "9";
    q.SpeichereSystem(folder() + "Q.WOP");
    const auto alle = core::ReadLines(folder() + "Q.WOP");
    const auto mit = [&](std::size_t zeile, const std::string& text) {
        auto z = alle;
        z[zeile] = text;
        std::string t;
        for (const auto& l : z) t += l + "\r\n";
        return t;
    };
    std::string lang;
    for (std::size_t i = 0; i < alle.size(); ++i) lang += (i == 1 ? "7." + std::string(254, '0') : alle[i]) + "\r\n";
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "Q.WOP", {
        {"the saved system", mit(0, "2"), nullptr},
        {"every line at its longest", lang, nullptr},
        {"an infinite grid value", mit(1, "INF"), "Zeile 2: INF"},
        {"a grid value past a float", mit(3, "1e39"), "Zeile 4: 1e39 ist zu groß"},
        {"letters for a shift", mit(32, "abc"), "Zeile 33: abc"},
        {"a check box neither on nor off", mit(35, " 5 "), "Zeile 36: 5 ist zu groß"},
        {"a control character", mit(33, "4\x01"), "Zeile 34: der Text enthält Steuerzeichen"},
        {"cut inside a line", mit(0, "2").substr(0, 200), "gekürzt"},
        {"grown past its lines", std::string(30000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        Dododeru b;
        b.Laedt = -1;
        b.LadeSystem(folder() + "Q.WOP");
    }, hinweise);
    auto z = alle;
    z[1] = "INF", z[33] = "1e39", z[35] = " 5 ";
    core::WriteLines(folder() + "Q.WOP", z);
    ResetDateiMeldungen();
    Dododeru b;
    b.Laedt = -1;
    // A preset that differs from the saved 40 and from a fresh window, to show that the refused
    // 1e39 leaves this field alone.
    b.Steuerung.Text8 = "11";
    b.LadeSystem(folder() + "Q.WOP");
    EXPECT_EQ(b.Steuerung.tbis[0], "2") << "the refused bound keeps the one in force, raised to from";
    EXPECT_EQ(b.Steuerung.tstep[0], alle[2]);
    EXPECT_EQ(b.Steuerung.Text8, "11");
    EXPECT_EQ(b.Steuerung.Check8, 0);
    EXPECT_EQ(b.Steuerung.tbis[16], "7") << "the values after a bad one are read";
    EXPECT_EQ(b.Steuerung.Text21, "9");
    // Three bad values in one load still give a single notice for the file.
    ASSERT_EQ(hinweise.size(), 1u);
    SetHinweisHook(nullptr);
}

TEST_F(WaveSystemDatei, ShorterLayoutsLeaveTheRestAsItWas)
{
    Dododeru q;
    for (int r = 0; r < 17; ++r) q.Steuerung.tvon[r] = q.Steuerung.tbis[r] = "7", q.Steuerung.tstep2[r] = "3";
    q.Steuerung.Text21 = "8", q.Steuerung.Check23 = 1;
    q.SpeichereSystem(folder() + "Q.WOP");
    const auto alle = core::ReadLines(folder() + "Q.WOP");
    for (std::size_t n : {41u, 69u, 86u}) {
        core::WriteLines(folder() + "K.WOP", std::vector<std::string>(alle.begin(), alle.begin() + n));
        Dododeru b;
        b.LadeSystem(folder() + "K.WOP");
        EXPECT_EQ(b.Steuerung.tvon[9], "7") << n;
        EXPECT_EQ(b.Steuerung.tvon[10], n >= 69 ? "7" : "0") << n;
        EXPECT_EQ(b.Steuerung.Check23, n >= 69 ? 1 : 0) << n;
        EXPECT_EQ(b.Steuerung.tstep2[0], n >= 86 ? "3" : "1") << n;
        EXPECT_EQ(b.Steuerung.Text21, "0") << n;
    }
}

TEST_F(WaveSystemDatei, ValuesAreCheckedAsTheControlsTakeThem)
{
    Dododeru q;
    q.SpeichereSystem(folder() + "Q.WOP");
    auto zeilen = core::ReadLines(folder() + "Q.WOP");
    zeilen[30] = " 7 ";      // smoothing kind beyond the list: the last entry
    zeilen[31] = "1,5";      // a comma inside a text stays in that text
    zeilen[32] = "4";
    zeilen[35] = " 5 ";      // no check box state: unchanged
    zeilen[86] = "30";       // start hour above 24
    zeilen[1] = "-1";        // to below from: raised
    core::WriteLines(folder() + "Q.WOP", zeilen);
    Dododeru b;
    b.LadeSystem(folder() + "Q.WOP");
    EXPECT_EQ(b.Steuerung.Combo3, 3);
    EXPECT_EQ(b.Steuerung.Text5, "1,5");
    EXPECT_EQ(b.Steuerung.Text7, "4");
    EXPECT_EQ(b.Steuerung.Check8, 0);
    EXPECT_EQ(b.Steuerung.Text21, "0");
    EXPECT_EQ(b.Steuerung.tbis[0], "0");
    // The other ends of the ranges: a negative list index becomes the first entry, and 99999 is
    // held at 32000.
    zeilen[30] = "-2", zeilen[31] = "99999";
    core::WriteLines(folder() + "Q.WOP", zeilen);
    b.LadeSystem(folder() + "Q.WOP");
    EXPECT_EQ(b.Steuerung.Combo3, 0);
    EXPECT_EQ(b.Steuerung.Text5, "32000");
    // A missing file changes nothing.
    b.Steuerung.Text5 = "5";
    b.LadeSystem(folder() + "FEHLT.WOP");
    EXPECT_EQ(b.Steuerung.Text5, "5");
    b.LadeSystem(folder() + "Q.WOP");
    EXPECT_EQ(b.Systemname, "Q");
}

}  // namespace
}  // namespace tix
