// The program's version as one number: major * 100000 + minor * 1000 + revision.
#include <cstdint>

namespace tix {

int32_t ProgrammVersion();
int32_t ProgrammVersion() { return VX_VERSION_MAJOR * 100000 + VX_VERSION_MINOR * 1000 + VX_VERSION_PATCH; }

}  // namespace tix
