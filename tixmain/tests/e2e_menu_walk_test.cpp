// The menu walk of the assembled program: vx_menuwalk (the real start with a walker) on a fresh
// demo folder triggers every entry of the main window's menus and of the chart popups and every
// key function once, against the table menu_walk_table.txt; an entry the table lacks, a row
// the program lacks, an entry that crashes, hangs, opens a window off the screen or answers
// nothing fails. Under an X server with openbox every window an entry opens must also stand in
// front of the program's other windows, take a click on one of its controls and the keys, and a
// step opens two windows in turn and activates the first again. Rows the table marks open are
// printed and tolerated. At the end the program
// ends in order: exit code 0, and no process of the run is left. The table's rows that need the
// feed adapter are walked in a second run with qvhapl32 in the folder, beside the first.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "tixmain/tests/e2e_fixture.h"

#include <QFile>
#include <QTcpServer>

#include <cstdlib>
#include <ctime>

namespace {

using namespace e2e;

// Three minutes on a quiet machine; the test's TIMEOUT (tixmain/CMakeLists.txt) lies above.
constexpr int kWalkHoechstensMs = 1200000;

class TixmainMenuWalk : public TixmainDemoRoad {
protected:
    EigenesX x;
    void TearDown() override
    {
        TixmainDemoRoad::TearDown();
        x.ende();
    }
    // Every process (but this test) whose current folder is the run's program folder.
    std::vector<std::string> prozesseImOrdner() const
    {
        std::error_code ec;
        const fs::path ordner = fs::canonical(programm, ec);
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator("/proc", ec)) {
            const std::string name = e.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code f;
            if (fs::read_symlink(e.path() / "cwd", f) != ordner) continue;
            const auto pid = static_cast<uint32_t>(std::stoul(name));
            if (pid == static_cast<uint32_t>(::getpid()) || !e2e_laeuft(pid)) continue;
            r.push_back(name + " " + fs::read_symlink(e.path() / "exe", f).string());
        }
        return r;
    }
    // The walk on a fresh demo folder with the quotes of earlier days (from which the pivot
    // lines are drawn), with or without the feed adapter; every row of the run must answer,
    // the program must end in order with code 0, and no program of the suite is left running.
    void gehen(bool mitAdapter, const QStringList& art = {})
    {
        demoOrdner(mitAdapter, true);
        // The history program beside the folder's programs, as installed; its server is a port
        // nobody listens on, so it stays open without a connection until its user closes it.
        fs::create_symlink(vx::ImBuild(QVLORHIS_PROGRAM), programm / "QvLorhis");
        {
            QTcpServer frei;
            ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
            const std::string port = std::to_string(frei.serverPort());
            std::ofstream(programm / "qvlorhis.ini") << "127.0.0.1\r\n" << port << "\r\n" << port << "\r\n";
        }
        // Under an X server of its own with openbox, 1600x1000: the walk asks the window manager
        // whether each window stands in front and takes its clicks.
        const bool unterX = x.starte(env);
        if (!unterX) {
            std::printf("ohne Xvfb und openbox: die Fenster werden nicht auf Stapel und Klicks geprüft\n");
            // A screen of the size the windows are made for (the offscreen platform's own is 800x600).
            const fs::path bild = programm / "bildschirm.json";
            {
                std::ofstream out(bild);
                out << R"({"screens":[{"name":"walk","x":0,"y":0,"width":1600,"height":1000,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
            }
            env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + bild.string()));
        }
        // A desktop of its own for the walk, without programs (the window manager keeps the
        // machine's): the menus' file manager, text editor and calculator answer as on a machine
        // that has none, whatever this one has.
        const QString desktop = QString::fromStdString((programm / "desktop").string());
        for (const char* o : {"/konfig", "/daten/applications", "/geteilt/applications"}) fs::create_directories((desktop + o).toStdString());
        env.insert("XDG_CONFIG_HOME", desktop + "/konfig");
        env.insert("XDG_CONFIG_DIRS", desktop + "/konfig");
        env.insert("XDG_DATA_HOME", desktop + "/daten");
        env.insert("XDG_DATA_DIRS", desktop + "/geteilt");
        const fs::path bericht = programm / "menuwalk.txt";
        QProcess walk;
        walk.setProcessEnvironment(env);
        walk.setWorkingDirectory(QString::fromStdString(programm.string()));
        QStringList argumente{QString::fromStdString(vx::ImBuild(VX_MENUWALK_TABELLE)), QString::fromStdString(bericht.string())};
        if (mitAdapter) argumente << QStringLiteral("--adapter");
        argumente << art;
        walk.start(QString::fromStdString(vx::ImBuild(VX_MENUWALK_PROGRAM)), argumente);
        ASSERT_TRUE(walk.waitForStarted(5000));
        const auto beginn = std::chrono::steady_clock::now();
        // The walk ends a hung entry itself; its whole length follows the machine's load.
        // The whole field matrix in one walk takes longer than any other run.
        const bool matrix = art.size() > 1 && art[1].startsWith(QStringLiteral("alle"));
        const bool fertig = walk.waitForFinished(matrix ? 4 * kWalkHoechstensMs : kWalkHoechstensMs);
        const auto dauer = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - beginn).count();
        if (!fertig) walk.kill(), walk.waitForFinished(5000);
        const std::string ausgabe = walk.readAllStandardOutput().toStdString();

        std::vector<std::string> fehler, offen;
        std::string letzterBeginn, ende, verdeckt;
        bool xGeprueft = false;
        int eintraege = 0;
        {
            std::ifstream in(bericht);
            for (std::string z; std::getline(in, z);) {
                if (z.rfind("BEGINN ", 0) == 0) {
                    letzterBeginn = z.substr(7);
                    ++eintraege;
                } else if (z.rfind("FEHLER ", 0) == 0 || z.rfind("FEHLT ", 0) == 0 || z.rfind("UEBRIG ", 0) == 0) {
                    fehler.push_back(z);
                } else if (z.rfind("OFFEN", 0) == 0) {
                    offen.push_back(z);
                } else if (z.rfind("ENDE ", 0) == 0) {
                    ende = z;
                } else if (z.rfind("X ", 0) == 0) {
                    xGeprueft = true;
                } else if (z.rfind("VERDECKT ", 0) == 0) {
                    verdeckt = z;
                }
            }
        }
        for (const auto& z : offen) std::printf("%s\n", z.c_str());
        std::printf("%d Einträge ausgelöst in %lld s; %s %s\n", eintraege, static_cast<long long>(dauer), ende.c_str(),
                    verdeckt.c_str());
        ASSERT_TRUE(fertig) << "hängt bei: " << letzterBeginn << "\n" << ausgabe;
        ASSERT_FALSE(ende.empty()) << "abgebrochen bei: " << letzterBeginn << "\n" << ausgabe;
        EXPECT_GT(eintraege, 0);
        // Started under X, the walk checked every window against the window manager.
        if (unterX) {
            EXPECT_TRUE(xGeprueft) << ausgabe;
        }
        std::string liste;
        for (const auto& z : fehler) liste += z + "\n";
        EXPECT_TRUE(fehler.empty()) << fehler.size() << " Einträge ohne passende Antwort:\n" << liste;
        EXPECT_EQ(walk.exitStatus(), QProcess::NormalExit) << "nach: " << letzterBeginn;
        EXPECT_EQ(walk.exitCode(), 0) << ausgabe;
        // Companion programs started from the menus (and the adapter) have ended too.
        std::vector<std::string> uebrig;
        e2e_warte([&] { return (uebrig = prozesseImOrdner()).empty(); }, std::chrono::steady_clock::now() + std::chrono::seconds(10));
        std::string namen;
        for (const auto& p : uebrig) namen += p + "\n";
        EXPECT_TRUE(uebrig.empty()) << "noch laufend:\n" << namen;
        for (const auto& p : uebrig) core::SignalAnId(std::stoi(p), SIGKILL);
        if (mitAdapter) {
            EXPECT_TRUE(keinAdapterMehr(5)) << "qvhapl32 läuft noch";
        }
    }
};

TEST_F(TixmainMenuWalk, EveryMenuEntryAndKeyFunctionAnswersAndTheProgramEndsInOrder)
{
    gehen(false);
}

// The field sweep: every window of the table's "Fenster" rows is opened through its menu entry,
// and one of its editable number fields (found in the widget tree) gets a number no field can
// hold, typed and confirmed (its OK, else its closing), then the window is opened again; which
// field and which number rotate with a seed the test prints (VX_FELDSAAT=alle, or alle:K/N for
// the K-th of N parts side by side, runs every field with every number; VX_FELDBERICHT names a
// file that gets the walk's whole report). The run must get through every window: a raised error
// that leaves a handler ends it. Every field that takes a number silently, shows a refused text,
// stores a value that is not finite or lets a raw error out fails the test with its window and
// its name.
TEST_F(TixmainMenuWalk, EveryNumberFieldOfEveryWindowRefusesANumberItCannotHold)
{
    const char* vorgabe = std::getenv("VX_FELDSAAT");
    const std::string saat = vorgabe && *vorgabe ? std::string(vorgabe) : std::to_string(std::time(nullptr) % 1000);
    std::printf("Saat der Feldprobe: %s (VX_FELDSAAT)\n", saat.c_str());
    gehen(false, {QStringLiteral("--felder"), QString::fromStdString(saat)});
    if (const char* ziel = std::getenv("VX_FELDBERICHT"); ziel && *ziel) {
        std::error_code ec;
        fs::copy_file(programm / "menuwalk.txt", ziel, fs::copy_options::overwrite_existing, ec);
    }
    std::ifstream in(programm / "menuwalk.txt");
    std::string felder, falsch, ausgenommen;
    for (std::string z; std::getline(in, z);) {
        if (z.rfind("FELDER ", 0) == 0) felder = z;
        if (z.rfind("FELD-FEHLER ", 0) == 0 || z.rfind("FELD-OFFEN ", 0) == 0) falsch += z + "\n";
        if (z.rfind("FELD-AUSGENOMMEN ", 0) == 0) ausgenommen += z + "\n";
    }
    std::printf("%s\n%s", felder.c_str(), ausgenommen.c_str());
    ASSERT_FALSE(felder.empty()) << "die Feldprobe kam nicht durch";
    EXPECT_TRUE(falsch.empty()) << "Felder, die eine Zahl still nehmen, falsch zeigen, nicht endlich speichern oder "
                                   "einen rohen Fehler auslösen (Saat "
                                << saat << "):\n"
                                << falsch;
}

// The rows that need the feed adapter, in a run of their own with qvhapl32 in the folder: the
// adapter's window is brought to the front, the data stream reset reaches it, and a chart with
// prices exports its data.
TEST_F(TixmainMenuWalk, TheEntriesThatNeedTheFeedAdapterAnswerWithItAndTheProgramEndsInOrder)
{
    gehen(true);
}

}  // namespace
