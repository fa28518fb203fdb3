#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>

#include <QApplication>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QLineEdit>
#include <map>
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
#include "systems/vudi/vudi_gvchart.h"
#include "core/testing/event_wait.h"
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
            testZeile = testZeile || (c->itemText(i).contains(" Test:O=L/XS;L=") && c->itemText(i).contains(";Q=VUDI3;T="));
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

namespace {
// The controls a user works with, where they stand in the window while visible.
std::map<QWidget*, QPoint> Orte(QWidget* w)
{
    std::map<QWidget*, QPoint> orte;
    for (QWidget* k : w->findChildren<QWidget*>())
        if (k->isVisible() && (qobject_cast<QAbstractButton*>(k) || qobject_cast<QComboBox*>(k) ||
                               qobject_cast<QLineEdit*>(k) || qobject_cast<QListWidget*>(k)))
            orte[k] = k->mapTo(w, QPoint(0, 0));
    return orte;
}

// A drag on the box from x (its own coordinates) by dx pixels with the left button.
void Ziehe(QWidget* box, int x, int dx)
{
    const QPointF von(x, box->height() / 2.0), nach(x + dx, box->height() / 2.0);
    const QPointF global = box->mapToGlobal(von);
    QMouseEvent druck(QEvent::MouseButtonPress, von, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &druck);
    QMouseEvent zug(QEvent::MouseMove, nach, global + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &zug);
    QMouseEvent los(QEvent::MouseButtonRelease, nach, global + QPointF(dx, 0), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &los);
}
}  // namespace

// On a 1600 x 1000 screen the window opens inside it with nothing to scroll: every command lies
// in the window with its whole caption, no button shows a control's name, and the controls keep
// their places when status texts appear and when the window goes to real time and back.
TEST_F(VudiFensterTest, EveryCommandIsInTheWindowOnTheScreenAndNothingJumps)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    QWidget* w = ZeigeVudiFenster(6);
    ASSERT_NE(w, nullptr);
    const QRect bild = w->screen()->availableGeometry();
    vxtest::WarteBis([&] { return w->frameGeometry() != w->geometry() && bild.contains(w->frameGeometry()); });
    // The chart boxes' pictures follow the layout once it has settled.
    auto* pp1 = w->findChild<QLabel*>("Pp1");
    ASSERT_NE(pp1, nullptr);
    vxtest::WarteBis([&] { return pp1->pixmap().width() == pp1->width(); });
    EXPECT_TRUE(bild.contains(w->frameGeometry())) << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    EXPECT_EQ(w->findChild<QScrollArea*>(), nullptr);
    const auto imFenster = [&] {
        for (const auto& [k, ort] : Orte(w)) {
            const QString text = qobject_cast<QAbstractButton*>(k) ? qobject_cast<QAbstractButton*>(k)->text() : k->objectName();
            EXPECT_TRUE(w->rect().contains(QRect(ort, k->size()))) << text.toStdString();
            // A caption is whole when the button is wider than its text, a check box's beside its box.
            if (qobject_cast<QPushButton*>(k) && !text.isEmpty()) {
                EXPECT_GE(k->width(), k->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 6) << text.toStdString();
            } else if (qobject_cast<QAbstractButton*>(k) && !text.isEmpty()) {
                EXPECT_GE(k->width(), k->minimumSizeHint().width()) << text.toStdString();
            }
        }
    };
    imFenster();
    for (const char* t : {"START", "save", "load", "Reset", "von=bis", "Liste -> Datei", "<- Parameter eintragen", "Export",
                          "> Datei", "Groß/Klein", "Parameter zeigen", "Realtime-Modus!", "Druck", "BIG"})
        EXPECT_TRUE(Knopf(w, t)->isVisible()) << t;
    bool ausfuehrlich = false;
    for (auto* c : w->findChildren<QCheckBox*>())
        ausfuehrlich = ausfuehrlich || (c->text() == "ausführlich" && c->isVisible());
    EXPECT_TRUE(ausfuehrlich);
    const QRegularExpression steuername("^(WL)?Command[0-9]+$");
    for (QPushButton* k : w->findChildren<QPushButton*>()) EXPECT_FALSE(steuername.match(k->text()).hasMatch()) << k->text().toStdString();

    const auto vorher = Orte(w);
    const QString lang = "Import VUDI_GV_VUDIFENSTER: 12345 von 67890 Zeilen gelesen, bitte warten ...";
    for (const char* name : {"Label21", "Label10", "Picture1"}) {
        ASSERT_NE(w->findChild<QLabel*>(name), nullptr) << name;
        w->findChild<QLabel*>(name)->setText(lang);
    }
    w->findChild<QComboBox*>("Combo10")->addItem(lang + lang);
    QApplication::processEvents();
    for (const auto& [k, ort] : Orte(w))
        if (vorher.count(k)) {
            EXPECT_EQ(ort, vorher.at(k)) << k->metaObject()->className() << " " << k->objectName().toStdString() << " "
                                         << (qobject_cast<QAbstractButton*>(k) ? qobject_cast<QAbstractButton*>(k)->text().toStdString() : "");
        }
    // Real time hides the grid's "to" and "step" columns and swaps buttons, and back.
    for (const char* t : {"Realtime-Modus!", "zur.->Optimierung"}) {
        Knopf(w, t)->click();
        QApplication::processEvents();
        for (const auto& [k, ort] : Orte(w))
            if (vorher.count(k)) {
                EXPECT_EQ(ort, vorher.at(k)) << t << " " << k->metaObject()->className() << " "
                                             << (qobject_cast<QAbstractButton*>(k) ? qobject_cast<QAbstractButton*>(k)->text().toStdString() : "");
            }
        imFenster();
    }
    w->close();
}

// The signal box above the chart moves the column borders: dragged from its left end it moves
// the left column's border while the results' right edge stays, dragged from its right part the
// border between the results and the right part, whose chart is drawn anew at its new width. No
// column is squeezed below its least width, and another button drags nothing.
TEST_F(VudiFensterTest, DraggingTheSignalBoxMovesTheColumnBorders)
{
    static std::string namen[51];
    RegistriereVudi(namen);
    QWidget* w = ZeigeVudiFenster(7);
    ASSERT_NE(w, nullptr);
    VudiFensterSetze(7, Grundsatz());
    VudiFensterRechnen(7, 0);
    VudiFensterRechnen(7, 1);
    auto* protokoll = w->findChild<QListWidget*>("WLList2");
    const auto treffer = protokoll->findItems("START 270224", Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    protokoll->setCurrentItem(treffer[0]);
    VudiFensterRechnen(7, 2);
    auto* box = w->findChild<QLabel*>("Picture1");
    auto* pp1 = w->findChild<QLabel*>("Pp1");
    QWidget* fr1 = w->findChild<QWidget*>("Fr1");
    QWidget* fr4 = w->findChild<QWidget*>("Fr4");
    QWidget* fr5 = w->findChild<QWidget*>("Fr5");
    ASSERT_TRUE(box && pp1 && fr1 && fr4 && fr5);
    EXPECT_EQ(box->cursor().shape(), Qt::SplitHCursor);
    vxtest::WarteBis([&] { return pp1->pixmap().width() == pp1->width(); });
    const auto links = [&](QWidget* x) { return x->mapTo(w, QPoint(0, 0)).x(); };
    const auto rechts = [&](QWidget* x) { return links(x) + x->width(); };
    const int b1 = fr1->width(), l4 = links(fr4), r4 = rechts(fr4), b5 = fr5->width(), p = pp1->width();

    Ziehe(box, 5, 60);
    // The columns are laid out anew once the event loop runs.
    vxtest::WarteBis([&] { return fr1->width() == b1 + 60 && links(fr4) == l4 + 60; });
    EXPECT_EQ(fr1->width(), b1 + 60);
    EXPECT_EQ(rechts(fr4), r4);
    EXPECT_EQ(fr5->width(), b5);

    Ziehe(box, box->width() - 5, -80);
    vxtest::WarteBis([&] { return fr5->width() == b5 + 80 && pp1->pixmap().width() == pp1->width(); });
    EXPECT_EQ(links(fr4), l4 + 60);
    EXPECT_EQ(rechts(fr4), r4 - 80);
    EXPECT_EQ(fr5->width(), b5 + 80);
    EXPECT_EQ(pp1->width(), p + 80);
    EXPECT_EQ(pp1->pixmap().width(), pp1->width());  // the day's chart at the new width
    EXPECT_EQ(fr1->width(), b1 + 60);

    // Far to the left: the left column stops at its least width, the results keep their edge.
    Ziehe(box, 5, -2000);
    QApplication::processEvents();
    EXPECT_GE(fr1->width(), 40);
    EXPECT_LT(fr1->width(), b1);
    EXPECT_EQ(rechts(fr4), r4 - 80);
    // A press in the middle of the box moves nothing.
    Ziehe(box, box->width() / 2, 50);
    QApplication::processEvents();
    EXPECT_EQ(rechts(fr4), r4 - 80);
    // The right button moves nothing.
    const int jetzt = fr1->width();
    const QPointF a(5, 5);
    QMouseEvent druck(QEvent::MouseButtonPress, a, box->mapToGlobal(a), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(box, &druck);
    QMouseEvent zug(QEvent::MouseMove, a + QPointF(50, 0), box->mapToGlobal(a) + QPointF(50, 0), Qt::NoButton,
                    Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(box, &zug);
    QApplication::processEvents();
    EXPECT_EQ(fr1->width(), jetzt);
    w->close();
}

TEST(VudiSpaltenLogik, ModeByThePressAndWidthsWithinTheirLeastWidths)
{
    // A box of 400 pixels for a window of 1600: the left column 300 wide, the graph from 1100.
    EXPECT_EQ(Ziehmodus(0, 400, 1600, 300, 1100), 1);
    EXPECT_EQ(Ziehmodus(75, 400, 1600, 300, 1100), 1);
    EXPECT_EQ(Ziehmodus(76, 400, 1600, 300, 1100), 0);
    EXPECT_EQ(Ziehmodus(274, 400, 1600, 300, 1100), 0);
    EXPECT_EQ(Ziehmodus(275, 400, 1600, 300, 1100), 2);
    EXPECT_EQ(Ziehmodus(50, 400, 1600, 300, 100), 2);  // both hold: the right part wins
    EXPECT_EQ(Ziehmodus(50, 0, 1600, 300, 1100), 0);
    const VudiSpalten start{300, 500, 800}, mindest{60, 60, 300};
    struct Fall {
        int16_t modus;
        int dx;
        VudiSpalten erwartet;
    };
    const Fall faelle[] = {
        {1, 40, {340, 460, 800}},   // the results' right edge stays
        {1, -500, {60, 740, 800}},  // the left column stops at its least width
        {1, 900, {740, 60, 800}},   // the results stop at theirs
        {2, -100, {300, 400, 900}}, // the results and the right part share their width
        {2, 900, {300, 1000, 300}}, // the right part keeps its least width
        {0, 100, {300, 500, 800}},
    };
    for (const Fall& f : faelle) {
        const VudiSpalten s = SpaltenGezogen(start, f.modus, f.dx, mindest);
        EXPECT_EQ(s.Links, f.erwartet.Links) << f.modus << " " << f.dx;
        EXPECT_EQ(s.Mitte, f.erwartet.Mitte) << f.modus << " " << f.dx;
        EXPECT_EQ(s.Rechts, f.erwartet.Rechts) << f.modus << " " << f.dx;
    }
}

// The window's last parameter file is the screen setup's value: closing stores it there,
// opening preselects it (and a name not in the folder comes first).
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
