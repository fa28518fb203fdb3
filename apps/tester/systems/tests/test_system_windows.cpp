// The system windows as the main window opens them by name: modal editors driven through their
// buttons, the non-modal lists as children of the work area.
#include "core/testing/build_path.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_dialogs.h"
#include "apps/tester/systems/system_file.h"
#include "apps/tester/systems/system_store.h"
#include "apps/tester/testing/modal_dialog.h"
#include "core/file_helpers.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// gtest builds this fixture anew for each test, so model, registry and work area start out unused.
// A test opens a window by name through n, works its widgets by button label and field position,
// then checks the files in the program folder or the model.
class Systemfenster : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        trev::Qvx4.SetzeSuchordner(vx::ImBuild(QVX_TEST_LIB_DIR));
        // Collects what the windows report, so that a test can count and read the messages.
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
        trev::RegistriereSystemfenster(m, n, nullptr, &flaeche);
    }
    void TearDown() override
    {
        // The hook holds this fixture's address, so it has to go before the fixture does.
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }

    // Runs tu on the modal dialog `name` once it is shown, then opens it through the frame.
    bool oeffneModal(const char* name, std::function<void(QDialog&)> tu)
    {
        bool bekannt = false;
        // OeffneModal queues its search before it opens the form, because the open call returns
        // only once the modal dialog is closed. tu therefore runs inside the dialog's own event
        // loop. An unknown name fails through bekannt; a known form that never showed gives false.
        const bool gesehen = trevtest::OeffneModal(n, name, tu, bekannt);
        EXPECT_TRUE(bekannt) << name;
        return gesehen;
    }
    static QPushButton* knopf(QDialog& d, const char* text)
    {
        // The label is compared with its ampersand, so callers write "&OK" and not "OK". The first
        // match wins.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        ADD_FAILURE() << "kein Knopf " << text;
        return nullptr;
    }
    std::string lies(const std::string& datei) const
    {
        // Binary mode keeps the \r\n that the tests compare. A file that is not there reads as an
        // empty string.
        std::ifstream in(folder() + datei, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::vector<std::string> meldungen;
    trev::TesterModel m;
    trev::Nachbarn n;
    QMdiArea flaeche;
};

TEST_F(Systemfenster, TheCommissionEditorStoresANewEntry)
{
    const bool gesehen = oeffneModal("Globalcom", [](QDialog& d) {
        knopf(d, "&Neueintrag")->click();
        const auto felder = d.findChildren<QLineEdit*>();
        // Fields are addressed by their order among the dialog's children, so a moved field breaks
        // the indexes below. A failed ASSERT leaves just this lambda; OeffneModal then cancels the
        // dialog and the test goes on to its file check.
        ASSERT_GE(felder.size(), 4);
        felder[0]->setText("DAX");
        felder[1]->setText("25");
        felder[2]->setText("5");
        felder[3]->setText("100");
        knopf(d, "&Sichern")->click();
    });
    EXPECT_TRUE(gesehen);
    // The .2 equals 5 / 25, written without a leading zero.
    EXPECT_EQ(lies("FixComm.dat"), "DAX/25/5: .2> 100\r\n");
}

TEST_F(Systemfenster, TheSelectionWritesTheChosenSystemNumbers)
{
    trev::SystemSatz s;
    for (int nr : {1, 2, 3}) {
        s.Name = "System " + std::to_string(nr);
        trev::SchreibSystem(m, 0, nr, s);
    }
    // The list is filled from the three systems just stored, before the dialog opens on the model.
    m.Systemliste.fuelle(trev::FuelleSystemliste(m, true));
    const bool gesehen = oeffneModal("SelektivEdit", [](QDialog& d) {
        const auto listen = d.findChildren<QListWidget*>();
        ASSERT_EQ(listen.size(), 2);
        // Rows count from 0, so row 1 is System 2, and the file must hold " 2", the number with a
        // blank before it.
        listen[0]->setCurrentRow(1);
        knopf(d, "&>")->click();
        knopf(d, "&OK")->click();
    });
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(lies("qvpr_sel.ini"), " 2\r\n");
}

TEST_F(Systemfenster, TheStopEditorKeepsATradingTimeInItsSet)
{
    // The set named here is the one the editor works on, and OK writes it back under the same
    // name.
    m.Stopliste.text = "ENG";
    const bool gesehen = oeffneModal("StopEdit", [](QDialog& d) {
        for (QGroupBox* g : d.findChildren<QGroupBox*>()) {
            // Found by its title, since the check box and the two fields are then taken by
            // position inside this one group.
            if (g->title() != "Tradingtime") continue;
            g->findChildren<QCheckBox*>()[0]->setChecked(true);
            const auto felder = g->findChildren<QLineEdit*>();
            ASSERT_EQ(felder.size(), 2);
            felder[0]->setText("9.30");
            felder[1]->setText("17");
        }
        knopf(d, "&OK")->click();
    });
    EXPECT_TRUE(gesehen);
    trev::SystemSatz satz;
    ASSERT_TRUE(trev::LiesStopdatei("ENG", satz));
    EXPECT_EQ(satz.Stops[1][trev::kStopTT].ON, 1);
    // The typed "9.30" stays the plain number 9.3 in P1.
    EXPECT_FLOAT_EQ(satz.Stops[1][trev::kStopTT].P1, 9.3f);
    EXPECT_FLOAT_EQ(satz.Stops[1][trev::kStopTT].P2, 17.0f);
    // The same entry is also kept as a share of the day: 9.30 means half past nine, 9.5 hours, and
    // 9.5 / 24 is about 0.396.
    EXPECT_FLOAT_EQ(satz.StopZeiten[1][0], 9.5f / 24);
    // The short side was not shown, so it kept its empty cells; the set is chosen again.
    EXPECT_EQ(satz.Stops[2][trev::kStopTT].ON, 0);
    // A negative index means no choice; checked first because the cast below would turn it into a
    // huge position.
    ASSERT_GE(m.Stopliste.index, 0);
    EXPECT_EQ(m.Stopliste.eintraege[static_cast<size_t>(m.Stopliste.index)], "ENG");
}

TEST_F(Systemfenster, TheStopEditorSavesItsSetUnderANewName)
{
    m.Stopliste.text = "ENG";
    int16_t art = -1;
    // Stands in for the file dialog: it notes the flags and answers with a name at once. It writes
    // to the local art, so it is removed again right after the dialog closes.
    tix::SetDateiDialogHook([&](const std::string&, const std::string&, const std::string&, int16_t flags) {
        art = flags;
        return std::string("NEU.STP");
    });
    const bool gesehen = oeffneModal("StopEdit", [](QDialog& d) { knopf(d, "&Speichern als..")->click(); });
    tix::SetDateiDialogHook({});
    EXPECT_TRUE(gesehen);
    // A new file's name is asked for as a name to save under: the open dialog would refuse it.
    EXPECT_EQ(art & 2, 2);
    trev::SystemSatz satz;
    // The answer "NEU.STP" is read back as "NEU", without its extension.
    EXPECT_TRUE(trev::LiesStopdatei("NEU", satz));
}

TEST_F(Systemfenster, TheSystemEditorStoresWhatWasTypedAndMakesItCurrent)
{
    m.SystemNr = 1;
    const bool gesehen = oeffneModal("Systemedit", [](QDialog& d) {
        const auto felder = d.findChildren<QLineEdit*>();
        // The highest index used below is 14; fewer than 18 fields would mean another layout, in
        // which the positions name other fields.
        ASSERT_GE(felder.size(), 18);
        felder[0]->setText("Zwei, GD");
        felder[1]->setText("MOV(C,5,1)");
        felder[2]->setText("MOV(C,20,1)");
        felder[13]->setText("I1>I2");
        felder[14]->setText("I1<I2");
        knopf(d, "&OK")->click();
    });
    EXPECT_TRUE(gesehen);
    trev::SystemSatz s;
    // LiesSystem answers -1 when it could read the system.
    ASSERT_EQ(trev::LiesSystem(m, "", 1, s, false), -1);
    // A comma would split the name's line: it became a blank, and the editor said so.
    EXPECT_EQ(s.Name, "Zwei  GD");
    // Field 2 ends in Formeln[2] and field 13 in Bedingungen[1].
    EXPECT_EQ(s.Formeln[2], "MOV(C,20,1)");
    EXPECT_EQ(s.Bedingungen[1], "I1>I2");
    // The steps above never enter a Vorlauf, yet the stored system must have one.
    EXPECT_GT(s.Vorlauf, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Kommas"), std::string::npos);
    EXPECT_EQ(m.SystemNr, 1);
    EXPECT_EQ(m.AktSystem.Name, "Zwei  GD");
    EXPECT_EQ(m.SystemNeuWaehlen, -1);
}

TEST_F(Systemfenster, ListWindowsOpenInTheWorkArea)
{
    for (const char* name : {"Systemvergleichen", "vergleich", "Zeigverwendetekurse"}) EXPECT_TRUE(n.oeffne(name)) << name;
    QStringList namen;
    // The sub-windows come in the order they were created, so the names can be compared as a list.
    // The form's name sits on the inner widget, not on the frame around it.
    for (QMdiSubWindow* w : flaeche.subWindowList()) namen << w->widget()->objectName();
    EXPECT_EQ(namen, (QStringList{"Systemvergleichen", "vergleich", "Zeigverwendetekurse"}));
    EXPECT_FALSE(n.oeffne("gibt es nicht"));
}

TEST_F(Systemfenster, ListWindowsShowTheirWholeCaptionAndNoControlNames)
{
    for (const char* name : {"Systemvergleichen", "vergleich", "Zeigverwendetekurse"}) ASSERT_TRUE(n.oeffne(name)) << name;
    for (QMdiSubWindow* w : flaeche.subWindowList()) {
        const QString titel = w->windowTitle();
        EXPECT_FALSE(titel.isEmpty() || titel.startsWith("Form")) << titel.toStdString();
        // Icon, caption and the three title buttons side by side.
        const int knopf = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        EXPECT_GE(w->width(), QFontMetrics(w->font()).horizontalAdvance(titel) + 4 * knopf) << titel.toStdString();
        for (QPushButton* b : w->findChildren<QPushButton*>())
            EXPECT_FALSE(b->text().startsWith("Command")) << titel.toStdString() << ": " << b->text().toStdString();
    }
}

TEST_F(Systemfenster, TheStopEditorNamesTheSystemWhoseStopsItShows)
{
    struct Fall {
        std::string name;
        std::string titel;
    };
    const Fall faelle[] = {
        {"Zwei Linien", "Eingabe der STOP-Marken und Parameter von Zwei Linien"},
        {"", "Eingabe der STOP-Marken und Parameter von System 3"},  // a free slot: its number
    };
    for (const Fall& f : faelle) {
        m.SystemNr = 3;
        // A fresh record for each case, so that the name alone decides the title.
        m.AktSystem = trev::SystemSatz{};
        m.AktSystem.Name = f.name;
        // The main window's entry for the system's own stops opens the editor.
        std::string titel;
        // OeffneModal cannot be used here: it looks for a dialog with the name it opened, while
        // the entry "m2_4" brings up one called "StopEdit".
        std::function<void()> suche = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == "StopEdit") {
                    titel = d->windowTitle().toStdString();
                    // Closing the dialog ends its event loop, which lets the oeffne call below
                    // return.
                    d->reject();
                    return;
                }
            QTimer::singleShot(10, suche);
        };
        QTimer::singleShot(0, suche);
        ASSERT_TRUE(n.oeffne("m2_4"));
        EXPECT_EQ(titel, f.titel);
    }
}

}  // namespace
