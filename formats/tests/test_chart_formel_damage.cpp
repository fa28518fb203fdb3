#include "formats/chart_set_datei.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/read_report.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ChartFormelDamageTest : public vxtest::ProgramFolderTest {};

// The chart set's user formulas named on each kind of damage, once, with the file kept aside;
// two formulas and twelve of the longest form give no word.
TEST_F(ChartFormelDamageTest, TheUserFormulaFileNamesEachDamageOnce)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string gut = "\"RSI\"\r\n\"RSI(C,14)\"\r\n\"MA\"\r\n\"MA(C,20)\"\r\n";
    // A name is typed into a field as long as a formula's.
    std::string lang;
    for (int k = 1; k <= 12; ++k) lang += "\"" + std::string(32767, static_cast<char>('A' + k)) + "\"\r\n\"" + std::string(32767, 'C') + "\"\r\n";
    formats::ChartFormeln g;
    vxtest::PruefeLeseschaeden(folder() + "DAX.US1", {
        {"two formulas", gut, nullptr},
        {"twelve names and formulas at their longest", lang, nullptr},
        {"control characters in a name", vxtest::MitZeile(gut, 3, "\"M\x01" "A\""), "Zeile 3: der Text enthält Steuerzeichen"},
        {"NUL bytes in a formula", vxtest::MitZeile(gut, 2, "\"RSI(C," + std::string(20, '\0') + "14)\""), "Zeile 2"},
        {"cut inside a line", gut.substr(0, gut.size() - 4), "gekürzt"},
        {"grown past twelve formulas", lang + std::string(4000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        core::Lesebericht l(formats::ChartFormelDateiName(folder() + "DAX.SE1"), formats::kChartFormelBytes);
        g = formats::LiesChartFormelDatei(l);
        tix::LeseberichtMelden(l, "Benutzerformeln", tix::LeseFolge::WerteErsetzt);
    }, hinweise);

    // A refused name stays empty, the pairs after it are read.
    writeFile("DAX.US1", vxtest::MitZeile(gut, 3, "\"M\x01" "A\""));
    core::Lesebericht l(formats::ChartFormelDateiName(folder() + "DAX.SE1"), formats::kChartFormelBytes);
    g = formats::LiesChartFormelDatei(l);
    EXPECT_TRUE(g.Name[2].empty());
    EXPECT_EQ(g.Text[2], "MA(C,20)");
    EXPECT_EQ(g.Name[1], "RSI");
    tix::SetHinweisHook({});
}

}  // namespace
