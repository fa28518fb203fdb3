// The timed picture export in the real program: with the export timer left on in system.dat and
// the list entry "Aktives Fenster" chosen, the start opens the export window and its timer writes
// the active window's pictures into the target folder.
#include "tixmain/tests/e2e_fixture.h"

#include <QImage>

namespace {

using namespace e2e;

class TixmainBildExport : public TixmainDemoRoad {};

TEST_F(TixmainBildExport, TimerWritesTheActiveWindowAsBmpAndJpeg)
{
    demoOrdner(false);
    const fs::path ziel = programm / "export";
    fs::create_directory(ziel);
    ASSERT_NO_FATAL_FAILURE(bildExportEinstellen(ziel));
    starteTix(tix);
    const bool da = e2e_warte([&] { return fs::exists(ziel / "AW1.bmp") && fs::exists(ziel / "AW1.jpg"); },
                              std::chrono::steady_clock::now() + std::chrono::seconds(40));
    ASSERT_TRUE(da);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const QImage bmp(QString::fromStdString((ziel / "AW1.bmp").string()));
    const QImage jpg(QString::fromStdString((ziel / "AW1.jpg").string()));
    EXPECT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), jpg.size());
    EXPECT_FALSE(fs::exists(ziel / "AW1.gif"));  // GIF not ticked
}

}  // namespace
