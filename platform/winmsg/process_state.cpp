#include "process_state.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platform::winmsg {
namespace {

bool processUsableId(uint32_t pid) { return pid > 0 && pid <= uint32_t(INT_MAX); }

// The fields of /proc/<pid>/stat after the command name, from the state on; empty when there is
// no such process. The command name in brackets may itself hold ')'.
std::string processStatFields(uint32_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return {};
    const std::string line(buffer, std::size_t(n));
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return {};
    return line.substr(close + 2);
}

char processStateLetter(uint32_t pid)
{
    const std::string fields = processStatFields(pid);
    return fields.empty() ? '?' : fields[0];
}

}  // namespace

bool processGone(uint32_t pid)
{
    if (!processUsableId(pid)) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    const char state = processStateLetter(pid);
    return state == 'Z' || state == 'X';
}

uint64_t processStartTicks(uint32_t pid)
{
    if (!processUsableId(pid)) return 0;
    // The start time is the 22nd field of the line, the 20th from the state on.
    std::istringstream fields(processStatFields(pid));
    std::string field;
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    uint64_t ticks = 0;
    return fields >> ticks ? ticks : 0;
}

bool signalProcess(uint32_t pid, int signal)
{
    return processUsableId(pid) && ::kill(pid_t(pid), signal) == 0;
}

}  // namespace platform::winmsg
