/*
 * Tests two exporters, the mini export and the tick history export, against callbacks that stand
 * in for the data engine and write tiny marker files. The runs work in a temporary folder, and the
 * tests compare file names, file contents and log lines. Date helpers are checked first on their
 * own, because the expected file sets follow from their weekday rules. Static members and global
 * tables outlive a test, so they are reset around it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "data/securities/wp_satz.h"
#include "exchange/windows/auto_tick_export.h"
#include "exchange/windows/mini_export.h"

namespace {

// Binary mode keeps CR LF intact for exact comparison. A missing file also yields an empty string,
// so a test for an empty file needs a separate check that it exists.
std::string LiesDatei(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Hat(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(MiniTage, MultiDayStartAndDayNames)
{
    // Monday 2003-02-03: 3 days reach over the weekend, so two more; Thursday 2003-02-06 does not.
    struct Fall {
        double heute;
        int32_t n;
        double von;
    } faelle[] = {
        {core::DateSerial(2003, 2, 3), 3, core::DateSerial(2003, 1, 29)},
        {core::DateSerial(2003, 2, 6), 3, core::DateSerial(2003, 2, 3)},
        {core::DateSerial(2003, 2, 2), 0, core::DateSerial(2003, 2, 2)},  // Sunday, 0 days
        {core::DateSerial(2003, 2, 2), 1, core::DateSerial(2003, 1, 30)},
        {core::DateSerial(2003, 2, 8), 6, core::DateSerial(2003, 2, 2)},  // Saturday, within the week
    };
    // The added 0.4 is a time of day that must not shift the result. Worked case: Sunday 2
    // February less 1 day is Saturday the 1st, and two more for the weekend give 30 January.
    for (const auto& f : faelle) EXPECT_DOUBLE_EQ(tix::MiniHistorieVon(f.heute + 0.4, f.n), f.von) << f.heute;
    // At 0.9 of the day the date must still be cut down, not rounded up to the 4th.
    EXPECT_EQ(tix::MiniYmd(core::DateSerial(2003, 2, 3) + 0.9), "030203");
}

TEST(AtexTage, AscHistoryAndTickHistoryDays)
{
    const double fr = core::DateSerial(2003, 2, 7);
    const auto asc = tix::AtexAscHistorieTage(fr + 0.3, 50);
    // Today and the 50 days before: 51 days, of them 37 weekdays.
    EXPECT_EQ(asc.size(), 37u);
    EXPECT_DOUBLE_EQ(asc.front(), fr + 0.99999);
    // Weekday counts from Sunday as 1 to Saturday as 7.
    for (double d : asc) EXPECT_TRUE(core::Weekday(d) != 1 && core::Weekday(d) != 7);
    // A history whose last day is a Saturday ends with one attempt for the Monday after.
    const double sa = core::DateSerial(2003, 2, 8);
    const auto tage = tix::AtexTickHistorieTage(fr + 0.5, sa + 0.5);
    EXPECT_EQ(tage, (std::vector<int32_t>{int32_t(fr), int32_t(sa) + 2}));
    // A start of 0 gives no days at all, rather than a list running from the zero date.
    EXPECT_TRUE(tix::AtexTickHistorieTage(0, sa).empty());
}

// Four securities cover the cases: 1 has ticks and bars, 2 has bars but no ticks, 3 has no
// subscription, and 4 has a ticker that would lead out of the target folder.
struct MiniFixture : ::testing::Test {
    QTemporaryDir tmp;
    std::string z;
    std::vector<std::string> log, protokoll, hinweise, kurse;
    std::map<int32_t, int32_t> flags{{1, 0x80}, {2, 0x100 | 0x1000}, {3, 0}, {4, 0x80}};
    std::map<int32_t, std::string> ticker{{1, "*DAX          "}, {2, "BUND          "}, {3, "X"}, {4, "../ETC        "}};
    // Shared with the run object, so a test can set it after building the run and still block it.
    bool laeuft = false;
    double jetzt = core::DateSerial(2003, 2, 3) + 0.5;  // a Monday
    int rot = 0;
    void SetUp() override
    {
        z = tmp.path().toStdString() + "/mini";
        // Both are static: a date left by an earlier test would make the first run here skip its
        // history, and a set notice flag would hide the closing message.
        tix::MiniExportLauf::historieDatum = 0;
        tix::MiniExportLauf::historieGemeldet = false;
    }
    // The callbacks capture the fixture, so the returned object may not be used beyond the test
    // that made it.
    tix::MiniExportLauf Lauf()
    {
        tix::MiniDienste d;
        d.anzahl = [] { return 4; };
        d.flags = [this](int32_t wp) { return flags[wp]; };
        d.ticker = [this](int32_t wp) { return ticker[wp]; };
        d.name = [](int32_t wp) { return "Name " + std::to_string(wp); };
        d.ordner = [](int32_t wp) { return "/d/" + std::to_string(wp); };
        d.tickStart = [](int32_t, int32_t) { return 0.0; };
        d.tickExport = [](const std::string& f, double, double, int32_t wp) {
            if (wp == 2) return false;
            std::ofstream(f, std::ios::binary) << "t";
            return true;
        };
        d.kursExport = [this](const std::string& f, double von, double bis, int32_t wp, int16_t k) {
            // Recorded before the early return, so a day without bars still counts as a request.
            // An entry reads like "1:1:290103-030203": security, interval, then first and last
            // day.
            kurse.push_back(std::to_string(wp) + ":" + std::to_string(k) + ":" + tix::MiniYmd(von) + "-" + tix::MiniYmd(bis));
            // The engine writes no file for a day without bars: the Friday before.
            if (int32_t(von) == int32_t(core::DateSerial(2003, 1, 31)) && bis < von + 1) return;
            std::ofstream(f, std::ios::binary) << "b";
        };
        // The values exercise the number format of the lists: a fraction below one, a negative and
        // whole numbers.
        d.stamm = [](int32_t wp) { return std::array<float, 8>{100.5f * wp, 1, 2, .5f, -3, 1, 5, 1440}; };
        d.log = [this](const std::string& s) { log.push_back(s); };
        d.protokoll = [this](const std::string& s) { protokoll.push_back(s); };
        d.rot = [this] { ++rot; };
        d.hinweis = [this](const std::string& s) { hinweise.push_back(s); };
        tix::MiniExportLauf l(d, laeuft);
        l.ziel = z;
        return l;
    }
};

TEST_F(MiniFixture, FirstRunOfTheDayWritesHistoryTicksDayFilesAndLists)
{
    auto l = Lauf();
    // The first three switches choose the history intervals and the fourth the ticks.
    l.was = {true, false, false, true, true};
    l.Lauf(jetzt);
    const std::string dax = z + "/DAX/";
    EXPECT_EQ(log.front(), "MINI 02-03-2003 12:00:00");
    EXPECT_EQ(LiesDatei(dax + "TICKS.qvu"), "t");
    EXPECT_TRUE(Hat(log, "OK:" + dax + "TICKS"));
    EXPECT_TRUE(Hat(log, z + "/BUND/TICKS keine Daten zu erzeugen"));
    // 21 calendar days before today hold 15 weekdays; the day without bars leaves no file.
    int tage = 0;
    // Counts single-day requests of security 1, interval 1, before today. Such an entry has 17
    // characters, with the dates at 4 and 11; the length test comes first because substr throws
    // when it starts past the end.
    for (const auto& k : kurse) tage += k.rfind("1:1:", 0) == 0 && k.size() == 17 && k.substr(4, 6) == k.substr(11, 6) && k.substr(4, 6) != "030203";
    EXPECT_EQ(tage, 15);
    // File names carry day, month, year, so 300103 is 30 January, while the recorded requests put
    // the year first.
    EXPECT_TRUE(core::fs::IsFile(dax + "Hist1_300103.asc"));
    EXPECT_FALSE(core::fs::IsFile(dax + "Hist1_310103.asc"));
    EXPECT_TRUE(Hat(log, dax + "Hist1_310103 keine Daten zu erzeugen 1"));
    EXPECT_FALSE(core::fs::IsFile(dax + "Hist1_010203.asc"));  // Saturday
    EXPECT_FALSE(core::fs::IsFile(dax + "Hist2_300103.asc"));  // interval 2 off
    // Monday with 3 days: from the Wednesday before to today 00:00.
    EXPECT_TRUE(Hat(kurse, "1:1:290103-030203"));
    EXPECT_TRUE(core::fs::IsFile(dax + "Hist1.asc"));
    // The current-day files of all three intervals, whatever the history boxes say.
    for (const char* f : {"Day1.asc", "Day2.asc", "Day3.asc"}) EXPECT_TRUE(core::fs::IsFile(dax + f)) << f;
    EXPECT_FALSE(core::fs::IsFile(z + "/X/Day1.asc"));                              // not subscribed
    EXPECT_TRUE(std::any_of(protokoll.begin(), protokoll.end(), [](const std::string& s) { return s.find("../ETC") != std::string::npos; }));
    EXPECT_FALSE(core::fs::IsDir(tmp.path().toStdString() + "/ETC"));
    EXPECT_TRUE(Hat(log, "Ende Historienexport"));
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Der einmalige Export der Historie ist nun beendet"}));
    EXPECT_EQ(tix::MiniExportLauf::historieDatum, int32_t(core::DateSerial(2003, 2, 3)));
    // Lists: security 2 in both of its subscriptions, security 4 listed though its folder was refused.
    const std::string eintrag1 = "\"/d/1\"\r\n\"Name 1              \"\r\n\"*DAX          \"\r\n 100.5\r\n 1\r\n 2\r\n .5\r\n-3\r\n 1\r\n 5\r\n 1440\r\n";
    // Numbers leave a blank where a minus would stand and drop the zero before the point: " .5"
    // but "-3". Only the start is compared, since security 4 follows in the same file.
    EXPECT_EQ(LiesDatei(z + "/MINISTAMM.DAT").substr(0, eintrag1.size()), eintrag1);
    EXPECT_NE(LiesDatei(z + "/MINISTAMM.DAT").find("\"/d/4\""), std::string::npos);
    EXPECT_EQ(LiesDatei(z + "/MINISTAMM2.DAT").rfind("\"/d/2\"", 0), 0u);
    EXPECT_EQ(LiesDatei(z + "/MINISTAMMF.DAT").rfind("\"/d/2\"", 0), 0u);
    EXPECT_FALSE(laeuft);
    EXPECT_EQ(rot, 0);
}

TEST_F(MiniFixture, SecondRunSkipsTheHistoryUntilHistNeuAndTheNoticeComesOnce)
{
    auto l = Lauf();
    l.was = {true, false, false, false, false};
    l.Lauf(jetzt);
    kurse.clear();
    log.clear();
    // About 14 minutes later on the same day, so the stored date still matches.
    l.Lauf(jetzt + 0.01);
    EXPECT_TRUE(kurse.empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Historie bis gestern wurde bereits exportiert ..."), 2);  // security 4 is refused
    tix::MiniExportLauf::historieDatum = 0;  // "Hist Neu"
    l.Lauf(jetzt + 0.02);
    EXPECT_FALSE(kurse.empty());
    // The second export ran in full, yet the closing notice is not repeated.
    EXPECT_EQ(hinweise.size(), 1u);
    // A busy flag keeps a run out.
    kurse.clear();
    laeuft = true;
    tix::MiniExportLauf::historieDatum = 0;
    l.Lauf(jetzt);
    EXPECT_TRUE(kurse.empty());
}

TEST_F(MiniFixture, NoSubscriptionGivesThreeEmptyListsAndAFailedReplaceTurnsRed)
{
    flags = {{1, 0x80}};
    // A non-empty folder under the final name cannot be replaced by a file, which forces the
    // rename to fail; the finished .tmp must then survive.
    ASSERT_TRUE(core::fs::MakeDirs(z + "/DAX/TICKS.qvu/x"));
    auto l = Lauf();
    l.was = {false, false, false, true, false};
    l.Lauf(jetzt);
    EXPECT_EQ(rot, 1);
    EXPECT_TRUE(Hat(log, "Fehler 3 beim Umbenennen TMP->QVU " + z + "/DAX/TICKS"));
    EXPECT_EQ(LiesDatei(z + "/DAX/TICKS.tmp"), "t");
    // Looking up a missing key in the map inserts 0, so all four securities now count as not
    // subscribed.
    flags.clear();
    auto leer = Lauf();
    leer.Lauf(jetzt + 0.1);
    for (const char* f : {"/MINISTAMM.DAT", "/MINISTAMM2.DAT", "/MINISTAMMF.DAT"}) {
        EXPECT_TRUE(core::fs::IsFile(z + f)) << f;
        EXPECT_EQ(LiesDatei(z + f), "") << f;
    }
}

TEST(AtexHistory, DayFilesSkipExistingOnesAndStop)
{
    QTemporaryDir tmp;
    const std::string z = tmp.path().toStdString() + "/";
    const double mo = core::DateSerial(2003, 2, 3);
    std::vector<std::string> log, dateien;
    tix::AtexDienste d;
    d.ticker = [](int32_t wp) { return wp == 1 ? std::string("XDAX          ") : std::string("*BUND"); };
    d.ersterTick = [mo](int32_t wp) { return wp == 1 ? mo - 3 + 0.4 : 0.0; };  // the Friday before
    d.tickAb = [mo](int32_t, double) { return mo + 0.2; };
    d.tickExport = [&](const std::string& f, double von, double bis, int32_t) {
        dateien.push_back(f);
        // Each request covers one day less 0.0001, about 8.6 seconds, so it ends before the next
        // day begins.
        EXPECT_DOUBLE_EQ(bis, von + 1 - 0.0001);
        if (int32_t(von) == int32_t(mo)) return false;
        std::ofstream(f) << "q";
        return true;
    };
    d.log = [&](const std::string& s) { log.push_back(s); };
    tix::AutoTickExportLauf l(d);
    l.zielpfad = z;
    core::fs::MakeDirs(z + "DAX");
    std::ofstream(z + "DAX/20030131.qvt") << "alt";
    l.History({1, 2}, mo + 1.5);
    // Friday exists and is skipped, Monday has no ticks, Tuesday is written; security 2 starts
    // at its first tick found after the ring search.
    EXPECT_EQ(dateien, (std::vector<std::string>{z + "DAX/20030203.qvt", z + "DAX/20030204.qvt",
                                                 z + "BUND/20030203.qvt", z + "BUND/20030204.qvt"}));
    EXPECT_EQ(log.front(), "310103093600");
    EXPECT_TRUE(Hat(log, "?? Ticks:" + z + "DAX/20030203.qvt"));
    EXPECT_TRUE(Hat(log, "OK Ticks:" + z + "DAX/20030204.qvt"));
    EXPECT_EQ(LiesDatei(z + "DAX/20030131.qvt"), "alt");
    // A stop during the first day ends the whole history.
    dateien.clear();
    // The callback needs the run object, which can only be built once the callbacks are complete.
    // Capturing this pointer by reference allows it to be set afterwards, before History starts.
    tix::AutoTickExportLauf* laufend = nullptr;
    d.ereignisse = [&] { laufend->historyAbbruch = true; };
    tix::AutoTickExportLauf stop(d);
    laufend = &stop;
    stop.zielpfad = z;
    // With this off, the Friday file that was skipped above is requested again and becomes the
    // only one before the stop.
    stop.nurNeue = false;
    stop.History({1, 2}, mo + 1.5);
    EXPECT_EQ(dateien, (std::vector<std::string>{z + "DAX/20030131.qvt"}));
    // The flag is cleared at the end, otherwise the next history would stop at once.
    EXPECT_FALSE(stop.historyAbbruch);
}

TEST(AtexWahl, ListsAndChosenBitsComeFromTheOptionWord)
{
    tix::ResetWertpapiere();
    // Securities are numbered from 1; the count is kept in WPAnzahl[0].
    tix::DimensioniereWPTabellen(3);
    tix::WPAnzahl[0] = 3;
    tix::WPTabelle[1].LorbaneTicker = "DAX           ";
    tix::WPTabelle[1].Bezeichnung = "Dax";
    tix::WPTabelle[2].LorbaneTicker = "              ";  // no own-feed ticker: listed nowhere
    tix::WPTabelle[2].Optionen = 1;
    tix::WPTabelle[3].LorbaneTicker = "BUND";
    tix::WPTabelle[3].Optionen = 0x81;
    std::vector<std::string> aus, ein;
    tix::AtexListenFuellen(tix::kAtexGewaehlt, aus, ein);
    ASSERT_EQ(aus.size(), 1u);
    ASSERT_EQ(ein.size(), 1u);
    EXPECT_EQ(aus[0].rfind(" 1 Dax                 ", 0), 0u);
    EXPECT_EQ(ein[0].rfind(" 3 ", 0), 0u);
    // Only the list line is passed, so the security is found from its text, which begins with the
    // number.
    tix::AtexBitSetzen(aus[0], tix::kAtexGewaehlt, true);
    // Clearing 0x80 in 0x81 leaves 1: the other bits of the option word must survive.
    tix::AtexBitSetzen(ein[0], 0x80, false);
    EXPECT_EQ(tix::WPTabelle[1].Optionen, 1);
    EXPECT_EQ(tix::WPTabelle[3].Optionen, 1);
    // The run takes every security with the bit, listed or not.
    const tix::AtexDienste d = tix::EchteAtexDienste();
    EXPECT_TRUE(d.gewaehlt(1));
    EXPECT_TRUE(d.gewaehlt(2));
    // Number 4 lies beyond the three loaded securities and must give false.
    EXPECT_FALSE(d.gewaehlt(4));
    tix::ResetWertpapiere();
}

}  // namespace
