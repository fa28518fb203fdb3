// The frames of the quote port (the TCP quote server and the feed adapter's data-server client
// take them apart alike) and the frame cutter under them, fed in several reads.
#include "formats/quote_port.h"
#include "formats/qvtrans_link.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto stuecke = vxfuzz::Stuecke(data, size);
    formats::KursportEmpfang mitStart, ohneStart, ohneRahmen;
    formats::QvTrans::RahmenSchneider schneider(512);
    for (const std::string_view s : stuecke) {
        for (const auto& st : mitStart.Empfangen(s, false)) (void)st;
        for (const auto& st : ohneStart.Empfangen(s, true)) (void)st;
        for (const auto& st : ohneRahmen.EmpfangenOhneRahmen(s)) (void)st;
        schneider.anhaengen(std::string(s));
        while (const auto f = schneider.naechster()) (void)f;
    }
    return 0;
}
