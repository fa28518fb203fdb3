// btrans.ini, read once for the main program's slots and the feed adapter's channels.
#include "core/boxes.h"
#include "core/btrans_ini.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

namespace {

using BtransIniTest = vxtest::ProgramFolderTest;

// What each reader takes from a valid file: the numbers at the start of lines 1 and 2, the
// file's third and fourth items; a 0 or a missing value gives none.
TEST_F(BtransIniTest, TheSlotsAreTheFirstTwoLinesAndTheChannelsTheThirdAndFourthItems)
{
    using O = std::optional<int16_t>;
    struct Fall {
        const char* inhalt;
        O slot, datenSlot, kanal, datenKanal;
    };
    const Fall faelle[] = {
        {"27\r\n28\r\n29\r\n30\r\n", 27, 28, 29, 30},
        {"1,2,5,7\r\n", 1, std::nullopt, 5, 7},
        {"1,2,5,7\r\n30\r\n", 1, 30, 5, 7},
        {"1,2\r\n", 1, std::nullopt, std::nullopt, std::nullopt},
        {"0\r\n5\r\n0\r\n-3\r\n", std::nullopt, 5, std::nullopt, -3},
        {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        writeFile("btrans.ini", f.inhalt);
        const tix::BtransKanaele k = tix::LiesBtransIni();
        EXPECT_EQ(k.slot, f.slot);
        EXPECT_EQ(k.datenSlot, f.datenSlot);
        EXPECT_EQ(k.kanal, f.kanal);
        EXPECT_EQ(k.datenKanal, f.datenKanal);
    }
}

// Each kind of damage is named once and the file kept aside; a number no slot can hold gives
// none, so the default stays in force, and the numbers after it are read.
TEST_F(BtransIniTest, ADamagedFileIsNamedAndItsOtherNumbersRead)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "btrans.ini", {
        {"four numbers", "27\r\n27\r\n28\r\n28\r\n", nullptr},
        {"a slot 1e40", "1e40\r\n27\r\n28\r\n28\r\n", "Zeile 1: 1e40 ist zu groß"},
        {"a slot 70000", "27\r\n70000\r\n", "Zeile 2: 70000 ist zu groß"},
        {"a channel in letters", "27\r\n27\r\nabc\r\n28\r\n", "Zeile 3: abc"},
        {"a channel NaN", "27,27,28,NaN\r\n", "NaN"},
        {"a control character", "27\r\n2\x01" "7\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(4 * 64 + 1, '1'), "größer, als sie sein kann"},
    }, [] { tix::LiesBtransIni(); }, hinweise);
    tix::SetHinweisHook({});
    writeFile("btrans.ini", "1e40\r\n27\r\n28\r\n29\r\n");
    const tix::BtransKanaele k = tix::LiesBtransIni();
    EXPECT_FALSE(k.slot.has_value());
    EXPECT_EQ(k.datenSlot, std::optional<int16_t>(27));
    EXPECT_EQ(k.kanal, std::optional<int16_t>(28));
    EXPECT_EQ(k.datenKanal, std::optional<int16_t>(29));
}

}  // namespace
