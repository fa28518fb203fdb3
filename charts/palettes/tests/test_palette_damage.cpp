#include "charts/palettes/palette_table.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/file_system.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string mitFarben(std::initializer_list<std::pair<int, int32_t>> werte, std::size_t saetze = 1)
{
    std::string b(tix::kPalettenSatzBytes * saetze, '\0');
    for (auto [e, v] : werte) std::memcpy(&b[static_cast<std::size_t>(e) * 4], &v, 4);
    return b;
}

class PaletteDamageTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetPaletten();
        tix::SetHinweisHook([this](const std::string& t) { hinweise_.push_back(t); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook({});
        tix::ResetPaletten();
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> hinweise_;
};

// A palette cut short of its record would paint its missing colours black, one of NUL bytes or
// junk all of them or in colours no window has: it is named once and kept aside, and the window
// keeps its colours; a file of more records than the one used is read.
TEST_F(PaletteDamageTest, ACutPaletteIsNamedOnceAndNotRead)
{
    const std::string gut = mitFarben({{1, 0x0000FF}, {130, 0x123456}});
    // As palette_schreiben spells it; the load asks for DEFAULT.PAL.
    vxtest::PruefeLeseschaeden(folder() + "DEFAULT.pal", {
        {"one record", gut, nullptr},
        {"a hundred records, the first one used", mitFarben({{1, 0x0000FF}}, 100), nullptr},
        {"cut inside its record", gut.substr(0, 300), "gekürzt (300 von 524 Bytes)"},
        {"empty", "", "gekürzt (0 von 524 Bytes)"},
        {"one byte short", gut.substr(0, 523), "gekürzt (523 von 524 Bytes)"},
        {"system colours", mitFarben({{1, int32_t(0x8000000F)}, {2, 0xFFFFFF}}), nullptr},
        {"NUL bytes", std::string(tix::kPalettenSatzBytes, '\0'), "sie hält keine Farbe (lauter Nullbytes)"},
        {"junk", std::string(tix::kPalettenSatzBytes, '\x5a'), "sie hält Werte, die keine Farben sind"},
        {"one colour of junk", mitFarben({{1, 0x0000FF}, {77, 0x12345678}}), "sie hält Werte, die keine Farben sind"},
    }, [] { tix::Ladepalette("DEFAULT", 2); }, hinweise_);

    // The slot keeps what it held; a cut window palette falls back to DEFAULT.PAL.
    tix::Paletten[2][1] = 0x00AA00;
    writeFile("DEFAULT.pal", gut.substr(0, 300));
    tix::Ladepalette("DEFAULT", 2);
    EXPECT_EQ(tix::palettenfarbe(2, 1), 0x00AA00);
    writeFile("DEFAULT.pal", gut);
    writeFile("SETUP3.pal", mitFarben({{1, 0x00FF00}}).substr(0, 100));
    tix::Ladepalette("SETUP3", 3);
    EXPECT_EQ(tix::palettenfarbe(3, 1), 0x0000FF);
    EXPECT_EQ(tix::palettenfarbe(3, 130), 0x123456);
    ASSERT_EQ(hinweise_.size(), 1u);
    EXPECT_NE(hinweise_[0].find("SETUP3.pal"), std::string::npos) << hinweise_[0];
}

// A sound palette followed by far more than any palette file holds: its colours are read, the
// file as found is kept aside and named once, and the file holds its record again. Past the
// record by up to the bytes older files left there, it is read without a word.
TEST_F(PaletteDamageTest, APaletteFollowedByJunkKeepsItsColoursAndOnlyThem)
{
    const std::string gut = mitFarben({{1, 0x0000FF}, {130, 0x123456}});
    struct Fall {
        const char* was;
        std::size_t dazu;  // junk bytes after the record
        bool genannt;
    };
    const Fall faelle[] = {{"64 KB of junk", 64 * 1024, false}, {"a byte more", 64 * 1024 + 1, true}, {"junk to 3 MB", 3000000 - gut.size(), true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::string inhalt = gut;
        for (std::size_t i = 0; i < f.dazu; ++i) inhalt += static_cast<char>((i * 131 + 7) % 251);
        writeFile("SETUP4.pal", inhalt);
        core::fs::Remove(folder() + "SETUP4.pal.verworfen");
        tix::ResetDateiMeldungen();
        hinweise_.clear();
        tix::Paletten[4][1] = 0x00AA00;
        tix::Ladepalette("SETUP4", 4);
        EXPECT_EQ(tix::palettenfarbe(4, 1), 0x0000FF);
        EXPECT_EQ(tix::palettenfarbe(4, 130), 0x123456);
        if (!f.genannt) {
            EXPECT_TRUE(hinweise_.empty());
            EXPECT_EQ(readFile("SETUP4.pal"), inhalt);
            continue;
        }
        ASSERT_EQ(hinweise_.size(), 1u);
        EXPECT_NE(hinweise_[0].find("SETUP4.pal (Farbpalette) ist mit " + std::to_string(inhalt.size()) + " Bytes weit länger"), std::string::npos)
            << hinweise_[0];
        EXPECT_EQ(readFile("SETUP4.pal.verworfen"), inhalt);
        EXPECT_EQ(readFile("SETUP4.pal"), gut);
        // Read again, the file is a palette as the program writes it.
        hinweise_.clear();
        tix::ResetDateiMeldungen();
        tix::Ladepalette("SETUP4", 4);
        EXPECT_TRUE(hinweise_.empty());
    }
}

}  // namespace
