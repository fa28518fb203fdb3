#include "core/started_adapter.h"

#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "core/runtime/process_signal.h"
#include "platform/winmsg/bus.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tix {
namespace {

GestartetesProgramm saAdapter;

constexpr int kSaSendeMs = 2000;     // the adapter answers its shutdown at once
constexpr int kSaEndeMs = 3000;      // time to save and end after the shutdown
constexpr int kSaSignalMs = 1000;    // time after SIGTERM before SIGKILL

std::string saAufgeloest(const std::string& pfad)
{
    std::error_code ec;
    const auto p = std::filesystem::canonical(pfad, ec);
    return ec ? pfad : p.string();
}

// The program the process runs; a file replaced since the start reads "... (deleted)".
std::string saProgrammVon(int32_t pid)
{
    std::error_code ec;
    std::string exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
    constexpr std::string_view geloescht = " (deleted)";
    if (exe.size() > geloescht.size() && exe.compare(exe.size() - geloescht.size(), geloescht.size(), geloescht) == 0)
        exe.resize(exe.size() - geloescht.size());
    return exe;
}

platform::winmsg::Handle saFenster(platform::winmsg::Bus& bus, int32_t pid)
{
    for (const auto& w : bus.windows())
        if (static_cast<int32_t>(w.pid) == pid && w.caption == HaplFensterTitel) return w.handle;
    return 0;
}

}  // namespace

void GestartetesProgramm::merken(int32_t pid, const std::string& programm)
{
    pid_ = pid > 1 && pid != static_cast<int32_t>(::getpid()) ? pid : 0;
    programm_ = pid_ ? saAufgeloest(programm) : std::string();
    marke_ = core::ProzessMarkieren(pid_);
}

int32_t GestartetesProgramm::pid()
{
    if (pid_ == 0) return 0;
    if (!ProzessLaeuft(pid_) || !marke_.laeuft() || saProgrammVon(pid_) != programm_) {
        vergessen();
        return 0;
    }
    return pid_;
}

core::ProzessMarke GestartetesProgramm::marke() { return pid() != 0 ? marke_ : core::ProzessMarke{}; }

void GestartetesProgramm::vergessen()
{
    pid_ = 0;
    marke_ = {};
    programm_.clear();
}

void MerkeGestartetenAdapter(int32_t pid, const std::string& programm) { saAdapter.merken(pid, programm); }

int32_t GestarteterAdapter() { return saAdapter.pid(); }

bool GestartetenAdapterBeenden(platform::winmsg::Bus& bus, int fensterWartenMs)
{
    const int32_t pid = GestarteterAdapter();
    if (pid == 0) return true;
    const core::ProzessMarke prozess = saAdapter.marke();
    Padd2("Beende QV-HAPL-32" + core::Str(pid));
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(fensterWartenMs, 0));
    platform::winmsg::Handle fenster = 0;
    while ((fenster = saFenster(bus, pid)) == 0 && ProzessLaeuft(pid) && std::chrono::steady_clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (fenster != 0) {
        bus.send(fenster, 0, WM_QVSHUTDOWN, 0, 0, kSaSendeMs);
        ProzessEndeAbwarten(pid, kSaEndeMs);
    }
    for (int signal : {SIGTERM, SIGKILL}) {
        if (!ProzessLaeuft(pid)) break;
        Padd2(std::string(signal == SIGTERM ? "SIGTERM" : "SIGKILL") + " an QV-HAPL-32");
        core::SignalAn(prozess, signal);
        // A stopped process takes SIGTERM only once it runs again, and then ends in order.
        if (signal == SIGTERM) core::SignalAn(prozess, SIGCONT);
        ProzessEndeAbwarten(pid, kSaSignalMs);
    }
    const bool weg = !ProzessLaeuft(pid);
    ResetGestartetenAdapter();
    return weg;
}

std::vector<int32_t> ProzesseImOrdner(const std::string& programm, const std::string& ordner)
{
    std::vector<int32_t> r;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical(programm, ec);
    if (ec) return r;
    const std::filesystem::path cwd = std::filesystem::canonical(ordner, ec);
    if (ec) return r;
    const auto selbst = static_cast<int32_t>(::getpid());
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int32_t pid = std::stoi(name);
        struct stat st {};
        if (pid <= 1 || pid == selbst || ::stat(e.path().c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
        std::error_code f;
        if (saProgrammVon(pid) != exe.string() || std::filesystem::read_symlink(e.path() / "cwd", f) != cwd) continue;
        if (ProzessLaeuft(pid)) r.push_back(pid);
    }
    return r;
}

bool AdapterImOrdnerBeenden(platform::winmsg::Bus& bus, const std::string& programm, const std::string& ordner)
{
    bool alle = GestartetenAdapterBeenden(bus, 0);
    for (const int32_t pid : ProzesseImOrdner(programm, ordner)) {
        saAdapter.merken(pid, programm);
        alle = GestartetenAdapterBeenden(bus, 0) && alle;
    }
    return alle;
}

void GestartetenAdapterAbbrechen()
{
    core::SignalAn(saAdapter.marke(), SIGTERM);
    ResetGestartetenAdapter();
}

void ResetGestartetenAdapter() { saAdapter.vergessen(); }

}  // namespace tix
