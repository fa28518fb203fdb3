// The notes window keeps its text in notizen.txt.
#include "services/kleine_fenster.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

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

// Notes on each kind of damage: a line with control characters is not shown, the file is named
// once and kept aside before a save replaces it; a long note is shown whole.
TEST_F(KleineFensterTest, DamagedNotesAreNamedOnceAndKeptAside)
{
    std::string lang;
    for (int i = 0; i < 32767; ++i) lang += std::string(1000, 'n') + "\tx\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string gezeigt;
    const auto lies = [&] {
        tix::notizen n;
        gezeigt = n.Text1->toPlainText().toStdString();
    };
    vxtest::PruefeLeseschaeden(folder() + "notizen.txt", {
        {"as written", "erste Zeile\r\nM\xFCnchen\r\n", nullptr},
        {"the longest notes", lang, nullptr},
        {"a control character", "erste\x02Zeile\r\nzweite\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "erste Zeile\r\nzwei", "gekürzt"},
        {"grown past its lines", std::string(40u << 20, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    writeFile("notizen.txt", "erste\x02Zeile\r\nzweite\r\n");
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(gezeigt, "zweite");
    writeFile("notizen.txt", lang);
    lies();
    EXPECT_EQ(gezeigt.size(), lang.size() - 32767 - 1);
    tix::SetHinweisHook({});
}

}  // namespace
