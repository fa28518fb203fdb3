#include "core/runtime/large_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <vector>

namespace {

struct LtZeile {
    int32_t nummer = 0;
    char rest[2180] = {};
};

// The VmFlags of the mapping of this process that holds the address; empty when none does.
std::string ltFlagsAt(const void* p)
{
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool drin = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t von = 0, bis = 0;
        char strich = 0;
        std::istringstream kopf(line);
        if (kopf >> std::hex >> von >> strich >> bis && strich == '-' && line.find(' ') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            drin = a >= von && a < bis;
            continue;
        }
        if (drin && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return {};
}

bool ltHugePagesKnown()
{
    struct stat st {};
    return ::stat("/sys/kernel/mm/transparent_hugepage/enabled", &st) == 0;
}

// Filled tables keep their elements in order, whatever room they had before.
TEST(LargeTables, ReserveKeepsTheElementsAndMakesRoom)
{
    struct Fall {
        std::size_t vorher, neu;
    };
    for (const Fall f : {Fall{0, 1}, Fall{1, 3101}, Fall{5, 3}, Fall{3000, 3101}, Fall{2, 2}}) {
        std::vector<LtZeile> t(f.vorher);
        for (std::size_t i = 0; i < t.size(); ++i) t[i].nummer = static_cast<int32_t>(i + 7);
        const LtZeile* alt = t.data();
        const std::size_t altRaum = t.capacity();
        core::ReserveLargeTable(t, f.neu);
        ASSERT_EQ(t.size(), f.vorher) << f.vorher << " -> " << f.neu;
        EXPECT_GE(t.capacity(), f.neu);
        for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].nummer, static_cast<int32_t>(i + 7));
        // Room enough already: the table is not moved.
        if (altRaum >= f.neu) {
            EXPECT_EQ(t.data(), alt);
        }
    }
}

// A table of several megabytes is marked for huge pages; the advice reaches the kernel.
TEST(LargeTables, LargeTableIsMarkedForHugePages)
{
    if (!ltHugePagesKnown()) GTEST_SKIP() << "kernel without transparent huge pages";
    std::vector<LtZeile> t(1);
    core::ReserveLargeTable(t, 3101);
    const auto* mitte = reinterpret_cast<const char*>(t.data()) + (t.capacity() * sizeof(LtZeile)) / 2;
    const std::string flags = ltFlagsAt(mitte);
    ASSERT_FALSE(flags.empty());
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    t.resize(3101);
    EXPECT_EQ(t[3100].nummer, 0);
}

// Ranges without a whole 2-MiB page inside, and no memory at all, are left alone.
TEST(LargeTables, AdviceWithoutAWholeHugePageChangesNothing)
{
    if (!ltHugePagesKnown()) GTEST_SKIP() << "kernel without transparent huge pages";
    const std::size_t groesse = 6u << 20;
    void* m = ::mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    // The start of the first whole 2-MiB page in the mapping, and a range just short of it.
    const auto a = reinterpret_cast<std::uintptr_t>(m);
    char* ganz = reinterpret_cast<char*>((a + (2u << 20) - 1) & ~((std::uintptr_t{2} << 20) - 1));
    core::AdviseHugePages(ganz + 4096, (2u << 20) - 4096);
    core::AdviseHugePages(ganz - 4096, (2u << 20));
    core::AdviseHugePages(nullptr, 8u << 20);
    core::AdviseHugePages(ganz, 0);
    EXPECT_EQ(ltFlagsAt(ganz).find(" hg"), std::string::npos) << ltFlagsAt(ganz);
    // The whole page itself is marked.
    core::AdviseHugePages(ganz - 4096, (2u << 20) + 8192);
    EXPECT_NE(ltFlagsAt(ganz).find(" hg"), std::string::npos) << ltFlagsAt(ganz);
    EXPECT_EQ(ltFlagsAt(ganz - 4096).find(" hg"), std::string::npos);
    ganz[0] = 'x';
    EXPECT_EQ(ganz[0], 'x');
    ::munmap(m, groesse);
}

}  // namespace
