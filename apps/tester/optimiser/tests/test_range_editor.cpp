/*
 * Tests the optimiser's range editor: first the number of steps a from/to/step triple stands for,
 * then one long session on system 1 that saves rows to an .OPR file, reopens it, closes and
 * deletes. The session's blocks must stay in order, because each relies on the file, the model
 * fields and the notices left by the one before. Notices reach the checks through the message
 * hook.
 */
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/range_editor.h"
#include "apps/tester/systems/system_store.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Bereichszeilen, CountsAsTheRunCounts)
{
    struct Fall {
        float von, bis, schritt, anzahl;
    };
    // With 0.1f added up in float, ten steps reach about 1.0000001, past the end of 1, so 10
    // values are expected and not 11. Near 1e8 floats lie 8 apart: 1e8f + 10 rounds to 100000008,
    // which makes 9.
    const Fall faelle[] = {{1, 10, 1, 10}, {10, 1, -1, 10}, {1, 10, 0, 10}, {0, 10, 0, 0},
                           {0, 1, 0.1f, 10}, {5, 1, 1, 0},   {1e8f, 1e8f + 10, 1, 9}};  // a step below the float's resolution still ends
    for (const auto& f : faelle) EXPECT_EQ(trev::ZeilenAnzahl(f.von, f.bis, f.schritt), f.anzahl) << f.von << " " << f.schritt;
}

class Bereichseditor : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories("TREVALON/SYS1");
        m.SystemNr = 1;
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture is destroyed.
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }
    trev::TesterModel m;
    std::vector<std::string> meldungen;
};

TEST_F(Bereichseditor, RowsFilesAndTheClose)
{
    m.AktSystem.OptiText[1] = "Länge, kurz";
    m.AktSystem.OptiVon[1] = 1;
    m.AktSystem.OptiBis[1] = 12;
    m.AktSystem.OptiSchritt[1] = 1;
    m.AktSystem.OptiVon[3] = 1;
    m.AktSystem.OptiBis[3] = 5;
    m.AktSystem.OptiSchritt[3] = 1;
    trev::Bereichseditor e(m);
    e.Laden();
    EXPECT_EQ(e.zeilen[1].anzahl, " 12");
    EXPECT_EQ(e.zeilen[2].anzahl, " 0");
    // 12 values of row 1 times 5 of row 3; rows that count 0 are left out of the product.
    EXPECT_EQ(e.Z, "Z= 60");

    EXPECT_EQ(e.setzeName("my.file"), "MY");
    EXPECT_EQ(e.setzeName("abcdefghij"), "ABCDEFGH");
    EXPECT_EQ(e.setzeName("a/b"), "A");
    e.setzeName("");
    e.SpeichernAls();
    EXPECT_EQ(meldungen.back(), "Bitte einen Namen in das Textfeld eintragen !");

    e.setzeName("kurz");
    e.SpeichernAls();
    EXPECT_TRUE(std::filesystem::exists("TREVALON/SYS1/KURZ.OPR"));
    EXPECT_EQ(e.dateien, std::vector<std::string>{"KURZ"});
    EXPECT_EQ(e.gewaehlt, 0);
    EXPECT_EQ(m.OprName, "KURZ");

    // Reopening with the file in use shows the file's rows, not the record's.
    m.AktSystem.OptiBis[1] = 99;
    // A second editor on the same model: OprName still names KURZ, so its 12 must win over the 99
    // just set.
    trev::Bereichseditor wieder(m);
    wieder.Laden();
    EXPECT_EQ(wieder.zeilen[1].bis, " 12");
    EXPECT_EQ(wieder.zeilen[1].text, "Länge, kurz");

    wieder.Leeren(3);
    EXPECT_TRUE(wieder.undoSichtbar);
    wieder.Bereinigen();
    EXPECT_EQ(wieder.zeilen[3].text, "");
    wieder.Schliessen();
    // Closing writes the rows into the record: the file's 12 replaces 99, and the row emptied
    // above arrives with step 0. The read below shows that the system on disk was updated too.
    EXPECT_EQ(m.AktSystem.OptiBis[1], 12);
    EXPECT_EQ(m.AktSystem.OptiSchritt[3], 0);
    trev::SystemSatz gelesen;
    trev::LiesSystem(m, "", 1, gelesen, false);
    EXPECT_EQ(gelesen.OptiBis[1], 12);

    wieder.name = "NIX";
    wieder.Loeschen();
    EXPECT_EQ(meldungen.back(), "Diese Datei existiert nicht..");
    wieder.name = "KURZ";
    wieder.Loeschen();
    EXPECT_FALSE(std::filesystem::exists("TREVALON/SYS1/KURZ.OPR"));
    // Deleting the file in use also clears the model's reference to it.
    EXPECT_EQ(m.OprName, "");
    EXPECT_TRUE(wieder.dateien.empty());

    // The system editor's "Stops deaktivieren": O9 and OA emptied, the editor closes by itself.
    m.StopsDeaktivieren = 1;
    m.AktSystem.OptiVon[9] = 3;
    trev::Bereichseditor stops(m);
    stops.Laden();
    EXPECT_TRUE(stops.sofortSchliessen);
    stops.Schliessen();
    EXPECT_EQ(m.AktSystem.OptiVon[9], 0);
    EXPECT_EQ(m.StopsDeaktivieren, 0);
}

}  // namespace
