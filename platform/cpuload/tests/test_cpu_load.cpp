// The load between two /proc/stat samples, its short and long averages, and free memory.
#include "platform/cpuload/cpu_load.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A /proc/stat text whose first line has the given busy and idle jiffies (iowait counts as idle).
std::string stat(unsigned long long user, unsigned long long idle, unsigned long long iowait = 0)
{
    return "cpu  " + std::to_string(user) + " 0 0 " + std::to_string(idle) + " " + std::to_string(iowait) +
           " 0 0 0 77 77\ncpu0 1 2 3 4\n";
}

TEST(CpuLoad, LoadIsTheBusyShareBetweenSamplesAveragedOverTheStack)
{
    std::vector<std::optional<std::string>> texte = {stat(100, 100), stat(150, 150), stat(250, 150),
                                                     stat(250, 240, 10), std::nullopt, stat(330, 260, 10)};
    std::size_t i = 0;
    platform::clsCPULoad kurz(1, 60, [&] { return texte[i++]; });
    // First sample: no interval yet.
    EXPECT_EQ(kurz.Value(), 0);
    EXPECT_EQ(kurz.Value(), 50);   // 50 busy of 100
    EXPECT_EQ(kurz.Value(), 100);  // 100 busy of 100
    EXPECT_EQ(kurz.Value(), 0);    // idle and iowait only
    EXPECT_EQ(kurz.Value(), 0);    // unreadable
    EXPECT_EQ(kurz.Value(), 80);   // 80 of 100 since the last readable sample
    EXPECT_EQ(kurz.valueL(), (0 + 50 + 100 + 0 + 0 + 80 + 3) / 6);

    i = 0;
    platform::clsCPULoad drei(3, 4, [&] { return texte[i++]; });
    const int erwartet[] = {0, 25, 50, 50, 33, 27};
    for (int e : erwartet) EXPECT_EQ(drei.Value(), e);
    // The long average keeps only the last four samples: 100, 0, 0, 80.
    EXPECT_EQ(drei.valueL(), 45);
}

TEST(CpuLoad, RealCountersGiveAPercentAndFreeMemoryIsMemAvailable)
{
    platform::clsCPULoad echt;
    echt.Value();
    const int32_t v = echt.Value();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 100);
    EXPECT_GT(platform::FreierSpeicher(), 0);
    EXPECT_EQ(platform::FreierSpeicher([] {
                  return std::optional<std::string>("MemTotal: 100 kB\nMemFree: 5 kB\nMemAvailable:  2048 kB\n");
              }),
              2048 * 1024);
    EXPECT_EQ(platform::FreierSpeicher([] { return std::optional<std::string>(); }), 0);
}

}  // namespace
