#include "record_file.h"

#include "cp1252.h"
#include "file_system.h"
#include "runtime_error.h"
#include "write_failures.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace core {
namespace {

[[noreturn]] void recRaiseErrno(int e, const std::string& path)
{
    raiseError(fs::ErrorFromErrno(e, path));
}

// A write that did not reach the file: told to the program's report, then raised.
[[noreturn]] void recWriteFailed(int e, const std::string& path)
{
    const int nummer = fs::ErrorFromErrno(e, path);
    fs::ReportWriteFailure(path, nummer);
    raiseError(nummer);
}

void recWriteAll(int fd, std::span<const uint8_t> bytes, off_t at, const std::string& path)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) recWriteFailed(errno, path);
        done += static_cast<std::size_t>(put);
    }
}

std::size_t recSeite()
{
    static const std::size_t seite = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return seite;
}

// The mapping a write is storing into right now. A page of it that the file no longer holds
// (someone cut the file short) raises SIGBUS; the handler puts a zero page in its place, so the
// store or probe completes harmlessly, and marks the write cut for the writer to redo plainly.
// Each thread has its own guard: a fault is delivered to the thread whose access made it.
struct RecWache {
    uintptr_t von = 0, bis = 0;
    volatile sig_atomic_t abgeschnitten = 0;
};
thread_local std::atomic<RecWache*> recWache __attribute__((tls_model("initial-exec"))){nullptr};
static_assert(std::atomic<RecWache*>::is_always_lock_free);
struct sigaction recVorher {};

void recSigbus(int sig, siginfo_t* info, void* kontext)
{
    const int altErrno = errno;
    // Only a fault of the kernel's (not a signal someone sent) inside the guarded mapping; a
    // page the file lost gives BUS_ADRERR, a failing memory chip other codes.
    RecWache* w = recWache.load(std::memory_order_acquire);
    const auto a = reinterpret_cast<uintptr_t>(info->si_addr);
    if (w && info->si_code == BUS_ADRERR && a >= w->von && a < w->bis) {
        // mmap is a plain system call here, safe in a handler.
        void* seite = reinterpret_cast<void*>(a & ~(recSeite() - 1));
        if (::mmap(seite, recSeite(), PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) !=
            MAP_FAILED) {
            w->abgeschnitten = 1;
            errno = altErrno;
            return;
        }
    }
    // Any other one goes where it went before: the earlier handler, or what the system does.
    if ((recVorher.sa_flags & SA_SIGINFO) != 0 && recVorher.sa_sigaction != nullptr) {
        recVorher.sa_sigaction(sig, info, kontext);
        errno = altErrno;
        return;
    }
    if (recVorher.sa_handler != SIG_DFL && recVorher.sa_handler != SIG_IGN) {
        recVorher.sa_handler(sig);
        errno = altErrno;
        return;
    }
    const bool gesendet = info->si_code <= 0;
    if (gesendet && recVorher.sa_handler == SIG_IGN) return;
    // A fault comes again when the handler returns and then ends the program; a sent signal is
    // raised again, to be taken by the default once the handler is left.
    ::signal(SIGBUS, SIG_DFL);
    if (gesendet) ::raise(SIGBUS);
    errno = altErrno;
}

void recSigbusEinrichten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // The earlier handler is known before ours can be called.
        ::sigaction(SIGBUS, nullptr, &recVorher);
        struct sigaction a {};
        a.sa_sigaction = recSigbus;
        a.sa_flags = SA_SIGINFO;
        sigemptyset(&a.sa_mask);
        ::sigaction(SIGBUS, &a, nullptr);
    });
}

void recSpeichern(uint8_t* ziel, std::span<const uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 16) {
#if defined(__SSE2__)
        _mm_store_si128(reinterpret_cast<__m128i*>(ziel + i),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i)));
#else
        __uint128_t v;
        std::memcpy(&v, bytes.data() + i, 16);
        *reinterpret_cast<volatile __uint128_t*>(ziel + i) = v;
#endif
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

namespace {

// The stamp of every file a RecordFile holds open, by device and inode: the number of the
// process's latest write to it, from one count over all files, so that a number never comes
// back. A file that no handle holds any more keeps its entry while there are few; beyond that
// such entries go, and the file's next stamp is a new number (a reader that kept the old one
// reads the file again).
struct RecWrites {
    std::mutex m;
    std::unordered_map<uint64_t, std::unordered_map<uint64_t, std::shared_ptr<uint64_t>>> byDev;
    std::size_t entries = 0;
    std::atomic<uint64_t> next{1};
    std::atomic<bool> countOpens{false};
    std::unordered_map<std::string, int64_t> opens;
};

RecWrites& recWrites()
{
    static RecWrites* w = new RecWrites;
    return *w;
}

constexpr std::size_t recKeptEntries = 1 << 16;

std::shared_ptr<uint64_t> recWritesOf(uint64_t dev, uint64_t ino)
{
    RecWrites& w = recWrites();
    const std::lock_guard lock(w.m);
    std::shared_ptr<uint64_t>& e = w.byDev[dev][ino];
    if (e) return e;
    if (w.entries >= recKeptEntries) {
        for (auto& [d, inodes] : w.byDev)
            for (auto i = inodes.begin(); i != inodes.end();)
                if (i->second && i->second.use_count() == 1 && &i->second != &e) {
                    i = inodes.erase(i);
                    --w.entries;
                } else {
                    ++i;
                }
    }
    e = std::make_shared<uint64_t>(w.next.fetch_add(1, std::memory_order_relaxed));
    ++w.entries;
    return e;
}

}  // namespace

FileStamp RecordFile::stamp() const
{
    return {dev_, ino_, std::atomic_ref<uint64_t>(*writes_).load(std::memory_order_relaxed)};
}

FileStamp RecordFile::stampOf(const std::string& path)
{
    struct stat st;
    if (!fs::StatOf(path, st)) return {};
    const auto dev = static_cast<uint64_t>(st.st_dev);
    const auto ino = static_cast<uint64_t>(st.st_ino);
    return {dev, ino, std::atomic_ref<uint64_t>(*recWritesOf(dev, ino)).load(std::memory_order_relaxed)};
}

void RecordFile::countOpens(bool on)
{
    RecWrites& w = recWrites();
    const std::lock_guard lock(w.m);
    w.countOpens = on;
    w.opens.clear();
}

int64_t RecordFile::opens(const std::string& path)
{
    RecWrites& w = recWrites();
    const std::lock_guard lock(w.m);
    const auto i = w.opens.find(fs::Resolve(path));
    return i == w.opens.end() ? 0 : i->second;
}

void RecordFile::counted()
{
    std::atomic_ref<uint64_t>(*writes_).store(recWrites().next.fetch_add(1, std::memory_order_relaxed),
                                              std::memory_order_relaxed);
}

RecordFile::RecordFile(const std::string& path, std::size_t recordSize, Mode mode) : size_(recordSize)
{
    if (recordSize == 0) raiseError(err::UngueltigerAufruf);
    std::string resolved;
    fd_ = fs::Open(path, mode == Mode::Read ? O_RDONLY : O_RDWR | O_CREAT, resolved);
    if (fd_ < 0 && resolved.empty()) raiseError(err::DateinameFalsch);
    // A file opened to be written that refuses writing is a failed write; a missing folder is
    // the caller's to judge (readers open so too).
    const int e = errno;
    if (fd_ < 0 && mode == Mode::ReadWrite && (e == EACCES || e == EPERM || e == EROFS || e == ENOSPC || e == EDQUOT))
        recWriteFailed(e, resolved);
    if (fd_ < 0) recRaiseErrno(e, resolved);
    path_ = resolved;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        raiseError(err::PfadZugriff);
    }
    openBytes_ = static_cast<int64_t>(st.st_size);
    dev_ = static_cast<uint64_t>(st.st_dev);
    ino_ = static_cast<uint64_t>(st.st_ino);
    writes_ = recWritesOf(dev_, ino_);
    if (RecWrites& w = recWrites(); mode == Mode::Read && w.countOpens.load(std::memory_order_relaxed)) {
        const std::lock_guard lock(w.m);
        ++w.opens[path_];
    }
}

RecordFile::~RecordFile()
{
    unmap();
    if (fd_ >= 0) ::close(fd_);
}

bool RecordFile::mapForWriting(int64_t records)
{
    unmap();
    return size_ == 16 && mapRecords(records);
}

bool RecordFile::mapForWritingInPieces(int64_t records)
{
    unmap();
    return size_ % 16 == 0 && mapRecords(records);
}

bool RecordFile::mapRecords(int64_t records)
{
    if (records <= 0) return false;
    const auto bytes = static_cast<std::size_t>(records) * size_;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || static_cast<std::size_t>(st.st_size) < bytes) return false;
    // A page over a hole in the file would need a block at the moment it is written, and a
    // full disk would end the program there: the blocks are taken now, or nothing is mapped.
    if (::fallocate(fd_, 0, 0, static_cast<off_t>(bytes)) != 0) return false;
    recSigbusEinrichten();
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) return false;
    map_ = static_cast<uint8_t*>(p);
    mapBytes_ = bytes;
    return true;
}

void RecordFile::unmap()
{
    if (map_) ::munmap(map_, mapBytes_);
    map_ = nullptr;
    mapBytes_ = 0;
}

// Whole records inside the mapping go there; false leaves the write to the plain path.
bool RecordFile::mappedWrite(int64_t n, std::span<const uint8_t> bytes)
{
    if (!map_ || bytes.size() % size_ != 0) return false;
    const auto at = static_cast<std::size_t>(n - 1) * size_;
    if (at + bytes.size() > mapBytes_) return false;
    // A file cut short under the mapping loses every page after the one the cut lies in, so
    // the page after the written bytes is touched too: within the file it reads, cut off it
    // raises SIGBUS, which the guard turns into a plain write. A cut inside the mapping's last
    // page shows in no page, so writes there ask the system for the size.
    const std::size_t folgeSeite = ((at + bytes.size() - 1) / recSeite() + 1) * recSeite();
    if (folgeSeite >= mapBytes_) {
        struct stat st;
        if (::fstat(fd_, &st) != 0 || static_cast<std::size_t>(st.st_size) < mapBytes_) {
            unmap();
            return false;
        }
        recSpeichern(map_ + at, bytes);
        return true;
    }
    RecWache wache;
    wache.von = reinterpret_cast<uintptr_t>(map_);
    wache.bis = wache.von + mapBytes_;
    recWache.store(&wache, std::memory_order_release);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    recSpeichern(map_ + at, bytes);
    (void)*reinterpret_cast<volatile const uint8_t*>(map_ + folgeSeite);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    recWache.store(nullptr, std::memory_order_release);
    if (wache.abgeschnitten != 0) {
        unmap();
        return false;
    }
    return true;
}

void RecordFile::refreshLength()
{
    struct stat st;
    if (::fstat(fd_, &st) != 0) raiseError(err::DateiEA);
    openBytes_ = static_cast<int64_t>(st.st_size);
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
    counted();
    if (rec.size() == size_ && mappedWrite(n, rec)) return;
    const off_t at = static_cast<off_t>((n - 1) * static_cast<int64_t>(size_));
    // A gap before the record reads back as zeros: the system fills a write beyond the end so.
    recWriteAll(fd_, rec, at, path_);
    // A short record still occupies its whole length, so the record count stays right.
    const off_t end = at + static_cast<off_t>(size_);
    struct stat st;
    if (rec.size() < size_ && ::fstat(fd_, &st) == 0 && st.st_size < end && ::ftruncate(fd_, end) != 0)
        recWriteFailed(errno, path_);
}

void RecordFile::writeRun(int64_t n, std::span<const uint8_t> bytes)
{
    if (n < 1) raiseError(63);
    if (bytes.size() % size_ != 0) raiseError(err::UngueltigerAufruf);
    counted();
    if (mappedWrite(n, bytes)) return;
    const off_t at = static_cast<off_t>((n - 1) * static_cast<int64_t>(size_));
    recWriteAll(fd_, bytes, at, path_);
}

void RecordFile::flush()
{
    if (map_ && ::msync(map_, mapBytes_, MS_SYNC) != 0) recWriteFailed(errno, path_);
    if (::fdatasync(fd_) != 0) recWriteFailed(errno, path_);
}

}  // namespace core
