// Write faults for tests: a full disk (writes beyond this process's file-size limit fail while
// reads go on) and files or folders that cannot be written, also when the tests run as root.
#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace vxtest {

// While it lives, every write that would make a file longer than `bytes` fails.
struct VolleDisk {
    rlimit alt{};
    void (*altSignal)(int) = nullptr;
    explicit VolleDisk(rlim_t bytes = 0)
    {
        getrlimit(RLIMIT_FSIZE, &alt);
        altSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~VolleDisk()
    {
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altSignal);
    }
    VolleDisk(const VolleDisk&) = delete;
    VolleDisk& operator=(const VolleDisk&) = delete;
};

// Makes a file or folder unwritable (the immutable flag for root, the mode for other users) or
// writable again; false when that cannot be done on this machine.
inline bool Schreibschutz(const std::string& pfad, bool an)
{
    if (::geteuid() != 0) return ::chmod(pfad.c_str(), an ? 0555 : 0755) == 0;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

}  // namespace vxtest
