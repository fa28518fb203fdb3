/*
 * Exercises the settings dialog and the two functions beneath it: EinstellLaden turns the settings
 * in force into texts, and EinstellTake parses such texts, limits them and applies them to the
 * globals. The usual path is load, change a few texts, take, then compare globals, hook calls,
 * notices or files. Other tests drive the Einstell dialog itself, whose constructor reads the
 * settings and whose take() hands them back. The settings are globals shared by the whole process,
 * so a test sets its starting values before it loads or opens a dialog, and the fixture resets
 * state afterwards.
 */
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/server_settings.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/start_files.h"
#include "core/system_dat.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_file.h"
#include "core/testing/event_wait.h"
#include "core/testing/notice_capture.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>

#include <string>
#include <vector>

namespace {

// Adds two things to the program folder fixture: a timer that closes modal boxes nobody can click,
// and a reset of the globals and hooks the tests change.
class EinstellTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and its TearDown last, so the resets below still run inside
        // the fixture's program folder.
        ProgramFolderTest::SetUp();
        // Notices are modal: each is closed as it comes.
        QObject::connect(&schliessen_, &QTimer::timeout, [] {
            // A modal box runs its own event loop, in which this timer still fires.
            // activeModalWidget() is null while no box is open, hence the check.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        schliessen_.start(5);
    }
    // A member, so that it keeps ticking through the whole test body, including while a notice
    // blocks it.
    QTimer schliessen_;
    void TearDown() override
    {
        schliessen_.stop();
        tix::ResetSettings();
        tix::ResetEinstellHooks();
        // Some tests assign the server mode and the securities shown in the charts directly, so
        // both are put back by hand.
        tix::ServerModus = 0;
        tix::ChartWP.fill(0);
        tix::ResetSystemDatHooks();
        tix::ResetStartupTables();
        tix::ResetFormPlacement();
        ProgramFolderTest::TearDown();
    }
};

// Feeds one text to seven settings at once and compares what each makes of it. The rows run in
// order on the same globals: "abc" expects 60 everywhere only because the row before it stored 60.
TEST_F(EinstellTest, TakeClampsEveryRange)
{
    // The expected columns stand in the order Sicherung, Hapl, Mitternacht, Vollchart, Ausfall,
    // Candle, which is not the order of the assignments in the loop.
    struct Fall {
        std::string eingabe;
        int16_t sicherung, hapl, mitternacht, vollchart;
        int32_t ausfall;
        float candle;
    };
    // Read a row as one text against several ranges: "1500" becomes 300 for the interval (1 to
    // 300), stays 1500 for the Hapl timer (50 to 20000) and becomes 1200 for midnight (5 to 1200).
    // "40000" ends at 32767 for the chart factors and the outage seconds, while the candle width,
    // a float, holds it.
    const std::vector<Fall> faelle = {
        {"0", 1, 50, 5, 1, 1, 1},
        {"60", 60, 60, 60, 60, 60, 60},
        // Not a number, or one the setting cannot hold: the value in force stays.
        {"abc", 60, 60, 60, 60, 60, 60},
        {"1e40", 60, 60, 60, 60, 60, 60},
        {"-1e40", 60, 60, 60, 60, 60, 60},
        {"300", 300, 300, 300, 300, 300, 300},
        {"301", 300, 301, 301, 301, 301, 301},
        {"1500", 300, 1500, 1200, 1500, 1500, 1500},
        {"30000", 300, 20000, 1200, 30000, 30000, 30000},
        {"40000", 300, 20000, 1200, 32767, 32767, 40000},
        {"-7", 1, 50, 5, 1, 1, 1},
        {".5", 1, 50, 5, 1, 1, 1},
    };
    std::vector<int16_t> timer;
    // Records each value handed to the running timer, so the test sees that the new interval is
    // passed on and not just stored.
    tix::HaplTimerSetzen = [&](int16_t ms) { timer.push_back(ms); };
    for (const auto& f : faelle) {
        // Loaded anew for each row, so the fields not overwritten below carry the values in force
        // and the take leaves them alone.
        tix::EinstellWerte w = tix::EinstellLaden();
        w.Sicherungsintervall = w.HaplTimer = w.AusfallSekunden = w.MitternachtMinuten = f.eingabe;
        w.Vollchart1 = w.Vollchart2 = w.CandleBreite = f.eingabe;
        tix::EinstellTake(w);
        EXPECT_EQ(tix::SicherungsMinuten, f.sicherung) << f.eingabe;
        EXPECT_EQ(tix::HaplTimerMs, f.hapl) << f.eingabe;
        EXPECT_EQ(timer.back(), f.hapl) << f.eingabe;
        EXPECT_EQ(tix::AusfallSekunden, f.ausfall) << f.eingabe;
        EXPECT_EQ(tix::MitternachtMinuten, f.mitternacht) << f.eingabe;
        EXPECT_EQ(tix::VollchartFaktor1, f.vollchart) << f.eingabe;
        EXPECT_EQ(tix::VollchartFaktor2, f.vollchart) << f.eingabe;
        EXPECT_FLOAT_EQ(tix::CandleVolBreite, f.candle) << f.eingabe;
    }
    // One timer call for each take, also for rows such as "abc" where the value did not change.
    EXPECT_EQ(timer.size(), faelle.size());
}

// The switches do not share one notation: a set LogAufDisk is held as -1, a set ProtokollAn or
// MarkttiefeEmpfangen as 1. Code comparing them with a fixed number has to know which is which.
TEST_F(EinstellTest, SwitchesLogFileProtocolDepthErrorsAndPosition)
{
    tix::EinstellWerte w = tix::EinstellLaden();
    w.LogAufDisk = true;
    w.Fehlerprotokoll = false;
    w.Markttiefe = true;
    // This switch is held inverted: catching errors off means showing them, so both FehlerZeigen
    // flags become 1.
    w.FehlerAbfangen = false;
    w.Position = 2;
    tix::EinstellTake(w);
    EXPECT_EQ(tix::LogAufDisk, -1);
    // Taking the switch also starts the log at once; the second take below stops it again.
    EXPECT_TRUE(tix::LogLaeuft());
    EXPECT_EQ(tix::ProtokollAn, 0);
    EXPECT_EQ(tix::MarkttiefeEmpfangen, 1);
    EXPECT_EQ(core::FehlerZeigen, 1);
    EXPECT_EQ(core::FehlerZeigen2, 1);
    EXPECT_EQ(tix::DialogPosition, 2);

    // The same values go in a second time with three switches turned, which shows that each can be
    // switched back without a new start.
    w.LogAufDisk = false;
    w.FehlerAbfangen = true;
    w.Fehlerprotokoll = true;
    tix::EinstellTake(w);
    EXPECT_EQ(tix::LogAufDisk, 0);
    EXPECT_FALSE(tix::LogLaeuft());
    EXPECT_EQ(tix::ProtokollAn, 1);
    EXPECT_EQ(core::FehlerZeigen, 0);
}

TEST_F(EinstellTest, DialogShowsSettingsAndTakesThemOnOk)
{
    // The globals are set before the dialog is built, because its constructor fills the fields
    // from them.
    tix::SicherungsMinuten = 45;
    tix::HaplTimerMs = 1000;
    tix::CandleVolBreite = 2.5f;
    tix::DialogPosition = 1;
    tix::MarkttiefeEmpfangen = 1;
    tix::Einstell dlg;
    EXPECT_EQ(dlg.T_Sicherung->text(), "45");
    EXPECT_EQ(dlg.T_HaplTimer->text(), "1000");
    // Not set above, so this is the value after a reset, which is also the lower bound of the
    // field.
    EXPECT_EQ(dlg.T_Mitternacht->text(), "5");
    EXPECT_EQ(dlg.T_CandleBreite->text(), "2.5");
    // DialogPosition doubles as the index into the combo box: 1 selects "Links", and index 0
    // chosen below comes back as 0.
    EXPECT_EQ(dlg.Combo_Position->currentText(), "Links");
    EXPECT_TRUE(dlg.C_Markttiefe->isChecked());
    EXPECT_TRUE(dlg.C_FehlerAbfangen->isChecked());

    // One value above its range and one below it: 500 is stored as 300, and 2 as 5.
    dlg.T_Sicherung->setText("500");
    dlg.T_Mitternacht->setText("2");
    dlg.Combo_Position->setCurrentIndex(0);
    dlg.take();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(tix::SicherungsMinuten, 300);
    EXPECT_EQ(tix::MitternachtMinuten, 5);
    // A field nobody touched passes through text and back without changing its setting.
    EXPECT_EQ(tix::HaplTimerMs, 1000);
    EXPECT_EQ(tix::DialogPosition, 0);
}

// A typed number the dialog limits to its field's bounds holds the bound, and the notice says so
// with what was typed; a field left as shown is limited without a word.
TEST_F(EinstellTest, ATypedNumberPutToItsFieldsBoundIsToldWithTheValueThatHolds)
{
    // One row is one opening of the dialog: the value before, what is typed into two fields, what
    // holds afterwards and the notice expected.
    struct Fall {
        int16_t vorher;           // "Sicherungsintervall(Min.)" before
        const char* sicherung;    // typed into it
        const char* hapl;         // typed into "Hapl-Timer 100-2000" (1000 before)
        int16_t minuten;          // afterwards
        int32_t haplMs;
        const char* hinweis;      // the one notice; empty: none
    };
    // The third row is the subtle one: the setting was 1 and the bound is 1, so nothing changes,
    // yet the user emptied the field and is told. The last two rows type values inside the range,
    // or the same values again, and expect silence.
    const Fall faelle[] = {
        {45, "500", "1000", 300, 1000, "Sicherungsintervall(Min.) 500 ist zu groß (höchstens 300) - es gilt 300"},
        {45, "", "1000", 1, 1000, "Sicherungsintervall(Min.) ist leer (mindestens 1) - es gilt 1"},
        {1, "", "1000", 1, 1000, "Sicherungsintervall(Min.) ist leer (mindestens 1) - es gilt 1"},  // emptied: told
        {45, "45", "10", 45, 50, "Hapl-Timer 100-2000 10 ist zu klein (mindestens 50) - es gilt 50"},
        {45, "45", "1000", 45, 1000, ""},
        {45, "200", "900", 200, 900, ""},
    };
    for (const Fall& c : faelle) {
        tix::SicherungsMinuten = c.vorher;
        tix::HaplTimerMs = 1000;
        // Built anew for each row and before take(), so it holds the notices of this row alone.
        vxtest::Hinweise h;
        tix::Einstell dlg;
        dlg.T_Sicherung->setText(c.sicherung);
        dlg.T_HaplTimer->setText(c.hapl);
        dlg.take();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.sicherung;
        EXPECT_EQ(tix::SicherungsMinuten, c.minuten) << c.sicherung;
        EXPECT_EQ(tix::HaplTimerMs, c.haplMs) << c.hapl;
        if (*c.hinweis == 0) {
            EXPECT_TRUE(h.texte.empty()) << c.sicherung << " " << c.hapl << ": " << (h.texte.empty() ? "" : h.texte[0]);
        } else {
            // An ASSERT, because the next line reads element 0, which does not exist if no notice
            // came.
            ASSERT_EQ(h.texte.size(), 1u) << c.sicherung;
            EXPECT_EQ(h.texte[0], c.hinweis);
        }
    }
}

// The value a field of the table holds, as a number (0 for a text).
double wert(const std::string& name)
{
    // Looks the field up by name in the table the dialog is built on. The table holds typed
    // pointers to the settings, so one function can read them whatever their number type.
    for (const tix::EinstellFeld& f : tix::EinstellFelder())
        if (name == f.name)
            return std::visit(
                [](auto* p) -> double {
                    // The branch must be decided at compile time: a cast from std::string to
                    // double would not compile, even if it were never run.
                    if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, std::string>) return 0;
                    else return static_cast<double>(*p);
                },
                f.ziel);
    // A misspelt name fails the test here instead of passing as a setting that happens to be 0.
    // ADD_FAILURE does not leave the function, so a return value is still needed.
    ADD_FAILURE() << "kein Feld " << name;
    return 0;
}

// Walks the fields kept in the table, one change for each take. Rows for the same field build on
// one another, as "abc" keeps the 1.0 that "150" left.
TEST_F(EinstellTest, EveryFurtherFieldIsClampedToItsRange)
{
    struct Fall {
        const char* feld;
        const char* eingabe;
        double gespeichert;
    };
    // Percent is typed but held as a fraction: "55" gives 0.55, and "5" is lifted to 0.1. Some
    // switches are held as -1 (VerteilenLuecken, Startautomatik) and others as 1 (US32tel), so a
    // typed "1" has different results.
    const Fall faelle[] = {
        {"AnordnenProzent", "5", 0.1},       {"AnordnenProzent", "55", 0.55},
        {"AnordnenProzent", "150", 1.0},     {"AnordnenProzent", "abc", 1.0},
        {"Fangbreite", "-3", 0},             {"Fangbreite", "50", 50},
        {"Fangbreite", "500", 100},          {"PivotLinienDicke", "-9", -6},
        {"PivotLinienDicke", "9", 6},        {"EinstellChartWert", "7", 5},
        {"EinstellChartWert", "2.5", 2.5},   {"BidAskStattLast", "3", 2},
        {"MinutenimportNachAusfall", "0", 10}, {"MinutenimportNachAusfall", "25", 25},
        {"AtomzeitIntervall", "0", 1},       {"DruckLinienstaerke", "0", 1},
        {"AusfallVonStunde", "30", 24},      {"AusfallBisStunde", "17.5", 17.5},
        {"WaagerechteLinienStil", "9", 6},   {"CandleVolMaxVolume", "0", 1},
        {"OszillatorNiveau", "120", 100},    {"WSTimerMs", "250.5", 250.5},
        {"SystemTimeLag", "-40", -40},       {"NeustartSekunden", "99999", 32767},
        {"VerteilenLuecken", "1", -1},       {"VerteilenLuecken", "0", 0},
        {"Startautomatik", "1", -1},         {"US32tel", "1", 1},
        {"InfofensterArt", "7", 3},          {"LinienPosition", "2", 2},
        {"RasterLinienstil", "-1", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + "=" + f.eingabe);
        tix::EinstellWerte w = tix::EinstellLaden();
        // Checked first because operator[] on the next line would quietly insert an unknown name,
        // and the row would then test nothing.
        ASSERT_EQ(w.Feld.count(f.feld), 1u);
        w.Feld[f.feld] = f.eingabe;
        tix::EinstellTake(w);
        // Compared as float, since a setting held as float does not equal the double 0.1 exactly.
        EXPECT_FLOAT_EQ(float(wert(f.feld)), float(f.gespeichert));
    }
    tix::EinstellWerte w = tix::EinstellLaden();
    // A path is changed in both directions: the drive is dropped and the stored form is "Trans/"
    // with a slash at the end, while loading shows it with a backslash.
    w.Feld["TransPfad"] = "D:\\Trans";
    tix::EinstellTake(w);
    EXPECT_EQ(tix::TransPfad, "Trans/");
    EXPECT_EQ(tix::EinstellLaden().Feld["TransPfad"], "Trans\\");
    EXPECT_EQ(tix::EinstellLaden().Feld["AnordnenProzent"], "100");  // "abc" kept the 1.0 before it
}

// Every number field of the dialog: a text that is no number, or a number its setting cannot
// hold, keeps the value in force, and one notice names each such field with that value.
TEST_F(EinstellTest, EveryNumberFieldRefusesWhatItsSettingCannotHoldInOneNotice)
{
    vxtest::Hinweise hinweise;
    // Two distinctive old values, so the notice can be searched for exactly these numbers. -32767
    // shows that a large negative value also survives the refusal.
    tix::SicherungsMinuten = 3;
    tix::SystemTimeLag = -32767;
    tix::Einstell dlg;
    dlg.show();
    // Seven number fields are members of the dialog; the others come from the table. Together they
    // must be 32, so a new number field makes the count below fail until it is adjusted.
    std::vector<QLineEdit*> zahlfelder{dlg.T_Sicherung, dlg.T_HaplTimer, dlg.T_Ausfall, dlg.T_Mitternacht,
                                       dlg.T_Vollchart1, dlg.T_Vollchart2, dlg.T_CandleBreite};
    for (const tix::EinstellFeld& f : tix::EinstellFelder())
        if (f.art == tix::EinstellArt::Zahl) zahlfelder.push_back(qobject_cast<QLineEdit*>(dlg.Feld(f.name)));
    ASSERT_EQ(zahlfelder.size(), 32u);
    std::vector<QString> vorher;
    for (QLineEdit* e : zahlfelder) vorher.push_back(e->text());
    const tix::EinstellWerte inKraft = tix::EinstellLaden();
    // "abc" is no number; the other four lie outside the range of a float, which ends near 3.4e38,
    // so "4e38" is only just too large.
    for (const char* eingabe : {"1e40", "-1e40", "abc", "1e39", "4e38"}) {
        SCOPED_TRACE(eingabe);
        hinweise.texte.clear();
        for (QLineEdit* e : zahlfelder) e->setText(eingabe);
        dlg.take();
        // With a refusal the dialog stays open, so the user can correct the entry.
        EXPECT_TRUE(dlg.isVisible());
        const tix::EinstellWerte danach = tix::EinstellLaden();
        EXPECT_EQ(danach.Feld, inKraft.Feld);
        EXPECT_EQ(danach.Sicherungsintervall, inKraft.Sicherungsintervall);
        EXPECT_EQ(danach.HaplTimer, inKraft.HaplTimer);
        EXPECT_EQ(danach.MitternachtMinuten, inKraft.MitternachtMinuten);
        EXPECT_EQ(danach.CandleBreite, inKraft.CandleBreite);
        // Each refused field shows its old text again, not the text typed.
        for (std::size_t i = 0; i < zahlfelder.size(); ++i) EXPECT_EQ(zahlfelder[i]->text(), vorher[i]) << i;
        ASSERT_EQ(hinweise.texte.size(), 1u);
        const std::string& t = hinweise.texte[0];
        // One notice with one line for each field: 32 lines are parted by 31 line breaks.
        EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 31) << t;
        EXPECT_NE(t.find("Sicherungsintervall(Min.) " + std::string(eingabe) + " ist "), std::string::npos) << t;
        EXPECT_NE(t.find("der alte Wert 3 bleibt"), std::string::npos) << t;
        EXPECT_NE(t.find("Default HandelsSystem Time-Lag (sec) " + std::string(eingabe) + " ist "), std::string::npos);
        EXPECT_NE(t.find("der alte Wert -32767 bleibt"), std::string::npos) << t;
    }
    // A sound value in one field is taken with the others refused; the dialog then closes on OK.
    dlg.T_Sicherung->setText("12");
    dlg.take();
    EXPECT_EQ(tix::SicherungsMinuten, 12);
    // Starts at 1, because element 0 is T_Sicherung, which must keep the 12 just taken.
    for (std::size_t i = 1; i < zahlfelder.size(); ++i) zahlfelder[i]->setText(vorher[i]);
    hinweise.texte.clear();
    dlg.take();
    // The streamed element 0 is read only when the expectation fails, and then the list has an
    // entry.
    EXPECT_TRUE(hinweise.texte.empty()) << hinweise.texte[0];
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.T_Sicherung->text(), "12");
}

// Opening the dialog and confirming it must not alter anything. That holds only for values inside
// their ranges, so settings with a lower bound get a valid value first.
TEST_F(EinstellTest, LoadingAndTakingUnchangedKeepsEverySetting)
{
    // The values the start gives those with a lower bound (MainInit, system.dat).
    tix::CandleVolMaxVolume = 10000;
    // Left at 0 it would be lifted to 1 by the take, and the comparison at the end would see a
    // change.
    tix::DruckLinienstaerke = 1;
    tix::AnordnenProzent = 0.35f;
    tix::WSTimerMs = 250.5f;
    tix::Fangbreite = 33;
    tix::VerteilenLuecken = -1;
    tix::FiboAus[3] = 1;
    tix::InfofensterArt = 2;
    // 8.1 has no exact binary form, so the text produced on loading must lead back to the same
    // shown value.
    tix::AusfallVonStunde = 8.1f;
    const tix::EinstellWerte vorher = tix::EinstellLaden();
    // Takes exactly what was loaded; any field whose text and value do not convert both ways shows
    // up in the map comparison below.
    tix::EinstellTake(vorher);
    const tix::EinstellWerte nachher = tix::EinstellLaden();
    EXPECT_EQ(nachher.Feld, vorher.Feld);
    EXPECT_EQ(nachher.FiboGewaehlt, vorher.FiboGewaehlt);
    EXPECT_FLOAT_EQ(tix::AnordnenProzent, 0.35f);
    EXPECT_EQ(tix::FiboAus[3], 1);
    EXPECT_EQ(tix::FiboAus[4], 0);
    EXPECT_EQ(tix::VerteilenLuecken, -1);
}

// Follows values from the dialog's texts through the globals into the written file, so a setting
// saved on the wrong line is noticed.
TEST_F(EinstellTest, TakenValuesReachTheirSystemDatLines)
{
    tix::EinstellWerte w = tix::EinstellLaden();
    const std::vector<std::pair<const char*, const char*>> felder = {
        {"TickprotAn", "1"}, {"TonJederHandel", "1"}, {"WaagerechteLinien", "1"}, {"Startautomatik", "1"},
        {"US32tel", "1"}, {"RasterLinienstil", "2"}, {"EinstellChartWert", "3"}, {"VerteilenLuecken", "0"},
        {"FixFarben", "1"}, {"InfoModus", "2"}, {"DDEServerAn", "1"}, {"KursausfallAlarm", "1"},
        {"AusfallVonStunde", "7.5"}, {"AusfallBisStunde", "21"}, {"DauerFadenkreuz", "1"}, {"Wertanzeige", "2"},
        {"FadenkreuzSchwarz", "1"}, {"BidAskStattLast", "1"}, {"TransPfad", "bis\\trans"},
        {"AlarmVonStunde", "9"}, {"LueckenFuellen", "1"}, {"RasterStopNichtAnpassen", "1"},
        {"CandleVolMaxVolume", "5000"}};
    for (const auto& [feld, text] : felder) w.Feld[feld] = text;
    w.Vollchart1 = "3";
    tix::EinstellTake(w);
    tix::SchreibSystemDat();
    const std::vector<std::string> l = core::ReadLines("system.dat");
    ASSERT_EQ(l.size(), 165u);
    // Line numbers count from 1. A number that is not negative has a blank in place of its sign,
    // and a text stands in quotes: "bis\trans" is written with a backslash added at its end.
    const std::vector<std::pair<int, std::string>> erwartet = {
        {6, " 1"}, {12, " 1"}, {13, " 1"}, {38, " 1"}, {39, " 2"}, {51, " 3"}, {78, " 1"}, {80, " 0"},
        {83, " 3"}, {92, " 2"}, {98, " 1"}, {101, " 1"}, {102, " 7.5"}, {103, " 21"}, {112, " 1"}, {134, " 2"},
        {143, " 1"}, {145, " 5000"}, {146, " 1"}, {148, "\"bis\\trans\\\""}, {149, " 9"}, {159, " 1"},
        {165, " 1"}};
    for (const auto& [nr, text] : erwartet) EXPECT_EQ(l[std::size_t(nr - 1)], text) << "Zeile " << nr;
    // Startautomatik is written as it is held: the switch value -1.
    EXPECT_EQ(l[26], "-1");
}

// Goes through the modes in turn: server (1), client (2) refused and then accepted, and back to
// normal (0). Each step relies on the state the step before it left.
TEST_F(EinstellTest, ServerAndClientModeWriteQvserverAndTheClientsSearchPath)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The client's target must be a folder other than the program folder, so one is created
    // beneath it.
    std::filesystem::create_directories(folder() + "server");
    tix::EinstellWerte w = tix::EinstellLaden();
    w.Servermodus = 1;
    tix::EinstellTake(w);
    EXPECT_EQ(tix::ServerModus, 1);
    EXPECT_EQ(readFile("qvserver.dat"), "1\r\n");
    EXPECT_TRUE(hinweise.empty());

    // A client on its own folder is refused; nothing changes.
    for (const std::string& eigener : {folder(), folder().substr(0, folder().size() - 1), std::string(".")}) {
        // Each take from the dialog as it opens then: the settings it shows are those in force.
        w = tix::EinstellLaden();
        w.Servermodus = 2;
        w.Serverpfad = eigener;
        tix::EinstellTake(w);
        EXPECT_EQ(hinweise.back(), "Nicht derselbe Pfad wie der eigene Programmpfad !!!");
        // The refusal covers the whole change of mode: it remains a server, and no search path is
        // written.
        EXPECT_EQ(tix::ServerModus, 1);
        EXPECT_FALSE(std::filesystem::exists(folder() + "suchpfad.dat"));
    }
    hinweise.clear();
    // Mode 2 is still set in these values from the last pass of the loop; only the path is
    // corrected.
    w.Serverpfad = folder() + "server\\";
    tix::EinstellTake(w);
    EXPECT_EQ(tix::ServerModus, 2);
    EXPECT_EQ(readFile("qvserver.dat"), "2\r\n");
    // The file holds the path with backslashes and without a separator at its end, whereas the
    // notice repeats it as it was typed.
    std::string gespeichert = folder() + "server";
    for (char& c : gespeichert)
        if (c == '/') c = '\\';
    EXPECT_EQ(readFile("suchpfad.dat"), gespeichert + "\r\n");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Das Programm meldet sich nach Neustart als Client und verbindet mit dem Server auf " +
                               folder() + "server\\");
    EXPECT_EQ(tix::EinstellLaden().Serverpfad, gespeichert);
    tix::ServerModus = 0;  // a normal instance's suchpfad.dat names data folders, no server
    EXPECT_EQ(tix::EinstellLaden().Serverpfad, "");
    tix::ServerModus = 2;
    // Staying a client announces nothing again.
    tix::EinstellTake(w);
    EXPECT_EQ(hinweise.size(), 1u);

    w.Servermodus = 0;
    tix::EinstellTake(w);
    EXPECT_EQ(tix::ServerModus, 0);
    // Normal mode is marked by the absence of the file, not by a 0 in it.
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvserver.dat"));
}

// The two hooks log letter, chart number and on or off, so "A2-" means the first kind of window
// was hidden in chart 2.
TEST_F(EinstellTest, InfoWindowsFollowInfofensterArtInEveryChartShowingASecurity)
{
    std::vector<std::string> calls;
    tix::einstell_hooks::InfoPanelZeigen = [&](int16_t n, bool an) { calls.push_back("A" + std::to_string(n) + (an ? "+" : "-")); };
    tix::einstell_hooks::P1Zeigen = [&](int16_t n, bool an) { calls.push_back("P" + std::to_string(n) + (an ? "+" : "-")); };
    // Only charts with an entry other than 0 show a security. Charts 2 and 30 do, so the others
    // must get no calls.
    tix::ChartWP[2] = 7;
    tix::ChartWP[30] = 1;
    tix::EinstellWerte w = tix::EinstellLaden();
    w.Feld["InfofensterArt"] = "2";
    tix::EinstellTake(w);
    // Kind 2 hides the first window and shows the second; kind 3 below shows both. The charts come
    // in ascending order.
    EXPECT_EQ(calls, (std::vector<std::string>{"A2-", "P2+", "A30-", "P30+"}));
    calls.clear();
    tix::EinstellTake(w);  // unchanged: the windows are left as they are
    EXPECT_TRUE(calls.empty());
    tix::InfofensterArt = 3;
    // Called directly, it sets the windows without asking whether the kind has changed, unlike the
    // take above.
    tix::InfofensterAnAus();
    EXPECT_EQ(calls, (std::vector<std::string>{"A2+", "P2+", "A30+", "P30+"}));
}

TEST_F(EinstellTest, AllSetupsButtonAppliesThenWalksTheOtherSetupsKeepingTheInfoKind)
{
    std::vector<std::string> calls;
    tix::AktSetup = 3;
    // Logs setup, mode and the window kind at the moment of the call, for example "0/0:3".
    tix::einstell_hooks::Klicksetup = [&](int16_t i, int16_t modus) {
        calls.push_back(std::to_string(i) + "/" + std::to_string(modus) + ":" + std::to_string(tix::InfofensterArt));
        // Because the kind is wiped here after each call, a 3 in the next entry proves that the
        // button puts it back before every setup.
        tix::InfofensterArt = 0;  // the setup loaded brings its own
    };
    tix::Einstell dlg;
    static_cast<QComboBox*>(dlg.Feld("InfofensterArt"))->setCurrentIndex(3);
    static_cast<QLineEdit*>(dlg.Feld("Fangbreite"))->setText("444");
    dlg.Command4->click();
    // 444 was typed, so the limit of 100 shows that the dialog's values were taken as part of the
    // click.
    EXPECT_EQ(tix::Fangbreite, 100);
    // Setup 3 is the current one: it is left out of the walk from 0 to 9 and called last, so the
    // program ends on the setup it started with.
    EXPECT_EQ(calls, (std::vector<std::string>{"0/0:3", "1/0:3", "2/0:3", "4/0:3", "5/0:3", "6/0:3", "7/0:3",
                                               "8/0:3", "9/0:3", "3/0:3"}));
}

TEST_F(EinstellTest, ContractResetAsksAndRunsTheSwitchOnYes)
{
    int laeufe = 0;
    tix::einstell_hooks::kontrakt_umstellen = [&] { ++laeufe; };
    std::vector<std::string> fragen;
    // Captured by reference, so changing it between the clicks changes the answer the hook gives.
    int16_t antwort = tix::kAntwortNein;
    tix::SetFrageHook([&](const std::string& t, int32_t, int16_t) {
        fragen.push_back(t);
        return antwort;
    });
    tix::Einstell dlg;
    dlg.Command5->click();
    antwort = tix::kAntwortJa;
    dlg.Command5->click();
    // Two clicks ask twice, but only the one answered with yes runs the switch.
    EXPECT_EQ(laeufe, 1);
    // The constructor with a count: two copies of the same question.
    EXPECT_EQ(fragen, (std::vector<std::string>(
                          2, "Soll die bereits erledigte Kontrakt-Umstellungsdatei nochmals verarbeitet werden ?")));
}

// The Fibonacci list is inverted and shifted by one: item i belongs to FiboAus[i + 1], and a tick
// means 0. FiboAus[2] = 1 therefore shows item 1 without a tick.
TEST_F(EinstellTest, DialogShowsEveryFieldOnItsTabAndTheFibonacciList)
{
    tix::Fangbreite = 12;
    tix::FiboAus[2] = 1;
    tix::Einstell dlg;
    EXPECT_EQ(dlg.Seiten->count(), 7);
    for (const tix::EinstellFeld& f : tix::EinstellFelder()) EXPECT_NE(dlg.Feld(f.name), nullptr) << f.name;
    EXPECT_EQ(static_cast<QLineEdit*>(dlg.Feld("Fangbreite"))->text(), "12");
    EXPECT_EQ(dlg.List_Fibo->count(), 10);
    EXPECT_EQ(dlg.List_Fibo->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.List_Fibo->item(0)->checkState(), Qt::Checked);
    dlg.List_Fibo->item(1)->setCheckState(Qt::Checked);
    // Removing the tick of item 9 sets FiboAus[10] to 1.
    dlg.List_Fibo->item(9)->setCheckState(Qt::Unchecked);
    static_cast<QCheckBox*>(dlg.Feld("LinienZahlen"))->setChecked(true);
    dlg.Command1->click();
    EXPECT_EQ(tix::FiboAus[2], 0);
    EXPECT_EQ(tix::FiboAus[10], 1);
    EXPECT_EQ(tix::LinienZahlen, 1);
    EXPECT_TRUE(dlg.isVisible() || dlg.result() == 0);  // "&Übernehmen" does not close
}

// The settings have more rows than a low screen (or a larger font) has room for: the dialog
// comes up inside the screen, its longest pages scrolling, and keeps its whole height where
// the screen has room.
TEST_F(EinstellTest, TheDialogComesUpInsideTheScreenAlsoWithALargerFont)
{
    const QFont vorher = QApplication::font();
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int punkte : {vorher.pointSize(), 12, 14}) {
        SCOPED_TRACE(punkte);
        QFont schrift = vorher;
        schrift.setPointSize(punkte);
        QApplication::setFont(schrift);
        // The dialog is created on the heap and watched by a QPointer, which turns null if the
        // dialog is destroyed elsewhere; the delete at the end of the pass then does nothing.
        QPointer<tix::Einstell> dlg = new tix::Einstell;
        tix::Showup(dlg);
        // The frame's size and place are reliable only once the window is on the screen. Before
        // that windowHandle() can still be null, hence the double condition.
        ASSERT_TRUE(vxtest::WarteBis([&] { return dlg->windowHandle() && dlg->windowHandle()->isExposed(); }));
        QApplication::processEvents();
        EXPECT_TRUE(bild.contains(dlg->frameGeometry()))
            << dlg->x() << "," << dlg->y() << " " << dlg->frameGeometry().width() << "x" << dlg->frameGeometry().height();
        // Every page shows all its rows or can scroll to them.
        for (int i = 0; i < dlg->Seiten->count(); ++i) {
            auto* rollen = qobject_cast<QScrollArea*>(dlg->Seiten->widget(i));
            ASSERT_NE(rollen, nullptr);
            // The page is brought to the front and events are processed first, so that its layout
            // has its real size when it is measured.
            dlg->Seiten->setCurrentIndex(i);
            QApplication::processEvents();
            // How much of the page does not fit, negative if all of it does. The scroll bar must
            // reach at least that far, or the last rows could not be seen.
            const int fehlt = rollen->widget()->height() - rollen->viewport()->height();
            EXPECT_LE(fehlt, rollen->verticalScrollBar()->maximum()) << i;
        }
        // Deleted before the next font is set, so each pass lays out a new dialog.
        delete dlg;
    }
    // The font belongs to the whole application and would otherwise change the later tests.
    QApplication::setFont(vorher);
}

TEST_F(EinstellTest, TimeAndUpdateServersAreSetInTheDialogAndKeptForTheNextStart)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    {
        tix::Einstell dlg;
        // Gives null both for an unknown name and for a field that is no line edit, so the ASSERT
        // below covers either case.
        const auto feld = [&](const char* name) { return qobject_cast<QLineEdit*>(dlg.Feld(name)); };
        for (const char* name : {"ZeitServer", "ZeitServerListe1", "ZeitServerListe2", "ZeitServerListe3", "UpdateServer"}) {
            ASSERT_NE(feld(name), nullptr) << name;
            EXPECT_EQ(feld(name)->text(), "") << name;
        }
        // The blanks around the name and, further down, the slash at the end of the update address
        // are typed on purpose; both are gone in the stored values.
        feld("ZeitServer")->setText(" zeit.example.org ");
        feld("ZeitServerListe1")->setText("zeit.example.org");
        feld("ZeitServerListe2")->setText("zwei.example.org");
        feld("ZeitServerListe3")->setText("127.0.0.1");
        feld("UpdateServer")->setText("https://updates.example.org/");
        dlg.take();
    }
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(tix::ZeitServer, "zeit.example.org");
    EXPECT_EQ(tix::ZeitServerListe[2], "zwei.example.org");
    EXPECT_EQ(tix::UpdateServer, "https://updates.example.org");
    // The file has one name=value line for each address, in this fixed order.
    EXPECT_EQ(core::ReadLines(tix::Basispfad + "internet.ini"),
              (std::vector<std::string>{"ZeitServer=zeit.example.org", "ZeitServerListe1=zeit.example.org",
                                        "ZeitServerListe2=zwei.example.org", "ZeitServerListe3=127.0.0.1",
                                        "UpdateServer=https://updates.example.org"}));

    // The next start reads them back; the dialog shows them.
    tix::ResetServerEinstellungen();
    tix::LiesServerEinstellungen();
    EXPECT_EQ(tix::ZeitServerListe[3], "127.0.0.1");
    EXPECT_EQ(tix::EinstellLaden().Feld["UpdateServer"], "https://updates.example.org");

    // An update server that is no web address is refused and the last one stays.
    for (const char* falsch : {"file:///etc", "updates.example.org", "http://"}) {
        tix::EinstellWerte w = tix::EinstellLaden();
        w.Feld["UpdateServer"] = falsch;
        hinweise.clear();
        tix::EinstellTake(w);
        EXPECT_EQ(tix::UpdateServer, "https://updates.example.org") << falsch;
        ASSERT_EQ(hinweise.size(), 1u) << falsch;
        EXPECT_NE(hinweise[0].find("http://"), std::string::npos);
    }
    // Emptied fields ask no server any more, also after the next start.
    tix::EinstellWerte w = tix::EinstellLaden();
    // ZeitServerListe2 is left out on purpose: it must survive the take and the new start while
    // its neighbours are emptied.
    w.Feld["ZeitServer"] = w.Feld["ZeitServerListe1"] = w.Feld["UpdateServer"] = "";
    tix::EinstellTake(w);
    tix::ResetServerEinstellungen();
    tix::LiesServerEinstellungen();
    EXPECT_EQ(tix::ZeitServer, "");
    EXPECT_EQ(tix::ZeitServerListe[1], "");
    EXPECT_EQ(tix::ZeitServerListe[2], "zwei.example.org");
    EXPECT_EQ(tix::UpdateServer, "");
    // The hook refers to the local list, so it is removed before the list goes out of scope.
    tix::SetHinweisHook({});
}

// The server addresses are bounded by their lines at their longest: every address as long as its
// field takes is read whole, a line with control characters is passed over and named, a file
// grown past every line is named once and not read.
// A client's server folder comes from suchpfad.dat as the start reads it: a damaged first entry
// is named and passed over, a grown file is not read and shows no folder.
TEST_F(EinstellTest, TheServerFolderIsReadAsTheStartReadsTheSearchPaths)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Only a client reads its server folder from this file; in normal mode the folder would come
    // back empty.
    tix::ServerModus = 2;
    std::string lang;
    // 200 entries of 297 characters each, 3 for the drive and 294 letters. The letter changes with
    // each entry, so no two neighbours are alike.
    for (int i = 0; i < 200; ++i) lang += "C:\\" + std::string(294, char('a' + i % 26)) + "\r\n";
    // Each row gives a name, the content of the file and the wording expected in the notice,
    // nullptr for content that is read without one.
    vxtest::PruefeLeseschaeden(tix::Basispfad + "suchpfad.dat", {
        {"one server folder", "C:\\ZENT\r\n", nullptr},
        {"every entry at its longest", lang, nullptr},
        {"a control character", "C:\\ZE\x01NT\r\nD:\\ZENT\r\n", "Steuerzeichen"},
        {"grown past its entries", lang + std::string(400, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::EinstellLaden(); }, hinweise);
    // Three lines, an empty one, one with a control character and a sound one: the first usable
    // entry wins.
    writeFile("suchpfad.dat", "\r\nC:\\ZE\x01NT\r\nD:\\ZENT\r\n");
    EXPECT_EQ(tix::EinstellLaden().Serverpfad, "D:\\ZENT");
    writeFile("suchpfad.dat", lang + std::string(400, 'x') + "\r\n");
    // The file starts with valid entries, but because it is too large as a whole, none of them is
    // used.
    EXPECT_EQ(tix::EinstellLaden().Serverpfad, "");
    tix::ServerModus = 0;
    tix::SetHinweisHook({});
}

TEST_F(EinstellTest, TheServerAddressesAreBoundByTheirLines)
{
    const std::string lang = "ZeitServer=" + std::string(32767, 'z') + "\r\nZeitServerListe1=" + std::string(32767, 'a') +
                             "\r\nZeitServerListe2=" + std::string(32767, 'b') + "\r\nZeitServerListe3=" +
                             std::string(32767, 'c') + "\r\nUpdateServer=https://" + std::string(32759, 'u') + "\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(tix::Basispfad + "internet.ini", {
        {"two addresses", "ZeitServer=zeit.example.org\r\nUpdateServer=https://updates.example.org\r\n", nullptr},
        {"every address as long as its field takes", lang, nullptr},
        {"a control character", "ZeitServer=zeit\x01.example.org\r\nUpdateServer=https://u.example.org\r\n", "Steuerzeichen"},
        {"grown past every line", lang + std::string(5 * 32771, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        // Reset before each read, so a row cannot pass on the addresses the row before it left in
        // memory.
        tix::ResetServerEinstellungen();
        tix::LiesServerEinstellungen();
    }, hinweise);
    writeFile("internet.ini", lang);
    tix::ResetServerEinstellungen();
    tix::LiesServerEinstellungen();
    // The last entries are checked at full length, which shows that neither is cut off.
    EXPECT_EQ(tix::ZeitServerListe[3], std::string(32767, 'c'));
    EXPECT_EQ(tix::UpdateServer, "https://" + std::string(32759, 'u'));
    tix::SetHinweisHook({});
}

}  // namespace
