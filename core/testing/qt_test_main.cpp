// Test main for every test program: its own folder, bus, fonts and screen (test_environment.h),
// a QApplication on the offscreen platform, so tests can drive windows, then all GoogleTest tests.
#include "core/testing/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    vxtest::TestProzessUmgebung();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
