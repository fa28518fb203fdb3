#include "apps/orderbridge/bridge_core.h"

#include "formats/qvtrans_link.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/write_failures.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <filesystem>
#include <sstream>

namespace {

namespace Q = formats::QvTrans;
namespace B = platform::broker;
// Has the form the key reader accepts: 64 characters, all hex digits.
const std::string kSchluessel(64, 'a');

// The state is a plain field. Nothing connects by itself, so a test sets z to Verbunden before it
// lets the bridge handle a request. trennen() is left to the base class.
struct FakeSockel : bridge::Sockel {
    int z = bridge::Geschlossen;
    std::string gesendet;
    // Counts the calls of lauschen(), which shows that the bridge went back to listening even when
    // the state alone would not tell.
    int gelauscht = 0;
    bool nurLokal = false;
    uint16_t port = 0;
    int zustand() const override { return z; }
    void lauschen(uint16_t p, bool lokal) override
    {
        ++gelauscht;
        port = p;
        nurLokal = lokal;
        z = bridge::Lauschen;
    }
    void schliessen() override { z = bridge::Geschlossen; }
    void senden(const std::string& b) override
    {
        // Throws the same error as the real socket, so the bridge takes the same path when it
        // sends without a connection.
        if (z != bridge::Verbunden) throw core::RuntimeError(core::err::DateiEA, "nicht verbunden");
        gesendet += b;
    }
    std::string lokaleAdresse() const override { return "127.0.0.1"; }
    // The frames sent since the last call.
    std::vector<std::string> frames()
    {
        // The cutter lives for one call only and the bytes are cleared, so an unfinished frame at
        // the end would be lost, not carried over.
        Q::RahmenSchneider s;
        s.anhaengen(gesendet);
        gesendet.clear();
        std::vector<std::string> r;
        while (auto f = s.naechster()) r.push_back(*f);
        return r;
    }
};

// Str puts a blank where a minus sign would stand and drops the zero before the point: 12 becomes
// " 12" and 0.25 becomes " .25". That is why the expected texts contain these blanks.
std::string D(double v) { return core::Str(v); }

// Writes every call with its arguments as one text.
struct Aufnahme : B::Workstation {
    std::vector<std::string> rufe;
    // Nothing is kept, because the tests raise events by calling the bridge's own methods.
    void setzeEreignisse(B::Ereignisse*) override {}
    void connect(const std::string& h, int32_t p, int32_t c) override { r("connect", {h, std::to_string(p), std::to_string(c)}); }
    void disconnect() override { r("disconnect", {}); }
    void reqMktData(int32_t t, const B::Kontrakt& k) override
    {
        r("reqMktData", {std::to_string(t), k.symbol, k.secType, k.expiry, D(k.strike), k.right, k.exchange, k.currency});
    }
    void reqMktData2(int32_t t, const std::string& a, const std::string& b, const std::string& c, const std::string& d) override
    {
        r("reqMktData2", {std::to_string(t), a, b, c, d});
    }
    void cancelMktData(int32_t t) override { r("cancelMktData", {std::to_string(t)}); }
    void placeOrder(int32_t id, const std::string& a, int32_t q, const B::Kontrakt& k, const std::string& typ, double l,
                    double x, const std::string (&w)[6]) override
    {
        r("placeOrder", {std::to_string(id), a, std::to_string(q), k.symbol, k.secType, k.expiry, D(k.strike), k.right,
                         k.exchange, k.currency, typ, D(l), D(x), w[0], w[1], w[2], w[3], w[4], w[5]});
    }
    void placeOrder2(int32_t id, const std::string& a, int32_t q, const std::string (&t)[5], double l, double x,
                     const std::string (&w)[6]) override
    {
        r("placeOrder2", {std::to_string(id), a, std::to_string(q), t[0], t[1], t[2], t[3], t[4], D(l), D(x), w[0],
                          w[1], w[2], w[3], w[4], w[5]});
    }
    void cancelOrder(int32_t id) override { r("cancelOrder", {std::to_string(id)}); }
    void reqOpenOrders() override { r("reqOpenOrders", {}); }
    void reqAccountUpdates(bool s, const std::string& a) override { r("reqAccountUpdates", {s ? "true" : "false", a}); }
    void reqExecutions() override { r("reqExecutions", {}); }
    void reqIds(int32_t n) override { r("reqIds", {std::to_string(n)}); }
    void reqManagedAccounts() override { r("reqManagedAccounts", {}); }
    void requestFA(int32_t t) override { r("requestFA", {std::to_string(t)}); }
    void replaceFA(int32_t t, const std::string& x) override { r("replaceFA", {std::to_string(t), x}); }
    void setTransmit(double v) override { r("setTransmit", {D(v)}); }
    // Joins name and arguments with bars: reqIds with 3 gives "reqIds|3", a call without arguments
    // gives the bare name, and an empty argument leaves two bars side by side.
    void r(const char* name, std::vector<std::string> a)
    {
        std::string t = name;
        for (auto& x : a) t += "|" + x;
        rufe.push_back(t);
    }
};

class BrueckeTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Written before start(), which would otherwise create a key the test does not know, and
        // with a mode closed to others, since an open one is refused.
        writePrivateFile("qvtrans.key", kSchluessel + "\n");
        b = std::make_unique<bridge::Bruecke>(sockel, tws, folder());
        ASSERT_TRUE(b->start());
        // The lists are filled only while this flag is set, and many tests read them.
        b->debug = true;
    }
    // Socket and recorder stand before the bridge so that they outlive it.
    FakeSockel sockel;
    Aufnahme tws;
    std::unique_ptr<bridge::Bruecke> b;
};

TEST_F(BrueckeTest, StartListensOnLoopbackOnlyWithTheDefaultAddress)
{
    EXPECT_EQ(sockel.port, 4100);
    EXPECT_TRUE(sockel.nurLokal);
    EXPECT_EQ(b->listenmodus(), 1);
    // The key file exists and is kept.
    EXPECT_EQ(*Q::LiesSchluessel(folder() + "qvtrans.key"), kSchluessel);
}

// The settings on each kind of damage: a port no socket can have or a line with control
// characters keeps the value in force, and the file is named once and kept aside.
TEST_F(BrueckeTest, TheSettingsFileNamesEachDamageAndKeepsTheValuesInForce)
{
    bridge::Bruecke c(sockel, tws, folder());
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    // Each case gives a name, the file's bytes and a part of the expected notice, with nullptr for
    // no notice. The literal is split after \x01 because the digits of 168 would otherwise be read
    // as part of the escape. The last case is 3073 bytes, one more than 3 * 1024.
    vxtest::PruefeLeseschaeden(folder() + "qvtrans.ini", {
        {"as written", "4711\r\n192.168.1.7\r\nHans\r\n", nullptr},
        {"a port 70000", "70000\r\n192.168.1.7\r\nHans\r\n", "Zeile 1: 70000 ist zu groß"},
        {"a port INF", "INF\r\n192.168.1.7\r\nHans\r\n", "Zeile 1: INF"},
        {"a control character in the address", "4711\r\n192.\x01" "168.1.7\r\nHans\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(3 * 1024 + 1, 'x'), "größer, als sie sein kann"},
    }, [&] { c.loadinit(); }, hinweise);
    // The hook holds a reference to this test's vector, so it is removed before that goes.
    tix::SetHinweisHook({});
    writeFile("qvtrans.ini", "70000\r\n192.\x01" "168.1.7\r\nHans\r\n");
    bridge::Bruecke d(sockel, tws, folder());
    d.loadinit();
    // Damage counts line by line: port and address fall back to the defaults, while the third line
    // is still taken.
    EXPECT_EQ(d.einstellungen.port, "4100");
    EXPECT_EQ(d.einstellungen.adresse, "127.0.0.1");
    EXPECT_EQ(d.einstellungen.user, "Hans");
}

// The bridge's settings that cannot be written are named in the program's notice at once, as
// main.cpp sets it at start, and the old file stays as it was.
TEST_F(BrueckeTest, SettingsThatCannotBeWrittenAreNamed)
{
    // A directory under the file's name makes the write fail for any user, even one whom file
    // permissions would not stop.
    std::filesystem::create_directory(folder() + "qvtrans.ini");
    std::vector<std::string> hinweise;
    tix::DateiMeldungenStarten("qvtrans");
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    bridge::Bruecke c(sockel, tws, folder());
    c.saveinit();
    // Both hooks serve the whole process, so they are taken out again before the next test runs;
    // the first one also refers to a local vector.
    tix::SetHinweisHook({});
    core::fs::SetWriteFailureReport({});
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("qvtrans.ini kann nicht geschrieben werden"), std::string::npos) << hinweise[0];
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "qvtrans.ini"));
}

TEST_F(BrueckeTest, SettingsFileWithOneLineAndRoundTrip)
{
    // Lines that are absent leave their defaults, so a file with the port alone is valid.
    writeFile("qvtrans.ini", "4711\r\n");
    bridge::Bruecke c(sockel, tws, folder());
    c.loadinit();
    EXPECT_EQ(c.einstellungen.port, "4711");
    EXPECT_EQ(c.einstellungen.adresse, "127.0.0.1");
    EXPECT_EQ(c.einstellungen.user, "USER");
    c.einstellungen.adresse = "192.168.1.7";
    c.einstellungen.user = "Hans";
    c.saveinit();
    EXPECT_EQ(readFile("qvtrans.ini"), "4711\r\n192.168.1.7\r\nHans\r\n");
    // A new bridge reads the saved file within start() itself; no call of loadinit() is needed.
    bridge::Bruecke d(sockel, tws, folder());
    ASSERT_TRUE(d.start());
    EXPECT_FALSE(sockel.nurLokal);  // another accepted address: listen on all
    EXPECT_EQ(sockel.port, 4711);
}

TEST_F(BrueckeTest, MissingKeyIsCreatedOwnerOnly)
{
    // Removes the key SetUp wrote, so that start() has to make one; it must then differ from the
    // known key.
    std::filesystem::remove(folder() + "qvtrans.key");
    bridge::Bruecke c(sockel, tws, folder());
    ASSERT_TRUE(c.start());
    const auto k = Q::LiesSchluessel(folder() + "qvtrans.key");
    ASSERT_TRUE(k);
    EXPECT_NE(*k, kSchluessel);
    const auto p = std::filesystem::status(folder() + "qvtrans.key").permissions();
    // The mask keeps the nine permission bits and leaves out set-id and sticky bits, so the
    // comparison is with mode 0600 exactly.
    EXPECT_EQ(p & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(BrueckeTest, AKeyOthersCanReachIsRefusedSayingWhatTheyMayDoUntilItsModeIsMended)
{
    // Pairs a mode with the word the notice must use, taken from the bits for group and others
    // together: 0640 lets the group read, 0602 lets others write, and 0610 gives the group execute
    // only, which is neither and is called "zugänglich".
    const struct Fall {
        unsigned modus;
        const char* was;
    } faelle[] = {{0644, "lesbar"}, {0640, "lesbar"}, {0602, "schreibbar"}, {0620, "schreibbar"},
                  {0666, "lesbar und schreibbar"}, {0610, "zugänglich"}};
    for (const Fall& f : faelle) {
        // Shown in decimal when a case fails: 0644 appears as 420.
        SCOPED_TRACE(std::to_string(f.modus));
        // The log grows by appending, so it is removed to let each round find only its own lines.
        std::filesystem::remove(folder() + "qvtrans.log");
        writePrivateFile("qvtrans.key", kSchluessel + "\n");
        std::filesystem::permissions(folder() + "qvtrans.key", static_cast<std::filesystem::perms>(f.modus));
        FakeSockel s;
        bridge::Bruecke c(s, tws, folder());
        std::vector<std::string> gezeigt;
        c.meldungZeigen = [&](const std::string& t) { gezeigt.push_back(t); };
        EXPECT_FALSE(c.start());
        const std::string mangel = std::string("Schlüsseldatei qvtrans.key ist für andere Benutzer ") + f.was +
                                   " (chmod 600 qvtrans.key)";
        EXPECT_EQ(gezeigt, std::vector<std::string>{mangel + " - keine Anmeldung möglich"});
        // The log is written in Windows-1252, so it is converted before the umlauts can match the
        // UTF-8 text here.
        const std::string log = core::Cp1252ToUtf8(readFile("qvtrans.log"));
        EXPECT_NE(log.find(mangel + " - keine Anmeldung möglich"), std::string::npos) << log;
        // The file is left as it is: the key in it may already be known to others.
        EXPECT_EQ(readFile("qvtrans.key"), kSchluessel + "\n");
        // A client with the right key is refused all the same, and hears nothing meanwhile.
        const auto anmelden = [&] {
            s.z = bridge::Verbunden;
            if (!c.verbindungsAnfrage("127.0.0.1", 1)) return false;
            // Cuts off "WHOISIT;", which is 8 characters, and keeps the bridge's nonce.
            const std::string nB = s.frames().back().substr(8);
            s.z = bridge::Verbunden;
            c.datenEingang(Q::Rahmen(Q::UserAntwort(kSchluessel, "USER", nB, Q::Nonce())));
            return c.angemeldet();
        };
        EXPECT_FALSE(anmelden());
        // The refusal names the user and the reason, so the one line in the window says what to
        // mend.
        EXPECT_EQ(gezeigt.back(), "Anmeldung abgelehnt: USER - " + mangel);
        // What the notice says is done: the next log-on works, without a restart.
        std::filesystem::permissions(folder() + "qvtrans.key", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // This works because the key file is checked again at each log-on and not only at start;
        // the empty text then clears the notice.
        EXPECT_TRUE(anmelden());
        EXPECT_EQ(gezeigt.back(), "");
        // And a key opened again while the bridge runs is refused at the next log-on.
        std::filesystem::permissions(folder() + "qvtrans.key", static_cast<std::filesystem::perms>(f.modus));
        EXPECT_FALSE(anmelden());
        EXPECT_EQ(gezeigt.back(), "Anmeldung abgelehnt: USER - " + mangel);
    }
}

class HandshakeTest : public BrueckeTest {
protected:
    // Connects: the socket is connected before the bridge handles the request.
    std::string anfrage(const std::string& adresse = "127.0.0.1")
    {
        sockel.z = bridge::Verbunden;
        // 7 is the connection's number; it comes back in the list line as "ID= 7". An empty result
        // means that the address was refused or that something other than a single WHOISIT was
        // sent.
        if (!b->verbindungsAnfrage(adresse, 7)) return {};
        const auto f = sockel.frames();
        if (f.size() != 1 || f[0].rfind("WHOISIT;", 0) != 0) return {};
        return f[0].substr(8);
    }
    void user(const std::string& nB, const std::string& name, const std::string& schluessel = kSchluessel)
    {
        // Kept in the fixture because the expected USER answer is computed from both nonces.
        nC = Q::Nonce();
        b->datenEingang(Q::Rahmen(Q::UserAntwort(schluessel, name, nB, nC)));
    }
    std::string nC;
};

TEST_F(HandshakeTest, CheckedLogOnAndItsFailures)
{
    // One row for each way a log-on can go; each refused row has exactly one thing wrong, so it
    // shows that this alone is enough.
    struct Fall {
        const char* name;
        std::string user;
        std::string schluessel;
        bool gut;
    };
    const Fall faelle[] = {
        {"good", "USER", kSchluessel, true},
        {"wrong name", "Fritz", kSchluessel, false},
        {"wrong case", "user", kSchluessel, false},
        {"wrong key (MAC)", "USER", std::string(64, 'b'), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each round opens its own connection and gets its own nonce, so no answer is reused from
        // the round before.
        const std::string nB = anfrage();
        ASSERT_TRUE(Q::IstNonce(nB));
        // Taken before the log-on, so the count shows a new call of lauschen() and not one from an
        // earlier round.
        const int gelauscht = sockel.gelauscht;
        // A command behind the USER in the same arrival runs only after a good log-on.
        nC = Q::Nonce();
        tws.rufe.clear();
        b->datenEingang(Q::Rahmen(Q::UserAntwort(f.schluessel, f.user, nB, nC)) + Q::Rahmen("REQIDS;3"));
        EXPECT_EQ(b->angemeldet(), f.gut);
        const auto fr = sockel.frames();
        if (f.gut) {
            ASSERT_EQ(fr.size(), 1u);
            // The answer is computed from the key and both nonces, so the client can check in turn
            // that the bridge knows the key.
            EXPECT_EQ(fr[0], Q::UserOk(kSchluessel, nB, nC));
            EXPECT_EQ(tws.rufe, std::vector<std::string>{"reqIds|3"});
        } else {
            // The peer gets no answer to a refused log-on, neither a reason nor a sign of which
            // part was wrong.
            EXPECT_TRUE(fr.empty());
            EXPECT_TRUE(tws.rufe.empty());
            EXPECT_EQ(sockel.gelauscht, gelauscht + 1);  // dropped and listening again
            EXPECT_EQ(sockel.z, bridge::Lauschen);
        }
        // Ends the connection for the bridge, so the next round starts without a log-on.
        b->getrennt();
    }
    // The key and the MAC never reach the lists.
    for (const auto* l : {&b->eingang, &b->ausgang, &b->fehler})
        for (const auto& z : *l) {
            EXPECT_EQ(z.find(kSchluessel), std::string::npos) << z;
            EXPECT_EQ(z.find(nC), std::string::npos) << z;
        }
}

TEST_F(HandshakeTest, NothingRunsOrIsSentBeforeTheLogOn)
{
    const std::string nB = anfrage();
    b->datenEingang(Q::Rahmen("PLACEORDER;1;BUY;1;ES"));
    EXPECT_TRUE(tws.rufe.empty());
    // substr(9) skips the lead that each list line carries before its text.
    EXPECT_EQ(b->eingang.back().substr(9), "Data1=PLACEORDER;1;BUY;1;ES");
    b->nextValidId(1);  // an event line is held back
    EXPECT_TRUE(sockel.frames().empty());
    b->hb();  // not even the heartbeat tells the peer that the bridge is there
    EXPECT_TRUE(sockel.frames().empty());
    // HI is the one command answered before the log-on.
    b->datenEingang(Q::Rahmen("HI"));
    const auto hi = sockel.frames();
    ASSERT_EQ(hi.size(), 1u);
    EXPECT_EQ(hi[0].rfind("HERE I AM;", 0), 0u);
    // "HERE I AM;" takes 10 characters, which leaves 8 for a time such as 12:00:00.
    EXPECT_EQ(hi[0].size(), 18u);
    // A replayed log-on of another connection does not count: the nonce is new.
    user(nB, "USER");
    EXPECT_TRUE(b->angemeldet());
    b->nextValidId(1);
    b->hb();
    // nextValidId() was called twice but appears once: the line raised before the log-on was
    // dropped, not queued for later.
    EXPECT_EQ(sockel.frames(), (std::vector<std::string>{Q::UserOk(kSchluessel, nB, nC), "NEXTVALIDID; 1", "HB"}));
}

TEST_F(HandshakeTest, ForeignAddressAndCloseAndTimer)
{
    EXPECT_TRUE(anfrage("127.0.0.2").empty());
    // A refused address still leaves a line in the input list, with its number, but nothing is
    // sent to it.
    EXPECT_EQ(b->eingang.back().substr(9), "C.REQ S:0 IP=127.0.0.2 ID= 7");
    EXPECT_TRUE(sockel.frames().empty());
    // Timer1 brings a closed socket back to listening while LISTEN holds...
    sockel.z = bridge::PartnerSchliesst;
    // timer1() acts on the state it finds, here a peer that is closing, and does not wait for
    // getrennt().
    b->timer1();
    EXPECT_EQ(sockel.z, bridge::Lauschen);
    // ...and after CLOSE it no longer does.
    b->CLOSE();
    // The mode is 1 while listening is wanted and 2 after CLOSE; timer1() goes by this wish, not
    // by the socket alone.
    EXPECT_EQ(b->listenmodus(), 2);
    b->timer1();
    EXPECT_EQ(sockel.z, bridge::Geschlossen);
    b->LISTEN();
    EXPECT_EQ(sockel.z, bridge::Lauschen);
}

TEST_F(HandshakeTest, FramesAreCutAndSplitAtTwentyFields)
{
    const std::string nB = anfrage();
    user(nB, "USER");
    sockel.frames();
    // Text without a start character, a frame split over two arrivals, two frames in one.
    b->datenEingang("REQIDS;9");
    b->datenEingang("vorne" + Q::Rahmen("REQIDS;1") + "\x01REQ");
    b->datenEingang("IDS;2\x02" + Q::Rahmen("reqids;3"));
    // The last command came in lower case: keywords are matched without regard to case.
    EXPECT_EQ(tws.rufe, (std::vector<std::string>{"reqIds|1", "reqIds|2", "reqIds|3"}));
    // A frame beyond the limit is dropped and the buffer stays bounded.
    tws.rufe.clear();
    // The next start character must still be recognised after the overlong frame, or REQIDS;5
    // would be lost with it.
    b->datenEingang("\x01REQIDS;4;" + std::string(40000, 'x') + "\x02" + Q::Rahmen("REQIDS;5"));
    EXPECT_EQ(tws.rufe, std::vector<std::string>{"reqIds|5"});
    // 25 fields: the 20th holds the rest with its separators.
    std::string t = "REPLACEFA;7";
    for (int i = 3; i <= 25; ++i) t += ";f" + std::to_string(i);
    const auto f = Q::TeileFelder(t, 20);
    // The fields are counted from 1, so a limit of 20 gives 21 entries and f[19] is the 19th
    // field.
    ASSERT_EQ(f.size(), 21u);
    EXPECT_EQ(f[19], "f19");
    EXPECT_EQ(f[20], "f20;f21;f22;f23;f24;f25");
    // USER in lower case is no log-on and no command.
    tws.rufe.clear();
    // Unlike the commands, USER is matched with its case; the existing log-on is not disturbed by
    // the wrong form.
    b->datenEingang(Q::Rahmen("user;USER"));
    EXPECT_TRUE(tws.rufe.empty());
    EXPECT_TRUE(b->angemeldet());
}

TEST_F(HandshakeTest, EveryKeywordReachesTheControlWithItsConversions)
{
    const std::string nB = anfrage();
    user(nB, "USER");
    struct Fall {
        std::string befehl;
        std::string ruf;  // empty: no call
    };
    // Fields go through the runtime's number reading and rounding. A quantity of 2.5 becomes 2 and
    // 3.5 becomes 4, since halves go to the even number; "1,5" stops at the comma and gives 1;
    // "&H10" is hex for 16; "1D2" is 100; "1 0" is 10 because blanks are skipped. Absent fields
    // arrive as 0 or as empty text, except the last one of CONNECT, which becomes 1.
    const Fall faelle[] = {
        {"REQUESTFA; 1", "requestFA|1"},
        {"REPLACEFA;2;<x/>", "replaceFA|2|<x/>"},
        {"REQMANAGEDACCOUNTS", "reqManagedAccounts"},
        {"CONNECT;;7496", "connect||7496|1"},
        {"DISCONNECT", "disconnect"},
        {"REQMKTDATA;5;ES;FUT;202603; 0;;GLOBEX;USD", "reqMktData|5|ES|FUT|202603| 0||GLOBEX|USD"},
        {"REQMKTDATA2;6;ESH6;FUT;GLOBEX;USD", "reqMktData2|6|ESH6|FUT|GLOBEX|USD"},
        {"CANCELMKTDATA;5", "cancelMktData|5"},
        {"placeorder; 12;BUY;2.5;ES;FUT;202603; 0;;GLOBEX;USD;LMT;1,5; 4711;;;;;Prof",
         "placeOrder|12|BUY|2|ES|FUT|202603| 0||GLOBEX|USD|LMT| 1| 4711|||||Prof|"},
        {"PLACEORDER;13;SELL;3.5;ES;FUT;;;;GLOBEX;USD;STP; 0;&H10", "placeOrder|13|SELL|4|ES|FUT|| 0||GLOBEX|USD|STP| 0| 16||||||"},
        {"PLACEORDER;14;BUY;abc", "placeOrder|14|BUY|0|||| 0||||| 0| 0||||||"},
        {"PLACEORDER2;15;BUY;1;ESH6;FUT;GLOBEX;USD;MKT;1D2;.25", "placeOrder2|15|BUY|1|ESH6|FUT|GLOBEX|USD|MKT| 100| .25||||||"},
        {"CANCELORDER; 0", "cancelOrder|0"},
        {"REQOPENORDERS", "reqOpenOrders"},
        {"REQACCOUNTUPDATES", "reqAccountUpdates|false|"},
        {"REQACCOUNTUPDATES; 1;U123", "reqAccountUpdates|true|U123"},
        {"REQEXECUTIONS", "reqExecutions"},
        {"REQIDS", "reqIds|0"},
        {"REQIDS; 1 0", "reqIds|10"},
        {"TRANSMIT;1", "setTransmit| 1"},
        {"REQCONTRACTDETAILS;1", ""},
        {"REQCONTRACTDETAILS2;1", ""},
        {"REQMKTDEPTH;1;2;3", ""},
        {"REQMKTDEPTH2;1", ""},
        {"CANCELMKTDEPTH;1", ""},
        {"HB", ""},
        {"TEST", ""},
        {"HERE I AM;12:00:00", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        tws.rufe.clear();
        b->datenEingang(Q::Rahmen(f.befehl));
        // These keywords are taken without a call to the workstation.
        if (f.ruf.empty()) EXPECT_TRUE(tws.rufe.empty());
        else EXPECT_EQ(tws.rufe, std::vector<std::string>{f.ruf});
    }
    // An order number beyond 32 bits fails the command before the call.
    tws.rufe.clear();
    // 3000000000 lies above 2147483647, so the conversion throws before placeOrder is reached. The
    // bridge catches it and leaves a line starting "F:verarbeiten " (14 characters) in the output
    // list; the connection stays in use, as the next command shows.
    b->datenEingang(Q::Rahmen("PLACEORDER;3000000000;BUY;1"));
    EXPECT_TRUE(tws.rufe.empty());
    EXPECT_EQ(b->ausgang.back().substr(9, 14), "F:verarbeiten ");
    b->datenEingang(Q::Rahmen("REQIDS;1"));
    EXPECT_EQ(tws.rufe, std::vector<std::string>{"reqIds|1"});
}

TEST(NumberRule, ReadsFieldsAsTheOldRuntime)
{
    struct Fall {
        const char* text;
        double wert;
    };
    // Reading ends at the first character that does not fit, so "1,5" gives 1 and "abc" gives 0.
    // Blanks, tabs and line ends are passed over.
    const Fall faelle[] = {{"2.5", 2.5}, {" 1 2", 12}, {"1,5", 1}, {"&H10", 16}, {"&hff", 255}, {"&O17", 15},
                           {"1D2", 100}, {"-3E-1", -0.3}, {"abc", 0}, {"", 0}, {"\t7\n", 7}};
    for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(core::ValFeld(f.text), f.wert) << f.text;
    // Halves round to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(core::CLng(core::ValFeld("2.5")), 2);
    EXPECT_EQ(core::CLng(core::ValFeld("3.5")), 4);
    EXPECT_THROW(core::CLng(core::ValFeld("3000000000")), core::RuntimeError);
}

TEST_F(HandshakeTest, EventLines)
{
    const std::string nB = anfrage();
    user(nB, "USER");
    sockel.frames();
    const QLocale alt;
    // German would write a decimal comma; the lines below must still carry a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    b->nextValidId(1);
    b->errMsg(-1, 2104, "Market data; farm OK");
    b->errMsg(0, 135, "Can't find order with id = 0");
    b->tickPrice(3, 4, 0.25);
    b->tickPrice(3, 4, 4711);
    b->tickSize(3, 5, 7);
    // Only the first seven values go into the line; the closing 101.5 and 1 are not sent.
    B::OrderStatus s{5, "Filled", 2, 0, 101.5, 99, 0, 101.5, 1};
    b->orderStatus(s);
    b->permId(5, 99);
    B::OpenOrder3 o;
    o.id = 5;
    o.symbol = "ES";
    o.strike = 12.5;
    o.lmtPrice = 0.5;
    o.quantity = 2;
    b->openOrder3(o);
    b->connectionClosed();
    b->updateAccountValue("NetLiquidation", "100", "EUR", "DU1");
    // Put back before the first ASSERT, which could leave the test early and pass the German
    // default on to later tests.
    QLocale::setDefault(alt);
    const auto f = sockel.frames();
    // Eleven events give ten frames, because connectionClosed() only leaves a line in the input
    // list.
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[0], "NEXTVALIDID; 1");
    // The message holds a semicolon itself and is sent as it is. It stands last, so a reader has
    // to take everything after the third separator as one text.
    EXPECT_EQ(f[1], "ERRMSG; -1; 2104;Market data; farm OK");
    // The number text already has one blank in place of the sign, and the line adds another, so 0
    // has two blanks where -1 has one.
    EXPECT_EQ(f[2], "ERRMSG;  0; 135;Can't find order with id = 0");
    // Prices are written with a point and without a leading zero.
    EXPECT_EQ(f[3], "TICKPRICE; 3; 4; .25");
    EXPECT_EQ(f[4], "TICKPRICE; 3; 4; 4711");
    EXPECT_EQ(f[5], "TICKSIZE; 3; 5; 7");
    EXPECT_EQ(f[6], "ORDERSTATUS; 5;Filled; 2; 0; 101.5; 99; 0");
    EXPECT_EQ(f[7], "PERMID; 5; 99");
    // The strike in the user's own number form, whatever the program's German default says.
    const std::string strike = "12" + QLocale::system().decimalPoint().toStdString() + "5";
    EXPECT_EQ(f[8], "OPENORDER3; 5;ES;;;" + strike + ";;;;;; 2;; .5; 0;;;;; 0;; 0; 0;;;;;");
    // The account name DU1 is left out of the line.
    EXPECT_EQ(f[9], "UPDATEACCOUNTVALUE;NetLiquidation;100;EUR");
    EXPECT_EQ(b->eingang.back().substr(9), "Connection closed");
    // The link test's answer stays out of the output list, the sent lines are in it.
    for (const auto& z : b->ausgang) EXPECT_EQ(z.find("id = 0"), std::string::npos);
    EXPECT_EQ(b->ausgang.back().substr(9), "UPDATEACCOUNTVALUE;NetLiquidation;100;EUR");
}

TEST_F(HandshakeTest, ListsLogFileAndSavedLists)
{
    const std::string nB = anfrage();
    user(nB, "USER");
    b->datenEingang(Q::Rahmen("CANCELORDER; 0"));
    // The cancel of order 0 is run but not listed, in keeping with its answer, which stays out of
    // the output list.
    for (const auto& z : b->eingang) EXPECT_EQ(z.find("CANCELORDER; 0"), std::string::npos);
    // Set only now, so the log holds the traffic that follows and not the log-on.
    b->logDatei = true;
    b->datenEingang(Q::Rahmen("REQIDS;2"));
    b->nextValidId(4);
    const std::string log = readFile("qvtrans.log");
    EXPECT_NE(log.find(" REQIDS;2\r\n"), std::string::npos);
    EXPECT_NE(log.find(" NEXTVALIDID; 4\r\n"), std::string::npos);
    // The log can hold orders and account values, so the file must have mode 0600.
    EXPECT_EQ(std::filesystem::status(folder() + "qvtrans.log").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    b->listenSpeichern();
    const std::string gespeichert = readFile("qvtrans.txt");
    EXPECT_NE(gespeichert.find("Data1=REQIDS;2\r\n"), std::string::npos);
    EXPECT_NE(gespeichert.find("\r\nEingang\r\n"), std::string::npos);
    // Saving moves the entries: once they are in the file, both lists are empty.
    EXPECT_TRUE(b->eingang.empty());
    EXPECT_TRUE(b->ausgang.empty());
    // With the debug flag cleared nothing reaches the lists.
    b->debug = false;
    b->datenEingang(Q::Rahmen("REQIDS;2"));
    b->nextValidId(4);
    EXPECT_TRUE(b->eingang.empty());
    EXPECT_TRUE(b->ausgang.empty());
}

}  // namespace

namespace {

// A key file that holds no key: the bridge says so in its window and in qvtrans.log (whatever
// the log switch says), every log-on is refused with a line, and nothing of the file's text
// is written anywhere.
class DefekterSchluessel : public vxtest::ProgramFolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DefekterSchluessel, WirdImFensterUndImLogGemeldet)
{
    writeFile("qvtrans.key", GetParam());
    FakeSockel sockel;
    Aufnahme tws;
    bridge::Bruecke b(sockel, tws, folder());
    std::vector<std::string> gezeigt;
    // Set before start(), since the notice is raised there.
    b.meldungZeigen = [&](const std::string& t) { gezeigt.push_back(t); };
    EXPECT_FALSE(b.start());
    const std::string text = "Schlüsseldatei qvtrans.key fehlt oder ist ungültig - keine Anmeldung möglich";
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], text);
    EXPECT_EQ(b.meldung(), text);
    const std::string log = core::Cp1252ToUtf8(readFile("qvtrans.log"));
    EXPECT_NE(log.find(text), std::string::npos) << log;
    // Although start() returned false, the bridge listens: a client can connect and is refused at
    // the log-on, where the reason is shown again.
    EXPECT_EQ(sockel.z, bridge::Lauschen);

    sockel.z = bridge::Verbunden;
    ASSERT_TRUE(b.verbindungsAnfrage("127.0.0.1", 1));
    const std::string nB = sockel.frames().at(0).substr(8);
    b.datenEingang(Q::Rahmen(Q::UserAntwort(std::string(64, 'a'), "USER", nB, Q::Nonce())));
    EXPECT_FALSE(b.angemeldet());
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1], "Anmeldung abgelehnt: USER - Schlüsseldatei qvtrans.key fehlt oder ist ungültig");
    const std::string log2 = core::Cp1252ToUtf8(readFile("qvtrans.log"));
    EXPECT_NE(log2.find(gezeigt[1]), std::string::npos);
    // An empty text is found in any string, so the check that the file's content did not leak
    // makes sense only for the longer cases.
    if (std::string(GetParam()).size() > 4) {
        EXPECT_EQ(log2.find(GetParam()), std::string::npos);
    }
}

// The cases are ordinary text, an empty file, a key one digit short at 63, and a line of letters
// that are no hex digits.
INSTANTIATE_TEST_SUITE_P(Inhalte, DefekterSchluessel,
                         ::testing::Values("not a key\r\n", "", "abcdef0123456789abcdef0123456789abcdef0123456789abcdef012345678\r\n",
                                           "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\r\n"));

// A connection that does not log on within the time is dropped by the second timer; one that
// logged on stays.
TEST_F(HandshakeTest, SilentConnectionIsDroppedAfterTheLogOnTime)
{
    // The limit is 5 seconds and counts as reached at exactly 5: after 4 the connection stays, at
    // 5 and at 30 it goes, and a client that logged on stays even at 30.
    struct Fall {
        double sekunden;
        bool anmelden;
        bool getrennt;
    } faelle[] = {{4, false, false}, {5, false, true}, {30, false, true}, {30, true, false}};
    for (const auto& f : faelle) {
        core::clock::SetFixed(kNow, 1000000);
        const std::string nB = anfrage();
        ASSERT_FALSE(nB.empty());
        if (f.anmelden) {
            user(nB, "USER");
            ASSERT_TRUE(b->angemeldet());
            sockel.frames();
        }
        // The clock counts in days, so seconds are divided by 86400; the fixed time makes the
        // limit exact without any waiting.
        core::clock::SetFixed(kNow + f.sekunden / 86400.0, 1000000);
        b->timer1();
        if (f.getrennt) {
            EXPECT_EQ(sockel.z, bridge::Lauschen) << f.sekunden;
            EXPECT_EQ(b->meldung(), "Keine Anmeldung innerhalb von 5 Sekunden - Verbindung getrennt");
        } else {
            EXPECT_EQ(sockel.z, bridge::Verbunden) << f.sekunden;
        }
        b->getrennt();
        // Some rounds end connected and others listening, so both the bridge and the socket are
        // put back to one starting point.
        sockel.z = bridge::Lauschen;
    }
}

// A refused log-on is shown and logged with the peer's name made harmless (no line breaks in
// the log); the next log-on that works clears the window's line.
TEST_F(HandshakeTest, RefusedLogOnIsShownUntilOneWorks)
{
    std::vector<std::string> gezeigt;
    b->meldungZeigen = [&](const std::string& t) { gezeigt.push_back(t); };
    user(anfrage(), "USER\r\nF:gefälscht", std::string(64, 'b'));
    EXPECT_FALSE(b->angemeldet());
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], "Anmeldung abgelehnt: USER??F:gefälscht");
    // Had the break gone through, the peer could have written a line of its own into the log.
    EXPECT_EQ(readFile("qvtrans.log").find("\nF:"), std::string::npos);
    sockel.frames();
    user(anfrage(), "USER");
    EXPECT_TRUE(b->angemeldet());
    // A good log-on sends an empty text, which hides the line in the window.
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1], "");
    EXPECT_EQ(b->meldung(), "");
}

}  // namespace
