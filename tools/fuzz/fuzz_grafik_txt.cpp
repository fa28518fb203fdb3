// The drawing objects' text form grafik.txt, line by line and as the import reads the file.
#include "alarms/grafik_tabelle.h"
#include "alarms/grafik_text.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    for (const std::string_view z : vxfuzz::Stuecke(data, size)) (void)tix::ge_txt_lesen(std::string(z));
    tix::ResetGrafikTabelle();
    (void)tix::GE_TxtImport(vxfuzz::AlsDatei("grafik.txt", data, size));
    return 0;
}
