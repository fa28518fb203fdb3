// A chart settings file (<n>.SET and its user-formula companion) as the chart loader reads it.
#include "formats/chart_set_datei.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string pfad = vxfuzz::AlsDatei("1.SET", data, size);
    std::string fehler;
    if (const auto g = formats::LiesChartSetDatei(pfad, &fehler)) (void)formats::ChartSetUnmoeglich(*g);
    (void)formats::LiesChartFormelDatei(vxfuzz::AlsDatei(formats::ChartFormelDateiName("1.SET"), data, size));
    return 0;
}
