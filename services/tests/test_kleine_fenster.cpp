// The notes window keeps its text in notizen.txt.
#include "services/kleine_fenster.h"

#include "core/testing/program_folder_test.h"

#include <QPlainTextEdit>
#include <QPointer>


namespace {

class KleineFensterTest : public vxtest::ProgramFolderTest {};

TEST_F(KleineFensterTest, NotesAreReadAtOpeningAndWrittenWhenTheWindowCloses)
{
    writeFile("notizen.txt", "erste Zeile\r\nM\xFCnchen\r\n");
    QPointer<tix::notizen> f = tix::ZeigeNotizen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Text1->toPlainText().toStdString(), "erste Zeile\nMünchen");
    EXPECT_EQ(tix::ZeigeNotizen(), f.data());  // one window
    f->Text1->setPlainText("neu\nÜbersicht");
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
    EXPECT_EQ(readFile("notizen.txt"), "neu\r\n\xDC" "bersicht\r\n");
    QPointer<tix::notizen> wieder = tix::ZeigeNotizen();
    EXPECT_EQ(wieder->Text1->toPlainText().toStdString(), "neu\nÜbersicht");
    wieder->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
