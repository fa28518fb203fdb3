// The message windows: a data-server message through the feed link's hooks lands in Messages1
// and MessageListe and queues its acknowledgement; sending, clearing, the sender field.
#include "services/messages.h"

#include "core/program_globals.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "core/main_window_face.h"
#include "realtime/feed_link.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class MessagesTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetFeedLink();
        tix::ResetMessages();
        tix::RegistriereMessages();
    }
    void TearDown() override
    {
        tix::ResetMessages();
        tix::ResetFeedLink();
        tix::AbsenderFrei = 0;
        ProgramFolderTest::TearDown();
    }
    static void zeige(const std::string& cp1252)
    {
        tix::nachricht_zeigen(tix::KopieBlock{0, uint32_t(cp1252.size()),
                                              std::span<const uint8_t>(
                                                  reinterpret_cast<const uint8_t*>(cp1252.data()), cp1252.size())});
    }
    static std::vector<std::string> liste(const tix::MessageFenster& f)
    {
        std::vector<std::string> r;
        for (int i = 0; i < f.List1->count(); ++i) r.push_back(f.List1->item(i)->text().toStdString());
        return r;
    }
};

TEST_F(MessagesTest, ADataServerMessageIsListedLabelledAndAcknowledgedToItsSender)
{
    zeige("\xA7" "Aserver\xA7XBitte Depot pr\xFC" "fen");
    zeige("\xA7" "Aserver\xA7XOK");
    zeige("ohne Absender");
    tix::Messages1& f = tix::Messages1Form();
    const std::string t = "10:00:00 05.03.2024 ";
    EXPECT_EQ(liste(f), (std::vector<std::string>{t + "§Aserver§XBitte Depot prüfen", t + "§Aserver§XOK",
                                                  t + "§Aserver§XOK", t + "ohne Absender"}));
    EXPECT_EQ(tix::MessageAnzahl, 4);
    EXPECT_EQ(tix::MessageKapazitaet, 10);
    EXPECT_EQ(tix::MessageListe[1], t + "§Aserver§XBitte Depot prüfen");
    // One acknowledgement for the first message; none for an "OK" or a message without sender.
    EXPECT_EQ(tix::MeldungsZahl, 1);
    EXPECT_EQ(tix::MeldungsStapel[1], "§Aserver§XOK");
    EXPECT_EQ(f.Label4->text().toStdString(), "10:00:00\r\nMessage von :\r\nohne Absender");
    EXPECT_EQ(tix::feed_hooks::Messages1Zeigen(), &f);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(MessagesTest, TheListGrowsByTenAndClearingSavesIt)
{
    const auto zeilen = [] { return core::ReadLines(tix::Basispfad + "messages2.dat"); };
    for (int i = 1; i <= 11; ++i) tix::MessageAnhaengen("m" + std::to_string(i));
    EXPECT_EQ(tix::MessageKapazitaet, 20);
    EXPECT_EQ(tix::MessageListe.size(), 21u);
    EXPECT_EQ(tix::MessageListe[11], "m11");
    tix::Messages1& f = tix::Messages1Form();
    EXPECT_EQ(f.List1->count(), 11);
    f.B_Speichern->click();
    ASSERT_EQ(zeilen().size(), 11u);
    EXPECT_EQ(zeilen()[10], "\"m11\"");
    EXPECT_EQ(tix::MessageAnzahl, 11);
    f.B_Loeschen->click();
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(tix::MessageAnzahl, 0);
    EXPECT_TRUE(zeilen().empty());
}

TEST_F(MessagesTest, SendingQueuesTheTextWithTheSenderWhichIsEditableOnlyWithTheMarker)
{
    for (int16_t frei : {0, -1}) {
        tix::AbsenderFrei = frei;
        tix::MessagesForm().show();
        EXPECT_EQ(tix::MessagesForm().T_Absender->isReadOnly(), frei != -1);
        tix::MessagesForm().hide();
    }
    tix::Messages& f = tix::MessagesForm();
    f.T_Absender->setText("Handel2");
    f.T_Text->setText("Position glatt");
    f.B_Senden->click();
    EXPECT_EQ(tix::MeldungsZahl, 1);
    EXPECT_EQ(tix::MeldungsStapel[1], "§MHandel2§XPosition glatt");
    EXPECT_EQ(f.T_Text->text(), "");
    EXPECT_EQ(tix::MessageAnzahl, 1);
    // An empty text sends nothing.
    f.B_Senden->click();
    EXPECT_EQ(tix::MeldungsZahl, 1);
}

}  // namespace
