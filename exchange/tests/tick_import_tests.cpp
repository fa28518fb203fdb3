// The tick import: the merge by time with its tolerance, the capacity cut, ticks of the intake
// that arrive meanwhile, sections and their securities, the protocol lines, and a ring that
// cannot be built.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/list_control.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/testing/write_faults.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/tests/exchange_test_support.h"
#include "exchange/tick_export.h"
#include "exchange/tick_import.h"
#include "formats/qvt_satz.h"

using namespace exchangetest;

namespace {

constexpr double kTag = 45356.0;
// Times on binary fractions of a day, so that the tolerance bounds compare exactly.
double T(int k) { return kTag + 0.25 + k / 1024.0; }
constexpr double kU = 1 / 1024.0;

struct Sektion {
    std::string name;
    std::vector<formats::QvtSatz> ticks;
};

formats::QvtSatz Q(int k, float kurs, float volumen = 1) { return {kurs, volumen, T(k), kurs - 1, kurs + 1}; }

std::string QvtBytes(const std::vector<Sektion>& sektionen)
{
    std::string b;
    std::array<uint8_t, 24> s{};
    for (const auto& sek : sektionen) {
        formats::PackQvtSatz({}, s);
        b.append(s.begin(), s.end());
        b += formats::QvtNamensSatz(sek.name);
        for (const auto& q : sek.ticks) {
            formats::PackQvtSatz(q, s);
            b.append(s.begin(), s.end());
        }
    }
    return b;
}

class TickImportTest : public ExchangeTest {
protected:
    void TearDown() override
    {
        core::SetEventPump(nullptr);
        tix::tickimport_hooks::Linientickcheck = nullptr;
        ExchangeTest::TearDown();
    }
    int16_t Wp(const std::string& name, int32_t kap, int16_t bidAsk = 1)
    {
        vxtest::Geometrie g;
        g.tickKapazitaet = kap;
        g.bidAsk = bidAsk;
        return NeuesWertpapier(name, g);
    }
    // Ticks k with price p into the ring, each with its bid p - 0.5 and ask p + 0.5.
    static void Ringticks(int16_t wp, const std::vector<std::pair<int, float>>& ticks)
    {
        for (const auto& [k, p] : ticks) {
            tix::schreib_trade2(wp, tix::TickSatz{p, 2, T(k)});
            tix::schreib_bidask(wp, tix::WPTabelle[wp].TickZeiger, tix::BidAskSatz{p - 0.5f, p + 0.5f, T(k)});
        }
    }
    // Slot contents of a ring file, 1..kap.
    static std::vector<tix::TickSatz> Slots(const std::string& datei, int32_t kap)
    {
        core::RecordFile f(datei, tix::kTickSatzBytes, core::RecordFile::Mode::Read);
        std::vector<tix::TickSatz> s(static_cast<std::size_t>(kap) + 1);
        std::array<uint8_t, 16> b{};
        for (int32_t i = 1; i <= kap; ++i) {
            f.read(i, b);
            s[static_cast<std::size_t>(i)] = tix::UnpackTickSatz(b);
        }
        return s;
    }
    // The prices of the ring from its oldest tick to the pointer, empty slots left out.
    static std::vector<float> Kurse(int16_t wp)
    {
        const int32_t kap = tix::WPTabelle[wp].TickKapazitaet, p = tix::WPTabelle[wp].TickZeiger;
        const auto s = Slots(tix::TickDateiName(wp), kap);
        std::vector<float> k;
        if (p == 0) return k;
        const int32_t aeltester = s[static_cast<std::size_t>(p % kap + 1)].Datum != 0 ? p % kap + 1 : 1;
        for (int32_t i = aeltester;; i = i % kap + 1) {
            if (s[static_cast<std::size_t>(i)].Kurs != 0) k.push_back(s[static_cast<std::size_t>(i)].Kurs);
            if (i == p) break;
        }
        return k;
    }
    void Importiere(const std::vector<Sektion>& sektionen, double u = kU, const std::string& datei = "in.qvt",
                    int16_t nachDateiname = 0)
    {
        writeFile(datei, QvtBytes(sektionen));
        tix::TickImport(folder() + datei, u, protokoll, namen, nachDateiname);
    }
    bool ProtokollHat(const std::string& zeile) const
    {
        for (const auto& z : protokoll.items())
            if (z == zeile) return true;
        return false;
    }

    tix::PlainList protokoll, namen;
};

// Ring ticks at 10..50 (prices 1..5); the import's ticks and tolerance decide which stay.
TEST_F(TickImportTest, ImportedTicksReplaceRingTicksWithinTheToleranceBothBoundsIncluded)
{
    const struct {
        const char* fall;
        std::vector<formats::QvtSatz> import;
        double u;
        std::vector<float> ring;
    } faelle[] = {
        {"one tick, u both sides", {Q(30, 33)}, 10 * kU, {1, 33, 5}},
        {"u = 0: only the same time", {Q(30, 33)}, 0, {1, 2, 33, 4, 5}},
        {"between ring ticks", {Q(25, 33)}, 0, {1, 2, 33, 3, 4, 5}},
        {"all earlier", {Q(1, 91), Q(2, 92)}, kU, {91, 92, 1, 2, 3, 4, 5}},
        {"all later", {Q(60, 96), Q(70, 97)}, kU, {1, 2, 3, 4, 5, 96, 97}},
        {"two in a row", {Q(20, 22), Q(40, 44)}, 0, {1, 22, 3, 44, 5}},
        {"time 0 skipped, volume 0 kept", {{88, 1, 0, 0, 0}, Q(30, 33, 0)}, 0, {1, 2, 33, 4, 5}},
    };
    for (const auto& f : faelle) {
        const int16_t wp = Wp(std::string("W") + std::to_string(tix::WPAnzahl[0] + 1), 20);
        Ringticks(wp, {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}});
        Importiere({{"W" + std::to_string(wp), f.import}}, f.u);
        EXPECT_EQ(Kurse(wp), f.ring) << f.fall;
        EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, static_cast<int32_t>(f.ring.size())) << f.fall;
        EXPECT_EQ(tix::ImportAbbruch, 0);
    }
}

TEST_F(TickImportTest, BidAndAskFollowTheirTicksAndImportedTicksBringTheirOwn)
{
    const int16_t wp = Wp("BASF", 10);
    Ringticks(wp, {{10, 1}, {20, 2}});
    Importiere({{"BASF", {Q(15, 7, 0)}}}, 0);
    const auto ticks = Slots(tix::TickDateiName(wp), 10);
    const auto ba = Slots(tix::BidAskDateiName(wp), 10);
    // Slot 2 is the imported tick: its volume 0 kept, its own bid and ask, its time.
    EXPECT_EQ(ticks[2].Kurs, 7.0f);
    EXPECT_EQ(ticks[2].Volumen, 0.0f);
    EXPECT_EQ(ba[2].Kurs, 6.0f);
    EXPECT_EQ(ba[2].Volumen, 8.0f);
    EXPECT_EQ(ba[2].Datum, T(15));
    EXPECT_EQ(ba[3].Kurs, 1.5f);  // the ring tick at 20 with its bid
    EXPECT_EQ(ticks[4].Datum, 0.0);
}

TEST_F(TickImportTest, AnEmptyRingTakesTheSectionAndAnEmptySectionKeepsTheRing)
{
    const int16_t leer = Wp("LEER", 10);
    const int16_t voll = Wp("VOLL", 10);
    // A wrapped ring: twelve ticks into ten slots, the oldest at slot 3.
    std::vector<std::pair<int, float>> zwoelf;
    for (int i = 1; i <= 12; ++i) zwoelf.push_back({i * 10, static_cast<float>(i)});
    Ringticks(voll, zwoelf);
    ASSERT_EQ(tix::WPTabelle[voll].TickZeiger, 2);
    Importiere({{"LEER", {Q(1, 11), Q(2, 12)}}, {"VOLL", {}}});
    EXPECT_EQ(Kurse(leer), (std::vector<float>{11, 12}));
    // Rewritten in time order from slot 1.
    EXPECT_EQ(Kurse(voll), (std::vector<float>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(tix::WPTabelle[voll].TickZeiger, 10);
    EXPECT_EQ(Slots(tix::TickDateiName(voll), 10)[1].Kurs, 3.0f);
    EXPECT_EQ(namen.items(), (std::vector<std::string>{"LEER" + std::string(20, ' '), "VOLL" + std::string(20, ' ')}));
}

TEST_F(TickImportTest, TheCutKeepsTheNewestTicksThatFit)
{
    const int16_t wp = Wp("CUT", 150);
    std::vector<std::pair<int, float>> ring;
    for (int i = 1; i <= 140; ++i) ring.push_back({i, static_cast<float>(i)});
    Ringticks(wp, ring);
    std::vector<formats::QvtSatz> neu;
    for (int i = 1; i <= 60; ++i) neu.push_back(Q(200 + i, static_cast<float>(1000 + i)));
    Importiere({{"CUT", neu}});
    const auto k = Kurse(wp);
    ASSERT_EQ(k.size(), 150u);
    EXPECT_EQ(k.front(), 51.0f);
    EXPECT_EQ(k.back(), 1060.0f);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 150);
}

// Ring blocks that lie wholly before the first imported tick are copied as they are: the
// result equals the tick-by-tick merge, and an empty slot inside such a block stays empty.
TEST_F(TickImportTest, WholeBlocksBeforeTheImportAreCopiedAsTheyLie)
{
    const int16_t wp = Wp("BLK", 1000);
    std::vector<std::pair<int, float>> ring;
    for (int i = 1; i <= 450; ++i) ring.push_back({i, static_cast<float>(i)});
    Ringticks(wp, ring);
    // An empty slot inside the second block.
    {
        core::RecordFile f(tix::TickDateiName(wp), tix::kTickSatzBytes);
        std::array<uint8_t, 16> b{};
        f.write(150, b);
    }
    Importiere({{"BLK", {Q(420, 4200), Q(600, 6000)}}}, 5 * kU);
    std::vector<float> erwartet;
    for (int i = 1; i <= 414; ++i)
        if (i != 150) erwartet.push_back(static_cast<float>(i));
    erwartet.push_back(4200);
    for (int i = 426; i <= 450; ++i) erwartet.push_back(static_cast<float>(i));
    erwartet.push_back(6000);
    EXPECT_EQ(Kurse(wp), erwartet);
    // The empty slot kept its place: the pointer counts it.
    EXPECT_EQ(Slots(tix::TickDateiName(wp), 1000)[150].Datum, 0.0);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, static_cast<int32_t>(erwartet.size()) + 1);
}

// The intake writes ticks while the import yields: into the oldest slots, one of them in a ring
// block the import has not read yet. The overwritten ticks count as gone, the new ones follow
// the imported data once each, and the pointer wraps to 1 after the capacity.
TEST_F(TickImportTest, TicksOfTheIntakeDuringTheImportComeAfterItEachOnce)
{
    const int16_t wp = Wp("LIVE", 200);
    std::vector<std::pair<int, float>> ring;
    for (int i = 1; i <= 298; ++i) ring.push_back({i, static_cast<float>(i)});
    Ringticks(wp, ring);  // slots 1..98 hold 201..298, slots 99..200 hold 99..200
    ASSERT_EQ(tix::WPTabelle[wp].TickZeiger, 98);
    bool geschrieben = false;
    core::SetEventPump([&] {
        if (geschrieben) return;
        geschrieben = true;
        Ringticks(wp, {{1001, 1001}, {1002, 1002}, {1003, 1003}});
    });
    Importiere({{"LIVE", {Q(500, 500), Q(501, 501)}}});
    core::SetEventPump(nullptr);
    ASSERT_TRUE(geschrieben);
    std::vector<float> erwartet;
    for (int i = 104; i <= 298; ++i) erwartet.push_back(static_cast<float>(i));
    for (float k : {500.0f, 501.0f, 1001.0f, 1002.0f, 1003.0f}) erwartet.push_back(k);
    EXPECT_EQ(Kurse(wp), erwartet);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 3);
    EXPECT_EQ(Slots(tix::BidAskDateiName(wp), 200)[2].Kurs, 1001.5f);
    EXPECT_TRUE(ProtokollHat(" 98-> 101"));
    EXPECT_TRUE(ProtokollHat("TPTR-> 3"));
}

TEST_F(TickImportTest, ASectionReachesEveryMatchingSecurityAndUnknownNamesAreSkipped)
{
    const int16_t a = Wp("RWE", 10);
    const int16_t b = Wp("RWE2", 10);
    tix::WPTabelle[b].LorbaneTicker = "*XX:RWE";
    const int16_t c = Wp("EON", 10);
    tix::WPTabelle[c].BisTransTicker = "eon.etr";
    Ringticks(a, {{10, 1}});
    Ringticks(b, {{30, 3}});
    // With the match by the Lorbane ticker on, the file name's part before "_" names RWE2 too:
    // both receive the section, each merged from its first tick.
    Importiere({{"RWE", {Q(20, 2)}}}, kU, "xx:rwe_1.qvt", -1);
    EXPECT_EQ(Kurse(a), (std::vector<float>{1, 2}));
    EXPECT_EQ(Kurse(b), (std::vector<float>{2, 3}));
    EXPECT_TRUE(ProtokollHat(" 1 RWE " + std::string(20, ' ')));
    EXPECT_TRUE(ProtokollHat(" 2 RWE2 " + std::string(20, ' ')));

    // Without it only the import ticker and the b.i.s Trans ticker (any case) match; a name no
    // security has is listed and its ticks skipped.
    Importiere({{"UNBEKANNT", {Q(5, 5)}}, {"EON.ETR  ", {Q(1, 9)}}, {"RWE", {Q(40, 4)}}});
    EXPECT_EQ(Kurse(a), (std::vector<float>{1, 2, 4}));
    EXPECT_EQ(Kurse(b), (std::vector<float>{2, 3}));
    EXPECT_EQ(Kurse(c), (std::vector<float>{9}));
    EXPECT_TRUE(ProtokollHat("UNBEKANNT" + std::string(15, ' ') + "? "));

    // The Lorbane ticker itself is compared as it stands, its "*" included.
    Importiere({{"*XX:RWE", {Q(50, 6)}}, {"*xx:rwe", {Q(60, 7)}}}, kU, "in.qvt", -1);
    EXPECT_EQ(Kurse(b), (std::vector<float>{2, 3, 6}));
    EXPECT_EQ(Kurse(a), (std::vector<float>{1, 2, 4}));
}

TEST_F(TickImportTest, TheProtocolTellsEachStepAndTheDrawingObjectsAreChecked)
{
    const int16_t wp = Wp("BASF", 10);
    tix::WPTabelle[wp].Bezeichnung = "BASF SE";
    Ringticks(wp, {{10, 1}, {30, 3}});
    int aufrufe = 0;
    tix::tickimport_hooks::Linientickcheck = [&](int16_t s, int32_t& del, int32_t& kor) {
        EXPECT_EQ(s, wp);
        ++aufrufe;
        del += 1;
        kor += 2;
    };
    Importiere({{"BASF", {Q(20, 2)}}});
    const std::string p = " 1 BASF BASF SE" + std::string(13, ' ');
    // "...." gives way to the first progress line.
    EXPECT_EQ(protokoll.items(),
              (std::vector<std::string>{p, "1.Kurs 0", "Vergleichen: 0" + p, "z: 0", "Umkopieren:" + p,
                                        "umkop: 0 0", "umkop: 0 0", "TPTR-> 3", "Linien testen: ", " Del: 1Kor: 2",
                                        "Ende 0"}));
    EXPECT_EQ(protokoll.selected(), protokoll.count() - 1);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_TRUE(LogEnthaelt("neue Ticks anhängen"));
    EXPECT_TRUE(LogEnthaelt("TDImport"));
}

TEST_F(TickImportTest, MissingFilesAndFilesWithoutSectionsEndAtOnce)
{
    tix::ImportAbbruch = -1;
    tix::TickImport(folder() + "fehlt.qvt", kU, protokoll, namen, 0);
    EXPECT_EQ(protokoll.items(), (std::vector<std::string>{"Ende 0"}));
    EXPECT_EQ(tix::ImportAbbruch, 0);
    std::array<uint8_t, 24> s{};
    formats::PackQvtSatz(Q(1, 5), s);
    writeFile("ohne.qvt", std::string(s.begin(), s.end()));
    tix::TickImport(folder() + "ohne.qvt", kU, protokoll, namen, 0);
    EXPECT_EQ(protokoll.items(), (std::vector<std::string>{"Ende 0"}));
    EXPECT_TRUE(namen.items().empty());
}

TEST_F(TickImportTest, AStopRequestEndsTheImportAfterTheSecurityItHits)
{
    const int16_t a = Wp("AAA", 10);
    const int16_t b = Wp("BBB", 10);
    core::SetEventPump([] { tix::ImportAbbruch = -1; });
    Importiere({{"AAA", {Q(1, 1)}}, {"BBB", {Q(1, 1)}}});
    core::SetEventPump(nullptr);
    EXPECT_EQ(Kurse(a), (std::vector<float>{1}));
    EXPECT_TRUE(Kurse(b).empty());
    EXPECT_EQ(protokoll.items().back(), "abgebrochen");
    EXPECT_EQ(tix::ImportAbbruch, 0);
}

// A new ring that cannot be written whole is not installed: the old ring and its pointer stay,
// the list shows the copy result and the error.
TEST_F(TickImportTest, ARingThatCannotBeBuiltLeavesTheOldOne)
{
    const int16_t wp = Wp("GROSS", 20000);
    Ringticks(wp, {{10, 1}, {20, 2}});
    const std::string vorher = readFile("GROSS/trades.re2");
    writeFile("in.qvt", QvtBytes({{"GROSS", {Q(15, 7)}}}));
    {
        vxtest::VolleDisk voll(200000);  // room for the work files, not for the 320000-byte ring
        tix::TickImport(folder() + "in.qvt", kU, protokoll, namen, 0);
    }
    EXPECT_EQ(readFile("GROSS/trades.re2"), vorher);
    EXPECT_EQ(tix::WPTabelle[wp].TickZeiger, 2);
    EXPECT_TRUE(ProtokollHat("umkop: 0 3"));
    EXPECT_TRUE(ProtokollHat(core::errorText(core::err::DateiEA)));
    // No work or temporary file is left in the security's folder.
    EXPECT_EQ(core::fs::List(folder() + "GROSS", ".*"), std::vector<std::string>{});
}

// Exported ticks come back: a ring exported to a .QVT file and imported into an empty ring of
// the same ticker gives the same ticks with their bid and ask.
TEST_F(TickImportTest, ExportedTicksComeBackIntoAnEmptyRing)
{
    const int16_t quelle = Wp("SAP", 50);
    std::vector<std::pair<int, float>> ring;
    for (int i = 1; i <= 30; ++i) ring.push_back({i, 100.0f + i * 0.25f});
    Ringticks(quelle, ring);
    tix::BidAskTicksExport = 1;
    ASSERT_EQ(tix::TickExport(0, T(0), T(100), quelle, folder() + "sap.qvt", nullptr, 0, 0), 1);
    tix::BidAskTicksExport = 0;
    tix::WPTabelle[quelle].Ticker = "SAP-ALT";
    const int16_t ziel = Wp("SAPNEU", 50);
    tix::WPTabelle[ziel].Ticker = "SAP";
    tix::TickImport(folder() + "sap.qvt", 0, protokoll, namen, 0);
    EXPECT_EQ(readFile("SAPNEU/trades.re2"), readFile("SAP/trades.re2"));
    EXPECT_EQ(readFile("SAPNEU/trades.bi2"), readFile("SAP/trades.bi2"));
    EXPECT_EQ(tix::WPTabelle[ziel].TickZeiger, 30);
}

}  // namespace
