#include "platform/broker/sim_broker.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/read_report.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SimScriptDamageTest : public vxtest::ProgramFolderTest {};

// The simulated broker's script as the order bridge reads it: each kind of damage named once and
// the file kept aside, the points that cannot be read passed over; a day of points reads whole.
TEST_F(SimScriptDamageTest, TheScriptNamesEachDamageOnceAndPassesTheBadPointsOver)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string gut = "' Testlauf\r\n0;ES;4711.5\r\n250;FDAX;18000;3\r\n500;FDAX;18001.5;1\r\n";
    std::string tag;
    for (int i = 0; i < 864000; ++i) tag += std::to_string(i * 100) + ";FDAX;18000.5;3\r\n";
    std::vector<platform::broker::Skriptpunkt> punkte;
    const auto lies = [&] {
        punkte = platform::broker::LiesSkript(folder() + "brokersim.txt", [](const core::Lesebericht& l) {
            tix::LeseberichtMelden(l, "Skript des simulierten Brokers", tix::LeseFolge::ZeilenUebergangen);
        });
    };
    vxtest::PruefeLeseschaeden(folder() + "brokersim.txt", {
        {"three points and a comment", gut, nullptr},
        {"a day of points", tag, nullptr},
        {"1e39 as a price", vxtest::MitZeile(gut, 3, "250;FDAX;1e39;3"), "Zeile 3: 1e39 ist zu groß"},
        {"NaN as a price", vxtest::MitZeile(gut, 2, "0;ES;NaN"), "Zeile 2: NaN"},
        {"INF as a size", vxtest::MitZeile(gut, 4, "500;FDAX;18001.5;INF"), "Zeile 4: INF"},
        {"a control character in a symbol", vxtest::MitZeile(gut, 3, "250;FD\x01" "AX;18000;3"), "Zeile 3: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 5), "gekürzt"},
        {"grown past a day of points", tag + std::string(864000 * 64 - tag.size() + 10, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);

    // The count is of the points taken: the bad one is passed over, the rest kept in order.
    writeFile("brokersim.txt", vxtest::MitZeile(gut, 3, "250;FDAX;1e39;3"));
    lies();
    ASSERT_EQ(punkte.size(), 2u);
    EXPECT_EQ(punkte[0].symbol, "ES");
    EXPECT_EQ(punkte[1].ms, 500);
    EXPECT_DOUBLE_EQ(punkte[1].preis, 18001.5);
    writeFile("brokersim.txt", tag);
    lies();
    ASSERT_EQ(punkte.size(), 864000u);
    EXPECT_EQ(punkte.back().ms, 86399900);
    tix::SetHinweisHook({});
}

}  // namespace
