#include "charts/palettes/palette_table.h"
#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/qvboot_table.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/tests/setup_fixture.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/form_placement.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/reader_damage.h"
#include "core/testing/write_faults.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/window_helpers.h"
#include "core/main_window_face.h"
#include "core/runtime/number_text.h"
#include "mainwindow/setups.h"
#include "mainwindow/ticker_tape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using tix::ChartFenster;
using tix::Indikatoren;

// Line numbers (1-based) inside window w's block: slot s field f, record field k.
int slotZeile(int w, int s, int f) { return 136 + (w - 1) * 715 + (s - 1) * 31 + f; }
int satzZeile(int w, int k) { return 136 + (w - 1) * 715 + 649 + k; }

class SetupFileTest : public vxtest::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        dax = Wertpapier("DAX");
        bund = Wertpapier("BUND");
    }
    // The golden lines written as setup index `setup` (file qvbootX<setup+1>.dat).
    std::vector<std::string> golden(int16_t setup = 1)
    {
        auto z = GoldenSetup(dax, bund);
        tix::AktSetup = setup;
        return z;
    }
    void lesen(const std::vector<std::string>& zeilen, int16_t setup = 1, int16_t modus = 0)
    {
        writeFile(tix::QvbootDatei(setup), vxtest::AlsDatei(zeilen));
        tix::AktSetup = setup;
        tix::Holqvboot(modus);
    }
    bool imLog(const std::string& text) const
    {
        const auto l = logLines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
    int16_t dax = 0, bund = 0;
};

TEST_F(SetupFileTest, TheWriterWritesTheGoldenFileLineByLine)
{
    const auto z = golden(1);
    ASSERT_EQ(z.size(), 22153u);
    EXPECT_EQ(z[21668], "ENDE02/2001");
    EXPECT_EQ(z[21688], "TEST123");
    tix::schreib_qvboot();
    const std::string bytes = readFile("qvbootX2.dat");
    EXPECT_EQ(bytes, vxtest::AlsDatei(z));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 22153);
    const auto zeilen = Zeilen("qvbootX2.dat");
    ASSERT_EQ(zeilen.size(), 22153u);
    // The forms: N with its blanks, K short, F with the blank behind, the exponent form.
    EXPECT_EQ(zeilen[satzZeile(5, 36) - 1], " 0 ");                 // FensterZustand 0
    EXPECT_EQ(zeilen[slotZeile(1, 1, 6) - 1], "-3 ");               // Quelle2
    EXPECT_EQ(zeilen[satzZeile(1, 16) - 1], " .5");                 // SkalaVon, form K
    EXPECT_EQ(zeilen[satzZeile(1, 39) - 1], " .5 ");                // Wert272, form F
    EXPECT_EQ(zeilen[slotZeile(1, 1, 10) - 1], " 1.234568E+07");    // Param3
    EXPECT_EQ(zeilen[slotZeile(1, 1, 14) - 1], " 1E-05");           // Marke1
    EXPECT_EQ(zeilen[21681 - 1], "\"Notiz        \"");
    // Umlauts are single Windows-1252 bytes.
    EXPECT_NE(bytes.find("\xD6l      \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\"(C-O)/2, \xC4\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("M\xFCller  \r\n"), std::string::npos);
}

TEST_F(SetupFileTest, WriteReadWriteGivesTheSameBytesOverThreeSaves)
{
    golden(1);
    tix::schreib_qvboot();
    const std::string erst = readFile("qvbootX2.dat");
    for (int runde = 0; runde < 3; ++runde) {
        SetupTabellenLeeren();
        tix::AktSetup = 1;
        tix::Holqvboot(0);
        tix::schreib_qvboot();
        ASSERT_EQ(readFile("qvbootX2.dat"), erst) << "Runde " << runde;
    }
    EXPECT_EQ(ChartFenster[1].WP, dax);
    EXPECT_EQ(ChartFenster[2].WP, bund);
    EXPECT_EQ(tix::ChartWP[2], bund);
    EXPECT_EQ(tix::KursfensterPlatz.Links, 45000);
}

TEST_F(SetupFileTest, FileNamesFollowTheSetupIndex)
{
    EXPECT_EQ(tix::QvbootDatei(0), "qvbootX1.dat");
    EXPECT_EQ(tix::QvbootDatei(-1), "qvbootX1.dat");
    EXPECT_EQ(tix::QvbootDatei(9), "qvbootX10.dat");
    EXPECT_EQ(tix::ArrangementDatei(9, 9), "arr99.dat");
    EXPECT_EQ(tix::QvbootAltDatei(0), "qvboot.dat");
    EXPECT_EQ(tix::QvbootAltDatei(1), "qvboot1.dat");
    EXPECT_EQ(tix::QvbootAltDatei(9), "qvboot9.dat");
}

TEST_F(SetupFileTest, TheReaderClampsAndDefaults)
{
    auto z = golden(4);
    struct Fall {
        int zeile;
        std::string text;
    };
    const Fall faelle[] = {
        {1, " 1.5"}, {2, " 0"}, {3, " 0 "}, {136 - 130 + 63, " 0 "}, {136 - 130 + 64, " 0 "}, {136 - 130 + 95, " 0 "},
        {slotZeile(1, 2, 2), " 12 "}, {slotZeile(1, 3, 2), "-3 "}, {slotZeile(1, 4, 3), " 0 "},
        {slotZeile(1, 6, 23), " 3"},          // PrognoseSlot
        {satzZeile(2, 10), " 777 "},          // SichtEnde: dropped
        {satzZeile(2, 16), " 4.5"},           // SkalaVon without a manual scale: dropped
        {satzZeile(3, 7), " 50 "}, {satzZeile(3, 29), " 100 "},  // ChartOffset raises the past units
        {satzZeile(3, 40), " 12 "}, {satzZeile(3, 42), " 0 "}, {satzZeile(3, 44), "\"0\""},
        {satzZeile(3, 45), "\"4711\""},
        {21629, " 2 "}, {21654, " 12 "}, {21664, " 1 "}, {22143, " 12 "}, {22150, " 0 "},
    };
    for (const Fall& f : faelle) z[static_cast<std::size_t>(f.zeile - 1)] = f.text;
    ChartFenster[2].SkalaVon = 3;
    ChartFenster[2].LetzterBalken = 9;
    lesen(z, 4);
    EXPECT_FLOAT_EQ(tix::AnordnenBreite, 1);
    EXPECT_TRUE(imLog("AnordnenBreite 1.5"));
    EXPECT_FLOAT_EQ(tix::AnordnenProzent, 0.7f);
    EXPECT_EQ(tix::ScrollSchritt, 50);
    EXPECT_EQ(tix::Farbtabelle[63], 65280);
    EXPECT_EQ(tix::Farbtabelle[64], 255);
    EXPECT_EQ(tix::Farbtabelle[95], 12632256);
    EXPECT_EQ(Indikatoren[1][2].Position, 9);
    EXPECT_EQ(Indikatoren[1][3].Position, 0);
    EXPECT_EQ(Indikatoren[1][4].Dicke, 1);
    EXPECT_EQ(Indikatoren[1][6].Zusatzwerte[5], 0);
    EXPECT_EQ(ChartFenster[2].LetzterBalken, 9);
    EXPECT_FLOAT_EQ(ChartFenster[2].SkalaVon, 3);
    EXPECT_EQ(ChartFenster[3].SichtBalkenVorgabe, 120);
    EXPECT_EQ(ChartFenster[3].SichtBalken, 120 + 15 - 15);
    EXPECT_FLOAT_EQ(ChartFenster[3].OrdnerWPIndex, 0);
    EXPECT_FLOAT_EQ(ChartFenster[3].InfoZeilen, 1);
    EXPECT_TRUE(imLog(" 3 keine InfoHeight"));
    EXPECT_EQ(ChartFenster[3].Aktienordner, "");
    EXPECT_EQ(ChartFenster[3].OrdnerKennummer, "");
    EXPECT_TRUE(imLog("WPK ???"));
    EXPECT_EQ(tix::DaueralarmZeit, 5);
    EXPECT_EQ(tix::AktUserfenster, 10);
    EXPECT_EQ(tix::AnzeigeStellen, 3);
    EXPECT_EQ(tix::ChartRahmenArt, 1);
    EXPECT_EQ(tix::LaufbandTimer, 200);
    EXPECT_EQ(tix::LaufbandPixel, 3);
    EXPECT_EQ(ChartFenster[1].Bauart, 0);
    EXPECT_EQ(ChartFenster[1].NeuaufbauAnforderung, -1);
    // Setup index 4: palettes named SETUP4, the palette file made from the colour table.
    EXPECT_FALSE(readFile("SETUP4.pal").empty());
}

TEST_F(SetupFileTest, ModeMinusOneDropsTheStoredNumbersAndBindsByName)
{
    auto z = golden(1);
    z[static_cast<std::size_t>(satzZeile(1, 1) - 1)] = " 9 ";
    lesen(z, 1, -1);
    EXPECT_EQ(ChartFenster[1].WP, dax);   // found by name
    EXPECT_EQ(ChartFenster[3].WP, 0);     // "Müller" is no security: stays empty
    EXPECT_FALSE(imLog("Finde Wertpapier"));
}

TEST_F(SetupFileTest, ATruncatedFileKeepsTheLaterValuesAndLeavesTheWindowsUnbound)
{
    auto z = golden(1);
    z.resize(21586);  // the window blocks only
    tix::DaueralarmZeit = 17;
    tix::AktArrangement = 6;
    lesen(z, 1);
    EXPECT_TRUE(imLog("F:holqvbootNEU" + core::errorText(62)));
    EXPECT_EQ(tix::DaueralarmZeit, 17);
    EXPECT_EQ(tix::AktArrangement, 6);
    EXPECT_EQ(Indikatoren[30][20].IndTyp, 50);  // the windows are read
    EXPECT_EQ(ChartFenster[1].WP, dax);        // as read, not bound
    EXPECT_EQ(tix::ChartWP[1], 0);
}

TEST_F(SetupFileTest, AMisplacedMarkerEndsTheReading)
{
    auto z = golden(1);
    z.erase(z.begin() + 21600);  // one line missing before the marker
    tix::AktArrangement = 6;
    tix::EinstellListe[1] = 5;
    lesen(z, 1);
    EXPECT_TRUE(imLog("F:holqvbootNEU" + core::errorText(62)));
    EXPECT_EQ(tix::AktArrangement, 6);
    EXPECT_EQ(tix::EinstellListe[1], 5);
    EXPECT_EQ(tix::ChartWP[1], 0);
}

TEST_F(SetupFileTest, TextsWithCommasAndBadNumbersKeepTheValuesAfterThem)
{
    auto z = golden(1);
    z[static_cast<std::size_t>(satzZeile(1, 58) - 1)] = "T,77";      // TradeID, form T
    z[static_cast<std::size_t>(satzZeile(1, 59) - 1)] = "\"A;1;5;C,B;1;5;H\"";
    z[static_cast<std::size_t>(satzZeile(1, 3) - 1)] = "abc";          // Intervall: no number
    z[static_cast<std::size_t>(satzZeile(1, 4) - 1)] = " 99999 ";      // fits 32 bits
    z[static_cast<std::size_t>(satzZeile(1, 36) - 1)] = " 99999 ";     // FensterZustand: too large
    ChartFenster[1].Intervall = 2;
    ChartFenster[1].Fensterzustand = 1;
    lesen(z, 1);
    EXPECT_EQ(ChartFenster[1].TID, "T,77");
    EXPECT_EQ(ChartFenster[1].Vergleichswerte, "A;1;5;C,B;1;5;H");
    EXPECT_EQ(ChartFenster[1].Intervall, 2);
    EXPECT_EQ(ChartFenster[1].SichtBalken, 99999);
    EXPECT_EQ(ChartFenster[1].Fensterzustand, 1);
    EXPECT_EQ(ChartFenster[1].Name, std::string("DAX") + std::string(21, ' '));
    EXPECT_TRUE(imLog("F:holqvbootNEU" + core::errorText(13)));
    EXPECT_TRUE(imLog("F:holqvbootNEU" + core::errorText(6)));
}

// Texts a damaged chart set left in a window (line ends, control characters) and numbers that
// are no numbers: the file keeps one value a line, reads back without an error, and every value
// after them lands where it belongs.
TEST_F(SetupFileTest, WhatTheWriterWritesReadsBackWhateverTheTextsAndNumbersHold)
{
    golden(1);
    Indikatoren[1][1].Kurztext = "A\r\nB\x01";
    Indikatoren[1][2].Param1 = std::numeric_limits<float>::quiet_NaN();
    Indikatoren[1][3].Param2 = std::numeric_limits<float>::infinity();
    ChartFenster[1].TID = "x\ny";
    ChartFenster[1].Vergleichswerte = "A\r;1";
    tix::schreib_qvboot();
    const std::string text = readFile("qvbootX2.dat");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22153);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 22153);
    SetupTabellenLeeren();
    tix::AktSetup = 1;
    tix::Holqvboot(0);
    EXPECT_FALSE(imLog("F:holqvbootNEU"));
    EXPECT_EQ(Indikatoren[1][1].Kurztext, "A  B    ");
    EXPECT_EQ(Indikatoren[1][2].Param1, 0);
    EXPECT_EQ(Indikatoren[1][3].Param2, 0);
    EXPECT_EQ(ChartFenster[1].TID, "x y");
    EXPECT_EQ(ChartFenster[1].Vergleichswerte, "A ;1");
    EXPECT_EQ(ChartFenster[2].WP, bund);
    EXPECT_EQ(tix::KursfensterPlatz.Links, 45000);
}

// The setup file is bounded by its line table at the longest forms: one whose texts are as long
// as a field holds is read whole, one grown past every line is named once and not read.
TEST_F(SetupFileTest, TheSetupFileIsBoundByItsLineTable)
{
    golden(1);
    tix::schreib_qvboot();
    const std::string kurz = readFile("qvbootX2.dat");
    for (std::size_t n = 1; n <= 50; ++n) {
        tix::VudiInfo[n] = std::string(32767, 'i');
        tix::VudiParameter[n] = std::string(32767, 'p');
    }
    tix::schreib_qvboot();
    const std::string lang = readFile("qvbootX2.dat");
    tix::QvLesen unbenutzt;
    const std::size_t grenze = tix::QvTabelleGrenze(tix::QvbootTabelle(unbenutzt));
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "qvbootX2.dat", {
        {"the lines as written", kurz, nullptr},
        {"every text as long as a field holds", lang, nullptr},
        {"grown past every line", lang + std::string(grenze, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [this] {
        SetupTabellenLeeren();
        tix::AktSetup = 1;
        tix::Holqvboot(0);
    }, hinweise);
    writeFile("qvbootX2.dat", lang);
    SetupTabellenLeeren();
    tix::VudiParameter[50].clear();
    tix::AktSetup = 1;
    tix::Holqvboot(0);
    EXPECT_EQ(tix::VudiParameter[50], std::string(32767, 'p'));
    tix::SetHinweisHook({});
}

// The screen setup damaged (one byte, NULs in a line, cut inside a line, numbers no field
// holds): named once, kept aside as it was before the end's save replaces it, and the notice
// says what the reader did: a line that cannot be read keeps its value, the lines after it are
// read.
TEST_F(SetupFileTest, ADamagedSetupFileIsNamedKeptAsideAndReadPastItsBadLines)
{
    auto z = golden(1);
    const std::string ganz = vxtest::AlsDatei(z);
    const auto mit = [&](int zeile, const std::string& text) {
        auto d = z;
        d[static_cast<std::size_t>(zeile - 1)] = text;
        return vxtest::AlsDatei(d);
    };
    const std::string liesWeiter = "Werte, die nicht gelesen werden können, behalten ihre bisherigen Werte.";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [this] {
        SetupTabellenLeeren();
        tix::KursfensterPlatz.Links = 0;
        tix::AktSetup = 1;
        tix::Holqvboot(0);
    };
    vxtest::PruefeLeseschaeden(folder() + "qvbootX2.dat", {
        {"as written", ganz, nullptr},
        {"one byte", std::string(1, '\x01'), "Sie wird nicht gelesen"},
        {"NUL bytes in a text line", mit(satzZeile(1, 58), std::string(12, '\0')), "Steuerzeichen"},
        {"cut inside a line", ganz.substr(0, ganz.size() / 2), "ihre letzte Zeile ist unvollständig"},
        {"letters where a number belongs", mit(satzZeile(1, 3), "abc"), "abc kann nicht gelesen werden"},
        {"a number past its field", mit(satzZeile(1, 36), " 1e40 "), "1e40 kann nicht gelesen werden"},
    }, lies, hinweise);
    // The notice is true to the reading: the values after a bad line are read.
    for (const int zeile : {satzZeile(1, 3), satzZeile(1, 58)}) {
        writeFile("qvbootX2.dat", mit(zeile, zeile == satzZeile(1, 3) ? "abc" : std::string(12, '\0')));
        tix::ResetDateiMeldungen();
        hinweise.clear();
        ChartFenster[1].Intervall = 2;
        lies();
        ASSERT_EQ(hinweise.size(), 1u) << zeile;
        EXPECT_NE(hinweise[0].find(liesWeiter), std::string::npos) << hinweise[0];
        EXPECT_EQ(ChartFenster[2].WP, bund) << zeile;
        EXPECT_EQ(tix::KursfensterPlatz.Links, 45000) << zeile;
    }
    tix::SetHinweisHook({});
}

// Every number line holds what the writer put there, also a constant the reader drops and an
// indicator parameter beyond the bound its dialog gives: such a line is named and keeps its value.
TEST_F(SetupFileTest, EveryNumberLineIsCheckedAlsoAConstantAndAParameterPastItsBound)
{
    auto z = golden(1);
    const auto mit = [&](int zeile, const std::string& text) {
        auto d = z;
        d[static_cast<std::size_t>(zeile - 1)] = text;
        return vxtest::AlsDatei(d);
    };
    // The first constant line as the writer lays the table out.
    const int konstante = [] {
        tix::QvLesen unbenutzt;
        int n = 0;
        for (const tix::QvZeile& r : tix::QvbootTabelle(unbenutzt)) {
            if (r.form == tix::QvForm::Schritt) continue;
            ++n;
            if (r.form == tix::QvForm::Null) return n;
        }
        return 0;
    }();
    ASSERT_GT(konstante, 0);
    const int param1 = slotZeile(1, 1, 8);
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [this] {
        SetupTabellenLeeren();
        tix::AktSetup = 1;
        tix::Holqvboot(0);
    };
    const std::string nr = "Zeile" + core::Str(static_cast<int32_t>(konstante)) + ": ";
    vxtest::PruefeLeseschaeden(folder() + "qvbootX2.dat", {
        {"a constant of INF", mit(konstante, "INF"), (nr + "INF kann nicht gelesen werden").c_str()},
        {"a constant past 32 bits", mit(konstante, "2147483648"), (nr + "2147483648 kann nicht gelesen werden").c_str()},
        {"a constant with a decimal comma", mit(konstante, " 1,5"), (nr + "1,5 kann nicht gelesen werden").c_str()},
        {"an emptied constant", mit(konstante, ""), (nr + "die Zeile ist leer").c_str()},
        {"a parameter past any indicator's", mit(param1, "2147483648"), "2147483648 kann nicht gelesen werden"},
        {"an emptied parameter", mit(param1, ""), "die Zeile ist leer"},
        {"an emptied whole number", mit(satzZeile(1, 3), ""), "die Zeile ist leer"},
    }, lies, hinweise);
    // The parameter keeps the value it had; the line after it is read.
    writeFile("qvbootX2.dat", vxtest::AlsDatei(z));
    lies();
    const float param2 = Indikatoren[1][1].Param2;
    SetupTabellenLeeren();
    const float vorgabe = Indikatoren[1][1].Param1;
    writeFile("qvbootX2.dat", mit(param1, "2147483648"));
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(Indikatoren[1][1].Param1, vorgabe);
    EXPECT_EQ(Indikatoren[1][1].Param2, param2);
    tix::SetHinweisHook({});
}

TEST_F(SetupFileTest, AFailedWriteKeepsTheOldFileAndIsLogged)
{
    golden(1);
    writeFile("qvbootX2.dat", "alt");
    {
        vxtest::VolleDisk voll(4096);
        tix::schreib_qvboot();
    }
    EXPECT_EQ(readFile("qvbootX2.dat"), "alt");
    EXPECT_TRUE(imLog("F:schreib_qvboot"));
}

// A folder without a setup file (the first start) still gets its palette files, and every window
// its colours from them: a chart opened then is not painted in a table of zeros.
TEST_F(SetupFileTest, AFolderWithoutSetupStartsWithTheDefaultPalette)
{
    struct Fall {
        const char* name;
        bool setupPalDa;  // SETUP0.PAL there already (another colour in entry 18)
    };
    for (const Fall f : {Fall{"keine Datei", false}, Fall{"nur SETUP0.PAL", true}}) {
        SCOPED_TRACE(f.name);
        SetupTabellenLeeren();
        tix::ResetPaletten();
        std::remove((folder() + "SETUP0.pal").c_str());
        std::remove((folder() + "DEFAULT.pal").c_str());
        for (int i = 1; i < tix::kPalettenEintraege; ++i) tix::Farbtabelle[i] = 0x10000 + i;
        if (f.setupPalDa) {
            tix::Farbtabelle[18] = 0x0000FF;
            tix::farbtabelle_als_palette("SETUP0");
            tix::Farbtabelle[18] = 0x10000 + 18;
        }
        tix::AktSetup = 0;
        tix::Holqvboot(0);
        EXPECT_FALSE(readFile("SETUP0.pal").empty());
        ASSERT_FALSE(readFile("DEFAULT.pal").empty());
        for (int16_t w : {1, 17, 30}) {
            EXPECT_EQ(ChartFenster[static_cast<std::size_t>(w)].Palette, "SETUP0  ");
            EXPECT_EQ(tix::palettenfarbe(w, 18), f.setupPalDa ? 0x0000FF : 0x10000 + 18) << w;
            EXPECT_EQ(tix::palettenfarbe(w, 21), 0x10000 + 21) << w;
        }
        // DEFAULT.PAL holds the colour table, whatever SETUP0.PAL held.
        tix::Ladepalette("DEFAULT", 2);
        EXPECT_EQ(tix::palettenfarbe(2, 18), 0x10000 + 18);
    }
}

}  // namespace
