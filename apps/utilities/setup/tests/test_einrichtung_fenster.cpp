// The set-up program's window and its message boxes: every text it reports is shown whole
// inside the screen, and a box neither cuts its title nor hides the window it talks about.
#include "apps/utilities/meldung.h"
#include "apps/utilities/setup/einrichtung_fenster.h"
#include "core/form_texts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Einrichtungsfenster : public ::testing::Test {
protected:
    void SetUp() override { tix::FormRegelnInstallieren(); }
};

TEST_F(Einrichtungsfenster, EveryLoggedTextIsShownWholeOnTheScreen)
{
    const std::string pfad = "Bibliotheken: /opt/veltrax-" + std::string(40, 'x') + "/bin/../lib/";
    for (const bool austausch : {false, true}) {
        util::Einrichtungsfenster w(austausch);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.liste()->isVisible(), austausch);
        for (const std::string& t : {std::string("Programm:QVINIT"), pfad, std::string("Die Installation wurde erfolgreich durchgeführt!")}) {
            w.Zeige(t);
            QApplication::processEvents();
            EXPECT_EQ(w.status()->text().toStdString(), t);
            EXPECT_EQ(tix::UnpassendeTexte(&w), std::vector<std::string>{}) << t;
            EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry())) << t;
        }
        EXPECT_EQ(w.liste()->count(), 3);
        w.Installiert();
        EXPECT_EQ(w.knopf()->text(), "installiere ...");
        EXPECT_FALSE(w.knopf()->isEnabled());
    }
}

TEST_F(Einrichtungsfenster, AMessageBoxKeepsItsTitleAndLeavesTheWindowInSight)
{
    util::Einrichtungsfenster w(false);
    w.show();
    QApplication::processEvents();
    QMessageBox box(QMessageBox::Information, "QVINIT", "BEENDET", QMessageBox::Ok, &w);
    util::MeldungVorbereiten(box);
    QRect lage;
    QTimer::singleShot(0, &box, [&] {
        lage = box.frameGeometry();
        box.accept();
    });
    box.exec();
    // Without its room the title bar shows "Q…".
    EXPECT_GE(lage.width(), util::TitelBreite("QVINIT"));
    EXPECT_FALSE(lage.intersects(w.frameGeometry())) << "Kasten über dem Fenster";
    EXPECT_TRUE(w.screen()->availableGeometry().contains(lage));
}

}  // namespace
