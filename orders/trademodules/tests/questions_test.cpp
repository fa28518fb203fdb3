/*
 * Checks how waiting signals are put to the user one after another and what each answer does with
 * them. Signals are appended to a global queue, Queue() builds the question for the oldest, and
 * Beantworte() or AlleNein() takes signals out again, writing list lines and handing accepted
 * signals on for execution. The queue and the clock are shared by the whole process, so the
 * fixture resets both around each test.
 */
#include "orders/trademodules/signal_questions.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"

#include <gtest/gtest.h>

namespace {

using namespace tix;

Signalsatz sig(uint8_t quelle, uint8_t nr, const std::string& ziel, const std::string& text)
{
    Signalsatz s;
    s.SignalQuelle = quelle;
    s.SignalQuellNr = nr;
    s.SignalZiel = ziel;
    s.Signaltext = text;
    return s;
}

// Appends as the order form's signal entry does for a source in mode MAN.
void SignalAnhaengen(const Signalsatz& s)
{
    ++SignalQueueAnzahl;
    if (SignalQueueAnzahl > SignalQueueMax) {
        SignalQueueMax = static_cast<int16_t>(SignalQueueMax + 10);
        // Entries count from 1, so the vector needs one element more than the limit: the eleventh
        // signal raises the limit from 10 to 20 and the size to 21.
        SignalQueue.resize(static_cast<size_t>(SignalQueueMax) + 1);
    }
    SignalQueue[static_cast<size_t>(SignalQueueAnzahl)] = s;
}

struct FragenTest : ::testing::Test {
    FragenTest()
    {
        ResetSignalChannel();
        core::clock::SetFixed(core::DateSerial(2026, 12, 15) + core::TimeSerial(10, 0, 0), 1);
        f.Slist1 = [this](const std::string& z) { liste.push_back(z); };
        f.OrderModulGeladen = [] { return true; };
        // The callback has no argument: the signal to execute arrives in the global SignalKopie.
        f.ProcessGLSv2 = [this] { zweite.push_back(SignalKopie.Signaltext); };
    }
    ~FragenTest() override
    {
        ResetSignalChannel();
        core::clock::UseSystem();
    }
    SignalFragen f;
    std::vector<std::string> liste, zweite;
};

TEST_F(FragenTest, ThreeSignalsRefuseAllAndTheNewestIsAsked)
{
    SignalAnhaengen(sig(1, 2, "DAXF", "O=L;L=100"));
    SignalAnhaengen(sig(4, 1, "DAXF", "O=S;L=101"));
    SignalAnhaengen(sig(5, 3, "TM1", "O=XL;L=102"));
    auto q = f.Queue();
    EXPECT_EQ(q.caption, "Frage 1 von 3");
    EXPECT_TRUE(q.alleNeinSichtbar);
    EXPECT_EQ(q.text, "Soll das Signal von Chart 2\r\nverarbeitet werden?\r\nO=L;L=100");
    // Refuses the two older signals, one list line each, and keeps the newest, which then stands
    // as a single question.
    f.AlleNein();
    EXPECT_EQ(liste, (std::vector<std::string>{"10:00:00 NB DAXF O=L;L=100", "10:00:00 NB DAXF O=S;L=101"}));
    q = f.Queue();
    EXPECT_EQ(q.caption, "Frage");
    EXPECT_FALSE(q.alleNeinSichtbar);
    // A trade module's signal names no source.
    EXPECT_EQ(q.text, "Soll das Signal \r\nverarbeitet werden?\r\nO=XL;L=102");
    f.Beantworte(SignalFragen::Antwort::Ja);
    EXPECT_EQ(zweite, std::vector<std::string>{"O=XL;L=102"});
    EXPECT_TRUE(f.Queue().leer);
}

TEST_F(FragenTest, TestAnswerMarksTheSignalAndGrowth)
{
    for (int i = 1; i <= 11; ++i) SignalAnhaengen(sig(3, 1, "DAXF", "O=L;L=" + std::to_string(i)));
    EXPECT_EQ(SignalQueueMax, 20);
    EXPECT_EQ(SignalQueue[11].Signaltext, "O=L;L=11");
    f.Queue();
    f.Beantworte(SignalFragen::Antwort::Test);
    // The mark ";D=1" goes into the executed text; the list line keeps the signal as it came.
    EXPECT_EQ(zweite, std::vector<std::string>{"O=L;L=1;D=1"});
    EXPECT_EQ(liste.back(), "10:00:00 TEST DAXF O=L;L=1");
    EXPECT_EQ(SignalQueueAnzahl, 10);
    f.Queue();
    EXPECT_EQ(f.AktuelleFrage().Signaltext, "O=L;L=2");
    // Not loaded: the line is written and the signal removed, nothing executed.
    f.OrderModulGeladen = [] { return false; };
    f.Beantworte(SignalFragen::Antwort::Ja);
    EXPECT_EQ(zweite.size(), 1u);
    EXPECT_EQ(SignalQueueAnzahl, 9);
}

}  // namespace
