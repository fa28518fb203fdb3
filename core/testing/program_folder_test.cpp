/*
 * Gives each test a folder of its own and puts process-wide state back around it. SetUp makes the
 * folder under /tmp, enters it, freezes the clock and clears switches, hooks and the log before
 * the kernel's lines are led there; TearDown takes this back and deletes the folder. The current
 * folder, the clock and the module tables belong to the whole process, so two such tests cannot
 * run side by side in it.
 */
#include "core/testing/program_folder_test.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/print_start_files.h"
#include "core/program_exit.h"
#include "core/exit_request.h"
#include "core/program_finder.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/start_files.h"
#include "core/started_adapter.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/termine.h"
#include "core/toolbars.h"
#include "core/trading_calendar.h"
#include "core/update_check.h"
#include "core/window_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/write_failures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vxtest {
namespace {

// Every module table of the program core back to its start state, so no test sees another's.
void resetCoreModules()
{
    tix::ResetFormPlacement();
    tix::ResetFileHelpers();
    tix::ResetPrintStartFiles();
    tix::ResetTermine();
    tix::ResetSystemDatHooks();
    tix::ResetHandelskalender();
    tix::ResetSmallSettingsFiles();
    tix::ResetUpdateCheck();
    tix::ResetToolbars();
    tix::ResetStartFiles();
    tix::ResetBoxes();
    tix::ResetDateiMeldungen();
    tix::ResetSkins();
    tix::ResetDatumCaches();
    tix::ResetProgramExit();
    tix::ResetBeendenWaehrendStart();
    tix::ResetProgramFinder();
    tix::ResetWindowHelpers();
    tix::ResetStartupTables();
    tix::ResetInputBoxes();
    tix::ResetSettings();
    tix::ResetGestartetenAdapter();
}

}  // namespace


void ProgramFolderTest::SetUp()
{
    // Taken before anything can fail: GoogleTest runs TearDown even after a fatal failure here,
    // and TearDown returns to this folder.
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
    resetCoreModules();
    tix::ResetProtokoll();
    tix::ProtokollAn = 1;
    core::SetLogSink([](const std::string& line) { tix::Padd2(line); });
}

void ProgramFolderTest::TearDown()
{
    // Hooks a test has set may refer to its local objects, so they are dropped now and not only at
    // the next SetUp; ResetTermine, for one, clears TermineLesen.
    resetCoreModules();
    tix::ResetProtokoll();
    core::SetLogSink({});
    core::fs::SetWriteFailureReport({});
    core::clock::UseSystem();
    core::SetEventPump({});
    // Leaves the folder before deleting it, so the process does not stand in a directory that is
    // gone.
    std::filesystem::current_path(previous_);
    std::error_code ec;
    // With the error code, a cleanup that fails neither throws nor fails the test.
    std::filesystem::remove_all(folder_, ec);
}

void ProgramFolderTest::writeFile(const std::string& relPath, const std::string& bytes) const
{
    // folder_ ends with "/", so the names join as plain text; for "a/b.dat" the folder a is
    // created first.
    const std::filesystem::path p = folder_ + relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void ProgramFolderTest::writePrivateFile(const std::string& relPath, const std::string& bytes) const
{
    writeFile(relPath, bytes);
    // Replaces the whole mode: a file created as 0644 becomes 0600.
    std::filesystem::permissions(folder_ + relPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::string ProgramFolderTest::readFile(const std::string& relPath) const
{
    std::ifstream in(folder_ + relPath, std::ios::binary);
    std::ostringstream s;
    // A missing file leaves the stream empty, so it reads the same as an empty file.
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ProgramFolderTest::logLines() const
{
    return tix::ProtokollListe(2).lines();
}

}  // namespace vxtest
