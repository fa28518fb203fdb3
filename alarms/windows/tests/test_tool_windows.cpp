// The tool windows driven offscreen through their buttons: the object list (marks, sorting,
// duplicates, cutting, a new ticker, taking fields back), the sound assignment, the SMS
// settings applied on every close, and the grid optimiser's search and drawing run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/testing/build_path.h"
#include "core/testing/event_wait.h"
#include "core/testing/reader_damage.h"
#include "core/damaged_files.h"
#include "core/text_editor.h"
#include "core/small_settings_files.h"
#include "alarms/alarm_sounds.h"
#include "alarms/grafik_datei.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/grid_optimiser.h"
#include "alarms/sms_output.h"
#include "alarms/grid_lines.h"
#include "alarms/windows/tool_windows.h"
#include "core/small_settings_files.h"
#include "alarms/windows/alarm_windows.h"
#include "alarms/windows/grafik_einstell.h"
#include "alarms/alarm_list.h"
#include "alarms/object_editor.h"
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "alarms/speech_output.h"
#include "alarms/object_hooks.h"
#include "alarms/testing/recording_outputs.h"
#include "core/program_finder.h"
#include "core/runtime/events.h"
#include "core/settings_globals.h"
#include "platform/winmsg/bus.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "core/menu_face.h"
#include "core/indicator_library.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::GrafikTabelle;

class Werkzeug : public vxtest::QuoteFolderTest {
protected:
    QTimer schliessen;
    std::vector<std::string> hinweise;
    int16_t wp = 0;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetChartFenster();
        tix::ResetAlarmKlaenge();
        tix::ResetSms();
        wp = NeuesWertpapier("DAX");
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return tix::kAntwortJa; });
        QObject::connect(&schliessen, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        schliessen.start(5);
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::SetFrageHook(nullptr);
        tix::ResetGrafikTabelle();
        tix::ResetChartFenster();
        tix::ResetAlarmKlaenge();
        tix::ResetSms();
        QuoteFolderTest::TearDown();
    }
    static void objekt(const std::string& key, int16_t typ, double z1, float w1, float w2, const std::string& text)
    {
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, typ, z1, w1, z1 + 1, w2, text, key, 1, 0, 1, 0);
    }
    // Chart window 1 on the fixture's security in 60-minute bars, the one the grid optimiser runs on.
    tix::ChartSatz& rasterChart()
    {
        tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.WP = wp;
        c.Intervall = 1;
        c.IntervallMinuten = 60;
        tix::RoFenster = 1;
        return c;
    }
    static std::vector<std::string> schluessel()
    {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= tix::GeAnzahl; ++i) r.push_back(GrafikTabelle[static_cast<size_t>(i)].Schluessel);
        return r;
    }
};

TEST_F(Werkzeug, ObjectListRowsMarksAndFields)
{
    objekt("DAX", 2, 45356.5, 4000, 4100, "L/XS");
    objekt("BUND", 21, 45355, 130, 130, "");
    GrafikTabelle[1].AlarmBits = 2;
    tix::GeListe f;
    ASSERT_EQ(f.liste->count(), 2);
    EXPECT_EQ(f.liste->item(0)->text().toStdString(), "!1    DAX L/XS 2 = Endloslinien M 05.03.2024 4000");
    EXPECT_EQ(f.liste->item(1)->text().toStdString(), "2    BUND  21 M 04.03.2024 130");
    // Type 21 has no entry: taking the fields back keeps it.
    emit f.liste->itemClicked(f.liste->item(1));
    f.text->setText("Quick");
    emit f.liste->itemClicked(f.liste->item(0));
    EXPECT_EQ(GrafikTabelle[2].Typ, 21);
    EXPECT_EQ(GrafikTabelle[2].Text, "Quick");
    EXPECT_EQ(f.alarm->currentIndex(), 2);
    // Mark, unmark.
    f.liste->item(0)->setSelected(true);
    f.loeschen->click();
    EXPECT_EQ(GrafikTabelle[1].Schluessel, "-'DAX");
    f.loeschen->click();
    EXPECT_EQ(GrafikTabelle[1].Schluessel, "DAX");
    GrafikTabelle[1].Schluessel = "-ABC";
    f.loeschen->click();
    EXPECT_EQ(GrafikTabelle[1].Schluessel, "ABC");
    // A new ticker for the selected rows.
    f.neuerTicker->setText("  FDAX ");
    f.tickerSetzen->click();
    EXPECT_EQ(schluessel(), (std::vector<std::string>{"FDAX", "BUND"}));
    // "&OK" compacts.
    GrafikTabelle[2].Schluessel = "-'BUND";
    f.ok->click();
    EXPECT_EQ(tix::GeAnzahl, 1);
}

// A number its field cannot hold (a price beyond the price range, a day no date can have, no
// number at all) keeps the object's value with one notice; grafik.dat never gets " INF".
TEST_F(Werkzeug, ObjectListRefusesNumbersItsFieldsCannotHold)
{
    objekt("DAX", 2, 45356.5, 4000, 4100, "alt");
    tix::GeListe f;
    emit f.liste->itemClicked(f.liste->item(0));
    f.werte[0]->setText("999999999999");
    f.werte[1]->setText("1e39");
    f.werte[2]->setText("45357.25");
    f.werte[3]->setText("abc");
    f.minuten->setText("70000");
    f.text->setText("neu");
    hinweise.clear();
    f.ok->click();
    const tix::GrafikSatz& g = GrafikTabelle[1];
    EXPECT_EQ(g.Zeit1, 45356.5);
    EXPECT_EQ(g.Wert1, 4000);
    EXPECT_EQ(g.Zeit2, 45357.25);
    EXPECT_EQ(g.Wert2, 4100);
    EXPECT_EQ(g.Minuten, 0);
    EXPECT_EQ(g.Text, "neu");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0],
              "Minuten / Ticks 70000 ist zu groß (höchstens 32767) - der alte Wert 0 bleibt\n"
              "Tag 1 999999999999 ist zu groß (höchstens 2958465) - der alte Wert 45356.5 bleibt\n"
              "Wert 1 1e39 ist zu groß (höchstens 1000000000) - der alte Wert 4000 bleibt\n"
              "Wert 2 abc ist keine Zahl - der alte Wert 4100 bleibt");
    tix::GeSchreiben();
    const std::string datei = readFile("grafik.dat");
    EXPECT_EQ(datei.find("INF"), std::string::npos) << datei;
    EXPECT_NE(datei.find(" 4000\r\n"), std::string::npos) << datei;
    // A tick-anchored object counts its anchors in tick records, not in days.
    objekt("DAX", 2, 45356.5, 4000, 4100, "tick");
    GrafikTabelle[2].TickFaktor = 1;
    GrafikTabelle[2].Zeit1 = 150;
    tix::GeListe t;
    emit t.liste->itemClicked(t.liste->item(1));
    t.werte[0]->setText("-1");
    t.werte[2]->setText("3000000");
    hinweise.clear();
    emit t.liste->itemClicked(t.liste->item(0));
    EXPECT_EQ(GrafikTabelle[2].Zeit1, 150);
    EXPECT_EQ(GrafikTabelle[2].Zeit2, 3000000);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Tick 1 -1 ist zu klein (mindestens 0) - der alte Wert 150 bleibt");
    // The cut needs a whole number it can count with.
    t.ab->setText("1e20");
    t.loeschenAb->click();
    EXPECT_EQ(tix::GeAnzahl, 2);
    EXPECT_EQ(hinweise.back(), "Linien löschen ab.. 1e20 ist zu groß (höchstens 2147483647) - es wurde nichts gelöscht");
}

TEST_F(Werkzeug, ObjectListSortDuplicatesAndCut)
{
    objekt("B", 2, 45356, 10, 11, "x");
    objekt("A", 10, 45355, 10, 11, "x");
    objekt("A", 10, 45355, 10, 11, "x");   // a true duplicate of its neighbour
    objekt("A", 10, 45355, 10, 12, "x");   // differs in Wert2: kept
    objekt("A", 3, 45355, 10, 12, "x");    // differs in type: kept
    tix::GeListe f;
    f.sortierung->setCurrentIndex(1);
    f.sortieren->click();
    EXPECT_EQ(schluessel(), (std::vector<std::string>{"A", "A", "A", "A", "B"}));
    f.sortierung->setCurrentIndex(2);
    f.sortieren->click();
    EXPECT_EQ(GrafikTabelle[1].Typ, 10);  // "10" sorts before "2" and "3" as text
    EXPECT_EQ(GrafikTabelle[5].Typ, 3);
    f.dubletten->click();
    EXPECT_EQ(tix::GeAnzahl, 4);
    EXPECT_EQ(hinweise.back(), "Es wurden 1 doppelte Linien entfernt!");
    f.ab->setText("0");
    f.loeschenAb->click();
    EXPECT_EQ(hinweise.back(), "Bitte einen sinnvollen Wert eintragen");
    f.ab->setText("9");
    f.loeschenAb->click();
    EXPECT_EQ(tix::GeAnzahl, 4);  // never more objects than there are
    f.ab->setText("3");
    f.loeschenAb->click();
    EXPECT_EQ(tix::GeAnzahl, 2);
    EXPECT_EQ(f.liste->count(), 2);
}

TEST_F(Werkzeug, SoundAssignment)
{
    writeFile("wav/ding.wav", "RIFF");
    writeFile("gong.wav", "RIFF");
    tix::Klangzuordnung f;
    ASSERT_EQ(f.List1->count(), 2);
    EXPECT_EQ(f.List1->item(1)->text().toStdString(), "WAV\\DING.WAV");
    f.Command2->click();
    EXPECT_EQ(hinweise.back(), "Keine Klangdatei angewählt !");
    f.List1->setCurrentRow(1);
    f.List2->setCurrentRow(1);
    f.List4->setCurrentRow(5);  // trading system: the interval list shows
    EXPECT_FALSE(f.List3->isHidden());
    f.List3->setCurrentRow(2);
    f.Command2->click();
    ASSERT_EQ(tix::KlangAnzahl, 1);
    EXPECT_EQ(tix::KlangTabelle[1].Name, "DAX");
    EXPECT_EQ(tix::KlangTabelle[1].Art, 6);
    EXPECT_EQ(tix::KlangTabelle[1].Intervall, 2);
    EXPECT_EQ(f.List5->item(0)->text().toStdString(), "DAX 62 > WAV\\DING.WAV");
    EXPECT_EQ(f.List5->item(1)->text().toStdString(), "Alle 1 Zielkurs erreicht> QV1.WAV");
    EXPECT_EQ(readFile("alarm2.dat"), "1\r\nDAX\r\n6\r\nWAV\\DING.WAV\r\n2\r\n");
    // The same security, kind and interval again: overwritten, not appended.
    f.List1->setCurrentRow(0);
    f.Command2->click();
    EXPECT_EQ(tix::KlangAnzahl, 1);
    // "Alle Wertpapiere" makes the default file of the kind.
    f.List2->setCurrentRow(0);
    f.List4->setCurrentRow(2);
    f.Command2->click();
    EXPECT_EQ(readFile("QV3.WAV"), "RIFF");
    emit f.List5->itemDoubleClicked(f.List5->item(0));
    EXPECT_EQ(tix::KlangAnzahl, 0);
}

// The sound window's "&Hilfe" opens help topic 19.
TEST_F(Werkzeug, SoundAssignmentHasItsHelpButton)
{
    std::vector<int16_t> themen;
    const auto vorher = tix::HilfeOeffnen;
    tix::HilfeOeffnen = [&](const std::string&, int16_t k) { themen.push_back(k); };
    tix::Klangzuordnung f;
    ASSERT_NE(f.Command4, nullptr);
    EXPECT_EQ(f.Command4->text().toStdString(), "&Hilfe");
    f.Command4->click();
    tix::HilfeOeffnen = vorher;
    EXPECT_EQ(themen, (std::vector<int16_t>{19}));
}

TEST_F(Werkzeug, SmsSettingsAreAppliedOnEveryClose)
{
    tix::WPTabelle[static_cast<size_t>(wp)].Ticker = "DAXINDEX";
    {
        tix::SmsInfo f;
        f.kursinfo->setChecked(true);
        f.programm->setText("sende");
        f.uhrzeit->setText("9");
        f.intervall->setText("60");
        f.ende->setText("17.5");
        f.kursWahl->setCurrentIndex(1);
        emit f.kursWahl->activated(1);
        EXPECT_EQ(f.kursListe->count(), 1);
        emit f.alarmWahl->activated(1);
        f.arten[1]->setChecked(true);
        f.arten[6]->setChecked(true);
        emit f.kuerzelWahl->activated(1);
        f.kuerzel->setText("");
        f.abbruch->click();
    }
    EXPECT_EQ(tix::SmsEinstellung.KursinfoAn, 1);
    EXPECT_EQ(tix::SmsEinstellung.Programm, "sende");
    EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(wp)].SmsKursinfo, 1);
    EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(wp)].SmsAlarmArten, 1 + 2 + 64);
    EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(wp)].Namenskuerzel, "DAXIND");  // empty code: the ticker's first 6
    EXPECT_NEAR(tix::SmsEinstellung.NaechsteSms, 45356.0 + 11 / 24.0, 1e-6);  // at 10:00 the next is 11:00
    EXPECT_EQ(readFile("sms.dat"), "1\r\n0\r\n9\r\n60\r\nsende\r\n\r\n0\r\n17.5\r\n0\r\n");
}

TEST_F(Werkzeug, GridOptimiserWindow)
{
    tix::ChartSatz& c = rasterChart();
    tix::RoGrundkurs = 12.345f;
    tix::RoZeitVon = kMontag + 9.5 / 24;
    tix::RoZeitBis = kMontag + 1 + 15.5 / 24;
    writeFile("DAX.ROP", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n");
    tix::RasterOptimierung& f = tix::RasterOptimierungFenster();
    f.Auffrischen();
    EXPECT_EQ(f.Text1->text().toStdString(), "12.34   ");
    EXPECT_EQ(f.Text2[1]->text().toStdString(), "4");
    // A from-value above its to-value raises the to-field.
    f.Text2[6]->setText("7");
    EXPECT_EQ(f.Text2[7]->text().toStdString(), "7");
    f.Text2[6]->setText("3");
    // The rings are empty: every total is 0, listed with minimum 0.
    f.Text3->setText("0");
    f.Command1->click();
    EXPECT_EQ(f.List1->count(), 3 * 5);
    EXPECT_EQ(f.List1->item(0)->text().toStdString().substr(0, 9), "0       =");
    // A range that never ends is refused.
    f.Text2[2]->setText("0");
    f.Command1->click();
    EXPECT_FALSE(hinweise.empty());
    f.Text2[2]->setText("1");
    f.List1->clearSelection();
    f.List1->setCurrentRow(-1);
    f.Command2->click();
    EXPECT_EQ(hinweise.back(), "Bitte zuerst einen Eintrag aus der Ergebnisliste auswählen");
    f.Command3->click();
    EXPECT_EQ(readFile("DAX.ROP"), "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n7\r\n1\r\n");
    EXPECT_EQ(c.RasterAktiv, -1);
}

// The optimiser's saved ranges on each kind of damage: a value no field can hold keeps the text
// in force, the values after it are shown, and the file is named once.
TEST_F(Werkzeug, GridOptimiserNamesADamagedParameterFile)
{
    rasterChart();
    tix::RasterOptimierung& f = tix::RasterOptimierungFenster();
    const auto lies = [&] {
        for (QLineEdit* t : f.Text2) t->setText("1");
        f.Auffrischen();
    };
    std::string breit;
    for (int i = 0; i < 9; ++i) breit += "-1." + std::string(1000, '0') + "\r\n";
    hinweise.clear();
    vxtest::PruefeLeseschaeden(folder() + "DAX.ROP", {
        {"as written", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n", nullptr},
        {"an older file of three lines", "2\r\n4\r\n1\r\n", nullptr},
        {"INF", "2\r\nINF\r\n1\r\n", "Zeile 2: INF"},
        {"a value past any price", "2\r\n4\r\n1e40\r\n", "Zeile 3: 1e40 ist zu groß"},
        {"letters", "abc\r\n", "Zeile 1: abc"},
        {"a control character", "2\r\n4\x01\r\n", "Steuerzeichen"},
        {"cut inside a line", "2\r\n4\r\n1", "gekürzt"},
        {"nine of the longest values", breit, nullptr},
        {"grown past nine lines", std::string(20000, '1') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    writeFile("DAX.ROP", "2\r\n4\r\nNaN\r\n7\r\n");
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(f.Text2[1]->text().toStdString(), "4");
    EXPECT_EQ(f.Text2[2]->text().toStdString(), "1");  // the text in force
    EXPECT_EQ(f.Text2[3]->text().toStdString(), "7");
    f.close();
}

// A search of the grid optimiser with a number no field can hold runs nothing and names it.
TEST_F(Werkzeug, GridOptimiserRefusesNumbersItsFieldsCannotHold)
{
    rasterChart();
    tix::RasterOptimierung& f = tix::RasterOptimierungFenster();
    f.Auffrischen();
    for (const auto& [feld, text] : {std::pair{0, "1e39"}, std::pair{8, "abc"}, std::pair{-1, "-1e40"}}) {
        SCOPED_TRACE(text);
        hinweise.clear();
        f.List1->clear();
        QLineEdit* e = feld >= 0 ? f.Text2[static_cast<std::size_t>(feld)] : f.Text3;
        const QString vorher = e->text();
        e->setText(text);
        f.Command1->click();
        EXPECT_EQ(f.List1->count(), 0);
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(std::string(" ") + text + " ist"), std::string::npos) << hinweise[0];
        e->setText(vorher);
    }
}

// A range whose loop could never end (a step the range's values cannot hold in single precision,
// or none at all) and a base line no field can hold are refused at "&Start" with the field named;
// the base line shows the value in force again, and the window stays usable: Start and
// einzeichnen are enabled after every refusal and a sound search runs at once.
TEST_F(Werkzeug, GridOptimiserRefusesRangesThatNeverEndAndStaysUsable)
{
    rasterChart();
    tix::RoGrundkurs = 12.345f;
    writeFile("DAX.ROP", "1\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    tix::RasterOptimierung& f = tix::RasterOptimierungFenster();
    f.Auffrischen();
    f.Text3->setText("0");
    struct Fall {
        int feld;  // -1: the base line
        const char* text;
        const char* hinweis;
        const char* danach;  // what the field shows after the refusal
    } faelle[] = {
        {2, "1e-9", "Die Schrittweite von \"Startraster\" ist zu klein.", "1e-9"},
        {5, "1e-8", "Die Schrittweite von \"Profittake\" ist zu klein.", "1e-8"},
        {8, "0", "Bitte eine Schrittweite größer 0 angeben", "0"},
        {-1, "1e400", "Grundlinie 1e400 ist zu groß (höchstens 1000000000) - der alte Wert 12.34 bleibt", "12.34   "},
        {-1, "Grund", "Grundlinie Grund ist", "12.34   "},
        {7, "-1e40", "Stop bis -1e40 ist zu klein (mindestens -1000000000) - der alte Wert 1 bleibt", "1"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        QLineEdit* e = c.feld >= 0 ? f.Text2[static_cast<std::size_t>(c.feld)] : f.Text1;
        const QString vorher = e->text();
        e->setText(c.text);
        f.List1->clear();
        hinweise.clear();
        f.Command1->click();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(c.hinweis), std::string::npos) << hinweise[0];
        EXPECT_EQ(f.List1->count(), 0);
        EXPECT_EQ(e->text().toStdString(), c.danach);
        EXPECT_TRUE(f.Command1->isEnabled());
        EXPECT_TRUE(f.Command2->isEnabled());
        e->setText(vorher);
        f.Command1->click();
        EXPECT_EQ(f.List1->count(), 2);
        EXPECT_TRUE(f.Command1->isEnabled());
        EXPECT_TRUE(f.Command2->isEnabled());
    }
    // The base line typed during a search is read for each combination; one the guard refuses
    // leaves the one in force instead of raising an error out of the run.
    tix::RasterOptimierer o;
    o.preise = {0, 100, 101};
    tix::RoLauf l;
    l.minimum = 0;
    int gelesen = 0;
    l.grundlinie = [&] { return std::string(++gelesen == 1 ? "100" : "1e400"); };
    l.P = {1, 3, 1};
    EXPECT_NO_THROW(o.Berechnung(l));
    EXPECT_EQ(gelesen, 3);
    EXPECT_EQ(o.sichtbar.size(), 3u);
    f.close();
}

// "&Ende" saves the ranges through the guard: a refused one is named once, shown and saved with
// the text in force, and the window stays open; the fields taken are saved as typed.
TEST_F(Werkzeug, GridOptimiserSavesOnlyRangesTheGuardTakes)
{
    rasterChart();
    tix::RasterOptimierung& f = tix::RasterOptimierungFenster();
    struct Fall {
        std::size_t feld;
        const char* text;
        const char* datei;  // what DAX.ROP holds afterwards
        const char* hinweis;  // a piece of the one notice, nullptr: none and the window closes
    } faelle[] = {
        {1, "6", "2\r\n6\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n", nullptr},
        {1, "1e39", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n", "Startraster bis 1e39 ist"},
        {8, "abc", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n", "Stop Schritt abc ist"},
        {5, "INF", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n", "Profittake Schritt INF ist"},
        {6, "-1e40", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n", "Stop von -1e40 ist"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        writeFile("DAX.ROP", "2\r\n4\r\n1\r\n5\r\n5\r\n1\r\n3\r\n3\r\n1\r\n");
        f.Auffrischen();
        const QString vorher = f.Text2[c.feld]->text();
        f.Text2[c.feld]->setText(c.text);
        hinweise.clear();
        f.Command3->click();
        EXPECT_EQ(readFile("DAX.ROP"), c.datei);
        if (!c.hinweis) {
            EXPECT_TRUE(hinweise.empty());
            EXPECT_FALSE(f.isVisible());
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(c.hinweis), std::string::npos) << hinweise[0];
        EXPECT_EQ(f.Text2[c.feld]->text(), vorher);  // the value in force
        EXPECT_TRUE(f.isVisible());
    }
    f.close();
}

// The time slice is at least 1000 ms: a smaller or emptied field is raised, shown so and told;
// a number the guard refuses keeps the slice in force.
TEST_F(Werkzeug, TheSpeechTimeSliceBelowItsMinimumIsRaisedShownAndTold)
{
    struct Fall {
        const char* text;
        int32_t ms;           // the slice afterwards (10000 before)
        const char* gezeigt;  // the field afterwards
        const char* hinweis;  // the one notice; null: none
    };
    const Fall faelle[] = {
        {"", 1000, "1000", "minimale Zeitscheibe [msec] ist leer (mindestens 1000) - es gilt 1000"},
        {"200", 1000, "1000", "minimale Zeitscheibe [msec] 200 ist zu klein (mindestens 1000) - es gilt 1000"},
        {"5000", 5000, "5000", nullptr},
        {"1e40", 10000, "10000", "minimale Zeitscheibe [msec] 1e40"},
    };
    for (const Fall& c : faelle) {
        tix::SprachZeitscheibe = 10000;
        hinweise.clear();
        tix::Spracheinitform f;
        f.zeitscheibe->setText(c.text);
        f.ok->click();
        EXPECT_EQ(tix::SprachZeitscheibe, c.ms) << c.text;
        EXPECT_EQ(f.zeitscheibe->text().toStdString(), c.gezeigt) << c.text;
        if (!c.hinweis) {
            EXPECT_TRUE(hinweise.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << c.text;
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
    }
    tix::SprachZeitscheibe = 10000;
    tix::SprachStatus = 0;
    tix::SprachMaschine = 0;
}

TEST_F(Werkzeug, SpeechSettingsAndSetUpEditor)
{
    {
        tix::Spracheinitform f;
        f.maschine->setCurrentIndex(1);  // "Microsoft Voice": switched on, never linked
        f.zeitscheibe->setText("200");
        emit f.aktiv->clicked(true);
        f.aktiv->setChecked(true);
        f.ok->click();
    }
    EXPECT_EQ(tix::SprachStatus, 1);
    EXPECT_EQ(tix::SprachZeitscheibe, 1000);
    tix::SprachStatus = 0;
    tix::SprachMaschine = 0;

    tix::MusterTabelle[2] = {"GG", "hoch", "tief", 0, 1, "DAX", "Zwei"};
    tix::MusterAktiv[2] = 1;
    {
        tix::Musteredit f;
        EXPECT_EQ(f.liste->item(1)->text().toStdString(), "* 2 DAX\tZwei");
        emit f.liste->itemClicked(f.liste->item(1));
        EXPECT_EQ(f.aktie->currentText().toStdString(), "DAX");
        f.wahr->setText("steigt");
        emit f.liste->itemClicked(f.liste->item(0));
        EXPECT_EQ(tix::MusterTabelle[2].TextWahr, "steigt");
        EXPECT_EQ(tix::MusterTabelle[2].Definiert, -1);
        emit f.liste->itemClicked(f.liste->item(1));
        f.aktie->setCurrentIndex(0);
        emit f.aktie->activated(0);
        f.abbruch->click();
    }
    EXPECT_EQ(tix::MusterTabelle[2].TextWahr, "");
    EXPECT_EQ(tix::MusterAktiv[2], 0);
    EXPECT_EQ(readFile("muster.dat").substr(0, 2), "\r\n");
    tix::MusterTabelle[2] = {};
}

TEST_F(Werkzeug, SpeechCommandEditor)
{
    tix::SprachBefehle = {};
    tix::SprachBefehle[1] = "name last";
    {
        tix::Sprachbefedit d;
        ASSERT_EQ(d.befehl->count(), 10);
        EXPECT_EQ(d.befehl->itemText(0).toStdString(), "1:name last");
        EXPECT_EQ(d.befehl->itemText(9).toStdString(), "10:unbelegt");
        ASSERT_EQ(d.liste->count(), 2);
        EXPECT_EQ(d.liste->item(1)->text().toStdString(), "last = letzter Kurs");
        // A click removes an element; "&>" appends the element list's line.
        emit d.liste->itemClicked(d.liste->item(0));
        d.elemente->setCurrentRow(7);
        d.anhaengen->click();
        d.befehl->setCurrentIndex(2);
        emit d.befehl->activated(2);
        EXPECT_EQ(tix::SprachBefehle[1], "last updown ");
        EXPECT_EQ(d.befehl->itemText(0).toStdString(), "1:last updown ");
        EXPECT_EQ(d.liste->count(), 0);
        d.elemente->setCurrentRow(4);
        emit d.elemente->itemDoubleClicked(d.elemente->currentItem());
        d.abbruch->click();
    }
    // "&Abbruch" stores the command being edited too.
    EXPECT_EQ(tix::SprachBefehle[3], "vol ");
    {
        tix::Sprachbefedit d;
        d.befehl->setCurrentIndex(2);
        emit d.befehl->activated(2);
        d.allesLoeschen->click();
        d.close();
    }
    EXPECT_EQ(tix::SprachBefehle[3], "");

    // The settings window shows the editor modally.
    tix::Spracheinitform f;
    std::string titel;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) titel = w->windowTitle().toStdString();
    });
    f.befehle->click();
    EXPECT_EQ(titel, "Sprachbefehle Bearbeiten");
    tix::SprachBefehle = {};
}

// The desktop of a test: its own XDG folders, where plain text opens in the given script.
class EditorDesktop {
public:
    EditorDesktop(const std::string& ordner, const std::string& skript)
    {
        for (const char* v : kNamen) alt_.emplace_back(v, std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
        std::filesystem::create_directories(ordner + "/xdg/config");
        std::filesystem::create_directories(ordner + "/xdg/data/applications");
        std::ofstream(ordner + "/xdg/editor.sh") << skript;
        std::ofstream(ordner + "/xdg/data/applications/vx-editor.desktop")
            << "[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/sh \"" << ordner << "/xdg/editor.sh\" %f\n";
        std::ofstream(ordner + "/xdg/config/mimeapps.list") << "[Default Applications]\ntext/plain=vx-editor.desktop;\n";
        ::setenv("XDG_CONFIG_HOME", (ordner + "/xdg/config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (ordner + "/xdg/none").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (ordner + "/xdg/data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (ordner + "/xdg/none").c_str(), 1);
        ::unsetenv("XDG_CURRENT_DESKTOP");
    }
    ~EditorDesktop()
    {
        for (const auto& [v, w] : alt_)
            if (w) ::setenv(v, w->c_str(), 1);
            else ::unsetenv(v);
    }

private:
    static constexpr const char* kNamen[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                             "XDG_CURRENT_DESKTOP"};
    std::vector<std::pair<const char*, std::optional<std::string>>> alt_;
};

TEST_F(Werkzeug, SpeechTemplatesReloadWhenTheStartedEditorEnds)
{
    // The editor saves and ends once the test lets it: not before the program waits for it.
    const EditorDesktop desktop(folder(), "d=$(dirname \"$1\"); n=0\n"
                                          "while [ ! -e \"$d/weiter\" ] && [ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done\n"
                                          "printf '2;Achtung\\r\\n' >> \"$1\"\n");
    EXPECT_EQ(tix::TexteditorBefehl("/x/speakdat.txt"),
              (std::vector<std::string>{"/bin/sh", folder() + "/xdg/editor.sh", "/x/speakdat.txt"}));
    int16_t warteBeimLauf = 0;
    QTimer::singleShot(0, [&] {
        warteBeimLauf = tix::WarteAufProgramm;
        writeFile("weiter", "");
    });
    tix::Spracheinitform f;
    f.syntax->click();
    EXPECT_EQ(warteBeimLauf, -1);
    EXPECT_EQ(tix::WarteAufProgramm, 0);
    EXPECT_EQ(tix::VorlagenAnzahl, 1);
    EXPECT_EQ(tix::NaechsteVorlage(2), "Achtung");
    tix::ResetSprache();
}

TEST_F(Werkzeug, SpeechTemplatesReloadOnEachSaveWhenTheEditorEndsAtOnce)
{
    // An editor that hands the file to one already running and ends: the saves come later.
    const EditorDesktop desktop(folder(), "exit 0\n");
    writeFile("speakdat.txt", "1;Guten Morgen\r\n");
    tix::Spracheinitform f;
    f.syntax->click();
    EXPECT_EQ(tix::VorlagenAnzahl, 1);
    writeFile("speakdat.txt", "1;Guten Morgen\r\n2;Achtung\r\n");
    EXPECT_TRUE(vxtest::WarteBis([] { return tix::VorlagenAnzahl == 2; }));
    EXPECT_EQ(tix::NaechsteVorlage(2), "Achtung");
    // A save that replaces the file (a new one renamed over it) counts too.
    writeFile("speakdat.neu", "3;Alarm\r\n");
    std::filesystem::rename(folder() + "speakdat.neu", folder() + "speakdat.txt");
    EXPECT_TRUE(vxtest::WarteBis([] { return tix::VorlagenAnzahl == 1 && tix::NaechsteVorlage(3) == "Alarm"; }));
    writeFile("speakdat.txt", "4;Kauf\r\n4;Verkauf\r\n");
    EXPECT_TRUE(vxtest::WarteBis([] { return tix::VorlagenAnzahl == 2; }));
    tix::ResetSprache();
}

TEST_F(Werkzeug, SetUpExamplesAndTheOutsidePatternEditor)
{
    writeFile("z_muster.bsp", "2\r\nAufwaerts,GGGG,steigt,faellt\r\nWende,??KK,dreht,\"\"\r\n");
    vxtest::AlarmAufnahme rec;
    rec.Install();
    {
        tix::Musteredit f;
        ASSERT_EQ(f.auswahl->count(), 3);
        EXPECT_EQ(f.auswahl->itemText(0).toStdString(), "Neue Einstellung definieren...");
        EXPECT_EQ(f.auswahl->currentIndex(), -1);
        EXPECT_EQ(f.auswahl->placeholderText().toStdString(), "...");
        f.auswahl->setCurrentIndex(2);
        emit f.auswahl->activated(2);
        EXPECT_EQ(f.muster->text().toStdString(), "??KK");
        EXPECT_EQ(f.name->text().toStdString(), "Wende");
        EXPECT_TRUE(rec.gestartet.empty());
        // "&?" names the example by its position; the result comes back into the fields.
        writeFile("Z_muster.dat", "Extern,GK,ja,nein\r\n");
        f.aktie->setCurrentIndex(1);
        f.fragezeichen->click();
        ASSERT_EQ(rec.gestartet.size(), 1u);
        EXPECT_EQ(rec.gestartet[0].argumente, std::vector<std::string>{"1"});
        EXPECT_EQ(f.name->text().toStdString(), "Extern");
        EXPECT_EQ(tix::MusterTabelle[1].Muster, "GK");
        EXPECT_EQ(tix::MusterTabelle[1].Wertpapier, "DAX");
        EXPECT_EQ(tix::MusterTabelle[1].TextFalsch, "nein");
        // "Neue Einstellung definieren..." runs it too, with 0 for a name no example has.
        emit f.auswahl->activated(0);
        ASSERT_EQ(rec.gestartet.size(), 2u);
        EXPECT_EQ(rec.gestartet[1].argumente, std::vector<std::string>{"0"});
        // Not started: a notice, the fields stay.
        rec.startbar = false;
        f.name->setText("Bleibt");
        f.fragezeichen->click();
        EXPECT_EQ(hinweise.back(), "Die Datei z_must32 gibt es nicht !");
        EXPECT_EQ(f.name->text().toStdString(), "Bleibt");
        f.abbruch->click();
    }
    rec.Remove();
    tix::MusterTabelle[1] = {};
    tix::MusterAktiv[1] = 0;
}

TEST_F(Werkzeug, ObjectListTickCheckThroughItsHook)
{
    objekt("DAX", 2, 45356.5, 4000, 4100, "T");
    GrafikTabelle[1].TickFaktor = 1;
    {
        tix::GeListe f;
        EXPECT_FALSE(f.ticklinien->isEnabled());
        EXPECT_EQ(f.mehr->text().toStdString(), "Mehr  >>>");
    }
    int aufrufe = 0;
    tix::grafik_hooks::TicklinienCheck = [&] {
        ++aufrufe;
        GrafikTabelle[1].Zeit1 = 17;
    };
    {
        tix::GeListe f;
        ASSERT_TRUE(f.ticklinien->isEnabled());
        emit f.liste->itemClicked(f.liste->item(0));
        f.text->setText("neu");
        f.ticklinien->click();
        f.mehr->click();
        EXPECT_EQ(aufrufe, 1);
        // The pending text was taken back first; the fields show the new anchor.
        EXPECT_EQ(GrafikTabelle[1].Text, "neu");
        EXPECT_EQ(f.werte[0]->text().toStdString(), " 17");
        f.close();
    }
    EXPECT_EQ(GrafikTabelle[1].Zeit1, 17);
    tix::grafik_hooks::TicklinienCheck = nullptr;
}

TEST_F(Werkzeug, SignalListSwitch)
{
    tix::Signalliste& f = tix::SignallisteFenster();
    tix::SignallisteAn = -1;
    f.Command2->click();
    EXPECT_EQ(f.Command2->text().toStdString(), "-> AN");
    EXPECT_EQ(tix::SignallisteAn, 0);
    f.Command2->click();
    EXPECT_EQ(f.Command2->text().toStdString(), "-> AUS");
    EXPECT_EQ(tix::SignallisteAn, -1);
    f.close();
    EXPECT_EQ(tix::SignallisteAn, 0);
}

}  // namespace

namespace {

// Pictures of the windows for a look under a real display: runs only when VX_BILDER names a
// folder (skipped in the test suite).
TEST_F(Werkzeug, Bilder)
{
    const char* ordner = std::getenv("VX_BILDER");
    if (!ordner) GTEST_SKIP() << "VX_BILDER not set";
    schliessen.stop();
    objekt("DAX", 2, 45356.5, 4000, 4100, "L/XS");
    objekt("DAX", 13, 45355, 3990, 4010, "Zone");
    tix::GeEditSatz = GrafikTabelle[1];
    tix::GeEditSatz.AlarmBits = 6;
    tix::FangWert1 = 4001;
    const auto bild = [&](QWidget& w, const char* name) {
        w.show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        w.grab().save(QString(ordner) + "/" + name + ".png");
        w.hide();
    };
    tix::GrafikEinstell e;
    bild(e, "GrafikEinstell");
    tix::GeListe l;
    bild(l, "ge_list");
    tix::SprachBefehle[1] = "name last updown ";
    tix::Sprachbefedit sb;
    bild(sb, "Sprachbefedit");
    tix::Spracheinitform si;
    bild(si, "Spracheinitform");
    writeFile("z_muster.bsp", "2\r\nAufwaerts,GGGG,steigt,faellt\r\nWende,??KK,dreht,\"\"\r\n");
    tix::Musteredit me;
    bild(me, "Musteredit");
    me.auswahl->showPopup();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QApplication::primaryScreen()->grabWindow(0).save(QString(ordner) + "/Musteredit_auswahl.png");
    me.auswahl->hidePopup();
    tix::SprachBefehle = {};
    tix::Klangzuordnung k;
    bild(k, "klang");
    tix::SmsInfo s;
    bild(s, "smsinfo");
    tix::RasterOptimierung& r = tix::RasterOptimierungFenster();
    r.List1->addItem("12.5    = 5, 10, 3");
    bild(r, "RasterOptimierung");
    tix::Linienalarm& a = tix::LinienalarmFenster();
    tix::AlarmListe = {{". 1 DAX_1 10:00:00 Break nach oben K: 4012.5 L: 4011.25", '.', 1},
                       {": 2 DAX/60 TRND L K: 111 ( 104) 10:00:00 seit 04.03.24 13:00:00", ':', 2}};
    a.Geaendert();
    bild(a, "Linienalarm");
    tix::AlarmListe.clear();
}

}  // namespace

namespace {

// "Klang zuordnen" for all securities reports only what it made: a folder in the target's
// place and a source deleted after the window opened each give their own notice.
struct KlangFall {
    const char* name;
    void (*vorbereiten)(Werkzeug&, const std::string& ordner);
    int art;
    const char* hinweis;  // the notice begins with this
    bool gemacht;
};

class KlangZuordnen : public Werkzeug, public ::testing::WithParamInterface<KlangFall> {};

TEST_P(KlangZuordnen, MeldetNurWasErzeugtWurde)
{
    const KlangFall& fall = GetParam();
    writeFile("gong.wav", "RIFF");
    tix::Klangzuordnung f;
    fall.vorbereiten(*this, folder());
    f.List1->setCurrentRow(0);
    f.List2->setCurrentRow(0);
    f.List4->setCurrentRow(fall.art - 1);
    hinweise.clear();
    f.Command2->click();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise.back().rfind(fall.hinweis, 0), 0u) << hinweise.back();
    const std::string ziel = "QV" + std::to_string(fall.art) + ".WAV";
    EXPECT_EQ(std::filesystem::is_regular_file(folder() + ziel), fall.gemacht);
    if (fall.gemacht) EXPECT_EQ(readFile(ziel), "RIFF");
    else EXPECT_FALSE(logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KlangZuordnen,
    ::testing::Values(
        KlangFall{"Gemacht", [](Werkzeug&, const std::string&) {}, 4, "Die Klangdatei QV4.WAV wurde erzeugt", true},
        KlangFall{"ZielIstOrdner",
                  [](Werkzeug&, const std::string& o) { std::filesystem::create_directory(o + "QV5.WAV"); }, 5,
                  "Die Klangdatei QV5.WAV konnte nicht erzeugt werden: ", false},
        KlangFall{"QuelleGeloescht", [](Werkzeug&, const std::string& o) { std::filesystem::remove(o + "gong.wav"); }, 4,
                  "Die Klangdatei GONG.WAV gibt es nicht mehr - QV4.WAV wurde nicht erzeugt", false}),
    [](const ::testing::TestParamInfo<KlangFall>& i) { return std::string(i.param.name); });

// A number beyond 16 bits in "Max.Messages" keeps the old value with a notice; the close takes
// the other fields and writes them.
TEST_F(Werkzeug, SmsMaxMessagesOutOfRangeKeepsTheOldValue)
{
    tix::SmsEinstellung.MaxMessages = 12;
    {
        tix::SmsInfo f;
        f.programm->setText("sende");
        f.ende->setText("17.5");
        f.maxMessages->setText("99999999");
        f.abbruch->click();
    }
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back().rfind("Max.Messages 99999999 ist zu groß (höchstens 32767) - der alte Wert 12 bleibt", 0), 0u)
        << hinweise.back();
    EXPECT_EQ(tix::SmsEinstellung.MaxMessages, 12);
    EXPECT_EQ(tix::SmsEinstellung.Programm, "sende");
    EXPECT_EQ(readFile("sms.dat"), "0\r\n0\r\n0\r\n0\r\nsende\r\n\r\n12\r\n17.5\r\n0\r\n");
}

// The hours and minutes of the price SMS: a number no such field can hold keeps its value, is named
// in the one notice of the take-over, and sms.dat never holds INF.
TEST_F(Werkzeug, SmsHoursAndIntervalRefuseWhatTheyCannotHold)
{
    tix::SmsEinstellung.StartStunde = 9;
    tix::SmsEinstellung.IntervallMinuten = 30;
    tix::SmsEinstellung.EndeStunde = 17;
    for (const char* falsch : {"1e39", "-1e39", "abc", "25"}) {
        SCOPED_TRACE(falsch);
        hinweise.clear();
        {
            tix::SmsInfo f;
            f.uhrzeit->setText(falsch);
            f.intervall->setText(falsch);
            f.ende->setText(falsch);
            f.abbruch->click();
        }
        ASSERT_EQ(hinweise.size(), 1u);
        for (const char* feld : {"Uhrzeit [Std] ", "Intervall [Min] ", "Ende [Std] "})
            EXPECT_EQ(hinweise[0].find(feld + std::string(falsch)) != std::string::npos,
                      std::string(falsch) != "25" || feld[0] != 'I')
                << hinweise[0];
        EXPECT_FLOAT_EQ(tix::SmsEinstellung.StartStunde, 9);
        EXPECT_FLOAT_EQ(tix::SmsEinstellung.EndeStunde, 17);
        EXPECT_EQ(readFile("sms.dat").find("INF"), std::string::npos);
    }
    // "25" is a sound interval but no hour: only the two hour fields were named.
    EXPECT_FLOAT_EQ(tix::SmsEinstellung.IntervallMinuten, 25);
    EXPECT_EQ(std::count(hinweise[0].begin(), hinweise[0].end(), '\n'), 1);
}

// The grid dialog draws nothing for a number the guard refuses and shows the values in force.
TEST_F(Werkzeug, GridLinesRefuseNumbersTheyCannotDraw)
{
    // The grid drawn before: a refused OK must not delete it.
    tix::ChartFenster[1].WP = wp;
    objekt("DAX", 3, 45355.5, 4000, 4000, "R:= 4000");
    tix::RasterStartwerte();
    tix::ZeigeRasterlinien(1, 10, 4000, 11, 4000);
    const int32_t vorher = tix::GeAnzahl;
    struct Fall {
        const char *nullinie, *schritt, *linien, *dicke, *genannt;
    };
    for (const Fall& f : {Fall{"1e39", "1", "2", "1", "Nullinie 1e39"}, Fall{"4000", "1e39", "2", "1", "Schrittweite 1e39"},
                          Fall{"4000", "1", "1e39", "1", "Linienzahl 1e39"}, Fall{"4000", "1", "2", "-1e39", "Dicke -1e39"},
                          Fall{"abc", "1", "2", "1", "Nullinie abc"}}) {
        SCOPED_TRACE(f.genannt);
        hinweise.clear();
        tix::Rasterlinien d;
        d.nullinie->setText(f.nullinie);
        d.schritt->setText(f.schritt);
        d.linien->setText(f.linien);
        d.dicke->setText(f.dicke);
        d.ok->click();
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(tix::GeAnzahl, vorher);
        EXPECT_EQ(GrafikTabelle[1].Text, "R:= 4000");
        EXPECT_FLOAT_EQ(tix::RasterSchritt, 1.0f);
        EXPECT_EQ(tix::RasterlinienWerte[0], 5);
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_EQ(hinweise[0].rfind(f.genannt, 0), 0u) << hinweise[0];
        EXPECT_EQ(d.schritt->text(), " 1");
        EXPECT_EQ(d.linien->text(), " 5");
    }
}

// "minimale Zeitscheibe [msec]": a refused text is named once, when the field is left, and the
// field shows the time slice in force.
TEST_F(Werkzeug, SpeechTimeSliceRefusedWhenTheFieldIsLeft)
{
    tix::SprachZeitscheibe = 4000;
    tix::Spracheinitform f;
    f.show();
    for (const char* falsch : {"1e39", "-1e39", "abc"}) {
        SCOPED_TRACE(falsch);
        hinweise.clear();
        f.zeitscheibe->setText(falsch);
        emit f.zeitscheibe->editingFinished();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_EQ(hinweise[0].rfind(std::string("minimale Zeitscheibe [msec] ") + falsch, 0), 0u) << hinweise[0];
        EXPECT_EQ(tix::SprachZeitscheibe, 4000);
        EXPECT_EQ(f.zeitscheibe->text(), "4000");
    }
    hinweise.clear();
    f.zeitscheibe->setText("2500");
    emit f.zeitscheibe->editingFinished();
    f.ok->click();
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(tix::SprachZeitscheibe, 2500);
}

// sms.dat: each line is taken on its own; a bad value keeps its field and the file is named
// (and logged) once, the values after it are read.
struct SmsDatFall {
    const char* name;
    const char* datei;
    int16_t kursinfo, alarminfo, maxMessages, smsAn;
    float start, intervall, ende;
    const char* programm;
    std::size_t fehlerZeilen;
};

class SmsDatLesen : public Werkzeug, public ::testing::WithParamInterface<SmsDatFall> {};

TEST_P(SmsDatLesen, JederWertFuerSich)
{
    const SmsDatFall& c = GetParam();
    writeFile("sms.dat", c.datei);
    tix::SmsLesen();
    const auto& e = tix::SmsEinstellung;
    EXPECT_EQ(e.KursinfoAn, c.kursinfo);
    EXPECT_EQ(e.AlarminfoAn, c.alarminfo);
    EXPECT_EQ(e.MaxMessages, c.maxMessages);
    EXPECT_EQ(e.SmsAn, c.smsAn);
    EXPECT_FLOAT_EQ(e.StartStunde, c.start);
    EXPECT_FLOAT_EQ(e.IntervallMinuten, c.intervall);
    EXPECT_FLOAT_EQ(e.EndeStunde, c.ende);
    EXPECT_EQ(e.Programm, c.programm);
    std::size_t f = 0;
    std::string log;
    for (const auto& z : logLines()) {
        log += z + "\n";
        if (z.find("F:") != std::string::npos && z.find("sms.dat") != std::string::npos) ++f;
    }
    EXPECT_EQ(f, c.fehlerZeilen) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SmsDatLesen,
    ::testing::Values(
        SmsDatFall{"Gut", "0\r\n1\r\n9\r\n60\r\n/bin/true\r\n0171\r\n5\r\n17.5\r\n1\r\n", 0, 1, 5, 1, 9, 60, 17.5f, "/bin/true", 0},
        SmsDatFall{"MaxMessagesZuGross", "0\r\n1\r\n9\r\n60\r\n/bin/true\r\n0171\r\n99999999\r\n17.5\r\n1\r\n", 0, 1, 0, 1, 9, 60,
                   17.5f, "/bin/true", 1},
        SmsDatFall{"ErsteZeileZuGross", "70000\r\n1\r\n9\r\n60\r\nx\r\n0171\r\n3\r\n17.5\r\n1\r\n", 0, 1, 3, 1, 9, 60, 17.5f, "x", 1},
        SmsDatFall{"StundeUnendlich", "0\r\n0\r\n1e999\r\n60\r\nx\r\n\r\n3\r\n18\r\n1\r\n", 0, 0, 3, 1, 0, 60, 18, "x", 1},
        // A line without a number keeps its field instead of reading as 0 (two refused; the log
        // writes the second, equal line as a ditto).
        SmsDatFall{"KeineZahl", "1\r\n1\r\n9\r\nabc\r\nx\r\n0171\r\nviele\r\n17.5\r\n1\r\n", 1, 1, 0, 1, 9, 0, 17.5f, "x", 1}),
    [](const ::testing::TestParamInfo<SmsDatFall>& i) { return std::string(i.param.name); });

}  // namespace
