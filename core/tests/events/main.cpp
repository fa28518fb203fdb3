// Test main of the event-handler error tests: the suite's own application object, on the
// offscreen platform, so errors raised in handlers meet the program's error step.
#include "core/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tix::Anwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
