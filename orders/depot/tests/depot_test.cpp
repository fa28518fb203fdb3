/*
 * Checks the depot table, the quick depot and the password lock against real files in a test
 * folder, with a fixed clock and three made-up securities. Most depot tests put entries straight
 * into the global table, call one function and then compare table, file bytes, notices or list
 * lines. Damage tests write a good file, spoil chosen bytes, load it, and follow that with a save
 * and a second load to see what survives. Since table, active depot, clock and notice hook are
 * shared globals, the fixture sets them before a test and puts them back afterwards.
 */
#include "orders/depot/depot_lock.h"
#include "orders/depot/depot_table.h"
#include "orders/depot/quick_depot.h"

#include "alarms/grafik_tabelle.h"
#include "core/boxes.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_trim.h"
#include "core/testing/notice_capture.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <gtest/gtest.h>
#include "core/damaged_files.h"

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <sys/stat.h>

namespace {

using namespace tix;

// Fixture for the tests below. It owns the notice list and the timer that presses "OK", so both
// live as long as the hook that writes into them; teardown removes the hook before these members
// go.
class DepotTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetDepot();
        ResetGrafikTabelle();
        AktDepot = 0;
        // Four is the highest slot asked for and 1..3 are used. Securities 1 and 3 carry the same
        // ticker on purpose, so a lookup by ticker has to choose between two matches.
        DimensioniereWPTabellen(4);
        WPAnzahl[0] = 3;
        const char* ticker[] = {"", "FDAX", "FGBL", "FDAX"};
        const char* name[] = {"", "DAX Future", "Bund Future", "DAX zweiter"};
        for (int i = 1; i <= 3; ++i) {
            WPTicker[i] = ticker[i];
            WPTabelle[i].Ticker = ticker[i];
            WPTabelle[i].Bezeichnung = name[i];
        }
        KurszeilenTabelle.assign(5, KurszeileSatz{});
        // The clock stands at 02.06.2025 14:30:05, so stamps made during a test read "0206251430"
        // and can be compared as fixed texts.
        core::clock::SetFixed(core::DateSerial(2025, 6, 2) + core::TimeSerial(14, 30, 5), 1000);
    }
    void TearDown() override
    {
        // The hook may point into a test's local list or this fixture, so it goes first; the
        // system clock comes back at the end for whatever runs next.
        SetHinweisHook(nullptr);
        ok_.stop();
        ResetDepot();
        WPAnzahl[0] = 0;
        DimensioniereWPTabellen(0);
        KurszeilenTabelle.clear();
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
    // Builds an entry with point value 25, no fee and fixed dates: bought 01.06.25 10:15, valued
    // 02.06.25 14:30. The security number stays 0, so a test that needs a name or live price sets
    // it or lets a load look it up.
    static DepotSatz eintrag(const std::string& ticker, const std::string& typ, float stueck, double kauf, double wert,
                             const std::string& status = "0")
    {
        DepotSatz s;
        s.Ticker = DepotFeld(ticker, 13);
        s.Typ = typ;
        s.Stueck = stueck;
        s.Kaufkurs = kauf;
        s.Wertkurs = wert;
        s.Kaufdatum = "0106251015";
        s.Wertdatum = "0206251430";
        s.Status = status;
        s.Punktwert = 25;
        s.Bemerkung = DepotFeld("", 20);
        return s;
    }
    // The notices a load gives, their modal boxes closed as by the user's "OK".
    std::vector<std::string>& hinweiseFangen()
    {
        // A notice box blocks its caller until it is closed. The timer keeps firing inside the
        // box's own event loop, every 5 ms, and closes whichever modal window is active; without
        // it the load would not return.
        QObject::connect(&ok_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        ok_.start(5);
        SetHinweisHook([this](const std::string& t) { hinweise_.push_back(t); });
        return hinweise_;
    }
    QTimer ok_;
    std::vector<std::string> hinweise_;
    // Fills the table in memory and touches no file. The entries go to slots 1..n, slot 0 stays
    // blank, and the capacity is n + 10: three entries give capacity 13 and 14 slots.
    static void setze(std::vector<DepotSatz> e)
    {
        DepotAnzahl = int16_t(e.size());
        DepotKapazitaet = int16_t(DepotAnzahl + 10);
        DepotTabelle.assign(std::size_t(DepotKapazitaet) + 1, DepotSatz{});
        for (std::size_t i = 0; i < e.size(); ++i) DepotTabelle[i + 1] = e[i];
    }
};

// Writes a number's raw bytes at a record offset. The copy goes through memcpy because the packed
// record puts numbers at offsets such as 17 and 71, where a typed pointer would be misaligned. The
// caller keeps off + sizeof v inside the string.
template <typename T>
void legeAb(std::string& b, std::size_t off, T v)
{
    std::memcpy(b.data() + off, &v, sizeof v);
}

TEST_F(DepotTest, RecordHasTheGoldenLayout)
{
    DepotSatz s;
    s.Stueck = 2.5f;
    s.Ticker = DepotFeld("FDAX", 13);
    s.WPNr = 3;
    s.Kaufdatum = "0106251015";
    s.Typ = "S";
    s.Kaufkurs = 4512.5;
    s.Wertkurs = 4500.25;
    s.Wertdatum = "0206251430";
    s.Status = "1";
    s.Reserve1 = {1, 2, 3, 4};
    s.Punktwert = 25;
    s.Reserve2 = {9, 8, 7, 6};
    s.Gebuehrenart = 1;
    s.Gebuehr = 4.75;
    s.Bemerkung = DepotFeld("Übung", 20);

    // The expected bytes are laid out by hand, independent of the packing code. The fields follow
    // each other without gaps: 4 bytes of quantity, 13 of ticker, so the security number starts at
    // 17, and the 20-character note from 79 ends the record at 99.
    std::string g(99, '\0');
    legeAb(g, 0, 2.5f);
    std::memcpy(g.data() + 4, "FDAX         ", 13);
    legeAb(g, 17, int16_t(3));
    std::memcpy(g.data() + 19, "0106251015S", 11);
    legeAb(g, 30, 4512.5);
    legeAb(g, 38, 4500.25);
    std::memcpy(g.data() + 46, "02062514301\x01\x02\x03\x04", 15);
    legeAb(g, 61, 25.0f);
    std::memcpy(g.data() + 65, "\x09\x08\x07\x06", 4);
    legeAb(g, 69, int16_t(1));
    legeAb(g, 71, 4.75);
    // The umlaut is two bytes in memory but one byte on disk, so the note still takes exactly 20
    // bytes. The literal is split after the escape because the following "b" is a hex digit and
    // would be read as part of it.
    std::memcpy(g.data() + 79, "\xDC" "bung               ", 20);

    std::string b(99, '\0');
    PackDepotSatz(s, {reinterpret_cast<uint8_t*>(b.data()), 99});
    EXPECT_EQ(b, g);
    const DepotSatz r = UnpackDepotSatz({reinterpret_cast<const uint8_t*>(g.data()), 99});
    EXPECT_EQ(r.Bemerkung, "Übung");
    EXPECT_EQ(r.Reserve2, s.Reserve2);
    EXPECT_EQ(r.Gebuehr, 4.75);
}

TEST_F(DepotTest, SaveAndLoadRoundTripAndLookUpSecurities)
{
    AktDepot = 9;
    auto a = eintrag("FDAX", "L", 2, 100, 110);
    a.WPNr = 77;  // recomputed at load
    // The three entries cover a ticker held by two securities, one with extra trailing blanks and
    // one that no security has; the second is also closed.
    setze({a, eintrag("FGBL   ", "S", 1, 120, 121, "1"), eintrag("XYZ", "K", 3, 5, 6)});
    SchreibDepot();
    EXPECT_EQ(readFile("depot9.rex").size(), 3u * 99);
    EXPECT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().back().find(" Sichere Depot 9") != std::string::npos, true);
    // The table is emptied so that what is checked next can come from the file alone. The depot
    // number is set again, since it decides which file the load opens.
    ResetDepot();
    AktDepot = 9;
    LiesDepot();
    ASSERT_EQ(DepotAnzahl, 3);
    // Three entries plus ten spare slots.
    EXPECT_EQ(DepotKapazitaet, 13);
    EXPECT_EQ(DepotTabelle[1].WPNr, 1);  // FDAX is securities 1 and 3: the lower number
    EXPECT_EQ(DepotTabelle[2].WPNr, 2);  // trailing blanks match
    EXPECT_EQ(DepotTabelle[3].WPNr, 0);
    EXPECT_EQ(DepotTabelle[2].Typ, "S");
    EXPECT_EQ(DepotTabelle[2].Status, "1");
    EXPECT_EQ(DepotTabelle[1].Kaufkurs, 100);

    // Deleting the last entries leaves an empty file.
    EXPECT_TRUE(DepotEintragLoeschen(1));
    // Later entries move up after a deletion, so removing entry 1 three times empties the table.
    // The fourth call finds no entry 1 and reports false, and the file remains with length 0
    // instead of disappearing.
    EXPECT_TRUE(DepotEintragLoeschen(1));
    EXPECT_TRUE(DepotEintragLoeschen(1));
    EXPECT_FALSE(DepotEintragLoeschen(1));
    EXPECT_TRUE(core::fs::Exists("depot9.rex"));
    EXPECT_EQ(readFile("depot9.rex").size(), 0u);
}

TEST_F(DepotTest, CountsFromTheFileLength)
{
    LiesDepot();  // missing
    EXPECT_EQ(DepotAnzahl, 0);
    EXPECT_EQ(DepotKapazitaet, 10);
    EXPECT_TRUE(core::fs::Exists("depot0.rex"));

    // There is no count in the file: 198 bytes divided by 99 per record make two entries.
    std::string zwei(198, '\0');
    DepotSatz s = eintrag("FDAX", "L", 1, 10, 11);
    PackDepotSatz(s, {reinterpret_cast<uint8_t*>(zwei.data()), 99});
    PackDepotSatz(s, {reinterpret_cast<uint8_t*>(zwei.data()) + 99, 99});
    writeFile("depot0.rex", zwei);
    LiesDepot();
    EXPECT_EQ(DepotAnzahl, 2);

}

// A depot file cut inside a record, grown by junk records or far past any depot: the whole
// entries before the damage are listed, the damage is named, and every byte the load does not
// take is kept aside before the window's save writes the entries alone.
TEST_F(DepotTest, ADepotFileCutOrGrownByJunkListsItsEntriesAndKeepsTheRestAside)
{
    std::string drei(3 * kDepotSatzBytes, '\0');
    for (int i = 0; i < 3; ++i) {
        DepotSatz s = eintrag(i == 1 ? "FGBL" : "FDAX", "L", float(i + 1), 100 + i, 110 + i);
        // The save below is compared byte for byte with this text. The load fills in the security
        // number by ticker, so a record holding any other number would come back changed and the
        // comparison would fail.
        s.WPNr = int16_t(i == 1 ? 2 : 1);  // as the load looks them up
        PackDepotSatz(s, {reinterpret_cast<uint8_t*>(drei.data()) + i * kDepotSatzBytes, kDepotSatzBytes});
    }
    // A fixed seed makes the junk the same on every run, so the count of refused records and the
    // kept-aside bytes can be stated exactly.
    std::mt19937 zufall(99);
    const auto muell = [&](std::size_t n) {
        std::string b(n, '\0');
        for (char& c : b) c = char(zufall());
        return b;
    };
    const std::string fuenfzig = muell(50 * kDepotSatzBytes);
    // Together with the three good records this makes 32004 whole records and 17 loose bytes, past
    // the limit of 32000. In that case the file is kept aside as a whole, and the refused records
    // must not be appended to the copy a second time.
    const std::string riesig = muell(32001 * kDepotSatzBytes + 17);
    struct Fall {
        const char* was;
        std::string inhalt;
        int16_t eintraege;
        const char* befund;   // nullptr: no notice
        std::string beiseite;  // the kept-aside file's bytes
    };
    const Fall faelle[] = {
        {"three entries", drei, 3, nullptr, ""},
        {"half a fourth entry", drei + drei.substr(0, 50), 3, "endet in einem unvollständigen Eintrag (50 von 99 Bytes)",
         drei.substr(0, 50)},
        {"one byte", std::string(1, '\x01'), 0, "endet in einem unvollständigen Eintrag (1 von 99 Bytes)", std::string(1, '\x01')},
        {"fifty junk records", drei + fuenfzig, 3, "50 beschädigte Einträge wurden verworfen (depot0.rex, Eintrag 4: ", fuenfzig},
        {"junk past any depot", drei + riesig, 3, "länger, als ein Depot sein kann (höchstens 32000 Einträge)", drei + riesig},
    };
    std::vector<std::string>& hinweise = hinweiseFangen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The load appends to the kept-aside file, so one left by the previous case would spoil
        // the exact comparison below.
        std::filesystem::remove(folder() + "depot0.rex.verworfen");
        writeFile("depot0.rex", f.inhalt);
        hinweise.clear();
        LiesDepot();
        ASSERT_EQ(DepotAnzahl, f.eintraege);
        // The good records were bought at 100, 101 and 102, so entry i must show 99 + i; this
        // proves that the entries are the right ones and in their order.
        for (int16_t i = 1; i <= DepotAnzahl; ++i) EXPECT_EQ(DepotTabelle[i].Kaufkurs, 99 + i);
        if (!f.befund) {
            EXPECT_TRUE(hinweise.empty());
            EXPECT_FALSE(core::fs::Exists("depot0.rex.verworfen"));
        } else {
            // One load gives one notice, however many records it refuses; the fifty junk records
            // are counted inside a single text.
            ASSERT_EQ(hinweise.size(), 1u);
            EXPECT_EQ(hinweise[0].rfind("Futures-Depot 1: ", 0), 0u) << hinweise[0];
            EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << hinweise[0];
            EXPECT_NE(hinweise[0].find("depot0.rex.verworfen aufbewahrt"), std::string::npos) << hinweise[0];
            EXPECT_EQ(readFile("depot0.rex.verworfen"), f.beiseite);
        }
        // The window's close: the entries alone, and the next load has nothing to say.
        SchreibDepot();
        // Just the whole entries are written back: 297 bytes where three survived, 0 where the
        // file held a single stray byte.
        EXPECT_EQ(readFile("depot0.rex"), drei.substr(0, std::size_t(f.eintraege) * kDepotSatzBytes));
        hinweise.clear();
        LiesDepot();
        EXPECT_TRUE(hinweise.empty());
    }
    SetHinweisHook(nullptr);
}

TEST_F(DepotTest, LoadBlanksImpossiblePrices)
{
    struct Fall {
        double wertkurs;
        // Whether the entry survives the load. Zero, a negative price and both limits 0.01 and
        // 1000000000 stay; 0.005 lies between zero and the lower limit and 2e9 above the upper
        // one, so these two are blanked.
        bool bleibt;
    } faelle[] = {{0, true}, {0.005, false}, {0.01, true}, {1e9, true}, {2e9, false}, {-3, true}};
    std::vector<DepotSatz> e;
    for (const auto& f : faelle) e.push_back(eintrag("FDAX", "L", 1, 100, f.wertkurs));
    setze(e);
    SchreibDepot();
    LiesDepot();
    // A blanked entry still occupies its slot, unlike a refused record, so the count stays 6 and
    // the entries after it keep their positions.
    ASSERT_EQ(DepotAnzahl, 6);
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const DepotSatz& s = DepotTabelle[i + 1];
        if (faelle[i].bleibt) {
            EXPECT_EQ(s.Wertkurs, faelle[i].wertkurs) << i;
            EXPECT_EQ(s.Kaufkurs, 100) << i;
        } else {
            EXPECT_EQ(s.Kaufkurs, 0) << i;
            EXPECT_EQ(s.Ticker, std::string(13, '\0')) << i;
            EXPECT_EQ(s.WPNr, 0) << i;
        }
    }
}

// Junk bytes and non-finite numbers. A valuation price that is no number is blanked and the
// position stays; an entry with any other such number is refused with a notice, after its
// record was copied aside as it was. The good entries beside it stay, and no sum or caption
// reads NAN.
TEST_F(DepotTest, LoadRepairsABadPriceAndKeepsARefusedRecordAside)
{
    // Builds the full notice for a refused first record, so that a case below gives just the
    // reason. The comparison is on the whole text and would also notice a wrong file name or entry
    // number.
    const auto verworfen = [](const std::string& warum) {
        return "Futures-Depot 1: 1 beschädigter Eintrag wurde verworfen (depot0.rex, Eintrag 1: " + warum +
               "); der Eintrag ist in depot0.rex.verworfen aufbewahrt";
    };
    const std::string repariert =
        "Futures-Depot 1: bei 1 Eintrag war der Wertkurs ungültig; er wurde gelöscht, die Position bleibt erhalten";
    const std::string gross = " ist zu groß (höchstens 1000000000)";
    struct Fall {
        const char* name;
        // Spoils the packed bytes of one record at a field's offset: 0 quantity, 30 purchase
        // price, 38 valuation price, 71 fee. Working on bytes gets values into the file that the
        // entry fields would refuse.
        void (*verderben)(std::string& satz);
        bool bleibt;
        std::string warum;
    } faelle[] = {
        {"lauter FF", [](std::string& b) { b.assign(kDepotSatzBytes, '\xFF'); }, false, "Anzahl ist keine Zahl"},
        {"Wertkurs NaN", [](std::string& b) { legeAb(b, 38, std::numeric_limits<double>::quiet_NaN()); }, true, ""},
        {"Wertkurs unendlich", [](std::string& b) { legeAb(b, 38, -std::numeric_limits<double>::infinity()); }, true, ""},
        {"Kaufkurs unendlich", [](std::string& b) { legeAb(b, 30, std::numeric_limits<double>::infinity()); }, false,
         "Kaufkurs" + gross},
        {"Kaufkurs 1e300", [](std::string& b) { legeAb(b, 30, 1e300); }, false, "Kaufkurs" + gross},
        {"Stueck 1e30", [](std::string& b) { legeAb(b, 0, 1e30f); }, false, "Anzahl" + gross},
        {"Gebuehr -1e20", [](std::string& b) { legeAb(b, 71, -1e20); }, false,
         "Gebühren ist zu klein (mindestens -1000000000)"},
        {"Stueck NaN", [](std::string& b) { legeAb(b, 0, std::numeric_limits<float>::quiet_NaN()); }, false,
         "Anzahl ist keine Zahl"},
        {"Stueck und Wertkurs NaN",
         [](std::string& b) {
             // With both numbers bad the refusal wins: the record goes aside with its bad
             // valuation price still in it, and the single notice names the quantity alone, with
             // no word of a repair.
             legeAb(b, 0, std::numeric_limits<float>::quiet_NaN());
             legeAb(b, 38, std::numeric_limits<double>::quiet_NaN());
         },
         false, "Anzahl ist keine Zahl"},
    };
    // The notice is a modal box: the user's "OK".
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    ok.start(5);
    for (const auto& f : faelle) {
        std::vector<std::string> hinweise;
        SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
        std::filesystem::remove(folder() + "depot0.rex.verworfen");
        // The second entry is the good neighbour. It is valued at 121 after a purchase at 120, so
        // its price and its profit tell it apart from the first in the checks below.
        setze({eintrag("FDAX", "L", 2, 100, 110), eintrag("FGBL", "L", 1, 120, 121)});
        SchreibDepot();
        std::string datei = readFile("depot0.rex");
        // Only the first 99 bytes are altered and put back, so the file length and the second
        // record stay as saved.
        std::string satz = datei.substr(0, kDepotSatzBytes);
        f.verderben(satz);
        datei.replace(0, kDepotSatzBytes, satz);
        writeFile("depot0.rex", datei);
        LiesDepot();
        // A refused record is no entry: the good one after it moves up.
        ASSERT_EQ(DepotAnzahl, f.bleibt ? 2 : 1) << f.name;
        // The last entry is the good one in either outcome, as entry 2 beside a repaired position
        // or as entry 1 after a refusal.
        EXPECT_EQ(DepotTabelle[DepotAnzahl].Kaufkurs, 120) << f.name;
        EXPECT_EQ(DepotSummenzeile().find("NAN"), std::string::npos) << f.name;
        ASSERT_EQ(hinweise.size(), 1u) << f.name;
        if (f.bleibt) {
            EXPECT_EQ(DepotTabelle[1].Kaufkurs, 100) << f.name;
            EXPECT_EQ(DepotTabelle[1].Stueck, 2) << f.name;
            EXPECT_EQ(DepotTabelle[1].WPNr, 1) << f.name;
            EXPECT_EQ(DepotTabelle[1].Wertkurs, 0) << f.name;
            EXPECT_EQ(hinweise[0], repariert) << f.name;
            EXPECT_FALSE(core::fs::Exists("depot0.rex.verworfen")) << f.name;
        } else {
            EXPECT_EQ(core::RTrim(DepotTabelle[1].Ticker), "FGBL") << f.name;
            // The surviving position alone makes up the caption: (121 - 120) * 1 * 25 = 25 with no
            // fee. A number that is no number would have spread through this sum.
            EXPECT_EQ(DepotTitel(), "Futures-Depot 1 Stand: 25") << f.name;
            EXPECT_EQ(hinweise[0], verworfen(f.warum)) << f.name;
            EXPECT_EQ(readFile("depot0.rex.verworfen"), satz) << f.name;
        }
        // The window's close saves: the kept position is in the file again.
        SchreibDepot();
        LiesDepot();
        EXPECT_EQ(DepotTabelle[1].Kaufkurs, f.bleibt ? 100 : 120) << f.name;
        // The list still holds the one notice of the first load, which shows that the saved file
        // no longer contains anything to repair.
        EXPECT_EQ(hinweise.size(), 1u) << f.name;  // nothing left to repair
        SetHinweisHook(nullptr);
    }
}

// A record blanked for an impossible price is copied aside too, and when nothing can be
// written aside the depot file keeps its bytes.
TEST_F(DepotTest, ARecordThatCannotBeCopiedAsideKeepsTheFileUnwritten)
{
    const std::vector<std::string>& hinweise = hinweiseFangen();
    // The first entry's valuation price of 2e9 is above the limit, so loading blanks it; the
    // second is good until its bytes are spoiled further down.
    setze({eintrag("FDAX", "L", 2, 100, 2e9), eintrag("FGBL", "L", 1, 120, 121)});
    SchreibDepot();
    const std::string alt = readFile("depot0.rex");
    LiesDepot();
    EXPECT_EQ(DepotTabelle[1].Kaufkurs, 0);
    EXPECT_TRUE(hinweise.empty());  // the impossible price is blanked without a word, as always
    // The copy holds the bytes from before the blanking, so the purchase price and quantity can
    // still be found there.
    EXPECT_EQ(readFile("depot0.rex.verworfen"), alt.substr(0, kDepotSatzBytes));

    std::filesystem::remove(folder() + "depot0.rex.verworfen");
    // A folder under the same name makes opening the file for writing fail, which stands in for a
    // disk or permission failure and works for any user running the test.
    std::filesystem::create_directory(folder() + "depot0.rex.verworfen");  // cannot take bytes
    std::string datei = alt;
    // Offset 99 is the quantity of the second record. The first still has its impossible price,
    // yet the notice counts one entry, since blanking for that price is not reported.
    legeAb(datei, kDepotSatzBytes, std::numeric_limits<float>::infinity());
    writeFile("depot0.rex", datei);
    LiesDepot();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Futures-Depot 1: 1 beschädigter Eintrag wurde verworfen (depot0.rex, "
                           "Eintrag 2: Anzahl ist zu groß (höchstens 1000000000)); "
                           "er konnte nicht nach depot0.rex.verworfen kopiert werden, depot0.rex bleibt unverändert");
    // The table is changed so that a save that went through would be visible in the file. Both
    // spoiled records exist nowhere else now, and the file must keep its exact bytes.
    DepotTabelle[1].Bemerkung = DepotFeld("geändert", 20);
    SchreibDepot();
    EXPECT_EQ(readFile("depot0.rex"), datei);
    SetHinweisHook(nullptr);
}

// The gain is 10 points on 2 contracts at 25 each, so 500. A fee of 5 per contract takes off 10
// (490, or -510 for "S"); charged once for the position it takes off 5 (495, or -505). "S" alone
// turns the sign: "K" and "V" both count a rising price as a gain.
TEST_F(DepotTest, ProfitOfLongAndShortWithBothFeeKinds)
{
    struct Fall {
        const char* typ;
        int16_t art;
        float gv;
    } faelle[] = {{"L", 0, 490}, {"S", 0, -510}, {"L", 1, 495}, {"S", 1, -505}, {"K", 0, 490}, {"V", 0, 490}};
    for (const auto& f : faelle) {
        DepotSatz s = eintrag("FDAX", f.typ, 2, 100, 110);
        s.Gebuehrenart = f.art;
        s.Gebuehr = 5;
        EXPECT_EQ(DepotGV(s), f.gv) << f.typ << f.art;
        setze({s});
        // The profit closes the list line: right-aligned in nine places and followed by one blank,
        // hence the last ten characters.
        EXPECT_EQ(DepotZeile(1).substr(DepotZeile(1).size() - 10), pad_links(std::to_string(int(f.gv)), 9) + " ");
        EXPECT_EQ(DepotSummenRechnen().opened, f.gv);
    }
}

TEST_F(DepotTest, ListLinesHeaderSumsAndCaption)
{
    EXPECT_EQ(DepotSummenzeile(), "Summe Closed  0 Summe Opened  0");
    EXPECT_EQ(DepotTitel(), "Futures-Depot 1 Stand: 0");
    // This open entry earns (110 - 100) * 2 * 25 = 500 and has a security number, so its line
    // shows the name. The other one is closed, loses (121 - 120.5) * 1 * 25 = 12.5 as a short
    // position, and leaves the name column blank because its number is 0.
    DepotSatz a = eintrag("FDAX", "L", 2, 100, 110);
    a.WPNr = 1;
    DepotSatz b = eintrag("FGBL", "S", 1, 120.5, 121, "1");
    setze({a, b});
    EXPECT_EQ(DepotZeile(1),
              "01.06.25 10:15  L     2          FDAX    DAX Future      100 02.06.25 14:30     110  opened       500 ");
    EXPECT_EQ(DepotZeile(2),
              "01.06.25 10:15  S     1          FGBL                  120.5 02.06.25 14:30     121  closed     -12.5 ");
    EXPECT_EQ(DepotSummenzeile(), "Summe Closed -12.5 Summe Opened  500");
    // Depot numbers start at 0 in the program and at 1 in the caption. The caption counts open
    // positions alone, so it reads 500 and not 487.5.
    AktDepot = 4;
    EXPECT_EQ(DepotTitel(), "Futures-Depot 5 Stand: 500");
    const auto l = DepotListe();
    // Header, two entries and the sums line.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], DepotKopfzeile());
    EXPECT_EQ(l[3], DepotSummenzeile());
}

TEST_F(DepotTest, RefreshRoundsLivePricesAndLogsMissingOnes)
{
    // One entry for each path through the refresh: an open one with a live price, an open one
    // whose security number is 0 and which therefore has no price, and a closed one.
    DepotSatz a = eintrag("FDAX", "L", 1, 1, 1);
    a.WPNr = 1;
    DepotSatz b = eintrag("XYZ", "L", 1, 1, 1);
    DepotSatz c = eintrag("FDAX", "L", 1, 1, 7, "1");
    c.WPNr = 1;
    setze({a, b, c});
    KurszeilenTabelle[1].Last = 1.23456f;
    const auto geaendert = DepotKurseHolen();
    ASSERT_EQ(geaendert, std::vector<int16_t>{1});
    // The digits after the fourth decimal are dropped: 1.23456 becomes 1.2345, not 1.2346. Its
    // line is the one reported as changed.
    EXPECT_DOUBLE_EQ(DepotTabelle[1].Wertkurs, 1.2345);
    EXPECT_EQ(DepotTabelle[1].Wertdatum, "0206251430");
    EXPECT_EQ(DepotTabelle[3].Wertkurs, 7);  // closed: valued at its closing price
    const std::string z = logLines().back();
    // The part up to the first blank is skipped before comparing. The ticker is logged in its full
    // 13-character width, hence the trailing blanks.
    EXPECT_EQ(z.substr(z.find(' ') + 1), "Depot kein KursXYZ          ");
}

TEST_F(DepotTest, SortReadsTheYearAcrossTheCentury)
{
    // Stored dates begin with the day, so comparing them as plain text would put "0101000800"
    // before "3112991200". The sort has to place year 99 before year 00, and the other two entries
    // share a day, so their order depends on the time.
    DepotSatz alt = eintrag("A", "L", 1, 1, 1);
    alt.Kaufdatum = "3112991200";
    DepotSatz neu = eintrag("B", "L", 1, 1, 1);
    neu.Kaufdatum = "0101000900";
    DepotSatz mitte = eintrag("C", "L", 1, 1, 1);
    mitte.Kaufdatum = "0101000800";
    setze({neu, alt, mitte});
    DepotSortieren(false);  // oldest first
    EXPECT_EQ(core::RTrim(DepotTabelle[1].Ticker), "A");
    EXPECT_EQ(core::RTrim(DepotTabelle[2].Ticker), "C");
    EXPECT_EQ(core::RTrim(DepotTabelle[3].Ticker), "B");
    DepotSortieren(true);
    EXPECT_EQ(core::RTrim(DepotTabelle[1].Ticker), "B");
    EXPECT_EQ(core::RTrim(DepotTabelle[3].Ticker), "A");
}

TEST_F(DepotTest, FeeFieldsFromTheFeeTable)
{
    // In the table's line the fee comes before the point value: 4.5 is the fee and 1000 the point
    // value. The texts come back with a leading blank, the place of the sign in a positive number.
    writeFile("spesen.dat", "\"FGBL\",4.5,1000\r\n");
    LiesSpesen();
    auto t = PunktwertSuchen(DepotComboText(2));
    EXPECT_EQ(t.punktwert, " 1000");
    EXPECT_EQ(t.gebuehr, " 4.5");
    t = PunktwertSuchen(DepotComboText(1));  // "DAX" without a fee-table name
    EXPECT_EQ(t.punktwert, " 100");
    EXPECT_EQ(t.gebuehr, "");
    // An unknown security gives two empty texts, which tells the window to leave both fields as
    // they are.
    t = PunktwertSuchen("ABC");
    EXPECT_EQ(t.punktwert, "");
    // The fee table is global and not reset by the fixture, so it is cleared here to keep it from
    // reaching the next test.
    ResetStartFiles();
}

TEST_F(DepotTest, EntryFieldsRoundTrip)
{
    setze({eintrag("FDAX", "L", 1, 1, 1)});
    DepotFelder f;
    // The fields are given untidily on purpose. The date loses its blanks and is cut to six
    // characters, "010625", and the time to four, "1015"; joined they fill the ten-character stamp
    // "0106251015".
    f.kaufDatum = "  0106251";
    f.kaufZeit = "101599";
    f.kaufKurs = "100,5";
    f.anzahl = "3,7";
    f.typ = "S";
    f.wertDatum = "020625";
    f.wertZeit = "1430";
    f.wertKurs = "101.25";
    f.punktwert = "25";
    f.gebuehr = "2.5";
    f.notiz = "eine viel zu lange Notiz hier";
    f.comboText = DepotComboText(2);
    // The combo index counts from 0 and securities from 1, so index 1 is security 2. The ticker
    // comes from the combo text and must fit that number.
    f.comboIndex = 1;
    f.gebuehrenart = 1;
    f.closed = true;
    DepotFelderNach(1, f);
    const DepotSatz& s = DepotTabelle[1];
    EXPECT_EQ(s.Kaufdatum, "0106251015");
    EXPECT_EQ(s.Kaufkurs, 100.5);
    EXPECT_FLOAT_EQ(s.Stueck, 3.7f);
    EXPECT_EQ(s.Ticker, DepotFeld("FGBL", 13));
    EXPECT_EQ(s.WPNr, 2);
    EXPECT_EQ(s.Bemerkung, "eine viel zu lange N");
    EXPECT_EQ(s.Status, "1");
    const DepotFelder z = DepotFelderVon(1);
    EXPECT_EQ(z.kaufZeit, "1015");
    EXPECT_EQ(z.wertKurs, " 101.25");
    EXPECT_EQ(z.comboIndex, 1);
    // Starts as true so that the next check proves the call clears it for a valid text, rather
    // than leaving it alone. "LS" passes because it occurs as a piece of "LSKV", while "X" does
    // not.
    bool hinweis = true;
    EXPECT_EQ(DepotTypText(" ls", hinweis), "LS");
    EXPECT_FALSE(hinweis);
    DepotTypText("X", hinweis);
    EXPECT_TRUE(hinweis);
}

// Every number of an entry takes decimals: a decimal comma reads as a point in each, and a
// number no position can have keeps the entry's value and is named.
TEST_F(DepotTest, EntryNumbersReadTheDecimalCommaAndRefuseWhatNoPositionCanHave)
{
    vxtest::Hinweise boxen;
    std::vector<std::string>& hinweise = boxen.texte;
    struct Fall {
        std::string text;
        double gespeichert;  // in every number field
        bool genannt;
    };
    // The cases build on one another, since a refused text must leave what the last accepted one
    // stored: after "-0,5" the next four keep -0.5, and "7" then shows that a refusal does not
    // block later input. The 400 nines are too large even for a double.
    const std::vector<Fall> faelle = {
        {"1,5", 1.5, false},  {"2.25", 2.25, false}, {"-0,5", -0.5, false}, {"1e40", -0.5, true},
        {"-1e39", -0.5, true}, {std::string(400, '9'), -0.5, true}, {"abc", -0.5, true}, {"7", 7, false},
    };
    setze({eintrag("FDAX", "L", 1, 1, 1)});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text.substr(0, 12));
        hinweise.clear();
        DepotFelder f = DepotFelderVon(1);
        // The four number fields get the same text, so a refusal has to be found in each of them
        // and still be reported together in one notice.
        f.anzahl = f.kaufKurs = f.punktwert = f.gebuehr = fall.text;
        EXPECT_EQ(DepotFelderNach(1, f), !fall.genannt);
        const DepotSatz& s = DepotTabelle[1];
        // Quantity and point value are kept in single precision, so they are compared as floats;
        // the purchase price is checked as a double.
        EXPECT_FLOAT_EQ(s.Stueck, float(fall.gespeichert));
        EXPECT_DOUBLE_EQ(s.Kaufkurs, fall.gespeichert);
        EXPECT_FLOAT_EQ(s.Punktwert, float(fall.gespeichert));
        EXPECT_FLOAT_EQ(s.Gebuehr, float(fall.gespeichert));
        ASSERT_EQ(hinweise.size(), fall.genannt ? 1u : 0u);
        if (fall.genannt) {
            for (const char* feld : {"Anzahl ", "Kaufkurs ", "Euro/Punkt ", "Gebühren "}) {
                EXPECT_NE(hinweise[0].find(feld), std::string::npos) << feld << hinweise[0];
            }
        }
    }
    SetHinweisHook(nullptr);
}

TEST_F(DepotTest, QuickDepotRefusesAQuantityOrPriceNoPositionCanHaveAndAddsNothing)
{
    vxtest::Hinweise boxen;
    std::vector<std::string>& hinweise = boxen.texte;
    QuickDepotLogik q;
    int resets = 0;
    q.depotreset = [&] { ++resets; };
    KurszeilenTabelle[1].Last = 101.5f;
    q.init(1);
    // Selecting the security puts its live price, " 101.5", in the price field. A refused attempt
    // must bring this text back, whatever was typed there.
    struct Fall {
        std::string menge, preis;
        int genannt;  // fields named in the one notice
    };
    const std::vector<Fall> faelle = {
        {"1e40", " 101.5", 1}, {"3", "1e39", 1}, {std::string(400, '9'), "INF", 2}, {"-1e40", "NAN", 2}, {"abc", "101.5", 1},
        // A position needs both numbers: no 0 @ 100 or 2 @ 0 from an empty field.
        {"", "100", 1}, {"2", "", 1}, {" ", " ", 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.menge.substr(0, 12) + " @ " + fall.preis);
        hinweise.clear();
        q.NeuMenge = fall.menge;
        q.NeuPreis = fall.preis;
        EXPECT_FALSE(q.neue_position(0));
        // The count must not move, which means that both fields are checked before the table
        // grows. The list callback stays silent as well, because nothing changed.
        EXPECT_EQ(DepotAnzahl, 0);
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(q.NeuPreis, " 101.5");
        ASSERT_EQ(hinweise.size(), 1u);
        // The notice has one line per refused field, so line breaks plus one give the number of
        // fields: an empty quantity beside a good price makes one line, two blank fields make two.
        EXPECT_EQ(std::count(hinweise[0].begin(), hinweise[0].end(), '\n') + 1, fall.genannt) << hinweise[0];
    }
    // The sound position with a decimal comma in both fields.
    hinweise.clear();
    q.NeuMenge = "1,5";
    q.NeuPreis = "101,25";
    ASSERT_TRUE(q.neue_position(0));
    ASSERT_EQ(DepotAnzahl, 1);
    EXPECT_FLOAT_EQ(DepotTabelle[1].Stueck, 1.5f);
    EXPECT_DOUBLE_EQ(DepotTabelle[1].Kaufkurs, 101.25);
    // A close price no position can have closes nothing; the line shows the live price again.
    for (const std::string preis : {"1e39", "-1e39", "abc"}) {
        // Overwrites the price shown in the line, as a user would. The refusal must leave both the
        // open status and the stored valuation price of 101.25, which differs from the live 101.5
        // shown again afterwards.
        q.Zeilen[1].preis = preis;
        EXPECT_FALSE(q.schliessen(1));
        EXPECT_EQ(DepotTabelle[1].Status, "0");
        EXPECT_DOUBLE_EQ(DepotTabelle[1].Wertkurs, 101.25);
        EXPECT_EQ(q.Zeilen[1].preis, " 101.5");
    }
    // The list was last cleared before the position was added, so this is one notice for each of
    // the three refused prices and none for the accepted entry.
    EXPECT_EQ(hinweise.size(), 3u);
    q.Zeilen[1].preis = "102,5";
    EXPECT_TRUE(q.schliessen(1));
    EXPECT_EQ(DepotTabelle[1].Status, "1");
    EXPECT_DOUBLE_EQ(DepotTabelle[1].Wertkurs, 102.5);
    SetHinweisHook(nullptr);
}

TEST_F(DepotTest, SemicolonFileReadsBackAsCsv)
{
    DepotSatz a = eintrag("FDAX", "L", 2, 100, 110);
    a.Bemerkung = DepotFeld("Notiz", 20);
    setze({a});
    // The file is written and then taken apart by a small reader in the test, so the check covers
    // the bytes on disk and not just the lines in memory.
    SchreibZeilen("d.csv", DepotXLDatei());
    const std::string text = readFile("d.csv");
    std::vector<std::vector<std::string>> zeilen;
    std::size_t p = 0;
    while (p < text.size()) {
        const auto e = text.find("\r\n", p);
        ASSERT_NE(e, std::string::npos);
        std::vector<std::string> felder;
        std::string z = text.substr(p, e - p);
        std::size_t a0 = 0;
        for (;;) {
            // Splitting at every semicolon is enough because none of this entry's texts contains
            // one. The last field has no semicolon after it, which is how the loop ends.
            const auto s = z.find(';', a0);
            std::string f = z.substr(a0, s == std::string::npos ? std::string::npos : s - a0);
            EXPECT_TRUE(f.size() >= 2 && f.front() == '"' && f.back() == '"') << f;
            felder.push_back(f.substr(1, f.size() - 2));
            if (s == std::string::npos) break;
            a0 = s + 1;
        }
        zeilen.push_back(felder);
        p = e + 2;
    }
    // One header line and one entry, each with twelve fields; there is no sums line in this form
    // of the export.
    ASSERT_EQ(zeilen.size(), 2u);
    ASSERT_EQ(zeilen[0].size(), 12u);
    ASSERT_EQ(zeilen[1].size(), 12u);
    EXPECT_EQ(zeilen[0][4], "St\xFC" "ck");  // Windows-1252 on disk
    EXPECT_EQ(zeilen[1][0], "FDAX         ");
    EXPECT_EQ(zeilen[1][1], "010625");
    // The ten-character purchase stamp is divided into two columns, date and time.
    EXPECT_EQ(zeilen[1][2], "1015");
    EXPECT_EQ(zeilen[1][4], " 2 ");
    EXPECT_EQ(zeilen[1][5], " 100");
    EXPECT_EQ(zeilen[1][9], " 500");
    EXPECT_EQ(zeilen[1][10], "0");
    EXPECT_EQ(zeilen[1][11], "Notiz               ");
}

TEST_F(DepotTest, TextFilePrintLinesAndExportFolder)
{
    // With an empty depot the list is just the header and the sums line, which keeps the expected
    // page short.
    const auto liste = DepotListe();
    const std::string titel = DepotDruckTitel();
    EXPECT_EQ(titel, "VELTRAX-Zentick Futures-Depot 1  Datum:020625 Zeit:14:30:05");
    const auto d = DepotDruckZeilen(liste, titel, 2, 3);
    const std::string strich(DepotKopfzeile().size(), '_');
    // Two blank lines on top and an indent of three were asked for. The rule is as long as the
    // header, and the blank lines must be truly empty, without the indent.
    const std::vector<std::string> erwartet{"", "", "   " + titel, "", "", "   " + DepotKopfzeile(), "   " + strich, "",
                                            "", "   " + strich, "", "   Summe Closed  0 Summe Opened  0", "",
                                            "   " + strich};
    EXPECT_EQ(d, erwartet);
    // The title is passed in with a leading blank and must be written without it. Title, empty
    // line, header and sums make the four lines.
    const auto t = DepotTextDatei(liste, " " + titel);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], titel);
    EXPECT_EQ(t[1], "");
    EXPECT_EQ(DepotExportOrdner("/home/a b/x/depot.txt"), "/home/a");
    EXPECT_EQ(DepotExportOrdner("/home/ab/x/depot.txt"), "/home/ab/x");
}

TEST_F(DepotTest, SplitTable)
{
    // At least one contract stays behind. Asking for 2 of 5 leaves 3 and 2, but asking for 5 or 9
    // moves a single one, leaving 4 and 1. Nothing happens with a single contract, zero or a
    // negative answer. Fractions end in whole contracts: 2.6 split by 1.4 gives 2 and 1.
    struct Fall {
        float stueck;
        double antwort;
        float bleibt, neu;
        bool geteilt;
    } faelle[] = {{5, 2, 3, 2, true}, {5, 5, 4, 1, true}, {5, 9, 4, 1, true}, {1, 1, 1, 0, false},
                  {5, 0, 5, 0, false}, {5, -2, 5, 0, false}, {2.6f, 1.4, 2, 1, true}};
    for (const auto& f : faelle) {
        setze({eintrag("FDAX", "L", f.stueck, 100, 110)});
        EXPECT_EQ(DepotSplit(1, f.antwort), f.geteilt) << f.stueck << " " << f.antwort;
        EXPECT_EQ(DepotTabelle[1].Stueck, f.bleibt);
        if (f.geteilt) {
            ASSERT_EQ(DepotAnzahl, 2);
            EXPECT_EQ(DepotTabelle[2].Stueck, f.neu);
            // The new entry is a copy apart from its quantity, so it keeps the purchase price.
            EXPECT_EQ(DepotTabelle[2].Kaufkurs, 100);
        } else {
            EXPECT_EQ(DepotAnzahl, 1);
        }
    }
    // A full table is saved and read again before the split.
    setze({eintrag("FDAX", "L", 4, 100, 110)});
    // Capacity equal to the count means the table is full. The save writes one record, the reload
    // sets the capacity to 1 + 10 = 11, and the second entry is added after that, so the file
    // still holds 99 bytes.
    DepotKapazitaet = 1;
    EXPECT_TRUE(DepotSplit(1, 1));
    EXPECT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotKapazitaet, 11);
    EXPECT_EQ(readFile("depot0.rex").size(), 99u);
}

TEST_F(DepotTest, ChartMarksAreReplaced)
{
    // A mark of another depot, told apart by its "D2:" prefix. It must survive, while the active
    // depot 0 writes and replaces marks beginning with "D1:".
    Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, "D2:Long 1 5", "FDAX", 0, 0, 0, 0);
    setze({eintrag("FDAX", "S", 2, 100, 110.5, "1"), eintrag("FGBL", "K", 1.7f, 120, 121)});
    DepotMarkenSetzen();
    // The second call has to replace the marks of the first; if it just added, the list would hold
    // seven texts instead of four.
    DepotMarkenSetzen();
    std::vector<std::string> texte;
    for (int32_t i = 1; i <= GeAnzahl; ++i) texte.push_back(GrafikTabelle[i].Text);
    // The closed short position gives two marks, one for the entry and one for the close; the open
    // ones give one each. The quantity is shown without its fraction, so 1.7 reads 1, and "K" is
    // named Long.
    const std::vector<std::string> erwartet{"D2:Long 1 5", "D1:Short 2 100", "D1:Short Close 2 110.5", "D1:Long 1 120"};
    EXPECT_EQ(texte, erwartet);
    EXPECT_EQ(GrafikTabelle[2].Typ, 9);
    EXPECT_EQ(GrafikTabelle[2].Schluessel, "FDAX");
    EXPECT_EQ(GrafikTabelle[3].Wert1, 110.5f);
    // The mark's time is the purchase stamp "0106251015" turned into a date serial, with seconds
    // at 0.
    EXPECT_DOUBLE_EQ(GrafikTabelle[2].Zeit1, core::DateSerial(2025, 6, 1) + core::TimeSerial(10, 15, 0));
}

// PBKDF2-HMAC-SHA256 written out, to check the stored form without the code under test.
QByteArray pbkdf2(const QByteArray& pw, const QByteArray& salz, int n)
{
    QByteArray ergebnis;
    for (int block = 1; ergebnis.size() < 32; ++block) {
        QByteArray s = salz;
        // The block number follows the salt as four bytes, highest first. A SHA-256 result has 32
        // bytes, so one block already fills the length wanted and the outer loop runs once.
        s.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        // The password is the key and the salt with its block number the message. This is the
        // first round, which is why the inner loop starts at 1.
        QByteArray u = QMessageAuthenticationCode::hash(s, pw, QCryptographicHash::Sha256);
        QByteArray t = u;
        for (int k = 1; k < n; ++k) {
            u = QMessageAuthenticationCode::hash(u, pw, QCryptographicHash::Sha256);
            // Each round hashes the previous result and is folded into the total by XOR, so no
            // round can be skipped to reach the final value.
            for (int j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        ergebnis += t;
    }
    return ergebnis.left(32);
}

TEST_F(DepotTest, StoredPasswordIsASaltedHash)
{
    SchreibDepotPasswort("Gehe1m€");
    std::string z = readFile("zentdep.def");
    while (!z.empty() && (z.back() == '\n' || z.back() == '\r')) z.pop_back();
    ASSERT_EQ(z.rfind("PBKDF2-SHA256$", 0), 0u) << z;
    const auto teile = QString::fromStdString(z).split('$');
    // Scheme name, round count, salt and hash, separated by dollar signs. The count and salt are
    // read from the file and fed into the test's own calculation, so the comparison holds for
    // whatever random salt was used.
    ASSERT_EQ(teile.size(), 4);
    const int n = teile[1].toInt();
    EXPECT_GE(n, 100000);
    const QByteArray salz = QByteArray::fromHex(teile[2].toLatin1());
    EXPECT_EQ(salz.size(), 16);
    EXPECT_EQ(teile[3], teile[3].toLower());
    // The hash is taken over the single-byte Windows-1252 form, where the euro sign is 0x80, and
    // not over the three UTF-8 bytes. Hashing the text as it stands in memory would give a
    // different value.
    EXPECT_EQ(teile[3].toLatin1(), pbkdf2(QByteArray("Gehe1m\x80"), salz, n).toHex());
    struct stat st{};
    ASSERT_EQ(::stat((folder() + "zentdep.def").c_str(), &st), 0);
    // Readable and writable by the owner, with no rights for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto d = LiesDepotPasswort();
    EXPECT_TRUE(d.passt("Gehe1m€"));
    EXPECT_FALSE(d.passt("Gehe1m"));
    // The empty password is a line of the stored form too: an emptied file is told from it.
    SchreibDepotPasswort("");
    EXPECT_EQ(readFile("zentdep.def"), "PBKDF2-SHA256$LEER\r\n");
    EXPECT_TRUE(LiesDepotPasswort().leer());
    EXPECT_TRUE(LiesDepotPasswort().schaden.empty());
}

// A password file far past its one line is named once and kept aside; the longest old password
// is read without a word.
TEST_F(DepotTest, PasswordFilePastItsLineIsNamedAndKeptAside)
{
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string alt(1024, 'p');
    // The earlier form stores the password with every bit flipped. At 1024 bytes this one is as
    // long as such a password may be, so it must still be read without a notice.
    for (char& c : alt) c = char(uint8_t(c) ^ 0xFF);
    writeFile("zentdep.def", alt);
    EXPECT_TRUE(LiesDepotPasswort().passt(std::string(1024, 'p')));
    EXPECT_TRUE(hinweise.empty());
    const std::string gross(5000, 'x');
    writeFile("zentdep.def", gross);
    ResetDateiMeldungen();
    const auto d = LiesDepotPasswort();
    // The oversized file counts as present and not as an empty password. Either of the other
    // answers would let the depots be opened or a new password be set.
    EXPECT_TRUE(d.vorhanden);
    EXPECT_FALSE(d.leer());
    EXPECT_TRUE(DepotSperreBeschaedigt());
    // The read and the lock check both went over the same damaged file, and together they leave
    // one notice.
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("zentdep.def"), std::string::npos) << hinweise[0];
    EXPECT_NE(hinweise[0].find("größer, als sie sein kann"), std::string::npos) << hinweise[0];
    EXPECT_EQ(readFile("zentdep.def.verworfen"), gross);
    // It stays where it is: the lock does not open by its damage.
    EXPECT_EQ(readFile("zentdep.def"), gross);
    SetHinweisHook({});
}

// With the lock on, a password file that no password can match (emptied, its line cut, junk)
// is named at every try and keeps the depots locked: the password window takes no entry and
// the file stays as it is, kept aside once. A password in either form is read without a word.
TEST_F(DepotTest, ADamagedPasswordFileKeepsTheDepotsLockedAndSaysSo)
{
    SchreibDepotPasswort("Gehe1m");
    // Valid stored lines are taken from the files themselves, so the cut cases below start from a
    // line the program really writes.
    const std::string gut = readFile("zentdep.def");
    SchreibDepotPasswort("");
    const std::string leeresPasswort = readFile("zentdep.def");
    std::string alt = "abc";
    for (char& c : alt) c = char(uint8_t(c) ^ 0xFF);
    std::mt19937 zufall(7);
    std::string muell(40, '\0');
    for (char& c : muell) c = char(zufall());
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // A null finding marks a file that must be read silently; the others give the words expected
    // in the notice. The line cut inside the hash gets its line end back, so it looks finished and
    // can be recognized only by its hash being too short.
    const std::vector<vxtest::Leseschaden> faelle = {
        {"a password", gut, nullptr},
        {"the empty password", leeresPasswort, nullptr},
        {"an earlier password", alt, nullptr},
        {"emptied", "", "sie ist leer"},
        {"its line cut", gut.substr(0, 40), "ihre Passwortzeile ist unvollständig"},
        {"its line cut inside the hash", gut.substr(0, gut.size() - 9) + "\r\n", "ihre Passwortzeile ist unvollständig"},
        {"NUL bytes", std::string(64, '\0'), "kein Passwort, das sich tippen lässt"},
        {"junk", muell, "kein Passwort, das sich tippen lässt"},
        {"far past its line", std::string(5000, 'x'), "größer, als sie sein kann"},
    };
    vxtest::PruefeLeseschaeden(DepotPasswortPfad(), faelle, [] { DepotSperreBeschaedigt(); }, hinweise);
    for (const vxtest::Leseschaden& f : faelle) {
        if (!f.befund) continue;
        SCOPED_TRACE(f.fall);
        // The damaged bytes are written afresh for this case, and the record of files already
        // reported is reset, so the two notices counted below belong to these two calls.
        writeFile("zentdep.def", f.inhalt);
        ResetDateiMeldungen();
        // Every try is answered, not only the first of a run.
        hinweise.clear();
        EXPECT_TRUE(DepotSperreBeschaedigt());
        EXPECT_TRUE(DepotSperreBeschaedigt());
        ASSERT_EQ(hinweise.size(), 2u);
        EXPECT_NE(hinweise[1].find("die Depots bleiben gesperrt"), std::string::npos) << hinweise[1];
        EXPECT_NE(hinweise[1].find("löschen Sie"), std::string::npos) << hinweise[1];
        // The window, if it comes: nothing typed opens a depot or replaces the file.
        ZentpassLogik p;
        p.Hinweis = [](const std::string&) {};
        p.Start();
        EXPECT_TRUE(p.Gesperrt());
        // Typing a password that was valid before the damage must change nothing: releasing the
        // key does not close the window, and closing it leaves the result at -1 and the file's
        // bytes untouched.
        for (const char c : std::string("Gehe1m")) p.Taste(c);
        EXPECT_FALSE(p.TasteLos());
        p.Schliessen();
        EXPECT_EQ(DepotPasswortOk, -1);
        EXPECT_EQ(readFile("zentdep.def"), f.inhalt);
        // Removed so that the next damaged case starts without a kept-aside copy.
        std::filesystem::remove(folder() + "zentdep.def.verworfen");
    }
    SetHinweisHook({});
}

TEST_F(DepotTest, PasswordWindowLogic)
{
    // The earlier form: complemented bytes.
    std::string alt = "abc";
    for (char& c : alt) c = char(uint8_t(c) ^ 0xFF);
    writeFile("zentdep.def", alt);
    ZentpassLogik p;
    int piep = 0;
    std::vector<std::string> hinweise;
    p.Piep = [&] { ++piep; };
    p.Hinweis = [&](const std::string& t) { hinweise.push_back(t); };
    p.Start();
    EXPECT_EQ(p.Caption, "Eingabe des Paßworts");
    EXPECT_FALSE(p.Taste(8));  // backspace on nothing
    EXPECT_EQ(p.Getippt, "");
    p.Taste('a');
    // Releasing a key compares what has been typed so far. After the first letter it does not
    // match yet, so the window stays open.
    EXPECT_FALSE(p.TasteLos());
    p.Taste('b');
    p.Taste('c');
    EXPECT_EQ(p.Sterne(), "***");
    EXPECT_TRUE(p.TasteLos());  // closes as the last key is released
    // One beep for each key pressed: the backspace that removed nothing and the three letters.
    EXPECT_EQ(piep, 4);
    p.Schliessen();
    EXPECT_EQ(DepotPasswortOk, 1);
    EXPECT_TRUE(hinweise.empty());
    // Closing after a match rewrites the old form as a salted hash. This can happen only here,
    // where the typed password is known to be right; the same password must still match
    // afterwards.
    EXPECT_EQ(readFile("zentdep.def").rfind("PBKDF2-SHA256$", 0), 0u);  // upgraded
    EXPECT_TRUE(LiesDepotPasswort().passt("abc"));

    // A wrong password with Enter leaves the file unchanged.
    const std::string vorher = readFile("zentdep.def");
    ZentpassLogik q;
    q.Hinweis = [&](const std::string& t) { hinweise.push_back(t); };
    q.Start();
    q.Taste('x');
    // Enter (13) closes the window at once, match or not. Closing it then gives the result -1 and
    // one notice, and must not rewrite the file.
    EXPECT_TRUE(q.Taste(13));
    q.Schliessen();
    EXPECT_EQ(DepotPasswortOk, -1);
    EXPECT_EQ(hinweise, std::vector<std::string>{"Falsches Passwort"});
    EXPECT_EQ(readFile("zentdep.def"), vorher);

    // A new password: whatever is typed becomes it.
    NeuesDepotPasswort = -1;
    ZentpassLogik r;
    r.Start();
    EXPECT_EQ(r.Caption, "Eingabe des neuen Paßworts");
    r.Taste('n');
    // There is nothing to compare a new password with, so releasing a key does not close the
    // window; the text is stored when it is closed.
    EXPECT_FALSE(r.TasteLos());
    r.Schliessen();
    NeuesDepotPasswort = 0;
    EXPECT_EQ(DepotPasswortOk, 1);
    EXPECT_TRUE(LiesDepotPasswort().passt("n"));

    // No file: the new password asked for is what the entry is checked against.
    core::fs::Remove("zentdep.def");
    ZentpassLogik s;
    // Stands in for the input box that opens when no password file exists. The text it returns is
    // stored, and the window then asks for it, so the wrong letter typed below is refused while
    // the new password stays in the file.
    s.Eingabe = [](const std::string& prompt, const std::string& titel) {
        EXPECT_EQ(prompt, "Neues Passwort:");
        EXPECT_EQ(titel, "Paßworteingabe");
        return std::string("neu");
    };
    s.Hinweis = [](const std::string&) {};
    s.Start();
    s.Taste('a');
    s.Schliessen();
    EXPECT_EQ(DepotPasswortOk, -1);
    EXPECT_TRUE(LiesDepotPasswort().passt("neu"));
}

TEST_F(DepotTest, QuickDepotNewPositionsLinesAndClose)
{
    // The first new position takes over the bytes of the slot before it, which is slot 0. Filling
    // that slot makes the carried-over point value and note visible in entry 1.
    DepotTabelle[0].Punktwert = 25;
    DepotTabelle[0].Bemerkung = DepotFeld("vom Slot 0", 20);
    QuickDepotLogik q;
    int resets = 0, piep = 0;
    q.depotreset = [&] { ++resets; };
    q.Piep = [&] { ++piep; };
    KurszeilenTabelle[1].Last = 4512.5f;
    q.init(1);
    EXPECT_EQ(q.Caption, "Quick-Depot FDAX                    ");
    EXPECT_EQ(q.NeuPreis, " 4512.5");
    q.NeuMenge = "2.5";
    q.neue_position(1);
    ASSERT_EQ(DepotAnzahl, 1);
    const DepotSatz& s = DepotTabelle[1];
    EXPECT_EQ(s.Stueck, 2.5f);
    EXPECT_EQ(s.Punktwert, 25);
    EXPECT_EQ(s.Bemerkung, DepotFeld("vom Slot 0", 20));
    EXPECT_EQ(s.Typ, "S");
    EXPECT_EQ(s.Kaufdatum, "0206251430");
    EXPECT_EQ(s.Wertdatum, s.Kaufdatum);
    EXPECT_EQ(s.Wertkurs, 4512.5);
    // Purchase and valuation price are the same and no fee is set, so a new position starts at
    // exactly 0.
    EXPECT_EQ(DepotGV(s), 0);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(q.ZeilenZahl, 1);
    EXPECT_EQ(q.Zeilen[1].knopf, "CLOSE SHORT");
    EXPECT_EQ(q.Zeilen[1].label, "0206251430/ 4512.5");

    // Growth by 10 when the count reaches the capacity.
    setze({eintrag("FGBL", "V", 1, 1, 1)});
    // One entry with capacity 2: adding the second brings the count up to the capacity, which
    // grows to 12, and the table gets 13 slots because slot 0 counts as well.
    DepotKapazitaet = 2;
    DepotTabelle.resize(3);
    q.NeuMenge = "1";
    q.neue_position(0);
    EXPECT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotKapazitaet, 12);
    EXPECT_EQ(DepotTabelle.size(), 13u);

    // Closed entries and other securities get no line; K is LONG, V SHORT.
    setze({eintrag("FDAX", "K", 1, 1, 1), eintrag("FDAX", "V", 1, 1, 1), eintrag("FDAX", "L", 1, 1, 1, "1"),
           eintrag("FGBL", "L", 1, 1, 1), eintrag("FDAX", "S", 3, 2, 2)});
    // The entries were placed without security numbers. The lines are chosen by ticker, but their
    // live prices come from the number, so it is filled in here.
    for (int i = 1; i <= 5; ++i) DepotTabelle[i].WPNr = int16_t(core::RTrim(DepotTabelle[i].Ticker) == "FDAX" ? 1 : 2);
    q.aufbauen();
    ASSERT_EQ(q.ZeilenZahl, 3);
    EXPECT_EQ(q.Zeilen[1].knopf, "CLOSE LONG");
    EXPECT_EQ(q.Zeilen[2].knopf, "CLOSE SHORT");
    EXPECT_EQ(q.QuickDepotZeilen[3], 5);
    // Closing line 2 at its line's price moves the third entry up.
    q.Zeilen[2].preis = "4400.75";
    q.schliessen(2);
    EXPECT_EQ(DepotTabelle[2].Status, "1");
    EXPECT_EQ(DepotTabelle[2].Wertkurs, 4400.75);
    ASSERT_EQ(q.ZeilenZahl, 2);
    EXPECT_EQ(q.QuickDepotZeilen[2], 5);
    EXPECT_EQ(q.QuickDepotZeilen[3], 0);
    q.init(2);  // another security
    EXPECT_EQ(q.ZeilenZahl, 1);
    EXPECT_EQ(q.QuickDepotZeilen[1], 4);

    // Twenty lines disable LONG and SHORT.
    setze(std::vector<DepotSatz>(20, eintrag("FDAX", "L", 1, 1, 1)));
    q.init(1);
    EXPECT_EQ(q.ZeilenZahl, 20);
    EXPECT_FALSE(q.NeuAktiv);
    // The beep comes from the single rebuild that reached 20 lines; the shorter lists before it
    // were silent.
    EXPECT_EQ(piep, 1);
}

}  // namespace
