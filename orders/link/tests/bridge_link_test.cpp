/*
 * Runs a real BridgeLink against FakeBridge over a local socket, with Wirt in place of the order
 * form. Time is moved by core::clock::Advance and ticks are called by hand, so 30 s of silence
 * take no real waiting; only socket traffic is waited for, with warteBis. Each test starts with a
 * key file in the program folder, a bridge window on the bus and Spaeter replaced by an immediate
 * call, and changes the one condition it is about.
 */
#include "orders/link/bridge_link.h"

#include "orders/engine/order_records.h"
#include "orders/link/testing/fake_bridge.h"

#include "formats/qvtrans_link.h"

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <filesystem>

namespace {

namespace Q = formats::QvTrans;
using linktest::FakeBridge;
using linktest::warteBis;

const std::string kSchluessel(64, 'e');

// Stands for the order form and writes down each call without acting on it. In particular it does
// not pass "HB" back to the link, so a test that needs heartbeats calls HerzschlagEmpfangen
// itself.
struct Wirt final : tix::LinkWirt {
    std::vector<std::string> prot, warnungen, alarme;
    std::vector<std::vector<std::string>> dispatch;
    std::vector<std::pair<std::string, std::string>> bloecke;
    int nachVerbindenZahl = 0, aktivZahl = 0, testZahl = 0, alarmAusZahl = 0;
    std::string status;
    // None of the colours QvTransStatusHandler passes, so an untouched label can be told from a
    // set one.
    int32_t statusFarbe = -2;

    void l2add(const std::string& t) override { prot.push_back(t); }
    // A warning goes into both lists: zahl and beginnt find it among the protocol lines, warnungen
    // holds the warnings alone.
    void warning(const std::string& t) override
    {
        prot.push_back(t);
        warnungen.push_back(t);
    }
    void verarbeiten(const std::vector<std::string>& f) override { dispatch.push_back(f); }
    void pelmoraBlock(const std::string& w, const std::string& r) override { bloecke.emplace_back(w, r); }
    void nachVerbinden() override { ++nachVerbindenZahl; }
    void kelvaronAktivAn() override { ++aktivZahl; }
    void verbindungstest() override { ++testZahl; }
    void statusLabel(const std::string& t, int32_t f) override
    {
        status = t;
        statusFarbe = f;
    }
    void daueralarm(const std::string& k) override { alarme.push_back(k); }
    void daueralarmAus() override { ++alarmAusZahl; }

    // Counts whole lines that are equal; beginnt is for lines whose end varies, such as those with
    // a nonce.
    int zahl(const std::string& t) const { return static_cast<int>(std::count(prot.begin(), prot.end(), t)); }
    bool beginnt(const std::string& vorne) const
    {
        return std::any_of(prot.begin(), prot.end(), [&](const std::string& z) { return z.rfind(vorne, 0) == 0; });
    }
};

// Builds the surroundings in the order the link needs them: the program folder, the key file in
// it, the bridge with its port and window, then the link pointed at that port.
class BridgeLinkTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetOrderTables();
        // The line end belongs to the file, not to the key; the bridge holds the key without it
        // and the handshake still matches.
        writePrivateFile("qvtrans.key", kSchluessel + "\r\n");
        bridge = std::make_unique<FakeBridge>(kSchluessel);
        // With the window present, Command11_Click finds a running bridge and connects without
        // trying to start a program.
        bridge->fenster(true);
        link = std::make_unique<tix::BridgeLink>(wirt);
        link->Einstellungen.Text3 = "127.0.0.1";
        link->Einstellungen.Text2 = std::to_string(bridge->port());
        // Waits of the link run at once, so a test sees their effect without real time passing.
        link->Spaeter = [](int, std::function<void()> f) { f(); };
        // Answers the alarm's question at once with the member antwort, "Nein" unless a test
        // changes it, and keeps the text for comparison.
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            return antwort;
        });
        // A notice (a bridge that cannot be started) never waits for a user.
        schliesser.setInterval(1);
        // Runs inside the event loop of the modal box itself, which is why a timer can close it
        // while the test is held up there.
        QObject::connect(&schliesser, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        schliesser.start();
    }
    void TearDown() override
    {
        // The hook captures this fixture and must not outlive it.
        tix::SetFrageHook({});
        link.reset();
        bridge.reset();
        tix::ResetOrderTables();
        ProgramFolderTest::TearDown();
    }
    // Brings the link to the logged-on state. The closing neu() skips the USER frame, so the next
    // neu() begins with the first command of the test.
    void anmelden()
    {
        link->Command11_Click();
        ASSERT_TRUE(warteBis([&] { return link->Angemeldet(); }));
        bridge->neu();
    }
    // One step of the supervision: the clock moves first, so the tick already sees the new second.
    void sekunde()
    {
        core::clock::Advance(1000);
        link->Timer_heartbeat_Timer();
    }

    Wirt wirt;
    std::unique_ptr<FakeBridge> bridge;
    std::unique_ptr<tix::BridgeLink> link;
    std::vector<std::string> fragen;
    QTimer schliesser;
    int16_t antwort = tix::kAntwortNein;
};

TEST_F(BridgeLinkTest, LogsOnWithTheCheckedHandshakeAndThenSends)
{
    anmelden();
    EXPECT_TRUE(bridge->angemeldet());
    EXPECT_EQ(wirt.nachVerbindenZahl, 1);
    EXPECT_TRUE(wirt.beginnt("< IN:WHOISIT;" + bridge->nonce()));
    // The first USER is the word, the second the default user name in Text1.
    EXPECT_TRUE(wirt.beginnt(" >OUT:USER;USER;"));
    EXPECT_TRUE(wirt.beginnt("Time="));
    EXPECT_EQ(wirt.zahl("Anmeldung bei QVTRANS geprüft"), 1);
    // The key itself never reaches the protocol.
    for (const auto& z : wirt.prot) EXPECT_EQ(z.find(kSchluessel), std::string::npos) << z;

    EXPECT_TRUE(link->TWS_senden("REQIDS", 0));
    ASSERT_TRUE(warteBis([&] { return !bridge->empfangen.empty() && bridge->empfangen.back() == "REQIDS"; }));
    EXPECT_EQ(wirt.prot.back(), " >OUT:REQIDS");
    // The command is sent, yet the last protocol line is still the one from REQIDS.
    EXPECT_TRUE(link->TWS_senden("CANCELORDER; 0", 1));
    EXPECT_EQ(wirt.prot.back(), " >OUT:REQIDS");  // NoProt 1: no protocol line
}

// Goes through the ways a log-on can fail and checks for each that an order is refused, that the
// refusal is warned about and that nothing of the order reaches the bridge.
TEST_F(BridgeLinkTest, AWrongProofOrKeyLeavesTheLinkUnusable)
{
    struct Fall {
        const char* name;
        bool falscherBeweis;
        std::string formSchluessel;
        const char* warnung;
    };
    const std::vector<Fall> faelle = {
        {"bridge proves with a wrong MAC", true, kSchluessel,
         "QVTRANS hat die Anmeldung nicht bestätigt (falscher Nachweis) - Verbindung getrennt!"},
        {"form holds another key", false, std::string(64, 'f'), nullptr},
        {"form has no key file", false, "", "Schlüsseldatei qvtrans.key fehlt oder ist ungültig - keine Anmeldung!"},
        {"form's key file readable by others", false, kSchluessel,
         "Schlüsseldatei qvtrans.key ist für andere Benutzer lesbar (chmod 600 qvtrans.key) - keine Anmeldung!"},
    };
    for (const auto& f : faelle) {
        // Emptied in place, because the link holds a reference to this object.
        wirt = Wirt{};
        const size_t vorher = bridge->empfangen.size();
        core::clock::Advance(1000);  // past the guard against a log-on loop
        bridge->falscherBeweis = f.falscherBeweis;
        if (f.formSchluessel.empty()) std::filesystem::remove(folder() + "qvtrans.key");
        else writePrivateFile("qvtrans.key", f.formSchluessel + "\r\n");
        // The fourth case writes the same good key as the first; what differs is the read right
        // for others, added here when the expected warning speaks of it.
        if (f.warnung && std::string(f.warnung).find("lesbar") != std::string::npos)
            std::filesystem::permissions(folder() + "qvtrans.key", std::filesystem::perms::others_read,
                                         std::filesystem::perm_options::add);
        link->Command11_Click();
        // Ends at the first sign of a result, a warning or a frame at the bridge. The case with
        // another key expects no particular warning, so its USER frame ends the wait.
        warteBis([&] { return !wirt.warnungen.empty() || bridge->empfangen.size() > vorher; }, 1500);
        // The condition never holds, so this is a plain 150 ms of event loop in which a wrongly
        // accepted log-on would still show.
        warteBis([&] { return false; }, 150);
        EXPECT_FALSE(link->Angemeldet()) << f.name;
        if (f.warnung) {
            EXPECT_EQ(wirt.warnungen.at(0), f.warnung) << f.name;
        }
        // Cleared so that entries 0 and 1 below are the two warnings of the refused send.
        wirt.warnungen.clear();
        EXPECT_FALSE(link->TWS_senden("PLACEORDER; 1;BUY;1", 0)) << f.name;
        EXPECT_EQ(wirt.warnungen.at(0), "wollte senden:PLACEORDER; 1;BUY;1") << f.name;
        EXPECT_EQ(wirt.warnungen.at(1).rfind("TWS_senden F:", 0), 0u) << f.name;
        for (const auto& e : bridge->empfangen) EXPECT_EQ(e.find("PLACEORDER"), std::string::npos) << f.name;
        // Each case starts from a closed connection, and the bridge must have seen the end before
        // the next one begins.
        link->Schliessen();
        warteBis([&] { return !bridge->verbunden(); });
    }
}

TEST_F(BridgeLinkTest, BeforeTheProofOnlyTheLogOnWordsAreTaken)
{
    // The bridge records USER but does not confirm it, which holds the link between its answer and
    // the proof.
    bridge->antworten = false;
    link->Command11_Click();
    ASSERT_TRUE(warteBis([&] { return !bridge->empfangen.empty(); }));
    bridge->senden("NEXTVALIDID; 5");
    bridge->senden("HB");
    bridge->senden("@SAE;1;2");
    bridge->senden("HI");
    // The two frames are USER and the reply to HI. HI was sent last and messages are handled in
    // order, so its reply shows that the three before it have been dealt with.
    ASSERT_TRUE(warteBis([&] { return bridge->empfangen.size() >= 2; }));
    EXPECT_TRUE(wirt.dispatch.empty());
    EXPECT_TRUE(wirt.bloecke.empty());
    EXPECT_EQ(bridge->empfangen.back().rfind("HERE I AM;", 0), 0u);  // HI is answered all the same
    // An ignored message still leaves its protocol line.
    EXPECT_TRUE(wirt.beginnt("< IN:NEXTVALIDID; 5"));

    // The proof arrives; from then on the words reach the dispatch.
    const auto f = Q::TeileFelder(bridge->empfangen.front(), 20);
    // The test confirms in the bridge's place, using the client nonce from field 3 of the recorded
    // USER frame.
    bridge->senden(Q::UserOk(kSchluessel, bridge->nonce(), f[3]));
    bridge->senden("NEXTVALIDID; 6");
    // Exactly one: the message with 5 was dropped before the proof and is not delivered later.
    ASSERT_TRUE(warteBis([&] { return wirt.dispatch.size() == 1; }));
    EXPECT_EQ(wirt.dispatch[0][1], "NEXTVALIDID");
    EXPECT_EQ(wirt.dispatch[0][2], " 6");
}

TEST_F(BridgeLinkTest, AWhoIsItWithoutNonceOrTooSoonGetsNoAnswer)
{
    // A bare WHOISIT has an empty field 2, which is no nonce. Since it gets no answer it does not
    // set the link's stamp either, and the next WHOISIT can be answered at once.
    bridge->mitNonce = false;
    link->Command11_Click();
    ASSERT_TRUE(warteBis([&] { return !wirt.warnungen.empty(); }));
    EXPECT_EQ(wirt.warnungen[0], "QVTRANS meldet sich ohne Prüfung an - keine Anmeldung!");
    EXPECT_TRUE(bridge->empfangen.empty());

    // Two WHOISIT within 200 ms: one answer, one "Abfang! User-Loop".
    bridge->senden(Q::WhoIsIt(Q::Nonce()) );
    ASSERT_TRUE(warteBis([&] { return bridge->empfangen.size() == 1; }));
    // 150 ms after the answer lies within the 200 ms guard.
    core::clock::Advance(150);
    bridge->senden(Q::WhoIsIt(Q::Nonce()));
    ASSERT_TRUE(warteBis([&] { return wirt.zahl("Abfang! User-Loop") == 1; }));
    // Makes 250 ms since the one answer; the ignored WHOISIT did not start the guard again.
    core::clock::Advance(100);
    bridge->senden(Q::WhoIsIt(Q::Nonce()));
    ASSERT_TRUE(warteBis([&] { return bridge->empfangen.size() == 2; }));
    EXPECT_EQ(wirt.zahl("Abfang! User-Loop"), 1);
}

// Feeds DataArrival directly, so the test decides where one arrival ends and the next begins.
TEST_F(BridgeLinkTest, ArrivalsAreCutIntoMessagesAndFields)
{
    anmelden();
    wirt.prot.clear();
    // Two whole frames and the beginning of a third. Two messages come out at once; "NEXTVA" waits
    // in the buffer.
    link->DataArrival(Q::Rahmen("ORDERSTATUS; 1;Filled; 2; 0; 100") + Q::Rahmen("PERMID; 1;77") + "\x01" "NEXTVA");
    ASSERT_EQ(wirt.dispatch.size(), 2u);
    EXPECT_EQ(wirt.dispatch[0][1], "ORDERSTATUS");
    EXPECT_EQ(wirt.dispatch[0][3], "Filled");
    EXPECT_EQ(wirt.dispatch[1][3], "77");
    // Completes the word to "NEXTVALIDID". The text after the end mark belongs to no frame and
    // yields no message.
    link->DataArrival("LIDID; 9\x02" "unframed text");
    ASSERT_EQ(wirt.dispatch.size(), 3u);
    EXPECT_EQ(wirt.dispatch[2][2], " 9");
    // Entries 0 to 200, although the message has two fields.
    EXPECT_EQ(wirt.dispatch[2].size(), 201u);
    link->DataArrival("HB;ohne Rahmen");
    EXPECT_EQ(wirt.dispatch.size(), 3u);

    // The answer to the connection test leaves no protocol line; other 135 lines do.
    link->DataArrival(Q::Rahmen("ERRMSG;  0; 135;Can't find order with id = 0"));
    link->DataArrival(Q::Rahmen("ERRMSG;  7; 135;Can't find order with id = 7"));
    EXPECT_FALSE(wirt.beginnt("< IN:ERRMSG;  0"));
    EXPECT_TRUE(wirt.beginnt("< IN:ERRMSG;  7"));
    // Three before and two now: the answer without a protocol line is still dispatched.
    EXPECT_EQ(wirt.dispatch.size(), 5u);

    // The simulation server's blocks go on with the text after the word and its separator.
    link->DataArrival(Q::Rahmen("@SAE;a;b\nc") + Q::Rahmen("@OR;abgelehnt") + Q::Rahmen("@IL;X;Y;Z"));
    ASSERT_EQ(wirt.bloecke.size(), 3u);
    // Separators and line breaks inside the block are kept.
    EXPECT_EQ(wirt.bloecke[0], (std::pair<std::string, std::string>{"@SAE", "a;b\nc"}));
    EXPECT_EQ(wirt.bloecke[1].second, "abgelehnt");
    EXPECT_EQ(wirt.bloecke[2].second, "X;Y;Z");

    link->DataArrival(Q::Rahmen("ERRMSG; -1; 502;TWS NOT CONNECTED"));
    EXPECT_EQ(wirt.zahl("TWS IS NOT CONNECTED!"), 1);
}

// Follows verbindungstest_ through its states: silence, the dummy cancel, data that ends it, then
// a longer silence with the alarm and both answers to its question.
TEST_F(BridgeLinkTest, TheSupervisionTestsTheConnectionAndRaisesTheAlarm)
{
    anmelden();
    // Sets the data stamp from which the following seconds count.
    link->DataArrival(Q::Rahmen("HB"));
    const auto hb = [&] { link->HerzschlagEmpfangen(); };
    // 15 s without data: one dummy cancel, with its warning.
    for (int s = 1; s <= 15; ++s) {
        // Keeps the heartbeat check quiet, so that only the missing data has an effect.
        hb();
        sekunde();
    }
    // After 15 ticks the silence is exactly 15000 ms and the limit must be exceeded; the sixteenth
    // tick sends the test.
    EXPECT_EQ(wirt.testZahl, 0);
    hb();
    sekunde();
    EXPECT_EQ(wirt.testZahl, 1);
    EXPECT_EQ(wirt.zahl("Dummy Cancelorder als Verbindungstest"), 1);
    EXPECT_EQ(link->Verbindungstest(), 1);
    EXPECT_EQ(link->LinkGeprueft(), 1);  // the keep-alive went out at the 11th tick
    ASSERT_TRUE(warteBis([&] {
        return std::count(bridge->empfangen.begin(), bridge->empfangen.end(), "REQOPENORDERS") == 1;
    }));
    // The keep-alive is sent with NoProt 1, so it is seen at the bridge but not in the protocol.
    EXPECT_EQ(wirt.zahl(" >OUT:REQOPENORDERS"), 0);

    // Data at 20 s ends the test.
    for (int s = 17; s <= 20; ++s) {
        hb();
        sekunde();
    }
    link->DataArrival(Q::Rahmen("HB"));
    EXPECT_EQ(link->Verbindungstest(), 0);

    // 31 s without data on the verified link: the test, then the alarm and the question.
    for (int s = 1; s <= 31 && wirt.alarme.empty(); ++s) {
        // Counted from the data at 20 s: the sixteenth tick sends the second dummy cancel, the
        // thirty-first passes 30000 ms and raises the alarm.
        hb();
        sekunde();
    }
    EXPECT_EQ(wirt.testZahl, 2);
    ASSERT_EQ(wirt.alarme, std::vector<std::string>{"ACHTUNG TWS FEHLT!"});
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Achtung - keine Meldung von TWS - bitte prüfen! JA=weiter testen NEIN=nicht mehr");
    EXPECT_EQ(wirt.alarmAusZahl, 1);
    // "Nein": the workstation is disconnected and the supervision stops.
    EXPECT_EQ(link->Verbindungstest(), 0);
    EXPECT_FALSE(link->UeberwachungAn());
    EXPECT_TRUE(warteBis([&] { return !bridge->empfangen.empty() && bridge->empfangen.back() == "DISCONNECT"; }));

    // "Ja" tests again; the alarm comes back while no data arrives.
    antwort = tix::kAntwortJa;
    // The silence is already over 30 s and "Nein" has set the state back to 0, so the first tick
    // both sends a dummy cancel and raises the alarm, and the loop ends there.
    for (int s = 1; s <= 31 && wirt.alarme.size() < 2; ++s) {
        hb();
        sekunde();
    }
    ASSERT_EQ(wirt.alarme.size(), 2u);
    EXPECT_EQ(link->Verbindungstest(), 1);
    hb();
    sekunde();
    // "Ja" left the state at 1 and the data stamp as it was, so a single further tick is enough.
    EXPECT_EQ(wirt.alarme.size(), 3u);
}

TEST_F(BridgeLinkTest, MissingHeartbeatsOrAMissingBridgeWindowReconnect)
{
    anmelden();
    link->DataArrival(Q::Rahmen("HB"));
    // Ten ticks bring the counter to 10, and the heartbeat check wants more than 10. The 10 s
    // without data are also too short for a connection test.
    for (int s = 1; s <= 10; ++s) sekunde();
    EXPECT_TRUE(wirt.warnungen.empty());
    core::clock::Advance(500);
    sekunde();  // tick 11, 11.5 s after the last HB
    EXPECT_EQ(wirt.zahl("Achtung keine Heartbeats von QVTRANS !!"), 1);
    // Spaeter runs at once here, so the reconnect and its message belong to the same tick.
    EXPECT_EQ(wirt.zahl("QVTRANS wurde neu verbunden"), 1);
    ASSERT_TRUE(warteBis([&] { return link->Angemeldet(); }));
    // One connect from anmelden, one from the supervision.
    EXPECT_EQ(wirt.nachVerbindenZahl, 2);

    // The bridge's window goes: each tick reconnects, but only for a bridge on this machine.
    bridge->fenster(false);
    wirt = Wirt{};
    link->HerzschlagEmpfangen();
    sekunde();
    EXPECT_EQ(wirt.zahl("QVTRANS wurde neu gestartet"), 1);
    // No interface of this machine has that address, so IstEigenerRechner is false and the missing
    // window no longer matters.
    link->Einstellungen.Text3 = "192.0.2.7";
    wirt = Wirt{};
    sekunde();
    EXPECT_EQ(wirt.zahl("QVTRANS wurde neu gestartet"), 0);

    // The simulation server: no heartbeat or window check, but the keep-alive every 11 ticks.
    link->Einstellungen.Text3 = "127.0.0.1";
    // Makes bruecke() false in the link; the connection itself still goes to the fake bridge.
    tix::PelmoraModus = 1;
    anmelden();
    wirt = Wirt{};
    // The two ticks above have left the counter at 2, so the keep-alives fall on the ninth and the
    // twentieth tick of this loop.
    for (int s = 1; s <= 22; ++s) sekunde();
    EXPECT_EQ(wirt.zahl("Achtung keine Heartbeats von QVTRANS !!"), 0);
    EXPECT_EQ(wirt.zahl("QVTRANS wurde neu gestartet"), 0);
    EXPECT_TRUE(warteBis([&] {
        return std::count(bridge->empfangen.begin(), bridge->empfangen.end(), "REQOPENORDERS") >= 2;
    }));
}

TEST_F(BridgeLinkTest, TheConnectStartsAMissingBridgeOnlyWhenItCanBeStarted)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string neuGestartet = "QVTRANS wurde neu gestartet. Nun bitte TWS connect ausführen !";
    // Without the window Command11_Click has to try a start, which the other tests avoid.
    bridge->fenster(false);

    // No bridge program in the folder: Starte's notice, no claim that it was started.
    link->Command11_Click();
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise[0].rfind("Die Datei ", 0), 0u) << hinweise[0];
    EXPECT_EQ(std::count(hinweise.begin(), hinweise.end(), neuGestartet), 0);
    // A failed start does not stop the connect, and the fake bridge is listening all along.
    EXPECT_TRUE(warteBis([&] { return link->Angemeldet(); }));

    // A startable bridge: started, the notice, then the connect.
    writeFile("qvtrans", "#!/bin/sh\nexit 0\n");
    // The script ends at once, which is enough: the link goes by the process id from the start,
    // not by what the program does.
    std::filesystem::permissions(folder() + "qvtrans", std::filesystem::perms::owner_all);
    hinweise.clear();
    core::clock::Advance(1000);  // past the guard against a second log-on within 200 ms
    link->Command11_Click();
    EXPECT_EQ(std::count(hinweise.begin(), hinweise.end(), neuGestartet), 1);
    EXPECT_TRUE(warteBis([&] { return link->Angemeldet(); }));

    // Nobody listening: the failed connect is a warning with host and port.
    const std::string frei = std::to_string(bridge->port());
    bridge.reset();
    wirt = Wirt{};
    link->Command11_Click();
    const std::string abgelehnt = "Keine Verbindung zu QVTRANS (127.0.0.1:" + frei + "): Verbindung abgelehnt";
    EXPECT_TRUE(warteBis([&] { return wirt.zahl(abgelehnt) == 1; }));

    // A bridge on another machine is never started.
    link->Einstellungen.Text3 = "192.0.2.7";
    hinweise.clear();
    link->Command11_Click();
    EXPECT_TRUE(hinweise.empty());
    // The hook refers to the local list hinweise and has to go before the test returns.
    tix::SetHinweisHook({});
}

// A program folder whose path holds a blank (an install under "/opt/Meine Programme") still
// starts the bridge found there: its path goes to the start as one word.
TEST_F(BridgeLinkTest, TheBridgeInAFolderWithABlankIsStarted)
{
    const std::string ordner = folder() + "Meine Programme/";
    std::filesystem::create_directories(ordner);
    writeFile("Meine Programme/qvtrans", "#!/bin/sh\necho gestartet > gestartet.txt\n");
    std::filesystem::permissions(ordner + "qvtrans", std::filesystem::perms::owner_all);
    // The base path and the current folder are process-wide, so both are put back before the first
    // check.
    const std::string vorher = tix::Basispfad;
    const auto vorherOrdner = std::filesystem::current_path();
    tix::Basispfad = ordner;
    std::filesystem::current_path(ordner);
    const int32_t pid = tix::BridgeLink::StarteBruecke();
    std::filesystem::current_path(vorherOrdner);
    tix::Basispfad = vorher;
    // The id shows only that something was started. The file shows that the script ran in the
    // right folder, because it writes to a relative name.
    EXPECT_NE(pid, 0);
    EXPECT_TRUE(warteBis([&] { return std::filesystem::exists(ordner + "gestartet.txt"); }));
}

// Compares whole frames, blanks included. Numbers through core::Str carry a blank in place of a
// plus sign, as in " 17" against "-1.5", while quantities are written without one.
TEST_F(BridgeLinkTest, CommandBuildersWriteSignPaddedNumbers)
{
    anmelden();
    const std::string texte[5] = {"ES", "FUT", "202403", "GLOBEX", "USD"};
    // The delayed part runs at once, so DISCONNECT and CONNECT are the first two frames; the empty
    // host leaves two separators in a row.
    link->Command3_Click();  // TWS connect with an empty workstation host
    // The prices and the strike are exact in a float, so no rounding shows: 0.5 becomes " .5" and
    // 5123.25 stays as it is.
    link->Tws1M_placeorder(17, "BUY", 2, "ES", "FUT", "202403", 0.5f, "", "GLOBEX", "USD", "LMT", 5123.25f, -1.5f);
    link->Tws1M_placeorder2(0, "SELL", 1, texte, 0, 12);
    link->Tws1M_reqaccountupdates();
    link->Tws1M_reqmktdata2(3, "ESH4", "FUT", "GLOBEX", "USD");
    link->Tws1M_cancelmktdata(3);
    link->Tws1M_transmit(-1);
    const std::vector<std::string> erwartet = {
        "DISCONNECT",
        "CONNECT;; 7496",
        "PLACEORDER; 17;BUY;2;ES;FUT;202403; .5;;GLOBEX;USD;LMT; 5123.25;-1.5",
        "PLACEORDER2; 0;SELL;1;ES;FUT;202403;GLOBEX;USD; 0; 12",
        "REQACCOUNTUPDATES; 1;",
        "REQMKTDATA2; 3;ESH4;FUT;GLOBEX;USD",
        "CANCELMKTDATA; 3",
        "TRANSMIT;-1"};
    ASSERT_TRUE(warteBis([&] { return bridge->empfangen.size() >= erwartet.size(); }));
    EXPECT_EQ(bridge->neu(), erwartet);
    EXPECT_EQ(wirt.aktivZahl, 1);
    // Command3_Click set the stamp to 0, and the fake bridge sends nothing back for these
    // commands.
    EXPECT_EQ(link->ZeitLetzteDaten(), 0);

    struct Status {
        const char* text;
        const char* zeigt;
        int32_t farbe;
    };
    // The blank in " 1" does not disturb the reading of the number; 7 stands for a value without a
    // text of its own and empties the label.
    for (const Status& s : {Status{"0", "nicht initialisiert", 65535}, Status{" 1", "Verbindung OK", 65280},
                            Status{"2", "nicht verbunden", 255}, Status{"7", "", 0}}) {
        link->QvTransStatusHandler(s.text);
        EXPECT_EQ(wirt.status, s.zeigt);
        EXPECT_EQ(wirt.statusFarbe, s.farbe);
    }
}

}  // namespace
