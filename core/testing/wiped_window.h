// A window whose memory is wiped when it is deleted and kept (nothing else is put there): code
// that still uses the deleted window fails at once instead of reading what happens to be left.
// One such window exists at a time.
#pragma once
#include <QWidget>

#include <cstddef>
#include <cstring>
#include <new>

namespace vxtest {

class GeloeschtesFenster : public QWidget {
public:
    static void* operator new(std::size_t n)
    {
        if (n > sizeof(platz)) throw std::bad_alloc();
        return platz;
    }
    static void operator delete(void* p, std::size_t n) { std::memset(p, 0, n); }

private:
    alignas(std::max_align_t) static inline unsigned char platz[1024];
};

}  // namespace vxtest
