// Fixture of the bus tests: a private bus folder per test (never the user's own), a Qt
// application for the event loop, peer programs started from the test and always reaped, and a
// window handler that records what reaches it.
#pragma once
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace winmsgtest {

namespace wm = platform::winmsg;

// Remembers every message, copy-data block and request; answers messages through an optional
// function (default 0) and copy data with the byte count.
class RecordingHandler : public wm::Handler {
public:
    std::vector<wm::Message> messages;
    std::vector<wm::CopyData> copies;
    int activations = 0;
    int restores = 0;
    int closes = 0;
    bool acceptClose = false;
    std::function<int32_t(const wm::Message&)> answer;

    int32_t onMessage(const wm::Message& m) override;
    int32_t onCopyData(const wm::CopyData& c) override;
    void onActivate() override { ++activations; }
    void onRestore() override { ++restores; }
    bool onClose() override;
};

class BusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's bus folder (mode 0700, no trailing "/").
    const std::string& busFolder() const { return folder_; }
    // Processes events until the condition holds or the time is up.
    static bool pumpUntil(const std::function<bool()>& condition, int timeoutMs);
    // Starts the peer program with a window of that caption; waits until the window is found
    // and returns its handle (0 when the peer did not come up). The peer's pid goes to *pid.
    wm::Handle startPeer(wm::Bus& bus, const std::string& caption, const std::string& mode,
                         pid_t* pid, const std::string& marker = "");
    // Waits for a started peer to end and returns its wait status; -1 when it did not end.
    int reap(pid_t pid, int timeoutMs);
    std::vector<std::string> folderNames() const;

private:
    std::string folder_;
    std::vector<pid_t> children_;
};

}  // namespace winmsgtest
