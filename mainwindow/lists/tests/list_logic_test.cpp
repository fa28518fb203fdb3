// The list windows' rules without a display: header keys, the search stages, the flash round,
// the row clicks, the sort dialog's backups and manual move, the user lists, the chart
// synchronisation values, the info-panel mask and the chart-set dialogs' refusal.
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/print_start_files.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

TEST(ListHeader, NamesGiveTheirSortKeys)
{
    const std::map<std::string, int16_t> faelle = {
        {"Ordner", 1}, {"_", 5}, {"+-%", 7}, {"+-", 8}, {"SatQuote", 21}, {"Ombrix", 22}, {"KZRW", 22},
        {"MFlag1", 27}, {"MFlag9", 35}, {"MFlag0", -1}, {"Zonen", 37}, {"-", 40}, {"1", -1}, {"Intervalle", -1}, {"", -1}};
    for (const auto& [name, key] : faelle) EXPECT_EQ(tix::KopfSortSchluessel(name), key) << name;
}

// A grid of rows with cells, data words and background colours per cell.
class FakeGitter : public tix::BlinkGitter {
public:
    FakeGitter(int zeilen, int spalten) : z(static_cast<size_t>(zeilen), std::vector<std::string>(static_cast<size_t>(spalten), "x")),
                                          w(static_cast<size_t>(zeilen), 0),
                                          farbe(static_cast<size_t>(zeilen), std::vector<int32_t>(static_cast<size_t>(spalten), -1)) {}
    int Zeilen() const override { return static_cast<int>(z.size()); }
    int Spalten() const override { return static_cast<int>(z[0].size()); }
    std::string Zelle(int g, int c) const override { return z[static_cast<size_t>(g)][static_cast<size_t>(c)]; }
    void SetzeZelle(int g, int c, const std::string& t) override { z[static_cast<size_t>(g)][static_cast<size_t>(c)] = t; }
    int32_t Zeilenwert(int g) const override { return w[static_cast<size_t>(g)]; }
    void SetzeZeilenwert(int g, int32_t v) override { w[static_cast<size_t>(g)] = v; }
    void Hintergrund(int g, int c1, int c2, int32_t f) override
    {
        for (int c = c1; c <= c2; ++c) farbe[static_cast<size_t>(g)][static_cast<size_t>(c)] = f;
    }
    void Neuzeichnen(bool an) override { neuzeichnen.push_back(an); }
    std::vector<std::vector<std::string>> z;
    std::vector<int32_t> w;
    std::vector<std::vector<int32_t>> farbe;
    std::vector<bool> neuzeichnen;
};

constexpr int32_t kGrund = 0xFFFFFF, kPlus = 0x00FF00, kMinus = 0x0000FF;

TEST(ListFlash, MarksFlashAndFadeByTheMode)
{
    FakeGitter g(5, 8);
    g.w[1] = 1000;  // stamped 500 ms ago, rising
    g.z[1][0] = "+";
    g.w[2] = 1000;  // falling
    g.z[2][0] = "-";
    g.w[3] = static_cast<int32_t>(0xFFFFF000u);  // stamped before the tick count wrapped: long over
    g.z[3][0] = "-";
    g.w[4] = -500;  // over too, but the row shows no list row: it keeps its word
    for (int c = 1; c < 8; ++c) g.z[4][static_cast<size_t>(c)] = "";
    g.z[3][1] = "";  // an empty interval column alone does not stop the fading
    ASSERT_TRUE(tix::BlinkRunde(g, 1500, kGrund, kPlus, kMinus, 0));
    EXPECT_EQ(g.farbe[1][7], kPlus);
    EXPECT_EQ(g.farbe[2][1], kMinus);
    EXPECT_EQ(g.farbe[3][7], kGrund);
    EXPECT_EQ(g.z[3][0], " ");
    EXPECT_EQ(g.w[3], 0);
    EXPECT_EQ(g.w[4], -500);
    EXPECT_EQ(g.farbe[1][0], -1);  // the mark column keeps its colour
    EXPECT_EQ(g.neuzeichnen, (std::vector<bool>{false, true}));
    // Mode 1 colours columns 1..3 only; mode 2 and more nothing at all.
    FakeGitter h(2, 8);
    h.w[1] = 1000;
    tix::BlinkRunde(h, 1200, kGrund, kPlus, kMinus, 1);
    EXPECT_EQ(h.farbe[1][3], kPlus);
    EXPECT_EQ(h.farbe[1][4], -1);
    FakeGitter k(2, 8);
    k.w[1] = 1000;
    k.z[1][0] = "+";
    EXPECT_TRUE(tix::BlinkRunde(k, 9000, kGrund, kPlus, kMinus, 2));
    EXPECT_EQ(k.farbe[1][1], -1);
    EXPECT_EQ(k.z[1][0], "+");
    EXPECT_EQ(k.w[1], 1000);
    // A flash that would not show switches the timer off.
    EXPECT_FALSE(tix::BlinkRunde(g, 1500, kGrund, kGrund, kGrund, 0));
    EXPECT_TRUE(tix::BlinkSichtbar(kGrund, kGrund, kMinus));
}

class ListFolder : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetListLogic();
        tix::ResetSortierung();
        for (const char* n : {"ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON"}) NeuesWertpapier(n);
        tix::WPTabelle[2].Bezeichnung = "Beta AG";
        tix::WPTabelle[4].BisTicker = "dlt";
        tix::SortReihenfolge.assign(7, 0);
        tix::ListenReihenfolge.assign(7, 0);
        for (int16_t s = 1; s <= 5; ++s) {
            tix::SortReihenfolge[static_cast<size_t>(s)] = static_cast<int16_t>(6 - s);  // reversed
            tix::ListenReihenfolge[static_cast<size_t>(6 - s)] = s;
        }
        tix::Zeilentexte.assign(7, "");
        for (int16_t r = 1; r <= 5; ++r)
            tix::Zeilentexte[static_cast<size_t>(r)] = "\t\t\t\t" + tix::WPTicker[static_cast<size_t>(tix::SortReihenfolge[static_cast<size_t>(r)])] + "\t";
        for (auto& c : tix::ChartFenster) c = tix::ChartSatz{};
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            // The notice is modal: close it as the user would.
            QTimer::singleShot(0, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
            });
        });
    }
    void TearDown() override
    {
        tix::ResetBoxes();
        for (auto& c : tix::ChartFenster) c = tix::ChartSatz{};
        tix::AktChart[0] = 0;
        tix::ResetListLogic();
        tix::ResetSortierung();
        tix::NeuerChartAnordnen = 0;
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
};

TEST_F(ListFolder, SearchStagesWrapAndMapSecuritiesToRows)
{
    // Rows: 1 EPSILON, 2 DELTA, 3 GAMMA, 4 BETA, 5 ALPHA.
    EXPECT_EQ(tix::SucheZeile("GAMMA", tix::Zeilentexte, 1, 5, tix::ListenReihenfolge), 3);
    // From row 4 on nothing matches "DELTA": the search wraps to the rows above.
    EXPECT_EQ(tix::SucheZeile("DELTA", tix::Zeilentexte, 4, 5, tix::ListenReihenfolge), 2);
    EXPECT_EQ(tix::SucheZeile("", tix::Zeilentexte, 3, 5, tix::ListenReihenfolge), 3);
    // Stage 3: the name "Beta AG" (not in the row texts) finds security 2, shown in row 4.
    EXPECT_EQ(tix::SucheZeile("BETA AG", tix::Zeilentexte, 1, 5, tix::ListenReihenfolge), 4);
    // The second ticker is compared as stored.
    EXPECT_EQ(tix::SucheZeile("dlt", tix::Zeilentexte, 1, 5, tix::ListenReihenfolge), 2);
    EXPECT_EQ(tix::SucheZeile("DLT", tix::Zeilentexte, 1, 5, tix::ListenReihenfolge), 0);
    // A security that is not a row of the list counts as not found.
    std::vector<int16_t> user(7, 0);
    user[4] = 1;
    EXPECT_EQ(tix::SucheZeile("BETA AG", std::vector<std::string>(7), 1, 5, user), 0);
    EXPECT_EQ(tix::SucheZeile("NIRGENDS", tix::Zeilentexte, 1, 5, tix::ListenReihenfolge), 0);
}

TEST_F(ListFolder, IntervalClickClosesTheLowestChartOrOpensOne)
{
    std::vector<std::string> log;
    tix::listen_aktionen::oeffne_chart = [&](int16_t s, int16_t i) { log.push_back("open " + std::to_string(s) + "/" + std::to_string(i)); };
    tix::listen_aktionen::CloseChart = [&](int16_t n) { log.push_back("close " + std::to_string(n)); };
    tix::listen_aktionen::charts_anordnen = [&](int16_t) { log.push_back("arrange"); };
    tix::listen_aktionen::ZeigeWPInfo = [&] { log.push_back("info " + std::to_string(tix::InfoWP)); };
    // Row 2 shows DELTA (4): charts 7 and 3 show it in interval 2.
    tix::ChartFenster[7] = {};
    tix::ChartFenster[7].WP = 4;
    tix::ChartFenster[7].Intervall = 2;
    tix::ChartFenster[3].WP = 4;
    tix::ChartFenster[3].Intervall = 2;
    EXPECT_TRUE(tix::ListenKlick(0, 2, 2));
    EXPECT_TRUE(tix::ListenKlick(0, 1, 2));
    tix::NeuerChartAnordnen = 1;
    EXPECT_TRUE(tix::ListenKlick(0, 3, 2));
    EXPECT_TRUE(tix::ListenKlick(0, 5, 1));
    // Column 0 and a row without a security do nothing.
    EXPECT_FALSE(tix::ListenKlick(0, 0, 1));
    EXPECT_FALSE(tix::ListenKlick(0, 1, 6));
    EXPECT_EQ(log, (std::vector<std::string>{"close 3", "open 4/0", "open 4/2", "arrange", "info 5"}));
}

TEST_F(ListFolder, BackupOrderPlacesEachSecurityOnce)
{
    const std::vector<std::string> zeilen = {tix::WPOrdner[3], tix::WPOrdner[3], "nirgends",
                                             tix::WPOrdner[5] /* as stored */, tix::WPOrdner[1]};
    EXPECT_EQ(tix::OrdnungAusSicherung(zeilen, 5), (std::vector<int16_t>{0, 3, 5, 1, 2, 4}));
    // Case does not count; an empty backup gives number order.
    std::string klein = tix::WPOrdner[4];
    for (char& c : klein) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(tix::OrdnungAusSicherung({klein}, 5), (std::vector<int16_t>{0, 4, 1, 2, 3, 5}));
    EXPECT_EQ(tix::OrdnungAusSicherung({}, 5), (std::vector<int16_t>{0, 1, 2, 3, 4, 5}));
    // Through the file: a missing backup does nothing; a saved one is read back.
    EXPECT_FALSE(tix::LadeSortSicherung(3));
    tix::machsortnames(1, 3);  // saves the reversed order
    for (int16_t r = 1; r <= 5; ++r) tix::SortReihenfolge[static_cast<size_t>(r)] = r;
    ASSERT_TRUE(tix::LadeSortSicherung(3));
    EXPECT_EQ(tix::SortReihenfolge, (std::vector<int16_t>{0, 5, 4, 3, 2, 1, 0}));
    for (int16_t r = 1; r <= 5; ++r) EXPECT_EQ(tix::ListenReihenfolge[static_cast<size_t>(tix::SortReihenfolge[static_cast<size_t>(r)])], r);
    // Saved with no user list open: the user backup carries list number 0.
    EXPECT_NE(tix::DateiDa(folder() + "sortu03.bak"), 0);
}

// A backup grown far past the securities it can order is not read into memory: it is named and
// kept aside, the order stays as it was; a backup with junk lines takes the lines it can.
TEST_F(ListFolder, ABackupGrownPastAnyOrderIsNamedAndNotRead)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::machsortnames(1, 1);
    for (int16_t r = 1; r <= 5; ++r) tix::SortReihenfolge[static_cast<size_t>(r)] = static_cast<int16_t>(6 - r);
    const std::vector<int16_t> vorher = tix::SortReihenfolge;
    std::filesystem::resize_file(folder() + "sort1.bak", uintmax_t{256} << 20);
    ASSERT_TRUE(tix::LadeSortSicherung(1));
    EXPECT_EQ(tix::SortReihenfolge, vorher);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("sort1.bak (Reihenfolge der Wertpapiere) ist mit"), std::string::npos) << hinweise[0];
    EXPECT_EQ(std::filesystem::file_size(folder() + "sort1.bak.verworfen"), uintmax_t{256} << 20);

    writeFile("sort2.bak", "\x01\x02junk\r\n" + tix::WPOrdner[2] + "\r\n");
    hinweise.clear();
    ASSERT_TRUE(tix::LadeSortSicherung(2));
    EXPECT_EQ(tix::SortReihenfolge[1], 2);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Zeile 1: der Text enthält Steuerzeichen"), std::string::npos) << hinweise[0];
    tix::SetHinweisHook({});
}

TEST(ListManualMove, DropKeepsTheSelectionTogether)
{
    // Lines 0..5, lines 1 and 3 selected.
    const std::vector<bool> sel = {false, true, false, true, false, false};
    EXPECT_EQ(tix::HandVerschieben(sel, 0), (std::vector<int>{1, 3, 0, 2, 4, 5}));
    // Onto a line inside the selection: before the first unselected line at or after it.
    EXPECT_EQ(tix::HandVerschieben(sel, 3), (std::vector<int>{0, 2, 1, 3, 4, 5}));
    // Below the last line: to the end.
    EXPECT_EQ(tix::HandVerschieben(sel, 6), (std::vector<int>{0, 2, 4, 5, 1, 3}));
    EXPECT_EQ(tix::HandVerschieben(sel, 99), (std::vector<int>{0, 2, 4, 5, 1, 3}));
}

TEST_F(ListFolder, ManualLineAndUserListTakeOver)
{
    EXPECT_EQ(tix::SortListenZeile(2), "2 " + tix::WPFeld("Beta AG", 20) + " " + tix::WPFeld("BETA", 24) + " " + tix::WPOrdner[2]);
    int gitter = 0, neu = 0;
    tix::UserfensterGitter = [&] { ++gitter; };
    tix::userfenster_neu = [&](int16_t u, int16_t) { neu += u; };
    tix::AktUserfenster = 2;
    tix::UserlisteUebernehmen("Meine Liste", {3, 1});
    EXPECT_EQ(tix::Userfenstertitel[2], "Meine Liste");
    EXPECT_EQ(tix::UserZeilen, 2);
    EXPECT_EQ(tix::UserZeilenWP[1], 3);
    EXPECT_EQ(tix::UserZeileVonWP[1], 2);
    EXPECT_EQ(tix::UserZeileVonWP[2], 0);
    EXPECT_EQ(gitter, 1);
    EXPECT_EQ(neu, 1);
    EXPECT_NE(readFile("sortu2.dat").find("GAMMA"), std::string::npos);
    // An empty list gives an empty window and an empty file.
    tix::UserlisteUebernehmen("", {});
    EXPECT_EQ(tix::UserZeilen, 0);
    EXPECT_EQ(readFile("sortu2.dat"), "");
}

TEST(ListSync, SettingsRoundTrip)
{
    std::array<bool, 10> f{};
    f[0] = f[2] = f[9] = true;
    const int32_t v = tix::SyncWert(f, 3);
    EXPECT_EQ(v, 1 + 4 + 512 + 4 * 1024);
    EXPECT_EQ(tix::SyncLeiter(v), 3);
    EXPECT_EQ(tix::SyncFolger(v), f);
    // The leader also marked as follower keeps its bit; the run skips it.
    f[2] = true;
    EXPECT_EQ(tix::SyncMitglieder(tix::SyncWert(f, 3)), (std::vector<int16_t>{1, 10}));
    // Window 21 is the last leader that fits; no leader stores no leader bit.
    EXPECT_EQ(tix::SyncWert({}, 21), 1 << 30);
    EXPECT_EQ(tix::SyncLeiter(tix::SyncWert({}, 21)), 21);
    EXPECT_EQ(tix::SyncWert(f, 0), 1 + 4 + 512);
    EXPECT_EQ(tix::SyncLeiter(tix::SyncWert(f, 0)), 0);
}

TEST(ListInfoPanel, MaskAndLines)
{
    std::array<bool, 18> h{};
    EXPECT_EQ(tix::InfoMaskeAus(h).maske, 0);
    EXPECT_EQ(tix::InfoMaskeAus(h).zeilen, 0);
    h[14] = h[17] = true;
    EXPECT_EQ(tix::InfoMaskeAus(h).maske, (1 << 14) | (1 << 17));
    EXPECT_EQ(tix::InfoMaskeAus(h).zeilen, 14);
    h[0] = h[3] = true;
    EXPECT_EQ(tix::InfoMaskeAus(h).zeilen, 16);
    EXPECT_EQ(tix::InfoHaken(static_cast<float>(tix::InfoMaskeAus(h).maske)), h);
}

TEST_F(ListFolder, ChartSetsNeedAnActiveChart)
{
    tix::ChartsetNamen.fill("");
    tix::ChartsetNamen[2] = "Tages";
    tix::ChartsetNamen[7] = "Intraday";
    EXPECT_EQ(tix::ChartsetLadeZeilen(), (std::vector<std::string>{"2 Tages", "7 Intraday"}));
    EXPECT_EQ(tix::ChartsetSpeicherZeilen().size(), 50u);
    EXPECT_EQ(tix::ChartsetSpeicherZeilen()[0], "1 ");
    std::vector<std::string> log;
    tix::listen_aktionen::lies_setdatei = [&](const std::string& d, int16_t n) { log.push_back(d + std::to_string(n)); };
    tix::listen_aktionen::schreib_setdatei = [&](const std::string& d, int16_t n, const std::string& name) {
        log.push_back(d + std::to_string(n) + name);
        return true;
    };
    tix::listen_aktionen::chart_auffrischen = [&](int16_t n) { log.push_back("redraw" + std::to_string(n)); };
    tix::AktChart[0] = 4;
    EXPECT_FALSE(tix::ChartsetLaden(2));
    EXPECT_FALSE(tix::ChartsetSpeichern(3, "Neu"));
    EXPECT_EQ(hinweise, (std::vector<std::string>(2, "Bitte zuerst einen Chart anwählen!")));
    EXPECT_TRUE(log.empty());
    tix::ChartFenster[4].WP = 1;
    tix::ChartFenster[4].SichtBalken = 10;
    tix::ChartFenster[4].SichtBalkenVorgabe = 150;
    tix::ChartFenster[4].Bauart = 999;
    EXPECT_TRUE(tix::ChartsetLaden(2));
    EXPECT_EQ(tix::ChartFenster[4].SichtBalken, 150);
    EXPECT_EQ(tix::ChartFenster[4].Bauart, 0);
    EXPECT_TRUE(tix::ChartsetSpeichern(3, "Neu"));
    EXPECT_EQ(tix::ChartsetNamen[3], "Neu");
    EXPECT_EQ(log, (std::vector<std::string>{"2.SET4", "redraw4", "3.set4Neu"}));
}

// A name typed or pasted with control characters is saved with blanks in their place: the set
// file's reader refuses them and would drop the whole set at the next start.
TEST_F(ListFolder, AChartSetNameKeepsNoControlCharacters)
{
    std::vector<std::string> geschrieben;
    tix::listen_aktionen::schreib_setdatei = [&](const std::string&, int16_t, const std::string& name) {
        geschrieben.push_back(name);
        return true;
    };
    tix::AktChart[0] = 4;
    tix::ChartFenster[4].WP = 1;
    const struct {
        std::string getippt, gespeichert;
    } faelle[] = {
        {"Tag\tNacht", "Tag Nacht"},
        {"Zeile\r\nZwei", "Zeile  Zwei"},
        {std::string("a\x01\x1f\x7f", 4) + "b", "a   b"},
        {"Übersicht ß", "Übersicht ß"},
    };
    for (const auto& f : faelle) {
        geschrieben.clear();
        EXPECT_TRUE(tix::ChartsetSpeichern(8, f.getippt));
        EXPECT_EQ(geschrieben, std::vector<std::string>{f.gespeichert});
        EXPECT_EQ(tix::ChartsetNamen[8], f.gespeichert);
    }
}

}  // namespace
