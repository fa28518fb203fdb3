/*
 * Runs the automatic tick export on real files in a temporary folder: turning a ".tmp" into its
 * ".qvt", naming by ticker and day, whole export runs and the ATEx.ini settings. The runs get
 * their data from lambdas in AtexFixture that write small marker files and record their calls, so
 * a test can check both the order of the calls and the bytes left on disk. The settings tests feed
 * hand-written ini texts to the reader and compare the fields, the notices and the text written
 * back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/date_serial.h"
#include "core/testing/reader_damage.h"
#include "core/runtime/file_system.h"
#include "exchange/windows/auto_tick_export.h"

namespace {

// Binary mode leaves CR LF as it is, so comparisons are byte for byte. A missing file reads as "",
// just like an empty one, so absence has to be checked with IsFile.
std::string Lies(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next call looks for them. A missing folder is not created.
void Schreibe(const std::string& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

TEST(AtexErsetzen, ReplaceStepCases)
{
    QTemporaryDir tmp;
    const std::string d = tmp.path().toStdString() + "/";
    // Starts non-empty so that the "" expected after the first call proves that success clears an
    // old error text.
    std::string fehler = "alt";
    // No target yet.
    Schreibe(d + "a.tmp", "neu");
    tix::ErsetzeDurchTmp(d + "a.tmp", d + "a.qvt", fehler);
    EXPECT_EQ(fehler, "");
    EXPECT_EQ(Lies(d + "a.qvt"), "neu");
    EXPECT_FALSE(core::fs::IsFile(d + "a.tmp"));
    // A target is replaced whole.
    Schreibe(d + "a.tmp", "zwei");
    tix::ErsetzeDurchTmp(d + "a.tmp", d + "a.qvt", fehler);
    EXPECT_EQ(fehler, "");
    EXPECT_EQ(Lies(d + "a.qvt"), "zwei");
    // No ".tmp": the old target goes and the not-found text tells it.
    tix::ErsetzeDurchTmp(d + "a.tmp", d + "a.qvt", fehler);
    // The second call used up a.tmp, so this third one has nothing to move.
    EXPECT_EQ(fehler, "Datei nicht gefunden");
    EXPECT_FALSE(core::fs::IsFile(d + "a.qvt"));
    // A failed rename (the target is a folder that is not empty) keeps both.
    ASSERT_TRUE(core::fs::MakeDirs(d + "b.qvt/x"));
    Schreibe(d + "b.tmp", "neu");
    tix::ErsetzeDurchTmp(d + "b.tmp", d + "b.qvt", fehler);
    EXPECT_FALSE(fehler.empty());
    EXPECT_EQ(Lies(d + "b.tmp"), "neu");
    EXPECT_FALSE(core::fs::IsFile(d + "d_ummy.tmp"));
}

TEST(AtexNamen, TickersDaysAndCadence)
{
    EXPECT_EQ(tix::AtexOrdnerTicker(" *DAX          "), "DAX");
    EXPECT_EQ(tix::AtexHistoryTicker("*DAX          "), "DAX");
    // A leading "X" stays in the folder name but goes from the history name; "*" and the padding
    // blanks go from both.
    EXPECT_EQ(tix::AtexOrdnerTicker("XDAX          "), "XDAX");
    EXPECT_EQ(tix::AtexHistoryTicker("XDAX          "), "DAX");
    // 0.75 is 18:00; the time of day must not change the day's name.
    EXPECT_EQ(tix::AtexTagesname(core::DateSerial(2003, 1, 5) + 0.75), "20030105");
    EXPECT_EQ(tix::AtexTakte(0) * 10, 10);
    EXPECT_EQ(tix::AtexTakte(23) * 10, 240);
}

// The lambdas made in Lauf() point back to this fixture, so a test may still change the maps after
// building the run, and the fixture must outlive it.
struct AtexFixture : ::testing::Test {
    QTemporaryDir tmp;
    std::vector<std::string> log, protokoll, aufrufe;
    // One ticker per path case: a star to strip, a plain name, one that would climb out of the
    // target folder, and an empty one.
    std::map<int32_t, std::string> ticker{{1, "*DAX"}, {2, "BUND"}, {3, "../X"}, {4, ""}};
    // Security 3 does have ticks, so a missing "T3" call can only come from its ticker.
    std::map<int32_t, bool> mitTicks{{1, true}, {2, false}, {3, true}, {4, true}};
    int rot = 0;
    tix::AutoTickExportLauf Lauf()
    {
        tix::AtexDienste d;
        d.anzahl = [] { return 5; };
        // Number 5 is counted but not selected, so no call may carry a 5.
        d.gewaehlt = [](int32_t wp) { return wp != 5; };
        d.ticker = [this](int32_t wp) { return ticker[wp]; };
        d.tickExport = [this](const std::string& f, double, double, int32_t wp) {
            aufrufe.push_back("T" + std::to_string(wp));
            // A number missing from the map reads as false; no file is written then.
            if (!mitTicks[wp]) return false;
            Schreibe(f, "ticks" + std::to_string(wp));
            return true;
        };
        d.kursExport = [this](const std::string& f, double von, double bis, int32_t wp, bool neu) {
            aufrufe.push_back("K" + std::to_string(wp) + (neu ? "n" : "a"));
            // The range starts 0.0001 day (8.64 seconds) after midnight and ends at the moment
            // handed to Export.
            EXPECT_DOUBLE_EQ(von, core::DateSerial(2003, 1, 31) + 0.0001);
            EXPECT_DOUBLE_EQ(bis, core::DateSerial(2003, 1, 31) + 0.5);
            // A new file is truncated, otherwise the number is appended, so the day file ends up
            // spelling the order of the calls.
            std::ofstream(f, neu ? std::ios::binary : std::ios::binary | std::ios::app) << wp;
        };
        d.log = [this](const std::string& s) { log.push_back(s); };
        d.protokoll = [this](const std::string& s) { protokoll.push_back(s); };
        d.rot = [this] { ++rot; };
        tix::AutoTickExportLauf l(d);
        l.zielpfad = tmp.path().toStdString();
        return l;
    }
};

TEST_F(AtexFixture, OneRunWritesTickFilesAndTheDayFile)
{
    const std::string z = tmp.path().toStdString() + "/";
    Schreibe(z + "BUND/20030131.qvt", "");
    core::fs::MakeDirs(z + "BUND");
    Schreibe(z + "BUND/20030131.qvt", "alt");
    auto l = Lauf();
    l.Export(3, core::DateSerial(2003, 1, 31) + 0.5);
    // Security 1 opens the day file ("n") and the rest append ("a"). Security 2 has no ticks but
    // still gives prices; 3 loses only its tick file.
    EXPECT_EQ(aufrufe, (std::vector<std::string>{"T1", "K1n", "T2", "K2a", "K3a", "T4", "K4a"}));
    EXPECT_EQ(Lies(z + "DAX/20030131.qvt"), "ticks1");
    EXPECT_EQ(Lies(z + "BUND/20030131.qvt"), "alt");  // no ticks today: left untouched
    EXPECT_EQ(Lies(z + "20030131.qvt"), "ticks4");    // empty ticker: straight into the target
    EXPECT_EQ(Lies(z + "20030131.asc"), "1234");
    EXPECT_FALSE(core::fs::IsFile(z + "20030131.tmp"));
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "QVC Start:12:00:00");
    EXPECT_EQ(log[1], "OK Ticks:" + z + "DAX/20030131");
    EXPECT_EQ(log[2], "Neu: 1" + z + "20030131");
    EXPECT_EQ(log[3], z + "BUND/20030131 Sind keine TickDaten zu erzeugen");
    EXPECT_EQ(log.back(), "OK: " + z + "20030131");
    EXPECT_EQ(protokoll.size(), 1u);  // the "../X" ticker is skipped
    EXPECT_FALSE(l.exportLaeuft);
    EXPECT_EQ(rot, 0);
}

TEST_F(AtexFixture, DayFileOffBusyAndOtherPeriods)
{
    auto l = Lauf();
    l.tagesdatei = false;
    l.Export(3, core::DateSerial(2003, 1, 31) + 0.5);
    EXPECT_EQ(log.back(), " 1 keine Daten zu erzeugen");
    EXPECT_FALSE(core::fs::IsFile(tmp.path().toStdString() + "/20030131.asc"));
    aufrufe.clear();
    l.exportLaeuft = true;
    l.Export(3, core::DateSerial(2003, 1, 31) + 0.5);
    EXPECT_TRUE(aufrufe.empty());
    // The busy flag must be off again, or it would hide the effect of the other period.
    l.exportLaeuft = false;
    l.zeitraum = 1;
    l.Export(3, core::DateSerial(2003, 1, 31) + 0.5);
    EXPECT_TRUE(aufrufe.empty());
}

TEST_F(AtexFixture, FailedReplaceTurnsTheFrameRed)
{
    const std::string z = tmp.path().toStdString() + "/";
    ASSERT_TRUE(core::fs::MakeDirs(z + "DAX/20030131.qvt/x"));
    // Leaves security 1 as the only one with ticks, so exactly one replace is tried and fails.
    mitTicks = {{1, true}};
    auto l = Lauf();
    l.Export(1, core::DateSerial(2003, 1, 31) + 0.5);
    EXPECT_EQ(rot, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "Fehler 1 beim Umbenennen TMP->QVT " + z + "DAX/20030131"), log.end());
    EXPECT_EQ(Lies(z + "DAX/20030131.tmp"), "ticks1");
}

}  // namespace

namespace {

// The export settings on each kind of damage: a value no field can hold keeps the one in force
// and the file is named once; a file of the longest paths is read whole without a word.
TEST(AtexIni, NamesEachDamageAndKeepsTheValuesInForce)
{
    QTemporaryDir tmp;
    const std::string f = tmp.path().toStdString() + "/ATEx.ini";
    const std::string lang = "/" + std::string(999, 'p');
    // Five lines form the older file; after them come five flags, five day texts, the second path
    // and two switches.
    const std::string gut = " 5\r\n 3\r\n 0\r\n/daten/atex/\r\n 7\r\n0\r\n1\r\n0\r\n0\r\n1\r\n9\r\n20\r\n500\r\n2000\r\n2000\r\n/m\r\n1\r\n0\r\n";
    std::string breit = " 255\r\n 255\r\n 255\r\n" + lang + "\r\n-32768\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";
    for (int i = 0; i < 5; ++i) breit += lang + "\r\n";
    breit += lang + "\r\n1\r\n1\r\n";
    std::vector<std::string> hinweise;
    // The hook refers to a local list, so it has to be taken off before the test returns.
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::AtexEinstellungen e;
    const auto lies = [&] {
        e = tix::AtexEinstellungen{};
        e.typ = 2;
        tix::LiesAtex(f, e);
    };
    // Each entry gives a label, the file's bytes and a part of the notice expected; nullptr stands
    // for no notice.
    vxtest::PruefeLeseschaeden(f, {
        {"valid", gut, nullptr},
        {"the longest paths and widest values", breit, nullptr},
        {"an older file of five lines", " 5 \r\n 3 \r\n 0 \r\n/daten/atex/\r\n 7 \r\n", nullptr},
        {"INF", " 5\r\nINF\r\n", "Zeile 2: INF"},
        {"1e40", " 5\r\n 3\r\n 0\r\n/d/\r\n 1e40\r\n", "Zeile 5: 1e40 ist zu groß"},
        {"an interval past its field", " 300\r\n", "Zeile 1: 300"},
        {"letters", " 5\r\nabc\r\n", "Zeile 2: abc"},
        {"a control character", " 5\r\n 3\r\n 0\r\n/d\x01/\r\n", "Steuerzeichen"},
        {"cut inside a line", " 5\r\n 3\r\n 0\r\n/dat", "gekürzt"},
        {"grown past its format", std::string(9000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    // The bad value keeps the one in force; the values after it are taken.
    Schreibe(f, " 5\r\nNaN\r\n 0\r\n/daten/atex/\r\n 7\r\n");
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(e.typ, 2);
    EXPECT_EQ(e.zielpfad, "/daten/atex/");
    EXPECT_EQ(e.miniIntervall, 7);
    Schreibe(f, breit);
    lies();
    EXPECT_EQ(e.miniZiel, lang);
    // autoMini is the last of the 18 lines, so the long paths before it did not shift or cut the
    // reading.
    EXPECT_TRUE(e.autoMini);
    tix::SetHinweisHook({});
}

TEST(AtexIni, BothFormsAndTheRoundTrip)
{
    QTemporaryDir tmp;
    const std::string f = tmp.path().toStdString() + "/ATEx.ini";
    tix::AtexEinstellungen e;
    EXPECT_FALSE(tix::LiesAtex(f, e));
    Schreibe(f, " 5 \r\n 3 \r\n 0 \r\n/daten/atex/\r\n 7 \r\n");
    ASSERT_TRUE(tix::LiesAtex(f, e));
    EXPECT_EQ(e.intervall, 5);
    EXPECT_EQ(e.typ, 3);
    EXPECT_EQ(e.zielpfad, "/daten/atex/");
    EXPECT_EQ(e.miniIntervall, 7);
    EXPECT_EQ(e.miniTage[2], "500");  // the older form leaves the rest as it was
    EXPECT_FALSE(e.autoTick);

    e.miniWas[1] = e.miniWas[4] = true;
    e.miniTage[0] = "9";
    e.miniZiel = "/m";
    e.autoTick = true;
    tix::SchreibeAtex(f, e);
    EXPECT_EQ(Lies(f), " 5\r\n 3\r\n 0\r\n/daten/atex/\r\n 7\r\n0\r\n1\r\n0\r\n0\r\n1\r\n9\r\n20\r\n500\r\n2000\r\n2000\r\n/m\r\n1\r\n0\r\n");
    tix::AtexEinstellungen g;
    ASSERT_TRUE(tix::LiesAtex(f, g));
    EXPECT_TRUE(g.miniWas[1] && g.miniWas[4] && !g.miniWas[0]);
    EXPECT_EQ(g.miniZiel, "/m");
    EXPECT_TRUE(g.autoTick);
    EXPECT_FALSE(g.autoMini);

    // Both missing levels are created, and the returned path ends in a slash.
    EXPECT_EQ(tix::AtexZielAnlegen(tmp.path().toStdString() + "/a/b"), tmp.path().toStdString() + "/a/b/");
    EXPECT_TRUE(core::fs::IsDir(tmp.path().toStdString() + "/a/b"));
}

}  // namespace
