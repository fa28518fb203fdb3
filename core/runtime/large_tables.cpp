/*
 * Shrinks a byte range inward to 2-MiB boundaries and passes the rest to madvise, ignoring its
 * result.
 */
#include "core/runtime/large_tables.h"

#include <cstdint>
#include <sys/mman.h>

namespace core {

namespace {
constexpr std::uintptr_t lt_HugePage = std::uintptr_t{2} << 20;
}

void AdviseHugePages(void* p, std::size_t bytes)
{
    const auto anfang = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t von = (anfang + lt_HugePage - 1) & ~(lt_HugePage - 1);
    const std::uintptr_t bis = (anfang + bytes) & ~(lt_HugePage - 1);
    // Bytes from 1 to 1.5 MiB give von 2 MiB and bis 0; bis - von would wrap.
    if (p == nullptr || bis <= von) return;
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#endif
}

}  // namespace core
