// The main form offscreen: the DDE link's controls exist with their captions and drive the link.
#include "apps/feedadapter/hapl_form.h"
#include "apps/feedadapter/puffer_ansicht.h"
#include "apps/feedadapter/tests/hapl_form_fixture.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>

namespace {

using HaplFormTest = haplt::HaplFormFixture;

TEST_F(HaplFormTest, DdeControlsExistAndConnectCallsTheLink)
{
    ASSERT_NE(form->command1, nullptr);
    ASSERT_NE(form->command4, nullptr);
    ASSERT_NE(form->check1, nullptr);
    ASSERT_NE(form->blhapl, nullptr);
    EXPECT_EQ(form->command1->text(), QString("&Verbindung herstellen"));
    EXPECT_EQ(form->command4->text(), QString("&DDE-Link ausschalten"));
    EXPECT_EQ(form->check1->text(), QString("&sichtbar"));
    EXPECT_EQ(form->blhapl->objectName(), QString("BLHapl"));
    EXPECT_TRUE(form->command4->isHidden());

    // Outside the b.i.s DDE feed, connect is the feed start again.
    adapter.Feedart = 3;
    int starts = 0;
    adapter.feedStart = [&] { ++starts; };
    form->command1->click();
    EXPECT_EQ(starts, 1);

    // The link's state reaches the form through the redraw.
    link->command1Caption = "Neu";
    link->command4Sichtbar = true;
    link->command1Sichtbar = false;
    form->check1->click();
    EXPECT_TRUE(link->blhaplSichtbar);
    EXPECT_EQ(link->Sichtbar, 1);
    EXPECT_EQ(form->command1->text(), QString("Neu"));
    EXPECT_TRUE(form->command1->isHidden());
    EXPECT_FALSE(form->command4->isHidden());
    EXPECT_FALSE(form->blhapl->isHidden());

    // Unlink puts connect back.
    form->command4->click();
    EXPECT_FALSE(link->command4Sichtbar);
    EXPECT_FALSE(form->command1->isHidden());
    EXPECT_TRUE(form->command4->isHidden());
}

TEST_F(HaplFormTest, BufferViewerOpensWithTheSecurityCount)
{
    adapter.Feedart = 3;
    adapter.WpAnzahl = 2;
    adapter.Tickerliste.assign(3, "X");
    adapter.Anzeigeliste.assign(3, "");
    adapter.Puffersaetze.assign(3, {});
    form->pufferAnsehen();
    ASSERT_NE(form->rufer, nullptr);
    EXPECT_EQ(form->rufer->windowTitle(), QString("Puffer  2 Werte"));
    // Showing runs the first refresh: every line is new.
    QTreeWidget* liste = form->rufer->list1;
    EXPECT_EQ(liste->topLevelItemCount(), 2);
    EXPECT_EQ(liste->selectedItems().size(), 2);
    // One column per field, each value whole: no two numbers run together.
    ASSERT_EQ(liste->columnCount(), 16);
    EXPECT_EQ(liste->headerItem()->text(10), "L");
    EXPECT_EQ(liste->headerItem()->text(12), "B");
    adapter.Puffersaetze[2].Letzter = 1000.113f;
    adapter.Puffersaetze[2].Geld = 999.9575f;
    form->rufer->aktualisieren();
    ASSERT_EQ(liste->selectedItems().size(), 1);
    EXPECT_EQ(liste->indexOfTopLevelItem(liste->selectedItems()[0]), 1);
    EXPECT_EQ(liste->topLevelItem(1)->text(10), "1000.113");
    EXPECT_EQ(liste->topLevelItem(1)->text(12), "999.9575");
    EXPECT_EQ(liste->topLevelItem(1)->text(5), "X");
    // Nothing changed: nothing is selected.
    form->rufer->aktualisieren();
    EXPECT_TRUE(liste->selectedItems().isEmpty());
    form->rufer->check2->setChecked(true);
    form->rufer->text3->setText("2");
    EXPECT_EQ(adapter.Beobachtungsnummer, 2);
}

}  // namespace
