// The set-up program: its log and result texts in-process, and QVINIT as its own process with
// and without a running main program.
#include "core/testing/build_path.h"
#include "apps/utilities/setup/einrichtung.h"
#include "core/runtime/cp1252.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QDir>
#include <QFileInfo>

#include <fstream>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using util::Einrichtung;

class Setup : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        vxtest::ProgramFolderTest::SetUp();
        anzeige.meldung = [this](const std::string& t) { meldungen.push_back(t); };
        anzeige.pause = [](float) {};
        std::filesystem::create_directories(folder() + "paket");
    }
    // The library is looked for in the set-up folder, then in the installed library folder and
    // in a folder as the environment names it; the build tree's own places stay out of the tests.
    Einrichtung neu(const std::string& programm = "/opt/veltrax/bin/QVINIT")
    {
        Einrichtung e(programm, folder() + "paket", folder() + "lib", anzeige);
        e.fundorte = {folder() + "paket/libqvx6_32.so", folder() + "umgebung/libqvx6_32.so", folder() + "lib/libqvx6_32.so"};
        return e;
    }
    util::EinrichtungAnzeige anzeige;
    std::vector<std::string> meldungen;
};

TEST_F(Setup, CopiesTheLibraryUnderBothNamesAndLogsEachStep)
{
    writeFile("paket/libqvx6_32.so", "NEU");
    std::filesystem::create_directories(folder() + "lib");
    writeFile("lib/libqvx6_32.so", "ALT");
    auto e = neu();
    EXPECT_FALSE(e.Start());
    EXPECT_TRUE(e.Installiere());
    EXPECT_EQ(readFile("lib/libqvx6_32.so"), "NEU");
    EXPECT_EQ(readFile("lib/libqvx4_32.so"), "NEU");
    const std::vector<std::string> erwartet = {
        "Programm:QVINIT", "Veltrax läuft nicht", "Bibliotheken: " + folder() + "lib/", "libqvx6_32.so besteht",
        "Lese qvx6_32", "Schreibe libqvx6_32.so", "ok", "Schreibe libqvx4_32.so", "ok",
        "Die Installation wurde erfolgreich durchgeführt!"};
    EXPECT_EQ(e.Log(), erwartet);
    EXPECT_TRUE(meldungen.empty());
    // The log file: one line each, CR LF, in the system code page.
    std::string text;
    for (const auto& z : erwartet) text += core::Utf8ToCp1252(z) + "\r\n";
    EXPECT_EQ(readFile("paket/qvinit.log"), text);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder() + "lib"), {}), 2);
}

TEST_F(Setup, FailuresClearTheSuccessFlag)
{
    struct Fall {
        const char* name;
        bool quelle;
        bool bibliothekIstDatei;  // the library folder cannot be made
        bool schreibgeschuetzt;   // the library folder exists but takes no file
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {"ohne Bibliothek", false, false, false, "Finde libqvx6_32.so nicht!"},
        {"Ziel unmöglich", true, true, false, "libqvx6_32.so kopieren Fehler: "},
        // The message names the real reason, not one left over from an earlier look.
        {"Ordner schreibgeschützt", true, false, true, "libqvx6_32.so kopieren Fehler: Zugriff verweigert"},
    };
    for (const auto& f : faelle) {
        std::filesystem::remove_all(folder() + "lib");
        std::filesystem::remove(folder() + "paket/libqvx6_32.so");
        if (f.quelle) writeFile("paket/libqvx6_32.so", "NEU");
        if (f.bibliothekIstDatei) writeFile("lib", "keine Ordner");
        if (f.schreibgeschuetzt) {
            std::filesystem::create_directories(folder() + "lib");
            if (!vxtest::Schreibschutz(folder() + "lib", true)) GTEST_SKIP() << "cannot make a folder unwritable here";
        }
        meldungen.clear();
        auto e = neu();
        e.Start();
        const bool ok = e.Installiere();
        if (f.schreibgeschuetzt) vxtest::Schreibschutz(folder() + "lib", false);
        EXPECT_FALSE(ok) << f.name;
        EXPECT_EQ(e.Log().back(), "Die Installation war nicht erfolgreich") << f.name;
        ASSERT_FALSE(meldungen.empty()) << f.name;
        EXPECT_EQ(meldungen.front().rfind(f.meldung, 0), 0u) << f.name << ": " << meldungen.front();
        EXPECT_NE(core::Cp1252ToUtf8(readFile("paket/qvinit.log")).find("nicht erfolgreich"), std::string::npos);
    }
}

// A set-up folder without the library: the library the installed programs load counts, so an
// installed suite is reported as installed, and one found elsewhere on their search is copied.
TEST_F(Setup, TakesTheLibraryFromWhereTheProgramsFindIt)
{
    struct Fall {
        const char* name;
        const char* liegtIn;
        const char* zeile;  // the log line after "Bibliotheken: ..."
    };
    const std::vector<Fall> faelle = {
        {"schon installiert", "lib/", "libqvx6_32.so ist bereits installiert"},
        {"im Umgebungsordner", "umgebung/", "libqvx6_32.so besteht"},
    };
    for (const auto& f : faelle) {
        for (const char* o : {"lib", "umgebung"}) std::filesystem::remove_all(folder() + o);
        std::filesystem::create_directories(folder() + f.liegtIn);
        writeFile(std::string(f.liegtIn) + "libqvx6_32.so", "BIB");
        meldungen.clear();
        auto e = neu();
        e.Start();
        EXPECT_TRUE(e.Installiere()) << f.name;
        EXPECT_TRUE(meldungen.empty()) << f.name << ": " << meldungen.front();
        ASSERT_GE(e.Log().size(), 4u) << f.name;
        EXPECT_EQ(e.Log()[3], f.zeile) << f.name;
        EXPECT_EQ(e.Log().back(), "Die Installation wurde erfolgreich durchgeführt!") << f.name;
        EXPECT_EQ(readFile("lib/libqvx6_32.so"), "BIB") << f.name;
    }
}

TEST_F(Setup, ExchangeModeOnlyLogs)
{
    writeFile("paket/libqvx6_32.so", "NEU");
    auto e = neu("C:\\paket\\austausch.exe");
    EXPECT_TRUE(e.Austausch());
    e.Start();
    EXPECT_TRUE(e.Installiere());
    EXPECT_EQ(e.Log().front(), "Programm:AUSTAUSCH");
    EXPECT_FALSE(std::filesystem::exists(folder() + "lib/libqvx6_32.so"));
}

class Hauptfenster : public platform::winmsg::Handler {};

TEST_F(Setup, ARunningMainProgramIsFoundByItsCaptionPrefix)
{
    Hauptfenster h;
    auto& bus = platform::winmsg::Bus::instance();
    const auto f = bus.registerWindow("  veltrax/32 [Standard A1]", "tixmain", &h);
    auto e = neu();
    EXPECT_TRUE(e.Start());
    EXPECT_EQ(meldungen, std::vector<std::string>{"Bitte beenden Sie VELTRAX zuerst und klicken Sie dann nochmal 'Installieren!' an !"});
    EXPECT_EQ(e.Log(), std::vector<std::string>{"Programm:QVINIT"});
    bus.unregisterWindow(f);
}

// QVINIT as a process on the test's bus folder, in a set-up folder of the test; the program is
// a copy in the test's folder, so what it installs stays there too.
class QvinitProzess : public Setup {
protected:
    void starte(const QString& programm)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRAX_BUS_DIR", QString::fromStdString(platform::winmsg::Bus::instance().folder()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString(folder() + "paket"));
        p.start(programm, {});
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    // A copy of the built program in the test's folder, inst/bin/QVINIT: it installs into
    // inst/lib, never beside the build's program.
    QString eigenesProgramm()
    {
        std::filesystem::create_directories(folder() + "inst/bin");
        std::filesystem::copy_file(vx::ImBuild(QVINIT_PROGRAMM), folder() + "inst/bin/QVINIT");
        return QString::fromStdString(folder() + "inst/bin/QVINIT");
    }
    static std::string bauBibliotheken()
    {
        return QDir(QFileInfo(QString::fromStdString(vx::ImBuild(QVINIT_PROGRAMM))).absolutePath() + "/../lib")
            .absolutePath()
            .toStdString();
    }
    // Waits for the window on the bus, and for the condition; then closes the window.
    bool warteUndSchliesse(const std::function<bool()>& fertig)
    {
        auto& bus = platform::winmsg::Bus::instance();
        platform::winmsg::Handle f = 0;
        for (int i = 0; i < 1000 && (f == 0 || !fertig()); ++i) {
            f = bus.findExact("VELTRAX Init");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (f == 0) return false;
        bus.requestClose(f, 5000);
        return p.waitForFinished(10000);
    }
    QProcess p;
};

// Installed as the install lays it out, in the test's own folder: the library goes into the
// lib/ beside its bin/, and nothing is written beside the QVINIT of the build.
TEST_F(QvinitProzess, InstallsWhenTheMainProgramIsNotRunning)
{
    writeFile("paket/libqvx6_32.so", "NEU");
    starte(eigenesProgramm());
    // It waits at its closing message once the log is written.
    ASSERT_TRUE(warteUndSchliesse([&] { return !readFile("paket/qvinit.log").empty(); }));
    const std::string ziel = folder() + "inst/lib";
    const std::string log = core::Cp1252ToUtf8(readFile("paket/qvinit.log"));
    EXPECT_EQ(log.rfind("Programm:QVINIT\r\nVeltrax läuft nicht\r\nBibliotheken: " + ziel + "/\r\n", 0), 0u) << log;
    EXPECT_NE(log.find("Die Installation wurde erfolgreich durchgeführt!"), std::string::npos) << log;
    EXPECT_EQ(readFile("inst/lib/libqvx6_32.so"), "NEU");
    EXPECT_FALSE(std::filesystem::exists(bauBibliotheken() + "/libqvx6_32.so")) << "installed into the build tree";
}

// As the install lays it out: bin/QVINIT beside lib/ with the library, started in a folder that
// does not hold it. It reports the library installed and ends with code 0.
TEST_F(QvinitProzess, AnInstalledSuiteIsReportedInstalled)
{
    const QString programm = eigenesProgramm();
    writeFile("inst/lib/libqvx6_32.so", "BIB");
    starte(programm);
    ASSERT_TRUE(warteUndSchliesse([&] { return !readFile("paket/qvinit.log").empty(); }));
    EXPECT_EQ(p.exitCode(), 0);
    const std::string log = core::Cp1252ToUtf8(readFile("paket/qvinit.log"));
    EXPECT_NE(log.find("libqvx6_32.so ist bereits installiert\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Die Installation wurde erfolgreich durchgeführt!"), std::string::npos) << log;
    EXPECT_EQ(log.find("Finde"), std::string::npos) << log;
}

TEST_F(QvinitProzess, WaitsForTheButtonWhileTheMainProgramRuns)
{
    writeFile("paket/libqvx6_32.so", "NEU");
    Hauptfenster h;
    auto& bus = platform::winmsg::Bus::instance();
    const auto f = bus.registerWindow("VELTRAX/32", "tixmain", &h);
    starte(eigenesProgramm());
    // Closed while it waits: no installation, no log, and the code says so.
    ASSERT_TRUE(warteUndSchliesse([] { return true; }));
    EXPECT_EQ(p.exitCode(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile("paket/qvinit.log"), "");
    bus.unregisterWindow(f);
}

}  // namespace
