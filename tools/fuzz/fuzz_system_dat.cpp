// The settings file system.dat as the start reads it, with the command line's setup number.
#include "core/program_globals.h"
#include "core/system_dat.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vxfuzz::AlsDatei("system.dat", data, size);
    tix::ResetProgramGlobals();
    tix::SetzeProgrammordner();
    (void)tix::LiesSystemDat("");
    return 0;
}
