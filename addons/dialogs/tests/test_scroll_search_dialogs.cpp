/*
 * Checks the conversion of scroll entries on its own, then both dialogs by filling their fields
 * and clicking their buttons without showing them. Results are read from the globals, because a
 * dialog deletes itself on close and its pointer is not used after that. Those globals last from
 * test to test, so the tests set the values they start from.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "addons/dialogs/scroll_search_dialogs.h"
#include "core/startup_tables.h"
#include "core/testing/notice_capture.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using namespace tix;

TEST(ScrollSchritt, StepFromTheEntryAndTheOption)
{
    struct Fall {
        const char* text;
        bool direkt;
        int16_t schritt;
    } faelle[] = {{"-20", true, -20}, {"-20", false, 20}, {"20", true, -20}, {"0", false, 50},
                  {"", true, 50},     {"abc", false, 50}, {"99999", false, 32767}, {" 10", false, 10},
                  {"1e40", false, 32767}, {"-1e40", true, -32767}, {"1e400", false, 50}, {"1,5", false, 1}};
    for (const Fall& f : faelle) EXPECT_EQ(scroll_schritt_aus(f.text, f.direkt), f.schritt) << f.text << f.direkt;
    EXPECT_TRUE(scroll_multiplikator_ungueltig(""));
    EXPECT_TRUE(scroll_multiplikator_ungueltig("0"));
    EXPECT_FALSE(scroll_multiplikator_ungueltig("3"));
    // Too large for a double, so it reads as 0 and counts as below 1.
    EXPECT_TRUE(scroll_multiplikator_ungueltig("1e400"));
    EXPECT_EQ(scroll_multiplikator_aus("99999"), 32767);
}

TEST(ScrollSchritt, DialogShowsAndTakesTheSettings)
{
    ScrollSchritt = -20;
    ScrollMultiplikator = 5;
    auto* d = new EditScrollSteps;
    EXPECT_TRUE(d->Option2->isChecked());
    // Str keeps a blank in the place of the sign, while the "5" set by the handler below has none.
    EXPECT_EQ(d->Combo1->currentText().toStdString(), " 20");
    EXPECT_EQ(d->Text1->text().toStdString(), " 5");
    d->Text1->clear();  // an emptied multiplier becomes 5 at once
    EXPECT_EQ(d->Text1->text().toStdString(), "5");
    d->Text1->setText("7");
    d->Option1->setChecked(true);
    d->Combo1->setEditText("10");
    d->Command1->click();
    EXPECT_EQ(ScrollSchritt, 10);
    EXPECT_EQ(ScrollMultiplikator, 7);
    ScrollSchritt = 50;
    ScrollMultiplikator = 5;
}

TEST(ScrollSchritt, ANumberNoFieldCanHoldIsNamedAndTheSettingInForceStays)
{
    struct Fall {
        const char* schritt;
        bool gemeldet;
        int16_t danach;
    };
    // 1e400 exceeds a double and is refused with a notice; 1e40 fits, so it is accepted and
    // clamped. The starting step of -20 selects direct entry, which makes 30 become -30, whereas
    // "abc" takes the default of +50.
    for (const Fall& f : {Fall{"1e400", true, -20}, Fall{"-1e400", true, -20}, Fall{"abc", false, 50},
                          Fall{"1e40", false, -32767}, Fall{"30", false, -30}}) {
        ScrollSchritt = -20;
        ScrollMultiplikator = 5;
        vxtest::Hinweise hinweise;
        auto* d = new EditScrollSteps;
        d->Combo1->setEditText(f.schritt);
        EXPECT_NO_THROW(d->Command1->click()) << f.schritt;
        EXPECT_EQ(ScrollSchritt, f.danach) << f.schritt;
        ASSERT_EQ(hinweise.texte.size(), f.gemeldet ? 1u : 0u) << f.schritt;
        if (f.gemeldet) {
            EXPECT_EQ(hinweise.texte[0].rfind(std::string("Schrittweite ") + f.schritt, 0), 0u) << hinweise.texte[0];
            EXPECT_EQ(d->Combo1->currentText().toStdString(), " 20");
            // After a refusal the dialog is still open, so the test has to close it; an accepted
            // entry has already done so.
            d->close();
        }
    }
    ScrollSchritt = 50;
}

class WPSucheTest : public vxtest::QuoteFolderTest {};

TEST_F(WPSucheTest, ListsOnlyOwnSecuritiesAndKeepsTheChoice)
{
    for (const char* n : {"A", "B", "C", "D", "E"}) NeuesWertpapier(n, vxtest::Geometrie{});
    // The file in folder B makes the second security an external one, so four of the five are
    // listed and row 1 shows number 3.
    writeFile("B/extern.dat", "");
    WPSuche::WPNr = 0;
    auto* d = new WPSuche;
    ASSERT_EQ(d->List1->count(), 4);
    EXPECT_EQ(d->List1->item(1)->text().left(2).toStdString(), "3 ");
    d->List1->setCurrentRow(2);  // security 4
    d->Command1->click();
    EXPECT_EQ(WPSucheNr, 4);
    EXPECT_EQ(WPSuche::WPNr, 4);
    d = new WPSuche;  // preselects the last choice
    ASSERT_NE(d->List1->currentItem(), nullptr);
    EXPECT_EQ(d->List1->currentRow(), 2);
    // Cancelling clears the remembered choice as well, which the next dialog shows by having no
    // current row.
    d->Command2->click();
    EXPECT_EQ(WPSucheNr, 0);
    d = new WPSuche;
    EXPECT_EQ(d->List1->currentItem(), nullptr);
    d->Command2->click();
}

}  // namespace
