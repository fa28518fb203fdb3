/*
 * Checks the chart set file and its companion formula file by writing files into the fixture's
 * folder and reading them back. One test builds the expected 2610 bytes by hand and compares them
 * with what SchreibChartSetDatei wrote; another sends a 1276-byte file with half-length records
 * through the conversion. The formula tests cover how the second file's name is derived, the text
 * round trip, and the findings that the reader leaves in a core::Lesebericht.
 */
#include "formats/chart_set_datei.h"

#include "core/runtime/read_report.h"

#include "core/runtime/file_system.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ChartSetDateiTest : public vxtest::ProgramFolderTest {};

// Writes the bytes of v into b at offset at, in the machine's byte order and without growing b, so
// at + sizeof v must not pass its end. T is spelled out at the calls because it sets the width:
// put<float>(soll, f + 12, 120) turns the int 120 into a four-byte float.
template <typename T>
void put(std::string& b, std::size_t at, T v)
{
    // Copied bytewise because a field need not be aligned: the float at offset 26 of record 23
    // starts at byte 2552 + 26 = 2578, no multiple of four.
    std::memcpy(b.data() + at, &v, sizeof v);
}

TEST_F(ChartSetDateiTest, WrittenFileMatchesOneBuiltFieldByField)
{
    formats::ChartSetInhalt in;
    // Each slot is filled with its own number, so a slot that lands in the wrong record shows as a
    // wrong byte value.
    for (int slot = 1; slot <= 20; ++slot) in.Slots[static_cast<std::size_t>(slot)].fill(static_cast<uint8_t>(slot));
    in.Fenster.SystemDateiname = "TRND.H1";
    in.Fenster.SichtBalken = 120;
    in.Fenster.Marke = formats::kSetMarke;
    in.Fenster.FreiRechts = -30;
    in.Fenster.SichtBalkenVorgabe = 100;
    in.Fenster.FreiRechtsVorgabe = 15;
    in.Fenster.Vorlauf = 10;
    in.Fenster.Verdichtung = -3;
    in.Fenster.SystemAktiv = -1;
    in.Fenster.SystemAlarmtyp = 2;
    in.Fenster.SystemZeitversatz = 45;
    in.Fenster.InfofensterInvers = 0;
    in.Fenster.SystemText = "ABC";
    // Longer than its four-byte field; the file is expected to hold just "Tren".
    in.Fenster.SystemName = "Trendfolger";
    in.Name.Name = "Mein Set";
    in.Name.Palette = "BLAU";
    // Positional values, in the same order as the offsets 0 to 30 written for record 23 below.
    in.Volumen = {1.5f, 5000, 500, 7, 3, 1, 2.5f, -1, 0.5f, "T-1"};

    formats::SchreibChartSetDatei("7.set", in);
    const std::string datei = readFile("7.set");

    // 22 full records of 116 bytes make 2552, and record 23 adds 58. Starting from zeros also
    // demands zeros wherever no field is placed, such as the last 16 bytes of record 23.
    std::string soll(2610, '\0');
    // Records count from 1: record 18 starts at 17 * 116 = 1972.
    auto rec = [](int n) { return static_cast<std::size_t>(n - 1) * 116; };
    // Indexed by slot, entry 0 is a filler. Records 18 and 20 hold window and name data, so slot
    // 18 moves to record 19, and slots 19 and 20 to records 21 and 22.
    const int satzVonSlot[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22};
    for (int slot = 1; slot <= 20; ++slot) soll.replace(rec(satzVonSlot[slot]), 116, 116, static_cast<char>(slot));
    std::size_t f = rec(18);
    soll.replace(f, 12, "TRND.H1     ");
    put<float>(soll, f + 12, 120);
    put<float>(soll, f + 16, 999);
    put<float>(soll, f + 20, -30);
    put<float>(soll, f + 24, 100);
    put<float>(soll, f + 28, 15);
    put<float>(soll, f + 32, 10);
    put<float>(soll, f + 36, -3);
    put<int16_t>(soll, f + 40, -1);
    put<int16_t>(soll, f + 42, 2);
    put<int16_t>(soll, f + 44, 45);
    put<int16_t>(soll, f + 46, 0);
    soll.replace(f + 48, 6, "ABC   ");
    soll.replace(f + 54, 4, "Tren");
    f = rec(20);
    soll.replace(f, 20, "Mein Set            ");
    // The test sets nothing for these 30 bytes; they are expected as blanks, not zeros.
    soll.replace(f + 20, 30, std::string(30, ' '));
    soll.replace(f + 50, 8, "BLAU    ");
    f = rec(23);
    put<float>(soll, f, 1.5f);
    put<int32_t>(soll, f + 4, 5000);
    put<int32_t>(soll, f + 8, 500);
    put<int32_t>(soll, f + 12, 7);
    put<int16_t>(soll, f + 16, 3);
    put<int16_t>(soll, f + 18, 1);
    put<float>(soll, f + 20, 2.5f);
    put<int16_t>(soll, f + 24, -1);
    put<float>(soll, f + 26, 0.5f);
    soll.replace(f + 30, 12, "T-1         ");

    ASSERT_EQ(datei.size(), 2610u);
    // Stops at the first differing byte and names its offset. The size check before it keeps the
    // index inside datei.
    for (std::size_t i = 0; i < soll.size(); ++i) ASSERT_EQ(datei[i], soll[i]) << "byte " << i;

    // "7.SET" is the same file.
    const auto g = formats::LiesChartSetDatei("7.SET");
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->Umgewandelt);
    EXPECT_EQ(g->Laenge, 2610);
    const formats::SetFensterSatz w = formats::LiesSetFenster(g->Satz(18));
    EXPECT_EQ(w.SystemDateiname, "TRND.H1");
    EXPECT_EQ(w.Verdichtung, -3);
    EXPECT_EQ(formats::LiesSetName(g->Satz(20)).Name, "Mein Set");
    EXPECT_EQ(formats::LiesSetVolumen(g->Satz(23)).TID, "T-1");
}

TEST_F(ChartSetDateiTest, OldFileIsConvertedWithZeroBytesAndReadOnce)
{
    std::string alt;
    // Records of the old length, 58 bytes, each with its own letter: 22 * 58 = 1276.
    for (int n = 1; n <= 22; ++n) alt += std::string(58, static_cast<char>('A' + n - 1));
    ASSERT_EQ(alt.size(), 1276u);
    writeFile("DAX.SE1", alt);

    const auto g = formats::LiesChartSetDatei("dax.se1");
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->Umgewandelt);
    // Every record doubles in length, 22 * 116 = 2552, which is also where a record 23 would
    // begin.
    EXPECT_EQ(g->Laenge, 2552);
    const std::string neu = readFile("DAX.SE1");
    ASSERT_EQ(neu.size(), 2552u);
    for (int n = 1; n <= 22; ++n) {
        const std::string satz = neu.substr(static_cast<std::size_t>(n - 1) * 116, 116);
        EXPECT_EQ(satz.substr(0, 58), std::string(58, static_cast<char>('A' + n - 1)));
        EXPECT_EQ(satz.substr(58), std::string(58, '\0')) << "record " << n;
    }
    // Record 23 lies beyond the end and reads as zeros.
    EXPECT_EQ(g->Satz(23), formats::ChartSetBild{});

    // A converted file is not converted again.
    const auto g2 = formats::LiesChartSetDatei("DAX.SE1");
    ASSERT_TRUE(g2);
    // A second conversion would stretch the records again, so the length has to tell the two forms
    // apart.
    EXPECT_FALSE(g2->Umgewandelt);
    EXPECT_EQ(readFile("DAX.SE1").size(), 2552u);
}

TEST_F(ChartSetDateiTest, MissingFileReadsAsNothing)
{
    EXPECT_FALSE(formats::LiesChartSetDatei("fehlt.SET"));
}

TEST_F(ChartSetDateiTest, CompanionFormulaFileNames)
{
    // The two characters after the last dot become "US" and the third stays as typed, hence
    // "12.USt" from "12.set". The dot in the folder "a.b" must not be taken for the extension.
    const std::pair<const char*, const char*> faelle[] = {
        {"12.SET", "12.UST"}, {"12.set", "12.USt"}, {"DAX.SE1", "DAX.US1"}, {"DEFAULT.SET", "DEFAULT.UST"},
        {"sets/a.b/DAX.SE3", "sets/a.b/DAX.US3"},
    };
    for (const auto& [datei, formel] : faelle) EXPECT_EQ(formats::ChartFormelDateiName(datei), formel) << datei;
}

TEST_F(ChartSetDateiTest, FormulaFileRoundTripAndMissingFile)
{
    formats::ChartFormeln f;
    f.Name[1] = "Mein RSI";
    f.Text[1] = "RSI(C,14), 2";
    f.Name[12] = "Letzte";
    f.Text[12] = "C-O";
    formats::SchreibChartFormelDatei("DAX.SE1", f);
    // Name and formula alternate, one quoted line each. The unused second pair is still written,
    // as empty quotes, because a pair's number follows from its position.
    EXPECT_EQ(readFile("DAX.US1").substr(0, 30), "\"Mein RSI\"\r\n\"RSI(C,14), 2\"\r\n\"\"");
    const formats::ChartFormeln g = formats::LiesChartFormelDatei("DAX.SE1");
    // Compares all entries, so the empty pairs between 1 and 12 must come back empty too.
    EXPECT_EQ(g.Name, f.Name);
    EXPECT_EQ(g.Text, f.Text);

    const formats::ChartFormeln leer = formats::LiesChartFormelDatei("KEINE.SE1");
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(leer.Name[static_cast<std::size_t>(k)].empty());
}

// The formula file's account names a name or formula with control characters, which keeps its
// default; twelve names and formulas of the longest form are read whole, a file past them not at all.
TEST_F(ChartSetDateiTest, TheFormulaFileAccountNamesEachDamage)
{
    // 24 lines of 32767 characters plus quotes and line end, 24 * 32771 = 786504 bytes.
    // kChartFormelBytes has to admit this and still refuse the 4002 bytes added in the last case.
    std::string lang;
    for (int k = 1; k <= 12; ++k) lang += "\"" + std::string(32767, static_cast<char>('A' + k)) + "\"\r\n\"" + std::string(32767, 'C') + "\"\r\n";
    const struct {
        const char* fall;
        std::string inhalt;
        const char* befund;  // nullptr: no damage; "": not read for its size
    } faelle[] = {
        {"two formulas", "\"RSI\"\r\n\"RSI(C,14)\"\r\n\"MA\"\r\n\"MA(C,20)\"\r\n", nullptr},
        {"twelve names and formulas of the longest form", lang, nullptr},
        {"control characters in a name", std::string("\"R\x01SI\"\r\n\"RSI(C,14)\"\r\n"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"NUL bytes in a formula", "\"RSI\"\r\n\"RSI(C," + std::string(20, '\0') + "14)\"\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past twelve formulas", lang + std::string(4000, 'x') + "\r\n", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        writeFile("DMG.US1", f.inhalt);
        core::Lesebericht l(formats::ChartFormelDateiName(folder() + "DMG.SE1"), formats::kChartFormelBytes);
        const formats::ChartFormeln g = formats::LiesChartFormelDatei(l);
        // True just for the empty string; the null test must come first, since a null befund
        // cannot be dereferenced.
        EXPECT_EQ(l.Leser().tooLarge(), f.befund && !*f.befund);
        if (f.befund && !*f.befund) {
            // A file refused for its size yields no formulas, not even the intact ones at its
            // start.
            EXPECT_TRUE(g.Name[1].empty());
            continue;
        }
        EXPECT_EQ(l.Beschaedigt(), f.befund != nullptr) << l.Befund();
        if (f.befund) {
            EXPECT_NE(l.Befund().find(f.befund), std::string::npos) << l.Befund();
        } else {
            EXPECT_FALSE(g.Name[1].empty());
        }
    }
    writeFile("DMG.US1", lang);
    core::Lesebericht l(formats::ChartFormelDateiName(folder() + "DMG.SE1"), formats::kChartFormelBytes);
    // The last formula at full length shows that neither the line nor the file was cut.
    EXPECT_EQ(formats::LiesChartFormelDatei(l).Text[12].size(), 32767u);
}

}  // namespace
