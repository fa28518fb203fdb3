#include "core/testing/test_environment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vxtest {

namespace {

// The fonts of fonts-dejavu-core (scripts/setup-deps installs it). Other packages may put more
// fonts into the same folder (fonts-dejavu-extra), so the files are named one by one.
constexpr const char* kSchriftOrdner = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kSchriften[] = {"DejaVuSans.ttf",     "DejaVuSans-Bold.ttf",  "DejaVuSansMono.ttf",
                                      "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"};

// The families the program asks for by name, and the generic ones, each on its DejaVu face.
struct Ersatz {
    const char* familie;
    const char* dejavu;
};
constexpr Ersatz kErsatz[] = {
    {"sans-serif", "DejaVu Sans"},       {"Sans Serif", "DejaVu Sans"},        {"Arial", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},    {"Verdana", "DejaVu Sans"},           {"Tahoma", "DejaVu Sans"},
    {"Helvetica", "DejaVu Sans"},        {"System", "DejaVu Sans"},            {"Lucida", "DejaVu Sans"},
    {"Symbol", "DejaVu Sans"},           {"serif", "DejaVu Serif"},            {"Times New Roman", "DejaVu Serif"},
    {"Times", "DejaVu Serif"},           {"monospace", "DejaVu Sans Mono"},    {"Monospace", "DejaVu Sans Mono"},
    {"Courier New", "DejaVu Sans Mono"}, {"Courier", "DejaVu Sans Mono"},      {"Fixedsys", "DejaVu Sans Mono"},
};

void schreibe(const std::string& datei, const std::string& text)
{
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus << text;
    if (!aus.flush()) {
        std::fprintf(stderr, "Testumgebung: %s lässt sich nicht schreiben\n", datei.c_str());
        std::exit(2);
    }
}

std::string eigenerOrdner()
{
    char vorlage[] = "/tmp/vxtestbus-XXXXXX";
    const char* ordner = ::mkdtemp(vorlage);
    if (!ordner) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    static std::string wurzel = ordner;
    static const pid_t eigner = ::getpid();
    // Registered before any bus exists, so it runs after the process's bus has closed. A child
    // a test forks that ends through exit() leaves the folder to the test program.
    std::atexit([] {
        if (::getpid() != eigner) return;
        std::error_code ec;
        std::filesystem::remove_all(wurzel, ec);
    });
    return wurzel;
}

// Text widths, line heights and so the sizes of laid-out windows follow the fonts: the machine's
// own (more packages, other defaults, its hinting) would give every machine other sizes. The
// configuration holds no include of the system's, so nothing of it reaches the tests.
void eigeneSchriften(const std::string& ordner)
{
    // To look for tests that would follow the fonts, the machine's own can be asked for.
    if (const char* w = std::getenv("VX_TEST_SCHRIFTEN"); w && std::strcmp(w, "system") == 0) return;
    std::string conf = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    conf += "  <dir>" + std::string(kSchriftOrdner) + "</dir>\n";
    conf += "  <selectfont>\n    <rejectfont><glob>*</glob></rejectfont>\n    <acceptfont>\n";
    for (const char* s : kSchriften) {
        const std::string pfad = std::string(kSchriftOrdner) + "/" + s;
        if (::access(pfad.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "Testumgebung: %s fehlt (Paket fonts-dejavu-core, scripts/setup-deps)\n", pfad.c_str());
            std::exit(2);
        }
        conf += "      <glob>" + pfad + "</glob>\n";
    }
    conf += "    </acceptfont>\n  </selectfont>\n";
    for (const Ersatz& e : kErsatz)
        conf += std::string("  <alias binding=\"same\"><family>") + e.familie + "</family><prefer><family>" + e.dejavu +
                "</family></prefer></alias>\n";
    // Any other family, and a pattern naming none, ends on DejaVu Sans.
    conf += "  <match target=\"pattern\"><edit name=\"family\" mode=\"append_last\"><string>DejaVu Sans</string></edit></match>\n";
    conf += "  <match target=\"font\">\n"
            "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
            "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
            "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
            "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
            "  </match>\n";
    // The system's cache of the folder is read where it is valid; a new one goes into the
    // process's folder, never into a shared one.
    conf += "  <cachedir>" + ordner + "/schriftcache</cachedir>\n  <cachedir>/var/cache/fontconfig</cachedir>\n";
    conf += "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n</fontconfig>\n";
    schreibe(ordner + "/fonts.conf", conf);
    ::setenv("FONTCONFIG_FILE", (ordner + "/fonts.conf").c_str(), 1);
    ::unsetenv("FONTCONFIG_PATH");
    ::unsetenv("FONTCONFIG_SYSROOT");
    ::unsetenv("QT_FONT_DPI");
}

// The offscreen platform's screen is the platform's default unless configured, and its size
// decides where windows are kept: the tests name it. A caller who configures the platform
// himself (offscreen:configfile=...) keeps his own.
void eigenerBildschirm(const std::string& ordner)
{
    const char* plattform = std::getenv("QT_QPA_PLATFORM");
    if (plattform && *plattform && std::strcmp(plattform, "offscreen") != 0) return;
    // To look for tests that would follow the screen's size, another can be named ("800x600").
    int breite = kTestBildschirmBreite, hoehe = kTestBildschirmHoehe;
    if (const char* w = std::getenv("VX_TEST_BILDSCHIRM"); w && std::sscanf(w, "%dx%d", &breite, &hoehe) != 2)
        breite = kTestBildschirmBreite, hoehe = kTestBildschirmHoehe;
    const std::string datei = ordner + "/bildschirm.json";
    schreibe(datei, "{\n  \"windowFrameMargins\": true,\n  \"screens\": [{\"name\": \"Testbildschirm\", \"x\": 0, \"y\": 0, "
                    "\"width\": " + std::to_string(breite) + ", \"height\": " + std::to_string(hoehe) +
                        ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]\n}\n");
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).c_str(), 1);
    for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        ::unsetenv(v);
}

}  // namespace

std::string TestProzessUmgebung()
{
    const std::string ordner = eigenerOrdner();
    // Test programs run side by side (ctest -j) and beside the user's own programs: a bus shared
    // through the caller's VELTRAX_BUS_DIR or XDG_RUNTIME_DIR would let them see each other's
    // windows. So each test process gets a private bus folder, whatever the environment says; the
    // programs a test starts inherit it unless the test names another.
    ::setenv("VELTRAX_BUS_DIR", (ordner + "/bus").c_str(), 1);
    eigeneSchriften(ordner);
    eigenerBildschirm(ordner);
    return ordner;
}

}  // namespace vxtest
