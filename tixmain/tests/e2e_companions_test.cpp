// The installed suite from a program folder of its own (not the build folder): tixmain finds the
// programs of the suite beside itself, as the install lays them out, and the desktop's programs
// for the Programme menu. A preloaded helper picks the menu entries as a user does: the update
// through the Lorserver and the tick download of "KZRW-Tickdatenimport" start the installed
// QvLorhis, which fetches from a history server of the test; "Datei-Manager" opens the desktop's
// file manager on the program folder.
#include "core/testing/build_path.h"
#include "tixmain/tests/e2e_fixture.h"

#include "core/runtime/password_hash.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

uint16_t e2e_freierPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost)) return 0;
    return s.serverPort();  // closed again when s goes
}

void e2e_schreibe(const fs::path& datei, const std::string& inhalt, fs::perms rechte = fs::perms::owner_read | fs::perms::owner_write)
{
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary) << inhalt;
    fs::permissions(datei, rechte);
}

TEST_F(TixmainDemoRoad, TheInstalledMainProgramStartsTheHistoryProgramBesideItAndTheDesktopsFileManager)
{
    if (vx::VorladenNurInProgrammenDesBuilds())
        GTEST_SKIP() << "the test's file manager is a shell script, which cannot load the preloaded clicker of this sanitizer build";
    env.remove("VELTRAX_LIB_DIR");
    // A blank in the installation's path: the programs are started by their whole path.
    const fs::path wurzelPfad = wurzel.path().toStdString();
    const fs::path prefix = wurzelPfad / "Veltrax Programme";
    ASSERT_NO_FATAL_FAILURE(e2e_installiere(prefix));
    ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen(QString::fromStdString((prefix / "bin/vx_demofolder").string()), false));
    adapterDatei = prefix / "bin/qvhapl32";
    ASSERT_FALSE(fs::exists(programm / "QvLorhis"));
    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    ASSERT_TRUE(busPtr->available()) << busPtr->error();

    // The history server: the installed QvLorhis without arguments in a folder of its own, with
    // the update to serve; the program folder holds the client's settings and the update's checksum.
    const std::string update = "MZ das Update";
    const fs::path server = wurzelPfad / "server";
    e2e_schreibe(server / "qvupdate.exe", update);
    const uint16_t befehle = e2e_freierPort(), daten = e2e_freierPort();
    ASSERT_NE(befehle, 0);
    ASSERT_NE(daten, 0);
    const std::string ports = "127.0.0.1\r\n" + std::to_string(befehle) + "\r\n" + std::to_string(daten) + "\r\n";
    e2e_schreibe(server / "qvlorhis.ini", ports + core::PasswortHash("geheim", 1000) + "\r\n" + server.string() + "/\r\n");
    e2e_schreibe(programm / "qvlorhis.ini", ports + "geheim\r\n");
    const std::string summe =
        QCryptographicHash::hash(QByteArray::fromStdString(update), QCryptographicHash::Sha256).toHex().toStdString();
    e2e_schreibe(programm / "qvupdate.inf", "1.0.0\r\n" + std::to_string(update.size()) + "\r\n" + summe + "\r\n");
    QProcess historie;
    historie.setProcessEnvironment(env);
    historie.setWorkingDirectory(QString::fromStdString(server.string()));
    historie.start(QString::fromStdString((prefix / "bin/QvLorhis").string()), {});
    ASSERT_TRUE(historie.waitForStarted(5000));
    ASSERT_TRUE(e2e_warte([&] {
        QTcpSocket probe;
        probe.connectToHost("127.0.0.1", befehle);
        return probe.waitForConnected(100);
    }, std::chrono::steady_clock::now() + std::chrono::seconds(30)))
        << "the history server does not listen";

    // A desktop of its own whose file manager notes what it was given.
    const fs::path desktop = wurzelPfad / "desktop";
    const fs::path dateimanager = desktop / "dateimanager";
    const fs::path gezeigt = wurzelPfad / "dateimanager.txt";
    e2e_schreibe(dateimanager, "#!/bin/sh\necho \"$@\" > '" + gezeigt.string() + "'\n", fs::perms::owner_all);
    e2e_schreibe(desktop / "geteilt/applications/ordner.desktop",
                 "[Desktop Entry]\nType=Application\nName=Ordner\nExec=" + dateimanager.string() + " %U\nMimeType=inode/directory;\n");
    e2e_schreibe(desktop / "geteilt/applications/mimeinfo.cache", "[MIME Cache]\ninode/directory=ordner.desktop;\n");
    fs::create_directories(desktop / "konfig");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((desktop / "konfig").string()));
    env.insert("XDG_CONFIG_DIRS", QString::fromStdString((desktop / "konfig").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((desktop / "daten").string()));
    env.insert("XDG_DATA_DIRS", QString::fromStdString((desktop / "geteilt").string()));

    const fs::path bericht = wurzelPfad / "menuklick.txt";
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_MENUKLICK_MODUL))));
    env.insert("VX_MENUKLICK", QStringLiteral("Date&i-Manager|&Update per Lorserver laden|&Datenimport"));
    env.insert("VX_MENUKLICK_KNOPF", QStringLiteral("Tickdaten für selektierte Wertpapiere abrufen"));
    env.insert("VX_MENUKLICK_BERICHT", QString::fromStdString(bericht.string()));
    ASSERT_NO_FATAL_FAILURE(
        starteTixmain(tix, QStringLiteral("DEMO"), QString::fromStdString((prefix / "bin/tixmain").string())));
    const std::string fertig = "hinweis Der Datenabruf wurde somit abgeschlossen!";
    const bool durch = e2e_warte([&] { return e2e_lies(bericht).find(fertig) != std::string::npos; },
                                 std::chrono::steady_clock::now() + std::chrono::seconds(80));
    const std::string schritte = e2e_lies(bericht);
    ASSERT_TRUE(durch) << schritte;

    // The file manager showed the program folder.
    const std::string ordnerUrl = QUrl::fromLocalFile(QString::fromStdString(fs::canonical(programm).string())).toString().toStdString();
    EXPECT_EQ(e2e_lies(gezeigt), ordnerUrl + "\n") << schritte;
    // The update came through the installed history program and is kept for the end.
    EXPECT_NE(schritte.find("hinweis Das Update wird beim Beenden von VELTRAX installiert!"), std::string::npos) << schritte;
    EXPECT_EQ(e2e_lies(programm / "qvupdate.exe"), update);
    // The tick download started it too: only it writes the report the window processed.
    EXPECT_NE(schritte.find("knopf Tickdaten"), std::string::npos) << schritte;
    EXPECT_TRUE(fs::exists(programm / "qvlorhis.rep"));
    EXPECT_EQ(schritte.find("gibt es nicht"), std::string::npos) << schritte;
    EXPECT_EQ(schritte.find("fehlt "), std::string::npos) << schritte;

    // The update is not the test's to install at the end.
    fs::remove(programm / "qvupdate.exe");
    endeInOrdnung(tix);
    historie.kill();
    historie.waitForFinished(5000);
}

}  // namespace
