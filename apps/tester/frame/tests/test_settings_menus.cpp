/*
 * Runs the tester's settings, ASCII export, indicator listing, window colours, settings dialog and
 * printer functions, mostly against files in the fixture's folder. A typical case writes a file as
 * text, loads it into a model and compares fields, or lets the program write a file and compares
 * the bytes read back. The damage cases hand a table of file contents, a reload callback and the
 * collected notices to one shared checker. Notice, dialog and printer hooks live outside the
 * models, so a test that installs one takes it out again before its locals go.
 */
#include "apps/tester/frame/menu_actions.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/settings_file.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public trevtest::QuoteTest {
protected:
    // The 38 lines of a file, value by value.
    static std::string datei(std::vector<std::string> werte)
    {
        std::string t;
        // Each value, the last one too, ends in CR LF; the cut-file case relies on that when it
        // drops the final three bytes.
        for (const auto& w : werte) t += w + "\r\n";
        return t;
    }
    // Returns one value per line in file order, so index i here is line i + 1 in the file and in
    // the notices: index 10, the global minimum profit, is reported as Zeile 11. The first 22
    // values, 11 colours and 5 closing values make the 38. Other tests replace entries by index,
    // so inserting a value here shifts their positions.
    static std::vector<std::string> voll()
    {
        std::vector<std::string> w = {"\"HLC\"", "\"12\"", " 0", " 0", " 0", " 0", "\"Arial\"", " 11", "True", " 1",
                                      " 100", " 1", " 2", " 1", " 0", " 300", " 400", " 9000", " 12000", " 1", " 1", " 5"};
        // Each colour gets a different non-zero number, so a reader that slips by one line is
        // caught: entry 0 must hold 1 and entry 10 must hold 11.
        for (int i = 0; i <= 10; ++i) w.push_back(" " + std::to_string(i + 1));
        w.insert(w.end(), {"\"Trevalon-32 V.1.0.0 [C:TEST.MAK]\"", " 3", " 1", " 9", " 2"});
        return w;
    }
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsStay)
{
    trev::Einstellungen(m);
    EXPECT_EQ(m.einst.ChartArtenA, "C");
    EXPECT_EQ(m.einst.ChartArtenB, "34");
    EXPECT_EQ(m.einst.Listenschrift, 8);
    EXPECT_EQ(m.einst.SkinNummer, 1);
}

TEST_F(SettingsTest, AFullFileAndItsCorrections)
{
    writeFile("trevalon.ini", datei(voll()));
    // Has to be set before loading: the file stores 0 for Multitasking and this flag turns it into
    // 1. LineCorrections loads the same 0 without the flag and keeps it.
    m.HauptprogrammAktiv = 1;
    trev::Einstellungen(m);
    const auto& e = m.einst;
    EXPECT_EQ(e.ChartArtenA, "HLC");  // read as stored; the box moves the C when it changes
    EXPECT_EQ(e.TurboCharts, 1);      // always 1
    EXPECT_EQ(e.Multitasking, 1);     // 0 with the main program present
    EXPECT_EQ(m.drucker.Name, "Arial");
    // The file says True; the model holds it as -1.
    EXPECT_EQ(m.drucker.Fett, -1);
    EXPECT_EQ(e.MindestgewinnGlobal, 100);
    EXPECT_EQ(e.KompressionVerwenden, 2);
    EXPECT_EQ(m.fenster.Oben, 300);
    EXPECT_EQ(m.fenster.Breite, 12000);
    EXPECT_EQ(e.MindesttradesGlobal, 5);
    EXPECT_EQ(e.Fensterfarben[0], 1);
    EXPECT_EQ(e.Fensterfarben[10], 11);
    EXPECT_EQ(e.SkinNummer, 3);
    EXPECT_EQ(e.Listenschrift, 9);
    EXPECT_EQ(e.Druckfix, 2);

    // Written back, the file reads the same; the caption keeps its line without its quotes.
    m.Caption = "Trevalon-32 V.1.0.0 [\"C:\\A,B.MAK\"]";
    trev::SchreibEinstellungen(m);
    const std::string text = readFile("trevalon.ini");
    // The comma in the caption sits inside the quotes and must not split the value. The skin
    // number follows directly, so the 3 and the 2 that the fresh model reads below show that no
    // later line has shifted.
    EXPECT_NE(text.find("\"Trevalon-32 V.1.0.0 [C:\\A,B.MAK]\"\r\n 3\r\n"), std::string::npos);
    trev::TesterModel z;
    trev::Einstellungen(z);
    EXPECT_EQ(z.einst.SkinNummer, 3);
    EXPECT_EQ(z.einst.Druckfix, 2);
    EXPECT_EQ(z.einst.ChartArtenB, "12");
}

TEST_F(SettingsTest, LineCorrections)
{
    struct Case {
        int zeile;  // 0-based index into the values
        std::string wert;
        // A pointer to member lets one table cover different fields; the loop applies it to the
        // model it has just loaded.
        int16_t trev::Einstellwerte::*feld;
        int16_t erwartet;
    };
    // For the list font, 4 rises to 6 and 20 falls to 13, while 0 gives 8 and not 6.
    // PfeileAnzeigen is 0 in the full set, so the 1 expected for abc and for 70000, which exceeds
    // 16 bits, cannot come from the file: it is the fresh model's own value.
    const Case cases[] = {
        {36, " 0", &trev::Einstellwerte::Listenschrift, 8},  {36, " 4", &trev::Einstellwerte::Listenschrift, 6},
        {36, " 20", &trev::Einstellwerte::Listenschrift, 13}, {5, " 0", &trev::Einstellwerte::Multitasking, 0},
        {2, "abc", &trev::Einstellwerte::PfeileAnzeigen, 1},  {2, " 70000", &trev::Einstellwerte::PfeileAnzeigen, 1},
    };
    for (const auto& c : cases) {
        auto w = voll();
        w[static_cast<size_t>(c.zeile)] = c.wert;
        writeFile("trevalon.ini", datei(w));
        // Each case needs a fresh model, because a refused value leaves the old one standing and
        // would carry over from the case before.
        trev::TesterModel t;
        trev::Einstellungen(t);
        EXPECT_EQ(t.einst.*c.feld, c.erwartet) << c.zeile << " " << c.wert;
    }
    // Geometry from a larger screen, an empty line 1, and a file that ends after line 22.
    auto w = voll();
    w[0] = "";
    // Against the 24000 by 15000 screen set below, a top and left of 32000 lie outside and become
    // 0. The height of 50 becomes the full 15000, and the width of 32000 is cut to 24000.
    w[15] = " 32000";
    w[16] = " 32000";
    w[17] = " 50";
    w[18] = " 32000";
    // Keeps indexes 0 to 21, so the file ends just before the colours. Colours, skin and list font
    // must then show their defaults, not the 1 to 11, 3 and 9 of the full set.
    w.resize(22);
    writeFile("trevalon.ini", datei(w));
    trev::TesterModel t;
    // The screen size has to be in the model before loading, since the window is fitted to it
    // there.
    t.BildschirmBreite = 24000;
    t.BildschirmHoehe = 15000;
    trev::Einstellungen(t);
    EXPECT_EQ(t.einst.ChartArtenA, "C");
    EXPECT_EQ(t.fenster.Oben, 0);
    EXPECT_EQ(t.fenster.Links, 0);
    EXPECT_EQ(t.fenster.Hoehe, 15000);
    EXPECT_EQ(t.fenster.Breite, 24000);
    EXPECT_EQ(t.einst.Fensterfarben[0], 0xC0FFFF);
    EXPECT_EQ(t.einst.Fensterfarben[7], 0xFF00FF);
    EXPECT_EQ(t.einst.SkinNummer, 1);
    EXPECT_EQ(t.einst.Listenschrift, 8);
}

// The settings on each kind of damage: a value no field can hold keeps its value, the values after
// it are read, and the file is named once and kept aside.
TEST_F(SettingsTest, TheSettingsFileNamesEachDamageAndReadsTheValuesAfterIt)
{
    // Returns the full file with entry i replaced, so each damage stands alone among readable
    // lines.
    const auto mit = [&](std::size_t i, const std::string& wert) {
        auto w = voll();
        w[i] = wert;
        return datei(w);
    };
    auto langeCaption = voll();
    langeCaption[33] = "\"Trevalon-32 V.1.0.0 [" + std::string(400, 'M') + ".MAK]\"";
    std::vector<std::string> hinweise;
    // The hook fills this local list, which hides the fixture's list of the same name, and the
    // same list goes to the checker.
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Each row holds a label, the file's content and the text expected in the notice; nullptr
    // marks content that must load without one. 1e40 is a number but too large, so its notice
    // differs from the one for letters. The cut row removes the last digit with its CR LF and
    // leaves only the blank of the last line.
    vxtest::PruefeLeseschaeden(folder() + "trevalon.ini", {
        {"as written", datei(voll()), nullptr},
        {"a long caption", datei(langeCaption), nullptr},
        {"the global minimum profit INF", mit(10, "INF"), "Zeile 11: INF"},
        {"the printer size 1e40", mit(7, "1e40"), "Zeile 8: 1e40 ist zu groß"},
        {"the bold line letters", mit(8, "fett"), "Zeile 9: fett"},
        {"the skin number letters", mit(34, "abc"), "Zeile 35: abc"},
        {"a control character in the chart kinds", mit(0, "\"H\x01C\""), "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", datei(voll()).substr(0, datei(voll()).size() - 3), "gekürzt"},
        {"grown past its lines", datei(voll()) + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        trev::TesterModel t;
        trev::Einstellungen(t);
    }, hinweise);
    tix::SetHinweisHook({});
    writeFile("trevalon.ini", mit(10, "INF"));
    trev::TesterModel t;
    // The file cannot supply a 7 here: it has INF, and 100 in the full set. If 7 survives, the
    // refused line left the field alone; the three values after it show that reading went on.
    t.einst.MindestgewinnGlobal = 7;
    trev::Einstellungen(t);
    EXPECT_EQ(t.einst.MindestgewinnGlobal, 7);
    EXPECT_EQ(t.einst.KompressionVerwenden, 2);
    EXPECT_EQ(t.einst.SkinNummer, 3);
    EXPECT_EQ(t.einst.Druckfix, 2);
}

TEST_F(SettingsTest, TheAsciiExportWritesTheWholeFileOfBars)
{
    writeFile("DAX.X1H", trevtest::BarDatei({{"020105090000", 100.5f, 101, 99, 10, 0}, {"020105100000", 0.5f, 2, 0, 1, 0}}));
    trev::LadeKursdatei(m, "DAX.X1H");
    m.VonBar = 2;  // the export starts at bar 1 whatever the range
    ASSERT_TRUE(trev::AsciiExport(m));
    // Prices are written with a leading blank and without a zero before the point, so 0.5 appears
    // as .5.
    EXPECT_EQ(readFile("DAX.ASC"),
              "QV-ZENT-EXPORTDATEI SDTCHLVMBA12345\r\nMIN=100\r\n"
              "DAX;020105;090000; 100.5; 101; 99; 10; 1; 2; 3; 4; 5; 6; 7; 8\r\n"
              "DAX;020105;100000; .5; 2; 0; 1; 1; 2; 3; 4; 5; 6; 7; 8\r\n");
    // An empty string from the dialog stands for a cancelled choice. The first export created
    // DAX.ASC, and that is the file this second one runs into.
    tix::SetDateiDialogHook([](const std::string&, const std::string&, const std::string&, int16_t) { return std::string(); });
    EXPECT_FALSE(trev::AsciiExport(m));  // the file exists and the dialog was cancelled
    tix::SetDateiDialogHook({});
    // Only the name in the model changes and the loaded bars stay, so the refusal rests on the
    // name alone.
    m.kurse.KursdateiName = "DAX.TIC";
    EXPECT_FALSE(trev::AsciiExport(m));
    EXPECT_EQ(hinweise.back(), "Nur mit X-Dateien möglich");
}

TEST_F(SettingsTest, TheIndicatorListingStopsAtTheFirstEmptyFormula)
{
    writeFile("DAX.X5", trevtest::BarDatei({{"020105090000", 100, 101, 99, 10}, {"020105090500", 0.5f, 1, 1, 1}}));
    trev::LadeKursdatei(m, "DAX.X5");
    m.AktSystem.Formeln[1] = "MOV(C,5)";
    m.AktSystem.Formeln[2] = "C-O1";
    // Entry 3 stays empty, so this one must not be listed. The printed numbers run one ahead of
    // the formula index because 1 is the close: Formeln[1] appears as 2.
    m.AktSystem.Formeln[4] = "nicht gelistet";
    // The formula values are placed by hand, not calculated. The matrix needs its size before they
    // go in, and the two listed cells left unset must print as 0.
    m.FormelMatrix1.dimensioniere(2, 6);
    m.FormelMatrix1.at(1, 1) = 99.5f;
    m.FormelMatrix1.at(2, 2) = -0.25f;
    trev::Nachbarn n;
    std::string gezeigt;
    // The neighbour receives the path of the finished file, not its text.
    n.zeigeText = [&](const std::string& d) { gezeigt = d; };
    trev::IndikatorListe(m, n);
    EXPECT_EQ(readFile("trevalon.ind"),
              " 1:Close\r\n 2:MOV(C,5)\r\n 3:C-O1\r\n\r\nDaten von  1  bis  2 \r\n"
              "    1 100      99.5    0        \r\n"
              "    2 .5      0        -0.25    \r\n");
    EXPECT_EQ(gezeigt, folder() + "trevalon.ind");
}

TEST(TesterFarben, CorrectionsAndReset)
{
    // All entries start at 0. Entries 0 and 4 are given a colour by the correction, while entry 3
    // may stay 0.
    std::array<int32_t, 13> f{};
    trev::FarbenKorrigieren(f);
    EXPECT_EQ(f[0], 0xC0FFFF);
    EXPECT_EQ(f[4], 0xC0FFFF);
    EXPECT_EQ(f[3], 0);
    // Making entries 1 and 3 equal causes the next call to replace colours the first one had
    // settled: entry 0 goes from 0xC0FFFF to 0xC0C0C0, the grey that the reset also gives for
    // entry 4.
    f[3] = f[1];
    trev::FarbenKorrigieren(f);
    EXPECT_EQ(f[0], 0xC0C0C0);
    EXPECT_EQ(f[2], 0xFFFFFF);
    EXPECT_EQ(trev::FarbenZuruecksetzen()[4], 0xC0C0C0);
}

}  // namespace

namespace {

TEST(EinstellDialog, ClosingTakesEveryValueBackWithItsCorrections)
{
    trev::TesterModel m;
    m.HauptprogrammAktiv = 1;
    m.einst.KompressionVerwenden = 2;
    m.MindestgewinnFix = 12.5f;
    trev::EinstellDialogWerte w = trev::EinstellDialogFuellen(m);
    EXPECT_EQ(w.fixMindestgewinn, "Fixer Mindestgewinn bei diesem Wertpapier: 12.5");
    EXPECT_EQ(w.listenschrift, " 8");
    EXPECT_TRUE(w.lang && w.kurz);
    // With the main program present 0 turns into 1, just as it does when the file is loaded; the 4
    // typed for the list font likewise becomes 6.
    w.multitasking = "0";
    // Clearing both boxes yields a Seitenwahl of 3.
    w.lang = false;
    w.kurz = false;
    w.listenschrift = "4";
    w.mindesttrades = "2.5";  // rounded half to even
    tix::Zahleingabe zahlen;
    trev::EinstellDialogUebernehmen(m, w, zahlen);
    EXPECT_TRUE(zahlen.alleGenommen());
    EXPECT_EQ(m.einst.Multitasking, 1);
    EXPECT_EQ(m.einst.Seitenwahl, 3);
    EXPECT_EQ(m.einst.Listenschrift, 6);
    EXPECT_EQ(m.einst.MindesttradesGlobal, 2);
    EXPECT_EQ(m.einst.KompressionVerwenden, 2);  // the greyed box untouched
    w.kompression = false;
    trev::EinstellDialogUebernehmen(m, w, zahlen);
    EXPECT_EQ(m.einst.KompressionVerwenden, 0);
    // A number no setting can hold keeps the setting in force and is named.
    const struct {
        const char* text;
        size_t abgelehnt;
        float gewinn;
    } faelle[] = {{"1e40", 5, 7.5f}, {"-1e40", 5, 7.5f}, {"abc", 5, 7.5f}, {"40000", 4, 40000.0f}, {"1,5", 4, 1.5f}};  // no fraction of a count
    for (const auto& f : faelle) {
        // Set anew for each case, so that a kept value can be told from one taken over in the case
        // before.
        m.einst.Multitasking = 3, m.einst.MindesttradesGlobal = 4, m.einst.Listenschrift = 9, m.einst.Druckfix = 1;
        m.einst.MindestgewinnGlobal = 7.5f;
        w.multitasking = w.mindestgewinn = w.mindesttrades = w.listenschrift = w.druckfix = f.text;
        // The object collects the refused inputs, so each case needs its own or the counts would
        // add up.
        tix::Zahleingabe e;
        trev::EinstellDialogUebernehmen(m, w, e);
        SCOPED_TRACE(f.text);
        EXPECT_EQ(e.zeilen().size(), f.abgelehnt);
        EXPECT_EQ(m.einst.MindestgewinnGlobal, f.gewinn);
        if (f.abgelehnt == 0) continue;
        EXPECT_EQ(m.einst.Multitasking, 3);
        EXPECT_EQ(m.einst.MindesttradesGlobal, 4);
        EXPECT_EQ(m.einst.Listenschrift, 9);
        EXPECT_EQ(m.einst.Druckfix, 1);
    }
}

}  // namespace

#include "apps/tester/frame/printer_font.h"

namespace {

// Takes the place of a printer and records the lines and the number of job ends. The model pointer
// is not owned and must be set before a job ends, since ende() writes through it.
class Aufzeichnung : public trev::Druckausgabe {
public:
    std::vector<std::string> zeilen;
    int enden = 0;
    trev::TesterModel* m = nullptr;
    void zeile(const std::string& t) override { zeilen.push_back(t); }
    void ende() override
    {
        ++enden;
        m->drucker = trev::Druckerschrift{"Standard", 10, 0, 0};  // the job's end resets the printer
    }
};

// Adds nothing to the quote fixture; the separate name gives the printer tests a suite of their
// own.
class DruckerTest : public trevtest::QuoteTest {};

TEST_F(DruckerTest, ThePrinterFontSurvivesTheEndOfAJobWithTheFix)
{
    // The four lines are font name, size, italic and bold.
    writeFile("printer.ini", "\"Courier New\"\r\n 6\r\n-1\r\n-1\r\n");
    trev::DruckerFontLaden(m);
    EXPECT_EQ(m.druckerFont.Groesse, 10);  // below 7
    trev::DruckerFontSetzen(m);
    Aufzeichnung a;
    a.m = &m;
    // The output is registered by its address and the recorder is a local, so it is taken out with
    // nullptr before the test returns.
    trev::SetzeDruckausgabe(&a);
    m.einst.Druckfix = 1;
    trev::DruckeListe(m, {"eins", "zwei"});
    EXPECT_EQ(a.zeilen, (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(a.enden, 1);
    // The end of the job has just set the printer to Standard. Finding Courier New here shows that
    // the fix applies the font again after ende(), not before it.
    EXPECT_EQ(m.drucker.Name, "Courier New");
    EXPECT_EQ(m.drucker.Kursiv, -1);
    EXPECT_EQ(m.drucker.Fett, -1);
    m.einst.Druckfix = 0;
    trev::DruckEnde(m, 0);
    EXPECT_EQ(m.drucker.Name, "Standard");  // without the fix only the job ends
    trev::SetzeDruckausgabe(nullptr);
    trev::DruckerFontSichern(m);
    // The corrected size 10 is saved, not the 6 that was read.
    EXPECT_EQ(readFile("printer.ini"), "\"Courier New\"\r\n 10\r\n-1\r\n-1\r\n");
}


// The printer font on each kind of damage: a value that cannot be read keeps its start value, the
// values after it are read, and the file is named once and kept aside.
TEST_F(DruckerTest, ThePrinterFontFileNamesEachDamageAndReadsTheValuesAfterIt)
{
    const std::string gut = "\"Courier New\"\r\n 12\r\n-1\r\n 0\r\n";
    const std::string langerName = "\"" + std::string(200, 'N') + "\"\r\n 12\r\n-1\r\n-1\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The callback loads into the fixture's one model, so values from an earlier row are still
    // there when the next is read. The fields themselves are therefore compared after the table,
    // on files written for that purpose.
    vxtest::PruefeLeseschaeden(folder() + trev::kDruckerDatei, {
        {"as written", gut, nullptr},
        {"a long font name", langerName, nullptr},
        {"the size INF", "\"Courier New\"\r\nINF\r\n-1\r\n 0\r\n", "Zeile 2: INF"},
        {"the size 1e40", "\"Courier New\"\r\n1e40\r\n-1\r\n 0\r\n", "Zeile 2: 1e40 ist zu groß"},
        {"italic letters", "\"Courier New\"\r\n 12\r\nabc\r\n 0\r\n", "Zeile 3: abc"},
        {"a control character in the name", "\"Cour\x01ier\"\r\n 12\r\n-1\r\n 0\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its lines", gut + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { trev::DruckerFontLaden(m); }, hinweise);
    tix::SetHinweisHook({});
    writeFile("printer.ini", "\"Courier New\"\r\nINF\r\n-1\r\n-1\r\n");
    trev::DruckerFontLaden(m);
    EXPECT_EQ(m.druckerFont.Name, "Courier New");
    EXPECT_EQ(m.druckerFont.Groesse, 10);  // refused, so below 7
    EXPECT_EQ(m.druckerFont.Kursiv, -1);
    EXPECT_EQ(m.druckerFont.Fett, -1);
    writeFile("printer.ini", langerName);
    trev::DruckerFontLaden(m);
    EXPECT_EQ(m.druckerFont.Name, std::string(200, 'N'));
    EXPECT_EQ(m.druckerFont.Fett, -1);
}

// The program calls of the tester: a damaged line is passed over and named once, the lines after
// it are still found; a long file of legitimate lines is read whole.
TEST_F(DruckerTest, TheProgramCallsFileNamesADamagedLineAndFindsTheKeyAfterIt)
{
    std::string lang;
    // With the DRUCKER line these 300 lines come to 13000 bytes. A file of that length has to be
    // read without a notice, while the row with 70000 extra characters must be reported as too
    // large.
    for (int i = 0; i < 300; ++i) lang += "WERKZEUG" + std::to_string(i) + "=/usr/bin/werkzeug --nummer " + std::to_string(i) + "\r\n";
    lang += "DRUCKER=/opt/druck\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string gefunden;
    vxtest::PruefeLeseschaeden(folder() + "trevprog.ini", {
        {"one line", "DRUCKER=/opt/druck\r\n", nullptr},
        {"a long file of tools", lang, nullptr},
        {"a control character before the key", "EDIT=/usr/bin/ed\x02it\r\nDRUCKER=/opt/druck\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past its lines", "DRUCKER=/opt/druck\r\n" + std::string(70000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { gefunden = trev::TesterProgramm("DRUCKER"); }, hinweise);
    tix::SetHinweisHook({});
    // The table covers the notices; the values found are compared here. The damaged line comes
    // first, so the search has to go on behind it to reach DRUCKER.
    writeFile("trevprog.ini", "EDIT=/usr/bin/ed\x02it\r\nDRUCKER=/opt/druck\r\n");
    EXPECT_EQ(trev::TesterProgramm("DRUCKER"), "/opt/druck");
    writeFile("trevprog.ini", lang);
    EXPECT_EQ(trev::TesterProgramm("DRUCKER"), "/opt/druck");
    // This key sits on the last of the 300 tool lines, and its value keeps the blanks and
    // arguments after the program path.
    EXPECT_EQ(trev::TesterProgramm("WERKZEUG299"), "/usr/bin/werkzeug --nummer 299");
}

}  // namespace
