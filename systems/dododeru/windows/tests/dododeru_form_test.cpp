// The wave stop window offscreen: the load defaults, the field clamps, the grid editor, the
// "to" rule, the layout, "&^", the combination roles, the closing order, and one window end
// to end from the chart's range through the optimiser into real time and an order signal.
#include <gtest/gtest.h>

#include "core/testing/notice_capture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <set>
#include <cstdio>
#include <memory>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "core/testing/build_path.h"
#include "charts/windows/chart_windows.h"
#include "core/testing/event_wait.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/indicator_library.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "data/quotes/tick_ring.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/testing/modal_closer.h"
#include "platform/graph/graph_widget.h"
#include "alarms/sms_output.h"
#include "intake/intake_globals.h"
#include "orders/engine/order_records.h"
#include "orders/form/module_marks.h"
#include "orders/trademodules/dododeru_auto.h"
#include "systems/dododeru/windows/dododeru_form.h"
#include "systems/dododeru/wa_opti.h"
#include "systems/dododeru/windows/dododeru_registry.h"

namespace tix {
namespace {

class DododeruFormTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
        SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        WSTimerMs = 1000;
        DododeruOffen = {};
        KombiFenster = 0;
    }
    void TearDown() override
    {
        for (auto& f : DododeruFormen) delete f;
        SetHinweisHook(nullptr);
        core::clock::UseSystem();
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
};

TEST_F(DododeruFormTest, LoadDefaults)
{
    WSTimerMs = 5;
    DododeruForm f(2);
    EXPECT_EQ(WSTimerMs, 1000);
    const char* namen[17] = {"Schwellwert Trailing", "Anfangswert Trailing", "Tiefstwert Trailing", "Endwert Trailing",
                             "Beginn Variation Kurs", "Offset bis Tiefstwert", "Offset bis Endwert",
                             "Kursdynamik: bei Pkt/Std", "Kursdynamik: max.Aufschlag", "Kursdynamik: max.Ticks",
                             "%-Aufschlag nach Endwert", "fixe Gewinnmitnahme/Trade", "fixe Verlustbegrenzg/Trade",
                             "Anf.Trailing Autosignal", "Tagesgewinnmitnahme", "Tagesverlustbegrenzung",
                             "Schwellwert Autosignal"};
    const char* von[17] = {"0", "10", "5", "10", "20", "30", "40", "10", "10", "100", "0", "0", "0", "10", "0", "0", "0"};
    for (int r = 0; r < 17; ++r) {
        EXPECT_EQ(f.Raster[r][0]->text().toStdString(), namen[r]);
        EXPECT_EQ(f.Raster[r][1]->text().toStdString(), von[r]);
        EXPECT_EQ(f.Raster[r][2]->text().toStdString(), von[r]);
        EXPECT_EQ(f.Raster[r][3]->text(), "1");
        EXPECT_EQ(f.Raster[r][4]->text(), "1");
    }
    EXPECT_EQ(f.Combo1->currentIndex(), 6);
    EXPECT_EQ(f.Combo1->currentText(), "Komplex MaxTicks+VFix");
    EXPECT_EQ(f.Combo3->currentText(), "Keine");
    EXPECT_EQ(f.Combo2->currentText(), "100 Ticks zeigen");
    EXPECT_EQ(f.Combo9->currentIndex(), -1);
    EXPECT_EQ(f.Combo10->itemText(3), " 3.Welle");
    EXPECT_EQ(f.Combo8->itemText(5), "Draw GTage Sum");
    EXPECT_TRUE(f.Check6->isChecked());
    EXPECT_EQ(f.Check6->text(), "&Alarm aktiv");
    EXPECT_FALSE(f.DetailsOffen());
    EXPECT_EQ(f.Frame6->height(), 18);  // 270 twips
    EXPECT_EQ(f.Text2->text(), "-1000");
    EXPECT_EQ(f.Text21->text(), "8");
    EXPECT_EQ(f.Text13->text(), "0.25");
    EXPECT_EQ(f.Rt.MaxSignale, 30);
    EXPECT_EQ(DododeruOffen[2], -1);
    EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
    f.DetailsKlick();
    EXPECT_EQ(f.Frame6->height(), 83);  // 1245 twips
    EXPECT_EQ(f.Frame6->title(), "&Details");
    EXPECT_EQ(f.Hasinitskin, 1);
    // Keys go to the program's key handler with chart window 0.
    std::vector<int16_t> tasten;
    chart_hooks::Keyhandler = [&](int16_t, int16_t n, int16_t taste) { tasten.push_back(n), tasten.push_back(taste); };
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&f, &taste);
    chart_hooks::Keyhandler = nullptr;
    EXPECT_EQ(tasten, (std::vector<int16_t>{0, 116}));  // F5
    WSTimerMs = 10;
    DododeruForm g(3);
    EXPECT_EQ(WSTimerMs, 10);
}

TEST_F(DododeruFormTest, ClampsEditorAndTheToRule)
{
    DododeruForm f(1);
    emit f.Text5->textEdited("40000");
    EXPECT_EQ(f.Text5->text(), "32000");
    emit f.Text5->textEdited("0");
    EXPECT_EQ(f.Text5->text(), "1");
    for (auto [ein, aus] : {std::pair{"0.05", "0.1"}, {"3", "1"}, {"0.5", "0.5"}}) {
        f.Text13->setText(ein);
        f.Text13Verlassen();
        EXPECT_EQ(f.Text13->text(), aus);
    }
    // Enter goes down the column, from row 16 to row 1.
    f.cclick(15, 2);
    f.EditorEnter();
    EXPECT_EQ(f.EditZeile, 16);
    f.EditorEnter();
    EXPECT_EQ(f.EditZeile, 1);
    EXPECT_EQ(f.EditSpalte, 2);
    // The hidden tab stop: column by column, after row 16 column 4 to row 0 column 1.
    f.cclick(16, 4);
    f.Command26Fokus();
    EXPECT_EQ(f.EditZeile, 0);
    EXPECT_EQ(f.EditSpalte, 1);
    f.Command26Fokus();
    EXPECT_EQ(f.EditSpalte, 2);
    DododeruForm g(2);
    g.Command26Fokus();  // a new window opens the from cell of row 0
    EXPECT_EQ(g.EditZeile, 0);
    EXPECT_EQ(g.EditSpalte, 1);
    // Variant 0 hides rows 2..13: the tab stop skips them.
    f.W.SetzeTyp(0);
    f.Spiegeln();
    f.cclick(1, 4);
    f.Command26Fokus();
    EXPECT_EQ(f.EditZeile, 14);

    // A from value above the to value raises it; a lower one leaves it.
    f.cclick(3, 1);
    EXPECT_EQ(f.Text4->text(), "10");
    f.Text4->setText("25");
    EXPECT_EQ(f.Raster[3][1]->text(), "25");
    EXPECT_EQ(f.Raster[3][2]->text(), "25");
    f.Text4->setText("12");
    EXPECT_EQ(f.Raster[3][2]->text(), "25");
    EXPECT_EQ(f.W.Steuerung.tvon[3], "12");
    f.SpaltenGleich();
    EXPECT_EQ(f.Raster[3][2]->text(), "12");
}

TEST_F(DododeruFormTest, LayoutResultLineRolesAndClosing)
{
    DododeruForm f(4);
    f.show();
    f.resize(900, 700);
    // the strip below the graph keeps at least its design height and takes all its rows
    EXPECT_GE(f.Frame3->height(), 86);
    EXPECT_EQ(f.Pesgo1->height() + f.Frame3->height(), 700);
    EXPECT_EQ(f.Pesgo1->x(), f.Frame1->width());
    f.resize(900, 60);
    EXPECT_EQ(f.Pesgo1->height(), 50);
    EXPECT_EQ(DododeruPositionen[4].Height, 60 * 15);
    f.resize(900, 700);
    EXPECT_EQ(f.label1_text(), "ENDE LZ: 1/ 1");
    // A click without movement fills the window with the graph and a second one restores it;
    // a drag does nothing.
    const QRect platz = f.Pesgo1->geometry();
    f.GrafikMaus(false, 3, 4), f.GrafikMaus(true, 3.5, 4);
    EXPECT_EQ(f.Pesgo1->geometry(), platz);
    f.GrafikMaus(false, 3, 4), f.GrafikMaus(true, 3, 4);
    EXPECT_EQ(f.Pesgo1->geometry(), QRect(0, 0, 900, 700));
    f.resize(950, 700);
    EXPECT_EQ(f.Pesgo1->width(), 950);
    f.GrafikMaus(false, 1, 1), f.GrafikMaus(true, 1, 1);
    EXPECT_EQ(f.Pesgo1->geometry(), platz);

    // "&^": without "/" nothing changes; a result line fills from and to of every row.
    f.Combo4->setCurrentText("kein Ergebnis");
    f.HochKlick();
    EXPECT_EQ(f.Raster[1][1]->text(), "10");
    std::array<float, 17> p{};
    p[0] = 3, p[1] = 7.5f, p[16] = 2;
    f.Combo4->setCurrentText(QString::fromStdString(Dododeru::ErgebnisText(12, p, 4, 1)));
    f.HochKlick();
    EXPECT_EQ(f.Raster[1][1]->text(), "7.5");
    EXPECT_EQ(f.Raster[1][2]->text(), "7.5");
    EXPECT_EQ(f.Raster[16][2]->text(), "2");
    EXPECT_EQ(f.EditZeile, 0);
    EXPECT_EQ(f.EditSpalte, 1);

    // Roles: "Ist Kombi" marks the window, "Kombi verwenden" in it releases the mark.
    f.KombiRolle(2);
    EXPECT_EQ(DododeruKombiFenster, 4);
    f.KombiRolle(0);
    EXPECT_EQ(DododeruKombiFenster, 4);
    f.KombiRolle(1);
    EXPECT_EQ(DododeruKombiFenster, 0);
    EXPECT_EQ(f.W.KombiVerwenden, -1);
    f.KombiRolle(2);

    // Closing: timers off, stop request, position, registry, signal mode off, role released.
    std::vector<int16_t> wechsel;
    f.Rt.Order.OrderModulGeladen = [] { return true; };
    f.Rt.Order.Wechsel = [&](int16_t n) { wechsel.push_back(n); };
    f.Timer2->start(1000);
    DododeruOhneChartpar = 0;
    f.close();
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(f.W.Abbruch, -1);
    EXPECT_EQ(DododeruOffen[4], 0);
    EXPECT_EQ(wechsel, std::vector<int16_t>{4});
    EXPECT_EQ(DododeruKombiFenster, 0);
    EXPECT_NE(DateiDa("dododeru.prm"), 0);
}

TEST_F(DododeruFormTest, EndToEndFromTheChartRangeToAnOrderSignal)
{
    const int16_t wp = NeuesWertpapier("Dax");
    const float k[] = {100, 101, 103, 102, 100.5f, 99, 101, 104, 101, 98, 102, 105};
    for (int tag = 0; tag < 3; ++tag)
        for (int i = 0; i < 12; ++i) {
            TickSatz t;
            t.Kurs = k[i] + tag, t.Volumen = 1, t.Datum = kMontag + tag + 10.0 / 24.0 + (i + 1) / 1440.0;
            schreib_trade2(wp, t);
        }
    core::clock::SetFixed(kMontag + 2 + 12.0 / 24.0, 1000);
    // The chart popup's range: Wednesday's ticks.
    SystemBereich = {};
    SystemBereich.WPNr = wp, SystemBereich.TicksProBar = 1, SystemBereich.Intervall = 1;
    SystemBereich.TickVon = 25, SystemBereich.TickBis = 36, SystemBereich.Startkurs = 102;
    DododeruOffen[1] = -1;  // window 1 is taken: the first free one is 2
    EXPECT_EQ(DododeruErsterFreier(), 2);
    DododeruOffen[1] = 0;
    DododeruForm* f = DododeruOeffnen(0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f, DododeruFormen[1]);
    EXPECT_TRUE(f->TimerStart->isActive());
    EXPECT_TRUE(vxtest::WarteBis([f] { return !f->TimerStart->isActive(); }));
    QApplication::processEvents();
    EXPECT_EQ(f->W.Anzahl, 12);
    EXPECT_EQ(f->windowTitle().left(5), "WS1 #");

    // Optimise rows 0 and 1 over the three days, coarse, with the window's own run.
    f->W.SetzeTyp(0);
    f->Raster[0][1]->setText("1"), f->Raster[0][2]->setText("2"), f->Raster[0][4]->setText("1");
    f->Raster[1][1]->setText("1"), f->Raster[1][2]->setText("3"), f->Raster[1][4]->setText("1");
    f->Text11->setText("260224"), f->Text12->setText("280224");
    f->Opti.Text18 = {"-1000", "0", "1000"};
    f->Combo9->setCurrentIndex(0);
    f->W.SetzeOptiSatz(0);
    f->Command32[0]->click();
    EXPECT_EQ(f->Opti.Label15, "Endtag erreicht 6 Sätze");
    ASSERT_GT(f->List4[0]->count(), 0);
    f->List4[0]->item(0)->setCheckState(Qt::Checked);
    f->Opti.InListeUndEnde(0);
    f->Spiegeln();
    ASSERT_EQ(f->Combo4->count(), 1);

    // The line in real time; a fed tick turns the position and reaches the order stand-in.
    std::vector<Signalsatz> gesendet;
    f->Rt.Order.OrderModulGeladen = [] { return true; };
    f->Rt.Order.Signalmodus = [](int16_t) { return int16_t(2); };
    f->Rt.Order.Senden = [&](const Signalsatz& s) { gesendet.push_back(s); };
    f->Rt.Combo4Waehlen(f->Combo4->itemText(0).toStdString());
    f->Rt.RealtimeKlick();
    f->Spiegeln();
    EXPECT_TRUE(f->Timer2->isActive());
    EXPECT_TRUE(f->Frame2->isVisibleTo(f));
    for (float kurs : {112.0f, 100.0f, 115.0f, 99.0f}) {
        if (!gesendet.empty()) break;
        core::clock::Advance(30000);
        TickSatz t;
        t.Kurs = kurs, t.Volumen = 1, t.Datum = core::clock::Now();
        schreib_trade2(wp, t);
        f->Rt.Work();
    }
    ASSERT_FALSE(gesendet.empty());
    EXPECT_EQ(gesendet[0].SignalQuelle, 2);
    EXPECT_EQ(gesendet[0].Signaltext.substr(0, 2), "O=");
    EXPECT_NE(gesendet[0].Signaltext.find(";Q=WS1"), std::string::npos);
    f->Spiegeln();
    f->resize(1100, 700);
    QApplication::processEvents();
    if (const char* d = std::getenv("VX_SHOT_DIR")) f->grab().save(QString(d) + "/dododeru_realtime.png");
    f->Rt.ZurueckKlick();
    f->Spiegeln();
    QApplication::processEvents();
    if (const char* d = std::getenv("VX_SHOT_DIR")) f->grab().save(QString(d) + "/dododeru_optimierung.png");
    EXPECT_FALSE(f->Timer2->isActive());
}

TEST_F(DododeruFormTest, DisplayOptionsDetailsAndTheFineOptimisationFrame)
{
    const int16_t wp = NeuesWertpapier("Dax");
    const float k[] = {100, 101, 103, 102, 100.5f, 99, 101, 104, 101, 98, 102, 105};
    for (int i = 0; i < 12; ++i) {
        TickSatz t;
        t.Kurs = k[i], t.Volumen = 1, t.Datum = kMontag + 10.0 / 24.0 + (i + 1) / 1440.0;
        schreib_trade2(wp, t);
    }
    core::clock::SetFixed(kMontag + 12.0 / 24.0, 1000);
    SystemBereich = {};
    SystemBereich.WPNr = wp, SystemBereich.TicksProBar = 1, SystemBereich.Intervall = 1;
    SystemBereich.TickVon = 1, SystemBereich.TickBis = 12, SystemBereich.Startkurs = 100;
    DododeruForm* f = DododeruOeffnen(2);
    ASSERT_TRUE(f);
    EXPECT_TRUE(vxtest::WarteBis([f] { return !f->TimerStart->isActive(); }));
    QApplication::processEvents();
    ASSERT_EQ(f->W.Anzahl, 12);
    DododeruSteuerung& st = f->W.Steuerung;

    // The strip's options reach the logic and redraw: high-low-close adds two series.
    EXPECT_TRUE(f->Check1->isChecked());
    f->Check1->click();
    EXPECT_EQ(st.Check1, 0);
    const std::size_t reihen = f->W.Grafik.Reihen.size();
    f->Check3->click();
    EXPECT_EQ(st.Check3, 1);
    EXPECT_TRUE(f->W.Grafik.HochTiefSchluss);
    EXPECT_EQ(f->W.Grafik.Reihen.size(), reihen + 2);
    for (auto [c, feld] : {std::pair{f->Check4, &st.Check4}, std::pair{f->Check14, &st.Check14}, std::pair{f->Check28, &st.Check28}}) {
        c->click();
        EXPECT_EQ(*feld, 1) << c->text().toStdString();
        EXPECT_TRUE(c->isChecked());
    }
    // Zoom mode shows "&Zoom zurück"; the reset keeps the mode; off hides it again.
    EXPECT_FALSE(f->Command5->isVisibleTo(f));
    f->Check5->click();
    EXPECT_EQ(st.Check5, 1);
    EXPECT_TRUE(f->Command5->isVisibleTo(f->Frame3));
    f->Command5->click();
    EXPECT_TRUE(f->W.Grafik.Zoom);
    EXPECT_TRUE(f->Check5->isChecked());
    f->Check5->click();
    EXPECT_EQ(st.Check5, 0);
    EXPECT_FALSE(f->Command5->isVisibleTo(f->Frame3));
    // "&Reset" drops the stored graph settings.
    f->W.psichern();
    ASSERT_NE(DateiDa("dododeru.prm"), 0);
    f->Command14->click();
    EXPECT_EQ(DateiDa("dododeru.prm"), 0);
    // "3D anzeigen" and "3D Grafik".
    int dreiD = 0;
    f->W.Zeige3D = [&] { ++dreiD; };
    f->Command42->click();
    EXPECT_EQ(dreiD, 1);

    // The detail switches, each into its own field; "&%%" converts after the question.
    const std::pair<int, int16_t*> details[] = {{7, &st.Check7},   {9, &st.Check9},   {10, &st.Check10},
                                                {12, &st.Check12}, {16, &st.Check16}, {17, &st.Check17},
                                                {21, &st.Check21}, {22, &st.Check22}, {23, &st.Check23},
                                                {18, &st.Check18}, {19, &st.Check19}, {20, &st.Check20}};
    for (auto [nr, feld] : details) {
        ASSERT_TRUE(f->DetailHaken[static_cast<std::size_t>(nr)]) << nr;
        f->DetailHaken[static_cast<std::size_t>(nr)]->click();
        EXPECT_EQ(*feld, 1) << nr;
    }
    EXPECT_TRUE(f->DetailHaken[11]->isChecked());
    f->DetailHaken[11]->click();
    EXPECT_EQ(st.Check11, 0);
    f->W.holparameter();
    EXPECT_EQ(f->W.ZFix, 1);
    EXPECT_EQ(f->W.ZLinear, 1);
    EXPECT_EQ(f->W.GlTyp, 0);
    std::vector<std::string> fragen;
    SetFrageHook([&](const std::string& t, int32_t, int16_t) { fragen.push_back(t); return int16_t(6); });
    f->Text1->setText("5000");
    f->Raster[1][1]->setText("10"), f->Raster[1][2]->setText("10");
    f->DetailHaken[8]->click();
    SetFrageHook(nullptr);
    EXPECT_EQ(st.Check8, 1);
    EXPECT_EQ(fragen, std::vector<std::string>{"Parameter umrechnen ?"});
    EXPECT_EQ(f->Raster[1][1]->text().trimmed(), "20") << "10 points of 5000 are 20 basis points";
    f->DetailHaken[8]->setChecked(false), st.Check8 = 0, f->W.Prozent = 0;
    f->Raster[1][1]->setText("10"), f->Raster[1][2]->setText("10");

    // "Optimieren": the fine-optimisation frame in the graph's place, a coarse pass, ticks, "?".
    f->W.SetzeTyp(0);
    f->Spiegeln();
    f->Raster[0][1]->setText("0"), f->Raster[0][2]->setText("1"), f->Raster[0][4]->setText("1");
    f->Raster[1][1]->setText("1"), f->Raster[1][2]->setText("3"), f->Raster[1][4]->setText("1");
    f->Text2->setText("-1000");
    f->Uebernehmen();  // the editor hands every typed cell over at once
    f->Command29->click();
    EXPECT_TRUE(f->Frame7->isVisibleTo(f));
    EXPECT_FALSE(f->Pesgo1->isVisibleTo(f));
    EXPECT_FALSE(f->Frame3->isVisibleTo(f));
    f->Command2[1]->click();
    ASSERT_EQ(f->W.List3.size(), 6u);
    EXPECT_EQ(f->List3->count(), 6);
    EXPECT_EQ(f->Text16->text().trimmed(), "5");
    EXPECT_EQ(f->Command2[1]->text(), "Grobdurchlauf");
    f->Text16->setText("2");
    f->Command27->click();
    EXPECT_TRUE(f->W.List3[1].Ausgewaehlt);
    EXPECT_FALSE(f->W.List3[2].Ausgewaehlt);
    EXPECT_EQ(f->List3->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(f->List3->item(2)->checkState(), Qt::Unchecked);
    f->List3->item(5)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f->W.List3[5].Ausgewaehlt);
    f->Command28->click();
    EXPECT_EQ(f->Label13->text(), "Gesamt: 6");
    f->Command30->click();
    EXPECT_FALSE(f->Frame7->isVisibleTo(f));
    EXPECT_TRUE(f->Pesgo1->isVisibleTo(f));

    // "&AUTO" of the optimisation frame shows the window's Trade-ID as its tooltip.
    f->Rt.Order.AutoSatz = [](int16_t) { DododeruAutoWerte a; a.TradeID = "WAVE-DAX"; return a; };
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f->Command39, &enter);
    EXPECT_EQ(f->Command39->toolTip(), "WAVE-DAX");
    f->resize(1100, 700);
    f->DetailsKlick();
    QApplication::processEvents();
    if (const char* d = std::getenv("VX_SHOT_DIR")) f->grab().save(QString(d) + "/dododeru_optionen.png");
}

}  // namespace
}  // namespace tix

#include "orders/trademodules/dododeru_auto.h"

namespace tix {
namespace {

TEST_F(DododeruFormTest, TheWindowReadsItsAutoSettingAndTheSetupFilePlacesIt)
{
    RegistriereDododeru();
    DododeruAuto[3] = DododeruAutoSatz{};
    DododeruAuto[3].AbSignal = 2;
    DododeruAuto[3].BisSignal = 7;
    DododeruAuto[3].Autostop = 1;
    DododeruAuto[3].TradeID = "WAVE-DAX";
    // A place read while the window was closed is where it opens.
    WavestPlatz[3] = {300, 450, 9000, 6000};
    DododeruForm* f = DododeruOeffnen(3);
    ASSERT_TRUE(f);
    const DododeruAutoWerte w = f->Rt.Order.AutoSatz(3);
    EXPECT_EQ(w.AbSignal, 2);
    EXPECT_EQ(w.BisSignal, 7);
    EXPECT_EQ(w.Tagesstopp, 1);
    EXPECT_EQ(w.TradeID, "WAVE-DAX");
    EXPECT_TRUE(f->W.Zeige3D) << "a backtest with 3D on shows the 3D view";
    f->Rt.Order.Signalzaehler(3, 4);
    EXPECT_EQ(DododeruAuto[3].Signalzaehler, 4);
    QWidget* rahmen = f->parentWidget() ? f->parentWidget() : f;
    EXPECT_EQ(rahmen->geometry(), QRect(30, 20, 600, 400));
    // Open: the setup file's reader places it, its writer takes its place from it.
    DododeruOffen[3] = -1;
    ASSERT_TRUE(wave_auto_hooks::PlatzSetzen);
    wave_auto_hooks::PlatzSetzen(3, {150, 75, 7500, 4500});
    EXPECT_EQ(rahmen->geometry(), QRect(5, 10, 500, 300));
    EXPECT_TRUE(wave_auto_hooks::DododeruOffen(3));
    DododeruPositionen[3] = {75, 150, 7500, 4500};
    EXPECT_EQ(wave_auto_hooks::PlatzLesen(3), (std::array<int32_t, 4>{150, 75, 7500, 4500}));
    wave_auto_hooks::DododeruOffen = nullptr;
    wave_auto_hooks::PlatzSetzen = nullptr;
    wave_auto_hooks::PlatzLesen = nullptr;
    WavestPlatz[3] = {};
    DododeruAuto[3] = DododeruAutoSatz{};
}

TEST_F(DododeruFormTest, TheOrderFormsStripTheAutoModeSmsAndTheGraphMenuReachTheWindow)
{
    RegistriereDododeru();
    const int16_t wp = NeuesWertpapier("Dax");
    SystemBereich = {};
    SystemBereich.WPNr = wp;
    DododeruAuto[2] = DododeruAutoSatz{};
    DododeruAuto[2].TradeID = "WAVE-DAX";
    DododeruForm* f = DododeruOeffnen(2);
    ASSERT_TRUE(f);
    DododeruOffen[2] = -1;

    // The order form's painter finds the window by its Trade-ID.
    DimensioniereHandelsmodule(3);
    OrderZahl = 0;
    HandelsmodulSatz& h = Handelsmodule[3];
    h.TradeID = "WAVE-DAX", h.Status = 0, h.IstKon = 0, h.OrdNr = 0;
    ModulMarkenMaler().ZeigModulStatus(3);
    EXPECT_EQ(f->Rt.HandelsmodulNr, 3);
    EXPECT_EQ(f->Label23->text(), "K:keine");
    EXPECT_FALSE(f->Label22->text().isEmpty());
    EXPECT_NE(f->Label23->styleSheet().indexOf("rgb(255,255,0)"), -1);
    // "!GLATT" now closes that module.
    std::vector<int32_t> geschlossen;
    f->Rt.Order.OrderModulGeladen = [] { return true; };
    f->Rt.Order.Autoclose = [&](int32_t m) { geschlossen.push_back(m); };
    SetFrageHook([](const std::string&, int32_t, int16_t) { return kAntwortJa; });
    f->Command41->click();
    SetFrageHook(nullptr);
    EXPECT_EQ(geschlossen, std::vector<int32_t>{3});
    // Another Trade-ID is not this window's.
    h.TradeID = "WAVE-FDAX";
    f->Rt.HandelsmodulNr = 0;
    ModulMarkenMaler().ZeigModulStatus(3);
    EXPECT_EQ(f->Rt.HandelsmodulNr, 0);

    // The auto-trading form's mode on both "&AUTO" buttons.
    ASSERT_TRUE(wave_auto_hooks::AutoKnoepfe);
    wave_auto_hooks::AutoKnoepfe(2, "Automatik", 0x00FF00);
    EXPECT_EQ(f->Command38->text(), "Automatik");
    EXPECT_EQ(f->Command39->text(), "Automatik");
    EXPECT_NE(f->Command39->styleSheet().indexOf("rgb(0,255,0)"), -1);

    // Alarm SMS through the alarms' sender, only with the alarm info on.
    SmsListe.clear();
    SmsEinstellung.AlarminfoAn = 0;
    f->Rt.Sms("10:00:00 DAX    LONG");
    EXPECT_TRUE(SmsListe.empty());
    SmsEinstellung.AlarminfoAn = 1;
    f->Rt.Sms("10:00:00 DAX    LONG");
    ASSERT_EQ(SmsListe.size(), 1u);
    EXPECT_NE(SmsListe[0].find("DAX    LONG"), std::string::npos);
    SmsEinstellung.AlarminfoAn = 0;
    SmsListe.clear();
    // "WS Seit Kurs:" counts from the intake's stamp.
    TickStart = 4711;
    ASSERT_TRUE(f->Rt.KursEingangZeit);
    EXPECT_EQ(f->Rt.KursEingangZeit(), 4711u);
    TickStart = 0;

    // A setting changed in the graph's menu is stored in dododeru.prm at once.
    std::remove((Basispfad + "dododeru.prm").c_str());
    std::unique_ptr<QMenu> m(f->Pesgo1->Einstellungsmenue(nullptr));
    for (QAction* a : m->actions())
        if (a->text() == "Gitternetz") a->trigger();
    EXPECT_NE(DateiDa(Basispfad + "dododeru.prm"), 0);
    platform::graph::GraphWidget g;
    ASSERT_TRUE(platform::graph::LadeGrafik(Basispfad + "dododeru.prm", g));
    EXPECT_FALSE(g.Einstellungen().Gitter);
    EXPECT_FALSE(f->W.GrafikGezoomt());

    wave_auto_hooks::AutoKnoepfe = nullptr;
    DododeruMarken = {};
    DododeruAuto[2] = DododeruAutoSatz{};
    DimensioniereHandelsmodule(0);
}

}  // namespace
}  // namespace tix

namespace tix {
namespace {

// The window's buttons and boxes by their caption.
template <typename T>
T* knopf(QWidget& f, const QString& text)
{
    for (T* k : f.findChildren<T*>())
        if (k->text() == text) return k;
    return nullptr;
}

// A damaged system file costs the action of this window only: the click ends with a German
// notice, the window stays usable and its run buttons idle again.
TEST_F(DododeruFormTest, ADamagedSystemFileEndsTheRunWithANotice)
{
    std::string zufall(6000, '\0');
    uint32_t x = 12345;
    for (char& c : zufall) x = x * 1103515245u + 12345u, c = static_cast<char>(x >> 24);
    std::string lang;
    for (int i = 1; i <= 86; ++i) lang += (i == 47 ? std::string(400, '9') : std::string("1")) + "\r\n";
    struct Fall {
        const char* name;
        std::string inhalt;
        bool meldet;
    };
    SetFrageHook([](const std::string&, int32_t, int16_t) { return kAntwortNein; });
    feedtest::ModalSchliesser boxen;
    for (const Fall& fall : {Fall{"lang", lang, true}, Fall{"zufall", zufall, false}}) {
        hinweise.clear();
        writeFile("DAX.WOP", fall.inhalt);
        SetDateiDialogHook([this](const std::string&, const std::string&, const std::string&, int16_t) { return folder() + "DAX.WOP"; });
        DododeruForm f(3);
        f.show();
        knopf<QPushButton>(f, "&LoadSYS")->click();
        SetDateiDialogHook(nullptr);
        EXPECT_NO_THROW(f.Command2[0]->click()) << fall.name;
        if (fall.meldet) {
            // The value no field can hold is named when the file is read and keeps the one in
            // force, so the run no longer meets it.
            const bool genannt = std::any_of(hinweise.begin(), hinweise.end(), [](const std::string& h) {
                return h.find("ist beschädigt: Zeile 47: 9999") != std::string::npos;
            });
            EXPECT_TRUE(genannt) << (hinweise.empty() ? "" : hinweise.front());
            EXPECT_TRUE(std::none_of(hinweise.begin(), hinweise.end(), [](const std::string& h) { return h.find("Überlauf") != std::string::npos; }));
        }
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Command2[0]->isVisibleTo(&f)) << fall.name;
        EXPECT_FALSE(f.Command3->isVisibleTo(&f)) << fall.name;
        // the window goes on: the grid takes a sound value and computes again
        f.W.Steuerung.tstep[11] = "1";
        f.Spiegeln();
        hinweise.clear();
        EXPECT_NO_THROW(f.Command2[0]->click());
        for (const auto& h : hinweise) EXPECT_EQ(h.find("abgebrochen"), std::string::npos) << h;
    }
    SetFrageHook(nullptr);
}

// The controls of the form that the user needs are there, with their design texts, and each
// reaches its action.
TEST_F(DododeruFormTest, TheFormsControlsAreThereAndAct)
{
    DododeruForm f(2);
    f.show();
    for (const char* t : {"&Abbruch", "&Go", "STOP"}) EXPECT_NE(knopf<QPushButton>(f, t), nullptr) << t;
    for (const char* t : {"Kompression verwenden", "Pausen", "ADD", "keine Dubletten", "Stop-Pass"})
        EXPECT_NE(knopf<QCheckBox>(f, t), nullptr) << t;
    EXPECT_NE(knopf<QLabel>(f, "&Tradingtime:"), nullptr);
    EXPECT_EQ(f.Command1->text(), "&Abbruch");
    EXPECT_EQ(f.Command13->text(), "&Go");
    EXPECT_EQ(f.Command37->text(), "&?");
    EXPECT_EQ(f.Text14->text(), "0");
    EXPECT_EQ(f.Text15->text(), "24");
    EXPECT_EQ(f.Text17->text(), "5");
    EXPECT_EQ(f.Text19->text(), "0");
    EXPECT_EQ(f.Text20->text(), "50");
    for (QLineEdit* e : f.Text18) EXPECT_EQ(e->text(), "0");
    EXPECT_TRUE(f.Check27->isChecked());
    EXPECT_FALSE(f.Check26->isVisibleTo(f.Frame9));
    EXPECT_FALSE(f.Command3->isVisibleTo(&f));

    // typed values reach the runs' fields
    struct Feld {
        QLineEdit* e;
        const std::string* ziel;
    };
    for (const Feld& fe : {Feld{f.Text14, &f.W.Steuerung.Text14}, Feld{f.Text15, &f.W.Steuerung.Text15},
                           Feld{f.Text17, &f.Opti.Text17}, Feld{f.Text19, &f.Opti.Text19}, Feld{f.Text20, &f.Opti.Text20},
                           Feld{f.Text18[0], &f.Opti.Text18[0]}, Feld{f.Text18[2], &f.Opti.Text18[2]}}) {
        fe.e->setText("7");
        emit fe.e->textEdited("7");
        EXPECT_EQ(*fe.ziel, "7");
    }
    f.Check27->click();
    EXPECT_EQ(f.Opti.Check27, 0);
    f.Check29->click();
    EXPECT_EQ(DododeruPausen, 1);
    f.Check29->click();
    EXPECT_EQ(DododeruPausen, 0);
    f.Check2->click();
    EXPECT_EQ(f.W.Steuerung.Check2, 1);
    EXPECT_EQ(f.W.Kompression, 1);
    f.W.LetzterVon = 5;
    f.Command13->click();
    EXPECT_EQ(f.W.LetzterVon, 0);

    // "STOP" shows while a run works and ends it.
    f.W.SetzeTyp(0);
    f.Raster[0][1]->setText("0"), f.Raster[0][2]->setText("2000"), f.Raster[0][3]->setText("1");
    f.Raster[1][1]->setText("0"), f.Raster[1][2]->setText("0");
    int laeufe = 0;
    bool stopGesehen = false;
    f.W.LaufErsatz = [&](const std::array<float, 17>&, float& s, int32_t& t, float& a) {
        s = 1, t = 1, a = 0;
        if (++laeufe == 10) {
            stopGesehen = f.Command3->isVisibleTo(&f) && !f.Command2[0]->isVisibleTo(&f);
            QTimer::singleShot(0, f.Command3, &QPushButton::click);
        }
        QThread::msleep(1);
    };
    f.Command2[0]->click();
    EXPECT_TRUE(stopGesehen);
    EXPECT_GE(laeufe, 10);
    EXPECT_LT(laeufe, 500);
    EXPECT_FALSE(f.Command3->isVisibleTo(&f));
    EXPECT_TRUE(f.Command2[0]->isVisibleTo(&f));
}

// "&Abbruch" and closing the window both write the security's system file.
// The typed grid and prices go to the system only as numbers the guard takes: a refused one
// keeps the value in force, which its field shows again, and one notice names every such field.
TEST_F(DododeruFormTest, RefusedTypedNumbersKeepTheValuesInForce)
{
    DododeruForm f(3);
    f.Text1->setText("5000"), f.Text2->setText("-1000"), f.Raster[0][1]->setText("2"), f.Raster[4][3]->setText(".5");
    f.Uebernehmen();
    const struct {
        QWidget* feld;  // a line edit, or a grid cell the cell editor fills
        const char* getippt;
        const std::string* ziel;
        const char* befund;
    } faelle[] = {
        {f.Text1, "1e40", &f.W.Steuerung.Text1, "Startkurs 1e40 ist zu groß (höchstens 1000000000) - der alte Wert 5000 bleibt"},
        {f.Text2, "INF", &f.W.Steuerung.Text2, "Min.Gewinn INF"},
        {f.Raster[0][1], "1e39", &f.W.Steuerung.tvon[0], "Raster Zeile 1 von 1e39 ist zu groß"},
        {f.Raster[4][3], "abc", &f.W.Steuerung.tstep[4], "Raster Zeile 5 Schritt abc ist keine Zahl"},
    };
    vxtest::Hinweise meldungen;
    for (const auto& c : faelle) {
        meldungen.texte.clear();
        const std::string vorher = *c.ziel;
        c.feld->setProperty("text", QString(c.getippt));
        f.Text3->setText("7");
        f.Uebernehmen();
        EXPECT_EQ(*c.ziel, vorher) << c.getippt;
        EXPECT_EQ(c.feld->property("text").toString().toStdString(), vorher) << "the field shows the value in force";
        EXPECT_EQ(f.W.Steuerung.Text3, "7") << "the fields beside are taken";
        ASSERT_EQ(meldungen.texte.size(), 1u) << c.getippt;
        EXPECT_NE(meldungen.texte[0].find(c.befund), std::string::npos) << meldungen.texte[0];
    }
    f.W.holparameter();
    EXPECT_EQ(f.W.Kaufkurs, 5000.0f);
    EXPECT_EQ(f.W.Mindestgewinn, -1000.0f);
}

TEST_F(DododeruFormTest, AbbruchAndClosingSaveTheSystemFile)
{
    const int16_t wp = NeuesWertpapier("Dax");
    for (bool abbruch : {true, false}) {
        DododeruForm f(abbruch ? 4 : 5);
        f.show();
        f.W.Bereich.WPNr = wp;
        const std::string datei = f.W.Systemdatei();
        killif(datei);
        f.Raster[16][1]->setText("3");
        f.Uebernehmen();
        if (abbruch) f.Command1->click();
        else f.close();
        QApplication::processEvents();
        EXPECT_FALSE(f.isVisible()) << abbruch;
        ASSERT_EQ(DateiDa(datei), -1) << datei;
        Dododeru b;
        b.LadeSystem(datei);
        EXPECT_EQ(b.Steuerung.tvon[16], "3") << abbruch;
    }
}

// With a coarse file of the chosen set, the choice asks whether to go on with it; "Ja" takes
// the grid from the file and offers "ADD".
TEST_F(DododeruFormTest, ChoosingACoarseSetWithAFileAsksToReuseIt)
{
    std::string bytes;
    for (float v : {10.0f, 20.0f, 30.0f}) {
        WaOptiSatz x;
        x.Werte.fill(7);
        x.Werte[0] = v;
        std::vector<uint8_t> b(WaOptiSatz::kGroesse);
        x.Schreib(b);
        bytes.append(b.begin(), b.end());
    }
    writeFile("WAOpti0_0.dat", bytes);
    std::vector<std::string> fragen;
    int16_t antwort = kAntwortNein;
    SetFrageHook([&](const std::string& t, int32_t, int16_t) {
        fragen.push_back(t);
        return antwort;
    });
    DododeruForm f(1);
    f.show();
    knopf<QPushButton>(f, "&Backtest")->click();
    knopf<QPushButton>(f, "Optimierung Grob/Fein")->click();
    fragen.clear();
    f.Combo9->setCurrentIndex(1);
    emit f.Combo9->activated(1);
    EXPECT_TRUE(fragen.empty());  // no file for set 2
    EXPECT_FALSE(f.Command37->isVisibleTo(f.Frame9));
    antwort = kAntwortJa;
    f.Combo9->setCurrentIndex(0);
    emit f.Combo9->activated(0);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Soll die bestehende Groboptimierungsdatei mit Parametern weiterverwendet werden ?");
    EXPECT_EQ(f.Raster[0][1]->text(), "10");
    EXPECT_EQ(f.Raster[0][2]->text(), "30");
    EXPECT_TRUE(f.Check26->isVisibleTo(f.Frame9));
    // "&?" is offered with the file and reads the grid again
    ASSERT_TRUE(f.Command37->isVisibleTo(f.Frame9));
    f.Raster[0][1]->setText("0");
    f.Uebernehmen();
    f.Command37->click();
    EXPECT_EQ(f.Raster[0][1]->text(), "10");
    SetFrageHook(nullptr);
}

// Every caption of every view is shown whole, and the window opens at its design size in
// the chart area.
TEST_F(DododeruFormTest, CaptionsAreWholeAndTheWindowOpensAtItsSize)
{
    QMdiArea bereich;
    bereich.resize(1200, 900);
    bereich.show();
    DododeruForm* f = new DododeruForm(5);
    QMdiSubWindow* rahmen = bereich.addSubWindow(f);
    rahmen->show();
    QApplication::processEvents();
    EXPECT_GE(f->width(), 765);
    EXPECT_GE(f->height(), 631);
    std::set<std::string> abgeschnitten;
    const auto pruefe = [&] {
        QApplication::processEvents();
        for (QAbstractButton* k : f->findChildren<QAbstractButton*>()) {
            if (!k->isVisibleTo(f) || k->text().isEmpty()) continue;
            QString t = k->text();
            t.remove('&');
            const int noetig = qobject_cast<QPushButton*>(k) ? k->fontMetrics().horizontalAdvance(t) + 6 : k->sizeHint().width();
            // nor cut by the frame it sits in
            // (the closed details show only their caption)
            QWidget* p = k->parentWidget();
            if (p && p != f && !(p == f->Frame6 && !f->DetailsOffen()) && !p->rect().contains(k->geometry()))
                abgeschnitten.insert(t.toStdString() + " außerhalb");
            if (noetig > k->width()) abgeschnitten.insert(t.toStdString() + " " + std::to_string(noetig) + "/" + std::to_string(k->width()) + "@" + std::to_string(k->x()) + "," + std::to_string(k->y()));
        }
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(f) || l->text().isEmpty() || l->wordWrap()) continue;
            QString t = l->text();
            t.remove('&');
            if (l->fontMetrics().horizontalAdvance(t) > l->contentsRect().width()) abgeschnitten.insert(t.toStdString() + " " + std::to_string(l->fontMetrics().horizontalAdvance(t)) + "/" + std::to_string(l->contentsRect().width()));
        }
    };
    pruefe();
    f->DetailsKlick();
    pruefe();
    f->DetailsKlick();
    for (const char* knopf : {"&Backtest", "Optimierung Grob/Fein"}) {
        for (QPushButton* k : f->findChildren<QPushButton*>())
            if (k->text() == knopf && k->isVisibleTo(f)) {
                k->click();
                break;
            }
        pruefe();
    }
    f->OptimierenKlick();
    pruefe();
    std::string liste;
    for (const auto& t : abgeschnitten) liste += "\"" + t + "\" ";
    EXPECT_TRUE(abgeschnitten.empty()) << liste;
}

}  // namespace
}  // namespace tix
