// The ticker lists: feed indices and their tables, the list files byte for byte, and the same
// files read back by the feed adapter's own feed start.
#include "realtime/feed_link.h"

#include "apps/feedadapter/hapl_adapter.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/record_file.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"

#include <algorithm>
#include <filesystem>

namespace {

// The adapter's outside world: no windows, a feed library that keeps the keys it is given.
class StillerWeg : public hapl::Fensterweg {
public:
    hapl::Handle suche(std::string_view) override { return 0; }
    bool post(hapl::Handle, uint32_t, int32_t, int32_t) override { return false; }
    bool sendCopyData(hapl::Handle, int32_t, uint32_t, std::string_view) override { return false; }
};

// Records what feed_init hands over. The index arguments are ignored, so keys and tickers stand in
// call order from 0, while the feed indices start at 1.
class SchluesselBibliothek : public hapl::Pufferbibliothek {
public:
    std::vector<std::string> keys, tickers;
    int16_t wpz = 0;
    formats::PufferSatz getpuffer(int16_t) override { return {}; }
    void putpuffer(const formats::PufferSatz&, int16_t) override {}
    formats::PufferSatz getpufferblock(int16_t, int16_t) override { return {}; }
    int16_t holwpz() override { return wpz; }
    void setzewpz(int16_t n) override { wpz = n; }
    void setzewpzmitpuffer(int16_t n) override { wpz = n; }
    void wpktos(std::string_view k, int16_t) override { keys.emplace_back(k); }
    void wpktos2(std::string_view t, int16_t) override { tickers.emplace_back(t); }
    std::string stowpk(int16_t) override { return std::string(18, '\0'); }
    std::string stowpk2(int16_t) override { return std::string(9, '\0'); }
    void server(std::string_view, int16_t, int16_t) override {}
    void holfound(int32_t& f, int32_t& s) override { f = s = 0; }
    float qvx3_32version() override { return 1; }
};

class TickerListsTest : public vxtest::QuoteFolderTest {
protected:
    StillerWeg weg;
    hapl::Protokoll prot;
    // Takes weg and prot at construction, so both must be declared before it; members are built in
    // the order of declaration.
    hapl::Adapter adapter{weg, prot};
    SchluesselBibliothek bibliothek;

    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetFeedLink();
        adapter.bibliothek = &bibliothek;
    }
    void TearDown() override
    {
        tix::ResetFeedLink();
        tix::ResetIntakeGlobals();
        QuoteFolderTest::TearDown();
    }
    // Creates a security with its own ticker and its name. The feed-specific tickers stay unset,
    // and each test fills the ones its feed kind needs.
    int16_t Wp(const std::string& name, const std::string& ownTicker)
    {
        const int16_t s = NeuesWertpapier(name);
        tix::WPTicker[s] = ownTicker;
        tix::WPTabelle[s].Bezeichnung = name;
        return s;
    }
    // Reads the list the way the feed adapter does at its start.
    void AdapterLiest(int16_t feedart)
    {
        // The feed kind must be set before feed_init, which picks the list file by it.
        adapter.Feedart = feedart;
        adapter.feed_init();
    }
    // Reads record n of a list with fixed record length. Records count from 1 and the first holds
    // the number of entries, so feed index i stands in record i + 1. The file is opened anew for
    // each call and shows what is on disk now.
    std::string Satz(const std::string& datei, std::size_t laenge, int n)
    {
        core::RecordFile f(folder() + datei, laenge, core::RecordFile::Mode::Read);
        const auto b = f.read(n);
        return std::string(b.begin(), b.end());
    }
    // The two bytes as they lie in memory, the form in which the lists store the feed index.
    static std::string I16(int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }
    // Fills up with blanks to n characters and also cuts longer text.
    static std::string Feld(const std::string& t, std::size_t n)
    {
        std::string r = t;
        r.resize(n, ' ');
        return r;
    }
    // Looks for a log line that ends in z with a blank before it, so whatever precedes the message
    // does not matter. The size check comes first because the last comparison reads the character
    // in front of z.
    bool HatZeile(const std::string& z) const
    {
        const auto l = logLines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& x) {
            return x.size() > z.size() && x.compare(x.size() - z.size(), z.size(), z) == 0 && x[x.size() - z.size() - 1] == ' ';
        });
    }
};

// Feed indices follow the sorted tickers, not the order of creation: ABC... gets 1 and X.ETR gets
// 2. Two securities share X.ETR, so the table holds -a, the first of them, and c refers to the
// entry with -2.
TEST_F(TickerListsTest, BisListByteForByteAndAsTheAdapterReadsIt)
{
    const int16_t a = Wp("Zeta", "BASF");
    const int16_t b = Wp("Alpha", "SAP");
    const int16_t c = Wp("Beta", "SAP2");
    tix::WPTabelle[a].BisTicker = "X.ETR";
    tix::WPTabelle[b].BisTicker = "ABCDEFGHIJKLMNOPQR";  // 18 significant characters
    tix::WPTabelle[c].BisTicker = "X.ETR";
    tix::Datenquelle = 0;
    tix::schreib_tickerlisten();

    EXPECT_EQ(tix::FeedIndexWP[1], b);
    EXPECT_EQ(tix::FeedIndexWP[2], -a);
    EXPECT_EQ(tix::BisAlias[a], 2);
    EXPECT_EQ(tix::BisAlias[b], 1);
    EXPECT_EQ(tix::BisAlias[c], -2);
    // One row per security and the unused row 0: 3 + 1.
    EXPECT_EQ(tix::KurszeilenTabelle.size(), 4u);

    const std::string nul(1, '\0');
    // A record has 18 characters of feed ticker and 8 of the security's own ticker. The first one
    // carries the count 2 in the ticker field.
    EXPECT_EQ(Satz("qvx3_32.dat", 26, 1), Feld(" 2", 18) + std::string(8, '\0'));
    // Only 17 characters of the ticker are kept; the 18th place is a blank, so the final R is
    // lost.
    EXPECT_EQ(Satz("qvx3_32.dat", 26, 2), "ABCDEFGHIJKLMNOPQ " + std::string("SAP") + std::string(5, '\0'));
    // Shorter tickers are filled with zero bytes up to place 17. The own ticker is that of a, the
    // first security of the shared entry; SAP2 does not appear.
    EXPECT_EQ(Satz("qvx3_32.dat", 26, 3), "X.ETR" + std::string(12, '\0') + " " + "BASF" + std::string(4, '\0'));

    AdapterLiest(hapl::kFeedBis);
    ASSERT_EQ(adapter.WpAnzahl, 2);
    ASSERT_EQ(bibliothek.keys.size(), 2u);
    EXPECT_EQ(bibliothek.keys[0], "ABCDEFGHIJKLMNOPQ ");
    EXPECT_EQ(bibliothek.keys[1], "X.ETR" + std::string(12, '\0') + " ");
    EXPECT_EQ(bibliothek.tickers[1], "BASF" + std::string(4, '\0'));
    EXPECT_EQ(bibliothek.wpz, 2);
}

// An alias gets an entry of its own only if it has 8 characters, contains a "0" and equals no
// ticker in the list. Here that is true of US0ABCDE alone, which becomes entry 4 after the three
// sorted tickers.
TEST_F(TickerListsTest, TenforeSharedTickersAndAliases)
{
    const int16_t s1 = Wp("BASF", "BAS");
    const int16_t s2 = Wp("BASFKopie", "BAS2");
    const int16_t s3 = Wp("SAP", "SAP X");
    const int16_t s4 = Wp("Ohne", "OHN");
    const int16_t s5 = Wp("Kurz", "KRZ");
    const int16_t s6 = Wp("OhneNull", "ONL");
    tix::WPTabelle[s1].TenforeTicker = "DE000BAS";
    tix::WPTabelle[s2].TenforeTicker = "DE000BAS";
    tix::WPTabelle[s3].TenforeTicker = "SAP.TF";
    tix::WPTabelle[s3].TenforeAlias = "DE000BAS";  // equals another security's ticker
    tix::WPTabelle[s4].TenforeAlias = "US0ABCDE";  // matches nothing
    tix::WPTabelle[s5].TenforeAlias = "AB0CDEF";   // 7 characters
    tix::WPTabelle[s6].TenforeAlias = "ABCDEFGH";  // no "0"
    tix::Datenquelle = 1;
    tix::schreib_tickerlisten();

    // Entries: 1 blank (s4, s5, s6), 2 DE000BAS (s1, s2 and the alias of s3), 3 SAP.TF, 4 alias.
    EXPECT_EQ(tix::FeedIndexWP[1], -s4);
    EXPECT_EQ(tix::FeedIndexWP[2], -s1);
    EXPECT_EQ(tix::FeedIndexWP[3], s3);
    EXPECT_EQ(tix::FeedIndexWP[4], s4);
    // The aliases of s5 and s6 were turned down, so the list ends at entry 4.
    EXPECT_EQ(tix::FeedIndexWP[5], 0);
    EXPECT_EQ((std::vector<int16_t>(tix::BisAlias.begin() + 1, tix::BisAlias.begin() + 7)),
              (std::vector<int16_t>{2, -2, 3, 1, -1, -1}));
    // s3 refers to the existing entry 2 with a negative sign. s4 has 0 although its alias has an
    // entry, because that entry is reached through FeedIndexWP[4].
    EXPECT_EQ((std::vector<int16_t>(tix::AliasFeedIndex.begin() + 1, tix::AliasFeedIndex.begin() + 7)),
              (std::vector<int16_t>{0, 0, -2, 0, 0, 0}));
    EXPECT_TRUE(HatZeile("Alias US0ABCDE"));

    // The record is 18 characters of name, 8 of own ticker, 8 of feed ticker and 2 bytes of index,
    // 36 in all. The first blank after the own ticker is a zero byte, the remaining ones stay
    // blanks.
    const std::string r2 = Feld("Ohne", 18) + "OHN" + std::string(1, '\0') + "    " + Feld("", 8) + I16(1);
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 2), r2);
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 3), Feld("BASF", 18) + "BAS" + std::string(1, '\0') + "    " + "DE000BAS" + I16(2));
    // The zero byte replaces the blank inside "SAP X" as well, so a reader that stops there sees
    // only SAP.
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 4), Feld("SAP", 18) + "SAP" + std::string(1, '\0') + "X   " + Feld("SAP.TF", 8) + I16(3));
    // The alias record repeats the name and own ticker of the record before it.
    const std::string r5 = Feld("SAP", 18) + "SAP" + std::string(1, '\0') + "X   " + "US0ABCDE" + I16(4);
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 5), r5);
    // The count record goes out last and from the same buffer: only its first 18 characters are
    // new, the rest still holds the alias record.
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 1), Feld(" 4", 18) + r5.substr(18));

    AdapterLiest(hapl::kFeedTenfore);
    ASSERT_EQ(adapter.WpAnzahl, 4);
    EXPECT_EQ(adapter.Tfc_Text[2], "DE000BAS");
    EXPECT_EQ(adapter.Tfc_Text[4], "US0ABCDE");
    // The adapter keeps the blanks of the 8-character field here, whereas the own ticker ends at
    // its zero byte.
    EXPECT_EQ(adapter.Tfc_Text[3], "SAP.TF  ");
    EXPECT_EQ(adapter.Anzeigeliste[4], "SAP");
    EXPECT_EQ(adapter.Tickerliste[1], "OHN");
}

// The ticker field is 21 characters wide in this list, so the 8-character alias does not match the
// padded DE000BAS. It therefore becomes entry 3, although entry 1 has the same visible text.
TEST_F(TickerListsTest, EverySatQuoteAliasGetsARecordOfItsOwn)
{
    const int16_t s1 = Wp("Eins", "E1");
    const int16_t s2 = Wp("Zwei", "E2");
    tix::WPTabelle[s1].SatQuoteTicker = "DE000BAS";
    tix::WPTabelle[s2].SatQuoteTicker = "F:FDAX";
    tix::WPTabelle[s2].TenforeAlias = "DE000BAS";  // equal text, but not of the field's width
    tix::Datenquelle = 2;
    tix::schreib_tickerlisten();
    EXPECT_EQ(tix::FeedIndexWP[3], s2);
    EXPECT_EQ(tix::AliasFeedIndex[s2], 0);
    // Record length 49 is 18 for the name, 8 for the own ticker, 21 for the feed ticker and 2 for
    // the index.
    EXPECT_EQ(Satz("qvx3_32.sat", 49, 4), Feld("Zwei", 18) + "E2" + std::string(1, '\0') + "     " +
                                               Feld("DE000BAS", 21) + I16(3));
    EXPECT_EQ(Satz("qvx3_32.sat", 49, 1).substr(0, 18), Feld(" 3", 18));

    AdapterLiest(hapl::kFeedSatQuote);
    ASSERT_EQ(adapter.WpAnzahl, 3);
    EXPECT_EQ(adapter.Tickerliste[1], "DE000BAS");
    EXPECT_EQ(adapter.Tickerliste[2], "F:FDAX");
    EXPECT_EQ(adapter.Tickerliste[3], "DE000BAS");
}

TEST_F(TickerListsTest, TextListsOfTheDataServerAndBisTrans)
{
    struct Fall {
        int16_t quelle;
        std::string datei;
        int16_t feedart;
    };
    for (const Fall& f : {Fall{4, "qvombrix.dat", hapl::kFeedDatenserver}, Fall{5, "qvbtrans.dat", hapl::kFeedBisTrans}}) {
        SCOPED_TRACE(f.datei);
        // The second round must start with security 1 again; the expected index tables hold fixed
        // security numbers.
        tix::ResetWertpapiere();
        const std::vector<std::string> ticker = {"  ABC", "", "0", "LONGERTHAN14CHARS", "  ABC"};
        for (std::size_t i = 0; i < ticker.size(); ++i) {
            const int16_t s = Wp("W" + std::to_string(f.quelle) + "x" + std::to_string(i), "T");
            (f.quelle == 4 ? tix::WPTabelle[s].LorbaneTicker : tix::WPTabelle[s].BisTransTicker) = ticker[i];
        }
        tix::Datenquelle = f.quelle;
        tix::schreib_tickerlisten();
        // Sorted as stored: the blank field, "  ABC", "0", the long one.
        EXPECT_EQ(readFile(f.datei), "00000000\r\nABC\r\n00000000\r\nLONGERTHAN14CH\r\n");
        // "  ABC" was given to the first and the fifth security, so entry 2 is shared and holds
        // -1.
        EXPECT_EQ((std::vector<int16_t>(tix::FeedIndexWP.begin() + 1, tix::FeedIndexWP.begin() + 5)),
                  (std::vector<int16_t>{2, -1, 3, 4}));
        AdapterLiest(f.feedart);
        ASSERT_EQ(adapter.WpAnzahl, 4);
        EXPECT_EQ(adapter.Tickerliste[2], "ABC");
        EXPECT_EQ(adapter.Tickerliste[4], "LONGERTHAN14CH");
    }
}

TEST_F(TickerListsTest, AShorterListLeavesTheOldRecordsBeyondItsCount)
{
    // Numbers 101 to 140 all have three digits, so the sorted order equals the order of creation
    // and record 41 belongs to the last security.
    for (int i = 1; i <= 40; ++i) tix::WPTabelle[Wp("W" + std::to_string(i), "T")].TenforeTicker = "T" + std::to_string(100 + i);
    tix::Datenquelle = 1;
    tix::schreib_tickerlisten();
    const std::string alt = Satz("qvx3_32.ten", 36, 41);
    // Drops ten securities by lowering the count. The second list writes records 1 to 31 over the
    // old file without shortening it.
    tix::WPAnzahl[0] = 30;
    tix::schreib_tickerlisten();
    EXPECT_EQ(std::filesystem::file_size(folder() + "qvx3_32.ten"), 41u * 36u);
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 41), alt);
    EXPECT_EQ(Satz("qvx3_32.ten", 36, 1).substr(0, 18), Feld(" 30", 18));
    EXPECT_EQ(tix::KurszeilenTabelle.size(), 31u);
    AdapterLiest(hapl::kFeedTenfore);
    // The adapter goes by the count in the first record and does not read the ten old entries as
    // securities.
    EXPECT_EQ(adapter.WpAnzahl, 30);
}

TEST_F(TickerListsTest, NoListForFeedKindThreeAndNoSecurities)
{
    tix::Datenquelle = 3;
    tix::schreib_tickerlisten();
    for (const char* d : {"qvx3_32.dat", "qvx3_32.ten", "qvx3_32.sat", "qvombrix.dat", "qvbtrans.dat"})
        EXPECT_FALSE(std::filesystem::exists(folder() + d)) << d;
    // Without securities the list has the one entry of an empty ticker.
    tix::Datenquelle = 4;
    tix::schreib_tickerlisten();
    EXPECT_EQ(readFile("qvombrix.dat"), "00000000\r\n");
}

TEST_F(TickerListsTest, AFileThatCannotBeOpenedIsLoggedAndTheTablesAreStillBuilt)
{
    const int16_t s = Wp("BASF", "BAS");
    tix::WPTabelle[s].BisTicker = "BAS.ETR";
    // A directory in the list's place makes opening it fail. The index tables are needed for
    // incoming quotes and must not depend on the file.
    std::filesystem::create_directory(folder() + "qvx3_32.dat");
    tix::Datenquelle = 0;
    tix::schreib_tickerlisten();
    EXPECT_EQ(tix::FeedIndexWP[1], s);
    EXPECT_EQ(tix::BisAlias[s], 1);
    const auto l = logLines();
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const std::string& z) { return z.find(" F:schreib_tickerlisten") != std::string::npos; }));
}

}  // namespace
