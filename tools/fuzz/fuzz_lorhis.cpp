// The history exchange's outside bytes: the client's command line and job lines, qvlorhis.ini,
// and the line cutter of the command port, fed in several reads.
#include "apps/history/lorhis_client.h"
#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_server.h"
#include "apps/history/lorhis_zeilen.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)lorhis::LiesLorhisIni(vxfuzz::AlsDatei("qvlorhis.ini", data, size));
    const lorhis::Aufruf aufruf{"1", "job.txt", "bericht.txt"};
    (void)lorhis::LiesAufruf(text);
    lorhis::ZeilenPuffer puffer;
    for (const std::string_view s : vxfuzz::Stuecke(data, size)) {
        puffer.dazu(s);
        while (const auto z = puffer.naechste()) {
            (void)lorhis::LokalerName(*z, aufruf);
            (void)lorhis::DateiImOrdner(vxfuzz::Ordner(), *z);
        }
        if (puffer.zuLang()) puffer.leeren();
    }
    return 0;
}
