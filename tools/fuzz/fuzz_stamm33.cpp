// A security's master record stamm33.dat as the start reads each security folder, with the upgrade
// of older layouts.
#include "core/runtime/file_system.h"
#include "data/securities/folder_reader.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string& o = vxfuzz::Ordner();
    vxfuzz::AlsDatei("leer", data, 0);
    tix::ResetFolderReader();
    tix::DimensioniereWPTabellen(4);
    tix::DimensioniereLimits(4);
    tix::WPAnzahl[0] = 1;
    core::fs::MakeDirs(o + "DAX");
    tix::WPOrdner[1] = o + "DAX";
    vxfuzz::Schreibe(o + "DAX/stamm33.dat", data, size);
    tix::LiesOrdner(1);
    return 0;
}
