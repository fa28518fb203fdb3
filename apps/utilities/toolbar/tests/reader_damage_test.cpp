// The toolbar editor's definition and texts files, read as tolvik32 reads them, on tables of
// damaged files: each named once and kept aside before a save can replace it, a file past what
// its format can hold not read, a valid one and a long legitimate one read without a word.
#include "apps/utilities/toolbar/toolbar_editor.h"
#include "apps/utilities/toolbar/toolbar_window.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "formats/toolbar_datei.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ToolbarLesen : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        ProgramFolderTest::TearDown();
    }
    // The editor as tolvik32 starts it, on the folder's files.
    util::Toolbareditor laden()
    {
        util::Toolbareditor e("");
        util::LesebefundeMelden(e);
        e.Laden();
        return e;
    }
    std::vector<std::string> hinweise;
};

// A definition: the count, then the icons of the places, one a line with a blank in front.
std::string definition(const std::vector<std::string>& icons)
{
    std::string t = " " + std::to_string(icons.size()) + "\r\n";
    for (const std::string& i : icons) t += " " + i + "\r\n";
    return t;
}

TEST_F(ToolbarLesen, EachDamagedDefinitionIsNamedOnceAndKeptAside)
{
    std::vector<std::string> voll;
    for (int i = 1; i <= 51; ++i) voll.push_back(std::to_string(i));
    const std::string gut = definition({"7", "12", "0", "130"});
    util::Toolbareditor e("");
    vxtest::PruefeLeseschaeden(folder() + "Rtool1.def", {
        {"four places", gut, nullptr},
        {"every place of the bar", definition(voll), nullptr},
        {"an icon INF", definition({"7", "INF", "0"}), "Zeile 3: INF"},
        {"an icon 1e39", definition({"7", "1e39", "0"}), "Zeile 3: 1e39 ist zu groß"},
        {"an icon NaN", definition({"NaN", "12"}), "Zeile 2: NaN"},
        {"an icon 70000", definition({"7", "70000"}), "Zeile 3: 70000"},
        {"letters for an icon", definition({"7", "zwoelf"}), "Zeile 3: zwoelf ist keine Zahl"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past every place of a bar", gut + std::string(formats::kToolbarDefinitionBytes, '1') + "\r\n",
         "größer, als sie sein kann"},
    }, [&] { e = laden(); }, hinweise);

    // The values after a refused one are read; the refused place stays a gap.
    writeFile("Rtool1.def", definition({"7", "1e39", "12"}));
    tix::ResetDateiMeldungen();
    e = laden();
    EXPECT_EQ(e.plaetze[0][0], 7);
    EXPECT_EQ(e.plaetze[0][1], 0);
    EXPECT_EQ(e.plaetze[0][2], 12);
}

TEST_F(ToolbarLesen, EachDamagedTextsFileIsNamedOnceAndALongOneIsReadWhole)
{
    const std::string gut = "3\r\nEins\r\n\"Zwei, drei\"\r\nVier\r\n";
    std::string lang = "130\r\n";
    for (int i = 1; i <= 130; ++i) lang += std::string(1000, 't') + std::to_string(i % 10) + "\r\n";
    util::Toolbareditor e("");
    vxtest::PruefeLeseschaeden(folder() + "Rtool.txt", {
        {"three texts", gut, nullptr},
        {"every icon's text, each a thousand characters", lang, nullptr},
        {"a count INF", "INF\r\nEins\r\n", "Zeile 1: INF"},
        {"a control character in a text", "2\r\nEi\x02ns\r\nZwei\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside the last text", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past every icon's text", gut + std::string(formats::ToolbarTexteBytes(130), 'x') + "\r\n",
         "größer, als sie sein kann"},
    }, [&] { e = laden(); }, hinweise);

    writeFile("Rtool.txt", lang);
    tix::ResetDateiMeldungen();
    e = laden();
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    EXPECT_EQ(e.texte[129], std::string(1000, 't') + "0");
}

}  // namespace
