/*
 * Runs the menu handlers against a fake menu and recording targets, so a test can see what a click
 * would start without the real windows. The shared fixture routes notices, questions and typed
 * input into its own members. A test sets globals and these members, calls a handler directly or
 * by item name through MenueKlick, and compares the recorded calls, notices, files or globals. The
 * globals outlive a test, so TearDown puts many of them back and some tests restore further ones
 * themselves. The tests of the setup files share the same fixture through an empty subclass.
 */
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/write_faults.h"
#include "core/mmsg.h"
#include "core/einstell.h"
#include "core/input_boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "core/file_helpers.h"
#include "alarms/object_hooks.h"
#include "charts/system_bereich.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/menu_tree.h"
#include "mainwindow/setups.h"
#include "realtime/feed_link.h"
#include "realtime/market_depth.h"

#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The menu items as a table of check marks, captions and states.
class FakeMenues : public tix::MenueZustand {
public:
    using Schluessel = std::pair<std::string, int16_t>;
    // The key is the item's name plus its index; items such as m2_21 or m9999 are addressed with
    // index -1. An entry exists only once something has been set, so a missing one means
    // "untouched".
    std::map<Schluessel, bool> haken, sichtbar, aktiv;
    std::map<Schluessel, std::string> texte;

    bool Haken(const std::string& n, int16_t i) const override { return wert(haken, n, i, false); }
    void SetzeHaken(const std::string& n, int16_t i, bool an) override { haken[{n, i}] = an; }
    // Uses find instead of the index operator, which is not available in a const method and would
    // create an entry. An item without a caption reads as an empty string.
    std::string Text(const std::string& n, int16_t i) const override
    {
        const auto it = texte.find({n, i});
        return it == texte.end() ? std::string() : it->second;
    }
    void SetzeText(const std::string& n, int16_t i, const std::string& t) override { texte[{n, i}] = t; }
    void SetzeSichtbar(const std::string& n, int16_t i, bool an) override { sichtbar[{n, i}] = an; }
    // An untouched item counts as enabled, whereas an untouched check mark counts as off.
    bool Aktiv(const std::string& n, int16_t i) const override { return wert(aktiv, n, i, true); }
    void SetzeAktiv(const std::string& n, int16_t i, bool an) override { aktiv[{n, i}] = an; }

private:
    // The caller supplies the value for a missing entry because the states differ: on empty maps
    // Haken gives false and Aktiv gives true.
    static bool wert(const std::map<Schluessel, bool>& m, const std::string& n, int16_t i, bool vorgabe)
    {
        const auto it = m.find({n, i});
        return it == m.end() ? vorgabe : it->second;
    }
};

// The hooks and targets set here keep a pointer to the fixture object, so they must be gone before
// it is destroyed. That is TearDown's job, and a new hook that captures the fixture needs a
// matching line there.
class MenuHandlersTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // Clears first and installs afterwards, so that state left by an earlier test cannot mix
        // with the fake menu and the hooks of this one.
        tix::ResetMenuHandlers();
        tix::ResetSetups();
        tix::menue_ziele::Reset();
        tix::SetzeMenueZustand(&menues);
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            // The notice is modal: close it as the user would.
            QTimer::singleShot(0, [] {
                // The window is looked up when the timer fires, not when it is set, because the
                // notice need not exist yet while the hook runs. If none is open by then, nothing
                // happens.
                if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
            });
        });
        // Reads antwort at the moment of the question, so a test can refuse first and agree later
        // without setting the hook again.
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            return antwort;
        });
        tix::SetEingabeHook([this](const std::string&, const std::string&, const std::string&) { return eingabe; });
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::SetFrageHook(nullptr);
        tix::SetEingabeHook(nullptr);
        tix::einstell_hooks::Klicksetup = nullptr;
        tix::timer_hooks::CaptionSetzen = nullptr;
        tix::ResetMenuHandlers();
        tix::ResetSetups();
        tix::menue_ziele::Reset();
        tix::AbrufInit = 0;
        tix::Datenquelle = 0;
        tix::KeineRueckmeldungen = 0;
        tix::SpaltenZahl = 0;
        // Zero means that no chart is active; the handlers that need one then answer with "Zuerst
        // einen Chart anklicken".
        tix::AktChart[0] = tix::AktChart[1] = 0;
        tix::MTFensterNr.fill(0);
        QuoteFolderTest::TearDown();
    }
    // Registers a target that records its calls as "name a b c".
    void ziel(const std::string& name, std::function<void(int16_t, int16_t, int16_t)> danach = nullptr)
    {
        // The name and danach are captured by copy because the target is called long after this
        // method has returned. The call is recorded before danach runs, so the order in rufe stays
        // right even if danach leads to further targets.
        tix::menue_ziele::Setze(name, [this, name, danach](int16_t a, int16_t b, int16_t c) {
            rufe.push_back(name + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
            if (danach) danach(a, b, c);
        });
    }

    // The notices without the question texts, which reach the notice hook as well.
    std::vector<std::string> nurHinweise() const
    {
        std::vector<std::string> r;
        // Compares by wording, so a notice with exactly the text of an earlier question would be
        // dropped as well.
        for (const std::string& h : hinweise)
            if (std::find(fragen.begin(), fragen.end(), h) == fragen.end()) r.push_back(h);
        return r;
    }

    FakeMenues menues;
    // The targets share one list, rufe, so comparing it checks the order between different targets
    // too, not just their arguments.
    std::vector<std::string> hinweise, fragen, rufe;
    // Questions are answered with yes unless a test says otherwise; a test of the refusal has to
    // set this first.
    int16_t antwort = tix::kAntwortJa;
    std::string eingabe;
};

TEST_F(MenuHandlersTest, FeedPathDialogIsRefusedForTheLiveFeedsWhileTheRetrievalRuns)
{
    int16_t sperreImDialog = 0;
    ziel("Abrufweg", [&](int16_t, int16_t, int16_t) { sperreImDialog = tix::AlarmVorneSperre; });
    tix::AbrufInit = 1;
    for (int16_t i : {3, 4}) tix::m4_7_Click(i);
    EXPECT_TRUE(rufe.empty());
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_EQ(hinweise[0], "Bitte zuerst 'Abruf beenden'");
    // Index 4 was refused, yet it is stored as the mode. The value therefore does not prove that
    // the dialog ran.
    EXPECT_EQ(tix::AbrufwegModus, 4);

    // Index 2 opens the dialog even while AbrufInit is 1; index 3 gets through only after it is
    // back at 0.
    tix::m4_7_Click(2);
    tix::AbrufInit = 0;
    tix::m4_7_Click(3);
    EXPECT_EQ(rufe, (std::vector<std::string>{"Abrufweg 2 0 0", "Abrufweg 3 0 0"}));
    // The alarm windows are held back while the dialog runs, and let go afterwards.
    EXPECT_EQ(sperreImDialog, 1);
    EXPECT_EQ(tix::AlarmVorneSperre, 0);
}

TEST_F(MenuHandlersTest, DemoResetDeletesTheSetupFilesOnlyWhenConfirmed)
{
    writeFile("system.dat", "x");
    writeFile("qvbootX.dat", "y");
    int beendet = 0;
    // Counts the request to quit instead of ending the process, which would take the remaining
    // tests with it.
    tix::menue_hooks::SofortBeenden = [&] { ++beendet; };

    antwort = tix::kAntwortNein;
    tix::m2_13_Click();
    EXPECT_EQ(readFile("system.dat"), "x");
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(tix::ProgrammEnde, 0);

    antwort = tix::kAntwortJa;
    tix::m2_13_Click();
    EXPECT_FALSE(std::filesystem::exists(folder() + "system.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvbootX.dat"));
    // The confirmation question also lands in hinweise, so the filtered list is needed to see the
    // restart notice alone.
    EXPECT_EQ(nurHinweise(), (std::vector<std::string>{"Bitte neu starten !"}));
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(tix::ProgrammEnde, -1);
    // TearDown does not reset this global; left at -1 it would tell later tests that the program
    // is ending.
    tix::ProgrammEnde = 0;
}

TEST_F(MenuHandlersTest, ReadOnlyRemovalCountsRegularFilesBelowTheProgramFolderAndFollowsNoLink)
{
    namespace fs = std::filesystem;
    writeFile("a.dat", "a");
    writeFile("sub/b.dat", "b");
    writeFile("c.dat", "c");
    // Just two of the three files lose the owner's write permission. c.dat stays writable and must
    // not be counted, which is why 2 is expected below.
    for (const char* f : {"a.dat", "sub/b.dat"})
        fs::permissions(folder() + f, fs::perms::owner_write, fs::perm_options::remove);
    // A read-only file outside the program folder, reached through a link inside it.
    const fs::path draussen = fs::path(folder()).parent_path().parent_path() / ("draussen-" + std::to_string(::getpid()));
    { std::ofstream(draussen) << "d"; }
    // The path above takes parent_path twice because folder() ends with a separator: the first
    // call only strips it, the second steps up, so the file lies beside the program folder.
    fs::permissions(draussen, fs::perms::owner_write, fs::perm_options::remove);
    // A handler that followed this link would count 3 and make the outside file writable; the
    // count and the permission check below rule out both.
    fs::create_symlink(draussen, folder() + "link.dat");

    EXPECT_EQ(tix::m2_301_Click(), 2);
    for (const char* f : {"a.dat", "sub/b.dat"})
        EXPECT_NE(fs::status(folder() + f).permissions() & fs::perms::owner_write, fs::perms::none) << f;
    EXPECT_EQ(fs::status(draussen).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Es wurden  2 schreibgeschützte Dateien korrigiert"}));
    // The first run has made both files writable, so a second one finds nothing left to do.
    EXPECT_EQ(tix::m2_301_Click(), 0);
    // The file lies outside the program folder, so the test gives back the permission and removes
    // it itself.
    fs::permissions(draussen, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(draussen);
}

TEST_F(MenuHandlersTest, TransSymbolCorrectionTakesTheTransSymbolWithoutColons)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    const int16_t c = NeuesWertpapier("C");
    // Three cases: A has a different symbol and must change, B already carries the right one, and
    // C has only blanks as its trans symbol and must keep what it has.
    tix::WPTabelle[a].Ticker = "ALT";
    tix::WPTabelle[a].BisTransTicker = " 846900:ETR ";
    tix::WPTabelle[b].Ticker = "846900ETR";
    tix::WPTabelle[b].BisTransTicker = "846900:ETR";
    tix::WPTabelle[c].Ticker = "BLEIBT";
    tix::WPTabelle[c].BisTransTicker = "  ";

    // With data source 0 the handler changes nothing and returns 0, although A would need the
    // correction.
    tix::Datenquelle = 0;
    EXPECT_EQ(tix::m2_89_Click(), 0);
    EXPECT_EQ(tix::WPTabelle[a].Ticker, "ALT");

    tix::Datenquelle = 5;
    EXPECT_EQ(tix::m2_89_Click(), 1);
    // The blanks around " 846900:ETR " and the colon are dropped, which leaves 9 characters, and
    // 15 blanks fill them up to 24. B is not counted although its symbol lacks this padding.
    EXPECT_EQ(tix::WPTabelle[a].Ticker, "846900ETR" + std::string(15, ' '));
    EXPECT_EQ(tix::WPTabelle[c].Ticker, "BLEIBT");
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Es wurden 1 Tickersymbole korrigiert!"}));
    // Nothing left to correct: no notice.
    EXPECT_EQ(tix::m2_89_Click(), 0);
    EXPECT_EQ(hinweise.size(), 1u);
}

TEST_F(MenuHandlersTest, PivotDaysAreClampedAndManyObjectsAreReported)
{
    for (int16_t n = 1; n <= 2; ++n) tix::ChartFenster[n].WP = n;
    ziel("pivot_texte");
    ziel("Ge_loeschen_Pivot");
    // The hook reads this variable on each call, so the test can change the count later. 2001 and
    // 2000 lie on either side of the limit: the first is reported, the second is not.
    int32_t objekte = 2001;
    tix::menue_hooks::GeAnzahl = [&] { return objekte; };
    struct Fall {
        const char* eingabe;
        int16_t tage;
    };
    // A count no field can hold is named once and draws no days.
    for (const char* falsch : {"1e400", "INF", "abc"}) {
        tix::PivotTage = 0;
        hinweise.clear();
        // The three inputs fail in different ways: 1e400 is beyond the range of a double, INF can
        // be parsed but is infinite, and abc is no number at all. None may escape as an exception.
        eingabe = falsch;
        EXPECT_NO_THROW(tix::m2_26_Click(0)) << falsch;
        EXPECT_EQ(tix::PivotTage, 0) << falsch;
        ASSERT_EQ(hinweise.size(), 1u) << falsch;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the notice open. The same form is used throughout the
        // tests.
        EXPECT_EQ(hinweise[0].rfind(std::string("Tage Pivot-Linien ") + falsch, 0), 0u) << hinweise[0];
    }
    hinweise.clear();
    // 80 is cut down to 50, -3 is raised to 0 and 7 is taken as it is.
    for (const Fall& f : {Fall{"80", 50}, Fall{"-3", 0}, Fall{"7", 7}}) {
        tix::PivotTage = 0;
        eingabe = f.eingabe;
        tix::m2_26_Click(0);
        EXPECT_EQ(tix::PivotTage, f.tage) << f.eingabe;
    }
    // The active chart only; the count is not reported for it.
    tix::AktChart[0] = 2;
    rufe.clear();
    tix::m2_26_Click(0);
    EXPECT_EQ(rufe, (std::vector<std::string>{"pivot_texte 2 2 1"}));
    EXPECT_TRUE(hinweise.empty());

    rufe.clear();
    tix::m2_26_Click(1);
    // Index 1 goes through the charts that hold a security, here 1 and 2, whichever of them is
    // active. This is also the case in which the number of stored lines is reported.
    EXPECT_EQ(rufe, (std::vector<std::string>{"pivot_texte 1 1 1", "pivot_texte 2 2 1"}));
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Es sind jetzt  2001 Linien gespeichert!"}));
    objekte = 2000;
    tix::m2_26_Click(1);
    EXPECT_EQ(hinweise.size(), 1u);
}

TEST_F(MenuHandlersTest, ChartShowPopupOpensTheChosenWindowsAndNothingWhenDismissed)
{
    ziel("oeffne_chart");
    bool gewaehlt = false;
    tix::menue_hooks::ChartAnzeigenPopup = [&] { return gewaehlt; };
    tix::ChartAnzeigeWahl = 6;
    tix::mca_Click(2);
    EXPECT_TRUE(rufe.empty());
    // The captions are filled in even though the popup was dismissed and no window opened.
    EXPECT_EQ(menues.Text("popup3", 3), "1-Ticks");
    EXPECT_EQ(menues.Text("popup3", 6), "alles");

    gewaehlt = true;
    tix::mca_Click(2);
    // Choice 6 stands for everything and yields six calls. The first argument is the number given
    // to mca_Click, the other two are the pair that describes the window.
    EXPECT_EQ(rufe, (std::vector<std::string>{"oeffne_chart 2 0 0", "oeffne_chart 2 1 0", "oeffne_chart 2 2 0",
                                              "oeffne_chart 2 0 1", "oeffne_chart 2 0 10", "oeffne_chart 2 0 100"}));
    // The choices below 6 give a single pair each, as 1 and 5 show; 7 is no valid choice and gives
    // an empty list rather than an error.
    EXPECT_EQ(tix::ChartAnzeigeFenster(1), (std::vector<std::pair<int16_t, int16_t>>{{1, 0}}));
    EXPECT_EQ(tix::ChartAnzeigeFenster(5), (std::vector<std::pair<int16_t, int16_t>>{{0, 100}}));
    EXPECT_TRUE(tix::ChartAnzeigeFenster(7).empty());
}

// "Druckbereich &festlegen" without its program says that the file is missing.
TEST_F(MenuHandlersTest, PrintAreaWithoutItsProgramSaysSo)
{
    // A precondition, not the subject of the test: if the program were present, no notice about a
    // missing file could be expected.
    ASSERT_NE(tix::DateiDa("printe32.exe"), -1);
    tix::m2_102_Click(1);
    ASSERT_EQ(nurHinweise().size(), 1u);
    EXPECT_EQ(nurHinweise().front().rfind("Die Datei printe32.exe gibt es nicht !", 0), 0u) << nurHinweise().front();
}

// "&Linien und Texte" and "Linien in &3 Intervallen zeigen" switch their mark, their switch
// (-1 while the mark is off) and draw all charts anew.
TEST_F(MenuHandlersTest, LineCheckItemsSwitchTheirMarkAndRedraw)
{
    ziel("alle_charts_neu");
    for (const auto& [name, wert] : {std::pair<std::string, int16_t*>{"m2_21", &tix::LinienTexteAus},
                                     std::pair<std::string, int16_t*>{"m2_22", &tix::LinienDreiIntervalle}}) {
        // An untouched item of the fake menu reads as unchecked, so the mark has to be set by hand
        // to agree with a switch of 0.
        menues.SetzeHaken(name, -1, true);
        *wert = 0;
        rufe.clear();
        // Clicking by name also covers the way from the menu item to its handler, which a direct
        // call would skip.
        EXPECT_TRUE(tix::MenueKlick(name, -1));
        EXPECT_FALSE(menues.Haken(name, -1)) << name;
        EXPECT_EQ(*wert, -1) << name;
        EXPECT_TRUE(tix::MenueKlick(name, -1));
        EXPECT_TRUE(menues.Haken(name, -1)) << name;
        EXPECT_EQ(*wert, 0) << name;
        // Each of the two clicks redraws exactly once, whether it turns the mark off or on.
        EXPECT_EQ(rufe, (std::vector<std::string>{"alle_charts_neu 0 0 0", "alle_charts_neu 0 0 0"})) << name;
    }
}

// "&Drucken" and "Alle Druc&ken" ask for the printer or PDF file first; a cancelled dialog
// prints nothing, and without a chart a notice says why.
TEST_F(MenuHandlersTest, PrintingAsksForThePrinterFirst)
{
    ziel("setze_bereich");
    ziel("druck_sammeln");
    int dialoge = 0;
    bool ok = false;
    tix::menue_hooks::Druckdialog = [&] {
        ++dialoge;
        return ok;
    };
    // Without an active chart the handler stops before the printer dialog, so the user is not
    // asked for a printer in vain.
    tix::m2_104_Click(0);
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(nurHinweise(), (std::vector<std::string>{"Zuerst einen Chart anklicken"}));
    tix::ChartFenster[2].WP = 1;
    tix::AktChart[0] = 2;
    tix::m2_104_Click(0);
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(rufe.empty());
    ok = true;
    tix::m2_104_Click(0);
    // Index 0 reaches druck_sammeln as 1 and index 1 as 0. In both cases setze_bereich comes
    // first, with the active chart.
    tix::m2_104_Click(1);
    // One cancelled and two confirmed dialogs; the cancelled one left rufe empty.
    EXPECT_EQ(dialoge, 3);
    // All charts are printed into one job.
    EXPECT_EQ(rufe, (std::vector<std::string>{"setze_bereich 2 5 0", "druck_sammeln 1 0 0", "setze_bereich 2 5 0",
                                              "druck_sammeln 0 0 0"}));
    // TearDown resets the active chart but not the chart windows, so the security is taken out
    // here.
    tix::ChartFenster[2].WP = 0;
}

// "Dododeru Fenster n" and "Dadezerudi Fenster n" open window n on the active chart's day from
// the main menu; inside the chart's own range choice they only take the number.
TEST_F(MenuHandlersTest, WaveAndGridWindowEntriesOpenTheirWindow)
{
    ziel("Dododeru");
    ziel("Dadezerudi");
    // The second argument tells where the click came from: false for the main menu, true for the
    // chart's own range choice.
    tix::mwv1_Click(3, false);
    EXPECT_TRUE(rufe.empty());
    EXPECT_EQ(nurHinweise(), (std::vector<std::string>{"Zuerst einen Chart anklicken"}));
    tix::ChartFenster[1].WP = 1;
    tix::AktChart[0] = 1;
    tix::mwv1_Click(3, false);
    tix::mrm1_Click(5, false);
    EXPECT_EQ(rufe, (std::vector<std::string>{"Dododeru 3 0 0", "Dadezerudi 5 0 0"}));
    // Opening from the main menu also fills the shared range with the active chart and its
    // security.
    EXPECT_EQ(tix::SystemBereich.ChartNr, 1);
    EXPECT_EQ(tix::SystemBereich.WPNr, 1);
    tix::mwv1_Click(2, true);
    tix::mrm1_Click(4, true);
    // Still the two calls from before: with true, the clicks just store 2 and 4 as the chosen
    // window numbers.
    EXPECT_EQ(rufe.size(), 2u);
    EXPECT_EQ(tix::DododeruFenster, 2);
    EXPECT_EQ(tix::DadezerudiFenster, 4);
    // Through the dispatch as the menu calls it.
    EXPECT_TRUE(tix::MenueKlick("mwv1", 1));
    // MenueKlick is not told where the click came from; the recorded call shows that it takes the
    // main menu's path and opens the window.
    EXPECT_EQ(rufe.back(), "Dododeru 1 0 0");
    tix::ChartFenster[1].WP = 0;
}

TEST_F(MenuHandlersTest, RangeSetupCorrectionAnswers)
{
    EXPECT_TRUE(tix::MenueKlick("m2_90", -1));
    ASSERT_EQ(nurHinweise().size(), 1u);
    EXPECT_NE(nurHinweise()[0].find("Range Setup Korrektur"), std::string::npos);
}

TEST_F(MenuHandlersTest, MarketDepthOpensFiveSlotsThenReusesAFreeOne)
{
    ziel("MarktTiefe");
    // The target merely records and never touches MTFensterNr, so the handler itself has to
    // remember between the clicks which slots it has given out.
    for (int i = 0; i < 5; ++i) tix::m_89_Click();
    EXPECT_EQ(rufe, (std::vector<std::string>{"MarktTiefe 1 0 0", "MarktTiefe 2 0 0", "MarktTiefe 3 0 0",
                                              "MarktTiefe 4 0 0", "MarktTiefe 5 0 0"}));
    // A nonzero entry marks a slot as taken. With slot 4 alone set back to 0, the next click must
    // find it instead of counting on.
    tix::MTFensterNr.fill(1);
    tix::MTFensterNr[4] = 0;
    rufe.clear();
    tix::m_89_Click();
    EXPECT_EQ(rufe, (std::vector<std::string>{"MarktTiefe 4 0 0"}));
    tix::MTFensterNr[4] = 1;
    tix::m_89_Click();
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Max.Anzahl von MT-Fenstern erreicht"}));
}

TEST_F(MenuHandlersTest, IndicatorItemsAddTheirTypeAndHeadersAddNothing)
{
    ziel("indikator_hinzu");
    struct Fall {
        const char* name;
        int16_t index;
        int16_t typ;
    };
    // -1 means that the entry adds no indicator, as for the submenu header at mcp_100 index 0.
    // Type 0 is a real type, see index 12, so callers must test for negative values and not for
    // zero.
    for (const Fall& f : {Fall{"mcp_100", 0, -1}, Fall{"mcp_100", 1, 33}, Fall{"mcp_100", 12, 0},
                          Fall{"mcp_100", 41, 98}, Fall{"mCP_1005", 5, 60}, Fall{"mCP_1011", 3, 79},
                          Fall{"mCP_1011", 4, -1}, Fall{"m4_1", 0, -1}})
        EXPECT_EQ(tix::IndikatorTyp(f.name, f.index), f.typ) << f.name << " " << f.index;
    // Every leaf of the indicator menu carries a type; submenu parents do not.
    for (const tix::MenuPunkt& p : tix::Menuebaum())
        if ((p.name == "mcp_100" || p.name.rfind("mCP_10", 0) == 0) && p.art == tix::MenuArt::Punkt) {
            // Walks the real menu tree, so a leaf added there without a type makes this fail and
            // names the entry.
            EXPECT_GE(tix::IndikatorTyp(p.name, p.index), 0) << p.name << " " << p.index << " " << p.text;
        }

    // The click on a header counts as handled and returns true, yet it leaves no call in rufe.
    EXPECT_TRUE(tix::MenueKlick("mcp_100", 0));
    EXPECT_TRUE(tix::MenueKlick("mcp_100", 1));
    EXPECT_TRUE(tix::MenueKlick("mCP_1012", 2));
    // The popup list holds the type plus one, and 0 marks an empty place: entry 1 holds 8 and adds
    // type 7, while entry 2 holds 0 and adds nothing. That is why four effective clicks are not
    // expected, only three.
    tix::PopupIndikatoren = {0, 8, 0};
    tix::popup2_Click(1);
    tix::popup2_Click(2);
    EXPECT_EQ(rufe, (std::vector<std::string>{"indikator_hinzu 33 0 0", "indikator_hinzu 10 0 0", "indikator_hinzu 7 0 0"}));
}

TEST_F(MenuHandlersTest, CrosshairTwiceSwitchesBackToTheInfoPanel)
{
    tix::AktChart[0] = 1;
    tix::ChartFenster[1].WP = 1;
    // Besides being recorded, the target writes the mode into ZModus, so the second click finds 25
    // there and can switch back to 1.
    ziel("setze_zmodus", [](int16_t m, int16_t, int16_t) { tix::ZModus = m; });
    ziel("Infofenster_zeigen");
    ziel("chart_auffrischen");
    tix::ZModus = 0;
    tix::m_cp1_Click(2);
    EXPECT_EQ(tix::ZModus, 25);
    EXPECT_EQ(rufe, (std::vector<std::string>{"setze_zmodus 25 0 0"}));
    tix::m_cp1_Click(2);
    EXPECT_EQ(tix::ZModus, 1);
    EXPECT_EQ(rufe, (std::vector<std::string>{"setze_zmodus 25 0 0", "setze_zmodus 1 0 0", "Infofenster_zeigen 1 0 0",
                                              "chart_auffrischen 1 0 0"}));
    // The test never sets this element itself, so the value comes from the handler.
    EXPECT_EQ(tix::AktChart[1], 1);
}

TEST_F(MenuHandlersTest, ListPopupDispatchesToTheWindowItWasOpenedOn)
{
    for (const char* n : {"suchen", "init", "Form_Resize", "zeichensatz_waehlen", "kursfenster_zeigen", "mlsort"}) ziel(n);
    // The same entries are clicked with the switch at 0 and at -1. The targets stay the same and
    // their arguments change: suchen gets 0 or 1, zeichensatz_waehlen 1 or 4, Form_Resize 0 or 1.
    tix::PopupAufUserfenster = 0;
    tix::mlp2_Click(0);
    tix::mlp2_Click(2);
    tix::PopupAufUserfenster = -1;
    tix::mlp2_Click(0);
    tix::mlp2_Click(2);
    tix::mlp2_Click(9);
    tix::mlp2_Click(10);
    EXPECT_EQ(rufe, (std::vector<std::string>{"suchen 0 0 0", "zeichensatz_waehlen 1 0 0", "Form_Resize 0 0 0",
                                              "suchen 1 0 0", "zeichensatz_waehlen 4 0 0", "Form_Resize 1 0 0",
                                              "mlsort 0 0 0", "kursfenster_zeigen -1 0 0"}));
    // The first-column count runs 0..3 and wraps.
    std::vector<int16_t> zahlen;
    tix::SpaltenZahl = 2;
    for (int i = 0; i < 3; ++i) {
        tix::mlp2_Click(6);
        zahlen.push_back(tix::SpaltenZahl);
    }
    // Starting from 2, the first click reaches 3, the second wraps to 0 and the third gives 1.
    EXPECT_EQ(zahlen, (std::vector<int16_t>{3, 0, 1}));
}

TEST_F(MenuHandlersTest, TestMenuSwitchesAndTheSymbolTables)
{
    tix::m_102_click();
    // The caption reads AN while KeineRueckmeldungen is 1 and AUS while it is 0, so it names what
    // the next click brings and not the present state.
    EXPECT_EQ(menues.Text("m_test", 8), "Rückmeldungen AN");
    EXPECT_EQ(tix::KeineRueckmeldungen, 1);
    tix::m_test_Click(8);
    EXPECT_EQ(menues.Text("m_test", 8), "Rückmeldungen AUS");
    EXPECT_EQ(tix::KeineRueckmeldungen, 0);

    std::vector<std::string> texte;
    // There are six captions, so the seventh click shows that the round starts again at
    // "Doevents".
    for (int i = 0; i < 7; ++i) {
        tix::m_test_Click(17);
        texte.push_back(menues.Text("m_test", 17));
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"Doevents", "0.005 sec", "0.05 sec", "0.1  sec", "weiter",
                                               "STOP nach Datumsachse aktivieren", "Doevents"}));
    EXPECT_TRUE(menues.Haken("m_test", 17));

    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    tix::WPTabelle[a].LorbaneTicker = " 846900 ";
    tix::WPTabelle[a].BisTicker = "DAX ";
    tix::WPTabelle[a].BisTransTicker = "846900:ETR";
    tix::WPTabelle[b].LorbaneTicker = "BAY";
    tix::m_test_Click(0);
    // Symbols are trimmed on both sides of the equals sign, and lines end with carriage return and
    // line feed. B has no counterpart, but it keeps its line with nothing after the sign. The
    // colon stays in the second table, unlike in the symbol correction of m2_89.
    EXPECT_EQ(readFile("LorBis_.tab"), "846900=DAX\r\nBAY=\r\n");
    EXPECT_EQ(readFile("LorBtrans_.tab"), "846900=846900:ETR\r\nBAY=\r\n");
}

TEST_F(MenuHandlersTest, BenchmarkCodeIsStoredHashedAndComparedExactly)
{
    EXPECT_TRUE(tix::BenchmarkCodeStimmt("zj"));
    EXPECT_EQ(tix::BenchmarkCodeHash.find("zj"), std::string::npos);
    // The wrong entries cover empty input, different letter case, a trailing blank and a code cut
    // short; none of them may be forgiven.
    for (const char* falsch : {"", "ZJ", "zj ", "z"}) EXPECT_FALSE(tix::BenchmarkCodeStimmt(falsch)) << falsch;
    tix::SetzeBenchmarkCode("geheim");
    // Setting a new code makes the previous one invalid at once.
    EXPECT_FALSE(tix::BenchmarkCodeStimmt("zj"));
    EXPECT_TRUE(tix::BenchmarkCodeStimmt("geheim"));
    // A wrong code runs no benchmark.
    const int16_t a = NeuesWertpapier("A");
    (void)a;
    const std::string vorher = readFile("A/trades.re2");
    // This entry was right at the start of the test and is wrong since the code was changed.
    eingabe = "zj";
    tix::m_test_Click(9);
    // The refusal is silent, and the unchanged trade file shows that no benchmark wrote to it.
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(readFile("A/trades.re2"), vorher);
}

TEST_F(MenuHandlersTest, TickBenchmarkWritesOnlyIntoScratchCopies)
{
    NeuesWertpapier("A");
    NeuesWertpapier("B");
    const std::string a = readFile("A/trades.re2");
    const std::string b = readFile("B/trades.re2");
    // Copied before the run, so that the comparison below proves the folder table is the same
    // afterwards.
    const auto ordner = tix::WPOrdner;
    const auto meldungen = tix::TickBenchmark(200);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].rfind("10000 Trades im Kreis rum", 0), 0u);
    EXPECT_EQ(meldungen[1].rfind("10000 Trades in 1 WP", 0), 0u);
    EXPECT_EQ(readFile("A/trades.re2"), a);
    EXPECT_EQ(readFile("B/trades.re2"), b);
    EXPECT_EQ(tix::WPOrdner, ordner);
    // With the error code, the iterator does not throw if the temporary folder cannot be opened;
    // the loop then simply has nothing to visit.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec))
        EXPECT_EQ(e.path().filename().string().rfind("veltrax-ticks-1000000", 0), std::string::npos) << e.path();
}

// ---- screen setups

class SetupMenuTest : public MenuHandlersTest {};

TEST_F(SetupMenuTest, CaptionAndTitleNameTheSetupAndArrangement)
{
    tix::AktSetup = 0;
    tix::SetupNamen[1] = "Intraday";
    tix::Hauptfenstertitel = "VELTRAX/32";
    std::vector<std::string> titel;
    tix::timer_hooks::CaptionSetzen = [&](const std::string& t) { titel.push_back(t); };
    std::vector<std::string> arrangements;
    tix::setup_hooks::schreib_arrangement = [&](int16_t s, int16_t n) { arrangements.push_back("w" + std::to_string(s) + std::to_string(n)); };
    tix::setup_hooks::lies_arrangement = [&](int16_t s, int16_t n) { arrangements.push_back("l" + std::to_string(s) + std::to_string(n)); };

    // Setup and arrangement are counted from 0 inside and from 1 on screen: setup 0 with index 2
    // is shown as "Setup 1 A3". SetupNamen already counts from 1, so the name for setup 0 is at
    // index 1.
    tix::m2_1310_Click(2);
    EXPECT_EQ(menues.Text("m9999", -1), "Setup 1 A3");
    EXPECT_TRUE(menues.Haken("m2_1310", 2));
    EXPECT_EQ(titel.back(), "VELTRAX/32 [Intraday A3]");
    // The letter tells writing from reading, followed by setup and arrangement. The old
    // arrangement 0 must be saved before number 2 is loaded, or its current state would be lost.
    EXPECT_EQ(arrangements, (std::vector<std::string>{"w00", "l02"}));
    // While a setup applies its own arrangement the old one is not written back.
    tix::SetupLiestArrangement = 1;
    tix::m2_1310_Click(0);
    EXPECT_EQ(arrangements.size(), 3u);
    EXPECT_TRUE(menues.Haken("m2_1310", 2));

    eingabe = "Swing";
    tix::m9999_Click();
    EXPECT_EQ(tix::SetupNamen[1], "Swing");
    EXPECT_EQ(tix::ToolbarTexte[11], "Swing");
    // Arrangement 0 has been chosen in the meantime, and the title shows it without the A suffix.
    EXPECT_EQ(titel.back(), "VELTRAX/32 [Swing]");
    // Empty input leaves the name alone instead of blanking it.
    eingabe.clear();
    tix::m9999_Click();
    EXPECT_EQ(tix::SetupNamen[1], "Swing");
}

// A backup that cannot be written is named in the writer's notice and not reported as made;
// the setups whose backups were written are still listed.
TEST_F(SetupMenuTest, ABackupThatCannotBeWrittenIsNamedAndNotReportedAsMade)
{
    tix::NichtGeschriebeneMelden();
    tix::ResetDateiMeldungen();
    writeFile("qvbootX1.dat", "eins");
    writeFile("qvbootX3.dat", "drei");
    // The old backup has content of its own, so the test can tell a kept file from an overwritten
    // one.
    writeFile("qvbootX1.sik", "alt");
    writeFile("system.dat", "sys");
    if (!vxtest::Schreibschutz(folder() + "qvbootX1.sik", true)) GTEST_SKIP() << "no write protection here";
    // The file alone is protected: its replacement beside it is made, but the rename fails.
    const std::string ablage = folder() + "qvbootX1.sik";
    // Lifts the write protection on every way out, including a failed ASSERT, which returns from
    // the test early.
    struct Frei {
        std::string p;
        ~Frei() { vxtest::Schreibschutz(p, false); }
    } frei{ablage};
    // The result lists the setups that were backed up, each number followed by a slash. Setup 1
    // fails, and the run still goes on to setup 3.
    EXPECT_EQ(tix::m2_81_Click(0), "3/");
    EXPECT_EQ(readFile("qvbootX1.sik"), "alt");
    EXPECT_EQ(readFile("qvbootX3.sik"), "drei");
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_EQ(hinweise[0].rfind("Die Datei qvbootX1.sik kann nicht geschrieben werden (", 0), 0u) << hinweise[0];
    EXPECT_EQ(hinweise[1], "Sicherungen der Setups 3/ wurden erstellt");

    // With no backup written there is no word of success at all.
    tix::ResetDateiMeldungen();
    hinweise.clear();
    // That leaves setup 1 as the only setup file, and its backup is still protected, so the list
    // comes back empty.
    std::filesystem::remove(folder() + "qvbootX3.dat");
    EXPECT_EQ(tix::m2_81_Click(0), "");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find(" kann nicht geschrieben werden"), std::string::npos);
}

TEST_F(SetupMenuTest, BackupCopiesTheSetupsThatExistAndSaveAsChecksItsTarget)
{
    writeFile("qvbootX1.dat", "eins");
    writeFile("qvbootX3.dat", "drei");
    writeFile("system.dat", "sys");
    // Setup 2 has no file and is passed over without a notice. system.dat is backed up along with
    // the setups but does not appear in the list.
    EXPECT_EQ(tix::m2_81_Click(0), "1/3/");
    EXPECT_EQ(readFile("qvbootX1.sik"), "eins");
    EXPECT_EQ(readFile("qvbootX3.sik"), "drei");
    EXPECT_EQ(readFile("system.sik"), "sys");
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Sicherungen der Setups 1/3/ wurden erstellt"}));

    std::vector<std::pair<int16_t, int16_t>> klicks;
    tix::einstell_hooks::Klicksetup = [&](int16_t s, int16_t m) { klicks.emplace_back(s, m); };
    tix::AktSetup = 2;
    // 0 and 11 are out of range, 1.5 is not whole, x is no number, and 3 is the current setup
    // itself, since AktSetup 2 means file number 3. Each is turned away before the question is
    // asked.
    for (const char* falsch : {"0", "11", "1.5", "3", "x"}) {
        eingabe = falsch;
        tix::m2_81_Click(2);
    }
    EXPECT_TRUE(fragen.empty());
    EXPECT_TRUE(klicks.empty());
    eingabe = "5";
    antwort = tix::kAntwortNein;
    tix::m2_81_Click(2);
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvbootX5.dat"));
    antwort = tix::kAntwortJa;
    tix::m2_81_Click(2);
    EXPECT_EQ(readFile("qvbootX5.dat"), "drei");
    // The typed 5 arrives as 4 because Klicksetup counts from 0. The refused attempt before it
    // left no entry.
    EXPECT_EQ(klicks, (std::vector<std::pair<int16_t, int16_t>>{{4, 2}}));

    // Restoring needs the current setup's backup.
    writeFile("qvbootX3.dat", "neu");
    tix::m2_81_Click(1);
    EXPECT_EQ(readFile("qvbootX3.dat"), "drei");
    EXPECT_EQ(klicks.back(), (std::pair<int16_t, int16_t>{2, 2}));
    tix::AktSetup = 6;
    tix::m2_81_Click(1);
    // AktSetup 6 would need the backup of setup 7, which does not exist, so no further setup click
    // follows.
    EXPECT_EQ(klicks.size(), 2u);
    tix::AktSetup = 0;
}

TEST_F(SetupMenuTest, ASaveAsTargetTheGuardRefusesIsNamedAndNothingIsCopied)
{
    writeFile("qvbootX3.dat", "drei");
    std::vector<std::pair<int16_t, int16_t>> klicks;
    tix::einstell_hooks::Klicksetup = [&](int16_t s, int16_t m) { klicks.emplace_back(s, m); };
    tix::AktSetup = 2;
    antwort = tix::kAntwortJa;
    // 1e40 and -1e40 fit into a double but into no integer type, 1e400 does not even fit a double,
    // and abc is no number.
    for (const char* falsch : {"1e400", "1e40", "-1e40", "abc"}) {
        hinweise.clear();
        eingabe = falsch;
        EXPECT_NO_THROW(tix::m2_81_Click(2)) << falsch;
        EXPECT_TRUE(fragen.empty()) << falsch;
        ASSERT_EQ(hinweise.size(), 1u) << falsch;
        EXPECT_EQ(hinweise[0].rfind(std::string("Nummer des Zielsetups ") + falsch, 0), 0u) << hinweise[0];
    }
    EXPECT_TRUE(klicks.empty());
    // A good number after a refused one is taken as before.
    eingabe = "4 ";
    // The trailing blank in the input does no harm. The copy comes from the current setup, file
    // number 3, and the question is answered with yes.
    tix::m2_81_Click(2);
    EXPECT_EQ(readFile("qvbootX4.dat"), "drei");
}

}  // namespace
