#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>
#include <filesystem>

#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/order_records.h"
#include "orders/form/module_marks.h"
#include "systems/vudi/vudi_fenster.h"
#include "systems/vudi/vudi_linien.h"
#include "systems/vudi/tests/vudi_testdaten.h"
#include "systems/vudi/vudi_paradatei.h"
#include "systems/vudi/vudi_plchart.h"
#include "core/boxes.h"
#include "core/runtime/number_text.h"
#include "services/prio_steuerung.h"
#include "systems/vudi/vudi_records.h"
#include "systems/vudi/vudi_listen.h"
#include "core/runtime/text_file.h"
#include "data/securities/wp_satz.h"
#include "charts/setups/setup_globals.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "core/settings_globals.h"

namespace {

using namespace vudi;

QPushButton* Knopf(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << text.toStdString();
    static QPushButton leer;
    return &leer;
}

class VudiFensterTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("VUDIFENSTER", vudi_test::MinutenGeometrie());
        vudi_test::SchreibeWelle(wp, kMontag);
        std::filesystem::create_directories(folder() + "Userdata/Vudi");
        writeFile("Userdata/Vudi/T.LIN", vudi_test::LinienText(kMontag));
    }
    // Three days over the manual lines, one combination unless a test widens the grid.
    PLParaDaten Grundsatz() const
    {
        PLParaDaten d;
        d.WPNr = wp;
        d.LinienQuelle = 1;
        d.KursQuelle = 1;
        d.VonText = "260224";
        d.BisText = "010324";
        d.Manuell = 1;
        d.LinienDatei = "T.LIN";
        const char* werte[27] = {"0", "0", "1", "1", "2", "1", "1", "10", "9", "17", "50", "0", "0", "0",
                                 "3", "3", "0", "0", "1", "30", "0", "0", "0", "0", "0", "0", "0"};
        for (int k = 0; k < 27; ++k)
            d.Raster[k] = {werte[k], werte[k], "1"};
        return d;
    }
    int16_t wp = 0;
};

TEST_F(VudiFensterTest, MenuOpensTheWindowWhichRunsAndDraws)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    ASSERT_TRUE(tix::menue_ziele::Rufe("Voruzezero", 2));
    QWidget* w = ZeigeVudiFenster(2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The caption names the window, the security's ticker (24 characters) and the description.
    EXPECT_TRUE(w->windowTitle().startsWith("VUDI #2:")) << w->windowTitle().toStdString();
    EXPECT_EQ(w->windowTitle().size(), 8 + 24 + 1);

    PLParaDaten d = Grundsatz();
    d.Raster[4][1] = "3";   // trailing stop 2 and 3
    d.Raster[18][1] = "2";  // tolerance 1 and 2
    d.Beschreibung = "Welle";
    VudiFensterSetze(2, d);
    EXPECT_TRUE(w->windowTitle().endsWith(" Welle"));
    EXPECT_EQ(namen[2], "Welle");
    VudiFensterRechnen(2, 0);
    EXPECT_EQ(SatzAnzahl("PL_Result2.dat"), 4);
    auto* liste = w->findChild<QListWidget*>("WLList1");
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->count(), 4);
    VudiFensterRechnen(2, 1);  // take the best set: S1
    auto* protokoll = w->findChild<QListWidget*>("WLList2");
    ASSERT_NE(protokoll, nullptr);
    const auto treffer = protokoll->findItems("START 270224", Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    protokoll->setCurrentItem(treffer[0]);
    VudiFensterRechnen(2, 2);  // the day of that START line: S2 with the chart
    w->resize(1600, 950);
    QApplication::processEvents();
    if (const char* ordner = std::getenv("VUDI_SHOTS")) {
        std::filesystem::create_directories(ordner);
        w->grab().save(QString::fromStdString(std::string(ordner) + "/vudi_fenster.png"));
    }
    // The timer window through its menu target; its start sequence opens window 2, switches it
    // to real time, starts it and sets its signal mode to AUTO.
    ASSERT_TRUE(tix::menue_ziele::Rufe("VudiTimer", 1));
    QWidget* timer = ZeigeVudiTimer(1);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->windowTitle(), "VUDI Timer 2");
    for (auto* c : timer->findChildren<QCheckBox*>())
        if (c->text() == " 2" || c->text() == "Vudi Fenster öffnen" || c->text() == "Realtime Modus" ||
            c->text() == "STARTRealtime" || c->text() == "AUTO")
            c->setChecked(true);
    for (auto* b : timer->findChildren<QPushButton*>())
        if (b->text() == "Ablauf Start")
            b->click();
    EXPECT_EQ(tix::Signalmodus[4][2], 2);
    bool laeuft = false;
    for (auto* b : w->findChildren<QPushButton*>())
        laeuft = laeuft || b->text() == "&Stop Realtime";
    EXPECT_TRUE(laeuft);
    tix::Signalmodus[4][2] = 0;
    ASSERT_TRUE(static_cast<bool>(tix::timer_hooks::VudiTimerReset));
    tix::timer_hooks::VudiTimerReset(1);
    SchliesseVudiFenster(2);
    EXPECT_FALSE(w->isVisible());
    // "Realtime-Modus!" put the optimisation grid into the backup file; closing writes no
    // parameter file, only "save" does.
    PLParaDaten zurueck;
    ASSERT_TRUE(LiesParaDatei("zentback2", zurueck));
    EXPECT_EQ(zurueck.Raster[4][1], "3");
    EXPECT_FALSE(std::filesystem::exists("PL_Para2.dat"));
    Knopf(w, "&Stop Realtime")->click();  // the settings are locked while it runs
    Knopf(w, "save")->click();
    EXPECT_FALSE(readFile("PL_Para2.dat").empty());
}

TEST_F(VudiFensterTest, ProfitCurveGridButtonsSetsAndBigChart)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    QTimer schliessen;  // the notices are modal: close each one as it opens
    QObject::connect(&schliessen, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    schliessen.start(20);
    QWidget* w = ZeigeVudiFenster(3);
    ASSERT_NE(w, nullptr);
    PLParaDaten d = Grundsatz();
    VudiFensterSetze(3, d);
    VudiFensterRechnen(3, 0);
    VudiFensterRechnen(3, 1);
    // The profit boxes hold pictures after the single run.
    int bilder = 0;
    for (auto* l : w->findChildren<QLabel*>())
        if (!l->pixmap().isNull() && l->height() == 110)
            ++bilder;
    EXPECT_EQ(bilder, 2);
    // "Merken" writes the current set, "&Laden" of a missing file says so.
    Knopf(w, "Merken")->click();
    EXPECT_EQ(SatzAnzahl("PL_Satz3.dat"), 1);
    EXPECT_EQ(hinweise.back(), "Der Parametersatz wurde gesichert!");
    const auto satzListe = w->findChildren<QComboBox*>();
    for (auto* c : satzListe)
        if (c->count() == 51 && c->itemText(0) == "PL_Satz3.dat")
            c->setCurrentIndex(5);
    Knopf(w, "&Laden")->click();
    EXPECT_EQ(hinweise.back(), "Die gewünschte Datei existiert nicht!");
    // "Reset" fills the grid.
    Knopf(w, "Reset")->click();
    Knopf(w, "save")->click();
    PLParaDaten g;
    ASSERT_TRUE(LiesParaDatei("PL_Para3.dat", g));
    EXPECT_EQ(g.Raster[9][0], "23");
    EXPECT_EQ(g.Raster[13][1], "3");
    EXPECT_EQ(g.Raster[20][2], "1");
    // System 2 fixes rows 2 and 3; system 1 afterwards keeps them.
    for (auto* c : w->findChildren<QComboBox*>())
        if (c->count() == 3 && c->itemText(1).startsWith("System 2"))
            c->setCurrentIndex(1);
    for (auto* c : w->findChildren<QComboBox*>())
        if (c->count() == 3 && c->itemText(1).startsWith("System 2"))
            c->setCurrentIndex(0);
    Knopf(w, "save")->click();
    ASSERT_TRUE(LiesParaDatei("PL_Para3.dat", g));
    EXPECT_EQ(g.Raster[2], (std::array<std::string, 3>{"5", "5", "1"}));
    EXPECT_EQ(g.Raster[3], (std::array<std::string, 3>{"3", "3", "1"}));
    EXPECT_EQ(g.System, 1);
    // "BIG" sends the chart to the enlarged window; the large layout hides the lists.
    Knopf(w, "BIG")->click();
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->toolTip() == "Chart neu aufbauen")
            b->click();
    QWidget* pl = nullptr;
    for (auto* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == "PL-Chart")
            pl = t;
    ASSERT_NE(pl, nullptr);
    bool bild = false;
    for (auto* l : pl->findChildren<QLabel*>())
        bild = bild || !l->pixmap().isNull();
    EXPECT_TRUE(bild);
    if (const char* ordner = std::getenv("VUDI_SHOTS")) {
        pl->resize(1000, 600);
        auto* protokoll = w->findChild<QListWidget*>("WLList2");
        const auto treffer = protokoll->findItems("START 270224", Qt::MatchExactly);
        if (!treffer.empty()) {
            protokoll->setCurrentItem(treffer[0]);
            VudiFensterRechnen(3, 2);
        }
        QApplication::processEvents();
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->toolTip() == "Chart neu aufbauen")
                b->click();
        QApplication::processEvents();
        pl->grab().save(QString::fromStdString(std::string(ordner) + "/vudi_plchart.png"));
        w->grab().save(QString::fromStdString(std::string(ordner) + "/vudi_fenster3.png"));
    }
    Knopf(w, "Groß/Klein")->click();
    EXPECT_FALSE(w->findChild<QListWidget*>("WLList1")->isVisible());
    Knopf(w, "Groß/Klein")->click();
    EXPECT_TRUE(w->findChild<QListWidget*>("WLList1")->isVisible());
    // "Test" without the order module logs the signal and says so; "&Glatt!" without a linked
    // trade module names the Trade-ID.
    Knopf(w, "Test")->click();
    EXPECT_EQ(hinweise.back(), "Bitte zuerst Kelvaron starten!");
    bool testZeile = false;
    for (auto* c : w->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            testZeile = testZeile || c->itemText(i).contains(" Test:O=L/XS;L=") && c->itemText(i).contains(";Q=VUDI3;T=");
    EXPECT_TRUE(testZeile);
    Knopf(w, "&Glatt!")->click();
    EXPECT_EQ(hinweise.back(), "VUDI ist momentan kein Handelsmodul zugeordnet - bitte Trade-ID überprüfen!");
    // "&Edit" opens the line editor on the window's line file.
    Knopf(w, "&Edit")->click();
    QWidget* ed = nullptr;
    for (auto* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == "Handlungs-Linien bearbeiten" && t->isVisible())
            ed = t;
    ASSERT_NE(ed, nullptr);
    ASSERT_NE(ed->findChild<QListWidget*>(), nullptr);
    EXPECT_GT(ed->findChild<QListWidget*>()->count(), 0);
    if (const char* ordner = std::getenv("VUDI_SHOTS"))
        ed->grab().save(QString::fromStdString(std::string(ordner) + "/vudi_linieneditor.png"));
    ed->close();
    // The scheduler reaches the open window.
    ASSERT_TRUE(static_cast<bool>(tix::prio_hooks::LinienSystemOffen));
    EXPECT_TRUE(tix::prio_hooks::LinienSystemOffen(3));
    EXPECT_EQ(static_cast<int16_t>(core::Val(tix::prio_hooks::VudiCombo2(3))), wp);
    tix::SetHinweisHook(nullptr);
    SchliesseVudiFenster(3);
    EXPECT_FALSE(tix::prio_hooks::LinienSystemOffen(3));
}

TEST_F(VudiFensterTest, PLChartLayoutAndAnalysisWindow)
{
    for (auto [w, h] : {std::pair{1000, 650}, std::pair{300, 200}}) {
        const PLChartMasse m = PLChartLayout(w, h, 40, 30);
        EXPECT_EQ(m.P1Breite + 40, w);
        EXPECT_EQ(m.P1Hoehe + 30, h);
        EXPECT_EQ(m.P3Oben, h - 30);
        EXPECT_EQ(m.P2Hoehe, m.P1Hoehe);
    }
    EXPECT_TRUE(CsvDateien(".").empty());
    writeFile("a.csv", "x");
    writeFile("b.csv", "y");
    EXPECT_EQ(CsvDateien(".").size(), 2u);
    static std::string namen[51];
    RegistriereVudi(namen);
    ASSERT_TRUE(tix::menue_ziele::Rufe("VudiAnalyse", 0));
    QWidget* a = nullptr;
    for (auto* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == "VUDI Analyse" && t->isVisible())
            a = t;
    ASSERT_NE(a, nullptr);
    if (const char* ordner = std::getenv("VUDI_SHOTS"))
        a->grab().save(QString::fromStdString(std::string(ordner) + "/vudi_analyse.png"));
    auto* combo = a->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 1);  // the last entry
    QStringList texte;
    for (auto* c : a->findChildren<QCheckBox*>())
        texte << c->text();
    EXPECT_TRUE(texte.contains("Freitag"));
    EXPECT_TRUE(texte.contains(" 4.signal"));
    EXPECT_TRUE(texte.contains(" 0.Aktionslinie"));
    EXPECT_TRUE(texte.contains(" 5.Aktionslinie"));
}

}  // namespace

namespace {

using namespace vudi;

TEST(VudiKopie, LinesJoinedByCrLfWithoutTrailingOne)
{
    EXPECT_EQ(KopieText({}), "");
    EXPECT_EQ(KopieText({"a"}), "a");
    EXPECT_EQ(KopieText({"START 270224", "", "10:15 K"}), "START 270224\r\n\r\n10:15 K");
}

TEST_F(VudiFensterTest, DetailsCsvListCopyViewAndListToFiles)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    QWidget* w = ZeigeVudiFenster(4);
    ASSERT_NE(w, nullptr);
    PLParaDaten d = Grundsatz();
    d.Raster[4][1] = "3";
    VudiFensterSetze(4, d);
    VudiFensterRechnen(4, 0);
    auto* l1 = w->findChild<QListWidget*>("WLList1");
    auto* l2 = w->findChild<QListWidget*>("WLList2");
    auto* l4 = w->findChild<QListWidget*>("WLList4");
    auto* l5 = w->findChild<QListWidget*>("WLList5");
    ASSERT_TRUE(l1 && l2 && l4 && l5);
    ASSERT_EQ(l1->count(), 2);
    // A click shows the set's details in place of the ranking; a click on them goes back.
    QPushButton* rechnen = Knopf(w, "Diesen Parametersatz durchrechnen und anzeigen");
    EXPECT_FALSE(rechnen->isVisible());
    l1->setCurrentRow(1);
    emit l1->itemClicked(l1->item(1));
    EXPECT_TRUE(l4->isVisible());
    EXPECT_FALSE(l1->isVisible());
    EXPECT_TRUE(rechnen->isVisible());
    const PLSatz satz = LiesSatzAusDatei("PL_Result4.dat", SatzNrAusZeile(l1->item(1)->text().toStdString()));
    const auto details = DetailZeilen(satz);
    ASSERT_EQ(l4->count(), static_cast<int>(details.size()));
    EXPECT_EQ(l4->item(0)->text().toStdString(), details[0]);
    emit l4->itemClicked(l4->item(0));
    EXPECT_FALSE(l4->isVisible());
    EXPECT_TRUE(l1->isVisible());
    // The button takes the chosen set (an S1 run that fills both trade lists) and returns.
    emit l1->itemClicked(l1->item(1));
    rechnen->click();
    EXPECT_TRUE(l1->isVisible());
    EXPECT_FALSE(l4->isVisible());
    EXPECT_TRUE(l2->item(0)->text().startsWith("Satz: #"));
    EXPECT_EQ(SatzNrAusZeile(l2->item(0)->text().toStdString()), SatzNrAusZeile(l1->item(1)->text().toStdString()));
    ASSERT_GT(l5->count(), 0);
    EXPECT_TRUE(l5->item(0)->text().count(';') >= 10);
    EXPECT_TRUE(l2->isVisible());
    EXPECT_FALSE(l5->isVisible());
    // "CSV Liste" swaps protocol and CSV list.
    QCheckBox* csv = nullptr;
    for (auto* c : w->findChildren<QCheckBox*>())
        if (c->text() == "CSV Liste")
            csv = c;
    ASSERT_NE(csv, nullptr);
    csv->setChecked(true);
    EXPECT_TRUE(l5->isVisible());
    EXPECT_FALSE(l2->isVisible());
    emit l5->itemClicked(l5->item(0));
    EXPECT_EQ(l5->toolTip(), l5->item(0)->text());
    csv->setChecked(false);
    EXPECT_TRUE(l2->isVisible());
    // The copy view holds the protocol joined by CR LF; a second press hides it.
    auto* kopie = w->findChild<QPlainTextEdit*>();
    ASSERT_NE(kopie, nullptr);
    Knopf(w, "Kopieransicht")->click();
    ASSERT_TRUE(kopie->isVisible());
    const QStringList zeilen = kopie->toPlainText().split(QRegularExpression("\r?\n"));
    EXPECT_EQ(zeilen.size(), l2->count());
    EXPECT_EQ(zeilen.front(), l2->item(0)->text());
    EXPECT_EQ(zeilen.back(), l2->item(l2->count() - 1)->text());
    Knopf(w, "Kopieransicht")->click();
    EXPECT_FALSE(kopie->isVisible());
    // "Liste -> Datei": the protocol and both CSV files of the trade list.
    std::vector<std::string> csvZeilen;
    for (int i = 0; i < l5->count(); ++i)
        csvZeilen.push_back(l5->item(i)->text().toStdString());
    Knopf(w, "Liste -> Datei")->click();
    const std::vector<std::string> protokoll = core::ReadLines("PL_Trades4.txt");
    ASSERT_EQ(static_cast<int>(protokoll.size()), l2->count());
    EXPECT_EQ(protokoll[0], l2->item(0)->text().toStdString());
    EXPECT_EQ(core::ReadLines("PL_Result4.csv"), ResultCsv(csvZeilen));
    EXPECT_EQ(core::ReadLines("PL_GResult4.csv"), GResultCsv(csvZeilen));
    EXPECT_GT(core::ReadLines("PL_GResult4.csv").size(), 1u);
    EXPECT_EQ(SatzAnzahl("PL_Result4.dat"), 2);  // the record file is not touched
    // Double clicks empty the lists.
    emit l5->itemDoubleClicked(l5->item(0));
    EXPECT_EQ(l5->count(), 0);
    emit l2->itemDoubleClicked(l2->item(0));
    EXPECT_EQ(l2->count(), 0);
    SchliesseVudiFenster(4);
}

// The window's last parameter file is the screen setup's value: closing stores it there,
// opening preselects it (and a name not in the folder comes first).
// The window fits a 1600 x 1000 screen, maximised or not: its columns scroll, and the
// parameter file buttons stay within reach; no button shows a control's name.
TEST_F(VudiFensterTest, TheWindowFitsTheScreenAndItsButtonsHaveCaptions)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    QWidget* w = ZeigeVudiFenster(6);
    ASSERT_NE(w, nullptr);
    const QRect platz = w->screen()->availableGeometry();
    EXPECT_LE(w->width(), platz.width());
    EXPECT_LE(w->height(), platz.height());
    w->resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(1600, 1000));
    auto* rollen = w->findChild<QScrollArea*>();
    ASSERT_NE(rollen, nullptr);
    for (const char* t : {"save", "load", "Liste -> Datei", "Export"}) {
        QPushButton* k = Knopf(w, t);
        ASSERT_NE(k, nullptr) << t;
        rollen->ensureWidgetVisible(k);
        QApplication::processEvents();
        const QRect r(k->mapTo(w, QPoint(0, 0)), k->size());
        EXPECT_TRUE(w->rect().contains(r)) << t;
    }
    const QRegularExpression steuername("^(WL)?Command[0-9]+$");
    for (QPushButton* k : w->findChildren<QPushButton*>()) EXPECT_FALSE(steuername.match(k->text()).hasMatch()) << k->text().toStdString();
    w->close();
}

TEST_F(VudiFensterTest, LastParameterFileLivesInTheScreenSetup)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    auto paraListe = [](QWidget* w) -> QComboBox* {
        for (auto* c : w->findChildren<QComboBox*>())
            if (c->findText("PL_Para5_1.dat") >= 0)
                return c;
        return nullptr;
    };
    tix::VudiParameter[5] = "Eigene.dat";
    QWidget* w = ZeigeVudiFenster(5);
    ASSERT_NE(w, nullptr);
    QComboBox* combo = paraListe(w);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Eigene.dat");
    EXPECT_EQ(combo->itemText(0), "Eigene.dat");
    combo->setEditText("PL_Para5_9.dat");
    SchliesseVudiFenster(5);
    EXPECT_EQ(tix::VudiParameter[5], "PL_Para5_9.dat");
    w = ZeigeVudiFenster(5);
    combo = paraListe(w);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "PL_Para5_9.dat");
    EXPECT_EQ(combo->itemText(0), "PL_Para5.dat");
    SchliesseVudiFenster(5);
    tix::VudiParameter[5].clear();
}

// After the export added a security: "form_init" runs and the new-security flags are cleared
// over the new table size.
TEST_F(VudiFensterTest, TheOrderFormPaintsTheModuleStripAndAssignsTheModule)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    QWidget* w = ZeigeVudiFenster(4);
    ASSERT_NE(w, nullptr);
    tix::DimensioniereHandelsmodule(2);
    tix::OrderZahl = 0;
    tix::HandelsmodulSatz& h = tix::Handelsmodule[2];
    h.TradeID = "VUDI4", h.Status = 0, h.IstKon = 0, h.OrdNr = 0;
    tix::ModulMarkenMaler().ZeigModulStatus(2);
    QLabel* position = nullptr;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == "K:keine") position = l;
    ASSERT_NE(position, nullptr);
    EXPECT_NE(position->styleSheet().indexOf("rgb(255,255,0)"), -1);
    // "&Glatt!" closes the module the order form assigned, even after its TradeID changed.
    h.TradeID = "ANDERS";
    std::vector<std::string> fragen, hinweise;
    tix::SetFrageHook([&](const std::string& t, int32_t, int16_t) {
        fragen.push_back(t);
        return tix::kAntwortNein;
    });
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "&Glatt!") b->click();
    EXPECT_EQ(fragen, std::vector<std::string>{"Soll dieses Modul sofort glattgestellt werden?"});
    for (const std::string& t : hinweise)
        EXPECT_EQ(t.find("kein Handelsmodul"), std::string::npos) << t;
    tix::SetFrageHook(nullptr);
    tix::SetHinweisHook(nullptr);
    tix::VudiMarken = {};
    tix::DimensioniereHandelsmodule(0);
    SchliesseVudiFenster(4);
}

TEST(VudiNeuesWP, MenusRefreshedAndFlagsResized)
{
    int gerufen = 0;
    tix::menue_ziele::Setze("form_init", [&](int16_t, int16_t, int16_t) { ++gerufen; });
    const int16_t vorher = tix::WPAnzahl[1];
    tix::WPAnzahl[1] = 7;
    tix::NeuWP.assign(3, 1);
    NachNeuemWP();
    EXPECT_EQ(gerufen, 1);
    EXPECT_EQ(tix::NeuWP, std::vector<int16_t>(8, 0));
    tix::menue_ziele::Setze("form_init", nullptr);
    tix::WPAnzahl[1] = vorher;
}

}  // namespace
