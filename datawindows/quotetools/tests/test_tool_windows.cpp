/*
 * Opens the quote tool windows on a folder of made-up securities, works them through their widgets
 * and checks the tables, files and texts that result. The tests write tick and bar records
 * straight into the ring files and then set TickZeiger themselves, since writing a record doesn't
 * move it. Message, question and input boxes are replaced by hooks, so no test waits for a person.
 * The last test checks the text dump of the chart windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/runtime/record_file.h"
#include "datawindows/quotetools/tool_windows.h"
#include "datawindows/quotetools/tests/notice_capture.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

using namespace tix;

namespace {

class ToolWindowsTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::FangeHinweise(hinweise);
        // Each question is answered with yes, so deleting, freezing and importing go ahead unless
        // the code refuses by itself.
        SetFrageHook([](const std::string&, int32_t, int16_t) { return kAntwortJa; });
    }
    void TearDown() override
    {
        // Windows a test holds as local variables are gone by now; this closes those still open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        // Deferred deletes wait for an event loop, which isn't running here. They are carried out
        // now, while the hooks and the quote folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHinweisHook({});
        SetFrageHook({});
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
};

TEST_F(ToolWindowsTest, WindowsOpenOnFixtureFolder)
{
    const int16_t a = NeuesWertpapier("AAA");
    NeuesWertpapier("BBB");
    {
        // The block closes the file before a window opens it.
        core::RecordFile f(TickDateiName(a), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        PackTickSatz(TickSatz{101.5f, 300, kMontag + 0.5}, r);
        f.write(1, r);
    }
    WPTabelle[a].TickZeiger = 1;
    {
        core::RecordFile f(KursDateiName(a, 1), kKursSatzBytes);
        std::vector<uint8_t> r(kKursSatzBytes);
        for (int32_t s = 1; s <= 40; ++s) {
            KursSatz k;
            // Bar 40 gets Last 110, volume 1040 and G1 109.5, all exact in a float.
            k.Last = 100.0f + s * 0.25f;
            k.IntVol = 1000.0f + s;
            k.G1 = k.Last - 0.5f;
            PackKursSatz(k, r);
            f.write(s, r);
        }
    }

    Abrufweg frieren(1);
    frieren.show();
    EXPECT_EQ(frieren.windowTitle().toStdString(), "Wertpapiere einfrieren");
    EXPECT_EQ(frieren.List1->count(), 2);
    // Emitting the signal stands in for a mouse click; it puts AAA into List2, the list the button
    // then freezes.
    emit frieren.List1->itemClicked(frieren.List1->item(0));
    EXPECT_EQ(frieren.List2->count(), 1);
    frieren.Command1_Click();
    EXPECT_EQ(WPTabelle[a].Art, wpart::Eingefroren);

    Kursliste liste;
    liste.show();
    // AAA was frozen just above, yet it is still offered and is the one selected at the start.
    EXPECT_EQ(liste.Combo1->count(), 2);
    EXPECT_EQ(liste.logik.wp, a);
    EXPECT_GE(liste.list1->count(), 3);
    EXPECT_EQ(liste.Combo3->itemText(0).toStdString(), "Int: 60");
    // Deleting without a data row selected is refused.
    liste.list1->setCurrentRow(0);
    liste.Loeschen();
    EXPECT_EQ(hinweise.back(), "Bitte zuerst eine Zeile mit Kursen auswählen !");

    tradeedit ticks(a);
    ticks.show();
    EXPECT_EQ(TickeditOffen, -1);
    ASSERT_GE(ticks.List1->count(), 2);
    EXPECT_NE(ticks.List1->item(0)->text().toStdString().find("101.5"), std::string::npos);

    // Kursedit takes no argument and works on the global EditKurs, so the record has to be set
    // before the window is made.
    EditKurs = KursSatz{};
    EditKurs.Last = 100;
    Kursedit edit;
    edit.show();
    edit.Command4->click();
    EXPECT_EQ(edit.Text1[1]->text().toStdString(), " 100");
    edit.Combo1->setCurrentIndex(1);
    edit.Command4->click();
    EXPECT_EQ(edit.Text1[1]->text().toStdString(), " 195.58299779892");

    // With VX_SHOT_DIR set (a run under a real display) the two list windows are saved as pictures.
    if (const char* dir = std::getenv("VX_SHOT_DIR")) {
        // Lets pending layout and paint events run, so that the pictures show the finished
        // windows.
        QCoreApplication::processEvents();
        liste.grab().save(QString::fromUtf8(dir) + "/kursliste.png");
        ticks.grab().save(QString::fromUtf8(dir) + "/tradeedit.png");
    }

    TickEingabeSatz t;
    t.Datum = 38000.5;
    Tradeeingabe eingabe(t, false);
    eingabe.show();
    EXPECT_EQ(eingabe.WLText1[9]->text().toStdString(), " 743");
    // Changing the text recalculates the fields at once. As a day serial, 38001.5 is noon on a
    // 15th, and field 2 shows that day.
    eingabe.Text5->setText("38001.5");
    EXPECT_EQ(eingabe.WLText1[2]->text().toStdString(), " 15");
}

// "> Minuten": the ring's ticks become bars of the interval lengths in the file the user names,
// and on "Ja" the file is imported into the bar rings.
TEST_F(ToolWindowsTest, TicksBecomeMinuteBarsAndAreImported)
{
    const int16_t wp = NeuesWertpapier("MIN");
    {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        // 10:01 .. 10:59 at one-minute steps, then 11:30: two hourly bars.
        for (int32_t s = 1; s <= 60; ++s) {
            const double zeit = s < 60 ? 10.0 / 24 + s / 1440.0 : 11.5 / 24;
            // The price is 100 plus the tick's number, so a bar's close names its last tick: 10:59
            // is tick 59 and gives 159, 11:30 is tick 60 and gives 160.
            PackTickSatz(TickSatz{100.0f + s, 1, kMontag + zeit}, r);
            f.write(s, r);
        }
    }
    WPTabelle[wp].TickZeiger = 60;
    const std::string datei = folder() + "min.asc";
    std::vector<std::string> fragen, vorgaben;
    // Records each prompt with its preset. The lambda holds references to local variables, so it
    // is removed right after the click.
    SetEingabeHook([&](const std::string& prompt, const std::string&, const std::string& vorgabe) -> std::string {
        fragen.push_back(prompt);
        vorgaben.push_back(vorgabe);
        if (prompt == "Dateiname") return datei;
        if (prompt == "Minutenintervalle") return "60";
        // "Startzeit in Stunden" begins with "Start" too; the search for "datum" keeps it out, and
        // it gets its preset. The date is day, month, year, as the prompt's 311298 shows, and the
        // same date as start and end limits the export to one day.
        if (prompt.rfind("Start", 0) == 0 && prompt.find("datum") != std::string::npos) return "260224";
        if (prompt.rfind("Ende", 0) == 0) return "260224";
        return vorgabe;
    });
    tradeedit ticks(wp);
    ticks.show();
    // Looked up by object name; a missing button gives nullptr, so the check must come before the
    // first use.
    QPushButton* minuten = ticks.findChild<QPushButton*>("Command5");
    ASSERT_NE(minuten, nullptr);
    EXPECT_EQ(minuten->text().toStdString(), "> Minuten");
    // click() returns only after the slot has run, so all boxes have been answered and the file is
    // written and imported.
    minuten->click();
    SetEingabeHook({});
    const std::vector<std::string> erwartet = {"Dateiname", "Minutenintervalle", "Startzeit in Stunden",
                                               "Startdatum wie 311298", "Endedatum wie 311298"};
    EXPECT_EQ(fragen, erwartet);
    ASSERT_EQ(vorgaben.size(), 5u);
    EXPECT_EQ(vorgaben[0], OrdnerVonWP(wp) + "/trades.asc");
    EXPECT_EQ(vorgaben[1], "60/240/480");  // the lengths of intervals 1..3
    EXPECT_EQ(vorgaben[2], " 9");          // the session starts at 9:00
    const std::string text = readFile("min.asc");
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("MIN"), std::string::npos);
    // The import put both hourly bars into the ring of interval 1: 11:00 closes at 159, 12:00 at 160.
    core::RecordFile f(KursDateiName(wp, 1), kKursSatzBytes, core::RecordFile::Mode::Read);
    std::vector<float> schluesse;
    for (int64_t s = 1; s <= f.count(); ++s) {
        const KursSatz k = UnpackKursSatz(f.read(s));
        // A slot whose Last is 0 holds no bar. Skipping these leaves the bars in slot order,
        // wherever in the ring the import put them.
        if (k.Last != 0) schluesse.push_back(k.Last);
    }
    EXPECT_EQ(schluesse, (std::vector<float>{159.0f, 160.0f})) << text;
}

// The tick editor's input boxes: a number no tick, volume or count can be is named once and
// nothing is done with it (before, "1e40" went through a float-to-int cast); an empty answer
// (Abbrechen) still does nothing without a word, a good one is taken.
TEST_F(ToolWindowsTest, TheTickEditorsInputBoxesNameANumberTheyCannotTakeAndDoNothing)
{
    const int16_t wp = NeuesWertpapier("TIX");
    {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        for (int32_t s = 1; s <= 20; ++s) {
            // Tick 7 alone has a large volume, so it is the one to look at when a volume threshold
            // must change nothing.
            PackTickSatz(TickSatz{100.0f + s, s == 7 ? 5000.0f : 1.0f, kMontag + 10.0 / 24 + s / 1440.0}, r);
            f.write(s, r);
        }
    }
    WPTabelle[wp].TickZeiger = 20;
    tradeedit ticks(wp);
    ticks.show();
    struct Fall {
        const char* antwort;
        const char* befund;  // nullptr: taken or cancelled without a notice
    };
    // 1e40 fits a double but not a float, while 1e400 fits neither; for that one only the start of
    // the notice is checked.
    const Fall faelle[] = {
        {"5", nullptr}, {"", nullptr}, {"1e40", "Tick 1e40 ist zu groß"}, {"-1e40", "Tick -1e40 ist zu klein"},
        {"1e400", "Tick 1e400"}, {"abc", "Tick abc ist keine Zahl"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        hinweise.clear();
        // Starts each case at 3, which is neither 5 nor 0, so a position left untouched can be
        // told from one that was set.
        ticks.logik.start = 3;
        SetEingabeHook([&](const std::string&, const std::string&, const std::string&) { return std::string(f.antwort); });
        ticks.TickSuchen();
        SetEingabeHook({});
        if (f.befund == nullptr) {
            // The text after << is evaluated only when the check fails, that is when the list has
            // an entry, so front() is never called on an empty list.
            EXPECT_TRUE(hinweise.empty()) << hinweise.front();
            // The answer "5" moves the list to tick 5; an empty answer puts start back to 0, not
            // to the 3 set above.
            EXPECT_EQ(ticks.logik.start, std::string(f.antwort).empty() ? 0 : 5);
        } else {
            ASSERT_EQ(hinweise.size(), 1u);
            EXPECT_NE(hinweise.front().find(f.befund), std::string::npos) << hinweise.front();
            EXPECT_EQ(ticks.logik.start, 3);  // the list stays where it was
        }
    }
    // A refused volume threshold replaces no tick and says only why.
    hinweise.clear();
    SetEingabeHook([](const std::string&, const std::string&, const std::string&) { return std::string("1e40"); });
    ticks.VolumenErsetzen();
    SetEingabeHook({});
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise.front().find("Umsatz 1e40 ist zu groß"), std::string::npos) << hinweise.front();
    core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
    // Read back from the file, not from the window, to show that the stored tick kept its volume.
    EXPECT_EQ(UnpackTickSatz(f.read(7)).Volumen, 5000.0f);
}

}  // namespace

#include "charts/chart_record.h"
#include "core/startup_tables.h"
#include "core/number_texts.h"
#include "datawindows/quotetools/quote_dump.h"

namespace {

TEST_F(ToolWindowsTest, DumpHeaderAndValueOrder)
{
    const int16_t a = NeuesWertpapier("AAA");
    // The chart windows are global. With WP 0 in all of them the dump is just its header line, and
    // the same loop below leaves them empty for later tests.
    for (auto& c : ChartFenster) c.WP = 0;
    EXPECT_EQ(MachDump().size(), 1u);
    ChartFenster[1].WP = a;
    ChartFenster[3].WP = a;
    int aufrufe = 0;
    // MachDump calls this hook to get its values, stored as Bereiche[window][row] with index 0
    // unused in both. It refers to the local aufrufe and so is removed after the dump.
    DumpBereichstabelle = [&] {
        ++aufrufe;
        Bereiche.assign(31, std::vector<float>(21, 0.0f));
        // Each value equals its row number, so the order of the columns can be read from the line.
        for (int r = 1; r <= 20; ++r) Bereiche[3][r] = static_cast<float>(r);
    };
    const auto z = MachDump();
    DumpBereichstabelle = {};
    for (auto& c : ChartFenster) c.WP = 0;
    // Two windows are dumped, but the table is worked out once for both.
    EXPECT_EQ(aufrufe, 1);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].substr(0, 19), "Ticker     I1      ");
    EXPECT_EQ(z[0].substr(z[0].size() - 2), "G6");
    EXPECT_EQ(z[1].substr(0, 6), " 1AAA ");
    // Window 3: rows 13..20 first, then 1..12.
    EXPECT_EQ(z[2].substr(0, 6 + 9), " 3AAA  " + KursR8S(13));
    // After row 20 the line goes on with row 1, so the two values must stand side by side.
    EXPECT_NE(z[2].find(KursR8S(20) + " " + KursR8S(1)), std::string::npos);
}

}  // namespace
