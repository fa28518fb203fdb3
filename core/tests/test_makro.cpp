/*
 * Checks the assignment of program functions to keys, first in the logic class and then through
 * the dialog. A key code, with the shift state, selects an entry in a working copy of
 * FunktionsTasten, and a list position is stored there as a function number. The shared table
 * changes only when the copy is taken over, by uebernehmen in the logic or Command3_Click in the
 * window.
 */
#include "core/makro.h"

#include "core/testing/program_folder_test.h"
#include "core/toolbars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

class MakroTest : public vxtest::ProgramFolderTest {};

TEST_F(MakroTest, FunctionListMatchesTheKeyHandlersNumbers)
{
    const auto& names = tix::MakroLogik::Funktionsnamen();
    ASSERT_EQ(names.size(), 205u);
    struct Case {
        int function;
        const char* name;
    };
    // The samples include the first and last entry, and a name inserted or dropped between them
    // would shift the later numbers.
    const Case cases[] = {
        {1, "Chart 1 anzeigen"}, {11, "Protokollfenster zeigen"}, {28, "1 Tag vor"}, {42, "Setup 1 laden"},
        {51, "Depot 1 anzeigen"}, {74, "Setup 10 laden"}, {82, "Toolbar-Designer"}, {105, "Chartset 1 laden"},
        {124, "Chartset 20 laden"}, {139, "Synchronisation 1"}, {150, "Minutencharts x 5"},
        {167, "Debugmode   an/aus"}, {177, "Arrangement 10 laden"}, {178, "Chart 11 anzeigen"},
        {197, "Chart 30 anzeigen"}, {205, "Prognosen"},
    };
    // Function numbers start at 1 and list positions at 0, hence the minus one.
    for (const auto& c : cases) EXPECT_EQ(names[c.function - 1], c.name) << c.function;
}

TEST_F(MakroTest, ShiftKeysUseTheUpperHalfAndTakeEffectOnlyOnOk)
{
    // Set before the logic object exists, so that its working copy holds function 18 for F5.
    tix::FunktionsTasten[116] = 18;
    tix::MakroLogik logik;
    logik.waehleTaste(116, false);
    EXPECT_EQ(logik.funktionsPosition(), 17);
    logik.waehleTaste(116, true);
    // Shift adds 128 to the key code: 116 + 128 = 244. That entry is 0, no function, so the
    // position below is -1.
    EXPECT_EQ(logik.index(), 244);
    EXPECT_EQ(logik.funktionsPosition(), -1);
    logik.setzeFunktion(81);  // "Toolbar-Designer"
    EXPECT_EQ(logik.tabelle()[244], 82);
    EXPECT_EQ(tix::FunktionsTasten[244], 0);

    // A national key shares the entry of its code - 128: "Ä" (222) is entry 94.
    logik.waehleTaste(222, false);
    EXPECT_EQ(logik.index(), 94);
    logik.setzeFunktion(0);
    logik.waehleTaste(116, false);
    logik.entferne();
    // The list has positions 0 to 204, so 205 is refused and the entry just emptied stays 0.
    logik.setzeFunktion(205);  // beyond the list: no change
    EXPECT_EQ(logik.tabelle()[116], 0);

    // The lines follow the table index, 94 before 244, and the emptied entry 116 has no line.
    const std::vector<std::string> expected = {"Ä = Chart 1 anzeigen", "Umschalt+F5 = Toolbar-Designer"};
    EXPECT_EQ(logik.belegung(), expected);
    logik.uebernehmen();
    EXPECT_EQ(tix::FunktionsTasten[244], 82);
    EXPECT_EQ(tix::FunktionsTasten[94], 1);
    EXPECT_EQ(tix::FunktionsTasten[116], 0);
}

TEST_F(MakroTest, VirtualKeyCodesOfQtKeys)
{
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_F1, false), 112);
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_F12, false), 123);
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_A, false), 65);
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_5, false), 53);
    // The second argument marks the number pad, where digit 5 has code 101 instead of 53.
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_5, true), 101);
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_Adiaeresis, false), 222);
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_Odiaeresis, false), 192);
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_Plus, true), 107);
    // A key without a code in the table gives -1.
    EXPECT_EQ(tix::VirtuelleTaste(Qt::Key_Launch0, false), -1);
}

TEST_F(MakroTest, WindowAssignsThePressedKeyAndSavesOnOk)
{
    tix::Makro form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Funktionstasten bearbeiten");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F7, Qt::ShiftModifier);
    // sendEvent delivers the key press before it returns, so the controls can be checked at once.
    QCoreApplication::sendEvent(&form, &press);
    EXPECT_TRUE(form.Check1->isChecked());
    EXPECT_EQ(form.Combo1->currentText().toStdString(), "F7");
    form.List2->setCurrentRow(17);  // function 18, "Chart aktuell"
    form.Command1_Click();
    ASSERT_EQ(form.List1->count(), 1);
    EXPECT_EQ(form.List1->item(0)->text().toStdString(), "Umschalt+F7 = Chart aktuell");
    // F7 is 118 and shift adds 128, giving 246. The list already shows the assignment while the
    // shared table is still unchanged.
    EXPECT_EQ(tix::FunktionsTasten[246], 0);
    form.Command3_Click();
    EXPECT_EQ(tix::FunktionsTasten[246], 18);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
