// The one application object the benchmarks that draw or open windows share, on Qt's offscreen
// platform unless the environment names another.
#pragma once
#include <QApplication>

#include <cstdlib>

namespace bench_app {

inline void Sicherstellen()
{
    static int argc = 1;
    static char name[] = "vx_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QApplication(argc, argv);
    }
}

}  // namespace bench_app
