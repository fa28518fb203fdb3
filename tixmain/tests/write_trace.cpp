// Loaded into tixmain by the write sweep (LD_PRELOAD): notes every file the program opens for
// writing, creates or renames onto, one a line in the file VX_SCHREIBSPUR: the writing program's
// name (the programs it starts inherit the module), a tab and the file's absolute path.
// It sees the writes of core's writers and of any side door alike (the C library's entries that
// open, create or rename a file), so the sweep's table is the program's own. Without
// VX_SCHREIBSPUR it only passes the calls on.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

thread_local bool wtDrin = false;

std::string wtAbsolut(int dirfd, const char* pfad)
{
    std::string p = pfad;
    if (!p.empty() && p.front() == '/') return p;
    char basis[4096] = {};
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(basis, sizeof basis - 1)) return p;
    } else {
        const std::string fd = "/proc/self/fd/" + std::to_string(dirfd);
        if (::readlink(fd.c_str(), basis, sizeof basis - 1) < 0) return p;
    }
    return std::string(basis) + "/" + p;
}

void wtNotiere(int dirfd, const char* pfad)
{
    const char* spur = std::getenv("VX_SCHREIBSPUR");
    if (wtDrin || !pfad || !spur || !*spur) return;
    wtDrin = true;
    char programm[64] = {};
    if (const long fd = ::syscall(SYS_openat, AT_FDCWD, "/proc/self/comm", O_RDONLY | O_CLOEXEC); fd >= 0) {
        const long n = ::syscall(SYS_read, fd, programm, sizeof programm - 1);
        ::syscall(SYS_close, fd);
        if (n > 0 && programm[n - 1] == '\n') programm[n - 1] = 0;
    }
    const std::string zeile = std::string(programm) + "\t" + wtAbsolut(dirfd, pfad) + "\n";
    // Straight to the kernel: the trace's own file is no write of the program.
    const long fd = ::syscall(SYS_openat, AT_FDCWD, spur, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const long n = ::syscall(SYS_write, fd, zeile.data(), zeile.size());
        ::syscall(SYS_close, fd);
    }
    wtDrin = false;
}

bool wtSchreibt(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0; }

bool wtSchreibtModus(const char* modus) { return modus && std::strpbrk(modus, "wa+") != nullptr; }

template <typename F>
F wtEcht(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

mode_t wtModus(int flags, va_list& args)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

// The C library's open calls, with and without a folder and a large-file name.
#define WT_OPEN(name)                                                           \
    int name(const char* pfad, int flags, ...)                                  \
    {                                                                           \
        va_list args;                                                           \
        va_start(args, flags);                                                  \
        const mode_t modus = wtModus(flags, args);                              \
        va_end(args);                                                           \
        if (wtSchreibt(flags)) wtNotiere(AT_FDCWD, pfad);                       \
        static auto echt = wtEcht<int (*)(const char*, int, ...)>(#name);       \
        return echt(pfad, flags, modus);                                        \
    }
#define WT_OPENAT(name)                                                         \
    int name(int dirfd, const char* pfad, int flags, ...)                       \
    {                                                                           \
        va_list args;                                                           \
        va_start(args, flags);                                                  \
        const mode_t modus = wtModus(flags, args);                              \
        va_end(args);                                                           \
        if (wtSchreibt(flags)) wtNotiere(dirfd, pfad);                          \
        static auto echt = wtEcht<int (*)(int, const char*, int, ...)>(#name);  \
        return echt(dirfd, pfad, flags, modus);                                 \
    }
WT_OPEN(open)
WT_OPEN(open64)
WT_OPENAT(openat)
WT_OPENAT(openat64)

int creat(const char* pfad, mode_t modus)
{
    wtNotiere(AT_FDCWD, pfad);
    static auto echt = wtEcht<int (*)(const char*, mode_t)>("creat");
    return echt(pfad, modus);
}

int creat64(const char* pfad, mode_t modus)
{
    wtNotiere(AT_FDCWD, pfad);
    static auto echt = wtEcht<int (*)(const char*, mode_t)>("creat64");
    return echt(pfad, modus);
}

FILE* fopen(const char* pfad, const char* modus)
{
    if (wtSchreibtModus(modus)) wtNotiere(AT_FDCWD, pfad);
    static auto echt = wtEcht<FILE* (*)(const char*, const char*)>("fopen");
    return echt(pfad, modus);
}

FILE* fopen64(const char* pfad, const char* modus)
{
    if (wtSchreibtModus(modus)) wtNotiere(AT_FDCWD, pfad);
    static auto echt = wtEcht<FILE* (*)(const char*, const char*)>("fopen64");
    return echt(pfad, modus);
}

int rename(const char* alt, const char* neu)
{
    wtNotiere(AT_FDCWD, neu);
    static auto echt = wtEcht<int (*)(const char*, const char*)>("rename");
    return echt(alt, neu);
}

int renameat(int altDir, const char* alt, int neuDir, const char* neu)
{
    wtNotiere(neuDir, neu);
    static auto echt = wtEcht<int (*)(int, const char*, int, const char*)>("renameat");
    return echt(altDir, alt, neuDir, neu);
}

int renameat2(int altDir, const char* alt, int neuDir, const char* neu, unsigned int flags)
{
    wtNotiere(neuDir, neu);
    static auto echt = wtEcht<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return echt(altDir, alt, neuDir, neu, flags);
}

}  // extern "C"
