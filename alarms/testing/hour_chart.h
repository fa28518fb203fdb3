// The chart the painter's tests and benchmarks draw on: chart window 1, the focus chart, showing
// the hour bars of security wp (ring pointer at slot 17) with columns 1..40, and the object-text
// font set.
#pragma once
#include <cstdint>
#include <string>

namespace vxtest {

void StundenchartEinrichten(int16_t wp, const std::string& name);

}  // namespace vxtest
