#include "charts/chart_record.h"
#include "charts/trading_system.h"

#include "core/boxes.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "formats/handelssystem_datei.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TradingSystemDamageTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetChartFenster();
        tix::SetHinweisHook([this](const std::string& t) { hinweise_.push_back(t); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook({});
        tix::ResetChartFenster();
        ProgramFolderTest::TearDown();
    }

    static std::string dateiText(const formats::Handelssystemdatei& hs)
    {
        std::string text;
        for (const auto& line : formats::HSystemZeilen(hs)) text += line + "\r\n";
        return text;
    }
    static formats::Handelssystemdatei muster()
    {
        formats::Handelssystemdatei hs;
        for (int i = 1; i <= formats::kHSFormelZeilen; ++i) hs.Formeln[i] = "F" + std::to_string(i) + "(C,1)";
        hs.Chartarten = "1234";
        hs.Kuerzel = "TRND";
        hs.Stops[1][1] = {-1, 1, 1.5f, 0};
        hs.Stops[2][7] = {-1, 0, 22.3f, 0};
        return hs;
    }

    std::vector<std::string> hinweise_;
};

// A chart window's trading system on each kind of damage: the file is named once with what is
// wrong and kept aside; the sample and one of sixteen formulas at their longest give no word.
TEST_F(TradingSystemDamageTest, AChartsTradingSystemFileNamesEachDamageOnce)
{
    const std::string gut = dateiText(muster());
    formats::Handelssystemdatei lang = muster();
    for (int i = 1; i <= formats::kHSFormelZeilen; ++i) lang.Formeln[i] = std::string(32767, static_cast<char>('a' + i));
    lang.Kopfzeile = std::string(250, 'K');
    const std::string langText = dateiText(lang);
    // Lines 1-3 texts, 4-19 formulas, 20 chart kinds, 21 short code, then ON, PZ, P1, P2 per stop.
    vxtest::PruefeLeseschaeden(folder() + "TRND.HS1", {
        {"the sample", gut, nullptr},
        {"sixteen formulas at their longest", langText, nullptr},
        {"1e39 as a P1", vxtest::MitZeile(gut, 24, " 1e39"), "Zeile 24: 1e39 ist zu groß"},
        {"NaN as a P2", vxtest::MitZeile(gut, 25, "NaN"), "Zeile 25"},
        {"INF as a P1", vxtest::MitZeile(gut, 28, "INF"), "Zeile 28"},
        {"an ON past 16 bits", vxtest::MitZeile(gut, 22, " 70000"), "Zeile 22: 70000 ist zu groß"},
        {"control characters in a formula", vxtest::MitZeile(gut, 6, std::string("MA(C,\x01 20)")), "Zeile 6: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its bound", langText + std::string(200000, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        tix::ChartFenster[2].HSDatei = "TRND.HS1";
        tix::LiesListe(2, 1);
    }, hinweise_);

    // A refused value keeps the one in force and the cells after it are read.
    writeFile("TRND.HS1", vxtest::MitZeile(gut, 24, " 1e39"));
    tix::HSStops[2][1][1].P1 = 4.5f;
    tix::ChartFenster[2].HSDatei = "TRND.HS1";
    tix::LiesListe(2, 1);
    EXPECT_EQ(tix::HSStops[2][1][1].P1, 4.5f);
    EXPECT_EQ(tix::HSStops[2][1][1].PZ, 1);
    EXPECT_EQ(tix::HSStops[2][2][7], (formats::HSStopZelle{-1, 0, 22.3f, 0}));
    EXPECT_EQ(tix::SystemFormeln[2][16], "F16(C,1)");

    // The longest file is read whole.
    writeFile("TRND.HS1", langText);
    tix::LiesListe(2, 1);
    EXPECT_EQ(tix::SystemFormeln[2][16], std::string(32767, 'q'));
    EXPECT_EQ(tix::ChartFenster[2].Kuerzel, "TRND");
}

}  // namespace
