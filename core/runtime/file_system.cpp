#include "file_system.h"

#include "process_signal.h"
#include "cp1252.h"
#include "runtime_error.h"
#include "write_failures.h"

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core::fs {
namespace {

int fsLastError = 0;

bool fsOk()
{
    fsLastError = 0;
    return true;
}

bool fsFail(int e, const std::string& resolved)
{
    fsLastError = ErrorFromErrno(e, resolved);
    return false;
}

// A replacement written while DeferredReplaces waits: the new bytes lie in temp until the
// rename, and this process finds them there under the target's name.
// Its bytes are kept too: reads are served from them, and the temp file is made and written
// only when it is needed (at the end, on several threads, or when the target is opened): a later
// replacement of the same target only changes the bytes here.
struct fsAufschub {
    std::string target;
    std::string temp;  // empty once the replacement was given up
    std::string bytes;
    bool privat = false;
    bool gemerkt = true;     // bytes are what the temp file holds or will hold
    bool schwebend = true;   // bytes not yet written to the temp file
    bool angelegt = false;   // the temp file exists (a name taken meanwhile gives way to the next)
    int modus = -1;          // the old file's mode, which a temp file made later takes
};
int fsAufschubTiefe = 0;
std::vector<fsAufschub> fsAufgeschoben;
std::unordered_map<std::string, std::size_t> fsAufschubIndex;
std::vector<std::pair<std::string, int>> fsAufschubFehler;


// "\" to "/" and a leading drive letter dropped.
std::string fsNormalize(std::string_view path)
{
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) p.erase(0, 2);
    return p;
}

bool fsLstat(const std::string& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }
bool fsStat(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

std::string fsParent(const std::string& resolved)
{
    const auto slash = resolved.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return resolved.substr(0, slash);
}

std::string fsLeaf(const std::string& resolved)
{
    const auto slash = resolved.find_last_of('/');
    return slash == std::string::npos ? resolved : resolved.substr(slash + 1);
}

// The spelling of each name of a folder, by its case fold; among several spellings the first in
// byte order wins, so the choice is stable.
using fsSpellings = std::unordered_map<std::string, std::string>;

uint64_t fsScans = 0;
double (*fsAgeClock)() = nullptr;

bool fsScan(const std::string& dir, fsSpellings& out)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    ++fsScans;
    while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        auto [it, neu] = out.try_emplace(Cp1252Lower(name), name);
        if (!neu && name < it->second) it->second = std::move(name);
    }
    ::closedir(d);
    return true;
}

// One name searched in a folder that is not kept; the fold is built only for names of the
// wanted length, as folding keeps the byte length of every letter it changes.
std::string fsSearch(const std::string& dir, const std::string& folded)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    ++fsScans;
    std::string best;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() == folded.size() && Cp1252Lower(name) == folded && (best.empty() || name < best)) best = name;
    }
    ::closedir(d);
    return best;
}

double fsWallSeconds()
{
    if (fsAgeClock) return fsAgeClock();
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// How old a folder's ctime must be before its listing may be kept: a change within the same
// step of the file system's clock would leave the ctime as it was. Local file systems that stamp
// in nanoseconds step with the kernel's clock tick (at most 10 ms); FAT and exFAT stamp in 2-s
// steps, a file system whose stamps come from another machine's clock is not to be judged by
// ours, and an ext4 with small inodes stamps whole seconds (its ctime has no nanoseconds).
double fsSettleSeconds(const std::string& dir, const struct stat& st)
{
    constexpr double kGrob = 2.5, kFein = 0.1;
    if (st.st_ctim.tv_nsec == 0) return kGrob;
    static std::unordered_map<dev_t, double> jeGeraet;
    const auto it = jeGeraet.find(st.st_dev);
    if (it != jeGeraet.end()) return it->second;
    struct statfs sf;
    if (::statfs(dir.empty() ? "." : dir.c_str(), &sf) != 0) return kGrob;
    double s = kGrob;
    switch (static_cast<unsigned long>(sf.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlay
        s = kFein;
        break;
    default: break;
    }
    jeGeraet.emplace(st.st_dev, s);
    return s;
}

// A folder's listing, kept while the folder is the same one (device, inode) and unchanged
// (ctime). Only a folder whose ctime was older than its file system's stamp step when listed
// is kept (fsSettleSeconds), so a younger folder is searched each time.
struct fsListing {
    dev_t dev;
    ino_t ino;
    struct timespec ctime;
    fsSpellings names;
};
std::unordered_map<std::string, fsListing> fsListings;
constexpr std::size_t fsMaxListings = 20000;

bool fsSameFolder(const fsListing& l, const struct stat& st)
{
    return l.dev == st.st_dev && l.ino == st.st_ino && l.ctime.tv_sec == st.st_ctim.tv_sec &&
           l.ctime.tv_nsec == st.st_ctim.tv_nsec;
}

// The spelling of `wanted` that exists in folder `dir` ("" = current folder), empty when none.
// known: the folder's stat when the caller has one.
std::string fsFindInFolder(const std::string& dir, const std::string& wanted, const struct stat* known = nullptr)
{
    const std::string folded = Cp1252Lower(wanted);
    const auto pick = [&](const fsSpellings& names) {
        const auto it = names.find(folded);
        return it == names.end() ? std::string{} : it->second;
    };
    struct stat st;
    if (!known) {
        if (!fsStat(dir.empty() ? "." : dir, st)) return {};
        known = &st;
    }
    const auto it = fsListings.find(dir);
    if (it != fsListings.end() && fsSameFolder(it->second, *known)) return pick(it->second.names);
    if (it != fsListings.end()) fsListings.erase(it);
    const double ctime = static_cast<double>(known->st_ctim.tv_sec) + known->st_ctim.tv_nsec / 1e9;
    const bool keep = fsWallSeconds() - ctime > fsSettleSeconds(dir, *known);
    if (!keep) return fsSearch(dir, folded);
    fsSpellings names;
    if (!fsScan(dir, names)) return {};
    if (fsListings.size() >= fsMaxListings) fsListings.clear();
    fsListing& l = fsListings[dir];
    l = {known->st_dev, known->st_ino, known->st_ctim, std::move(names)};
    return pick(l.names);
}

std::string fsJoin(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool fsIsRegular(const std::string& dir, const dirent* e)
{
    if (e->d_type == DT_REG) return true;
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK) return false;
    struct stat st;
    return fsStat(fsJoin(dir, e->d_name), st) && S_ISREG(st.st_mode);
}

bool fsIsDirEntry(const std::string& dir, const dirent* e)
{
    if (e->d_type == DT_DIR) return true;
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK) return false;
    struct stat st;
    return fsStat(fsJoin(dir, e->d_name), st) && S_ISDIR(st.st_mode);
}

// Sorted by name without regard to case, as the program's lists show them.
void fsNachNamen(std::vector<std::string>& names)
{
    // Each name is folded once, not at every comparison.
    std::vector<std::pair<std::string, std::string>> gefaltet;
    gefaltet.reserve(names.size());
    for (std::string& n : names) gefaltet.emplace_back(Cp1252Lower(n), std::move(n));
    std::sort(gefaltet.begin(), gefaltet.end());
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(gefaltet[i].second);
}

fsAufschub* fsAufschubEintrag(const std::string& target);

template <typename Keep>
std::vector<std::string> fsListEntries(std::string_view folder, Keep keep)
{
    // A folder that opens as spelt is what Resolve would give: listed without a lookup. Anything
    // else (also every failure) takes the resolution and the open it leads to.
    std::string dir = fsNormalize(folder);
    DIR* d = dir.empty() || fsAufschubEintrag(dir) ? nullptr : ::opendir(dir.c_str());
    if (!d) {
        dir = Resolve(folder);
        if (dir.empty()) dir = ".";
        d = ::opendir(dir.c_str());
    }
    std::vector<std::string> names;
    if (!d) {
        fsFail(errno, dir);
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (keep(dir, e, name)) names.push_back(name);
    }
    ::closedir(d);
    fsNachNamen(names);
    fsOk();
    return names;
}

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t fsCharLen(unsigned char c)
{
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

bool fsGlob(std::string_view p, std::string_view n)
{
    std::size_t pi = 0, ni = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            ni += std::min(fsCharLen(static_cast<unsigned char>(n[ni])), n.size() - ni);
        } else if (pi < p.size() && p[pi] == n[ni]) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            starN += fsCharLen(static_cast<unsigned char>(n[starN]));
            ni = std::min(starN, n.size());
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

bool fsWriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new name for a temporary file beside the target (the end of a wait makes them on several
// threads).
std::string fsTempName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const std::string dir = fsParent(target);
    return fsJoin(dir == "." && target.find('/') == std::string::npos ? "" : dir,
                  "." + fsLeaf(target) + ".~" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
}

// Creates a fresh temporary file beside the target, under the name in temp when it is free (a new
// name when temp is empty or taken); -1 with errno set on failure. A private file is made
// private, so nobody can open it before its mode is set.
int fsMakeTemp(const std::string& target, std::string& temp, bool privat = false)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (attempt > 0 || temp.empty()) temp = fsTempName(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privat ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int fsOpenTemp(const std::string& target, std::string& temp, bool privat = false)
{
    temp.clear();
    return fsMakeTemp(target, temp, privat);
}

// True when no component is empty, "." or "..", so the path reads as the component walk
// would build it.
bool fsPlainPath(const std::string& p)
{
    std::size_t i = p.front() == '/' ? 1 : 0;
    for (;;) {
        const std::size_t j = std::min(p.find('/', i), p.size());
        const std::string_view comp(p.data() + i, j - i);
        if (comp.empty() || comp == "." || comp == "..") return false;
        if (j == p.size()) return true;
        i = j + 1;
    }
}

}  // namespace

uint64_t FolderScans() { return fsScans; }
void SetFolderAgeClock(double (*now)()) { fsAgeClock = now; }

int LastError() { return fsLastError; }

int ErrorFromErrno(int e, std::string_view resolvedPath)
{
    switch (e) {
    case ENOENT: {
        struct stat st;
        const std::string parent = fsParent(std::string(resolvedPath));
        if (!resolvedPath.empty() && !(fsStat(parent, st) && S_ISDIR(st.st_mode))) return err::PfadNichtGefunden;
        return err::DateiNichtGefunden;
    }
    case ENOTDIR: return err::PfadNichtGefunden;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return err::ZugriffVerweigert;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DatentraegerVoll;  // the file system takes no more bytes
    case EEXIST: return err::DateiExistiert;
    case EMFILE:
    case ENFILE: return 67;
    default: return err::PfadZugriff;
    }
}

namespace {

// What the resolution learnt of the resolved path on its way, so that a check of it needs no
// stat of its own: Da = st holds stat() of it, Fehlt = stat() of it fails, Offen = not known.
enum class fsWissen { Offen, Da, Fehlt };

std::string fsResolveDisk(std::string_view path, struct stat& st, fsWissen& wissen)
{
    wissen = fsWissen::Offen;
    std::string p = fsNormalize(path);
    if (p.empty()) return p;
    if (fsLstat(p, st)) {
        // Only a symlink's own lstat differs from what stat tells of the path.
        if (!S_ISLNK(st.st_mode)) wissen = fsWissen::Da;
        return p;
    }

    // Mostly only the last name is spelt otherwise: when the folder exists as spelt, that name
    // is searched in it alone.
    const auto slash = p.find_last_of('/');
    if (slash != std::string::npos && slash + 1 < p.size() && fsPlainPath(p)) {
        const std::string dir = slash == 0 ? "/" : p.substr(0, slash);
        if (fsLstat(dir, st) && S_ISDIR(st.st_mode)) {
            const std::string leaf = p.substr(slash + 1);
            const std::string found = fsFindInFolder(dir, leaf, &st);
            // No other spelling: the path stays as spelt, and its lstat failed above.
            if (found.empty()) wissen = fsWissen::Fehlt;
            return fsJoin(dir, found.empty() ? leaf : found);
        }
    }

    const bool absolute = p.front() == '/';
    const bool trailing = p.back() == '/';
    std::string out = absolute ? "/" : "";
    bool missing = false;  // once a component exists in no spelling, the rest cannot exist
    std::size_t i = 0;
    while (i < p.size()) {
        const std::size_t j = std::min(p.find('/', i), p.size());
        const std::string comp = p.substr(i, j - i);
        i = j + 1;
        if (comp.empty()) continue;
        std::string name = comp;
        if (!missing && comp != "." && comp != ".." && !fsLstat(fsJoin(out, comp), st)) {
            const std::string found = fsFindInFolder(out, comp);
            if (found.empty()) missing = true;
            else name = found;
        }
        out = fsJoin(out, name);
    }
    if (trailing && !out.empty() && out.back() != '/') out += '/';
    return out;
}

// The target's folder as resolved and its name without regard to case: a new file waiting under
// one spelling is found under any other, as a file on disk would be.
std::string fsAufschubSchluessel(const std::string& target)
{
    const auto slash = target.find_last_of('/');
    return slash == std::string::npos ? Cp1252Lower(target) : target.substr(0, slash + 1) + Cp1252Lower(target.substr(slash + 1));
}

fsAufschub* fsAufschubEintrag(const std::string& target)
{
    if (fsAufgeschoben.empty()) return nullptr;
    auto it = fsAufschubIndex.find(target);
    if (it == fsAufschubIndex.end()) it = fsAufschubIndex.find(fsAufschubSchluessel(target));
    return it == fsAufschubIndex.end() ? nullptr : &fsAufgeschoben[it->second];
}

// The temp file of a waiting replacement opened to be written: made first when it is not there
// yet, with the mode the replacement asks for. -1 with errno set on failure.
int fsAufschubSchreibDatei(fsAufschub& a)
{
    if (a.angelegt) return ::open(a.temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int fd = fsMakeTemp(a.target, a.temp, a.privat);
    if (fd < 0) return -1;
    a.angelegt = true;
    if (a.privat)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    else if (a.modus >= 0)
        ::fchmod(fd, static_cast<mode_t>(a.modus));
    return fd;
}

// Writes bytes that so far wait only in memory into the temp file. A failure gives the
// replacement up: the target keeps its old bytes, and the end reports why.
bool fsAufschubAusschreiben(fsAufschub& a)
{
    if (!a.schwebend || a.temp.empty()) return !a.temp.empty();
    a.schwebend = false;
    const int fd = fsAufschubSchreibDatei(a);
    bool ok = fd >= 0 && fsWriteAll(fd, a.bytes);
    int e = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok) return true;
    if (a.angelegt) ::unlink(a.temp.c_str());
    fsAufschubFehler.emplace_back(a.target, ErrorFromErrno(e, a.target));
    fsAufschubIndex.erase(a.target);
    fsAufschubIndex.erase(fsAufschubSchluessel(a.target));
    a.temp.clear();
    a.bytes.clear();
    return false;
}

// The temp file that stands for the target, its bytes written out. behalten: the caller only
// reads or tests it, so the bytes in memory still match; otherwise it may write the file.
const std::string* fsAufschubTemp(const std::string& target, bool behalten)
{
    fsAufschub* a = fsAufschubEintrag(target);
    if (!a || !fsAufschubAusschreiben(*a)) return nullptr;
    if (!behalten) a->gemerkt = false;
    return &a->temp;
}

// Closes every descriptor of the calling thread's table but the given ones (sorted).
void fsAndereSchliessen(const std::vector<int>& behalten)
{
    unsigned von = 0;
    const auto bis = [&](unsigned ende) {
        if (von < ende && ::close_range(von, ende - 1, 0) != 0)
            for (unsigned fd = von; fd < ende; ++fd) ::close(static_cast<int>(fd));
    };
    for (const int fd : behalten) {
        bis(static_cast<unsigned>(fd));
        von = static_cast<unsigned>(fd) + 1;
    }
    if (::close_range(von, ~0U, 0) != 0) {
        const long offen = ::sysconf(_SC_OPEN_MAX);
        bis(static_cast<unsigned>(std::clamp<long>(offen, 1024, 1 << 20)));
    }
}

// Lets the replaced files go by a thread of its own, beside the work that follows. The thread
// takes them into a descriptor table of its own first: a program started meanwhile inherits
// none of them, and its start would otherwise wait while it frees what it was the last to hold.
void fsAlteLoslassen(std::vector<int> alte)
{
    std::sort(alte.begin(), alte.end());
    std::promise<bool> geteilt;
    std::future<bool> eigen = geteilt.get_future();
    std::promise<void> frei;
    std::future<void> programmFrei = frei.get_future();
    try {
        std::thread([alte, geteilt = std::move(geteilt), programmFrei = std::move(programmFrei)]() mutable {
            const bool abgetrennt = ::unshare(CLONE_FILES) == 0;
            if (abgetrennt) fsAndereSchliessen(alte);
            geteilt.set_value(abgetrennt);
            // Only the last hold of a file frees its bytes: the program's own go first.
            if (abgetrennt) programmFrei.wait();
            for (const int fd : alte) ::close(fd);
        }).detach();
    } catch (const std::system_error&) {
        for (const int fd : alte) ::close(fd);
        return;
    }
    if (eigen.get())
        for (const int fd : alte) ::close(fd);
    frei.set_value();
}

// Each waiting file is flushed to the disk on its own and only then renamed over its target,
// so no target ever names bytes that a crash could still lose. Only our files are flushed, not
// the whole file system with everybody's dirty data, by several threads at once: first every
// file's write-back is started, so that the disk and the journal take them together, then each
// is waited for and renamed.
void fsAufschubEinloesen()
{
    if (fsAufgeschoben.empty()) return;
    std::vector<fsAufschub> offen;
    offen.swap(fsAufgeschoben);
    fsAufschubIndex.clear();
    offen.erase(std::remove_if(offen.begin(), offen.end(), [](const fsAufschub& a) { return a.temp.empty(); }), offen.end());
    std::vector<int> fehler(offen.size(), 0);  // errno of each file that keeps its old bytes
    const auto parallel = [&](const auto& schritt) {
        constexpr std::size_t kHelfer = 32, kJeHelfer = 8;
        std::atomic<std::size_t> naechste{0};
        const auto lauf = [&] {
            for (std::size_t i; (i = naechste.fetch_add(1)) < offen.size();)
                if (fehler[i] == 0) schritt(i);
        };
        std::vector<std::thread> helfer;
        try {
            for (std::size_t t = 1; t < std::min(kHelfer, offen.size() / kJeHelfer + 1); ++t) helfer.emplace_back(lauf);
        } catch (const std::system_error&) {
            // Fewer threads do the same work.
        }
        lauf();
        for (std::thread& t : helfer) t.join();
    };
    parallel([&](std::size_t i) {
        fsAufschub& a = offen[i];
        const int fd = a.schwebend ? fsAufschubSchreibDatei(a) : ::open(a.temp.c_str(), O_RDONLY | O_CLOEXEC);
        bool ok = fd >= 0 && (!a.schwebend || fsWriteAll(fd, a.bytes));
        int e = errno;
        if (ok) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        if (fd >= 0 && ::close(fd) != 0 && ok) {
            ok = false;
            e = errno;
        }
        if (ok) return;
        if (a.angelegt) ::unlink(a.temp.c_str());
        fehler[i] = e != 0 ? e : EIO;
    });
    // Freeing a replaced file's old bytes costs more than the rename itself: the old file is held
    // open over its rename and let go afterwards by a thread of its own, beside the work that
    // follows. At most a quarter of the allowed open files are held.
    std::vector<int> alte(offen.size(), -1);
    struct rlimit grenze {};
    const long haltbar = ::getrlimit(RLIMIT_NOFILE, &grenze) == 0 ? static_cast<long>(std::min<rlim_t>(grenze.rlim_cur / 4, 8192)) : 0;
    std::atomic<long> gehalten{0};
    parallel([&](std::size_t i) {
        const fsAufschub& a = offen[i];
        const int fd = ::open(a.temp.c_str(), O_RDONLY | O_CLOEXEC);
        const bool durable = fd >= 0 && ::fdatasync(fd) == 0;
        int e = errno;
        if (fd >= 0) ::close(fd);
        if (durable && gehalten.fetch_add(1) < haltbar) alte[i] = ::open(a.target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (durable && ::rename(a.temp.c_str(), a.target.c_str()) == 0) return;
        if (durable) e = errno;
        ::unlink(a.temp.c_str());
        fehler[i] = e != 0 ? e : EIO;
    });
    alte.erase(std::remove(alte.begin(), alte.end(), -1), alte.end());
    if (!alte.empty()) fsAlteLoslassen(std::move(alte));
    for (std::size_t i = 0; i < offen.size(); ++i)
        if (fehler[i] != 0) fsAufschubFehler.emplace_back(offen[i].target, ErrorFromErrno(fehler[i], offen[i].target));
}

// A program that ends inside the wait still renames what it wrote.
void fsAufschubAmEnde() { fsAufschubEinloesen(); }

std::string fsResolve(std::string_view path, struct stat& st, fsWissen& wissen, bool nurLesen = false)
{
    std::string p = fsResolveDisk(path, st, wissen);
    if (const std::string* temp = fsAufschubTemp(p, nurLesen)) {
        p = *temp;
        wissen = fsLstat(p, st) && !S_ISLNK(st.st_mode) ? fsWissen::Da : fsWissen::Offen;
    }
    return p;
}

// stat() of the resolved path, taken from the resolution when it already knows.
bool fsStatResolved(std::string_view path, struct stat& st)
{
    fsWissen wissen;
    const std::string r = fsResolve(path, st, wissen, true);
    if (r.empty() || wissen == fsWissen::Fehlt) return false;
    return wissen == fsWissen::Da || fsStat(r, st);
}

}  // namespace

std::string Resolve(std::string_view path)
{
    struct stat st;
    fsWissen wissen;
    return fsResolve(path, st, wissen);
}

bool Exists(std::string_view path)
{
    struct stat st;
    return fsStatResolved(path, st);
}

bool IsFile(std::string_view path)
{
    struct stat st;
    return fsStatResolved(path, st) && S_ISREG(st.st_mode);
}

bool StatOf(std::string_view path, struct stat& st) { return fsStatResolved(path, st); }

bool IsDir(std::string_view path)
{
    struct stat st;
    return fsStatResolved(path, st) && S_ISDIR(st.st_mode);
}

int64_t FileSize(std::string_view path)
{
    struct stat st;
    if (!fsStatResolved(path, st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

FremdZugriff FremdZugriffAuf(std::string_view path)
{
    struct stat st;
    if (!fsStatResolved(path, st)) return FremdZugriff::Keiner;
    const bool lesen = (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
    const bool schreiben = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (lesen && schreiben) return FremdZugriff::LesenUndSchreiben;
    if (lesen) return FremdZugriff::Lesen;
    if (schreiben) return FremdZugriff::Schreiben;
    return (st.st_mode & (S_IXGRP | S_IXOTH)) != 0 ? FremdZugriff::Sonst : FremdZugriff::Keiner;
}

std::string FremdZugriffText(std::string_view datei, FremdZugriff z)
{
    const char* was = nullptr;
    switch (z) {
    case FremdZugriff::Keiner: return {};
    case FremdZugriff::Lesen: was = "lesbar"; break;
    case FremdZugriff::Schreiben: was = "schreibbar"; break;
    case FremdZugriff::LesenUndSchreiben: was = "lesbar und schreibbar"; break;
    case FremdZugriff::Sonst: was = "zugänglich"; break;
    }
    const std::string d(datei);
    return d + " ist für andere Benutzer " + was + " (chmod 600 " + d + ")";
}

namespace {

int fsRecordFd = -1;
std::unordered_map<std::string, bool>& fsRecorded()
{
    static std::unordered_map<std::string, bool> seen;
    return seen;
}

int fsOpenRecorded(const std::string& resolved, int flags, int fd)
{
    if (fsRecordFd < 0 || fd < 0 || (flags & (O_WRONLY | O_RDWR)) != 0) return fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fd;
    char* absolute = ::realpath(resolved.c_str(), nullptr);
    const std::string name = absolute ? absolute : resolved;
    std::free(absolute);
    {
        // Reads may come from the writers' threads too.
        static std::mutex guard;
        const std::lock_guard<std::mutex> lock(guard);
        if (!fsRecorded().emplace(name, true).second) return fd;
    }
    const int saved = errno;
    RecordLine("L " + name);
    errno = saved;
    return fd;
}

}  // namespace

void SetReadRecord(std::string_view recordPath)
{
    if (fsRecordFd >= 0) ::close(fsRecordFd);
    fsRecorded().clear();
    fsRecordFd = recordPath.empty() ? -1
                                    : ::open(std::string(recordPath).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void RecordLine(std::string_view line)
{
    if (fsRecordFd < 0) return;
    std::string l(line);
    for (char& c : l)
        if (c == '\n' || c == '\r') c = ' ';
    l += '\n';
    [[maybe_unused]] const auto n = ::write(fsRecordFd, l.data(), l.size());
}

namespace {
int fsOpenResolved(std::string_view path, int flags, std::string& resolved, unsigned mode)
{
    // A path that exists as spelt is what Resolve would give: opened as it stands, without a
    // lookup. Anything else (also every failure) takes the resolution and the open it leads to.
    if ((flags & O_EXCL) == 0) {
        resolved = fsNormalize(path);
        if (const std::string* temp = fsAufschubTemp(resolved, (flags & (O_WRONLY | O_RDWR | O_TRUNC)) == 0)) resolved = *temp;
        if (!resolved.empty()) {
            const int fd = ::open(resolved.c_str(), (flags & ~O_CREAT) | O_CLOEXEC, mode);
            if (fd >= 0) return fd;
        }
    }
    resolved = Resolve(path);
    if (resolved.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::open(resolved.c_str(), flags | O_CLOEXEC, mode);
}
}  // namespace

int Open(std::string_view path, int flags, std::string& resolved, unsigned mode)
{
    const int fd = fsOpenResolved(path, flags, resolved, mode);
    return fsOpenRecorded(resolved, flags, fd);
}

namespace {

int64_t fsLeseGrenze = -1;  // no bound
std::function<void(const std::string&, int64_t)> fsLeseMeldung;

}  // namespace

ReadLimit::ReadLimit(int64_t bytes, std::function<void(const std::string&, int64_t)> report)
    : previousBytes_(fsLeseGrenze), previousReport_(std::move(fsLeseMeldung))
{
    fsLeseGrenze = bytes;
    fsLeseMeldung = std::move(report);
}

ReadLimit::~ReadLimit()
{
    fsLeseGrenze = previousBytes_;
    fsLeseMeldung = std::move(previousReport_);
}

// Reads until n bytes are in or the file ends (a signal's interruption read again); the count
// read, or nothing with errno set.
static std::optional<std::size_t> fsLiesVoll(int fd, char* p, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, p + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<std::string> ReadBytes(std::string_view path) { return ReadBytes(path, -1); }

std::optional<std::string> ReadBytes(std::string_view path, int64_t maxBytes)
{
    if (const fsAufschub* a = fsAufschubEintrag(fsNormalize(path)); a && a->gemerkt && !a->temp.empty()) {
        fsOk();
        return a->bytes;
    }
    std::string r;
    const int fd = Open(path, O_RDONLY, r);
    if (fd < 0) {
        fsFail(errno, r);
        return std::nullopt;
    }
    struct stat st;
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        fsFail(statted ? EISDIR : errno, r);
        ::close(fd);
        return std::nullopt;
    }
    if (maxBytes >= 0 && st.st_size > maxBytes) {
        ::close(fd);
        fsLastError = err::KeinSpeicher;
        return std::nullopt;
    }
    if (maxBytes < 0 && fsLeseGrenze >= 0 && st.st_size > fsLeseGrenze) {
        ::close(fd);
        fsLastError = err::KeinSpeicher;
        // The report may move the file aside: it runs once the file is closed.
        if (const auto melden = fsLeseMeldung) melden(r, static_cast<int64_t>(st.st_size));
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // The length the file had goes straight into place; what lies past it (the file may have
    // grown, or tells no length) comes through a small buffer, so the last read, which only finds
    // the end, needs no large room cleared first.
    char mehr[4096];
    for (;;) {
        const bool imPlatz = done < bytes.size();
        const auto n = imPlatz ? fsLiesVoll(fd, bytes.data() + done, bytes.size() - done) : fsLiesVoll(fd, mehr, sizeof mehr);
        if (!n) {
            fsFail(errno, r);
            ::close(fd);
            return std::nullopt;
        }
        if (*n == 0) break;
        if (!imPlatz) bytes.append(mehr, *n);
        done += *n;
        if (maxBytes >= 0 && done > static_cast<std::size_t>(maxBytes)) {
            // Grown past its bound while read.
            ::close(fd);
            fsLastError = err::KeinSpeicher;
            return std::nullopt;
        }
    }
    ::close(fd);
    bytes.resize(done);
    fsOk();
    return bytes;
}

std::optional<std::string> ReadHead(std::string_view path, std::size_t bytes)
{
    if (const fsAufschub* a = fsAufschubEintrag(fsNormalize(path)); a && a->gemerkt && !a->temp.empty()) {
        fsOk();
        return a->bytes.substr(0, bytes);
    }
    std::string r;
    const int fd = Open(path, O_RDONLY, r);
    if (fd < 0) {
        fsFail(errno, r);
        return std::nullopt;
    }
    std::string kopf(bytes, '\0');
    const auto done = fsLiesVoll(fd, kopf.data(), bytes);
    if (!done) {
        fsFail(errno, r);
        ::close(fd);
        return std::nullopt;
    }
    ::close(fd);
    kopf.resize(*done);
    fsOk();
    return kopf;
}

struct KeptReads::Store {
    struct Kept {
        uint64_t dev, ino, size;
        int64_t mtimeSec, mtimeNsec, ctimeSec, ctimeNsec;
        std::string bytes;
    };
    std::unordered_map<std::string, Kept> map;
};
KeptReads::KeptReads() : kept_(std::make_unique<Store>()) {}
KeptReads::~KeptReads() = default;

std::optional<std::string> KeptReads::Read(std::string_view path)
{
    auto& kept = kept_->map;
    using Kept = Store::Kept;
    const std::string key = fsNormalize(path);
    struct stat st;
    // A waiting replacement has no stamps of its own; a file that cannot be looked at is read,
    // so that the answer and its error are ReadBytes's.
    if (fsAufschubEintrag(key) || !fsStatResolved(path, st) || !S_ISREG(st.st_mode)) {
        kept.erase(key);
        ++reads_;
        return ReadBytes(path);
    }
    const auto gleich = [&st](const Kept& k) {
        return k.dev == st.st_dev && k.ino == st.st_ino && k.size == static_cast<uint64_t>(st.st_size) &&
               k.mtimeSec == st.st_mtim.tv_sec && k.mtimeNsec == st.st_mtim.tv_nsec &&
               k.ctimeSec == st.st_ctim.tv_sec && k.ctimeNsec == st.st_ctim.tv_nsec;
    };
    if (const auto it = kept.find(key); it != kept.end() && gleich(it->second)) {
        fsOk();
        return it->second.bytes;
    }
    kept.erase(key);
    // Judged before the read: a change after this look gets a later stamp than the one kept.
    const double ctime = static_cast<double>(st.st_ctim.tv_sec) + st.st_ctim.tv_nsec / 1e9;
    const bool gesetzt = fsWallSeconds() - ctime > fsSettleSeconds(key, st);
    ++reads_;
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes || !gesetzt) return bytes;
    struct stat danach;
    // Changed while it was read: nothing is kept.
    if (!fsStatResolved(path, danach) || danach.st_ino != st.st_ino || danach.st_dev != st.st_dev ||
        danach.st_ctim.tv_sec != st.st_ctim.tv_sec || danach.st_ctim.tv_nsec != st.st_ctim.tv_nsec ||
        static_cast<uint64_t>(danach.st_size) != bytes->size())
        return bytes;
    kept[key] = Kept{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), bytes->size(),
                      st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec, *bytes};
    fsOk();
    return bytes;
}

namespace {

// privat: owner-only from the first byte on, whatever the old file's mode was.
void fsReplace(std::string_view path, std::string_view bytes, bool privat)
{
    struct stat old;
    fsWissen wissen;
    const std::string target = fsResolveDisk(path, old, wissen);
    if (target.empty()) {
        ReportWriteFailure(std::string(path), err::DateinameFalsch);
        raiseError(err::DateinameFalsch);
    }
    const bool warten = fsAufschubTiefe > 0;
    fsAufschub* a = warten ? fsAufschubEintrag(target) : nullptr;
    if (a && a->privat == privat) {
        // The target waits already: its temp file is rewritten once, when needed.
        a->bytes.assign(bytes);
        a->gemerkt = a->schwebend = true;
        fsOk();
        return;
    }
    const auto alterModus = [&] {
        if (wissen != fsWissen::Fehlt && (wissen == fsWissen::Da || fsStat(target, old)) && S_ISREG(old.st_mode))
            return static_cast<int>(old.st_mode & 07777);
        return -1;
    };
    if (warten) {
        // The temp file is made when it is needed; one made for another kind of replacement of
        // the same target goes.
        if (a) {
            if (a->angelegt) ::unlink(a->temp.c_str());
            *a = fsAufschub{a->target, fsTempName(a->target), std::string(bytes), privat};
            a->modus = alterModus();
        } else {
            fsAufschubIndex.emplace(target, fsAufgeschoben.size());
            fsAufschubIndex.emplace(fsAufschubSchluessel(target), fsAufgeschoben.size());
            fsAufgeschoben.push_back({target, fsTempName(target), std::string(bytes), privat});
            fsAufgeschoben.back().modus = alterModus();
        }
        fsOk();
        return;
    }
    std::string temp;
    const int fd = fsOpenTemp(target, temp, privat);
    if (fd < 0) {
        fsFail(errno, target);
        ReportWriteFailure(target, fsLastError);
        raiseError(fsLastError);
    }
    if (privat)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    else if (const int modus = alterModus(); modus >= 0)
        ::fchmod(fd, static_cast<mode_t>(modus));
    const bool written = fsWriteAll(fd, bytes) && ::fsync(fd) == 0;
    int e = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) e = errno;
    if (written && closed && ::rename(temp.c_str(), target.c_str()) == 0) {
        fsOk();
        return;
    }
    if (written && closed) e = errno;
    ::unlink(temp.c_str());
    fsFail(e, target);
    ReportWriteFailure(target, fsLastError);
    raiseError(fsLastError);
}

}  // namespace

void ReplaceFile(std::string_view path, std::string_view bytes) { fsReplace(path, bytes, false); }

void ReplaceFilePrivate(std::string_view path, std::string_view bytes) { fsReplace(path, bytes, true); }

void AppendBytes(std::string_view path, std::string_view bytes)
{
    std::string r;
    const int fd = Open(path, O_WRONLY | O_APPEND | O_CREAT, r);
    if (fd < 0 && r.empty()) {
        ReportWriteFailure(std::string(path), err::DateinameFalsch);
        raiseError(err::DateinameFalsch);
    }
    if (fd < 0) {
        fsFail(errno, r);
        ReportWriteFailure(r, fsLastError);
        raiseError(fsLastError);
    }
    const bool written = fsWriteAll(fd, bytes);
    const int e = errno;
    if (::close(fd) != 0 || !written) {
        fsFail(written ? errno : e, r);
        ReportWriteFailure(r, fsLastError);
        raiseError(fsLastError);
    }
    fsOk();
}

bool Remove(std::string_view path)
{
    fsAufschubEinloesen();
    const std::string r = Resolve(path);
    if (r.empty()) return fsFail(ENOENT, r);
    struct stat st;
    if (fsLstat(r, st) && S_ISDIR(st.st_mode)) return fsFail(EISDIR, r);
    return ::unlink(r.c_str()) == 0 ? fsOk() : fsFail(errno, r);
}

bool Rename(std::string_view from, std::string_view to)
{
    fsAufschubEinloesen();
    std::string src = Resolve(from);
    std::string wanted = fsNormalize(to);
    while (src.size() > 1 && src.back() == '/') src.pop_back();
    while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();
    if (src.empty() || wanted.empty()) return fsFail(ENOENT, src);
    struct stat s, t;
    if (!fsLstat(src, s)) return fsFail(errno, src);
    // The new name keeps its spelling; only its folder is looked up.
    std::string dst = wanted;
    const auto slash = wanted.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        dst = fsJoin(Resolve(wanted.substr(0, slash)), wanted.substr(slash + 1));
    const std::string existing = Resolve(dst);
    if (fsLstat(existing, t) && (t.st_ino != s.st_ino || t.st_dev != s.st_dev)) return fsFail(EEXIST, existing);
    return ::rename(src.c_str(), dst.c_str()) == 0 ? fsOk() : fsFail(errno, dst);
}

bool RenameOver(std::string_view from, std::string_view to)
{
    fsAufschubEinloesen();
    const std::string src = Resolve(from);
    const std::string dst = Resolve(to);
    if (src.empty() || dst.empty()) return fsFail(ENOENT, src);
    return ::rename(src.c_str(), dst.c_str()) == 0 ? fsOk() : fsFail(errno, dst);
}

namespace {

// The names CreateTemp and the replacements give their temporary files.
constexpr std::string_view fsTempMuster = ".*.~*_*";

// The process id in a temporary name of fsOpenTemp, 0 when the name is not one.
long fsTempProzess(const std::string& name)
{
    const auto marke = name.rfind(".~");
    if (name.size() < 2 || name[0] != '.' || marke == std::string::npos || marke == 0) return 0;
    const auto strich = name.find('_', marke + 2);
    if (strich == std::string::npos || strich == marke + 2 || strich + 1 == name.size()) return 0;
    const auto ziffern = [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i)
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        return true;
    };
    if (!ziffern(marke + 2, strich) || !ziffern(strich + 1, name.size()) || strich - marke - 2 > 9) return 0;
    return std::stol(name.substr(marke + 2, strich - marke - 2));
}

bool fsLebt(long pid) { return core::ProzessVorhanden(pid) != core::ProzessDa::nein; }

}  // namespace

std::string CreateTemp(std::string_view target)
{
    std::string temp;
    const std::string resolved = Resolve(target);
    const int fd = fsOpenTemp(resolved, temp);
    if (fd < 0) {
        // The reason is taken before anything else can overwrite errno (a second resolution
        // would leave its own "not found" in it).
        fsFail(errno, resolved);
        return {};
    }
    ::close(fd);
    fsOk();
    return temp;
}

DeferredReplaces::DeferredReplaces()
{
    static const bool amEnde = std::atexit(fsAufschubAmEnde) == 0;
    (void)amEnde;
    ++fsAufschubTiefe;
}

DeferredReplaces::~DeferredReplaces() { Commit(); }

std::vector<std::pair<std::string, int>> DeferredReplaces::Commit()
{
    if (done_) return {};
    done_ = true;
    if (--fsAufschubTiefe > 0) return {};
    fsAufschubEinloesen();
    std::vector<std::pair<std::string, int>> fehler;
    fehler.swap(fsAufschubFehler);
    for (const auto& [ziel, nummer] : fehler) ReportWriteFailure(ziel, nummer);
    return fehler;
}

std::vector<std::string> RemoveStaleTemps(std::string_view folder)
{
    std::vector<std::string> entfernt;
    for (const std::string& name : List(folder, fsTempMuster)) {
        const long pid = fsTempProzess(name);
        if (pid <= 0 || fsLebt(pid)) continue;
        const std::string pfad = fsJoin(Resolve(folder), name);
        if (::unlink(pfad.c_str()) == 0) entfernt.push_back(name);
    }
    return entfernt;
}

bool CanCreateIn(std::string_view folder)
{
    std::string dir = Resolve(folder);
    if (dir.empty()) dir = ".";
    std::string probe;
    const int fd = fsOpenTemp(fsJoin(dir, "probe"), probe);
    if (fd < 0) return fsFail(errno, dir);
    // A full disk still makes empty files: the probe must also take a byte.
    const bool geschrieben = ::write(fd, "x", 1) == 1;
    const int e = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!geschrieben) return fsFail(e, dir);
    return fsOk();
}

bool CanWrite(std::string_view path)
{
    const std::string ziel = fsNormalize(path);
    const auto slash = ziel.find_last_of('/');
    const std::string ordner = slash == std::string::npos ? std::string(".") : ziel.substr(0, slash == 0 ? 1 : slash);
    if (!CanCreateIn(ordner)) return false;
    if (!IsFile(ziel)) return fsOk();
    std::string r;
    const int fd = Open(ziel, O_WRONLY, r);
    if (fd < 0) return fsFail(errno, r);
    ::close(fd);
    return fsOk();
}

bool MakeDir(std::string_view path)
{
    const std::string r = Resolve(path);
    if (r.empty()) return fsFail(ENOENT, r);
    if (::mkdir(r.c_str(), 0777) == 0) return fsOk();
    const int e = errno;
    fsFail(e, r);
    if (e == EEXIST) fsLastError = err::PfadZugriff;
    return false;
}

bool MakeDirs(std::string_view path)
{
    const std::string p = fsNormalize(path);
    std::size_t i = p.empty() || p.front() != '/' ? 0 : 1;
    while (i <= p.size()) {
        const std::size_t j = std::min(p.find('/', i), p.size());
        const std::string prefix = p.substr(0, j);
        if (!prefix.empty() && j > i && !IsDir(prefix)) {
            const std::string r = Resolve(prefix);
            if (::mkdir(r.c_str(), 0777) != 0 && errno != EEXIST) return fsFail(errno, r);
        }
        i = j + 1;
    }
    return IsDir(p) ? fsOk() : fsFail(ENOTDIR, p);
}

bool RemoveDir(std::string_view path)
{
    const std::string r = Resolve(path);
    if (r.empty()) return fsFail(ENOENT, r);
    if (::rmdir(r.c_str()) == 0) return fsOk();
    const int e = errno;
    fsFail(e, r);
    if (e == ENOTEMPTY || e == EEXIST) fsLastError = err::PfadZugriff;
    return false;
}

bool Copy(std::string_view from, std::string_view to)
{
    const auto bytes = ReadBytes(from);
    if (!bytes) return false;
    try {
        ReplaceFile(to, *bytes);
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

std::vector<std::string> List(std::string_view folder, std::string_view pattern)
{
    std::vector<std::string> names = fsListEntries(folder, [&](const std::string& dir, const dirent* e, const std::string& name) {
        return WildcardMatch(pattern, name) && fsIsRegular(dir, e);
    });
    if (fsAufgeschoben.empty() || LastError() != 0) return names;
    // While replacements wait, the folder shows what it will hold: a new file under its name,
    // not the temporary file that holds it.
    std::string dir = Resolve(folder);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) dir = ".";
    for (const fsAufschub& a : fsAufgeschoben) {
        if (a.temp.empty() || fsParent(a.target) != dir) continue;
        const std::string temp = fsLeaf(a.temp), ziel = fsLeaf(a.target);
        names.erase(std::remove(names.begin(), names.end(), temp), names.end());
        if (WildcardMatch(pattern, ziel) && std::find(names.begin(), names.end(), ziel) == names.end()) names.push_back(ziel);
    }
    fsNachNamen(names);
    fsOk();
    return names;
}

std::vector<std::string> ListDirs(std::string_view folder)
{
    return fsListEntries(folder, [](const std::string& dir, const dirent* e, const std::string&) {
        return fsIsDirEntry(dir, e);
    });
}

FolderFiles::FolderFiles(std::string folder) : folder_(std::move(folder))
{
    const std::vector<std::string> names = List(folder_);
    listed_ = LastError() == 0;
    for (const std::string& n : names) folded_.push_back(Cp1252Lower(n));
    std::sort(folded_.begin(), folded_.end());
}

bool FolderFiles::MayHoldTemps() const
{
    return !listed_ || std::any_of(folded_.begin(), folded_.end(), [](const std::string& n) {
               return !n.empty() && n[0] == '.' && WildcardMatch(fsTempMuster, n);
           });
}

bool FolderFiles::IsFile(std::string_view name) const
{
    if (listed_ && !changed_ && !std::binary_search(folded_.begin(), folded_.end(), Cp1252Lower(name))) return false;
    return fs::IsFile(folder_ + "/" + std::string(name));
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    if (pattern == "*") return true;
    const std::string p = Cp1252Lower(pattern);
    const std::string n = Cp1252Lower(name);
    if (fsGlob(p, n)) return true;
    // As on Windows, a pattern ending in ".*" also takes names without an extension
    // ("*.*" every name, "kurs.*" also "kurs").
    return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && fsGlob(std::string_view(p).substr(0, p.size() - 2), n);
}

std::string CurrentFolder()
{
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return "./";
    std::string s = buf;
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

bool ChangeFolder(std::string_view path)
{
    const std::string r = Resolve(path);
    if (r.empty()) return fsFail(ENOENT, r);
    return ::chdir(r.c_str()) == 0 ? fsOk() : fsFail(errno, r);
}

}  // namespace core::fs
