// Test fixture for every test program: each test gets its own empty program folder as the
// current folder, a clock frozen at 2024-03-05 10:00:00 (a Tuesday, tick count 1000000), the
// error switches off, every table of the program core reset, an empty protocol log with the program log list on (ProtokollAn = 1), and
// the kernel's log lines going to Padd2.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxtest {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's program folder, with a trailing "/".
    const std::string& folder() const { return folder_; }
    // Writes a file below the program folder (bytes as given).
    void writeFile(const std::string& relPath, const std::string& bytes) const;
    // The same for a file only its owner may read or write (a key, a password), mode 0600.
    void writePrivateFile(const std::string& relPath, const std::string& bytes) const;
    // Reads a file below the program folder; empty when missing.
    std::string readFile(const std::string& relPath) const;
    // The program log lines (the protocol window's list 2).
    std::vector<std::string> logLines() const;

    static constexpr double kNow = 45356.0 + 10.0 / 24.0;  // 2024-03-05 10:00:00

private:
    std::string folder_;
    std::string previous_;
};

}  // namespace vxtest
