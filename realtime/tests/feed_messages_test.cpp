// Data-server texts: messages shown in the message window, remote commands, and the queue of
// texts that go back to the data server through the feed adapter.
#include "realtime/tests/feed_bus_fixture.h"

#include "core/program_globals.h"
#include "core/runtime/file_system.h"

#include <algorithm>

namespace {

using feedtest::Aufzeichner;
namespace hm = formats::HaplMeldung;

// Hands blocks straight to nachricht_zeigen and fernbefehl, without the hook, and reads the
// outcome from the callbacks set in SetUp, the globals and the log. For the way back,
// nachricht_vormerken queues a text and asks for the timer, repeated calls of RMTimerSchritt empty
// the queue into the adapter's window, and nachricht_senden sends without queueing. The timer
// request is only counted here, so the tests make the timer's steps themselves.
class FeedMessagesTest : public feedtest::FeedBusTest {
protected:
    std::vector<std::string> liste, zeiten, label;
    std::vector<int16_t> klaenge;
    int timerEin = 0;
    void SetUp() override
    {
        FeedBusTest::SetUp();
        tix::feed_hooks::Messages1AddMessage = [this](const std::string& t, const std::string& z, int16_t art) {
            liste.push_back(t);
            zeiten.push_back(z);
            EXPECT_EQ(art, 1);
        };
        tix::feed_hooks::Messages1Label4 = [this](const std::string& t) { label.push_back(t); };
        tix::feed_hooks::AlarmKlang = [this](int16_t s, int16_t k) {
            EXPECT_EQ(s, 0);
            klaenge.push_back(k);
        };
        tix::feed_hooks::RMTimerEin = [this] { ++timerEin; };
    }
    static tix::KopieBlock Block(const std::string& bytes)
    {
        // The span points into the given string and copies nothing. A block made from a temporary
        // is therefore valid only within the statement that makes it.
        return tix::KopieBlock{0, uint32_t(bytes.size()),
                               std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())};
    }
};

TEST_F(FeedMessagesTest, MessageWithSenderIsListedWholeAndShownWithItsSender)
{
    // The text ends at the zero byte, so "Rest" is neither listed nor shown, yet the kept copy
    // holds the whole block: 21 bytes of text, the zero and 4 more make 26.
    const std::string roh = std::string("\xA7" "Aserver\xA7XHallo, Welt") + '\0' + "Rest";
    tix::nachricht_zeigen(Block(roh));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], "\u00A7Aserver\u00A7XHallo, Welt");
    EXPECT_EQ(zeiten[0], "10:00:00 05.03.2024");
    EXPECT_EQ(tix::LetzteMeldung, "Message von server:\r\nHallo, Welt");
    ASSERT_EQ(label.size(), 1u);
    // Finding the text at position 0 with rfind tests that the label begins with it.
    EXPECT_EQ(label[0].rfind("10:00:00\r\nMessage von server:", 0), 0u);
    EXPECT_NE(label[0].find("Hallo  Welt"), std::string::npos);  // "," became a blank
    EXPECT_EQ(tix::HaplKopie.cbData, roh.size());
    EXPECT_EQ(tix::HaplKopie.daten.size(), roh.size());
}

TEST_F(FeedMessagesTest, AcknowledgementIsListedButNotShownAndAMessageWithoutSenderStaysWhole)
{
    // A known text is put in first, so that it shows whether the "ok" overwrote the last message.
    tix::LetzteMeldung = "vorher";
    tix::nachricht_zeigen(Block("\xA7" "Aserver\xA7Xok"));
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_TRUE(label.empty());
    EXPECT_EQ(tix::LetzteMeldung, "vorher");
    // No zero byte: every byte counts.
    tix::nachricht_zeigen(Block("Wartung \xFC" "ber Nacht"));
    EXPECT_EQ(tix::LetzteMeldung, "Message von :\r\nWartung \u00FCber Nacht");
}

TEST_F(FeedMessagesTest, RemoteCommandsAreComparedExactly)
{
    for (const char* b : {"BEEP", "BEEP1", "BEEP2", "BEEP6", "beep2", "BEEP 2", "BEEP7", "HALLO"})
        tix::fernbefehl(Block(b));
    // BEEP and BEEP1 both give sound 1, BEEP2 gives 2 and BEEP6 gives 6. Lower case, an inner
    // blank and the number 7 match nothing.
    EXPECT_EQ(klaenge, (std::vector<int16_t>{1, 1, 2, 6}));
    EXPECT_TRUE(HatZeile("Befehl:BEEP 2"));
    EXPECT_TRUE(HatZeile("Befehl:HALLO"));
    EXPECT_EQ(tix::ProgrammEnde, 0);
}

TEST_F(FeedMessagesTest, ExitRunsTheOrderlyExit)
{
    // The closing zero byte is not part of the command: with it the block still counts as EXIT.
    tix::fernbefehl(Block(std::string("EXIT") + '\0'));
    EXPECT_EQ(tix::ProgrammEnde, -1);
    // The settings are written on the way out.
    EXPECT_TRUE(core::fs::IsFile("system.dat"));
}

TEST_F(FeedMessagesTest, QueueSendsTheNewestFirstAndDropsTheEleventh)
{
    Aufzeichner adapter;
    tix::HaplFenster = Fenster(hm::kAdapterCaption, &adapter);
    for (int i = 1; i <= 11; ++i) tix::nachricht_vormerken("T" + std::to_string(i));
    // There are ten places. T11 finds none, and it does not ask for the timer either, so that
    // count stays at 10 too.
    EXPECT_EQ(tix::MeldungsZahl, 10);
    EXPECT_EQ(timerEin, 10);
    while (tix::RMTimerSchritt()) {
    }
    ASSERT_EQ(adapter.kopien.size(), 10u);
    EXPECT_EQ(adapter.kopien[0].wParam, hm::KopieAnDatenserver);
    EXPECT_EQ(adapter.kopien[0].dwData, 1u);
    // A queued text goes out between "/MSG=" and "%X" with a zero byte at the end; T10 leads
    // because the last one queued is sent first.
    EXPECT_EQ(adapter.kopien[0].bytes, std::string("/MSG=T10%X") + '\0');
    EXPECT_EQ(adapter.kopien[9].bytes, std::string("/MSG=T1%X") + '\0');
    EXPECT_EQ(adapter.kopien[0].from, hauptHandle);
    EXPECT_FALSE(tix::RMTimerSchritt());
}

TEST_F(FeedMessagesTest, NothingIsQueuedWhileAcknowledgementsAreOff)
{
    tix::KeineRueckmeldungen = 1;
    tix::nachricht_vormerken("OK");
    EXPECT_EQ(tix::MeldungsZahl, 0);
    EXPECT_EQ(timerEin, 0);
}

TEST_F(FeedMessagesTest, TextsUseTheCodePage)
{
    Aufzeichner adapter;
    tix::HaplFenster = Fenster(hm::kAdapterCaption, &adapter);
    tix::nachricht_senden("Grüße");
    ASSERT_EQ(adapter.kopien.size(), 1u);
    // The UTF-8 text leaves as one byte for each letter, ü as FC and ß as DF. Sent directly, it
    // carries no "%X". The literal is split before "e", which would otherwise be read as a hex
    // digit.
    EXPECT_EQ(adapter.kopien[0].bytes, std::string("/MSG=Gr\xFC\xDF" "e") + '\0');
    // Without a feed adapter the text is lost, nothing is sent anywhere.
    tix::HaplFenster = 0;
    tix::nachricht_senden("weg");
    EXPECT_EQ(adapter.kopien.size(), 1u);
}

}  // namespace
