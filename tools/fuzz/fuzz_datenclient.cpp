// The feed adapter's client of the data server: what arrives on its socket, in several reads.
#include "apps/feedadapter/dataserver/daten_client.h"
#include "apps/feedadapter/dataserver/item_satz.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

struct Adapter : hapl::DatenAdapter {
    void ItemsVerarbeiten(const hapl::ItemSatz&) override {}
    void Herzschlag() override {}
    void TextAnHauptprogramm(const std::string&) override {}
    std::string SeiteLaden(const std::string&) override { return {}; }
    void Meldung(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vxfuzz::AlsDatei("leer", data, 0);
    Adapter adapter;
    hapl::DatenClient client(adapter, {"", "X1", "X2", "X3", "AAA"});
    for (const std::string_view s : vxfuzz::Stuecke(data, size)) client.DatenEmpfangen(std::string(s));
    return 0;
}
