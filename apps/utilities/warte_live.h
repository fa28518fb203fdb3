// The companion programs' wait: the seconds pass with the window repainting and answering.
#pragma once
#include <QEventLoop>
#include <QTimer>

namespace util {

inline void WarteLive(float sekunden)
{
    QEventLoop warten;
    QTimer::singleShot(static_cast<int>(sekunden * 1000.0F), &warten, &QEventLoop::quit);
    warten.exec();
}

}  // namespace util
