// The data-server client against a local server on 127.0.0.1 that speaks the server side.
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "apps/feedadapter/dataserver/daten_client.h"
#include "core/runtime/clock.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

namespace {

using hapl::DatenClient;
using hapl::ItemSatz;

// Stands in for the feed adapter: its item intake fills one quote record per security.
class ProbeAdapter : public hapl::DatenAdapter {
public:
    // One record more than there are securities, because security numbers start at 1 and index the
    // vector directly.
    explicit ProbeAdapter(int wpAnzahl) : puffer(static_cast<std::size_t>(wpAnzahl) + 1) {}
    void ItemsVerarbeiten(const ItemSatz& item) override
    {
        // Recorded before the range check, so a test sees each item handed over, even one whose
        // number fits no quote record.
        items.push_back(item);
        if (item.Wertpapier >= 1 && item.Wertpapier < static_cast<int>(puffer.size()))
            hapl::ItemInPuffer(item, puffer[item.Wertpapier]);
    }
    void Herzschlag() override { ++herzschlaege; }
    void TextAnHauptprogramm(const std::string& bytes) override { texte.push_back(bytes); }
    std::string SeiteLaden(const std::string& url) override
    {
        // A page that was not set up gives an empty text, which stands for a failed fetch.
        const auto it = seiten.find(url);
        return it == seiten.end() ? std::string() : it->second;
    }
    void Meldung(const std::string& text) override { meldungen.push_back(text); }

    std::vector<ItemSatz> items;
    std::vector<formats::PufferSatz> puffer;
    int herzschlaege = 0;
    std::vector<std::string> texte;
    std::vector<std::string> meldungen;
    std::map<std::string, std::string> seiten;
};

// Runs the event loop until the condition holds or ms have passed, and returns false on the
// timeout. Client and server sockets share this thread, so nothing would arrive if a test merely
// slept.
bool dsPumpBis(const std::function<bool()>& fertig, int ms = 3000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Pumps for a fixed time. Needed where there is no event to wait for, for example to show that no
// answer comes.
void dsPumpEine(int ms = 50)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Wraps a text in the start byte 1 and the end byte 2. The bytes are literals of their own because
// a hex escape would swallow hex digits that follow it.
std::string dsRahmen(const std::string& t) { return "\x01" + t + "\x02"; }

// Gives each test a listening local server, a probe adapter and a client set up for that server
// but not yet connected. Tests either go through the socket with verbinden and sende, or call
// DatenEmpfangen directly, which needs no event loop.
class DatenClientTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Port 0 lets the system pick a free port, which neuerClient then writes into the
        // settings.
        ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // Holds the newest connection; after a reconnect the pointer changes, which tests
                // use to notice it.
                gegenstelle = s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { empfangen += s->readAll().toStdString(); });
            }
        });
        // Index 0 is unused, so "AAA" is security 7.
        neuerClient({"", "X1", "X2", "X3", "X4", "X5", "X6", "AAA"});
    }
    void TearDown() override
    {
        // The client goes first, while the server and the adapter it refers to still exist.
        client.reset();
        server.close();
        ProgramFolderTest::TearDown();
    }

    void neuerClient(std::vector<std::string> ticker)
    {
        // The old client holds a reference to the old adapter, so it must be destroyed before the
        // adapter is replaced.
        client.reset();
        adapter = std::make_unique<ProbeAdapter>(static_cast<int>(ticker.size()) - 1);
        client = std::make_unique<DatenClient>(*adapter, std::move(ticker));
        client->Einstellungen().Adresse = "127.0.0.1";
        client->Einstellungen().Port = std::to_string(server.serverPort());
        client->Einstellungen().Login = "geheim123";
    }

    void verbinden()
    {
        client->Verbinden();
        ASSERT_EQ(client->SocketZustand(), hapl::kSockVerbunden);
        // Verbinden has already returned with the connected state, but the server side learns of
        // the connection when its events run. Without this wait gegenstelle could still be null in
        // sende.
        ASSERT_TRUE(dsPumpBis([this] { return gegenstelle != nullptr; }));
    }

    // The server sends the frames and waits until the client has handled them.
    void sende(const std::string& bytes)
    {
        // A handled quote line raises the counter and a command adds a log line, so a change in
        // either shows that the client has begun with the bytes. The extra 20 ms let further
        // frames of the same write through. A timeout is not reported here; it shows in the checks
        // that follow.
        const int32_t vorher = client->DatenZaehler();
        const std::size_t logVorher = client->LogListe().size();
        gegenstelle->write(bytes.data(), static_cast<qint64>(bytes.size()));
        gegenstelle->flush();
        dsPumpBis([&] { return client->DatenZaehler() != vorher || client->LogListe().size() != logVorher; });
        dsPumpEine(20);
    }

    // The client's answers collected since the last call.
    std::string antworten()
    {
        // Waits first, so an answer still under way is included; the swap empties the buffer for
        // the next call.
        dsPumpEine(30);
        std::string a;
        a.swap(empfangen);
        return a;
    }

    bool imLog(const std::string& teil) const
    {
        for (const auto& z : client->LogListe())
            if (z.find(teil) != std::string::npos) return true;
        return false;
    }
    // Counts log lines that contain the text; a line holding it twice counts once.
    int imLogAnzahl(const std::string& teil) const
    {
        int n = 0;
        for (const auto& z : client->LogListe())
            if (z.find(teil) != std::string::npos) ++n;
        return n;
    }

    QTcpServer server;
    QTcpSocket* gegenstelle = nullptr;
    std::string empfangen;
    std::unique_ptr<ProbeAdapter> adapter;
    // Declared after the adapter and so destroyed before it, which keeps the client's reference to
    // it valid.
    std::unique_ptr<DatenClient> client;
};

// Walks through the commands on a live connection and checks the exact bytes of each answer, then
// that commands without an answer stay silent.
TEST_F(DatenClientTest, LogsInAndAnswersTheServersCommands)
{
    verbinden();
    // The blank comes from Str, which keeps a place for the sign in front of a positive number.
    EXPECT_TRUE(imLog("S= 7"));
    sende(dsRahmen("!;ID"));
    EXPECT_EQ(antworten(), dsRahmen("local host"));
    sende(dsRahmen("!;USER"));
    EXPECT_EQ(antworten(), dsRahmen("geheim123/NMD=0"));
    client->SendeWillMD();
    EXPECT_EQ(antworten(), dsRahmen("geheim123/MD=1"));
    // GetMD is answered without market depth even after it was asked for.
    sende(dsRahmen("!;GetMD"));
    EXPECT_EQ(antworten(), dsRahmen("geheim123/NMD=0"));
    client->SendeKeineMD();
    EXPECT_EQ(antworten(), dsRahmen("geheim123/NMD=0"));
    client->SendeMessage("/MSG=Hallo");
    EXPECT_EQ(antworten(), dsRahmen("/MSG=Hallo"));

    sende(dsRahmen("!;HB"));
    EXPECT_EQ(adapter->herzschlaege, 1);
    // Two frames in one write. Field 3 alone is passed on, so "Welt" is dropped, while an empty
    // field 3 still reaches the adapter as an empty text.
    sende(dsRahmen("!;MSG;Hallo;Welt") + dsRahmen("!;MSX;"));
    ASSERT_EQ(adapter->texte.size(), 2u);
    EXPECT_EQ(adapter->texte[0], "Hallo");
    EXPECT_EQ(adapter->texte[1], "");
    // Words the client does not act on get no answer but are logged.
    sende(dsRahmen("!;TIME;12:00") + dsRahmen("!;WASNEU"));
    EXPECT_EQ(antworten(), "");
    EXPECT_TRUE(imLog("D:!;ID"));
    EXPECT_TRUE(imLog("D:!;WASNEU"));
    // Commands leave the data counter alone; it counts the other frames.
    EXPECT_EQ(client->DatenZaehler(), 0);

    client->SendeCDS();
    EXPECT_TRUE(imLog("fehlt SendeCDS"));
}

// Follows one security through a full quote, repeats and each update letter. The steps build on
// each other, since an update changes the stored record and leaves its other fields.
TEST_F(DatenClientTest, QuoteLinesBecomeQuoteRecordsFieldByField)
{
    verbinden();
    sende(dsRahmen("!;T;0;S1;S2;AAA"));
    ASSERT_EQ(client->ServerAnzahl(), 3);
    // The third server symbol is "AAA", security 7; S1 and S2 are not in the ticker list and map
    // to 0.
    ASSERT_EQ(client->Serverzuordnung(3), 7);
    EXPECT_EQ(client->Serverzuordnung(1), 0);

    // A full quote and a field update in one arrival: running numbers 2 and 3.
    sende(dsRahmen("-3;100.5;10;5000;0.5;20;0.25;30") + dsRahmen("\xA7" "B3;1"));
    // The full quote gives bid 100.5 - 0.5 = 100 and ask 100.5 + 0.25 = 100.75; the B update then
    // moves the bid to 100.5 - 1 = 99.5. In the frame above, the literal is split after \xA7
    // because B and 3 are hex digits and would join the escape.
    ASSERT_EQ(adapter->items.size(), 2u);
    EXPECT_EQ(adapter->items[0].Laufnummer, 2);
    EXPECT_EQ(adapter->items[1].Laufnummer, 3);
    EXPECT_EQ(adapter->items[0].Wertpapier, 7);
    // items keeps copies, so the first entry still shows 100 although the quote record already
    // holds 99.5.
    EXPECT_EQ(adapter->items[0].Geld, 100.0f);
    // A reference into the adapter's vector, so the later checks on p see each new update without
    // fetching it again.
    const formats::PufferSatz& p = adapter->puffer[7];
    EXPECT_EQ(p.Letzter, 100.5f);
    EXPECT_EQ(p.Geld, 99.5f);
    EXPECT_EQ(p.Geldgroesse, 20.0f);
    EXPECT_EQ(p.Brief, 100.75f);
    EXPECT_EQ(p.Briefgroesse, 30.0f);
    EXPECT_EQ(p.Tradevolumen, 10.0f);
    EXPECT_EQ(p.Volumen, 5000.0f);
    EXPECT_EQ(p.AenderungB, 1);
    // The item has no opening price, so the copy leaves this field as it was.
    EXPECT_EQ(p.Eroeffnung, 0.0f);

    // H carries bid, bid size, ask and ask size: 100.5 - 1 = 99.5 and 100.5 + 2 = 102.5. Last
    // price and volume are not part of it.
    sende(dsRahmen("@H3;1;5;2;6"));
    EXPECT_EQ(p.Geld, 99.5f);
    EXPECT_EQ(p.Geldgroesse, 5.0f);
    EXPECT_EQ(p.Brief, 102.5f);
    EXPECT_EQ(p.Briefgroesse, 6.0f);
    EXPECT_EQ(p.Letzter, 100.5f);
    EXPECT_EQ(p.Volumen, 5000.0f);

    // Repeats and unknown letters hand the record on unchanged.
    const ItemSatz vorher = client->ItemSaetze(7);
    for (const char* zeile : {"$3", "&3", "\xA7J3;1", "\xA7Z3;1"}) {
        const std::size_t n = adapter->items.size();
        sende(dsRahmen(zeile));
        ASSERT_EQ(adapter->items.size(), n + 1) << zeile;
        ItemSatz nachher = adapter->items.back();
        // The running number depends on the frame's place in its arrival and not on the quote, so
        // it is taken out of the comparison.
        nachher.Laufnummer = vorher.Laufnummer;
        EXPECT_EQ(nachher, vorher) << zeile;
    }

    // Each update letter sets exactly its fields.
    struct Fall {
        const char* zeile;
        float geld, brief;
        int32_t geldGr, briefGr, volumen;
    };
    // The order matters: each row expects the values left by the rows before it. B sets the bid to
    // 100.5 - 2 = 98.5, which stands until F makes it 100. The sizes 2.5 and 3.5 in the last row
    // become 2 and 4, because halves are rounded to the even number.
    const Fall faelle[] = {
        {"@A3;7000", 99.5f, 102.5f, 5, 6, 7000},    {"@B3;2", 98.5f, 102.5f, 5, 6, 7000},
        {"@C3;11", 98.5f, 102.5f, 11, 6, 7000},     {"@D3;1", 98.5f, 101.5f, 11, 6, 7000},
        {"@E3;12", 98.5f, 101.5f, 11, 12, 7000},    {"@F3;0.5;13", 100.0f, 101.5f, 13, 12, 7000},
        {"@G3;0.25;14", 100.0f, 100.75f, 13, 14, 7000}, {"@I3;2.5;3.5", 100.0f, 100.75f, 2, 4, 7000},
    };
    for (const Fall& f : faelle) {
        sende(dsRahmen(f.zeile));
        const ItemSatz r = client->ItemSaetze(7);
        EXPECT_EQ(r.Geld, f.geld) << f.zeile;
        EXPECT_EQ(r.Brief, f.brief) << f.zeile;
        EXPECT_EQ(r.Geldgroesse, f.geldGr) << f.zeile;
        EXPECT_EQ(r.Briefgroesse, f.briefGr) << f.zeile;
        EXPECT_EQ(r.Volumen, f.volumen) << f.zeile;
        EXPECT_EQ(r.Letzter, 100.5f) << f.zeile;
        EXPECT_EQ(r.Tradevolumen, 10) << f.zeile;
    }

    // A full quote with missing fields sets them to 0: bid equals the last price.
    sende(dsRahmen("-3;50"));
    // All distances are missing and count as 0, so bid and ask both equal the new last price of
    // 50.
    const ItemSatz kurz = client->ItemSaetze(7);
    EXPECT_EQ(kurz.Letzter, 50.0f);
    EXPECT_EQ(kurz.Geld, 50.0f);
    EXPECT_EQ(kurz.Brief, 50.0f);
    EXPECT_EQ(kurz.Volumen, 0);
    EXPECT_EQ(kurz.Geldgroesse, 0);
}

// Feeds frames directly into DatenEmpfangen, so each effect is there when the call returns. Debug
// is on because the line for an unmapped symbol is logged only then.
TEST_F(DatenClientTest, UnmappedUnknownAndOutOfRangeLines)
{
    client->Einstellungen().DebugAn = true;
    client->DatenEmpfangen(dsRahmen("-3;1;1;1;1;1;1;1"));
    EXPECT_TRUE(imLog("Keine Tabelle!"));
    client->DatenEmpfangen(dsRahmen("!;T;0;S1;S2;AAA"));
    client->DatenEmpfangen(dsRahmen("-1;1;1;1;1;1;1;1"));
    EXPECT_TRUE(imLog(" 1 unben."));
    const std::size_t logVorher = client->LogListe().size();
    client->DatenEmpfangen(dsRahmen("x3;1"));
    // An unknown first character is passed over without a log line, even with debug on.
    EXPECT_EQ(client->LogListe().size(), logVorher);
    // With three symbols, 9 and 0 lie outside 1..3 and raise the Index error twice. The third
    // number does not fit a 32-bit integer, so CLng raises the overflow error before the range
    // check. All three come in one arrival, which also shows that an error ends just its own
    // frame.
    client->DatenEmpfangen(dsRahmen("-9;1;1;1;1;1;1;1") + dsRahmen("-0;1") + dsRahmen("-99999999999999;1"));
    EXPECT_EQ(imLogAnzahl("F:DataArrival " + core::errorText(core::err::Index)), 2);
    EXPECT_TRUE(imLog("F:DataArrival " + core::errorText(core::err::Ueberlauf)));
    EXPECT_TRUE(adapter->items.empty());
    // Every frame that is no command counts, whatever became of it.
    EXPECT_EQ(client->DatenZaehler(), 6);

    client->DatenEmpfangen(dsRahmen("-3;2;1;1;0;1;0;1"));
    ASSERT_EQ(adapter->items.size(), 1u);
    // The debug line holds server number, ticker and field 2, not the whole quote.
    EXPECT_TRUE(imLog(" 3 AAA 2"));
    // USER stops decoding until the next table.
    client->DatenEmpfangen(dsRahmen("!;USER") + dsRahmen("-3;4"));
    EXPECT_EQ(adapter->items.size(), 1u);
    // The first of the two lines dates from the quote sent before any table. USER and the refused
    // quote share one arrival, so the table is already off for the next frame.
    EXPECT_EQ(imLogAnzahl("Keine Tabelle!"), 2);
}

TEST_F(DatenClientTest, FramingAcrossArrivalsAndSymbolTable)
{
    // "BBB" is listed twice on purpose: the server's "BBB" must map to the first entry, 1.
    neuerClient({"", "BBB", "AAA", "BBB"});
    // The cut falls inside the symbol "AAA"; the first half must change nothing until the end byte
    // comes.
    client->DatenEmpfangen("\x01!;T;0;A");
    EXPECT_FALSE(client->TabelleDa());
    client->DatenEmpfangen("AA;BBB\x02");
    ASSERT_TRUE(client->TabelleDa());
    EXPECT_EQ(client->ServerAnzahl(), 2);
    EXPECT_EQ(client->Serverzuordnung(1), 2);
    EXPECT_EQ(client->Serverzuordnung(2), 1);
    EXPECT_EQ(client->ServerListe(), (std::vector<std::string>{" 1 AAA 2", " 2 BBB 1"}));
    // The first block lists each security with its server number. The second "BBB" has none, since
    // the server symbol went to the first one.
    EXPECT_EQ(client->InfoListe(),
              (std::vector<std::string>{"In VELTRAX:", "BBB-> 2", "AAA-> 1", "BBB->", "Serverzuordnung:",
                                        " 1 AAA-> 2", " 2 BBB-> 1"}));
    EXPECT_THROW(client->Serverzuordnung(3), core::RuntimeError);

    // Three frames in one arrival, in order; garbage before a start goes silently.
    client->DatenEmpfangen("xy" + dsRahmen("-1;10") + dsRahmen("-2;20") + dsRahmen("-1;30"));
    ASSERT_EQ(adapter->items.size(), 3u);
    EXPECT_EQ(adapter->items[0].Letzter, 10.0f);
    EXPECT_EQ(adapter->items[1].Wertpapier, 1);
    EXPECT_EQ(adapter->items[2].Letzter, 30.0f);
    // Full quotes advance the running number by two, so the three frames carry 2, 4 and 6.
    EXPECT_EQ(adapter->items[2].Laufnummer, 6);
    EXPECT_EQ(adapter->puffer[2].Letzter, 30.0f);
    EXPECT_EQ(adapter->puffer[1].Letzter, 20.0f);

    // A new table zeroes the records.
    client->DatenEmpfangen(dsRahmen("!;T;0;AAA"));
    EXPECT_EQ(client->ItemSaetze(2), ItemSatz{});
}

// Sends damaged input of each kind and, after the frames lost to a missing end or to their length,
// a good quote, to show that reception recovers.
TEST_F(DatenClientTest, BrokenFramesAndOversizedFieldsAreDroppedWithALogLine)
{
    client->DatenEmpfangen(dsRahmen("!;T;0;S1;S2;AAA"));
    // An end byte without a start is reported, unlike stray bytes before a start, which go
    // silently.
    client->DatenEmpfangen("ohne Anfang\x02");
    EXPECT_TRUE(imLog("Rahmen ohne Anfang verworfen"));

    // A frame without its end is dropped; the one that follows is handled.
    client->DatenEmpfangen("\x01-3;777\x01-3;5\x02");
    EXPECT_TRUE(imLog("Rahmen ohne Ende verworfen"));
    // The second start byte cuts off the open frame: 777 is lost and the quote of 5 counts.
    ASSERT_EQ(adapter->items.size(), 1u);
    EXPECT_EQ(adapter->items[0].Letzter, 5.0f);

    // One character over the field limit, the shortest field that is refused.
    client->DatenEmpfangen(dsRahmen("-3;" + std::string(hapl::kDsMaxFeld + 1, '7')));
    EXPECT_TRUE(imLog("Feld zu lang, Rahmen verworfen:"));
    client->DatenEmpfangen(dsRahmen("!;MSG;" + std::string(5000, 'a')));
    // The limit holds for commands too: the long text never reaches the adapter.
    EXPECT_TRUE(adapter->texte.empty());
    EXPECT_EQ(adapter->items.size(), 1u);

    // An endless frame does not grow the rest; the next frame works again.
    client->DatenEmpfangen("\x01" + std::string(hapl::kDsMaxRahmen + 10, 'z'));
    EXPECT_TRUE(imLog("Rahmen zu lang, verworfen:"));
    client->DatenEmpfangen(dsRahmen("-3;6"));
    ASSERT_EQ(adapter->items.size(), 2u);
    EXPECT_EQ(adapter->items[1].Letzter, 6.0f);

    // A table of more fields than taken keeps its count bounded.
    std::string gross = "!;T;0";
    for (int i = 0; i < 1500; ++i) gross += ";S" + std::to_string(i);
    client->DatenEmpfangen(dsRahmen(gross));
    // The limit covers all fields of the frame, and the first three hold no symbols.
    EXPECT_EQ(client->ServerAnzahl(), hapl::kDsMaxFelder - 3);
    // Symbol 1200 was among those sent but lies past the kept count, so a quote for it raises the
    // Index error.
    client->DatenEmpfangen(dsRahmen("-1200;1"));
    EXPECT_TRUE(imLog("F:DataArrival " + core::errorText(core::err::Index)));
}

TEST_F(DatenClientTest, ChangeIpFollowsOnlyListedAddresses)
{
    adapter->seiten["http://liste.test/ip.html"] = "127.0.0.1\r\n127.0.0.2\r\n";
    client->Einstellungen().ListenSeite1 = "http://liste.test/ip.html";
    // Loads the page into the list that ChangeIP is checked against.
    client->HolIps();
    ASSERT_EQ(client->IpAnzahl(), 2);
    verbinden();

    // An address outside the list changes neither the setting nor the live connection.
    sende(dsRahmen("!;ChangeIP;10.9.8.7"));
    EXPECT_TRUE(imLog("ChangeIP abgelehnt"));
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.1");
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);

    sende(dsRahmen("!;ChangeIP;127.0.0.2"));
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.2");
    // The listed address is taken over and the connection dropped, but the command itself does not
    // connect again.
    EXPECT_EQ(client->SocketZustand(), hapl::kSockGeschlossen);
}

TEST_F(DatenClientTest, ChangeIpByNumberSwitchesToAListEntry)
{
    // Nothing listens on 127.0.0.2; the local server is on 127.0.0.1.
    adapter->seiten["http://liste.test/ip.html"] = "127.0.0.2\n127.0.0.1\n";
    client->Einstellungen().ListenSeite1 = "http://liste.test/ip.html";
    client->HolIps();
    verbinden();
    // Kept for comparison: a different pointer later proves that a second connection came in.
    QTcpSocket* erste = gegenstelle;
    // Entry 1 is taken although its connect fails, so the address changes and the socket ends up
    // closed.
    sende(dsRahmen("!;ChangeIP1"));
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.2");
    EXPECT_TRUE(imLog("trennen"));
    EXPECT_TRUE(imLog("State:Fehler"));
    EXPECT_EQ(client->SocketZustand(), hapl::kSockGeschlossen);

    client->WechsleZuEintrag(2);
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.1");
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);
    EXPECT_TRUE(dsPumpBis([&] { return gegenstelle != erste; }));

    // An entry that does not exist: disconnected, address unchanged, no connect.
    const int verbindenVorher = imLogAnzahl("verbinden");
    client->WechsleZuEintrag(4);
    EXPECT_EQ(client->SocketZustand(), hapl::kSockGeschlossen);
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.1");
    // The count of connect lines must not move, which shows that no attempt was made.
    EXPECT_EQ(imLogAnzahl("verbinden"), verbindenVorher);
}

TEST_F(DatenClientTest, ConnectToAClosedPortReportsTheErrorState)
{
    // Listens briefly to get a free port and closes again, so that nobody answers there and the
    // connect fails.
    QTcpServer zu;
    ASSERT_TRUE(zu.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    client->Einstellungen().Port = std::to_string(zu.serverPort());
    zu.close();
    client->Verbinden();
    EXPECT_TRUE(imLog("State:Fehler"));
    EXPECT_TRUE(imLog("S= 0"));
    EXPECT_EQ(client->SocketZustand(), hapl::kSockGeschlossen);
    // Sends while closed are lost without an error.
    client->SendeWillMD();
    client->SendeMessage("x");
}

// Checks the two settings files and their rights, reads them back in a fresh client and then
// searches the log list, the log lines and the dump for the login.
TEST_F(DatenClientTest, LoginFileIsOwnerOnlyAndTheLoginStaysOutOfEveryLog)
{
    // The file exists beforehand with wider rights, so the check proves that saving narrows an
    // existing file and not just a new one.
    writeFile("qvombrix.pw", "alt\r\n");
    ::chmod((folder() + "qvombrix.pw").c_str(), 0644);
    client->Einstellungen().ResetZeit = "7.5";
    client->Einstellungen().SwitchAnhalten = true;
    client->SaveInit();
    struct stat st {};
    ASSERT_EQ(::stat((folder() + "qvombrix.pw").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile("qvombrix.pw"), "geheim123\r\n");
    const std::string port = std::to_string(server.serverPort());
    // One value per line: address, port, first and last hour, reset hour, switch, two list pages.
    // Numbers carry the leading blank of Str; the empty lines at the end are the two unset pages.
    EXPECT_EQ(readFile("qvombrix.ip"), "127.0.0.1\r\n " + port + "\r\n 8\r\n 22\r\n 7.5\r\n1\r\n\r\n\r\n");

    // Read back by a new client.
    neuerClient({"", "AAA"});
    // Emptied first, so that the values checked below can have come only from the files.
    client->Einstellungen().Login.clear();
    client->Einstellungen().Adresse.clear();
    client->LoadInit();
    EXPECT_EQ(client->Einstellungen().Login, "geheim123");
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.1");
    EXPECT_EQ(client->Einstellungen().Port, port);
    EXPECT_EQ(client->Einstellungen().ResetZeit, "7.5");
    EXPECT_TRUE(client->Einstellungen().SwitchAnhalten);

    // A whole session with login answers and the dump leaves the login nowhere in a log.
    client->Einstellungen().DebugAn = true;
    client->DumpEinschalten();
    verbinden();
    sende(dsRahmen("!;USER"));
    sende(dsRahmen("!;GetMD"));
    client->SendeWillMD();
    // Proves that the login really went over the connection; without it, its absence from the logs
    // would show nothing.
    EXPECT_NE(antworten().find("geheim123"), std::string::npos);
    client->Beenden();
    for (const auto& z : client->LogListe()) EXPECT_EQ(z.find("geheim123"), std::string::npos) << z;
    for (const auto& z : logLines()) EXPECT_EQ(z.find("geheim123"), std::string::npos) << z;
    const std::string dump = readFile("qvdaten.txt");
    // The dump must hold the command, so the search for the login does not run on an empty file.
    EXPECT_NE(dump.find("D:!;USER"), std::string::npos);
    EXPECT_EQ(dump.find("geheim123"), std::string::npos);
    ASSERT_EQ(::stat((folder() + "qvombrix.pw").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The settings files on each kind of damage: a value the field cannot be keeps the field's own,
// the values after it are read, and the file is named once (never with the login) and kept aside.
TEST_F(DatenClientTest, TheSettingsFilesNameEachDamageAndKeepTheFieldsInForce)
{
    // The undamaged content. mit swaps one line of it, counted from 1 as in the notices, so a case
    // differs from it in a single value.
    const std::string gut = "10.0.0.1\r\n 4001\r\n 8\r\n 22\r\n 7.5\r\n1\r\nhttp://a/1\r\nhttp://a/2\r\n";
    const auto mit = [&](int zeile, const std::string& wert) { return vxtest::MitZeile(gut, zeile, wert); };
    std::vector<std::string> hinweise;
    // The hook refers to the local vector and must be taken off again before the test ends.
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    vxtest::PruefeLeseschaeden(folder() + "qvombrix.ip", {
        {"as written", gut, nullptr},
        {"a port 70000", mit(2, " 70000"), "Zeile 2: 70000 ist zu groß"},
        {"a first hour 1e39", mit(3, " 1e39"), "Zeile 3: 1e39 ist zu groß"},
        {"a reset hour in letters", mit(5, "abc"), "Zeile 5: abc"},
        {"a switch INF", mit(6, "INF"), "Zeile 6: INF"},
        {"a control character in the address", mit(1, "10.0\x01.1"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past its lines", gut + std::string(8 * 1024, 'x'), "größer, als sie sein kann"},
    }, [&] { client->LoadInit(); }, hinweise);
    vxtest::PruefeLeseschaeden(folder() + "qvombrix.pw", {
        {"a login", "kennung,rest\r\n", nullptr},
        {"a control character in the login", "gehe\x01im\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(4 * 1024 + 1, 'x'), "größer, als sie sein kann"},
    }, [&] { client->LoadInit(); }, hinweise);
    // Removes the damaged login file, so the next LoadInit is about the address file alone.
    std::filesystem::remove(folder() + "qvombrix.pw");
    tix::SetHinweisHook({});

    writeFile("qvombrix.ip", mit(2, " 70000"));
    client->Einstellungen().Port = "5000";
    client->Einstellungen().ResetZeit = "3";
    client->LoadInit();
    EXPECT_EQ(client->Einstellungen().Port, "5000");
    EXPECT_EQ(client->Einstellungen().Adresse, "10.0.0.1");
    EXPECT_EQ(client->Einstellungen().ResetZeit, "7.5");
    EXPECT_EQ(client->Einstellungen().ListenSeite2, "http://a/2");
    writeFile("qvombrix.pw", "gehe\x01im\r\n");
    hinweise.clear();
    // A file is named once, so the earlier reports are forgotten here; otherwise this damage might
    // raise no notice and the loop below would have nothing to check.
    tix::ResetDateiMeldungen();
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    client->Einstellungen().Login = "vorher";
    client->LoadInit();
    tix::SetHinweisHook({});
    EXPECT_EQ(client->Einstellungen().Login, "vorher");
    // A notice may name the file and the line but must not quote any part of the login.
    for (const auto& h : hinweise) EXPECT_EQ(h.find("gehe"), std::string::npos) << h;
}

// Runs TryLoadList over good and bad pages, then checks how HolIps chooses between the two
// configured pages.
TEST_F(DatenClientTest, AddressListPages)
{
    struct Fall {
        const char* seite;
        int anzahl;
        std::vector<std::string> liste;  // entries 1..n
    };
    // The content each case starts with; a refused page must leave it standing.
    const std::vector<std::string> alt{"127.0.0.9"};
    const Fall faelle[] = {
        {"127.0.0.1", 0, {}},                                   // no line end: empty list
        {"127.0.0.1\r\n127.0.0.2", 2, {"127.0.0.1", "127.0.0.2"}},
        {"127.0.0.1\n\n127.0.0.2\n", 3, {"127.0.0.1", "", "127.0.0.2"}},
        {"Seite existiert nicht.\n", 0, alt},                    // keeps the old list
        {"error.\n12345", 0, alt},
        {"1.2\n", 0, alt},                                       // too short
    };
    for (const Fall& f : faelle) {
        // Index 0 is the unused entry, so the list holds one address and anzahl is 1.
        std::vector<std::string> liste{"", "127.0.0.9"};
        int16_t anzahl = 1;
        adapter->seiten["http://a.test/ip.html"] = f.seite;
        const int n = client->TryLoadList("http://a.test/ip.html", liste, anzahl);
        EXPECT_EQ(n, f.anzahl) << f.seite;
        ASSERT_FALSE(liste.empty());
        EXPECT_EQ(std::vector<std::string>(liste.begin() + 1, liste.end()), f.liste) << f.seite;
        // A refused page returns 0 but keeps the old list, so the count is compared only where the
        // page replaced it.
        if (f.liste != alt) {
            EXPECT_EQ(anzahl, f.anzahl) << f.seite;
        }
    }

    // The second page only when the first gives nothing; no page is built in.
    client->HolIps();
    EXPECT_EQ(client->IpAnzahl(), 0);
    adapter->seiten["http://b.test/ip.html"] = "127.0.0.5\r\n";
    client->Einstellungen().ListenSeite1 = "http://a.test/ip.html";
    client->Einstellungen().ListenSeite2 = "http://b.test/ip.html";
    // The first page still holds "1.2" from the last case above, which is too short, so the second
    // page is used.
    client->HolIps();
    ASSERT_EQ(client->IpAnzahl(), 1);
    EXPECT_EQ(client->IpListe()[1], "127.0.0.5");
    EXPECT_EQ(client->LogListe().back(), "127.0.0.5");
}

// Plays through a long outage on the set clock, so that minutes of waiting take no real time.
TEST_F(DatenClientTest, WithoutAnAddressListTheConfiguredAddressIsRetriedWithAGrowingPause)
{
    // The server is gone: each try fails until it listens again on its port.
    const quint16 port = server.serverPort();
    server.close();
    core::clock::Advance(12000);  // 12 s of silence at 10:00
    // Pauses after each failed try, then a try once the pause has passed (not before).
    for (const int pause : {1, 2, 4, 8, 16, 32, 60, 60}) {
        // Expected pauses double from 1 to 32 s and then stay at 60 instead of reaching 64.
        const int vorher = imLogAnzahl("Wechsle IP ->127.0.0.1");
        client->WatchdogTick();
        EXPECT_EQ(imLogAnzahl("Wechsle IP ->127.0.0.1"), vorher + 1) << pause;
        EXPECT_TRUE(imLog("Neuer Versuch in " + std::to_string(pause) + " s")) << pause;
        // Stops half a second before the pause ends, where a tick must not try again. The further
        // 1000 ms lead half a second past the end, so the tick of the next round does.
        core::clock::Advance(static_cast<uint32_t>(pause) * 1000 - 500);
        client->WatchdogTick();
        EXPECT_EQ(imLogAnzahl("Wechsle IP ->127.0.0.1"), vorher + 1) << "tried again within the pause of " << pause;
        core::clock::Advance(1000);
    }
    EXPECT_EQ(client->Label8(), "D: 0");

    // The server is back: the next try connects and the pause starts again from one second.
    ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), port));
    client->WatchdogTick();
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.1");
    client->Trennen();
    server.close();
    core::clock::Advance(12000);
    client->WatchdogTick();
    // One line is from the first failed try, the other from this one, so the successful connect
    // has reset the pause. "in 16 s" does not match, because a blank must follow the 1.
    EXPECT_EQ(imLogAnzahl("Neuer Versuch in 1 s"), 2);
}

TEST_F(DatenClientTest, AfterTheListedAddressesTheConfiguredOneIsTried)
{
    adapter->seiten["http://liste.test/ip.html"] = "127.0.0.3\r\n127.0.0.4\r\n";
    client->Einstellungen().ListenSeite1 = "http://liste.test/ip.html";
    client->HolIps();
    client->WatchdogTick();
    // A single tick goes through both listed addresses and then the configured one, the only one
    // with a server.
    EXPECT_EQ(imLogAnzahl("Wechsle IP ->"), 3);
    EXPECT_EQ(imLogAnzahl("Wechsle IP ->127.0.0.1"), 1);
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);
}

TEST_F(DatenClientTest, WatchdogWalksTheListUntilAConnectSucceeds)
{
    // 127.0.0.3 has no server on the port, 127.0.0.1 has.
    adapter->seiten["http://liste.test/ip.html"] = "127.0.0.3\r\n127.0.0.1\r\n";
    client->Einstellungen().ListenSeite1 = "http://liste.test/ip.html";
    client->HolIps();
    client->WatchdogTick();  // right after the start the last data time is 0
    EXPECT_EQ(imLogAnzahl("Wechsle IP ->127.0.0.3"), 1);
    EXPECT_EQ(imLogAnzahl("Wechsle IP ->127.0.0.1"), 1);
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);
    EXPECT_EQ(client->Einstellungen().Adresse, "127.0.0.1");
    // The fresh connection is not left again on the next tick.
    core::clock::Advance(1000);
    client->WatchdogTick();
    // Still the two switches of the first tick: the fresh connection counts as alive although no
    // data has come yet.
    EXPECT_EQ(imLogAnzahl("Wechsle IP"), 2);
    EXPECT_EQ(client->Label7(), "Verbunden");
}

// Moves the fixed clock across the edge of the hour window and across the daily reset time, and
// counts the log lines after each tick.
TEST_F(DatenClientTest, WatchdogReconnectsInsideTheHourWindowOnlyAndResetsDaily)
{
    client->Einstellungen().SwitchAnhalten = true;
    // A whole day number; the time is added as a fraction, so 23.0 / 24.0 is 23:00.
    const double tag = 45356.0;
    core::clock::SetFixed(tag + 23.0 / 24.0, 2000000);
    client->WatchdogTick();
    EXPECT_FALSE(imLog("Reconnect"));
    // 21.98 is just before 22:00 and so still inside the window, where 23:00 was outside.
    core::clock::SetFixed(tag + 21.98 / 24.0, 2100000);
    client->WatchdogTick();
    EXPECT_EQ(imLogAnzahl("Reconnect"), 1);
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);

    // Daily reset at 7.75 when passed between two ticks, once.
    client->Einstellungen().SwitchAnhalten = false;
    // The two ticks at 7.70 and 7.76 enclose the reset time of 7.75. The third at 7.77 lies past
    // it and must not reset again.
    core::clock::SetFixed(tag + 7.70 / 24.0, 2200000);
    client->WatchdogTick();
    core::clock::SetFixed(tag + 7.76 / 24.0, 2201000);
    client->WatchdogTick();
    // "Reco" is also part of "Reconnect", so the earlier line counts here too.
    EXPECT_EQ(imLogAnzahl("Reco"), 2);  // "Reconnect" and "Reco"
    core::clock::SetFixed(tag + 7.77 / 24.0, 2202000);
    client->WatchdogTick();
    EXPECT_EQ(imLogAnzahl("Reco"), 2);
}

TEST_F(DatenClientTest, StartReadsTheSettingsAndConnects)
{
    const std::string port = std::to_string(server.serverPort());
    // The login ends at the comma, so "kennung" is expected; the rest of the line and the second
    // line are ignored.
    writeFile("qvombrix.pw", "kennung,rest der Datei\r\nzweite Zeile\r\n");
    writeFile("qvombrix.ip", "127.0.0.1\r\n " + port + "\r\n 9\r\n 20\r\n 7.25\r\n0\r\n");
    neuerClient({"", "AAA", "BBB"});
    // Cleared so that a successful connect depends on the address read by Starten.
    client->Einstellungen().Adresse.clear();
    client->Einstellungen().Login.clear();
    client->Starten();
    ASSERT_TRUE(dsPumpBis([this] { return gegenstelle != nullptr; }));
    EXPECT_EQ(client->Einstellungen().Login, "kennung");
    EXPECT_EQ(client->Einstellungen().VonStunde, "9");
    EXPECT_EQ(client->Einstellungen().BisStunde, "20");
    EXPECT_EQ(client->Einstellungen().ResetZeit, "7.25");
    EXPECT_EQ(client->SocketZustand(), hapl::kSockVerbunden);
    // Before any symbol table the info list shows just the tickers.
    EXPECT_EQ(client->InfoListe(), (std::vector<std::string>{"AAA", "BBB"}));
    EXPECT_TRUE(imLog("Lese IPs"));
    EXPECT_TRUE(imLog("S= 7"));

    // The peer closing is logged and shown as its own state.
    gegenstelle->close();
    EXPECT_TRUE(dsPumpBis([this] { return imLog("WS closed"); }));
    // A close by the peer has its own state, distinct from the closed state after the client's own
    // disconnect.
    EXPECT_EQ(client->SocketZustand(), hapl::kSockPartnerSchliesst);

    // Closing the window by hand is refused while the adapter runs.
    EXPECT_FALSE(client->Schliessen(false));
    // Just the refused close has given a message; the allowed one follows below.
    ASSERT_EQ(adapter->meldungen.size(), 1u);
    EXPECT_EQ(adapter->meldungen[0], "Bitte über QVHAPL beenden !");
    EXPECT_TRUE(client->Schliessen(true));
}

// A tiny web server in this thread answers the request, so OpenUrl must keep events running while
// it waits.
TEST_F(DatenClientTest, OpenUrlFetchesAPageAndGivesNothingOnFailure)
{
    QTcpServer web;
    ASSERT_TRUE(web.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    QObject::connect(&web, &QTcpServer::newConnection, [&web] {
        QTcpSocket* s = web.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [s] {
            // The request is read and dropped; the same page is sent for any path.
            s->readAll();
            // The length fits two lines of 9 characters, each with CR and LF: 2 * 11 = 22.
            s->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 22\r\n\r\n"
                     "127.0.0.1\r\n127.0.0.2\r\n");
            s->disconnectFromHost();
        });
    });
    const std::string basis = "http://127.0.0.1:" + std::to_string(web.serverPort());
    EXPECT_EQ(hapl::OpenUrl(basis + "/ip.html"), "127.0.0.1\r\n127.0.0.2\r\n");
    EXPECT_EQ(hapl::OpenUrl(""), "");
    // A file address gives an empty text, not the content of the local file.
    EXPECT_EQ(hapl::OpenUrl("file:///etc/passwd"), "");
    web.close();
    // The port is closed now, so a failed connection also gives an empty text.
    EXPECT_EQ(hapl::OpenUrl(basis + "/ip.html"), "");
}

// Fixes the byte layout by reading single bytes at their offsets; a round trip alone would also
// pass if packing and unpacking were moved together.
TEST(ItemSatzTest, PacksFortyBytesAtTheirOffsets)
{
    ItemSatz r;
    r.Laufnummer = 3;
    r.Wertpapier = 7;
    r.Aenderung = 1;
    r.Letzter = 100.5f;
    r.Tradevolumen = 10;
    r.Volumen = 5000;
    r.Geld = 100.0f;
    r.Geldgroesse = 20;
    r.Brief = 100.75f;
    r.Briefgroesse = 30;
    const hapl::ItemBytes b = hapl::PackItemSatz(r);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[4], 7);
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[10], 0);
    // Low byte first: 5000 is 136 + 19 * 256, so byte 20 holds 136 and byte 21 holds 19.
    EXPECT_EQ(b[20] | (b[21] << 8), 5000);
    EXPECT_EQ(b[36], 30);
    EXPECT_EQ(hapl::UnpackItemSatz(b), r);
    // One byte short of a record must raise an error.
    EXPECT_THROW(hapl::UnpackItemSatz(std::span<const uint8_t>(b.data(), 39)), core::RuntimeError);

    formats::PufferSatz p;
    // Hoch and Ticks have no counterpart in the item; they are set beforehand to show that the
    // copy leaves them alone.
    p.Hoch = 101.0f;
    p.Ticks = 4;
    hapl::ItemInPuffer(r, p);
    EXPECT_EQ(p.Letzter, 100.5f);
    EXPECT_EQ(p.Geld, 100.0f);
    EXPECT_EQ(p.Brief, 100.75f);
    EXPECT_EQ(p.Volumen, 5000.0f);
    EXPECT_EQ(p.Tradevolumen, 10.0f);
    EXPECT_EQ(p.Geldgroesse, 20.0f);
    EXPECT_EQ(p.Briefgroesse, 30.0f);
    EXPECT_EQ(p.AenderungB, 1);
    EXPECT_EQ(p.Hoch, 101.0f);
    EXPECT_EQ(p.Ticks, 4);
}

}  // namespace
