#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "addons/dialogs/scroll_search_dialogs.h"
#include "core/startup_tables.h"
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
                  {"", true, 50},     {"abc", false, 50}, {"99999", false, 32767}, {" 10", false, 10}};
    for (const Fall& f : faelle) EXPECT_EQ(scroll_schritt_aus(f.text, f.direkt), f.schritt) << f.text << f.direkt;
    EXPECT_TRUE(scroll_multiplikator_ungueltig(""));
    EXPECT_TRUE(scroll_multiplikator_ungueltig("0"));
    EXPECT_FALSE(scroll_multiplikator_ungueltig("3"));
    EXPECT_EQ(scroll_multiplikator_aus("99999"), 32767);
}

TEST(ScrollSchritt, DialogShowsAndTakesTheSettings)
{
    ScrollSchritt = -20;
    ScrollMultiplikator = 5;
    auto* d = new EditScrollSteps;
    EXPECT_TRUE(d->Option2->isChecked());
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

class WPSucheTest : public vxtest::QuoteFolderTest {};

TEST_F(WPSucheTest, ListsOnlyOwnSecuritiesAndKeepsTheChoice)
{
    for (const char* n : {"A", "B", "C", "D", "E"}) NeuesWertpapier(n, vxtest::Geometrie{});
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
    d->Command2->click();
    EXPECT_EQ(WPSucheNr, 0);
    d = new WPSuche;
    EXPECT_EQ(d->List1->currentItem(), nullptr);
    d->Command2->click();
}

}  // namespace
