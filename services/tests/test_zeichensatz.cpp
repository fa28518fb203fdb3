// The element fonts and the recursive file search.
#include "services/zeichensatz.h"

#include "core/settings_globals.h"
#include "core/testing/program_folder_test.h"

#include <filesystem>

namespace {

class ZeichensatzTest : public vxtest::ProgramFolderTest {
protected:
    // The hooks set by a test refer to its local variables, so they are emptied before the next
    // test could call them.
    void TearDown() override
    {
        tix::ResetZeichensatz();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ZeichensatzTest, EachElementHasItsFontAndOnlyTheInfoWindowRelaysOut)
{
    int layouts = 0;
    tix::infofelder_alle = [&] { ++layouts; };
    bool abbrechen = false;
    tix::SchriftDialog = [&](tix::SchriftSatz& s) {
        s.Name = "Courier " + std::to_string(int(s.Groesse));
        s.Fett = 1;
        return !abbrechen;
    };
    // Indexed by element number; elements 1 and 2 lead to Schrift3 and Schrift2, so the order is
    // not that of the names.
    tix::SchriftSatz* erwartet[] = {&tix::Schrift1, &tix::Schrift3, &tix::Schrift2, &tix::Schrift4, &tix::ListenFont};
    for (int16_t e = 0; e <= 4; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(tix::ElementSchrift(e), erwartet[e]);
        // A different size for each element, 8 to 12, ends up in the name ("Courier 10" for
        // element 2) and so proves that the dialog was given that element's font.
        erwartet[e]->Groesse = float(8 + e);
        EXPECT_TRUE(tix::zeichensatz_waehlen(e));
        EXPECT_EQ(erwartet[e]->Name, "Courier " + std::to_string(8 + e));
        EXPECT_EQ(erwartet[e]->Fett, 1);
    }
    // Five fonts were chosen, but only element 0 calls for a new layout.
    EXPECT_EQ(layouts, 1);
    abbrechen = true;
    tix::Schrift1.Name = "Arial";
    EXPECT_FALSE(tix::zeichensatz_waehlen(0));
    EXPECT_EQ(tix::Schrift1.Name, "Arial");
    EXPECT_EQ(layouts, 1);
    EXPECT_FALSE(tix::zeichensatz_waehlen(5));
    EXPECT_EQ(tix::ElementSchrift(-1), nullptr);
}

TEST_F(ZeichensatzTest, FolderSearchWalksEveryLevelAndMatchesAnyCase)
{
    writeFile("daten/a.ASC", "");
    writeFile("daten/b.txt", "");
    writeFile("daten/BASF/20240105.asc", "");
    writeFile("daten/BASF/tief/x.Asc", "");
    writeFile("daten/Allianz/y.asc", "");
    writeFile("aussen.asc", "");
    // The link leads back to a folder above itself; a search that followed it would go round in
    // circles.
    std::filesystem::create_directory_symlink(folder() + "daten", folder() + "daten/BASF/schleife");
    // The entry already present shows that the search appends and doesn't clear the list.
    std::vector<std::string> liste = {"schon da"};
    tix::ordner_durchsuchen("daten", "*.asc", liste);
    EXPECT_EQ(liste, (std::vector<std::string>{"schon da", "daten/a.ASC", "daten/Allianz/y.asc",
                                               "daten/BASF/20240105.asc", "daten/BASF/tief/x.Asc"}));
    liste.clear();
    tix::ordner_durchsuchen("fehlt", "*", liste);
    EXPECT_TRUE(liste.empty());
}

}  // namespace
