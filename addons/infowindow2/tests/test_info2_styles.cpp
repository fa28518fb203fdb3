#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "addons/infowindow2/info2_styles.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

namespace {

using namespace tix;

class Info2StilTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Info2Stile = {};
    }
    std::vector<std::string> zeilen(const std::string& name) const
    {
        std::vector<std::string> z;
        std::istringstream in(readFile(name));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            z.push_back(l);
        }
        return z;
    }
};

TEST_F(Info2StilTest, MissingFileWritesTheDefaults)
{
    Loadstyles("I2_Styles3.dat");
    const auto z = zeilen("I2_styles3.dat");
    ASSERT_EQ(z.size(), 1632u);
    // Style 0: height, width, then field 1 in file order (digits and decimals after alignment).
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 14),
              (std::vector<std::string>{" 102", " 180", " 1", " 12", "\"Arial\"", " 12", " 65535", " 16711680", " 2", " 0",
                                        " 0", "\"\"", " 1", " 4"}));
    const Info2Stil& s0 = Info2Stile[0];
    EXPECT_EQ(s0.Felder[1].Oben, 23);
    EXPECT_EQ(s0.Felder[1].Unten, 42);
    EXPECT_EQ(s0.Felder[2].Unten, 64);
    EXPECT_EQ(s0.Felder[3].Unten, 83);
    EXPECT_EQ(s0.Felder[4].Unten, 102);
    EXPECT_EQ(s0.Hoehe, 102);
    EXPECT_EQ(Info2Stile[15].Felder[2].Groesse, 44);
    EXPECT_EQ(Info2Stile[3].Felder[1].Schrift, "Corier New");
    EXPECT_EQ(Info2Stile[9].Felder[7].Gezeigt, 1);
    EXPECT_EQ(Info2Stile[9].Felder[8].Gezeigt, 0);
    EXPECT_EQ(Info2Stile[9].Felder[5].Inhalt, 9);
    EXPECT_EQ(Info2Stile[1].Felder[2].Hintergrund, 16776960);
}

TEST_F(Info2StilTest, SaveAndLoadAgainGivesTheSameTable)
{
    Loadstyles("I2_Styles3.dat");
    Info2Stile[4].Felder[3].Vortext = "Bid, Ask:";
    Info2Stile[4].Felder[3].Schrift = "Times New Roman";
    Info2Stile[4].Felder[3].Nachkomma = 3;
    Savestyles("");
    const auto vorher = Info2Stile;
    Info2Stile = {};
    Loadstyles("I2_Styles3.dat");
    EXPECT_EQ(Info2Stile[4].Felder[3].Vortext, "Bid, Ask:");
    EXPECT_EQ(Info2Stile[4].Felder[3].Schrift, "Times New Roman");
    EXPECT_EQ(Info2Stile[4].Felder[3].Nachkomma, 3);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(Info2Stile[n].Hoehe, vorher[n].Hoehe);
}

TEST_F(Info2StilTest, WidthAndRepairRules)
{
    Loadstyles("I2_Styles3.dat");
    auto z = zeilen("I2_styles3.dat");
    z[1] = " 0";          // style 0 width
    z[102 + 1] = " 50";   // style 1
    z[204 + 1] = " 80";   // style 2
    for (int k = 0; k < 10; ++k) z[static_cast<size_t>(306 + 2 + 10 * k)] = " 0";  // style 3: nothing shown
    std::string text;
    for (const auto& l : z) text += l + "\r\n";
    writeFile("I2_styles3.dat", text);
    Loadstyles("I2_Styles3.dat");
    EXPECT_EQ(Info2Stile[0].Breite, 170);
    EXPECT_EQ(Info2Stile[1].Breite, 83);
    EXPECT_EQ(Info2Stile[2].Breite, 80);
    const Info2Feld& f = Info2Stile[3].Felder[1];
    EXPECT_EQ(f.Gezeigt, 1);
    EXPECT_EQ(f.Inhalt, 12);
    EXPECT_EQ(f.Schrift, "Arial");
    EXPECT_EQ(f.Textfarbe, 16777215);
    EXPECT_EQ(f.Hintergrund, 0);
    EXPECT_EQ(f.Ausrichtung, 2);
    EXPECT_EQ(Info2Stile[3].Hoehe, 23 + 19);
}

TEST_F(Info2StilTest, FileEndingAfterEightStyles)
{
    Loadstyles("I2_Styles3.dat");
    auto z = zeilen("I2_styles3.dat");
    std::string text;
    for (size_t i = 0; i < 816; ++i) text += z[i] + "\r\n";
    writeFile("I2_styles3.dat", text);
    Info2Stile = {};
    Loadstyles("I2_Styles3.dat");
    EXPECT_EQ(Info2Stile[7].Breite, 180);
    for (int n = 8; n < 16; ++n) {
        EXPECT_EQ(Info2Stile[n].Breite, 170);
        EXPECT_EQ(Info2Stile[n].Felder[1].Gezeigt, 1);
        EXPECT_EQ(Info2Stile[n].Felder[2].Gezeigt, 0);
        EXPECT_EQ(Info2Stile[n].Felder[1].Inhalt, 12);
    }
    // One failed read per missing line; the program log folds the repeated line into one.
    const auto log = logLines();
    EXPECT_GE(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("F:Loadstyles ") != std::string::npos; }),
              1);
}

// The style file on each kind of damage: named once and kept aside; sixteen styles of the
// longest fonts and texts are read whole.
TEST_F(Info2StilTest, DamagedFileNamedOnceAndTheLongestReadWhole)
{
    Loadstyles("I2_Styles3.dat");
    const std::string gut = readFile("I2_styles3.dat");
    for (auto& s : Info2Stile)
        for (auto& f : s.Felder) {
            f.Schrift = std::string(1000, 'S');
            f.Vortext = std::string(1000, 'V');
        }
    Info2Stile[15].Felder[10].Nachkomma = 4;
    Savestyles("");
    const std::string lang = readFile("I2_styles3.dat");
    const auto mit = [&](int zeile, const std::string& text) { return vxtest::MitZeile(gut, zeile, text); };
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [&] {
        Info2Stile = {};
        Loadstyles("I2_Styles3.dat");
    };
    vxtest::PruefeLeseschaeden(folder() + "I2_styles3.dat", {
        {"as written", gut, nullptr},
        {"the longest fonts and texts", lang, nullptr},
        {"INF as a height", mit(1, " INF"), "Zeile 1: INF"},
        {"a colour past its field", mit(7, " 1e40"), "Zeile 7: 1e40 ist zu groß"},
        {"letters as a size", mit(6, "abc"), "Zeile 6: abc"},
        {"a font with a control character", mit(5, "\"Ar\x01ial\""), "Zeile 5: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its styles", std::string(600000, 'x') + "\r\n", "größer, als sie sein kann"},
        {"a decimal comma in a number line", mit(11, " 1,5"), "Zeile 11: 1,5 ist keine Zahl"},
    }, lies, hinweise);
    // The comma is that line's damage alone: every later value stays in its place.
    writeFile("I2_styles3.dat", mit(11, " 1,5"));
    lies();
    Savestyles("");
    EXPECT_EQ(readFile("I2_styles3.dat"), mit(11, " 0"));
    writeFile("I2_styles3.dat", lang);
    lies();
    EXPECT_EQ(Info2Stile[15].Felder[10].Nachkomma, 4);
    EXPECT_EQ(Info2Stile[15].Felder[10].Vortext, std::string(1000, 'V'));
    SetHinweisHook({});
}

}  // namespace

#include "addons/infowindow2/info2_drawing.h"
#include "charts/chart_record.h"

namespace {

TEST(Info2Wert, DigitsAndDecimals)
{
    using tix::info2_wert;
    struct Fall {
        float wert;
        int16_t stellen, nachkomma;
        const char* text;
    };
    for (const Fall& f : {Fall{1234.567f, 5, 2, "234.56!"}, Fall{1.5f, 3, 2, "1.50"}, Fall{12345, 3, 0, "2345"},
                          Fall{1234.567f, 5, 0, "1234.!"}, Fall{5, 10, 10, "5.00000000"}, Fall{0, 0, 0, "0"},
                          Fall{0, 3, 2, "0.00"}, Fall{0.25f, 3, 2, ".25"}, Fall{12345678, 0, 0, "1.234568E+07"},
                          Fall{-2.5f, 0, 0, "-2.5"}})
        EXPECT_EQ(info2_wert(f.wert, f.stellen, f.nachkomma), f.text) << f.wert;
    EXPECT_EQ(tix::info2_zwei_werte(101.25f, 101.5f, 6, 2), "101.25  101.50");
    EXPECT_EQ(tix::info2_zwei_werte(1.5f, 2, 0, 0), "1.5  2");
}

TEST_F(Info2StilTest, FieldTextsAndWindowSize)
{
    EXPECT_EQ(tix::info2_feldtext(1, 0, 0, 0), "-");
    EXPECT_EQ(tix::info2_feldtext(1, 13, 0, 0), "-");
    EXPECT_EQ(tix::info2_feldtext(1, 1, 0, 0), "10:00:00");  // the fixture's clock
    EXPECT_EQ(tix::info2_feldtext(1, 3, 0, 0), "03-05-2024  10:00:00");
    Loadstyles("I2_Styles3.dat");
    tix::ChartFenster[1].Info2StilNr = -1;
    int32_t b = 0, h = 0;
    EXPECT_FALSE(tix::info2_groesse(1, b, h));
    tix::ChartFenster[1].Info2StilNr = 0;
    for (auto [zustand, hoehe] : {std::pair{0, 102}, std::pair{-1, 23}, std::pair{-2, 43}}) {
        tix::ChartFenster[1].Info2Zustand = static_cast<int16_t>(zustand);
        ASSERT_TRUE(tix::info2_groesse(1, b, h));
        EXPECT_EQ(h, hoehe);
        EXPECT_EQ(b, 180);
    }
    tix::ChartFenster[1] = tix::ChartSatz{};
}

}  // namespace
