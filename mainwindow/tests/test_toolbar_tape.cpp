/*
 * Checks the toolbar rules, the ticker tape and the sound lookup without a window, by feeding in
 * positions, tick counts and text widths and reading back the results. Much of the state lives in
 * globals such as ToolbarBefehle and LaufbandModus, so the fixture resets it before each test. The
 * tooltip test moves core::clock forward itself, while the tape test passes its tick counts
 * directly. Text widths come from lambdas with a fixed number of pixels per character, so the
 * expected offsets can be worked out by hand. Within the tooltip and tape tests each call builds
 * on the state the previous one left.
 */
#include "core/print_start_files.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/termine.h"
#include "core/testing/program_folder_test.h"
#include "core/toolbars.h"
#include "mainwindow/sound.h"
#include "mainwindow/ticker_tape.h"
#include "mainwindow/toolbar_logic.h"
#include "platform/surface/image_surface.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

class ToolbarTapeTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetToolbars();
        tix::ResetToolbarLogic();
        tix::ResetTermine();
        tix::ResetSound();
        // Distinct values tie each expected colour to its table entry: 1097 means Farbtabelle[97].
        for (int i = 95; i <= 99; ++i) tix::Farbtabelle[i] = 1000 + i;
    }
    void TearDown() override
    {
        // The name lookup is a global; cleared here so that a lambda set by one test is not called
        // in the next.
        tix::lies_setname = nullptr;
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ToolbarTapeTest, ButtonUnderTheMouse)
{
    struct Fall {
        int32_t x;
        int16_t s, knopf;
    };
    // 59 / 30 is 1.97, cut to 1 and counted from 1 gives button 2; x = 60 is the first pixel of
    // button 3.
    for (const Fall& f : {Fall{59, 30, 2}, Fall{60, 30, 3}, Fall{59, 20, 3}, Fall{0, 20, 1}, Fall{29, 30, 1}})
        EXPECT_EQ(tix::ToolbarKnopf(f.x, f.s), f.knopf) << f.x << "/" << f.s;
    // Any nonzero value means the large size, so -1 gives 30.
    tix::ToolbarGross = -1;
    EXPECT_EQ(tix::ToolbarKnopfGroesse(), 30);
    tix::ToolbarGross = 0;
    EXPECT_EQ(tix::ToolbarKnopfGroesse(), 20);
}

TEST_F(ToolbarTapeTest, PressAndReleaseRunTheButtonsCommand)
{
    // The row is the toolbar index plus one, so toolbar 1 reads row 2. x = 45 at size 20 is button
    // 3, whose 0-based frame position is 2.
    tix::ToolbarBefehle[2][3] = 42;
    tix::ToolbarLogik logik;
    logik.TooltipKnopf = 5;
    EXPECT_EQ(logik.MausAb(45, 20), 2);
    EXPECT_EQ(logik.TooltipKnopf, 0);
    int16_t befehl = -1;
    EXPECT_EQ(logik.MausAuf(1, befehl), 2);
    EXPECT_EQ(befehl, 42);
    // A button number above 100 runs nothing.
    logik.MausAb(101 * 20 + 5, 20);
    // x = 2025 at size 20 is button 102. befehl still holds 42 from the first release, so the 0
    // shows that it is overwritten.
    logik.MausAuf(1, befehl);
    EXPECT_EQ(befehl, 0);
}

TEST_F(ToolbarTapeTest, TooltipWaitsShowsOnceAndComesBackAfterTheTimer)
{
    // Row 1 belongs to toolbar 0, and x = 25 at size 20 is button 2.
    tix::ToolbarBefehle[1][2] = 7;
    tix::ToolbarTexte[7] = "Chartset 7";
    tix::lies_setname = [](int16_t n) { return n == 7 ? std::string("Wochencharts") : std::string(); };
    const auto breite = [](const std::string& t) { return static_cast<int32_t>(t.size() * 6); };
    tix::ToolbarLogik logik;
    // Entering the button starts the wait.
    auto t = logik.MausBewegung(0, 25, 20, 1000, breite);
    EXPECT_TRUE(t.verbergen);
    EXPECT_FALSE(t.zeigen);
    core::clock::Advance(500);
    // The wait has to exceed half a second, so exactly 0.5 is still too short; the next 100 ms
    // pass it.
    EXPECT_FALSE(logik.MausBewegung(0, 26, 20, 1000, breite).zeigen);
    core::clock::Advance(100);
    t = logik.MausBewegung(0, 27, 20, 1000, breite);
    ASSERT_TRUE(t.zeigen);
    EXPECT_EQ(t.text, "Chartset:Wochencharts");
    // The mouse at 27 plus the button size 20; the 21 characters take 126 pixels and end well
    // within 1000.
    EXPECT_EQ(t.links, 47);
    // Further movements over the button leave the shown tooltip alone.
    core::clock::Advance(2000);
    // Showing the tooltip moved TooltipZeit 30 seconds ahead, so two seconds later the wait is not
    // over.
    EXPECT_FALSE(logik.MausBewegung(0, 30, 20, 1000, breite).zeigen);
    // The hide timer ran: the next movement waits half a second again.
    logik.TooltipAus();
    EXPECT_FALSE(logik.MausBewegung(0, 30, 20, 1000, breite).zeigen);
    core::clock::Advance(600);
    // 20 + 30 + 126 = 176 no longer fits into the inner width of 150.
    t = logik.MausBewegung(0, 30, 20, 150, breite);
    ASSERT_TRUE(t.zeigen);
    // Near the right end it opens to the left of the mouse.
    EXPECT_EQ(t.links, 30 - 20 - 126);
}

TEST_F(ToolbarTapeTest, PressedFrameInvertsAndRestores)
{
    platform::surface::ImageSurface box(200, 30);
    box.SetScaleMode(platform::surface::ScaleMode::Pixel);
    box.Line(0, 0, 199, 29, 0x00336699, platform::surface::LineForm::BoxFilled);
    const QImage vorher = box.Image().copy();
    tix::knopf_rahmen(box, 2, 30);
    const QImage gedrueckt = box.Image().copy();
    EXPECT_NE(gedrueckt, vorher);
    // Position 2 at size 30 starts at x = 60, so pixel 60 lies on the frame and 59 still belongs
    // to the neighbouring button.
    EXPECT_NE(box.PixelColor(60, 0), 0x00336699u);
    EXPECT_EQ(box.PixelColor(59, 0), 0x00336699u);
    tix::knopf_rahmen(box, 2, 30);
    EXPECT_EQ(box.Image(), vorher);
    EXPECT_EQ(box.GetDrawMode(), platform::surface::DrawMode::CopyPen);
}

TEST_F(ToolbarTapeTest, ResizeKeepsThePlacementOfTheNormalWindowOnly)
{
    tix::HauptfensterLage lage{true, false, 100, 200, 15000, 9000, 300};
    // The toolbar gets 15000 - 300 = 14700; the kept window width adds the border instead, 15000 +
    // 120 = 15120.
    EXPECT_EQ(tix::HauptfensterResize(lage, 120.0f), 14700);
    EXPECT_EQ(tix::HauptBreite, 15120);
    EXPECT_EQ(tix::HauptHoehe, 9000);
    // Minimised: nothing changes; maximised: only the toolbar follows.
    EXPECT_EQ(tix::HauptfensterResize({false, true, 0, 0, 1, 1, 0}, 120.0f), -1);
    EXPECT_EQ(tix::HauptfensterResize({false, false, 0, 0, 24000, 1, 300}, 120.0f), 23700);
    // Still the values of the first call: neither the minimised nor the maximised size has
    // replaced them.
    EXPECT_EQ(tix::HauptLinks, 100);
    EXPECT_EQ(tix::HauptBreite, 15120);
}

TEST_F(ToolbarTapeTest, TapeModesBlinkAndSound)
{
    tix::LaufbandTimer = 40;
    std::vector<std::string> klaenge;
    const auto klang = [&](const std::string& d) { klaenge.push_back(d); };
    tix::LaufbandLogik band;
    EXPECT_EQ(band.timerlauf2(1000, klang), 40);
    EXPECT_EQ(band.hintergrund, 1095);
    EXPECT_EQ(band.textfarbe, 1099);
    tix::LaufbandModus = 1;
    band.timerlauf2(1100, klang);
    EXPECT_EQ(band.hintergrund, 1096);
    tix::LaufbandModus = 2;
    band.timerlauf2(1200, klang);
    EXPECT_EQ(band.hintergrund, 1097);
    // The mode change at 1200 set the next blink to 1700, which must be passed and not just
    // reached; 1701 switches the colour and sets 2201.
    band.timerlauf2(1700, klang);
    EXPECT_EQ(band.hintergrund, 1097);
    band.timerlauf2(1701, klang);
    EXPECT_EQ(band.hintergrund, 1098);
    band.timerlauf2(2202, klang);
    EXPECT_EQ(band.hintergrund, 1097);
    // One sound for each colour switch, at 1701 and 2202, and none for the mode change itself.
    EXPECT_EQ(klaenge, (std::vector<std::string>{"qv8.WAV", "qv8.WAV"}));
    // Silent dates blink without a sound.
    tix::TermineStumm = 1;
    band.timerlauf2(2703, klang);
    EXPECT_EQ(band.hintergrund, 1098);
    EXPECT_EQ(klaenge.size(), 2u);
    // Back to mode 0 while the second colour shows: the first colour at once.
    tix::LaufbandModus = 0;
    band.timerlauf2(2704, klang);
    EXPECT_EQ(band.hintergrund, 1095);
    band.timerlauf2(5000, klang);
    EXPECT_EQ(band.hintergrund, 1095);
}

TEST_F(ToolbarTapeTest, TapeRepeatsTheTextAndWrapsAfterOneCopy)
{
    const auto messen = [](const std::string& t) { return static_cast<int32_t>(t.size() * 10); };
    tix::LaufbandLogik band;
    // " abc " is 50 pixels; a 120-pixel strip needs 3 copies, doubled.
    band.laufbandzeigen("abc", 20, 120, messen);
    EXPECT_EQ(band.Zeile(), " abc  abc  abc  abc  abc  abc ");
    EXPECT_EQ(band.Versatz(), -20);
    band.laufbandzeigen("abc", 20, 120, messen);
    band.laufbandzeigen("abc", 20, 120, messen);
    // The offset went to -20, -40 and then -60, which is beyond the 50 pixels of one copy and so
    // returns to 0.
    EXPECT_EQ(band.Versatz(), 0);
    band.laufbandzeigen("abc", 20, 120, messen);
    EXPECT_EQ(band.Versatz(), -20);
    // A new text starts at the right again; a step of 0 stands still.
    band.laufbandzeigen("xy", 0, 120, messen);
    EXPECT_EQ(band.Versatz(), 0);
    band.laufbandzeigen("xy", 0, 120, messen);
    EXPECT_EQ(band.Versatz(), 0);
}

TEST_F(ToolbarTapeTest, SoundFindsTheFileWhateverItsCase)
{
    std::vector<std::string> gespielt;
    tix::klang_hooks::Abspielen = [&](const std::string& p) {
        gespielt.push_back(p);
        return true;
    };
    writeFile("QV8.wav", "RIFF");
    EXPECT_TRUE(tix::SpieleKlang("qv8.WAV"));
    ASSERT_EQ(gespielt.size(), 1u);
    // The hook receives the name as it is spelled on disk, not as it was asked for.
    EXPECT_NE(gespielt[0].find("QV8.wav"), std::string::npos);
    EXPECT_FALSE(tix::SpieleKlang("fehlt.wav"));
    // A missing file returns false before the hook is reached, so the count stays at one.
    EXPECT_EQ(gespielt.size(), 1u);
    // Without a hook and without a sound device, playing is still no error.
    tix::klang_hooks::Abspielen = nullptr;
    EXPECT_TRUE(tix::SpieleKlang("qv8.wav"));
    EXPECT_EQ(tix::MmcMeldung(8, " x"), " 8 nicht ausführbar-Fehler x");
    EXPECT_EQ(tix::MmcMeldung(3, ""), " 3 ");
}

}  // namespace
