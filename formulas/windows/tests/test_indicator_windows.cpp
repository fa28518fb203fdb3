// The indicator windows driven through their controls: the user formula editor and its list
// file, the trading-system file editor, the GDX dialog and chart window, the volume-analysis
// parameters and the trading-hours graph.
#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/input_boxes.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/windows/gdx_chart.h"
#include "formulas/windows/picture_box.h"
#include "formulas/windows/session_graph.h"
#include "formulas/windows/trading_system_editor.h"
#include "formulas/windows/user_formula_editor.h"
#include "formulas/windows/volume_parameters.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/recording_surface.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

namespace ps = platform::surface;

class IndikatorFenster : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // Notices are recorded and closed as soon as their modal loop runs.
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            QTimer::singleShot(0, qApp, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->close();
            });
        });
        tix::ChartFenster = {};
        tix::ChartFormelText = {};
        tix::ChartFormelName = {};
        tix::ResetTradingSystems();
        tix::FormelAktiv = 0;
        tix::UserFormelnGeaendert = 0;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tix::SetHinweisHook(nullptr);
        tix::SetEingabeHook(nullptr);
        tix::ChartFenster = {};
        tix::AktChart[0] = 0;
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
};

// A window that deletes itself when closed, deleted at the end of the test when still open.
template <typename Form>
struct Offen {
    QPointer<Form> p = new Form;
    ~Offen() { delete p.data(); }
    Form* operator->() const { return p.data(); }
};

std::string eintrag(const std::string& formel, const std::string& titel) { return formel + tix::TabZeichen + titel; }

// ---- user formulas

TEST_F(IndikatorFenster, FormulaListCopyRulesAndTheFileItWrites)
{
    writeFile("QVUSER.DAT", "\"C-O\"\r\n\"Spanne\"\r\n\"MOV(C,10)\"\r\n\"Schnitt\"\r\n");
    tix::AktChart[0] = 3;
    tix::ChartFenster[3].WP = 1;
    tix::ChartFenster[3].Name = "BASF Tageschart         ";
    tix::ChartFormelText[3][2] = "H-L";
    tix::ChartFormelName[3][2] = "Range";
    Offen<tix::user> f;
    EXPECT_EQ(f->windowTitle().toStdString(), "Eingabe der USER-Formeln für BASF Tageschart         ");
    EXPECT_EQ(f->Text1[2]->text().toStdString(), "H-L");
    ASSERT_EQ(f->List1->count(), 3);  // two entries and the empty one
    EXPECT_EQ(f->List1->item(1)->text().toStdString(), eintrag("MOV(C,10)", "Schnitt"));

    // A title box makes its line current; the marker stays on the formula line focused last.
    f->FormelFokus(2);
    f->TitelFokus(5);
    EXPECT_EQ(tix::FormelAktiv, 5);
    EXPECT_EQ(f->Label3[2]->text().toStdString(), ">");
    EXPECT_TRUE(f->Label3[5]->text().isEmpty());
    EXPECT_TRUE(f->Command3->isEnabled());
    EXPECT_FALSE(f->Command2->isEnabled());

    // The entry without a title fills the formula and empties the title; the empty entry clears.
    f->List1->setCurrentRow(1);
    f->AusListe();
    EXPECT_EQ(f->Text1[5]->text().toStdString(), "MOV(C,10)");
    EXPECT_EQ(f->Text2[5]->text().toStdString(), "Schnitt");
    f->FormelFokus(2);
    f->List1->setCurrentRow(2);
    f->AusListe();
    EXPECT_TRUE(f->Text1[2]->text().isEmpty());
    EXPECT_TRUE(f->Text2[2]->text().isEmpty());

    // The first entry selected: appended, the trailing empty entry dropped; others replaced.
    f->Text1[2]->setText("C/O");
    f->Text2[2]->setText("Quote");
    f->List1->setCurrentRow(0);
    f->InListe();
    ASSERT_EQ(f->List1->count(), 3);
    EXPECT_EQ(f->List1->item(0)->text().toStdString(), eintrag("C-O", "Spanne"));
    EXPECT_EQ(f->List1->item(2)->text().toStdString(), eintrag("C/O", "Quote"));
    f->List1->setCurrentRow(-1);
    f->InListe();
    EXPECT_EQ(f->List1->count(), 4);  // no empty entry left to drop
    f->List1->setCurrentRow(1);
    f->InListe();
    EXPECT_EQ(f->List1->item(1)->text().toStdString(), eintrag("C/O", "Quote"));
    f->List1->setCurrentRow(3);
    f->ZeileLoeschen();
    EXPECT_EQ(f->List1->count(), 3);

    ASSERT_TRUE(f->Uebernehmen());
    EXPECT_EQ(tix::ChartFormelText[3][2], "C/O");
    EXPECT_EQ(tix::ChartFormelName[3][5], "Schnitt");
    EXPECT_EQ(tix::UserFormelnGeaendert, 1);
    EXPECT_EQ(readFile("QVUSER.DAT"),
              "\"C-O\"\r\n\"Spanne\"\r\n\"C/O\"\r\n\"Quote\"\r\n\"C/O\"\r\n\"Quote\"\r\n");
}

// The list file cannot be written when an entry is removed: the notice names QVUSER.DAT at
// once and the file keeps the entries it had.
TEST_F(IndikatorFenster, AFormulaListThatCannotBeWrittenIsNamed)
{
    const std::string alt = "\"C-O\"\r\n\"Spanne\"\r\n\"MOV(C,10)\"\r\n\"Schnitt\"\r\n";
    writeFile("QVUSER.DAT", alt);
    tix::NichtGeschriebeneMelden();
    tix::ResetDateiMeldungen();
    tix::AktChart[0] = 3;
    tix::ChartFenster[3].WP = 1;
    Offen<tix::user> f;
    f->show();
    // Unwritable once the window has read it: a folder in its place stops root as well.
    const std::string pfad = folder() + "QVUSER.DAT";
    ASSERT_TRUE(core::fs::Remove(pfad));
    ASSERT_TRUE(core::fs::MakeDir(pfad));
    f->List1->setCurrentRow(0);
    f->ZeileLoeschen();
    // The window stays with the list as edited: "OK" again once the file can be written saves it.
    EXPECT_FALSE(f->Uebernehmen());
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("QVUSER.DAT kann nicht geschrieben werden ("), std::string::npos) << hinweise[0];
    EXPECT_TRUE(core::fs::IsDir(pfad));
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(f->List1->count(), 2);
    ASSERT_TRUE(core::fs::RemoveDir(pfad));
    writeFile("QVUSER.DAT", alt);
    EXPECT_TRUE(f->Uebernehmen());
    EXPECT_EQ(readFile("QVUSER.DAT"), "\"MOV(C,10)\"\r\n\"Schnitt\"\r\n");
}

TEST_F(IndikatorFenster, FormulaEditorRefusesQuotesAndWritesAnEmptyListWithoutAFile)
{
    tix::AktChart[0] = 1;
    tix::ChartFenster[1].WP = 1;
    {
        Offen<tix::user> f;
        ASSERT_EQ(f->List1->count(), 1);
        f->Text2[4]->setText("der \"beste\"");
        EXPECT_FALSE(f->Uebernehmen());
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_EQ(hinweise[0], "Formeln und Titel dürfen keine Anführungszeichen enthalten!");
        EXPECT_EQ(tix::UserFormelnGeaendert, 0);
        EXPECT_FALSE(core::fs::IsFile(folder() + "QVUSER.DAT"));
        f->Text2[4]->setText("der beste");
        EXPECT_TRUE(f->Uebernehmen());
    }
    EXPECT_TRUE(core::fs::IsFile(folder() + "QVUSER.DAT"));
    EXPECT_EQ(readFile("QVUSER.DAT"), "");
    EXPECT_EQ(tix::ChartFormelName[1][4], "der beste");

    tix::AktChart[0] = 2;  // a window without a security
    hinweise.clear();
    tix::ZeigeUserFormeln();
    EXPECT_EQ(hinweise, std::vector<std::string>{"Bitte zuerst einen Chart anwählen!"});
}

// ---- trading-system files

std::string hsDatei(const std::string& kopf, const std::string& kuerzel, bool stops)
{
    std::string s = "\"" + kopf + "\"\r\n\"Opt 1,2\"\r\n\"Bemerkung\"\r\n";
    for (int i = 1; i <= 16; ++i) s += "F" + std::to_string(i) + "(C,3)\r\n";
    s += "12,3\r\n" + kuerzel + "\r\n";
    if (stops)
        for (int i = 0; i < 56; ++i) s += (i % 4 == 2 ? " 1.5" : " 0") + std::string("\r\n");
    return s;
}

TEST_F(IndikatorFenster, TradingSystemSaveKeepsTheStopsAndReloadsOnlyActiveCharts)
{
    writeFile("ALPHA.H1", hsDatei("Alpha", "AL", true));
    writeFile("BETA.H2", hsDatei("Beta", "BE", false));
    writeFile("QVZENT.HLP", "help");
    tix::AktChart[0] = 1;
    for (int16_t n : {1, 2}) {
        tix::ChartFenster[n].WP = 1;
        tix::ChartFenster[n].HSDatei = "ALPHA.H1    ";
        tix::ChartFenster[n].Kuerzel = "alt";
    }
    tix::ChartFenster[1].HSystemAktiv = 1;
    tix::ChartFenster[2].HSystemAktiv = 0;

    Offen<tix::HSBearbeiten> f;
    ASSERT_EQ(f->Combo1->count(), 2);  // the help file is not listed
    EXPECT_EQ(f->SystemdateiAktuell, "ALPHA.H1");
    EXPECT_EQ(f->Text3->text().toStdString(), "Alpha");
    EXPECT_EQ(f->Text2->text().toStdString(), "Opt 1,2");
    EXPECT_EQ(f->Text1[16]->text().toStdString(), "F16(C,3)");
    EXPECT_EQ(f->Text5->text().toStdString(), "12");  // a comma ends the field

    f->Text6->setText("NEU");
    f->Text1[13]->setText("C>MOV(C,20)");
    f->Speichern();
    const auto zeilen = core::ReadLines(folder() + "ALPHA.H1");
    ASSERT_EQ(zeilen.size(), 77u);
    EXPECT_EQ(zeilen[0], "\"Alpha\"");
    EXPECT_EQ(zeilen[15], "C>MOV(C,20)");
    EXPECT_EQ(zeilen[19], "12");
    EXPECT_EQ(zeilen[20], "NEU");
    EXPECT_EQ(zeilen[23], " 1.5");
    EXPECT_EQ(tix::ChartFenster[1].Kuerzel, "NEU");  // reloaded
    EXPECT_EQ(tix::ChartFenster[2].Kuerzel, "alt");  // system off: not reloaded

    // Switching files saves the one shown, even unchanged (the chart kinds as read, up to the
    // comma); a short file stays short.
    std::string betaVorher = readFile("BETA.H2");
    betaVorher.replace(betaVorher.find("12,3"), 4, "12");
    f->Combo1->setCurrentIndex(f->Combo1->findText("BETA.H2"));
    EXPECT_EQ(f->Text6->text().toStdString(), "BE");
    f->Combo1->setCurrentIndex(f->Combo1->findText("ALPHA.H1"));
    EXPECT_EQ(core::ReadLines(folder() + "BETA.H2").size(), 21u);
    EXPECT_EQ(readFile("BETA.H2"), betaVorher);
}

// A trading system whose stop lines are damaged is named once when the editor opens; a line
// that cannot be read goes back empty, so the stop values after it keep their places.
TEST_F(IndikatorFenster, TradingSystemEditorNamesADamagedFileOnce)
{
    tix::AktChart[0] = 1;
    tix::ChartFenster[1].WP = 1;
    tix::ChartFenster[1].HSDatei = "ALPHA.H1";
    const std::string gut = hsDatei("Alpha", "AL", true);
    std::string lang = "\"Alpha\"\r\n\"Opt\"\r\n\"B\"\r\n";
    for (int i = 1; i <= 16; ++i) lang += "C>" + std::string(30000, '1') + "\r\n";
    lang += "12\r\nAL\r\n";
    for (int i = 0; i < 56; ++i) lang += " 0\r\n";
    std::string steuer = gut;
    steuer.replace(steuer.rfind(" 1.5"), 4, " 1\x02");
    vxtest::PruefeLeseschaeden(folder() + "ALPHA.H1", {
        {"as written", gut, nullptr},
        {"without stops", hsDatei("Alpha", "AL", false), nullptr},
        {"sixteen of the longest formulas", lang, nullptr},
        {"a stop line with a control character", steuer, "der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its 77 lines", gut + std::string(3u << 20, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { Offen<tix::HSBearbeiten> f; }, hinweise);
    writeFile("ALPHA.H1", steuer);
    tix::ResetDateiMeldungen();
    Offen<tix::HSBearbeiten> f;
    f->Speichern();
    const auto zeilen = core::ReadLines(folder() + "ALPHA.H1");
    ASSERT_EQ(zeilen.size(), 77u);
    EXPECT_EQ(zeilen[75], "");
    EXPECT_EQ(zeilen[76], " 0");
}

TEST_F(IndikatorFenster, SaveAsTakesABareNameAndMovesTheActiveChartToIt)
{
    writeFile("ALPHA.H1", hsDatei("Alpha", "AL", true));
    tix::AktChart[0] = 1;
    tix::ChartFenster[1].WP = 1;
    tix::ChartFenster[1].HSDatei = "ALPHA.H1";
    tix::ChartFenster[1].HSystemAktiv = 1;
    Offen<tix::HSBearbeiten> f;
    std::string antwort = "../woanders.H1";
    tix::SetEingabeHook([&](const std::string&, const std::string&, const std::string&) { return antwort; });
    f->SpeichernUnter();
    EXPECT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(f->SystemdateiAktuell, "ALPHA.H1");

    antwort = "KOPIE.H3";
    f->Text6->setText("KO");
    f->SpeichernUnter();
    EXPECT_EQ(f->SystemdateiAktuell, "KOPIE.H3");
    EXPECT_EQ(f->Combo1->currentText().toStdString(), "KOPIE.H3");
    const auto zeilen = core::ReadLines(folder() + "KOPIE.H3");
    ASSERT_EQ(zeilen.size(), 77u);  // the stops of the file shown go along
    EXPECT_EQ(zeilen[20], "KO");
    EXPECT_EQ(tix::ChartFenster[1].HSDatei, "KOPIE.H3");
    EXPECT_EQ(tix::ChartFenster[1].Kuerzel, "KO");
}

TEST_F(IndikatorFenster, AFileThatCannotBeReadIsNotWrittenByAChangeOfEntry)
{
    writeFile("ALPHA.H1", hsDatei("Alpha", "AL", true));
    Offen<tix::HSBearbeiten> f;
    f->Combo1->addItem("FEHLT.H4");
    f->Combo1->setCurrentIndex(1);
    EXPECT_TRUE(f->Text3->text().isEmpty());
    f->Combo1->setCurrentIndex(0);
    EXPECT_FALSE(core::fs::IsFile(folder() + "FEHLT.H4"));
    f->Combo1->setCurrentIndex(1);
    f->Text3->setText("neu");
    f->Ok();  // "&OK" creates it from the boxes
    EXPECT_EQ(core::ReadLines(folder() + "FEHLT.H4").size(), 21u);
}

// ---- GDX

TEST_F(IndikatorFenster, GdxDialogClampsAndTheChartDrawsAtMostOnceASecond)
{
    NeuesWertpapier("A");
    vxtest::Geometrie g;
    g.tickKapazitaet = 777;
    NeuesWertpapier("B", g);
    int gezeichnet = 0;
    std::vector<int16_t> drucken;
    tix::gdx_hooks::xchart_zeichnen = [&](int16_t wp, int32_t gesamt, int32_t, ps::Surface&, int16_t, int16_t d,
                                         int16_t, float strich) {
        ++gezeichnet;
        drucken.push_back(d);
        EXPECT_EQ(wp, 2);
        EXPECT_EQ(gesamt, 777);
        EXPECT_FLOAT_EQ(strich, 0.4f);
    };
    tix::GdxMenue();
    EXPECT_EQ(tix::GdxGleitendeTrades, 500);
    auto* d = new tix::GDXINIT;
    d->Text2->setText("5");
    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(d->Text2->text().toStdString(), "777");  // the chosen security's tick capacity
    d->Text6->setText("7");
    d->Text1->setText("5");
    d->Ok();
    EXPECT_EQ(tix::GdxWertpapier, 2);
    EXPECT_EQ(tix::GdxStrichlaenge, 4);
    EXPECT_EQ(tix::GdxTimerSekunden, 10);
    tix::XChart1& x = tix::XChartFenster();
    EXPECT_EQ(x.Timer1->interval(), 10000);
    EXPECT_EQ(gezeichnet, 1);  // the window's loading drew
    x.Zeichnen();
    core::clock::Advance(999);
    x.TimerTick();
    EXPECT_EQ(gezeichnet, 1);
    core::clock::Advance(1);
    tix::GdxDrucken = -1;
    x.TimerTick();
    x.Zeichnen();
    core::clock::Advance(1000);
    x.Zeichnen();
    EXPECT_EQ(drucken, (std::vector<int16_t>{0, -1, 0}));  // exactly one drawing printed
    EXPECT_EQ(tix::GdxDrucken, 0);

    auto* d2 = new tix::GDXINIT;
    d2->Text6->setText("0");
    d2->Text1->setText("99");
    d2->Ok();
    EXPECT_EQ(tix::GdxStrichlaenge, 1);
    EXPECT_EQ(tix::GdxTimerSekunden, 60);
    delete &x;
    tix::gdx_hooks::xchart_zeichnen = nullptr;
}

// A number no field of the dialog can hold keeps the value in force, is named in one notice,
// and the chart is not opened with it.
TEST_F(IndikatorFenster, GdxDialogRefusesNumbersItsFieldsCannotHold)
{
    NeuesWertpapier("A");
    tix::GdxMenue();
    const int32_t gesamt = tix::GdxGesamtTrades;
    const int16_t typ = tix::GdxTyp, strich = tix::GdxStrichlaenge;
    Offen<tix::GDXINIT> d;
    for (const char* falsch : {"1e40", "-1e39", "abc"}) {
        SCOPED_TRACE(falsch);
        hinweise.clear();
        d->Text2->setText(falsch);
        d->Text4->setText(falsch);
        d->Text6->setText(falsch);
        d->Ok();
        EXPECT_EQ(tix::GdxGesamtTrades, gesamt);
        EXPECT_EQ(tix::GdxTyp, typ);
        EXPECT_EQ(tix::GdxStrichlaenge, strich);
        ASSERT_EQ(hinweise.size(), 1u);
        for (const char* feld : {"Gesamtbereich Trades ", "Typ (1normal 2gleitend 3Spread) ", "Strichlänge 1-4 "})
            EXPECT_NE(hinweise[0].find(feld + std::string(falsch)), std::string::npos) << hinweise[0];
        EXPECT_TRUE(d.p);  // not closed
    }
}

// ---- volume analysis

TEST_F(IndikatorFenster, VolumeParametersDefaultsSwitchingAndTheRangeTaken)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 400;
    NeuesWertpapier("A", g);
    tix::VaParameter = {};
    tix::VaStatus[0] = 1;  // window 2 current
    std::vector<int16_t> geoeffnet;
    tix::va_hooks::va_fenster = [&](int16_t n, int16_t) { geoeffnet.push_back(n); };
    auto* f = new tix::VAINIT;
    EXPECT_EQ(tix::VaStatus[1], -1);
    EXPECT_EQ(f->VaFenster, 2);
    EXPECT_EQ(f->Text1->text().toStdString(), "1000");
    EXPECT_EQ(f->Text3->text().toStdString(), "1");
    EXPECT_EQ(f->Text4->text().toStdString(), "10");
    EXPECT_EQ(f->Combo4->currentIndex(), 0);
    EXPECT_EQ(f->Combo3->currentIndex(), 0);
    EXPECT_EQ(f->Combo1->itemText(0).toStdString(), "unbelegt");

    // The security's tick capacity cuts "Anzahl" when it is chosen.
    f->Combo1->setCurrentIndex(1);
    EXPECT_EQ(f->Text1->text().toStdString(), "400");
    f->Text3->setText("0");
    f->Text4->setText("15");
    f->Combo2->setCurrentIndex(2);  // window 3: window 2 is stored first
    const tix::VaParamSatz& p2 = tix::VaParameter[2];
    EXPECT_EQ(p2.WP, 1);
    EXPECT_EQ(p2.Anzahl, 400);
    EXPECT_FLOAT_EQ(p2.Step, 1.0f);
    EXPECT_EQ(p2.TimerSek, 15);
    EXPECT_EQ(geoeffnet, std::vector<int16_t>{2});
    EXPECT_EQ(f->Combo1->currentIndex(), 0);
    // The step of 0 that became 1 was told.
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Step 0 ist zu klein - es gilt 1");
    hinweise.clear();

    // A range marked on a minute chart is refused; on a tick chart it is taken and kept.
    tix::ChartFenster[4].WP = 1;
    tix::VolumenanalyseChart[2] = 4;
    tix::BereichTickVon = 0;
    f->Command2_Click();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Minutenchart"), std::string::npos);
    tix::BereichTickVon = 17;
    tix::BereichTickBis = 90;
    f->Command2_Click();
    EXPECT_EQ(f->Label8->text().toStdString(), "Ticks:17-90");
    EXPECT_EQ(f->Combo1->currentIndex(), 1);
    f->Combo3->setCurrentIndex(1);
    f->take();
    EXPECT_EQ(tix::VaParameter[3].TickVon, 17);
    EXPECT_EQ(tix::VaParameter[3].Modus, 1);
    f->Combo2->setCurrentIndex(1);
    f->Combo2->setCurrentIndex(2);  // shown again: the stored range is loaded
    EXPECT_EQ(f->VaBereichVon, 17);
    EXPECT_EQ(f->VaBereichBis, 90);

    // "&OK" with "unbelegt" stores no security and opens no window.
    geoeffnet.clear();
    f->Combo1->setCurrentIndex(0);
    f->Command1->click();
    EXPECT_EQ(tix::VaParameter[3].WP, 0);
    EXPECT_TRUE(geoeffnet.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tix::VaStatus[1], 0);
    tix::va_hooks::va_fenster = nullptr;
}

TEST_F(IndikatorFenster, VolumeParametersRefuseANumberTheirFieldCannotHoldAndKeepTheValueInForce)
{
    tix::VaParameter = {};
    tix::VaStatus[0] = 0;
    Offen<tix::VAINIT> f;
    f->show();
    struct Fall {
        std::string anzahl, puffer, step, timer;
        std::size_t genannt;
    };
    const Fall faelle[] = {
        {"1e40", "0", "1e40", "10", 2},
        {"-1e40", "abc", "-1e39", "1e39", 4},
        {"1000", "0", "-2", "40000", 2},
        {std::string(400, '9'), "0", "INF", "NAN", 3},
        {"1000", "0", "INF", "10", 1},
        {"", "0", "1", "10", 1},  // no count: the window would start from its presets again
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.anzahl.substr(0, 12));
        hinweise.clear();
        f->Text1->setText(QString::fromStdString(fall.anzahl));
        f->Text2->setText(QString::fromStdString(fall.puffer));
        f->Text3->setText(QString::fromStdString(fall.step));
        f->Text4->setText(QString::fromStdString(fall.timer));
        f->Command1->click();
        EXPECT_TRUE(f->isVisible());
        const tix::VaParamSatz& p = tix::VaParameter[1];
        EXPECT_EQ(p.Anzahl, 1000);
        EXPECT_EQ(p.Puffer, 0);
        EXPECT_FLOAT_EQ(p.Step, 1.0f);
        EXPECT_EQ(p.TimerSek, 10);
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_EQ(std::count(hinweise[0].begin(), hinweise[0].end(), '\n') + 1, long(fall.genannt)) << hinweise[0];
        if (fall.step == "INF") {
            EXPECT_NE(hinweise[0].find("Step INF ist keine Zahl - der alte Wert 1 bleibt"), std::string::npos) << hinweise[0];
        }
        EXPECT_EQ(f->Text1->text().toStdString(), "1000");
        EXPECT_EQ(f->Text3->text().toStdString(), "1");
        EXPECT_EQ(f->Text4->text().toStdString(), "10");
    }
    EXPECT_EQ(hinweise[0], "Anzahl ist leer (mindestens 1) - der alte Wert 1000 bleibt");
    // A step of 2.5 and a count of 500 are taken; OK then closes.
    hinweise.clear();
    f->Text1->setText("500");
    f->Text3->setText("2.5");
    f->Text4->setText("10");
    f->Command1->click();
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(tix::VaParameter[1].Anzahl, 500);
    EXPECT_FLOAT_EQ(tix::VaParameter[1].Step, 2.5f);
}

// ---- trading-hours graph

TEST_F(IndikatorFenster, TradingHoursGraphPagingAndRows)
{
    struct Fall {
        int16_t knopf, start, zeilen, anzahl, erwartet;
    };
    const Fall faelle[] = {{0, 9, 10, 40, 1},  {1, 15, 10, 40, 5},  {1, 4, 10, 40, 1},  {2, 1, 10, 40, 11},
                           {2, 25, 10, 40, 30}, {3, 1, 10, 40, 30},  {2, 1, 10, 5, 1},   {3, 1, 10, 5, 1}};
    for (const Fall& c : faelle)
        EXPECT_EQ(tix::BelegungBlaettern(c.knopf, c.start, c.zeilen, c.anzahl), c.erwartet)
            << c.knopf << " " << c.start << " " << c.anzahl;

    vxtest::Geometrie tag;
    tag.minuten[3] = 1440;
    tag.startMinuten = 1320;  // 22:00 for 8 hours: beyond midnight
    NeuesWertpapier("NACHT", tag);
    NeuesWertpapier("TAG");
    ps::RecordingSurface bild(800, 400);
    tix::BelegungZeichnen(bild, 1);
    std::vector<std::string> texte;
    for (const auto& t : bild.Of(ps::PrimitiveKind::Text)) texte.push_back(t.text);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), "60-240-144"), 1);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), "60-240-480"), 1);
    std::vector<ps::Primitive> rot;
    for (const auto& l : bild.Of(ps::PrimitiveKind::Line))
        if (l.stroke.color == ps::Rgb(255, 0, 0)) rot.push_back(l);
    ASSERT_EQ(rot.size(), 2u);
    EXPECT_DOUBLE_EQ(rot[0].user[0].x, 22.0);
    EXPECT_DOUBLE_EQ(rot[0].user[1].x, 30.0);  // not wrapped to the day's start
    EXPECT_DOUBLE_EQ(rot[1].user[0].x, 9.0);
    EXPECT_DOUBLE_EQ(rot[1].user[1].x, 17.0);
    EXPECT_EQ(rot[0].stroke.width, 3);

    // The same rows on screen, saved where VX_BILD_ORDNER says, for looking at.
    ps::ImageSurface schirm(900, 300);
    tix::BelegungZeichnen(schirm, 1);
    int rot_punkte = 0;
    for (int x = 0; x < 900; ++x)
        for (int y = 0; y < 300; ++y) rot_punkte += schirm.PixelColor(x, y) == ps::Rgb(255, 0, 0);
    EXPECT_GT(rot_punkte, 100);
    if (const char* ordner = std::getenv("VX_BILD_ORDNER")) schirm.Image().save(QString(ordner) + "/belegung.png");

    bild.ClearRecord();
    tix::BelegungZeichnen(bild, 2);  // from the second security only
    rot.clear();
    for (const auto& l : bild.Of(ps::PrimitiveKind::Line))
        if (l.stroke.color == ps::Rgb(255, 0, 0)) rot.push_back(l);
    ASSERT_EQ(rot.size(), 1u);
    EXPECT_DOUBLE_EQ(rot[0].user[0].x, 9.0);
}

}  // namespace
