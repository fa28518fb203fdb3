// The tester names its files at the moment it meets them: a damaged one at the start, one it
// cannot write when the write fails, in its notice and on stderr under its name.
#include "apps/tester/frame/settings_file.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/program_window.h"
#include "core/boxes.h"
#include "core/runtime/write_failures.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class TesterDateiHinweise : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook({});
        core::fs::SetWriteFailureReport({});
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
};

TEST_F(TesterDateiHinweise, ADamagedSettingsFileAtTheStartAndAFailedWriteAreNamedOnce)
{
    writeFile("trevalon.ini", "C\r\n1\r\n1e40\r\n");
    testing::internal::CaptureStderr();
    trev::Testerprogramm p;
    ASSERT_TRUE(p.Starten(""));
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("trevalon.ini"), std::string::npos) << hinweise[0];
    EXPECT_NE(hinweise[0].find("Zeile 3: 1e40 ist zu groß"), std::string::npos) << hinweise[0];

    // The settings file cannot be replaced: a folder of its name stands there.
    std::filesystem::remove(folder() + "trevalon.ini");
    std::filesystem::create_directory(folder() + "trevalon.ini");
    hinweise.clear();
    trev::TesterModel m;
    trev::SchreibEinstellungen(m);
    trev::SchreibEinstellungen(m);
    const std::string fehler = testing::internal::GetCapturedStderr();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("trevalon.ini kann nicht geschrieben werden"), std::string::npos) << hinweise[0];
    // Each notice also on stderr, one line under the program's name.
    const auto zeileMit = [&](const std::string& teil) {
        const auto p = fehler.find(teil);
        if (p == std::string::npos) return std::string();
        const auto a = fehler.rfind('\n', p);
        return fehler.substr(a == std::string::npos ? 0 : a + 1, fehler.find('\n', p) - (a == std::string::npos ? 0 : a + 1));
    };
    EXPECT_EQ(zeileMit("trevalon.ini kann nicht geschrieben werden").rfind("trev32: Die Datei ", 0), 0u) << fehler;
    EXPECT_EQ(zeileMit("trevalon.ini (Einstellungen des Testers) ist beschädigt").rfind("trev32: Die Datei ", 0), 0u) << fehler;
}

}  // namespace
