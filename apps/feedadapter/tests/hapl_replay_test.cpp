// The replay of bis2.dat: its lines take the DDE label's road into the block intake and the
// real buffer library, header and time lines are skipped, and the replay stops by itself.
#include "core/testing/build_path.h"
#include "apps/feedadapter/hapl_replay.h"
#include "apps/feedadapter/tests/bis_link_fixture.h"
#include "core/boxes.h"
#include "core/runtime/events.h"
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

namespace dde = platform::dde;

// Clicks the replay's button and calls its timer tick by hand, so no test waits for real time. A
// tick reads on in bis2.dat, sets the line as the caption of link->BLHapl, and from there it
// reaches the adapter's block intake and the library. In the single-line mode the end of the file
// is noticed only by the tick after the last block. The tests end a replay through stopptSich,
// which expects its closing line in liste2.
class HaplReplayTest : public haplt::BisLinkTest {
protected:
    std::unique_ptr<hapl::BlockReplay> replay;
    std::vector<std::string> liste2;

    void SetUp() override
    {
        BisLinkTest::SetUp();
        replay = std::make_unique<hapl::BlockReplay>(link->BLHapl, prot);
        replay->liste2 = [this](const std::string& z) { liste2.push_back(z); };
    }
    void TearDown() override
    {
        // The replay was built on the link's label, so it goes before the base fixture takes its
        // part down.
        replay.reset();
        // A pump set by a test refers to that test's locals or to the replay and must not be
        // called after them.
        core::SetEventPump(nullptr);
        unsetenv("VELTRAX_LIB_DIR");
        BisLinkTest::TearDown();
    }
    // The end state is the same whether the file ran out or the operator stopped it. Exactly one
    // closing line is expected, so a test that runs a second replay must clear liste2 first.
    void stopptSich()
    {
        EXPECT_EQ(replay->command13, "Demo: bis2.dat");
        EXPECT_FALSE(replay->timer3An());
        EXPECT_FALSE(replay->dateiOffen());
        ASSERT_EQ(liste2.size(), 1u);
        EXPECT_EQ(liste2[0].rfind("ZG:", 0), 0u);
    }
};

// BMW (sub-code 2) last 123.45 and then 124.00; the two trailing characters stand for the line
// end a DDE block carries and are not decoded.
constexpr const char* kBlock1 = "0800FF106F0221393080";
constexpr const char* kBlock2 = "0800FF106F0221703080";

TEST_F(HaplReplayTest, RecordedBlocksReachTheRealLibraryOneLinePerTickAndTheReplayStopsAtTheEnd)
{
    // Has to be set before the library is loaded, since it names the folder to load from.
    setenv("VELTRAX_LIB_DIR", vx::ImBuild(QVX3_32_ORDNER).c_str(), 1);
    std::unique_ptr<hapl::Pufferbibliothek> echt = hapl::LadePufferbibliothek();
    adapter.bibliothek = echt.get();
    echt->setzewpz(3);
    const char* keys[] = {"GAA:AAA", "GAB:XYZ", "GAC:BMW"};
    for (int16_t i = 1; i <= 3; ++i) {
        // Keys are fixed fields of 18 characters filled up with zero bytes: GAC:BMW has 7 and gets
        // 11 more.
        echt->wpktos(std::string(keys[i - 1]) + std::string(18 - std::strlen(keys[i - 1]), '\0'), i);
        // A default record for each security gives the Ticks checks below a known start at 0.
        echt->putpuffer(formats::PufferSatz{}, i);
    }
    // Comes after the library has been filled, because the adapter takes over the number of
    // securities from it.
    adapter.wp_tabelle_holen();
    ASSERT_EQ(adapter.WpAnzahl, 3);
    // Header, time and empty lines use up no tick of their own: the first tick already reaches the
    // first block, the second the other one.
    writeFile("bis2.dat", "Aufzeichnung bis2\r\n10:00:01\r\n\r\n" + std::string(kBlock1) + "xx\r\n10:00:02\r\n" +
                              std::string(kBlock2) + "xx\r\n");

    replay->command13Click();
    EXPECT_EQ(replay->command13, "STOP");
    EXPECT_TRUE(replay->timer3An());
    EXPECT_EQ(replay->timer3Intervall(), 1000);

    replay->timer3Tick();
    // The label gets the whole line, trailing characters included; they are cut off only for
    // decoding.
    EXPECT_EQ(link->BLHapl.Caption, std::string(kBlock1) + "xx");
    formats::PufferSatz r = echt->getpuffer(3);
    EXPECT_FLOAT_EQ(r.Letzter, 123.45f);
    EXPECT_EQ(r.Ticks, 1);
    EXPECT_EQ(adapter.Bloecke, 1);
    EXPECT_EQ(echt->getpuffer(1).Ticks, 0);

    // The main program's request now finds the decoded record.
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 1u);
    EXPECT_EQ(weg.kopien[0].dwData, formats::HaplMeldung::KopieDatenKursBasis + 3);
    ASSERT_EQ(satzlauf(weg.kopien[0].bytes).size(), 1u);
    EXPECT_FLOAT_EQ(satzlauf(weg.kopien[0].bytes)[0].Letzter, 123.45f);

    replay->timer3Tick();
    r = echt->getpuffer(3);
    EXPECT_FLOAT_EQ(r.Letzter, 124.0f);
    // The high follows because 124.00 is above the earlier 123.45.
    EXPECT_FLOAT_EQ(r.Hoch, 124.0f);
    EXPECT_EQ(r.Ticks, 2);
    EXPECT_EQ(adapter.Bloecke, 2);
    // The file is read to its end, but the replay still runs; the closing line comes with the
    // third tick.
    EXPECT_TRUE(liste2.empty());

    replay->timer3Tick();
    stopptSich();
    EXPECT_EQ(adapter.Bloecke, 2);
    echt->setzewpz(0);
}

TEST_F(HaplReplayTest, FileOfTimeLinesOnlyHandsOverItsLastLineAndStopsAtTheNextTick)
{
    writeFile("bis2.dat", "kopf\r\n10:00:01 A\r\n10:00:02 B\r\n10:00:03 C\r\n");
    replay->command13Click();
    replay->timer3Tick();
    ASSERT_EQ(lib.bloecke.size(), 1u);
    // The tick skips time lines in search of a block, meets the end of the file and hands over
    // what it read last, even though that is a time line.
    EXPECT_EQ(link->BLHapl.Caption, "10:00:03 C");
    EXPECT_EQ(lib.bloecke[0], "10:00:03") << "decoded without the two last characters";
    EXPECT_EQ(replay->command13, "STOP");
    replay->timer3Tick();
    stopptSich();
    EXPECT_EQ(lib.bloecke.size(), 1u);
}

TEST_F(HaplReplayTest, MissingFileStopsAtTheFirstTickAndStopClickEndsARunningReplay)
{
    replay->command13Click();
    // The click switches to STOP even without a file; the missing file ends the replay only when
    // the timer ticks.
    EXPECT_EQ(replay->command13, "STOP");
    EXPECT_FALSE(replay->dateiOffen());
    replay->timer3Tick();
    stopptSich();
    EXPECT_EQ(adapter.Bloecke, 0);

    // Started again (its caption now without the accelerator) and stopped by the operator.
    liste2.clear();
    writeFile("bis2.dat", "kopf\r\nAAAA\r\nBBBB\r\n");
    replay->command13Click();
    replay->timer3Tick();
    // The same button stops a running replay. BBBB was not reached, so the library has seen one
    // block.
    replay->command13Click();
    stopptSich();
    EXPECT_EQ(lib.bloecke.size(), 1u);
}

// A recorded line with control characters would reach the peer as a caption of its own: it is
// passed over, and when the replay ends the file is named once with that line.
TEST_F(HaplReplayTest, ALineWithControlCharactersIsPassedOverAndNamedAtTheEnd)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The literal is split after \x01 because the hex escape would otherwise take the following A
    // characters as further digits.
    writeFile("bis2.dat", "kopf\r\nAA\x01" "AAxx\r\nBBBBxx\r\n");
    replay->command13Click();
    replay->timer3Tick();
    EXPECT_EQ(link->BLHapl.Caption, "BBBBxx");
    // The damaged line is noted but not reported yet, so that the file is named once and not for
    // each line.
    EXPECT_TRUE(hinweise.empty());
    replay->timer3Tick();
    stopptSich();
    tix::SetHinweisHook({});
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("bis2.dat"), std::string::npos) << hinweise[0];
    EXPECT_NE(hinweise[0].find("Zeile 2: der Text enthält Steuerzeichen"), std::string::npos) << hinweise[0];
    EXPECT_EQ(lib.bloecke, (std::vector<std::string>{"BBBB"}));
}

TEST_F(HaplReplayTest, ContinuousReplayRunsTheWholeFileInOneTickLettingMessagesRunPerBurst)
{
    std::string datei = "kopf\r\n";
    for (int i = 0; i < 7; ++i) datei += "ABCD" + std::to_string(i) + "xx\r\n";
    writeFile("bis2.dat", datei);
    std::vector<uint32_t> wartezeiten;
    // Replaces the real wait and notes its length, so the test does not spend 700 ms.
    replay->warten = [&](uint32_t, uint32_t ms) { wartezeiten.push_back(ms); };
    int pumpen = 0;
    core::SetEventPump([&] { ++pumpen; });
    replay->check5 = true;
    // Text fields set the pace: text2 is the number of lines per burst, text1 the wait in
    // milliseconds after each line.
    replay->text2 = "3";
    replay->text1Geaendert("100");
    replay->command13Click();
    replay->timer3Tick();
    EXPECT_EQ(lib.bloecke.size(), 7u);
    EXPECT_EQ(wartezeiten, std::vector<uint32_t>(7, 100));
    // Seven lines in bursts of three give two full bursts; the single line left over starts no
    // further pump.
    EXPECT_EQ(pumpen, 2) << "after lines 3 and 6";
    stopptSich();

    // STOP clicked while the messages run ends the burst.
    liste2.clear();
    lib.bloecke.clear();
    core::SetEventPump([&] { replay->command13Click(); });
    replay->command13Click();
    replay->timer3Tick();
    EXPECT_EQ(lib.bloecke.size(), 3u);
    stopptSich();
}

TEST_F(HaplReplayTest, NothingHappensWhileTheDdeLinkIsUp)
{
    dde::Server server(*bus, "WBSERVER");
    ASSERT_TRUE(server.available());
    server.addItem("DECODER", "DECODERNO", "4711");
    server.addItem("HAPL", "BLHAPL", "");
    link->command1Click();
    // Without this the test would prove nothing, as the click is ignored only while a link exists.
    ASSERT_NE(link->BLHapl.linkMode(), platform::dde::LinkMode::None);
    writeFile("bis2.dat", "kopf\r\nAAAA\r\n");
    replay->command13Click();
    // The caption still has its accelerator, which a replay that has run leaves off: the click did
    // not even begin one.
    EXPECT_EQ(replay->command13, "&Demo: bis2.dat");
    EXPECT_FALSE(replay->timer3An());
    EXPECT_FALSE(replay->dateiOffen());
    link->command4Click();
}

}  // namespace
