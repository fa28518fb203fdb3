#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/write_failures.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = core::fs;
using Gemeldet = std::vector<std::pair<std::string, int>>;

class WriteFailureTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::SetWriteFailureReport([this](const std::string& pfad, int fehler) { gemeldet.emplace_back(pfad, fehler); });
    }
    // Makes the file (when given) and the folder unwritable for the test's scope.
    bool schuetze(const std::vector<std::string>& pfade)
    {
        for (const std::string& p : pfade) {
            if (!vxtest::Schreibschutz(p, true)) return false;
            geschuetzt_.push_back(p);
        }
        return true;
    }
    void TearDown() override
    {
        for (auto it = geschuetzt_.rbegin(); it != geschuetzt_.rend(); ++it) vxtest::Schreibschutz(*it, false);
        ProgramFolderTest::TearDown();
    }
    Gemeldet gemeldet;

private:
    std::vector<std::string> geschuetzt_;
};

// Every writer of the kernel tells the report of a write that did not happen, once, with the
// file as the disk spells it (relative to the program folder); the caller still gets the error raised.
TEST_F(WriteFailureTest, EveryWriterReportsAWriteThatDidNotHappen)
{
    writeFile("Alt.dat", "alt");
    writeFile("satz.dat", std::string(8, 'x'));
    ASSERT_TRUE(schuetze({folder() + "Alt.dat", folder() + "satz.dat", folder()})) << "no write protection here";
    struct Fall {
        const char* wer;
        std::function<void()> schreibe;
        std::string datei;
    } const faelle[] = {
        {"ReplaceFile", [] { fs::ReplaceFile("ALT.DAT", "neu"); }, "Alt.dat"},
        {"ReplaceFilePrivate", [] { fs::ReplaceFilePrivate("alt.dat", "neu"); }, "Alt.dat"},
        {"AppendBytes", [] { fs::AppendBytes("alt.dat", "dazu"); }, "Alt.dat"},
        {"TextWriter", [] {
             core::TextWriter w("alt.dat");
             w.line("neu");
             w.commit();
         }, "Alt.dat"},
        {"appending TextWriter", [] {
             core::TextWriter w("alt.dat", true);
             w.line("dazu");
             w.commit();
         }, "Alt.dat"},
        {"WriteLines", [] { core::WriteLines("neu.txt", {"a"}); }, "neu.txt"},
        {"RecordFile opened to write", [] { core::RecordFile f("SATZ.DAT", 4); }, "satz.dat"},
        {"DeferredReplaces", [] {
             fs::DeferredReplaces warten;
             fs::ReplaceFile("alt.dat", "neu");
             const auto fehler = warten.Commit();
             if (!fehler.empty()) core::raiseError(fehler.front().second);
         }, "Alt.dat"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wer);
        gemeldet.clear();
        const fs::WriteWatch watch;
        EXPECT_THROW(f.schreibe(), core::RuntimeError);
        EXPECT_TRUE(watch.Failed());
        ASSERT_EQ(gemeldet.size(), 1u);
        EXPECT_EQ(gemeldet[0].first, f.datei);
        EXPECT_NE(gemeldet[0].second, 0);
    }
    EXPECT_EQ(readFile("Alt.dat"), "alt");
}

// A caller whose save error is passed over by a step (or caught by a writer that names the file
// itself) still sees that the write failed, with or without a report set; good writes leave the
// watch clean.
TEST_F(WriteFailureTest, AWatchSeesAFailedWriteWhoseErrorWasPassedOver)
{
    writeFile("Alt.dat", "alt");
    for (const bool mitBericht : {true, false}) {
        SCOPED_TRACE(mitBericht ? "with a report" : "without a report");
        if (!mitBericht) fs::SetWriteFailureReport({});
        const fs::WriteWatch gut;
        fs::ReplaceFile("frei.dat", "x");
        fs::AppendBytes("frei.dat", "y");
        EXPECT_FALSE(gut.Failed());
        ASSERT_TRUE(schuetze({folder() + "Alt.dat", folder()})) << "no write protection here";
        const fs::WriteWatch watch;
        EXPECT_NE(core::IgnoreErrors([] { fs::ReplaceFile("alt.dat", "neu"); }), 0);
        EXPECT_TRUE(watch.Failed());
        vxtest::Schreibschutz(folder() + "Alt.dat", false);
        vxtest::Schreibschutz(folder(), false);
    }
    EXPECT_EQ(readFile("Alt.dat"), "alt");
}

// A record write that fails after a good open (the disk full) is told too; a good write and a
// read of an unwritable file tell nothing.
TEST_F(WriteFailureTest, RecordWritesOnAFullDiskAreReportedAndReadsAreNot)
{
    writeFile("satz.dat", std::string(8, 'x'));
    const std::uint8_t satz[4] = {1, 2, 3, 4};
    {
        core::RecordFile f("satz.dat", 4);
        f.write(1, satz);
        vxtest::VolleDisk voll(8);
        EXPECT_THROW(f.write(5, satz), core::RuntimeError);
        EXPECT_THROW(f.writeRun(9, satz), core::RuntimeError);
    }
    ASSERT_EQ(gemeldet.size(), 2u);
    EXPECT_EQ(gemeldet[0].first, "satz.dat");
    EXPECT_EQ(gemeldet[0].second, core::err::DatentraegerVoll);
    gemeldet.clear();
    ASSERT_TRUE(schuetze({folder() + "satz.dat", folder()})) << "no write protection here";
    core::RecordFile lesen("satz.dat", 4, core::RecordFile::Mode::Read);
    EXPECT_EQ(lesen.read(1)[0], 1);
    EXPECT_TRUE(fs::ReadBytes("satz.dat").has_value());
    EXPECT_TRUE(gemeldet.empty());
}

// The report may itself write (a log line) to a file that fails: that is not told again, and
// the first failure still reaches its caller.
TEST_F(WriteFailureTest, AReportThatWritesToAFailingFileIsNotReEntered)
{
    int aufrufe = 0;
    fs::SetWriteFailureReport([&](const std::string&, int) {
        ++aufrufe;
        fs::AppendBytes("protokoll.txt", "F:nicht geschrieben\r\n");
    });
    writeFile("protokoll.txt", "");
    ASSERT_TRUE(schuetze({folder() + "protokoll.txt", folder()})) << "no write protection here";
    EXPECT_THROW(fs::ReplaceFile("neu.dat", "x"), core::RuntimeError);
    EXPECT_EQ(aufrufe, 1);
    fs::SetWriteFailureReport([](const std::string&, int) { throw core::RuntimeError(5); });
    try {
        fs::ReplaceFile("neu.dat", "x");
        ADD_FAILURE() << "the write did not fail";
    } catch (const core::RuntimeError& e) {
        EXPECT_NE(e.number(), 5) << "the report's own error replaced the write's";
    }
}

}  // namespace
