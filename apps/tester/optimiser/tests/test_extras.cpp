/*
 * Checks how a finished optimisation list is exported to a text file. The fixture supplies a model
 * with securities name, system and bar dates plus a five-line list. An OptiExtras built on both
 * proposes a file name, takes the line count and remark as text, and writes into the test's
 * program folder. The tests then compare the file byte for byte and read the outcome from Label1.
 */
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/optimiser/extras.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class Extras : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The proposed file name comes from this text: ABCD.X60 becomes ABCD.D60.
        m.Kursliste.text = "ABCD.X60";
        m.Systemliste.text = "3 Trend";
        m.kurse.ZeitTexte = {"010199000000", "020199000000", "311299235959"};
        // Bars 1 and 2 select the second and third time text, so the heading runs 020199-311299;
        // the entry at 0 stays out.
        m.VonBar = 1;
        m.BisBar = 2;
        // The first two entries are headings, which leaves three result lines as the largest
        // count.
        liste = {"Kopf", "Spalten", "erste", "zweite", "dritte"};
    }
    static std::string lies(const std::string& pfad)
    {
        // Binary mode keeps the \r\n pairs, which the expected texts spell out.
        std::ifstream f(pfad, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    trev::TesterModel m;
    std::vector<std::string> liste;
};

TEST_F(Extras, LoadProposesTheNameAndTheLargestCount)
{
    trev::OptiExtras e(m, liste);
    EXPECT_EQ(e.Dateiname, "ABCD.D60");
    EXPECT_EQ(e.Label1, "Zeilen (max: 3)");
    EXPECT_EQ(e.Anzahl, "");
    EXPECT_EQ(e.Kopfzeile(), "System 3 Trend ABCD.X60 020199-311299");
}

TEST_F(Extras, WritesHeadingRemarkAndTheFirstLines)
{
    struct Fall {
        std::string anzahl, anmerkung, erwartet;
    };
    const std::string kopf = "System 3 Trend ABCD.X60 020199-311299\r\n";
    const Fall faelle[] = {
        {"", "", kopf},
        {"", "gut", kopf + "'gut\r\n"},
        {"2", "", kopf + "erste\r\nzweite\r\n"},
        {"2.5", "", kopf + "erste\r\nzweite\r\n"},       // halves to the even neighbour
        {"1.5", "x", kopf + "'x\r\nerste\r\nzweite\r\n"},
        {"-1", "", kopf},
        {"99", "", kopf + "erste\r\nzweite\r\ndritte\r\n"},  // more than the list holds
    };
    // Schreiben(false) replaces the file, so no case sees the lines of the one before.
    for (const auto& f : faelle) {
        trev::OptiExtras e(m, liste);
        e.Anzahl = f.anzahl;
        e.Anmerkung = f.anmerkung;
        ASSERT_TRUE(e.Schreiben(false));
        EXPECT_EQ(lies("ABCD.D60"), f.erwartet) << f.anzahl;
        EXPECT_EQ(e.Label1, "Datei ABCD.D60 gespeichert");
    }
}

TEST_F(Extras, AppendingAddsBlocksAndSavingStartsAnew)
{
    trev::OptiExtras e(m, liste);
    e.Anzahl = "1";
    ASSERT_TRUE(e.Schreiben(true));
    ASSERT_TRUE(e.Schreiben(true));
    const std::string block = "System 3 Trend ABCD.X60 020199-311299\r\nerste\r\n";
    EXPECT_EQ(lies("ABCD.D60"), block + block);
    ASSERT_TRUE(e.Schreiben(false));
    EXPECT_EQ(lies("ABCD.D60"), block);
}

TEST_F(Extras, AFileThatCannotBeWrittenIsReported)
{
    trev::OptiExtras e(m, liste);
    e.Dateiname = "gibtsnicht/ordner/x.txt";
    EXPECT_FALSE(e.Schreiben(false));
    EXPECT_EQ(e.Label1, "Datei gibtsnicht/ordner/x.txt nicht gespeichert");
}

}  // namespace
