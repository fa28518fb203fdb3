// The fixture of the process tests of the main program: a private program folder and bus,
// the programs' environment, helpers to read the rings the programs write, and the clean-up of
// every process a test started.
#pragma once
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "core/testing/weekday_zone.h"
#include "data/quotes/quote_records.h"
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;
using platform::dde::Status;

constexpr int e2e_anzahl = 3;
// The demo folder's opening prices: a share near 15, one near 180, an index near 17000; a
// price of the run stays within a fifth of them.
constexpr double e2e_kurse[e2e_anzahl + 1] = {0, 15.0, 180.0, 17000.0};
inline bool e2e_kursNahe(int i, double kurs) { return kurs > e2e_kurse[i] * 0.8 && kurs < e2e_kurse[i] * 1.2; }
constexpr double e2e_tag1970 = 25569.0;  // day serial of 1970-01-01

// Local time of the programs, shifted by a private time zone: a weekday (or, asked for, a
// Saturday or Sunday), clear of midnight, and 30 seconds before a whole minute, so the first
// bars close soon after the quotes begin.
// Any day of the week has one: beyond a day away the zone is a file at datei.
using E2eZeit = vx::WerktagsZeit;
inline std::optional<E2eZeit> e2e_zeitwahl(std::time_t utc, const fs::path& datei, bool wochenende = false)
{
    return vx::WerktagsZoneJederzeit(utc, datei.string(), 900, wochenende);
}

// A weekday clock on any day: a time-zone file whose one local time is UTC shifted so that the
// programs' clock shows ziel (a local date value) now; a POSIX zone ends at 25 hours, a file
// takes any offset. TZ set to the file's path gives the programs that clock.
inline std::optional<E2eZeit> e2e_zeitzone(const fs::path& datei, double ziel)
{
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    const double utc = std::chrono::duration<double>(jetzt).count();
    const long versatz = std::lround((ziel - e2e_tag1970) * 86400.0 - utc);
    if (!vx::ZonenDatei(datei.string(), versatz)) return std::nullopt;
    return E2eZeit{datei.string(), versatz};
}

// The Monday of the week before the present UTC date, as a local day serial.
inline double e2e_montag()
{
    const double heute = std::floor(e2e_tag1970 + static_cast<double>(std::time(nullptr)) / 86400.0);
    const long wochentag = (static_cast<long>(heute) + 6) % 7;  // 0 = Sunday, as day 0 was a Saturday
    return heute - static_cast<double>((wochentag + 6) % 7) - 7;
}

inline double e2e_lokal(const E2eZeit& z)
{
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    const double s = std::chrono::duration<double>(jetzt).count() + static_cast<double>(z.verschiebung);
    return e2e_tag1970 + s / 86400.0;
}

inline bool e2e_warte(const std::function<bool()>& bedingung, std::chrono::steady_clock::time_point ende)
{
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return bedingung();
}

inline std::string e2e_lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A process of the run is over once it is gone or only its zombie is left.
inline bool e2e_laeuft(uint32_t pid)
{
    const std::string stat = e2e_lies("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t p = stat.rfind(')');
    return p != std::string::npos && p + 2 < stat.size() && stat[p + 2] != 'Z';
}

// Whether the process has its own handler for the signal yet (SigCgt of /proc/<pid>/status): a
// signal sent before that ends the process by the default action, whatever the program does.
inline bool e2e_faengt(uint32_t pid, int signal)
{
    const std::string status = e2e_lies("/proc/" + std::to_string(pid) + "/status");
    const std::size_t p = status.find("SigCgt:");
    if (p == std::string::npos) return false;
    const unsigned long long maske = std::strtoull(status.c_str() + p + 7, nullptr, 16);
    return (maske >> (signal - 1)) & 1u;
}

// The last lines of a log file, for the failure message.
inline std::string e2e_ende(const fs::path& p, std::size_t zeilen)
{
    const std::string text = e2e_lies(p);
    if (text.empty()) return text;
    std::size_t pos = text.size();
    for (std::size_t n = 0; n <= zeilen && pos > 0; ++n) {
        pos = text.rfind('\n', pos - 1);
        if (pos == std::string::npos) return text;
    }
    return text.substr(pos + 1);
}

inline std::vector<tix::TickSatz> e2e_ticks(const fs::path& datei)
{
    const std::string b = e2e_lies(datei);
    std::vector<tix::TickSatz> r;
    for (std::size_t o = 0; o + tix::kTickSatzBytes <= b.size(); o += tix::kTickSatzBytes) {
        const tix::TickSatz t = tix::UnpackTickSatz(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + o, tix::kTickSatzBytes));
        if (t.Datum != 0) r.push_back(t);
    }
    return r;
}

inline std::vector<tix::KursSatz> e2e_bars(const fs::path& datei)
{
    const std::string b = e2e_lies(datei);
    std::vector<tix::KursSatz> r;
    for (std::size_t o = 0; o + tix::kKursSatzBytes <= b.size(); o += tix::kKursSatzBytes) {
        const tix::KursSatz k = tix::UnpackKursSatz(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + o, tix::kKursSatzBytes));
        if (!k.leer()) r.push_back(k);
    }
    return r;
}

#ifdef VX_CMAKE_COMMAND
// The programs as `cmake --install` puts them into the prefix.
inline void e2e_installiere(const fs::path& prefix)
{
    QProcess install;
    install.start(QStringLiteral(VX_CMAKE_COMMAND), {"--install", QString::fromStdString(vx::ImBuild(VX_BUILD_DIR)),
                                                     "--prefix", QString::fromStdString(prefix.string())});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
}
#endif

// An X server of its own with the window manager openbox, for what only a real screen shows:
// the server picks a free display itself and names it on its output (tests run side by side
// cannot take the same number), and openbox says when it manages the screen. starte() is false
// where Xvfb or openbox are not installed or do not come up.
class EigenesX {
public:
    QString anzeige;

    static QString programmPfad(const char* name)
    {
        for (const char* ordner : {"/usr/bin/", "/usr/local/bin/"})
            if (fs::exists(std::string(ordner) + name)) return QString::fromStdString(std::string(ordner) + name);
        return {};
    }
    // Sets DISPLAY and the xcb platform in env for the programs started with it.
    bool starte(QProcessEnvironment& env, const QString& bildschirm = QStringLiteral("1600x1000"))
    {
        const QString xvfb = programmPfad("Xvfb"), openbox = programmPfad("openbox");
        if (xvfb.isEmpty() || openbox.isEmpty()) return false;
        // A second server after ende() reads its display number afresh.
        gelesen_.clear();
        xserver_.start(xvfb, {"-displayfd", "1", "-screen", "0", bildschirm + "x24", "-nolisten", "tcp"});
        if (!xserver_.waitForStarted(5000)) return false;
        if (!ausgabe(xserver_, "\n", 20)) return false;
        anzeige = ":" + QString::fromLatin1(gelesen_.trimmed());
        env.insert("DISPLAY", anzeige);
        env.insert("QT_QPA_PLATFORM", "xcb");
        gelesen_.clear();
        fensterverwaltung_.setProcessEnvironment(env);
        // The start command runs once openbox manages the screen.
        fensterverwaltung_.start(openbox, {"--sm-disable", "--startup", "echo vx-fensterverwaltung-bereit"});
        if (!fensterverwaltung_.waitForStarted(5000)) return false;
        return ausgabe(fensterverwaltung_, "vx-fensterverwaltung-bereit", 20);
    }
    // Ended as a user ends them, so the X server removes its lock file.
    void ende()
    {
        for (QProcess* p : {&fensterverwaltung_, &xserver_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
    }
    ~EigenesX() { ende(); }

private:
    QProcess xserver_, fensterverwaltung_;
    QByteArray gelesen_;
    bool ausgabe(QProcess& p, const char* text, int sekunden)
    {
        const QByteArray soll(text);
        return e2e_warte([&] {
            p.waitForReadyRead(100);
            gelesen_ += p.readAllStandardOutput();
            return gelesen_.contains(soll);
        }, std::chrono::steady_clock::now() + std::chrono::seconds(sekunden)) && p.state() == QProcess::Running;
    }
};

class TixmainDemoRoad : public ::testing::Test {
protected:
    QTemporaryDir wurzel;
    fs::path programm;
    QString busOrdner;
    QProcessEnvironment env;
    QProcess tix;
    uint32_t adapterPid = 0;
    std::unique_ptr<platform::winmsg::Bus> busPtr;

    // Where the programs' time zone goes when it lies more than a day away.
    fs::path zonenDatei() const { return fs::path(wurzel.path().toStdString()) / "werktag.zone"; }

    void SetUp() override
    {
        ASSERT_TRUE(wurzel.isValid());
        programm = fs::path(wurzel.path().toStdString()) / "prog";
        busOrdner = wurzel.path() + "/bus";
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELTRAX_BUS_DIR", busOrdner);
        env.insert("VELTRAX_LIB_DIR", QString::fromStdString(vx::ImBuild(QVX3_32_ORDNER)));
    }
    void TearDown() override
    {
        if (tix.state() != QProcess::NotRunning) {
            tix.kill();
            tix.waitForFinished(5000);
        }
        // The adapters this run started, by their own process ids only: those of its private bus.
        if (adapterPid != 0 && e2e_laeuft(adapterPid)) core::SignalAnId(adapterPid, SIGKILL);
        for (uint32_t pid : adapterProzesse()) core::SignalAnId(pid, SIGKILL);
        if (busPtr)
            for (const auto& w : fremdeFenster()) core::SignalAnId(w.pid, SIGKILL);
        if (HasFailure()) {
            std::fprintf(stderr, "---- Tix32.Log (end)\n%s\n", e2e_ende(programm / "Tix32.Log", 80).c_str());
            std::fprintf(stderr, "---- tixmain stderr\n%s\n", tix.readAllStandardError().toStdString().c_str());
        }
    }
    // The windows of other live processes on this run's bus.
    std::vector<platform::winmsg::WindowInfo> fremdeFenster()
    {
        std::vector<platform::winmsg::WindowInfo> r;
        for (const auto& w : busPtr->windows())
            if (w.pid != 0 && w.pid != static_cast<uint32_t>(::getpid()) && e2e_laeuft(w.pid)) r.push_back(w);
        return r;
    }
    fs::path ordnerVon(int i) const { return programm / ("DEMO" + std::to_string(i)); }
    // The demo folder through the program's own writers; tixmain starts the adapter from it.
    void demoOrdnerAnlegen(const QString& werkzeugDatei = QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), bool mitLink = true,
                           QStringList optionen = {})
    {
        QProcess werkzeug;
        werkzeug.setProcessEnvironment(env);
        optionen << QString::fromStdString(programm.string());
        werkzeug.start(werkzeugDatei, optionen);
        ASSERT_TRUE(werkzeug.waitForFinished(30000));
        ASSERT_EQ(werkzeug.exitCode(), 0) << werkzeug.readAllStandardError().toStdString();
        if (mitLink) fs::create_symlink(vx::ImBuild(QVHAPL32_PROGRAM), programm / "qvhapl32");
        // The log file on, for the failure message.
        std::ofstream(programm / "logon.dat").close();
    }
    // The start has run through to the retrieval: the adapter was told its market-depth wish, in
    // the log from byte ab on (the lines of the runs before that are passed over).
    bool startDurch(int sekunden, std::size_t ab = 0)
    {
        return e2e_warte([&] {
            const std::string log = e2e_lies(programm / "Tix32.Log");
            return log.size() > ab && (log.find("Ohne MT", ab) != std::string::npos || log.find("Mit MT", ab) != std::string::npos);
        }, std::chrono::steady_clock::now() + std::chrono::seconds(sekunden));
    }
    void starteTixmain(QProcess& p, const QString& wort, const QString& datei = QString::fromStdString(vx::ImBuild(TIXMAIN_PROGRAM)))
    {
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString(programm.string()));
        p.start(datei, {wort});
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    // The adapter processes started from this run's program folder, with a window or without.
    std::vector<uint32_t> adapterProzesse() const { return prozesseVon(adapterDatei); }
    // The live processes of the program file that run in this run's program folder.
    std::vector<uint32_t> prozesseVon(const fs::path& datei) const
    {
        std::error_code ec;
        const fs::path exe = fs::canonical(datei, ec);
        const fs::path ordner = fs::canonical(programm, ec);
        std::vector<uint32_t> r;
        for (const auto& e : fs::directory_iterator("/proc", ec)) {
            const std::string name = e.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code f;
            if (fs::read_symlink(e.path() / "exe", f) != exe || fs::read_symlink(e.path() / "cwd", f) != ordner) continue;
            const auto pid = static_cast<uint32_t>(std::stoul(name));
            if (e2e_laeuft(pid)) r.push_back(pid);
        }
        return r;
    }
    // A tick of this run (from the local day serial beginn on) in the security's tick ring.
    bool neuerTick(int i, double beginn) const
    {
        for (const auto& t : e2e_ticks(ordnerVon(i) / "trades.re2"))
            if (t.Datum >= beginn - 1.0 / 1440 && e2e_kursNahe(i, t.Kurs)) return true;
        return false;
    }
    bool alleMitTick(double beginn) const
    {
        for (int i = 1; i <= e2e_anzahl; ++i)
            if (!neuerTick(i, beginn)) return false;
        return true;
    }
    fs::path adapterDatei = vx::ImBuild(QVHAPL32_PROGRAM);
    bool keinAdapterMehr(int sekunden)
    {
        return e2e_warte([&] { return adapterProzesse().empty(); },
                         std::chrono::steady_clock::now() + std::chrono::seconds(sekunden));
    }
    // The demo folder with the log file on and this run's bus; with the adapter, tixmain starts
    // qvhapl32 from its program folder.
    // With vortage the securities have the ticks of the last trading days, as a folder in use has.
    void demoOrdner(bool mitAdapter, bool vortage = false)
    {
        demoOrdnerAnlegen(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), mitAdapter,
                          vortage ? QStringList{QStringLiteral("--vortage")} : QStringList{});
        busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
        ASSERT_TRUE(busPtr->available()) << busPtr->error();
    }
    void starteTix(QProcess& p) { starteTixmain(p, QStringLiteral("DEMO")); }
    // SIGTERM once the program has reached its handlers (a loaded machine may take a while).
    static void beendeMitSignal(QProcess& p)
    {
        // A program that has ended already is named below with its exit code and output.
        ASSERT_TRUE(e2e_warte([&] { return !core::ProzessLebt(p.processId()) ||
                                           e2e_faengt(static_cast<uint32_t>(p.processId()), SIGTERM); },
                              std::chrono::steady_clock::now() + std::chrono::seconds(20)));
        ASSERT_TRUE(vx::SignalAnKind(p, SIGTERM, "tixmain"));
    }
    // The orderly end by SIGTERM: code 0 and no adapter left behind.
    void endeInOrdnung(QProcess& p)
    {
        beendeMitSignal(p);
        ASSERT_TRUE(p.waitForFinished(30000)) << "tixmain did not end";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed";
        EXPECT_EQ(p.exitCode(), 0);
        ASSERT_TRUE(keinAdapterMehr(20)) << "qvhapl32 is still running";
    }
    // The screen setup 1 and its lines; setzeZeilen replaces lines (counted from 1) by texts.
    fs::path setupDatei() const { return programm / "qvbootX1.dat"; }
    std::vector<std::string> setupZeilen() const
    {
        std::vector<std::string> z;
        std::istringstream in(e2e_lies(setupDatei()));
        for (std::string s; std::getline(in, s);) z.push_back(s);
        return z;
    }
    void setzeZeilen(const std::vector<std::pair<std::size_t, std::string>>& neu)
    {
        std::vector<std::string> zeilen = setupZeilen();
        for (const auto& [zeile, text] : neu) {
            ASSERT_GE(zeilen.size(), zeile);
            zeilen[zeile - 1] = text;
        }
        std::ofstream out(setupDatei(), std::ios::binary);
        for (const auto& z : zeilen) out << z << "\n";
    }
    // The timed picture export left on in system.dat (lines 106..111 and 158: the folder ziel,
    // 5 seconds, all at once, entry 0 "Aktives Fenster", BMP + JPG, timer on), with the job of
    // entry 0 writing variant A under the name AW1.
    void bildExportEinstellen(const fs::path& ziel)
    {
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
        std::ofstream out(programm / "system.dat", std::ios::binary);
        for (const auto& z : zeilen) out << z << "\n";
        std::ofstream ini(programm / "QvCapture.ini", std::ios::binary);
        ini << "\"AW1\";\"\"; 0; 0; 1\r\n";
        for (int i = 1; i <= 40; ++i) ini << "\"\";\"\"; 0; 0; 0\r\n";
    }
    // Waits until the program log holds the text.
    bool imLog(const std::string& text, std::chrono::seconds bis)
    {
        return e2e_warte([&] { return e2e_lies(programm / "Tix32.Log").find(text) != std::string::npos; },
                         std::chrono::steady_clock::now() + bis);
    }
};

}  // namespace e2e
