// Room for the large tables that are dimensioned once per start (one element per security).
// A first touch of a 4-KiB page is dear on some machines (tens of microseconds); a table of
// several megabytes backed by 2-MiB pages takes a handful of faults instead of thousands.
#pragma once
#include <cstddef>
#include <vector>

namespace core {

// Asks the kernel to back the whole 2-MiB pages inside [p, p + bytes) with huge pages where it
// can; pages already touched keep what they have. A request the kernel refuses changes nothing.
void AdviseHugePages(void* p, std::size_t bytes);

// Makes room for n elements before they are constructed, so their first touch lands on huge
// pages; the contents stay as they are. Small tables are left to the allocator.
template <class T>
void ReserveLargeTable(std::vector<T>& table, std::size_t n)
{
    if (table.capacity() >= n) return;
    table.reserve(n);
    AdviseHugePages(table.data(), table.capacity() * sizeof(T));
}

}  // namespace core
