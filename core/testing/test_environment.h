// What every test process sees whatever the machine has: a private folder (removed at exit)
// holding its own message bus, the fonts of fonts-dejavu-core and nothing else, and a screen of
// known size for the offscreen platform. Called by the test mains before the application object.
#pragma once

#include <string>

namespace vxtest {

// The screen the offscreen platform shows the tests, in pixels at 96 dpi.
constexpr int kTestBildschirmBreite = 1600;
constexpr int kTestBildschirmHoehe = 1000;

// Sets up the process's folder, bus, fonts and screen through the environment; returns the folder.
// VX_TEST_SCHRIFTEN=system leaves the machine's fonts, VX_TEST_BILDSCHIRM=800x600 names another
// screen: both only to look for tests that would depend on them.
std::string TestProzessUmgebung();

}  // namespace vxtest
