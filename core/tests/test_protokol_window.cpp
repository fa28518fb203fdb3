/*
 * Opens the protocol window on a log that already holds a line, then checks that its views follow
 * Padd, Padd2 and Padd3 and that its buttons act on the log and the hook.
 */
#include "core/protocol_log.h"
#include "core/protokol.h"
#include "core/testing/program_folder_test.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPushButton>

namespace {

class ProtokolWindowTest : public vxtest::ProgramFolderTest {};

// Finds the nth button with exactly this text, counted from 0, or nullptr if there are fewer. A
// nullptr for nth 1 therefore shows that the text occurs at most once.
QPushButton* protButton(QWidget* w, const QString& text, int nth = 0)
{
    // Goes up only on a matching text, because && skips seen++ for the others.
    int seen = 0;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text && seen++ == nth) return b;
    return nullptr;
}

TEST_F(ProtokolWindowTest, ListsFollowTheLogAndLoeschenEmptiesTheTickProtocol)
{
    tix::Padd2("vorher");
    tix::protokol* w = tix::ZeigeProtokoll();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->List2->model()->rowCount(), 1);

    tix::Padd2("nachher");
    tix::Padd("tick 1");
    tix::Padd("tick 2");
    tix::Padd3("last");
    EXPECT_EQ(w->List2->model()->rowCount(), 2);
    EXPECT_EQ(w->List2->model()->index(1, 0).data().toString(), QStringLiteral("10:00:00 nachher"));
    EXPECT_EQ(w->List1->model()->rowCount(), 2);
    EXPECT_EQ(w->List3->model()->index(0, 0).data().toString(), QStringLiteral("10:00:00last"));
    EXPECT_EQ(w->List3->currentIndex().row(), 0);

    // One "&Löschen" (for the tick protocol) and three "&-> Datei".
    QPushButton* loeschen = protButton(w, QStringLiteral("&Löschen"));
    ASSERT_NE(loeschen, nullptr);
    EXPECT_EQ(protButton(w, QStringLiteral("&Löschen"), 1), nullptr);
    EXPECT_NE(protButton(w, QStringLiteral("&-> Datei"), 2), nullptr);
    // "&VT" of the program log writes through the hook; without it nothing happens.
    QPushButton* vt = protButton(w, QStringLiteral("&VT"));
    ASSERT_NE(vt, nullptr);
    int geschrieben = 0;
    // The hook is global and holds a reference to a local variable, so it must be emptied before
    // the test ends.
    tix::BistenfoSchreiben = [&] {
        ++geschrieben;
        return std::string("fehlt/bistenfo.vgl");
    };
    vt->click();
    tix::BistenfoSchreiben = nullptr;
    vt->click();
    EXPECT_EQ(geschrieben, 1);
    loeschen->click();
    EXPECT_EQ(w->List1->model()->rowCount(), 0);
    EXPECT_EQ(tix::ProtokollListe(1).count(), 0);
    // "&Löschen" leaves the program log alone.
    EXPECT_EQ(w->List2->model()->rowCount(), 2);
    delete w;
}

}  // namespace
