// The optimiser's dialogs as the frame opens them by name, driven through their controls.
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/optimiser_window.h"
#include "apps/tester/optimiser/stop_optimisation.h"
#include "apps/tester/systems/editor_logic.h"
#include "apps/tester/testing/modal_dialog.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Each test works on its own model, registry and optimiser window. It operates widgets looked up
// by object name and then reads the outcome from the model, from written files or from the
// collected messages. The message hook is set outside the fixture, so SetUp and TearDown must stay
// a pair.
class Optimiererformen : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The hook captures this, so TearDown has to clear it before the fixture object goes away.
        // Otherwise a later message would be pushed into a destroyed vector.
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
        // Registration hands over references to the members, and it must come before any test
        // opens a form by name through n.
        trev::RegistriereOptimiererformen(m, n, fenster, nullptr);
    }
    void TearDown() override
    {
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }
    // Runs tu on the modal dialog `name` once it is shown, then opens it through the frame.
    bool oeffneModal(const char* name, std::function<void(QDialog&)> tu)
    {
        // Two results are kept apart: bekannt tells whether the name was registered at all,
        // gesehen whether the dialog came up and tu had its turn. An unknown name is reported
        // here, while gesehen is left for the caller to assert.
        bool bekannt = false;
        const bool gesehen = trevtest::OeffneModal(n, name, tu, bekannt);
        EXPECT_TRUE(bekannt) << name;
        return gesehen;
    }
    template <typename T>
    static T* kind(QDialog& d, const char* name)
    {
        T* w = d.findChild<T*>(name);
        // A missing control is reported by its object name, because the null pointer alone would
        // not tell which lookup failed.
        if (!w) ADD_FAILURE() << "kein " << name;
        return w;
    }
    trev::TesterModel m;
    trev::Nachbarn n;
    // Built from m and n, so it must stay declared after them: members are constructed in
    // declaration order and destroyed in reverse.
    trev::Optimierungsfenster fenster{m, n, nullptr, nullptr};
    std::vector<std::string> meldungen;
};

// What the system editor makes of the hand-over, for the cases of one dialog session each.
TEST_F(Optimiererformen, StopRequestReachesTheSystemEditor)
{
    // One dialog session and its expected result. The first three entries of reihen are from, to
    // and step of the main row, the last three those of the floor row. ib and ic are the formulas
    // expected in slots 11 and 12, one of them empty in each case; oa says whether a second
    // parameter is varied.
    struct Fall {
        int richtung, art;
        bool prozent;
        std::array<const char*, 6> reihen;
        const char *ib, *ic;
        bool oa;
    };
    const Fall faelle[] = {
        {0, 0, false, {"10", "50", "10", "", "", ""}, "SETSTOP_PTL(1,0,O9,OA)", "", false},
        {0, 0, true, {"10", "50", "10", "", "", ""}, "SETSTOP_PTL(1,1,O9,OA)", "", false},
        {2, 3, false, {"1", "5", "1", "2", "4", "0"}, "", "SETSTOP_TRB(1,0,O9,OA)", false},
        {1, 6, false, {"1", "5", "1", "2", "4", "1"}, "", "SETSTOP_OVS(1,0,O9,OA)", true},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(oeffneModal("stopoptimierung", [&](QDialog& d) {
            kind<QComboBox>(d, "Combo2")->setCurrentIndex(f.richtung);
            kind<QComboBox>(d, "Combo1")->setCurrentIndex(f.art);
            kind<QCheckBox>(d, "Check1")->setChecked(f.prozent);
            // The index maps to column i % 3 + 1 and row i / 3, so i = 4 fills Text2_1, the upper
            // bound of the floor row.
            for (int i = 0; i < 6; ++i)
                kind<QLineEdit>(d, QString("Text%1_%2").arg(i % 3 + 1).arg(i / 3).toUtf8().constData())->setText(f.reihen[i]);
            kind<QPushButton>(d, "Command1")->click();
        }));
        ASSERT_EQ(m.StopoptUebernommen, 1);
        // A fresh record and mask for each case, so no formula or range from the previous one can
        // satisfy the checks.
        trev::SystemSatz s;
        trev::Systemmaske k;
        trev::StopoptUebernehmen(m, s, k);
        EXPECT_EQ(k.formeln[11], f.ib);
        EXPECT_EQ(k.formeln[12], f.ic);
        EXPECT_EQ(s.OptiVon[9], std::stof(f.reihen[0]));
        EXPECT_EQ(s.OptiBis[9], std::stof(f.reihen[1]));
        EXPECT_EQ(s.OptiSchritt[9], std::stof(f.reihen[2]));
        // The label takes two letters from the formula that is set: position 8 follows "SETSTOP_",
        // so SETSTOP_PTL gives "PT-STOP".
        EXPECT_EQ(s.OptiText[9], std::string(f.ib[0] ? f.ib : f.ic).substr(8, 2) + "-STOP");
        EXPECT_EQ(s.OptiSchritt[10] != 0, f.oa);
    }
    EXPECT_EQ(meldungen.back(),
              "Diese Stopoptimierung hat nun solange Vorrang vor den System-Stopeinstellungen bis sie sie wieder deaktivieren!");
}

TEST_F(Optimiererformen, StopDialogShowsTheFloorRowOnlyForItsKinds)
{
    ASSERT_TRUE(oeffneModal("stopoptimierung", [&](QDialog& d) {
        auto* art = kind<QComboBox>(d, "Combo1");
        auto* floor = kind<QLabel>(d, "Label2");
        EXPECT_EQ(kind<QComboBox>(d, "Combo2")->currentText(), "BEIDE");
        EXPECT_EQ(art->currentText(), "Profit Target (Feste Gewinnmitnahme)");
        EXPECT_FALSE(floor->isVisible());
        art->setCurrentIndex(3);
        // isVisible is true only while the parents are shown too, so these checks have to run
        // inside the open dialog.
        EXPECT_TRUE(floor->isVisible());
        EXPECT_EQ(floor->text(), "Floor");
        EXPECT_TRUE(kind<QLineEdit>(d, "Text1_1")->isVisible());
        art->setCurrentIndex(2);
        EXPECT_FALSE(floor->isVisible());
        EXPECT_FALSE(kind<QLineEdit>(d, "Text3_1")->isVisible());
    }));
    // Closing without a button leaves the hand-over alone.
    EXPECT_EQ(m.StopoptUebernommen, 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Optimiererformen, StopDialogXCancelsAnEarlierRequest)
{
    // Accepting with untouched, empty rows is enough to raise the request flag, which the second
    // session then has to reset.
    ASSERT_TRUE(oeffneModal("stopoptimierung", [&](QDialog& d) { kind<QPushButton>(d, "Command1")->click(); }));
    ASSERT_EQ(m.StopoptUebernommen, 1);
    ASSERT_TRUE(oeffneModal("stopoptimierung", [&](QDialog& d) {
        // Loaded anew: the rows are empty again.
        EXPECT_TRUE(kind<QLineEdit>(d, "Text1_0")->text().isEmpty());
        kind<QPushButton>(d, "Command2")->click();
    }));
    EXPECT_EQ(m.StopoptUebernommen, 0);
    EXPECT_EQ(meldungen.back(), "Es gilt wieder die System-Stopeinstellung");
}

TEST_F(Optimiererformen, ExtrasWriteTheListFromTheOptimiser)
{
    m.Kursliste.text = "ABCD.X60";
    m.Systemliste.text = "1 Trend";
    // The header line of the saved file takes its period from these texts, using the first six
    // characters of each: 010199000000 becomes 010199. BisBar = 1 selects the second text as the
    // end.
    m.kurse.ZeitTexte = {"010199000000", "311299000000"};
    m.BisBar = 1;
    // The first two entries are headings and not results, hence "max: 2" for four entries. With
    // one line requested, only "beste" reaches the file.
    fenster.logik.Liste = {"Kopf", "Spalten", "beste", "zweite"};
    ASSERT_TRUE(oeffneModal("OptiExtra", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Optimierung Extras");
        EXPECT_EQ(kind<QLineEdit>(d, "Text1")->text(), "ABCD.D60");
        EXPECT_EQ(kind<QLabel>(d, "Label1")->text(), "Zeilen (max: 2)");
        kind<QLineEdit>(d, "Text2")->setText("1");
        kind<QLineEdit>(d, "Text3")->setText("Lauf 1");
        kind<QPushButton>(d, "Anhaengen")->click();
        EXPECT_EQ(kind<QLabel>(d, "Label1")->text(), "Datei ABCD.D60 gespeichert");
    }));
    // Binary mode keeps the carriage returns, so the comparison covers the exact line endings as
    // well as the apostrophe put before the remark.
    std::ifstream in(folder() + "ABCD.D60", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "System 1 Trend ABCD.X60 010199-311299\r\n'Lauf 1\r\nbeste\r\n");
}

TEST_F(Optimiererformen, OverviewOpensScannedAndSortsByTheClickedColumn)
{
    std::filesystem::create_directories("TREVALON/SYS1");
    std::filesystem::create_directories("TREVALON/SYS5");
    writeFile("TREVALON/SYS1/A.S01", "\"S:1 Eins D:A.X01 Z:010100-020200\"\r\n\"k\"\r\n\"P 1 D 1 G 1 T 1\"\r\n");
    writeFile("TREVALON/SYS5/B.S01", "\"S:5 Fuenf D:B.X01 Z:010100-020200\"\r\n\"k\"\r\n\"P 9 D 1 G 9 T 1\"\r\n");
    ASSERT_TRUE(n.oeffne("listview"));
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "listview" && t->isVisible()) w = t;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Ergebnislisten Überblick"));
    auto* liste = w->findChild<QListWidget*>("List1");
    ASSERT_EQ(liste->count(), 2);
    EXPECT_TRUE(liste->item(0)->text().contains("# 1 F:A.S01"));
    // A left click at the strip's left edge sorts by G: the better list first.
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(0, 5), QPointF(0, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the list is already re-sorted when the next line reads
    // it.
    QApplication::sendEvent(w->findChild<QLabel*>("Picture1"), &los);
    EXPECT_TRUE(liste->item(0)->text().contains("S:Fuenf"));
    // After the sort, row 1 is the entry from SYS1, with G 1 against 9. That is why its file must
    // be the one that disappears; before the click the same row held the SYS5 entry.
    liste->item(1)->setSelected(true);
    w->findChild<QPushButton*>("Loeschen")->click();
    EXPECT_EQ(liste->count(), 1);
    EXPECT_FALSE(std::filesystem::exists("TREVALON/SYS1/A.S01"));
    w->close();
}

TEST_F(Optimiererformen, OverviewAndExtrasSayWhenNoEditorShowsTheirFiles)
{
    // Runs deletions still pending from deleteLater, so windows left by an earlier test are gone
    // before the top-level widgets are searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> geoeffnet;
    // Stands in for the desktop and reports failure for each path, which forces the message branch
    // while recording what was to be opened.
    n.desktopOeffnen = [&](const std::string& pfad) {
        geoeffnet.push_back(pfad);
        return false;
    };
    std::filesystem::create_directories("TREVALON/SYS1");
    writeFile("TREVALON/SYS1/A.S01", "\"S:1 Eins D:A.X01 Z:010100-020200\"\r\n\"k\"\r\n\"P 1 D 1 G 1 T 1\"\r\n");
    ASSERT_TRUE(n.oeffne("listview"));
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "listview" && t->isVisible()) w = t;
    ASSERT_NE(w, nullptr);
    auto* liste = w->findChild<QListWidget*>("List1");
    ASSERT_EQ(liste->count(), 1);
    liste->item(0)->setSelected(true);
    for (const char* knopf : {"Zeigen", "Command5"}) {
        // Cleared for each button, so a size of 1 proves that this click produced exactly one
        // message.
        meldungen.clear();
        w->findChild<QPushButton*>(knopf)->click();
        ASSERT_EQ(meldungen.size(), 1u) << knopf;
        EXPECT_NE(meldungen[0].find("kann nicht angezeigt werden"), std::string::npos) << meldungen[0];
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    fenster.logik.Liste = {"Kopf", "Spalten", "beste"};
    meldungen.clear();
    ASSERT_TRUE(oeffneModal("OptiExtra", [&](QDialog& d) { kind<QPushButton>(d, "Bearbeiten")->click(); }));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("kann nicht angezeigt werden"), std::string::npos) << meldungen[0];
    // One attempt per button, in click order: Zeigen passes the result file itself, Command5 a
    // listview.txt, and Bearbeiten in the extras dialog makes the third.
    ASSERT_EQ(geoeffnet.size(), 3u);
    EXPECT_NE(geoeffnet[0].find("A.S01"), std::string::npos);
    EXPECT_NE(geoeffnet[1].find("listview.txt"), std::string::npos);
}

}  // namespace
