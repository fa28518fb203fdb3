/*
 * Drives the setup switch from outside: binding windows to securities, Klicksetup and the menu,
 * the arrangement files, the old settings form and the pane count. The tests fill the program's
 * global tables, call the code and then look at the globals, the files in the test folder and what
 * the hooks recorded. Setup and arrangement numbers count from 0 in memory, while the current
 * settings file and the menu text count from 1: AktSetup 2 gives qvbootX3.dat and "Setup 3".
 * Arrangement files keep the zero-based digits, so setup 9 with arrangement 3 is arr93.dat.
 */
#include "charts/chart_calls.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/setups/arrangement.h"
#include "charts/setups/klicksetup.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/setups/setup_registration.h"
#include "charts/setups/tests/setup_fixture.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/form_placement.h"
#include "core/testing/reader_damage.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "intake/intake_globals.h"
#include "core/main_window_face.h"
#include "mainwindow/setups.h"
#include "orders/engine/order_form_calls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tix::ChartFenster;

class SwitchTest : public vxtest::SetupTest {
protected:
    // Compares whole texts, not parts: the first nine characters are cut off and the rest must be
    // equal. The length is tested first because substr throws when its start lies past the end of
    // a short line.
    bool imLog(const std::string& text) const
    {
        const auto l = logLines();
        // A log line is the time of day, a blank and the text.
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.size() > 9 && s.substr(9) == text; });
    }
};

// The three windows take three ways a saved binding can go. An unknown name falls back to security
// 1 when the saved number was above 0, a known name wins over the saved number, and an unknown
// name with number 0 stays without a security.
TEST_F(SwitchTest, BindingFallsBackToSecurityOneAndFindsRenumberedSecurities)
{
    const int16_t dax = Wertpapier("DAX");
    const int16_t bund = Wertpapier("BUND");
    tix::AktSetup = 1;
    ChartFenster[1].WP = 5;  // deleted since the save
    // The leading blanks are missing from the log line expected below, so the name is trimmed
    // before it is logged.
    ChartFenster[1].Name = "  WEG";
    ChartFenster[1].Intervall = 1;
    ChartFenster[2].WP = dax;  // renumbered: the name decides
    ChartFenster[2].Name = "BUND";
    ChartFenster[2].Intervall = 2;
    ChartFenster[3].WP = 0;  // had none and none is found
    ChartFenster[3].Name = "NIX";
    int16_t n = 0;
    for (int16_t w = 1; w <= 3; ++w) tix::chart_binden(w, n, true, false);
    EXPECT_EQ(ChartFenster[1].WP, dax);
    EXPECT_EQ(ChartFenster[1].Name.substr(0, 3), "DAX");
    EXPECT_TRUE(imLog("S: 1 C: 1 Finde Wertpapier T:WEG Min: 0 Int: 1 Ord: nicht"));
    EXPECT_TRUE(imLog("Ticker nicht gefunden"));
    EXPECT_EQ(ChartFenster[2].WP, bund);
    // The binding is held in both directions, window to security and security to window, and the
    // two tables must agree.
    EXPECT_EQ(tix::ChartWP[2], bund);
    EXPECT_EQ(tix::WPChart[static_cast<std::size_t>(bund)], 2);
    EXPECT_EQ(ChartFenster[3].WP, 0);
    EXPECT_EQ(ChartFenster[3].Palette, "DEFAULT ");
    EXPECT_EQ(n, 0);
}

TEST_F(SwitchTest, SwitchingSavesTheSetupBeingLeftAndReadsTheOther)
{
    std::vector<std::string> ablauf;
    // Notes which hook ran and how the four switch flags stood at that moment, so the order of the
    // steps can be checked afterwards.
    const auto merke = [&](const std::string& wer) {
        ablauf.push_back(wer + " K" + std::to_string(tix::KlicksetupLaeuft) + " W" +
                         std::to_string(tix::SetupWechselLaeuft) + " S" + std::to_string(tix::SetupSichern) + " A" +
                         std::to_string(tix::SetupWechselAktiv));
    };
    tix::RegistriereBildschirmSetups();
    tix::TraderGeladen = 1;
    tix::OrderModulGeladen = 1;
    tix::bildschirm_hooks::TraderSetupWechsel = [&] { merke("Trader"); };
    tix::bildschirm_hooks::TraderRequestModulStats = [&] { merke("Stats"); };
    tix::bildschirm_hooks::chartplatz_merken = [&](int16_t) { merke("Platz"); };
    tix::bildschirm_hooks::ListenfensterZeigen = [&](int16_t w) { merke("Liste" + std::to_string(w)); };
    tix::chart_calls::zeige_alle_charts = nullptr;
    // The names count from 1: entry 3 belongs to AktSetup 2 and appears in the title further down.
    tix::SetupNamen[3] = "Name";
    tix::AktSetup = 0;
    tix::AktArrangement = 0;
    // A mark in the setup being left. It must travel through qvbootX1.dat and come back when setup
    // 0 is chosen again.
    tix::Indikatoren[4][13].IndTyp = 31;
    tix::KursfensterZu = 0;
    tix::Klicksetup(2, 0);
    // The setup being left is written with its arrangement; the new one is read (old form
    // missing too: its defaults), the flags go back to 0.
    EXPECT_FALSE(readFile("qvbootX1.dat").empty());
    EXPECT_FALSE(readFile("arr00.dat").empty());
    EXPECT_EQ(tix::AktSetup, 2);
    EXPECT_EQ(tix::KlicksetupLaeuft, 0);
    EXPECT_EQ(tix::SetupWechselLaeuft, 0);
    EXPECT_EQ(tix::SetupWechselAktiv, 0);
    EXPECT_EQ(tix::SetupUmschaltung, 0);
    ASSERT_FALSE(ablauf.empty());
    // The trader hook comes first, with KlicksetupLaeuft already at -1. The statistics hook comes
    // last, when that flag is back at 0.
    EXPECT_EQ(ablauf.front(), "Trader K-1 W0 S0 A0");
    EXPECT_EQ(ablauf.back(), "Stats K0 W0 S0 A0");
    EXPECT_EQ(tix::SetupMenueText(), "Setup 3 A1");
    tix::AktArrangement = 1;
    EXPECT_EQ(tix::HauptfensterTitelText(true), tix::Hauptfenstertitel + " [Name A2]");

    // Back to setup 1: its file is read again, the slot comes back.
    tix::Indikatoren[4][13].IndTyp = 0;
    tix::Klicksetup(0, 0);
    EXPECT_EQ(tix::Indikatoren[4][13].IndTyp, 31);
    EXPECT_FALSE(readFile("qvbootX3.dat").empty());
}

// Choosing the setup that is already current still calls the trader and statistics hooks in mode
// 0, but leaves the settings alone. Mode 2 reads the file again without saving first.
TEST_F(SwitchTest, TheCurrentSetupInModeZeroDoesNothingButModeTwoReloads)
{
    int trader = 0, stats = 0;
    tix::TraderGeladen = 1;
    tix::OrderModulGeladen = 1;
    tix::bildschirm_hooks::TraderSetupWechsel = [&] { ++trader; };
    tix::bildschirm_hooks::TraderRequestModulStats = [&] { ++stats; };
    tix::AktSetup = 4;
    tix::Indikatoren[1][13].IndTyp = 7;
    tix::schreib_qvboot();
    const std::string datei = readFile("qvbootX5.dat");
    // Memory now differs from the file, 9 against 7. Had mode 2 saved before reading, the 9 would
    // have reached the file and been read back.
    tix::Indikatoren[1][13].IndTyp = 9;
    tix::Klicksetup(4, 0);
    EXPECT_EQ(tix::Indikatoren[1][13].IndTyp, 9);  // nothing read
    EXPECT_EQ(trader, 1);
    EXPECT_EQ(stats, 1);
    tix::Klicksetup(4, 2);
    EXPECT_EQ(tix::Indikatoren[1][13].IndTyp, 7);  // read back, nothing written
    EXPECT_EQ(readFile("qvbootX5.dat"), datei);
    EXPECT_EQ(trader, 2);
}

// The file has 190 lines: windows 1 to 10 with 6 lines each, 10 lines for the two list windows,
// then windows 11 to 30 with 6 each, that is 60 + 10 + 120.
TEST_F(SwitchTest, ArrangementFilesKeepTheirBlockOrders)
{
    for (int16_t w = 1; w <= 30; ++w) {
        // The thousands digit tells the field and the rest the window, so a swapped line shows:
        // 3001 is the top edge of window 1. The state is the window number modulo 3, which gives
        // window 11 the 2 expected at index 70.
        ChartFenster[static_cast<std::size_t>(w)].Fensterzustand = static_cast<int16_t>(w % 3);
        ChartFenster[static_cast<std::size_t>(w)].FensterHoehe = 1000 + w;
        ChartFenster[static_cast<std::size_t>(w)].FensterLinks = 2000 + w;
        ChartFenster[static_cast<std::size_t>(w)].FensterOben = 3000 + w;
        ChartFenster[static_cast<std::size_t>(w)].FensterBreite = 4000 + w;
        ChartFenster[static_cast<std::size_t>(w)].Infofenster = -1;
    }
    tix::KursfensterZu = 1;
    tix::UserfensterZu = 0;
    tix::KursfensterPlatz = {11, 12, 13, 14, "", 0};  // Breite, Hoehe, Links, Oben
    // 40000 does not fit 16 bits, so the position must be written and read in a wider type.
    tix::UserfensterPlatz = {21, 22, 40000, 24, "", 0};
    // The hook reports state 2 for either list window, yet the closed Kursfenster must be written
    // with state 0.
    tix::bildschirm_hooks::ListenfensterZustand = [](int16_t) { return int16_t{2}; };
    tix::schreib_arrangement(9, 3);
    const auto z = Zeilen("arr93.dat");
    ASSERT_EQ(z.size(), 190u);
    const std::vector<std::string> erstes = {" 1 ", " 1001 ", " 2001 ", " 3001 ", " 4001 ", "-1 "};
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 6), erstes);
    // The two list windows differ in their order: state, Oben, Links, Hoehe, Breite for the first,
    // and state, Links, Oben, Breite, Hoehe for the second. Reading them alike would swap
    // coordinates.
    const std::vector<std::string> listen = {" 0 ", " 14 ", " 13 ", " 12 ", " 11 ",
                                             " 2 ", " 40000 ", " 24 ", " 21 ", " 22 "};
    EXPECT_EQ(std::vector<std::string>(z.begin() + 60, z.begin() + 70), listen);
    EXPECT_EQ(z[70], " 2 ");  // window 11
    EXPECT_EQ(z[189], "-1 ");

    // A file of 70 lines: windows 1..10 and the list windows; 11..30 keep their values.
    std::vector<std::string> kurz(z.begin(), z.begin() + 70);
    kurz[1] = " 555 ";
    kurz[62] = " 7000 ";  // Kursfenster Links
    writeFile("arr94.dat", vxtest::AlsDatei(kurz));
    // Neither the 1011 written before nor a default, so it shows that the short file does not
    // touch window 11.
    ChartFenster[11].FensterHoehe = 99;
    tix::lies_arrangement(9, 4);
    EXPECT_EQ(ChartFenster[1].FensterHoehe, 555);
    EXPECT_EQ(tix::KursfensterPlatz.Links, 7000);
    EXPECT_EQ(tix::UserfensterPlatz.Links, 40000);
    EXPECT_EQ(tix::UserfensterPlatz.Zustand, 2);
    EXPECT_EQ(ChartFenster[11].FensterHoehe, 99);
    // No file: nothing changes.
    tix::lies_arrangement(9, 5);
    EXPECT_EQ(ChartFenster[1].FensterHoehe, 555);
}

// A damaged arrangement: a value no field can hold keeps the one in force, the values after it
// are read, and the file is named once; the widest values of all 30 windows read without a word.
TEST_F(SwitchTest, DamagedArrangementNamedOnceAndValuesKept)
{
    // The widest 32-bit value goes on each line first; the 16-bit fields are then overwritten with
    // their own widest value.
    std::vector<std::string> breit(190, "-2147483648 ");
    for (int w = 0; w < 30; ++w) {
        // The ten list-window lines lie between the tenth and eleventh window, hence the jump: w 9
        // starts at index 54, w 10 at 70 and w 29 at 184, whose last line is 189.
        const std::size_t erste = static_cast<std::size_t>(w < 10 ? w * 6 : 70 + (w - 10) * 6);
        breit[erste] = breit[erste + 5] = "-32768 ";  // the state and the info window are 16 bits
    }
    // The state lines of the two list windows are 16 bits as well.
    for (std::size_t i : {60u, 65u}) breit[i] = "-32768 ";
    const std::string gut = vxtest::AlsDatei(std::vector<std::string>(190, " 1 "));
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [] { tix::lies_arrangement(9, 6); };
    vxtest::PruefeLeseschaeden(folder() + "arr96.dat", {
        {"as written", gut, nullptr},
        {"the widest values", vxtest::AlsDatei(breit), nullptr},
        {"an older file of the first ten windows", " 1 \r\n 2 \r\n", nullptr},
        {"INF", " 1 \r\nINF\r\n", "Zeile 2: INF"},
        {"a state past its field", " 40000 \r\n", "Zeile 1: 40000 ist zu groß"},
        {"letters", " 1 \r\n 2 \r\nabc\r\n", "Zeile 3: abc"},
        {"cut inside a line", " 1 \r\n 2", "gekürzt"},
        {"grown past its lines", std::string(5000, '1') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    ChartFenster[1].FensterHoehe = 77;
    writeFile("arr96.dat", " 1 \r\n 1e39 \r\n 300 \r\n");
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(ChartFenster[1].FensterHoehe, 77);
    EXPECT_EQ(ChartFenster[1].FensterLinks, 300);
    // The hook refers to the local vector and must be emptied before that goes out of scope.
    tix::SetHinweisHook({});
}

TEST_F(SwitchTest, TheOldFormIsReadWhenTheCurrentFormIsMissing)
{
    // Every value line " 1 "; the mark line is not "*", so the trading-system block is absent.
    constexpr int kMarke = 1 + 1 + 1 + 3 + 22 + 1870 + 400 + 10 + 3 + 1 + 2 + 1 + 2 + 1 + 3 + 1 + 1 + 1 + 2 + 2 + 1 +
                           1190 + 20 + 2 + 1 + 4 + 6 + 4 + 1;
    // kMarke adds up to 3557, the mark's line number counted from 1, so 3556 value lines come
    // before it.
    std::vector<std::string> z(kMarke - 1, " 1 ");
    // 28 lines precede the first slot and a slot takes 11. Index 29 is therefore the second value
    // of slot 1, and index 41 the third value of slot 2. The read turns Position 12 into 9 and
    // Dicke 0 into 1.
    z[6 + 22 + 2 - 1] = " 12 ";  // slot 1 of window 1: Position
    z[6 + 22 + 11 + 3 - 1] = " 0 ";  // slot 2: Dicke
    z.push_back("#");
    // Directly after the mark: window 1 gets state 2 only if the absent block takes up no lines of
    // its own.
    z.push_back(" 2 ");  // FensterZustand of window 1
    z.resize(z.size() + 3000, " 1 ");
    writeFile("qvboot1.dat", vxtest::AlsDatei(z));
    // The trading-system file name belongs to the absent block and must outlast the read.
    ChartFenster[1].HSDatei = "alt.hs1";
    // Both settings start at 0, so the -1 and the 1 expected below must come from the read.
    tix::ImmerSichern = 0;
    tix::FesteSkalenfarbe = 0;
    // For AktSetup 1 the current form would be qvbootX2.dat, which is not written here. The old
    // name uses the number as it stands, hence qvboot1.dat.
    tix::AktSetup = 1;
    tix::Holqvboot(0);
    EXPECT_EQ(tix::Indikatoren[1][1].Position, 9);
    EXPECT_EQ(tix::Indikatoren[1][2].Dicke, 1);
    EXPECT_EQ(ChartFenster[1].HSDatei, "alt.hs1");
    EXPECT_EQ(ChartFenster[1].Fensterzustand, 2);
    EXPECT_EQ(tix::ImmerSichern, -1);
    EXPECT_EQ(tix::SetupFrageAus, 1);
    EXPECT_EQ(tix::FesteSkalenfarbe, 1);
    EXPECT_EQ(tix::ChartAutoRedraw, 1);
    EXPECT_EQ(ChartFenster[1].WP, 0);  // no security of that name in this folder
}

// The old form on each kind of damage: the first line it cannot read is named once and the
// settings from there keep their values; an old file as written reads without a word.
TEST_F(SwitchTest, TheOldFormNamesItsFirstBadLineOnce)
{
    constexpr int kMarke = 1 + 1 + 1 + 3 + 22 + 1870 + 400 + 10 + 3 + 1 + 2 + 1 + 2 + 1 + 3 + 1 + 1 + 1 + 2 + 2 + 1 +
                           1190 + 20 + 2 + 1 + 4 + 6 + 4 + 1;
    std::vector<std::string> z(kMarke - 1, " 1 ");
    z.push_back("#");
    z.resize(z.size() + 3000, " 1 ");
    // Replaces one line of the good file. The number counts from 1, as in the messages, hence the
    // minus one.
    const auto mit = [&](std::size_t zeile, const std::string& text) {
        std::vector<std::string> d = z;
        d[zeile - 1] = text;
        return vxtest::AlsDatei(d);
    };
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::AktSetup = 1;
    const auto lies = [] { tix::Holqvboot(0); };
    // A file read in part is kept aside as it was, once a run, before a save can replace it.
    const struct {
        const char* fall;
        std::string inhalt;
        // Part of the message expected, or null when the file must read without one. Forty whole
        // lines count as an older, shorter file; the same forty followed by a line without its end
        // count as damaged.
        const char* befund;
    } faelle[] = {
        {"an old file as written", vxtest::AlsDatei(z), nullptr},
        {"an older file that ends early", vxtest::AlsDatei(std::vector<std::string>(z.begin(), z.begin() + 40)), nullptr},
        {"letters where a number belongs", mit(5, "abc"), "Zeile 5: abc kann nicht gelesen werden"},
        {"a number past its field", mit(7, " 1e40 "), "Zeile 7: 1e40 kann nicht gelesen werden"},
        {"cut inside a line", vxtest::AlsDatei(std::vector<std::string>(z.begin(), z.begin() + 40)) + " 1", "beschädigt"},
        {"grown past its table", std::string(16u << 20, '1') + "\r\n", "größer, als sie sein kann"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        writeFile("qvboot1.dat", f.inhalt);
        // Together with the reset of the messages below, this keeps a case from depending on the
        // one before it.
        std::filesystem::remove(folder() + "qvboot1.dat.verworfen");
        tix::ResetDateiMeldungen();
        hinweise.clear();
        lies();
        lies();  // named once a run
        if (!f.befund) {
            EXPECT_TRUE(hinweise.empty());
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << hinweise[0].substr(0, 300);
    }
    tix::SetHinweisHook({});
}

// Slot 1 is drawn at position 0 and adds no pane; slots 13 and 14 are drawn at positions 2 and 5
// and give the 2 expected. The result is a count, not the highest position.
TEST_F(SwitchTest, PanesAreCountedFromTheDrawnSlots)
{
    auto& s = tix::Indikatoren[5];
    s[1].Darstellung = 1;
    s[1].Position = 0;
    s[13].Darstellung = 1;
    s[13].Position = 2;
    s[14].Darstellung = 1;
    s[14].Position = 5;
    // Not drawn, so its position 7 must not count.
    s[15].Darstellung = 0;
    s[15].Position = 7;
    tix::zaehle_fenster(5);
    EXPECT_EQ(ChartFenster[5].Unterfenster, 2);
}

}  // namespace

namespace {

// Goes the whole way through the menu with both registrations in place: setup 1 with three
// windows, setup 2 without any, then back and forth, so that both setups are saved and restored.
TEST_F(SwitchTest, TheMenuSwitchesBetweenSetupsWithOpenChartWindows)
{
    tix::RegistriereChartFenster();
    tix::RegistriereBildschirmSetups();
    const int16_t dax = Wertpapier("DAX");
    const int16_t bund = Wertpapier("BUND");
    tix::AktSetup = 0;
    // The second argument is one below the stored interval: 1 gives Intervall 2 and 2 gives
    // Intervall 3, as checked after the switches.
    tix::oeffne_chart(dax, 0, 0);
    tix::oeffne_chart(dax, 1, 0);
    tix::oeffne_chart(bund, 0, 0);
    ASSERT_EQ(tix::ChartGeladen[3], 1);
    tix::Indikatoren[3][13].IndTyp = 28;

    tix::m2_80_Click(1);  // setup 2
    EXPECT_EQ(tix::AktSetup, 1);
    // Setup 2 has no settings yet, so the windows of setup 1 must be closed and their securities
    // cleared, not carried over.
    for (int16_t w = 1; w <= 3; ++w) {
        EXPECT_EQ(tix::ChartGeladen[static_cast<std::size_t>(w)], 0) << w;
        EXPECT_EQ(ChartFenster[static_cast<std::size_t>(w)].WP, 0) << w;
    }
    // With the others closed, the new chart takes window 1 again.
    tix::oeffne_chart(bund, 2, 0);
    ASSERT_EQ(ChartFenster[1].WP, bund);

    tix::m2_80_Click(0);  // back to setup 1: its three windows again
    EXPECT_EQ(tix::AktSetup, 0);
    EXPECT_EQ(ChartFenster[1].WP, dax);
    EXPECT_EQ(ChartFenster[2].Intervall, 2);
    EXPECT_EQ(ChartFenster[3].WP, bund);
    EXPECT_EQ(tix::Indikatoren[3][13].IndTyp, 28);
    EXPECT_EQ(tix::ChartGeladen[3], 1);

    // Window 2 must be closed again, since setup 2 was saved with a single window.
    tix::m2_80_Click(1);  // and setup 2 with its one window
    EXPECT_EQ(ChartFenster[1].WP, bund);
    EXPECT_EQ(ChartFenster[1].Intervall, 3);
    EXPECT_EQ(tix::ChartGeladen[2], 0);
}

}  // namespace
