// Test main for every test program: its own message-bus folder, a QApplication on the offscreen
// platform, so tests can drive windows, then all GoogleTest tests.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Test programs run side by side (ctest -j) and beside the user's own programs: a bus shared
// through the caller's VELTRAX_BUS_DIR or XDG_RUNTIME_DIR would let them see each other's
// windows. So each test process gets a private bus folder, whatever the environment says; the
// programs a test starts inherit it unless the test names another.
void eigenerBusOrdner()
{
    char vorlage[] = "/tmp/vxtestbus-XXXXXX";
    const char* ordner = ::mkdtemp(vorlage);
    if (!ordner) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    static std::string wurzel = ordner;
    ::setenv("VELTRAX_BUS_DIR", (wurzel + "/bus").c_str(), 1);
    // Registered before any bus exists, so it runs after the process's bus has closed.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(wurzel, ec);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    eigenerBusOrdner();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
