// The Tenfore -> SatQuote map: filling from the lists by record key, building and merging
// tensat.vgl, and the map reader's rules when applying it.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/testing/reader_damage.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/symbols/satquote_listen.h"
#include "feeds/symbols/tensat.h"

namespace tensat_tests {

// Laid out like a list record of 62 bytes with an empty name and wpk. The key is added as it
// comes, so callers must pass exactly four characters.
std::string KeySatz(const std::string& sym, const std::string& key)
{
    std::string s(40, '\0');
    std::string y = sym;
    y.resize(10, '\0');
    return s + y + std::string(8, '\0') + key;
}

class TensatTest : public vxtest::QuoteFolderTest {
protected:
    std::vector<std::string> meldungen;
    // The callback captures the fixture and not the local object, so it stays valid when the form
    // is returned by value.
    tix::TensatLogik Form()
    {
        tix::TensatLogik t;
        t.Meldung = [this](const std::string& m) { meldungen.push_back(m); };
        return t;
    }
    static tix::WPSatz& W(int16_t wp) { return tix::WPTabelle[static_cast<size_t>(wp)]; }
};

TEST_F(TensatTest, FillsTickersFromTheListsByRecordKey)
{
    // Both records carry the key A1B2, which tests that the search ends at the first, FDAX.
    writeFile("Na02002F.rel", KeySatz("FDAX", "A1B2") + KeySatz("FDAY", "A1B2"));
    writeFile("Na020011.rel", KeySatz("EURUSD", "0001"));
    writeFile("Na029999.rel", KeySatz("XYZ", "0002"));
    for (const char* n : {"A", "B", "C", "D", "E", "F"}) NeuesWertpapier(n);
    W(1).TenforeTicker = "002FA1B2";
    W(2).TenforeTicker = "00110001";
    W(3).TenforeTicker = "99990002";
    W(4).TenforeTicker = "00000000";
    W(5).TenforeTicker = "";
    // The key is well formed, but group 1234 has no list file, so it must be marked with one "?"
    // instead of two.
    W(6).TenforeTicker = "12340001";
    W(4).Bezeichnung = "Null";
    auto t = Form();
    t.tensatquote2();
    // Seven characters and 14 blanks make the field width of 21.
    EXPECT_EQ(W(1).SatQuoteTicker, "F:FDAXf" + std::string(14, ' ')) << "the first record of the key";
    EXPECT_EQ(W(2).SatQuoteTicker.substr(0, 7), "EURUSD ");
    EXPECT_EQ(W(3).SatQuoteTicker.substr(0, 4), "XYZ ") << "a group outside the table: the bare symbol";
    // Securities 4, 5 and 6 in table order, as this list is not sorted.
    ASSERT_EQ(t.NichtGefunden.size(), 3u);
    EXPECT_EQ(t.NichtGefunden[0], "??00000000Null" + std::string(16, ' '));
    EXPECT_EQ(t.NichtGefunden[1].substr(0, 10), "??        ");
    EXPECT_EQ(t.NichtGefunden[2].substr(0, 9), "?12340001");
    EXPECT_EQ(t.Gefunden.size(), 3u);
    EXPECT_EQ(meldungen.back(), "ENDE");

    // Building the map twice gives the same file; old lines stay.
    writeFile("tensat.vgl", "ALT00001=ALT'alt\r\n");
    t.Erzeugen();
    const std::string einmal = readFile("tensat.vgl");
    // The second run reads its own output and adds the same pairs from the table again; the file
    // stays equal only if each doubled line is dropped.
    t.Erzeugen();
    EXPECT_EQ(readFile("tensat.vgl"), einmal);
    EXPECT_NE(einmal.find("ALT00001=ALT'alt\r\n"), std::string::npos);
    EXPECT_NE(einmal.find("002FA1B2=F:FDAXf"), std::string::npos);
    t.Loeschen();
    EXPECT_EQ(readFile("tensat.vgl"), "");
}

TEST_F(TensatTest, ApplyingTheMapFollowsTheReadingRules)
{
    for (const char* n : {"A", "B", "C"}) NeuesWertpapier(n);
    W(1).TenforeTicker = "T1";
    W(2).TenforeTicker = "T2";
    W(3).TenforeTicker = "T3";
    W(3).SatQuoteTicker = "SCHON";
    auto t = Form();
    // There is no map yet, so the call gives its message and returns before it looks at a
    // security.
    t.tensatquote();
    EXPECT_EQ(meldungen.back(), "Die Datei TENSAT.VGL existiert nicht");

    writeFile("tensat.vgl", "T1 = SAT1 /5 'kommentar\r\nT1=ZWEIT\r\nT2=\r\n=X\r\nT3=NEU3\r\n");
    tix::SetzeProgrammordner();
    const auto tab = tix::LiesSymbolzuordnung(tix::Basispfad + "tensat.vgl");
    // Both T1 lines and the T3 line remain. "T2=" has nothing on the right and "=X" nothing on the
    // left, so neither is an entry.
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_EQ(tab[0], (std::pair<std::string, std::string>{"T1", " SAT1"})) << "the blank after = stays";
    t.NurFehlende = 1;
    t.tensatquote();
    // The first T1 line wins over "ZWEIT". Its five characters, leading blank included, are padded
    // with 16 more to 21.
    EXPECT_EQ(W(1).SatQuoteTicker, " SAT1" + std::string(16, ' '));
    EXPECT_EQ(W(2).SatQuoteTicker, "") << "an empty right side is dropped";
    EXPECT_EQ(W(3).SatQuoteTicker, "SCHON") << "only missing tickers";
    // Security 2 has no entry and security 3 keeps its ticker, so security 1 alone is logged.
    ASSERT_EQ(t.Prot.size(), 1u);
    EXPECT_EQ(t.Prot[0].substr(0, 8), " SAT1-> ");
}

// A damaged map is named once and its readable entries are taken; a map for every security
// is read whole.
TEST_F(TensatTest, ADamagedMapIsNamedOnceAndItsGoodEntriesTaken)
{
    std::vector<std::string> hinweise;
    // The hook refers to a local vector, so it has to be taken back before the test ends.
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string gut = "T1 = SAT1 /5 'kommentar\r\nT2=SAT2\r\n";
    std::string viele;
    // The longest of these lines has 220 bytes with its line end, below the 262 the reader allows
    // for an entry, so the largest regular map must pass without a notice.
    for (int i = 0; i < 32767; ++i) viele += "T" + std::to_string(i) + std::string(100, ' ') + "=S" + std::to_string(i) + " /3 '" + std::string(100, 'k') + "\r\n";
    const std::string pfad = folder() + "tensat.vgl";
    // Cases with nullptr must give no notice, the others one with the given text. The last file
    // has over 9000000 bytes, more than the reader's limit of 32767 * 262 = 8584954.
    vxtest::PruefeLeseschaeden(pfad, {
        {"two entries", gut, nullptr},
        {"an entry for every security", viele, nullptr},
        {"a control character", "T0=S\x01\r\n" + gut, "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut + "T3=SA", "gekürzt"},
        {"grown past every security", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tix::LiesSymbolzuordnung(pfad); }, hinweise);
    writeFile("tensat.vgl", "T0=S\x01\r\n" + gut);
    tix::ResetDateiMeldungen();
    auto tab = tix::LiesSymbolzuordnung(pfad);
    // The line with the control character is dropped, and the two entries behind it are read as
    // usual.
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[1], (std::pair<std::string, std::string>{"T2", "SAT2"}));
    writeFile("tensat.vgl", viele);
    tab = tix::LiesSymbolzuordnung(pfad);
    // The numbering starts at 0, so the last of the 32767 entries is 32766; finding it shows the
    // map was read to its end.
    ASSERT_EQ(tab.size(), 32767u);
    EXPECT_EQ(tab.back().second, "S32766");
    tix::SetHinweisHook(nullptr);
}

}  // namespace tensat_tests
