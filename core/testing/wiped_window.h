// A window whose memory is wiped when it is deleted and kept (nothing else is put there): code
// that still uses the deleted window fails at once instead of reading what happens to be left.
// One such window exists at a time.
#pragma once
#include "core/testing/event_wait.h"

#include <QApplication>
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

// Such a window shown and active, deleted when it is closed; nullptr when it did not become
// the active window.
inline GeloeschtesFenster* ZeigeAktivesGeloeschtesFenster()
{
    auto* fenster = new GeloeschtesFenster;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->resize(300, 200);
    fenster->show();
    fenster->activateWindow();
    return WarteBis([&] { return QApplication::activeWindow() == fenster; }) ? fenster : nullptr;
}

}  // namespace vxtest
