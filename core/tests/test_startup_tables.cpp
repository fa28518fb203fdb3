/*
 * Runs tix::MainInit in a program folder and compares the tables and defaults it leaves in the tix
 * globals: drawing modes, indicator names and their order, Fibonacci values, colours, file names
 * and folders. Where a test writes chartty3.dat first, MainInit takes indicator names and order
 * from it; without the file it creates one from the built-in names. SkalaVorgabe is tested by
 * direct calls. All tables are shared by the process, so the fixture resets them before and after
 * each test.
 */
#include "core/program_globals.h"
#include "core/skins.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"

#include <set>

namespace {

class StartupTablesTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetStartupTables();
        tix::ResetStartFiles();
    }
    void TearDown() override
    {
        tix::ResetStartupTables();
        tix::ResetStartFiles();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(StartupTablesTest, DrawingModesAndCurrentMode)
{
    tix::MainInit();
    EXPECT_EQ(tix::ZModus, 1);
    // The modes count from 1; entry 0 stays empty.
    EXPECT_EQ(tix::Zeichenmodi[0], "");
    EXPECT_EQ(tix::Zeichenmodi[1], "Zoom");
    EXPECT_EQ(tix::Zeichenmodi[16], "Objekt i.V");
    EXPECT_EQ(tix::Zeichenmodi[22], "Bereich auswählen");
    EXPECT_EQ(tix::Zeichenmodi[29], "-");
    EXPECT_EQ(tix::Zeichenmodi[31], "Fibonacci Fanlines");
    // Modes 31 and 32 carry the same text, so a mode cannot be told from its name alone.
    EXPECT_EQ(tix::Zeichenmodi[32], tix::Zeichenmodi[31]);
    EXPECT_EQ(tix::Zeichenmodi[34], "Waagerechte Quicklines");
}

TEST_F(StartupTablesTest, IndicatorNamesInNumberOrderWithoutTypeList)
{
    tix::MainInit();
    const std::pair<int, const char*> faelle[] = {
        {0, "Moving Average"},  {14, "Formel 1"},          {25, "Formel 12"},
        {29, "Wiliams %R"},     {31, "Handelssystem"},     {52, "Volatilität (C)"},
        {82, "Prog2 Umkehr A Stärke"}, {94, "Williams %R CHL"}, {98, "Williams ProGo"}};
    for (const auto& [typ, name] : faelle) EXPECT_EQ(tix::IndikatorNamen[typ], name) << typ;
    std::set<std::string> namen(tix::IndikatorNamen.begin(), tix::IndikatorNamen.end());
    // Ninety-nine different names: a type left without a name or given one twice would make the
    // set smaller.
    EXPECT_EQ(namen.size(), 99u);
    for (int i = 0; i < 99; ++i) {
        // IndikatorFolge gives the type at a list position and IndikatorPos the position of a
        // type. Each is the inverse of the other, and without a type list both are the identity.
        EXPECT_EQ(tix::IndikatorFolge[i], i);
        EXPECT_EQ(tix::IndikatorPos[i], i);
    }
    // The type list is created from these names, type by type.
    const auto zeilen = core::ReadLines("chartty3.dat");
    // Two lines for each of the 99 types, the name and then its number with a blank in the sign
    // column.
    ASSERT_EQ(zeilen.size(), 198u);
    EXPECT_EQ(zeilen[0], "Moving Average");
    EXPECT_EQ(zeilen[1], " 0");
    EXPECT_EQ(zeilen[196], "Williams ProGo");
    EXPECT_EQ(zeilen[197], " 98");
}

TEST_F(StartupTablesTest, FibonacciTables)
{
    tix::MainInit();
    // Index 0 is an extra 0 and the sequence proper starts at index 1, so index n holds the
    // Fibonacci number n - 1: index 10 gives 34 and index 20 gives 4181.
    EXPECT_EQ(tix::FiboZahlen[0], 0);
    EXPECT_EQ(tix::FiboZahlen[1], 0);
    EXPECT_EQ(tix::FiboZahlen[2], 1);
    EXPECT_EQ(tix::FiboZahlen[3], 1);
    EXPECT_EQ(tix::FiboZahlen[10], 34);
    EXPECT_EQ(tix::FiboZahlen[20], 4181);
    EXPECT_FLOAT_EQ(tix::FiboWerte[0], 0.0f);
    EXPECT_FLOAT_EQ(tix::FiboWerte[5], 0.618f);
    EXPECT_FLOAT_EQ(tix::FiboWerte[9], 4.236f);
    // The ratios are not in ascending order: 0.79 stands behind 4.236, so a search must not rely
    // on sorted values.
    EXPECT_FLOAT_EQ(tix::FiboWerte[10], 0.79f);
}

TEST_F(StartupTablesTest, ColourTableDefaults)
{
    // A value that none of the entries checked below expects, so that an expected 0 proves
    // MainInit wrote it and did not just find it there.
    std::fill(std::begin(tix::Farbtabelle), std::end(tix::Farbtabelle), 12345);
    tix::MainInit();
    const std::pair<int, int32_t> faelle[] = {
        {1, 0},                          {3, tix::Rgb(255, 0, 0)},   {7, 0xFF00FF},
        {17, tix::Rgb(160, 160, 160)},   {18, 0xFFFFFF},             {19, tix::Rgb(192, 220, 192)},
        {20, tix::Rgb(255, 255, 128)},   {37, tix::Rgb(128, 0, 0)},  {45, tix::Rgb(255, 0, 0)},
        {46, 0},                         {58, tix::Rgb(0, 255, 0)},  {59, 0x0000FF},
        {67, tix::Rgb(192, 192, 192)},   {69, 0xFFFFFF},             {70, 0},
        {76, tix::Rgb(255, 255, 0)},     {82, 0xFFFFFF},              {89, 0},                     {90, 0xFFFFFF},
        {96, tix::Rgb(255, 128, 0)}, {97, tix::Rgb(0, 255, 0)},
        {99, 0},                         {130, 0}};
    for (const auto& [i, farbe] : faelle) EXPECT_EQ(tix::Farbtabelle[i], farbe) << i;
    // Red is in the lowest byte and blue in the highest: 255 + 128 * 256 = 0x80FF. Hence 0x0000FF
    // in the table above is red, not blue.
    EXPECT_EQ(tix::Rgb(255, 128, 0), 0x0080FF);
}

TEST_F(StartupTablesTest, TextsFoldersAndDefaults)
{
    tix::MainInit();
    EXPECT_EQ(tix::HilfeDatei, "QVZENT.HLP");
    EXPECT_EQ(tix::HilfeDateiUpdate, "QVUPDATE.CHM");
    EXPECT_EQ(tix::HilfeDateiOrder, "KELVARON.CHM");
    // Built from a count and a character, because a string made from the literal "\0" would be
    // empty.
    EXPECT_EQ(tix::Nullzeichen, std::string(1, '\0'));
    EXPECT_EQ(tix::Basispfad, folder());
    // Basispfad ends with a slash and Arbeitsordner does not, so a file name can be appended
    // directly only to the first.
    EXPECT_EQ(tix::Arbeitsordner + "/", folder());
    EXPECT_EQ(tix::Startautomatik, -1);
    EXPECT_EQ(tix::SicherungsMinuten, 3);
    EXPECT_EQ(tix::WPReserve, 100);
    EXPECT_EQ(tix::Kursfelder, 10);
    EXPECT_EQ(tix::KursfeldZuordnung[3][12], 12);
    EXPECT_EQ(tix::FormelReihenfolge[4][7], 7);
    EXPECT_EQ(tix::MusterAktiv[20], -1);
    // The valid indexes run from 0 to 10, and in the last row from 0 to 18.
    EXPECT_EQ(tix::Bereiche.size(), 11u);
    EXPECT_EQ(tix::Bereiche[10].size(), 19u);
    EXPECT_FLOAT_EQ(tix::DruckRand[3], 0.07f);
    EXPECT_EQ(tix::AktDepot, -1);
}

TEST_F(StartupTablesTest, TypeListReplacesNamesAndOrder)
{
    // Type 28 moves to position 0 and type 1 comes second. The loop adds the other types in
    // ascending order and leaves these two out, since a number may stand only once. Type 0
    // therefore lands at position 2.
    std::string datei = "Bollinger Bands\r\n 28\r\nMein RSI\r\n 1\r\n";
    for (int t = 0; t < 99; ++t)
        if (t != 28 && t != 1) datei += "X" + std::to_string(t) + "\r\n " + std::to_string(t) + "\r\n";
    writeFile("chartty3.dat", datei);
    tix::MainInit();
    EXPECT_EQ(tix::IndikatorFolge[0], 28);
    EXPECT_EQ(tix::IndikatorPos[28], 0);
    EXPECT_EQ(tix::IndikatorPos[1], 1);
    EXPECT_EQ(tix::IndikatorNamen[1], "Mein RSI");
    EXPECT_EQ(tix::IndikatorFolge[2], 0);
    EXPECT_EQ(tix::IndikatorPos[0], 2);
    EXPECT_EQ(tix::IndikatorNamen[98], "X98");
}

TEST_F(StartupTablesTest, ShortOrDamagedTypeListKeepsNamesReadAndIdentityForTheRest)
{
    struct Fall {
        const char* name;
        std::string zeile50;  // number line of position 50; empty = the file ends before
    };
    // The three ways position 50 goes wrong: the file ends before it, the number is above the last
    // type 98, or it is not a whole number.
    for (const Fall& f : {Fall{"kurz", ""}, Fall{"ausserhalb", " 99"}, Fall{"bruch", " 4.5"}}) {
        tix::ResetStartupTables();
        std::string datei;
        // Positions 0 to 49 hold the types 49 down to 0. These are exactly the types below 50, so
        // the identity for positions 50 to 98 fills the rest without using a type twice.
        for (int p = 0; p < 50; ++p) datei += "N" + std::to_string(49 - p) + "\r\n " + std::to_string(49 - p) + "\r\n";
        if (!f.zeile50.empty()) datei += "Neu\r\n" + f.zeile50 + "\r\n";
        writeFile("chartty3.dat", datei);
        tix::MainInit();
        EXPECT_EQ(tix::IndikatorFolge[0], 49) << f.name;
        EXPECT_EQ(tix::IndikatorPos[49], 0) << f.name;
        EXPECT_EQ(tix::IndikatorNamen[49], "N49") << f.name;
        for (int i = 50; i < 99; ++i) {
            EXPECT_EQ(tix::IndikatorFolge[i], i) << f.name;
            EXPECT_EQ(tix::IndikatorPos[i], i) << f.name;
        }
        // The name "Neu" came with a refused number and must not replace any name; type 50 keeps
        // its built-in one.
        EXPECT_EQ(tix::IndikatorNamen[50], "Rate of Change") << f.name;
    }
}

TEST_F(StartupTablesTest, SkalaVorgabeFixesOscillatorRanges)
{
    for (int16_t typ : {1, 2, 10, 11, 12, 13, 29, 94, 95, 96, 98}) {
        // Both values lie far outside the fixed range, which shows that for these types the result
        // does not depend on what was passed in.
        float tief = -37.0f, hoch = 512.0f;
        tix::SkalaVorgabe(typ, tief, hoch);
        EXPECT_EQ(tief, 0.0f) << typ;
        EXPECT_EQ(hoch, 100.01f) << typ;
    }
    struct Fall {
        float tief, hoch, tiefDanach, hochDanach;
    };
    // Type 31 snaps to 0 to 100 only when both ends are close to that range. A low of -15.1 still
    // passes and -16 does not; a high of 115 passes and 120 does not. If one end is too far out,
    // both values stay.
    for (const Fall& f : {Fall{-15, 115, 0, 100}, Fall{-15.1f, 114, 0, 100}, Fall{-15, 120, -15, 120},
                          Fall{-16, 115, -16, 115}}) {
        float tief = f.tief, hoch = f.hoch;
        tix::SkalaVorgabe(31, tief, hoch);
        EXPECT_EQ(tief, f.tiefDanach) << f.tief << " " << f.hoch;
        EXPECT_EQ(hoch, f.hochDanach) << f.tief << " " << f.hoch;
    }
    // For other types the limits passed by reference come back unchanged. The numbers are
    // neighbours of the fixed types, such as 3 after 2 and 97 between 96 and 98.
    for (int16_t typ : {0, 3, 30, 97}) {
        float tief = -5.0f, hoch = 7.0f;
        tix::SkalaVorgabe(typ, tief, hoch);
        EXPECT_EQ(tief, -5.0f);
        EXPECT_EQ(hoch, 7.0f);
    }
}

}  // namespace
