// The tester's trading-system file *.H<n>, as the tester and the main program's list read it.
#include "formats/handelssystem_datei.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    formats::Handelssystemdatei hs;
    (void)formats::LiesHandelssystemdatei(vxfuzz::AlsDatei("DEMO.H1", data, size), hs);
    return 0;
}
