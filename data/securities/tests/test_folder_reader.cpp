/*
 * Checks how LiesOrdner fills the tables of one security from its folder and how
 * StammSatzAufwerten raises an older stored record to layout 512. A typical test writes a folder,
 * usually with a record from frGueltig changed at a few offsets, adds a table entry with eintrag,
 * calls LiesOrdner with its index and compares the result. The reader also acts on the folder: it
 * renames old files, freezes a security with a stop file, writes upgraded records back and sets
 * damaged ones aside. The checks therefore cover the tables, the files on disk, the log and the
 * notices. Tables and hooks are global, so the fixture resets them around each test.
 */
#include "data/securities/folder_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

// A stored master record built byte by byte at the offsets of the disk layout.
struct FrSatz {
    std::vector<uint8_t> b = std::vector<uint8_t>(tix::kStammSatzBytes, 0);
    // The fields are packed, many at odd offsets such as 35 or 37, so values are copied bytewise;
    // access through a typed pointer would be misaligned.
    void i16(std::size_t off, int16_t v) { std::memcpy(&b[off], &v, 2); }
    void i32(std::size_t off, int32_t v) { std::memcpy(&b[off], &v, 4); }
    void f32(std::size_t off, float v) { std::memcpy(&b[off], &v, 4); }
    void f64(std::size_t off, double v) { std::memcpy(&b[off], &v, 8); }
    // Fills exactly n bytes: shorter text is padded with blanks and longer text cut, so a
    // neighbouring field is never overwritten.
    void text(std::size_t off, const std::string& s, std::size_t n)
    {
        std::string f = s;
        f.resize(n, ' ');
        std::memcpy(&b[off], f.data(), n);
    }
    int16_t g16(std::size_t off) const { int16_t v; std::memcpy(&v, &b[off], 2); return v; }
    int32_t g32(std::size_t off) const { int32_t v; std::memcpy(&v, &b[off], 4); return v; }
    std::string bytes() const { return std::string(b.begin(), b.end()); }
};

// A plain security of the current layout: session 09:00 for 60 minutes.
FrSatz frGueltig(int16_t layout)
{
    FrSatz r;
    r.i16(0, 1);
    r.text(2, "Dax Future", 13);
    r.text(15, "Deutscher Aktienind.", 20);
    r.i16(35, 60);
    r.f32(37, 540.0f);
    r.i16(41, 1);
    // The tick ring's capacity and pointer in their 16-bit form; offsets 310 and 314 hold the same
    // two values in 32 bits.
    r.i16(43, 5000);
    r.i16(45, 17);
    // The 0 in the middle stands for a ring without an interval length, for which no bars per day
    // can be worked out.
    const int16_t minuten[3] = {7, 0, 30};
    for (int k = 0; k < 3; ++k) {
        // The three ring blocks start at 47, 76 and 105.
        const std::size_t o = 47 + 29 * static_cast<std::size_t>(k);
        // The short capacity 100 and pointer 3 differ on purpose from the 32-bit values 40000 and
        // 5 onwards set at 408 and 420, so a test can tell which form was used.
        r.i16(o, 100);
        r.i16(o + 2, 3);
        r.f64(o + 4, 45348.75);  // a Basis with a stale time part
        r.f64(o + 12, 45350.0);
        r.i16(o + 20, 2);
        r.i16(o + 22, minuten[k]);
    }
    r.text(218, "FDAX", 24);
    r.i16(242, 1);
    // With the field at 1799 blank, the reader derives the Trans ticker B:XYZ from this one.
    r.text(246, "AA:XYZ", 18);
    r.f32(264, 17000.5f);
    r.f32(268, 16000.25f);
    r.i16(272, 1);
    r.i16(274, layout);
    r.text(284, "DAXF", 6);
    r.text(300, "4711", 8);
    // Negative on purpose: the reader takes the absolute value, 3.
    r.i16(308, -3);
    r.i32(310, 5000);
    r.i32(314, 17);
    for (int k = 0; k < 5; ++k) {
        // Five blocks of 18 bytes from 318; the last ends at 408, where the 32-bit ring capacities
        // begin.
        const std::size_t o = 318 + 18 * static_cast<std::size_t>(k);
        r.i16(o, 2);
        r.i32(o + 2, 40000);
        r.i32(o + 6, 12);
        r.f32(o + 10, 1.5f);
        r.f32(o + 14, 2.5f);
        // The factor lies outside the 18-byte block, in a row of its own from 208 to 217.
        r.i16(208 + 2 * static_cast<std::size_t>(k), 3);
    }
    for (int k = 0; k < 3; ++k) {
        r.i32(408 + 4 * static_cast<std::size_t>(k), 40000 + k);
        r.i32(420 + 4 * static_cast<std::size_t>(k), 5 + k);
    }
    r.i16(440, 2);
    r.i32(444, 5);
    r.i32(448, 6);
    // The blanks around this ticker and the next one must be gone after reading.
    r.text(456, "  SQ1 ", 21);
    r.text(477, " LOR1 ", 14);
    r.text(1799, "X:TRANS", 20);
    return r;
}

class FolderReaderTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetFolderReader();
        tix::ResetLimits();
        tix::ServerModus = 0;
        // Notices are recorded and closed as soon as their modal loop runs.
        tix::SetHinweisHook([this](const std::string& t) {
            notices.push_back(t);
            // A notice is modal and would block the test. The timer with delay 0 fires once the
            // box runs its event loop and closes every visible top-level window.
            QTimer::singleShot(0, qApp, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) w->close();
            });
        });
    }
    void TearDown() override
    {
        tix::ServerModus = 0;
        // The hook holds a pointer to this test object and must go before the object does.
        tix::SetHinweisHook({});
        tix::ResetFolderReader();
        tix::ResetLimits();
        QuoteFolderTest::TearDown();
    }
    // A security entry whose folder is <program folder>/<name>, without ring files.
    int16_t eintrag(const std::string& name)
    {
        // WPAnzahl[0] counts the entries in use and WPAnzahl[1] the room for them. The tables grow
        // by ten once the new index reaches that room: with room for 5, entry 5 makes them grow to
        // 15.
        const int16_t wp = static_cast<int16_t>(tix::WPAnzahl[0] + 1);
        if (wp + 1 > tix::WPAnzahl[1]) {
            tix::DimensioniereWPTabellen(static_cast<int16_t>(wp + 10));
            // LiesOrdner writes the price limits under the same index, so this table has to grow
            // along with the securities.
            tix::DimensioniereLimits(static_cast<int16_t>(wp + 10));
        }
        tix::WPAnzahl[0] = wp;
        core::fs::MakeDirs(folder() + name);
        tix::WPOrdner[static_cast<std::size_t>(wp)] = folder() + name;
        return wp;
    }
    // How often the program log holds the text (after its time stamp).
    long logZahl(const std::string& text) const
    {
        const auto l = logLines();
        // The first nine characters are the time stamp; a line no longer than that has no text to
        // compare.
        return std::count_if(l.begin(), l.end(), [&](const std::string& z) { return z.size() > 9 && z.substr(9) == text; });
    }
    std::vector<std::string> notices;
};

TEST_F(FolderReaderTest, CurrentLayoutIsReadWithItsDerivedValuesAndLeftUnchangedOnDisk)
{
    FrSatz r = frGueltig(512);
    r.text(218, " FD AX", 24);  // blanks inside the ticker are removed
    r.text(2, "", 13);          // a blank short name takes the ticker's
    std::memset(&r.b[284], 0, 6);  // an unassigned abbreviation too
    // A tick pointer of -1 is out of range and is read as 0.
    r.i32(314, -1);
    // A 0 here is read as OpenStattMedian 1, and the change is noted in the log.
    r.i16(242, 0);
    r.text(1799, "", 20);
    r.i16(440, 0);
    // A lower scale end of -4 is raised to 1, just as the circle factor 0 set above becomes 1.
    r.i32(448, -4);
    const int16_t wp = eintrag("DAX");
    // A marker value: the second ring has 0 minutes, so its bars per day must stay untouched.
    tix::IntervallTabelle[2][static_cast<std::size_t>(wp)].BarsJeTag = 77;
    writeFile("DAX/stamm33.dat", r.bytes());

    tix::LiesOrdner(wp);

    const tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
    EXPECT_EQ(s.Art, 1);
    EXPECT_EQ(s.Ticker, "FDAX" + std::string(20, ' '));
    EXPECT_EQ(s.Nickname, "FDAX" + std::string(9, ' '));
    EXPECT_EQ(s.Namenskuerzel, "FDAX  ");
    EXPECT_EQ(s.Bezeichnung, "Deutscher Aktienind.");
    EXPECT_EQ(s.StartMinuten, 540);
    EXPECT_EQ(s.DauerMinuten, 60);
    EXPECT_EQ(s.TickKapazitaet, 5000);
    EXPECT_EQ(s.TickZeiger, 0);
    EXPECT_EQ(s.OpenStattMedian, 1);
    // Filled up with zeros on the left to eight characters, unlike the other tickers, which get
    // blanks on the right.
    EXPECT_EQ(s.TenforeTicker, "00004711");
    EXPECT_EQ(s.TenforeKurstyp, 3);
    EXPECT_EQ(s.LorbaneTicker, "LOR1" + std::string(10, ' '));
    EXPECT_EQ(s.SatQuoteTicker, "SQ1" + std::string(18, ' '));
    EXPECT_EQ(s.BisTransTicker, "B:XYZ" + std::string(15, ' '));
    EXPECT_EQ(s.KreisFaktor, 1);
    EXPECT_EQ(s.SkalaVon, 5);
    EXPECT_EQ(s.SkalaBis, 1);

    const auto& i1 = tix::IntervallTabelle[1][static_cast<std::size_t>(wp)];
    EXPECT_EQ(i1.Kapazitaet, 40000);
    EXPECT_EQ(i1.Zeiger, 5);
    // The stored time part .75 is dropped and the session start put in its place: 45348 + 540/1440
    // = 45348.375.
    EXPECT_DOUBLE_EQ(i1.Basis, 45348.0 + 540.0 / 1440.0);
    EXPECT_EQ(i1.IntervallMinuten, 7.0f);
    EXPECT_EQ(i1.BarsJeTag, 9);  // 60 / 7 = 8.57
    EXPECT_EQ(tix::IntervallTabelle[2][static_cast<std::size_t>(wp)].BarsJeTag, 77);  // 0 minutes keep it
    EXPECT_EQ(tix::IntervallTabelle[3][static_cast<std::size_t>(wp)].BarsJeTag, 2);

    const auto& g = tix::GDTabelle[1][static_cast<std::size_t>(wp)];
    EXPECT_EQ(g.Menge, 2);
    EXPECT_EQ(g.Ticks, 40000);
    EXPECT_EQ(g.Start, 12);
    EXPECT_EQ(g.Faktor, 3);
    EXPECT_EQ(tix::LimitTabelle[static_cast<std::size_t>(wp)].Zielkurs, 17000.5f);
    EXPECT_EQ(tix::LimitTabelle[static_cast<std::size_t>(wp)].AlarmAn, 1);

    // Without dated zones the base zone carries the session and the rings' state.
    const tix::ZoneSatz& z = s.Zeitzonen.Zone[0];
    EXPECT_EQ(z.ZHStartMinuten, 540);
    EXPECT_EQ(z.ZHMinutenDauer, 60);
    EXPECT_EQ(z.Splitdatum, 1);
    EXPECT_DOUBLE_EQ(z.ZKDate[1], i1.Basis);
    EXPECT_EQ(z.ZKIntJeTag[1], 9);
    EXPECT_DOUBLE_EQ(z.ZKLDate[3], 45350.0);
    EXPECT_EQ(z.ZKPoint[1], -1);

    // A record already at layout 512 is not written back, so the corrections made while reading
    // exist in memory only.
    EXPECT_EQ(readFile("DAX/stamm33.dat"), r.bytes());
    EXPECT_EQ(logZahl(folder() + "DAX->Open umg."), 1);
}

// Fields of the ladder that each threshold sets, checked on a record whose bytes are all 'Z'.
TEST_F(FolderReaderTest, UpgradeLadderAppliesEveryStepBelowTheLayoutAndNothingElse)
{
    struct Feld {
        std::size_t off, n;
        int ab;  // applied to layouts below this
        std::string wert;
    };
    auto i16 = [](int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    auto i32 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // Both bytes are 'Z', giving 0x5A5A. Widened to 32 bits this becomes 0x00005A5A, which differs
    // from four untouched bytes 'ZZZZ', so the widening shows up in the comparison.
    const int16_t zz = static_cast<int16_t>('Z' | ('Z' << 8));
    std::string gdLang = i16(zz) + i32(zz) + i32(zz) + "ZZZZZZZZ";  // widened from the 16-bit copies
    // Each entry gives offset, length, the layout from which the field is left alone, and the
    // bytes expected below it. Offsets 310 to 317, the 32-bit tick ring, are not listed: the
    // ladder must keep a value that is already there, even for layout 0.
    const std::vector<Feld> felder = {
        {308, 2, 502, i16(0)},         {300, 8, 502, std::string(8, ' ')},
        {318, 18, 504, gdLang},        {336, 18, 504, gdLang},
        {354, 18, 504, gdLang},        {372, 18, 504, gdLang},
        {390, 18, 504, gdLang},        {408, 4, 504, i32(zz)},
        {412, 4, 504, i32(zz)},        {416, 4, 504, i32(zz)},
        {420, 4, 504, i32(zz)},        {424, 4, 504, i32(zz)},
        {428, 4, 504, i32(zz)},
        {432, 8, 505, std::string(8, ' ')}, {440, 2, 507, i16(1)},
        {444, 4, 507, i32(10)},        {448, 4, 507, i32(10)},
        {456, 21, 509, std::string(21, ' ')}, {477, 14, 510, std::string(14, ' ')},
        {503, 2, 511, i16(0)},         {1799, 20, 512, std::string(20, ' ')},
    };
    // The layouts lie on both sides of every threshold. At 506, for example, the steps for 507 and
    // later must apply while the field at 432, whose threshold is 505, keeps its bytes.
    for (int layout : {0, 271, 501, 502, 503, 504, 506, 508, 509, 510, 511, 512, 600}) {
        SCOPED_TRACE(layout);
        FrSatz r;
        std::memset(r.b.data(), 'Z', r.b.size());
        r.i16(274, static_cast<int16_t>(layout));
        FrSatz vorher = r;
        const bool geaendert = tix::StammSatzAufwerten(r.b);
        EXPECT_EQ(geaendert, layout < 512);
        // A layout number above 512, such as 600, is kept and not lowered.
        EXPECT_EQ(r.g16(274), layout < 512 ? 512 : layout);
        for (const Feld& f : felder) {
            const std::string ist(r.b.begin() + static_cast<long>(f.off), r.b.begin() + static_cast<long>(f.off + f.n));
            const std::string alt(vorher.b.begin() + static_cast<long>(f.off), vorher.b.begin() + static_cast<long>(f.off + f.n));
            EXPECT_EQ(ist, layout < f.ab ? f.wert : alt) << "offset " << f.off;
            // Puts the old bytes back once the field is checked. With the layout number restored
            // too, the whole record must equal its original, which exposes any change outside the
            // list.
            std::memcpy(&r.b[f.off], &vorher.b[f.off], f.n);
        }
        r.i16(274, static_cast<int16_t>(layout));
        EXPECT_EQ(r.b, vorher.b) << "a byte outside the ladder's fields changed";
    }
}

TEST_F(FolderReaderTest, Layout505IsWrittenBackUpgradedAndItsTransTickerDerived)
{
    FrSatz r = frGueltig(505);
    writeFile("DAX/stamm33.dat", r.bytes());
    const int16_t wp = eintrag("DAX");
    tix::LiesOrdner(wp);

    FrSatz erwartet = r;
    // Only the steps above 505 appear here. The field at 432 belongs to the step for layouts below
    // 505 and stays as it was.
    erwartet.i16(440, 1);
    erwartet.i32(444, 10);
    erwartet.i32(448, 10);
    erwartet.text(456, "", 21);
    erwartet.text(477, "", 14);
    erwartet.i16(503, 0);
    erwartet.text(1799, "", 20);
    erwartet.i16(274, 512);
    erwartet.i16(308, 3);  // the price type is stored as its absolute value
    EXPECT_EQ(readFile("DAX/stamm33.dat"), erwartet.bytes());
    // The derived ticker lives in the table only; the record on disk keeps the field at 1799
    // blank.
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].BisTransTicker, "B:XYZ" + std::string(15, ' '));
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].SkalaVon, 10);
}

TEST_F(FolderReaderTest, ClientReadsTheUpgradeButNeverWritesTheRecord)
{
    FrSatz r = frGueltig(505);
    r.b.resize(600);  // a short file would grow when written back
    writeFile("DAX/stamm33.dat", r.bytes());
    const int16_t wp = eintrag("DAX");
    // With mode 2 the upgrade is applied to the copy in memory, as the circle factor 1 below
    // shows, but the file keeps its 600 bytes.
    tix::ServerModus = 2;
    tix::LiesOrdner(wp);
    EXPECT_EQ(readFile("DAX/stamm33.dat"), r.bytes());
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].KreisFaktor, 1);
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker, "FDAX" + std::string(20, ' '));
}

TEST_F(FolderReaderTest, Layout503WithoutWideCapacitiesIsFrozenAndWidenedFromTheShortForms)
{
    FrSatz r = frGueltig(503);
    // Clears every 32-bit form at once: the tick ring, the five blocks from 318, and the ring
    // capacities and pointers up to 431.
    for (std::size_t o = 310; o < 432; ++o) r.b[o] = 0;  // no long forms yet
    for (int k = 0; k < 5; ++k) {
        const std::size_t o = 134 + 14 * static_cast<std::size_t>(k);
        r.i16(o, 4);
        r.i16(o + 2, -2);  // a 16-bit copy is widened with its sign
        r.i16(o + 4, 300);
        r.f32(o + 6, 7.5f);
        r.f32(o + 10, 8.5f);
    }
    writeFile("DAX/stamm33.dat", r.bytes());
    const int16_t wp = eintrag("DAX");
    tix::LiesOrdner(wp);

    // The missing capacities are noticed before the upgrade fills them in. The reader writes a
    // stop file with the current date, so the security ends up frozen with Art 0 although its
    // record is complete afterwards.
    EXPECT_EQ(readFile("DAX/stop.dat"), "03-05-2024\r\n");
    EXPECT_EQ(logZahl("Fehlerhaftes WP" + folder() + "DAX/stamm33.dat"), 1);
    FrSatz neu;
    const std::string bytes = readFile("DAX/stamm33.dat");
    ASSERT_EQ(bytes.size(), tix::kStammSatzBytes);
    std::memcpy(neu.b.data(), bytes.data(), bytes.size());
    EXPECT_EQ(neu.g16(274), 512);
    EXPECT_EQ(neu.g32(310), 5000);  // tick ring from its 16-bit copies
    EXPECT_EQ(neu.g32(314), 17);
    // 100 is the short capacity; frGueltig had put 40000 here before the loop cleared it.
    EXPECT_EQ(neu.g32(408), 100);
    EXPECT_EQ(neu.g32(420 + 8), 3);
    EXPECT_EQ(neu.g16(318), 4);
    EXPECT_EQ(neu.g32(320), -2);
    EXPECT_EQ(neu.g32(324), 300);

    const tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
    EXPECT_EQ(s.Art, 0);
    EXPECT_EQ(s.TickKapazitaet, 5000);
    EXPECT_EQ(tix::IntervallTabelle[3][static_cast<std::size_t>(wp)].Kapazitaet, 100);
    EXPECT_EQ(tix::GDTabelle[5][static_cast<std::size_t>(wp)].Volumen, 7.5f);
}

TEST_F(FolderReaderTest, StoredZonesAreKeptAndOnlyAnEmptyBaseZoneGetsTheSession)
{
    FrSatz r = frGueltig(512);
    r.i16(503, 1);         // one dated zone
    // Zone records are 116 bytes apart, so adding 116 to an offset of the base zone gives the same
    // field in zone 1.
    r.i16(523 + 116, 600);  // zone 1 starts at 10:00
    r.i16(525 + 116, 120);
    writeFile("DAX/stamm33.dat", r.bytes());
    const int16_t wp = eintrag("DAX");
    tix::LiesOrdner(wp);
    const tix::ZonenTabelle& z = tix::WPTabelle[static_cast<std::size_t>(wp)].Zeitzonen;
    EXPECT_EQ(z.ZAnzahl, 1);
    EXPECT_EQ(z.Zone[1].ZHStartMinuten, 600);
    EXPECT_EQ(z.Zone[1].ZHMinutenDauer, 120);
    EXPECT_EQ(z.Zone[0].ZHStartMinuten, 540);
    EXPECT_EQ(z.Zone[0].ZHMinutenDauer, 60);
    // Without dated zones the reader sets Splitdatum to 1 and the ring pointers to -1. With one
    // present, only the session start and length of the base zone are filled in.
    EXPECT_EQ(z.Zone[0].Splitdatum, 0);  // the record's own values otherwise
    EXPECT_EQ(z.Zone[0].ZKPoint[1], 0);
}

TEST_F(FolderReaderTest, ExternalFolderIsNamedAfterItsLastCharacterAndReadsNothingElse)
{
    writeFile("EXT7/extern.dat", "");
    // A valid master file lies beside extern.dat to prove that it is ignored: its tick capacity
    // 5000 must not replace the 99 set below.
    writeFile("EXT7/stamm33.dat", frGueltig(512).bytes());
    const int16_t wp = eintrag("EXT7");
    tix::WPTabelle[static_cast<std::size_t>(wp)].TickKapazitaet = 99;
    tix::LiesOrdner(wp);
    const tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
    EXPECT_EQ(s.Art, -3);
    // The 7 comes from the end of the folder name EXT7. The same text fills three fields, each
    // padded to its own width.
    EXPECT_EQ(s.Ticker, "EXTERN7" + std::string(17, ' '));
    EXPECT_EQ(s.BisTicker, "EXTERN7" + std::string(11, ' '));
    EXPECT_EQ(s.Bezeichnung, "EXTERN7" + std::string(13, ' '));
    EXPECT_EQ(s.TickKapazitaet, 99);
}

// The reader keeps the folders whose listing held no temporary file of a replacement, for the
// start's look for leftovers; a later read of the same folder that finds one takes it out, and
// the record is handed over once.
TEST_F(FolderReaderTest, FoldersReadWithoutTemporaryFilesAreRecordedOnce)
{
    writeFile("SAUBER/stamm33.dat", frGueltig(512).bytes());
    writeFile("REST/stamm33.dat", frGueltig(512).bytes());
    // The name of an unfinished replacement: a dot, the target file, then a tilde and numbers.
    writeFile("REST/.stamm33.dat.~12_1", "halb");
    writeFile("EXT/extern.dat", "");
    writeFile("LEER/notiz.txt", "x");
    const int16_t sauber = eintrag("SAUBER"), rest = eintrag("REST"), ext = eintrag("EXT"), leer = eintrag("LEER");
    const int16_t spaeter = eintrag("SPAETER");
    writeFile("SPAETER/stamm33.dat", frGueltig(512).bytes());
    for (const int16_t wp : {sauber, rest, ext, leer, spaeter}) tix::LiesOrdner(wp);
    // SPAETER has already been recorded as free of leftovers; the second read finds this file and
    // must take the folder out of the record again.
    writeFile("SPAETER/.stop.dat.~12_1", "halb");
    tix::LiesOrdner(spaeter);
    const auto ohne = tix::NimmOrdnerOhneReste();
    // EXT and LEER count as well, though no master record was read from them: only the listing
    // decides.
    EXPECT_EQ(ohne, (std::unordered_set<std::string>{folder() + "SAUBER", folder() + "EXT", folder() + "LEER"}));
    EXPECT_TRUE(tix::NimmOrdnerOhneReste().empty());
    // Handing the record over empties it but does not block it; a folder read again is entered
    // again.
    tix::LiesOrdner(sauber);
    EXPECT_EQ(tix::NimmOrdnerOhneReste(), std::unordered_set<std::string>{folder() + "SAUBER"});
}

TEST_F(FolderReaderTest, StopFileFreezesAndIsDroppedOnlyForAnOldMasterFileDatedToday)
{
    struct Fall {
        const char* datei;
        const char* stop;
        bool stopBleibt;
        int16_t art;
    };
    // Only the old file name together with the current day, written with a four-digit or a
    // two-digit year, lifts the freeze and removes the stop file.
    const Fall faelle[] = {
        {"stamm33.dat", "03-05-2024", true, 0},  // the current file: frozen whatever the date
        {"stamm32.dat", "03-05-2024", false, 1},  // old name and today: thawed
        {"stamm32.dat", "03-04-2024", true, 0},
        {"stamm32.dat", "03-05-24", false, 1},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei + std::string(" ") + f.stop);
        const std::string name = "S" + std::to_string(++nr);
        writeFile(name + "/" + f.datei, frGueltig(512).bytes());
        writeFile(name + "/stop.dat", std::string(f.stop) + "\r\n");
        const int16_t wp = eintrag(name);
        tix::LiesOrdner(wp);
        EXPECT_EQ(core::fs::IsFile(folder() + name + "/stop.dat"), f.stopBleibt);
        EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].Art, f.art);
        // Whatever the stop file says, a master file of the old name is renamed to the current
        // one.
        EXPECT_TRUE(core::fs::IsFile(folder() + name + "/stamm33.dat"));
        EXPECT_FALSE(core::fs::IsFile(folder() + name + "/stamm32.dat"));
    }
}

TEST_F(FolderReaderTest, OldBidAskNameIsTakenOverWithOneNoticePerRun)
{
    for (const char* name : {"A", "B"}) {
        writeFile(std::string(name) + "/stamm33.dat", frGueltig(512).bytes());
        writeFile(std::string(name) + "/trades.bid", "neu");
        writeFile(std::string(name) + "/trades.bi2", "alt");
        tix::LiesOrdner(eintrag(name));
        // When both names exist, the content of trades.bid replaces that of trades.bi2.
        EXPECT_EQ(readFile(std::string(name) + "/trades.bi2"), "neu");
        EXPECT_FALSE(core::fs::Exists(folder() + name + "/trades.bid"));
    }
    // Both folders are converted within one run, yet the notice comes once; the log has a line for
    // the folder.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("Es werden nun einmalig Dateinamen angepasst.", 0), 0u);
    EXPECT_EQ(logZahl("umgew." + folder() + "B\\TRADES.BI2"), 1);
}

TEST_F(FolderReaderTest, FolderWithoutMasterFileLeavesTheEntriesAndAShortFileGrows)
{
    const int16_t leer = eintrag("LEER");
    tix::WPTabelle[static_cast<std::size_t>(leer)].Ticker = "ALT";
    tix::LiesOrdner(leer);
    // Without a master file the entry is left as it was and not blanked.
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(leer)].Ticker, "ALT");

    FrSatz r = frGueltig(512);
    r.b.resize(300);
    writeFile("KURZ/stamm33.dat", r.bytes());
    const int16_t kurz = eintrag("KURZ");
    tix::LiesOrdner(kurz);
    // Writing back always stores a full record, so the 300 bytes grow to the record length.
    EXPECT_EQ(core::fs::FileSize(folder() + "KURZ/stamm33.dat"), static_cast<int64_t>(tix::kStammSatzBytes));
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(kurz)].Ticker, "FDAX" + std::string(20, ' '));
}

// A master file that cannot be one the program wrote (emptied, too short for the short name it
// begins with, only NUL bytes, grown far past its record, of no layout any program wrote, with
// ring sizes no folder holds) is kept aside and named with its security, and the security loads
// without master data; one of the current layout cut within its record is read as far as it
// goes, a copy of it kept aside.
TEST_F(FolderReaderTest, ADamagedMasterFileIsKeptAsideAndNamed)
{
    struct Fall {
        const char* name;
        std::function<std::string()> bytes;
        bool gelesen;
        const char* warum;
    };
    // In HALB the cut at 909 lies behind the layout number at 274, so the record can be recognised
    // and read. NULLBLOCK is longer than a record and still has to be reported as NUL bytes, not
    // as too long.
    const Fall faelle[] = {
        {"LEER", [] { return std::string(); }, false, "sie ist leer"},
        {"LANG", [] { return frGueltig(512).bytes() + std::string(100000, 'x'); }, false, "weit länger als ein Stammsatz"},
        {"JUNK", [] { FrSatz r = frGueltig(512); r.i16(274, 32767); return r.bytes(); }, false, "keinen Stammsatz (Version 32767)"},
        {"RING", [] { FrSatz r = frGueltig(512); r.i32(310, 2147483647); return r.bytes(); }, false, "unmögliche Ringgrößen"},
        {"HALB", [] { return frGueltig(512).bytes().substr(0, 909); }, true, "gekürzt (909 von 1819 Bytes)"},
        {"EINBYTE", [] { return std::string(1, '\x01'); }, false, "mit 1 Byte zu kurz, um auch nur den Kurznamen zu enthalten"},
        {"NULL", [] { return std::string(tix::kStammSatzBytes, '\0'); }, false, "nur Nullbytes"},
        {"NULLBLOCK", [] { return std::string(4096, '\0'); }, false, "nur Nullbytes"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        notices.clear();
        const std::string bytes = f.bytes();
        writeFile(std::string(f.name) + "/stamm33.dat", bytes);
        // A file kept aside at an earlier start stays as it is.
        const bool frueher = std::string(f.name) == "JUNK";
        // The name for the set-aside copy is taken already, so the new one must get the ending .2
        // and the earlier file must not be overwritten.
        if (frueher) writeFile("JUNK/stamm33.dat.verworfen", "früher");
        const int16_t wp = eintrag(f.name);
        // ALT marks an entry without master data: it has to survive when the file is refused and
        // be replaced when it is read.
        tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker = "ALT";
        tix::LiesOrdner(wp);
        const std::string datei = folder() + f.name + "/stamm33.dat";
        EXPECT_EQ(readFile(std::string(f.name) + "/stamm33.dat.verworfen" + (frueher ? ".2" : "")), bytes);
        if (frueher) {
            EXPECT_EQ(readFile("JUNK/stamm33.dat.verworfen"), "früher");
        }
        EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker, f.gelesen ? "FDAX" + std::string(20, ' ') : "ALT");
        if (!f.gelesen) {
            EXPECT_FALSE(core::fs::Exists(datei));
        }
        ASSERT_EQ(notices.size(), 1u);
        // The notice names the security by its folder, not by the ticker ALT standing in the
        // table.
        EXPECT_EQ(notices[0].rfind("Die Stammdatei " + datei + " des Wertpapiers " + f.name + " ist beschädigt: ", 0), 0u) << notices[0];
        EXPECT_NE(notices[0].find(f.warum), std::string::npos) << notices[0];
    }
}

// A price limit that is no price is cleared and named with the security; the other limit and the
// rest of the record are read, and the record as it was is copied aside.
TEST_F(FolderReaderTest, APriceLimitThatIsNoPriceIsClearedAndNamed)
{
    struct Fall {
        const char* name;
        float ziel, stop;
        // 3e38 is a finite float, so testing for NaN and infinity alone would let it through; it
        // must be refused as a price too.
        const char* befund;
    } const faelle[] = {
        {"GUT", 17000.5f, 16000.25f, ""},
        {"NAN", std::nanf(""), 16000.25f, "der Zielkurs"},
        {"INF", 17000.5f, -std::numeric_limits<float>::infinity(), "der Stopkurs"},
        {"GROSS", 3e38f, 16000.25f, "der Zielkurs"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        notices.clear();
        FrSatz r = frGueltig(512);
        r.f32(264, f.ziel);
        r.f32(268, f.stop);
        writeFile(std::string(f.name) + "/stamm33.dat", r.bytes());
        const int16_t wp = eintrag(f.name);
        tix::LiesOrdner(wp);
        const tix::LimitSatz& l = tix::LimitTabelle[static_cast<std::size_t>(wp)];
        // The bound 1e9 only separates the test values 17000.5 and 3e38; it does not state where
        // the reader draws the line.
        const bool zielGut = std::isfinite(f.ziel) && f.ziel < 1e9f, stopGut = std::isfinite(f.stop);
        EXPECT_EQ(l.Zielkurs, zielGut ? f.ziel : 0.0f);
        EXPECT_EQ(l.Stopkurs, stopGut ? f.stop : 0.0f);
        EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker, "FDAX" + std::string(20, ' '));
        if (*f.befund == 0) {
            EXPECT_TRUE(notices.empty()) << notices.front();
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(std::string("des Wertpapiers ") + f.name + " ist beschädigt: " + f.befund), std::string::npos) << notices[0];
        // The copy holds the record with the bad limit still in it, byte for byte.
        EXPECT_EQ(readFile(std::string(f.name) + "/stamm33.dat.verworfen"), r.bytes());
    }
}

// Which files a folder holds is read from one listing of the folder; the answers must be those
// of looking up each file: any spelling of a name, symbolic links as what they point to, a
// folder or a dangling link of the name counting as no file.
TEST_F(FolderReaderTest, FilesOfTheFolderAreFoundInAnySpellingAndOnlyAsFiles)
{
    enum Art { Datei, Ordner, Verweis, VerweisIns_Leere };
    struct Eintrag {
        const char* name;
        Art art;
    };
    struct Fall {
        const char* name;
        std::vector<Eintrag> eintraege;
        int16_t art;  // Art read; 99: not read at all (no master file)
        int16_t server = 0;
        std::size_t stammBytes = tix::kStammSatzBytes;
        const char* ticker = "FDAX";
    };
    // A stop file freezes the security (0), extern.dat makes it external (-3), and neither leaves
    // it at 1. A stop file that is a link points to ziel.dat, which holds a record and no date;
    // beside a current master file its mere presence is enough. The client's file of 200 bytes
    // ends before the ticker at 218, so the short name takes its place.
    const Fall faelle[] = {
        {"spelt in capitals", {{"STAMM33.DAT", Datei}, {"STOP.DAT", Datei}}, 0},
        {"external in capitals", {{"stamm33.dat", Datei}, {"Extern.Dat", Datei}}, -3},
        {"stop file as a folder", {{"stamm33.dat", Datei}, {"stop.dat", Ordner}}, 1},
        {"stop file as a link", {{"stamm33.dat", Datei}, {"stop.dat", Verweis}}, 0},
        {"stop file as a dangling link", {{"stamm33.dat", Datei}, {"stop.dat", VerweisIns_Leere}}, 1},
        {"external as a folder", {{"stamm33.dat", Datei}, {"extern.dat", Ordner}}, 1},
        {"master file as a folder", {{"stamm33.dat", Ordner}}, 99},
        {"master file as a link", {{"stamm33.dat", Verweis}}, 1},
        {"old master name in capitals", {{"STAMM32.DAT", Datei}}, 1},
        // Too short to hold capacities: frozen by the stop file the reader writes itself.
        {"short master file of a client", {{"stamm33.dat", Datei}}, 0, 2, 200, "Dax Future"},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string name = "L" + std::to_string(++nr);
        FrSatz r = frGueltig(512);
        r.b.resize(f.stammBytes);
        // The target of the links; under its own name the reader takes no notice of it.
        writeFile(name + "/ziel.dat", r.bytes());
        for (const Eintrag& e : f.eintraege) {
            const std::string pfad = folder() + name + "/" + e.name;
            // The contents depend on the name: master files get the record, while stop.dat and
            // extern.dat get a line with a date that is not the current day.
            const bool stamm = std::string(e.name).rfind("stamm", 0) == 0 || std::string(e.name).rfind("STAMM", 0) == 0;
            switch (e.art) {
            case Datei: writeFile(name + "/" + e.name, stamm ? r.bytes() : std::string("03-04-2024\r\n")); break;
            case Ordner: ASSERT_TRUE(core::fs::MakeDirs(pfad)); break;
            case Verweis: ASSERT_EQ(::symlink((folder() + name + "/ziel.dat").c_str(), pfad.c_str()), 0); break;
            case VerweisIns_Leere: ASSERT_EQ(::symlink((folder() + name + "/nichts").c_str(), pfad.c_str()), 0); break;
            }
        }
        const int16_t wp = eintrag(name);
        // 99 is a value that no read produces here, so finding it afterwards means that the master
        // record was not used.
        tix::WPTabelle[static_cast<std::size_t>(wp)].Art = 99;
        tix::ServerModus = f.server;
        tix::LiesOrdner(wp);
        // Set back at once, so the mode of a client case does not carry over into a following
        // case.
        tix::ServerModus = 0;
        const tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
        EXPECT_EQ(s.Art, f.art);
        // Tickers are compared only where a master record was read; the external entry and the
        // unread one have none from the file.
        if (f.art == 0 || f.art == 1) {
            EXPECT_EQ(s.Ticker, std::string(f.ticker) + std::string(24 - std::strlen(f.ticker), ' '));
        }
    }
}

}  // namespace
