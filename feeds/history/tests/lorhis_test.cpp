// The history download: job lines and command line, joining day tick files byte by byte, the
// grouping of a tick report, the waits of the timer, and the rebuild of bars from ticks.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/history/lorhis_dateien.h"
#include "feeds/testing/modal_closer.h"
#include "exchange/minute_question.h"
#include "formats/qvt_satz.h"

#include <array>

#include <algorithm>

namespace {

// A .QVT file of n 24-byte records, every byte of record k equal to base + k.
std::string Qvt(int n, char base)
{
    std::string s;
    for (int k = 1; k <= n; ++k) s += std::string(24, static_cast<char>(base + k));
    return s;
}

class LorhisTest : public vxtest::QuoteFolderTest {
protected:
    std::vector<std::string> hinweise;
    feedtest::ModalSchliesser schliesser;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        core::SetEventPump([] { core::clock::Advance(50); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        core::SetEventPump(nullptr);
        tix::lorhis_hooks::TickDateiImport = nullptr;
        tix::lorhis_hooks::ImportSchliessen = nullptr;
        tix::lorhis_hooks::MinutenImport = nullptr;
        tix::lorhis_hooks::ExportAusTicks = nullptr;
        tix::lorhis_hooks::DododeruWertpapier = nullptr;
        tix::LorbaneImportZeigen = nullptr;
        QuoteFolderTest::TearDown();
    }
    bool LogHat(const std::string& t) const
    {
        const auto l = logLines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& z) { return z.find(t) != std::string::npos; });
    }
};

TEST_F(LorhisTest, JobLinesAndCommandLine)
{
    for (const char* n : {"A", "B", "C", "D", "E"}) NeuesWertpapier(n);
    tix::WPTabelle[1].LorbaneTicker = "*FDAX   ";
    tix::WPTabelle[2].LorbaneTicker = "";
    tix::WPTabelle[3].LorbaneTicker = "FDAX";
    tix::WPTabelle[4].LorbaneTicker = "../x";
    tix::WPTabelle[5].LorbaneTicker = "BUND";
    const auto z = tix::TickAuftragszeilen({1, 2, 3, 4, 5}, {"20240305", "20240304"});
    EXPECT_EQ(z, (std::vector<std::string>{"FDAX\\20240305.QVT", "FDAX\\20240304.QVT", "BUND\\20240305.QVT",
                                           "BUND\\20240304.QVT"}));
    EXPECT_TRUE(LogHat("kein Dateiname: ../x"));
    EXPECT_EQ(tix::MinutenAuftragszeilen({"20240305"}), std::vector<std::string>{"20240305.ASC"});
    tix::SchreibeAuftrag(tix::MinutenAuftragszeilen({"20240305", "20240304"}));
    EXPECT_EQ(readFile("qvlorhis.mkt"), "20240305.ASC\r\n20240304.ASC\r\n");

    EXPECT_EQ(tix::Kundennummer(), 0);
    writeFile("kunde.dat", "4711\r\n");
    tix::SetzeProgrammordner();
    EXPECT_EQ(tix::LorhisArgumente(tix::Kundennummer()),
              (std::vector<std::string>{"VELTRAX4711", "qvlorhis.mkt", "qvlorhis.rep"}));

    // The customer number on each kind of damage: no number to start with, and the file named once.
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    int32_t gelesen = -1;
    vxtest::PruefeLeseschaeden(folder() + "kunde.dat", {
        {"a number", "4711\r\n", nullptr},
        {"the largest number", "2147483647\r\n", nullptr},
        {"1e39", "1e39\r\n", "Zeile 1: 1e39 ist zu groß"},
        {"negative", "-5\r\n", "Zeile 1: -5"},
        {"letters", "abc\r\n", "Zeile 1: abc"},
        {"cut inside its line", "47", "gekürzt"},
        {"grown past its one line", std::string(1000, '1') + "\r\n", "größer, als sie sein kann"},
    }, [&] { gelesen = tix::Kundennummer(); }, hinweise);
    tix::SetHinweisHook({});
    writeFile("kunde.dat", "1e39\r\n");
    EXPECT_EQ(tix::Kundennummer(), 0);
    writeFile("kunde.dat", "4711\r\n");
    EXPECT_EQ(tix::Kundennummer(), 4711);

    // The window's day lists: weekdays only, newest first, 1001 calendar days back.
    tix::LorbaneImportLogik l;
    ASSERT_FALSE(l.Tage.empty());
    EXPECT_EQ(l.Tage[0], "5.3.2024");
    EXPECT_EQ(l.Tagesschluessel[1], "20240304");
    EXPECT_EQ(l.Tagesschluessel[2], "20240301") << "the weekend is left out";
    EXPECT_TRUE(l.TagGewaehlt[0]);
}

TEST_F(LorhisTest, JoiningKeepsTheEarlierDaysFileAndAppendsTheLaterTicks)
{
    for (int richtung = 0; richtung < 2; ++richtung) {
        writeFile("FDAX_20240304.QVT", Qvt(4, 'a'));
        writeFile("FDAX_20240305.QVT", Qvt(5, 'A'));
        std::string r = "vorher";
        const bool ok = richtung == 0 ? tix::verbindeTickFile("FDAX_20240305.QVT", "FDAX_20240304.QVT", r)
                                      : tix::verbindeTickFile("FDAX_20240304.QVT", "FDAX_20240305.QVT", r);
        ASSERT_TRUE(ok);
        EXPECT_EQ(r, "FDAX_20240304.QVT");
        EXPECT_EQ(readFile("FDAX_20240304.QVT"), Qvt(4, 'a') + Qvt(5, 'A').substr(48)) << richtung;
        EXPECT_FALSE(core::fs::Exists(folder() + "FDAX_20240305.QVT"));
    }
    // The same day: the first counts as the later; a file under three records adds nothing.
    writeFile("X_20240305.QVT", Qvt(2, 'a'));
    writeFile("Y_20240305.QVT", Qvt(3, 'A'));
    std::string r;
    ASSERT_TRUE(tix::verbindeTickFile("X_20240305.QVT", "Y_20240305.QVT", r));
    EXPECT_EQ(r, "Y_20240305.QVT");
    EXPECT_EQ(readFile("Y_20240305.QVT"), Qvt(3, 'A'));
    EXPECT_FALSE(core::fs::Exists(folder() + "X_20240305.QVT"));
    // A missing file: logged, nothing touched.
    r = "bleibt";
    EXPECT_FALSE(tix::verbindeTickFile("Y_20240305.QVT", "fehlt_20240301.QVT", r));
    EXPECT_EQ(r, "bleibt");
    EXPECT_TRUE(LogHat("F:VerbindeTickFile"));
    EXPECT_EQ(readFile("Y_20240305.QVT"), Qvt(3, 'A'));
}

// The history program's report on each kind of damage: named once, its readable entries listed;
// a report of a file for each day of two centuries is read whole.
TEST_F(LorhisTest, ADamagedReportIsNamedOnceAndItsGoodEntriesListed)
{
    const std::string gut = "A_20240305.QVT\r\nA_20240304.QVT\r\n";
    std::string viele;
    for (int i = 0; i < 73000; ++i) viele += std::string(240, 'A') + "_" + std::to_string(20240000 + i) + ".QVT\r\n";
    std::vector<std::string> e;
    vxtest::PruefeLeseschaeden(folder() + tix::kLorhisBericht, {
        {"two files", gut, nullptr},
        {"a file for each day of two centuries", viele, nullptr},
        {"a control character", "A_2024\x01.QVT\r\n" + gut, "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut + "A_2024", "gekürzt"},
        {"grown past two centuries", std::string(20000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { e = tix::LiesBericht(); }, hinweise);
    writeFile(tix::kLorhisBericht, "A_2024\x01.QVT\r\n" + gut);
    tix::ResetDateiMeldungen();
    EXPECT_EQ(tix::LiesBericht(), (std::vector<std::string>{"A_20240305.QVT", "A_20240304.QVT"}));
    writeFile(tix::kLorhisBericht, viele);
    e = tix::LiesBericht();
    ASSERT_EQ(e.size(), 73000u);
    EXPECT_EQ(e.back(), std::string(240, 'A') + "_20312999.QVT");
    hinweise.clear();
}

TEST_F(LorhisTest, TickReportGroupsOneFilePerRunOfATicker)
{
    struct Fall {
        std::vector<std::string> bericht;
        std::vector<std::string> importe;
    };
    const Fall faelle[] = {
        // Newest to oldest of one ticker form one group; the same day again starts a new one.
        {{"A_20240305.QVT", "A_20240304.QVT", "A_20240301.QVT", "A_20240305.QVT"},
         {"A_20240301.QVT", "A_20240305.QVT"}},
        {{"A_20240305.QVT", "B_20240305.QVT", "A_20240304.QVT"}, {"A_20240305.QVT", "B_20240305.QVT", "A_20240304.QVT"}},
        // Entries without "_" group with each other; a path entry is skipped.
        {{"20240305.QVT", "20240304.QVT", "../A_20240301.QVT"}, {"20240304.QVT"}},
    };
    for (const Fall& f : faelle) {
        for (const auto& n : f.bericht)
            if (tix::SchlichterDateiname(n)) writeFile(n, Qvt(4, 'a'));
        std::vector<std::string> importe;
        tix::TickberichtVerarbeiten(f.bericht, [&](const std::string& d) { importe.push_back(d); });
        EXPECT_EQ(importe, f.importe) << f.bericht[0];
        for (const auto& n : f.bericht)
            if (tix::SchlichterDateiname(n)) core::fs::Remove(folder() + n);
    }
    EXPECT_EQ(readFile("A_20240301.QVT"), "") << "cleaned up";
}

TEST_F(LorhisTest, TickDownloadRunsTheJobAndImportsTheJoinedFiles)
{
    NeuesWertpapier("FDAX");
    tix::WPTabelle[1].LorbaneTicker = "FDAX";
    tix::LorbaneImportLogik l;
    l.WPGewaehlt[0] = true;
    l.TagGewaehlt[1] = true;
    bool laeuft = false;
    std::vector<std::string> args, importe;
    int geschlossen = 0;
    l.Starten = [&](const std::vector<std::string>& a) {
        args = a;
        laeuft = true;
        return true;
    };
    l.HistoryLaeuft = [&] { return laeuft; };
    l.Schliessen = [&] { ++geschlossen; };
    tix::lorhis_hooks::TickDateiImport = [&](const std::string& d) { importe.push_back(d); };
    writeFile("qvlorhis.rep", "alt\r\n");
    l.TickAbruf();
    EXPECT_EQ(readFile("qvlorhis.mkt"), "FDAX\\20240305.QVT\r\nFDAX\\20240304.QVT\r\n");
    EXPECT_FALSE(core::fs::Exists(folder() + "qvlorhis.rep")) << "the old report goes first";
    EXPECT_EQ(args[0], "VELTRAX0");
    EXPECT_TRUE(l.TimerAn);

    l.TimerTick();  // no report yet, program running: silent wait
    EXPECT_TRUE(l.TimerAn);
    writeFile("FDAX_20240305.QVT", Qvt(3, 'a'));
    writeFile("FDAX_20240304.QVT", Qvt(3, 'A'));
    writeFile("qvlorhis.rep", "FDAX_20240305.QVT\r\nFDAX_20240304.QVT\r\n");
    l.TimerTick();
    EXPECT_NE(l.Status.find(" Kursabruf läuft noch"), std::string::npos);
    laeuft = false;
    l.TimerTick();
    EXPECT_EQ(importe, std::vector<std::string>{"FDAX_20240304.QVT"});
    EXPECT_EQ(readFile("FDAX_20240304.QVT"), Qvt(3, 'A') + Qvt(3, 'a').substr(48));
    EXPECT_FALSE(l.TimerAn);
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(hinweise.back(), "Der Datenabruf wurde somit abgeschlossen!");

    // A history program that ended without a report ends the tick wait.
    tix::LorbaneImportLogik ohne;
    ohne.Starten = [](const std::vector<std::string>&) { return false; };
    ohne.HistoryLaeuft = [] { return false; };
    ohne.TickAbruf();
    ohne.TimerTick();
    EXPECT_FALSE(ohne.TimerAn);
    EXPECT_NE(ohne.Status.find(" Kursabruf beendet"), std::string::npos);
}

TEST_F(LorhisTest, AWaveStopWindowOnAChosenSecurityBlocksTheWholeTickDownload)
{
    for (const char* n : {"DEMO1", "DEMO2", "DEMO3"}) NeuesWertpapier(n);
    tix::WPTabelle[1].LorbaneTicker = "fdax  ";
    tix::WPTabelle[2].LorbaneTicker = "BUND";
    tix::WPTabelle[3].LorbaneTicker = "FDAX";
    struct Fall {
        const char* was;
        int16_t fenster, wp;  // the open wave stop window and its security
        std::vector<int> gewaehlt;
        std::string hinweis;  // empty: the download starts
    };
    const std::vector<Fall> faelle = {
        {"the window's own security", 1, 1, {0}, "Kein Tickdatenimport für DEMO1 möglich während ein Dododeru läuft !!"},
        {"another chosen one keeps it blocked", 5, 1, {1, 0}, "Kein Tickdatenimport für DEMO1 möglich während ein Dododeru läuft !!"},
        {"the same feed ticker in another case", 3, 1, {2}, "Kein Tickdatenimport für DEMO3 möglich während ein Dododeru läuft !!"},
        {"a security the window does not trade", 2, 1, {1}, ""},
        {"no window open", 0, 0, {0}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        hinweise.clear();
        core::fs::Remove(folder() + "qvlorhis.mkt");
        tix::lorhis_hooks::DododeruWertpapier = [&](int16_t n) { return n == f.fenster ? f.wp : int16_t{0}; };
        tix::LorbaneImportLogik l;
        for (int i : f.gewaehlt) l.WPGewaehlt[static_cast<size_t>(i)] = true;
        int starts = 0;
        l.Starten = [&](const std::vector<std::string>&) { return ++starts > 0; };
        l.TickAbruf();
        if (f.hinweis.empty()) {
            EXPECT_EQ(starts, 1);
            EXPECT_TRUE(core::fs::Exists(folder() + "qvlorhis.mkt"));
            EXPECT_TRUE(hinweise.empty());
            continue;
        }
        EXPECT_EQ(hinweise, std::vector<std::string>{f.hinweis});
        EXPECT_EQ(starts, 0) << "nothing is started";
        EXPECT_FALSE(core::fs::Exists(folder() + "qvlorhis.mkt")) << "no job file";
        EXPECT_FALSE(l.TimerAn);
    }
}

TEST_F(LorhisTest, MinuteDownloadWithAnExistingReportAndTheStops)
{
    tix::LorbaneImportLogik l;
    int starts = 0;
    bool laeuft = false;
    l.Starten = [&](const std::vector<std::string>&) { return ++starts > 0; };
    l.HistoryLaeuft = [&] { return laeuft; };
    l.Schliessen = [] {};
    std::vector<std::string> minuten;
    tix::lorhis_hooks::MinutenImport = [&](const std::string& d) { minuten.push_back(d); };

    // "wv" without a report and without a history window: the timer stops.
    l.Wv = true;
    l.TagGewaehlt[0] = false;
    l.Command5_Click();
    EXPECT_EQ(l.HeuteAbgerufen, 0);
    EXPECT_EQ(starts, 0);
    l.TimerTick();
    EXPECT_FALSE(l.TimerAn);
    EXPECT_NE(l.Status.find(" Kursabruf beendet"), std::string::npos);

    // "wv" with a report: processed at the next tick, entries in order, a comma ends an entry.
    writeFile("qvlorhis.rep", "20240305.ASC,20240304.ASC\r\n");
    l.TagGewaehlt[0] = true;
    l.Command5_Click();
    EXPECT_EQ(l.HeuteAbgerufen, 1);
    l.TimerTick();
    EXPECT_EQ(minuten, (std::vector<std::string>{"20240305.ASC", "20240304.ASC"}));
    EXPECT_FALSE(l.TimerAn);

    // Without "wv" the program is started; while it runs the status says so.
    l.Wv = false;
    l.Command5_Click();
    EXPECT_EQ(starts, 1);
    laeuft = true;
    l.TimerTick();
    EXPECT_EQ(l.Status, "Kursabruf läuft noch");
}

TEST_F(LorhisTest, MinutesRebuildEachMatchingSecurityOnceFromItsDaysTicks)
{
    for (const char* n : {"A", "B", "C"}) NeuesWertpapier(n);
    tix::WPTabelle[1].LorbaneTicker = "FDAX0324";
    tix::WPTabelle[2].LorbaneTicker = "FDAX0624";
    tix::WPTabelle[3].LorbaneTicker = "BUND0324";
    const double heute = std::floor(kNow);
    for (int i = 0; i < 3; ++i) tix::schreib_trade2(1, tix::TickSatz{100.0f + i, 10, heute + (9 + i) / 24.0});
    tix::schreib_trade2(2, tix::TickSatz{50, 1, heute + 0.5});

    tix::LorbaneImportLogik l;
    l.WPGewaehlt[0] = l.WPGewaehlt[1] = true;
    struct Export {
        int32_t n;
        std::string name, intervalle;
        bool anhaengen;
        int16_t wp;
        float erster;
    };
    std::vector<Export> exporte;
    tix::lorhis_hooks::ExportAusTicks = [&](int32_t n, const std::string& name, const std::string& iv, float,
                                            const std::string& datei, const std::vector<formats::TickSatz>& t,
                                            bool anh, int16_t wp) {
        exporte.push_back({n, name, iv, anh, wp, t[1].Kurs});
        core::fs::AppendBytes(folder() + datei, "");
    };
    l.Minuten();
    ASSERT_EQ(exporte.size(), 1u) << "security 2's only tick (S = R) is skipped";
    EXPECT_EQ(exporte[0].wp, 1);
    EXPECT_EQ(exporte[0].n, 3);
    EXPECT_EQ(exporte[0].name, "FDAX0324");
    EXPECT_EQ(exporte[0].intervalle, "60/240/480");
    EXPECT_FALSE(exporte[0].anhaengen);
    EXPECT_EQ(exporte[0].erster, 100.0f);

    // A day without ticks is logged; no section written means no import of an old work file.
    exporte.clear();
    std::fill(l.TagGewaehlt.begin(), l.TagGewaehlt.end(), false);
    l.TagGewaehlt[3] = true;
    core::fs::Remove(folder() + "qvombtic.asc");
    l.Minuten();
    EXPECT_TRUE(exporte.empty());
    EXPECT_TRUE(LogHat("unbek.Zeitraum"));
}

// A downloaded day tick file: header record, name record, then the ticks (price, time).
std::string TagesQvt(const std::string& name, const std::vector<std::pair<float, double>>& ticks)
{
    std::string b;
    std::array<uint8_t, 24> s{};
    formats::PackQvtSatz({}, s);
    b.append(s.begin(), s.end());
    b += formats::QvtNamensSatz(name);
    for (const auto& [kurs, zeit] : ticks) {
        formats::PackQvtSatz({kurs, 5, zeit, kurs - 1, kurs + 1}, s);
        b.append(s.begin(), s.end());
    }
    return b;
}

// The whole road at start-up wiring: the fake history program only writes its day files and
// report; the joined file goes through the real tick import into the ring and today's ticks
// are rebuilt into bars through the export from ticks and the ASCII import.
TEST_F(LorhisTest, ADownloadedTickFileLandsInTheRingAndRebuildsTheMinuteBars)
{
    vxtest::Geometrie g;
    g.basisTag = kMontag + 7;  // the bar rings hold this week
    const int16_t wp = NeuesWertpapier("FDAX", g);
    tix::WPTabelle[wp].LorbaneTicker = "FDAX";
    tix::RegistriereKursabruf();
    const double heute = std::floor(kNow), gestern = heute - 1;
    const auto um = [](double tag, int h, int m) { return tag + (h * 60 + m) / 1440.0; };

    tix::LorbaneImportLogik l;
    l.WPGewaehlt[0] = true;
    bool laeuft = false;
    l.Starten = [&](const std::vector<std::string>&) { return laeuft = true; };
    l.HistoryLaeuft = [&] { return laeuft; };
    l.Schliessen = [] {};
    l.TickAbruf();
    writeFile("FDAX_20240305.QVT", TagesQvt("FDAX", {{101, um(heute, 9, 10)}, {102, um(heute, 9, 40)},
                                                     {103, um(heute, 10, 20)}}));
    writeFile("FDAX_20240304.QVT", TagesQvt("FDAX", {{91, um(gestern, 10, 0)}, {92, um(gestern, 10, 30)}}));
    writeFile("qvlorhis.rep", "FDAX_20240305.QVT\r\nFDAX_20240304.QVT\r\n");
    laeuft = false;
    l.TimerTick();
    ASSERT_FALSE(l.TimerAn);

    // Both days in the ring, oldest first.
    const int32_t zeiger = tix::WPTabelle[wp].TickZeiger;
    ASSERT_EQ(zeiger, 5);
    std::vector<float> ring;
    for (int32_t i = 1; i <= zeiger; ++i) {
        tix::TickSatz t;
        tix::lies_trade2(wp, i, t);
        ring.push_back(t.Kurs);
    }
    EXPECT_EQ(ring, (std::vector<float>{91, 92, 101, 102, 103}));

    // Today's hour bars (09:00-10:00 and 10:00-11:00) rebuilt from the ticks; yesterday is no chosen day.
    core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
    std::vector<std::pair<float, float>> bars;  // last, high
    std::array<uint8_t, tix::kKursSatzBytes> b{};
    for (int32_t s = 1; s <= tix::IntervallTabelle[1][wp].Kapazitaet; ++s) {
        f.read(s, b);
        const tix::KursSatz k = tix::UnpackKursSatz(b);
        if (!k.leer()) bars.push_back({k.Last, k.High});
    }
    EXPECT_EQ(bars, (std::vector<std::pair<float, float>>{{102, 102}, {103, 103}}));
}

// The start-up question reaches the window: the days since the gap are chosen in its list and
// the minute download for all securities starts.
TEST_F(LorhisTest, TheStartUpQuestionDrivesTheDownloadWindow)
{
    tix::RegistriereKursabruf();
    ASSERT_TRUE(tix::LorbaneImportZeigen);
    tix::Kursabruffenster* k = tix::LorbaneImportZeigen();
    auto* fenster = dynamic_cast<tix::LorbaneImport*>(k);
    ASSERT_NE(fenster, nullptr);
    int starts = 0;
    fenster->Logik().Starten = [&](const std::vector<std::string>&) { return ++starts > 0; };
    fenster->Logik().HistoryLaeuft = [] { return true; };
    EXPECT_EQ(k->List3().item(1), "20240304");
    k->TagWaehlen(1);
    k->Command5_Click();
    EXPECT_EQ(readFile("qvlorhis.mkt"), "20240305.ASC\r\n20240304.ASC\r\n");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(fenster->Logik().AbrufModus, 2);
    fenster->Logik().TimerAn = false;
    fenster->close();
}

}  // namespace
