/*
 * Sends signals to single processes and tells whether and how they ended, using kill(2) and /proc.
 * For a foreign process, ProzessMarkieren records the start time and SignalAn compares it again
 * before sending; SignalAnId does both in one go. A QProcess child needs no mark, as its id stays
 * reserved until QProcess collects it.
 */
#include "core/runtime/process_signal.h"

#include <QProcess>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace core {
namespace {

// The fields of /proc/<pid>/stat after the command name, from the state on; empty when there is
// no such process. The command name in brackets may itself hold ')'.
std::string psFelder(int64_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return {};
    const std::string line(buffer, std::size_t(n));
    // Searching from the end finds the bracket that closes the name: "42 (a) b) S 1" gives "S 1".
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return {};
    return line.substr(close + 2);
}

// The upper bound keeps the later cast to pid_t from changing the id: 4294967296 would become 0 in
// 32 bits and reach a whole process group.
bool psEinzeln(int64_t pid) { return pid > 0 && pid <= INT_MAX; }

// False also when the line cannot be read, so ProzessLebt asks for existence separately.
bool psZombie(int64_t pid)
{
    const std::string felder = psFelder(pid);
    return !felder.empty() && (felder[0] == 'Z' || felder[0] == 'X');
}

}  // namespace

ProzessDa ProzessVorhanden(int64_t pid)
{
    if (!psEinzeln(pid)) return ProzessDa::nein;
    // Signal 0 delivers nothing; kill only checks that the process exists and may be signalled.
    if (::kill(pid_t(pid), 0) == 0) return ProzessDa::ja;
    return errno == EPERM ? ProzessDa::fremd : ProzessDa::nein;
}

bool ProzessLebt(int64_t pid) { return ProzessVorhanden(pid) != ProzessDa::nein && !psZombie(pid); }

int64_t ProzessStartzeit(int64_t pid)
{
    if (!psEinzeln(pid)) return 0;
    // The start time is the 22nd field of the line, the 20th from the state on.
    const std::string felder = psFelder(pid);
    std::size_t p = 0;
    // Each round moves p to the next blank, so after 19 rounds it stands just before the 20th
    // field. A line with too few fields, an empty one included, ends in npos and gives 0.
    for (int i = 0; i < 19 && p != std::string::npos; ++i) p = felder.find(' ', p + 1);
    if (p == std::string::npos) return 0;
    return std::strtoll(felder.c_str() + p + 1, nullptr, 10);
}

bool ProzessMarke::laeuft() const
{
    // An empty mark has startzeit 0 and stops at the first test; without it, 0 would equal the 0
    // that ProzessStartzeit returns on failure.
    return startzeit > 0 && ProzessLebt(pid) && ProzessStartzeit(pid) == startzeit;
}

ProzessMarke ProzessMarkieren(int64_t pid)
{
    const int64_t start = ProzessStartzeit(pid);
    return start > 0 ? ProzessMarke{pid, start} : ProzessMarke{};
}

SignalFolge SignalAn(const ProzessMarke& prozess, int signal)
{
    if (!prozess.laeuft()) return SignalFolge::beendet;
    return ::kill(pid_t(prozess.pid), signal) == 0 ? SignalFolge::gesendet : SignalFolge::beendet;
}

SignalFolge SignalAnId(int64_t pid, int signal) { return SignalAn(ProzessMarkieren(pid), signal); }

SignalFolge SignalAnKind(QProcess& kind, int signal)
{
    // Until QProcess has reaped its child, the id stays the child's even when it has ended.
    const int64_t pid = kind.processId();
    if (kind.state() != QProcess::Running || !psEinzeln(pid)) return SignalFolge::beendet;
    if (psZombie(pid)) {
        // Lets QProcess reap the zombie, waiting up to five seconds, so that its exit code becomes
        // available to KindEndeText.
        kind.waitForFinished(5000);
        return SignalFolge::beendet;
    }
    return ::kill(pid_t(pid), signal) == 0 ? SignalFolge::gesendet : SignalFolge::beendet;
}

std::string KindEndeText(QProcess& kind, const std::string& name)
{
    if (kind.state() != QProcess::NotRunning) kind.waitForFinished(5000);
    std::string text = name;
    // The state is asked first because exit status and code describe the child only once it has
    // finished.
    if (kind.state() != QProcess::NotRunning)
        text += " läuft noch";
    else if (kind.exitStatus() == QProcess::CrashExit)
        text += " ist durch Signal " + std::to_string(kind.exitCode()) + " beendet worden";
    else
        text += " hat sich schon beendet, Exit-Code " + std::to_string(kind.exitCode());
    // Reading empties both channels, so a second call reports only output that came since. Error
    // output follows all standard output, whatever order the child wrote them in.
    const QByteArray ausgabe = kind.readAllStandardOutput() + kind.readAllStandardError();
    text += ausgabe.isEmpty() ? ", keine Ausgabe" : ", Ausgabe:\n" + ausgabe.toStdString();
    return text;
}

void SignalAnMich(int signal) { ::kill(::getpid(), signal); }

}  // namespace core
