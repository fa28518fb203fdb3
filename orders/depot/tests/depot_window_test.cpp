/*
 * Drives the depot window and its quick view as a user would, finding the Qt widgets by object
 * name and comparing captions, list rows, globals and written files. A shared fixture puts two
 * securities and one saved position in place, and opening depot index 2 brings that position back
 * from disk. Questions, printer setup and focus changes go through replaceable hooks, so the tests
 * answer them without a person at the screen. The password window is different: it is fed by timed
 * key events that have to be queued before the depot is opened. Depot state is global, so setup
 * and teardown both reset it.
 */
#include "orders/depot/depot_lock.h"
#include "orders/depot/depot_table.h"
#include "orders/depot/windows/depot_windows.h"

#include "charts/chart_record.h"
#include "charts/setups/setup_globals.h"
#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/program_exit.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/testing/notice_capture.h"
#include "core/testing/program_folder_test.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "core/menu_targets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

namespace {

using namespace tix;

class DepotFensterTest : public vxtest::ProgramFolderTest {
protected:
    // The order matters: the base fixture first, then a clean depot state, the tables, the clock,
    // and last the saved position, which needs AktDepot set before it is written.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetDepot();
        DepotOffen = 0;
        DepotPasswortAktiv = 0;
        DepotPasswortOk = 0;
        // Dimension 3 leaves room for indexes 0 to 2. The securities used here sit at 1 and 2,
        // matching the count of 2 in WPAnzahl[0].
        DimensioniereWPTabellen(3);
        WPAnzahl[0] = 2;
        WPTicker[1] = WPTabelle[1].Ticker = "FDAX";
        WPTabelle[1].Bezeichnung = "DAX Future";
        WPTicker[2] = WPTabelle[2].Ticker = "FGBL";
        WPTabelle[2].Bezeichnung = "Bund Future";
        KurszeilenTabelle.assign(4, KurszeileSatz{});
        // A fixed clock makes date stamps predictable: a new entry gets "0206251430", that is 2
        // June 2025, 14:30, as day, month, year, hour and minute.
        core::clock::SetFixed(core::DateSerial(2025, 6, 2) + core::TimeSerial(14, 30, 0), 1000);
        // The tests reach the depot through menue_ziele, DepotEntladen and chart_hooks::Fokus.
        // TearDown clears all three, so the registration has to be repeated for every test.
        RegistriereDepot();
        // A fixture depot 3 with one entry.
        AktDepot = 2;
        DepotSatz s;
        s.Ticker = DepotFeld("FDAX", 13);
        s.Typ = "L";
        // These figures give the 500 that the tests expect: a long position earns (110 - 100) * 2
        // contracts * 25 per point = 500. Changing any of them changes the expected titles and
        // sums.
        s.Stueck = 2;
        s.Kaufkurs = 100;
        s.Wertkurs = 110;
        s.Kaufdatum = "0106251015";
        s.Wertdatum = "0206251430";
        s.Status = "0";
        s.Punktwert = 25;
        s.Bemerkung = DepotFeld("", 20);
        DepotAnzahl = 1;
        DepotTabelle[1] = s;
        SchreibDepot();
        // Drops the position from memory after it was written, so a test that sees it has really
        // loaded it from the file.
        ResetDepot();
    }
    void TearDown() override
    {
        // The window goes first, while the tables behind it are still filled. The hooks are
        // cleared afterwards because some hold references to local variables of a test body and
        // must not reach the next test.
        DepotSchliessen();
        menue_ziele::Reset();
        DepotEntladen = nullptr;
        chart_hooks::Fokus = nullptr;
        SetEingabeHook({});
        DepotDruckerEinrichten = nullptr;
        WPAnzahl[0] = 0;
        DimensioniereWPTabellen(0);
        KurszeilenTabelle.clear();
        DepotPasswortAktiv = 0;
        core::clock::UseSystem();
        ProgramFolderTest::TearDown();
    }
    QWidget* fenster() const { return DepotFensterWidget(); }
    // Gives nullptr when no child has both this type and this object name. The depot window must
    // be open, since the call goes straight through fenster().
    template <typename T>
    T* kind(const char* name) const
    {
        return fenster()->findChild<T*>(name);
    }
    void klick(const char* name) const
    {
        auto* k = kind<QPushButton>(name);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_NE(k, nullptr) << name;
        k->click();
    }
};

TEST_F(DepotFensterTest, OpensFromTheMenuAddsChangesAndSavesOnClose)
{
    ASSERT_TRUE(menue_ziele::Rufe("ZeigeDepot", 2));
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(DepotOffen, -1);
    auto* liste = kind<QListWidget>("List1");
    // One heading row, one entry and one sum row. The row number therefore equals the entry
    // number, and the sum row moves down by one with each added entry.
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(fenster()->windowTitle(), "Futures-Depot 3 Stand: 500");
    EXPECT_EQ(liste->item(2)->text(), "Summe Closed  0 Summe Opened  500");

    klick("Command1");  // "&Neueintrag"
    EXPECT_FALSE(kind<QWidget>("Frame3")->isVisibleTo(fenster()));
    kind<QLineEdit>("Text4")->setText("1");
    // The decimal comma is accepted as input: "120,5" is checked below as 120.5.
    kind<QLineEdit>("Text3")->setText("120,5");
    kind<QLineEdit>("Text11")->setText("121");
    kind<QLineEdit>("Text5")->setText("1000");
    kind<QLineEdit>("Text6")->setText("S");
    klick("Command5");  // "&OK"
    ASSERT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotTabelle[2].Kaufdatum, "0206251430");
    EXPECT_EQ(DepotTabelle[2].Kaufkurs, 120.5);
    EXPECT_EQ(DepotTabelle[2].WPNr, 1);
    EXPECT_EQ(liste->count(), 4);
    // The short loses (120.5 - 121) * 1 * 1000 = -500, which cancels the 500 of the saved long.
    EXPECT_EQ(liste->item(3)->text(), "Summe Closed  0 Summe Opened  0");  // 500 - 500

    // Change entry 2 to closed through a double click on its line.
    emit liste->itemDoubleClicked(liste->item(2));
    kind<QCheckBox>("Check1")->setChecked(true);
    klick("Command5");
    EXPECT_EQ(DepotTabelle[2].Status, "1");
    // Closing the entry moves its -500 into the closed sum, so the opened sum is back to the 500
    // of the long alone.
    EXPECT_EQ(liste->item(3)->text(), "Summe Closed -500 Summe Opened  500");

    fenster()->close();
    QApplication::processEvents();
    EXPECT_EQ(DepotOffen, 0);
    EXPECT_EQ(fenster(), nullptr);
    // Two records of 99 bytes each. The file name carries the index 2, while the window title
    // counts from one and says 3.
    EXPECT_EQ(readFile("depot2.rex").size(), 2u * 99);
}

// Numbers no position can have are refused with one notice: the entry keeps its values, the
// entry area stays open to put them right, and no caption, sum or record reads NAN or INF.
TEST_F(DepotFensterTest, ANewEntryRefusesNumbersNoPositionCanHave)
{
    vxtest::Hinweise h;
    std::vector<std::string>& hinweise = h.texte;
    ASSERT_TRUE(menue_ziele::Rufe("ZeigeDepot", 2));
    klick("Command1");  // "&Neueintrag"
    kind<QLineEdit>("Text4")->setText("1e40");
    kind<QLineEdit>("Text3")->setText("abc");
    kind<QLineEdit>("Text11")->setText("0,005");
    kind<QLineEdit>("Text5")->setText("1e39");
    kind<QLineEdit>("Text8")->setText("2");
    klick("Command5");  // "&OK"
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0],
              "Anzahl 1e40 ist zu groß (höchstens 1000000000) - der alte Wert 0 bleibt\n"
              "Kaufkurs abc ist keine Zahl - der alte Wert 0 bleibt\n"
              "Wertkurs 0.005 liegt zwischen 0 und 0.01 (das Laden löscht solche Einträge) - der alte Wert 0 bleibt\n"
              "Euro/Punkt 1e39 ist zu groß (höchstens 1000000000) - der alte Wert 0 bleibt");
    // The entry exists although four of its fields were refused. Each field is judged alone: the
    // refused ones stay 0, while the valid fee of 2 is taken.
    ASSERT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotTabelle[2].Stueck, 0);
    EXPECT_EQ(DepotTabelle[2].Punktwert, 0);
    EXPECT_EQ(DepotTabelle[2].Gebuehr, 2);
    EXPECT_EQ(fenster()->windowTitle(), "Futures-Depot 3 Stand: 500");
    EXPECT_TRUE(kind<QWidget>("Frame1")->isVisibleTo(fenster()));
    EXPECT_EQ(kind<QLineEdit>("Text4")->text(), " 0");
    // Put right, the entry is taken and the list comes back.
    kind<QLineEdit>("Text4")->setText("1");
    kind<QLineEdit>("Text3")->setText("120");
    kind<QLineEdit>("Text11")->setText("121");
    kind<QLineEdit>("Text5")->setText("25");
    klick("Command5");
    // The notices add up over the test, so a count still at 1 means the second OK raised none.
    EXPECT_EQ(hinweise.size(), 1u);
    EXPECT_TRUE(kind<QWidget>("Frame3")->isVisibleTo(fenster()));
    EXPECT_EQ(DepotTabelle[2].Stueck, 1);
    EXPECT_EQ(kind<QListWidget>("List1")->count(), 4);
    fenster()->close();
    QApplication::processEvents();
    // Reads the file again, so the checks below see what closing the window saved.
    LiesDepot();
    ASSERT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotTabelle[2].Kaufkurs, 120);
}

TEST_F(DepotFensterTest, PrintsOneJobPerCopyAndExitClosesTheDepot)
{
    ZeigeDepot(2);
    ASSERT_NE(fenster(), nullptr);
    SetEingabeHook([](const std::string& prompt, const std::string&, const std::string&) {
        EXPECT_EQ(prompt, "Wieviel Ausdrucke?");
        return std::string("2");
    });
    std::vector<std::string> dateien;
    // Called once per copy. The copy number goes into the file name, otherwise the second PDF
    // would overwrite the first.
    DepotDruckerEinrichten = [&](QPrinter& p, int kopie) {
        p.setOutputFormat(QPrinter::PdfFormat);
        const char* ordner = std::getenv("VX_SHOTS");
        dateien.push_back((ordner ? std::string(ordner) + "/" : folder()) + "druck" + std::to_string(kopie) + ".pdf");
        p.setOutputFileName(QString::fromStdString(dateien.back()));
    };
    klick("Command2");
    ASSERT_EQ(dateien.size(), 2u);
    for (const auto& d : dateien) EXPECT_GT(core::fs::FileSize(d), 500) << d;

    ASSERT_TRUE(DepotEntladen);
    DepotEntladen();
    EXPECT_EQ(DepotOffen, 0);
    EXPECT_EQ(fenster(), nullptr);
}

// The numbers the depot asks for: a count of copies or contracts it cannot use gets a notice and
// nothing is printed or split.
TEST_F(DepotFensterTest, CopiesAndSplitRefuseNumbersTheyCannotUse)
{
    vxtest::Hinweise h;
    std::vector<std::string>& hinweise = h.texte;
    ZeigeDepot(2);
    ASSERT_NE(fenster(), nullptr);
    int gedruckt = 0;
    DepotDruckerEinrichten = [&](QPrinter& p, int) {
        ++gedruckt;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(folder() + "druck.pdf"));
    };
    std::string antwort = "1e20";
    // The answer is captured by reference, so assigning antwort before a click changes what the
    // next question gets.
    SetEingabeHook([&](const std::string&, const std::string&, const std::string&) { return antwort; });
    klick("Command2");
    EXPECT_EQ(gedruckt, 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Wieviel Ausdrucke? 1e20 ist zu groß (höchstens 32767) - es wurde nichts gedruckt");
    // Row 1 is the saved entry with 2 contracts, as row 0 is the heading. Splitting off 1 later
    // creates entry 2 with 1 contract.
    kind<QListWidget>("List1")->setCurrentRow(1);
    // Beyond the range of a double, unlike 1e20 above, yet it must still be reported as too large.
    antwort = "1e400";
    klick("Command8");  // "&Split"
    EXPECT_EQ(DepotAnzahl, 1);
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_EQ(hinweise[1], "Wieviel Stück abtrennen? 1e400 ist zu groß (höchstens 1000000000) - es wurde nichts abgetrennt");
    antwort = "1";
    klick("Command8");
    EXPECT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotTabelle[2].Stueck, 1);
}

// Screens to look at: VX_SHOTS names a folder, the windows are saved there as PNG.
void bild(QWidget* w, const char* name)
{
    if (const char* ordner = std::getenv("VX_SHOTS")) {
        w->show();
        // Several rounds of event handling let layout and painting settle before the window is
        // grabbed.
        for (int k = 0; k < 20; ++k) QApplication::processEvents();
        w->grab().save(QString(ordner) + "/" + name + ".png");
    }
}

TEST_F(DepotFensterTest, QuickDepotFollowsTheActiveChart)
{
    ChartFenster[1].WP = 1;
    AktChart[0] = 1;
    // 4512.5 is exact in a float, so the later comparison with the purchase price can be for
    // equality.
    KurszeilenTabelle[1].Last = 4512.5f;
    ASSERT_TRUE(menue_ziele::Rufe("ZeigeDepot", 2));
    bild(fenster(), "depot");
    ASSERT_TRUE(menue_ziele::Rufe("QuickDepot"));
    QWidget* q = QuickDepotWidget();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(QuickDepotOffen, -1);
    EXPECT_EQ(q->windowTitle().trimmed(), "Quick-Depot FDAX");
    // A chart window of another security taking the focus turns the quick depot to it.
    ChartFenster[2].WP = 2;
    AktChart[0] = 2;
    ASSERT_TRUE(chart_hooks::Fokus);
    // The active chart is set before the hook is called, the state a real focus change would
    // leave.
    chart_hooks::Fokus(2);
    EXPECT_EQ(q->windowTitle().trimmed(), "Quick-Depot FGBL");
    AktChart[0] = 1;
    chart_hooks::Fokus(1);
    ChartFenster[2].WP = 0;
    EXPECT_EQ(q->windowTitle().trimmed(), "Quick-Depot FDAX");
    // The suffix of the Command1 and Text2 names is the entry number: 1 for the saved long, 2 for
    // the short opened next.
    ASSERT_NE(q->findChild<QPushButton*>("Command1_1"), nullptr);  // the fixture's long
    q->findChild<QPushButton*>("Command2_0")->click();              // a new short at 4512.5
    ASSERT_EQ(DepotAnzahl, 2);
    EXPECT_EQ(DepotTabelle[2].Kaufkurs, 4512.5);
    auto* knopf = q->findChild<QPushButton*>("Command1_2");
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), "CLOSE SHORT");
    auto* liste = kind<QListWidget>("List1");
    EXPECT_EQ(liste->count(), 4);  // the depot list was rebuilt
    bild(q, "quickdepot");
    q->findChild<QLineEdit*>("Text2_2")->setText("4500");
    knopf->click();
    EXPECT_EQ(DepotTabelle[2].Status, "1");
    EXPECT_EQ(DepotTabelle[2].Wertkurs, 4500);
    // Events have to run before the button of the closed entry is gone; knopf must not be used
    // after this.
    QApplication::processEvents();
    EXPECT_EQ(q->findChild<QPushButton*>("Command1_2"), nullptr);
    // Closing the depot closes the quick depot.
    fenster()->close();
    QApplication::processEvents();
    EXPECT_EQ(QuickDepotWidget(), nullptr);
    EXPECT_EQ(QuickDepotOffen, 0);
    // TearDown does not touch the chart globals, so the test puts them back itself.
    ChartFenster[1].WP = 0;
    AktChart[0] = 0;
}

// Types into the password window once it has read the password file.
void tippen(const std::string& text, bool enter)
{
    // ZeigeDepot waits while the password window is open, so the typing must be queued beforehand
    // and runs from that window's event loop. The text is captured by value because the caller's
    // string is gone by then.
    QTimer::singleShot(700, [text, enter] {
        QWidget* d = nullptr;
        QLabel* bild = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto* b = w->findChild<QLabel*>("Picture1")) {
                    d = w;
                    bild = b;
                }
        if (!d) {
            ADD_FAILURE() << "no password window";
            // Closes whatever dialog is open, so that the waiting ZeigeDepot call returns and the
            // test fails instead of hanging.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<QDialog*>(w); dlg && dlg->isVisible()) dlg->close();
            return;
        }
        for (char c : text) {
            // The key code is Key_A for every character; what was typed is carried by the event
            // text alone.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(bild, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(bild, &los);
        }
        if (enter) {
            // The notice "Falsches Passwort" is closed as the user would.
            QTimer::singleShot(300, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* dlg = qobject_cast<QDialog*>(w); dlg && dlg->isVisible() && !dlg->findChild<QLabel*>("Picture1"))
                        dlg->close();
            });
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(bild, &druck);
        }
        // A window still open after the keys is closed here, as the user would.
        if (d->isVisible()) d->close();
    });
}

TEST_F(DepotFensterTest, LockedDepotOpensOnlyWithTheRightPassword)
{
    SchreibDepotPasswort("geheim");
    DepotPasswortAktiv = 1;
    tippen("falsch", true);
    ZeigeDepot(2);
    // Here -1 stands for a refused password and 1 for an accepted one, unlike DepotOffen, where -1
    // means open.
    EXPECT_EQ(DepotPasswortOk, -1);
    EXPECT_EQ(fenster(), nullptr);
    EXPECT_TRUE(LiesDepotPasswort().passt("geheim"));

    // No Enter this time: typing the right password is expected to be enough.
    tippen("geheim", false);
    ZeigeDepot(2);
    EXPECT_EQ(DepotPasswortOk, 1);
    ASSERT_NE(fenster(), nullptr);
    // Switching depots asks no password while one is open.
    ZeigeDepot(4);
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(AktDepot, 4);
}

}  // namespace

namespace {

// A stored width from a wider screen and the default one: the depot opens wholly on the
// screen, at its top with the title bar inside.
TEST_F(DepotFensterTest, OpensInsideTheScreenWhateverWidthIsStored)
{
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    for (float breite : {0.0f, 12000.0f, 60000.0f}) {
        SCOPED_TRACE(breite);
        DepotBreite = breite;
        ZeigeDepot(2);
        ASSERT_NE(fenster(), nullptr);
        const QRect g = fenster()->frameGeometry();
        // Inside the screen as far as the window's own minimum allows (the test screen is small).
        EXPECT_GE(g.left(), bild.left());
        // On a screen narrower than the window's minimum width the minimum wins, so the larger of
        // the two is the limit.
        EXPECT_LE(fenster()->width(), std::max(bild.width(), fenster()->minimumSize().width()));
        EXPECT_LE(g.bottom(), bild.bottom());
        EXPECT_EQ(g.top(), bild.top());
        EXPECT_GE(fenster()->width(), 400);
        // Each width needs a newly opened window, so the old one is closed before the next round.
        DepotSchliessen();
        QApplication::processEvents();
    }
}

}  // namespace
