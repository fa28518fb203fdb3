// The tester's own binding of the indicator library: the same library as the main program's,
// opened under the file name libqvx4_32.so on the first call of a routine.
#pragma once
#include "core/indicator_library.h"

namespace trev {

inline constexpr const char* kIndikatorDatei = "libqvx4_32.so";

extern tix::Bibliothek Qvx4;

}  // namespace trev
