/*
 * Tests the real-time run of Vudi: the cycle of the signal mode button and the repeated
 * calculation on new quotes. The run test writes quotes and a line file into a test folder, then
 * steps the run by hand with a fixed clock and two quote pointers. Signals leave through a
 * callback that collects them, so the test can count how often one is handed on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/runtime/clock.h"
#include "data/testing/quote_folder_test.h"
#include "systems/vudi/tests/vudi_testdaten.h"
#include "systems/vudi/vudi_echtzeit.h"
#include "systems/vudi/vudi_kurse.h"

namespace {

using namespace vudi;

// The cycle runs from off over MAN (1) and AUTO (2) to TEST and back to off (0). An empty caption
// counts as off, an unknown one yields an empty text.
TEST(VudiEchtzeitModus, ButtonCycle)
{
    EXPECT_EQ(NaechsterSignalModus("&AUS").Text, "MAN");
    EXPECT_EQ(NaechsterSignalModus("").Modus, 1);
    EXPECT_EQ(NaechsterSignalModus("MAN").Modus, 2);
    EXPECT_EQ(NaechsterSignalModus("MAN").Farbe, 0x00FF00u);
    EXPECT_EQ(NaechsterSignalModus("AUTO").Text, "TEST");
    EXPECT_EQ(NaechsterSignalModus("TEST").Modus, 0);
    EXPECT_EQ(NaechsterSignalModus("x").Text, "");
}

class VudiEchtzeitLauf : public vxtest::QuoteFolderTest {};

TEST_F(VudiEchtzeitLauf, ReRunsOnlyOnNewQuotesAndHandsEachSignalOnOnce)
{
    const int16_t wp = NeuesWertpapier("VUDIRT", vudi_test::MinutenGeometrie());
    vudi_test::SchreibeWelle(wp, kMontag);
    std::filesystem::create_directories(folder() + "Userdata/Vudi");
    writeFile("Userdata/Vudi/T.LIN", vudi_test::LinienText(kMontag));
    VudiDaten w;
    VudiLaufKontext k{w};
    k.VudiNr = 4;
    k.WPNr = wp;
    k.KursQuelle = 1;
    k.Manuell = 1;
    k.LinienDatei = "T.LIN";
    k.ErsterTag = static_cast<int32_t>(kMontag);
    const float werte[28] = {0, 0, 0, 1, 1, 2, 1, 1, 10, 9, 17, 50, 0, 0, 0, 3, 3, 0, 0, 1, 30, 0, 0, 0, 0, 0, 0, 0};
    // Slot 0 of the table is a filler, so index q is the same in both arrays.
    for (int q = 1; q <= 27; ++q)
        k.Von[q] = werte[q];
    k.LadeKursreihe = LadeKursreihe;
    std::vector<VudiSignal> gesendet;
    k.SignalWeitergabe = [&](const VudiSignal& s) { gesendet.push_back(s); };
    k.ErlaubtesSignalmodus = 2;
    // Start before the day's trading: every signal of the day is new.
    core::clock::SetFixed(kMontag + 1 + 8.0 / 24, 1000);
    VudiEchtzeit e;
    EchtzeitStarten(k, e);
    EXPECT_TRUE(w.SignaleZeigen);
    // 16.5 / 24 is 16:30 on the day after kMontag; the signal text checked below carries this
    // clock time.
    core::clock::SetFixed(kMontag + 1 + 16.5 / 24, 1000);
    bool gerechnet = false;
    auto zeilen = EchtzeitSchritt(k, e, 10, 20, &gerechnet);
    EXPECT_TRUE(gerechnet);
    EXPECT_FALSE(zeilen.empty());
    ASSERT_EQ(gesendet.size(), 1u);  // the newest signal of the re-run
    EXPECT_EQ(gesendet[0].Text.substr(0, 2), "O=");
    EXPECT_NE(gesendet[0].Text.find(";Q=VUDI4;T=16:30:00"), std::string::npos) << gesendet[0].Text;
    // Same pointers: nothing computed; moved pointers: the same signal is not handed on again.
    zeilen = EchtzeitSchritt(k, e, 10, 20, &gerechnet);
    EXPECT_FALSE(gerechnet);
    EXPECT_TRUE(zeilen.empty());
    // Moving one of the two pointers is enough to compute again.
    EchtzeitSchritt(k, e, 11, 20, &gerechnet);
    EXPECT_TRUE(gerechnet);
    EXPECT_EQ(gesendet.size(), 1u);
    EchtzeitStoppen(k, e);
    EchtzeitSchritt(k, e, 12, 20, &gerechnet);
    EXPECT_FALSE(gerechnet);
    core::clock::UseSystem();
}

}  // namespace
