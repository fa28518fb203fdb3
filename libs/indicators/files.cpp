/*
 * Wraps POSIX calls on files, folders and file systems, and handles short byte texts. copyfilepart
 * does the largest job: it sizes the source, works out how much to copy and how much to zero-fill,
 * and only then opens and empties the target. Its descriptors belong to Fd objects, so every early
 * return closes them. The other routines report through an output pointer or change the text in
 * place, and do nothing when that pointer is null.
 */
#include "libs/indicators/qvx6_32.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace ind_files {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close (a delayed write error) can be reported.
    bool close()
    {
        const int r = fd_ >= 0 ? ::close(fd_) : 0;
        // Forgotten whatever close returned, so the destructor cannot close the same number again
        // after another open has received it.
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

// Reads up to n bytes, looping over short reads; -1 on an error.
long ReadUpTo(int fd, char* buf, long n)
{
    long got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, static_cast<size_t>(n - got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // End of file, the one case where the result is smaller than n without being an error.
        if (r == 0) break;
        got += r;
    }
    return got;
}

bool WriteAll(int fd, const char* buf, long n)
{
    long done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += w;
    }
    return true;
}

// Every drive number is the file system of the current folder: Linux has no drive letters.
bool Statvfs(struct statvfs& st)
{
    return ::statvfs(".", &st) == 0;
}

// Only the upper side is limited, so the -1 of a failed query passes through; 5000000000 becomes
// 2147483647.
int32_t Saturate32(int64_t v)
{
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(v);
}

}  // namespace ind_files

int32_t copyfilepart(const char* source, const char* target, int32_t first, int32_t count, int32_t transfer,
                     int32_t /*messageflag*/)
{
    if (!source || !target) return 1;
    if (first < 1) first = 1;
    if (transfer <= 0) transfer = 10000;

    ind_files::Fd in(::open(source, O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return 1;
    struct stat info {};
    // On Linux a folder can be opened for reading, so it has to be turned away here.
    if (::fstat(in.get(), &info) != 0 || S_ISDIR(info.st_mode)) return 1;
    const off_t size = ::lseek(in.get(), 0, SEEK_END);
    if (size < 0) return 2;

    // Bytes the source holds from first on; the rest of the count is zero fill.
    const int64_t rest = static_cast<int64_t>(size) - first + 1;
    // With a source of 100 bytes, first = 91 and count = 25, rest is 10, so 10 bytes are copied
    // and 15 zeros added. A first past the end with a positive count gives zeros only; a negative
    // count ends with 5.
    int64_t todo = count == 0 ? rest : count;
    if (todo <= 0) return 5;
    const int64_t available = rest < 0 ? 0 : (rest < todo ? rest : todo);
    const int64_t pad = todo - available;

    // Truncated only once it is known not to be the source itself, which would be lost.
    ind_files::Fd out(::open(target, O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (out.get() < 0) return 1;
    struct stat ziel {};
    // Device and inode together identify a file, so the source is recognised through a link or a
    // second path too.
    if (::fstat(out.get(), &ziel) != 0 || (ziel.st_dev == info.st_dev && ziel.st_ino == info.st_ino)) return 1;
    // From here on the old contents of the target are gone, and a later failure leaves it empty or
    // incomplete.
    if (::ftruncate(out.get(), 0) != 0) return 1;
    if (::lseek(in.get(), static_cast<off_t>(first) - 1, SEEK_SET) < 0) return 2;

    std::vector<char> buffer;
    try {
        buffer.resize(static_cast<size_t>(transfer < todo ? transfer : todo));
    } catch (const std::bad_alloc&) {
        return 3;
    }
    const long block = static_cast<long>(buffer.size());

    int64_t left = available;
    while (left > 0) {
        const long n = left < block ? static_cast<long>(left) : block;
        const long got = ind_files::ReadUpTo(in.get(), buffer.data(), n);
        if (got < 0) return 3;
        if (!ind_files::WriteAll(out.get(), buffer.data(), got)) return 3;
        // A source that shrank while copying leaves the difference to the zero fill.
        if (got < n) {
            left -= got;
            break;
        }
        left -= n;
    }

    int64_t zeros = pad + (left > 0 ? left : 0);
    if (zeros > 0) {
        const long zblock = block < 10000 ? block : 10000;
        std::memset(buffer.data(), 0, static_cast<size_t>(zblock));
        while (zeros > 0) {
            const long n = zeros < zblock ? static_cast<long>(zeros) : zblock;
            if (!ind_files::WriteAll(out.get(), buffer.data(), n)) return 3;
            zeros -= n;
        }
    }
    if (!out.close()) return 3;
    return 0;
}

void diskspace64(int64_t* freebytes, uint8_t /*drive*/)
{
    if (!freebytes) return;
    // f_bavail counts blocks open to unprivileged processes, in units of f_frsize: 1000 blocks of
    // 4096 give 4096000 bytes.
    struct statvfs st {};
    *freebytes = ind_files::Statvfs(st) ? static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize) : -1;
}

void diskcap64(int64_t* totalbytes, uint8_t /*drive*/)
{
    if (!totalbytes) return;
    struct statvfs st {};
    *totalbytes = ind_files::Statvfs(st) ? static_cast<int64_t>(st.f_blocks) * static_cast<int64_t>(st.f_frsize) : -1;
}

void diskspace(int32_t* freebytes, uint8_t drive)
{
    if (!freebytes) return;
    int64_t v = -1;
    diskspace64(&v, drive);
    *freebytes = ind_files::Saturate32(v);
}

void diskcap(int32_t* totalbytes, uint8_t drive)
{
    if (!totalbytes) return;
    int64_t v = -1;
    diskcap64(&v, drive);
    *totalbytes = ind_files::Saturate32(v);
}

void rmvdir(const char* folder, int32_t* result)
{
    if (!result) return;
    *result = 0;
    if (!folder) return;
    const std::string name(folder, ::strnlen(folder, 255));
    if (!name.empty() && ::rmdir(name.c_str()) == 0) *result = 1;
}

void strupper(char** text)
{
    if (!text || !*text) return;
    for (char* p = *text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

void btxinstr(const char* text40, const char* character, int16_t* position)
{
    if (!position) return;
    *position = -1;
    if (!text40 || !character) return;
    // The count alone ends the search; a zero byte does not stop it, so text40 must have 40
    // readable bytes.
    for (int16_t i = 0; i < 40; ++i) {
        if (text40[i] == *character) {
            *position = i;
            return;
        }
    }
}

void btxdoswandel(char* text40)
{
    if (!text40) return;
    for (int i = 0; i < 40; ++i) {
        // Plain char may be signed, where 0x84 would read as -124 and miss its case. No
        // replacement value is itself a case to convert, so a second pass changes nothing.
        unsigned char c = static_cast<unsigned char>(text40[i]);
        switch (c) {
        case 0xBA: case 0xFE: c = 0x20; break;
        case 0x8E: c = 0xC4; break;
        case 0x9A: c = 0xDC; break;
        case 0x99: c = 0xD6; break;
        case 0xE1: c = 0xDF; break;
        case 0x84: c = 0xE4; break;
        case 0x81: c = 0xFC; break;
        case 0x94: c = 0xF6; break;
        default: break;
        }
        text40[i] = static_cast<char>(c);
    }
}
