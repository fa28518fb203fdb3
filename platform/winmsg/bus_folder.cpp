/*
 * Picks the bus folder's path from the environment and, as a separate step, creates and checks it;
 * the pick creates nothing, so its result still has to pass prepareBusFolder.
 */
#include "bus_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::winmsg {
namespace {

// lstat does not follow a symbolic link, so even a link to the user's own folder gives false, as
// do a null or empty path.
bool busFolderOwnedDir(const char* path)
{
    struct stat st {};
    return path && *path && ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid();
}

}  // namespace

std::string defaultBusFolder()
{
    if (const char* own = std::getenv("VELTRAX_BUS_DIR"); own && *own) return own;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (busFolderOwnedDir(runtime)) return std::string(runtime) + "/veltrax-bus";
    return "/tmp/veltrax-bus-" + std::to_string(::geteuid());
}

std::string prepareBusFolder(const std::string& folder, BusFolderProblem* problem)
{
    const auto refuse = [&](BusFolderProblem p, std::string why) {
        if (problem) *problem = p;
        return why;
    };
    if (problem) *problem = BusFolderProblem::None;
    if (folder.empty()) return refuse(BusFolderProblem::CannotCreate, "no bus folder given");
    // EEXIST goes on to the checks below, which judge an existing path just as a new folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return refuse(BusFolderProblem::CannotCreate, "cannot create " + folder + ": " + std::strerror(errno));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return refuse(BusFolderProblem::CannotCreate, "cannot read " + folder + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return refuse(BusFolderProblem::NotAFolder, folder + " is not a folder");
    if (st.st_uid != ::geteuid()) return refuse(BusFolderProblem::OtherOwner, folder + " belongs to another user");
    // 0700 & 077 is 0 and passes; 0750 leaves 050 and is refused.
    if ((st.st_mode & 077) != 0) return refuse(BusFolderProblem::OpenToOthers, folder + " is open to group or others");
    return {};
}

}  // namespace platform::winmsg
