/*
 * Exercises the folder creation, the chart log window, the indicator parameter dialog and the bar
 * replay through their tix entry points. Most parameter and replay tests drive a logic object
 * without widgets: load or start it, change its texts or indices, call its handlers and compare
 * the results. The others open the real window, find its widgets by object name, type or caption
 * and operate them, which needs a running QApplication. Results are read back from global tables
 * such as Indikatoren and ChartFenster and from hooks pointed at local lambdas. That state
 * outlives a test, so slots are reset before use and hooks that capture locals have to be cleared
 * before those locals go away.
 */
#include "charts/rendering/data_exports.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/settings/folder_protocol.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/mmsg.h"

namespace {

TEST(NeuerOrdner, CreatesInsideTheFolderAndRefusesEscapes)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder. Whatever an earlier run left under the same name is removed first, since an existing
    // "Bilder 2" would make the first creation fail.
    const auto basis = std::filesystem::temp_directory_path() / ("vx_ordner_" + std::to_string(::getpid()));
    std::filesystem::remove_all(basis);
    std::filesystem::create_directories(basis);
    std::string fehler;
    EXPECT_TRUE(tix::NeuerOrdner(basis.string(), "Bilder 2", fehler)) << fehler;
    EXPECT_TRUE(std::filesystem::is_directory(basis / "Bilder 2"));
    // A second time it exists already: a message, no success.
    EXPECT_FALSE(tix::NeuerOrdner(basis.string(), "Bilder 2", fehler));
    EXPECT_FALSE(fehler.empty());
    // Names that are not one plain folder name are refused: parent and current folder, both kinds
    // of slash, and the empty name. The backslash counts as a separator on every platform, even
    // where the file system would accept it in a name.
    for (const char* schlecht : {"..", "../draussen", "a/b", "a\\b", "", "."}) {
        EXPECT_FALSE(tix::NeuerOrdner(basis.string(), schlecht, fehler)) << schlecht;
        EXPECT_FALSE(fehler.empty()) << schlecht;
    }
    // Joined to basis, "../draussen" would land next to basis, in the temporary directory itself.
    // Looking there shows that the refusal came before anything was created.
    EXPECT_FALSE(std::filesystem::exists(basis.parent_path() / "draussen"));
    // Creating inside a folder that is not there fails with a message.
    EXPECT_FALSE(tix::NeuerOrdner((basis / "fehlt").string(), "x", fehler));
    EXPECT_FALSE(fehler.empty());
    std::filesystem::remove_all(basis);
}

TEST(Chartprotokoll, CellsSplitAtTabsIntoTheColumnCount)
{
    // Four lines go in and four rows must come out, each exactly three cells wide. "1\t 10.5" has
    // two cells and gets an empty third, "2\t3\t4\t5" loses its fourth, and the empty line becomes
    // three empty cells. The blank in " 10.5" is kept, so cells are not trimmed.
    const auto z = tix::ProtokollZellen(3, {"Nummer\tClose\tVol", "1\t 10.5", "2\t3\t4\t5", ""});
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], (std::vector<std::string>{"Nummer", "Close", "Vol"}));
    EXPECT_EQ(z[1], (std::vector<std::string>{"1", " 10.5", ""}));
    EXPECT_EQ(z[2], (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(z[3], (std::vector<std::string>{"", "", ""}));
    // With zero columns the row itself still exists, and it has no cells. The index [0] relies on
    // that.
    EXPECT_TRUE(tix::ProtokollZellen(0, {"a"})[0].empty());
}

TEST(Chartprotokoll, TheWindowArmsTheCaptureNamesTheFileAndShowsTheGrid)
{
    tix::RegistriereChartprotokoll();
    ASSERT_TRUE(tix::paint_hooks::chartprotokoll_leeren && tix::paint_hooks::chartprotokoll_zeigen &&
                tix::paint_hooks::chartprotokoll_fuellen);
    tix::ChartProtokollDatei = "chart.txt";
    tix::ChartProtokollAn = 0;
    tix::paint_hooks::chartprotokoll_leeren();
    // The first line supplies the column headings, so three lines give two data rows. Row 1,
    // column 1 of the grid is therefore the " 6" of the third line.
    tix::paint_hooks::chartprotokoll_fuellen(2, {"Nummer\tClose", "1\t 5", "2\t 6"});
    tix::paint_hooks::chartprotokoll_zeigen();
    // The window is reached through the hooks and not returned by them, so it is looked up among
    // the top-level widgets. The visibility check passes over a closed window of the same name
    // that may still exist.
    QWidget* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "chartprotokoll" && w->isVisible()) form = w;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Chartprotokoll");
    auto* fx = form->findChild<QTableWidget*>("Fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->columnCount(), 2);
    ASSERT_EQ(fx->rowCount(), 2);
    EXPECT_EQ(fx->horizontalHeaderItem(1)->text(), "Close");
    EXPECT_EQ(fx->item(1, 1)->text(), " 6");
    auto* text1 = form->findChild<QLineEdit*>();
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(text1->text(), "chart.txt");
    // The edit field writes through to the global at once, without a confirming button. The file
    // name must therefore already be changed on the next line.
    text1->setText("protokoll.txt");
    EXPECT_EQ(tix::ChartProtokollDatei, "protokoll.txt");
    // The caption is compared literally, including its two blanks. If it changes, no button is
    // clicked and the check for -1 below fails, not the search.
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->text() == "Fangen  Aktivieren") b->click();
    EXPECT_EQ(tix::ChartProtokollAn, -1);
    tix::paint_hooks::chartprotokoll_leeren();
    // Clearing empties the table that is already open, so fx stays the right pointer and the
    // window need not be shown again.
    EXPECT_EQ(fx->rowCount(), 0);
    tix::ChartProtokollAn = 0;
    tix::ChartProtokollDatei = "chart.txt";
    form->close();
}

}  // namespace

#include "charts/indicator_slot.h"
#include "charts/settings/chart_parameter.h"
#include "core/startup_tables.h"
#include "core/menu_face.h"

namespace {

// One row of expected visibility for an indicator type. The rows below are filled by position, so
// a new or moved member shifts the meaning of every value after it.
struct ParameterFall {
    int16_t typ;
    bool vorgabe, p1, p2, p3, quelle, signal, glaett;
};

TEST(ChartParameter, FieldsShownByType)
{
    const ParameterFall faelle[] = {
        {1, true, true, false, false, true, true, true},      // RSI
        {98, true, true, true, true, true, false, true},
        {47, true, true, true, false, true, false, false},    // Pivot-Points
        {7, false, false, false, false, false, false, true},  // Last/Bid/Ask
        {40, true, true, true, false, false, true, true},
        {20, true, true, true, true, true, false, true},      // outside the groups: as laid out
        {70, false, false, false, false, false, true, false},
    };
    // Laden alone decides what is shown; nothing is stored here. p1 is checked twice because the
    // label Label12 must appear and vanish together with its field Text7. Type 7, for example,
    // hides everything in the table except Combo10, and Text18 is hidden for all the listed types.
    for (const auto& f : faelle) {
        tix::ChartParameterLogik l;
        l.Laden(2, 13, f.typ);
        EXPECT_EQ(l.zeigt("Command11"), f.vorgabe) << f.typ;
        EXPECT_EQ(l.zeigt("Text7"), f.p1) << f.typ;
        EXPECT_EQ(l.zeigt("Label12"), f.p1) << f.typ;
        EXPECT_EQ(l.zeigt("Text8"), f.p2) << f.typ;
        EXPECT_EQ(l.zeigt("Text9"), f.p3) << f.typ;
        EXPECT_EQ(l.zeigt("Combo8"), f.quelle) << f.typ;
        EXPECT_EQ(l.zeigt("Text17"), f.signal) << f.typ;
        EXPECT_EQ(l.zeigt("Combo10"), f.glaett) << f.typ;
        EXPECT_FALSE(l.zeigt("Text18")) << f.typ;
    }
}

TEST(ChartParameter, ANumberBeyondAnyParameterIsNamedAndTheSlotKeepsItsValue)
{
    struct Fall {
        const char* text;
        float param1;         // afterwards (14 before)
        const char* hinweis;  // the start of the one notice; empty: none
    };
    const Fall faelle[] = {
        {"1e40", 14, "Parameter 1 1e40"},
        {"-1e40", 14, "Parameter 1 -1e40"},
        {"abc", 14, "Parameter 1 abc ist keine Zahl"},
        {"NaN", 14, "Parameter 1 NaN ist keine Zahl"},
        {"INF", 14, "Parameter 1 INF ist keine Zahl"},
        {"", 1, "Parameter 1 ist leer - es gilt 1"},  // the chart's first parameter is at least 1
        {"1,5", 1.5, ""},  // a decimal comma
        {"21", 21, ""},
    };
    std::vector<std::string> hinweise;
    // The hook records the text before the message appears. The zero timer fires as soon as an
    // event loop runs, and closes the message window if one is open by then, so Entladen can
    // return without a user pressing anything.
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        QTimer::singleShot(0, qApp, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->close();
        });
    });
    tix::IndikatorNamen[1] = "RSI";
    for (const Fall& c : faelle) {
        tix::Indikatoren[2][13] = tix::IndikatorSatz{};
        // A fresh record holds 0 here. Starting from 14 makes a refused entry, which leaves 14,
        // distinguishable from one that was stored or replaced: "1e40" keeps 14, the empty text
        // gives 1 and "21" gives 21.
        tix::Indikatoren[2][13].Param1 = 14;
        tix::ChartParameterLogik l;
        l.Laden(2, 13, 1);
        l.text["Text7"] = c.text;
        hinweise.clear();
        l.Entladen();
        EXPECT_FLOAT_EQ(tix::Indikatoren[2][13].Param1, c.param1) << c.text;
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << c.text;
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test. The rest of the notice may be worded freely for the two out-of-range numbers.
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
    }
    // The hook holds a reference to the local vector hinweise and must be gone before the function
    // returns.
    tix::SetHinweisHook({});
}

// A typed value that the chart settings would raise (a smoothing or first parameter of 0, a MACD
// period up to 1) is put in force at once and told with what was typed; a fraction of the
// smoothing's bar count is refused.
TEST(ChartParameter, ATypedValueTheChartRaisesIsPutInForceAndTold)
{
    struct Fall {
        int16_t typ;
        const char* feld;
        const char* text;
        std::array<float, 4> danach;  // smoothing, parameters 1..3 (3, 14, 5, 7 before)
        std::vector<std::string> hinweis;  // the lines of the one notice
    };
    // For type 8 the three parameters hang together: a first parameter of 1 is raised to 26 and
    // takes the other two along, from 5 and 7 to 12 and 9, with three lines in a single notice.
    // With 30 all typed and stored values stand. For type 1 the first parameter is raised alone,
    // from 0 to 1.
    const Fall faelle[] = {
        {1, "Text6", "", {1, 14, 5, 7}, {"Glättung ist leer - es gilt 1"}},
        {1, "Text6", "0", {1, 14, 5, 7}, {"Glättung 0 ist zu klein - es gilt 1"}},
        {1, "Text6", "1,5", {3, 14, 5, 7}, {"Glättung 1,5 ist keine ganze Zahl - der alte Wert 3 bleibt"}},
        {1, "Text6", "-2", {3, 14, 5, 7}, {"Glättung -2"}},
        {1, "Text6", "4", {4, 14, 5, 7}, {}},
        {1, "Text7", "0", {3, 1, 5, 7}, {"Parameter 1 0 ist zu klein - es gilt 1"}},
        {8, "Text7", "1", {3, 26, 12, 9},
         {"Parameter 1 1 ist zu klein - es gilt 26", "Parameter 2 5 gilt nur mit Parameter 1 über 1 - es gilt 12",
          "Parameter 3 7 gilt nur mit Parameter 1 über 1 - es gilt 9"}},
        {8, "Text7", "30", {3, 30, 5, 7}, {}},
    };
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        QTimer::singleShot(0, qApp, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->close();
        });
    });
    for (const Fall& c : faelle) {
        // A reference into the table, not a copy: after Entladen the stored values are read
        // through s. All four start with different values, so a value written into the wrong
        // member shows up in the comparison.
        tix::IndikatorSatz& s = tix::Indikatoren[2][13];
        s = tix::IndikatorSatz{};
        s.GlaettEinheiten = 3;
        s.Param1 = 14;
        s.Param2 = 5;
        s.Param3 = 7;
        tix::ChartParameterLogik l;
        l.Laden(2, 13, c.typ);
        l.text[c.feld] = c.text;
        hinweise.clear();
        l.Entladen();
        const std::string fall = std::to_string(c.typ) + " " + c.feld + " '" + c.text + "'";
        EXPECT_EQ((std::array<float, 4>{s.GlaettEinheiten, s.Param1, s.Param2, s.Param3}), c.danach) << fall;
        if (c.hinweis.empty()) {
            EXPECT_TRUE(hinweise.empty()) << fall;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << fall;
        std::string soll;
        for (const auto& z : c.hinweis) soll += (soll.empty() ? "" : "\n") + z;
        // An expected text without " - " is the beginning of a notice and is matched as a prefix;
        // that applies to "Glättung -2", where the minus has no blank after it. All other notices
        // must match completely, with their lines joined by a line break.
        if (c.hinweis.size() == 1 && c.hinweis[0].find(" - ") == std::string::npos)
            EXPECT_EQ(hinweise[0].rfind(soll, 0), 0u) << hinweise[0];
        else
            EXPECT_EQ(hinweise[0], soll) << fall;
    }
    tix::SetHinweisHook({});
}

TEST(ChartParameter, UnusedSlotDefaultsCaptionVorgabeAndPassThrough)
{
    tix::Indikatoren[2][13] = tix::IndikatorSatz{};
    tix::IndikatorNamen[1] = "RSI";
    tix::ChartParameterLogik l;
    l.Laden(2, 13, 1);
    // The caption counts slots from 1 within their group: slot 13 is shown as I1, and slot 15 as
    // I3 in the test of the form below.
    EXPECT_EQ(l.Caption, "ChartParameter I1 RSI");
    EXPECT_EQ(l.index["Combo1"], 0);
    EXPECT_EQ(l.index["Combo8"], 0);
    EXPECT_EQ(l.index["Combo10"], 0);
    EXPECT_EQ(l.text["Text7"], " 0");
    l.Entladen();
    const tix::IndikatorSatz& s = tix::Indikatoren[2][13];
    // List positions count from 0 and the stored values from 1, so position 0 in the three lists
    // is stored as 1. Storing an untouched dialog therefore changes the zeros of an unused slot.
    EXPECT_EQ(s.Dicke, 1);
    EXPECT_EQ(s.Quelle1, 1);
    EXPECT_EQ(s.GlaettTyp, 1.0f);
    // The untouched " 0" stays 0, although a typed "0" is raised to 1 in the test above. Only an
    // edited field goes through the raising.
    EXPECT_EQ(s.Param1, 0.0f);

    // Type 98 ends on 5 here (the full dialog gives 4); type 47 its own pair.
    l.Laden(2, 13, 98);
    l.Vorgabe();
    EXPECT_EQ(l.text["Text7"], " 21");
    EXPECT_EQ(l.text["Text8"], " 7");
    EXPECT_EQ(l.text["Text9"], " 5");
    l.Laden(2, 13, 47);
    l.Vorgabe();
    EXPECT_EQ(l.text["Text8"], " 1000");

    // Hidden fields and a line width above six come back unchanged; typed values are stored.
    tix::IndikatorSatz& x = tix::Indikatoren[2][14];
    x = {};
    x.Versatz = 3;
    x.Signallinie = 9;
    x.Dicke = 12;
    x.Quelle1 = 4;
    x.GlaettTyp = 2;
    tix::ChartParameterLogik m;
    m.Laden(2, 14, 7);
    EXPECT_EQ(m.Combo1.size(), 7u);
    // The list has seven entries and a width of 12 lies beyond its sixth, so the last position, 6,
    // is selected. Storing it untouched must bring back 12 and not 7. Choosing position 2 later is
    // a real change and stores 3.
    EXPECT_EQ(m.index["Combo1"], 6);
    m.text["Text6"] = " 14";
    m.Entladen();
    EXPECT_EQ(x.Versatz, 3.0f);
    EXPECT_EQ(x.Signallinie, 9.0f);
    EXPECT_EQ(x.Dicke, 12);
    EXPECT_EQ(x.Quelle1, 4);
    EXPECT_EQ(x.GlaettTyp, 2.0f);
    EXPECT_EQ(x.GlaettEinheiten, 14.0f);
    m.index["Combo1"] = 2;
    m.Entladen();
    EXPECT_EQ(x.Dicke, 3);

    tix::EinstellVomPopup = -1;
    m.Details();
    EXPECT_EQ(tix::EinstellVomPopup, 0);
}

}  // namespace

#include "charts/chart_record.h"
#include "charts/settings/einstell_logik.h"

#include <QComboBox>
#include <QTimer>

namespace {

// The window opens modally on the chosen slot, "&Vorgabe" fills the fields and the close box
// stores them like "&OK".
TEST(ChartParameter, TheFormStoresOnTheCloseBox)
{
    tix::RegistriereChartParameter();
    // Makes the order table and its inverse the identity, so that the position of a type in the
    // list equals its number whatever an earlier test left there.
    for (int i = 0; i < tix::kIndikatorTypen; ++i) tix::IndikatorFolge[i] = tix::IndikatorPos[i] = static_cast<int16_t>(i);
    tix::Indikatoren[3][15] = tix::IndikatorSatz{};
    tix::AktChart[0] = 3;
    tix::AktIndikator = 15;
    tix::GewaehltesIndikatorFeld = 28;
    tix::EinstellVomPopup = -1;
    QString titel;
    bool versteckt = false;
    // The timer has to be queued before the dialog is opened, because that call returns only after
    // the window has closed. The lambda then runs inside the dialog's own event loop, and the
    // locals it captures by reference are still alive.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        titel = d->windowTitle();
        // isVisibleTo asks whether the field would show if the dialog did, which singles out a
        // field hidden on purpose.
        versteckt = !d->findChild<QLineEdit*>("Text9")->isVisibleTo(d);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "&Vorgabe") b->click();
        d->findChild<QComboBox*>("Combo1")->setCurrentIndex(3);
        d->close();
    });
    tix::einstell_dialog_hooks::ChartParameter();
    tix::einstell_dialog_hooks::ChartParameter = nullptr;
    EXPECT_TRUE(titel.startsWith("ChartParameter I3 ")) << titel.toStdString();
    EXPECT_TRUE(versteckt);
    const tix::IndikatorSatz& s = tix::Indikatoren[3][15];
    // 10 and 2 were put into the fields by "&Vorgabe" on a record that was empty before, and list
    // position 3 gives the width 4. Finding them in the table shows that closing stored them.
    EXPECT_EQ(s.Param1, 10.0f);
    EXPECT_EQ(s.Param2, 2.0f);
    EXPECT_EQ(s.Dicke, 4);
    EXPECT_EQ(tix::EinstellVomPopup, -1);
}

}  // namespace

#include "charts/settings/replay.h"
#include "charts/windows/chart_windows.h"

#include <QCursor>
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"

namespace {

// Common ground for the replay tests: chart 4 shows security 5, whose tick ring holds 100 entries.
// The member c is a reference into ChartFenster, so assigning to it changes the global chart that
// the logic works on. gezeichnet collects the number of each chart that is redrawn. Since the
// drawing hook captures the fixture, TearDown must take it out again.
struct ReplayTest : ::testing::Test {
    void SetUp() override
    {
        // A tick does nothing while a drawing tool is active, so a value left over from another
        // test would stall the replay.
        tix::ZeichnenAktiv = 0;
        tix::simulation_hooks::Zeichnen = [this](int16_t n) { gezeichnet.push_back(n); };
        tix::simulation_hooks::Andocken = nullptr;
        tix::simulation_hooks::Sync1 = nullptr;
        if (tix::WPTabelle.size() < 6) tix::WPTabelle.resize(6);
        tix::WPTabelle[5] = tix::WPSatz{};
        tix::WPTabelle[5].TickKapazitaet = 100;
        c = tix::ChartSatz{};
        c.WP = 5;
        c.SichtBalken = 100;
        c.SichtBalkenVorgabe = 60;
        c.FreiRechts = -40;
        c.FreiRechtsVorgabe = 15;
    }
    void TearDown() override
    {
        tix::ChartFenster[4] = tix::ChartSatz{};
        tix::simulation_hooks::Zeichnen = nullptr;
    }
    tix::ChartSatz& c = tix::ChartFenster[4];
    std::vector<int16_t> gezeichnet;
};

TEST_F(ReplayTest, AStepHoldsBarsBackAndEachTickRevealsOne)
{
    tix::SimulationLogik l;
    // The list position counts from 0, so 3 selects chart 4, the one behind c.
    l.Combo1 = 3;
    l.Text2 = "10";
    l.Command1_Click();  // start with one tick at once
    EXPECT_EQ(l.SimLaeuft, 1);
    EXPECT_TRUE(l.TimerAn);
    EXPECT_EQ(l.Intervall, 1000);
    // A step of 10 moves the right margin from -40 to -30, takes 10 bars out of the visible 100
    // and marks the same 10 as held back.
    EXPECT_EQ(c.FreiRechts, -30);
    EXPECT_EQ(c.SichtBalken, 90);
    EXPECT_EQ(c.ReplayVerdeckt, 10);
    for (int i = 0; i < 10; ++i) l.Tick();
    EXPECT_EQ(c.ReplayVerdeckt, 0);
    EXPECT_EQ(l.Label1, "-30 90 0 0S: 0");
    // One redraw for the start and one for each of the ten ticks.
    EXPECT_EQ(gezeichnet.size(), 11u);
    // Ticks arriving meanwhile in a tick chart of 3 ticks a bar: 7 ticks shift it by 2 bars.
    c.Verdichtung = 3;
    l.Tick();  // the next step takes the tick pointer
    tix::WPTabelle[5].TickZeiger = 7;
    l.Tick();
    // The tick before began a new step, from -30 to -20 and from 90 to 80 bars. Now 7 ticks at 3 a
    // bar make 2 whole bars, which moves the view back to -22 and 82.
    EXPECT_EQ(c.FreiRechts, -22);
    EXPECT_EQ(c.SichtBalken, 82);
    EXPECT_EQ(l.LetzterTickZeiger[4], 7);
    // A wrapped ring counts the capacity in: from 98 to 4 are 6 ticks, 2 bars.
    l.LetzterTickZeiger[4] = 98;
    tix::WPTabelle[5].TickZeiger = 4;
    // The difference 4 - 98 is negative, so the capacity is added: 4 + 100 - 98 = 6 ticks, or 2
    // bars, and -22 becomes -24.
    l.Tick();
    EXPECT_EQ(c.FreiRechts, -24);
    // A drawing tool in use: the tick does nothing.
    tix::ZeichnenAktiv = 1;
    const auto vorher = gezeichnet.size();
    l.Tick();
    EXPECT_EQ(gezeichnet.size(), vorher);
    tix::ZeichnenAktiv = 0;
    l.Command1_Click();
    EXPECT_EQ(l.SimLaeuft, 0);
    EXPECT_EQ(c.ReplayVerdeckt, 0);
    EXPECT_FALSE(l.TimerAn);
}

TEST_F(ReplayTest, TheEndRestoresTheConfiguredViewAndStops)
{
    c.FreiRechts = c.FreiRechtsVorgabe;
    c.SichtBalken = c.SichtBalkenVorgabe;
    // The margin starts at 15 - 5 = 10, so the first step of 10 would reach 20, past the
    // configured 15. The replay ends on the starting click itself.
    c.FreiRechts -= 5;
    tix::SimulationLogik l;
    l.Combo1 = 3;
    l.Text2 = "10";
    l.Command1_Click();
    EXPECT_EQ(l.SimLaeuft, 0);
    EXPECT_EQ(l.Label1, "Simulation beendet");
    EXPECT_EQ(c.FreiRechts, 15);
    EXPECT_EQ(c.SichtBalken, 60);
    EXPECT_EQ(c.ReplayVerdeckt, 0);
    EXPECT_EQ(l.Command1, "&Start");
}

TEST_F(ReplayTest, PauseStepBackAndTheNumberFields)
{
    tix::SimulationLogik l;
    l.Combo1 = 3;
    l.Text2 = "4";
    l.Command1_Click();
    l.Command3_Click();
    EXPECT_EQ(l.Command3, "&Weiter");
    EXPECT_FALSE(l.TimerAn);
    EXPECT_TRUE(l.StepAn && l.BackAn);
    ASSERT_EQ(c.ReplayVerdeckt, 4);
    l.Command5_Click();  // one more bar held back, negative: the chart build clears first
    // The size is one more than the 4 held back before; the sign is the signal to the chart build.
    EXPECT_EQ(c.ReplayVerdeckt, -5);
    EXPECT_EQ(l.SimZurueck, 0);
    // Not enough bars: back does nothing.
    c.ReplayVerdeckt = 5;
    c.SichtBalken = 3;
    c.FreiRechts = 3;
    l.Command5_Click();
    EXPECT_EQ(c.ReplayVerdeckt, 5);
    l.Command3_Click();
    EXPECT_EQ(l.Command3, "&Pause");
    EXPECT_TRUE(l.TimerAn);
    // An interval below 1 leaves the timer off; above 65535 it is cut; a negative step counts 0.
    l.Text1 = "0";
    // Text1 is a plain member here, so the change handler has to be called by hand.
    l.Text1_Change();
    EXPECT_FALSE(l.TimerAn);
    // Text that is no number and negative numbers give 0, a leading blank is accepted, and
    // fractions are rounded: "0.6" becomes 1 and so still counts as a valid interval.
    const std::pair<const char*, int32_t> intervalle[] = {{"abc", 0}, {"-5", 0}, {" 250", 250}, {"100000", 65535}, {"0.6", 1}};
    for (const auto& [t, ms] : intervalle) EXPECT_EQ(tix::SimIntervall(t), ms) << t;
    EXPECT_EQ(tix::SimSchritt("-3"), 0);
    EXPECT_EQ(tix::SimSchritt("x"), 0);
    EXPECT_EQ(tix::SimSchritt(" 7"), 7);
    // A step of 0 stands still and holds nothing back.
    c.ReplayVerdeckt = 0;
    c.SichtBalken = 100;
    c.FreiRechts = -40;
    l.Text2 = "0";
    l.Tick();
    EXPECT_EQ(c.ReplayVerdeckt, 0);
    EXPECT_EQ(c.SichtBalken, 100);
}

}  // namespace

#include "core/menu_targets.h"

namespace {

TEST_F(ReplayTest, TheWindowOpensFromTheMenuStartsAndClearsTheHoldBackWhenClosed)
{
    tix::RegistriereSimulation();
    // Set after registering, so that the recorder is in place whatever the registration installed.
    tix::simulation_hooks::Zeichnen = [this](int16_t n) { gezeichnet.push_back(n); };
    tix::simulation_hooks::Andocken = nullptr;
    tix::AktChart[0] = 4;
    const int16_t offen = tix::SimulationOffen;
    ASSERT_TRUE(tix::menue_ziele::Rufe("Simulation", 1));
    QWidget* f = nullptr;
    // The title number is one more than the argument: 1 opens "Simulation 2", and 2 opens
    // "Simulation 3" in the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Simulation" && w->windowTitle() == "Simulation 2") f = w;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tix::SimulationOffen, offen + 1);
    EXPECT_EQ(f->findChild<QComboBox*>()->currentText(), "Chart 4");
    // The button is looked up before the click because its caption turns into "&Stop"; the pointer
    // remains valid for checking that.
    QPushButton* start = nullptr;
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->text() == "&Start") start = b;
    ASSERT_NE(start, nullptr);
    start->click();
    EXPECT_EQ(start->text(), "&Stop");
    EXPECT_EQ(c.ReplayVerdeckt, 10);
    EXPECT_EQ(gezeichnet, std::vector<int16_t>{4});
    f->close();
    // Lets events queued by the close run before the counters are read.
    QApplication::processEvents();
    EXPECT_EQ(c.ReplayVerdeckt, 0);
    EXPECT_EQ(tix::SimulationOffen, offen);
    tix::menue_ziele::Setze("Simulation", nullptr);
    tix::menue_ziele::Setze("SimulationChartsVerschieben", nullptr);
    tix::menue_ziele::Setze("SimulationStartStop", nullptr);
}

TEST_F(ReplayTest, TheLightDragsTheWindowSidewaysAndKeysGoToTheCharts)
{
    tix::RegistriereSimulation();
    tix::simulation_hooks::Andocken = nullptr;
    std::vector<std::pair<int16_t, int16_t>> tasten;
    tix::chart_hooks::Keyhandler = [&](int16_t shift, int16_t, int16_t taste) { tasten.emplace_back(shift, taste); };
    ASSERT_TRUE(tix::menue_ziele::Rufe("Simulation", 2));
    QWidget* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Simulation" && w->windowTitle() == "Simulation 3") f = w;
    ASSERT_NE(f, nullptr);
    QLabel* licht = nullptr;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->minimumSize() == QSize(14, 14)) licht = l;
    ASSERT_NE(licht, nullptr);
    f->move(100, 0);
    // The position is read back because the window system may not place the window exactly at 100.
    const int x0 = f->x();
    // The local point stays the same and only the global x varies, so the drag must be computed
    // from screen coordinates: 340 - 300 moves the window by 40. sendEvent delivers directly, so
    // the effect can be checked at once.
    const auto maus = [&](QEvent::Type art, int x) {
        QMouseEvent e(art, QPointF(2, 2), QPointF(x, 5), Qt::LeftButton,
                      art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(licht, &e);
    };
    maus(QEvent::MouseButtonPress, 300);
    EXPECT_EQ(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::SizeHorCursor);
    maus(QEvent::MouseButtonRelease, 340);
    EXPECT_EQ(f->x(), x0 + 40);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A release without a press moves nothing.
    maus(QEvent::MouseButtonRelease, 900);
    EXPECT_EQ(f->x(), x0 + 40);

    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    QApplication::sendEvent(f, &f5);
    QCheckBox* sync = f->findChild<QCheckBox*>();
    ASSERT_NE(sync, nullptr);
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(sync, &f6);
    // The charts get Windows virtual key codes, not Qt's: F5 is 116 and F6 is 117, with 1 for a
    // held Shift. The second key was sent to the check box, so keys must be passed on from a child
    // widget too.
    EXPECT_EQ(tasten, (std::vector<std::pair<int16_t, int16_t>>{{1, 116}, {0, 117}}));
    f->close();
    QApplication::processEvents();
    // The handler refers to the local tasten, so it is removed before the test ends.
    tix::chart_hooks::Keyhandler = nullptr;
    tix::menue_ziele::Setze("Simulation", nullptr);
    tix::menue_ziele::Setze("SimulationChartsVerschieben", nullptr);
    tix::menue_ziele::Setze("SimulationStartStop", nullptr);
}

}  // namespace
