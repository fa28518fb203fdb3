// Test main of the event-handler error tests: the suite's own application object, on the
// offscreen platform with the tests' own folder, bus, fonts and screen, so errors raised in
// handlers meet the program's error step.
#include "core/application.h"
#include "core/testing/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    vxtest::TestProzessUmgebung();
    tix::Anwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
