#include "core/testing/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace vxtest {

bool WarteBis(const std::function<bool()>& bedingung, int hoechstensMs)
{
    QElapsedTimer uhr;
    uhr.start();
    // The timer wakes the loop, so a wait without events sleeps instead of spinning.
    QTimer wecker;
    wecker.setInterval(5);
    wecker.start();
    while (!bedingung()) {
        if (uhr.elapsed() > hoechstensMs) return bedingung();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace vxtest
