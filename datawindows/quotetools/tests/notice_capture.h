// Notices of the tests: every text is kept and the modal notice box closes itself at once, so
// a refusal's notice does not hold the test.
#pragma once
#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/mmsg.h"

namespace vxtest {

inline void FangeHinweise(std::vector<std::string>& hinweise)
{
    tix::SetHinweisHook([&hinweise](const std::string& text) {
        hinweise.push_back(text);
        QTimer::singleShot(0, qApp, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->close();
        });
    });
}

}  // namespace vxtest
