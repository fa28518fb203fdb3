// What the real start wires: the menu entries, popup entries and key functions reach their
// windows and operations once tix::Main has run, without any test setting a hook.
#include "alarms/alarm_list.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/line_alarms.h"
#include "alarms/windows/alarm_windows.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "charts/mouse/keyhandler.h"
#include "charts/windows/window_arrangement.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/startup_tables.h"
#include "data/securities/stamm_satz.h"
#include "data/quotes/quote_row.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "mainwindow/lists/list_window.h"
#include "realtime/tick_intake.h"
#include "mainwindow/main_form.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/menu_tree.h"
#include "tixmain/start/program_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class StartWiringTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        });
        for (const char* name : {"EINS", "ZWEI"}) {
            const int16_t wp = NeuesWertpapier(name);
            tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker = std::string(name) + "T";
            tix::schreib_ordner(wp);
        }
        vxtest::ResetQuoteStorage();
        writeFile("system.dat", "0\r\n");
        writeFile("qvbootX1.dat", "1\r\n");
        tix::Kommandozeile = "STOP";
        ASSERT_TRUE(tix::Main());
        // The short settings file ends before the line that takes the command line's STOP: the
        // retrieval, which starts on the first idle pass, is kept out of the entries' answers.
        tix::Startautomatik = 0;
        hinweise.clear();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != tix::Hauptfenster() && w->isVisible()) w->close();
        if (tix::MainForm* f = tix::Hauptfenster()) {
            QObject::disconnect(f, &QObject::destroyed, qApp, nullptr);
            delete f;
        }
        tix::SetHauptfenster(nullptr);
        tix::SetHinweisHook({});
        tix::ResetTcpServer();
        tix::ResetGrafikTabelle();
        QuoteFolderTest::TearDown();
    }
    static QWidget* sichtbar(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && (w->objectName() == name || (w->isWindow() && w->windowTitle() == name))) return w;
        return nullptr;
    }
    static void objekt(const std::string& schluessel, const std::string& text)
    {
        tix::Ge_add(0, 0, 0, 0, 0, 0, 1, 2, kMontag, 100, kMontag + 1, 101, text, schluessel, 1, 0, 0, 0);
    }
    std::vector<std::string> hinweise;
};

// "Linien bearbeiten" from the menu and from key function 36 opens the object list while an
// object is stored; without one the menu says so.
TEST_F(StartWiringTest, TheObjectListOpensFromTheMenuAndFromItsKey)
{
    tix::MenueKlick("m4_14", -1);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Es sind noch keine Linien gespeichert !");

    objekt("EINST", "Linie");
    hinweise.clear();
    tix::MenueKlick("m4_14", -1);
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    QWidget* liste = sichtbar("ge_list");
    ASSERT_NE(liste, nullptr);
    liste->close();
    QApplication::processEvents();

    tix::Funktion(36, 0);
    EXPECT_NE(sichtbar("ge_list"), nullptr);
}

// Every key function that opens a window of another part has a step after the start, and
// function 49 draws pivot lines.
TEST_F(StartWiringTest, EveryKeyFunctionOfAnotherPartIsServed)
{
    for (int16_t f : tix::taste_hooks::FensterFunktionen()) EXPECT_TRUE(tix::taste_hooks::Bedient(f)) << f;
    EXPECT_TRUE(tix::taste_hooks::pivot_texte);
}

// "Systemalarmfenster groß" (key function 50): with no line alarm fired there is no alarm window
// and the key shows nothing; once the price broke through a line, the alarm list the user
// minimised comes back to its normal size.
TEST_F(StartWiringTest, TheSystemAlarmKeyBringsTheFiredAlarmListBackToNormal)
{
    const auto offen = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
        return n;
    };
    const int vorher = offen();
    tix::Keyhandler(0, 0, -50);
    QApplication::processEvents();
    EXPECT_EQ(tix::LinienalarmOffen, 0);
    EXPECT_EQ(offen(), vorher);

    // A line at 100 with a downward alarm, the live price of its security at 99: a break.
    objekt("EINST", "Linie");
    tix::GrafikSatz& g = tix::GrafikTabelle[static_cast<std::size_t>(tix::GeAnzahl)];
    g.AlarmBits = 1;
    g.AlarmSeite = 1;
    tix::KurszeilenTabelle.resize(std::max<std::size_t>(tix::KurszeilenTabelle.size(), 2));
    tix::KurszeilenTabelle[1].Last = 99;
    tix::ChartFenster[1].WP = 1;
    tix::LinienAlarmeLive& alarme = tix::LinienAlarmeInstanz();
    alarme.Einrichten(1, 1);
    tix::SichtbaresObjekt o;
    o.fenster = 1;
    o.index = tix::GeAnzahl;
    o.satz = &g;
    o.x1 = 0, o.y1 = 100, o.x2 = 10, o.y2 = 100, o.xJetzt = 5;
    alarme.Pruefen(o);
    QApplication::processEvents();
    ASSERT_EQ(tix::LinienalarmOffen, 1);
    tix::Linienalarm& fenster = tix::LinienalarmFenster();
    ASSERT_TRUE(fenster.isVisible());
    ASSERT_GE(fenster.List1->count(), 1);

    fenster.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(fenster.isMinimized());
    tix::Keyhandler(0, 0, -50);
    QApplication::processEvents();
    EXPECT_FALSE(fenster.isMinimized());
    EXPECT_TRUE(fenster.isVisible());
}

// The nine deletions of "Linien,Texte" can be used once the start has run.
TEST_F(StartWiringTest, TheLineDeletionsOfTheEditMenuAreEnabled)
{
    int gefunden = 0;
    for (const tix::MenuPunkt& p : tix::Menuebaum()) {
        if (p.eltern != "m4_00" || p.name == "m4_14") continue;
        ++gefunden;
        EXPECT_TRUE(tix::MenueBenutzbar(p)) << p.name << " " << p.ziel;
    }
    EXPECT_GE(gefunden, 12);
}

// "Alle Depotlinien löschen" removes the marks of every depot ("D:", "D1:" .. "D10:") and keeps
// texts that only begin with a D.
TEST_F(StartWiringTest, AllDepotLinesGoWithTheirDepotNumbers)
{
    for (const char* t : {"D:alt", "D1:Long 5 100", "D9:Short 2 80", "D10:Long 1 50", "Dax-Marke", "Linie"})
        objekt("EINST", t);
    tix::MenueKlick("m4_21", -1);
    std::vector<std::string> rest;
    for (int32_t i = 1; i <= tix::GeAnzahl; ++i) rest.push_back(tix::GrafikTabelle[static_cast<std::size_t>(i)].Text);
    EXPECT_EQ(rest, (std::vector<std::string>{"Dax-Marke", "Linie"}));
}

// Chart popup "&Vuzi Datenexport" asks the next paint of the chart for its data grid.
TEST_F(StartWiringTest, TheDataExportOfTheChartPopupIsRequested)
{
    tix::DatenExportAn = 0;
    tix::DatenExportDatei = "alt.lod";
    tix::m_cp1_Click(17);
    EXPECT_EQ(tix::DatenExportAn, 1);
    EXPECT_EQ(tix::DatenExportDatei, "");
    tix::DatenExportAn = 0;
}

// Chart popup "&Datenimport" opens the history download with the chart's security chosen; a
// Ctrl-click adds a second one and the tick job then asks for both.
TEST_F(StartWiringTest, TheDataImportOfTheChartPopupChoosesTheChartsSecurity)
{
    tix::WPTabelle[1].LorbaneTicker = "EINS";
    tix::WPTabelle[2].LorbaneTicker = "ZWEI";
    tix::Datenquelle = 0;
    tix::AktChart[0] = 1;
    tix::ChartFenster[1].WP = 2;
    tix::m_cp1_Click(15);
    auto* fenster = qobject_cast<tix::LorbaneImport*>(sichtbar("KZRW-Tickdatenimport"));
    ASSERT_NE(fenster, nullptr);
    QListWidget* liste = fenster->List1;
    ASSERT_GE(liste->count(), 2);
    EXPECT_FALSE(liste->item(0)->isSelected());
    EXPECT_TRUE(liste->item(1)->isSelected());

    const QPoint punkt = liste->visualItemRect(liste->item(0)).center();
    for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(art, punkt, liste->viewport()->mapToGlobal(punkt), Qt::LeftButton,
                      art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(liste->viewport(), &e);
    }
    EXPECT_TRUE(liste->item(0)->isSelected());
    EXPECT_TRUE(liste->item(1)->isSelected());
    fenster->Logik().Starten = [](const std::vector<std::string>&) { return true; };
    fenster->Logik().HistoryLaeuft = [] { return true; };
    for (auto* knopf : fenster->findChildren<QPushButton*>())
        if (knopf->text() == "Tickdaten für selektierte Wertpapiere abrufen") knopf->click();
    const std::string job = readFile("qvlorhis.mkt");
    EXPECT_NE(job.find("EINS\\"), std::string::npos) << job;
    EXPECT_NE(job.find("ZWEI\\"), std::string::npos) << job;
    fenster->close();
}

// "Fenster anordnen" places the quote lists under the charts.
TEST_F(StartWiringTest, ArrangingMovesTheQuoteLists)
{
    tix::ZeigeListe(0);
    tix::MainList* liste = tix::ListenFenster(0);
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    QWidget* rahmen = liste->window();
    rahmen->move(400, 7);
    const QPoint vorher = rahmen->pos();
    tix::Funktion(37, 0);
    EXPECT_NE(rahmen->pos(), vorher);
    // Under the charts, at the left edge of the chart area.
    QMdiArea* bereich = tix::ChartBereich();
    ASSERT_NE(bereich, nullptr);
    const QPoint ecke = bereich->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(rahmen->frameGeometry().left(), ecke.x());
    EXPECT_GT(rahmen->frameGeometry().top(), ecke.y());
}

// "&Simulation 1" .. "&Simulation 4" and the key function "Simulation" open their replay window.
TEST_F(StartWiringTest, EachReplayEntryOpensItsOwnWindow)
{
    for (int16_t k = 1; k <= 4; ++k) {
        tix::MenueKlick("m72", k);
        EXPECT_NE(sichtbar(QStringLiteral("Simulation %1").arg(k)), nullptr) << k;
    }
    for (int16_t k = 1; k <= 4; ++k)
        if (QWidget* w = sichtbar(QStringLiteral("Simulation %1").arg(k))) w->close();
    QApplication::processEvents();
    tix::Funktion(153, 0);
    EXPECT_NE(sichtbar(QStringLiteral("Simulation 1")), nullptr);
}

// "&Kontrakt-Umstellung" opens the roll-over form; "&Kontraktumstellung nochmal abarbeiten"
// processes the switch file again, and says so when there is none.
TEST_F(StartWiringTest, TheContractRollOpensItsFormAndRunsAgain)
{
    const tix::MenuPunkt* punkt = tix::MenuEintrag("m4_29", -1);
    ASSERT_NE(punkt, nullptr);
    EXPECT_TRUE(tix::MenueBenutzbar(*punkt));
    QString titel;
    QTimer::singleShot(0, qApp, [&titel] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titel = w->windowTitle();
            w->close();
        }
    });
    tix::MenueKlick("m4_29", -1);
    EXPECT_EQ(titel, "Kontraktumstellung");

    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    titel.clear();
    tix::MenueKlick("m2_201", 1);
    tix::SetFrageHook({});
    EXPECT_EQ(titel, "");
    EXPECT_NE(std::find(hinweise.begin(), hinweise.end(), "Es ist keine Umstellungsdatei verfügbar"), hinweise.end());
}

// Menu targets the windows of the feeds and the tick editor register.
TEST_F(StartWiringTest, TheImportTheTickListAndTheServerWindowOpen)
{
    struct Fall {
        const char* ziel;
        const char* fenster;  // caption or object name of the window it opens
    };
    for (const Fall& f : {Fall{"LorbaneImport", "KZRW-Tickdatenimport"}, Fall{"WaveAutoOrderEdit", "Einstellungen Autoorder"}}) {
        SCOPED_TRACE(f.ziel);
        ASSERT_TRUE(tix::menue_ziele::Da(f.ziel));
        EXPECT_TRUE(tix::menue_ziele::Rufe(f.ziel));
        QWidget* w = sichtbar(f.fenster);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isWindow());
        w->close();
    }
    EXPECT_TRUE(tix::menue_ziele::Da("ZeigeTradeedit"));
    const tix::MenuPunkt* tickliste = tix::MenuEintrag("m2_31", -1);
    ASSERT_NE(tickliste, nullptr);
    EXPECT_TRUE(tix::MenueBenutzbar(*tickliste));
}

}  // namespace
