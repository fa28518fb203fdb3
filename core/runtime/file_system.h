// Every open, existence test, rename and delete of the system goes through here. Windows file
// names are case-insensitive and the program spells one file in several ways ("QVBOOTX1.DAT",
// "qvbootX1.dat"): an existing file is found whatever its case, a new one is created with the
// name as the program spells it. Both "/" and "\" separate components; a drive letter ("C:")
// is dropped. Relative paths are relative to the current folder (the program folder).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stat;

namespace core::fs {

// The path to use on this file system: each component that exists in any case is spelt as it
// exists (an exact match wins over other spellings), the rest as given; "/" separators.
std::string Resolve(std::string_view path);

bool Exists(std::string_view path);
bool IsFile(std::string_view path);
bool IsDir(std::string_view path);
// stat() of what Resolve finds, in the one lookup; false when nothing is there.
bool StatOf(std::string_view path, struct stat& st);
// Length in bytes, -1 when there is no such file.
int64_t FileSize(std::string_view path);
// What users other than the owner (group and others together) may do with a file. Keiner also
// when there is no such file; Sonst: an execute bit only.
enum class FremdZugriff { Keiner, Lesen, Schreiben, LesenUndSchreiben, Sonst };
FremdZugriff FremdZugriffAuf(std::string_view path);
// The one rule of the files that hold a secret (a key, a password or its hash): a file that
// others may reach in any way is not used, since its secret is no longer the owner's alone. The
// German reason naming what others may do ("qvtrans.key ist für andere Benutzer lesbar (chmod
// 600 qvtrans.key)"), empty for Keiner; `datei` is the name the user knows the file by.
std::string FremdZugriffText(std::string_view datei, FremdZugriff z);

// open(2) of the file as Resolve finds it (O_CLOEXEC added; O_CREAT creates it as spelt); the
// path used is left in `resolved` (empty for an empty path). -1 with errno set on failure.
int Open(std::string_view path, int flags, std::string& resolved, unsigned mode = 0666);

// A test's record of what a run reads: while set, the absolute path of each file Open opens for
// reading goes to the record file once a run ("L <path>"), and RecordLine adds any other line.
// The start sets it from VELTRAX_START_RECORD; without it nothing is recorded.
void SetReadRecord(std::string_view recordPath);
void RecordLine(std::string_view line);

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadBytes(std::string_view path);
// The same for a file whose format bounds its length: one longer than maxBytes is not read
// (error 7) and not reported; that bound, not a ReadLimit's, holds for this read.
std::optional<std::string> ReadBytes(std::string_view path, int64_t maxBytes);
// At most the first bytes of the file (a count in its first line that bounds the rest).
std::optional<std::string> ReadHead(std::string_view path, std::size_t bytes);
// While one lives (the program's start, which reads only files of its own formats), ReadBytes
// and the readers on it refuse a file longer than the bound with error 7: a file grown far past
// any format then costs no memory. Each refused file goes to the report, once per read.
class ReadLimit {
public:
    ReadLimit(int64_t bytes, std::function<void(const std::string& resolved, int64_t length)> report);
    ~ReadLimit();
    ReadLimit(const ReadLimit&) = delete;
    ReadLimit& operator=(const ReadLimit&) = delete;

private:
    int64_t previousBytes_;
    std::function<void(const std::string&, int64_t)> previousReport_;
};
// Whole small files that are read again and again (a record compared before each save): the
// bytes of the last read are kept with the file's identity, length and change times, and served
// again while a look at the file finds them unchanged. A file changed more recently than its file
// system's stamp step is read each time (a second change could leave the same stamps), and so is
// a replacement waiting in DeferredReplaces. Read answers as ReadBytes.
class KeptReads {
public:
    KeptReads();
    ~KeptReads();
    KeptReads(const KeptReads&) = delete;
    KeptReads& operator=(const KeptReads&) = delete;
    std::optional<std::string> Read(std::string_view path);
    // Reads that went to the file (for tests).
    uint64_t reads() const { return reads_; }

private:
    struct Store;
    std::unique_ptr<Store> kept_;
    uint64_t reads_ = 0;
};
// Writes the bytes to a temporary file in the same folder and renames it over the old one, so
// a reader never sees a half-written file. Raises a RuntimeError on failure.
void ReplaceFile(std::string_view path, std::string_view bytes);
// The same for a file that only its owner may read or write (a login, a password hash).
void ReplaceFilePrivate(std::string_view path, std::string_view bytes);
// While one is alive, ReplaceFile and ReplaceFilePrivate write each new file beside its target
// without waiting for the disk, and every open, read and test of the target in this process
// finds the new bytes. The end (the outermost one's Commit or destructor, or the program's
// exit) flushes each new file and only then renames it over its target: after a crash every
// target holds its old or its new bytes, and the flushes run together instead of one after the
// other. A second replacement of a waiting target keeps its bytes in memory until the temporary
// file is needed. A delete or rename meanwhile first ends the wait for what was written so far.
class DeferredReplaces {
public:
    DeferredReplaces();
    ~DeferredReplaces();
    DeferredReplaces(const DeferredReplaces&) = delete;
    DeferredReplaces& operator=(const DeferredReplaces&) = delete;
    // The targets that kept their old bytes, each with the error number (as LastError) of why.
    std::vector<std::pair<std::string, int>> Commit();

private:
    bool done_ = false;
};
// Appends bytes, creating the file when missing. Raises a RuntimeError on failure.
void AppendBytes(std::string_view path, std::string_view bytes);

bool Remove(std::string_view path);
// Renames a file or folder; the new name is spelt as given, so a change of case alone works.
// Fails, as on Windows, when the new name already exists as another file or folder.
bool Rename(std::string_view from, std::string_view to);
// Renames a file over an existing one in a single step (the last step of a replacement written
// to a temporary file); the target keeps its existing spelling.
bool RenameOver(std::string_view from, std::string_view to);
// Creates a fresh empty private temporary file beside target (named as the replacements' own,
// so RemoveStaleTemps removes it once its process is gone) and returns its path; empty when it
// cannot be made (LastError tells why).
std::string CreateTemp(std::string_view target);
// Removes the temporary files that a replacement of this kernel left in the folder when its
// process ended before the rename (".name.~PID_N" of a process that no longer runs); returns
// their names.
std::vector<std::string> RemoveStaleTemps(std::string_view folder);
// True when a new file can be created in the folder and take a byte (a probe file is made,
// written and removed again); LastError tells why not (61 on a full disk).
bool CanCreateIn(std::string_view folder);
// Fails when the folder exists already (in any case).
bool MakeDir(std::string_view path);
bool MakeDirs(std::string_view path);
bool RemoveDir(std::string_view path);
// Copies a file whole (for the program's own copy rules see KopiereDatei).
bool Copy(std::string_view from, std::string_view to);

// Ordinary files (folders are not listed) of a folder whose names match the pattern with "*"
// and "?", compared without regard to case; names only, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view pattern = "*");
// The ordinary files of one folder, listed once for a run of checks: a name that no file of
// the listing spells in any case is not there, without a look at the disk; a name the listing
// holds is checked on the file itself (IsFile). After Changed every name is checked on disk.
class FolderFiles {
public:
    explicit FolderFiles(std::string folder);
    const std::string& folder() const { return folder_; }
    bool IsFile(std::string_view name) const;
    void Changed() { changed_ = true; }
    // False when the listing held no temporary file of a replacement (see RemoveStaleTemps),
    // so that the folder needs no look for leftovers; true when it held one or was not made.
    bool MayHoldTemps() const;

private:
    std::string folder_;
    std::vector<std::string> folded_;  // sorted
    bool listed_ = false;
    bool changed_ = false;
};
// Subfolders of a folder, names only, sorted.
std::vector<std::string> ListDirs(std::string_view folder);
// True when the name matches the wildcard pattern ("*", "?"), any case; "*.*" matches every name.
bool WildcardMatch(std::string_view pattern, std::string_view name);

std::string CurrentFolder();          // with a trailing "/"
bool ChangeFolder(std::string_view path);

// Test control of the kept folder listings that Resolve searches: the number of folder scans
// so far, and the wall clock in seconds since 1970 that judges a folder's age (nullptr: the
// system's; file times follow the computer's clock, not the program's offset).
uint64_t FolderScans();
void SetFolderAgeClock(double (*now)());

// The run-time error number (53 not found, 76 path not found, 70 access denied, 61 disk
// full, 75 other path or file access) of the last call above that failed; 0 after a success.
int LastError();
// The same number for a system error of an operation on the (resolved) path.
int ErrorFromErrno(int errnoValue, std::string_view resolvedPath = {});

}  // namespace core::fs
