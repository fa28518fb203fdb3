/*
 * Checks the automatic settings of the five Dododeru windows along their whole path: the global
 * table DododeruAuto, its file wavest1.dat, the editing logic and the real dialog. The fixture
 * replaces the window hooks with maps, so a test decides which windows count as loaded and sees
 * what placement or button caption each was given. The file tests work on line positions, while
 * the dialog test drives a modal window from timers and then goes through the setup hooks to the
 * file.
 */
#include "orders/trademodules/dododeru_auto.h"
#include "orders/trademodules/windows/trademodule_windows.h"
#include "orders/trademodules/windows/wave_auto_edit.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"

#include "charts/setups/setup_hooks.h"
#include "core/menu_targets.h"

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/text_file.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <map>

namespace {

using tix::DododeruAuto;
using tix::WaveAutoEditLogik;

// The tables and hooks are global, so the fixture copies both tables before a test and puts them
// back afterwards. Windows are numbered 1 to 5, which is why the tables have 6 entries.
class DododeruAutoTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetSignalChannel();
        alt = DododeruAuto;
        altPlatz = tix::WavestPlatz;
        namespace h = tix::wave_auto_hooks;
        h::DododeruOffen = [this](int16_t n) { return offen.count(n) > 0; };
        h::AutoKnoepfe = [this](int16_t n, const std::string& c, int32_t f) { knoepfe[n] = {c, f}; };
        // at() throws for a window that is not in offen, so code that asks for a placement without
        // checking DododeruOffen first fails the test.
        h::PlatzLesen = [this](int16_t n) { return offen.at(n); };
        h::PlatzSetzen = [this](int16_t n, const std::array<int32_t, 4>& p) { gesetzt[n] = p; };
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        namespace h = tix::wave_auto_hooks;
        // The hooks hold this fixture's pointer and would outlive it, so they are emptied before
        // the next test can call them.
        h::DododeruOffen = nullptr;
        h::AutoKnoepfe = nullptr;
        h::PlatzLesen = nullptr;
        h::PlatzSetzen = nullptr;
        tix::SetHinweisHook({});
        DododeruAuto = alt;
        tix::WavestPlatz = altPlatz;
        tix::ResetSignalChannel();
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> zeilen(const std::string& datei) { return core::ReadLines(folder() + datei); }

    std::array<tix::DododeruAutoSatz, 6> alt;
    std::array<std::array<int32_t, 4>, 6> altPlatz;
    std::map<int16_t, std::array<int32_t, 4>> offen;  // loaded windows and their placement
    std::map<int16_t, std::array<int32_t, 4>> gesetzt;
    std::map<int16_t, std::pair<std::string, int32_t>> knoepfe;
    std::vector<std::string> hinweise;
};

// Red is in the lowest byte, as in a Windows colour value: rgb(0, 255, 0) is 65280.
int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST_F(DododeruAutoTest, TheFileHoldsPlacementsThenAutoBlocksAndReadingCorrects)
{
    // Before any file every window has what an empty file gives.
    EXPECT_EQ(tix::DododeruAuto[4].TradeID, "WAVE4");
    EXPECT_EQ(tix::DododeruAuto[4].AbSignal, 1);
    EXPECT_EQ(tix::DododeruAuto[4].BisSignal, 30);

    // The fields in order are Reserve1, AbSignal, Autostop, Reserve2, TradeID, Signalzaehler and
    // BisSignal. The 12 is the counter, which must not turn up in the file.
    DododeruAuto[1] = {7, 2, 1, "frei", "FDAX", 12, 5};
    DododeruAuto[2].BisSignal = 30000;
    tix::WavestPlatz[3] = {100, 200, 3000, 4000};
    offen[2] = {15, 30, 6000, 3000};  // window 2 is loaded: its placement comes from the window
    tix::SchreibWavestFenster(7);
    const auto z = zeilen("wavest1.dat");
    // 5 windows with 10 placement lines each make 50, and 5 blocks of 7 lines make 35, so 85.
    // Window n's placement starts at index (n - 1) * 10 and its block at 50 + (n - 1) * 7; window
    // 3 is thus at 20 and window 5's block at 78.
    ASSERT_EQ(z.size(), 85u);
    EXPECT_EQ(std::vector<std::string>(z.begin() + 10, z.begin() + 14), (std::vector<std::string>{" 15 ", " 30 ", " 6000 ", " 3000 "}));
    EXPECT_EQ(z[20], " 100 ");
    EXPECT_EQ(z[14], "");
    EXPECT_EQ(std::vector<std::string>(z.begin() + 50, z.begin() + 57),
              (std::vector<std::string>{" 7 ", " 2 ", " 1 ", "frei", "FDAX", " 5 ", ""}));  // no counter
    EXPECT_EQ(z[62], " 30000 ");

    // Read back, with the corrections: AbSignal 0, an empty TradeID, BisSignal 0 and -3; a
    // text keeps its comma and the values after it stay in their lines.
    std::vector<std::string> neu = z;
    // Within a block the offsets are 1 for AbSignal, 4 for TradeID and 5 for BisSignal. Window 1
    // starts at 50, so 51 and 54; window 2 at 57, so 62; window 5 at 78, so 82 and 83.
    neu[51] = " 0 ";
    neu[54] = "";                  // window 1: TradeID
    neu[62] = " 0 ";               // window 2: BisSignal
    neu[69] = "-3 ";               // window 3: BisSignal
    neu[82] = "ES,MINI";           // window 5: TradeID
    neu[83] = " 12 ";              // window 5: BisSignal
    neu[0] = " 45 ";
    core::WriteLines(folder() + "wavest1.dat", neu);
    // The counter has no line in the file, so a value set just before reading shows whether
    // reading touches it.
    DododeruAuto[1].Signalzaehler = 9;
    offen.clear();
    // Only window 1 is loaded now. Window 2 no longer is, so its placement from the file must end
    // up in WavestPlatz instead of going to the window.
    offen[1] = {};
    tix::LiesWavestFenster(2);
    EXPECT_EQ(DododeruAuto[1].AbSignal, 1);
    EXPECT_EQ(DododeruAuto[1].TradeID, "WAVE1");
    EXPECT_EQ(DododeruAuto[1].Reserve1, 7);
    EXPECT_EQ(DododeruAuto[1].Reserve2, "frei");
    EXPECT_EQ(DododeruAuto[1].Autostop, 1);
    EXPECT_EQ(DododeruAuto[1].BisSignal, 5);
    EXPECT_EQ(DododeruAuto[1].Signalzaehler, 9);  // kept
    EXPECT_EQ(DododeruAuto[2].BisSignal, 30);
    EXPECT_EQ(DododeruAuto[2].TradeID, "WAVE2");
    EXPECT_EQ(DododeruAuto[3].BisSignal, 30);
    EXPECT_EQ(DododeruAuto[5].TradeID, "ES,MINI");
    EXPECT_EQ(DododeruAuto[5].BisSignal, 12);
    // The loaded window 1 is placed; the others' placements wait in the table.
    ASSERT_EQ(gesetzt.size(), 1u);
    EXPECT_EQ(gesetzt[1][0], 45);
    EXPECT_EQ(tix::WavestPlatz[3], (std::array<int32_t, 4>{100, 200, 3000, 4000}));
    EXPECT_EQ(tix::WavestPlatz[2], (std::array<int32_t, 4>{15, 30, 6000, 3000}));
}

TEST_F(DododeruAutoTest, AShortOrMissingFileLeavesTheRestAsItWas)
{
    DododeruAuto[5].TradeID = "BLEIBT";
    tix::LiesWavestFenster(0);  // no file: nothing
    EXPECT_EQ(DododeruAuto[5].TradeID, "BLEIBT");
    tix::SchreibWavestFenster(0);
    auto z = zeilen("wavest1.dat");
    // Keeps indexes 0 to 59. Window 2's block starts at 57, so its Reserve1, AbSignal and Autostop
    // are there, but its TradeID at 61 is not.
    z.resize(50 + 7 + 3);  // ends after window 2's Autostop
    z[50 + 7 + 2] = " 1 ";
    // Memory and file differ on purpose: Autostop must change from 0 to the file's 1, while ALT
    // must stay. A missing TradeID line is not the same as an empty one, which would have given
    // WAVE2.
    DododeruAuto[2].TradeID = "ALT";
    DododeruAuto[2].Autostop = 0;
    core::WriteLines(folder() + "wavest1.dat", z);
    tix::LiesWavestFenster(0);
    EXPECT_EQ(DododeruAuto[2].Autostop, 1);
    EXPECT_EQ(DododeruAuto[2].TradeID, "ALT");
    EXPECT_EQ(DododeruAuto[5].TradeID, "BLEIBT");
}

// The file on each kind of damage: named once and kept aside; the longest texts of every
// window are read whole, to the last window's signal count.
TEST_F(DododeruAutoTest, DamagedFileNamedOnceAndTheLongestReadWhole)
{
    // Window 5's BisSignal is the last value in the file, so finding 17 again means that reading
    // got to the end.
    DododeruAuto[5].BisSignal = 17;
    tix::SchreibWavestFenster(0);
    const std::string gut = readFile("wavest1.dat");
    for (std::size_t i = 1; i <= 5; ++i) {
        // Two texts of 1000 characters for 5 windows come to 10000 characters, which must still be
        // accepted, while the 60000 of the last damage row must be refused as too large.
        DododeruAuto[i].Reserve2 = std::string(1000, 'r');
        DododeruAuto[i].TradeID = std::string(1000, 't');
    }
    tix::SchreibWavestFenster(0);
    const std::string lang = readFile("wavest1.dat");
    const auto mit = [&](int zeile, const std::string& text) { return vxtest::MitZeile(gut, zeile, text); };
    const auto lies = [&] {
        // Overwrites the stored 17 before each reading, so that the value checked at the end can
        // only have come from the file.
        DododeruAuto[5].BisSignal = 1;
        tix::LiesWavestFenster(0);
    };
    vxtest::PruefeLeseschaeden(folder() + "wavest1.dat", {
        {"as written", gut, nullptr},
        {"the longest texts", lang, nullptr},
        {"INF as a placement", mit(1, " INF"), "Zeile 1: INF"},
        {"a signal count past its field", mit(52, " 1e40 "), "Zeile 52: 1e40 ist zu groß"},
        {"letters as a width", mit(3, "abc"), "Zeile 3: abc"},
        {"a TradeID with a control character", mit(55, "FD\x01AX"), "Zeile 55: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 4), "gekürzt"},
        {"grown past its lines", std::string(60000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    writeFile("wavest1.dat", lang);
    lies();
    EXPECT_EQ(DododeruAuto[5].BisSignal, 17);
    EXPECT_EQ(DododeruAuto[5].TradeID, std::string(1000, 't'));
}

TEST_F(DododeruAutoTest, SelectingShowsTheNearestListPositionsAndStoringReadsTheControls)
{
    struct Fall {
        int16_t ab, bis;
        int combo2, combo3;
    } faelle[] = {{1, 30000, 0, 20}, {9, 21, 4, 20}, {0, 0, 0, 0}, {3, 5, 2, 4}, {-4, 20, 0, 19}};
    // A list position is the signal number less 1, held within the list: 0 to 4 for Combo2 and 0
    // to 20 for Combo3. So 9 shows position 4, -4 shows 0, and both 21 and 30000 show 20, the
    // entry for all signals.
    for (const Fall& f : faelle) {
        DododeruAuto[2].AbSignal = f.ab;
        DododeruAuto[2].BisSignal = f.bis;
        WaveAutoEditLogik l;
        l.Laden(2);
        EXPECT_EQ(l.Combo2, f.combo2) << f.ab;
        EXPECT_EQ(l.Combo3, f.combo3) << f.bis;
        EXPECT_EQ(l.Geladen, 1);
    }
    WaveAutoEditLogik l;
    DododeruAuto[1].Signalzaehler = 4;
    l.Laden(1);
    EXPECT_EQ(l.Text3, " 4");
    EXPECT_EQ(l.Text1, "WAVE1");
    // "Alle Signale" stores 30000; a typed counter replaces the window's count.
    l.Combo2 = 1;
    l.Combo3 = 20;
    l.Text1 = "FDAX";
    l.Text3 = "17";
    l.Check2 = true;
    l.Combo1Wahl(3);  // selecting window 4 stores window 1 first
    EXPECT_EQ(DododeruAuto[1].BisSignal, 30000);
    EXPECT_EQ(DododeruAuto[1].AbSignal, 2);
    EXPECT_EQ(DododeruAuto[1].TradeID, "FDAX");
    EXPECT_EQ(DododeruAuto[1].Signalzaehler, 17);
    EXPECT_EQ(DododeruAuto[1].Autostop, 1);
    EXPECT_EQ(l.Fensternr, 4);
    EXPECT_EQ(l.Text1, "WAVE4");
    // Position 6 stores signal 7. A counter text that is no number stores 0 and does not keep the
    // old count.
    l.Combo3 = 6;
    l.Text3 = "kein Wert";
    l.sichern();
    EXPECT_EQ(DododeruAuto[4].BisSignal, 7);
    EXPECT_EQ(DododeruAuto[4].Signalzaehler, 0);
}

TEST_F(DododeruAutoTest, ChoosingShowsWhatTheSettingMeans)
{
    WaveAutoEditLogik l;
    l.Laden(1);
    // Positions 1 and 4 stand for signals 2 and 5, and the closing signal is the one after the
    // last, 6. With all signals chosen there is no such signal, so that sentence is left out.
    EXPECT_EQ(l.ComboWahl(1, 4), "Die Einstellung besagt:\r\nHandel ab Signal 2 bis Signal 5\r\nGlattgestellt wird bei Signal 6");
    EXPECT_EQ(l.ComboWahl(0, 20), "Die Einstellung besagt:\r\nHandel ab Signal 1 - Alle Signale");
    // The lock gives an empty text, and so does an editor that has not loaded a window yet.
    l.Anzeigesperre = 1;
    EXPECT_EQ(l.ComboWahl(0, 3), "");
    WaveAutoEditLogik nichtGeladen;
    EXPECT_EQ(nichtGeladen.ComboWahl(0, 3), "");
}

TEST_F(DododeruAutoTest, TheModeButtonCyclesAndFertigColoursTheOpenWindowsButtons)
{
    WaveAutoEditLogik l;
    l.Laden(3);
    EXPECT_EQ(l.Modus, "AUS");
    // The second index of Signalmodus is the window number, and the first, 2, is also the number
    // under which the signal questions name Dododeru as a source.
    EXPECT_EQ(tix::Signalmodus[2][3], 0);
    // TEST and AUS have the same colour on the editor's button, so only the caption and the stored
    // mode tell them apart there.
    const std::vector<std::tuple<std::string, int32_t, int16_t>> folge = {
        {"MAN", rgb(192, 192, 255), 1}, {"AUTO", rgb(0, 255, 0), 2}, {"TEST", rgb(255, 128, 128), 3}, {"AUS", rgb(255, 128, 128), 0}};
    for (const auto& [c, f, m] : folge) {
        l.ModusKlick();
        EXPECT_EQ(l.Modus, c);
        EXPECT_EQ(l.ModusFarbe, f);
        EXPECT_EQ(tix::Signalmodus[2][3], m);
    }
    // A caption outside the cycle leads to an empty one with colour 0, not back to AUS.
    l.Modus = "xx";
    l.ModusKlick();
    EXPECT_EQ(l.Modus, "");
    EXPECT_EQ(l.ModusFarbe, 0);
    // A window opened on a stored mode shows it and leaves it.
    tix::Signalmodus[2][3] = 3;
    tix::Signalmodus[2][1] = 1;
    tix::Signalmodus[2][2] = 2;
    l.Laden(3);
    EXPECT_EQ(l.Modus, "TEST");
    EXPECT_EQ(tix::Signalmodus[2][3], 3);
    // Fertig goes through all open windows and not just the edited one, so 1, 2, 3 and 5 get a
    // caption from their own stored mode and the closed window 4 gets none.
    offen = {{1, {}}, {2, {}}, {3, {}}, {5, {}}};
    l.Fertig();
    EXPECT_EQ(knoepfe[1], (std::pair<std::string, int32_t>{"Manuell", rgb(192, 192, 255)}));
    EXPECT_EQ(knoepfe[2], (std::pair<std::string, int32_t>{"Automatik", rgb(0, 255, 0)}));
    // The window's button has its own colour for TEST, with green 192 where the editor's button
    // has 128.
    EXPECT_EQ(knoepfe[3], (std::pair<std::string, int32_t>{"TEST", rgb(255, 192, 128)}));
    EXPECT_EQ(knoepfe[5], (std::pair<std::string, int32_t>{"AUS", rgb(255, 128, 128)}));
    EXPECT_EQ(knoepfe.count(4), 0u);
}

// The window, modal as the "&AUTO" buttons open it: driven from a timer inside its event loop.
TEST_F(DododeruAutoTest, TheWindowEditsARecordAndTheSetupsReachTheFile)
{
    // Sets up the setup hooks and the menu target that the test calls below; the real dialog is
    // reached through that target.
    tix::RegistriereTrademodule();
    ASSERT_TRUE(tix::bildschirm_hooks::SchreibWavestFenster);
    DododeruAuto[3].BisSignal = 5;
    DododeruAuto[3].Signalzaehler = 2;
    // Window 3 has to count as open, or leaving the dialog would give its button no caption to
    // check.
    offen[3] = {};
    bool gesehen = false;
    // Polls for the modal window, since it is open only inside the call below.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QDialog* d = nullptr;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (x->objectName() == "WaveAutoEdit" && x->isVisible()) d = qobject_cast<QDialog*>(x);
        if (!d) return;
        // Has to come before the clicks: the notice opened further down runs its own event loop,
        // in which this timer would fire again and start the whole sequence a second time.
        poll.stop();
        gesehen = true;
        EXPECT_EQ(d->windowTitle(), "Dododeru Auto-Einstellung");
        auto* c1 = d->findChild<QComboBox*>("Combo1");
        auto* c2 = d->findChild<QComboBox*>("Combo2");
        auto* c3 = d->findChild<QComboBox*>("Combo3");
        auto* modus = d->findChild<QPushButton*>("WLCommand2");
        EXPECT_EQ(c1->currentText(), "Dododeru 3");
        EXPECT_EQ(c3->count(), 21);
        EXPECT_EQ(c3->itemText(20), "Alle Signale");
        EXPECT_EQ(c3->currentIndex(), 4);
        EXPECT_EQ(d->findChild<QLineEdit*>("Text1")->text(), "WAVE3");
        EXPECT_EQ(d->findChild<QLineEdit*>("Text3")->text(), " 2");
        EXPECT_EQ(modus->text(), "AUS");
        modus->click();
        EXPECT_EQ(modus->text(), "MAN");
        c2->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it itself to get the notice.
        emit c2->activated(1);
        d->findChild<QLineEdit*>("Text3")->setText("11");
        d->findChild<QCheckBox*>("Check2")->setChecked(true);
        // A picture of the dialog is saved only when VX_BILDER names a folder.
        if (const char* ordner = std::getenv("VX_BILDER")) d->grab().save(QString::fromUtf8(ordner) + "/waveautoedit.png");
        // Leaves the dialog, which lets the blocked menu call below return.
        d->findChild<QPushButton*>("Command3")->click();
    });
    poll.start();
    // The notice the choice shows is modal too: it is closed at once.
    QTimer schliesser;
    schliesser.setInterval(5);
    QObject::connect(&schliesser, &QTimer::timeout, [] {
        // The editor is modal as well, so it is left out by name; otherwise this timer would close
        // it before the test had used it.
        if (QWidget* m = QApplication::activeModalWidget(); m && m->objectName() != "WaveAutoEdit") m->close();
    });
    schliesser.start();
    // Returns only after the dialog has closed, so both timers must already be running here.
    ASSERT_TRUE(tix::menue_ziele::Rufe("WaveAutoEdit", 3));
    // The checks inside the timer's function count for nothing if it never found the window; this
    // flag proves that it did.
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(tix::WaveAutoNr, 3);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Die Einstellung besagt:\r\nHandel ab Signal 2 bis Signal 5\r\nGlattgestellt wird bei Signal 6");
    EXPECT_EQ(DododeruAuto[3].AbSignal, 2);
    EXPECT_EQ(DododeruAuto[3].Signalzaehler, 11);
    EXPECT_EQ(DododeruAuto[3].Autostop, 1);
    EXPECT_EQ(tix::Signalmodus[2][3], 1);
    EXPECT_EQ(knoepfe[3].first, "Manuell");

    // The screen setups write and read the file through their hooks.
    tix::bildschirm_hooks::SchreibWavestFenster(0);
    // Changes the value in memory after writing, so that only a real reading of the file can bring
    // back the 2.
    DododeruAuto[3].AbSignal = 4;
    tix::bildschirm_hooks::LiesWavestFenster(0);
    EXPECT_EQ(DododeruAuto[3].AbSignal, 2);
    // The registration is global too and is not covered by TearDown, so this test takes it back
    // itself.
    tix::bildschirm_hooks::SchreibWavestFenster = nullptr;
    tix::bildschirm_hooks::LiesWavestFenster = nullptr;
    tix::menue_ziele::Reset();
    tix::ResetOrderFormCalls();
}

}  // namespace
