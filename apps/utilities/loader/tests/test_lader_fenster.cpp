// The update loader's window: a status text longer than the line (an item with its paths) is
// shown whole, the window staying on the screen.
#include "apps/utilities/loader/lader_fenster.h"
#include "core/form_texts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(Laderfenster, LongLinesWidenTheWindowInsideTheScreen)
{
    tix::FormRegelnInstallieren();
    util::Laderfenster w;
    w.show();
    QApplication::processEvents();
    const int breite = w.width();
    struct Fall {
        const char* name;
        std::string text;
        bool status;
        bool breiter;
    };
    const std::vector<Fall> faelle = {
        {"kurz", "Lese qvloader.dat", true, false},
        {"Phase", "Installation wird durchgeführt", false, false},
        {"Kopie", "Vor Copy programme/tixmain-neu.exe-> programme/tixmain.exe", true, true},
        {"länger als der Schirm", "Befehl:MSG=" + std::string(300, 'W'), true, true},
    };
    for (const auto& f : faelle) {
        if (f.status) w.Status(f.text);
        else w.Phase(f.text);
        QApplication::processEvents();
        EXPECT_EQ((f.status ? w.status() : w.phase())->text().toStdString(), f.text) << f.name;
        EXPECT_EQ(w.width() > breite, f.breiter) << f.name;
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry())) << f.name;
        // Only a text wider than the whole screen may still be cut.
        if (f.text.size() < 100) {
            EXPECT_EQ(tix::UnpassendeTexte(&w), std::vector<std::string>{}) << f.name;
        }
        // Both lines keep the window's width.
        EXPECT_EQ(w.status()->width(), w.width()) << f.name;
        EXPECT_EQ(w.phase()->width(), w.width()) << f.name;
    }
}

}  // namespace
