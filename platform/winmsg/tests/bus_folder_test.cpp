// The bus folder: where it lies, and that only a folder private to the user is used.
#include "bus_fixture.h"
#include "platform/winmsg/bus_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace winmsgtest {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class FolderEnvVar {
public:
    // Only the pointer to the name is kept for the destructor, so the name must outlive the
    // object; the tests pass literals.
    FolderEnvVar(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, since setenv and unsetenv may invalidate what
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~FolderEnvVar()
    {
        // The optional tells a variable that was unset from one that was set but empty; each is
        // restored as it was.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The permission bits of the path itself, as lstat does not follow a link; 0 when the path cannot
// be examined.
mode_t folderMode(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

using BusFolderTest = BusTest;

// Order of choice: VELTRAX_BUS_DIR as it stands, then a subfolder of XDG_RUNTIME_DIR, then a
// folder in /tmp named after the effective user. Each case has its own block, so its variables are
// put back before the next one sets them.
TEST_F(BusFolderTest, DefaultFolderFollowsTheEnvironment)
{
    const std::string uid = std::to_string(::geteuid());
    {
        FolderEnvVar own("VELTRAX_BUS_DIR", nullptr);
        FolderEnvVar runtime("XDG_RUNTIME_DIR", busFolder().c_str());
        EXPECT_EQ(wm::defaultBusFolder(), busFolder() + "/veltrax-bus");
    }
    {
        FolderEnvVar own("VELTRAX_BUS_DIR", nullptr);
        FolderEnvVar runtime("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(wm::defaultBusFolder(), "/tmp/veltrax-bus-" + uid);
    }
    {
        FolderEnvVar own("VELTRAX_BUS_DIR", nullptr);
        // The variable is set but names a folder that does not exist, which must lead to the same
        // fallback as an unset one.
        FolderEnvVar runtime("XDG_RUNTIME_DIR", (busFolder() + "/missing").c_str());
        EXPECT_EQ(wm::defaultBusFolder(), "/tmp/veltrax-bus-" + uid);
    }
    {
        FolderEnvVar own("VELTRAX_BUS_DIR", "/tmp/elsewhere");
        FolderEnvVar runtime("XDG_RUNTIME_DIR", busFolder().c_str());
        EXPECT_EQ(wm::defaultBusFolder(), "/tmp/elsewhere");
    }
}

TEST_F(BusFolderTest, CreatesAMissingFolderPrivate)
{
    // With the mask cleared, the mode 0700 checked below can only come from prepareBusFolder, not
    // from the umask of whoever runs the tests.
    const mode_t oldMask = ::umask(0);
    const std::string folder = busFolder() + "/bus";
    EXPECT_EQ(wm::prepareBusFolder(folder), "");
    ::umask(oldMask);
    EXPECT_EQ(folderMode(folder), mode_t(0700));
    EXPECT_EQ(wm::prepareBusFolder(folder), "");  // the second time it exists already
}

TEST_F(BusFolderTest, RefusesFoldersOthersCanReach)
{
    // Group alone, others alone, mere search permission (0711) and wide open: a single right for
    // anyone but the owner is enough for a refusal.
    for (mode_t mode : {0750, 0705, 0711, 0770, 0777}) {
        // The number in the name is decimal, so 0750 gives "open488"; it only has to differ
        // between the rounds.
        const std::string folder = busFolder() + "/open" + std::to_string(mode);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        // mkdir cuts its mode by the umask (0777 becomes 0755 under 022), chmod does not.
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
        wm::BusFolderProblem problem{};
        EXPECT_NE(wm::prepareBusFolder(folder, &problem), "") << std::oct << mode;
        EXPECT_EQ(problem, wm::BusFolderProblem::OpenToOthers) << std::oct << mode;
        EXPECT_EQ(folderMode(folder), mode) << "the folder is not repaired";
        // A bus on a refused folder can still be constructed, but it stays unavailable:
        // registering and searching return handle 0, even for the empty text that matches every
        // window.
        wm::Bus bus(folder);
        EXPECT_FALSE(bus.available());
        EXPECT_EQ(bus.folderProblem(), wm::BusFolderProblem::OpenToOthers);
        RecordingHandler handler;
        EXPECT_EQ(bus.registerWindow("VELTRAX/32", "MDIForm", &handler), 0u);
        EXPECT_EQ(bus.find(0, ""), 0u);
    }
}

TEST_F(BusFolderTest, RefusesLinksAndFiles)
{
    // The link's target is a private folder of the user, so the refusal below can only be due to
    // the link.
    const std::string real = busFolder() + "/real";
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    const std::string link = busFolder() + "/link";
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    wm::BusFolderProblem problem{};
    EXPECT_NE(wm::prepareBusFolder(link, &problem), "");
    EXPECT_EQ(problem, wm::BusFolderProblem::NotAFolder);
    const std::string file = busFolder() + "/file";
    ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));
    EXPECT_NE(wm::prepareBusFolder(file, &problem), "");
    EXPECT_EQ(problem, wm::BusFolderProblem::NotAFolder);
    // The parent of this path is a regular file, so no folder can be made there and the problem is
    // a different one.
    EXPECT_NE(wm::prepareBusFolder(file + "/below", &problem), "");
    EXPECT_EQ(problem, wm::BusFolderProblem::CannotCreate);
}

TEST_F(BusFolderTest, RefusesAFolderOfAnotherUser)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    const std::string folder = busFolder() + "/theirs";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The mode stays 0700 and root could still use the folder, so only the check of the owner can
    // refuse it.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    wm::BusFolderProblem problem{};
    EXPECT_NE(wm::prepareBusFolder(folder, &problem), "");
    EXPECT_EQ(problem, wm::BusFolderProblem::OtherOwner);
    EXPECT_FALSE(wm::Bus(folder).available());
}

}  // namespace
}  // namespace winmsgtest
