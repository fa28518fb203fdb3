#include "core/print_start_files.h"
#include "core/protocol_log.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"

#include <array>
#include <string>
#include <vector>

namespace {

class PrintStartFilesTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetPrintStartFiles();
        tix::DruckRand = {0.1f, 0.13f, 0.15f, 0.07f};
    }
    void TearDown() override
    {
        tix::ResetPrintStartFiles();
        tix::ResetStartupTables();
        ProgramFolderTest::TearDown();
    }
    bool logHas(const std::string& text) const
    {
        for (const auto& l : logLines())
            if (l.size() > 9 && l.substr(9) == text) return true;
        return false;
    }
};

TEST_F(PrintStartFilesTest, DruckerIniRules)
{
    struct Fall {
        const char* inhalt;
        std::array<float, 4> raender;
        bool korrigiert;
        std::array<int16_t, 2> raster;
    };
    const std::vector<Fall> faelle = {
        {"0.1\r\n0.9\r\n0.1\r\n0.9\r\n", {0.1f, 0.1f, 0.1f, 0.1f}, false, {1, 1}},
        {"0\r\n1\r\n0\r\n1\r\n", {0.1f, 0.1f, 0.1f, 0.1f}, false, {1, 1}},
        {"0.6\r\n0.5\r\n0.1\r\n0.9\r\n", {0.1f, 0.2f, 0.3f, 0.4f}, true, {1, 1}},
        {"0.1\r\n0.9\r\n0.5\r\n0.4\r\n", {0.1f, 0.2f, 0.3f, 0.4f}, true, {1, 1}},
        {" .2 \r\n .7\r\n.05\r\n.95\r\n 2\r\n 3\r\n", {0.2f, 0.3f, 0.05f, 0.05f}, false, {2, 3}},
    };
    for (const auto& f : faelle) {
        tix::ResetProtokoll();
        tix::ProtokollAn = 1;
        tix::DruckRaster = {4, 4};
        writeFile("drucker.ini", f.inhalt);
        tix::HolDrucker();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(tix::DruckRand[i], f.raender[i], 1e-6) << f.inhalt << i;
        EXPECT_EQ(logHas("Unsinnige Druckeinstellungen korrigiert"), f.korrigiert) << f.inhalt;
        EXPECT_EQ(tix::DruckRaster, f.raster) << f.inhalt;
    }
}

TEST_F(PrintStartFilesTest, NoDruckerIniZeroesMarginsKeepsGrid)
{
    tix::DruckRaster = {2, 5};
    tix::HolDrucker();
    EXPECT_EQ(tix::DruckRand, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(tix::DruckRaster, (std::array<int16_t, 2>{2, 5}));
}

TEST_F(PrintStartFilesTest, FaxTexteFromShortFileKeepRest)
{
    for (auto& t : tix::FaxTexte) t = "alt";
    writeFile("FaxText.TXT", "Firma, Stra\xDF" "e\r\nZeile 2\nZeile 3\r\n");
    tix::HolFaxTexte();
    EXPECT_EQ(tix::FaxTexte[0], "Firma, Straße");
    EXPECT_EQ(tix::FaxTexte[1], "Zeile 2");
    EXPECT_EQ(tix::FaxTexte[2], "Zeile 3");
    for (int i = 3; i < 9; ++i) EXPECT_EQ(tix::FaxTexte[i], "alt");
}

TEST_F(PrintStartFilesTest, ChartsetNamesAndElapsedLog)
{
    tix::lies_setname = [](int16_t n) {
        core::clock::Advance(1);
        return n == 7 ? std::string("DAX, Intraday") : std::string();
    };
    tix::HolChartsetnames();
    EXPECT_EQ(tix::ChartsetNamen[7], "DAX, Intraday");
    EXPECT_EQ(tix::ChartsetNamen[50], "");
    EXPECT_TRUE(logHas("Setnames 50"));
}

}  // namespace
