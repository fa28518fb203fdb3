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
    // system.dat lines 106..111 and 158: folder, 5 seconds, all at once, entry 0, BMP + JPG, timer on.
    std::vector<std::string> zeilen;
    {
        std::ifstream in(programm / "system.dat", std::ios::binary);
        for (std::string z; std::getline(in, z);) zeilen.push_back(z);
    }
    ASSERT_GE(zeilen.size(), 158u);
    zeilen[105] = "\"" + ziel.string() + "\"\r";
    zeilen[106] = " 0\r";
    zeilen[107] = " 1\r";
    zeilen[108] = " 1\r";
    zeilen[109] = " 5\r";
    zeilen[157] = " 1\r";
    {
        std::ofstream out(programm / "system.dat", std::ios::binary);
        for (const auto& z : zeilen) out << z << "\n";
        std::ofstream ini(programm / "QvCapture.ini", std::ios::binary);
        ini << "\"AW1\";\"\"; 0; 0; 1\r\n";
        for (int i = 1; i <= 40; ++i) ini << "\"\";\"\"; 0; 0; 0\r\n";
    }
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
