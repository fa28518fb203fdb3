/*
 * Runs the tix functions for small settings files against real files in a program folder made for
 * the test: the seven-line .ned record, path shortening, a directory listing and the help calls. A
 * typical test writes bytes or sets globals, makes the call and compares the record, list or
 * notices that come out. The paths, help names and hooks are globals shared by the whole process,
 * so the fixture resets the tix state afterwards. A notice hook refers to a vector local to its
 * test and therefore has to be removed before that test returns.
 */
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/small_settings_files.h"
#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/startup_tables.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace {

class SmallSettingsFilesTest : public vxtest::ProgramFolderTest {
protected:
    // GoogleTest calls this after a failed test as well, so globals changed by one test do not
    // reach the next. The tix state goes first, then the folder fixture does its own teardown.
    void TearDown() override
    {
        tix::ResetSmallSettingsFiles();
        tix::ResetStartupTables();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(SmallSettingsFilesTest, NedFileRoundTripAndBytes)
{
    tix::NeuroSatz satz;
    satz.NeuroText3 = "C_R001H_A002";
    // A comma must not split the text: each field takes a whole line.
    satz.NeuroText4 = "frei, Text";
    satz.NeuroText1 = "netz.net";
    satz.NeuroText2 = "daten,ä.dat";
    satz.NeuroArt = 2;
    satz.NeuroZahl = -5;
    satz.NeuroWahl = -1;
    tix::SchreibNeuroDatei("Test.ned", satz);
    // The line order is Text3, Text4, Text1, Text2 and then the three numbers, not the numbering
    // of the names. The ä leaves as the single byte E4, and a number starts with a sign column: "
    // 2" but "-5".
    EXPECT_EQ(readFile("Test.ned"),
              "C_R001H_A002\r\nfrei, Text\r\nnetz.net\r\ndaten,\xE4.dat\r\n 2\r\n-5\r\n-1\r\n");

    tix::NeuroSatz gelesen;
    // The name differs in case from the one written, so the lookup has to ignore case even where
    // the file system does not.
    tix::LiesNeuroDatei("test.NED", gelesen);
    EXPECT_EQ(gelesen.NeuroText3, satz.NeuroText3);
    EXPECT_EQ(gelesen.NeuroText4, satz.NeuroText4);
    EXPECT_EQ(gelesen.NeuroText1, satz.NeuroText1);
    EXPECT_EQ(gelesen.NeuroText2, satz.NeuroText2);
    EXPECT_EQ(gelesen.NeuroArt, 2);
    EXPECT_EQ(gelesen.NeuroZahl, -5);
    EXPECT_EQ(gelesen.NeuroWahl, -1);
}

TEST_F(SmallSettingsFilesTest, NedMissingOrShortFileKeepsRecord)
{
    tix::NeuroSatz satz;
    satz.NeuroText2 = "alt.dat";
    satz.NeuroZahl = 7;
    // Without a file the record has to stay exactly as the caller passed it.
    tix::LiesNeuroDatei("fehlt.ned", satz);
    EXPECT_EQ(satz.NeuroText2, "alt.dat");
    EXPECT_EQ(satz.NeuroZahl, 7);

    // Three lines reach NeuroText3, NeuroText4 (empty) and NeuroText1. The file ends before the
    // fourth, so "alt.dat" and 7 survive from the step above.
    writeFile("kurz.ned", "AB\r\n\r\nneu.net\r\n");
    tix::LiesNeuroDatei("kurz.ned", satz);
    EXPECT_EQ(satz.NeuroText3, "AB");
    EXPECT_EQ(satz.NeuroText1, "neu.net");
    EXPECT_EQ(satz.NeuroText2, "alt.dat");
    EXPECT_EQ(satz.NeuroZahl, 7);
}

// A .ned file on each kind of damage: a value that cannot be taken keeps the one in force and the
// file is named once; four texts at their longest are read whole, a grown file is not read.
TEST_F(SmallSettingsFilesTest, NedFileNamesItsDamageAndIsBoundByItsLines)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string gut = "C_R001\r\nfrei, Text\r\nnetz.net\r\ndaten.dat\r\n 2\r\n-5\r\n-1\r\n";
    std::string lang;
    // One text line is 32767 characters plus CR and LF, so the four take 4 * 32769 = 131076 bytes.
    // The number after them is padded to 24 characters, which must still count as undamaged.
    for (char c : {'a', 'b', 'c', 'd'}) lang += std::string(32767, c) + "\r\n";
    lang += std::string(22, ' ') + " 2\r\n-5\r\n-1\r\n";
    vxtest::PruefeLeseschaeden(folder() + "netz.ned", {
        {"seven values", gut, nullptr},
        {"every text at its longest", lang, nullptr},
        {"a mode no field can hold", vxtest::MitZeile(gut, 5, "1e39"), "Zeile 5: 1e39 ist zu groß"},
        {"an offset that is none", vxtest::MitZeile(gut, 6, "abc"), "Zeile 6"},
        {"a control character", vxtest::MitZeile(gut, 3, "netz\x01.net"), "Steuerzeichen"},
        {"cut after the texts", "C_R001\r\nfrei\r\nnetz.net\r\ndaten.dat\r\n", "vor dem Ende ihres Inhalts"},
        {"grown past its lines", lang + std::string(100, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        // A fresh record for each run keeps values of one damage case out of the next.
        tix::NeuroSatz s;
        tix::LiesNeuroDatei("netz.ned", s);
    }, hinweise);
    // A refused value keeps the one in force, the values after it are read.
    writeFile("netz.ned", vxtest::MitZeile(vxtest::MitZeile(gut, 3, "netz\x01.net"), 6, "1e39"));
    tix::NeuroSatz satz;
    satz.NeuroText1 = "alt.net";
    satz.NeuroZahl = 7;
    tix::LiesNeuroDatei("netz.ned", satz);
    EXPECT_EQ(satz.NeuroText1, "alt.net");
    EXPECT_EQ(satz.NeuroText2, "daten.dat");
    EXPECT_EQ(satz.NeuroZahl, 7);
    EXPECT_EQ(satz.NeuroWahl, -1);
    // The lambda holds a reference to hinweise, which ends with this scope.
    tix::SetHinweisHook({});
}

TEST_F(SmallSettingsFilesTest, RelativPfad)
{
    tix::Basispfad = "/Daten/Tix/";
    // Case and the kind of slash do not matter for the comparison, but the base must match up to
    // its closing slash: "/Daten/Tixe/c.dat" shares only "/Daten/Tix" and stays whole. A path that
    // is not below the base comes back unchanged, backslashes included.
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"/daten/TIX/sets/a.set", "sets/a.set"},
        {"\\Daten\\Tix\\b.dat", "b.dat"},
        {"D:\\Andere\\b.dat", "D:\\Andere\\b.dat"},
        {"/Daten/Tixe/c.dat", "/Daten/Tixe/c.dat"},
        {"/Daten", "/Daten"}};
    for (const auto& [pfad, ergebnis] : faelle) EXPECT_EQ(tix::RelativPfad(pfad), ergebnis) << pfad;
}

TEST_F(SmallSettingsFilesTest, DirInListeAppendsMatchesOnly)
{
    writeFile("sys/a.h1", "");
    writeFile("sys/B.H2", "");
    writeFile("sys/c.txt", "");
    writeFile("sys/d.h3/x", "");  // a folder never counts
    tix::PlainList liste({"alt"});
    tix::DirInListe("sys/*.h*", liste);
    EXPECT_EQ(liste.items(), (std::vector<std::string>{"alt", "a.h1", "B.H2"}));
    // A pattern without a match neither adds an entry nor clears the list.
    tix::DirInListe("sys/*.xyz", liste);
    EXPECT_EQ(liste.count(), 3);
}

TEST_F(SmallSettingsFilesTest, HelpCallsOpenTheirFilesWithContext)
{
    tix::Basispfad = folder();
    tix::HilfeDatei = "QVZENT.HLP";
    tix::HilfeDateiUpdate = "QVUPDATE.CHM";
    tix::HilfeDateiOrder = "KELVARON.CHM";
    std::vector<std::pair<std::string, int16_t>> rufe;
    // The replaced opener records path and context number instead of showing help. Each call has
    // to join Basispfad with its own file name global.
    tix::HilfeOeffnen = [&](const std::string& d, int16_t k) { rufe.emplace_back(d, k); };
    tix::Hilfe(17);
    tix::HtmlHilfe(503);
    tix::HtmlHilfe2(1);
    EXPECT_EQ(rufe, (std::vector<std::pair<std::string, int16_t>>{
                        {folder() + "QVZENT.HLP", 17}, {folder() + "QVUPDATE.CHM", 503}, {folder() + "KELVARON.CHM", 1}}));
}

// Without the help file the help button says which file is missing instead of doing nothing.
TEST_F(SmallSettingsFilesTest, AMissingHelpFileIsNamedInANotice)
{
    tix::Basispfad = folder();
    tix::HilfeDatei = "QVZENT.HLP";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Queued before the call, so that the click can come from an event loop running inside Hilfe
    // while the notice box is open. Queued afterwards, it would come too late to close the box.
    QTimer::singleShot(0, qApp, [] {
        if (tix::MMsgFenster()) tix::MMsgFenster()->Command1->click();
    });
    tix::Hilfe(14);
    // The notice gives the bare file name, without the folder.
    EXPECT_EQ(hinweise, std::vector<std::string>{"Die Hilfedatei QVZENT.HLP gibt es nicht !"});
    tix::SetHinweisHook({});
}

}  // namespace
