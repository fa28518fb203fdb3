// The feed start: ticker lists of the main program into the adapter's tables.
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "core/boxes.h"
#include "core/testing/reader_damage.h"
#include "formats/puffer_satz.h"

namespace haplt {
namespace {

// Each test writes the list file of one feed kind, calls `feed_init` and checks the tables, which
// count from 1, together with what the library or the data client was given.
class FeedStartTest : public AdapterTest {
protected:
    // Builds one 26-byte record: the key filled with blanks to 18 bytes, then the ticker filled
    // with zero bytes to 8. Longer values are cut, so the records after it stay in step.
    static std::string bisSatz(const std::string& key, const std::string& ticker)
    {
        std::string s = key;
        s.resize(18, ' ');
        std::string t = ticker;
        t.resize(8, '\0');
        return s + t;
    }
};

TEST_F(FeedStartTest, BisListGivesTheLibraryItsKeysAndSnapshotMode)
{
    std::string kopf = " 2";
    // The header is as long as one record, with the number of securities in front, so the first
    // record begins at byte 26.
    kopf.resize(26, ' ');
    writeFile("qvx3_32.dat", kopf + bisSatz("DE0005140008", "DBK") + bisSatz("DE0007164600", "SAP"));
    adapter.Feedart = hapl::kFeedBis;
    adapter.MitPuffer = -1;
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, 2);
    ASSERT_EQ(lib.keys.size(), 2u);
    // The library gets both fields at full width: six blanks after the 12 characters of the key,
    // five zero bytes after "DBK".
    EXPECT_EQ(lib.keys[1], "DE0007164600      ");
    EXPECT_EQ(lib.tickers[0], std::string("DBK\0\0\0\0\0", 8));
    EXPECT_EQ(lib.mitPuffer, -1);
    EXPECT_EQ(lib.wpz, 2);
    EXPECT_EQ(prot.zeilen(),
              (std::vector<std::string>{"10:00:00 INIT  0", "10:00:00 BIS", "setzewpzmitpuffer"}));
}

// Lists of thousands of securities reach the tables whole, on the b.i.s road through the
// library as on the data-server road.
TEST_F(FeedStartTest, ListsOfThousandsOfSecuritiesAreTakenWhole)
{
    // With header, the b.i.s list comes to 3001 × 26 = 78026 bytes, more than a 16-bit length can
    // hold.
    constexpr int n = 3000;
    std::string bis = " " + std::to_string(n);
    bis.resize(26, ' ');
    std::string ombrix;
    for (int i = 1; i <= n; ++i) {
        bis += bisSatz("W" + std::to_string(i), "T" + std::to_string(i));
        ombrix += std::to_string(100000 + i) + "\r\n";
    }
    writeFile("qvx3_32.dat", bis);
    writeFile("qvombrix.dat", ombrix);
    adapter.Feedart = hapl::kFeedBis;
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, n);
    EXPECT_EQ(lib.wpz, n);
    ASSERT_EQ(lib.keys.size(), std::size_t(n));
    EXPECT_EQ(adapter.Anzeigeliste[n].substr(0, 5), "W3000");

    adapter.Feedart = hapl::kFeedDatenserver;
    // The second start runs on the same adapter and has to replace the first list: the count stays
    // at 3000 and the tickers now come from the other file.
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, n);
    EXPECT_EQ(adapter.Itemanzahl, n);
    EXPECT_EQ(adapter.Tickerliste[n], "103000");
    // An item for the last security shows that the waiting tables reach up to `n`, not just the
    // ticker list.
    item(n, 1.0f);
    EXPECT_EQ(adapter.Warteanzahl[n], 1);
}

TEST_F(FeedStartTest, MissingBisListIsLogged)
{
    adapter.Feedart = hapl::kFeedBis;
    adapter.feed_init();
    EXPECT_TRUE(hatZeile("qvx3_32.dat fehlt!"));
    EXPECT_TRUE(lib.keys.empty());
}

TEST_F(FeedStartTest, DataServerListSkipsEmptyLinesAndStartsTheClient)
{
    // The empty line takes no place, but "00000000" is an entry like the others. 716460 therefore
    // becomes security 3 although it stands on the fourth line.
    writeFile("qvombrix.dat", "846900\r\n\r\n00000000\r\n716460\r\n");
    int gestartet = 0;
    adapter.datenStarten = [&] { ++gestartet; };
    adapter.Feedart = hapl::kFeedDatenserver;
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, 3);
    EXPECT_EQ(adapter.Itemanzahl, 3);
    EXPECT_EQ(adapter.Tickerliste[3], "716460");
    EXPECT_EQ(adapter.Anzeigeliste[2], "00000000");
    EXPECT_EQ(gestartet, 1);
    item(3, 1.0f);
    EXPECT_EQ(adapter.Warteanzahl[3], 1);
}

// A ticker list on each kind of damage: an entry with control characters is an empty ticker in
// its place, so the securities after it keep theirs, and the file is named once and kept aside.
TEST_F(FeedStartTest, ATickerListNamesADamagedEntryAndKeepsThePlacesAfterIt)
{
    // The longest list allowed, which has to be read without a notice.
    std::string lang;
    for (int i = 1; i <= formats::kMaxWertpapiere; ++i) lang += "T" + std::to_string(i) + "\r\n";
    adapter.Feedart = hapl::kFeedBisTrans;
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    // Each case gives a name, the file's content and the text expected in the notice, or null
    // where none may appear. The last file is one byte longer than 256 bytes for each of
    // `kMaxWertpapiere` + 1 lines.
    vxtest::PruefeLeseschaeden(folder() + "qvbtrans.dat", {
        {"two tickers", "DBK\r\nSAP\r\n", nullptr},
        {"as many tickers as the main program takes", lang, nullptr},
        {"a control character", "DBK\r\nS\x01P\r\nBMW\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(std::size_t(formats::kMaxWertpapiere + 1) * 256 + 1, 'x'), "größer, als sie sein kann"},
    }, [&] { adapter.feed_init(); }, hinweise);
    // The hook refers to the local `hinweise`, so it has to be removed before the test ends.
    tix::SetHinweisHook({});
    writeFile("qvbtrans.dat", "DBK\r\nS\x01P\r\nBMW\r\n");
    adapter.feed_init();
    // The damaged line still counts: security 2 has an empty ticker and BMW stays at 3 instead of
    // moving up.
    ASSERT_EQ(adapter.WpAnzahl, 3);
    EXPECT_EQ(adapter.Tickerliste[2], "");
    EXPECT_EQ(adapter.Tickerliste[3], "BMW");
    writeFile("qvbtrans.dat", lang);
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, formats::kMaxWertpapiere);
}

TEST_F(FeedStartTest, MissingTransListGivesOneEmptySecurityAndChannelDefaults)
{
    // The channels are the third and fourth fields. With only two fields in the file both fall
    // back to 28.
    writeFile("btrans.ini", "1,2\r\n");
    adapter.Trans_Init();
    EXPECT_EQ(adapter.TransKanal, 28);
    EXPECT_EQ(adapter.TransDatenKanal, 28);
    writeFile("btrans.ini", "1,2,5,7\r\n");
    adapter.Trans_Init();
    EXPECT_EQ(adapter.TransKanal, 5);
    EXPECT_EQ(adapter.TransDatenKanal, 7);
    adapter.Feedart = hapl::kFeedBisTrans;
    // `qvbtrans.dat` has not been written in this test, so the start finds no list.
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, 1);
    EXPECT_EQ(adapter.Tickerliste[1], "");
}

}  // namespace
}  // namespace haplt

namespace haplt {
namespace {

TEST_F(AdapterTest, SatQuoteListWritesTheSubscriptionFile)
{
    // One record is 18 + 8 + 21 + 2 = 49 bytes, with the index at the end, low byte first. The
    // header below is filled to the same length.
    auto satz = [](const std::string& name, const std::string& sat, int16_t idx) {
        std::string s = name;
        s.resize(18, ' ');
        s += std::string("TICK\0\0\0\0", 8);
        std::string t = sat;
        t.resize(21, ' ');
        s += t;
        s += char(idx & 0xFF);
        s += char(idx >> 8);
        return s;
    };
    std::string kopf = " 2";
    kopf.resize(49, ' ');
    writeFile("qvx3_32.sat", kopf + satz("Bund-Future", "F:FGBL", 1) + satz("Siemens", "SIE.DE", 2));
    std::string gestartet;
    adapter.kollektorStarten = [&](const std::string& datei) { gestartet = datei; };
    adapter.Feedart = hapl::kFeedSatQuote;
    adapter.feed_init();
    EXPECT_EQ(adapter.WpAnzahl, 2);
    EXPECT_EQ(adapter.Itemanzahl, 2);
    EXPECT_EQ(adapter.Tickerliste[1], "F:FGBL");
    // The "F:" stays in the ticker table but is dropped in the subscription file, where this
    // security's line ends in 26 instead of 15.
    EXPECT_EQ(readFile("qvsatquo.dat"), "FGBL 1,4,5,8,9,26\r\nSIE.DE 1,4,5,8,9,15\r\n");
    EXPECT_EQ(gestartet, "qvsatquo.dat");
    EXPECT_TRUE(hatZeile("Close qvx3_32.sat"));
    // Items of the collector now reach the hand-over as pending copies.
    item(2, 50.0f);
    anfrage();
    ASSERT_EQ(weg.kopien.size(), 1u);
    // The copy is marked with 65536 plus the security's number, here 2.
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 2);
    EXPECT_EQ(adapter.Sendezahl[2], 1);
    EXPECT_EQ(adapter.Wartesumme[2], 1);
}

}  // namespace
}  // namespace haplt

namespace haplt {
namespace {

// Sets up a list of two securities and the code file `qvtfc.dat`, from which `feed_init` derives
// the items to subscribe to. One security can have several items, so item numbers and security
// numbers differ.
class TenforeStartTest : public AdapterTest {
protected:
    // One record is 18 + 8 + 8 + 2 = 36 bytes, the index last with its low byte first; the header
    // has the same length.
    static std::string tenSatz(const std::string& name, const std::string& tfc, int16_t idx)
    {
        std::string s = name;
        s.resize(18, ' ');
        s += std::string("TICK\0\0\0\0", 8);
        std::string t = tfc;
        t.resize(8, ' ');
        s += t;
        s += char(idx & 0xFF);
        s += char(idx >> 8);
        return s;
    }
    void SetUp() override
    {
        AdapterTest::SetUp();
        std::string kopf = " 2";
        kopf.resize(36, ' ');
        writeFile("qvx3_32.ten", kopf + tenSatz("Allianz", "12AB1234", 1) + tenSatz("BASF", "00FF0000", 7));
        // The first number is the first four hex digits of a security's code in decimal: 12AB is
        // 4779 and 00FF is 255. The second is a bit mask of item kinds: 5 has bits 0 and 2 set, 8
        // has bit 3.
        writeFile("qvtfc.dat", "4779,5\r\n255,8\r\n");
        adapter.Feedart = hapl::kFeedTenfore;
        adapter.EigenHandle = 42;
    }
};

TEST_F(TenforeStartTest, SubscriptionLinesPerMaskBitAndTheCollectorIsReinitialised)
{
    int links = 0;
    adapter.kollektorLink = [&] { ++links; };
    // A window with this title makes the adapter send the running collector a message instead of
    // trying to start it.
    weg.fenster["QV-TENFORE-DATENKOLLEKTOR"] = 88;
    adapter.feed_init();
    EXPECT_EQ(readFile("qvtenfo.dat"),
              "12AB1234 82\t12AB1234 18\t\r\n12AB1234 101\t\r\n00FF0000 16\t00FF0000 81\t\r\n");
    // Each mask bit makes one line and one item: bits 0 and 2 give items 1 and 2 for the first
    // security, bit 3 gives item 3 for the second. `Itemart` holds the bit numbers.
    EXPECT_EQ(adapter.Itemanzahl, 3);
    EXPECT_EQ(adapter.Itemzuordnung, (std::vector<int16_t>{0, 1, 1, 2}));  // feed index 7 is outside
    EXPECT_EQ(adapter.Itemart, (std::vector<int16_t>{0, 0, 2, 3}));
    EXPECT_EQ(adapter.Mittelkurs, (std::vector<int16_t>{0, 0, 0, -1}));
    EXPECT_EQ(adapter.KollektorHandle, 88u);
    EXPECT_TRUE(hatZeile("10:00:00qvcoll32 reinit"));
    ASSERT_EQ(weg.posts.size(), 1u);
    EXPECT_EQ(weg.posts[0].msg, 1312u);
    EXPECT_EQ(weg.posts[0].wParam, 42);
    EXPECT_EQ(links, 1);
}

TEST_F(TenforeStartTest, MissingCollectorAndCheckProgramAreLogged)
{
    // Without a line for 255 the second security gets no items, which leaves the two from mask 5.
    writeFile("qvtfc.dat", "4779,5\r\n");  // BASF's code is missing
    adapter.feed_init();
    EXPECT_TRUE(hatZeile("!! QVTFC.EXE nicht gefunden !!"));
    EXPECT_TRUE(hatZeile("Starte QVCOLL32"));
    EXPECT_TRUE(hatZeile("Das Programm QVCOLL32.EXE fehlt !"));
    EXPECT_EQ(adapter.Itemanzahl, 2);
    EXPECT_TRUE(hatZeile("Lese WPKs:  2"));
}

}  // namespace
}  // namespace haplt

namespace haplt {
namespace {

TEST_F(AdapterTest, TenforeLinesFillTheQuoteRecordByItemKind)
{
    adapter.Feedart = hapl::kFeedTenfore;
    adapter.dimensioniere(3);
    adapter.Itemanzahl = 3;
    // Index 0 is a placeholder. Items 1 and 2 both belong to security 2 and item 3 to security 3,
    // so security 1 has none and must stay empty to the end.
    adapter.Itemzuordnung = {0, 2, 2, 3};
    adapter.Itemart = {0, 3, 4, 0};
    adapter.Mittelkurs = {0, -1, 0, 0};
    // A line is the item number, "#", the price with a decimal comma, and a size. Item 1 is of
    // kind 3, which fills the bid and its size.
    adapter.bloecke_verarbeiten("1#101,25 300");
    EXPECT_EQ(adapter.Puffersaetze[2].Geld, 101.25f);
    EXPECT_EQ(adapter.Puffersaetze[2].Geldgroesse, 300.0f);
    EXPECT_EQ(adapter.Puffersaetze[2].AenderungB, 1);
    // With the ask set, the next bid gives (101.25 + 101.75) / 2 = 101.5 as last price, because
    // `Mittelkurs` is -1 for item 1. The blank before the price does no harm.
    adapter.Puffersaetze[2].Brief = 101.75f;
    adapter.bloecke_verarbeiten("1# 101,25 300");
    EXPECT_EQ(adapter.Puffersaetze[2].Letzter, 101.5f);  // middle of bid and ask
    EXPECT_EQ(adapter.Puffersaetze[2].AenderungB, 2);
    // Kind 0 puts the same two numbers into last price and volume.
    adapter.bloecke_verarbeiten("3#12,5 1000");
    EXPECT_EQ(adapter.Puffersaetze[3].Letzter, 12.5f);
    EXPECT_EQ(adapter.Puffersaetze[3].Volumen, 1000.0f);
    // Item numbers outside the table change nothing.
    adapter.bloecke_verarbeiten("4#1 1");
    adapter.bloecke_verarbeiten("0#1 1");
    adapter.bloecke_verarbeiten("kein Zeichen");
    EXPECT_EQ(adapter.Puffersaetze[1], formats::PufferSatz{});
    // All six calls count, including the three that changed nothing.
    EXPECT_EQ(adapter.Bloecke, 6);
}

}  // namespace
}  // namespace haplt
