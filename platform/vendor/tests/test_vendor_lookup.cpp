/*
 * Checks the default vendor services, their replacement at run time and the Trans name helpers.
 * The services and flags are process-wide, so the fixture resets them after each test; otherwise
 * an installed replacement would answer in the next one.
 */
#include "platform/vendor/vendor_lookup.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace platform::vendor;

class VendorLookupTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, which a reset at the end of the test body would not.
    void TearDown() override { ResetVendor(); }
};

TEST_F(VendorLookupTest, StandInAnswersNotAvailable)
{
    EXPECT_FALSE(Dienste().KeyTreeSelect().verfuegbar);
    EXPECT_EQ(Dienste().KeyTreeSelect().keycode, 0u);
    InstrumentSatz satz;
    // Preset values show which outputs a failed call touches: the instrument keeps its name, while
    // the job number 99 below is set to 0.
    satz.name = "alt";
    EXPECT_FALSE(Dienste().KeycodeText(0x1234, satz));
    EXPECT_EQ(satz.name, "alt");
    EXPECT_FALSE(Dienste().OptionEditorAusfuehren());
    int32_t auftrag = 99;
    EXPECT_EQ(Dienste().TransAnfordern("A:BAY=1", auftrag), 0);
    EXPECT_EQ(auftrag, 0);
    EXPECT_EQ(Dienste().TransAnfrage(1), nullptr);
    EXPECT_FALSE(Dienste().TransHistoryAusStamm(1, 0, 0, 20000, 0));
}

TEST_F(VendorLookupTest, InstalledServicesReplaceTheStandInUntilReset)
{
    // Overrides a single method, so the other answers must come from the base class.
    struct Fest : VendorDienste {
        KeyTreeErgebnis KeyTreeSelect() override { return {true, 0xABCDu, 3}; }
    };
    SetzeVendorDienste(std::make_unique<Fest>());
    EXPECT_TRUE(Dienste().KeyTreeSelect().verfuegbar);
    EXPECT_EQ(Dienste().KeyTreeSelect().keycode, 0xABCDu);
    // What the replacement does not override still answers "not available".
    EXPECT_FALSE(Dienste().OptionEditorAusfuehren());
    TransPuffern = 1;
    ResetVendor();
    EXPECT_FALSE(Dienste().KeyTreeSelect().verfuegbar);
    EXPECT_EQ(TransPuffern, 0);
}

TEST_F(VendorLookupTest, TransNameHelpers)
{
    // Only the first colon goes; a later one stays in the name.
    EXPECT_EQ(ohne_doppelpunkt("ETR:BAY:X"), "ETRBAY:X");
    EXPECT_EQ(ohne_doppelpunkt("BAY"), "BAY");
    EXPECT_EQ(trans_symbol("EU0009652759", 0), "EU009652759");
    EXPECT_EQ(trans_symbol("BAY", 0), "BAY");
    // The first "000" loses one zero, giving X00Y, and 7 is appended as two digits. A number of 0
    // appends nothing, as in the lines above.
    EXPECT_EQ(trans_symbol("X000Y", 7), "X00Y07");
    EXPECT_EQ(trans_symbol("F", 12), "F12");
    EXPECT_EQ(trans_symbol("AB000C", 3), "AB00C03");
    EXPECT_EQ(trans_symbol("A000000", 0), "A00000");  // only the first "000"

    std::set<std::string> belegt = {"ETRBAY", "ETRBAY1", "ETRBAY2"};
    // The bare name and the counters 1 and 2 are taken, so the search stops at 3.
    EXPECT_EQ(freier_dateiname("ETR:BAY", [&](const std::string& n) { return belegt.count(n) > 0; }), "ETRBAY3");
    EXPECT_EQ(freier_dateiname("ETR:BAY", [](const std::string&) { return false; }), "ETRBAY");
    EXPECT_EQ(freier_dateiname("ETR:BAY", [](const std::string&) { return true; }), "");
}

}  // namespace
