#include "record_file.h"

#include "cp1252.h"
#include "file_system.h"
#include "runtime_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace core {
namespace {

[[noreturn]] void recRaiseErrno(int e, const std::string& path)
{
    raiseError(fs::ErrorFromErrno(e, path));
}

void recWriteAll(int fd, std::span<const uint8_t> bytes, off_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) recRaiseErrno(errno, {});
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

// ---- FieldReader

void RaiseFieldPastEnd() { raiseError(err::EingabeNachDateiende); }

std::string FieldReader::text(std::size_t n)
{
    const uint8_t* p = take(n);
    return FieldText(std::span<const uint8_t>(p, n));
}

void FieldReader::skip(std::size_t n) { take(n); }

// ---- FieldWriter

void FieldWriter::text(std::string_view utf8, std::size_t n)
{
    const std::string field = FixedField(utf8, n);
    std::memcpy(take(n), field.data(), n);
}

void FieldWriter::skip(std::size_t n) { take(n); }

// ---- fixed text fields

std::string FixedField(std::string_view utf8, std::size_t n)
{
    std::string bytes = Utf8ToCp1252(utf8);
    bytes.resize(n, ' ');
    return bytes;
}

std::string FieldText(std::span<const uint8_t> field)
{
    std::string_view bytes(reinterpret_cast<const char*>(field.data()), field.size());
    // A field never assigned, or assigned from a shorter C string, ends at its first NUL; what
    // follows is no text, and the blanks of the padding are none either.
    bytes = bytes.substr(0, bytes.find('\0'));
    const std::size_t ende = bytes.find_last_not_of(' ');
    return Cp1252ToUtf8(bytes.substr(0, ende == std::string_view::npos ? 0 : ende + 1));
}

bool FieldUnassigned(std::span<const uint8_t> field)
{
    return std::all_of(field.begin(), field.end(), [](uint8_t b) { return b == 0; });
}

// ---- RecordFile

RecordFile::RecordFile(const std::string& path, std::size_t recordSize, Mode mode) : size_(recordSize)
{
    if (recordSize == 0) raiseError(err::UngueltigerAufruf);
    std::string resolved;
    fd_ = fs::Open(path, mode == Mode::Read ? O_RDONLY : O_RDWR | O_CREAT, resolved);
    if (fd_ < 0 && resolved.empty()) raiseError(err::DateinameFalsch);
    if (fd_ < 0) recRaiseErrno(errno, resolved);
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        raiseError(err::PfadZugriff);
    }
    openBytes_ = static_cast<int64_t>(st.st_size);
}

RecordFile::~RecordFile()
{
    if (fd_ >= 0) ::close(fd_);
}

int64_t RecordFile::count() const
{
    struct stat st;
    if (::fstat(fd_, &st) != 0) raiseError(err::DateiEA);
    return static_cast<int64_t>(st.st_size) / static_cast<int64_t>(size_);
}

void RecordFile::read(int64_t n, std::span<uint8_t> out)
{
    if (out.size() > size_) raiseError(err::UngueltigerAufruf);
    readRun(n, out);
}

void RecordFile::readRun(int64_t n, std::span<uint8_t> out)
{
    if (n < 1) raiseError(63);
    const off_t at = static_cast<off_t>((n - 1) * static_cast<int64_t>(size_));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, at + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) recRaiseErrno(errno, {});
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), uint8_t{0});
}

std::vector<uint8_t> RecordFile::read(int64_t n)
{
    std::vector<uint8_t> rec(size_);
    read(n, rec);
    return rec;
}

void RecordFile::write(int64_t n, std::span<const uint8_t> rec)
{
    if (n < 1) raiseError(63);
    if (rec.size() > size_) raiseError(err::UngueltigerAufruf);
    const off_t at = static_cast<off_t>((n - 1) * static_cast<int64_t>(size_));
    // A gap before the record reads back as zeros: the system fills a write beyond the end so.
    recWriteAll(fd_, rec, at);
    // A short record still occupies its whole length, so the record count stays right.
    const off_t end = at + static_cast<off_t>(size_);
    struct stat st;
    if (rec.size() < size_ && ::fstat(fd_, &st) == 0 && st.st_size < end && ::ftruncate(fd_, end) != 0)
        recRaiseErrno(errno, {});
}

void RecordFile::writeRun(int64_t n, std::span<const uint8_t> bytes)
{
    if (n < 1) raiseError(63);
    if (bytes.size() % size_ != 0) raiseError(err::UngueltigerAufruf);
    const off_t at = static_cast<off_t>((n - 1) * static_cast<int64_t>(size_));
    recWriteAll(fd_, bytes, at);
}

void RecordFile::flush()
{
    if (::fdatasync(fd_) != 0) recRaiseErrno(errno, {});
}

}  // namespace core
