#include "core/testing/program_folder_test.h"

#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vxtest {

void ProgramFolderTest::SetUp()
{
    previous_ = std::filesystem::current_path().string();
    char tmpl[] = "/tmp/vxtest-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    folder_ = std::string(dir) + "/";
    std::filesystem::current_path(dir);
    core::clock::SetFixed(kNow, 1000000);
    core::FehlerZeigen = core::FehlerZeigen2 = core::MaxFehler = 0;
    core::ResetTrappedError();
    core::SetEventPump({});
    tix::ResetProgramGlobals();
    tix::ResetProtokoll();
    tix::ProtokollAn = 1;
    core::SetLogSink([](const std::string& line) { tix::Padd2(line); });
}

void ProgramFolderTest::TearDown()
{
    tix::ResetProtokoll();
    core::SetLogSink({});
    core::clock::UseSystem();
    core::SetEventPump({});
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void ProgramFolderTest::writeFile(const std::string& relPath, const std::string& bytes) const
{
    const std::filesystem::path p = folder_ + relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string ProgramFolderTest::readFile(const std::string& relPath) const
{
    std::ifstream in(folder_ + relPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ProgramFolderTest::logLines() const
{
    return tix::ProtokollListe(2).lines();
}

}  // namespace vxtest
