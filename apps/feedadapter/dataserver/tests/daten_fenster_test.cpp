// The client's window edits the client's fields and drives it through its buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "apps/feedadapter/dataserver/daten_fenster.h"
#include "core/testing/program_folder_test.h"

namespace {

class FensterAdapter : public hapl::DatenAdapter {
public:
    void ItemsVerarbeiten(const hapl::ItemSatz&) override {}
    void Herzschlag() override {}
    void TextAnHauptprogramm(const std::string&) override {}
    std::string SeiteLaden(const std::string&) override { return "127.0.0.1\r\n127.0.0.2\r\n"; }
    void Meldung(const std::string& text) override { meldungen.push_back(text); }
    std::vector<std::string> meldungen;
};

using DatenFensterTest = vxtest::ProgramFolderTest;

TEST_F(DatenFensterTest, FieldsButtonsListsAndClose)
{
    FensterAdapter adapter;
    hapl::DatenClient client(adapter, {"", "AAA"});
    bool endet = false;
    // The predicate reads endet by reference, so setting it to true later changes how this same
    // window answers a close.
    hapl::DatenFenster fenster(client, [&] { return endet; });
    EXPECT_EQ(fenster.windowTitle(), "QVDATEN");
    EXPECT_EQ(fenster.Feld(2)->text(), "4001");
    EXPECT_EQ(fenster.Feld(3)->echoMode(), QLineEdit::PasswordEchoOnEdit);

    fenster.Feld(3)->setText("kennung");
    // setText emits textChanged but not textEdited, which Qt reserves for user input, so the test
    // emits it by hand to act as typing.
    emit fenster.Feld(3)->textEdited("kennung");
    fenster.Feld(1)->setText("127.0.0.1");
    emit fenster.Feld(1)->textEdited("127.0.0.1");
    fenster.SwitchFeld()->setChecked(true);
    EXPECT_EQ(client.Einstellungen().Login, "kennung");
    EXPECT_EQ(client.Einstellungen().Adresse, "127.0.0.1");
    EXPECT_TRUE(client.Einstellungen().SwitchAnhalten);

    client.Einstellungen().ListenSeite1 = "http://liste.test/ip.html";
    ASSERT_NE(fenster.Knopf("Lies IPs"), nullptr);
    fenster.Knopf("Lies IPs")->click();
    EXPECT_EQ(client.IpAnzahl(), 2);
    // ASSERT rather than EXPECT, because the next line takes the item at count - 1 and
    // dereferences it.
    ASSERT_GE(fenster.Liste(1)->count(), 3);
    EXPECT_EQ(fenster.Liste(1)->item(fenster.Liste(1)->count() - 1)->text(), "127.0.0.2");

    fenster.Knopf("&Sichern")->click();
    EXPECT_EQ(readFile("qvombrix.pw"), "kennung\r\n");
    fenster.Knopf("INFO")->click();
    EXPECT_EQ(fenster.Liste(3)->item(0)->text(), "In VELTRAX:");
    EXPECT_EQ(fenster.Liste(3)->item(1)->text(), "AAA->");

    // Ctrl+H in the info list switches the dump on.
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier);
    QCoreApplication::sendEvent(fenster.Liste(3), &taste);
    EXPECT_TRUE(fenster.DumpAn());
    QKeyEvent andere(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier);
    QCoreApplication::sendEvent(fenster.Liste(2), &andere);

    // A double click on the log clears it.
    emit fenster.Liste(1)->itemDoubleClicked(fenster.Liste(1)->item(0));
    EXPECT_TRUE(client.LogListe().empty());
    EXPECT_EQ(fenster.Liste(1)->count(), 0);

    QCloseEvent zu;
    QCoreApplication::sendEvent(&fenster, &zu);
    // A QCloseEvent starts out accepted, so false here means the window itself refused it.
    EXPECT_FALSE(zu.isAccepted());
    // Exactly one message also shows that none of the earlier steps reported anything.
    ASSERT_EQ(adapter.meldungen.size(), 1u);
    EXPECT_EQ(adapter.meldungen[0], "Bitte über QVHAPL beenden !");
    endet = true;
    // A fresh event is needed, as the first one still carries its refusal.
    QCloseEvent zu2;
    QCoreApplication::sendEvent(&fenster, &zu2);
    EXPECT_TRUE(zu2.isAccepted());
}

}  // namespace
