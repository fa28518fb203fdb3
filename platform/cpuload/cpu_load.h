// The processor load and the free memory as the system reports them (/proc/stat, /proc/meminfo),
// read from the kernel's own counters. clsCPULoad keeps a short and a long
// average of its samples; each program holds one instance for its whole run.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class clsCPULoad {
public:
    // stackSize: samples of the short average (at least 1); the long one keeps langSize.
    // lesen gives the text of /proc/stat (tests pass their own); nullopt = not readable.
    explicit clsCPULoad(int stackSize = 1, int langSize = 60,
                        std::function<std::optional<std::string>()> lesen = {});

    // Takes a new sample and returns the short average in percent (0..100); a sample that
    // cannot be read counts as 0, and so does the first one (no interval yet).
    int32_t Value();
    // The long average in percent, without taking a sample.
    int32_t valueL() const;

    int StackSize() const { return stackSize_; }
    void SetStackSize(int n);

private:
    int32_t probe();
    int stackSize_;
    int langSize_;
    std::function<std::optional<std::string>()> lesen_;
    std::deque<int32_t> kurz_, lang_;
    unsigned long long altGesamt_ = 0, altLeer_ = 0;
    bool alt_ = false;
};

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read. lesen as above.
int64_t FreierSpeicher(const std::function<std::optional<std::string>()>& lesen = {});

}  // namespace platform
