// The master record stamm33.dat: its bytes, field by field at the stored offsets, and the
// writer's rules (client mode, old-version copy, short forms, rounding, day volume, failures).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/zones/zone_table.h"
#include "core/program_exit.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "data/quotes/quote_row.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Expected bytes are put at their offsets by hand, independently of the packer.
template <typename T>
void put(Bytes& b, size_t off, T v)
{
    // Many offsets are odd, so the value is copied bytewise instead of being written through a
    // cast pointer. The width is that of T, which is why callers name it explicitly; b must
    // already reach off + sizeof v.
    std::memcpy(b.data() + off, &v, sizeof v);
}
void putText(Bytes& b, size_t off, const std::string& cp1252, size_t n)
{
    // The text must already be in cp1252, one byte per character. Shorter text is filled with
    // blanks up to n and longer text is cut.
    for (size_t i = 0; i < n; ++i) b[off + i] = i < cp1252.size() ? static_cast<uint8_t>(cp1252[i]) : ' ';
}
template <typename T>
T get(const Bytes& b, size_t off)
{
    T v;
    std::memcpy(&v, b.data() + off, sizeof v);
    return v;
}

// Offset of the first differing byte, -1 when equal.
long firstDifference(const Bytes& a, const Bytes& b)
{
    // With unequal lengths the result is the shorter length, even if an earlier byte differs too.
    if (a.size() != b.size()) return static_cast<long>(std::min(a.size(), b.size()));
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

// Gives each test a fresh quote folder, normal instance mode, no old-version copies and an empty
// limit table. These are globals, so they are put back before the base fixture is torn down.
class StammSatzTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ServerModus = 0;
        tix::AlteVersionenSichern = 0;
        tix::ResetLimits();
    }
    void TearDown() override
    {
        tix::ServerModus = 0;
        tix::AlteVersionenSichern = 0;
        tix::ResetLimits();
        QuoteFolderTest::TearDown();
    }

    // The limit table does not grow along with the securities, so it is resized here to the
    // highest number; without that, LimitTabelle[wp] would lie outside the table.
    int16_t neu(const std::string& name, const vxtest::Geometrie& g = {})
    {
        const int16_t wp = NeuesWertpapier(name, g);
        tix::DimensioniereLimits(tix::WPAnzahl[1]);
        return wp;
    }
    std::string pfad(int16_t wp, const char* datei) const { return tix::OrdnerVonWP(wp) + "/" + datei; }
    Bytes record1(int16_t wp, const char* datei) const
    {
        // Records count from 1, and the record length decides how many bytes are read; bytes
        // behind the first record are not returned.
        core::RecordFile f(pfad(wp, datei), tix::kStammSatzBytes, core::RecordFile::Mode::Read);
        return f.read(1);
    }
    // Goes the whole way through the writer and the disk, whereas tests calling PackStammSatz look
    // at the bytes in memory alone.
    Bytes gespeichert(int16_t wp)
    {
        tix::schreib_ordner(wp);
        return record1(wp, "stamm33.dat");
    }
    // Log lines whose text (after the time) starts with prefix.
    int logCount(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& l : logLines()) {
            const size_t text = l.find(' ');
            if (text != std::string::npos && l.compare(text + 1, prefix.size(), prefix) == 0) ++n;
        }
        return n;
    }
};

// Every field of the record at its offset, filled with distinct values.
TEST_F(StammSatzTest, RecordBytesFieldByField)
{
    using namespace tix;
    const int16_t wp = neu("DAX");
    WPSatz& s = WPTabelle[wp];
    s.Art = 2;
    s.Nickname = "Dax";
    // The umlauts take two bytes each in memory but one byte (0xFC) in the record, so the 20-byte
    // width counts characters after conversion.
    s.Bezeichnung = "Münchener Rück";
    s.StartMinuten = 555;
    s.DauerMinuten = 510;
    s.Boersenplatz = 3;
    s.TickKapazitaet = 20000;
    s.TickZeiger = 1234;
    s.Bein1 = 7;
    s.Bein2 = 8;
    s.Ticker = "846900";
    s.OpenStattMedian = 1;
    s.Kursumrechnung = 2;
    s.BidAskMerken = -1;
    s.Bein3 = 9;
    s.Kursmultiplikator = 0.01f;
    s.BisTicker = "DE:846900";
    s.Namenskuerzel = "DAXI";
    s.SmsKursinfo = 1;
    s.SmsAlarmArten = 0x1F3;
    s.Farbe = 0x00FF8040;
    s.TenforeTicker = "00004711";
    s.TenforeKurstyp = 4;
    s.TenforeAlias = "ALIAS";
    s.KreisFaktor = 3;
    s.SkalaVon = 10;
    s.SkalaBis = 9000;
    s.SpracheModus = 2;
    s.SpracheVorlage = 10;
    s.SatQuoteTicker = "SQ.DAX";
    s.LorbaneTicker = "LB-DAX";
    s.TagesVolumen = 11.0f;  // replaced by the quote row's volume below
    s.GDAus = 1;
    s.Optionen = 0x1ABC;
    s.BisTransTicker = "B:846900";
    // Run-time fields are never stored.
    s.Vortagsclose = 1.5f;
    s.LetzterKurs = 2.5f;
    s.SpracheKurs = 3.5f;
    s.VolumenAbgleich = 1;
    s.TagesendeMerker = 1;
    s.MtDateiname = "mt.dat";
    s.MtSatzNr = 99;
    // These zone values sit at chosen edges of the block, such as the last element of the last
    // zone, so that a wrong array size or stride shifts at least one of them.
    s.Zeitzonen.ZAnzahl = 2;
    s.Zeitzonen.ZFirst[1] = 11;
    s.Zeitzonen.ZLastZone[3] = 2;
    s.Zeitzonen.Zone[1].ZHStartMinuten = 480;
    s.Zeitzonen.Zone[10].ZKIntJeTag[3] = 17;

    for (int k = 1; k <= 3; ++k) {
        IntervallSatz& iv = IntervallTabelle[k][wp];
        iv.Kapazitaet = 100 * k + 1;
        iv.Zeiger = 10 * k;
        // The fraction .375 is exact in binary, so the stored double can be compared byte for
        // byte.
        iv.Basis = 45000.375 + k;
        iv.Checkpoint = 45000.0 + k;
        iv.BasisWochentag = static_cast<int16_t>(k + 1);
        iv.IntervallMinuten = 15.0f * static_cast<float>(k);
        iv.BarsJeTag = static_cast<int16_t>(34 / k);  // never stored by the writer
    }
    for (int k = 1; k <= 5; ++k) {
        GDSatz& g = GDTabelle[k][wp];
        g.Menge = static_cast<int16_t>(k);
        g.Ticks = 1000 * k;
        g.Start = 100 * k + 3;
        g.Volumen = 0.5f * static_cast<float>(k);
        g.Umsatz = 1.25f * static_cast<float>(k);
        g.Faktor = static_cast<int16_t>(k == 3 ? 1000 : 10);
    }
    LimitTabelle[wp] = {123.5f, 99.25f, 1};
    KurszeilenTabelle[wp].GVol = 4711.0f;

    // Starts as zeros, so a byte that is not put below is expected to be 0. A run-time field that
    // found its way into the record would therefore show up as a difference.
    Bytes e(kStammSatzBytes, 0);
    put<int16_t>(e, 0, 2);
    putText(e, 2, "Dax", 13);
    // The literal is split because a hex escape takes in all hex digits that follow; written in
    // one piece, the "c" of "ck" would become part of the escape.
    putText(e, 15, "M\xFCnchener R\xFC" "ck", 20);
    put<int16_t>(e, 35, 510);
    // The start is stored as a 4-byte float behind the 16-bit duration, although both are minutes
    // in memory.
    put<float>(e, 37, 555.0f);
    put<int16_t>(e, 41, 3);
    put<int16_t>(e, 43, 20000);
    put<int16_t>(e, 45, 1234);
    // Element 0 is unused, as intervals run from 1 to 3. The blocks are 29 bytes apart, and the
    // third ends at 134, where the first average block begins.
    const size_t ivOff[4] = {0, 47, 76, 105};
    for (int k = 1; k <= 3; ++k) {
        const size_t o = ivOff[k];
        put<int16_t>(e, o, static_cast<int16_t>(100 * k + 1));
        put<int16_t>(e, o + 2, static_cast<int16_t>(10 * k));
        put<double>(e, o + 4, 45000.375 + k);
        put<double>(e, o + 12, 45000.0 + k);
        put<int16_t>(e, o + 20, static_cast<int16_t>(k + 1));
        put<int16_t>(e, o + 22, static_cast<int16_t>(15 * k));
        // o + 24: bars per day and o + 26..28: reserved, all 0
    }
    for (int k = 1; k <= 5; ++k) {
        // Each GDTabelle entry is stored twice: a 14-byte form with 16-bit counts from 134 and an
        // 18-byte form with 32-bit counts from 318. For k = 2 these start at 148 and 336. The
        // factor is in neither block but in an array of its own at 208.
        const size_t o = 134 + 14 * static_cast<size_t>(k - 1);
        put<int16_t>(e, o, static_cast<int16_t>(k));
        put<int16_t>(e, o + 2, static_cast<int16_t>(1000 * k));
        put<int16_t>(e, o + 4, static_cast<int16_t>(100 * k + 3));
        put<float>(e, o + 6, 0.5f * static_cast<float>(k));
        put<float>(e, o + 10, 1.25f * static_cast<float>(k));
        const size_t l = 318 + 18 * static_cast<size_t>(k - 1);
        put<int16_t>(e, l, static_cast<int16_t>(k));
        put<int32_t>(e, l + 2, 1000 * k);
        put<int32_t>(e, l + 6, 100 * k + 3);
        put<float>(e, l + 10, 0.5f * static_cast<float>(k));
        put<float>(e, l + 14, 1.25f * static_cast<float>(k));
        put<int16_t>(e, 208 + 2 * static_cast<size_t>(k - 1), static_cast<int16_t>(k == 3 ? 1000 : 10));
    }
    put<int16_t>(e, 204, 7);
    put<int16_t>(e, 206, 8);
    putText(e, 218, "846900", 24);
    put<int16_t>(e, 242, 1);
    put<int16_t>(e, 244, 2);
    putText(e, 246, "DE:846900", 18);
    put<float>(e, 264, 123.5f);
    put<float>(e, 268, 99.25f);
    put<int16_t>(e, 272, 1);
    // None of the fields filled above supplies this 512; the packer writes it itself, and
    // UnpackStammSatz hands it back as its result.
    put<int16_t>(e, 274, 512);
    put<int16_t>(e, 276, -1);
    put<int16_t>(e, 278, 9);
    put<float>(e, 280, 0.01f);
    putText(e, 284, "DAXI", 6);
    put<int16_t>(e, 290, 1);
    put<int32_t>(e, 292, 0x1F3);
    put<int32_t>(e, 296, 0x00FF8040);
    putText(e, 300, "00004711", 8);
    put<int16_t>(e, 308, 4);
    // The full 32-bit values of the tick ring, whose limited 16-bit forms are at 43 and 45. The
    // loop below does the same for the three interval rings.
    put<int32_t>(e, 310, 20000);
    put<int32_t>(e, 314, 1234);
    for (int k = 1; k <= 3; ++k) {
        put<int32_t>(e, 408 + 4 * static_cast<size_t>(k - 1), 100 * k + 1);
        put<int32_t>(e, 420 + 4 * static_cast<size_t>(k - 1), 10 * k);
    }
    putText(e, 432, "ALIAS", 8);
    put<int16_t>(e, 440, 3);
    put<int32_t>(e, 444, 10);
    put<int32_t>(e, 448, 9000);
    put<int16_t>(e, 452, 2);
    put<int16_t>(e, 454, 10);
    putText(e, 456, "SQ.DAX", 21);
    putText(e, 477, "LB-DAX", 14);
    put<float>(e, 491, 4711.0f);
    put<int16_t>(e, 495, 1);
    put<int32_t>(e, 499, 0x1ABC);
    // Zone block: head (count, first, last, last zone per interval), then 11 records of 116 bytes.
    put<int16_t>(e, 503, 2);
    put<int16_t>(e, 505, 11);
    // Skips the count (2 bytes), three first values and three last values (6 bytes each) and two
    // of the last-zone entries (4 bytes), which gives offset 521 for ZLastZone[3].
    put<int16_t>(e, 503 + 2 + 6 + 6 + 4, 2);
    put<int16_t>(e, 503 + 20 + 116, 480);
    // The last two bytes of the eleventh zone record, at 1797. The next field starts at 1799, so
    // this pins the end of the whole block.
    put<int16_t>(e, 503 + 20 + 116 * 10 + 116 - 2, 17);
    putText(e, 1799, "B:846900", 20);

    const Bytes ist = PackStammSatz(wp);
    EXPECT_EQ(firstDifference(ist, e), -1);

    schreib_ordner(wp);
    EXPECT_EQ(core::fs::FileSize(pfad(wp, "stamm33.dat")), static_cast<int64_t>(kStammSatzBytes));
    // Comparing the file as well shows that the writer adds nothing to the packed record and
    // changes nothing in it.
    EXPECT_EQ(firstDifference(record1(wp, "stamm33.dat"), e), -1);
    EXPECT_FALSE(core::fs::Exists(pfad(wp, "stamm.dat")));
}

// Texts never assigned are NUL on disk; an assigned text is blank-padded and cut to its width.
TEST_F(StammSatzTest, TextFieldsNulWhenUnassignedPaddedOrCutOtherwise)
{
    const int16_t wp = neu("X");
    tix::WPTabelle[wp].Nickname.clear();
    tix::WPTabelle[wp].Namenskuerzel = "ABCDEFGH";
    // Assigned NUL characters must stay NUL and not turn into blanks.
    tix::WPTabelle[wp].BisTransTicker = std::string(20, '\0');
    const Bytes b = tix::PackStammSatz(wp);
    EXPECT_EQ(Bytes(b.begin() + 2, b.begin() + 15), Bytes(13, 0));        // Nickname
    EXPECT_EQ(Bytes(b.begin() + 246, b.begin() + 264), Bytes(18, 0));     // BisTicker
    EXPECT_EQ(std::string(b.begin() + 284, b.begin() + 290), "ABCDEF");  // Namenskuerzel
    // The fixture gives a new security its name as ticker, hence the "X" followed by 23 blanks.
    EXPECT_EQ(std::string(b.begin() + 218, b.begin() + 242), "X" + std::string(23, ' '));
    EXPECT_EQ(Bytes(b.begin() + 1799, b.end()), Bytes(20, 0));
}

TEST_F(StammSatzTest, ClientModeTouchesNothing)
{
    const int16_t wp = neu("CLI");
    // Copies are switched on so that the missing stamm.dat below is due to client mode and not to
    // this setting.
    tix::AlteVersionenSichern = 1;
    core::fs::ReplaceFile(pfad(wp, "stamm33.dat"), "alt");
    int pumps = 0;
    core::SetEventPump([&] { ++pumps; });
    tix::ServerModus = 2;
    tix::schreib_ordner(wp);
    EXPECT_EQ(core::fs::ReadBytes(pfad(wp, "stamm33.dat")).value_or(""), "alt");
    EXPECT_FALSE(core::fs::Exists(pfad(wp, "stamm.dat")));
    // No messages were processed either, so the writer leaves in client mode before it gets to
    // that step.
    EXPECT_EQ(pumps, 0);

    tix::ServerModus = 1;  // the server writes as a normal instance does
    tix::schreib_ordner(wp);
    EXPECT_EQ(core::fs::FileSize(pfad(wp, "stamm33.dat")), static_cast<int64_t>(tix::kStammSatzBytes));
}

// A save of an unchanged record leaves the file as it is (no new file put in its place); a
// changed record, or a file with other bytes, is written.
TEST_F(StammSatzTest, UnchangedRecordIsNotRewritten)
{
    const int16_t wp = neu("GLEICH");
    const std::string datei = pfad(wp, "stamm33.dat");
    tix::schreib_ordner(wp);
    const auto erst = core::fs::ReadBytes(datei);
    ASSERT_TRUE(erst);
    auto gepackt = [&] {
        const auto b = tix::PackStammSatz(wp);
        return std::string(b.begin(), b.end());
    };
    // Replacing a file puts a new one in its place, which shows as a new inode number; equal
    // contents alone could not reveal a needless write. The result is 0 when there is no file.
    auto inode = [&] {
        struct stat st {};
        return ::stat(datei.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const ino_t vorher = inode();
    tix::schreib_ordner(wp);
    EXPECT_EQ(inode(), vorher);
    EXPECT_EQ(core::fs::ReadBytes(datei), erst);

    tix::WPTabelle[wp].TickZeiger += 1;
    tix::schreib_ordner(wp);
    EXPECT_NE(inode(), vorher);
    EXPECT_NE(core::fs::ReadBytes(datei), erst);
    EXPECT_EQ(core::fs::ReadBytes(datei).value_or(""), gepackt());

    // Same length, other bytes on disk: written back.
    std::string anders = core::fs::ReadBytes(datei).value_or("");
    // Flipping one bit keeps the length, so the writer can notice the change only by comparing
    // contents.
    anders[0] = static_cast<char>(anders[0] ^ 1);
    core::fs::ReplaceFile(datei, anders);
    tix::schreib_ordner(wp);
    EXPECT_EQ(core::fs::ReadBytes(datei).value_or(""), gepackt());
}

// Short forms are limited to 32000, the full values stand unchanged beside them.
TEST_F(StammSatzTest, ShortFormsLimitedTo32000)
{
    using namespace tix;
    vxtest::Geometrie g;
    g.tickKapazitaet = 40000;
    const int16_t wp = neu("BIG", g);
    // One above the limit, whereas the 31999 below is under it and has to be stored unchanged in
    // both forms.
    WPTabelle[wp].TickZeiger = 32001;
    IntervallTabelle[2][wp].Kapazitaet = 50000;
    IntervallTabelle[2][wp].Zeiger = 45000;
    GDTabelle[4][wp].Ticks = 40000;
    GDTabelle[4][wp].Start = 31999;
    const Bytes b = gespeichert(wp);
    EXPECT_EQ(get<int32_t>(b, 310), 40000);
    EXPECT_EQ(get<int16_t>(b, 43), 32000);
    EXPECT_EQ(get<int32_t>(b, 314), 32001);
    EXPECT_EQ(get<int16_t>(b, 45), 32000);
    EXPECT_EQ(get<int16_t>(b, 76), 32000);
    EXPECT_EQ(get<int16_t>(b, 78), 32000);
    EXPECT_EQ(get<int32_t>(b, 412), 50000);
    EXPECT_EQ(get<int32_t>(b, 424), 45000);
    // 176 is the short block of k = 4 (134 + 3 * 14), and 372 below is its long block (318 + 3 *
    // 18).
    EXPECT_EQ(get<int16_t>(b, 176 + 2), 32000);
    EXPECT_EQ(get<int16_t>(b, 176 + 4), 31999);
    EXPECT_EQ(get<int32_t>(b, 372 + 2), 40000);
}

TEST_F(StammSatzTest, IntervalMinutesRoundedHalfToEven)
{
    using namespace tix;
    struct Fall {
        float minuten;
        int16_t gespeichert;
    };
    // A half goes to the even neighbour: 7.5 gives 8, but 2.5 gives 2 and 0.5 gives 0. The other
    // values round to the nearest number.
    const Fall faelle[] = {{7.5f, 8}, {2.5f, 2}, {0.5f, 0}, {1.5f, 2}, {60.0f, 60}, {7.4f, 7}, {9.6f, 10}};
    const int16_t wp = neu("MIN");
    for (const Fall& f : faelle) {
        for (int k = 1; k <= 3; ++k) IntervallTabelle[k][wp].IntervallMinuten = f.minuten;
        const Bytes b = PackStammSatz(wp);
        // The minutes are 22 bytes into each interval block: 47 + 22, 76 + 22 and 105 + 22.
        for (size_t off : {69u, 98u, 127u}) EXPECT_EQ(get<int16_t>(b, off), f.gespeichert) << f.minuten << " at " << off;
    }
}

TEST_F(StammSatzTest, ReservedAndBarsPerDayFieldsAreZero)
{
    using namespace tix;
    const int16_t wp = neu("RES");
    // The values in memory must differ from 0, otherwise the zeros found in the file would prove
    // nothing.
    for (int k = 1; k <= 3; ++k) ASSERT_NE(IntervallTabelle[k][wp].BarsJeTag, 0);
    const Bytes b = gespeichert(wp);
    // The first three offsets are the bars per day of the intervals (block start + 24); 442 and
    // 497 are gaps between fields.
    for (size_t off : {71u, 100u, 129u, 442u, 497u}) EXPECT_EQ(get<int16_t>(b, off), 0) << off;
    for (size_t off : {73u, 102u, 131u}) EXPECT_EQ(Bytes(b.begin() + off, b.begin() + off + 3), Bytes(3, 0)) << off;
    EXPECT_EQ(get<int16_t>(b, 274), 512);
}

TEST_F(StammSatzTest, DayVolumeFromQuoteRowUnlessZero)
{
    using namespace tix;
    struct Fall {
        float zeile, satz, gespeichert;
    };
    // Only a row volume of exactly 0 falls back to the record's own value; a negative one counts
    // as present, so -5 is stored and not 3.
    const Fall faelle[] = {{0.0f, 1234.5f, 1234.5f}, {800.0f, 1234.5f, 800.0f}, {-5.0f, 3.0f, -5.0f}, {0.0f, 0.0f, 0.0f}};
    const int16_t wp = neu("VOL");
    for (const Fall& f : faelle) {
        KurszeilenTabelle[wp].GVol = f.zeile;
        WPTabelle[wp].TagesVolumen = f.satz;
        EXPECT_EQ(get<float>(gespeichert(wp), 491), f.gespeichert) << f.zeile << " / " << f.satz;
        EXPECT_EQ(WPTabelle[wp].TagesVolumen, f.satz);  // memory keeps its own value
    }
}

TEST_F(StammSatzTest, OldVersionCopyOnlyWhenEveryRingFitsShortForm)
{
    using namespace tix;
    struct Fall {
        int32_t kap[4];
        bool kopie;
    };
    // 32000 still fits and 32001 does not, and a single interval ring that is too large is enough
    // to prevent the copy. Element 0 is a placeholder.
    const Fall faelle[] = {
        {{0, 100, 50000, 200}, false},
        {{0, 100, 200, 50000}, false},
        {{0, 32001, 200, 300}, false},
        {{0, 32000, 32000, 32000}, true},
        {{0, 100, 200, 300}, true},
    };
    AlteVersionenSichern = 1;
    int nr = 0;
    for (const Fall& f : faelle) {
        // A new security for each case, so a stamm.dat or a log line left by an earlier case
        // cannot be taken for a result of this one.
        const int16_t wp = neu("ALT" + std::to_string(++nr));
        for (int k = 1; k <= 3; ++k) IntervallTabelle[k][wp].Kapazitaet = f.kap[k];
        const std::string zeile = "Keine Alte Version generierbar: " + OrdnerVonWP(wp);
        schreib_ordner(wp);
        ASSERT_TRUE(core::fs::Exists(pfad(wp, "stamm33.dat")));
        EXPECT_EQ(core::fs::Exists(pfad(wp, "stamm.dat")), f.kopie) << nr;
        EXPECT_EQ(logCount(zeile), f.kopie ? 0 : 1) << nr;
        if (f.kopie) {
            EXPECT_EQ(core::fs::ReadBytes(pfad(wp, "stamm.dat")), core::fs::ReadBytes(pfad(wp, "stamm33.dat")));
        }
    }
    // These rings fit the short form, so the missing copy is now due to the setting alone.
    AlteVersionenSichern = 0;
    const int16_t wp = neu("OHNE");
    schreib_ordner(wp);
    EXPECT_FALSE(core::fs::Exists(pfad(wp, "stamm.dat")));
}

// The record is complete before pending messages run once; what they change is not written.
TEST_F(StammSatzTest, RecordBuiltBeforeMessagesRunOnce)
{
    const int16_t wp = neu("PUMP");
    int pumps = 0;
    // Runs in the middle of the save. The ticker changed here must not reach the file, and the
    // file must not exist yet: packing comes first, then messages, then the write.
    core::SetEventPump([&] {
        ++pumps;
        tix::WPTabelle[wp].Ticker = "GEAENDERT";
        EXPECT_FALSE(core::fs::Exists(pfad(wp, "stamm33.dat")));
    });
    const Bytes b = gespeichert(wp);
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(std::string(b.begin() + 218, b.begin() + 222), "PUMP");
}

TEST_F(StammSatzTest, FailedStepsAreLoggedAndLeaveOldFile)
{
    using namespace tix;
    // A missing folder: one line with folder, blank and error text; nothing created.
    const int16_t weg = neu("WEG");
    // Points the security at a folder that does not exist; the writer must report this and not
    // create the folder.
    WPOrdner[weg] = folder() + "GIBTSNICHT";
    schreib_ordner(weg);
    ASSERT_NE(core::LastTrappedError(), 0);
    EXPECT_EQ(logCount("F:schreib_ordner"), 1);
    // The folder follows the prefix without a blank; the blank comes between the folder and the
    // error text.
    EXPECT_EQ(logCount("F:schreib_ordner" + folder() + "GIBTSNICHT " + core::errorText(core::LastTrappedError())), 1);
    EXPECT_FALSE(core::fs::Exists(folder() + "GIBTSNICHT"));

    // The old-version copy fails, the master record is written all the same.
    const int16_t wp = neu("HALB");
    AlteVersionenSichern = 1;
    // A directory under the name of the copy makes that one step fail while the folder itself
    // stays writable.
    core::fs::MakeDir(pfad(wp, "stamm.dat"));
    schreib_ordner(wp);
    EXPECT_EQ(logCount("F:schreib_ordner" + OrdnerVonWP(wp) + " "), 1);
    EXPECT_EQ(core::fs::FileSize(pfad(wp, "stamm33.dat")), static_cast<int64_t>(kStammSatzBytes));

    // A record that cannot be built (bar length too large for 16 bits) writes nothing.
    core::fs::ReplaceFile(pfad(wp, "stamm33.dat"), "vorher");
    AlteVersionenSichern = 0;
    // A million minutes exceeds the 16-bit maximum of 32767, so packing fails with an overflow.
    // Since packing precedes any file access, the old contents "vorher" survive.
    IntervallTabelle[1][wp].IntervallMinuten = 1e6f;
    schreib_ordner(wp);
    EXPECT_EQ(core::LastTrappedError(), core::err::Ueberlauf);
    EXPECT_EQ(core::fs::ReadBytes(pfad(wp, "stamm33.dat")).value_or(""), "vorher");

    // Trapping off: the error reaches the caller.
    core::FehlerZeigen2 = 1;
    EXPECT_THROW(schreib_ordner(weg), core::RuntimeError);
    // This is a global switch; left on, it would make errors in later tests throw instead of being
    // trapped and logged.
    core::FehlerZeigen2 = 0;
}

// A run that asks for one write per security: its saves only note the security; each noted one is
// built once after the run (one pump each), as its record then stands; one never saved stays as it
// was. A plain gathered run builds every save as the record was when it was made.
TEST_F(StammSatzTest, AGatheredRunOfOneWriteEachWritesEverySavedSecurityOnceAsItStandsAtTheEnd)
{
    using namespace tix;
    const int16_t a = neu("ERSTES");
    const int16_t b = neu("ZWEITES");
    const int16_t c = neu("UNBERUEHRT");
    for (const int16_t wp : {a, b, c}) schreib_ordner(wp);
    const auto stand = [&](int16_t wp) { return record1(wp, "stamm33.dat"); };
    const Bytes cVorher = stand(c);
    // The first pass writes once per security, the second builds every save. Both start from the
    // same saved state, which the end of the loop restores.
    for (const bool einmal : {true, false}) {
        int gebaut = 0;
        int32_t zeigerA = WPTabelle[a].TickZeiger;
        core::SetEventPump([&] { ++gebaut; });
        StammSicherungenGesammelt([&] {
            for (int runde = 0; runde < 3; ++runde) {
                WPTabelle[a].TickZeiger = ++zeigerA;
                schreib_ordner(a);
                schreib_ordner(b);
            }
            // Changed after its last save inside the run.
            WPTabelle[a].TickZeiger = zeigerA + 100;
        }, einmal);
        core::SetEventPump({});
        // Two securities built once, or three rounds of two saves. The saves of b count as well
        // although its record never changes, so messages are processed even when the file then
        // needs no rewrite.
        EXPECT_EQ(gebaut, einmal ? 2 : 6) << einmal;
        EXPECT_EQ(get<int32_t>(stand(a), 314), einmal ? zeigerA + 100 : zeigerA) << einmal;
        EXPECT_EQ(stand(b), tix::PackStammSatz(b)) << einmal;
        EXPECT_EQ(stand(c), cVorher) << einmal;
        WPTabelle[a].TickZeiger = zeigerA;
    }
    // Outside any run a save writes at once again.
    WPTabelle[a].TickZeiger += 7;
    // Expecting the new value right after the call shows that the gathering ended with the run.
    schreib_ordner(a);
    EXPECT_EQ(get<int32_t>(stand(a), 314), WPTabelle[a].TickZeiger);
}

// A longer file keeps what lies past record 1.
TEST_F(StammSatzTest, BytesPastRecordOneKept)
{
    const int16_t wp = neu("LANG");
    core::fs::ReplaceFile(pfad(wp, "stamm33.dat"), std::string(tix::kStammSatzBytes, 'a') + "TAIL");
    tix::schreib_ordner(wp);
    const std::string alles = core::fs::ReadBytes(pfad(wp, "stamm33.dat")).value_or("");
    ASSERT_EQ(alles.size(), tix::kStammSatzBytes + 4);
    EXPECT_EQ(alles.substr(tix::kStammSatzBytes), "TAIL");
    // The old record held nothing but the letter a, so 512 at this offset shows that record 1 was
    // really rewritten and not just the tail kept.
    EXPECT_EQ(get<int16_t>(Bytes(alles.begin(), alles.end()), 274), 512);
}

// Whatever stood in the file before, the save leaves record 1 as packed and the bytes past
// it as they were; only a file that holds exactly that already is not replaced.
TEST_F(StammSatzTest, SaveOverEveryKindOfOldFile)
{
    const int16_t wp = neu("ALT");
    const std::string datei = pfad(wp, "stamm33.dat");
    const auto b = tix::PackStammSatz(wp);
    const std::string satz(b.begin(), b.end());
    std::string anders = satz;
    // Byte 5 lies inside the nickname; one flipped bit gives a different record of the same
    // length.
    anders[5] = static_cast<char>(anders[5] ^ 1);
    struct Fall {
        const char* name;
        // An empty string means a file of length 0, which is a different case from having no file.
        std::optional<std::string> vorher;  // nullopt = no file
        std::string nachher;
        bool ersetzt;
    };
    const Fall faelle[] = {
        {"missing", std::nullopt, satz, true},
        {"empty", std::string(), satz, true},
        {"shorter", std::string("vorher"), satz, true},
        {"one byte short", satz.substr(0, satz.size() - 1), satz, true},
        {"the same", satz, satz, false},
        {"same length, other bytes", anders, satz, true},
        {"longer, same record", satz + "TAIL", satz + "TAIL", false},
        {"longer, other record", anders + "TAIL", satz + "TAIL", true},
    };
    auto inode = [&] {
        struct stat st {};
        return ::stat(datei.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    for (const Fall& f : faelle) {
        // Each case starts without a file. If none is put back, inode() gives 0, so a newly
        // created file also counts as replaced.
        core::fs::Remove(datei);
        if (f.vorher) core::fs::ReplaceFile(datei, *f.vorher);
        const ino_t vorher = inode();
        tix::schreib_ordner(wp);
        EXPECT_EQ(core::fs::ReadBytes(datei).value_or("<fehlt>"), f.nachher) << f.name;
        EXPECT_EQ(inode() != vorher, f.ersetzt) << f.name;
    }
    // None of the old states, a missing or shortened file included, may be treated as an error.
    EXPECT_EQ(logCount("F:schreib_ordner"), 0);
}

// Unpack gives back what Pack stored, and packing the unpacked record gives the same bytes.
TEST_F(StammSatzTest, UnpackReadsBackWhatPackStored)
{
    using namespace tix;
    // This overload takes the parts as arguments, so the round trip does not depend on the global
    // tables.
    WPSatz s;
    s.Art = 1;
    s.Nickname = "Nick";
    s.Bezeichnung = "Bär & Co";
    s.StartMinuten = 540;
    s.DauerMinuten = 480;
    s.TickKapazitaet = 40000;
    s.TickZeiger = 39999;
    s.Ticker = "ABC";
    s.Kursmultiplikator = 2.5f;
    s.SkalaBis = 77;
    s.Optionen = 1 << 12;
    s.Zeitzonen.ZAnzahl = 1;
    s.Zeitzonen.Zone[0].ZKInt[2] = 7.5f;
    IntervallSatz iv[4];
    // Filled in member order; the final 16 is the bars per day, which packing drops, so it reads
    // back as 0 below.
    iv[3] = {50000, 49999, 45001.375, 45000, 2, 30.0f, 16};
    GDSatz gd[6];
    gd[5] = {3, 40000, 35000, 1.5f, 2.5f, 1000};
    const LimitSatz limit{10.5f, 9.5f, 1};
    const Bytes b = PackStammSatz(s, iv, gd, limit, 66.0f);

    WPSatz r;
    IntervallSatz riv[4];
    GDSatz rgd[6];
    LimitSatz rl;
    EXPECT_EQ(UnpackStammSatz(b, r, riv, rgd, rl), 512);
    EXPECT_EQ(r.Nickname, "Nick");
    EXPECT_EQ(r.Bezeichnung, "Bär & Co");
    EXPECT_EQ(r.BisTicker, "");  // never assigned
    EXPECT_EQ(r.StartMinuten, 540);
    // 40000 is above the 32000 limit of the short form, so getting it back shows that reading uses
    // the 32-bit field.
    EXPECT_EQ(r.TickKapazitaet, 40000);
    EXPECT_EQ(r.TickZeiger, 39999);
    EXPECT_EQ(r.TagesVolumen, 66.0f);
    EXPECT_EQ(r.Zeitzonen.Zone[0].ZKInt[2], 7.5f);
    EXPECT_EQ(riv[3].Kapazitaet, 50000);
    EXPECT_EQ(riv[3].Zeiger, 49999);
    EXPECT_EQ(riv[3].Basis, 45001.375);
    EXPECT_EQ(riv[3].IntervallMinuten, 30.0f);
    EXPECT_EQ(riv[3].BarsJeTag, 0);
    EXPECT_EQ(rgd[5].Menge, 3);
    EXPECT_EQ(rgd[5].Ticks, 40000);
    EXPECT_EQ(rgd[5].Start, 35000);
    EXPECT_EQ(rgd[5].Faktor, 1000);
    EXPECT_EQ(rl.Zielkurs, 10.5f);
    EXPECT_EQ(rl.AlarmAn, 1);
    // The bars per day lost on the way do not matter here, since they are stored as 0 in both
    // records. The day volume has to be passed separately, as it is an argument of its own.
    EXPECT_EQ(firstDifference(PackStammSatz(r, riv, rgd, rl, r.TagesVolumen), b), -1);

    // A short record reads as zero-filled.
    WPSatz k;
    IntervallSatz kiv[4];
    GDSatz kgd[6];
    LimitSatz kl;
    // 219 bytes end just after the first ticker byte. The duration at 35 is inside, but 274 and
    // 310 are not, so the result and the tick capacity are 0; the short capacity at 43 is not used
    // as a substitute.
    EXPECT_EQ(UnpackStammSatz(std::span<const uint8_t>(b.data(), 219), k, kiv, kgd, kl), 0);
    EXPECT_EQ(k.DauerMinuten, 480);
    EXPECT_EQ(k.TickKapazitaet, 0);
}

TEST_F(StammSatzTest, LimitTableKeepsEntriesWhenResized)
{
    tix::DimensioniereLimits(3);
    tix::LimitTabelle[3] = {1.0f, 2.0f, 1};
    tix::DimensioniereLimits(10);
    // Sized for 10 securities plus the unused element 0, which is also the one entry left after
    // the reset.
    ASSERT_EQ(tix::LimitTabelle.size(), 11u);
    EXPECT_EQ(tix::LimitTabelle[3].AlarmAn, 1);
    tix::ResetLimits();
    EXPECT_EQ(tix::LimitTabelle.size(), 1u);
}

}  // namespace
