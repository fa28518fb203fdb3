#include "window_registry.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace platform::winmsg {
namespace {

constexpr char kRegistryMagic[] = "VXWIN1";

// Entry lines: magic, pid, order, socket, kind; the caption is the rest of the file.
std::string registryFormat(const RegistryEntry& e)
{
    std::string kind = e.kind;
    std::replace(kind.begin(), kind.end(), '\n', ' ');
    return std::string(kRegistryMagic) + "\n" + std::to_string(e.pid) + "\n" +
           std::to_string(e.order) + "\n" + e.socket + "\n" + kind + "\n" + e.caption;
}

bool registryNextLine(const std::string& text, std::size_t& at, std::string& line)
{
    const auto end = text.find('\n', at);
    if (end == std::string::npos) return false;
    line.assign(text, at, end - at);
    at = end + 1;
    return true;
}

bool registryNumber(const std::string& text, uint64_t& value)
{
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return true;
}

std::optional<RegistryEntry> registryParse(uint32_t handle, const std::string& text)
{
    RegistryEntry e;
    e.handle = handle;
    std::size_t at = 0;
    std::string magic, pid, order;
    uint64_t pidValue = 0;
    if (!registryNextLine(text, at, magic) || magic != kRegistryMagic ||
        !registryNextLine(text, at, pid) || !registryNumber(pid, pidValue) ||
        !registryNextLine(text, at, order) || !registryNumber(order, e.order) ||
        !registryNextLine(text, at, e.socket) || !registryNextLine(text, at, e.kind))
        return std::nullopt;
    if (pidValue == 0 || pidValue > 0x7FFFFFFF || e.socket.empty() || e.socket[0] != 's' ||
        e.socket.find('/') != std::string::npos)
        return std::nullopt;
    e.pid = uint32_t(pidValue);
    e.caption.assign(text, at, std::string::npos);
    return e;
}

std::optional<std::string> registryReadFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
        if (text.size() > 64 * 1024) break;  // no entry is that long
    }
    ::close(fd);
    return text;
}

// The handle of an entry file name, 0 when the name is no entry's.
uint32_t registryHandleOf(const char* name)
{
    if (name[0] != 'w') return 0;
    uint32_t value = 0;
    int digits = 0;
    for (const char* p = name + 1; *p; ++p, ++digits) {
        const char c = *p;
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || digits >= 8) return 0;
        value = value * 16 + uint32_t(d);
    }
    return digits == 8 ? value : 0;
}

// The process id in a leftover name "s<pid>-..." or "t<pid>-...", 0 when there is none.
uint32_t registryLeftoverPid(const std::string& name)
{
    if (name.size() < 3 || (name[0] != 's' && name[0] != 't')) return 0;
    const auto dash = name.find('-');
    uint64_t pid = 0;
    if (dash == std::string::npos || !registryNumber(name.substr(1, dash - 1), pid) ||
        pid > 0x7FFFFFFF)
        return 0;
    return uint32_t(pid);
}

uint32_t registryRandomHandle()
{
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<uint32_t>(0x10000, 0x7FFFFFFF)(gen);
}

}  // namespace

WindowRegistry::WindowRegistry(std::string folder) : folder_(std::move(folder)) {}

std::string WindowRegistry::entryName(uint32_t handle)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name = "w";
    for (int shift = 28; shift >= 0; shift -= 4) name.push_back(kDigits[(handle >> shift) & 0xF]);
    return name;
}

bool WindowRegistry::writeAside(const RegistryEntry& entry, std::string& tempPath)
{
    const std::string text = registryFormat(entry);
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = path("t" + std::to_string(::getpid()) + "-" + std::to_string(++tempCount_) +
                        "-" + std::to_string(registryRandomHandle()));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ::close(fd);
        if (written) return true;
        ::unlink(tempPath.c_str());
        return false;
    }
    return false;
}

uint32_t WindowRegistry::create(RegistryEntry entry)
{
    std::string temp;
    if (!writeAside(entry, temp)) return 0;
    uint32_t handle = 0;
    for (int attempt = 0; attempt < 64 && handle == 0; ++attempt) {
        const uint32_t candidate = registryRandomHandle();
        if (::link(temp.c_str(), path(entryName(candidate)).c_str()) == 0) handle = candidate;
        else if (errno != EEXIST) break;
    }
    ::unlink(temp.c_str());
    return handle;
}

bool WindowRegistry::update(const RegistryEntry& entry)
{
    std::string temp;
    if (!writeAside(entry, temp)) return false;
    if (::rename(temp.c_str(), path(entryName(entry.handle)).c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

void WindowRegistry::remove(uint32_t handle) { ::unlink(path(entryName(handle)).c_str()); }

std::optional<RegistryEntry> WindowRegistry::read(uint32_t handle) const
{
    if (handle == 0) return std::nullopt;
    const auto text = registryReadFile(path(entryName(handle)));
    if (!text) return std::nullopt;
    return registryParse(handle, *text);
}

std::vector<RegistryEntry> WindowRegistry::readAll() const
{
    std::vector<RegistryEntry> entries;
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return entries;
    while (const dirent* d = ::readdir(dir)) {
        const uint32_t handle = registryHandleOf(d->d_name);
        if (handle == 0) continue;
        if (auto e = read(handle)) entries.push_back(std::move(*e));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const RegistryEntry& a, const RegistryEntry& b) {
        return a.order != b.order ? a.order > b.order : a.handle < b.handle;
    });
    return entries;
}

void WindowRegistry::removeLeftovers(const std::function<bool(uint32_t pid)>& gone) const
{
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* d = ::readdir(dir)) {
        const uint32_t pid = registryLeftoverPid(d->d_name);
        if (pid != 0 && gone(pid)) names.emplace_back(d->d_name);
    }
    ::closedir(dir);
    for (const auto& name : names) ::unlink(path(name).c_str());
}

}  // namespace platform::winmsg
