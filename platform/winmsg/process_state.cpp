#include "process_state.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform::winmsg {
namespace {

bool processUsableId(uint32_t pid) { return pid > 0 && pid <= uint32_t(INT_MAX); }

// The state letter of /proc/<pid>/stat; the command name in brackets may itself hold ')'.
char processStateLetter(uint32_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return '?';
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return '?';
    const std::string line(buffer, std::size_t(n));
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return '?';
    return line[close + 2];
}

}  // namespace

bool processGone(uint32_t pid)
{
    if (!processUsableId(pid)) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    const char state = processStateLetter(pid);
    return state == 'Z' || state == 'X';
}

bool signalProcess(uint32_t pid, int signal)
{
    return processUsableId(pid) && ::kill(pid_t(pid), signal) == 0;
}

}  // namespace platform::winmsg
