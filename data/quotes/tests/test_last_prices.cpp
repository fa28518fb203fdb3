// The last-price file merkkurs.da3: its bytes, what a restart on the same day gets back and
// what it must not, the second-call guard; and the periodic save of all master records.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <filesystem>

#include <QLabel>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"
#include "core/status_label.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/securities/stamm_satz.h"
#include "data/testing/quote_folder_test.h"
#include "data/quotes/quote_row.h"

namespace lp_test {

class LastPricesTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        dax = NeuesWertpapier("DAX", Heute());
        vxtest::Geometrie ext;
        ext.art = tix::wpart::Extern;
        extern_ = NeuesWertpapier("EXT", ext);
    }
    void TearDown() override
    {
        tix::hooks::schreib_muster = nullptr;
        tix::L_Uhrzeit = nullptr;
        QuoteFolderTest::TearDown();
    }

    // Rings that reach today, so that the bars in progress have their slots.
    static vxtest::Geometrie Heute()
    {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        return g;
    }
    void fuelleDax()
    {
        using namespace tix;
        KurszeileSatz& z = KurszeilenTabelle[dax];
        z.GVol = 12345;
        z.Last = 101.5f;
        z.High = 102.25f;
        z.Low = 99.75f;
        z.Open = 100;
        AktBalken[1][dax] = {101.75f, 0, 0, 0, 101, 12000, 0};
        AktBalken[2][dax] = {102, 100.5f, 0, 0, 100.25f, 11000, 0};
    }
    void leereTabellen()
    {
        using namespace tix;
        for (auto& z : KurszeilenTabelle) z = KurszeileSatz{};
        // The bars in progress as the start creates them from the rings: 7 of volume in their
        // ticks before any day volume is known.
        for (int k = 1; k <= 3; ++k)
            for (auto& b : AktBalken[k]) b = AktBalkenSatz{0, 0, 0, 0, 0, -7, 0};
    }
    // The volume the bar in progress holds: the day volume since its start.
    static float BalkenVolumen(int k, int16_t wp)
    {
        return tix::KurszeilenTabelle[wp].GVol - tix::AktBalken[k][wp].StartGVol;
    }
    // Written at zeit, read back at lesen after the tables were emptied.
    void schreibUndLies(double zeit, double lesen)
    {
        core::clock::SetFixed(zeit, 1000000);
        tix::schreib_merkkurs();
        leereTabellen();
        core::clock::SetFixed(lesen, 2000000);
        tix::lieskursstand();
    }
    std::string gespeichert(const std::string& name) const
    {
        std::string p = folder() + name;
        std::replace(p.begin(), p.end(), '/', '\\');
        return p;
    }

    int16_t dax = 0, extern_ = 0;
};

TEST_F(LastPricesTest, FileBytesLineByLine)
{
    using namespace tix;
    fuelleDax();
    KurszeilenTabelle[extern_].Last = -0.25f;
    AktBalken[3][extern_].StartGVol = 1.5e-5f;
    schreib_merkkurs();

    const std::string want =
        " 45356.4166666667\r\n"
        "DAX                     ,\"" + gespeichert("DAX") + "\"\r\n"
        " 12345, 0, 0\r\n 101.5\r\n 102.25\r\n 99.75\r\n 100\r\n"
        " 60, 12000, 101.75, 0\r\n 101, 101, 101.75, 0, 0, 345, 0\r\n"
        " 240, 11000, 102, 100.5\r\n 100.25, 100.25, 102, 100.5, 0, 1345, 0\r\n"
        " 480, 0, 0, 0\r\n 0, 0, 0, 0, 0, 12345, 0\r\n"
        "EXT                     ,\"" + gespeichert("EXT") + "\"\r\n"
        " 0, 0, 0\r\n-.25\r\n 0\r\n 0\r\n 0\r\n"
        " 60, 0, 0, 0\r\n 0, 0, 0, 0, 0, 0, 0\r\n"
        " 240, 0, 0, 0\r\n 0, 0, 0, 0, 0, 0, 0\r\n"
        " 480, 1.5E-05, 0, 0\r\n 0, 0, 0, 0, 0,-1.49999996210681E-05, 0\r\n";
    EXPECT_EQ(readFile("merkkurs.da3"), want);
}

TEST_F(LastPricesTest, LockedFlagLeavesTheFileAlone)
{
    tix::MerkkursGesperrt = -1;
    tix::schreib_merkkurs();
    EXPECT_FALSE(core::fs::Exists("merkkurs.da3"));
    writeFile("merkkurs.da3", "alt");
    tix::schreib_merkkurs();
    EXPECT_EQ(readFile("merkkurs.da3"), "alt");
}

TEST_F(LastPricesTest, WithinTheHourRowsAndBarsComeBack)
{
    using namespace tix;
    fuelleDax();
    schreibUndLies(kNow + 5.0 / 1440.0, kNow + 30.0 / 1440.0);
    const KurszeileSatz& z = KurszeilenTabelle[dax];
    EXPECT_EQ(z.GVol, 12345);
    EXPECT_EQ(z.Last, 101.5f);
    EXPECT_EQ(z.High, 102.25f);
    EXPECT_EQ(z.Low, 99.75f);
    EXPECT_EQ(z.Open, 100);
    const AktBalkenSatz& b1 = AktBalken[1][dax];
    EXPECT_EQ(b1.StartGVol, 12000);
    EXPECT_EQ(b1.High, 101.75f);
    EXPECT_EQ(b1.Open, 101);
    EXPECT_EQ(b1.Low, 999999.0f);  // a saved low of 0 means "no low yet"
    EXPECT_EQ(AktBalken[2][dax].Low, 100.5f);
    EXPECT_EQ(AktBalken[2][dax].StartGVol, 11000);
    EXPECT_EQ(logLines().back(), "10:30:00 LKS Z: 0");
}

TEST_F(LastPricesTest, OlderThanAnHourOnlyTheBarsStartVolume)
{
    using namespace tix;
    fuelleDax();
    schreibUndLies(kNow + 5.0 / 1440.0, kNow + 66.0 / 1440.0);
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f);
    // The 240-minute bar of 09:00 to 13:00 is still in progress: only its start volume.
    const AktBalkenSatz& b2 = AktBalken[2][dax];
    EXPECT_EQ(b2.StartGVol, 11000);
    EXPECT_EQ(b2.High, 0);
    EXPECT_EQ(b2.Low, 0);
    EXPECT_EQ(b2.Open, 0);
    // The hour bar the file was written in has ended: the bar keeps the volume of its ticks.
    EXPECT_EQ(BalkenVolumen(1, dax), 7);
}

// The file's bar values belong to the bar in progress only when it was written within that bar:
// those of an earlier bar (the file of a killed program, saved minutes before) stay out, and
// values the bar already holds from the rings are merged, not replaced; of the two volumes, that
// of the ticks and the one the file noted, the bar keeps the larger.
TEST_F(LastPricesTest, OnlyTheBarTheFileWasWrittenInComesBack)
{
    using namespace tix;
    struct Fall {
        const char* was;
        double geschrieben, gelesen;
        AktBalkenSatz vorher;  // interval 1 before the read
        AktBalkenSatz nachher;
        float volumen;         // of the bar after the read
    };
    const AktBalkenSatz leer{0, 0, 0, 0, 0, -7, 0};
    const std::vector<Fall> faelle = {
        {"written in the same bar", kNow + 5.0 / 1440.0, kNow + 20.0 / 1440.0, leer, {101.75f, 999999, 0, 0, 101, 0, 0}, 345},
        {"written in the bar before", kNow - 10.0 / 1440.0, kNow + 20.0 / 1440.0, leer, leer, 7},
        {"merged with the bar's ticks", kNow + 5.0 / 1440.0, kNow + 20.0 / 1440.0, {103, 99, 0, 0, 100.5f, -7, 0},
         {103, 99, 0, 0, 100.5f, 0, 0}, 345},
        {"the ticks hold more than the file", kNow + 5.0 / 1440.0, kNow + 20.0 / 1440.0, {103, 99, 0, 0, 100.5f, -400, 0},
         {103, 99, 0, 0, 100.5f, 0, 0}, 400},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ResetLastPrices();
        fuelleDax();
        core::clock::SetFixed(f.geschrieben, 1000000);
        schreib_merkkurs();
        leereTabellen();
        AktBalken[1][dax] = f.vorher;
        core::clock::SetFixed(f.gelesen, 2000000);
        lieskursstand();
        const AktBalkenSatz& b = AktBalken[1][dax];
        EXPECT_EQ(b.High, f.nachher.High);
        EXPECT_EQ(b.Low, f.nachher.Low);
        EXPECT_EQ(b.Open, f.nachher.Open);
        EXPECT_EQ(BalkenVolumen(1, dax), f.volumen);
        // The rows come back either way, and the 240-minute bar holds both times.
        EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f);
        EXPECT_EQ(AktBalken[2][dax].Low, 100.5f);
    }
}

TEST_F(LastPricesTest, OnlyAFileOfTodayAfter0224Restores)
{
    using namespace tix;
    const double heute = 45356.0;
    struct Fall {
        double geschrieben;
        bool zurueck;
    } faelle[] = {
        {kNow - 1.0, false},                 // yesterday
        {heute + 2.0 / 24.0, false},         // today 02:00
        {heute + 143.0 / 1440.0, false},     // today 02:23
        {heute + 145.0 / 1440.0, true},      // today 02:25
    };
    for (const auto& f : faelle) {
        ResetLastPrices();
        fuelleDax();
        schreibUndLies(f.geschrieben, kNow);
        EXPECT_EQ(KurszeilenTabelle[dax].Last, f.zurueck ? 101.5f : 0.0f) << f.geschrieben;
        EXPECT_EQ(BalkenVolumen(1, dax), f.zurueck ? 345.0f : 7.0f) << f.geschrieben;
    }
}

TEST_F(LastPricesTest, IntervalLengthDecidesWhereABarGoes)
{
    using namespace tix;
    fuelleDax();
    IntervallTabelle[3][dax].IntervallMinuten = 7.5f;  // read back as 8, never matches
    AktBalken[3][dax].StartGVol = 333;
    core::clock::SetFixed(kNow + 5.0 / 1440.0, 1000000);
    schreib_merkkurs();
    leereTabellen();
    IntervallTabelle[2][dax] = IntervallTabelle[1][dax];  // now a ring of the saved length of interval 1
    IntervallTabelle[1][dax].IntervallMinuten = 120;    // changed since the save
    lieskursstand();
    EXPECT_EQ(BalkenVolumen(1, dax), 7);
    EXPECT_EQ(AktBalken[2][dax].StartGVol, 12000);
    EXPECT_EQ(AktBalken[2][dax].Open, 101);
    EXPECT_EQ(BalkenVolumen(3, dax), 7);
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f);
}

TEST_F(LastPricesTest, SecondCallWithinThreeMinutesOnlyForSomeFeeds)
{
    using namespace tix;
    for (int16_t quelle : {0, 1, 2, 3, 4, 5}) {
        ResetLastPrices();
        Datenquelle = quelle;
        fuelleDax();
        schreibUndLies(kNow, kNow);
        ASSERT_EQ(KurszeilenTabelle[dax].Last, 101.5f) << quelle;
        leereTabellen();
        ResetProtokoll();  // a repeated log text would only be counted
        ProtokollAn = 1;
        core::clock::SetFixed(kNow + 2.9 / 1440.0, 3000000);
        lieskursstand();
        const bool gesperrt = quelle == 0 || quelle == 3 || quelle == 5;
        EXPECT_EQ(KurszeilenTabelle[dax].Last, gesperrt ? 0.0f : 101.5f) << quelle;
        EXPECT_EQ(logLines().back().substr(9), gesperrt ? "kein 2.LKS" : "LKS Z: 0") << quelle;
        if (gesperrt) {
            core::clock::SetFixed(kNow + 3.1 / 1440.0, 4000000);
            lieskursstand();
            EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f) << quelle;
        }
    }
}

TEST_F(LastPricesTest, ExternalSecuritiesAreNeverRestored)
{
    using namespace tix;
    KurszeilenTabelle[extern_].Last = 5;
    AktBalken[1][extern_].StartGVol = 5;
    schreibUndLies(kNow, kNow);
    EXPECT_EQ(KurszeilenTabelle[extern_].Last, 0);
    EXPECT_EQ(BalkenVolumen(1, extern_), 7);
}

TEST_F(LastPricesTest, SameTickerInTwoFoldersEachGetsItsOwn)
{
    using namespace tix;
    const int16_t zwei = NeuesWertpapier("DAX2", Heute());
    WPTabelle[zwei].Ticker = "DAX";
    fuelleDax();
    KurszeilenTabelle[zwei].Last = 202;
    KurszeilenTabelle[zwei].GVol = 23000;
    AktBalken[1][zwei].StartGVol = 22000;
    schreibUndLies(kNow, kNow);
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f);
    EXPECT_EQ(KurszeilenTabelle[zwei].Last, 202);
    EXPECT_EQ(AktBalken[1][dax].StartGVol, 12000);
    EXPECT_EQ(AktBalken[1][zwei].StartGVol, 22000);
}

TEST_F(LastPricesTest, FileWithoutFoldersMatchesByTickerAlone)
{
    using namespace tix;
    const int16_t zwei = NeuesWertpapier("DAX2", Heute());
    WPTabelle[zwei].Ticker = "DAX    ";
    writeFile("merkkurs.da3",
              " 45356.4\r\n"
              "   DAX                  \r\n"
              " 500\r\n 50\r\n 51\r\n 49\r\n 48\r\n"
              "60 , 400, 52, 47\r\n 46\r\n"
              " 240, 0, 0, 0\r\n 0\r\n"
              " 480, 0, 0, 0\r\n 0\r\n");
    leereTabellen();
    Entwicklermodus[0] = 1;
    lieskursstand();
    for (int16_t wp : {dax, zwei}) {
        EXPECT_EQ(KurszeilenTabelle[wp].GVol, 500) << wp;
        EXPECT_EQ(KurszeilenTabelle[wp].Last, 50) << wp;
        EXPECT_EQ(KurszeilenTabelle[wp].Open, 48) << wp;
        EXPECT_EQ(AktBalken[1][wp].StartGVol, 400) << wp;
        EXPECT_EQ(AktBalken[1][wp].Low, 47) << wp;
        EXPECT_EQ(AktBalken[1][wp].Open, 46) << wp;
    }
    // Developer mode names every interval taken over, for each matching security.
    std::vector<std::string> erwartet;
    for (int i = 0; i < 2; ++i)
        for (const char* z : {"DAX1 400", "DAX2 0", "DAX3 0"}) erwartet.push_back(std::string("10:00:00 lies Altumsatz ") + z);
    erwartet.push_back("10:00:00 LKS Z: 0");
    EXPECT_EQ(logLines(), erwartet);
}

TEST_F(LastPricesTest, EachGroupReachesOnlyItsTickerAndTheLaterGroupWins)
{
    using namespace tix;
    const auto gruppe = [](const std::string& ticker, const std::string& last) {
        return ticker + "\r\n 500\r\n " + last + "\r\n 51\r\n 49\r\n 48\r\n 60, 400, 52, 47\r\n 46\r\n" +
               " 240, 0, 0, 0\r\n 0\r\n 480, 0, 0, 0\r\n 0\r\n";
    };
    writeFile("merkkurs.da3", " 45356.4\r\n" + gruppe("DAX", "50") + gruppe("FEHLT", "60") + gruppe("EXT", "70") +
                                  gruppe("DAX", "55"));
    leereTabellen();
    lieskursstand();
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 55);
    EXPECT_EQ(KurszeilenTabelle[extern_].Last, 0);
    EXPECT_EQ(BalkenVolumen(1, extern_), 7);
}

TEST_F(LastPricesTest, MissingOrShortFile)
{
    using namespace tix;
    lieskursstand();
    EXPECT_TRUE(logLines().empty());

    ResetLastPrices();
    fuelleDax();
    schreib_merkkurs();
    std::string text = readFile("merkkurs.da3");
    text.erase(text.find("EXT "));
    writeFile("merkkurs.da3", text + "EXT                     \r\n 1\r\n");
    leereTabellen();
    lieskursstand();
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f);
    // The cut group is logged, and the file is named once as damaged.
    const auto zeilen = logLines();
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], "10:00:00 F:lieskursstand " + core::errorText(62));
    EXPECT_EQ(zeilen[1].rfind("10:00:00 F:Die Datei ", 0), 0u) << zeilen[1];
    EXPECT_NE(zeilen[1].find("merkkurs.da3 (letzte Kurse) ist beschädigt: sie endet nach Zeile"), std::string::npos) << zeilen[1];
    EXPECT_NE(zeilen[1].find("merkkurs.da3.verworfen aufbewahrt"), std::string::npos) << zeilen[1];
    EXPECT_EQ(zeilen[2], "10:00:00 LKS Z: 0");
}

// The last prices damaged as a whole (one byte, NULs, junk, 50 MB of junk below its bound) or in
// part (cut inside a line, a group that cannot be read): named once and kept aside as they were
// before the end's save replaces the file; the groups that can be read are restored.
TEST_F(LastPricesTest, ADamagedFileIsNamedAndKeptAsideAndItsGoodGroupsRestored)
{
    using namespace tix;
    core::clock::SetFixed(45356.0 + 10 / 24.0, 1000000);
    fuelleDax();
    schreib_merkkurs();
    const std::string gut = readFile("merkkurs.da3");
    std::mt19937 zufall(4);
    const auto muell = [&](std::size_t n) {
        std::string b(n, '\0');
        for (char& c : b) c = char(zufall());
        return b;
    };
    // The DAX group's first bar line with a length no minute count holds.
    std::string kaputt = gut;
    const std::size_t dax8 = [&] {
        std::size_t p = 0;
        for (int i = 0; i < 8; ++i) p = kaputt.find("\r\n", p) + 2;
        return p;
    }();
    kaputt.replace(dax8, kaputt.find(',', dax8) - dax8, "1e40");
    // The DAX group's line of the last price (the file's fourth) holding another text.
    const auto mitLast = [&](const std::string& text) {
        std::string b = gut;
        std::size_t p = 0;
        for (int i = 0; i < 3; ++i) p = b.find("\r\n", p) + 2;
        return b.replace(p, b.find("\r\n", p) - p, text);
    };
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    float last = 0;
    const auto lies = [&] {
        leereTabellen();
        ResetLastPrices();
        lieskursstand();
        last = KurszeilenTabelle[dax].Last;
    };
    vxtest::PruefeLeseschaeden(folder() + "merkkurs.da3", {
        {"as written", gut, nullptr},
        {"one byte", std::string(1, '\x01'), "Sie wird nicht gelesen"},
        {"NUL bytes", std::string(4096, '\0'), "Sie wird nicht gelesen"},
        {"junk", muell(70000), "Sie wird nicht gelesen"},
        {"50 MB of junk", [&] {
             std::string b;
             const std::string block = muell(1u << 20);
             for (int i = 0; i < 50; ++i) b += block;
             return b;
         }(), "Sie wird nicht gelesen"},
        {"cut inside a line", gut.substr(0, gut.size() - 5), "ihre letzte Zeile ist unvollständig"},
        {"a bar length no minute count holds", kaputt, "der Eintrag von DAX: der Wert 1e40 ist zu groß"},
        {"a last price past the double range", mitLast("1e400"), "der Eintrag von DAX: der Wert 1e400 ist zu groß"},
        {"a last price past any price", mitLast("2147483648"), "der Eintrag von DAX: der Wert 2147483648 ist zu groß"},
        {"a last price of NaN", mitLast("NaN"), "der Eintrag von DAX: der Wert NaN ist keine Zahl"},
        {"a last price of INF", mitLast("INF"), "der Eintrag von DAX: der Wert INF ist keine Zahl"},
        {"an emptied last price", mitLast(""), "der Eintrag von DAX: ein Wert fehlt"},
        {"a last price with a decimal comma", mitLast("101,5"), "der Eintrag von DAX: in Zeile 3 des Eintrags stehen 2 Werte, erwartet 1"},
    }, lies, hinweise);
    // A group refused restores none of its values: the last price stays what the ticks gave.
    for (const char* text : {"NaN", "", "101,5", "2147483648"}) {
        writeFile("merkkurs.da3", mitLast(text));
        ResetDateiMeldungen();
        lies();
        EXPECT_EQ(last, 0.0f) << text;
    }
    // What can be read is restored.
    writeFile("merkkurs.da3", gut.substr(0, gut.size() - 5));
    lies();
    EXPECT_EQ(last, 101.5f);
    SetHinweisHook({});
    ResetDateiMeldungen();
}

// The file's bound is its groups at their longest for the most securities a folder holds: a
// file of 20,000 securities with long folders is read whole to its last group, even while the
// start's bound for other files holds; a file grown past that is kept aside and named.
TEST_F(LastPricesTest, AFileOfManySecuritiesIsReadWholeAndOneGrownPastItsGroupsIsNot)
{
    using namespace tix;
    fuelleDax();
    schreib_merkkurs();
    const std::string text = readFile("merkkurs.da3");
    const std::size_t kopfEnde = text.find("\r\n") + 2;
    const std::size_t daxEnde = text.find("EXT ");
    const std::string daxGruppe = text.substr(kopfEnde, daxEnde - kopfEnde);
    const std::string rest = daxGruppe.substr(daxGruppe.find("\r\n") + 2);
    std::string viele = text.substr(0, kopfEnde);
    const std::string ordner = "\"" + std::string(1000, 'o') + "\"";
    for (int i = 0; i < 28000; ++i) {
        std::string ticker = "T" + std::to_string(i);
        ticker.resize(24, ' ');
        viele += ticker + "," + ordner + "\r\n" + rest;
    }
    viele += daxGruppe;
    ASSERT_GT(viele.size(), std::size_t{32} << 20);
    writeFile("merkkurs.da3", viele);
    leereTabellen();
    std::vector<std::string> zuGross;
    {
        const core::fs::ReadLimit start(int64_t{16} << 20, [&](const std::string& d, int64_t) { zuGross.push_back(d); });
        lieskursstand();
    }
    EXPECT_TRUE(zuGross.empty());
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 101.5f);
    for (const std::string& z : logLines()) EXPECT_EQ(z.find("F:"), std::string::npos) << z;

    std::filesystem::resize_file(folder() + "merkkurs.da3", uintmax_t{64} << 20);
    leereTabellen();
    ResetLastPrices();  // a second read within minutes waits otherwise
    ResetDateiMeldungen();
    lieskursstand();
    EXPECT_EQ(KurszeilenTabelle[dax].Last, 0);
    bool genannt = false;
    for (const std::string& z : logLines()) genannt = genannt || z.find("größer, als sie sein kann") != std::string::npos;
    EXPECT_TRUE(genannt);
    EXPECT_TRUE(std::filesystem::exists(folder() + "merkkurs.da3.verworfen"));
}

TEST_F(LastPricesTest, SaveOfAllFoldersGoesOnAfterAFailure)
{
    using namespace tix;
    QLabel uhr;
    L_Uhrzeit = &uhr;
    std::vector<std::string> ablauf;
    int pumpen = 0;
    core::SetEventPump([&] { ++pumpen; });
    int pumpenVorSpreads = 0, pumpenVorMuster = 0;
    hooks::save_spreads = [&] {
        ablauf.push_back("save_spreads");
        pumpenVorSpreads = pumpen;
    };
    hooks::schreib_muster = [&] {
        ablauf.push_back("schreib_muster");
        pumpenVorMuster = pumpen;
    };
    // The first security's folder is gone: its record cannot be written, the next one still is.
    core::fs::Remove(folder() + "DAX/kurs1.rel");
    for (const auto& n : core::fs::List(folder() + "DAX")) core::fs::Remove(folder() + "DAX/" + n);
    ASSERT_TRUE(core::fs::RemoveDir(folder() + "DAX"));
    SichereAlleOrdner();

    EXPECT_TRUE(core::fs::Exists(folder() + "EXT/stamm33.dat"));
    // Events run before each record, before the combinations and after the patterns.
    EXPECT_GE(pumpenVorSpreads, 3);
    EXPECT_EQ(pumpenVorMuster, pumpenVorSpreads);
    EXPECT_GT(pumpen, pumpenVorMuster);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"save_spreads", "schreib_muster"}));
    EXPECT_EQ(AnzeigeText(&uhr), "Sichere Ordner");
    const auto zeilen = logLines();
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_EQ(zeilen.front(), "10:00:00 SAO Start");
    EXPECT_EQ(zeilen.back(), "10:00:00 SAO Ende 0");
    EXPECT_NE(zeilen[1].find("F:"), std::string::npos);

    // The tick protocol is appended and closed line by line: an open one needs no step of its own.
    ablauf.clear();
    TickprotDatei = 3;
    SichereAlleOrdner();
    EXPECT_EQ(ablauf, (std::vector<std::string>{"save_spreads", "schreib_muster"}));
    TickprotDatei = 0;
}

TEST_F(LastPricesTest, SaveOfAllFoldersPlacesTheRecordsAtTheEndAndLogsOneItCannotPlace)
{
    using namespace tix;
    writeFile("DAX/stamm33.dat", "alt");
    int pumpen = 0;
    std::string daxWaehrendDesLaufs, daxImProgramm;
    core::SetEventPump([&] {
        // Before the second record: the first one waits, written but not in place yet, and the
        // second one's file turns into a folder, so it cannot be placed at the end.
        if (++pumpen != 3) return;
        daxWaehrendDesLaufs = readFile("DAX/stamm33.dat");
        daxImProgramm = core::fs::ReadBytes(folder() + "DAX/stamm33.dat").value_or("");
        ::unlink((folder() + "EXT/stamm33.dat").c_str());
        ::mkdir((folder() + "EXT/stamm33.dat").c_str(), 0755);
    });
    SichereAlleOrdner();
    core::SetEventPump({});

    EXPECT_EQ(daxWaehrendDesLaufs, "alt");
    EXPECT_EQ(daxImProgramm.size(), kStammSatzBytes);
    EXPECT_EQ(readFile("DAX/stamm33.dat"), daxImProgramm);
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "EXT/stamm33.dat"));
    const auto zeilen = logLines();
    const auto fehler = std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) {
        return z.find("F:schreib_ordner") != std::string::npos && z.find("EXT ") != std::string::npos;
    });
    EXPECT_NE(fehler, zeilen.end());
    for (const auto& e : std::filesystem::directory_iterator(folder() + "EXT"))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST_F(LastPricesTest, ExitHooksReachTheProcedures)
{
    using namespace tix;
    RegistriereKursspeicherHooks();
    ASSERT_TRUE(hooks::schreib_merkkurs && hooks::SichereAlleOrdner);
    hooks::schreib_merkkurs();
    EXPECT_TRUE(core::fs::Exists("merkkurs.da3"));
    hooks::SichereAlleOrdner();
    EXPECT_TRUE(core::fs::Exists(folder() + "DAX/stamm33.dat"));
}

}  // namespace lp_test
