// Fixed-length record files and the field reader/writer that every record type uses: fields
// little-endian and packed, text fields single-byte Windows-1252 padded with blanks, a field of
// NUL bytes meaning "never assigned" (read as the empty text). Record numbers start at 1; a read past the end gives
// zeros, a write past the end extends the file.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The numeric fields are copied as they lie: the record layouts are little-endian, as the host is.
static_assert(std::endian::native == std::endian::little);

// Error 62 for a field past the end of its record.
[[noreturn]] void RaiseFieldPastEnd();

// Reads fields in order from a record's bytes. Reading past the end raises error 62.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> bytes) : b_(bytes) {}
    int16_t i16() { return load<int16_t>(); }
    int32_t i32() { return load<int32_t>(); }
    uint8_t u8() { return *take(1); }
    float f32() { return load<float>(); }
    double f64() { return load<double>(); }
    // A fixed text field of n bytes as FieldText reads it.
    std::string text(std::size_t n);
    void skip(std::size_t n);
    std::size_t pos() const { return pos_; }

private:
    std::span<const uint8_t> b_;
    std::size_t pos_ = 0;
    const uint8_t* take(std::size_t n)
    {
        if (n > b_.size() - pos_) [[unlikely]]
            RaiseFieldPastEnd();
        const uint8_t* p = b_.data() + pos_;
        pos_ += n;
        return p;
    }
    template <typename T>
    T load()
    {
        T v;
        std::memcpy(&v, take(sizeof(T)), sizeof(T));
        return v;
    }
};

// Writes fields in order into a record's bytes. Writing past the end raises error 62.
class FieldWriter {
public:
    explicit FieldWriter(std::span<uint8_t> bytes) : b_(bytes) {}
    void i16(int16_t v) { store(v); }
    void i32(int32_t v) { store(v); }
    void u8(uint8_t v) { *take(1) = v; }
    void f32(float v) { store(v); }
    void f64(double v) { store(v); }
    // UTF-8 text converted to Windows-1252, cut or padded with blanks to n bytes.
    void text(std::string_view utf8, std::size_t n);
    void skip(std::size_t n);
    std::size_t pos() const { return pos_; }

private:
    std::span<uint8_t> b_;
    std::size_t pos_ = 0;
    uint8_t* take(std::size_t n)
    {
        if (n > b_.size() - pos_) [[unlikely]]
            RaiseFieldPastEnd();
        uint8_t* p = b_.data() + pos_;
        pos_ += n;
        return p;
    }
    template <typename T>
    void store(T v)
    {
        std::memcpy(take(sizeof(T)), &v, sizeof(T));
    }
};

// A fixed text field's bytes for a UTF-8 text: Windows-1252, cut or padded with blanks.
std::string FixedField(std::string_view utf8, std::size_t n);
// A fixed text field's text: the bytes up to the first NUL, without trailing blanks, decoded to
// UTF-8. No control byte of an unassigned field reaches a text.
std::string FieldText(std::span<const uint8_t> field);
// True when every byte of the field is NUL (the field was never assigned).
bool FieldUnassigned(std::span<const uint8_t> field);

// What a reader that keeps what it read of a file compares later: the file itself (one put in
// its place by a rename is another) and the number of the latest write made to it through
// RecordFile in this process.
struct FileStamp {
    uint64_t dev = 0, ino = 0, writes = 0;
    bool operator==(const FileStamp&) const = default;
};

// An open record file. Opening goes through the case-insensitive file helper; a missing file
// is created when opened for writing.
class RecordFile {
public:
    enum class Mode { Read, ReadWrite };
    // Raises a RuntimeError (53, 75, 70 ...) when the file cannot be opened.
    RecordFile(const std::string& path, std::size_t recordSize, Mode mode = Mode::ReadWrite);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::size_t recordSize() const { return size_; }
    // Number of whole records in the file.
    int64_t count() const;
    // The same as the file was when it was opened, without asking the system again: for a
    // count taken right after the open.
    int64_t countAtOpen() const { return openBytes_ / static_cast<int64_t>(size_); }
    // The file's length in bytes when it was opened, a part record included.
    int64_t bytesAtOpen() const { return openBytes_; }
    // For a handle kept open for a later reader: the length taken again, as an open would.
    void refreshLength();
    // Record n (from 1) into out (recordSize bytes); beyond the end the bytes are zero.
    void read(int64_t n, std::span<uint8_t> out);
    std::vector<uint8_t> read(int64_t n);
    // Records n, n+1, ... into out (a whole number of records) with one read; records beyond the
    // end are zero, as for read().
    void readRun(int64_t n, std::span<uint8_t> out);
    // Writes record n (from 1); a gap before it is filled with zeros.
    void write(int64_t n, std::span<const uint8_t> rec);
    // Writes whole records n, n+1, ... from bytes with one write.
    void writeRun(int64_t n, std::span<const uint8_t> bytes);
    // Writes reach the system at once; flush also forces them onto the disk (slow).
    void flush();

    // For a file that is written again and again in place (a ring): its first `records` records
    // are mapped, and writes to them go into the file's pages without a system call each, which
    // would also stamp the file's times every time. Only 16-byte records are mapped, each one
    // stored with a single instruction, so a program killed while writing leaves every record
    // either old or new; what was written is in the file's pages at once, as with the plain
    // writes. False when the file is shorter than that, or the records are of another size: the
    // writes then stay plain, as they do when the disk has no room for the file's holes. A file
    // that someone else cuts short under the mapping is written plainly again from the next
    // write on, without asking the system for the size per write: a page the file lost raises
    // SIGBUS, which a guard of the write (a process-wide SIGBUS handler that passes every other
    // fault on) turns into the plain write.
    bool mapForWriting(int64_t records);
    // The same for records of a multiple of 16 bytes, stored 16 bytes at a time: a program killed
    // while storing one may leave it part old, part new, so the caller's format must tell such a
    // record (a check sum) and hold what it held in a second copy.
    bool mapForWritingInPieces(int64_t records);
    bool mapped() const { return map_ != nullptr; }

    // The stamp of this open file, without asking the system; a write counts before it is made.
    FileStamp stamp() const;
    // The stamp of the file at path now (one stat), the empty stamp when there is none.
    static FileStamp stampOf(const std::string& path);
    // Opens for reading counted by the file's path as resolved, for tests that check how often
    // a file is read anew; off unless a test turns it on.
    static void countOpens(bool on);
    static int64_t opens(const std::string& path);

private:
    void counted();
    bool mapRecords(int64_t records);
    bool mappedWrite(int64_t n, std::span<const uint8_t> bytes);
    void unmap();
    int fd_ = -1;
    std::size_t size_;
    std::string path_;  // as the file system spells it, for the report of a failed write
    int64_t openBytes_ = 0;
    uint8_t* map_ = nullptr;
    std::size_t mapBytes_ = 0;
    uint64_t dev_ = 0, ino_ = 0;
    std::shared_ptr<uint64_t> writes_;  // the number of the file's latest write, shared by all its handles
};

}  // namespace core
